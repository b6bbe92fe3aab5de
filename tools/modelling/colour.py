"""Colours as they look on the screen (sRGB, 0 to 1), and the palette that all the art shares."""

from typing import NamedTuple

from modelling.space import lerp


class Colour(NamedTuple):
    red: float
    green: float
    blue: float
    finish: str = "lit"  # "lit"; "unlit" ignores the lights; "glow" is emissive

    def shade(self, factor):
        return Colour(*(min(1.0, part * factor) for part in self[:3]), self.finish)

    def mix(self, other, t):
        return Colour(*(lerp(a, b, t) for a, b in zip(self[:3], other)), self.finish)

    def glowing(self):
        return self._replace(finish="glow")

    def unlit(self):
        return self._replace(finish="unlit")

    def linear(self):
        return [part / 12.92 if part <= 0.04045 else ((part + 0.055) / 1.055) ** 2.4 for part in self[:3]]


def rgb(code):
    return Colour((code >> 16) / 255, (code >> 8 & 255) / 255, (code & 255) / 255)


WHITE = rgb(0xFFFFFF)
INK = rgb(0x1C1B2B)
STEEL = rgb(0xCBD6E2)
IRON = rgb(0x6B7488)
DARK_IRON = rgb(0x434659)
GOLD = rgb(0xF2B840)
LEATHER = rgb(0x7C4E32)
WOOD = rgb(0xA8733F)
STRAW = rgb(0xE2C272)
BONE = rgb(0xF0E6CC)
SKIN = rgb(0xF0B890)
RED = rgb(0xD9433B)
BLUE = rgb(0x2F7FD6)

ARCANE = rgb(0x5FE6FF)
FIRE = rgb(0xFF7A24)
LIFE = rgb(0x7DFF8A)
VENOM = rgb(0xD77BFF)
