#!/usr/bin/env python3
"""Writes assets/scenes/level1/courses/<name>.json: each checkpoint course of the level table
(level/tools/levels.py, `courses`). A course is included below the completion marker named by its
`under` (objectives/tools/make_completion.py includes it), so it starts when that marker is armed;
its checkpoints are gates across the way, shown one at a time by its CheckpointController11, and
its guidance arrow (LookAtTargetController11) stands where the route begins and turns toward the
gate to drive through next."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from level.tools import levels
from tools.scenes import kit
from tools.scenes.kit import beh, copy, obj, part, trigger
from tools.scenes.paths import Level1 as P

GATE_WIDTH = 9  # metres between the posts: room for the rig to pass at an angle
GATE_HEIGHT = 4


def marker_at(name):
    return next(m.at for m in levels.every("markers") if m.name == name)


def local(point, origin):
    return tuple(round(p - o, 3) for p, o in zip(point, origin))


def yaw(frm, to):
    """Degrees about y that turn +z from `frm` toward `to`."""
    return round(math.degrees(math.atan2(to[0] - frm[0], to[2] - frm[2])), 2)


def gate(k, at, towards, origin):
    """Checkpoint k: a trigger across the way with two posts and a banner, facing the way on."""
    half = GATE_WIDTH / 2
    return obj(f"Checkpoint{k}", pos=local(at, origin), rot=(0, yaw(at, towards), 0),
               comps=[trigger((GATE_WIDTH, GATE_HEIGHT, 2), center=(0, GATE_HEIGHT / 2, 0))],
               behs=[beh("Checkpoint11")], children=[
                   part("PostL", "cylinder", "CheckpointPost", (half, GATE_HEIGHT / 2, 0), (0.35, GATE_HEIGHT, 0.35)),
                   part("PostR", "cylinder", "CheckpointPost", (-half, GATE_HEIGHT / 2, 0), (0.35, GATE_HEIGHT, 0.35)),
                   part("Banner", "box", "CheckpointGate", (0, GATE_HEIGHT, 0), (GATE_WIDTH + 0.4, 0.7, 0.15),
                        shadows=False),
                   part("Number", "box", "CheckpointPost", (0, GATE_HEIGHT, -0.1), (1.2, 0.5, 0.05), shadows=False),
               ])


def course(c):
    origin = marker_at(c.under)
    root = P.course(c)
    ahead = c.checkpoints[1:] + [origin]
    gates = [gate(k, at, nxt, origin) for k, (at, nxt) in enumerate(zip(c.checkpoints, ahead))]
    arrow = obj("Arrow", pos=local(c.arrow, origin), rot=(0, yaw(c.arrow, c.checkpoints[0]), 0),
                behs=[beh("LookAtTargetController11")],
                children=[copy("ArrowModel", "Model", scale=(3, 3, 3))])
    return obj(c.name, behs=[beh("CheckpointController11",
                                 CheckpointsList=[f"{root}/Checkpoint{k}" for k in range(len(gates))],
                                 Arrow=f"{root}/Arrow")],
               children=[arrow] + gates)


def main():
    out = kit.Output(__file__)
    for c in levels.every("courses"):
        out.scene(f"level1/courses/{c.name}.json", {
            "version": 1,
            "//": f"The checkpoint course below {c.under}: from where its level's load is taken to the marker.",
            "prefabFiles": ["prefabs/models.json"],
            "materials": {
                "CheckpointGate": {"colour": [255, 140, 20, 255]},
                "CheckpointPost": {"colour": [245, 245, 240, 255]},
            },
            "objects": [course(c)],
        })


if __name__ == "__main__":
    main()
