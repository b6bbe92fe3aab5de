"""The training yard: a sanded square inside a palisade, with an obstacle course and the furniture of its stations."""

from arenas import nature
from arenas.arena import Arena
from modelling.colour import ARCANE, BLUE, BONE, GOLD, IRON, RED, STRAW, WOOD, rgb
from modelling.space import UP, Vec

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
    arena.mark_as_obstacle("Slide")
    for plank, colour in enumerate((BLUE, WOOD, WOOD.shade(0.9))):
        arena.structures.box((2.6, 0.34, 0.4), colour, (x, 1.28 + plank * 0.37, z))
    for sign in (-1, 1):
        arena.solid_box("Post", (0.3, 2.5, 0.5), (x + 1.45 * sign, 0, z))
        arena.structures.box((0.3, 2.5, 0.5), WOOD.shade(0.7), (x + 1.45 * sign, 1.25, z))


def _course(arena, x):
    """Northwards, along arrows painted on the sand."""
    arena.vault(x, -8, 0, BLUE)
    _slide_beam(arena, x, 2)
    arena.platform((7.5, 2, 5), 11.25, 12.5, WOOD, kind="Ledge")
    arena.mark_as_obstacle("LiftUp")
    arena.structures.box((2.4, 0.24, 0.3), BLUE, (x, 1.91, 10.12))
    for z in (-12.4, -11.2, -10, -3, -1.8, -0.6, 6, 7.2, 8.4):
        for sign in (-1, 1):
            outline = [(0, 0.2), (0.6 * sign, -0.35), (0.6 * sign, 0), (0, 0.55)]
            arena.ground.face([(x + across, 0.02, z + along) for across, along in outline], BLUE, towards=UP)


def _gong(arena, x, z, yaw):
    arena.solid_box("Gong", (1.9, 2.2, 0.3), (x, 0, z), yaw)
    mesh = arena.structures
    with mesh.placed((x, 0, z), (0, yaw, 0)):
        mesh.box((2.3, 0.16, 0.22), RED.shade(0.8), (0, 2.2, 0))
        for sign in (-1, 1):
            mesh.box((0.16, 2.2, 0.16), WOOD.shade(0.7), (0.87 * sign, 1.1, 0))
            mesh.tube([(0.3 * sign, 2.15, 0), (0.2 * sign, 1.8, 0)], [0.015, 0.015], IRON)
        half = [(0.12, 0), (0.09, 0.18), (0.04, 0.22), (0.05, 0.62)]
        profile = [(-y, radius) for y, radius in half] + half[::-1]
        mesh.lathe(profile, [RED, RED, GOLD, GOLD, GOLD, RED, RED], (0, 1.25, 0), (90, 0, 0), sides=12)


def _weapon_rack(arena, x, z):
    arena.solid_box("Rack", (4.4, 2.2, 0.4), (x, 0, z))
    mesh = arena.structures
    with mesh.placed((x, 0, z)):
        for across in (-2.1, 0, 2.1):
            mesh.box((0.18, 2.3, 0.3), WOOD.shade(0.7), (across, 1.15, 0))
        for height in (0.45, 1.5):
            mesh.box((4.2, 0.14, 0.12), WOOD, (0, height, 0.05))
        mesh.box((4.8, 0.08, 1.1), RED.shade(0.9), (0, 2.3, -0.2), (-16, 0, 0))
        for across in (-1.65, -1.25, -0.85, -0.45, 0.45, 0.85, 1.25, 1.65):
            mesh.lathe([(0, 0.025), (1.7, 0.025), (1.76, 0.06), (2.05, 0)], [WOOD.shade(0.8), IRON, IRON],
                       (across, 0, -0.1), sides=4)


def _shrine(arena, x, z):
    arena.solid_post("Shrine", 0.6, 1.1, (x, 0, z))
    profile = [(0, 0.68), (0.2, 0.62), (0.25, 0.42), (0.85, 0.36), (0.95, 0.56), (1.1, 0.6)]
    bands = [arena.stone, arena.stone, arena.stone.shade(0.85), ARCANE.glowing(), arena.stone]
    arena.structures.lathe(profile, bands, (x, 0, z), sides=8)
    paving = [(0, 2.2), (0.03, 2.15), (0.031, 1.95), (0.032, 0)]
    arena.structures.lathe(paving, [BLUE, BLUE, arena.stone], (x, 0, z), sides=12)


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
    _course(arena, 9.5)
    _gong(arena, 5, -3, 35)
    _weapon_rack(arena, -4, 10)
    _shrine(arena, 3.5, 9)
    for x, z in ((-14.3, -14.3), (-13.2, -14.4), (-14.4, -13.2), (14.3, -14.3), (-8.3, 14.4)):
        _barrel(arena, x, z)
    nature.green_valley(arena, 24)
    arena.light((46, -35), rgb(0xFFF0DC), 1, fogStart=30, fogEnd=240)
    return arena
