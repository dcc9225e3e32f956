"""Level objects of Moon Meadow: pick-ups, flags, switches, gates, blocks, chests.

Writes one SVG per frame into data/art/objects/ and the index objects.sprites.json
(frames, fps, loop, pivot in the frame's pixels, y down). Pick-ups are 48x48 with the
pivot in the centre; things standing on the ground have the pivot at the middle of
their bottom edge, so placing them at a tile's surface needs no offset.
"""
import json
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
from world_svg import PAL, OUT, Doc, Path, poly, line, ell, rect, rrect, smooth, star, ring_sector, crescent, arc_pts  # noqa: E402

P = PAL


def outlined_line(d, pts, w, color, ow=3, curve=False):
    """A thick coloured stroke with a dark rim: the dark line first, the colour on top."""
    p = smooth(pts, closed=False) if curve else line(pts)
    d.add(p, stroke=OUT, sw=w + 2 * ow)
    d.add(p, stroke=color, sw=w)


def glow(d, cx, cy, r, color, strength=1.0):
    d.add(ell(cx, cy, r), fill=color, op=round(0.12 * strength, 3))
    d.add(ell(cx, cy, r * 0.68), fill=color, op=round(0.18 * strength, 3))


# ------------------------------------------------------------------ pick-ups
def coin(k):
    """Frame k of 6 of a half turn; the coin's two faces look alike so the loop closes."""
    d = Doc(48, 48)
    th = math.radians(k * 30)
    s = abs(math.cos(th))
    side = math.sin(th) * 5 * (1 if math.cos(th) >= 0 else -1)
    cx, cy, r = 24, 24, 19
    if s < 0.1:
        d.fs(rrect(21, 5, 6, 38, 3), P["gold2"], 2.5)
        d.add(rect(22.5, 8, 1.5, 32), fill=P["gold3"])
        return d
    # The rim seen edge-on, then the face.
    d.fs(ell(cx + side * 0.5, cy, r * s + abs(side) * 0.5, r), P["gold2"], 2.5)
    fx = cx - side * 0.5
    d.fs(ell(fx, cy, r * s, r), P["gold"], 2.5)
    d.add(ell(fx, cy, r * s * 0.72, r * 0.72), stroke=P["gold2"], sw=2)
    moon = crescent(fx, cy, 9, 5).scale(s, 1, fx, cy)
    d.add(moon, fill=P["gold2"])
    d.add(Path().M(fx - r * s * 0.72, cy - 6).C(fx - r * s * 0.7, cy - 13, fx - r * s * 0.4, cy - 16, fx - r * s * 0.05, cy - 16.5),
          stroke=P["gold3"], sw=2.5)
    return d


def heart_path(cx, cy, s):
    return (Path().M(cx, cy + 15 * s).C(cx - 8 * s, cy + 8 * s, cx - 18 * s, cy + 1 * s, cx - 18 * s, cy - 7 * s)
            .C(cx - 18 * s, cy - 14 * s, cx - 13 * s, cy - 18 * s, cx - 8.5 * s, cy - 18 * s)
            .C(cx - 4 * s, cy - 18 * s, cx - 1 * s, cy - 15 * s, cx, cy - 11 * s)
            .C(cx + 1 * s, cy - 15 * s, cx + 4 * s, cy - 18 * s, cx + 8.5 * s, cy - 18 * s)
            .C(cx + 13 * s, cy - 18 * s, cx + 18 * s, cy - 14 * s, cx + 18 * s, cy - 7 * s)
            .C(cx + 18 * s, cy + 1 * s, cx + 8 * s, cy + 8 * s, cx, cy + 15 * s).Z())


def heart_into(d, cx, cy, s):
    d.fs(heart_path(cx, cy, s), P["red"], 3)
    d.add(Path().M(cx + 15 * s, cy - 8 * s).C(cx + 15 * s, cy + 1 * s, cx + 6 * s, cy + 7 * s, cx, cy + 11 * s)
          .L(cx, cy + 13.5 * s).C(cx + 8 * s, cy + 7 * s, cx + 16.5 * s, cy - 1 * s, cx + 16.5 * s, cy - 8 * s).Z(), fill=P["red2"])
    d.add(ell(cx - 9 * s, cy - 9 * s, 4 * s, 3 * s), fill=P["white"], op=0.85)


def heart():
    d = Doc(48, 48)
    heart_into(d, 24, 26, 1.05)
    return d


def shuriken(d, cx, cy, r, rot=0, color=None):
    d.fs(star(cx, cy, r, r * 0.32, 4, rot - 90), color or P["stone3"], 2.5)
    # Shade the lower blades, punch the centre hole.
    pts = [(cx + r * 0.32 * math.cos(math.radians(rot + 45)), cy + r * 0.32 * math.sin(math.radians(rot + 45))),
           (cx + r * math.cos(math.radians(rot + 90)), cy + r * math.sin(math.radians(rot + 90))), (cx, cy)]
    d.add(poly(pts), fill=P["stone"])
    d.fs(ell(cx, cy, r * 0.16), P["stone2"], 1.5)


def dart_pack():
    d = Doc(48, 48)
    shuriken(d, 16, 15, 10, 10)
    shuriken(d, 32, 12, 10, -15)
    # A cloth pouch with a drawstring.
    d.fs(Path().M(8, 24).C(6, 36, 12, 44, 24, 44).C(36, 44, 42, 36, 40, 24).Z(), "#6a5aa8", 3)
    d.add(Path().M(30, 26).C(36, 28, 38, 34, 34, 40).C(38, 38, 40, 30, 38, 25).Z(), fill="#4d3f85")
    d.fs(rrect(6, 20, 36, 8, 4), "#8676c8", 2.5)
    d.fs(ell(24, 24, 3.5), P["gold"], 2)
    return d


def triple_dart():
    d = Doc(48, 48)
    glow(d, 24, 25, 23, P["teal"], 1.2)
    for cx, cy, rot in ((12, 30, 10), (36, 30, -10), (24, 15, 0)):
        shuriken(d, cx, cy, 10.5, rot, P["teal3"])
    d.add(line([(13, 44), (24, 40), (35, 44)]), stroke=P["teal"], sw=3)
    return d


def scroll(k):
    d = Doc(48, 48)
    glow(d, 24, 24, 22 + 2 * k, P["teal"], 1.0 + 0.5 * k)
    d.fs(rrect(9, 14, 30, 21, 2), P["paper"], 3)
    d.add(rect(10.5, 28, 27, 5.5), fill=P["paper2"])
    for x in (9, 39):
        d.fs(rrect(x - 4, 10, 8, 29, 4), P["wood"], 2.5)
        d.add(rect(x + 0.5, 12, 2, 25), fill=P["wood2"])
    d.add(line([(15, 20), (33, 20)]), stroke=P["teal2"], sw=2)
    d.add(line([(15, 25), (28, 25)]), stroke=P["teal2"], sw=2)
    d.fs(rrect(21, 30, 6, 12, 1.5), P["teal"], 2)
    # Sparkles brighter on the second frame.
    for sx, sy, sr in ((40, 8, 4 + k), (6, 40, 3 + k)):
        d.add(star(sx, sy, sr, sr * 0.3, 4), fill=P["teal3"])
    return d


def key_into(d, cx, cy, s=1.0, rot=-40):
    bow = Path().add(ell(0, 0, 9)).add(ell(0, 0, 4).scale(1, 1))
    shaft = poly([(7, -2.5), (28, -2.5), (28, 2.5), (7, 2.5)])
    teeth = poly([(19, 2), (19, 9), (23, 9), (23, 2)]).add(poly([(25, 2), (25, 7), (28, 7), (28, 2)]))
    body = Path().add(shaft).add(teeth)
    tf = lambda p: p.scale(s).rotate(rot).move(cx, cy)
    d.fs(tf(body), P["gold"], 3)
    d.add(tf(bow), fill=P["gold"], stroke=OUT, sw=3, rule="evenodd")
    d.add(tf(ring_sector(0, 0, 4, 9, 20, 160)), fill=P["gold2"])
    d.add(tf(poly([(9, 1), (28, 1), (28, 2.5), (9, 2.5)])), fill=P["gold2"])
    d.add(tf(Path().add(ell(0, 0, 9)).add(ell(0, 0, 4))), stroke=OUT, sw=2.5)
    d.add(tf(line([(-5, -5), (-2, -7)])), stroke=P["gold3"], sw=2)


def key():
    d = Doc(48, 48)
    key_into(d, 12, 34, 1.2, -40)
    return d


def magnet():
    d = Doc(48, 48)
    u = [(12, 10), (12, 26), (16, 36), (24, 39), (32, 36), (36, 26), (36, 10)]
    p = smooth(u, closed=False)
    d.add(p, stroke=OUT, sw=17)
    d.add(p, stroke=P["red"], sw=11)
    d.add(smooth([(33.5, 12), (33.5, 26), (30, 34)], closed=False), stroke=P["red2"], sw=3.5)
    for x in (12, 36):
        d.fs(rect(x - 7, 5, 14, 9), P["stone3"], 3)
        d.add(rect(x + 1, 6.5, 4.5, 6), fill=P["stone"])
    for sx, sy in ((4, 4), (44, 4)):
        d.add(line([(sx, sy + 8), (sx, sy + 14)]), stroke=P["gold"], sw=2.5)
    return d


def boot_into(d, cx, cy, s=1.0):
    tf = lambda p: p.scale(s).move(cx, cy)
    boot = Path().M(-8, -16).L(6, -16).L(6, 2).C(12, 3, 19, 5, 20, 10).L(20, 14).L(-10, 14).L(-10, 4).Z()
    d.fs(tf(boot), P["teal"], 3)
    d.add(tf(poly([(-10, 8), (20, 8), (20, 14), (-10, 14)])), fill=P["teal2"])
    d.add(tf(line([(-10, 8), (20, 8)])), stroke=OUT, sw=2)
    d.fs(tf(rrect(-10, -20, 18, 6, 3)), P["paper"], 2.5)
    # A gold wing on the heel.
    wing = Path().M(-8, -8).C(-14, -14, -20, -14, -24, -10).C(-20, -9, -18, -7, -20, -4).C(-16, -5, -13, -3, -14, 0).C(-11, -2, -9, -3, -8, -4).Z()
    d.fs(tf(wing), P["gold"], 2.5)
    d.add(tf(line([(-18, -8), (-12, -6)])), stroke=P["gold2"], sw=1.5)


def speed_boot():
    d = Doc(48, 48)
    for y in (16, 23, 30):
        d.add(line([(2, y), (9 - (y == 23) * 3, y)]), stroke=P["teal3"], sw=2.5, op=0.9)
    boot_into(d, 26, 28, 0.95)
    return d


def amulet_into(d, cx, cy, s, k):
    tf = lambda p: p.scale(s).move(cx, cy)
    for i in range(8):
        a = i * 45 + k * 22.5
        ray = poly([(math.cos(math.radians(a - 6)) * 14, math.sin(math.radians(a - 6)) * 14),
                    (math.cos(math.radians(a)) * 23, math.sin(math.radians(a)) * 23),
                    (math.cos(math.radians(a + 6)) * 14, math.sin(math.radians(a + 6)) * 14)])
        d.add(tf(ray), fill=P["gold3"], op=0.8)
    d.add(tf(line([(-9, -14), (0, -20), (9, -14)])), stroke=OUT, sw=5)
    d.add(tf(line([(-9, -14), (0, -20), (9, -14)])), stroke=P["gold2"], sw=2)
    d.fs(tf(ell(0, 0, 14)), P["gold"], 3)
    d.add(tf(ring_sector(0, 0, 9.5, 13, 20, 160)), fill=P["gold2"])
    d.fs(tf(poly([(0, -9), (8, 0), (0, 9), (-8, 0)])), P["teal"], 2.5)
    d.add(tf(poly([(0, 0), (8, 0), (0, 9)])), fill=P["teal2"])
    d.add(tf(poly([(-4, -1), (0, -6), (1, -4), (-2, -0.5)])), fill=P["teal3"])


def god_item(k):
    d = Doc(48, 48)
    glow(d, 24, 25, 23, P["teal"], 1.0 + 0.6 * k)
    amulet_into(d, 24, 26, 0.95, k)
    return d


def transformed(doc, fn):
    """A copy of a drawing with every shape's points mapped by fn (stroke widths stay)."""
    d = Doc(doc.w, doc.h, doc.merge)
    d.items = [(layer, seq, key, path.map(fn)) for layer, seq, key, path in doc.items]
    d.defs, d.seq = list(doc.defs), doc.seq
    return d


IDLE_FRAMES = 4


def idle(draw, k, beat=False):
    """Frame k of a pick-up's idle loop: it bobs up and down (a heart beats instead) and a
    glint twinkles at its upper right on the top of the bob, so a waiting pick-up reads as
    something to take. Frame 0 is the still drawing itself."""
    d = draw()
    if k == 0:
        return d
    t = math.sin(2 * math.pi * k / IDLE_FRAMES)
    if beat:
        s = 1 + 0.07 * t
        d = transformed(d, lambda q: (24 + (q[0] - 24) * s, 26 + (q[1] - 26) * s))
    else:
        d = transformed(d, lambda q: (q[0], q[1] - 2.5 * t))
    if k == 1:
        d.add(star(39, 9, 5, 1.4, 4), fill=P["white"], op=0.9)
    return d


# --------------------------------------------------------------- flags, springs
def checkpoint(state, k=0):
    """Checkpoint post 64x128: 'down' has the banner furled at the foot, 'up' waves at the top."""
    d = Doc(64, 128)
    d.fs(rrect(10, 116, 30, 10, 3), P["stone"], 3)
    d.fs(rect(21, 14, 8, 104), P["stone2"], 3)
    d.add(rect(25, 16, 2.5, 100), fill=P["stone"])
    if state == "down":
        d.fs(rrect(12, 96, 26, 16, 5), P["teal2"], 3)
        d.add(line([(17, 100), (17, 108)]), stroke=P["teal"], sw=2)
        d.fs(ell(25, 12, 6), P["stone3"], 3)
        return d
    ph = k * 2 * math.pi / 3
    top, h, x0, x1 = 18, 36, 29, 63
    wav = lambda x, y: y + 3.5 * math.sin(ph + (x - x0) / 9) * (x - x0) / (x1 - x0)
    upper = [(x, wav(x, top)) for x in range(x0, x1 + 1, 4)]
    lower = [(x, wav(x, top + h) - 5 * (x - x0) / (x1 - x0)) for x in range(x1, x0 - 1, -4)]
    d.fs(poly(upper + [(x1 - 6, wav(x1, top + h * 0.55))] + lower), P["teal"], 3)
    d.add(poly([(x, y - 6) for x, y in lower[::-1]][0:1] + lower + [(x0, top + h - 7)]), fill=P["teal2"])
    d.fs(crescent(44, wav(44, top + h * 0.45), 9, 5.5, -20), P["moon"], 2)
    d.fs(ell(25, 12, 6), P["gold"], 3)
    d.add(ell(25, 12, 14), fill=P["gold"], op=0.2)
    return d


def finish_flag(k):
    """Finish banner 128x192 on a tall pole, waving in 4 frames."""
    d = Doc(128, 192)
    d.fs(rrect(4, 176, 40, 14, 4), P["stone"], 3)
    d.add(rect(8, 183, 32, 5), fill=P["stone2"])
    d.fs(rect(20, 16, 9, 162), P["wood2"], 3)
    d.add(rect(24, 18, 3, 158), fill=P["wood"])
    ph = k * 2 * math.pi / 4
    top, h, x0, x1 = 24, 70, 29, 124
    wav = lambda x, y: y + 6 * math.sin(ph + (x - x0) / 14) * (0.25 + 0.75 * (x - x0) / (x1 - x0))
    upper = [(x, wav(x, top)) for x in range(x0, x1 + 1, 5)]
    lower = [(x, wav(x, top + h)) for x in range(x1, x0 - 1, -5)]
    notch = (x1 - 14, wav(x1 - 14, top + h / 2))
    d.fs(poly(upper + [notch] + lower), P["red"], 3)
    # A darker fold band and a gold trim along the pole edge.
    band = [(x, wav(x, top + h - 14)) for x in range(x0, x1 - 6, 5)]
    d.add(poly(band + lower[2:]), fill=P["red2"])
    d.add(poly(upper + [notch] + lower), stroke=OUT, sw=3)
    cx, cy = 70, wav(70, top + h * 0.45)
    d.fs(ell(cx, cy, 19), P["gold"], 3)
    d.fs(crescent(cx, cy, 13, 8, -25), P["moon"], 2.5)
    d.fs(star(cx + 8, cy - 6, 4, 1.5, 4), P["white"], 1.5)
    d.fs(ell(24.5, 12, 8), P["gold"], 3)
    d.add(ell(22, 9, 2.5), fill=P["gold3"])
    return d


def spring(state):
    """Spring 64x96, pivot bottom centre; the top plate is where the hero lands."""
    d = Doc(64, 96)
    h = {"idle": 40, "compressed": 20, "extended": 70}[state]
    base_y = 84
    top_y = base_y - h
    d.fs(rrect(8, base_y, 48, 10, 3), P["stone2"], 3)
    n = 4
    pts = [(32, base_y)]
    for i in range(n * 2):
        y = base_y - (i + 0.5) * h / (n * 2)
        pts.append((14 if i % 2 == 0 else 50, y))
    pts.append((32, top_y + 8))
    d.add(line(pts), stroke=OUT, sw=9)
    d.add(line(pts), stroke=P["stone3"], sw=4)
    d.fs(rrect(6, top_y, 52, 12, 4), P["red"], 3)
    d.add(rect(8, top_y + 7, 48, 3.5), fill=P["red2"])
    d.add(line([(14, top_y + 4), (28, top_y + 4)]), stroke="#ff9a9a", sw=2)
    if state == "extended":
        for x in (4, 60):
            d.add(line([(x, top_y + 2), (x, top_y - 10)]), stroke=P["white"], sw=2.5, op=0.8)
    return d


def pressure_switch(state):
    d = Doc(64, 32)
    up = state == "up"
    d.fs(Path().M(2, 30).L(8, 18).L(56, 18).L(62, 30).Z(), P["stone2"], 3)
    if up:
        d.fs(rrect(12, 8, 40, 12, 3), P["red"], 3)
        d.add(rect(14, 15, 36, 3), fill=P["red2"])
    else:
        d.fs(rrect(12, 15, 40, 6, 2), P["teal"], 3)
        d.add(ell(32, 16, 26, 10), fill=P["teal"], op=0.25)
    return d


def lever(state):
    d = Doc(64, 64)
    on = state == "on"
    a = math.radians(35 if on else -35)
    tip = (32 + 34 * math.sin(a), 50 - 34 * math.cos(a))
    outlined_line(d, [(32, 50), tip], 5, P["wood"], 3)
    d.fs(ell(tip[0], tip[1], 6.5), P["red"] if not on else P["teal"], 3)
    d.fs(Path().M(14, 62).L(16, 48).C(20, 40, 44, 40, 48, 48).L(50, 62).Z(), P["stone"], 3)
    d.add(Path().M(40, 45).C(45, 47, 47, 52, 48, 62).L(38, 62).Z(), fill=P["stone2"])
    d.fs(ell(32 + (8 if on else -8), 54, 3), P["teal3"] if on else P["stone2"], 2)
    return d


def button(state):
    """A wall button 48x48, the pivot in its centre."""
    d = Doc(48, 48)
    on = state == "on"
    d.fs(rrect(6, 6, 36, 36, 6), P["stone"], 3)
    d.add(poly([(40, 8), (40, 40), (8, 40), (12, 36), (36, 36), (36, 12)]), fill=P["stone2"])
    for x, y in ((11, 11), (37, 11), (11, 37), (37, 37)):
        d.add(ell(x, y, 1.6), fill=OUT)
    if on:
        d.add(ell(24, 24, 16), fill=P["teal"], op=0.3)
        d.fs(ell(24, 25, 10), P["teal"], 3)
        d.add(ell(21, 22, 3), fill=P["teal3"])
    else:
        d.fs(ell(24, 26, 11), P["red2"], 3)
        d.fs(ell(24, 22, 11), P["red"], 3)
        d.add(ell(20, 19, 3), fill="#ff9a9a")
    return d


def gate(state):
    """A key door 64x192: a stone frame, a studded wooden door that slides up into the lintel."""
    d = Doc(64, 192)
    d.fs(rect(2, 4, 60, 186), P["stone2"], 3)
    d.add(rect(8, 20, 48, 168), fill="#20263a")  # the dark passage behind the door
    hgt = {"closed": 166, "opening": 84, "open": 10}[state]
    y0 = 20
    d.fs(rect(9, y0, 46, hgt), P["wood"], 2.5)
    for x in (20.5, 32, 43.5):
        if hgt > 12:
            d.add(line([(x, y0 + 2), (x, y0 + hgt - 2)]), stroke=P["wood2"], sw=2)
    for by in range(y0 + 18, y0 + hgt - 6, 40):
        d.fs(rect(9, by, 46, 7), P["stone"], 2)
        for x in (15, 32, 49):
            d.add(ell(x, by + 3.5, 1.6), fill=OUT)
    if state == "closed":
        d.fs(rrect(22, 90, 20, 26, 4), P["gold"], 2.5)
        d.add(Path().add(ell(32, 99, 3.5)).add(poly([(30, 100), (34, 100), (35, 110), (29, 110)])), fill=OUT)
    # Lintel with a crescent keystone.
    d.fs(rect(0, 2, 64, 20), P["stone"], 3)
    d.add(rect(2, 15, 60, 5), fill=P["stone2"])
    d.fs(rrect(24, 0, 16, 22, 3), P["stone3"], 2.5)
    d.add(crescent(32, 11, 6, 3.5, -20), fill=P["gold"])
    for x in (2, 54):
        d.add(rect(x, 24, 8, 164), fill=P["stone"])
        for yy in range(40, 188, 32):
            d.add(line([(x, yy), (x + 8, yy)]), stroke=OUT, sw=2)
    d.add(rect(2, 4, 60, 186), stroke=OUT, sw=3)
    d.add(line([(10, 22), (10, 188)]), stroke=OUT, sw=2)
    d.add(line([(54, 22), (54, 188)]), stroke=OUT, sw=2)
    return d


def barrier():
    """A portcullis 64x192 moved by a pressure switch, pivot bottom centre: iron bars with
    pointed feet under a stone cap whose teal gem matches the lit switch."""
    d = Doc(64, 192)
    for x in (12, 24, 36, 48):
        d.fs(rect(x - 3.5, 20, 7, 160), P["stone3"], 2.5)
        d.add(rect(x - 1, 22, 2, 156), fill=P["stone"])
        d.fs(poly([(x - 4, 178), (x + 4, 178), (x, 190)]), P["stone3"], 2.5)
    for y in (52, 100, 148):
        d.fs(rect(4, y, 56, 8), P["stone2"], 2.5)
        for x in (12, 24, 36, 48):
            d.add(ell(x, y + 4, 1.8), fill=OUT)
    d.fs(rrect(2, 2, 60, 22, 4), P["stone"], 3)
    d.add(rect(4, 16, 56, 6), fill=P["stone2"])
    d.fs(poly([(32, 5), (39, 13), (32, 21), (25, 13)]), P["teal"], 2)
    d.add(poly([(32, 13), (39, 13), (32, 21)]), fill=P["teal2"])
    d.add(ell(32, 13, 12), fill=P["teal"], op=0.2)
    return d


def portal(k):
    """A swirling moon gate 128x128, pivot in the centre; 4 frames of a quarter turn each."""
    d = Doc(128, 128)
    cx, cy = 64, 64
    glow(d, cx, cy, 62, P["teal"], 1.3)
    d.fs(ell(cx, cy, 40, 54), "#2b2f6e", 3)
    rot = k * 22.5
    for i, (r0, r1, col) in enumerate(((28, 38, P["teal"]), (18, 27, "#8f7cf0"), (8, 16, P["teal3"]))):
        for j in range(3):
            a0 = rot * (1 + i * 0.5) + j * 120 + i * 40
            arc = ring_sector(0, 0, r0, r1, a0, a0 + 75)
            d.add(arc.scale(1, 1.35).move(cx, cy), fill=col, op=0.9)
    d.add(ell(cx, cy, 6, 8), fill=P["white"])
    for j in range(6):
        a = math.radians(rot * 2 + j * 60)
        sx, sy = cx + 50 * math.cos(a), cy + 62 * math.sin(a) * 0.95
        d.add(star(sx, sy, 4 + (j + k) % 3, 1.2, 4), fill=P["teal3"])
    d.add(ell(cx, cy, 40, 54), stroke=P["teal3"], sw=2, op=0.8)
    return d


# ------------------------------------------------------------------- blocks
def brick_block(d, cracked=False):
    d.fs(rrect(2, 2, 60, 60, 5), P["dirt3"], 3)
    d.add(poly([(60, 6), (60, 60), (6, 60), (10, 54), (54, 54), (54, 10)]), fill=P["dirt"])
    for y in (22, 42):
        d.add(line([(4, y), (60, y)]), stroke=P["dirt2"], sw=2.5)
    for x, y0, y1 in ((32, 4, 22), (18, 22, 42), (46, 22, 42), (32, 42, 60)):
        d.add(line([(x, y0), (x, y1)]), stroke=P["dirt2"], sw=2.5)
    d.add(line([(8, 8), (20, 8)]), stroke="#c48a5e", sw=2.5)
    if cracked:
        d.add(line([(30, 2), (28, 16), (36, 24), (30, 36), (40, 46), (38, 62)]), stroke=OUT, sw=3)
        d.add(line([(36, 24), (48, 22), (56, 30)]), stroke=OUT, sw=2.5)
        d.add(line([(30, 36), (16, 40), (10, 50)]), stroke=OUT, sw=2.5)
        d.add(poly([(50, 2), (62, 2), (62, 12)]), fill=OUT)
        d.add(poly([(2, 56), (2, 62), (10, 62)]), fill=OUT)


def breakable(state):
    d = Doc(64, 64)
    brick_block(d, state == "cracked")
    return d


DEBRIS = [[(3, 8), (10, 2), (20, 5), (21, 15), (12, 21), (4, 17)],
          [(2, 5), (14, 2), (22, 10), (16, 20), (5, 18)],
          [(4, 3), (19, 4), (21, 18), (8, 21), (2, 12)],
          [(6, 2), (18, 6), (22, 16), (10, 22), (3, 13)]]


def debris(i):
    d = Doc(24, 24)
    pts = DEBRIS[i]
    d.fs(poly(pts), P["dirt3"], 2.5)
    cx = sum(x for x, y in pts) / len(pts)
    cy = sum(y for x, y in pts) / len(pts)
    d.add(poly([(cx, cy)] + [p for p in pts if p[1] > cy and p[0] > cx - 4][:3]), fill=P["dirt"])
    return d


def question_mark():
    # The '?' as one outline: a hook and a dot.
    hook = Path().M(22, 24).C(22, 14, 28, 10, 33, 10).C(40, 10, 45, 14, 45, 21).C(45, 27, 41, 30, 37, 33)
    hook.C(35, 34.5, 35, 36, 35, 39).L(28, 39).C(28, 34, 29, 31, 33, 28).C(36, 26, 38, 24.5, 38, 21.5)
    hook.C(38, 18.5, 36, 17, 33.5, 17).C(30.5, 17, 29, 19, 29, 24).Z()
    return hook


def item_block(state):
    d = Doc(64, 64)
    if state == "used":
        d.fs(rrect(2, 2, 60, 60, 6), "#a0764e", 3)
        d.add(poly([(60, 8), (60, 60), (8, 60), (12, 55), (55, 55), (55, 12)]), fill=P["wood2"])
        for x, y in ((9, 9), (55, 9), (9, 55), (55, 55)):
            d.fs(ell(x, y, 2.5), P["wood2"], 1.5)
        return d
    d.fs(rrect(2, 2, 60, 60, 6), P["gold"], 3)
    d.add(poly([(60, 8), (60, 60), (8, 60), (12, 55), (55, 55), (55, 12)]), fill=P["gold2"])
    d.add(line([(9, 20), (9, 9), (20, 9)]), stroke=P["gold3"], sw=3)
    for x, y in ((9, 9), (55, 9), (9, 55), (55, 55)):
        d.fs(ell(x, y, 2.5), P["gold3"], 1.5)
    q = question_mark()
    d.add(q.move(1.5, 2.5), fill=P["gold2"])
    d.fs(q, P["white"], 2.5)
    d.add(ell(33.5, 49, 4.5).move(1.5, 2.5), fill=P["gold2"])
    d.fs(ell(31.5, 47, 4.5), P["white"], 2.5)
    return d


def chest(state):
    """A treasure chest 64x64, pivot bottom centre; 'open' is the broken-open look after a hit."""
    d = Doc(64, 64)
    d.fs(rrect(6, 30, 52, 30, 3), P["wood"], 3)
    d.add(rect(8, 50, 48, 8), fill=P["wood2"])
    for x in (14, 46):
        d.fs(rect(x - 3, 30, 6, 30), P["gold2"], 2)
    if state == "closed":
        d.fs(Path().M(6, 32).L(6, 22).C(6, 12, 14, 8, 32, 8).C(50, 8, 58, 12, 58, 22).L(58, 32).Z(), P["wood"], 3)
        d.add(Path().M(8, 26).L(56, 26).L(56, 31).L(8, 31).Z(), fill=P["wood2"])
        for x in (14, 46):
            d.fs(Path().M(x - 3, 31).L(x - 3, 11).L(x + 3, 10).L(x + 3, 31).Z(), P["gold2"], 2)
        d.fs(rrect(27, 24, 10, 14, 2), P["gold"], 2.5)
        d.add(ell(32, 30, 1.8), fill=OUT)
        d.add(line([(14, 15), (22, 12)]), stroke="#d9a474", sw=2.5)
    else:
        glow(d, 32, 26, 28, P["gold"], 1.4)
        d.fs(Path().M(8, 30).L(12, 24).L(52, 24).L(56, 30).Z(), "#3a2a1e", 2.5)
        for x, y in ((22, 26), (32, 24), (42, 26), (27, 22), (37, 22)):
            d.fs(ell(x, y, 4.5, 3.5), P["gold"], 2)
        # The lid thrown back and split.
        d.fs(Path().M(4, 24).L(2, 6).C(6, 2, 24, 0, 30, 2).L(32, 22).Z(), P["wood"], 3)
        d.fs(Path().M(34, 22).L(36, 4).C(44, 1, 56, 2, 62, 8).L(60, 24).Z(), P["wood2"], 3)
        d.add(line([(18, 2), (20, 10), (17, 16)]), stroke=OUT, sw=2)
        for sx, sy in ((10, 14), (54, 12), (32, 6)):
            d.add(star(sx, sy, 4, 1.2, 4), fill=P["gold3"])
    return d


def crate():
    d = Doc(64, 64)
    d.fs(rect(3, 3, 58, 58), P["wood"], 3)
    d.add(poly([(14, 14), (50, 14), (50, 50), (14, 50)]), fill=P["wood2"])
    outlined_line(d, [(16, 16), (48, 48)], 7, P["wood"], 2.5)
    d.add(rect(3, 3, 58, 58), stroke=OUT, sw=3)
    for r in ((3, 3, 58, 11), (3, 50, 58, 11), (3, 14, 11, 36), (50, 14, 11, 36)):
        d.fs(rect(*r), P["wood"], 2.5)
    d.add(line([(6, 57), (58, 57)]), stroke=P["wood2"], sw=3)
    for x, y in ((8, 8), (56, 8), (8, 56), (56, 56)):
        d.add(ell(x, y, 1.8), fill=OUT)
    d.add(line([(18, 8), (34, 8)]), stroke="#d9a474", sw=2)
    return d


def hiding_stone():
    """A big mossy boulder with a bush at its foot, 192x128; the hero fits behind it."""
    d = Doc(192, 128)
    d.add(ell(96, 124, 88, 6), fill=OUT, op=0.25)
    rock = smooth([(10, 124), (14, 84), (36, 44), (78, 20), (124, 18), (162, 40), (182, 84), (184, 124)])
    d.fs(rock, P["stone"], 3)
    d.add(smooth([(120, 30), (160, 50), (176, 90), (178, 122), (120, 122), (150, 96), (146, 60)]), fill=P["stone2"])
    d.add(smooth([(40, 60), (66, 34), (96, 28), (76, 44), (50, 70)]), fill=P["stone3"])
    d.add(line([(96, 60), (110, 74), (104, 90)]), stroke=P["stone2"], sw=3)
    # Moss cap.
    moss = Path().M(44, 44).C(60, 22, 96, 14, 128, 20).C(150, 26, 160, 36, 166, 46).C(156, 44, 150, 52, 142, 48)
    moss.C(134, 56, 124, 46, 116, 52).C(104, 58, 96, 44, 84, 50).C(72, 56, 64, 44, 54, 54).C(50, 50, 46, 50, 44, 44).Z()
    d.fs(moss, P["grass"], 3)
    d.add(Path().M(120, 24).C(146, 28, 158, 36, 164, 45).C(156, 43, 150, 50, 142, 46).C(136, 42, 130, 32, 120, 24).Z(), fill=P["grass2"])
    # Bushes at both feet.
    for bx, s in ((24, 1.0), (170, 0.8)):
        for cx, cy, r in ((-14, -12, 14), (2, -20, 17), (16, -10, 13)):
            d.fs(ell(bx + cx * s, 124 + cy * s, r * s), P["grass2"], 3)
        d.add(ell(bx + 2 * s, 124 - 26 * s, 6 * s, 4 * s), fill=P["grass"])
    d.add(line([(12, 124.5), (184, 124.5)]), stroke=OUT, sw=3)
    return d


def dark_room():
    """The cover of a dark cave, 512x256 (8 x 4 tiles), pivot bottom left: near-black rock
    with a ragged inner edge and a few drips, drawn over the cave until the hero walks in."""
    d = Doc(512, 256)
    d.add(rect(0, 0, 512, 256), fill="#0b0b16")
    # A ragged lighter rim along the edges keeps the cover from reading as a hole in the picture.
    top = [(x, 10 + 7 * math.sin(x / 23.0) + 4 * math.sin(x / 7.3)) for x in range(0, 513, 16)]
    d.add(poly([(0, 0)] + top + [(512, 0)]), fill="#1a1a2c")
    for x, h in ((70, 38), (150, 24), (236, 46), (318, 30), (402, 40), (470, 22)):
        d.add(poly([(x - 10, 12), (x, 12 + h), (x + 10, 12)]), fill="#1a1a2c")
        d.add(ell(x, 18 + h, 2.5, 3.5), fill=P["teal"], op=0.35)
    for x in (0, 512):
        side = [(x, y) for y in range(0, 257, 32)]
        jag = [(x + (10 if x == 0 else -10) * (1 + math.sin(y / 11.0)), y) for _, y in side]
        d.add(poly(side + jag[::-1]), fill="#15152a")
    # Two pairs of faint eyes in the dark, a reason to go in and look.
    for ex, ey in ((120, 170), (390, 130)):
        for dx in (-6, 6):
            d.add(ell(ex + dx, ey, 3, 2), fill=P["gold3"], op=0.25)
    return d


# ------------------------------------------------------------------- index
def sprites():
    """name -> (frames as [(file stem, doc)], fps, loop, pivot)."""
    c = lambda w, h: [w // 2, h // 2]
    out = {}
    out["coin"] = ([("coin_%d" % k, coin(k)) for k in range(6)], 12, True, c(48, 48))
    for name, fn in (("heart", heart), ("dart_pack", dart_pack), ("triple_dart", triple_dart), ("key", key),
                     ("magnet", magnet), ("speed_boot", speed_boot)):
        out[name] = ([(name, fn())], 0, False, c(48, 48))
        # The idle loop starts with the still drawing, so no frame is written twice.
        out[name + "_idle"] = ([(name if k == 0 else "%s_idle_%d" % (name, k), idle(fn, k, name == "heart"))
                                for k in range(IDLE_FRAMES)], 6, True, c(48, 48))
    out["scroll"] = ([("scroll_%d" % k, scroll(k)) for k in range(2)], 4, True, c(48, 48))
    out["god_item"] = ([("god_item_%d" % k, god_item(k)) for k in range(2)], 4, True, c(48, 48))
    out["checkpoint_down"] = ([("checkpoint_down", checkpoint("down"))], 0, False, [25, 128])
    out["checkpoint_up"] = ([("checkpoint_up_%d" % k, checkpoint("up", k)) for k in range(3)], 8, True, [25, 128])
    out["finish_flag"] = ([("finish_flag_%d" % k, finish_flag(k)) for k in range(4)], 8, True, [24, 192])
    for st in ("idle", "compressed", "extended"):
        out["spring_" + st] = ([("spring_" + st, spring(st))], 0, False, [32, 96])
    for st in ("up", "down"):
        out["pressure_switch_" + st] = ([("pressure_switch_" + st, pressure_switch(st))], 0, False, [32, 32])
    for st in ("off", "on"):
        out["lever_" + st] = ([("lever_" + st, lever(st))], 0, False, [32, 64])
        out["button_" + st] = ([("button_" + st, button(st))], 0, False, c(48, 48))
    for st in ("closed", "opening", "open"):
        out["gate_" + st] = ([("gate_" + st, gate(st))], 0, False, [32, 192])
    out["barrier"] = ([("barrier", barrier())], 0, False, [32, 192])
    out["portal"] = ([("portal_%d" % k, portal(k)) for k in range(4)], 10, True, c(128, 128))
    for st in ("whole", "cracked"):
        out["breakable_" + st] = ([("breakable_" + st, breakable(st))], 0, False, c(64, 64))
    out["debris"] = ([("debris_%d" % i, debris(i)) for i in range(4)], 0, False, c(24, 24))
    for st in ("full", "used"):
        out["item_block_" + st] = ([("item_block_" + st, item_block(st))], 0, False, c(64, 64))
    for st in ("closed", "open"):
        out["chest_" + st] = ([("chest_" + st, chest(st))], 0, False, [32, 64])
    out["crate"] = ([("crate", crate())], 0, False, c(64, 64))
    out["hiding_stone"] = ([("hiding_stone", hiding_stone())], 0, False, [96, 124])
    out["dark_room"] = ([("dark_room", dark_room())], 0, False, [0, 256])
    return out


def write_sprites(root, folder, index_name, sprites):
    """Writes every frame of `sprites` (as sprites() returns them) into data/<folder>/ and the
    index data/<folder>/<index_name>; returns (sprite count, largest file in bytes)."""
    out = os.path.join(root, "data", folder)
    os.makedirs(out, exist_ok=True)
    index = {"pixelsPerUnit": 64, "sprites": {}}
    biggest = 0
    for name, (frames, fps, loop, pivot) in sprites.items():
        files = []
        for stem, doc in frames:
            biggest = max(biggest, doc.save(os.path.join(out, stem + ".svg")))
            files.append(folder + "/" + stem + ".svg")  # paths are relative to the data folder
        index["sprites"][name] = {"frames": files, "fps": fps, "loop": loop, "pivot": pivot,
                                  "size": [frames[0][1].w, frames[0][1].h]}
    with open(os.path.join(out, index_name), "w") as f:
        # One line per number list keeps pivots and sizes readable.
        txt = json.dumps(index, indent=1)
        f.write(re.sub(r"\[\s+([-\d.,\s]+?)\s+\]", lambda m: "[" + " ".join(m.group(1).split()) + "]", txt) + "\n")
    return len(index["sprites"]), biggest


def main(root):
    count, biggest = write_sprites(root, "art/objects", "objects.sprites.json", sprites())
    print("objects: %d sprites, largest file %d bytes" % (count, biggest))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
