"""The arenas: for each a model, and a template that places it with its colliders."""

from arenas import citadel, field, ruins, yard


def files():
    for build in (ruins.build, citadel.build, yard.build, field.build, field.build_strip):
        yield from build().files()
