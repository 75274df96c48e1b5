#!/usr/bin/env python3
"""Draws the combination-effect sprites (bolts, discs, sweeps, the effects' own bodies) and the
floating score digits as SVG files, in the style of the first set: soft glows, a dark outline and
white highlights, the six chip colours.

Run from the repository root: python3 scripts/art/make_combination_art.py
"""
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")
OUTLINE = "#3b2352"
COLOURS = [("Red", "#e8434f", "#972c33"), ("Orange", "#f39a2b", "#a8621a"), ("Yellow", "#f5cd2f", "#a88a16"),
           ("Green", "#45b957", "#2a7a37"), ("Blue", "#3d8be6", "#22589b"), ("Purple", "#9a57d4", "#5f3189")]
RAINBOW = [c[1] for c in COLOURS]


def write(rel, body, w=100, h=100):
    path = os.path.join(ROOT, rel + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        f.write(body.strip() + "\n</svg>\n")


def glow(gid, inner="#ffffff", mid="#ffe27a", outer="#ff8a3d"):
    return (f'<radialGradient id="{gid}"><stop offset="0" stop-color="{inner}"/>'
            f'<stop offset="0.4" stop-color="{mid}"/><stop offset="0.8" stop-color="{outer}" stop-opacity="0.5"/>'
            f'<stop offset="1" stop-color="{outer}" stop-opacity="0"/></radialGradient>')


def wedges(cx, cy, r, start=-90.0):
    out = []
    for i, colour in enumerate(RAINBOW):
        a0 = math.radians(start + i * 60)
        a1 = math.radians(start + (i + 1) * 60)
        x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
        x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
        out.append(f'<path d="M{cx} {cy} L{x0:.1f} {y0:.1f} A{r} {r} 0 0 1 {x1:.1f} {y1:.1f} Z" fill="{colour}"/>')
    return "".join(out)


def mix_swirl():
    arms = "".join(
        f'<path d="M50 50 Q{50 + 30 * math.cos(math.radians(a)):.1f} {50 + 30 * math.sin(math.radians(a)):.1f} '
        f'{50 + 44 * math.cos(math.radians(a + 70)):.1f} {50 + 44 * math.sin(math.radians(a + 70)):.1f}" '
        f'fill="none" stroke="#ffe27a" stroke-width="7" stroke-linecap="round"/>' for a in range(0, 360, 90))
    write("Effect/MixSwirl", f"""
<defs>{glow("g")}</defs>
<circle cx="50" cy="50" r="48" fill="url(#g)"/>
{arms}
<circle cx="50" cy="50" r="16" fill="#ffffff" stroke="{OUTLINE}" stroke-width="3"/>
<circle cx="45" cy="45" r="5" fill="#ffffff" opacity="0.9"/>
""")


def cross_sweep():
    write("Effect/CrossSweep", f"""
<defs><linearGradient id="h" x1="0" x2="1"><stop offset="0" stop-color="#fff3b0" stop-opacity="0"/>
<stop offset="0.5" stop-color="#fff3b0"/><stop offset="1" stop-color="#fff3b0" stop-opacity="0"/></linearGradient>
<linearGradient id="v" x1="0" x2="0" y1="0" y2="1"><stop offset="0" stop-color="#fff3b0" stop-opacity="0"/>
<stop offset="0.5" stop-color="#fff3b0"/><stop offset="1" stop-color="#fff3b0" stop-opacity="0"/></linearGradient>
{glow("c")}</defs>
<rect x="0" y="88" width="200" height="24" rx="12" fill="url(#h)"/>
<rect x="88" y="0" width="24" height="200" rx="12" fill="url(#v)"/>
<rect x="0" y="96" width="200" height="8" rx="4" fill="#ffffff" opacity="0.9"/>
<rect x="96" y="0" width="8" height="200" rx="4" fill="#ffffff" opacity="0.9"/>
<circle cx="100" cy="100" r="34" fill="url(#c)"/>
""", 200, 200)


def triple_sweep(name, horizontal):
    w, h = (300, 100) if horizontal else (100, 300)
    axis = 'x1="0" x2="1"' if horizontal else 'x1="0" x2="0" y1="0" y2="1"'
    bands = []
    for i in range(3):
        if horizontal:
            bands.append(f'<rect x="0" y="{6 + i * 31}" width="300" height="26" rx="13" fill="url(#g)"/>')
            bands.append(f'<rect x="0" y="{16 + i * 31}" width="300" height="6" rx="3" fill="#ffffff"/>')
        else:
            bands.append(f'<rect x="{6 + i * 31}" y="0" width="26" height="300" rx="13" fill="url(#g)"/>')
            bands.append(f'<rect x="{16 + i * 31}" y="0" width="6" height="300" rx="3" fill="#ffffff"/>')
    write(name, f"""
<defs><linearGradient id="g" {axis}><stop offset="0" stop-color="#ffd08a" stop-opacity="0"/>
<stop offset="0.5" stop-color="#ffd08a"/><stop offset="1" stop-color="#ffd08a" stop-opacity="0"/></linearGradient></defs>
{"".join(bands)}
""", w, h)


def square_blast():
    write("Effect/SquareBlast", f"""
<defs>{glow("g", mid="#ffe27a", outer="#ff6a3d")}</defs>
<rect x="4" y="4" width="192" height="192" rx="36" fill="url(#g)"/>
<rect x="30" y="30" width="140" height="140" rx="26" fill="none" stroke="#ffffff" stroke-width="6" stroke-dasharray="14 10" opacity="0.85"/>
""", 200, 200)


def rainbow_bolt():
    tail = "".join(f'<circle cx="{50 - 7 * i}" cy="{50 + 7 * i}" r="{12 - 1.5 * i:.1f}" fill="{c}" opacity="{0.9 - 0.12 * i:.2f}"/>'
                   for i, c in enumerate(RAINBOW))
    write("Effect/RainbowBolt", f"""
<defs>{glow("g", mid="#fff6c8", outer="#ffffff")}</defs>
{tail}
<circle cx="58" cy="42" r="26" fill="url(#g)"/>
<path d="M58 22 L62 38 L78 42 L62 46 L58 62 L54 46 L38 42 L54 38 Z" fill="#ffffff" stroke="{OUTLINE}" stroke-width="1.5"/>
""")


def rainbow_use():
    dashes = "".join(
        f'<circle cx="50" cy="50" r="44" fill="none" stroke="{c}" stroke-width="6" '
        f'stroke-dasharray="23 253.5" stroke-dashoffset="{-i * 46.1:.1f}"/>' for i, c in enumerate(RAINBOW))
    write("Effect/RainbowUse", f"""
<defs>{glow("g", mid="#fff6c8", outer="#c9a6ff")}</defs>
<circle cx="50" cy="50" r="48" fill="url(#g)" opacity="0.7"/>
{dashes}
<circle cx="50" cy="50" r="34" fill="none" stroke="#ffffff" stroke-width="3" stroke-dasharray="6 6"/>
""")


def rainbow_disc():
    rings = "".join(f'<circle cx="100" cy="100" r="{95 - 13 * i}" fill="none" stroke="{c}" stroke-width="9" opacity="0.85"/>'
                    for i, c in enumerate(RAINBOW))
    write("Effect/RainbowDisc", f"""
<defs>{glow("g", mid="#ffffff", outer="#fff6c8")}</defs>
{rings}
<circle cx="100" cy="100" r="26" fill="url(#g)"/>
""", 200, 200)


def rainbow_pair():
    write("Effect/RainbowPair", f"""
<defs>{glow("g", mid="#fff6c8", outer="#c9a6ff")}</defs>
<circle cx="50" cy="50" r="48" fill="url(#g)" opacity="0.8"/>
<g transform="translate(-14 0)">{wedges(50, 50, 24)}<circle cx="50" cy="50" r="24" fill="none" stroke="{OUTLINE}" stroke-width="3"/></g>
<g transform="translate(14 0)">{wedges(50, 50, 24, start=-60)}<circle cx="50" cy="50" r="24" fill="none" stroke="{OUTLINE}" stroke-width="3"/></g>
<circle cx="50" cy="50" r="7" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2"/>
""")


# Stroke outlines of the ten digits on a 60 x 100 box (seven-segment-like rounded strokes).
SEGMENTS = {
    "a": "M14 12 L46 12", "b": "M48 14 L48 46", "c": "M48 54 L48 86", "d": "M14 88 L46 88",
    "e": "M12 54 L12 86", "f": "M12 14 L12 46", "g": "M14 50 L46 50",
}
DIGITS = {0: "abcdef", 1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd", 6: "afgedc",
          7: "abc", 8: "abcdefg", 9: "abcdfg"}


def score_digits():
    for name, fill, dark in COLOURS:
        for d, segs in DIGITS.items():
            path = " ".join(SEGMENTS[s] for s in segs)
            write(f"Score/{name}{d}", f"""
<path d="{path}" fill="none" stroke="{OUTLINE}" stroke-width="20" stroke-linecap="round" stroke-linejoin="round" transform="translate(0 3)" opacity="0.3"/>
<path d="{path}" fill="none" stroke="{OUTLINE}" stroke-width="20" stroke-linecap="round" stroke-linejoin="round"/>
<path d="{path}" fill="none" stroke="{fill}" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>
<path d="{path}" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.6" transform="translate(-2 -2)"/>
""", 60, 100)


if __name__ == "__main__":
    mix_swirl()
    cross_sweep()
    triple_sweep("Effect/TripleSweepH", True)
    triple_sweep("Effect/TripleSweepV", False)
    square_blast()
    rainbow_bolt()
    rainbow_use()
    rainbow_disc()
    rainbow_pair()
    score_digits()
