#!/usr/bin/env python3
"""Finds a board for levels that miss their band on the difficulty curve: plays candidate boards (the motif
features kept, the random cells) through the playability test and prints, per level, what each candidate took
and the one that fits best: every match-three seed and half the endurance seeds won, fewest seeds lost, the
bot's median nearest the target. The findings go into design.TUNED by hand (the board check then tells whether
one repeats another board); the board files it leaves behind are those of its last round, so run design.py
afterwards.

Each round writes one candidate for every level asked for, rebuilds kx_tests and runs those levels' cases,
so a round costs one build and one short test run. Boards already played (the same text) are not played again.
A candidate whose case crashes, times out or writes no report is listed as not played, and never chosen.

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
# A case's line in ctest's output, its outcome after the dots: "1/2 Test #7: AllBoards/Playability.TheBot...
# /Match3Level4  # GetParam() = MATCH3 Level4 ....***Exception: SegFault  0.09 sec".
CASE = re.compile(r"Test +#\d+: \S+/((?:Match3|Endur)Level\d+) .*? \.+ *(Passed|\*\*\*[^\n]*?) +[\d.]+ sec")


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


def case_name(mode, n):
    return "%sLevel%d" % ("Match3" if mode == "match3" else "Endur", n)


def report_path(build, mode, n):
    return os.path.join(build, "playability", "%s-Level%d.txt" % (mode, n))


def case_outcomes(ctest_output):
    """Each case's outcome in ctest's output, by its level's name: "Passed", "Failed", "Timeout", ..."""
    return {m.group(1): m.group(2).lstrip("*") for m in CASE.finditer(ctest_output)}


def read_report(path, outcome):
    """A level's report line as numbers, or None and why not. Only a case that ran to its end (its checks
    passed or failed) has written the report of this run; one that crashed or timed out may have written
    nothing, or part of it."""
    if outcome is None:
        return None, "not played: ctest ran no case for it"
    if outcome not in ("Passed", "Failed"):
        return None, "not played: its case ended with %s" % outcome
    try:
        with open(path) as f:
            found = REPORT.search(f.readline())
    except FileNotFoundError:
        return None, "not played: its case wrote no report"
    if not found:
        return None, "not played: its report has no result line"
    return [int(v) for v in found.groups()], None


def play(build, assignment):
    """Writes the boards, rebuilds and plays the levels of `assignment`; per level, its report line as numbers
    (None when it was not played) and why it was not."""
    saved = dict(design.TUNED)
    design.TUNED.update(assignment)
    design.main(CONTENT, ("match3", "endur"))
    design.TUNED.clear()
    design.TUNED.update(saved)
    subprocess.run(["ninja", "-C", build, "-j3", "kx_tests"], check=True, stdout=subprocess.DEVNULL)
    # The test writes a level's report only at its end: an earlier round's would pass for this candidate's.
    for m, n in assignment:
        try:
            os.remove(report_path(build, m, n))
        except FileNotFoundError:
            pass
    names = "|".join(case_name(m, n) for m, n in assignment)
    run = subprocess.run(["ctest", "-R", "/(%s) " % names, "-j3"], cwd=build, stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT, text=True)
    outcomes = case_outcomes(run.stdout)
    return {(m, n): read_report(report_path(build, m, n), outcomes.get(case_name(m, n))) for m, n in assignment}


def fits(mode, v):
    target, low, high, median, _, _, won, seeds = v
    return low <= median <= high and (2 * won >= seeds if mode == "endur" else won == seeds)


def main():
    build = sys.argv[1]
    levels = [(m, int(n)) for m, n in (x.split(":") for x in sys.argv[2].split(","))]
    shapes = sys.argv[3] if len(sys.argv) > 3 else \
        ",".join("%s:%d" % (w, c) for c in (104, 116, 128, 140) for w in ("2", "3", "4", "N"))
    candidates = [(None if w == "N" else int(w), int(c)) for w, c in (x.split(":") for x in shapes.split(","))]
    played = {}  # (level, board text) -> (candidate, report numbers or None, why not played)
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
            v, why = results[level]
            played[(level, text)] = (c, v, why)
            if why:
                print("  %s %d %s: %s" % (*level, c, why), flush=True)
        print("played", candidate, "on", len(assignment), "levels", flush=True)
    for level in levels:
        tried = [(c, v, why) for (lv, _), (c, v, why) in played.items() if lv == level]
        for c, v, why in sorted(tried, key=lambda cvw: (cvw[0][1], cvw[0][0] or 99)):
            if v is None:
                print("  %s %d %s: %s" % (*level, c, why))
            else:
                print("  %s %d %s: median %d (%d to %d), won %d of %d%s" %
                      (*level, c, v[3], v[4], v[5], v[6], v[7], "" if fits(level[0], v) else ", misses"))
        # Fewest seeds lost first, then nearest the target; a candidate not played is never chosen.
        good = sorted(((c, v) for c, v, _ in tried if v is not None and fits(level[0], v)),
                      key=lambda cv: (cv[1][7] - cv[1][6], abs(math.log(max(cv[1][3], 1) / cv[1][0]))))
        if good:
            c, v = good[0]
            print("%s %d: %s, median %d against %d, won %d of %d" % (*level, c, v[3], v[0], v[6], v[7]))
        elif all(v is None for _, v, _ in tried):
            print("%s %d: no candidate was played" % level)
        else:
            print("%s %d: no candidate fits" % level)


if __name__ == "__main__":
    main()
