"""Icons, glyphs, particles and the logo."""

from pictures import glyphs, icons, logo


def files():
    for module in (icons, glyphs, logo):
        yield from module.files()
