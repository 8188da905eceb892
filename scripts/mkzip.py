#!/usr/bin/env python3
"""Writes a zip whose bytes depend only on its inputs: entries in name order, every time stamp set to one
given moment, fixed permissions, no extra fields.

usage: mkzip.py OUT.zip EPOCH-SECONDS NAME=FILE [NAME=FILE ...]
"""
import sys
import time
import zipfile


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__)
    out, epoch, pairs = argv[1], int(argv[2]), argv[3:]
    # Zip times are local wall-clock times with a 2-second grain, from 1980 on; UTC keeps them machine-independent.
    stamp = time.gmtime(max(epoch, 315532800))[:6]
    entries = sorted(p.split("=", 1) for p in pairs)
    with zipfile.ZipFile(out, "w") as archive:
        for name, path in entries:
            info = zipfile.ZipInfo(name, date_time=stamp)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 0  # MS-DOS: Windows' own unpacker ignores Unix modes anyway
            info.external_attr = 0x20  # FILE_ATTRIBUTE_ARCHIVE
            with open(path, "rb") as f:
                archive.writestr(info, f.read(), compresslevel=9)


if __name__ == "__main__":
    main(sys.argv)
