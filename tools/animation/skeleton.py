"""The one skeleton of every character. At rest it stands with hanging arms, and no bone is rotated."""

from modelling.gltf import Node
from modelling.space import ORIGIN, Vec, euler

SIDES = {"Left": -1, "Right": 1}
GRIP_OFFSET = Vec(0, -0.07, 0)
GRIP_ROTATION = euler(90)  # a weapon's +y leaves the fist by the thumb, its +z by the knuckles

_TRUNK = [("Root", 0), ("Hips", 0.95), ("Spine", 1.05), ("Chest", 1.18), ("UpperChest", 1.32), ("Neck", 1.48),
          ("Head", 1.54)]
_ARM = [("Shoulder", 0.07, 1.42, 0), ("UpperArm", 0.245, 1.41, 0), ("LowerArm", 0.245, 1.13, 0),
        ("Hand", 0.245, 0.87, 0)]
_LEG = [("UpperLeg", 0.105, 0.92, 0), ("LowerLeg", 0.105, 0.5, 0), ("Foot", 0.105, 0.09, 0),
        ("Toes", 0.105, 0.02, 0.12)]


def _build():
    chains = [(None, [(name, Vec(0, y, 0)) for name, y in _TRUNK])]
    for side, sign in SIDES.items():
        for parent, limb in (("UpperChest", _ARM), ("Hips", _LEG)):
            chains.append((parent, [(side + name, Vec(sign * x, y, z)) for name, x, y, z in limb]))
    parents, rest = {}, {}
    for parent, chain in chains:
        for name, at in chain:
            parents[name], rest[name], parent = parent, at, name
    return parents, rest


PARENT, REST = _build()  # parents come before their children

# name: (bone, offset from it, rotation)
_SOCKETS = {
    "RightGrip": ("RightHand", GRIP_OFFSET, GRIP_ROTATION),
    "LeftGrip": ("LeftHand", GRIP_OFFSET, GRIP_ROTATION),
    "BackHolster": ("UpperChest", Vec(0.19, 0.22, -0.19), euler(10, 0, 152) * euler(0, 90)),
    "HipHolster": ("Hips", Vec(-0.19, 0.02, -0.09), euler(84, -115)),
    "CastPoint": ("Root", Vec(0, 1.3, 0.7), euler()),
    "Overhead": ("Root", Vec(0, 2.15, 0), euler()),
}


def offset(bone):
    """Where the bone rests in its parent."""
    return REST[bone] - REST.get(PARENT[bone], ORIGIN)


def nodes(bone="Root"):
    children = [nodes(child) for child, parent in PARENT.items() if parent == bone]
    for name, (holder, at, rotation) in _SOCKETS.items():
        if holder == bone:
            children.append(Node(name, at, rotation, tag="Tarq/" + name))
    return Node(bone, offset(bone), children=children)
