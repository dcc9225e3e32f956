"""The on-screen controls' press halo: python3 tools/art/control_fx.py [repo root].

Writes data/art/ui/control_halo.svg, a soft white ring drawn just inside the 128x128
control disc of world_ui.control(). A button's animation (its bool "holding") fades it in
and swells it a little while a thumb holds the button. Kept apart from world_ui.py so the
UI skin's own index (ui.sprites.json) stays as that generator writes it.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from world_svg import PAL, Doc, ell  # noqa: E402


def halo():
    d = Doc(128, 128)
    # Outer glow in widening, fading strokes, then a crisp bright rim on the disc's edge.
    for r, sw, op in ((61, 6, 0.18), (60, 4, 0.3)):
        d.add(ell(64, 64, r), stroke=PAL["teal3"], sw=sw, op=op)
    d.add(ell(64, 64, 59), stroke=PAL["white"], sw=2.5, op=0.95)
    d.add(ell(64, 64, 56), fill=PAL["white"], fop=0.12)
    return d


def main(root):
    out = os.path.join(root, "data/art/ui")
    os.makedirs(out, exist_ok=True)
    size = halo().save(os.path.join(out, "control_halo.svg"))
    print("control fx: control_halo.svg, %s bytes" % size)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
