"""The include order of engine/ and game/: each README lists its folders from the bottom up, and a file includes
only its own folder and folders listed above it. engine/ includes nothing of game/.

Run from the repository root:  python3 -m unittest tests/layers/test_include_layers.py -v
"""
import os
import re
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TREES = ("engine", "game")
INCLUDE = re.compile(r'^\s*#\s*include\s+"((?:engine|game)/[^"]+)"', re.MULTILINE)
ROW = re.compile(r"^\|\s*`([^`]+)`\s*\|")

# Includes allowed to run against game/'s order: none are left, and none may join.
KNOWN = set()


def folder_order(readme):
    """The folders of the first table under a heading that names their order, from the bottom up."""
    order, in_section = [], False
    with open(readme, encoding="utf-8") as text:
        for line in text:
            if line.startswith("#"):
                if order:
                    break
                in_section = "order" in line.lower()
            elif in_section:
                row = ROW.match(line)
                if row:
                    order.append(row.group(1))
    return order


def violations(root, tree):
    """Every include of a file under root/tree that runs against the tree's README: (file, included, why)."""
    order = folder_order(os.path.join(root, tree, "README.md"))
    rank = {name: i for i, name in enumerate(order)}
    found = []
    for directory, _, files in os.walk(os.path.join(root, tree)):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")
            parts = path.split("/")
            own = parts[1] if len(parts) > 2 else None
            if own not in rank:
                found.append((path, "", "its folder is not in %s/README.md" % tree))
                continue
            with open(os.path.join(root, path), encoding="utf-8") as source:
                for included in INCLUDE.findall(source.read()):
                    target = included.split("/")
                    if target[0] != tree:
                        if tree == "engine":
                            found.append((path, included, "the engine includes nothing of game/"))
                        continue
                    other = target[1] if len(target) > 2 else None
                    if other not in rank:
                        found.append((path, included, "it includes a folder not in %s/README.md" % tree))
                    elif rank[other] > rank[own]:
                        found.append((path, included, "%s stands further down the list than %s" % (other, own)))
    return found


def describe(found):
    return "\n".join("%s includes %s: %s" % entry if entry[1] else "%s: %s" % (entry[0], entry[2]) for entry in found)


class IncludeLayersTest(unittest.TestCase):
    def test_both_readmes_list_every_folder(self):
        for tree in TREES:
            order = folder_order(os.path.join(ROOT, tree, "README.md"))
            folders = sorted(entry for entry in os.listdir(os.path.join(ROOT, tree))
                             if os.path.isdir(os.path.join(ROOT, tree, entry)))
            self.assertEqual(sorted(order), folders, tree)

    def test_every_include_follows_its_trees_order(self):
        for tree in TREES:
            found = [entry for entry in violations(ROOT, tree) if (entry[0], entry[1]) not in KNOWN]
            self.assertFalse(found, "\n" + describe(found))

    def test_the_known_exceptions_still_exist(self):
        # One turned around leaves the list, so that it cannot come back unseen.
        standing = {(entry[0], entry[1]) for tree in TREES for entry in violations(ROOT, tree)}
        self.assertFalse(KNOWN - standing, sorted(KNOWN - standing))

    def test_an_include_against_the_order_is_found(self):
        with tempfile.TemporaryDirectory() as root:
            def write(path, text):
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as file:
                    file.write(text)
            write("game/README.md", "# game\n\n## Folders and their order\n\n| folder | holds |\n|---|---|\n"
                                    "| `Low` | below |\n| `High` | above |\n\n## Next\n\n| `Stray` | not a folder |\n")
            write("game/Low/A.h", '#pragma once\n#include "game/Low/B.h"\n')
            write("game/Low/A.cpp", '#include "game/Low/A.h"\n  #include "game/High/C.h"\n')
            write("game/High/C.h", '#include "game/Low/A.h"\n#include "engine/core/Component.h"\n')
            write("game/Loose.h", "")
            write("game/Other/D.h", '#include "game/Unlisted/E.h"\n')
            self.assertEqual(folder_order(os.path.join(root, "game", "README.md")), ["Low", "High"])
            self.assertEqual(sorted(violations(root, "game")), [
                ("game/Loose.h", "", "its folder is not in game/README.md"),
                ("game/Low/A.cpp", "game/High/C.h", "High stands further down the list than Low"),
                ("game/Other/D.h", "", "its folder is not in game/README.md"),
            ])


if __name__ == "__main__":
    unittest.main()
