"""The roof of a fortress in a lake of lava, at dusk."""

from arenas import nature
from arenas.arena import Arena, polar
from modelling.colour import DARK_IRON, FIRE, GOLD, RED, rgb
from modelling.mesh import circle
from modelling.space import UP, Vec

_PAVING = rgb(0x8D8598)
_RAISED_PAVING = rgb(0xB39A94)
_BASALT = rgb(0x453B52)
_CRIMSON = RED.shade(0.72)
_EMBER = FIRE.glowing()
_LAVA_LEVEL = -3


def _flame(mesh, at, scale):
    with mesh.placed(at, scale=scale):
        mesh.lathe([(0, 0.25), (0.35, 0.55), (0.45, 0.55)], [DARK_IRON, GOLD])
        mesh.lathe([(0.45, 0.36), (0.7, 0.4), (1.5, 0, 0, 0.1)], [rgb(0xFFC94A).unlit(), FIRE.unlit()], sides=5)
        mesh.gem(0.12, 0.7, rgb(0xFFC94A).unlit(), (0.28, 1, -0.1), (0, 0, -12), sides=3)


def _banner(mesh, top, scale=1.0):
    with mesh.placed(top, scale=scale):
        mesh.plate([(-0.5, 0), (0.5, 0), (0.5, -1.9), (0, -2.3), (-0.5, -1.9)], 0.06, _CRIMSON)
        mesh.plate([(0, -0.5), (0.28, -0.95), (0, -1.4), (-0.28, -0.95)], 0.1, GOLD)


def _tower(arena, mesh, at, radius, height):
    shaft = [(-4, radius * 1.15), (height - 2.4, radius), (height - 2, radius), (height - 1.4, radius * 1.25),
             (height, radius * 1.25), (height, radius * 1.05), (height + radius * 2.4, 0)]
    mesh.lathe(shaft, [arena.stone, _EMBER, arena.stone, arena.trim, arena.trim, _CRIMSON], at, sides=8)
    for angle in range(0, 360, 90):
        mesh.box((0.4, 1.4, 0.3), _EMBER, Vec(*at) + polar(angle, radius, height - 4.5), (0, angle, 0))


def _battlement(arena, length):
    arena.masonry((length, 1.5, 1), (0, 0, 0), course=0.75, block=3)
    arena.structures.box((length, 4, 1.4), _BASALT, (0, -2.01, 0.2))
    for index in range(-8, 9):
        at = Vec(index * 2.5, 1.5, 0)
        if index % 4 == 2:
            arena.structures.box((1.3, 4.2, 1.2), arena.trim, at + UP * 0.6)
            _banner(arena.structures, at + (0, 2.5, -0.64))
            _flame(arena.structures, at + UP * 2.7, 0.9)
        else:
            arena.structures.box((1.3, 0.8, 1), arena.trim, at + UP * 0.4, taper=0.85)


def _floor(arena):
    mesh = arena.ground
    mesh.face(circle(4, -0.01, 22.5), _BASALT, towards=UP)
    with mesh.placed((0, 0.005, 0)):
        arena.tiles(mesh, 44, 44, 2.2, _PAVING, gap=0.05)
    rings = [(5.6, _BASALT), (5.2, _EMBER), (5.05, arena.stone), (2.2, _EMBER), (2.08, _BASALT), (0, None)]
    for (outer, colour), (inner, _) in zip(rings, rings[1:]):
        big, small = circle(16, 0.02, outer), circle(16, 0.02, inner)
        for i in range(16):
            mesh.face([big[i - 1], big[i], small[i], small[i - 1]], colour, towards=UP)
    for angle in range(0, 360, 45):
        mesh.face([polar(angle - 12, 2.5, 0.03), polar(angle, 4.7, 0.03), polar(angle + 12, 2.5, 0.03)], _CRIMSON, UP)
    with mesh.placed((0, 0.02, 8.4)):
        arena.tiles(mesh, 3.6, 5.2, 1.3, _CRIMSON)


def _obelisk(arena, x, z):
    arena.solid_box("Column", (1.5, 4, 1.5), (x, 0, z))
    profile = [(0, 0.8), (0.6, 0.8), (0.7, 0.7), (2.6, 0.64), (2.8, 0.64), (3.7, 0.6), (4, 0.75)]
    arena.structures.lathe(profile, [arena.trim, arena.trim, _BASALT, _EMBER, _BASALT, arena.trim], (x, 0, z), sides=4)
    _flame(arena.structures, (x, 4, z), 1)


def _keep(arena):
    mesh = arena.backdrop
    mesh.box((17, 17, 8), arena.stone, (0, 4.5, 27.2))
    for x in range(-6, 7, 3):
        mesh.box((1.7, 1.3, 1), arena.trim, (x, 13.6, 23.7))
    arch = [(-1, 0), (1, 0), (1, 2.2), (0.6, 2.9), (0, 3.3), (-0.6, 2.9), (-1, 2.2)]
    for scale, depth, colour in ((2.9, 0.4, arena.trim), (2.3, 0.5, _EMBER)):
        mesh.plate([(x * scale, y * scale) for x, y in arch], depth, colour, (0, 1, 23.2))
    for x in (-1.6, -0.8, 0, 0.8, 1.6):
        mesh.box((0.22, 7.4 - abs(x) * 0.6, 0.1), _BASALT, (x, 4.7 - abs(x) * 0.3, 22.9))
    for sign in (-1, 1):
        _banner(mesh, (5 * sign, 11.5, 23.1), 2.2)
        _tower(arena, mesh, (9.5 * sign, 0, 26.2), 2.5, 16)
    _tower(arena, mesh, (0, 0, 33), 4, 25)


def _lava_lake(arena):
    mesh, random = arena.backdrop, arena.random

    def lava(point):
        return rgb(0xD8341C).mix(rgb(0xFFA22E), nature.patchiness(point * 0.7) * random.uniform(0.7, 1)).unlit()

    def rock(point):
        return rgb(0x8A3A34).mix(_BASALT, min(1, (point.y + 4) / 10))

    nature.land(mesh, random, [(radius, _LAVA_LEVEL, _LAVA_LEVEL) for radius in (22, 30, 38, 47, 57, 70, 86)], lava)
    nature.land(mesh, random, [(60, -5, -4), (70, -4, 4), (82, 0, 13), (98, 6, 24), (114, 10, 36), (135, 0, 0)], rock)
    for at in arena.scatter(22, 38, 58):
        height, radius = random.uniform(5, 17), random.uniform(1.5, 3.2)
        lean = (random.uniform(-9, 9), random.uniform(0, 360), 0)
        mesh.lathe([(0, radius * 1.3), (2.5, radius), (height * 0.75, radius * 0.55), (height + 2, 0)],
                   [rgb(0x8A3A34), _BASALT, _BASALT], at - UP * 4, lean, sides=5)
    for angle, scale in ((-38, 1), (120, 0.75)):
        with mesh.placed(polar(angle, 104, -4), scale=scale):
            slopes = [(0, 44), (24, 22), (48, 9), (50, 8)]
            mesh.lathe(slopes, [_BASALT, _BASALT, FIRE.unlit()], sides=9)
            for turn in (angle + 160, angle + 200, angle + 120):
                course = [polar(turn + random.uniform(-6, 6), radius + 0.3, y) for y, radius in slopes[:3]]
                mesh.tube(course, [0.5, 0.9, 1.5], FIRE.unlit())


def build():
    arena = Arena("Citadel", stone=rgb(0x625A76), trim=rgb(0x7F7694))
    arena.enclose(4, 22, lambda length: _battlement(arena, length))
    _floor(arena)
    arena.platform((12, 1, 7), 0, 18.5, _RAISED_PAVING)
    arena.ramp((4, 1, 4), 0, 11, 0, _CRIMSON)
    for sign in (-1, 1):
        arena.platform((5, 2, 10), 19.5 * sign, 0, _RAISED_PAVING)
        arena.vault(11.5 * sign, 0, 90, GOLD)
        arena.vault(8 * sign, -14.5, 0, GOLD)
        arena.wall("Cover", (4, 2.2, 1), 11.5 * sign, 13.5, 30 * sign)
        for end in (-1, 1):
            arena.ramp((4, 2, 6), 20 * sign, 11 * end, 90 + 90 * end, _RAISED_PAVING)
            _obelisk(arena, 7 * sign, 7 * end)
            arena.solid_post("Tower", 3.3, 14, (22 * sign, 0, 22 * end))
            _tower(arena, arena.structures, (22 * sign, 0, 22 * end), 2.9, 10)
    _keep(arena)
    _lava_lake(arena)
    arena.light((36, 55), rgb(0xFFB98A), 1.1,
                skyZenith=rgb(0x2A2054), skyHorizon=rgb(0xE8795A), skyGround=rgb(0x7A3038),
                ambientAbove=rgb(0x9A92CC), ambientBelow=rgb(0xB87A68), fogStart=35, fogEnd=260, fogColor=rgb(0xB85A5A))
    return arena
