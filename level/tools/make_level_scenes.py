#!/usr/bin/env python3
"""Writes the yard of "Level1" (world, vehicles, equipment, triggers, ui), its manager, and "Main"
with the bridge (the menu itself is main/menu.json). The layout is described in docs/levels.md.

Run from anywhere: python3 level/tools/make_level_scenes.py
Files written (under assets/scenes/): Main.json, Level1.json,
level1/world.json, level1/vehicles.json, level1/equipment.json, level1/triggers.json, level1/ui.json.
The field and completion files of Level1 belong to the field work and are only included here.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_parts import (beh, binding, button, image, include, label, mesh, obj, panel, rect, shape, solid,
                         text, trigger)
from level1_layout import (ARROW_TRIGGERS, IMPLEMENTS, INSTRUCTIONS, LEVEL_SPOTS, START_POINTS, THRESHER, WHEAT)

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCENES = os.path.join(ROOT, "assets", "scenes")
CUTTER = "/Manager"


def write(rel, data):
    path = os.path.join(SCENES, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))


def cut(method, arg=None):
    return [binding(CUTTER, "Cutter", method, arg)]


# ---------------------------------------------------------------- world

def world():
    materials = {
        "YardGrass": {"colour": [92, 140, 64, 255], "texture": "grass"},
        "YardDirt": {"colour": [150, 122, 86, 255]},
        "BarnRed": {"colour": [150, 40, 32, 255]},
        "BarnRoof": {"colour": [70, 60, 55, 255]},
        "FenceWood": {"colour": [120, 90, 60, 255]},
        "TreeTrunk": {"colour": [90, 64, 40, 255]},
        "TreeLeaves": {"colour": [48, 110, 48, 255]},
    }
    yard = []
    for n, (x, z) in enumerate([(-45, -48), (45, -48)]):
        yard.append(obj(f"Barn{n + 1}", pos=(x, 0, z), comps=[solid((14, 8, 10), (0, 4, 0))], children=[
            shape("Walls", "box", "BarnRed", (0, 4, 0), (14, 8, 10)),
            shape("Roof", "box", "BarnRoof", (0, 8.6, 0), (15, 1.2, 11)),
        ]))
    fences = []
    for n, x in enumerate(range(-60, 61, 20)):
        fences.append(shape(f"FenceSouth{n}", "box", "FenceWood", (x, 0.6, -58), (19.6, 1.2, 0.2)))
    yard.append(obj("Fences", children=fences))
    trees = []
    spots = [(-78, -30), (-78, 0), (-78, 30), (-78, 60), (78, -30), (78, 0), (78, 30), (78, 60), (-20, -66), (20, -66)]
    for n, (x, z) in enumerate(spots):
        trees.append(obj(f"Tree{n}", pos=(x, 0, z), children=[
            shape("Trunk", "cylinder", "TreeTrunk", (0, 2, 0), (0.6, 4, 0.6)),
            shape("Crown", "sphere", "TreeLeaves", (0, 5, 0), (4, 4, 4)),
        ]))
    yard.append(obj("Trees", children=trees))
    # Packed earth where the implements stand.
    yard.append(shape("ImplementYard", "plane", "YardDirt", (-3, 0.01, -7), (56, 1, 22)))
    return {
        "version": 1,
        "//": "The farm yard: ground, barns, fences, trees.",
        "materials": materials,
        "objects": [
            obj("Ground", scale=(320, 1, 320), comps=[{"type": "ShapeCollider", "shape": "plane"}, mesh("plane", "YardGrass")]),
            obj("Yard", children=yard),
        ],
    }


# ---------------------------------------------------------------- vehicles

def wheel(name, pos, radius, width, material="Tyre"):
    return shape(name, "wheel", material, pos, (width, radius * 2, radius * 2))


def mounted(impl):
    """The implement as it hangs on the tractor: off until coupled."""
    m = impl["mounted"]
    return obj(m["name"], tag=impl["tag"], active=False, pos=m["pos"],
               comps=[trigger(m["size"], (0, m["size"][1] / 2, 0))],
               children=[shape("Model", impl["mesh"], impl["material"], (0, m["size"][1] / 2 + 0.1, 0),
                               impl.get("mountedModel", m["size"]), impl.get("modelRot"))])


def vehicles():
    materials = {
        "TractorPaint1": {"colour": [200, 40, 30, 255]},
        "TractorPaint2": {"colour": [40, 110, 190, 255]},
        "Tyre": {"colour": [30, 30, 30, 255]},
        "Steel": {"colour": [120, 124, 130, 255]},
        "Glass": {"colour": [150, 200, 220, 200]},
        "HarvesterPaint": {"colour": [70, 150, 60, 255]},
        "LorryPaint": {"colour": [180, 120, 40, 255]},
    }
    rear = [i for i in IMPLEMENTS if i["number"] != 9 and i["number"] != 6]
    cutter = next(i for i in IMPLEMENTS if i["number"] == 9)
    lorry = next(i for i in IMPLEMENTS if i["number"] == 6)
    tractor = obj("Tractor", tag="Player", pos=(0, 0, 0), comps=[
        solid((1.8, 1.1, 3.6), (0, 1.05, 0.1)),
        {"type": "RigidBody", "mass": 4000, "kinematic": True},
        {"type": "VehicleController", "model": "tractor", "enabled": False},
    ], children=[
        obj("Attach", tag="Attach", pos=(0, 0.6, -2.1), comps=[trigger((0.6, 0.6, 0.6))]),
        obj("Attach2", tag="Attach2", pos=(0, 0.6, 2.3), comps=[trigger((0.6, 0.6, 0.6))]),
        obj("Front", tag="Front", pos=(0, 1.0, 2.05), comps=[trigger((1.6, 0.8, 0.3))]),
        shape("Body", "box", "TractorPaint1", (0, 1.05, 0.3), (1.2, 0.9, 3.2)),
        shape("Cab", "box", "Glass", (0, 2.1, -0.55), (1.5, 1.3, 1.5)),
        shape("CabRoof", "box", "TractorPaint1", (0, 2.8, -0.55), (1.6, 0.12, 1.6)),
        shape("Exhaust", "cylinder", "Steel", (0.45, 2.0, 1.1), (0.1, 1.0, 0.1)),
        wheel("WheelFL", (-0.85, 0.45, 1.25), 0.45, 0.3),
        wheel("WheelFR", (0.85, 0.45, 1.25), 0.45, 0.3),
        wheel("WheelRL", (-0.95, 0.75, -0.9), 0.75, 0.45),
        wheel("WheelRR", (0.95, 0.75, -0.9), 0.75, 0.45),
        # The hitch frame, shown whenever something hangs on the rear.
        shape("Trailer", "box", "Steel", (0, 0.55, -2.35), (0.9, 0.15, 0.7)) | {"active": False},
    ] + [mounted(i) for i in rear] + [mounted(cutter)])

    harvester = obj("Harvester", pos=(-34, 0, 6), comps=[
        solid((3.0, 2.6, 6.5), (0, 1.9, 0)),
        {"type": "RigidBody", "mass": 9000, "kinematic": True},
        {"type": "VehicleController", "model": "harvester", "enabled": False},
    ], children=[
        shape("Body", "box", "HarvesterPaint", (0, 1.9, -0.3), (2.8, 2.4, 5.6)),
        shape("Cab", "box", "Glass", (0, 3.6, 1.6), (1.8, 1.4, 1.6)),
        shape("Head", "box", "Steel", (0, 0.8, 4.2), (5.5, 0.8, 1.4)),
        shape("Spout", "cylinder", "HarvesterPaint", (-1.8, 3.2, -0.5), (0.4, 3.0, 0.4), (0, 0, 70)),
        wheel("WheelFL", (-1.45, 0.9, 1.6), 0.9, 0.6),
        wheel("WheelFR", (1.45, 0.9, 1.6), 0.9, 0.6),
        wheel("WheelRL", (-1.3, 0.6, -2.3), 0.6, 0.4),
        wheel("WheelRR", (1.3, 0.6, -2.3), 0.6, 0.4),
    ])

    coupled_lorry = obj("Lorry", tag="Lorry", active=False, pos=(0, 0, -5.1), comps=[
        solid((2.2, 1.3, 4.6), (0, 1.3, 0)),
        {"type": "RigidBody", "mass": 1500, "kinematic": True},
        {"type": "VehicleController", "model": "lorry", "hitch": "/Tractor/Attach"},
    ], children=[
        obj("FillTrigger", tag="FillTrigger", pos=(0, 1.3, 0), comps=[trigger((2.0, 1.2, 4.2))]),
        shape("Bed", "box", lorry["material"], (0, 1.0, 0), (2.2, 0.3, 4.6)),
        shape("SideL", "box", lorry["material"], (-1.05, 1.5, 0), (0.1, 0.8, 4.6)),
        shape("SideR", "box", lorry["material"], (1.05, 1.5, 0), (0.1, 0.8, 4.6)),
        shape("Drawbar", "box", "Steel", (0, 0.6, 2.7), (0.2, 0.15, 1.0)),
        wheel("WheelL", (-1.0, 0.5, -0.6), 0.5, 0.35),
        wheel("WheelR", (1.0, 0.5, -0.6), 0.5, 0.35),
    ])

    start_points = [obj(name, pos=p, rot=r) for name, p, r in START_POINTS]
    return {
        "version": 1,
        "//": "The player's tractor with its hitches and mounted implements, the harvester, the towed lorry, the cameras and the start points.",
        "materials": materials,
        "objects": [
            tractor, harvester, coupled_lorry,
            obj("CameraRig", children=[obj("Camera", comps=[
                {"type": "VehicleCamera", "follow": "/Harvester", "distance": 12, "height": 6},
                {"type": "Camera", "fov": 60, "depth": 0}])]),
            obj("TractorCam", active=False, comps=[
                {"type": "VehicleCamera", "follow": "/Tractor", "distance": 9, "height": 4.5},
                {"type": "Camera", "fov": 60, "depth": 1}]),
            obj("HarvesterCam", active=False, comps=[
                {"type": "VehicleCamera", "follow": "/Harvester", "distance": 14, "height": 7},
                {"type": "Camera", "fov": 60, "depth": 2}]),
            obj("StartPoints", children=start_points),
        ],
    }


# ---------------------------------------------------------------- equipment on the ground

def ground(impl):
    g = impl["ground"]
    volume = obj("Coupling", tag=impl["tag"], pos=g["volume"], comps=[trigger(g.get("volumeSize", (1.4, 1.2, 1.4)))],
                 behs=[beh("EquipmentAttach", Attach=f"/Canvas/AttachButtons/AttachBtn{impl['button']}",
                           ReverseOnly="/Canvas/Hints/ReverseOnly", ForwardOnly="/Canvas/Hints/ForwardOnly")])
    parts = [shape("Model", impl["mesh"], impl["material"], g["modelPos"], g["model"], impl.get("modelRot"))]
    parts += [shape(n, "box", "Steel", p, s) for n, p, s in g.get("extra", [])]
    implement = obj(g["name"], pos=(0, 0, 0), children=parts + [volume])
    return obj(impl["activator"], active=False, pos=g["pos"], rot=g.get("rot"), children=[implement])


def equipment():
    materials = {
        "PloughOrange": {"colour": [220, 120, 30, 255]},
        "SeederBlue": {"colour": [40, 80, 170, 255]},
        "SeederGreen": {"colour": [50, 140, 70, 255]},
        "WaterBlue": {"colour": [60, 140, 220, 255]},
        "PestYellow": {"colour": [230, 200, 40, 255]},
        "CutterSteel": {"colour": [170, 170, 160, 255]},
        "ArrowYellow": {"colour": [255, 220, 0, 255]},
    }
    activators = [ground(i) for i in sorted(IMPLEMENTS, key=lambda i: i["index"])]
    arrows = []
    for n in range(8):
        x, y, z = next((i["arrow"] for i in IMPLEMENTS if i["index"] == n), None) or THRESHER["arrow"]
        arrows.append(obj(f"Arrow{n}", active=False, pos=(x, y, z), children=[
            shape("Head", "cone", "ArrowYellow", (0, 0, 0), (1.2, 1.4, 1.2), (180, 0, 0)),
            shape("Shaft", "cylinder", "ArrowYellow", (0, 1.4, 0), (0.4, 1.6, 0.4)),
        ]))
    return {
        "version": 1,
        "//": "Implements standing in the yard, each inside its activator, with its coupling volume; the guidance arrows.",
        "materials": materials,
        "objects": [obj("Equipment", children=activators + [obj("Arrows", children=arrows)])],
    }


# ---------------------------------------------------------------- level triggers and later objects

def triggers():
    materials = {
        "SpotMarker": {"colour": [255, 200, 0, 160]},
        "WheatGreenCrop": {"colour": [90, 170, 60, 255]},
        "WheatLightCrop": {"colour": [200, 200, 90, 255]},
        "WheatRipeCrop": {"colour": [220, 180, 60, 255]},
        "ThresherPaint": {"colour": [180, 50, 40, 255]},
    }
    arrow_triggers = [obj(f"ArrowTrigger{n}", active=False, pos=p) for n, p in enumerate(ARROW_TRIGGERS)]
    spots = [obj(name, active=False, pos=p, children=[
        shape("Marker", "cylinder", "SpotMarker", (0, 0.05, 0), (6, 0.1, 6))]) for name, p in LEVEL_SPOTS]
    wheat = [obj(name, active=False, pos=p, children=[shape("Crop", "box", mat, (0, size[1] / 2, 0), size)])
             for name, p, size, mat in WHEAT]
    thresher = obj("Thresher", active=False, pos=THRESHER["pos"], comps=[solid((3, 3, 5), (0, 1.5, 0))], children=[
        shape("Body", "box", "ThresherPaint", (0, 1.5, 0), (3, 3, 5)),
        shape("Chute", "cylinder", "ThresherPaint", (1.8, 2.6, 1.5), (0.5, 2.0, 0.5), (0, 0, 60)),
    ])
    return {
        "version": 1,
        "//": "Per-level objects the level setup and the couplings switch on: guidance per level, the hauling spots, the wheat stages and the thresher.",
        "materials": materials,
        "objects": [
            obj("LevelTriggers", children=[obj("ArrowTriggers", children=arrow_triggers)] + spots),
            obj("Wheat", children=wheat),
            thresher,
        ],
    }


# ---------------------------------------------------------------- UI

GREEN = (60, 130, 60, 235)
RED = (170, 60, 50, 235)
GREY = (70, 70, 80, 235)


def end_buttons(y):
    return [
        button("Restart", "Restart", cut("Restart"), offset=(-190, y), colour=GREY),
        button("Next", "Next", cut("Next"), offset=(0, y), colour=GREEN),
        button("Menu", "Menu", cut("MainMenu"), offset=(190, y), colour=GREY),
    ]


def ui():
    top = (1, 0)
    instructions = []
    for n, sentence in enumerate(INSTRUCTIONS):
        instructions.append(panel(f"Panel{n}", (760, 300), active=False, children=[
            text("Title", f"Level {n + 1}", offset=(0, -100), size=(700, 50), font=38, colour=(255, 220, 80, 255)),
            text("Task", sentence, offset=(0, -20), size=(700, 100), font=30),
            button("OK", "OK", cut("InstructionOk", n), offset=(0, 90), size=(180, 70), colour=GREEN),
        ]))
    attach_labels = ["Couple plough", "Couple seed line", "Couple seed drop", "Couple water tank",
                     "Couple pesticide tank", "Couple trailer", "Couple", "Couple", "Couple cutter"]
    attach = [button(f"AttachBtn{n}", cap, cut("Attach", n + 1 if n < 8 else 9), anchor=(0.5, 1), pivot=(0.5, 1),
                     offset=(0, -24), size=(300, 84), colour=GREEN, active=False)
              for n, cap in enumerate(attach_labels)]
    ads = []
    games = ["Orchard Run", "Harbour Crane", "Snow Plough", "Cargo Train"]
    for n, game in enumerate(games):
        ads.append(obj(f"Ad{n}", active=(n == 0), comps=[rect((0.5, 0.5), (420, 110), (0, 50)), image((40, 60, 90, 255), 12)],
                       children=[text("Name", f"Try {game}", offset=(-70, 0), size=(250, 60), font=26),
                                 button(f"TryGame{n + 1}", "Play", cut(f"TryGame{n + 1}"), offset=(130, 0),
                                        size=(130, 64), colour=GREEN)]))
    canvas = obj("Canvas", comps=[rect(stretch=True)], children=[
        obj("TimeText", comps=[rect((0.5, 0), (340, 56), (0, 14), (0.5, 0)), image((0, 0, 0, 140), 12, False),
                               label("时间 : ", 34)]),
        obj("Sliders", comps=[rect((0, 0), (320, 40), (20, 20), (0, 0))], children=[
            obj("Slider0", active=False, comps=[rect(stretch=True), {"type": "Slider", "min": 0, "max": 15.36, "value": 0}]),
            obj("Slider1", active=False, comps=[rect(stretch=True), {"type": "Slider", "min": 0, "max": 48, "value": 0}]),
        ]),
        button("PauseBtn", "Pause", cut("Pause"), anchor=top, pivot=top, offset=(-20, 14), size=(140, 64), colour=GREY),
        button("ChangeControls", "Steering", cut("ChangeControls"), anchor=top, pivot=top, offset=(-176, 14),
               size=(150, 64), colour=GREY),
        button("VolumeOn", "Sound on", cut("SoundOn"), anchor=top, pivot=top, offset=(-342, 14), size=(150, 64),
               colour=GREY, active=False),
        button("Volumeoff", "Sound off", cut("SoundOff"), anchor=top, pivot=top, offset=(-342, 14), size=(150, 64),
               colour=GREY),
        obj("AttachButtons", comps=[rect(stretch=True)], children=attach),
        button("DetachBtn", "Uncouple", cut("Detach"), anchor=(0.5, 1), pivot=(0.5, 1), offset=(0, -124),
               size=(200, 64), colour=RED, active=False),
        obj("Hints", comps=[rect(stretch=True)], children=[
            obj("ReverseOnly", active=False, comps=[rect((0.5, 0), (640, 56), (0, 84), (0.5, 0)), image((0, 0, 0, 170), 12, False),
                                                    label("Reverse up to the implement to couple it", 28)]),
            obj("ForwardOnly", active=False, comps=[rect((0.5, 0), (640, 56), (0, 84), (0.5, 0)), image((0, 0, 0, 170), 12, False),
                                                    label("Drive forward into the cutter to couple it", 28)]),
        ]),
        obj("Instructions", comps=[rect(stretch=True)], children=instructions),
        panel("PausePanel", (560, 380), active=False, children=[
            text("Title", "Paused", offset=(0, -120), size=(500, 60), font=44),
            button("Resume", "Resume", cut("Back"), offset=(0, -20), size=(240, 70), colour=GREEN),
            button("Restart", "Restart", cut("Restart"), offset=(-130, 90), size=(200, 64), colour=GREY),
            button("Menu", "Menu", cut("MainMenu"), offset=(130, 90), size=(200, 64), colour=GREY),
        ]),
        panel("LevelFailPanel", (760, 480), colour=(60, 20, 20, 230), active=False, children=[
            text("Title", "Time is up!", offset=(0, -185), size=(700, 60), font=44, colour=(255, 120, 100, 255)),
            obj("Ads", comps=[rect(stretch=True)], children=ads),
        ] + end_buttons(170)),
        panel("LevelComplete", (760, 400), colour=(20, 60, 20, 230), children=[
            text("Title", "Level complete!", offset=(0, -120), size=(700, 60), font=46, colour=(255, 230, 90, 255)),
            text("Note", "Well done, the work is finished.", offset=(0, -40), size=(700, 50), font=28),
        ] + end_buttons(110)),
    ])
    return {"version": 1, "//": "The in-level interface of Level1.", "objects": [canvas]}


# ---------------------------------------------------------------- the manager

def manager():
    by_num = {i["number"]: i for i in IMPLEMENTS}

    def mounted_path(n):
        return "/Lorry" if n == 6 else f"/Tractor/{by_num[n]['mounted']['name']}"

    def ground_path(n):
        i = by_num[n]
        return f"/Equipment/{i['activator']}/{i['ground']['name']}"

    order = [1, 2, 3, 4, 5, 6, 9]
    fields = {
        "TractorPosition": "/StartPoints/TractorPosition",
        "TractorTop": "/StartPoints/TractorTop",
        "TractorLevel8Transform": "/StartPoints/TractorLevel8Transform",
        "Ads": [f"/Canvas/LevelFailPanel/Ads/Ad{n}" for n in range(4)],
        "ArrowTriggers": [f"/LevelTriggers/ArrowTriggers/ArrowTrigger{n}" for n in range(16)],
        "InstructionPanels": [f"/Canvas/Instructions/Panel{n}" for n in range(15)],
        "Arrows": [f"/Equipment/Arrows/Arrow{n}" for n in range(8)],
        "Slider": ["/Canvas/Sliders/Slider0", "/Canvas/Sliders/Slider1"],
        "AttachBtn": [f"/Canvas/AttachButtons/AttachBtn{n}" for n in range(9)],
        "EquipmentActivators": [f"/Equipment/{i['activator']}" for i in sorted(IMPLEMENTS, key=lambda i: i["index"])],
        "TractorEquipments": [mounted_path(n) for n in order],
        "GroundEquipments": [ground_path(n) for n in order],
        "LevelSackOnceTrigger": "/LevelTriggers/LevelSackOnceTrigger",
        "DetachBtn": "/Canvas/DetachBtn",
        "VolumeOn": "/Canvas/VolumeOn",
        "Volumeoff": "/Canvas/Volumeoff",
        "PausePanel": "/Canvas/PausePanel",
        "Trailer": "/Tractor/Trailer",
        "Rower": mounted_path(1), "SeedLine": mounted_path(2), "SeedDrop": mounted_path(3),
        "Rower2": ground_path(1), "SeedLine2": ground_path(2), "SeedDrop2": ground_path(3),
        "WaterTank": mounted_path(4), "WaterTank2": ground_path(4),
        "PestTank": mounted_path(5), "PestTank2": ground_path(5),
        "Lorry": mounted_path(6), "Lorry2": ground_path(6),
        "TractorCutter": mounted_path(9), "GroundCutter": ground_path(9),
        "Harvester": "/Harvester",
        "Camera": "/CameraRig/Camera",
        "Tractor": "/Tractor",
        "WheatFulLength": "/Wheat/WheatFulLength",
        "WheatGreen": "/Wheat/WheatGreen",
        "WheatLightYellow": "/Wheat/WheatLightYellow",
        "WheatLevel11": "/Wheat/WheatLevel11",
        "Thresher": "/Thresher",
        "Farms": "/Farms",
        "FarmIndicator": "/FarmIndicator",
        "Level3Trigger": "/LevelTriggers/Level3Trigger",
        "Level5Trigger": "/LevelTriggers/Level5Trigger",
        "Level8Trigger": "/LevelTriggers/Level8Trigger",
        "Level11Trigger": "/LevelTriggers/Level11Trigger",
        "LevelBaleTrigger": "/LevelTriggers/LevelBaleTrigger",
        "LevelLogsTrigger": "/LevelTriggers/LevelLogsTrigger",
        "ButtonTrigger": "/LevelTriggers/ButtonTrigger",
        "LevelFailPanel": "/Canvas/LevelFailPanel",
        "LevelComplete": "/Canvas/LevelComplete",
        "HarvesterCam": "/HarvesterCam",
        "TractorCam": "/TractorCam",
        "time": 0,
        "TimeText": "/Canvas/TimeText",
    }
    return obj("Manager", behs=[beh("Cutter", **fields)])


def level1():
    parts = ["world", "vehicles", "equipment", "triggers", "field", "completion", "ui"]
    return {
        "version": 1,
        "//": "The gameplay scene: every level's objects, most of them off; the manager switches the chosen level on.",
        "objects": [include(f"level1/{p}.json") for p in parts] + [manager()],
    }


# ---------------------------------------------------------------- Main

def main_scene():
    return {
        "version": 1,
        "//": "The start scene: the host activity bridge (kept across loads) and the menu.",
        "objects": [
            obj("AdController", behs=[beh("myAdController", test=False)]),
            include("main/menu.json"),
        ],
    }


if __name__ == "__main__":
    write("level1/world.json", world())
    write("level1/vehicles.json", vehicles())
    write("level1/equipment.json", equipment())
    write("level1/triggers.json", triggers())
    write("level1/ui.json", ui())
    write("Level1.json", level1())
    write("Main.json", main_scene())
