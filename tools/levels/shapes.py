"""Board outlines for the match-three and endurance levels, one family of motifs per zone.

A mask is a set of (row, column) playable cells inside rows 1 to 10 and columns 2 to 17, so that the wall
pieces around it stay inside columns 1 to 18: column 0 is never used. Every shape is drawn on the left half
(columns 2 to 9) and mirrored about the middle (c -> 19 - c), so boards are symmetric. `level` runs 0 to 8
within a zone: each level adds one feature of the motif to those of the level before, so the nine outlines
of a zone all differ (features before `first` are left out again); `variant` (0 for match-three, 1 for
endurance) picks the other form of each feature.
"""

TOP, BOTTOM, LEFT, RIGHT = 1, 10, 2, 17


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


def featured(field, features, level, first):
    """The field less the features `first` to `level` - 1, mirrored."""
    holes = set()
    for f in features[first:level]:
        holes |= f
    return mirror(clip(field) - holes)


# ---------------------------------------------------------------- zone 0: a meadow with flowers and hedges

def meadow(level, variant, first=0):
    width = 7 if level < 3 else 8  # half width
    m = rect(2, 9, 10 - width, 9)
    # Rounded field corners.
    m -= {(2, 10 - width), (9, 10 - width)}
    m |= rect(1, 1, 12 - width, 9) | rect(10, 10, 12 - width, 9)
    flower = plus(5, 6) if variant == 0 else plus(6, 5)
    features = [
        {(5, 6)} if variant == 0 else {(6, 5)},   # a bud
        flower,                                   # in bloom
        {(3, 9), (8, 9)},                         # hedges down the middle
        {(3, 3), (8, 3)},                         # stepping stones
        {(4, 9), (7, 9)} if variant == 0 else {(2, 7), (9, 7)},
        {(2, 4)} if variant == 0 else {(3, 6)},   # a molehill
        {(7, 4)} if variant == 0 else {(9, 4)},
        {(5, 9)} if variant == 0 else {(4, 8)},
    ]
    return featured(m, features, level, first)


# ---------------------------------------------------------------- zone 1: a coast with waves and islands

def coast(level, variant, first=0):
    m = set()
    for c in range(2, 10):
        # Wave crests along the top, a straight beach at the bottom.
        crest = 1 + [0, 1, 2, 1][(c + variant) % 4]
        m |= {(r, c) for r in range(crest, 11)}
    features = [
        {(5, 7), (6, 7)} if variant == 0 else {(5, 6), (5, 7)},  # an island
        {(9, 9), (10, 9)},                                      # a pier from the beach
        {(3, 5)} if variant == 0 else {(4, 4)},                 # rocks
        {(8, 4)} if variant == 0 else {(8, 5)},
        {(r, 2) for r in range(1, 4)},                          # a cove
        {(6, 3)} if variant else {(7, 5)},                      # a buoy
        {(3, 8)} if variant == 0 else {(3, 9)},                 # a sail
        {(10, 2), (10, 3)},                                     # the tide line
    ]
    return featured(m, features, level, first)


# ---------------------------------------------------------------- zone 2: woods with trunks and clearings

def tree(r, c):
    """A crown of three over a trunk of two."""
    return {(r, c - 1), (r, c), (r, c + 1), (r + 1, c), (r + 2, c)}


def woods(level, variant, first=0):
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
    return featured(m, features, level, first)


# ---------------------------------------------------------------- zone 3: mines with galleries and shafts

def mines(level, variant, first=0):
    m = rect(1, 10, 2, 9)
    upper, lower = (4, 7) if variant == 0 else (5, 8)
    features = [
        {(upper, c) for c in range(4, 7)},      # a gallery
        {(2, 9), (9, 9)} if variant == 0 else {(2, 5), (9, 5)},  # pit props
        {(lower, c) for c in range(4, 7)},      # a second gallery
        {(1, 2), (1, 3), (10, 2)},              # rubble in the corners
        {(upper, 7)},                           # the gallery goes on
        {(6, 3)} if variant == 0 else {(3, 3)},  # a shaft
        {(lower, 7)},
        {(3, 8)} if variant == 0 else {(7, 8)},  # a lamp
    ]
    return featured(m, features, level, first)


# ---------------------------------------------------------------- zone 4: clouds, puffed and drifting apart

def clouds(level, variant, first=0):
    m = set()
    puffs = [(6.0, 4.5, 3.6, 3.6), (3.8, 7.5, 2.8, 3.0), (7.2, 8.8, 2.9, 3.0)]
    if variant % 2:
        puffs = [(4.8, 4.0, 3.4, 3.2), (6.6, 8.2, 3.5, 3.4), (3.0, 8.8, 2.0, 2.2)]
    for cr, cc, rr, rc in puffs:
        m |= ellipse(cr, cc, rr + 0.7, rc + 1.0)
    m = {(r, c) for r, c in m if c <= 9}
    features = [
        {(5, 7)} if variant == 0 else {(6, 5)},  # a gap between the puffs
        {(3, 6)} if variant == 0 else {(3, 5)},  # rain falling through
        {(8, 3)} if variant == 0 else {(8, 4)},
        {(4, 9), (5, 9)},                        # the two clouds drift apart
        {(9, 7)} if variant == 0 else {(9, 6)},
        {(6, 9), (7, 9)},
        {(7, 5)} if variant == 0 else {(4, 7)},  # a hailstone
        {(2, 8)} if variant == 0 else {(7, 8)},
    ]
    return featured(m, features, level, first)


# ---------------------------------------------------------------- zone 5: a hearth: house, chimney, fireplace

def hearth(level, variant, first=0):
    m = set()
    for c in range(2, 10):
        # A roof rising to the middle, steeper on the endurance boards.
        top = [3, 3, 3, 2, 2, 2, 1, 1][c - 2] if variant == 0 else [4, 4, 3, 3, 2, 2, 1, 1][c - 2]
        m |= {(r, c) for r in range(top, 11)}
    features = [
        {(9, 9), (10, 9), (10, 8)} if variant == 0 else {(10, 9), (10, 8), (10, 7)},  # the fireplace
        {(6, 5)} if variant == 0 else {(6, 4)},  # windows
        {(6, 4)} if variant == 0 else {(6, 5)},
        {(4, 8)},                                # a beam
        {(8, 3)} if variant == 0 else {(8, 2)},  # a cupboard
        {(4, 2), (5, 2)},                        # a shelf
        {(4, 5)} if variant == 0 else {(7, 7)},  # a lamp
        {(2, 9), (1, 9)},                        # the chimney
    ]
    return featured(m, features, level, first)


# ---------------------------------------------------------------- zone 6: a peak with ledges and crevasses

def peak(level, variant, first=0):
    m = set()
    for c in range(2, 10):
        # Slopes up to a summit plateau.
        top = [5, 4, 3, 3, 2, 1, 1, 1][c - 2] if variant == 0 else [4, 3, 3, 2, 2, 1, 1, 1][c - 2]
        m |= {(r, c) for r in range(top, 11)}
    features = [
        {(6, 6), (7, 6)} if variant == 0 else {(7, 5), (8, 5)},  # a crevasse
        {(4, 8)},                                               # ledges
        {(9, 3)},
        {(7, 2), (8, 2)},                                       # scree
        {(3, 9)},                                               # the summit's cleft
        {(8, 8)} if variant == 0 else {(6, 8)},                 # a cave
        {(6, 3)} if variant == 0 else {(9, 7)},
        {(2, 9), (1, 9)} if variant == 0 else {(5, 6)},
    ]
    return featured(m, features, level, first)


MOTIFS = [meadow, coast, woods, mines, clouds, hearth, peak]
