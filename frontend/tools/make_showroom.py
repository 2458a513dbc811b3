#!/usr/bin/env python3
"""Writes assets/scenes/levelselection/showroom.json: the level selection's 3D backdrop, the two
display tractors (/Showroom/Tractor1 and Tractor2) on their pad, the camera on them and its two
places (/ShowroomView: the View button moves the camera between them). The tractors' paints are
shared with the other scenes, so the colour picked here is the one the level shows."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from tools.scenes import kit
from tools.scenes.kit import copy, obj, part
from tools.scenes.paths import Selection as P, name


# The camera's place, and the close view 3.5 m further along its line of sight (pitched 12 degrees
# down): the View button moves it between them without turning it.
FAR = (0, 3.2, -8.5)
PITCH = 12
NEAR = tuple(round(f + 3.5 * d, 3) for f, d in zip(FAR, (0, -math.sin(math.radians(PITCH)),
                                                          math.cos(math.radians(PITCH)))))


def showroom():
    return [
        obj(name(P.SHOWROOM_CAMERA), pos=FAR, rot=(PITCH, 0, 0), comps=[kit.camera(fov=50)]),
        obj(name(P.VIEW), behs=[kit.beh("CameraChange", Arrow=P.SHOWROOM_CAMERA, Position1=f"{P.VIEW}/Far",
                                        Position2=f"{P.VIEW}/Near")],
            children=[obj("Far", pos=FAR), obj("Near", pos=NEAR)]),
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
            "TractorPaint1": {"colour": [200, 40, 30, 255], "shared": True},
            "TractorPaint2": {"colour": [40, 110, 190, 255], "shared": True},
        },
        "objects": showroom(),
    })
