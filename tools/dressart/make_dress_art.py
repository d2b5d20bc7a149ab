#!/usr/bin/env python3
"""Writes the dress-up art and tables of the four dress-up chapters from one description.

Every piece is drawn in the body's own coordinates (a 500 x 1100 canvas, the figure's centre at
(250, 550)) and cut to its own bounding box; its sprite pivot is the body centre, so a piece placed at a
slot node's origin sits exactly where it was drawn. Run from the repository root:

    python3 tools/dressart/make_dress_art.py [--trim BUNDLER]

With --trim and the path of a built bundler, every piece is drawn once, its transparent margin is
measured (ImageMagick's trim) and the piece is cut to its drawn area: smaller pictures load faster.

Outputs: Assets/Bundles/atlas/dress_<n>, dress_<n>_1..3, dress_icon_<n>, background/<image>,
prefab_avatar_doll/Doll_Chapter<n>.prefab.json and the tables SlotConfig, OrnamentConfig and
WatchViewConfig. The dress-up columns of ChapterConfig (room, board background, framings, body, first
look) come from the `dress` line of each chapter in Assets/_Data/Story/*.story, which the story compiler
writes; they must name what this generator draws (Room_Chapter<n>, Tile_Chapter<n>, Clothing_<n>,
Makeup_<n>, Doll_Chapter<n> and the chapter's slots), and `--check-story` fails when they do not.
Dress-up chapters 3 and 4 are drawn in later_wardrobes.py.
"""
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.getcwd()
BUNDLES = os.path.join(ROOT, "Assets", "Bundles")
CONFIG = os.path.join(ROOT, "Assets", "Resources", "Config")
W, H = 500, 1100
CX, CY = 250, 550
PPU = 100

SKIN = "#f7d5c2"
SKIN_SHADE = "#ebb9a2"
SKIN_LINE = "#c98c77"
HAIR = "#6e4330"
HAIR_LIGHT = "#8c5a40"
HAIR_DARK = "#4f2e21"
LINE = "#5b3a33"

ARM_L = [(170, 348), (142, 495), (130, 628)]
ARM_R = [(W - x, y) for x, y in ARM_L]
LEG_L = [(214, 650), (209, 830), (208, 1002)]
LEG_R = [(W - x, y) for x, y in LEG_L]
FOOT_L, FOOT_R = (203, 1030), (297, 1030)
EYE_L, EYE_R = (219, 212), (281, 212)
TORSO = "M166,338 Q250,318 334,338 L322,468 Q312,540 320,602 L332,662 L168,662 L180,602 Q188,540 178,468 Z"


def poly(points):
    return "M" + " L".join(f"{x},{y}" for x, y in points)


def stroke(points, width, color, extra=""):
    return (f'<path d="{poly(points)}" fill="none" stroke="{color}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round" {extra}/>')


def grad(gid, top, bottom, x1="0%", y1="0%", x2="0%", y2="100%"):
    return (f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">'
            f'<stop offset="0%" stop-color="{top}"/><stop offset="100%" stop-color="{bottom}"/></linearGradient>')


def face_ellipse(rx=78, ry=92):
    return f"M{250 - rx},200 A{rx},{ry} 0 1,0 {250 + rx},200 A{rx},{ry} 0 1,0 {250 - rx},200 Z"


def eye_holes(rx=19, ry=14):
    out = ""
    for ex, ey in (EYE_L, EYE_R):
        out += f" M{ex - rx},{ey} A{rx},{ry} 0 1,0 {ex + rx},{ey} A{rx},{ry} 0 1,0 {ex - rx},{ey} Z"
    return out


# ---------------------------------------------------------------- the body


def body_svg():
    arms = "".join(stroke(a, 36, SKIN) + stroke(a, 36, "url(#skinShade)", 'opacity="0.35"') for a in (ARM_L, ARM_R))
    legs = "".join(stroke(l, 50, SKIN) + stroke(l[1:], 40, SKIN) for l in (LEG_L, LEG_R))
    hands = "".join(f'<ellipse cx="{a[-1][0]}" cy="{a[-1][1] + 16}" rx="19" ry="23" fill="{SKIN}"/>' for a in (ARM_L, ARM_R))
    feet = "".join(f'<ellipse cx="{x}" cy="{y}" rx="25" ry="13" fill="{SKIN}"/>' for x, y in (FOOT_L, FOOT_R))
    eyes = ""
    for ex, ey in (EYE_L, EYE_R):
        eyes += (f'<ellipse cx="{ex}" cy="{ey}" rx="15" ry="11" fill="#ffffff"/>'
                 f'<circle cx="{ex}" cy="{ey + 1}" r="9.5" fill="#5b3a2e"/>'
                 f'<circle cx="{ex}" cy="{ey + 1}" r="5" fill="#2e1b16"/>'
                 f'<circle cx="{ex + 3.5}" cy="{ey - 3}" r="3" fill="#ffffff"/>'
                 f'<path d="M{ex - 17},{ey - 3} Q{ex},{ey - 16} {ex + 17},{ey - 3}" fill="none" stroke="{LINE}" stroke-width="3.5" stroke-linecap="round"/>')
    brows = "".join(f'<path d="M{ex - 16},{ey - 27} Q{ex},{ey - 35} {ex + 16},{ey - 27}" fill="none" stroke="{HAIR_DARK}" stroke-width="4" stroke-linecap="round"/>' for ex, ey in (EYE_L, EYE_R))
    return f'''
<defs>{grad("skinShade", SKIN, SKIN_SHADE, x1="0%", x2="100%", y2="0%")}
{grad("cami", "#efe7f7", "#d9cdea")}</defs>
{legs}{feet}{arms}{hands}
<rect x="228" y="270" width="44" height="70" rx="14" fill="{SKIN_SHADE}"/>
<path d="{TORSO}" fill="{SKIN}"/>
<path d="M190,420 Q250,404 310,420 L312,470 Q306,540 312,602 L318,650 L182,650 L188,602 Q194,540 188,470 Z" fill="url(#cami)"/>
<path d="M200,410 L205,348 M300,410 L295,348" stroke="#d9cdea" stroke-width="5"/>
<path d="M170,640 L330,640 L336,702 L256,708 L250,690 L244,708 L164,702 Z" fill="#d9cdea"/>
<ellipse cx="172" cy="214" rx="12" ry="19" fill="{SKIN_SHADE}"/><ellipse cx="328" cy="214" rx="12" ry="19" fill="{SKIN_SHADE}"/>
<path d="{face_ellipse()}" fill="{SKIN}"/>
<path d="M178,235 Q250,318 322,235 Q300,300 250,294 Q200,300 178,235 Z" fill="{SKIN_SHADE}" opacity="0.35"/>
{eyes}{brows}
<path d="M246,236 Q250,246 255,240" fill="none" stroke="{SKIN_LINE}" stroke-width="3" stroke-linecap="round"/>
<path d="M238,262 Q250,270 262,262" fill="none" stroke="#c46a6a" stroke-width="4" stroke-linecap="round"/>
'''


def wink_svg():
    out = ""
    for ex, ey in (EYE_L, EYE_R):
        out += (f'<ellipse cx="{ex}" cy="{ey}" rx="19" ry="15" fill="{SKIN}"/>'
                f'<path d="M{ex - 16},{ey} Q{ex},{ey + 10} {ex + 16},{ey}" fill="none" stroke="{LINE}" stroke-width="4" stroke-linecap="round"/>'
                f'<path d="M{ex - 12},{ey + 5} L{ex - 16},{ey + 10} M{ex + 12},{ey + 5} L{ex + 16},{ey + 10}" stroke="{LINE}" stroke-width="2.5" stroke-linecap="round"/>')
    return out


# ---------------------------------------------------------------- face pieces

def tired_face():
    out = ""
    for ex, ey in (EYE_L, EYE_R):
        out += f'<ellipse cx="{ex}" cy="{ey + 15}" rx="16" ry="6" fill="#8a6aa0" opacity="0.35"/>'
    out += '<path d="M238,266 Q250,260 262,266" fill="none" stroke="#b98080" stroke-width="3" stroke-linecap="round"/>'
    out += f'<path d="M300,150 q6,10 0,16 q-6,-6 0,-16 z" fill="#bfe3f2" opacity="0.9"/>'
    return out


def clay_mask():
    return (f'<path d="{face_ellipse(74, 88)}{eye_holes()} M236,262 A14,10 0 1,0 264,262 A14,10 0 1,0 236,262 Z" '
            f'fill="#9fbf9a" fill-rule="evenodd" opacity="0.93"/>'
            '<circle cx="205" cy="170" r="4" fill="#86a880"/><circle cx="298" cy="250" r="5" fill="#86a880"/>'
            '<circle cx="230" cy="290" r="3" fill="#86a880"/><circle cx="288" cy="160" r="3" fill="#b9d6b4"/>')


def sheet_mask():
    out = (f'<path d="{face_ellipse(75, 89)} M236,262 A14,10 0 1,0 264,262 A14,10 0 1,0 236,262 Z" '
           f'fill="#fbfbff" fill-rule="evenodd" opacity="0.9"/>')
    for ex, ey in (EYE_L, EYE_R):
        out += (f'<circle cx="{ex}" cy="{ey}" r="22" fill="#7fbf5a"/><circle cx="{ex}" cy="{ey}" r="18" fill="#d9f0b8"/>'
                f'<circle cx="{ex}" cy="{ey}" r="4" fill="#b4d98c"/>'
                + "".join(f'<ellipse cx="{ex + 10 * dx}" cy="{ey + 10 * dy}" rx="2" ry="3" fill="#a8cf7e"/>' for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))))
    return out


def lips(color, shine=True, full=False):
    h = 10 if full else 8
    out = (f'<path d="M234,263 Q242,{263 - h} 250,259 Q258,{263 - h} 266,263 Q258,{263 + h + 4} 250,{263 + h + 4} Q242,{263 + h + 4} 234,263 Z" fill="{color}"/>')
    if shine:
        out += f'<ellipse cx="256" cy="{266 + h // 2}" rx="4" ry="2" fill="#ffffff" opacity="0.55"/>'
    return out


def blush(color, opacity):
    return "".join(f'<ellipse cx="{x}" cy="246" rx="20" ry="12" fill="{color}" opacity="{opacity}"/>' for x in (204, 296))


def shadow(color, opacity, wing=False):
    out = ""
    for ex, ey in (EYE_L, EYE_R):
        out += f'<path d="M{ex - 18},{ey - 4} Q{ex},{ey - 24} {ex + 18},{ey - 4} Q{ex},{ey - 12} {ex - 18},{ey - 4} Z" fill="{color}" opacity="{opacity}"/>'
        if wing:
            side = 1 if ex > CX else -1
            out += f'<path d="M{ex + 16 * side},{ey - 3} L{ex + 27 * side},{ey - 10}" stroke="#241614" stroke-width="3" stroke-linecap="round"/>'
    return out


# ---------------------------------------------------------------- hair


def skull(color, top=92, rx=90):
    return f'<path d="M{250 - rx},205 Q{250 - rx},{200 - top - 14} 250,{200 - top - 14} Q{250 + rx},{200 - top - 14} {250 + rx},205 Q{250 + rx - 8},150 250,146 Q{250 - rx + 8},150 {250 - rx},205 Z" fill="{color}"/>'


def fringe_side(color):
    return (f'<path d="M160,215 Q150,110 250,92 Q352,98 342,210 Q330,150 290,130 Q250,170 192,168 Q170,180 160,215 Z" fill="{color}"/>'
            f'<path d="M215,120 Q250,106 300,122" fill="none" stroke="{HAIR_LIGHT}" stroke-width="6" stroke-linecap="round" opacity="0.7"/>')


def hair_messy_bun():
    front = (f'<circle cx="250" cy="82" r="46" fill="{HAIR}"/><path d="M216,70 Q250,50 282,72" fill="none" stroke="{HAIR_LIGHT}" stroke-width="6" stroke-linecap="round"/>'
             + fringe_side(HAIR)
             + f'<path d="M168,200 Q158,250 172,290" fill="none" stroke="{HAIR}" stroke-width="9" stroke-linecap="round"/>'
             f'<path d="M330,196 Q344,246 328,286" fill="none" stroke="{HAIR}" stroke-width="9" stroke-linecap="round"/>'
             f'<path d="M285,52 q20,-12 26,6" fill="none" stroke="{HAIR}" stroke-width="6" stroke-linecap="round"/>'
             f'<path d="M222,46 q-14,-12 -22,4" fill="none" stroke="{HAIR}" stroke-width="6" stroke-linecap="round"/>')
    back = f'<path d="M168,200 Q160,300 200,316 L300,316 Q340,300 332,200 Z" fill="{HAIR_DARK}"/>'
    return front, back


def hair_long_waves(color=HAIR, light=HAIR_LIGHT, dark=HAIR_DARK):
    back = (f'<path d="M160,190 Q140,300 156,380 Q136,460 160,540 Q170,580 200,590 L300,590 Q330,580 340,540 Q364,460 344,380 Q360,300 340,190 Z" fill="{dark}"/>')
    front = (fringe_side(color)
             + f'<path d="M160,210 Q146,290 170,360 Q150,430 176,500 Q186,520 200,500 Q182,430 200,360 Q180,290 186,200 Z" fill="{color}"/>'
             f'<path d="M340,210 Q354,290 330,360 Q350,430 324,500 Q314,520 300,500 Q318,430 300,360 Q320,290 314,200 Z" fill="{color}"/>'
             f'<path d="M172,300 Q162,360 184,420" fill="none" stroke="{light}" stroke-width="5" stroke-linecap="round" opacity="0.7"/>')
    return front, back


def hair_bob():
    back = f'<path d="M158,180 Q150,290 170,318 L330,318 Q350,290 342,180 Z" fill="{HAIR_DARK}"/>'
    front = (f'<path d="M158,215 Q150,96 250,90 Q350,96 342,215 L342,312 Q330,326 312,318 L312,200 Q300,170 250,168 Q200,170 188,200 L188,318 Q170,326 158,312 Z" fill="{HAIR}"/>'
             f'<path d="M172,160 Q250,150 328,160 L328,176 Q250,186 172,176 Z" fill="{HAIR}"/>'
             f'<path d="M196,110 Q250,96 304,110" fill="none" stroke="{HAIR_LIGHT}" stroke-width="7" stroke-linecap="round" opacity="0.7"/>')
    return front, back


def hair_ponytail():
    back = (f'<path d="M250,80 Q390,110 360,260 Q350,360 380,470 Q330,430 320,330 Q310,210 250,120 Z" fill="{HAIR_DARK}"/>')
    front = (skull(HAIR)
             + f'<path d="M175,150 Q250,120 325,150" fill="none" stroke="{HAIR_LIGHT}" stroke-width="6" stroke-linecap="round" opacity="0.7"/>'
             f'<ellipse cx="300" cy="98" rx="18" ry="12" fill="#e46a8a" transform="rotate(-20 300 98)"/>')
    return front, back


def hair_wet():
    drops = "".join(f'<path d="M{x},{y} q6,10 0,14 q-6,-4 0,-14 z" fill="#bfe6ff" opacity="0.95"/>' for x, y in ((180, 330), (322, 380), (200, 470), (300, 250), (240, 80)))
    back = f'<path d="M164,190 Q150,380 176,560 L324,560 Q350,380 336,190 Z" fill="#3f2a22"/>'
    front = (f'<path d="M160,215 Q150,96 250,92 Q350,96 340,215 Q330,170 250,150 Q170,170 160,215 Z" fill="#5a382a"/>'
             f'<path d="M162,210 L172,520 Q180,540 190,520 L194,220 Z" fill="#5a382a"/><path d="M338,210 L328,520 Q320,540 310,520 L306,220 Z" fill="#5a382a"/>'
             + drops)
    return front, back


def hair_curls(color=HAIR, dark=HAIR_DARK, light=HAIR_LIGHT, length=470):
    back = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{dark}"/>' for x, y, r in
                   ((160, 220, 44), (340, 220, 44), (150, 300, 46), (350, 300, 46), (160, 380, 44), (340, 380, 44),
                    (176, length - 20, 40), (324, length - 20, 40), (250, 140, 90)))
    front = (fringe_side(color)
             + "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{color}"/>' for x, y, r in ((176, 120, 34), (324, 120, 34), (250, 96, 40), (162, 200, 26), (338, 200, 26)))
             + "".join(f'<path d="M{x - 10},{y} q10,-14 20,0" fill="none" stroke="{light}" stroke-width="5" stroke-linecap="round"/>' for x, y in ((176, 112), (324, 112), (250, 86))))
    return front, back


def hair_chignon():
    back = f'<ellipse cx="250" cy="300" rx="46" ry="34" fill="{HAIR_DARK}"/><path d="M214,292 Q250,270 286,292" fill="none" stroke="{HAIR}" stroke-width="5"/>'
    front = (skull(HAIR)
             + f'<path d="M162,208 Q170,150 230,126 Q190,170 186,230 Z" fill="{HAIR}"/>'
             f'<path d="M200,118 Q250,104 304,120" fill="none" stroke="{HAIR_LIGHT}" stroke-width="6" stroke-linecap="round" opacity="0.7"/>')
    return front, back


def hair_side_swept():
    back = (f'<path d="M160,190 Q140,320 170,470 L360,500 Q370,320 340,190 Z" fill="{HAIR_DARK}"/>')
    front = (f'<path d="M158,230 Q140,100 260,90 Q350,100 344,220 Q320,130 230,150 Q190,180 176,260 Z" fill="{HAIR}"/>'
             + "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{HAIR}"/>' for x, y, r in ((336, 260, 28), (340, 320, 30), (332, 384, 30), (340, 446, 28), (330, 500, 24)))
             + f'<path d="M190,130 Q250,100 320,140" fill="none" stroke="{HAIR_LIGHT}" stroke-width="6" stroke-linecap="round" opacity="0.7"/>')
    return front, back


def hair_braid_crown():
    braid = "".join(f'<ellipse cx="{250 + 92 * c}" cy="{168 - 78 * s}" rx="20" ry="14" fill="{HAIR_LIGHT if i % 2 else HAIR}" transform="rotate({a} {250 + 92 * c} {168 - 78 * s})"/>'
                    for i, (c, s, a) in enumerate([(-0.98, 0.1, 80), (-0.9, 0.45, 60), (-0.7, 0.75, 40), (-0.4, 0.93, 20), (0.0, 1.0, 0),
                                                   (0.4, 0.93, -20), (0.7, 0.75, -40), (0.9, 0.45, -60), (0.98, 0.1, -80)]))
    back = f'<path d="M166,200 Q160,280 200,300 L300,300 Q340,280 334,200 Z" fill="{HAIR_DARK}"/>'
    front = skull(HAIR) + braid + '<circle cx="328" cy="150" r="6" fill="#fff4c2"/><circle cx="340" cy="166" r="4" fill="#fff4c2"/>'
    return front, back


# ---------------------------------------------------------------- clothes


def sleeves(color, upto, width=50, extra=""):
    pts = lambda a: a[:upto]
    return "".join(stroke(pts(a), width, color, extra) for a in (ARM_L, ARM_R))


def top_hoodie():
    body = (sleeves("#b7a7cf", 3, 52)
            + f'<path d="M156,336 Q250,312 344,336 L330,470 Q320,560 326,640 Q250,656 174,640 Q180,560 170,470 Z" fill="#b7a7cf"/>'
            + f'<path d="M196,322 Q250,372 304,322 Q290,300 250,298 Q210,300 196,322 Z" fill="#9d8cb8"/>'
            + '<path d="M236,350 L232,420 M264,350 L268,420" stroke="#f3eefa" stroke-width="4" stroke-linecap="round"/>'
            + '<path d="M198,540 L302,540 L310,610 L190,610 Z" fill="#a795c2"/>'
            + "".join(f'<rect x="{a[2][0] - 24}" y="{a[2][1] - 14}" width="48" height="20" rx="9" fill="#9d8cb8"/>' for a in (ARM_L, ARM_R))
            + '<circle cx="290" cy="470" r="8" fill="#e9d36a" opacity="0.6"/>')
    return body


def top_striped():
    clip = f'<clipPath id="tee"><path d="M160,338 Q250,316 340,338 L328,470 Q320,560 326,640 Q250,652 174,640 Q180,560 172,470 Z"/></clipPath>'
    stripes = "".join(f'<rect x="140" y="{y}" width="220" height="12" fill="#30427a"/>' for y in range(350, 650, 32))
    return (f'<defs>{clip}</defs>'
            + sleeves("#fbfaf6", 2, 52)
            + "".join(stroke(a[:2], 52, "none") for a in (ARM_L,))
            + f'<path d="M160,338 Q250,316 340,338 L328,470 Q320,560 326,640 Q250,652 174,640 Q180,560 172,470 Z" fill="#fbfaf6"/>'
            + f'<g clip-path="url(#tee)">{stripes}</g>'
            + '<path d="M222,326 Q250,352 278,326" fill="none" stroke="#30427a" stroke-width="5"/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="22" fill="#30427a" opacity="0.0"/>' for x, y in ARM_L[1:2]))


def top_blouse():
    puff = "".join(f'<ellipse cx="{a[0][0] + (a[1][0] - a[0][0]) * 0.45}" cy="{a[0][1] + (a[1][1] - a[0][1]) * 0.45}" rx="34" ry="50" fill="#f7ecd9" transform="rotate({-12 if a is ARM_L else 12} {a[0][0]} {a[0][1]})"/>' for a in (ARM_L, ARM_R))
    return (sleeves("#f7ecd9", 3, 44)
            + puff
            + f'<path d="M160,338 Q250,318 340,338 L326,470 Q318,560 324,642 Q250,656 176,642 Q182,560 174,470 Z" fill="#f7ecd9"/>'
            + '<path d="M250,330 L250,640" stroke="#e6d4b8" stroke-width="3"/>'
            + "".join(f'<circle cx="250" cy="{y}" r="5" fill="#d6b98e"/>' for y in (400, 460, 520, 580))
            + '<path d="M250,336 L214,318 L220,360 Z M250,336 L286,318 L280,360 Z" fill="#c2656d"/><path d="M250,336 L236,400 M250,336 L266,398" stroke="#c2656d" stroke-width="8" stroke-linecap="round"/>'
            + '<circle cx="250" cy="336" r="8" fill="#a9525a"/>'
            + "".join(f'<rect x="{a[2][0] - 22}" y="{a[2][1] - 16}" width="44" height="14" rx="6" fill="#e6d4b8"/>' for a in (ARM_L, ARM_R)))


def bottom_joggers():
    legs = "".join(stroke(l, 66, "#8f93a3") for l in (LEG_L, LEG_R))
    return (f'<path d="M170,630 L330,630 L340,720 L170,720 Z" fill="#8f93a3"/>' + legs
            + f'<rect x="170" y="630" width="160" height="22" rx="8" fill="#7b7f90"/>'
            + '<path d="M238,652 L232,700 M262,652 L268,700" stroke="#f0f0f0" stroke-width="4" stroke-linecap="round"/>'
            + "".join(f'<rect x="{l[2][0] - 30}" y="{l[2][1] - 22}" width="60" height="22" rx="9" fill="#7b7f90"/>' for l in (LEG_L, LEG_R))
            + f'<path d="M209,700 L208,960 M291,700 L292,960" stroke="#a3a7b6" stroke-width="6" opacity="0.6"/>')


def bottom_denim():
    return ('<path d="M172,628 L328,628 L356,780 Q250,800 144,780 Z" fill="#5b86c2"/>'
            '<path d="M172,628 L328,628 L330,652 L170,652 Z" fill="#4a73ad"/>'
            '<path d="M250,652 L250,790" stroke="#3f6398" stroke-width="3"/>'
            + "".join(f'<circle cx="258" cy="{y}" r="5" fill="#e7c777"/>' for y in (676, 716, 756))
            + '<path d="M150,770 Q250,790 350,770" fill="none" stroke="#9dbbe2" stroke-width="4" stroke-dasharray="8 6"/>')


def bottom_pleated():
    pleats = "".join(f'<path d="M{250 + (x - 250) * 0.55},{640} L{x},{905}" stroke="#c9909c" stroke-width="3"/>' for x in range(150, 360, 24))
    return ('<path d="M176,628 L324,628 L372,905 Q250,925 128,905 Z" fill="#e4aab5"/>' + pleats
            + '<rect x="174" y="624" width="152" height="26" rx="8" fill="#c9909c"/>')


def shoes_slippers():
    return "".join(f'<ellipse cx="{x}" cy="{y + 4}" rx="34" ry="19" fill="#f6b3c7"/>'
                   f'<ellipse cx="{x}" cy="{y - 6}" rx="30" ry="14" fill="#ffd4e1"/>'
                   + "".join(f'<circle cx="{x + dx}" cy="{y - 12}" r="7" fill="#fff0f5"/>' for dx in (-14, 0, 14))
                   for x, y in (FOOT_L, FOOT_R))


def shoes_sneakers():
    return "".join(f'<path d="M{x - 30},{y + 14} Q{x - 32},{y - 20} {x - 4},{y - 22} Q{x + 32},{y - 8} {x + 34},{y + 14} Z" fill="#fbfbfb"/>'
                   f'<rect x="{x - 33}" y="{y + 8}" width="68" height="10" rx="5" fill="#d8dde6"/>'
                   f'<path d="M{x - 12},{y - 14} L{x + 8},{y - 6} M{x - 14},{y - 6} L{x + 6},{y + 2}" stroke="#8fb8d8" stroke-width="3" stroke-linecap="round"/>'
                   for x, y in (FOOT_L, FOOT_R))


def shoes_boots():
    return "".join(f'<path d="M{x - 26},{y - 92} L{x + 22},{y - 92} L{x + 24},{y - 16} Q{x + 36},{y - 8} {x + 36},{y + 16} L{x - 30},{y + 16} Z" fill="#8a5a3c"/>'
                   f'<rect x="{x - 30}" y="{y + 8}" width="66" height="10" rx="4" fill="#5e3b28"/>'
                   f'<path d="M{x - 26},{y - 84} L{x + 22},{y - 84}" stroke="#a87350" stroke-width="6"/>'
                   for x, y in (FOOT_L, FOOT_R))


def flats():
    return "".join(f'<path d="M{x - 28},{y + 12} Q{x - 30},{y - 10} {x},{y - 12} Q{x + 30},{y - 10} {x + 30},{y + 12} Z" fill="#22202a"/>'
                   f'<circle cx="{x}" cy="{y - 8}" r="5" fill="#e6c9d4"/>' for x, y in (FOOT_L, FOOT_R))


def heels(color, sparkle=False):
    out = ""
    for x, y in (FOOT_L, FOOT_R):
        out += (f'<path d="M{x - 26},{y + 8} Q{x - 26},{y - 12} {x},{y - 12} Q{x + 26},{y - 12} {x + 28},{y + 10} L{x + 24},{y + 30} L{x + 18},{y + 30} L{x + 18},{y + 14} L{x - 22},{y + 14} Z" fill="{color}"/>'
                f'<path d="M{x - 20},{y - 30} L{x + 20},{y - 30}" stroke="{color}" stroke-width="5" stroke-linecap="round"/>')
        if sparkle:
            out += "".join(f'<circle cx="{x + dx}" cy="{y + dy}" r="3" fill="#ffffff"/>' for dx, dy in ((-12, -2), (4, -6), (14, 4), (-2, 6)))
    return out


def acc_glasses():
    return "".join(f'<circle cx="{ex}" cy="{ey}" r="27" fill="#ffffff" fill-opacity="0.18" stroke="#3d2b2b" stroke-width="6"/>' for ex, ey in (EYE_L, EYE_R)) + \
        '<path d="M246,212 Q250,206 254,212" fill="none" stroke="#3d2b2b" stroke-width="5"/><path d="M192,206 L172,200 M308,206 L328,200" stroke="#3d2b2b" stroke-width="5" stroke-linecap="round"/>'


def acc_pearls():
    return "".join(f'<circle cx="{x}" cy="236" r="8" fill="#fbf6ee" stroke="#e1d6c6" stroke-width="2"/><circle cx="{x - 2}" cy="233" r="2.5" fill="#ffffff"/>' for x in (170, 330))


def acc_beret():
    return ('<path d="M150,130 Q150,40 262,40 Q370,46 356,120 Q300,96 250,100 Q190,104 150,130 Z" fill="#d44a4a"/>'
            '<path d="M160,124 Q250,92 350,116" fill="none" stroke="#b23838" stroke-width="8" stroke-linecap="round"/>'
            '<path d="M260,40 q4,-16 12,-14" fill="none" stroke="#b23838" stroke-width="6" stroke-linecap="round"/>')


def acc_necklace():
    beads = "".join(f'<circle cx="{250 + 50 * c}" cy="{312 + 42 * s}" r="6" fill="#fbf6ee" stroke="#e1d6c6" stroke-width="1.5"/>'
                    for c, s in [((i - 6) / 6.0, 1 - ((i - 6) / 6.0) ** 2) for i in range(13)])
    return beads


def acc_drops():
    return "".join(f'<path d="M{x},228 L{x},250" stroke="#d8b85a" stroke-width="3"/><path d="M{x},250 q10,14 0,26 q-10,-12 0,-26 z" fill="#7ec6e8" stroke="#d8b85a" stroke-width="2"/>' for x in (170, 330))


def acc_tiara():
    return ('<path d="M186,104 L206,80 L222,98 L250,62 L278,98 L294,80 L314,104 Q250,92 186,104 Z" fill="#f2d97a" stroke="#cfae4b" stroke-width="3"/>'
            '<circle cx="250" cy="82" r="7" fill="#e46a8a"/><circle cx="206" cy="90" r="4" fill="#7ec6e8"/><circle cx="294" cy="90" r="4" fill="#7ec6e8"/>')


def dress_black():
    return (sleeves("none", 1)
            + '<path d="M178,400 Q250,384 322,400 L324,470 Q314,540 322,600 L360,830 Q250,850 140,830 L178,600 Q186,540 176,470 Z" fill="#2a2533"/>'
            '<path d="M196,400 L204,346 M304,400 L296,346" stroke="#2a2533" stroke-width="5"/>'
            '<path d="M186,596 Q250,612 314,596" fill="none" stroke="#4a4258" stroke-width="8"/>'
            '<path d="M200,660 L176,820 M300,660 L324,820" stroke="#3a3446" stroke-width="4"/>')


def dress_slip():
    return ('<defs><linearGradient id="satin" x1="0%" y1="0%" x2="100%" y2="0%"><stop offset="0%" stop-color="#e9cfa3"/><stop offset="45%" stop-color="#f8e8c8"/><stop offset="100%" stop-color="#dcbd8d"/></linearGradient></defs>'
            '<path d="M178,404 Q250,386 322,404 L324,470 Q314,540 322,604 L366,920 Q250,940 134,920 L178,604 Q186,540 176,470 Z" fill="url(#satin)"/>'
            '<path d="M198,404 L206,346 M302,404 L294,346" stroke="#d9bb8b" stroke-width="4"/>'
            '<path d="M250,420 Q240,700 260,920" fill="none" stroke="#ffffff" stroke-width="6" opacity="0.35"/>')


def dress_gown():
    return ('<defs><linearGradient id="gown" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="#6f8fe0"/><stop offset="100%" stop-color="#3f5cb8"/></linearGradient></defs>'
            '<path d="M176,360 Q250,340 324,360 L314,470 Q306,540 316,598 Q430,820 452,1046 Q250,1080 48,1046 Q70,820 184,598 Q194,540 186,470 Z" fill="url(#gown)"/>'
            '<path d="M184,598 Q250,620 316,598" fill="none" stroke="#e8eefc" stroke-width="8"/>'
            + "".join(f'<path d="M{x},{640} Q{x + (x - 250) * 0.6},{840} {x + (x - 250) * 1.3},{1040}" fill="none" stroke="#5573cc" stroke-width="4"/>' for x in (200, 225, 250, 275, 300))
            + "".join(f'<circle cx="{x}" cy="{y}" r="3" fill="#ffffff" opacity="0.9"/>' for x, y in ((120, 960), (380, 930), (200, 820), (320, 760), (260, 980), (160, 1010)))
            + '<path d="M176,360 Q150,380 160,420" fill="none" stroke="#e8eefc" stroke-width="10" stroke-linecap="round"/>'
            '<path d="M324,360 Q350,380 340,420" fill="none" stroke="#e8eefc" stroke-width="10" stroke-linecap="round"/>')


# ---------------------------------------------------------------- props for the skeletal effects

PROPS = {
    "Prop_Puff": (160, 120, '<ellipse cx="80" cy="70" rx="70" ry="44" fill="#ffd1dc"/><ellipse cx="80" cy="60" rx="60" ry="30" fill="#ffe6ec"/>'
                  '<path d="M60,30 Q80,0 100,30" fill="none" stroke="#e46a8a" stroke-width="10" stroke-linecap="round"/>'
                  + "".join(f'<circle cx="{x}" cy="{y}" r="3" fill="#ffffff"/>' for x, y in ((50, 70), (80, 80), (110, 66)))),
    "Prop_Pot": (220, 160, '<path d="M40,40 L150,40 L160,150 L30,150 Z" fill="#55b8b0"/><path d="M150,70 L215,20 L205,10 L140,52 Z" fill="#55b8b0"/>'
                 '<rect x="196" y="2" width="24" height="22" rx="6" fill="#3f948d"/><path d="M40,40 Q95,0 150,40" fill="none" stroke="#3f948d" stroke-width="12"/>'
                 '<rect x="40" y="80" width="110" height="14" fill="#f4d35e"/>'),
    "Prop_Dryer": (200, 160, '<rect x="10" y="30" width="140" height="70" rx="35" fill="#f28fb0"/><rect x="140" y="40" width="50" height="50" rx="10" fill="#d86b92"/>'
                   '<rect x="40" y="90" width="36" height="68" rx="12" fill="#f28fb0"/><circle cx="48" cy="64" r="18" fill="#ffd6e4"/>'
                   '<path d="M196,44 L196,86" stroke="#ffffff" stroke-width="4" opacity="0.7"/>'),
    "Prop_Brush1": (60, 200, '<rect x="22" y="70" width="16" height="128" rx="8" fill="#6c4f8f"/><rect x="18" y="56" width="24" height="24" rx="4" fill="#d8c27a"/>'
                    '<path d="M18,58 Q30,-10 42,58 Z" fill="#f2c9b4"/><path d="M22,40 Q30,10 38,40" fill="none" stroke="#e49a86" stroke-width="4"/>'),
    "Prop_Brush2": (60, 200, '<rect x="22" y="70" width="16" height="128" rx="8" fill="#2f3a56"/><rect x="18" y="56" width="24" height="24" rx="4" fill="#c9ccd6"/>'
                    '<path d="M16,58 Q30,0 44,58 Z" fill="#4a3a3a"/><path d="M22,36 Q30,14 38,36" fill="none" stroke="#7a6060" stroke-width="4"/>'),
    "Prop_HairStrand": (60, 220, f'<path d="M30,0 Q54,60 30,110 Q6,160 30,220 Q40,160 44,110 Q60,50 30,0 Z" fill="{HAIR}"/>'
                        f'<path d="M32,20 Q44,70 32,110" fill="none" stroke="{HAIR_LIGHT}" stroke-width="5" stroke-linecap="round"/>'),
    "Fx_Dot": (32, 32, '<defs><radialGradient id="g" cx="50%" cy="50%" r="50%"><stop offset="0%" stop-color="#ffffff"/><stop offset="100%" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs><circle cx="16" cy="16" r="16" fill="url(#g)"/>'),
    "Fx_Star": (40, 40, '<path d="M20,0 L25,15 L40,20 L25,25 L20,40 L15,25 L0,20 L15,15 Z" fill="#ffffff"/>'),
    "Fx_Drop": (24, 36, '<path d="M12,0 Q24,20 20,28 Q12,40 4,28 Q0,20 12,0 Z" fill="#ffffff"/>'),
}


# ---------------------------------------------------------------- the two wardrobes

def piece(name, slot, drawing, bbox, child=""):
    return {"name": name, "slot": slot, "svg": drawing, "bbox": bbox, "child": child}


FACE_BOX = (150, 90, 200, 230)
HEAD_BOX = (100, 10, 300, 620)
TOP_BOX = (90, 290, 320, 390)
BOTTOM_BOX = (110, 600, 280, 440)
SHOE_BOX = (150, 900, 200, 170)
DRESS_BOX = (30, 320, 440, 780)


def hair_option(chapter, order, name, cost, drawing):
    front, back = drawing
    return {"slot": "Hair", "order": order, "name": name, "cost": cost,
            "pieces": [piece(f"Hair_{chapter}_{order}", "Hair", front, HEAD_BOX),
                       piece(f"HairBack_{chapter}_{order}", "Hair", back, HEAD_BOX, child="HairBack")]}


def option(chapter, slot, order, name, cost, drawing, bbox):
    return {"slot": slot, "order": order, "name": name, "cost": cost,
            "pieces": [piece(f"{slot}_{chapter}_{order}", slot, drawing, bbox)]}


def early_wardrobe(chapter):
    c = chapter
    face = [option(c, "WashFace", 1, "Tired face", 0, tired_face(), FACE_BOX),
            option(c, "WashFace", 2, "Clay mask", 0, clay_mask(), FACE_BOX),
            option(c, "WashFace", 3, "Sheet mask", 0, sheet_mask(), FACE_BOX),
            option(c, "Wink", 1, "Closed eyes", 0, wink_svg(), FACE_BOX)]
    if c == 1:
        return [
            hair_option(c, 1, "Messy bun", 0, hair_messy_bun()),
            hair_option(c, 2, "Long waves", 0, hair_long_waves()),
            hair_option(c, 3, "Sleek bob", 300, hair_bob()),
            hair_option(c, 4, "High ponytail", 350, hair_ponytail()),
            hair_option(c, 5, "Washed wet hair", 0, hair_wet()),
            hair_option(c, 6, "Blow-dried curls", 0, hair_curls()),
            option(c, "Top", 1, "Faded hoodie", 0, top_hoodie(), TOP_BOX),
            option(c, "Top", 2, "Striped tee", 0, top_striped(), TOP_BOX),
            option(c, "Top", 3, "Silk blouse", 350, top_blouse(), TOP_BOX),
            option(c, "Bottom", 1, "Old joggers", 0, bottom_joggers(), BOTTOM_BOX),
            option(c, "Bottom", 2, "Denim skirt", 0, bottom_denim(), BOTTOM_BOX),
            option(c, "Bottom", 3, "Pleated midi skirt", 300, bottom_pleated(), BOTTOM_BOX),
            option(c, "Shoes", 1, "Fluffy slippers", 0, shoes_slippers(), SHOE_BOX),
            option(c, "Shoes", 2, "White sneakers", 0, shoes_sneakers(), SHOE_BOX),
            option(c, "Shoes", 3, "Ankle boots", 300, shoes_boots(), SHOE_BOX),
            option(c, "Accessory", 1, "Big round glasses", 0, acc_glasses(), (100, 10, 300, 300)),
            option(c, "Accessory", 2, "Pearl earrings", 0, acc_pearls(), (100, 10, 300, 300)),
            option(c, "Accessory", 3, "Red beret", 300, acc_beret(), (100, 10, 300, 300)),
            option(c, "Makeup", 1, "Bare lips", 0, lips("#d98a88", shine=False), FACE_BOX),
            option(c, "Makeup", 2, "Peach blush", 0, blush("#ff9f80", 0.45) + lips("#f08070"), FACE_BOX),
            option(c, "Makeup", 3, "Rosy glam", 300, blush("#ff6f9a", 0.4) + shadow("#b07cc6", 0.7) + lips("#e0487a", full=True), FACE_BOX),
        ] + face
    return [
        hair_option(c, 1, "Loose waves", 0, hair_long_waves()),
        hair_option(c, 2, "Low chignon", 0, hair_chignon()),
        hair_option(c, 3, "Side-swept curls", 400, hair_side_swept()),
        hair_option(c, 4, "Braided crown", 400, hair_braid_crown()),
        option(c, "Dress", 1, "Little black dress", 0, dress_black(), DRESS_BOX),
        option(c, "Dress", 2, "Satin slip dress", 0, dress_slip(), DRESS_BOX),
        option(c, "Dress", 3, "Ball gown", 500, dress_gown(), DRESS_BOX),
        option(c, "Shoes", 1, "Ballet flats", 0, flats(), SHOE_BOX),
        option(c, "Shoes", 2, "Strappy heels", 0, heels("#d8b04a"), SHOE_BOX),
        option(c, "Shoes", 3, "Glitter heels", 400, heels("#b9c3d6", sparkle=True), SHOE_BOX),
        option(c, "Accessory", 1, "Pearl necklace", 0, acc_necklace(), (100, 10, 300, 400)),
        option(c, "Accessory", 2, "Drop earrings", 0, acc_drops(), (100, 10, 300, 400)),
        option(c, "Accessory", 3, "Tiara", 450, acc_tiara(), (100, 10, 300, 400)),
        option(c, "Makeup", 1, "Soft glow", 0, blush("#ffb3a0", 0.3) + lips("#d9928a"), FACE_BOX),
        option(c, "Makeup", 2, "Smoky eye", 0, shadow("#4a3a4a", 0.75, wing=True) + lips("#c98a86"), FACE_BOX),
        option(c, "Makeup", 3, "Red lip", 400, shadow("#8a5a5a", 0.35, wing=True) + lips("#c8283c", full=True), FACE_BOX),
    ] + face


def wardrobe(chapter):
    if chapter <= 2:
        return early_wardrobe(chapter)
    # The later chapters' drawings live in their own file, which borrows this one's helpers.
    import later_wardrobes
    face = [option(chapter, "WashFace", 1, "Tired face", 0, tired_face(), FACE_BOX),
            option(chapter, "WashFace", 2, "Clay mask", 0, clay_mask(), FACE_BOX),
            option(chapter, "WashFace", 3, "Sheet mask", 0, sheet_mask(), FACE_BOX),
            option(chapter, "Wink", 1, "Closed eyes", 0, wink_svg(), FACE_BOX)]
    make = {3: later_wardrobes.wardrobe_3, 4: later_wardrobes.wardrobe_4}[chapter]
    return make(chapter, hair_option, option, (FACE_BOX, TOP_BOX, BOTTOM_BOX, SHOE_BOX, DRESS_BOX), face)


# Slot: (mark, sorting order, framing kind, children)
SLOTS = {
    1: [("Hair", 1), ("Top", 1), ("Bottom", 1), ("Shoes", 1), ("Accessory", 1), ("Makeup", 2), ("WashFace", 2), ("Wink", 0)],
    2: [("Hair", 1), ("Dress", 1), ("Shoes", 1), ("Accessory", 1), ("Makeup", 2), ("WashFace", 2), ("Wink", 0)],
    3: [("Hair", 1), ("Dress", 1), ("Shoes", 1), ("Accessory", 1), ("Makeup", 2), ("WashFace", 2), ("Wink", 0)],
    4: [("Hair", 1), ("Top", 1), ("Bottom", 1), ("Shoes", 1), ("Accessory", 1), ("Makeup", 2), ("WashFace", 2), ("Wink", 0)],
}
CHAPTERS = sorted(SLOTS)
SORT = {"HairBack": 0, "Body": 10, "Bottom": 30, "Shoes": 32, "Top": 40, "Dress": 40, "Makeup": 24, "Wink": 26,
        "WashFace": 28, "Hair": 50, "Accessory": 60}
INIT = {1: {"Hair": 1, "Top": 1, "Bottom": 1, "Shoes": 1, "Accessory": 1, "WashFace": 1, "Makeup": 1, "Wink": 1},
        2: {"Hair": 1, "Dress": 1, "Shoes": 1, "Accessory": 1, "WashFace": 1, "Makeup": 1, "Wink": 1}}
ATLAS_OF = {"Hair": "_1", "Top": "_2", "Bottom": "_2", "Dress": "_2", "Shoes": "_2", "Accessory": "_3"}


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def write_piece(folder, p):
    x, y, w, h = p["bbox"]
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{x} {y} {w} {h}">'
           f'{p["svg"]}</svg>\n')
    write(os.path.join(folder, p["name"] + ".svg"), svg)
    pivot = [round((CX - x) / w, 5), round((y + h - CY) / h, 5)]
    write(os.path.join(folder, p["name"] + ".sprite.json"), json.dumps({"pivot": pivot, "pixelsPerUnit": PPU}) + "\n")


def write_icon(folder, name, drawing, bbox, paid):
    x, y, w, h = bbox
    side = max(w, h)
    scale = 132.0 / side
    tx = 80 - (x + w / 2) * scale
    ty = 80 - (y + h / 2) * scale
    # A paid option's crown is drawn by the change panel's option cell, not into the icon.
    crown = ""
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160" viewBox="0 0 160 160">'
           f'<defs><linearGradient id="card" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="#fff8fb"/>'
           f'<stop offset="100%" stop-color="#f1e4f6"/></linearGradient></defs>'
           f'<rect x="4" y="4" width="152" height="152" rx="30" fill="url(#card)" stroke="#e3c8ef" stroke-width="4"/>'
           f'<g transform="translate({tx:.2f},{ty:.2f}) scale({scale:.4f})">{drawing}</g>{crown}</svg>\n')
    write(os.path.join(folder, name + ".svg"), svg)


SLOT_ICON = {
    "Hair": f'<path d="M40,110 Q30,40 80,34 Q130,40 120,110 Q110,70 80,64 Q50,70 40,110 Z" fill="{HAIR}"/>',
    "Top": '<path d="M40,50 L64,38 Q80,50 96,38 L120,50 L132,80 L112,86 L112,124 L48,124 L48,86 L28,80 Z" fill="#b7a7cf"/>',
    "Bottom": '<path d="M50,40 L110,40 L124,124 L88,124 L80,70 L72,124 L36,124 Z" fill="#5b86c2"/>',
    "Dress": '<path d="M64,34 L96,34 L92,70 L124,128 L36,128 L68,70 Z" fill="#2a2533"/>',
    "Shoes": '<path d="M30,100 Q30,70 60,70 L80,88 Q120,90 130,110 L30,110 Z" fill="#d8b04a"/>',
    "Accessory": '<circle cx="56" cy="80" r="22" fill="none" stroke="#3d2b2b" stroke-width="7"/><circle cx="104" cy="80" r="22" fill="none" stroke="#3d2b2b" stroke-width="7"/><path d="M78,80 L82,80" stroke="#3d2b2b" stroke-width="7"/>',
    "Makeup": '<rect x="64" y="64" width="32" height="64" rx="8" fill="#6c4f8f"/><path d="M64,66 Q80,20 96,66 Z" fill="#e0487a"/>',
    "WashFace": '<circle cx="80" cy="84" r="40" fill="#9fbf9a"/><circle cx="66" cy="76" r="8" fill="#f7d5c2"/><circle cx="94" cy="76" r="8" fill="#f7d5c2"/>',
}


def write_slot_icons(folder):
    for slot, drawing in SLOT_ICON.items():
        svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160" viewBox="0 0 160 160">'
               f'<circle cx="80" cy="80" r="74" fill="#fff6fa" stroke="#e3c8ef" stroke-width="6"/>{drawing}</svg>\n')
        write(os.path.join(folder, f"SlotIcon_{slot}.svg"), svg)


def props_folder(chapter):
    return os.path.join(BUNDLES, "atlas", f"dress_{chapter}_3")


def write_props(chapter):
    folder = props_folder(chapter)
    for name, (w, h, drawing) in PROPS.items():
        write(os.path.join(folder, name + ".svg"),
              f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{drawing}</svg>\n')


def skel(atlas, bones, slots, skins, animations):
    return json.dumps({"atlas": atlas, "pixelsPerUnit": PPU, "bones": bones, "slots": slots,
                       "skins": {"default": skins}, "animations": animations}, indent=1) + "\n"


def key(t, **kw):
    d = {"time": t}
    d.update(kw)
    return d


def write_skeletons(chapter):
    folder = props_folder(chapter)
    atlas = f"atlas/dress_{chapter}_3"
    # A powder puff dabbing the cheeks: in from the side, three pats, away.
    write(os.path.join(folder, "Kinet_FenPu.skel.json"), skel(atlas,
          [{"name": "root"}, {"name": "puff", "parent": "root"}],
          [{"name": "puff", "bone": "puff", "attachment": "Prop_Puff"}],
          {"puff": {"Prop_Puff": {"sprite": "Prop_Puff"}}},
          {"Hit": {"duration": 1.4, "bones": {"puff": {
              "translate": [key(0, x=160, y=-40), key(0.3, x=40, y=0, curve=[0.2, 0, 0.3, 1]), key(0.5, x=40, y=-14), key(0.7, x=-40, y=0),
                            key(0.9, x=-40, y=-14), key(1.1, x=0, y=10), key(1.4, x=180, y=60)],
              "rotate": [key(0, value=-30), key(0.3, value=0), key(1.1, value=10), key(1.4, value=40)],
              "scale": [key(0.4, x=1, y=1), key(0.5, x=1.1, y=0.85), key(0.6, x=1, y=1), key(0.8, x=1, y=1), key(0.9, x=1.1, y=0.85), key(1.0, x=1, y=1)]}},
              "slots": {"puff": {"color": [key(0, color="#FFFFFF00"), key(0.2, color="#FFFFFF"), key(1.2, color="#FFFFFF"), key(1.4, color="#FFFFFF00")]}}}}))
    # A watering pot tipping over the head.
    write(os.path.join(folder, "Kinet_WateringPot.skel.json"), skel(atlas,
          [{"name": "root"}, {"name": "pot", "parent": "root"}],
          [{"name": "pot", "bone": "pot", "attachment": "Prop_Pot"}],
          {"pot": {"Prop_Pot": {"sprite": "Prop_Pot"}}},
          {"Hit": {"duration": 2.0, "bones": {"pot": {
              "translate": [key(0, x=220, y=60), key(0.4, x=90, y=40, curve=[0.2, 0, 0.3, 1]), key(1.6, x=70, y=40), key(2.0, x=240, y=80)],
              "rotate": [key(0, value=0), key(0.5, value=35), key(0.8, value=28), key(1.1, value=38), key(1.5, value=32), key(2.0, value=0)]}},
              "slots": {"pot": {"color": [key(0, color="#FFFFFF00"), key(0.2, color="#FFFFFF"), key(1.8, color="#FFFFFF"), key(2.0, color="#FFFFFF00")]}}}}))
    # A hair dryer sweeping side to side.
    write(os.path.join(folder, "Kinet_HairDryer.skel.json"), skel(atlas,
          [{"name": "root"}, {"name": "dryer", "parent": "root"}],
          [{"name": "dryer", "bone": "dryer", "attachment": "Prop_Dryer"}],
          {"dryer": {"Prop_Dryer": {"sprite": "Prop_Dryer", "rotation": 180}}},
          {"Hit": {"duration": 1.8, "bones": {"dryer": {
              "translate": [key(0, x=260, y=0), key(0.3, x=160, y=0, curve=[0.2, 0, 0.3, 1]), key(0.7, x=170, y=60), key(1.1, x=165, y=-40), key(1.5, x=160, y=20), key(1.8, x=280, y=0)],
              "rotate": [key(0, value=0), key(0.7, value=-12), key(1.1, value=12), key(1.5, value=0)]}},
              "slots": {"dryer": {"color": [key(0, color="#FFFFFF00"), key(0.2, color="#FFFFFF"), key(1.6, color="#FFFFFF"), key(1.8, color="#FFFFFF00")]}}}}))
    # Loose strands fluttering in the dryer's air: three chains of two bones.
    bones = [{"name": "root"}]
    slots = []
    skins = {}
    rot = {}
    for i, (x, y) in enumerate(((-90, 30), (90, 30), (70, -40))):
        b1, b2 = f"strand{i}", f"strand{i}tip"
        bones += [{"name": b1, "parent": "root", "x": x, "y": y, "rotation": -90, "length": 110},
                  {"name": b2, "parent": b1, "x": 110, "rotation": 0, "length": 110}]
        slots.append({"name": b1, "bone": b1, "attachment": "Prop_HairStrand"})
        skins[b1] = {"Prop_HairStrand": {"sprite": "Prop_HairStrand", "x": 100, "rotation": 90, "width": 40, "height": 180}}
        sway = 14 if i % 2 == 0 else -14
        rot[b1] = {"rotate": [key(0, value=0), key(0.3, value=sway), key(0.6, value=-sway), key(0.9, value=sway), key(1.2, value=-sway), key(1.5, value=0)]}
        rot[b2] = {"rotate": [key(0, value=0), key(0.35, value=sway * 1.5), key(0.65, value=-sway * 1.5), key(0.95, value=sway * 1.5), key(1.25, value=-sway), key(1.5, value=0)]}
    write(os.path.join(folder, "Kinet_Hair_3_5.skel.json"), skel(atlas, bones, slots, skins,
          {"animation": {"duration": 1.5, "bones": rot,
                         "slots": {s["name"]: {"color": [key(0, color="#FFFFFF00"), key(0.2, color="#FFFFFF"), key(1.3, color="#FFFFFF"), key(1.5, color="#FFFFFF00")]} for s in slots}}}))
    # Two make-up brushes: one sweeps the cheeks, one paints the lips.
    for name, sprite, path in (("Kinet_Brush_1", "Prop_Brush1", [(-70, -20), (70, -20), (-70, -30), (70, -30)]),
                               ("Kinet_Brush_2", "Prop_Brush2", [(-20, -70), (20, -70), (-20, -76), (20, -76)])):
        frames = [key(0, x=200, y=-120)] + [key(0.25 + 0.2 * i, x=px, y=py) for i, (px, py) in enumerate(path)] + [key(1.3, x=200, y=-120)]
        write(os.path.join(folder, name + ".skel.json"), skel(atlas,
              [{"name": "root"}, {"name": "brush", "parent": "root"}],
              [{"name": "brush", "bone": "brush", "attachment": sprite}],
              {"brush": {sprite: {"sprite": sprite, "y": 80, "rotation": -20}}},
              {"Hit": {"duration": 1.3, "bones": {"brush": {"translate": frames,
                                                             "rotate": [key(0, value=-30), key(0.25, value=-10), key(1.05, value=10), key(1.3, value=-30)]}},
                       "slots": {"brush": {"color": [key(0, color="#FFFFFF00"), key(0.15, color="#FFFFFF"), key(1.15, color="#FFFFFF"), key(1.3, color="#FFFFFF00")]}}}}))


def particle(name, color, alt, sprite, duration, count, speed, size, gravity, radius=0.4, spread=360, direction=90, lifetime=(0.5, 0.9), pos=(0, 0)):
    return {"name": name, "active": False, "position": [pos[0], pos[1], 0], "components": [{"type": "ParticleSystem", "fields": {
        "sortingOrder": 90, "playOnAwake": True, "loop": False, "duration": duration, "rate": 0,
        "bursts": [{"time": 0, "count": count}, {"time": duration * 0.35, "count": count // 2}],
        "maxParticles": count * 3, "startLifetime": list(lifetime), "startSpeed": list(speed), "startSize": list(size),
        "startColor": [color, alt], "direction": direction, "spread": spread, "shapeRadius": radius, "gravity": list(gravity),
        "sizeOverLifetime": [[0, 0.6], [0.3, 1.0], [1, 0.2]],
        "colorOverLifetime": [[0, "#FFFFFF"], [0.7, "#FFFFFF"], [1, "#FFFFFF00"]], "sprite": sprite}}]}


def kinet(name, skeleton, pos, animation=""):
    fields = {"skeleton": skeleton, "sortingOrder": 80}
    return {"name": name, "active": False, "position": [pos[0], pos[1], 0],
            "components": [{"type": "SkeletonAnimation", "fields": fields}, {"type": "SkeletonAnimController"}]}


def world(x, y):
    return ((x - CX) / PPU, (CY - y) / PPU)


def prefab(chapter):
    atlas = f"atlas/dress_{chapter}"
    props = f"atlas/dress_{chapter}_3"
    fx = lambda n: f"{props}/{n}"

    def renderer(order):
        return {"type": "SpriteRenderer", "fields": {"sortingOrder": order}}

    children = [{"name": "HairBackHolder_", "components": []}]
    children = []
    slot_names = [s for s, _ in SLOTS[chapter]]
    for slot in ["Hair", "Body"] + [s for s in slot_names if s != "Hair"]:
        if slot == "Body":
            children.append({"name": "Body", "components": [{"type": "SpriteRenderer", "fields": {"sprite": f"{atlas}/Body", "sortingOrder": SORT["Body"]}}]})
            continue
        node = {"name": slot, "components": [renderer(SORT[slot])], "children": []}
        effects_at = {"Hair": world(250, 200), "Makeup": world(250, 240), "WashFace": world(250, 220), "Wink": world(250, 212)}
        ex, ey = effects_at.get(slot, (0, 0))
        if slot == "Hair":
            node["children"].append({"name": "HairBack", "components": [renderer(SORT["HairBack"])]})
        if slot != "Wink":
            node["children"].append(particle("Effect_Choose", "#FFF3A8", "#FFC2E0", fx("Fx_Star"), 0.6, 18, (1.2, 2.6), (0.12, 0.26), (0, 0), 0.6, pos=(ex, ey) if slot in effects_at else world(250, {"Top": 470, "Bottom": 720, "Dress": 620, "Shoes": 1020, "Accessory": 180}[slot])))
            node["children"].append(particle("Effect_Get", "#FFFFFF", "#FFD6F0", fx("Fx_Star"), 1.0, 30, (1.8, 3.6), (0.14, 0.32), (0, -2), 0.8, pos=(ex, ey) if slot in effects_at else world(250, {"Top": 470, "Bottom": 720, "Dress": 620, "Shoes": 1020, "Accessory": 180}[slot])))
        if slot == "Hair":
            node["children"].append(particle("Effect_Wash", "#BFE6FF", "#7CC7F0", fx("Fx_Drop"), 1.8, 36, (0.4, 1.2), (0.1, 0.2), (0, -9), 0.9, spread=60, direction=270, pos=world(250, 60)))
            node["children"].append(kinet("Kinet_WateringPot", fx("Kinet_WateringPot"), world(250, 60)))
            node["children"].append(kinet("Kinet_Hair_3_5", fx("Kinet_Hair_3_5"), world(250, 230)))
            node["children"].append(kinet("Kinet_HairDryer", fx("Kinet_HairDryer"), world(250, 200)))
        if slot == "Makeup":
            node["children"].append(kinet("Kinet_Brush_1", fx("Kinet_Brush_1"), world(250, 250)))
            node["children"].append(kinet("Kinet_Brush_2", fx("Kinet_Brush_2"), world(250, 260)))
        if slot == "WashFace":
            node["children"].append(particle("EF_FenPu", "#FFF0F4", "#FFD1DC", fx("Fx_Dot"), 1.2, 30, (0.3, 1.0), (0.2, 0.45), (0, 0.4), 0.7, pos=world(250, 230)))
            node["children"].append(kinet("Kinet_FenPu", fx("Kinet_FenPu"), world(250, 240)))
            # The face is washed with splashes of water.
            node["children"][1] = particle("Effect_Get", "#DFF4FF", "#9AD6F5", fx("Fx_Drop"), 2.2, 40, (1.0, 2.4), (0.1, 0.22), (0, -4), 0.8, pos=(ex, ey))
        children.append(node)
    return {"name": f"Doll_Chapter{chapter}", "children": children}


# Each room's wall, floor and window gradients, and each match screen's backdrop.
ROOM_COLOURS = {
    1: (("#f3d9e4", "#e7c2d6"), ("#e2b99a", "#caa07f"), ("#bfe9f2", "#e8f8fb")),
    2: (("#2f2a58", "#4a3c78"), ("#6b4a8a", "#4c3570"), ("#1d2450", "#3a3f7a")),
    3: (("#e4f4f4", "#bfe3e6"), ("#e9d7b4", "#d4bd92"), ("#8fd3f0", "#e9f8fd")),
    4: (("#f2dcc4", "#e0bf9c"), ("#9a6a4a", "#7a5238"), ("#f6c98a", "#fbe7c4")),
}
TILE_COLOURS = {1: ("#fbe3ec", "#d9c4f0"), 2: ("#3a3270", "#7a4f9a"), 3: ("#c9f0ee", "#7ccbd8"), 4: ("#f7d9a8", "#c77a4a")}
LATER_ROOMS = (3, 4)


def background_svg(kind, chapter=0):
    if kind == "room":
        wall, floor, window = ROOM_COLOURS[chapter]
        extra = ""
        if chapter in LATER_ROOMS:
            import later_wardrobes
            extra = later_wardrobes.room_furniture(chapter)
        elif chapter == 1:
            extra = ('<rect x="730" y="900" width="280" height="360" rx="20" fill="#c98f6a"/><rect x="750" y="930" width="240" height="140" rx="12" fill="#b57c59"/>'
                     '<rect x="750" y="1090" width="240" height="140" rx="12" fill="#b57c59"/><circle cx="870" cy="1000" r="10" fill="#f4d35e"/><circle cx="870" cy="1160" r="10" fill="#f4d35e"/>'
                     '<ellipse cx="170" cy="1010" rx="70" ry="20" fill="#6aa67a"/><rect x="140" y="1010" width="60" height="90" rx="10" fill="#f1a66a"/>'
                     '<path d="M170,1000 Q120,900 150,860 Q180,920 170,1000 Q200,900 240,880 Q220,960 170,1000" fill="#6aa67a"/>'
                     '<rect x="420" y="180" width="240" height="180" rx="14" fill="#ffffff" opacity="0.7"/><circle cx="540" cy="270" r="60" fill="#f6b3c7"/>')
        else:
            extra = ("".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#fff6c8" opacity="0.9"/>' for x, y, r in ((120, 180, 4), (300, 120, 3), (880, 220, 5), (960, 90, 3), (640, 160, 4)))
                     + '<path d="M0,0 Q540,140 1080,0 L1080,60 Q540,200 0,60 Z" fill="#8a2a4a"/>'
                     + "".join(f'<circle cx="{x}" cy="{80 + (x % 3) * 10}" r="14" fill="#ffd86b" opacity="0.85"/>' for x in range(60, 1080, 120))
                     + '<rect x="760" y="860" width="220" height="420" rx="16" fill="#3a2a5a"/><rect x="780" y="880" width="180" height="260" rx="90" fill="#c8d4ff" opacity="0.35"/>')
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920" viewBox="0 0 1080 1920"><defs>'
                f'{grad("wall", *wall)}{grad("floor", *floor)}{grad("win", *window)}</defs>'
                f'<rect width="1080" height="1300" fill="url(#wall)"/><rect y="1300" width="1080" height="620" fill="url(#floor)"/>'
                f'<rect x="90" y="260" width="300" height="460" rx="30" fill="url(#win)" stroke="#ffffff" stroke-width="18"/>'
                f'<path d="M240,260 L240,720 M90,490 L390,490" stroke="#ffffff" stroke-width="12"/>'
                f'<path d="M60,250 Q240,330 420,250 L420,760 Q380,600 400,300 Q240,360 80,300 Q100,600 60,760 Z" fill="#ffffff" opacity="0.35"/>'
                f'{extra}<ellipse cx="540" cy="1560" rx="360" ry="70" fill="#000000" opacity="0.08"/>'
                f'<rect y="1290" width="1080" height="20" fill="#ffffff" opacity="0.35"/></svg>\n')
    if kind == "tile":
        top, bottom = TILE_COLOURS[chapter]
        dots = "".join(f'<circle cx="{x}" cy="{y}" r="{6 + (x + y) % 10}" fill="#ffffff" opacity="0.18"/>' for x in range(40, 1080, 150) for y in range(60, 1920, 170))
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920" viewBox="0 0 1080 1920"><defs>{grad("bg", top, bottom)}</defs>'
                f'<rect width="1080" height="1920" fill="url(#bg)"/>{dots}</svg>\n')
    if kind == "reveal":
        rays = "".join(f'<path d="M540,900 L{540 + 1400 * __import__("math").cos(a / 12 * 6.2832):.0f},{900 + 1400 * __import__("math").sin(a / 12 * 6.2832):.0f} L{540 + 1400 * __import__("math").cos((a + 0.5) / 12 * 6.2832):.0f},{900 + 1400 * __import__("math").sin((a + 0.5) / 12 * 6.2832):.0f} Z" fill="#ffffff" opacity="0.12"/>' for a in range(12))
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920" viewBox="0 0 1080 1920"><defs>'
                f'<radialGradient id="r" cx="50%" cy="47%" r="60%"><stop offset="0%" stop-color="#fff4d6"/><stop offset="45%" stop-color="#f6a6c8"/><stop offset="100%" stop-color="#6a4aa8"/></radialGradient></defs>'
                f'<rect width="1080" height="1920" fill="url(#r)"/>{rays}<ellipse cx="540" cy="1560" rx="420" ry="90" fill="#ffffff" opacity="0.3"/></svg>\n')
    # The closet.
    rails = "".join(f'<rect x="{x}" y="{380}" width="{90}" height="{300 + (x * 7) % 160}" rx="30" fill="{c}"/>'
                    for x, c in zip(range(150, 950, 110), ("#f6b3c7", "#b7a7cf", "#5b86c2", "#f7ecd9", "#2a2533", "#e4aab5", "#9fbf9a", "#f2d97a")))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920" viewBox="0 0 1080 1920"><defs>{grad("w", "#fbeef3", "#ecd3e6")}{grad("f", "#d9b9a0", "#bf9a7e")}</defs>'
            f'<rect width="1080" height="1360" fill="url(#w)"/><rect y="1360" width="1080" height="560" fill="url(#f)"/>'
            f'<rect x="100" y="300" width="880" height="900" rx="30" fill="#ffffff" stroke="#e3c8ef" stroke-width="16"/>'
            f'<rect x="120" y="350" width="840" height="14" rx="7" fill="#c9a27a"/>{rails}'
            f'<rect x="120" y="960" width="840" height="220" rx="16" fill="#f3e6ee"/>'
            + "".join(f'<ellipse cx="{x}" cy="1150" rx="40" ry="16" fill="{c}"/>' for x, c in ((220, "#d8b04a"), (340, "#fbfbfb"), (460, "#8a5a3c"), (580, "#f6b3c7"), (700, "#22202a"), (820, "#b9c3d6")))
            + '<ellipse cx="540" cy="1580" rx="380" ry="70" fill="#000000" opacity="0.07"/></svg>\n')


def trimmed_boxes(pieces, bundler):
    """The drawn area of each piece (x, y, w, h in body coordinates), measured on its picture."""
    boxes = {}
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "src")
        os.makedirs(src)
        for p in pieces:
            x, y, w, h = p["bbox"]
            write(os.path.join(src, p["name"] + ".svg"),
                  f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{x} {y} {w} {h}">{p["svg"]}</svg>')
        subprocess.run([bundler, src, os.path.join(tmp, "out.zip")], check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["unzip", "-q", os.path.join(tmp, "out.zip"), "-d", os.path.join(tmp, "png")], check=True)
        for p in pieces:
            png = os.path.join(tmp, "png", p["name"] + ".png")
            geometry = subprocess.run(["convert", png, "-trim", "-format", "%w %h %X %Y", "info:"], check=True,
                                      capture_output=True, text=True).stdout.strip()
            tw, th, tx, ty = (int(v) for v in geometry.replace("+", "").split())
            x, y, w, h = p["bbox"]
            margin = 4
            nx, ny = max(x, x + int(tx) - margin), max(y, y + int(ty) - margin)
            boxes[p["name"]] = (nx, ny, min(x + w, x + int(tx) + tw + margin) - nx, min(y + h, y + int(ty) + th + margin) - ny)
    return boxes


def main():
    bundler = sys.argv[sys.argv.index("--trim") + 1] if "--trim" in sys.argv else None
    tables = {"SlotConfig": [], "OrnamentConfig": []}
    for chapter in CHAPTERS:
        for suffix in ("", "_1", "_2", "_3"):
            shutil.rmtree(os.path.join(BUNDLES, "atlas", f"dress_{chapter}{suffix}"), ignore_errors=True)
        shutil.rmtree(os.path.join(BUNDLES, "atlas", f"dress_icon_{chapter}"), ignore_errors=True)
        base = os.path.join(BUNDLES, "atlas", f"dress_{chapter}")
        write_piece(base, {"name": "Body", "svg": body_svg(), "bbox": (90, 10, 320, 1080)})
        icons = os.path.join(BUNDLES, "atlas", f"dress_icon_{chapter}")
        write_slot_icons(icons)
        write_props(chapter)
        write_skeletons(chapter)
        for slot, mark in SLOTS[chapter]:
            view = {0: "", 1: f"Clothing_{chapter}", 2: f"Makeup_{chapter}"}[mark]
            tables["SlotConfig"].append({"SlotID": slot, "ChapterID": chapter, "SlotChilds": ["HairBack"] if slot == "Hair" else [],
                                         "SlotMark": mark, "WatchView": view or f"Clothing_{chapter}",
                                         "SlotMarkIcon": f"SlotIcon_{slot}" if slot in SLOT_ICON else "", "RelatedSlot": ""})
        options = wardrobe(chapter)
        if bundler:
            boxes = trimmed_boxes([p for opt in options for p in opt["pieces"]], bundler)
            for opt in options:
                for p in opt["pieces"]:
                    p["icon_bbox"] = p["bbox"]
                    p["bbox"] = boxes[p["name"]]
        for opt in options:
            folder = os.path.join(BUNDLES, "atlas", f"dress_{chapter}{ATLAS_OF.get(opt['slot'], '')}")
            icon = f"Icon_{opt['slot']}_{chapter}_{opt['order']}"
            for p in opt["pieces"]:
                write_piece(folder, p)
                tables["OrnamentConfig"].append({"OrnamentID": p["name"], "ChapterID": chapter, "Name": opt["name"], "SlotID": opt["slot"],
                                                 "SlotChild": p["child"], "ArtResource": p["name"], "Order": opt["order"],
                                                 "Icon": icon, "UnlockCost": opt["cost"]})
            front = opt["pieces"][0]
            drawing = "".join(p["svg"] for p in reversed(opt["pieces"]))
            icon_box = front.get("icon_bbox", front["bbox"]) if opt["slot"] != "Hair" else (130, 20, 240, 520)
            write_icon(icons, icon, drawing, icon_box, opt["cost"] > 0)
        write(os.path.join(BUNDLES, "prefab_avatar_doll", f"Doll_Chapter{chapter}.prefab.json"), json.dumps(prefab(chapter), indent=1) + "\n")
        for kind, name in (("room", f"room_chapter{chapter}"), ("tile", f"tile_chapter{chapter}")):
            write(os.path.join(BUNDLES, "background", name, name.replace("room", "Room").replace("tile", "Tile").replace("_chapter", "_Chapter") + ".svg"),
                  background_svg(kind, chapter))
    write(os.path.join(BUNDLES, "background", "bg_reveal", "BG_Reveal.svg"), background_svg("reveal"))
    write(os.path.join(BUNDLES, "background", "bg_closet", "BG_Closet.svg"), background_svg("closet"))
    # Framings: the whole figure for clothing, her face for make-up, the closet from afar.
    views = [
        {"WatchViewID": "Clothing_1", "PersonRootScale": 0.72, "PersonRootPos": (0, -0.15), "BackgroundScale": 1.0},
        {"WatchViewID": "Makeup_1", "PersonRootScale": 2.2, "PersonRootPos": (0, -6.7), "BackgroundScale": 1.4},
        {"WatchViewID": "Clothing_2", "PersonRootScale": 0.72, "PersonRootPos": (0, -0.15), "BackgroundScale": 1.0},
        {"WatchViewID": "Makeup_2", "PersonRootScale": 2.2, "PersonRootPos": (0, -6.7), "BackgroundScale": 1.4},
        {"WatchViewID": "Clothing_3", "PersonRootScale": 0.72, "PersonRootPos": (0, -0.15), "BackgroundScale": 1.0},
        {"WatchViewID": "Makeup_3", "PersonRootScale": 2.2, "PersonRootPos": (0, -6.7), "BackgroundScale": 1.4},
        {"WatchViewID": "Clothing_4", "PersonRootScale": 0.72, "PersonRootPos": (0, -0.15), "BackgroundScale": 1.0},
        {"WatchViewID": "Makeup_4", "PersonRootScale": 2.2, "PersonRootPos": (0, -6.7), "BackgroundScale": 1.4},
        {"WatchViewID": "Center_Far", "PersonRootScale": 0.62, "PersonRootPos": (0, -0.6), "BackgroundScale": 1.0},
    ]
    rows = []
    for v in views:
        s, (px, py), b = v["PersonRootScale"], v["PersonRootPos"], v["BackgroundScale"]
        rows.append({"WatchViewID": v["WatchViewID"], "BackgroundScale_X": b, "BackgroundScale_Y": b, "BackgroundScale_Z": 1,
                     "PersonRootScale_X": s, "PersonRootScale_Y": s, "PersonRootScale_Z": 1,
                     "PersonRootPos_X": px, "PersonRootPos_Y": py, "PersonRootPos_Z": 0})
    write(os.path.join(CONFIG, "WatchViewConfig.txt"), json.dumps(rows, indent=1, ensure_ascii=False) + "\n")
    for name, rows in tables.items():
        write(os.path.join(CONFIG, name + ".txt"), json.dumps(rows, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
