"""The enemies. Each has a shape and a colour of its own, to be told apart at a glance across an arena."""

from animation.skeleton import SIDES
from characters import body
from modelling.colour import (BONE, DARK_IRON, FIRE, GOLD, INK, IRON, LEATHER, LIFE, RED, STEEL, STRAW, VENOM, WOOD,
                              rgb)
from modelling.mesh import Mesh
from modelling.space import FORWARD, Vec


def _mirrored_tubes(mesh, path, radii, colour):
    for sign in SIDES.values():
        mesh.tube([(sign * x, y, z) for x, y, z in path], radii, colour)


def brawler():
    """A bare-chested red brute: all shoulders and fists."""
    mesh, hide = Mesh(), rgb(0xD9583F)
    body.trunk(mesh, hide, hide.shade(1.1), DARK_IRON, BONE, bulk=1.32)
    mesh.lathe([(1.38, 0.24, 0.16, -0.05), (1.5, 0.22, 0.14, -0.07), (1.6, 0.08, 0.05, -0.13)], rgb(0x4A3330))
    body.skirt(mesh, LEATHER, STRAW, hem=0.72, flare=0.24)
    body.arms(mesh, hide, BONE, DARK_IRON, bulk=1.55)
    body.legs(mesh, rgb(0x4A3330), hide.shade(0.85), BONE, bulk=1.2)
    for sign in body.both(mesh, "UpperArm"):
        body.pauldron(mesh, sign, hide, hide.shade(0.85), 1.15)
    for _ in body.both(mesh, "Hand"):
        for z in (-0.05, 0.05):
            mesh.tube([(0, -0.15, z), (0, -0.24, z)], [0.028, 0], STEEL, sides=3)
    body.head(mesh, hide, rgb(0xFFE14D).glowing(), scowl=0.012, jaw=0.115)
    _mirrored_tubes(mesh, [(0.06, 1.55, 0.11), (0.085, 1.63, 0.16)], [0.018, 0], BONE)
    _mirrored_tubes(mesh, [(0.1, 1.66, 0), (0.22, 1.72, -0.05)], [0.035, 0], hide)
    mesh.plate([(-0.12, 1.72), (0.16, 1.62), (0.17, 1.83), (0.02, 1.92), (-0.13, 1.88)], 0.045, INK, turn=(0, 90, 0))
    return mesh


def shooter():
    """A thin figure in violet under a wide, pointed hat, with a quiver."""
    mesh, cloth, dark = Mesh(), rgb(0x8450C8), rgb(0x3B2F58)
    body.trunk(mesh, cloth, dark, LEATHER, STEEL, bulk=0.9)
    mesh.lathe([(1.3, 0.28, 0.16), (1.45, 0.25, 0.13), (1.54, 0.08)], cloth.shade(0.85))
    with mesh.placed((-0.04, 1.3, -0.19), (0, 0, 28)):
        mesh.lathe([(-0.25, 0.05), (0.2, 0.06), (0.25, 0.068)], [LEATHER, GOLD], sides=5)
        for x in (-0.03, 0.03):
            mesh.gem(0.025, 0.2, BONE, (x, 0.33, 0), sides=3)
    body.skirt(mesh, cloth, dark, hem=0.68, flare=0.205)
    body.arms(mesh, dark, LEATHER, dark, bulk=0.85)
    body.legs(mesh, dark, dark.shade(0.8), cloth, bulk=0.85)
    body.head(mesh, INK, VENOM.glowing(), scowl=0.008)
    mesh.lathe([(1.5, 0.085, 0.09, 0.03), (1.62, 0.12, 0.128, 0.005)], rgb(0xE8B84A), sides=8)
    hat = [(1.72, 0.3), (1.77, 0.125), (1.81, 0.11), (1.93, 0.06, 0.06, -0.03), (2.03, 0, 0, -0.14)]
    mesh.lathe(hat, [cloth, GOLD, cloth, cloth], sides=7)
    return mesh


def blocker():
    """A square tower of iron and yellow, with a bucket helm."""
    mesh, cloth = Mesh(), rgb(0xE8A22C)
    body.trunk(mesh, IRON, cloth, DARK_IRON, STEEL, bulk=1.22)
    mesh.box((0.15, 0.24, 0.03), cloth, (0, 1.28, 0.17), (8, 0, 0), taper=1.2)
    body.skirt(mesh, cloth, DARK_IRON, hem=0.62, flare=0.26)
    body.arms(mesh, DARK_IRON, IRON, DARK_IRON, bulk=1.2)
    body.legs(mesh, DARK_IRON, IRON, STEEL, bulk=1.25)
    for sign in body.both(mesh, "UpperArm"):
        mesh.box((0.24, 0.15, 0.27), IRON.shade(1.2), (0.04 * sign, 0.04, 0), (0, 0, -12 * sign), taper=0.8)
        mesh.box((0.26, 0.04, 0.29), cloth, (0.025 * sign, -0.04, 0), (0, 0, -12 * sign))
    mesh.bind("Head")
    helm = [(1.47, 0.145), (1.64, 0.135), (1.69, 0.135), (1.81, 0.13), (1.84, 0.07)]
    mesh.lathe(helm, [IRON.shade(1.2), INK, IRON.shade(1.2), IRON], sides=8)
    slit = [(-0.055, 1.652, 0.138), (0.055, 1.652, 0.138), (0.055, 1.68, 0.138), (-0.055, 1.68, 0.138)]
    mesh.face(slit, FIRE.glowing(), towards=FORWARD)
    mesh.plate([(-0.1, 1.8), (0.1, 1.8), (0.2, 1.91), (0, 1.99), (-0.2, 1.91)], 0.05, cloth)
    return mesh


def healer():
    """A bell of pale robes, antlers and green light."""
    mesh, robe, trim = Mesh(), rgb(0xEDEBDA), rgb(0x2FA874)
    body.trunk(mesh, robe, robe, trim, GOLD, bulk=0.95)
    mesh.lathe([(1.28, 0.2, 0.16), (1.44, 0.26, 0.14), (1.53, 0.1)], trim)
    mesh.gem(0.03, 0.11, LIFE.glowing(), (0, 1.37, 0.16))
    body.skirt(mesh, robe, trim, hem=0.3, flare=0.34)
    body.arms(mesh, robe, robe, trim.shade(0.6), bulk=0.9)
    for _ in body.both(mesh, "LowerArm"):
        mesh.lathe([(-0.24, 0.1), (-0.2, 0.092), (0, 0.055)], [trim, robe], sides=5)
    body.legs(mesh, robe, trim.shade(0.6), robe, bulk=0.85)
    mesh.bind("Head")
    hood = [(1.49, 0.11, 0.11), (1.62, 0.14, 0.135), (1.76, 0.12, 0.135), (1.88, 0, 0, -0.07)]
    mesh.lathe(hood, robe)
    mesh.plate([(0, 1.52), (0.085, 1.6), (0.075, 1.72), (0, 1.77), (-0.075, 1.72), (-0.085, 1.6)], 0.02, INK,
               (0, 0, 0.13))
    body.eye_pair(mesh, LIFE.glowing(), Vec(0.036, 1.66, 0.143))
    _mirrored_tubes(mesh, [(0.08, 1.76, 0), (0.22, 1.88, 0), (0.22, 2.1, -0.02)], [0.022, 0.02, 0], WOOD)
    _mirrored_tubes(mesh, [(0.2, 1.86, 0), (0.36, 1.97, 0.02)], [0.018, 0], WOOD)
    mesh.gem(0.04, 0.14, LIFE.glowing(), (0, 2, 0))
    return mesh


def boss():
    """A horned warlord in black plate with a furnace for a heart."""
    mesh, plate, ember = Mesh(), rgb(0x3C3850), FIRE.glowing()
    body.trunk(mesh, plate, RED.shade(0.65), DARK_IRON, GOLD, bulk=1.42)
    mesh.lathe([(0, 0.12), (0.04, 0.09)], GOLD, (0, 1.3, 0.185), (98, 0, 0))
    mesh.lathe([(0, 0.075), (0.04, 0)], ember, (0, 1.295, 0.226), (98, 0, 0))
    body.cape(mesh, RED.shade(0.65), GOLD, hem=0.5, width=0.34, back=0.22)
    body.skirt(mesh, plate, GOLD, hem=0.64, flare=0.28)
    body.arms(mesh, RED.shade(0.6), plate, DARK_IRON, bulk=1.45)
    body.legs(mesh, DARK_IRON, plate, GOLD, bulk=1.4)
    for sign in body.both(mesh, "UpperArm"):
        body.pauldron(mesh, sign, plate, GOLD, 1.65)
        for z in (-0.07, 0.07):
            mesh.tube([(0.1 * sign, 0.05, z), (0.25 * sign, 0.24, z * 1.6)], [0.04, 0], ember)
    mesh.bind("Head")
    mesh.lathe([(1.48, 0.09, 0.1, 0.04), (1.62, 0.13), (1.73, 0.13), (1.78, 0.145), (1.8, 0.08)],
               [plate, INK, GOLD, plate])
    body.eye_pair(mesh, ember, Vec(0.04, 1.675, 0.134), scowl=0.014)
    horn = [(0.11, 1.72, 0), (0.27, 1.77, 0.02), (0.33, 1.93, 0.06), (0.25, 2.12, 0.1)]
    _mirrored_tubes(mesh, horn, [0.052, 0.05, 0.034, 0], BONE)
    mesh.tube([(0, 1.76, 0.11), (0, 1.95, 0.14)], [0.035, 0], GOLD)
    return mesh


def dummy():
    """Straw and sacking on a post. It is skinned, so that `Hit` rocks it."""
    mesh, sacking = Mesh(), rgb(0xCDA871)
    mesh.bind("Root")
    mesh.lathe([(0, 0.36), (0.1, 0.32)], WOOD.shade(0.7))
    mesh.bind(lambda point: {"Root" if point.y < 0.5 else "Hips": 1.0})
    mesh.lathe([(0.1, 0.055), (0.95, 0.05)], WOOD)
    mesh.bind(body.along_spine)
    sack = [(0.74, 0.22, 0.18), (0.92, 0.14, 0.11), (0.97, 0.14, 0.11), (1.12, 0.21, 0.16), (1.4, 0.22, 0.16),
            (1.52, 0.06)]
    mesh.lathe(sack, [STRAW, LEATHER, sacking, sacking, sacking], sides=8)
    mesh.bind("UpperChest")
    mesh.tube([(-0.55, 1.38, 0), (0.55, 1.38, 0)], [0.04, 0.04], WOOD)
    _mirrored_tubes(mesh, [(0.2, 1.38, 0), (0.4, 1.38, 0), (0.48, 1.38, 0)], [0.08, 0.055, 0.09], STRAW)
    target = [(0, 0.15), (0.025, 0.14), (0.03, 0.095), (0.035, 0.05), (0.04, 0)]
    mesh.lathe(target, [RED, RED, BONE, RED], (0, 1.25, 0.155), (90, 0, 0), sides=8)
    body.head(mesh, sacking)
    mesh.lathe([(1.72, 0.22), (1.88, 0)], STRAW, sides=7)
    return mesh
