"""Puzzle boards built backwards from an empty board, so each comes with a solution.

A board is a list of columns, each a list of colours from the bottom up. One step back takes a board that the
moves found so far clear, puts one to three runs of three into it (each as a straight run, pushing the tiles
above it up), then swaps two neighbouring tiles so no run is left. Played forwards, that swap rebuilds the
runs, they clear, the tiles fall and the board is the one before. Every candidate is played forwards to make
sure of it; shapes that would make a special (runs longer than three, runs that share a tile) are refused.
"""

import random

ROWS = 8  # rows 2 to 9 inside the frame


def runs(cols):
    """Runs of three or more as lists of (column, height) cells."""
    width = len(cols)
    found = []
    for c, col in enumerate(cols):
        h = 0
        while h < len(col):
            e = h
            while e + 1 < len(col) and col[e + 1] == col[h]:
                e += 1
            if e - h + 1 >= 3:
                found.append([(c, k) for k in range(h, e + 1)])
            h = e + 1
    for h in range(ROWS):
        c = 0
        while c < width:
            if h >= len(cols[c]):
                c += 1
                continue
            e = c
            while e + 1 < width and h < len(cols[e + 1]) and cols[e + 1][h] == cols[c][h]:
                e += 1
            if e - c + 1 >= 3:
                found.append([(k, h) for k in range(c, e + 1)])
            c = e + 1
    return found


def play(cols, swap):
    """The board after one swap and its cascades, or None when the swap is not allowed or makes a special."""
    (c1, h1), (c2, h2) = swap
    cols = [list(col) for col in cols]
    if h1 >= len(cols[c1]) or h2 >= len(cols[c2]):
        return None
    cols[c1][h1], cols[c2][h2] = cols[c2][h2], cols[c1][h1]
    while True:
        found = runs(cols)
        if not found:
            return cols
        cells = set()
        for run in found:
            if len(run) != 3:
                return None
            for cell in run:
                if cell in cells:
                    return None
                cells.add(cell)
        cols = [[t for h, t in enumerate(col) if (c, h) not in cells] for c, col in enumerate(cols)]


def insert_run(cols, rng, palette):
    width = len(cols)
    colour = rng.choice(palette)
    if rng.random() < 0.5:
        c = rng.randrange(width)
        h = rng.randint(0, len(cols[c]))
        if len(cols[c]) + 3 > ROWS:
            return False
        cols[c][h:h] = [colour] * 3
    else:
        c = rng.randrange(width - 2)
        low = min(len(cols[c + i]) for i in range(3))
        h = rng.randint(0, low)
        if any(len(cols[c + i]) + 1 > ROWS for i in range(3)):
            return False
        for i in range(3):
            cols[c + i].insert(h, colour)
    return True


def neighbour_swaps(cols):
    width = len(cols)
    for c in range(width):
        for h in range(len(cols[c])):
            if h + 1 < len(cols[c]):
                yield ((c, h), (c, h + 1))
            if c + 1 < width and h < len(cols[c + 1]):
                yield ((c, h), (c + 1, h))


def step_back(cols, clears, rng, palette, tries=4000):
    """Boards one move before `cols` whose move clears `clears` runs, with that move."""
    found = []
    for _ in range(tries):
        cand = [list(col) for col in cols]
        if not all(insert_run(cand, rng, palette) for _ in range(clears)):
            continue
        swaps = [s for s in neighbour_swaps(cand) if cand[s[0][0]][s[0][1]] != cand[s[1][0]][s[1][1]]]
        if not swaps:
            continue
        s = rng.choice(swaps)
        (c1, h1), (c2, h2) = s
        cand[c1][h1], cand[c2][h2] = cand[c2][h2], cand[c1][h1]
        if runs(cand):
            continue
        if play(cand, s) != cols:
            continue
        found.append((cand, s))
        if len(found) >= 40:
            break
    return found


def shape_score(cols):
    """Lower is tidier: heights that mirror each other and do not jump."""
    hs = [len(c) for c in cols]
    mirror = sum(abs(hs[i] - hs[-1 - i]) for i in range(len(hs) // 2))
    jumps = sum(max(0, abs(hs[i] - hs[i + 1]) - 2) for i in range(len(hs) - 1))
    return 2 * mirror + jumps


def design(width, moves, runs_total, palette, seed):
    """A board of `runs_total` runs of three cleared in `moves` moves, and its solution as cell pairs."""
    if runs_total <= moves:
        raise ValueError("the last move needs two runs")
    rng = random.Random(seed)
    clears = [runs_total // moves + (1 if i < runs_total % moves else 0) for i in range(moves)]
    for attempt in range(200):
        rng.shuffle(clears)
        # The last move empties the board, so it needs runs of two colours to swap between.
        clears.sort(key=lambda q: q < 2)
        cols = [[] for _ in range(width)]
        solution = []
        ok = True
        for q in clears:
            options = step_back(cols, q, rng, palette)
            if not options:
                ok = False
                break
            options.sort(key=lambda o: (shape_score(o[0]), rng.random()))
            cols, s = options[0]
            solution.insert(0, s)
        if ok:
            counts = {}
            for col in cols:
                for t in col:
                    counts[t] = counts.get(t, 0) + 1
            if all(n >= 3 for n in counts.values()):
                return cols, solution
    raise RuntimeError("no puzzle for seed %d" % seed)
