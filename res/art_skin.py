#!/usr/bin/env python3
"""Draws the push-button skin into skin.bmp: a 24-bit strip of five 55 x 22 button images (raised, sunken,
flat grey, lighter raised, a second raised one), each with rounded corners whose outermost pixels are silver.
The buttons stretch in their middle only, so every image keeps its bevel within 5 pixels of the top, bottom
and left edges and 4 of the right edge."""
import os
import struct

WIDTH, HEIGHT, COUNT = 55, 22, 5
SILVER = (192, 192, 192)
KEY = (255, 0, 255)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def gloss(top, mid_hi, mid_lo, bottom):
    """A face that is lighter in its upper half, with a soft step in the middle, as glassy buttons have."""
    def face(y):
        if y <= 10:
            return mix(top, mid_hi, (y - 1) / 9.0)
        return mix(mid_lo, bottom, (y - 11) / 9.0)
    return face


def button(face, border, light, dark, sunken=False, ring=None):
    px = [[face(y) for _ in range(WIDTH)] for y in range(HEIGHT)]
    last_x, last_y = WIDTH - 1, HEIGHT - 1
    # Bevel just inside the border: light over dark for a raised button, the other way round when pressed.
    top_left, bottom_right = (dark, light) if sunken else (light, dark)
    for x in range(1, last_x):
        px[1][x] = top_left
        px[last_y - 1][x] = bottom_right
    for y in range(1, last_y):
        px[y][1] = top_left
        px[y][last_x - 1] = bottom_right
    if sunken:
        soft = mix(dark, face(2), 0.5)
        for x in range(2, last_x - 1):
            px[2][x] = soft
        for y in range(2, last_y - 1):
            px[y][2] = soft
    if ring is not None:
        for x in range(2, last_x - 1):
            px[2][x] = ring
            px[last_y - 2][x] = ring
        for y in range(2, last_y - 1):
            px[y][2] = ring
            px[y][last_x - 2] = ring
    for x in range(WIDTH):
        px[0][x] = border
        px[last_y][x] = border
    for y in range(HEIGHT):
        px[y][0] = border
        px[y][last_x] = border
    # Rounded corners: silver outside, a half step between silver and the border next to it.
    half = mix(border, SILVER, 0.5)
    for cx, cy, dx, dy in ((0, 0, 1, 1), (last_x, 0, -1, 1), (0, last_y, 1, -1), (last_x, last_y, -1, -1)):
        px[cy][cx] = SILVER
        px[cy][cx + dx] = half
        px[cy + dy][cx] = half
        px[cy + dy][cx + dx] = mix(border, px[cy + dy][cx + dx], 0.5)
    return px


def strip():
    images = [
        # 0: raised, steel blue
        button(gloss((250, 252, 255), (226, 234, 248), (206, 218, 240), (222, 232, 250)),
               (52, 76, 124), (255, 255, 255), (150, 166, 198)),
        # 1: sunken, pressed
        button(gloss((178, 194, 224), (196, 210, 236), (204, 216, 240), (220, 230, 248)),
               (40, 60, 104), (236, 242, 252), (104, 122, 162), sunken=True),
        # 2: flat grey, disabled
        button(lambda y: (214, 214, 214), (150, 150, 150), (214, 214, 214), (214, 214, 214)),
        # 3: lighter raised, with a light blue ring for the focus
        button(gloss((255, 255, 255), (240, 245, 253), (224, 234, 250), (238, 244, 253)),
               (36, 84, 176), (255, 255, 255), (160, 178, 214), ring=(150, 192, 246)),
        # 4: a second raised one, sea green
        button(gloss((246, 253, 248), (218, 240, 226), (196, 228, 208), (214, 238, 222)),
               (46, 110, 76), (255, 255, 255), (140, 186, 158)),
    ]
    rows = [[p for img in images for p in img[y]] for y in range(HEIGHT)]
    assert all(p != KEY for row in rows for p in row), "the key colour would make a pixel transparent"
    return rows


def bmp(rows):
    width, height = len(rows[0]), len(rows)
    stride = (width * 3 + 3) & ~3
    pixels = b''.join(bytes(c for (r, g, b) in row for c in (b, g, r)).ljust(stride, b'\0')
                      for row in reversed(rows))
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return header + info + pixels


def main():
    rows = strip()
    assert len(rows[0]) == WIDTH * COUNT and len(rows) == HEIGHT
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'skin.bmp'), 'wb') as f:
        f.write(bmp(rows))


if __name__ == '__main__':
    main()
