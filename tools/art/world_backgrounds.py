"""The worlds' parallax layers: data/art/worldN/bg_far.svg, bg_mid.svg, bg_near.svg (1280x720 each).

One drawing per layer, steered by the world's entry in LOOKS: its colours and its motifs
(what hangs in the sky, what stands on the hills, what grows in front, what drifts).

Each layer repeats horizontally without a seam: ridgelines are sums of sines whose
periods divide the layer width, and anything drawn near an edge is drawn again one
width over on the other side. Far to near the layers get darker and carry less of
the sky's blue, so the playfield in front stays the brightest thing on screen.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from world_svg import PAL, Doc, Path, poly, ell, rect, rrect, star, rnd, smooth  # noqa: E402

W, H = 1280, 720


def wrapped(x, r):
    """Copies of something at x with half-width r that keep the layer seamless."""
    xs = [x]
    if x - r < 0:
        xs.append(x + W)
    if x + r > W:
        xs.append(x - W)
    return xs


def ridge(base, waves, step=16):
    """A periodic ridgeline: list of (x, y) from 0 to W."""
    pts = []
    for i in range(W // step + 1):
        x = i * step
        y = base + sum(a * math.sin(2 * math.pi * k * x / W + ph) for k, a, ph in waves)
        pts.append((x, y))
    return pts


def ridge_path(pts, bottom=H):
    """Filled area under a ridge, drawn with a smooth curve through the samples."""
    p = smooth(pts, closed=False)
    p.L(W, bottom).L(0, bottom).Z()
    return p.oriented()


def far(root, look):
    d = Doc(W, H, merge=True)
    sky = d.grad("sky", [(0, look["sky"][0]), (1, look["sky"][1])], x1=0, y1=0, x2=0, y2=1)
    d.add(rect(0, 0, W, H), fill=sky, layer=0)
    r = rnd(11)
    # Stars (or spores, or frost glints): small dots of three brightnesses, a few four-point twinkles.
    for i in range(look["specks"]):
        x, y = r.uniform(0, W), r.uniform(0, H * 0.75) ** 1.0
        y = y * (0.4 + 0.6 * r.random())  # more of them high up
        rad = r.choice((1, 1, 1.5, 1.5, 2))
        op = r.choice((0.35, 0.55, 0.8))
        for xx in wrapped(x, 3):
            d.add(ell(xx, y, rad), fill=look["speck"], op=op, layer=1)
    for i in range(10):
        x, y = r.uniform(0, W), r.uniform(20, 330)
        for xx in wrapped(x, 9):
            d.add(star(xx, y, 8, 1.8, 4), fill=look["twinkle"], op=0.85, layer=2)
    look["sky_motif"](d, look)
    # Thin bands drifting across the sky: clouds, mist, a sea of cloud far below.
    for cx, cy, cw in ((760, 250, 260), (1180, 120, 200), (260, 200, 240), (520, 330, 300)):
        for xx in wrapped(cx, cw / 2 + 20):
            c = Path().M(xx - cw / 2, cy).C(xx - cw / 3, cy - 16, xx - cw / 6, cy - 8, xx, cy - 18).C(
                xx + cw / 6, cy - 26, xx + cw / 3, cy - 6, xx + cw / 2, cy).Z()
            d.add(c.oriented(), fill=look["cloud"], op=0.35, layer=9)
            d.add(poly([(xx - cw / 2 + 20, cy), (xx + cw / 2 - 20, cy), (xx + cw / 2 - 40, cy + 5), (xx - cw / 2 + 40, cy + 5)]),
                  fill=look["cloud"], op=0.35, layer=9)
    return d.save(os.path.join(root, "bg_far.svg"))


def moon(d, look):
    # The moon with its halo, a few soft craters; no outline so it sits far back.
    mx, my, mr = 930, 190, 92
    halo = d.grad("halo", [(0, PAL["moon"], 0.34), (0.45, PAL["moon"], 0.12), (1, PAL["moon"], 0)],
                  kind="radial", cx=mx, cy=my, r=300, gradientUnits="userSpaceOnUse")
    d.add(ell(mx, my, 300), fill=halo, layer=3)
    d.add(ell(mx, my, mr + 10), fill=PAL["moon"], op=0.25, layer=4)
    d.add(ell(mx, my, mr), fill=PAL["moon"], layer=5)
    d.add(Path().M(mx + mr * 0.2, my - mr * 0.98).C(mx + mr * 1.2, my - mr * 0.6, mx + mr * 1.1, my + mr * 0.9, mx - mr * 0.3, my + mr * 0.95)
          .C(mx + mr * 0.7, my + mr * 0.5, mx + mr * 0.8, my - mr * 0.5, mx + mr * 0.2, my - mr * 0.98).Z().oriented(),
          fill=PAL["moon2"], layer=6)
    for cx, cy, cr in ((-30, -25, 16), (22, 18, 11), (-38, 35, 9), (35, -40, 7), (-5, 50, 6)):
        d.add(ell(mx + cx, my + cy, cr, cr * 0.9), fill=PAL["moon2"], layer=7)
        d.add(ell(mx + cx + cr * 0.25, my + cy + cr * 0.25, cr * 0.6, cr * 0.5), fill=PAL["moon"], layer=8)


def aurora(d, look):
    """A low pale sun behind two slow ribbons of aurora; no outline, it sits far back."""
    sx, sy, sr = 360, 300, 70
    halo = d.grad("halo", [(0, "#ffe6c8", 0.4), (0.5, "#ffc8b0", 0.12), (1, "#ffc8b0", 0)],
                  kind="radial", cx=sx, cy=sy, r=280, gradientUnits="userSpaceOnUse")
    d.add(ell(sx, sy, 280), fill=halo, layer=3)
    d.add(ell(sx, sy, sr), fill="#ffe2c4", op=0.85, layer=5)
    d.add(ell(sx + 14, sy + 10, sr * 0.7), fill="#ffd0b0", op=0.5, layer=6)
    for k, (base, amp, col, op) in enumerate(((120, 40, "#7fe8d0", 0.22), (175, 30, "#b8a0ff", 0.18))):
        top = [(x, base + amp * math.sin(2 * math.pi * (x / W * 2 + k * 0.3)) + 12 * math.sin(2 * math.pi * x / W * 5))
               for x in range(0, W + 1, 32)]
        band = top + [(x, y + 46 + 16 * math.sin(2 * math.pi * (x / W * 3 + k))) for x, y in reversed(top)]
        d.add(poly(band), fill=col, op=op, layer=4)


def cave_ceiling(d, look):
    """The roof of the hollow: stalactites along the top, shafts of light through cracks, glowing crystals."""
    for cx, w in ((220, 90), (700, 120), (1060, 80)):
        for xx in wrapped(cx, w + 120):
            d.add(poly([(xx - w / 2, 0), (xx + w / 2, 0), (xx + w * 1.6, H * 0.85), (xx - w * 0.4, H * 0.85)]),
                  fill="#9be8d8", op=0.07, layer=3)
    roof = ridge(40, [(3, 14, 0.5), (7, 8, 1.3), (16, 5, 2.0)], step=8)
    p = Path().M(0, 0).L(W, 0)
    for x, y in reversed(roof):
        p.L(x, y)
    d.add(p.Z().oriented(), fill=look["rock"], layer=5)
    r = rnd(31)
    x = 10
    while x < W:
        w, ln = r.uniform(14, 34), r.uniform(40, 150)
        y0 = roof[int(round(x / 8)) % len(roof)][1] - 4
        for xx in wrapped(x, w):
            d.add(poly([(xx - w / 2, y0), (xx + w / 2, y0), (xx + w * 0.1, y0 + ln), (xx - w * 0.05, y0 + ln)]),
                  fill=look["rock"], layer=5)
        x += r.uniform(40, 110)
    for cx, cy in ((140, 520), (560, 460), (980, 540)):
        for xx in wrapped(cx, 40):
            d.add(ell(xx, cy, 46), fill=look["glow"], op=0.12, layer=6)
            for dx, h, lean in ((-12, 34, -6), (0, 52, 0), (12, 30, 7)):
                d.add(poly([(xx + dx - 6, cy + 14), (xx + dx + lean, cy + 14 - h), (xx + dx + 6, cy + 14)]),
                      fill=look["glow"], op=0.5, layer=7)


def pagoda(d, look, back):
    # A pagoda on the back hills, a few lit windows: someone lives out here.
    px = 300
    py = min(y for x, y in back if abs(x - px) < 24) + 6
    fg = look["front"]
    for k, (w, h) in enumerate(((70, 26), (56, 24), (42, 22))):
        y0 = py - 26 - k * 30
        d.add(poly([(px - w / 2 - 10, y0), (px - w / 2 + 4, y0 - 8), (px + w / 2 - 4, y0 - 8), (px + w / 2 + 10, y0),
                    (px + w / 2 - 6, y0 + 2), (px + w / 2 - 6, y0 + h), (px - w / 2 + 6, y0 + h), (px - w / 2 + 6, y0 + 2)]),
              fill=fg, layer=2)
        for wx in (-w / 4, w / 4):
            d.add(rect(px + wx - 3, y0 + 8, 6, 9), fill=look["light"], op=0.9, layer=3)
    d.add(poly([(px - 2, py - 110), (px, py - 128), (px + 2, py - 110)]), fill=fg, layer=2)
    d.add(rect(px - 30, py - 4, 60, 8), fill=fg, layer=2)


def giant_shrooms(d, look, back):
    """Mushrooms as tall as trees on the far bank, their caps lit from below."""
    for px, h, cw in ((260, 150, 70), (340, 100, 48), (900, 180, 86), (1010, 110, 52)):
        py = min(y for x, y in back if abs(x - px) < 24) + 8
        d.add(poly([(px - 9, py), (px - 6, py - h), (px + 6, py - h), (px + 9, py)]), fill=look["front"], layer=2)
        cap = Path().M(px - cw, py - h + 6).C(px - cw, py - h - cw * 0.9, px + cw, py - h - cw * 0.9, px + cw, py - h + 6).Z()
        d.add(cap.oriented(), fill=look["front"], layer=2)
        d.add(ell(px, py - h + 4, cw * 0.8, 6), fill=look["light"], op=0.55, layer=3)
        for k in range(3):
            d.add(ell(px - cw * 0.5 + k * cw * 0.5, py - h - cw * 0.35 - (k % 2) * 8, 4), fill=look["light"], op=0.8, layer=3)


def citadel(d, look, back):
    """The citadel on its peak: towers with pointed roofs and warm windows."""
    px = 820
    py = min(y for x, y in back if abs(x - px) < 80) + 10
    fg = look["front"]
    d.add(rect(px - 110, py - 60, 220, 64), fill=fg, layer=2)
    for k in range(11):
        d.add(rect(px - 110 + k * 20, py - 72, 12, 14), fill=fg, layer=2)
    for dx, h, w in ((-90, 150, 34), (-30, 210, 40), (40, 180, 36), (100, 130, 30)):
        x = px + dx
        d.add(rect(x - w / 2, py - h, w, h), fill=fg, layer=2)
        d.add(poly([(x - w / 2 - 6, py - h), (x, py - h - w * 1.6), (x + w / 2 + 6, py - h)]), fill=look["roof"], layer=3)
        for wy in range(int(py - h + 20), int(py - 60), 34):
            d.add(rrect(x - 4, wy, 8, 13, 4), fill=look["light"], op=0.9, layer=3)
    d.add(rect(px - 14, py - 34, 28, 34), fill=look["light"], op=0.35, layer=3)


def mid(root, look):
    d = Doc(W, H, merge=True)
    back = ridge(430, [(1, 40, 0.3), (2, 28, 1.9), (5, 14, 0.7), (9, 6, 2.2)])
    front = ridge(520, [(1, 30, 2.4), (3, 22, 0.2), (7, 10, 1.1), (13, 4, 0.5)])
    d.add(ridge_path(back), fill=look["back"], layer=0)
    # A lit rim along the back ridge (moonlight, glow from below, snow).
    d.add(smooth([(x, y + 1) for x, y in back], closed=False), stroke=look["back_rim"], sw=look.get("rim_w", 3), op=0.8, layer=1)
    look["landmark"](d, look, back)
    d.add(ridge_path(front), fill=look["front"], layer=4)
    d.add(smooth([(x, y + 1) for x, y in front], closed=False), stroke=look["front_rim"], sw=3, op=0.7, layer=5)
    # Rows of little crowns along the front ridge: round trees, mushroom caps or snowy pines.
    r = rnd(5)
    for i in range(46):
        x = r.uniform(0, W)
        y = front[int(round(x / 16))][1] + 6
        s = r.uniform(8, 15)
        for xx in wrapped(x, s * 1.4):
            if look["crowns"] == "round":
                d.add(ell(xx, y - s * 0.6, s * 0.8, s), fill=look["front"], layer=4)
                d.add(ell(xx + s * 0.25, y - s * 0.9, s * 0.35, s * 0.4), fill=look["front_rim"], op=0.5, layer=5)
            elif look["crowns"] == "caps":
                d.add(rect(xx - s * 0.15, y - s * 1.2, s * 0.3, s * 1.2), fill=look["front"], layer=4)
                d.add(Path().M(xx - s, y - s * 1.1).C(xx - s, y - s * 2.1, xx + s, y - s * 2.1, xx + s, y - s * 1.1).Z().oriented(),
                      fill=look["front"], layer=4)
                d.add(ell(xx, y - s * 1.15, s * 0.7, s * 0.14), fill=look["light"], op=0.45, layer=5)
            else:
                d.add(poly([(xx - s * 0.8, y), (xx, y - s * 2.4), (xx + s * 0.8, y)]), fill=look["front"], layer=4)
                d.add(poly([(xx - s * 0.3, y - s * 1.5), (xx, y - s * 2.4), (xx + s * 0.3, y - s * 1.5)]), fill=look["front_rim"], op=0.6, layer=5)
    # Distant lights in the valley: village lamps, glowing pools, watch fires.
    for i in range(9):
        x = r.uniform(0, W)
        y = front[int(round(x / 16))][1] + r.uniform(30, 80)
        for xx in wrapped(x, 6):
            d.add(ell(xx, y, 6), fill=look["light"], op=0.18, layer=6)
            d.add(ell(xx, y, 2), fill=look["light"], op=0.9, layer=7)
    return d.save(os.path.join(root, "bg_mid.svg"))


def near(root, look):
    d = Doc(W, H, merge=True)
    base, rim, deep = look["near"]
    ground = ridge(640, [(2, 10, 0.4), (5, 8, 1.7), (11, 4, 0.9)])
    r = rnd(21)
    # Silhouettes, each with a lit rim on the upper right: broadleaf trees and tiered pines,
    # or giant mushrooms, or ice spires.
    trees = []
    x = 20
    while x < W:
        trees.append((x, r.choice(look["trees"]), r.uniform(0.55, 0.95)))
        x += r.uniform(150, 260)
    for x, kind, s in trees:
        gy = ground[int(round(x / 16)) % len(ground)][1] + 8
        for xx in wrapped(x, 90 * s):
            if kind == "round":
                d.add(poly([(xx - 7 * s, gy), (xx - 5 * s, gy - 150 * s), (xx + 5 * s, gy - 150 * s), (xx + 7 * s, gy)]), fill=base, layer=0)
                for cx, cy, cr in ((0, -190, 52), (-44, -160, 38), (44, -156, 40), (-16, -232, 34), (26, -220, 30)):
                    d.add(ell(xx + cx * s + 5, gy + cy * s - 5, cr * s), fill=rim, layer=1)
                for cx, cy, cr in ((0, -190, 52), (-44, -160, 38), (44, -156, 40), (-16, -232, 34), (26, -220, 30)):
                    d.add(ell(xx + cx * s, gy + cy * s, cr * s), fill=base, layer=2)
            elif kind == "pine":
                d.add(poly([(xx - 6 * s, gy), (xx - 4 * s, gy - 60 * s), (xx + 4 * s, gy - 60 * s), (xx + 6 * s, gy)]), fill=base, layer=0)
                for k in range(4):
                    w, y0 = (70 - k * 14) * s, gy - (40 + k * 50) * s
                    tri = [(xx - w, y0), (xx, y0 - 95 * s), (xx + w, y0)]
                    d.add(poly([(px + 4, py - 3) for px, py in tri]), fill=rim, layer=1)
                    d.add(poly(tri), fill=base, layer=2)
            elif kind == "shroom":
                d.add(poly([(xx - 12 * s, gy), (xx - 8 * s, gy - 170 * s), (xx + 8 * s, gy - 170 * s), (xx + 16 * s, gy)]), fill=base, layer=0)
                cap = Path().M(xx - 95 * s, gy - 160 * s).C(xx - 95 * s, gy - 290 * s, xx + 95 * s, gy - 290 * s, xx + 95 * s, gy - 160 * s).Z()
                d.add(cap.move(5, -5).oriented(), fill=rim, layer=1)
                d.add(cap.oriented(), fill=base, layer=2)
                for k in range(4):
                    d.add(ell(xx - 60 * s + k * 40 * s, gy - 210 * s - (k % 2) * 22 * s, 7 * s), fill=look["glow"], op=0.55, layer=2)
            else:  # an ice spire: a tall shard with a smaller one leaning on it
                for dx, h, w in ((0, 300, 34), (30, 180, 22)):
                    shard = [(xx + (dx - w) * s, gy), (xx + (dx - w * 0.3) * s, gy - h * s), (xx + (dx + w * 0.2) * s, gy - (h + 30) * s), (xx + (dx + w) * s, gy)]
                    d.add(poly([(px + 4, py - 3) for px, py in shard]), fill=rim, layer=1)
                    d.add(poly(shard), fill=base, layer=2)
    # Bushes (or mossy mounds, or snow drifts) between them and the ground line.
    for i in range(12):
        x = r.uniform(0, W)
        gy = ground[int(round(x / 16)) % len(ground)][1] + 10
        s = r.uniform(0.6, 1.1)
        for xx in wrapped(x, 60 * s):
            for cx, cy, cr in ((-30, -16, 24), (0, -30, 30), (30, -18, 24)):
                d.add(ell(xx + cx * s + 4, gy + cy * s - 4, cr * s), fill=rim, layer=3)
            for cx, cy, cr in ((-30, -16, 24), (0, -30, 30), (30, -18, 24)):
                d.add(ell(xx + cx * s, gy + cy * s, cr * s), fill=base, layer=4)
    d.add(ridge_path(ground), fill=deep, layer=5)
    d.add(smooth([(x, y + 1) for x, y in ground], closed=False), stroke=base, sw=4, layer=6)
    # What drifts in front: fireflies, glowing spores, snowflakes; each a dot in a soft halo.
    (c1, c1core), (c2, c2core) = look["drift"]
    for i in range(22):
        x, y = r.uniform(0, W), r.uniform(430, 660)
        c, core = (c1, c1core) if i % 3 else (c2, c2core)
        for xx in wrapped(x, 10):
            d.add(ell(xx, y, 9), fill=c, op=0.18, layer=7)
            d.add(ell(xx, y, 4.5), fill=c, op=0.3, layer=8)
            d.add(ell(xx, y, 2), fill=core, layer=9)
    return d.save(os.path.join(root, "bg_near.svg"))


# Each world's look. Far to near the layers get darker and carry less of the sky's colour,
# so the playfield in front stays the brightest thing on screen.
LOOKS = {
    # Moon Meadow: a moonlit night over hills with a pagoda, broadleaf trees and fireflies.
    1: dict(sky=(PAL["sky0"], PAL["sky1"]), specks=90, speck=PAL["moon"], twinkle=PAL["white"], sky_motif=moon,
            cloud="#4a62a0", back="#2b3f70", back_rim="#4a64a4", front="#22335e", front_rim="#3b5390",
            light=PAL["lantern"], landmark=pagoda, crowns="round",
            near=("#172544", "#2b4270", "#111b33"), trees=("round", "round", "pine"),
            drift=((PAL["teal"], PAL["teal3"]), (PAL["gold"], PAL["gold3"]))),
    # Glowcap Hollow: a drowned forest under a cave roof; light falls through cracks, the
    # mushrooms glow cyan and pink, spores drift.
    2: dict(sky=("#06131a", "#143a40"), specks=60, speck="#7fe8d8", twinkle="#c2f56a", sky_motif=cave_ceiling,
            rock="#0a1c22", glow="#5fe6ff", cloud="#2e6a6a", back="#12323a", back_rim="#2a6a68", front="#0e262c",
            front_rim="#1f5052", light="#5fe6ff", landmark=giant_shrooms, crowns="caps",
            near=("#0b1e22", "#1a4448", "#07141a"), trees=("shroom", "shroom", "pine"),
            drift=(("#5fe6ff", "#d2fbff"), ("#ee62b0", "#ffd6ef"))),
    # Frostspire Citadel: dawn over snowy peaks; a pale sun and the aurora, the citadel's
    # warm windows, ice spires and falling snow.
    3: dict(sky=("#1e2250", "#8a6a9c"), specks=50, speck="#f4f0ff", twinkle="#ffffff", sky_motif=aurora,
            cloud="#c8b0d8", back="#36325e", back_rim="#c8c2e8", rim_w=5, front="#28264e", front_rim="#7c78b0",
            light="#ffb347", roof="#8a3444", landmark=citadel, crowns="pines",
            near=("#23274e", "#5a5e98", "#181b3a"), trees=("spire", "pine", "pine"),
            drift=(("#ffffff", "#ffffff"), ("#b8e0ff", "#ffffff"))),
}


def main(root):
    for n in sorted(LOOKS):
        out = os.path.join(root, "data/art/world%d" % n)
        os.makedirs(out, exist_ok=True)
        for name, fn in (("bg_far", far), ("bg_mid", mid), ("bg_near", near)):
            print("world%d %s.svg: %d bytes" % (n, name, fn(out, LOOKS[n])))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
