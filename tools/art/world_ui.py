"""The UI skin: panels, buttons, icons, on-screen controls, bars, cooldown ring, title logo.

Writes data/art/ui/*.svg and ui.sprites.json. Stretchable pieces (panel, buttons, bars)
are drawn for 9-slice scaling: the json gives the insets (left, top, right, bottom) in
pixels, and nothing but flat colour lies between the insets, so stretching never
smears a detail. Icons are 64x64 in the world's outline style; the on-screen controls
are white glyphs on translucent discs so the playfield shows through them.
"""
import json
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
from world_svg import PAL, OUT, Doc, Path, poly, line, ell, rect, rrect, smooth, star, ring_sector, crescent  # noqa: E402
import world_objects as wo  # noqa: E402

P = PAL
PANEL, PANEL_EDGE, PANEL_IN = "#1b2a4a", "#cfdcff", "#4a62a0"
GLYPH = "#ffffff"


# --------------------------------------------------------------- stretchables
def panel():
    d = Doc(96, 96)
    d.add(rrect(1.5, 1.5, 93, 93, 18), fill=PANEL, fop=0.88, stroke=PANEL_EDGE, sw=3)
    d.add(rrect(7, 7, 82, 82, 13), stroke=PANEL_IN, sw=2)
    return d


def button(state, w=192, h=72):
    d = Doc(w, h)
    body, lip, hi = {"normal": (P["teal"], P["teal2"], P["teal3"]), "pressed": ("#43c2b5", P["teal2"], "#8cefe5"),
                     "disabled": ("#8d93a8", "#5f6479", "#b4b9cb")}[state]
    drop = 4 if state == "pressed" else 0
    lip_h = 8 - drop
    d.add(rrect(1.5, 1.5 + drop, w - 3, h - 3 - drop, 16), fill=lip, stroke=OUT, sw=3)
    d.add(rrect(4.5, 4.5 + drop, w - 9, h - 9 - lip_h - drop, 13), fill=body)
    d.add(line([(18, 10 + drop), (w - 18, 10 + drop)]), stroke=hi, sw=3, op=0.9)
    if state == "disabled":
        d.items = [(l, s, (k[0] + ' opacity="0.75"', k[1]), p) for l, s, k, p in d.items]
    return d


def round_button(state):
    d = Doc(96, 96)
    drop = 4 if state == "pressed" else 0
    d.add(ell(48, 48 + drop / 2, 45 - drop / 2), fill=P["teal2"], stroke=OUT, sw=3)
    d.add(ell(48, 44 + drop, 39), fill=P["teal"] if not drop else "#43c2b5")
    d.add(Path().M(24, 36 + drop).C(28, 22 + drop, 40, 14 + drop, 52, 14 + drop), stroke=P["teal3"], sw=3.5)
    return d


def bar_frame(heart=False):
    w, h = 320, 40
    d = Doc(w, h)
    d.add(rrect(1.5, 1.5, w - 3, h - 3, 18.5), fill=PANEL, fop=0.88, stroke=PANEL_EDGE, sw=3)
    if heart:
        wo.heart_into(d, 22, 21, 0.62)
    return d


def bar_fill(color, dark, light, w=312, h=32):
    d = Doc(w, h)
    d.add(rrect(1, 1, w - 2, h - 2, 15), fill=color, stroke=OUT, sw=2)
    d.add(rect(10, h - 10, w - 20, 5), fill=dark)
    d.add(line([(14, 8), (w - 14, 8)]), stroke=light, sw=3, op=0.9)
    return d


# --------------------------------------------------------------------- icons
def glyph(d, p, w=None, fill=GLYPH, ow=3):
    """A white glyph with the dark rim, either a filled shape (w=None) or a stroke of width w."""
    if w is None:
        d.add(p, fill=fill, stroke=OUT, sw=ow * 2)
        d.add(p, fill=fill)
    else:
        d.add(p, stroke=OUT, sw=w + 2 * ow)
        d.add(p, stroke=fill, sw=w)


def icon_base():
    return Doc(64, 64)


def scaled(fn, s, dx, dy, size=64):
    """Reuse a 48x48 pick-up drawing on a 64x64 icon canvas."""
    d = Doc(size, size)
    src = fn()
    for layer, seq, key, p in src.items:
        d.items.append((layer, seq, key, p.scale(s).move(dx, dy)))
    d.defs = src.defs
    d.seq = src.seq
    return d


def icon_life():
    """The hero's masked face: a round head, the dark mask band, the teal scarf knot."""
    d = icon_base()
    d.fs(Path().M(40, 46).C(50, 48, 58, 54, 60, 60).C(52, 58, 48, 58, 44, 56).Z(), P["teal2"], 3)
    d.fs(Path().M(42, 44).C(52, 42, 58, 36, 62, 32).C(58, 42, 54, 48, 44, 52).Z(), P["teal"], 3)
    d.fs(ell(30, 32, 22, 21), "#2d2a4a", 3)
    d.add(Path().M(12, 30).C(14, 24, 46, 24, 49, 30).L(49, 38).C(46, 42, 14, 42, 11, 38).Z(), fill="#f2d6b8")
    d.add(Path().M(12, 30).C(14, 24, 46, 24, 49, 30).L(49, 38).C(46, 42, 14, 42, 11, 38).Z(), stroke=OUT, sw=2.5)
    for x in (23, 38):
        d.add(ell(x, 33, 3, 3.5), fill=OUT)
        d.add(ell(x + 1, 32, 1), fill=P["white"])
    d.fs(Path().M(14, 48).C(20, 56, 40, 56, 46, 48).L(46, 54).C(40, 60, 20, 60, 14, 54).Z(), P["teal"], 3)
    d.add(Path().M(16, 18).C(22, 12, 30, 11, 36, 12), stroke="#4a4670", sw=3)
    return d


def icon_pause():
    d = icon_base()
    for x in (18, 38):
        glyph(d, rrect(x, 14, 9, 36, 3))
    return d


def icon_play():
    d = icon_base()
    glyph(d, Path().M(22, 13).L(50, 30).C(52, 31, 52, 33, 50, 34).L(22, 51).C(20, 52, 18, 51, 18, 49).L(18, 15).C(18, 13, 20, 12, 22, 13).Z())
    return d


def icon_home():
    d = icon_base()
    glyph(d, poly([(32, 10), (56, 32), (48, 32), (48, 54), (37, 54), (37, 40), (27, 40), (27, 54), (16, 54), (16, 32), (8, 32)]))
    return d


def icon_restart():
    d = icon_base()
    pts = [(32 + 17 * math.cos(math.radians(a)), 34 + 17 * math.sin(math.radians(a))) for a in range(-60, 215, 15)]
    glyph(d, smooth(pts, closed=False), 7)
    glyph(d, poly([(41, 8), (52, 22), (36, 24)]))
    return d


def icon_next():
    d = icon_base()
    glyph(d, Path().M(16, 16).L(36, 32).L(16, 48).Z())
    glyph(d, rrect(38, 15, 8, 34, 2))
    glyph(d, Path().M(14, 16).L(34, 32).L(14, 48).Z())
    return d


def speaker(d):
    glyph(d, poly([(8, 25), (18, 25), (30, 14), (30, 50), (18, 39), (8, 39)]))


def icon_sound(on):
    d = icon_base()
    speaker(d)
    if on:
        for r in (10, 18):
            pts = [(30 + r * math.cos(math.radians(a)), 32 + r * math.sin(math.radians(a))) for a in range(-50, 51, 10)]
            glyph(d, smooth(pts, closed=False), 4)
    else:
        glyph(d, line([(38, 24), (54, 40)]), 5)
        glyph(d, line([(54, 24), (38, 40)]), 5)
    return d


def note(d):
    glyph(d, Path().M(22, 46).L(22, 14).L(50, 8).L(50, 40), 5)
    glyph(d, line([(22, 20), (50, 14)]), 5)
    glyph(d, ell(16, 46, 7, 6))
    glyph(d, ell(44, 40, 7, 6))


def icon_music(on):
    d = icon_base()
    note(d)
    if not on:
        d.add(line([(10, 54), (54, 10)]), stroke=OUT, sw=11)
        d.add(line([(10, 54), (54, 10)]), stroke=P["red"], sw=5)
    return d


def icon_close():
    d = icon_base()
    glyph(d, line([(18, 18), (46, 46)]), 8)
    glyph(d, line([(46, 18), (18, 46)]), 8)
    d.add(line([(18, 18), (46, 46)]), stroke=GLYPH, sw=8)
    return d


def icon_video():
    d = icon_base()
    d.fs(rrect(6, 16, 38, 32, 6), P["red"], 3)
    d.fs(poly([(44, 28), (58, 18), (58, 46), (44, 36)]), P["red"], 3)
    d.add(Path().M(20, 24).L(32, 32).L(20, 40).Z(), fill=GLYPH, stroke=OUT, sw=2)
    d.add(rect(9, 40, 33, 5), fill=P["red2"])
    return d


def icon_skip_level():
    """The next-level glyph, pushed up and left, with a small red video badge in the corner:
    skipping a level is paid by watching a video, and the badge says so before the tap."""
    d = icon_base()
    glyph(d, Path().M(10, 10).L(28, 25).L(10, 40).Z())
    glyph(d, Path().M(26, 10).L(44, 25).L(26, 40).Z())
    glyph(d, rrect(44, 9, 7, 32, 2))
    d.fs(rrect(30, 40, 24, 18, 4), P["red"], 2.5)
    d.fs(poly([(54, 46), (62, 41), (62, 57), (54, 52)]), P["red"], 2.5)
    d.add(Path().M(38, 44).L(46, 49).L(38, 54).Z(), fill=GLYPH, stroke=OUT, sw=1.5)
    return d


def icon_shop():
    d = icon_base()
    d.fs(Path().M(10, 26).L(54, 26).L(50, 56).L(14, 56).Z(), P["wood"], 3)
    d.add(poly([(44, 28), (52, 28), (49, 54), (42, 54)]), fill=P["wood2"])
    d.add(Path().M(22, 26).C(22, 10, 42, 10, 42, 26), stroke=OUT, sw=7)
    d.add(Path().M(22, 26).C(22, 10, 42, 10, 42, 26), stroke=P["paper2"], sw=3)
    d.fs(ell(32, 41, 9), P["gold"], 2.5)
    d.add(crescent(32, 41, 5, 3), fill=P["gold2"])
    return d


def icon_dart(power):
    d = icon_base()
    if power:
        wo.glow(d, 32, 32, 30, P["teal"], 1.4)
    wo.shuriken(d, 32, 32, 22, 15, P["teal3"] if power else P["stone3"])
    if power:
        d.add(star(52, 12, 6, 1.6, 4), fill=P["teal3"])
    return d


# --------------------------------------------------------- on-screen controls
def control(kind):
    d = Doc(128, 128)
    d.add(ell(64, 64, 60), fill=PANEL, fop=0.42, stroke=GLYPH, sw=3, op=0.9)
    d.add(ell(64, 64, 53), stroke=GLYPH, sw=1.5, op=0.35)
    g = lambda p, w=None: glyph(d, p, w, ow=2.5)
    arrow = lambda: Path().M(78, 36).L(50, 64).L(78, 92)
    if kind == "left":
        g(arrow(), 11)
    elif kind == "right":
        g(arrow().mirror(128), 11)
    elif kind == "down":
        g(arrow().rotate(-90, 64, 64), 11)
    elif kind == "jump":
        g(Path().M(40, 62).L(64, 38).L(88, 62), 10)
        g(Path().M(40, 88).L(64, 64).L(88, 88), 10)
    elif kind == "melee":
        blade = poly([(84, 26), (96, 30), (58, 74), (52, 68)])
        g(blade)
        d.add(poly([(84, 26), (96, 30), (56, 72)]), fill="#d8e6f5")
        g(line([(42, 62), (66, 86)]), 6)
        g(line([(52, 76), (36, 92)]), 7)
        d.add(Path().M(30, 46).C(42, 26, 64, 20, 82, 22), stroke=P["teal3"], sw=4, op=0.8)
    elif kind == "throw":
        d.add(star(60, 68, 28, 9, 4, -75), fill=GLYPH, stroke=OUT, sw=5)
        d.add(star(60, 68, 28, 9, 4, -75), fill=GLYPH)
        d.add(ell(60, 68, 5), fill=OUT)
        for y, x0 in ((42, 86), (56, 94), (70, 92)):
            g(line([(x0, y), (x0 + 14, y)]), 4)
    elif kind == "dash":
        g(Path().M(50, 40).L(74, 64).L(50, 88), 10)
        g(Path().M(72, 40).L(96, 64).L(72, 88), 10)
        for y in (48, 64, 80):
            g(line([(24, y), (38, y)]), 4)
    elif kind == "skill_a":
        d.add(ell(64, 64, 30), fill=P["teal"], op=0.35)
        g(star(64, 64, 30, 12, 6, -90))
        d.add(star(64, 64, 16, 7, 6, -60), fill=P["teal"])
    elif kind == "hide":
        # Eyes peeking over a leafy bush: the hero tucked away.
        for x in (54, 74):
            g(ell(x, 46, 6.5, 7.5))
            d.add(ell(x + 1.5, 46, 3), fill=OUT)
        blobs = ((44, 80, 16), (64, 74, 18), (84, 80, 16), (64, 88, 16))
        for cx, cy, r in blobs:
            d.add(ell(cx, cy, r + 3), fill=OUT)
        for cx, cy, r in blobs:
            d.add(ell(cx, cy, r), fill=P["grass"])
        d.add(Path().M(70, 66).C(76, 68, 79, 72, 80, 77), stroke=P["grass3"], sw=3)
        for cx, cy in ((50, 88), (76, 92)):
            d.add(line([(cx - 5, cy - 3), (cx, cy + 1), (cx + 5, cy - 3)]), stroke=P["grass2"], sw=2.5)
    elif kind == "unhide":
        g(Path().M(30, 64).C(44, 42, 84, 42, 98, 64).C(84, 86, 44, 86, 30, 64).Z())
        d.add(ell(64, 64, 12), fill=OUT)
        d.add(ell(60, 60, 4), fill=GLYPH)
    elif kind == "shield":
        sh = Path().M(64, 28).C(76, 34, 86, 36, 94, 36).C(94, 64, 84, 86, 64, 100).C(44, 86, 34, 64, 34, 36).C(42, 36, 52, 34, 64, 28).Z()
        g(sh)
        d.add(Path().M(64, 38).C(72, 42, 78, 44, 84, 44).C(84, 64, 76, 80, 64, 88).Z(), fill=P["teal"])
    elif kind == "dialogue_next":
        bubble = Path().M(36, 34).L(92, 34).C(98, 34, 100, 38, 100, 42).L(100, 72).C(100, 78, 96, 80, 92, 80).L(60, 80).L(44, 94).L(46, 80)
        bubble.L(36, 80).C(30, 80, 28, 76, 28, 72).L(28, 42).C(28, 38, 30, 34, 36, 34).Z()
        g(bubble)
        d.add(Path().M(56, 46).L(72, 57).L(56, 68).Z(), fill=PANEL)
    return d


# ------------------------------------------------------------------ cooldown
def cooldown(step, steps=12):
    """Ring 128x128; frame `step` of `steps` shows that share refilled, clockwise from the top."""
    d = Doc(128, 128)
    d.add(ell(64, 64, 58), stroke=OUT, sw=16, op=0.55)
    d.add(ell(64, 64, 58), stroke=PANEL, sw=10, op=0.7)
    if step > 0:
        a1 = -90 + 360 * step / steps
        if step == steps:
            d.add(Path().add(ell(64, 64, 63)).add(ell(64, 64, 53)), fill=P["teal"], rule="evenodd")
        else:
            d.add(ring_sector(64, 64, 53, 63, -90, a1), fill=P["teal"])
        d.add(ring_sector(64, 64, 60, 62.5, -90, min(a1, 269.9)) if step < steps else Path().add(ell(64, 64, 62)).add(ell(64, 64, 60)),
              fill=P["teal3"], rule="evenodd")
    return d


# ----------------------------------------------------------------- skill tint
def skill_tint():
    """The screen tint of the hero's skill, one full 1280x720 picture: clear over the middle
    of the view, deepening through teal to the night sky at the edges, so the hero stays
    readable while the screen says a skill is running. Shown through the sprite's alpha."""
    d = Doc(1280, 720)
    fill = d.grad("tint", [(0, P["sky0"], 0.22), (0.4, P["teal2"], 0.3), (0.7, P["teal2"], 0.55), (1, P["sky0"], 0.8)],
                  kind="radial", cx=640, cy=360, r=760, gradientUnits="userSpaceOnUse")
    d.add(rect(0, 0, 1280, 720), fill=fill)
    return d


# ---------------------------------------------------------------------- logo
LETTERS = {
    "M": (64, [[(0, 90), (0, 0), (32, 52), (64, 0), (64, 90)]]),
    "O": (70, "ring"),
    "N": (58, [[(0, 90), (0, 0), (58, 90), (58, 0)]]),
    "S": (56, "s"),
    "T": (62, [[(0, 0), (62, 0)], [(31, 0), (31, 90)]]),
    "E": (50, [[(50, 0), (0, 0), (0, 90), (50, 90)], [(0, 45), (40, 45)]]),
    "P": (56, "p"),
}


def letter_paths(ch, x0, y0):
    w, entry = LETTERS[ch]
    if entry == "ring":
        return [ell(x0 + 35, y0 + 45, 35, 45)], True
    if entry == "s":
        pts = [(56, 14), (30, 0), (6, 14), (12, 36), (44, 54), (52, 76), (28, 90), (0, 76)]
        return [smooth([(x0 + x, y0 + y) for x, y in pts], closed=False)], False
    if entry == "p":
        p = Path().M(x0, y0 + 90).L(x0, y0).L(x0 + 28, y0).C(x0 + 62, y0, x0 + 62, y0 + 50, x0 + 28, y0 + 50).L(x0, y0 + 50)
        return [p], False
    return [line([(x0 + x, y0 + y) for x, y in pl]) for pl in entry], False


def logo():
    d = Doc(800, 240)
    text = "MOONSTEP"
    gap, sw = 26, 20
    total = sum(LETTERS[c][0] for c in text) + gap * (len(text) - 1)
    x = (800 - total) / 2
    y0 = 64
    shapes = []
    for c in text:
        ps, ring = letter_paths(c, x, y0)
        shapes += ps
        x += LETTERS[c][0] + gap
    # The hero's scarf swooping under the word, drawn first so the letters sit on it.
    scarf = Path().M(96, 196).C(260, 176, 420, 214, 560, 190).C(630, 178, 680, 170, 716, 154).C(706, 174, 690, 184, 718, 194)
    scarf.C(660, 204, 610, 206, 560, 206).C(420, 228, 260, 196, 96, 196).Z()
    d.add(scarf.move(0, 6), fill=OUT)
    d.add(scarf, fill=P["teal"], stroke=OUT, sw=3)
    d.add(Path().M(130, 198).C(280, 190, 420, 222, 560, 200), stroke=P["teal2"], sw=3)
    # Extrusion, outline, side colour, face: the outlines of neighbouring letters merge into one badge.
    for p in shapes:
        d.add(p.move(0, 8), stroke=OUT, sw=sw + 10)
    for p in shapes:
        d.add(p, stroke=OUT, sw=sw + 10)
    for p in shapes:
        d.add(p.move(0, 5), stroke=P["teal2"], sw=sw)
    for p in shapes:
        d.add(p, stroke=P["moon"], sw=sw)
    # A crescent moon resting in the first O and a few stars around the word.
    ox = (800 - total) / 2 + LETTERS["M"][0] + gap + 35
    d.add(crescent(ox - 2, y0 + 45, 22, 12, -35), fill=P["gold"], stroke=OUT, sw=3)
    for sx, sy, r in ((ox + 150, y0 - 34, 10), (612, y0 - 38, 13), (110, y0 - 26, 8), (738, y0 - 16, 8)):
        d.add(star(sx, sy, r, r * 0.3, 4), fill=P["gold3"], stroke=OUT, sw=2.5)
    return d


# ------------------------------------------------------------------- index
def sprites():
    out = {}
    s = lambda name, doc, pivot=None, **extra: out.__setitem__(name, dict(docs=[(name, doc)], pivot=pivot or [doc.w // 2, doc.h // 2], **extra))
    s("panel", panel(), slice=[24, 24, 24, 24])
    for st in ("normal", "pressed", "disabled"):
        s("button_" + st, button(st), slice=[24, 24, 24, 24])
    for st in ("normal", "pressed"):
        s("round_button_" + st, round_button(st))
    icons = {
        "coin": lambda: scaled(lambda: wo.coin(0), 1.3, 0.8, 0.8),
        "life": icon_life,
        "heart": lambda: scaled(wo.heart, 1.3, 0.8, 0.4),
        "key": lambda: scaled(wo.key, 1.3, 0.8, 0.8),
        "scroll": lambda: scaled(lambda: wo.scroll(0), 1.3, 0.8, 0.8),
        "god": lambda: scaled(lambda: wo.god_item(1), 1.3, 0.8, 0.8),
        "dart": lambda: icon_dart(False), "power_dart": lambda: icon_dart(True),
        "pause": icon_pause, "play": icon_play, "home": icon_home, "restart": icon_restart, "next": icon_next,
        "sound_on": lambda: icon_sound(True), "sound_off": lambda: icon_sound(False),
        "music_on": lambda: icon_music(True), "music_off": lambda: icon_music(False),
        "close": icon_close, "video": icon_video, "shop": icon_shop, "skip_level": icon_skip_level,
    }
    for name, fn in icons.items():
        s("icon_" + name, fn())
    for kind in ("left", "right", "down", "jump", "melee", "throw", "dash", "skill_a", "hide", "unhide", "shield", "dialogue_next"):
        s("control_" + kind, control(kind))
    out["cooldown_ring"] = dict(docs=[("cooldown_ring_%02d" % k, cooldown(k)) for k in range(13)], pivot=[64, 64],
                                note="frame k shows k/12 of the cooldown refilled; pick the frame, do not play it")
    s("loading_frame", bar_frame(), slice=[20, 16, 20, 16])
    s("loading_fill", bar_fill(P["teal"], P["teal2"], P["teal3"]), slice=[16, 14, 16, 14])
    s("health_frame", bar_frame(True), slice=[44, 16, 20, 16])
    s("health_fill", bar_fill(P["red"], P["red2"], "#ff9a9a", 276), slice=[16, 14, 16, 14])
    s("logo", logo())
    s("skill_tint", skill_tint())
    return out


def main(root):
    out = os.path.join(root, "data/art/ui")
    os.makedirs(out, exist_ok=True)
    index = {"sprites": {}}
    biggest = 0
    for name, entry in sprites().items():
        files = []
        for stem, doc in entry["docs"]:
            biggest = max(biggest, doc.save(os.path.join(out, stem + ".svg")))
            files.append("art/ui/" + stem + ".svg")  # paths are relative to the data folder
        e = {"frames": files, "fps": 0, "loop": False, "pivot": entry["pivot"], "size": [entry["docs"][0][1].w, entry["docs"][0][1].h]}
        if "slice" in entry:
            e["slice"] = entry["slice"]
        if "note" in entry:
            e["note"] = entry["note"]
        index["sprites"][name] = e
    with open(os.path.join(out, "ui.sprites.json"), "w") as f:
        # One line per number list keeps pivots and sizes readable.
        txt = json.dumps(index, indent=1)
        f.write(re.sub(r"\[\s+([-\d.,\s]+?)\s+\]", lambda m: "[" + " ".join(m.group(1).split()) + "]", txt) + "\n")
    print("ui: %d sprites, largest file %d bytes" % (len(index["sprites"]), biggest))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
