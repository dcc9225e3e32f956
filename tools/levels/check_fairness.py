#!/usr/bin/env python3
"""Checks that every shipped level layout (tools/levels/layouts/) is fair to play.

The rule, its figures and its limits are in docs/level-authoring.md ("Fair levels"). In
short: from the hero's prefab (and the field defaults of src/player/Player.h) it works out
how high and how far a jump, a double jump, a dash and a spring carry the hero, keeps a
safety margin, and then walks the layout's grid:

- everything the route needs (the finish flag, checkpoints, keys, scrolls) is reachable
  from the StartPoint by running, jumping, double jumping, dashing, springs, moving
  platforms along their paths and climbing stick walls;
- water is a pit: under the water's surface there is only water down to the map's bottom;
- no spring stands flush against a wall;
- the finish flag is far enough from the right camera limit for the run after it.

    python3 tools/levels/check_fairness.py [LAYOUT ...]

Prints one line per fault ("Level Map 2.txt: ...") and exits 1 when there is any; with no
arguments it checks every layout there is, so levels added later are checked as well.
"""
import glob
import json
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
from build_levels import parse_layout  # noqa: E402

# Share of each height and distance a level may ask for: players are not frame-perfect.
MARGIN = 0.8
# What the camera shows either side of the hero: orthographicSize 5.625 on a 16:9 screen.
HALF_VIEW = 5.625 * 16 / 9

SOLID = set("#SNB/\\abcdx?%")
ONEWAY = set("=")
WATER = set("~w")
HAZARD = set("^v") | WATER
TARGETS = {"F": "the finish flag", "C": "a checkpoint", "K": "a key", "s": "a scroll"}
PLATFORM_CLASSES = {"MovingPlatform", "LeverPlatform", "CrumblingPlatform", "Bridge", "Pulley", "ShowHidePlatforms"}
HAZARD_CLASSES = {"Lava", "Thorns"}


def field_defaults():
    """The numeric field defaults of the hero's component, as the code declares them."""
    text = open(os.path.join(ROOT, "src", "player", "Player.h"), encoding="utf-8").read()
    return {m.group(2): float(m.group(3)) for m in
            re.finditer(r"^\s*(float|int)\s+(\w+)\s*=\s*(-?[0-9.]+)f?;", text, re.M)}


def prefab_fields(rel):
    d = json.load(open(os.path.join(ROOT, "data", rel)))
    out = {}
    for c in d.get("components", []):
        out[c["type"]] = c.get("fields", {})
    return out


class Moves:
    """The hero's reach, from its tuning. Heights in units above the take-off feet."""

    def __init__(self):
        f = field_defaults()
        f.update({k: v for k, v in prefab_fields("prefabs/player/Player.json")["Player"].items()
                  if isinstance(v, (int, float)) and not isinstance(v, bool)})
        self.speed = f["moveSpeed"]
        apex = f["timeToJumpApex"]
        self.g = 2 * f["maxJumpHeight"] / apex ** 2
        self.v_jump = self.g * apex
        self.v_air = math.sqrt(2 * self.g * f["minJumpHeight"])
        self.jumps = int(f["numberOfJumpMax"])
        self.dash = f["speedDogge"] * f["timeDogge"]
        spring = prefab_fields("prefabs/level/Spring.json")["Spring"]
        self.v_spring = float(spring["pushUp"])
        # After the flag the hero runs on at full speed while the finish panel waits to open,
        # held by the right camera limit with half its body past the screen's edge. The
        # run-out holds that run (a quarter more for the panel's pop-up) and half a hero.
        menu = open(os.path.join(ROOT, "src", "ui", "MenuManager.h"), encoding="utf-8").read()
        delay = float(re.search(r"kGameFinishDelay\s*=\s*([0-9.]+)", menu).group(1))
        self.run_out = self.speed * delay * 1.25 + 0.3

    def height(self, v):
        return v * v / (2 * self.g)

    def _fall_time(self, v, rise):
        """Seconds from take-off at upward speed v until the feet come down to `rise`."""
        d = v * v - 2 * self.g * rise
        return None if d < 0 else (v + math.sqrt(d)) / self.g

    def carry(self, v, rise):
        """(time in the air, horizontal run) of the best use of the jumps for `rise`, or None."""
        best = None
        t = self._fall_time(v, rise)
        if t is not None:
            best = t
        if self.jumps >= 2:
            # The air jump at the top of the first arc.
            top_t, top_h = v / self.g, self.height(v)
            t2 = self._fall_time(self.v_air, rise - top_h)
            if t2 is not None:
                best = max(best or 0, top_t + t2)
        return best

    def reaches(self, v, rise, gap):
        """Whether a take-off at upward speed v (0: walking off) lands `rise` higher after
        crossing `gap` units, within the margin. The dash adds its run once."""
        need_rise = rise / MARGIN if rise > 0 else rise
        t = self.carry(v, need_rise)
        if t is None:
            return False
        return gap <= MARGIN * (self.speed * t + self.dash)

    def figures(self):
        one = self.height(self.v_jump)
        two = one + (self.height(self.v_air) if self.jumps >= 2 else 0)
        flat = lambda v: self.speed * self.carry(v, 0)
        return {"jump height": one, "double jump height": two, "jump run": flat(self.v_jump),
                "dash": self.dash, "spring height": self.height(self.v_spring) + self.height(self.v_air),
                "finish run-out": self.run_out}


class Layout:
    def __init__(self, path):
        self.name = os.path.basename(path)
        self.header, rows = parse_layout(path)
        self.h, self.w = len(rows), len(rows[0])
        # grid[y][x] with y up from the bottom row
        self.grid = [list(rows[self.h - 1 - y]) for y in range(self.h)]
        self.classes = {k[len("class."):]: v for k, v in self.header.items() if k.startswith("class.")}
        self.platform_cells = set()
        for y in range(self.h):
            for x in range(self.w):
                c = self.grid[y][x]
                if self.classes.get(c) in PLATFORM_CLASSES:
                    self.add_platform(x, y, c)

    def add_platform(self, x, y, letter):
        """A platform's top is at the bottom of its cell; it carries the hero along its path."""
        width = 3 if self.classes[letter] in ("MovingPlatform", "LeverPlatform") else 2
        points = [(0, 0)]
        if "path." + letter in self.header:
            points = [tuple(p) for p in json.loads(self.header["path." + letter])]
        for (ax, ay), (bx, by) in zip(points, points[1:] or points):
            steps = max(1, int(max(abs(bx - ax), abs(by - ay))))
            for i in range(steps + 1):
                px = ax + (bx - ax) * i / steps
                py = ay + (by - ay) * i / steps
                for dx in range(-(width // 2), width - width // 2):
                    self.platform_cells.add((x + int(round(px)) + dx, y + int(round(py))))

    def at(self, x, y):
        if 0 <= y < self.h and 0 <= x < self.w:
            return self.grid[y][x]
        return "#" if y < 0 else " "

    def solid(self, x, y):
        return self.at(x, y) in SOLID or (self.at(x, y) == "[" and y == 0)

    def hazard(self, x, y):
        return self.at(x, y) in HAZARD or self.classes.get(self.at(x, y)) in HAZARD_CLASSES

    def floor(self, x, y):
        return self.solid(x, y) or self.at(x, y) in ONEWAY

    def stand(self, x, y):
        """The hero can stand with its feet at the bottom of cell (x, y)."""
        if self.solid(x, y) or self.hazard(x, y):
            return False
        return (x, y) in self.platform_cells or (self.floor(x, y - 1) and not self.hazard(x, y - 1))

    def find(self, letter):
        return [(x, y) for y in range(self.h) for x in range(self.w) if self.grid[y][x] == letter]


def runs_of(layout):
    """Stretches of stand cells one can walk along: (y, x0, x1, has_spring)."""
    runs = []
    for y in range(layout.h):
        x = 0
        while x < layout.w:
            if layout.stand(x, y):
                x0 = x
                while x + 1 < layout.w and layout.stand(x + 1, y):
                    x += 1
                runs.append((y, x0, x, any(layout.at(i, y) == "*" for i in range(x0, x + 1))))
            x += 1
    return runs


def stick_faces(layout):
    """Stick-wall faces the hero climbs by wall jumps: (air column, bottom y, top y)."""
    faces = []
    for x in range(layout.w):
        for side in (-1, 1):
            y = 0
            while y < layout.h:
                if layout.at(x, y) == "S" and not layout.solid(x + side, y):
                    y0 = y
                    while layout.at(x, y + 1) == "S" and not layout.solid(x + side, y + 1):
                        y += 1
                    faces.append((x + side, y0, y))
                y += 1
    return faces


def gap(a0, a1, b0, b1):
    return max(0, b0 - a1 - 1, a0 - b1 - 1)


def reachable(layout, moves):
    """The set of walking runs reachable from the StartPoint, and the climbable faces."""
    runs = runs_of(layout)
    starts = layout.find("P")
    if not starts:
        return None, runs
    sx, sy = starts[0]
    seen = {i for i, r in enumerate(runs) if r[0] == sy and r[1] <= sx <= r[2]}
    # Nodes: runs, plus the tops of stick-wall faces as places to jump from.
    faces = stick_faces(layout)
    face_tops = []
    todo = list(seen)
    reached_faces = set()
    while todo:
        i = todo.pop()
        y, x0, x1, spring = runs[i]
        v = moves.v_spring if spring else moves.v_jump
        for j, (ty, t0, t1, _) in enumerate(runs):
            if j not in seen and moves.reaches(v, ty - y, gap(x0, x1, t0, t1)):
                seen.add(j)
                todo.append(j)
        for k, (fx, fb, ft) in enumerate(faces):
            if k in reached_faces:
                continue
            rise = min(max(fb, y), ft) - y
            if moves.reaches(v, rise, gap(x0, x1, fx, fx)):
                reached_faces.add(k)
                # Climbed to the top, the hero jumps on from there.
                face_tops.append(len(runs))
                runs.append((ft + 1, fx, fx, False))
                seen.add(len(runs) - 1)
                todo.append(len(runs) - 1)
    return seen, runs


def touchable(layout, moves, runs, seen, x, y):
    """An object in cell (x, y) is touched if the hero's body (1.3 high) reaches its cell."""
    for i in seen:
        ry, r0, r1, spring = runs[i]
        v = moves.v_spring if spring else moves.v_jump
        if ry == y and r0 <= x <= r1:
            return True
        if moves.reaches(v, max(y - 1, ry) - ry, gap(r0, r1, x, x)):
            return True
    return False


def check(path, moves):
    layout = Layout(path)
    faults = []
    seen, runs = reachable(layout, moves)
    if seen is None:
        return [layout.name + ": no StartPoint (P)"]
    for letter, what in TARGETS.items():
        for x, y in layout.find(letter):
            if not touchable(layout, moves, runs, seen, x, y):
                faults.append("%s: %s at column %d, row %d from the bottom is out of reach" % (layout.name, what, x, y))
    # Water is a pit: only water from its surface down to the bottom of the map.
    # An object drawn under the surface (a swimmer) keeps its cell water, as the level
    # generator does.
    for x in range(layout.w):
        wet = [y for y in range(layout.h) if layout.at(x, y) in WATER]
        if wet:
            top = max(wet)
            under = set()
            for y in range(top, -1, -1):
                c = layout.at(x, y)
                if c in WATER or ((y + 1) in under | {top} and not layout.solid(x, y) and c != "["):
                    under.add(y)
            dry = [y for y in range(top) if y not in under and not (y == 0 and layout.at(x, y) == "[")]
            if dry:
                faults.append("%s: column %d has ground under its water (row %d): a pit that is not one"
                              % (layout.name, x, max(dry)))
    for x, y in layout.find("*"):
        for side in (-1, 1):
            if layout.solid(x + side, y):
                faults.append("%s: the spring at column %d, row %d is flush against a wall" % (layout.name, x, y))
    limit = layout.find("]")
    for fx, fy in layout.find("F"):
        right = (limit[0][0] + 1) if limit else layout.w
        need = moves.run_out
        if right - (fx + 0.5) < need:
            faults.append("%s: the finish flag is %.1f units from the right camera limit; the run-out needs %.1f"
                          % (layout.name, right - (fx + 0.5), need))
    return faults


def main(argv):
    # A bare name ("Level Map 9.txt", or without ".txt") means the layout of that name.
    paths = [a if os.path.exists(a) else os.path.join(HERE, "layouts", a if a.endswith(".txt") else a + ".txt")
             for a in argv] or sorted(glob.glob(os.path.join(HERE, "layouts", "*.txt")))
    moves = Moves()
    print("reach: " + ", ".join("%s %.2f" % kv for kv in moves.figures().items()) + " (before the %d%% margin)"
          % round(MARGIN * 100))
    faults = []
    for p in paths:
        faults += check(p, moves)
    for f in faults:
        print(f)
    print("%d layouts checked, %d faults" % (len(paths), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
