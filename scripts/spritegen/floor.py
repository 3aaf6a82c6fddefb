"""The market floor: tiles for the six themes, walls, decorations, shelves, generators, trays, the register,
money, bins, price markers, arrows and doors. Three-quarter view: a top face and a darker front face."""

import math

from .core import (P, circle, ellipse, rect, path, poly, line, stroke_path, group, mirror_x, lin_grad,
                   rad_grad, shadow, rounded_star, sprite, fmt)

THEMES = [
    # id, market type, display name suggestion, floor colours
    ("fruit_market", "FruitOasis", "Fruit Oasis"),
    ("pizzeria", "Pizzeria", "Pizzeria"),
    ("bakery", "Bakery", "Bakery"),
    ("dairy", "Market4", "Dairy Barn"),
    ("fish", "Market5", "Fish Dock"),
    ("candy", "Market6", "Candy Shop"),
]


def dot(cx, cy, r, fill, opacity=None):
    return circle(cx, cy, r, fill, ol=False, opacity=opacity)


# ----------------------------------------------------------------------------------------------------- tiles
# Each tile is 200 x 200 (2 x 2 units) and repeats without seams: nothing crosses an edge unless its copy
# crosses the opposite one.

def tile_wood():
    out = [rect(0, 0, 200, 200, "#e9b981", ol=False)]
    shades = ["#e9b981", "#e2ad72", "#edc08c", "#e5b27a"]
    for i in range(4):
        y = i * 50
        out.append(rect(0, y, 200, 50, shades[i], ol=False))
        out.append(rect(0, y, 200, 3, "#c98b55", ol=False))
        jx = [60, 140, 30, 110][i]
        out.append(rect(jx, y, 3, 50, "#c98b55", ol=False))
        out += [dot(jx - 8, y + 10, 2, "#b77a48"), dot(jx + 11, y + 10, 2, "#b77a48"),
                dot(jx - 8, y + 40, 2, "#b77a48"), dot(jx + 11, y + 40, 2, "#b77a48")]
        gx = (jx + 60) % 200
        out.append(stroke_path("M%d %d Q%d %d %d %d" % (gx - 20, y + 24, gx, y + 19, gx + 24, y + 26),
                               "#d79d63", 2.5))
    return out


def tile_checker(a, b, n=4, round_tiles=False):
    s = 200 // n
    out = [rect(0, 0, 200, 200, b, ol=False)]
    for i in range(n):
        for j in range(n):
            if (i + j) % 2 == 0:
                out.append(rect(i * s, j * s, s, s, a, ol=False))
    if round_tiles:
        for i in range(n):
            for j in range(n):
                out.append(rect(i * s + 6, j * s + 6, 10, 4, P["white"], rx=2, ol=False, opacity=0.35))
    return out


def tile_terracotta():
    out = [rect(0, 0, 200, 200, "#f3dcc0", ol=False)]
    cols = ["#e8955f", "#e38a52", "#eb9c68", "#e08650"]
    for i in range(2):
        for j in range(2):
            x, y = i * 100, j * 100
            out.append(rect(x + 4, y + 4, 92, 92, cols[i * 2 + j], rx=10, ol=False))
            out.append(rect(x + 12, y + 10, 34, 6, P["white"], rx=3, ol=False, opacity=0.3))
            out.append(dot(x + 70, y + 70, 3, "#cf7744"))
    return out


def tile_fish():
    out = [rect(0, 0, 200, 200, "#9fd8d8", ol=False)]
    for i in range(4):
        for j in range(4):
            if (i + j) % 2:
                out.append(rect(i * 50, j * 50, 50, 50, "#aee0df", ol=False))
    for y in (25, 75, 125, 175):
        d = "M0 %d" % y
        for k in range(4):
            x = k * 50
            d += " Q%d %d %d %d Q%d %d %d %d" % (x + 12.5, y - 6, x + 25, y, x + 37.5, y + 6, x + 50, y)
        out.append(stroke_path(d, P["white"], 3, 0.5))
    return out


def tile_candy():
    out = [rect(0, 0, 200, 200, "#ffd3e0", ol=False)]
    for i in range(4):
        for j in range(4):
            if (i + j) % 2 == 0:
                out.append(rect(i * 50, j * 50, 50, 50, "#ffc2d4", ol=False))
    bits = [(20, 18, 30, P["white"]), (70, 40, -40, P["yellow"]), (128, 22, 70, P["teal_l"]),
            (170, 60, 10, P["white"]), (40, 90, 60, P["teal_l"]), (100, 110, -20, P["white"]),
            (155, 130, 45, P["yellow"]), (25, 160, -60, P["yellow"]), (80, 175, 20, P["teal_l"]),
            (140, 180, -30, P["white"])]
    for x, y, a, c in bits:
        out.append(rect(x - 7, y - 2.5, 14, 5, c, rx=2.5, ol=False,
                        extra='transform="rotate(%d %d %d)"' % (a, x, y)))
    return out


TILES = {
    "fruit_market": tile_wood,
    "pizzeria": lambda: tile_checker("#e9574b", "#fff1d6", 4, True),
    "bakery": tile_terracotta,
    "dairy": lambda: tile_checker("#bfe0f7", "#fffaf2", 4, True),
    "fish": tile_fish,
    "candy": tile_candy,
}


# ----------------------------------------------------------------------------------------------------- walls

def wall_front():
    out = [rect(2, 30, 196, 88, "#f0c9a0", ol=False)]
    for row in range(4):
        y = 36 + row * 20
        off = 0 if row % 2 == 0 else 25
        for k in range(-1, 5):
            x = off + k * 50
            x0, x1 = max(x + 3, 4), min(x + 47, 196)
            if x1 - x0 > 6:
                out.append(rect(x0, y, x1 - x0, 16, "#eab98a", rx=3, ol=False))
    out += [rect(2, 100, 196, 18, "#c98b55", ol=False),
            rect(0, 2, 200, 30, "#fff1d6", rx=6),
            line(2, 118, 198, 118, P["ol"], 4), line(2, 32, 2, 118, P["ol"], 4), line(198, 32, 198, 118, P["ol"], 4),
            rect(6, 6, 188, 6, P["white"], rx=3, ol=False, opacity=0.6)]
    return out


def wall_side():
    return [rect(2, 2, 28, 196, "#fff1d6", rx=6), rect(8, 8, 6, 184, P["white"], rx=3, ol=False, opacity=0.6)]


def wall_corner():
    return [rect(2, 30, 28, 88, "#e8b27c"), rect(2, 100, 28, 18, "#c98b55"),
            rect(2, 2, 28, 32, "#fff1d6", rx=6)]


# ----------------------------------------------------------------------------------------------------- decorations

def leaf_blob(cx, cy, r, fill):
    return circle(cx, cy, r, fill)


def plant_pot():
    return [shadow(40, 92, 28, 7),
            path("M20 62 L60 62 L54 94 L26 94 Z", P["orange"]), rect(16, 56, 48, 12, P["orange_d"], rx=4),
            path("M40 60 Q22 52 14 30 Q32 30 40 50 Z", P["green"]),
            path("M40 60 Q58 52 66 30 Q48 30 40 50 Z", P["green"]),
            path("M40 60 Q30 30 40 8 Q50 30 40 60 Z", P["green_l"]),
            stroke_path("M40 56 L40 24", P["green_d"], 3)]


def plant_tall():
    return [shadow(50, 134, 32, 8),
            path("M30 104 L70 104 L64 136 L36 136 Z", P["teal"]), rect(26, 98, 48, 12, P["teal_d"], rx=4),
            path("M48 100 Q44 70 50 40", "none", P["wood_d"], 7), path("M48 100 Q44 70 50 40", "none", P["wood"], 3),
            path("M50 40 Q24 22 4 42 Q26 36 50 44 Z", P["green"]),
            path("M50 40 Q76 22 96 42 Q74 36 50 44 Z", P["green"]),
            path("M50 42 Q30 50 18 78 Q38 60 52 46 Z", P["green_d"]),
            path("M50 42 Q70 50 82 78 Q62 60 48 46 Z", P["green_d"]),
            path("M50 42 Q40 14 56 2 Q58 22 52 42 Z", P["green_l"])]


def crate(x=4, y=4, w=72, fill=None, fill_d=None):
    f, fd = fill or P["wood"], fill_d or P["wood_d"]
    top = 18
    return [rect(x, y + top, w, w - top, fd),
            rect(x, y, w, top + 4, P["wood_l"], rx=3),
            stroke_path("M%s %s L%s %s M%s %s L%s %s" % (x + 6, y + top + 8, x + w - 6, y + w - 6,
                                                       x + w - 6, y + top + 8, x + 6, y + w - 6), f, 5),
            rect(x + 4, y + top + 4, w - 8, w - top - 8, "none", rx=2, ol=f, sw=4)]


def crate_single():
    return [shadow(40, 76, 36, 6)] + crate(4, 4, 72)


def crate_stack():
    return [shadow(60, 126, 56, 8)] + crate(4, 56, 72) + crate(60, 66, 58) + crate(24, 4, 62)


def barrel():
    return [shadow(36, 84, 30, 6),
            path("M10 24 Q6 52 10 80 Q36 90 62 80 Q66 52 62 24 Z", P["wood"]),
            stroke_path("M8 40 Q36 48 64 40 M8 66 Q36 74 64 66", P["grey_d"], 5),
            ellipse(36, 22, 26, 10, P["wood_l"]), ellipse(36, 22, 18, 6, P["wood"], ol=False),
            stroke_path("M22 34 Q20 52 22 76", P["wood_l"], 3, 0.7)]


def poster(inner, bg):
    return [rect(6, 6, 68, 88, P["white"], rx=6), rect(12, 12, 56, 76, bg, rx=4, ol=False)] + inner + [
        circle(40, 8, 4, P["red"], sw=2.5)]


def poster_sale():
    return poster([circle(28, 32, 8, "none", P["white"], 5), circle(52, 60, 8, "none", P["white"], 5),
                   stroke_path("M56 26 L24 68", P["white"], 6),
                   rounded_star(58, 80, 6, 3, P["yellow"], sw=2), rounded_star(22, 80, 4, 2, P["yellow"], sw=2)],
                  P["red"])


def poster_fruit():
    return poster([path("M40 34 C32 26 18 30 20 48 C22 66 32 74 40 70 C48 74 58 66 60 48 C62 30 48 26 40 34 Z",
                        P["red"], sw=3.5),
                   stroke_path("M40 34 Q40 26 44 22", P["ol"], 3.5),
                   ellipse(30, 44, 3, 6, P["white"], ol=False, opacity=0.6, rot=20),
                   rect(20, 76, 40, 6, P["white"], rx=3, ol=False, opacity=0.8)], P["green_l"])


def rug_round():
    return [ellipse(100, 70, 96, 64, P["red"]), ellipse(100, 70, 78, 50, P["orange"], ol=False),
            ellipse(100, 70, 56, 34, P["yellow_l"], ol=False), ellipse(100, 70, 30, 18, P["orange"], ol=False),
            ellipse(100, 70, 86, 57, "none", P["yellow"], 3)]


def sign_board():
    return [shadow(40, 104, 34, 6),
            stroke_path("M14 100 L24 20 M66 100 L56 20", P["wood_d"], 6),
            rect(10, 14, 60, 66, P["wood"], rx=6), rect(16, 20, 48, 54, "#4d5a4f", rx=3, ol=False),
            stroke_path("M24 34 L56 34 M24 46 L48 46", P["white"], 3.5, 0.8),
            path("M40 70 C36 66 28 66 30 58 C32 52 38 54 40 58 C42 54 48 52 50 58 C52 66 44 66 40 70 Z",
                 P["red_l"], ol=False)]


# ----------------------------------------------------------------------------------------------------- shelves

def shelf_slots(x0, y0, cols, rows, dx, dy):
    return [(x0 + i * dx, y0 + j * dy) for j in range(rows) for i in range(cols)]


def shelf_basic():
    """A wooden shelf unit: a top with six product spots, a front with the icon plate and the price plate."""
    out = [shadow(100, 120, 96, 8),
           rect(6, 60, 188, 58, P["wood_d"], rx=6),              # front face
           rect(4, 8, 192, 62, P["wood_l"], rx=8),                # top face
           rect(12, 14, 176, 50, "#f3cfa0", rx=6, ol=False)]
    for x, y in shelf_slots(40, 26, 4, 2, 40, 26):
        out.append(ellipse(x, y, 15, 8, "#e2b27e", ol=False))
    out += [rect(20, 72, 64, 38, P["white"], rx=8, sw=3.5),      # icon plate
            rect(118, 76, 62, 30, P["yellow"], rx=8, sw=3.5),   # price plate
            rect(10, 12, 60, 5, P["white"], rx=2.5, ol=False, opacity=0.5)]
    return out


def shelf_fridge():
    out = [shadow(100, 120, 96, 8),
           rect(6, 58, 188, 60, P["blue"], rx=6),
           rect(4, 6, 192, 62, P["white"], rx=8),
           rect(14, 14, 172, 46, P["blue_l"], rx=6, sw=3)]
    for x, y in shelf_slots(40, 26, 4, 2, 40, 22):
        out.append(ellipse(x, y, 14, 7, "#8cc4f0", ol=False))
    out += [stroke_path("M30 16 L20 58 M80 16 L70 58", P["white"], 4, 0.6),
            rect(20, 70, 64, 38, P["white"], rx=8, sw=3.5), rect(118, 74, 62, 30, P["yellow"], rx=8, sw=3.5),
            circle(100, 88, 5, P["teal_l"], sw=2.5)]
    return out


def shelf_display():
    out = [shadow(100, 120, 96, 8),
           rect(6, 58, 188, 60, P["pink"], rx=6),
           stroke_path("M16 70 L184 70", P["pink_d"], 3),
           rect(4, 6, 192, 62, P["cream"], rx=8),
           path("M14 14 L186 14 L186 56 L14 56 Z", P["teal_l"], sw=3, opacity=0.55)]
    for x, y in shelf_slots(40, 24, 4, 2, 40, 20):
        out.append(ellipse(x, y, 14, 6, P["white"], ol=False, opacity=0.8))
    out += [stroke_path("M24 18 L40 52 M120 18 L136 52", P["white"], 4, 0.7),
            rect(20, 72, 64, 38, P["white"], rx=8, sw=3.5), rect(118, 76, 62, 30, P["yellow"], rx=8, sw=3.5)]
    return out


# ----------------------------------------------------------------------------------------------------- generators
# 160 x 140 (1.6 x 1.4 units); each has an output ledge at its front right where the made products wait.

def base_block(fill, fill_d, top=None):
    return [shadow(80, 132, 76, 8), rect(6, 70, 148, 60, fill_d, rx=8), rect(4, 40, 152, 44, top or fill, rx=8)]


def output_ledge():
    return [rect(96, 92, 58, 34, P["grey_l"], rx=6, sw=3.5), rect(100, 96, 50, 6, P["white"], rx=3, ol=False,
                                                                     opacity=0.7)]


def gen_fruit_tree():
    return [shadow(80, 132, 76, 8),
            rect(16, 86, 128, 44, P["wood_d"], rx=8), rect(12, 74, 136, 22, P["wood_l"], rx=8),
            stroke_path("M30 104 L130 104", P["wood"], 3),
            rect(70, 44, 20, 40, P["wood"]),
            circle(52, 40, 30, P["green_d"]), circle(108, 40, 30, P["green_d"]), circle(80, 26, 34, P["green"]),
            circle(62, 18, 8, P["green_l"], ol=False), circle(100, 30, 6, P["green_l"], ol=False),
            circle(44, 46, 5, P["yellow"], sw=2.5), circle(92, 48, 5, P["yellow"], sw=2.5),
            circle(116, 34, 5, P["yellow"], sw=2.5), circle(74, 34, 5, P["yellow"], sw=2.5)] + output_ledge()


def gen_garden():
    out = [shadow(80, 132, 76, 8), rect(6, 76, 148, 54, P["wood_d"], rx=8), rect(4, 40, 152, 48, P["wood_l"], rx=8),
           rect(14, 48, 132, 32, "#9b6337", rx=6, ol=False)]
    for x in (30, 62, 94, 126):
        out += [path("M%d 64 Q%d 40 %d 30 Q%d 46 %d 64 Z" % (x, x - 14, x - 6, x + 2, x), P["green"], sw=3),
                path("M%d 64 Q%d 40 %d 30 Q%d 46 %d 64 Z" % (x, x + 14, x + 8, x - 2, x), P["green_l"], sw=3),
                circle(x + 6, 60, 5, P["red"], sw=2.5)]
    return out + output_ledge()


def gen_dairy():
    """A milk churn machine with cow spots."""
    return base_block(P["grey_l"], P["grey"]) + [
        path("M30 82 L30 32 Q30 22 44 20 L44 8 L76 8 L76 20 Q90 22 90 32 L90 82 Z", P["white"]),
        rect(40, 2, 40, 10, P["grey"], rx=4, sw=3),
        path("M50 42 Q56 32 64 38 Q68 48 58 50 Q50 50 50 42 Z", P["eye"], ol=False),
        path("M66 58 Q74 52 80 60 Q80 70 70 68 Q62 66 66 58 Z", P["eye"], ol=False),
        rect(30, 66, 60, 10, P["blue"], sw=3),
        rect(36, 26, 8, 34, P["white"], rx=4, ol=False, opacity=0.6),
        rect(100, 30, 30, 22, P["blue"], rx=5), stroke_path("M115 52 L115 70", P["grey_d"], 6),
        circle(115, 24, 7, P["red"], sw=3)] + output_ledge()


def gen_mill():
    return base_block(P["wood"], P["wood_d"], P["wood_l"]) + [
        path("M30 10 L90 10 L76 56 L44 56 Z", P["grey_l"]), rect(26, 4, 68, 12, P["grey"], rx=4),
        ellipse(60, 12, 26, 4, P["yellow_l"], ol=False),
        circle(120, 34, 24, P["grey"]), circle(120, 34, 8, P["grey_d"]),
        stroke_path("M120 12 L120 56 M98 34 L142 34 M104 18 L136 50 M136 18 L104 50", P["grey_d"], 3),
        rect(46, 56, 28, 16, P["grey_d"], rx=3)] + output_ledge()


def gen_coop():
    return [shadow(80, 132, 76, 8),
            rect(14, 50, 132, 80, P["red"], rx=6), path("M4 54 L80 6 L156 54 Z", P["wood_d"]),
            path("M20 50 L80 14 L140 50 Z", P["wood"], ol=False),
            path("M56 130 L56 92 Q80 70 104 92 L104 130 Z", P["eye"]),
            stroke_path("M26 68 L26 120 M134 68 L134 120", P["red_d"], 4),
            ellipse(80, 120, 14, 8, P["yellow_l"], sw=3), ellipse(72, 118, 6, 8, "#fff7ec", sw=2.5),
            ellipse(88, 118, 6, 8, "#fff7ec", sw=2.5)] + output_ledge()


def gen_oven():
    out = [shadow(80, 132, 76, 8), rect(6, 36, 148, 94, "#d9734a", rx=12)]
    for row in range(4):
        y = 46 + row * 20
        off = 0 if row % 2 == 0 else 18
        for k in range(5):
            x = 12 + off + k * 36
            if x + 30 < 150:
                out.append(rect(x, y, 30, 14, "#e8895a", rx=3, ol=False))
    out += [path("M36 120 L36 84 Q80 50 124 84 L124 120 Z", P["eye"]),
            path("M52 120 Q56 96 66 104 Q70 84 80 92 Q90 80 94 104 Q104 96 108 120 Z", P["orange"], ol=False),
            path("M64 120 Q70 104 80 108 Q90 104 96 120 Z", P["yellow"], ol=False),
            rect(62, 4, 36, 36, P["grey"], rx=4), rect(56, 0, 48, 10, P["grey_d"], rx=3),
            rect(2, 118, 156, 14, P["grey_l"], rx=6, sw=3.5)]
    return out + output_ledge()


def gen_blender():
    return base_block(P["teal"], P["teal_d"]) + [
        rect(40, 62, 44, 22, P["grey_d"], rx=6),
        path("M42 62 L36 10 L88 10 L82 62 Z", P["white"], opacity=0.95),
        path("M44 60 L40 30 L84 30 L80 60 Z", P["pink"], ol=False),
        rect(32, 2, 60, 12, P["grey"], rx=5), circle(62, 73, 5, P["red"], sw=2.5),
        stroke_path("M52 46 L72 46", P["white"], 4, 0.7),
        rect(100, 50, 40, 20, P["white"], rx=5, sw=3)] + output_ledge()


def gen_prep_table():
    return base_block(P["grey_l"], P["grey"], P["white"]) + [
        rect(18, 46, 88, 34, P["wood_l"], rx=6), stroke_path("M26 54 L98 54", P["wood"], 3),
        path("M112 44 L150 58 L146 64 L108 52 Z", P["grey_l"], sw=3), rect(100, 40, 16, 10, P["wood_d"], rx=3, sw=3),
        circle(40, 64, 8, P["red"], sw=3), circle(62, 62, 8, P["green"], sw=3),
        circle(84, 66, 7, P["yellow"], sw=3)] + output_ledge()


def gen_fish_tank():
    return base_block(P["blue"], P["blue_d"]) + [
        rect(14, 4, 96, 78, P["teal_l"], rx=8, opacity=0.95),
        path("M16 30 Q40 22 62 30 Q84 38 108 30 L108 78 L16 78 Z", P["teal"], ol=False, opacity=0.7),
        path("M40 52 Q52 42 62 52 Q52 62 40 52 Z M62 52 L70 46 L70 58 Z", P["orange"], sw=2.5),
        path("M78 66 Q88 58 96 66 Q88 74 78 66 Z M96 66 L102 61 L102 71 Z", P["yellow"], sw=2.5),
        circle(30, 40, 3, P["white"], ol=False, opacity=0.8), circle(36, 28, 2, P["white"], ol=False, opacity=0.8),
        rect(14, 4, 96, 78, "none", rx=8),
        stroke_path("M132 8 L132 60", P["wood_d"], 4), ellipse(132, 68, 14, 10, "none", P["grey_d"], 3)] + output_ledge()


def gen_candy_machine():
    return base_block(P["pink"], P["pink_d"]) + [
        rect(44, 56, 40, 24, P["red"], rx=6), circle(64, 34, 34, P["white"], opacity=0.95),
        circle(50, 30, 7, P["yellow"], sw=2.5), circle(70, 22, 7, P["teal"], sw=2.5), circle(78, 42, 7, P["green"],
                                                                                          sw=2.5),
        circle(56, 48, 7, P["pink"], sw=2.5), circle(44, 14, 4, P["white"], ol=False, opacity=0.8),
        circle(64, 34, 34, "none"), rect(56, 0, 16, 8, P["red"], rx=3, sw=3),
        circle(64, 68, 5, P["yellow"], sw=2.5)] + output_ledge()


def gen_beehive():
    return [shadow(80, 132, 76, 8),
            rect(10, 96, 100, 34, P["wood_d"], rx=6),
            path("M30 96 Q10 96 14 76 Q8 62 22 56 Q16 40 34 34 Q34 14 60 14 Q86 14 86 34 Q104 40 98 56 "
                 "Q112 62 106 76 Q110 96 90 96 Z", P["yellow"]),
            stroke_path("M20 56 L100 56 M16 76 L104 76 M32 34 L88 34", P["yellow_d"], 4),
            path("M50 96 Q50 82 60 82 Q70 82 70 96 Z", P["eye"]),
            ellipse(128, 30, 7, 5, P["yellow"], sw=2.5), stroke_path("M124 30 L132 30", P["eye"], 2),
            ellipse(126, 24, 5, 3, P["white"], ol=True, sw=2, opacity=0.9)] + output_ledge()


GENERATORS = [
    ("generator_fruit_tree", gen_fruit_tree, ["apple", "banana", "orange", "strawberry", "cocoa_bean"]),
    ("generator_garden", gen_garden, ["tomato", "mushroom"]),
    ("generator_dairy", gen_dairy, ["milk", "cheese", "butter", "yogurt"]),
    ("generator_mill", gen_mill, ["flour", "sugar", "rice", "dough"]),
    ("generator_coop", gen_coop, ["egg"]),
    ("generator_beehive", gen_beehive, ["honey"]),
    ("generator_oven", gen_oven, ["pizza", "bread", "croissant", "cake", "donut", "cupcake"]),
    ("generator_blender", gen_blender, ["orange_juice", "smoothie", "milkshake", "ice_cream", "tomato_sauce"]),
    ("generator_prep_table", gen_prep_table, ["fruit_salad", "sandwich", "sushi", "fish_skewer"]),
    ("generator_fish_tank", gen_fish_tank, ["fish", "shrimp", "seaweed"]),
    ("generator_candy_machine", gen_candy_machine, ["candy", "lollipop", "chocolate_bar"]),
]


def generator_broken():
    """Drawn over a broken generator (same 160 x 140 frame): smoke, a crack and a warning sign."""
    return [path("M50 60 L62 74 L54 84 L68 100", "none", P["eye"], 5),
            circle(40, 30, 14, P["grey"], opacity=0.85, sw=3), circle(58, 18, 16, P["grey_l"], opacity=0.9, sw=3),
            circle(80, 26, 12, P["grey"], opacity=0.85, sw=3),
            path("M120 20 L146 66 L94 66 Z", P["yellow"], sw=4),
            stroke_path("M120 36 L120 52", P["eye"], 6), circle(120, 59, 3.5, P["eye"], ol=False),
            path("M22 94 L34 86 L40 92 L30 104 Z", P["grey_d"], sw=3)]


# ----------------------------------------------------------------------------------------------------- register, money

def cash_register():
    return [shadow(110, 134, 106, 8),
            rect(6, 70, 208, 62, P["red_d"], rx=8), rect(4, 40, 212, 44, P["cream"], rx=8),
            rect(120, 46, 88, 32, P["grey_d"], rx=6, sw=3.5),
            stroke_path("M130 54 L198 54 M130 62 L198 62 M130 70 L198 70", P["grey"], 2.5),
            rect(26, 22, 72, 44, P["teal"], rx=8), rect(36, 4, 52, 26, P["teal_l"], rx=5),
            rect(42, 10, 40, 14, "#dff7f0", rx=3, ol=False),
            rect(34, 40, 12, 8, P["white"], rx=2, ol=False), rect(52, 40, 12, 8, P["white"], rx=2, ol=False),
            rect(70, 40, 12, 8, P["white"], rx=2, ol=False), rect(34, 52, 12, 8, P["white"], rx=2, ol=False),
            rect(52, 52, 12, 8, P["white"], rx=2, ol=False), rect(70, 52, 12, 8, P["yellow"], rx=2, ol=False),
            rect(30, 92, 60, 28, P["red"], rx=5, sw=3), circle(60, 106, 5, P["yellow"], sw=2.5),
            rect(120, 92, 80, 28, P["red"], rx=5, sw=3)]


def cash_register_active():
    """Drawn over the register while a checkout runs: the lit screen and a light on top."""
    return [rect(42, 10, 40, 14, P["green_l"], rx=3, ol=False),
            stroke_path("M48 17 L56 17 M60 17 L76 17", P["green_d"], 3),
            circle(98, 12, 8, P["yellow"], sw=3), circle(96, 10, 3, P["white"], ol=False, opacity=0.8),
            stroke_path("M110 6 L116 2 M111 14 L118 15", P["yellow_d"], 3)]


def queue_post():
    return [shadow(15, 66, 12, 4), rect(10, 14, 10, 50, P["yellow_d"], rx=4, sw=3),
            ellipse(15, 64, 12, 5, P["grey_d"], sw=3), circle(15, 12, 8, P["yellow"], sw=3)]


def queue_rope():
    return [path("M2 6 Q50 30 98 6", "none", P["ol"], 9), path("M2 6 Q50 30 98 6", "none", P["red"], 5)]


def money_bill():
    return [path("M4 8 L40 2 L44 22 L8 28 Z", P["green"], sw=3),
            ellipse(24, 15, 7, 5, P["green_l"], sw=2.2, rot=-9),
            circle(10, 20, 2, P["green_d"], ol=False), circle(38, 10, 2, P["green_d"], ol=False)]


def bill_pile():
    out = [shadow(26, 40, 24, 4)]
    for k in range(5):
        y = 28 - k * 5
        out.append(path("M4 %s L40 %s L48 %s L12 %s Z" % (y + 4, y - 2, y + 6, y + 12), P["green"] if k % 2 else
                        P["green_d"], sw=2.5))
    out += [ellipse(26, 10, 6, 3.5, P["green_l"], sw=2, rot=-9), rect(20, 4, 6, 16, P["yellow"], sw=2,
                                                                      extra='transform="rotate(-10 23 12)"')]
    return out


def bin_():
    return [shadow(35, 86, 30, 6),
            path("M12 28 L58 28 L54 82 Q35 88 16 82 Z", P["green"]),
            stroke_path("M26 38 L28 76 M35 38 L35 78 M44 38 L42 76", P["green_d"], 3.5),
            rect(6, 16, 58, 14, P["green_d"], rx=6), rect(26, 8, 18, 10, P["green_d"], rx=4, sw=3),
            rect(12, 19, 30, 4, P["green_l"], rx=2, ol=False, opacity=0.7)]


# ----------------------------------------------------------------------------------------------------- markers, doors

def price_marker():
    return [circle(60, 60, 54, P["white"], opacity=0.9, sw=4), circle(60, 60, 44, P["cream"], ol=False),
            circle(60, 60, 44, "none", P["ol2"], 2, opacity=0.4),
            ellipse(60, 80, 22, 7, P["yellow_d"], ol=False, opacity=0.35)]


def price_marker_fill():
    """The ring around the pad, filled radially as the price is paid."""
    return [circle(60, 60, 50, "none", P["green"], 9)]


def gift():
    return [rect(6, 18, 28, 20, P["red"], rx=3, sw=3), rect(4, 12, 32, 9, P["red_l"], rx=3, sw=3),
            rect(17, 12, 6, 26, P["yellow"], ol=False),
            path("M20 12 Q10 2 8 8 Q8 14 20 12 Z M20 12 Q30 2 32 8 Q32 14 20 12 Z", P["yellow"], sw=2.5)]


def arrow_down():
    return [path("M20 6 L40 6 L40 38 L54 38 L30 70 L6 38 L20 38 Z", P["yellow"], sw=5),
            path("M24 10 L30 10 L30 40 L24 40 Z", P["white"], ol=False, opacity=0.6)]


def exit_door():
    return [rect(8, 22, 184, 108, "#f0c9a0", ol=False),
            rect(24, 30, 152, 100, P["grey_d"], rx=6),
            path("M30 36 L96 36 L96 130 L30 130 Z", P["blue_l"], sw=3.5, opacity=0.9),
            path("M104 36 L170 36 L170 130 L104 130 Z", P["blue_l"], sw=3.5, opacity=0.9),
            stroke_path("M40 46 L60 66 M114 46 L134 66", P["white"], 5, 0.7),
            rect(86, 76, 6, 20, P["grey_l"], rx=3, sw=2.5), rect(108, 76, 6, 20, P["grey_l"], rx=3, sw=2.5),
            rect(66, 4, 68, 24, P["green"], rx=6),
            path("M84 16 L104 16 M98 10 L106 16 L98 22", "none", P["white"], 4),
            rect(76, 10, 6, 12, P["white"], rx=1, ol=False)]


def next_market_gate():
    """The way to the next market: an arch with a round plate for the next market's icon and a ribbon."""
    return [shadow(120, 176, 112, 9),
            rect(14, 50, 34, 124, P["wood_d"], rx=6), rect(192, 50, 34, 124, P["wood_d"], rx=6),
            path("M10 60 Q120 -20 230 60 L230 76 Q120 0 10 76 Z", P["orange"]),
            rect(6, 160, 46, 16, P["wood"], rx=5), rect(188, 160, 46, 16, P["wood"], rx=5),
            rect(48, 96, 144, 14, P["red"], sw=3.5),
            path("M120 96 L108 128 L120 120 L132 128 Z", P["red_d"], sw=3),
            circle(120, 62, 34, P["white"], sw=5), circle(120, 62, 27, P["cream"], ol=False),
            rounded_star(30, 40, 7, 3, P["yellow"], sw=2.5), rounded_star(210, 40, 7, 3, P["yellow"], sw=2.5)]


def build():
    themes = []
    for tid, market, display in THEMES:
        sprite("floor", "floor_" + tid, 200, 200, TILES[tid](), pivot=(0, 0), theme=tid, tiles=True)
        themes.append({"id": tid, "market_type": market, "display_name": display, "floor": "floor_" + tid,
                       "market_icon": "market_" + tid})
    sprite("floor", "wall_front", 200, 120, wall_front(), pivot=(0.5, 0.0), tiles_horizontally=True)
    sprite("floor", "wall_side", 32, 200, wall_side(), pivot=(0.5, 0.0), tiles_vertically=True)
    sprite("floor", "wall_corner", 32, 120, wall_corner(), pivot=(0.5, 0.0))

    sprite("floor", "plant_pot", 80, 100, plant_pot(), pivot=(0.5, 0.08))
    sprite("floor", "plant_tall", 100, 144, plant_tall(), pivot=(0.5, 0.07))
    sprite("floor", "crate", 80, 84, crate_single(), pivot=(0.5, 0.1))
    sprite("floor", "crate_stack", 124, 136, crate_stack(), pivot=(0.5, 0.07))
    sprite("floor", "barrel", 72, 92, barrel(), pivot=(0.5, 0.09))
    sprite("floor", "poster_sale", 80, 100, poster_sale(), pivot=(0.5, 0.5), on_wall=True)
    sprite("floor", "poster_fruit", 80, 100, poster_fruit(), pivot=(0.5, 0.5), on_wall=True)
    sprite("floor", "rug_round", 200, 140, rug_round(), pivot=(0.5, 0.5), under_everything=True)
    sprite("floor", "sign_board", 80, 112, sign_board(), pivot=(0.5, 0.07))

    # shelf spots: fractions of the shelf (x from the left, y from the bottom)
    def spots(x0, y0, dx, dy):
        return [[round((x0 + i * dx) / 200.0, 3), round(1 - (y0 + j * dy) / 128.0, 3)]
                for j in range(2) for i in range(4)]
    anchors = {"icon": [0.26, 1 - 91 / 128.0], "price": [0.745, 1 - 91 / 128.0]}
    for name, draw, (x0, y0, dx, dy) in (("shelf_basic", shelf_basic, (40, 26, 40, 26)),
                                         ("shelf_fridge", shelf_fridge, (40, 26, 40, 22)),
                                         ("shelf_display", shelf_display, (40, 24, 40, 20))):
        sprite("floor", name, 200, 128, draw(), pivot=(0.5, 0.05),
               anchors=dict(anchors, slots=spots(x0, y0, dx, dy)))

    gens = []
    for name, draw, prods in GENERATORS:
        sprite("floor", name, 160, 140, draw(), pivot=(0.5, 0.06),
               anchors={"output": [0.78, 1 - 109 / 140.0]}, family_products=prods)
        gens.append({"name": name, "sprite": name, "products": prods})
    sprite("floor", "generator_broken", 160, 140, generator_broken(), pivot=(0.5, 0.06), overlay_of="generator_*")

    sprite("floor", "tray_ingredient", 120, 70,
           [shadow(60, 64, 56, 5), rect(6, 30, 108, 34, P["wood_d"], rx=6), rect(4, 8, 112, 32, P["wood_l"], rx=8),
            ellipse(30, 24, 14, 7, P["wood"], ol=False), ellipse(60, 24, 14, 7, P["wood"], ol=False),
            ellipse(90, 24, 14, 7, P["wood"], ol=False), rect(34, 44, 52, 16, P["white"], rx=6, sw=3)],
           pivot=(0.5, 0.08), anchors={"slots": [[0.25, 0.657], [0.5, 0.657], [0.75, 0.657]],
                                       "text": [0.5, 0.229], "icon": [0.12, 0.229]})
    sprite("floor", "progress_ring_back", 44, 44, [circle(22, 22, 17, P["white"], sw=3),
                                                   circle(22, 22, 11, P["cream"], ol=False)], pivot=(0.5, 0.5))
    sprite("floor", "progress_ring_fill", 44, 44, [circle(22, 22, 17, "none", P["green"], 7)], pivot=(0.5, 0.5),
           fill="radial")

    sprite("floor", "cash_register", 220, 140, cash_register(), pivot=(0.5, 0.06),
           anchors={"drop_point": [0.75, 0.55], "money_pile": [0.27, 0.2]})
    sprite("floor", "cash_register_active", 220, 140, cash_register_active(), pivot=(0.5, 0.06),
           overlay_of="cash_register")
    sprite("floor", "queue_post", 30, 72, queue_post(), pivot=(0.5, 0.1))
    sprite("floor", "queue_rope", 100, 24, queue_rope(), pivot=(0.0, 0.75), stretches="horizontally")
    sprite("floor", "money_bill", 48, 30, money_bill(), pivot=(0.5, 0.5))
    sprite("floor", "bill_pile", 52, 46, bill_pile(), pivot=(0.5, 0.12))
    sprite("floor", "bin", 70, 92, bin_(), pivot=(0.5, 0.07))

    sprite("floor", "price_marker", 120, 120, price_marker(), pivot=(0.5, 0.5),
           anchors={"price": [0.5, 0.5], "gift": [0.85, 0.85]})
    sprite("floor", "price_marker_fill", 120, 120, price_marker_fill(), pivot=(0.5, 0.5), fill="radial")
    sprite("floor", "price_marker_gift", 40, 40, gift(), pivot=(0.5, 0.5))
    sprite("floor", "arrow_down", 60, 76, arrow_down(), pivot=(0.5, 0.05))
    sprite("floor", "exit_door", 200, 134, exit_door(), pivot=(0.5, 0.03))
    sprite("floor", "next_market_gate", 240, 186, next_market_gate(), pivot=(0.5, 0.05),
           anchors={"icon": [0.5, 1 - 62 / 186.0]})
    return themes, gens
