#!/usr/bin/env python3
"""Draws the lobby's sprites (the background, the episode row's header, arrow, lock and icon,
four map backgrounds with the balls' winding path (opaque, so they are copied rather than blended), the level balls, the reward box, the seasonal
marks and the lobby's buttons) as SVG files, in the style of the first set: soft drop shadows, a
dark plum outline and white highlights.

The map's path follows the ball places of src/ui/lobby/lobby_templates.cpp (BallX, BallY).

Run from the repository root: python3 scripts/art/make_lobby_art.py
"""
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites", "Lobby")
OUTLINE = "#3b2352"
SHADOW = '<g transform="translate(0 3)" opacity="0.25">{}</g>'
SHINE = '<ellipse cx="{}" cy="{}" rx="{}" ry="{}" fill="#ffffff" opacity="0.55" transform="rotate(-20 {} {})"/>'

# Ball places from the panel's top centre (see LobbyTemplates::BallX / BallY).
COLUMN_X = [-240, -120, 0, 120, 240]
LINE_Y = [-300, -435, -570, -705]
WOBBLE_Y = [0, 16, -6, 14, 0]
MAP_W, MAP_H, MAP_TOP = 660, 590, -186


def ball_place(i):
    line, column = divmod(i, 5)
    c = column if line % 2 == 0 else 4 - column
    return COLUMN_X[c], LINE_Y[line] + WOBBLE_Y[c]


def write(rel, body, w=100, h=100, border=None):
    path = os.path.join(ROOT, rel + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    extra = f' data-border="{border}"' if border else ""
    with open(path, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}"{extra}>\n')
        f.write(body.strip() + "\n</svg>\n")


def plum(cx, cy, r, body="#9a57d4", dark="#5f3189"):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{body}" stroke="{dark}" stroke-width="{max(1.5, r / 8):.1f}"/>'
            f'<path d="M{cx} {cy - r} C{cx + r * 0.2} {cy - r * 1.5} {cx + r * 0.6} {cy - r * 1.5} {cx + r * 0.8} {cy - r * 1.4}" '
            f'stroke="#4a7a2a" stroke-width="{max(1.5, r / 6):.1f}" fill="none" stroke-linecap="round"/>'
            f'<ellipse cx="{cx - r * 0.35}" cy="{cy - r * 0.35}" rx="{r * 0.28}" ry="{r * 0.16}" fill="#fff" opacity="0.55"/>')


def background():
    stars = "".join(f'<circle cx="{(i * 197) % 1280}" cy="{40 + (i * 71) % 420}" r="{1.5 + (i % 3)}" fill="#fff" opacity="{0.4 + (i % 4) * 0.12:.2f}"/>'
                    for i in range(40))
    trees = ""
    for i, (x, y, s) in enumerate(((150, 860, 1.0), (420, 820, 0.8), (900, 840, 0.9), (1140, 870, 1.1), (660, 900, 0.7))):
        trees += (f'<g transform="translate({x} {y}) scale({s})"><rect x="-10" y="0" width="20" height="90" rx="6" fill="#6b3f2a"/>'
                  f'<circle cx="0" cy="-20" r="70" fill="#5e9e5a"/><circle cx="-45" cy="10" r="45" fill="#4e8e4c"/><circle cx="45" cy="5" r="48" fill="#4e8e4c"/>'
                  + "".join(f'<circle cx="{dx}" cy="{dy}" r="9" fill="#9a57d4" stroke="#5f3189" stroke-width="2"/>'
                            for dx, dy in ((-30, -30), (20, -50), (35, 0), (-50, 15), (5, 10), (-10, -70)))
                  + "</g>")
    write("BG_Lobby", f"""
<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#4a2c78"/><stop offset="0.5" stop-color="#a56bb0"/><stop offset="1" stop-color="#f6c1a6"/></linearGradient>
<linearGradient id="h1" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8cc873"/><stop offset="1" stop-color="#45824d"/></linearGradient>
<linearGradient id="h2" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#6aa860"/><stop offset="1" stop-color="#2f6240"/></linearGradient></defs>
<rect width="1280" height="1280" fill="url(#sky)"/>{stars}
<circle cx="1000" cy="260" r="90" fill="#ffe7b8" opacity="0.85"/>
<path d="M0 760 C220 660 420 700 640 750 C860 800 1060 690 1280 720 L1280 1280 L0 1280 Z" fill="url(#h1)"/>
{trees}
<path d="M0 980 C240 920 440 1000 660 980 C880 960 1080 900 1280 940 L1280 1280 L0 1280 Z" fill="url(#h2)"/>
<g fill="#9a57d4" opacity="0.9"><circle cx="120" cy="1120" r="14"/><circle cx="560" cy="1180" r="12"/><circle cx="980" cy="1140" r="13"/><circle cx="1200" cy="1220" r="11"/></g>
""", 1280, 1280)


def header(name, top, bottom, stroke):
    write(name, f"""
<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient></defs>
<rect x="4" y="10" width="192" height="104" rx="34" fill="{OUTLINE}" opacity="0.35"/>
<rect x="4" y="4" width="192" height="104" rx="34" fill="url(#g)" stroke="{stroke}" stroke-width="6"/>
<rect x="16" y="12" width="168" height="20" rx="10" fill="#ffffff" opacity="0.28"/>
<rect x="12" y="84" width="176" height="14" rx="7" fill="{OUTLINE}" opacity="0.12"/>
""", 200, 120, "46 46 46 46")


def arrow():
    write("EpisodeArrow", f"""
{SHADOW.format('<circle cx="28" cy="28" r="24" fill="#1d0b2a"/>')}
<circle cx="28" cy="28" r="24" fill="#fff3e0" stroke="{OUTLINE}" stroke-width="3.5"/>
<path d="M22 16 L38 28 L22 40 Z" fill="#9550c4" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>
""", 56, 56)


def lock():
    write("Lock", f"""
{SHADOW.format('<rect x="22" y="48" width="66" height="52" rx="12" fill="#1d0b2a"/>')}
<path d="M34 50 V36 Q34 16 55 16 Q76 16 76 36 V50" fill="none" stroke="{OUTLINE}" stroke-width="14"/>
<path d="M34 50 V36 Q34 16 55 16 Q76 16 76 36 V50" fill="none" stroke="#c9c0d4" stroke-width="8"/>
<rect x="22" y="46" width="66" height="52" rx="12" fill="#f5cd2f" stroke="{OUTLINE}" stroke-width="5"/>
<circle cx="55" cy="68" r="7" fill="{OUTLINE}"/><rect x="52" y="70" width="6" height="16" rx="3" fill="{OUTLINE}"/>
{SHINE.format(36, 58, 8, 4, 36, 58)}
""", 110, 110)


def episode_icon():
    write("EpisodeIcon", f"""
{SHADOW.format('<circle cx="60" cy="60" r="52" fill="#1d0b2a"/>')}
<circle cx="60" cy="60" r="52" fill="#fff3e0" stroke="{OUTLINE}" stroke-width="5"/>
<circle cx="60" cy="60" r="42" fill="none" stroke="#f3c06a" stroke-width="4" stroke-dasharray="7 5"/>
{plum(60, 66, 26)}
<path d="M66 38 Q84 30 92 42 Q78 50 66 38 Z" fill="#6fbf5a" stroke="#2a7a37" stroke-width="2.5"/>
""", 120, 120)


THEMES = [
    # meadow, orchard, lake, sunset: ground, ground shade, path, path edge, decoration colour
    ("#b9e48f", "#8cc873", "#f6e3b4", "#caa06a", "#ffffff"),
    ("#f6cde0", "#e9a9c8", "#fff1d2", "#c99a6a", "#9a57d4"),
    ("#a8dcef", "#79c0dc", "#f3e9c9", "#b69264", "#3d8be6"),
    ("#f9d59b", "#f1b36d", "#fff4dc", "#c27e3e", "#e8434f"),
]


def maps():
    pts = [ball_place(i) for i in range(20)]
    xy = [(MAP_W / 2 + x, -y + MAP_TOP) for x, y in pts]
    d = f"M{xy[0][0]:.0f} {xy[0][1]:.0f}"
    for (x0, y0), (x1, y1) in zip(xy, xy[1:]):
        if abs(y1 - y0) > 60:  # the turn at the end of a line
            side = 1 if x1 > MAP_W / 2 else -1
            d += f" C{x0 + side * 90:.0f} {y0:.0f} {x1 + side * 90:.0f} {y1:.0f} {x1:.0f} {y1:.0f}"
        else:
            mx = (x0 + x1) / 2
            d += f" Q{mx:.0f} {(y0 + y1) / 2 + 18:.0f} {x1:.0f} {y1:.0f}"
    for k, (ground, shade, path, edge, deco) in enumerate(THEMES, start=1):
        flowers = ""
        for i in range(26):
            fx = 24 + (i * 137) % (MAP_W - 48)
            fy = 40 + (i * 89) % (MAP_H - 70)
            if min(math.hypot(fx - x, fy - y) for x, y in xy) < 70:
                continue
            if k == 3 and i % 3 == 0:
                flowers += f'<ellipse cx="{fx}" cy="{fy}" rx="26" ry="9" fill="#ffffff" opacity="0.35"/>'
            elif i % 2 == 0:
                flowers += (f'<g transform="translate({fx} {fy})">' + "".join(
                    f'<circle cx="{6 * math.cos(a * math.pi / 2.5):.1f}" cy="{6 * math.sin(a * math.pi / 2.5):.1f}" r="4.5" fill="{deco}" opacity="0.85"/>'
                    for a in range(5)) + '<circle r="3.5" fill="#f5cd2f"/></g>')
            else:
                flowers += f'<path d="M{fx - 10} {fy + 6} Q{fx} {fy - 12} {fx + 10} {fy + 6}" stroke="{shade}" stroke-width="4" fill="none" stroke-linecap="round"/>'
        write(f"EpisodeMap{k}", f"""
<defs><linearGradient id="m" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{ground}"/><stop offset="1" stop-color="{shade}"/></linearGradient></defs>
<rect width="{MAP_W}" height="{MAP_H}" fill="url(#m)"/>
<rect x="2.5" y="2.5" width="{MAP_W - 5}" height="{MAP_H - 5}" fill="none" stroke="#8a6a9e" stroke-width="5"/>
{flowers}
<path d="{d}" fill="none" stroke="{edge}" stroke-width="38" stroke-linecap="round" stroke-linejoin="round" opacity="0.9"/>
<path d="{d}" fill="none" stroke="{path}" stroke-width="28" stroke-linecap="round" stroke-linejoin="round"/>
<path d="{d}" fill="none" stroke="{edge}" stroke-width="4" stroke-dasharray="10 16" stroke-linecap="round" opacity="0.7"/>
""", MAP_W, MAP_H)


def balls():
    def ball(name, light, mid, dark, extra=""):
        write(name, f"""
<ellipse cx="50" cy="88" rx="36" ry="9" fill="#1d0b2a" opacity="0.3"/>
<defs><radialGradient id="b" cx="0.38" cy="0.32" r="0.75"><stop offset="0" stop-color="{light}"/><stop offset="0.6" stop-color="{mid}"/><stop offset="1" stop-color="{dark}"/></radialGradient></defs>
{extra}
<circle cx="50" cy="48" r="38" fill="url(#b)" stroke="{OUTLINE}" stroke-width="4.5"/>
{SHINE.format(36, 30, 11, 5, 36, 30)}
""")

    ball("BallCleared", "#d9a8f2", "#9550c4", "#5f3189",
         '<path d="M50 74 L56 86 L70 87 L59 95 L63 100 L50 94 L37 100 L41 95 L30 87 L44 86 Z" fill="#ffd23a" stroke="#b86410" stroke-width="2.5" stroke-linejoin="round"/>')
    ball("BallCurrent", "#ffb3cf", "#e8508f", "#a32860",
         '<circle cx="50" cy="48" r="47" fill="#fff3a0" opacity="0.55"/><circle cx="50" cy="48" r="44" fill="none" stroke="#ffd23a" stroke-width="5"/>')
    ball("BallDisabled", "#e4dceb", "#b3a6c0", "#7d6f8c")


def reward_box():
    write("RewardBox", f"""
{SHADOW.format('<rect x="7" y="20" width="36" height="26" rx="4" fill="#1d0b2a"/>')}
<rect x="7" y="20" width="36" height="26" rx="4" fill="#e8434f" stroke="{OUTLINE}" stroke-width="3"/>
<rect x="4" y="14" width="42" height="10" rx="3" fill="#f56b75" stroke="{OUTLINE}" stroke-width="3"/>
<rect x="21" y="14" width="8" height="32" fill="#f5cd2f" stroke="{OUTLINE}" stroke-width="2"/>
<path d="M25 14 Q14 2 10 10 Q12 16 25 14 Q36 2 40 10 Q38 16 25 14" fill="#f5cd2f" stroke="{OUTLINE}" stroke-width="2.5"/>
""", 50, 50)


def season_marks():
    s = 46
    write("SeasonEvent/BlackFriday", f"""
<path d="M6 16 L20 4 H40 V26 L26 40 Z" fill="#2b2b35" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>
<circle cx="33" cy="11" r="3.5" fill="#f5cd2f"/><text x="20" y="29" font-family="DejaVu Sans" font-weight="bold" font-size="13" fill="#f5cd2f" transform="rotate(-45 20 25)">%</text>
""", s, s)
    write("SeasonEvent/Christmas", f"""
<path d="M23 4 L38 26 H31 L40 40 H6 L15 26 H8 Z" fill="#45b957" stroke="#1f5a25" stroke-width="3" stroke-linejoin="round"/>
<circle cx="18" cy="30" r="3" fill="#e8434f"/><circle cx="29" cy="22" r="3" fill="#f5cd2f"/><circle cx="27" cy="34" r="3" fill="#3d8be6"/>
<rect x="20" y="40" width="6" height="5" fill="#6b3f2a"/>
""", s, s)
    write("SeasonEvent/Valentine", f"""
<path d="M23 40 C6 28 2 18 8 10 C14 3 21 6 23 12 C25 6 32 3 38 10 C44 18 40 28 23 40 Z" fill="#e8434f" stroke="#972c33" stroke-width="3" stroke-linejoin="round"/>
<ellipse cx="14" cy="15" rx="4" ry="2.5" fill="#fff" opacity="0.6"/>
""", s, s)
    write("SeasonEvent/Picnic", f"""
<path d="M12 18 Q23 2 34 18" fill="none" stroke="#a56a33" stroke-width="4"/>
<path d="M5 18 H41 L36 40 H10 Z" fill="#c9874a" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>
<path d="M8 26 H38 M9 33 H37" stroke="#a56a33" stroke-width="2.5"/>
<rect x="4" y="15" width="38" height="6" rx="3" fill="#e8434f" stroke="{OUTLINE}" stroke-width="2"/>
""", s, s)
    write("SeasonEvent/HalloWeen", f"""
<ellipse cx="23" cy="27" rx="18" ry="15" fill="#f39a2b" stroke="#a8621a" stroke-width="3"/>
<path d="M23 12 Q22 6 27 4" stroke="#4a7a2a" stroke-width="3.5" fill="none" stroke-linecap="round"/>
<path d="M14 23 L18 19 L21 24 Z M32 23 L28 19 L25 24 Z" fill="#3b2352"/>
<path d="M14 31 Q23 38 32 31 L29 32 L26 30 L23 33 L20 30 L17 32 Z" fill="#3b2352"/>
""", s, s)


def round_button(name, face, size=96, light="#c58be8", mid="#9550c4", dark="#6c3397"):
    c = size / 2
    write(name, f"""
<defs><linearGradient id="b" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{light}"/><stop offset="0.55" stop-color="{mid}"/><stop offset="1" stop-color="{dark}"/></linearGradient></defs>
<circle cx="{c}" cy="{c + 4}" r="{c - 5}" fill="{OUTLINE}"/>
<circle cx="{c}" cy="{c}" r="{c - 5}" fill="url(#b)" stroke="{OUTLINE}" stroke-width="4"/>
{face}
<ellipse cx="{c - size * 0.14}" cy="{size * 0.24}" rx="{size * 0.2}" ry="{size * 0.07}" fill="#ffffff" opacity="0.35"/>
""", size, size)


def buttons():
    teeth = "".join(
        f'<rect x="44" y="20" width="8" height="14" rx="2" fill="#fff3e0" stroke="{OUTLINE}" stroke-width="2" transform="rotate({a} 48 48)"/>'
        for a in range(0, 360, 45))
    round_button("ButtonSettings", teeth + f'<circle cx="48" cy="48" r="17" fill="#fff3e0" stroke="{OUTLINE}" stroke-width="3"/>'
                 f'<circle cx="48" cy="48" r="7" fill="#9550c4" stroke="{OUTLINE}" stroke-width="2.5"/>')
    round_button("ButtonHelp", f'<text x="48" y="64" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="48" fill="#fff3e0" stroke="{OUTLINE}" stroke-width="2.5">?</text>')

    def wheel(name, colours, centre, rim, light, mid, dark):
        c, r = 66, 46
        seg = ""
        for i in range(8):
            a0, a1 = i * math.pi / 4, (i + 1) * math.pi / 4
            seg += (f'<path d="M{c} {c} L{c + r * math.cos(a0):.1f} {c + r * math.sin(a0):.1f} '
                    f'A{r} {r} 0 0 1 {c + r * math.cos(a1):.1f} {c + r * math.sin(a1):.1f} Z" fill="{colours[i % len(colours)]}"/>')
        face = (f'<circle cx="{c}" cy="{c}" r="{r + 5}" fill="{rim}" stroke="{OUTLINE}" stroke-width="4"/>{seg}'
                f'<circle cx="{c}" cy="{c}" r="{r}" fill="none" stroke="{OUTLINE}" stroke-width="3"/>'
                + "".join(f'<circle cx="{c + (r + 2) * math.cos(i * math.pi / 4):.1f}" cy="{c + (r + 2) * math.sin(i * math.pi / 4):.1f}" r="3" fill="#fff3a0"/>' for i in range(8))
                + centre
                + f'<path d="M{c - 9} 8 H{c + 9} L{c} 26 Z" fill="#e8434f" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>')
        round_button(name, face, 132, light, mid, dark)

    wheel("ButtonSpin", ["#e8434f", "#f5cd2f", "#45b957", "#3d8be6", "#f39a2b", "#9a57d4"],
          f'<circle cx="66" cy="66" r="12" fill="#fff3e0" stroke="{OUTLINE}" stroke-width="3"/>', "#f3c06a",
          "#ffe08a", "#f3b33a", "#c27e1e")
    wheel("ButtonSpinHalloween", ["#f39a2b", "#2b2b35", "#9a57d4", "#2b2b35"],
          f'<ellipse cx="66" cy="68" rx="15" ry="12" fill="#f39a2b" stroke="#a8621a" stroke-width="3"/>'
          f'<path d="M60 65 L63 62 L65 66 Z M72 65 L69 62 L67 66 Z" fill="{OUTLINE}"/>', "#5e3820",
          "#7d5a9e", "#4a2c78", "#2b1a4a")


if __name__ == "__main__":
    background()
    header("EpisodeHeader", "#c58be8", "#7e3fae", "#f5d0f2")
    header("EpisodeHeaderLocked", "#c9c0d4", "#8f839e", "#ece6f2")
    arrow()
    lock()
    episode_icon()
    maps()
    balls()
    reward_box()
    season_marks()
    buttons()
