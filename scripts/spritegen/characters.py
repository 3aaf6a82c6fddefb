"""Characters: Nibbolt's skins, the customers, the assistants, hats, the pet and the characters' markers.

Every character is drawn once on a shared 100 x 120 pixel sheet (1 x 1.2 world units; the root, between the
feet, at (50, 117)); each body part is cropped from it into its own file, with its pivot on the joint the
animator turns it about. Characters face right (the pet faces left: it is turned half a turn when it walks
right).
"""

from .core import (P, circle, ellipse, rect, path, poly, line, stroke_path, group, mirror_x, lin_grad,
                   rad_grad, shadow, rounded_star, sprite, pivot_of, fmt)

ROOT = (50, 117)
PARTS = ["HEAD", "BODY", "ARM_L", "ARM_R", "LEG_L", "LEG_R", "EAR_L", "EAR_R"]
# Drawing order of the parts (and of the two hat orders), back to front.
ORDER = {"LEG_L": 0, "LEG_R": 0, "BODY": 1, "ARM_L": 2, "ARM_R": 2, "HAT_BEHIND": 3, "EAR_L": 4, "EAR_R": 4,
         "HEAD": 5, "HAT_FRONT": 6}
JOINTS = {"HEAD": (50, 72), "BODY": (50, 104), "ARM_L": (31, 78), "ARM_R": (69, 78),
          "LEG_L": (40, 102), "LEG_R": (60, 102)}
CROPS = {"HEAD": (11, 6, 78, 74), "BODY": (14, 62, 65, 54), "ARM_L": (12, 71, 28, 36),
         "ARM_R": (60, 71, 28, 36), "LEG_L": (27, 98, 26, 22), "LEG_R": (47, 98, 26, 22)}
HAT_ANCHOR = (50, 17)      # top of the head, where a hat's pivot goes

# Ear shapes: left-ear shapes, crop and joint; the right ear is the mirror image about x = 50.
EARS = {
    "round": ((11, 7, 30, 30), (33, 30)),
    "bear": ((10, 9, 30, 30), (32, 31)),
    "mouse": ((1, 0, 40, 40), (32, 31)),
    "long": ((21, -29, 32, 56), (39, 22)),
    "pointy": ((12, 0, 38, 40), (33, 29)),
}


def _mirror_crop(c):
    x, y, w, h = c
    return (100 - x - w, y, w, h)


def _mirror_pt(p):
    return (100 - p[0], p[1])


# --------------------------------------------------------------------------------------------------------
# Part drawings. `lk` is a look: a dict of colours and options (see LOOKS below).

def fur(lk, part=None):
    if lk.get("gradient"):
        return "url(#fur)"
    if part in ("arm", "leg") and lk.get("limb"):
        return lk["limb"]
    if part == "ear" and lk.get("ear_fur"):
        return lk["ear_fur"]
    return lk["fur"]


def draw_ear(lk):
    kind = lk["ears"]
    f = fur(lk, "ear")
    inner = lk["inner"]
    if kind == "round":
        out = [circle(27, 23, 12, f), circle(28, 24, 6.5, inner, ol=False)]
    elif kind == "bear":
        out = [circle(25, 25, 11, f), circle(26, 26, 6, lk.get("fur_d", inner), ol=False)]
    elif kind == "mouse":
        out = [circle(21, 21, 16, f), circle(22, 22, 10.5, inner, ol=False)]
    elif kind == "long":
        out = [ellipse(37, -3, 9, 23, f, rot=-10),
               ellipse(37.5, -1, 4.5, 16, inner, ol=False, rot=-10)]
    else:  # pointy
        out = [path("M17 36 Q16 15 22 4 Q35 10 46 24 Z", f),
               path("M23 29 Q23 18 26 11 Q33 16 38 23 Z", inner, ol=False)]
    return out + lk.get("marks", {}).get("EAR", [])


def draw_head(lk):
    f = fur(lk)
    out = []
    if lk.get("tuft"):
        out.append(path("M44 21 C41 10 49 3 57 6 C51 9 51 14 56 19 Z", f))
    out.append(ellipse(50, 46, 33, 29, f))
    out.append(ellipse(35, 29, 8, 4.5, P["white"], ol=False, opacity=0.35, rot=-28))
    out += lk.get("marks", {}).get("HEAD_UNDER", [])
    # the face, turned a little to the right
    muzzle_r = (15, 10) if lk["ears"] == "bear" else (13, 9)
    out.append(ellipse(60, 58, muzzle_r[0], muzzle_r[1], lk["belly"], ol=False))
    out.append(ellipse(48, 45, 4.5, 6, P["eye"], ol=False))
    out.append(ellipse(69, 45, 4.5, 6, P["eye"], ol=False))
    out.append(circle(49.6, 42.6, 1.8, P["white"], ol=False))
    out.append(circle(70.6, 42.6, 1.8, P["white"], ol=False))
    out.append(path("M55 51.5 Q60 49 65 51.5 Q63.5 56 60 56.5 Q56.5 56 55 51.5 Z", lk["nose"], ol=False))
    out.append(stroke_path("M54 59.5 Q57 63 60 59.5 Q63 63 66 59.5", sw=2))
    out.append(ellipse(37, 57, 6, 4, lk["cheek"], ol=False, opacity=0.65))
    out.append(ellipse(78.5, 56, 4.5, 3.5, lk["cheek"], ol=False, opacity=0.65))
    if lk.get("whiskers"):
        out += [stroke_path("M70 57 L82 54", P["ol2"], 1.5), stroke_path("M70 60 L82 61", P["ol2"], 1.5),
                stroke_path("M50 57 L39 54", P["ol2"], 1.5), stroke_path("M50 60 L39 61", P["ol2"], 1.5)]
    out += lk.get("marks", {}).get("HEAD", [])
    out += lk.get("head_extra", [])
    return out


def draw_body(lk):
    f = fur(lk)
    out = []
    if lk.get("tail"):
        out += [ellipse(27, 101, 9, 6.5, f, rot=-35),
                path("M21 100 Q24 97 28 99", "none", lk.get("tail_stripe", P["ol2"]), 2, opacity=0.7)]
    out.append(ellipse(50, 89, 23, 21, f))
    outfit = lk.get("outfit")
    if outfit:
        out += outfit(lk)
    else:
        out.append(ellipse(53, 92, 14, 13, lk["belly"], ol=False))
    out += lk.get("marks", {}).get("BODY", [])
    return out


def draw_arm(lk):
    out = [ellipse(27, 88, 7.5, 12.5, fur(lk, "arm"), rot=20)]
    if lk.get("sleeve"):
        out.append(path("M22 81 Q27 73 35 79 L32 88 Q26 90 22 86 Z", lk["sleeve"]))
    out += lk.get("marks", {}).get("ARM", [])
    return out


def draw_leg(lk):
    f = fur(lk, "leg")
    out = [ellipse(40, 109, 10, 7.5, f),
           stroke_path("M37 113 L37 116", P["ol2"], 1.8), stroke_path("M43 113 L43 116", P["ol2"], 1.8)]
    if lk.get("shoes"):
        out = [path("M30 108 Q30 101 40 101 Q50 101 50 108 Q50 116 40 116 Q30 116 30 108 Z", lk["shoes"]),
               ellipse(40, 105, 6, 2.5, P["white"], ol=False, opacity=0.35)]
    return out


def look_defs(lk):
    if lk.get("gradient"):
        return [lin_grad("fur", lk["gradient"][0], lk["gradient"][1])]
    return None


def part_shapes(lk, part):
    if part == "HEAD":
        return draw_head(lk)
    if part == "BODY":
        return draw_body(lk)
    if part == "ARM_L":
        return draw_arm(lk)
    if part == "ARM_R":
        return mirror_x(draw_arm(lk), 50)
    if part == "LEG_L":
        return draw_leg(lk)
    if part == "LEG_R":
        return mirror_x(draw_leg(lk), 50)
    if part == "EAR_L":
        return draw_ear(lk)
    return mirror_x(draw_ear(lk), 50)


def part_geometry(lk, part):
    """(crop box, joint) of a part on the character sheet."""
    if part in ("EAR_L", "EAR_R"):
        crop, joint = EARS[lk["ears"]]
        if part == "EAR_R":
            return _mirror_crop(crop), _mirror_pt(joint)
        return crop, joint
    crop = CROPS[part]
    if part == "HEAD" and lk.get("head_crop"):
        crop = lk["head_crop"]
    return crop, JOINTS[part]


def whole_character(lk, hat=None):
    """All parts in drawing order, for the shop and portrait pictures."""
    items = []
    order = sorted(PARTS, key=lambda p: (ORDER[p], PARTS.index(p)))
    for p in order:
        items.append(part_shapes(lk, p))
    if hat:
        items.append(hat)
    return items


def build_look(prefix, lk, meta):
    """Writes the eight parts and the whole-body picture of one look; returns its rig description."""
    defs = look_defs(lk)
    rig = {}
    for part in PARTS:
        crop, joint = part_geometry(lk, part)
        name = "%s_%s" % (prefix, part.lower())
        sprite("characters", name, crop[2], crop[3], part_shapes(lk, part), pivot=pivot_of(joint, crop),
               defs=defs, crop=crop, part=part, look=prefix)
        rig[part] = {"sprite": name,
                     "offset": [round((joint[0] - ROOT[0]) / 100.0, 3), round((ROOT[1] - joint[1]) / 100.0, 3)],
                     "order": ORDER[part]}
    top = -32 if lk["ears"] == "long" else (lk.get("head_crop", (0, 0))[1] - 2 if lk.get("head_crop") else -2)
    crop = (50 - 61, top, 122, 124 - top)
    sprite("characters", prefix + "_icon", crop[2], crop[3],
           [shadow(50, 116, 30, 6)] + whole_character(lk), pivot=pivot_of(ROOT, crop), defs=defs, crop=crop,
           look=prefix, role="picture")
    entry = {"id": prefix, "parts": {p: rig[p]["sprite"] for p in PARTS}, "icon": prefix + "_icon"}
    entry.update(meta)
    return entry, rig


# --------------------------------------------------------------------------------------------------------
# Markings and outfits

def sparkle(cx, cy, r, color=None, opacity=1):
    c = color or P["white"]
    d = ("M{0} {1} Q{2} {3} {4} {3} Q{2} {3} {0} {5} Q{6} {3} {7} {3} Q{6} {3} {0} {1} Z"
         .format(fmt(cx), fmt(cy - r), fmt(cx + r * 0.18), fmt(cy), fmt(cx + r), fmt(cy + r),
                 fmt(cx - r * 0.18), fmt(cx - r)))
    return path(d, c, ol=False, opacity=opacity)


def galaxy_marks():
    specks = [(30, 38, 1.6), (64, 27, 1.3), (40, 66, 1.2), (76, 38, 1.5)]
    return {
        "HEAD": [circle(x, y, r, P["purple_l"], ol=False) for x, y, r in specks]
                + [sparkle(58, 30, 4.5, P["yellow_l"])],
        "BODY": [sparkle(37, 84, 4, P["yellow_l"]), circle(64, 80, 1.5, P["purple_l"], ol=False),
                 circle(42, 101, 1.3, P["purple_l"], ol=False), sparkle(62, 99, 3, P["white"])],
        "EAR": [circle(20, 18, 1.3, P["purple_l"], ol=False)],
    }


def golden_marks():
    return {
        "HEAD": [sparkle(28, 42, 4), sparkle(77, 28, 3), path("M47 18 L50 10 L53 18 Z", P["red"], sw=2),
                 circle(50, 22, 3.2, P["teal"], sw=2)],
        "BODY": [sparkle(34, 80, 3.5), sparkle(66, 101, 3)],
        "EAR": [sparkle(22, 18, 2.5)],
    }


def panda_marks():
    d = "#4d4242"
    return {"HEAD_UNDER": [ellipse(47, 46, 8, 9.5, d, ol=False, rot=18), ellipse(69, 46, 7.5, 9, d, ol=False,
                                                                             rot=-18)]}


def tiger_marks():
    s = P["orange_d"]
    return {
        "HEAD": [path("M45 18 Q50 26 55 18 Q52 23 50 30 Q48 23 45 18 Z", s, ol=False),
                 path("M18 42 Q26 44 28 48 Q24 47 18 50 Z", s, ol=False),
                 path("M82 42 Q75 44 73 48 Q77 47 82 50 Z", s, ol=False)],
        "BODY": [path("M28 84 Q36 86 37 90 Q32 89 28 93 Z", s, ol=False),
                 path("M72 84 Q64 86 63 90 Q68 89 72 93 Z", s, ol=False)],
        "ARM": [path("M21 90 Q26 88 30 91", "none", s, 2.2)],
    }


def shirt(color, collar=None, buttons=False, pocket=False):
    def draw(lk):
        out = [path("M28 82 Q30 69 50 68 Q70 69 72 82 Q74 102 60 109 L40 109 Q26 102 28 82 Z", color)]
        out.append(path("M42 69 L50 79 L58 69", collar or lk["fur"], P["ol"], 2.5))
        if buttons:
            out += [circle(50, 88, 2, P["ol2"], ol=False), circle(50, 97, 2, P["ol2"], ol=False)]
        if pocket:
            out.append(rect(56, 86, 9, 8, "none", rx=2, ol=P["ol2"], sw=2))
        return out
    return draw


def overalls(color, shirt_color):
    def draw(lk):
        return [path("M28 82 Q30 69 50 68 Q70 69 72 82 Z", shirt_color, sw=3),
                path("M32 84 L68 84 Q72 102 60 109 L40 109 Q28 102 32 84 Z", color),
                path("M36 84 L38 72", "none", color, 4), path("M64 84 L62 72", "none", color, 4),
                circle(38, 86, 2, P["yellow"], ol=False), circle(62, 86, 2, P["yellow"], ol=False),
                rect(44, 90, 12, 8, "none", rx=2, ol=P["ol2"], sw=2)]
    return draw


def apron(color):
    def draw(lk):
        return [ellipse(53, 92, 14, 13, lk["belly"], ol=False),
                path("M36 80 L64 80 Q66 100 60 108 L40 108 Q34 100 36 80 Z", color),
                path("M38 80 Q44 70 50 71 Q56 70 62 80", "none", color, 4),
                rect(44, 89, 12, 9, "none", rx=2, ol=P["white"], sw=2, opacity=0.7)]
    return draw


def chef_coat(lk):
    w = P["white"]
    return [path("M28 82 Q30 69 50 68 Q70 69 72 82 Q74 102 60 109 L40 109 Q26 102 28 82 Z", w),
            path("M40 70 L50 78 L60 70 L57 68 L50 73 L43 68 Z", P["red"], sw=2.5),
            path("M50 78 L50 108", "none", P["grey_l"], 2),
            circle(44, 86, 2, P["grey_d"], ol=False), circle(44, 96, 2, P["grey_d"], ol=False),
            circle(56, 86, 2, P["grey_d"], ol=False), circle(56, 96, 2, P["grey_d"], ol=False)]


def vest(color):
    def draw(lk):
        return [path("M28 82 Q30 69 50 68 Q70 69 72 82 Q74 102 60 109 L40 109 Q26 102 28 82 Z", P["cream"]),
                path("M30 80 Q32 70 44 69 L50 92 L56 69 Q68 70 70 80 Q72 100 60 108 L40 108 Q28 100 30 80 Z",
                     color),
                path("M44 71 L50 75 L56 71 L56 77 L50 74 L44 77 Z", P["ol2"], ol=False),
                circle(50, 97, 2, P["yellow"], ol=False), circle(50, 103, 2, P["yellow"], ol=False)]
    return draw


# Head accessories of the assistants (part of their head sprite)

def servant_cap():
    b = P["blue"]
    return [path("M22 32 Q22 6 51 6 Q79 6 79 32 Q50 26 22 32 Z", b),
            path("M58 29 Q80 25 95 33 Q80 39 58 35 Z", P["blue_d"]),
            circle(51, 7, 3, P["blue_d"], sw=2.5),
            circle(58, 19, 5, P["yellow"], sw=2.5)]


def chef_toque():
    w = P["white"]
    return [rect(28, 8, 44, 20, w, rx=4),
            path("M28 12 Q18 2 26 -10 Q30 -24 44 -20 Q50 -32 62 -22 Q78 -24 76 -8 Q84 2 72 12 Z", w),
            stroke_path("M40 12 L40 26", P["grey_l"], 2), stroke_path("M50 12 L50 26", P["grey_l"], 2),
            stroke_path("M60 12 L60 26", P["grey_l"], 2)]


def cashier_visor():
    g = P["green"]
    return [path("M20 30 Q50 18 80 30 L80 35 Q50 24 20 35 Z", g),
            path("M56 29 Q80 24 96 34 Q80 41 56 35 Z", P["green_d"])]


# --------------------------------------------------------------------------------------------------------
# The looks

NOSE = "#7a4535"
CHEEK = "#f58f7c"

SKINS = [
    ("nibbolt_classic", "Common", True,
     dict(fur="#f2a65a", belly=P["cream"], inner="#f7b9a6", nose=NOSE, cheek=CHEEK, ears="round", tuft=True)),
    ("nibbolt_cocoa", "Common", False,
     dict(fur="#b57a50", belly="#f3dcc0", inner="#e8a48f", nose="#5b3b2f", cheek=CHEEK, ears="round",
          tuft=True)),
    ("nibbolt_mint", "Rare", False,
     dict(fur="#8fd3a8", belly="#f4fff0", inner="#f7b0b8", nose=NOSE, cheek=CHEEK, ears="round", tuft=True)),
    ("nibbolt_panda", "Rare", False,
     dict(fur="#fbf6ee", belly="#fbf6ee", inner="#6a5c5c", nose="#4d4242", cheek="#f5a0a0", ears="round",
          tuft=True, limb="#4d4242", ear_fur="#4d4242", marks=panda_marks())),
    ("nibbolt_tiger", "Epic", False,
     dict(fur="#f7b348", belly=P["cream"], inner="#f7b9a6", nose=NOSE, cheek=CHEEK, ears="round", tuft=True,
          marks=tiger_marks())),
    ("nibbolt_galaxy", "Epic", False,
     dict(fur="#9b72d9", belly="#e6dbff", inner="#f5a8d0", nose="#5a3a78", cheek="#f58fb0", ears="round",
          tuft=True, marks=galaxy_marks())),
    ("nibbolt_golden", "Legendary", False,
     dict(fur="#ffd35a", gradient=("#ffe88a", "#f0a81e"), belly="#fff6cc", inner="#ffb27a", nose=NOSE,
          cheek=CHEEK, ears="round", tuft=True, marks=golden_marks())),
]

CUSTOMERS = [
    ("customer_bunny", dict(fur="#efe4d6", belly=P["white"], inner="#f7b9c6", nose="#d9628a", cheek=CHEEK,
                            ears="long", outfit=shirt(P["teal"], P["white"], pocket=True), sleeve=P["teal"])),
    ("customer_bear", dict(fur="#b07a4f", fur_d="#8a5a38", belly="#e9c9a2", inner="#8a5a38", nose="#4a2e24",
                           cheek=CHEEK, ears="bear", outfit=overalls(P["green"], P["yellow_l"]),
                           sleeve=P["yellow_l"])),
    ("customer_cat", dict(fur="#a99b92", belly=P["cream"], inner="#f2a9a0", nose="#d9628a", cheek=CHEEK,
                          ears="pointy", whiskers=True, outfit=shirt(P["yellow"], buttons=True),
                          sleeve=P["yellow"])),
    ("customer_mouse", dict(fur="#cfc2b6", belly=P["white"], inner="#f7b0bd", nose="#e36f8f", cheek=CHEEK,
                            ears="mouse", outfit=shirt(P["red"], P["white"], buttons=True), sleeve=P["red"],
                            shoes="#7a4535")),
]

ASSISTANT_FUR = dict(fur="#e6c08c", belly=P["cream"], inner="#f7b9a6", nose=NOSE, cheek=CHEEK, ears="round")
ASSISTANTS = [
    ("assistant_servant", "servant", dict(ASSISTANT_FUR, outfit=apron(P["blue"]), sleeve=None,
                                          head_extra=servant_cap(), head_crop=(11, 2, 88, 78))),
    ("assistant_chef", "chef", dict(ASSISTANT_FUR, outfit=chef_coat, sleeve=P["white"],
                                    head_extra=chef_toque(), head_crop=(11, -28, 78, 108))),
    ("assistant_cashier", "cashier", dict(ASSISTANT_FUR, outfit=vest(P["red"]), sleeve=P["cream"],
                                          head_extra=cashier_visor(), head_crop=(11, 6, 88, 74))),
]


# --------------------------------------------------------------------------------------------------------
# Hats, drawn on the character sheet; each file is cropped around its hat with the pivot at the head top.

def hat_cap():
    return [path("M22 31 Q22 4 51 4 Q79 4 79 31 Q50 25 22 31 Z", P["red"]),
            path("M37 8 Q51 3 65 8 L62 27 Q51 25 40 27 Z", P["red_l"], ol=False, opacity=0.6),
            path("M57 28 Q80 24 96 32 Q80 39 57 35 Z", P["red_d"]),
            circle(51, 5, 3.2, P["red_d"], sw=2.5),
            rounded_star(58, 17, 6, 2.8, P["yellow"], sw=2)]


def hat_crown():
    return [path("M28 26 L26 2 L38 12 L50 -6 L62 12 L74 2 L72 26 Q50 30 28 26 Z", "url(#g)"),
            path("M28 20 Q50 24 72 20 L72 26 Q50 30 28 26 Z", P["yellow_d"], sw=3),
            circle(50, 14, 4, P["red"], sw=2.5), circle(37, 18, 3, P["teal"], sw=2),
            circle(63, 18, 3, P["teal"], sw=2),
            circle(26, 2, 2.5, P["white"], sw=2), circle(50, -6, 2.5, P["white"], sw=2),
            circle(74, 2, 2.5, P["white"], sw=2)]


def hat_chef():
    return chef_toque()


def hat_party():
    return [path("M33 26 L52 -32 L69 26 Q51 31 33 26 Z", P["purple"]),
            path("M40 6 L62 4 L65 14 L37 16 Z", P["yellow"], ol=False),
            path("M46 -14 L58 -15 L60 -7 L44 -6 Z", P["pink"], ol=False),
            path("M33 26 L52 -32 L69 26 Q51 31 33 26 Z", "none"),
            circle(52, -33, 6, P["pink"], sw=3),
            circle(44, 21, 2, P["white"], ol=False), circle(59, 22, 2, P["white"], ol=False)]


def hat_beanie():
    return [path("M18 33 Q17 -2 50 -2 Q83 -2 82 33 Z", P["teal"]),
            path("M30 6 Q31 20 30 30 M42 1 Q43 16 42 30 M58 1 Q57 16 58 30 M70 6 Q69 20 70 30",
                 "none", P["teal_d"], 2.2),
            path("M16 26 Q50 18 84 26 L85 37 Q50 29 15 37 Z", P["teal_d"]),
            circle(50, -6, 7, P["white"], sw=3)]


def hat_top():
    return [ellipse(50, 22, 32, 7, P["eye"]),
            path("M33 22 L34 -26 Q50 -31 66 -26 L67 22 Q50 27 33 22 Z", "#4d3a36"),
            path("M34 10 Q50 14 66 10 L67 18 Q50 22 33 18 Z", P["red"], sw=3),
            ellipse(50, -26, 16, 4, "#6a5450", sw=3),
            path("M40 -18 L40 6", "none", "#7d6660", 3)]


def hat_flower():
    petals = []
    cx, cy = 68, 12
    import math
    for i in range(5):
        a = math.radians(-90 + i * 72)
        petals.append(circle(cx + 9 * math.cos(a), cy + 9 * math.sin(a), 7.5, P["pink"]))
    return [path("M54 22 Q52 10 60 6 Q62 16 54 22 Z", P["green"], sw=3),
            path("M46 24 Q36 16 38 10 Q48 12 50 22 Z", P["green"], sw=3)] + petals + [
            circle(cx, cy, 6, P["yellow"], sw=3), circle(cx - 1.5, cy - 1.5, 2, P["white"], ol=False,
                                                         opacity=0.7)]


def hat_helmet():
    return [path("M12 32 Q50 22 88 32 Q88 38 50 32 Q12 38 12 32 Z", P["yellow_d"]),
            path("M20 30 Q20 -4 50 -4 Q80 -4 80 30 Q50 24 20 30 Z", P["yellow"]),
            path("M44 -3 Q50 -5 56 -3 L56 27 Q50 26 44 27 Z", P["yellow_d"], sw=3),
            ellipse(34, 8, 5, 8, P["white"], ol=False, opacity=0.5, rot=25)]


def hat_straw():
    return [ellipse(50, 24, 46, 12, P["yellow_l"]),
            path("M12 24 Q50 34 88 24", "none", "#e8c56a", 2.5),
            path("M28 24 Q26 -2 50 -2 Q74 -2 72 24 Q50 30 28 24 Z", "#f7dd84"),
            path("M28 16 Q50 22 72 16 L72 23 Q50 29 28 23 Z", P["red"], sw=3),
            path("M64 20 L76 30 L70 32 Z", P["red"], sw=2.5)]


def hat_viking():
    return [path("M24 16 Q6 10 6 -14 Q14 0 28 2 Z", P["cream"]),
            path("M76 16 Q94 10 94 -14 Q86 0 72 2 Z", P["cream"]),
            path("M21 31 Q20 -2 50 -2 Q80 -2 79 31 Z", P["grey"]),
            path("M20 24 Q50 16 80 24 L80 33 Q50 25 20 33 Z", P["wood"]),
            path("M46 -1 L54 -1 L54 23 L46 23 Z", P["grey_l"], sw=3),
            circle(32, 28, 2, P["yellow"], ol=False), circle(50, 25, 2, P["yellow"], ol=False),
            circle(68, 28, 2, P["yellow"], ol=False)]


def hat_halo():
    return [ellipse(50, -2, 26, 8, "none", P["yellow_d"], 9),
            ellipse(50, -2, 26, 8, "none", P["yellow_l"], 4)]


def hat_bow():
    return [path("M50 14 Q34 -6 24 6 Q20 18 34 22 Z", P["pink"]),
            path("M50 14 Q66 -6 76 6 Q80 18 66 22 Z", P["pink"]),
            path("M46 14 Q40 26 38 32 L44 30 L50 16 Z", P["pink_d"], sw=3),
            path("M54 14 Q60 26 62 32 L56 30 L50 16 Z", P["pink_d"], sw=3),
            ellipse(50, 14, 6, 7, P["pink_d"], sw=3),
            circle(32, 8, 2.2, P["white"], ol=False, opacity=0.7),
            circle(68, 8, 2.2, P["white"], ol=False, opacity=0.7)]


# id, drawing, crop on the sheet, rarity, sorting order, gradient defs
HATS = [
    ("hat_cap", hat_cap, (15, -2, 85, 44), "Common", "Front", None),
    ("hat_beanie", hat_beanie, (11, -16, 78, 56), "Common", "Front", None),
    ("hat_flower", hat_flower, (32, -8, 58, 40), "Common", "Front", None),
    ("hat_straw", hat_straw, (1, -7, 98, 45), "Rare", "Front", None),
    ("hat_party", hat_party, (28, -42, 46, 74), "Rare", "Front", None),
    ("hat_helmet", hat_helmet, (8, -8, 84, 46), "Rare", "Front", None),
    ("hat_bow", hat_bow, (18, -2, 64, 38), "Rare", "Front", None),
    ("hat_chef", hat_chef, (14, -28, 72, 60), "Epic", "Front", None),
    ("hat_top", hat_top, (14, -34, 72, 68), "Epic", "Front", None),
    ("hat_viking", hat_viking, (1, -19, 98, 55), "Epic", "Front", None),
    ("hat_halo", hat_halo, (18, -16, 64, 35), "Legendary", "Behind", None),
    ("hat_crown", hat_crown, (20, -12, 60, 44), "Legendary", "Front",
     [lin_grad("g", "#ffe88a", "#f0a81e")]),
]


# --------------------------------------------------------------------------------------------------------
# Markers and the pet

def zzz_paths(x, y, s, color, sw):
    """Three Zs growing up and to the right, as strokes."""
    out = []
    for i, k in enumerate((0.6, 0.8, 1.0)):
        w = 16 * s * k
        ox, oy = x + i * 14 * s, y - i * 16 * s
        out.append(stroke_path("M%s %s L%s %s L%s %s L%s %s" % (
            fmt(ox), fmt(oy - w), fmt(ox + w), fmt(oy - w), fmt(ox), fmt(oy), fmt(ox + w), fmt(oy)), color, sw))
    return out


def letters_max(x, y, h, color, sw):
    """M, A and X as strokes, the glyphs fitted into a row starting at (x, y) (the baseline)."""
    w = h * 0.8
    g = h * 0.28
    m = "M%s %s L%s %s L%s %s L%s %s L%s %s" % (fmt(x), fmt(y), fmt(x), fmt(y - h), fmt(x + w / 2),
                                                fmt(y - h * 0.45), fmt(x + w), fmt(y - h), fmt(x + w), fmt(y))
    ax = x + w + g
    a = "M%s %s L%s %s L%s %s M%s %s L%s %s" % (fmt(ax), fmt(y), fmt(ax + w / 2), fmt(y - h), fmt(ax + w),
                                                 fmt(y), fmt(ax + w * 0.2), fmt(y - h * 0.35),
                                                 fmt(ax + w * 0.8), fmt(y - h * 0.35))
    xx = ax + w + g
    xs = "M%s %s L%s %s M%s %s L%s %s" % (fmt(xx), fmt(y - h), fmt(xx + w), fmt(y), fmt(xx + w), fmt(y - h),
                                          fmt(xx), fmt(y))
    return [stroke_path(m + " " + a + " " + xs, color, sw)], 3 * w + 2 * g


def bubble(w, h, inner):
    """A speech bubble w x h with its tail at the bottom centre; `inner` is drawn inside."""
    body = path("M%s %s Q4 4 %s 4 L%s 4 Q%s 4 %s %s L%s %s Q%s %s %s %s L%s %s L%s %s L%s %s Q4 %s 4 %s Z" % (
        4, 18, 18, w - 18, w - 4, w - 4, 18, w - 4, h - 34, w - 4, h - 20, w - 18, h - 20,
        w / 2 + 9, h - 20, w / 2, h - 5, w / 2 - 9, h - 20, h - 20, h - 34), P["white"])
    return [shadow(w / 2, h - 3, 10, 3, 0.15), body,
            ellipse(22, 14, 9, 4, P["cream"], ol=False, opacity=0.9)] + inner


def register_glyph(cx, cy, s):
    return [rect(cx - 16 * s, cy - 4 * s, 32 * s, 18 * s, P["teal"], rx=3 * s, sw=3),
            rect(cx - 10 * s, cy - 16 * s, 20 * s, 10 * s, P["teal_l"], rx=2 * s, sw=3),
            rect(cx - 10 * s, cy + 2 * s, 5 * s, 4 * s, P["white"], ol=False),
            rect(cx - 2.5 * s, cy + 2 * s, 5 * s, 4 * s, P["white"], ol=False),
            rect(cx + 5 * s, cy + 2 * s, 5 * s, 4 * s, P["white"], ol=False)]


def heart(cx, cy, s, fill, ol=True, sw=None):
    d = ("M{0} {1} C{2} {3} {4} {5} {0} {6} C{7} {5} {8} {3} {0} {1} Z".format(
        fmt(cx), fmt(cy + 12 * s), fmt(cx - 6 * s), fmt(cy + 6 * s), fmt(cx - 18 * s), fmt(cy - 10 * s),
        fmt(cy - 3 * s), fmt(cx + 18 * s), fmt(cx + 6 * s)))
    return path(d, fill, ol, sw)


def chick(facing_left=True):
    y = P["yellow"]
    items = [shadow(30, 55, 18, 4),
             path("M20 50 L18 56 M24 50 L24 56", "none", P["orange_d"], 3),
             path("M36 50 L35 56 M40 50 L41 56", "none", P["orange_d"], 3),
             path("M46 30 Q58 26 56 38 Q52 36 48 38 Z", y, sw=3),            # tail
             ellipse(32, 34, 22, 19, y),
             path("M30 14 Q28 6 33 4 Q33 10 37 9 Q35 14 34 16 Z", y, sw=3),   # tuft
             ellipse(38, 38, 9, 7, P["yellow_d"], sw=3, rot=-15),           # wing
             circle(22, 29, 3.2, P["eye"], ol=False), circle(23, 27.8, 1.2, P["white"], ol=False),
             path("M13 33 L5 36 L13 39 Z", P["orange"], sw=2.5),              # beak
             ellipse(22, 38, 4, 2.6, CHEEK, ol=False, opacity=0.7),
             ellipse(24, 22, 5, 3, P["white"], ol=False, opacity=0.45, rot=-25)]
    return items


def build():
    skins, looks_rig = [], {}
    for sid, rarity, owned, lk in SKINS:
        lk = dict(lk, tail=True)      # Nibbolt's own mark: the round tail beside its body
        entry, rig = build_look(sid, lk, {"rarity": rarity, "owned_by_default": owned})
        skins.append(entry)
        looks_rig[sid] = rig
    customers = []
    for cid, lk in CUSTOMERS:
        entry, rig = build_look(cid, lk, {})
        customers.append(entry)
        looks_rig[cid] = rig
    assistants = []
    for aid, kind, lk in ASSISTANTS:
        entry, rig = build_look(aid, lk, {"kind": kind})
        assistants.append(entry)
        looks_rig[aid] = rig

    hats = []
    for hid, draw, crop, rarity, order, defs in HATS:
        sprite("characters", hid, crop[2], crop[3], draw(), pivot=pivot_of(HAT_ANCHOR, crop), defs=defs,
               crop=crop, role="hat")
        hats.append({"id": hid, "sprite": hid, "rarity": rarity, "sorting_order": order})

    # ground shadow under every character
    sprite("characters", "character_shadow", 80, 24, [shadow(40, 12, 36, 9, 0.22)], pivot=(0.5, 0.5),
           role="shadow")
    sprite("characters", "pet_chick", 62, 60, chick(), pivot=(0.48, 0.08), facing="left", role="pet")

    # customers' bubbles: the wish bubble leaves room for a product icon (0.5 units) in its middle
    sprite("characters", "bubble_wish", 84, 92, bubble(84, 92, []), pivot=(0.5, 0.05),
           icon_center=[0.5, 0.6], role="bubble")
    sprite("characters", "bubble_register", 84, 92, bubble(84, 92, register_glyph(42, 38, 1.0)),
           pivot=(0.5, 0.05), role="bubble")
    sprite("characters", "bubble_happy", 84, 92, bubble(84, 92, [heart(42, 34, 1.25, P["red"], sw=3),
                                                            ellipse(35, 29, 4, 2.5, P["white"], ol=False,
                                                                    opacity=0.6, rot=-30)]),
           pivot=(0.5, 0.05), role="bubble")
    sprite("characters", "bubble_sleep", 84, 92,
           bubble(84, 92, [path("M46 16 Q28 20 30 38 Q34 56 54 52 Q38 48 38 34 Q38 22 46 16 Z",
                                P["yellow"], sw=3)] + zzz_paths(50, 42, 0.55, P["blue_d"], 3.5)),
           pivot=(0.5, 0.05), role="bubble")
    sprite("characters", "shopping_bag", 44, 50,
           [shadow(22, 46, 16, 3), path("M14 16 Q14 4 22 4 Q30 4 30 16", "none", P["wood_d"], 3.5),
            path("M6 16 L38 16 L40 46 L4 46 Z", "#e8c08a"),
            path("M6 16 L38 16 L38 21 L6 21 Z", P["wood_l"], ol=False),
            heart(22, 30, 0.45, P["red"], ol=False)], pivot=(0.5, 0.08), role="marker")

    badge = rect(4, 4, 72, 34, P["red"], rx=14)
    glyphs, gw = letters_max(0, 0, 16, P["white"], 4)
    sprite("characters", "stack_max", 80, 42,
           [shadow(40, 38, 30, 3), badge, rect(10, 8, 60, 8, P["red_l"], rx=4, ol=False, opacity=0.5),
            group(glyphs, "translate(%s 29)" % fmt(40 - gw / 2))], pivot=(0.5, 0.5), role="marker")
    sprite("characters", "sleep_zzz", 60, 60, zzz_paths(8, 52, 1.05, P["white"], 9)
           + zzz_paths(8, 52, 1.05, P["blue_d"], 4.5), pivot=(0.2, 0.15), role="marker")

    return {"skins": skins, "customers": customers, "assistants": assistants, "hats": hats}, looks_rig


RIG_NOTE = {
    "sheet": "100 x 120 px (1 x 1.2 units), root between the feet",
    "parts_order": "back to front: legs 0, body 1, arms 2, hat behind 3, ears 4, head 5, hat in front 6",
    "hat_anchor": {"parent": "HEAD", "offset": [round((HAT_ANCHOR[0] - JOINTS["HEAD"][0]) / 100.0, 3),
                                                round((JOINTS["HEAD"][1] - HAT_ANCHOR[1]) / 100.0, 3)],
                   "note": "a hat's pivot goes here, relative to the head's pivot"},
    "facing": "characters face right; the pet faces left",
}
