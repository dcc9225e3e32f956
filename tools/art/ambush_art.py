#!/usr/bin/env python3
"""Draws the two banners of the ambush areas: the red warning ribbon shown while the
camera shows the player what is coming, and the golden ribbon of an area cleared.

    python3 tools/art/ambush_art.py [repo root]

Writes data/art/ambush/*.svg. The words are UI text laid over the ribbons (so they follow
the game's font); the ribbons leave a calm band in the middle for them.
"""
import os
import sys

W, H = 720, 120


def ribbon(fill, edge, shade):
    """A ribbon with folded, notched tails, `fill` in front, `shade` on the folds."""
    tail = 70
    return f"""
  <path d="M0 {H*0.25:.0f} L{tail} {H*0.25:.0f} L{tail} {H*0.95:.0f} L0 {H*0.95:.0f} L{tail*0.45:.0f} {H*0.6:.0f} Z" fill="{shade}" stroke="{edge}" stroke-width="4" stroke-linejoin="round"/>
  <path d="M{W} {H*0.25:.0f} L{W-tail} {H*0.25:.0f} L{W-tail} {H*0.95:.0f} L{W} {H*0.95:.0f} L{W-tail*0.45:.0f} {H*0.6:.0f} Z" fill="{shade}" stroke="{edge}" stroke-width="4" stroke-linejoin="round"/>
  <rect x="{tail-20}" y="{H*0.08:.0f}" width="{W-2*tail+40}" height="{H*0.72:.0f}" rx="14" fill="{fill}" stroke="{edge}" stroke-width="5"/>
  <rect x="{tail-6}" y="{H*0.08+10:.0f}" width="{W-2*tail+12}" height="6" rx="3" fill="#ffffff" opacity="0.35"/>"""


def warning_sign(cx, cy, r):
    """A hazard triangle with an exclamation mark."""
    pts = f"{cx} {cy-r} {cx+r*0.95:.1f} {cy+r*0.7:.1f} {cx-r*0.95:.1f} {cy+r*0.7:.1f}"
    return f"""
  <polygon points="{pts}" fill="#ffd23a" stroke="#2a0606" stroke-width="4" stroke-linejoin="round"/>
  <rect x="{cx-4}" y="{cy-r*0.45:.1f}" width="8" height="{r*0.65:.1f}" rx="3" fill="#2a0606"/>
  <circle cx="{cx}" cy="{cy+r*0.4:.1f}" r="5" fill="#2a0606"/>"""


def star(cx, cy, r, fill):
    import math
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append(f"{cx + rr * math.cos(a):.1f} {cy + rr * math.sin(a):.1f}")
    return f'\n  <polygon points="{" ".join(pts)}" fill="{fill}" stroke="#5a3500" stroke-width="3" stroke-linejoin="round"/>'


def svg(body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">'
            f"{body}\n</svg>\n")


def warning_banner():
    body = ribbon("#b3161b", "#3d0508", "#7d0d11")
    # Black and yellow stripes along the lower edge: the look of a barrier.
    stripes = "".join(
        f'\n  <polygon points="{x} {H*0.66:.0f} {x+18} {H*0.66:.0f} {x+6} {H*0.78:.0f} {x-12} {H*0.78:.0f}" fill="#ffd23a"/>'
        for x in range(66, W - 60, 36))
    body += stripes
    body += warning_sign(112, 52, 30) + warning_sign(W - 112, 52, 30)
    return svg(body)


def cleared_banner():
    body = ribbon("#e0a21e", "#5a3500", "#a8720f")
    body += star(112, 50, 30, "#fff3b0") + star(W - 112, 50, 30, "#fff3b0")
    # Small sparkles between the stars and the words.
    for x in (170, W - 170):
        body += f'\n  <circle cx="{x}" cy="30" r="4" fill="#fffbe0"/><circle cx="{x + 14}" cy="70" r="3" fill="#fffbe0"/>'
    return svg(body)


def main(root):
    out = os.path.join(root, "data", "art", "ambush")
    os.makedirs(out, exist_ok=True)
    for name, draw in (("warning_banner.svg", warning_banner), ("cleared_banner.svg", cleared_banner)):
        with open(os.path.join(out, name), "w") as f:
            f.write(draw())


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
