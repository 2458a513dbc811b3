#!/usr/bin/env python3
"""Writes tests/scenarios/level/level_table_{arcade,simulation}.scn from the level table
(level/tools/levels.py): for every level, what its start switches on and what stays off, the mode's
implements, the vehicle made drivable and the count-down from the level's time limit."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from level.tools import levels, yard
from tools.scenes import kit

OUT = "tests/scenarios/level"
# Only level 1's start points the manager's camera (/CameraRig/Camera) at the tractor.
CAMERA_ON_TRACTOR = {1}
ARROWS = 8
# Every single object a level start may switch on: each level checks that the others stay off.
SINGLES = ["Farms", "TractorCam", "HarvesterCam", "Slider[0]", "Slider[1]", "FarmIndicator", "WheatGreen",
           "WheatLightYellow", "WheatFulLength", "WheatLevel11", "Thresher", "ButtonTrigger", "Trailer", "Lorry",
           "Level8Trigger", "LevelLogsTrigger", "Level3Trigger", "Level5Trigger", "Level11Trigger", "LevelBaleTrigger",
           "LevelSackOnceTrigger", "DetachBtn"]


def level_block(lv, simulation):
    activators = len(yard.IMPLEMENTS)
    lines = [f"# ---- level {lv.number}: {lv.time_limit} s", f"set-pref LevelNumber {lv.number}", "load Level1", "step"]
    expect_on = list(lv.setup)
    if lv.offers is not None:
        if simulation:
            expect_on += [f"EquipmentActivators[{k}]" for k in range(activators)]
        else:
            expect_on += [f"Arrows[{lv.offers}]", f"EquipmentActivators[{lv.offers}]"]
    lines += [f"expect active #Cutter.{f} on" for f in expect_on]
    # Neighbouring list entries, every other level object, every arrow and activator stay off.
    near = set()
    for lst, count in (("ArrowTriggers", 16), ("InstructionPanels", 15)):
        for k in range(max(0, lv.number - 3), min(count, lv.number + 2)):
            near.add(f"{lst}[{k}]")
    off = sorted(near) + SINGLES + [f"Arrows[{k}]" for k in range(ARROWS)] + [
        f"EquipmentActivators[{k}]" for k in range(activators)]
    lines += [f"expect active #Cutter.{f} off" for f in off if f not in expect_on]
    if lv.vehicle == "Harvester":
        lines += ["expect controller /Harvester on", "expect kinematic /Harvester no",
                  "expect controller /Tractor off", "expect kinematic /Tractor yes"]
    else:
        lines += ["expect controller /Tractor on", "expect kinematic /Tractor no",
                  "expect controller /Harvester off", "expect kinematic /Harvester yes"]
    lines.append("expect follows /CameraRig/Camera " + ("/Tractor" if lv.number in CAMERA_ON_TRACTOR else "/Harvester"))
    if lv.start:
        lines.append(f"expect at /{lv.start.vehicle} #Cutter.{lv.start.name}")
    lines += ["expect text /Canvas/TimeText \"时间 : \"", "wait 1",
              f"expect text /Canvas/TimeText \"时间 : {lv.time_limit - 1}\"", ""]
    return lines


def scenario(simulation):
    mode = "simulation" if simulation else "arcade"
    head = [
        f"# Level start in {mode} mode: for each level, its row of objects, the mode's implements,",
        "# the vehicle made drivable and the count-down from the level's time limit.",
        "boot",
        f"set-pref Simul {1 if simulation else 0}",
        "",
    ]
    body = []
    for lv in levels.LEVELS:
        body += level_block(lv, simulation)
    return head + body[:-1]


if __name__ == "__main__":
    out = kit.Output(__file__)
    for simulation in (False, True):
        out.script_file(f"{OUT}/level_table_{'simulation' if simulation else 'arcade'}.scn", scenario(simulation))
