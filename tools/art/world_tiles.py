"""The world tilesets: writes data/art/worldN/tiles.svg and worldN.tsj for every world of WORLDS.

Every world draws the same 88 tiles with the same names, ids and collision shapes, so a
layout changes its look by its tileset line alone; only the palette (and a few motifs)
differ. The sheet is 8 tiles wide, 64 px tiles, no margin or spacing. Every tile is drawn
inside its own square so neighbours never bleed into each other, and every edge
that continues into a neighbour (grass band, side shading) meets it at the same
height on both sides. Collision shapes are written in tile pixels, y down, as
Tiled stores them.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import world_svg  # noqa: E402
from world_svg import OUT, Doc, Path, poly, line, ell, rect, rrect, smooth, star, rnd, clip_poly, strip  # noqa: E402

S = 64
COLS = 8
T = 12  # grass band thickness below the surface, px

# Layers: tiles never overlap, so shapes of one layer and style can share a path.
L_BASE, L_SHADE, L_DETAIL, L_GDARK, L_GRASS, L_GTOP, L_OUT, L_HI = range(8)
L_DECO = 10  # decoration uses 10.. so its parts stack like a small sprite

# The keys the tiles read: "grass" is whatever covers the ground's top (meadow grass, cave
# moss, snow), "dirt" what lies under it, "plant" the leaves of the decoration, "cap" the
# warm mushroom. Each world overrides the shared palette; everything it leaves out is world 1's.
WORLD1 = dict(world_svg.PAL, plant=world_svg.PAL["grass"], plant2=world_svg.PAL["grass2"],
              cap=world_svg.PAL["red"], cap2=world_svg.PAL["red2"], cap3=world_svg.PAL["white"])
WORLDS = {
    # Moon Meadow: night grass over warm earth.
    1: dict(name="Moon Meadow", pal={}, motif=dict(glow_caps=False)),
    # Glowcap Hollow, a sunken forest: blue-green moss over violet cave soil, damp wood,
    # wet green stone and deep water; both mushrooms glow, and the lamps burn lime.
    2: dict(name="Glowcap Hollow", motif=dict(glow_caps=True), pal=dict(
        grass="#3cc9a0", grass2="#21806f", grass3="#8ff5d2",
        dirt="#6a5470", dirt2="#4b3a52", dirt3="#88708c",
        stone="#6f8c8a", stone2="#4b6466", stone3="#a3c2bc",
        wood="#8e6c4c", wood2="#5e4532",
        water="#1f7f8e", water2="#155866", water3="#86eee2",
        ice="#9fe6dc", ice2="#5aa9a8", ice3="#eafffa",
        teal="#5fe6ff", teal2="#2a9fc2", teal3="#d2fbff",
        lantern="#c2f56a", lantern2="#86c23c", gold3="#f4ffc8",
        plant="#4fd49a", plant2="#26806a",
        cap="#ee62b0", cap2="#a83c7e", cap3="#ffd6ef")),
    # Frostspire Citadel, a frozen fortress above the clouds: snow over blue slate, pale
    # masonry, red-lacquered wood, ice-blue water, dark evergreens; lamps stay warm.
    3: dict(name="Frostspire Citadel", motif=dict(glow_caps=False), pal=dict(
        grass="#eef4ff", grass2="#a9bbdf", grass3="#ffffff",
        dirt="#56608e", dirt2="#3d446c", dirt3="#7480b0",
        stone="#cbbfaa", stone2="#94887a", stone3="#eee6d4",
        wood="#a4524c", wood2="#6c3436",
        water="#3a88bc", water2="#295e8e", water3="#c6efff",
        ice="#a8e6f8", ice2="#5ea6d2", ice3="#f4feff",
        plant="#4f9c88", plant2="#2e6a62",
        cap="#e0544c", cap2="#a4323a", cap3="#ffffff")),
}
PAL = dict(WORLD1)  # the palette of the world being drawn; see use_world
MOTIF = dict(WORLDS[1]["motif"])
STY = {}


def styles():
    return {
        "dirt": dict(fill=PAL["dirt"]), "dirt2": dict(fill=PAL["dirt2"]), "dirt3": dict(fill=PAL["dirt3"]),
        "grass": dict(fill=PAL["grass"]), "grass2": dict(fill=PAL["grass2"]), "grass3": dict(fill=PAL["grass3"]),
        "stone": dict(fill=PAL["stone"]), "stone2": dict(fill=PAL["stone2"]), "stone3": dict(fill=PAL["stone3"]),
        "wood": dict(fill=PAL["wood"]), "wood2": dict(fill=PAL["wood2"]),
        "ice": dict(fill=PAL["ice"]), "ice2": dict(fill=PAL["ice2"]), "ice3": dict(fill=PAL["ice3"]),
        "water": dict(fill=PAL["water"], fop=0.88), "water2": dict(fill=PAL["water2"], fop=0.9),
        "water3": dict(fill=PAL["water3"]),
        "ol2": dict(stroke=OUT, sw=2),
        "ol": dict(stroke=OUT, sw=3, cap="butt"),  # butt: lines that run to a tile edge must stop there
        "g2line": dict(stroke=PAL["grass2"], sw=2, step=1), "d2line": dict(stroke=PAL["dirt2"], sw=2.5, step=1),
        "s2line": dict(stroke=PAL["stone2"], sw=2.5), "w2line": dict(stroke=PAL["wood2"], sw=2),
        "i3line": dict(stroke=PAL["ice3"], sw=3), "wtline": dict(stroke=PAL["water3"], sw=2.5),
        "vine": dict(stroke=PAL["plant2"], sw=3, cap="butt"),
        "pebble": dict(stroke=PAL["dirt2"], sw=4.5, step=1), "pebble3": dict(stroke=PAL["dirt3"], sw=3.5, step=1),
        "g3line": dict(stroke=PAL["grass3"], sw=2, step=1),
    }


def use_world(n):
    """Points PAL, MOTIF and STY at world n's colours (the drawing functions read them)."""
    PAL.clear()
    PAL.update(WORLD1, **WORLDS[n]["pal"])
    MOTIF.clear()
    MOTIF.update(WORLDS[n]["motif"])
    STY.clear()
    STY.update(styles())


use_world(1)


class Tile:
    def __init__(self, doc, index, mirror=False):
        self.doc, self.mirror = doc, mirror
        self.ox, self.oy = (index % COLS) * S, (index // COLS) * S

    def put(self, path, style, layer, clamp=None, **kw):
        st = dict(STY[style]) if isinstance(style, str) else dict(style)
        st.update(kw)
        p = path.mirror(S) if self.mirror else path
        if clamp is None:
            clamp = layer >= L_DECO
        if clamp and st.get("stroke"):
            # Keep the outline inside the tile: a stroke past the edge would show on the neighbour in the sheet.
            h = st.get("sw", 3) / 2 + 0.5
            p = p.map(lambda q: (min(max(q[0], h), S - h), min(max(q[1], h), S - h)))
        p = p.move(self.ox, self.oy)
        if st.get("fill"):
            p = p.oriented()
        self.doc.add(p, layer=layer, **st)

    def deco(self, path, fill, layer_off=0, sw=3):
        self.put(path, dict(fill=fill, stroke=OUT, sw=sw), L_DECO + layer_off)


# ---------------------------------------------------------------- grass bands
DEPTHS = [(5, 8, 4, 7), (7, 4, 8, 5), (4, 6, 7, 6)]


def bump(x, var=0):
    """Scallops under the grass: parabolic bumps that are zero at every 16 px, so any two tiles join."""
    j = min(3, max(0, int(x // 16)))
    u = (x - 16 * j) / 16
    return DEPTHS[var][j] * 4 * u * (1 - u)


def band_path(surf, yoff=0, var=0, extra=0, step=4):
    """Grass band between the surface y=surf(x) and its scalloped lower edge, kept inside the tile.

    Written with one quadratic per scallop when it fits the tile; pieces that reach past the tile
    edge (slope feet) are sampled and clamped instead."""
    lo = lambda x: surf(x) + T + extra + yoff
    fits = all(0 <= surf(x) + yoff and lo(x) + bump(x, var) <= S for x in range(0, S + 1, 2))
    if fits:
        p = Path().M(0, surf(0) + yoff).L(S, surf(S) + yoff).L(S, lo(S))
        for j in range(3, -1, -1):
            p.Q(16 * j + 8, lo(16 * j + 8) + 2 * DEPTHS[var][j], 16 * j, lo(16 * j))
        return p.Z()
    xs = [S * i / (S // step) for i in range(S // step + 1)]
    cl = lambda y: max(0, min(S, y))
    top = [(x, cl(surf(x) + yoff)) for x in xs]
    bot = [(x, cl(lo(x) + bump(x, var))) for x in reversed(xs)]
    pts = simplify(top + bot)
    return poly(pts) if len(pts) >= 3 and area(pts) > 1 else None


def round_top(p, left, right, r=12):
    """Replace the square top corners of a band path by the 12 px corner arcs."""
    def f(q):
        x, y = q
        for on, cx in ((left, r), (right, S - r)):
            if on and y < r and ((cx == r and x < r) or (cx == S - r and x > S - r)):
                dx, dy = x - cx, y - r
                d = math.hypot(dx, dy)
                if d > r:
                    return (cx + dx * r / d, r + dy * r / d)
        return q
    out = Path()
    for start, segs, closed in p.subs:
        # Split the straight top edge so the corner has points to bend.
        pts = [start] + [g[-1] for g in segs]
        out.M(*f(start))
        prev = start
        for g in segs:
            end = g[-1]
            if g[0] == "L" and abs(prev[1] - end[1]) < 0.01 and prev[1] < 1:
                n = 12
                for i in range(1, n + 1):
                    q = (prev[0] + (end[0] - prev[0]) * i / n, prev[1])
                    out.L(*f(q))
            elif g[0] == "L" and abs(prev[0] - end[0]) < 0.01:
                for i in range(1, 7):
                    q = (prev[0], prev[1] + (end[1] - prev[1]) * i / 6)
                    out.L(*f(q))
            else:
                out.subs[-1][1].append((g[0],) + tuple(f(q) for q in g[1:]))
            prev = end
        if closed:
            out.Z()
    return out


def simplify(pts):
    out = []
    for p in pts:
        if out and abs(out[-1][0] - p[0]) < 0.01 and abs(out[-1][1] - p[1]) < 0.01:
            continue
        out.append(p)
    changed = True
    while changed and len(out) > 3:
        changed = False
        for i in range(len(out)):
            a, b, c = out[i - 1], out[i], out[(i + 1) % len(out)]
            if abs((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])) < 0.05:
                out.pop(i)
                changed = True
                break
    return out


def grass_surface(t, surf, var=0, yoff=0, blades=True, corners=(False, False), lift=0):
    """Light grass over a darker rim; the outline along the surface is drawn by the caller.

    lift raises the grass above the tile's own outlines, for caps that grow over stone."""
    dark = band_path(surf, yoff, var, extra=4)
    light = band_path(surf, yoff, var)
    if any(corners):
        # Round the band's top corners like the tile's silhouette.
        dark, light = (round_top(p, *corners) for p in (dark, light))
    if dark:
        t.put(dark, "grass2", L_GDARK + lift)
    if light:
        t.put(light, "grass", L_GRASS + lift)
    if blades:
        for i, x in enumerate((10, 30, 50)):
            y = surf(x) + yoff + 7
            if 3 < y < S - 4 and 3 < surf(x + 10) + yoff + 4.5 < S - 4:
                t.put(line([(x - 2, y - 2), (x, y + 1), (x + 2, y - 2)]), "g2line", L_GTOP + lift)
                t.put(line([(x + 6, y - 2.5), (x + 10, y - 2.5 + (surf(x + 10) - surf(x)))]), "g3line", L_GTOP + lift)


def area(pts):
    return abs(sum(pts[i][0] * pts[(i + 1) % len(pts)][1] - pts[(i + 1) % len(pts)][0] * pts[i][1]
                   for i in range(len(pts)))) / 2


def dirt_specks(t, seed, inside, n=5):
    r = rnd(seed)
    placed = 0
    for _ in range(60):
        if placed >= n:
            break
        x, y = r.uniform(8, 56), r.uniform(8, 56)
        if not inside(x, y):
            continue
        k = r.random()
        x, y = round(x), round(y)
        # Pebbles are short round-capped strokes: a capsule costs a few bytes where a polygon costs dozens.
        if k < 0.55:
            t.put(line([(x, y), (x + r.choice((3, 4, 5)), y + r.choice((-1, 0, 1)))]), "pebble", L_SHADE)
        elif k < 0.8:
            t.put(line([(x - 4, y), (x, y - 2), (x + 4, y)]), "d2line", L_SHADE)
        else:
            t.put(line([(x, y), (x + 3, y)]), "pebble3", L_SHADE)
        placed += 1


def fill(t, pts=None):
    t.put(poly(pts or [(0, 0), (S, 0), (S, S), (0, S)]), "dirt", L_BASE)


def corner_pts(exp_tl=False, exp_tr=False, exp_br=False, exp_bl=False, r=12):
    """Tile square with the exposed corners rounded."""
    pts = []

    def arc(cx, cy, a0, a1):
        return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / 4)), cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / 4))) for i in range(5)]
    pts += arc(r, r, 180, 270) if exp_tl else [(0, 0)]
    pts += arc(S - r, r, 270, 360) if exp_tr else [(S, 0)]
    pts += arc(S - r, S - r, 0, 90) if exp_br else [(S, S)]
    pts += arc(r, S - r, 90, 180) if exp_bl else [(0, S)]
    return pts


def terrain(t, top=False, left=False, right=False, bottom=False, var=0, seed=0):
    """The ground autotile: a dirt square whose exposed edges get grass, shading and outline."""
    pts = corner_pts(top and left, top and right, bottom and right, bottom and left)
    fill(t, pts)
    # Shaded rims on exposed sides and underside: one quadratic scallop per 16 px, like the grass.
    if bottom:
        p = Path().M(S, S).L(0, S).L(0, S - 9)
        for j in range(4):
            p.Q(16 * j + 8, S - 9 - 6 * ((j + var) % 2 + 0.5), 16 * j + 16, S - 9)
        t.put(clip_path(p.Z(), top and left, top and right, bottom and right, bottom and left), "dirt2", L_SHADE)
        if not (left or right) and var != 1:
            t.put(line([(20, S - 8), (22, S - 4), (26, S - 3)]), "d2line", L_DETAIL)
    for side, on in ((0, left), (1, right)):
        if on:
            p = Path().M(0, 0).L(7, 0)
            for j in range(4):
                p.Q(7 + 4 * ((j + side) % 2 + 0.5), 16 * j + 8, 7, 16 * j + 16)
            p.L(0, S).Z()
            p = clip_path(p, top, False, False, bottom)
            t.put(p.mirror(S) if side else p, "dirt2", L_SHADE)
    inside = lambda x, y: (not top or y > T + 14) and (not left or x > 14) and (not right or x < 50) and (not bottom or y < 50)
    dirt_specks(t, seed, inside, 2 if var == 0 else 4)
    if top:
        surf = lambda x: 0
        grass_surface(t, surf, var, corners=(left, right))
        if left or right:
            # Grass wraps over the corner and hangs a little down the side.
            g = corner_grass()
            for mir, on in ((False, left), (True, right)):
                if on:
                    gp = poly(g)
                    gd = poly([(x, y + 4) if y > 2 else (x, y) for x, y in g])
                    if mir:
                        gp, gd = gp.mirror(S), gd.mirror(S)
                    t.put(gd, "grass2", L_GDARK)
                    t.put(gp, "grass", L_GRASS)
    # Outline along the exposed silhouette.
    outline(t, pts, top, right, bottom, left)


def corner_grass():
    return [(0, 12), (1.6, 7.4), (3.5, 3.5), (7.4, 1.6), (12, 0), (16, 0), (16, 14), (12, 18), (8, 24), (4, 26), (0, 24)]


def clip_path(p, tl, tr, br, bl):
    return p.map(lambda q: clip_corners([q], tl, tr, br, bl)[0])


def clip_corners(pts, tl, tr, br, bl, r=12):
    """Keep shading inside rounded corners by pulling points out of the cut corner areas."""
    out = []
    for x, y in pts:
        for on, cx, cy in ((tl, r, r), (tr, S - r, r), (br, S - r, S - r), (bl, r, S - r)):
            if on and ((x < r and cx == r) or (x > S - r and cx == S - r)) and ((y < r and cy == r) or (y > S - r and cy == S - r)):
                dx, dy = x - cx, y - cy
                dd = math.hypot(dx, dy)
                if dd > r - 1.5:
                    x, y = cx + dx * (r - 1.5) / dd, cy + dy * (r - 1.5) / dd
        out.append((x, y))
    return out


def outline(t, pts, top, right, bottom, left):
    """Stroke only the exposed edges of the (rounded) square, inset by half the stroke."""
    inset = []
    for x, y in pts:
        # Pull in only across an exposed border; along a joined border the line runs to the edge.
        if (x <= 1.5 and left) or (x >= S - 1.5 and right):
            x = min(max(x, 1.5), S - 1.5)
        if (y <= 1.5 and top) or (y >= S - 1.5 and bottom):
            y = min(max(y, 1.5), S - 1.5)
        inset.append((x, y))
    n = len(inset)
    edges = []
    for i in range(n):
        a, b = inset[i], inset[(i + 1) % n]
        oa, ob = pts[i], pts[(i + 1) % n]
        on = ((top and oa[1] < 13 and ob[1] < 13 and not (oa[0] in (0, S) and ob[0] in (0, S) and oa[0] == ob[0])) or
              (bottom and oa[1] > S - 13 and ob[1] > S - 13 and not (oa[0] == ob[0] and oa[0] in (0, S))) or
              (left and oa[0] < 13 and ob[0] < 13) or (right and oa[0] > S - 13 and ob[0] > S - 13))
        # An edge lying on a tile border is drawn only if that border is exposed.
        if oa[1] == 0 and ob[1] == 0 and not top:
            on = False
        if oa[1] == S and ob[1] == S and not bottom:
            on = False
        if oa[0] == 0 and ob[0] == 0 and not left:
            on = False
        if oa[0] == S and ob[0] == S and not right:
            on = False
        edges.append((a, b) if on else None)
    runs, cur = [], []
    for e in edges:
        if e is None:
            if cur:
                runs.append(cur)
            cur = []
        else:
            if not cur:
                cur = [e[0]]
            cur.append(e[1])
    if cur:
        runs.append(cur)
    if len(runs) > 1 and edges[0] is not None and edges[-1] is not None:
        runs[0] = runs[-1] + runs[0][1:]
        runs.pop()
    for r in runs:
        t.put(line(r), "ol", L_OUT, cap="butt")


# ------------------------------------------------------------------- slopes
def slope(t, s0, s1, seed):
    """A ground piece whose surface runs straight from (0,s0) to (64,s1); solid below it."""
    surf = lambda x: s0 + (s1 - s0) * x / S
    fill(t, [(0, s0), (S, s1), (S, S), (0, S)] if s0 < S else [(S, s1), (S, S), (0, S)])
    inside = lambda x, y: y > surf(x) + T + 14 and y < 58
    dirt_specks(t, seed, inside, 3)
    grass_surface(t, surf, 0)
    # The outline is a filled band clipped to the tile, so it ends exactly on the tile edges.
    th = 3 / math.cos(math.atan(abs(s1 - s0) / S))
    t.put(poly(clip_poly(strip([(0, s0), (S, s1)], th), 0, 0, S, S)), dict(fill=OUT), L_OUT)


def slope_foot(t, s0, s1, seed):
    """Solid dirt carrying the end of the slope's grass that hangs below the slope tile."""
    surf = lambda x: s0 + (s1 - s0) * x / S
    fill(t)
    dirt_specks(t, seed, lambda x, y: y > 26 or x > 30, 3)
    grass_surface(t, surf, 0, yoff=-S, blades=False)


def steep(t, k, seed):
    """Piece k (0 = bottom) of a ramp rising 4 tiles over 1 tile, solid to the right of its face."""
    xa, xb = 16 * k, 16 * k + 16  # face x at the tile's bottom and top
    face = [(xa, S), (xb, 0)]
    pts = [(xa, S), (xb, 0), (S, 0), (S, S)] if xb < S else [(xa, S), (S, 0), (S, S)]
    t.put(poly(pts), "dirt", L_BASE)
    dirt_specks(t, seed, lambda x, y: x > xa + (xb - xa) * (S - y) / S + 20, 2)
    # Moss strip along the face, 11 px wide, with a darker inner edge; outline as a clipped band.
    def band(x_off, w):
        pts = [(xa + x_off, S), (xb + x_off, 0), (xb + x_off + w, 0), (xa + x_off + w, S)]
        return poly(clip_poly(pts, 0, 0, S, S))
    t.put(band(0, 15), "grass2", L_GDARK)
    t.put(band(0, 11), "grass", L_GRASS)
    t.put(band(0, 3.1), dict(fill=OUT), L_OUT)


# -------------------------------------------------------------- stone walls
def stone_blocks(t, base, dark, light, seed, top_cap=None, bottom=False):
    """Two courses of cut stone: a full block over two halves; shading lower right, light upper left."""
    t.put(rect(0, 0, S, S), base, L_BASE)
    blocks = [(2, 2, 60, 28), (2, 34, 28, 28), (34, 34, 28, 28)] if seed % 2 == 0 else \
             [(2, 2, 28, 28), (34, 2, 28, 28), (2, 34, 60, 28)]
    for x, y, w, h in blocks:
        # Shade inside the lower right, light inside the upper left: strokes along the block's own edges.
        t.put(line([(x + 5, y + h - 3), (x + w - 3, y + h - 3), (x + w - 3, y + 6)]), dict(stroke=STY[dark]["fill"], sw=5, step=1), L_SHADE)
        t.put(line([(x + 4, y + h - 10), (x + 4, y + 4), (x + w - 12, y + 4)]), dict(stroke=STY[light]["fill"], sw=3, step=1), L_DETAIL)
        t.put(rect(x, y, w, h), dict(stroke=OUT, sw=2.5), L_OUT)
    return blocks


def stickwall(t, part, seed):
    stone_blocks(t, "stone", "stone2", "stone3", seed)
    r = rnd(seed)
    # Vines climb the whole column: same x at top and bottom of every piece.
    for vx in (14, 46):
        # Vertical at both ends so the butt caps stop flush with the tile edges.
        v = Path().M(vx, 0).L(vx, 4).Q(vx, 10, vx - 5, 16).Q(vx - 5, 24, vx + 4, 32).Q(vx + 8, 40, vx - 4, 48).Q(vx, 54, vx, 60).L(vx, 64)
        t.put(v, "vine", L_HI)
        for i, (lx, ly) in enumerate([(vx - 5, 16), (vx + 4, 32), (vx - 4, 48)]):
            s = 1 if i % 2 == 0 else -1
            leaf = poly([(lx, ly), (lx + 5 * s, ly - 6), (lx + 10 * s, ly - 3), (lx + 5 * s, ly + 2)])
            t.put(leaf, dict(fill=PAL["plant"], stroke=OUT, sw=1.5), L_HI + 1)
    # Moss patches in the block joints.
    for mx, my in ((30, 31), (14, 58) if part != "bottom" else (50, 31)):
        t.put(ell(mx, my, 9, 4), "grass2", L_DETAIL + 0)
    if part == "top":
        # A mossy cap: grass lip along the top with the usual outline.
        grass_surface(t, lambda x: 0, 1, blades=False, lift=3)
        t.put(line([(0, 1.5), (S, 1.5)]), "ol", L_HI + 2)
    if part == "bottom":
        t.put(poly([(0, S), (0, S - 8), (12, S - 11), (26, S - 7), (40, S - 10), (54, S - 7), (S, S - 9), (S, S)]), "grass2", L_GDARK)


def slipwall(t, part, seed):
    stone_blocks(t, "ice", "ice2", "ice3", seed + 1)
    # Long diagonal glints: a polished face nothing can grip.
    for x0 in (10, 38):
        t.put(line([(x0, 52), (x0 + 14, 12)]), "i3line", L_HI)
    t.put(line([(x0 + 6, 56), (x0 + 12, 40)]), "i3line", L_HI)
    if part == "top":
        # A cap of snow-white frost with drips.
        cap = [(0, 0), (S, 0), (S, 9), (54, 12), (50, 18), (46, 12), (30, 12), (26, 20), (22, 12), (8, 11), (0, 9)]
        t.put(poly(cap), "ice3", L_HI)
        t.put(line([(0, 1.5), (S, 1.5)]), "ol", L_HI + 2)
    if part == "bottom":
        t.put(poly([(0, S), (0, S - 6), (S, S - 6), (S, S)]), "ice2", L_GDARK)


# ---------------------------------------------------------------- platforms
def oneway(t, left, right):
    """A plank bridge; only the top 16 px collide, the struts are looks."""
    x0 = 4 if left else 0
    x1 = S - 4 if right else S
    t.put(poly([(x0, 2), (x1, 2), (x1, 16), (x0, 16)]), "wood", L_BASE)
    t.put(poly([(x0, 11), (x1, 11), (x1, 16), (x0, 16)]), "wood2", L_SHADE)
    t.put(line([(x0 + 8, 7), (x0 + 22, 7)]), "w2line", L_DETAIL)
    t.put(line([(40, 6), (52, 6)]), "w2line", L_DETAIL)
    # Plank seams with nails.
    for sx in ([32] if not (left and right) else []):
        t.put(line([(sx, 3), (sx, 15)]), "ol2", L_OUT)
    # Outline: top and bottom, closed at the ends.
    top = [(x0 + 1.5 if left else 0, 2.5), (x1 - 1.5 if right else S, 2.5)]
    bot = [(x0 + 1.5 if left else 0, 15.5), (x1 - 1.5 if right else S, 15.5)]
    if left and right:
        t.put(poly([top[0], top[1], bot[1], bot[0]]), "ol", L_OUT)
    else:
        t.put(line(([bot[0]] if left else []) + top + ([bot[1]] if right else [])), "ol", L_OUT)
        t.put(line(bot), "ol", L_OUT)
    for nx in ([10] if left else []) + ([S - 10] if right else []) + ([26, 38] if not (left and right) else [32]):
        t.put(ell(nx, 9, 1.6), dict(fill=OUT), L_HI)
    # Rope lashings and a strut under each end.
    for side, on in ((0, left), (1, right)):
        if on:
            x = 14 if side == 0 else S - 14
            t.put(poly([(x - 4, 16), (x + 4, 16), (x + 2 * (1 if side == 0 else -1) + 0, 34), (x - 2 + 0, 34)]), "wood2", L_DETAIL)
            t.put(poly([(x - 4, 16), (x + 4, 16), (x + 2, 34), (x - 2, 34)]), dict(stroke=OUT, sw=2), L_OUT)
            t.put(rrect(x - 6, 4, 12, 10, 3), dict(fill=PAL["paper2"], stroke=OUT, sw=2), L_HI)


# ---------------------------------------------------------------------- spikes
def spikes(t, rot):
    """Four steel spikes on a dark plate, pointing up; rot turns them for ceilings and walls."""
    parts = []
    parts.append((rect(2, 52, 60, 12), dict(fill=PAL["stone2"], stroke=OUT, sw=2.5), L_BASE))
    for i in range(4):
        x = 8 + i * 16
        parts.append((poly([(x - 7, 54), (x, 22), (x + 7, 54)]), dict(fill=PAL["stone3"]), L_SHADE))
        parts.append((poly([(x, 22), (x + 7, 54), (x, 54)]), dict(fill=PAL["stone"]), L_DETAIL))
        parts.append((poly([(x - 7, 54), (x, 22), (x + 7, 54)]), dict(stroke=OUT, sw=2.5), L_OUT))
        parts.append((poly([(x - 2, 31), (x, 22), (x + 2, 31)]), dict(fill=PAL["red"]), L_HI))
    for p, st, layer in parts:
        t.put(p.rotate(rot, 32, 32), st, layer, clamp=True)


# ----------------------------------------------------------------------- water
def water(t, top, phase):
    if top:
        w = lambda x: 18 + 3 * math.sin(2 * math.pi * (x / 32) + phase)
        pts = [(x, w(x)) for x in range(0, S + 1, 4)]
        t.put(poly(pts + [(S, S), (0, S)]), "water", L_BASE)
        t.put(poly(pts + [(x, y + 6) for x, y in reversed(pts)]), "water3", L_SHADE)
        t.put(poly(clip_poly(strip([(x, y - 2) for x, y in pts], 3), 0, 0, S, S)), dict(fill=OUT), L_OUT)
        for bx, by in ((14, 40), (44, 50)):
            t.put(line([(bx + 3 * math.sin(phase), by), (bx + 12 + 3 * math.sin(phase), by)]), "wtline", L_DETAIL, op=0.6)
    else:
        t.put(rect(0, 0, S, S), "water2", L_BASE)
        dx = 8 * math.sin(phase)
        for bx, by in ((10, 18), (38, 42)):
            t.put(line([(bx + dx, by), (bx + 14 + dx, by)]), "wtline", L_DETAIL, op=0.35)
        t.put(ell(48 - dx / 2, 16 + 4 * math.cos(phase), 2.5), dict(stroke=PAL["water3"], sw=1.5), L_DETAIL, op=0.6)


# ------------------------------------------------------------------ decoration
def tuft(t, var):
    blades = [(-10, -16), (-4, -26), (2, -20), (8, -28), (13, -14)] if var == 0 else [(-8, -14), (-1, -22), (7, -16)]
    cx = 32 if var == 0 else 20
    for i, (dx, h) in enumerate(blades):
        x = cx + dx
        col = PAL["plant"] if i % 2 else PAL["plant2"]
        t.deco(poly([(x - 4, 64), (x + dx * 0.25, 64 + h), (x + 4, 64)]), col, 0, 2)
    if var == 1:
        for i, (dx, h) in enumerate([(-6, -12), (2, -18)]):
            x = 46 + dx
            t.deco(poly([(x - 3.5, 64), (x, 64 + h), (x + 3.5, 64)]), PAL["plant"], 0, 2)


def flower(t, petal, petal2, x=32, h=30, n=5):
    t.put(line([(x, 64), (x - 2, 64 - h / 2), (x, 64 - h)]), dict(stroke=OUT, sw=5), L_DECO)
    t.put(line([(x, 64), (x - 2, 64 - h / 2), (x, 64 - h)]), dict(stroke=PAL["plant2"], sw=2.5), L_DECO + 1)
    t.deco(poly([(x - 2, 58), (x - 13, 50), (x - 3, 52)]), PAL["plant"], 1, 2)
    cy = 64 - h
    for i in range(n):
        a = math.radians(-90 + i * 360 / n)
        t.deco(ell(x + 7 * math.cos(a), cy + 7 * math.sin(a), 5.5), petal, 2, 2)
    t.deco(ell(x, cy, 4.5), PAL["gold"], 3, 2)
    t.put(ell(x + 9, cy - 2, 2.5), dict(fill=petal2), L_DECO + 3)


def mushroom(t, cap, cap2, glow=False, shine=None):
    if glow:
        t.put(ell(30, 40, 26, 22), dict(fill=cap), L_DECO, op=0.16)
        t.put(ell(30, 42, 18, 16), dict(fill=cap), L_DECO, op=0.2)
    for cx, cy, r, sh in ((24, 50, 12, 14), (44, 56, 8, 8)):
        t.deco(rrect(cx - r * 0.4, cy - 2, r * 0.8, 64 - cy + 1, 3), PAL["paper"], 1, 2.5)
        t.deco(Path().M(cx - r, cy).C(cx - r, cy - r * 1.3, cx + r, cy - r * 1.3, cx + r, cy).Z(), cap, 2, 2.5)
        t.put(Path().M(cx + r * 0.1, cy - 1.5).C(cx + r * 0.6, cy - r * 0.4, cx + r * 0.9, cy - r * 0.2, cx + r - 1.5, cy - 1.5).Z(), dict(fill=cap2), L_DECO + 3)
        t.put(ell(cx - r * 0.35, cy - r * 0.6, r * 0.18), dict(fill=PAL["white"] if not glow else shine or PAL["teal3"]), L_DECO + 3)


def rocks(t, two):
    if two:
        t.deco(smooth([(30, 64), (32, 48), (44, 40), (56, 46), (60, 64)]), PAL["stone"], 0, 2.5)
        t.put(poly([(48, 46), (57, 50), (59, 62), (46, 62)]), dict(fill=PAL["stone2"]), L_DECO + 1)
        t.deco(smooth([(6, 64), (10, 54), (20, 50), (28, 56), (30, 64)]), PAL["stone"], 2, 2.5)
        t.put(poly([(22, 54), (28, 58), (28, 62), (20, 62)]), dict(fill=PAL["stone2"]), L_DECO + 3)
    else:
        t.deco(smooth([(16, 64), (20, 52), (34, 46), (46, 52), (50, 64)]), PAL["stone"], 0, 2.5)
        t.put(poly([(38, 50), (46, 56), (48, 62), (34, 62)]), dict(fill=PAL["stone2"]), L_DECO + 1)
        t.put(ell(26, 54, 3, 2), dict(fill=PAL["stone3"]), L_DECO + 1)
        t.deco(poly([(10, 64), (14, 56), (18, 64)]), PAL["plant"], 2, 2)


def lantern_top(t):
    t.put(ell(32, 34, 30), dict(fill=PAL["lantern"]), L_DECO, op=0.14)
    t.put(ell(32, 34, 20), dict(fill=PAL["lantern"]), L_DECO, op=0.22)
    t.deco(rect(29, 48, 6, 16), PAL["wood2"], 1, 2.5)
    t.deco(poly([(16, 22), (32, 10), (48, 22)]), PAL["stone2"], 2, 2.5)      # roof
    t.deco(rrect(20, 22, 24, 26, 4), PAL["lantern"], 2, 2.5)               # paper body
    t.put(rect(34, 24, 8, 22), dict(fill=PAL["lantern2"]), L_DECO + 3)
    t.put(ell(30, 34, 4, 7), dict(fill=PAL["gold3"]), L_DECO + 3)
    t.put(line([(20, 35), (44, 35)]), dict(stroke=OUT, sw=2), L_DECO + 3)
    t.deco(ell(32, 9, 3), PAL["stone2"], 3, 2)


def lantern_post(t):
    t.deco(rect(29, 0, 6, 56), PAL["wood2"], 0, 2.5)
    t.put(rect(32, 1.5, 1.5, 53), dict(fill=PAL["wood"]), L_DECO + 1)
    t.deco(rrect(20, 54, 24, 10, 3), PAL["stone"], 2, 2.5)
    t.deco(rrect(24, 20, 16, 5, 2), PAL["wood"], 2, 2)


def bush(t):
    t.deco(smooth([(4, 64), (6, 46), (18, 34), (32, 28), (46, 34), (58, 46), (60, 64)]), PAL["plant2"], 0, 3)
    t.put(smooth([(12, 46), (22, 36), (34, 33), (40, 40), (26, 44)]), dict(fill=PAL["plant"]), L_DECO + 1)
    for bx, by in ((20, 50), (40, 46), (30, 56)):
        t.deco(ell(bx, by, 3), PAL["red"], 2, 1.5)


def stump(t):
    t.deco(poly([(14, 64), (18, 58), (18, 34), (46, 34), (46, 58), (50, 64)]), PAL["wood"], 0, 2.5)
    t.put(poly([(36, 38), (46, 38), (46, 58), (50, 64), (36, 64)]), dict(fill=PAL["wood2"]), L_DECO + 1)
    t.deco(ell(32, 34, 14, 5), PAL["paper2"], 2, 2.5)
    t.put(ell(32, 34, 7, 2.5), dict(stroke=PAL["wood2"], sw=1.5), L_DECO + 3)
    t.deco(poly([(40, 48), (50, 40), (46, 50)]), PAL["plant"], 3, 2)


def fence(t, left, right):
    x0 = 10 if left else 0
    x1 = S - 10 if right else S
    for y in (34, 48):
        t.put(rect(x0, y, x1 - x0, 6), dict(fill=PAL["wood"]), L_DECO)
        t.put(rect(x0, y + 3.5, x1 - x0, 2.5), dict(fill=PAL["wood2"]), L_DECO + 1)
        for yy in (y, y + 6):
            t.put(line([(x0, yy), (x1, yy)]), dict(stroke=OUT, sw=2.5, cap="butt"), L_DECO + 1, clamp=False)
    for px in [p for p, on in ((10, left), (32, True), (S - 10, right)) if on]:
        t.deco(poly([(px - 5, 64), (px - 5, 28), (px, 22), (px + 5, 28), (px + 5, 64)]), PAL["wood"], 2, 2.5)
        t.put(poly([(px + 1, 27), (px + 4, 29), (px + 4, 62), (px + 1, 62)]), dict(fill=PAL["wood2"]), L_DECO + 3)


def vines_hang(t):
    for vx, ln in ((14, 44), (32, 58), (50, 34)):
        t.put(smooth([(vx, 0), (vx + 4, ln * 0.35), (vx - 3, ln * 0.7), (vx + 1, ln)], closed=False), dict(stroke=OUT, sw=5), L_DECO)
        t.put(smooth([(vx, 0), (vx + 4, ln * 0.35), (vx - 3, ln * 0.7), (vx + 1, ln)], closed=False), dict(stroke=PAL["plant2"], sw=2.5), L_DECO + 1)
        for i, ly in enumerate((ln * 0.35, ln * 0.7, ln)):
            s = 1 if i % 2 == 0 else -1
            lx = vx + (4 if i == 0 else -3 if i == 1 else 1)
            t.deco(poly([(lx, ly), (lx + 6 * s, ly - 2), (lx + 9 * s, ly + 4), (lx + 3 * s, ly + 5)]), PAL["plant"], 2, 1.5)


def grass_tall(t):
    for i, (x, h, lean) in enumerate([(12, 40, -6), (20, 52, -2), (30, 46, 4), (38, 58, 2), (48, 42, 8), (54, 30, 6)]):
        t.deco(poly([(x - 4, 64), (x + lean, 64 - h), (x + 4, 64)]), PAL["plant2"] if i % 2 else PAL["plant"], 0, 2)
    t.deco(ell(38, 8, 3.5, 5), PAL["paper"], 1, 2)


def stone_lantern(t):
    """A small garden lantern of stone, glowing teal: the meadow's magic."""
    t.put(ell(32, 30, 16, 12), dict(fill=PAL["teal"]), L_DECO, op=0.25)
    t.deco(rect(26, 40, 12, 18), PAL["stone"], 1, 2.5)
    t.deco(rrect(18, 56, 28, 8, 2), PAL["stone2"], 2, 2.5)
    t.deco(rrect(20, 22, 24, 16, 3), PAL["stone"], 2, 2.5)
    t.put(rrect(26, 26, 12, 9, 2), dict(fill=PAL["teal3"]), L_DECO + 3)
    t.deco(poly([(12, 22), (32, 10), (52, 22)]), PAL["stone2"], 3, 2.5)
    t.put(rect(34, 41, 3, 15), dict(fill=PAL["stone2"]), L_DECO + 3)


def crystal(t):
    t.put(ell(32, 44, 26, 20), dict(fill=PAL["teal"]), L_DECO, op=0.18)
    for pts, c in (([(14, 64), (12, 46), (20, 40), (24, 64)], "teal2"), ([(38, 64), (42, 38), (50, 34), (54, 64)], "teal2"),
                   ([(22, 64), (24, 28), (32, 18), (38, 30), (40, 64)], "teal")):
        t.deco(poly(pts), PAL[c], 1, 2.5)
    t.put(poly([(27, 60), (28, 30), (32, 24), (31, 60)]), dict(fill=PAL["teal3"]), L_DECO + 2)


def signpost(t):
    t.deco(rect(29, 28, 6, 36), PAL["wood2"], 0, 2.5)
    t.deco(poly([(12, 16), (44, 16), (54, 25), (44, 34), (12, 34)]), PAL["wood"], 1, 2.5)
    t.put(poly([(14, 28), (44, 28), (49, 31.5), (44, 32), (14, 32)]), dict(fill=PAL["wood2"]), L_DECO + 2)
    t.put(line([(20, 24), (38, 24)]), dict(stroke=OUT, sw=3), L_DECO + 2)
    t.put(line([(33, 20), (38, 24), (33, 28)]), dict(stroke=OUT, sw=3), L_DECO + 2)


# ---------------------------------------------------------------- tile table
FULL = [{"rect": (0, 0, S, S)}]


def steep_poly(k):
    xa, xb = 16 * k, 16 * k + 16
    return [(xa, S), (xb, 0), (S, 0), (S, S)] if xb < S else [(xa, S), (S, 0), (S, S)]


def mirror_pts(pts):
    return [(S - x, y) for x, y in reversed(pts)]


def build():
    tiles = []  # (name, collision, shapes, drawer, animation)

    def add(name, kind, shapes, draw, anim=None):
        tiles.append((name, kind, shapes, draw, anim))

    sd = lambda: len(tiles) * 7 + 3
    # Row 0: top of the ground.
    add("grass_corner_tl", "solid", FULL, lambda t, s: terrain(t, top=True, left=True, seed=s))
    add("grass_mid", "solid", FULL, lambda t, s: terrain(t, top=True, seed=s))
    add("grass_mid_b", "solid", FULL, lambda t, s: terrain(t, top=True, var=1, seed=s))
    add("grass_corner_tr", "solid", FULL, lambda t, s: terrain(t, top=True, right=True, seed=s))
    add("grass_column_top", "solid", FULL, lambda t, s: terrain(t, top=True, left=True, right=True, seed=s))
    add("ledge_left", "solid", FULL, lambda t, s: terrain(t, top=True, left=True, bottom=True, seed=s))
    add("ledge_mid", "solid", FULL, lambda t, s: terrain(t, top=True, bottom=True, seed=s))
    add("ledge_right", "solid", FULL, lambda t, s: terrain(t, top=True, right=True, bottom=True, seed=s))
    # Row 1: sides and fill.
    add("dirt_left", "solid", FULL, lambda t, s: terrain(t, left=True, seed=s))
    add("dirt_fill", "solid", FULL, lambda t, s: terrain(t, seed=s))
    add("dirt_fill_b", "solid", FULL, lambda t, s: terrain(t, var=1, seed=s))
    add("dirt_right", "solid", FULL, lambda t, s: terrain(t, right=True, seed=s))
    add("dirt_column", "solid", FULL, lambda t, s: terrain(t, left=True, right=True, seed=s))
    add("ledge_single", "solid", FULL, lambda t, s: terrain(t, top=True, left=True, right=True, bottom=True, seed=s))
    add("inner_tl", "solid", FULL, lambda t, s: inner(t, "tl", s))
    add("inner_tr", "solid", FULL, lambda t, s: inner(t, "tr", s))
    # Row 2: underside.
    add("dirt_corner_bl", "solid", FULL, lambda t, s: terrain(t, left=True, bottom=True, seed=s))
    add("dirt_bottom", "solid", FULL, lambda t, s: terrain(t, bottom=True, seed=s))
    add("dirt_bottom_b", "solid", FULL, lambda t, s: terrain(t, bottom=True, var=1, seed=s))
    add("dirt_corner_br", "solid", FULL, lambda t, s: terrain(t, right=True, bottom=True, seed=s))
    add("dirt_column_bottom", "solid", FULL, lambda t, s: terrain(t, left=True, right=True, bottom=True, seed=s))
    add("dirt_fill_c", "solid", FULL, lambda t, s: dirt_fossil(t, s))
    add("inner_bl", "solid", FULL, lambda t, s: inner(t, "bl", s))
    add("inner_br", "solid", FULL, lambda t, s: inner(t, "br", s))
    # Row 3: slopes. "up" rises to the right; _1 is the left piece of a pair.
    add("slope45_up", "solid", [{"poly": [(0, S), (S, 0), (S, S)]}], lambda t, s: slope(t, S, 0, s))
    add("slope45_down", "solid", [{"poly": [(0, 0), (S, S), (0, S)]}], lambda t, s: slope(t, 0, S, s))
    add("slope26_up_1", "solid", [{"poly": [(0, S), (S, 32), (S, S)]}], lambda t, s: slope(t, S, 32, s))
    add("slope26_up_2", "solid", [{"poly": [(0, 32), (S, 0), (S, S), (0, S)]}], lambda t, s: slope(t, 32, 0, s))
    add("slope26_down_1", "solid", [{"poly": [(0, 0), (S, 32), (S, S), (0, S)]}], lambda t, s: slope(t, 0, 32, s))
    add("slope26_down_2", "solid", [{"poly": [(0, 32), (S, S), (0, S)]}], lambda t, s: slope(t, 32, S, s))
    add("slope45_up_foot", "solid", FULL, lambda t, s: slope_foot(t, S, 0, s))
    add("slope45_down_foot", "solid", FULL, lambda t, s: slope_foot(t, 0, S, s))
    # Row 4: the rest of the slope feet, stone.
    add("slope26_up_foot", "solid", FULL, lambda t, s: slope_foot(t, S, 32, s))
    add("slope26_down_foot", "solid", FULL, lambda t, s: slope_foot(t, 32, S, s))
    add("steep_up_foot", "solid", FULL, lambda t, s: steep_foot(t, False, s))
    add("steep_down_foot", "solid", FULL, lambda t, s: steep_foot(t, True, s))
    add("stone_top", "solid", FULL, lambda t, s: stone_top(t, s))
    add("stone_block", "solid", FULL, lambda t, s: stone_blocks(t, "stone", "stone2", "stone3", 0))
    add("stone_brick", "solid", FULL, lambda t, s: stone_blocks(t, "stone", "stone2", "stone3", 1))
    add("stone_fill", "solid", FULL, lambda t, s: stone_fill(t, s))
    # Row 5: the steep ramp, 1 = bottom piece in both directions; down pieces mirror the up ones.
    for k in range(4):
        add("steep_up_%d" % (k + 1), "solid", [{"poly": dedupe(steep_poly(k))}], (lambda k: lambda t, s: steep(t, k, s))(k))
    for k in range(4):
        add("steep_down_%d" % (k + 1), "solid", [{"poly": dedupe(mirror_pts(steep_poly(k)))}],
            (lambda k: lambda t, s: steep(Tile(t.doc, t.index, True), k, s))(k))
    # Row 6: one-way planks and spikes.
    ow = [{"rect": (0, 0, S, 16)}]
    add("oneway_left", "oneway", ow, lambda t, s: oneway(t, True, False))
    add("oneway_mid", "oneway", ow, lambda t, s: oneway(t, False, False))
    add("oneway_right", "oneway", ow, lambda t, s: oneway(t, False, True))
    add("oneway_single", "oneway", ow, lambda t, s: oneway(t, True, True))
    add("spikes_floor", "deadzone", [{"rect": (4, 30, 56, 34)}], lambda t, s: spikes(t, 0))
    add("spikes_ceiling", "deadzone", [{"rect": (4, 0, 56, 34)}], lambda t, s: spikes(t, 180))
    add("spikes_left", "deadzone", [{"rect": (0, 4, 34, 56)}], lambda t, s: spikes(t, 90))    # on a wall to the left, pointing right
    add("spikes_right", "deadzone", [{"rect": (30, 4, 34, 56)}], lambda t, s: spikes(t, -90))  # on a wall to the right
    # Row 7: wall kinds.
    for part, sd_ in (("top", 2), ("mid", 4), ("mid_b", 5), ("bottom", 6)):
        add("stickwall_" + part, "stickwall", FULL, (lambda p, v: lambda t, s: stickwall(t, p.split("_")[0], v))(part, sd_))
    for part, sd_ in (("top", 2), ("mid", 4), ("mid_b", 5), ("bottom", 6)):
        add("slipwall_" + part, "nosliding", FULL, (lambda p, v: lambda t, s: slipwall(t, p.split("_")[0], v))(part, sd_))
    # Row 8: water (two frames each, animated in Tiled), decoration.
    add("water_top", "deadzone", [{"rect": (0, 20, S, 44)}], lambda t, s: water(t, True, 0), [(0, 450), (1, 450)])
    add("water_top_b", "deadzone", [{"rect": (0, 20, S, 44)}], lambda t, s: water(t, True, math.pi))
    add("water_body", "deadzone", FULL, lambda t, s: water(t, False, 0), [(0, 600), (1, 600)])
    add("water_body_b", "deadzone", FULL, lambda t, s: water(t, False, math.pi))
    deco = [("tuft_a", lambda t, s: tuft(t, 0)), ("tuft_b", lambda t, s: tuft(t, 1)),
            ("flower_blue", lambda t, s: flower(t, PAL["teal"], PAL["teal3"])),
            ("flower_pink", lambda t, s: flower(t, "#f08ab4", "#ffd0e4", 24, 24, 6)),
            ("mushroom_red", lambda t, s: mushroom(t, PAL["cap"], PAL["cap2"], MOTIF["glow_caps"], PAL["cap3"])),
            ("mushroom_teal", lambda t, s: mushroom(t, PAL["teal"], PAL["teal2"], True)),
            ("rock_small", lambda t, s: rocks(t, False)), ("rocks_pair", lambda t, s: rocks(t, True)),
            ("lantern_top", lambda t, s: lantern_top(t)), ("lantern_post", lambda t, s: lantern_post(t)),
            ("bush", lambda t, s: bush(t)), ("stump", lambda t, s: stump(t)),
            ("fence_left", lambda t, s: fence(t, True, False)), ("fence_mid", lambda t, s: fence(t, False, False)),
            ("fence_right", lambda t, s: fence(t, False, True)), ("vines_hang", lambda t, s: vines_hang(t)),
            ("grass_tall", lambda t, s: grass_tall(t)), ("stone_lantern", lambda t, s: stone_lantern(t)),
            ("crystal", lambda t, s: crystal(t)), ("signpost", lambda t, s: signpost(t))]
    for name, fn in deco:
        add(name, "none", [], fn)
    return tiles


def dedupe(pts):
    out = []
    for p in pts:
        if not out or out[-1] != p:
            out.append(p)
    if len(out) > 1 and out[0] == out[-1]:
        out.pop()
    return out


def inner(t, which, seed):
    """Concave corner: solid, with the grass (top) or the shade (bottom) of both neighbours meeting."""
    fill(t)
    dirt_specks(t, seed, lambda x, y: 20 < x < 44 or 20 < y < 44, 3)
    m = which.endswith("r")
    if which.startswith("t"):
        dark = [(0, 0), (20, 0), (18, 8), (12, 14), (8, 24), (0, 28)]
        light = [(0, 0), (16, 0), (14, 6), (9, 10), (5, 18), (0, 22)]
        side = [(0, 0), (9, 0), (8, 30), (4, 40), (0, 44)]
        for pts, st, layer in ((side, "dirt2", L_SHADE), (dark, "grass2", L_GDARK), (light, "grass", L_GRASS)):
            p = poly(pts)
            t.put(p.mirror(S) if m else p, st, layer)
    else:
        side = [(0, S), (0, 28), (8, 34), (10, 46), (18, 55), (30, S - 7), (30, S)]
        p = poly(side)
        t.put(p.mirror(S) if m else p, "dirt2", L_SHADE)


def steep_foot(t, down, seed):
    fill(t)
    dirt_specks(t, seed, lambda x, y: y > 24, 3)
    g = poly([(0, 0), (11, 0), (8, 5), (4, 12), (0, 16)])
    gd = poly([(0, 0), (15, 0), (11, 8), (5, 16), (0, 20)])
    t.put(gd.mirror(S) if down else gd, "grass2", L_GDARK)
    t.put(g.mirror(S) if down else g, "grass", L_GRASS)


def stone_top(t, seed):
    stone_blocks(t, "stone", "stone2", "stone3", 1)
    grass_surface(t, lambda x: 0, 2, blades=True, lift=3)
    t.put(line([(0, 1.5), (S, 1.5)]), "ol", L_HI + 2)


def stone_fill(t, seed):
    """Rubble fill behind walls and under stone ledges: no outline so large areas stay calm."""
    t.put(rect(0, 0, S, S), "stone2", L_BASE)
    r = rnd(seed)
    for cx, cy, rx, ry in ((16, 14, 12, 9), (46, 18, 13, 10), (22, 44, 14, 11), (52, 50, 9, 8)):
        t.put(ell(cx, cy, rx, ry), "stone", L_SHADE)
        t.put(ell(cx - rx * 0.3, cy - ry * 0.4, rx * 0.4, ry * 0.25), "stone3", L_DETAIL)


def dirt_fossil(t, seed):
    """A rarer fill tile: a buried stone and an old bone-white shell."""
    fill(t)
    t.put(smooth([(12, 40), (18, 30), (30, 28), (36, 38), (28, 48), (16, 48)]), "stone2", L_SHADE)
    t.put(ell(22, 35, 5, 3), "stone", L_DETAIL)
    t.put(Path().M(40, 20).C(40, 12, 54, 12, 54, 20).C(54, 24, 40, 24, 40, 20).Z(), dict(fill=PAL["paper2"]), L_SHADE)
    t.put(line([(44, 15), (44, 22)]), dict(stroke=PAL["dirt2"], sw=1.5), L_DETAIL)
    t.put(line([(49, 14), (49, 22)]), dict(stroke=PAL["dirt2"], sw=1.5), L_DETAIL)
    dirt_specks(t, seed, lambda x, y: y > 50 or x > 44 and y > 30, 2)


def main(root):
    for n in sorted(WORLDS):
        use_world(n)
        tiles = build()
        rows = (len(tiles) + COLS - 1) // COLS
        assert len(tiles) == rows * COLS, "fill the last row: %d tiles" % len(tiles)
        doc = Doc(COLS * S, rows * S, merge=True)
        for i, (name, kind, shapes, draw, anim) in enumerate(tiles):
            t = Tile(doc, i)
            t.index = i
            draw(t, i * 7 + 3)
        out = os.path.join(root, "data/art/world%d" % n)
        os.makedirs(out, exist_ok=True)
        size = doc.save(os.path.join(out, "tiles.svg"))
        tsj = tileset_json(tiles, rows, "world%d" % n)
        with open(os.path.join(out, "world%d.tsj" % n), "w") as f:
            json.dump(tsj, f, indent=1)
            f.write("\n")
        print("world%d tiles.svg: %d tiles, %d bytes" % (n, len(tiles), size))
    use_world(1)


def tileset_json(tiles, rows, tileset_name):
    entries = []
    for i, (name, kind, shapes, draw, anim) in enumerate(tiles):
        e = {"id": i}
        if anim:
            e["animation"] = [{"tileid": i + f, "duration": ms} for f, ms in anim]
        if shapes:
            objs = []
            for j, sh in enumerate(shapes):
                o = {"id": j + 1, "name": "", "type": "", "rotation": 0, "visible": True}
                if "rect" in sh:
                    x, y, w, h = sh["rect"]
                    o.update(x=x, y=y, width=w, height=h)
                else:
                    pts = sh["poly"]
                    o.update(x=0, y=0, width=0, height=0, polygon=[{"x": x, "y": y} for x, y in pts])
                objs.append(o)
            e["objectgroup"] = {"draworder": "index", "name": "", "objects": objs, "opacity": 1,
                                "type": "objectgroup", "visible": True, "x": 0, "y": 0}
        e["properties"] = [{"name": "collision", "type": "string", "value": kind},
                           {"name": "name", "type": "string", "value": name}]
        entries.append(e)
    return {"columns": COLS, "image": "tiles.svg", "imageheight": rows * S, "imagewidth": COLS * S, "margin": 0,
            "name": tileset_name, "spacing": 0, "tilecount": len(tiles), "tiledversion": "1.8.2", "tileheight": S,
            "tilewidth": S, "type": "tileset", "version": "1.8", "tiles": entries}


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
