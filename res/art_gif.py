#!/usr/bin/env python3
"""Draws the About box animation into animation.gif: a 60 x 30 GIF89a, 256-entry global colour table, looping,
nine frames of 30 hundredths each. Three small windows stand in a row and Quillet's black pick frame hops from
one to the next, the picked window flashing as it is caught. Every frame is a full 60 x 30 image whose
background is the transparent colour, disposed to the background (method 2), so the dialog colour shows
through. The encoder (GIF layout and LZW) is written out here; Python's standard library is all it needs."""
import os
import struct

WIDTH, HEIGHT = 60, 30
FRAMES = 9
DELAY_CS = 30
TRANSPARENT = 0

PALETTE = [
    (255, 0, 255),    # 0: transparent
    (0, 0, 0),        # 1: pick frame
    (250, 250, 250),  # 2: window body
    (30, 60, 160),    # 3: caption
    (220, 60, 60),    # 4: close box
    (120, 120, 120),  # 5: text lines
    (90, 150, 255),   # 6: caption while picked
    (255, 230, 90),   # 7: flash
    (70, 70, 70),     # 8: window border
]
# The rest of the 256 entries: a grey ramp, unused by the pictures.
PALETTE += [(i, i, i) for i in range(256 - len(PALETTE))]

WINDOW_X = (4, 22, 40)
WINDOW_Y = 9
WINDOW_W, WINDOW_H = 14, 12


def draw_frame(k):
    px = [[TRANSPARENT] * WIDTH for _ in range(HEIGHT)]

    def rect(x0, y0, x1, y1, c):
        for y in range(max(y0, 0), min(y1, HEIGHT)):
            for x in range(max(x0, 0), min(x1, WIDTH)):
                px[y][x] = c

    def outline(x0, y0, x1, y1, c, width):
        rect(x0, y0, x1, y0 + width, c)
        rect(x0, y1 - width, x1, y1, c)
        rect(x0, y0, x0 + width, y1, c)
        rect(x1 - width, y0, x1, y1, c)

    target, step = divmod(k, 3)
    for i, wx in enumerate(WINDOW_X):
        picked = i == target and step == 0
        rect(wx, WINDOW_Y, wx + WINDOW_W, WINDOW_Y + WINDOW_H, 8)
        rect(wx + 1, WINDOW_Y + 1, wx + WINDOW_W - 1, WINDOW_Y + WINDOW_H - 1, 2)
        rect(wx + 1, WINDOW_Y + 1, wx + WINDOW_W - 1, WINDOW_Y + 4, 6 if picked else 3)
        rect(wx + WINDOW_W - 4, WINDOW_Y + 2, wx + WINDOW_W - 2, WINDOW_Y + 3, 4)
        rect(wx + 3, WINDOW_Y + 6, wx + WINDOW_W - 3, WINDOW_Y + 7, 5)
        rect(wx + 3, WINDOW_Y + 8, wx + WINDOW_W - 5, WINDOW_Y + 9, 5)

    # The pick frame sits on its window, then travels a third and two thirds of the way to the next one.
    start, end = WINDOW_X[target], WINDOW_X[(target + 1) % 3]
    fx = start + (end - start) * step // 3
    outline(fx - 3, WINDOW_Y - 3, fx + WINDOW_W + 3, WINDOW_Y + WINDOW_H + 3, 1, 2)
    if step == 0:
        # A small flash star over the caught window's corner.
        cx, cy = fx + WINDOW_W + 1, WINDOW_Y - 4
        for d in range(-3, 4):
            rect(cx + d, cy, cx + d + 1, cy + 1, 7)
            rect(cx, cy + d, cx + 1, cy + d + 1, 7)
        for d in (-1, 1):
            rect(cx + d, cy + d, cx + d + 1, cy + d + 1, 7)
            rect(cx + d, cy - d, cx + d + 1, cy - d + 1, 7)
    return [c for row in px for c in row]


def lzw(indices, min_code_size=8):
    """GIF's variable-width LZW: codes grow from min_code_size + 1 bits to 12, then the table starts over."""
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    out = bytearray()
    acc = bits = 0

    def emit(code, width):
        nonlocal acc, bits
        acc |= code << bits
        bits += width
        while bits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            bits -= 8

    def fresh():
        return {(c,): c for c in range(clear)}, end + 1, min_code_size + 1

    table, next_code, width = fresh()
    emit(clear, width)
    prefix = ()
    for c in indices:
        grown = prefix + (c,)
        if grown in table:
            prefix = grown
            continue
        emit(table[prefix], width)
        if next_code < 4096:
            table[grown] = next_code
            next_code += 1
            if next_code > (1 << width) and width < 12:
                width += 1
        else:
            emit(clear, width)
            table, next_code, width = fresh()
        prefix = (c,)
    emit(table[prefix], width)
    # The decoder adds an entry for that last code and may widen before it reads the end code.
    if next_code >= (1 << width) and width < 12:
        width += 1
    emit(end, width)
    if bits:
        out.append(acc & 0xFF)
    return bytes(out)


def sub_blocks(data):
    chunks = [data[i:i + 255] for i in range(0, len(data), 255)]
    return b''.join(bytes([len(c)]) + c for c in chunks) + b'\x00'


def gif():
    out = bytearray(b'GIF89a')
    out += struct.pack('<HHBBB', WIDTH, HEIGHT, 0xF7, TRANSPARENT, 0)  # global table of 2^(7+1) entries
    out += b''.join(bytes(c) for c in PALETTE)
    out += b'\x21\xFF\x0BNETSCAPE2.0' + sub_blocks(struct.pack('<BH', 1, 0))  # loop for ever
    for k in range(FRAMES):
        packed = (2 << 2) | 1  # restore to background, transparent colour given
        out += struct.pack('<BBBBHBB', 0x21, 0xF9, 4, packed, DELAY_CS, TRANSPARENT, 0)
        out += struct.pack('<BHHHHB', 0x2C, 0, 0, WIDTH, HEIGHT, 0)
        out += b'\x08' + sub_blocks(lzw(draw_frame(k)))
    out += b'\x3B'
    return bytes(out)


if __name__ == '__main__':
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'animation.gif')
    with open(path, 'wb') as f:
        f.write(gif())
