#!/usr/bin/python3
"""Cuts Debian's Noto fonts down to the characters the game can show, for the web page's download.

The game's texts all come with it (tables, scenes, bundles, the sources' own strings), so the fonts keep
those characters plus printable ASCII, Latin-1 and general punctuation. Collections (.ttc) stay
collections with every face, so the game opens the same face numbers as on the desktop.
Usage: subset_fonts.py OUT_FOLDER --text-from FOLDER... --fonts FONT...
Each font is written to OUT_FOLDER + its absolute path."""
import argparse
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

TEXT_SUFFIXES = ('.json', '.txt', '.story', '.cpp', '.h', '.prefab', '.unity')
ALWAYS = [chr(c) for c in range(0x20, 0x7F)] + [chr(c) for c in range(0xA0, 0x100)] + \
    [chr(c) for c in range(0x2000, 0x2070)] + ['\u3000', '\u3001', '\u3002', '\uFF01', '\uFF0C', '\uFF1F', '\uFFFD']


def collect_text(folders):
    chars = set(ALWAYS)
    for folder in folders:
        for root, _, files in os.walk(folder):
            for name in files:
                if not name.endswith(TEXT_SUFFIXES):
                    continue
                try:
                    with open(os.path.join(root, name), encoding='utf-8') as f:
                        chars.update(f.read())
                except (UnicodeDecodeError, OSError):
                    continue
    return ''.join(sorted(c for c in chars if c.isprintable() or c == ' '))


def options():
    o = subset.Options()
    o.layout_features = ['*']
    o.name_IDs = ['*']
    o.name_languages = ['*']
    o.notdef_outline = True
    o.glyph_names = False
    o.recalc_bounds = False
    return o


def cut(font, text):
    s = subset.Subsetter(options())
    s.populate(text=text)
    s.subset(font)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('out')
    parser.add_argument('--text-from', nargs='+', required=True)
    parser.add_argument('--fonts', nargs='+', required=True)
    args = parser.parse_args()
    text = collect_text(args.text_from)
    for path in args.fonts:
        target = os.path.join(args.out, os.path.abspath(path).lstrip('/'))
        os.makedirs(os.path.dirname(target), exist_ok=True)
        if path.endswith('.ttc'):
            collection = TTCollection(path)
            for face in collection.fonts:
                cut(face, text)
            collection.save(target)
        else:
            font = TTFont(path)
            cut(font, text)
            font.save(target)
        print(f'fonts: {os.path.basename(path)} {os.path.getsize(path) // 1024} KB -> {os.path.getsize(target) // 1024} KB')
    return 0


if __name__ == '__main__':
    sys.exit(main())
