#!/usr/bin/env python3
"""Writes tests/scenarios/objectives/field_completion.scn: the work counter reaching 48 completes
the ploughing level (both vehicles frozen, the farmers, the panel 3 s later, the progress raised),
and what comes after."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from fieldwork.tools.field import accepted, count, plot_segments, refused, segments, start_level as level, work
from tools.scenes import kit

P1, P2, P3 = segments("A"), segments("B"), segments("C")
PLOT = plot_segments()


def scenario():
    L = ["# The counter reaching 48: both vehicles stop on that frame, the farmers show, and the",
         "# completion panel comes 3 s later with the progress raised. Then the counter past 48.", "boot"]
    L += level(1)
    L += work(P1 + P2 + P3[:-1]) + count(47)
    L += ["expect controller /Tractor on", "expect kinematic /Tractor no", "expect active /TractorCam on",
          "expect active /Farmers off"]
    L += work(P3[-1:]) + count(48)
    L += ["expect controller /Tractor off", "expect kinematic /Tractor yes",
          "expect controller /Harvester off", "expect kinematic /Harvester yes",
          "expect active /TractorCam off", "expect active /HarvesterCam off", "expect active /Farmers on",
          "expect enabled #LevelCompleteManager off",
          "expect active /Canvas/LevelComplete off", "step 179", "expect active /Canvas/LevelComplete off",
          "expect pref LevelUnlocked absent", "step", "expect active /Canvas/LevelComplete on",
          "expect pref LevelUnlocked 1"]
    L += ["# Further work changes nothing more.", "set-pref LevelNumber 5"] + work(PLOT[:1]) + [
        "set-pref LevelNumber 1", "wait 4", "expect active /Canvas/LevelComplete on", "expect pref LevelUnlocked 1"]
    L += ["", "# Next: level 2 is open now, level 3 not yet.", "press >Cutter.Next", "step 2",
          "expect scene LevelSelection",
          "expect active /Canvas/LevelSelectionPanel/Grid/Level2/Lock off",
          "expect active /Canvas/LevelSelectionPanel/Grid/Level3/Lock on"]
    L += ["", "# Part3 accepts work at 48 but not at 49 (the side plot, ploughed in level 5, brings the",
          "# counter there with two field segments still open; the slider's range ends at 48)."]
    L += level(1) + work(P1 + P2 + P3[:-2]) + ["set-pref LevelNumber 5"] + work(PLOT[:2])
    L += ["set-pref LevelNumber 1"] + work(P3[-2:-1]) + accepted(P3[-2])
    L += work(P3[-1:]) + refused(P3[-1]) + count(48)
    return L


if __name__ == "__main__":
    kit.Output(__file__).script_file("tests/scenarios/objectives/field_completion.scn", scenario())
