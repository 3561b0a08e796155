"""The pictures of the screens: menus, maps, message boxes, scenery, particles and loose pictures.

build(g) takes the generator module, which holds Doc, sprite, picture, the palettes and the
shared drawing helpers (tiles, spirits, buttons).
"""
import math
import random

from shapes import BADGE_EMBLEMS, ICONS, blob_path, darken, lighten, padlock, star_points

W, H = 1024, 768

# World-map zone outlines (the hit polygons) and the offsets of the polygons inside the pictures.
ZONE_SHAPES = [
    ((14, 8), [(368, 222), (331, 250), (265, 266), (188, 265), (116, 254), (65, 234), (37, 211), (58, 151), (68, 138),
               (48, 73), (66, 7), (99, 3), (137, 4), (182, 22), (206, 5), (228, 6), (252, 59), (259, 46), (275, 22),
               (304, 17), (322, 36), (331, 55), (337, 88), (365, 107), (369, 143), (381, 151), (391, 158), (391, 190),
               (385, 199), (372, 201)]),
    ((14, 40), [(266, 248), (248, 255), (238, 247), (150, 251), (149, 243), (70, 231), (51, 238), (33, 226), (34, 212),
                (52, 218), (53, 204), (60, 182), (60, 157), (45, 149), (33, 137), (31, 107), (14, 87), (24, 62),
                (155, 35), (162, 50), (178, 43), (191, 54), (212, 56), (229, 67), (245, 79), (249, 197), (257, 218),
                (268, 216), (279, 227), (278, 246)]),
    ((27, 8), [(232, 284), (222, 293), (207, 288), (155, 298), (127, 345), (127, 369), (109, 373), (105, 287),
               (101, 274), (97, 170), (74, 158), (44, 145), (45, 126), (34, 93), (25, 53), (34, 23), (53, 14), (93, 23),
               (101, 6), (123, 16), (145, 44), (151, 66), (175, 70), (201, 35), (232, 38), (247, 99), (253, 175),
               (273, 208), (311, 254), (245, 260)]),
    ((6, 8), [(171, 103), (174, 76), (184, 67), (180, 61), (154, 67), (89, 57), (57, 62), (59, 77), (51, 86), (36, 78),
              (29, 66), (18, 56), (6, 61), (7, 49), (26, 42), (49, 31), (64, 24), (84, 26), (127, 28), (176, 27),
              (231, 17), (252, 9), (286, 11), (305, 78), (309, 95), (298, 102), (286, 109), (270, 97), (255, 86),
              (242, 95), (220, 82), (190, 91), (184, 108)]),
    ((0, 5), [(46, 276), (55, 264), (42, 256), (30, 260), (12, 252), (29, 148), (2, 130), (8, 98), (37, 95), (63, 65),
              (65, 25), (98, 22), (103, 55), (136, 37), (136, 4), (167, 0), (174, 17), (180, 28), (210, 27), (212, 55),
              (228, 64), (250, 65), (255, 78), (250, 122), (245, 168), (221, 205), (225, 226), (230, 267), (213, 271),
              (172, 303), (142, 310), (89, 295), (55, 290)]),
    ((40, 10), [(51, 259), (68, 243), (44, 241), (37, 229), (44, 215), (48, 195), (47, 178), (40, 163), (50, 144),
                (56, 124), (49, 110), (44, 71), (57, 56), (72, 46), (109, 43), (131, 43), (148, 29), (164, 12), (192, 13),
                (206, 19), (225, 6), (264, 12), (312, 34), (253, 179), (235, 178), (230, 200), (209, 229), (181, 259),
                (157, 275), (138, 263), (118, 284), (96, 265), (72, 286)]),
    ((4, 0), [(85, 242), (65, 233), (46, 232), (32, 226), (50, 208), (40, 184), (9, 168), (13, 147), (38, 147),
              (58, 151), (65, 133), (53, 96), (64, 82), (47, 56), (48, 34), (54, 5), (94, 2), (108, 12), (164, 3),
              (205, 2), (316, 1), (349, 6), (349, 248), (309, 244), (289, 229), (304, 186), (264, 200), (260, 226),
              (271, 262), (244, 276), (173, 269), (151, 276), (96, 264)]),
]
# Where the lamp sprites of the mines light up on the play screen.
LAMPS = [(106, 292), (907, 186), (243, 205), (394, 243), (626, 244), (652, 258)]
# Where each zone's picture sits on the world map.
ZONE_POS = [(62, 409), (381, 406), (536, 308), (262, 337), (73, 95), (288, 58), (569, 69)]


def text(x, y, s, size, fill, stroke="none", sw=0, anchor="middle", weight="bold", extra=""):
    return ('<text x="%g" y="%g" font-family="DejaVu Sans" font-weight="%s" font-size="%g" text-anchor="%s" '
            'fill="%s" stroke="%s" stroke-width="%g" stroke-linejoin="round" paint-order="stroke" %s>%s</text>'
            % (x, y, weight, size, anchor, fill, stroke, sw, extra, s))


def hills(w, base, amp, n, seed, bottom):
    rnd = random.Random(seed)
    pts = [(-20, base)]
    for i in range(1, n):
        pts.append((w * i / (n - 1), base - amp * (0.35 + 0.65 * rnd.random())))
    pts.append((w + 20, base))
    d = "M-20 %g" % bottom
    d += " L%.1f %.1f" % pts[0]
    for i in range(len(pts) - 1):
        (x0, y0), (x1, y1) = pts[i], pts[i + 1]
        mx = (x0 + x1) / 2
        d += " C%.1f %.1f %.1f %.1f %.1f %.1f" % (mx, y0, mx, y1, x1, y1)
    return d + " L%g %g Z" % (w + 20, bottom)


def cloud(x, y, s, fill="#ffffff", op=1.0, shade="#d6e6f7"):
    body = ("M-50 10 A18 18 0 0 1 -38 -14 A26 26 0 0 1 2 -26 A22 22 0 0 1 40 -10 A16 16 0 0 1 50 12 "
            "Q50 22 40 22 H-40 Q-50 22 -50 10 Z")
    return ('<g transform="translate(%g %g) scale(%g)" opacity="%g"><path d="%s" fill="%s" transform="translate(0 5)"/>'
            '<path d="%s" fill="%s"/></g>' % (x, y, s, op, body, shade, body, fill))


def tree(x, y, s, leaf, trunk="#6b4a2e"):
    return ('<g transform="translate(%g %g) scale(%g)"><rect x="-4" y="-6" width="8" height="26" rx="3" fill="%s"/>'
            '<circle cx="0" cy="-22" r="20" fill="%s"/><circle cx="-12" cy="-10" r="13" fill="%s"/>'
            '<circle cx="12" cy="-12" r="14" fill="%s"/><circle cx="-6" cy="-30" r="8" fill="#fff" opacity="0.2"/></g>'
            % (x, y, s, trunk, leaf, darken(leaf, 0.1), lighten(leaf, 0.08)))


def pine(x, y, s, leaf, snow=None):
    s_ = ('<g transform="translate(%g %g) scale(%g)"><rect x="-3" y="-4" width="6" height="12" fill="#5a3d28"/>'
          '<path d="M0 -60 L18 -26 H9 L24 0 H-24 L-9 -26 H-18 Z" fill="%s"/>' % (x, y, s, leaf))
    if snow:
        s_ += '<path d="M0 -60 L9 -43 Q0 -38 -9 -43 Z M-12 -22 Q0 -16 12 -22 L9 -26 H-9 Z" fill="%s"/>' % snow
    return s_ + "</g>"


def eye_pair(x, y, s, glow):
    return ('<g transform="translate(%g %g) scale(%g)"><ellipse cx="-6" cy="0" rx="4.5" ry="3" fill="%s"/>'
            '<ellipse cx="6" cy="0" rx="4.5" ry="3" fill="%s"/><circle cx="-5" cy="0" r="1.4" fill="#10151a"/>'
            '<circle cx="7" cy="0" r="1.4" fill="#10151a"/></g>' % (x, y, s, glow, glow))


def castle(x, y, s, wall, roof):
    return ('<g transform="translate(%g %g) scale(%g)">'
            '<rect x="-60" y="-70" width="120" height="70" fill="%s"/>'
            '<rect x="-90" y="-120" width="40" height="120" fill="%s"/><rect x="50" y="-120" width="40" height="120" '
            'fill="%s"/><rect x="-20" y="-150" width="40" height="80" fill="%s"/>'
            '<path d="M-95 -120 L-70 -160 L-45 -120 Z M45 -120 L70 -160 L95 -120 Z M-25 -150 L0 -195 L25 -150 Z" '
            'fill="%s"/><path d="M-14 0 V-28 A14 14 0 0 1 14 -28 V0 Z" fill="#1a1c28"/>'
            '<rect x="-76" y="-95" width="10" height="16" rx="5" fill="#ffd86b"/><rect x="64" y="-95" width="10" '
            'height="16" rx="5" fill="#ffd86b"/><rect x="-5" y="-125" width="10" height="16" rx="5" fill="#ffd86b"/>'
            '</g>' % (x, y, s, wall, wall, wall, lighten(wall, 0.08), roof))


def scene(d, zi, w, h, detail=1.0, seed=0):
    """A zone's landscape filling w by h."""
    z = ZONES[zi]
    m = z["motif"]
    rnd = random.Random(seed * 31 + zi)
    s = ['<rect width="%d" height="%d" fill="%s"/>' % (w, h, d.lin([(0, z["sky"][0]), (1, z["sky"][1])]))]
    if m in ("meadow", "coast", "clouds", "frost"):
        glow = d.rad([(0, "#fffbe0", 0.95), (0.3, "#fff1a8", 0.6), (1, "#fff1a8", 0)])
        s.append('<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (w * 0.78, h * 0.2, h * 0.3, glow))
        s.append('<circle cx="%g" cy="%g" r="%g" fill="#fff8d6"/>' % (w * 0.78, h * 0.2, h * 0.07))
    elif m != "mines":
        glow = d.rad([(0, "#ffffff", 0.5), (1, "#ffffff", 0)])
        s.append('<circle cx="%g" cy="%g" r="%g" fill="%s"/><circle cx="%g" cy="%g" r="%g" fill="#f4f0ff" '
                 'opacity="0.85"/>' % (w * 0.2, h * 0.18, h * 0.16, glow, w * 0.2, h * 0.18, h * 0.05))
        for _ in range(int(40 * detail)):
            s.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffffff" opacity="%.2f"/>'
                     % (rnd.random() * w, rnd.random() * h * 0.5, 0.6 + rnd.random() * 1.4, 0.3 + rnd.random() * 0.6))
    if m == "meadow":
        for i in range(int(5 * detail)):
            s.append(cloud(rnd.random() * w, h * (0.08 + rnd.random() * 0.25), w / 1024 * (0.7 + rnd.random() * 0.6),
                           op=0.9))
        s.append('<path d="%s" fill="%s"/>' % (hills(w, h * 0.62, h * 0.18, 7, zi + seed, h), z["far"]))
        for i in range(int(6 * detail)):
            s.append(tree(rnd.random() * w, h * (0.6 + rnd.random() * 0.05), w / 1024 * 1.1, "#4f9e4a"))
        s.append('<path d="%s" fill="%s"/>' % (hills(w, h * 0.8, h * 0.15, 6, zi + seed + 9, h), z["near"]))
        for i in range(int(60 * detail)):
            c = ["#ffffff", "#fff07a", "#ff9ab8", "#ffb86b"][i % 4]
            s.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (rnd.random() * w, h * (0.78 + rnd.random() * 0.2),
                                                                        1.5 + rnd.random() * 2.5, c))
    elif m == "coast":
        s.append('<rect y="%g" width="%d" height="%g" fill="%s"/>' % (h * 0.5, w, h * 0.5,
                                                                     d.lin([(0, "#5fd6e6"), (1, z["far"])])))
        for i in range(int(14 * detail)):
            y = h * (0.53 + 0.03 * i)
            s.append('<path d="M%g %g q10 -5 20 0 t20 0" stroke="#ffffff" stroke-width="%g" fill="none" opacity="0.6"/>'
                     % (rnd.random() * w, y, 1 + i * 0.15))
        s.append('<path d="%s" fill="%s"/>' % (hills(w, h * 0.8, h * 0.1, 6, zi + seed, h), z["near"]))
        s.append('<path d="%s" fill="%s"/>' % (hills(w, h * 0.9, h * 0.05, 8, zi + seed + 4, h), z["ground"]))
        for i in range(int(3 * detail)):
            x = w * (0.1 + 0.35 * i + rnd.random() * 0.1)
            s.append('<g transform="translate(%g %g) scale(%g)"><path d="M0 0 Q6 -60 -4 -120" stroke="#8a5a30" '
                     'stroke-width="9" fill="none"/><path d="M-4 -120 q-40 -5 -60 25 q30 -15 60 -25 q-10 -35 -40 -45 '
                     'q30 5 40 45 q30 -30 60 -20 q-40 0 -60 20 q45 0 55 35 q-30 -30 -55 -35 Z" fill="#2fa84a"/></g>'
                     % (x, h * 0.86, w / 1024 * 1.0))
    elif m == "woods":
        s.append('<path d="%s" fill="%s"/>' % (hills(w, h * 0.55, h * 0.12, 6, zi + seed, h), darken(z["far"], 0.2)))
        for i in range(int(14 * detail)):
            s.append(pine(rnd.random() * w, h * (0.6 + rnd.random() * 0.1), w / 1024 * (1.5 + rnd.random()), z["far"]))
        for i in range(int(18 * detail)):
            s.append(eye_pair(rnd.random() * w, h * (0.45 + rnd.random() * 0.4), w / 1024 * 1.5, z["accent"]))
        s.append('<path d="%s" fill="%s"/>' % (hills(w, h * 0.82, h * 0.1, 6, zi + seed + 3, h), z["near"]))
        for i in range(int(10 * detail)):
            s.append(pine(rnd.random() * w, h * (0.92 + rnd.random() * 0.06), w / 1024 * (2 + rnd.random()),
                          z["ground"]))
    elif m == "mines":
        s.append('<path d="M0 0 H%d V%g Q%g %g %g %g Q%g %g 0 %g Z" fill="%s"/>'
                 % (w, h * 0.5, w * 0.75, h * 0.1, w * 0.5, h * 0.12, w * 0.25, h * 0.1, h * 0.5, z["near"]))
        s.append('<path d="%s" fill="%s"/>' % (hills(w, h * 0.75, h * 0.08, 5, zi + seed, h), z["far"]))
        if w == W and h == H:
            # On the play screen the lanterns hang where the blinking lamp sprites light up.
            for x, y in LAMPS:
                s.append('<path d="M%g 0 V%g" stroke="#3a2418" stroke-width="3"/>'
                         '<rect x="%g" y="%g" width="14" height="20" rx="5" fill="#8a6a3a" stroke="#3a2418" '
                         'stroke-width="1.5"/><rect x="%g" y="%g" width="18" height="5" rx="2" fill="#3a2418"/>'
                         % (x + 22, y + 16, x + 15, y + 20, x + 13, y + 16))
        else:
            for i in range(int(4 * detail)):
                x = w * (0.12 + 0.25 * i)
                s.append('<rect x="%g" y="%g" width="%g" height="%g" fill="#7a5230"/><rect x="%g" y="%g" width="%g" '
                         'height="%g" fill="#8e6238"/>' % (x - w * 0.01, h * 0.3, w * 0.02, h * 0.55, x - w * 0.06,
                                                           h * 0.3, w * 0.12, h * 0.025))
                lamp = d.rad([(0, "#fff2b0", 0.9), (1, "#ffc94a", 0)])
                s.append('<circle cx="%g" cy="%g" r="%g" fill="%s"/><rect x="%g" y="%g" width="%g" height="%g" '
                         'rx="%g" fill="#ffd86b"/>' % (x, h * 0.36, h * 0.08, lamp, x - h * 0.01, h * 0.34, h * 0.02,
                                                      h * 0.03, h * 0.005))
        s.append('<path d="%s" fill="%s"/>' % (hills(w, h * 0.9, h * 0.06, 7, zi + seed + 2, h), z["ground"]))
        # Rails with a cart, and crystal clusters in the rock.
        ry = h * 0.87
        s.append('<path d="M0 %g H%g M0 %g H%g" stroke="#9a9aa8" stroke-width="%g"/>'
                 % (ry, w, ry + h * 0.02, w, max(1, h / 300)))
        s.append("".join('<rect x="%g" y="%g" width="%g" height="%g" fill="#5a3d28"/>'
                         % (x, ry - h * 0.005, w * 0.012, h * 0.03) for x in [w * k / 24 for k in range(24)]))
        cx = w * 0.62
        s.append('<path d="M%g %g H%g L%g %g H%g Z" fill="#6a4a30" stroke="#2f1d14" stroke-width="%g"/>'
                 '<circle cx="%g" cy="%g" r="%g" fill="#2f1d14"/><circle cx="%g" cy="%g" r="%g" fill="#2f1d14"/>'
                 '<path d="M%g %g q%g -%g %g 0" fill="#ffd86b"/>'
                 % (cx, ry - h * 0.09, cx + w * 0.12, cx + w * 0.1, ry - h * 0.01, cx + w * 0.02, max(1, h / 400),
                    cx + w * 0.03, ry, h * 0.015, cx + w * 0.09, ry, h * 0.015,
                    cx + w * 0.01, ry - h * 0.09, w * 0.05, h * 0.05, w * 0.1))
        for k in range(int(5 * detail)):
            x, y = rnd.random() * w, h * (0.55 + rnd.random() * 0.2)
            sc = w / 1024 * (0.8 + rnd.random() * 0.8)
            s.append('<g transform="translate(%g %g) scale(%g)" fill="#7fd3f0" stroke="#2a6a8a" stroke-width="1.5">'
                     '<path d="M-10 0 L-6 -22 L-2 0 Z"/><path d="M-3 0 L2 -32 L7 0 Z"/><path d="M5 0 L10 -18 L14 0 Z"/>'
                     '</g>' % (x, y, sc))
        for i in range(int(12 * detail)):
            x, y = rnd.random() * w, h * (0.8 + rnd.random() * 0.15)
            s.append('<polygon points="%g,%g %g,%g %g,%g" fill="#7fd3f0" opacity="0.8"/>'
                     % (x, y, x + 6 * w / 1024, y - 16 * w / 1024, x + 12 * w / 1024, y))
    elif m == "clouds":
        for i in range(int(16 * detail)):
            s.append(cloud(rnd.random() * w, h * (0.1 + rnd.random() * 0.8), w / 1024 * (0.8 + rnd.random() * 1.4),
                           op=0.75 + rnd.random() * 0.25))
        for i in range(int(3 * detail)):
            x, y, sc = w * (0.15 + 0.33 * i), h * (0.45 + 0.1 * (i % 2)), w / 1024
            s.append('<g transform="translate(%g %g) scale(%g)"><path d="M-70 0 H70 L30 50 Q0 70 -30 50 Z" '
                     'fill="#b08a66"/><path d="M-72 -6 H72 V4 H-72 Z" fill="#7fcf6a"/>%s</g>'
                     % (x, y, sc, tree(20, -6, 0.8, "#5fbf5a")))
    elif m == "keep":
        s.append('<path d="%s" fill="%s"/>' % (hills(w, h * 0.7, h * 0.12, 5, zi + seed, h), z["far"]))
        s.append(castle(w * 0.5, h * 0.7, w / 1024 * 1.3, z["near"], z["accent"]))
        for i in range(int(6 * detail)):
            x, y = w * (0.08 + 0.16 * i), h * (0.3 + 0.3 * rnd.random())
            s.append('<g transform="translate(%g %g) scale(%g)"><path d="M0 0 H40 V-10 H60 V-20 H80 V10 H0 Z" '
                     'fill="%s"/><path d="M0 0 H80 V10 Q40 30 0 10 Z" fill="%s"/></g>'
                     % (x, y, w / 1024, z["wall"], darken(z["wall"], 0.35)))
        s.append('<path d="%s" fill="%s"/>' % (hills(w, h * 0.88, h * 0.06, 6, zi + seed + 5, h), z["ground"]))
    elif m == "frost":
        for i in range(int(6 * detail)):
            x, hh = w * (i / 5.0), h * (0.3 + 0.15 * rnd.random())
            s.append('<path d="M%g %g L%g %g L%g %g Z" fill="%s"/><path d="M%g %g L%g %g L%g %g L%g %g Z" fill="#ffffff"/>'
                     % (x - w * 0.18, h * 0.7, x, h * 0.7 - hh, x + w * 0.18, h * 0.7, z["far"],
                        x - w * 0.05, h * 0.7 - hh * 0.72, x, h * 0.7 - hh, x + w * 0.05, h * 0.7 - hh * 0.72,
                        x, h * 0.7 - hh * 0.62))
        s.append('<path d="%s" fill="%s"/>' % (hills(w, h * 0.78, h * 0.08, 6, zi + seed, h), z["ground"]))
        for i in range(int(10 * detail)):
            s.append(pine(rnd.random() * w, h * (0.8 + rnd.random() * 0.12), w / 1024 * (1.4 + rnd.random()),
                          "#3f8a8a", "#ffffff"))
        s.append('<path d="%s" fill="#ffffff"/>' % hills(w, h * 0.92, h * 0.05, 7, zi + seed + 8, h))
        for i in range(int(70 * detail)):
            s.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffffff" opacity="0.8"/>'
                     % (rnd.random() * w, rnd.random() * h, 1 + rnd.random() * 2))
    return "".join(s)


# ---------------------------------------------------------------- ADVALVAS

def advalvas(g):
    Doc, sprite = g.Doc, g.sprite
    for lit in (False, True):
        d = Doc(180, 70)
        d.add(g.soft_button(d, 180, 70, lit, 22))
        sprite("ADVALVAS", "BUTTON_ON" if lit else "BUTTON_OFF", d)
    d = Doc(56, 64)
    d.add('<g transform="translate(28 34) scale(1.9)">%s</g>' % padlock())
    sprite("ADVALVAS", "LOCK", d)

    def mode_card(name, lit, art):
        d = Doc(170, 170)
        body = d.rad([(0, "#fffbe8"), (0.7, "#ffe08a" if lit else "#f3dfb8"), (1, "#f08a12" if lit else "#c99a5c")],
                     cy=0.4, r=0.65)
        d.add('<circle cx="85" cy="90" r="78" fill="#000" opacity="0.22"/>'
              '<circle cx="85" cy="85" r="78" fill="%s" stroke="%s" stroke-width="4"/>'
              '<circle cx="85" cy="85" r="68" fill="none" stroke="#ffffff" stroke-width="2" opacity="0.7"/>'
              % (body, "#9a4a06" if lit else "#7a5230"))
        d.add(art(d))
        if lit:
            d.add('<g fill="#fff6b0">%s</g>' % "".join(
                '<polygon points="%s" transform="translate(%g %g)"/>' % (star_points(4, 8, 2), x, y)
                for x, y in ((30, 30), (142, 40), (140, 140))))
        sprite("ADVALVAS", "%s_%s" % (name, "ON" if lit else "OFF"), d)

    def story_art(d):
        return "".join('<g transform="translate(%g 92) scale(0.95)">%s</g>' % (x, g.colour_tile(d, c))
                       for x, c in ((14, "ORANGE"), (61, "GREEN"), (108, "BLUE"))) + \
            '<g transform="translate(52 18) scale(0.66)">%s</g>' % g.spirit(d, "CHAR", "LAUGH")

    def endur_art(d):
        return ('<g transform="translate(40 40) scale(1.8)">%s</g>' % g.special_tile(d, "LIGHTNING") +
                '<path d="M30 140 H140" stroke="#7a5230" stroke-width="6" stroke-linecap="round" opacity="0.4"/>')

    def puzzle_art(d):
        return '<g transform="translate(85 85) scale(3.6)" fill="#9c4dff" stroke="#5c22b0" stroke-width="0.8">%s</g>' \
            % ICONS["puzzle"]
    for lit in (False, True):
        mode_card("STORY", lit, story_art)
        mode_card("ENDUR", lit, endur_art)
        mode_card("PUZZLE", lit, puzzle_art)
    d = Doc(170, 170)
    d.add('<circle cx="85" cy="85" r="78" fill="#3a3f4b" opacity="0.55"/>'
          '<g transform="scale(3.4)">%s</g>' % g.chains(50, 0) +
          '<g transform="translate(85 92) scale(2.6)">%s</g>' % padlock())
    sprite("ADVALVAS", "GAME_LOCK", d)

    for name, body, eye in (("SPIDER1", "#3b2f4a", "#ffffff"), ("SPIDER2", "#6a3fa0", "#fff36b")):
        d = Doc(56, 64)
        legs = "".join('<path d="M28 36 Q%g %g %g %g" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
                       % (28 + sx * 16, 20 + k * 8, 28 + sx * 26, 30 + k * 10, body)
                       for sx in (-1, 1) for k in range(4))
        d.add('<path d="M28 0 V22" stroke="#cfc8dc" stroke-width="1.5"/>' + legs +
              '<ellipse cx="28" cy="40" rx="14" ry="16" fill="%s"/><circle cx="28" cy="24" r="9" fill="%s"/>'
              '<circle cx="24" cy="23" r="3" fill="%s"/><circle cx="32" cy="23" r="3" fill="%s"/>'
              '<circle cx="24" cy="23" r="1.3" fill="#111"/><circle cx="32" cy="23" r="1.3" fill="#111"/>'
              '<ellipse cx="23" cy="34" rx="4" ry="6" fill="#fff" opacity="0.25"/>' % (body, body, eye, eye))
        sprite("ADVALVAS", name, d)

    for name, up in (("ARROW_UP", True), ("ARROW_DOWN", False)):
        d = Doc(44, 56)
        body = d.lin([(0, "#ffe07a"), (1, "#ff8a1c")])
        path = "M22 3 L41 26 H30 V53 H14 V26 H3 Z"
        tr = "" if up else ' transform="translate(0 56) scale(1 -1)"'
        d.add('<g%s><path d="%s" fill="%s" stroke="#9a4a06" stroke-width="2.5" stroke-linejoin="round"/>'
              '<path d="M22 9 L33 22 H26 V48 H19 V22" fill="#fff" opacity="0.35"/></g>' % (tr, path, body))
        sprite("ADVALVAS", name, d)

    # The sun of the menu backdrop: a warm disc with soft alternating rays.
    d = Doc(913, 910)
    cx, cy = 456.5, 455
    rays = "".join('<path d="M%g %g L%g %g L%g %g Z" fill="#fff3b0" opacity="0.22"/>'
                   % (cx, cy, cx + 460 * math.cos(math.radians(a - 5)), cy + 460 * math.sin(math.radians(a - 5)),
                      cx + 460 * math.cos(math.radians(a + 5)), cy + 460 * math.sin(math.radians(a + 5)))
                   for a in range(0, 360, 20))
    halo = d.rad([(0, "#fff8d0", 0.9), (0.3, "#ffd86b", 0.5), (1, "#ffb347", 0)])
    disc = d.rad([(0, "#fffbe8"), (0.7, "#ffe27a"), (1, "#ffb347")], cy=0.4)
    d.add(rays + '<circle cx="%g" cy="%g" r="450" fill="%s"/><circle cx="%g" cy="%g" r="170" fill="%s" '
          'stroke="#ffcf5a" stroke-width="6"/>' % (cx, cy, halo, cx, cy, disc))
    sprite("ADVALVAS", "SUN", d)

    # Sized so that the sheet fits a 2048 by 1024 page: a larger cloud would double the sheet's memory.
    for i, (w, h) in enumerate([(256, 110), (204, 94), (306, 128), (170, 76), (238, 102), (280, 120)]):
        d = Doc(w, h)
        d.add(cloud(w / 2, h / 2 + 6, min(w / 104.0, h / 56.0), op=0.95))
        sprite("ADVALVAS", "CLOUD%d" % (i + 1), d)

    # DIALOG3 reaches below the screens' cancel buttons (label box 620 to 660, the card drawn from y 104).
    for name, w, h in (("DIALOG1", 540, 356), ("DIALOG3", 572, 600)):
        d = Doc(w, h)
        d.add(panel(d, w, h, **DARK_CARD))
        sprite("ADVALVAS", name, d)
    # The profile screens lay this header over the top of their dialog: a ribbon under the title.
    d = Doc(572, 110)
    band = d.lin([(0, "#ffb347"), (1, "#e2541a")])
    d.add('<path d="M24 10 H548 L532 40 L548 70 H24 L40 40 Z" fill="#000" opacity="0.25" transform="translate(0 6)"/>'
          '<path d="M0 18 H60 V62 H0 L14 40 Z M572 18 H512 V62 H572 L558 40 Z" fill="%s" stroke="#7a2a04" '
          'stroke-width="2"/><path d="M40 6 H532 V66 H40 Z" fill="%s" stroke="#7a2a04" stroke-width="2.5"/>'
          '<path d="M48 12 H524" stroke="#ffffff" stroke-width="3" opacity="0.35"/>'
          % (d.lin([(0, "#e2541a"), (1, "#a83a08")]), band))
    sprite("ADVALVAS", "DIALOG4", d)

    g.icon_button("PLAY", 50, 50, ICONS["play"], True)
    g.icon_button("DEL", 27, 27, ICONS["delete"], True)
    g.icon_button("MAP", 100, 100, ICONS["map"], True)
    g.icon_button("HELP", 100, 56, ICONS["help"])
    g.icon_button("SAVE", 40, 40, ICONS["save"], True)
    g.icon_button("CALC", 40, 40, ICONS["calc"], True)

    for name, flip in (("BLOCK_LEFT", False), ("BLOCK_RIGHT", True)):
        d = Doc(190, 70)
        cells = ""
        for k, (c, s) in enumerate((("PURPLE", 0.55), ("BLUE", 0.75), ("ORANGE", 1.0))):
            x = 8 + k * 52 + (1 - s) * 25
            cells += '<g transform="translate(%g %g) scale(%g)" opacity="%g">%s</g>' % (
                x, 35 - 25 * s, s, 0.5 + 0.5 * s, g.colour_tile(d, c))
        tr = ' transform="translate(190 0) scale(-1 1)"' if flip else ""
        d.add("<g%s>%s</g>" % (tr, cells))
        sprite("ADVALVAS", name, d)

    # Pictures of the help pages, as large as the mode cards they share the page layout with:
    # the seven specials as a flower, and three badges.
    d = Doc(170, 170)
    d.add('<circle cx="85" cy="88" r="80" fill="#000" opacity="0.18"/><circle cx="85" cy="85" r="80" fill="%s" '
          'stroke="#7a5230" stroke-width="3"/>' % d.rad([(0, "#fffbe8"), (1, "#f3dfb8")]))
    for k, name in enumerate(g.SPECIAL_ORDER):
        if k == 0:
            x, y = 60, 60
        else:
            a = math.radians(-90 + 60 * (k - 1))
            x, y = 60 + 52 * math.cos(a), 60 + 52 * math.sin(a)
        d.add('<g transform="translate(%g %g)">%s</g>' % (x, y, g.special_tile(d, name)))
    sprite("ADVALVAS", "SPECIALS", d)
    d = Doc(170, 170)
    for x, y, s, base, em in ((0, 62, 0.6, "#ffb300", "score"), (92, 62, 0.6, "#3fae5a", "envy"),
                              (33, 8, 0.8, "#e0a800", "trophy")):
        d.add('<g transform="translate(%g %g) scale(%g)">%s</g>' % (
            x, y, s, d.tpl("medallion", light=lighten(base, 0.45), base=base, dark=darken(base, 0.35),
                           emblem=BADGE_EMBLEMS[em])))
    sprite("ADVALVAS", "ACHIEVEMENTS", d)

    # Small layers of the world map's cloud and stair zones.
    for i, (w, h) in enumerate([(70, 40), (60, 34), (56, 32), (64, 36)]):
        d = Doc(w, h)
        d.add(cloud(w / 2, h / 2 + 2, min(w / 104.0, h / 56.0), op=0.95))
        sprite("ADVALVAS", "CLOUDS%d" % (i + 1), d)
    for i in range(6):
        d = Doc(44, 30)
        d.add(stair_block(d, 44, 30, ZONES[5]["wall"], i))
        sprite("ADVALVAS", "STAIRS%d" % (i + 1), d)


def stair_block(d, w, h, wall, seed):
    steps = 2 + seed % 2
    sw = w / (steps + 1.0)
    s = ""
    for k in range(steps):
        x = k * sw
        top = h * 0.55 - k * h * 0.45 / steps
        s += '<rect x="%g" y="%g" width="%g" height="%g" fill="%s" stroke="%s" stroke-width="1"/>' % (
            x, top, w - x, h * 0.72 - top, lighten(wall, 0.1 * k), darken(wall, 0.35))
    s += '<path d="M0 %g H%g L%g %g Q%g %g %g %g Z" fill="%s"/>' % (
        h * 0.72, w, w * 0.7, h, w * 0.5, h * 1.05, w * 0.3, h, darken(wall, 0.3))
    return s


# Dialog cards are deep violet with a golden rim, so the light menu and caption fonts read on
# them; paper cards carry the dark ink of the conversations.
DARK_CARD = dict(top="#7a58b0", bottom="#3b2766", rim="#f2c55c", line="#f2c55c")
PAPER_CARD = dict(top="#fffaf0", bottom="#f3dfb8", rim="#8a5a30", line="#c99a5c")


def panel(d, w, h, r=28, top="#fffaf0", bottom="#f3dfb8", rim="#8a5a30", line="#c99a5c"):
    m = max(6, min(w, h) * 0.04)
    return d.tpl("panel", x=m / 2, y=m / 2, sx=m / 2, sy=m / 2 + 5, w=w - m, h=h - m - 5, r=r, top=top, bottom=bottom,
                 rim=rim, rimw=3, ix=m + 6, iy=m + 6, iw=w - 2 * m - 12, ih=h - 2 * m - 17, ir=max(4, r - 8), line=line,
                 dash="8 6")


# ---------------------------------------------------------------- OTHER

def hud(d, warm):
    """The play screen's frame: a top bar with label slots, thin rails round the board's window."""
    if warm:
        stops, rim, slot, light, gem = [(0, "#d39a62"), (0.5, "#a86c3c"), (1, "#7a4a26")], "#4a2a12", "#3a2210", \
            "#f0c08a", "#ff9a3c"
    else:
        stops, rim, slot, light, gem = [(0, "#a9c0de"), (0.5, "#7590b8"), (1, "#4f6488")], "#26324a", "#1f2a40", \
            "#d6e4f6", "#5ab8ff"
    body = d.lin(stops)
    frame = "M0 0 H1024 V768 H0 Z M14 90 V740 H1010 V90 Z"
    rnd = random.Random(warm)
    grain = "".join('<path d="M0 %.1f Q256 %.1f 512 %.1f T1024 %.1f" stroke="#000" stroke-width="1" fill="none" '
                    'opacity="0.08"/>' % (y, y + rnd.uniform(-4, 4), y, y + rnd.uniform(-3, 3))
                    for y in range(8, 86, 7))
    clip = d.uid()
    d.defs.append('<clipPath id="%s"><path d="%s" fill-rule="evenodd" clip-rule="evenodd"/></clipPath>' % (clip, frame))
    s = ['<path d="%s" fill-rule="evenodd" fill="%s"/>' % (frame, body),
         '<g clip-path="url(#%s)">%s</g>' % (clip, grain),
         '<path d="M0 1.5 H1024" stroke="%s" stroke-width="3" opacity="0.8"/>' % light,
         # The lip under the bar and the inset line round the board's window.
         '<rect x="0" y="82" width="1024" height="8" fill="#000" opacity="0.18"/>',
         '<path d="M14 740 V90 H1010" fill="none" stroke="#000" stroke-width="4" opacity="0.3"/>',
         '<path d="M14 90 V740 H1010 V90 Z" fill="none" stroke="%s" stroke-width="2"/>' % rim]
    inset = d.lin([(0, "#000000", 0.55), (0.3, slot, 0.8), (1, slot, 0.7)])
    for x, wd in ((150, 230), (400, 180), (584, 70), (676, 120)):
        s.append('<rect x="%d" y="34" width="%d" height="50" rx="14" fill="%s" stroke="%s" stroke-width="2"/>'
                 '<path d="M%d 83 H%d" stroke="%s" stroke-width="2" opacity="0.6"/>'
                 % (x, wd, inset, rim, x + 14, x + wd - 14, light))
    for x in (20, 1004):
        s.append('<circle cx="%d" cy="45" r="8" fill="%s" stroke="%s" stroke-width="2"/>'
                 '<circle cx="%d" cy="42" r="3" fill="#fff" opacity="0.7"/>' % (x, gem, rim, x - 2))
    for x, y in ((7, 760), (1017, 760), (7, 97), (1017, 97)):
        s.append('<circle cx="%d" cy="%d" r="3.5" fill="%s" stroke="%s" stroke-width="1"/>' % (x, y, light, rim))
    return "".join(s)


def other(g):
    Doc, sprite = g.Doc, g.sprite
    d = Doc(600, 500)
    d.add(logo(d, g))
    sprite("OTHER", "TITLE", d)
    for lit in (False, True):
        d = Doc(200, 60)
        d.add(g.soft_button(d, 200, 60, lit, 22))
        ink = "#7a3a06" if lit else "#6b4a2e"
        # The help's close button: a turn-back arrow, no words, so it needs no translation.
        d.add('<g transform="translate(100 31) scale(1.6)" fill="%s" stroke="%s">%s</g>' % (ink, ink, ICONS["back"]))
        sprite("OTHER", "TUTORIAL_TOP_ON" if lit else "TUTORIAL_TOP_OFF", d)
    d = Doc(555, 62)
    wood = d.lin([(0, "#d9a066"), (0.4, "#b07a48"), (1, "#7a4e2a")])
    d.add('<rect x="2" y="10" width="551" height="34" rx="12" fill="%s" stroke="#4a2a12" stroke-width="2"/>'
          '<rect x="30" y="44" width="22" height="16" fill="#7a4e2a"/><rect x="503" y="44" width="22" height="16" '
          'fill="#7a4e2a"/><path d="M14 18 H540" stroke="#fff" stroke-width="2" opacity="0.35"/>' % wood)
    sprite("OTHER", "TABLE", d)
    d = Doc(74, 15)
    d.add('<ellipse cx="37" cy="7.5" rx="35" ry="6" fill="#000" opacity="0.35"/>')
    sprite("OTHER", "TABLE_SHADOW", d)
    for name, warm in (("HUD1", True), ("HUD2", False)):
        d = Doc(W, H)
        d.add(hud(d, warm))
        sprite("OTHER", name, d)
    for i in range(1, 33):
        big = i <= 7
        w, h = (36, 16) if big else (24, 11)
        d = Doc(w, h)
        glow = d.rad([(0, "#eaffb0", 0.9), (1, "#b8ff6a", 0)])
        d.add('<rect width="%d" height="%d" rx="%g" fill="%s"/>%s' % (
            w, h, h / 2, glow, eye_pair(w / 2, h / 2, w / 26.0, "#c8ff7a")))
        sprite("OTHER", "EYE%d" % i, d)
    for i in range(1, 7):
        d = Doc(44, 56)
        glow = d.rad([(0, "#fff6c0", 1), (0.4, "#ffd86b", 0.7), (1, "#ffb347", 0)])
        d.add('<circle cx="22" cy="30" r="22" fill="%s"/><rect x="15" y="20" width="14" height="20" rx="5" '
              'fill="#fff3a0" stroke="#8a5a08" stroke-width="1.5"/><rect x="13" y="16" width="18" height="5" rx="2" '
              'fill="#5a3d28"/><path d="M22 0 V16" stroke="#5a3d28" stroke-width="2"/>' % glow)
        sprite("OTHER", "LAMP%d" % i, d)
    for i, (w, h) in enumerate([(300, 130), (260, 120), (340, 150), (220, 100), (320, 140)]):
        d = Doc(w, h)
        d.add(cloud(w / 2, h / 2 + 6, min(w / 104.0, h / 56.0), op=1.0))
        sprite("OTHER", "CLOUDS%d" % (i + 1), d)
    for i in range(8):
        w, h = [(160, 90), (140, 80), (180, 100), (150, 84), (170, 96), (130, 76), (160, 92), (144, 82)][i]
        d = Doc(w, h)
        d.add(stair_block(d, w, h, ZONES[5]["wall"], i))
        sprite("OTHER", "STAIRS%d" % (i + 1), d)
    d = Doc(110, 420)
    blade = d.lin([(0, "#f4f6fb"), (0.5, "#c5cbd8"), (1, "#8a93a8")], x2=1, y2=0)
    d.add('<path d="M55 4 L72 40 V300 H38 V40 Z" fill="%s" stroke="#4a5064" stroke-width="2"/>'
          '<path d="M55 20 V290" stroke="#ffffff" stroke-width="3" opacity="0.6"/>'
          '<rect x="8" y="300" width="94" height="18" rx="9" fill="#d4a13a" stroke="#6a4a10" stroke-width="2"/>'
          '<rect x="46" y="318" width="18" height="78" rx="5" fill="#6b3a22"/><circle cx="55" cy="404" r="13" '
          'fill="#e24a4a" stroke="#6a1010" stroke-width="2"/>' % blade)
    sprite("OTHER", "SWORD", d)
    d = Doc(200, 60)
    glow = d.rad([(0, "#ffb0a0", 0.9), (1, "#e24a4a", 0)])
    d.add('<ellipse cx="100" cy="30" rx="100" ry="30" fill="%s"/><path d="M40 30 Q60 14 80 30 Q60 40 40 30 Z" '
          'fill="#ff5a4a"/><path d="M120 30 Q140 14 160 30 Q140 40 120 30 Z" fill="#ff5a4a"/>'
          '<circle cx="60" cy="29" r="4" fill="#2a0a0a"/><circle cx="140" cy="29" r="4" fill="#2a0a0a"/>' % glow)
    sprite("OTHER", "EYES", d)


def logo(d, g):
    ember = d.lin([(0, "#fff36b"), (0.5, "#ffae2a"), (1, "#e2541a")])
    frost = d.lin([(0, "#ffffff"), (0.5, "#aee6ff"), (1, "#3a9ae6")])
    glow = d.rad([(0, "#ffffff", 0.8), (1, "#ffffff", 0)])
    return ('<ellipse cx="300" cy="230" rx="290" ry="200" fill="%s"/>' % glow +
            # The mascots stand at the sides: the menu's buttons are written down the middle below the title.
            '<g transform="translate(40 385) scale(1.12)">%s</g>' % g.spirit(d, "CHAR5", "LAUGH") +
            '<g transform="translate(460 385) scale(1.12)">%s</g>' % g.spirit(d, "CHAR0", "WINK") +
            text(300, 175, "Ember", 118, ember, "#5b2a08", 14) +
            text(300, 255, "&amp;", 70, "#ffffff", "#3a2350", 10) +
            text(300, 355, "Frost", 118, frost, "#17406e", 14) +
            "".join('<polygon points="%s" fill="#fff6b0" transform="translate(%g %g)"/>' % (star_points(4, r, r / 4), x, y)
                    for x, y, r in ((70, 70, 16), (540, 90, 12), (560, 330, 10), (40, 300, 9), (300, 420, 12))))


# ---------------------------------------------------------------- ZONES

def zones(g):
    for i, ((dx, dy), pts) in enumerate(ZONE_SHAPES):
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        minx, miny = min(xs), min(ys)
        shifted = [(x - minx + dx, y - miny + dy) for x, y in pts]
        w = int(max(p[0] for p in shifted) + 8)
        h = int(max(p[1] for p in shifted) + 12)
        z = ZONES[i]
        for lit in (False, True):
            d = g.Doc(w, h)
            path = blob_path(shifted, 0.35)
            clip = d.uid()
            d.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (clip, path))
            d.add('<path d="%s" fill="#000" opacity="0.25" transform="translate(3 7)"/>' % path)
            d.add('<path d="%s" fill="%s"/>' % (path, darken(z["ground"], 0.1)))
            d.add('<g clip-path="url(#%s)">%s</g>' % (clip, scene(d, i, w, h, 0.5, 7)))
            if lit:
                d.add('<path d="%s" fill="#ffffff" opacity="0.15"/>' % path)
                d.add('<path d="%s" fill="none" stroke="#fff6b0" stroke-width="6" stroke-linejoin="round"/>' % path)
            d.add('<path d="%s" fill="none" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
                  % (path, darken(z["ground"], 0.45)))
            g.sprite("ZONES", "ZONE_%s_%d" % ("ON" if lit else "OFF", i), d)


# ---------------------------------------------------------------- MESSAGES

def messages(g):
    Doc, sprite = g.Doc, g.sprite
    d = Doc(W, H)
    lines = "".join('<path d="M%d 0 L%d 768" stroke="#ffffff" stroke-width="1" opacity="0.05"/>' % (x, x - 400)
                    for x in range(0, 1500, 24))
    d.add('<rect width="1024" height="768" fill="#1c1230" opacity="0.6"/>' + lines)
    sprite("MESSAGES", "GRID", d)
    # The result and award boxes draw PANEL1 at (246, 23) and their button's box down to y 645: the card
    # reaches below it, so that the label sits inside the rim and the dashed line.
    for name, w, h in (("PANEL1", 546, 660), ("PANEL2", 620, 560), ("TUTOR", 490, 261)):
        d = Doc(w, h)
        d.add(panel(d, w, h, 34, **DARK_CARD))
        if name != "TUTOR":
            # A ribbon behind the box's title.
            band = d.lin([(0, "#ffb347"), (1, "#e2541a")])
            d.add('<path d="M0 68 H%g L%g 112 L%g 156 H0 L12 112 Z" fill="%s" stroke="#7a2a04" stroke-width="2"/>'
                  % (w, w - 12, w, band))
        sprite("MESSAGES", name, d)
    # The award boxes draw the shine at (255, 116) and turn it about its centre: that centre must be the
    # icon's, (512, 384).
    cx, cy, r = 257, 268, 257
    d = Doc(2 * cx, 2 * cy)
    rays = "".join('<path d="M%g %g L%g %g A%g %g 0 0 1 %g %g Z" fill="url(#shine)"/>'
                   % (cx, cy, cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)), r, r,
                      cx + r * math.cos(math.radians(a + 12)), cy + r * math.sin(math.radians(a + 12)))
                   for a in range(0, 360, 30))
    d.defs.append('<radialGradient id="shine" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff6b0" '
                  'stop-opacity="0.9"/><stop offset="1" stop-color="#ffd86b" stop-opacity="0"/></radialGradient>')
    d.add(rays)
    sprite("MESSAGES", "SHINE", d)
    d = Doc(450, 14)
    d.add('<path d="M10 7 H200 M250 7 H440" stroke="#c99a5c" stroke-width="3" stroke-linecap="round"/>'
          '<polygon points="225,0 233,7 225,14 217,7" fill="#f08a12"/><circle cx="208" cy="7" r="3" fill="#c99a5c"/>'
          '<circle cx="242" cy="7" r="3" fill="#c99a5c"/>')
    sprite("MESSAGES", "SPACER", d)
    d = Doc(810, 780)
    d.add('<g transform="rotate(-4 405 390) translate(55 40)">%s</g>' % panel(d, 700, 700, 40, **PAPER_CARD))
    sprite("MESSAGES", "STORY", d)


# ---------------------------------------------------------------- JIGSAWS

def jigsaws(g):
    for i in range(7):
        d = g.Doc(400, 400)
        who = "CHAR%d" % i
        d.add(scene(d, i, 400, 400, 0.6, 3))
        # Each puzzle places its spirit differently, so no two pictures cut into alike pieces.
        x, y, s, emo = [(110, 150, 1.8, "LAUGH"), (60, 170, 1.6, "WINK"), (170, 160, 1.9, "TALK"),
                        (40, 130, 2.0, "BLUSH"), (150, 110, 2.1, "LAUGH"), (90, 180, 1.7, "CRAZY"),
                        (130, 140, 1.9, "WINK")][i]
        d.add('<g transform="translate(%g %g) scale(%g)">%s</g>' % (x, y, s, g.spirit(d, who, emo)))
        g.sprite("JIGSAWS", "JIGSAW%d" % i, d)
    d = g.Doc(580, 580)
    wood = d.lin([(0, "#c98a52"), (1, "#7a4e2a")])
    grid = "".join('<path d="M%d 90 V490 M90 %d H490" stroke="#000" stroke-width="1" opacity="0.2"/>' % (90 + k * 100,
                                                                                                      90 + k * 100)
                   for k in range(1, 4))
    d.add('<rect x="4" y="4" width="572" height="572" rx="40" fill="%s" stroke="#4a2a12" stroke-width="3"/>'
          '<rect x="86" y="86" width="408" height="408" rx="6" fill="#4a3020"/>%s' % (wood, grid))
    g.sprite("JIGSAWS", "JIGSAW_BACK", d)
    d = g.Doc(580, 580)
    frame = d.lin([(0, "#ffe9b8"), (0.5, "#d9a066"), (1, "#8a5a30")])
    d.add('<path d="M4 44 Q4 4 44 4 H536 Q576 4 576 44 V536 Q576 576 536 576 H44 Q4 576 4 536 Z M90 90 V490 H490 V90 Z" '
          'fill-rule="evenodd" fill="%s" stroke="#4a2a12" stroke-width="3"/>'
          '<rect x="88" y="88" width="404" height="404" fill="none" stroke="#4a2a12" stroke-width="3"/>' % frame +
          "".join('<g transform="translate(%d %d)">%s</g>' % (x, y, padlock_free_star())
                  for x, y in ((45, 45), (535, 45), (45, 535), (535, 535))))
    g.sprite("JIGSAWS", "JIGSAW_FRONT", d)


def padlock_free_star():
    return '<polygon points="%s" fill="#fff6b0" stroke="#9a4a06" stroke-width="2"/>' % star_points(5, 18, 8)


# ---------------------------------------------------------------- PARTICLES

BANNERS = [("go", "Go!"), ("cleared", "Cleared!"), ("excellent", "Excellent!"), ("rampage", "Rampage!"),
           ("unstoppable", "Unstoppable!"), ("solving", "Solving..."), ("paused", "Paused")]


def particles(g):
    Doc, sprite = g.Doc, g.sprite
    d = Doc(32, 32)
    d.add('<circle cx="16" cy="16" r="16" fill="%s"/>' % d.rad([(0, "#ffffff", 1), (0.4, "#ffffff", 0.6),
                                                                  (1, "#ffffff", 0)]))
    sprite("PARTICLES", "particle.png", d)
    d = Doc(64, 64)
    d.add('<circle cx="32" cy="32" r="32" fill="%s"/>' % d.rad([(0, "#ffffff", 0.9), (1, "#ffffff", 0)]) +
          '<polygon points="%s" fill="#ffffff" transform="translate(32 32)"/>' % star_points(4, 30, 3))
    sprite("PARTICLES", "flare.png", d)
    for name, fill in (("buttons1.png", "#ffe14d"), ("buttons2.png", "#aee6ff"), ("good.png", "#ffffff"),
                       ("bad.png", "#ffd21a")):
        d = Doc(32, 32)
        d.add('<circle cx="16" cy="16" r="15" fill="%s"/>' % d.rad([(0, fill, 0.6), (1, fill, 0)]) +
              '<polygon points="%s" fill="%s" stroke="#ffffff" stroke-width="1" transform="translate(16 16)"/>'
              % (star_points(5, 13, 5.5), fill))
        sprite("PARTICLES", name, d)
    for n in (5, 10, 15):
        d = Doc(64, 40)
        d.add(text(32, 30, "+%d" % n, 28, "#fff36b", "#6d2c00", 5))
        sprite("PARTICLES", "%d.png" % n, d)
    for key, words in BANNERS:
        # "l_" banners are warm gold, "h_" banners icy blue.
        for prefix in ("l_", "h_"):
            d = Doc(500, 200)
            if prefix == "l_":
                f = d.lin([(0, "#fff6a0"), (0.5, "#ffc23a"), (1, "#ff7a1a")])
                st, glow = "#5b2a08", "#fff3b0"
            else:
                f = d.lin([(0, "#ffffff"), (0.5, "#bfe8ff"), (1, "#4aa8f0")])
                st, glow = "#17406e", "#d9f2ff"
            # Bold letters of this face run about 0.75 em wide; the banner keeps a margin for the rim.
            size = min(110, 440 / (0.75 * len(words)))
            d.add('<ellipse cx="250" cy="100" rx="240" ry="80" fill="%s"/>'
                  % d.rad([(0, glow, 0.6), (1, glow, 0)]))
            d.add(text(250, 100 + size * 0.36, words, size, f, st, size * 0.12))
            sprite("PARTICLES", "%stxt_%s.png" % (prefix, key), d)


# ---------------------------------------------------------------- loose pictures

def pictures(g):
    Doc, picture = g.Doc, g.picture
    for i in range(7):
        d = Doc(W, H)
        d.add(scene(d, i, W, H, 1.0, 0))
        picture("resources/images/zones/background%d.png" % i, d)

    # World map: the sea below the zones and a frame above them.
    d = Doc(W, H)
    sea = d.lin([(0, "#7fd6f0"), (1, "#2a8fc0")])
    rnd = random.Random(5)
    waves = "".join('<path d="M%g %g q12 -6 24 0 t24 0" stroke="#ffffff" stroke-width="2" fill="none" opacity="0.35"/>'
                    % (rnd.random() * W, rnd.random() * H) for _ in range(90))
    d.add('<rect width="1024" height="768" fill="%s"/>%s' % (sea, waves))
    # Shallow water around each zone's island.
    for (x, y), ((dx, dy), pts) in zip(ZONE_POS, ZONE_SHAPES):
        minx, miny = min(p[0] for p in pts), min(p[1] for p in pts)
        path = blob_path([(px - minx + dx + x, py - miny + dy + y) for px, py in pts], 0.35)
        d.add('<path d="%s" fill="#bff3ff" stroke="#bff3ff" stroke-width="36" stroke-linejoin="round" '
              'opacity="0.35"/>' % path)
    g.picture("resources/images/back/bg_map_bottom.png", d)
    d = Doc(W, H)
    frame = d.lin([(0, "#d9a066"), (1, "#8a5a30")])
    d.add('<path d="M0 0 H1024 V768 H0 Z M24 24 Q24 20 44 20 H980 Q1004 20 1004 44 V630 H24 Z" fill-rule="evenodd" '
          'fill="%s"/><path d="M24 630 H1004" stroke="#4a2a12" stroke-width="3"/>'
          '<rect x="22" y="18" width="984" height="614" rx="24" fill="none" stroke="#4a2a12" stroke-width="3"/>' % frame)
    d.add('<g transform="translate(512 700)" fill="#fff6b0" opacity="0.25">%s</g>' % "".join(
        '<circle cx="%d" cy="0" r="3"/>' % x for x in range(-480, 481, 40)))
    plaque = d.lin([(0, "#e8b27a"), (1, "#9a6236")])
    d.add('<path d="M130 0 H510 V34 Q510 52 492 52 H148 Q130 52 130 34 Z" fill="%s" stroke="#4a2a12" '
          'stroke-width="3"/>' % plaque)
    g.picture("resources/images/back/bg_map_top.png", d)

    # Menu backdrop: sky and far hills below, the near hills in front.
    d = Doc(W, H)
    d.add('<rect width="1024" height="768" fill="%s"/>' % d.lin([(0, "#6fc3ff"), (0.6, "#bfe6ff"), (1, "#fff0c7")]))
    d.add('<path d="%s" fill="#9fd98a"/>' % hills(W, 520, 120, 7, 11, H))
    d.add('<path d="%s" fill="#cfe8f7" opacity="0.7"/>' % hills(W, 470, 90, 5, 12, 600))
    g.picture("resources/images/back/bg_menu_bottom.png", d)
    d = Doc(W, H)
    d.add('<path d="%s" fill="#5fae4f"/>' % hills(W, 660, 90, 6, 13, H))
    d.add('<path d="%s" fill="#3f8a3c"/>' % hills(W, 730, 50, 8, 14, H))
    rnd = random.Random(15)
    for _ in range(40):
        d.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (rnd.random() * W, 690 + rnd.random() * 70,
                                                                 2 + rnd.random() * 2.5,
                                                                 rnd.choice(["#ffffff", "#fff07a", "#ff9ab8"])))
    g.picture("resources/images/back/bg_menu_top.png", d)

    achievements_hall(g)
    scores_podium(g)
    tutorial_book(g)

    # Swap panels: the top one closes from above, the bottom one rises to meet it.
    d = Doc(W, H)
    body = d.lin([(0, "#6a3fa0"), (1, "#3a2350")])
    # A scalloped lower edge, traced right to left.
    edge = "".join("Q%d 764 %d 724 " % (x - 32, x - 64) for x in range(1024, 0, -64))
    d.add('<path d="M0 0 H1024 V724 %s Z" fill="%s" stroke="#22123a" stroke-width="3"/>' % (edge, body))
    d.add('<path d="M0 700 H1024" stroke="#ffffff" stroke-width="2" stroke-dasharray="4 10" opacity="0.4"/>')
    d.add('<g transform="translate(512 560)">%s</g>' % logo_small(d, g))
    g.picture("resources/images/back/swap_top.png", d)
    d = Doc(W, H)
    body = d.lin([(0, "#ff9a4a"), (1, "#c04c06")])
    bumps = "".join("Q%d %d %d 340 " % (x + 32, 300, x + 64) for x in range(0, 1024, 64))
    d.add('<path d="M0 340 %s V768 H0 Z" fill="%s" stroke="#7a2a04" stroke-width="3"/>' % (bumps, body))
    d.add("".join('<g transform="translate(%d 560) scale(1.6)">%s</g>' % (80 + k * 130, g.colour_tile(d, c))
                  for k, c in enumerate(g.COLOUR_ORDER)))
    g.picture("resources/images/back/swap_bottom.png", d)

    d = Doc(32, 32)
    d.add('<g transform="scale(0.32) translate(0 -4)">%s</g>' % g.spirit(d, "CHAR", "LAUGH"))
    picture("resources/images/back/icon.png", d)

    for name, fill, lit in (("cursor_seek", "#ffffff", False), ("cursor_down", "#ffd86b", True),
                            ("cursor_point", "#aee6ff", False)):
        d = Doc(32, 32)
        arrow = "M1 1 L1 24 L7 18 L11 28 L16 26 L12 16 L20 16 Z"
        d.add('<path d="%s" fill="#000" opacity="0.3" transform="translate(2 2)"/>'
              '<path d="%s" fill="%s" stroke="#3a2350" stroke-width="2" stroke-linejoin="round"/>' % (arrow, arrow, fill))
        if name == "cursor_point":
            d.add('<polygon points="%s" fill="#ffd86b" transform="translate(24 8)"/>' % star_points(4, 7, 2))
        picture("resources/images/mouse/%s.png" % name, d)

    d = Doc(W, H)
    d.add('<rect width="1024" height="768" fill="%s"/>' % d.lin([(0, "#3a2350"), (0.55, "#a0427a"), (1, "#ff9a4a")]))
    rnd = random.Random(99)
    for _ in range(80):
        d.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#fff6d0" opacity="%.2f"/>'
              % (rnd.random() * W, rnd.random() * H * 0.7, 0.8 + rnd.random() * 1.6, 0.3 + rnd.random() * 0.6))
    d.add('<g transform="translate(212 120)">%s</g>' % logo(d, g))
    picture("splash/splash.png", d)


def starry(d, w, h, seed, colour, n=26):
    rnd = random.Random(seed)
    return "".join('<polygon points="%s" fill="%s" opacity="%.2f" transform="translate(%.1f %.1f) rotate(%d)"/>'
                   % (star_points(5, 6 + rnd.random() * 14, 3 + rnd.random() * 4), colour, 0.1 + rnd.random() * 0.2,
                      rnd.random() * w, rnd.random() * h, rnd.randrange(72)) for _ in range(n))


# The achievements screen's flames that burn on wall torches (the others sit in the two braziers).
TORCH_FLAMES = ((804, 587), (798, 634), (777, 564), (742, 594), (292, 586), (261, 614), (240, 583), (208, 624),
                (123, 602), (109, 621), (70, 612))


def achievements_hall(g):
    """A violet hall; its braziers and torches sit under the flames the screen places."""
    d = g.Doc(W, H)
    d.add('<rect width="1024" height="768" fill="%s"/>' % d.lin([(0, "#2c1f55"), (1, "#6a4aa8")]))
    bricks = "".join('<rect x="%d" y="%d" width="96" height="40" rx="6" fill="#ffffff" opacity="0.04"/>'
                     % (x + (48 if (y // 44) % 2 else 0), y) for y in range(0, 768, 44) for x in range(-48, 1024, 100))
    d.add(bricks + starry(d, W, H, "hall", "#ffe14d", 18))
    d.add('<circle cx="512" cy="330" r="380" fill="%s"/>' % d.rad([(0, "#ffffff", 0.16), (1, "#ffffff", 0)]))
    iron, gold = "#3a2e4a", "#f2c55c"
    # The brazier under the four flames on the right, and the torches below them.
    d.add('<path d="M830 425 H965 Q958 470 897 478 Q836 470 830 425 Z" fill="%s" stroke="%s" stroke-width="3"/>'
          '<rect x="888" y="476" width="18" height="150" fill="%s"/><rect x="860" y="620" width="74" height="14" '
          'rx="5" fill="%s"/>' % (iron, gold, iron, iron))
    # The torch column on the left.
    d.add('<rect x="180" y="530" width="70" height="238" rx="8" fill="%s" stroke="%s" stroke-width="3"/>'
          '<path d="M150 500 H260 Q252 535 205 540 Q158 535 150 500 Z" fill="%s" stroke="%s" stroke-width="3"/>'
          % (iron, gold, iron, gold))
    # A wall torch under every flame the screen places that no brazier holds: its cup's rim just under the
    # flame's foot, its stick below.
    for x, y in TORCH_FLAMES:
        d.add('<path d="M%g %g l-10 -14 h20 Z" fill="%s" stroke="%s" stroke-width="2"/><rect x="%g" y="%g" width="6" '
              'height="40" fill="%s"/>' % (x, y + 13, iron, gold, x - 3, y + 13, iron))
    g.picture("resources/images/back/bg_achievements.png", d)


def scores_podium(g):
    """A sky with a three-step podium: first on the left, second on the right, third in the middle."""
    d = g.Doc(W, H)
    d.add('<rect width="1024" height="768" fill="%s"/>' % d.lin([(0, "#1f4f8a"), (1, "#7cc8f0")]))
    d.add(starry(d, W, H * 0.5, "scores", "#ffffff", 20))
    for x, y in ((160, 110), (520, 60), (880, 130)):
        d.add(cloud(x, y, 1.3, op=0.5))
    d.add('<path d="%s" fill="#5fae4f"/>' % hills(W, 700, 40, 6, 3, H))
    steps = [(70, 410, 300, "#f2b21c", "#a87a08", "1"), (650, 430, 300, "#9fb0c8", "#5f6e86", "2"),
             (365, 565, 300, "#d9864a", "#8a4a1a", "3")]
    for x, top, w, face, side, num in steps:
        body = d.lin([(0, lighten(face, 0.3)), (1, face)])
        d.add('<rect x="%d" y="%d" width="%d" height="%d" rx="14" fill="#000" opacity="0.25" transform="translate(6 8)"/>'
              '<rect x="%d" y="%d" width="%d" height="%d" rx="14" fill="%s" stroke="%s" stroke-width="4"/>'
              '<rect x="%d" y="%d" width="%d" height="16" rx="8" fill="#ffffff" opacity="0.45"/>'
              % (x, top, w, 800 - top, x, top, w, 800 - top, body, darken(side, 0.2), x + 16, top + 8, w - 32))
        # The place number sits low in the middle of the step, below the labels of the entry and, on the
        # right-hand step, clear of the map button in the screen's bottom-right corner (900 to 1000).
        d.add(text(x + w / 2, 752, num, 44, "#ffffff", darken(side, 0.3), 6))
    g.picture("resources/images/back/bg_scores.png", d)


def tutorial_book(g):
    """An open book over the menu backdrop: two light pages for the help columns."""
    d = g.Doc(W, H)
    cover = d.lin([(0, "#8a4fc0"), (1, "#4a2a7a")])
    d.add('<rect x="150" y="72" width="724" height="574" rx="26" fill="#000" opacity="0.3" transform="translate(6 10)"/>'
          '<rect x="150" y="72" width="724" height="574" rx="26" fill="%s" stroke="#2a1650" stroke-width="4"/>' % cover)
    for x, flip in ((168, False), (512, True)):
        paper = d.lin([(0, "#fffdf5"), (1, "#f3e3c0")] if not flip else [(0, "#f3e3c0"), (1, "#fffdf5")], x2=1, y2=0)
        d.add('<rect x="%d" y="90" width="344" height="538" rx="10" fill="%s" stroke="#c99a5c" stroke-width="2"/>'
              % (x, paper))
    d.add('<rect x="500" y="90" width="24" height="538" fill="%s"/>'
          % d.lin([(0, "#000000", 0), (0.5, "#000000", 0.25), (1, "#000000", 0)], x2=1, y2=0))
    d.add('<path d="M512 628 L500 668 L512 660 L524 668 Z" fill="#e24a4a"/>')
    g.picture("resources/images/back/bg_tutorial_bottom.png", d)


def logo_small(d, g):
    ember = d.lin([(0, "#fff36b"), (1, "#e2541a")])
    frost = d.lin([(0, "#ffffff"), (1, "#3a9ae6")])
    return (text(-8, 0, "Ember", 64, ember, "#5b2a08", 8, "end") + text(0, 0, "&amp;", 40, "#ffffff", "#3a2350", 6) +
            text(8, 0, "Frost", 64, frost, "#17406e", 8, "start"))


ZONES = []


def build(g):
    ZONES.extend(g.ZONES)
    advalvas(g)
    other(g)
    zones(g)
    messages(g)
    jigsaws(g)
    particles(g)
    pictures(g)
