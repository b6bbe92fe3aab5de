"""Ability and weapon icons: a faceted emblem on a coloured tile. The weapons' emblems are drawn from their models."""

import props
from modelling.colour import ARCANE, BONE, FIRE, GOLD, INK, LIFE, RED, STEEL, WHITE, rgb
from modelling.mesh import Mesh, area_vector
from modelling.space import FORWARD, Vec, about, euler
from pictures.canvas import Canvas, arc, disc, moved, star, symmetric

_YELLOW = rgb(0xFFE066)
_DROP = symmetric([(0, 0.72), (0.4, 0.05), (0.48, -0.26), (0.32, -0.56), (0, -0.68)])
_FLAME = [(0.05, 0.78), (0.3, 0.3), (0.42, 0.45), (0.56, -0.15), (0.38, -0.55), (0, -0.7), (-0.38, -0.55),
          (-0.55, -0.15), (-0.36, 0.36), (-0.22, 0.18)]
CHEVRON = symmetric([(0, 0.3), (0.55, -0.2), (0.55, -0.5), (0, 0)])
_CROSS = symmetric([(0.22, 0.64), (0.22, 0.22), (0.64, 0.22), (0.64, -0.22), (0.22, -0.22), (0.22, -0.64)])


def faceted(points, colour, peak=None):
    """The outline as a low pyramid, lit from the upper left."""
    peak = peak or tuple(sum(values) / len(points) for values in zip(*points))
    shapes = []
    for start, end in zip(points, points[1:] + points[:1]):
        outwards = Vec(start[0] + end[0] - 2 * peak[0], start[1] + end[1] - 2 * peak[1]).unit()
        light = outwards.dot(Vec(-0.6, 0.8))
        lit = colour.mix(WHITE, 0.3 * light) if light > 0 else colour.shade(1 + 0.22 * light)
        shapes.append(([peak, start, end], lit))
    return shapes


def model_shapes(build, view, turn, reach=0.76, stretch=1.0):
    """A model seen along +z after the Euler angles `view`, widened by `stretch`, turned clockwise and fitted."""
    mesh = Mesh()
    build(mesh)
    faces = []
    for face in mesh.faces:
        points = [euler(*view).apply(point) for point in face.points]
        points = [about(FORWARD, -turn).apply((x * stretch, y, z)) for x, y, z in points]
        normal, colour = area_vector(points).unit(), face.colours[0]
        if normal.z < 0:
            light = 0.85 + 0.35 * normal.dot(Vec(-0.5, 0.65, -0.57)) if colour.finish == "lit" else 1
            faces.append((points, colour.shade(light)))
    faces.sort(key=lambda face: (face[1].finish == "glow", -sum(point.z for point in face[0]) / len(face[0])))
    xs, ys, _ = zip(*(point for points, _ in faces for point in points))
    scale = 2 * reach / max(max(xs) - min(xs), max(ys) - min(ys))
    middle_x, middle_y = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    return [([((x - middle_x) * scale, (y - middle_y) * scale) for x, y, _ in points], colour)
            for points, colour in faces]


def _slash():
    crescent = arc(0.85, -62, 62, (0, -0.66), 8) + arc(1.6, 28, -28, (0, -1.675), 8)[1:-1]
    places = (((-0.28, 0.28), 0.75, STEEL), ((0, 0), 1.15, WHITE), ((0.3, -0.3), 0.75, STEEL))
    return [(moved(crescent, at, -45, scale), colour) for at, scale, colour in places]


def _comet(colour, core):
    tail = [(0.5, -0.05), (-0.3, -0.62), (-0.15, -0.32), (-0.72, -0.72), (-0.32, -0.15), (-0.62, -0.3), (-0.05, 0.5)]
    head = (0.25, 0.25)
    return [(tail, colour.shade(0.8))] + faceted(disc(0.43, head, 8), colour) + faceted(star(4, 0.32, 0.12, head), core)


def _poison():
    bubbles = [((0.58, 0.45), 0.13), ((-0.56, 0.3), 0.1), ((-0.42, 0.62), 0.07)]
    eyes = [(disc(0.11, (x, -0.18), 6), INK) for x in (-0.18, 0.18)] + [(disc(0.07, (0, -0.4), 3), INK)]
    acid = rgb(0xA6E636)
    return faceted(_DROP, acid) + eyes + [(disc(radius, at, 8), acid) for at, radius in bubbles]


def _frost():
    spoke = symmetric([(0, 0.76), (0.15, 0.48), (0, 0.05)])
    spokes = [shape for turn in range(0, 360, 60) for shape in faceted(moved(spoke, turn=turn), rgb(0xB5ECFF))]
    return spokes + faceted(disc(0.2, sides=6), WHITE)


def _lightning():
    upper = [(-0.1, 0.74), (0.4, 0.74), (0.12, 0.18), (-0.06, -0.12), (-0.45, -0.12)]
    lower = [(0.12, 0.18), (0.48, 0.18), (-0.26, -0.78), (-0.06, -0.12)]
    return faceted(upper, _YELLOW) + faceted(lower, _YELLOW)


def _shockwave():
    rings = ((0.76, GOLD), (0.6, INK), (0.46, FIRE))
    burst = symmetric([(0, 0.72), (0.13, 0.15), (0.52, 0.42), (0.26, -0.36), (0, -0.42)])
    ground = [([(x, y * 0.42 - 0.36) for x, y in disc(radius, sides=12)], colour) for radius, colour in rings]
    return ground + faceted(burst, _YELLOW, (0, -0.2))


def _emblems():
    """name: (tile colour, shapes)"""
    slate = rgb(0x4C6A96)
    heart = symmetric([(0, 0.32), (0.22, 0.58), (0.52, 0.56), (0.7, 0.26), (0.58, -0.1), (0, -0.66)])
    return {
        "Sword": (slate, model_shapes(props.sword, (0, 90, 0), 45, 0.7, 1.5)),
        "Crossbow": (slate, model_shapes(props.crossbow, (-90, 0, 0), 45, 0.68)),
        "Hammer": (rgb(0x9A7C6A), model_shapes(props.hammer, (0, 90, 0), 45, 0.7, 1.2)),
        "Staff": (rgb(0x3C7A6E), model_shapes(props.staff, (0, 0, 0), 45, 0.7, 1.8)),
        "Shield": (slate, model_shapes(props.shield, (0, -90, 0), 0, 0.68)),
        "Bolt": (slate, model_shapes(props.bolt, (-90, 0, 0), 45, 0.66, 2)),
        "Slash": (rgb(0x3F78C0), _slash()),
        "Seeker": (rgb(0x3B4FB0), _comet(ARCANE, WHITE)),
        "Fireball": (rgb(0x9E3428), _comet(FIRE, _YELLOW)),
        "Explosion": (rgb(0xA8402A), faceted(star(9, 0.78, 0.44), FIRE) + faceted(star(9, 0.44, 0.24), _YELLOW)),
        "Poison": (rgb(0x62389A), _poison()),
        "Heal": (rgb(0x27805A), faceted(_CROSS, LIFE) + [(star(4, 0.22, 0.07, (0.55, 0.55)), WHITE)]),
        "Frost": (rgb(0x2E7FB0), _frost()),
        "Lightning": (rgb(0x4A3E9E), _lightning()),
        "Shockwave": (rgb(0x8A5632), _shockwave()),
        "Fury": (rgb(0x8C2144), faceted(_FLAME, FIRE) + faceted(moved(_FLAME, (0, -0.27), 0, 0.52), _YELLOW)),
        "Dodge": (rgb(0x2B8A8F), [(moved(CHEVRON, (x, 0), 90), colour)
                                  for x, colour in ((-0.18, ARCANE), (0.36, BONE))]),
        "Health": (rgb(0x6E2C3E), faceted(heart, RED.shade(1.15))),
        "Mana": (rgb(0x2A3A7A), faceted(_DROP, rgb(0x4FA8FF))),
    }


def _tile(size, corner):
    return symmetric([(size - corner, size), (size, size - corner), (size, corner - size), (size - corner, -size)])


def files():
    for name, (colour, shapes) in _emblems().items():
        canvas = Canvas(128, 128).draw([(_tile(1, 0.2), INK), (_tile(0.96, 0.185), colour.mix(WHITE, 0.35))])
        canvas.draw(faceted(_tile(0.9, 0.16), colour.shade(0.8)) + [(disc(0.76, sides=10), colour.shade(1.1))])
        yield f"Pictures/Icons/{name}.png", canvas.draw(shapes, outline=INK).png(clear=INK)
