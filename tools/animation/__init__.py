"""The skeleton and the clips that all characters share."""

from animation import acrobatics, actions, fidgets, gaits, melee, skeleton
from modelling import gltf

CLIPS = gaits.CLIPS + acrobatics.CLIPS + melee.CLIPS + actions.CLIPS + fidgets.CLIPS


def files():
    yield "Models/Clips.glb", gltf.encode([skeleton.nodes()], animations=[clip.bake() for clip in CLIPS])
