#!/usr/bin/env python3
"""Writes assets/scenes/LevelSelection.json: the level, tractor, mode and colour selection. It
includes the showroom and the interface (levelselection/*.json) and ends with the manager
/SelectionManager (LevelSelection), whose fields point into both."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from level.tools import levels
from tools.scenes import kit
from tools.scenes.kit import beh, include, obj
from tools.scenes.paths import Selection as P, name


def manager():
    return obj(name(P.MANAGER), behs=[beh(
        "LevelSelection",
        LoadingPanel=P.LOADING,
        LevelLocks=[P.lock(lv.number) for lv in levels.LEVELS],
        Red=f"{P.PAINT}/Red",
        blue=f"{P.PAINT}/Blue",
        Green=f"{P.PAINT}/Green",
        ColorSelction=P.COLOUR_SELECTION,
        TractorSelection=P.TRACTOR_STEP,
        ColorSelction2=P.COLOUR_STEP,
        LevelSelectionPanel=P.GRID_PANEL,
        confirmationPanel=P.CONFIRMATION,
        Tractor1=f"{P.SHOWROOM}/Tractor1",
        Tractor2=f"{P.SHOWROOM}/Tractor2",
        SelectButton=P.SELECT,
    )])


if __name__ == "__main__":
    kit.Output(__file__).scene("LevelSelection.json", {
        "version": 1,
        "//": "Level grid, tractor, mode and colour steps, loading panel.",
        "objects": [include("levelselection/showroom.json"), include("levelselection/ui.json"), manager()],
    })
