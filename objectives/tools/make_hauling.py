#!/usr/bin/env python3
"""Writes assets/scenes/level1/hauling.json: the scenery of the hauling levels, which stands in every
level: the cow pen, the fertilizer store, the bale stack, the wood pile with the sack pallets, the
mill, the machine shed with the four-wheel-drive tractor a change spot swaps for the player's, and
the places to keep out of (the pond, the farmhouse garden, the road beyond the fence). The spots
themselves and the fail volumes over these places are level objects (level/tools/make_triggers.py,
through objectives/tools/hauling.py)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from level.tools import levels
from objectives.tools import hauling
from tools.scenes import kit
from tools.scenes.kit import copy, obj, part, solid
from tools.scenes.paths import Level1 as P, name

MODELS = "prefabs/models.json"


def fence_ring(name_, x0, x1, z0, z1, gap=None):
    """Fence panels (3.1 m each) round a rectangle; `gap` leaves out the panels of one side whose
    middle lies within (side, from, to): side "south" (z0) or "north" (z1)."""
    panels = []
    n = 0

    def along_x(z, side):
        nonlocal n
        x = x0 + 1.55
        while x < x1:
            if not (gap and gap[0] == side and gap[1] <= x <= gap[2]):
                panels.append(copy("FenceModel", f"Panel{n}", pos=(round(x, 2), 0, z)))
                n += 1
            x += 3.1

    def along_z(x):
        nonlocal n
        z = z0 + 1.55
        while z < z1:
            panels.append(copy("FenceModel", f"Panel{n}", pos=(x, 0, round(z, 2)), rot=(0, 90, 0)))
            n += 1
            z += 3.1

    along_x(z0, "south")
    along_x(z1, "north")
    along_z(x0)
    along_z(x1)
    return obj(name_, children=panels)


def cow_pen():
    cows = [(-49, -15, 30), (-46, -17, 170), (-43, -14, 80), (-40, -16, -20), (-48, -18.5, 120), (-42, -18, 200),
            (-45, -13.5, -60), (-38.5, -13.5, 10)]
    return obj("CowPen", children=[
        fence_ring("Fence", -52, -36, -20, -12, gap=("south", -47, -41)),
        part("Straw", "plane", "PenStraw", (-44, 0.02, -16), (15, 1, 7)),
        part("Trough", "box", "ModelWood", (-37.5, 0.35, -14), (0.8, 0.7, 3)),
    ] + [copy("CowModel", f"Cow{n + 1}", pos=(x, 0, z), rot=(0, yaw, 0)) for n, (x, z, yaw) in enumerate(cows)])


def store():
    """Level 8's fertilizer store: a shed with bulk bags stacked in front of it, west of the bay."""
    bags = [copy("BigBagModel", f"Bag{n + 1}", pos=(x, 0, z), rot=(0, 90 * (n % 2), 0))
            for n, (x, z) in enumerate([(-44.5, -32), (-44.5, -33.4), (-44.5, -34.8), (-45.9, -32.7), (-45.9, -34.1)])]
    return obj("FertilizerStore", children=[
        obj("Shed", pos=(-50, 0, -35), comps=[solid((6, 4, 8), center=(0, 2, 0))], children=[
            part("Walls", "box", "ShedWall", (0, 2, 0), (6, 4, 8)),
            part("Roof", "box", "ModelRoof", (0, 4.2, 0), (6.6, 0.3, 8.6)),
            part("Door", "box", "ShedDoor", (3.02, 1.6, 0), (0.05, 3.2, 4)),
            part("Sign", "box", "SignGreen", (3.05, 3.4, 0), (0.04, 0.6, 2.4))]),
    ] + bags)


def bale_stack():
    """Level 10's bales, north of the bay on the track south of the yard."""
    low = [copy("BaleModel", f"Bale{n + 1}", pos=(round(35.6 + 1.3 * n, 2), 0, -16)) for n in range(9)]
    row2 = [copy("BaleModel", f"Bale{n + 10}", pos=(36.2 + 2 * n, 0, -17.3)) for n in range(5)]
    top = [copy("BaleModel", f"Bale{n + 15}", pos=(round(36.9 + 2.6 * n, 2), 1.05, -16.6)) for n in range(4)]
    return obj("BaleStack", comps=[solid((12, 2.2, 3.2), center=(40.9, 1.1, -16.7))], children=low + row2 + top)


def wood_pile():
    """Level 12's logs, east of the bay, and the sack pallets the store keeps west of it (level 15
    loads them at the same bay in Simulation)."""
    logs = []
    for layer, (y, xs) in enumerate([(0.22, [55.2, 55.65, 56.1, 56.55, 57.0, 57.45]), (0.6, [55.4, 55.85, 56.3, 56.75,
                                                                                             57.2]),
                                     (0.98, [55.65, 56.1, 56.55, 57.0]), (1.36, [55.9, 56.35, 56.8])]):
        for n, x in enumerate(xs):
            logs.append(copy("LogModel", f"Log{layer}{n}", pos=(x, y - 0.22, 0.15 * (n % 3)), rot=(0, 90, 0)))
    sacks = [copy("SackModel", f"Sack{n + 1}", pos=(44.2 + 0.55 * (n % 2), 0.14 + 0.27 * (n // 6), -1.6 + 0.85 * ((n // 2) % 3)))
             for n in range(12)]
    return obj("WoodPile", comps=[solid((3, 1.8, 4.4), center=(56.3, 0.9, 0))], children=logs + [
        part("Pallet", "box", "ModelPallet", (44.5, 0.07, -0.75), (1.3, 0.14, 2.8))] + sacks)


def sack_store():
    """Level 15's sack store in Arcade: pallets of sacks under a lean-to, beside the bay south of the
    yard."""
    sacks = [copy("SackModel", f"Sack{n + 1}", pos=(round(27.0 + 0.55 * (n % 3), 2), 0.14 + 0.27 * (n // 9),
                                                   round(-27.4 + 0.85 * ((n // 3) % 3), 2)))
             for n in range(18)]
    return obj("SackStore", children=[
        part("Pallet", "box", "ModelPallet", (27.55, 0.07, -26.55), (1.9, 0.14, 2.8)),
        obj("Lean", pos=(28.3, 0, -26.5), children=[
            part("Roof", "box", "ModelRoof", (0, 3.0, 0), (4, 0.2, 5), rot=(0, 0, -8)),
            part("PostA", "cylinder", "ModelWood", (1.6, 1.5, 2.2), (0.2, 3.0, 0.2)),
            part("PostB", "cylinder", "ModelWood", (1.6, 1.5, -2.2), (0.2, 3.0, 0.2))]),
    ] + sacks)


def mill():
    """Where level 11's wheat goes, at the east end of the track south of the yard."""
    return obj("Mill", pos=(64, 0, -24), comps=[solid((6, 6, 8), center=(0, 3, 0))], children=[
        part("Walls", "box", "ShedWall", (0, 3, 0), (6, 6, 8)),
        part("Roof", "box", "ModelRoof", (0, 6.2, 0), (6.6, 0.3, 8.6)),
        part("Door", "box", "ShedDoor", (-3.02, 1.8, 0), (0.05, 3.6, 3.6)),
        part("Sign", "box", "SignGreen", (-3.05, 4.6, 0), (0.04, 0.8, 3))])


def shed():
    """The machine shed south of the change bay: the four-wheel-drive tractor waits under its
    roof; once the player has changed, the player's old tractor stands there instead."""
    posts = [part(f"Post{n + 1}", "cylinder", "ModelWood", (x, 2.1, z), (0.25, 4.2, 0.25))
             for n, (x, z) in enumerate([(-4, -28.5), (4, -28.5), (-4, -34.5), (4, -34.5)])]
    return obj(name(P.PARKED_4WD.rsplit("/", 1)[0]), children=posts + [
        part("Roof", "box", "ModelRoof", (0, 4.3, -31.5), (9.5, 0.25, 7.5)),
        part("Floor", "plane", "YardConcrete", (0, 0.02, -31.5), (9, 1, 7)),
        copy("Tractor4WDModel", name(P.PARKED_4WD), pos=(0, 0, -31.5), rot=(0, 90, 0)),
        copy("TractorModel1", name(P.PARKED_OLD), active=False, pos=(0, 0, -31.5), rot=(0, 90, 0)),
    ])


def pond(at, size):
    x, _, z = at
    sx, _, sz = size
    reeds = [part(f"Reed{n + 1}", "cylinder", "Reed", (x + dx, 0.6, z + dz), (0.12, 1.2, 0.12))
             for n, (dx, dz) in enumerate([(sx / 2 - 0.5, 1), (sx / 2 - 0.8, -1.5), (-sx / 2 + 0.6, 2.2),
                                           (-sx / 2 + 0.4, -0.8), (1.5, sz / 2 - 0.4), (-2.5, -sz / 2 + 0.5)])]
    return obj("Pond", children=[
        part("Bank", "sphere", "PondBank", (x, -0.2, z), (sx + 1.6, 0.5, sz + 1.6)),
        part("Water", "sphere", "PondWater", (x, -0.1, z), (sx, 0.36, sz)),
    ] + reeds)


def garden(at, size):
    x, _, z = at
    sx, _, sz = size
    beds = []
    for n, (dx, dz, mat) in enumerate([(-3, -2, "FlowerRed"), (0, -2, "FlowerYellow"), (3, -2, "FlowerBlue"),
                                       (-3, 1.5, "FlowerYellow"), (0, 1.5, "FlowerBlue"), (3, 1.5, "FlowerRed")]):
        beds.append(part(f"Bed{n + 1}", "box", "GardenSoil", (x + dx, 0.1, z + dz), (2.2, 0.2, 2.2)))
        beds.append(part(f"Flowers{n + 1}", "sphere", mat, (x + dx, 0.35, z + dz), (1.9, 0.45, 1.9)))
    return obj("Garden", children=[
        fence_ring("Fence", x - sx / 2, x + sx / 2, z - sz / 2, z + sz / 2),
        part("Lawn", "plane", "GardenLawn", (x, 0.02, z), (sx, 1, sz)),
    ] + beds)


def road(at, size):
    x, _, z = at
    sx, _, sz = size
    dashes = [part(f"Dash{n + 1}", "box", "RoadLine", (x - sx / 2 + 4 + 8 * n, 0.06, z), (4, 0.02, 0.25))
              for n in range(int(sx // 8))]
    return obj("Road", children=[part("Tarmac", "box", "Tarmac", (x, 0.02, z), (sx, 0.06, sz)),
                                 obj("Sign", pos=(x + 6, 0, z + sz / 2 + 1.5), children=[
                                     part("Pole", "cylinder", "ModelSteel", (0, 1.1, 0), (0.1, 2.2, 0.1)),
                                     part("Disc", "cylinder", "KeepOutRed", (0, 2.3, 0.06), (0.8, 0.05, 0.8),
                                          rot=(90, 0, 0)),
                                     part("Bar", "box", "KeepOutWhite", (0, 2.3, 0.1), (0.55, 0.14, 0.02))])] + dashes)


def hauling_scene():
    places = levels.FAIL_PLACES
    return {
        "version": 1,
        "//": "The hauling levels' scenery: the places the spots load at, the machine shed, the places to keep out of.",
        "prefabFiles": [MODELS],
        "materials": hauling.MATERIALS | {
            "PenStraw": {"colour": [200, 178, 110, 255], "texture": "wheat"},
            "ShedWall": {"colour": [170, 150, 120, 255]},
            "ShedDoor": {"colour": [110, 80, 55, 255]},
            "SignGreen": {"colour": [40, 130, 60, 255]},
            "YardConcrete": {"colour": [160, 160, 155, 255]},
            "PondWater": {"colour": [60, 120, 170, 255]},
            "PondBank": {"colour": [110, 92, 60, 255]},
            "Reed": {"colour": [90, 130, 50, 255]},
            "GardenLawn": {"colour": [80, 170, 70, 255], "texture": "grass"},
            "GardenSoil": {"colour": [90, 62, 40, 255]},
            "FlowerRed": {"colour": [220, 50, 60, 255]},
            "FlowerYellow": {"colour": [250, 210, 50, 255]},
            "FlowerBlue": {"colour": [90, 110, 220, 255]},
            "Tarmac": {"colour": [60, 62, 66, 255]},
            "RoadLine": {"colour": [240, 240, 235, 255]},
        },
        "objects": [obj(name(P.HAULING), children=[
            cow_pen(), store(), bale_stack(), wood_pile(), sack_store(), mill(), shed(),
            pond(*places["Pond"]), garden(*places["Garden"]), road(*places["Road"])])],
    }


if __name__ == "__main__":
    kit.Output(__file__).scene("level1/hauling.json", hauling_scene())
