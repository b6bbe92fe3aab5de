"""Checks what is hard to see in a picture. Run with `python3 tools/test_art.py`."""

import itertools
import json
import unittest

import animation
import arenas
from animation.gaits import GAITS
from animation.pose import Figure
from animation.skeleton import SIDES
from modelling.space import FORWARD, UP, Vec, clamp, euler


def moments(clip, count=120):
    return [clip.length * index / count for index in range(count + 1)]


class Clips(unittest.TestCase):
    def test_a_planted_foot_stays_put_at_the_gaits_speed(self):
        for gait in GAITS:
            clip, velocity = gait.clip(), euler(0, gait.heading).apply(FORWARD) * gait.speed
            for side, landing in zip(SIDES, clip.footsteps):
                times = [landing + gait.length * gait.contact * share for share in (0.3, 0.5, 0.7, 0.9)]
                toes = [Figure(clip.pose_at(time)).position[side + "Toes"] + velocity * time for time in times]
                with self.subTest(gait=gait.name, side=side):
                    self.assertLess(max((each - toes[0]).length() for each in toes), 0.02)
                    self.assertAlmostEqual(toes[0].y, 0.02, delta=0.01)

    def test_feet_never_sink_into_the_ground(self):
        for clip in animation.CLIPS:
            if clip.name != "Climb":  # hangs below the ledge that its origin rises to
                figures = [Figure(clip.pose_at(time)) for time in moments(clip)]
                lowest = min(each.position[side + bone].y for each in figures for side in SIDES
                             for bone in ("Foot", "Toes"))
                self.assertGreater(lowest, -0.01, clip.name)

    def test_loops_end_where_they_begin(self):
        for clip in filter(lambda clip: clip.loop, animation.CLIPS):
            first, last = Figure(clip.pose_at(0)), Figure(clip.pose_at(clip.length))
            gap = max((first.position[bone] - last.position[bone]).length() for bone in first.position)
            self.assertLess(gap, 0.001, clip.name)


def distance(piece, point):
    """From a point to the collider of a template's child; 0 inside."""
    collider = piece["components"][0]
    local = euler(*piece.get("rotation", ())).inverse().apply(point - piece["position"]) - collider["offset"]
    radius = collider.get("radius", 0)
    size = collider.get("size") or (0, collider["height"] - 2 * radius, 0)
    nearest = [clamp(part, -side / 2, side / 2) for part, side in zip(local, size)]
    return max(0, (local - nearest).length() - radius)


class Arenas(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.templates = [json.loads(content) for name, content in arenas.files() if name.endswith(".json")]

    def pieces(self, *kinds):
        for template in self.templates:
            solids = [child for child in template["children"] if "position" in child]
            for piece in filter(lambda piece: piece["name"].startswith(kinds), solids):
                yield f"{template['name']}/{piece['name']}", piece, [other for other in solids if other is not piece]

    def test_a_vault_or_slide_from_any_side_ends_on_free_floor(self):
        for name, piece, others in self.pieces("Vault", "Slide"):
            for heading, reach in itertools.product(range(0, 360, 10), (3.2, 3.8, 4.4)):
                end = Vec(*piece["position"])._replace(y=0.9) + euler(0, heading).apply(FORWARD) * reach
                self.assertGreater(min(distance(other, end) for other in others), 0.45, name)

    def test_every_ramp_ends_level_with_a_platform(self):
        for name, ramp, others in self.pieces("Ramp"):
            top = euler(*ramp["rotation"]).apply(FORWARD) * ramp["components"][0]["size"][2] + ramp["position"]
            self.assertLess(min(distance(other, top) for other in others), 0.01, name)
            self.assertGreater(min(distance(other, top + UP * 0.05) for other in others), 0.04, name)


if __name__ == "__main__":
    unittest.main()
