"""The drawings of dress-up chapters 3 (a summer by the sea, one dress) and 4 (autumn in town, top and bottom).

Every piece is drawn in the body's coordinates, like the pieces of make_dress_art.py, which imports this file.
"""
from make_dress_art import (ARM_L, ARM_R, CX, EYE_L, EYE_R, FOOT_L, FOOT_R, HAIR, HAIR_DARK, HAIR_LIGHT, LEG_L, LEG_R,
                            LINE, SKIN, blush, face_ellipse, fringe_side, lips, shadow, skull, sleeves, stroke)

HONEY, HONEY_LIGHT, HONEY_DARK = "#a8703f", "#caa062", "#7a4e2c"
ESPRESSO, ESPRESSO_LIGHT, ESPRESSO_DARK = "#4a2e24", "#6b4535", "#301c16"


def dots(points, r, color, opacity=1.0):
    return "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{color}" opacity="{opacity}"/>' for x, y in points)


# ---------------------------------------------------------------- hair, chapter 3

def hair_space_buns():
    buns = "".join(f'<circle cx="{x}" cy="92" r="42" fill="{HONEY}"/><path d="M{x - 26},84 Q{x},62 {x + 26},84" fill="none" '
                   f'stroke="{HONEY_LIGHT}" stroke-width="6" stroke-linecap="round"/>'
                   f'<path d="M{x - 34},118 Q{x},132 {x + 34},118" fill="none" stroke="#f28fb0" stroke-width="8" stroke-linecap="round"/>'
                   for x in (176, 324))
    front = buns + fringe_side(HONEY)
    back = f'<path d="M168,200 Q160,292 196,312 L304,312 Q340,292 332,200 Z" fill="{HONEY_DARK}"/>'
    return front, back


def hair_side_braid():
    links = "".join(f'<ellipse cx="{x}" cy="{y}" rx="24" ry="18" fill="{HONEY_LIGHT if i % 2 else HONEY}" transform="rotate({-20 + 6 * i} {x} {y})"/>'
                    for i, (x, y) in enumerate(((326, 250), (334, 290), (338, 330), (336, 370), (330, 410), (322, 450))))
    front = (skull(HONEY) + f'<path d="M160,214 Q170,130 250,112 Q310,130 332,220 Q300,160 230,150 Q190,170 160,214 Z" fill="{HONEY}"/>'
             + links + f'<path d="M312,478 L332,478 L344,520 Q322,530 300,520 Z" fill="{HONEY}"/>'
             '<rect x="308" y="466" width="30" height="14" rx="6" fill="#4fb0c6"/>')
    back = f'<path d="M166,200 Q158,284 196,304 L304,304 Q342,284 334,200 Z" fill="{HONEY_DARK}"/>'
    return front, back


def hair_beach_waves():
    left = "M168,196 Q140,260 160,320 Q176,370 150,420 Q136,470 164,530 Q150,560 180,590 L204,560 Q186,520 196,470 Q212,420 192,370 Q176,320 194,262 Z"
    right = _mirror_path(left)
    back = (f'<path d="M160,190 Q128,330 150,440 Q132,520 170,600 L330,600 Q368,520 350,440 Q372,330 340,190 Z" fill="{HONEY_DARK}"/>')
    front = (f'<path d="M160,216 Q150,100 250,92 Q350,100 340,216 Q322,150 262,128 L250,150 L238,128 Q178,150 160,216 Z" fill="{HONEY}"/>'
             f'<path d="{left}" fill="{HONEY}"/><path d="{right}" fill="{HONEY}"/>'
             f'<path d="M178,320 Q166,380 186,440 M322,320 Q334,380 314,440" fill="none" stroke="{HONEY_LIGHT}" stroke-width="5" stroke-linecap="round" opacity="0.8"/>')
    return front, back


def _mirror_path(path):
    out = []
    for token in path.split():
        head = token[0] if token[0].isalpha() else ""
        body = token[1:] if head else token
        if "," in body:
            x, y = body.split(",")
            out.append(f"{head}{500 - float(x):g},{y}")
        else:
            out.append(token)
    return " ".join(out)


def hair_half_up_bow():
    back = f'<path d="M162,190 Q146,340 166,520 L334,520 Q354,340 338,190 Z" fill="{HONEY_DARK}"/>'
    bow = ('<path d="M250,118 L206,92 Q196,118 206,144 Z M250,118 L294,92 Q304,118 294,144 Z" fill="#f6f0e4" stroke="#e0cfae" stroke-width="3"/>'
           '<circle cx="250" cy="118" r="10" fill="#e0cfae"/>')
    front = (skull(HONEY) + f'<path d="M162,212 Q156,300 172,380 L192,380 Q180,300 190,214 Z M338,212 Q344,300 328,380 L308,380 Q320,300 310,214 Z" fill="{HONEY}"/>'
             f'<path d="M182,150 Q250,128 318,150" fill="none" stroke="{HONEY_LIGHT}" stroke-width="6" stroke-linecap="round" opacity="0.7"/>' + bow)
    return front, back


def hair_wet(color, dark):
    drops = "".join(f'<path d="M{x},{y} q6,10 0,14 q-6,-4 0,-14 z" fill="#bfe6ff" opacity="0.95"/>' for x, y in ((184, 340), (318, 372), (204, 460), (296, 246), (246, 84)))
    back = f'<path d="M164,190 Q150,380 176,560 L324,560 Q350,380 336,190 Z" fill="{dark}"/>'
    front = (f'<path d="M160,215 Q150,96 250,92 Q350,96 340,215 Q330,170 250,150 Q170,170 160,215 Z" fill="{color}"/>'
             f'<path d="M162,210 L172,520 Q180,540 190,520 L194,220 Z" fill="{color}"/><path d="M338,210 L328,520 Q320,540 310,520 L306,220 Z" fill="{color}"/>'
             + drops)
    return front, back


def hair_fluffy(color, dark, light, length):
    """Blow-dried volume: round curls down to the given height."""
    curls = [(158, 220, 42), (342, 220, 42), (150, 296, 44), (350, 296, 44), (158, 372, 42), (342, 372, 42)]
    curls += [(170, y, 36) for y in range(430, length, 60)] + [(330, y, 36) for y in range(430, length, 60)]
    back = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{dark}"/>' for x, y, r in curls + [(250, 140, 92)])
    front = (fringe_side(color)
             + "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{color}"/>' for x, y, r in ((180, 116, 32), (320, 116, 32), (250, 94, 38), (160, 196, 24), (340, 196, 24)))
             + "".join(f'<path d="M{x - 10},{y} q10,-14 20,0" fill="none" stroke="{light}" stroke-width="5" stroke-linecap="round"/>' for x, y in ((180, 108), (320, 108), (250, 84))))
    return front, back


# ---------------------------------------------------------------- dresses, chapter 3

BODICE = "M182,400 Q250,386 318,400 L320,470 Q312,540 318,600"


def skirt_half_width(y, waist_y, waist, hem_y, hem):
    """Half the width of a dress at height y: straight to the waist, then flaring to the hem."""
    if y <= waist_y:
        return waist
    return waist + (hem - waist) * (y - waist_y) / (hem_y - waist_y)


def dress_sundress():
    flowers = "".join(f'<circle cx="{x}" cy="{y}" r="7" fill="#ffffff" opacity="0.9"/><circle cx="{x}" cy="{y}" r="3" fill="#f29e38"/>'
                      for x, y in ((210, 470), (290, 500), (240, 560), (190, 690), (300, 720), (250, 790), (160, 810), (340, 800), (220, 640), (280, 620)))
    return ('<path d="M182,400 Q250,386 318,400 L320,470 Q312,540 318,600 L372,840 Q250,868 128,840 L182,600 Q188,540 180,470 Z" fill="#f7c948"/>'
            '<path d="M198,402 L206,344 M302,402 L294,344" stroke="#f7c948" stroke-width="7" stroke-linecap="round"/>'
            '<path d="M184,598 Q250,614 316,598" fill="none" stroke="#ffffff" stroke-width="8"/>'
            + flowers
            + '<path d="M136,830 Q250,858 364,830" fill="none" stroke="#e8a92a" stroke-width="6"/>')


def dress_polka():
    polka = "".join(f'<circle cx="{x + (y // 40 % 2) * 18}" cy="{y}" r="6" fill="#ffffff"/>' for x in range(142, 360, 36) for y in range(420, 890, 40)
                    if abs(x + (y // 40 % 2) * 18 - 250) < skirt_half_width(y, 600, 68, 900, 130) - 12)
    return ("".join(f'<ellipse cx="{x}" cy="380" rx="34" ry="30" fill="#2d3f73"/>' for x in (172, 328))
            + '<path d="M176,360 Q250,342 324,360 L320,470 Q312,540 318,600 L380,900 Q250,924 120,900 L182,600 Q188,540 180,470 Z" fill="#2d3f73"/>'
            + polka
            + '<path d="M222,356 Q250,392 278,356" fill="#ffffff"/>'
            '<rect x="180" y="588" width="140" height="22" rx="8" fill="#c8283c"/>')


def dress_wrap():
    return ('<path d="M176,362 Q250,344 324,362 L320,470 Q312,540 318,600 L360,880 Q300,900 250,870 Q190,910 140,880 L182,600 Q188,540 180,470 Z" fill="#4f9a78"/>'
            '<path d="M204,350 L276,540 M296,350 L236,470" stroke="#3c7c5e" stroke-width="6" stroke-linecap="round"/>'
            '<path d="M216,346 L250,420 L284,346 Z" fill="#f7d5c2"/>'
            '<path d="M184,596 Q250,612 316,596" fill="none" stroke="#3c7c5e" stroke-width="10"/>'
            '<path d="M300,604 Q330,660 318,720 M300,604 Q350,640 356,700" fill="none" stroke="#3c7c5e" stroke-width="9" stroke-linecap="round"/>'
            + "".join(stroke([a[0], a[1]], 46, "#4f9a78") for a in (ARM_L, ARM_R)))


def dress_sequin():
    scales = "".join(f'<circle cx="{x + (y // 24 % 2) * 9}" cy="{y}" r="6" fill="{("#f7b6d2", "#e6e9f5", "#f2d97a")[(x + y) % 3]}" opacity="0.85"/>'
                     for x in range(150, 350, 18) for y in range(424, 784, 24)
                     if abs(x + (y // 24 % 2) * 9 - 250) < skirt_half_width(y, 600, 66, 780, 96) - 8)
    return ('<path d="M196,384 L318,408 L320,470 Q312,540 318,600 L346,780 Q250,800 154,780 L182,600 Q188,540 180,470 Z" fill="#c97aa8"/>'
            + scales
            + '<path d="M318,408 L300,346" stroke="#c97aa8" stroke-width="12" stroke-linecap="round"/>'
            '<path d="M196,384 Q260,380 318,408" fill="none" stroke="#f7e3ee" stroke-width="5"/>')


# ---------------------------------------------------------------- shoes, chapter 3

def shoes_espadrilles():
    return "".join(f'<path d="M{x - 30},{y + 10} Q{x - 30},{y - 16} {x},{y - 18} Q{x + 30},{y - 16} {x + 32},{y + 10} Z" fill="#e8eef6"/>'
                   f'<path d="M{x - 28},{y - 6} L{x + 30},{y - 6}" stroke="#4f7fc2" stroke-width="4"/>'
                   f'<rect x="{x - 34}" y="{y + 6}" width="68" height="14" rx="6" fill="#d9b47a"/>'
                   + "".join(f'<path d="M{x - 30 + 8 * i},{y + 8} L{x - 26 + 8 * i},{y + 18}" stroke="#b88f55" stroke-width="2"/>' for i in range(8))
                   for x, y in (FOOT_L, FOOT_R))


def shoes_jelly():
    return "".join(f'<ellipse cx="{x}" cy="{y + 12}" rx="33" ry="9" fill="#f49cc0" opacity="0.9"/>'
                   f'<path d="M{x - 24},{y + 8} Q{x},{y - 26} {x + 24},{y + 8}" fill="none" stroke="#f49cc0" stroke-width="7" opacity="0.85"/>'
                   f'<path d="M{x - 14},{y + 6} L{x - 2},{y - 14} M{x + 14},{y + 6} L{x + 2},{y - 14} M{x - 24},{y - 2} L{x + 24},{y - 2}" stroke="#f9c3da" stroke-width="5" stroke-linecap="round"/>'
                   for x, y in (FOOT_L, FOOT_R))


def shoes_mary_janes():
    return "".join(f'<path d="M{x - 28},{y + 12} Q{x - 30},{y - 14} {x},{y - 14} Q{x + 30},{y - 14} {x + 30},{y + 12} Z" fill="#c8283c"/>'
                   f'<path d="M{x - 26},{y - 22} L{x + 26},{y - 22}" stroke="#c8283c" stroke-width="6" stroke-linecap="round"/>'
                   f'<circle cx="{x + 16}" cy="{y - 22}" r="5" fill="#f2d97a"/>'
                   f'<ellipse cx="{x - 10}" cy="{y - 6}" rx="8" ry="3" fill="#ffffff" opacity="0.5"/>'
                   for x, y in (FOOT_L, FOOT_R))


def shoes_wedges():
    return "".join(f'<path d="M{x - 30},{y + 2} L{x + 32},{y + 2} L{x + 30},{y + 30} L{x - 10},{y + 30} Z" fill="#c9996a"/>'
                   + "".join(f'<circle cx="{x - 20 + 10 * i}" cy="{y + 16}" r="2" fill="#a77b50"/>' for i in range(5))
                   + f'<path d="M{x - 24},{y - 2} Q{x},{y - 26} {x + 26},{y - 2}" fill="none" stroke="#f2efe6" stroke-width="8"/>'
                   f'<path d="M{x - 20},{y - 34} L{x + 20},{y - 34}" stroke="#f2efe6" stroke-width="5" stroke-linecap="round"/>'
                   for x, y in (FOOT_L, FOOT_R))


# ---------------------------------------------------------------- accessories, chapter 3

def acc_sun_hat():
    return ('<ellipse cx="250" cy="128" rx="160" ry="36" fill="#e9c98a"/>'
            '<path d="M170,128 Q170,40 250,38 Q330,40 330,128 Z" fill="#ddb874"/>'
            '<path d="M172,112 Q250,96 328,112 L328,128 Q250,112 172,128 Z" fill="#4fb0c6"/>'
            '<path d="M320,122 Q350,150 340,190 M320,122 Q360,134 372,170" fill="none" stroke="#4fb0c6" stroke-width="7" stroke-linecap="round"/>'
            + "".join(f'<path d="M{x},{100} L{x + 6},{126}" stroke="#c9a25e" stroke-width="2"/>' for x in range(186, 320, 16)))


def acc_heart_sunglasses():
    heart = lambda x, y: (f'M{x},{y + 18} C{x - 34},{y - 4} {x - 24},{y - 30} {x},{y - 14} '
                          f'C{x + 24},{y - 30} {x + 34},{y - 4} {x},{y + 18} Z')
    return ("".join(f'<path d="{heart(ex, ey + 2)}" fill="#e0487a" fill-opacity="0.75" stroke="#b3305c" stroke-width="4"/>' for ex, ey in (EYE_L, EYE_R))
            + '<path d="M242,206 Q250,200 258,206" fill="none" stroke="#b3305c" stroke-width="4"/>'
            '<path d="M192,202 L172,196 M308,202 L328,196" stroke="#b3305c" stroke-width="4" stroke-linecap="round"/>')


def acc_shell_necklace():
    shells = "".join(f'<path d="M{x - 9},{y} Q{x},{y - 16} {x + 9},{y} Q{x},{y + 6} {x - 9},{y} Z" fill="{c}" stroke="#c9a88a" stroke-width="1.5"/>'
                     for x, y, c in ((206, 330, "#fbe9dc"), (226, 344, "#f7d3c4"), (250, 350, "#fff4ea"), (274, 344, "#f7d3c4"), (294, 330, "#fbe9dc")))
    return '<path d="M196,310 Q250,360 304,310" fill="none" stroke="#8a6a4a" stroke-width="3"/>' + shells


def acc_hair_flower():
    petals = "".join(f'<ellipse cx="{330 + 20 * c:.1f}" cy="{150 + 20 * s:.1f}" rx="16" ry="10" fill="#ef5f6f" transform="rotate({a} {330 + 20 * c:.1f} {150 + 20 * s:.1f})"/>'
                     for c, s, a in ((1, 0, 0), (0.31, 0.95, 72), (-0.81, 0.59, 144), (-0.81, -0.59, 216), (0.31, -0.95, 288)))
    return (petals + '<circle cx="330" cy="150" r="8" fill="#f7d35e"/>'
            '<path d="M330,150 L350,126" stroke="#f7d35e" stroke-width="3" stroke-linecap="round"/>'
            '<ellipse cx="306" cy="176" rx="14" ry="6" fill="#4f9a78" transform="rotate(-30 306 176)"/>')


# ---------------------------------------------------------------- make-up and face care

def freckles():
    return dots(((200, 236), (212, 244), (196, 250), (222, 238), (300, 236), (288, 244), (304, 250), (278, 238), (250, 232)), 2.5, "#b9775a", 0.8)


def glitter_liner(color):
    out = ""
    for ex, ey in (EYE_L, EYE_R):
        out += f'<path d="M{ex - 18},{ey - 6} Q{ex},{ey - 18} {ex + 20},{ey - 8}" fill="none" stroke="{color}" stroke-width="4" stroke-linecap="round"/>'
        out += dots(((ex - 10, ey - 20), (ex + 2, ey - 24), (ex + 14, ey - 18)), 2.2, "#ffffff", 0.95)
    return out


def cat_eye():
    out = ""
    for ex, ey in (EYE_L, EYE_R):
        side = 1 if ex > CX else -1
        out += (f'<path d="M{ex - 18 * side},{ey - 4} Q{ex},{ey - 16} {ex + 18 * side},{ey - 6} L{ex + 32 * side},{ey - 18} L{ex + 16 * side},{ey - 2} Z" '
                f'fill="#1e1416"/>')
    return out


def cucumber_slices():
    out = f'<path d="{face_ellipse(74, 88)}" fill="#fffaf2" opacity="0.55"/>'
    for ex, ey in (EYE_L, EYE_R):
        out += (f'<circle cx="{ex}" cy="{ey}" r="23" fill="#4f8a3c"/><circle cx="{ex}" cy="{ey}" r="19" fill="#cfe8a8"/>'
                + "".join(f'<circle cx="{ex + 9 * dx}" cy="{ey + 9 * dy}" r="2.4" fill="#f4fbe6"/>' for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, -0.7), (0.7, -0.7), (-0.7, 0.7))))
    return out


def eye_patches():
    out = ""
    for ex, ey in (EYE_L, EYE_R):
        side = 1 if ex > CX else -1
        out += (f'<path d="M{ex - 22 * side},{ey + 12} Q{ex},{ey + 40} {ex + 26 * side},{ey + 8} Q{ex + 4 * side},{ey + 22} {ex - 22 * side},{ey + 12} Z" fill="#f2d27a" opacity="0.9"/>'
                f'<path d="M{ex - 10 * side},{ey + 20} Q{ex},{ey + 28} {ex + 12 * side},{ey + 18}" fill="none" stroke="#fff4c8" stroke-width="3" stroke-linecap="round"/>')
    return out


def one_eye_wink():
    ex, ey = EYE_L
    return (f'<ellipse cx="{ex}" cy="{ey}" rx="19" ry="15" fill="{SKIN}"/>'
            f'<path d="M{ex - 16},{ey + 2} Q{ex - 2},{ey - 10} {ex + 16},{ey + 2}" fill="none" stroke="{LINE}" stroke-width="4" stroke-linecap="round"/>'
            f'<path d="M{ex - 14},{ey + 6} L{ex - 20},{ey + 2} M{ex + 14},{ey + 6} L{ex + 20},{ey + 2}" stroke="{LINE}" stroke-width="2.5" stroke-linecap="round"/>'
            '<path d="M330,168 l5,-12 l5,12 l12,5 l-12,5 l-5,12 l-5,-12 l-12,-5 z" fill="#fff3a8"/>')


def lash_blink():
    """Closed eyes with long lashes."""
    out = ""
    for ex, ey in (EYE_L, EYE_R):
        out += (f'<ellipse cx="{ex}" cy="{ey}" rx="19" ry="15" fill="{SKIN}"/>'
                f'<path d="M{ex - 17},{ey} Q{ex},{ey + 12} {ex + 17},{ey}" fill="none" stroke="{LINE}" stroke-width="4.5" stroke-linecap="round"/>'
                + "".join(f'<path d="M{ex + dx},{ey + 6 - abs(dx) // 6} L{ex + dx * 1.3:.0f},{ey + 15 - abs(dx) // 6}" stroke="{LINE}" stroke-width="2.5" stroke-linecap="round"/>' for dx in (-12, -4, 4, 12)))
    return out


# ---------------------------------------------------------------- hair, chapter 4

def hair_pixie():
    front = (f'<path d="M162,236 Q140,96 252,86 Q360,92 340,230 Q334,180 316,160 Q270,176 220,150 Q196,176 176,170 Q166,200 162,236 Z" fill="{ESPRESSO}"/>'
             f'<path d="M220,150 Q190,200 168,214" fill="none" stroke="{ESPRESSO}" stroke-width="16" stroke-linecap="round"/>'
             f'<path d="M200,110 Q250,94 300,110" fill="none" stroke="{ESPRESSO_LIGHT}" stroke-width="6" stroke-linecap="round" opacity="0.8"/>')
    back = f'<path d="M170,200 Q168,266 196,280 L304,280 Q332,266 330,200 Z" fill="{ESPRESSO_DARK}"/>'
    return front, back


def hair_twin_tails():
    tails = "".join(f'<path d="M{x},250 Q{x + 30 * s},340 {x + 6 * s},430 Q{x - 8 * s},480 {x + 16 * s},520 Q{x - 30 * s},480 {x - 22 * s},420 Q{x - 16 * s},330 {x},250 Z" fill="{ESPRESSO}"/>'
                    f'<rect x="{x - 14}" y="246" width="28" height="16" rx="7" fill="#d8883a"/>' for x, s in ((168, -1), (332, 1)))
    front = skull(ESPRESSO) + fringe_side(ESPRESSO) + tails
    back = f'<path d="M168,200 Q160,276 196,296 L304,296 Q340,276 332,200 Z" fill="{ESPRESSO_DARK}"/>'
    return front, back


def hair_top_knot():
    front = (f'<ellipse cx="250" cy="62" rx="38" ry="30" fill="{ESPRESSO}"/>'
             f'<path d="M222,60 Q250,36 278,60" fill="none" stroke="{ESPRESSO_LIGHT}" stroke-width="6" stroke-linecap="round"/>'
             f'<rect x="226" y="84" width="48" height="12" rx="6" fill="{ESPRESSO_DARK}"/>'
             + skull(ESPRESSO)
             + f'<path d="M180,150 Q250,110 320,150 M196,170 Q250,130 304,170" fill="none" stroke="{ESPRESSO_LIGHT}" stroke-width="5" stroke-linecap="round" opacity="0.6"/>')
    back = f'<path d="M168,200 Q164,266 196,284 L304,284 Q336,266 332,200 Z" fill="{ESPRESSO_DARK}"/>'
    return front, back


def hair_blunt_bangs():
    back = f'<path d="M158,180 L150,600 L350,600 L342,180 Z" fill="{ESPRESSO_DARK}"/>'
    front = (f'<path d="M156,230 Q150,90 250,88 Q350,90 344,230 L344,176 L156,176 Z" fill="{ESPRESSO}"/>'
             f'<path d="M166,168 L334,168 L336,186 L164,186 Z" fill="{ESPRESSO}"/>'
             f'<path d="M158,200 L160,560 L190,560 L188,210 Z M342,200 L340,560 L310,560 L312,210 Z" fill="{ESPRESSO}"/>'
             f'<path d="M200,108 Q250,96 300,108" fill="none" stroke="{ESPRESSO_LIGHT}" stroke-width="7" stroke-linecap="round" opacity="0.7"/>')
    return front, back


# ---------------------------------------------------------------- tops, chapter 4

TORSO_TOP = "M156,336 Q250,312 344,336 L330,470 Q320,560 326,640 Q250,656 174,640 Q180,560 170,470 Z"


def top_cable_knit():
    cables = "".join(f'<path d="M{x},350 ' + " ".join(f"Q{x + 10},{y + 10} {x},{y + 20} Q{x - 10},{y + 30} {x},{y + 40}" for y in range(350, 620, 40)) + '" fill="none" stroke="#e2d2b2" stroke-width="5"/>'
                     for x in (210, 250, 290))
    return (sleeves("#f3e6cc", 3, 54)
            + f'<path d="{TORSO_TOP}" fill="#f3e6cc"/>' + cables
            + '<path d="M204,326 Q250,350 296,326" fill="none" stroke="#e2d2b2" stroke-width="12" stroke-linecap="round"/>'
            + '<rect x="176" y="620" width="148" height="24" rx="8" fill="#e2d2b2"/>'
            + "".join(f'<rect x="{a[2][0] - 26}" y="{a[2][1] - 16}" width="52" height="22" rx="9" fill="#e2d2b2"/>' for a in (ARM_L, ARM_R)))


def top_denim_jacket():
    return (sleeves("#5b7fb8", 3, 56)
            + f'<path d="{TORSO_TOP}" fill="#5b7fb8"/>'
            + '<path d="M222,330 L250,400 L278,330 Q250,320 222,330 Z" fill="#f5f5f0"/>'
            + '<path d="M200,326 L236,400 L222,420 L188,346 Z M300,326 L264,400 L278,420 L312,346 Z" fill="#4a6aa0"/>'
            + '<path d="M250,400 L250,648" stroke="#3f5d8f" stroke-width="4"/>'
            + "".join(f'<rect x="{x}" y="440" width="44" height="34" rx="4" fill="#4a6aa0" stroke="#c9a052" stroke-width="2"/>' for x in (190, 266))
            + "".join(f'<circle cx="262" cy="{y}" r="5" fill="#c9a052"/>' for y in (430, 500, 570))
            + "".join(f'<rect x="{a[2][0] - 26}" y="{a[2][1] - 16}" width="52" height="20" rx="6" fill="#4a6aa0"/>' for a in (ARM_L, ARM_R)))


def top_turtleneck():
    return (sleeves("#2e2a38", 3, 46)
            + f'<path d="{TORSO_TOP}" fill="#2e2a38"/>'
            + '<rect x="216" y="282" width="68" height="60" rx="18" fill="#2e2a38"/>'
            + '<path d="M220,300 L280,300 M220,316 L280,316 M220,332 L280,332" stroke="#443e52" stroke-width="4"/>'
            + '<path d="M236,380 L236,620 M264,380 L264,620" stroke="#3a3546" stroke-width="3"/>')


def top_plaid_blazer():
    checks = "".join(f'<path d="M180,{y} L320,{y}" stroke="#5a3a28" stroke-width="4" opacity="0.5"/>' for y in range(360, 640, 30)) + \
        "".join(f'<path d="M{x},344 L{x},640" stroke="#5a3a28" stroke-width="4" opacity="0.5"/>' for x in range(190, 320, 30))
    return (sleeves("#9c6a44", 3, 54)
            + f'<path d="{TORSO_TOP}" fill="#9c6a44"/>{checks}'
            + '<path d="M220,330 L250,470 L280,330 Z" fill="#f5f0e6"/>'
            + '<path d="M206,326 L250,480 L226,490 L186,360 Z M294,326 L250,480 L274,490 L314,360 Z" fill="#7a4e30"/>'
            + "".join(f'<circle cx="250" cy="{y}" r="6" fill="#3a2418"/>' for y in (520, 570))
            + "".join(f'<rect x="{a[2][0] - 26}" y="{a[2][1] - 16}" width="52" height="20" rx="6" fill="#7a4e30"/>' for a in (ARM_L, ARM_R)))


# ---------------------------------------------------------------- bottoms, chapter 4

def bottom_corduroy():
    legs = "".join(stroke(l, 68, "#c9963a") for l in (LEG_L, LEG_R))
    ribs = "".join(f'<path d="M{l[0][0] + dx},{670} L{l[2][0] + dx},{990}" stroke="#b07f2c" stroke-width="3"/>' for l in (LEG_L, LEG_R) for dx in (-20, -8, 4, 16))
    return ('<path d="M170,630 L330,630 L340,720 L170,720 Z" fill="#c9963a"/>' + legs + ribs
            + '<rect x="170" y="630" width="160" height="20" rx="6" fill="#b07f2c"/><circle cx="250" cy="640" r="5" fill="#f2d97a"/>')


def bottom_tartan_mini():
    # Lines kept inside the skirt, which widens from 76 to 102 either side between its waist and its hem.
    half = lambda y: 76 + 26 * (y - 628) / 142
    lines = ("".join(f'<path d="M{250 - half(y) + 4:.0f},{y} L{250 + half(y) - 4:.0f},{y}" stroke="#1f2d4a" stroke-width="8" opacity="0.6"/>' for y in range(660, 770, 36))
             + "".join(f'<path d="M{250 + f * 72:.0f},646 L{250 + f * 98:.0f},768" stroke="#1f2d4a" stroke-width="8" opacity="0.6"/>' for f in (-0.75, -0.25, 0.25, 0.75))
             + "".join(f'<path d="M{250 + f * 72 + 12:.0f},646 L{250 + f * 98 + 12:.0f},768" stroke="#f2d97a" stroke-width="2"/>' for f in (-0.75, -0.25, 0.25, 0.75)))
    return ('<path d="M174,628 L326,628 L352,770 Q250,786 148,770 Z" fill="#b8323c"/>'
            f'{lines}<rect x="172" y="624" width="156" height="22" rx="6" fill="#8f2430"/>')


def bottom_wide_jeans():
    return ('<path d="M170,628 L330,628 L346,720 L362,1006 L262,1006 L252,720 L248,720 L238,1006 L138,1006 L154,720 Z" fill="#6d8fc4"/>'
            '<rect x="170" y="628" width="160" height="22" rx="6" fill="#5a7bb0"/>'
            '<path d="M250,650 L250,720" stroke="#4a6aa0" stroke-width="3"/>'
            '<path d="M190,700 L176,1000 M310,700 L324,1000" stroke="#8eacd8" stroke-width="6" opacity="0.6"/>'
            '<path d="M140,996 L238,996 M262,996 L360,996" stroke="#4a6aa0" stroke-width="4"/>')


def bottom_leather_midi():
    return ('<path d="M176,628 L324,628 L340,900 Q250,916 160,900 Z" fill="#2a2226"/>'
            '<path d="M206,660 Q200,780 194,890" fill="none" stroke="#6a5a62" stroke-width="8" stroke-linecap="round" opacity="0.55"/>'
            '<rect x="174" y="624" width="152" height="22" rx="6" fill="#1c1618"/><rect x="236" y="626" width="28" height="18" rx="3" fill="none" stroke="#c9a052" stroke-width="3"/>'
            '<path d="M290,760 L296,900" stroke="#3a3036" stroke-width="4"/>')


# ---------------------------------------------------------------- shoes, chapter 4

def shoes_chelsea():
    return "".join(f'<path d="M{x - 24},{y - 70} L{x + 20},{y - 70} L{x + 22},{y - 16} Q{x + 36},{y - 8} {x + 36},{y + 16} L{x - 30},{y + 16} Z" fill="#6b4226"/>'
                   f'<path d="M{x - 14},{y - 66} L{x - 10},{y - 24} L{x + 6},{y - 24} L{x + 10},{y - 66} Z" fill="#3a2a22"/>'
                   f'<rect x="{x - 32}" y="{y + 8}" width="70" height="12" rx="4" fill="#2a1c16"/>'
                   for x, y in (FOOT_L, FOOT_R))


def shoes_loafers():
    return "".join(f'<path d="M{x - 28},{y + 12} Q{x - 30},{y - 14} {x},{y - 16} Q{x + 30},{y - 14} {x + 32},{y + 12} Z" fill="#5a2e22"/>'
                   f'<rect x="{x - 14}" y="{y - 10}" width="28" height="8" rx="3" fill="#3e1e16"/>'
                   f'<circle cx="{x}" cy="{y - 6}" r="3" fill="#c9a052"/>'
                   f'<rect x="{x - 32}" y="{y + 8}" width="66" height="8" rx="3" fill="#2a1410"/>'
                   for x, y in (FOOT_L, FOOT_R))


def shoes_high_tops():
    return "".join(f'<path d="M{x - 26},{y - 60} L{x + 18},{y - 60} L{x + 20},{y - 16} Q{x + 36},{y - 6} {x + 36},{y + 14} L{x - 30},{y + 14} Z" fill="#c8383c"/>'
                   f'<rect x="{x - 32}" y="{y + 4}" width="70" height="14" rx="5" fill="#f5f5f0"/>'
                   f'<circle cx="{x - 18}" cy="{y - 34}" r="9" fill="#f5f5f0"/>'
                   + "".join(f'<path d="M{x - 4},{y - 52 + 10 * i} L{x + 14},{y - 52 + 10 * i}" stroke="#f5f5f0" stroke-width="3" stroke-linecap="round"/>' for i in range(4))
                   for x, y in (FOOT_L, FOOT_R))


def shoes_knee_boots():
    return "".join(f'<path d="M{x - 30},{y - 200} L{x + 26},{y - 200} L{x + 24},{y - 16} Q{x + 36},{y - 8} {x + 36},{y + 16} L{x - 30},{y + 16} Z" fill="#22202a"/>'
                   f'<path d="M{x - 30},{y - 196} L{x + 26},{y - 196}" stroke="#3a3644" stroke-width="8"/>'
                   f'<path d="M{x - 16},{y - 180} Q{x - 20},{y - 100} {x - 14},{y - 30}" fill="none" stroke="#4a4656" stroke-width="5" opacity="0.7"/>'
                   f'<rect x="{x + 14}" y="{y + 10}" width="14" height="18" fill="#16141a"/>'
                   for x, y in (FOOT_L, FOOT_R))


# ---------------------------------------------------------------- accessories, chapter 4

def acc_beanie():
    return ('<path d="M160,150 Q160,40 250,36 Q340,40 340,150 Z" fill="#d8a03a"/>'
            + "".join(f'<path d="M{x},{60 if abs(x - 250) < 60 else 80} L{x},140" stroke="#c08a2a" stroke-width="5"/>' for x in range(180, 330, 20))
            + '<rect x="154" y="130" width="192" height="34" rx="14" fill="#c08a2a"/><circle cx="250" cy="34" r="22" fill="#f3e6cc"/>')


def acc_scarf():
    return ('<path d="M196,300 Q250,340 304,300 L314,340 Q250,380 186,340 Z" fill="#b8323c"/>'
            '<path d="M270,330 L296,470 L262,476 L250,340 Z" fill="#b8323c"/>'
            + "".join(f'<path d="M{x},{300 + abs(x - 250) * 0.2} L{x},{360}" stroke="#1f2d4a" stroke-width="5" opacity="0.6"/>' for x in (214, 238, 262, 286))
            + '<path d="M264,420 L294,414 M268,446 L298,440" stroke="#1f2d4a" stroke-width="5" opacity="0.6"/>'
            + "".join(f'<path d="M{x},474 L{x + 2},490" stroke="#b8323c" stroke-width="3"/>' for x in (266, 274, 282, 290)))


def acc_hoops():
    return "".join(f'<circle cx="{x}" cy="252" r="16" fill="none" stroke="#d8b04a" stroke-width="4"/><circle cx="{x - 6}" cy="240" r="2" fill="#fff4c2"/>' for x in (170, 330))


def acc_headphones():
    return ('<path d="M162,206 Q160,70 250,66 Q340,70 338,206" fill="none" stroke="#4a4e5c" stroke-width="14" stroke-linecap="round"/>'
            + "".join(f'<rect x="{x - 20}" y="180" width="40" height="64" rx="16" fill="#7fb5c9"/><rect x="{x - 12}" y="192" width="24" height="40" rx="10" fill="#5a95ab"/>' for x in (160, 340)))


def wardrobe_3(c, hair_option, option, boxes, face):
    face_box, top_box, bottom_box, shoe_box, dress_box = boxes
    head = (60, 0, 380, 320)
    return [
        hair_option(c, 1, "Space buns", 0, hair_space_buns()),
        hair_option(c, 2, "Beach waves", 0, hair_beach_waves()),
        hair_option(c, 3, "Side braid", 400, hair_side_braid()),
        hair_option(c, 4, "Half-up with a bow", 500, hair_half_up_bow()),
        hair_option(c, 5, "Sea-washed hair", 0, hair_wet(HONEY, HONEY_DARK)),
        hair_option(c, 6, "Sun-dried curls", 0, hair_fluffy(HONEY, HONEY_DARK, HONEY_LIGHT, 520)),
        option(c, "Dress", 1, "Yellow sundress", 0, dress_sundress(), dress_box),
        option(c, "Dress", 2, "Polka-dot tea dress", 0, dress_polka(), dress_box),
        option(c, "Dress", 3, "Green wrap dress", 450, dress_wrap(), dress_box),
        option(c, "Dress", 4, "Sequin party dress", 600, dress_sequin(), dress_box),
        option(c, "Shoes", 1, "Espadrilles", 0, shoes_espadrilles(), shoe_box),
        option(c, "Shoes", 2, "Jelly sandals", 0, shoes_jelly(), shoe_box),
        option(c, "Shoes", 3, "Red Mary Janes", 350, shoes_mary_janes(), shoe_box),
        option(c, "Shoes", 4, "Cork wedges", 450, shoes_wedges(), shoe_box),
        option(c, "Accessory", 1, "Heart sunglasses", 0, acc_heart_sunglasses(), head),
        option(c, "Accessory", 2, "Straw sun hat", 0, acc_sun_hat(), head),
        option(c, "Accessory", 3, "Shell necklace", 350, acc_shell_necklace(), (150, 280, 200, 100)),
        option(c, "Accessory", 4, "Hibiscus flower", 450, acc_hair_flower(), head),
        option(c, "Makeup", 1, "Sun-kissed freckles", 0, freckles() + lips("#d98a88", shine=False), face_box),
        option(c, "Makeup", 2, "Coral lip", 0, blush("#ff9f80", 0.4) + lips("#f2705a"), face_box),
        option(c, "Makeup", 3, "Glitter liner", 350, glitter_liner("#4fb0c6") + lips("#f08aa0"), face_box),
        option(c, "Makeup", 4, "Berry stain", 450, blush("#d0506a", 0.35) + lips("#9c2a4a", full=True), face_box),
    ] + face + [
        option(c, "WashFace", 4, "Cucumber slices", 0, cucumber_slices(), face_box),
        option(c, "Wink", 2, "Playful wink", 0, one_eye_wink(), face_box),
    ]


def wardrobe_4(c, hair_option, option, boxes, face):
    face_box, top_box, bottom_box, shoe_box, dress_box = boxes
    head = (100, 0, 300, 320)
    return [
        hair_option(c, 1, "Pixie cut", 0, hair_pixie()),
        hair_option(c, 2, "Low twin tails", 0, hair_twin_tails()),
        hair_option(c, 3, "Sleek top knot", 450, hair_top_knot()),
        hair_option(c, 4, "Blunt bangs", 550, hair_blunt_bangs()),
        hair_option(c, 5, "Rain-soaked hair", 0, hair_wet(ESPRESSO, ESPRESSO_DARK)),
        hair_option(c, 6, "Salon blow-out", 0, hair_fluffy(ESPRESSO, ESPRESSO_DARK, ESPRESSO_LIGHT, 460)),
        option(c, "Top", 1, "Cable-knit sweater", 0, top_cable_knit(), top_box),
        option(c, "Top", 2, "Denim jacket", 0, top_denim_jacket(), top_box),
        option(c, "Top", 3, "Black turtleneck", 400, top_turtleneck(), (90, 270, 320, 410)),
        option(c, "Top", 4, "Plaid blazer", 550, top_plaid_blazer(), top_box),
        option(c, "Bottom", 1, "Corduroy trousers", 0, bottom_corduroy(), bottom_box),
        option(c, "Bottom", 2, "Tartan mini skirt", 0, bottom_tartan_mini(), bottom_box),
        option(c, "Bottom", 3, "Wide-leg jeans", 400, bottom_wide_jeans(), bottom_box),
        option(c, "Bottom", 4, "Leather midi skirt", 500, bottom_leather_midi(), bottom_box),
        option(c, "Shoes", 1, "Chelsea boots", 0, shoes_chelsea(), shoe_box),
        option(c, "Shoes", 2, "Penny loafers", 0, shoes_loafers(), shoe_box),
        option(c, "Shoes", 3, "Red high-tops", 350, shoes_high_tops(), shoe_box),
        option(c, "Shoes", 4, "Knee-high boots", 500, shoes_knee_boots(), (150, 800, 200, 270)),
        option(c, "Accessory", 1, "Tartan scarf", 0, acc_scarf(), (170, 280, 160, 230)),
        option(c, "Accessory", 2, "Knit beanie", 0, acc_beanie(), head),
        option(c, "Accessory", 3, "Gold hoops", 350, acc_hoops(), (140, 220, 220, 60)),
        option(c, "Accessory", 4, "Headphones", 450, acc_headphones(), head),
        option(c, "Makeup", 1, "Matte nude", 0, lips("#c98a7a", shine=False), face_box),
        option(c, "Makeup", 2, "Rosy cheeks", 0, blush("#ff7a8a", 0.5) + lips("#e07a80"), face_box),
        option(c, "Makeup", 3, "Cat-eye liner", 350, cat_eye() + lips("#c8586a"), face_box),
        option(c, "Makeup", 4, "Plum lip", 500, shadow("#8a5a7a", 0.45) + lips("#6a1e46", full=True), face_box),
    ] + face + [
        option(c, "WashFace", 4, "Under-eye patches", 0, eye_patches(), face_box),
        option(c, "Wink", 2, "Long-lash blink", 0, lash_blink(), face_box),
    ]



# ---------------------------------------------------------------- rooms

def room_furniture(chapter):
    """What stands in the room beside the window (1080 x 1920 picture)."""
    if chapter == 3:
        # A seaside room: the sea and a sail in the window, a striped chair, shells on the sill, bunting.
        return ('<rect x="100" y="500" width="280" height="210" fill="#4aa3c8" opacity="0.9"/>'
                '<path d="M100,500 Q240,480 380,500" fill="none" stroke="#ffffff" stroke-width="6" opacity="0.7"/>'
                '<path d="M300,470 L300,560 L250,560 Z" fill="#ffffff"/><path d="M296,560 L320,560 L314,572 L292,572 Z" fill="#c8583a"/>'
                '<circle cx="160" cy="330" r="36" fill="#fff3a8"/>'
                + "".join(f'<path d="M{x},0 L{x + 60},0 L{x + 30},70 Z" fill="{c}"/>' for x, c in
                          zip(range(0, 1080, 90), ("#f28fb0", "#4fb0c6", "#f7c948", "#4f9a78") * 3))
                + '<path d="M0,0 Q540,40 1080,0" fill="none" stroke="#8a6a4a" stroke-width="4"/>'
                '<rect x="720" y="960" width="280" height="300" rx="30" fill="#f2efe6"/>'
                + "".join(f'<rect x="{720 + 56 * i}" y="960" width="28" height="300" fill="#4fb0c6"/>' for i in range(5))
                + '<rect x="700" y="1200" width="320" height="40" rx="16" fill="#c9996a"/>'
                '<path d="M120,740 Q140,716 160,740 Q140,750 120,740 Z M200,742 Q216,720 232,742 Z" fill="#fbe0d0"/>'
                '<rect x="480" y="200" width="200" height="260" rx="10" fill="#ffffff" opacity="0.8"/><circle cx="580" cy="310" r="50" fill="#f7c948"/>'
                '<path d="M500,430 Q580,380 660,430" fill="#4aa3c8"/>')
    # An autumn flat in town: a tree turning gold in the window, a bookshelf, a lamp, a rug.
    leaves = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{c}"/>' for x, y, r, c in
                     ((180, 420, 60, "#e08a3a"), (270, 400, 56, "#d8603a"), (230, 480, 62, "#f2b441"), (310, 470, 40, "#e08a3a"), (150, 500, 40, "#d8603a")))
    books = "".join(f'<rect x="{760 + 26 * i}" y="{900 - (i * 37) % 40}" width="22" height="{100 + (i * 37) % 40}" fill="{c}"/>'
                    for i, c in enumerate(("#8f2430", "#1f2d4a", "#c9963a", "#4f7a5a", "#6a4a8a", "#b8323c", "#2e2a38", "#d8a03a", "#5b7fb8")))
    return ('<rect x="226" y="480" width="20" height="240" fill="#6b4226"/>' + leaves
            + '<rect x="720" y="700" width="300" height="600" rx="10" fill="#7a5238"/><rect x="740" y="720" width="260" height="180" fill="#5a3a26"/>'
            + books + '<rect x="740" y="920" width="260" height="180" fill="#5a3a26"/><rect x="740" y="1120" width="260" height="160" fill="#5a3a26"/>'
            + f'<g transform="translate(0,220)">{books}</g>'
            + '<path d="M560,720 L520,820 L640,820 L600,720 Z" fill="#f6c98a"/><rect x="574" y="820" width="12" height="460" fill="#3a2a22"/>'
            '<ellipse cx="580" cy="1290" rx="70" ry="14" fill="#3a2a22"/>'
            '<ellipse cx="540" cy="1600" rx="420" ry="110" fill="#b8323c" opacity="0.55"/>'
            '<ellipse cx="540" cy="1600" rx="330" ry="80" fill="none" stroke="#f2d97a" stroke-width="8" opacity="0.6"/>')
