"""Shared drawing vocabulary of the sprite generator: the palette, shape helpers and the sprite registry.

Every sprite is written as plain SVG 1.1 that the game's nanosvg-based loader reads: rect, circle, ellipse,
path, polygon, line and gradients only; no text, filters, masks, clips, stylesheets or external references.
Coordinates are pixels at 100 pixels per world unit (world sprites) or reference-canvas pixels (UI sprites).
"""

import json
import os

# The palette: warm, limited. Each hue has a base, a darker shade (outlines of light shapes, shadows) and a
# lighter tint (highlights).
P = {
    "ol": "#5b3b2f",        # the soft outline used everywhere
    "ol2": "#7a5446",       # thin inner lines
    "eye": "#3d2a24",
    "white": "#fffaf2",
    "cream": "#fff1d6",
    "cream_d": "#f2d9b0",
    "orange": "#f59a3c", "orange_d": "#d9772a", "orange_l": "#ffc27a",
    "red": "#e9574b", "red_d": "#b93d36", "red_l": "#ff8a7a",
    "yellow": "#ffd54a", "yellow_d": "#e8ad22", "yellow_l": "#fff0a0",
    "green": "#79c257", "green_d": "#4f9a3a", "green_l": "#b5e38a",
    "teal": "#45b5c4", "teal_d": "#2b8795", "teal_l": "#9ee0e6",
    "blue": "#4a9be0", "blue_d": "#2f6fb3", "blue_l": "#a8d4ff",
    "purple": "#9b72d9", "purple_d": "#6f4bb0", "purple_l": "#cdb5f5",
    "pink": "#f58fb0", "pink_d": "#d9628a", "pink_l": "#ffc9d9",
    "wood": "#c98b55", "wood_d": "#9b6337", "wood_l": "#e8b27c",
    "grey": "#b9ada3", "grey_d": "#857870", "grey_l": "#e3dbd3",
    "shadow": "#5b3b2f",
}

OUTLINE = 4.0          # world sprites, pixels at 100 px per unit
UI_OUTLINE = 6.0       # UI sprites on the 1080x1920 canvas


def fmt(v):
    """Short number text: integers without decimals, others with at most two."""
    if isinstance(v, str):
        return v
    r = round(float(v), 2)
    if r == int(r):
        return str(int(r))
    return ("%.2f" % r).rstrip("0").rstrip(".")


def _attrs(fill=None, stroke=None, sw=None, opacity=None, extra=None):
    parts = []
    if fill is not None:
        parts.append('fill="%s"' % fill)
    if stroke:
        parts.append('stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"'
                     % (stroke, fmt(sw if sw is not None else OUTLINE)))
    if opacity is not None:
        parts.append('opacity="%s"' % fmt(opacity))
    if extra:
        parts.append(extra)
    return " ".join(parts)


def _st(fill, ol, sw, opacity, extra):
    stroke = P["ol"] if ol is True else (ol or None)
    return _attrs(fill, stroke, sw, opacity, extra)


def circle(cx, cy, r, fill, ol=True, sw=None, opacity=None, extra=None):
    return '<circle cx="%s" cy="%s" r="%s" %s/>' % (fmt(cx), fmt(cy), fmt(r), _st(fill, ol, sw, opacity, extra))


def ellipse(cx, cy, rx, ry, fill, ol=True, sw=None, opacity=None, rot=None, extra=None):
    t = ''
    if rot:
        t = ' transform="rotate(%s %s %s)"' % (fmt(rot), fmt(cx), fmt(cy))
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s %s/>' % (
        fmt(cx), fmt(cy), fmt(rx), fmt(ry), t, _st(fill, ol, sw, opacity, extra))


def rect(x, y, w, h, fill, rx=0, ol=True, sw=None, opacity=None, extra=None):
    r = ' rx="%s"' % fmt(rx) if rx else ''
    return '<rect x="%s" y="%s" width="%s" height="%s"%s %s/>' % (
        fmt(x), fmt(y), fmt(w), fmt(h), r, _st(fill, ol, sw, opacity, extra))


def path(d, fill="none", ol=True, sw=None, opacity=None, extra=None):
    return '<path d="%s" %s/>' % (" ".join(d.split()), _st(fill, ol, sw, opacity, extra))


def poly(points, fill, ol=True, sw=None, opacity=None, extra=None):
    pts = " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points)
    return '<polygon points="%s" %s/>' % (pts, _st(fill, ol, sw, opacity, extra))


def line(x1, y1, x2, y2, color=None, sw=None, opacity=None):
    return '<line x1="%s" y1="%s" x2="%s" y2="%s" %s/>' % (
        fmt(x1), fmt(y1), fmt(x2), fmt(y2), _attrs(None, color or P["ol"], sw, opacity))


def stroke_path(d, color=None, sw=None, opacity=None):
    """An open line: no fill, rounded ends."""
    return path(d, "none", color or P["ol"], sw, opacity)


def group(items, transform=None, opacity=None):
    a = ''
    if transform:
        a += ' transform="%s"' % transform
    if opacity is not None:
        a += ' opacity="%s"' % fmt(opacity)
    return ['<g%s>' % a] + list(flatten(items)) + ['</g>']


def mirror_x(items, axis):
    """The shapes mirrored about the vertical line x = axis."""
    return group(items, "translate(%s 0) scale(-1 1)" % fmt(2 * axis))


def flatten(items):
    for it in items:
        if it is None:
            continue
        if isinstance(it, (list, tuple)):
            yield from flatten(it)
        else:
            yield it


def lin_grad(gid, c1, c2, vertical=True, x1=0, y1=0, x2=None, y2=None):
    if x2 is None:
        x2, y2 = (0, 1) if vertical else (1, 0)
    return ('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
            % (gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), c1, c2))


def rad_grad(gid, c1, c2, cx=0.5, cy=0.5, r=0.5, o1=1, o2=1):
    return ('<radialGradient id="%s" cx="%s" cy="%s" r="%s">'
            '<stop offset="0" stop-color="%s" stop-opacity="%s"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="%s"/></radialGradient>'
            % (gid, fmt(cx), fmt(cy), fmt(r), c1, fmt(o1), c2, fmt(o2)))


def shadow(cx, cy, rx, ry, opacity=0.18):
    """The soft ground shadow under floor objects and characters."""
    return ellipse(cx, cy, rx, ry, P["shadow"], ol=False, opacity=opacity)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    import math
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_star(cx, cy, r_out, r_in, fill, ol=True, sw=None, n=5, rot=-90):
    return poly(star_points(cx, cy, r_out, r_in, n, rot), fill, ol, sw)


# ---------------------------------------------------------------------------------------------------------
# The registry

class Sprite:
    def __init__(self, folder, name, w, h, body, space, pivot, defs, crop, meta):
        self.folder, self.name, self.w, self.h = folder, name, w, h
        self.body, self.space, self.pivot, self.defs, self.crop, self.meta = body, space, pivot, defs, crop, meta

    def svg(self):
        lines = ['<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">'
                 % (fmt(self.w), fmt(self.h), fmt(self.w), fmt(self.h))]
        if self.defs:
            lines.append('<defs>')
            lines += ['  ' + d for d in flatten(self.defs)]
            lines.append('</defs>')
        body = list(flatten(self.body))
        indent = '  '
        if self.crop:
            lines.append('%s<g transform="translate(%s %s)">' % (indent, fmt(-self.crop[0]), fmt(-self.crop[1])))
            indent = '    '
        depth = 0
        for item in body:
            if item.startswith('</g'):
                depth -= 1
            lines.append(indent + '  ' * depth + item)
            if item.startswith('<g') and not item.endswith('/>'):
                depth += 1
        if self.crop:
            lines.append('  </g>')
        lines.append('</svg>')
        return "\n".join(lines) + "\n"

    def manifest_entry(self):
        if self.space == "world":
            size = [round(self.w / 100.0, 3), round(self.h / 100.0, 3)]
        else:
            size = [self.w, self.h]
        e = {"name": self.name, "folder": self.folder, "file": "%s/%s.svg" % (self.folder, self.name),
             "space": self.space, "size": size, "pivot": [round(self.pivot[0], 3), round(self.pivot[1], 3)]}
        e.update(self.meta)
        return e


SPRITES = []
_NAMES = set()


def sprite(folder, name, w, h, body, space="world", pivot=(0.5, 0.5), defs=None, crop=None, **meta):
    """Registers one sprite. pivot is (x from the left, y from the bottom) in fractions of the size."""
    assert folder in ("characters", "floor", "products", "ui", "icons", "effects"), folder
    assert name not in _NAMES, "duplicate sprite " + name
    assert name == name.lower() and all(c.isalnum() or c == "_" for c in name), name
    _NAMES.add(name)
    s = Sprite(folder, name, w, h, body, space, pivot, defs, crop, meta)
    SPRITES.append(s)
    return s


def pivot_of(point, crop):
    """The pivot fractions (y from the bottom) of a point of the drawing inside a crop box (x, y, w, h)."""
    x, y, w, h = crop
    return ((point[0] - x) / float(w), 1.0 - (point[1] - y) / float(h))


def write_all(root, manifest_extra):
    """Writes every sprite under root/<folder>/ and the manifest; removes SVGs no sprite claims."""
    wanted = set()
    for s in SPRITES:
        folder = os.path.join(root, s.folder)
        os.makedirs(folder, exist_ok=True)
        p = os.path.join(folder, s.name + ".svg")
        wanted.add(os.path.abspath(p))
        with open(p, "w", encoding="utf-8", newline="\n") as f:
            f.write(s.svg())
    for dirpath, _, files in os.walk(root):
        for fn in files:
            p = os.path.abspath(os.path.join(dirpath, fn))
            if fn.endswith(".svg") and p not in wanted:
                os.remove(p)
    manifest = {
        "conventions": {
            "pixels_per_world_unit": 100,
            "ui_reference_canvas": [1080, 1920],
            "size": "world sprites: world units; ui sprites: reference-canvas pixels",
            "pivot": "fractions of the size, x from the left edge, y from the bottom edge",
            "offset": "rig offsets: world units from the character's root (between the feet), x right, y up",
        },
        "sprites": [s.manifest_entry() for s in SPRITES],
    }
    manifest.update(manifest_extra)
    with open(os.path.join(root, "manifest.json"), "w", encoding="utf-8", newline="\n") as f:
        json.dump(manifest, f, indent=1, sort_keys=False)
        f.write("\n")
