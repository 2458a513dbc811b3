"""Where things stand in the Level1 yard (metres, y up, the tractor starts at the origin facing +z).
The ploughing field covers x 10..60, z 20..80; the wheat stages x -60..-10, z 20..80."""


def rear(number, index, tag, name, x, model, width, height=1.2):
    """An implement coupled on the rear hitch, standing behind the tractor's start, drawbar to +z."""
    return {
        "number": number, "index": index, "button": number - 1, "tag": tag,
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


IMPLEMENTS = [
    rear(1, 0, "Rower", "Plough", 0, "PloughModel", 2.4) | {"lower": "RowerDown"},
    rear(2, 1, "SeedLine", "SeedLine", -7, "SeedLineModel", 4.0),
    rear(3, 2, "SeedDrop", "SeedDrop", 7, "SeedDropModel", 1.6, 1.6),
    rear(4, 3, "WaterTank", "WaterTank", -14, "WaterTankModel", 1.8, 1.6),
    rear(5, 4, "PestTank", "PestTank", 14, "PestTankModel", 6.0, 1.6),
    {
        "number": 6, "index": 5, "button": 5, "tag": "Lorry", "activator": "LorryActivator",
        "model": "LorryModel",
        "ground": {"name": "Lorry", "pos": (-22, 0, -10), "volume": (0, 0.6, 2.8), "volumeSize": (1.6, 1.2, 2.4),
                   "solid": ((2.6, 2.0, 4.6), (0, 1.0, 0))},
        "mounted": {"name": "Lorry", "pos": (0, 0, 0), "size": (2.2, 1.3, 4.6)},
        "arrow": (-22, 3.0, -10),
    },
    {
        # Coupled on the front hitch by driving forward into it.
        "number": 9, "index": 6, "button": 8, "tag": "Cutter", "activator": "CutterActivator",
        "model": "CutterModel",
        # The body stops the tractor with its front hitch inside the coupling volume.
        "ground": {"name": "Cutter", "pos": (0, 0, 11), "volume": (0, 0.6, -1.4), "volumeSize": (1.6, 1.2, 2.4),
                   "solid": ((3.2, 1.2, 1.4), (0, 0.6, 0.1))},
        "mounted": {"name": "Cutter", "pos": (0, 0, 3.4), "size": (3.4, 0.8, 1.2)},
        "lower": "TractorCutterDown",
        "arrow": (0, 4.5, 11),
    },
]

THRESHER = {"pos": (-28, 0, -28), "arrow": (-28, 6, -28)}

# Per-level guidance; entry 8 is never used.
ARROW_TRIGGERS = [(0, 0, 0)] * 16

# Spots the couplings and the level setup switch on (hauling levels and button triggers).
LEVEL_SPOTS = [
    ("Level3Trigger", (-40, 0, 11)),        # level 14: grain from the harvester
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
    ("TractorPosition", (-40, 0, 18), (0, 90, 0)),  # where the harvester waits in level 14
]

WHEAT = [
    ("WheatGreen", (-35, 0, 50), (50, 0.6, 60), "WheatGreenCrop"),
    ("WheatLightYellow", (-35, 0, 50), (50, 0.9, 60), "WheatLightCrop"),
    ("WheatFulLength", (-35, 0, 50), (50, 1.2, 60), "WheatRipeCrop"),
    ("WheatLevel11", (-35, 0, 50), (30, 1.2, 30), "WheatRipeCrop"),
]

# One sentence per level: the task, and where its implement stands as the player sees it (the
# start camera looks along +z, so +x is on the left).
INSTRUCTIONS = [
    "The plough stands right behind you: back up to it, couple it and plough the whole field.",
    "Couple the seed line (behind you, on the right) and draw seed lines over the ploughed field.",
    "Couple the seed drop (behind you, on the left) and sow the whole field.",
    "Couple the pesticide tank (behind you, on the left) and spray the green wheat.",
    "Couple the water tank (behind you, on the right) and water the light-yellow wheat.",
    "Drive into the cutter ahead of you to mount it, then cut the ripe wheat.",
    "Couple the trailer (behind you, far right), load the cows and take them to the marker.",
    "Load the fertilizer onto your trailer and take it to the marker.",
    "Drive to the thresher and turn the wheat into straw bales.",
    "Couple the trailer (behind you, far right), load the bales and take them to the marker.",
    "Couple the trailer (behind you, far right), load the wheat and take it to the marker.",
    "Load the logs onto your trailer and take them to the marker.",
    "Drive the harvester and cut the whole wheat field.",
    "Couple the trailer (behind you, far right) and bring the harvester's grain to the marker.",
    "Couple the trailer (behind you, far right), load the fertilizer sacks and take them to the marker.",
]
