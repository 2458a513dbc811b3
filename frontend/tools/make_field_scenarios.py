"""Writes the field scenarios: tests/scenarios/fieldwork/field_{regions,stages}.scn and
tests/scenarios/objectives/field_completion.scn."""
import os
REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
D = os.path.join(REPO, 'tests', 'scenarios', 'fieldwork')
DO = os.path.join(REPO, 'tests', 'scenarios', 'objectives')
S1 = '/Canvas/Sliders/Slider1'

def seg(region, c, r):
    return f"/Farms/{region}_{c}_{r}"

P1 = [seg('A', c, r) for c in range(3) for r in range(6)]
P2 = [seg('B', c, r) for c in range(2) for r in range(6)]
P3 = [seg('C', c, r) for c in range(3) for r in range(6)]
PLOT = [f"/Farms2/P_{c}_{r}" for r in range(4) for c in range(3)]

def work(segs, tag='Rower'):
    return [f"enter {s} tag={tag}" for s in segs]

def level(n):
    return [f"set-pref LevelNumber {n}", "load Level1", "step 2"]

def accepted(s, surface='Rows'):
    return [f"expect active {s}/{surface} on", f"expect collider {s} on".replace(' on', ' off')]

def refused(s, surface='Rows'):
    return [f"expect active {s}/{surface} off", f"expect collider {s} on"]

def count(n):
    return ["step", f"expect value {S1} {n}"]

# ---- region windows ------------------------------------------------------------------------
L = ["# The region windows of the ploughing field: Part1 while the counter is at most 18, Part2",
     "# from 18 to 30, Part3 from 30 to 48. The side plot ploughed in level 5 raises the same",
     "# counter, which lets a region boundary be met with segments still open on both sides.",
     "boot", "", "# Run 1: Part1 at 18 and 19, Part2 at 19, Part3 at 30, Part2 at 31."]
L += level(1)
L += [f"expect value {S1} 0", "expect active /FarmIndicator/Region0 on",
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
open(os.path.join(D, 'field_regions.scn'), 'w').write("\n".join(L) + "\n")

# ---- stages: which implement works in which level ------------------------------------------
L = ["# Which implement works the field in which level, and what each level starts with.", "boot",
     "", "# Level 1: the plough turns plain ground to rows; the seed implements do nothing."]
a, b, c = P1[0], P1[1], P1[2]
L += level(1) + [f"expect active {a}/Rows off", f"expect active {a}/Lines off", f"expect active {a}/Seed off"]
L += work([b], 'SeedLine') + work([b], 'SeedDrop') + work([b], 'Attach') + count(0)
L += [f"expect active {b}/Lines off", f"expect active {b}/Seed off", f"expect collider {b} on"]
L += work([a]) + count(1) + accepted(a)
L += ["", "# Level 2 starts on rows; only the seed line works them, into straight lines."]
L += level(2) + [f"expect active {a}/Rows on", f"expect active {a}/Lines off"]
L += work([a], 'Rower') + work([a], 'SeedDrop') + count(0) + [f"expect collider {a} on"]
L += work([a], 'SeedLine') + count(1) + [f"expect active {a}/Rows off", f"expect active {a}/Lines on",
                                         f"expect active {a}/Seed off", f"expect collider {a} off"]
L += ["", "# Level 3 starts on straight lines; the seed drop sows them."]
L += level(3) + [f"expect active {a}/Rows off", f"expect active {a}/Lines on", f"expect active {a}/Seed off"]
L += work([a], 'Rower') + work([a], 'SeedLine') + count(0)
L += work([a], 'SeedDrop') + count(1) + [f"expect active {a}/Rows off", f"expect active {a}/Lines on",
                                         f"expect active {a}/Seed on", f"expect collider {a} off"]
L += ["", "# Level 7 has the field on but no stage of its own: nothing reacts."]
L += level(7) + ["expect visible /Farms on", f"expect active {a}/Rows off", f"expect active {a}/Lines off"]
L += work([a], 'Rower') + work([a], 'SeedLine') + work([a], 'SeedDrop') + count(0)
L += [f"expect active {a}/Rows off", f"expect active {a}/Lines off", f"expect active {a}/Seed off",
      f"expect collider {a} on"]
p = PLOT[0]
L += ["", "# The side plot: rows shown from level 6 to 9, straight lines from 10 to 13.",
      f"expect active {p}/Rows on", f"expect active {p}/Lines off"]
L += work([p], 'Rower') + work([p], 'SeedLine') + work([p], 'SeedDrop') + count(0) + [f"expect collider {p} on"]
L += level(11) + [f"expect active {p}/Rows off", f"expect active {p}/Lines on"]
L += level(4) + [f"expect active {p}/Rows off", f"expect active {p}/Lines off"]
L += ["", "# It is worked by the plough in level 5, the seed line in 9 and the seed drop in 13."]
L += level(5) + work([p], 'SeedLine') + count(0) + work([p], 'Rower') + count(1)
L += [f"expect active {p}/Rows on", f"expect collider {p} off"]
L += level(9) + work([p], 'Rower') + count(0) + work([p], 'SeedLine') + count(1)
L += [f"expect active {p}/Rows off", f"expect active {p}/Lines on"]
L += level(13) + [f"expect active {p}/Lines on"] + work([p], 'SeedLine') + count(0) + work([p], 'SeedDrop') + count(1)
L += [f"expect active {p}/Rows off", f"expect active {p}/Lines on", f"expect active {p}/Seed on"]
PLOUGH = "/Tractor/Plough/Model"
L += ["", "# AnimTriggers: 1 sets the mounted plough down (its animator's \"RowerDown\"), any other",
      "# value does nothing.",
      "mark", "call #FarmShapes:0.AnimTriggers 0", "call #FarmShapes:0.AnimTriggers 2",
      f'expect fired {PLOUGH} "RowerDown" count 0',
      "call #FarmShapes:5.AnimTriggers 1",
      f'expect fired {PLOUGH} "RowerDown" count 1', 'expect log "error: *" count 0']
L += ["", "# The plough's coupling button couples it and sets it down: it hangs 0.2 m up until then."]
L += level(1) + ["switch /Canvas/AttachButtons/AttachBtn0 on", "mark",
                 f"expect position {PLOUGH} 0 0.2 -3.3 0.01",
                 "press /Canvas/AttachButtons/AttachBtn0",
                 "expect active /Tractor/Plough on",
                 f'expect fired {PLOUGH} "RowerDown" count 1', "wait 1",
                 f"expect at {PLOUGH} /Tractor/Plough"]
open(os.path.join(D, 'field_stages.scn'), 'w').write("\n".join(L) + "\n")

# ---- completion by the counter --------------------------------------------------------------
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
open(os.path.join(DO, 'field_completion.scn'), 'w').write("\n".join(L) + "\n")
print("ok")
