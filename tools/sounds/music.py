"""A sixteen-bar loop in D minor: drums, bass and plucked chords, joined by a horn for the second half."""

from sounds.synth import BRASS, MELLOW, RATE, add_into, echoed, mix, noise, pitch_of, shaped, tone

_EIGHTH = 0.24  # seconds
_BAR = 8 * _EIGHTH
_MINOR, _MAJOR = (0, 3, 7, 12), (0, 4, 7, 12)
_CHORDS = [(50, _MINOR), (46, _MAJOR), (53, _MAJOR), (48, _MAJOR),
           (50, _MINOR), (46, _MAJOR), (43, _MINOR), (45, _MAJOR)]
# A bar to each chord, as (note, eighths).
_MELODY = [
    [(69, 3), (67, 1), (69, 2), (74, 2)], [(77, 3), (76, 1), (74, 4)],
    [(72, 3), (70, 1), (69, 2), (72, 2)], [(67, 6), (64, 1), (67, 1)],
    [(69, 3), (74, 1), (76, 2), (77, 2)], [(79, 2), (77, 1), (76, 1), (74, 4)],
    [(70, 3), (74, 1), (79, 2), (77, 2)], [(76, 4), (73, 4)],
]


def _drums(track, start, fill):
    low = shaped(tone(0.3, 150, 70, 55, 48), 0.7)
    high = mix(shaped(tone(0.14, 240, 160), 0.25), shaped(noise(0.14, 2400, 1500), 0.3))
    shaker = shaped(noise(0.06, 7000), 0.09, 0.008)
    for sound, eighths in ((low, (0, 3, 4)), (high, (2, 6, 6.5, 7, 7.5) if fill else (2, 6)), (shaker, range(8))):
        for eighth in eighths:
            add_into(track, start + eighth * _EIGHTH, sound)


def _accompaniment(track, start, root, chord):
    for eighth, length in ((0, 3), (3, 1), (4, 2), (6, 2)):
        bass = tone(length * _EIGHTH, pitch_of(root - 12), harmonics=BRASS)
        add_into(track, start + eighth * _EIGHTH, shaped(bass, 0.2, 0.01, 1))
    for eighth, degree in enumerate((0, 2, 3, 2, 1, 2, 3, 2)):
        pluck = shaped(tone(0.45, pitch_of(root + 12 + chord[degree]), harmonics=MELLOW), 0.17, fade=4)
        add_into(track, start + eighth * _EIGHTH, echoed(pluck, 1.5 * _EIGHTH))
    for interval in chord[:3]:
        for detuning in (0.997, 1.003):
            pad = tone(_BAR * 1.2, pitch_of(root + 12 + interval) * detuning, harmonics=MELLOW[:2])
            add_into(track, start, shaped(pad, 0.035, 0.5, 0.8))


def _horn(track, start, notes):
    for note, eighths in notes:
        voice = shaped(tone(eighths * _EIGHTH + 0.05, pitch_of(note), harmonics=BRASS), 0.15, 0.04, 0.6)
        add_into(track, start, echoed(voice, _EIGHTH, 0.22))
        start += eighths * _EIGHTH


def loop():
    bars = 2 * len(_CHORDS)
    track = [0.0] * round(bars * _BAR * RATE)
    for bar in range(bars):
        _drums(track, bar * _BAR, fill=bar % 4 == 3)
        _accompaniment(track, bar * _BAR, *_CHORDS[bar % len(_CHORDS)])
    for bar, notes in enumerate(_MELODY, len(_CHORDS)):
        _horn(track, bar * _BAR, notes)
    return track
