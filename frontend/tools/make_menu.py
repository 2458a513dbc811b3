"""Writes assets/scenes/main/menu.json: the main menu."""
import os
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_ui import *

T = "/MenuCanvas"
M = "MainMenu"
GREEN = (60, 140, 60, 255)
ORANGE = (230, 160, 40, 255)

def mbtn(name, lbl, method, y, colour=ORANGE):
    return button(name, lbl, T, M, method, anchor=(0.5, 0.5), offset=(0, y), size=(360, 80),
                  colour=colour)

quit_panel = modal("QuitPanel", size=(560, 300), colour=(25, 35, 25, 240), active=False, layer=10,
                   children=[
                       label("Question", "Leave the farm for today?", offset=(0, -70), size=(520, 60), fontSize=32),
                       button("Yes", "Yes, quit", T, M, "Yes", offset=(-130, 60), size=(220, 80), colour=(190, 60, 50, 255)),
                       button("No", "No, stay", T, M, "No", offset=(130, 60), size=(220, 80), colour=GREEN),
                   ])

canvas = {
    "name": "MenuCanvas",
    "components": [rect(stretch=True), image((0, 0, 0, 0), blocks=False)],
    "behaviours": [{"class": "MainMenu", "fields": {
        "VolumeOn": "/MenuCanvas/VolumeOn",
        "Volumeoff": "/MenuCanvas/Volumeoff",
        "QuitPanel": "/MenuCanvas/QuitPanel"}}],
    "children": [
        panel("TitleBand", anchor=(0.5, 0), offset=(0, 90), size=(820, 130), colour=(30, 60, 25, 210),
              children=[label("Title", "VELLARIA", offset=(0, -18), size=(800, 70), fontSize=64,
                              colour=(250, 220, 120, 255)),
                        label("Subtitle", "Farm work against the clock", offset=(0, 38), size=(800, 40),
                              fontSize=26, colour=(230, 240, 220, 255))]),
        mbtn("Play", "PLAY", "Play", -40, colour=GREEN),
        mbtn("RateUs", "Rate us", "RateUs", 60),
        mbtn("MoreGames", "More games", "MoreGames", 150),
        mbtn("PrivacyPolicy", "Privacy policy", "PrivacyPolicy", 240),
        # Sound buttons name what they do (see docs/frontend.md).
        button("VolumeOn", "Sound on", T, M, "SoundOn", anchor=(1, 0), offset=(-120, 60),
               size=(200, 70), colour=(120, 120, 120, 255), active=False),
        button("Volumeoff", "Sound off", T, M, "SoundOff", anchor=(1, 0), offset=(-120, 60),
               size=(200, 70), colour=(70, 130, 200, 255)),
        button("Exit", "Exit", T, M, "Exit", anchor=(0, 1), offset=(110, -60), size=(180, 70),
               colour=(190, 60, 50, 255)),
        quit_panel,
    ],
}

backdrop = [
    {"name": "MenuCamera", "position": [0, 6, -14], "rotation": [18, 0, 0],
     "components": [{"type": "Camera", "fov": 55}]},
    {"name": "MenuGround", "scale": [200, 1, 200],
     "components": [{"type": "MeshRenderer", "mesh": "plane", "material": "MenuGrass"}]},
    {"name": "MenuField", "position": [0, 0.02, 14], "scale": [30, 1, 16],
     "components": [{"type": "MeshRenderer", "mesh": "plane", "material": "MenuRows"}]},
    {"prefab": "TractorModel1", "name": "MenuTractor", "position": [7, 0, 4], "rotation": [0, 220, 0]},
    {"prefab": "BarnModel", "name": "MenuBarn", "position": [-24, 0, 46], "rotation": [0, 25, 0]},
]

write("main/menu.json", {
    "version": 1,
    "//": "Main menu: play, pages, sound, quit. The bridge object lives in Main.json.",
    "prefabFiles": ["prefabs/models.json"],
    "materials": {
        "MenuGrass": {"colour": [96, 150, 70, 255], "texture": "grass"},
        "MenuRows": {"colour": [120, 84, 52, 255], "texture": "rows"},
        "TractorPaint1": {"colour": [200, 40, 30, 255]},
    },
    "objects": backdrop + [canvas],
})
print("menu written")
