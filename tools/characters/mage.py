"""The second playable character: the hero's blue and gold, under a pointed hat."""

from characters import body
from modelling.colour import ARCANE, BLUE, BONE, GOLD, LEATHER, SKIN
from modelling.mesh import Mesh

_ROBE = BLUE.shade(0.72)


def _hat(mesh):
    profile = [(1.71, 0.27, 0.27), (1.74, 0.135, 0.14), (1.79, 0.122, 0.125), (1.98, 0.06, 0.06, -0.04),
               (2.1, 0, 0, -0.17)]
    mesh.lathe(profile, [_ROBE, GOLD, _ROBE, _ROBE], sides=8)


def mage():
    mesh = Mesh()
    body.trunk(mesh, _ROBE, _ROBE, LEATHER, ARCANE.glowing(), bulk=0.95)
    body.skirt(mesh, _ROBE, GOLD, hem=0.36, flare=0.31)
    body.arms(mesh, _ROBE, BONE, SKIN, bulk=0.9)
    body.legs(mesh, _ROBE.shade(0.6), LEATHER, LEATHER, bulk=0.9)
    body.cape(mesh, BONE, GOLD, hem=1.02)
    mesh.lathe([(1.34, 0.24, 0.165), (1.45, 0.25, 0.14), (1.53, 0.1)], BONE)
    body.head(mesh, SKIN)
    mesh.lathe([(1.33, 0, 0, 0.19), (1.53, 0.085, 0.05, 0.1), (1.61, 0.1, 0.06, 0.075)], BONE)
    mesh.lathe([(1.54, 0.1, 0.05, -0.08), (1.72, 0.125, 0.1, -0.035)], BONE, sides=8)
    _hat(mesh)
    return mesh
