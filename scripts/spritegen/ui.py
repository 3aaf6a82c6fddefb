"""Interface sprites on the 1080 x 1920 reference canvas: panels, buttons, joystick, bars, tabs, badges,
rarity frames, the tutorial hand. Buttons and panels are drawn at their intended size; the outline is 6 px."""

from .core import (P, circle, ellipse, rect, path, poly, line, stroke_path, group, lin_grad, rad_grad,
                   rounded_star, star_points, sprite, fmt)

SW = 6


def R(x, y, w, h, fill, rx=0, **k):
    k.setdefault("sw", SW)
    return rect(x, y, w, h, fill, rx=rx, **k)


def C(cx, cy, r, fill, **k):
    k.setdefault("sw", SW)
    return circle(cx, cy, r, fill, **k)


def D(d, fill="none", **k):
    k.setdefault("sw", SW)
    return path(d, fill, **k)


def L(d, color=None, sw=SW, opacity=None):
    return stroke_path(d, color or P["ol"], sw, opacity)


def drop(x, y, w, h, rx, dy=12):
    """The soft drop shadow under panels and buttons."""
    return rect(x, y + dy, w, h, P["shadow"], rx=rx, ol=False, opacity=0.22)


# ----------------------------------------------------------------------------------------------------- panels

def panel_popup(w=900, h=1200):
    return [drop(8, 8, w - 16, h - 28, 56, 16),
            R(8, 8, w - 16, h - 30, P["cream"], rx=56),
            D("M8 64 Q8 8 64 8 L%s 8 Q%s 8 %s 64 L%s 150 L8 150 Z" % (w - 64, w - 8, w - 8, w - 8), P["orange"]),
            rect(40, 26, w - 80, 22, P["orange_l"], rx=11, ol=False, opacity=0.7),
            R(40, 180, w - 80, h - 250, "#fff8ea", rx=36, sw=4, ol=P["cream_d"])]


def panel_card(w=860, h=240):
    return [drop(4, 4, w - 8, h - 18, 40, 10), R(4, 4, w - 8, h - 18, P["white"], rx=40),
            rect(24, 20, w - 48, 14, P["cream"], rx=7, ol=False)]


def panel_tile(w=260, h=300):
    return [drop(4, 4, w - 8, h - 16, 32, 8), R(4, 4, w - 8, h - 16, P["white"], rx=32),
            rect(20, 20, w - 40, w - 40, P["cream"], rx=24, ol=False)]


def hud_plate(w, h=110):
    """The currency bar's plate: a light pill the balance sits on, its icon over the left end."""
    r = (h - 22) / 2.0
    return [drop(6, 6, w - 12, h - 22, r, 8), R(6, 6, w - 12, h - 22, P["white"], rx=r),
            rect(30, 16, w - 60, 12, P["cream"], rx=6, ol=False)]


def ribbon(w=720, h=150):
    return [D("M10 40 L90 40 L90 120 L10 120 L40 80 Z", P["red_d"]),
            D("M%s 40 L%s 40 L%s 80 L%s 120 L%s 120 Z" % (w - 90, w - 10, w - 40, w - 10, w - 90), P["red_d"]),
            drop(60, 16, w - 120, 100, 20, 8), R(60, 16, w - 120, 100, P["red"], rx=20),
            rect(84, 30, w - 168, 14, P["red_l"], rx=7, ol=False, opacity=0.6)]


# ----------------------------------------------------------------------------------------------------- buttons

def button(face, lip, light, w=360, h=140):
    r = 44
    return [drop(6, 6, w - 12, h - 18, r, 10),
            R(6, 14, w - 12, h - 24, lip, rx=r),
            R(6, 6, w - 12, h - 30, face, rx=r),
            rect(34, 20, w - 68, 22, light, rx=11, ol=False, opacity=0.7)]


def button_close():
    return [ellipse(60, 66, 52, 50, P["shadow"], ol=False, opacity=0.22),
            C(60, 58, 50, P["red"]), C(60, 58, 38, P["red_l"], ol=False, opacity=0.35),
            L("M42 40 L78 76 M78 40 L42 76", P["white"], 13)]


def button_menu():
    return [drop(8, 8, 164, 156, 40, 10), R(8, 8, 164, 156, P["white"], rx=40),
            rect(28, 22, 124, 16, P["cream"], rx=8, ol=False)]


# ----------------------------------------------------------------------------------------------------- controls

def joystick_base():
    return [circle(150, 150, 140, P["white"], ol=P["ol"], sw=SW, opacity=0.55),
            circle(150, 150, 104, "none", P["white"], 6, opacity=0.8),
            path("M150 22 L166 44 L134 44 Z", P["white"], ol=False, opacity=0.9),
            path("M150 278 L166 256 L134 256 Z", P["white"], ol=False, opacity=0.9),
            path("M22 150 L44 134 L44 166 Z", P["white"], ol=False, opacity=0.9),
            path("M278 150 L256 134 L256 166 Z", P["white"], ol=False, opacity=0.9)]


def joystick_knob():
    return [ellipse(70, 78, 58, 54, P["shadow"], ol=False, opacity=0.22), C(70, 70, 60, P["orange"]),
            C(70, 70, 42, P["orange_l"], ol=False), ellipse(54, 46, 18, 10, P["white"], ol=False, opacity=0.6,
                                                           rot=-25)]


def progress_frame(w=600, h=60):
    return [R(4, 4, w - 8, h - 8, "#6b4a3e", rx=(h - 8) / 2)]


def progress_fill(w=600, h=60):
    return [rect(10, 10, w - 20, h - 20, P["green"], rx=(h - 20) / 2, ol=False),
            rect(24, 14, w - 48, 10, P["green_l"], rx=5, ol=False, opacity=0.8)]


def tab(active, w=300, h=110):
    face = P["white"] if active else P["grey_l"]
    return [D("M4 %s L4 36 Q4 6 34 6 L%s 6 Q%s 6 %s 36 L%s %s Z" % (h, w - 34, w - 4, w - 4, w - 4, h), face),
            rect(28, 18, w - 56, 12, P["white"], rx=6, ol=False, opacity=0.7 if active else 0.4)]


def badge_dot():
    return [C(32, 32, 26, P["red"], ol=P["white"], sw=6), ellipse(26, 22, 9, 5, P["white"], ol=False, opacity=0.5,
                                                               rot=-25)]


def lock():
    return [L("M28 52 L28 36 Q28 12 50 12 Q72 12 72 36 L72 52", P["ol"], 18),
            L("M28 52 L28 36 Q28 12 50 12 Q72 12 72 36 L72 52", P["grey_l"], 8),
            R(12, 48, 76, 62, P["yellow"], rx=14), rect(22, 56, 56, 10, P["yellow_l"], rx=5, ol=False),
            C(50, 76, 8, P["ol"], ol=False), rect(46, 78, 8, 18, P["ol"], rx=3, ol=False)]


def check():
    return [C(50, 50, 44, P["green"]), L("M28 52 L44 68 L74 34", P["white"], 12)]


def star(filled=True):
    fill = P["yellow"] if filled else P["grey_l"]
    out = [poly(star_points(50, 54, 44, 21), fill, sw=SW)]
    if filled:
        out.append(poly(star_points(44, 46, 14, 6), P["yellow_l"], ol=False))
    return out


def rarity_frame(c, c_d, c_l, legendary=False, w=260):
    defs = None
    out = [R(6, 6, w - 12, w - 12, c if not legendary else "url(#g)", rx=34),
           R(20, 20, w - 40, w - 40, P["white"], rx=24, sw=4)]
    out.append(rect(30, 12, w - 60, 6, c_l, rx=3, ol=False, opacity=0.8))
    if legendary:
        defs = [lin_grad("g", "#ffe88a", "#f0a81e")]
        for x, y in ((20, 20), (w - 20, 20), (20, w - 20), (w - 20, w - 20)):
            out.append(poly(star_points(x, y, 17, 7), P["yellow_l"], sw=4))
    elif c_d:
        for x, y in ((20, 20), (w - 20, 20), (20, w - 20), (w - 20, w - 20)):
            out.append(C(x, y, 9, c_d, sw=4))
    return out, defs


def pointer_hand():
    """The tutorial hand, pointing up-left with its index finger; the fingertip is the pivot."""
    return [D("M30 14 Q30 2 42 2 Q54 2 54 14 L54 70 Q58 60 70 62 Q82 64 82 76 Q90 70 100 74 Q110 78 110 90 "
              "Q118 86 126 92 Q134 98 132 112 L128 150 Q124 176 96 178 L64 178 Q42 176 34 156 L14 114 "
              "Q8 100 18 94 Q28 88 34 98 L30 100 Z", P["white"]),
            L("M54 70 L54 104 M82 76 L82 104 M110 90 L110 108", P["ol2"], 4),
            R(40, 160, 84, 20, P["blue"], rx=8),
            ellipse(40, 14, 6, 8, P["pink_l"], ol=False, opacity=0.7)]


def you_are_here():
    return [ellipse(70, 150, 30, 8, P["shadow"], ol=False, opacity=0.22),
            D("M70 148 Q30 96 22 66 Q14 20 70 12 Q126 20 118 66 Q110 96 70 148 Z", P["red"]),
            C(70, 62, 26, P["white"]), C(70, 62, 12, P["red_l"], ol=False)]


def build():
    sprite("ui", "panel_popup", 900, 1200, panel_popup(), space="ui", anchors={"title": [0.5, 1 - 80 / 1200.0]})
    sprite("ui", "panel_card", 860, 240, panel_card(), space="ui")
    sprite("ui", "panel_tile", 260, 300, panel_tile(), space="ui")
    sprite("ui", "ribbon", 720, 150, ribbon(), space="ui")
    for name, w in (("hud_plate_money", 420), ("hud_plate_gems", 320), ("hud_plate_tickets", 260)):
        sprite("ui", name, w, 110, hud_plate(w), space="ui")
    for name, face, lip, light in (("button_green", P["green"], P["green_d"], P["green_l"]),
                                   ("button_blue", P["blue"], P["blue_d"], P["blue_l"]),
                                   ("button_orange", P["orange"], P["orange_d"], P["orange_l"]),
                                   ("button_grey", P["grey"], P["grey_d"], P["grey_l"])):
        sprite("ui", name, 360, 140, button(face, lip, light), space="ui",
               state="disabled" if name == "button_grey" else "normal")
    sprite("ui", "button_close", 120, 120, button_close(), space="ui")
    sprite("ui", "button_menu", 180, 180, button_menu(), space="ui", anchors={"icon": [0.5, 0.55]})
    sprite("ui", "joystick_base", 300, 300, joystick_base(), space="ui")
    sprite("ui", "joystick_knob", 140, 140, joystick_knob(), space="ui")
    sprite("ui", "progress_frame", 600, 60, progress_frame(), space="ui")
    sprite("ui", "progress_fill", 600, 60, progress_fill(), space="ui", fill="horizontal")
    sprite("ui", "tab_active", 300, 110, tab(True), space="ui", tint="selectedColor")
    sprite("ui", "tab_inactive", 300, 110, tab(False), space="ui", tint="deselectedColor")
    sprite("ui", "badge_dot", 64, 64, badge_dot(), space="ui")
    sprite("ui", "lock", 100, 120, lock(), space="ui")
    sprite("ui", "check", 100, 100, check(), space="ui")
    sprite("ui", "star", 100, 100, star(True), space="ui")
    sprite("ui", "star_empty", 100, 100, star(False), space="ui")
    for name, c, cd, cl, leg in (("frame_common", P["grey"], None, P["grey_l"], False),
                                 ("frame_rare", P["blue"], P["blue_d"], P["blue_l"], False),
                                 ("frame_epic", P["purple"], P["purple_d"], P["purple_l"], False),
                                 ("frame_legendary", P["yellow"], None, P["yellow_l"], True)):
        items, defs = rarity_frame(c, cd, cl, leg)
        sprite("ui", name, 260, 260, items, space="ui", defs=defs, rarity=name.split("_")[1].capitalize())
    sprite("ui", "pointer_hand", 140, 184, pointer_hand(), space="ui", pivot=(0.29, 0.99))
    sprite("ui", "you_are_here", 140, 160, you_are_here(), space="ui", pivot=(0.5, 0.06))
