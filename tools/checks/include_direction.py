#!/usr/bin/env python3
"""Fails when a source file includes against the direction of the game's folders.

Folders of src/ are ranked from the engine up (docs/architecture.md explains each): a file
may include headers of its own folder and of folders ranked below it, never above. Game
code never includes SDL, Box2D or SQLite; only src/platform/ does.

Usage: include_direction.py [SRC_DIR]   (default: the src/ next to this tools/ folder)
"""
import os
import re
import sys

# Lowest first. A folder not listed here is an error, so a new folder gets its place
# (and its line in docs/architecture.md) before it gets code.
ORDER = [
    "platform",      # the engine
    "audio",         # the sound manager every component plays through
    "core",          # game flow, progress, pool, and the contracts the layers meet on
    "camera",        # follow camera and screen effects
    "mechanics",     # motor, gravity objects, projectile base, ghost trail: every mover's
    "player",        # the hero
    "input",         # the control router and buttons, which steer the hero
    "level",         # level objects: they may know the hero
    "enemies",
    "bosses",
    "dialogue",
    "monetisation",
    "compliance",
    "ui",            # menus and HUD read the game; the game never includes them
    "app",           # main()
]
RANK = {name: i for i, name in enumerate(ORDER)}
LIBRARY_HEADERS = re.compile(r"^(SDL2?/|SDL[_.]|box2d/|sqlite3)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def check(src):
    faults = []
    for folder in sorted(os.listdir(src)):
        if not os.path.isdir(os.path.join(src, folder)):
            continue
        if folder not in RANK:
            faults.append(f"src/{folder}/: folder has no place in the include order")
            continue
        for root, _, files in os.walk(os.path.join(src, folder)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(root, name)
                rel = os.path.relpath(path, os.path.dirname(src))
                with open(path, encoding="utf-8") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = m.group(2)
                        if folder != "platform" and LIBRARY_HEADERS.match(target):
                            faults.append(f"{rel}:{number}: game code includes <{target}>; "
                                          "go through src/platform/")
                            continue
                        if m.group(1) != '"' or "/" not in target:
                            continue
                        top = target.split("/", 1)[0]
                        if top not in RANK:
                            continue
                        if RANK[top] > RANK[folder]:
                            faults.append(f"{rel}:{number}: {folder}/ includes {target}; "
                                          f"{top}/ sits above {folder}/")
    return faults


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "src")
    faults = check(os.path.abspath(src))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the folder order (tools/checks/include_direction.py)")
        return 1
    print("include direction: every include runs downwards")
    return 0


if __name__ == "__main__":
    sys.exit(main())
