"""Small SVG writer shared by the world, object and UI art generators.

Shapes are kept as point data until the file is written, so a drawing can be
mirrored or moved and still be merged: every closed sub-path is turned the same
way round (clockwise on screen) before it joins others of the same style, which
keeps the nonzero fill rule from punching holes where two pieces overlap.
Output is limited to what nanosvg (SDL2_image) renders: paths, gradients,
groups, fill/stroke/opacity attributes.
"""
import math
import random

OUT = "#1d1b2e"
PAL = {
    "out": OUT,
    "sky0": "#1b2a4a", "sky1": "#32477a",
    "moon": "#f2ecd0", "moon2": "#d9d0ae",
    "grass": "#6cc24a", "grass2": "#3f8f3a", "grass3": "#9be36a",
    "dirt": "#8a5a3c", "dirt2": "#6b4330", "dirt3": "#a06c48",
    "stone": "#8d93a8", "stone2": "#5f6479", "stone3": "#b4b9cb",
    "lantern": "#ffb347", "lantern2": "#e08a2a",
    "teal": "#4fd6c8", "teal2": "#2a9d96", "teal3": "#b5fff6",
    "red": "#e04848", "red2": "#a8323a",
    "gold": "#ffd23f", "gold2": "#d89a1e", "gold3": "#fff2a8",
    "wood": "#b07a4a", "wood2": "#7e5233",
    "ice": "#a8dcef", "ice2": "#6aa6cc", "ice3": "#eefbff",
    "water": "#2f6bb8", "water2": "#234f8c", "water3": "#8fd3f4",
    "white": "#ffffff", "paper": "#f4e6c4", "paper2": "#d8c193",
}


def fmt(v):
    v = round(v * 2) / 2
    if v == int(v):
        return str(int(v))
    s = ("%.1f" % v)
    return s.replace("0.", ".", 1) if s.startswith("0.") or s.startswith("-0.") else s


class Path:
    """Sub-paths of absolute points: each is [start, [segments], closed]."""

    def __init__(self):
        self.subs = []

    def M(self, x, y):
        self.subs.append([(x, y), [], False])
        return self

    def L(self, x, y):
        self.subs[-1][1].append(("L", (x, y)))
        return self

    def C(self, x1, y1, x2, y2, x, y):
        self.subs[-1][1].append(("C", (x1, y1), (x2, y2), (x, y)))
        return self

    def Q(self, x1, y1, x, y):
        self.subs[-1][1].append(("Q", (x1, y1), (x, y)))
        return self

    def Z(self):
        self.subs[-1][2] = True
        return self

    def add(self, other):
        self.subs.extend([[s[0], list(s[1]), s[2]] for s in other.subs])
        return self

    def map(self, fn):
        p = Path()
        for start, segs, closed in self.subs:
            p.subs.append([fn(start), [(g[0],) + tuple(fn(q) for q in g[1:]) for g in segs], closed])
        return p

    def move(self, dx, dy):
        return self.map(lambda q: (q[0] + dx, q[1] + dy))

    def scale(self, sx, sy=None, cx=0, cy=0):
        sy = sx if sy is None else sy
        return self.map(lambda q: (cx + (q[0] - cx) * sx, cy + (q[1] - cy) * sy))

    def rotate(self, deg, cx=0, cy=0):
        a = math.radians(deg)
        c, s = math.cos(a), math.sin(a)
        return self.map(lambda q: (cx + (q[0] - cx) * c - (q[1] - cy) * s, cy + (q[0] - cx) * s + (q[1] - cy) * c))

    def mirror(self, w):
        return self.map(lambda q: (w - q[0], q[1]))

    @staticmethod
    def _sub_area(sub):
        pts = [sub[0]] + [q for g in sub[1] for q in g[1:]]
        return sum(pts[i][0] * pts[(i + 1) % len(pts)][1] - pts[(i + 1) % len(pts)][0] * pts[i][1]
                   for i in range(len(pts))) / 2

    @staticmethod
    def _reverse(sub):
        start, segs, closed = sub
        pts = [start] + [g[-1] for g in segs]
        out = []
        for i in range(len(segs) - 1, -1, -1):
            g = segs[i]
            end = pts[i]
            if g[0] == "L":
                out.append(("L", end))
            elif g[0] == "Q":
                out.append(("Q", g[1], end))
            else:
                out.append(("C", g[2], g[1], end))
        return [pts[-1], out, closed]

    def oriented(self):
        p = Path()
        for sub in self.subs:
            p.subs.append(self._reverse(sub) if sub[2] and self._sub_area(sub) < 0 else sub)
        return p

    def d(self, step=0.5):
        """Path data in relative commands; coordinates snap to `step` pixels before differencing."""
        out = []
        cur = (0, 0)
        r = lambda q: (round(q[0] / step) * step, round(q[1] / step) * step)
        for start, segs, closed in self.subs:
            s = r(start)
            out.append("m" + fmt(s[0] - cur[0]) + " " + fmt(s[1] - cur[1]) if out else "M" + fmt(s[0]) + " " + fmt(s[1]))
            cur = s
            last = None
            for g in segs:
                pts = [r(q) for q in g[1:]]
                nums = " ".join(fmt(q[0] - cur[0]) + " " + fmt(q[1] - cur[1]) for q in pts)
                cmd = g[0].lower()
                # A repeated command needs no letter (nanosvg does not take linetos implied by a moveto).
                out.append((" " if cmd == last else cmd) + nums)
                last = cmd
                cur = pts[-1]
            if closed:
                out.append("z")
                cur = s
        txt = "".join(out)
        return txt.replace(" -", "-")


# ---- shape helpers (all closed shapes come out clockwise on screen) ----
K = 0.5523


def poly(pts):
    p = Path().M(*pts[0])
    for q in pts[1:]:
        p.L(*q)
    return p.Z().oriented()


def clip_poly(pts, x0, y0, x1, y1):
    """Sutherland-Hodgman: the part of a polygon inside the box x0..x1, y0..y1."""
    def clip(pts, inside, cut):
        out = []
        for i in range(len(pts)):
            a, b = pts[i - 1], pts[i]
            if inside(b):
                if not inside(a):
                    out.append(cut(a, b))
                out.append(b)
            elif inside(a):
                out.append(cut(a, b))
        return out

    def at_x(x):
        return lambda a, b: (x, a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0]))

    def at_y(y):
        return lambda a, b: (a[0] + (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]), y)
    for inside, cut in ((lambda p: p[0] >= x0, at_x(x0)), (lambda p: p[0] <= x1, at_x(x1)),
                        (lambda p: p[1] >= y0, at_y(y0)), (lambda p: p[1] <= y1, at_y(y1))):
        pts = clip(pts, inside, cut)
        if not pts:
            return []
    return pts


def strip(pts, width):
    """A polyline drawn as a filled band `width` px thick below it: strokes that must stop
    exactly at a tile edge are drawn like this and then clipped."""
    return pts + [(x, y + width) for x, y in reversed(pts)]


def line(pts):
    p = Path().M(*pts[0])
    for q in pts[1:]:
        p.L(*q)
    return p


def ell(cx, cy, rx, ry=None):
    ry = rx if ry is None else ry
    if max(rx, ry) <= 6:
        # Small dots: quadratic quarters are indistinguishable from a circle at this size and shorter.
        return (Path().M(cx - rx, cy).Q(cx - rx, cy - ry, cx, cy - ry).Q(cx + rx, cy - ry, cx + rx, cy)
                .Q(cx + rx, cy + ry, cx, cy + ry).Q(cx - rx, cy + ry, cx - rx, cy).Z())
    kx, ky = rx * K, ry * K
    return (Path().M(cx - rx, cy).C(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry)
            .C(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy)
            .C(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry)
            .C(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy).Z())


circ = ell


def rrect(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    if r <= 0:
        return poly([(x, y), (x + w, y), (x + w, y + h), (x, y + h)])
    if r <= 8:
        return (Path().M(x + r, y).L(x + w - r, y).Q(x + w, y, x + w, y + r).L(x + w, y + h - r)
                .Q(x + w, y + h, x + w - r, y + h).L(x + r, y + h).Q(x, y + h, x, y + h - r)
                .L(x, y + r).Q(x, y, x + r, y).Z())
    k = r * (1 - K)
    return (Path().M(x + r, y).L(x + w - r, y).C(x + w - k, y, x + w, y + k, x + w, y + r)
            .L(x + w, y + h - r).C(x + w, y + h - k, x + w - k, y + h, x + w - r, y + h)
            .L(x + r, y + h).C(x + k, y + h, x, y + h - k, x, y + h - r)
            .L(x, y + r).C(x, y + k, x + k, y, x + r, y).Z())


def rect(x, y, w, h):
    return poly([(x, y), (x + w, y), (x + w, y + h), (x, y + h)])


def smooth(pts, closed=True, t=0.5):
    """Catmull-Rom through the points, written as cubic Beziers."""
    n = len(pts)
    p = Path().M(*pts[0])
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if closed or i > 0 else pts[i]
        p1, p2 = pts[i], pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed or i + 2 < n else p2
        c1 = (p1[0] + (p2[0] - p0[0]) * t / 3, p1[1] + (p2[1] - p0[1]) * t / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * t / 3, p2[1] - (p3[1] - p1[1]) * t / 3)
        p.C(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    if closed:
        p.Z()
        return p.oriented()
    return p


def star(cx, cy, r1, r2, n, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        r = r1 if i % 2 == 0 else r2
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts)


def arc_pts(cx, cy, r, a0, a1, steps=None):
    steps = steps or max(3, int(abs(a1 - a0) / 10))
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


def ring_sector(cx, cy, r0, r1, a0, a1):
    """Annular sector between angles a0..a1 (degrees, clockwise from +x on screen)."""
    outer = arc_pts(cx, cy, r1, a0, a1)
    inner = arc_pts(cx, cy, r0, a1, a0)
    return poly(outer + inner)


def crescent(cx, cy, r, off, rot=0, r2=None):
    """A moon crescent: the disc at (cx, cy) minus a disc shifted right by off, rotated by rot."""
    r2 = r if r2 is None else r2
    # Where the two circles cross, seen from the first centre (law of cosines).
    h = math.degrees(math.acos(max(-1, min(1, (off * off + r * r - r2 * r2) / (2 * off * r)))))
    rim = [(cx + r * math.cos(math.radians(-h - t * (360 - 2 * h) / 24)),
            cy + r * math.sin(math.radians(-h - t * (360 - 2 * h) / 24))) for t in range(25)]
    lo = rim[-1]
    a2 = math.degrees(math.atan2(lo[1] - cy, lo[0] - cx - off))
    cut = [(cx + off + r2 * math.cos(math.radians(a2 + t * (360 - 2 * a2) / 16)),
            cy + r2 * math.sin(math.radians(a2 + t * (360 - 2 * a2) / 16))) for t in range(1, 16)]
    return poly(rim + cut).rotate(rot, cx, cy)


class Doc:
    """An SVG document. With merge=True, shapes of one layer and one style become one path."""

    def __init__(self, w, h, merge=False):
        self.w, self.h, self.merge = w, h, merge
        self.items = []  # (layer, seq, key, path-or-raw)
        self.defs = []
        self.seq = 0

    def add(self, path, fill=None, stroke=None, sw=3, op=None, layer=0, fop=None, join="round", cap="round", step=None,
            rule=None):
        a = []
        if rule:
            a.append('fill-rule="%s"' % rule)
        # Fills snap to whole pixels in merged sheets; strokes keep half pixels so 3 px lines stay crisp.
        step = step or (0.5 if stroke or not self.merge else 1.0)
        a.append('fill="%s"' % (fill or "none"))
        if fop is not None:
            a.append('fill-opacity="%s"' % fop)
        if stroke:
            a.append('stroke="%s" stroke-width="%s"' % (stroke, fmt(sw)))
            if join and join != "round":
                a.append('stroke-linejoin="%s"' % join)
            if cap and cap != "round":
                a.append('stroke-linecap="%s"' % cap)
        if op is not None:
            a.append('opacity="%s"' % op)
        self.seq += 1
        self.items.append((layer, self.seq, (" ".join(a), step), path))
        return self

    def fs(self, path, fill, sw=3, layer=0, **kw):
        """Filled shape with the dark outline."""
        return self.add(path, fill=fill, stroke=OUT, sw=sw, layer=layer, **kw)

    def grad(self, gid, stops, kind="linear", **attrs):
        at = " ".join('%s="%s"' % (k.replace("_", "-"), v) for k, v in attrs.items())
        st = "".join('<stop offset="%s" stop-color="%s"%s/>' % (o, c, (' stop-opacity="%s"' % op) if op is not None else "")
                     for o, c, op in [(s + (None,))[:3] for s in stops])
        self.defs.append('<%sGradient id="%s" %s>%s</%sGradient>' % (kind, gid, at, st, kind))
        return "url(#%s)" % gid

    def svg(self):
        groups = []
        index = {}
        for layer, seq, key, path in sorted(self.items, key=lambda t: (t[0], t[1])):
            k = (layer, key) if self.merge else (layer, key, seq)
            if k not in index:
                index[k] = len(groups)
                groups.append([key, Path()])
            groups[index[k]][1].add(path)
        body = "".join('<path %s d="%s"/>' % (key[0], p.d(key[1])) for key, p in groups if p.subs)
        defs = ("<defs>%s</defs>" % "".join(self.defs)) if self.defs else ""
        # Round joins and caps are the house style; the group sets them once for every path.
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s'
                '<g stroke-linejoin="round" stroke-linecap="round">%s</g></svg>\n'
                % (self.w, self.h, self.w, self.h, defs, body))

    def save(self, path):
        txt = self.svg()
        with open(path, "w") as f:
            f.write(txt)
        return len(txt)


def rnd(seed):
    return random.Random(seed)
