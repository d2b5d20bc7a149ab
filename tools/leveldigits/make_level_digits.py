#!/usr/bin/python3
"""Writes the match screen's level-number digits (atlas/match/LevelDigit_0..9.svg) from the outlines of the
font the plate's "Level" label is drawn in, at the label's size and colour, so the number and its label read
as one line of text. Needs python3-fonttools; run it by hand after changing the label's look."""

import os
import sys

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

FONT = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"
# The em of the plate's label as drawn (its letters measured on a screenshot of the plate: the label's "fontSize"
# of 54 draws letters of a 44-unit em) and its "color".
FONT_SIZE = 44
COLOUR = "#7A3E00"
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "Assets", "Bundles", "atlas", "match")


def digit_svg(font, digit):
    glyph_name = font.getBestCmap()[ord(str(digit))]
    glyphs = font.getGlyphSet()
    scale = FONT_SIZE / font["head"].unitsPerEm
    ascent = font["hhea"].ascent
    descent = font["hhea"].descent
    width = round(glyphs[glyph_name].width * scale)
    height = round((ascent - descent) * scale)
    pen = SVGPathPen(glyphs, ntos=lambda v: f"{v:.2f}".rstrip("0").rstrip("."))
    # Font units run up from the baseline; the picture's run down from its top.
    glyphs[glyph_name].draw(TransformPen(pen, (scale, 0, 0, -scale, 0, ascent * scale)))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n  <path d="{pen.getCommands()}" fill="{COLOUR}"/>\n</svg>\n')


def main():
    font = TTFont(FONT)
    for digit in range(10):
        with open(os.path.join(OUT, f"LevelDigit_{digit}.svg"), "w", encoding="utf-8") as out:
            out.write(digit_svg(font, digit))
    return 0


if __name__ == "__main__":
    sys.exit(main())
