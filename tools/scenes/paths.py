"""The paths of objects that one file places and another file refers to (a behaviour's field, a
button's binding, a scenario or walkthrough line). The file that places the object builds it from
these names, so a rename here moves both ends; paths used inside one file stay in that file.

Grouped by scene; each entry says which file places the object.
"""


def name(path):
    """The object's own name: the last part of its path."""
    return path.rsplit("/", 1)[1]


class Main:
    # main/menu.json (frontend/tools/make_menu.py)
    MENU_CANVAS = "/MenuCanvas"
    PLAY = "/MenuCanvas/Play"
    SHOW_PRIVACY = "/MenuCanvas/ShowPrivacy"
    PRIVACY_PANEL = "/MenuCanvas/PrivacyPanel"
    LEADERBOARD_BUTTON = "/MenuCanvas/Leaderboard"
    ACHIEVEMENTS_BUTTON = "/MenuCanvas/Achievements"
    SHARE_BUTTON = "/MenuCanvas/Share"
    PRIVACY = "/Privacy"  # privacy
    SOCIAL = "/Social"  # LeaderboardManager and Share


class Selection:
    # LevelSelection.json (frontend/tools/make_level_selection.py)
    MANAGER = "/SelectionManager"
    # levelselection/ui.json (frontend/tools/make_selection_ui.py)
    CANVAS = "/Canvas"
    GRID_PANEL = "/Canvas/LevelSelectionPanel"
    GRID = "/Canvas/LevelSelectionPanel/Grid"
    COLOUR_SELECTION = "/Canvas/ColorSelction"
    TRACTOR_STEP = "/Canvas/ColorSelction/TractorSelection"
    SELECT = "/Canvas/ColorSelction/TractorSelection/Select"
    COLOUR_STEP = "/Canvas/ColorSelction/ColorSelction2"
    PAINT = "/Canvas/ColorSelction/ColorSelction2/Paint"
    SWATCH = "/Canvas/ColorSelction/ColorSelction2/Paint/Swatch"  # ColorPicker
    MODE = "/Canvas/ColorSelction/ColorSelction2/Mode"
    START = "/Canvas/ColorSelction/ColorSelction2/Start"
    CONFIRMATION = "/Canvas/ColorSelction/confirmationPanel"
    LOADING = "/Canvas/LoadingPanel"
    # levelselection/showroom.json (frontend/tools/make_showroom.py)
    SHOWROOM = "/Showroom"
    SHOWROOM_CAMERA = "/ShowroomCamera"
    VIEW = "/ShowroomView"  # CameraChange
    VIEW_BUTTON = "/Canvas/ColorSelction/View"  # levelselection/ui.json

    @staticmethod
    def level_button(n):
        return f"{Selection.GRID}/Level{n}"

    @staticmethod
    def lock(n):
        return f"{Selection.GRID}/Level{n}/Lock"

    @staticmethod
    def tick(n):
        """The tick on a completed level's button."""
        return f"{Selection.GRID}/Level{n}/Tick"

    @staticmethod
    def best_time(n):
        return f"{Selection.GRID}/Level{n}/Best"

    GUIDE = "/Canvas"  # SelectionGuide
    SIMULATION_MARK = "/Canvas/ColorSelction/ColorSelction2/Mode/SimulationChosen"
    ARCADE_MARK = "/Canvas/ColorSelction/ColorSelction2/Mode/ArcadeChosen"


class Level1:
    # Level1.json (level/tools/make_level1.py)
    MANAGER = "/Manager"  # the Cutter

    # level1/vehicles.json (level/tools/make_vehicles.py)
    TRACTOR = "/Tractor"
    HITCH = "/Tractor/Attach"
    TRAILER = "/Tractor/Trailer"  # the hitch frame
    HARVESTER = "/Harvester"
    LORRY = "/Lorry"  # the trailer as coupled
    CAMERA = "/CameraRig/Camera"
    TRACTOR_CAM = "/TractorCam"
    HARVESTER_CAM = "/HarvesterCam"
    START_POINTS = "/StartPoints"

    @staticmethod
    def mounted(name):
        """An implement as mounted on the tractor (the lorry hangs on the hitch instead)."""
        return f"{Level1.TRACTOR}/{name}"

    # The mounted plough's model: its animator sets the plough down (the field's segments point
    # at it).
    PLOUGH_MODEL = "/Tractor/Plough/Model"

    @staticmethod
    def start_point(name):
        return f"{Level1.START_POINTS}/{name}"

    # level1/equipment.json (level/tools/make_equipment.py)
    EQUIPMENT = "/Equipment"
    ARROWS = "/Equipment/Arrows"

    @staticmethod
    def activator(name):
        return f"{Level1.EQUIPMENT}/{name}"

    @staticmethod
    def arrow(n):
        return f"{Level1.ARROWS}/Arrow{n}"

    # level1/triggers.json (level/tools/make_triggers.py)
    LEVEL_TRIGGERS = "/LevelTriggers"
    ARROW_TRIGGERS = "/LevelTriggers/ArrowTriggers"
    WHEAT = "/Wheat"
    THRESHER = "/Thresher"

    @staticmethod
    def arrow_trigger(n):
        return f"{Level1.ARROW_TRIGGERS}/ArrowTrigger{n}"

    @staticmethod
    def spot(name):
        return f"{Level1.LEVEL_TRIGGERS}/{name}"

    @staticmethod
    def wheat(name):
        return f"{Level1.WHEAT}/{name}"

    # level1/field.json (fieldwork/tools/make_field.py)
    FARMS = "/Farms"
    FARMS2 = "/Farms2"
    FARM_INDICATOR = "/FarmIndicator"

    # Any segment of the field carries the plough-lowering handler the plough's coupling button
    # calls.
    FIRST_SEGMENT = "/Farms/A_0_0"

    @staticmethod
    def region_flag(n):
        return f"{Level1.FARM_INDICATOR}/Region{n}"

    # level1/completion.json (objectives/tools/make_completion.py)
    COMPLETION_MANAGER = "/LevelCompleteManager"
    FARMERS = "/Farmers"
    COMPLETION_MARKERS = "/CompletionMarkers"

    @staticmethod
    def marker(name):
        return f"{Level1.COMPLETION_MARKERS}/{name}"

    # level1/courses/<name>.json (level/tools/make_courses.py), below the course's marker
    @staticmethod
    def course(c):
        return f"{Level1.marker(c.under)}/{c.name}"

    # The working volumes of the harvest and the sprays, on the vehicles (level/tools/make_vehicles.py
    # places them from fieldwork/tools/harvest_parts.py).
    HARVESTER_HEAD = "/Harvester/Head"  # ParticleSystemCutter
    CUTTER_BLADE = "/Tractor/Cutter/Blade"  # TractorCutterAnim
    CUTTER_MODEL = "/Tractor/Cutter/Model"  # its animator lowers the cutter
    LORRY_GRAIN = "/Lorry/Grain"  # the grain the harvester pours onto the trailer

    @staticmethod
    def sprayer(tank):
        """The sprayer of a mounted tank ("PestTank", "WaterTank"): WheatColorChange."""
        return f"{Level1.TRACTOR}/{tank}/Sprayer"

    # level1/wheat.json (fieldwork/tools/make_wheat.py), inside /Wheat
    FIELD_FARMERS = "/Wheat/Farmers"  # the farmers of the harvest and spray completions

    @staticmethod
    def wheat_marker(field, n):
        """The region marker n of a wheat field."""
        return f"{Level1.WHEAT}/{field}/Markers/Region{n}"

    @staticmethod
    def straw_row(n):
        return f"{Level1.WHEAT}/WheatFulLength/Straw/Row{n}"

    @staticmethod
    def wheat_piece(field, n):
        """The n-th slice of a wheat field in driving order."""
        return f"{Level1.WHEAT}/{field}/W{n}"

    # level1/thresher.json (fieldwork/tools/make_thresher.py)
    THRESHER_BAY = "/Thresher/Bay"  # ThresherControl

    # The hand-over of the harvester's grain: no level's flow includes it (level1/wheat.json)
    GRAIN_HAND_OVER = "/GrainHandOver"

    # level1/ui.json (level/tools/make_ui.py)
    CANVAS = "/Canvas"
    TIME_TEXT = "/Canvas/TimeText"
    SLIDERS = "/Canvas/Sliders"
    WORK_SLIDER = "/Canvas/Sliders/Slider0"  # harvest measure
    FIELD_SLIDER = "/Canvas/Sliders/Slider1"  # ploughing counter
    VOLUME_ON = "/Canvas/VolumeOn"
    VOLUME_OFF = "/Canvas/Volumeoff"
    ATTACH_BUTTONS = "/Canvas/AttachButtons"
    DETACH = "/Canvas/DetachBtn"
    HINT_REVERSE = "/Canvas/Hints/ReverseOnly"
    HINT_FORWARD = "/Canvas/Hints/ForwardOnly"
    HINT_CUTTER_FRONT = "/Canvas/Hints/CutterFront"  # the cutter volume's own front hint
    GUIDE_HINT = "/Canvas/Hints/Guide"  # the first-run hints of level 1
    FLAG_HINT = "/Canvas/Hints/Flag"  # "Start where the flag is"
    STEERING_BUTTON = "/Canvas/ChangeControls"
    WORK_ICON = "/Canvas/WorkIcon"
    FAIL_REASON = "/Canvas/LevelFailPanel/Reason"
    TIME_LEFT = "/Canvas/LevelComplete/TimeLeft"
    BEST_TIME = "/Canvas/LevelComplete/Best"
    INSTRUCTIONS = "/Canvas/Instructions"
    PAUSE_PANEL = "/Canvas/PausePanel"
    FAIL_PANEL = "/Canvas/LevelFailPanel"
    ADS = "/Canvas/LevelFailPanel/Ads"
    LEVEL_COMPLETE = "/Canvas/LevelComplete"
    COMPLETION_SCORE = "/Canvas/LevelComplete/Score"  # TimeLeftScore, LeaderboardManager
    POST_SCORE = "/Canvas/LevelComplete/Score/PostScore"

    # The work buttons (level/tools/make_ui.py places them from fieldwork/tools/harvest_parts.py).
    WORK_BUTTONS = "/Canvas/WorkButtons"
    CUTTING_BUTTONS = "/Canvas/WorkButtons/Cutting"  # ButtonActivator's entry 0
    # Inside it, one group per level that cuts, which that level's start switches on (the
    # level's ArrowTriggers entry), so each level shows its own cutting button.
    CUTTER_GATE = "/Canvas/WorkButtons/Cutting/TractorCutter"
    HEAD_GATE = "/Canvas/WorkButtons/Cutting/HarvesterHead"
    CUTTER_DOWN = "/Canvas/WorkButtons/Cutting/TractorCutter/CutterDown"
    HEAD_BUTTON = "/Canvas/WorkButtons/Cutting/HarvesterHead/Head"
    HEAD_HINT = "/Canvas/WorkButtons/Cutting/HarvesterHead/Hint"
    HEAD_ARROW = "/Canvas/WorkButtons/Cutting/HarvesterHead/FieldArrow"
    # Entries 1 and 2, each holding its button: the trigger shows the group on every entry, and a
    # pressed button stays hidden within it.
    PEST_SPRAYING = "/Canvas/WorkButtons/PestSpray"
    WATER_SPRAYING = "/Canvas/WorkButtons/WaterSpray"
    PEST_SPRAY = "/Canvas/WorkButtons/PestSpray/Spray"
    WATER_SPRAY = "/Canvas/WorkButtons/WaterSpray/Water"
    GRAIN_BUTTON = "/Canvas/WorkButtons/GrainBtn"
    CARRY_BUTTON = "/Canvas/WorkButtons/Thresher/Carry"
    THRESH_BUTTON = "/Canvas/WorkButtons/Thresher/Start"
    BALE_BUTTON = "/Canvas/WorkButtons/Thresher/Bale"

    @staticmethod
    def attach_button(n):
        return f"{Level1.ATTACH_BUTTONS}/AttachBtn{n}"

    @staticmethod
    def percent(slider):
        """The label beside a progress bar with the work done in percent."""
        return f"{slider}/Percent"

    # level1/guide.json (level/tools/make_guide.py)
    GUIDE = "/Guide"  # LevelGuide
    GUIDE_TOLD = "/Guide/FlagTold"  # on once the flag hint has shown
    FIELD_GUARDS = "/Guide/FieldGuards"  # RegionGuard over each region of the ploughing field

    @staticmethod
    def instruction(n):
        return f"{Level1.INSTRUCTIONS}/Panel{n}"

    @staticmethod
    def ad(n):
        return f"{Level1.ADS}/Ad{n}"
