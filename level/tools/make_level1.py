#!/usr/bin/env python3
"""Writes assets/scenes/Level1.json: the gameplay scene. It includes the yard's files and ends with
the level manager /Manager (Cutter), whose fields point into all of them."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from fieldwork.tools import harvest_parts
from level.tools import yard
from tools.scenes import kit
from tools.scenes.kit import include, obj
from tools.scenes.paths import Level1 as P, name

# The scene's parts in load order; the field, completion, harvest and hauling files belong to the
# field work and the objectives.
PARTS = ["world", "vehicles", "equipment", "triggers", "field", "completion", "harvest", "hauling", "ui", "guide"]
# The order of Cutter's lists TractorEquipments and GroundEquipments (coupling numbers).
EQUIPMENT_ORDER = [1, 2, 3, 4, 5, 6, 9]


def mounted_path(number):
    return P.LORRY if number == 6 else P.mounted(yard.by_number(number)["mounted"]["name"])


def ground_path(number):
    i = yard.by_number(number)
    return f"{P.activator(i['activator'])}/{i['ground']['name']}"


def manager():
    start = P.start_point
    fields = {
        "TractorPosition": start("TractorPosition"),
        "TractorTop": start("TractorTop"),
        "TractorLevel8Transform": start("TractorLevel8Transform"),
        "Ads": [P.ad(n) for n in range(4)],
        "ArrowTriggers": [harvest_parts.ARROW_TRIGGERS.get(n, P.arrow_trigger(n)) for n in range(16)],
        "InstructionPanels": [P.instruction(n) for n in range(15)],
        "Arrows": [P.arrow(n) for n in range(8)],
        "Slider": [P.WORK_SLIDER, P.FIELD_SLIDER],
        "AttachBtn": [P.attach_button(n) for n in range(yard.ATTACH_BUTTONS)],
        "EquipmentActivators": [P.activator(i["activator"]) for i in sorted(yard.IMPLEMENTS, key=lambda i: i["index"])],
        "TractorEquipments": [mounted_path(n) for n in EQUIPMENT_ORDER],
        "GroundEquipments": [ground_path(n) for n in EQUIPMENT_ORDER],
        "LevelSackOnceTrigger": P.spot("LevelSackOnceTrigger"),
        "DetachBtn": P.DETACH,
        "VolumeOn": P.VOLUME_ON,
        "Volumeoff": P.VOLUME_OFF,
        "PausePanel": P.PAUSE_PANEL,
        "Trailer": P.TRAILER,
        "Rower": mounted_path(1), "SeedLine": mounted_path(2), "SeedDrop": mounted_path(3),
        "Rower2": ground_path(1), "SeedLine2": ground_path(2), "SeedDrop2": ground_path(3),
        "WaterTank": mounted_path(4), "WaterTank2": ground_path(4),
        "PestTank": mounted_path(5), "PestTank2": ground_path(5),
        "Lorry": mounted_path(6), "Lorry2": ground_path(6),
        "TractorCutter": mounted_path(9), "GroundCutter": ground_path(9),
        "Harvester": P.HARVESTER,
        "Camera": P.CAMERA,
        "Tractor": P.TRACTOR,
        "WheatFulLength": P.wheat("WheatFulLength"),
        "WheatGreen": P.wheat("WheatGreen"),
        "WheatLightYellow": P.wheat("WheatLightYellow"),
        "WheatLevel11": P.wheat("WheatLevel11"),
        "Thresher": P.THRESHER,
        "Farms": P.FARMS,
        "FarmIndicator": P.FARM_INDICATOR,
        "Level3Trigger": P.spot("Level3Trigger"),
        "Level5Trigger": P.spot("Level5Trigger"),
        "Level8Trigger": P.spot("Level8Trigger"),
        "Level11Trigger": P.spot("Level11Trigger"),
        "LevelBaleTrigger": P.spot("LevelBaleTrigger"),
        "LevelLogsTrigger": P.spot("LevelLogsTrigger"),
        "ButtonTrigger": P.spot("ButtonTrigger"),
        "LevelFailPanel": P.FAIL_PANEL,
        "LevelComplete": P.LEVEL_COMPLETE,
        "HarvesterCam": P.HARVESTER_CAM,
        **harvest_parts.manager_fields(),
        "TractorCam": P.TRACTOR_CAM,
        "time": 0,
        "TimeText": P.TIME_TEXT,
    }
    return obj(name(P.MANAGER), behs=[kit.beh("Cutter", **fields)])


def level1():
    return {
        "version": 1,
        "//": "The gameplay scene: every level's objects, most of them off; the manager switches the chosen level on.",
        "objects": [include(f"level1/{p}.json") for p in PARTS] + [manager()],
    }


if __name__ == "__main__":
    kit.Output(__file__).scene("Level1.json", level1())
