#!/usr/bin/env python3
"""Writes assets/scenes/level1/world.json: the ground and the farm yard (barns, fences, trees, the
packed earth where the implements stand)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from tools.scenes import kit
from tools.scenes.kit import copy, obj, part, solid

MODELS = "prefabs/models.json"
BARNS = [(-45, -48), (45, -48)]  # doors towards the yard
TREES = [(-78, -30), (-78, 0), (-78, 30), (-78, 60), (78, -30), (78, 0), (78, 30), (78, 60), (-20, -66), (20, -66)]


def world():
    yard = [copy("BarnModel", f"Barn{n + 1}", pos=(x, 0, z), comps=[solid((8, 9, 12.6), center=(0, 4.5, 0))])
            for n, (x, z) in enumerate(BARNS)]
    # The fence is solid along its whole run: a tractor stops at it.
    posts = range(-62, 63, 3)
    yard.append(obj("Fences", comps=[solid((posts[-1] - posts[0] + 1.5, 1.6, 0.5), center=(0, 0.8, -58))],
                    children=[copy("FenceModel", f"Fence{n}", pos=(x, 0, -58)) for n, x in enumerate(posts)]))
    yard.append(obj("Trees", children=[copy("TreeModel", f"Tree{n}", pos=(x, 0, z)) for n, (x, z) in enumerate(TREES)]))
    # Packed earth where the implements stand.
    yard.append(part("ImplementYard", "plane", "YardDirt", (-3, 0.01, -7), (56, 1, 22)))
    return {
        "version": 1,
        "//": "The farm yard: ground, barns, fences, trees.",
        "prefabFiles": [MODELS],
        "materials": {
            "YardGrass": {"colour": [92, 140, 64, 255], "texture": "grass"},
            "YardDirt": {"colour": [150, 122, 86, 255]},
        },
        "objects": [
            obj("Ground", scale=(320, 1, 320), comps=[kit.shape_collider("plane"), kit.mesh("plane", "YardGrass")]),
            obj("Yard", children=yard),
        ],
    }


if __name__ == "__main__":
    kit.Output(__file__).scene("level1/world.json", world())
