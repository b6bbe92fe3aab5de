"""Anti-aliased polygon drawing and PNG encoding. Coordinates have the origin in the middle, y up and 1 at the top."""

import math
import struct
import zlib

from modelling.colour import WHITE
from modelling.space import clamp, cos, lerp, sin

_SAMPLES = 4  # along each side of a pixel


def encode_png(width, height, pixel_at):
    """`pixel_at(column, row)` gives red, green, blue and alpha from 0 to 1."""

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    rows = bytearray()
    for row in range(height):
        rows.append(0)  # no filter
        rows.extend(round(255 * clamp(part)) for column in range(width) for part in pixel_at(column, row))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def soft_picture(size, opacity_at, colour=WHITE):
    """A square of one colour whose opacity is a function of x and y."""
    return encode_png(size, size, lambda column, row: (
        *colour[:3], opacity_at((2 * column + 1) / size - 1, 1 - (2 * row + 1) / size)))


def arc(radius, start, end, at=(0, 0), steps=24):
    """Angles run clockwise from the top."""
    angles = [lerp(start, end, index / steps) for index in range(steps + 1)]
    return [(at[0] + radius * sin(angle), at[1] + radius * cos(angle)) for angle in angles]


def disc(radius, at=(0, 0), sides=48):
    return arc(radius, 0, 360, at, sides)[:-1]


def band(inner, outer, start=0, end=360, steps=48):
    return arc(outer, start, end, steps=steps) + arc(inner, end, start, steps=steps)


def star(points, outer, inner, at=(0, 0)):
    tips, notches = disc(outer, at, 2 * points), disc(inner, at, 2 * points)
    return [(notches if index % 2 else tips)[index] for index in range(2 * points)]


def rectangle(left, bottom, right, top):
    return [(left, bottom), (right, bottom), (right, top), (left, top)]


def line(start, end, width):
    scale = width / 2 / math.dist(start, end)
    x, y = (start[1] - end[1]) * scale, (end[0] - start[0]) * scale
    return [(start[0] + x, start[1] + y), (end[0] + x, end[1] + y), (end[0] - x, end[1] - y),
            (start[0] - x, start[1] - y)]


def moved(points, at=(0, 0), turn=0, scale=1.0):
    """Scaled, turned clockwise, then shifted."""
    c, s = cos(turn) * scale, sin(turn) * scale
    return [(at[0] + x * c + y * s, at[1] + y * c - x * s) for x, y in points]


def symmetric(right_half):
    return right_half + [(-x, y) for x, y in reversed(right_half) if x]


class Canvas:
    def __init__(self, width, height):
        self._width, self._height = width, height
        self._rows = [[None] * (width * _SAMPLES) for _ in range(height * _SAMPLES)]

    def fill(self, points, colour):
        half_width, half_height = self._width * _SAMPLES / 2, self._height * _SAMPLES / 2
        points = [(half_width + x * half_height, (1 - y) * half_height) for x, y in points]
        crossings = {}
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            for row in range(max(0, math.ceil(min(y0, y1) - 0.5)), min(len(self._rows), math.ceil(max(y0, y1) - 0.5))):
                crossing = lerp(x0, x1, (row + 0.5 - y0) / (y1 - y0))
                crossings.setdefault(row, []).append(round(clamp(crossing, 0, 2 * half_width)))
        for row, columns in crossings.items():
            columns.sort()
            for left, right in zip(columns[::2], columns[1::2]):
                self._rows[row][left:right] = [colour] * (right - left)

    def draw(self, shapes, outline=None, width=0.05):
        """Fills (points, colour) pairs in order, inside one outline round them all."""
        for points, _ in shapes if outline else ():
            for start, end in zip(points, points[1:] + points[:1]):
                self.fill(disc(width, start, 12), outline)
                if start != end:
                    self.fill(line(start, end, 2 * width), outline)
        for points, colour in shapes:
            self.fill(points, colour)
        return self

    def png(self, clear=WHITE):
        """`clear` is the colour of transparent pixels, which shows at the edges when the picture is scaled."""

        def pixel_at(column, row):
            left, top = column * _SAMPLES, row * _SAMPLES
            covered = [each for samples in self._rows[top:top + _SAMPLES]
                       for each in samples[left:left + _SAMPLES] if each]
            if not covered:
                return (*clear[:3], 0)
            return (*(sum(each[part] for each in covered) / len(covered) for part in range(3)),
                    len(covered) / _SAMPLES**2)

        return encode_png(self._width, self._height, pixel_at)
