"""The pieces that all characters are built from, each bound to its bones."""

from animation.skeleton import REST, SIDES
from modelling.colour import INK
from modelling.space import FORWARD, Vec, clamp

_SPINE = ["Hips", "Spine", "Chest", "UpperChest"]


def along_spine(point):
    """Weights for the trunk and whatever hangs on it."""
    for lower, upper in zip(_SPINE, _SPINE[1:]):
        share = (point.y - REST[lower].y - 0.03) / (REST[upper].y - REST[lower].y)
        if share < 1:
            return {lower: 1 - share, upper: share} if share > 0 else {lower: 1.0}
    return {"UpperChest": 1.0}


def with_thighs(point):
    """Weights for skirts: the further down, the more they follow the leg on their side."""
    legs, right = 0.85 * clamp((0.97 - point.y) / 0.25), clamp(0.5 + point.x * 6)
    weights = {"Hips": 1 - legs, "LeftUpperLeg": legs * (1 - right), "RightUpperLeg": legs * right}
    return {bone: weight for bone, weight in weights.items() if weight > 0}


def both(mesh, bone):
    """Runs a loop's body for the left and the right bone, with the origin on the joint; yields the side's sign."""
    for side, sign in SIDES.items():
        mesh.bind(side + bone)
        with mesh.placed(REST[side + bone]):
            yield sign


def trunk(mesh, chest, belly, belt, buckle, bulk=1.0):
    profile = [(0.95, 0.16, 0.115, 0), (1.04, 0.15, 0.11, 0), (1.17, 0.165 * bulk, 0.12 * bulk, 0.005),
               (1.36, 0.205 * bulk, 0.14 * bulk, 0.01), (1.48, 0.13 * bulk, 0.085 * bulk, 0)]
    mesh.bind(along_spine)
    mesh.lathe(profile, [belt, belly, chest, chest], sides=8)
    mesh.box((0.09, 0.08, 0.03), buckle, (0, 0.995, 0.12))


def skirt(mesh, cloth, trim, hem=0.74, flare=0.215):
    mesh.bind(with_thighs)
    profile = [(hem, flare, flare * 0.76), (hem + 0.04, flare - 0.008, flare * 0.73), (0.96, 0.16, 0.115)]
    mesh.lathe(profile, [trim, cloth], sides=8, caps=(True, False))


def arms(mesh, sleeve, cuff, fist, bulk=1.0):
    for _ in both(mesh, "UpperArm"):
        mesh.lathe([(-0.31, 0.042 * bulk), (-0.06, 0.066 * bulk), (0.04, 0.04 * bulk)], sleeve, sides=5)
    for _ in both(mesh, "LowerArm"):
        mesh.lathe([(-0.26, 0.042 * bulk), (-0.05, 0.064 * bulk), (0.03, 0.035 * bulk)], [cuff, sleeve], sides=5)
    for _ in both(mesh, "Hand"):
        mesh.box((0.09 * bulk, 0.125 * bulk, 0.115 * bulk), fist, (0, -0.06, 0), taper=0.8)


def legs(mesh, trousers, boot, cuff, bulk=1.0):
    for _ in both(mesh, "UpperLeg"):
        mesh.lathe([(-0.45, 0.058 * bulk), (-0.18, 0.075 * bulk), (0.03, 0.035)], trousers, sides=5, caps=(True, False))
    for _ in both(mesh, "LowerLeg"):
        profile = [(-0.42, 0.052 * bulk), (-0.12, 0.07 * bulk), (-0.04, 0.082 * bulk), (0.04, 0.045 * bulk)]
        mesh.lathe(profile, [boot, cuff, trousers], sides=5)
    half = 0.064 * bulk
    for _ in both(mesh, "Foot"):
        mesh.lathe([(-0.09, half, 0.1, 0.025), (-0.02, half, 0.1, 0.025), (0.04, half * 0.8, 0.055)], boot, sides=4)
    for _ in both(mesh, "Toes"):
        mesh.lathe([(-0.02, half, 0.05, 0.04), (0.05, half * 0.85, 0.03, 0.015)], boot.shade(0.85), sides=4)


def pauldron(mesh, sign, plate, rim, size=1.0):
    """To be called with the origin on the shoulder joint."""
    with mesh.placed((0.015 * sign, 0, 0), (0, 0, -22 * sign), size):
        mesh.lathe([(-0.05, 0.105), (-0.02, 0.108), (0.05, 0.085), (0.085, 0.03)], [rim, plate, plate])


def head(mesh, skin, eyes=INK, scowl=0.0, jaw=0.075):
    """Leaves the mesh bound to the head, for hair and hats."""
    mesh.bind("Neck")
    mesh.lathe([(1.45, 0.055), (1.57, 0.05)], skin.shade(0.85), sides=5, caps=(False, False))
    mesh.bind("Head")
    mesh.lathe([(1.52, jaw, 0.075, 0.025), (1.6, 0.108, 0.115, 0.005), (1.74, 0.112, 0.115, 0.005), (1.78, 0.07)],
               skin, sides=8)
    eye_pair(mesh, eyes, Vec(0.042, 1.66, 0.123), scowl)


def eye_pair(mesh, colour, at, scowl=0.0):
    for sign in SIDES.values():
        corners = [(-0.014, -0.02), (0.014, -0.02 + scowl), (0.014 + scowl, 0.02), (-0.014, 0.02 - scowl * 2)]
        mesh.face([(sign * (at.x + x), at.y + y, at.z) for x, y in corners], colour, towards=FORWARD)


def cape(mesh, cloth, trim, hem, width=0.22, back=0.15):
    mesh.bind(along_spine)
    flare = back + (1.4 - hem) * 0.2
    profile = [(hem, width, 0.012, -flare - 0.01), (hem + 0.05, width, 0.014, -flare),
               (1.36, width * 0.8, 0.025, -back), (1.5, width * 0.55, 0.03, -back * 0.55)]
    mesh.lathe(profile, [trim, cloth, cloth])
