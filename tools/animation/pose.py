"""A pose as a few controls that interpolate well, and the solver that turns them into bone rotations."""

import math
from typing import NamedTuple

from animation.skeleton import GRIP_OFFSET, GRIP_ROTATION, PARENT, REST, SIDES, offset
from modelling.space import FORWARD, ORIGIN, RIGHT, UP, Rotation, Vec, about, clamp, euler, facing, lerp

_ARM_LENGTH = (REST["RightUpperArm"] - REST["RightHand"]).length()
_HEEL = Vec(0, 0, -0.07)
_BALL = Vec(0, 0, 0.12)
# How far the flesh round a joint reaches, for poses that lie or roll on the ground.
_PADDING = {"Hips": 0.13, "Chest": 0.15, "UpperChest": 0.16, "Head": 0.15, "LeftLowerLeg": 0.07, "RightLowerLeg": 0.07,
            "LeftFoot": 0.09, "RightFoot": 0.09, "LeftToes": 0.02, "RightToes": 0.02}


class Pose(NamedTuple):
    """Directions are (raise, out): raise 0 is down, 90 the character's forward and 180 up; out is to the side."""

    hips: tuple = (0, -0.035, 0)  # offset from rest
    pelvis: tuple = (0, 0, 0)  # Euler angles
    torso: tuple = (3, 0, 0)  # Euler angles of the shoulders in the character's frame
    head: tuple = (0, 0, 0)  # likewise
    left_arm: tuple = (8, 13, 0.94, 15)  # shoulder to wrist: raise, out, share of full reach, elbow turned outwards
    right_arm: tuple = (12, 14, 0.91, 15)
    blade: tuple = (112, 55, 0.6)  # where the right hand's weapon points: raise, out, 0 (loose wrist) to 1 (exactly)
    left_twist: float = 0  # the left fist about its forearm, thumb inwards
    aim: float = 0  # 1 turns the right knuckles, and so a crossbow, straight ahead
    support: tuple = (0, -0.13, 0, 0)  # the left hand on the weapon: x, y, z in it, and 0 (free) to 1 (holding)
    left_foot: tuple = (-0.15, 0, 0.07, 0, -10)  # x, lift, z, pitch (heel up), yaw
    right_foot: tuple = (0.15, 0, -0.07, 0, 16)
    tumble: tuple = (0, 0, 0)  # Euler angles that turn the finished pose about the hips
    grounded: float = 0  # 1 sets the finished pose down on whatever is lowest
    travel: float = 0  # root motion, metres forward


def leaning(hips, pitch, yaw=0, roll=0):
    """Controls that lean and turn the whole body, while the eyes stay on the opponent."""
    pelvis, head = (pitch * 0.45, yaw * 0.5, 0), (pitch * 0.3, yaw * 0.2, 0)
    return dict(hips=hips, pelvis=pelvis, torso=(pitch, yaw, roll), head=head)


def _direction_frame(raised, out, sign):
    return about(RIGHT, -raised) * about(FORWARD, out * sign)


class Figure:
    """A solved pose: every bone's rotation and position in the character's frame."""

    def __init__(self, pose):
        self.rotation = {"Root": Rotation()}
        self.position = {"Root": ORIGIN}
        self._solve_trunk(pose)
        self._solve_leg("Left", *pose.left_foot)
        self._solve_leg("Right", *pose.right_foot)
        self._solve_right_arm(pose)
        self._solve_left_arm(pose)
        self._tumble(euler(*pose.tumble), pose.grounded)

    def local_rotation(self, bone):
        return self.rotation[PARENT[bone]].inverse() * self.rotation[bone]

    def _joint(self, bone):
        return self.position[PARENT[bone]] + self.rotation[PARENT[bone]].apply(offset(bone))

    def _set(self, bone, rotation):
        self.position[bone], self.rotation[bone] = self._joint(bone), rotation

    def _solve_trunk(self, pose):
        pelvis, torso, head = euler(*pose.pelvis), euler(*pose.torso), euler(*pose.head)
        self.position["Hips"], self.rotation["Hips"] = REST["Hips"] + pose.hips, pelvis
        for bone, share in (("Spine", 0.4), ("Chest", 0.75), ("UpperChest", 1)):
            self._set(bone, pelvis.blend(torso, share))
        self._set("Neck", torso.blend(head, 0.5))
        self._set("Head", head)
        for side, arm in (("Left", pose.left_arm), ("Right", pose.right_arm)):
            shrug = 16 * clamp((arm[0] - 70) / 100)
            self._set(side + "Shoulder", torso * about(FORWARD, shrug * SIDES[side]))

    def _reach(self, end, target, pole, front):
        """Two-bone IK. The middle joint points to `pole`; `front` is 1 for a knee and -1 for an elbow."""
        lower = PARENT[end]
        upper = PARENT[lower]
        start = self._joint(upper)
        first, second = offset(lower).length(), offset(end).length()
        along = (target - start).unit()
        distance = clamp((target - start).length(), 0.1, (first + second) * 0.999)
        to_middle = (first**2 - second**2 + distance**2) / (2 * distance)
        bend = pole.across(along)
        middle = along * to_middle + bend * math.sqrt(first**2 - to_middle**2)
        hinge = bend.cross(along) * front
        for bone, direction in ((upper, middle), (lower, along * distance - middle)):
            self._set(bone, facing(-direction, direction.cross(hinge)))

    def _solve_leg(self, side, x, lift, z, pitch, yaw):
        level, tilted = euler(0, yaw), euler(pitch, yaw)
        pivot = _BALL if pitch > 0 else _HEEL
        ankle = Vec(x, lift, z) + level.apply(pivot) + tilted.apply(UP * REST[side + "Foot"].y - pivot)
        across = level.blend(self.rotation["Hips"], 0.3).apply(RIGHT)
        self._reach(side + "Foot", ankle, (ankle - self._joint(side + "UpperLeg")).cross(across), 1)
        self._set(side + "Foot", tilted)
        self._set(side + "Toes", level.blend(tilted, clamp(lift / 0.12)) if pitch > 0 else tilted)

    def _arm_goal(self, side, raised, out, reach, elbow):
        frame = _direction_frame(raised, out, SIDES[side])
        wrist = self._joint(side + "UpperArm") + frame.apply(-UP * (reach * _ARM_LENGTH))
        return wrist, (frame * about(UP, -elbow * SIDES[side])).apply(-FORWARD)

    def _solve_right_arm(self, pose):
        self._reach("RightHand", *self._arm_goal("Right", *pose.right_arm), -1)
        forearm = self.rotation["RightLowerArm"]
        raised, out, firmness = pose.blade
        blade = lerp(forearm.apply(FORWARD), _direction_frame(raised, out, 1).apply(-UP), firmness)
        knuckles = lerp(forearm.apply(-UP), FORWARD, pose.aim)
        # Two hands keep the weapon's edge upright, although each forearm slants inwards.
        knuckles = knuckles._replace(x=knuckles.x * (1 - pose.support[3]))
        self._set("RightHand", facing(blade, knuckles) * GRIP_ROTATION.inverse())

    def _solve_left_arm(self, pose):
        *place, holding = pose.support
        right = self.rotation["RightHand"]
        on_weapon = self.position["RightHand"] + (right * GRIP_ROTATION).apply(place)
        free, pole = self._arm_goal("Left", *pose.left_arm)
        self._reach("LeftHand", lerp(free, on_weapon, holding), pole, -1)
        loose = self.rotation["LeftLowerArm"] * about(UP, pose.left_twist)
        # The fist, not the wrist, must close on the weapon: turn it about the weapon to meet its forearm.
        closed = facing(right.apply(FORWARD), loose.apply(-UP)) * GRIP_ROTATION.inverse()
        on_weapon += right.apply(GRIP_OFFSET) - closed.apply(GRIP_OFFSET)
        self._reach("LeftHand", lerp(free, on_weapon, holding), pole, -1)
        self._set("LeftHand", loose.blend(closed, holding))

    def _tumble(self, tumble, grounded):
        hips = self.position["Hips"]
        for bone in list(PARENT)[1:]:
            self.rotation[bone] = tumble * self.rotation[bone]
            self.position[bone] = hips + tumble.apply(self.position[bone] - hips)
        skull = self.position["Head"] + self.rotation["Head"].apply(UP * 0.13)
        clearance = min((skull if bone == "Head" else self.position[bone]).y - pad for bone, pad in _PADDING.items())
        for bone in list(PARENT)[1:]:
            self.position[bone] -= UP * (clearance * grounded)
