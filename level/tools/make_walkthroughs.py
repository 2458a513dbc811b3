#!/usr/bin/env python3
"""Writes the walkthroughs assets/walkthroughs/levelN.scn (a level played from the main menu with
the real buttons and real driving: `vellaria --headless --autoplay --level N`) and
tests/scenarios/level/full_loop.scn (levels 1 to 3 one after another, as a new player plays them).

A level gets its walkthrough from its entry in ROUTES: the driving from the level's instruction
panel to its completion. Lines starting with #@arcade or #@simulation belong to that play mode only.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from fieldwork.tools import field, harvest_routes
from level.tools import levels, yard
from objectives.tools import hauling
from tools.scenes import kit
from tools.scenes.paths import Level1, Main, Selection

# ---- the ploughing levels (1 to 3): couple the level's implement, work the field lane by lane

# Lanes in the order they are worked: each region's lanes, alternating north and south, so that
# most turns cross one lane (a plain U-turn) and only three need an omega turn.
ORDER = [14, 26, 20, 32, 38, 50, 44, 56]
assert sorted(ORDER) == field.LANES
WORK = {1: "ploughing", 2: "drawing the seed lines", 3: "sowing"}


def field_route(lv):
    impl = yard.by_index(lv.offers)
    name, number, x0 = impl["label"], impl["number"], impl["ground"]["pos"][0]
    L = [f"progress driving to the {name}"]
    if x0 != 0:
        L += [f"drive-to {x0} 12 within 1.5 timeout 30"]
    L += [f"drive-to {x0} -4.6 reverse within 0.5 timeout 30",
          f"press >Cutter.Attach({number})",
          f"progress {name} coupled; {WORK[lv.number]}, region by region"]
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
        L.append(f"expect value {Level1.FIELD_SLIDER} {min(48, 6 * (k + 1))} 0")
    L += ["progress field done",
          f"wait-until visible {Level1.LEVEL_COMPLETE} on timeout 5",
          "progress completion panel"]
    return L


# ---- the hauling levels: couple the trailer, load at the spot, change tractors, deliver

def to(x, z, within=2, timeout=40, reverse=False):
    return f"drive-to {x:g} {z:g}{' reverse' if reverse else ''} within {within:g} timeout {timeout:g}"


def spot_of(n, spot):
    return next(s for s in levels.level(n).spots if s.name == spot)


def couple_trailer():
    """From the start, back up to the trailer and couple it: the rig then faces north at the
    trailer's place."""
    lorry = yard.by_number(6)
    x, _, z = lorry["ground"]["pos"]
    hitch_at = z + lorry["ground"]["volume"][2]  # the hitch in the middle of the coupling volume
    return ["progress driving to the trailer", to(x, 12, 1.5, 30), to(x, hitch_at + 2.1, 0.5, 30, reverse=True),
            "press >Cutter.Attach(6)", "progress trailer coupled"]


def through(n, spot, before=14, after=16, then=None):
    """Into spot `spot` of level `n` along its heading and on out of it: the spot stops the rig and
    gives it back (the drive goes on once it is free again)."""
    s = spot_of(n, spot)
    wait = 30 if s.kind == "grain" else 20
    L = [to(*hauling.along(s, -before), 2, 40), to(*hauling.along(s, after), 2, 40 + wait)]
    return L


def deliver(n, marker, approach):
    """On to the level's marker and into it: the completion panel comes 3 s later (18 s at the
    silo)."""
    m = next(m for m in levels.level(n).markers if m.name == marker) if marker in [
        x.name for x in levels.level(n).markers] else next(m for lv in levels.LEVELS for m in lv.markers if m.name == marker)
    L = [f"expect active {Level1.marker(marker)} on", f"progress to the marker {marker}"]
    L += [to(x, z) for x, z in approach]
    L += [to(m.at[0], m.at[2], 1.5, 30), "drive 0.3 0 1"]
    L += [f"wait-until visible {Level1.LEVEL_COMPLETE} on timeout {25 if m.unloading else 6}", "progress completion panel"]
    return L


def level7(lv):
    return couple_trailer() + [to(-30, 14), to(-56, 4), to(-58, -16)] + through(7, "Level5Trigger") + [
        f"expect active {Level1.load('Cows')} on", "progress cows loaded; to the shed"] + through(7, "ChangeSpot7") + [
        f"expect active {Level1.TRACTOR_MODEL_4WD} on", "progress in the four-wheel-drive tractor"] + deliver(
        7, "Marker7", [(34, -24)])


def level8(lv):
    return through(8, "Level8Trigger", before=8, after=8) + [
        f"expect active {Level1.load('Bags')} on", "progress fertilizer loaded; to the field"] + deliver(
        8, "Marker8", [(-32, -44), (-27, -34), (-28, -10), (-24, 6)])


def level10(lv):
    return couple_trailer() + [to(-22, 14), to(26, 16), to(26, -12)] + through(10, "LevelBaleTrigger", before=10, after=8) + [
        f"expect active {Level1.load('Bales')} on", "progress bales loaded; to the shed",
        to(56, -32), to(44, -32)] + through(10, "ChangeSpot10", before=18) + [
        f"expect active {Level1.TRACTOR_MODEL_4WD} on", "progress in the four-wheel-drive tractor"] + deliver(
        10, "Marker10", [(-38, -24)])


def level11(lv):
    return couple_trailer() + [to(-26, 18), to(-52, 20)] + through(11, "Level11Trigger", before=12, after=20) + [
        f"expect active {Level1.load('Wheat')} on", f"expect active {Level1.wheat('WheatLevel11')} off",
        "progress wheat loaded; to the shed", to(-50, -24)] + through(11, "ChangeSpot11", before=20) + [
        f"expect active {Level1.TRACTOR_MODEL_4WD} on", "progress in the four-wheel-drive tractor"] + deliver(
        11, "Marker11", [(40, -24)])


def level12(lv):
    return through(12, "LevelLogsTrigger", before=6, after=12) + [
        f"expect active {Level1.load('Logs')} on", "progress logs loaded; to the store"] + deliver(
        12, "Marker12", [(36, 16), (-24, 16), (-28, 0), (-28, -16), (-38, -24)])


def level14(lv):
    return couple_trailer() + [to(-22, 4)] + through(14, "Level3Trigger", before=12, after=12) + [
        f"expect active {Level1.GRAIN} on", "progress grain in the trailer; to the silo",
        to(-62, 0), to(-60, -16), to(-50, -24)] + deliver(14, "Marker14", [(10, -24)])


def level15(lv):
    # The sacks wait at the store south of the yard in Arcade, at the wood pile in Simulation.
    arcade = [to(-22, 14), to(22, 14)] + through(15, "LevelSackOnceTrigger", before=12, after=8) + [to(0, -27)]
    sim = [to(-22, 14), to(30, 16), to(40, -12)] + through(12, "LevelLogsTrigger", before=10, after=12) + [
        to(36, 16), to(-24, 16), to(-28, 0), to(-28, -16)]
    return couple_trailer() + [f"#@arcade {line}" for line in arcade] + [f"#@simulation {line}" for line in sim] + [
        f"expect active {Level1.load('Sacks')} on", "progress sacks loaded; to the store"] + deliver(
        15, "Marker12", [(-38, -24)])


# Each level that has a walkthrough: what the player does, and the route from the instruction
# panel to the completion.
ROUTES = {
    1: ("ploughing the field", field_route),
    2: ("drawing seed lines on the ploughed field", field_route),
    3: ("sowing the field", field_route),
    7: ("hauling the cows, with a tractor change", level7),
    8: ("hauling fertilizer to the field", level8),
    10: ("hauling bales, with a tractor change", level10),
    11: ("hauling wheat, with a tractor change", level11),
    12: ("hauling logs", level12),
    14: ("hauling the harvester's grain to the silo", level14),
    15: ("hauling fertilizer sacks", level15),
    **harvest_routes.ROUTES,
}
# Levels whose button in the level grid goes straight to loading, without the tractor, mode and
# colour steps: the level keeps the mode an earlier selection stored, which the walkthrough
# writes first.
STRAIGHT_TO_LOADING = {13}


def walkthrough(n):
    lv = levels.level(n)
    what, route = ROUTES[n]
    L = [f"# Level {n}: {what}, played from the main menu with the real buttons",
         "# and real driving. Run by `vellaria --headless --autoplay --level " + str(n) + "`; lines",
         "# starting with #@arcade or #@simulation belong to that play mode only.",
         "boot",
         "progress main menu",
         "expect scene Main",
         f"press {Main.PLAY}",
         "wait-until scene LevelSelection timeout 2", "step",
         f"progress level selection: level {n}",
         f"press {Selection.level_button(n)}"]
    if n in STRAIGHT_TO_LOADING:
        L[-1:-1] = ["#@arcade set-pref Simul 0", "#@simulation set-pref Simul 1"]
    else:
        L += [f"press {Selection.SELECT}",
              f"#@arcade press {Selection.MODE}/Arcade",
              f"#@simulation press {Selection.MODE}/Simulation",
              f"press {Selection.START}"]
    L += ["progress loading",
          "wait-until scene Level1 timeout 6",
          "step",
          f"press >Cutter.InstructionOk({n - 1})"]
    return L + route(lv)


def body(n, mode):
    """The walkthrough's lines from the level grid on, for one mode, without progress lines."""
    out = []
    started = False
    for line in walkthrough(n):
        if line.startswith(f"press {Selection.GRID}/"):
            started = True
        if not started or line.startswith("progress"):
            continue
        if line.startswith("#@"):
            m, rest = line[2:].split(" ", 1)
            if m != mode:
                continue
            line = rest
        out.append(line)
    return [line for line in out if line]


def full_loop():
    lock = Selection.lock
    to_selection = [f"press {Main.PLAY}", "wait-until scene LevelSelection timeout 2", "step"]
    L = ["# The whole loop a new player plays: main menu, level 1 with the plough, Next, level 2 (now",
         "# open) with the seed line, closing the game, level 3 with the seed drop, Menu; the progress",
         "# survives closing the game and an abrupt end.",
         "boot", "expect scene Main"] + to_selection + [f"expect active {lock(1)} off", f"expect active {lock(2)} on"]
    L += body(1, "arcade")
    L += ["expect pref LevelUnlocked 1", f"expect visible {Level1.FAIL_PANEL} off",
          "press >Cutter.Next", "wait-until scene LevelSelection timeout 2", "step",
          f"expect active {lock(2)} off", f"expect active {lock(3)} on"]
    L += body(2, "simulation")
    L += ["expect pref LevelUnlocked 2", f"expect visible {Level1.FAIL_PANEL} off",
          "# Closing the game: the progress is kept.", "restart", "expect scene Main"] + to_selection + [
        f"expect active {lock(3)} off", f"expect active {lock(4)} on"]
    L += body(3, "arcade")
    L += ["expect pref LevelUnlocked 3", f"expect visible {Level1.FAIL_PANEL} off",
          "press >Cutter.MainMenu", "wait-until scene Main timeout 2", "expect timescale 1",
          "# An abrupt end loses nothing either.", "kill", "expect pref LevelUnlocked 3"] + to_selection + [
        f"expect active {lock(4)} off", f"expect active {lock(5)} on"]
    return L


if __name__ == "__main__":
    out = kit.Output(__file__)
    for n in sorted(ROUTES):
        out.script_file(f"assets/walkthroughs/level{n}.scn", walkthrough(n))
    out.script_file("tests/scenarios/level/full_loop.scn", full_loop())
