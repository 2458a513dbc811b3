#!/usr/bin/env python3
"""Writes assets/scenes/level1/triggers.json: the objects single levels bring, as level/tools/levels.py
lists them: each level's guidance trigger, its spots (loading, grain, tractor change, the button
trigger) and the wheat stages (the wheat fields of the spray and harvest levels are
level1/wheat.json, included in /Wheat). All start off; the level start and the couplings switch
them on."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from fieldwork.tools import harvest_parts
from level.tools import levels
from objectives.tools import hauling
from tools.scenes import kit
from tools.scenes.kit import copy, include, obj, part
from tools.scenes.paths import Level1 as P, name

MODELS = "prefabs/models.json"
ARROW_TRIGGERS = 16  # Cutter.ArrowTriggers: entries 0 to 15, entry 8 unused


def arrow_triggers():
    by_index = {levels.arrow_trigger_index(lv.number): lv for lv in levels.LEVELS}
    out = []
    # Levels 6 and 13 use their entry as the switch of their cutting button (level1/ui.json).
    for k in range(ARROW_TRIGGERS):
        if k in harvest_parts.ARROW_TRIGGERS:
            continue
        lv = by_index.get(k)
        # A level's fail volumes come on with its guidance trigger.
        keep_out = [hauling.fail_volume(v) for v in lv.fail_volumes] if lv else []
        out.append(obj(name(P.arrow_trigger(k)), active=False, pos=lv.arrow_trigger if lv else (0, 0, 0),
                       children=keep_out or None))
    return out


def level_of(thing, kind):
    return next(lv for lv in levels.LEVELS if thing in getattr(lv, kind))


def spot(s):
    if s.kind:
        return hauling.spot(s, level_of(s, "spots").number)
    return harvest_parts.spot(s) or obj(s.name, active=False, pos=s.at, children=[copy("MarkerModel", "Marker")])


def wheat_stage(w):
    if w.name == "WheatLevel11":
        return hauling.wheat_heap(w)
    return obj(w.name, active=False, pos=w.at, children=[part("Crop", "box", w.material, (0, w.size[1] / 2, 0), w.size)])


def triggers():
    spots = [spot(s) for s in levels.every("spots")]
    wheat = [wheat_stage(w) for w in levels.every("wheat") if isinstance(w, levels.Wheat)]
    # The wheat fields of the spray and harvest levels (fieldwork/tools/make_wheat.py).
    wheat.append(include("level1/wheat.json"))
    objects = [obj(name(P.LEVEL_TRIGGERS), children=[obj(name(P.ARROW_TRIGGERS), children=arrow_triggers())] + spots),
               obj(name(P.WHEAT), children=wheat)]
    return {
        "version": 1,
        "//": "Per-level objects the level setup and the couplings switch on: guidance per level, the hauling "
              "spots, the wheat stages and the thresher.",
        "prefabFiles": [MODELS],
        "materials": {
            "WheatGreenCrop": {"colour": [90, 170, 60, 255]},
            "WheatLightCrop": {"colour": [200, 200, 90, 255]},
            "WheatRipeCrop": {"colour": [220, 180, 60, 255]},
        },
        "objects": objects,
    }


if __name__ == "__main__":
    kit.Output(__file__).scene("level1/triggers.json", triggers())
