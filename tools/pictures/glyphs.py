"""White pictures that the game tints: button glyphs, aiming marks and particles."""

import math

from modelling.colour import INK, WHITE, rgb
from modelling.space import clamp, smoothstep
from pictures.canvas import Canvas, band, disc, line, moved, rectangle, soft_picture, star, symmetric
from pictures.icons import CHEVRON


def _four_times(points, first=0):
    return [moved(points, turn=first + turn) for turn in range(0, 360, 90)]


_ARROW = symmetric([(0, 0.7), (0.36, 0.25), (0.12, 0.25), (0.12, -0.65)])
_SWORD = symmetric([(0, 1.05), (0.14, 0.8), (0.12, -0.36), (0.38, -0.36), (0.38, -0.52), (0.07, -0.52), (0.07, -0.82),
                    (0.14, -0.9), (0, -1.02)])
_GLYPHS = {
    "Pause": [rectangle(-0.5, -0.62, -0.14, 0.62), rectangle(0.14, -0.62, 0.5, 0.62)],
    "Play": [[(-0.42, 0.66), (0.68, 0), (-0.42, -0.66)]],
    "Home": [symmetric([(0, 0.75), (0.8, 0), (0.55, 0), (0.55, -0.68), (0.17, -0.68), (0.17, -0.18)])],
    "Jump": [symmetric([(0, 0.78), (0.56, 0.14), (0.2, 0.14), (0.2, -0.36)]), rectangle(-0.56, -0.72, 0.56, -0.54)],
    "Block": [symmetric([(0, 0.76), (0.62, 0.54), (0.6, -0.08), (0.38, -0.5), (0, -0.8)])],
    "Attack": [moved(_SWORD, turn=45)],
    "Dodge": [moved(CHEVRON, (x, 0), 90, 1.1) for x in (-0.18, 0.38)],
    "LockOn": [band(0.46, 0.6), disc(0.16)] + _four_times(rectangle(-0.07, 0.34, 0.07, 0.84)),
    "Reload": [band(0.42, 0.64, 75, 362), [(0, 0.85), (0.44, 0.53), (0, 0.21)]],
    "Swap": [moved(_ARROW, (0, 0.34), 90), moved(_ARROW, (0, -0.34), -90)],
    "Star": [star(5, 0.86, 0.4, (0, -0.06))],
    "Disc": [disc(0.98, sides=96)],
    "Circle": [band(0.88, 0.98, steps=96)],
}


def _spark(x, y):
    rays = clamp(1 - math.sqrt(abs(x)) - math.sqrt(abs(y))) * 3
    return rays + 0.7 * clamp(1 - 2 * math.hypot(x, y)) ** 2


def _smoke(x, y):
    puffs = [(0, 0, 0.7), (0.36, 0.2, 0.52), (-0.34, 0.26, 0.5), (-0.3, -0.3, 0.52), (0.28, -0.36, 0.46),
             (0.02, 0.48, 0.42)]
    return 1 - math.prod(1 - 0.7 * smoothstep(radius, radius * 0.3, math.dist((x, y), at)) for *at, radius in puffs)


def files():
    for name, outlines in _GLYPHS.items():
        yield f"Pictures/Glyphs/{name}.png", Canvas(128, 128).draw([(points, WHITE) for points in outlines]).png()
    crosshair = [disc(0.08)] + _four_times(line((0, 0.38), (0, 0.88), 0.1))
    yield "Pictures/Crosshair.png", Canvas(64, 64).draw([(each, WHITE) for each in crosshair], INK, 0.04).png(INK)
    ring = _four_times(band(0.82, 0.91, 14, 76)) + _four_times([(-0.13, 0.97), (0.13, 0.97), (0, 0.68)])
    yield "Pictures/TargetRing.png", Canvas(256, 256).draw([(each, WHITE) for each in ring]).png()
    yield "Pictures/Dot.png", soft_picture(64, lambda x, y: smoothstep(0.98, 0, math.hypot(x, y)) ** 1.3)
    yield "Pictures/Spark.png", soft_picture(64, _spark)
    yield "Pictures/Smoke.png", soft_picture(64, _smoke)
    yield "Pictures/Vignette.png", soft_picture(
        256, lambda x, y: 0.85 * smoothstep(0.55, 1.25, (abs(x) ** 3 + abs(y) ** 3) ** (1 / 3)), rgb(0xC4141C))
