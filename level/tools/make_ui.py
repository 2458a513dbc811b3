#!/usr/bin/env python3
"""Writes assets/scenes/level1/ui.json: the in-level interface (/Canvas). The top bar (work measure,
time, pause, steering and sound buttons), the coupling buttons and hints, one instruction panel
per level (its sentence from level/tools/levels.py), the pause, fail and completion panels. Every
button calls the level manager, Cutter on /Manager."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from fieldwork.tools import harvest_parts
from frontend.tools import make_menu
from level.tools import levels, yard
from objectives.tools import hauling
from tools.scenes import kit
from tools.scenes.kit import binding, image, label, modal, obj, panel, stretch, text_label, ui, ui_rect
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


def progress_bar(name_, top, caption, full=None):
    """A progress bar (not draggable) with its caption on it: a dark track filling in green from
    the left, and the work done in percent beside it (the level guide writes it). `full`: where
    the bar is full, for a measure that runs on past the end of the work."""
    return ui(name_, stretch(), image((20, 24, 20, 200), rounding=12, blocks=False),
              kit.slider(min=0, max=top, value=0, interactable=False, fill=(62, 150, 48, 255), full=full),
              active=False,
              children=[ui("Label", stretch(), text_label(caption, font=22)),
                        ui("Percent", ui_rect(anchor=(1, 0.5), pivot=(0, 0.5), offset=(8, 0), size=(84, 44)),
                           image((0, 0, 0, 160), rounding=12, blocks=False), text_label("0 %", font=24))])


def end_buttons(y, main):
    """Restart, Next and Menu; `main` is the one lit as the panel's main action."""
    def colour(n):
        return GREEN if n == main else GREY
    return [
        button("Restart", "Restart", cut("Restart"), offset=(-190, y), colour=colour("Restart"),
               primary=main == "Restart" or None),
        button("Next", "Next", cut("Next"), offset=(0, y), colour=colour("Next"), primary=main == "Next" or None),
        button("Menu", "Menu", cut("MainMenu"), offset=(190, y), colour=colour("Menu")),
    ]


# The completion panel posts to the menu's leaderboard: the seconds left when the level was done.
LEADERBOARD = make_menu.LEADERBOARD


def completion_score():
    """The completion panel's Post score (TimeLeftScore: the time left the panel shows, in
    seconds) and Leaderboard buttons, calling the LeaderboardManager beside them."""
    score = P.COMPLETION_SCORE
    return ui(name(score), stretch(), behs=[
        kit.beh("TimeLeftScore", Guide=P.GUIDE, Board=score),
        kit.beh("LeaderboardManager", leaderboard=LEADERBOARD)], children=[
        label("Seconds", "Post the seconds left as your score:", offset=(0, -6), size=(700, 40), font=24),
        button(name(P.POST_SCORE), "Post score", [binding(score, "TimeLeftScore", "Post")], offset=(-110, 70),
               size=(200, 60), colour=(70, 120, 190, 255)),
        button("Leaderboard", "Leaderboard", [binding(score, "LeaderboardManager", "showLeaderboard")],
               offset=(110, 70), size=(200, 60), colour=(70, 120, 190, 255)),
    ])


def instruction(lv):
    # Under the top bar, so the tractor and what the sentence points at stay in sight.
    n = lv.number - 1
    return panel(name(P.instruction(n)), anchor=(0.5, 0), pivot=(0.5, 0), offset=(0, 86), size=(760, 236), layer=10,
                 active=False, **PANEL, children=[
                     label("Title", f"Level {lv.number}", offset=(0, -80), size=(700, 44), font=36,
                           colour=(255, 220, 80, 255)),
                     label("Task", lv.instruction, offset=(0, -18), size=(700, 80), font=28),
                     button("OK", "OK", cut("InstructionOk", n), offset=(0, 68), size=(180, 64), colour=GREEN,
                            primary=True),
                 ])


def attach_button(k):
    impl = next((i for i in yard.IMPLEMENTS if i["button"] == k), None)
    bindings = cut("Attach", k + 1 if k < yard.ATTACH_BUTTONS - 1 else 9)
    if impl and "lower" in impl and impl["tag"] == "Rower":
        # Coupling the plough also sets it down (its "RowerDown" clip); any field segment carries
        # the handler, and all of them point at the mounted plough's model.
        bindings.append(binding(P.FIRST_SEGMENT, "FarmShapes", "AnimTriggers", 1))
    caption = f"Couple {impl['label']}" if impl else "Couple"
    # The main action while it shows: Enter couples.
    return button(name(P.attach_button(k)), caption, bindings, anchor=(0.5, 1), pivot=(0.5, 1), offset=(0, -24),
                  size=(300, 84), colour=GREEN, active=False, primary=True)


def other_game(n, game):
    return ui(name(P.ad(n)), ui_rect(offset=(0, 50), size=(420, 110)), image((40, 60, 90, 255), rounding=12),
              active=(n == 0), children=[
                  label("Name", f"Try {game}", offset=(-70, 0), size=(250, 60), font=26),
                  button(f"TryGame{n + 1}", "Play", cut(f"TryGame{n + 1}"), offset=(130, 0), size=(130, 64),
                         colour=GREEN)])


def hint(name_, sentence, y=84, size=(640, 56), font=28):
    return ui(name(name_), ui_rect(anchor=(0.5, 0), pivot=(0.5, 0), offset=(0, y), size=size),
              image((0, 0, 0, 170), rounding=12, blocks=False), text_label(sentence, font=font), active=False)


def work_icon():
    """Top left under the work measure: a lit lamp and the implement at work (the level guide
    shows it while an implement is coupled)."""
    return ui(name(P.WORK_ICON), ui_rect(anchor=(0, 0), pivot=(0, 0), offset=(20, 74), size=(250, 40)),
              image((0, 0, 0, 160), rounding=12, blocks=False), active=False, children=[
                  ui("Lamp", ui_rect(anchor=(0, 0.5), pivot=(0, 0.5), offset=(10, 0), size=(24, 24)),
                     image((255, 196, 40, 255), sprite="round", blocks=False)),
                  ui("Text", ui_rect(anchor=(0, 0.5), pivot=(0, 0.5), offset=(44, 0), size=(200, 40)),
                     text_label("Plough working", font=22, align=-1)),
                  # The implement's rumble while it works on the move.
                  obj("Sound", active=False, comps=[kit.sound_cue("work", loop=True)])])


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
            progress_bar(name(P.WORK_SLIDER), harvest_parts.WORK_SLIDER_MAX, "Work done",
                         full=harvest_parts.HARVEST_COMPLETE),
            progress_bar(name(P.FIELD_SLIDER), 48, "Field worked"),
        ]),
        top_button("PauseBtn", "Pause", "Pause", -20, 120),
        # The level guide writes the scheme on it: "Steer: buttons", "Steer: wheel", "Steer: tilt".
        top_button(name(P.STEERING_BUTTON), "Steer: buttons", "ChangeControls", -152, 176),
        top_button(name(P.VOLUME_ON), "Sound on", "SoundOn", -340, 140, active=False),
        top_button(name(P.VOLUME_OFF), "Sound off", "SoundOff", -340, 140),
        work_icon(),
        ui(name(P.ATTACH_BUTTONS), stretch(), children=[attach_button(k) for k in range(yard.ATTACH_BUTTONS)]),
        harvest_parts.work_buttons(),
        button(name(P.DETACH), "Uncouple", cut("Detach"), anchor=(0.5, 1), pivot=(0.5, 1), offset=(0, -124),
               size=(200, 64), colour=RED, active=False),
        ui("Hints", stretch(), children=[
            hint(P.HINT_REVERSE, "Reverse up to the implement to couple it"),
            hint(P.HINT_FORWARD, "Drive forward into the cutter to couple it"),
            # The cutter's volume shows this when the tractor's front arrives: the front hitch is
            # there too, with the coupling button.
            hint(P.HINT_CUTTER_FRONT, "The cutter hangs on the front: press Couple cutter"),
            hint(P.GUIDE_HINT, "", y=150, size=(900, 80), font=26),
            hint(P.FLAG_HINT, "Start where the flag is", y=150, size=(640, 56)),
        ]),
        ui(name(P.INSTRUCTIONS), stretch(), children=[instruction(lv) for lv in levels.LEVELS]),
        modal(name(P.PAUSE_PANEL), size=(560, 460), active=False, behs=[kit.beh("SettingsOpener")], **PANEL,
              children=[
                  label("Title", "Paused", offset=(0, -160), size=(500, 60), font=44),
                  button("Resume", "Resume", cut("Back"), offset=(0, -65), size=(240, 70), colour=GREEN, primary=True),
                  button("Settings", "Settings", [binding(P.PAUSE_PANEL, "SettingsOpener", "Open")], offset=(0, 25),
                         size=(240, 60), colour=(70, 120, 190, 235)),
                  button("Restart", "Restart", cut("Restart"), offset=(-130, 125), size=(200, 64), colour=GREY),
                  button("Menu", "Menu", cut("MainMenu"), offset=(130, 125), size=(200, 64), colour=GREY),
              ]),
        modal(name(P.FAIL_PANEL), size=(760, 480), colour=hauling.FAIL_BOX, active=False, **PANEL, children=[
            label("Title", "Level failed", offset=(0, -190), size=(700, 60), font=44, colour=(255, 120, 100, 255)),
            # Why: the level guide writes it when the panel shows.
            label(name(P.FAIL_REASON), "Time is up", offset=(0, -135), size=(700, 44), font=30),
            ui(name(P.ADS), stretch(), children=[other_game(n, g) for n, g in enumerate(OTHER_GAMES)]),
        ] + end_buttons(170, "Restart")),
        hauling.fail_panels(lambda y: end_buttons(y, "Restart"), **PANEL),
        modal(name(P.LEVEL_COMPLETE), size=(760, 500), colour=(20, 60, 20, 230), **PANEL, children=[
            obj("Chime", comps=[kit.sound_cue("chime")]),
            label("Title", "Level complete!", offset=(0, -190), size=(700, 60), font=46, colour=(255, 230, 90, 255)),
            label("Note", "Well done, the work is finished.", offset=(0, -138), size=(700, 44), font=28),
            # The time left when the work was done and the best time (the level guide writes them).
            label(name(P.TIME_LEFT), "Time left: 0:00", offset=(0, -92), size=(700, 44), font=32,
                  colour=(255, 255, 255, 255)),
            label(name(P.BEST_TIME), "", offset=(0, -54), size=(700, 36), font=24, colour=(210, 240, 200, 255)),
            completion_score(),
        ] + end_buttons(180, "Next")),
    ])


if __name__ == "__main__":
    kit.Output(__file__).scene("level1/ui.json", {"version": 1, "//": "The in-level interface of Level1.",
                                                  "objects": [canvas()]})
