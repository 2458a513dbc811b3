"""Writes assets/walkthroughs/level1..3.scn and tests/scenarios/level/full_loop.scn."""
import os
REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
LANES = [14, 20, 26, 32, 38, 44, 50, 56]
# Lanes in the order they are worked: each region's lanes, alternating north and south, so that
# most turns cross one lane (a plain U-turn) and only three need an omega turn.
ORDER = [14, 26, 20, 32, 38, 50, 44, 56]
W = os.path.join(REPO, 'assets', 'walkthroughs')
os.makedirs(W, exist_ok=True)
IMPL = {1: ("plough", 1, 0, 0), 2: ("seed line", 2, 1, -7), 3: ("seed drop", 3, 2, 7)}
WORK = {1: "ploughing", 2: "drawing the seed lines", 3: "sowing"}
TASK = {1: "ploughing the field", 2: "drawing seed lines on the ploughed field", 3: "sowing the field"}

def walkthrough(level):
    name, number, btn, x0 = IMPL[level]
    L = [f"# Level {level}: {TASK[level]}, played from the main menu with the real buttons",
         "# and real driving. Run by `vellaria --headless --autoplay --level " + str(level) + "`; lines",
         "# starting with #@arcade or #@simulation belong to that play mode only.",
         "boot",
         "progress main menu",
         "expect scene Main",
         "press /MenuCanvas/Play",
         "wait-until scene LevelSelection timeout 2", "step",
         f"progress level selection: level {level}",
         f"press /Canvas/LevelSelectionPanel/Grid/Level{level}",
         "press /Canvas/ColorSelction/TractorSelection/Select",
         "#@arcade press /Canvas/ColorSelction/ColorSelction2/Mode/Arcade",
         "#@simulation press /Canvas/ColorSelction/ColorSelction2/Mode/Simulation",
         "press /Canvas/ColorSelction/ColorSelction2/Start",
         "progress loading",
         "wait-until scene Level1 timeout 6",
         "step",
         f"press >Cutter.InstructionOk({level - 1})",
         f"progress driving to the {name}",
    ]
    if x0 != 0:
        L += [f"drive-to {x0} 12 within 1.5 timeout 30"]
    L += [f"drive-to {x0} -4.6 reverse within 0.5 timeout 30",
          f"press >Cutter.Attach({number})",
          f"progress {name} coupled; {WORK[level]}, region by region"]
    if x0 < 0:
        # Straight out of the yard first: the ground cutter stands at x 0, z 11.
        L += [f"drive-to {x0} 16 within 2 timeout 30"]
    for k, x in enumerate(ORDER):
        nxt = ORDER[k + 1] if k + 1 < len(ORDER) else None
        north = k % 2 == 0
        if north:
            L += [f"drive-to {x} 30 within 1.5 timeout 40"]
        else:
            L += [f"drive-to {x} 66 within 1.5 timeout 40"]
        if nxt is None:
            # The last segment completes the level, and the completion stops the tractor.
            L += [f"drive-to {x} 41 within 1 timeout 40", "drive 0.7 0 3"]
        else:
            L += [f"drive-to {x} {65 if north else 31} within 1.5 timeout 40"]
            s = 1 if nxt > x else -1
            turn, far = (72, 78) if north else (24, 18)
            if abs(nxt - x) >= 12:
                # a plain U-turn over the lane between
                L += [f"drive-to {x + 6 * s} {far - 3 if north else far + 3} within 2.5 timeout 40"]
            else:
                # an omega turn into the next lane
                L += [f"drive-to {x - 2 * s} {turn} within 2.5 timeout 40",
                      f"drive-to {x + 3 * s} {far} within 2.5 timeout 40",
                      f"drive-to {nxt + 2 * s} {turn} within 2.5 timeout 40"]
        if k in (2, 4):
            L.append(f"progress region {1 if k == 2 else 2} done")
        L.append(f"expect value /Canvas/Sliders/Slider1 {min(48, 6 * (k + 1))} 0")
    L += ["progress field done",
          "wait-until visible /Canvas/LevelComplete on timeout 5",
          "progress completion panel"]
    return "\n".join(L) + "\n"

for lv in (1, 2, 3):
    open(f"{W}/level{lv}.scn", "w").write(walkthrough(lv))

def body(level, mode):
    """The walkthrough's lines from the level grid on, for one mode, without progress lines."""
    out = []
    started = False
    for l in walkthrough(level).split("\n"):
        if l.startswith("press /Canvas/LevelSelectionPanel/Grid/"):
            started = True
        if not started or l.startswith("progress"):
            continue
        if l.startswith("#@"):
            m, rest = l[2:].split(" ", 1)
            if m != mode:
                continue
            l = rest
        out.append(l)
    return [l for l in out if l]

G = "/Canvas/LevelSelectionPanel/Grid"
L = ["# The whole loop a new player plays: main menu, level 1 with the plough, Next, level 2 (now",
     "# open) with the seed line, closing the game, level 3 with the seed drop, Menu; the progress",
     "# survives closing the game and an abrupt end.",
     "boot", "expect scene Main", "press /MenuCanvas/Play", "wait-until scene LevelSelection timeout 2", "step",
     f"expect active {G}/Level1/Lock off", f"expect active {G}/Level2/Lock on"]
L += body(1, "arcade")
L += ["expect pref LevelUnlocked 1", "expect visible /Canvas/LevelFailPanel off",
      "press >Cutter.Next", "wait-until scene LevelSelection timeout 2", "step",
      f"expect active {G}/Level2/Lock off", f"expect active {G}/Level3/Lock on"]
L += body(2, "simulation")
L += ["expect pref LevelUnlocked 2", "expect visible /Canvas/LevelFailPanel off",
      "# Closing the game: the progress is kept.", "restart", "expect scene Main",
      "press /MenuCanvas/Play", "wait-until scene LevelSelection timeout 2", "step",
      f"expect active {G}/Level3/Lock off", f"expect active {G}/Level4/Lock on"]
L += body(3, "arcade")
L += ["expect pref LevelUnlocked 3", "expect visible /Canvas/LevelFailPanel off",
      "press >Cutter.MainMenu", "wait-until scene Main timeout 2", "expect timescale 1",
      "# An abrupt end loses nothing either.", "kill", "expect pref LevelUnlocked 3",
      "press /MenuCanvas/Play", "wait-until scene LevelSelection timeout 2", "step",
      f"expect active {G}/Level4/Lock off", f"expect active {G}/Level5/Lock on"]
open(os.path.join(REPO, "tests", "scenarios", "level", "full_loop.scn"), "w").write("\n".join(L) + "\n")
print("ok")
