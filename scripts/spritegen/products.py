"""Products: one icon each (0.5 x 0.5 world units), drawn on a 100-unit grid and scaled to 50 pixels.

The roster names each product's theme and a suggested ingredient tree (one to five nodes) for the content.
"""

import math

from . import core
from .core import P, sprite, group, fmt

SW = 6  # outline on the 100-unit grid: 3 pixels in the 50-pixel file


def _k(k):
    k.setdefault("sw", SW)
    return k


def C(cx, cy, r, fill, **k):
    return core.circle(cx, cy, r, fill, **_k(k))


def E(cx, cy, rx, ry, fill, **k):
    return core.ellipse(cx, cy, rx, ry, fill, **_k(k))


def R(x, y, w, h, fill, rx=0, **k):
    return core.rect(x, y, w, h, fill, rx=rx, **_k(k))


def D(d, fill="none", **k):
    return core.path(d, fill, **_k(k))


def L(d, color=None, sw=4, opacity=None):
    return core.stroke_path(d, color or P["ol"], sw, opacity)


def HL(cx, cy, rx, ry, rot=-30, opacity=0.55):
    """The white highlight every product carries on its upper left."""
    return core.ellipse(cx, cy, rx, ry, P["white"], ol=False, opacity=opacity, rot=rot)


def dot(cx, cy, r, fill, opacity=None):
    return core.circle(cx, cy, r, fill, ol=False, opacity=opacity)


def leaf(x, y, ang, size=1.0, fill=None):
    s = size
    return group([D("M0 0 Q%s %s %s 0 Q%s %s 0 0 Z" % (fmt(8 * s), fmt(-10 * s), fmt(22 * s), fmt(8 * s),
                                                        fmt(8 * s)), fill or P["green"], sw=4.5)],
                 "translate(%s %s) rotate(%s)" % (fmt(x), fmt(y), fmt(ang)))


# ----------------------------------------------------------------------------------------------------- fruit

def apple():
    return [D("M50 30 C36 18 12 26 14 52 C16 78 34 92 50 84 C66 92 84 78 86 52 C88 26 64 18 50 30 Z", P["red"]),
            L("M50 30 Q50 18 56 10", P["ol"], 6), leaf(54, 20, -25, 1.1), HL(30, 44, 7, 12, 20)]


def banana():
    return [D("M18 30 Q14 70 48 84 Q76 92 90 70 Q70 80 50 70 Q30 58 30 30 Z", P["yellow"]),
            L("M26 36 Q28 62 52 74", P["yellow_d"], 4),
            D("M16 22 L30 22 L30 32 L18 32 Z", P["wood_d"], sw=4.5), core.circle(90, 70, 3, P["ol"], ol=False)]


def orange():
    return [C(50, 54, 34, P["orange"]), leaf(52, 22, -30, 1.0), L("M50 22 L50 16", P["ol"], 5),
            dot(62, 60, 1.8, P["orange_d"]), dot(40, 68, 1.8, P["orange_d"]), dot(66, 42, 1.8, P["orange_d"]),
            dot(46, 80, 1.8, P["orange_d"]), HL(36, 42, 7, 11, 30)]


def strawberry():
    seeds = [(40, 48), (58, 46), (50, 60), (36, 64), (64, 62), (48, 76), (58, 72)]
    return [D("M50 90 C30 80 14 58 18 40 C22 28 36 28 50 32 C64 28 78 28 82 40 C86 58 70 80 50 90 Z", P["red"])] + \
        [core.ellipse(x, y, 2, 3, P["yellow_l"], ol=False) for x, y in seeds] + \
        [D("M28 32 L38 16 L46 26 L52 12 L58 26 L66 16 L72 32 Q50 40 28 32 Z", P["green"], sw=4.5),
         HL(30, 46, 4, 8, 30)]


def orange_juice():
    return [D("M24 26 L76 26 L70 90 Q50 96 30 90 Z", P["white"]),
            D("M27 44 L73 44 L70 88 Q50 93 30 88 Z", P["orange"], ol=False),
            D("M24 26 L76 26 L70 90 Q50 96 30 90 Z", "none"),
            L("M60 10 L54 58", P["red"], 6), C(74, 26, 14, P["orange_l"], sw=4.5),
            L("M74 26 L74 14 M74 26 L84 32 M74 26 L64 32", P["orange"], 2.5), HL(34, 58, 3.5, 14, 0, 0.6)]


def smoothie():
    return [D("M28 38 L72 38 L66 92 Q50 97 34 92 Z", P["pink"]),
            D("M22 38 Q24 20 50 20 Q76 20 78 38 Z", P["white"], sw=5), R(20, 34, 60, 8, P["white"], rx=4, sw=5),
            L("M56 26 L66 4", P["teal"], 6), D("M40 16 C36 8 44 4 48 10 C52 4 60 8 56 16 Q48 22 40 16 Z", P["red"],
                                                sw=4),
            HL(36, 60, 3.5, 14, 0, 0.55), L("M34 56 Q50 60 66 56", P["pink_d"], 3)]


def fruit_salad():
    return [C(36, 44, 13, P["red"], sw=5), C(62, 40, 13, P["orange"], sw=5),
            D("M40 50 Q56 66 76 52 Q70 44 62 52 Q52 56 44 46 Z", P["yellow"], sw=4.5),
            C(50, 34, 7, P["green_l"], sw=4.5),
            D("M12 54 L88 54 Q86 84 50 88 Q14 84 12 54 Z", P["teal"]),
            L("M24 66 Q50 74 76 66", P["teal_l"], 4)]


# ----------------------------------------------------------------------------------------------------- pizza

def tomato():
    return [E(50, 56, 36, 32, P["red"]),
            D("M50 28 L40 20 L46 32 L30 30 L44 38 L50 44 L56 38 L70 30 L54 32 L60 20 Z", P["green"], sw=4),
            L("M50 30 L52 18", P["green_d"], 5), HL(30, 50, 6, 10, 30)]


def cheese():
    holes = [(36, 66, 5), (58, 72, 4), (70, 60, 3.5), (46, 56, 3)]
    return [D("M12 56 L80 30 L88 46 L88 84 L12 84 Z", P["yellow"]),
            D("M12 56 L80 30 L88 46 L20 66 Z", P["yellow_l"], sw=4.5)] + \
        [core.circle(x, y, r, P["yellow_d"], ol=False) for x, y, r in holes] + \
        [D("M20 66 L88 46 L88 84 L20 84 Z", "none", sw=4.5)]


def mushroom():
    return [D("M40 56 L38 86 Q50 92 62 86 L60 56 Z", P["cream"]),
            D("M10 58 Q12 18 50 16 Q88 18 90 58 Q50 66 10 58 Z", P["red"]),
            C(32, 38, 6, P["white"], sw=3), C(58, 28, 5, P["white"], sw=3), C(70, 46, 5.5, P["white"], sw=3),
            C(46, 50, 4, P["white"], sw=3)]


def dough():
    return [E(50, 60, 38, 28, P["cream"]), E(50, 54, 30, 18, "#fff7e8", ol=False),
            dot(40, 48, 2.2, P["white"]), dot(60, 52, 2, P["white"]), dot(52, 44, 1.8, P["white"]),
            L("M30 70 Q50 78 70 70", P["cream_d"], 3.5), HL(34, 46, 8, 5, -15, 0.7)]


def tomato_sauce():
    return [R(26, 14, 48, 14, P["red_d"], rx=4),
            D("M22 34 Q22 26 30 26 L70 26 Q78 26 78 34 L78 82 Q78 92 68 92 L32 92 Q22 92 22 82 Z", P["red"]),
            R(28, 48, 44, 26, P["cream"], rx=5, sw=4), leaf(38, 62, -20, 0.9), C(60, 60, 6, P["red"], sw=3.5),
            HL(30, 40, 3, 8, 0, 0.6)]


def pizza():
    peps = [(38, 40), (62, 38), (50, 62), (30, 62), (70, 60)]
    return [C(50, 50, 40, P["orange_l"]), C(50, 50, 31, P["red"], sw=4),
            D("M26 38 Q38 24 56 26 Q74 28 76 48 Q78 66 62 74 Q44 80 30 70 Q18 54 26 38 Z", P["yellow_l"],
              ol=False)] + \
        [C(x, y, 6.5, P["red"], sw=3.5) for x, y in peps] + \
        [leaf(46, 46, -40, 0.6), leaf(58, 52, 140, 0.6)]


# ----------------------------------------------------------------------------------------------------- bakery

def flour():
    return [D("M24 28 Q20 60 22 84 Q50 94 78 84 Q80 60 76 28 Z", P["cream"]),
            D("M24 28 Q34 14 50 22 Q66 14 76 28 Q50 36 24 28 Z", P["cream_d"], sw=5),
            L("M50 84 L50 48", P["yellow_d"], 4),
            core.ellipse(43, 60, 5, 3, P["yellow_d"], ol=False, rot=40),
            core.ellipse(57, 60, 5, 3, P["yellow_d"], ol=False, rot=-40),
            core.ellipse(43, 70, 5, 3, P["yellow_d"], ol=False, rot=40),
            core.ellipse(57, 70, 5, 3, P["yellow_d"], ol=False, rot=-40),
            core.ellipse(50, 48, 3, 5, P["yellow_d"], ol=False), HL(32, 48, 3.5, 10, 5, 0.7)]


def egg():
    return [D("M50 12 C72 12 84 50 82 64 C80 82 66 92 50 92 C34 92 20 82 18 64 C16 50 28 12 50 12 Z", "#fff7ec"),
            HL(38, 38, 6, 11, 20, 0.9), core.ellipse(60, 74, 10, 6, P["cream_d"], ol=False, opacity=0.6)]


def sugar():
    return [R(14, 50, 36, 34, P["white"], rx=6), R(50, 50, 36, 34, P["white"], rx=6),
            R(32, 18, 36, 34, P["white"], rx=6),
            dot(26, 60, 2, P["grey_l"]), dot(70, 70, 2, P["grey_l"]), dot(44, 28, 2, P["grey_l"]),
            dot(60, 40, 1.8, P["grey_l"]), dot(36, 74, 1.8, P["grey_l"])]


def bread():
    return [D("M10 60 Q10 30 50 28 Q90 30 90 60 Q90 80 76 82 L24 82 Q10 80 10 60 Z", P["wood"]),
            D("M16 58 Q18 38 50 36 Q82 38 84 58 Q60 50 16 58 Z", P["wood_l"], ol=False),
            L("M30 46 L38 56 M46 42 L54 54 M62 42 L70 54", P["wood_d"], 4.5)]


def croissant():
    return [D("M8 64 Q14 40 30 44 L40 58 Z", P["wood"], sw=5), D("M92 64 Q86 40 70 44 L60 58 Z", P["wood"], sw=5),
            D("M26 46 Q36 26 50 26 Q64 26 74 46 L62 66 Q50 72 38 66 Z", P["wood_l"]),
            L("M38 32 Q44 48 42 62 M50 28 L50 66 M62 32 Q56 48 58 62", P["wood_d"], 4)]


def cake():
    return [D("M14 50 L86 50 L86 82 Q50 92 14 82 Z", P["pink_l"]),
            D("M14 50 Q14 34 50 32 Q86 34 86 50 Q86 58 78 56 Q74 64 66 58 Q58 66 50 58 Q42 66 34 58 Q26 64 22 56 "
              "Q14 58 14 50 Z", P["white"]),
            L("M16 70 Q50 78 84 70", P["pink"], 5),
            C(50, 24, 9, P["red"], sw=4.5), L("M52 16 Q56 8 62 6", P["green_d"], 3.5)]


def sandwich():
    return [D("M10 76 L50 24 L90 76 Z", P["cream"], sw=5),
            D("M14 70 Q24 64 30 70 Q38 64 46 70 Q54 64 62 70 Q70 64 78 70 Q84 66 88 70 L86 76 L14 76 Z",
              P["green"], sw=4),
            D("M22 64 L78 64 L74 58 L26 58 Z", P["red"], sw=4), D("M26 58 L74 58 L66 48 L34 48 Z", P["yellow"], sw=4),
            D("M10 76 L50 24 L90 76 L88 84 L12 84 Z", "none", sw=5), R(12, 76, 76, 10, P["wood_l"], rx=3, sw=5)]


# ----------------------------------------------------------------------------------------------------- dairy

def milk():
    return [D("M30 34 L40 20 L60 20 L70 34 L70 88 Q70 92 66 92 L34 92 Q30 92 30 88 Z", P["white"]),
            R(38, 10, 24, 10, P["blue"], rx=3, sw=4.5),
            D("M30 52 L70 52 L70 74 L30 74 Z", P["blue"], sw=4.5),
            D("M44 58 Q50 54 56 58 Q58 66 50 68 Q42 66 44 58 Z", P["white"], ol=False),
            HL(38, 40, 3, 8, 0, 0.9)]


def butter():
    return [E(50, 74, 42, 14, P["blue_l"]),
            D("M20 46 L64 36 L82 50 L82 70 L38 80 L20 66 Z", P["yellow_l"]),
            D("M20 46 L64 36 L82 50 L38 60 Z", "#fff6c4", sw=4.5), L("M38 60 L38 80", P["yellow_d"], 4)]


def yogurt():
    return [D("M20 40 L80 40 L72 88 Q50 94 28 88 Z", P["white"]),
            D("M16 34 L84 34 L84 44 L16 44 Z", P["pink"], sw=5),
            R(58, 6, 10, 40, P["grey_l"], rx=5, sw=4.5), E(63, 12, 9, 7, P["grey_l"], sw=4.5),
            D("M36 60 Q50 52 64 60 Q62 74 50 76 Q38 74 36 60 Z", P["pink_l"], ol=False)]


def honey():
    return [D("M24 38 Q20 30 30 28 L70 28 Q80 30 76 38 L78 80 Q78 92 66 92 L34 92 Q22 92 22 80 Z", P["yellow"]),
            R(26, 16, 48, 14, P["wood"], rx=4, sw=5),
            D("M22 46 Q30 52 36 46 Q40 58 46 46 Q54 52 60 46 Q66 56 72 46 L78 46", P["yellow_d"], ol=False),
            R(34, 58, 32, 22, P["cream"], rx=5, sw=4),
            D("M50 62 L57 66 L57 73 L50 77 L43 73 L43 66 Z", P["yellow_d"], sw=3),
            HL(30, 62, 3, 10, 0, 0.6)]


def ice_cream():
    return [D("M30 50 L70 50 L50 94 Z", P["wood_l"]),
            L("M38 56 L56 80 M50 52 L62 64 M60 54 L44 82", P["wood"], 3.5),
            C(38, 42, 16, P["pink"]), C(62, 42, 16, P["cream"]), C(50, 24, 16, P["green_l"]),
            C(50, 10, 6, P["red"], sw=4), HL(44, 18, 4, 6, 30, 0.7)]


def milkshake():
    return [D("M26 38 L74 38 L66 92 Q50 96 34 92 Z", P["pink_l"]),
            D("M24 40 Q20 24 36 24 Q40 12 54 16 Q70 12 72 26 Q84 30 76 40 Z", P["white"]),
            L("M62 20 L72 0", P["red"], 6), C(46, 12, 7, P["red"], sw=4),
            R(30, 60, 40, 8, P["pink"], rx=3, ol=False), HL(36, 56, 3, 10, 0, 0.7)]


# ----------------------------------------------------------------------------------------------------- fish

def fish():
    return [D("M76 50 L94 30 L92 70 Z", P["teal_d"], sw=5),
            D("M8 50 Q28 20 60 26 Q78 32 80 50 Q78 68 60 74 Q28 80 8 50 Z", P["teal"]),
            D("M40 28 Q50 16 62 28", P["teal_d"], sw=4.5), C(26, 46, 5, P["white"], sw=3),
            dot(27, 46, 2.5, P["eye"]), L("M44 38 Q50 50 44 62", P["teal_d"], 4),
            L("M18 58 Q22 60 26 58", P["ol"], 3)]


def shrimp():
    return [D("M70 30 Q88 44 78 68 Q66 88 40 84 Q22 80 20 66 Q36 72 50 68 Q66 60 62 44 Z", P["orange"]),
            D("M20 66 L8 56 L10 74 L18 80 Z", P["orange_d"], sw=4.5),
            L("M72 44 L60 50 M76 56 L62 62 M68 70 L56 72", P["orange_d"], 4),
            L("M72 30 Q60 12 40 16 M70 30 Q64 18 50 22", P["ol"], 3), C(72, 40, 3.5, P["eye"], ol=False)]


def rice():
    grains = [(32, 40), (44, 34), (56, 34), (68, 40), (40, 44), (52, 42), (62, 46), (30, 48), (72, 48)]
    return [D("M24 44 Q26 18 50 20 Q74 18 76 44 Z", P["white"], sw=5)] + \
        [core.ellipse(x, y, 3.5, 2, P["grey_l"], ol=False, rot=30) for x, y in grains] + \
        [D("M10 46 L90 46 Q88 78 62 84 L38 84 Q12 78 10 46 Z", P["red"]),
         L("M22 58 Q50 66 78 58", P["red_l"], 4), R(38, 84, 24, 8, P["red_d"], rx=3, sw=5)]


def seaweed():
    return [D("M34 90 Q18 64 30 44 Q40 26 28 8 Q50 22 44 46 Q36 66 48 90 Z", P["green"]),
            D("M52 90 Q46 66 60 50 Q74 34 66 14 Q86 32 74 54 Q62 70 66 90 Z", P["green_d"]),
            L("M32 72 Q36 56 38 46 M58 74 Q62 62 68 52", P["green_l"], 3.5)]


def sushi():
    return [C(34, 58, 22, P["eye"]), C(34, 58, 15, P["white"], sw=3), C(34, 58, 6.5, P["orange"], sw=3),
            C(68, 46, 22, P["eye"]), C(68, 46, 15, P["white"], sw=3), C(68, 46, 6.5, P["red"], sw=3),
            core.ellipse(64, 80, 18, 6, P["green"], ol=False, opacity=0.9)]


def fish_skewer():
    return [L("M10 90 L90 10", P["wood_d"], 6),
            R(16, 56, 28, 24, P["orange_l"], rx=8, extra='transform="rotate(-45 30 68)"'),
            R(36, 36, 28, 24, P["teal_l"], rx=8, extra='transform="rotate(-45 50 48)"'),
            R(56, 16, 28, 24, P["orange_l"], rx=8, extra='transform="rotate(-45 70 28)"'),
            L("M26 66 L36 76 M66 26 L76 36", P["wood_d"], 4), leaf(46, 50, -45, 0.55)]


# ----------------------------------------------------------------------------------------------------- candy

def cocoa_bean():
    return [E(50, 50, 26, 40, P["wood"], rot=30),
            L("M36 24 Q46 50 64 76 M26 44 Q36 60 46 70 M56 22 Q64 34 72 50", P["wood_d"], 4),
            E(24, 80, 10, 7, "#7a4535", sw=4.5, rot=-20), HL(40, 30, 4, 10, 30, 0.4)]


def candy():
    return [D("M30 50 L8 32 L12 50 L8 68 Z", P["pink_l"], sw=4.5), D("M70 50 L92 32 L88 50 L92 68 Z", P["pink_l"],
                                                                      sw=4.5),
            C(50, 50, 22, P["pink"]), L("M38 36 Q50 50 40 66 M54 30 Q64 46 56 70", P["white"], 5),
            HL(42, 40, 4, 6, -30, 0.7)]


def lollipop():
    return [L("M50 56 L50 94", P["white"], 12), L("M50 56 L50 94", P["grey_l"], 5),
            C(50, 38, 30, P["yellow"]),
            L("M50 38 Q50 30 58 32 Q66 36 64 46 Q60 58 46 58 Q30 56 28 40 Q28 20 48 14 Q72 10 78 34",
              P["red"], 6), HL(36, 24, 5, 8, 30, 0.7)]


def chocolate_bar():
    return [R(24, 12, 52, 76, "#7a4535", rx=6),
            L("M24 38 L76 38 M24 62 L76 62 M50 12 L50 44", "#5b3b2f", 4),
            D("M22 50 L78 46 L78 90 Q78 92 74 92 L26 92 Q22 92 22 88 Z", P["red"]),
            D("M22 50 L78 46 L78 56 L22 60 Z", P["yellow"], ol=False), R(34, 66, 32, 16, P["cream"], rx=6, sw=3.5)]


def donut():
    sprinkles = [(34, 34, 30), (56, 26, -20), (70, 42, 60), (30, 58, -50), (64, 66, 10), (46, 72, 80)]
    colors = [P["yellow"], P["teal"], P["white"], P["green"], P["yellow"], P["teal"]]
    hole = " M38 46 A12 12 0 1 1 62 46 A12 12 0 1 1 38 46 Z"
    odd = 'fill-rule="evenodd"'
    out = [D("M10 50 A40 40 0 1 1 90 50 A40 40 0 1 1 10 50 Z" + hole, P["wood_l"], extra=odd),
           D("M14 46 Q16 14 50 12 Q84 14 86 46 Q84 56 76 54 Q74 70 62 66 Q52 80 42 70 Q28 76 24 60 Q14 60 14 46 Z"
             + hole, P["pink"], sw=5, extra=odd)]
    for (x, y, a), c in zip(sprinkles, colors):
        out.append(core.rect(x - 5, y - 1.8, 10, 3.6, c, rx=1.8, ol=False,
                             extra='transform="rotate(%d %s %s)"' % (a, fmt(x), fmt(y))))
    return out


def cupcake():
    return [D("M22 52 L78 52 L70 92 L30 92 Z", P["teal"]),
            L("M36 56 L40 90 M50 56 L50 90 M64 56 L60 90", P["teal_d"], 3.5),
            D("M18 54 Q12 38 28 34 Q28 18 44 20 Q52 6 64 18 Q80 18 78 34 Q90 40 82 54 Z", P["pink_l"]),
            C(52, 12, 8, P["red"], sw=4.5), HL(34, 36, 5, 4, -20, 0.8)]


# name, theme, drawing, suggested ingredients
ROSTER = [
    ("apple", "fruit_market", apple, []),
    ("banana", "fruit_market", banana, []),
    ("orange", "fruit_market", orange, []),
    ("strawberry", "fruit_market", strawberry, []),
    ("orange_juice", "fruit_market", orange_juice, ["orange"]),
    ("smoothie", "fruit_market", smoothie, ["banana", "strawberry"]),
    ("fruit_salad", "fruit_market", fruit_salad, ["apple", "banana", "orange"]),
    ("tomato", "pizzeria", tomato, []),
    ("cheese", "pizzeria", cheese, []),
    ("mushroom", "pizzeria", mushroom, []),
    ("dough", "pizzeria", dough, ["flour"]),
    ("tomato_sauce", "pizzeria", tomato_sauce, ["tomato"]),
    ("pizza", "pizzeria", pizza, ["dough", "tomato", "cheese"]),
    ("flour", "bakery", flour, []),
    ("egg", "bakery", egg, []),
    ("sugar", "bakery", sugar, []),
    ("bread", "bakery", bread, ["flour"]),
    ("croissant", "bakery", croissant, ["flour", "sugar"]),
    ("cake", "bakery", cake, ["flour", "egg", "sugar"]),
    ("sandwich", "bakery", sandwich, ["bread", "cheese"]),
    ("milk", "dairy", milk, []),
    ("honey", "dairy", honey, []),
    ("butter", "dairy", butter, ["milk"]),
    ("yogurt", "dairy", yogurt, ["milk", "honey"]),
    ("ice_cream", "dairy", ice_cream, ["milk", "sugar"]),
    ("milkshake", "dairy", milkshake, ["ice_cream", "strawberry"]),
    ("fish", "fish", fish, []),
    ("shrimp", "fish", shrimp, []),
    ("rice", "fish", rice, []),
    ("seaweed", "fish", seaweed, []),
    ("sushi", "fish", sushi, ["rice", "seaweed", "fish"]),
    ("fish_skewer", "fish", fish_skewer, ["fish", "shrimp"]),
    ("cocoa_bean", "candy", cocoa_bean, []),
    ("candy", "candy", candy, ["sugar"]),
    ("lollipop", "candy", lollipop, ["sugar", "strawberry"]),
    ("chocolate_bar", "candy", chocolate_bar, ["cocoa_bean", "sugar"]),
    ("donut", "candy", donut, ["dough", "sugar"]),
    ("cupcake", "candy", cupcake, ["chocolate_bar", "flour"]),
]


def tree_size(name, table):
    return 1 + sum(tree_size(i, table) for i in table[name])


def build():
    table = {n: ing for n, _, _, ing in ROSTER}
    roster = []
    for name, theme, draw, ing in ROSTER:
        size = tree_size(name, table)
        assert size <= 5, (name, size)
        sprite("products", name, 50, 50, group(draw(), "scale(0.5)"), pivot=(0.5, 0.5), theme=theme)
        roster.append({"name": name, "sprite": name, "theme": theme, "kind": "raw" if not ing else "composed",
                       "suggested_ingredients": ing, "tree_size": size})
    return roster
