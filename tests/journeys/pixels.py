#!/usr/bin/env python3
"""Reads the game's screenshots (8-bit RGB or RGBA PNG) and checks the colours of their regions."""
import struct
import sys
import zlib


def read_png(path):
    with open(path, 'rb') as f:
        data = f.read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', path + ' is not a PNG'
    pos, chunks, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            chunks.append(body)
        pos += 12 + length
    width, height, depth, colour = header[:4]
    assert depth == 8 and colour in (2, 6), 'only 8-bit RGB and RGBA'
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b''.join(chunks))
    stride = width * channels
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        prev = line
    return rows


def count(rows, left, top, width, height, colour):
    return sum(row[left:left + width].count(colour) for row in rows[top:top + height])


def main():
    """pixels.py FILE X Y W H R,G,B AT_LEAST [AT_MOST]: fails unless the rectangle holds that many pixels of the
    colour."""
    if len(sys.argv) not in (8, 9):
        sys.exit(main.__doc__)
    left, top, width, height = (int(word) for word in sys.argv[2:6])
    colour = tuple(int(part) for part in sys.argv[6].split(','))
    at_least = int(sys.argv[7])
    at_most = int(sys.argv[8]) if len(sys.argv) == 9 else None
    found = count(read_png(sys.argv[1]), left, top, width, height, colour)
    if found < at_least or (at_most is not None and found > at_most):
        bounds = f'{at_least} to {at_most}' if at_most is not None else f'at least {at_least}'
        sys.exit(f'{sys.argv[1]}: {found} pixels of {sys.argv[6]} in {width}x{height} at {left},{top}, '
                 f'not {bounds}')
    print(f'{sys.argv[1]}: {found} pixels of {sys.argv[6]} in {width}x{height} at {left},{top}')


if __name__ == '__main__':
    main()
