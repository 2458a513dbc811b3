#!/usr/bin/env python3
"""Writes assets/scenes/level1/completion.json: the work counter's manager
(/LevelCompleteManager), the farmers who show at a completion, and the completion markers of the
hauling levels (LevelCompleteTriggers, one per level as level/tools/levels.py places them, with
level 14's unloading scene)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from level.tools import levels
from tools.scenes import kit
from tools.scenes.kit import animator, beh, clip, copy, key, obj, track
from tools.scenes.paths import Level1 as P, name

FARMERS = [("Farmer1", 33, 29, 10), ("Farmer2", 36, 28.5, 0), ("Farmer3", 39, 29, -10), ("Farmer4", -4, -40, 180),
           ("Farmer5", -2, -40.5, 200)]


def manager():
    return obj(name(P.COMPLETION_MANAGER), behs=[beh(
        "LevelCompleteManager", LevelCompletePanel=P.LEVEL_COMPLETE, Farmers=P.FARMERS, Harvester=P.HARVESTER,
        Tractor=P.TRACTOR, HarvesterCam=P.HARVESTER_CAM, TractorCam=P.TRACTOR_CAM, Slider=P.FIELD_SLIDER,
        FarmIndicators=[P.region_flag(n) for n in range(3)])])


def unloading(at):
    """Level 14's unloading scene: where the tractor stands, the chute, the load that tips and
    empties, the grain dust, the heap and the camera that watches it."""
    return obj("Unloading", pos=at, children=[
        obj("TractorSpot", pos=(0, 0, -4), rot=(0, 180, 0)),
        obj("Chute", pos=(0, 3.2, 0), comps=[
            kit.mesh("box", "ChuteSteel"),
            animator({"Trigger": clip(1.5, [track("", [key(0, rotation=(0, 0, 0)), key(1.5, rotation=(-35, 0, 0))])])})]),
        obj("Load", pos=(0, 2.0, -6), comps=[
            kit.mesh("box", "GrainLoad"),
            animator({
                "WheatUp": clip(4, [track("", [key(0, rotation=(0, 0, 0)), key(4, rotation=(-40, 0, 0))])]),
                "WheatEmpty": clip(8, [track("", [key(0, scale=(1, 1, 1)), key(8, scale=(1, 0.05, 1))])])})]),
        obj("GrainDust", active=False, pos=(0, 1.5, -8), comps=[
            kit.emitter(rate=120, lifetime=1.5, speed=1.5, spread=0.6, size=0.15, gravity=-3, direction=(0, -1, -0.4),
                        colour=(230, 200, 110, 255), play_on_start=True)]),
        obj("WheatFloor", active=False, pos=(0, 0.4, -9), scale=(4, 0.8, 3), comps=[kit.mesh("sphere", "GrainLoad")]),
        obj("UnloadCam", active=False, pos=(-9, 5, -17), rot=(15, 42, 0), comps=[kit.camera(fov=55, depth=5)]),
    ])


def marker(m):
    fields = {"Tractor": P.TRACTOR, "LevelComp": P.LEVEL_COMPLETE, "VehicleCam": P.TRACTOR_CAM, "Farmers": P.FARMERS}
    if m.unloading:
        scene = f"{P.COMPLETION_MARKERS}/Unloading"
        fields.update({"TractorTransform": f"{scene}/TractorSpot", "Particles": f"{scene}/GrainDust",
                       "Cam": f"{scene}/UnloadCam", "WheatFloor": f"{scene}/WheatFloor", "Anim": f"{scene}/Chute",
                       "AnimWheat": f"{scene}/Load"})
    # A checkpoint course that starts when the marker is armed hangs below it (make_courses.py).
    courses = [kit.include(f"level1/courses/{c.name}.json") for c in levels.every("courses") if c.under == m.name]
    return obj(m.name, active=False, pos=m.at, comps=[
        kit.trigger([5, 3, 5], center=[0, 1.5, 0]), kit.mesh("box", "CompletionMarker", shadows=False)],
        behs=[beh("LevelCompleteTriggers", **fields)], children=courses or None)


def completion():
    markers = levels.every("markers")
    farmers = obj(name(P.FARMERS), active=False,
                  children=[copy("FarmerModel", n, pos=(x, 0, z), rot=(0, yaw, 0)) for n, x, z, yaw in FARMERS])
    return {
        "version": 1,
        "prefabFiles": ["prefabs/models.json"],
        "//": "Completion: the work counter's manager, the farmers, the hauling levels' markers.",
        "materials": {
            "CompletionMarker": {"colour": [60, 220, 90, 140]},
            "ChuteSteel": {"colour": [150, 155, 160, 255]},
            "GrainLoad": {"colour": [225, 190, 100, 255]},
        },
        "objects": [manager(), farmers, obj(name(P.COMPLETION_MARKERS), children=[marker(m) for m in markers] + [
            unloading(m.unloading) for m in markers if m.unloading])],
    }


if __name__ == "__main__":
    kit.Output(__file__).scene("level1/completion.json", completion())
