"""Maths, colours, meshes and the glTF writer."""
