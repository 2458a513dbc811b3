#!/usr/bin/env python3
"""Writes assets/scenes/level1/completion.json: the work counter's manager
(/LevelCompleteManager), the farmers who show at a completion, and the completion markers of the
hauling levels (LevelCompleteTriggers, one per level as level/tools/levels.py places them, with
level 14's unloading scene)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from level.tools import levels
from objectives.tools import hauling
from tools.scenes import kit
from tools.scenes.kit import animator, beh, clip, copy, key, obj, track
from tools.scenes.paths import Level1 as P, name

FARMERS = [("Farmer1", 34.8, 29, 10), ("Farmer2", 36, 28.6, 0), ("Farmer3", 37.2, 29, -10), ("Farmer4", -4, -40, 180),
           ("Farmer5", -2, -40.5, 200)]
# Level 14's farmers outrank the unloading camera and stand before the rig at the silo.
LEVEL14_FARMERS = {"depth": 6, "toward": 9.0}
FARMERS_EYE = (43, 4.5, 39)  # on the field before the first three, who stand at its edge


def manager():
    return obj(name(P.COMPLETION_MANAGER), behs=[beh(
        "LevelCompleteManager", LevelCompletePanel=P.LEVEL_COMPLETE, Farmers=P.FARMERS, Harvester=P.HARVESTER,
        Tractor=P.TRACTOR, HarvesterCam=P.HARVESTER_CAM, TractorCam=P.TRACTOR_CAM, Slider=P.FIELD_SLIDER,
        FarmIndicators=[P.region_flag(n) for n in range(3)])])


def unloading(at):
    """Level 14's unloading scene at the silo: where the tractor is put (its trailer's tail over the
    pit), the pit's grate that opens, the grain dust, the heap in the pit and the camera that
    watches it. The load that tips and empties is the grain on the trailer itself."""
    return obj("Unloading", pos=at, children=[
        obj("TractorSpot", pos=(0, 0, 6)),
        # The pit's grate, hinged on its far side; "Trigger" swings it open.
        obj("Chute", pos=(0, 0.1, -4.7), comps=[
            animator({"Trigger": clip(1.5, [track("", [key(0, rotation=(0, 0, 0)), key(1.5, rotation=(-70, 0, 0))])])})],
            children=[kit.part("Grate", "box", "ChuteSteel", (0, 0, 1.5), (4.5, 0.1, 3.0))]),
        kit.part("Pit", "box", "PitDark", (0, 0.02, -3.2), (4.5, 0.04, 3.0)),
        obj("GrainDust", active=False, pos=(0, 1.4, -2.6), comps=[
            kit.emitter(rate=140, lifetime=1.2, speed=1.5, spread=0.7, size=0.16, gravity=-4, direction=(0, -0.6, -1),
                        colour=(230, 200, 110, 255), play_on_start=True)]),
        obj("WheatFloor", active=False, pos=(0, 0.35, -3.4), scale=(3.8, 0.9, 2.6), comps=[kit.mesh("sphere", "GrainLoad")]),
        kit.part("Silo", "cylinder", "ChuteSteel", (0, 5, -9.5), (6, 10, 6)),
        kit.part("SiloRoof", "cone", "SiloRoof", (0, 11, -9.5), (6.4, 2, 6.4)),
        kit.part("SiloSpout", "box", "ChuteSteel", (0, 1.2, -6.2), (1.2, 2.4, 1.2)),
        obj("UnloadCam", active=False, pos=(-10, 6, 6), rot=(20, 135, 0), comps=[kit.camera(fov=55, depth=5)]),
    ])


def marker(m):
    # Each marker's farmers wait at it, with a camera of theirs on the delivery (level 14's at the
    # silo, beside the unloading).
    fields = {"Tractor": P.TRACTOR, "LevelComp": P.LEVEL_COMPLETE, "VehicleCam": P.TRACTOR_CAM,
              "Farmers": f"{P.marker(m.name)}/Farmers"}
    stand = (m.unloading[0] - m.at[0] + 6, m.unloading[2] - m.at[2] + 2) if m.unloading else (0, 0)
    if m.unloading:
        scene = f"{P.COMPLETION_MARKERS}/Unloading"
        fields.update({"TractorTransform": f"{scene}/TractorSpot", "Particles": f"{scene}/GrainDust",
                       "Cam": f"{scene}/UnloadCam", "WheatFloor": f"{scene}/WheatFloor", "Anim": f"{scene}/Chute",
                       "AnimWheat": P.GRAIN})
    # The arrow over the marker is a loading spot's to show (level 8's does); a checkpoint course
    # that starts when the marker is armed hangs below it (make_courses.py).
    courses = [kit.include(f"level1/courses/{c.name}.json") for c in levels.every("courses") if c.under == m.name]
    return obj(m.name, active=False, pos=m.at, comps=[
        kit.trigger([5, 3, 5], center=[0, 1.5, 0]), kit.mesh("box", "CompletionMarker", shadows=False)],
        behs=[beh("LevelCompleteTriggers", **fields)],
        children=[hauling.arrow("Arrow", active=False, pos=(0, 7.5, 0)), hauling.welcome(m.at, stand, **LEVEL14_FARMERS if m.unloading else {})] + courses)


def completion():
    markers = levels.every("markers")
    # The first three stand at the field's edge looking in; their camera, in front of them on the
    # field, swings in from the tractor's at the completion (the harvester's camera ranks below).
    farmers = obj(name(P.FARMERS), active=False,
                  children=[copy("FarmerModel", n, pos=(x, 0, z), rot=(0, yaw, 0)) for n, x, z, yaw in FARMERS] + [
                      obj("Camera", pos=FARMERS_EYE, rot=hauling.farmers_view(FARMERS_EYE, (36, 0, 29)), comps=[kit.camera(fov=55, depth=3)],
                          behs=[hauling.swing()])])
    return {
        "version": 1,
        "prefabFiles": ["prefabs/models.json"],
        "//": "Completion: the work counter's manager, the farmers, the hauling levels' markers.",
        "materials": {
            "CompletionMarker": {"colour": [60, 220, 90, 140]},
            "ChuteSteel": {"colour": [150, 155, 160, 255]},
            "PitDark": {"colour": [40, 36, 30, 255]},
            "SiloRoof": {"colour": [170, 60, 40, 255]},
        },
        "objects": [manager(), farmers, obj(name(P.COMPLETION_MARKERS), children=[marker(m) for m in markers] + [
            unloading(m.unloading) for m in markers if m.unloading])],
    }


if __name__ == "__main__":
    kit.Output(__file__).scene("level1/completion.json", completion())
