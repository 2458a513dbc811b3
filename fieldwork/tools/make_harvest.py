#!/usr/bin/env python3
"""Writes assets/scenes/level1/harvest.json: the thresher of level 9 (/Thresher: the machine, the bay
the tractor backs into with ThresherControl, the worker and his three piles of wheat, the two
output heaps, the threshing dust, the straw bales, its camera and farmers) and the grain hand-over
(/GrainHandOver: where the harvester parks to pour its grain onto a trailer driven alongside, the
volume that shows the grain button, the marker armed by it). No level's flow includes the
hand-over: level 14 takes its grain at the grain spot."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from fieldwork.tools import harvest_parts
from level.tools import levels
from objectives.tools import hauling
from tools.scenes import kit
from tools.scenes.kit import animator, beh, clip, copy, emitter, key, obj, part, solid, track, trigger
from tools.scenes.paths import Level1 as P, name

# The thresher faces +z; the tractor backs up to its front, hitch first, and drives it by the
# shaft. Places are in the thresher's frame.
BAY = {"at": (0, 0.6, 3.0), "size": (2.6, 1.2, 2.8)}  # reaches into the machine's front face
WORK_PLACE = (0, 0, 5.1)  # the tractor, facing away, its hitch over the bay's middle
WALK = [(3.2, 2.4), (1.5, 1.2)]  # the worker: from his piles to the hopper
PILES = [(3.9, 3.0), (4.7, 1.8), (4.2, 0.5)]
STRAW_HEAP = (0, 0, -4.8)  # WHeat1: the straw, lowered as it is baled
GRAIN_HEAP = (2.6, 0, -1.2)  # Wheat2: the grain at the chute
# The farmers' camera, before them and the thresher; it looks low so that they stand above the
# on-screen driving buttons.
THRESHER_FARMERS_EYE = (-8.0, 3.2, -19.0)
BALES = [(-3.2, -6.2), (-1.4, -7.0), (0.6, -7.6)]


def spin(seconds):
    """A shaft turning about its own z axis, for ever."""
    return clip(seconds, [track("", [key(0, rotation=(0, 0, 0)), key(seconds / 2, rotation=(0, 0, 180)),
                                     key(seconds, rotation=(0, 0, 360))])], loop=True)


def shaft(name_, pos, length):
    return obj(name_, pos=pos, comps=[animator({"Start": spin(0.4)})], children=[
        kit.part("Tube", "cylinder", "ShaftSteel", (0, 0, 0), (0.12, length, 0.12), rot=(90, 0, 0)),
        kit.part("Joint", "box", "ShaftJoint", (0.09, 0, 0), (0.1, 0.1, 0.25)),
    ])


def heap(name_, pos, size, material, grow):
    """An output heap: a mound standing half in the ground, growing in the second and third
    batches."""
    w, h = size
    clips = {
        "Start": clip(5, [track("", [key(0, scale=(w * 0.6, h * 0.6, w * 0.6)), key(5, scale=(w * 0.8, h * 0.8, w * 0.8))])],
                      loop=False),
        "Start2": clip(5, [track("", [key(0, scale=(w * 0.8, h * 0.8, w * 0.8)), key(5, scale=(w, h, w))])], loop=False),
    } if grow else {}
    return obj(name_, active=False, pos=pos, scale=(w * 0.6, h * 0.6, w * 0.6),
               comps=[kit.mesh("sphere", material), animator(clips)])


def worker():
    """The worker with his piles; his walk carries the wheat from a pile to the hopper and back."""
    (x0, z0), (x1, z1) = WALK
    walk = clip(8, [track("Body", [
        key(0, position=(x0, 0, z0), rotation=(0, -125, 0)), key(3.5, position=(x1, 0, z1), rotation=(0, -125, 0)),
        key(4.5, position=(x1, 0, z1), rotation=(0, 55, 0)), key(8, position=(x0, 0, z0), rotation=(0, 55, 0))])],
        loop=False)
    piles = [part(n, "cylinder", "Sheaves", (x, 0.35, z), (1.3, 0.7, 1.3), active=(n != "FloorWheet"))
             for n, (x, z) in zip(["FloorWheet", "FloorWheet2", "FloorWheet3"], PILES)]
    return obj("Man", active=False, comps=[animator({"Start": walk})], children=[
        obj("Body", pos=(x0, 0, z0), rot=(0, -125, 0), children=[
            copy("WorkerModel", "Model"),
            part("HandWheet", "cylinder", "Sheaves", (0, 1.15, 0.35), (0.45, 0.9, 0.45), rot=(70, 0, 0), active=False),
        ])] + piles)


def thresher_control():
    t = P.THRESHER
    return beh("ThresherControl", Farmers=f"{t}/Farmers", ReverseOnly=P.HINT_REVERSE, Arrow=P.arrow(7),
               LevelComplete=P.LEVEL_COMPLETE, Man=f"{t}/Man", WHeat1=f"{t}/WHeat1", Wheat2=f"{t}/Wheat2",
               Particle1=f"{t}/Particle1", Particle2=f"{t}/Particle2", HandWheet=f"{t}/Man/Body/HandWheet",
               FloorWheet=f"{t}/Man/FloorWheet", FloorWheet2=f"{t}/Man/FloorWheet2", FloorWheet3=f"{t}/Man/FloorWheet3",
               Tractor=P.TRACTOR, Shaft=f"{t}/Shaft", UpperShaft=f"{t}/UpperShaft", CameraMain=P.TRACTOR_CAM,
               Camera2=f"{t}/CameraRig", ButtonWalk=P.CARRY_BUTTON, ButtonStartThresser=P.THRESH_BUTTON,
               ButtonSpawnBails=P.BALE_BUTTON, ThresherTransform=f"{t}/WorkPlace", ManAnim=f"{t}/Man",
               ShaftAnim=f"{t}/Shaft", UpperShaftAnim=f"{t}/UpperShaft", CameraAnim=f"{t}/CameraRig",
               Strawbale=[f"{t}/Bales/Bale{i}" for i in range(3)])


def dust(name_, pos, direction):
    return obj(name_, active=False, pos=pos, comps=[emitter(
        rate=70, lifetime=1.6, speed=1.8, spread=0.5, size=0.22, gravity=-1.5, direction=direction,
        colour=(226, 204, 140, 200), play_on_start=True)])


def thresher(th):
    cam_at, cam_rot = (11.0, 5.5, 1.5), (20, -102, 0)
    return copy("ThresherModel", name(P.THRESHER), active=False, pos=th.at,
                comps=[solid((2.6, 3.4, 5.0), center=(0, 1.7, -0.4))], children=[
        obj(name(P.THRESHER_BAY), pos=BAY["at"], comps=[trigger(BAY["size"])], behs=[thresher_control()]),
        obj("WorkPlace", pos=WORK_PLACE),
        shaft("Shaft", (0, 0.75, 2.55), 1.1),
        shaft("UpperShaft", (0.9, 2.75, 0), 3.6),
        worker(),
        heap("WHeat1", STRAW_HEAP, (4.4, 3.2), "Straw", True),
        heap("Wheat2", GRAIN_HEAP, (2.2, 1.6), "GrainOnTrailer", True),
        dust("Particle1", (0, 2.4, -3.4), (0, 0.3, -1)),
        dust("Particle2", (1.9, 1.0, -1.2), (0.6, -0.2, 0)),
        obj("Bales", children=[copy("BaleModel", f"Bale{i}", active=False, pos=(x, 0, z), rot=(0, 20 * i, 0))
                               for i, (x, z) in enumerate(BALES)]),
        # The thresher's camera: from beside the worker's side at the machine, then (its "Start" in
        # the last batch) round to the heap and the bales.
        obj("CameraRig", active=False, pos=cam_at, rot=cam_rot, comps=[
            kit.camera(fov=55, depth=1),
            animator({"Start": clip(2, [track("", [key(0, position=cam_at, rotation=cam_rot),
                                                   key(2, position=(6.5, 5.0, -12.0), rotation=(20, -35, 0))])],
                                    loop=False)})]),
        obj("Farmers", active=False, children=[
            copy("FarmerModel", f"Farmer{i + 1}", pos=(x, 0, -9.5), rot=(0, 180 + 15 * (i - 1), 0))
            for i, x in enumerate((-3.1, -2.0, -0.9))] + [
            obj("Camera", pos=THRESHER_FARMERS_EYE, rot=hauling.farmers_view(THRESHER_FARMERS_EYE, (-2.0, 0, -9.5), -1.0),
                comps=[kit.camera(fov=55, depth=1)], behs=[hauling.swing()])]),
    ])


# ---- the grain hand-over, outside every level's flow: the harvester parks facing +z and swings
# its dropper out to the left, where a trailer drawn alongside catches the grain.
HAND_OVER_AT = (-52.0, 0.0, 14.0)


def grain_hand_over():
    (px, py, pz), (sx, sy, sz) = harvest_parts.AUGER_PIVOT, harvest_parts.SPOUT
    spout = (px + sz, 0, pz)  # the spout's end, once swung out to the left (+x)
    marker_at = (-8.0, 0, 0.0)
    return obj(name(P.GRAIN_HAND_OVER), active=False, pos=HAND_OVER_AT, children=[
        obj("HarvesterSpot"),
        obj("Spout", pos=(spout[0], 1.5, spout[2]), comps=[trigger((3, 3, 3))],
            behs=[beh("Level10Trig", GrainDropBtn=P.GRAIN_BUTTON)]),
        obj("Marker", active=False, pos=marker_at, comps=[
            trigger((5, 3, 5), center=(0, 1.5, 0)), kit.mesh("box", "CompletionMarker", shadows=False)],
            behs=[beh("LevelCompleteTriggers", Tractor=P.TRACTOR, LevelComp=P.LEVEL_COMPLETE, VehicleCam=P.TRACTOR_CAM,
                      Farmers=P.FARMERS)]),
        copy("ArrowModel", "Arrow", active=False, pos=(marker_at[0], 4.0, marker_at[2] + 6), rot=(0, 180, 0)),
    ])


def harvest():
    th = next(lv.thresher for lv in levels.LEVELS if lv.thresher)
    return {
        "version": 1,
        "//": "The thresher of level 9 and the harvester's grain hand-over.",
        "prefabFiles": ["prefabs/models.json"],
        "materials": {
            "ShaftSteel": {"colour": [90, 94, 100, 255]},
            "ShaftJoint": {"colour": [230, 170, 40, 255]},
            "Sheaves": {"colour": [222, 190, 104, 255], "texture": "wheat"},
        },
        "objects": [thresher(th), grain_hand_over()],
    }


if __name__ == "__main__":
    kit.Output(__file__).scene("level1/harvest.json", harvest())
