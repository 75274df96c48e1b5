#!/usr/bin/env python3
"""Draws the blocker, small-candy and crush-effect sprites of the crush set as SVG files, in the
style of the first set: 100 x 100 art, a soft drop shadow, a dark outline and a white highlight.

Run from the repository root: python3 scripts/art/make_crush_art.py
"""
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")
OUTLINE = "#3b2352"
SHADOW = '<g transform="translate(0 3)" opacity="0.25">{}</g>'
COLOURS = [("Red", "#e8434f", "#972c33"), ("Orange", "#f39a2b", "#a8621a"), ("Yellow", "#f5cd2f", "#a88a16"),
           ("Green", "#45b957", "#2a7a37"), ("Blue", "#3d8be6", "#22589b"), ("Purple", "#9a57d4", "#5f3189")]


def write(rel, body, w=100, h=100):
    path = os.path.join(ROOT, rel + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        f.write(body.strip() + "\n</svg>\n")


def jail():
    bars = "".join(f'<rect x="{17 + i * 15}" y="8" width="8" height="84" rx="4" fill="url(#bar)" stroke="{OUTLINE}" stroke-width="2"/>'
                   for i in range(5))
    write("Block/ChocolateJail", f"""
<defs><linearGradient id="bar" x1="0" x2="1"><stop offset="0" stop-color="#5a2f17"/>
<stop offset="0.5" stop-color="#b5724a"/><stop offset="1" stop-color="#4a250f"/></linearGradient></defs>
{SHADOW.format('<rect x="6" y="6" width="88" height="88" rx="14" fill="#1d0b2a"/>')}
<rect x="6" y="6" width="88" height="88" rx="14" fill="#7a4424" fill-opacity="0.22" stroke="#4a250f" stroke-width="4"/>
{bars}
<rect x="6" y="30" width="88" height="9" rx="4" fill="#8a4f2c" stroke="{OUTLINE}" stroke-width="2"/>
<rect x="6" y="62" width="88" height="9" rx="4" fill="#8a4f2c" stroke="{OUTLINE}" stroke-width="2"/>
<ellipse cx="24" cy="18" rx="9" ry="4" fill="#ffffff" opacity="0.45" transform="rotate(-20 24 18)"/>
""")


def cracker(level):
    fills = {3: "#efc27a", 2: "#e2ae5f", 1: "#d39a4a"}
    layers = "".join(f'<rect x="{6 + k * 5}" y="{6 + k * 5}" width="{88 - k * 10}" height="{88 - k * 10}" rx="12" '
                     f'fill="{fills[level]}" stroke="#8c5a1e" stroke-width="3"/>' for k in range(level))
    holes = "".join(f'<circle cx="{x}" cy="{y}" r="4" fill="#8c5a1e"/>' for x, y in ((30, 32), (70, 32), (50, 50), (30, 68), (70, 68)))
    cracks = {3: "", 2: '<path d="M16 44 L36 52 L30 72" stroke="#6b3f10" stroke-width="3.5" fill="none"/>',
              1: '<path d="M16 44 L36 52 L30 72 M76 14 L62 36 L82 48" stroke="#6b3f10" stroke-width="3.5" fill="none"/>'}
    write(f"Block/CrackerLv{level}", SHADOW.format('<rect x="6" y="6" width="88" height="88" rx="12" fill="#1d0b2a"/>')
          + layers + holes + cracks[level]
          + '<ellipse cx="26" cy="18" rx="10" ry="5" fill="#ffffff" opacity="0.5" transform="rotate(-20 26 18)"/>')


def fruits_box():
    write("Block/FruitsBox", f"""
{SHADOW.format('<rect x="8" y="22" width="84" height="70" rx="8" fill="#1d0b2a"/>')}
<rect x="8" y="22" width="84" height="70" rx="8" fill="#c98a4b" stroke="#6d431c" stroke-width="4"/>
<path d="M8 45 H92 M8 68 H92" stroke="#6d431c" stroke-width="3"/>
<circle cx="30" cy="20" r="13" fill="#e8434f" stroke="{OUTLINE}" stroke-width="3"/>
<circle cx="52" cy="16" r="13" fill="#f39a2b" stroke="{OUTLINE}" stroke-width="3"/>
<circle cx="73" cy="21" r="12" fill="#45b957" stroke="{OUTLINE}" stroke-width="3"/>
<ellipse cx="26" cy="15" rx="4" ry="2.5" fill="#ffffff" opacity="0.7"/>
""")


def milk_carton():
    write("Block/MilkCarton", f"""
{SHADOW.format('<path d="M24 30 L50 8 L76 30 V92 H24 Z" fill="#1d0b2a"/>')}
<path d="M24 30 L50 8 L76 30 V92 H24 Z" fill="#f6f8fc" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
<path d="M24 30 H76" stroke="{OUTLINE}" stroke-width="3"/>
<rect x="24" y="44" width="52" height="26" fill="#3d8be6"/>
<path d="M34 58 q6 -9 12 0 q6 9 12 0 q3 -4 6 0" stroke="#ffffff" stroke-width="3.5" fill="none"/>
<ellipse cx="36" cy="36" rx="6" ry="3" fill="#ffffff" opacity="0.8"/>
""")


def drinks():
    for name, col, dark in COLOURS:
        for level in (1, 2, 3):
            fill_h = 22 + 18 * level
            bubbles = "".join(f'<circle cx="{34 + (i * 13) % 34}" cy="{88 - (i * 11) % (fill_h - 6)}" r="3" fill="#ffffff" opacity="0.7"/>'
                              for i in range(level * 2))
            caps = "".join(f'<rect x="30" y="{14 - k * 5}" width="40" height="6" rx="3" fill="{dark}" stroke="{OUTLINE}" stroke-width="1.5"/>'
                           for k in range(level))
            write(f"Block/Drink{name}{level}", f"""
{SHADOW.format('<rect x="24" y="18" width="52" height="76" rx="12" fill="#1d0b2a"/>')}
<rect x="24" y="18" width="52" height="76" rx="12" fill="#eef5ff" fill-opacity="0.65" stroke="{OUTLINE}" stroke-width="4"/>
<rect x="27" y="{92 - fill_h}" width="46" height="{fill_h - 1}" rx="9" fill="{col}"/>
{bubbles}{caps}
<path d="M60 4 L54 44" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>
<ellipse cx="34" cy="34" rx="4" ry="9" fill="#ffffff" opacity="0.55"/>
""")


def rock_candy():
    tints = ["#bfe6f7", "#93cdea", "#66add8"]
    for level in (1, 2, 3):
        facets = "".join(
            f'<polygon points="{8 + k * 4},{90 - k * 4} 50,{10 + k * 7} {92 - k * 4},{90 - k * 4}" '
            f'fill="{tints[k]}" fill-opacity="0.9" stroke="#2f6f98" stroke-width="2.5"/>' for k in range(level))
        write(f"Block/RockCandyLv{level}", f"""
<rect x="3" y="3" width="94" height="94" rx="12" fill="{tints[level - 1]}" fill-opacity="0.55"/>
{facets}
<path d="M20 24 L28 18 M74 26 L80 34" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>
""")


def candy():
    write("Chip/SmallCandy", f"""
{SHADOW.format('<ellipse cx="50" cy="52" rx="24" ry="20" fill="#1d0b2a"/>')}
<path d="M26 52 L8 36 L10 68 Z M74 52 L92 36 L90 68 Z" fill="#ffb3d4" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>
<ellipse cx="50" cy="52" rx="24" ry="20" fill="#ff6fae" stroke="{OUTLINE}" stroke-width="4"/>
<path d="M36 44 q14 18 28 0" stroke="#ffffff" stroke-width="4" fill="none" opacity="0.85"/>
<ellipse cx="40" cy="42" rx="6" ry="3" fill="#ffffff" opacity="0.7" transform="rotate(-30 40 42)"/>
""")


def effects():
    write("Effect/LineSweepH", """
<defs><linearGradient id="g" x1="0" x2="1"><stop offset="0" stop-color="#fff3b0" stop-opacity="0"/>
<stop offset="0.5" stop-color="#fff3b0"/><stop offset="1" stop-color="#fff3b0" stop-opacity="0"/></linearGradient></defs>
<rect x="0" y="36" width="200" height="28" rx="14" fill="url(#g)"/>
<rect x="0" y="45" width="200" height="10" rx="5" fill="#ffffff"/>
""", w=200)
    write("Effect/LineSweepV", """
<defs><linearGradient id="g" x1="0" x2="0" y1="0" y2="1"><stop offset="0" stop-color="#fff3b0" stop-opacity="0"/>
<stop offset="0.5" stop-color="#fff3b0"/><stop offset="1" stop-color="#fff3b0" stop-opacity="0"/></linearGradient></defs>
<rect x="36" y="0" width="28" height="200" rx="14" fill="url(#g)"/>
<rect x="45" y="0" width="10" height="200" rx="5" fill="#ffffff"/>
""", h=200)
    write("Effect/AreaBlast", """
<defs><radialGradient id="g"><stop offset="0" stop-color="#ffffff"/><stop offset="0.35" stop-color="#ffe27a"/>
<stop offset="0.75" stop-color="#ff8a3d" stop-opacity="0.55"/><stop offset="1" stop-color="#ff8a3d" stop-opacity="0"/></radialGradient></defs>
<polygon points="250,0 500,250 250,500 0,250" fill="url(#g)"/>
""", w=500, h=500)
    write("Effect/RainbowMake", """
<circle cx="50" cy="50" r="44" fill="none" stroke="#ffffff" stroke-width="5" stroke-dasharray="9 9"/>
<circle cx="50" cy="50" r="32" fill="none" stroke="#ffe27a" stroke-width="4"/>
""")
    write("Effect/MakeRing", """
<circle cx="50" cy="50" r="42" fill="none" stroke="#ffffff" stroke-width="6" opacity="0.9"/>
<circle cx="50" cy="50" r="30" fill="#fff3b0" opacity="0.35"/>
""")
    for name, col in (("JailShard", "#7a4424"), ("CrackerCrumb", "#d39a4a"), ("RockShard", "#93cdea"),
                      ("MilkDrop", "#ffffff"), ("FruitBit", "#e8434f")):
        write(f"Effect/{name}", f'<polygon points="3,14 13,2 23,11 16,23" fill="{col}" stroke="{OUTLINE}" stroke-width="2"/>', w=26, h=26)
    for name, col, _ in COLOURS:
        write(f"Effect/Splash{name}", f'<circle cx="13" cy="13" r="10" fill="{col}" stroke="{OUTLINE}" stroke-width="2"/>'
              f'<circle cx="9" cy="9" r="3" fill="#ffffff" opacity="0.7"/>', w=26, h=26)
    write("Effect/BlockCrush", """
<circle cx="50" cy="50" r="38" fill="none" stroke="#ffffff" stroke-width="7" opacity="0.85"/>
<path d="M50 4 V22 M50 78 V96 M4 50 H22 M78 50 H96" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>
""")


if __name__ == "__main__":
    jail()
    for lv in (1, 2, 3):
        cracker(lv)
    fruits_box()
    milk_carton()
    drinks()
    rock_candy()
    candy()
    effects()
