"""The story comics' panels: the pictures of "story1" (before world 1) and "story end game".

    python3 tools/art/story_art.py [root]

writes data/art/story/<story>_<n>.svg (1040x520, the size the story scenes show them) and
the panel frame drawn over each. The house style of the world and menu art: flat shapes,
3 px outline in the outline colour, gradients only in skies. The hero is the playable
character's own figure (tools/art/hero_art.py), posed and scaled into the scene, so he
looks in the comic as he does in the levels.
"""
import math
import os
import re
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hero_art  # noqa: E402
from world_svg import PAL, OUT, Doc, Path, poly, ell, rect, rrect, smooth, star, crescent, rnd  # noqa: E402

P = PAL
W, H = 1040, 520
HERO = hero_art.CHARACTERS["hero1"]
# The village elder: the hero's own build in grey-violet robes and white wrap.
ELDER = dict(hero_art.tinted(HERO, "#9a94b8", 0.35), wrap="#f4f1ea", wrap_d="#cfc9bd", scarf="#ffd23f",
             scarf_d="#d89a1e")
SHADOW, SHADOW2, EYES = "#2a2342", "#3b3160", "#ff5a7a"


# ------------------------------------------------------------------ assembling
def _parts(doc):
    """The defs and the drawing of a Doc, to be stacked with other layers in one file."""
    txt = doc.svg()
    defs = "".join(re.findall(r"<defs>(.*?)</defs>", txt))
    body = re.search(r'<g stroke-linejoin="round" stroke-linecap="round">(.*)</g></svg>', txt).group(1)
    return defs, body


def compose(layers):
    """One SVG from layers drawn in order: Docs (the scenery) and raw groups (figures)."""
    defs, body = [], []
    for layer in layers:
        if isinstance(layer, Doc):
            d, b = _parts(layer)
            defs.append(d)
            body.append(b)
        else:
            body.append(layer)
    head = "<defs>%s</defs>" % "".join(defs) if any(defs) else ""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s'
            '<g stroke-linejoin="round" stroke-linecap="round">%s</g></svg>\n' % (W, H, W, H, head, "".join(body)))


def figure(pose, x, y, scale, pal=HERO, flip=False):
    """A hero figure (128 px frame, feet at its (64, 120)) standing with its feet at (x, y)."""
    parts, _ = hero_art.figure(pose, pal)
    sx = -scale if flip else scale
    return '<g transform="translate(%.1f %.1f) scale(%.3f %.3f) translate(-64 -120)">%s</g>' % (
        x, y, sx, scale, "".join(parts))


def hand(pose, x, y, scale, flip=False, side="n"):
    """Where the figure drawn by figure(pose, x, y, scale, flip) has its hand: things held
    are drawn there."""
    _, j = hero_art.figure(pose, HERO)
    hx, hy = j["hand_" + side]
    return x + (hx - 64) * scale * (-1 if flip else 1), y + (hy - 120) * scale


# ------------------------------------------------------------------ scenery
def sky(d, name, top, bottom):
    g = d.grad("sky_" + name, [(0, top), (1, bottom)], x1=0, y1=0, x2=0, y2=1)
    d.add(rect(0, 0, W, H), fill=g)


def stars(d, seed, n, y_max=300, color=None):
    r = rnd(seed)
    for _ in range(n):
        x, y, s = r.uniform(10, W - 10), r.uniform(10, y_max), r.uniform(2.5, 6)
        d.add(star(x, y, s, s * 0.35, 4), fill=color or P["gold3"], op=round(r.uniform(0.5, 1), 2))


def moon(d, x, y, r, glow=0.18, dim=False):
    d.add(ell(x, y, r * 1.7), fill=P["moon"], op=glow)
    d.add(ell(x, y, r * 1.3), fill=P["moon"], op=glow)
    d.add(ell(x, y, r), fill=P["stone3"] if dim else P["moon"], stroke=OUT, sw=3)
    for cx, cy, cr in ((-0.3, -0.2, 0.22), (0.35, 0.1, 0.15), (-0.05, 0.4, 0.12)):
        d.add(ell(x + cx * r, y + cy * r, cr * r), fill=P["stone2"] if dim else P["moon2"])


def hills(d, y, amp, color, edge, seed, top_line=None):
    r = rnd(seed)
    pts = [(-20, y + r.uniform(-amp, amp))]
    for i in range(1, 7):
        pts.append((i * W / 6, y + r.uniform(-amp, amp)))
    path = smooth(pts, closed=False)
    path.L(W + 20, H + 20).L(-20, H + 20).Z()
    d.add(path, fill=color, stroke=OUT, sw=3)
    if top_line:
        d.add(smooth([(x, yy - 6) for x, yy in pts], closed=False), stroke=top_line, sw=3, op=0.6)


def tufts(d, seed, n, y0, y1):
    r = rnd(seed)
    for _ in range(n):
        x, y = r.uniform(20, W - 20), r.uniform(y0, y1)
        d.add(Path().M(x - 8, y).Q(x - 6, y - 14, x - 2, y - 16).M(x, y).Q(x + 1, y - 16, x + 4, y - 20)
              .M(x + 8, y).Q(x + 8, y - 12, x + 12, y - 14), stroke=P["grass3"], sw=3)


def stepping_stone(d, x, y, w, lit=True):
    """A floating stone slab of the moon path, with its glow rune."""
    if lit:
        d.add(ell(x, y + 16, w * 0.75, 18), fill=P["teal"], op=0.25)
    d.add(Path().M(x - w / 2, y).L(x + w / 2, y).L(x + w / 2 - 12, y + 18).L(x + 10, y + 30).L(x - w / 2 + 14, y + 20).Z(),
          fill=P["stone2"], stroke=OUT, sw=3)
    d.add(rrect(x - w / 2, y - 10, w, 16, 6), fill=P["stone3"], stroke=OUT, sw=3)
    d.add(crescent(x, y + 13, 6, 3.5), fill=P["teal3"] if lit else P["stone"])


def house(d, x, y, s=1.0, lit=True):
    w, h = 120 * s, 80 * s
    d.add(rect(x - w / 2, y - h, w, h), fill=P["wood"], stroke=OUT, sw=3)
    d.add(poly([(x - w / 2 - 18 * s, y - h), (x, y - h - 56 * s), (x + w / 2 + 18 * s, y - h)]), fill=P["red2"],
          stroke=OUT, sw=3)
    d.add(rect(x - 14 * s, y - 44 * s, 28 * s, 44 * s), fill=P["wood2"], stroke=OUT, sw=3)
    d.add(rect(x + 24 * s, y - 60 * s, 24 * s, 22 * s), fill=P["lantern"] if lit else P["wood2"], stroke=OUT, sw=3)


def lantern(d, x, y, s=1.0, rope=True):
    if rope:
        d.add(Path().M(x, y - 30 * s).L(x, y - 14 * s), stroke=OUT, sw=3)
    d.add(ell(x, y, 28 * s), fill=P["lantern"], op=0.25)
    d.add(rrect(x - 12 * s, y - 14 * s, 24 * s, 28 * s, 8 * s), fill=P["lantern"], stroke=OUT, sw=3)
    d.add(rect(x - 8 * s, y - 16 * s, 16 * s, 4 * s), fill=P["red2"], stroke=OUT, sw=2)
    d.add(rect(x - 8 * s, y + 12 * s, 16 * s, 4 * s), fill=P["red2"], stroke=OUT, sw=2)


def scroll(d, x, y, s=1.0, glow=True, rot=0):
    if glow:
        d.add(ell(x, y, 46 * s), fill=P["gold3"], op=0.3)
    body = rrect(x - 26 * s, y - 14 * s, 52 * s, 28 * s, 4).rotate(rot, x, y)
    d.add(body, fill=P["paper"], stroke=OUT, sw=3)
    for side in (-1, 1):
        d.add(rrect(x + side * 30 * s - 5 * s, y - 18 * s, 10 * s, 36 * s, 4).rotate(rot, x, y), fill=P["red"],
              stroke=OUT, sw=3)
    d.add(Path().M(x - 16 * s, y - 4 * s).L(x + 16 * s, y - 4 * s).M(x - 16 * s, y + 5 * s).L(x + 8 * s, y + 5 * s)
          .rotate(rot, x, y), stroke=P["paper2"], sw=3)


def shadow_imp(d, x, y, s=1.0, flip=False):
    """A shadow imp: a spiky dark blob with glowing eyes, leaning as it runs."""
    k = -1 if flip else 1
    pts = []
    for i in range(14):
        a = math.radians(i * 360 / 14)
        r = (38 if i % 2 == 0 else 28) * s
        pts.append((x + r * math.cos(a) * 1.1, y - 34 * s + r * math.sin(a)))
    d.add(poly(pts), fill=SHADOW, stroke=OUT, sw=3)
    d.add(Path().M(x - 22 * k * s, y - 10 * s).Q(x - 40 * k * s, y + 4 * s, x - 56 * k * s, y - 2 * s), stroke=SHADOW2, sw=8)
    for ex in (-10, 10):
        d.add(ell(x + (ex + 8 * k) * s, y - 40 * s, 6 * s, 4 * s), fill=EYES)


def cloud(d, x, y, s, color, op=None):
    blobs = [(0, 0, 60), (50, 8, 44), (-52, 10, 40), (96, 20, 30), (-94, 22, 28)]
    shape = Path()
    for bx, by, br in blobs:
        shape.add(ell(x + bx * s, y + by * s, br * s, br * s * 0.7))
    d.add(shape, fill=color, stroke=OUT, sw=3, op=op)


def rays(d, x, y, r0, r1, n, color, op=0.35, rot=0):
    for i in range(n):
        a = math.radians(rot + i * 360 / n)
        b = a + math.radians(360 / n / 3)
        d.add(poly([(x + r0 * math.cos(a), y + r0 * math.sin(a)), (x + r1 * math.cos(a), y + r1 * math.sin(a)),
                    (x + r1 * math.cos(b), y + r1 * math.sin(b)), (x + r0 * math.cos(b), y + r0 * math.sin(b))]),
              fill=color, op=op)


# ------------------------------------------------------------------ poses
IDLE = hero_art.idle()[0]
RUN = hero_art.run()[1]
JUMP = hero_art.jump_up()[0]
# Both hands up, the scroll held high.
RAISE = dict(hero_art.STANCE, arm_n=(160.0, 172.0), arm_f=(-160.0, -172.0), head_tilt=-12.0,
             scarf=dict(angle=-40.0, wave=1.0, amp=10.0, length=28.0), face="fierce")
# Reaching forward to take the blade.
REACH = dict(IDLE, arm_n=(70.0, 95.0))
# The elder, stooped, a hand on the staff.
STOOP = dict(hero_art.STANCE, lean=16.0, head_tilt=10.0, arm_n=(60.0, 110.0), arm_f=(20.0, 70.0),
             scarf=dict(angle=-120.0, wave=0.5, amp=6.0, length=18.0))
# Sitting on the hilltop, knees up, looking at the sky.
SIT = dict(hip=(60.0, 112.0), lean=-6.0, head_tilt=-14.0, leg_n=(105.0, 12.0), leg_f=(98.0, 4.0),
           foot_n=("abs", 90.0), foot_f=("abs", 90.0), arm_n=(75.0, 105.0), arm_f=(65.0, 95.0), pin=False,
           scarf=dict(angle=-160.0, wave=2.0, amp=8.0, length=26.0))


# ------------------------------------------------------------------ story1
def hero_intro():
    d = Doc(W, H)
    sky(d, "intro", "#1b2a4a", "#3a4f88")
    stars(d, 1, 40)
    moon(d, 790, 150, 92)
    hills(d, 360, 24, P["grass2"], OUT, 3)
    for x in (160, 250):
        lantern(d, x, 330, 0.7, rope=False)
    house(d, 200, 372, 0.7)
    hills(d, 420, 14, P["grass"], OUT, 4, top_line=P["grass3"])
    tufts(d, 5, 12, 450, 510)
    return compose([d, figure(IDLE, 560, 440, 2.2)])


def moon_path():
    d = Doc(W, H)
    sky(d, "path", "#16203c", "#2c3f74")
    stars(d, 11, 50, 500)
    moon(d, 900, 90, 56)
    # The moonbeam the stones are laid along.
    d.add(poly([(860, 110), (940, 110), (420, 520), (120, 520)]), fill=P["moon"], op=0.12)
    for x, y, w in ((130, 430, 150), (330, 360, 120), (520, 300, 120), (700, 250, 110), (860, 210, 90)):
        stepping_stone(d, x, y, w)
    return compose([d, figure(JUMP, 430, 300, 1.7)])


def stolen_scrolls():
    d = Doc(W, H)
    sky(d, "dark", "#0f1326", "#261d40")
    stars(d, 21, 14, 200, color=P["stone3"])
    moon(d, 520, 150, 84, glow=0.08, dim=True)
    cloud(d, 380, 120, 1.3, "#3a3456")
    cloud(d, 700, 170, 1.1, "#302a4a")
    hills(d, 420, 18, "#274a3a", OUT, 22)
    for x, y, flip, sc in ((260, 360, True, 1.1), (520, 400, True, 1.3), (800, 350, True, 1.0)):
        shadow_imp(d, x, y, sc, flip)
        scroll(d, x - 30 * sc, y - 84 * sc, 0.8 * sc, rot=-20)
    return compose([d])


def elder_blade():
    d = Doc(W, H)
    sky(d, "village", "#1b2a4a", "#40508a")
    stars(d, 31, 24, 160)
    moon(d, 140, 90, 50, dim=True)
    house(d, 800, 420, 1.6)
    for x in (620, 960):
        lantern(d, x, 150, 1.0)
    d.add(Path().M(560, 120).Q(790, 170, 1040, 116), stroke=OUT, sw=3)
    hills(d, 430, 6, P["grass"], OUT, 33, top_line=P["grass3"])
    # The moon blade laid across the elder's hands, its hilt towards the hero's.
    hx, hy = hand(REACH, 380, 460, 2.3)
    ex, ey = hand(STOOP, 660, 460, 2.3, flip=True)
    blade = Doc(W, H)
    blade.add(ell((hx + ex) / 2, (hy + ey) / 2, 70), fill=P["teal3"], op=0.3)
    blade.add(poly([(hx + 20, hy - 4), (ex + 20, ey - 8), (ex + 24, ey), (hx + 20, hy + 4)]), fill=P["ice3"],
              stroke=OUT, sw=3)
    blade.add(rrect(hx - 14, hy - 6, 36, 12, 4), fill=P["wood2"], stroke=OUT, sw=3)
    staff = Doc(W, H)
    sx, sy = hand(STOOP, 660, 460, 2.3, flip=True, side="f")
    staff.add(Path().M(sx, sy - 70).L(sx - 8, 462), stroke=OUT, sw=11)
    staff.add(Path().M(sx, sy - 70).L(sx - 8, 462), stroke=P["wood"], sw=5)
    staff.add(ell(sx, sy - 76, 12), fill=P["teal"], stroke=OUT, sw=3)
    return compose([d, staff, figure(STOOP, 660, 460, 2.3, ELDER, flip=True), figure(REACH, 380, 460, 2.3),
                    blade])


def setting_out():
    d = Doc(W, H)
    sky(d, "dawn", "#22305a", "#6a4a7a")
    stars(d, 41, 20, 180)
    d.add(crescent(820, 110, 44, 18, -20), fill=P["moon"], stroke=OUT, sw=3)
    hills(d, 300, 30, "#35507a", OUT, 42)
    hills(d, 370, 22, P["grass2"], OUT, 43)
    # The road into the meadow, narrowing towards the hills.
    d.add(poly([(380, 520), (660, 520), (600, 380), (560, 380)]), fill=P["dirt3"], stroke=OUT, sw=3)
    hills(d, 470, 8, P["grass"], OUT, 44)
    d.add(poly([(420, 520), (640, 520), (610, 470), (450, 470)]), fill=P["dirt3"], stroke=OUT, sw=3)
    tufts(d, 45, 10, 480, 515)
    for x in (90, 960):
        d.add(ell(x, 400, 40, 52), fill=P["grass2"], stroke=OUT, sw=3)
    return compose([d, figure(RUN, 520, 500, 2.0)])


# ------------------------------------------------------------------ story end game
def last_scroll():
    d = Doc(W, H)
    sky(d, "last", "#1b2a4a", "#4a3a7a")
    stars(d, 51, 30)
    # Raised over the head, floating just above the hands in its own light.
    hx, hy = hand(RAISE, 520, 470, 2.4)
    fx, fy = hand(RAISE, 520, 470, 2.4, side="f")
    cx, cy = (hx + fx) / 2, min(hy, fy) - 85
    rays(d, cx, cy, 60, 600, 16, P["gold3"], op=0.18)
    hills(d, 440, 10, P["grass2"], OUT, 52, top_line=P["grass3"])
    front = Doc(W, H)
    scroll(front, cx, cy, 1.5)
    return compose([d, figure(RAISE, 520, 470, 2.4), front])


def full_moon():
    d = Doc(W, H)
    sky(d, "full", "#20346a", "#5a6aaa")
    stars(d, 61, 60, 420)
    moon(d, 520, 170, 120, glow=0.25)
    for x, y, w in ((120, 300, 120), (280, 250, 100), (760, 250, 100), (920, 300, 120)):
        stepping_stone(d, x, y, w)
    hills(d, 410, 20, P["grass2"], OUT, 62)
    hills(d, 460, 12, P["grass"], OUT, 63, top_line=P["grass3"])
    tufts(d, 64, 14, 480, 515)
    return compose([d])


def welcome_home():
    d = Doc(W, H)
    sky(d, "home", "#1b2a4a", "#44558e")
    stars(d, 71, 20, 140)
    d.add(Path().M(0, 90).Q(520, 170, 1040, 90), stroke=OUT, sw=3)
    for i in range(9):
        x = 60 + i * 115
        lantern(d, x, 112 + 30 * math.sin(math.pi * x / W), 0.9)
    house(d, 160, 440, 1.3)
    house(d, 900, 440, 1.3)
    hills(d, 440, 4, P["grass"], OUT, 72, top_line=P["grass3"])
    floating = Doc(W, H)
    for x, y in ((330, 230), (700, 200), (820, 280)):
        lantern(floating, x, y, 0.6, rope=False)
    return compose([d, figure(IDLE, 640, 470, 2.0, ELDER, flip=True), figure(IDLE, 440, 470, 2.1), floating])


def moon_watch():
    d = Doc(W, H)
    sky(d, "watch", "#101a34", "#2a3a6a")
    stars(d, 81, 70, 360)
    moon(d, 790, 215, 76, glow=0.22)
    hills(d, 400, 10, "#25406a", OUT, 82)
    d.add(Path().M(-20, 520).L(-20, 430).C(200, 380, 380, 380, 520, 420).C(600, 440, 640, 470, 680, 520).Z(),
          fill=P["grass2"], stroke=OUT, sw=3)
    tufts(d, 83, 6, 430, 470)
    return compose([d, figure(SIT, 300, 404, 1.6)])


def frame():
    """The panel's border, drawn over the picture: a dark rim with rounded corners."""
    d = Doc(W, H)
    outer = Path().M(0, 0).L(W, 0).L(W, H).L(0, H).Z()
    inner = rrect(10, 10, W - 20, H - 20, 22)
    # The rim is the ring between the two (even-odd: the inner shape cuts the hole).
    rim = outer.add(inner)
    d.add(rim, fill="#0b1020", rule="evenodd")
    d.add(rrect(10, 10, W - 20, H - 20, 22), stroke=OUT, sw=6)
    d.add(rrect(16, 16, W - 32, H - 32, 18), stroke=P["gold2"], sw=3, op=0.8)
    return d.svg()


PICTURES = {
    "story1_1": hero_intro, "story1_2": moon_path, "story1_3": stolen_scrolls, "story1_4": elder_blade,
    "story1_5": setting_out,
    "end_1": last_scroll, "end_2": full_moon, "end_3": welcome_home, "end_4": moon_watch,
    "frame": frame,
}


def main(root):
    out = os.path.join(root, "data/art/story")
    os.makedirs(out, exist_ok=True)
    biggest = 0
    for name, fn in PICTURES.items():
        txt = fn()
        with open(os.path.join(out, name + ".svg"), "w") as f:
            f.write(txt)
        biggest = max(biggest, len(txt))
    print("story: %d pictures, largest file %d bytes" % (len(PICTURES), biggest))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
