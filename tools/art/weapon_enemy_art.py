#!/usr/bin/env python3
"""Generates the weapon enemies: their sprite frames, two projectiles, the index, and one
animation controller per kind.

    python3 tools/art/weapon_enemy_art.py [root]

writes under root (default: this repository)
    data/art/weapon_enemies/<kind>/<state>_<n>.svg     every state of every kind
    data/art/weapon_enemies/fx/<effect>_<n>.svg        the fireball and the clay pot
    data/art/weapon_enemies/weapon_enemies.sprites.json
    data/animations/weapon_<kind>.controller.json

The weapon enemies are the armoured second wave of the moon: every kind wears the same
riveted plate (one steel, lit from the top left, outlined in the game's ink) over its own
body colour, and carries its weapon where it reads at a glance: a club brute, a lizard
that spits fire, a potter with a pot, a gunner with a shoulder cannon, a hive-keeper with
the hive on its back, and a rotor drone (its small copy, the mite, comes out of the hive).

Frame contract: facing right; walkers stand on the ground line of a 128 x 128 canvas (the
pivot 64, 120); the drone hangs from its centre.
"""

import json
import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from enemy_art import controller_json  # noqa: E402  (the controllers are laid out like the first enemies')
from hero_svg import INK, circle, compact_json, document, ellipse, group, limb, poly, stroke  # noqa: E402

WHITE = "#ffffff"
FLAME, FLAME_D, FLAME_CORE = "#ff7a2e", "#d4481c", "#ffe27a"
PLATE, PLATE_D, PLATE_SHINE = "#b9c2d6", "#7d869e", "#eef2fa"
CLAY, CLAY_D = "#c9773f", "#95522a"

SIZE = 128
GROUND = 120.0

# Body colour, dark shade, eye colour per kind: none the hero or the first enemies use.
KINDS = {
    "brute": dict(body="#7c5a9e", dark="#573e73", eye="#ffd23f", height=1.15, width=1.2),
    "lizard": dict(body="#4fb286", dark="#347d5d", eye="#ffe14a", height=0.95, width=1.0),
    "potter": dict(body="#c48d5a", dark="#8f6038", eye=INK, height=0.9, width=1.05),
    "gunner": dict(body="#5a7fb8", dark="#3d5a88", eye="#ff6a5a", height=1.0, width=1.05),
    "hive": dict(body="#d9b338", dark="#a8862a", eye=INK, height=1.0, width=1.1),
    "drone": dict(body="#9a4fb0", dark="#6c3580", eye="#7df9ff", height=1.0, width=1.0),
}


def rot(p, c, deg):
    a = math.radians(deg)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * math.cos(a) - y * math.sin(a), c[1] + x * math.sin(a) + y * math.cos(a))


def tint_parts(parts, pose):
    """Dying frames tip over, sink and fade."""
    out = parts
    if pose.get("fade", 1.0) < 1.0 or pose.get("tilt") or pose.get("sink"):
        cx, cy = 64, GROUND
        t = f"translate(0 {pose.get('sink', 0):.1f}) rotate({pose.get('tilt', 0):.1f} {cx} {cy})"
        return group(out, t, opacity=pose.get("fade", 1.0))
    return out


# ---------------------------------------------------------------- walkers


def walker(kind, pose):
    k = KINDS[kind]
    body = WHITE if pose.get("flash") else k["body"]
    dark = PLATE_SHINE if pose.get("flash") else k["dark"]
    h, w = k["height"], k["width"]
    bob = pose.get("bob", 0.0)
    lean = pose.get("lean", 0.0)
    step = pose.get("step", 0.0)  # -1 .. 1, which leg is forward
    hip = (64.0, GROUND - 22 * h + bob)
    out = []
    # Legs: armoured shins with steel boots.
    for side, sgn in (("far", -1), ("near", 1)):
        foot = (64 + sgn * 6 * w + step * sgn * 9, GROUND - 2 - max(0.0, step * sgn) * 5)
        knee = ((hip[0] + foot[0]) / 2 + 3, (hip[1] + foot[1]) / 2)
        out += limb([hip, knee, foot], 8.5 * w, dark if side == "far" else body)
        out.append(poly([(foot[0] - 6, foot[1] + 2), (foot[0] + 8, foot[1] + 2), (foot[0] + 7, foot[1] - 5),
                         (foot[0] - 5, foot[1] - 5)], PLATE_D if side == "far" else PLATE))
    # Torso: a rounded body under a riveted breastplate.
    top = (64.0 + lean * 0.4, hip[1] - 34 * h)
    centre = ((hip[0] + top[0]) / 2, (hip[1] + top[1]) / 2)
    if kind == "hive":
        # The hive rides on the back: stacked clay rings with a dark door.
        back = (centre[0] - 20 * w, centre[1] - 4)
        for i, r in enumerate((14.0, 12.0, 9.0)):
            out.append(ellipse((back[0], back[1] - i * 9), r * w, 6.5, CLAY if i % 2 == 0 else CLAY_D, INK))
        out.append(ellipse((back[0] + 4, back[1] + 2), 3.5, 4.5, INK))
    if kind == "gunner":
        # The cannon strap behind the body.
        out.append(stroke([(centre[0] - 14, centre[1] + 10), (centre[0] + 10, top[1] + 4)], 4.0, INK))
    out.append(ellipse(centre, 19 * w, 21 * h, body, INK, rotate=lean))
    plate = [(centre[0] - 14 * w, centre[1] - 12 * h), (centre[0] + 15 * w, centre[1] - 13 * h),
             (centre[0] + 13 * w, centre[1] + 9 * h), (centre[0] - 12 * w, centre[1] + 10 * h)]
    out.append(poly([rot(p, centre, lean) for p in plate], PLATE))
    out.append(stroke([rot((centre[0] - 9 * w, centre[1] - 9 * h), centre, lean),
                       rot((centre[0] + 8 * w, centre[1] - 10 * h), centre, lean)], 2.2, PLATE_SHINE))
    for rx in (-9, 9):
        out.append(circle(rot((centre[0] + rx * w, centre[1] + 5 * h), centre, lean), 1.6, PLATE_D))
    # Head: each kind its own.
    head = (top[0] + 4 + lean * 0.3, top[1] - 6 * h)
    out += head_of(kind, head, k, body, dark, pose)
    # Arm and weapon in front.
    out += arm_of(kind, centre, k, body, pose)
    out += list(pose.get("fx", []))
    return tint_parts(out, pose)


def head_of(kind, c, k, body, dark, pose):
    out = []
    hurt = pose.get("hurt", False)
    if kind == "lizard":
        # A long snout under a steel cap; the jaw opens to spit.
        jaw = pose.get("jaw", 0.0)
        out.append(poly([(c[0] - 10, c[1] - 8), (c[0] + 20, c[1] - 4), (c[0] + 21, c[1] + 2), (c[0] - 9, c[1] + 6)],
                        body))
        out.append(poly([(c[0] - 8, c[1] + 5), (c[0] + 18, c[1] + 3 + jaw * 7), (c[0] + 16, c[1] + 8 + jaw * 8),
                         (c[0] - 6, c[1] + 11)], dark))
        if jaw > 0.2:
            out.append(circle((c[0] + 19, c[1] + 3 + jaw * 3), 3.0 * jaw, FLAME_CORE))
        out.append(poly([(c[0] - 12, c[1] - 7), (c[0] + 6, c[1] - 14), (c[0] + 10, c[1] - 6), (c[0] - 10, c[1] - 3)],
                        PLATE))
        out += eye((c[0] + 7, c[1] - 3), k["eye"], hurt)
        return out
    r = 13.0 if kind != "brute" else 15.0
    out.append(circle(c, r, body, INK))
    if kind == "brute":
        # A full helm with a slit and two short horns.
        out.append(poly([(c[0] - 15, c[1] - 2), (c[0] - 12, c[1] - 15), (c[0] + 13, c[1] - 15), (c[0] + 16, c[1] - 1),
                         (c[0] + 14, c[1] + 9), (c[0] - 13, c[1] + 9)], PLATE))
        out.append(stroke([(c[0] - 2, c[1] - 1), (c[0] + 14, c[1] - 1)], 3.5, INK))
        out.append(stroke([(c[0] + 4, c[1] - 1), (c[0] + 10, c[1] - 1)], 1.6, k["eye"]))
        for sx in (-1, 1):
            out.append(poly([(c[0] + sx * 9, c[1] - 13), (c[0] + sx * 17, c[1] - 24), (c[0] + sx * 13, c[1] - 11)],
                            "#efe3c4"))
        return out
    # An open helmet for the others.
    out.append(poly([(c[0] - 14, c[1] - 1), (c[0] - 10, c[1] - 13), (c[0] + 9, c[1] - 14), (c[0] + 14, c[1] - 4),
                     (c[0] + 2, c[1] - 5)], PLATE))
    out += eye((c[0] + 6, c[1] + 1), k["eye"], hurt)
    if kind == "hive":
        out.append(ellipse((c[0] + 3, c[1] + 8), 6.5, 2.6, "#3b3243"))  # a beekeeper's veil ring
    if kind == "gunner":
        out.append(circle((c[0] + 10, c[1] + 1), 4.2, "none", "#ff6a5a", 1.6))  # a sighting lens
    return out


def eye(c, colour, hurt):
    if hurt:
        return [stroke([(c[0] - 3, c[1] - 3), (c[0] + 3, c[1] + 3)], 2.0, INK),
                stroke([(c[0] - 3, c[1] + 3), (c[0] + 3, c[1] - 3)], 2.0, INK)]
    return [circle(c, 3.4, WHITE, INK, 1.6), circle((c[0] + 1, c[1]), 1.7, colour if colour != INK else INK)]


def arm_of(kind, centre, k, body, pose):
    a = pose.get("arm", 0.0)  # the weapon arm's swing in degrees, + forward/up
    shoulder = (centre[0] + 6, centre[1] - 10)
    hand = rot((shoulder[0] + 4, shoulder[1] + 18), shoulder, -a)
    out = []
    if kind == "brute":
        # A studded club held over the shoulder, swung down in front.
        tip = rot((hand[0] - 4, hand[1] - 30), hand, -a * 0.6)
        out += limb([hand, tip], 7.0, "#8a5a3c")
        out.append(circle(tip, 9.0, "#8a5a3c", INK))
        for d in (0, 120, 240):
            out.append(circle(rot((tip[0] + 8, tip[1]), tip, d + a), 2.4, PLATE, INK, 1.4))
    elif kind == "potter":
        pot = pose.get("pot", True)
        if pot:
            out += clay_pot((hand[0] + 2, hand[1] - 6), 7.5)
    elif kind == "gunner":
        # The cannon sits on the shoulder and kicks back on a shot.
        kick = pose.get("kick", 0.0)
        base = (shoulder[0] - 14 - kick, shoulder[1] - 4)
        muzzle = (shoulder[0] + 24 - kick, shoulder[1] - 10)
        out += limb([base, muzzle], 11.0, "#4a4f66")
        out.append(stroke([(base[0] + 4, base[1] - 3), (muzzle[0] - 4, muzzle[1] - 3)], 2.0, "#8d93a8"))
        out.append(circle(muzzle, 6.0, "#34384c", INK))
        if pose.get("flash_muzzle"):
            out.append(circle((muzzle[0] + 7, muzzle[1]), 7.0, FLAME_CORE, None, 0, opacity=0.9))
            out.append(circle((muzzle[0] + 7, muzzle[1]), 11.0, FLAME, None, 0, opacity=0.4))
    elif kind == "hive":
        if pose.get("bees"):
            for i, (dx, dy) in enumerate(pose["bees"]):
                out += bee((centre[0] - 20 + dx, centre[1] - 26 + dy), i)
    out += limb([shoulder, hand], 7.0, body)
    out.append(circle(hand, 4.2, PLATE, INK, 2.0))
    return out


def clay_pot(c, r):
    return [ellipse(c, r, r * 0.9, CLAY, INK), ellipse((c[0], c[1] - r * 0.8), r * 0.45, r * 0.22, CLAY_D, INK, 1.6),
            stroke([(c[0] - r * 0.5, c[1] - r * 0.2), (c[0] - r * 0.2, c[1] - r * 0.5)], 1.8, "#e9a36a")]


def bee(c, i):
    return [ellipse((c[0] - 1, c[1] - 3), 3.0, 2.0, WHITE, None, 0, opacity=0.8),
            ellipse(c, 3.6, 2.6, "#ffd23f", INK, 1.2), stroke([(c[0] - 0.5, c[1] - 2.4), (c[0] - 0.5, c[1] + 2.4)], 1.2, INK)]


# ---------------------------------------------------------------- the drone


def drone(pose):
    k = KINDS["drone"]
    c = (64.0, 64.0 + pose.get("bob", 0.0))
    body = WHITE if pose.get("flash") else k["body"]
    out = []
    spin = pose.get("rotor", 0.0)
    # The rotor: two blades seen edge-on, their width changing with the spin.
    w = 26 * abs(math.cos(math.radians(spin)))
    out.append(stroke([(c[0], c[1] - 22), (c[0], c[1] - 30)], 3.0, INK))
    out.append(ellipse((c[0], c[1] - 31), max(w, 3.0), 3.0, PLATE, INK, 1.6))
    out.append(ellipse(c, 22, 19, body, INK))
    out.append(poly([(c[0] - 18, c[1] - 6), (c[0] + 18, c[1] - 7), (c[0] + 14, c[1] + 8), (c[0] - 14, c[1] + 8)], PLATE))
    out.append(stroke([(c[0] - 12, c[1] - 3), (c[0] + 10, c[1] - 4)], 2.0, PLATE_SHINE))
    # One big lens and two claws underneath.
    out.append(circle((c[0] + 9, c[1] + 1), 6.5, INK))
    out.append(circle((c[0] + 9, c[1] + 1), 4.2, k["eye"] if not pose.get("hurt") else "#ff6a5a"))
    out.append(circle((c[0] + 10.5, c[1] - 0.5), 1.4, WHITE))
    claw = pose.get("claw", 0.0)
    for sx in (-1, 1):
        base = (c[0] + sx * 8, c[1] + 16)
        tip = (c[0] + sx * (10 + claw * 4), c[1] + 26 - claw * 2)
        out += limb([base, tip], 3.0, "#4a4f66")
    if pose.get("sparks"):
        for dx, dy in pose["sparks"]:
            out.append(circle((c[0] + dx, c[1] + dy), 2.0, "#ffe14a", None, 0))
    return tint_parts(out, dict(pose, sink=pose.get("sink", 0.0)))


# ---------------------------------------------------------------- the frames of each kind


def walk_poses(n=6, lean=4.0):
    return [dict(step=math.sin(i / n * 2 * math.pi), bob=-abs(math.sin(i / n * 2 * math.pi)) * 2.5, lean=lean,
                 arm=6 * math.sin(i / n * 2 * math.pi)) for i in range(n)]


def idle_poses(n=4):
    return [dict(bob=(1 - math.cos(i / n * 2 * math.pi)) * 1.0, arm=2 * math.sin(i / n * 2 * math.pi)) for i in range(n)]


def hurt_poses():
    return [dict(hurt=True, lean=-12.0, bob=1.0, flash=True), dict(hurt=True, lean=-8.0)]


def die_poses():
    return [dict(hurt=True, lean=-10.0, tilt=-10.0), dict(hurt=True, tilt=-40.0, sink=2.0),
            dict(hurt=True, tilt=-75.0, sink=6.0, fade=0.8), dict(hurt=True, tilt=-90.0, sink=8.0, fade=0.45)]


def attack_of(kind):
    """(state, trigger, poses, fps, markers, events) of the kind's weapon."""
    if kind == "brute":
        poses = [dict(arm=60.0, lean=-8.0), dict(arm=100.0, lean=-12.0), dict(arm=-40.0, lean=14.0, step=0.6),
                 dict(arm=-60.0, lean=10.0, step=0.6), dict(arm=0.0, lean=4.0)]
        return "attack", "attack", poses, 10, {}, []
    if kind == "lizard":
        fire = [circle((112.0, 54.0), 6.0, FLAME_CORE, None, 0), circle((112.0, 54.0), 10.0, FLAME, None, 0, opacity=0.5)]
        poses = [dict(jaw=0.3, lean=-6.0), dict(jaw=0.8, lean=-10.0), dict(jaw=1.0, lean=8.0, fx=fire),
                 dict(jaw=0.4, lean=4.0)]
        return "throw", "throw", poses, 10, {"releaseFrame": 2}, [{"frame": "releaseFrame", "function": "AnimFire"}]
    if kind == "potter":
        # The pot leaves the hand on the third frame; the pot itself is thrown by the code.
        poses = [dict(arm=-40.0, lean=-8.0), dict(arm=60.0, lean=-4.0), dict(arm=120.0, lean=10.0, pot=False),
                 dict(arm=40.0, lean=6.0, pot=False)]
        return "throw", "throw", poses, 10, {}, []
    if kind == "gunner":
        poses = [dict(lean=-4.0), dict(kick=6.0, lean=-8.0, flash_muzzle=True), dict(kick=3.0, lean=-4.0), dict()]
        return "fire", "fire", poses, 10, {}, []
    if kind == "hive":
        swarm = [[(0, 0)], [(6, -6), (-4, -4)], [(14, -12), (2, -10), (-6, -6)], [(22, -16), (8, -14)]]
        poses = [dict(lean=-6.0, bees=swarm[0]), dict(lean=-10.0, bees=swarm[1]), dict(lean=2.0, bees=swarm[2]),
                 dict(lean=4.0, bees=swarm[3])]
        return "spawn", "spawn", poses, 8, {"spawnFrame": 2}, [{"frame": "spawnFrame", "function": "AnimSpawn"}]
    raise ValueError(kind)


def states_of(kind):
    """(state, poses, fps, loop, markers) of every clip of the kind."""
    if kind == "drone":
        fly = [dict(rotor=i * 45.0, bob=[0.0, 1.5, 2.5, 1.5][i % 4]) for i in range(4)]
        return [
            ("idle", fly, 12, True, {}),
            ("walk", fly, 16, True, {}),
            ("hurt", [dict(rotor=0.0, hurt=True, flash=True, sparks=[(-20, -6), (18, 10)]),
                      dict(rotor=45.0, hurt=True, sparks=[(-16, 12)])], 10, False, {}),
            ("die", [dict(rotor=0.0, hurt=True, tilt=20.0, sparks=[(-14, -4), (16, 8)]),
                     dict(rotor=20.0, hurt=True, tilt=50.0, sink=6.0),
                     dict(rotor=10.0, hurt=True, tilt=80.0, sink=14.0, fade=0.7),
                     dict(rotor=0.0, hurt=True, tilt=100.0, sink=22.0, fade=0.35)], 8, False, {}),
        ]
    state, _, poses, fps, markers, _ = attack_of(kind)
    return [
        ("idle", idle_poses(), 6, True, {}),
        ("walk", walk_poses(lean=6.0 if kind == "brute" else 4.0), 10, True, {}),
        (state, poses, fps, False, markers),
        ("hurt", hurt_poses(), 10, False, {}),
        ("die", die_poses(), 8, False, {}),
    ]


def render(kind, pose):
    parts = drone(pose) if kind == "drone" else walker(kind, pose)
    return document(SIZE, SIZE, parts)


# ---------------------------------------------------------------- projectiles


def fx_fireball():
    frames = []
    for i in range(4):
        wob = math.sin(i / 4 * 2 * math.pi)
        tail = [(4.0, 16.0 + wob * 2), (14.0, 9.0), (22.0, 16.0), (14.0, 23.0)]
        frames.append([poly(tail, FLAME_D, INK, 1.4, opacity=0.8), circle((20.0, 16.0), 9.0, FLAME, INK, 1.6),
                       circle((22.0, 15.0), 5.0 + 0.6 * wob, FLAME_CORE)])
    return frames


def fx_pot():
    return [clay_pot((16.0, 17.0), 10.0)]


FX = [("fireball", fx_fireball, (32, 32), 12, True), ("pot", fx_pot, (32, 32), 0, False)]

# ---------------------------------------------------------------- controllers

PARAMETERS = [
    {"name": "speed", "type": "float"},
    {"name": "attack", "type": "trigger"},
    {"name": "throw", "type": "trigger"},
    {"name": "spawn", "type": "trigger"},
    {"name": "fire", "type": "trigger"},
    {"name": "idle", "type": "trigger"},
    {"name": "hurt", "type": "trigger"},
    {"name": "die", "type": "trigger"},
]


def controller(kind):
    back = [{"to": "idle", "exitTime": 1}]
    attack = [] if kind == "drone" else [attack_of(kind)]
    to_attack = [{"to": a[0], "conditions": [{"param": a[1]}]} for a in attack]
    states = [
        {"name": "idle", "clip": {"state": "idle"},
         "transitions": to_attack + [{"to": "walk", "conditions": [{"param": "speed", "op": ">", "value": 0.1}]}]},
        {"name": "walk", "clip": {"state": "walk"},
         "transitions": to_attack + [{"to": "idle", "conditions": [{"param": "speed", "op": "<", "value": 0.1}]}]},
    ]
    for state, _, _, _, _, events in attack:
        clip = {"state": state}
        if events:
            clip["events"] = events
        states.append({"name": state, "clip": clip, "transitions": back})
    states += [{"name": "hurt", "clip": {"state": "hurt"}, "transitions": back},
               {"name": "die", "clip": {"state": "die"}}]
    return {
        "spriteSet": {"sprites": "art/weapon_enemies/weapon_enemies.sprites.json", "character": kind},
        "parameters": PARAMETERS,
        "defaultState": "idle",
        "anyState": [{"to": "die", "conditions": [{"param": "die"}]},
                     {"to": "hurt", "conditions": [{"param": "hurt"}], "canTransitionToSelf": True}],
        "states": states,
    }


# ---------------------------------------------------------------- output


def main(root):
    data = os.path.join(root, "data")
    art = os.path.join(data, "art", "weapon_enemies")
    index = {"pixelsPerUnit": 64, "facing": "right", "characters": {}, "effects": {}}
    for kind in KINDS:
        os.makedirs(os.path.join(art, kind), exist_ok=True)
        pivot = [64, 64] if kind == "drone" else [64, int(GROUND)]
        states = {}
        for state, poses, fps, loop, markers in states_of(kind):
            files = []
            for n, pose in enumerate(poses):
                rel = f"art/weapon_enemies/{kind}/{state}_{n}.svg"
                with open(os.path.join(data, rel), "w") as f:
                    f.write(render(kind, pose))
                files.append(rel)
            states[state] = dict(frames=files, fps=fps, loop=loop, size=[SIZE, SIZE], pivot=pivot, **markers)
        index["characters"][kind] = {"states": states}
        os.makedirs(os.path.join(data, "animations"), exist_ok=True)
        with open(os.path.join(data, "animations", f"weapon_{kind}.controller.json"), "w") as f:
            f.write(controller_json(controller(kind)))
    os.makedirs(os.path.join(art, "fx"), exist_ok=True)
    for name, build, (w, h), fps, loop in FX:
        files = []
        for n, body in enumerate(build()):
            rel = f"art/weapon_enemies/fx/{name}_{n}.svg"
            with open(os.path.join(data, rel), "w") as f:
                f.write(document(w, h, body))
            files.append(rel)
        index["effects"][name] = dict(frames=files, fps=fps, loop=loop, size=[w, h], pivot=[w // 2, h // 2])
    with open(os.path.join(art, "weapon_enemies.sprites.json"), "w") as f:
        f.write(compact_json(index))


if __name__ == "__main__":
    # The optional argument is the folder whose data/ receives the files (default: this repo).
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
