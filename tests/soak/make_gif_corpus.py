#!/usr/bin/env python3
"""Writes the hostile GIF corpus into gif-corpus/: streams that put Quillet's About box animation (resource 129)
in the way of harm. None of them may animate; each is made here from the real animation (res/animation.gif)
or from small hand-laid blocks, so that a reader sees what each one breaks. Run it again after changing it."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
REAL = open(os.path.join(HERE, '..', '..', 'res', 'animation.gif'), 'rb').read()
# Header, 256-entry colour table, looping extension, then the first frame's control extension and image.
assert len(REAL) > 900 and REAL[781:784] == b'\x21\xff\x0b'

# A 1 x 1 image: descriptor, LZW minimum code size 2, one sub-block (clear, index 0, end), terminator.
TINY_IMAGE = b'\x2c' + struct.pack('<HHHH', 0, 0, 1, 1) + b'\x00' + b'\x02\x02\x44\x01\x00'
CONTROL = b'\x21\xf9\x04\x00\x1e\x00\x00\x00'  # 30 hundredths, no transparency


def header(width, height, table_bits=1):
    """GIF89a with a global colour table of 2 ** table_bits entries."""
    flags = 0x80 | (table_bits - 1)
    return b'GIF89a' + struct.pack('<HHBBB', width, height, flags, 0, 0) + b'\x00\x00\x00\xff\xff\xff' + bytes(
        3 * (2 ** table_bits - 2))


def image(width, height, lzw=b'\x02\x02\x44\x01\x00', min_code=2):
    return b'\x2c' + struct.pack('<HHHH', 0, 0, width, height) + b'\x00' + bytes([min_code]) + lzw


CASES = {
    # Not a picture at all, and pictures cut off early.
    'not-a-picture': b'This is not a picture, only text.\r\n' * 4,
    'signature-only': b'GIF89a',
    'screen-cut': REAL[:10],
    'colour-table-cut': REAL[:200],
    'first-frame-cut': REAL[:900],
    # Blocks whose lengths point past the end, or that never end.
    'sub-block-past-end': header(2, 2) + CONTROL + image(2, 2, lzw=b'\x02\xff\x44\x01'),
    'extension-never-ends': header(2, 2) + b'\x21\xfe' + b'\x7f' + b'x' * 127 + b'\x7f' + b'y' * 60,
    'control-length-lies': header(2, 2) + b'\x21\xf9\xff\x00\x1e\x00' + image(1, 1) + b'\x3b',
    # Frames that are there but hold nothing to decode.
    'only-extensions': header(2, 2) + (CONTROL + b'\x21\xfe\x03abc\x00') * 50 + b'\x3b',
    'unknown-blocks': header(2, 2) + CONTROL + b'\x99\x88\x77' + image(1, 1) + b'\x3b',
    'zero-sized-frames': header(2, 2) + (CONTROL + image(0, 0, lzw=b'\x00')) * 3 + b'\x3b',
    'bad-code-size': header(2, 2) + (CONTROL + image(1, 1, min_code=0x40)) * 3 + b'\x3b',
    # Sizes that would take gigabytes: the screen, and frames far larger than their data.
    'huge-screen': header(65535, 65535) + (CONTROL + TINY_IMAGE) * 3 + b'\x3b',
    'huge-frames': header(2, 2) + (CONTROL + image(65535, 65535)) * 3 + b'\x3b',
}


def main():
    folder = os.path.join(HERE, 'gif-corpus')
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        os.remove(os.path.join(folder, name))
    for name, data in CASES.items():
        with open(os.path.join(folder, name + '.gif'), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main()
