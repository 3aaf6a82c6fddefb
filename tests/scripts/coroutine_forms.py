#!/usr/bin/env python3
"""Finds, in C++ sources, the coroutine forms that g++ 12.2 compiles wrongly (tests/engine/tasks/MiscompiledAwaitTest.cpp
shows both):
- a co_await inside the condition of an if, while, for or switch: the frame is laid out wrongly and its first
  resumption jumps to nowhere;
- a lambda that copies what it captures, or a braced temporary, in a statement that co_awaits: the temporary is
  destroyed once more than it was built (a handle captured so frees what it names twice).
Await on a line of its own (`const bool granted = co_await ShowAdAsync();`) and build lambdas and aggregates
before the statement that awaits.

    tests/scripts/coroutine_forms.py DIR_OR_FILE...

Prints one line per form found and exits with 1 when there is any.
"""
import pathlib
import re
import sys

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
CONDITION = re.compile(r"\b(if|while|for|switch)\s*(?:constexpr\s*)?\(")
AWAIT = re.compile(r"\bco_await\b")
# What may stand before the '[' of a lambda (anything else makes it a subscript or an attribute).
LAMBDA_AFTER = set("(,={}:;?!&|+-*/%<>^~") | {""}


def blank_comments_and_literals(text):
    """The text with comments, strings and character literals turned to spaces; lines and offsets stay."""
    out = list(text)
    i, n = 0, len(text)

    def blank(start, end):
        for k in range(start, end):
            if out[k] != "\n":
                out[k] = " "

    while i < n:
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            blank(i, end)
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            blank(i, end)
            i = end
        elif text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.find("(", i + 2)
            delimiter = text[i + 2:open_paren]
            end = text.find(")" + delimiter + '"', open_paren)
            end = n if end < 0 else end + len(delimiter) + 2
            blank(i, end)
            i = end
        elif text[i] in "\"'":
            # A digit separator (1'000) is not a literal.
            if text[i] == "'" and i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum():
                i += 1
                continue
            quote, k = text[i], i + 1
            while k < n and text[k] != quote and text[k] != "\n":
                k += 2 if text[k] == "\\" else 1
            blank(i, min(k + 1, n))
            i = k + 1
        else:
            i += 1
    return "".join(out)


def matching(text, start, opening, closing):
    """The index just past the bracket that closes the one at `start`."""
    depth = 0
    for k in range(start, len(text)):
        if text[k] == opening:
            depth += 1
        elif text[k] == closing:
            depth -= 1
            if depth == 0:
                return k + 1
    return len(text)


def enclosing_block(text, position):
    """The index of the `{` of the innermost block holding `position` (-1 at file level)."""
    depth = 0
    for k in range(position - 1, -1, -1):
        c = text[k]
        if c in ")]}":
            depth += 1
        elif c in "([":
            depth = max(0, depth - 1)
        elif c == "{":
            if depth == 0:
                return k
            depth -= 1
    return -1


def opens_a_block(text, brace):
    """Whether the `{` at `brace` opens a statement block rather than a lambda body or a braced temporary."""
    k = brace - 1
    while k >= 0 and text[k].isspace():
        k -= 1
    if k < 0 or text[k] in ";{}":
        return True
    if text[k] == ")":
        depth, j = 0, k
        while j >= 0:
            if text[j] == ")":
                depth += 1
            elif text[j] == "(":
                depth -= 1
                if depth == 0:
                    break
            j -= 1
        before = text[:j].rstrip()
        return re.search(r"\b(if|for|while|switch|catch|constexpr)$", before) is not None
    word = re.search(r"(\w+)$", text[:k + 1])
    return word is not None and word.group(1) in {"else", "do", "try"}


def statement_around(text, position):
    """The bounds of the statement holding `position` within its block: it ends at a `;` or at a block of its
    own (the body of an if), and lambda bodies and braced temporaries are part of it."""
    block = enclosing_block(text, position)
    start = block + 1
    depth, k = 0, start
    while k < len(text):
        c = text[k]
        if c in "([":
            depth += 1
        elif c in ")]":
            depth -= 1
        elif c == "}" and depth == 0:
            return start, k
        elif c == "{":
            close = matching(text, k, "{", "}")
            if depth == 0 and opens_a_block(text, k):
                if start <= position < k:
                    return start, k
                start = close
            k = close
            continue
        elif c == ";" and depth == 0:
            if position < k:
                return start, k
            start = k + 1
        k += 1
    return start, len(text)


def previous_significant(text, position):
    k = position - 1
    while k >= 0 and text[k].isspace():
        k -= 1
    return text[k] if k >= 0 else ""


def copies_a_capture(captures):
    for entry in (e.strip() for e in captures.split(",")):
        if entry and entry != "this" and not entry.startswith("&"):
            return True
    return False


def temporaries_in(text, start, end):
    """(offset, what) for each copying lambda and braced temporary between start and end."""
    found = []
    k = start
    while k < end:
        c = text[k]
        if c == "[" and text[k:k + 2] != "[[" and previous_significant(text, k) in LAMBDA_AFTER:
            close = matching(text, k, "[", "]")
            if copies_a_capture(text[k + 1:close - 1]):
                found.append((k, "a lambda that copies its captures"))
            body = text.find("{", close)
            k = matching(text, body, "{", "}") if 0 <= body < end else close
            continue
        if c == "{":
            found.append((k, "a braced temporary"))
            k = matching(text, k, "{", "}")
            continue
        k += 1
    return found


def forms_in(text):
    """(offset, message) for each form in one source text."""
    code = blank_comments_and_literals(text)
    found = []
    for match in CONDITION.finditer(code):
        open_paren = match.end() - 1
        close = matching(code, open_paren, "(", ")")
        inner = AWAIT.search(code, open_paren, close)
        if inner:
            found.append((inner.start(), f"a co_await inside the condition of '{match.group(1)}'"))
    seen = set()
    for match in AWAIT.finditer(code):
        start, end = statement_around(code, match.start())
        for offset, what in temporaries_in(code, start, end):
            if offset not in seen:
                seen.add(offset)
                found.append((offset, f"{what} in a statement that co_awaits"))
    return sorted(found)


def sources(paths):
    for path in map(pathlib.Path, paths):
        if path.is_dir():
            yield from sorted(p for p in path.rglob("*") if p.suffix in SOURCE_SUFFIXES)
        else:
            yield path


def main(paths):
    count = 0
    for path in sources(paths):
        text = path.read_text(encoding="utf-8")
        for offset, message in forms_in(text):
            line = text.count("\n", 0, offset) + 1
            print(f"{path}:{line}: {message}: g++ 12 compiles it wrongly")
            count += 1
    if count:
        print(f"{count} coroutine forms that g++ 12 compiles wrongly")
    return 1 if count else 0


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1:]))
