"""Sound effects and music."""

from sounds import music
from sounds.effects import effects
from sounds.synth import encode_wav


def files():
    for name, (peak, samples) in {**effects(), "Music": (0.5, music.loop())}.items():
        yield f"Sounds/{name}.wav", encode_wav(samples, peak)
