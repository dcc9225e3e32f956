"""Small SVG vocabulary shared by the hero and effect generators.

Everything here emits only what the game's SVG rasteriser draws: paths, basic shapes,
fill/stroke with opacity, and transform attributes. No filters, masks, clip paths or
text. Angles follow one convention throughout: 0 degrees points straight down the
screen, +90 points forward (to +x, the way the hero faces), 180 points up.
"""

import json
import math
import re

INK = "#1d1b2e"  # the outline colour of the whole game
OUTLINE = 2.5  # visible outline thickness, in pixels


def fmt(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("", "-0") else s


def pts(points):
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)


def direction(angle):
    r = math.radians(angle)
    return (math.sin(r), math.cos(r))


def along(p, angle, length):
    d = direction(angle)
    return (p[0] + d[0] * length, p[1] + d[1] * length)


def add(p, q, k=1.0):
    return (p[0] + q[0] * k, p[1] + q[1] * k)


def angle_to(p, q):
    return math.degrees(math.atan2(q[0] - p[0], q[1] - p[1]))


def dist(p, q):
    return math.hypot(q[0] - p[0], q[1] - p[1])


def mix(c1, c2, t):
    a = [int(c1[i : i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i : i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(a, b))


def _opacity(opacity):
    return "" if opacity is None or opacity >= 1 else f' opacity="{fmt(opacity)}"'


def stroke(points, width, color, opacity=None, cap="round"):
    """An open stroke through the points; with round caps it is a capsule chain."""
    if len(points) == 1 or (len(points) == 2 and dist(points[0], points[1]) < 0.05):
        x, y = points[0]
        return f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(width / 2)}" fill="{color}"{_opacity(opacity)}/>'
    tail = (
        f' fill="none" stroke="{color}" stroke-width="{fmt(width)}" stroke-linecap="{cap}"'
        f' stroke-linejoin="round"{_opacity(opacity)}/>'
    )
    if len(points) == 2:
        (x1, y1), (x2, y2) = points
        return f'<line x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}"' + tail
    return f'<polyline points="{pts(points)}"' + tail


def limb(points, width, color, ink=INK, ow=OUTLINE):
    """A rounded limb with its outline: the ink stroke first, the colour on top."""
    return [stroke(points, width + 2 * ow, ink), stroke(points, width, color)]


def poly(points, fill, ink=INK, ow=OUTLINE, opacity=None):
    s = f'<polygon points="{pts(points)}" fill="{fill}"'
    if ow > 0:
        s += f' stroke="{ink}" stroke-width="{fmt(ow)}" stroke-linejoin="round"'
    return s + _opacity(opacity) + "/>"


def circle(c, r, fill, ink=None, ow=OUTLINE, opacity=None):
    s = f'<circle cx="{fmt(c[0])}" cy="{fmt(c[1])}" r="{fmt(r)}" fill="{fill}"'
    if ink:
        s += f' stroke="{ink}" stroke-width="{fmt(ow)}"'
    return s + _opacity(opacity) + "/>"


def ring(c, r, color, width, opacity=None):
    return (
        f'<circle cx="{fmt(c[0])}" cy="{fmt(c[1])}" r="{fmt(r)}" fill="none" stroke="{color}"'
        f' stroke-width="{fmt(width)}"{_opacity(opacity)}/>'
    )


def ellipse_ring(c, rx, ry, color, width, opacity=None):
    return (
        f'<ellipse cx="{fmt(c[0])}" cy="{fmt(c[1])}" rx="{fmt(rx)}" ry="{fmt(ry)}" fill="none"'
        f' stroke="{color}" stroke-width="{fmt(width)}"{_opacity(opacity)}/>'
    )


def ellipse(c, rx, ry, fill, ink=None, ow=OUTLINE, opacity=None, rotate=0):
    s = f'<ellipse cx="{fmt(c[0])}" cy="{fmt(c[1])}" rx="{fmt(rx)}" ry="{fmt(ry)}" fill="{fill}"'
    if ink:
        s += f' stroke="{ink}" stroke-width="{fmt(ow)}"'
    if rotate:
        s += f' transform="rotate({fmt(rotate)} {fmt(c[0])} {fmt(c[1])})"'
    return s + _opacity(opacity) + "/>"


def group(children, transform=None, opacity=None):
    head = "<g"
    if transform:
        head += f' transform="{transform}"'
    head += _opacity(opacity) + ">"
    return [head, *children, "</g>"]


def star(c, r_out, r_in, n, rot=0.0):
    """Points of an n-pointed star; rot in degrees, 0 puts a point straight up."""
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        out.append((c[0] + r * math.sin(a), c[1] - r * math.cos(a)))
    return out


def sparkle(c, r, color, opacity=None, rot=0.0):
    """A four-pointed twinkle with pinched sides: the game's sparkle mark."""
    return poly(star(c, r, r * 0.28, 4, rot), color, ow=0, opacity=opacity)


def crescent(c, radius, a0, a1, thick, steps=18):
    """A slash arc around c from angle a0 to a1: thin at both ends, thickest midway."""
    outer, inner = [], []
    for i in range(steps + 1):
        t = i / steps
        a = a0 + (a1 - a0) * t
        outer.append(along(c, a, radius))
        inner.append(along(c, a, radius - thick * math.sin(math.pi * t) ** 0.8))
    return outer + inner[::-1]


def blob(c, r, n, wobble, phase=0.0, steps=None):
    """A rounded lumpy outline (puffs, fireballs): n bumps of relative size wobble."""
    steps = steps or max(24, n * 6)
    out = []
    for i in range(steps):
        a = 2 * math.pi * i / steps
        rr = r * (1 + wobble * math.cos(n * a + phase))
        out.append((c[0] + rr * math.sin(a), c[1] - rr * math.cos(a)))
    return out


def document(w, h, body):
    inner = "\n".join(body)
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
        f"{inner}\n</svg>\n"
    )


def compact_json(data):
    """Indented JSON with number pairs (sizes, pivots) kept on one line."""
    text = json.dumps(data, indent=2)
    return re.sub(r"\[\s+(-?[\d.]+),\s+(-?[\d.]+)\s+\]", r"[\1, \2]", text) + "\n"
