#!/usr/bin/env python3
"""Writes assets/scenes/level1/guide.json: the level guide (/Guide, LevelGuide), which tells the
player what the level is doing (percent beside the progress bars, the steering scheme, the
implement at work, the fail reason, the time left and best time, the first-run hints of level 1),
and the guards over the ploughing field's regions that say where to start (RegionGuard)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from fieldwork.tools import field, harvest_parts
from level.tools import yard
from tools.scenes import kit
from tools.scenes.kit import beh, obj, trigger
from tools.scenes.paths import Level1 as P, name

# The mounted implements that work the ground (the trailer carries, it does not work).
WORKING = [i for i in sorted(yard.IMPLEMENTS, key=lambda i: i["index"]) if i["tag"] != "Lorry"]
HARVEST_COMPLETE = harvest_parts.HARVEST_COMPLETE  # completes a wheat level (its bar runs on past it)
INSET = 1.0  # metres inside the shared region borders, so a lane along the border warns of nothing


def guard(n, region):
    x0, x1 = region["border"]
    zlo = field.Z0 - field.SEG_L / 2
    zhi = field.Z0 + (field.ROWS - 0.5) * field.SEG_L
    lo = x0 + (INSET if n > 0 else 0)
    hi = x1 - (INSET if n < len(field.REGIONS) - 1 else 0)
    return obj(f"Region{n + 1}", pos=((lo + hi) / 2, 0, (zlo + zhi) / 2),
               comps=[trigger([hi - lo, 1.6, zhi - zlo], center=[0, 0.8, 0])],
               behs=[beh("RegionGuard", Hint=P.FLAG_HINT, Told=P.GUIDE_TOLD, Region=n + 1, seconds=5)])


def guide():
    sliders = [P.WORK_SLIDER, P.FIELD_SLIDER]
    fields = dict(
        Manager=P.MANAGER,
        Sliders=sliders,
        Percents=[P.percent(s) for s in sliders],
        full0=HARVEST_COMPLETE,
        SteeringButton=P.STEERING_BUTTON,
        LevelComplete=P.LEVEL_COMPLETE,
        TimeLeftText=P.TIME_LEFT,
        BestText=P.BEST_TIME,
        LevelFailPanel=P.FAIL_PANEL,
        FailReason=P.FAIL_REASON,
        Implements=[P.mounted(i["mounted"]["name"]) for i in WORKING],
        WorkIcon=P.WORK_ICON,
        WorkText=P.WORK_ICON + "/Text",
        WorkSound=P.WORK_ICON + "/Sound",
        AttachButtons=[P.attach_button(k) for k in range(yard.ATTACH_BUTTONS)],
        Hint=P.GUIDE_HINT,
        HintText=P.GUIDE_HINT,
        hintSeconds=8,
    )
    return obj(name(P.GUIDE), behs=[beh("LevelGuide", **fields)], children=[
        obj(name(P.GUIDE_TOLD), active=False),
        obj(name(P.FIELD_GUARDS), children=[guard(n, r) for n, r in enumerate(field.REGIONS)]),
    ])


if __name__ == "__main__":
    kit.Output(__file__).scene("level1/guide.json", {
        "version": 1, "//": "The level guide and the guards over the ploughing field's regions.",
        "objects": [guide()]})
