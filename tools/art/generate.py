#!/usr/bin/env python3
"""Writes the SVG source of every game picture and the manifest that kxart_tool renders.

usage: generate.py ART_DIR OUT_DIR MANIFEST

ART_DIR holds the committed palettes (style.json) and SVG templates; everything else is drawn
here from parameters. The output depends only on those inputs: decorations that look random use
fixed seeds.
"""
import json
import os
import string
import sys

from shapes import *  # noqa: F401,F403  (colour helpers and small vector shapes)

ART, OUT, MANIFEST = sys.argv[1], sys.argv[2], sys.argv[3]
STYLE = json.load(open(os.path.join(ART, "style.json"), encoding="utf-8"))
TEMPLATES = {}
for f in sorted(os.listdir(os.path.join(ART, "templates"))):
    if f.endswith(".svg"):
        TEMPLATES[f[:-4]] = string.Template(open(os.path.join(ART, "templates", f), encoding="utf-8").read())

manifest = []


class Doc:
    """One SVG document; ids of gradients and filters are unique within it."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs, self.body, self.n = [], [], 0

    def uid(self):
        self.n += 1
        return "g%d_" % self.n

    def tpl(self, name, **kw):
        kw["p"] = self.uid()
        return TEMPLATES[name].substitute(kw)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1):
        i = self.uid()
        self.defs.append('<linearGradient id="%s" x1="%g" y1="%g" x2="%g" y2="%g">%s</linearGradient>'
                         % (i, x1, y1, x2, y2, stop_list(stops)))
        return "url(#%s)" % i

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        i = self.uid()
        f = ' fx="%g" fy="%g"' % (fx, fy) if fx is not None else ""
        self.defs.append('<radialGradient id="%s" cx="%g" cy="%g" r="%g"%s>%s</radialGradient>'
                         % (i, cx, cy, r, f, stop_list(stops)))
        return "url(#%s)" % i

    def blur(self, sd):
        i = self.uid()
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%g"/></filter>' % (i, sd))
        return "url(#%s)" % i

    def add(self, *parts):
        self.body.extend(parts)
        return self

    def at(self, x, y, content, scale=1.0):
        self.body.append('<g transform="translate(%g %g) scale(%g)">%s</g>' % (x, y, scale, content))
        return self

    def svg(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                '<defs>%s</defs>%s</svg>\n' % (self.w, self.h, self.w, self.h, "".join(self.defs), "".join(self.body)))


def write_svg(rel, doc):
    path = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(doc.svg())
    return path


def sprite(atlas, name, doc):
    path = write_svg(os.path.join(atlas.lower(), name + ".svg"), doc)
    manifest.append("sprite\t%s\t%s\t%d\t%d\t%s" % (atlas, name, doc.w, doc.h, path))


def picture(out_path, doc):
    path = write_svg(os.path.join("pictures", out_path.replace("/", "_") + ".svg"), doc)
    manifest.append("image\t%s\t%d\t%d\t%s" % (out_path, doc.w, doc.h, path))


def strip(cells, cw, ch, draw):
    """A one-row strip of cells; draw(doc, index, item) returns the cell's content drawn at 0, 0."""
    d = Doc(cw * len(cells), ch)
    for i, item in enumerate(cells):
        content = draw(d, i, item)
        if content:
            d.add('<g transform="translate(%d 0)">%s</g>' % (i * cw, content))
    return d


TILES = STYLE["tiles"]
ZONES = STYLE["zones"]
CHARS = STYLE["characters"]
COLOUR_ORDER = ["BLACK", "BLUE", "GREEN", "ORANGE", "PURPLE", "WHITE", "YELLOW"]
SPECIAL_ORDER = ["LIGHTNING", "TORL", "BOM", "SHUFFLE", "SOLVE", "CLUSTER", "SWAPS"]
EMOTIONS = ["CRAZY", "CRY", "BLUSH", "LAUGH", "TALK", "WINK", "STRESSED"]
# The pieces' size in their 50 by 50 board cell.
PIECE_SCALE = 0.86
SPECIAL_ORBS = {
    "LIGHTNING": ("#3f7bff", "#a9c8ff", "#1f3f9e"),
    "TORL": ("#ff4b4b", "#ffaaa0", "#a81e2a"),
    "BOM": ("#3b3f4a", "#8a90a0", "#16181e"),
    "SHUFFLE": ("#19b8b0", "#8cf0e6", "#0b6f6a"),
    "SOLVE": ("#ffbf1f", "#fff0a0", "#c47a00"),
    "CLUSTER": ("#6fae2a", "#c4ec86", "#3b6a10"),
    "SWAPS": ("#ff5fb0", "#ffb8dc", "#b0226e"),
}


# ---------------------------------------------------------------- tiles and specials

def colour_tile(d, name):
    t = TILES[name]
    return d.tpl("tile", base=t["base"], light=t["light"], dark=t["dark"], ink=t["ink"],
                 glyph=GLYPHS[t["glyph"]](t["ink"]))


def special_tile(d, name):
    base, light, dark = SPECIAL_ORBS[name]
    body = d.rad([(0, light), (0.55, base), (1, dark)], cx=0.4, cy=0.32, r=0.75)
    return ('<circle cx="25" cy="27" r="21" fill="#000" opacity="0.22"/>'
            '<circle cx="25" cy="25" r="21" fill="%s" stroke="%s" stroke-width="1.5"/>'
            '<circle cx="25" cy="25" r="17.5" fill="none" stroke="#ffffff" stroke-width="1.5" opacity="0.5"/>'
            '<ellipse cx="19" cy="14" rx="8" ry="4.5" fill="#fff" opacity="0.5" transform="rotate(-25 19 14)"/>'
            '<g transform="translate(25 26)">%s</g>' % (body, dark, SPECIAL_ICONS[name]()))


def editor_tile(d, name):
    if name in TILES:
        return colour_tile(d, name)
    if name in SPECIAL_ORBS:
        return special_tile(d, name)
    if name == "RANDOM":
        body = d.lin([(0, "#d9dee8"), (1, "#8e97a8")])
        return ('<rect x="3.5" y="3" width="43" height="43" rx="12" fill="%s" stroke="#5b6475" stroke-width="1.5"/>'
                '<text x="25" y="35" font-family="DejaVu Sans" font-weight="bold" font-size="28" '
                'text-anchor="middle" fill="#ffffff" stroke="#5b6475" stroke-width="1">?</text>' % body)
    if name == "EMPTY":
        return ('<rect x="4" y="4" width="42" height="42" rx="10" fill="none" stroke="#ffffff" '
                'stroke-width="2" stroke-dasharray="5 4" opacity="0.8"/>')
    if name == "LOCKS":
        return chains(50, 0)
    raise KeyError(name)


def chains(size, frame, frames=9):
    """Two crossed chains over a cell; frame 0 whole, 4 one chain left, 8 loose pieces."""
    s = size / 50.0
    out = []
    # Chain one breaks over frames 1..4, chain two over 5..8.
    for c, (ang, t0) in enumerate([(45, 1), (-45, 5)]):
        k = min(max(frame - t0 + 1, 0), 4) / 4.0  # 0 whole, 1 gone
        links = []
        for i in range(-4, 5):
            off = i * 8.0
            if k > 0 and abs(i) <= 1:
                continue  # the middle links are the ones that snap
            drift = 0.0
            if k > 0:
                drift = (1 if i > 0 else -1) * 10 * k
            op = 1.0 - 0.75 * k
            fill = "#c9ced8" if i % 2 == 0 else "#9ea6b5"
            links.append('<rect x="%g" y="-3.5" width="11" height="7" rx="3.5" fill="none" stroke="%s" '
                         'stroke-width="2.6" opacity="%g"/>' % (off + drift - 5.5, fill, op))
            links.append('<rect x="%g" y="-3.5" width="11" height="7" rx="3.5" fill="none" stroke="#4b5262" '
                         'stroke-width="0.8" opacity="%g"/>' % (off + drift - 5.5, op))
        out.append('<g transform="translate(25 25) rotate(%g)">%s</g>' % (ang, "".join(links)))
    return '<g transform="scale(%g)">%s</g>' % (s, "".join(out))


# ---------------------------------------------------------------- walls and underlay

def wall_piece(d, zone, kind):
    """kind 1..15 as WALL1..WALL15; 16, 17 unused; 18 broken, 19 intact, 20 cracked underlay."""
    z = ZONES[zone]
    wall, floor = z["wall"], z["floor"]
    if kind in (16, 17):
        return ""
    if kind in (18, 19, 20):
        if kind == 18:
            # Broken: the floor is gone, only a faint dashed outline of where the tile was.
            return ('<rect x="3" y="3" width="44" height="44" rx="8" fill="%s" opacity="0.16"/>'
                    '<rect x="3" y="3" width="44" height="44" rx="8" fill="none" stroke="%s" stroke-width="1" '
                    'stroke-dasharray="3 4" opacity="0.35"/>' % (floor, darken(floor, 0.4)))
        # Still to break: an opaque tile of the zone's strong tile colour filling the whole cell, with a bright
        # rim inside its dark edge, so it shows as a frame around the (smaller) piece and between pieces.
        tile = z["tile"]
        if kind == 20:
            tile = lighten(tile, 0.18)
        g = d.lin([(0, lighten(tile, 0.18)), (1, darken(tile, 0.12))])
        s = ('<rect x="0.5" y="0.5" width="49" height="49" rx="5" fill="%s" stroke="%s" stroke-width="1"/>'
             '<rect x="2.75" y="2.75" width="44.5" height="44.5" rx="4" fill="none" stroke="#ffffff" '
             'stroke-width="1.5" opacity="0.8"/>' % (g, darken(tile, 0.5)))
        if kind == 20:
            # Cracked: one hit taken; the cracks run out to the edges, where the piece leaves them visible.
            s += ('<path d="M0.5 9 L8 13 L16 11 L25 21 L36 16 L42 6 L46 0.5 M25 21 L23 33 L31 41 L30 49.5 '
                  'M23 33 L12 38 L6 49.5 M36 16 L44 27 L49.5 30 M12 38 L0.5 34" fill="none" stroke="%s" '
                  'stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>' % darken(tile, 0.6))
        return s
    corners = {1: "tr", 2: "br", 3: "bl", 4: "tl", 15: "tl tr br bl"}.get(kind, "")
    r = {c: (16 if c in corners.split() else 0) for c in ("tl", "tr", "br", "bl")}
    path = rounded_rect_path(0.5, 0.5, 49, 49, r["tl"], r["tr"], r["br"], r["bl"])
    g = d.lin([(0, lighten(wall, 0.3)), (0.5, wall), (1, darken(wall, 0.3))], x2=0.3)
    seam = darken(wall, 0.35)
    bricks = ('<path d="M0 17 H50 M0 34 H50 M25 0 V17 M12 17 V34 M38 17 V34 M25 34 V50" stroke="%s" '
              'stroke-width="1.2" opacity="0.45" fill="none"/>' % seam)
    if kind in (5, 6, 11, 12, 13, 14):
        # Joints carry a stud so the inside corners of the frame read as fittings.
        bricks += ('<circle cx="25" cy="25" r="6" fill="%s" stroke="%s" stroke-width="1"/>'
                   '<circle cx="23.5" cy="23.5" r="2" fill="#fff" opacity="0.5"/>' % (lighten(wall, 0.2), seam))
    clip = d.uid()
    d.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (clip, path))
    return ('<path d="%s" fill="%s"/><g clip-path="url(#%s)">%s'
            '<rect x="0" y="0" width="50" height="4" fill="#fff" opacity="0.25"/></g>'
            '<path d="%s" fill="none" stroke="%s" stroke-width="1.2"/>' % (path, g, clip, bricks, path, seam))


# ---------------------------------------------------------------- characters

def spirit(d, who, emotion, grey_=False, rim=2.5):
    c = dict(CHARS[who])
    if grey_:
        c = {k: (grey(v) if k != "crest" else v) for k, v in c.items()}
    outline = c.get("outline") or darken(c["dark"], 0.25)
    back, front = CRESTS[c["crest"]](c, outline)
    if who == "CHAR" and not grey_:
        # The player's spirit: ember above, frost below.
        body_light, body_base, body_dark = "#ffe0b0", "#ff9a4a", "#2f7fd0"
    else:
        body_light, body_base, body_dark = c["light"], c["base"], c["dark"]
    return d.tpl("spirit", light=body_light, base=body_base, dark=body_dark, outline=outline, rim=rim,
                 crestBack=back, crestFront=front, face=FACES[emotion](c))


def character_sheets():
    order = ["CHAR%d" % i for i in range(7)]
    for name, cw, ch in (("CHARACTERS_LARGE", 281, 288), ("CHARACTERS_SMALL", 88, 90)):
        def draw(d, i, who, cw=cw, ch=ch):
            s = min(cw, ch) / 100.0 * 0.98
            ox, oy = (cw - 100 * s) / 2, (ch - 100 * s) / 2
            halo = d.rad([(0, lighten(CHARS[who]["light"], 0.5), 0.9), (1, CHARS[who]["base"], 0)])
            return ('<circle cx="%g" cy="%g" r="%g" fill="%s"/><g transform="translate(%g %g) scale(%g)">%s</g>'
                    % (cw / 2, ch / 2, min(cw, ch) * 0.48, halo, ox, oy, s, spirit(d, who, "HAPPY")))
        sprite("SPRITES", name, strip(order, cw, ch, draw))
    for who in ["CHAR"] + order:
        # A conversation puts the cell's corner 30 pixels below its bubble's first line and 30 left of the text:
        # the face keeps to the top-left 26 by 30 pixels, beside the bubble's second line and clear of all text.
        # Column 0 stays clear: the sheet is drawn smoothed, and a tilted cell samples its right neighbour's first
        # column along its own right edge, which lies over the text. The rim is drawn wider than the spirit's
        # usual, to a pixel and a half, so that a pale spirit keeps its edge on the light paper.
        d = strip(EMOTIONS, 60, 60, lambda d, i, e, who=who: '<g transform="translate(-1.1 1) scale(0.29)">%s</g>'
                  % spirit(d, who, e, rim=5))
        sprite("EMO", "EMO_" + who, d)
    # Colour buttons: grey spirits in stone frames, and the lit spirits alone.
    button_order = ["CHAR0", "CHAR1", "CHAR2", "CHAR3", "CHAR4", "CHAR5", "CHAR6"]

    def off(d, i, who):
        stone = d.lin([(0, "#c3c6cc"), (1, "#7a7f8a")])
        return ('<rect x="3" y="3" width="64" height="64" rx="14" fill="%s" stroke="#4e535e" stroke-width="2"/>'
                '<rect x="9" y="9" width="52" height="52" rx="10" fill="#5d626d"/>'
                '<g transform="translate(11 10) scale(0.48)">%s</g>' % (stone, spirit(d, who, "TALK", True)))

    def on(d, i, who):
        glow = d.rad([(0, "#ffffff", 0.9), (1, CHARS[who]["light"], 0)])
        return ('<circle cx="35" cy="35" r="34" fill="%s"/><g transform="translate(6 5) scale(0.58)">%s</g>'
                % (glow, spirit(d, who, "LAUGH")))
    sprite("SPRITES", "BUTTONS_OFF", strip(button_order, 70, 70, off))
    sprite("SPRITES", "BUTTONS_ON", strip(button_order, 70, 70, on))


# ---------------------------------------------------------------- buttons and small widgets

def soft_button(d, w, h, lit, r=None):
    """The shared button body: cream when off, warm gold when lit."""
    r = min(w, h) / 2.6 if r is None else r
    if lit:
        g = d.lin([(0, "#fff6b8"), (0.5, "#ffc93d"), (1, "#f08a12")])
        rim, shine = "#9a4a06", 0.55
    else:
        g = d.lin([(0, "#fffaf0"), (0.5, "#f3dfb8"), (1, "#d7b27c")])
        rim, shine = "#7a5230", 0.5
    return ('<rect x="2" y="4" width="%g" height="%g" rx="%g" fill="#000" opacity="0.22"/>'
            '<rect x="2" y="2" width="%g" height="%g" rx="%g" fill="%s" stroke="%s" stroke-width="2"/>'
            '<rect x="%g" y="5" width="%g" height="%g" rx="%g" fill="#fff" opacity="%g"/>'
            % (w - 4, h - 6, r, w - 4, h - 6, r, g, rim, w * 0.15, w * 0.7, max(2, (h - 6) * 0.28), r / 2, shine))


def icon_button(name, w, h, icon, round_=False):
    for lit in (False, True):
        d = Doc(w, h)
        ink = "#7a3a06" if lit else "#6b4a2e"
        if round_:
            d.add(round_button(d, w, h, lit))
        else:
            d.add(soft_button(d, w, h, lit))
        d.add('<g transform="translate(%g %g) scale(%g)" fill="%s" stroke="%s">%s</g>'
              % (w / 2, h / 2 - 1, min(w, h) / 50.0, ink, ink, icon))
        sprite("ADVALVAS", "%s_%s" % (name, "ON" if lit else "OFF"), d)


def round_button(d, w, h, lit):
    r = min(w, h) / 2 - 2
    if lit:
        g = d.rad([(0, "#fff6b8"), (0.6, "#ffc93d"), (1, "#f08a12")], cy=0.35, r=0.7)
        rim = "#9a4a06"
    else:
        g = d.rad([(0, "#fffaf0"), (0.6, "#f3dfb8"), (1, "#d7b27c")], cy=0.35, r=0.7)
        rim = "#7a5230"
    return ('<circle cx="%g" cy="%g" r="%g" fill="#000" opacity="0.2"/>'
            '<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="%s" stroke-width="2"/>'
            '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#fff" opacity="0.5"/>'
            % (w / 2, h / 2 + 2, r, w / 2, h / 2, r, g, rim, w / 2, h / 2 - r * 0.5, r * 0.55, r * 0.28))


def arrows(name, cw, ch):
    # Cells: left off, left lit, right lit, right off.
    def draw(d, i, item):
        left, lit = item
        body = d.lin([(0, "#fff6b8"), (1, "#f08a12")] if lit else [(0, "#fffaf0"), (1, "#d7b27c")])
        rim = "#9a4a06" if lit else "#7a5230"
        pts = "%g,%g %g,%g %g,%g" % (cw * 0.88, ch * 0.1, cw * 0.88, ch * 0.9, cw * 0.1, ch * 0.5)
        tr = "" if left else ' transform="translate(%g 0) scale(-1 1)"' % cw
        return ('<g%s><polygon points="%s" fill="#000" opacity="0.2" transform="translate(0 3)"/>'
                '<polygon points="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
                '<polygon points="%g,%g %g,%g %g,%g" fill="#fff" opacity="0.45"/></g>'
                % (tr, pts, pts, body, rim, cw * 0.78, ch * 0.2, cw * 0.78, ch * 0.45, cw * 0.32, ch * 0.47))
    sprite("SPRITES", name, strip([(True, False), (True, True), (False, True), (False, False)], cw, ch, draw))


def controls():
    # Cells: pause off, play off, restart off, pause lit, play lit, restart lit.
    icons = [ICONS["pause"], ICONS["play"], ICONS["reload"]]

    def draw(d, i, item):
        lit = i >= 3
        ink = "#7a3a06" if lit else "#6b4a2e"
        return ('%s<g transform="translate(20 20) scale(0.62)" fill="%s" stroke="%s">%s</g>'
                % (round_button(d, 40, 40, lit), ink, ink, icons[i % 3]))
    sprite("SPRITES", "CONTROLS", strip(range(6), 40, 40, draw))


def tickets():
    # Columns: ordinary level, fifth level, tenth level.
    kinds = [("#39a0ff", "#9ad3ff", "#1f5aa8"), ("#ff9a2a", "#ffd38a", "#b35a08"), ("#b44dff", "#e0a8ff", "#6a1fb0")]
    for sheet, look in (("TICKETS_OFF", "off"), ("TICKETS_ON", "on"), ("TICKETS_LOCK", "lock")):
        def draw(d, i, k, look=look):
            base, light, dark = k
            if look == "lock":
                base, light, dark = grey(base), grey(light), grey(dark)
            if look == "off":
                light = mix(light, base, 0.5)
            g = d.lin([(0, light), (0.6, base), (1, dark)])
            path = ("M8 4 H58 Q62 4 62 8 V54 A6 6 0 0 0 62 66 V75 Q62 79 58 79 H8 Q4 79 4 75 V66 "
                    "A6 6 0 0 0 4 54 V8 Q4 4 8 4 Z")
            s = ('<path d="%s" fill="#000" opacity="0.25" transform="translate(1 3)"/>'
                 '<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>'
                 '<path d="M9 60 H57" stroke="#fff" stroke-width="1.5" stroke-dasharray="3 3" opacity="0.6"/>'
                 '<rect x="10" y="8" width="46" height="10" rx="5" fill="#fff" opacity="0.35"/>'
                 % (path, path, g, darken(dark, 0.3)))
            if i == 1:
                s += '<g transform="translate(33 70) scale(0.4)" fill="#fff" opacity="0.85">%s</g>' % GLYPHS["star"]("#fff")
            if i == 2:
                s += '<g transform="translate(33 70) scale(0.42)" fill="#fff" opacity="0.9">%s</g>' % ICONS["puzzle"]
            if look == "on":
                s += ('<path d="%s" fill="none" stroke="#fff6b0" stroke-width="3" opacity="0.9"/>' % path)
            if look == "lock":
                s += '<g transform="translate(33 36) scale(0.8)">%s</g>' % padlock()
            return s
        sprite("SPRITES", sheet, strip(kinds, 66, 83, draw))


def checkbox(name, tick):
    def draw(d, i, _):
        k = i / 5.0
        box = d.lin([(0, "#fffaf0"), (1, "#e3c99a")])
        s = ('<rect x="8" y="10" width="48" height="48" rx="12" fill="#000" opacity="0.2"/>'
             '<rect x="8" y="8" width="48" height="48" rx="12" fill="%s" stroke="#7a5230" stroke-width="2.5"/>'
             '<rect x="14" y="12" width="36" height="8" rx="4" fill="#fff" opacity="0.6"/>' % box)
        if k > 0:
            # The tick is drawn in as the animation runs.
            s += ('<path d="M18 33 L28 44 L48 18" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round" '
                  'stroke-linejoin="round" pathLength="100" stroke-dasharray="%g 100"/>' % (tick, 100 * k))
        return s
    sprite("SPRITES", name, strip(range(6), 64, 64, draw))


def badge_sheet(name, items):
    def draw(d, i, item):
        base, emblem = item
        return d.tpl("medallion", light=lighten(base, 0.45), base=base, dark=darken(base, 0.35), emblem=emblem)
    sprite("SPRITES", name, strip(items, 130, 130, draw))


def sprites_atlas():
    tiles = COLOUR_ORDER + SPECIAL_ORDER + [None] * 5
    # On the board the pieces stand smaller than their cell, so a floor tile still to break shows in a ring of
    # at least 5 pixels around each piece and about 12 between two pieces.
    sprite("SPRITES", "TILES", strip(tiles, 50, 50, lambda d, i, n: (
        '<g transform="translate(25 25) scale(%g) translate(-25 -25)">%s</g>' % (
            PIECE_SCALE, colour_tile(d, n) if n in TILES else special_tile(d, n)) if n else "")))
    edit = ["RANDOM", "EMPTY", "LIGHTNING", "TORL", "BOM", "LOCKS"] + COLOUR_ORDER + \
        ["SHUFFLE", "SOLVE", "CLUSTER", "SWAPS"]
    sprite("SPRITES", "TILES_EDIT", strip(edit, 50, 50, lambda d, i, n: editor_tile(d, n)))
    d = Doc(1000, 350)
    for z in range(7):
        for col in range(20):
            content = wall_piece(d, z, col + 1)
            if content:
                d.add('<g transform="translate(%d %d)">%s</g>' % (col * 50, z * 50, content))
    sprite("SPRITES", "WALLS", d)
    badge_sheet("SPECIALS", [(SPECIAL_ORBS["BOM"][0], BADGE_EMBLEMS["bomb"]), ("#c0392b", BADGE_EMBLEMS["potion"]),
                             ("#f5b400", BADGE_EMBLEMS["hand"]), ("#d63a3a", BADGE_EMBLEMS["cross"]),
                             ("#6fae2a", BADGE_EMBLEMS["grenade"]), ("#19b8b0", BADGE_EMBLEMS["grail"]),
                             ("#ff5fb0", BADGE_EMBLEMS["swaps"])])
    badge_sheet("ACHIEVEMENTS", [(darken(z["accent"], 0.05) if i != 4 else "#5a9cff", ZONE_EMBLEMS[z["motif"]])
                                 for i, z in enumerate(ZONES)])
    # A sin's cell is its constant's number in the game (SLOTH 0 to GREED 6, then LOCKED), which also names its
    # dictionary entry: sin3 is gluttony's "Sweet Tooth", sin5 pride's "Peacock". Each emblem carries its
    # sin's name, so that the content check can tie the cells to the game's constants.
    badge_sheet("SINS", [(colour, '<g id="emblem-%s">%s</g>' % (sin, BADGE_EMBLEMS[sin])) for colour, sin in [
        ("#7a8fa6", "sloth"), ("#e0452c", "anger"), ("#3fae5a", "envy"), ("#ff9a2a", "gluttony"),
        ("#ff5f8f", "lust"), ("#9c4dff", "pride"), ("#e0a800", "greed"), ("#5b6070", "locked")]])
    badge_sheet("GLOBALS", [("#ffb300", BADGE_EMBLEMS["score"]), ("#2f86f0", BADGE_EMBLEMS["tiles"]),
                            ("#ff5fb0", BADGE_EMBLEMS["specials"]), ("#e0a800", BADGE_EMBLEMS["trophy"]),
                            ("#19b8b0", BADGE_EMBLEMS["clock"]), ("#4a5063", BADGE_EMBLEMS["spider"])])
    character_sheets()
    arrows("ARROWS_SMALL", 53, 71)
    arrows("ARROWS_LARGE", 65, 88)
    tickets()
    controls()
    checkbox("CHECKBOX_CURSOR", "#3bb64b")
    checkbox("CHECKBOX_WINDOW", "#2f86f0")
    sprite("SPRITES", "LOCKS", strip(range(9), 50, 50, lambda d, i, _: chains(50, i)))

    def button_lock(d, i, _):
        return '<g transform="scale(1.4)">%s</g>' % chains(50, i)
    sprite("SPRITES", "BUTTONS_LOCKS", strip(range(9), 70, 70, button_lock))


if __name__ == "__main__":
    import parts  # noqa: E402  (the screens' pictures; they use the helpers above)
    sprites_atlas()
    parts.build(sys.modules[__name__])
    with open(MANIFEST, "w", encoding="utf-8") as f:
        f.write("\n".join(manifest) + "\n")
