"""The fixed yard of "Level1", shared by every level: the implements standing in it and where they
hang on the tractor. (What a single level adds, its spots, markers, wheat and so on, is in
levels.py.)

World: metres, y up; the tractor starts at the origin facing +z, so +x is on the player's left.
The ploughing field covers x 10..60, z 20..80; the wheat stages x -60..-10, z 20..80.
"""


def rear(number, index, tag, name, label, x, model, width, height=1.2):
    """An implement coupled on the rear hitch, standing behind the tractor's start, drawbar to +z."""
    return {
        "number": number, "index": index, "button": number - 1, "tag": tag, "label": label,
        "activator": f"{name}Activator", "model": model,
        # The body stops a reversing tractor with its hitch inside the coupling volume.
        "ground": {"name": name, "pos": (x, 0, -9), "volume": (0, 0.6, 2.2), "volumeSize": (1.6, 1.2, 2.4),
                   "solid": ((width, height, 2.5), (0, height / 2, 0.15)),
                   "extra": [("Drawbar", (0, 0.55, 1.4), (0.2, 0.15, 1.2))]},
        "mounted": {"name": name, "pos": (0, 0, -3.3), "size": (width, 0.6, 1.4)},
        # Low over the implement: the start camera looks over the tractor at it, and a higher
        # arrow would stand in front of the tractor in the picture.
        "arrow": (x, 2.4, -9),
    }


# Each implement: its coupling number (the int its coupling button passes to Cutter.Attach), its
# index in Cutter's lists (EquipmentActivators, Arrows), its coupling button (AttachBtn<button>),
# its tag, where it stands on the ground and where it hangs when coupled.
IMPLEMENTS = [
    rear(1, 0, "Rower", "Plough", "plough", 0, "PloughModel", 2.4) | {"lower": "RowerDown"},
    rear(2, 1, "SeedLine", "SeedLine", "seed line", -7, "SeedLineModel", 4.0),
    rear(3, 2, "SeedDrop", "SeedDrop", "seed drop", 7, "SeedDropModel", 1.6, 1.6),
    rear(4, 3, "WaterTank", "WaterTank", "water tank", -14, "WaterTankModel", 1.8, 1.6),
    rear(5, 4, "PestTank", "PestTank", "pesticide tank", 14, "PestTankModel", 6.0, 1.6),
    {
        "number": 6, "index": 5, "button": 5, "tag": "Lorry", "label": "trailer", "activator": "LorryActivator",
        "model": "LorryModel",
        "ground": {"name": "Lorry", "pos": (-22, 0, -10), "volume": (0, 0.6, 2.8), "volumeSize": (1.6, 1.2, 2.4),
                   "solid": ((2.6, 2.0, 4.6), (0, 1.0, 0))},
        "mounted": {"name": "Lorry", "pos": (0, 0, 0), "size": (2.2, 1.3, 4.6)},
        "arrow": (-22, 3.0, -10),
    },
    {
        # Coupled on the front hitch by driving forward into it.
        "number": 9, "index": 6, "button": 8, "tag": "Cutter", "label": "cutter", "activator": "CutterActivator",
        "model": "CutterModel",
        # The body stops the tractor with its front hitch inside the coupling volume.
        # Ahead on the right, past the turn to the ploughing field: a tractor that drives straight
        # on from the start passes it by; bear a little right and drive into it.
        "ground": {"name": "Cutter", "pos": (-4, 0, 24), "volume": (0, 0.6, -1.4), "volumeSize": (1.6, 1.2, 2.4),
                   "solid": ((3.2, 1.2, 1.4), (0, 0.6, 0.1))},
        "mounted": {"name": "Cutter", "pos": (0, 0, 3.4), "size": (3.4, 0.8, 1.2)},
        "lower": "TractorCutterDown",
        "arrow": (-4, 4.5, 24),
    },
]

# Coupling buttons AttachBtn0..8: button k passes number k + 1, the last one 9 (the cutter).
ATTACH_BUTTONS = 9


def by_number(number):
    return next(i for i in IMPLEMENTS if i["number"] == number)


def by_index(index):
    return next(i for i in IMPLEMENTS if i["index"] == index)
