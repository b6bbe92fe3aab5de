"""The battlefield: an open meadow, and the strip of floor and boulders that the scene lays side by side on it."""

from arenas import nature
from arenas.arena import Arena
from modelling.colour import WOOD, rgb

_TRODDEN = rgb(0xC9B47C)


def _ground(point):
    return nature.meadow(point).mix(_TRODDEN, max(0, 0.8 - abs(point.z) / 16))


def build():
    arena = Arena("Field", stone=rgb(0xA9A79C), trim=WOOD)
    nature.land(arena.ground, arena.random, [(radius, 0, 0) for radius in range(0, 40, 3)], _ground)
    nature.green_valley(arena, 37)
    arena.light((50, -35), rgb(0xFFF0DC), 1, fogStart=45, fogEnd=260)
    return arena


def build_strip():
    arena = Arena("FieldStrip", stone=rgb(0xA9A79C), trim=WOOD)
    arena.solid_box("Floor", (14, 1, 48), (0, -1, 0))
    nature.boulder(arena, -3.5, -5, 0.9)
    nature.boulder(arena, 3.5, 5, 0.8)
    return arena
