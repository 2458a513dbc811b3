#!/usr/bin/env python3
"""Writes tests/scenarios/frontend/level_locks.scn: the level grid's locks at scene start for a
range of stored progress values."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from tools.scenes import kit
from tools.scenes.paths import Selection as P

CASES = [None, -1, 0, 6, 7, 14, 20]  # "LevelUnlocked" stored (None: a fresh store)


def scenario():
    lines = ["# Level locks at scene start: levels 1 to \"LevelUnlocked\" + 1 open, whatever the store holds.",
             "# Each case loads the selection afresh with one stored value.", "boot"]
    for unlocked in CASES:
        lines.append("")
        if unlocked is None:
            lines += ["# Fresh store: only level 1.", "load LevelSelection"]
            opened = 1
        else:
            lines += [f"# LevelUnlocked {unlocked}", f"set-pref LevelUnlocked {unlocked}", "load LevelSelection"]
            opened = max(0, min(15, unlocked + 1)) if unlocked >= 0 else 0
        lines.append("step")
        # The two locks around the boundary, plus the ends of the grid.
        for n in sorted({1, max(1, opened), min(15, opened + 1), 15}):
            lines.append(f"expect active {P.lock(n)} {'off' if n <= opened else 'on'}")
    return lines


if __name__ == "__main__":
    kit.Output(__file__).script_file("tests/scenarios/frontend/level_locks.scn", scenario())
