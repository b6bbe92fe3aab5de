"""The characters' models."""

from animation import skeleton
from characters.hero import hero
from modelling import gltf


def files():
    for build in (hero,):
        nodes = [skeleton.nodes(), gltf.Node("Body", mesh=build())]
        yield f"Models/{build.__name__.capitalize()}.glb", gltf.encode(nodes, skeleton.REST)
