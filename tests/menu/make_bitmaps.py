#!/usr/bin/env python3
"""Writes the test bitmaps of the menu tests: a 16-colour strip of five 16 x 15 cells (black, grey, silver,
white, red), a 24-bit strip of two cells (silver, and a near-silver that must stay), and for the toolbar
tests a 16-colour strip of four 16 x 15 cells (red, green, blue, yellow) and one of three 20 x 18 cells
(red, green, blue)."""
import struct
import sys
from pathlib import Path

VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
       (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
       (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def bmp(width, height, bits, palette, rows):
    stride = (width * bits + 31) // 32 * 4
    pixels = b''.join(row.ljust(stride, b'\0') for row in reversed(rows))  # bottom-up
    table = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in palette)
    header = struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, 0, len(pixels), 2835, 2835, 0, 0)
    offset = 14 + len(header) + len(table)
    return struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset) + header + table + pixels


def sixteen_colours():
    cells = [0, 8, 7, 15, 9]  # palette indices: black, grey, silver, white, red
    row = []
    for cell in cells:
        row += [cell] * 16
    packed = bytes((row[i] << 4) | row[i + 1] for i in range(0, len(row), 2))
    return bmp(16 * len(cells), 15, 4, VGA, [packed] * 15)


def cells(width, height, indices):
    row = []
    for cell in indices:
        row += [cell] * width
    packed = bytes((row[i] << 4) | row[i + 1] for i in range(0, len(row), 2))
    return bmp(width * len(indices), height, 4, VGA, [packed] * height)


def true_colour():
    cells = [(192, 192, 192), (191, 192, 192)]
    row = b''.join(struct.pack('<BBB', b, g, r) * 16 for r, g, b in cells)
    return bmp(16 * len(cells), 15, 24, [], [row] * 15)


if __name__ == '__main__':
    out = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent)
    (out / 'sixteen.bmp').write_bytes(sixteen_colours())
    (out / 'truecolour.bmp').write_bytes(true_colour())
    (out / 'toolbar_cells.bmp').write_bytes(cells(16, 15, [9, 10, 12, 11]))
    (out / 'toolbar_wide.bmp').write_bytes(cells(20, 18, [9, 10, 12]))
