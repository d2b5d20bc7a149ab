#!/usr/bin/env python3
"""Checks the shipped texts as a reviewer would: the Chinese uses the glossary's one form of every name and
term, and every localisation key is shown by something.

    check_texts.py [--root DIR]

The glossary is Assets/Resources/Config/StoryGlossary.md: tables of English | Chinese | forms to avoid,
the forms separated by "、". A key is in use when the game's code, a scene or prefab, or a config table
names it, or when the code builds it from a prefix it names ("Region_" + code, "Activity_Lose" + n).
Exit status 1 and one line per problem when something is wrong.
"""

import json
import re
import sys
from pathlib import Path

FORM_SEPARATOR = "、"
# A prefix the code builds keys from must be at least this long, so that "Story_" does not count for all.
MIN_PREFIX = 7
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def glossary_forms(path):
    """(form to avoid, the glossary's form, the English term) for every row of every table."""
    forms = []
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.startswith("|") or line.startswith("|---"):
            continue
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) != 3:
            raise ValueError(f"{path.name}:{number}: a glossary row has {len(cells)} cells, not 3")
        english, chinese, avoid = cells
        if english == "English":
            continue
        if not chinese:
            raise ValueError(f"{path.name}:{number}: '{english}' has no Chinese form")
        for form in filter(None, (f.strip() for f in avoid.split(FORM_SEPARATOR))):
            if form == chinese:
                raise ValueError(f"{path.name}:{number}: '{form}' is both the form and a form to avoid")
            forms.append((form, chinese, english))
    return forms


def glossary_problems(forms, table):
    problems = []
    for entry in table:
        text = entry.get("Text", "")
        for form, right, english in forms:
            # A form to avoid that is part of the right form is only wrong outside it.
            if form in (text.replace(right, "\0") if form in right else text):
                problems.append(f"{entry['KeyID']}: '{form}' for {english}; the glossary says '{right}': {text}")
    return problems


def string_literals(paths):
    found = set()
    for path in paths:
        found.update(LITERAL.findall(path.read_text(encoding="utf-8", errors="replace")))
    return found


def table_values(value, into):
    """Every string in a JSON value; a value of the form A|B|C names each part too."""
    if isinstance(value, str):
        into.add(value)
        into.update(value.split("|"))
    elif isinstance(value, list):
        for v in value:
            table_values(v, into)
    elif isinstance(value, dict):
        for v in value.values():
            table_values(v, into)
    return into


def unused_keys(root, keys):
    code = string_literals(sorted((root / "game").rglob("*.cpp")) + sorted((root / "game").rglob("*.h")))
    named = set(code)
    data = sorted((root / "Assets").rglob("*.json")) + sorted((root / "Assets/Resources/Config").glob("*.txt"))
    for path in data:
        try:
            table_values(json.loads(path.read_text(encoding="utf-8")), named)
        except ValueError as error:
            raise ValueError(f"{path.relative_to(root)} is not JSON: {error}") from error
    prefixes = [p for p in code if len(p) >= MIN_PREFIX and re.fullmatch(r"[A-Za-z][A-Za-z0-9]*_[A-Za-z0-9_]*", p)]
    unused = []
    for key in keys:
        if key in named:
            continue
        if any(key.startswith(p) and re.fullmatch(r"[A-Za-z0-9_]+", key[len(p):]) for p in prefixes):
            continue
        unused.append(key)
    return unused


def main(argv):
    root = Path(__file__).resolve().parents[2]
    if len(argv) == 2 and argv[0] == "--root":
        root = Path(argv[1])
    elif argv:
        print(__doc__, file=sys.stderr)
        return 2
    tables = {lang: root / f"Assets/Resources/Localization/LocalizationConfig_{lang}.txt" for lang in ("EN", "CN")}
    problems = []
    try:
        forms = glossary_forms(root / "Assets/Resources/Config/StoryGlossary.md")
        loaded = {lang: json.loads(path.read_text(encoding="utf-8")) for lang, path in tables.items()}
        problems += glossary_problems(forms, loaded["CN"])
        keys = [e["KeyID"] for e in loaded["EN"]]
        problems += [f"{key}: no code, scene, prefab or table uses this key" for key in unused_keys(root, keys)]
    except (OSError, ValueError, KeyError) as error:
        print(f"check_texts: {error}", file=sys.stderr)
        return 1
    for problem in problems:
        print(problem)
    if problems:
        print(f"check_texts: {len(problems)} problems")
        return 1
    print(f"check_texts: {len(keys)} keys, {len(forms)} glossary forms to avoid, no problems")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
