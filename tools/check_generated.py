#!/usr/bin/env python3
"""Checks that the generated files under data/ are what their generators write today.

    python3 tools/check_generated.py [repo root]

Every generator runs into a fresh temporary folder; the result is compared with data/ byte
for byte. Exit status 1 lists each file that differs, that a generator writes but data/ lacks,
or that sits in a generated art folder of data/ although no generator writes it any more (a
frame that was renamed or dropped). Level folders may also hold levels polished by hand in
Tiled, whose layouts were deleted so they are no longer regenerated; those are left alone. After changing a generator or a layout, run it without
arguments (it writes into data/) and commit its output with it.
"""
import filecmp
import os
import subprocess
import sys
import tempfile

# Each generator takes the folder whose data/ receives its files; the flag says whether the
# folders it writes into hold nothing else.
GENERATORS = [
    ("tools/art/world_build.py", ["{root}"], True),
    ("tools/art/control_fx.py", ["{root}"], True),
    ("tools/art/hero_art.py", ["{root}"], True),
    ("tools/art/hero_effects.py", ["{root}"], True),
    ("tools/art/boss_art.py", ["{root}"], True),
    ("tools/art/enemy_art.py", ["{root}"], False),
    ("tools/art/weapon_enemy_art.py", ["{root}"], False),
    ("tools/art/creature_art.py", ["{root}"], False),
    ("tools/art/menu_art.py", ["{root}"], True),
    ("tools/art/story_art.py", ["{root}"], True),
    ("tools/art/menu_controls_art.py", ["{root}"], True),
    ("tools/art/dialogue_art.py", ["{root}"], True),
    ("tools/ui/menu_scenes.py", ["{root}"], False),
    ("tools/ui/story_scenes.py", ["{root}"], False),
    ("tools/ui/dialogue_lines.py", ["{root}"], False),
    ("tools/levels/build_levels.py", ["--root", "{root}"], False),
    ("tools/art/ambush_art.py", ["{root}"], True),
    ("tools/art/simple_enemy_art.py", ["{root}"], False),
    ("tools/art/boss_art_world3.py", ["{root}"], True),
    ("tools/art/boss_art_world2.py", ["{root}"], True),
]


def files_under(top):
    out = set()
    if not os.path.isdir(top):
        return out
    for dirpath, _, names in os.walk(top):
        for name in names:
            out.add(os.path.relpath(os.path.join(dirpath, name), top))
    return out


def main(repo):
    faults = []
    generated = set()
    owned_folders = set()
    with tempfile.TemporaryDirectory(prefix="moonstep-generated-") as tmp:
        generated_top = os.path.join(tmp, "data")
        for script, args, owns_folders in GENERATORS:
            before = files_under(generated_top)
            run = subprocess.run([sys.executable, os.path.join(repo, script)] + [a.format(root=tmp) for a in args],
                                 cwd=repo, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            if run.returncode != 0:
                faults.append("%s: failed (exit %d)\n%s" % (script, run.returncode, run.stderr.strip()))
            written = files_under(generated_top) - before
            if not written:
                faults.append("%s: wrote nothing" % script)
            generated |= written
            if owns_folders:
                owned_folders |= {os.path.dirname(rel) for rel in written}
        data = os.path.join(repo, "data")
        for rel in sorted(generated):
            shipped = os.path.join(data, rel)
            if not os.path.exists(shipped):
                faults.append("data/%s: written by a generator, missing from data/" % rel)
            elif not filecmp.cmp(shipped, os.path.join(generated_top, rel), shallow=False):
                faults.append("data/%s: differs from what its generator writes" % rel)
        for folder in sorted(owned_folders):
            shipped_dir = os.path.join(data, folder)
            if not os.path.isdir(shipped_dir):
                continue
            for name in sorted(os.listdir(shipped_dir)):
                rel = os.path.join(folder, name)
                if os.path.isfile(os.path.join(shipped_dir, name)) and rel not in generated:
                    faults.append("data/%s: in a generated folder, but no generator writes it" % rel)
    for fault in faults:
        print(fault)
    if faults:
        print("%d fault(s): generated files out of step with their generators" % len(faults))
        return 1
    print("%d generated files match data/" % len(generated))
    return 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                                  os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))))
