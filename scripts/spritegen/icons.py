"""Interface icons (128 x 128 on the reference canvas unless noted), the market icons and the effects."""

import math

from . import products
from .core import (P, circle, ellipse, rect, path, poly, line, stroke_path, group, lin_grad, rad_grad,
                   star_points, sprite, fmt)

SW = 6


def C(cx, cy, r, fill, **k):
    k.setdefault("sw", SW)
    return circle(cx, cy, r, fill, **k)


def E(cx, cy, rx, ry, fill, **k):
    k.setdefault("sw", SW)
    return ellipse(cx, cy, rx, ry, fill, **k)


def R(x, y, w, h, fill, rx=0, **k):
    k.setdefault("sw", SW)
    return rect(x, y, w, h, fill, rx=rx, **k)


def D(d, fill="none", **k):
    k.setdefault("sw", SW)
    return path(d, fill, **k)


def L(d, color=None, sw=SW, opacity=None):
    return stroke_path(d, color or P["ol"], sw, opacity)


def HL(cx, cy, rx, ry, rot=-30, opacity=0.55):
    return ellipse(cx, cy, rx, ry, P["white"], ol=False, opacity=opacity, rot=rot)


def paw(cx, cy, s, fill):
    return [ellipse(cx, cy + 6 * s, 12 * s, 10 * s, fill, ol=False),
            circle(cx - 13 * s, cy - 6 * s, 5 * s, fill, ol=False), circle(cx - 4 * s, cy - 13 * s, 5 * s, fill,
                                                                          ol=False),
            circle(cx + 6 * s, cy - 13 * s, 5 * s, fill, ol=False), circle(cx + 14 * s, cy - 5 * s, 5 * s, fill,
                                                                          ol=False)]


def coin(cx=64, cy=64, r=50):
    return [C(cx, cy, r, P["yellow"]), C(cx, cy, r * 0.74, "none", ol=P["yellow_d"], sw=5)] + \
        paw(cx, cy + 2, r / 50.0, P["yellow_d"]) + [HL(cx - r * 0.45, cy - r * 0.45, r * 0.16, r * 0.28, 40)]


def gem():
    return [D("M30 46 L46 22 L82 22 L98 46 L64 108 Z", P["teal"]),
            D("M30 46 L98 46", P["teal_d"], sw=4), D("M46 22 L56 46 L64 108 L72 46 L82 22", P["teal_d"], sw=4),
            D("M32 46 L46 24 L56 46 Z", P["teal_l"], ol=False), D("M64 106 L72 48 L96 48 Z", P["teal_d"], ol=False,
                                                                   opacity=0.6)]


def ticket():
    return [D("M14 38 L114 38 L114 54 Q102 64 114 74 L114 90 L14 90 L14 74 Q26 64 14 54 Z", P["orange"]),
            L("M84 42 L84 86", P["orange_d"], 4), poly(star_points(50, 64, 16, 7), P["yellow_l"], sw=4),
            circle(100, 52, 3, P["orange_d"], ol=False), circle(100, 76, 3, P["orange_d"], ol=False)]


def ad_video():
    return [R(12, 24, 104, 80, P["blue"], rx=18), R(22, 34, 84, 60, P["blue_l"], rx=10, ol=False, opacity=0.35),
            D("M52 44 L84 64 L52 84 Z", P["white"], sw=5)]


def upgrades():
    return [D("M64 10 L110 60 L84 60 L84 116 L44 116 L44 60 L18 60 Z", P["green"]),
            L("M56 66 L56 104", P["green_l"], 8, 0.8)]


def markets():
    return [R(18, 54, 92, 62, P["cream"], rx=6), R(48, 74, 32, 42, P["blue_l"], rx=4, sw=5),
            D("M10 54 L22 18 L106 18 L118 54 Z", P["red"]),
            D("M38 18 L34 54 M64 18 L64 54 M90 18 L94 54", P["white"], sw=6),
            D("M10 54 Q24 68 38 54 Q51 68 64 54 Q77 68 90 54 Q104 68 118 54", P["red_d"], sw=5)]


def shop():
    return [D("M40 20 L20 34 L10 62 L30 70 L34 58 L34 112 L94 112 L94 58 L98 70 L118 62 L108 34 L88 20 "
              "Q80 34 64 34 Q48 34 40 20 Z", P["purple"]),
            D("M48 22 Q56 30 64 30 Q72 30 80 22", P["purple_d"], sw=4),
            poly(star_points(64, 72, 18, 8), P["yellow"], sw=4)]


def gear_path(cx, cy, r_out, r_in, teeth):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = r_out if (i % 4) in (1, 2) else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in pts) + " Z"


def options():
    hole = " M52 64 A12 12 0 1 1 76 64 A12 12 0 1 1 52 64 Z"
    return [D(gear_path(64, 64, 54, 42, 8) + hole, P["grey"], extra='fill-rule="evenodd"'),
            circle(64, 64, 28, "none", P["grey_l"], 6)]


def speaker():
    return [D("M16 48 L38 48 L66 22 L66 106 L38 80 L16 80 Z", P["blue"])]


def sound(on):
    if on:
        return speaker() + [L("M80 46 Q92 64 80 82", P["ol"], 7), L("M94 32 Q116 64 94 96", P["ol"], 7)]
    return speaker() + [L("M82 46 L114 82 M114 46 L82 82", P["red"], 9)]


def note():
    return [L("M52 96 L52 22 L104 12 L104 84", P["ol"], 9),
            E(40, 96, 18, 14, P["pink"], rot=-20), E(92, 86, 18, 14, P["pink"], rot=-20)]


def music(on):
    if on:
        return note()
    return note() + [L("M16 112 L112 16", P["white"], 16), L("M16 112 L112 16", P["red"], 9)]


def phone():
    return [R(40, 14, 48, 100, P["teal"], rx=12), R(48, 26, 32, 66, P["teal_l"], rx=4, sw=4),
            circle(64, 103, 4, P["white"], ol=False)]


def vibration(on):
    if on:
        return phone() + [L("M26 40 L16 50 L26 60 L16 70 L26 80", P["ol"], 6),
                          L("M102 40 L112 50 L102 60 L112 70 L102 80", P["ol"], 6)]
    return phone() + [L("M16 112 L112 16", P["white"], 16), L("M16 112 L112 16", P["red"], 9)]


def glyph_x2(x, y, s, color, sw):
    """The times sign and the figure 2, as strokes."""
    return [L("M%s %s L%s %s M%s %s L%s %s" % (fmt(x), fmt(y), fmt(x + 18 * s), fmt(y + 20 * s), fmt(x + 18 * s),
                                               fmt(y), fmt(x), fmt(y + 20 * s)), color, sw),
            L("M%s %s Q%s %s %s %s Q%s %s %s %s L%s %s L%s %s" % (
                fmt(x + 26 * s), fmt(y - 4 * s), fmt(x + 38 * s), fmt(y - 16 * s), fmt(x + 48 * s), fmt(y - 4 * s),
                fmt(x + 52 * s), fmt(y + 4 * s), fmt(x + 38 * s), fmt(y + 14 * s), fmt(x + 28 * s),
                fmt(y + 22 * s), fmt(x + 52 * s), fmt(y + 22 * s)), color, sw)]


def buff_double_money():
    return coin(52, 58, 42) + glyph_x2(66, 88, 1.0, P["ol"], 14) + glyph_x2(66, 88, 1.0, P["white"], 7)


def head(cx, cy, s, fur, ears):
    out = []
    if ears == "long":
        out += [E(cx - 9 * s, cy - 26 * s, 6 * s, 15 * s, fur, sw=5), E(cx + 9 * s, cy - 26 * s, 6 * s, 15 * s, fur,
                                                                         sw=5)]
    else:
        out += [C(cx - 17 * s, cy - 15 * s, 9 * s, fur, sw=5), C(cx + 17 * s, cy - 15 * s, 9 * s, fur, sw=5)]
    out += [E(cx, cy, 24 * s, 21 * s, fur, sw=5), circle(cx - 8 * s, cy - 2 * s, 3 * s, P["eye"], ol=False),
            circle(cx + 8 * s, cy - 2 * s, 3 * s, P["eye"], ol=False),
            ellipse(cx, cy + 8 * s, 7 * s, 4.5 * s, P["cream"], ol=False)]
    return out


def buff_extra_customers():
    return head(42, 62, 1.0, "#efe4d6", "long") + head(80, 76, 1.05, "#b07a4f", "round") + [
        C(100, 30, 20, P["green"]), L("M100 20 L100 40 M90 30 L110 30", P["white"], 7)]


def speed_lines(x, y):
    return [L("M%d %d L%d %d M%d %d L%d %d M%d %d L%d %d" % (x, y, x + 26, y, x - 8, y + 16, x + 22, y + 16,
                                                             x, y + 32, x + 22, y + 32), P["ol"], 6)]


def buff_player_speed():
    return speed_lines(8, 54) + [
        D("M44 44 L74 40 L80 62 Q108 64 118 80 L118 96 L44 96 Z", P["red"]),
        R(40, 92, 82, 14, P["white"], rx=6), L("M62 52 L72 50 M64 64 L76 62", P["white"], 5)]


def buff_assistants_speed():
    return speed_lines(6, 54) + head(74, 70, 1.25, "#e6c08c", "round") + [
        D("M44 54 Q44 22 74 22 Q104 22 104 54 Q74 46 44 54 Z", P["blue"], sw=5),
        D("M84 50 Q110 46 124 56 Q108 62 84 58 Z", P["blue_d"], sw=5)]


def wrench(cx, cy, s, ang, fill):
    return group([D("M-6 -40 L-6 -24 L0 -18 L6 -24 L6 -40 Q22 -34 20 -16 Q18 -4 6 0 L6 40 Q6 48 0 48 "
                    "Q-6 48 -6 40 L-6 0 Q-18 -4 -20 -16 Q-22 -34 -6 -40 Z", fill, sw=5)],
                 "translate(%s %s) rotate(%s) scale(%s)" % (fmt(cx), fmt(cy), fmt(ang), fmt(s)))


def warning_broken_generator():
    return [D("M64 10 L120 108 L8 108 Z", P["yellow"]), wrench(64, 72, 0.72, 45, P["grey_l"])]


def moon(cx, cy, s):
    return D("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        fmt(cx + 6 * s), fmt(cy - 40 * s), fmt(cx - 38 * s), fmt(cy - 34 * s), fmt(cx - 36 * s), fmt(cy + 4 * s),
        fmt(cx - 30 * s), fmt(cy + 44 * s), fmt(cx + 16 * s), fmt(cy + 40 * s), fmt(cx + 36 * s),
        fmt(cy + 34 * s), fmt(cx + 40 * s), fmt(cy + 16 * s), fmt(cx - 12 * s), fmt(cy + 20 * s),
        fmt(cx + 6 * s), fmt(cy - 40 * s)), P["yellow"])


def zz(x, y, s, color, sw):
    out = []
    for i, k in enumerate((0.7, 1.0)):
        w = 20 * s * k
        ox, oy = x + i * 20 * s, y - i * 22 * s
        out.append(L("M%s %s L%s %s L%s %s L%s %s" % (fmt(ox), fmt(oy - w), fmt(ox + w), fmt(oy - w), fmt(ox),
                                                      fmt(oy), fmt(ox + w), fmt(oy)), color, sw))
    return out


def warning_sleeping_assistant():
    return [C(64, 64, 56, P["blue_d"]), moon(56, 70, 0.85)] + zz(72, 56, 0.9, P["white"], 7)


def timer():
    return [R(54, 6, 20, 14, P["grey_d"], rx=4, sw=4), L("M98 26 L106 18", P["ol"], 8),
            C(64, 70, 48, P["white"]), C(64, 70, 40, "none", ol=P["blue_l"], sw=5),
            L("M64 70 L64 44 M64 70 L82 80", P["ol"], 7), circle(64, 70, 5, P["red"], ol=False)]


def income():
    out = []
    for k in range(3):
        y = 100 - k * 18
        out += [E(48, y, 36, 12, P["yellow_d"]), E(48, y - 6, 36, 12, P["yellow"])]
    out += [HL(34, 60, 10, 4, 0, 0.7),
            D("M98 18 L122 48 L108 48 L108 86 L88 86 L88 48 L74 48 Z", P["green"])]
    return out


def magnifier(plus):
    out = [L("M80 80 L112 112", P["ol"], 18), L("M80 80 L112 112", P["wood"], 8),
           C(54, 54, 40, P["blue_l"]), HL(40, 38, 10, 6, -40, 0.7)]
    out.append(L("M38 54 L70 54" + (" M54 38 L54 70" if plus else ""), P["ol"], 9))
    return out


def gift():
    return [R(18, 54, 92, 62, P["red"], rx=8), R(10, 38, 108, 24, P["red_l"], rx=8),
            rect(56, 38, 16, 78, P["yellow"], ol=False), L("M56 38 L56 116 M72 38 L72 116", P["ol"], 4),
            D("M64 38 Q34 8 26 24 Q24 38 64 38 Z", P["yellow"], sw=5),
            D("M64 38 Q94 8 102 24 Q104 38 64 38 Z", P["yellow"], sw=5)]


def trash():
    return [R(26, 36, 76, 80, P["red"], rx=10), L("M48 52 L48 100 M64 52 L64 100 M80 52 L80 100", P["red_d"], 6),
            R(16, 24, 96, 16, P["red_d"], rx=6), R(50, 12, 28, 14, P["red_d"], rx=5, sw=5)]


def privacy():
    return [D("M64 8 Q88 22 112 22 Q114 84 64 120 Q14 84 16 22 Q40 22 64 8 Z", P["teal"]),
            D("M64 20 Q82 30 100 30 Q100 78 64 106 Z", P["teal_l"], ol=False, opacity=0.4),
            L("M42 62 L58 78 L88 46", P["white"], 10)]


def promote():
    return [D("M64 8 L112 50 L88 50 L64 30 L40 50 L16 50 Z", P["yellow"]),
            D("M64 44 L112 86 L88 86 L64 66 L40 86 L16 86 Z", P["yellow"]),
            D("M64 80 L112 122 L88 122 L64 102 L40 122 L16 122 Z", P["yellow_d"])]


def travel():
    return [C(64, 64, 54, P["green"]), D("M34 56 L70 56 L70 36 L100 64 L70 92 L70 72 L34 72 Z", P["white"], sw=5)]


def cash():
    return [group([R(12, 34, 104, 60, P["green_d"], rx=8)], "rotate(-8 64 64)"),
            group([R(12, 34, 104, 60, P["green"], rx=8), E(64, 64, 18, 16, P["green_l"], sw=5),
                   circle(28, 48, 5, P["green_d"], ol=False), circle(100, 80, 5, P["green_d"], ol=False)],
                  "rotate(6 64 64)")]


def icon_player():
    """Nibbolt's face for the upgrades screen's player row."""
    return [C(34, 30, 16, "#f2a65a"), C(94, 30, 16, "#f2a65a"), C(35, 31, 8, "#f7b9a6", ol=False),
            C(93, 31, 8, "#f7b9a6", ol=False),
            D("M58 24 C54 10 64 2 74 6 C66 10 66 16 72 22 Z", "#f2a65a"),
            E(64, 66, 50, 44, "#f2a65a"), E(70, 84, 20, 14, P["cream"], ol=False),
            E(50, 62, 7, 9, P["eye"], ol=False), E(82, 62, 7, 9, P["eye"], ol=False),
            circle(52, 58, 2.6, P["white"], ol=False), circle(84, 58, 2.6, P["white"], ol=False),
            D("M62 76 Q70 72 78 76 Q76 83 70 83 Q64 83 62 76 Z", "#7a4535", ol=False),
            L("M60 88 Q65 93 70 88 Q75 93 80 88", P["ol"], 3),
            ellipse(34, 82, 9, 6, "#f58f7c", ol=False, opacity=0.65),
            ellipse(102, 82, 8, 6, "#f58f7c", ol=False, opacity=0.65)]


# ----------------------------------------------------------------------------------------------------- markets

MARKET_STYLE = {
    "fruit_market": (P["green"], P["green_d"], "#e9b981", products.apple),
    "pizzeria": (P["red"], P["red_d"], P["cream"], products.pizza),
    "bakery": (P["orange"], P["orange_d"], "#f3dcc0", products.croissant),
    "dairy": (P["blue"], P["blue_d"], P["white"], products.milk),
    "fish": (P["teal"], P["teal_d"], "#cfeeee", products.fish),
    "candy": (P["pink"], P["pink_d"], "#ffe3ec", products.lollipop),
}


def market_icon(theme):
    c, cd, wall, emblem = MARKET_STYLE[theme]
    return [ellipse(100, 186, 80, 10, P["shadow"], ol=False, opacity=0.2),
            R(26, 78, 148, 104, wall, rx=8), R(80, 118, 40, 64, P["blue_l"], rx=6, sw=5),
            R(36, 110, 34, 34, P["blue_l"], rx=4, sw=5), R(130, 110, 34, 34, P["blue_l"], rx=4, sw=5),
            D("M14 78 L30 40 L170 40 L186 78 Z", c),
            D("M58 40 L52 78 M86 40 L84 78 M114 40 L116 78 M142 40 L148 78", P["white"], sw=7),
            D("M14 78 Q28 92 42 78 Q56 92 70 78 Q84 92 98 78 Q112 92 126 78 Q140 92 154 78 Q168 92 186 78",
              cd, sw=5),
            C(100, 30, 30, P["white"], sw=5),
            group(emblem(), "translate(76 6) scale(0.48)")]


# ----------------------------------------------------------------------------------------------------- effects

def sparkle():
    return [D("M32 2 Q36 28 62 32 Q36 36 32 62 Q28 36 2 32 Q28 28 32 2 Z", P["yellow_l"], sw=3),
            circle(32, 32, 5, P["white"], ol=False)]


def coin_burst():
    out = []
    for i in range(12):
        a = 2 * math.pi * i / 12
        out.append(L("M%s %s L%s %s" % (fmt(100 + 40 * math.cos(a)), fmt(100 + 40 * math.sin(a)),
                                        fmt(100 + 86 * math.cos(a)), fmt(100 + 86 * math.sin(a))),
                     P["yellow"], 8, 0.8))
    for (x, y, r) in ((100, 100, 34), (52, 64, 16), (152, 70, 14), (60, 150, 14), (148, 146, 17)):
        out += coin(x, y, r)
    return out


def alarm_light():
    out = [E(50, 88, 40, 7, P["grey_d"]), R(18, 74, 64, 14, P["grey"], rx=5),
           D("M24 76 L24 46 Q24 18 50 18 Q76 18 76 46 L76 76 Z", P["red"]),
           R(40, 28, 10, 40, P["white"], rx=5, ol=False, opacity=0.5)]
    for x1, y1, x2, y2 in ((8, 24, 16, 32), (92, 24, 84, 32), (50, 2, 50, 10), (2, 52, 12, 52),
                           (98, 52, 88, 52)):
        out.append(L("M%d %d L%d %d" % (x1, y1, x2, y2), P["yellow_d"], 5))
    return out


def alarm_clock():
    return [C(22, 22, 14, P["yellow"], sw=5), C(78, 22, 14, P["yellow"], sw=5),
            L("M26 84 L18 94 M74 84 L82 94", P["ol"], 6),
            C(50, 54, 36, P["red"]), C(50, 54, 27, P["white"], sw=4),
            L("M50 54 L50 36 M50 54 L62 62", P["ol"], 5),
            L("M4 46 L12 50 M96 46 L88 50 M6 66 L14 64 M94 66 L86 64", P["ol"], 4)]


def puff(fill, fill2):
    return [C(22, 40, 16, fill, sw=4), C(42, 34, 18, fill, sw=4), C(32, 22, 15, fill2, sw=4),
            HL(28, 18, 6, 3, -20, 0.6)]


def repair():
    return [wrench(50, 50, 0.9, 45, P["grey_l"]),
            group([R(-5, -8, 10, 52, P["yellow"], rx=4, sw=5), R(-3, -44, 6, 38, P["grey_l"], sw=4)],
                  "translate(50 50) rotate(-45)"),
            D("M86 6 Q88 16 98 18 Q88 20 86 30 Q84 20 74 18 Q84 16 86 6 Z", P["yellow_l"], sw=3),
            D("M14 74 Q15 80 22 82 Q15 84 14 90 Q13 84 6 82 Q13 80 14 74 Z", P["yellow_l"], sw=3)]


def buff_ring():
    return [ellipse(70, 32, 64, 26, P["yellow"], ol=False, opacity=0.18),
            ellipse(70, 32, 64, 26, "none", P["yellow_d"], 7, opacity=0.9),
            ellipse(70, 32, 64, 26, "none", P["yellow_l"], 3)]


def heart_fx():
    return [D("M25 44 C12 34 4 26 6 16 C8 6 20 4 25 14 C30 4 42 6 44 16 C46 26 38 34 25 44 Z", P["red"], sw=4),
            HL(16, 16, 4, 3, -30, 0.7)]


def star_burst():
    out = []
    for i in range(8):
        a = 2 * math.pi * i / 8 + 0.2
        out.append(poly(star_points(80 + 56 * math.cos(a), 80 + 56 * math.sin(a), 12, 5), P["yellow_l"], sw=3))
    out.append(poly(star_points(80, 82, 36, 16), P["yellow"], sw=5))
    return out


def zzz_particle():
    return [L("M8 8 L32 8 L8 32 L32 32", P["blue_d"], 10), L("M8 8 L32 8 L8 32 L32 32", P["white"], 5)]


def build():
    icons = [
        ("coin", coin()), ("cash", cash()), ("gem", gem()), ("ticket", ticket()), ("ad_video", ad_video()),
        ("upgrades", upgrades()), ("markets", markets()), ("shop", shop()), ("options", options()),
        ("sound_on", sound(True)), ("sound_off", sound(False)), ("music_on", music(True)),
        ("music_off", music(False)), ("vibration_on", vibration(True)), ("vibration_off", vibration(False)),
        ("buff_double_money", buff_double_money()), ("buff_extra_customers", buff_extra_customers()),
        ("buff_player_speed", buff_player_speed()), ("buff_assistants_speed", buff_assistants_speed()),
        ("warning_broken_generator", warning_broken_generator()),
        ("warning_sleeping_assistant", warning_sleeping_assistant()),
        ("timer", timer()), ("income", income()), ("zoom_in", magnifier(True)), ("zoom_out", magnifier(False)),
        ("gift", gift()), ("trash", trash()), ("privacy", privacy()), ("promote", promote()),
        ("travel", travel()), ("player", icon_player()),
    ]
    for name, items in icons:
        sprite("icons", name, 128, 128, items, space="ui")
    for theme in MARKET_STYLE:
        sprite("icons", "market_" + theme, 200, 200, market_icon(theme), space="ui", theme=theme)

    sprite("effects", "sparkle", 64, 64, sparkle(), pivot=(0.5, 0.5))
    sprite("effects", "coin_burst", 200, 200, coin_burst(), pivot=(0.5, 0.5))
    sprite("effects", "alarm_light", 100, 100, alarm_light(), pivot=(0.5, 0.05))
    sprite("effects", "alarm_clock", 100, 100, alarm_clock(), pivot=(0.5, 0.5), use="AlarmController")
    sprite("effects", "dust_puff", 64, 60, puff(P["grey_l"], P["white"]), pivot=(0.5, 0.3))
    sprite("effects", "smoke_puff", 64, 60, puff(P["grey"], P["grey_l"]), pivot=(0.5, 0.3))
    sprite("effects", "repair", 100, 100, repair(), pivot=(0.5, 0.5))
    sprite("effects", "buff_ring", 140, 64, buff_ring(), pivot=(0.5, 0.5), use="buffCircle")
    sprite("effects", "heart", 50, 50, heart_fx(), pivot=(0.5, 0.5))
    sprite("effects", "star_burst", 160, 160, star_burst(), pivot=(0.5, 0.5))
    sprite("effects", "zzz_particle", 40, 40, zzz_particle(), pivot=(0.5, 0.5))
    sprite("effects", "confetti", 24, 14, [rect(2, 2, 20, 10, P["white"], rx=3, ol=P["ol2"], sw=2)],
           pivot=(0.5, 0.5), tint="particle colour")
