"""The include order of engine/ and game/: each README lists its folders from the bottom up, and a file includes
only its own folder and folders listed above it. engine/ includes nothing of game/, and neither includes a file of
the repository outside the two.

Every include of every file in the two trees is read, in any form the compiler takes, and found as the compiler
finds it: a quoted name first beside the including file, then in the include directories the build gives, in the
order of each translation unit's command line (any of which may include a header). Those come from the build's
compile database (NIBBOLT_COMPILE_COMMANDS, build/compile_commands.json by default). Run from the repository root:

    python3 -m unittest tests/layers/test_include_layers.py -v
"""
import json
import os
import re
import shlex
import tempfile
import unittest

ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", ".."))
TREES = ("engine", "game")
# A directive and what follows it on its line, once continued lines are joined; "%:" is the digraph of "#".
DIRECTIVE = re.compile(r"^[ \t]*(?:#|%:)[ \t]*include\b[ \t]*(.*)$", re.MULTILINE)
NAMED = re.compile(r'<([^>\n]+)>|"([^"\n]+)"')
SEARCH_FLAG = re.compile(r"^-(I|isystem|iquote|idirafter)(.*)$")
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


def search_paths(compile_commands):
    """Each distinct search order of the database's translation units: (quoted-only dirs, dirs for both forms)."""
    with open(compile_commands, encoding="utf-8") as database:
        entries = json.load(database)
    orders = set()
    for entry in entries:
        quoted, both = [], []
        words = iter(shlex.split(entry["command"]))
        for word in words:
            flag = SEARCH_FLAG.match(word)
            if not flag:
                continue
            directory = os.path.realpath(os.path.join(entry["directory"], flag.group(2) or next(words)))
            (quoted if flag.group(1) == "iquote" else both).append(directory)
        orders.add((tuple(quoted), tuple(both)))
    return sorted(orders)


def resolve(including, bracket, name, orders):
    """The files the name can stand for, one per search order that finds it (absolute paths)."""
    found = set()
    for quoted, both in orders:
        directories = ([os.path.dirname(including)] + list(quoted) if not bracket else []) + list(both)
        for directory in directories:
            candidate = os.path.realpath(os.path.join(directory, name))
            if os.path.isfile(candidate):
                found.add(candidate)
                break
    return sorted(found)


def includes(root, tree, orders):
    """Every file of root/tree but its READMEs and CMake lists, with each include it makes:
    (file, [(as written, [files it resolves to, relative to root or absolute outside it]), ...])."""
    root = os.path.realpath(root)
    for directory, _, files in sorted(os.walk(os.path.join(root, tree))):
        for name in sorted(files):
            if name.endswith(".md") or name == "CMakeLists.txt":
                continue
            path = os.path.join(directory, name)
            with open(path, encoding="utf-8", errors="replace") as source:
                text = source.read().replace("\\\n", "")
            made = []
            for rest in DIRECTIVE.findall(text):
                named = NAMED.match(rest)
                if not named:
                    made.append((rest.strip(), None))
                    continue
                bracket = named.group(1) is not None
                targets = resolve(path, bracket, named.group(1) or named.group(2), orders)
                made.append((named.group(0), [os.path.relpath(t, root) if t.startswith(root + os.sep) else t
                                              for t in targets]))
            yield os.path.relpath(path, root).replace(os.sep, "/"), made


def violations(root, tree, orders):
    """Every include of a file under root/tree that runs against the tree's README:
    (file, as written, the file it names, why)."""
    order = folder_order(os.path.join(root, tree, "README.md"))
    rank = {name: i for i, name in enumerate(order)}
    found = []
    for path, made in includes(root, tree, orders):
        parts = path.split("/")
        own = parts[1] if len(parts) > 2 else None
        if own not in rank:
            found.append((path, "", "", "its folder is not in %s/README.md" % tree))
            continue
        for written, targets in made:
            if targets is None:
                found.append((path, written, "", "the check cannot read what it names"))
                continue
            for included in targets:
                if os.path.isabs(included):
                    continue
                target = included.replace(os.sep, "/").split("/")
                if target[0] not in TREES:
                    found.append((path, written, included, "it lies outside engine/ and game/"))
                elif target[0] != tree:
                    if tree == "engine":
                        found.append((path, written, included, "the engine includes nothing of game/"))
                else:
                    other = target[1] if len(target) > 2 else None
                    if other not in rank:
                        found.append((path, written, included, "it includes a folder not in %s/README.md" % tree))
                    elif rank[other] > rank[own]:
                        found.append((path, written, included,
                                      "%s stands further down the list than %s" % (other, own)))
    return found


def describe(found):
    def line(path, written, included, why):
        if not written:
            return "%s: %s" % (path, why)
        if not included or written.strip('"<>') == included:
            return "%s includes %s: %s" % (path, written, why)
        return "%s includes %s (as %s): %s" % (path, included, written, why)
    return "\n".join(line(*entry) for entry in found)


def build_search_paths():
    return search_paths(os.environ.get("NIBBOLT_COMPILE_COMMANDS", os.path.join(ROOT, "build", "compile_commands.json")))


class IncludeLayersTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.orders = build_search_paths()

    def test_both_readmes_list_every_folder(self):
        for tree in TREES:
            order = folder_order(os.path.join(ROOT, tree, "README.md"))
            folders = sorted(entry for entry in os.listdir(os.path.join(ROOT, tree))
                             if os.path.isdir(os.path.join(ROOT, tree, entry)))
            self.assertEqual(sorted(order), folders, tree)

    def test_every_include_follows_its_trees_order(self):
        for tree in TREES:
            found = [entry for entry in violations(ROOT, tree, self.orders) if (entry[0], entry[2]) not in KNOWN]
            self.assertFalse(found, "\n" + describe(found))

    def test_the_known_exceptions_still_exist(self):
        # One turned around leaves the list, so that it cannot come back unseen.
        standing = {(entry[0], entry[2]) for tree in TREES for entry in violations(ROOT, tree, self.orders)}
        self.assertFalse(KNOWN - standing, sorted(KNOWN - standing))

    def test_every_include_of_a_tree_resolves_to_its_file(self):
        # A search order the database lost would resolve nothing, and the order test would pass unseen.
        for tree in TREES:
            for path, made in includes(ROOT, tree, self.orders):
                for written, targets in made:
                    if written.strip('"<>').startswith(TREES):
                        self.assertEqual(targets, [written.strip('"<>')], "%s includes %s" % (path, written))

    def test_an_include_against_the_order_is_found_in_every_form(self):
        with tempfile.TemporaryDirectory() as scratch:
            root = os.path.join(scratch, "repo")

            def write(path, text):
                os.makedirs(os.path.dirname(os.path.join(scratch, path)), exist_ok=True)
                with open(os.path.join(scratch, path), "w", encoding="utf-8") as file:
                    file.write(text)
            write("repo/game/README.md", "# game\n\n## Folders and their order\n\n| folder | holds |\n|---|---|\n"
                                         "| `Low` | below |\n| `High` | above |\n\n## Next\n\n| `Stray` | not a folder |\n")
            write("repo/game/CMakeLists.txt", '#include "game/High/C.h"\n')
            write("repo/engine/core/Component.h", "")
            write("repo/tests/harness/Harness.h", "")
            write("library/fmt/format.h", "")
            write("repo/game/Low/B.h", "")
            write("repo/game/Low/A.h", '#pragma once\n#include "game/Low/B.h"\n#include "B.h"\n#include <fmt/format.h>\n'
                                       '#include <vector>\n#include "Missing.h"\n')
            write("repo/game/Low/A.cpp", '#include "game/Low/A.h"\n  #include "game/High/C.h"\n')
            write("repo/game/High/C.h", '#include "game/Low/A.h"\n#include "engine/core/Component.h"\n')
            write("repo/game/Loose.h", "")
            write("repo/game/Other/D.h", '#include "game/Unlisted/E.h"\n')
            # The forms that once went unread: a name under an include directory inside the tree, angle brackets,
            # a path up and over, headers of other extensions, a macro, a digraph, a continued line, a file of
            # the repository outside both trees.
            write("repo/game/Low/Rooted.cpp", '#include "High/C.h"\n')
            write("repo/game/Low/Angle.cpp", "#include <game/High/C.h>\n")
            write("repo/game/Low/Relative.cpp", '# include "../High/C.h"\n')
            write("repo/game/Low/Header.hpp", '#include "game/High/C.h"\n')
            write("repo/game/Low/Inline.inl", '#include "game/High/C.h"\n')
            write("repo/game/Low/Macro.h", '#define HEADER "game/High/C.h"\n#include HEADER\n')
            write("repo/game/Low/Digraph.h", '%:include "game/High/C.h"\n')
            write("repo/game/Low/Continued.h", '#inc\\\nlude "game/High/C.h"\n')
            write("repo/game/Low/Outside.h", '#include "tests/harness/Harness.h"\n')
            # The engine's flags, and the test harness's with game/ itself as an include directory.
            write("repo/build/compile_commands.json", json.dumps([
                {"directory": root + "/build", "file": root + "/game/Low/A.cpp",
                 "command": "c++ -I%s/engine/.. -isystem %s/library -o a.o -c %s/game/Low/A.cpp" % (root, scratch, root)},
                {"directory": root + "/build", "file": root + "/tests/T.cpp",
                 "command": "c++ -I ../tests -I%s -I%s/game -c %s/tests/T.cpp" % (root, root, root)},
            ]))
            orders = search_paths(os.path.join(root, "build", "compile_commands.json"))
            self.assertEqual(folder_order(os.path.join(root, "game", "README.md")), ["Low", "High"])
            against = "High stands further down the list than Low"
            high = "game/High/C.h"
            self.assertEqual(sorted(violations(root, "game", orders)), [
                ("game/Loose.h", "", "", "its folder is not in game/README.md"),
                ("game/Low/A.cpp", '"game/High/C.h"', high, against),
                ("game/Low/Angle.cpp", "<game/High/C.h>", high, against),
                ("game/Low/Continued.h", '"game/High/C.h"', high, against),
                ("game/Low/Digraph.h", '"game/High/C.h"', high, against),
                ("game/Low/Header.hpp", '"game/High/C.h"', high, against),
                ("game/Low/Inline.inl", '"game/High/C.h"', high, against),
                ("game/Low/Macro.h", "HEADER", "", "the check cannot read what it names"),
                ("game/Low/Outside.h", '"tests/harness/Harness.h"', "tests/harness/Harness.h",
                 "it lies outside engine/ and game/"),
                ("game/Low/Relative.cpp", '"../High/C.h"', high, against),
                ("game/Low/Rooted.cpp", '"High/C.h"', high, against),
                ("game/Other/D.h", "", "", "its folder is not in game/README.md"),
            ])


if __name__ == "__main__":
    unittest.main()
