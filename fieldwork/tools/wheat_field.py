"""The wheat field of the harvesting and spraying levels: one band of standing wheat laid as a
spiral of three rounds, worked from the outside in. The three regions follow each other along the
band: the first 269 slices are "Wheat", the next 253 "Wheat2", the last 255 "Wheat3".

Each piece is a slice across the band: a box trigger `TRIGGER_WIDTH` wide and `TRIGGER_DEPTH` deep
at its centre, and a crop mesh as wide as the band. The working volumes of the cutter, the
harvester's head and the sprayers are small boxes (`WORK_VOLUME`) at the middle of their working
edge. The sizes keep every working volume from reaching two pieces in one frame at full speed,
whatever it drives across:

  * along the band, neighbouring slices stand `SPACING` apart, measured on the inner edge in the
    curves, so their triggers leave a gap of at least 0.58 m. A frame of the window loop is at
    most 1/20 s, in which the tractor's cutter, swinging out in its tightest turn at 25 km/h,
    travels at most 0.43 m; to reach two triggers in one frame a volume of 0.1 x 0.1 m would have
    to bridge that gap with its travel and its own extent, at most sqrt((0.43 + 0.1)^2 + 0.1^2) =
    0.54 m whatever the angle;
  * across the band, the rounds lie `PITCH` apart, so the triggers of neighbouring rounds leave a
    gap of `PITCH - TRIGGER_WIDTH` (0.7 m);
  * no volume tunnels through a slice: a working volume's depth plus a trigger's depth (0.18 m) is
    more than the 0.145 m of one physics step at that speed.

The band is `PITCH - 0.2` m wide to the eye, so the rounds show as rows with a narrow track between
them. The innermost curve has a radius of `INNER_RADIUS`, which the harvester takes at full speed.

World: metres, y up; the field's frame is placed by `ORIGIN` (its centre), its straights run along
z. The first slice stands at the south end of the east straight, where vehicles come in from the
yard."""
import math

SPACING = 0.66        # slice to slice along the band, on the inner edge in curves
PITCH = 4.2           # round to round
TRIGGER_WIDTH = 3.5   # a slice's trigger, across the band
TRIGGER_DEPTH = 0.08  # and along it
TRIGGER_HEIGHT = 1.4
BAND_WIDTH = PITCH - 0.2  # as it shows
CROP_HEIGHT = 1.05
INNER_RADIUS = 13.5   # the last curve, on the band's centre line
STRAIGHT = 34.0       # each straight's length
ROUNDS = 3
WORK_VOLUME = (0.1, 1.0, 0.1)  # the cutter's, the head's and the sprayers' volume: x, y, z

REGIONS = [("Wheat", 269), ("Wheat2", 253), ("Wheat3", 255)]
PIECES = sum(n for _, n in REGIONS)

ORIGIN = (-48.0, 0.0, 58.0)


def outer_radius():
    # The semicircles of round k have radii R - P/4 - k P and R - 3P/4 - k P (two centres P/2
    # apart), so every round lies exactly PITCH inside the one before.
    return INNER_RADIUS + (2 * ROUNDS - 0.5) * PITCH / 2


def segments():
    """The band's centre line in the field's frame: ('line', start, direction, length) and
    ('arc', centre, radius, start angle); arcs are half circles turned clockwise seen from above
    (angles from +x towards +z)."""
    r0, ls = outer_radius(), STRAIGHT
    out = []
    for k in range(2 * ROUNDS):
        rnd, half = divmod(k, 2)
        if half == 0:
            out.append(("line", (r0 - rnd * PITCH, -ls / 2), (0.0, 1.0), ls))
            out.append(("arc", (PITCH / 4, ls / 2), r0 - rnd * PITCH - PITCH / 4, 0.0))
        else:
            out.append(("line", (-r0 + PITCH / 2 + rnd * PITCH, ls / 2), (0.0, -1.0), ls))
            out.append(("arc", (-PITCH / 4, -ls / 2), r0 - rnd * PITCH - 3 * PITCH / 4, math.pi))
    return out


def _arc_spacing(radius):
    # Slices fan out from the curve's centre: the inner edge keeps SPACING.
    return SPACING * radius / (radius - TRIGGER_WIDTH / 2)


def centre_line(step, until=None):
    """Points of the centre line about `step` metres apart, in driving order: (x, z, heading in
    degrees, radius or None) in the field's frame. With `until`, only up to that far along it."""
    pts = []
    along = 0.0
    for seg in segments():
        if seg[0] == "line":
            _, (x0, z0), (dx, dz), length = seg
            n = max(1, round(length / step))
            for i in range(n):
                d = length * i / n
                pts.append((along + d, (x0 + dx * d, z0 + dz * d, math.degrees(math.atan2(dx, dz)), None)))
        else:
            _, (cx, cz), r, a0 = seg
            length = math.pi * r
            n = max(1, round(length / step))
            for i in range(n):
                a = a0 + math.pi * i / n
                pts.append((along + length * i / n, (cx + r * math.cos(a), cz + r * math.sin(a),
                                                      math.degrees(math.atan2(-math.sin(a), math.cos(a))), r)))
        along += length
    return [p for d, p in pts if until is None or d <= until]


def point_along(d):
    """The point of the centre line `d` metres along it: (x, z, heading in degrees, radius or
    None)."""
    along = 0.0
    for seg in segments():
        if seg[0] == "line":
            _, (x0, z0), (dx, dz), length = seg
            if d <= along + length:
                t = d - along
                return x0 + dx * t, z0 + dz * t, math.degrees(math.atan2(dx, dz)), None
        else:
            _, (cx, cz), r, a0 = seg
            length = math.pi * r
            if d <= along + length:
                a = a0 + (d - along) / r
                return cx + r * math.cos(a), cz + r * math.sin(a), math.degrees(math.atan2(-math.sin(a), math.cos(a))), r
        along += length
    raise ValueError(f"{d} m is past the end of the band")


def slice_along(index):
    """How far along the centre line the index-th slice stands."""
    return _slices()[1][index]


def _slices():
    out, at = [], []
    along = 0.0  # the segment's start, along the centre line
    carry = SPACING / 2  # the first slice half a spacing into the band
    for seg in segments():
        if len(out) == PIECES:
            break
        if seg[0] == "line":
            _, (x0, z0), (dx, dz), length = seg
            d = carry
            while d < length and len(out) < PIECES:
                out.append((x0 + dx * d, z0 + dz * d, math.degrees(math.atan2(dx, dz)), SPACING, None))
                at.append(along + d)
                d += SPACING
            carry = d - length
        else:
            _, (cx, cz), r, a0 = seg
            sc = _arc_spacing(r)
            length = math.pi * r
            d = carry * sc / SPACING
            while d < length and len(out) < PIECES:
                a = a0 + d / r
                out.append((cx + r * math.cos(a), cz + r * math.sin(a),
                            math.degrees(math.atan2(-math.sin(a), math.cos(a))), sc, r))
                at.append(along + d)
                d += sc
            carry = (d - length) * SPACING / sc
        along += length
    if len(out) < PIECES:
        raise SystemExit(f"wheat_field.py: the band holds {len(out)} slices, {PIECES} wanted")
    return out, at


def slices():
    """Every piece in driving order: (x, z, heading in degrees, depth along the band, radius or
    None), in the field's frame."""
    return _slices()[0]


def region_of(index):
    """The tag of the index-th slice (driving order)."""
    for tag, n in REGIONS:
        if index < n:
            return tag
        index -= n
    raise IndexError(index)


def region_starts():
    """The index of each region's first slice."""
    starts, k = [], 0
    for _, n in REGIONS:
        starts.append(k)
        k += n
    return starts


def world(x, z):
    """A point of the field's frame in the yard."""
    return (ORIGIN[0] + x, ORIGIN[2] + z)
