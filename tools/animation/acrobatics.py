"""Jumping, rolling and parkour. The game carries the character along its path; these clips only pose it."""

from animation.clip import REST, Clip, keyed
from animation.pose import leaning
from modelling.space import smoothstep

_ROLL_DISTANCE = 3.5
_AIRBORNE = dict(leaning((0, 0, 0), 7), head=(12, 0, 0), left_arm=(40, 62, 0.9, 20), right_arm=(30, 58, 0.9, 20),
                 blade=(125, 35, 0.8), left_foot=(-0.14, 0.2, 0.16, 20, -8), right_foot=(0.14, 0.1, -0.16, 42, 10))
_TUCKED = dict(hips=(0, 0, 0), pelvis=(15, 0, 0), torso=(62, 0, 0), head=(85, 0, 0), left_arm=(20, 12, 0.72, 25),
               right_arm=(20, 22, 0.72, 25), blade=(120, 75, 1), left_foot=(-0.12, 0.52, 0.1, 50, 0),
               right_foot=(0.12, 0.5, 0.06, 50, 0))
_CROUCHED = dict(leaning((0, -0.36, -0.06), 34), left_arm=(35, 32, 0.9, 20), right_arm=(25, 38, 0.9, 20),
                 left_foot=REST["left_foot"], right_foot=REST["right_foot"])
_SOMERSAULT = dict(tumble=(360, 0, 0))

_JUMPS = [
    keyed("Jump", {
        0: dict(leaning((0, -0.17, 0), 18), left_arm=(-30, 18, 0.9, 15), right_arm=(-25, 20, 0.9, 15)),
        0.12: dict(leaning((0, 0.04, 0), -4, 10), left_arm=(125, 18, 0.8, 15), right_arm=(-20, 36, 0.9, 15),
                   left_foot=(-0.12, 0.01, -0.12, 52, -5), right_foot=(0.13, 0.3, 0.18, 25, 8)),
        0.3: dict(leaning((0, 0.04, 0), 6, 8), left_arm=(100, 36, 0.8, 15), left_foot=(-0.12, 0.22, -0.24, 60, -5),
                  right_foot=(0.13, 0.42, 0.2, 20, 8)),
        0.6: _AIRBORNE,
    }),
    keyed("DoubleJump", {
        0: _AIRBORNE,
        0.12: dict(_TUCKED, tumble=(55, 0, 0)),
        0.36: dict(tumble=(275, 0, 0)),
        0.55: {**_AIRBORNE, **_SOMERSAULT},
    }),
    keyed("Fall", {
        0: _AIRBORNE,
        0.4: dict(leaning((0, 0, 0), 4, 5), left_arm=(70, 72, 0.92, 20), right_arm=(55, 70, 0.92, 20),
                  left_foot=(-0.15, 0.12, 0.04, 30, -8), right_foot=(0.15, 0.2, -0.04, 32, 10)),
        0.8: _AIRBORNE,
    }, loop=True),
    keyed("Land", {
        0: dict(left_arm=_AIRBORNE["left_arm"], right_arm=_AIRBORNE["right_arm"]),
        0.1: _CROUCHED,
        0.4: REST,
    }, footsteps=[0.03]),
]

_DODGE = keyed("Dodge", {
    0: {},
    0.08: dict(_CROUCHED, left_arm=(70, 10, 0.9, 20), blade=(120, 60, 1), grounded=1),
    0.2: dict(_TUCKED, tumble=(85, 0, 0)),
    0.42: dict(tumble=(280, 0, 0)),
    0.54: {**_CROUCHED, **_SOMERSAULT},
    0.75: {**REST, **_SOMERSAULT},
}, footsteps=[0.54])


def _travelling_dodge(time):
    return _DODGE.pose_at(time)._replace(travel=_ROLL_DISTANCE * smoothstep(0, 0.68, time))


_PARKOUR = [
    keyed("Vault", {  # the origin passes over the obstacle's top at 40%
        0: dict(leaning((0, -0.12, 0), 18), left_arm=(60, 10, 0.9, 15)),
        0.16: dict(leaning((0, -0.2, 0), 32, 0, 14), left_arm=(40, 4, 0.98, 10), right_arm=(50, 55, 0.9, 20),
                   blade=(150, 45, 1), left_foot=(0.05, 0.05, -0.25, 50, 0), right_foot=(0.3, 0.18, 0.1, 25, 10)),
        0.36: dict(hips=(0.14, -0.55, 0), pelvis=(-18, 20, 42), torso=(16, -5, 44), head=(5, 0, 12),
                   left_arm=(2, 6, 0.88, 10), right_arm=(120, 60, 0.92, 20), blade=(200, 30, 1),
                   left_foot=(0.62, 0.06, 0.34, 0, 40), right_foot=(0.74, 0.24, 0.3, 0, 45)),
        0.58: dict(leaning((0.04, -0.2, 0), -6, 0, 12), left_arm=(-40, 40, 0.95, 10), right_arm=(50, 60, 0.9, 20),
                   blade=(140, 35, 1), left_foot=(-0.02, 0.12, 0.42, -5, 0), right_foot=(0.24, 0.2, 0.2, 20, 12)),
        0.8: dict(_CROUCHED, hips=(0, -0.22, 0)),
        0.9: dict(REST, **leaning((0, -0.12, 0), 14)),
    }, footsteps=[0.82]),
    keyed("Climb", {  # the origin reaches a ledge about 2 m up at 70%
        0: dict(leaning((0, -0.1, 0), 6), left_arm=(120, 10, 0.8, 15), right_arm=(110, 14, 0.8, 15),
                blade=(200, 50, 1)),
        0.12: dict(leaning((0, -0.1, 0), 4), head=(-25, 0, 0), left_arm=(135, 6, 0.95, 20),
                   right_arm=(135, 8, 0.95, 20), left_foot=(-0.13, 0.2, 0.14, 10, -5),
                   right_foot=(0.13, -0.08, -0.05, 45, 5)),
        0.35: dict(leaning((0, -0.3, -0.08), 18), left_arm=(62, 14, 0.56, 50), right_arm=(62, 16, 0.56, 50),
                   blade=(150, 60, 1), left_foot=(-0.13, -0.26, -0.04, 40, -5), right_foot=(0.13, 0.06, 0.06, 25, 5)),
        0.55: dict(leaning((0, -0.42, -0.2), 48), left_arm=(-2, 10, 0.9, 20), right_arm=(-2, 14, 0.9, 20),
                   blade=(95, 40, 1), left_foot=(-0.2, 0.04, -0.1, 30, -15), right_foot=(0.13, -0.36, -0.22, 50, 5)),
        0.72: dict(leaning((0, -0.5, -0.12), 58), left_arm=(10, 12, 0.98, 15), right_arm=(10, 18, 0.98, 15),
                   left_foot=REST["left_foot"], right_foot=(0.15, 0.02, -0.24, 45, 10)),
        1.0: REST,
    }, footsteps=[0.72]),
    keyed("Slide", {
        0: dict(leaning((0, -0.14, 0), 14)),
        0.18: dict(hips=(0, -0.75, 0), pelvis=(-58, 14, 0), torso=(-48, -8, 8), head=(-8, 0, 0),
                   left_arm=(-35, 32, 0.82, 10), right_arm=(70, 45, 0.85, 20), blade=(115, 15, 1),
                   left_foot=(-0.12, 0, 0.46, -10, -15), right_foot=(0.12, 0, 0.72, -45, 8)),
        0.6: dict(hips=(0, -0.76, 0), torso=(-54, -8, 8), right_arm=(60, 55, 0.9, 20)),
        0.78: dict(_CROUCHED, left_foot=(-0.15, 0, 0.1, 0, -10), right_foot=(0.15, 0, 0.2, 0, 12)),
        0.95: REST,
    }, footsteps=[0.78]),
]

CLIPS = _JUMPS + [_DODGE, Clip("DodgeTravel", _DODGE.length, _travelling_dodge, footsteps=_DODGE.footsteps)] + _PARKOUR
