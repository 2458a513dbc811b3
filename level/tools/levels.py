"""The fifteen levels, one entry each: everything a level puts in the yard of "Level1" and what its
start switches on. Edit a level here and run `bash scripts/make_scenes.sh`; the generators place
the objects from this table:

    field            where it goes                                  placed by
    start            /StartPoints/<name>                            level/tools/make_vehicles.py
    arrow_trigger    /LevelTriggers/ArrowTriggers/ArrowTrigger<k>   level/tools/make_triggers.py
    spots            /LevelTriggers/<name>                          level/tools/make_triggers.py
    wheat            /Wheat/<name>                                  level/tools/make_triggers.py
                     (a WheatField: fieldwork/tools/make_wheat.py, level1/wheat.json inside /Wheat)
    thresher         /Thresher                                      fieldwork/tools/make_harvest.py
    markers          /CompletionMarkers/<name>                      objectives/tools/make_completion.py
    instruction      /Canvas/Instructions/Panel<n - 1>              level/tools/make_ui.py
    task             the level's button in the level grid           frontend/tools/make_selection_ui.py
    fail_volumes     none yet: the generator that brings FailTrigger places levels.every("fail_volumes")
    courses          <marker>/<name> (level1/courses/<name>.json)       level/tools/make_courses.py
                     (included below the object named `under`, whose switching on starts it)

An object one level brings and later levels show too (a wheat stage, a spot) is written in the
first level that needs it; the later levels switch it on through their `setup` (or a coupling
arms it) and say so in a note. Names are the names the behaviours' fields use (Cutter's field
`Level5Trigger` points at /LevelTriggers/Level5Trigger): a new name needs its field.

`time_limit`, `setup`, `offers`, `vehicle` and `start` describe what Cutter's level row does
(level/cutter.cpp: the code, not this table, decides); the level table scenarios
(tests/scenarios/level/level_table_*.scn, written by level/tools/make_table_scenarios.py) check
the code against them.

Today levels 1 to 3 play to the end; the objects of levels 4 to 15 are placeholders (the wheat
stages as placed shapes, spots and markers as marker models) waiting for their behaviours.
Positions are metres in the yard (see yard.py and docs/levels.md).
"""
from dataclasses import dataclass, field
from typing import Optional, Tuple

Vec = Tuple[float, float, float]


@dataclass
class Start:
    """Where the level start puts its vehicle (position, then rotation in degrees)."""
    name: str  # the object under /StartPoints, a Cutter field of the same name
    at: Vec
    rot: Vec = (0, 0, 0)
    vehicle: str = "Tractor"  # "Tractor" or "Harvester"


@dataclass
class Spot:
    """A volume the level start or a coupling switches on: a loading spot, the grain spot, a
    tractor-change spot, the button trigger."""
    name: str
    at: Vec
    note: str = ""


@dataclass
class Wheat:
    """A wheat stage: a field of standing wheat, today one placed shape of `size`."""
    name: str
    at: Vec
    size: Vec
    material: str


@dataclass
class WheatField:
    """A field of standing wheat slices that a cutter or a sprayer works region by region (laid out
    by fieldwork/tools/wheat_field.py)."""
    name: str
    crop: str  # how it looks: "green", "light yellow", "ripe"


@dataclass
class Marker:
    """A completion marker (LevelCompleteTriggers): the rig's "FillTrigger" body reaching it
    completes the level. `unloading` places the unloading scene that marker plays (level 14)."""
    name: str
    at: Vec
    unloading: Optional[Vec] = None


@dataclass
class Thresher:
    at: Vec
    arrow: Vec  # Arcade's guidance arrow over it (/Equipment/Arrows/Arrow7)


@dataclass
class FailVolume:
    """A place the hitch must not enter (FailTrigger), shown to the player as such."""
    name: str
    at: Vec
    size: Vec
    note: str = ""


@dataclass
class Course:
    """A checkpoint course: the checkpoints in the order they are driven (world points on the
    ground; each gate faces the way to the next one, the last the way to the marker). The course
    starts when the completion marker `under` is armed, and its guidance arrow stands at `arrow`,
    where the route begins."""
    name: str
    checkpoints: list = field(default_factory=list)
    under: str = ""  # a marker of the same level
    arrow: Vec = (0, 0, 0)


@dataclass
class Level:
    number: int
    task: str  # its button's second line in the level grid
    instruction: str  # the one sentence of its instruction panel
    time_limit: int  # seconds
    setup: list  # the Cutter fields its level start switches on, in order
    offers: Optional[int] = None  # Arcade: the implement (index in yard.IMPLEMENTS) offered with an arrow
    vehicle: str = "Tractor"  # the vehicle its level start makes drivable
    start: Optional[Start] = None
    arrow_trigger: Vec = (0, 0, 0)
    spots: list = field(default_factory=list)
    wheat: list = field(default_factory=list)
    thresher: Optional[Thresher] = None
    markers: list = field(default_factory=list)
    fail_volumes: list = field(default_factory=list)
    courses: list = field(default_factory=list)
    note: str = ""


LEVELS = [
    Level(1, "Plough",
          "The plough stands right behind you: back up to it, couple it and plough the whole field.",
          time_limit=180, offers=0,
          setup=["ArrowTriggers[0]", "Farms", "TractorCam", "InstructionPanels[0]", "Slider[1]", "FarmIndicator"],
          note="The level start also points /CameraRig/Camera at the tractor."),
    Level(2, "Seed lines",
          "Couple the seed line (behind you, on the right) and draw seed lines over the ploughed field.",
          time_limit=180, offers=1,
          setup=["ArrowTriggers[1]", "TractorCam", "Farms", "InstructionPanels[1]", "Slider[1]", "FarmIndicator"]),
    Level(3, "Sow seed",
          "Couple the seed drop (behind you, on the left) and sow the whole field.",
          time_limit=180, offers=2,
          setup=["ArrowTriggers[2]", "TractorCam", "Farms", "InstructionPanels[2]", "Slider[1]", "FarmIndicator"]),
    Level(4, "Spray pest",
          "Couple the pesticide tank (behind you, on the left), press Spray at the wheat and spray it all, round by round.",
          time_limit=240, offers=4,
          setup=["ArrowTriggers[3]", "WheatGreen", "TractorCam", "InstructionPanels[3]", "ButtonTrigger", "Slider[0]",
                 "FarmIndicator"],
          spots=[Spot("ButtonTrigger", (-23, 0, 20),
                      "on the way into the wheat field: shows the spray, head and cutter buttons; also on in level 13 "
                      "and when a tank or the cutter is coupled")],
          wheat=[WheatField("WheatGreen", "green")]),
    Level(5, "Water",
          "Couple the water tank (behind you, on the right), press Water at the wheat and water it all, round by round.",
          time_limit=180, offers=3,
          setup=["ArrowTriggers[4]", "TractorCam", "InstructionPanels[4]", "WheatLightYellow", "Slider[0]",
                 "FarmIndicator"],
          wheat=[WheatField("WheatLightYellow", "light yellow")]),
    Level(6, "Harvest",
          "Drive into the cutter ahead of you on the right to mount it, lower it at the wheat and cut it all, round by round.",
          time_limit=180, offers=6,
          setup=["ArrowTriggers[5]", "TractorCam", "WheatFulLength", "InstructionPanels[5]", "Slider[0]",
                 "FarmIndicator"],
          wheat=[WheatField("WheatFulLength", "ripe")],
          note="WheatFulLength also stands in levels 12 and 13."),
    Level(7, "Haul cows",
          "Couple the trailer (behind you, far right), load the cows and take them to the marker.",
          time_limit=360, offers=5,
          setup=["ArrowTriggers[6]", "Farms", "TractorCam", "InstructionPanels[6]"],
          spots=[Spot("Level5Trigger", (-50, 0, -15), "cows; armed when the trailer is coupled")],
          markers=[Marker("Marker7", (-30, 0, -44))]),
    Level(8, "Fertilizer",
          "Load the fertilizer onto your trailer and take it to the marker.",
          time_limit=260,
          setup=["ArrowTriggers[7]", "WheatGreen", "InstructionPanels[7]", "TractorCam", "Trailer", "Lorry",
                 "Level8Trigger"],
          start=Start("TractorLevel8Transform", (-40, 0, -5)),
          spots=[Spot("Level8Trigger", (-50, 0, -32), "fertilizer; on from the start")],
          markers=[Marker("Marker8", (-20, 0, -44))],
          note="Starts with the trailer coupled; WheatGreen is scenery here."),
    Level(9, "Thresh",
          "Back up to the thresher, thresh the wheat three times and make three straw bales.",
          time_limit=280,
          setup=["ArrowTriggers[9]", "TractorCam", "InstructionPanels[8]", "Arrows[7]", "Thresher"],
          thresher=Thresher((-28, 0, -28), arrow=(-28, 6, -28)),
          note="From this level on, level n uses ArrowTriggers[n] (entry 8 is never used)."),
    Level(10, "Bales",
          "Couple the trailer (behind you, far right), load the bales and take them to the marker.",
          time_limit=340, offers=5,
          setup=["ArrowTriggers[10]", "TractorCam", "InstructionPanels[9]"],
          spots=[Spot("LevelBaleTrigger", (40, 0, -25), "bales; armed when the trailer is coupled")],
          markers=[Marker("Marker10", (-10, 0, -44))]),
    Level(11, "Wheat",
          "Couple the trailer (behind you, far right), load the wheat and take it to the marker.",
          time_limit=360, offers=5,
          setup=["ArrowTriggers[11]", "TractorCam", "InstructionPanels[10]", "WheatLevel11"],
          spots=[Spot("Level11Trigger", (-50, 0, 5), "wheat; armed when the trailer is coupled")],
          wheat=[Wheat("WheatLevel11", (-35, 0, 50), (30, 1.2, 30), "WheatRipeCrop")],
          markers=[Marker("Marker11", (0, 0, -44))]),
    Level(12, "Logs",
          "Load the logs onto your trailer and take them to the marker.",
          time_limit=260,
          setup=["ArrowTriggers[12]", "WheatFulLength", "InstructionPanels[11]", "TractorCam", "Trailer", "Lorry",
                 "LevelLogsTrigger"],
          start=Start("TractorTop", (30, 0, -20)),
          spots=[Spot("LevelLogsTrigger", (40, 0, 5),
                      "logs; on from the start; level 15 in Simulation loads its sacks here too")],
          markers=[Marker("Marker12", (10, 0, -44))],
          note="Starts with the trailer coupled."),
    Level(13, "Harvester",
          "Drive the harvester to the wheat, lower its head and cut it all, round by round.",
          time_limit=180, vehicle="Harvester",
          setup=["ArrowTriggers[13]", "WheatFulLength", "HarvesterCam", "InstructionPanels[12]", "Slider[0]",
                 "FarmIndicator", "ButtonTrigger"],
          note="The level grid goes straight to loading: no tractor, mode or colour step."),
    Level(14, "Grain",
          "Couple the trailer (behind you, far right) and bring the harvester's grain to the marker.",
          time_limit=280, offers=5,
          setup=["ArrowTriggers[14]", "TractorCam", "InstructionPanels[13]"],
          start=Start("TractorPosition", (-40, 0, 18), rot=(0, 90, 0), vehicle="Harvester"),
          spots=[Spot("Level3Trigger", (-40, 0, 11), "grain from the harvester; armed when the trailer is coupled")],
          markers=[Marker("Marker14", (30, 0, -34), unloading=(30, 0, -38))],
          courses=[Course("Course14", [(-30, 0, 4), (-8, 0, 3), (24, 0, -6)], under="Marker14", arrow=(-36, 5, 9))]),
    Level(15, "Sacks",
          "Couple the trailer (behind you, far right), load the fertilizer sacks and take them to the marker.",
          time_limit=320, offers=5,
          setup=["ArrowTriggers[15]", "TractorCam", "InstructionPanels[14]"],
          spots=[Spot("LevelSackOnceTrigger", (25, 0, -35), "sacks in Arcade; armed when the trailer is coupled")],
          markers=[Marker("Marker15", (20, 0, -44))],
          note="In Simulation the coupled trailer arms level 12's LevelLogsTrigger instead."),
]


def level(n):
    return LEVELS[n - 1]


def arrow_trigger_index(n):
    """The entry of Cutter.ArrowTriggers level n switches on: n - 1 up to level 8, n from level 9."""
    return n - 1 if n <= 8 else n


def every(kind):
    """Every object of one kind ("spots", "wheat", "markers", ...) over all levels, in level order;
    a name given twice is an error."""
    seen = {}
    out = []
    for lv in LEVELS:
        for thing in getattr(lv, kind):
            if thing.name in seen:
                raise SystemExit(f"levels.py: {kind} '{thing.name}' is given by level {seen[thing.name]} "
                                 f"and level {lv.number}")
            seen[thing.name] = lv.number
            out.append(thing)
    return out
