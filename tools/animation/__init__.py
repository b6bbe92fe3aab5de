"""The skeleton and the clips that all characters share."""

from animation import gaits, skeleton
from modelling import gltf

CLIPS = gaits.CLIPS


def files():
    yield "Models/Clips.glb", gltf.encode([skeleton.nodes()], animations=[clip.bake() for clip in CLIPS])
