"""Spells, guards, the crossbow, drawing a weapon, and being struck."""

from animation.clip import REST, breathing, keyed
from animation.pose import leaning

_SPELLS = [
    keyed("Cast", {  # thrown from the left hand, so the right keeps its weapon
        0: {},
        0.2: dict(leaning((-0.03, -0.09, -0.06), -5, -48), left_arm=(55, 60, 0.5, 30), right_arm=(45, 5, 0.8, 20)),
        0.32: dict(leaning((0, -0.13, 0.16), 12, 42), left_arm=(94, -6, 1, 30), left_twist=55,
                   right_arm=(-25, 35, 0.9, 15), left_foot=(-0.16, 0, 0.36, 0, -4)),
        0.48: dict(leaning((0, -0.14, 0.18), 13, 46), left_arm=(97, -6, 0.96, 30)),
        0.75: REST,
    }),
    keyed("CastRaised", {
        0: {},
        0.25: dict(leaning((0, -0.2, -0.04), 24), head=(25, 0, 0), left_arm=(45, -22, 0.66, 45),
                   right_arm=(45, -14, 0.66, 35), blade=(165, 10, 1)),
        0.5: dict(leaning((0, 0.02, 0.03), -15), head=(-28, 0, 0), left_arm=(165, 28, 0.99, 20),
                  right_arm=(142, 26, 0.97, 10), blade=(190, 14, 1), left_foot=(-0.15, 0, 0.07, 22, -10),
                  right_foot=(0.15, 0, -0.07, 22, 16)),
        0.78: dict(leaning((0, 0.01, 0.03), -12), head=(-22, 0, 0), left_arm=(160, 36, 0.96, 20),
                   right_arm=(138, 32, 0.94, 10)),
        1.15: REST,
    }),
]

_BRACED = dict(left_foot=(-0.19, 0, 0.2, 0, -6), right_foot=(0.2, 0, -0.2, 0, 30))
_BLOCK = dict(leaning((0, -0.13, -0.02), 8, 8), **_BRACED, right_arm=(80, 4, 0.74, 40), blade=(172, -66, 1),
              left_arm=(84, -6, 0.66, 25))
_SHIELD_BLOCK = dict(leaning((0, -0.15, -0.02), 12, 28), **_BRACED, left_arm=(76, -46, 0.72, 78), left_twist=-72,
                     right_arm=(10, 40, 0.72, 20), blade=(118, 4, 1))


def _jolt(name, guard, **pushed):
    return keyed(name, {0: guard, 0.07: pushed, 0.16: dict(hips=(0, -0.19, -0.11)), 0.4: {**REST, **guard}})


_GUARDS = [
    breathing("Block", _BLOCK, 1.6),
    _jolt("BlockHit", _BLOCK, **leaning((0, -0.17, -0.13), -9, 14), right_arm=(90, 8, 0.55, 40), blade=(205, -58, 1),
          left_arm=(90, 0, 0.52, 25)),
    breathing("ShieldBlock", _SHIELD_BLOCK, 1.6),
    _jolt("ShieldBlockHit", _SHIELD_BLOCK, **leaning((0, -0.18, -0.13), -5, 18), left_arm=(88, -48, 0.62, 78)),
    keyed("Parry", {
        0: _BLOCK,
        0.05: dict(leaning((0, -0.16, -0.04), 10, -22), right_arm=(76, -28, 0.68, 45), blade=(180, -64, 1)),
        0.15: dict(leaning((0.02, -0.1, 0.08), -4, 32, 6), right_arm=(118, 52, 0.96, 40), blade=(178, 22, 1),
                   left_arm=(20, 48, 0.9, 20)),
        0.27: dict(right_arm=(112, 66, 0.92, 30), blade=(190, 38, 1)),
        0.55: REST,
    }),
]

_AIM = dict(leaning((0, -0.06, 0), 4, 30), head=(4, 0, -5), right_arm=(86, -10, 0.72, 35), blade=(180, 0, 1), aim=1,
            left_arm=(80, -30, 0.8, 20), support=(0, -0.01, 0.17, 1))
_CROSSBOW = [
    breathing("Aim", _AIM, 2),
    keyed("Shoot", {
        0: _AIM,
        0.05: _AIM,
        0.1: dict(leaning((0, -0.06, -0.04), -5, 36), right_arm=(98, -8, 0.6, 35), blade=(198, 0, 1)),
        0.4: _AIM,
    }),
    keyed("Reload", {
        0: _AIM,
        0.2: dict(leaning((0, -0.08, 0), 13, 14), head=(28, 4, 0), right_arm=(42, -16, 0.8, 25), blade=(150, -12, 1),
                  left_arm=(45, -20, 0.8, 35), support=(0, 0.17, 0.26, 1)),
        0.45: dict(leaning((0, -0.06, -0.03), 2, 4), head=(24, 4, 0), support=(0, 0.17, 0.02, 1)),
        0.66: dict(leaning((0, -0.08, 0), 8, -12), left_arm=(-12, 16, 0.8, 30), support=(0, 0.17, 0.1, 0)),
        0.88: dict(leaning((0, -0.08, 0), 12, 16), head=(28, 4, 0), left_arm=(50, -20, 0.8, 35),
                   support=(0, 0.18, 0.2, 1)),
        1.2: _AIM,
    }),
]

_OVER_SHOULDER = dict(leaning((0, -0.05, 0), 7, 14), head=(6, 16, 0), right_arm=(208, 0, 0.42, 25), blade=(335, -26, 1))
_HELD_HIGH = dict(leaning((0, -0.04, 0), -2, 4), right_arm=(150, 22, 0.84, 15), blade=(235, 8, 1))
_DRAWING = [
    keyed("Equip", {0: {}, 0.12: _HELD_HIGH, 0.25: _OVER_SHOULDER, 0.38: _HELD_HIGH,
                    0.5: dict(leaning((0, -0.07, 0), 7, -8), right_arm=(36, 30, 0.94, 15), blade=(105, 25, 1)),
                    0.7: REST}),
    keyed("Unequip", {0: {}, 0.2: _HELD_HIGH, 0.35: _OVER_SHOULDER, 0.4: {},
                      0.54: dict(right_arm=(90, 25, 0.62, 15), blade=(200, 8, 0)), 0.7: REST}),
]

_STRUCK = [
    keyed("Hit", {
        0: {},
        0.07: dict(leaning((0, -0.06, -0.1), -19, -16, 5), head=(8, 6, 0), left_arm=(38, 30, 0.8, 25),
                   right_arm=(32, 34, 0.84, 25)),
        0.16: dict(leaning((0, -0.11, -0.12), -10, -10), head=(-22, -10, 6)),
        0.3: dict(leaning((0, -0.08, -0.04), 9, 3), left_arm=(12, 18, 0.9, 15), right_arm=(14, 18, 0.9, 15)),
        0.45: REST,
    }),
    keyed("Death", {
        0: {},
        0.12: dict(leaning((0, -0.04, -0.1), -24, -14), head=(-30, 0, 0), left_arm=(60, 42, 0.9, 20),
                   right_arm=(55, 48, 0.9, 20)),
        0.42: dict(leaning((0, -0.26, -0.22), 24, 12), head=(32, 10, 8), left_arm=(22, 14, 0.92, 15),
                   right_arm=(20, 26, 0.94, 15), right_foot=(0.17, 0, -0.3, 0, 20), grounded=1),
        0.64: dict(leaning((0, -0.36, -0.45), 22, 5), tumble=(-42, 0, 0), left_arm=(70, 35, 0.9, 15),
                   right_arm=(65, 45, 0.9, 15), left_foot=(-0.17, 0, -0.32, 0, -12),
                   right_foot=(0.17, 0, -0.45, 0, 20)),
        0.82: dict(leaning((0, -0.1, -0.62), 0), head=(16, 0, 0), tumble=(-90, 0, 0), left_arm=(40, 55, 0.95, 0),
                   right_arm=(35, 62, 0.95, 0), blade=(60, 15, 0.5), left_foot=(-0.2, 0.06, -0.42, 15, -15),
                   right_foot=(0.2, 0.1, -0.4, 15, 20)),
        0.95: dict(leaning((0, -0.08, -0.66), 6), grounded=0.95, left_arm=(-8, 60, 0.96, 0),
                   right_arm=(-6, 66, 0.96, 0)),
        1.15: dict(leaning((0, -0.04, -0.67), 1), head=(0, 40, 0), grounded=1, left_arm=(-18, 55, 0.99, 0),
                   right_arm=(-14, 52, 0.99, 0), blade=(-4, 5, 1), left_foot=(-0.24, -0.02, -0.78, 25, -35),
                   right_foot=(0.18, 0.03, -0.78, 30, 35)),
        1.4: {},
    }),
]

CLIPS = _SPELLS + _GUARDS + _CROSSBOW + _DRAWING + _STRUCK
