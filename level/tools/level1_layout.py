"""Where things stand in the Level1 yard (metres, y up, the tractor starts at the origin facing +z).
The ploughing field covers x 10..60, z 20..80; the wheat stages x -60..-10, z 20..80."""


def rear(number, index, tag, name, x, material, model, mesh="box"):
    """An implement coupled on the rear hitch, standing behind the tractor's start, drawbar to +z."""
    return {
        "number": number, "index": index, "button": number - 1, "tag": tag,
        "activator": f"{name}Activator", "material": material, "mesh": mesh,
        "ground": {"name": name, "pos": (x, 0, -9), "volume": (0, 0.6, 2.2), "volumeSize": (1.6, 1.2, 2.4), "model": model,
                   "modelPos": (0, 0.1 + model[1] / 2, 0),
                   "extra": [("Drawbar", (0, 0.55, 1.4), (0.2, 0.15, 1.2))]},
        "mounted": {"name": name, "pos": (0, 0, -3.3), "size": (model[0], 0.6, 1.4)},
        "mountedModel": (model[0], model[1], 1.4),
        "arrow": (x, 4.5, -9),
    }


IMPLEMENTS = [
    rear(1, 0, "Rower", "Plough", 0, "PloughOrange", (2.4, 0.6, 2.0)),
    rear(2, 1, "SeedLine", "SeedLine", -7, "SeederBlue", (2.8, 0.8, 1.6)),
    rear(3, 2, "SeedDrop", "SeedDrop", 7, "SeederGreen", (2.8, 1.2, 1.6)),
    rear(4, 3, "WaterTank", "WaterTank", -14, "WaterBlue", (1.8, 1.6, 2.2)),
    rear(5, 4, "PestTank", "PestTank", 14, "PestYellow", (1.8, 1.6, 2.2)),
    {
        "number": 6, "index": 5, "button": 5, "tag": "Lorry", "activator": "LorryActivator",
        "material": "LorryPaint", "mesh": "box",
        "ground": {"name": "Lorry", "pos": (-22, 0, -10), "volume": (0, 0.6, 2.8), "volumeSize": (1.6, 1.2, 2.4),
                   "model": (2.2, 1.3, 4.6),
                   "modelPos": (0, 1.3, 0),
                   "extra": [("Drawbar", (0, 0.6, 2.7), (0.2, 0.15, 1.0))]},
        "mounted": {"name": "Lorry", "pos": (0, 0, 0), "size": (2.2, 1.3, 4.6)},
        "arrow": (-22, 5, -10),
    },
    {
        # Coupled on the front hitch by driving forward into it.
        "number": 9, "index": 6, "button": 8, "tag": "Cutter", "activator": "CutterActivator",
        "material": "CutterSteel", "mesh": "box",
        "ground": {"name": "Cutter", "pos": (0, 0, 11), "volume": (0, 0.6, -1.6), "model": (5.5, 0.8, 1.2),
                   "modelPos": (0, 0.6, 0)},
        "mounted": {"name": "Cutter", "pos": (0, 0, 3.4), "size": (5.5, 0.8, 1.2)},
        "arrow": (0, 4.5, 11),
    },
]

THRESHER = {"pos": (-28, 0, -28), "arrow": (-28, 6, -28)}

# Per-level guidance; entry 8 is never used.
ARROW_TRIGGERS = [(0, 0, 0)] * 16

# Spots the couplings and the level setup switch on (hauling levels and button triggers).
LEVEL_SPOTS = [
    ("Level3Trigger", (-18, 0, 14)),        # level 14: grain from the harvester
    ("Level5Trigger", (-50, 0, -15)),       # level 7: cows
    ("Level8Trigger", (-50, 0, -32)),       # level 8: fertilizer
    ("Level11Trigger", (-50, 0, 5)),        # level 11: wheat
    ("LevelBaleTrigger", (40, 0, -25)),     # level 10: bales
    ("LevelLogsTrigger", (40, 0, 5)),       # levels 12 and 15 (Simulation): logs, sacks
    ("LevelSackOnceTrigger", (25, 0, -35)), # level 15 (Arcade): sacks
    ("ButtonTrigger", (-8, 0, 16)),         # spraying and cutting controls
]

START_POINTS = [
    ("TractorLevel8Transform", (-40, 0, -5), (0, 0, 0)),
    ("TractorTop", (30, 0, -20), (0, 0, 0)),
    ("TractorPosition", (-24, 0, 14), (0, 90, 0)),  # where the harvester waits in level 14
]

WHEAT = [
    ("WheatGreen", (-35, 0, 50), (50, 0.6, 60), "WheatGreenCrop"),
    ("WheatLightYellow", (-35, 0, 50), (50, 0.9, 60), "WheatLightCrop"),
    ("WheatFulLength", (-35, 0, 50), (50, 1.2, 60), "WheatRipeCrop"),
    ("WheatLevel11", (-35, 0, 50), (30, 1.2, 30), "WheatRipeCrop"),
]

INSTRUCTIONS = [
    "Couple the plough behind the tractor and plough the whole field.",
    "Couple the seed line and draw seed lines over the ploughed field.",
    "Couple the seed drop and sow the whole field.",
    "Couple the pesticide tank and spray the green wheat.",
    "Couple the water tank and water the light-yellow wheat.",
    "Mount the cutter on the front of the tractor and cut the ripe wheat.",
    "Couple the trailer, load the cows and take them to the marker.",
    "Load the fertilizer onto your trailer and take it to the marker.",
    "Drive to the thresher and turn the wheat into straw bales.",
    "Couple the trailer, load the bales and take them to the marker.",
    "Couple the trailer, load the wheat and take it to the marker.",
    "Load the logs onto your trailer and take them to the marker.",
    "Drive the harvester and cut the whole wheat field.",
    "Couple the trailer, take the grain from the harvester and deliver it.",
    "Couple the trailer, load the fertilizer sacks and take them to the marker.",
]
