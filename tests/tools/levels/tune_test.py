#!/usr/bin/env python3
"""The tuner's reading of a round: a level's numbers come only from a report its case wrote in this round, to
its end; a case that crashed, timed out, did not run or left no readable report is a level not played."""

import contextlib
import io
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

# The tools folder is the sources': no compiled copies left in it.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "levels"))
import tune  # noqa: E402

PREFIX = "AllBoards/Playability.TheBotFinishesTheBoard/"


def report(mode, n, median):
    return ("%s level %d: target 30 (25 to 36), median %d, min 20, max 40, won 12 of 12\n"
            "%s level %d seed 1: 30 moves, 900 frames, won\n" % (mode, n, median, mode, n))


def ctest_line(i, name, outcome):
    # As ctest prints a finished case; the case names carry gtest's parameter.
    status = "   Passed" if outcome == "Passed" else "***" + outcome
    return "%d/9 Test #%d: %s%s  # GetParam() = %s ....%s    0.13 sec" % (
        i, 40 + i, PREFIX, name, name.upper(), status)


class PlayRound(unittest.TestCase):
    def setUp(self):
        self.build = tempfile.mkdtemp(prefix="tune-test-")
        self.addCleanup(shutil.rmtree, self.build)
        os.makedirs(os.path.join(self.build, "playability"))
        for name, fake in (("main", lambda *args: None),):
            self.addCleanup(setattr, tune.design, name, getattr(tune.design, name))
            setattr(tune.design, name, fake)
        self.addCleanup(setattr, tune.subprocess, "run", tune.subprocess.run)

    def test_only_reports_written_to_the_end_of_this_round_count(self):
        # level: (an earlier round's report left on disk, ctest's outcome or None when it lists no case,
        #         the report this round writes, the numbers read or why the level is not played)
        cases = {
            ("match3", 4): (None, "Passed", report("match3", 4, 31), 31),
            # A board that misses its band fails its checks but still reports.
            ("endur", 35): (report("endur", 35, 99), "Failed", report("endur", 35, 50), 50),
            ("match3", 5): (report("match3", 5, 31), "Exception: SegFault", None, "ended with Exception: SegFault"),
            ("match3", 6): (report("match3", 6, 31), "Timeout", None, "ended with Timeout"),
            # A check that stops the case early (a missing target) writes nothing.
            ("match3", 7): (report("match3", 7, 31), "Failed", None, "wrote no report"),
            ("endur", 36): (None, "Passed", None, "wrote no report"),
            ("endur", 37): (None, "Passed", "endur level 37: no numbers\n", "has no result line"),
            ("match3", 8): (report("match3", 8, 31), None, None, "ran no case"),
            ("match3", 9): (None, "Not Run", None, "ended with Not Run"),
        }
        for (m, n), (stale, _, _, _) in cases.items():
            if stale:
                with open(tune.report_path(self.build, m, n), "w") as f:
                    f.write(stale)
        left_before_run = []

        def run(args, **kwargs):
            if args[0] == "ninja":
                return subprocess.CompletedProcess(args, 0)
            self.assertEqual(args[:2], ["ctest", "-R"])
            lines = ["Test project " + self.build]
            for i, ((m, n), (_, outcome, written, _)) in enumerate(cases.items()):
                if os.path.exists(tune.report_path(self.build, m, n)):
                    left_before_run.append((m, n))
                if written:
                    with open(tune.report_path(self.build, m, n), "w") as f:
                        f.write(written)
                if outcome:
                    lines.append(ctest_line(i + 1, tune.case_name(m, n), outcome))
            lines.append("67% tests passed, 3 tests failed out of 9")
            return subprocess.CompletedProcess(args, 8, stdout="\n".join(lines) + "\n")

        tune.subprocess.run = run
        results = tune.play(self.build, {level: (2, 104) for level in cases})
        self.assertEqual(left_before_run, [], "an earlier round's reports are gone before the cases run")
        for level, (_, _, _, expected) in cases.items():
            numbers, why = results[level]
            if isinstance(expected, int):
                self.assertEqual((numbers[3], why), (expected, None), level)
            else:
                self.assertIsNone(numbers, level)
                self.assertRegex(why, "^not played: .*" + expected, level)

    def test_a_candidate_not_played_is_listed_so_and_never_chosen(self):
        # Two candidates for one level: the first crashed (an earlier round's report of a fitting board was
        # left behind), the second played and missed its band.
        rounds = iter([{("match3", 4): (None, "not played: its case ended with Exception: SegFault")},
                       {("match3", 4): ([30, 25, 36, 45, 20, 60, 12, 12], None)}])
        self.addCleanup(setattr, tune, "play", tune.play)
        self.addCleanup(setattr, tune, "candidate_board", tune.candidate_board)
        tune.play = lambda build, assignment: next(rounds)
        tune.candidate_board = lambda mode, n, candidate: "board %s" % (candidate,)
        self.addCleanup(setattr, sys, "argv", sys.argv)
        sys.argv = ["tune.py", self.build, "match3:4", "2:104,3:116"]
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            tune.main()
        lines = out.getvalue().splitlines()
        self.assertIn("  match3 4 (2, 104): not played: its case ended with Exception: SegFault", lines)
        self.assertIn("  match3 4 (3, 116): median 45 (20 to 60), won 12 of 12, misses", lines)
        self.assertEqual(lines[-1], "match3 4: no candidate fits")


if __name__ == "__main__":
    unittest.main()
