"""The hauling levels' parts of "Level1", for the generators that place them: the loading, grain
and tractor-change spots (OutsideFieldTrigger, placed by level/tools/make_triggers.py from the
spots of level/tools/levels.py), the loads that ride on the trailer (level 14's grain among them, which the
harvester's grain hand-over pours too) and the four-wheel-drive model of the tractor
(level/tools/make_vehicles.py), the screen fade and the fail panels
(level/tools/make_ui.py), the fail volumes (FailTrigger, under each level's guidance trigger) and
the scenery of the spots, the shed and the places to keep out of
(objectives/tools/make_hauling.py).

A spot is a painted bay the rig drives through along its heading. Its trigger volume lies across
the far end of the bay, so the rig stops with its trailer on the paint (a loading or grain spot,
which the trailer's "FillTrigger" body sets off) or with the tractor at the end of it (a change
spot, set off by the tractor's "TriggerChange" body). Every spot carries every reference the
entry rows of its levels use, including the loading rows of a change spot: the rows test the
level, not the spot, so the trailer backed into a change spot loads instead.
"""
import math

from tools.scenes import kit
from tools.scenes.kit import beh, copy, obj, part, solid, trigger
from tools.scenes.paths import Level1 as P, name

BAY = (5.0, 9.0)  # width and length of a painted bay
STOP = 3.0  # depth of the trigger volume across the bay's far end
VOLUME_HEIGHT = 3.0

# ---- the loads on the trailer (children of /Lorry/Loads; the trailer's floor is at y 1.18) ----

FLOOR = 1.18


def _cows():
    at = [(0.5, 1.1, 4), (-0.5, 1.1, -5), (0.5, -1.1, -3), (-0.5, -1.1, 6)]
    return [copy("CowModel", f"Cow{n + 1}", pos=(x, FLOOR, z), rot=(0, yaw, 0)) for n, (x, z, yaw) in enumerate(at)]


def _bags():
    return [copy("BigBagModel", f"Bag{n + 1}", pos=(x, FLOOR, z), rot=(0, 90, 0))
            for n, (x, z) in enumerate((x, z) for z in (-1.5, 0, 1.5) for x in (0.52, -0.52))]


def _sacks():
    out = []
    for layer in range(2):
        for row, z in enumerate((-1.65, -0.55, 0.55, 1.65)):
            for col, x in enumerate((-0.6, 0, 0.6)):
                out.append(copy("SackModel", f"Sack{layer}{row}{col}", pos=(x, FLOOR + 0.27 * layer, z),
                                rot=(0, 6 * ((row + col + layer) % 3 - 1), 0)))
    return out


def _bales():
    low = [copy("BaleModel", f"Bale{n + 1}", pos=(0, FLOOR, z)) for n, z in enumerate((-1.45, 0, 1.45))]
    top = [copy("BaleModel", f"Bale{n + 4}", pos=(0, FLOOR + 1.05, z)) for n, z in enumerate((-0.72, 0.72))]
    return low + top


def _logs():
    out = []
    rows = [(0.22, (-0.75, -0.25, 0.25, 0.75)), (0.6, (-0.5, 0, 0.5)), (0.98, (-0.25, 0.25))]
    for layer, (y, xs) in enumerate(rows):
        for n, x in enumerate(xs):
            out.append(copy("LogModel", f"Log{layer}{n}", pos=(x, FLOOR + y - 0.22, 0.1 * (n % 2)), rot=(0, 90, 0)))
    return out


def _wheat():
    """Level 11: cut wheat heaped in the trailer."""
    return [part("Heap", "box", "ModelStraw", (0, FLOOR + 0.45, 0), (2.05, 0.9, 4.4)),
            part("Top", "sphere", "ModelStraw", (0, FLOOR + 0.9, 0), (1.9, 0.7, 4.2)),
            part("Ears", "box", "ModelWheatFull", (0, FLOOR + 1.05, 0.3), (1.2, 0.2, 2.6), rot=(0, 8, 0))]


def wheat_heap(w):
    """Level 11's cut wheat (Cutter.WheatLevel11), heaped by the bay where it is loaded: it goes
    when the wheat on the trailer comes on."""
    sx, sy, sz = w.size
    sheaves = [part(f"Sheaf{n + 1}", "cylinder", "ModelStraw", (x, 0.55, z), (0.7, 1.1, 0.7), rot=(0, 0, tilt))
               for n, (x, z, tilt) in enumerate([(sx / 2 + 0.6, -1.5, 8), (sx / 2 + 0.7, 0.2, -6), (sx / 2 + 0.5, 1.8, 4),
                                                 (-sx / 2 - 0.6, -0.8, -7), (-sx / 2 - 0.5, 1.2, 9)])]
    return obj(w.name, active=False, pos=w.at, children=[
        part("Heap", "sphere", w.material, (0, sy / 2, 0), (sx, sy * 1.4, sz)),
        part("Ears", "sphere", "ModelWheatFull", (0, sy * 0.95, 0.3), (sx * 0.6, sy * 0.35, sz * 0.6)),
    ] + sheaves)


# Level 14's grain: its object stands at the trailer's rear edge so that tipping turns the load up
# about the tailgate; "WheatStart" fills it (with the pour), "WheatUp" and "WheatEmpty" tip and
# empty it at the unloading.
GRAIN_TAIL = -2.2


def _grain():
    fill = kit.clip(10, [kit.track("", [kit.key(0, scale=(1, 0.05, 1)), kit.key(10, scale=(1, 1, 1))])])
    up = kit.clip(4, [kit.track("", [kit.key(0, rotation=(0, 0, 0)), kit.key(4, rotation=(-35, 0, 0))])])
    empty = kit.clip(8, [kit.track("", [kit.key(0, scale=(1, 1, 1)), kit.key(8, scale=(1, 0.05, 1))])])
    return obj(name(P.GRAIN), active=False, pos=(0, FLOOR, GRAIN_TAIL), scale=(1, 0.05, 1),
               comps=[kit.animator({"WheatStart": fill, "WheatUp": up, "WheatEmpty": empty})],
               behs=[beh("Level3carriageFill")], children=[
                   part("Grain", "box", "GrainLoad", (0, 0.4, -GRAIN_TAIL), (2.05, 0.8, 4.4)),
                   part("Crown", "sphere", "GrainLoad", (0, 0.8, -GRAIN_TAIL), (1.9, 0.5, 4.1))])


# The loads by name: the object on the trailer and the spot field that switches it on.
LOADS = {
    "Cows": ("Cows", "Cows", _cows),
    "Bags": ("Bags", "Fertilizer", _bags),
    "Sacks": ("Sacks", "Fertilizer", _sacks),
    "Bales": ("Bales", "Bales", _bales),
    "Logs": ("Logs", "Logs", _logs),
    "Wheat": ("Wheat", "TractorWheat2", _wheat),
}


def load_path(load):
    return P.load(LOADS[load][0]) if load in LOADS else P.GRAIN


def rig_loads():
    """/Lorry/Loads: every load the trailer can carry, all off."""
    return obj(name(P.LOADS), children=[obj(n, active=False, children=make()) for n, _, make in LOADS.values()]
               + [_grain()])


# ---- the tractor's two models and its change body (children of /Tractor) ---------------------

WHEELS = ["WheelFL", "WheelFR", "WheelRL", "WheelRR"]


def tractor_models(own_model_extra=None):
    """The tractor's own model (with `own_model_extra` in it), the four-wheel-drive model it becomes
    at a change spot (off), and the body a change spot reacts to, round the cab."""
    return [
        copy("TractorModel1", name(P.TRACTOR_MODEL), children=own_model_extra),
        copy("Tractor4WDModel", name(P.TRACTOR_MODEL_4WD), active=False),
        obj("TriggerChange", tag="TriggerChange", pos=(0, 1.6, -0.9), comps=[trigger((1.3, 1.2, 1.4))]),
    ]


# ---- where the harvester's grain dropper pours ------------------------------------------------

def pipe_spout(harvester_at, heading):
    """Where the swung-out dropper (/Harvester/Dropper, fieldwork/tools/harvest_parts.py) pours, on
    the ground plane, for a harvester standing at `harvester_at` facing `heading` degrees: it swings
    out to the harvester's left."""
    from fieldwork.tools.harvest_parts import AUGER_PIVOT, SPOUT
    return _turn(harvester_at, heading, (AUGER_PIVOT[0] + SPOUT[2], AUGER_PIVOT[2]))


# ---- the spots -------------------------------------------------------------------------------

def _turn(at, heading, local):
    """A point given in a frame at `at` turned `heading` degrees about y (x left, z ahead)."""
    a = math.radians(heading)
    x, z = local
    return (round(at[0] + x * math.cos(a) + z * math.sin(a), 3), round(at[2] - x * math.sin(a) + z * math.cos(a), 3))


def _stop_centre():
    return BAY[1] / 2 - STOP / 2


# Which marker field a change sets by level; the loading rows use LevelCompleteTrig.
CHANGE_MARKER = {7: "LevelCompleteTrig", 10: "LevelCompleteTrig2", 11: "LevelCompleteTrig3"}


def arrow(name_, active=None, pos=(0, 6.5, 0)):
    """A yellow arrow hanging over a place, pointing down at it."""
    return obj(name_, active=active, pos=pos, children=[
        part("Head", "cone", "ArrowYellow", (0, 0, 0), (1.4, 1.6, 1.4), rot=(180, 0, 0)),
        part("Shaft", "cylinder", "ArrowYellow", (0, 1.6, 0), (0.45, 1.8, 0.45))])


def _bay(colour):
    w, length = BAY
    return [part("Bay", "plane", colour, (0, 0.03, 0), (w, 1, length)),
            part("StopLine", "box", "BayStop", (0, 0.04, BAY[1] / 2 - 0.2), (w, 0.04, 0.4)),
            part("PostL", "cylinder", "BayPost", (w / 2 + 0.3, 0.8, BAY[1] / 2), (0.2, 1.6, 0.2)),
            part("PostR", "cylinder", "BayPost", (-w / 2 - 0.3, 0.8, BAY[1] / 2), (0.2, 1.6, 0.2))]


def spot(s, level):
    """The object of a hauling spot of `level` (its entry in levels.py): the volume, its
    OutsideFieldTrigger with every reference its rows use, the bay, and what the kind needs."""
    fields = {"Tractor": P.TRACTOR, "ScreenFade": P.SCREEN_FADE}
    children = []
    tag = None
    if s.arms:
        fields["LevelCompleteTrig"] = P.marker(s.arms) if s.arms.startswith("Marker") else P.spot(s.arms)
    for load in s.loads:
        if load == "Grain":
            continue
        fields[LOADS[load][1]] = load_path(load)
        if load == "Wheat":
            fields["Wheat"] = P.wheat("WheatLevel11")
    if s.kind == "grain":
        fields.update({"Anim": P.GRAIN_PIPE, "AnimWheat": P.GRAIN, "TractorCam": P.TRACTOR_CAM,
                       "Cam": f"{P.spot(s.name)}/PourCam", "GrainDrop": f"{P.GRAIN_PIPE}/GrainDrop",
                       "TractorWheat": P.GRAIN})
        fields.pop("ScreenFade")
        children.append(_pour_camera(s))
    if "Bags" in s.loads or "Sacks" in s.loads:
        # The arrow over the spot gives way to the arrow over the marker (in level 8).
        fields["Arrow1"] = f"{P.marker(s.arms)}/Arrow"
        fields["Arrow2"] = f"{P.spot(s.name)}/Arrow"
        children.append(arrow("Arrow"))
    if s.kind == "change":
        tag = "TractorChange"
        fields[CHANGE_MARKER[level]] = fields["LevelCompleteTrig"]
        fields.update({"TractorPosition": f"{P.spot(s.name)}/Exit", "Tractor4wheel": P.PARKED_4WD,
                       "TractorReplace": P.PARKED_OLD, "TractorMain4Wheel": P.TRACTOR_MODEL_4WD,
                       "TractorMainOld": P.TRACTOR_MODEL,
                       "WheelsTractor1": [f"{P.TRACTOR_MODEL}/{w}" for w in WHEELS],
                       "WheelsTractor2": [f"{P.TRACTOR_MODEL_4WD}/{w}" for w in WHEELS]})
        # The new tractor stands just past the bay, facing on, its trailer straight behind it.
        children.append(obj("Exit", pos=(0, 0, BAY[1] / 2 + 3)))
    children += _bay({"change": "BayChange", "grain": "BayGrain"}.get(s.kind, "BayLoad"))
    return obj(s.name, tag=tag, active=False, pos=s.at, rot=(0, s.heading, 0),
               comps=[trigger((BAY[0], VOLUME_HEIGHT, STOP), center=(0, VOLUME_HEIGHT / 2, _stop_centre()))],
               behs=[beh("OutsideFieldTrigger", **fields)], children=children)


def _pour_camera(s):
    """Level 14: a camera beside the bay looking at the trailer under the harvester's pipe (it
    belongs to the spot, which it shows)."""
    eye_local = (-9.0, 4.5)  # right of the bay and back along it
    look_local = (1.0, 1.5)
    ex, ez = _turn(s.at, s.heading, eye_local)
    lx, lz = _turn(s.at, s.heading, look_local)
    # The camera object is a child of the spot: its placement is local to the spot.
    dx, dz = lx - ex, lz - ez
    height, look_height = 6.5, 2.0
    yaw = math.degrees(math.atan2(dx, dz)) - s.heading
    pitch = math.degrees(math.atan2(height - look_height, math.hypot(dx, dz)))
    return obj("PourCam", active=False, pos=(eye_local[0], height, eye_local[1]), rot=(round(pitch, 2), round(yaw, 2), 0),
               comps=[kit.camera(fov=55, depth=4)])


def along(s, d, side=0):
    """The point `d` metres along spot `s`'s heading from its middle (and `side` metres to its
    left), on the ground plane."""
    return _turn(s.at, s.heading, (side, d))


def stop_point(s):
    """Where the middle of the trailer stands once a rig driving through `s` has stopped: its
    front at the volume's near edge. The trailer's FillTrigger reaches 2.1 m ahead of its origin."""
    return _turn(s.at, s.heading, (0, BAY[1] / 2 - STOP - 2.1))


# ---- a completion marker's farmers ------------------------------------------------------------

def welcome(marker_at, stand=(0, 0), depth=3, toward=4.0):
    """The farmers a hauling level's marker shows when the level is won (its Farmers field), and a
    camera of theirs looking at the rig from the side of the yard: the tractor's camera goes off
    at the completion, and this one swings in from it to show the delivery. `stand` is where they
    stand, from the marker (and `toward` metres nearer the camera); `depth` must outrank every
    camera still on at that moment."""
    sx, sz = stand
    d = (-marker_at[0], -marker_at[2])
    n = math.hypot(*d) or 1
    d = (d[0] / n, d[1] / n)
    back, height, look = 17.0, 8.0, 1.2
    eye = (sx + d[0] * back, height, sz + d[1] * back)
    yaw = math.degrees(math.atan2(-d[0], -d[1]))
    side = (d[1], -d[0])  # across the camera's view, to its right
    # Together on the left of the rig as the camera sees it, and turned to it; the camera puts
    # them at the left of its view, the rig nearer the middle.
    ks = (-6.0, -7.1, -8.2)
    people = [copy("FarmerModel", f"Farmer{n + 1}", pos=(round(sx + side[0] * k + d[0] * toward, 2), 0,
                                                          round(sz + side[1] * k + d[1] * toward, 2)),
                   rot=(0, round(yaw + 180 + 10 * (n - 1), 1), 0))
              for n, k in enumerate(ks)]
    k = ks[1]
    centre = (sx + side[0] * k + d[0] * toward, 0, sz + side[1] * k + d[1] * toward)
    return obj("Farmers", active=False, children=people + [
        obj("Camera", pos=tuple(round(v, 2) for v in eye), rot=farmers_view(eye, centre, look),
            comps=[kit.camera(fov=55, depth=depth)], behs=[swing()])])


def swing():
    """What makes a farmers' camera swing in from the view before it (level/camera_swing.hpp)."""
    return beh("CameraSwing", Seconds=1.5)


# How far left of the view's middle a farmers' camera puts its farmers: clear of the completion
# panel, which covers the middle three fifths of the screen 3 s later (from 28.6 degrees left of
# the middle at 16:9) and inside the view's edge (42.5 degrees). Three farmers 1.1 to 1.2 m apart
# seen from 12 m or more fit in between.
FARMERS_LEFT = 36.5


def farmers_view(eye, at, look_height=1.0):
    """The rotation of a camera at `eye` that shows the point `at` (the farmers) FARMERS_LEFT
    degrees left of its middle, looking a little down at them."""
    dx, dz = at[0] - eye[0], at[2] - eye[2]
    yaw = math.degrees(math.atan2(dx, dz)) - FARMERS_LEFT
    pitch = math.degrees(math.atan2(eye[1] - look_height, math.hypot(dx, dz)))
    return (round(pitch, 2), round(yaw, 2), 0)


# ---- the screen fade and the fail panels (children of /Canvas) --------------------------------

def fade():
    """The veil over the view, and the fade object the spots switch: the veil darkens while it is
    on and clears once it is off. It lies under the rest of the interface, so the time and the
    pause button stay in sight."""
    return [
        kit.ui(name(P.FADE_VEIL), kit.stretch(), kit.image((0, 0, 0, 0), rounding=0, blocks=False),
               behs=[beh("ScreenFader", Fade=P.SCREEN_FADE, Seconds=0.6)]),
        kit.ui(name(P.SCREEN_FADE), kit.stretch(), active=False),
    ]


# The box of a fail panel: opaque, so that nothing under it (the instruction panel a player never
# closed before the time ran out) shows through.
FAIL_BOX = (60, 20, 20, 255)


# Why a fail volume failed the level, by the place it keeps.
FAIL_REASONS = {
    "Pond": "The tractor went into the pond.",
    "Garden": "You drove into the farmhouse garden.",
    "Road": "Farm machines must keep off the road.",
}


def fail_panels(end_buttons, **panel):
    """One fail panel per kind of place to keep out of, each saying why the level failed, with the
    fail panel's buttons."""
    return kit.ui(name(P.FAIL_PANELS), kit.stretch(), children=[
        kit.modal(place, size=(760, 400), colour=FAIL_BOX, active=False, **panel, children=[
            kit.label("Title", "Level failed", offset=(0, -130), size=(700, 60), font=44, colour=(255, 120, 100, 255)),
            kit.label("Reason", reason, offset=(0, -50), size=(700, 60), font=30),
        ] + end_buttons(110)) for place, reason in FAIL_REASONS.items()])


# ---- fail volumes (children of a level's guidance trigger) ------------------------------------

def fail_volume(v):
    """A FailTrigger volume over a place the hitch must not reach, with striped posts at its
    corners so it reads as a place to keep out of."""
    sx, _, sz = v.size
    posts = []
    for n, (x, z) in enumerate([(sx / 2, sz / 2), (-sx / 2, sz / 2), (sx / 2, -sz / 2), (-sx / 2, -sz / 2)]):
        posts.append(obj(f"Post{n + 1}", pos=(x, 0, z), children=[
            part("Red", "cylinder", "KeepOutRed", (0, 0.45, 0), (0.22, 0.9, 0.22)),
            part("White", "cylinder", "KeepOutWhite", (0, 1.05, 0), (0.22, 0.3, 0.22)),
            part("Cap", "cylinder", "KeepOutRed", (0, 1.35, 0), (0.24, 0.3, 0.24))]))
    return obj(v.name, pos=v.at, comps=[trigger((sx, 2.0, sz), center=(0, 1.0, 0))],
               behs=[beh("FailTrigger", LevelFailPanel=P.fail_panel(v.place))], children=posts)


MATERIALS = {
    "BayLoad": {"colour": [255, 200, 40, 120]},
    "BayGrain": {"colour": [255, 170, 40, 120]},
    "BayChange": {"colour": [80, 200, 255, 120]},
    "BayStop": {"colour": [250, 250, 250, 255]},
    "BayPost": {"colour": [250, 200, 40, 255]},
    "ArrowYellow": {"colour": [255, 220, 0, 255]},
    "KeepOutRed": {"colour": [210, 40, 30, 255]},
    "KeepOutWhite": {"colour": [245, 245, 240, 255]},
    "GrainLoad": {"colour": [225, 190, 100, 255]},
}
