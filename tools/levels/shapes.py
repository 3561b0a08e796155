"""Board outlines for the match-three and endurance levels, one family of motifs per zone.

A mask is a set of (row, column) playable cells inside rows 1 to 10 and columns 1 to 18; every shape is
drawn on the left half and mirrored, so boards are symmetric. `level` runs 0 to 8 within a zone: the first
levels are open, the later ones add walls, pillars and narrow corners.
"""

import math

TOP, BOTTOM, LEFT, RIGHT = 1, 10, 1, 18


def mirror(cells):
    return set(cells) | {(r, 19 - c) for r, c in cells}


def rect(r0, r1, c0, c1):
    return {(r, c) for r in range(r0, r1 + 1) for c in range(c0, c1 + 1)}


def ellipse(cr, cc, rr, rc):
    return {(r, c) for r in range(TOP, BOTTOM + 1) for c in range(LEFT, RIGHT + 1)
            if ((r - cr) / rr) ** 2 + ((c - cc) / rc) ** 2 <= 1.0}


def clip(cells):
    return {(r, c) for r, c in cells if TOP <= r <= BOTTOM and LEFT <= c <= RIGHT}


def plus(r, c):
    return {(r, c), (r - 1, c), (r + 1, c), (r, c - 1), (r, c + 1)}


# ---------------------------------------------------------------- zone 0: a meadow with flowers and hedges

def meadow(level, variant):
    width = 7 if level < 3 else 8  # half width
    m = rect(2, 9, 10 - width, 9)
    # Rounded field corners.
    m -= {(2, 10 - width), (9, 10 - width)}
    m |= rect(1, 1, 12 - width, 9) | rect(10, 10, 12 - width, 9)
    flower = plus(5, 6) if variant == 0 else plus(6, 5)
    features = [
        {(5, 6)} if variant == 0 else {(6, 5)},   # a bud
        flower,                                   # in bloom
        flower | {(3, 9), (8, 9)},                # hedges down the middle
        {(3, 3), (8, 3)},                         # stepping stones
        {(4, 9), (7, 9)} if variant == 0 else {(2, 7), (9, 7)},
        {(2, 4)} if variant == 0 else {(3, 6)},   # a molehill
        {(7, 4)} if variant == 0 else {(9, 4)},
        {(5, 9)} if variant == 0 else {(4, 8)},
    ]
    holes = set()
    for f in features[:level]:
        holes |= f
    return mirror(m - holes)


# ---------------------------------------------------------------- zone 1: a coast with waves and islands

def coast(level, variant):
    half = 8
    m = set()
    for c in range(10 - half, 10):
        # Wave crests along the top, a straight beach at the bottom.
        crest = 1 + [0, 1, 2, 1][(c + variant) % 4] + (1 if level >= 5 and c < 10 - half + 2 else 0)
        for r in range(crest, 11):
            m.add((r, c))
    holes = set()
    if level >= 1:  # an island
        holes |= {(5, 7), (6, 7)} if variant % 2 == 0 else {(5, 6), (5, 7)}
    if level >= 3:  # a pier from the beach
        holes |= {(9, 9), (10, 9)}
    if level >= 5:  # rocks
        holes |= {(3, 5), (8, 4)}
    if level >= 7:
        holes |= {(6, 3)} if variant % 2 else {(7, 6)}
    return mirror(m - holes)


# ---------------------------------------------------------------- zone 2: woods with trunks and clearings

def tree(r, c):
    """A crown of three over a trunk of two."""
    return {(r, c - 1), (r, c), (r, c + 1), (r + 1, c), (r + 2, c)}


def woods(level, variant):
    m = set()
    for c in range(2, 10):
        # Fir tops along the upper edge.
        top = 1 + [2, 1, 0, 1, 2][(c + 1 + variant) % 5]
        m |= {(r, c) for r in range(top, 11)}
    features = [
        {(7, 6), (8, 6)} if variant == 0 else {(6, 5), (7, 5)},  # a sapling
        tree(5, 6) if variant == 0 else tree(4, 5),
        {(10, 3), (10, 4)},                                     # roots
        {(9, 8), (9, 9)} if variant == 0 else {(9, 7), (9, 8)},  # a fallen log
        {(4, 3)} if variant == 0 else {(8, 3)},
        {(3, 8)} if variant == 0 else {(3, 9)},
        {(8, 3), (8, 4)} if variant == 0 else {(5, 8), (6, 8)},
        {(6, 9)} if variant == 0 else {(7, 9)},
    ]
    holes = set()
    for f in features[:level]:
        holes |= f
    return mirror(m - holes)


# ---------------------------------------------------------------- zone 3: mines with galleries and shafts

def mines(level, variant):
    half = 8
    m = rect(1, 10, 10 - half, 9)
    # Galleries: wall strata with a shaft through them.
    strata = [4, 7] if variant % 2 == 0 else [5]
    holes = set()
    for row in strata[: 1 + level // 4]:
        length = 3 + level // 3
        holes |= {(row, c) for c in range(10 - half + 2, 10 - half + 2 + length)}
    if level >= 2:  # pit props
        holes |= {(2, 9), (9, 9)} if variant % 2 == 0 else {(2, 5), (9, 5)}
    if level >= 5:  # rubble in the corners
        holes |= {(1, 10 - half), (1, 11 - half), (10, 10 - half)}
    if level >= 7:
        holes |= {(6, 10 - half + 1)}
    return mirror(m - holes)


# ---------------------------------------------------------------- zone 4: clouds, puffed and drifting apart

def clouds(level, variant):
    m = set()
    puffs = [(6.0, 4.5, 3.6, 3.6), (3.8, 7.5, 2.8, 3.0), (7.2, 8.8, 2.9, 3.0)]
    if variant % 2:
        puffs = [(4.8, 4.0, 3.4, 3.2), (6.6, 8.2, 3.5, 3.4), (3.0, 8.8, 2.0, 2.2)]
    for cr, cc, rr, rc in puffs:
        m |= ellipse(cr, cc, rr + 0.3, rc + 0.6)
    m = {(r, c) for r, c in m if c <= 9}
    holes = set()
    if level >= 2:  # a gap between the puffs
        holes |= {(5, 7)} if variant % 2 == 0 else {(6, 5)}
    if level >= 4:  # rain falling through
        holes |= {(3, 6), (8, 3)}
    if level >= 6:  # the two clouds drift apart
        holes |= {(r, 9) for r in range(4, 8)}
    if level >= 8:
        holes |= {(9, 7)}
    return mirror(clip(m) - holes)


# ---------------------------------------------------------------- zone 5: a hearth: house, chimney, fireplace

def hearth(level, variant):
    m = set()
    for c in range(1, 10):
        # A roof rising to the middle.
        top = max(1, 4 - (c - 1) // 2) if level % 2 == 0 else max(1, 4 - (c - 1) // 3)
        m |= {(r, c) for r in range(top, 11)}
    m |= {(2, 4), (3, 4), (1, 4)} & rect(1, 4, 4, 4) if variant % 2 else set()
    holes = set()
    if level >= 1:  # the fireplace
        holes |= {(9, 9), (10, 9), (10, 8)} if variant % 2 == 0 else {(10, 9), (10, 8), (10, 7)}
    if level >= 3:  # windows
        holes |= {(6, 5)} if variant % 2 == 0 else {(6, 4), (6, 5)}
    if level >= 5:  # beams
        holes |= {(4, 8)}
    if level >= 7:
        holes |= {(8, 3)}
    return mirror(m - holes)


# ---------------------------------------------------------------- zone 6: a peak with ledges and crevasses

def peak(level, variant):
    m = set()
    for c in range(1, 10):
        top = max(1, 8 - c) if variant % 2 == 0 else max(1, 7 - (c * 2) // 3)
        top = min(top, 5)
        m |= {(r, c) for r in range(top, 11)}
    holes = set()
    if level >= 1:  # a crevasse
        holes |= {(6, 6), (7, 6)} if variant % 2 == 0 else {(7, 5), (8, 5)}
    if level >= 3:  # ledges
        holes |= {(4, 8), (9, 3)}
    if level >= 5:
        holes |= {(10, 1), (10, 2)}
    if level >= 7:
        holes |= {(3, 9)}
    return mirror(m - holes)


MOTIFS = [meadow, coast, woods, mines, clouds, hearth, peak]
