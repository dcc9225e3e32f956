"""The art of conversations, tutorial pictures and signs: python3 tools/art/dialogue_art.py [repo root].

Writes into data/art/dialogue/:
- portrait_heroN_MOOD.svg: the three playable heroes' faces (hero1 teal wrap, hero2 spiky
  hair and domino mask, hero3 purple hood) in five moods: normal, cry, sad, smile, angry;
- portrait_elder.svg, portrait_villager.svg, portrait_beast.svg: the talking characters
  (the meadow's elder, a lantern keeper, the masked beast of level 10); portrait_rooster,
  _hogrider, _giant, _roc.svg: the bosses of levels 15, 20, 25 and 30, who talk before
  their fights;
- panel.svg (the dialogue panel's frame, 9-sliced), line_box.svg (a typed line's box),
  speech.svg (a talking character's speech box), btn_next.svg, btn_skip.svg;
- elder.svg, villager.svg: the two talking characters as they stand in the world;
- sign.svg: the wooden information sign; hint_KIND_DEVICE.svg: its small hint pictures;
- tut_LESSON_DEVICE.svg: the tutorial pictures (move, wall, dash) for the keyboard, the
  gamepad and the touch panel (the gamepad has no dash binding: its dash picture is the
  keyboard's).
Nothing here draws text (the SVG reader of the game draws no fonts): keys carry their
letter as strokes of a small built-in letter set.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from world_svg import PAL, OUT, Doc, Path, ell, line, poly, rrect, rect  # noqa: E402

HEROES = {  # face colours of hero_art.py's characters
    "hero1": dict(style="wrap", wrap="#efe3c4", wrap_d="#cbbd9b", scarf="#4fd6c8", skin="#f7d8b4", hair="#45538f",
                  eye=OUT),
    "hero2": dict(style="hair", wrap="#f0dcc0", wrap_d="#cdb597", scarf="#ff6a3d", skin="#f5cfa6", hair="#3d2233",
                  eye=OUT),
    "hero3": dict(style="hood", wrap="#8d67cf", wrap_d="#6a4ba5", scarf="#ff7eb6", skin="#f6d5b3", hair="#6a4ba5",
                  eye="#3a2f5a"),
}
MOODS = ["normal", "cry", "sad", "smile", "angry"]

# Strokes of the few letters the keys need, in a 0..10 box (y down).
LETTERS = {
    "A": [[(1, 10), (5, 0), (9, 10)], [(2.6, 6), (7.4, 6)]],
    "D": [[(2, 0), (2, 10), (5, 10), (8, 7.5), (8, 2.5), (5, 0), (2, 0)]],
    "L": [[(2, 0), (2, 10), (8.5, 10)]],
    "S": [[(8, 1.5), (5, 0), (2.5, 1), (2, 3), (3, 4.5), (7, 5.5), (8, 7.5), (7, 9.5), (4.5, 10), (2, 8.5)]],
}


def letter(d, ch, x, y, size, color=OUT, w=4):
    k = size / 10.0
    for stroke in LETTERS[ch]:
        d.add(line([(x + px * k, y + py * k) for px, py in stroke]), stroke=color, sw=w)


def arrow(d, x, y, dx, dy, size=22, color=OUT, w=6):
    """An arrow from (x, y) pointing along (dx, dy) (unit steps), head included."""
    ex, ey = x + dx * size, y + dy * size
    d.add(line([(x, y), (ex, ey)]), stroke=color, sw=w)
    px, py = -dy, dx
    h = size * 0.45
    d.add(line([(ex - dx * h + px * h, ey - dy * h + py * h), (ex, ey), (ex - dx * h - px * h, ey - dy * h - py * h)]),
          stroke=color, sw=w)


def keycap(d, x, y, w=84, h=84, lit=False):
    d.add(rrect(x, y + 8, w, h, 14), fill=PAL["stone2"], stroke=OUT, sw=4)
    d.add(rrect(x, y, w, h, 14), fill=PAL["gold3"] if lit else PAL["white"], stroke=OUT, sw=4)


def key_letter(d, x, y, ch, lit=False):
    keycap(d, x, y, lit=lit)
    letter(d, ch, x + 24, y + 20, 40, w=7)


def space_key(d, x, y, lit=True):
    keycap(d, x, y, w=220, lit=lit)
    d.add(line([(x + 60, y + 40), (x + 60, y + 58), (x + 160, y + 58), (x + 160, y + 40)]), stroke=OUT, sw=7)


def round_button(d, x, y, r, fill, lit=False):
    d.add(ell(x, y + 5, r), fill=PAL["stone2"], stroke=OUT, sw=4)
    d.add(ell(x, y, r), fill=fill, stroke=PAL["gold"] if lit else OUT, sw=7 if lit else 4)


def finger(d, x, y):
    """A fingertip pressing at (x, y), coming from the lower right."""
    d.add(poly([(x - 10, y + 4), (x + 12, y - 2), (x + 70, y + 70), (x + 40, y + 92)]), fill=PAL["paper"], stroke=OUT, sw=4)
    d.add(ell(x + 1, y + 2, 13, 11), fill=PAL["paper"], stroke=OUT, sw=4)
    for r in (22, 32):
        d.add(Path().M(x - r, y - 6).C(x - r, y - r, x + r * 0.2, y - r - 6, x + r * 0.6, y - r + 2), stroke=PAL["white"], sw=3,
              op=0.8)


def gamepad(d, x, y, stick=False, south=False):
    """A gamepad seen from above, 300 wide, its left stick and south button optionally lit."""
    d.add(Path().M(x + 40, y).L(x + 260, y).C(x + 310, y, x + 320, y + 150, x + 280, y + 170)
          .C(x + 250, y + 185, x + 225, y + 130, x + 200, y + 120).L(x + 100, y + 120)
          .C(x + 75, y + 130, x + 50, y + 185, x + 20, y + 170).C(x - 20, y + 150, x - 10, y, x + 40, y).Z(),
          fill=PAL["stone3"], stroke=OUT, sw=5)
    round_button(d, x + 80, y + 70, 28, PAL["stone2"], lit=stick)
    d.add(ell(x + 80, y + 70, 14), fill=PAL["stone"], stroke=OUT, sw=3)
    for i, (bx, by) in enumerate(((225, 40), (255, 70), (225, 100), (195, 70))):
        is_south = i == 2
        round_button(d, x + bx, y + by, 15, PAL["grass"] if is_south else PAL["white"], lit=south and is_south)
    letter(d, "A", x + 219, y + 94, 12, w=3)


def hero_mark(d, x, y, s=1.0, lit=PAL["teal"]):
    """A small running hero: head, scarf and body, to show where the hero goes."""
    d.add(ell(x, y - 40 * s, 16 * s), fill=PAL["paper"], stroke=OUT, sw=3)
    d.add(rrect(x - 14 * s, y - 26 * s, 28 * s, 30 * s, 8 * s), fill="#5b6fba", stroke=OUT, sw=3)
    d.add(line([(x - 10 * s, y - 30 * s), (x - 32 * s, y - 38 * s)]), stroke=lit, sw=6 * s)
    d.add(line([(x - 8 * s, y + 4 * s), (x - 14 * s, y + 18 * s)]), stroke=OUT, sw=6 * s)
    d.add(line([(x + 8 * s, y + 4 * s), (x + 16 * s, y + 18 * s)]), stroke=OUT, sw=6 * s)
    d.add(ell(x + 6 * s, y - 42 * s, 3 * s), fill=OUT)


def tut_frame(d):
    d.add(rrect(6, 6, 628, 348, 26), fill=PAL["sky0"], stroke=PAL["gold2"], sw=8)
    d.add(rrect(20, 20, 600, 320, 18), fill=PAL["sky1"], op=0.6)
    d.add(ell(560, 70, 26), fill=PAL["moon"], op=0.9)
    d.add(rect(20, 290, 600, 50), fill=PAL["grass2"])
    d.add(rect(20, 290, 600, 10), fill=PAL["grass"])


def close_mark(d):
    """The corner mark that says a tap closes the picture."""
    d.add(ell(600, 40, 22), fill=PAL["red"], stroke=OUT, sw=4)
    d.add(line([(590, 30), (610, 50)]), stroke=PAL["white"], sw=5)
    d.add(line([(610, 30), (590, 50)]), stroke=PAL["white"], sw=5)


def tut_move(device):
    d = Doc(640, 360)
    tut_frame(d)
    hero_mark(d, 320, 272, 1.3)
    arrow(d, 280, 250, -1, 0, 50, PAL["gold"], 8)
    arrow(d, 360, 250, 1, 0, 50, PAL["gold"], 8)
    arrow(d, 320, 200, 0, -1, 40, PAL["gold"], 8)
    if device == "keyboard":
        key_letter(d, 60, 120, "A", True)
        key_letter(d, 496, 120, "D", True)
        space_key(d, 210, 40)
    elif device == "gamepad":
        gamepad(d, 170, 40, stick=True, south=True)
    else:
        round_button(d, 90, 200, 38, PAL["white"], lit=True)
        arrow(d, 104, 200, -1, 0, 26)
        round_button(d, 190, 200, 38, PAL["white"], lit=True)
        arrow(d, 176, 200, 1, 0, 26)
        round_button(d, 540, 200, 42, PAL["white"], lit=True)
        arrow(d, 540, 214, 0, -1, 26)
        finger(d, 545, 205)
    close_mark(d)
    return d


def tut_wall(device):
    d = Doc(640, 360)
    tut_frame(d)
    for wx in (380, 520):
        d.add(rect(wx, 60, 44, 230), fill=PAL["stone"], stroke=OUT, sw=4)
        for yy in range(80, 290, 40):
            d.add(line([(wx + 4, yy), (wx + 40, yy)]), stroke=PAL["stone2"], sw=3)
    # The zigzag up between two walls: slide, push off, slide.
    d.add(line([(372, 270), (372, 210), (516, 150), (516, 120), (430, 80)]), stroke=PAL["gold"], sw=6, op=0.9)
    hero_mark(d, 352, 262, 1.0)
    if device == "keyboard":
        space_key(d, 60, 110)
    elif device == "gamepad":
        gamepad(d, 40, 80, south=True)
    else:
        round_button(d, 160, 180, 46, PAL["white"], lit=True)
        arrow(d, 160, 196, 0, -1, 30)
        finger(d, 166, 186)
    close_mark(d)
    return d


def tut_dash(device):
    d = Doc(640, 360)
    tut_frame(d)
    d.add(rect(300, 290, 120, 50), fill=PAL["water2"])
    for k, op in enumerate((0.2, 0.4, 0.7)):
        hero_mark(d, 220 + k * 40, 262, 1.0)
        d.add(rect(150 + k * 40, 210 + k * 4, 70, 60), fill=PAL["sky1"], op=1 - op)
    hero_mark(d, 470, 262, 1.2)
    for yy in (200, 230, 260):
        d.add(line([(300, yy), (430, yy)]), stroke=PAL["teal3"], sw=4, op=0.8)
    arrow(d, 380, 160, 1, 0, 80, PAL["gold"], 8)
    if device == "touch":
        round_button(d, 110, 120, 46, PAL["teal"], lit=True)
        arrow(d, 90, 120, 1, 0, 40, PAL["white"], 7)
        finger(d, 116, 126)
    else:
        key_letter(d, 70, 80, "L", True)
    close_mark(d)
    return d


def face(d, pal, mood, cx=128, cy=140):
    """A hero's head and shoulders in a mood."""
    d.add(rrect(48, 200, 160, 70, 36), fill=pal["scarf"], stroke=OUT, sw=5)
    style = pal["style"]
    if style == "hood":
        d.add(Path().M(cx, 20).L(cx + 90, cy + 40).C(cx + 80, cy + 90, cx - 80, cy + 90, cx - 90, cy + 40).Z(),
              fill=pal["wrap"], stroke=OUT, sw=5)
    d.add(ell(cx, cy, 70, 74), fill=pal["skin"], stroke=OUT, sw=5)
    if style == "wrap":
        d.add(Path().M(cx - 72, cy - 10).C(cx - 70, cy - 90, cx + 70, cy - 90, cx + 72, cy - 10).Z(), fill=pal["wrap"],
              stroke=OUT, sw=5)
        d.add(Path().M(cx - 70, cy + 22).C(cx - 40, cy + 80, cx + 40, cy + 80, cx + 70, cy + 22).Z(), fill=pal["wrap"],
              stroke=OUT, sw=5)
        d.add(line([(cx + 60, cy - 40), (cx + 100, cy - 60)]), stroke=pal["scarf"], sw=10)
    elif style == "hair":
        spikes = [(cx - 76, cy - 10), (cx - 70, cy - 70), (cx - 40, cy - 60), (cx - 24, cy - 100), (cx, cy - 70),
                  (cx + 30, cy - 104), (cx + 40, cy - 64), (cx + 76, cy - 76), (cx + 74, cy - 10), (cx + 50, cy - 40),
                  (cx - 50, cy - 40)]
        d.add(poly(spikes), fill=pal["hair"], stroke=OUT, sw=5)
        d.add(rrect(cx - 62, cy - 16, 124, 34, 16), fill="#2b2540")
    else:
        d.add(Path().M(cx - 72, cy - 4).C(cx - 60, cy - 80, cx + 60, cy - 80, cx + 72, cy - 4)
              .C(cx + 30, cy - 34, cx - 30, cy - 34, cx - 72, cy - 4).Z(), fill=pal["wrap_d"], stroke=OUT, sw=4)
    eye = PAL["white"] if style == "hair" else pal["eye"]
    ey = cy + 2
    for sx in (-1, 1):
        ex = cx + sx * 28
        if mood == "smile":
            d.add(Path().M(ex - 12, ey + 4).Q(ex, ey - 10, ex + 12, ey + 4), stroke=eye, sw=6)
        elif mood == "cry":
            d.add(line([(ex - 12, ey), (ex + 12, ey)]), stroke=eye, sw=6)
            d.add(Path().M(ex, ey + 8).C(ex - 8, ey + 22, ex - 4, ey + 34, ex, ey + 34).C(ex + 4, ey + 34, ex + 8, ey + 22, ex, ey + 8).Z(),
                  fill=PAL["water3"], stroke=PAL["water"], sw=2)
        else:
            d.add(ell(ex, ey, 8, 11), fill=eye)
        # Brows: an angry one drops toward the nose, a sad one rises there.
        if mood == "angry":
            d.add(line([(ex + sx * 16, ey - 26), (ex - sx * 14, ey - 14)]), stroke=OUT, sw=6)
        elif mood in ("sad", "cry"):
            d.add(line([(ex + sx * 14, ey - 14), (ex - sx * 14, ey - 24)]), stroke=OUT, sw=5)
    if style != "wrap":
        my = cy + 40
        if mood == "smile":
            d.add(Path().M(cx - 20, my - 4).Q(cx, my + 16, cx + 20, my - 4), stroke=OUT, sw=5)
        elif mood in ("sad", "cry"):
            d.add(Path().M(cx - 16, my + 6).Q(cx, my - 8, cx + 16, my + 6), stroke=OUT, sw=5)
        elif mood == "angry":
            d.add(line([(cx - 18, my + 2), (cx + 18, my - 2)]), stroke=OUT, sw=6)
        else:
            d.add(line([(cx - 12, my), (cx + 12, my)]), stroke=OUT, sw=5)
    if mood == "smile" and style == "wrap":
        d.add(ell(cx - 50, cy + 14, 9, 5), fill=PAL["red"], op=0.35)
        d.add(ell(cx + 50, cy + 14, 9, 5), fill=PAL["red"], op=0.35)


def portrait_back(d, color):
    d.add(rrect(4, 4, 248, 248, 30), fill=color, stroke=PAL["gold2"], sw=6)
    d.add(ell(190, 60, 40), fill=PAL["moon"], op=0.25)


def hero_portrait(hero, mood):
    d = Doc(256, 256)
    portrait_back(d, PAL["sky1"])
    face(d, HEROES[hero], mood)
    return d


def elder_head(d, cx, cy, s=1.0):
    d.add(ell(cx, cy, 60 * s, 66 * s), fill="#f1d3ae", stroke=OUT, sw=5 * s)
    d.add(Path().M(cx - 56 * s, cy + 6 * s).C(cx - 50 * s, cy + 120 * s, cx + 50 * s, cy + 120 * s, cx + 56 * s, cy + 6 * s)
          .C(cx + 20 * s, cy + 30 * s, cx - 20 * s, cy + 30 * s, cx - 56 * s, cy + 6 * s).Z(), fill=PAL["white"], stroke=OUT, sw=4 * s)
    for sx in (-1, 1):
        d.add(line([(cx + sx * 14 * s, cy - 8 * s), (cx + sx * 36 * s, cy - 8 * s)]), stroke=OUT, sw=5 * s)
        d.add(line([(cx + sx * 12 * s, cy - 24 * s), (cx + sx * 40 * s, cy - 30 * s)]), stroke=PAL["white"], sw=8 * s)
    d.add(Path().M(cx - 64 * s, cy - 30 * s).C(cx - 40 * s, cy - 90 * s, cx + 40 * s, cy - 90 * s, cx + 64 * s, cy - 30 * s).Z(),
          fill=PAL["teal2"], stroke=OUT, sw=4 * s)


def villager_head(d, cx, cy, s=1.0):
    d.add(ell(cx, cy, 58 * s, 62 * s), fill="#f3cfa2", stroke=OUT, sw=5 * s)
    d.add(Path().M(cx - 80 * s, cy - 20 * s).L(cx, cy - 96 * s).L(cx + 80 * s, cy - 20 * s).Z(), fill=PAL["gold2"], stroke=OUT,
          sw=5 * s)
    for sx in (-1, 1):
        d.add(ell(cx + sx * 22 * s, cy + 2 * s, 7 * s, 9 * s), fill=OUT)
    d.add(Path().M(cx - 18 * s, cy + 30 * s).Q(cx, cy + 44 * s, cx + 18 * s, cy + 30 * s), stroke=OUT, sw=5 * s)


def beast_head(d, cx, cy):
    d.add(poly([(cx - 90, cy - 40), (cx - 110, cy - 110), (cx - 50, cy - 70)]), fill=PAL["stone2"], stroke=OUT, sw=5)
    d.add(poly([(cx + 90, cy - 40), (cx + 110, cy - 110), (cx + 50, cy - 70)]), fill=PAL["stone2"], stroke=OUT, sw=5)
    d.add(ell(cx, cy, 88, 80), fill="#4a2f5c", stroke=OUT, sw=5)
    d.add(Path().M(cx - 70, cy - 20).C(cx - 60, cy - 70, cx + 60, cy - 70, cx + 70, cy - 20).L(cx + 50, cy + 40)
          .L(cx - 50, cy + 40).Z(), fill=PAL["paper"], stroke=OUT, sw=5)
    for sx in (-1, 1):
        d.add(poly([(cx + sx * 14, cy - 10), (cx + sx * 50, cy - 24), (cx + sx * 44, cy + 4)]), fill=PAL["red"], stroke=OUT, sw=3)
    for k in range(5):
        x = cx - 40 + k * 20
        d.add(poly([(x, cy + 46), (x + 10, cy + 66), (x + 20, cy + 46)]), fill=PAL["white"], stroke=OUT, sw=3)


# The arena bosses' faces, in the colours of their fight art (boss_art_world2.py,
# boss_art_world3.py); each faces left, toward the hero across the panel.
def rooster_head(d, cx, cy):
    for dx, r in ((-34, 22), (-4, 28), (28, 22)):  # the ember comb over the helmet
        d.add(ell(cx + dx, cy - 78 - (8 if dx == -4 else 0), r), fill="#e0483c", stroke=OUT, sw=5)
    d.add(ell(cx, cy, 82, 78), fill="#5b7ea0", stroke=OUT, sw=5)
    d.add(Path().M(cx - 84, cy - 10).C(cx - 70, cy - 80, cx + 70, cy - 84, cx + 84, cy - 20).L(cx + 40, cy - 6)
          .L(cx + 20, cy + 30).L(cx, cy - 8).Z(), fill="#a9b4c2", stroke=OUT, sw=5)
    for rx in (-50, -16, 20, 54):
        d.add(ell(cx + rx, cy - 46 + abs(rx) * 0.3, 5), fill="#5c6674")
    d.add(poly([(cx - 60, cy + 4), (cx - 118, cy + 22), (cx - 60, cy + 34)]), fill="#ffcf4a", stroke=OUT, sw=5)
    d.add(poly([(cx - 60, cy + 34), (cx - 100, cy + 44), (cx - 56, cy + 56)]), fill="#d49a22", stroke=OUT, sw=5)
    d.add(ell(cx - 50, cy + 84, 18, 24), fill="#a8302a", stroke=OUT, sw=4)
    d.add(ell(cx - 28, cy + 8, 16), fill="#fff6d8", stroke=OUT, sw=4)
    d.add(ell(cx - 32, cy + 8, 7), fill=OUT)
    d.add(line([(cx - 54, cy - 24), (cx - 6, cy - 8)]), stroke=OUT, sw=8)


def hogrider_head(d, cx, cy):
    # The boar's tusked snout below, the small helmeted rider peering over its brow.
    d.add(ell(cx + 40, cy - 70, 34), fill="#436a3a", stroke=OUT, sw=5)
    d.add(poly([(cx + 2, cy - 66), (cx + 10, cy - 104), (cx + 70, cy - 108), (cx + 80, cy - 66)]), fill="#cdd6e0",
          stroke=OUT, sw=5)
    d.add(poly([(cx + 36, cy - 106), (cx + 42, cy - 136), (cx + 50, cy - 106)]), fill="#b83a3a", stroke=OUT, sw=3)
    d.add(line([(cx + 14, cy - 70), (cx + 40, cy - 70)]), stroke=OUT, sw=6)
    d.add(poly([(cx + 60, cy - 40), (cx + 80, cy - 96), (cx + 96, cy - 30)]), fill="#5a3424", stroke=OUT, sw=5)
    d.add(Path().M(cx + 90, cy - 30).C(cx + 90, cy + 70, cx - 10, cy + 96, cx - 70, cy + 60).L(cx - 86, cy + 10)
          .C(cx - 60, cy - 40, cx + 20, cy - 50, cx + 90, cy - 30).Z(), fill="#9c6648", stroke=OUT, sw=5)
    d.add(poly([(cx - 40, cy - 34), (cx + 40, cy - 40), (cx + 30, cy - 12), (cx - 30, cy - 8)]), fill="#9aa6b6",
          stroke=OUT, sw=5)
    d.add(ell(cx - 86, cy + 36, 26, 32), fill="#d89a86", stroke=OUT, sw=5)
    for dy in (-10, 14):
        d.add(ell(cx - 92, cy + 36 + dy, 5), fill="#a86e5e")
    d.add(poly([(cx - 50, cy + 60), (cx - 84, cy + 22), (cx - 70, cy + 74)]), fill="#f4ecd6", stroke=OUT, sw=4)
    d.add(ell(cx - 20, cy + 8, 12), fill="#ffe08a", stroke=OUT, sw=4)
    d.add(ell(cx - 24, cy + 8, 5), fill=OUT)
    d.add(line([(cx - 42, cy - 12), (cx - 2, cy - 2)]), stroke=OUT, sw=7)


def giant_head(d, cx, cy):
    # A boulder of a head under a heavy brow, moss on its crown, eyes glowing in the cracks.
    d.add(poly([(cx - 96, cy - 20), (cx - 70, cy - 84), (cx - 6, cy - 104), (cx + 70, cy - 86), (cx + 100, cy - 16),
                (cx + 82, cy + 70), (cx - 80, cy + 74)]), fill="#7c8194", stroke=OUT, sw=5)
    d.add(poly([(cx - 60, cy - 86), (cx - 6, cy - 112), (cx + 64, cy - 90), (cx + 30, cy - 72), (cx - 30, cy - 70)]),
          fill="#5f9a5a", stroke=OUT, sw=4)
    d.add(poly([(cx + 10, cy - 100), (cx + 40, cy - 94), (cx + 22, cy - 82)]), fill="#42703f")
    d.add(poly([(cx - 96, cy - 30), (cx + 50, cy - 40), (cx + 40, cy - 10), (cx - 88, cy)]), fill="#595d70",
          stroke=OUT, sw=5)
    for ex in (-56, -10):
        d.add(ell(cx + ex, cy + 14, 12), fill="#7ff0e0", stroke=OUT, sw=4)
    d.add(poly([(cx - 80, cy + 40), (cx + 40, cy + 42), (cx + 36, cy + 76), (cx - 72, cy + 74)]), fill="#595d70",
          stroke=OUT, sw=5)
    for a, b in (((cx + 40, cy + 10), (cx + 70, cy + 30)), ((cx + 60, cy - 60), (cx + 80, cy - 40))):
        d.add(line([a, b]), stroke="#a3a8ba", sw=5)


def roc_head(d, cx, cy):
    # The night roc's crested head and hooked beak, the moon mark on its breast.
    for k in range(3):
        d.add(poly([(cx + 10 + k * 16, cy - 60), (cx + 60 + k * 26, cy - 124 + k * 16), (cx + 34 + k * 16, cy - 50)]),
              fill="#4f5f98", stroke=OUT, sw=4)
    d.add(Path().M(cx - 30, cy + 60).C(cx - 60, cy + 130, cx + 110, cy + 130, cx + 110, cy + 60).Z(), fill="#33406e",
          stroke=OUT, sw=5)
    d.add(ell(cx + 40, cy + 90, 16), fill="#e9f0ff", stroke=OUT, sw=3)
    d.add(ell(cx + 48, cy + 84, 13), fill="#33406e")
    d.add(ell(cx + 20, cy, 76, 72), fill="#33406e", stroke=OUT, sw=5)
    d.add(ell(cx + 10, cy + 34, 40, 26), fill="#c9cfe8")
    d.add(poly([(cx - 44, cy - 16), (cx - 120, cy + 10), (cx - 104, cy + 32), (cx - 44, cy + 16)]), fill="#f2c14e",
          stroke=OUT, sw=5)
    d.add(poly([(cx - 44, cy + 20), (cx - 92, cy + 38), (cx - 40, cy + 40)]), fill="#c4922b", stroke=OUT, sw=5)
    d.add(ell(cx - 12, cy - 14, 16), fill="#ff8f5a", stroke=OUT, sw=4)
    d.add(ell(cx - 16, cy - 16, 6), fill=OUT)
    d.add(line([(cx - 40, cy - 40), (cx + 8, cy - 28)]), stroke=OUT, sw=7)


def talker_portraits():
    out = {}
    d = Doc(256, 256)
    portrait_back(d, PAL["grass2"])
    elder_head(d, 128, 130)
    out["portrait_elder.svg"] = d
    d = Doc(256, 256)
    portrait_back(d, PAL["lantern2"])
    villager_head(d, 128, 150)
    out["portrait_villager.svg"] = d
    d = Doc(256, 256)
    portrait_back(d, PAL["red2"])
    beast_head(d, 128, 140)
    out["portrait_beast.svg"] = d
    for name, head, back in (("rooster", rooster_head, PAL["lantern2"]), ("hogrider", hogrider_head, PAL["wood2"]),
                             ("giant", giant_head, PAL["stone2"]), ("roc", roc_head, PAL["sky0"])):
        d = Doc(256, 256)
        portrait_back(d, back)
        head(d, 128, 140)
        out["portrait_%s.svg" % name] = d
    return out


def standing(head, robe):
    """A talking character as it stands in the world: 96 x 160, feet at the bottom."""
    d = Doc(96, 160)
    d.add(Path().M(18, 156).L(30, 70).L(66, 70).L(78, 156).Z(), fill=robe, stroke=OUT, sw=4)
    d.add(line([(48, 80), (48, 150)]), stroke=OUT, sw=2, op=0.4)
    head(d, 48, 50, 0.5)
    return d


def frames():
    out = {}
    d = Doc(96, 96)
    d.add(rrect(3, 3, 90, 90, 18), fill=PAL["sky0"], stroke=PAL["gold2"], sw=6)
    d.add(rrect(12, 12, 72, 72, 10), fill=PAL["sky1"], op=0.5)
    out["panel.svg"] = d
    d = Doc(96, 96)
    d.add(rrect(3, 3, 90, 90, 16), fill=PAL["paper"], stroke=PAL["wood2"], sw=5)
    out["line_box.svg"] = d
    d = Doc(96, 96)
    # Plain, without a tail: the box is 9-sliced to the line's size, which would bend one.
    d.add(rrect(3, 3, 90, 90, 18), fill=PAL["white"], stroke=OUT, sw=4)
    out["speech.svg"] = d
    d = Doc(96, 96)
    d.add(ell(48, 48, 42), fill=PAL["gold"], stroke=OUT, sw=5)
    d.add(poly([(38, 28), (68, 48), (38, 68)]), fill=PAL["white"], stroke=OUT, sw=4)
    out["btn_next.svg"] = d
    d = Doc(96, 96)
    d.add(ell(48, 48, 42), fill=PAL["stone"], stroke=OUT, sw=5)
    d.add(poly([(26, 30), (48, 48), (26, 66)]), fill=PAL["white"], stroke=OUT, sw=3)
    d.add(poly([(48, 30), (70, 48), (48, 66)]), fill=PAL["white"], stroke=OUT, sw=3)
    out["btn_skip.svg"] = d
    return out


def sign():
    d = Doc(96, 128)
    d.add(rect(42, 60, 12, 66), fill=PAL["wood2"], stroke=OUT, sw=4)
    d.add(rrect(6, 8, 84, 60, 8), fill=PAL["wood"], stroke=OUT, sw=4)
    for y in (26, 40, 54):
        d.add(line([(16, y), (80, y)]), stroke=PAL["wood2"], sw=3)
    d.add(ell(48, 32, 12), fill=PAL["gold"], stroke=OUT, sw=3)
    d.add(line([(48, 26), (48, 34)]), stroke=OUT, sw=4)
    d.add(ell(48, 39, 1.5), fill=OUT, stroke=OUT, sw=2)
    return d


def hint(kind, device):
    """A sign's small hint bubble (128 x 96): the control to use, as key, button or tap."""
    d = Doc(128, 96)
    d.add(rrect(3, 3, 122, 90, 16), fill=PAL["white"], stroke=OUT, sw=4, op=0.95)
    if device == "keyboard":
        if kind == "dash":
            keycap(d, 34, 10, 60, 60, True)
            letter(d, "L", 52, 24, 26, w=6)
        else:
            keycap(d, 14, 20, 100, 54, True)
            d.add(line([(36, 44), (36, 56), (92, 56), (92, 44)]), stroke=OUT, sw=6)
    else:
        fill = PAL["teal"] if kind == "dash" else PAL["white"]
        round_button(d, 64, 46, 30, fill, lit=True)
        if kind == "dash":
            arrow(d, 50, 46, 1, 0, 28, PAL["white"], 6)
        else:
            arrow(d, 64, 58, 0, -1, 22, OUT, 6)
    return d


def main(root):
    out = os.path.join(root, "data/art/dialogue")
    os.makedirs(out, exist_ok=True)
    made = {}
    for hero in HEROES:
        for mood in MOODS:
            made["portrait_%s_%s.svg" % (hero, mood)] = hero_portrait(hero, mood)
    made.update(talker_portraits())
    made.update(frames())
    made["elder.svg"] = standing(elder_head, PAL["teal2"])
    made["villager.svg"] = standing(villager_head, PAL["lantern2"])
    made["sign.svg"] = sign()
    for kind in ("jump", "wall", "dash"):
        for device in ("keyboard", "touch"):
            made["hint_%s_%s.svg" % (kind, device)] = hint(kind, device)
    for lesson, draw in (("move", tut_move), ("wall", tut_wall), ("dash", tut_dash)):
        for device in ("keyboard", "gamepad", "touch"):
            if lesson == "dash" and device == "gamepad":
                continue
            made["tut_%s_%s.svg" % (lesson, device)] = draw(device)
    for name, doc in made.items():
        doc.save(os.path.join(out, name))
    print("dialogue art: %d files" % len(made))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
