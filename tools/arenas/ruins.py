"""A sunlit, overgrown temple court."""

from arenas import nature
from arenas.arena import Arena, polar
from modelling.colour import ARCANE, GOLD, rgb
from modelling.space import UP, Vec

_PAVING = rgb(0xD6CBAB)
_TEAL = rgb(0x4FA6A0)


def _court(arena):
    random = arena.random
    nature.land(arena.ground, random, [(radius, 0, 0) for radius in (0, 6, 9, 12, 15, 18, 21, 24, 28, 34)],
                nature.meadow)
    for ring in range(6):
        inner, outer, count = 1.5 * ring + 0.05, 1.5 * ring + 1.45, 8 + 6 * ring
        for index in range(count):
            start, end = index * 360 / count + 2.6 / outer, (index + 1) * 360 / count - 2.6 / outer
            if random.random() > (ring - 3) * 0.22:
                corners = [polar(a, r, 0.02) for a, r in ((start, inner), (start, outer), (end, outer), (end, inner))]
                colour = _TEAL if ring in (0, 2) and index % 2 else _PAVING
                arena.ground.face(corners, colour.shade(random.uniform(0.88, 1.02)), towards=UP)
    with arena.ground.placed((0, 0.02, -15.8)):
        arena.tiles(arena.ground, 3.6, 12.4, 1.3, _PAVING, gap=0.09)
    for at in arena.scatter(110, 9.5, 21.5):
        if abs(at.x) > 2.3:
            nature.tuft(arena.ground, random, at)


def _crumbling_wall(arena, length):
    random, bays = arena.random, 5
    for bay in range(bays):
        x, width, height = ((bay + 0.5) / bays - 0.5) * length, length / bays, random.choice((2, 2, 3, 3, 4))
        arena.masonry((width, height, 1), (x, 0, 0))
        if random.random() < 0.5:
            nature.bush(arena.structures, random, (x + random.uniform(-1, 1), height - 0.5, 0), 0.85)
        if random.random() < 0.5:
            nature.bush(arena.structures, random, (x + random.uniform(-1, 1), -0.1, -0.4), 0.65)
    turret = [(0, 0.85), (4.6, 0.75), (4.6, 0.95), (5, 0.95), (5.7, 0)]
    colours = [arena.stone.shade(0.92), arena.trim, arena.trim, _TEAL]
    arena.structures.lathe(turret, colours, (length / 2, 0, 0), (0, 22.5, 0), sides=4)


def _column(arena, at, height, whole=True):
    arena.solid_post("Column", 0.6, height, at)
    profile = [(0, 0.7), (0.3, 0.7), (0.45, 0.56), (height * 0.55, 0.53), (height - 0.3, 0.48)]
    mossy = arena.stone.mix(nature.GRASS, 0.3)
    arena.structures.lathe(profile, [mossy, arena.trim, arena.trim.shade(0.95), arena.trim], at, sides=8)
    if whole:
        arena.structures.box((1, 0.4, 1), _TEAL, at + UP * (height - 0.2), taper=1.35)
    else:
        nature.lump(arena.structures, arena.random, at + UP * (height - 0.5), 0.46, 0.5, arena.trim)


def _temple(arena):
    mesh = arena.structures
    arena.platform((14, 2, 8), 0, 18, _PAVING)
    arena.ramp((4, 2, 6), 0, 8, 0, _PAVING)
    for x in (-6, -2.6, 2.6, 6):
        _column(arena, Vec(x, 2, 21.2), 5.5)
    mesh.box((14, 0.8, 1.5), arena.trim, (0, 7.9, 21.2))
    mesh.plate([(-7, 0), (3.6, 0), (2.8, 1.45), (0, 2.4)], 1.2, arena.stone, (0, 8.3, 21.2))
    mesh.lathe([(0, 0.7), (0.15, 0.5)], GOLD, (0, 9.3, 20.6), (-90, 0, 0), sides=8)
    mesh.gem(0.5, 2, ARCANE.glowing(), (0, 6.2, 22.2), sides=5)


def build():
    arena = Arena("Ruins", stone=rgb(0xC2B797), trim=rgb(0xE6DDC2))
    arena.enclose(8, 22, lambda length: _crumbling_wall(arena, length))
    _court(arena)
    _temple(arena)
    for index, height in enumerate((5, 2.6, 5, 2.2, 2.8, 5, 2.3, 5)):
        _column(arena, polar(22.5 + 45 * index, 11), height, whole=height == 5)
    for sign in (-1, 1):
        arena.platform((5, 1.2, 5), 14 * sign, 9.5, _PAVING)
        arena.ramp((3, 1.2, 4), 14.5 * sign, 3, 0, _PAVING)
        arena.vault(15.8 * sign, -2.5, 90, _TEAL)
        arena.vault(8.5 * sign, -14.5, 0, _TEAL)
        arena.wall("Cover", (3.4, 2.2, 0.9), 14.6 * sign, -10.2, -45 * sign)
        nature.boulder(arena, 20.8 * sign, 7.5, 1.4)
        nature.boulder(arena, 8.2 * sign, 20.6, 1.5)
    nature.green_valley(arena, 27)
    arena.light((52, 35), rgb(0xFFF2D6), 1, fogStart=35, fogEnd=260)
    return arena
