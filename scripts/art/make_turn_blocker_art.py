#!/usr/bin/env python3
"""Draws the sprites of the blockers that act once per turn (pastry bag, green slime) and their
effects, and the portal pair a rail jump shows at its two ends, as SVG files, in the style of the crush set: 100 x 100 art, a soft drop shadow, a dark
outline and a white highlight.

Run from the repository root: python3 scripts/art/make_turn_blocker_art.py
"""
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")
OUTLINE = "#3b2352"
SHADOW = '<g transform="translate(0 3)" opacity="0.25">{}</g>'


def write(rel, body, w=100, h=100):
    path = os.path.join(ROOT, rel + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        f.write(body.strip() + "\n</svg>\n")


BAG = "M30 20 Q50 12 70 20 L84 74 Q86 90 68 92 H32 Q14 90 16 74 Z"


def pastry_bag():
    write("Block/PastryBag", f"""
<defs><linearGradient id="cloth" x1="0" x2="1"><stop offset="0" stop-color="#f3e6d4"/>
<stop offset="0.55" stop-color="#fffaf2"/><stop offset="1" stop-color="#dcc8ae"/></linearGradient></defs>
{SHADOW.format(f'<path d="{BAG}" fill="#1d0b2a"/>')}
<path d="{BAG}" fill="url(#cloth)" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
<path d="M26 58 Q50 70 74 58" stroke="#b98a5a" stroke-width="3" fill="none"/>
<rect x="40" y="4" width="20" height="18" rx="5" fill="#7a4424" stroke="{OUTLINE}" stroke-width="3"/>
<path d="M44 4 L50 -2 L56 4" fill="#5a2f17" stroke="{OUTLINE}" stroke-width="2"/>
<circle cx="40" cy="46" r="4" fill="{OUTLINE}"/><circle cx="60" cy="46" r="4" fill="{OUTLINE}"/>
<path d="M44 78 Q50 83 56 78" stroke="{OUTLINE}" stroke-width="3" fill="none" stroke-linecap="round"/>
<ellipse cx="30" cy="34" rx="5" ry="9" fill="#ffffff" opacity="0.7" transform="rotate(12 30 34)"/>
""")
    write("Block/PastryBagFinished", f"""
{SHADOW.format('<path d="M12 80 Q50 56 88 80 Q90 92 74 94 H26 Q10 92 12 80 Z" fill="#1d0b2a"/>')}
<path d="M12 80 Q50 56 88 80 Q90 92 74 94 H26 Q10 92 12 80 Z" fill="#e7d7c0" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
<path d="M34 76 l8 8 m0 -8 l-8 8 M58 76 l8 8 m0 -8 l-8 8" stroke="{OUTLINE}" stroke-width="3" stroke-linecap="round"/>
<rect x="70" y="56" width="16" height="12" rx="4" fill="#7a4424" stroke="{OUTLINE}" stroke-width="2.5" transform="rotate(30 78 62)"/>
""")
    write("Effect/PastryBagSqueeze", """
<g fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.9">
<path d="M12 40 Q6 50 12 60"/><path d="M88 40 Q94 50 88 60"/>
<path d="M22 30 Q14 50 22 70" opacity="0.6"/><path d="M78 30 Q86 50 78 70" opacity="0.6"/>
</g>
<circle cx="50" cy="14" r="8" fill="#7a4424" stroke="#3b2352" stroke-width="2"/>
""")
    write("Effect/ChocolateDrop", f"""
{SHADOW.format('<path d="M50 8 Q78 48 78 64 A28 28 0 0 1 22 64 Q22 48 50 8 Z" fill="#1d0b2a"/>')}
<path d="M50 8 Q78 48 78 64 A28 28 0 0 1 22 64 Q22 48 50 8 Z" fill="#7a4424" stroke="{OUTLINE}" stroke-width="4"/>
<ellipse cx="38" cy="58" rx="6" ry="10" fill="#ffffff" opacity="0.45"/>
""")
    blobs = "".join(
        f'<circle cx="{50 + 36 * math.cos(a):.1f}" cy="{50 + 36 * math.sin(a):.1f}" r="{7 + (i % 3) * 2}" fill="#7a4424"/>'
        for i, a in enumerate(k * math.pi / 4 + 0.3 for k in range(8)))
    write("Effect/ChocolateSplat", f"""
<circle cx="50" cy="50" r="26" fill="#8a4f2c" opacity="0.85"/>{blobs}
<ellipse cx="42" cy="42" rx="8" ry="4" fill="#ffffff" opacity="0.4"/>
""")


def stun_stars():
    def star(cx, cy, r):
        pts = " ".join(f"{cx + (r if k % 2 == 0 else r * 0.45) * math.cos(-math.pi / 2 + k * math.pi / 5):.1f},"
                       f"{cy + (r if k % 2 == 0 else r * 0.45) * math.sin(-math.pi / 2 + k * math.pi / 5):.1f}"
                       for k in range(10))
        return f'<polygon points="{pts}" fill="#f5cd2f" stroke="{OUTLINE}" stroke-width="2.5" stroke-linejoin="round"/>'
    write("Effect/StunStars", '<ellipse cx="50" cy="30" rx="36" ry="12" fill="none" stroke="#ffffff" '
          'stroke-width="3" opacity="0.6"/>' + star(18, 30, 12) + star(50, 20, 14) + star(82, 30, 12))


COLOURS = [("Red", "#e8434f", "#972c33"), ("Orange", "#f39a2b", "#a8621a"), ("Yellow", "#f5cd2f", "#a88a16"),
           ("Green", "#45b957", "#2a7a37"), ("Blue", "#3d8be6", "#22589b"), ("Purple", "#9a57d4", "#5f3189")]


def jam_factories():
    for name, col, dark in COLOURS:
        write(f"Block/JamFactory{name}", f"""
{SHADOW.format('<rect x="14" y="18" width="72" height="76" rx="16" fill="#1d0b2a"/>')}
<rect x="14" y="18" width="72" height="76" rx="16" fill="#eef4fb" fill-opacity="0.85" stroke="{OUTLINE}" stroke-width="4"/>
<path d="M18 52 Q34 44 50 52 Q66 60 82 52 V80 Q82 90 72 90 H28 Q18 90 18 80 Z" fill="{col}" stroke="{dark}" stroke-width="2"/>
<rect x="10" y="8" width="80" height="16" rx="6" fill="{dark}" stroke="{OUTLINE}" stroke-width="3"/>
<path d="M22 16 H78" stroke="#ffffff" stroke-width="2" opacity="0.5" stroke-dasharray="6 6"/>
<rect x="34" y="60" width="32" height="18" rx="5" fill="#fffaf2" stroke="{OUTLINE}" stroke-width="2"/>
<circle cx="50" cy="69" r="4" fill="{col}"/>
<ellipse cx="26" cy="34" rx="4" ry="10" fill="#ffffff" opacity="0.7"/>
""")
        write(f"Effect/JamDrop{name}", f"""
{SHADOW.format('<path d="M50 8 Q78 48 78 64 A28 28 0 0 1 22 64 Q22 48 50 8 Z" fill="#1d0b2a"/>')}
<path d="M50 8 Q78 48 78 64 A28 28 0 0 1 22 64 Q22 48 50 8 Z" fill="{col}" stroke="{dark}" stroke-width="4"/>
<ellipse cx="38" cy="58" rx="6" ry="10" fill="#ffffff" opacity="0.5"/>
""")


def crow(rel, body_col, wing_col, extra=""):
    # Faces left: the code mirrors it to face right.
    write(rel, f"""
{SHADOW.format('<ellipse cx="54" cy="60" rx="32" ry="26" fill="#1d0b2a"/>')}
<path d="M60 88 L52 96 M68 88 L64 97" stroke="#f39a2b" stroke-width="4" stroke-linecap="round"/>
<ellipse cx="56" cy="60" rx="32" ry="26" fill="{body_col}" stroke="{OUTLINE}" stroke-width="4"/>
<path d="M58 52 Q84 50 90 72 Q72 74 58 64 Z" fill="{wing_col}" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>
<circle cx="36" cy="38" r="18" fill="{body_col}" stroke="{OUTLINE}" stroke-width="4"/>
<path d="M20 36 L4 42 L20 46 Z" fill="#f5cd2f" stroke="{OUTLINE}" stroke-width="2.5" stroke-linejoin="round"/>
<circle cx="32" cy="34" r="6" fill="#ffffff"/><circle cx="30" cy="34" r="3" fill="{OUTLINE}"/>
<path d="M86 56 L98 50 L96 62 Z" fill="{wing_col}" stroke="{OUTLINE}" stroke-width="2.5"/>
<ellipse cx="30" cy="26" rx="6" ry="3" fill="#ffffff" opacity="0.5"/>
{extra}
""")


def crows():
    crow("Block/Crow", "#3c3553", "#25203a")
    hat = (f'<path d="M26 22 L40 -2 L52 22 Z" fill="#9a57d4" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>'
           '<circle cx="40" cy="10" r="3" fill="#f5cd2f"/>')
    crow("Block/MagicalCrow", "#4b3a7a", "#9a57d4", hat)
    feathers = "".join(f'<ellipse cx="{50 + 30 * math.cos(k * 1.3):.1f}" cy="{50 + 30 * math.sin(k * 1.3):.1f}" rx="5" ry="12" '
                       f'fill="#3c3553" stroke="{OUTLINE}" stroke-width="2" transform="rotate({k * 47} {50 + 30 * math.cos(k * 1.3):.1f} {50 + 30 * math.sin(k * 1.3):.1f})"/>'
                       for k in range(5))
    write("Effect/Feathers", feathers)
    rays = "".join(f'<path d="M50 50 L{50 + 44 * math.cos(k * math.pi / 4):.1f} {50 + 44 * math.sin(k * math.pi / 4):.1f}" '
                   f'stroke="#c89bf0" stroke-width="5" stroke-linecap="round"/>' for k in range(8))
    write("Effect/MagicSpark", rays + '<circle cx="50" cy="50" r="16" fill="#f5cd2f" stroke="#9a57d4" stroke-width="4"/>')


def yarn():
    # A half-line: from the cell centre (left edge) to the cell side (right edge), twisted wool.
    twists = "".join(f'<path d="M{x} 38 q6 12 0 24" stroke="#b3385f" stroke-width="3" fill="none"/>' for x in range(8, 100, 16))
    write("Block/YarnLine", f'<rect x="0" y="38" width="100" height="24" rx="10" fill="#e5597f" stroke="#8d2446" stroke-width="3"/>{twists}')
    for level in (1, 2, 3):
        rims = "".join(f'<circle cx="50" cy="50" r="{40 - k * 7}" fill="none" stroke="#3d8be6" stroke-width="3" opacity="0.7"/>' for k in range(level))
        write(f"Block/ClothButtonLv{level}", f"""
{SHADOW.format('<circle cx="50" cy="50" r="42" fill="#1d0b2a"/>')}
<circle cx="50" cy="50" r="42" fill="#f5cd2f" stroke="{OUTLINE}" stroke-width="4"/>{rims}
<circle cx="40" cy="40" r="6" fill="{OUTLINE}"/><circle cx="60" cy="40" r="6" fill="{OUTLINE}"/>
<circle cx="40" cy="60" r="6" fill="{OUTLINE}"/><circle cx="60" cy="60" r="6" fill="{OUTLINE}"/>
<path d="M40 40 L60 60 M60 40 L40 60" stroke="#e5597f" stroke-width="3"/>
<ellipse cx="32" cy="26" rx="8" ry="4" fill="#ffffff" opacity="0.6" transform="rotate(-25 32 26)"/>
""")
    bits = "".join(f'<circle cx="{50 + 34 * math.cos(k * math.pi / 4):.1f}" cy="{50 + 34 * math.sin(k * math.pi / 4):.1f}" r="7" fill="#f5cd2f" stroke="{OUTLINE}" stroke-width="2"/>' for k in range(8))
    write("Effect/ButtonPop", bits)
    write("Effect/YarnSnap", '<path d="M6 50 q14 -16 28 0 q8 10 12 -4" stroke="#e5597f" stroke-width="8" fill="none" stroke-linecap="round"/>'
          '<path d="M94 50 q-14 16 -28 0 q-8 -10 -12 4" stroke="#e5597f" stroke-width="8" fill="none" stroke-linecap="round"/>')


SLIME = "#6fcf3f"
SLIME_DARK = "#3d8a22"


def slime():
    blob = "M14 70 Q8 40 30 26 Q50 10 70 26 Q92 40 86 70 Q84 90 64 90 Q58 82 50 90 Q42 82 36 90 Q16 90 14 70 Z"
    eyes = (f'<circle cx="38" cy="48" r="8" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2.5"/>'
            f'<circle cx="62" cy="48" r="8" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2.5"/>'
            f'<circle cx="40" cy="50" r="3.5" fill="{OUTLINE}"/><circle cx="60" cy="50" r="3.5" fill="{OUTLINE}"/>')
    write("Block/SlimeParent", f"""
{SHADOW.format(f'<path d="{blob}" fill="#1d0b2a"/>')}
<path d="{blob}" fill="{SLIME}" stroke="{SLIME_DARK}" stroke-width="4" stroke-linejoin="round"/>
{eyes}
<path d="M40 66 Q50 74 60 66" stroke="{OUTLINE}" stroke-width="3" fill="none" stroke-linecap="round"/>
<ellipse cx="32" cy="32" rx="8" ry="4" fill="#ffffff" opacity="0.6" transform="rotate(-25 32 32)"/>
""")
    write("Block/SlimeParentFinished", f"""
<path d="M10 84 Q20 64 50 66 Q80 64 90 84 Q86 94 50 94 Q14 94 10 84 Z" fill="#8fb07a" stroke="{SLIME_DARK}" stroke-width="4"/>
<path d="M34 76 l8 8 m0 -8 l-8 8 M58 76 l8 8 m0 -8 l-8 8" stroke="{OUTLINE}" stroke-width="3" stroke-linecap="round"/>
""")
    drips = "".join(f'<path d="M{x} 90 q4 8 8 0" fill="{SLIME}" opacity="0.8"/>' for x in (16, 40, 64))
    write("Block/SlimeChild", f"""
<rect x="4" y="4" width="92" height="86" rx="22" fill="{SLIME}" fill-opacity="0.55" stroke="{SLIME_DARK}" stroke-width="4"/>
{drips}
<circle cx="24" cy="22" r="6" fill="#ffffff" opacity="0.55"/><circle cx="78" cy="70" r="4" fill="#ffffff" opacity="0.4"/>
""")
    bits = "".join(f'<circle cx="{50 + 34 * math.cos(k * math.pi / 3):.1f}" cy="{50 + 34 * math.sin(k * math.pi / 3):.1f}" r="8" fill="{SLIME}" stroke="{SLIME_DARK}" stroke-width="2"/>'
                   for k in range(6))
    write("Effect/SlimeBurst", f'<circle cx="50" cy="50" r="18" fill="{SLIME}" opacity="0.7"/>' + bits)
    # A tongue of slime reaching from the source cell toward the cell it covers.
    reach = {"Top": 0, "Right": 90, "Bottom": 180, "Left": 270}
    for side, angle in reach.items():
        write(f"Effect/SlimeReach{side}", f"""
<g transform="rotate({angle} 50 50)">
<path d="M34 62 Q30 30 50 4 Q70 30 66 62 Z" fill="{SLIME}" stroke="{SLIME_DARK}" stroke-width="3" stroke-linejoin="round"/>
<ellipse cx="46" cy="34" rx="3" ry="8" fill="#ffffff" opacity="0.55"/>
</g>""")


PORTAL_COLOURS = [("R", "#e8434f", "#972c33"), ("O", "#f39a2b", "#a8621a"), ("Y", "#f5cd2f", "#a88a16"),
                  ("G", "#45b957", "#2a7a37"), ("B", "#3d8be6", "#22589b"), ("P", "#9a57d4", "#5f3189")]


def rail_portals():
    """A ring round the cell with a swirl inside and a mouth on its top edge: the board turns it so
    that the mouth faces the way the rail leaves or arrives."""
    for letter, light, dark in PORTAL_COLOURS:
        swirl = " ".join(
            f'<path d="M50 50 m0 -{r} a{r} {r} 0 0 1 {r} {r}" stroke="{light}" stroke-width="3" '
            f'fill="none" opacity="{0.9 - i * 0.2:.1f}" transform="rotate({i * 90} 50 50)"/>'
            for i, r in enumerate((30, 24, 18, 12)))
        write(f"Board/RailPortal{letter}", f"""
<circle cx="50" cy="50" r="42" fill="{dark}" opacity="0.35"/>
<circle cx="50" cy="50" r="40" fill="none" stroke="{light}" stroke-width="8"/>
<circle cx="50" cy="50" r="40" fill="none" stroke="{OUTLINE}" stroke-width="2" opacity="0.6"/>
{swirl}
<path d="M34 12 Q50 -2 66 12 L58 18 Q50 12 42 18 Z" fill="{light}" stroke="{OUTLINE}" stroke-width="2.5" stroke-linejoin="round"/>
<ellipse cx="36" cy="30" rx="8" ry="3.5" fill="#ffffff" opacity="0.55" transform="rotate(-35 36 30)"/>
""")


if __name__ == "__main__":
    rail_portals()
    slime()
    jam_factories()
    crows()
    yarn()
    pastry_bag()
    stun_stars()
