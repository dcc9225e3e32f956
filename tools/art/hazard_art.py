"""Hazards and traps of Moon Meadow: laser emitters, mirrors, spears, boulders, hanging
stones, thorn bushes, lava and thorn pits.

Writes one SVG per frame into data/art/hazards/ and the index hazards.sprites.json in the
format of objects.sprites.json. Lasers glow red-pink against the night palette so a beam
reads as danger at a glance; everything that hurts has a sharp, pale edge.
"""
import json
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
from world_svg import PAL, OUT, Doc, Path, poly, line, ell, rect, rrect, star  # noqa: E402

P = PAL
BEAM = "#ff4d7a"
BEAM2 = "#ffc2d3"
LAVA = "#ff7a2a"
LAVA2 = "#d8431f"
LAVA3 = "#ffd36b"


def glow(d, cx, cy, r, color, strength=1.0):
    d.add(ell(cx, cy, r), fill=color, op=round(0.14 * strength, 3))
    d.add(ell(cx, cy, r * 0.65), fill=color, op=round(0.22 * strength, 3))


def laser_emitter(k):
    """64x64 stone housing with a lens in the middle; the beam leaves the lens (the pivot)."""
    d = Doc(64, 64)
    d.fs(rrect(6, 6, 52, 52, 10), P["stone2"], 3)
    d.add(rrect(10, 10, 44, 44, 7), fill=P["stone"])
    for x, y in ((14, 14), (50, 14), (14, 50), (50, 50)):
        d.fs(ell(x, y, 3), P["stone3"], 1.5)
    glow(d, 32, 32, 22, BEAM, 0.8 + 0.4 * k)
    d.fs(ell(32, 32, 11), P["red2"], 3)
    d.add(ell(32, 32, 7 + k), fill=BEAM)
    d.add(ell(30, 30, 3), fill=BEAM2)
    return d


def mirror():
    """128x24 mirror board, drawn level; prefabs turn it to 45 degrees. Pivot in the middle."""
    d = Doc(128, 24)
    d.fs(rrect(2, 4, 124, 16, 5), P["wood2"], 3)
    d.add(rect(8, 7, 112, 10), fill=P["ice"])
    d.add(rect(8, 7, 112, 4), fill=P["ice3"])
    for x in (24, 60, 96):
        d.add(line([(x, 16), (x + 10, 8)]), stroke=P["white"], sw=2, op=0.7)
    return d


def laser_spark(k):
    """48x48 flare where a beam meets a surface."""
    d = Doc(48, 48)
    glow(d, 24, 24, 20 - 3 * k, BEAM, 1.2)
    d.fs(star(24, 24, 14 - 3 * k, 5, 4, rot=-90 + 45 * k), BEAM2, 2)
    d.add(ell(24, 24, 4), fill=P["white"])
    return d


def spear():
    """24x96 spear, tip at the top centre (the pivot), shaft running down into the floor."""
    d = Doc(24, 96)
    d.fs(rect(9, 20, 6, 74), P["wood"], 2.5)
    d.add(rect(10.5, 22, 2, 70), fill=P["wood2"])
    d.fs(Path().M(12, 2).L(21, 24).L(12, 20).L(3, 24).Z(), P["stone3"], 2.5)
    d.add(line([(12, 6), (12, 18)]), stroke=P["white"], sw=2)
    d.fs(rrect(6, 22, 12, 5, 2), P["red"], 2)
    return d


def spear_pit():
    """64x24 grate in the floor the spears come out of (pivot bottom centre)."""
    d = Doc(64, 24)
    d.fs(rrect(2, 6, 60, 16, 4), P["stone2"], 3)
    for x in range(10, 60, 11):
        d.add(rect(x, 9, 4, 10), fill=OUT)
    return d


def boulder(k=0):
    """96x96 round boulder, pivot in the middle."""
    d = Doc(96, 96)
    d.fs(Path().M(48, 6).C(74, 4, 92, 24, 90, 50).C(90, 76, 70, 92, 46, 90).C(20, 90, 4, 72, 6, 46)
         .C(8, 22, 24, 8, 48, 6).Z(), P["stone"], 3.5)
    d.add(Path().M(20, 60).C(22, 76, 40, 86, 60, 82).C(44, 80, 30, 72, 20, 60).Z(), fill=P["stone2"])
    d.add(Path().M(30, 22).C(40, 16, 56, 16, 64, 22), stroke=P["stone3"], sw=4)
    for x, y, r in ((34, 44, 6), (62, 56, 8), (54, 32, 4)):
        d.add(ell(x, y, r), fill=P["stone2"])
        d.add(ell(x - 1, y - 1, r * 0.5), fill=P["stone3"], op=0.5)
    return d


def stalactite():
    """48x96 hanging stone, pivot at its top middle (where it hangs)."""
    d = Doc(48, 96)
    d.fs(Path().M(4, 4).L(44, 4).L(34, 40).L(28, 66).L(24, 92).L(20, 66).L(14, 40).Z(), P["stone"], 3)
    d.add(Path().M(26, 8).L(38, 8).L(30, 40).L(26, 64).Z(), fill=P["stone2"])
    d.add(line([(12, 8), (18, 36)]), stroke=P["stone3"], sw=3)
    d.fs(rrect(2, 0, 44, 8, 3), P["stone2"], 2.5)
    return d


def dust(k):
    """96x48 puff of dust where a boulder lands, pivot bottom middle."""
    d = Doc(96, 48)
    s = 0.6 + 0.25 * k
    op = round(0.85 - 0.25 * k, 2)
    for dx, r in ((-26, 10), (-10, 14), (10, 14), (26, 10)):
        d.add(ell(48 + dx * s, 40 - r * s * 0.6, r * s), fill=P["paper2"], op=op)
    return d


def thorn_bush():
    """64x64 thorn bush (pivot bottom middle)."""
    d = Doc(64, 64)
    body = Path().M(6, 62).C(0, 44, 10, 26, 22, 24).C(24, 12, 42, 10, 46, 24).C(58, 26, 66, 46, 58, 62).Z()
    d.fs(body, P["grass2"], 3)
    d.add(Path().M(14, 56).C(16, 40, 28, 32, 40, 34).C(46, 36, 52, 46, 52, 56).Z(), fill="#2f6e30")
    for a in range(-150, -20, 26):
        x, y = 32 + 26 * math.cos(math.radians(a)), 40 + 24 * math.sin(math.radians(a))
        x2, y2 = 32 + 36 * math.cos(math.radians(a)), 40 + 34 * math.sin(math.radians(a))
        d.add(line([(x, y), (x2, y2)]), stroke=OUT, sw=5)
        d.add(line([(x, y), (x2, y2)]), stroke=P["paper"], sw=2.5)
    for x, y in ((22, 44), (40, 40), (32, 52)):
        d.fs(ell(x, y, 3.5), P["red"], 1.5)
    return d


def lava(k):
    """64x64 lava cell, tiling sideways; the surface bubbles over three frames."""
    d = Doc(64, 64)
    d.add(rect(0, 10, 64, 54), fill=LAVA2)
    wave = Path().M(0, 14)
    for i in range(4):
        x = i * 16
        up = 8 if (i + k) % 2 else 14
        wave.Q(x + 8, up, x + 16, 12)
    wave.L(64, 64).L(0, 64).Z()
    d.add(wave, fill=LAVA)
    for x, y, r in ((12 + 6 * k, 34, 4), (44 - 5 * k, 46, 5), (30, 24 + 4 * k, 3)):
        d.add(ell(x, y, r), fill=LAVA3)
    d.add(line([(4, 18), (20, 16)]), stroke=LAVA3, sw=2.5, op=0.8)
    return d


def thorns():
    """64x32 row of pale thorns on a dark root, pivot bottom middle (a tile's floor)."""
    d = Doc(64, 32)
    d.fs(rrect(0, 22, 64, 10, 3), P["dirt2"], 2.5)
    for i in range(5):
        x = 6 + i * 13
        d.fs(Path().M(x - 5, 24).L(x, 2 + (i % 2) * 6).L(x + 5, 24).Z(), P["paper"], 2.5)
    return d


def sprites():
    c = lambda w, h: [w // 2, h // 2]
    out = {}
    out["laser_emitter"] = ([("laser_emitter_%d" % k, laser_emitter(k)) for k in range(2)], 6, True, c(64, 64))
    out["mirror"] = ([("mirror", mirror())], 0, False, c(128, 24))
    out["laser_spark"] = ([("laser_spark_%d" % k, laser_spark(k)) for k in range(3)], 15, True, c(48, 48))
    out["spear"] = ([("spear", spear())], 0, False, [12, 0])
    out["spear_pit"] = ([("spear_pit", spear_pit())], 0, False, [32, 24])
    out["boulder"] = ([("boulder", boulder())], 0, False, c(96, 96))
    out["stalactite"] = ([("stalactite", stalactite())], 0, False, [24, 0])
    out["dust"] = ([("dust_%d" % k, dust(k)) for k in range(3)], 10, False, [48, 48])
    out["thorn_bush"] = ([("thorn_bush", thorn_bush())], 0, False, [32, 64])
    out["lava"] = ([("lava_%d" % k, lava(k)) for k in range(3)], 5, True, [32, 64])
    out["thorns"] = ([("thorns", thorns())], 0, False, [32, 32])
    return out


def main(root):
    out = os.path.join(root, "data/art/hazards")
    os.makedirs(out, exist_ok=True)
    index = {"pixelsPerUnit": 64, "sprites": {}}
    for name, (frames, fps, loop, pivot) in sprites().items():
        files = []
        for stem, doc in frames:
            doc.save(os.path.join(out, stem + ".svg"))
            files.append("art/hazards/" + stem + ".svg")
        index["sprites"][name] = {"frames": files, "fps": fps, "loop": loop, "pivot": pivot,
                                  "size": [frames[0][1].w, frames[0][1].h]}
    with open(os.path.join(out, "hazards.sprites.json"), "w") as f:
        txt = json.dumps(index, indent=1)
        f.write(re.sub(r"\[\s+([-\d.,\s]+?)\s+\]", lambda m: "[" + " ".join(m.group(1).split()) + "]", txt) + "\n")
    print("hazards: %d sprites" % len(index["sprites"]))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
