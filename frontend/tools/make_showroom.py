#!/usr/bin/env python3
"""Writes assets/scenes/levelselection/showroom.json: the level selection's 3D backdrop, the two
display tractors (/Showroom/Tractor1 and Tractor2) on their pad and the camera on them."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from tools.scenes import kit
from tools.scenes.kit import copy, obj, part
from tools.scenes.paths import Selection as P, name


def showroom():
    return [
        obj("ShowroomCamera", pos=(0, 3.2, -8.5), rot=(12, 0, 0), comps=[kit.camera(fov=50)]),
        obj(name(P.SHOWROOM), pos=(0, 0, 0), children=[
            part("Floor", "plane", "ShowroomFloor", size=(60, 1, 60)),
            part("Pad", "cylinder", "ShowroomPad", (0, 0.05, 0), (7, 0.1, 7)),
            copy("TractorModel1", "Tractor1", pos=(0, 0, 0), rot=(0, 210, 0)),
            copy("TractorModel2", "Tractor2", active=False, pos=(0, 0, 0), rot=(0, 210, 0)),
        ]),
    ]


if __name__ == "__main__":
    kit.Output(__file__).scene("levelselection/showroom.json", {
        "version": 1,
        "prefabFiles": ["prefabs/models.json"],
        "materials": {
            "ShowroomFloor": {"colour": [96, 150, 70, 255], "texture": "grass"},
            "ShowroomPad": {"colour": [150, 140, 120, 255]},
            "TractorPaint1": {"colour": [200, 40, 30, 255]},
            "TractorPaint2": {"colour": [40, 120, 200, 255]},
        },
        "objects": showroom(),
    })
