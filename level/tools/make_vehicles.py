#!/usr/bin/env python3
"""Writes assets/scenes/level1/vehicles.json: the player's tractor with its hitches and mounted
implements, the harvester, the towed trailer, the cameras, the start points and the mini-map."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from fieldwork.tools import harvest_parts
from level.tools import levels, yard
from objectives.tools import hauling
from tools.scenes import kit
from tools.scenes.kit import copy, obj, solid, trigger
from tools.scenes.paths import Level1 as P, name

MODELS = "prefabs/models.json"


def mounted(impl):
    """The implement as it hangs on the tractor: off until coupled."""
    m = impl["mounted"]
    comps = []
    y = 0.0
    if "lower" in impl:
        # Carried raised; lowering sets the implement on the ground.
        y = 0.2
        comps.append(kit.animator({impl["lower"]: kit.clip(0.8, [kit.track("", [
            kit.key(0, position=(0, y, 0)), kit.key(0.8, position=(0, 0, 0))])], loop=False)}))
    return obj(m["name"], tag=impl["tag"], active=False, pos=m["pos"],
               comps=[trigger(m["size"], center=(0, m["size"][1] / 2, 0))],
               children=[copy(impl["model"], "Model", pos=(0, y, 0), comps=comps)]
               + harvest_parts.mounted_children(impl["tag"]))


def dual_tyres():
    """Twin tyres outside the big rear wheels of the tractor's own model (they go with it when a
    change spot exchanges the model): they turn as the wheels inside them do, which physics turns
    (ParentTyre copies their rotation; the twins keep their own place)."""
    tyres = []
    for side, x in (("L", 1.43), ("R", -1.43)):
        tyres.append(obj(f"Dual{side}", pos=(x, 0.75, -0.9), behs=[kit.beh("ParentTyre",
                                                                         SetParentTyre=f"{P.TRACTOR_MODEL}/WheelR{side}")],
                         children=[kit.part("Tyre", "wheel", "ModelTyre", size=(0.4, 1.5, 1.5)),
                                   kit.part("Rim", "cylinder", "ModelHub", size=(0.93, 0.42, 0.93), rot=(0, 0, 90))]))
    return tyres


def tractor():
    rear = [i for i in yard.IMPLEMENTS if i["number"] not in (6, 9)]
    cutter = yard.by_number(9)
    # The model is a child of its own: a change spot exchanges it for the four-wheel-drive one.
    return obj(name(P.TRACTOR), tag="Player", pos=(0, 0, 0), comps=[
        solid((1.8, 1.1, 3.6), center=(0, 1.05, 0.1)),
        kit.rigid_body(4000, kinematic=True),
        kit.vehicle_controller("tractor", enabled=False),
    ], children=hauling.tractor_models(own_model_extra=dual_tyres()) + [
        obj(name(P.HITCH), tag="Attach", pos=(0, 0.6, -2.1), comps=[trigger((0.6, 0.6, 0.6))]),
        obj("Attach2", tag="Attach2", pos=(0, 0.6, 2.3), comps=[trigger((0.6, 0.6, 0.6))]),
        obj("Front", tag="Front", pos=(0, 1.0, 2.05), comps=[trigger((1.6, 0.8, 0.3))]),
        # The hitch frame, shown whenever something hangs on the rear.
        kit.part(name(P.TRAILER), "box", "Steel", (0, 0.55, -2.35), (0.9, 0.15, 0.7), active=False),
    ] + [mounted(i) for i in rear] + [mounted(cutter)])


def vehicles():
    # With its cutting head and grain dropper (fieldwork/tools/harvest_parts.py).
    harvester = harvest_parts.harvester((-34, 0, 6), [
        solid((3.0, 2.6, 6.5), center=(0, 1.9, 0)),
        kit.rigid_body(9000, kinematic=True),
        kit.vehicle_controller("harvester", enabled=False),
    ])
    coupled_lorry = copy("LorryModel", name(P.LORRY), tag="Lorry", active=False, pos=(0, 0, -5.1), comps=[
        solid((2.2, 1.3, 4.6), center=(0, 1.3, 0)),
        kit.rigid_body(1500, kinematic=True),
        kit.vehicle_controller("lorry", hitch=P.HITCH),
    ], children=[
        obj("FillTrigger", tag="FillTrigger", pos=(0, 1.3, 0), comps=[trigger((2.0, 1.2, 4.2))]),
        hauling.rig_loads(),
    ] + harvest_parts.lorry_children())
    starts = [obj(lv.start.name, pos=lv.start.at, rot=lv.start.rot) for lv in levels.LEVELS if lv.start]
    return {
        "version": 1,
        "//": "The player's tractor with its hitches and mounted implements, the harvester, the towed lorry, the "
              "cameras and the start points.",
        "prefabFiles": [MODELS],
        "materials": {
            # Shared with the menu and level selection: the paint picked there is the one worn here.
            "TractorPaint1": {"colour": [200, 40, 30, 255], "shared": True},
            "TractorPaint2": {"colour": [40, 110, 190, 255], "shared": True},
            "Steel": {"colour": [120, 124, 130, 255]},
        },
        "objects": [
            tractor(), harvester, coupled_lorry,
            obj("CameraRig", children=[obj(name(P.CAMERA), comps=[
                kit.vehicle_camera(P.HARVESTER, distance=12, height=6), kit.camera(fov=60, depth=0)])]),
            obj(name(P.TRACTOR_CAM), active=False, comps=[
                # Far and high enough to show the implement standing behind the tractor at the start.
                kit.vehicle_camera(P.TRACTOR, distance=17, height=9, look_height=1.5),
                kit.camera(fov=60, depth=1)]),
            obj(name(P.HARVESTER_CAM), active=False, comps=[
                kit.vehicle_camera(P.HARVESTER, distance=14, height=7), kit.camera(fov=60, depth=2)]),
            obj(name(P.START_POINTS), children=starts),
            # The corner map follows the harvester as truck 1 and the tractor as truck 2 once the
            # store's "Truck" key says so; until then the vehicle the view follows (the harvester
            # in level 13, the tractor elsewhere).
            obj("MiniMap", comps=[kit.mini_map(truck1=P.HARVESTER, truck2=P.TRACTOR, size=170, range=110,
                                               follow_chased=True)]),
        ],
    }


if __name__ == "__main__":
    kit.Output(__file__).scene("level1/vehicles.json", vehicles())
