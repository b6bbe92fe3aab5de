"""The player's character: the only one in blue, with a red cape that reads from behind."""

from characters import body
from modelling.colour import ARCANE, BLUE, BONE, GOLD, LEATHER, RED, SKIN, STEEL, rgb
from modelling.mesh import Mesh

_HAIR = rgb(0x8A4526)


def _hair(mesh):
    profile = [(1.58, 0.09, 0.05, -0.07), (1.7, 0.128, 0.1, -0.035), (1.735, 0.128, 0.135), (1.8, 0.075, 0.085)]
    mesh.lathe(profile, _HAIR, sides=8)
    for x, y, z in ((0, 1.78, 0.07), (-0.065, 1.76, 0.05), (0.065, 1.76, 0.05), (-0.04, 1.76, -0.05),
                    (0.05, 1.74, -0.06)):
        mesh.tube([(x, y - 0.01, z + 0.02), (x * 1.7, y + 0.06, z - 0.13)], [0.045, 0], _HAIR.shade(1.15), sides=3)
    mesh.lathe([(1.7, 0.131, 0.137), (1.725, 0.132, 0.139)], GOLD, sides=8, caps=(True, False))


def hero():
    mesh = Mesh()
    body.trunk(mesh, STEEL, BLUE, LEATHER, GOLD)
    mesh.gem(0.032, 0.12, ARCANE.glowing(), (0, 1.31, 0.148), (0, 45, 0))
    body.skirt(mesh, BLUE, BONE)
    body.arms(mesh, BLUE, STEEL, LEATHER)
    body.legs(mesh, rgb(0x33405E), LEATHER, STEEL)
    for sign in body.both(mesh, "UpperArm"):
        body.pauldron(mesh, sign, STEEL, GOLD)
    body.cape(mesh, RED, GOLD, hem=0.92)
    mesh.lathe([(1.44, 0.1, 0.11, 0.02), (1.49, 0.125, 0.125, 0.005), (1.54, 0.085)], RED)
    body.head(mesh, SKIN)
    _hair(mesh)
    return mesh
