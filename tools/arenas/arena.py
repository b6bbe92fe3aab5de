"""An arena under construction. Each solid piece adds its look and its collider together, so the two always match."""

import json
import math
import random

from modelling import gltf
from modelling.colour import Colour
from modelling.mesh import Mesh, circle
from modelling.space import FORWARD, UP, euler

_BOUNDARY_HEIGHT = 12  # well above a double jump from the highest platform


def polar(angle, radius, y=0.0):
    return euler(0, angle).apply(FORWARD) * radius + UP * y


def _rounded(values):
    return [round(value, 3) + 0 for value in values]


def _colour(colour):
    return dict(zip("rgba", _rounded([*colour[:3], 1])))


class Arena:
    def __init__(self, name, stone, trim):
        self.name, self.stone, self.trim = name, stone, trim
        self.random = random.Random(name)
        self.ground, self.structures, self.backdrop = (Mesh(self.random) for _ in range(3))
        self._lighting = []
        self._colliders = []

    def light(self, direction, sun, strength, **atmosphere):
        """`direction` is the sunlight's (pitch, yaw); `atmosphere` has settings of the engine's `Atmosphere`."""
        settings = {name: _colour(value) if isinstance(value, Colour) else value for name, value in atmosphere.items()}
        components = [{"type": "Sun", "color": _colour(sun), "intensity": strength}, {"type": "Atmosphere", **settings}]
        self._lighting = [{"name": "Lighting", "rotation": [*direction, 0], "components": components}]

    def _add_collider(self, kind, at, turn, **collider):
        number = 1 + sum(each["name"].rstrip("0123456789") == kind for each in self._colliders)
        # The tag is what stops pushes and lunges at a collider that has no mesh of its own.
        entry = {"name": f"{kind}{number}", "tag": "Environment", "position": _rounded(at)}
        if any(turn):
            entry["rotation"] = _rounded(turn)
        self._colliders.append({**entry, "components": [collider]})

    def solid_box(self, kind, size, foot, yaw=0):
        """A collider that stands on `foot`."""
        self._add_collider(kind, foot, (0, yaw, 0), type="BoxCollider", size=_rounded(size), offset=[0, size[1] / 2, 0])

    def mark_as_obstacle(self, parkour_type):
        """Running into the collider that was added last starts that kind of parkour."""
        obstacle = {"type": "Tarq_ParkourObstacle", "parkourType": parkour_type, "activateWithoutInput": True}
        self._colliders[-1]["components"].append(obstacle)

    def solid_post(self, kind, radius, height, foot):
        """A round collider; its lower end is sunk, so that it has its full width at the ground."""
        self._add_collider(kind, foot, (0, 0, 0), type="CapsuleCollider", radius=radius,
                           height=round(height + radius, 3),
                           offset=_rounded([0, (height - radius) / 2, 0]))

    def enclose(self, sides, reach, build_wall):
        """The floor's collider and a boundary `reach` from the centre; `build_wall(length)` draws a side along x."""
        self.solid_box("Floor", (2 * reach + 2, 1, 2 * reach + 2), (0, -1, 0))
        length = 2 * (reach + 1) * math.tan(math.pi / sides)
        for side in range(sides):
            yaw = side * 360 / sides
            self.solid_box("Boundary", (length, _BOUNDARY_HEIGHT, 1), polar(yaw, reach + 0.5), yaw)
            with self.structures.placed(polar(yaw, reach + 0.5), (0, yaw, 0)):
                build_wall(length)

    def masonry(self, size, foot, course=1.0, block=2.2):
        """Courses of staggered blocks that fill a box."""
        width, height, depth = size
        with self.structures.placed(foot):
            for yaw, across, out in ((0, width, depth), (90, depth, width), (180, width, depth), (270, depth, width)):
                with self.structures.placed(polar(yaw, out / 2), (0, yaw, 0)):
                    self._stonework(across, height, max(1, round(height / course)), max(1, round(across / block)))
            self.structures.face(circle(4, height, width / 2, depth / 2), self.stone, towards=UP)

    def _stonework(self, width, height, rows, columns):
        for row in range(rows):
            low, high = row * height / rows, (row + 1) * height / rows
            stagger = row % 2 / 2 if columns > 1 else 0
            joints = sorted({0, columns} | {index + stagger for index in range(columns)})
            joints = [(joint / columns - 0.5) * width for joint in joints]
            for left, right in zip(joints, joints[1:]):
                corners = [(left, low, 0), (right, low, 0), (right, high, 0), (left, high, 0)]
                self.structures.face(corners, self.stone.shade(self.random.uniform(0.88, 1.04)), towards=FORWARD)

    def wall(self, kind, size, x, z, yaw=0):
        """Masonry under a coping."""
        width, height, depth = size
        self.solid_box(kind, size, (x, 0, z), yaw)
        with self.structures.placed((x, 0, z), (0, yaw, 0)):
            self.masonry((width - 0.1, height - 0.2, depth - 0.1), (0, 0, 0), course=0.8)
            self.structures.box((width, 0.2, depth), self.trim, (0, height - 0.1, 0))

    def platform(self, size, x, z, paving, kind="Platform"):
        self.wall(kind, size, x, z)
        with self.structures.placed((x, size[1] + 0.015, z)):
            self.tiles(self.structures, size[0] - 0.7, size[2] - 0.7, 1.6, paving)

    def tiles(self, mesh, width, depth, tile, colour, gap=0.04):
        columns, rows = round(width / tile), round(depth / tile)
        half_x, half_z = width / columns / 2 - gap, depth / rows / 2 - gap
        for column in range(columns):
            for row in range(rows):
                x, z = ((column + 0.5) / columns - 0.5) * width, ((row + 0.5) / rows - 0.5) * depth
                corners = [(x + a * half_x, 0, z + b * half_z) for a, b in ((-1, -1), (-1, 1), (1, 1), (1, -1))]
                mesh.face(corners, colour.shade(self.random.uniform(0.92, 1.04)), towards=UP)

    def ramp(self, size, x, z, yaw, paving):
        """Starts on the ground at (x, z) and climbs in the direction `yaw`."""
        width, height, run = size
        turn = (-math.degrees(math.atan2(height, run)), yaw, 0)
        slope = math.hypot(height, run)
        self._add_collider("Ramp", (x, 0, z), turn, type="BoxCollider", size=_rounded([width, height, slope]),
                           offset=_rounded([0, -height / 2, slope / 2]))
        with self.structures.placed((x, 0, z), (0, yaw, 0)):
            self.structures.plate([(0, 0), (run, 0), (run, height)], width, self.stone.shade(0.92), turn=(0, -90, 0))
        with self.structures.placed((x, 0.015, z), turn), self.structures.placed((0, 0, slope / 2)):
            self.tiles(self.structures, width - 0.4, slope, 1.2, paving)

    def vault(self, x, z, yaw, marking):
        """A vault ends about 4.5 m past the obstacle's centre: leave that much free all round."""
        self.solid_box("Vault", (2.4, 1, 0.6), (x, 0, z), yaw)
        self.mark_as_obstacle("Vault")
        with self.structures.placed((x, 0, z), (0, yaw, 0)):
            self.masonry((2.3, 0.84, 0.5), (0, 0, 0), course=0.42, block=1.1)
            self.structures.box((2.4, 0.16, 0.6), marking, (0, 0.92, 0))

    def scatter(self, count, nearest, farthest):
        """Places spread evenly but irregularly round the centre."""
        return [polar((index + self.random.random()) * 360 / count, self.random.uniform(nearest, farthest))
                for index in range(count)]

    def files(self):
        meshes = {"Ground": self.ground, "Structures": self.structures, "Backdrop": self.backdrop}
        nodes = [gltf.Node(name, mesh=mesh) for name, mesh in meshes.items() if mesh.faces]
        yield f"Models/{self.name}.glb", gltf.encode(nodes)
        children = [{"name": "Scenery", "template": f"Models/{self.name}"}] + self._lighting + self._colliders
        lines = ",\n".join("  " + json.dumps(child) for child in children)
        text = f'{{"name": "{self.name}", "components": [{{"type": "NavigationSurface"}}], "children": [\n{lines}]}}\n'
        yield f"Arenas/{self.name}.json", text.encode()
