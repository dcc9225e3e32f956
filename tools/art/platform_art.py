"""Moving and reacting platforms of Moon Meadow: carried planks, lever lifts, bridge planks,
crumbling stone, ghost platforms, the pulley, the spiked block, the pendulum and spinners.

Writes one SVG per frame into data/art/platforms/ and the index platforms.sprites.json in the
format of objects.sprites.json. Platforms are drawn at 64 px per unit with their walking
surface on the top edge of the picture (pivot at the middle of the top edge), so a platform
placed at a height carries the hero at exactly that height.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import world_objects  # noqa: E402
from world_svg import PAL, OUT, Doc, poly, line, ell, rect, rrect  # noqa: E402

P = PAL


def rivets(d, xs, y):
    for x in xs:
        d.add(ell(x, y, 2.2), fill=OUT)


def moving_platform():
    """A brass-trimmed wooden carrier, 3 x 0.5 units, with two teal lamps that say it moves."""
    d = Doc(192, 40)
    d.fs(rrect(2, 2, 188, 28, 7), P["wood"], 3)
    d.add(rect(6, 20, 180, 7), fill=P["wood2"])
    for x in (64, 128):
        d.add(line([(x, 6), (x, 27)]), stroke=P["wood2"], sw=3)
    d.fs(rrect(2, 2, 188, 8, 4), P["gold2"], 3)
    d.add(line([(10, 5), (70, 5)]), stroke=P["gold3"], sw=2)
    for x in (22, 170):
        d.fs(ell(x, 31, 6), P["teal"], 2.5)
        d.add(ell(x - 1.5, 29.5, 2), fill=P["teal3"])
    rivets(d, (40, 96, 152), 16)
    return d


def lever_platform():
    """The lift a lever drives: stone slab, a red band and a gear mark, 3 x 0.5 units."""
    d = Doc(192, 40)
    d.fs(rrect(2, 2, 188, 30, 6), P["stone"], 3)
    d.add(rect(6, 22, 180, 8), fill=P["stone2"])
    d.fs(rrect(2, 2, 188, 7, 3), P["red"], 3)
    cx, cy = 96, 18
    teeth = []
    for k in range(16):
        r = 10 if k % 2 == 0 else 7
        a = math.radians(k * 22.5)
        teeth.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    d.fs(poly(teeth), P["stone3"], 2.5)
    d.add(ell(cx, cy, 3), fill=OUT)
    return d


def bridge_plank(k):
    """One plank of a rope bridge, 1 x 0.4 units; frames 1 and 2 lean for the shake."""
    d = Doc(64, 40)
    lean = (0, -4, 4)[k]
    top = [(3, 3 + lean * 0.3), (61, 3 - lean * 0.3)]
    d.fs(poly([top[0], top[1], (61, 22 - lean * 0.3), (3, 22 + lean * 0.3)]), P["wood"], 3)
    d.add(line([(8, 13), (56, 13)]), stroke=P["wood2"], sw=2)
    for x in (10, 54):
        d.add(line([(x, 0), (x, 30)]), stroke=P["paper2"], sw=3)
        d.add(ell(x, 30, 2.5), fill=P["paper2"])
    return d


def crumble(cracked):
    """Weathered stone, 2 x 0.5 units; the cracked one has dark splits and loose chips."""
    d = Doc(128, 40)
    outline = [(3, 4), (30, 2), (64, 4), (100, 2), (125, 5), (122, 26), (96, 34), (60, 30), (30, 35), (5, 27)]
    d.fs(poly(outline), P["stone"], 3)
    d.add(poly([(8, 22), (40, 26), (70, 22), (118, 20), (96, 30), (60, 27), (30, 31), (8, 25)]), fill=P["stone2"])
    d.add(poly([(3, 4), (30, 2), (64, 4), (100, 2), (125, 5), (124, 10), (4, 10)]), fill=P["grass"])
    if cracked:
        for pts in (((40, 4), (46, 14), (40, 22), (47, 31)), ((86, 3), (80, 12), (88, 20)), ((20, 6), (24, 18))):
            d.add(line(list(pts)), stroke=OUT, sw=3)
        for x, y in ((52, 37), (104, 36)):
            d.fs(poly([(x, y - 3), (x + 5, y), (x + 1, y + 3)]), P["stone2"], 2)
    return d


def ghost_platform():
    """A platform of moonlight that comes and goes, 1.5 x 0.5 units."""
    d = Doc(96, 40)
    d.add(rrect(0, 0, 96, 34, 10), fill=P["teal"], op=0.25)
    d.fs(rrect(4, 3, 88, 22, 8), P["ice"], 3)
    d.add(rrect(10, 6, 76, 6, 3), fill=P["ice3"])
    for x in (24, 48, 72):
        d.add(ell(x, 18, 3), fill=P["teal"])
    return d


def pulley_pan():
    """A hanging pan of the pulley, 2 x 0.4 units: a plank with its two ropes going up."""
    d = Doc(128, 40)
    d.fs(rrect(3, 3, 122, 20, 5), P["wood"], 3)
    d.add(rect(7, 15, 114, 6), fill=P["wood2"])
    for x in (12, 116):
        d.fs(ell(x, 13, 5), P["stone3"], 2.5)
    rivets(d, (40, 64, 88), 12)
    return d


def pulley_wheel():
    d = Doc(64, 64)
    d.fs(ell(32, 32, 28), P["stone2"], 3)
    d.fs(ell(32, 32, 21), P["stone"], 3)
    for k in range(4):
        a = math.radians(k * 45)
        d.add(line([(32 - 19 * math.cos(a), 32 - 19 * math.sin(a)), (32 + 19 * math.cos(a), 32 + 19 * math.sin(a))]),
              stroke=P["stone2"], sw=4)
    d.fs(ell(32, 32, 6), P["gold2"], 2.5)
    return d


def pulley_beam():
    """The beam that holds the two wheels, 6 units long."""
    d = Doc(384, 40)
    d.fs(rrect(2, 8, 380, 24, 6), P["wood2"], 3)
    d.add(line([(12, 14), (370, 14)]), stroke=P["wood"], sw=3)
    for x in (32, 352):
        d.fs(rrect(x - 10, 2, 20, 36, 4), P["stone2"], 3)
    return d


def spiked_block(k):
    """A heavy block with spikes underneath, 1.8 x 0.9 units plus the spikes; frames 1, 2 shake."""
    d = Doc(116, 80)
    dx = (0, -2, 2)[k]
    body = rrect(3 + dx, 3, 110, 54, 8)
    d.fs(body, P["stone2"], 3)
    d.add(rrect(9 + dx, 8, 98, 12, 5), fill=P["stone"])
    for x in (26, 58, 90):
        d.fs(ell(x + dx, 36, 7), P["stone"], 2.5)
        d.add(ell(x + dx, 36, 2.5), fill=OUT)
    spikes = []
    for i in range(7):
        x0 = 6 + i * 15.4 + dx
        spikes.append(poly([(x0, 56), (x0 + 7.7, 77), (x0 + 15.4, 56)]))
    for s in spikes:
        d.fs(s, P["stone3"], 2.5)
    # Two angry eyes: it is a trap, and it should look like one.
    for ex in (40, 76):
        d.add(poly([(ex - 8 + dx, 20), (ex + 8 + dx, 24), (ex + 6 + dx, 28), (ex - 6 + dx, 26)]), fill=P["red"])
    return d


def pendulum_seat():
    """The swinging seat of a pendulum, 1.6 x 0.4 units."""
    d = Doc(104, 32)
    d.fs(rrect(3, 3, 98, 20, 6), P["wood"], 3)
    d.add(rect(7, 15, 90, 6), fill=P["wood2"])
    return d


def pendulum_rope():
    """The rope of a pendulum, 3 units long, hanging from its pivot at the top."""
    d = Doc(24, 192)
    d.add(line([(12, 6), (12, 192)]), stroke=OUT, sw=6)
    d.add(line([(12, 6), (12, 192)]), stroke=P["paper2"], sw=3)
    d.fs(ell(12, 8, 7), P["stone2"], 2.5)
    return d


def pendulum_lantern():
    """The lantern at the end of a pendulum's rope, 1 x 1 units, hanging from its top."""
    d = Doc(64, 72)
    d.add(ell(32, 42, 26), fill=P["lantern"], op=0.18)
    d.fs(rrect(24, 2, 16, 8, 3), P["stone2"], 2.5)
    d.fs(rrect(14, 10, 36, 44, 10), P["lantern2"], 3)
    d.add(rrect(20, 16, 24, 32, 8), fill=P["gold3"])
    d.add(ell(32, 32, 6, 9), fill=P["white"], op=0.8)
    d.fs(rrect(20, 54, 24, 8, 3), P["stone2"], 2.5)
    return d


def spinner():
    """A spinning star of moonstone, decoration over the level, 2 units across."""
    d = Doc(128, 128)
    pts = []
    for k in range(16):
        r = 60 if k % 2 == 0 else 26
        a = math.radians(k * 22.5)
        pts.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
    d.fs(poly(pts), P["gold"], 3)
    d.add(ell(64, 64, 14), fill=P["gold3"])
    d.add(ell(64, 64, 6), fill=P["gold2"])
    return d


def cross_arm():
    """One arm of a turning cross, 4 x 0.4 units, the pivot in the middle."""
    d = Doc(256, 28)
    d.fs(rrect(2, 2, 252, 24, 8), P["stone"], 3)
    d.add(rect(8, 16, 240, 6), fill=P["stone2"])
    d.fs(ell(128, 14, 8), P["gold2"], 2.5)
    return d


def sprites():
    """name -> (frames as [(file stem, doc)], fps, loop, pivot)."""
    top = lambda w: [w // 2, 0]
    out = {
        "platform_moving": ([("platform_moving", moving_platform())], 0, False, top(192)),
        "platform_lever": ([("platform_lever", lever_platform())], 0, False, top(192)),
        "bridge_plank": ([("bridge_plank_%d" % k, bridge_plank(k)) for k in range(3)], 16, True, top(64)),
        "crumble_whole": ([("crumble_whole", crumble(False))], 0, False, top(128)),
        "crumble_cracked": ([("crumble_cracked", crumble(True))], 0, False, top(128)),
        "platform_ghost": ([("platform_ghost", ghost_platform())], 0, False, top(96)),
        "pulley_pan": ([("pulley_pan", pulley_pan())], 0, False, top(128)),
        "pulley_wheel": ([("pulley_wheel", pulley_wheel())], 0, False, [32, 32]),
        "pulley_beam": ([("pulley_beam", pulley_beam())], 0, False, [192, 20]),
        "spiked_block": ([("spiked_block_%d" % k, spiked_block(k)) for k in range(3)], 18, True, [58, 80]),
        "pendulum_seat": ([("pendulum_seat", pendulum_seat())], 0, False, top(104)),
        "pendulum_lantern": ([("pendulum_lantern", pendulum_lantern())], 0, False, [32, 0]),
        "pendulum_rope": ([("pendulum_rope", pendulum_rope())], 0, False, [12, 0]),
        "spinner": ([("spinner", spinner())], 0, False, [64, 64]),
        "cross_arm": ([("cross_arm", cross_arm())], 0, False, [128, 14]),
    }
    return out


def main(root):
    count, biggest = world_objects.write_sprites(root, "art/platforms", "platforms.sprites.json", sprites())
    print("platforms: %d sprites, largest file %d bytes" % (count, biggest))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
