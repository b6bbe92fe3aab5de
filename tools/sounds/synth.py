"""A small synthesiser. A sound is a list of samples; lengths are in seconds and pitches in hertz."""

import io
import math
import random
import struct
import wave

RATE = 22050
SINE = (1,)
MELLOW = (1, 0.4, 0.15, 0.06)
BRASS = (1, 0.7, 0.5, 0.33, 0.2, 0.1)


def pitch_of(note):
    """Notes are numbered in semitones, with middle C at 60."""
    return 440 * 2 ** ((note - 69) / 12)


def _sweep(length, pitches):
    """A pitch for each sample, gliding evenly through `pitches`."""
    count, pitches = round(length * RATE), pitches if len(pitches) > 1 else pitches * 2
    for index in range(count):
        step, share = divmod(index / count * (len(pitches) - 1), 1)
        yield pitches[int(step)] * (pitches[int(step) + 1] / pitches[int(step)]) ** share


def tone(length, *pitches, harmonics=SINE):
    samples, phase = [], 0
    audible = list(enumerate(harmonics[:int(RATE / 2 / max(pitches))], 1))
    for pitch in _sweep(length, pitches):
        phase += math.tau * pitch / RATE
        samples.append(sum(level * math.sin(number * phase) for number, level in audible))
    return samples


def noise(length, *pitches, focus=1.0):
    """Noise through a gliding band-pass filter; the greater `focus`, the more it whistles."""
    source, samples, band, low = random.Random(f"{length} {pitches}"), [], 0, 0
    for pitch in _sweep(length, pitches):
        gain = math.tan(math.pi * pitch / RATE)
        output = (band + gain * (source.uniform(-1, 1) - low)) / (1 + gain * (gain + 1 / focus))
        band, low = 2 * output - band, low + 2 * gain * output
        samples.append(output)
    return normalised(samples)


def normalised(samples, peak=1.0):
    scale = peak / max(map(abs, samples))
    return [sample * scale for sample in samples]


def shaped(samples, level=1.0, attack=0.002, fade=3.0):
    """Rises for `attack` seconds, then dies away to the end; the greater `fade`, the sooner."""
    rise, count = attack * RATE, len(samples)
    return [sample * level * ((index / rise) ** 2 if index < rise else ((count - index) / (count - rise)) ** fade)
            for index, sample in enumerate(samples)]


def after(delay, samples):
    return [0.0] * round(delay * RATE) + samples


def add_into(track, start, samples):
    """Wraps round the end of the track, as a loop needs."""
    for index, sample in enumerate(samples, round(start * RATE)):
        track[index % len(track)] += sample


def mix(*sounds):
    track = [0.0] * max(map(len, sounds))
    for sound in sounds:
        add_into(track, 0, sound)
    return track


def echoed(samples, delay=0.09, level=0.3):
    return mix(*(after(delay * repeat, [sample * level**repeat for sample in samples]) for repeat in range(4)))


def driven(samples, drive=2.0):
    """Soft clipping, which gives a blow body on small loudspeakers."""
    return [math.tanh(sample * drive) for sample in normalised(samples)]


def metal(length, pitch, level=1.0):
    """A struck bar: overtones that are no multiples of its pitch, the high ones fading first."""
    ratios = [ratio for ratio in (1, 1.51, 2.32, 2.76, 4.07, 5.4) if pitch * ratio < RATE / 2]
    return mix(*(shaped(tone(length, pitch * ratio), level / (2 + ratio), fade=2 + 1.5 * ratio) for ratio in ratios))


def encode_wav(samples, peak):
    output = io.BytesIO()
    with wave.open(output, "wb") as file:
        file.setparams((1, 2, RATE, 0, "NONE", ""))
        file.writeframes(struct.pack(f"<{len(samples)}h", *map(round, normalised(samples, peak * 32767))))
    return output.getvalue()
