#!/usr/bin/env python3
"""Writes the scenario files of the harvest measure against "Level1" (tests/scenarios/fieldwork/):
the counts at which the regions open, the markers move and the work completes, for the tractor's
cutter (level 6), the harvester's head (level 13) and the sprayer (level 4), cut by cut on the real
field; the region windows as a table of slider values; the bands met in a frame or jumped over.
The counts need hundreds of cuts, hence a script; the values are the single-precision sums of
0.02 the game makes."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from fieldwork.tools import harvest_parts, wheat_field as field
from tools.scenes import kit
from tools.scenes.paths import Level1 as P

OUT = "tests/scenarios/fieldwork"
SLIDER = P.WORK_SLIDER
FIRST_WHEAT2, FIRST_WHEAT3 = field.region_starts()[1:]


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def measure(n):
    """The slider after n cuts from 0, as the game adds 0.02 in single precision."""
    v, step = 0.0, f32(0.02)
    for _ in range(n):
        v = f32(v + step)
    return v


def next_float(v, up=True):
    """The single-precision neighbour of v above (or below) it."""
    i = struct.unpack("I", struct.pack("f", v))[0]
    return struct.unpack("f", struct.pack("I", i + (1 if up else -1)))[0]


def num(v):
    return "%.9g" % v


def value(n):
    return f"expect value {SLIDER} {num(measure(n))}"


class Rig:
    """A working volume on the field of its level, and how to set it to work."""

    def __init__(self, level, field_name, volume, start, working):
        self.level, self.field, self.volume, self.start, self.working = level, field_name, volume, start, working

    def piece(self, k):
        return P.wheat_piece(self.field, k)

    def work(self, k):
        return f"enter {self.piece(k)} {self.volume}"

    def marker(self, n):
        return P.wheat_marker(self.field, n)

    def begin(self, unlocked, comment):
        return [f"# ---- {comment}", f"set-pref LevelNumber {self.level}", f"set-pref LevelUnlocked {unlocked}",
                "load Level1", "step"] + self.start + ["step", "mark"] + self.working


CUTTER = Rig(6, "WheatFulLength", P.CUTTER_BLADE, ["call #Cutter.Attach 9"],
             ["call #TractorCutterAnim.TractorCutterDown"])
HEAD = Rig(13, "WheatFulLength", P.HARVESTER_HEAD, [], ["call #ParticleSystemCutter.CutterAnim"])
SPRAYER = Rig(4, "WheatGreen", P.sprayer("PestTank"), ["call #Cutter.Attach 5"],
              [f"call {P.sprayer('PestTank')}.StartSpray"])


def cuts(rig, first, last):
    """The pieces first..last (driving order) worked between two frames."""
    return [rig.work(k) for k in range(first, last + 1)]


def worked(rig, k, spray):
    """Piece k has been worked: cut away, or sprayed and still standing."""
    if spray:
        return [f"expect material {rig.piece(k)} {harvest_parts.SPRAYERS['PestTank']['look']}",
                f"expect collider {rig.piece(k)} off", f"expect active {rig.piece(k)} on"]
    return [f"expect gone {rig.piece(k)}"]


def untouched(rig, k):
    return [f"expect active {rig.piece(k)} on", f"expect collider {rig.piece(k)} on",
            f"expect not material {rig.piece(k)} {harvest_parts.SPRAYERS['PestTank']['look']}"]


def markers(rig, on):
    return [f"expect active {rig.marker(n)} {'on' if n == on else 'off'}" for n in range(3)]


def counts(rig, spray=False, at269=(), at522=()):
    """Piece by piece through the thresholds: 268 cuts leave "Wheat" open, the 269th opens "Wheat2"
    and moves the marker (cuts 269 to 273 stand in the first band), the 521st leaves "Wheat3"
    closed, the 522nd is the only value in the second band and opens it. `at269`, `at522`: more
    checks for the frames before and after those cuts (each gets False before, True after)."""
    L = cuts(rig, 0, 267) + ["step", value(268)] + markers(rig, 0) + list(at269(False) if at269 else [])
    # 268 cuts: 5.3599958 still admits "Wheat" and not yet "Wheat2".
    L += [rig.work(FIRST_WHEAT2), "step", value(268)] + untouched(rig, FIRST_WHEAT2)
    L += [rig.work(268), "step", value(269)] + worked(rig, 268, spray) + markers(rig, 1)
    L += list(at269(True) if at269 else [])
    # 269 cuts: "Wheat2" open.
    for n in range(270, 275):
        L += [rig.work(n - 1), "step", value(n)]
    L += markers(rig, 1)
    L += cuts(rig, 274, 519) + ["step", value(520)]
    # 521 cuts (10.4200487): "Wheat3" still closed; the 522nd (10.4400492) opens it.
    L += [rig.work(520), "step", value(521)] + markers(rig, 1) + list(at522(False) if at522 else [])
    L += [rig.work(FIRST_WHEAT3), "step", value(521)] + untouched(rig, FIRST_WHEAT3)
    L += [rig.work(521), "step", value(522)] + markers(rig, 2) + list(at522(True) if at522 else [])
    L += [rig.work(522), "step", value(523)] + worked(rig, 522, spray) + markers(rig, 2)
    L += cuts(rig, 523, 765) + ["step", value(766)]
    return L


def near_the_end(rig, still):
    """After 766 cuts: the float nearest 15.36 (15.3599997) lies below it, and a slider there does
    not complete. The slider is then put back where the cuts left it."""
    return [f"slider {SLIDER} {num(f32(15.36))}", "step 2", "expect visible /Wheat/Farmers off", still,
            f"slider {SLIDER} {num(measure(766))}"]


def straw(on):
    return [f"expect active {P.straw_row(n)} {'on' if on[n] else 'off'}" for n in range(2)]


def cutter_file():
    r = CUTTER
    L = ["# The tractor's cutter on the ripe wheat of level 6, cut by cut: the region windows, the",
         "# marker bands and the straw rows, the one completion; then the bands jumped over.",
         "boot"]
    L += ["# ---- raised, the cutter touches nothing", "set-pref LevelNumber 6", "load Level1", "step",
          "call #Cutter.Attach 9", "step", r.work(0), "step", f"expect value {SLIDER} 0"] + untouched(r, 0)
    L += r.begin(3, "cut by cut; the progress stored was 3")
    # The straw row of a region comes on with the marker that leaves it.
    L += counts(r, at269=lambda after: straw([after, False]), at522=lambda after: straw([True, after]))
    L += near_the_end(r, "expect controller /Tractor on") + [
          r.work(766), "step", value(767), "expect visible /Wheat/Farmers off", "expect pref LevelUnlocked 3",
          "expect controller /Tractor on",
          "# The 768th cut completes at once: the progress stored, the farmers out, the tractor let go",
          "# of but free under physics, its camera off; the panel and an advertisement 4 s later, once.",
          r.work(767), "step", value(768), "expect pref LevelUnlocked 6", "expect visible /Wheat/Farmers on",
          "expect controller /Tractor off", "expect kinematic /Tractor no", f"expect active {P.TRACTOR_CAM} off",
          "expect enabled #TractorCutterAnim off", f"expect visible {P.LEVEL_COMPLETE} off",
          "expect not journal \"host ShowAD\"", "wait 3.9", f"expect visible {P.LEVEL_COMPLETE} off",
          "expect not journal \"host ShowAD\"", "wait 0.2", f"expect visible {P.LEVEL_COMPLETE} on",
          "expect journal \"host ShowAD\" count 1"]
    # The volume goes on cutting past the end of the field without a second completion, up to
    # 15.54: at the value of the 777th cut the last piece stands; one cut earlier it falls.
    L += cuts(r, 768, 775) + ["step", value(776), f"slider {SLIDER} {num(measure(777))}", r.work(776), "step",
                              f"expect value {SLIDER} {num(measure(777))}", f"expect active {r.piece(776)} on",
                              f"slider {SLIDER} {num(measure(776))}", r.work(776), "step", value(777),
                              f"expect gone {r.piece(776)}",
                              "wait 5", "expect journal \"host ShowAD\" count 1", "expect pref LevelUnlocked 6"]
    # The bands jumped: six cuts in one frame over the first, two over the second.
    L += r.begin(9, "the bands jumped over; the progress stored was 9")
    L += cuts(r, 0, 267) + ["step"] + cuts(r, 268, 273) + ["step", value(274)] + markers(r, 0) + straw([False, False])
    L += cuts(r, 274, 520) + ["step", value(521)] + cuts(r, 521, 522) + ["step", value(523)] + markers(r, 0) + \
        straw([False, False])
    L += cuts(r, 523, 767) + ["step", value(768), "expect pref LevelUnlocked 9", "expect visible /Wheat/Farmers on",
                              "wait 4.1", f"expect visible {P.LEVEL_COMPLETE} on", "expect pref LevelUnlocked 9"]
    return L


def head_file():
    r = HEAD
    L = ["# The harvester's head on the ripe wheat of level 13, cut by cut: the region windows, the marker",
         "# bands and the completion, which are level 13's only: in level 6 the head cuts all the same",
         "# but moves no marker and completes nothing.",
         "boot"]
    L += r.begin(3, "cut by cut; the progress stored was 3")
    L += counts(r)
    L += near_the_end(r, f"expect controller {P.HARVESTER} on") + [r.work(766), "step", value(767),
                                                                  f"expect controller {P.HARVESTER} on",
          "# The 768th cut completes: the harvester stops, its camera off, the farmers out; 4 s later",
          "# the progress is stored, the panel shows and an advertisement is asked for, once.",
          r.work(767), "step", value(768), f"expect controller {P.HARVESTER} off", f"expect kinematic {P.HARVESTER} yes",
          f"expect active {P.HARVESTER_CAM} off", "expect visible /Wheat/Farmers on", "expect pref LevelUnlocked 3",
          "expect enabled #ParticleSystemCutter off", "wait 3.9", f"expect visible {P.LEVEL_COMPLETE} off",
          "expect pref LevelUnlocked 3", "expect not journal \"host ShowAD\"", "wait 0.2",
          f"expect visible {P.LEVEL_COMPLETE} on", "expect pref LevelUnlocked 13", "expect journal \"host ShowAD\" count 1",
          "wait 5", "expect journal \"host ShowAD\" count 1"]
    # A stored progress above the level is kept.
    L += r.begin(14, "the progress stored was 14: kept")
    L += [f"slider {SLIDER} {num(measure(767))}", r.work(FIRST_WHEAT3), "step", value(768),
          f"expect controller {P.HARVESTER} off", "wait 4.1", f"expect visible {P.LEVEL_COMPLETE} on",
          "expect pref LevelUnlocked 14"]
    # The bands jumped over.
    L += r.begin(3, "the bands jumped over")
    L += cuts(r, 0, 267) + ["step"] + cuts(r, 268, 273) + ["step", value(274)] + markers(r, 0)
    L += cuts(r, 274, 520) + ["step", value(521)] + cuts(r, 521, 522) + ["step", value(523)] + markers(r, 0)
    # In level 6 the head cuts but the harvest is not its own.
    L += ["# ---- level 6: the head cuts, moves no marker and never completes", "set-pref LevelNumber 6",
          "load Level1", "step", "call #ParticleSystemCutter.CutterAnim", "mark"]
    L += cuts(r, 0, 268) + ["step", value(269)] + markers(r, 0)
    L += cuts(r, 269, 521) + ["step", value(522)] + markers(r, 0)
    L += cuts(r, 522, 767) + ["step", value(768), "expect enabled #ParticleSystemCutter on",
                              "expect visible /Wheat/Farmers off", "wait 4.1",
                              f"expect visible {P.LEVEL_COMPLETE} off", "expect not journal \"host ShowAD\""]
    return L


def spray_file():
    r = SPRAYER
    L = ["# The pesticide sprayer on the green wheat of level 4, piece by piece: sprayed pieces take the",
         "# sprayed look at once and stay, closed; the region windows and marker bands of the harvest; the",
         "# 768th piece completes (the 767th does not), the panel and the stored progress 4 s later, and",
         "# no call to the host.",
         "boot",
         "# ---- before the spray button, driving through sprays nothing",
         "set-pref LevelNumber 4", "load Level1", "step", "call #Cutter.Attach 5", "step", r.work(0), "step",
         f"expect value {SLIDER} 0"] + untouched(r, 0)
    L += r.begin(3, "piece by piece; the progress stored was 3")
    L += [f"expect active {P.sprayer('PestTank')}/Spray on"]
    c = counts(r, spray=True)
    L += c
    # A sprayed piece never counts twice: its volume is off, so it does not react again.
    L += [r.work(0), "step", value(766)]
    L += [r.work(766), "step", value(767), "expect visible /Wheat/Farmers off", f"expect controller {P.TRACTOR} on",
          r.work(767), "step", value(768), "expect visible /Wheat/Farmers on", f"expect controller {P.TRACTOR} off",
          f"expect kinematic {P.TRACTOR} yes", f"expect active {P.TRACTOR_CAM} off", "wait 3.9",
          f"expect visible {P.LEVEL_COMPLETE} off", "expect pref LevelUnlocked 3", "wait 0.2",
          f"expect visible {P.LEVEL_COMPLETE} on", "expect pref LevelUnlocked 4", "wait 5",
          "expect not journal \"host *\""]
    # The slider alone does not complete: the measure is the sprayer's own count.
    L += r.begin(9, "the slider set near the end completes nothing; a stored 9 is kept")
    L += [f"slider {SLIDER} {num(measure(767))}", "wait 4.1", f"expect visible {P.LEVEL_COMPLETE} off",
          "expect visible /Wheat/Farmers off", f"slider {SLIDER} 0"]
    L += cuts(r, 0, 767) + ["step", value(768), "wait 4.1", f"expect visible {P.LEVEL_COMPLETE} on",
                            "expect pref LevelUnlocked 9"]
    return L


def windows_file():
    """The region windows as a table of slider values: a piece of each tag worked at each value."""
    cases = [  # value before the cut, the tag it admits
        (measure(268), "Wheat"), (next_float(f32(5.36), up=False), "Wheat"), (f32(5.36), "Wheat2"),
        (f32(10.44), "Wheat2"), (next_float(f32(10.44)), "Wheat3"), (measure(522), "Wheat3"),
        (f32(15.54), "Wheat3"), (next_float(f32(15.54)), None), (measure(777), None)]
    tags = {"Wheat": 0, "Wheat2": FIRST_WHEAT2, "Wheat3": FIRST_WHEAT3}
    L = ["# The region windows, by the slider's value before the cut: \"Wheat\" up to 5.36, \"Wheat2\" above",
         "# it and below 10.44, \"Wheat3\" above 10.44 and below 15.54, compared in double precision (the",
         "# floats nearest 5.36 and 15.54 lie above and below them, the one nearest 10.44 below it). Each",
         "# row puts the slider at its value and works a piece of each region: only the open one is cut.",
         "boot", "set-pref LevelNumber 6", "load Level1", "step", "call #Cutter.Attach 9", "step",
         "call #TractorCutterAnim.TractorCutterDown"]
    used = {t: k for t, k in tags.items()}
    for v, open_tag in cases:
        L.append(f"# {'%.10g' % v}: {open_tag or 'nothing'} open")
        for tag in tags:
            k = used[tag]
            L += [f"slider {SLIDER} {num(v)}", CUTTER.work(k), "step"]
            if tag == open_tag:
                L += [f"expect value {SLIDER} {num(f32(v + f32(0.02)))}", f"expect gone {CUTTER.piece(k)}"]
                used[tag] = k + 1
            else:
                L += [f"expect value {SLIDER} {num(v)}", f"expect active {CUTTER.piece(k)} on"]
    return L


if __name__ == "__main__":
    out = kit.Output(__file__)
    out.script_file(f"{OUT}/cutter_counts.scn", cutter_file())
    out.script_file(f"{OUT}/head_counts.scn", head_file())
    out.script_file(f"{OUT}/spray_counts.scn", spray_file())
    out.script_file(f"{OUT}/region_windows.scn", windows_file())
