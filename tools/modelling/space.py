"""Vectors and rotations in the game's space: +x right, +y up, +z forward; metres and degrees."""

import math
from typing import NamedTuple


def lerp(a, b, t):
    return a + (b - a) * t


def clamp(value, low=0.0, high=1.0):
    return max(low, min(high, value))


def smoothstep(start, end, value):
    t = clamp((value - start) / (end - start))
    return t * t * (3 - 2 * t)


def sin(degrees):
    return math.sin(math.radians(degrees))


def cos(degrees):
    return math.cos(math.radians(degrees))


class Vec(NamedTuple):
    x: float = 0.0
    y: float = 0.0
    z: float = 0.0

    def __add__(self, other):
        return Vec(self.x + other[0], self.y + other[1], self.z + other[2])

    def __sub__(self, other):
        return Vec(self.x - other[0], self.y - other[1], self.z - other[2])

    def __mul__(self, factor):
        return Vec(self.x * factor, self.y * factor, self.z * factor)

    def __neg__(self):
        return self * -1

    def dot(self, other):
        return self.x * other[0] + self.y * other[1] + self.z * other[2]

    def cross(self, other):
        x, y, z = other
        return Vec(self.y * z - self.z * y, self.z * x - self.x * z, self.x * y - self.y * x)

    def length(self):
        return math.sqrt(self.dot(self))

    def unit(self):
        return self * (1 / (self.length() or 1))

    def across(self, axis):
        """The unit vector nearest to this one that is square to the unit vector `axis`."""
        return (self - axis * self.dot(axis)).unit()


ORIGIN, RIGHT, UP, FORWARD = Vec(), Vec(1, 0, 0), Vec(0, 1, 0), Vec(0, 0, 1)


class Rotation(NamedTuple):
    """A unit quaternion."""

    x: float = 0.0
    y: float = 0.0
    z: float = 0.0
    w: float = 1.0

    def __mul__(self, other):
        a, b = Vec(*self[:3]), Vec(*other[:3])
        return Rotation(*(b * self.w + a * other.w + a.cross(b)), self.w * other.w - a.dot(b))

    def apply(self, point):
        axis = Vec(*self[:3])
        twice = axis.cross(point) * 2
        return twice * self.w + axis.cross(twice) + point

    def inverse(self):
        return Rotation(-self.x, -self.y, -self.z, self.w)

    def nearest_to(self, other):
        """The same rotation, with the sign that interpolates the short way from `other`."""
        return self if sum(a * b for a, b in zip(self, other)) >= 0 else Rotation(*(-a for a in self))

    def blend(self, other, t):
        return _normalised([lerp(a, b, t) for a, b in zip(self, other.nearest_to(self))])


def _normalised(parts):
    size = math.sqrt(sum(part * part for part in parts))
    return Rotation(*(part / size for part in parts))


def about(axis, degrees):
    return Rotation(*(axis * sin(degrees / 2)), cos(degrees / 2))


def euler(pitch=0.0, yaw=0.0, roll=0.0):
    """As in the engine: positive pitch looks down, positive yaw turns right, positive roll leans left."""
    return about(UP, yaw) * about(RIGHT, pitch) * about(FORWARD, roll)


def facing(up, forward):
    """The rotation that takes +y to `up`, and +z as near to `forward` as it can."""
    y = up.unit()
    z = forward.across(y)
    x = y.cross(z)
    # Each row is the quaternion times one of its own parts; the largest is the accurate one.
    rows = [
        (1 + x.x - y.y - z.z, x.y + y.x, x.z + z.x, y.z - z.y),
        (x.y + y.x, 1 - x.x + y.y - z.z, y.z + z.y, z.x - x.z),
        (x.z + z.x, y.z + z.y, 1 - x.x - y.y + z.z, x.y - y.x),
        (y.z - z.y, z.x - x.z, x.y - y.x, 1 + x.x + y.y + z.z),
    ]
    return _normalised(rows[max(range(4), key=lambda index: rows[index][index])])
