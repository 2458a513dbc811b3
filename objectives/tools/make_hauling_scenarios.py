#!/usr/bin/env python3
"""Writes the hauling levels' scenario files in tests/scenarios/objectives/ from the spots of
level/tools/levels.py:

    spot_entries.scn    each row of the spots' entry table, and the entries that must not fire
    spot_sequences.scn  the marks of every sequence, one frame before and on the frame they fall
    spot_cases.scn      level 15's two spots, a second entry, a pause, empty wheel lists, the fade
    fail_volumes.scn    the fail volumes: once per instance, a restart, the count-down after them
    spots/              a small scene of its own (spots/assets) and spots.scn: the marker each
                        level's change arms, and a missing reference ending its sequence

At 60 frames a second a wait of 1.5 s ends on the 90th frame after the entry, 3 s on the 180th,
5 s on the 300th (6 s on the 360th, 16 s on the 960th at the grain spot).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from level.tools import levels
from objectives.tools import hauling
from tools.scenes import kit
from tools.scenes.kit import beh, obj, trigger
from tools.scenes.paths import Level1 as P

OUT = "tests/scenarios/objectives"
FADE = P.SCREEN_FADE
VEIL = P.FADE_VEIL


def spot(n):
    return P.spot(n)


def the(spot_name):
    return next(s for s in levels.every("spots") if s.name == spot_name)


def start(level, simulation=False):
    """Level `level` started afresh (the bridge of "Main" already there), its tractor driven."""
    return [f"set-pref LevelNumber {level}", f"set-pref Simul {1 if simulation else 0}", "load Level1", "step",
            "mark"]


def armed(spot_name):
    return [f"switch {spot(spot_name)} on", "step"]


def frozen(yes=True):
    return [f"expect controller {P.TRACTOR} {'off' if yes else 'on'}",
            f"expect kinematic {P.TRACTOR} {'yes' if yes else 'no'}"]


# What the row's sequence shows 1.5 s after the entry (6 s at the grain spot): which row ran.
def first_mark(seq, level):
    if seq == "Delay5":
        return [f"expect active {P.load('Cows')} on"]
    if seq == "Delay6":
        return [f"expect active {P.load('Bags' if level == 8 else 'Sacks')} on"]
    if seq == "Delay7":
        return [f"expect active {P.load('Logs')} on", f"expect active {P.load('Sacks')} off"]
    if seq == "Delay10":
        return [f"expect active {P.load('Bales')} on"]
    if seq == "Delay11":
        return [f"expect active {P.load('Wheat')} on", f"expect active {P.wheat('WheatLevel11')} off"]
    if seq == "Delay8":
        return [f"expect active {P.TRACTOR_MODEL_4WD} on", f"expect active {P.TRACTOR_MODEL} off"]
    if seq == "Delay1":
        return [f"expect active {P.GRAIN} on"]
    raise KeyError(seq)


def nothing_loaded():
    return [f"expect active {P.load(n)} off" for n, _, _ in hauling.LOADS.values()] + [
        f"expect active {P.GRAIN} off", f"expect active {P.TRACTOR_MODEL_4WD} off"]


# ---- the entry table --------------------------------------------------------------------------

# (body tag, level, spot, sequence it starts or None)
ENTRIES = [
    ("FillTrigger", 14, "Level3Trigger", "Delay1"),
    ("FillTrigger", 11, "Level11Trigger", "Delay11"),
    ("FillTrigger", 7, "Level5Trigger", "Delay5"),
    ("FillTrigger", 8, "Level8Trigger", "Delay6"),
    ("FillTrigger", 15, "LevelSackOnceTrigger", "Delay6"),
    ("FillTrigger", 15, "LevelLogsTrigger", "Delay6"),
    ("FillTrigger", 12, "LevelLogsTrigger", "Delay7"),
    ("FillTrigger", 10, "LevelBaleTrigger", "Delay10"),
    ("TriggerChange", 7, "ChangeSpot7", "Delay8"),
    ("TriggerChange", 10, "ChangeSpot10", "Delay8"),
    ("TriggerChange", 11, "ChangeSpot11", "Delay8"),
    # The loading rows look at the level, not at the spot: the trailer backed into a change spot
    # loads instead, and the tractor stays as it is.
    ("FillTrigger", 7, "ChangeSpot7", "Delay5"),
    ("FillTrigger", 10, "ChangeSpot10", "Delay10"),
    ("FillTrigger", 11, "ChangeSpot11", "Delay11"),
    # Entries that start nothing.
    ("FillTrigger", 9, "Level5Trigger", None),
    ("FillTrigger", 1, "Level8Trigger", None),
    ("FillTrigger", 4, "LevelLogsTrigger", None),
    ("TriggerChange", 8, "ChangeSpot7", None),
    ("TriggerChange", 12, "ChangeSpot7", None),
    ("TriggerChange", 14, "ChangeSpot7", None),
    ("TriggerChange", 7, "Level5Trigger", None),  # not a change spot
    ("Attach", 7, "Level5Trigger", None),
    ("Front", 14, "Level3Trigger", None),
]


def entries():
    L = ["# Each row of the spots' entry table: the body's tag, the level, the spot's own tag. An",
         "# accepted entry switches the spot's volume off and freezes the tractor at once; what comes",
         "# on 1.5 s later (6 s at the grain spot) tells which row ran.", "boot"]
    for tag, level, name, seq in ENTRIES:
        s = spot(name)
        L += ["", f"# {tag} into {name} in level {level}: {seq or 'nothing'}"] + start(level, level == 15 and
                                                                                         name == "LevelLogsTrigger")
        L += armed(name) + [f"enter {s} tag={tag}"]
        if seq is None:
            L += [f"expect collider {s} on"] + frozen(False) + [f"expect active {FADE} off", "step 90"]
            L += nothing_loaded() + [f"expect active {s} on"]
            continue
        L += [f"expect collider {s} off"] + frozen()
        if seq == "Delay1":
            L += [f"expect active {FADE} off", f"expect active {P.TRACTOR_CAM} off", f"expect active {s}/PourCam on",
                  f'expect fired {P.GRAIN_PIPE} "Activate" count 1', "step 360"]
        else:
            L += [f"expect active {FADE} on", "step 90"]
        L += first_mark(seq, level)
        if seq != "Delay8" and name.startswith("ChangeSpot"):
            L += [f"expect active {P.TRACTOR_MODEL_4WD} off", f"expect active {P.PARKED_4WD} on"]
    L += ["", "# A spot left armed fires once an entry matches: the level is read at every entry.",
          *start(9), *armed("Level5Trigger"), f"enter {spot('Level5Trigger')} tag=FillTrigger",
          f"expect collider {spot('Level5Trigger')} on", "set-pref LevelNumber 7",
          f"enter {spot('Level5Trigger')} tag=FillTrigger", f"expect collider {spot('Level5Trigger')} off",
          "step 90", f"expect active {P.load('Cows')} on"]
    return L


# ---- the marks of each sequence ---------------------------------------------------------------

def loading(level, name, load, armed_at_once=True, simulation=False, extra_on=(), extra_off=()):
    """A loading sequence: the load and the marker at 1.5 s (level 11: the marker only at 5 s), the
    fade lifting at 3 s, the tractor free and the spot gone at 5 s."""
    s = spot(name)
    target = the(name).arms
    arms = P.marker(target) if target.startswith("Marker") else spot(target)
    L = ["", f"# Level {level}, {name}: {load}"] + start(level, simulation) + armed(name)
    L += [f"enter {s} tag=FillTrigger", f"expect active {FADE} on"] + frozen()
    L += ["step 89", f"expect active {P.load(load)} off", f"expect active {arms} off", f"expect active {FADE} on"]
    L += ["step", f"expect active {P.load(load)} on", f"expect active {arms} {'on' if armed_at_once else 'off'}",
          f"expect active {FADE} on"] + [f"expect active {x} on" for x in extra_on] + [
        f"expect active {x} off" for x in extra_off]
    L += ["step 89", f"expect active {FADE} on", "step", f"expect active {FADE} off"] + frozen()
    L += ["step 119"] + frozen() + [f"expect active {arms} {'on' if armed_at_once else 'off'}", f"expect active {s} on"]
    L += ["step"] + frozen(False) + [f"expect active {arms} on", f"expect gone {s}"]
    return L


def change(level, name, marker, other_markers):
    """The tractor change: placed and exchanged behind the fade at 1.5 s, the fade lifting at 3 s,
    the new tractor free, the level's marker armed and the spot gone at 5 s."""
    s = spot(name)
    L = ["", f"# Level {level}, {name}: the tractor change"] + start(level) + armed(name)
    L += [f"enter {s} tag=TriggerChange", f"expect collider {s} off", f"expect active {FADE} on"] + frozen()
    L += ["step 89", f"expect active {P.TRACTOR_MODEL} on", f"expect active {P.TRACTOR_MODEL_4WD} off",
          f"expect active {P.PARKED_4WD} on", f"expect not at {P.TRACTOR} {s}/Exit"]
    L += ["step", f"expect at {P.TRACTOR} {s}/Exit", f"expect active {P.PARKED_4WD} off",
          f"expect active {P.TRACTOR_MODEL} off", f"expect active {P.TRACTOR_MODEL_4WD} on",
          f"expect active {P.PARKED_OLD} on",
          f"expect active {s}.WheelsTractor1[*] off", f"expect active {s}.WheelsTractor2[*] on",
          f"expect active {FADE} on"]
    L += ["step 89", f"expect active {FADE} on", "step", f"expect active {FADE} off"] + frozen()
    L += ["step 119"] + frozen() + [f"expect active {P.marker(marker)} off"]
    L += ["step"] + frozen(False) + [f"expect active {P.marker(marker)} on"] + [
        f"expect active {P.marker(m)} off" for m in other_markers] + [f"expect gone {s}"]
    return L


def grain():
    """Level 14: the pour camera and "Activate" at once, the grain from 6 s to 16 s, then the
    tractor's camera back, the tractor free, the marker armed, the spot gone."""
    s = spot("Level3Trigger")
    stream = f"{P.GRAIN_PIPE}/GrainDrop"
    L = ["", "# Level 14, Level3Trigger: the harvester's grain"] + start(14) + armed("Level3Trigger")
    L += [f"enter {s} tag=FillTrigger", f"expect collider {s} off"] + frozen() + [
        f"expect active {P.TRACTOR_CAM} off", f"expect active {s}/PourCam on", f"expect active {FADE} off",
        f'expect fired {P.GRAIN_PIPE} "Activate" count 1']
    L += ["step 359", f"expect active {P.GRAIN} off", f"expect playing {stream} no",
          f'expect fired {P.GRAIN} "WheatStart" count 0']
    L += ["step", f"expect active {P.GRAIN} on", f"expect playing {stream} yes", f'expect fired {P.GRAIN} "WheatStart" count 1']
    L += ["step 599", f"expect playing {stream} yes"] + frozen() + [
        f"expect active {s}/PourCam on", f"expect active {P.TRACTOR_CAM} off", f"expect active {P.marker('Marker14')} off"]
    # The pour camera goes off, and with the spot at the end of the frame.
    L += ["step", f"expect playing {stream} no", f"expect active {P.TRACTOR_CAM} on", f"expect gone {s}/PourCam"]
    L += frozen(False) + [f"expect active {P.marker('Marker14')} on", f"expect gone {s}"]
    return L


def sequences():
    L = ["# The marks of every sequence, one frame before each and on the frame it falls.", "boot"]
    L += loading(7, "Level5Trigger", "Cows")
    L += loading(8, "Level8Trigger", "Bags", extra_on=[f"{P.marker('Marker8')}/Arrow"],
                 extra_off=[f"{spot('Level8Trigger')}/Arrow"])
    # Level 15 leaves the arrows as they are.
    L += loading(15, "LevelSackOnceTrigger", "Sacks", extra_on=[f"{spot('LevelSackOnceTrigger')}/Arrow"],
                 extra_off=[f"{P.marker('Marker12')}/Arrow"])
    L += loading(12, "LevelLogsTrigger", "Logs")
    L += loading(10, "LevelBaleTrigger", "Bales")
    # Level 11 arms what comes next only at 5 s.
    L += loading(11, "Level11Trigger", "Wheat", armed_at_once=False, extra_off=[P.wheat("WheatLevel11")])
    L += change(7, "ChangeSpot7", "Marker7", ["Marker10", "Marker11"])
    L += change(10, "ChangeSpot10", "Marker10", ["Marker7", "Marker11"])
    L += change(11, "ChangeSpot11", "Marker11", ["Marker7", "Marker10"])
    L += grain()
    return L


# ---- particular cases -------------------------------------------------------------------------

def cases():
    sack, logs, bales = spot("LevelSackOnceTrigger"), spot("LevelLogsTrigger"), spot("LevelBaleTrigger")
    L = ["# Level 15's two spots, a second entry, a pause, empty wheel lists and the fade itself.", "boot"]
    L += ["", "# Level 15: coupling the trailer arms the wood pile's spot in Simulation, which loads the",
          "# sacks (not the logs) and arms the store's marker; in Arcade the sack store's spot."]
    for sim, armed_spot, other in ((True, logs, sack), (False, sack, logs)):
        L += start(15, sim) + ["call #Cutter.Attach 6", "step", f"expect active {armed_spot} on",
                               f"expect active {other} off", f"enter {armed_spot} tag=FillTrigger", "step 90",
                               f"expect active {P.load('Sacks')} on", f"expect active {P.load('Logs')} off",
                               f"expect active {P.marker('Marker12')} on", "step 210"] + frozen(False) + [
            f"expect gone {armed_spot}", f"expect active {other} off"]
    L += ["", "# A second body during the sequence: the volume is off, nothing more starts; the tractor",
          "# is free 5 s after the first entry."] + start(10) + armed("LevelBaleTrigger") + [
        f"enter {bales} tag=FillTrigger", "step 60", f"enter {bales} tag=FillTrigger",
        f"enter {bales} tag=TriggerChange", "step 119", f"expect active {FADE} on", "step",
        f"expect active {FADE} off", "step 120"] + frozen(False) + [f"expect gone {bales}"]
    L += ["", "# The grain spot takes one entry: a second one fires no second \"Activate\"."] + start(14) + armed(
        "Level3Trigger") + [f"enter {spot('Level3Trigger')} tag=FillTrigger", "step 30",
                            f"enter {spot('Level3Trigger')} tag=FillTrigger", "step 960",
                            f'expect fired {P.GRAIN_PIPE} "Activate" count 1',
                            f'expect fired {P.GRAIN} "WheatStart" count 1'] + frozen(False)
    # The veil darkens over 0.6 s (36 frames: a third is 85 of 255) and holds while paused.
    cows = spot("Level5Trigger")
    L += ["", "# A pause holds the sequence and the fade where they are; the veil darkens over 0.6 s, not",
          "# at once, and clears the same way once the fade is off."] + start(7) + armed("Level5Trigger") + [
        f"expect colour {VEIL} 0 0 0 0", f"enter {cows} tag=FillTrigger", "step 12", f"expect colour {VEIL} 0 0 0 85",
        "press >Cutter.Pause", "expect timescale 0", "step 600", f"expect colour {VEIL} 0 0 0 85",
        f"expect active {FADE} on", f"expect active {P.load('Cows')} off", "press >Cutter.Back", "step 24",
        f"expect colour {VEIL} 0 0 0 255", "step 53", f"expect active {P.load('Cows')} off", "step",
        f"expect active {P.load('Cows')} on", "step 90", f"expect active {FADE} off",
        "# The fade went off in this frame's sequences: the veil has begun to clear.",
        f"expect colour {VEIL} 0 0 0 248", "step 11", f"expect colour {VEIL} 0 0 0 170", "step 24",
        f"expect colour {VEIL} 0 0 0 0", "step 84"] + frozen() + ["step"] + frozen(False)
    L += ["", "# Empty wheel lists: the change switches no wheel and goes on to its end."] + start(7) + [
        f"set-list {spot('ChangeSpot7')}.WheelsTractor1", f"set-list {spot('ChangeSpot7')}.WheelsTractor2"] + armed(
        "ChangeSpot7") + [f"enter {spot('ChangeSpot7')} tag=TriggerChange", "step 90",
                          f"expect active {P.TRACTOR_MODEL_4WD} on",
                          f"expect active {P.TRACTOR_MODEL}/WheelFL on", f"expect active {P.TRACTOR_MODEL}/WheelRR on",
                          "step 210"] + frozen(False) + [f"expect active {P.marker('Marker7')} on",
                                                         f"expect gone {spot('ChangeSpot7')}", 'expect not log "error: *"']
    return L


# ---- fail volumes -----------------------------------------------------------------------------

def fail_volumes():
    pond, garden = "/LevelTriggers/ArrowTriggers/ArrowTrigger6/Pond7", "/LevelTriggers/ArrowTriggers/ArrowTrigger6/Garden7"
    pond_panel, garden_panel = P.fail_panel("Pond"), P.fail_panel("Garden")
    L = ["# The fail volumes: the hitch fails the level once per volume with the volume's own panel and",
         "# an advertisement; other bodies do nothing; the count-down goes on, and its time-out shows its",
         "# own panel; a restart arms the volumes again.", "boot"]
    L += start(7) + [f"expect active {pond_panel} off",
                     f"enter {pond} tag=FillTrigger", f"enter {pond} tag=TriggerChange", f"enter {pond} tag=Front",
                     f"expect active {pond_panel} off", 'expect journal "host ShowAD" count 0',
                     f"enter {pond} tag=Attach", f"expect active {pond_panel} on", 'expect journal "host ShowAD" count 1',
                     f"expect active {P.FAIL_PANEL} off", f"expect text {pond_panel}/Reason \"{hauling.FAIL_REASONS['Pond']}\"",
                     f"leave {pond} tag=Attach", f"enter {pond} tag=Attach", 'expect journal "host ShowAD" count 1',
                     f"expect collider {pond} on",
                     "# A second volume fires once too.", f"enter {garden} tag=Attach", f"expect active {garden_panel} on",
                     f"enter {garden} tag=Attach", 'expect journal "host ShowAD" count 2',
                     "# The level goes on: the tractor is still driven, the count-down runs on.",
                     f"expect controller {P.TRACTOR} on", "wait 2", f'expect text {P.TIME_TEXT} "时间 : 358"',
                     "set-field #Cutter.time 2", "wait 2", f"expect active {P.FAIL_PANEL} off", "step",
                     f"expect active {P.FAIL_PANEL} on", 'expect journal "host ShowAD" count 3']
    L += ["", "# Restart: the volumes are armed again.", "call #Cutter.Restart", "step 2", "mark",
          f"expect active {pond_panel} off", f"enter {pond} tag=Attach", f"expect active {pond_panel} on",
          'expect journal "host ShowAD" count 1']
    L += ["", "# Another level's volumes are off with its guidance trigger."] + start(8) + [
        f"enter {pond} tag=Attach", f"expect active {pond_panel} off",
        f"enter /LevelTriggers/ArrowTriggers/ArrowTrigger7/Pond8 tag=Attach", f"expect active {pond_panel} on"]
    return L


# ---- a small scene: the markers of the change, missing references ------------------------------

def fixture_scene():
    """A tractor, the fade, three markers and spots: one wired in full, the others each lacking
    one reference."""
    change = {"Tractor": "/Tractor", "ScreenFade": "/Fade", "LevelCompleteTrig": "/M1", "LevelCompleteTrig2": "/M2",
              "LevelCompleteTrig3": "/M3", "TractorPosition": "/Place", "Tractor4wheel": "/Parked4WD",
              "TractorReplace": "/ParkedOld", "TractorMain4Wheel": "/Tractor/New", "TractorMainOld": "/Tractor/Old",
              "WheelsTractor1": ["/Tractor/Old/Wheel"], "WheelsTractor2": ["/Tractor/New/Wheel"],
              "Cows": "/Cows"}

    def spot_(name_, fields, tag=None):
        return obj(name_, tag=tag, comps=[trigger((4, 3, 4))], behs=[beh("OutsideFieldTrigger", **fields)])

    no_cows = {k: v for k, v in change.items() if k != "Cows"}
    no_place = {k: v for k, v in change.items() if k != "TractorPosition"}
    return {
        "version": 1,
        "//": "A tractor, the fade, three markers and spots wired in full or lacking a reference.",
        "objects": [
            obj("Tractor", comps=[kit.rigid_body(4000), kit.vehicle_controller("tractor")],
                children=[obj("Old", children=[obj("Wheel")]), obj("New", active=False, children=[obj("Wheel")])]),
            obj("Fade", active=False), obj("M1", active=False), obj("M2", active=False), obj("M3", active=False),
            obj("Cows", active=False), obj("Parked4WD"), obj("ParkedOld", active=False),
            obj("Place", pos=(30, 0, 40), rot=(0, 90, 0)),
            spot_("Change", change, "TractorChange"),
            spot_("NoCows", no_cows, "TractorChange"),
            spot_("NoPlace", no_place, "TractorChange"),
        ],
    }


def fixture():
    L = ["# The change arms the marker of its level (LevelCompleteTrig, 2 or 3 in levels 7, 10, 11),",
         "# reading the level when it ends; a reference the sequence needs and lacks ends it there",
         "# with a logged error, the fade on and the tractor frozen.", "boot"]
    for level, marker in ((7, "/M1"), (10, "/M2"), (11, "/M3")):
        L += ["", f"# Level {level}: {marker}", f"set-pref LevelNumber {level}", "load Spots", "step", "mark",
              "enter /Change tag=TriggerChange", "step 90", "expect position /Tractor 30 0 40",
              "expect active /Tractor/New on", "expect active /Parked4WD off", "step 210", "expect controller /Tractor on",
              f"expect active {marker} on"] + [f"expect active {m} off" for m in ("/M1", "/M2", "/M3") if m != marker] + [
            "expect gone /Change", 'expect not log "error: *"']
    L += ["", "# The level read when the change ends: no longer a change level, no marker.",
          "set-pref LevelNumber 7", "load Spots", "step", "enter /Change tag=TriggerChange", "step 200",
          "set-pref LevelNumber 9", "step 100", "expect controller /Tractor on", "expect active /M1 off",
          "expect active /M2 off", "expect active /M3 off", "expect gone /Change"]
    L += ["", "# A FillTrigger body in level 7 starts the cows' loading, which lacks its cows: at 1.5 s the",
          "# error, and the sequence ends there.", "set-pref LevelNumber 7", "load Spots", "step", "mark",
          "enter /NoCows tag=FillTrigger", "expect active /Fade on", "step 90",
          'expect log "error: /NoCows: Delay5: OutsideFieldTrigger.Cows*" count 1', "expect active /M1 off",
          "step 300", "expect active /Fade on", "expect controller /Tractor off", "expect kinematic /Tractor yes",
          "expect active /NoCows on"]
    L += ["", "# The change lacking its placement: the error at 1.5 s, nothing exchanged.",
          "set-pref LevelNumber 10", "load Spots", "step", "mark", "enter /NoPlace tag=TriggerChange", "step 90",
          'expect log "error: /NoPlace: Delay8: OutsideFieldTrigger.TractorPosition*" count 1',
          "expect active /Tractor/Old on", "expect active /Tractor/New off", "step 300", "expect active /Fade on",
          "expect controller /Tractor off", "expect active /M2 off"]
    return L


if __name__ == "__main__":
    out = kit.Output(__file__)
    out.script_file(f"{OUT}/spot_entries.scn", entries())
    out.script_file(f"{OUT}/spot_sequences.scn", sequences())
    out.script_file(f"{OUT}/spot_cases.scn", cases())
    out.script_file(f"{OUT}/fail_volumes.scn", fail_volumes())
    out.script_file(f"{OUT}/spots/spots.scn", fixture())
    out.scene_file(f"{OUT}/spots/assets/scenes/Spots.json", fixture_scene())
