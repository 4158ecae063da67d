#!/usr/bin/env python3
"""Writes the small metafiles the tests read. Run it from this folder when a fixture must change."""
import struct


def record(function, *words, raw=b""):
    body = b"".join(struct.pack("<h" if w < 0 else "<H", w) for w in words) + raw
    if len(body) % 2:
        body += b"\0"
    return struct.pack("<IH", 3 + len(body) // 2, function) + body


def colorref(r, g, b):
    return (r | g << 8), b  # two words: red and green, then blue and the flag byte


def metafile(records, objects, bounds=None, inch=1440):
    body = b"".join(records) + record(0x0000)
    header = struct.pack("<HHHIHIH", 1, 9, 0x0300, (18 + len(body)) // 2, objects, 0, 0)
    out = header + body
    if bounds is not None:
        left, top, right, bottom = bounds
        words = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, left, top, right, bottom, inch, 0)
        checksum = 0
        for i in range(0, 20, 2):
            checksum ^= struct.unpack_from("<H", words, i)[0]
        out = words + struct.pack("<H", checksum) + out
    return out


def font(height, face, weight=400):
    name = face.encode("latin-1") + b"\0"
    name += b"\0" * (32 - len(name))
    return record(0x02FB, -height, 0, 0, 0, weight, 0, 0, 0, 0, raw=name)


# 1440 units an inch, 2 x 1 inches: a red rectangle on the left half, a blue ellipse on the right,
# green text along the bottom, a black diagonal line.
shapes = [
    record(0x020B, 0, 0),                # window origin y, x
    record(0x020C, 1440, 2880),          # window extent y, x
    record(0x02FC, 0, *colorref(255, 0, 0), 0),  # brush 0: solid red
    record(0x02FC, 0, *colorref(0, 0, 255), 0),  # brush 1: solid blue
    record(0x02FA, 5, 0, 0, 0, 0),       # pen 2: null
    record(0x02FA, 0, 30, 0, *colorref(0, 0, 0)),  # pen 3: black, 30 units wide
    font(200, "DejaVu Sans"),           # font 4
    record(0x012D, 2),                   # null pen
    record(0x012D, 0),                   # red brush
    record(0x041B, 1200, 1300, 100, 100),  # rectangle bottom, right, top, left
    record(0x012D, 1),                   # blue brush
    record(0x0418, 1200, 2800, 100, 1580),  # ellipse
    record(0x012D, 3),                   # black pen
    record(0x0214, 0, 0),                # move to y, x
    record(0x0213, 1440, 2880),          # line to
    record(0x012D, 4),
    record(0x0209, *colorref(0, 128, 0)),  # text colour
    record(0x0102, 1),                   # transparent background
    record(0x0521, 5, raw=b"Hello\0" + struct.pack("<hh", 1230, 150)),  # text out: length, text, y, x
]
open("shapes.wmf", "wb").write(metafile(shapes, 5, bounds=(0, 0, 2880, 1440)))
# The same records without the placeable header: the form RTF and the clipboard carry.
open("shapes-headerless.wmf", "wb").write(metafile(shapes, 5))
# A record claiming to run past the end of the file, after one red rectangle.
broken = metafile([record(0x02FC, 0, *colorref(255, 0, 0), 0), record(0x012D, 0),
                   record(0x041B, 1440, 1440, 0, 0)], 1, bounds=(0, 0, 2880, 1440))
broken = broken[:-6] + struct.pack("<IH", 0x7FFFFFFF, 0x041B)
open("record-past-end.wmf", "wb").write(broken)
# A 2 x 2 bitmap stretched over the whole frame. Rows are stored bottom-up: red and green at the
# bottom, blue and white on top.
dib = struct.pack("<IiiHHIIiiII", 40, 2, 2, 1, 24, 0, 16, 0, 0, 0, 0)
dib += bytes([0, 0, 255, 0, 255, 0]) + b"\0\0"        # bottom row (BGR), padded to 4 bytes
dib += bytes([255, 0, 0, 255, 255, 255]) + b"\0\0"    # top row
stretch = record(0x0F43, 0x0020, 0x00CC, 0, 2, 2, 0, 0, 100, 100, 0, 0, raw=dib)
open("bitmap.wmf", "wb").write(metafile([stretch], 0, bounds=(0, 0, 100, 100), inch=96))
