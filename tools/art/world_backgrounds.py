"""World 1 parallax layers: data/art/world1/bg_far.svg, bg_mid.svg, bg_near.svg (1280x720 each).

Each layer repeats horizontally without a seam: ridgelines are sums of sines whose
periods divide the layer width, and anything drawn near an edge is drawn again one
width over on the other side. Far to near the layers get darker and carry less of
the sky's blue, so the playfield in front stays the brightest thing on screen.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from world_svg import PAL, Doc, Path, poly, ell, rect, star, rnd, smooth  # noqa: E402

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


def far(root):
    d = Doc(W, H, merge=True)
    sky = d.grad("sky", [(0, PAL["sky0"]), (1, PAL["sky1"])], x1=0, y1=0, x2=0, y2=1)
    d.add(rect(0, 0, W, H), fill=sky, layer=0)
    r = rnd(11)
    # Stars: small dots of three brightnesses, a few four-point twinkles.
    for i in range(90):
        x, y = r.uniform(0, W), r.uniform(0, H * 0.75) ** 1.0
        y = y * (0.4 + 0.6 * r.random())  # more stars high up
        rad = r.choice((1, 1, 1.5, 1.5, 2))
        op = r.choice((0.35, 0.55, 0.8))
        for xx in wrapped(x, 3):
            d.add(ell(xx, y, rad), fill=PAL["moon"], op=op, layer=1)
    for i in range(10):
        x, y = r.uniform(0, W), r.uniform(20, 330)
        for xx in wrapped(x, 9):
            d.add(star(xx, y, 8, 1.8, 4), fill=PAL["white"], op=0.85, layer=2)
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
    # Thin cloud bands drifting across the moon and sky.
    for cx, cy, cw in ((760, 250, 260), (1180, 120, 200), (260, 200, 240), (520, 330, 300)):
        for xx in wrapped(cx, cw / 2 + 20):
            c = Path().M(xx - cw / 2, cy).C(xx - cw / 3, cy - 16, xx - cw / 6, cy - 8, xx, cy - 18).C(
                xx + cw / 6, cy - 26, xx + cw / 3, cy - 6, xx + cw / 2, cy).Z()
            d.add(c.oriented(), fill="#4a62a0", op=0.35, layer=9)
            d.add(poly([(xx - cw / 2 + 20, cy), (xx + cw / 2 - 20, cy), (xx + cw / 2 - 40, cy + 5), (xx - cw / 2 + 40, cy + 5)]),
                  fill="#4a62a0", op=0.35, layer=9)
    return d.save(os.path.join(root, "bg_far.svg"))


def mid(root):
    d = Doc(W, H, merge=True)
    back = ridge(430, [(1, 40, 0.3), (2, 28, 1.9), (5, 14, 0.7), (9, 6, 2.2)])
    front = ridge(520, [(1, 30, 2.4), (3, 22, 0.2), (7, 10, 1.1), (13, 4, 0.5)])
    d.add(ridge_path(back), fill="#2b3f70", layer=0)
    # Moonlit rim along the back ridge.
    d.add(smooth([(x, y + 1) for x, y in back], closed=False), stroke="#4a64a4", sw=3, op=0.8, layer=1)
    # A pagoda on the back hills, a few lit windows: someone lives out here.
    px = 300
    py = min(y for x, y in back if abs(x - px) < 24) + 6
    for k, (w, h) in enumerate(((70, 26), (56, 24), (42, 22))):
        y0 = py - 26 - k * 30
        d.add(poly([(px - w / 2 - 10, y0), (px - w / 2 + 4, y0 - 8), (px + w / 2 - 4, y0 - 8), (px + w / 2 + 10, y0),
                    (px + w / 2 - 6, y0 + 2), (px + w / 2 - 6, y0 + h), (px - w / 2 + 6, y0 + h), (px - w / 2 + 6, y0 + 2)]),
              fill="#22335e", layer=2)
        for wx in (-w / 4, w / 4):
            d.add(rect(px + wx - 3, y0 + 8, 6, 9), fill=PAL["lantern"], op=0.9, layer=3)
    d.add(poly([(px - 2, py - 110), (px, py - 128), (px + 2, py - 110)]), fill="#22335e", layer=2)
    d.add(rect(px - 30, py - 4, 60, 8), fill="#22335e", layer=2)
    d.add(ridge_path(front), fill="#22335e", layer=4)
    d.add(smooth([(x, y + 1) for x, y in front], closed=False), stroke="#3b5390", sw=3, op=0.7, layer=5)
    # Rows of little round trees along the front ridge.
    r = rnd(5)
    for i in range(46):
        x = r.uniform(0, W)
        y = front[int(round(x / 16))][1] + 6
        s = r.uniform(8, 15)
        for xx in wrapped(x, s * 1.4):
            d.add(ell(xx, y - s * 0.6, s * 0.8, s), fill="#22335e", layer=4)
            d.add(ell(xx + s * 0.25, y - s * 0.9, s * 0.35, s * 0.4), fill="#3b5390", op=0.5, layer=5)
    # Distant village lights in the valley.
    for i in range(9):
        x = r.uniform(0, W)
        y = front[int(round(x / 16))][1] + r.uniform(30, 80)
        for xx in wrapped(x, 6):
            d.add(ell(xx, y, 6), fill=PAL["lantern"], op=0.18, layer=6)
            d.add(ell(xx, y, 2), fill=PAL["lantern"], op=0.9, layer=7)
    return d.save(os.path.join(root, "bg_mid.svg"))


def near(root):
    d = Doc(W, H, merge=True)
    base, rim, deep = "#172544", "#2b4270", "#111b33"
    ground = ridge(640, [(2, 10, 0.4), (5, 8, 1.7), (11, 4, 0.9)])
    r = rnd(21)
    # Trees: round-crowned broadleaf and tiered pines, each with a moonlit rim on the upper right.
    trees = []
    x = 20
    while x < W:
        trees.append((x, r.choice(("round", "round", "pine")), r.uniform(0.55, 0.95)))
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
            else:
                d.add(poly([(xx - 6 * s, gy), (xx - 4 * s, gy - 60 * s), (xx + 4 * s, gy - 60 * s), (xx + 6 * s, gy)]), fill=base, layer=0)
                for k in range(4):
                    w, y0 = (70 - k * 14) * s, gy - (40 + k * 50) * s
                    tri = [(xx - w, y0), (xx, y0 - 95 * s), (xx + w, y0)]
                    d.add(poly([(px + 4, py - 3) for px, py in tri]), fill=rim, layer=1)
                    d.add(poly(tri), fill=base, layer=2)
    # Bushes between the trees and the ground line.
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
    # Fireflies in teal and gold, each a dot in a soft halo.
    for i in range(22):
        x, y = r.uniform(0, W), r.uniform(430, 660)
        c = PAL["teal"] if i % 3 else PAL["gold"]
        for xx in wrapped(x, 10):
            d.add(ell(xx, y, 9), fill=c, op=0.18, layer=7)
            d.add(ell(xx, y, 4.5), fill=c, op=0.3, layer=8)
            d.add(ell(xx, y, 2), fill=PAL["gold3"] if c == PAL["gold"] else PAL["teal3"], layer=9)
    return d.save(os.path.join(root, "bg_near.svg"))


def main(root):
    out = os.path.join(root, "data/art/world1")
    os.makedirs(out, exist_ok=True)
    for name, fn in (("bg_far", far), ("bg_mid", mid), ("bg_near", near)):
        print("%s.svg: %d bytes" % (name, fn(out)))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
