#!/usr/bin/env python3
"""Writes assets/scenes/main/menu.json: the main menu (/MenuCanvas with MainMenu: play, the three
pages, sound, the quit panel) over a small farm backdrop. The bridge object lives in Main.json
(frontend/tools/make_main.py)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from tools.scenes import kit
from tools.scenes.kit import beh, binding, copy, image, label, modal, obj, panel, part, stretch, ui
from tools.scenes.paths import Main as P, name

GREEN = (60, 140, 60, 255)
ORANGE = (230, 160, 40, 255)
RED = (190, 60, 50, 255)


def button(name_, caption, method, *, colour=ORANGE, **placement):
    """A menu button calling MainMenu on the canvas."""
    return kit.button(name_, caption, [binding(P.MENU_CANVAS, "MainMenu", method)], colour=colour, rounding=12,
                      **placement)


def menu_button(name_, caption, method, y, colour=ORANGE):
    return button(name_, caption, method, offset=(0, y), size=(360, 80), colour=colour)


def canvas():
    quit_panel = modal("QuitPanel", size=(560, 300), colour=(25, 35, 25, 240), active=False, children=[
        label("Question", "Leave the farm for today?", offset=(0, -70), size=(520, 60), font=32),
        button("Yes", "Yes, quit", "Yes", offset=(-130, 60), size=(220, 80), colour=RED),
        button("No", "No, stay", "No", offset=(130, 60), size=(220, 80), colour=GREEN),
    ])
    return ui(name(P.MENU_CANVAS), stretch(), image((0, 0, 0, 0), blocks=False), behs=[beh(
        "MainMenu", VolumeOn=f"{P.MENU_CANVAS}/VolumeOn", Volumeoff=f"{P.MENU_CANVAS}/Volumeoff",
        QuitPanel=f"{P.MENU_CANVAS}/QuitPanel")], children=[
        panel("TitleBand", anchor=(0.5, 0), offset=(0, 90), size=(820, 130), colour=(30, 60, 25, 210), children=[
            label("Title", "VELLARIA", offset=(0, -18), size=(800, 70), font=64, colour=(250, 220, 120, 255)),
            label("Subtitle", "Farm work against the clock", offset=(0, 38), size=(800, 40), font=26,
                  colour=(230, 240, 220, 255))]),
        menu_button(name(P.PLAY), "PLAY", "Play", -40, colour=GREEN),
        menu_button("RateUs", "Rate us", "RateUs", 60),
        menu_button("MoreGames", "More games", "MoreGames", 150),
        menu_button("PrivacyPolicy", "Privacy policy", "PrivacyPolicy", 240),
        # Sound buttons name what they do (see docs/frontend.md).
        button("VolumeOn", "Sound on", "SoundOn", anchor=(1, 0), offset=(-120, 60), size=(200, 70),
               colour=(120, 120, 120, 255), active=False),
        button("Volumeoff", "Sound off", "SoundOff", anchor=(1, 0), offset=(-120, 60), size=(200, 70),
               colour=(70, 130, 200, 255)),
        button("Exit", "Exit", "Exit", anchor=(0, 1), offset=(110, -60), size=(180, 70), colour=RED),
        quit_panel,
    ])


def backdrop():
    return [
        obj("MenuCamera", pos=(0, 6, -14), rot=(18, 0, 0), comps=[kit.camera(fov=55)]),
        part("MenuGround", "plane", "MenuGrass", size=(200, 1, 200)),
        part("MenuField", "plane", "MenuRows", (0, 0.02, 14), (30, 1, 16)),
        copy("TractorModel1", "MenuTractor", pos=(7, 0, 4), rot=(0, 220, 0)),
        copy("BarnModel", "MenuBarn", pos=(-24, 0, 46), rot=(0, 25, 0)),
    ]


if __name__ == "__main__":
    kit.Output(__file__).scene("main/menu.json", {
        "version": 1,
        "//": "Main menu: play, pages, sound, quit. The bridge object lives in Main.json.",
        "prefabFiles": ["prefabs/models.json"],
        "materials": {
            "MenuGrass": {"colour": [96, 150, 70, 255], "texture": "grass"},
            "MenuRows": {"colour": [120, 84, 52, 255], "texture": "rows"},
            "TractorPaint1": {"colour": [200, 40, 30, 255]},
        },
        "objects": backdrop() + [canvas()],
    })
