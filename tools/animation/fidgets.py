"""What someone does while waiting. Each clip starts and ends at rest."""

from animation.clip import REST, keyed
from animation.pose import leaning

_FIST_UP = dict(leaning((0, -0.01, 0), -6), head=(-14, 0, 0), left_arm=(168, 18, 0.98, 20))
_FIST_DOWN = dict(leaning((0, -0.1, 0), 5), left_arm=(120, 30, 0.55, 30))
_ARMS_UP = dict(left_arm=(172, 8, 0.98, 10), right_arm=(172, 8, 0.98, 10), blade=(180, 0, 0))

CLIPS = [
    keyed("LookAround", {
        0: {},
        0.6: dict(leaning((-0.03, -0.04, 0), 2, -28), head=(-4, -68, 0)),
        1.1: {},
        1.9: dict(leaning((0.03, -0.04, 0), 2, 28), head=(-4, 68, 0)),
        2.4: {},
        3: REST,
    }),
    keyed("Stretch", {
        0: {},
        0.7: dict(leaning((0, -0.01, 0.02), -10), **_ARMS_UP),
        1.3: leaning((0.06, -0.03, 0), -4, 0, 18),
        2: leaning((-0.06, -0.03, 0), -4, 0, -18),
        2.8: REST,
    }),
    keyed("Cheer", {0: {}, 0.3: _FIST_UP, 0.55: _FIST_DOWN, 0.8: _FIST_UP, 1.05: _FIST_DOWN, 1.3: _FIST_UP, 1.9: REST}),
]
