"""The fairness check on small made-up layouts: each kind of fault is found, fair ones pass.
Run by CTest (tools.level_fairness_rules); prints one line per case."""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools", "levels"))
import check_fairness  # noqa: E402

W = 40  # map width; the limit's cell is the last column, so its right edge is at 40
GROUND = "#" * W


def pit(x0, width, water=True):
    """Three ground rows with a pit (of water, or of nothing) over columns x0.. x0+width-1."""
    top, body = ("~", "w") if water else (" ", " ")
    return ["#" * x0 + top * width + "#" * (W - x0 - width)] + ["#" * x0 + body * width + "#" * (W - x0 - width)] * 2


# name, rows above the ground (top first), ground rows, expected faults (a text each holds)
CASES = [
    ("fair: a block, a scroll on it, a far flag", ["", "", "  P     ####  s         F"], [GROUND] * 3, []),
    ("fair: a 2-wide water pit", ["", "", "  P         F"], pit(6, 2), []),
    ("fair: a stick wall climbed to a high scroll",
     ["        S## s"] + ["        S##"] * 5 + ["  P     S##    F"], [GROUND] * 3, []),
    ("a pit wider than a jump and a dash", ["", "", "  P              F"], pit(4, 11), ["the finish flag", "out of reach"]),
    ("a scroll higher than a double jump", ["         s", "", "", "", "", "", "  P      F"], [GROUND] * 3,
     ["a scroll", "out of reach"]),
    ("a spring flush against a wall", ["", "", "  P   *#        F"], [GROUND] * 3, ["spring", "flush"]),
    ("a flag too near the right limit", ["", "", "  P" + " " * 33 + "F"], [GROUND] * 3, ["run-out needs"]),
    ("ground under the water", ["", "", "  P         F"],
     ["######~~" + "#" * (W - 8), "######ww" + "#" * (W - 8), GROUND], ["ground under its water"]),
]


def check(rows, ground):
    text = "name: test\nworld: 1\n\n" + "\n".join([" " * (W - 1) + "]"] + rows + ground) + "\n"
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(text)
    try:
        return check_fairness.check(f.name, check_fairness.Moves())
    finally:
        os.unlink(f.name)


def main():
    failed = 0
    for name, rows, ground, expected in CASES:
        faults = check(rows, ground)
        ok = bool(faults) == bool(expected) and all(any(e in f for f in faults) for e in expected)
        print("%s: %s %s" % ("ok" if ok else "FAIL", name, faults))
        failed += not ok
    print("%d passed, %d failed" % (len(CASES) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
