"""Small builders for scene-file objects (see docs/scene-format.md)."""


def obj(name, pos=None, rot=None, scale=None, tag=None, active=None, comps=None, behs=None, children=None):
    o = {"name": name}
    if tag is not None:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = list(pos)
    if rot is not None:
        o["rotation"] = list(rot)
    if scale is not None:
        o["scale"] = list(scale)
    if comps:
        o["components"] = comps
    if behs:
        o["behaviours"] = behs
    if children:
        o["children"] = children
    return o


def beh(cls, **fields):
    b = {"class": cls}
    if fields:
        b["fields"] = fields
    return b


def mesh(kind, material):
    return {"type": "MeshRenderer", "mesh": kind, "material": material}


def shape(name, kind, material, pos, size, rot=None):
    """A visual part: a mesh scaled to `size`, no collider."""
    return obj(name, pos=pos, rot=rot, scale=size, comps=[mesh(kind, material)])


def trigger(size, center=None, enabled=None):
    c = {"type": "BoxCollider", "size": list(size), "trigger": True}
    if center is not None:
        c["center"] = list(center)
    if enabled is not None:
        c["enabled"] = enabled
    return c


def solid(size, center=None):
    c = {"type": "BoxCollider", "size": list(size)}
    if center is not None:
        c["center"] = list(center)
    return c


# ---- UI (pixels of the 1280 x 720 reference canvas)

def rect(anchor=(0.5, 0.5), size=(100, 40), offset=(0, 0), pivot=None, layer=None, stretch=False):
    r = {"type": "UiRect"}
    if stretch:
        r["stretch"] = True
    else:
        r["anchor"] = list(anchor)
        r["pivot"] = list(pivot if pivot is not None else anchor)
        r["offset"] = list(offset)
        r["size"] = list(size)
    if layer is not None:
        r["layer"] = layer
    return r


def image(colour, rounding=None, blocks=None):
    c = {"type": "Image", "colour": list(colour)}
    if rounding is not None:
        c["rounding"] = rounding
    if blocks is not None:
        c["blocksInput"] = blocks
    return c


def label(text, size=28, colour=(255, 255, 255, 255), align=0):
    return {"type": "TextLabel", "text": text, "fontSize": size, "colour": list(colour), "align": align}


def text(name, txt, anchor=(0.5, 0.5), size=(400, 40), offset=(0, 0), font=28, colour=(255, 255, 255, 255),
         active=None, pivot=None, align=0):
    return obj(name, active=active, comps=[rect(anchor, size, offset, pivot), label(txt, font, colour, align)])


def binding(target, cls, method, arg=None):
    b = {"target": target, "class": cls, "method": method}
    if arg is not None:
        b["arg"] = arg
    return b


def button(name, caption, bindings, anchor=(0.5, 0.5), size=(160, 64), offset=(0, 0), pivot=None,
           colour=(60, 120, 60, 235), active=None, layer=None, children=None):
    return obj(name, active=active, children=children, comps=[
        rect(anchor, size, offset, pivot, layer),
        image(colour, rounding=10),
        {"type": "Button", "label": caption, "onClick": bindings},
    ])


def panel(name, size, colour=(20, 30, 20, 225), active=None, children=None, anchor=(0.5, 0.5), offset=(0, 0),
          layer=10, pivot=None):
    return obj(name, active=active, children=children,
               comps=[rect(anchor, size, offset, pivot, layer), image(colour, rounding=16)])


def modal(name, size, colour=(20, 30, 20, 225), active=None, children=None, layer=10, dim=(0, 0, 0, 110)):
    """A dialog that holds the player until it is answered: a dimmed sheet over the whole screen
    swallows presses to everything below, and the dialog box sits in its middle."""
    box = obj("Box", comps=[rect(size=size, layer=-1), image(colour, rounding=16)])
    return obj(name, active=active, children=[box] + (children or []),
               comps=[rect(stretch=True, layer=layer), image(dim, rounding=0)])


def include(path):
    return {"include": path}
