"""Writes tests/scenarios/frontend/level_locks.scn."""
import os
REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
D = os.path.join(REPO, 'tests', 'scenarios', 'frontend')
G = '/Canvas/LevelSelectionPanel/Grid'

lines = ["# Level locks at scene start: levels 1 to \"LevelUnlocked\" + 1 open, whatever the store holds.",
         "# Each case loads the selection afresh with one stored value.", "boot"]
for unlocked in [None, -1, 0, 6, 7, 14, 20]:
    lines.append("")
    if unlocked is None:
        lines.append("# Fresh store: only level 1.")
        lines.append("load LevelSelection")
        opened = 1
    else:
        lines.append(f"# LevelUnlocked {unlocked}")
        lines.append(f"set-pref LevelUnlocked {unlocked}")
        lines.append("load LevelSelection")
        opened = max(0, min(15, unlocked + 1)) if unlocked >= 0 else 0
    lines.append("step")
    # the two locks around the boundary, plus the ends of the grid
    check = sorted({1, max(1, opened), min(15, opened + 1), 15})
    for n in check:
        state = "off" if n <= opened else "on"
        lines.append(f"expect active {G}/Level{n}/Lock {state}")
open(os.path.join(D, 'level_locks.scn'), 'w').write("\n".join(lines) + "\n")

