"""The arenas: for each a model, and a template that places it with its colliders."""

from arenas import citadel, ruins, yard


def files():
    for arena in (ruins, citadel, yard):
        yield from arena.build().files()
