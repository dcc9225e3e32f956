#!/usr/bin/env python3
"""Every text the player reads has its English in the game's text table (data/text/*.json).

Checks:
- the table: each entry has Chinese and English, the English holds no Chinese (but for a
  language's own name, listed the same in both), and both have the same {0}, {1} places;
- the data: every string with Chinese in data/ (scenes, prefabs, levels) is in the table;
- the code: every string literal with Chinese in src/ is in the table, but for log lines,
  which stay as they are.

Exit 0 when all hold; otherwise one line per fault, then exit 1.
"""
import glob
import json
import os
import re
import sys

CHINESE = re.compile(r"[\u3000-\u303f\u4e00-\u9fff\uff00-\uffef]")
PLACES = re.compile(r"\{\d\}")
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def load_table(root, faults):
    table = {}
    for path in sorted(glob.glob(os.path.join(root, "data", "text", "*.json"))):
        name = os.path.relpath(path, root)
        try:
            texts = json.load(open(path, encoding="utf-8"))["texts"]
        except (OSError, ValueError, KeyError, TypeError) as e:
            faults.append("%s: cannot be read as a text table (%s)" % (name, e))
            continue
        for i, e in enumerate(texts):
            zh, en = e.get("zh", ""), e.get("en", "")
            if not zh or not en:
                faults.append("%s: entry %d needs both \"zh\" and \"en\"" % (name, i))
                continue
            if zh in table:
                faults.append("%s: \"%s\" is listed twice" % (name, zh))
            if CHINESE.search(en) and en != zh:
                faults.append("%s: the English of \"%s\" holds Chinese: \"%s\"" % (name, zh, en))
            if sorted(PLACES.findall(zh)) != sorted(PLACES.findall(en)):
                faults.append("%s: \"%s\" and \"%s\" have different {n} places" % (name, zh, en))
            table[zh] = en
    return table


def data_strings(obj, out):
    if isinstance(obj, dict):
        for v in obj.values():
            data_strings(v, out)
    elif isinstance(obj, list):
        for v in obj:
            data_strings(v, out)
    elif isinstance(obj, str) and CHINESE.search(obj):
        out.add(obj)


def check_data(root, table, faults):
    files = glob.glob(os.path.join(root, "data", "**", "*.json"), recursive=True)
    files += glob.glob(os.path.join(root, "data", "**", "*.tmj"), recursive=True)
    for path in sorted(files):
        name = os.path.relpath(path, root)
        if name.startswith(os.path.join("data", "text") + os.sep):
            continue
        try:
            doc = json.load(open(path, encoding="utf-8"))
        except (OSError, ValueError):
            continue  # the data's own tests report unreadable files
        found = set()
        data_strings(doc, found)
        for text in sorted(found - table.keys()):
            faults.append("%s: \"%s\" has no entry in data/text" % (name, text))


def check_code(root, table, faults):
    for path in sorted(glob.glob(os.path.join(root, "src", "**", "*.*"), recursive=True)):
        if not path.endswith((".cpp", ".h")):
            continue
        name = os.path.relpath(path, root)
        for number, line in enumerate(open(path, encoding="utf-8"), start=1):
            code = line.split("//", 1)[0] if not line.lstrip().startswith("//") else ""
            if "Log::" in code:
                continue
            for literal in LITERAL.findall(code):
                if CHINESE.search(literal) and literal not in table:
                    faults.append("%s:%d: \"%s\" has no entry in data/text" % (name, number, literal))


def main(root):
    faults = []
    table = load_table(root, faults)
    check_data(root, table, faults)
    check_code(root, table, faults)
    for f in faults:
        print(f)
    if faults:
        print("%d fault(s): texts missing from the text table" % len(faults))
        return 1
    print("%d texts, each with its English" % len(table))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")))
