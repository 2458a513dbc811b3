#!/usr/bin/env python3
"""Writes assets/scenes/level1/field.json: the ploughing field of levels 1 to 3 (/Farms: FarmShapes
segments in three regions, their borders), the region flags (/FarmIndicator) and the side plot
(/Farms2: Farm2 segments). The geometry is in fieldwork/tools/field.py."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from fieldwork.tools import field
from fieldwork.tools.field import REGIONS, ROWS, SEG_L, SEG_W, Z0
from tools.scenes import kit
from tools.scenes.kit import beh, grid, grid_tags, obj, part, trigger
from tools.scenes.paths import Level1 as P, name


def surfaces(width, length):
    """A segment's three surfaces, all off: flat planes, unturned, so the furrow textures run along
    z, the way the lanes are driven."""
    return [part(n, "plane", material, (0, y, 0), (width, 1, length), shadows=False, active=False)
            for n, material, y in [("Rows", "FieldRows", 0.03), ("Lines", "FieldLines", 0.05),
                                   ("Seed", "FieldSeed", 0.07)]]


def soil(x, z, sx, sz):
    return part("Soil", "plane", "FieldPlain", (x, 0.015, z), (sx, 1, sz), shadows=False)


SEGMENT = obj("Segment", tag="Part1", comps=[trigger([SEG_W, 1.6, SEG_L], center=[0, 0.8, 0])], behs=[
    beh("FarmShapes", PlaneRow="./Rows", PlaneStraight="./Lines", PlaneSeed="./Seed",
        LevelCompletePanel=P.LEVEL_COMPLETE,
        # The mounted plough's model: its "RowerDown" clip sets the plough on the ground.
        Anim=[P.PLOUGH_MODEL])],
    children=surfaces(SEG_W - 0.1, SEG_L))

PLOT_SEGMENT = obj("PlotSegment", tag="Untagged", comps=[trigger([4, 1.6, 4], center=[0, 0.8, 0])], behs=[
    beh("Farm2", PlaneRow="./Rows", PlaneStraight="./Lines", PlaneSeed="./Seed")],
    children=surfaces(3.9, 4))


def region_grid(region):
    return grid("FieldSegment", region["prefix"] + "_{col}_{row}", rows=ROWS, cols=region["cols"],
                origin=[region["x0"], 0, Z0], spacing=[SEG_W, SEG_L], tags=[grid_tags([0, ROWS - 1], region["tag"])])


ZLO, ZHI = Z0 - SEG_L / 2, Z0 + (ROWS - 0.5) * SEG_L  # the field's south and north edges


def outline(n, x0, x1):
    """The yellow border of one region, lying on the ground."""
    cx, cz = (x0 + x1) / 2, (ZLO + ZHI) / 2
    w, l = x1 - x0, ZHI - ZLO
    strips = [("South", cx, ZLO, w + 0.6, 0.6), ("North", cx, ZHI, w + 0.6, 0.6),
              ("West", x0, cz, 0.6, l), ("East", x1, cz, 0.6, l)]
    return obj(f"Region{n}", children=[part(s, "plane", "RegionMarker", (x, 0.09, z), (sx, 1, sz), shadows=False)
                                       for s, x, z, sx, sz in strips])


def flag(n, x0, x1):
    """The flag at the south edge of the region being worked; the work counter moves it on."""
    cx = (x0 + x1) / 2
    return obj(name(P.region_flag(n)), active=None if n == 0 else False, children=[
        part("Post", "cylinder", "RegionPost", (cx, 2.5, ZLO - 1.5), (0.25, 5, 0.25)),
        part("Flag", "box", "RegionMarker", (cx + 0.9, 4.4, ZLO - 1.5), (1.6, 1.0, 0.08)),
    ])


def field_file():
    farms = obj(name(P.FARMS), active=False, children=[soil(35, 48, 49, 25)] + [region_grid(r) for r in REGIONS] + [
        # The borders belong to the field itself, so they show only where the field does.
        obj("Outlines", children=[outline(n, *r["border"]) for n, r in enumerate(REGIONS)])])
    indicator = obj(name(P.FARM_INDICATOR), active=False,
                    children=[flag(n, *r["border"]) for n, r in enumerate(REGIONS)])
    plot = obj(name(P.FARMS2), children=[
        soil(70, 48, 12.5, 16.5),
        grid("PlotSegment", "P_{col}_{row}", rows=field.PLOT["rows"], cols=field.PLOT["cols"],
             origin=list(field.PLOT["origin"]), spacing=[field.PLOT["size"]] * 2)])
    return {
        "version": 1,
        "//": "The ploughing field of levels 1 to 3 (regions Part1, Part2, Part3 from the west, each lane six "
              "segments along z) and the small side plot east of it.",
        "materials": {
            "FieldPlain": {"colour": [134, 100, 66, 255]},
            "FieldRows": {"colour": [108, 74, 46, 255], "texture": "rows"},
            "FieldLines": {"colour": [96, 70, 44, 255], "texture": "lines"},
            "FieldSeed": {"colour": [150, 160, 70, 255], "texture": "seed"},
            "RegionMarker": {"colour": [250, 210, 40, 255]},
            "RegionPost": {"colour": [235, 235, 235, 255]},
        },
        "prefabs": {"FieldSegment": SEGMENT, "PlotSegment": PLOT_SEGMENT},
        "objects": [farms, indicator, plot],
    }


if __name__ == "__main__":
    kit.Output(__file__).scene("level1/field.json", field_file())
