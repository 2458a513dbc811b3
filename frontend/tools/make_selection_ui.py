#!/usr/bin/env python3
"""Writes assets/scenes/levelselection/ui.json: the level selection's /Canvas. The level grid
(15 buttons, their captions from level/tools/levels.py, each with its lock), the tractor step,
the mode and colour step with its confirmation panel, and the loading panel. Every button calls
LevelSelection on /SelectionManager (LevelSelection.json)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from level.tools import levels
from tools.scenes import kit
from tools.scenes.kit import binding, image, label, modal, panel, stretch, ui, ui_rect
from tools.scenes.paths import Selection as P, name

GREEN = (60, 140, 60, 255)
ORANGE = (230, 160, 40, 255)
BLUE = (70, 130, 200, 255)
RED = (190, 60, 50, 255)
TITLE = (250, 220, 120, 255)


def button(name_, caption, method, arg=None, *, colour=ORANGE, **placement):
    """A button calling LevelSelection on the manager."""
    return kit.button(name_, caption, [binding(P.MANAGER, "LevelSelection", method, arg)], colour=colour,
                      rounding=12, **placement)


def level_button(lv):
    """Level n's button in the 5 x 3 grid, with its lock on top."""
    r, c = divmod(lv.number - 1, 5)
    lock = ui(name(P.lock(lv.number)), stretch(layer=5), image((20, 28, 20, 238), rounding=12, blocks=True),
              children=[label("LockText", "LOCKED", size=(170, 40), font=24, colour=(240, 200, 90, 255))])
    return button(name(P.level_button(lv.number)), f"Level {lv.number}\n{lv.task}", "OpenLevel", lv.number,
                  offset=(-420 + 210 * c, -150 + 145 * r), size=(190, 120), colour=GREEN, children=[lock])


def grid_panel():
    return panel(name(P.GRID_PANEL), fill=True, colour=(25, 45, 25, 170), children=[
        label("Title", "Choose a level", anchor=(0.5, 0), offset=(0, 70), size=(800, 70), font=52, colour=TITLE),
        ui(name(P.GRID), ui_rect(offset=(0, 20), size=(1100, 480)), children=[level_button(lv) for lv in levels.LEVELS]),
        button("Back", "Back", "back", anchor=(0, 1), offset=(110, -60), size=(180, 70), colour=RED),
    ])


def tractor_step():
    return ui(name(P.TRACTOR_STEP), stretch(), children=[
        label("Title", "Choose your tractor", anchor=(0.5, 0), offset=(0, 70), size=(800, 70), font=48, colour=TITLE),
        button("Previous", "<", "PreviousTractor", anchor=(0, 0.5), offset=(120, 0), size=(120, 120)),
        button("Next", ">", "NextTractor", anchor=(1, 0.5), offset=(-120, 0), size=(120, 120)),
        button(name(P.SELECT), "Select", "Select", anchor=(0.5, 1), offset=(0, -80), size=(300, 90), colour=GREEN),
        label("LockHint", "Tractor 2 opens after level 7", anchor=(0.5, 1), offset=(0, -150), size=(700, 40), font=22,
              colour=(230, 230, 200, 255)),
    ])


def colour_slider(name_, y, colour, value):
    return ui(name_, ui_rect(offset=(50, y), size=(300, 36)),
              kit.slider(min=0, max=255, value=value, interactable=True, fill=colour),
              children=[label("Caption", name_, offset=(-220, 0), size=(120, 36), font=24, align=1)])


def colour_step():
    return ui(name(P.COLOUR_STEP), stretch(), active=False, children=[
        panel(name(P.MODE), anchor=(0, 0.5), offset=(190, -60), size=(330, 340), colour=(20, 35, 20, 210),
              children=[
                  label("Title", "Play mode", offset=(0, -130), size=(320, 50), font=34, colour=TITLE),
                  button("Simulation", "Simulation", "Simulation", offset=(0, -45), size=(270, 76), colour=BLUE),
                  label("SimulationHint", "every implement, free coupling", offset=(0, 15), size=(360, 30), font=20),
                  button("Arcade", "Arcade", "Arcade", offset=(0, 85), size=(270, 76)),
                  label("ArcadeHint", "one implement, arrow to it", offset=(0, 145), size=(360, 30), font=20),
              ]),
        panel(name(P.PAINT), anchor=(1, 0.5), offset=(-250, -60), size=(460, 340), colour=(20, 35, 20, 210),
              children=[
                  label("Title", "Paint", offset=(0, -130), size=(420, 50), font=34, colour=TITLE),
                  colour_slider("Red", -60, (220, 50, 40, 255), 200),
                  colour_slider("Green", 0, (60, 180, 60, 255), 40),
                  colour_slider("Blue", 60, (60, 100, 220, 255), 30),
                  button("Apply", "Apply", "Apply", offset=(0, 130), size=(220, 70)),
              ]),
        button(name(P.START), "START", "NextToLS", anchor=(0.5, 1), offset=(0, -80), size=(320, 90), colour=GREEN),
    ])


def canvas():
    confirm = modal(name(P.CONFIRMATION), size=(560, 280), colour=(25, 35, 25, 240), active=False, children=[
        label("Question", "Keep this colour?", offset=(0, -60), size=(520, 60), font=34),
        button("Yes", "Yes", "ChangeColorYes", offset=(-130, 60), size=(220, 80), colour=GREEN),
        button("No", "No", "ChangeColorNo", offset=(130, 60), size=(220, 80), colour=RED),
    ])
    # Back to the menu from the tractor and colour steps (the level grid has its own Back).
    menu_back = button("Menu", "Menu", "back", anchor=(0, 0), offset=(100, 50), size=(160, 64), colour=RED)
    selection = ui(name(P.COLOUR_SELECTION), stretch(), active=False,
                   children=[tractor_step(), colour_step(), menu_back, confirm])
    loading = panel(name(P.LOADING), fill=True, layer=20, colour=(15, 25, 15, 255), active=False,
                    children=[label("Text", "Loading the farm...", size=(800, 80), font=48, colour=TITLE)])
    return ui(name(P.CANVAS), stretch(), children=[grid_panel(), selection, loading])


if __name__ == "__main__":
    kit.Output(__file__).scene("levelselection/ui.json", {"version": 1, "objects": [canvas()]})
