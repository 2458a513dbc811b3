"""The one kit for writing the game's scene files (docs/scene-format.md) and the files generated
beside them (walkthroughs, scenario files).

Every element has one builder with one signature. Builders return plain dicts and lists, ready
to be put in a scene file; a key is written only when it is given (the engine's default stands
otherwise), and always in the same order, so two generators describing the same thing write the
same text.

    objects     obj, copy (of a prefab), grid, grid_tags, include, part (a visual shape)
    components  mesh, trigger, solid, shape_collider, rigid_body, vehicle_controller,
                vehicle_camera, camera, animator (clip, track, key), emitter, mini_map, sound_cue
    behaviours  beh, binding
    UI          ui (an object with a placement), ui_rect, stretch, image, text_label, slider,
                click (the Button component); the elements label, button, panel, modal

UI placement is in pixels of the 1280 x 720 reference canvas. `ui_rect` and every UI element take
`anchor`, `pivot`, `offset` and `size` by keyword only. A pivot left out is the engine's (the
rect's centre), not the anchor.

Writing: a generator makes one `Output(__file__)` and writes each of its files through it. The
output goes below the repository, or below the folder given as `--out DIR` on the generator's
command line (scripts/make_scenes.sh uses that to check the committed files without touching
them). Every file is stamped with the script that writes it.
"""
import json
import os
import sys

WHITE = (255, 255, 255, 255)

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def _set(d, key, value, as_list=False):
    if value is not None:
        d[key] = list(value) if as_list else value
    return d


# ---------------------------------------------------------------- objects

def _placed(o, tag, active, pos, rot, scale):
    _set(o, "tag", tag)
    _set(o, "active", active)
    _set(o, "position", pos, True)
    _set(o, "rotation", rot, True)
    return _set(o, "scale", scale, True)


def obj(name, *, tag=None, active=None, pos=None, rot=None, scale=None, comps=None, behs=None, children=None):
    """A scene object. `rot` is Euler degrees (pitch, yaw, roll)."""
    o = _placed({"name": name}, tag, active, pos, rot, scale)
    if comps:
        o["components"] = comps
    if behs:
        o["behaviours"] = behs
    if children:
        o["children"] = children
    return o


def copy(prefab, name, *, tag=None, active=None, pos=None, rot=None, scale=None, comps=None, children=None,
         overrides=None):
    """A copy of a prefab with keys of its own over it; `comps` and `children` are appended to the
    prefab's, `overrides` replace fields or component keys ({"Class": {"Field": v}})."""
    o = _placed({"prefab": prefab, "name": name}, tag, active, pos, rot, scale)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    _set(o, "overrides", overrides)
    return o


def grid(prefab, name, *, rows, cols, origin, spacing, tags=None, jitter=None, overrides=None):
    """rows x cols copies of a prefab, row by row (row is z, col is x); `name` is a pattern with
    {row} and {col}."""
    g = {"prefab": prefab, "name": name, "rows": rows, "cols": cols, "origin": list(origin),
         "spacing": list(spacing)}
    _set(g, "tags", tags)
    _set(g, "jitter", jitter)
    _set(g, "overrides", overrides)
    return {"grid": g}


def grid_tags(rows, tag, cols=None):
    """The tag of the grid rows in the inclusive range `rows` (optionally narrowed to `cols`)."""
    t = {"rows": list(rows), "tag": tag}
    return _set(t, "cols", cols, True)


def include(path):
    """The objects of another file (relative to assets/scenes/), in place."""
    return {"include": path}


def part(name, kind, material, pos=None, size=None, *, rot=None, shadows=None, active=None):
    """A visual part: a mesh scaled to `size`, with no collider."""
    return obj(name, active=active, pos=pos, rot=rot, scale=size, comps=[mesh(kind, material, shadows=shadows)])


# ---------------------------------------------------------------- components

def mesh(kind, material, *, shadows=None, enabled=None):
    c = {"type": "MeshRenderer", "mesh": kind, "material": material}
    _set(c, "shadows", shadows)
    return _set(c, "enabled", enabled)


def trigger(size, *, center=None, enabled=None):
    """A box trigger volume."""
    c = {"type": "BoxCollider", "size": list(size)}
    _set(c, "center", center, True)
    c["trigger"] = True
    return _set(c, "enabled", enabled)


def solid(size, *, center=None):
    """A solid box (static where the object has no rigid body)."""
    c = {"type": "BoxCollider", "size": list(size)}
    return _set(c, "center", center, True)


def shape_collider(shape, *, size=None, center=None):
    c = {"type": "ShapeCollider", "shape": shape}
    _set(c, "size", size, True)
    return _set(c, "center", center, True)


def rigid_body(mass, *, kinematic=None, center_of_mass=None):
    c = {"type": "RigidBody", "mass": mass}
    _set(c, "kinematic", kinematic)
    return _set(c, "centerOfMass", center_of_mass, True)


def vehicle_controller(model, *, enabled=None, hitch=None):
    c = {"type": "VehicleController", "model": model}
    _set(c, "enabled", enabled)
    return _set(c, "hitch", hitch)


def vehicle_camera(follow, *, distance=None, height=None, look_height=None):
    c = {"type": "VehicleCamera", "follow": follow}
    _set(c, "distance", distance)
    _set(c, "height", height)
    return _set(c, "lookHeight", look_height)


def camera(*, fov=None, depth=None, near=None, far=None):
    c = {"type": "Camera"}
    _set(c, "fov", fov)
    _set(c, "depth", depth)
    _set(c, "near", near)
    return _set(c, "far", far)


def animator(clips):
    """`clips`: {"TriggerName": clip(...)}."""
    return {"type": "Animator", "clips": clips}


def clip(duration, tracks, *, loop=None):
    c = {"duration": duration}
    _set(c, "loop", loop)
    c["tracks"] = tracks
    return c


def track(target, keys):
    """`target`: a child path below the animator's object ("" is the object itself)."""
    return {"target": target, "keys": keys}


def key(t, *, position=None, rotation=None, scale=None):
    k = {"t": t}
    _set(k, "position", position, True)
    _set(k, "rotation", rotation, True)
    return _set(k, "scale", scale, True)


def emitter(*, rate, lifetime, speed, spread, size, gravity, direction, colour, play_on_start=None):
    c = {"type": "ParticleEmitter", "rate": rate, "lifetime": lifetime, "speed": speed, "spread": spread,
         "size": size, "gravity": gravity, "direction": list(direction), "colour": list(colour)}
    return _set(c, "playOnStart", play_on_start)


def sound_cue(sound, *, loop=None):
    """A sound played when its object comes on: once, or (`loop`) while it stays on."""
    return _set({"type": "SoundCue", "sound": sound}, "loop", loop)


def mini_map(*, truck1, truck2, target=None, size, range, follow_chased=None):
    """The corner map. `follow_chased`: its own target is the vehicle the view's chase camera
    follows, in place of a fixed `target`."""
    c = {"type": "MiniMap", "truck1": truck1, "truck2": truck2}
    _set(c, "target", target)
    _set(c, "followChased", follow_chased)
    c["size"] = size
    c["range"] = range
    return c


# ---------------------------------------------------------------- behaviours

def beh(cls, **fields):
    """A behaviour of class `cls` with its designer-set fields (paths, lists of paths, numbers)."""
    b = {"class": cls}
    if fields:
        b["fields"] = fields
    return b


def binding(target, cls, method, arg=None):
    """A button's call of handler `method` of the `cls` behaviour on the object at `target`."""
    b = {"target": target, "class": cls, "method": method}
    return _set(b, "arg", arg)


# ---------------------------------------------------------------- UI components

def ui_rect(*, anchor=(0.5, 0.5), pivot=None, offset=(0, 0), size=(100, 40), layer=None):
    r = {"type": "UiRect", "anchor": list(anchor)}
    _set(r, "pivot", pivot, True)
    r["offset"] = list(offset)
    r["size"] = list(size)
    return _set(r, "layer", layer)


def stretch(*, layer=None):
    """A placement filling the parent (the whole canvas for a root)."""
    return _set({"type": "UiRect", "stretch": True}, "layer", layer)


def image(colour, *, rounding=None, blocks=None, sprite=None):
    """A filled rectangle; `blocks` False lets presses through to what lies below."""
    c = {"type": "Image", "colour": list(colour)}
    _set(c, "rounding", rounding)
    _set(c, "blocksInput", blocks)
    return _set(c, "sprite", sprite)


def text_label(text, *, font=28, colour=WHITE, align=0):
    """The TextLabel component; `align` -1 left, 0 centre, 1 right."""
    return {"type": "TextLabel", "text": text, "fontSize": font, "colour": list(colour), "align": align}


def slider(*, min, max, value, interactable, fill, full=None):
    s = {"type": "Slider", "min": min, "max": max, "value": value, "interactable": interactable,
         "fill": list(fill)}
    return _set(s, "full", full)


def click(caption, bindings, *, primary=None):
    """The Button component: its caption and the handlers a press calls, in order. `primary`:
    the main action of its panel (the first Tab goes to it, Enter presses it)."""
    c = {"type": "Button", "label": caption}
    _set(c, "primary", primary)
    c["onClick"] = bindings
    return c


# ---------------------------------------------------------------- UI elements

def ui(name, placement, *comps, active=None, behs=None, children=None):
    """A UI object: its placement (ui_rect or stretch) and components."""
    return obj(name, active=active, comps=[placement, *comps], behs=behs, children=children)


def label(name, text, *, anchor=(0.5, 0.5), pivot=None, offset=(0, 0), size=(400, 40), font=28, colour=WHITE,
          align=0, active=None):
    """A line of text."""
    return ui(name, ui_rect(anchor=anchor, pivot=pivot, offset=offset, size=size),
              text_label(text, font=font, colour=colour, align=align), active=active)


def button(name, caption, bindings, *, anchor=(0.5, 0.5), pivot=None, offset=(0, 0), size=(160, 64),
           colour=(60, 120, 60, 235), rounding=None, layer=None, active=None, children=None, primary=None):
    """A button: a rounded rectangle with its caption; a press runs `bindings` (see binding).
    `primary`: the main action of its panel."""
    return ui(name, ui_rect(anchor=anchor, pivot=pivot, offset=offset, size=size, layer=layer),
              image(colour, rounding=rounding), click(caption, bindings, primary=primary), active=active,
              children=children)


def panel(name, *, anchor=(0.5, 0.5), pivot=None, offset=(0, 0), size=(400, 300), fill=False, layer=None,
          colour=(20, 30, 20, 225), rounding=None, blocks=None, active=None, children=None):
    """A coloured area holding other elements; `fill` makes it cover its parent instead of `size`."""
    placement = stretch(layer=layer) if fill else ui_rect(anchor=anchor, pivot=pivot, offset=offset, size=size,
                                                          layer=layer)
    return ui(name, placement, image(colour, rounding=rounding, blocks=blocks), active=active, children=children)


def modal(name, *, size, colour=(20, 30, 20, 225), dim=(0, 0, 0, 110), layer=10, rounding=None, active=None,
          behs=None, children=None):
    """A dialog that holds the player until it is answered: a dimmed sheet over the whole screen
    swallows presses to everything below, and the dialog box `Box` sits in its middle; `children`
    are placed over the box."""
    box = ui("Box", ui_rect(size=size, layer=-1), image(colour, rounding=rounding))
    return ui(name, stretch(layer=layer), image(dim, rounding=0), active=active, behs=behs,
              children=[box] + (children or []))


# ---------------------------------------------------------------- writing

def _dumps(v, depth, one_line):
    """json.dump's layout with indent=1, but a dict that one_line() picks stays on one line."""
    pad, inner = " " * depth, " " * (depth + 1)
    if isinstance(v, dict) and v and not one_line(v):
        items = [f"{inner}{json.dumps(k, ensure_ascii=False)}: {_dumps(x, depth + 1, one_line)}" for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(v, list) and v:
        return "[\n" + ",\n".join(inner + _dumps(x, depth + 1, one_line) for x in v) + "\n" + pad + "]"
    return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))


def stamp(script):
    return f"written by {script}: edit that and run it"


class Output:
    """Where a generator writes: below the repository, or below `--out DIR`."""

    def __init__(self, script_file, argv=None):
        argv = sys.argv[1:] if argv is None else argv
        self.script = os.path.relpath(os.path.abspath(script_file), REPO)
        self.root = REPO
        if argv[:1] == ["--out"] and len(argv) == 2:
            self.root = os.path.abspath(argv[1])
        elif argv:
            sys.exit(f"usage: python3 {self.script} [--out DIR]")

    def _open(self, rel):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        return open(path, "w", encoding="utf-8", newline="\n")

    def scene(self, rel, data, *, one_line=None):
        """A scene, include or prefab file at assets/scenes/`rel`. A "//" comment of the file
        follows the stamp. `one_line(d)`: the objects (dicts) for which it is true are written on
        a line each, for files of many small pieces."""
        self.scene_file(os.path.join("assets", "scenes", rel), data, one_line=one_line)

    def scene_file(self, rel, data, *, one_line=None):
        """A scene file at `rel` below the repository (a test's own scenes), stamped and written as
        `scene` writes."""
        comment = data.get("//")
        text = stamp(self.script) + (f". {comment}" if comment else "")
        data = {"//": text, **{k: v for k, v in data.items() if k != "//"}}
        with self._open(rel) as f:
            if one_line is None:
                json.dump(data, f, indent=1, ensure_ascii=False)
            else:
                f.write(_dumps(data, 0, one_line))
            f.write("\n")

    def script_file(self, rel, lines):
        """A scenario script (a walkthrough or a scenario file) at `rel` below the repository,
        one command a line."""
        with self._open(rel) as f:
            f.write("\n".join([f"# {stamp(self.script)}"] + list(lines)) + "\n")
