"""A flat-shaded mesh, and the few solids that every model is put together from."""

from contextlib import contextmanager
from typing import NamedTuple

from modelling.colour import Colour
from modelling.space import FORWARD, ORIGIN, RIGHT, Vec, cos, euler, facing, sin


class Face(NamedTuple):
    points: list  # a convex outline
    colours: list  # one for each point
    weights: list  # for each point, {bone: weight}; empty on a mesh without a skin


def area_vector(points):
    """Points out of the front of the outline; its length is twice the area."""
    total = ORIGIN
    for a, b in zip(points[1:], points[2:]):
        total += (a - points[0]).cross(b - points[0])
    return total


def circle(sides, y, half_width, half_depth=None, forward=0.0):
    """A level ring with a flat side towards +z; with four sides, a rectangle of those half sizes."""
    half_depth = half_width if half_depth is None else half_depth
    to_corner = 1 / cos(180 / sides)
    angles = [(index + 0.5) * 360 / sides for index in range(sides)]
    return [Vec(sin(a) * half_width * to_corner, y, cos(a) * half_depth * to_corner + forward) for a in angles]


class Mesh:
    def __init__(self, grain=None):
        """`grain` is a random generator that varies the brightness from face to face, for stone and foliage."""
        self.faces = []
        self._grain = grain
        self._placements = []
        self._weigh = None

    @contextmanager
    def placed(self, at=ORIGIN, turn=(0, 0, 0), scale=1.0):
        """What is added inside is scaled, turned by Euler angles and moved."""
        self._placements.append((at, euler(*turn), scale))
        yield
        self._placements.pop()

    def bind(self, bone):
        """What is added from now on follows this bone, or a function from a point to {bone: weight}."""
        self._weigh = bone if callable(bone) else lambda point: {bone: 1.0}

    def to_model(self, point):
        for at, rotation, scale in reversed(self._placements):
            point = rotation.apply(Vec(*point) * scale) + at
        return Vec(*point)

    def face(self, points, colour, towards=None):
        """One outline, in one colour or one for each point; `towards` says which side is its front."""
        points = [Vec(*point) for point in points]
        colours = [colour] * len(points) if isinstance(colour, Colour) else list(colour)
        if towards and area_vector(points).dot(towards) < 0:
            points, colours = points[::-1], colours[::-1]
        if self._grain and colours[0].finish == "lit":
            brightness = self._grain.uniform(0.96, 1.04)
            colours = [each.shade(brightness) for each in colours]
        kept = [index for index, point in enumerate(points) if (point - points[index - 1]).length() > 1e-6]
        points = [self.to_model(points[index]) for index in kept]
        if len(points) >= 3:
            weights = [self._weigh(point) for point in points] if self._weigh else []
            self.faces.append(Face(points, [colours[index] for index in kept], weights))

    def loft(self, rings, colour, caps=(True, True)):
        """A solid through rings of equally many points, in one colour or one for each band between rings."""
        bands = [colour] * (len(rings) - 1) if isinstance(colour, Colour) else colour
        outlines = [(rings[0][::-1], bands[0]), (rings[-1], bands[-1])]
        for low, high, band in zip(rings, rings[1:], bands):
            outlines += [([low[i - 1], low[i], high[i], high[i - 1]], band) for i in range(len(low))]
        inside_out = sum(area_vector(points).dot(points[0] - rings[0][0]) for points, _ in outlines) < 0
        for index, (points, band) in enumerate(outlines):
            if index >= 2 or caps[index]:
                self.face(points[::-1] if inside_out else points, band)

    def lathe(self, profile, colour, at=ORIGIN, turn=(0, 0, 0), sides=6, caps=(True, True)):
        """A solid round the y axis; `profile` lists (y, half width[, half depth[, forward]])."""
        with self.placed(at, turn):
            self.loft([circle(sides, *ring) for ring in profile], colour, caps)

    def box(self, size, colour, at=ORIGIN, turn=(0, 0, 0), taper=1.0):
        """A box centred on `at`, whose top is `taper` times its bottom."""
        x, y, z = (side / 2 for side in size)
        self.lathe([(-y, x, z), (y, x * taper, z * taper)], colour, at, turn, sides=4)

    def tube(self, path, radii, colour, sides=4):
        """A rod, horn or branch through the points of `path`; a radius of 0 makes a point."""
        path = [Vec(*point) for point in path]
        side = RIGHT if abs((path[-1] - path[0]).unit().z) > 0.7 else FORWARD
        rings = []
        for index, (centre, radius) in enumerate(zip(path, radii)):
            rotation = facing(path[min(index + 1, len(path) - 1)] - path[max(index - 1, 0)], side)
            rings.append([rotation.apply(point) + centre for point in circle(sides, 0, radius)])
        self.loft(rings, colour)

    def gem(self, radius, height, colour, at=ORIGIN, turn=(0, 0, 0), sides=4):
        self.lathe([(-height / 2, 0), (0, radius), (height / 2, 0)], colour, at, turn, sides)

    def plate(self, outline, thickness, colour, at=ORIGIN, turn=(0, 0, 0)):
        """A convex outline of (x, y) points, given a thickness along z."""
        with self.placed(at, turn):
            self.loft([[Vec(x, y, z) for x, y in outline] for z in (-thickness / 2, thickness / 2)], colour)

    def triangle_count(self):
        return sum(len(face.points) - 2 for face in self.faces)
