"""Land, rocks and plants."""

from arenas.arena import polar
from modelling.colour import WHITE, WOOD, rgb
from modelling.mesh import circle
from modelling.space import UP, Vec, sin

GRASS = rgb(0x74AE4C)
_LEAVES = [rgb(0x4E9A48), rgb(0x6DB544), rgb(0x3B8552), rgb(0x9CC04A)]
_ROCK = rgb(0x949C9E)


def patchiness(point):
    """A smooth pattern from 0 to 1, with patches several metres wide."""
    return 0.5 + 0.25 * sin(point.x * 19 + 70 * sin(point.z * 13)) + 0.25 * sin(point.z * 23 + 60 * sin(point.x * 11))


def land(mesh, random, rings, paint, sides=40):
    """Triangles between rings of (radius, lowest, highest); `paint(centre)` gives each its colour."""
    outlines = []
    for row, (radius, lowest, highest) in enumerate(rings):
        angles = [(index + row / 2 + random.uniform(-0.2, 0.2)) * 360 / sides for index in range(sides)]
        outlines.append([polar(a, radius * random.uniform(0.97, 1.03), random.uniform(lowest, highest))
                         for a in angles])
    for inner, outer in zip(outlines, outlines[1:]):
        for i in range(sides):
            for a, b, c in ((inner[i - 1], inner[i], outer[i - 1]), (inner[i], outer[i], outer[i - 1])):
                mesh.face([a, b, c], paint((a + b + c) * (1 / 3)), towards=UP)


def meadow(point):
    return GRASS.mix(rgb(0xA3C158), patchiness(point))


def green_valley(arena, first_radius):
    """Level ground out to 32 m, then forest, hills, snowy peaks and clouds."""

    def paint(point):
        if point.y > 26:
            return rgb(0xEEF3F8)
        return rgb(0x8598B0) if point.y > 12 else meadow(point).mix(rgb(0x4C8A68), min(1, point.length() / 80))

    random = arena.random
    rings = [(32, 0, 0), (42, -0.5, 0), (54, 0, 5), (68, 3, 11), (84, 5, 17), (100, 12, 30), (114, 16, 44), (135, 0, 0)]
    land(arena.backdrop, random, rings, paint)
    arena.ground.face(circle(24, -0.3, 36), GRASS, towards=UP)
    for at in arena.scatter(34, first_radius, first_radius + 6) + arena.scatter(26, 36, 47):
        (tree if random.random() < 0.55 else pine)(arena.backdrop, random, at - UP * 0.3, random.uniform(1.2, 1.9))
    for at in arena.scatter(9, 95, 120):
        for puff in (-1, 0, 1):
            size, centre = random.uniform(6, 8) - 2 * abs(puff), at + at.cross(UP).unit() * (puff * 8)
            profile = [(0, size * 0.8), (size * 0.25, size), (size * 0.7, size * 0.5)]
            colours = [rgb(0xDCE8F5).unlit(), WHITE.unlit()]
            arena.backdrop.lathe(profile, colours, centre + UP * (34 + 18 * patchiness(at)))


def lump(mesh, random, at, radius, height, colour):
    """A boulder, a bush or a tree's crown."""
    rings = [circle(6, height * y, radius * share) for y, share in ((0, 0.7), (0.3, 1), (0.72, 0.85), (1, 0.35))]
    rough = [[point + [random.uniform(-0.12, 0.12) * radius for _ in range(3)] for point in ring] for ring in rings]
    with mesh.placed(at, (0, random.uniform(0, 360), 0)):
        mesh.loft(rough, [colour.shade(0.88), colour, colour.shade(1.08)])


def boulder(arena, x, z, radius):
    arena.solid_post("Cover", radius, radius * 1.6, (x, 0, z))
    lump(arena.structures, arena.random, (x, -0.15, z), radius, radius * 1.65, _ROCK)


def bush(mesh, random, at, radius):
    lump(mesh, random, at, radius, radius * 1.2, random.choice(_LEAVES))


def tree(mesh, random, at, scale):
    leaves = random.choice(_LEAVES)
    with mesh.placed(at, (0, random.uniform(0, 360), 0), scale):
        mesh.tube([(0, 0, 0), (0.1, 1.4, 0), (0, 3, 0)], [0.3, 0.2, 0.16], WOOD.shade(0.75), sides=5)
        lump(mesh, random, (0, 2.7, 0), 1.6, 2.5, leaves)
        lump(mesh, random, (1.2, 2.2, 0.3), 1, 1.5, leaves.shade(1.08))


def pine(mesh, random, at, scale):
    with mesh.placed(at, (0, random.uniform(0, 360), 0), scale):
        mesh.lathe([(0, 0.2), (1.2, 0.16)], WOOD.shade(0.7), sides=4)
        for tier in range(3):
            y = 1 + tier * 1.3
            mesh.lathe([(y, 1.5 - tier * 0.35), (y + 2.3, 0)], rgb(0x2F7555).shade(1 + tier * 0.1))


def tuft(mesh, random, at):
    """A few blades of grass, now and then with a flower."""
    for _ in range(3):
        tip = at + (random.uniform(-0.2, 0.2), random.uniform(0.2, 0.38), random.uniform(-0.2, 0.2))
        foot = [at + point for point in circle(3, 0, 0.025)]
        mesh.loft([foot, [Vec(*tip)] * 3], GRASS.shade(1.1), caps=(False, False))
    if random.random() < 0.4:
        mesh.gem(0.05, 0.06, random.choice([WHITE, rgb(0xFFD84D), rgb(0xF58FB0)]), tip, sides=3)
