"""Colour helpers and the small vector shapes the pictures are built from.

Glyphs, icons and emblems are SVG fragments centred on (0, 0) in a box of about 24 by 24 units,
so a caller places and scales them with a transform.
"""
import math


# ---------------------------------------------------------------- colours

def hexrgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgbhex(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def mix(a, b, t):
    pa, pb = hexrgb(a), hexrgb(b)
    return rgbhex([pa[i] + (pb[i] - pa[i]) * t for i in range(3)])


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


def grey(c):
    r, g, b = hexrgb(c)
    v = 0.3 * r + 0.59 * g + 0.11 * b
    return rgbhex((v * 0.97, v * 0.98, v * 1.02))


def stop_list(stops):
    out = []
    for s in stops:
        off, col = s[0], s[1]
        op = s[2] if len(s) > 2 else 1
        out.append('<stop offset="%g" stop-color="%s" stop-opacity="%g"/>' % (off, col, op))
    return "".join(out)


def rounded_rect_path(x, y, w, h, tl, tr, br, bl):
    return ("M%g %g H%g Q%g %g %g %g V%g Q%g %g %g %g H%g Q%g %g %g %g V%g Q%g %g %g %g Z"
            % (x + tl, y, x + w - tr, x + w, y, x + w, y + tr, y + h - br, x + w, y + h, x + w - br, y + h,
               x + bl, x, y + h, x, y + h - bl, y + tl, x, y, x + tl, y))


def star_points(n, ro, ri, rot=-90):
    pts = []
    for i in range(n * 2):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180.0 / n)
        pts.append("%.2f,%.2f" % (r * math.cos(a), r * math.sin(a)))
    return " ".join(pts)


def blob_path(points, tension=0.5):
    """A closed smooth path through the points (Catmull-Rom turned into cubic curves)."""
    n = len(points)
    d = "M%.1f %.1f" % points[0]
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        d += " C%.1f %.1f %.1f %.1f %.1f %.1f" % (c1 + c2 + p2)
    return d + " Z"


# ---------------------------------------------------------------- tile symbols

def _snow(ink):
    arms = "".join('<path d="M0 0 L0 -11 M0 -7 L-3.5 -10 M0 -7 L3.5 -10" transform="rotate(%d)"/>' % a
                   for a in range(0, 360, 60))
    return '<g stroke="%s" stroke-width="2.6" stroke-linecap="round" fill="none">%s</g>' % (ink, arms)


def _sun(ink):
    rays = "".join('<path d="M0 -12 L2.4 -8 L-2.4 -8 Z" transform="rotate(%d)"/>' % a for a in range(0, 360, 45))
    return '<circle r="6"/>%s' % rays


GLYPHS = {
    "moon": lambda ink: '<path d="M3 -12 A12 12 0 1 0 11 5 A9.5 9.5 0 1 1 3 -12 Z"/>',
    "drop": lambda ink: '<path d="M0 -12 C5 -5 9 -1 9 4 A9 9 0 0 1 -9 4 C-9 -1 -5 -5 0 -12 Z"/>',
    "leaf": lambda ink: ('<path d="M-10 10 C-11 -3 -2 -11 11 -11 C11 2 3 11 -10 10 Z"/>'
                         '<path d="M-8 8 L6 -6" stroke="#000" stroke-opacity="0.18" stroke-width="1.5"/>'),
    "flame": lambda ink: ('<path d="M0 -12 C4 -7 10 -3 9 4 A9 8 0 0 1 -9 4 C-9 -2 -5 -4 -3 -9 '
                          'C-1 -5 1 -6 0 -12 Z"/>'),
    "star": lambda ink: '<polygon points="%s"/>' % star_points(5, 12, 5.2),
    "snow": _snow,
    "sun": _sun,
}


# ---------------------------------------------------------------- special icons (inside an orb)

SPECIAL_ICONS = {
    "LIGHTNING": lambda: ('<path d="M3 -14 L-8 2 H-1 L-4 14 L8 -3 H1 Z" fill="#fff36b" stroke="#a86a00" '
                          'stroke-width="1.2" stroke-linejoin="round"/>'),
    "TORL": lambda: ('<g fill="#ffffff" stroke="#8a1420" stroke-width="1" stroke-linejoin="round">'
                     '<path d="M-2.5 -6 V-9 H-5.5 L0 -14.5 L5.5 -9 H2.5 V-6 Z"/>'
                     '<path d="M-2.5 -6 V-9 H-5.5 L0 -14.5 L5.5 -9 H2.5 V-6 Z" transform="rotate(90)"/>'
                     '<path d="M-2.5 -6 V-9 H-5.5 L0 -14.5 L5.5 -9 H2.5 V-6 Z" transform="rotate(180)"/>'
                     '<path d="M-2.5 -6 V-9 H-5.5 L0 -14.5 L5.5 -9 H2.5 V-6 Z" transform="rotate(270)"/>'
                     '<rect x="-6" y="-6" width="12" height="12" rx="2"/></g>'),
    "BOM": lambda: ('<circle cx="-1" cy="3" r="9" fill="#22252d" stroke="#000" stroke-width="1"/>'
                    '<circle cx="-4" cy="0" r="2.5" fill="#fff" opacity="0.5"/>'
                    '<rect x="2" y="-9" width="6" height="5" rx="1" fill="#8a90a0" transform="rotate(40 5 -6)"/>'
                    '<path d="M7 -9 Q10 -14 13 -12" stroke="#c9a46a" stroke-width="1.8" fill="none"/>'
                    '<polygon points="%s" fill="#ffdd33" transform="translate(13 -12)"/>' % star_points(6, 5, 2)),
    "SHUFFLE": lambda: ('<g fill="none" stroke="#ffffff" stroke-width="3.2" stroke-linecap="round">'
                        '<path d="M-9 -3 A9 9 0 0 1 7 -7"/><path d="M9 3 A9 9 0 0 1 -7 7"/></g>'
                        '<path d="M4 -12 L11 -6 L3 -3 Z" fill="#fff"/><path d="M-4 12 L-11 6 L-3 3 Z" fill="#fff"/>'),
    "SOLVE": lambda: ('<path d="M-10 11 L4 -3" stroke="#6a3a12" stroke-width="3.5" stroke-linecap="round"/>'
                      '<path d="M-10 11 L-6 7" stroke="#ffffff" stroke-width="3.5" stroke-linecap="round"/>'
                      '<polygon points="%s" fill="#ffffff" stroke="#c47a00" stroke-width="1" '
                      'transform="translate(5 -5)"/>' % star_points(5, 8, 3.5)),
    "CLUSTER": lambda: ('<g stroke="#2f4a08" stroke-width="1">'
                        '<circle cx="-5" cy="4" r="6" fill="#3d5a12"/><circle cx="6" cy="4" r="6" fill="#3d5a12"/>'
                        '<circle cx="0.5" cy="-5" r="6" fill="#3d5a12"/></g>'
                        '<g fill="#fff" opacity="0.5"><circle cx="-7" cy="2" r="1.8"/><circle cx="4" cy="2" r="1.8"/>'
                        '<circle cx="-1.5" cy="-7" r="1.8"/></g>'
                        '<polygon points="%s" fill="#ffdd33" transform="translate(8 -10)"/>' % star_points(6, 4.5, 1.8)),
    "SWAPS": lambda: ('<g fill="#ffffff" stroke="#8a1450" stroke-width="1" stroke-linejoin="round">'
                      '<path d="M-11 -4 L-4 -10 V-7 H10 V-1 H-4 V2 Z"/>'
                      '<path d="M11 4 L4 10 V7 H-10 V1 H4 V-2 Z"/></g>'),
}


# ---------------------------------------------------------------- icons (buttons)

ICONS = {
    "pause": '<rect x="-8" y="-10" width="6" height="20" rx="2" stroke="none"/>'
             '<rect x="2" y="-10" width="6" height="20" rx="2" stroke="none"/>',
    "play": '<path d="M-6 -11 L11 0 L-6 11 Z" stroke-linejoin="round" stroke-width="2"/>',
    "reload": '<path d="M8 -6 A10 10 0 1 0 9 5" fill="none" stroke-width="4" stroke-linecap="round"/>'
              '<path d="M3 -12 L12 -9 L8 -1 Z" stroke="none"/>',
    "back": '<path d="M10 10 V2 A8 8 0 0 0 2 -6 H-6" fill="none" stroke-width="4" stroke-linecap="round"/>'
            '<path d="M-4 -13 L-13 -6 L-4 1 Z" stroke="none"/>',
    "delete": '<path d="M-8 -8 L8 8 M8 -8 L-8 8" fill="none" stroke-width="5" stroke-linecap="round"/>',
    "help": '<text x="0" y="9" font-family="DejaVu Sans" font-weight="bold" font-size="26" text-anchor="middle" '
            'stroke="none">?</text>',
    "map": '<path d="M-13 -9 L-5 -12 L5 -9 L13 -12 V9 L5 12 L-5 9 L-13 12 Z" stroke-width="1.5" '
           'stroke-linejoin="round" fill-opacity="0.25"/><path d="M-5 -12 V9 M5 -9 V12" stroke-width="1.5"/>'
           '<path d="M-9 2 Q-4 -6 1 0 T9 -3" fill="none" stroke-width="2" stroke-dasharray="2 2"/>',
    "save": '<rect x="-11" y="-11" width="22" height="22" rx="3" stroke="none"/>'
            '<rect x="-6" y="-11" width="12" height="8" fill="#ffffff" stroke="none"/>'
            '<rect x="-7" y="2" width="14" height="7" rx="1" fill="#ffffff" stroke="none"/>',
    "calc": '<rect x="-12" y="-12" width="24" height="24" rx="3" fill="none" stroke-width="3"/>'
            '<rect x="-5" y="-5" width="10" height="10" rx="1" stroke="none"/>',
    "puzzle": '<path d="M-10 -10 H-3 A3 3 0 1 1 3 -10 H10 V-3 A3 3 0 1 0 10 3 V10 H3 A3 3 0 1 0 -3 10 H-10 V3 '
              'A3 3 0 1 1 -10 -3 Z" stroke="none"/>',
}


def padlock(body="#f2b630", dark="#8a5a08"):
    return ('<path d="M-8 -4 V-9 A8 8 0 0 1 8 -9 V-4" fill="none" stroke="#8e95a5" stroke-width="4"/>'
            '<rect x="-12" y="-5" width="24" height="19" rx="4" fill="%s" stroke="%s" stroke-width="1.6"/>'
            '<circle cx="0" cy="3" r="2.8" fill="%s"/><rect x="-1.2" y="3" width="2.4" height="6" fill="%s"/>'
            '<rect x="-9" y="-3" width="18" height="4" rx="2" fill="#fff" opacity="0.4"/>'
            % (body, dark, dark, dark))


# ---------------------------------------------------------------- emblems of the badges

def _eye(iris):
    return ('<path d="M-13 0 Q0 -11 13 0 Q0 11 -13 0 Z" fill="#ffffff" stroke="#1d3b2a" stroke-width="1.2"/>'
            '<circle r="5.5" fill="%s"/><circle r="2.6" fill="#10151a"/><circle cx="-2" cy="-2" r="1.3"/>' % iris)


BADGE_EMBLEMS = {
    "bomb": SPECIAL_ICONS["BOM"](),
    "potion": '<path d="M-3 -13 H3 V-6 A10 10 0 1 1 -3 -6 Z" fill="#ffffff"/>'
              '<path d="M-8.5 2 A9 9 0 0 0 8.5 2 Z" fill="#7a1fd0"/><circle cx="-3" cy="5" r="1.6" fill="#fff"/>'
              '<rect x="-4" y="-15" width="8" height="3" rx="1" fill="#8a5a30"/>',
    "hand": '<path d="M-8 12 V-2 A2 2 0 0 1 -4 -2 V-10 A2 2 0 0 1 0 -10 V-12 A2 2 0 0 1 4 -12 V-10 A2 2 0 0 1 8 -9 '
            'V3 L10 -1 A2 2 0 0 1 13 1 L8 12 Z"/>',
    "cross": SPECIAL_ICONS["TORL"](),
    "grenade": SPECIAL_ICONS["CLUSTER"](),
    "grail": '<path d="M-10 -11 H10 Q10 2 2 4 V9 H6 V12 H-6 V9 H-2 V4 Q-10 2 -10 -11 Z"/>'
             '<polygon points="%s" fill="#fff36b" transform="translate(0 -4)"/>' % star_points(4, 4, 1.5),
    "swaps": SPECIAL_ICONS["SWAPS"](),
    "sloth": '<text x="1" y="-1" font-family="DejaVu Sans" font-weight="bold" font-size="11" text-anchor="middle">z</text>'
             '<text x="8" y="-8" font-family="DejaVu Sans" font-weight="bold" font-size="8" text-anchor="middle">z</text>'
             '<path d="M-3 -12 A12 12 0 1 0 11 4 A9 9 0 0 1 -3 -12 Z" transform="translate(-3 3)"/>',
    "anger": GLYPHS["flame"]("#fff"),
    "envy": _eye("#3fbf5a"),
    "pride": '<path d="M-12 8 L-13 -8 L-6 -1 L0 -12 L6 -1 L13 -8 L12 8 Z" stroke-linejoin="round"/>'
             '<rect x="-12" y="8" width="24" height="4" rx="1"/>',
    "lust": '<path d="M0 11 C-14 1 -12 -11 -5 -11 C-2 -11 0 -8 0 -6 C0 -8 2 -11 5 -11 C12 -11 14 1 0 11 Z"/>',
    "gluttony": '<path d="M-12 4 Q-12 -8 0 -8 Q12 -8 12 4 Z"/><rect x="-13" y="4" width="26" height="7" rx="2"/>'
                '<circle cx="0" cy="-11" r="3" fill="#ff4b4b"/>',
    "greed": '<circle r="11"/><circle r="8" fill="none" stroke="#b07800" stroke-width="1.5"/>'
             '<text x="0" y="5" font-family="DejaVu Sans" font-weight="bold" font-size="13" text-anchor="middle" '
             'fill="#b07800">$</text>',
    "locked": padlock("#ffffff", "#5b6070"),
    "score": '<polygon points="%s"/>' % star_points(5, 13, 5.5),
    "tiles": '<rect x="-12" y="-12" width="11" height="11" rx="3"/><rect x="1" y="-12" width="11" height="11" rx="3"/>'
             '<rect x="-12" y="1" width="11" height="11" rx="3"/><rect x="1" y="1" width="11" height="11" rx="3" '
             'opacity="0.5"/>',
    "specials": SPECIAL_ICONS["LIGHTNING"](),
    "trophy": '<path d="M-8 -12 H8 V-4 A8 8 0 0 1 -8 -4 Z"/><path d="M-8 -10 H-12 Q-12 -2 -6 -1 M8 -10 H12 Q12 -2 6 -1" '
              'fill="none" stroke="#ffffff" stroke-width="2"/><rect x="-2" y="3" width="4" height="5"/>'
              '<rect x="-7" y="8" width="14" height="4" rx="1"/>',
    "clock": '<circle r="12"/><path d="M0 -8 V0 L6 4" fill="none" stroke="#0b6f6a" stroke-width="2.5" '
             'stroke-linecap="round"/>',
    "spider": '<g stroke="#ffffff" stroke-width="1.8" fill="none" stroke-linecap="round">'
              '<path d="M-4 -2 L-11 -9 L-14 -3 M-4 1 L-12 -1 L-15 5 M-4 3 L-10 7 L-12 12 M4 -2 L11 -9 L14 -3 '
              'M4 1 L12 -1 L15 5 M4 3 L10 7 L12 12"/><path d="M0 -14 V-6"/></g>'
              '<ellipse cx="0" cy="2" rx="6" ry="7.5"/><circle cx="0" cy="-5" r="4"/>'
              '<circle cx="-1.5" cy="-5.5" r="1.1" fill="#c0392b"/><circle cx="1.5" cy="-5.5" r="1.1" fill="#c0392b"/>',
}

ZONE_EMBLEMS = {
    "meadow": GLYPHS["leaf"]("#fff"),
    "coast": '<path d="M-13 2 Q-9 -3 -5 2 T3 2 T11 2 V6 Q7 1 3 6 T-5 6 T-13 6 Z"/>'
             '<path d="M-13 9 Q-9 4 -5 9 T3 9 T11 9 V12 H-13 Z" opacity="0.7"/><circle cx="6" cy="-8" r="5"/>',
    "woods": _eye("#8cff4a"),
    "mines": '<path d="M-5 -10 H5 L7 -6 V8 Q0 13 -7 8 V-6 Z"/><circle cx="0" cy="1" r="4" fill="#ffc94a"/>'
             '<path d="M-3 -13 H3" stroke="#ffffff" stroke-width="2"/>',
    "clouds": '<path d="M-12 6 A5 5 0 0 1 -9 -3 A7 7 0 0 1 4 -6 A6 6 0 0 1 12 2 A4 4 0 0 1 10 8 H-10 A3 3 0 0 1 '
              '-12 6 Z"/>',
    "keep": '<path d="M-2 -14 H2 V4 H6 V7 H2 V12 H-2 V7 H-6 V4 H-2 Z"/>',
    "frost": GLYPHS["snow"]("#ffffff"),
}


# ---------------------------------------------------------------- spirit crests (back, front)

def _crest_puffs(c, o):
    puffs = "".join('<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="%s" stroke-width="2"/>' % (x, y, r, c["light"], o)
                    for x, y, r in ((36, 20, 9), (50, 14, 11), (64, 20, 9)))
    return puffs, ""


def _crest_sprout(c, o):
    return ('<path d="M50 18 Q48 8 52 2" stroke="#2f6a1c" stroke-width="3" fill="none"/>'
            '<path d="M51 6 C58 -2 70 0 72 4 C66 12 56 12 51 6 Z" fill="#7bd86a" stroke="#2f6a1c" stroke-width="2"/>'
            '<path d="M50 9 C44 1 34 2 32 6 C38 13 46 13 50 9 Z" fill="#9be684" stroke="#2f6a1c" stroke-width="2"/>',
            "")


def _crest_drop(c, o):
    return ('<path d="M50 2 C58 12 68 18 70 28 L30 28 C32 18 42 12 50 2 Z" fill="%s" stroke="%s" stroke-width="2.5"/>'
            % (c["base"], o), "")


def _crest_crown(c, o):
    return ("", '<path d="M34 22 L32 6 L42 14 L50 2 L58 14 L68 6 L66 22 Z" fill="#ffe14d" stroke="#b07800" '
                'stroke-width="2" stroke-linejoin="round"/><circle cx="50" cy="15" r="2.5" fill="#ff5f8f"/>')


def _crest_ears(c, o):
    ear = ('<path d="M%g 30 L%g 6 L%g 22 Z" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>'
           '<path d="M%g 26 L%g 13 L%g 22 Z" fill="#ff9ab8"/>')
    return (ear % (20, 24, 40, c["base"], o, 25, 27, 36) + ear % (80, 76, 60, c["base"], o, 75, 73, 64), "")


def _crest_flame(c, o):
    return ('<path d="M50 0 C56 8 66 12 64 24 L36 24 C34 16 40 12 42 6 C45 11 48 10 50 0 Z" fill="#ffcf3a" '
            'stroke="#c04c06" stroke-width="2"/>', "")


def _crest_antennae(c, o):
    return ('<path d="M40 20 Q34 8 28 6 M60 20 Q66 8 72 6" fill="none" stroke="%s" stroke-width="2.5"/>'
            '<circle cx="28" cy="6" r="5" fill="#ffd3ff" stroke="%s" stroke-width="2"/>'
            '<circle cx="72" cy="6" r="5" fill="#ffd3ff" stroke="%s" stroke-width="2"/>' % (o, o, o), "")


def _crest_emberfrost(c, o):
    return ('<path d="M40 20 C40 10 46 8 44 0 C52 6 56 12 54 20 Z" fill="#ffb347" stroke="#c04c06" stroke-width="2"/>'
            '<path d="M58 20 L60 8 L64 16 L68 10 L66 22 Z" fill="#cdeeff" stroke="#2f7fd0" stroke-width="2" '
            'stroke-linejoin="round"/>', "")


CRESTS = {"puffs": _crest_puffs, "sprout": _crest_sprout, "drop": _crest_drop, "crown": _crest_crown,
          "ears": _crest_ears, "flame": _crest_flame, "antennae": _crest_antennae, "emberfrost": _crest_emberfrost}


# ---------------------------------------------------------------- faces (spirit box 100 by 100)

INK = "#2a1c2e"


def _eyes_open(dx=0, dy=0, r=6.5):
    s = ""
    for x in (37, 63):
        s += ('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s"/><circle cx="%g" cy="%g" r="%g" fill="#fff"/>'
              % (x + dx, 54 + dy, r * 0.85, r, INK, x + dx - 2, 51 + dy, r * 0.35))
    return s


def _arc_eye(x, up=True):
    return ('<path d="M%g %g Q%g %g %g %g" fill="none" stroke="%s" stroke-width="3.2" stroke-linecap="round"/>'
            % (x - 7, 56 if up else 52, x, 46 if up else 60, x + 7, 56 if up else 52, INK))


def _cheeks(op=0.45, r=6):
    return ('<ellipse cx="27" cy="66" rx="%g" ry="%g" fill="#ff6f91" opacity="%g"/>'
            '<ellipse cx="73" cy="66" rx="%g" ry="%g" fill="#ff6f91" opacity="%g"/>' % (r, r * 0.6, op, r, r * 0.6, op))


def _smile(w=10, y=68):
    return ('<path d="M%g %g Q50 %g %g %g" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
            % (50 - w, y, y + w * 0.9, 50 + w, y, INK))


def _spiral(x):
    return ('<path d="M%g 54 a1.5 1.5 0 1 1 3 0 a3 3 0 1 1 -6 0 a4.5 4.5 0 1 1 9 0 a6 6 0 1 1 -12 0" fill="none" '
            'stroke="%s" stroke-width="2.2"/>' % (x - 1.5, INK))


FACES = {
    "HAPPY": lambda c: _eyes_open() + _cheeks(0.35) + _smile(),
    "TALK": lambda c: (_eyes_open() + _cheeks(0.3) +
                       '<ellipse cx="50" cy="71" rx="6" ry="5" fill="%s"/><ellipse cx="50" cy="73.5" rx="3.5" ry="2" '
                       'fill="#ff7a8a"/>' % INK),
    "LAUGH": lambda c: (_arc_eye(37) + _arc_eye(63) + _cheeks(0.5) +
                        '<path d="M38 66 H62 Q60 82 50 82 Q40 82 38 66 Z" fill="%s"/>'
                        '<path d="M43 77 Q50 73 57 77 Q54 81 50 81 Q46 81 43 77 Z" fill="#ff7a8a"/>' % INK),
    "WINK": lambda c: ('<ellipse cx="37" cy="54" rx="5.5" ry="6.5" fill="%s"/><circle cx="35" cy="51" r="2.3" '
                       'fill="#fff"/>' % INK + _arc_eye(63) + _cheeks(0.4) + _smile(11)),
    "BLUSH": lambda c: (_eyes_open(0, 2, 5.5) + _cheeks(0.85, 8) +
                        '<path d="M44 71 Q47 68 50 71 Q53 74 56 71" fill="none" stroke="%s" stroke-width="2.6" '
                        'stroke-linecap="round"/>' % INK),
    "CRY": lambda c: (_arc_eye(37, False) + _arc_eye(63, False) +
                      '<path d="M31 58 Q29 70 32 80 M69 58 Q71 70 68 80" fill="none" stroke="#5ab8ff" stroke-width="4" '
                      'stroke-linecap="round" opacity="0.85"/>'
                      '<path d="M41 76 Q50 66 59 76" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
                      % INK),
    "STRESSED": lambda c: ('<circle cx="37" cy="54" r="7.5" fill="#fff" stroke="%s" stroke-width="2"/>'
                           '<circle cx="63" cy="54" r="7.5" fill="#fff" stroke="%s" stroke-width="2"/>'
                           '<circle cx="37" cy="55" r="2.5" fill="%s"/><circle cx="63" cy="55" r="2.5" fill="%s"/>'
                           '<path d="M39 73 L43 69 L47 73 L51 69 L55 73 L59 69 L61 71" fill="none" stroke="%s" '
                           'stroke-width="2.6" stroke-linejoin="round" stroke-linecap="round"/>'
                           '<path d="M80 34 C84 40 86 44 83 47 A4 4 0 0 1 77 44 C77 41 79 38 80 34 Z" fill="#9fdcff" '
                           'stroke="#3a8fd0" stroke-width="1.2"/>' % (INK, INK, INK, INK, INK)),
    "CRAZY": lambda c: (_spiral(37) + _spiral(63) + _cheeks(0.4) +
                        '<path d="M36 68 Q43 76 50 68 Q57 60 64 68" fill="none" stroke="%s" stroke-width="3" '
                        'stroke-linecap="round"/><path d="M52 70 Q55 79 60 73" fill="#ff7a8a" stroke="%s" '
                        'stroke-width="1.5"/>' % (INK, INK)),
}
