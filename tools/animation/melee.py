"""Blows: each winds up, strikes fast, follows through and settles back into the resting pose."""

from animation.clip import REST, keyed
from animation.pose import leaning

_LUNGE = dict(left_foot=(-0.17, 0, 0.42, 0, -4), right_foot=(0.15, 0, -0.07, 28, 16))
_PASSING_LUNGE = dict(right_foot=(0.19, 0, 0.46, 0, 8), left_foot=(-0.15, 0, 0.07, 24, -10))
_LEFT_GUARD, _RIGHT_GUARD = (72, -4, 0.5, 20), (68, -6, 0.5, 20)
_BOTH_HANDS = (0, -0.13, 0, 1)
_LOOSE_WRIST = (112, 55, 0)

CLIPS = [
    keyed("Strike1", {  # forehand, from the right shoulder down to the left
        0: {},
        0.16: dict(leaning((0.04, -0.07, -0.05), -4, 52, 6), right_arm=(128, 62, 0.72, 10), blade=(235, 40, 1),
                   left_arm=(70, -15, 0.8, 30)),
        0.22: dict(leaning((0.02, -0.1, 0.06), 4, 25), right_arm=(112, 42, 0.92, 0), blade=(165, 58, 1)),
        0.27: dict(leaning((0, -0.15, 0.17), 14, -15), **_LUNGE, right_arm=(76, -14, 0.99, -20), blade=(104, 12, 1),
                   left_arm=(10, 35, 0.8, 20)),
        0.36: dict(leaning((-0.03, -0.18, 0.21), 22, -55, -5), right_arm=(40, -58, 0.96, -10), blade=(82, -52, 1),
                   left_arm=(-40, 30, 0.85, 20)),
        0.46: dict(leaning((-0.03, -0.17, 0.2), 19, -50, -4), right_arm=(38, -54, 0.9, 10), blade=(98, -56, 1)),
        0.72: REST,
    }),
    keyed("Strike2", {  # backhand, level, from left to right
        0: {},
        0.16: dict(leaning((-0.04, -0.11, 0), 10, -62), right_arm=(88, -62, 0.66, 45), blade=(215, -50, 1),
                   left_arm=(-20, 25, 0.8, 20)),
        0.22: dict(leaning((0, -0.13, 0.12), 12, -35), right_arm=(84, -14, 0.9, 60), blade=(130, -64, 1)),
        0.27: dict(leaning((0.02, -0.16, 0.24), 12, 5), **_PASSING_LUNGE, right_arm=(82, 28, 0.99, 70),
                   blade=(100, -8, 1), left_arm=(10, 45, 0.9, 20)),
        0.36: dict(leaning((0.05, -0.16, 0.28), 6, 46, 6), right_arm=(90, 100, 0.98, 60), blade=(135, 52, 1),
                   left_arm=(45, 60, 0.95, 20)),
        0.46: dict(leaning((0.05, -0.15, 0.27), 6, 42, 4), right_arm=(62, 88, 0.95, 40), blade=(140, 48, 1)),
        0.72: REST,
    }),
    keyed("Strike3", {  # a hop and a two-handed cut from overhead
        0: {},
        0.14: dict(leaning((0, -0.2, -0.04), 14, 22), right_arm=(75, -8, 0.66, 25), blade=(180, 10, 1),
                   left_arm=(70, -20, 0.7, 30), support=_BOTH_HANDS),
        0.31: dict(leaning((0, 0.24, 0.08), -16, 10), right_arm=(172, -20, 0.88, 30), blade=(278, 0, 1),
                   left_arm=(165, -20, 0.8, 30), left_foot=(-0.15, 0.48, 0.26, 20, -6),
                   right_foot=(0.15, 0.34, -0.2, 50, 12)),
        0.38: dict(leaning((0, 0.08, 0.16), 6, 0), right_arm=(132, -24, 0.97, 25), blade=(188, 0, 1)),
        0.44: dict(leaning((0, -0.25, 0.2), 30, -6), right_arm=(54, -24, 0.97, 20), blade=(94, 0, 1),
                   left_arm=(50, -20, 0.8, 25), left_foot=(-0.18, 0, 0.5, 0, -4), right_foot=(0.16, 0, -0.26, 38, 14)),
        0.52: dict(leaning((0, -0.34, 0.22), 40, -8), right_arm=(28, -24, 0.95, 20), blade=(70, 0, 1)),
        0.68: dict(leaning((0, -0.29, 0.2), 33, -6), right_arm=(32, -22, 0.92, 20), blade=(80, 0, 1)),
        1.0: REST,
    }, footsteps=[0.44]),
    keyed("Punch1", {  # left jab
        0: {},
        0.15: dict(leaning((0, -0.09, -0.05), 4, -22), left_arm=(40, 22, 0.46, 25), right_arm=_RIGHT_GUARD,
                   blade=_LOOSE_WRIST),
        0.25: dict(leaning((0, -0.12, 0.2), 14, 42), **_LUNGE, left_arm=(92, -8, 1, 40), left_twist=45),
        0.34: dict(leaning((0, -0.13, 0.22), 15, 45), left_arm=(90, -9, 0.97, 40)),
        0.45: dict(leaning((0, -0.1, 0.13), 9, 15), left_arm=_LEFT_GUARD, left_twist=0),
        0.65: REST,
    }),
    keyed("Punch2", {  # right cross
        0: {},
        0.22: dict(leaning((0.04, -0.1, -0.08), -4, 55), right_arm=(45, 75, 0.5, 45), left_arm=(85, -15, 0.8, 25),
                   blade=_LOOSE_WRIST),
        0.33: dict(leaning((0, -0.16, 0.22), 20, -42), **_LUNGE, right_arm=(94, -4, 1, 75),
                   left_arm=(25, 25, 0.52, 20)),
        0.44: dict(leaning((-0.02, -0.18, 0.25), 25, -58), right_arm=(84, -28, 0.92, 75)),
        0.58: dict(leaning((0, -0.12, 0.15), 12, -20), right_arm=_RIGHT_GUARD),
        0.8: REST,
    }),
    keyed("Slam", {  # a long, plain warning, then the hammer's head meets the ground
        0: {},
        0.22: dict(leaning((0, -0.17, -0.03), 18, 25), right_arm=(48, -14, 0.76, 25), blade=(140, 10, 1),
                   left_arm=(50, -20, 0.7, 30), support=_BOTH_HANDS),
        0.52: dict(leaning((0, -0.03, -0.07), -17, 12), right_arm=(168, -20, 0.88, 30), blade=(262, 4, 1),
                   left_arm=(165, -20, 0.8, 30), left_foot=(-0.18, 0.16, 0.2, -5, -8)),
        0.66: dict(leaning((0, -0.02, -0.05), -23, 10), right_arm=(180, -20, 0.88, 30), blade=(284, 2, 1),
                   left_foot=(-0.2, 0.24, 0.28, -8, -8)),
        0.74: dict(leaning((0, -0.12, 0.08), 6, 0), right_arm=(128, -24, 0.97, 25), blade=(185, 0, 1)),
        0.8: dict(leaning((0, -0.32, 0.14), 44, -4), right_arm=(32, -24, 0.97, 20), blade=(78, 0, 1),
                  left_arm=(35, -20, 0.8, 25), left_foot=(-0.24, 0, 0.44, 0, -10), right_foot=(0.15, 0, -0.07, 22, 16)),
        0.88: dict(leaning((0, -0.37, 0.14), 48, -4), right_arm=(34, -24, 0.93, 20), blade=(81, 0, 1)),
        1.12: dict(leaning((0, -0.32, 0.12), 41, -4), right_arm=(32, -24, 0.95, 20), blade=(77, 0, 1)),
        1.55: REST,
    }, footsteps=[0.8]),
]
