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

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_parts import (beh, binding, button, image, include, label, mesh, modal, obj, panel, rect, shape, solid,
                         text, trigger)
from level1_layout import (ARROW_TRIGGERS, IMPLEMENTS, INSTRUCTIONS, LEVEL_SPOTS, START_POINTS, THRESHER, WHEAT)

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCENES = os.path.join(ROOT, "assets", "scenes")
CUTTER = "/Manager"
PLOUGH_LOWERING = "/Farms/A_0_0"  # a FarmShapes segment of level1/field.json


def write(rel, data):
    path = os.path.join(SCENES, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))


MODELS = "prefabs/models.json"


def model(prefab, name, pos=None, rot=None, comps=None, children=None):
    """A copy of a visual model (prefabs/models.json), with components and children of our own."""
    o = {"prefab": prefab, "name": name}
    if pos is not None:
        o["position"] = list(pos)
    if rot is not None:
        o["rotation"] = list(rot)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def cut(method, arg=None):
    return [binding(CUTTER, "Cutter", method, arg)]


# ---------------------------------------------------------------- world

def world():
    materials = {
        "YardGrass": {"colour": [92, 140, 64, 255], "texture": "grass"},
        "YardDirt": {"colour": [150, 122, 86, 255]},
    }
    yard = []
    for n, (x, z) in enumerate([(-45, -48), (45, -48)]):
        # Doors towards the yard.
        yard.append(model("BarnModel", f"Barn{n + 1}", (x, 0, z), comps=[solid((8, 9, 12.6), (0, 4.5, 0))]))
    fences = [model("FenceModel", f"Fence{n}", (x, 0, -58)) for n, x in enumerate(range(-62, 63, 3))]
    yard.append(obj("Fences", children=fences))
    spots = [(-78, -30), (-78, 0), (-78, 30), (-78, 60), (78, -30), (78, 0), (78, 30), (78, 60), (-20, -66), (20, -66)]
    yard.append(obj("Trees", children=[model("TreeModel", f"Tree{n}", (x, 0, z)) for n, (x, z) in enumerate(spots)]))
    # Packed earth where the implements stand.
    yard.append(shape("ImplementYard", "plane", "YardDirt", (-3, 0.01, -7), (56, 1, 22)))
    return {
        "version": 1,
        "//": "The farm yard: ground, barns, fences, trees.",
        "prefabFiles": [MODELS],
        "materials": materials,
        "objects": [
            obj("Ground", scale=(320, 1, 320), comps=[{"type": "ShapeCollider", "shape": "plane"}, mesh("plane", "YardGrass")]),
            obj("Yard", children=yard),
        ],
    }


# ---------------------------------------------------------------- vehicles

def mounted(impl):
    """The implement as it hangs on the tractor: off until coupled."""
    m = impl["mounted"]
    comps = []
    y = 0.0
    if "lower" in impl:
        # Carried raised; lowering sets the implement on the ground.
        y = 0.2
        comps.append({"type": "Animator", "clips": {impl["lower"]: {"duration": 0.8, "loop": False, "tracks": [
            {"target": "", "keys": [{"t": 0, "position": [0, y, 0]}, {"t": 0.8, "position": [0, 0, 0]}]}]}}})
    return obj(m["name"], tag=impl["tag"], active=False, pos=m["pos"],
               comps=[trigger(m["size"], (0, m["size"][1] / 2, 0))],
               children=[model(impl["model"], "Model", (0, y, 0), comps=comps)])


def vehicles():
    materials = {
        "TractorPaint1": {"colour": [200, 40, 30, 255]},
        "TractorPaint2": {"colour": [40, 110, 190, 255]},
        "Steel": {"colour": [120, 124, 130, 255]},
    }
    rear = [i for i in IMPLEMENTS if i["number"] != 9 and i["number"] != 6]
    cutter = next(i for i in IMPLEMENTS if i["number"] == 9)
    tractor = model("TractorModel1", "Tractor", (0, 0, 0), comps=[
        solid((1.8, 1.1, 3.6), (0, 1.05, 0.1)),
        {"type": "RigidBody", "mass": 4000, "kinematic": True},
        {"type": "VehicleController", "model": "tractor", "enabled": False},
    ], children=[
        obj("Attach", tag="Attach", pos=(0, 0.6, -2.1), comps=[trigger((0.6, 0.6, 0.6))]),
        obj("Attach2", tag="Attach2", pos=(0, 0.6, 2.3), comps=[trigger((0.6, 0.6, 0.6))]),
        obj("Front", tag="Front", pos=(0, 1.0, 2.05), comps=[trigger((1.6, 0.8, 0.3))]),
        # The hitch frame, shown whenever something hangs on the rear.
        shape("Trailer", "box", "Steel", (0, 0.55, -2.35), (0.9, 0.15, 0.7)) | {"active": False},
    ] + [mounted(i) for i in rear] + [mounted(cutter)])
    tractor["tag"] = "Player"

    harvester = model("HarvesterModel", "Harvester", (-34, 0, 6), comps=[
        solid((3.0, 2.6, 6.5), (0, 1.9, 0)),
        {"type": "RigidBody", "mass": 9000, "kinematic": True},
        {"type": "VehicleController", "model": "harvester", "enabled": False},
    ])

    coupled_lorry = model("LorryModel", "Lorry", (0, 0, -5.1), comps=[
        solid((2.2, 1.3, 4.6), (0, 1.3, 0)),
        {"type": "RigidBody", "mass": 1500, "kinematic": True},
        {"type": "VehicleController", "model": "lorry", "hitch": "/Tractor/Attach"},
    ], children=[
        obj("FillTrigger", tag="FillTrigger", pos=(0, 1.3, 0), comps=[trigger((2.0, 1.2, 4.2))]),
    ])
    coupled_lorry["tag"] = "Lorry"
    coupled_lorry["active"] = False

    start_points = [obj(name, pos=p, rot=r) for name, p, r in START_POINTS]
    return {
        "version": 1,
        "//": "The player's tractor with its hitches and mounted implements, the harvester, the towed lorry, the cameras and the start points.",
        "prefabFiles": [MODELS],
        "materials": materials,
        "objects": [
            tractor, harvester, coupled_lorry,
            obj("CameraRig", children=[obj("Camera", comps=[
                {"type": "VehicleCamera", "follow": "/Harvester", "distance": 12, "height": 6},
                {"type": "Camera", "fov": 60, "depth": 0}])]),
            obj("TractorCam", active=False, comps=[
                # Far and high enough to show the implement standing behind the tractor at the start.
                {"type": "VehicleCamera", "follow": "/Tractor", "distance": 17, "height": 9, "lookHeight": 1.5},
                {"type": "Camera", "fov": 60, "depth": 1}]),
            obj("HarvesterCam", active=False, comps=[
                {"type": "VehicleCamera", "follow": "/Harvester", "distance": 14, "height": 7},
                {"type": "Camera", "fov": 60, "depth": 2}]),
            obj("StartPoints", children=start_points),
            # The corner map follows the harvester as truck 1 and the tractor as truck 2 once the
            # store's "Truck" key says so; until then the tractor, the vehicle of most levels.
            obj("MiniMap", comps=[
                {"type": "MiniMap", "truck1": "/Harvester", "truck2": "/Tractor", "target": "/Tractor",
                 "size": 170, "range": 110}]),
        ],
    }


# ---------------------------------------------------------------- equipment on the ground

def ground(impl):
    g = impl["ground"]
    volume = obj("Coupling", tag=impl["tag"], pos=g["volume"], comps=[trigger(g.get("volumeSize", (1.4, 1.2, 1.4)))],
                 behs=[beh("EquipmentAttach", Attach=f"/Canvas/AttachButtons/AttachBtn{impl['button']}",
                           ReverseOnly="/Canvas/Hints/ReverseOnly", ForwardOnly="/Canvas/Hints/ForwardOnly")])
    parts = [model(impl["model"], "Model")]
    parts += [shape(n, "box", "YardSteel", p, s) for n, p, s in g.get("extra", [])]
    # A painted pad on the ground under the coupling volume shows where to bring the tractor;
    # it belongs to the implement, so it leaves with it once coupled.
    vx, _, vz = g["volume"]
    sx, _, sz = g.get("volumeSize", (1.4, 1.2, 1.4))
    parts.append(shape("CouplingPad", "plane", "CouplingPad", (vx, 0.04, vz), (sx, 1, sz)))
    implement = obj(g["name"], pos=(0, 0, 0), comps=[solid(*g["solid"])] if "solid" in g else None,
                    children=parts + [volume])
    return obj(impl["activator"], active=False, pos=g["pos"], rot=g.get("rot"), children=[implement])


def equipment():
    materials = {
        "YardSteel": {"colour": [120, 124, 130, 255]},
        "ArrowYellow": {"colour": [255, 220, 0, 255]},
        "CouplingPad": {"colour": [40, 210, 255, 150]},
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
        "prefabFiles": [MODELS],
        "materials": materials,
        "objects": [obj("Equipment", children=activators + [obj("Arrows", children=arrows)])],
    }


# ---------------------------------------------------------------- level triggers and later objects

def triggers():
    materials = {
        "WheatGreenCrop": {"colour": [90, 170, 60, 255]},
        "WheatLightCrop": {"colour": [200, 200, 90, 255]},
        "WheatRipeCrop": {"colour": [220, 180, 60, 255]},
    }
    arrow_triggers = [obj(f"ArrowTrigger{n}", active=False, pos=p) for n, p in enumerate(ARROW_TRIGGERS)]
    spots = [obj(name, active=False, pos=p, children=[model("MarkerModel", "Marker")]) for name, p in LEVEL_SPOTS]
    wheat = [obj(name, active=False, pos=p, children=[shape("Crop", "box", mat, (0, size[1] / 2, 0), size)])
             for name, p, size, mat in WHEAT]
    thresher = model("ThresherModel", "Thresher", THRESHER["pos"], comps=[solid((2.6, 3.4, 5.0), (0, 1.7, -0.4))])
    thresher["active"] = False
    return {
        "version": 1,
        "//": "Per-level objects the level setup and the couplings switch on: guidance per level, the hauling spots, the wheat stages and the thresher.",
        "prefabFiles": [MODELS],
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


def slider_bar(name, top, caption):
    """A progress bar (not draggable) with its caption on it: a dark track with a thin light rim,
    filling in green from the left."""
    return obj(name, active=False, comps=[
        rect(stretch=True), image((20, 24, 20, 200), 12, False),
        {"type": "Slider", "min": 0, "max": top, "value": 0, "interactable": False, "fill": [62, 150, 48, 255]},
    ], children=[obj("Label", comps=[rect(stretch=True), label(caption, 22)])])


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
        # Under the top bar, so the tractor and what the sentence points at stay in sight.
        instructions.append(panel(f"Panel{n}", (760, 236), active=False, anchor=(0.5, 0), pivot=(0.5, 0),
                                  offset=(0, 86), children=[
            text("Title", f"Level {n + 1}", offset=(0, -80), size=(700, 44), font=36, colour=(255, 220, 80, 255)),
            text("Task", sentence, offset=(0, -18), size=(700, 80), font=28),
            button("OK", "OK", cut("InstructionOk", n), offset=(0, 68), size=(180, 64), colour=GREEN),
        ]))
    attach_labels = ["Couple plough", "Couple seed line", "Couple seed drop", "Couple water tank",
                     "Couple pesticide tank", "Couple trailer", "Couple", "Couple", "Couple cutter"]
    def attach_bindings(n):
        b = cut("Attach", n + 1 if n < 8 else 9)
        if n == 0:
            # Coupling the plough also sets it down (its "RowerDown" clip); any field segment
            # carries the handler, and all of them point at the mounted plough's model.
            b.append(binding(PLOUGH_LOWERING, "FarmShapes", "AnimTriggers", 1))
        return b
    attach = [button(f"AttachBtn{n}", cap, attach_bindings(n), anchor=(0.5, 1), pivot=(0.5, 1),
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
        # Top bar: work measure on the left, time in the centre, buttons on the right; 14 px
        # from the top edge, 12 px between the buttons.
        obj("TimeText", comps=[rect((0.5, 0), (240, 56), (0, 14), (0.5, 0)), image((0, 0, 0, 150), 12, False),
                               label("时间 : ", 32)]),
        obj("Sliders", comps=[rect((0, 0), (340, 44), (20, 20), (0, 0))], children=[
            slider_bar("Slider0", 15.36, "Work done"),
            slider_bar("Slider1", 48, "Field worked"),
        ]),
        button("PauseBtn", "Pause", cut("Pause"), anchor=top, pivot=top, offset=(-20, 14), size=(120, 56), colour=GREY),
        button("ChangeControls", "Steering", cut("ChangeControls"), anchor=top, pivot=top, offset=(-152, 14),
               size=(140, 56), colour=GREY),
        button("VolumeOn", "Sound on", cut("SoundOn"), anchor=top, pivot=top, offset=(-304, 14), size=(140, 56),
               colour=GREY, active=False),
        button("Volumeoff", "Sound off", cut("SoundOff"), anchor=top, pivot=top, offset=(-304, 14), size=(140, 56),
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
        modal("PausePanel", (560, 380), active=False, children=[
            text("Title", "Paused", offset=(0, -120), size=(500, 60), font=44),
            button("Resume", "Resume", cut("Back"), offset=(0, -20), size=(240, 70), colour=GREEN),
            button("Restart", "Restart", cut("Restart"), offset=(-130, 90), size=(200, 64), colour=GREY),
            button("Menu", "Menu", cut("MainMenu"), offset=(130, 90), size=(200, 64), colour=GREY),
        ]),
        modal("LevelFailPanel", (760, 480), colour=(60, 20, 20, 230), active=False, children=[
            text("Title", "Time is up!", offset=(0, -185), size=(700, 60), font=44, colour=(255, 120, 100, 255)),
            obj("Ads", comps=[rect(stretch=True)], children=ads),
        ] + end_buttons(170)),
        modal("LevelComplete", (760, 400), colour=(20, 60, 20, 230), children=[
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
