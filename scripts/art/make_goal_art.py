#!/usr/bin/env python3
"""Draws the goal-piece sprites (bring-down bag, cracker, cow bell, exit and entry marks,
numbered chocolates, the rescue friend, the road connection piece, the pocket and the road
gate) as SVG files, in the style of the first set: 100 x 100 art, a soft drop shadow, a dark
outline and a white highlight.

Run from the repository root: python3 scripts/art/make_goal_art.py
"""
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")
OUTLINE = "#3b2352"
SHADOW = '<g transform="translate(0 3)" opacity="0.25">{}</g>'
SHINE = '<ellipse cx="{}" cy="{}" rx="9" ry="4" fill="#ffffff" opacity="0.6" transform="rotate(-20 {} {})"/>'
COLOURS = [("Red", "#e8434f", "#972c33"), ("Orange", "#f39a2b", "#a8621a"), ("Yellow", "#f5cd2f", "#a88a16"),
           ("Green", "#45b957", "#2a7a37"), ("Blue", "#3d8be6", "#22589b"), ("Purple", "#9a57d4", "#5f3189")]


def write(rel, body, w=100, h=100):
    path = os.path.join(ROOT, rel + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        f.write(body.strip() + "\n</svg>\n")


def bag():
    shape = "M30 34 Q22 60 24 82 Q26 92 50 92 Q74 92 76 82 Q78 60 70 34 Z"
    write("Chip/BringDownBag", f"""
{SHADOW.format(f'<path d="{shape}" fill="#1d0b2a"/>')}
<path d="{shape}" fill="#c9874a" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
<path d="M30 34 Q50 24 70 34 L64 22 Q50 14 36 22 Z" fill="#a56a33" stroke="{OUTLINE}" stroke-width="3.5" stroke-linejoin="round"/>
<path d="M34 36 Q50 44 66 36" stroke="#f5cd2f" stroke-width="5" fill="none"/>
<circle cx="50" cy="64" r="11" fill="#f5cd2f" stroke="#a88a16" stroke-width="3"/>
<path d="M50 57 v14 M45 61 h10" stroke="#a88a16" stroke-width="2.5"/>
{SHINE.format(36, 52, 36, 52)}
""")


def cracker():
    dots = "".join(f'<circle cx="{50 + dx}" cy="{50 + dy}" r="3" fill="#2a160c"/>'
                   for dx, dy in ((-16, -8), (0, -18), (16, -8), (-12, 12), (12, 12), (0, 2)))
    write("Chip/Cracker", f"""
{SHADOW.format('<circle cx="50" cy="50" r="40" fill="#1d0b2a"/>')}
<circle cx="50" cy="50" r="40" fill="#4a2a18" stroke="{OUTLINE}" stroke-width="4"/>
<circle cx="50" cy="50" r="31" fill="#5e3820" stroke="#2a160c" stroke-width="2.5" stroke-dasharray="5 4"/>
<rect x="12" y="46" width="76" height="8" rx="4" fill="#f6f1e4" stroke="#c9c0aa" stroke-width="1.5"/>
{dots}
{SHINE.format(32, 26, 32, 26)}
""")


def cow_bell():
    write("Block/CowBell", f"""
{SHADOW.format('<path d="M30 30 H70 L80 80 H20 Z" fill="#1d0b2a"/>')}
<path d="M40 14 Q50 4 60 14" stroke="{OUTLINE}" stroke-width="5" fill="none"/>
<path d="M30 30 Q30 16 50 16 Q70 16 70 30 L80 80 H20 Z" fill="#f5cd2f" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
<path d="M22 72 H78" stroke="#a88a16" stroke-width="4"/>
<circle cx="50" cy="86" r="8" fill="#a88a16" stroke="{OUTLINE}" stroke-width="3"/>
{SHINE.format(38, 32, 38, 32)}
""")


def marks():
    write("Board/BringDownExit", f"""
<path d="M20 30 H80 L50 80 Z" fill="#45b957" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
<path d="M36 40 H64 L50 62 Z" fill="#ffffff" opacity="0.55"/>
""")
    write("Board/BringDownEntry", f"""
<path d="M20 30 H80 L50 80 Z" fill="#f39a2b" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round" opacity="0.9"/>
<circle cx="50" cy="44" r="7" fill="#ffffff" opacity="0.7"/>
""")


def number_chocolates():
    for order in range(1, 10):
        write(f"Block/NumberChocolate{order}", f"""
{SHADOW.format('<rect x="8" y="8" width="84" height="84" rx="12" fill="#1d0b2a"/>')}
<rect x="8" y="8" width="84" height="84" rx="12" fill="#6b3a1f" stroke="#3a1c0c" stroke-width="4"/>
<path d="M8 36 H92 M8 64 H92 M36 8 V92 M64 8 V92" stroke="#4a250f" stroke-width="3"/>
<circle cx="50" cy="50" r="22" fill="#8a5030" stroke="#3a1c0c" stroke-width="3"/>
<text x="50" y="62" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="34" fill="#d9c2a8">{order}</text>
{SHINE.format(24, 18, 24, 18)}
""")
        for name, fill, dark in COLOURS:
            write(f"Chip/NumberChocolate/{name}{order}", f"""
{SHADOW.format('<rect x="10" y="10" width="80" height="80" rx="16" fill="#1d0b2a"/>')}
<rect x="10" y="10" width="80" height="80" rx="16" fill="#6b3a1f" stroke="{OUTLINE}" stroke-width="4"/>
<rect x="18" y="18" width="64" height="64" rx="12" fill="{fill}" stroke="{dark}" stroke-width="3"/>
<text x="50" y="64" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="40" fill="#ffffff" stroke="{dark}" stroke-width="2">{order}</text>
{SHINE.format(28, 24, 28, 24)}
""")


def gingerman_friend():
    write("Block/GingermanFriend", f"""
{SHADOW.format('<rect x="8" y="8" width="84" height="84" rx="14" fill="#1d0b2a"/>')}
<rect x="8" y="8" width="84" height="84" rx="14" fill="#f6f1e4" fill-opacity="0.5" stroke="#c9c0aa" stroke-width="3"/>
<path d="M50 14 a13 13 0 1 1 -0.1 0 Z M38 38 H62 L80 50 L74 58 L62 52 L66 86 H54 L50 70 L46 86 H34 L38 52 L26 58 L20 50 Z"
 fill="#c9874a" stroke="{OUTLINE}" stroke-width="3.5" stroke-linejoin="round"/>
<circle cx="45" cy="26" r="2.5" fill="{OUTLINE}"/><circle cx="55" cy="26" r="2.5" fill="{OUTLINE}"/>
<path d="M44 32 Q50 36 56 32" stroke="{OUTLINE}" stroke-width="2" fill="none"/>
<circle cx="50" cy="46" r="3" fill="#e8434f"/><circle cx="50" cy="56" r="3" fill="#45b957"/>
<path d="M24 52 l6 -3 M76 52 l-6 -3" stroke="#ffffff" stroke-width="2.5"/>
""")


def connection():
    write("Block/Connection", f"""
{SHADOW.format('<circle cx="50" cy="50" r="38" fill="#1d0b2a"/>')}
<circle cx="50" cy="50" r="38" fill="#f6f8fc" stroke="{OUTLINE}" stroke-width="4"/>
<path d="M22 50 H78 M50 22 V78" stroke="#3d8be6" stroke-width="10" stroke-linecap="round"/>
<circle cx="50" cy="50" r="12" fill="#f5cd2f" stroke="{OUTLINE}" stroke-width="3"/>
{SHINE.format(34, 28, 34, 28)}
""")


def pocket():
    write("Block/Pocket", f"""
<ellipse cx="50" cy="56" rx="40" ry="30" fill="#3b2352" stroke="#1d0b2a" stroke-width="4"/>
<ellipse cx="50" cy="60" rx="30" ry="20" fill="#1d0b2a"/>
<path d="M10 56 Q50 20 90 56" stroke="#9a57d4" stroke-width="6" fill="none"/>
""")


def gate():
    write("Board/GlimmerwayGate", f"""
{SHADOW.format('<path d="M14 90 V40 Q14 14 50 14 Q86 14 86 40 V90 Z" fill="#1d0b2a"/>')}
<path d="M14 90 V40 Q14 14 50 14 Q86 14 86 40 V90 Z" fill="#3d8be6" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
<path d="M28 90 V44 Q28 28 50 28 Q72 28 72 44 V90 Z" fill="#f6f8fc" stroke="#22589b" stroke-width="3"/>
<path d="M34 74 q8 -8 16 0 q8 8 16 0" stroke="#3d8be6" stroke-width="4" fill="none"/>
{SHINE.format(28, 26, 28, 26)}
""")
    write("Board/StrawArrow", f"""
<path d="M50 10 L82 46 H62 V90 H38 V46 H18 Z" fill="#e8434f" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
<path d="M44 50 V84" stroke="#ffffff" stroke-width="5" opacity="0.6"/>
""")
    write("Effect/MilkSplash", f"""
<path d="M50 14 Q64 40 80 44 Q66 52 74 82 Q52 66 50 90 Q48 66 26 82 Q34 52 20 44 Q36 40 50 14 Z" fill="#fbf8ef" stroke="#c9c0aa" stroke-width="3"/>
""")


if __name__ == "__main__":
    bag()
    cracker()
    cow_bell()
    marks()
    number_chocolates()
    gingerman_friend()
    connection()
    pocket()
    gate()
