#!/usr/bin/env python3
"""Draws the pictures of the local promotion service (server/xpromo/media): the icon and the
large picture of "Pebble Bay", the made-up sister game the local server promotes. Plain Python,
written straight to PNG, so the server folder needs no image tools."""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "server", "xpromo", "media")


def png(path, w, h, pixel):
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(len(a)))


SEA_TOP, SEA_LOW = (88, 196, 230), (24, 92, 168)
SAND = (246, 214, 150)
PEBBLES = [((214, 96, 140), 0.30, 0.62, 0.13), ((250, 186, 70), 0.52, 0.70, 0.11),
           ((120, 200, 110), 0.70, 0.60, 0.12), ((150, 110, 210), 0.44, 0.50, 0.09)]


def scene(u, v, aspect):
    """Colour at (u, v) in 0..1 of a bay: sky and sea above, sand below, pebbles on the sand."""
    col = mix(SEA_TOP, SEA_LOW, v * 1.4)
    shore = 0.58 + 0.05 * math.sin(u * 9.0)
    if v > shore:
        col = mix(SAND, (222, 180, 112), (v - shore) * 2.5)
    for c, px, py, r in PEBBLES:
        dx, dy = (u - px) * aspect, (v - py) * 1.25
        d = math.hypot(dx, dy) / r
        if d < 1.0:
            shade = 1.0 - 0.35 * max(0.0, dx + dy) / r
            col = tuple(min(255, int(k * shade)) for k in c)
            if math.hypot(dx + r * 0.35, dy + r * 0.35) < r * 0.25:
                col = mix(col, (255, 255, 255), 0.6)
    # Waves: light bands on the sea.
    if v < shore and (math.sin(u * 28 + v * 6) > 0.92 and int(v * 18) % 3 == 0):
        col = mix(col, (255, 255, 255), 0.45)
    return col


def rounded(x, y, w, h, r):
    cx = min(max(x, r), w - 1 - r)
    cy = min(max(y, r), h - 1 - r)
    return math.hypot(x - cx, y - cy) <= r


def icon(x, y):
    w = h = 192
    if not rounded(x, y, w, h, 40):
        return (0, 0, 0, 0)
    if not rounded(x, y, w, h, 34):
        return (59, 35, 82, 255)
    return scene(x / w, y / h, 1.0) + (255,)


def banner(x, y):
    w, h = 600, 300
    if not rounded(x, y, w, h, 28):
        return (0, 0, 0, 0)
    if not rounded(x, y, w, h, 22):
        return (59, 35, 82, 255)
    return scene(x / w, y / h, w / h) + (255,)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    png(os.path.join(OUT, "pebble_bay_icon.png"), 192, 192, icon)
    png(os.path.join(OUT, "pebble_bay_banner.png"), 600, 300, banner)
