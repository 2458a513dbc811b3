#!/usr/bin/env python3
"""Writes assets/scenes/level1/wheat.json, included in /Wheat: the three wheat fields of the spray
and harvest levels (WheatGreen, WheatLightYellow, WheatFulLength), each the band of 777 slices laid
out by fieldwork/tools/wheat_field.py over a stubble ground, with its three region markers; the
straw rows the tractor's cutter leaves (WheatFulLength); and the farmers who come out at the end,
with the camera that watches them. The fields stand in the same place: no level shows two."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from fieldwork.tools import wheat_field as field
from objectives.tools import hauling
from tools.scenes import kit
from tools.scenes.kit import copy, obj, part, trigger
from tools.scenes.paths import Level1 as P, name

# Each field: its crop's look and height.
FIELDS = [("WheatGreen", "CropGreen", 0.7), ("WheatLightYellow", "CropLight", 0.9),
          ("WheatFulLength", "CropRipe", field.CROP_HEIGHT)]
MATERIALS = {
    "CropGreen": {"colour": [92, 168, 60, 255], "texture": "wheat"},
    "CropLight": {"colour": [216, 206, 108, 255], "texture": "wheat"},
    "CropRipe": {"colour": [230, 184, 70, 255], "texture": "wheat"},
    # Sprayed against pests: a blue sheen over the green; watered: the pale crop turns a fresh green.
    "CropSprayed": {"colour": [64, 140, 168, 255], "texture": "wheat"},
    "CropWatered": {"colour": [120, 184, 64, 255], "texture": "wheat"},
    "Stubble": {"colour": [196, 172, 104, 255], "texture": "grass"},
    "Straw": {"colour": [238, 214, 140, 255], "texture": "wheat"},
    "StrawRow": {"colour": [228, 204, 128, 255], "texture": "grass"},
    "GrainOnTrailer": {"colour": [225, 190, 100, 255], "texture": "seed"},
    "RegionFlag": {"colour": [232, 64, 40, 255]},
    "FlagPost": {"colour": [96, 74, 52, 255]},
}


def r3(v):
    return round(v, 3)


def depth_classes():
    """The distinct depths of the slices (one per curve radius, one for the straights)."""
    return sorted({r3(s[3]) for s in field.slices()})


def prefab_name(material, depth):
    return f"{material}{depth_classes().index(r3(depth))}"


def slice_prefab(material, height, depth):
    """A slice as its own object: the crop mesh scaled to the band's width, the height and the
    slice's depth; the box trigger at its centre, sized in the object's units so that it is
    field.TRIGGER_WIDTH x TRIGGER_HEIGHT x TRIGGER_DEPTH metres, standing on the ground."""
    tw, th, td = field.TRIGGER_WIDTH, field.TRIGGER_HEIGHT, field.TRIGGER_DEPTH
    return obj("Slice", scale=(field.BAND_WIDTH, height, depth), comps=[
        trigger((r3(tw / field.BAND_WIDTH), r3(th / height), r3(td / depth)), center=(0, r3((th - height) / 2 / height), 0)),
        kit.mesh("crop", material, shadows=False)])


def left_of(heading, d):
    a = math.radians(heading)
    return math.cos(a) * d, -math.sin(a) * d


def marker(n, k):
    """Region n's flag beside its first slice, on the outer side of the band."""
    x, z, heading, _, _ = field.slices()[k]
    dx, dz = left_of(heading, field.BAND_WIDTH / 2 + 4.0)
    return obj(f"Region{n}", active=(n == 0), pos=(r3(x + dx), 0, r3(z + dz)), rot=(0, r3(heading), 0), children=[
        part("Post", "box", "FlagPost", (0, 2.5, 0), (0.15, 5.0, 0.15)),
        part("Flag", "box", "RegionFlag", (0, 4.4, 0.9), (0.05, 1.0, 1.8)),
    ])


def straw_row(n, first, count):
    """The straw the cutter leaves along region n: a windrow down the middle of the band."""
    segs = []
    pieces = field.slices()
    for k in range(first, first + count, 3):
        x, z, heading, depth, _ = pieces[k + 1] if k + 1 < first + count else pieces[k]
        # Low mounds that overlap into one windrow.
        segs.append(part(f"S{k}", "sphere", "StrawRow", (r3(x), 0.0, r3(z)), (1.0, 0.36, r3(3 * depth + 0.9)),
                         rot=(0, r3(heading), 0), shadows=False))
    return obj(f"Row{n}", active=False, children=segs)


def wheat_field(field_name, material, height):
    pieces = field.slices()
    xs = [p[0] for p in pieces]
    zs = [p[1] for p in pieces]
    margin = field.BAND_WIDTH / 2 + 1.5
    x0, x1, z0, z1 = min(xs) - margin, max(xs) + margin, min(zs) - margin, max(zs) + margin
    children = [part("Stubble", "plane", "Stubble", (r3((x0 + x1) / 2), 0.012, r3((z0 + z1) / 2)),
                     (r3(x1 - x0), 1, r3(z1 - z0)), shadows=False)]
    for k, (x, z, heading, depth, _) in enumerate(pieces):
        children.append(copy(prefab_name(material, depth), f"W{k}", tag=field.region_of(k),
                             pos=(r3(x), r3(height / 2), r3(z)), rot=(0, r3(heading), 0)))
    starts = field.region_starts()
    children.append(obj("Markers", children=[marker(n, k) for n, k in enumerate(starts)]))
    if field_name == "WheatFulLength":
        children.append(obj("Straw", children=[straw_row(n, starts[n], field.REGIONS[n][1]) for n in range(2)]))
    return obj(field_name, active=False, pos=field.ORIGIN, children=children)


def farmers():
    """In the middle of the field, facing the way in; their camera looks over them at the field."""
    cx, cz = field.world(0.5, 0)
    people = [copy("FarmerModel", f"Farmer{i + 1}", pos=(cx + dx, 0, cz + dz), rot=(0, yaw, 0))
              for i, (dx, dz, yaw) in enumerate([(-1.2, 0.3, 160), (0, 0, 180), (1.2, 0.3, 200)])]
    eye = (cx + 4, 4.5, cz - 12)
    cam = obj("Camera", pos=eye, rot=hauling.farmers_view(eye, (cx, 0, cz)), comps=[kit.camera(fov=55, depth=1)],
              behs=[hauling.swing()])
    return obj(name(P.FIELD_FARMERS), active=False, children=people + [cam])


def wheat():
    prefabs = {}
    for _, material, height in FIELDS:
        for d in depth_classes():
            p = slice_prefab(material, height, d)
            prefabs[prefab_name(material, d)] = p
    return {
        "version": 1,
        "//": "The wheat fields of the spray and harvest levels (fieldwork/tools/wheat_field.py lays them out), their "
              "markers and straw rows, and the farmers of their completions.",
        "prefabFiles": ["prefabs/models.json"],
        "materials": MATERIALS,
        "prefabs": prefabs,
        "objects": [wheat_field(*f) for f in FIELDS] + [farmers()],
    }


if __name__ == "__main__":
    kit.Output(__file__).scene("level1/wheat.json", wheat(), one_line=lambda d: "prefab" in d or "mesh" in d)
