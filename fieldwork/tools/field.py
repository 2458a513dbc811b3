"""The ploughing field of levels 1 to 3 and the side plot, as the field generator lays them out and
the field scenarios and the walkthroughs drive them.

The field (/Farms) is 48 segments of 6 m (x) by 4 m (z) in eight lanes of six running north from
z 36, grouped in three regions that are worked in order; the side plot (/Farms2) is 12 segments
east of it.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from tools.scenes.paths import Level1 as P

SEG_W, SEG_L = 6.0, 4.0  # x, z
ROWS = 6  # segments per lane
Z0 = 38.0  # centre of a lane's first segment

# Regions from the west: tag, name prefix, centre x of the first lane, lanes; the border's x range.
REGIONS = [
    {"tag": "Part1", "prefix": "A", "x0": 14, "cols": 3, "border": (11, 29)},
    {"tag": "Part2", "prefix": "B", "x0": 32, "cols": 2, "border": (29, 41)},
    {"tag": "Part3", "prefix": "C", "x0": 44, "cols": 3, "border": (41, 59)},
]
LANES = [r["x0"] + 6 * c for r in REGIONS for c in range(r["cols"])]  # centre x of every lane, from the west

# The side plot: 3 x 4 segments of 4 m.
PLOT = {"origin": (66, 0, 42), "cols": 3, "rows": 4, "size": 4.0}


def segment(region, col, row):
    """The path of a field segment; `region` is a region's prefix ("A", "B", "C")."""
    return f"{P.FARMS}/{region}_{col}_{row}"


def segments(region):
    r = next(r for r in REGIONS if r["prefix"] == region)
    return [segment(region, c, row) for c in range(r["cols"]) for row in range(ROWS)]


def plot_segments():
    """The side plot's segments, row by row."""
    return [f"{P.FARMS2}/P_{c}_{r}" for r in range(PLOT["rows"]) for c in range(PLOT["cols"])]


# ---- scenario lines that work the field (field and completion scenarios)

def work(segs, tag="Rower"):
    """A body tagged `tag` (the implement's working part) entering each segment."""
    return [f"enter {s} tag={tag}" for s in segs]


def start_level(n):
    return [f"set-pref LevelNumber {n}", "load Level1", "step 2"]


def accepted(s, surface="Rows"):
    """The segment shows the surface and is closed."""
    return [f"expect active {s}/{surface} on", f"expect collider {s} off"]


def refused(s, surface="Rows"):
    """The segment does not show the surface and is still open."""
    return [f"expect active {s}/{surface} off", f"expect collider {s} on"]


def count(n):
    """After a frame the progress slider shows the work counter at n."""
    return ["step", f"expect value {P.FIELD_SLIDER} {n}"]
