#!/usr/bin/env python3
"""Finds a board for levels that miss their band on the difficulty curve: plays candidate boards (the motif
features kept, the random cells) through the playability test and prints, per level, what each candidate took
and the one that fits best: every match-three seed and half the endurance seeds won, fewest seeds lost, the
bot's median nearest the target. The findings go into design.TUNED by hand (the board check then tells whether
one repeats another board); the board files it leaves behind are those of its last round, so run design.py
afterwards.

Each round writes one candidate for every level asked for, rebuilds kx_tests and runs those levels' cases,
so a round costs one build and one short test run. Boards already played (the same text) are not played again.

Usage: tune.py BUILD_FOLDER match3:4,endur:35,... [WINDOW:CELLS,...]
       (WINDOW: features kept, N for all; default: 2, 3, 4 and N with 104, 116, 128 and 140 random cells)
"""

import math
import os
import re
import subprocess
import sys

import design

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "..", "content", "levels")
REPORT = re.compile(r"target (\d+) \((\d+) to (\d+)\), median (\d+), min (\d+), max (\d+), won (\d+) of (\d+)")


def candidate_board(mode, n, candidate):
    kept = design.TUNED.get((mode, n))
    design.TUNED[(mode, n)] = candidate
    try:
        return "\n".join(design.board(mode, n // 10, n % 10))
    except RuntimeError:
        return None  # the outline has no room for the level's specials or chains
    finally:
        if kept is None:
            del design.TUNED[(mode, n)]
        else:
            design.TUNED[(mode, n)] = kept


def play(build, assignment):
    """Writes the boards, rebuilds and plays the levels of `assignment`; their report lines as numbers."""
    saved = dict(design.TUNED)
    design.TUNED.update(assignment)
    design.main(CONTENT, ("match3", "endur"))
    design.TUNED.clear()
    design.TUNED.update(saved)
    subprocess.run(["ninja", "-C", build, "-j3", "kx_tests"], check=True, stdout=subprocess.DEVNULL)
    names = "|".join("%sLevel%d" % ("Match3" if m == "match3" else "Endur", n) for m, n in assignment)
    subprocess.run(["ctest", "-R", "/(%s) " % names, "-j3"], cwd=build, stdout=subprocess.DEVNULL)
    out = {}
    for m, n in assignment:
        with open(os.path.join(build, "playability", "%s-Level%d.txt" % (m, n))) as f:
            out[(m, n)] = [int(v) for v in REPORT.search(f.readline()).groups()]
    return out


def fits(mode, v):
    target, low, high, median, _, _, won, seeds = v
    return low <= median <= high and (2 * won >= seeds if mode == "endur" else won == seeds)


def main():
    build = sys.argv[1]
    levels = [(m, int(n)) for m, n in (x.split(":") for x in sys.argv[2].split(","))]
    shapes = sys.argv[3] if len(sys.argv) > 3 else \
        ",".join("%s:%d" % (w, c) for c in (104, 116, 128, 140) for w in ("2", "3", "4", "N"))
    candidates = [(None if w == "N" else int(w), int(c)) for w, c in (x.split(":") for x in shapes.split(","))]
    played = {}  # (level, board text) -> (candidate, report numbers)
    for candidate in candidates:
        assignment = {}
        for level in levels:
            text = candidate_board(*level, candidate)
            if text is not None and (level, text) not in played:
                assignment[level] = (candidate, text)
        if not assignment:
            continue
        results = play(build, {level: c for level, (c, _) in assignment.items()})
        for level, (c, text) in assignment.items():
            played[(level, text)] = (c, results[level])
        print("played", candidate, "on", len(assignment), "levels", flush=True)
    for level in levels:
        tried = [(c, v) for (lv, _), (c, v) in played.items() if lv == level]
        for c, v in sorted(tried, key=lambda cv: (cv[0][1], cv[0][0] or 99)):
            print("  %s %d %s: median %d (%d to %d), won %d of %d%s" %
                  (*level, c, v[3], v[4], v[5], v[6], v[7], "" if fits(level[0], v) else ", misses"))
        # Fewest seeds lost first, then nearest the target.
        good = sorted(((c, v) for c, v in tried if fits(level[0], v)),
                      key=lambda cv: (cv[1][7] - cv[1][6], abs(math.log(max(cv[1][3], 1) / cv[1][0]))))
        if good:
            c, v = good[0]
            print("%s %d: %s, median %d against %d, won %d of %d" % (*level, c, v[3], v[0], v[6], v[7]))
        else:
            print("%s %d: no candidate fits" % level)


if __name__ == "__main__":
    main()
