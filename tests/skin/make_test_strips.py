#!/usr/bin/env python3
"""Writes the test strips (24-bit BMP, five 55 x 22 images each) into the directory given as argument.

probe.bmp: every pixel tells where it came from: red 10 + 4x, green 10 + 10y, blue 40 + 40 * image.
key.bmp:   each image one flat colour, with key-colour (255,0,255) pixels and near-key pixels at known
           places in the unscaled top-left corner."""
import os
import struct
import sys

W, H, N = 55, 22, 5
KEY = (255, 0, 255)
# Image colours of key.bmp: normal, pressed, disabled, focused, unused.
FLAT = [(160, 0, 0), (0, 160, 0), (0, 0, 160), (200, 200, 0), (90, 90, 90)]
# (image, x, y, colour) of key.bmp.
SPOTS = [
    (0, 1, 1, KEY), (1, 1, 1, KEY), (2, 1, 1, KEY), (3, 1, 1, KEY),
    (1, 2, 2, KEY),
    (1, 3, 2, (254, 0, 255)), (1, 2, 3, (255, 1, 255)), (1, 3, 3, (255, 0, 254)),
]


def bmp(rows):
    width, height = len(rows[0]), len(rows)
    stride = (width * 3 + 3) & ~3
    pixels = b''.join(bytes(c for (r, g, b) in row for c in (b, g, r)).ljust(stride, b'\0')
                      for row in reversed(rows))
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return struct.pack('<2sIHHI', b'BM', 54 + len(pixels), 0, 0, 54) + info + pixels


def probe():
    return [[(10 + 4 * (x % W), 10 + 10 * y, 40 + 40 * (x // W)) for x in range(W * N)] for y in range(H)]


def key():
    rows = [[FLAT[x // W] for x in range(W * N)] for y in range(H)]
    for image, x, y, colour in SPOTS:
        rows[y][image * W + x] = colour
    return rows


def main():
    out = sys.argv[1]
    for name, rows in (('probe.bmp', probe()), ('key.bmp', key())):
        with open(os.path.join(out, name), 'wb') as f:
            f.write(bmp(rows))


if __name__ == '__main__':
    main()
