#!/usr/bin/env python3
"""Draws the tray menu's pictures into toolbar.bmp: a 16-colour strip of five 16 x 15 cells, in the order of
toolbar 134's buttons: show/hide (a window), capture (the pick frame around a window), save (a floppy disk),
about (an information sign) and exit (an open door with an arrow). Silver is the background: the menu shows
it in the button-face colour and treats it as transparent. Black, grey and white are drawn in the menu's
button text, shadow and highlight colours."""
import os
import struct

# The 16 colours of the standard palette; the letters name them in the drawings below.
PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
           (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
           (255, 0, 255), (0, 255, 255), (255, 255, 255)]
LETTERS = {'k': 0, 'm': 1, 'g': 2, 'o': 3, 'n': 4, 'p': 5, 't': 6, '.': 7, 'd': 8, 'r': 9, 'l': 10, 'y': 11,
           'b': 12, 'f': 13, 'c': 14, 'w': 15}

SHOW_HIDE = """
................
.kkkkkkkkkkkkkk.
.knnnnnnnnnnwnk.
.knnnnnnnnnnnnk.
.kwwwwwwwwwwwwk.
.kwddddddddwwwk.
.kwwwwwwwwwwwwk.
.kwddddddwwwwwk.
.kwwwwwwwwwwwwk.
.kwdddddddddwwk.
.kwwwwwwwwwwwwk.
.kwwwwwwwwwwwwk.
.kkkkkkkkkkkkkk.
................
................
"""

CAPTURE = """
kkkkk......kkkkk
k..............k
k..............k
k..kkkkkkkkkk..k
k..knnnnnnnnk..k
...kwwwwwwwwk...
...kwddddwwwk...
...kwwwwwwwwk...
...kwdddddwwk...
...kwwwwwwwwk...
k..kkkkkkkkkk..k
k..............k
k..............k
kkkkk......kkkkk
................
"""

SAVE = """
................
.kkkkkkkkkkkkk..
.knkwwwwwwwkdnk.
.knkwwwwwwwkdnk.
.knkwwwwwwwknnk.
.knkwwwwwwwknnk.
.knnkkkkkkknnnk.
.knnnnnnnnnnnnk.
.knnkkkkkkkknnk.
.knnkddddkwknnk.
.knnkddddkwknnk.
.knnkddddkwknnk.
..kkkkkkkkkkkkk.
................
................
"""

ABOUT = """
.....kkkkkk.....
...kkbbbbbbkk...
..kbbbbwwbbbbk..
.kbbbbbwwbbbbbk.
.kbbbbbbbbbbbbk.
kbbbbbwwwbbbbbbk
kbbbbbbwwbbbbbbk
kbbbbbbwwbbbbbbk
kbbbbbbwwbbbbbbk
.kbbbbbwwbbbbbk.
.kbbbbwwwwbbbbk.
..kbbbbbbbbbbk..
...kkbbbbbbkk...
.....kkkkkk.....
................
"""

EXIT = """
................
..kkkkkkkkk.....
..kdddddddk.....
..kdkmmmmkk.....
..kdkmmmmmkk....
..kdkmmmmmmk..r.
..kdkmmmmmmk..rr
..kdkmmykmmkrrrr
..kdkmmmmmmk..rr
..kdkmmmmmmk..r.
..kdkmmmmmmk....
..kdkmmmmmkk....
..kdkmmmmkk.....
..kkkkkkkk......
................
"""

PICTURES = [SHOW_HIDE, CAPTURE, SAVE, ABOUT, EXIT]
WIDTH, HEIGHT = 16, 15


def cells():
    grids = []
    for picture in PICTURES:
        rows = picture.strip('\n').split('\n')
        assert len(rows) == HEIGHT and all(len(r) == WIDTH for r in rows), picture
        grids.append([[LETTERS[ch] for ch in row] for row in rows])
    return grids


def bmp(grids):
    width = WIDTH * len(grids)
    stride = (width * 4 + 31) // 32 * 4
    data = b''
    for y in reversed(range(HEIGHT)):  # bottom-up
        row = [index for grid in grids for index in grid[y]]
        packed = bytes((row[i] << 4) | row[i + 1] for i in range(0, width, 2))
        data += packed.ljust(stride, b'\0')
    table = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
    header = struct.pack('<IiiHHIIiiII', 40, width, HEIGHT, 1, 4, 0, len(data), 2835, 2835, 16, 0)
    offset = 14 + len(header) + len(table)
    return struct.pack('<2sIHHI', b'BM', offset + len(data), 0, 0, offset) + header + table + data


def main():
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'toolbar.bmp'), 'wb') as f:
        f.write(bmp(cells()))


if __name__ == '__main__':
    main()
