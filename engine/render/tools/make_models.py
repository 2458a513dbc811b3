#!/usr/bin/env python3
"""Writes assets/scenes/prefabs/models.json: the game's low-poly models, built from the renderer's
primitives (box, cylinder, cone, sphere, plane, capsule, wheel). Visual only: objects with
MeshRenderer children, no colliders or behaviours. Origins sit on the ground, forward is +z.

Run from the repository root: python3 engine/render/tools/make_models.py
"""
import json
import math
import os

PALETTE = {
    "ModelTyre": [28, 28, 30], "ModelHub": [235, 190, 30], "ModelSteel": [118, 122, 128],
    "ModelDarkSteel": [58, 60, 64], "ModelChrome": [200, 204, 210], "ModelGlass": [150, 200, 225, 110],
    "ModelSeat": [35, 35, 35], "ModelLight": [255, 245, 200], "ModelBeacon": [255, 140, 20],
    "ModelHarvester": [68, 150, 58], "ModelHarvesterLight": [92, 172, 78], "ModelReel": [230, 170, 40],
    "ModelPlough": [200, 40, 30], "ModelShare": [170, 174, 180], "ModelSeeder": [40, 80, 170],
    "ModelSpreader": [50, 140, 70], "ModelWater": [60, 140, 220], "ModelPest": [230, 200, 40],
    "ModelLorry": [180, 120, 40], "ModelTrailer": [70, 110, 170], "ModelWood": [150, 110, 70],
    "ModelThresher": [180, 50, 40], "ModelBelt": [40, 36, 32],
    "ModelCowWhite": [240, 238, 232], "ModelCowBlack": [30, 28, 28], "ModelCowPink": [230, 160, 160],
    "ModelHorn": [225, 215, 190],
    "ModelStraw": [226, 196, 110, 255, "wheat"], "ModelBark": [110, 80, 52, 255, "bark"],
    "ModelLogEnd": [214, 180, 130], "ModelSack": [236, 236, 228], "ModelSackBand": [40, 130, 60],
    "ModelWheatGreen": [96, 170, 64, 255, "wheat"], "ModelWheatLight": [214, 206, 110, 255, "wheat"],
    "ModelWheatFull": [228, 186, 72, 255, "wheat"], "ModelWheatSprayed": [150, 178, 92, 255, "wheat"],
    "ModelSkin": [232, 190, 150], "ModelJeans": [50, 70, 120], "ModelShirt": [180, 60, 50],
    "ModelStrawHat": [225, 200, 120], "ModelBoots": [50, 38, 30], "ModelVest": [250, 130, 20],
    "ModelHardHat": [250, 215, 20], "ModelOveralls": [60, 90, 160],
    "ModelBarn": [160, 38, 30], "ModelBarnTrim": [240, 236, 226], "ModelRoof": [72, 64, 60],
    "ModelFence": [132, 98, 64], "ModelLeaves": [56, 122, 50], "ModelLeavesLight": [80, 150, 62],
    "ModelArrow": [255, 220, 0], "ModelMarker": [60, 220, 90, 120], "ModelMarkerPost": [255, 255, 255],
    "Model4WDPaint": [38, 120, 62], "Model4WDTrim": [240, 200, 40],
    "ModelBigBag": [238, 238, 236], "ModelBigBagLoop": [210, 60, 40], "ModelPallet": [190, 150, 100],
}


def material_defs():
    out = {}
    for name, v in PALETTE.items():
        colour = v[:4] if len(v) >= 4 else v[:3] + [255]
        d = {"colour": colour}
        if len(v) == 5:
            d["texture"] = v[4]
        out[name] = d
    return out


def r(v):
    return [round(x, 4) for x in v]


def part(name, mesh, material, pos, scale, rot=None, shadows=True):
    o = {"name": name, "position": r(pos), "scale": r(scale)}
    if rot:
        o["rotation"] = r(rot)
    c = {"type": "MeshRenderer", "mesh": mesh, "material": material}
    if not shadows:
        c["shadows"] = False
    o["components"] = [c]
    return o


def group(name, children, pos=(0, 0, 0), rot=None):
    o = {"name": name, "position": r(pos)}
    if rot:
        o["rotation"] = r(rot)
    o["children"] = children
    return o


def box(name, mat, pos, size, rot=None, shadows=True):
    return part(name, "box", mat, pos, size, rot, shadows)


def xcyl(name, mat, pos, diameter, length):
    """A cylinder lying along x."""
    return part(name, "cylinder", mat, pos, [diameter, length, diameter], [0, 0, 90])


def zcyl(name, mat, pos, diameter, length):
    """A cylinder lying along z."""
    return part(name, "cylinder", mat, pos, [diameter, length, diameter], [90, 0, 0])


def wheel(name, pos, radius, width, hub="ModelHub"):
    """A wheel object (physics may spin and steer it) with tyre, rim and hub cap."""
    d = 2 * radius
    return group(name, [
        part("Tyre", "wheel", "ModelTyre", [0, 0, 0], [width, d, d]),
        xcyl("Rim", hub, [0, 0, 0], d * 0.62, width * 1.04),
        xcyl("Cap", "ModelChrome", [0, 0, 0], d * 0.18, width * 1.12),
    ], pos)


def model(children):
    return {"name": "Model", "children": children}


# ---- vehicles ---------------------------------------------------------------------------------

def tractor(paint, modern):
    ch = [
        box("Frame", "ModelDarkSteel", [0, 0.72, 0.35], [0.8, 0.35, 3.5]),
        box("Hood", paint, [0, 1.32, 1.05], [1.0, 0.86, 1.95]),
        box("Grille", "ModelDarkSteel", [0, 1.28, 2.04], [0.86, 0.7, 0.06]),
        box("LightL", "ModelLight", [0.36, 1.52, 2.07], [0.16, 0.12, 0.04], shadows=False),
        box("LightR", "ModelLight", [-0.36, 1.52, 2.07], [0.16, 0.12, 0.04], shadows=False),
        box("Weights", "ModelDarkSteel", [0, 0.72, 2.22], [0.9, 0.42, 0.32]),
        box("CabBase", paint, [0, 1.22, -0.95], [1.25, 0.55, 1.5]),
        box("Seat", "ModelSeat", [0, 1.75, -1.2], [0.5, 0.5, 0.45]),
        part("SteeringWheel", "cylinder", "ModelSeat", [0, 2.0, -0.55], [0.38, 0.04, 0.38], [-55, 0, 0]),
        box("Hitch", "ModelSteel", [0, 0.6, -1.95], [0.35, 0.2, 0.55]),
        box("Step", "ModelSteel", [0.72, 0.95, -0.3], [0.25, 0.05, 0.3]),
    ]
    # Cab: pillars, roof, glass all round.
    for i, (x, z) in enumerate([(0.62, -1.65), (-0.62, -1.65), (0.62, -0.28), (-0.62, -0.28)]):
        ch.append(box("Pillar%d" % (i + 1), paint if modern else "ModelDarkSteel", [x, 2.2, z], [0.08, 1.45, 0.08]))
    ch.append(box("Roof", paint, [0, 2.95, -0.96], [1.45, 0.13, 1.6 if modern else 1.5]))
    ch.append(box("Glass", "ModelGlass", [0, 2.2, -0.96], [1.18, 1.42, 1.3], shadows=False))
    # Rear mudguards over the big wheels.
    for side, x in (("L", 0.95), ("R", -0.95)):
        ch.append(box("Guard" + side, paint, [x, 1.62, -0.9], [0.55, 0.08, 1.45]))
        ch.append(box("GuardBack" + side, paint, [x, 1.3, -1.62], [0.55, 0.65, 0.07]))
    if modern:
        # Sloped bonnet nose, twin exhausts, beacon.
        ch.append(box("Nose", paint, [0, 1.62, 1.75], [0.96, 0.3, 0.7], [18, 0, 0]))
        ch.append(part("ExhaustL", "cylinder", "ModelChrome", [0.32, 2.15, 0.2], [0.1, 1.1, 0.1]))
        ch.append(part("ExhaustR", "cylinder", "ModelChrome", [-0.32, 2.15, 0.2], [0.1, 1.1, 0.1]))
        ch.append(part("Beacon", "sphere", "ModelBeacon", [0.4, 3.08, -1.4], [0.18, 0.14, 0.18], shadows=False))
    else:
        ch.append(part("Exhaust", "cylinder", "ModelDarkSteel", [0.34, 2.1, 1.55], [0.12, 1.0, 0.12]))
        ch.append(part("ExhaustCap", "cylinder", "ModelDarkSteel", [0.34, 2.62, 1.55], [0.16, 0.06, 0.16]))
        ch.append(part("AirIntake", "cylinder", "ModelDarkSteel", [-0.34, 1.95, 1.75], [0.14, 0.6, 0.14]))
    ch += [
        wheel("WheelFL", [0.85, 0.45, 1.25], 0.45, 0.3),
        wheel("WheelFR", [-0.85, 0.45, 1.25], 0.45, 0.3),
        wheel("WheelRL", [0.95, 0.75, -0.9], 0.75, 0.45),
        wheel("WheelRR", [-0.95, 0.75, -0.9], 0.75, 0.45),
    ]
    return model(ch)


def tractor_4wd():
    """A bigger four-wheel-drive tractor: long bonnet, big front wheels under their own guards,
    front weights and a yellow trim. Its wheels stand where the tractor's physics puts them."""
    p, t = "Model4WDPaint", "Model4WDTrim"
    ch = [
        box("Frame", "ModelDarkSteel", [0, 0.8, 0.4], [0.9, 0.4, 3.7]),
        box("Hood", p, [0, 1.45, 1.1], [1.1, 0.95, 2.1]),
        box("HoodStripe", t, [0, 1.93, 1.1], [1.12, 0.04, 2.1], shadows=False),
        box("Grille", "ModelDarkSteel", [0, 1.42, 2.16], [0.94, 0.78, 0.06]),
        box("LightL", "ModelLight", [0.4, 1.7, 2.19], [0.18, 0.12, 0.04], shadows=False),
        box("LightR", "ModelLight", [-0.4, 1.7, 2.19], [0.18, 0.12, 0.04], shadows=False),
        box("Weights", t, [0, 0.85, 2.4], [1.1, 0.5, 0.4]),
        box("CabBase", p, [0, 1.35, -0.95], [1.4, 0.6, 1.6]),
        box("Seat", "ModelSeat", [0, 1.9, -1.2], [0.5, 0.5, 0.45]),
        part("SteeringWheel", "cylinder", "ModelSeat", [0, 2.15, -0.55], [0.38, 0.04, 0.38], [-55, 0, 0]),
        box("Hitch", "ModelSteel", [0, 0.6, -1.95], [0.35, 0.2, 0.55]),
        box("Step", "ModelSteel", [0.8, 1.0, -0.3], [0.25, 0.05, 0.3]),
        part("ExhaustL", "cylinder", "ModelChrome", [0.36, 2.35, 0.25], [0.12, 1.2, 0.12]),
        part("Beacon", "sphere", "ModelBeacon", [-0.45, 3.22, -1.4], [0.18, 0.14, 0.18], shadows=False),
    ]
    for i, (x, z) in enumerate([(0.68, -1.7), (-0.68, -1.7), (0.68, -0.25), (-0.68, -0.25)]):
        ch.append(box("Pillar%d" % (i + 1), p, [x, 2.35, z], [0.08, 1.5, 0.08]))
    ch.append(box("Roof", p, [0, 3.12, -0.97], [1.6, 0.14, 1.75]))
    ch.append(box("RoofTrim", t, [0, 3.04, -0.97], [1.62, 0.04, 1.77], shadows=False))
    ch.append(box("Glass", "ModelGlass", [0, 2.35, -0.97], [1.3, 1.48, 1.4], shadows=False))
    for side, x in (("L", 1.0), ("R", -1.0)):
        ch.append(box("Guard" + side, p, [x, 1.7, -0.9], [0.6, 0.08, 1.55]))
        ch.append(box("GuardBack" + side, p, [x, 1.35, -1.66], [0.6, 0.7, 0.07]))
        ch.append(box("FrontGuard" + side, p, [x * 0.95, 1.3, 1.25], [0.5, 0.07, 1.0]))
    ch += [
        wheel("WheelFL", [0.95, 0.62, 1.25], 0.62, 0.42, hub=t),
        wheel("WheelFR", [-0.95, 0.62, 1.25], 0.62, 0.42, hub=t),
        wheel("WheelRL", [1.0, 0.78, -0.9], 0.78, 0.5, hub=t),
        wheel("WheelRR", [-1.0, 0.78, -0.9], 0.78, 0.5, hub=t),
    ]
    return model(ch)


def harvester_parts():
    """The harvester in three parts: the body on its wheels; the cutting head, whose origin sits
    4.2 m ahead of the body's; the unloading auger folded along the left side, whose origin is the
    pivot it swings out about (at its rear end)."""
    g, gl = "ModelHarvester", "ModelHarvesterLight"
    body = [
        box("Body", g, [0, 2.1, -0.7], [2.6, 2.1, 4.6]),
        box("Tank", gl, [0, 3.65, -1.1], [2.4, 1.0, 2.6]),
        box("TankRim", "ModelDarkSteel", [0, 4.18, -1.1], [2.5, 0.08, 2.7]),
        box("Engine", "ModelDarkSteel", [0, 2.6, -3.05], [2.2, 1.2, 0.12]),
        box("Bottom", "ModelDarkSteel", [0, 1.05, -0.4], [1.6, 0.5, 4.8]),
        box("Feeder", g, [0, 1.45, 2.75], [1.5, 0.9, 1.9], [18, 0, 0]),
        box("CabBase", g, [0, 3.2, 1.35], [1.8, 0.3, 1.6]),
        box("Glass", "ModelGlass", [0, 3.95, 1.4], [1.6, 1.25, 1.45], shadows=False),
        box("Roof", g, [0, 4.62, 1.4], [1.9, 0.14, 1.7]),
        box("Seat", "ModelSeat", [0, 3.6, 1.2], [0.5, 0.5, 0.45]),
        part("Beacon", "sphere", "ModelBeacon", [0.6, 4.75, 1.0], [0.2, 0.16, 0.2], shadows=False),
        part("Exhaust", "cylinder", "ModelDarkSteel", [-0.9, 4.2, -2.3], [0.16, 1.1, 0.16]),
        box("Ladder", "ModelDarkSteel", [-1.35, 2.2, 1.2], [0.05, 2.2, 0.4], [0, 0, 8]),
        wheel("WheelFL", [1.45, 0.9, 1.6], 0.9, 0.6),
        wheel("WheelFR", [-1.45, 0.9, 1.6], 0.9, 0.6),
        wheel("WheelRL", [1.3, 0.6, -2.3], 0.6, 0.4),
        wheel("WheelRR", [-1.3, 0.6, -2.3], 0.6, 0.4),
    ]
    # Cutting head: trough, cutter bar, reel with its bats and arms, dividers at the ends.
    bats = [box("Bat%d" % (i + 1), "ModelReel", [0, 0.45 * math.cos(i * math.pi / 2), 0.45 * math.sin(i * math.pi / 2)],
                [5.0, 0.06, 0.06], shadows=False) for i in range(4)]
    head = [
        box("Trough", g, [0, 0.75, 0], [5.5, 0.7, 1.2]),
        box("Back", g, [0, 1.2, -0.5], [5.5, 0.9, 0.15]),
        box("CutterBar", "ModelSteel", [0, 0.38, 0.68], [5.5, 0.08, 0.3]),
        group("Reel", [xcyl("Tube", "ModelReel", [0, 0, 0], 0.3, 5.2)] + bats, [0, 1.55, 0.35]),
        box("ReelArmL", "ModelReel", [2.55, 1.7, -0.1], [0.1, 0.12, 1.2], [-20, 0, 0]),
        box("ReelArmR", "ModelReel", [-2.55, 1.7, -0.1], [0.1, 0.12, 1.2], [-20, 0, 0]),
        part("DividerL", "cone", "ModelSteel", [2.72, 0.55, 0.9], [0.3, 0.9, 0.3], [90, 0, 0]),
        part("DividerR", "cone", "ModelSteel", [-2.72, 0.55, 0.9], [0.3, 0.9, 0.3], [90, 0, 0]),
    ]
    auger = [
        zcyl("Auger", "ModelHarvesterLight", [0, 0, 2.2], 0.34, 4.4),
        part("Spout", "cone", "ModelDarkSteel", [0, -0.25, 4.5], [0.35, 0.5, 0.35], [180, 0, 0]),
    ]
    return body, head, auger


HARVESTER_AUGER_PIVOT = [1.5, 3.9, -2.8]


def harvester():
    body, head, auger = harvester_parts()
    return model(body + [group("Header", head, [0, 0, 4.2]), group("Unloader", auger, HARVESTER_AUGER_PIVOT)])


def harvester_body():
    return model(harvester_parts()[0])


def harvester_header():
    return model(harvester_parts()[1])


def harvester_auger():
    return model(harvester_parts()[2])


def drawbar(z0, z1, y, spread=0.55):
    """Two arms from the chassis (z0, x = +-spread) meeting at the eye (z1)."""
    dx, dz = spread - 0.05, z1 - z0
    length = math.hypot(dx, dz)
    yaw = math.degrees(math.atan2(dx, dz))
    mid = (z0 + z1) / 2
    return [
        box("DrawbarL", "ModelDarkSteel", [(spread + 0.05) / 2, y, mid], [0.1, 0.1, length], [0, -yaw, 0]),
        box("DrawbarR", "ModelDarkSteel", [-(spread + 0.05) / 2, y, mid], [0.1, 0.1, length], [0, yaw, 0]),
        xcyl("Eye", "ModelSteel", [0, y, z1], 0.18, 0.14),
    ]


def lorry():
    p = "ModelLorry"
    ch = [
        box("Floor", "ModelWood", [0, 1.12, 0], [2.2, 0.12, 4.6]),
        box("Chassis", "ModelDarkSteel", [0, 0.98, 0], [1.2, 0.16, 4.4]),
        box("SideL", p, [1.07, 1.6, 0], [0.07, 0.85, 4.6]),
        box("SideR", p, [-1.07, 1.6, 0], [0.07, 0.85, 4.6]),
        box("FrontBoard", p, [0, 1.6, 2.27], [2.2, 0.85, 0.07]),
        box("Tailgate", p, [0, 1.6, -2.27], [2.2, 0.85, 0.07]),
        box("RimL", "ModelDarkSteel", [1.07, 2.05, 0], [0.1, 0.06, 4.6]),
        box("RimR", "ModelDarkSteel", [-1.07, 2.05, 0], [0.1, 0.06, 4.6]),
        box("GuardL", "ModelDarkSteel", [1.0, 1.08, -0.6], [0.42, 0.06, 1.2]),
        box("GuardR", "ModelDarkSteel", [-1.0, 1.08, -0.6], [0.42, 0.06, 1.2]),
        box("Stand", "ModelDarkSteel", [0, 0.35, 2.6], [0.08, 0.5, 0.08]),
        wheel("WheelL", [1.0, 0.5, -0.6], 0.5, 0.35),
        wheel("WheelR", [-1.0, 0.5, -0.6], 0.5, 0.35),
    ] + drawbar(2.3, 3.0, 0.6)
    return model(ch)


def trailer():
    p = "ModelTrailer"
    ch = [
        box("Deck", "ModelWood", [0, 1.0, 0], [2.3, 0.1, 5.0]),
        box("Chassis", "ModelDarkSteel", [0, 0.88, 0], [1.1, 0.14, 4.8]),
        box("EdgeL", p, [1.15, 1.0, 0], [0.08, 0.16, 5.0]),
        box("EdgeR", p, [-1.15, 1.0, 0], [0.08, 0.16, 5.0]),
        box("Headboard", p, [0, 1.55, 2.45], [2.3, 1.0, 0.08]),
    ]
    for i, z in enumerate([-2.3, -1.15, 0.0, 1.15]):
        ch.append(box("StakeL%d" % (i + 1), p, [1.15, 1.35, z], [0.07, 0.6, 0.07]))
        ch.append(box("StakeR%d" % (i + 1), p, [-1.15, 1.35, z], [0.07, 0.6, 0.07]))
    ch += [
        wheel("WheelL1", [1.0, 0.45, -0.2], 0.45, 0.32),
        wheel("WheelR1", [-1.0, 0.45, -0.2], 0.45, 0.32),
        wheel("WheelL2", [1.0, 0.45, -1.2], 0.45, 0.32),
        wheel("WheelR2", [-1.0, 0.45, -1.2], 0.45, 0.32),
    ] + drawbar(2.5, 3.2, 0.6)
    return model(ch)


# ---- implements -------------------------------------------------------------------------------

def headstock(width, y=0.75, z=0.55):
    """The three-point frame an implement hangs from, in front of its beam."""
    return [
        box("Headstock", "ModelDarkSteel", [0, y, z], [width, 0.16, 0.16]),
        box("Mast", "ModelDarkSteel", [0, y + 0.35, z + 0.05], [0.12, 0.7, 0.12], [-12, 0, 0]),
    ]


def plough():
    ch = [box("Beam", "ModelPlough", [0, 0.75, -0.05], [0.2, 0.2, 2.0], [0, 28, 0])] + headstock(1.2)
    for i in range(4):
        t = (i - 1.5) / 1.5
        x, z = -t * 0.95, t * 0.55 - 0.05
        ch.append(box("Leg%d" % (i + 1), "ModelPlough", [x, 0.5, z], [0.1, 0.5, 0.12]))
        ch.append(box("Board%d" % (i + 1), "ModelPlough", [x - 0.18, 0.28, z - 0.05], [0.05, 0.38, 0.7], [0, 38, 16]))
        ch.append(box("Share%d" % (i + 1), "ModelShare", [x - 0.05, 0.1, z + 0.2], [0.32, 0.04, 0.3], [0, 38, 0]))
    ch.append(wheel("DepthWheel", [1.15, 0.28, -0.55], 0.28, 0.15, "ModelPlough"))
    return model(ch)


def seed_line():
    """Seed drill: a long hopper over a row of coulter discs, with fold-up markers."""
    ch = [
        box("Hopper", "ModelSeeder", [0, 1.05, -0.05], [2.6, 0.6, 0.75]),
        box("Lid", "ModelDarkSteel", [0, 1.38, -0.05], [2.65, 0.06, 0.8]),
        box("Frame", "ModelDarkSteel", [0, 0.55, 0], [2.7, 0.14, 0.14]),
        box("RearBar", "ModelDarkSteel", [0, 0.45, -0.45], [2.7, 0.08, 0.08]),
    ] + headstock(1.1, 0.6, 0.5)
    for i in range(9):
        x = -1.2 + i * 0.3
        ch.append(box("Tube%d" % (i + 1), "ModelDarkSteel", [x, 0.55, -0.2], [0.04, 0.55, 0.04]))
        ch.append(xcyl("Disc%d" % (i + 1), "ModelShare", [x, 0.2, -0.2], 0.38, 0.03))
    ch.append(box("MarkerL", "ModelSeeder", [1.65, 0.9, -0.05], [0.7, 0.06, 0.06], [0, 0, 55]))
    ch.append(box("MarkerR", "ModelSeeder", [-1.65, 0.9, -0.05], [0.7, 0.06, 0.06], [0, 0, -55]))
    return model(ch)


def seed_drop():
    """Broadcast spreader: a funnel hopper over a spinning disc."""
    ch = [
        part("Funnel", "cone", "ModelSpreader", [0, 0.95, -0.1], [1.3, 0.7, 1.3], [180, 0, 0]),
        part("Hopper", "cylinder", "ModelSpreader", [0, 1.45, -0.1], [1.3, 0.4, 1.3]),
        part("Rim", "cylinder", "ModelDarkSteel", [0, 1.67, -0.1], [1.36, 0.05, 1.36]),
        part("Disc", "cylinder", "ModelSteel", [0, 0.5, -0.1], [0.6, 0.05, 0.6]),
        box("Guard", "ModelDarkSteel", [0, 0.5, -0.5], [0.9, 0.25, 0.05]),
    ] + headstock(1.0, 0.7, 0.55)
    for i, (x, z) in enumerate([(0.5, 0.3), (-0.5, 0.3), (0.5, -0.5), (-0.5, -0.5)]):
        ch.append(box("Leg%d" % (i + 1), "ModelDarkSteel", [x, 0.6, z], [0.06, 0.8, 0.06]))
    return model(ch)


def tank(mat, boom):
    ch = [
        zcyl("Tank", mat, [0, 1.15, -0.1], 1.35, 1.9),
        part("EndFront", "sphere", mat, [0, 1.15, 0.85], [1.35, 1.35, 0.45]),
        part("EndBack", "sphere", mat, [0, 1.15, -1.05], [1.35, 1.35, 0.45]),
        part("Filler", "cylinder", "ModelDarkSteel", [0, 1.9, 0.2], [0.4, 0.2, 0.4]),
        box("Cradle", "ModelDarkSteel", [0, 0.5, -0.1], [1.1, 0.14, 2.2]),
        box("StrapF", "ModelDarkSteel", [0, 1.15, 0.45], [1.42, 1.42, 0.06]),
        box("StrapB", "ModelDarkSteel", [0, 1.15, -0.65], [1.42, 1.42, 0.06]),
    ] + headstock(1.0, 0.6, 1.1)
    if boom:
        ch.append(box("Boom", "ModelSteel", [0, 0.75, -1.35], [6.0, 0.08, 0.08]))
        ch.append(box("BoomTop", "ModelSteel", [0, 1.0, -1.35], [5.0, 0.05, 0.05]))
        for i in range(11):
            x = -2.75 + i * 0.55
            ch.append(box("Nozzle%d" % (i + 1), "ModelDarkSteel", [x, 0.62, -1.35], [0.05, 0.18, 0.05], shadows=False))
    else:
        ch.append(box("Pipe", "ModelDarkSteel", [0, 0.55, -1.3], [1.8, 0.1, 0.1]))
    return model(ch)


def cutter():
    """Front-mounted mower: trough, bar, reel and dividers, 3 m wide."""
    p = "ModelReel"
    ch = [
        box("Trough", "ModelSteel", [0, 0.5, 0], [3.0, 0.45, 0.9]),
        box("Back", "ModelSteel", [0, 0.9, -0.4], [3.0, 0.65, 0.12]),
        box("CutterBar", "ModelDarkSteel", [0, 0.22, 0.5], [3.0, 0.06, 0.25]),
        xcyl("Reel", p, [0, 1.05, 0.25], 0.75, 2.8),
        box("ArmL", p, [1.45, 1.1, -0.05], [0.08, 0.1, 0.8], [-20, 0, 0]),
        box("ArmR", p, [-1.45, 1.1, -0.05], [0.08, 0.1, 0.8], [-20, 0, 0]),
        part("DividerL", "cone", "ModelDarkSteel", [1.52, 0.35, 0.65], [0.22, 0.6, 0.22], [90, 0, 0]),
        part("DividerR", "cone", "ModelDarkSteel", [-1.52, 0.35, 0.65], [0.22, 0.6, 0.22], [90, 0, 0]),
        box("Mount", "ModelDarkSteel", [0, 0.7, -0.8], [0.9, 0.2, 0.6]),
    ]
    return model(ch)


def thresher():
    p = "ModelThresher"
    ch = [
        box("Body", p, [0, 1.55, 0], [2.0, 1.9, 4.2]),
        box("Roof", "ModelDarkSteel", [0, 2.55, 0], [2.1, 0.1, 4.3]),
        part("Hopper", "cone", "ModelSteel", [0, 3.05, 1.2], [1.3, 0.9, 1.3], [180, 0, 0]),
        part("HopperTop", "cylinder", "ModelSteel", [0, 3.55, 1.2], [1.3, 0.2, 1.3]),
        zcyl("StrawPipe", "ModelSteel", [0, 2.4, -2.6], 0.5, 1.6),
        part("GrainChute", "cylinder", "ModelSteel", [1.2, 1.6, -0.8], [0.32, 1.8, 0.32], [0, 0, 35]),
        xcyl("Pulley", "ModelDarkSteel", [1.05, 1.9, 0.9], 0.8, 0.15),
        box("Belt", "ModelBelt", [1.1, 1.9, 0.2], [0.04, 0.1, 1.5], shadows=False),
        box("Door", "ModelDarkSteel", [-1.01, 1.4, 0.5], [0.04, 0.9, 1.0]),
        wheel("WheelFL", [0.95, 0.4, 1.4], 0.4, 0.25, "ModelThresher"),
        wheel("WheelFR", [-0.95, 0.4, 1.4], 0.4, 0.25, "ModelThresher"),
        wheel("WheelRL", [0.95, 0.4, -1.4], 0.4, 0.25, "ModelThresher"),
        wheel("WheelRR", [-0.95, 0.4, -1.4], 0.4, 0.25, "ModelThresher"),
    ]
    return model(ch)


# ---- animals, loads, crops --------------------------------------------------------------------

def cow():
    w, b = "ModelCowWhite", "ModelCowBlack"
    ch = [
        box("Body", w, [0, 1.05, 0], [0.75, 0.75, 1.6]),
        box("SpotL", b, [0.38, 1.15, 0.2], [0.02, 0.4, 0.5], shadows=False),
        box("SpotR", b, [-0.38, 1.0, -0.3], [0.02, 0.35, 0.6], shadows=False),
        box("SpotTop", b, [0.1, 1.43, -0.45], [0.45, 0.02, 0.4], shadows=False),
        box("Neck", w, [0, 1.2, 0.85], [0.4, 0.45, 0.3]),
        box("Head", b, [0, 1.3, 1.1], [0.36, 0.42, 0.5]),
        box("Muzzle", "ModelCowPink", [0, 1.18, 1.38], [0.3, 0.22, 0.14]),
        box("EarL", b, [0.25, 1.45, 1.0], [0.16, 0.06, 0.1]),
        box("EarR", b, [-0.25, 1.45, 1.0], [0.16, 0.06, 0.1]),
        part("HornL", "cone", "ModelHorn", [0.14, 1.58, 1.02], [0.06, 0.16, 0.06], [0, 0, -30]),
        part("HornR", "cone", "ModelHorn", [-0.14, 1.58, 1.02], [0.06, 0.16, 0.06], [0, 0, 30]),
        box("Udder", "ModelCowPink", [0, 0.62, -0.35], [0.3, 0.16, 0.3]),
        box("Tail", w, [0, 0.95, -0.83], [0.05, 0.6, 0.05], [-10, 0, 0]),
    ]
    for i, (x, z) in enumerate([(0.25, 0.6), (-0.25, 0.6), (0.25, -0.6), (-0.25, -0.6)]):
        ch.append(box("Leg%d" % (i + 1), w, [x, 0.36, z], [0.16, 0.72, 0.16]))
        ch.append(box("Hoof%d" % (i + 1), b, [x, 0.04, z], [0.17, 0.08, 0.17], shadows=False))
    return model(ch)


def bale():
    return model([
        xcyl("Roll", "ModelStraw", [0, 0.6, 0], 1.2, 1.2),
        xcyl("Band", "ModelBelt", [0, 0.6, 0], 1.22, 0.05),
    ])


def log():
    return model([
        xcyl("Trunk", "ModelBark", [0, 0.22, 0], 0.44, 4.0),
        xcyl("EndL", "ModelLogEnd", [1.995, 0.22, 0], 0.4, 0.02),
        xcyl("EndR", "ModelLogEnd", [-1.995, 0.22, 0], 0.4, 0.02),
    ])


def sack():
    return model([
        box("Bag", "ModelSack", [0, 0.14, 0], [0.5, 0.26, 0.8]),
        part("Top", "sphere", "ModelSack", [0, 0.24, 0], [0.48, 0.12, 0.76]),
        box("Band", "ModelSackBand", [0, 0.15, 0], [0.52, 0.2, 0.2]),
    ])


def big_bag():
    """A bulk bag of fertilizer on its pallet, with lifting loops at the corners."""
    ch = [
        box("Pallet", "ModelPallet", [0, 0.07, 0], [1.2, 0.14, 1.0]),
        box("Bag", "ModelBigBag", [0, 0.64, 0], [1.05, 1.0, 0.95]),
        part("Top", "sphere", "ModelBigBag", [0, 1.14, 0], [1.0, 0.22, 0.9]),
        box("Label", "ModelSackBand", [0, 0.7, 0.48], [0.5, 0.35, 0.02], shadows=False),
    ]
    for i, (x, z) in enumerate([(0.45, 0.4), (-0.45, 0.4), (0.45, -0.4), (-0.45, -0.4)]):
        ch.append(box("Loop%d" % (i + 1), "ModelBigBagLoop", [x, 1.22, z], [0.08, 0.2, 0.08], shadows=False))
    return model(ch)


def wheat(mat, height):
    # One block per piece so a field of thousands stays a few instanced draws. The crop takes
    # shadows but casts none: its own would fall in the gaps between pieces, finer than the
    # shadow map shows, and would double the cost of the shadow pass.
    return model([box("Crop", mat, [0, height / 2, 0], [0.92, height, 0.92], shadows=False)])


# ---- people -----------------------------------------------------------------------------------

def person(top, legs, hat):
    ch = [
        box("LegL", legs, [0.11, 0.45, 0], [0.17, 0.85, 0.2]),
        box("LegR", legs, [-0.11, 0.45, 0], [0.17, 0.85, 0.2]),
        box("BootL", "ModelBoots", [0.11, 0.05, 0.04], [0.18, 0.1, 0.28]),
        box("BootR", "ModelBoots", [-0.11, 0.05, 0.04], [0.18, 0.1, 0.28]),
        box("Torso", top, [0, 1.2, 0], [0.46, 0.65, 0.26]),
        box("ArmL", top, [0.3, 1.15, 0], [0.12, 0.6, 0.14], [0, 0, 6]),
        box("ArmR", top, [-0.3, 1.15, 0], [0.12, 0.6, 0.14], [0, 0, -6]),
        part("HandL", "sphere", "ModelSkin", [0.33, 0.82, 0], [0.11, 0.11, 0.11]),
        part("HandR", "sphere", "ModelSkin", [-0.33, 0.82, 0], [0.11, 0.11, 0.11]),
        part("Head", "sphere", "ModelSkin", [0, 1.68, 0], [0.26, 0.3, 0.26]),
    ]
    return ch + hat


def farmer():
    hat = [
        part("Brim", "cylinder", "ModelStrawHat", [0, 1.8, 0], [0.5, 0.03, 0.5]),
        part("Crown", "cylinder", "ModelStrawHat", [0, 1.88, 0], [0.26, 0.14, 0.26]),
    ]
    return model(person("ModelShirt", "ModelJeans", hat) + [
        box("StrapL", "ModelOveralls", [0.12, 1.3, 0.135], [0.06, 0.45, 0.01], shadows=False),
        box("StrapR", "ModelOveralls", [-0.12, 1.3, 0.135], [0.06, 0.45, 0.01], shadows=False),
    ])


def worker():
    hat = [part("HardHat", "sphere", "ModelHardHat", [0, 1.78, 0], [0.3, 0.2, 0.32])]
    return model(person("ModelVest", "ModelOveralls", hat) + [
        box("Stripe", "ModelChrome", [0, 1.15, 0.135], [0.47, 0.05, 0.01], shadows=False),
    ])


# ---- buildings, scenery, guidance ---------------------------------------------------------------

def barn():
    red, trim = "ModelBarn", "ModelBarnTrim"
    ch = [
        box("Walls", red, [0, 2.5, 0], [8, 5, 12]),
        # Gable: a square prism turned 45 degrees, its lower half inside the walls.
        box("Gable", red, [0, 5.0, 0], [5.657, 5.657, 11.98], [0, 0, 45]),
        box("RoofL", "ModelRoof", [2.08, 7.08, 0], [0.18, 6.2, 12.6], [0, 0, 45]),
        box("RoofR", "ModelRoof", [-2.08, 7.08, 0], [0.18, 6.2, 12.6], [0, 0, -45]),
        box("Ridge", "ModelRoof", [0, 9.1, 0], [0.4, 0.25, 12.6]),
        box("Door", red, [0, 1.9, 6.02], [3.6, 3.8, 0.06]),
        box("DoorFrameT", trim, [0, 3.85, 6.06], [3.9, 0.18, 0.06]),
        box("DoorFrameL", trim, [1.88, 1.9, 6.06], [0.18, 3.8, 0.06]),
        box("DoorFrameR", trim, [-1.88, 1.9, 6.06], [0.18, 3.8, 0.06]),
        box("BraceA", trim, [0, 1.9, 6.07], [0.16, 5.2, 0.05], [0, 0, 43]),
        box("BraceB", trim, [0, 1.9, 6.07], [0.16, 5.2, 0.05], [0, 0, -43]),
        box("Loft", trim, [0, 6.3, 6.02], [1.4, 1.2, 0.06]),
        box("LoftDoor", "ModelRoof", [0, 6.3, 6.05], [1.1, 0.9, 0.05]),
        box("CornerA", trim, [3.98, 2.5, 5.98], [0.12, 5.0, 0.12]),
        box("CornerB", trim, [-3.98, 2.5, 5.98], [0.12, 5.0, 0.12]),
    ]
    return model(ch)


def fence():
    ch = []
    for i, x in enumerate([-1.5, 0.0, 1.5]):
        ch.append(box("Post%d" % (i + 1), "ModelFence", [x, 0.6, 0], [0.14, 1.2, 0.14]))
    ch.append(box("RailTop", "ModelFence", [0, 1.0, 0.08], [3.1, 0.12, 0.05]))
    ch.append(box("RailLow", "ModelFence", [0, 0.55, 0.08], [3.1, 0.12, 0.05]))
    return model(ch)


def tree():
    return model([
        part("Trunk", "cylinder", "ModelBark", [0, 1.5, 0], [0.45, 3.0, 0.45]),
        part("Crown", "sphere", "ModelLeaves", [0, 4.1, 0], [3.4, 3.0, 3.4]),
        part("CrownL", "sphere", "ModelLeavesLight", [0.9, 3.6, 0.5], [2.2, 2.0, 2.2]),
        part("CrownR", "sphere", "ModelLeaves", [-0.8, 3.5, -0.6], [2.3, 2.1, 2.3]),
        part("CrownTop", "sphere", "ModelLeavesLight", [0.1, 5.3, 0.1], [1.9, 1.6, 1.9]),
    ])


def arrow():
    """Points along +z; turn it to point where the player should go."""
    return model([
        box("Shaft", "ModelArrow", [0, 0, -0.45], [0.45, 0.18, 1.1], shadows=False),
        part("Head", "cone", "ModelArrow", [0, 0, 0.5], [1.1, 0.8, 0.18], [90, 0, 0], shadows=False),
    ])


def marker():
    return model([
        part("Pad", "cylinder", "ModelMarker", [0, 0.03, 0], [4.0, 0.06, 4.0], shadows=False),
        part("Beam", "cylinder", "ModelMarker", [0, 2.5, 0], [0.5, 5.0, 0.5], shadows=False),
        part("Flag", "box", "ModelArrow", [0.45, 4.6, 0], [0.8, 0.5, 0.03], shadows=False),
        part("Pole", "cylinder", "ModelMarkerPost", [0, 2.5, 0], [0.08, 5.0, 0.08]),
    ])


MODELS = {
    "TractorModel1": lambda: tractor("TractorPaint1", False),
    "TractorModel2": lambda: tractor("TractorPaint2", True),
    "Tractor4WDModel": tractor_4wd,
    "HarvesterModel": harvester,
    "HarvesterBodyModel": harvester_body,
    "HarvesterHeaderModel": harvester_header,
    "HarvesterAugerModel": harvester_auger,
    "PloughModel": plough,
    "SeedLineModel": seed_line,
    "SeedDropModel": seed_drop,
    "WaterTankModel": lambda: tank("ModelWater", False),
    "PestTankModel": lambda: tank("ModelPest", True),
    "LorryModel": lorry,
    "TrailerModel": trailer,
    "CutterModel": cutter,
    "ThresherModel": thresher,
    "CowModel": cow,
    "BaleModel": bale,
    "LogModel": log,
    "SackModel": sack,
    "BigBagModel": big_bag,
    "WheatGreenModel": lambda: wheat("ModelWheatGreen", 0.45),
    "WheatLightYellowModel": lambda: wheat("ModelWheatLight", 0.8),
    "WheatFullModel": lambda: wheat("ModelWheatFull", 1.0),
    "WheatSprayedModel": lambda: wheat("ModelWheatSprayed", 1.0),
    "FarmerModel": farmer,
    "WorkerModel": worker,
    "BarnModel": barn,
    "FenceModel": fence,
    "TreeModel": tree,
    "ArrowModel": arrow,
    "MarkerModel": marker,
}


def showcase():
    """A scene with every model, for screenshots of the art (not part of the game's build list)."""
    def put(prefab, x, z, yaw=180, name=None):
        return {"prefab": prefab, "name": name or prefab, "position": [x, 0, z], "rotation": [0, yaw, 0]}

    objs = [
        {"name": "Camera", "position": [0, 15, -46], "rotation": [19, 0, 0],
         "components": [{"type": "Camera", "fov": 50, "near": 0.3, "far": 500}]},
        {"name": "Ground", "scale": [400, 1, 400],
         "components": [{"type": "MeshRenderer", "mesh": "plane", "material": "ShowGrass"}]},
    ]
    # Field surfaces, one strip each.
    for i, m in enumerate(["FieldPlain", "FieldRows", "FieldLines", "FieldSeed"]):
        objs.append({"name": m, "position": [-22 + i * 7, 0.01, 12], "scale": [6.5, 1, 16],
                     "components": [{"type": "MeshRenderer", "mesh": "plane", "material": m}]})
    # Vehicles at the front, implements behind them, small things at the back.
    row1 = [("TractorModel1", -19), ("TractorModel2", -14), ("Tractor4WDModel", -9), ("HarvesterModel", -2),
            ("LorryModel", 6), ("TrailerModel", 11.5), ("ThresherModel", 17)]
    row2 = [("PloughModel", -16), ("SeedLineModel", -11), ("SeedDropModel", -6.5), ("WaterTankModel", -2.5),
            ("PestTankModel", 3), ("CutterModel", 10)]
    row3 = [("CowModel", -16), ("BaleModel", -13), ("LogModel", -9), ("SackModel", -6), ("BigBagModel", -4.5),
            ("FarmerModel", -3), ("WorkerModel", -1.5), ("FenceModel", 1.5), ("ArrowModel", 5), ("MarkerModel", 9)]
    objs += [put(n, x, -20, 160) for n, x in row1]
    objs += [put(n, x, -12) for n, x in row2]
    objs += [put(n, x, -4, 200) for n, x in row3]
    arrow = [o for o in objs if o.get("name") == "ArrowModel"][0]
    arrow["position"][1] = 1.5
    # Crops at each stage in small patches.
    for i, m in enumerate(["WheatGreenModel", "WheatLightYellowModel", "WheatFullModel", "WheatSprayedModel"]):
        objs.append({"grid": {"prefab": m, "name": m + "{row}_{col}", "rows": 4, "cols": 4,
                              "origin": [13 + (i % 2) * 5, 0, -6 + (i // 2) * 5], "spacing": [1, 1]}})
    objs += [put("BarnModel", 0, 26, 200), put("TreeModel", -30, 20, 0), put("TreeModel", 24, 30, 0, "Tree2"),
             put("TreeModel", 30, 14, 0, "Tree3")]
    for i in range(6):
        objs.append(put("FenceModel", -22 + i * 3.1, 3, 0, "Fence%d" % (i + 1)))
    objs.append({"name": "Dust", "position": [-2, 3, -20],
                 "components": [{"type": "ParticleEmitter", "rate": 80, "lifetime": 1.5, "speed": 2.5, "spread": 0.4,
                                 "size": 0.25, "gravity": -3, "direction": [0, 1, 0.4],
                                 "colour": [230, 200, 110, 200], "playOnStart": True}]})
    return {
        "version": 1,
        "//": "Every model on show, for screenshots: vellaria --screenshot FILE --scene showcase",
        "materials": {
            "TractorPaint1": {"colour": [200, 40, 30, 255]},
            "TractorPaint2": {"colour": [40, 110, 190, 255]},
            "ShowGrass": {"colour": [100, 150, 70, 255], "texture": "grass"},
            "FieldPlain": {"colour": [134, 100, 66, 255], "texture": "soil"},
            "FieldRows": {"colour": [108, 74, 46, 255], "texture": "rows"},
            "FieldLines": {"colour": [96, 70, 44, 255], "texture": "lines"},
            "FieldSeed": {"colour": [150, 160, 70, 255], "texture": "seed"},
        },
        "prefabFiles": ["prefabs/models.json"],
        "objects": objs,
    }


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print("wrote", path)


def main():
    root = os.path.dirname(os.path.abspath(__file__))
    out = os.path.normpath(os.path.join(root, "../../../assets/scenes/prefabs/models.json"))
    prefabs = {}
    for name, make in MODELS.items():
        m = make()
        m["name"] = name
        prefabs[name] = m
    doc = {
        "version": 1,
        "//": "Visual models, made by engine/render/tools/make_models.py (edit that and run it). "
              "TractorModel1/2 paint with the scene's shared materials TractorPaint1/TractorPaint2, "
              "which the scene defines.",
        "materials": material_defs(),
        "prefabs": prefabs,
    }
    write(out, doc)
    write(os.path.join(os.path.dirname(out), "../showcase.json"), showcase())


if __name__ == "__main__":
    main()
