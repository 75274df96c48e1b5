#!/usr/bin/env python3
"""Draws the blocker, special-chip and crush-effect sprites of the crush set as SVG files.

Run from the repository root: python3 scripts/art/make_crush_art.py
Every sprite is 68 x 68 user units (one board cell) unless it is an effect strip.
"""
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")
COLOURS = [("R", "#e5484d", "#9e1f24"), ("O", "#f7913d", "#b0560f"), ("Y", "#f5d547", "#b08f12"),
           ("G", "#46b964", "#217a3a"), ("B", "#3e8ef0", "#1a55a8"), ("P", "#9b5de5", "#5e2ca5")]


def write(rel, body, w=68, h=68):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        f.write(body.strip() + "\n</svg>\n")


def jail():
    bars = "".join(f'<rect x="{10 + i * 12}" y="6" width="6" height="56" rx="3" fill="url(#bar)"/>' for i in range(5))
    write("blocks/chocolate_jail.svg", f"""
<defs><linearGradient id="bar" x1="0" x2="1"><stop offset="0" stop-color="#6b3b1f"/>
<stop offset="0.5" stop-color="#a8643a"/><stop offset="1" stop-color="#5a2f17"/></linearGradient></defs>
<rect x="4" y="4" width="60" height="60" rx="10" fill="#5a2f17" fill-opacity="0.25" stroke="#4a250f" stroke-width="3"/>
{bars}
<rect x="4" y="22" width="60" height="6" rx="3" fill="#7a4424"/>
<rect x="4" y="42" width="60" height="6" rx="3" fill="#7a4424"/>
""")


def crunky(level):
    holes = [(20, 22), (46, 22), (33, 34), (20, 46), (46, 46)]
    cracks = ["", '<path d="M12 30 L26 36 L22 48" stroke="#7a4b14" stroke-width="2.5" fill="none"/>',
              '<path d="M12 30 L26 36 L22 48 M50 12 L42 26 L54 34" stroke="#7a4b14" stroke-width="2.5" fill="none"/>']
    fill = ["#e9b65e", "#deaa50", "#d09a42"][3 - level]
    layers = "".join(f'<rect x="{4 + k * 3}" y="{4 + k * 3}" width="{60 - k * 6}" height="{60 - k * 6}" rx="9" '
                     f'fill="{fill}" stroke="#9c6a22" stroke-width="2"/>' for k in range(level))
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="3" fill="#9c6a22"/>' for x, y in holes)
    write(f"blocks/crunky_lv{level}.svg", layers + dots + cracks[3 - level])


def fruits_box():
    write("blocks/fruits_box.svg", """
<rect x="5" y="14" width="58" height="48" rx="6" fill="#c98a4b" stroke="#7d4f22" stroke-width="3"/>
<path d="M5 30 H63 M5 46 H63" stroke="#7d4f22" stroke-width="2"/>
<circle cx="20" cy="12" r="9" fill="#e5484d"/><circle cx="36" cy="10" r="9" fill="#f7913d"/>
<circle cx="50" cy="13" r="8" fill="#46b964"/><path d="M36 2 q4 -2 6 2" stroke="#217a3a" stroke-width="2" fill="none"/>
""")


def milk_carton():
    write("blocks/milk_carton.svg", """
<path d="M16 20 L34 6 L52 20 V62 H16 Z" fill="#f4f7fb" stroke="#8aa3c2" stroke-width="3"/>
<path d="M16 20 H52" stroke="#8aa3c2" stroke-width="2"/>
<rect x="16" y="30" width="36" height="18" fill="#3e8ef0"/>
<path d="M24 40 q4 -6 8 0 q4 6 8 0 q2 -3 4 0" stroke="#ffffff" stroke-width="2.5" fill="none"/>
""")


def drinks():
    for letter, col, dark in COLOURS:
        for level in (1, 2, 3):
            fill_h = 14 + 12 * level
            bubbles = "".join(f'<circle cx="{22 + (i * 9) % 24}" cy="{58 - (i * 7) % fill_h}" r="2" fill="#ffffff" fill-opacity="0.7"/>'
                              for i in range(level * 2))
            caps = "".join(f'<rect x="20" y="{10 - k * 3}" width="28" height="4" rx="2" fill="{dark}"/>' for k in range(level))
            write(f"blocks/sprite_drink_{letter}_lv{level}.svg", f"""
<rect x="16" y="12" width="36" height="50" rx="8" fill="#e9f3ff" fill-opacity="0.6" stroke="{dark}" stroke-width="3"/>
<rect x="18" y="{62 - fill_h}" width="32" height="{fill_h - 2}" rx="6" fill="{col}"/>
{bubbles}{caps}
<path d="M40 4 L36 30" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>
""")


def rock_candy():
    tints = ["#b9e3f5", "#8fcbe8", "#62acd6"]
    for level in (1, 2, 3):
        facets = "".join(
            f'<polygon points="{6 + k * 2},{60 - k * 2} {34},{6 + k * 4} {62 - k * 2},{60 - k * 2}" '
            f'fill="{tints[k]}" fill-opacity="0.85" stroke="#3c7fa8" stroke-width="1.5"/>' for k in range(level))
        write(f"blocks/rock_candy_lv{level}.svg", f"""
<rect x="2" y="2" width="64" height="64" rx="8" fill="{tints[level - 1]}" fill-opacity="0.55"/>
{facets}
<path d="M14 16 L20 12 M50 18 L54 24" stroke="#ffffff" stroke-width="2" stroke-linecap="round"/>
""")


def chips():
    write("chips/candy_chip.svg", """
<ellipse cx="34" cy="34" rx="16" ry="13" fill="#ff7eb6" stroke="#c2407b" stroke-width="2.5"/>
<path d="M18 34 L6 24 L8 44 Z M50 34 L62 24 L60 44 Z" fill="#ffb3d4" stroke="#c2407b" stroke-width="2"/>
<path d="M24 28 q10 12 20 0" stroke="#ffffff" stroke-width="3" fill="none"/>
""")
    stripes = "".join(f'<path d="M34 34 L{34 + 28 * c} {34 + 28 * s} A28 28 0 0 1 {34 + 28 * c2} {34 + 28 * s2} Z" fill="{col}"/>'
                      for (c, s, c2, s2), (_, col, _) in zip(
                          [(1, 0, .5, .866), (.5, .866, -.5, .866), (-.5, .866, -1, 0),
                           (-1, 0, -.5, -.866), (-.5, -.866, .5, -.866), (.5, -.866, 1, 0)], COLOURS))
    write("chips/rainbow_bomb.svg", f"""
<circle cx="34" cy="34" r="29" fill="#3b2a4d"/>{stripes}
<circle cx="34" cy="34" r="12" fill="#3b2a4d"/><circle cx="30" cy="30" r="4" fill="#ffffff" fill-opacity="0.8"/>
""")


def effects():
    write("effects/line_sweep_h.svg", """
<defs><linearGradient id="g" x1="0" x2="1"><stop offset="0" stop-color="#fff6c2" stop-opacity="0"/>
<stop offset="0.5" stop-color="#fff6c2"/><stop offset="1" stop-color="#fff6c2" stop-opacity="0"/></linearGradient></defs>
<rect x="0" y="26" width="136" height="16" rx="8" fill="url(#g)"/>
<rect x="0" y="31" width="136" height="6" rx="3" fill="#ffffff"/>
""", w=136)
    write("effects/line_sweep_v.svg", """
<defs><linearGradient id="g" y1="0" y2="1" x1="0" x2="0"><stop offset="0" stop-color="#fff6c2" stop-opacity="0"/>
<stop offset="0.5" stop-color="#fff6c2"/><stop offset="1" stop-color="#fff6c2" stop-opacity="0"/></linearGradient></defs>
<rect x="26" y="0" width="16" height="136" rx="8" fill="url(#g)"/>
<rect x="31" y="0" width="6" height="136" rx="3" fill="#ffffff"/>
""", h=136)
    write("effects/area_blast.svg", """
<defs><radialGradient id="g"><stop offset="0" stop-color="#ffffff"/><stop offset="0.4" stop-color="#ffe27a"/>
<stop offset="0.8" stop-color="#ff8a3d" stop-opacity="0.6"/><stop offset="1" stop-color="#ff8a3d" stop-opacity="0"/></radialGradient></defs>
<polygon points="170,0 340,170 170,340 0,170" fill="url(#g)"/>
""", w=340, h=340)
    write("effects/rainbow_make.svg", """
<circle cx="34" cy="34" r="30" fill="none" stroke="#ffffff" stroke-width="4" stroke-dasharray="6 6"/>
<circle cx="34" cy="34" r="22" fill="none" stroke="#ffe27a" stroke-width="3"/>
""")
    for name, col in (("jail_shard", "#7a4424"), ("crumb", "#d09a42"), ("rock_shard", "#8fcbe8"),
                      ("milk_drop", "#ffffff"), ("fruit_bit", "#e5484d")):
        write(f"effects/{name}.svg", f'<polygon points="2,10 9,1 16,8 11,16" fill="{col}" stroke="#00000040" stroke-width="1"/>', w=18, h=18)
    for letter, col, _ in COLOURS:
        write(f"effects/drink_splash_{letter}.svg", f'<circle cx="9" cy="9" r="7" fill="{col}"/><circle cx="6" cy="6" r="2" fill="#ffffff" fill-opacity="0.7"/>', w=18, h=18)
    write("effects/block_crush.svg", """
<circle cx="34" cy="34" r="26" fill="none" stroke="#ffffff" stroke-width="5" stroke-opacity="0.8"/>
<path d="M34 4 V16 M34 52 V64 M4 34 H16 M52 34 H64" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>
""")


if __name__ == "__main__":
    jail()
    for lv in (1, 2, 3):
        crunky(lv)
    fruits_box()
    milk_carton()
    drinks()
    rock_candy()
    chips()
    effects()
