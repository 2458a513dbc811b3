#!/usr/bin/env python3
"""Writes tests/scenarios/level/level_table_{arcade,simulation}.scn from the table below: for every
level, what the level start switches on, what stays off, the vehicles, and the time limit.

Run: python3 level/tools/make_table_scenarios.py
"""
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "tests", "scenarios", "level")

# level: (time limit, objects switched on (Cutter fields), arcade index or None, special)
LEVELS = {
    1: (180, ["ArrowTriggers[0]", "Farms", "TractorCam", "InstructionPanels[0]", "Slider[1]", "FarmIndicator"], 0, {"follows": True}),
    2: (180, ["ArrowTriggers[1]", "TractorCam", "Farms", "InstructionPanels[1]", "Slider[1]", "FarmIndicator"], 1, {}),
    3: (180, ["ArrowTriggers[2]", "TractorCam", "Farms", "InstructionPanels[2]", "Slider[1]", "FarmIndicator"], 2, {}),
    4: (240, ["ArrowTriggers[3]", "WheatGreen", "TractorCam", "InstructionPanels[3]", "ButtonTrigger", "Slider[0]", "FarmIndicator"], 4, {}),
    5: (180, ["ArrowTriggers[4]", "TractorCam", "InstructionPanels[4]", "WheatLightYellow", "Slider[0]", "FarmIndicator"], 3, {}),
    6: (180, ["ArrowTriggers[5]", "TractorCam", "WheatFulLength", "InstructionPanels[5]", "Slider[0]", "FarmIndicator"], 6, {}),
    7: (360, ["ArrowTriggers[6]", "Farms", "TractorCam", "InstructionPanels[6]"], 5, {}),
    8: (260, ["ArrowTriggers[7]", "WheatGreen", "InstructionPanels[7]", "TractorCam", "Trailer", "Lorry", "Level8Trigger"], None,
        {"placed": "TractorLevel8Transform"}),
    9: (280, ["ArrowTriggers[9]", "TractorCam", "InstructionPanels[8]", "Arrows[7]", "Thresher"], None, {}),
    10: (340, ["ArrowTriggers[10]", "TractorCam", "InstructionPanels[9]"], 5, {}),
    11: (360, ["ArrowTriggers[11]", "TractorCam", "InstructionPanels[10]", "WheatLevel11"], 5, {}),
    12: (260, ["ArrowTriggers[12]", "WheatFulLength", "InstructionPanels[11]", "TractorCam", "Trailer", "Lorry", "LevelLogsTrigger"], None,
         {"placed": "TractorTop"}),
    13: (180, ["ArrowTriggers[13]", "WheatFulLength", "HarvesterCam", "InstructionPanels[12]", "Slider[0]", "FarmIndicator", "ButtonTrigger"], None,
         {"harvester": True}),
    14: (280, ["ArrowTriggers[14]", "TractorCam", "InstructionPanels[13]"], 5, {"harvesterAt": "TractorPosition"}),
    15: (320, ["ArrowTriggers[15]", "TractorCam", "InstructionPanels[14]"], 5, {}),
}

SINGLES = ["Farms", "TractorCam", "HarvesterCam", "Slider[0]", "Slider[1]", "FarmIndicator", "WheatGreen", "WheatLightYellow",
           "WheatFulLength", "WheatLevel11", "Thresher", "ButtonTrigger", "Trailer", "Lorry", "Level8Trigger",
           "LevelLogsTrigger", "Level3Trigger", "Level5Trigger", "Level11Trigger", "LevelBaleTrigger",
           "LevelSackOnceTrigger", "DetachBtn"]


def level_block(level, simulation):
    limit, on, arcade, special = LEVELS[level]
    lines = [f"# ---- level {level}: {limit} s", f"set-pref LevelNumber {level}", "load Level1", "step"]
    expect_on = list(on)
    if arcade is not None:
        if simulation:
            expect_on += [f"EquipmentActivators[{k}]" for k in range(7)]
        else:
            expect_on += [f"Arrows[{arcade}]", f"EquipmentActivators[{arcade}]"]
    lines += [f"expect active #Cutter.{f} on" for f in expect_on]
    # Neighbouring list entries, every other level object, every arrow and activator stay off.
    near = set()
    for lst, count in (("ArrowTriggers", 16), ("InstructionPanels", 15)):
        for k in range(max(0, level - 3), min(count, level + 2)):
            near.add(f"{lst}[{k}]")
    off = sorted(near) + SINGLES + [f"Arrows[{k}]" for k in range(8)] + [f"EquipmentActivators[{k}]" for k in range(7)]
    lines += [f"expect active #Cutter.{f} off" for f in off if f not in expect_on]
    if special.get("harvester"):
        lines += ["expect controller /Harvester on", "expect kinematic /Harvester no",
                  "expect controller /Tractor off", "expect kinematic /Tractor yes"]
    else:
        lines += ["expect controller /Tractor on", "expect kinematic /Tractor no",
                  "expect controller /Harvester off", "expect kinematic /Harvester yes"]
    lines.append("expect follows /CameraRig/Camera " + ("/Tractor" if special.get("follows") else "/Harvester"))
    if "placed" in special:
        lines.append(f"expect at /Tractor #Cutter.{special['placed']}")
    if "harvesterAt" in special:
        lines.append(f"expect at /Harvester #Cutter.{special['harvesterAt']}")
    lines += ["expect text /Canvas/TimeText \"时间 : \"", "wait 1", f"expect text /Canvas/TimeText \"时间 : {limit - 1}\"", ""]
    return lines


def write(simulation):
    mode = "simulation" if simulation else "arcade"
    head = [
        f"# Level start in {mode} mode: for each level, its row of objects, the mode's implements,",
        "# the vehicle made drivable and the count-down from the level's time limit.",
        "# Written by level/tools/make_table_scenarios.py from its table; edit the table, not this file.",
        "boot",
        f"set-pref Simul {1 if simulation else 0}",
        "",
    ]
    body = []
    for level in range(1, 16):
        body += level_block(level, simulation)
    path = os.path.join(OUT, f"level_table_{mode}.scn")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(head + body))
    print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write(False)
    write(True)
