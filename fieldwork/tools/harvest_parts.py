"""The harvest's and the sprays' parts that other files of "Level1" carry: the harvester with its
cutting head and grain dropper, the mounted tanks' sprayers and the mounted cutter's blade
(level1/vehicles.json), the grain on the trailer, the work buttons (level1/ui.json), the button
trigger at the wheat field (level1/triggers.json) and what the level manager points at
(Level1.json). The files' own generators call these functions; the wheat fields, the thresher
and the grain hand-over are written by make_wheat.py and make_harvest.py beside this file."""
from fieldwork.tools import wheat_field as field
from tools.scenes import kit
from tools.scenes.kit import animator, beh, binding, clip, copy, emitter, key, obj, track, trigger
from tools.scenes.paths import Level1 as P, name

# The harvest slider runs past the end of the field: 15.36 as a float is 15.3599997, below the
# 15.36 that completes, and the last of the 777 cuts makes 15.5401659. Its bar reads full at the
# completion (HARVEST_COMPLETE) and stays full past it.
WORK_SLIDER_MAX = 15.6
HARVEST_COMPLETE = 15.36

# The wheat field each sprayer works, the look it leaves and its button.
SPRAYERS = {
    "PestTank": {"field": "WheatGreen", "look": "CropSprayed", "button": P.PEST_SPRAY, "boom": 2.6, "z": -1.35},
    "WaterTank": {"field": "WheatLightYellow", "look": "CropWatered", "button": P.WATER_SPRAY, "boom": 0.8, "z": -1.3},
}
CUT_FIELD = "WheatFulLength"

HEAD_RAISED = 0.45  # how far the harvester's head is carried up, metres
HEAD_AT = (0, 0, 4.2)  # the head's place on the harvester
# The working volumes sit at the cutting edge: the harvester's cutter bar, 0.68 m ahead of its
# head; the mounted cutter's bar 0.5 m ahead of its mount; the sprayers' booms behind the tanks.
HEAD_VOLUME_AT = (0, 0.5, HEAD_AT[2] + 0.7)
BLADE_AT = (0, 0.5, 0.55)
AUGER_PIVOT = (1.5, 3.9, -2.8)  # as in the models' HarvesterAugerModel
SPOUT = (0, -0.6, 4.6)  # the auger's end, from its pivot


def work_volume():
    return trigger(field.WORK_VOLUME)


def markers(f):
    return [P.wheat_marker(f, n) for n in range(3)]


def completion_refs():
    return {"Tractor": P.TRACTOR, "TractorCam": P.TRACTOR_CAM}


# ---------------------------------------------------------------- the harvester

def harvester(pos, comps):
    """/Harvester: the body on its wheels with the physics `comps`, the head on its lift, the
    head's working volume with ParticleSystemCutter, and the grain dropper."""
    lift = obj("HeadLift", pos=HEAD_AT, comps=[animator({
        "Activate": clip(1.2, [track("Header", [key(0, position=(0, HEAD_RAISED, 0)), key(1.2, position=(0, 0, 0))])],
                         loop=False),
        "Stop": clip(1.2, [track("Header", [key(0, position=(0, 0, 0)), key(1.2, position=(0, HEAD_RAISED, 0))])],
                     loop=False)})],
        children=[copy("HarvesterHeaderModel", "Header", pos=(0, HEAD_RAISED, 0), comps=[animator({
            # The reel turns while the head is down.
            "Activate": clip(1.5, [track("Reel", [key(0, rotation=(0, 0, 0)), key(0.75, rotation=(-180, 0, 0)),
                                                  key(1.5, rotation=(-360, 0, 0))])], loop=True),
            "Stop": clip(0.1, [track("Reel", [key(0, rotation=(0, 0, 0))])], loop=False)})])])
    head = obj(name(P.HARVESTER_HEAD), pos=HEAD_VOLUME_AT, comps=[work_volume()], behs=[beh(
        "ParticleSystemCutter",
        anim=[f"{P.HARVESTER}/HeadLift", f"{P.HARVESTER}/HeadLift/Header", f"{P.HARVESTER}/Dropper"],
        WheatStart=P.LORRY_GRAIN, GrainDrop=f"{P.HARVESTER}/Dropper/GrainDrop",
        FarmIndicators=markers(CUT_FIELD), Slider=P.WORK_SLIDER, LevelCompletePanel=P.LEVEL_COMPLETE,
        TractorWheat=P.LORRY_GRAIN, HarvesterCam=P.HARVESTER_CAM, TractorCam=P.TRACTOR_CAM, Tractor=P.TRACTOR,
        Harvester=P.HARVESTER, LevelCompleteTrigger=f"{P.GRAIN_HAND_OVER}/Marker",
        Level10trigger=f"{P.GRAIN_HAND_OVER}/Spout", GrainBtn=P.GRAIN_BUTTON,
        ArrowTrigger=f"{P.GRAIN_HAND_OVER}/Arrow", ThresherBtn=P.HEAD_HINT, ArrowIndicator=P.HEAD_ARROW,
        HarvesterTransform=f"{P.GRAIN_HAND_OVER}/HarvesterSpot", Farmers=P.FIELD_FARMERS)])
    dropper = copy("HarvesterAugerModel", "Dropper", pos=AUGER_PIVOT, comps=[animator({
        # Swings out to the left, over a trailer driven alongside.
        "Activate": clip(2.5, [track("", [key(0, rotation=(0, 0, 0)), key(2.5, rotation=(0, 90, 0))])], loop=False)})],
        children=[obj("GrainDrop", pos=SPOUT, comps=[emitter(
            rate=160, lifetime=1.2, speed=1.0, spread=0.25, size=0.14, gravity=-6, direction=(0, -1, 0),
            colour=(232, 196, 96, 255))])])
    return copy("HarvesterBodyModel", name(P.HARVESTER), pos=pos, comps=comps, children=[lift, dropper, head])


# ---------------------------------------------------------------- the tractor's implements

def sprayer(tank):
    s = SPRAYERS[tank]
    nozzles = [obj(f"Nozzle{i}", pos=(x, 0.1, 0), comps=[emitter(
        rate=90, lifetime=0.7, speed=1.6, spread=0.35, size=0.1, gravity=-4, direction=(0, -0.6, -0.5),
        colour=(200, 225, 240, 170) if tank == "WaterTank" else (190, 235, 200, 160), play_on_start=True)])
               for i, x in enumerate(sorted({-s["boom"], 0.0, s["boom"]}))]
    return obj("Sprayer", pos=(0, 0.5, s["z"]), comps=[work_volume()], behs=[beh(
        "WheatColorChange", LevelComplete=P.LEVEL_COMPLETE, Farmers=P.FIELD_FARMERS, Mat=s["look"],
        Spray="./Spray", spraybtn=s["button"], Slider=P.WORK_SLIDER, FarmIndicators=markers(s["field"]),
        **completion_refs())], children=[obj("Spray", active=False, children=nozzles)])


def blade():
    return obj(name(P.CUTTER_BLADE), pos=BLADE_AT, comps=[work_volume()], behs=[beh(
        "TractorCutterAnim", anim=P.CUTTER_MODEL, WheatSlider=P.WORK_SLIDER, FarmIndicators=markers(CUT_FIELD),
        StrawDrops=[P.straw_row(0), P.straw_row(1)], LevelComplete=P.LEVEL_COMPLETE, ButtonActivator=P.CUTTER_DOWN,
        Farmer=P.FIELD_FARMERS, **completion_refs())])


def mounted_children(tag):
    """What a mounted implement carries besides its model: the tanks their sprayers, the cutter its
    blade."""
    if tag in SPRAYERS:
        return [sprayer(tag)]
    if tag == "Cutter":
        return [blade()]
    return []


def lorry_children():
    """The body on the trailer the grain-drop volume looks for. (The grain the hand-over pours in,
    P.LORRY_GRAIN, is the trailer's grain load, placed with the other loads by
    objectives/tools/hauling.py.)"""
    return [obj("Level10", tag="Level10", pos=(0, 1.6, 0), comps=[trigger((1.0, 1.0, 1.0))])]


# ---------------------------------------------------------------- the button trigger

BUTTON_TRIGGER = (field.world(field.outer_radius(), -field.STRAIGHT / 2 - 14)[0], 0,
                  field.world(field.outer_radius(), -field.STRAIGHT / 2 - 14)[1])


def button_trigger(spot):
    """/LevelTriggers/ButtonTrigger: on the way into the wheat field, anything that drives in shows
    the level's work button."""
    return obj(spot.name, active=False, pos=spot.at, comps=[trigger((14, 3, 8), center=(0, 1.5, 0))],
               behs=[beh("ButtonActivator", Buttons=[P.CUTTING_BUTTONS, P.PEST_SPRAYING, P.WATER_SPRAYING])],
               children=[copy("MarkerModel", "Marker")])


def spot(s):
    """The object of a level spot this module places, or None."""
    return button_trigger(s) if s.name == "ButtonTrigger" else None


# ---------------------------------------------------------------- the work buttons

WORK = (200, 120, 40, 235)  # the work buttons' colour: apart from the green coupling buttons


def work_button(path, caption, bindings, active=False, offset=(0, -24)):
    return kit.button(name(path), caption, bindings, anchor=(0.5, 1), pivot=(0.5, 1), offset=offset, size=(300, 84),
                      colour=WORK, rounding=10, active=active)


def hint(path, sentence):
    return kit.ui(name(path), kit.ui_rect(anchor=(0.5, 1), pivot=(0.5, 1), offset=(0, -120), size=(640, 56)),
                  kit.image((0, 0, 0, 170), rounding=12, blocks=False), kit.text_label(sentence, font=26))


def field_arrow():
    """Over the first slice of the field, pointing along the band: where the harvester goes in."""
    x, z, heading, _, _ = field.slices()[0]
    wx, wz = field.world(x, z)
    return copy("ArrowModel", name(P.HEAD_ARROW), pos=(wx, 3.0, wz), rot=(0, heading, 0))


def work_buttons():
    """/Canvas/WorkButtons: the cutting buttons (one per level that cuts, behind that level's own
    switch), the two spray buttons, the grain button and the thresher's three buttons; all off.
    The button trigger shows a group each time something enters it (a vehicle's several bodies
    enter one after the other): a button that hides itself when pressed sits inside the group, so
    it stays hidden."""
    cutting = kit.ui(name(P.CUTTING_BUTTONS), kit.stretch(), active=False, children=[
        obj(name(P.CUTTER_GATE), active=False, children=[
            work_button(P.CUTTER_DOWN, "Lower the cutter",
                        [binding(P.CUTTER_BLADE, "TractorCutterAnim", "TractorCutterDown")], active=None)]),
        obj(name(P.HEAD_GATE), active=False, children=[
            work_button(P.HEAD_BUTTON, "Cutting head", [binding(P.HARVESTER_HEAD, "ParticleSystemCutter", "CutterAnim")],
                        active=None),
            hint(P.HEAD_HINT, "Lower the head, then drive along the wheat"),
            field_arrow()]),
    ])
    thresher = kit.ui("Thresher", kit.stretch(), children=[
        work_button(P.CARRY_BUTTON, "Carry the wheat", [binding(P.THRESHER_BAY, "ThresherControl", "StartWalking")]),
        work_button(P.THRESH_BUTTON, "Start the thresher",
                    [binding(P.THRESHER_BAY, "ThresherControl", "StartThressher")]),
        work_button(P.BALE_BUTTON, "Make a bale", [binding(P.THRESHER_BAY, "ThresherControl", "SpawnBails")]),
    ])
    return kit.ui(name(P.WORK_BUTTONS), kit.stretch(), children=[
        cutting,
        kit.ui(name(P.PEST_SPRAYING), kit.stretch(), active=False, children=[work_button(
            P.PEST_SPRAY, "Spray", [binding(P.sprayer("PestTank"), "WheatColorChange", "StartSpray")], active=None)]),
        kit.ui(name(P.WATER_SPRAYING), kit.stretch(), active=False, children=[work_button(
            P.WATER_SPRAY, "Water", [binding(P.sprayer("WaterTank"), "WheatColorChange", "StartSpray")], active=None)]),
        work_button(P.GRAIN_BUTTON, "Unload the grain",
                    [binding(P.HARVESTER_HEAD, "ParticleSystemCutter", "RotateGrainDropper")], offset=(0, -124)),
        thresher,
    ])


# ---------------------------------------------------------------- the level manager

# Levels 6 and 13 show their own cutting button: their level start's ArrowTriggers entry is the
# switch in front of it.
ARROW_TRIGGERS = {5: P.CUTTER_GATE, 13: P.HEAD_GATE}


def manager_fields():
    """Fields of Cutter that point at this module's objects."""
    return {"WaterSprayBtn": P.WATER_SPRAY, "PestSprayBtn": P.PEST_SPRAY}
