"""The sound effects, balanced against each other so that all can play at full volume."""

from sounds.synth import BRASS, MELLOW, after, driven, echoed, metal, mix, noise, pitch_of, shaped, tone


def _swing(length, pitch):
    return shaped(noise(length, pitch * 0.4, pitch, pitch * 0.3, focus=2.5), attack=length * 0.4, fade=2)


def _thud(length, pitch, crunch=0.6):
    return mix(shaped(tone(length, pitch * 2, pitch, pitch * 0.7, pitch * 0.5, harmonics=MELLOW)),
               shaped(noise(length * 0.6, pitch * 14, pitch * 4), crunch))


def _tick(pitch, level=1.0):
    return mix(shaped(noise(0.03, pitch * 2, focus=2), level), shaped(tone(0.05, pitch, pitch * 0.8), level * 0.6))


def _chimes(notes, gap, length):
    bells = [shaped(tone(length, pitch_of(note), harmonics=(1, 0.15, 0.2)), 0.5) for note in notes]
    return echoed(mix(*(after(index * gap, bell) for index, bell in enumerate(bells))))


def _fanfare(*chords):
    """Each chord is (start, length, notes...)."""
    return echoed(mix(*(after(start, shaped(tone(length, pitch_of(note), harmonics=BRASS), attack=0.025, fade=0.9))
                        for start, length, *notes in chords for note in notes)), 0.13)


def _blast(length, pitch):
    return driven(mix(_thud(length * 0.6, pitch), shaped(noise(length, 1400, 300, 140, 70, focus=0.6), 2)), 3)


def effects():
    """name: (peak level, samples)"""
    return {
        "Swing1": (0.5, _swing(0.24, 1900)),
        "Swing2": (0.5, _swing(0.22, 2400)),
        "SwingHeavy": (0.6, _swing(0.42, 900)),
        "HitBlade": (0.7, driven(mix(_thud(0.2, 130), shaped(noise(0.16, 5200, 2200), 1.2), metal(0.2, 1700, 0.4)))),
        "HitBlunt": (0.7, driven(_thud(0.22, 105, 1.2), 2.5)),
        "HitMagic": (0.6, driven(mix(_thud(0.2, 160), shaped(tone(0.26, 1500, 300, harmonics=MELLOW), 0.5)), 1.5)),
        "Hurt": (0.7, driven(mix(_thud(0.25, 85), shaped(tone(0.24, 230, 130, harmonics=BRASS), 0.4, 0.02)))),
        "Block": (0.65, mix(metal(0.35, 520, 1.5), _thud(0.1, 170), _tick(1500))),
        "Parry": (0.7, echoed(mix(metal(0.7, 1320), metal(0.7, 1329, 0.5), _tick(2600, 0.7)), 0.06)),
        "Shot": (0.6, mix(_tick(900), shaped(tone(0.22, 260, 170, harmonics=BRASS), 0.5, fade=5),
                          shaped(noise(0.22, 4200, 1500, focus=3), 0.5, 0.02))),
        "Reload": (0.45, mix(*(after(0.2 + index * 0.055, _tick(700 + index * 70, 0.6)) for index in range(5)),
                             after(0.86, mix(_tick(500), metal(0.12, 1100, 0.5))))),
        "Equip": (0.4, mix(shaped(noise(0.3, 2500, 6000, focus=5), 0.6, 0.14), after(0.13, metal(0.4, 2100, 0.5)))),
        "CastArcane": (0.5, echoed(mix(shaped(tone(0.35, 330, 1320, 1760, harmonics=MELLOW), 0.6, 0.06, 2),
                                       shaped(tone(0.35, 497, 1990, 2640), 0.3, 0.08, 2), _swing(0.3, 3500)))),
        "CastFire": (0.6, driven(mix(shaped(noise(0.6, 200, 1100, 500, 250), 2, 0.12, 2), _thud(0.3, 70, 0.2)))),
        "CastPoison": (0.45, mix(*(after(index * 0.06, shaped(tone(0.1, pitch, pitch * 2.2), attack=0.01, fade=1.5))
                                   for index, pitch in enumerate((240, 380, 290, 470, 330, 540))), _swing(0.5, 3000))),
        "PowerUp": (0.6, echoed(mix(*(shaped(tone(0.8, pitch, pitch * 3, harmonics=BRASS), 0.3, 0.5, 1.5)
                                      for pitch in (98, 147, 197)), _swing(0.9, 2200)))),
        "Explosion": (0.85, _blast(1.1, 62)),
        "Slam": (0.85, mix(_blast(0.7, 52), metal(0.4, 240, 0.6))),
        "Heal": (0.45, _chimes((72, 76, 79, 84, 88), 0.08, 0.6)),
        "Footstep1": (0.22, mix(_thud(0.08, 95, 1.4), after(0.025, shaped(noise(0.06, 2100), 0.3)))),
        "Footstep2": (0.22, mix(_thud(0.08, 112, 1.4), after(0.03, shaped(noise(0.06, 1700), 0.3)))),
        "Jump": (0.35, mix(_thud(0.07, 130), _swing(0.2, 1200), shaped(tone(0.16, 190, 400), 0.4, 0.02))),
        "Land": (0.45, mix(_thud(0.16, 80, 1.2), after(0.04, _thud(0.1, 100)))),
        "Dodge": (0.4, mix(_swing(0.36, 750), after(0.2, shaped(noise(0.2, 500, 250), 0.5, 0.03)))),
        "PickUp": (0.45, _chimes((81, 88), 0.07, 0.3)),
        "Death": (0.6, mix(shaped(tone(0.6, 210, 150, 60, harmonics=BRASS), 0.4, 0.03, 1.5), _swing(0.5, 600),
                           after(0.78, _thud(0.28, 70, 1.2)))),
        "Click": (0.35, mix(_tick(1100, 0.5), shaped(tone(0.07, 880)))),
        "Win": (0.6, _fanfare((0, 0.14, 62), (0.15, 0.14, 66), (0.3, 0.14, 69), (0.45, 0.32, 74, 66),
                              (0.78, 0.14, 73, 69), (0.94, 1.2, 78, 74, 69, 50))),
        "Lose": (0.55, _fanfare((0, 0.42, 65, 50), (0.42, 0.42, 64, 49), (0.84, 0.42, 61, 45),
                                (1.26, 1.3, 62, 53, 38))),
    }
