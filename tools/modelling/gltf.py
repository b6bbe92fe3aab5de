"""Writes node trees, skins and clips as binary glTF. Its space is right-handed, so x is negated on the way out."""

import json
import struct
from dataclasses import dataclass, field

from modelling.mesh import Mesh, area_vector
from modelling.space import ORIGIN, Rotation, Vec

_COMPONENT_TYPES = {"B": 5121, "H": 5123, "I": 5125, "f": 5126}
_ELEMENT_TYPES = {1: "SCALAR", 3: "VEC3", 4: "VEC4", 16: "MAT4"}
_VERTICES, _INDICES = 34962, 34963
_UNLIT = "KHR_materials_unlit"


@dataclass
class Node:
    name: str
    at: Vec = ORIGIN
    rotation: Rotation = Rotation()
    mesh: Mesh = None
    tag: str = ""
    children: list = field(default_factory=list)


@dataclass
class Animation:
    name: str
    times: list
    rotations: dict  # node name: one value for each time
    positions: dict
    extras: dict


def _vector(value):
    return [round(part, 5) + 0.0 for part in (-value[0], value[1], value[2])]


def _rotation(value):
    return [round(part, 6) + 0.0 for part in (value.x, -value.y, -value.z, value.w)]


def _material(colour):
    surface = {"metallicFactor": 0, "roughnessFactor": 1}
    material = {"name": colour.finish.capitalize(), "pbrMetallicRoughness": surface}
    if colour.finish == "unlit":
        material["extensions"] = {_UNLIT: {}}
    elif colour.finish == "glow":
        material["name"] += "".join(f"{round(part * 255):02X}" for part in colour[:3])
        material["emissiveFactor"] = [round(part, 4) for part in colour.linear()]
        surface["baseColorFactor"] = [0.15, 0.15, 0.15, 1]
    return material


class _Document:
    def __init__(self, joints):
        self.json = {"asset": {"version": "2.0", "generator": "Tarq tools"}, "scene": 0}
        self.binary = bytearray()
        self.joints = joints
        self.node_indices = {}

    def add(self, kind, entry):
        self.json.setdefault(kind, []).append(entry)
        return len(self.json[kind]) - 1

    def accessor(self, rows, code="f", target=None, bounded=False, **options):
        row_format = struct.Struct(f"<{len(rows[0])}{code}")
        data = b"".join(row_format.pack(*row) for row in rows)
        view = {"buffer": 0, "byteOffset": len(self.binary), "byteLength": len(data)}
        if target:
            view["target"] = target
        self.binary += data + bytes(-len(data) % 4)
        if bounded:
            columns = list(zip(*row_format.iter_unpack(data)))
            options.update(min=[min(each) for each in columns], max=[max(each) for each in columns])
        options.update(componentType=_COMPONENT_TYPES[code], type=_ELEMENT_TYPES[len(rows[0])], count=len(rows))
        return self.add("accessors", {"bufferView": self.add("bufferViews", view), **options})

    def material(self, material):
        if "extensions" in material:
            self.json["extensionsUsed"] = [_UNLIT]
        known = self.json.setdefault("materials", [])
        return known.index(material) if material in known else self.add("materials", material)

    def skin_attributes(self, faces):
        weights = [each for face in faces for each in face.weights]
        joints = [([self.joints.index(bone) for bone in each] + [0] * 4)[:4] for each in weights]
        shares = [([round(share, 5) for share in each.values()] + [0] * 4)[:4] for each in weights]
        return {"JOINTS_0": self.accessor(joints, "B", _VERTICES), "WEIGHTS_0": self.accessor(shares, "f", _VERTICES)}

    def primitive(self, faces):
        positions, normals, colours, indices = [], [], [], []
        for face in faces:
            first = len(positions)
            for corner in range(first + 1, first + len(face.points) - 1):
                indices += [[first], [corner + 1], [corner]]  # mirroring reverses the winding
            positions += map(_vector, face.points)
            normals += [_vector(area_vector(face.points).unit())] * len(face.points)
            colours += [[round(part * 65535) for part in colour.linear() + [1]] for colour in face.colours]
        attributes = {
            "POSITION": self.accessor(positions, "f", _VERTICES, bounded=True),
            "NORMAL": self.accessor(normals, "f", _VERTICES),
            "COLOR_0": self.accessor(colours, "H", _VERTICES, normalized=True),
        }
        if faces[0].weights:
            attributes.update(self.skin_attributes(faces))
        return {
            "attributes": attributes,
            "indices": self.accessor(indices, "H" if len(positions) < 65535 else "I", _INDICES),
            "material": self.material(_material(faces[0].colours[0])),
        }

    def mesh(self, name, mesh):
        by_material = {}
        for face in mesh.faces:
            by_material.setdefault(_material(face.colours[0])["name"], []).append(face)
        return self.add("meshes", {"name": name, "primitives": [self.primitive(each) for each in by_material.values()]})

    def node(self, node):
        entry = {"name": node.name, "translation": _vector(node.at), "rotation": _rotation(node.rotation)}
        index = self.node_indices[node.name] = self.add("nodes", entry)
        if node.tag:
            entry["extras"] = {"tag": node.tag}
        if node.mesh:
            entry["mesh"] = self.mesh(node.name, node.mesh)
            if node.mesh.faces[0].weights:
                entry["skin"] = 0
        if node.children:
            entry["children"] = [self.node(child) for child in node.children]
        return index

    def skin(self, rest_positions):
        matrices = [[1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, *_vector(-at), 1] for at in rest_positions]
        joints = [self.node_indices[name] for name in self.joints]
        self.add("skins", {"joints": joints, "skeleton": joints[0], "inverseBindMatrices": self.accessor(matrices)})

    def animation(self, animation):
        times = self.accessor([[time] for time in animation.times], bounded=True)
        tracks = [(name, "rotation", map(_rotation, keys)) for name, keys in animation.rotations.items()]
        tracks += [(name, "translation", map(_vector, keys)) for name, keys in animation.positions.items()]
        entry = {"name": animation.name, "extras": animation.extras, "samplers": [], "channels": []}
        for index, (name, path, keys) in enumerate(tracks):
            entry["samplers"].append({"input": times, "output": self.accessor(list(keys))})
            entry["channels"].append({"sampler": index, "target": {"node": self.node_indices[name], "path": path}})
        self.add("animations", entry)

    def packed(self):
        self.add("buffers", {"byteLength": len(self.binary)})
        text = json.dumps(self.json, separators=(",", ":")).encode()
        text += b" " * (-len(text) % 4)
        chunks = struct.pack("<I4s", len(text), b"JSON") + text
        chunks += struct.pack("<I4s", len(self.binary), b"BIN") + self.binary
        return struct.pack("<4sII", b"glTF", 2, 12 + len(chunks)) + chunks


def encode(nodes, joints=None, animations=()):
    """The bytes of a .glb file. `joints` maps each bone of the skin to where it rests, unrotated, in the model."""
    document = _Document(list(joints or ()))
    document.add("scenes", {"nodes": [document.node(node) for node in nodes]})
    if joints:
        document.skin(joints.values())
    for animation in animations:
        document.animation(animation)
    return document.packed()
