#!/usr/bin/env python3
"""Draws the level boards into content/levels: the match-three and endurance boards from each zone's motifs
(shapes.py), the puzzle boards with their solutions (puzzles.py). Deterministic: the same script gives the
same files. The three boards drawn by hand (match-three 5, endurance 68, puzzle 0) are left as they are.

Usage: design.py CONTENT_LEVELS_FOLDER [--boards]
"""

import math
import os
import sys

import puzzles
import shapes

HAND_DRAWN = {("match3", 5), ("endur", 68), ("puzzle", 0)}

# Wall piece by the playable sides: bit 1 up, 2 right, 4 down, 8 left.
PIECES = [".", "8", "a", "3", "7", "6", "4", "d", "9", "2", "5", "c", "1", "e", "b", "f"]

PRESETS = {
    ("match3", 15): "tt", ("match3", 25): "zz", ("match3", 45): "kkk", ("match3", 55): "vv",
    ("match3", 65): "ss", ("match3", 68): "tttt",
    ("endur", 5): "mm", ("endur", 15): "tt", ("endur", 35): "ss", ("endur", 45): "kk", ("endur", 55): "www",
    ("endur", 65): "vv", ("endur", 67): "w",
}


def framed(cells):
    """13 strings of 20: '?' on the playable cells, the fitting wall piece around them."""
    rows = []
    for r in range(13):
        line = ""
        for c in range(20):
            if (r, c) in cells:
                line += "?"
            else:
                bits = ((r - 1, c) in cells) | ((r, c + 1) in cells) << 1 | ((r + 1, c) in cells) << 2 | \
                       ((r, c - 1) in cells) << 3
                line += PIECES[bits]
        rows.append(line)
    return rows


def stretch_ok(cells, r, c):
    def run(dr, dc):
        n = 1
        k = 1
        while (r + k * dr, c + k * dc) in cells:
            n, k = n + 1, k + 1
        k = 1
        while (r - k * dr, c - k * dc) in cells:
            n, k = n + 1, k + 1
        return n
    return run(0, 1) >= 3 or run(1, 0) >= 3


def settle(cells):
    """Drops cells that lie on no stretch of three, until none is left."""
    cells = set(cells)
    while True:
        bad = {p for p in cells if not stretch_ok(cells, *p)}
        if not bad:
            return cells
        cells -= bad


def locks_for(mode, zone, k):
    if mode != "match3" or zone < 2:
        return 0
    return 2 * min(5, 1 + (k * (zone - 1)) // 4)


def spread(cells, count, focus, taken, avoid_same=None):
    """`count` cells (pairs mirrored across the middle) nearest to `focus`, never next to one of `avoid_same`."""
    chosen = []
    order = sorted((p for p in cells if p[1] <= 9 and p not in taken),
                   key=lambda p: (abs(p[0] - focus[0]) * 1.3 + abs(p[1] - focus[1]), p))
    for p in order:
        if len(chosen) >= count - count % 2:
            break
        twin = (p[0], 19 - p[1])
        if twin not in cells or twin in taken:
            continue
        near = [q for q in chosen + (avoid_same or [])
                if abs(q[0] - p[0]) + abs(q[1] - p[1]) <= 2 or abs(q[0] - twin[0]) + abs(q[1] - twin[1]) <= 2]
        if near or p[1] >= 9:
            continue
        chosen += [p, twin]
    if count % 2:
        for r in sorted(range(1, 11), key=lambda r: abs(r - focus[0])):
            p = (r, 9)
            if p in cells and p not in taken and all(abs(q[0] - r) + abs(q[1] - 9) > 2 for q in chosen):
                chosen.append(p)
                break
    if len(chosen) != count:
        raise RuntimeError("cannot place %d cells" % count)
    return chosen


# The difficulty curve: the moves the test bot takes to clear each board (the median of its seeds), per mode
# and zone, level 10z to 10z + 8. A zone's median is its BASE; within it the levels rise by STEP, and the
# zone's last level is its climax at CLIMAX times the median (at most 1.5). The playability test holds the
# bot to BAND around each target.
BASE = {"match3": [90, 105, 230, 270, 300, 320, 340], "endur": [100, 110, 190, 210, 230, 245, 260]}
STEP = [0.88, 0.91, 0.94, 0.97, 1.0, 1.03, 1.06, 1.09]
CLIMAX = 1.25
BAND = (0.65, 1.45)
# A board's size follows its place on the curve: a zone's median level has this many random cells, the others
# as many times more or fewer as their target (within the 102 to 142 the boards allow, and as far as the
# zone's outline has room).
# Endurance boards are larger: a small board runs out of groups sooner.
MEDIAN_CELLS = {"match3": 116, "endur": 132}
# An endurance board cut into pockets runs out of groups: it takes only the last few of the features its level
# has reached.
ENDUR_FEATURES = 3
# Boards that the size rule alone leaves outside their band, as the test bot plays them: per level, the motif
# features it keeps (the last so many it has reached; None for all) and its random cells, as tune.py found them
# by playing candidate boards.
TUNED = {
    ('match3', 4): (2, 116), ('match3', 8): (2, 116), ('match3', 20): (2, 128), ('match3', 24): (4, 104),
    ('match3', 27): (3, 128), ('match3', 34): (4, 104), ('match3', 35): (3, 104), ('match3', 36): (2, 128),
    ('match3', 40): (2, 104), ('match3', 41): (2, 116), ('match3', 42): (2, 140), ('match3', 46): (3, 116),
    ('match3', 47): (2, 128), ('match3', 48): (3, 104), ('match3', 50): (2, 140), ('match3', 53): (2, 128),
    ('match3', 55): (2, 104), ('match3', 56): (3, 128), ('match3', 57): (4, 104), ('match3', 58): (4, 104),
    ('match3', 63): (3, 104), ('match3', 64): (4, 104), ('match3', 67): (3, 128), ('match3', 68): (2, 104),
    ('endur', 28): (1, 116), ('endur', 31): (1, 134), ('endur', 35): (2, 128), ('endur', 50): (2, 104),
    ('endur', 60): (2, 128),
}


def target(mode, zone, k):
    return round(BASE[mode][zone] * (STEP[k] if k < 8 else CLIMAX))


def peel_order(cells):
    """Playable cells of the left half, top outer corner first, for rounding the board off: new tiles fall in
    from the top, so a board narrowed at the top still fills its corners, where one narrowed at the bottom
    leaves pockets that only the right colours falling in can clear."""
    left = min(c for _, c in cells)
    top = min(r for r, _ in cells)
    return sorted((p for p in cells if p[1] <= 9), key=lambda p: ((p[0] - top) + (p[1] - left), p[0], p[1]))


def board(mode, zone, k):
    variant = 0 if mode == "match3" else 1
    n = 10 * zone + k
    first = 0 if mode == "match3" else max(0, k - ENDUR_FEATURES)
    tuned = TUNED.get((mode, n))
    if tuned:
        first = 0 if tuned[0] is None else max(0, k - tuned[0])
    cells = settle(shapes.MOTIFS[zone](k, variant, first))
    preset = PRESETS.get((mode, n), "")
    # As many chains as the level calls for, as far as the board has room for them.
    locks = min(locks_for(mode, zone, k), max(0, len(cells) - len(preset) - 102) // 2 * 2)
    fixed = locks + len(preset)
    wanted = min(142, max(102, round(MEDIAN_CELLS[mode] * target(mode, zone, k) / BASE[mode][zone])))
    if tuned:
        wanted = tuned[1]
    # Rounded off at the top corners, a mirrored pair of cells at a time, to the size the curve asks for.
    for r, c in peel_order(cells):
        if len(cells) - fixed <= wanted:
            break
        fewer = settle(cells - {(r, c), (r, 19 - c)})
        if len(fewer) - fixed < 102:
            break
        cells = fewer
    rows = [list(line) for line in framed(cells)]
    taken = set()
    if preset:
        focus = (4, 5) if zone % 2 == 0 else (6, 5)
        kinds = sorted(set(preset))
        placed = []
        for kind in kinds:
            spots = spread(cells, preset.count(kind), focus, taken, placed)
            for r, c in spots:
                rows[r][c] = kind
                taken.add((r, c))
            placed += spots
    if locks:
        focus = [(5, 9), (3, 7), (8, 8), (5, 4), (7, 6)][zone - 2]
        for r, c in spread(cells, locks, focus, taken, list(taken)):
            rows[r][c] = "L"
            taken.add((r, c))
    random_cells = len(cells) - len(taken)
    if not 102 <= random_cells <= 142:
        raise RuntimeError("%s %d: %d random cells" % (mode, n, random_cells))
    return ["".join(r) for r in rows]


def level0():
    """The first board: 110 fixed colours, pairs along the rows shifted by one colour on every row, so moves
    abound and no three touch."""
    cells = shapes.rect(1, 10, 4, 15) - {(1, 4), (1, 5), (2, 4), (1, 14), (1, 15), (2, 15),
                                        (10, 4), (10, 5), (10, 14), (10, 15)}
    rows = [list(line) for line in framed(cells)]
    colours = "OGYB"
    for r, c in cells:
        rows[r][c] = colours[(c // 2 + r) % 4]
    return ["".join(r) for r in rows]


PUZZLE_MOVES = [[1, 2, 1, 2, 1, 3, 4, 1, 2], [3, 5, 4, 3, 4, 2, 3, 3, 5], [3, 4, 4, 4, 6, 3, 4, 3, 4],
                [4, 2, 3, 4, 3, 3, 6, 5, 3], [4, 4, 3, 4, 3, 3, 3, 4, 4], [4, 5, 3, 4, 4, 6, 4, 4, 6],
                [5, 4, 3, 4, 4, 3, 6, 6, 6]]
PUZZLE_PALETTES = ["OGBY", "BWYO", "GYOBP", "OBWPG", "WBPYO", "OYPGBW", "PWBYOG"]


def puzzle(zone, k):
    n = 10 * zone + k
    moves = PUZZLE_MOVES[zone][k]
    runs = max(moves + 1, min(3 * moves, round(3 + 9 * n / 68)))
    runs = min(runs, 12)
    wide = n == 0 or n >= 30
    width = 7 if wide else 6
    cols, solution = puzzles.design(width, moves, runs, PUZZLE_PALETTES[zone], seed=1000 + n)
    right = 15 if wide else 14
    rows = [["."] * 20 for _ in range(13)]
    for c in range(7, right + 1):
        rows[1][c], rows[10][c] = "7", "8"
    for r in range(2, 10):
        rows[r][7], rows[r][right] = "a", "9"
    for r, c in ((1, 7), (1, right), (10, 7), (10, right)):
        rows[r][c] = "f"
    for c, col in enumerate(cols):
        for h, t in enumerate(col):
            rows[9 - h][8 + c] = t
    lines = ["".join(r) for r in rows]
    moves_text = "".join("%d %d\n" % ((9 - h1) * 20 + 8 + c1, (9 - h2) * 20 + 8 + c2)
                         for (c1, h1), (c2, h2) in solution)
    return lines, moves_text


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def curve_text():
    """The curve as the playability test reads it: per board level, its mode, number, target and band."""
    lines = ["# mode level target low high: the bot's median moves must lie in [low, high]\n"]
    for mode in ("match3", "endur"):
        for zone in range(7):
            for k in range(9):
                t = target(mode, zone, k)
                lines.append("%s %d %d %d %d\n" % (mode, 10 * zone + k, t, math.floor(t * BAND[0]),
                                                    math.ceil(t * BAND[1])))
    return "".join(lines)


def main(out, modes=("match3", "endur", "puzzle")):
    for mode in modes:
        for zone in range(7):
            for k in range(9):
                n = 10 * zone + k
                if (mode, n) in HAND_DRAWN:
                    continue
                base = os.path.join(out, mode, "zone%d" % zone, "Level%d" % n)
                if mode == "puzzle":
                    lines, moves_text = puzzle(zone, k)
                    write(base + ".solution", moves_text)
                elif mode == "match3" and n == 0:
                    lines = level0()
                else:
                    lines = board(mode, zone, k)
                write(base + ".txt", "".join(line + "\n" for line in lines))
    write(os.path.join(out, "curve.txt"), curve_text())


if __name__ == "__main__":
    # "--boards" leaves the puzzles, which take the longest, as they are.
    if len(sys.argv) > 2 and sys.argv[2] == "--boards":
        main(sys.argv[1], ("match3", "endur"))
    else:
        main(sys.argv[1])
