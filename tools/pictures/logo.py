"""The game's name in chiselled gold, over the hero's sword."""

import props
from modelling.colour import GOLD, INK, WHITE
from modelling.space import Vec
from pictures.canvas import Canvas, moved
from pictures.icons import model_shapes

_HALF_WIDTH = 0.105
_BOWL = [(0, 0.42), (0.2, 0.42), (0.38, 0.24), (0.38, -0.24), (0.2, -0.42), (-0.2, -0.42), (-0.38, -0.24),
         (-0.38, 0.24), (-0.2, 0.42), (0.1, 0.42)]
# centre: strokes
_LETTERS = {
    -1.42: [[(0, 0.42), (0, -0.52)], [(-0.46, 0.42), (0.46, 0.42)]],
    -0.58: [[(-0.26, -0.2), (0.26, -0.2)], [(-0.38, -0.49), (-0.06, 0.42), (0.06, 0.42), (0.38, -0.49)]],
    0.42: [[(0, -0.02), (0.32, -0.48)],
           [(-0.28, -0.52), (-0.28, 0.42), (0.14, 0.42), (0.28, 0.29), (0.28, 0.09), (0.14, -0.04), (-0.2, -0.04)]],
    1.42: [_BOWL, [(0.08, -0.12), (0.5, -0.56)]],
}


def _chiselled(stroke):
    """Two facets for each segment, mitred at the corners and lit from the upper left."""
    points = [Vec(*point) for point in stroke]
    normals = [Vec(start.y - end.y, end.x - start.x).unit() for start, end in zip(points, points[1:])]
    mitres = [(a + b) * (_HALF_WIDTH / (1 + a.dot(b))) for a, b in zip(normals[:1] + normals, normals + normals[-1:])]
    for index, normal in enumerate(normals):
        start, end = points[index:index + 2]
        for side in (-1, 1):
            light = normal.dot(Vec(-0.6, 0.8)) * side
            corners = [start, end, end + mitres[index + 1] * side, start + mitres[index] * side]
            colour = GOLD.mix(WHITE, 0.5 * light) if light > 0 else GOLD.mix((0.7, 0.33, 0.08), -0.8 * light)
            yield [corner[:2] for corner in corners], colour


def files():
    sword = model_shapes(props.sword, (0, 90, 0), turn=90, reach=1.88, stretch=0.62)
    sword = [(moved(points, (0, -0.6)), colour) for points, colour in sword]
    letters = [(moved(points, (x, 0.32)), colour)
               for x, strokes in _LETTERS.items() for stroke in strokes for points, colour in _chiselled(stroke)]
    yield "Pictures/Logo.png", Canvas(768, 360).draw(sword, INK, 0.035).draw(letters, INK, 0.045).png(INK)
