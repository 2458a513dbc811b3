"""How the walkthroughs of the spray, harvest and threshing levels (4, 5, 6, 9, 13) drive: from the
level's instruction panel to its completion panel, through the real buttons and by real driving
(level/tools/make_walkthroughs.py writes them). The wheat levels couple their implement, drive
through the button trigger into the field, press the work button and follow the band round the
spiral; the thresher level backs up to the thresher and presses its buttons in turn."""
import math

from fieldwork.tools import wheat_field as field
from level.tools import yard
from tools.scenes.paths import Level1 as P

# How far ahead of the vehicle's origin (behind it: below 0) its working volume sits, and how far
# inside the band's centre line the origin drives in a curve of radius r: INSET / r metres. A
# volume ahead of the rear axle (or behind it) swings out of a curve, the more the tighter it is,
# so the vehicle keeps inside (measured by driving the walkthroughs).
AHEAD = {"harvester": 4.9, "cutter": 3.95, "sprayer": -4.65}
INSET = {"harvester": 20.0, "cutter": 7.0, "sprayer": 6.0}
ROUTE_STEP = 4.0  # metres between the points of the route
LOOK_AHEAD = 3.0  # the next point takes over this far from the last
# The slice that completes the work (768 cuts or sprays of 0.02 from 0 reach 15.36).
COMPLETING = 767


def r1(v):
    return round(v, 1)


def route_point(x, z, heading, radius, vehicle):
    if radius is not None:
        a = math.radians(heading)
        # Towards the curve's centre: the right of the heading.
        inset = INSET[vehicle] / radius
        x, z = x - math.cos(a) * inset, z + math.sin(a) * inset
    return field.world(x, z)


def band_route(vehicle):
    """drive-to lines that follow the band at speed, up to where the vehicle's working volume
    reaches the completing slice. The completion stops the vehicle (or lets its controller go):
    the route ends just before, and the vehicle runs on with its last controls into that slice."""
    end = field.slice_along(COMPLETING) - AHEAD[vehicle] - 1.0
    # Points ROUTE_STEP apart, the last one at `end`.
    points = [field.point_along(end - ROUTE_STEP * k) for k in range(int(end // ROUTE_STEP), -1, -1)]
    lines = []
    for x, z, heading, radius in points:
        wx, wz = route_point(x, z, heading, radius, vehicle)
        lines.append(f"drive-to {r1(wx)} {r1(wz)} within {LOOK_AHEAD} through timeout 20")
    return lines


def into_field(before, after, button):
    """From the yard through the button trigger (the `before` points lead into it) to the mouth of
    the band (the `after` points), pressing the work button on the way, and straight onto the
    band's line well before it, so that the working volume meets its first slice square on."""
    first = field.slices()[0]
    fx, fz = field.world(first[0], first[1])
    lines = [f"drive-to {x} {z} within 3 through timeout 30" for x, z in before]
    lines += [f"wait-until visible {button} on timeout 10",
              f"press {button}",
              "progress work button pressed; into the wheat"]
    lines += [f"drive-to {x} {z} within 3 through timeout 30" for x, z in after + [(r1(fx), r1(fz - 8))]]
    return lines


def regions(slider):
    """Checks at the ends of the regions, in the order the route reaches them."""
    return {0: f"expect value {slider} 5.38 0.001", 1: f"expect value {slider} 10.46 0.001"}


def field_work(vehicle):
    """The band, region by region, then the completion panel."""
    lines = band_route(vehicle)
    lines += ["progress the field is done", f"wait-until visible {P.LEVEL_COMPLETE} on timeout 8",
              "progress completion panel"]
    return lines


def couple_rear(number):
    """Reverse up to a rear implement from the start and couple it (as levels 1 to 3 do)."""
    impl = yard.by_number(number)
    x0 = impl["ground"]["pos"][0]
    return [f"progress driving to the {impl['label']}",
            f"drive-to {x0} 12 within 1.5 timeout 30",
            f"drive-to {x0} -4.6 reverse within 0.5 timeout 30",
            f"press >Cutter.Attach({number})",
            f"progress {impl['label']} coupled"]


# The way from the yard into the button trigger, and from there onto the band's line, per starting
# place; gentle enough for the vehicle at full speed (the harvester turns no tighter than 11 m).
FROM_REAR_EAST = ([(14, 6), (8, 14), (-2, 18), (-12, 19), (-19, 21)], [(-22.3, 27)])
FROM_REAR_WEST = ([(-14, 6), (-17, 14), (-20.5, 20)], [(-22.6, 27)])
FROM_CUTTER = ([(-9, 24), (-15, 22)], [(-20.5, 23.5), (-22.5, 28)])
FROM_HARVESTER = ([(-32.9, 11.5), (-30.2, 16.9), (-26.8, 22.4)], [(-24.0, 27.8)])


def spray_route(tank_number, way, button):
    def route(lv):
        return couple_rear(tank_number) + into_field(*way, button) + field_work("sprayer")
    return route


def cutter_route(lv):
    cutter = yard.by_number(9)
    x, z = cutter["ground"]["pos"][0], cutter["ground"]["pos"][2]
    return [f"progress driving into the {cutter['label']}",
            # Nose first: the front hitch into the coupling volume, stopped by the cutter's body.
            f"drive-to {x} {z - 3.6} within 0.5 timeout 30",
            "press >Cutter.Attach(9)",
            "progress cutter coupled"] + into_field(*FROM_CUTTER, P.CUTTER_DOWN) + field_work("cutter")


def harvester_route(lv):
    return ["progress driving the harvester to the field"] + into_field(*FROM_HARVESTER, P.HEAD_BUTTON) + \
        field_work("harvester")


def thresher_route(lv):
    """Back up to the thresher, then the carry, the threshing and the bales, three times each."""
    x, _, z = lv.thresher.at
    lines = ["progress driving to the thresher",
             f"drive-to {x + 6} {z + 24} within 2 through timeout 30",
             f"drive-to {x} {z + 14} within 1.5 timeout 30",
             f"drive-to {x} {z + 5} reverse within 0.5 timeout 30",
             f"wait-until visible {P.CARRY_BUTTON} on timeout 5",
             "progress at the thresher"]
    for batch in range(3):
        lines += [f"press {P.CARRY_BUTTON}",
                  f"wait-until visible {P.THRESH_BUTTON} on timeout 10",
                  f"press {P.THRESH_BUTTON}",
                  f"progress threshing batch {batch + 1}"]
        nxt = P.CARRY_BUTTON if batch < 2 else P.BALE_BUTTON
        lines.append(f"wait-until visible {nxt} on timeout 13")
    lines += [f"press {P.BALE_BUTTON}", f"press {P.BALE_BUTTON}", f"press {P.BALE_BUTTON}", "progress three bales",
              f"wait-until visible {P.LEVEL_COMPLETE} on timeout 7", "progress completion panel"]
    return lines


ROUTES = {
    4: ("spraying the green wheat", spray_route(5, FROM_REAR_EAST, P.PEST_SPRAY)),
    5: ("watering the light-yellow wheat", spray_route(4, FROM_REAR_WEST, P.WATER_SPRAY)),
    6: ("cutting the ripe wheat with the tractor's cutter", cutter_route),
    9: ("threshing the wheat and making three bales", thresher_route),
    13: ("harvesting the ripe wheat with the harvester", harvester_route),
}
