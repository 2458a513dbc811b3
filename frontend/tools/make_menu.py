#!/usr/bin/env python3
"""Writes assets/scenes/main/menu.json: the main menu (/MenuCanvas with MainMenu: play, the three
pages, sound, the quit panel; the privacy consent panel; the leaderboard, achievements and share
buttons) over a small farm backdrop. The bridge object lives in Main.json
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
BLUE = (70, 120, 190, 255)


def button(name_, caption, method, *, colour=ORANGE, **placement):
    """A menu button calling MainMenu on the canvas."""
    return kit.button(name_, caption, [binding(P.MENU_CANVAS, "MainMenu", method)], colour=colour, rounding=12,
                      **placement)


def menu_button(name_, caption, method, y, colour=ORANGE):
    return button(name_, caption, method, offset=(0, y), size=(360, 80), colour=colour)


def call(name_, caption, target, cls, method, *, colour=BLUE, **placement):
    """A button calling a handler of another behaviour of the menu."""
    return kit.button(name_, caption, [binding(target, cls, method)], colour=colour, rounding=12, **placement)


# What the game keeps, and where: every word of it must stay true in every build. The game writes
# its progress store, its settings file, its log file and the screenshots the player takes (F12),
# all in the player's own folders (in the browser, the browser's storage); nothing is sent anywhere.
CONSENT = [
    "Vellaria keeps your progress, your settings, a log of the game",
    "and the screenshots you take on this device only.",
    "Nothing is sent anywhere. The full policy is on its own page.",
]


def privacy_panel():
    """The consent panel: off in the scene, shown by `privacy` until the player agrees."""
    lines = [label(f"Line{i}", text, offset=(0, -80 + i * 38), size=(680, 36), font=24)
             for i, text in enumerate(CONSENT)]
    return modal(name(P.PRIVACY_PANEL), size=(760, 420), colour=(25, 35, 25, 245), layer=20, active=False, children=[
        label("Title", "Your privacy", offset=(0, -160), size=(680, 50), font=36, colour=(250, 220, 120, 255)),
        *lines,
        call("Policy", "Read the privacy policy", P.MENU_CANVAS, "MainMenu", "PrivacyPolicy", offset=(0, 55),
             size=(380, 56)),
        call("Refuse", "Not now", P.PRIVACY, "privacy", "Refuse", colour=(120, 120, 120, 255), offset=(-150, 145),
             size=(240, 72)),
        # No main button here: consent is never given by a stray Enter.
        call("Agree", "Agree", P.PRIVACY, "privacy", "Agree", colour=GREEN, offset=(150, 145), size=(240, 72)),
    ])


def social_buttons():
    """The leaderboard, achievements and share buttons, down the left side."""
    return [
        call(name(P.LEADERBOARD_BUTTON), "Leaderboard", P.SOCIAL, "LeaderboardManager", "showLeaderboard",
             anchor=(0, 0.5), offset=(150, -40), size=(240, 70)),
        call(name(P.ACHIEVEMENTS_BUTTON), "Achievements", P.SOCIAL, "LeaderboardManager", "showAchievement",
             anchor=(0, 0.5), offset=(150, 50), size=(240, 70)),
        call(name(P.SHARE_BUTTON), "Share", P.SOCIAL, "Share", "ShareText", anchor=(0, 0.5), offset=(150, 140),
             size=(240, 70)),
    ]


def canvas():
    quit_panel = modal("QuitPanel", size=(560, 300), colour=(25, 35, 25, 240), active=False, children=[
        label("Question", "Leave the farm for today?", offset=(0, -70), size=(520, 60), font=32),
        button("Yes", "Yes, quit", "Yes", offset=(-130, 60), size=(220, 80), colour=RED),
        button("No", "No, stay", "No", offset=(130, 60), size=(220, 80), colour=GREEN),
    ])
    return ui(name(P.MENU_CANVAS), stretch(), image((0, 0, 0, 0), blocks=False), behs=[beh(
        "MainMenu", VolumeOn=f"{P.MENU_CANVAS}/VolumeOn", Volumeoff=f"{P.MENU_CANVAS}/Volumeoff",
        QuitPanel=f"{P.MENU_CANVAS}/QuitPanel"), beh("SettingsOpener")], children=[
        panel("TitleBand", anchor=(0.5, 0), offset=(0, 90), size=(820, 130), colour=(30, 60, 25, 210), children=[
            label("Title", "VELLARIA", offset=(0, -18), size=(800, 70), font=64, colour=(250, 220, 120, 255)),
            label("Subtitle", "Farm work against the clock", offset=(0, 38), size=(800, 40), font=26,
                  colour=(230, 240, 220, 255))]),
        kit.button(name(P.PLAY), "PLAY", [binding(P.MENU_CANVAS, "MainMenu", "Play")], offset=(0, -40),
                   size=(360, 80), colour=GREEN, rounding=12, primary=True),
        menu_button("RateUs", "Rate us", "RateUs", 60),
        menu_button("MoreGames", "More games", "MoreGames", 150),
        menu_button("PrivacyPolicy", "Privacy policy", "PrivacyPolicy", 240),
        # Beside the page: the consent panel again.
        call(name(P.SHOW_PRIVACY), "Consent", P.PRIVACY, "privacy", "showPrivacy", offset=(270, 240),
             size=(150, 80)),
        *social_buttons(),
        # Sound buttons name what they do (see docs/frontend.md).
        button("VolumeOn", "Sound on", "SoundOn", anchor=(1, 0), offset=(-120, 60), size=(200, 70),
               colour=(120, 120, 120, 255), active=False),
        button("Volumeoff", "Sound off", "SoundOff", anchor=(1, 0), offset=(-120, 60), size=(200, 70),
               colour=(70, 130, 200, 255)),
        button("Exit", "Exit", "Exit", anchor=(0, 1), offset=(110, -60), size=(180, 70), colour=RED),
        # Display, sound, controls and interface (the settings screen, over everything).
        kit.button("Settings", "Settings", [binding(P.MENU_CANVAS, "SettingsOpener", "Open")], anchor=(0, 0),
                   offset=(120, 60), size=(200, 70), colour=(70, 130, 200, 255), rounding=12),
        quit_panel,
        privacy_panel(),
    ])


def services():
    """The behaviours of the consent panel and the social buttons, each on its own object."""
    return [
        obj(name(P.PRIVACY), behs=[beh("privacy", PrivacyPanel=P.PRIVACY_PANEL)]),
        obj(name(P.SOCIAL), behs=[beh("LeaderboardManager", leaderboard=LEADERBOARD), beh("Share")]),
    ]


# The leaderboard the menu and the completion panel post to.
LEADERBOARD = "vellaria_seconds_left"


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
            # Shared with level selection and the level: the paint chosen there shows here too.
            "TractorPaint1": {"colour": [200, 40, 30, 255], "shared": True},
        },
        "objects": backdrop() + [canvas()] + services(),
    })
