"""Helpers for the front end scene files: UI rectangles, panels, labels and buttons."""
import os
import json, os

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
ROOT = os.path.join(REPO, 'assets', 'scenes')

def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write('\n')

def rect(anchor=(0.5, 0.5), offset=(0, 0), size=(200, 60), pivot=None, stretch=False, layer=None):
    r = {"type": "UiRect", "anchor": list(anchor), "offset": list(offset), "size": list(size)}
    if pivot is not None:
        r["pivot"] = list(pivot)
    if stretch:
        r = {"type": "UiRect", "stretch": True}
    if layer is not None:
        r["layer"] = layer
    return r

def image(colour, rounding=None, blocks=None, sprite=None):
    c = {"type": "Image", "colour": list(colour)}
    if rounding is not None:
        c["rounding"] = rounding
    if blocks is not None:
        c["blocksInput"] = blocks
    if sprite:
        c["sprite"] = sprite
    return c

def text(t, size=28, colour=(255, 255, 255, 255), align=0):
    return {"type": "TextLabel", "text": t, "fontSize": size, "colour": list(colour), "align": align}

def panel(name, anchor=(0.5, 0.5), offset=(0, 0), size=(400, 300), colour=(20, 30, 20, 220),
          children=None, active=True, stretch=False, layer=None, blocks=True):
    o = {"name": name, "components": [rect(anchor, offset, size, stretch=stretch, layer=layer),
                                      image(colour, blocks=blocks)]}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o

def modal(name, size=(400, 300), colour=(20, 30, 20, 220), children=None, active=True, layer=10,
          dim=(0, 0, 0, 110)):
    """A dialog that holds the player until it is answered: a dimmed sheet over the whole screen
    swallows presses to everything below, and the dialog box sits in its middle."""
    box = {"name": "Box", "components": [rect(size=size, layer=-1), image(colour)]}
    return panel(name, colour=dim, children=[box] + (children or []), active=active, stretch=True,
                 layer=layer)

def label(name, t, anchor=(0.5, 0.5), offset=(0, 0), size=(600, 50), fontSize=28,
          colour=(255, 255, 255, 255), align=0):
    return {"name": name, "components": [rect(anchor, offset, size), text(t, fontSize, colour, align)]}

def button(name, lbl, target, cls, method, arg=None, anchor=(0.5, 0.5), offset=(0, 0),
           size=(240, 70), colour=(230, 160, 40, 255), active=True, children=None, fontSize=None):
    b = {"target": target, "class": cls, "method": method}
    if arg is not None:
        b["arg"] = arg
    comps = [rect(anchor, offset, size), image(colour, rounding=12),
             {"type": "Button", "label": lbl, "onClick": [b]}]
    o = {"name": name, "components": comps}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o
