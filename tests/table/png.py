"""A small PNG reader for the tests (8 bits a sample, indexed, truecolour or
truecolour with alpha, no interlacing), independent of the writer the
companion uses."""

import struct
import zlib

# Bytes a pixel, by colour type.
_BYTES_PER_PIXEL = {2: 3, 3: 1, 6: 4}


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_png(path):
    """Returns (width, height, rows, color_type), each row a bytearray of
    RGBA pixels (opaque where the file has no alpha)."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    at, idat, header, palette = 8, b"", None, None
    while at < len(data):
        length, kind = struct.unpack_from(">I4s", data, at)
        body = data[at + 8:at + 8 + length]
        crc, = struct.unpack_from(">I", data, at + 8 + length)
        if zlib.crc32(kind + body) != crc:
            raise ValueError("bad CRC in chunk %r" % kind)
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
        at += 12 + length
    width, height, depth, color, _, _, interlace = header
    if depth != 8 or color not in _BYTES_PER_PIXEL or interlace != 0:
        raise ValueError("not 8 bits a sample, indexed or truecolour, without interlacing")
    if color == 3 and palette is None:
        raise ValueError("indexed without a palette")
    step = _BYTES_PER_PIXEL[color]
    raw = zlib.decompress(idat)
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = row[x - step] if x >= step else 0
            b = previous[x]
            c = previous[x - step] if x >= step else 0
            row[x] = (row[x] + (0, a, b, (a + b) // 2, _paeth(a, b, c))[kind]) & 255
        previous = row
        if color == 3:
            row = b"".join(palette[3 * i:3 * i + 3] + b"\xff" for i in row)
        elif color == 2:
            row = b"".join(row[i:i + 3] + b"\xff" for i in range(0, stride, 3))
        rows.append(bytearray(row))
    return width, height, rows, color
