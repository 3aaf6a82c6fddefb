"""The sprites: the committed SVGs and manifest are the generator's output, every file keeps to the SVG subset
the game's loader reads, and the manifest describes what the renderer and the content need (sizes, pivots, the
character rigs, skins, hats, the product roster and the generators that make each product).

Run from the repository root:  python3 -m unittest discover -s tests/scripts -v
"""
import filecmp
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "make-sprites")
SPRITES = os.path.join(ROOT, "assets", "sprites")
NS = "{http://www.w3.org/2000/svg}"

ELEMENTS = {"svg", "g", "defs", "path", "rect", "circle", "ellipse", "polygon", "line", "linearGradient",
            "radialGradient", "stop"}
ATTRIBUTES = {"width", "height", "viewBox", "transform", "d", "x", "y", "rx", "ry", "cx", "cy", "r", "points",
              "x1", "y1", "x2", "y2", "fill", "stroke", "stroke-width", "stroke-linejoin", "stroke-linecap",
              "opacity", "fill-rule", "id", "offset", "stop-color", "stop-opacity"}
PAINT = re.compile(r"^(none|#[0-9a-f]{6}|url\(#[A-Za-z_][\w-]*\))$")


def svg_problems(text):
    """What in an SVG file the game's loader would not draw as meant; empty when the file is fine."""
    problems = []
    try:
        root = ET.fromstring(text)
    except ET.ParseError as e:
        return ["not XML: %s" % e]
    if root.tag != NS + "svg":
        return ["root is not an svg element"]
    try:
        w, h = float(root.get("width")), float(root.get("height"))
        vb = [float(v) for v in root.get("viewBox", "").split()]
    except (TypeError, ValueError):
        return ["width, height and viewBox must be plain numbers"]
    if vb != [0, 0, w, h]:
        problems.append("viewBox %s does not match the size %sx%s" % (vb, w, h))
    ids, refs = set(), set()
    for el in root.iter():
        tag = el.tag.replace(NS, "")
        if tag not in ELEMENTS:
            problems.append("element <%s> is outside the loader's subset" % tag)
        for attr, value in el.attrib.items():
            if attr not in ATTRIBUTES:
                problems.append("attribute %s on <%s>" % (attr, tag))
            if attr in ("fill", "stroke") and not PAINT.match(value):
                problems.append("paint %r on <%s>" % (value, tag))
            if attr == "id":
                ids.add(value)
            refs.update(re.findall(r"url\(#([^)]+)\)", value))
        if tag in ("linearGradient", "radialGradient") and el.get("id") is None:
            problems.append("gradient without id")
    for ref in sorted(refs - ids):
        problems.append("url(#%s) is not defined in the file" % ref)
    return problems


def generate(out):
    subprocess.run([sys.executable, SCRIPT, out], check=True, capture_output=True)


def tree_differences(a, b):
    """Generated files (SVGs and the manifest) that differ between two sprite trees; notes beside them aside."""
    cmp = filecmp.dircmp(a, b, ignore=["README.md"])
    out = []

    def walk(c, prefix):
        out.extend(prefix + n for n in c.left_only + c.right_only + c.funny_files)
        _, mismatch, errors = filecmp.cmpfiles(c.left, c.right, c.common_files, shallow=False)
        out.extend(prefix + n for n in mismatch + errors)
        for name, sub in c.subdirs.items():
            walk(sub, prefix + name + "/")
    walk(cmp, "")
    return out


class SvgChecker(unittest.TestCase):
    """The checker below must itself catch what the loader cannot read, or the file tests prove nothing."""

    GOOD = ('<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">'
            '<defs><linearGradient id="g"><stop offset="0" stop-color="#ffffff"/></linearGradient></defs>'
            '<rect x="1" y="1" width="8" height="8" fill="url(#g)" stroke="#5b3b2f"/></svg>')

    def test_a_plain_file_passes(self):
        self.assertEqual(svg_problems(self.GOOD), [])

    def test_what_the_loader_cannot_read_is_reported(self):
        cases = [
            ("text", self.GOOD.replace("</svg>", "<text>MAX</text></svg>"), "element <text>"),
            ("stylesheet", self.GOOD.replace("<defs>", "<style>rect{fill:red}</style><defs>"), "element <style>"),
            ("inline style", self.GOOD.replace("<rect ", '<rect style="fill:red" '), "attribute style"),
            ("external image", self.GOOD.replace("</svg>", '<image href="a.png"/></svg>'), "element <image>"),
            ("filter", self.GOOD.replace("<defs>", '<defs><filter id="f"/>'), "element <filter>"),
            ("missing gradient", self.GOOD.replace('fill="url(#g)"', 'fill="url(#h)"'), "url(#h)"),
            ("named colour", self.GOOD.replace('stroke="#5b3b2f"', 'stroke="red"'), "paint"),
            ("size mismatch", self.GOOD.replace('viewBox="0 0 10 10"', 'viewBox="0 0 20 10"'), "viewBox"),
        ]
        for label, text, expected in cases:
            with self.subTest(case=label):
                problems = svg_problems(text)
                self.assertTrue(any(expected in p for p in problems), problems)


class GeneratorOutput(unittest.TestCase):
    def test_two_runs_match_the_committed_sprites(self):
        with tempfile.TemporaryDirectory() as tmp:
            first, second = os.path.join(tmp, "a"), os.path.join(tmp, "b")
            generate(first)
            generate(second)
            self.assertEqual(tree_differences(first, second), [])
            self.assertEqual(tree_differences(first, SPRITES), [],
                             "run scripts/make-sprites and commit assets/sprites")


class CommittedSprites(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(os.path.join(SPRITES, "manifest.json")) as f:
            cls.manifest = json.load(f)
        cls.by_name = {s["name"]: s for s in cls.manifest["sprites"]}

    def test_every_file_is_in_the_loaders_subset(self):
        for s in self.manifest["sprites"]:
            with self.subTest(sprite=s["name"]):
                with open(os.path.join(SPRITES, s["file"]), encoding="utf-8") as f:
                    text = f.read()
                self.assertEqual(svg_problems(text), [])
                self.assertLess(len(text), 12000, "keep sprites small")

    def test_manifest_and_files_agree(self):
        listed = {s["file"] for s in self.manifest["sprites"]}
        self.assertEqual(len(listed), len(self.manifest["sprites"]), "a name is listed twice")
        on_disk = set()
        for dirpath, _, files in os.walk(SPRITES):
            for fn in files:
                if fn.endswith(".svg"):
                    on_disk.add(os.path.relpath(os.path.join(dirpath, fn), SPRITES).replace(os.sep, "/"))
        self.assertEqual(listed, on_disk)
        for s in self.manifest["sprites"]:
            with self.subTest(sprite=s["name"]):
                self.assertEqual(s["file"], "%s/%s.svg" % (s["folder"], s["name"]))
                self.assertIn(s["folder"], ("characters", "floor", "products", "ui", "icons", "effects"))
                self.assertRegex(s["name"], r"^[a-z0-9_]+$")
                self.assertTrue(all(0 <= p <= 1 for p in s["pivot"]), s["pivot"])
                root = ET.parse(os.path.join(SPRITES, s["file"])).getroot()
                w, h = float(root.get("width")), float(root.get("height"))
                scale = 100.0 if s["space"] == "world" else 1.0
                self.assertAlmostEqual(s["size"][0], w / scale, places=2)
                self.assertAlmostEqual(s["size"][1], h / scale, places=2)

    def test_every_look_has_its_eight_parts(self):
        parts = {"HEAD", "BODY", "ARM_L", "ARM_R", "LEG_L", "LEG_R", "EAR_L", "EAR_R"}
        looks = self.manifest["skins"] + self.manifest["customers"] + self.manifest["assistants"]
        rigs = self.manifest["rig"]["looks"]
        for look in looks:
            with self.subTest(look=look["id"]):
                self.assertEqual(set(look["parts"]), parts)
                self.assertEqual(set(rigs[look["id"]]), parts)
                for part, name in look["parts"].items():
                    self.assertEqual(self.by_name[name]["part"], part)
                    self.assertEqual(rigs[look["id"]][part]["sprite"], name)
                self.assertIn(look["icon"], self.by_name)

    def test_catalogue_covers_every_rarity(self):
        skins, hats = self.manifest["skins"], self.manifest["hats"]
        rarities = {"Common", "Rare", "Epic", "Legendary"}
        self.assertGreaterEqual(len(skins), 6)
        self.assertEqual({s["rarity"] for s in skins}, rarities)
        self.assertEqual([s["id"] for s in skins if s["owned_by_default"]], ["nibbolt_classic"])
        self.assertGreaterEqual(len(hats), 8)
        self.assertEqual({h["rarity"] for h in hats}, rarities)
        for h in hats:
            self.assertIn(h["sorting_order"], ("Front", "Behind"))
            self.assertIn(h["sprite"], self.by_name)
        ids = [x["id"] for x in skins + hats]
        self.assertEqual(len(ids), len(set(ids)), "hat and skin ids are unique together")
        self.assertEqual(len(self.manifest["customers"]), 4)
        self.assertEqual({a["kind"] for a in self.manifest["assistants"]}, {"servant", "chef", "cashier"})

    def test_products_make_sound_trees_and_each_has_a_generator(self):
        products = {p["name"]: p for p in self.manifest["products"]}
        themes = {t["id"] for t in self.manifest["themes"]}
        self.assertEqual({t["market_type"] for t in self.manifest["themes"]},
                         {"FruitOasis", "Pizzeria", "Bakery", "Market4", "Market5", "Market6"})
        self.assertGreaterEqual(len(products), 36)

        def size(name, seen):
            self.assertNotIn(name, seen, "ingredient cycle through " + name)
            return 1 + sum(size(i, seen | {name}) for i in products[name]["suggested_ingredients"])

        made = {p for g in self.manifest["generators"] for p in g["products"]}
        for name, p in products.items():
            with self.subTest(product=name):
                self.assertIn(p["theme"], themes)
                self.assertEqual(self.by_name[p["sprite"]]["folder"], "products")
                for ing in p["suggested_ingredients"]:
                    self.assertIn(ing, products)
                self.assertEqual(size(name, frozenset()), p["tree_size"])
                self.assertLessEqual(p["tree_size"], 5)
                self.assertIn(name, made, "no generator family makes it")
        for t in self.manifest["themes"]:
            self.assertIn(t["floor"], self.by_name)
            self.assertIn(t["market_icon"], self.by_name)


if __name__ == "__main__":
    unittest.main()
