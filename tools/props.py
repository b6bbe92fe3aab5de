"""Weapons and ability graphics. A weapon's origin is its grip, with +y on the thumb's side and +z ahead."""

from animation.skeleton import SIDES
from modelling import gltf
from modelling.colour import ARCANE, BONE, DARK_IRON, FIRE, GOLD, IRON, LEATHER, LIFE, RED, STEEL, WHITE, WOOD, rgb
from modelling.mesh import Mesh, circle
from modelling.space import UP, Vec

_FORWARDS = (90, 0, 0)  # turns a solid built round +y to point along +z


def _trail(base, tip):
    return [gltf.Node("Base", UP * base, tag="Tarq/WeaponBase"), gltf.Node("Tip", UP * tip, tag="Tarq/WeaponTip")]


def _muzzle(at):
    return [gltf.Node("Muzzle", at, tag="Tarq/Muzzle")]


def sword(mesh):
    mesh.lathe([(-0.17, 0.02), (0.08, 0.022)], LEATHER, sides=5)
    mesh.gem(0.032, 0.08, GOLD, (0, -0.19, 0))
    mesh.tube([(0, 0.14, -0.16), (0, 0.095, -0.07), (0, 0.095, 0.07), (0, 0.14, 0.16)], [0.008, 0.025, 0.025, 0.008],
              GOLD)
    edge = [(0.1, 0.045), (0.82, 0.058), (1.02, 0)]
    mesh.loft([[Vec(half / 3, y, 0), Vec(0, y, half), Vec(-half / 3, y, 0), Vec(0, y, -half)] for y, half in edge],
              STEEL)
    mesh.lathe([(0.12, 0.019, 0.012), (0.6, 0.02, 0.008), (0.68, 0.017, 0)], ARCANE.glowing(), sides=4)
    return _trail(0.28, 0.92)


def crossbow(mesh):
    mesh.box((0.04, 0.15, 0.05), LEATHER, (0, 0, 0))
    mesh.lathe([(-0.2, 0.026, 0.05, 0.02), (-0.05, 0.03, 0.032), (0.5, 0.026, 0.026)], WOOD, (0, 0.09, 0), _FORWARDS, 4)
    mesh.box((0.08, 0.075, 0.08), GOLD, (0, 0.095, 0.45))
    for sign in SIDES.values():
        tip = (0.31 * sign, 0.11, 0.3)
        mesh.tube([(0, 0.1, 0.45), (0.17 * sign, 0.105, 0.42), tip], [0.024, 0.021, 0.011], IRON)
        mesh.tube([tip, (0, 0.125, 0.08)], [0.005, 0.005], BONE, sides=3)
    mesh.tube([(0, 0.13, 0.08), (0, 0.13, 0.5), (0, 0.13, 0.51), (0, 0.13, 0.6)], [0.008, 0.008, 0.02, 0],
              ARCANE.glowing())
    return _muzzle(Vec(0, 0.13, 0.6))


def hammer(mesh):
    mesh.lathe([(-0.26, 0.028), (0.12, 0.028), (0.95, 0.032)], [RED.shade(0.6), DARK_IRON])
    mesh.gem(0.05, 0.12, GOLD, (0, -0.28, 0))
    half = [(0.3, 0.12), (0.26, 0.16), (0.15, 0.15), (0.12, 0.125), (0.07, 0.125)]
    bands = [IRON, DARK_IRON, GOLD, FIRE.glowing()]
    profile = [(-y, radius) for y, radius in half] + half[::-1]
    mesh.lathe(profile, bands + [DARK_IRON] + bands[::-1], (0, 1, 0), _FORWARDS)
    mesh.tube([(0, 1.1, 0), (0, 1.3, 0)], [0.045, 0], GOLD)
    return _trail(0.7, 1.1)


def staff(mesh):
    mesh.tube([(0, -0.55, 0), (0, 0, 0), (0, 0.5, 0.02), (0, 0.8, 0)], [0.016, 0.022, 0.022, 0.032], WOOD, sides=5)
    mesh.lathe([(0.72, 0.035), (0.8, 0.045)], GOLD, sides=5)
    for sign in SIDES.values():
        mesh.tube([(0, 0.78, 0), (0.12 * sign, 0.9, 0), (0.13 * sign, 1.02, 0), (0.05 * sign, 1.16, 0)],
                  [0.025, 0.022, 0.017, 0], WOOD)
    mesh.gem(0.055, 0.22, LIFE.glowing(), (0, 0.98, 0))
    return _trail(0.5, 1.05) + _muzzle(UP * 0.98)


def shield(mesh):
    """Worn on the outside of the left forearm."""
    paint = rgb(0xE8A22C)
    profile = [(0, 0.42), (0.04, 0.42), (0.05, 0.36), (0.075, 0.24), (0.085, 0.13), (0.14, 0.07), (0.22, 0)]
    mesh.lathe(profile, [DARK_IRON, STEEL, paint, DARK_IRON, STEEL, STEEL], (-0.085, 0, -0.12), (0, 0, 90), sides=8)
    mesh.box((0.09, 0.14, 0.03), LEATHER, (-0.045, 0, 0))


def bolt(mesh):
    mesh.lathe([(-0.35, 0.014), (0.2, 0.014)], WOOD, turn=_FORWARDS, sides=3)
    mesh.lathe([(0.16, 0), (0.2, 0.035), (0.36, 0)], GOLD.glowing(), turn=_FORWARDS, sides=4)
    for roll in (45, 135):
        with mesh.placed(turn=(0, 0, roll)):
            mesh.plate([(-0.07, -0.37), (0.07, -0.37), (0, -0.17)], 0.006, BONE, turn=_FORWARDS)


def _facets(count):
    """Unlit greys, so that a tinted graphic still shows its form."""
    return [WHITE.shade(0.72 + 0.28 * index / (count - 1)).unlit() for index in range(count)]


def orb(mesh):
    profile = [(-0.25, 0), (-0.19, 0.15), (-0.07, 0.23), (0.07, 0.23), (0.19, 0.15), (0.25, 0)]
    mesh.lathe(profile, _facets(5), sides=8)


def shard(mesh):
    mesh.lathe([(-0.4, 0), (-0.15, 0.07), (0.12, 0.1), (0.4, 0)], _facets(3), turn=_FORWARDS, sides=5)


def ring(mesh):
    section = [(0, 0.86), (0, 1), (0.08, 0.97), (0, 0.86)]
    mesh.loft([circle(24, y, radius) for y, radius in section], _facets(3), caps=(False, False))


def files():
    for build in (sword, crossbow, hammer, staff, shield, bolt, orb, shard, ring):
        name, mesh = build.__name__.capitalize(), Mesh()
        markers = build(mesh) or []
        yield f"Models/{name}.glb", gltf.encode([gltf.Node(name + "Mesh", mesh=mesh), *markers])
