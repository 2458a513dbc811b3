"""Writes assets/scenes/level1/field.json: the ploughing field and the side plot."""
import os
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_ui import write

def plane(name, material, y, sx, sz, active=False):
    """A flat surface sx (x) by sz (z), unturned: the furrow textures then run along z, the
    direction the lanes are driven."""
    o = {"name": name, "position": [0, y, 0], "scale": [sx, 1, sz],
         "components": [{"type": "MeshRenderer", "mesh": "plane", "material": material, "shadows": False}]}
    if not active:
        o["active"] = False
    return o

SEG_W, SEG_L = 6.0, 4.0   # x, z
segment = {
    "name": "Segment", "tag": "Part1",
    "components": [{"type": "BoxCollider", "size": [SEG_W, 1.6, SEG_L], "center": [0, 0.8, 0],
                    "trigger": True}],
    "behaviours": [{"class": "FarmShapes", "fields": {
        "PlaneRow": "./Rows", "PlaneStraight": "./Lines", "PlaneSeed": "./Seed",
        "LevelCompletePanel": "/Canvas/LevelComplete",
        # The mounted plough's model: its "RowerDown" clip sets the plough on the ground.
        "Anim": ["/Tractor/Plough/Model"]}}],
    "children": [plane("Rows", "FieldRows", 0.03, SEG_W - 0.1, SEG_L),
                 plane("Lines", "FieldLines", 0.05, SEG_W - 0.1, SEG_L),
                 plane("Seed", "FieldSeed", 0.07, SEG_W - 0.1, SEG_L)],
}
plot_segment = {
    "name": "PlotSegment", "tag": "Untagged",
    "components": [{"type": "BoxCollider", "size": [4, 1.6, 4], "center": [0, 0.8, 0], "trigger": True}],
    "behaviours": [{"class": "Farm2", "fields": {
        "PlaneRow": "./Rows", "PlaneStraight": "./Lines", "PlaneSeed": "./Seed"}}],
    "children": [plane("Rows", "FieldRows", 0.03, 3.9, 4),
                 plane("Lines", "FieldLines", 0.05, 3.9, 4),
                 plane("Seed", "FieldSeed", 0.07, 3.9, 4)],
}

# Lanes run along z; a lane is six segments. Regions: lanes 1-3, 4-5, 6-8 from the west.
Z0 = 38.0
def region_grid(tag, prefix, x0, cols):
    return {"grid": {"prefab": "FieldSegment", "name": prefix + "_{col}_{row}", "rows": 6, "cols": cols,
                     "origin": [x0, 0, Z0], "spacing": [SEG_W, SEG_L],
                     "tags": [{"rows": [0, 5], "tag": tag}]}}

farms = {"name": "Farms", "active": False, "children": [
    {"name": "Soil", "position": [35, 0.015, 48], "scale": [49, 1, 25],
     "components": [{"type": "MeshRenderer", "mesh": "plane", "material": "FieldPlain", "shadows": False}]},
    region_grid("Part1", "A", 14, 3),
    region_grid("Part2", "B", 32, 2),
    region_grid("Part3", "C", 44, 3),
]}

def outline(name, x0, x1, z0, z1):
    """The yellow border of one region, lying on the ground."""
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    w, l = x1 - x0, z1 - z0
    strips = [("South", cx, z0, w + 0.6, 0.6), ("North", cx, z1, w + 0.6, 0.6),
              ("West", x0, cz, 0.6, l), ("East", x1, cz, 0.6, l)]
    return {"name": name, "children": [
        {"name": n, "position": [x, 0.09, z], "scale": [sx, 1, sz],
         "components": [{"type": "MeshRenderer", "mesh": "plane", "material": "RegionMarker",
                         "shadows": False}]} for n, x, z, sx, sz in strips]}


def flag(name, x0, x1, z0, active):
    """The flag at the south edge of the region being worked; the work counter moves it on."""
    cx = (x0 + x1) / 2
    o = {"name": name, "children": [
        {"name": "Post", "position": [cx, 2.5, z0 - 1.5], "scale": [0.25, 5, 0.25],
         "components": [{"type": "MeshRenderer", "mesh": "cylinder", "material": "RegionPost"}]},
        {"name": "Flag", "position": [cx + 0.9, 4.4, z0 - 1.5], "scale": [1.6, 1.0, 0.08],
         "components": [{"type": "MeshRenderer", "mesh": "box", "material": "RegionMarker"}]}]}
    if not active:
        o["active"] = False
    return o


REGIONS = [(11, 29), (29, 41), (41, 59)]  # x from, x to
zlo, zhi = Z0 - SEG_L / 2, Z0 + 5.5 * SEG_L
# The borders belong to the field itself, so they show only where the field does.
farms["children"].append({"name": "Outlines", "children": [
    outline(f"Region{n}", x0, x1, zlo, zhi) for n, (x0, x1) in enumerate(REGIONS)]})
indicator = {"name": "FarmIndicator", "active": False, "children": [
    flag(f"Region{n}", x0, x1, zlo, n == 0) for n, (x0, x1) in enumerate(REGIONS)]}

plot = {"name": "Farms2", "children": [
    {"name": "Soil", "position": [70, 0.015, 48], "scale": [12.5, 1, 16.5],
     "components": [{"type": "MeshRenderer", "mesh": "plane", "material": "FieldPlain", "shadows": False}]},
    {"grid": {"prefab": "PlotSegment", "name": "P_{col}_{row}", "rows": 4, "cols": 3,
              "origin": [66, 0, 42], "spacing": [4, 4]}},
]}

write("level1/field.json", {
    "version": 1,
    "//": "The ploughing field of levels 1 to 3 (regions Part1, Part2, Part3 from the west, each "
          "lane six segments along z) and the small side plot east of it.",
    "materials": {
        "FieldPlain": {"colour": [134, 100, 66, 255]},
        "FieldRows": {"colour": [108, 74, 46, 255], "texture": "rows"},
        "FieldLines": {"colour": [96, 70, 44, 255], "texture": "lines"},
        "FieldSeed": {"colour": [150, 160, 70, 255], "texture": "seed"},
        "RegionMarker": {"colour": [250, 210, 40, 255]},
        "RegionPost": {"colour": [235, 235, 235, 255]},
    },
    "prefabs": {"FieldSegment": segment, "PlotSegment": plot_segment},
    "objects": [farms, indicator, plot],
})
print("field written")
