"""The characters' models."""

from animation import skeleton
from characters.enemies import blocker, boss, brawler, dummy, healer, shooter
from characters.hero import hero
from characters.mage import mage
from modelling import gltf


def files():
    for build in (hero, mage, brawler, shooter, blocker, healer, boss, dummy):
        nodes = [skeleton.nodes(), gltf.Node("Body", mesh=build())]
        yield f"Models/{build.__name__.capitalize()}.glb", gltf.encode(nodes, skeleton.REST)
