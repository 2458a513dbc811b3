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
    volume = obj("Coupling", tag=impl["tag"], pos=g["volume"], comps=[trigger(g["volumeSize"])],
                 behs=[kit.beh("EquipmentAttach", Attach=P.attach_button(impl["button"]),
                               ReverseOnly=P.HINT_REVERSE, ForwardOnly=P.HINT_FORWARD)])
    parts = [copy(impl["model"], "Model")]
    parts += [part(n, "box", "YardSteel", p, s) for n, p, s in g.get("extra", [])]
    # The pad lies under the coupling volume and belongs to the implement, so it leaves with it
    # once coupled.
    vx, _, vz = g["volume"]
    sx, _, sz = g["volumeSize"]
    parts.append(part("CouplingPad", "plane", "CouplingPad", (vx, 0.04, vz), (sx, 1, sz)))
    implement = obj(g["name"], pos=(0, 0, 0), comps=[solid(g["solid"][0], center=g["solid"][1])],
                    children=parts + [volume])
    return obj(impl["activator"], active=False, pos=g["pos"], children=[implement])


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
            "CouplingPad": {"colour": [40, 210, 255, 150]},
        },
        "objects": [obj(name(P.EQUIPMENT), children=activators + [
            obj(name(P.ARROWS), children=[arrow(n) for n in range(ARROWS)])])],
    }


if __name__ == "__main__":
    kit.Output(__file__).scene("level1/equipment.json", equipment())
