#!/usr/bin/env python3
"""Writes assets/scenes/levelselection/ui.json: the level selection's /Canvas. The level grid
(15 buttons, their captions from level/tools/levels.py, each with its lock), the tractor step,
the mode and colour step with its confirmation panel, and the loading panel. The buttons call
LevelSelection on /SelectionManager (LevelSelection.json); the paint panel's swatch carries the
ColorPicker, which paints the shared tractor materials while the colour step shows."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from level.tools import levels
from tools.scenes import kit
from tools.scenes.kit import beh, binding, image, label, modal, panel, stretch, ui, ui_rect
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
    """Level n's button in the 5 x 3 grid: its tick once completed and its best time (the
    selection guide shows them), with its lock on top. The lock hides the caption below it whole
    and names the level itself, above the word."""
    r, c = divmod(lv.number - 1, 5)
    lock = ui(name(P.lock(lv.number)), stretch(layer=5), image((20, 28, 20, 255), rounding=12, blocks=True),
              children=[label("Name", f"Level {lv.number}", offset=(0, -22), size=(170, 34), font=22,
                              colour=(150, 160, 145, 255)),
                        label("LockText", "LOCKED", offset=(0, 18), size=(170, 36), font=24,
                              colour=(240, 200, 90, 255))])
    tick = ui(name(P.tick(lv.number)), ui_rect(anchor=(1, 0), pivot=(1, 0), offset=(-6, 6), size=(34, 34)),
              image((255, 255, 255, 235), sprite="round", blocks=False), active=False,
              children=[label("Mark", "✓", size=(34, 34), font=26, colour=(40, 120, 40, 255))])
    best = label(name(P.best_time(lv.number)), "", anchor=(0.5, 1), pivot=(0.5, 1), offset=(0, -4), size=(180, 26),
                 font=18, colour=(225, 245, 210, 255))
    return button(name(P.level_button(lv.number)), f"Level {lv.number}\n{lv.task}", "OpenLevel", lv.number,
                  offset=(-420 + 210 * c, -150 + 145 * r), size=(190, 120), colour=GREEN,
                  children=[tick, best, lock])


def grid_panel():
    return panel(name(P.GRID_PANEL), fill=True, colour=(25, 45, 25, 170), children=[
        label("Title", "Choose a level", anchor=(0.5, 0), offset=(0, 70), size=(800, 70), font=52, colour=TITLE),
        ui(name(P.GRID), ui_rect(offset=(0, 20), size=(1100, 480)), children=[level_button(lv) for lv in levels.LEVELS]),
        button("Back", "Back", "back", anchor=(0, 1), offset=(110, -60), size=(180, 70), colour=RED),
    ])


# The materials the picker paints, in the order of its part buttons: each display tractor's paint.
# The player's tractor in "Level1" wears TractorPaint1.
PAINTS = ["TractorPaint1", "TractorPaint2"]


def pick(n):
    """A binding that makes the picker paint material n."""
    return binding(P.SWATCH, "ColorPicker", "inform", n)


def tractor_step():
    # Showing a tractor also makes its paint the one the colour step paints.
    previous = kit.button("Previous", "<", [binding(P.MANAGER, "LevelSelection", "PreviousTractor"), pick(0)],
                          anchor=(0, 0.5), offset=(120, 0), size=(120, 120), colour=ORANGE, rounding=12)
    following = kit.button("Next", ">", [binding(P.MANAGER, "LevelSelection", "NextTractor"), pick(1)],
                           anchor=(1, 0.5), offset=(-120, 0), size=(120, 120), colour=ORANGE, rounding=12)
    return ui(name(P.TRACTOR_STEP), stretch(), children=[
        # On a dark band: the sky behind the showroom is pale.
        panel("TitleBand", anchor=(0.5, 0), offset=(0, 70), size=(640, 84), colour=(20, 35, 20, 215), rounding=16,
              blocks=False, children=[label("Title", "Choose your tractor", size=(620, 70), font=48, colour=TITLE)]),
        previous,
        following,
        button(name(P.SELECT), "Select", "Select", anchor=(0.5, 1), offset=(0, -80), size=(300, 90), colour=GREEN,
               primary=True),
        label("LockHint", "Tractor 2 opens after level 7", anchor=(0.5, 1), offset=(0, -150), size=(700, 40), font=22,
              colour=(230, 230, 200, 255)),
    ])


def colour_slider(name_, y, colour, value):
    return ui(name_, ui_rect(offset=(20, y), size=(260, 36)),
              kit.slider(min=0, max=255, value=value, interactable=True, fill=colour),
              children=[label("Caption", name_, offset=(-200, 0), size=(120, 36), font=24, align=1)])


def swatch():
    """The preview of the colour, carrying the picker."""
    return ui(name(P.SWATCH), ui_rect(offset=(185, 0), size=(70, 156)), image((200, 40, 30, 255), rounding=10),
              behs=[kit.beh("ColorPicker", _red=f"{P.PAINT}/Red", _green=f"{P.PAINT}/Green", _blue=f"{P.PAINT}/Blue",
                            matsToColor=PAINTS)])


def part_buttons():
    """Which tractor's paint the sliders give."""
    return [kit.button(f"Part{n}", f"Tractor {n + 1}", [pick(n)], offset=(-105 + 210 * n, 112), size=(190, 50),
                       colour=BLUE, rounding=12) for n in range(len(PAINTS))]


def chosen_mark(name_, y):
    """The yellow frame round the chosen play mode's button, with a tick at its right end (the
    selection guide shows it). It lies over the button and lets presses through."""
    w, h, t = 290, 96, 6
    strips = [("Top", (0, -h / 2 + t / 2), (w, t)), ("Bottom", (0, h / 2 - t / 2), (w, t)),
              ("Left", (-w / 2 + t / 2, 0), (t, h)), ("Right", (w / 2 - t / 2, 0), (t, h))]
    return ui(name_, ui_rect(offset=(0, y), size=(w, h)), active=False, children=[
        ui(n, ui_rect(offset=o, size=sz), image((255, 226, 90, 255), rounding=3, blocks=False)) for n, o, sz in strips
    ] + [ui("Badge", ui_rect(offset=(108, 0), size=(36, 36)), image((255, 226, 90, 255), sprite="round", blocks=False),
            children=[label("Tick", "✓", size=(36, 36), font=26, colour=(30, 60, 20, 255))])])


def colour_step():
    return ui(name(P.COLOUR_STEP), stretch(), active=False, children=[
        panel(name(P.MODE), anchor=(0, 0.5), offset=(190, -60), size=(330, 340), colour=(20, 35, 20, 210),
              children=[
                  label("Title", "Play mode", offset=(0, -130), size=(320, 50), font=34, colour=TITLE),
                  button("Simulation", "Simulation", "Simulation", offset=(0, -45), size=(270, 76), colour=BLUE),
                  chosen_mark("SimulationChosen", -45),
                  label("SimulationHint", "every implement, free coupling", offset=(0, 15), size=(360, 30), font=20),
                  button("Arcade", "Arcade", "Arcade", offset=(0, 85), size=(270, 76)),
                  chosen_mark("ArcadeChosen", 85),
                  label("ArcadeHint", "one implement, arrow to it", offset=(0, 145), size=(360, 30), font=20),
              ]),
        panel(name(P.PAINT), anchor=(1, 0.5), offset=(-250, -60), size=(460, 340), colour=(20, 35, 20, 210),
              children=[
                  label("Title", "Paint", offset=(0, -130), size=(420, 50), font=34, colour=TITLE),
                  colour_slider("Red", -60, (220, 50, 40, 255), 200),
                  colour_slider("Green", 0, (60, 180, 60, 255), 40),
                  colour_slider("Blue", 60, (60, 100, 220, 255), 30),
                  swatch(),
                  *part_buttons(),
                  button("Apply", "Black", "Apply", anchor=(1, 0), offset=(-60, 30), size=(100, 44)),
              ]),
        button(name(P.START), "START", "NextToLS", anchor=(0.5, 1), offset=(0, -80), size=(320, 90), colour=GREEN,
               primary=True),
    ])


def canvas():
    # Both answers put the sliders back to 0, so the paint goes black whichever is pressed: the
    # panel says so rather than ask a question it cannot keep.
    confirm = modal(name(P.CONFIRMATION), size=(560, 280), colour=(25, 35, 25, 240), active=False, children=[
        label("Question", "The paint goes back to black.", offset=(0, -60), size=(520, 60), font=32),
        button("Yes", "OK", "ChangeColorYes", offset=(-130, 60), size=(220, 80), colour=GREEN),
        button("No", "Close", "ChangeColorNo", offset=(130, 60), size=(220, 80), colour=RED),
    ])
    # Back to the menu from the tractor and colour steps (the level grid has its own Back).
    menu_back = button("Menu", "Menu", "back", anchor=(0, 0), offset=(100, 50), size=(160, 64), colour=RED)
    # The showroom camera between its far and its close place (CameraChange, showroom.json).
    view = kit.button(name(P.VIEW_BUTTON), "View", [binding(P.VIEW, "CameraChange", "ChangePosition")],
                      anchor=(1, 0), offset=(-100, 50), size=(160, 64), colour=BLUE, rounding=12)
    selection = ui(name(P.COLOUR_SELECTION), stretch(), active=False,
                   children=[tractor_step(), colour_step(), menu_back, view, confirm])
    loading = panel(name(P.LOADING), fill=True, layer=20, colour=(15, 25, 15, 255), active=False,
                    children=[label("Text", "Loading the farm...", size=(800, 80), font=48, colour=TITLE)])
    guide = beh("SelectionGuide", Ticks=[P.tick(lv.number) for lv in levels.LEVELS],
                BestTimes=[P.best_time(lv.number) for lv in levels.LEVELS], SimulationMark=P.SIMULATION_MARK,
                ArcadeMark=P.ARCADE_MARK)
    return ui(name(P.CANVAS), stretch(), behs=[guide], children=[grid_panel(), selection, loading])


if __name__ == "__main__":
    kit.Output(__file__).scene("levelselection/ui.json", {"version": 1, "objects": [canvas()]})
