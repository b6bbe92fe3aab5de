"""The training yard: a sanded square inside a palisade, with one obstacle of each kind."""

from arenas import nature
from arenas.arena import Arena
from modelling.colour import BLUE, BONE, GOLD, IRON, RED, STRAW, WOOD, rgb
from modelling.space import Vec

_SAND = rgb(0xDDC48E)


def _palisade(arena, length):
    mesh, count = arena.structures, 44
    for index in range(count):
        height, colour = arena.random.uniform(2.5, 3), WOOD.shade(arena.random.uniform(0.8, 1))
        at = (((index + 0.5) / count - 0.5) * length, 0, -0.1)
        mesh.lathe([(0, 0.36), (height, 0.34), (height + 0.5, 0)], [colour, STRAW], at, sides=5, caps=(False, False))
    mesh.box((length - 1.5, 0.2, 0.14), WOOD.shade(0.7), (0, 1.9, -0.46))
    for x in (-8, 0, 8):
        mesh.tube([(x, 0, -0.45), (x, 5.4, -0.45)], [0.08, 0.06], WOOD.shade(0.7))
        mesh.plate([(0, 0), (1.8, -0.45), (0, -0.9)], 0.04, BLUE if x else GOLD, (x, 5.3, -0.45))
    for x in (-4, 4):
        rings = [(0, 0.7), (0.1, 0.66), (0.11, 0.45), (0.12, 0.22), (0.13, 0)]
        mesh.lathe(rings, [STRAW, RED, BONE, RED], (x, 1.7, -0.54), (-90, 0, 0), sides=10)


def _slide_beam(arena, x, z):
    """Head-high, with 1.1 m of room beneath."""
    arena.solid_box("Slide", (2.6, 1.1, 0.4), (x, 1.1, z))
    for plank, colour in enumerate((BLUE, WOOD, WOOD.shade(0.9))):
        arena.structures.box((2.6, 0.34, 0.4), colour, (x, 1.28 + plank * 0.37, z))
    for sign in (-1, 1):
        arena.solid_box("Post", (0.3, 2.5, 0.5), (x + 1.45 * sign, 0, z))
        arena.structures.box((0.3, 2.5, 0.5), WOOD.shade(0.7), (x + 1.45 * sign, 1.25, z))


def _barrel(arena, x, z):
    arena.solid_post("Barrel", 0.5, 1.2, (x, 0, z))
    profile = [(0, 0.4), (0.25, 0.47), (0.35, 0.49), (0.85, 0.49), (0.95, 0.47), (1.2, 0.4)]
    arena.structures.lathe(profile, [WOOD, IRON, WOOD, IRON, WOOD], (x, 0, z), sides=8)


def _ground(point):
    if max(abs(point.x), abs(point.z)) + nature.patchiness(point) * 3 > 14.8:
        return nature.meadow(point)
    return _SAND.shade(0.94 + 0.08 * nature.patchiness(point) - (0.1 if 4 < Vec(*point).length() < 4.6 else 0))


def build():
    arena = Arena("Yard", stone=rgb(0xA9A79C), trim=WOOD.shade(0.8))
    arena.enclose(4, 15, lambda length: _palisade(arena, length))
    radii = (0, 4, 4.6, 7, 9, 11, 12.5, 14, 16, 18, 21, 26, 34)
    nature.land(arena.ground, arena.random, [(radius, 0, 0) for radius in radii], _ground)
    arena.platform((6, 1.5, 5), -12, 12.5, WOOD)
    arena.ramp((3, 1.5, 5), -13.5, 5, 0, WOOD)
    arena.platform((5, 2, 5), 12.5, 12.5, WOOD, kind="Ledge")
    arena.vault(9.5, -8, 0, BLUE)
    arena.vault(-9.5, -4, 0, BLUE)
    _slide_beam(arena, 9.5, 2)
    for x, z in ((-14.3, -14.3), (-13.2, -14.4), (-14.4, -13.2), (14.3, -14.3), (-8.3, 14.4)):
        _barrel(arena, x, z)
    nature.green_valley(arena, 24)
    arena.light((46, -35), rgb(0xFFF0DC), 1, fogStart=30, fogEnd=240)
    return arena
