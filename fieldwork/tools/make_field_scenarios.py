#!/usr/bin/env python3
"""Writes the field scenarios: tests/scenarios/fieldwork/field_regions.scn (the region windows and
markers) and field_stages.scn (which implement works the field in which level, the side plot, the
plough set down)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from fieldwork.tools.field import accepted, count, plot_segments, refused, segments, start_level as level, work
from tools.scenes import kit
from tools.scenes.paths import Level1

OUT = "tests/scenarios/fieldwork"
P1, P2, P3 = segments("A"), segments("B"), segments("C")
PLOT = plot_segments()


def regions():
    L = ["# The region windows of the ploughing field: Part1 while the counter is at most 18, Part2",
         "# from 18 to 30, Part3 from 30 to 48. The side plot ploughed in level 5 raises the same",
         "# counter, which lets a region boundary be met with segments still open on both sides.",
         "boot", "", "# Run 1: Part1 at 18 and 19, Part2 at 19, Part3 at 30, Part2 at 31."]
    L += level(1)
    L += [f"expect value {Level1.FIELD_SLIDER} 0", "expect active /FarmIndicator/Region0 on",
          "expect active /FarmIndicator/Region1 off", "expect active /FarmIndicator/Region2 off"]
    L += work(P1[:16]) + count(16)
    L += ["# A worked segment never counts twice."] + work(P1[:1]) + count(16)
    L += ["set-pref LevelNumber 5"] + work(PLOT[:2]) + ["set-pref LevelNumber 1"] + count(18)
    L += ["# At 18 the marker moves from region 1 to region 2.",
          "expect active /FarmIndicator/Region0 off", "expect active /FarmIndicator/Region1 on"]
    L += work([P1[16]]) + count(19) + accepted(P1[16])
    L += ["# At 19 Part1 is closed and Part2 open."] + work([P1[17]]) + count(19) + refused(P1[17])
    L += work(P2[:1]) + count(20) + accepted(P2[0])
    L += work(P2[1:11]) + count(30)
    L += ["expect active /FarmIndicator/Region1 off", "expect active /FarmIndicator/Region2 on"]
    L += ["# At 30 Part3 opens; at 31 Part2 is closed."] + work(P3[:1]) + count(31) + accepted(P3[0])
    L += work(P2[11:12]) + count(31) + refused(P2[11])
    L += ["", "# Run 2: Part2 at 17, the counter passing 18 between two frames, Part3 at 29, Part2 at 30."]
    L += level(1)
    L += work(P1[:17]) + count(17)
    L += work(P2[:1]) + count(17) + refused(P2[0])
    L += ["# 17 to 19 with no frame between: the marker switch of 18 never happens."]
    L += work([P1[17], P2[0]]) + count(19) + accepted(P2[0])
    L += ["expect active /FarmIndicator/Region0 on", "expect active /FarmIndicator/Region1 off"]
    L += work(P2[1:11]) + count(29)
    L += work(P3[:1]) + count(29) + refused(P3[0])
    L += ["set-pref LevelNumber 5"] + work(PLOT[:1]) + ["set-pref LevelNumber 1"] + count(30)
    L += ["# At exactly 30 entry 1 goes off and entry 2 on; entry 0 keeps its state.",
          "expect active /FarmIndicator/Region0 on", "expect active /FarmIndicator/Region1 off",
          "expect active /FarmIndicator/Region2 on"]
    L += work(P2[11:12]) + count(31) + accepted(P2[11])
    L += ["", "# The region borders belong to the field: the levels that switch on the region flags",
          "# without the field (4 to 6, 13) show no border of it."]
    for n, shown in [(1, "on"), (3, "on"), (4, "off"), (6, "off"), (13, "off")]:
        L += level(n) + ["expect visible /FarmIndicator/Region0 on",
                         f"expect visible /Farms/Outlines/Region0 {shown}",
                         f"expect visible /Farms/Outlines/Region2/East {shown}"]
    return L


def stages():
    L = ["# Which implement works the field in which level, and what each level starts with.", "boot",
         "", "# Level 1: the plough turns plain ground to rows; the seed implements do nothing."]
    a, b = P1[0], P1[1]
    L += level(1) + [f"expect active {a}/Rows off", f"expect active {a}/Lines off", f"expect active {a}/Seed off"]
    L += work([b], "SeedLine") + work([b], "SeedDrop") + work([b], "Attach") + count(0)
    L += [f"expect active {b}/Lines off", f"expect active {b}/Seed off", f"expect collider {b} on"]
    L += work([a]) + count(1) + accepted(a)
    L += ["", "# Level 2 starts on rows; only the seed line works them, into straight lines."]
    L += level(2) + [f"expect active {a}/Rows on", f"expect active {a}/Lines off"]
    L += work([a], "Rower") + work([a], "SeedDrop") + count(0) + [f"expect collider {a} on"]
    L += work([a], "SeedLine") + count(1) + [f"expect active {a}/Rows off", f"expect active {a}/Lines on",
                                             f"expect active {a}/Seed off", f"expect collider {a} off"]
    L += ["", "# Level 3 starts on straight lines; the seed drop sows them."]
    L += level(3) + [f"expect active {a}/Rows off", f"expect active {a}/Lines on", f"expect active {a}/Seed off"]
    L += work([a], "Rower") + work([a], "SeedLine") + count(0)
    L += work([a], "SeedDrop") + count(1) + [f"expect active {a}/Rows off", f"expect active {a}/Lines on",
                                             f"expect active {a}/Seed on", f"expect collider {a} off"]
    L += ["", "# Level 7 has the field on but no stage of its own: nothing reacts."]
    L += level(7) + ["expect visible /Farms on", f"expect active {a}/Rows off", f"expect active {a}/Lines off"]
    L += work([a], "Rower") + work([a], "SeedLine") + work([a], "SeedDrop") + count(0)
    L += [f"expect active {a}/Rows off", f"expect active {a}/Lines off", f"expect active {a}/Seed off",
          f"expect collider {a} on"]
    p = PLOT[0]
    L += ["", "# The side plot: rows shown from level 6 to 9, straight lines from 10 to 13.",
          f"expect active {p}/Rows on", f"expect active {p}/Lines off"]
    L += work([p], "Rower") + work([p], "SeedLine") + work([p], "SeedDrop") + count(0) + [f"expect collider {p} on"]
    L += level(11) + [f"expect active {p}/Rows off", f"expect active {p}/Lines on"]
    L += level(4) + [f"expect active {p}/Rows off", f"expect active {p}/Lines off"]
    L += ["", "# It is worked by the plough in level 5, the seed line in 9 and the seed drop in 13."]
    L += level(5) + work([p], "SeedLine") + count(0) + work([p], "Rower") + count(1)
    L += [f"expect active {p}/Rows on", f"expect collider {p} off"]
    L += level(9) + work([p], "Rower") + count(0) + work([p], "SeedLine") + count(1)
    L += [f"expect active {p}/Rows off", f"expect active {p}/Lines on"]
    L += level(13) + [f"expect active {p}/Lines on"] + work([p], "SeedLine") + count(0) + work([p], "SeedDrop") + count(1)
    L += [f"expect active {p}/Rows off", f"expect active {p}/Lines on", f"expect active {p}/Seed on"]
    plough = Level1.PLOUGH_MODEL
    L += ["", "# AnimTriggers: 1 sets the mounted plough down (its animator's \"RowerDown\"), any other",
          "# value does nothing.",
          "mark", "call #FarmShapes:0.AnimTriggers 0", "call #FarmShapes:0.AnimTriggers 2",
          f'expect fired {plough} "RowerDown" count 0',
          "call #FarmShapes:5.AnimTriggers 1",
          f'expect fired {plough} "RowerDown" count 1', 'expect log "error: *" count 0']
    button = Level1.attach_button(0)
    L += ["", "# The plough's coupling button couples it and sets it down: it hangs 0.2 m up until then."]
    L += level(1) + [f"switch {button} on", "mark",
                     f"expect position {plough} 0 0.2 -3.3 0.01",
                     f"press {button}",
                     "expect active /Tractor/Plough on",
                     f'expect fired {plough} "RowerDown" count 1', "wait 1",
                     f"expect at {plough} /Tractor/Plough"]
    return L


if __name__ == "__main__":
    out = kit.Output(__file__)
    out.script_file(f"{OUT}/field_regions.scn", regions())
    out.script_file(f"{OUT}/field_stages.scn", stages())
