#!/usr/bin/env python3
"""Writes assets/scenes/level1/ui.json: the in-level interface (/Canvas). The top bar (work measure,
time, pause, steering and sound buttons), the coupling buttons and hints, one instruction panel
per level (its sentence from level/tools/levels.py), the pause, fail and completion panels. Every
button calls the level manager, Cutter on /Manager."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from fieldwork.tools import harvest_parts
from level.tools import levels, yard
from objectives.tools import hauling
from tools.scenes import kit
from tools.scenes.kit import binding, image, label, modal, panel, stretch, text_label, ui, ui_rect
from tools.scenes.paths import Level1 as P, name

GREEN = (60, 130, 60, 235)
RED = (170, 60, 50, 235)
GREY = (70, 70, 80, 235)
TOP_RIGHT = (1, 0)
ROUNDING = 10  # buttons
PANEL = dict(rounding=16)
OTHER_GAMES = ["Orchard Run", "Harbour Crane", "Snow Plough", "Cargo Train"]  # the fail panel's TryGame1..4


def cut(method, arg=None):
    """The bindings of a button calling the level manager."""
    return [binding(P.MANAGER, "Cutter", method, arg)]


def button(name_, caption, bindings, **placement):
    return kit.button(name_, caption, bindings, rounding=ROUNDING, **placement)


def progress_bar(name_, top, caption):
    """A progress bar (not draggable) with its caption on it: a dark track filling in green from
    the left."""
    return ui(name_, stretch(), image((20, 24, 20, 200), rounding=12, blocks=False),
              kit.slider(min=0, max=top, value=0, interactable=False, fill=(62, 150, 48, 255)), active=False,
              children=[ui("Label", stretch(), text_label(caption, font=22))])


def end_buttons(y):
    return [
        button("Restart", "Restart", cut("Restart"), offset=(-190, y), colour=GREY),
        button("Next", "Next", cut("Next"), offset=(0, y), colour=GREEN),
        button("Menu", "Menu", cut("MainMenu"), offset=(190, y), colour=GREY),
    ]


def instruction(lv):
    # Under the top bar, so the tractor and what the sentence points at stay in sight.
    n = lv.number - 1
    return panel(name(P.instruction(n)), anchor=(0.5, 0), pivot=(0.5, 0), offset=(0, 86), size=(760, 236), layer=10,
                 active=False, **PANEL, children=[
                     label("Title", f"Level {lv.number}", offset=(0, -80), size=(700, 44), font=36,
                           colour=(255, 220, 80, 255)),
                     label("Task", lv.instruction, offset=(0, -18), size=(700, 80), font=28),
                     button("OK", "OK", cut("InstructionOk", n), offset=(0, 68), size=(180, 64), colour=GREEN),
                 ])


def attach_button(k):
    impl = next((i for i in yard.IMPLEMENTS if i["button"] == k), None)
    bindings = cut("Attach", k + 1 if k < yard.ATTACH_BUTTONS - 1 else 9)
    if impl and "lower" in impl and impl["tag"] == "Rower":
        # Coupling the plough also sets it down (its "RowerDown" clip); any field segment carries
        # the handler, and all of them point at the mounted plough's model.
        bindings.append(binding(P.FIRST_SEGMENT, "FarmShapes", "AnimTriggers", 1))
    caption = f"Couple {impl['label']}" if impl else "Couple"
    return button(name(P.attach_button(k)), caption, bindings, anchor=(0.5, 1), pivot=(0.5, 1), offset=(0, -24),
                  size=(300, 84), colour=GREEN, active=False)


def other_game(n, game):
    return ui(name(P.ad(n)), ui_rect(offset=(0, 50), size=(420, 110)), image((40, 60, 90, 255), rounding=12),
              active=(n == 0), children=[
                  label("Name", f"Try {game}", offset=(-70, 0), size=(250, 60), font=26),
                  button(f"TryGame{n + 1}", "Play", cut(f"TryGame{n + 1}"), offset=(130, 0), size=(130, 64),
                         colour=GREEN)])


def hint(name_, sentence):
    return ui(name(name_), ui_rect(anchor=(0.5, 0), pivot=(0.5, 0), offset=(0, 84), size=(640, 56)),
              image((0, 0, 0, 170), rounding=12, blocks=False), text_label(sentence, font=28), active=False)


def top_button(name_, caption, method, x, width, active=None):
    return button(name_, caption, cut(method), anchor=TOP_RIGHT, pivot=TOP_RIGHT, offset=(x, 14),
                  size=(width, 56), colour=GREY, active=active)


def canvas():
    return ui(name(P.CANVAS), stretch(), children=hauling.fade() + [
        # Top bar: work measure on the left, time in the centre, buttons on the right; 14 px
        # from the top edge, 12 px between the buttons.
        ui(name(P.TIME_TEXT), ui_rect(anchor=(0.5, 0), pivot=(0.5, 0), offset=(0, 14), size=(240, 56)),
           image((0, 0, 0, 150), rounding=12, blocks=False), text_label("时间 : ", font=32)),
        ui(name(P.SLIDERS), ui_rect(anchor=(0, 0), pivot=(0, 0), offset=(20, 20), size=(340, 44)), children=[
            progress_bar(name(P.WORK_SLIDER), harvest_parts.WORK_SLIDER_MAX, "Work done"),
            progress_bar(name(P.FIELD_SLIDER), 48, "Field worked"),
        ]),
        top_button("PauseBtn", "Pause", "Pause", -20, 120),
        top_button("ChangeControls", "Steering", "ChangeControls", -152, 140),
        top_button(name(P.VOLUME_ON), "Sound on", "SoundOn", -304, 140, active=False),
        top_button(name(P.VOLUME_OFF), "Sound off", "SoundOff", -304, 140),
        ui(name(P.ATTACH_BUTTONS), stretch(), children=[attach_button(k) for k in range(yard.ATTACH_BUTTONS)]),
        harvest_parts.work_buttons(),
        button(name(P.DETACH), "Uncouple", cut("Detach"), anchor=(0.5, 1), pivot=(0.5, 1), offset=(0, -124),
               size=(200, 64), colour=RED, active=False),
        ui("Hints", stretch(), children=[
            hint(P.HINT_REVERSE, "Reverse up to the implement to couple it"),
            hint(P.HINT_FORWARD, "Drive forward into the cutter to couple it"),
        ]),
        ui(name(P.INSTRUCTIONS), stretch(), children=[instruction(lv) for lv in levels.LEVELS]),
        modal(name(P.PAUSE_PANEL), size=(560, 380), active=False, **PANEL, children=[
            label("Title", "Paused", offset=(0, -120), size=(500, 60), font=44),
            button("Resume", "Resume", cut("Back"), offset=(0, -20), size=(240, 70), colour=GREEN),
            button("Restart", "Restart", cut("Restart"), offset=(-130, 90), size=(200, 64), colour=GREY),
            button("Menu", "Menu", cut("MainMenu"), offset=(130, 90), size=(200, 64), colour=GREY),
        ]),
        modal(name(P.FAIL_PANEL), size=(760, 480), colour=(60, 20, 20, 230), active=False, **PANEL, children=[
            label("Title", "Time is up!", offset=(0, -185), size=(700, 60), font=44, colour=(255, 120, 100, 255)),
            ui(name(P.ADS), stretch(), children=[other_game(n, g) for n, g in enumerate(OTHER_GAMES)]),
        ] + end_buttons(170)),
        hauling.fail_panels(end_buttons, **PANEL),
        modal(name(P.LEVEL_COMPLETE), size=(760, 400), colour=(20, 60, 20, 230), **PANEL, children=[
            label("Title", "Level complete!", offset=(0, -120), size=(700, 60), font=46, colour=(255, 230, 90, 255)),
            label("Note", "Well done, the work is finished.", offset=(0, -40), size=(700, 50), font=28),
        ] + end_buttons(110)),
    ])


if __name__ == "__main__":
    kit.Output(__file__).scene("level1/ui.json", {"version": 1, "//": "The in-level interface of Level1.",
                                                  "objects": [canvas()]})
