#!/usr/bin/env python3
"""Draws the application icon (32x32 and 16x16, 32-bit with alpha) into quillet.ico: a blue tile with a
window outline and the black pick frame around it, the picture of what Quillet does."""
import os
import struct


def draw(size):
    s = size / 32.0
    px = [[(0, 0, 0, 0)] * size for _ in range(size)]

    def rect(x0, y0, x1, y1, c):
        for y in range(int(y0 * s), int(y1 * s)):
            for x in range(int(x0 * s), int(x1 * s)):
                px[y][x] = c

    rect(1, 1, 31, 31, (40, 70, 140, 255))        # tile
    rect(2, 2, 30, 30, (70, 110, 190, 255))
    rect(6, 8, 26, 25, (250, 250, 250, 255))      # window
    rect(6, 8, 26, 12, (30, 60, 160, 255))        # its caption
    rect(22, 9, 25, 11, (220, 60, 60, 255))       # close box
    rect(9, 15, 23, 16, (120, 120, 120, 255))     # text lines
    rect(9, 19, 19, 20, (120, 120, 120, 255))
    for (x0, y0, x1, y1) in ((4, 6, 28, 7), (4, 26, 28, 27), (4, 6, 5, 27), (27, 6, 28, 27)):
        rect(x0, y0, x1, y1, (0, 0, 0, 255))      # pick frame
    return px


def dib(px):
    size = len(px)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = b''.join(bytes(c for (r, g, b, a) in row for c in (b, g, r, a)) for row in reversed(px))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(px):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + rows + bytes(mask)


def main():
    images = [dib(draw(32)), dib(draw(16))]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip((32, 16), images):
        out += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b''.join(images)
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'quillet.ico'), 'wb') as f:
        f.write(out)


if __name__ == '__main__':
    main()
