"""Walking and running. A planted foot moves at exactly the gait's speed, so at that speed nothing slides."""

from dataclasses import dataclass

from animation.clip import Clip, breathing, hermite
from animation.pose import Pose
from animation.skeleton import SIDES
from modelling.space import FORWARD, RIGHT, cos, euler, lerp, sin, smoothstep

_FIRST_STEP = 0.1  # share of the cycle; keeps the footstep events clear of the loop's seam


@dataclass
class Gait:
    name: str
    speed: float  # metres a second
    length: float  # seconds for two steps
    contact: float  # share of the cycle that a foot is planted
    lift: float
    crouch: float
    bounce: float  # positive sinks onto the planted foot, as in a run; negative vaults over it, as in a walk
    lean: float
    arm_swing: float
    arm_reach: float
    trail: float = 0.0  # how far behind the hips the middle of the stride lies
    heading: float = 0.0  # direction of travel
    hip_turn: float = 0.0

    def clip(self):
        footsteps = [(_FIRST_STEP + half) * self.length for half in (0, 0.5)]
        return Clip(self.name, self.length, self._pose_at, loop=True, footsteps=footsteps)

    def _foot(self, phase, sign):
        half_stride = self.speed * self.length * self.contact / 2
        backwards = abs(self.heading) > 90
        landing, leaving = (25, 0) if backwards else (-14, 42)
        if phase < self.contact:
            t = phase / self.contact
            along, lift = lerp(half_stride, -half_stride, t), 0
            pitch = landing * (1 - smoothstep(0, 0.3, t)) + leaving * smoothstep(0.5, 1, t)
        else:
            t = (phase - self.contact) / (1 - self.contact)
            slope = -min(self.speed * self.length * (1 - self.contact), 1.7)
            along = hermite(-half_stride, half_stride, slope, slope * 0.8, t)
            lift = self.lift * sin(180 * t**0.8)
            pitch = lerp(leaving, landing, smoothstep(0.3, 0.95, t)) + lift * 90 * (1 - t)
        at = euler(0, self.heading).apply(FORWARD) * (along - self.trail)
        at += euler(0, self.hip_turn).apply(RIGHT) * (0.1 * sign)
        return (at.x, lift, at.z, pitch, self.hip_turn + 4 * sign)

    def _arm(self, swing):
        bent = 1 - self.arm_reach
        return (bent * 45 + self.arm_swing * swing, 17 - 6 * swing, self.arm_reach - bent * 0.4 * swing, 12)

    def _pose_at(self, time):
        phase = (time / self.length - _FIRST_STEP) % 1
        planted = 360 * (phase - self.contact / 2)  # 0 while the left foot is under the body
        swing = -sin(planted) * (-1 if abs(self.heading) > 90 else 1)  # 1 while the left leg leads
        twist = self.arm_swing * 0.28 * swing
        return Pose(
            hips=(-0.015 * cos(planted), -self.crouch - self.bounce * cos(2 * planted), 0),
            pelvis=(self.lean * 0.6, self.hip_turn + twist * 0.7, -2.5 * cos(planted)),
            torso=(self.lean + 1.5 * cos(2 * planted - 40), self.hip_turn * 0.2 - twist, -self.hip_turn * 0.08),
            head=(self.lean * 0.25, 0, 0),
            left_arm=self._arm(-swing),
            right_arm=self._arm(swing * 0.7),
            blade=(112 + self.lean + self.arm_swing * 0.35 * swing, 38, 0.8),
            left_foot=self._foot(phase, SIDES["Left"]),
            right_foot=self._foot((phase + 0.5) % 1, SIDES["Right"]),
        )


_JOG = dict(speed=3, length=0.64, contact=0.36, lift=0.17, crouch=0.1, bounce=0.022, arm_swing=18, arm_reach=0.76)
GAITS = [
    Gait("Walk", 1.6, 0.9, 0.55, lift=0.07, crouch=0.045, bounce=-0.022, lean=4, arm_swing=22, arm_reach=0.94,
         trail=0.04),
    Gait("Run", 5, 0.64, 0.26, lift=0.34, crouch=0.075, bounce=0.035, lean=14, arm_swing=48, arm_reach=0.74, trail=0.1),
    Gait("Sprint", 8, 0.52, 0.21, lift=0.44, crouch=0.1, bounce=0.03, lean=26, arm_swing=64, arm_reach=0.72,
         trail=0.14),
    Gait("StrafeLeft", lean=6, heading=-90, hip_turn=-58, **_JOG),
    Gait("StrafeRight", lean=6, heading=90, hip_turn=58, **_JOG),
    Gait("StrafeBack", lean=3, heading=180, **_JOG),
]
CLIPS = [breathing("Idle", {})] + [gait.clip() for gait in GAITS]
