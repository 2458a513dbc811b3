"""Writes assets/scenes/LevelSelection.json and levelselection/*.json."""
import os
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_ui import *

T = "/SelectionManager"
L = "LevelSelection"
GREEN = (60, 140, 60, 255)
ORANGE = (230, 160, 40, 255)
BLUE = (70, 130, 200, 255)
GREY = (110, 110, 110, 255)

TASKS = ["Plough", "Seed lines", "Sow seed", "Spray pest", "Water", "Harvest", "Haul cows",
         "Fertilizer", "Thresh", "Bales", "Wheat", "Logs", "Harvester", "Grain", "Sacks"]

# Level grid: 5 columns x 3 rows.
buttons = []
for n in range(1, 16):
    r, c = divmod(n - 1, 5)
    lock = {"name": "Lock", "components": [rect(stretch=True, layer=5),
                                            image((20, 28, 20, 238), rounding=12, blocks=True)],
            "children": [label("LockText", "LOCKED", size=(170, 40), fontSize=24,
                               colour=(240, 200, 90, 255))]}
    buttons.append(button(f"Level{n}", f"Level {n}\n{TASKS[n-1]}", T, L, "OpenLevel", arg=n,
                          offset=(-420 + 210 * c, -150 + 145 * r), size=(190, 120), colour=GREEN,
                          children=[lock]))

grid_panel = panel("LevelSelectionPanel", stretch=True, colour=(25, 45, 25, 170), children=[
    label("Title", "Choose a level", anchor=(0.5, 0), offset=(0, 70), size=(800, 70), fontSize=52,
          colour=(250, 220, 120, 255)),
    {"name": "Grid", "components": [rect(offset=(0, 20), size=(1100, 480))], "children": buttons},
    button("Back", "Back", T, L, "back", anchor=(0, 1), offset=(110, -60), size=(180, 70),
           colour=(190, 60, 50, 255)),
])

tractor_step = {"name": "TractorSelection", "components": [rect(stretch=True)], "children": [
    label("Title", "Choose your tractor", anchor=(0.5, 0), offset=(0, 70), size=(800, 70),
          fontSize=48, colour=(250, 220, 120, 255)),
    button("Previous", "<", T, L, "PreviousTractor", anchor=(0, 0.5), offset=(120, 0),
           size=(120, 120), colour=ORANGE),
    button("Next", ">", T, L, "NextTractor", anchor=(1, 0.5), offset=(-120, 0),
           size=(120, 120), colour=ORANGE),
    button("Select", "Select", T, L, "Select", anchor=(0.5, 1), offset=(0, -80),
           size=(300, 90), colour=GREEN),
    label("LockHint", "Tractor 2 opens after level 7", anchor=(0.5, 1), offset=(0, -150),
          size=(700, 40), fontSize=22, colour=(230, 230, 200, 255)),
]}

def colour_slider(name, y, colour, value):
    return {"name": name, "components": [rect(offset=(50, y), size=(300, 36)),
                                         {"type": "Slider", "min": 0, "max": 255, "value": value,
                                          "interactable": True, "fill": list(colour)}],
            "children": [label("Caption", name, offset=(-220, 0), size=(120, 36), fontSize=24,
                               align=1)]}

colour_step = {"name": "ColorSelction2", "active": False, "components": [rect(stretch=True)], "children": [
    panel("Mode", anchor=(0, 0.5), offset=(190, -60), size=(330, 340), colour=(20, 35, 20, 210),
          children=[
              label("Title", "Play mode", offset=(0, -130), size=(320, 50), fontSize=34,
                    colour=(250, 220, 120, 255)),
              button("Simulation", "Simulation", T, L, "Simulation", offset=(0, -45), size=(270, 76),
                     colour=BLUE),
              label("SimulationHint", "every implement, free coupling", offset=(0, 15), size=(360, 30),
                    fontSize=20),
              button("Arcade", "Arcade", T, L, "Arcade", offset=(0, 85), size=(270, 76), colour=ORANGE),
              label("ArcadeHint", "one implement, arrow to it", offset=(0, 145), size=(360, 30),
                    fontSize=20),
          ]),
    panel("Paint", anchor=(1, 0.5), offset=(-250, -60), size=(460, 340), colour=(20, 35, 20, 210),
          children=[
              label("Title", "Paint", offset=(0, -130), size=(420, 50), fontSize=34,
                    colour=(250, 220, 120, 255)),
              colour_slider("Red", -60, (220, 50, 40, 255), 200),
              colour_slider("Green", 0, (60, 180, 60, 255), 40),
              colour_slider("Blue", 60, (60, 100, 220, 255), 30),
              button("Apply", "Apply", T, L, "Apply", offset=(0, 130), size=(220, 70), colour=ORANGE),
          ]),
    button("Start", "START", T, L, "NextToLS", anchor=(0.5, 1), offset=(0, -80), size=(320, 90),
           colour=GREEN),
]}

confirm = modal("confirmationPanel", size=(560, 280), colour=(25, 35, 25, 240), active=False,
                layer=10, children=[
                    label("Question", "Keep this colour?", offset=(0, -60), size=(520, 60), fontSize=34),
                    button("Yes", "Yes", T, L, "ChangeColorYes", offset=(-130, 60), size=(220, 80),
                           colour=GREEN),
                    button("No", "No", T, L, "ChangeColorNo", offset=(130, 60), size=(220, 80),
                           colour=(190, 60, 50, 255)),
                ])

# Back to the menu from the tractor and colour steps (the level grid has its own Back).
menu_back = button("Menu", "Menu", T, L, "back", anchor=(0, 0), offset=(100, 50), size=(160, 64),
                   colour=(190, 60, 50, 255))
selection = {"name": "ColorSelction", "active": False, "components": [rect(stretch=True)],
             "children": [tractor_step, colour_step, menu_back, confirm]}

loading = panel("LoadingPanel", stretch=True, colour=(15, 25, 15, 255), active=False, layer=20,
                children=[label("Text", "Loading the farm...", size=(800, 80), fontSize=48,
                                colour=(250, 220, 120, 255))])

canvas = {"name": "Canvas", "components": [rect(stretch=True)],
          "children": [grid_panel, selection, loading]}

manager = {"name": "SelectionManager", "behaviours": [{"class": "LevelSelection", "fields": {
    "LoadingPanel": "/Canvas/LoadingPanel",
    "LevelLocks": [f"/Canvas/LevelSelectionPanel/Grid/Level{n}/Lock" for n in range(1, 16)],
    "Red": "/Canvas/ColorSelction/ColorSelction2/Paint/Red",
    "blue": "/Canvas/ColorSelction/ColorSelction2/Paint/Blue",
    "Green": "/Canvas/ColorSelction/ColorSelction2/Paint/Green",
    "ColorSelction": "/Canvas/ColorSelction",
    "TractorSelection": "/Canvas/ColorSelction/TractorSelection",
    "ColorSelction2": "/Canvas/ColorSelction/ColorSelction2",
    "LevelSelectionPanel": "/Canvas/LevelSelectionPanel",
    "confirmationPanel": "/Canvas/ColorSelction/confirmationPanel",
    "Tractor1": "/Showroom/Tractor1",
    "Tractor2": "/Showroom/Tractor2",
    "SelectButton": "/Canvas/ColorSelction/TractorSelection/Select",
}}]}

write("levelselection/ui.json", {"version": 1, "objects": [canvas]})

def tractor_model(name, prefab, active):
    o = {"prefab": prefab, "name": name, "position": [0, 0, 0], "rotation": [0, 210, 0]}
    if not active:
        o["active"] = False
    return o

showroom = [
    {"name": "ShowroomCamera", "position": [0, 3.2, -8.5], "rotation": [12, 0, 0],
     "components": [{"type": "Camera", "fov": 50}]},
    {"name": "Showroom", "position": [0, 0, 0], "children": [
        {"name": "Floor", "scale": [60, 1, 60],
         "components": [{"type": "MeshRenderer", "mesh": "plane", "material": "ShowroomFloor"}]},
        {"name": "Pad", "position": [0, 0.05, 0], "scale": [7, 0.1, 7],
         "components": [{"type": "MeshRenderer", "mesh": "cylinder", "material": "ShowroomPad"}]},
        tractor_model("Tractor1", "TractorModel1", True),
        tractor_model("Tractor2", "TractorModel2", False),
    ]},
]
write("levelselection/showroom.json", {"version": 1, "prefabFiles": ["prefabs/models.json"], "materials": {
    "ShowroomFloor": {"colour": [96, 150, 70, 255], "texture": "grass"},
    "ShowroomPad": {"colour": [150, 140, 120, 255]},
    "TractorPaint1": {"colour": [200, 40, 30, 255]},
    "TractorPaint2": {"colour": [40, 120, 200, 255]},
}, "objects": showroom})

write("LevelSelection.json", {"version": 1,
    "//": "Level grid, tractor, mode and colour steps, loading panel.",
    "objects": [{"include": "levelselection/showroom.json"},
                {"include": "levelselection/ui.json"},
                manager]})
print("selection written")
