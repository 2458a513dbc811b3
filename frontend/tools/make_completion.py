"""Writes assets/scenes/level1/completion.json: the work counter, farmers, completion markers."""
import os
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_ui import write

def farmer(name, x, z, yaw):
    return {"prefab": "FarmerModel", "name": name, "position": [x, 0, z], "rotation": [0, yaw, 0]}

farmers = {"name": "Farmers", "active": False, "children": [
    farmer("Farmer1", 33, 29, 10), farmer("Farmer2", 36, 28.5, 0), farmer("Farmer3", 39, 29, -10),
    farmer("Farmer4", -4, -40, 180), farmer("Farmer5", -2, -40.5, 200)]}

manager = {"name": "LevelCompleteManager", "behaviours": [{"class": "LevelCompleteManager", "fields": {
    "LevelCompletePanel": "/Canvas/LevelComplete",
    "Farmers": "/Farmers",
    "Harvester": "/Harvester",
    "Tractor": "/Tractor",
    "HarvesterCam": "/HarvesterCam",
    "TractorCam": "/TractorCam",
    "Slider": "/Canvas/Sliders/Slider1",
    "FarmIndicators": ["/FarmIndicator/Region0", "/FarmIndicator/Region1", "/FarmIndicator/Region2"],
}}]}

def marker(level, x, z, extra=None):
    fields = {"Tractor": "/Tractor", "LevelComp": "/Canvas/LevelComplete",
              "VehicleCam": "/TractorCam", "Farmers": "/Farmers"}
    if extra:
        fields.update(extra)
    return {"name": f"Marker{level}", "active": False, "position": [x, 0, z],
            "components": [{"type": "BoxCollider", "size": [5, 3, 5], "center": [0, 1.5, 0], "trigger": True},
                           {"type": "MeshRenderer", "mesh": "box", "material": "CompletionMarker",
                            "shadows": False}],
            "behaviours": [{"class": "LevelCompleteTriggers", "fields": fields}]}

M14 = "/CompletionMarkers/Unloading"
unloading = {"name": "Unloading", "position": [30, 0, -38], "children": [
    {"name": "TractorSpot", "position": [0, 0, -4], "rotation": [0, 180, 0]},
    {"name": "Chute", "position": [0, 3.2, 0],
     "components": [{"type": "MeshRenderer", "mesh": "box", "material": "ChuteSteel"},
                    {"type": "Animator", "clips": {"Trigger": {"duration": 1.5, "tracks": [
                        {"target": "", "keys": [{"t": 0, "rotation": [0, 0, 0]},
                                                {"t": 1.5, "rotation": [-35, 0, 0]}]}]}}}]},
    {"name": "Load", "position": [0, 2.0, -6],
     "components": [{"type": "MeshRenderer", "mesh": "box", "material": "GrainLoad"},
                    {"type": "Animator", "clips": {
                        "WheatUp": {"duration": 4, "tracks": [{"target": "", "keys": [
                            {"t": 0, "rotation": [0, 0, 0]}, {"t": 4, "rotation": [-40, 0, 0]}]}]},
                        "WheatEmpty": {"duration": 8, "tracks": [{"target": "", "keys": [
                            {"t": 0, "scale": [1, 1, 1]}, {"t": 8, "scale": [1, 0.05, 1]}]}]}}}]},
    {"name": "GrainDust", "active": False, "position": [0, 1.5, -8],
     "components": [{"type": "ParticleEmitter", "rate": 120, "lifetime": 1.5, "speed": 1.5,
                     "spread": 0.6, "size": 0.15, "gravity": -3, "direction": [0, -1, -0.4],
                     "colour": [230, 200, 110, 255], "playOnStart": True}]},
    {"name": "WheatFloor", "active": False, "position": [0, 0.4, -9], "scale": [4, 0.8, 3],
     "components": [{"type": "MeshRenderer", "mesh": "sphere", "material": "GrainLoad"}]},
    {"name": "UnloadCam", "active": False, "position": [-9, 5, -17],
     "rotation": [15, 42, 0], "components": [{"type": "Camera", "fov": 55, "depth": 5}]},
]}

markers = {"name": "CompletionMarkers", "children": [
    marker(7, -30, -44), marker(8, -20, -44), marker(10, -10, -44), marker(11, 0, -44),
    marker(12, 10, -44), marker(15, 20, -44),
    marker(14, 30, -34, {"TractorTransform": f"{M14}/TractorSpot", "Particles": f"{M14}/GrainDust",
                         "Cam": f"{M14}/UnloadCam", "WheatFloor": f"{M14}/WheatFloor",
                         "Anim": f"{M14}/Chute", "AnimWheat": f"{M14}/Load"}),
    unloading,
]}

write("level1/completion.json", {
    "version": 1,
    "prefabFiles": ["prefabs/models.json"],
    "//": "Completion: the work counter's manager, the farmers, the hauling levels' markers.",
    "materials": {
        "CompletionMarker": {"colour": [60, 220, 90, 140]},
        "ChuteSteel": {"colour": [150, 155, 160, 255]},
        "GrainLoad": {"colour": [225, 190, 100, 255]},
    },
    "objects": [manager, farmers, markers],
})
print("completion written")
