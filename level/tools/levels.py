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
    tractor-change spot, the button trigger.

    A hauling spot (`kind` "loading", "grain" or "change"; objectives/tools/hauling.py builds it)
    is a painted bay the rig drives through towards `heading` (degrees about y, 0 = +z); `at` is
    the bay's middle. `loads` are what it puts on the trailer (hauling.LOADS, "Grain" for the
    grain spot); `arms` is what its sequence switches on at the end: a marker, or the change spot
    the level goes on to. A change spot's `loads` are its level's load, for the trailer backing
    into it (the loading rows do not look at the spot)."""
    name: str
    at: Vec
    note: str = ""
    heading: float = 0
    kind: str = ""
    loads: tuple = ()
    arms: str = ""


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
    """A place the hitch must not enter (FailTrigger), shown to the player as such. `place` names
    the kind of place (a key of FAIL_PLACES): its fail panel says why the level failed."""
    name: str
    at: Vec
    size: Vec
    note: str = ""
    place: str = ""


# The places a hitch must not reach in the hauling levels: the pond by the track south of the yard,
# the farmhouse garden beside the shed, the road beyond the fence. Their scenery stands in every
# level (objectives/tools/make_hauling.py); each hauling level keeps its own fail volumes over
# them, under its guidance trigger.
FAIL_PLACES = {
    "Pond": ((-16, 0, -37), (13, 0, 9)),
    "Garden": ((17, 0, -41), (11, 0, 8)),
    "Road": ((0, 0, -72), (150, 0, 7)),
}


def keep_out(level, *places):
    """The fail volumes of `level` over the given places."""
    return [FailVolume(f"{p}{level}", FAIL_PLACES[p][0], FAIL_PLACES[p][1], place=p) for p in places]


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
          "Couple the trailer and load the cows at the pen. They are too heavy for your tractor: swap to the "
          "four-wheel drive at the shed, then go to the barn.",
          time_limit=360, offers=5,
          setup=["ArrowTriggers[6]", "Farms", "TractorCam", "InstructionPanels[6]"],
          spots=[Spot("Level5Trigger", (-44, 0, -24), "cows at the pen; armed when the trailer is coupled",
                      heading=90, kind="loading", loads=("Cows",), arms="ChangeSpot7"),
                 Spot("ChangeSpot7", (0, 0, -24), "the four-wheel-drive tractor at the shed; armed by the cows",
                      heading=90, kind="change", loads=("Cows",), arms="Marker7")],
          markers=[Marker("Marker7", (45, 0, -34))],
          fail_volumes=keep_out(7, "Pond", "Garden", "Road")),
    Level(8, "Fertilizer",
          "Load the fertilizer at the store behind you, then take it to the green wheat field the arrow shows.",
          time_limit=260,
          setup=["ArrowTriggers[7]", "WheatGreen", "InstructionPanels[7]", "TractorCam", "Trailer", "Lorry",
                 "Level8Trigger"],
          start=Start("TractorLevel8Transform", (-40, 0, -4), rot=(0, 180, 0)),
          spots=[Spot("Level8Trigger", (-40, 0, -32), "fertilizer at the store; on from the start", heading=180,
                      kind="loading", loads=("Bags",), arms="Marker8")],
          markers=[Marker("Marker8", (-24, 0, 14))],
          fail_volumes=keep_out(8, "Pond", "Road"),
          note="Starts with the trailer coupled; WheatGreen is scenery here."),
    Level(9, "Thresh",
          "Back up to the thresher, thresh the wheat three times and make three straw bales.",
          time_limit=280,
          setup=["ArrowTriggers[9]", "TractorCam", "InstructionPanels[8]", "Arrows[7]", "Thresher"],
          thresher=Thresher((-28, 0, -28), arrow=(-28, 6, -28)),
          note="From this level on, level n uses ArrowTriggers[n] (entry 8 is never used)."),
    Level(10, "Bales",
          "Couple the trailer and load the bales at the stack. The barn track is soft: swap to the four-wheel "
          "drive at the shed, then go to the barn.",
          time_limit=340, offers=5,
          setup=["ArrowTriggers[10]", "TractorCam", "InstructionPanels[9]"],
          spots=[Spot("LevelBaleTrigger", (44, 0, -24), "bales at the stack; armed when the trailer is coupled",
                      heading=90, kind="loading", loads=("Bales",), arms="ChangeSpot10"),
                 Spot("ChangeSpot10", (0, 0, -24), "the four-wheel-drive tractor at the shed; armed by the bales",
                      heading=-90, kind="change", loads=("Bales",), arms="Marker10")],
          markers=[Marker("Marker10", (-45, 0, -34))],
          fail_volumes=keep_out(10, "Pond", "Garden", "Road")),
    Level(11, "Wheat",
          "Couple the trailer and load the cut wheat past the harvester. It is too heavy for your tractor: swap "
          "to the four-wheel drive at the shed, then go to the mill.",
          time_limit=360, offers=5,
          setup=["ArrowTriggers[11]", "TractorCam", "InstructionPanels[10]", "WheatLevel11"],
          spots=[Spot("Level11Trigger", (-58, 0, 4), "cut wheat; armed when the trailer is coupled", heading=180,
                      kind="loading", loads=("Wheat",), arms="ChangeSpot11"),
                 Spot("ChangeSpot11", (0, 0, -24), "the four-wheel-drive tractor at the shed; armed by the wheat",
                      heading=90, kind="change", loads=("Wheat",), arms="Marker11")],
          wheat=[Wheat("WheatLevel11", (-66, 0, 4), (4, 1.6, 7), "ModelStraw")],
          markers=[Marker("Marker11", (56, 0, -24))],
          fail_volumes=keep_out(11, "Pond", "Garden", "Road"),
          note="WheatLevel11 is the heap of cut wheat the loading takes onto the trailer."),
    Level(12, "Logs",
          "Load the logs at the wood pile ahead of you and take them to the farm store by the barn.",
          time_limit=260,
          setup=["ArrowTriggers[12]", "WheatFulLength", "InstructionPanels[11]", "TractorCam", "Trailer", "Lorry",
                 "LevelLogsTrigger"],
          start=Start("TractorTop", (50, 0, -16)),
          spots=[Spot("LevelLogsTrigger", (50, 0, 0),
                      "logs at the wood pile; on from the start; level 15 in Simulation loads its sacks here too",
                      heading=0, kind="loading", loads=("Logs", "Sacks"), arms="Marker12")],
          markers=[Marker("Marker12", (-45, 0, -34))],
          fail_volumes=keep_out(12, "Pond", "Garden", "Road"),
          note="Starts with the trailer coupled. Marker12, the farm store, takes level 15's sacks too."),
    Level(13, "Harvester",
          "Drive the harvester to the wheat, lower its head and cut it all, round by round.",
          time_limit=180, vehicle="Harvester",
          setup=["ArrowTriggers[13]", "WheatFulLength", "HarvesterCam", "InstructionPanels[12]", "Slider[0]",
                 "FarmIndicator", "ButtonTrigger"],
          note="The level grid goes straight to loading: no tractor, mode or colour step."),
    Level(14, "Grain",
          "Couple the trailer and drive it under the harvester's pipe to take its grain, then bring it to the "
          "silo.",
          time_limit=280, offers=5,
          setup=["ArrowTriggers[14]", "TractorCam", "InstructionPanels[13]"],
          start=Start("TractorPosition", (-40, 0, 18), rot=(0, 90, 0), vehicle="Harvester"),
          spots=[Spot("Level3Trigger", (-43.4, 0, 11.9), "grain from the harvester; armed when the trailer is coupled",
                      heading=-90, kind="grain", loads=("Grain",), arms="Marker14")],
          markers=[Marker("Marker14", (30, 0, -24), unloading=(30, 0, -38))],
          fail_volumes=keep_out(14, "Pond", "Garden", "Road"),
          courses=[Course("Course14", [(-62, 0, 0), (-50, 0, -24), (10, 0, -24)], under="Marker14",
                          arrow=(-61, 5, 10))]),
    Level(15, "Sacks",
          "Couple the trailer, load the fertilizer sacks where the bay lights up and take them to the farm "
          "store by the barn.",
          time_limit=320, offers=5,
          setup=["ArrowTriggers[15]", "TractorCam", "InstructionPanels[14]"],
          spots=[Spot("LevelSackOnceTrigger", (22, 0, -26), "sacks in Arcade; armed when the trailer is coupled",
                      heading=180, kind="loading", loads=("Sacks",), arms="Marker12")],
          fail_volumes=keep_out(15, "Pond", "Garden", "Road"),
          note="In Simulation the coupled trailer arms level 12's LevelLogsTrigger instead; both take the sacks "
               "to level 12's Marker12."),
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
