"""The main menu's pictures: world cards, level buttons and their marks, page dots, the
page arrows, character cards, settings glyphs and the title ribbon.

Writes data/art/menu/*.svg in the house style of world_ui.py (flat shapes, 3 px outline
in the outline colour, one shade per colour, gradients only in skies). Level buttons and
cards are drawn at the size the menu shows them; marks (lock, check, star) sit on top of
a button as separate images so the menu can show any combination.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from world_svg import PAL, OUT, Doc, Path, poly, line, ell, rect, rrect, smooth, star, crescent  # noqa: E402

P = PAL
NIGHT, NIGHT2, EDGE = "#1b2a4a", "#0f1830", "#cfdcff"


def level_button():
    """A round stone tablet with a teal rim: the base of every level button (150x150)."""
    d = Doc(150, 150)
    d.add(ell(75, 80, 68), fill=P["teal2"], stroke=OUT, sw=3)
    d.add(ell(75, 74, 66), fill=P["teal"], stroke=OUT, sw=3)
    d.add(ell(75, 74, 54), fill=NIGHT, stroke=P["teal2"], sw=3)
    d.add(Path().M(32, 56).C(40, 32, 60, 20, 84, 20), stroke=P["teal3"], sw=4)
    return d


def level_button_locked():
    d = Doc(150, 150)
    d.add(ell(75, 80, 68), fill=P["stone2"], stroke=OUT, sw=3)
    d.add(ell(75, 74, 66), fill=P["stone"], stroke=OUT, sw=3)
    d.add(ell(75, 74, 54), fill="#3a3f55", stroke=P["stone2"], sw=3)
    d.add(Path().M(32, 56).C(40, 32, 60, 20, 84, 20), stroke=P["stone3"], sw=4)
    return d


def lock():
    d = Doc(64, 64)
    d.add(Path().M(20, 30).L(20, 22).C(20, 8, 44, 8, 44, 22).L(44, 30), stroke=OUT, sw=11)
    d.add(Path().M(20, 30).L(20, 22).C(20, 8, 44, 8, 44, 22).L(44, 30), stroke=P["stone3"], sw=5)
    d.fs(rrect(12, 28, 40, 30, 6), P["gold"])
    d.add(rect(15, 31, 34, 5), fill=P["gold3"])
    d.fs(ell(32, 41, 4.5), OUT, 1)
    d.add(rect(30.5, 42, 3, 9), fill=OUT)
    return d


def glow():
    """The ring around the next level to play (drawn behind the button, 190x190)."""
    d = Doc(190, 190)
    d.add(ell(95, 95, 88), stroke=P["gold"], sw=6, op=0.55)
    d.add(ell(95, 95, 80), stroke=P["gold3"], sw=3, op=0.8)
    for k in range(8):
        a = math.radians(k * 45 + 22.5)
        cx, cy = 95 + 88 * math.cos(a), 95 + 88 * math.sin(a)
        d.add(star(cx, cy, 8, 2.5, 4), fill=P["gold3"], stroke=OUT, sw=2)
    return d


def check():
    """The passed mark: a small green badge with a tick (48x48)."""
    d = Doc(48, 48)
    d.fs(ell(24, 24, 20), P["grass"])
    d.add(ell(24, 22, 15), fill=P["grass3"], op=0.5)
    d.add(Path().M(14, 25).L(21, 32).L(34, 16), stroke=OUT, sw=8)
    d.add(Path().M(14, 25).L(21, 32).L(34, 16), stroke=P["white"], sw=4)
    return d


def small_star(on):
    d = Doc(40, 40)
    body, shade = (P["gold"], P["gold2"]) if on else ("#3a3f55", "#2a2e40")
    d.fs(star(20, 21, 18, 8, 5), shade)
    d.add(star(20, 19, 15, 6.5, 5), fill=body)
    return d


def dot():
    """A white page dot; the chooser tints and sizes it."""
    d = Doc(40, 40)
    d.fs(ell(20, 20, 17), P["white"])
    return d


def arrow(right):
    d = Doc(96, 96)
    d.add(ell(48, 52, 44), fill=P["teal2"], stroke=OUT, sw=3)
    d.add(ell(48, 47, 40), fill=P["teal"])
    tri = Path().M(38, 26).L(64, 47).L(38, 68).Z() if right else Path().M(58, 26).L(32, 47).L(58, 68).Z()
    d.add(tri, fill=P["white"], stroke=OUT, sw=3)
    return d


def world_card(world):
    """A world card (300x360): a window onto the world under a rounded frame."""
    w, h = 300, 360
    d = Doc(w, h)
    sky = d.grad("sky%d" % world, [(0, ["#1b2a4a", "#06131a", "#1e2250"][world - 1]),
                                    (1, ["#32477a", "#143a40", "#8a6a9c"][world - 1])], x1=0, y1=0, x2=0, y2=1)
    d.add(rrect(1.5, 1.5, w - 3, h - 3, 26), fill=NIGHT, stroke=OUT, sw=3)
    d.add(rrect(14, 14, w - 28, 240, 16), fill=sky, stroke=OUT, sw=3)
    if world == 1:
        d.add(ell(210, 70, 26), fill=P["moon"], stroke=OUT, sw=3)
        d.add(ell(202, 64, 7), fill=P["moon2"])
        hill = Path().M(15, 200).C(80, 150, 140, 170, 190, 185).C(230, 196, 260, 170, 285, 165).L(285, 253).L(15, 253).Z()
        d.add(hill, fill=P["grass2"], stroke=OUT, sw=3)
        front = Path().M(15, 225).C(90, 205, 180, 230, 285, 210).L(285, 253).L(15, 253).Z()
        d.add(front, fill=P["grass"], stroke=OUT, sw=3)
        for x in (60, 110, 230):
            d.add(star(x, 50 + (x % 40), 5, 1.5, 4), fill=P["gold3"])
    elif world == 2:
        # Glowcap Hollow: stalactites over a mossy bank, a glowing mushroom, still water.
        for x, ln in ((40, 50), (90, 80), (150, 40), (205, 70), (255, 45)):
            d.add(Path().M(x - 16, 15).L(x + 16, 15).L(x + 2, 15 + ln).Z(), fill="#0a1c22", stroke=OUT, sw=3)
        d.add(ell(190, 150, 60), fill="#5fe6ff", op=0.18)
        d.add(Path().M(15, 253).L(15, 205).C(80, 180, 150, 200, 200, 190).C(240, 182, 265, 196, 285, 190).L(285, 253).Z(),
              fill="#3cc9a0", stroke=OUT, sw=3)
        d.add(Path().M(15, 253).L(15, 228).L(285, 228).L(285, 253).Z(), fill="#1f7f8e", stroke=OUT, sw=3)
        d.add(rrect(182, 140, 16, 52, 5), fill=P["paper"], stroke=OUT, sw=3)
        d.add(Path().M(150, 145).C(150, 100, 230, 100, 230, 145).Z(), fill="#ee62b0", stroke=OUT, sw=3)
        for x, y in ((172, 124), (200, 116), (214, 132)):
            d.add(ell(x, y, 5), fill="#ffd6ef")
        for x, y in ((70, 120), (120, 150), (250, 110)):
            d.add(ell(x, y, 4), fill="#d2fbff", op=0.8)
    else:
        # Frostspire Citadel: dawn, a pale sun, the citadel's towers over snowy peaks.
        d.add(ell(80, 90, 30), fill="#ffe2c4", op=0.9)
        d.add(Path().M(15, 253).L(15, 170).L(70, 120).L(120, 175).L(170, 110).L(230, 170).L(285, 140).L(285, 253).Z(),
              fill="#4a4a82", stroke=OUT, sw=3)
        for x, h in ((150, 90), (180, 120), (210, 80)):
            d.add(rect(x - 12, 175 - h, 24, h), fill="#cbbfaa", stroke=OUT, sw=3)
            d.add(Path().M(x - 16, 175 - h).L(x, 175 - h - 34).L(x + 16, 175 - h).Z(), fill="#8a3444", stroke=OUT, sw=3)
            d.add(rrect(x - 4, 190 - h, 8, 12, 4), fill=P["lantern"])
        d.add(Path().M(15, 253).L(15, 200).C(100, 180, 190, 212, 285, 192).L(285, 253).Z(), fill="#eef4ff", stroke=OUT, sw=3)
        for x, y in ((40, 60), (130, 50), (250, 80), (230, 40)):
            d.add(ell(x, y, 3), fill=P["white"], op=0.8)
    d.add(Path().M(30, 24).L(270, 24), stroke=P["white"], sw=2, op=0.25)
    return d


def world_lock_cover():
    d = Doc(300, 360)
    d.add(rrect(1.5, 1.5, 297, 357, 26), fill="#0b1020", fop=0.72, stroke=OUT, sw=3)
    return d


def character_card():
    w, h = 280, 420
    d = Doc(w, h)
    bg = d.grad("cardsky", [(0, "#32477a"), (1, "#1b2a4a")], x1=0, y1=0, x2=0, y2=1)
    d.add(rrect(1.5, 1.5, w - 3, h - 3, 26), fill=NIGHT, stroke=OUT, sw=3)
    d.add(rrect(14, 14, w - 28, 250, 18), fill=bg, stroke=OUT, sw=3)
    d.add(ell(140, 230, 90, 18), fill=P["grass2"], stroke=OUT, sw=3)
    d.add(ell(140, 226, 80, 13), fill=P["grass"])
    for x, y in ((50, 50), (230, 70), (200, 36)):
        d.add(star(x, y, 7, 2, 4), fill=P["gold3"])
    return d


def ribbon():
    """The title ribbon behind a panel's heading (560x96)."""
    w, h = 560, 96
    d = Doc(w, h)
    for sx in (1, -1):
        tail = Path().M(60, 30).L(6, 30).L(26, 56).L(6, 82).L(80, 82).Z()
        if sx < 0:
            tail = tail.mirror(w)
        d.add(tail, fill=P["red2"], stroke=OUT, sw=3)
    d.add(Path().M(40, 14).L(w - 40, 14).L(w - 40, 72).L(40, 72).Z(), fill=P["red"], stroke=OUT, sw=3)
    d.add(line([(52, 24), (w - 52, 24)]), stroke="#ff8a8a", sw=3)
    return d


def glyph_minus():
    d = Doc(64, 64)
    d.add(rrect(12, 27, 40, 10, 4), fill=P["white"], stroke=OUT, sw=3)
    return d


def glyph_plus():
    d = Doc(64, 64)
    d.add(poly([(27, 12), (37, 12), (37, 27), (52, 27), (52, 37), (37, 37), (37, 52), (27, 52), (27, 37), (12, 37),
                (12, 27), (27, 27)]), fill=P["white"], stroke=OUT, sw=3)
    return d


def glyph_fullscreen():
    d = Doc(64, 64)
    for sx, sy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
        pts = [(10, 24), (10, 10), (24, 10)]
        pts = [(32 + (x - 32) * sx, 32 + (y - 32) * sy) for x, y in pts]
        d.add(line(pts), stroke=OUT, sw=10)
        d.add(line(pts), stroke=P["white"], sw=5)
    return d


def glyph_characters():
    d = Doc(64, 64)
    d.fs(ell(32, 22, 11), P["moon"])
    d.fs(Path().M(12, 56).C(12, 38, 52, 38, 52, 56).Z(), P["teal"])
    d.add(Path().M(22, 40).C(30, 46, 40, 46, 46, 40), stroke=P["red"], sw=4)
    return d


def glyph_settings():
    d = Doc(64, 64)
    pts = []
    for k in range(16):
        r = 26 if k % 2 == 0 else 19
        a = math.radians(k * 22.5)
        pts.append((32 + r * math.cos(a), 32 + r * math.sin(a)))
    d.add(poly(pts), fill=P["stone3"], stroke=OUT, sw=3)
    d.add(ell(32, 32, 9), fill=NIGHT, stroke=OUT, sw=3)
    return d


def glyph_exit():
    d = Doc(64, 64)
    d.add(rrect(10, 10, 30, 44, 4), fill=P["wood"], stroke=OUT, sw=3)
    d.add(Path().M(30, 32).L(56, 32), stroke=OUT, sw=10)
    d.add(Path().M(30, 32).L(56, 32), stroke=P["white"], sw=5)
    d.add(poly([(46, 22), (58, 32), (46, 42)]), fill=P["white"], stroke=OUT, sw=3)
    return d


PICTURES = {
    "level_button": level_button, "level_button_locked": level_button_locked, "lock": lock, "glow": glow,
    "check": check, "star_on": lambda: small_star(True), "star_off": lambda: small_star(False), "dot": dot,
    "arrow_left": lambda: arrow(False), "arrow_right": lambda: arrow(True),
    "world1": lambda: world_card(1), "world2": lambda: world_card(2), "world3": lambda: world_card(3),
    "world_locked": world_lock_cover, "character_card": character_card, "ribbon": ribbon,
    "glyph_minus": glyph_minus, "glyph_plus": glyph_plus, "glyph_fullscreen": glyph_fullscreen,
    "glyph_characters": glyph_characters, "glyph_settings": glyph_settings, "glyph_exit": glyph_exit,
}


# ------------------------------------------------------------------ the shop
def shop_row():
    """The plate of one shop row (540x96): a night-blue slab with a teal edge, an icon
    well on the left and a brighter band along the top."""
    w, h = 540, 96
    d = Doc(w, h)
    d.add(rrect(1.5, 5.5, w - 3, h - 7, 18), fill=NIGHT2, stroke=OUT, sw=3)
    d.add(rrect(1.5, 1.5, w - 3, h - 7, 18), fill=NIGHT, stroke=OUT, sw=3)
    d.add(Path().M(22, 10).L(w - 22, 10), stroke=P["teal2"], sw=3, op=0.7)
    d.add(ell(56, 46, 38), fill=NIGHT2, stroke=P["teal2"], sw=3)
    return d


def shop_tab(on):
    """A tab of the shop (260x72): gold when its page shows, stone when not."""
    w, h = 260, 72
    d = Doc(w, h)
    body, shade, shine = (P["gold"], P["gold2"], P["gold3"]) if on else (P["stone"], P["stone2"], P["stone3"])
    d.fs(rrect(1.5, 5.5, w - 3, h - 7, 20), shade)
    d.fs(rrect(1.5, 1.5, w - 3, h - 9, 20), body)
    d.add(Path().M(24, 12).L(w - 24, 12), stroke=shine, sw=4, op=0.8)
    return d


def upgrade_dot(on):
    """A step of an upgrade track (28x28): a lit gem for a bought step, a dark socket for
    one still to buy."""
    d = Doc(28, 28)
    gem = [(14, 2), (26, 14), (14, 26), (2, 14)]
    if on:
        d.fs(poly(gem), P["teal"])
        d.add(poly([(14, 6), (21, 14), (14, 14), (7, 14)]), fill=P["teal3"], op=0.7)
    else:
        d.fs(poly(gem), "#2a2e40")
        d.add(poly([(14, 7), (21, 14), (14, 21), (7, 14)]), fill=NIGHT2)
    return d


def glyph_shop():
    """The title's shop button glyph: a coin bag (64x64)."""
    d = Doc(64, 64)
    d.fs(Path().M(22, 20).C(4, 34, 8, 58, 32, 58).C(56, 58, 60, 34, 42, 20).Z(), P["wood"])
    d.add(Path().M(16, 44).C(20, 54, 44, 54, 48, 44), stroke=P["wood2"], sw=3)
    d.fs(poly([(22, 20), (18, 8), (28, 12), (32, 6), (36, 12), (46, 8), (42, 20)]), P["dirt3"])
    d.add(rect(21, 18, 22, 5), fill=P["gold"], stroke=OUT, sw=2)
    d.fs(ell(32, 40, 9), P["gold"], sw=2)
    d.add(rect(30.5, 35, 3, 10), fill=P["gold2"])
    return d


def coin_pile(n):
    """A coin pack (72x72): a stack of n coins, the bigger packs with more stacks."""
    d = Doc(72, 72)
    stacks = {1: [(36, 3)], 2: [(24, 3), (46, 4)], 3: [(18, 3), (36, 5), (54, 4)]}[n]
    for cx, count in stacks:
        for k in range(count):
            y = 60 - k * 8
            d.fs(ell(cx, y, 13, 6), P["gold2"], sw=2)
            d.add(ell(cx, y - 2, 11, 4), fill=P["gold"])
        d.add(ell(cx - 3, 60 - (count - 1) * 8 - 3, 4, 1.5), fill=P["gold3"])
    if n == 3:
        d.add(star(60, 14, 8, 3, 4), fill=P["gold3"], stroke=OUT, sw=2)
    return d


def life_pack():
    """Five lives at once (72x72): three hearts leaning on each other."""
    d = Doc(72, 72)
    for cx, cy, r, fill in ((22, 34, 13, P["red2"]), (50, 34, 13, P["red2"]), (36, 42, 17, P["red"])):
        heart = Path().M(cx, cy + r * 1.1).C(cx - r * 2, cy - r * 0.2, cx - r * 0.9, cy - r * 1.5, cx, cy - r * 0.5) \
            .C(cx + r * 0.9, cy - r * 1.5, cx + r * 2, cy - r * 0.2, cx, cy + r * 1.1).Z()
        d.fs(heart, fill)
    d.add(ell(30, 34, 4, 3), fill="#ff9a9a")
    return d


def upgrade_icon(kind):
    """The icon of an upgrade track (72x72), on a small round badge."""
    d = Doc(72, 72)
    d.fs(ell(36, 36, 32), P["sky1"])
    if kind == "sword":
        d.add(poly([(50, 10), (60, 12), (58, 22), (30, 50), (22, 42)]), fill=P["stone3"], stroke=OUT, sw=3)
        d.add(Path().M(54, 16).L(28, 44), stroke=P["white"], sw=2, op=0.7)
        d.add(Path().M(16, 38).L(34, 56), stroke=OUT, sw=9)
        d.add(Path().M(16, 38).L(34, 56), stroke=P["gold"], sw=4)
        d.add(Path().M(22, 50).L(12, 60), stroke=OUT, sw=9)
        d.add(Path().M(22, 50).L(12, 60), stroke=P["wood"], sw=4)
    elif kind == "dart":
        pts = []
        for k in range(8):
            r = 26 if k % 2 == 0 else 8
            a = math.radians(k * 45 + 22.5)
            pts.append((36 + r * math.cos(a), 36 + r * math.sin(a)))
        d.add(poly(pts), fill=P["stone3"], stroke=OUT, sw=3)
        d.add(ell(36, 36, 5), fill=NIGHT, stroke=OUT, sw=2)
    elif kind in ("hidingRecharge", "skillRecharge", "doggeRecharge"):
        # A clock face with the sign of what recharges faster.
        d.add(ell(40, 38, 20), fill=P["paper"], stroke=OUT, sw=3)
        d.add(Path().M(40, 38).L(40, 25).M(40, 38).L(49, 42), stroke=OUT, sw=3)
        if kind == "hidingRecharge":
            d.add(Path().M(6, 60).C(6, 40, 28, 40, 28, 60).Z(), fill=P["stone"], stroke=OUT, sw=3)
        elif kind == "skillRecharge":
            d.add(star(16, 20, 13, 5, 4), fill=P["teal3"], stroke=OUT, sw=3)
        else:
            for k, y in enumerate((46, 54, 62)):
                d.add(Path().M(4 + k * 3, y).L(20 + k * 3, y), stroke=P["teal3"], sw=4)
    else:  # playSpeed: a winged boot
        d.add(Path().M(26, 14).L(40, 14).L(40, 44).L(56, 50).L(56, 58).L(22, 58).Z(), fill=P["red"], stroke=OUT, sw=3)
        d.add(Path().M(22, 58).L(56, 58), stroke=P["red2"], sw=5)
        d.add(Path().M(40, 20).C(52, 10, 62, 14, 64, 20).C(56, 20, 50, 24, 40, 28).Z(), fill=P["white"], stroke=OUT,
              sw=3)
        for y in (30, 40):
            d.add(Path().M(6, y).L(18, y), stroke=P["teal3"], sw=4)
    return d


def shop_pictures():
    """The shop's rows, tabs, upgrade dots and icons."""
    pics = {"shop_row": shop_row, "shop_tab_on": lambda: shop_tab(True), "shop_tab_off": lambda: shop_tab(False),
            "upgrade_dot_on": lambda: upgrade_dot(True), "upgrade_dot_off": lambda: upgrade_dot(False),
            "glyph_shop": glyph_shop, "life_pack": life_pack}
    for n in (1, 2, 3):
        pics["coin_pack%d" % n] = lambda n=n: coin_pile(n)
    for kind in ("sword", "dart", "hidingRecharge", "skillRecharge", "doggeRecharge", "playSpeed"):
        pics["upgrade_" + kind] = lambda kind=kind: upgrade_icon(kind)
    return pics

PICTURES.update(shop_pictures())


def main(root):
    out = os.path.join(root, "data/art/menu")
    os.makedirs(out, exist_ok=True)
    biggest = 0
    for name, fn in PICTURES.items():
        biggest = max(biggest, fn().save(os.path.join(out, name + ".svg")))
    print("menu: %d pictures, largest file %d bytes" % (len(PICTURES), biggest))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
