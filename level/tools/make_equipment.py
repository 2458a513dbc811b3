#!/usr/bin/env python3
"""Writes assets/scenes/level1/equipment.json: the implements standing in the yard, each inside its
activator with its coupling volume, and the guidance arrows (one per implement, the last over the
thresher)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from level.tools import levels, yard
from tools.scenes import kit
from tools.scenes.kit import copy, obj, part, solid, trigger
from tools.scenes.paths import Level1 as P, name

MODELS = "prefabs/models.json"
ARROWS = 8  # one per implement index, then the thresher's


def ground(impl):
    """The implement on the ground: its model, its solid body, its coupling volume and the pad that
    shows where to bring the tractor."""
    g = impl["ground"]
    # The tractor's front arriving shows the volume's ReverseOnly hint: "reverse up" for the rear
    # implements; the cutter couples at the front, so its own hint says so.
    front_hint = P.HINT_CUTTER_FRONT if impl["tag"] == "Cutter" else P.HINT_REVERSE
    volume = obj("Coupling", tag=impl["tag"], pos=g["volume"], comps=[trigger(g["volumeSize"])],
                 behs=[kit.beh("EquipmentAttach", Attach=P.attach_button(impl["button"]),
                               ReverseOnly=front_hint, ForwardOnly=P.HINT_FORWARD)])
    parts = [copy(impl["model"], "Model")]
    parts += [part(n, "box", "YardSteel", p, s) for n, p, s in g.get("extra", [])]
    # The pad lies under the coupling volume and belongs to the implement, so it leaves with it
    # once coupled.
    vx, _, vz = g["volume"]
    sx, _, sz = g["volumeSize"]
    parts.append(coupling_pad(vx, vz, sx, sz))
    implement = obj(g["name"], pos=(0, 0, 0), comps=[solid(g["solid"][0], center=g["solid"][1])],
                    children=parts + [volume])
    return obj(impl["activator"], active=False, pos=g["pos"], children=[implement])


def coupling_pad(x, z, sx, sz):
    """Where to bring the hitch: a concrete slab with a painted yellow frame and a soft glow
    around it, lying on the yard."""
    t = 0.12  # the paint's width
    frame = [("PaintNear", (x, 0.05, z - sz / 2), (sx, 1, t)), ("PaintFar", (x, 0.05, z + sz / 2), (sx, 1, t)),
             ("PaintLeft", (x - sx / 2, 0.05, z), (t, 1, sz)), ("PaintRight", (x + sx / 2, 0.05, z), (t, 1, sz)),
             # A stripe across the middle marks where the hitch stops.
             ("PaintMark", (x, 0.05, z), (sx * 0.6, 1, t))]
    return obj("CouplingPad", children=[
        part("Glow", "plane", "PadGlow", (x, 0.025, z), (sx + 1.2, 1, sz + 1.2), shadows=False),
        part("Slab", "plane", "PadConcrete", (x, 0.04, z), (sx, 1, sz), shadows=False),
    ] + [part(n, "plane", "PadPaint", p, size, shadows=False) for n, p, size in frame])


def arrow(n):
    if n < len(yard.IMPLEMENTS):
        at = yard.by_index(n)["arrow"]
    else:
        at = next(lv.thresher.arrow for lv in levels.LEVELS if lv.thresher)
    return obj(name(P.arrow(n)), active=False, pos=at, children=[
        part("Head", "cone", "ArrowYellow", (0, 0, 0), (1.2, 1.4, 1.2), rot=(180, 0, 0)),
        part("Shaft", "cylinder", "ArrowYellow", (0, 1.4, 0), (0.4, 1.6, 0.4)),
    ])


def equipment():
    activators = [ground(i) for i in sorted(yard.IMPLEMENTS, key=lambda i: i["index"])]
    return {
        "version": 1,
        "//": "Implements standing in the yard, each inside its activator, with its coupling volume; the guidance "
              "arrows.",
        "prefabFiles": [MODELS],
        "materials": {
            "YardSteel": {"colour": [120, 124, 130, 255]},
            "ArrowYellow": {"colour": [255, 220, 0, 255]},
            "PadConcrete": {"colour": [168, 162, 148, 255]},
            "PadPaint": {"colour": [250, 204, 40, 255]},
            "PadGlow": {"colour": [255, 226, 130, 70]},
        },
        "objects": [obj(name(P.EQUIPMENT), children=activators + [
            obj(name(P.ARROWS), children=[arrow(n) for n in range(ARROWS)])])],
    }


if __name__ == "__main__":
    kit.Output(__file__).scene("level1/equipment.json", equipment())
