"""Clips: a pose for every moment, from a function or from key poses, and their baking into bone tracks."""

from dataclasses import dataclass
from typing import Callable

from animation.pose import Figure, Pose
from animation.skeleton import PARENT
from modelling.gltf import Animation
from modelling.space import FORWARD, clamp, sin

_SAMPLES_PER_SECOND = 40
REST = Pose()._asdict()


@dataclass
class Clip:
    name: str
    length: float
    pose_at: Callable
    loop: bool = False
    footsteps: tuple = ()

    def bake(self):
        count = round(self.length * _SAMPLES_PER_SECOND)
        times = [self.length * index / count for index in range(count + 1)]
        poses = [self.pose_at(time) for time in times]
        figures = [Figure(pose) for pose in poses]
        rotations = {bone: _unbroken([each.local_rotation(bone) for each in figures]) for bone in list(PARENT)[1:]}
        positions = {"Hips": [figure.position["Hips"] for figure in figures]}
        travels = poses[-1].travel != 0
        if travels:
            positions["Root"] = [FORWARD * pose.travel for pose in poses]
        events = [{"time": round(time, 3), "name": "TarqFootStep"} for time in self.footsteps]
        extras = {"loop": self.loop, "rootMotion": travels, "events": events}
        return Animation(self.name, times, rotations, positions, extras)


def _unbroken(rotations):
    for index in range(1, len(rotations)):
        rotations[index] = rotations[index].nearest_to(rotations[index - 1])
    return rotations


def hermite(start, end, start_slope, end_slope, t):
    ease = t * t * (3 - 2 * t)
    return start + (end - start) * ease + t * (1 - t) * (start_slope * (1 - t) - end_slope * t)


def _slope(times, values, index):
    """Flows through a key on the way somewhere and rests at a turning point, so that no curve overshoots."""
    if index in (0, len(times) - 1):
        return 0
    before, after = ((values[i + 1] - values[i]) / (times[i + 1] - times[i]) for i in (index - 1, index))
    return 2 * before * after / (before + after) if before * after > 0 else 0


def _interpolate(times, values, index, t):
    if isinstance(values[0], tuple):
        return tuple(_interpolate(times, column, index, t) for column in zip(*values))
    slopes = (_slope(times, values, key) * (times[index + 1] - times[index]) for key in (index, index + 1))
    return hermite(values[index], values[index + 1], *slopes, t)


def _stepping(foot, start, end, t):
    """A foot that changes place between two keys is lifted over the ground instead of sliding."""
    distance = abs(end[0] - start[0]) + abs(end[2] - start[2])
    lift = min(0.09, distance * 0.35) * sin(180 * t) if start[1] == end[1] == 0 else 0
    return (foot[0], foot[1] + lift, *foot[2:])


def keyed(name, keys, **options):
    """A clip from {time: controls}; each key changes the one before it, and the first changes the resting pose."""
    times, poses = list(keys), []
    for controls in keys.values():
        poses.append((poses[-1] if poses else Pose())._replace(**controls))

    def pose_at(time):
        index = max(key for key in range(len(times) - 1) if times[key] <= time)
        t = clamp((time - times[index]) / (times[index + 1] - times[index]))
        pose, start, end = Pose(*_interpolate(times, poses, index, t)), poses[index], poses[index + 1]
        return pose._replace(left_foot=_stepping(pose.left_foot, start.left_foot, end.left_foot, t),
                             right_foot=_stepping(pose.right_foot, start.right_foot, end.right_foot, t))

    return Clip(name, times[-1], pose_at, **options)


def breathing(name, controls, length=2.4):
    """A loop that holds one stance and keeps it alive."""
    stance = Pose(**controls)

    def nudged(values, *changes):
        return tuple(value + change for value, change in zip(values, changes + (0,) * len(values)))

    def pose_at(time):
        phase = 360 * time / length
        breath, trailing = sin(phase), sin(phase - 50) + sin(50)
        return stance._replace(
            hips=nudged(stance.hips, 0, -0.011 * breath),
            torso=nudged(stance.torso, 1.6 * trailing),
            head=nudged(stance.head, 1.2 * trailing),
            left_arm=nudged(stance.left_arm, 1.5 * breath, -trailing),
            right_arm=nudged(stance.right_arm, 1.5 * breath, -trailing),
        )

    return Clip(name, length, pose_at, loop=True)
