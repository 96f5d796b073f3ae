#!/usr/bin/env python3
"""Writes a Windows icon file holding each given XPM image in 16 colours, its "None" colour
transparent: xpm_to_ico.py OUTPUT.ico IMAGE.xpm...  Windows' resource compiler takes icons only in
this form; the program's pictures are kept as XPM, which Qt reads."""
import re
import struct
import sys


def read_xpm(path):
    strings = re.findall(r'"((?:[^"\\]|\\.)*)"', open(path, encoding="ascii").read())
    width, height, colours, chars = (int(v) for v in strings[0].split()[:4])
    palette = {}
    for line in strings[1:1 + colours]:
        key, rest = line[:chars], line[chars:].split()
        value = rest[rest.index("c") + 1]
        palette[key] = None if value.lower() == "none" else int(value.lstrip("#"), 16)
    rows = strings[1 + colours:1 + colours + height]
    pixels = [[palette[row[x * chars:(x + 1) * chars]] for x in range(width)] for row in rows]
    return width, height, pixels


def padded(row_bytes):
    return row_bytes + b"\0" * (-len(row_bytes) % 4)


def icon_image(width, height, pixels):
    colours = sorted({p for row in pixels for p in row if p is not None})
    if len(colours) > 16:
        sys.exit("an icon image has more than 16 colours")
    colours += [0] * (16 - len(colours))
    index = {c: i for i, c in enumerate(colours)}
    xor, mask = b"", b""
    for row in reversed(pixels):  # bottom-up
        nibbles = [index[p] if p is not None else 0 for p in row]
        xor += padded(bytes((nibbles[x] << 4) | (nibbles[x + 1] if x + 1 < width else 0)
                            for x in range(0, width, 2)))
        bits = [1 if p is None else 0 for p in row]
        mask += padded(bytes(sum(bits[x + b] << (7 - b) for b in range(8) if x + b < width)
                             for x in range(0, width, 8)))
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 4, 0, len(xor) + len(mask),
                         0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", c & 0xFF, (c >> 8) & 0xFF, c >> 16, 0)
                       for c in colours)
    return header + palette + xor + mask


def main():
    output, images = sys.argv[1], [read_xpm(path) for path in sys.argv[2:]]
    data = [icon_image(*image) for image in images]
    offset = 6 + 16 * len(images)
    directory = struct.pack("<HHH", 0, 1, len(images))
    for (width, height, _), image in zip(images, data):
        directory += struct.pack("<BBBBHHII", width % 256, height % 256, 16, 0, 1, 4, len(image),
                                 offset)
        offset += len(image)
    with open(output, "wb") as out:
        out.write(directory + b"".join(data))


main()
