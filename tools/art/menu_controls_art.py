"""The settings rows' slider knob and full-screen icons, and the menu buttons' dart effect:
python3 tools/art/menu_controls_art.py [repo root].

Writes into data/art/ui/:
- slider_knob.svg: the round knob of the volume sliders (their track and fill are the
  loading bar's frame and fill of world_ui.py);
- icon_fullscreen_on.svg / icon_fullscreen_off.svg: four corners pointing out (full screen
  is on: tap to leave) and in;
- menu_dart.svg: the spinning star dart of the hero's throws, small, with a motion streak
  behind it toward the upper left (it flies down and right onto the button);
- menu_dart_spark.svg: the burst where it hits.
Kept apart from world_ui.py so the UI skin's own index (ui.sprites.json) stays as that
generator writes it.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from world_svg import PAL, OUT, Doc, Path, ell, line, poly, star  # noqa: E402

GLYPH = PAL["white"]


def glyph(d, p, w=None):
    """A white glyph with the dark rim (as world_ui's icons): a shape, or a stroke of width w."""
    if w is None:
        d.add(p, fill=GLYPH, stroke=OUT, sw=6)
        d.add(p, fill=GLYPH)
    else:
        d.add(p, stroke=OUT, sw=w + 6)
        d.add(p, stroke=GLYPH, sw=w)


def slider_knob():
    d = Doc(64, 64)
    d.add(ell(32, 34, 27), fill=PAL["gold2"], stroke=OUT, sw=3)
    d.add(ell(32, 31, 22), fill=PAL["gold"])
    # A crescent of light: the knob is a small moon.
    d.add(Path().M(20, 26).C(22, 19, 28, 15, 35, 15), stroke=PAL["gold3"], sw=4)
    return d


def corner(x, y, sx, sy, k=11):
    """An L of two strokes at (x, y), its arms going k pixels in directions sx and sy."""
    return Path().M(x + sx * k, y).L(x, y).L(x, y + sy * k)


def icon_fullscreen(on):
    d = Doc(64, 64)
    if on:
        # Arrows' heads at the screen's corners: the picture fills the screen.
        for x, y, sx, sy in ((10, 10, 1, 1), (54, 10, -1, 1), (10, 54, 1, -1), (54, 54, -1, -1)):
            glyph(d, corner(x, y, sx, sy), 5)
            glyph(d, line([(x, y), (x + sx * 12, y + sy * 12)]), 5)
    else:
        # Corners pulled in: a window.
        for x, y, sx, sy in ((24, 24, -1, -1), (40, 24, 1, -1), (24, 40, -1, 1), (40, 40, 1, 1)):
            glyph(d, corner(x, y, sx, sy), 5)
            glyph(d, line([(x, y), (x + sx * 14, y + sy * 14)]), 5)
    return d


def menu_dart():
    d = Doc(96, 96)
    c = (66.0, 66.0)
    # The streak: fading strokes from the upper left up to the dart.
    for k, (w, op) in enumerate(((10, 0.12), (7, 0.22), (4, 0.45))):
        s = 8 + 14 * k
        d.add(line([(s, s), (c[0] - 12, c[1] - 12)]), stroke=PAL["teal3"], sw=w, op=op)
    d.add(star(c[0], c[1], 20, 7, 4, rot=-45), fill="#c9d0de", stroke=OUT, sw=2.5)
    d.add(poly([c, (c[0] + 5, c[1] - 5), (c[0] + 14, c[1] - 14)]), fill=PAL["stone2"])
    d.add(ell(c[0], c[1], 3.5), fill=PAL["stone2"], stroke=OUT, sw=1.5)
    return d


def menu_dart_spark():
    d = Doc(96, 96)
    c = 48
    d.add(ell(c, c, 26), fill=PAL["gold"], fop=0.35)
    d.add(star(c, c, 34, 12, 8, rot=-90 + 22.5), fill=PAL["lantern"], op=0.9)
    d.add(star(c, c, 25, 9, 8), fill=PAL["gold"])
    d.add(star(c, c, 15, 5, 4), fill=GLYPH)
    for a in (0, 90, 180, 270):
        r0, r1 = 36, 45
        ax, ay = math.cos(math.radians(a + 45)), math.sin(math.radians(a + 45))
        d.add(line([(c + ax * r0, c + ay * r0), (c + ax * r1, c + ay * r1)]), stroke=GLYPH, sw=3, op=0.85)
    return d


def main(root):
    out = os.path.join(root, "data/art/ui")
    os.makedirs(out, exist_ok=True)
    made = {"slider_knob.svg": slider_knob(), "icon_fullscreen_on.svg": icon_fullscreen(True),
            "icon_fullscreen_off.svg": icon_fullscreen(False), "menu_dart.svg": menu_dart(),
            "menu_dart_spark.svg": menu_dart_spark()}
    for name, doc in made.items():
        doc.save(os.path.join(out, name))
    print("menu controls: %s" % ", ".join(sorted(made)))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
