#!/usr/bin/env python3
"""Draws the story's art as SVG into the bundle sources: role portraits (two moods each), phone heads,
quest icons and the story's scene backgrounds. Every figure is built from the same face, eye, brow and
mouth pieces, so the cast shares one look.

The name plates carry the role's name in English and Chinese. The bundle's SVG rasteriser draws no
text, so they are made as PNG: the plate is drawn as SVG, rasterised with the bundler and lettered
with ImageMagick in Noto Sans CJK Bold.

  python3 tools/storyart/draw_story_art.py [--plates BUNDLER]
      rewrites the SVG files under Assets/Bundles; with --plates also the name plate PNGs
      (BUNDLER is the built bundler, e.g. build/dev/tools/bundler/bundler)
"""

import math
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TALKER_ATLAS = ROOT / "Assets/Bundles/atlas/talker"
SUNDRY_ATLAS = ROOT / "Assets/Bundles/atlas/sundry"
BACKGROUNDS = ROOT / "Assets/Bundles/background"

INK = "#5b3a46"          # line colour of faces and clothes
WHITE = "#ffffff"


def svg(width, height, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n<defs>{defs}</defs>\n{body}\n</svg>\n')


def lin(id_, top, bottom, x2="0%", y2="100%"):
    return (f'<linearGradient id="{id_}" x1="0%" y1="0%" x2="{x2}" y2="{y2}">'
            f'<stop offset="0%" stop-color="{top}"/><stop offset="100%" stop-color="{bottom}"/></linearGradient>')


def rad(id_, inner, outer, inner_opacity=1.0, outer_opacity=1.0, cx="50%", cy="50%", r="50%"):
    return (f'<radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}">'
            f'<stop offset="0%" stop-color="{inner}" stop-opacity="{inner_opacity}"/>'
            f'<stop offset="100%" stop-color="{outer}" stop-opacity="{outer_opacity}"/></radialGradient>')


# --- Faces --------------------------------------------------------------------------------------
# A face is drawn around (0, 0) in a 400 x 480 box (chin at y 200, crown at -230); the figure puts it
# where it wants with a transform.

FACE_PATH = ("M -150 -40 C -150 -170 -80 -215 0 -215 C 80 -215 150 -170 150 -40 "
             "C 150 60 120 130 70 175 C 40 200 -40 200 -70 175 C -120 130 -150 60 -150 -40 Z")


def eye(x, y, kind, iris, flip=1):
    """One eye at (x, y); flip is -1 for the left eye (mirrored shapes)."""
    if kind == "happy":
        return (f'<path d="M {x-30} {y+6} Q {x} {y-30} {x+30} {y+6}" stroke="{INK}" stroke-width="9" '
                f'fill="none" stroke-linecap="round"/>')
    if kind == "closed":
        return (f'<path d="M {x-28} {y} Q {x} {y+18} {x+28} {y}" stroke="{INK}" stroke-width="8" '
                f'fill="none" stroke-linecap="round"/>')
    dx = 0
    if kind == "side":
        dx = 9 * flip
    rx, ry = (24, 32)
    if kind == "small":
        rx, ry = (15, 19)
    parts = [
        f'<ellipse cx="{x}" cy="{y}" rx="{rx+9}" ry="{ry+6}" fill="{WHITE}"/>',
        f'<ellipse cx="{x+dx}" cy="{y+3}" rx="{rx}" ry="{ry}" fill="{iris}"/>',
        f'<ellipse cx="{x+dx}" cy="{y+8}" rx="{rx*0.55:.1f}" ry="{ry*0.55:.1f}" fill="#2a1d2a"/>',
        f'<ellipse cx="{x+dx-8}" cy="{y-9}" rx="{rx*0.32:.1f}" ry="{ry*0.3:.1f}" fill="{WHITE}"/>',
        f'<circle cx="{x+dx+9}" cy="{y+14}" r="4" fill="{WHITE}" fill-opacity="0.8"/>',
        # upper lash line
        f'<path d="M {x-rx-12} {y-2} Q {x} {y-ry-16} {x+rx+12} {y-2}" stroke="{INK}" stroke-width="8" '
        f'fill="none" stroke-linecap="round"/>',
    ]
    if kind == "half":
        # a lidded, knowing look: a narrower eye under a shadowed lid
        return (f'<ellipse cx="{x}" cy="{y+8}" rx="{rx+9}" ry="{(ry+6)*0.62:.1f}" fill="{WHITE}"/>'
                f'<ellipse cx="{x+dx}" cy="{y+10}" rx="{rx}" ry="{ry*0.6:.1f}" fill="{iris}"/>'
                f'<ellipse cx="{x+dx}" cy="{y+12}" rx="{rx*0.5:.1f}" ry="{ry*0.34:.1f}" fill="#2a1d2a"/>'
                f'<circle cx="{x+dx-7}" cy="{y+4}" r="5" fill="{WHITE}"/>'
                f'<path d="M {x-rx-14} {y+2} Q {x} {y-22} {x+rx+14} {y+2} Q {x} {y-6} {x-rx-14} {y+2} Z" '
                f'fill="#c9a8e8" fill-opacity="0.9"/>'
                f'<path d="M {x-rx-14} {y+4} Q {x} {y-10} {x+rx+14} {y+4}" stroke="{INK}" stroke-width="9" '
                f'fill="none" stroke-linecap="round"/>')
    if kind == "soft":
        parts.append(f'<path d="M {x-rx} {y+ry-2} Q {x} {y+ry+8} {x+rx} {y+ry-2}" stroke="{INK}" '
                     f'stroke-width="4" fill="none" stroke-linecap="round" stroke-opacity="0.6"/>')
    return "".join(parts)


def brow(x, y, kind, colour, flip=1, width=9):
    # flip -1: left brow. Shapes: inner end is the end nearer the nose.
    inner, outer = x - 34 * flip, x + 34 * flip
    if kind == "worried":
        d = f"M {inner} {y-14} Q {x} {y-12} {outer} {y+6}"
    elif kind == "angry":
        d = f"M {inner} {y+10} Q {x} {y-4} {outer} {y-12}"
    elif kind == "raised":
        d = f"M {inner} {y-4} Q {x} {y-30} {outer} {y-14}"
    elif kind == "soft":
        d = f"M {inner} {y-2} Q {x} {y-16} {outer} {y-2}"
    else:
        d = f"M {inner} {y} Q {x} {y-14} {outer} {y-4}"
    return (f'<path d="{d}" stroke="{colour}" stroke-width="{width}" fill="none" stroke-linecap="round"/>')


def mouth(kind, y=118, lip="#c9566b"):
    if kind == "grin":
        return (f'<path d="M -42 {y-6} Q 0 {y-2} 42 {y-6} Q 36 {y+44} 0 {y+46} Q -36 {y+44} -42 {y-6} Z" '
                f'fill="#8a2f45" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
                f'<path d="M -22 {y+32} Q 0 {y+18} 22 {y+32} Q 12 {y+44} 0 {y+44} Q -12 {y+44} -22 {y+32} Z" '
                f'fill="#f08a9a"/>'
                f'<path d="M -34 {y-3} Q 0 {y+4} 34 {y-3} L 32 {y+6} Q 0 {y+12} -32 {y+6} Z" fill="{WHITE}"/>')
    if kind == "smile":
        return (f'<path d="M -34 {y} Q 0 {y+30} 34 {y}" stroke="{INK}" stroke-width="8" fill="none" '
                f'stroke-linecap="round"/>')
    if kind == "flat":
        return (f'<path d="M -26 {y+10} Q 0 {y+4} 26 {y+10}" stroke="{INK}" stroke-width="8" fill="none" '
                f'stroke-linecap="round"/>')
    if kind == "frown":
        return (f'<path d="M -28 {y+16} Q 0 {y} 28 {y+16}" stroke="{INK}" stroke-width="8" fill="none" '
                f'stroke-linecap="round"/>')
    if kind == "o":
        return (f'<ellipse cx="0" cy="{y+12}" rx="14" ry="17" fill="#8a2f45" stroke="{INK}" stroke-width="6"/>')
    if kind == "smirk":
        return (f'<path d="M -30 {y+10} Q 8 {y+20} 36 {y-4}" stroke="{INK}" stroke-width="8" fill="none" '
                f'stroke-linecap="round"/>'
                f'<path d="M -24 {y+9} Q 8 {y+16} 30 {y} Q 10 {y+26} -20 {y+14} Z" fill="{lip}"/>')
    if kind == "lipsmile":
        return (f'<path d="M -32 {y+2} Q 0 {y+30} 32 {y+2} Q 0 {y+14} -32 {y+2} Z" fill="{lip}" '
                f'stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')
    if kind == "wavy":
        return (f'<path d="M -30 {y+10} Q -15 {y} 0 {y+10} Q 15 {y+20} 30 {y+10}" stroke="{INK}" '
                f'stroke-width="7" fill="none" stroke-linecap="round"/>')
    raise ValueError(kind)


def face(c, mood):
    """The face of character c in mood (eyes, brows, mouth, extras)."""
    m = c["moods"][mood]
    skin = c["skin"]
    parts = [
        # ears
        f'<ellipse cx="-150" cy="10" rx="26" ry="38" fill="{skin}" stroke="{INK}" stroke-width="6"/>',
        f'<ellipse cx="150" cy="10" rx="26" ry="38" fill="{skin}" stroke="{INK}" stroke-width="6"/>',
        f'<path d="{FACE_PATH}" fill="url(#skin)" stroke="{INK}" stroke-width="7"/>',
    ]
    blush = m.get("blush", 0.35)
    parts.append(f'<ellipse cx="-88" cy="85" rx="40" ry="22" fill="#ff7f8e" fill-opacity="{blush}"/>')
    parts.append(f'<ellipse cx="88" cy="85" rx="40" ry="22" fill="#ff7f8e" fill-opacity="{blush}"/>')
    if m.get("blush", 0) >= 0.6:
        for sx in (-1, 1):
            for k in range(3):
                x0 = sx * (70 + k * 16)
                parts.append(f'<path d="M {x0} 74 L {x0 - 8} 96" stroke="#e65a70" stroke-width="4" '
                             f'stroke-linecap="round"/>')
    if c.get("freckles"):
        for sx in (-1, 1):
            for (fx, fy) in ((70, 50), (92, 58), (80, 68), (104, 46)):
                parts.append(f'<circle cx="{sx*fx}" cy="{fy}" r="4.5" fill="#c8794f" fill-opacity="0.7"/>')
    # nose
    parts.append(f'<path d="M 4 48 Q 14 66 0 72" stroke="{INK}" stroke-width="5" fill="none" '
                 f'stroke-linecap="round" stroke-opacity="0.55"/>')
    eye_kind = m["eyes"]
    parts.append(eye(-62, 10, eye_kind, c["iris"], -1))
    parts.append(eye(62, 10, eye_kind, c["iris"], 1))
    brow_colour = c.get("brow", INK)
    brow_width = c.get("brow_width", 9)
    left_brow, right_brow = m["brows"] if isinstance(m["brows"], tuple) else (m["brows"], m["brows"])
    parts.append(brow(-62, -44, left_brow, brow_colour, -1, brow_width))
    parts.append(brow(62, -44, right_brow, brow_colour, 1, brow_width))
    if "beard" not in c:
        parts.append(mouth(m["mouth"], lip=c.get("lip", "#c9566b")))
    if m.get("sweat"):
        parts.append('<path d="M 132 -90 Q 150 -60 140 -44 Q 128 -36 120 -50 Q 118 -66 132 -90 Z" '
                     'fill="#bfe8ff" stroke="#6aaed6" stroke-width="4"/>')
    if m.get("sparkle"):
        parts.append(sparkle(-178, -150, 22, "#ffd95a") + sparkle(186, -120, 16, "#ffd95a"))
    if m.get("steam"):
        parts.append('<path d="M -150 -190 q -14 -20 0 -36 q 14 -16 0 -36" stroke="#9aa3b5" stroke-width="7" '
                     'fill="none" stroke-linecap="round" stroke-opacity="0.7"/>'
                     '<path d="M -122 -206 q -12 -16 0 -30 q 12 -14 0 -30" stroke="#9aa3b5" stroke-width="6" '
                     'fill="none" stroke-linecap="round" stroke-opacity="0.6"/>')
    return "".join(parts).replace("var(--skin)", skin)


def sparkle(x, y, r, colour):
    return (f'<path d="M {x} {y-r} Q {x+r*0.18} {y-r*0.18} {x+r} {y} Q {x+r*0.18} {y+r*0.18} {x} {y+r} '
            f'Q {x-r*0.18} {y+r*0.18} {x-r} {y} Q {x-r*0.18} {y-r*0.18} {x} {y-r} Z" fill="{colour}"/>')


# --- The cast -------------------------------------------------------------------------------------

def corala_hair_back(c):
    h = c["hair"]
    blobs = [(-170, -120, 80), (-190, -20, 78), (-175, 80, 70), (-130, 150, 60), (170, -120, 80),
             (190, -20, 78), (175, 80, 70), (130, 150, 60), (-90, -200, 85), (0, -225, 85), (90, -200, 85)]
    return "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#hair)" stroke="{INK}" stroke-width="6"/>'
                   for x, y, r in blobs)


def corala_hair_front(c):
    blobs = [(-110, -150, 58), (-50, -175, 60), (15, -180, 60), (80, -165, 58), (130, -120, 50), (-140, -100, 46)]
    out = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#hair)" stroke="{INK}" stroke-width="6"/>'
                  for x, y, r in blobs)
    # covers the inner strokes so the curls read as one mass
    out += "".join(f'<circle cx="{x}" cy="{y+4}" r="{r-9}" fill="url(#hair)"/>' for x, y, r in blobs)
    out += "".join(f'<path d="M {x-20} {y+6} q 20 -22 40 0" stroke="#ffb27a" stroke-width="6" fill="none" '
                   f'stroke-linecap="round" stroke-opacity="0.8"/>' for x, y, r in blobs[:5])
    # a hibiscus behind the right ear
    fx, fy = 150, -150
    petals = "".join(
        f'<ellipse cx="{fx + 30*math.cos(a):.1f}" cy="{fy + 30*math.sin(a):.1f}" rx="30" ry="22" '
        f'transform="rotate({math.degrees(a):.0f} {fx + 30*math.cos(a):.1f} {fy + 30*math.sin(a):.1f})" '
        f'fill="#ff6f9a" stroke="{INK}" stroke-width="5"/>' for a in [i * 2 * math.pi / 5 - 1.2 for i in range(5)])
    out += petals + f'<circle cx="{fx}" cy="{fy}" r="14" fill="#ffd95a" stroke="{INK}" stroke-width="4"/>'
    return out


def corala_body(c):
    return (
        # striped shirt
        '<path d="M 60 960 C 70 800 150 740 290 720 L 430 720 C 570 740 650 800 660 960 Z" fill="#fff6ea" '
        f'stroke="{INK}" stroke-width="7"/>'
        + "".join(f'<path d="M {100+i*12} {960-i*0} L {100+i*12} 960" stroke="#f29bb2" stroke-width="0"/>'
                  for i in range(0))
        + "".join(f'<path d="M {90 + k*10} {800+k*40} L {630 - k*10} {800+k*40}" stroke="#f7b9c9" '
                  f'stroke-width="14" stroke-opacity="0.9"/>' for k in range(4))
        # green apron with a bib and a pocket
        + '<path d="M 200 960 L 215 790 Q 360 770 505 790 L 520 960 Z" fill="url(#cloth)" '
        f'stroke="{INK}" stroke-width="7"/>'
        + f'<path d="M 215 790 L 270 724 M 505 790 L 450 724" stroke="#4f9a70" stroke-width="16" stroke-linecap="round"/>'
        + f'<rect x="300" y="860" width="120" height="70" rx="18" fill="#9ad8b2" stroke="{INK}" stroke-width="6"/>'
        + sparkle(360, 892, 16, "#ff6f9a")
    )


def medo_hair_back(c):
    return (f'<path d="M -165 -40 Q -175 -120 -120 -150 L -100 40 Q -150 40 -165 -40 Z" fill="url(#hair)" '
            f'stroke="{INK}" stroke-width="6"/>'
            f'<path d="M 165 -40 Q 175 -120 120 -150 L 100 40 Q 150 40 165 -40 Z" fill="url(#hair)" '
            f'stroke="{INK}" stroke-width="6"/>')


def medo_hair_front(c):
    # navy fisherman's cap, rolled brim
    return (f'<path d="M -170 -110 C -170 -250 170 -250 170 -110 Z" fill="url(#cap)" stroke="{INK}" stroke-width="7"/>'
            f'<rect x="-178" y="-128" width="356" height="52" rx="24" fill="#2b4470" stroke="{INK}" stroke-width="7"/>'
            + "".join(f'<path d="M {x} -124 L {x} -80" stroke="#203456" stroke-width="6"/>' for x in range(-150, 170, 30))
            + f'<circle cx="0" cy="-238" r="20" fill="#d9574f" stroke="{INK}" stroke-width="5"/>')


def medo_beard(c, mood):
    m = c["moods"][mood]
    beard = (f'<path d="M -140 40 C -140 170 -70 250 0 250 C 70 250 140 170 140 40 C 110 90 60 100 0 96 '
             f'C -60 100 -110 90 -140 40 Z" fill="url(#beard)" stroke="{INK}" stroke-width="7"/>')
    # moustache
    if m["mouth"] == "smile":
        tache = (f'<path d="M 0 84 C -30 60 -80 62 -96 96 C -64 86 -30 100 0 100 C 30 100 64 86 96 96 '
                 f'C 80 62 30 60 0 84 Z" fill="#f4f1ec" stroke="{INK}" stroke-width="6"/>'
                 f'<path d="M -34 120 Q 0 150 34 120" stroke="{INK}" stroke-width="7" fill="#8a2f45" '
                 f'stroke-linecap="round"/>')
    else:
        tache = (f'<path d="M 0 80 C -30 64 -80 72 -96 112 C -64 94 -30 100 0 98 C 30 100 64 94 96 112 '
                 f'C 80 72 30 64 0 80 Z" fill="#f4f1ec" stroke="{INK}" stroke-width="6"/>'
                 f'<path d="M -20 128 L 20 128" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>')
    return beard + tache


def medo_body(c):
    return (
        '<path d="M 40 960 C 50 790 150 730 290 715 L 430 715 C 570 730 670 790 680 960 Z" fill="url(#cloth)" '
        f'stroke="{INK}" stroke-width="7"/>'
        # cable knit
        + "".join(f'<path d="M {x} 760 q 16 24 0 48 q -16 24 0 48 q 16 24 0 48 q -16 24 0 48" stroke="#2e4a78" '
                  f'stroke-width="9" fill="none" stroke-linecap="round"/>' for x in (200, 290, 430, 520))
        # roll neck
        + f'<path d="M 250 735 Q 360 790 470 735 L 470 700 Q 360 745 250 700 Z" fill="#4d6ea3" stroke="{INK}" stroke-width="7"/>'
        # a patch on the shoulder
        + f'<rect x="560" y="820" width="64" height="64" rx="10" fill="#c98a4b" stroke="{INK}" stroke-width="5" '
        f'transform="rotate(-12 592 852)"/>'
    )


def lunet_hair_back(c):
    return (f'<path d="M -190 -40 C -205 -300 205 -300 190 -40 L 195 150 Q 150 175 110 160 L -110 160 '
            f'Q -150 175 -195 150 Z" fill="url(#hair)" stroke="{INK}" stroke-width="7"/>')


def lunet_hair_front(c):
    return (
        # blunt fringe
        f'<path d="M -168 -40 C -180 -292 180 -292 168 -40 L 150 -60 L 120 -44 L 80 -62 L 40 -46 L 0 -62 '
        f'L -40 -46 L -80 -62 L -120 -44 L -150 -60 Z" fill="url(#hair)" stroke="{INK}" stroke-width="7" '
        f'stroke-linejoin="round"/>'
        f'<path d="M -110 -150 Q -40 -185 40 -170" stroke="#8c78c8" stroke-width="12" fill="none" '
        f'stroke-linecap="round" stroke-opacity="0.7"/>'
        # sunglasses pushed up
        f'<path d="M -150 -165 Q 0 -190 150 -165" stroke="#e2a23b" stroke-width="8" fill="none"/>'
        f'<rect x="-138" y="-196" width="110" height="62" rx="28" fill="#2c2440" stroke="#e2a23b" stroke-width="8"/>'
        f'<rect x="28" y="-196" width="110" height="62" rx="28" fill="#2c2440" stroke="#e2a23b" stroke-width="8"/>'
        f'<path d="M -110 -180 L -80 -150 M 56 -180 L 86 -150" stroke="#ffffff" stroke-width="7" '
        f'stroke-opacity="0.5" stroke-linecap="round"/>'
        # gold hoops
        f'<circle cx="-152" cy="70" r="22" fill="none" stroke="#e2a23b" stroke-width="8"/>'
        f'<circle cx="152" cy="70" r="22" fill="none" stroke="#e2a23b" stroke-width="8"/>'
    )


def lunet_body(c):
    return (
        '<path d="M 290 715 L 430 715 L 470 960 L 250 960 Z" fill="#ffffff" stroke="' + INK + '" stroke-width="7"/>'
        '<path d="M 50 960 C 60 800 150 735 290 718 L 340 960 Z" fill="url(#cloth)" stroke="' + INK + '" stroke-width="7"/>'
        '<path d="M 670 960 C 660 800 570 735 430 718 L 380 960 Z" fill="url(#cloth)" stroke="' + INK + '" stroke-width="7"/>'
        # lapels
        f'<path d="M 290 718 L 250 830 L 320 860 Z" fill="#8c6cc4" stroke="{INK}" stroke-width="6"/>'
        f'<path d="M 430 718 L 470 830 L 400 860 Z" fill="#8c6cc4" stroke="{INK}" stroke-width="6"/>'
        # a crescent brooch
        f'<path d="M 520 800 a 26 26 0 1 0 26 36 a 20 20 0 1 1 -26 -36 Z" fill="#ffd95a" stroke="{INK}" stroke-width="4"/>'
    )


def tavin_hair_back(c):
    return (f'<path d="M -160 -20 C -200 -200 200 -220 160 -20 L 150 -60 L -150 -60 Z" fill="url(#hair)" '
            f'stroke="{INK}" stroke-width="7"/>')


def tavin_hair_front(c):
    tufts = [(-150, -40, -120, -210), (-120, -60, -40, -240), (-60, -80, 30, -245), (0, -80, 100, -225),
             (60, -70, 150, -190), (120, -40, 170, -130)]
    out = (f'<path d="M -170 -20 C -205 -310 205 -330 170 -20 C 150 -100 80 -130 30 -96 C -30 -140 -120 -120 '
           f'-170 -20 Z" fill="url(#hair)" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>')
    # a few short strands of light across the mass
    out += "".join(f'<path d="M {x} {y} q 24 -20 50 -14" stroke="#b8845a" stroke-width="8" fill="none" '
                   f'stroke-linecap="round"/>' for x, y in ((-110, -150), (-40, -190), (40, -180), (90, -130)))
    # a cowlick
    out += (f'<path d="M 10 -252 Q 40 -310 80 -290 Q 50 -282 40 -252 Z" fill="url(#hair)" stroke="{INK}" '
            f'stroke-width="6"/>')
    return out


def tavin_body(c):
    return (
        '<path d="M 45 960 C 55 790 150 730 290 715 L 430 715 C 570 730 665 790 675 960 Z" fill="url(#cloth)" '
        f'stroke="{INK}" stroke-width="7"/>'
        # knit ribs
        + "".join(f'<path d="M {x} 790 L {x} 960" stroke="#cf9a36" stroke-width="6" stroke-opacity="0.8"/>'
                  for x in range(120, 620, 40))
        # collar of a shirt
        + f'<path d="M 280 715 L 360 790 L 440 715 L 420 700 L 360 750 L 300 700 Z" fill="#e8f4ff" stroke="{INK}" stroke-width="6"/>'
        # camera strap and camera
        + f'<path d="M 200 760 L 470 960" stroke="#6b4630" stroke-width="22"/>'
        + f'<rect x="430" y="860" width="170" height="110" rx="18" fill="#454a5e" stroke="{INK}" stroke-width="6"/>'
        + f'<circle cx="515" cy="915" r="38" fill="#2a2e3c" stroke="#c9ced9" stroke-width="8"/>'
        + f'<circle cx="504" cy="903" r="10" fill="#ffffff" fill-opacity="0.6"/>'
        + f'<rect x="450" y="845" width="46" height="22" rx="6" fill="#454a5e" stroke="{INK}" stroke-width="5"/>'
    )



def odile_hair_back(c):
    # a cloud of short white curls
    blobs = [(-165, -90, 62), (-180, 0, 58), (-150, 80, 48), (165, -90, 62), (180, 0, 58), (150, 80, 48),
             (-100, -190, 70), (0, -215, 72), (100, -190, 70)]
    return "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#hair)" stroke="{INK}" stroke-width="6"/>'
                   for x, y, r in blobs)


def odile_hair_front(c):
    # a red sailing scarf tied over the curls, its knot on the side, laugh lines and big gold earrings
    out = (f'<path d="M -175 -95 C -170 -270 170 -270 175 -95 C 120 -140 -120 -140 -175 -95 Z" fill="#e0533f" '
           f'stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'
           + "".join(f'<circle cx="{x}" cy="{y}" r="9" fill="#ffffff" fill-opacity="0.85"/>'
                     for x, y in ((-110, -170), (-40, -200), (40, -200), (110, -170), (0, -160), (-75, -130), (75, -130)))
           + f'<path d="M 160 -120 Q 215 -150 230 -100 Q 200 -95 178 -105 Z" fill="#e0533f" stroke="{INK}" stroke-width="6"/>'
           + f'<path d="M 165 -110 Q 225 -70 205 -30 Q 190 -70 160 -95 Z" fill="#c8402f" stroke="{INK}" stroke-width="6"/>')
    for sx in (-1, 1):
        out += (f'<path d="M {sx*108} 4 l {sx*20} -12 M {sx*110} 18 l {sx*22} 2 M {sx*106} 32 l {sx*18} 12" '
                f'stroke="{INK}" stroke-width="4" stroke-linecap="round" stroke-opacity="0.45"/>')
    out += (f'<path d="M -60 100 Q -70 130 -54 150 M 60 100 Q 70 130 54 150" stroke="{INK}" stroke-width="4" '
            f'fill="none" stroke-linecap="round" stroke-opacity="0.35"/>')
    for sx in (-1, 1):
        out += (f'<circle cx="{sx*152}" cy="52" r="9" fill="#ffd24a" stroke="{INK}" stroke-width="4"/>'
                f'<path d="M {sx*152} 60 Q {sx*176} 100 {sx*152} 122 Q {sx*128} 100 {sx*152} 60 Z" fill="#ffd24a" '
                f'stroke="{INK}" stroke-width="4"/>')
    return out


def odile_body(c):
    return (
        # a Breton sailor's top under an old navy pea coat
        '<path d="M 45 960 C 55 790 150 730 290 715 L 430 715 C 570 730 665 790 675 960 Z" fill="#ffffff" '
        f'stroke="{INK}" stroke-width="7"/>'
        + "".join(f'<path d="M 260 {770 + k*36} L 460 {770 + k*36}" stroke="#3d5f96" stroke-width="14"/>'
                  for k in range(6))
        + '<path d="M 45 960 C 55 800 140 740 270 722 L 300 960 Z" fill="url(#cloth)" stroke="' + INK + '" stroke-width="7"/>'
        + '<path d="M 675 960 C 665 800 580 740 450 722 L 420 960 Z" fill="url(#cloth)" stroke="' + INK + '" stroke-width="7"/>'
        + "".join(f'<circle cx="{x}" cy="{y}" r="12" fill="#e2a23b" stroke="{INK}" stroke-width="4"/>'
                  for x, y in ((250, 850), (250, 920), (470, 850), (470, 920)))
        # a compass on a cord
        + f'<path d="M 320 722 Q 360 800 400 722" stroke="#6b4630" stroke-width="6" fill="none"/>'
        + f'<circle cx="360" cy="808" r="26" fill="#e2a23b" stroke="{INK}" stroke-width="5"/>'
        + f'<path d="M 360 790 L 368 808 L 360 826 L 352 808 Z" fill="#d9574f"/>'
    )


def wren_hair_back(c):
    return (f'<path d="M -170 -30 C -190 -260 190 -260 170 -30 L 168 90 Q 130 110 100 96 L -100 96 '
            f'Q -130 110 -168 90 Z" fill="url(#hair)" stroke="{INK}" stroke-width="7"/>')


def wren_hair_front(c):
    # a neat side-parted bob under a yellow hard hat, and square glasses
    out = (f'<path d="M -160 -40 C -170 -150 -60 -170 20 -150 C 100 -160 170 -130 160 -40 C 120 -110 40 -120 '
           f'-10 -110 C -80 -120 -130 -100 -160 -40 Z" fill="url(#hair)" stroke="{INK}" stroke-width="6"/>'
           f'<path d="M -185 -120 C -185 -300 185 -300 185 -120 Z" fill="#ffd23f" stroke="{INK}" stroke-width="7"/>'
           f'<rect x="-205" y="-138" width="410" height="36" rx="16" fill="#f2b826" stroke="{INK}" stroke-width="7"/>'
           f'<path d="M 0 -286 L 0 -140" stroke="#f2b826" stroke-width="26"/>'
           f'<path d="M -120 -250 Q -90 -270 -50 -272" stroke="#ffffff" stroke-width="10" fill="none" '
           f'stroke-linecap="round" stroke-opacity="0.6"/>')
    for sx in (-1, 1):
        out += (f'<rect x="{sx*62 - 46}" y="-24" width="92" height="70" rx="10" fill="#ffffff" fill-opacity="0.18" '
                f'stroke="#2a2e3c" stroke-width="8"/>')
    out += '<path d="M -16 4 Q 0 -6 16 4" stroke="#2a2e3c" stroke-width="7" fill="none"/>'
    out += (f'<path d="M -108 0 L -150 -6 M 108 0 L 150 -6" stroke="#2a2e3c" stroke-width="7"/>')
    return out


def wren_body(c):
    return (
        # a grey jumper under a high-visibility vest, a pencil behind the strap
        '<path d="M 45 960 C 55 790 150 730 290 715 L 430 715 C 570 730 665 790 675 960 Z" fill="#8a93a6" '
        f'stroke="{INK}" stroke-width="7"/>'
        + '<path d="M 120 960 C 125 820 180 760 280 730 L 330 960 Z" fill="url(#cloth)" stroke="' + INK + '" stroke-width="7"/>'
        + '<path d="M 600 960 C 595 820 540 760 440 730 L 390 960 Z" fill="url(#cloth)" stroke="' + INK + '" stroke-width="7"/>'
        + "".join(f'<path d="M {x0} {y} L {x1} {y}" stroke="#e8eef5" stroke-width="18"/>'
                  for x0, x1, y in ((135, 318, 860), (133, 322, 910), (402, 585, 860), (398, 587, 910)))
        + f'<rect x="470" y="770" width="16" height="90" rx="4" fill="#ffd23f" stroke="{INK}" stroke-width="4" '
        f'transform="rotate(18 478 815)"/>'
        + f'<path d="M 290 715 L 360 760 L 430 715" stroke="#6f788c" stroke-width="14" fill="none"/>'
    )


def pip_hair_back(c):
    # two bunches of Corala's orange, tied high
    out = ""
    for sx in (-1, 1):
        out += "".join(f'<circle cx="{sx*x}" cy="{y}" r="{r}" fill="url(#hair)" stroke="{INK}" stroke-width="6"/>'
                       for x, y, r in ((215, -110, 58), (245, -40, 52), (225, 30, 44)))
    out += (f'<path d="M -170 -30 C -190 -320 190 -320 170 -30 Z" fill="url(#hair)" stroke="{INK}" stroke-width="6"/>')
    return out


def pip_hair_front(c):
    out = (f'<path d="M -162 -40 C -185 -315 185 -315 162 -40 C 140 -110 100 -140 60 -118 C 30 -150 -20 -150 '
           f'-40 -118 C -90 -150 -140 -110 -162 -40 Z" fill="url(#hair)" stroke="{INK}" stroke-width="6" '
           f'stroke-linejoin="round"/>'
           f'<path d="M -90 -190 Q -20 -225 60 -205" stroke="#ffb27a" stroke-width="10" fill="none" '
           f'stroke-linecap="round" stroke-opacity="0.8"/>')
    for sx in (-1, 1):
        out += (f'<circle cx="{sx*175}" cy="-120" r="20" fill="#5fb0ff" stroke="{INK}" stroke-width="5"/>'
                f'<circle cx="{sx*175}" cy="-120" r="7" fill="#ffffff" fill-opacity="0.6"/>')
    # a plaster on the nose, for character
    out += (f'<rect x="-26" y="44" width="52" height="20" rx="8" fill="#f6d2a2" stroke="{INK}" stroke-width="4" '
            f'transform="rotate(-14 0 54)"/>')
    return out


def pip_body(c):
    return (
        # a yellow raincoat, buttoned wrong
        '<path d="M 70 960 C 80 800 160 745 290 725 L 430 725 C 560 745 640 800 650 960 Z" fill="url(#cloth)" '
        f'stroke="{INK}" stroke-width="7"/>'
        + f'<path d="M 360 740 L 360 960" stroke="{INK}" stroke-width="6"/>'
        + "".join(f'<circle cx="{x}" cy="{y}" r="13" fill="#5fb0ff" stroke="{INK}" stroke-width="4"/>'
                  for x, y in ((385, 800), (335, 860), (385, 920)))
        + f'<path d="M 270 725 L 320 790 L 360 745 L 400 790 L 450 725" fill="#ffe58a" stroke="{INK}" stroke-width="6"/>'
        # the notebook marked PRIVATE, held to the chest
        + f'<rect x="440" y="820" width="120" height="140" rx="10" fill="#ff8fb8" stroke="{INK}" stroke-width="6" '
        f'transform="rotate(-8 500 890)"/>'
        + sparkle(500, 870, 18, "#ffffff") + sparkle(470, 920, 10, "#ffffff")
    )

CAST = {
    "Corala": {
        "skin": "#fbdcc6", "skin_shade": "#f3c2a6", "iris": "#3f9a66", "brow": "#b9512c",
        "hair": ("#ff9a55", "#d9572e"), "cloth": ("#8fd4a8", "#5fae82"), "freckles": True,
        "back": corala_hair_back, "front": corala_hair_front, "body": corala_body, "bg": ("#ffe1ec", "#ffc2d6"),
        "moods": {
            "Happy": {"eyes": "happy", "brows": "raised", "mouth": "grin", "blush": 0.5, "sparkle": True},
            "Worried": {"eyes": "open", "brows": "worried", "mouth": "wavy", "blush": 0.3, "sweat": True},
        },
    },
    "Medo": {
        "skin": "#efc19f", "skin_shade": "#e0a985", "iris": "#4a6a8a", "brow": "#f4f1ec", "brow_width": 16,
        "hair": ("#f4f1ec", "#cfc9c0"), "cloth": ("#4f72ad", "#36558a"), "beard": True,
        "back": medo_hair_back, "front": medo_hair_front, "body": medo_body, "bg": ("#dcecff", "#b7d3f2"),
        "moods": {
            "Grumpy": {"eyes": "small", "brows": "angry", "mouth": "flat", "blush": 0.15, "steam": True},
            "Smile": {"eyes": "happy", "brows": "soft", "mouth": "smile", "blush": 0.45},
        },
    },
    "Lunet": {
        "skin": "#fde4d6", "skin_shade": "#f1cbb8", "iris": "#7a56b8", "brow": "#2a2238", "lip": "#d8445a",
        "hair": ("#4b3f6e", "#231c36"), "cloth": ("#b89ae6", "#9274cc"),
        "back": lunet_hair_back, "front": lunet_hair_front, "body": lunet_body, "bg": ("#efe4ff", "#d4c2f5"),
        "moods": {
            "Proud": {"eyes": "half", "brows": ("neutral", "raised"), "mouth": "smirk", "blush": 0.2, "sparkle": True},
            "Warm": {"eyes": "soft", "brows": "soft", "mouth": "lipsmile", "blush": 0.4},
        },
    },
    "Tavin": {
        "skin": "#f1c7a3", "skin_shade": "#e2ae88", "iris": "#7a5233", "brow": "#6a4228",
        "hair": ("#9a6640", "#6a4228"), "cloth": ("#f2c45e", "#d9a23f"),
        "back": tavin_hair_back, "front": tavin_hair_front, "body": tavin_body, "bg": ("#fff1cf", "#ffdca0"),
        "moods": {
            "Calm": {"eyes": "open", "brows": "neutral", "mouth": "smile", "blush": 0.3},
            "Shy": {"eyes": "side", "brows": "worried", "mouth": "wavy", "blush": 0.75, "sweat": True},
        },
    },
    # Odile's phone head stays the postcard (odile_head); only her portraits come from here.
    "Odile": {
        "skin": "#f0c29c", "skin_shade": "#dea47c", "iris": "#3f7fb0", "brow": "#e8e2da", "brow_width": 11,
        "hair": ("#ffffff", "#dcd8d2"), "cloth": ("#34507e", "#223a60"), "phone_head": False,
        "back": odile_hair_back, "front": odile_hair_front, "body": odile_body, "bg": ("#e0f2ff", "#b8dcf5"),
        "moods": {
            "Merry": {"eyes": "happy", "brows": "raised", "mouth": "grin", "blush": 0.45, "sparkle": True},
            "Wistful": {"eyes": "soft", "brows": "worried", "mouth": "smile", "blush": 0.3},
        },
    },
    "Wren": {
        "skin": "#c98f62", "skin_shade": "#b07a50", "iris": "#4a3a2a", "brow": "#1e1a22", "lip": "#a8485a",
        "hair": ("#2a2430", "#141018"), "cloth": ("#ff9a2e", "#f07a12"),
        "head_mood": "Amused", "back": wren_hair_back, "front": wren_hair_front, "body": wren_body, "bg": ("#fff4cc", "#ffe08a"),
        "moods": {
            "Stern": {"eyes": "half", "brows": "neutral", "mouth": "flat", "blush": 0.1},
            "Amused": {"eyes": "soft", "brows": ("neutral", "raised"), "mouth": "smirk", "blush": 0.35},
        },
    },
    "Pip": {
        "skin": "#fde0c8", "skin_shade": "#f5c6a8", "iris": "#3f9a66", "brow": "#c9602e",
        "hair": ("#ff9a55", "#d9572e"), "cloth": ("#ffd23f", "#f2b826"), "freckles": True,
        "back": pip_hair_back, "front": pip_hair_front, "body": pip_body, "bg": ("#fff2c2", "#ffd98a"),
        "moods": {
            "Cheeky": {"eyes": "side", "brows": ("neutral", "raised"), "mouth": "grin", "blush": 0.5, "sparkle": True},
            "Teary": {"eyes": "open", "brows": "worried", "mouth": "wavy", "blush": 0.7, "sweat": True},
        },
    },
}

PORTRAIT_W, PORTRAIT_H = 720, 960
FACE_X, FACE_Y, FACE_SCALE = 360, 420, 1.08
PORTRAIT_LIFT = 80


def figure_defs(c):
    return (rad("skin", c["skin"], c["skin_shade"], cx="45%", cy="35%", r="70%")
            + lin("hair", *c["hair"]) + lin("cloth", *c["cloth"])
            + lin("cap", "#3d5f96", "#263f69") + lin("beard", "#ffffff", "#dcd6cc"))


def figure(c, mood):
    """The character's head and shoulders, drawn into a 720 x 960 box."""
    head = [f'<g transform="translate({FACE_X} {FACE_Y}) scale({FACE_SCALE})">', c["back"](c)]
    head.append('</g>')
    neck = (f'<path d="M 300 600 L 300 730 Q 360 770 420 730 L 420 600 Z" fill="{c["skin_shade"]}" '
            f'stroke="{INK}" stroke-width="7"/>')
    front = [f'<g transform="translate({FACE_X} {FACE_Y}) scale({FACE_SCALE})">', face(c, mood)]
    if c.get("beard"):
        front.append(medo_beard(c, mood))
    front.append(c["front"](c))
    front.append('</g>')
    # The talk panels cover the lower part of a portrait with the text box: the figure stands high enough
    # that the face, down to the chin, stays above it.
    return (f'<g transform="translate(0 -{PORTRAIT_LIFT})">' + "".join(head) + neck + c["body"](c) + "".join(front)
            + '</g>')


def portrait(name, mood):
    c = CAST[name]
    return svg(PORTRAIT_W, PORTRAIT_H, figure(c, mood), figure_defs(c))


# --- Phone heads -------------------------------------------------------------------------------------

HEAD = 200


def shoulders_in_circle(cx, cy, r, y0, fill, neck_w=44):
    """A shoulder shape that stays inside the circle: its rim follows the circle below y0."""
    half = math.sqrt(max(r * r - (y0 - cy) ** 2, 0))
    x1, x2 = cx - half, cx + half
    return (f'<path d="M {x1:.1f} {y0} Q {cx - half*0.6:.1f} {y0 - 40} {cx - neck_w:.1f} {y0 - 48} '
            f'L {cx + neck_w:.1f} {y0 - 48} Q {cx + half*0.6:.1f} {y0 - 40} {x2:.1f} {y0} '
            f'A {r} {r} 0 0 1 {x1:.1f} {y0} Z" fill="{fill}" stroke="{INK}" stroke-width="4"/>')


def head_of(name, mood):
    """A round phone head: the character's face in a circle, shoulders cut by its rim."""
    c = CAST[name]
    r = HEAD / 2
    body = [f'<circle cx="{r}" cy="{r}" r="{r-3}" fill="url(#bg)"/>',
            shoulders_in_circle(r, r, r - 3, HEAD - 30, "url(#cloth)")]
    s = 0.3
    body.append(f'<g transform="translate({r} {r - 4}) scale({s})">' + c["back"](c) + face(c, mood)
                + (medo_beard(c, mood) if c.get("beard") else "") + c["front"](c) + '</g>')
    body.append(f'<circle cx="{r}" cy="{r}" r="{r-3}" fill="none" stroke="#ffffff" stroke-width="6"/>')
    defs = figure_defs(c) + lin("bg", *c["bg"])
    return svg(HEAD, HEAD, "".join(body), defs)


def simple_head(bg, inner, extra_defs=""):
    r = HEAD / 2
    body = (f'<circle cx="{r}" cy="{r}" r="{r-3}" fill="url(#bg)"/>{inner}'
            f'<circle cx="{r}" cy="{r}" r="{r-3}" fill="none" stroke="#ffffff" stroke-width="6"/>')
    return svg(HEAD, HEAD, body, lin("bg", *bg) + extra_defs)


def mina_head():
    r = HEAD / 2
    c = {"skin": "#fde0cc", "skin_shade": "#f1c4a8", "iris": "#6b4a9a", "brow": "#5a3a2e",
         "moods": {"Happy": {"eyes": "open", "brows": "soft", "mouth": "smile", "blush": 0.4}}}
    hair = lin("minahair", "#8a5a3c", "#5e3a26")
    back = (f'<circle cx="0" cy="-250" r="70" fill="url(#minahair)" stroke="{INK}" stroke-width="7"/>'
            f'<path d="M -170 60 C -200 -230 200 -230 170 60 L 150 120 L -150 120 Z" fill="url(#minahair)" '
            f'stroke="{INK}" stroke-width="7"/>')
    fringe = (f'<path d="M -160 -20 C -170 -200 170 -200 160 -20 C 120 -120 40 -140 -10 -110 C -60 -140 -130 -110 '
              f'-160 -20 Z" fill="url(#minahair)" stroke="{INK}" stroke-width="7"/>')
    inner = (shoulders_in_circle(r, r, r - 3, HEAD - 30, "#f7a8c2")
             + f'<g transform="translate({r} {r - 2}) scale(0.3)">{back}' + face(c, "Happy") + fringe + '</g>')
    return simple_head(("#fff0d8", "#ffd6a8"), inner, rad("skin", c["skin"], c["skin_shade"], cx="45%", cy="35%", r="70%") + hair)


def odile_head():
    r = HEAD / 2
    c = {"skin": "#f6d2bb", "skin_shade": "#e8b89c", "iris": "#3f7fb0", "brow": "#d9d4cc",
         "moods": {"Happy": {"eyes": "happy", "brows": "soft", "mouth": "smile", "blush": 0.5}}}
    hair = (f'<path d="M -175 40 C -200 -180 200 -180 175 40 Q 150 -40 0 -60 Q -150 -40 -175 40 Z" '
            f'fill="#f2eee8" stroke="{INK}" stroke-width="7"/>')
    hat = (f'<path d="M -150 -120 C -150 -250 150 -250 150 -120 Z" fill="#ffffff" stroke="{INK}" stroke-width="7"/>'
           f'<rect x="-190" y="-140" width="380" height="44" rx="20" fill="#2f4f8f" stroke="{INK}" stroke-width="7"/>'
           f'<path d="M -30 -190 l 30 -22 l 30 22 l -30 22 Z" fill="#ffd95a" stroke="{INK}" stroke-width="5"/>')
    inner = (shoulders_in_circle(r, r, r - 3, HEAD - 30, "#6fc3d9")
             + f'<g transform="translate({r} {r}) scale(0.3)">' + face(c, "Happy") + hair + hat + '</g>')
    return simple_head(("#dff6ff", "#a9dcf0"), inner, rad("skin", c["skin"], c["skin_shade"], cx="45%", cy="35%", r="70%"))


def boss_head():
    r = HEAD / 2
    c = {"skin": "#e9bd9a", "skin_shade": "#d9a27d", "iris": "#4a4a5a", "brow": "#7d7d86",
         "moods": {"Calm": {"eyes": "open", "brows": "neutral", "mouth": "smile", "blush": 0.2}}}
    hair = (f'<path d="M -180 80 C -210 -230 210 -230 180 80 L 120 80 C 140 -40 60 -130 0 -130 '
            f'C -60 -130 -140 -40 -120 80 Z" fill="#8e8e98" stroke="{INK}" stroke-width="7"/>')
    glasses = (f'<rect x="-110" y="-20" width="90" height="64" rx="14" fill="none" stroke="#d94a4a" stroke-width="9"/>'
               f'<rect x="20" y="-20" width="90" height="64" rx="14" fill="none" stroke="#d94a4a" stroke-width="9"/>'
               f'<path d="M -20 8 L 20 8" stroke="#d94a4a" stroke-width="8"/>')
    inner = (shoulders_in_circle(r, r, r - 3, HEAD - 30, "#3f3f4a")
             + f'<g transform="translate({r} {r}) scale(0.3)">' + face(c, "Calm") + glasses + hair + '</g>')
    return simple_head(("#eceaf2", "#c9c6d6"), inner, rad("skin", c["skin"], c["skin_shade"], cx="45%", cy="35%", r="70%"))


def post_head():
    inner = (f'<rect x="52" y="50" width="96" height="104" rx="10" fill="#ffffff" stroke="{INK}" stroke-width="5"/>'
             f'<rect x="64" y="62" width="72" height="20" rx="4" fill="#e56b6f"/>'
             + "".join(f'<rect x="64" y="{92 + i*14}" width="{72 if i % 2 == 0 else 48}" height="7" rx="3" '
                       f'fill="#9aa3b5"/>' for i in range(4))
             + f'<circle cx="138" cy="142" r="22" fill="#ffd95a" stroke="{INK}" stroke-width="5"/>'
             f'<path d="M 128 142 l 7 7 l 13 -14" stroke="{INK}" stroke-width="5" fill="none" stroke-linecap="round"/>')
    return simple_head(("#ffe9c7", "#ffc98a"), inner)


def secret_head():
    """The group chat of Corala's surprise: a wrapped present with a finger to its lips (a ribbon)."""
    inner = (f'<rect x="46" y="84" width="108" height="78" rx="10" fill="#ff8fab" stroke="{INK}" stroke-width="5"/>'
             f'<rect x="38" y="62" width="124" height="30" rx="8" fill="#ffb3c8" stroke="{INK}" stroke-width="5"/>'
             f'<rect x="90" y="62" width="20" height="100" fill="#ffd95a" stroke="{INK}" stroke-width="4"/>'
             f'<path d="M 100 62 C 70 30 50 50 70 62 Z M 100 62 C 130 30 150 50 130 62 Z" fill="#ffd95a" stroke="{INK}" stroke-width="4"/>'
             + sparkle(44, 44, 10, "#ffffff") + sparkle(160, 40, 8, "#ffffff"))
    return simple_head(("#fff0f6", "#ffc2d6"), inner)


def weather_head():
    inner = (f'<path d="M 50 120 a 30 30 0 0 1 20 -52 a 38 38 0 0 1 70 -6 a 28 28 0 0 1 14 58 Z" fill="#eef3fb" '
             f'stroke="{INK}" stroke-width="5"/>'
             f'<path d="M 104 124 L 88 152 L 104 152 L 92 178" stroke="#ffcf3a" stroke-width="9" fill="none" '
             f'stroke-linejoin="round" stroke-linecap="round"/>'
             + "".join(f'<path d="M {x} 134 l -6 16" stroke="#6aaed6" stroke-width="6" stroke-linecap="round"/>'
                       for x in (66, 128, 146)))
    return simple_head(("#cfe0f5", "#8fb0d9"), inner)


# --- Quest icons -------------------------------------------------------------------------------------

def icon(inner, extra=""):
    """A 128 x 128 quest icon on a soft round badge, like the other story icons."""
    defs = (rad("badge", "#fffaf0", "#ffe2b8", cx="45%", cy="35%", r="70%") + lin("gold", "#ffe08a", "#d9982a")
            + lin("pink", "#ffb3c8", "#e8749a") + lin("blue", "#a8dcff", "#5fa8e0") + lin("green", "#b6eab0", "#62b36a")
            + lin("brown", "#d9a06a", "#9a6238") + extra)
    body = (f'<circle cx="64" cy="68" r="58" fill="#e0a96e" fill-opacity="0.55"/>'
            f'<circle cx="64" cy="64" r="58" fill="url(#badge)" stroke="#e9b878" stroke-width="4"/>' + inner)
    return svg(128, 128, body, defs)


S = f'stroke="{INK}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"'

QUEST_ICONS = {
    "Quest_Key": icon(f'<circle cx="44" cy="50" r="20" fill="url(#gold)" {S}/><circle cx="44" cy="50" r="8" fill="#fffaf0" {S}/>'
                      f'<path d="M 58 62 L 94 98 L 86 106 L 80 100 L 74 106 L 68 100 L 74 94 L 52 72 Z" fill="url(#gold)" {S}/>'),
    "Quest_Broom": icon(f'<path d="M 88 20 L 62 70" stroke="#9a6238" stroke-width="9" stroke-linecap="round"/>'
                        f'<path d="M 50 62 L 76 76 L 66 108 Q 40 112 26 96 Z" fill="#ffd56a" {S}/>'
                        + "".join(f'<path d="M {40+i*8} {80+i*2} L {34+i*8} {102}" stroke="#d9982a" stroke-width="3"/>' for i in range(4))
                        + f'<rect x="46" y="58" width="34" height="12" rx="4" transform="rotate(28 63 64)" fill="#e8749a" {S}/>'),
    "Quest_Teapot": icon(f'<path d="M 30 60 Q 20 60 18 50 L 12 44" stroke="{INK}" stroke-width="10" fill="none" stroke-linecap="round"/>'
                         f'<path d="M 30 60 Q 20 60 18 50 L 12 44" stroke="#8fd4a8" stroke-width="5" fill="none" stroke-linecap="round"/>'
                         f'<path d="M 96 56 Q 114 56 112 74 Q 110 90 94 88" stroke="{INK}" stroke-width="10" fill="none"/>'
                         f'<path d="M 96 56 Q 114 56 112 74 Q 110 90 94 88" stroke="#8fd4a8" stroke-width="5" fill="none"/>'
                         f'<path d="M 28 70 Q 28 40 64 40 Q 100 40 100 70 Q 100 100 64 100 Q 28 100 28 70 Z" fill="url(#green)" {S}/>'
                         f'<path d="M 44 42 Q 64 26 84 42 Z" fill="#5fae82" {S}/><circle cx="64" cy="28" r="6" fill="url(#gold)" {S}/>'
                         f'<path d="M 40 66 Q 64 58 88 66" stroke="#ffffff" stroke-width="5" fill="none" stroke-opacity="0.8" stroke-linecap="round"/>'),
    "Quest_Shirt": icon(f'<path d="M 44 26 L 24 40 L 14 64 L 32 72 L 38 58 L 38 104 L 90 104 L 90 58 L 96 72 L 114 64 L 104 40 L 84 26 Q 64 40 44 26 Z" fill="url(#pink)" {S}/>'
                        f'<path d="M 38 74 L 90 74 M 38 88 L 90 88" stroke="#ffffff" stroke-width="6" stroke-opacity="0.8"/>'),
    "Quest_Box": icon(f'<rect x="22" y="46" width="84" height="56" rx="8" fill="url(#blue)" {S}/>'
                      f'<rect x="18" y="34" width="92" height="20" rx="6" fill="#8fc6f0" {S}/>'
                      + "".join(f'<rect x="{32 + (i % 4)*17}" y="{62 + (i // 4)*17}" width="13" height="13" rx="3" fill="{col}" {S}/>'
                                for i, col in enumerate(["#ffd95a", "#ff8fab", "#ffffff", "#8fd4a8", "#ffffff", "#ffb27a", "#b89ae6", "#ffd95a"]))),
    "Quest_Flower": icon("".join(f'<ellipse cx="{64 + 22*math.cos(a):.1f}" cy="{56 + 22*math.sin(a):.1f}" rx="18" ry="13" '
                                 f'transform="rotate({math.degrees(a):.0f} {64 + 22*math.cos(a):.1f} {56 + 22*math.sin(a):.1f})" fill="url(#pink)" {S}/>'
                                 for a in [i * 2 * math.pi / 6 for i in range(6)])
                         + f'<circle cx="64" cy="56" r="12" fill="url(#gold)" {S}/>'
                         f'<path d="M 64 80 Q 60 96 66 112" stroke="#4f9a70" stroke-width="7" fill="none" stroke-linecap="round"/>'
                         f'<path d="M 64 98 Q 80 86 92 94 Q 80 106 64 98 Z" fill="url(#green)" {S}/>'),
    "Quest_Cup": icon(f'<path d="M 90 56 Q 110 56 108 72 Q 106 88 88 86" stroke="{INK}" stroke-width="11" fill="none"/>'
                      f'<path d="M 90 56 Q 110 56 108 72 Q 106 88 88 86" stroke="#ffffff" stroke-width="5" fill="none"/>'
                      f'<path d="M 24 48 L 96 48 Q 94 96 60 98 Q 26 96 24 48 Z" fill="#ffffff" {S}/>'
                      f'<path d="M 30 62 L 90 62" stroke="#5fa8e0" stroke-width="6"/>'
                      f'<ellipse cx="60" cy="104" rx="42" ry="8" fill="url(#blue)" {S}/>'
                      f'<path d="M 46 38 q -6 -10 0 -18 M 62 38 q -6 -10 0 -18 M 78 38 q -6 -10 0 -18" stroke="#c9a0a8" stroke-width="5" fill="none" stroke-linecap="round"/>'),
    "Quest_Letter": icon(f'<rect x="18" y="34" width="92" height="64" rx="8" fill="#ffffff" {S}/>'
                         f'<path d="M 20 38 L 64 72 L 108 38" fill="none" {S}/>'
                         f'<path d="M 64 60 C 58 50 46 54 50 64 C 52 70 64 78 64 78 C 64 78 76 70 78 64 C 82 54 70 50 64 60 Z" fill="url(#pink)" {S}/>'),
    "Quest_Whisk": icon(f'<rect x="58" y="74" width="14" height="40" rx="6" fill="url(#brown)" {S}/>'
                        + "".join(f'<path d="M 65 76 C {65 - w} 50 {65 - w} 18 65 16 C {65 + w} 18 {65 + w} 50 65 76" fill="none" stroke="#9aa3b5" stroke-width="5"/>' for w in (8, 18, 28))
                        + f'<path d="M 65 76 L 65 16" stroke="#9aa3b5" stroke-width="5"/>'),
    "Quest_Tart": icon(f'<path d="M 16 70 L 64 30 L 112 70 Z" fill="#f7c98a" {S}/>'
                       f'<path d="M 16 70 L 112 70 L 104 94 L 24 94 Z" fill="url(#brown)" {S}/>'
                       + "".join(f'<circle cx="{x}" cy="{y}" r="9" fill="#a04a86" {S}/>' for x, y in ((52, 56), (74, 56), (64, 42), (40, 64), (88, 64)))
                       + f'<path d="M 28 80 L 100 80" stroke="#f7c98a" stroke-width="4"/>'),
    "Quest_Camera": icon(f'<rect x="16" y="40" width="96" height="64" rx="12" fill="#5a6078" {S}/>'
                         f'<rect x="38" y="30" width="32" height="16" rx="5" fill="#5a6078" {S}/>'
                         f'<circle cx="64" cy="72" r="22" fill="#2a2e3c" stroke="#c9ced9" stroke-width="6"/>'
                         f'<circle cx="57" cy="65" r="6" fill="#ffffff" fill-opacity="0.7"/>'
                         f'<circle cx="96" cy="52" r="5" fill="#ffd95a"/>'),
    "Quest_Star": icon(sparkle(64, 62, 44, "url(#gold)").replace('/>', f' {S}/>') + sparkle(100, 26, 12, "#ff8fab") + sparkle(24, 96, 9, "#8fc6f0")),
    "Quest_Leaf": icon(f'<path d="M 24 104 C 24 50 60 22 108 20 C 106 70 78 104 24 104 Z" fill="#f29a4a" {S}/>'
                       f'<path d="M 24 104 Q 60 70 96 34" stroke="#b8582a" stroke-width="5" fill="none" stroke-linecap="round"/>'
                       f'<path d="M 56 72 L 52 50 M 70 58 L 82 60 M 44 86 L 62 90" stroke="#b8582a" stroke-width="4" stroke-linecap="round"/>'),
    "Quest_Storm": icon(f'<path d="M 26 76 a 20 20 0 0 1 12 -36 a 28 28 0 0 1 52 -4 a 20 20 0 0 1 10 40 Z" fill="#cfd8e8" {S}/>'
                        f'<path d="M 68 76 L 54 98 L 68 98 L 58 118" stroke="#ffcf3a" stroke-width="8" fill="none" stroke-linejoin="round" stroke-linecap="round"/>'
                        + "".join(f'<path d="M {x} 86 l -6 14" stroke="#5fa8e0" stroke-width="6" stroke-linecap="round"/>' for x in (36, 88, 100))),
    "Quest_Tile": icon("".join(f'<rect x="{20 + (i % 3)*30}" y="{20 + (i // 3)*30}" width="26" height="26" rx="6" fill="{col}" {S}/>'
                               for i, col in enumerate(["#8fc6f0", "#ffffff", "#ffd95a", "#ff8fab", "#8fd4a8", "#8fc6f0", "#ffffff", "#b89ae6", "#ffb27a"]))
                       + f'<path d="M 20 80 L 108 50" stroke="#e2a23b" stroke-width="5" stroke-linecap="round"/>'),
    "Quest_Boat": icon(f'<path d="M 60 20 L 60 80 L 100 80 Z" fill="#ffffff" {S}/><path d="M 56 30 L 56 80 L 28 80 Z" fill="#ffd95a" {S}/>'
                       f'<path d="M 16 84 L 112 84 L 96 104 L 32 104 Z" fill="url(#blue)" {S}/>'
                       f'<path d="M 14 112 q 12 -8 24 0 q 12 8 24 0 q 12 -8 24 0 q 12 8 24 0" stroke="#5fa8e0" stroke-width="5" fill="none" stroke-linecap="round"/>'),
    "Quest_Pencil": icon(f'<path d="M 30 98 L 38 74 L 92 20 L 108 36 L 54 90 Z" fill="#ffd95a" {S}/>'
                         f'<path d="M 30 98 L 38 74 L 54 90 Z" fill="#f7d8b0" {S}/><path d="M 30 98 L 34 86 L 42 94 Z" fill="{INK}"/>'
                         f'<path d="M 84 28 L 100 44" stroke="{INK}" stroke-width="4"/><path d="M 92 20 L 108 36 L 114 30 Q 116 22 108 16 Q 102 12 98 14 Z" fill="url(#pink)" {S}/>'),
    "Quest_Lantern": icon(f'<path d="M 64 10 L 64 24" stroke="{INK}" stroke-width="5"/>'
                          f'<rect x="46" y="22" width="36" height="10" rx="4" fill="url(#gold)" {S}/>'
                          f'<path d="M 36 40 Q 64 26 92 40 Q 104 66 92 92 Q 64 106 36 92 Q 24 66 36 40 Z" fill="#ff7a5a" {S}/>'
                          f'<path d="M 64 30 Q 52 66 64 100 M 64 30 Q 76 66 64 100" stroke="#d9482e" stroke-width="4" fill="none"/>'
                          f'<ellipse cx="64" cy="66" rx="14" ry="20" fill="#ffe08a" fill-opacity="0.7"/>'
                          f'<rect x="46" y="98" width="36" height="10" rx="4" fill="url(#gold)" {S}/>'
                          f'<path d="M 64 108 L 64 122" stroke="#ff7a5a" stroke-width="5" stroke-linecap="round"/>'),
    "Quest_Dress": icon(f'<path d="M 50 16 L 78 16 L 82 40 L 100 108 L 28 108 L 46 40 Z" fill="url(#pink)" {S}/>'
                        f'<path d="M 46 40 Q 64 50 82 40" stroke="{INK}" stroke-width="4" fill="none"/>'
                        + sparkle(64, 72, 10, "#ffffff") + sparkle(48, 92, 6, "#ffffff") + sparkle(82, 90, 7, "#ffffff")),
}


# --- Backgrounds -------------------------------------------------------------------------------------

BG_W, BG_H = 1080, 1920


def houses(y_base, seed_colours, count=6, x0=-40, width=200, tall=(260, 420), window="#fff3c4", lit=False):
    out = []
    x = x0
    for i in range(count):
        h = tall[0] + (i * 73) % (tall[1] - tall[0])
        col = seed_colours[i % len(seed_colours)]
        out.append(f'<rect x="{x}" y="{y_base - h}" width="{width}" height="{h}" fill="{col}" stroke="{INK}" stroke-width="5"/>')
        out.append(f'<path d="M {x - 14} {y_base - h + 4} L {x + width/2} {y_base - h - 90} L {x + width + 14} {y_base - h + 4} Z" '
                   f'fill="#d9655f" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')
        for r in range(2):
            for k in range(2):
                wx, wy = x + 34 + k * 84, y_base - h + 50 + r * 110
                if wy + 70 < y_base - 20:
                    out.append(f'<rect x="{wx}" y="{wy}" width="48" height="62" rx="8" fill="{window}" '
                               f'stroke="{INK}" stroke-width="4" fill-opacity="{0.95 if lit else 0.85}"/>')
                    out.append(f'<path d="M {wx+24} {wy} L {wx+24} {wy+62}" stroke="{INK}" stroke-width="3"/>')
        x += width + 10
    return "".join(out)


def sea(y, top, bottom, shimmer="#ffffff"):
    waves = "".join(f'<path d="M {x} {y + 60 + (x // 180) % 3 * 70} q 30 -16 60 0" stroke="{shimmer}" stroke-width="6" '
                    f'fill="none" stroke-linecap="round" stroke-opacity="0.55"/>' for x in range(40, BG_W, 150))
    return (f'<rect x="0" y="{y}" width="{BG_W}" height="{BG_H - y}" fill="url(#sea)"/>' + waves,
            lin("sea", top, bottom))


def lighthouse(x, y, s=1.0, glow=False):
    out = ""
    if glow:
        out += f'<circle cx="{x}" cy="{y - 250*s}" r="{160*s}" fill="url(#beam)"/>'
    out += (f'<path d="M {x - 40*s} {y} L {x - 26*s} {y - 220*s} L {x + 26*s} {y - 220*s} L {x + 40*s} {y} Z" '
            f'fill="#ffffff" stroke="{INK}" stroke-width="5"/>'
            f'<path d="M {x - 35*s} {y - 60*s} L {x + 35*s} {y - 60*s} L {x + 32*s} {y - 100*s} L {x - 32*s} {y - 100*s} Z" fill="#e56b6f"/>'
            f'<path d="M {x - 29*s} {y - 150*s} L {x + 29*s} {y - 150*s} L {x + 27*s} {y - 190*s} L {x - 27*s} {y - 190*s} Z" fill="#e56b6f"/>'
            f'<rect x="{x - 30*s}" y="{y - 270*s}" width="{60*s}" height="{50*s}" rx="6" fill="#ffe08a" stroke="{INK}" stroke-width="5"/>'
            f'<path d="M {x - 40*s} {y - 270*s} L {x} {y - 310*s} L {x + 40*s} {y - 270*s} Z" fill="#e56b6f" stroke="{INK}" stroke-width="5"/>')
    return out


def bunting(y, colours, x0=0, x1=BG_W, sag=60):
    out = [f'<path d="M {x0} {y} Q {(x0+x1)/2} {y + sag*2} {x1} {y}" stroke="{INK}" stroke-width="4" fill="none"/>']
    n = 12
    for i in range(1, n):
        t = i / n
        x = x0 + (x1 - x0) * t
        yy = (1 - t) ** 2 * y + 2 * (1 - t) * t * (y + sag * 2) + t ** 2 * y
        out.append(f'<path d="M {x - 22:.0f} {yy:.0f} L {x + 22:.0f} {yy:.0f} L {x:.0f} {yy + 46:.0f} Z" '
                   f'fill="{colours[i % len(colours)]}" stroke="{INK}" stroke-width="3"/>')
    return "".join(out)


def lantern(x, y, r, colour):
    return (f'<path d="M {x} {y - r*1.6} L {x} {y - r}" stroke="{INK}" stroke-width="3"/>'
            f'<ellipse cx="{x}" cy="{y}" rx="{r*1.2}" ry="{r*2.2}" fill="url(#lanternglow)"/>'
            f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r*1.15}" fill="{colour}" stroke="{INK}" stroke-width="3"/>'
            f'<ellipse cx="{x}" cy="{y}" rx="{r*0.45}" ry="{r*0.8}" fill="#fff3b0" fill-opacity="0.7"/>')


def mosaic_wall(y, height, crack=False, lit=False, gold_line=False):
    cols = ["#8fc6f0", "#ffffff", "#ffd95a", "#ff8fab", "#8fd4a8", "#b89ae6", "#ffb27a", "#5fa8e0"]
    out = [f'<rect x="0" y="{y}" width="{BG_W}" height="{height}" fill="#d9c3a5" stroke="{INK}" stroke-width="5"/>']
    size = 44
    for r in range(int(height // size) - 1):
        for k in range(BG_W // size):
            colour = cols[(r * 7 + k * 3 + (k * k) % 5) % len(cols)]
            out.append(f'<rect x="{k*size + 4}" y="{y + 10 + r*size}" width="{size - 8}" height="{size - 8}" rx="6" '
                       f'fill="{colour}" fill-opacity="{0.95 if lit else 0.85}"/>')
    if crack or gold_line:
        pts = [(0, y + 40)]
        for i in range(1, 11):
            pts.append((i * BG_W / 10, y + 40 + ((i * 37) % 90)))
        d = "M " + " L ".join(f"{px:.0f} {py:.0f}" for px, py in pts)
        colour = "#e2a23b" if gold_line else "#4a3a3a"
        out.append(f'<path d="{d}" stroke="{colour}" stroke-width="{9 if gold_line else 12}" fill="none" stroke-linejoin="round"/>')
    return "".join(out)


def bg_harbour():
    sea_svg, sea_def = sea(900, "#5fc3e4", "#2f86c2")
    defs = lin("sky", "#8ed8f2", "#fff2d6") + sea_def + lin("quay", "#e2c7a0", "#bf9a70") + rad("sun", "#fff7c8", "#ffd95a", 1, 0)
    body = (f'<rect width="{BG_W}" height="{BG_H}" fill="url(#sky)"/>'
            f'<circle cx="820" cy="260" r="200" fill="url(#sun)"/><circle cx="820" cy="260" r="70" fill="#fff4b8"/>'
            + cloud(180, 230, 1.2) + cloud(620, 420, 0.9)
            + sea_svg
            + lighthouse(880, 900, 1.3)
            + houses(900, ["#ffd2a8", "#bfe3f2", "#ffe9a8", "#f7c2d2"], count=4, x0=-30, width=170, tall=(220, 360))
            + boat(330, 1060, 1.0, "#e56b6f") + boat(680, 1170, 0.8, "#5fae82")
            + gull(420, 520) + gull(520, 470, 0.7) + gull(250, 650, 0.8)
            + f'<path d="M 0 1350 L {BG_W} 1300 L {BG_W} {BG_H} L 0 {BG_H} Z" fill="url(#quay)" stroke="{INK}" stroke-width="6"/>'
            + "".join(f'<path d="M {x} {1340 - x*0.046:.0f} L {x+60} {BG_H}" stroke="#a9845c" stroke-width="4" stroke-opacity="0.5"/>' for x in range(0, BG_W, 130))
            + bollard(160, 1420) + bollard(900, 1380)
            + bunting(1180, ["#ff8fab", "#ffd95a", "#8fc6f0", "#8fd4a8"], -20, BG_W + 20, 40))
    return svg(BG_W, BG_H, body, defs)


def cloud(x, y, s):
    return (f'<g transform="translate({x} {y}) scale({s})">'
            f'<ellipse cx="0" cy="0" rx="110" ry="46" fill="#ffffff" fill-opacity="0.9"/>'
            f'<circle cx="-40" cy="-26" r="48" fill="#ffffff" fill-opacity="0.9"/><circle cx="36" cy="-38" r="58" fill="#ffffff" fill-opacity="0.9"/></g>')


def gull(x, y, s=1.0):
    return (f'<path d="M {x - 40*s} {y} Q {x - 20*s} {y - 24*s} {x} {y} Q {x + 20*s} {y - 24*s} {x + 40*s} {y}" '
            f'stroke="{INK}" stroke-width="6" fill="none" stroke-linecap="round"/>')


def boat(x, y, s, hull):
    return (f'<g transform="translate({x} {y}) scale({s})">'
            f'<path d="M -10 -20 L -10 -260 L 120 -40 Z" fill="#ffffff" stroke="{INK}" stroke-width="6"/>'
            f'<path d="M -20 -40 L -20 -220 L -120 -40 Z" fill="#ffe08a" stroke="{INK}" stroke-width="6"/>'
            f'<path d="M -170 -20 L 170 -20 L 130 50 L -130 50 Z" fill="{hull}" stroke="{INK}" stroke-width="6"/>'
            f'<path d="M -150 0 L 150 0" stroke="#ffffff" stroke-width="8"/></g>')


def bollard(x, y):
    return (f'<rect x="{x - 30}" y="{y - 60}" width="60" height="70" rx="14" fill="#4a4f66" stroke="{INK}" stroke-width="5"/>'
            f'<rect x="{x - 40}" y="{y - 70}" width="80" height="20" rx="8" fill="#5a6078" stroke="{INK}" stroke-width="5"/>')


def cup_room(dusty):
    wall_top, wall_bottom = ("#cfc2b2", "#b3a591") if dusty else ("#ffe3cf", "#ffc9b0")
    defs = (lin("wall", wall_top, wall_bottom) + lin("floor", "#c08a5a", "#8a5636") + lin("counter", "#e6a97a", "#b8744a")
            + lin("window", "#bfeaff" if not dusty else "#c8d2d6", "#e8f8ff" if not dusty else "#aeb8bc")
            + rad("light", "#ffffff", "#ffffff", 0.5 if not dusty else 0.25, 0, cy="30%", r="60%"))
    body = [f'<rect width="{BG_W}" height="{BG_H}" fill="url(#wall)"/>']
    # wallpaper of little cups
    for r in range(9):
        for k in range(7):
            x, y = 60 + k * 160 + (r % 2) * 80, 90 + r * 130
            body.append(f'<path d="M {x-16} {y} L {x+16} {y} Q {x+14} {y+26} {x} {y+26} Q {x-14} {y+26} {x-16} {y} Z" '
                        f'fill="#ffffff" fill-opacity="{0.25 if dusty else 0.45}"/>')
    # the big window onto the square
    body.append(f'<rect x="240" y="260" width="600" height="520" rx="40" fill="url(#window)" stroke="{INK}" stroke-width="8"/>')
    body.append(f'<path d="M 540 260 L 540 780 M 240 520 L 840 520" stroke="{INK}" stroke-width="8"/>')
    if not dusty:
        body.append(houses(780, ["#ffd2a8", "#bfe3f2", "#f7c2d2"], count=3, x0=250, width=185, tall=(160, 230)))
        body.append(bunting(300, ["#ff8fab", "#ffd95a", "#8fc6f0"], 240, 840, 30))
        body.append(f'<rect x="240" y="260" width="600" height="520" rx="40" fill="none" stroke="{INK}" stroke-width="8"/>')
        body.append(f'<path d="M 540 260 L 540 780 M 240 520 L 840 520" stroke="{INK}" stroke-width="8"/>')
    else:
        for (x, y) in ((280, 300), (780, 720), (600, 560)):
            body.append(f'<path d="M {x} {y} l 40 40 M {x+40} {y} l -40 40 M {x+20} {y-6} l 0 52" stroke="#ffffff" stroke-width="3" stroke-opacity="0.7"/>')
    # shelves with teapots and cups
    for sy in (900, 1040):
        body.append(f'<rect x="100" y="{sy}" width="880" height="22" rx="6" fill="#9a6238" stroke="{INK}" stroke-width="5"/>')
        for k in range(6):
            x = 170 + k * 145
            colour = ["#8fd4a8", "#ff8fab", "#8fc6f0", "#ffd95a", "#b89ae6", "#ffb27a"][(k + sy // 140) % 6]
            if dusty:
                colour = "#c9c2b8"
            if k % 2 == 0:
                body.append(f'<path d="M {x-36} {sy} Q {x-40} {sy-64} {x} {sy-66} Q {x+40} {sy-64} {x+36} {sy} Z" fill="{colour}" stroke="{INK}" stroke-width="4"/>'
                            f'<path d="M {x+36} {sy-40} q 26 -6 26 -26" stroke="{INK}" stroke-width="6" fill="none"/>'
                            f'<circle cx="{x}" cy="{sy-72}" r="8" fill="{colour}" stroke="{INK}" stroke-width="4"/>')
            else:
                body.append(f'<path d="M {x-28} {sy-44} L {x+28} {sy-44} Q {x+26} {sy} {x} {sy} Q {x-26} {sy} {x-28} {sy-44} Z" fill="{colour}" stroke="{INK}" stroke-width="4"/>')
    # floor and counter
    body.append(f'<rect x="0" y="1500" width="{BG_W}" height="{BG_H - 1500}" fill="url(#floor)"/>')
    for k in range(0, BG_W, 120):
        body.append(f'<path d="M {k} 1500 L {k - 80} {BG_H}" stroke="#7a4a2e" stroke-width="4" stroke-opacity="0.5"/>')
    body.append(f'<rect x="-20" y="1220" width="{BG_W + 40}" height="300" rx="20" fill="url(#counter)" stroke="{INK}" stroke-width="7"/>')
    body.append(f'<rect x="-20" y="1200" width="{BG_W + 40}" height="40" rx="12" fill="#f2c79c" stroke="{INK}" stroke-width="6"/>')
    # mosaic front of the counter
    for k in range(22):
        colour = ["#8fc6f0", "#ffffff", "#ffd95a", "#ff8fab", "#8fd4a8"][(k * 3) % 5]
        body.append(f'<rect x="{20 + k*48}" y="1300" width="38" height="38" rx="6" fill="{colour}" fill-opacity="{0.4 if dusty else 0.9}"/>')
    if dusty:
        body.append(f'<rect width="{BG_W}" height="{BG_H}" fill="#a89a88" fill-opacity="0.25"/>')
        for (x, y, r) in ((300, 1160, 40), (760, 1170, 56), (520, 1480, 70)):
            body.append(f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r*0.35}" fill="#ffffff" fill-opacity="0.35"/>')
        # a cobweb in the top corner: threads from the corner and sagging rings between them
        threads = [(0, 330), (90, 300), (190, 220), (270, 110), (320, 0)]
        web = "".join(f'<path d="M 0 0 L {x} {y}" stroke="#ffffff" stroke-width="3" stroke-opacity="0.7"/>' for x, y in threads)
        for ring in (0.35, 0.6, 0.85):
            pts = [(x * ring, y * ring) for x, y in threads]
            d = f"M {pts[0][0]:.0f} {pts[0][1]:.0f}" + "".join(
                f" Q {(pts[i][0] + pts[i+1][0]) * 0.42:.0f} {(pts[i][1] + pts[i+1][1]) * 0.42:.0f} {pts[i+1][0]:.0f} {pts[i+1][1]:.0f}"
                for i in range(len(pts) - 1))
            web += f'<path d="{d}" stroke="#ffffff" stroke-width="3" fill="none" stroke-opacity="0.7"/>'
        body.append(web)
    else:
        body.append(f'<path d="M 540 1190 q -14 -30 0 -60 q 14 -30 0 -60" stroke="#ffffff" stroke-width="10" fill="none" stroke-opacity="0.6" stroke-linecap="round"/>')
        # flowers on the counter
        body.append(f'<rect x="780" y="1090" width="90" height="110" rx="20" fill="#8fc6f0" stroke="{INK}" stroke-width="5"/>')
        for (fx, fy, col) in ((800, 1060, "#ffd95a"), (840, 1030, "#ff8fab"), (870, 1070, "#ffd95a"), (820, 1010, "#b89ae6")):
            body.append(f'<circle cx="{fx}" cy="{fy}" r="26" fill="{col}" stroke="{INK}" stroke-width="4"/><circle cx="{fx}" cy="{fy}" r="9" fill="#c8794f"/>')
    body.append(f'<rect width="{BG_W}" height="{BG_H}" fill="url(#light)"/>')
    return svg(BG_W, BG_H, "".join(body), defs)


def bg_square():
    defs = (lin("sky", "#9fe0f5", "#fff0e0") + lin("ground", "#f0dcc0", "#d8bb98") + lin("awning", "#b89ae6", "#9274cc")
            + lin("water", "#a8e4ff", "#5fb8e8"))
    body = [f'<rect width="{BG_W}" height="{BG_H}" fill="url(#sky)"/>', cloud(220, 200, 1.0), cloud(800, 330, 0.8)]
    body.append(houses(1000, ["#ffd2a8", "#bfe3f2", "#ffe9a8", "#f7c2d2", "#d4f0c8"], count=6, x0=-60, width=190, tall=(360, 560)))
    # the Halfmoon Café front, centre right
    body.append(f'<rect x="560" y="620" width="420" height="380" fill="#f6f0ff" stroke="{INK}" stroke-width="6"/>')
    body.append(f'<path d="M 540 620 L 1000 620 L 980 700 L 560 700 Z" fill="url(#awning)" stroke="{INK}" stroke-width="6"/>')
    body.append("".join(f'<path d="M {560 + k*42} 700 q 21 30 42 0" fill="#ffffff" stroke="{INK}" stroke-width="4"/>' for k in range(10)))
    body.append(f'<path d="M 770 580 a 40 40 0 1 0 30 60 a 32 32 0 1 1 -30 -60 Z" fill="#ffd95a" stroke="{INK}" stroke-width="5"/>')
    body.append(f'<rect x="600" y="760" width="150" height="200" rx="10" fill="#cfe9ff" stroke="{INK}" stroke-width="5"/>'
                f'<rect x="800" y="780" width="130" height="220" rx="10" fill="#8c6cc4" stroke="{INK}" stroke-width="5"/>')
    # the Cup's blue door at the left
    body.append(f'<rect x="110" y="760" width="140" height="240" rx="60" fill="#5fa8e0" stroke="{INK}" stroke-width="6"/>'
                f'<circle cx="220" cy="890" r="10" fill="#ffd95a" stroke="{INK}" stroke-width="4"/>')
    body.append(f'<rect x="0" y="1000" width="{BG_W}" height="{BG_H - 1000}" fill="url(#ground)"/>')
    for r in range(8):
        for k in range(10):
            x, y = k * 120 + (r % 2) * 60, 1040 + r * 110
            body.append(f'<rect x="{x}" y="{y}" width="104" height="90" rx="14" fill="#ffffff" fill-opacity="0.18"/>')
    # fountain
    body.append(f'<ellipse cx="540" cy="1420" rx="300" ry="80" fill="#c9b59a" stroke="{INK}" stroke-width="6"/>'
                f'<ellipse cx="540" cy="1400" rx="260" ry="58" fill="url(#water)" stroke="{INK}" stroke-width="5"/>'
                f'<rect x="510" y="1220" width="60" height="180" rx="14" fill="#d9c3a5" stroke="{INK}" stroke-width="5"/>'
                f'<ellipse cx="540" cy="1220" rx="110" ry="28" fill="#d9c3a5" stroke="{INK}" stroke-width="5"/>'
                f'<path d="M 540 1190 Q 480 1120 440 1260 M 540 1190 Q 600 1120 640 1260" stroke="#bfeaff" stroke-width="12" fill="none" stroke-linecap="round"/>')
    body.append(bunting(560, ["#ff8fab", "#ffd95a", "#8fc6f0", "#8fd4a8", "#b89ae6"], -20, BG_W + 20, 60))
    return svg(BG_W, BG_H, "".join(body), defs)


def bg_pier():
    sea_svg, sea_def = sea(1000, "#f2a27a", "#7a5aa8", shimmer="#ffe0b0")
    defs = (lin("sky", "#6f5aa8", "#ffb88a") + sea_def + rad("sun", "#fff0b0", "#ff9a6a", 1, 0) + lin("deck", "#b07a4e", "#7a4e30")
            + rad("beam", "#fff3b0", "#fff3b0", 0.7, 0))
    body = [f'<rect width="{BG_W}" height="{BG_H}" fill="url(#sky)"/>',
            f'<circle cx="540" cy="1000" r="360" fill="url(#sun)"/>', f'<circle cx="540" cy="1000" r="130" fill="#ffe08a"/>',
            sea_svg, f'<path d="M 0 1000 L {BG_W} 1000" stroke="#ffe0b0" stroke-width="4" stroke-opacity="0.6"/>',
            # Gull Island with its lighthouse
            f'<path d="M 620 1000 Q 760 880 1000 900 Q 1080 920 1100 1000 Z" fill="#4a3a6a" stroke="{INK}" stroke-width="5"/>',
            lighthouse(860, 920, 1.4, glow=True)]
    for k in range(7):
        x = 60 + k * 150
        body.append(f'<rect x="{x}" y="1300" width="30" height="{BG_H - 1300}" fill="#5a3a26" stroke="{INK}" stroke-width="4"/>')
    body.append(f'<path d="M 0 1360 L {BG_W} 1300 L {BG_W} {BG_H} L 0 {BG_H} Z" fill="url(#deck)" stroke="{INK}" stroke-width="6"/>')
    for k in range(12):
        body.append(f'<path d="M 0 {1420 + k*46} L {BG_W} {1360 + k*46}" stroke="#6a4028" stroke-width="4" stroke-opacity="0.6"/>')
    body.append(bollard(860, 1420))
    body.append(f'<path d="M 860 1380 Q 980 1460 1080 1440" stroke="#f2e2c4" stroke-width="10" fill="none"/>')
    body.append(gull(300, 640) + gull(380, 600, 0.7))
    for (x, y, r) in ((140, 180, 5), (320, 120, 4), (700, 200, 6), (940, 140, 4), (480, 300, 3)):
        body.append(sparkle(x, y, r * 3, "#fff3c4"))
    return svg(BG_W, BG_H, "".join(body), defs)


def bg_lantern_night():
    sea_svg, sea_def = sea(1150, "#2a3a78", "#141c44", shimmer="#ffd27a")
    defs = (lin("sky", "#1e2456", "#5a3a7a") + sea_def + rad("lanternglow", "#ffd27a", "#ffd27a", 0.55, 0)
            + rad("beam", "#fff3b0", "#fff3b0", 0.6, 0) + lin("quay", "#6a5a7a", "#3a304a"))
    body = [f'<rect width="{BG_W}" height="{BG_H}" fill="url(#sky)"/>']
    for i in range(40):
        x, y = (i * 263) % BG_W, (i * 151) % 900
        body.append(f'<circle cx="{x}" cy="{y}" r="{2 + i % 3}" fill="#fff3c4" fill-opacity="{0.5 + (i % 4) * 0.12:.2f}"/>')
    body.append(f'<circle cx="860" cy="220" r="70" fill="#fff3c4"/><circle cx="890" cy="200" r="62" fill="#1e2456"/>')
    body.append(houses(1150, ["#4a4a8a", "#5a4a7a", "#3a4a7a"], count=6, x0=-40, width=190, tall=(260, 420), window="#ffd27a", lit=True))
    body.append(sea_svg)
    body.append(lighthouse(960, 1150, 1.2, glow=True))
    # the lit mosaic wall along the quay
    body.append(mosaic_wall(1320, 240, lit=True, gold_line=True))
    body.append(f'<rect x="0" y="1560" width="{BG_W}" height="{BG_H - 1560}" fill="url(#quay)"/>')
    body.append(f'<rect x="0" y="1560" width="{BG_W}" height="40" fill="#ffd27a" fill-opacity="0.35"/>')
    colours = ["#ff7a5a", "#ffb03a", "#ff5a7a", "#ffd95a"]
    for i in range(14):
        x = 60 + (i * 137) % 980
        y = 300 + (i * 211) % 760
        body.append(lantern(x, y, 16 + (i % 3) * 6, colours[i % 4]))
    for i in range(8):
        x = 80 + i * 130
        body.append(lantern(x, 1240 + (i % 2) * 30, 14, colours[(i + 1) % 4]))
    body.append(bunting(1290, ["#ff7a5a", "#ffd95a", "#ff5a7a"], -20, BG_W + 20, 20))
    return svg(BG_W, BG_H, "".join(body), defs)



def bg_net_shed():
    """Medo's net shed: tarred planks, nets from the beams, the potter's wheel by the window, the kiln glowing."""
    defs = (lin("planks", "#7a5538", "#4e3424") + lin("floor", "#9c7a58", "#6e5238") + rad("glow", "#ffb25a", "#ff7a2e", 0.9, 0)
            + lin("window", "#bfe6f7", "#fff2d6"))
    body = [f'<rect width="{BG_W}" height="{BG_H}" fill="url(#planks)"/>']
    body += [f'<path d="M {x} 0 L {x} 1380" stroke="#3c281b" stroke-width="6" stroke-opacity="0.6"/>' for x in range(60, BG_W, 120)]
    # the window with the sea in it
    body.append(f'<rect x="90" y="420" width="360" height="440" rx="12" fill="url(#window)" stroke="{INK}" stroke-width="10"/>'
                f'<rect x="90" y="700" width="360" height="160" fill="#5fc3e4"/>'
                f'<path d="M 270 420 L 270 860 M 90 640 L 450 640" stroke="{INK}" stroke-width="9"/>'
                + gull(180, 520, 0.7))
    # beams and the nets hanging from them like grey clouds
    for y in (160, 330):
        body.append(f'<rect x="-10" y="{y}" width="{BG_W + 20}" height="54" fill="#5a3c28" stroke="{INK}" stroke-width="6"/>')
    for x0 in (80, 430, 760):
        mesh = "".join(f'<path d="M {x0 + k*34} 214 Q {x0 + k*34 + 20} 420 {x0 + 90 + k*18} 560" stroke="#c9c2b5" stroke-width="4" '
                       f'fill="none" stroke-opacity="0.8"/>' for k in range(8))
        mesh += "".join(f'<path d="M {x0 - 10} {260 + r*60} Q {x0 + 130} {300 + r*60} {x0 + 270} {250 + r*64}" stroke="#c9c2b5" '
                        f'stroke-width="4" fill="none" stroke-opacity="0.7"/>' for r in range(5))
        body.append(mesh + "".join(f'<circle cx="{x0 + 40 + k*60}" cy="{470 + (k % 2)*30}" r="14" fill="#e2a23b" stroke="{INK}" stroke-width="4"/>'
                                   for k in range(4)))
    # the brick kiln with its spy-hole glowing
    body.append(f'<circle cx="800" cy="1000" r="260" fill="url(#glow)"/>'
                f'<path d="M 600 1380 L 600 900 Q 800 740 1000 900 L 1000 1380 Z" fill="#b4563c" stroke="{INK}" stroke-width="8"/>')
    body += [f'<path d="M 600 {y} L 1000 {y}" stroke="#7a3626" stroke-width="5"/>' for y in range(960, 1380, 60)]
    body.append(f'<rect x="740" y="1130" width="120" height="110" rx="16" fill="#ff9a3e" stroke="{INK}" stroke-width="7"/>'
                f'<circle cx="800" cy="1185" r="30" fill="#fff0a8"/>')
    # the floor, the potter's wheel and a shelf of drying cups
    body.append(f'<path d="M 0 1380 L {BG_W} 1380 L {BG_W} {BG_H} L 0 {BG_H} Z" fill="url(#floor)" stroke="{INK}" stroke-width="6"/>')
    body.append(f'<ellipse cx="280" cy="1290" rx="150" ry="36" fill="#8a8f9e" stroke="{INK}" stroke-width="6"/>'
                f'<rect x="250" y="1290" width="60" height="180" fill="#6b7080" stroke="{INK}" stroke-width="6"/>'
                f'<path d="M 230 1288 Q 232 1200 280 1190 Q 328 1200 330 1288 Z" fill="#c98a5b" stroke="{INK}" stroke-width="6"/>')
    body.append(f'<rect x="60" y="960" width="460" height="24" fill="#5a3c28" stroke="{INK}" stroke-width="5"/>')
    cups = ["#8fc6f0", "#ffffff", "#ffd95a", "#8fd4a8", "#ff8fab", "#c9b49a"]
    for k in range(6):
        x = 90 + k * 72
        body.append(f'<path d="M {x} 960 L {x + 6} 900 L {x + 50} 900 L {x + 56} 960 Z" fill="{cups[k]}" stroke="{INK}" stroke-width="5"/>')
    # paper bags, numbered, in a stack
    for k in range(5):
        body.append(f'<rect x="{60 + k*40}" y="{1560 - k*22}" width="150" height="110" rx="6" fill="#e8d3ac" stroke="{INK}" stroke-width="5" '
                    f'transform="rotate({-6 + k*3} {130 + k*40} {1610 - k*22})"/>')
    return svg(BG_W, BG_H, "".join(body), defs)


def bg_scaffold():
    """The harbour wall in its cage of scaffolding, half of it tiles and half of it grey new concrete."""
    sea_svg, sea_def = sea(760, "#6fc4e0", "#3a8cc0")
    defs = lin("sky", "#a6dcf2", "#fff4dc") + sea_def + lin("quay", "#e2c7a0", "#bf9a70") + lin("concrete", "#c2c4c8", "#9a9ea6")
    body = [f'<rect width="{BG_W}" height="{BG_H}" fill="url(#sky)"/>', cloud(220, 260, 1.0), cloud(800, 380, 0.8), sea_svg,
            lighthouse(930, 760, 0.9), gull(360, 420), gull(470, 380, 0.6)]
    # the wall: tiled on the left, bare concrete on the right
    body.append(f'<rect x="0" y="900" width="{BG_W}" height="520" fill="url(#concrete)" stroke="{INK}" stroke-width="6"/>')
    cols = ["#8fc6f0", "#ffffff", "#ffd95a", "#ff8fab", "#8fd4a8", "#b89ae6", "#ffb27a", "#5fa8e0"]
    size = 44
    for r in range(11):
        for k in range(13):
            if k > 9 - r % 3:
                continue
            colour = cols[(r * 7 + k * 3 + (k * k) % 5) % len(cols)]
            body.append(f'<rect x="{k*size + 6}" y="{912 + r*size}" width="{size - 8}" height="{size - 8}" rx="6" fill="{colour}"/>')
    # the steel frame of the last square
    body.append(f'<rect x="700" y="1000" width="260" height="260" fill="none" stroke="#8a96a8" stroke-width="14"/>'
                f'<rect x="700" y="1000" width="260" height="260" fill="none" stroke="#e8eef5" stroke-width="4"/>')
    # scaffolding: poles, boards and clamps
    for x in range(40, BG_W, 250):
        body.append(f'<rect x="{x}" y="820" width="18" height="640" fill="#8a96a8" stroke="{INK}" stroke-width="4"/>')
    for y in (880, 1150, 1420):
        body.append(f'<rect x="0" y="{y}" width="{BG_W}" height="16" fill="#8a96a8" stroke="{INK}" stroke-width="4"/>'
                    f'<rect x="0" y="{y - 22}" width="{BG_W}" height="22" fill="#d9a55a" stroke="{INK}" stroke-width="4"/>')
    for x in range(40, BG_W, 250):
        for y in (880, 1150, 1420):
            body.append(f'<rect x="{x - 8}" y="{y - 6}" width="34" height="28" rx="5" fill="#5a6078" stroke="{INK}" stroke-width="3"/>')
    body.append(f'<path d="M 40 880 L 290 1150 M 540 880 L 790 1150" stroke="#8a96a8" stroke-width="12"/>')
    # the quay with crates, a bucket and a hard hat
    body.append(f'<path d="M 0 1470 L {BG_W} 1450 L {BG_W} {BG_H} L 0 {BG_H} Z" fill="url(#quay)" stroke="{INK}" stroke-width="6"/>')
    for x, y in ((90, 1560), (250, 1590), (160, 1470)):
        body.append(f'<rect x="{x}" y="{y}" width="150" height="110" fill="#c98a4b" stroke="{INK}" stroke-width="5"/>'
                    f'<path d="M {x} {y + 55} L {x + 150} {y + 55}" stroke="{INK}" stroke-width="4"/>')
    body.append(f'<path d="M 640 1700 L 660 1600 L 760 1600 L 780 1700 Z" fill="#ffd23f" stroke="{INK}" stroke-width="6"/>'
                f'<path d="M 650 1600 Q 710 1530 770 1600" stroke="{INK}" stroke-width="5" fill="none"/>')
    body.append(f'<path d="M 860 1660 C 860 1560 1010 1560 1010 1660 Z" fill="#ffd23f" stroke="{INK}" stroke-width="6"/>'
                f'<rect x="840" y="1650" width="190" height="22" rx="10" fill="#f2b826" stroke="{INK}" stroke-width="5"/>')
    return svg(BG_W, BG_H, "".join(body), defs)


def bg_clifftop():
    """The cliff path above the town in spring: sea pinks to the edge, the harbour far below."""
    sea_svg, sea_def = sea(700, "#6fc8e8", "#2f7fc0")
    defs = (lin("sky", "#9ad6f5", "#fff6e0") + sea_def + lin("grass", "#9ed98a", "#5fae5a") + lin("cliff", "#d9c3a5", "#a8906e")
            + rad("sun", "#fff7c8", "#ffd95a", 1, 0))
    body = [f'<rect width="{BG_W}" height="{BG_H}" fill="url(#sky)"/>',
            f'<circle cx="200" cy="240" r="170" fill="url(#sun)"/><circle cx="200" cy="240" r="60" fill="#fff4b8"/>',
            cloud(700, 200, 1.1), cloud(900, 420, 0.7), sea_svg]
    # the town far below: small roofs round the harbour, the wall a line of colour
    body.append(f'<g transform="translate(120 760) scale(0.35)">'
                + houses(400, ["#ffd2a8", "#bfe3f2", "#ffe9a8", "#f7c2d2"], count=6, x0=0, width=170, tall=(220, 360)) + '</g>')
    cols = ["#8fc6f0", "#ffd95a", "#ff8fab", "#8fd4a8", "#ffffff"]
    body += [f'<rect x="{140 + k*18}" y="904" width="14" height="14" fill="{cols[k % 5]}"/>' for k in range(24)]
    body.append(lighthouse(820, 900, 0.5))
    body.append(boat(560, 980, 0.3, "#e56b6f"))
    # the cliff edge and the grass of the path, sea pinks everywhere
    body.append(f'<path d="M 0 1120 Q 300 1040 620 1100 Q 860 1140 {BG_W} 1060 L {BG_W} {BG_H} L 0 {BG_H} Z" fill="url(#cliff)" '
                f'stroke="{INK}" stroke-width="6"/>')
    body.append(f'<path d="M 0 1200 Q 320 1120 640 1180 Q 880 1220 {BG_W} 1140 L {BG_W} {BG_H} L 0 {BG_H} Z" fill="url(#grass)" '
                f'stroke="{INK}" stroke-width="6"/>')
    body.append(f'<path d="M 420 {BG_H} Q 520 1600 600 1400 Q 650 1280 760 1190" stroke="#e8d3ac" stroke-width="70" fill="none" '
                f'stroke-linecap="round"/>')
    for k in range(70):
        x = (k * 137) % BG_W
        y = 1220 + (k * 89) % 660
        if abs(x - (600 - (y - 1400) * 0.5)) < 70:
            continue
        r = 12 + (k % 3) * 4
        body.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ff8fb8" stroke="{INK}" stroke-width="3"/>'
                    f'<circle cx="{x}" cy="{y}" r="{r * 0.4:.0f}" fill="#ffd0e0"/>'
                    f'<path d="M {x} {y + r} L {x} {y + r + 26}" stroke="#4f9a50" stroke-width="4"/>')
    # a bench looking out to sea
    body.append(f'<rect x="760" y="1300" width="220" height="26" rx="6" fill="#a8744a" stroke="{INK}" stroke-width="5"/>'
                f'<rect x="760" y="1250" width="220" height="22" rx="6" fill="#a8744a" stroke="{INK}" stroke-width="5"/>'
                f'<path d="M 780 1326 L 780 1380 M 960 1326 L 960 1380" stroke="{INK}" stroke-width="8"/>')
    return svg(BG_W, BG_H, "".join(body), defs)

BACKGROUND_ART = {
    "Bg_Harbour": bg_harbour,
    "Bg_CupDusty": lambda: cup_room(True),
    "Bg_CupOpen": lambda: cup_room(False),
    "Bg_Square": bg_square,
    "Bg_Pier": bg_pier,
    "Bg_LanternNight": bg_lantern_night,
    "Bg_NetShed": bg_net_shed,
    "Bg_Scaffold": bg_scaffold,
    "Bg_Clifftop": bg_clifftop,
}


# --- Name plates ---------------------------------------------------------------------------------------

PLATE_W, PLATE_H = 440, 120
PLATE_FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
# In the order the talk panels index them: Corala, Medo, Lunet, Tavin, Odile, Wren, Pip.
PLATES = [
    ("Corala", "珂拉", ("#ffa3bd", "#e8688f"), "#a83a5e"),
    ("Medo", "老梅", ("#7c9fd8", "#44649e"), "#263f69"),
    ("Lunet", "露妮", ("#c7aef0", "#8c6cc4"), "#5a3f8e"),
    ("Tavin", "塔文", ("#ffd27a", "#e0a03a"), "#94601a"),
    ("Odile", "奥黛姑婆", ("#8fc4ea", "#3f7fb0"), "#22507a"),
    ("Wren", "雯恩", ("#ffc46a", "#f08a1c"), "#9a5208"),
    ("Pip", "小豆", ("#ffe27a", "#f2b826"), "#a8740e"),
]


def plate_svg(top, bottom, edge):
    body = (f'<path d="M 10 30 L 40 60 L 10 90 L 70 90 L 70 30 Z" fill="{edge}"/>'
            f'<path d="M {PLATE_W-10} 30 L {PLATE_W-40} 60 L {PLATE_W-10} 90 L {PLATE_W-70} 90 L {PLATE_W-70} 30 Z" fill="{edge}"/>'
            f'<rect x="36" y="12" width="{PLATE_W-72}" height="{PLATE_H-24}" rx="40" fill="{edge}"/>'
            f'<rect x="36" y="8" width="{PLATE_W-72}" height="{PLATE_H-26}" rx="40" fill="url(#plate)"/>'
            f'<rect x="52" y="18" width="{PLATE_W-104}" height="22" rx="11" fill="#ffffff" fill-opacity="0.3"/>'
            + sparkle(62, 56, 10, "#ffffff") + sparkle(PLATE_W - 62, 56, 10, "#ffffff"))
    return svg(PLATE_W, PLATE_H, body, lin("plate", top, bottom))


def make_plates(bundler):
    with tempfile.TemporaryDirectory() as tmp:
        src = Path(tmp) / "plates"
        src.mkdir()
        for english, _, colours, edge in PLATES:
            (src / f"Name_{english}.svg").write_text(plate_svg(*colours, edge), encoding="utf-8")
        bundle = Path(tmp) / "plates.zip"
        subprocess.run([bundler, str(src), str(bundle)], check=True, stdout=subprocess.DEVNULL)
        with zipfile.ZipFile(bundle) as z:
            z.extractall(tmp)
        for english, chinese, _, edge in PLATES:
            base = Path(tmp) / f"Name_{english}.png"
            out = TALKER_ATLAS / f"Name_{english}.png"
            label = f"{english}  {chinese}"
            subprocess.run(["convert", str(base), "-font", PLATE_FONT, "-pointsize", "44", "-gravity", "center",
                            "-stroke", edge, "-strokewidth", "10", "-fill", edge, "-annotate", "+0-6", label,
                            "-stroke", "none", "-fill", "#ffffff", "-annotate", "+0-6", label,
                            "-strip", f"PNG32:{out}"], check=True)


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")


def main():
    for name, c in CAST.items():
        for mood in c["moods"]:
            write(TALKER_ATLAS / f"{name}_{mood}.svg", portrait(name, mood))
        if not c.get("phone_head", True):
            continue
        first_mood = next(iter(c["moods"]))
        write(TALKER_ATLAS / f"Head_{name}.svg", head_of(name, c["head_mood"] if "head_mood" in c else "Happy" if "Happy" in c["moods"] else
                                                          ("Smile" if "Smile" in c["moods"] else
                                                           ("Warm" if "Warm" in c["moods"] else first_mood))))
    write(TALKER_ATLAS / "Head_Mina.svg", mina_head())
    write(TALKER_ATLAS / "Head_Odile.svg", odile_head())
    write(TALKER_ATLAS / "Head_Boss.svg", boss_head())
    write(TALKER_ATLAS / "Head_Post.svg", post_head())
    write(TALKER_ATLAS / "Head_Weather.svg", weather_head())
    write(TALKER_ATLAS / "Head_Secret.svg", secret_head())
    for name, text in QUEST_ICONS.items():
        write(SUNDRY_ATLAS / f"{name}.svg", text)
    for name, draw in BACKGROUND_ART.items():
        write(BACKGROUNDS / name.lower() / f"{name}.svg", draw())
    if len(sys.argv) == 3 and sys.argv[1] == "--plates":
        make_plates(sys.argv[2])
    print("story art written")


if __name__ == "__main__":
    main()
