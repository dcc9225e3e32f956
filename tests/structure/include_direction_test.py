#!/usr/bin/env python3
"""The include-direction check refuses what it must, and the shipped tree passes it."""
import os
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.normpath(os.path.join(here, "..", ".."))
checker = os.path.join(root, "tools", "checks", "include_direction.py")


def run(src):
    return subprocess.run([sys.executable, checker, src], capture_output=True, text=True)


def tree(files):
    d = tempfile.mkdtemp()
    for rel, text in files.items():
        path = os.path.join(d, "src", rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
    return os.path.join(d, "src")


cases = [
    # (files, expected fault fragment or None for a clean tree)
    ({"core/A.cpp": '#include "ui/MenuManager.h"\n', "ui/MenuManager.h": ""}, "core/ includes ui/MenuManager.h"),
    ({"player/P.cpp": '#include "level/Block.h"\n', "level/Block.h": ""}, "player/ includes level/Block.h"),
    ({"camera/C.cpp": '#include "player/Player.h"\n', "player/Player.h": ""}, "camera/ includes player/Player.h"),
    ({"level/L.cpp": "#include <box2d/box2d.h>\n"}, "game code includes <box2d/box2d.h>"),
    ({"widgets/W.cpp": ""}, "src/widgets/: folder has no place"),
    ({"level/L.cpp": '#include "player/Player.h"\n#include "core/IPlayer.h"\n', "player/Player.h": "",
      "core/IPlayer.h": ""}, None),
    ({"platform/render/R.cpp": "#include <SDL2/SDL.h>\n"}, None),
]
failures = 0
for files, expected in cases:
    result = run(tree(files))
    if expected is None:
        ok = result.returncode == 0
    else:
        ok = result.returncode == 1 and expected in result.stdout
    if not ok:
        failures += 1
        print(f"FAIL {sorted(files)}: expected {expected!r}, got {result.returncode}: {result.stdout}")

shipped = run(os.path.join(root, "src"))
if shipped.returncode != 0:
    failures += 1
    print("the shipped tree breaks the folder order:\n" + shipped.stdout)

print("ok" if failures == 0 else f"{failures} failure(s)")
sys.exit(1 if failures else 0)
