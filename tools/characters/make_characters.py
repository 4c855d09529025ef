#!/usr/bin/env python3
"""Writes the fighters' content: the hero, the seven zombie kinds with their entrance
variants, the bar, the potion, the combat effects and every animation they play.

The models are built from simple parts on one skeleton (hips, trunk, head, two arms, two
legs), so one set of clips poses them all; the zombies carry three heads, three bodies and
three leg sets each, and the clips key every variant, whichever one a zombie shows.

    python3 tools/characters/make_characters.py [content folder]

The output is deterministic: running it twice gives the same files.
"""
import json
import math
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "content")
TEMPLATES = os.path.join(ROOT, "templates")
ANIMATIONS = os.path.join(ROOT, "animations")

PARAMETERS = {
    "run": False, "damage": False, "die": False,
    "attack_normal": 0, "attack_special": 0, "attack_s1": 0, "attack_s2": 0,
    "kick": 0, "dash": 0, "dodge": 0,
    "drop": False, "drop_down": False, "down_wake": False, "wake_wait": False,
    "ending_idle": False, "underground": False, "gait": 0,
}

HIP_HEIGHT = 0.92


def write(folder, name, comment, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8") as f:
        f.write("// Made by tools/characters/make_characters.py; edit the script, not this file.\n")
        for line in comment.strip().splitlines():
            f.write("// " + line + "\n")
        json.dump(data, f, indent=1)
        f.write("\n")


def part(name, shape, size, colour, position=(0, 0, 0), offset=(0, 0, 0), rotation=None,
         children=None, active=True):
    obj = {"name": name}
    if not active:
        obj["active"] = False
    obj["position"] = list(position)
    if rotation:
        obj["rotation"] = list(rotation)
    comp = {"type": "ModelPart", "shape": shape, "size": list(size), "colour": colour}
    if any(offset):
        comp["offset"] = list(offset)
    obj["components"] = [comp]
    if children:
        obj["children"] = children
    return obj


def pivot(name, position, children, active=True):
    obj = {"name": name}
    if not active:
        obj["active"] = False
    obj["position"] = list(position)
    obj["children"] = children
    return obj


# ---------------------------------------------------------------------------------------
# Poses. A pose names the joints: hips (position and rotation), trunk, head, arm_l, arm_r,
# leg_l, leg_r, each a rotation in degrees (x forward-backward swing). Positive x on an arm
# or leg swings it backward; negative swings it forward; positive x on the trunk leans it
# forward.
# ---------------------------------------------------------------------------------------

LEG_REACH = 0.91  # from the hip joint to the sole


def pose(hips_y=0.0, hips_z=0.0, hips=(0, 0, 0), trunk=(0, 0, 0), head=(0, 0, 0),
         arm_l=(0, 0, 0), arm_r=(0, 0, 0), leg_l=(0, 0, 0), leg_r=(0, 0, 0), sword=None):
    # The legs have no knees: a crouch that would sink the lower foot into the street is
    # lifted until that sole stands on it. Lying, falling and rising poses are left alone.
    if tuple(hips) == (0, 0, 0) and hips_y > -0.6:
        reach = max(LEG_REACH * math.cos(math.radians(leg[0])) * math.cos(math.radians(leg[2]))
                    for leg in (leg_l, leg_r))
        hips_y = max(hips_y, reach - HIP_HEIGHT)
    p = {"hips_pos": [0, round(HIP_HEIGHT + hips_y, 3), hips_z], "hips": list(hips),
         "trunk": list(trunk), "head": list(head), "arm_l": list(arm_l), "arm_r": list(arm_r),
         "leg_l": list(leg_l), "leg_r": list(leg_r)}
    if sword is not None:
        p["sword"] = list(sword)
    return p


class Rig:
    """The part paths of one model, below the animator's object."""

    def __init__(self, heads, bodies, legs, sword=False):
        self.hips = "Hips"
        self.trunk = "Hips/Trunk"
        self.heads = ["Hips/Trunk/" + h for h in heads]
        self.arms_l = ["Hips/Trunk/" + b + "/ArmL" for b in bodies]
        self.arms_r = ["Hips/Trunk/" + b + "/ArmR" for b in bodies]
        self.legs_l = ["Hips/" + l + "/LegL" for l in legs]
        self.legs_r = ["Hips/" + l + "/LegR" for l in legs]
        self.sword = "Hips/Trunk/" + bodies[0] + "/ArmR/Sword" if sword else None

    def key(self, t, p):
        k = {"t": round(t, 3), self.hips: {"position": p["hips_pos"], "rotation": p["hips"]},
             self.trunk: {"rotation": p["trunk"]}}
        for h in self.heads:
            k[h] = {"rotation": p["head"]}
        for a in self.arms_l:
            k[a] = {"rotation": p["arm_l"]}
        for a in self.arms_r:
            k[a] = {"rotation": p["arm_r"]}
        for leg in self.legs_l:
            k[leg] = {"rotation": p["leg_l"]}
        for leg in self.legs_r:
            k[leg] = {"rotation": p["leg_r"]}
        if self.sword and "sword" in p:
            k[self.sword] = {"rotation": p["sword"]}
        return k


def clip(rig, length, keys, root_motion=None):
    c = {"length": length, "keys": [rig.key(t, p) for t, p in keys]}
    if root_motion:
        c["rootMotion"] = root_motion
    return c


# ---------------------------------------------------------------------------------------
# The hero
# ---------------------------------------------------------------------------------------

GUARD = pose(trunk=(8, 0, 0), arm_l=(-30, 0, -10), arm_r=(-50, 0, 10), leg_l=(-12, 0, 0),
             leg_r=(10, 0, 0), sword=(0, 0, 0))


def hero_clips(rig):
    def run_key(phase):
        s = 1 if phase else -1
        return pose(hips_y=0.03 if phase else -0.02, trunk=(14, 0, 0),
                    arm_l=(-45 * s, 0, -8), arm_r=(45 * s - 30, 0, 8),
                    leg_l=(-40 * s, 0, 0), leg_r=(40 * s, 0, 0))

    def swing(length, wind, strike, recover, hit_at=0.35):
        return clip(rig, length, [(0, GUARD), (length * 0.15, wind), (length * hit_at, strike),
                                  (length * 0.75, recover), (length, GUARD)])

    c = {}
    # A guard that breathes: the weight rocks from foot to foot, the blade bobs, and he
    # looks about him, so that he is never a statue while lines are read or the menu waits.
    c["Idle"] = clip(rig, 2.4, [(0, GUARD),
                                (0.6, pose(hips_y=-0.04, hips=(0, 0, 3), trunk=(12, 6, -2),
                                           head=(-4, 14, 0), arm_l=(-34, 0, -12),
                                           arm_r=(-58, 0, 12), leg_l=(-14, 0, 2),
                                           leg_r=(12, 0, 0), sword=(-8, 0, 0))),
                                (1.2, pose(hips_y=-0.01, trunk=(9, 0, 0), head=(2, 0, 0),
                                           arm_l=(-28, 0, -9), arm_r=(-48, 0, 9),
                                           leg_l=(-12, 0, 0), leg_r=(10, 0, 0),
                                           sword=(4, 0, 0))),
                                (1.8, pose(hips_y=-0.04, hips=(0, 0, -3), trunk=(12, -8, 2),
                                           head=(-6, -18, 0), arm_l=(-34, 0, -12),
                                           arm_r=(-58, 0, 12), leg_l=(-14, 0, 0),
                                           leg_r=(12, 0, -2), sword=(-8, 0, 0))),
                                (2.4, GUARD)])
    c["Run"] = clip(rig, 0.5, [(0, run_key(True)), (0.25, run_key(False)), (0.5, run_key(True))])
    c["Damage"] = clip(rig, 0.3, [(0, GUARD), (0.08, pose(trunk=(-25, 0, 0), head=(-20, 0, 0),
                                                          arm_l=(20, 0, -30), arm_r=(10, 0, 30))),
                                  (0.3, GUARD)])
    c["Die"] = clip(rig, 1.0, [(0, GUARD), (0.3, pose(hips_y=-0.2, trunk=(-30, 0, 0),
                                                      arm_l=(30, 0, -40), arm_r=(30, 0, 40))),
                               (0.8, pose(hips_y=-0.72, hips=(-85, 0, 0), arm_l=(-10, 0, -60),
                                          arm_r=(-10, 0, 60), leg_l=(-10, 0, 0)))])
    c["Ending"] = clip(rig, 2.0, [(0, pose(arm_r=(-170, 0, 10), arm_l=(0, 0, -20),
                                           head=(-10, 0, 0))),
                                  (1.0, pose(hips_y=0.02, arm_r=(-175, 0, 5), arm_l=(0, 0, -25),
                                             head=(-15, 0, 0))),
                                  (2.0, pose(arm_r=(-170, 0, 10), arm_l=(0, 0, -20),
                                             head=(-10, 0, 0)))])
    # The four sword hits: down, across, rising, a low sweep with a lunge. In the flat cuts the
    # blade runs on along the arm, so that it sweeps where its ribbon is drawn.
    c["Sword1"] = swing(0.75, pose(trunk=(-10, 0, 0), arm_r=(-170, 0, 0)),
                        pose(trunk=(25, 0, 0), arm_r=(-40, 0, 0), leg_l=(-30, 0, 0),
                             leg_r=(20, 0, 0)),
                        pose(trunk=(15, 0, 0), arm_r=(-30, 0, 0)))
    c["Sword2"] = swing(0.5, pose(trunk=(5, 40, 0), arm_r=(-90, 0, 60), sword=(90, 0, 0)),
                        pose(trunk=(10, -50, 0), arm_r=(-90, 0, -40), leg_l=(-25, 0, 0),
                             sword=(90, 0, 0)),
                        pose(trunk=(8, -20, 0), arm_r=(-70, 0, 0), sword=(90, 0, 0)), 0.4)
    c["Sword3"] = swing(0.9, pose(hips_y=-0.1, trunk=(30, 0, 0), arm_r=(-10, 0, 0)),
                        pose(hips_y=0.05, trunk=(-15, 0, 0), arm_r=(-175, 0, 0),
                             leg_l=(-35, 0, 0)),
                        pose(trunk=(0, 0, 0), arm_r=(-120, 0, 0)))
    c["Sword4"] = swing(0.91, pose(hips_y=-0.05, trunk=(0, 60, 0), arm_r=(-80, 0, 80),
                                   sword=(90, 0, 0)),
                        pose(hips_y=-0.3, trunk=(30, -60, 0), arm_r=(-85, 0, -50),
                             leg_l=(-70, 0, 0), leg_r=(40, 0, 0), sword=(90, 0, 0)),
                        pose(hips_y=-0.15, trunk=(20, -30, 0), arm_r=(-70, 0, 0),
                             leg_l=(-40, 0, 0), sword=(90, 0, 0)), 0.5)
    # Kicks: a front kick, then a spinning high kick; root motion only when the code
    # switches it on (kicks inside a sword chain carry him forward).
    c["Kick1"] = clip(rig, 0.47, [(0, GUARD), (0.12, pose(trunk=(-10, 0, 0), leg_r=(-30, 0, 0),
                                                          leg_l=(10, 0, 0))),
                                  (0.25, pose(trunk=(-25, 0, 0), leg_r=(-95, 0, 0),
                                              arm_l=(20, 0, -30), arm_r=(-20, 0, 30))),
                                  (0.47, GUARD)], [0, 0, 2.5])
    c["Kick2"] = clip(rig, 0.54, [(0, GUARD), (0.15, pose(trunk=(-10, 90, 0), leg_l=(-40, 0, 0))),
                                  (0.3, pose(hips_y=0.1, trunk=(-30, 200, 0), leg_l=(-110, 0, 0),
                                             arm_l=(0, 0, -60), arm_r=(0, 0, 60))),
                                  (0.54, GUARD)], [0, 0, 3])
    # The dash and the backward hop: the clip carries him (3.6 forward, 2.8 back).
    c["Dash"] = clip(rig, 0.3, [(0, pose(hips_y=-0.1, trunk=(40, 0, 0), arm_l=(60, 0, -10),
                                         arm_r=(70, 0, 10), leg_l=(-50, 0, 0), leg_r=(50, 0, 0))),
                                (0.3, pose(hips_y=-0.05, trunk=(35, 0, 0), arm_l=(60, 0, -10),
                                           arm_r=(70, 0, 10), leg_l=(-20, 0, 0),
                                           leg_r=(30, 0, 0)))], [0, 0, 12])
    c["Dodge"] = clip(rig, 0.47, [(0, GUARD), (0.15, pose(hips_y=0.3, trunk=(-25, 0, 0),
                                                          arm_l=(-60, 0, -30), arm_r=(-60, 0, 30),
                                                          leg_l=(-50, 0, 0), leg_r=(-30, 0, 0))),
                                  (0.35, pose(hips_y=-0.15, trunk=(15, 0, 0), leg_l=(-40, 0, 0),
                                              leg_r=(30, 0, 0))),
                                  (0.47, GUARD)], [0, 0, -6])
    # Special skills: a leaping slam (a leap that stays on the screen), the blade raised high
    # and driven down into the street where it lands; a whirlwind; a charged thrust.
    c["Special1"] = clip(rig, 1.5, [(0, GUARD), (0.4, pose(hips_y=-0.25, trunk=(30, 0, 0),
                                                           arm_r=(20, 0, 0), arm_l=(20, 0, 0))),
                                    (0.9, pose(hips_y=0.8, trunk=(-20, 0, 0), arm_r=(-180, 0, 0),
                                               arm_l=(-160, 0, 0), leg_l=(-60, 0, 0),
                                               leg_r=(20, 0, 0), sword=(90, 0, 0))),
                                    (1.2, pose(hips_y=-0.3, trunk=(45, 0, 0), arm_r=(-50, 0, 0),
                                               arm_l=(-50, 0, 0), leg_l=(-60, 0, 0),
                                               leg_r=(50, 0, 0), sword=(90, 0, 0))),
                                    (1.5, GUARD)])
    # The whirlwind: he crouches and draws the blade back low while it charges, then, as
    # its blow lands (1.2 s), whirls twice round with the arm and the blade straight out, a
    # quarter turn a key so that each key turns the short way round.
    charge = pose(hips_y=-0.22, trunk=(25, 70, 0), arm_r=(30, 0, 60), arm_l=(-40, 0, -30),
                  leg_l=(-45, 0, 0), leg_r=(35, 0, 0), sword=(60, 0, 0))
    spin = [(0, GUARD), (0.35, charge),
            (1.15, pose(hips_y=-0.26, trunk=(28, 85, 0), arm_r=(35, 0, 65), arm_l=(-40, 0, -30),
                        leg_l=(-48, 0, 0), leg_r=(38, 0, 0), sword=(60, 0, 0)))]
    for i in range(9):
        spin.append((1.2 + i * 0.035, pose(hips_y=-0.08, trunk=(5, 90 - 90 * i, 0),
                                            arm_r=(0, 0, 88), arm_l=(0, 0, -70),
                                            leg_l=(-25, 0, 0), leg_r=(15, 0, 0),
                                            sword=(90, 0, 0))))
    spin.append((1.5, GUARD))
    c["Special2"] = clip(rig, 1.5, spin)
    # The thrust: he draws back and turns side-on, lunges as the crescent flies (1.05 s),
    # drives on after it with the blade at full stretch, then gathers himself.
    c["Special3"] = clip(rig, 1.5, [(0, GUARD), (0.6, pose(hips_y=-0.15, trunk=(-10, 40, 0),
                                                           arm_r=(30, 0, 20), leg_l=(-40, 0, 0),
                                                           leg_r=(30, 0, 0), sword=(20, 0, 0))),
                                    (0.95, pose(hips_y=-0.2, trunk=(-5, 55, 0), arm_r=(40, 0, 25),
                                                arm_l=(-30, 0, -30), leg_l=(-45, 0, 0),
                                                leg_r=(35, 0, 0), sword=(25, 0, 0))),
                                    (1.05, pose(hips_y=-0.25, hips_z=0.25, trunk=(35, -10, 0),
                                                arm_r=(-95, 0, 0), arm_l=(30, 0, -20),
                                                leg_l=(-60, 0, 0), leg_r=(50, 0, 0),
                                                sword=(90, 0, 0))),
                                    (1.25, pose(hips_y=-0.32, hips_z=0.4, trunk=(42, -15, 0),
                                                arm_r=(-100, 0, -5), arm_l=(45, 0, -25),
                                                leg_l=(-70, 0, 0), leg_r=(60, 0, 0),
                                                sword=(90, 0, 0))),
                                    (1.4, pose(hips_y=-0.1, trunk=(20, -5, 0), arm_r=(-70, 0, 0),
                                               leg_l=(-30, 0, 0), leg_r=(20, 0, 0))),
                                    (1.5, GUARD)])
    # The SP1 chain (after a dodge): quick cuts that end in a double-handed crash.
    c["SpOne1"] = swing(0.56, pose(trunk=(0, 30, 0), arm_r=(-120, 0, 40), sword=(90, 0, 0)),
                        pose(trunk=(20, -30, 0), arm_r=(-60, 0, -30), sword=(90, 0, 0)),
                        pose(trunk=(10, -10, 0), arm_r=(-60, 0, 0), sword=(90, 0, 0)), 0.4)
    c["SpOne2"] = swing(0.47, pose(trunk=(0, -30, 0), arm_r=(-60, 0, -40), sword=(90, 0, 0)),
                        pose(trunk=(15, 40, 0), arm_r=(-120, 0, 50), sword=(90, 0, 0)),
                        pose(trunk=(10, 10, 0), arm_r=(-70, 0, 0), sword=(90, 0, 0)), 0.4)
    c["SpOne3"] = swing(1.03, pose(hips_y=0.3, trunk=(-20, 0, 0), arm_r=(-185, 0, 0),
                                   arm_l=(-175, 0, 0), leg_l=(-40, 0, 0)),
                        pose(hips_y=-0.3, trunk=(45, 0, 0), arm_r=(-20, 0, 0),
                             arm_l=(-25, 0, 0), leg_l=(-60, 0, 0), leg_r=(50, 0, 0)),
                        pose(hips_y=-0.2, trunk=(35, 0, 0), arm_r=(-20, 0, 0)), 0.3)
    # The SP2 chain (after a kick): heavy blows on the big volume.
    c["SpTwo1"] = swing(1.04, pose(trunk=(-10, 80, 0), arm_r=(-100, 0, 80), sword=(90, 0, 0)),
                        pose(trunk=(20, -80, 0), arm_r=(-95, 0, -60), leg_l=(-35, 0, 0),
                             sword=(90, 0, 0)),
                        pose(trunk=(10, -30, 0), arm_r=(-70, 0, 0), sword=(90, 0, 0)), 0.3)
    c["SpTwo2"] = swing(1.08, pose(hips_y=-0.2, trunk=(40, 0, 0), arm_r=(10, 0, 0)),
                        pose(hips_y=0.4, trunk=(-25, 0, 0), arm_r=(-190, 0, 0),
                             leg_l=(-50, 0, 0), leg_r=(-20, 0, 0)),
                        pose(trunk=(0, 0, 0), arm_r=(-130, 0, 0)), 0.35)
    c["SpTwo3"] = swing(1.19, pose(hips_y=0.2, trunk=(0, 180, 0), arm_r=(-90, 0, 90),
                                   sword=(90, 0, 0)),
                        pose(hips_y=-0.35, trunk=(50, -20, 0), arm_r=(-40, 0, 0),
                             leg_l=(-70, 0, 0), leg_r=(60, 0, 0), sword=(90, 0, 0)),
                        pose(hips_y=-0.25, trunk=(40, 0, 0), arm_r=(-30, 0, 0), sword=(90, 0, 0)),
                        0.45)
    return c


def hero_controller(rig):
    rules = [{"when": {"die": True}, "state": "Die"},
             {"when": {"damage": True}, "state": "Damage"},
             {"when": {"ending_idle": True}, "state": "Ending"}]
    for i in (1, 2, 3):
        rules.append({"when": {"attack_special": i}, "state": "Special%d" % i})
    for i in (1, 2, 3):
        rules.append({"when": {"attack_s2": i}, "state": "SpTwo%d" % i})
    for i in (1, 2, 3):
        rules.append({"when": {"attack_s1": i}, "state": "SpOne%d" % i})
    for i in (1, 2):
        rules.append({"when": {"kick": i}, "state": "Kick%d" % i})
    # The fight leaves "dash" and "dodge" set while the move they hand over to plays (the SP1
    # chain after a dodge, a kick after either), so those moves come first. A sword hit
    # comes after them: a dash or dodge queued in the sword chain starts while its
    # "attack_normal" still stands.
    rules.append({"when": {"dash": 1}, "state": "Dash"})
    rules.append({"when": {"dodge": 1}, "state": "Dodge"})
    for i in (1, 2, 3, 4):
        rules.append({"when": {"attack_normal": i}, "state": "Sword%d" % i})
    rules.append({"when": {"run": True}, "state": "Run"})
    clips = hero_clips(rig)
    states = {name: {} for name in clips}
    for looping in ("Idle", "Run", "Ending"):
        states[looping] = {"loop": True}
    for quick in ("Dash", "Dodge", "Damage", "Sword2"):
        states[quick] = {"fade": 0.05}
    return {"parameters": PARAMETERS, "fade": 0.1, "default": "Idle", "rules": rules,
            "states": states, "clips": clips}


def hero_model():
    skin, coat, armour, steel, dark = "#E8B894", "#1F4E9C", "#C9A43A", "#DDE6F0", "#2B2B33"
    head = part("Head", "Sphere", (0.3, 0.3, 0.3), skin, (0, 0.68, 0), (0, 0.14, 0), children=[
        part("Hair", "Box", (0.32, 0.12, 0.3), "#3A2414", (0, 0.27, -0.02)),
        part("Band", "Cylinder", (0.32, 0.05, 0.32), "#C0282D", (0, 0.2, 0))])
    sword = part("Sword", "Box", (0.06, 0.06, 1.1), steel, (0, -0.6, 0.05), (0, 0, 0.5),
                 children=[part("Guard", "Box", (0.26, 0.05, 0.06), armour, (0, 0, 0)),
                           part("Grip", "Cylinder", (0.05, 0.16, 0.05), dark, (0, 0, -0.08),
                                rotation=(90, 0, 0))])
    body = pivot("Body", (0, 0, 0), [
        part("Chest", "Box", (0.46, 0.62, 0.28), coat, (0, 0, 0), (0, 0.33, 0)),
        part("Plate", "Box", (0.5, 0.14, 0.3), armour, (0, 0.6, 0)),
        part("Belt", "Box", (0.48, 0.08, 0.3), dark, (0, 0.04, 0)),
        part("ArmL", "Capsule", (0.13, 0.62, 0.13), coat, (-0.3, 0.58, 0), (0, -0.28, 0),
             children=[part("HandL", "Sphere", (0.12, 0.12, 0.12), skin, (0, -0.58, 0))]),
        part("ArmR", "Capsule", (0.13, 0.62, 0.13), coat, (0.3, 0.58, 0), (0, -0.28, 0),
             children=[part("HandR", "Sphere", (0.12, 0.12, 0.12), skin, (0, -0.58, 0)),
                       sword])])
    legs = pivot("Legs", (0, 0, 0), [
        part("LegL", "Capsule", (0.17, 0.9, 0.17), dark, (-0.12, 0, 0), (0, -0.44, 0),
             children=[part("BootL", "Box", (0.18, 0.14, 0.28), "#5A3A1E", (0, -0.84, 0.05))]),
        part("LegR", "Capsule", (0.17, 0.9, 0.17), dark, (0.12, 0, 0), (0, -0.44, 0),
             children=[part("BootR", "Box", (0.18, 0.14, 0.28), "#5A3A1E", (0, -0.84, 0.05))])])
    trunk = pivot("Trunk", (0, 0.02, 0), [body, head])
    return pivot("Hips", (0, HIP_HEIGHT, 0), [trunk, legs])


# Collision layers of the fight (engine/physics/README.md): each side's volumes meet only the
# other side's, so a packed crowd costs the physics nothing it would not act on.
HERO, HERO_ATTACK, ZOMBIE, ZOMBIE_ATTACK = 1, 2, 3, 4
ATTACK_LAYERS = {"Player": (HERO_ATTACK, [ZOMBIE]), "Enemy": (ZOMBIE_ATTACK, [HERO])}


def layered(component, layer, collides_with):
    component.update({"layer": layer, "collidesWith": collides_with})
    return component


def attack_volume(name, tag, position, size, power, bomb=False):
    info = {"type": "AttackInfo", "Power": power}
    if bomb:
        info["IsBomb"] = True
    volume = {"type": "BoxVolume", "trigger": True, "size": list(size),
              "center": [0, size[1] / 2, 0]}
    if tag in ATTACK_LAYERS:
        layered(volume, *ATTACK_LAYERS[tag])
    return {"name": name, "tag": tag, "active": False, "position": list(position),
            "components": [volume, info]}


def hero_template(cinematic):
    effects = {
        "type": "CharacterEffect", "IsZombie": False, "GetCharacterControl": "#:CharacterControl",
        "NormalAttack": ["template:fx_trail_sword%d" % i for i in (1, 2, 3, 4)],
        "Sp1Attack": ["template:fx_trail_sp1_%d" % i for i in (1, 2, 3)],
        "Sp2Attack": ["template:fx_trail_sp2_%d" % i for i in (1, 2, 3)],
        "Special1": "template:fx_special1", "Special2": "template:fx_special2",
        "Special3": "template:fx_special3", "Hit": "template:fx_spark",
        "PotionHealth": "template:fx_potion_glow"}
    control = {"type": "CharacterControl", "IsPlayer": True, "characterType": "Player",
               "Enegy": 200, "IsUpdate": not cinematic, "MovementSpeed": 5,
               "animatorModel": "#Model:Animator", "HitCollierControl": "#Body:HitCollider",
               "GetCharacterEffect": "#:CharacterEffect"}
    comps = [control]
    if not cinematic:
        comps.append({"type": "TorvaneMain"})
    comps += [layered({"type": "CapsuleMover", "radius": 0.3, "height": 1.8,
                       "center": [0, 0.9, 0]}, HERO, [0, ZOMBIE]),
              effects, {"type": "HitReaction", "Model": "#Model", "RecoilDistance": 0.18}]
    # The sword reaches two units ahead and well across the depth of the street; the heavy
    # chain hits and the skills reach further.
    children = [
        {"name": "Body", "tag": "PlayerBody", "components": [
            layered({"type": "BoxVolume", "trigger": True, "size": [0.6, 1.8, 0.6],
                     "center": [0, 0.9, 0]}, HERO, [0, ZOMBIE_ATTACK]),
            {"type": "HitCollider", "Control": "#:CharacterControl",
             "ActionNormal": "#ActionNormal", "ActionNormalBig": "#ActionNormalBig",
             "Action1": "#Action1", "Action2": "#Action2", "Action3": "#Action3"}]},
        attack_volume("ActionNormal", "Player", (0, 0, 1.0), (1.6, 1.8, 2.0), 10),
        attack_volume("ActionNormalBig", "Player", (0, 0, 1.2), (2.2, 2.0, 2.6), 30),
        attack_volume("Action1", "Player", (0, 0, 1.2), (3.0, 2.2, 4.4), 60),
        attack_volume("Action2", "Player", (0, 0, 0), (4.4, 2.0, 4.4), 45),
        attack_volume("Action3", "Player", (0, 0, 3.0), (1.8, 2.0, 6.0), 80),
        {"name": "Model", "components": [
            {"type": "Animator", "states": "animations/hero.json", "rootMotionTarget": "#"},
            {"type": "BlobShadow", "radius": 0.45}],
         "children": [hero_model()]}]
    if not cinematic:
        # Behind a hulk or a tank he still shows, as a see-through shape.
        children[-1]["components"].append({"type": "Silhouette", "colour": [0.45, 0.85, 1, 0.5]})
    if cinematic:
        # The twin in the cut-scenes walks and acts; he strikes no one.
        for child in children:
            if child["name"].startswith("Action"):
                child["tag"] = "Untagged"
    return {"name": "Torvane", "components": comps, "children": children}


# ---------------------------------------------------------------------------------------
# Zombies
# ---------------------------------------------------------------------------------------

HEADS = ["Head 0", "Head 1", "Head 2"]
BODIES = ["Body 0", "Body 1", "Body 2"]
LEGS = ["Legs 0", "Legs 1", "Legs 2"]

SHAMBLE = pose(trunk=(18, 0, 0), head=(10, 0, 12), arm_l=(-80, 0, -5), arm_r=(-70, 0, 5),
               leg_l=(-5, 0, 0), leg_r=(5, 0, 0))


def zombie_clips(rig):
    def walk(phase):
        s = 1 if phase else -1
        return pose(hips_y=-0.02 if phase else 0.02, hips=(0, 0, 4 * s), trunk=(20, 5 * s, 0),
                    head=(10, 0, 15), arm_l=(-85 + 10 * s, 0, -5), arm_r=(-75 - 10 * s, 0, 5),
                    leg_l=(-28 * s, 0, 0), leg_r=(28 * s, 0, 0))

    lying = pose(hips_y=-0.78, hips=(-90, 0, 0), head=(0, 20, 0), arm_l=(-20, 0, -40),
                 arm_r=(-170, 0, 20), leg_l=(-10, 0, 0), leg_r=(10, 0, 0))
    sunk = pose(hips_y=-2.0, trunk=(10, 0, 0), arm_l=(-170, 0, -10), arm_r=(-170, 0, 10))
    c = {}
    # Swaying where it stands, the head rolling over as the arms sag.
    c["Idle"] = clip(rig, 1.6, [(0, SHAMBLE), (0.8, pose(hips_y=-0.04, hips=(0, 0, -4),
                                                          trunk=(26, 8, -7), head=(22, 14, 30),
                                                          arm_l=(-68, 0, -5), arm_r=(-58, 0, 5))),
                                 (1.6, SHAMBLE)])
    c["Run"] = clip(rig, 0.8, [(0, walk(True)), (0.4, walk(False)), (0.8, walk(True))])

    # A limp: the right leg drags stiffly and the body dips onto the good one.
    def limp(phase):
        s = 1 if phase else -1
        return pose(hips_y=-0.06 if phase else 0.02, hips=(0, 0, 9 * s), trunk=(26, 10 * s, -6),
                    head=(14, 10, 25), arm_l=(-60 + 15 * s, 0, -12), arm_r=(-20, 0, 10),
                    leg_l=(-32 * s, 0, 0), leg_r=(10 * s, 0, 4))

    # A lurch: bent far over, arms dangling, head lolling from side to side.
    def lurch(phase):
        s = 1 if phase else -1
        return pose(hips_y=-0.1, hips=(0, 4 * s, 3 * s), trunk=(42, 8 * s, 4 * s),
                    head=(-20, 12 * s, 18 * s), arm_l=(-25 - 15 * s, 0, -4),
                    arm_r=(-25 + 15 * s, 0, 4), leg_l=(-24 * s, 0, 0), leg_r=(24 * s, 0, 0))

    c["Run1"] = clip(rig, 1.0, [(0, limp(True)), (0.55, limp(False)), (1.0, limp(True))])
    c["Run2"] = clip(rig, 0.9, [(0, lurch(True)), (0.45, lurch(False)), (0.9, lurch(True))])
    # Standing: one sways and twitches its head, one hangs slumped and heaves.
    c["Idle1"] = clip(rig, 1.3, [(0, pose(trunk=(15, 0, 6), head=(5, -20, 10), arm_l=(-85, 0, -8),
                                          arm_r=(-60, 0, 8), leg_l=(-5, 0, 0), leg_r=(5, 0, 0))),
                                 (0.45, pose(trunk=(18, 0, -6), head=(25, 25, -15),
                                             arm_l=(-70, 0, -8), arm_r=(-75, 0, 8),
                                             leg_l=(-5, 0, 0), leg_r=(5, 0, 0))),
                                 (0.55, pose(trunk=(18, 0, -6), head=(5, 35, 20),
                                             arm_l=(-70, 0, -8), arm_r=(-75, 0, 8),
                                             leg_l=(-5, 0, 0), leg_r=(5, 0, 0))),
                                 (1.3, pose(trunk=(15, 0, 6), head=(5, -20, 10),
                                            arm_l=(-85, 0, -8), arm_r=(-60, 0, 8),
                                            leg_l=(-5, 0, 0), leg_r=(5, 0, 0)))])
    slump = pose(hips_y=-0.06, trunk=(38, 0, 8), head=(35, 0, 25), arm_l=(-15, 0, -6),
                 arm_r=(-10, 0, 6), leg_l=(-10, 0, 0), leg_r=(12, 0, 0))
    c["Idle2"] = clip(rig, 2.2, [(0, slump), (1.1, pose(hips_y=-0.03, trunk=(30, 0, 6),
                                                        head=(20, 0, 20), arm_l=(-22, 0, -8),
                                                        arm_r=(-18, 0, 8), leg_l=(-10, 0, 0),
                                                        leg_r=(12, 0, 0))),
                                 (2.2, slump)])
    c["Damage"] = clip(rig, 0.25, [(0, SHAMBLE), (0.07, pose(trunk=(-25, 0, 10), head=(-30, 0, 0),
                                                             arm_l=(-20, 0, -40),
                                                             arm_r=(-10, 0, 40))),
                                   (0.25, SHAMBLE)])
    c["Die"] = clip(rig, 1.0, [(0, SHAMBLE), (0.25, pose(hips_y=-0.25, trunk=(-30, 0, 15),
                                                         head=(-40, 0, 0), arm_l=(20, 0, -50),
                                                         arm_r=(10, 0, 50))),
                               (0.7, pose(hips_y=-0.78, hips=(-88, 0, 8), arm_l=(-30, 0, -70),
                                          arm_r=(-20, 0, 70), leg_l=(-15, 0, 0))),
                               (1.0, pose(hips_y=-0.8, hips=(-90, 0, 8), arm_l=(-30, 0, -75),
                                          arm_r=(-20, 0, 75), leg_l=(-15, 0, 0)))])
    # Attack 1, a two-handed claw; attack 2, a lunging bite; attack 3, a leap the clip
    # carries forward (4.5 units).
    c["Claw"] = clip(rig, 1.0, [(0, SHAMBLE), (0.3, pose(trunk=(-15, 0, 0), arm_l=(-170, 0, -20),
                                                         arm_r=(-170, 0, 20))),
                                (0.5, pose(trunk=(35, 0, 0), head=(20, 0, 0), arm_l=(-40, 0, 10),
                                           arm_r=(-40, 0, -10), leg_l=(-30, 0, 0))),
                                (1.0, SHAMBLE)])
    c["Bite"] = clip(rig, 1.0, [(0, SHAMBLE), (0.3, pose(hips_y=-0.1, trunk=(-10, 0, 0),
                                                         head=(-30, 0, 0), arm_l=(-60, 0, -40),
                                                         arm_r=(-60, 0, 40))),
                                (0.5, pose(hips_z=0.3, trunk=(50, 0, 0), head=(30, 0, 0),
                                           arm_l=(-100, 0, -10), arm_r=(-100, 0, 10),
                                           leg_l=(-40, 0, 0), leg_r=(20, 0, 0))),
                                (1.0, SHAMBLE)])
    c["Leap"] = clip(rig, 1.5, [(0, pose(hips_y=-0.3, trunk=(40, 0, 0), arm_l=(40, 0, -10),
                                         arm_r=(40, 0, 10), leg_l=(-50, 0, 0), leg_r=(40, 0, 0))),
                                (0.4, pose(hips_y=0.9, trunk=(-10, 0, 0), arm_l=(-170, 0, -20),
                                           arm_r=(-170, 0, 20), leg_l=(-60, 0, 0),
                                           leg_r=(-20, 0, 0))),
                                (0.9, pose(hips_y=-0.35, trunk=(45, 0, 0), arm_l=(-30, 0, 0),
                                           arm_r=(-30, 0, 0), leg_l=(-60, 0, 0),
                                           leg_r=(50, 0, 0))),
                                (1.5, SHAMBLE)], [0, 0, 3])
    # Entrances: falling with flailing arms, lying where it landed or in wait, getting up,
    # and rising out of the ground (its first pose, frozen, is all below the street).
    c["Fall"] = clip(rig, 0.4, [(0, pose(trunk=(-10, 0, 0), arm_l=(-160, 0, -40),
                                         arm_r=(-150, 0, 40), leg_l=(-30, 0, 0),
                                         leg_r=(20, 0, 0))),
                                (0.2, pose(trunk=(-15, 0, 0), arm_l=(-120, 0, -60),
                                           arm_r=(-170, 0, 30), leg_l=(20, 0, 0),
                                           leg_r=(-30, 0, 0))),
                                (0.4, pose(trunk=(-10, 0, 0), arm_l=(-160, 0, -40),
                                           arm_r=(-150, 0, 40), leg_l=(-30, 0, 0),
                                           leg_r=(20, 0, 0)))])
    c["Lie"] = clip(rig, 2.0, [(0, lying), (1.0, pose(hips_y=-0.77, hips=(-90, 0, 0),
                                                      head=(0, 25, 0), arm_l=(-25, 0, -40),
                                                      arm_r=(-165, 0, 25))),
                               (2.0, lying)])
    c["GetUp"] = clip(rig, 2.5, [(0, lying), (0.8, pose(hips_y=-0.55, hips=(-50, 0, 0),
                                                        trunk=(40, 0, 0), arm_l=(-40, 0, -20),
                                                        arm_r=(-40, 0, 20), leg_l=(-80, 0, 0),
                                                        leg_r=(-60, 0, 0))),
                                 (1.8, pose(hips_y=-0.3, trunk=(60, 0, 0), arm_l=(-20, 0, 0),
                                            arm_r=(-20, 0, 0), leg_l=(-50, 0, 0),
                                            leg_r=(30, 0, 0))),
                                 (2.5, SHAMBLE)])
    c["Rise"] = clip(rig, 3.2, [(0, sunk), (1.2, pose(hips_y=-1.2, trunk=(20, 0, 0),
                                                      arm_l=(-160, 0, -20), arm_r=(-150, 0, 20))),
                                (2.4, pose(hips_y=-0.4, trunk=(35, 0, 0), arm_l=(-100, 0, -10),
                                           arm_r=(-110, 0, 10), leg_l=(-30, 0, 0))),
                                (3.2, SHAMBLE)])
    c["Ending"] = c["Idle"]
    return c


def zombie_controller(rig):
    rules = [{"when": {"die": True}, "state": "Die"},
             {"when": {"underground": True}, "state": "Rise"},
             {"when": {"wake_wait": True}, "state": "Lie"},
             {"when": {"drop_down": True}, "state": "Lie"},
             {"when": {"down_wake": True}, "state": "GetUp"},
             {"when": {"drop": True}, "state": "Fall"},
             {"when": {"damage": True}, "state": "Damage"},
             {"when": {"attack_special": 1}, "state": "Claw"},
             {"when": {"attack_special": 2}, "state": "Bite"},
             {"when": {"attack_special": 3}, "state": "Leap"},
             {"when": {"ending_idle": True}, "state": "Idle"},
             {"when": {"run": True, "gait": 1}, "state": "Run1"},
             {"when": {"run": True, "gait": 2}, "state": "Run2"},
             {"when": {"run": True}, "state": "Run"},
             {"when": {"gait": 1}, "state": "Idle1"},
             {"when": {"gait": 2}, "state": "Idle2"}]
    clips = zombie_clips(rig)
    del clips["Ending"]
    states = {name: {} for name in clips}
    for looping in ("Run", "Run1", "Run2"):
        states[looping] = {"loop": True}
    for idle in ("Idle1", "Idle2"):
        states[idle] = {"loop": True, "fade": 0.45}
    states["Lie"] = {"loop": True, "fade": 0.05}
    states["Fall"] = {"loop": True}
    states["Rise"] = {"fade": 0}
    states["Damage"] = {"fade": 0.04}
    # A slow fade back to standing reads as a zombie gathering itself after an attack, a
    # hit or lying in wait.
    states["Idle"] = {"loop": True, "fade": 0.45}
    return {"parameters": PARAMETERS, "fade": 0.15, "default": "Idle", "rules": rules,
            "states": states, "clips": clips}


# Each kind: its look (skin, clothes, trousers, extras), build and fight.
KINDS = [
    # name, zombieType, Enegy, Speed, NearMax, AttackType, model scale, volume reach/width
    {"file": "zombie", "name": "Zombie", "type": "Normal", "enegy": 30, "speed": 0.02,
     "near": 1.0, "attack": 1, "scale": 1.0, "skin": ["#8FA77A", "#9BB08A", "#7D9A6E"],
     "cloth": ["#7A6A55", "#5E6E7E", "#8A5A4A"], "trousers": ["#4A4F5C", "#5A4A3A", "#3E4A3E"],
     "comment": "The plain walker: slow, weak, a claw that barely hurts."},
    {"file": "zombie_middle", "name": "Zombie Middle", "type": "Middle", "enegy": 45,
     "speed": 0.024, "near": 1.0, "attack": 1, "scale": 1.05,
     "skin": ["#A8A070", "#B4A87C", "#9A9468"], "cloth": ["#2F5F8F", "#3F6F3F", "#6F2F4F"],
     "trousers": ["#2A2A3A", "#3A3A2A", "#4A3A3A"],
     "comment": "Office clothes, a step quicker and tougher than the walker."},
    {"file": "zombie_soldier", "name": "Zombie Soldier", "type": "Solider", "enegy": 60,
     "speed": 0.028, "near": 1.0, "attack": 2, "scale": 1.08,
     "skin": ["#7E9070", "#88987A", "#748466"], "cloth": ["#556B2F", "#6B6B3A", "#4B5B2B"],
     "trousers": ["#4B5320", "#5B5A30", "#3B4318"], "helmet": "#3F4A24",
     "comment": "Camouflage and a helmet: lunges and bites harder."},
    {"file": "zombie_infected", "name": "Zombie Infected", "type": "Infected", "enegy": 40,
     "speed": 0.034, "near": 1.0, "attack": 1, "scale": 0.95, "infected": True,
     "skin": ["#B5C93A", "#A8C030", "#C2D44A"], "cloth": ["#C8C8B8", "#B8C0B0", "#D0C8A8"],
     "trousers": ["#6A7040", "#7A7A4A", "#5A6A3A"], "boils": "#E0F040",
     "comment": "Swollen and glowing sick green, quick and frail: it bursts two seconds after\n"
                "it dies, and the blast hurts the hero if he stands close."},
    {"file": "zombie_police", "name": "Zombie Police", "type": "Police", "enegy": 80,
     "speed": 0.03, "near": 1.0, "attack": 2, "scale": 1.1,
     "skin": ["#8C9C84", "#96A48C", "#82927A"], "cloth": ["#1C2E5A", "#22346A", "#18284E"],
     "trousers": ["#141E3A", "#1A2444", "#101830"], "helmet": "#10182E",
     "comment": "Dark blue uniform and cap: quick, tough, bites."},
    {"file": "zombie_tank", "name": "Zombie Tank", "type": "Tank", "enegy": 160,
     "speed": 0.016, "near": 1.3, "attack": 2, "scale": 1.35,
     "skin": ["#6E7E66", "#788870", "#66765E"], "cloth": ["#4A4A4A", "#5A5048", "#404848"],
     "trousers": ["#303030", "#383028", "#282C30"], "armour": "#707880",
     "comment": "Huge, slow and armoured: blows do not make it flinch."},
    {"file": "zombie_hulk", "name": "Zombie Hulk", "type": "Hulk", "enegy": 240,
     "speed": 0.03, "near": 1.5, "attack": 3, "scale": 1.55,
     "skin": ["#8A4A3A", "#9A5444", "#7A4034"], "cloth": ["#3A2A2A", "#4A2E22", "#2E2626"],
     "trousers": ["#2A2222", "#342420", "#221C1C"], "spikes": "#D8D0C0",
     "comment": "A red-skinned brute that winds up and leaps across the street at the hero."},
]


def zombie_heads(k):
    s = k["skin"]
    extra = []
    if "helmet" in k:
        extra = [part("Helmet", "Sphere", (0.34, 0.2, 0.34), k["helmet"], (0, 0.2, 0))]
    eye = "#F0E040" if k.get("infected") else "#D02020"
    eyes = [part("EyeL", "Sphere", (0.06, 0.06, 0.06), eye, (-0.07, 0.16, 0.13)),
            part("EyeR", "Sphere", (0.06, 0.06, 0.06), eye, (0.07, 0.16, 0.13))]
    return [
        part("Head 0", "Sphere", (0.32, 0.32, 0.32), s[0], (0, 0.68, 0), (0, 0.15, 0),
             children=eyes + extra, active=False),
        part("Head 1", "Box", (0.3, 0.34, 0.3), s[1], (0, 0.68, 0), (0, 0.16, 0),
             children=eyes + extra + [part("Jaw", "Box", (0.24, 0.08, 0.2), "#5A2A2A",
                                           (0, 0.02, 0.06), rotation=(15, 0, 0))],
             active=False),
        part("Head 2", "Capsule", (0.28, 0.42, 0.28), s[2], (0, 0.68, 0), (0, 0.2, 0),
             rotation=(0, 0, 14), children=eyes + extra, active=False),
    ]


def zombie_bodies(k):
    s, c = k["skin"], k["cloth"]
    bodies = []
    for i in range(3):
        chest_size = [(0.48, 0.62, 0.3), (0.56, 0.58, 0.36), (0.42, 0.66, 0.26)][i]
        arm = [(0.14, 0.66, 0.14), (0.17, 0.62, 0.17), (0.12, 0.72, 0.12)][i]
        kids = [part("Chest", "Box", chest_size, c[i], (0, 0, 0), (0, 0.33, 0)),
                part("ArmL", "Capsule", arm, s[i], (-chest_size[0] / 2 - 0.06, 0.58, 0),
                     (0, -arm[1] / 2 + 0.04, 0)),
                part("ArmR", "Capsule", arm, c[i] if i == 1 else s[i],
                     (chest_size[0] / 2 + 0.06, 0.58, 0), (0, -arm[1] / 2 + 0.04, 0))]
        if i == 2:
            kids.append(part("Wound", "Box", (0.16, 0.2, 0.04), "#7A1010", (0.08, 0.35, 0.14)))
        if "armour" in k:
            kids.append(part("Plate", "Box", (chest_size[0] + 0.1, 0.4, chest_size[2] + 0.1),
                             k["armour"], (0, 0.38, 0)))
        if "boils" in k:
            kids.append(part("Boil", "Sphere", (0.2, 0.2, 0.2), k["boils"], (-0.1, 0.4, 0.14)))
            kids.append(part("Belly", "Sphere", (0.44, 0.4, 0.4), s[i], (0, 0.15, 0.05)))
        if "spikes" in k:
            kids.append(part("SpikeL", "Capsule", (0.08, 0.3, 0.08), k["spikes"],
                             (-0.18, 0.68, -0.05), rotation=(-20, 0, 30)))
            kids.append(part("SpikeR", "Capsule", (0.08, 0.3, 0.08), k["spikes"],
                             (0.18, 0.68, -0.05), rotation=(-20, 0, -30)))
        bodies.append(pivot(BODIES[i], (0, 0, 0), kids, active=False))
    return bodies


def zombie_legs(k):
    t, s = k["trousers"], k["skin"]
    sets = []
    for i in range(3):
        width = [0.18, 0.2, 0.15][i]
        feet = "#2A2020" if i != 2 else s[i]
        kids = []
        for side, x in (("L", -0.12), ("R", 0.12)):
            colour = t[i] if not (i == 1 and side == "L") else s[i]
            kids.append(part("Leg" + side, "Capsule", (width, 0.9, width), colour, (x, 0, 0),
                             (0, -0.44, 0), children=[
                                 part("Foot" + side, "Box", (width + 0.02, 0.12, 0.28), feet,
                                      (0, -0.85, 0.05))]))
        sets.append(pivot(LEGS[i], (0, 0, 0), kids, active=False))
    return sets


def zombie_template(k):
    reach = 0.8 * (1 + (k["scale"] - 1) * 0.6)
    width = 1.0 + (k["scale"] - 1)
    control = {"type": "CharacterControl", "zombieType": k["type"], "Enegy": k["enegy"],
               "animatorModel": "#Model:Animator", "HitCollierControl": "#Body:HitCollider",
               "GetCharacterEffect": "#:CharacterEffect",
               "EnemyEnegyBar": "template:enemy_bar", "PotionHealth": "template:potion"}
    if k.get("infected"):
        control["IsInfected"] = True
    comps = [
        control,
        {"type": "CharacterFollow", "targetTransform": "#", "Controller": "#:CharacterControl",
         "GetZombieModify": "#:ZombieModify", "Speed": k["speed"], "NearMax": k["near"]},
        {"type": "ZombieModify", "AttackType": k["attack"],
         "Header": ["#Model/Hips/Trunk/" + h for h in HEADS],
         "Body": ["#Model/Hips/Trunk/" + b for b in BODIES],
         "Legs": ["#Model/Hips/" + l for l in LEGS]},
        {"type": "ZombieGait"},
        layered({"type": "BoxVolume", "size": [0.6, 1.8 * k["scale"], 0.6],
                 "center": [0, 0.9 * k["scale"], 0]}, ZOMBIE, [HERO]),
        {"type": "CharacterEffect", "GetCharacterControl": "#:CharacterControl",
         "Hit": "template:fx_spark", "Bomb": "template:fx_explosion",
         "Blood": ["template:fx_blood%d" % i for i in (1, 2, 3)]},
        # The bigger the zombie, the less a blow knocks its model back.
        {"type": "HitReaction", "Model": "#Model",
         "RecoilDistance": round(0.3 / (k["scale"] * k["scale"]), 3)}]
    hit = {"type": "HitCollider", "Control": "#:CharacterControl", "Action1": "#Action1",
           "Action2": "#Action2"}
    children = [
        {"name": "Body", "tag": "EnemyBody", "components": [
            layered({"type": "BoxVolume", "trigger": True,
                     "size": [0.7 * k["scale"], 1.8 * k["scale"], 0.7 * k["scale"]],
                     "center": [0, 0.9 * k["scale"], 0]}, ZOMBIE, [HERO_ATTACK]), hit]},
        # The powers are the code's; these are what a volume carries before its first swing.
        attack_volume("Action1", "Enemy", (0, 0, reach), (width, 1.8, 1.0), 10),
        attack_volume("Action2", "Enemy", (0, 0, reach), (width, 1.8, 1.2), 15)]
    if k.get("infected"):
        hit["Action3"] = "#Action3"
        children.append(attack_volume("Action3", "Enemy", (0, 0.5, 0), (4.0, 4.0, 4.0), 30,
                                      bomb=True))
    trunk = pivot("Trunk", (0, 0.02, 0), zombie_bodies(k) + zombie_heads(k))
    hips = pivot("Hips", (0, HIP_HEIGHT, 0), [trunk] + zombie_legs(k))
    model = {"name": "Model", "scale": [k["scale"]] * 3, "components": [
        {"type": "Animator", "states": "animations/zombie.json", "rootMotionTarget": "#"},
        {"type": "BlobShadow", "radius": 0.45}], "children": [hips]}
    children.append(model)
    return {"name": k["name"], "components": comps, "children": children}


def entrance_variants(k):
    base = k["file"]
    drop = {"template": base, "name": k["name"] + " Drop",
            "components": [{"type": "CharacterControl", "IsDrop": True},
                           # It falls through the hero onto the street: a body that met him
                           # could come to rest on his shoulders and never touch the ground.
                           layered({"type": "PhysicsBody", "mass": 1, "freezeRotation": True},
                                   ZOMBIE, [0])]}
    wake = {"template": base, "name": k["name"] + " Wake",
            "components": [{"type": "CharacterControl", "IsWake": True}]}
    under = {"template": base, "name": k["name"] + " Underground",
             "components": [{"type": "CharacterControl", "IsUnderGround": True}]}
    write(TEMPLATES, base + "_drop",
          "Falls from where it is made onto \"City Terrain\", lies a moment and gets up.", drop)
    write(TEMPLATES, base + "_wake", "Lies in wait until its spawner wakes it.", wake)
    write(TEMPLATES, base + "_underground",
          "Waits frozen under the street until its spawner lets it rise.", under)


# ---------------------------------------------------------------------------------------
# Effects
# ---------------------------------------------------------------------------------------

def swing_controller(name, length, start, end, tilt=(0, 0, 0), spin_axis=0, travel=None):
    """A blade arc: the pivot turns from start to end degrees about one axis (0: x, a
    vertical slash; 1: y, a horizontal one) and the tip, a blade's length out, leaves the
    ribbon. Once the arc is drawn the pivot rests and the ribbon fades."""
    def rot(a):
        r = [0, 0, 0]
        r[spin_axis] = a
        return [r[0] + tilt[0], r[1] + tilt[1], r[2] + tilt[2]]

    # Keys at most 60 degrees apart: each one turns the short way round.
    steps = max(2, -(-abs(end - start) // 60))
    keys = [{"t": round(length * i / steps, 4),
             "Pivot": {"rotation": rot(start + (end - start) * i / steps)}}
            for i in range(steps + 1)]
    if travel:
        # Straight along the facing, at the height it ends at.
        keys[0]["Pivot"]["position"] = [0, travel[1], 0]
        keys[-1]["Pivot"]["position"] = list(travel)
    data = {"parameters": {}, "fade": 0, "default": "Swing", "rules": [],
            "states": {"Swing": {}}, "clips": {"Swing": {"length": length, "keys": keys}}}
    write(ANIMATIONS, name, "One blade arc for a trail effect.", data)
    return "animations/%s.json" % name


def trail_template(name, controller, colour, end_colour, width=0.55, radius=1.0, life=0.25):
    tip = {"name": "Tip", "position": [0, 0, radius], "components": [
        {"type": "Trail", "width": width, "lifetime": life, "startColour": colour,
         "endColour": end_colour}]}
    # Made in the template's rotation, turned round when the hero faces left: the arc's
    # forward is the street's +x.
    # Nothing in the fight keeps a trail once it is made: it removes itself when its arc and
    # its fading tail are long over.
    return {"name": name, "rotation": [0, 90, 0],
            "components": [{"type": "Animator", "states": controller},
                           {"type": "DestroyAfter", "seconds": 1.0}],
            "children": [{"name": "Pivot", "children": [tip]}]}


def emitter(**fields):
    e = {"type": "ParticleEmitter"}
    e.update(fields)
    return e


def effects():
    steel, steel_end = "#E8F4FFE6", "#6FA8FF00"
    sword = [("fx_trail_sword1", 0.25, -100, 60, (0, 0, 0), 0),
             ("fx_trail_sword2", 0.2, 80, -80, (0, 0, 10), 1),
             ("fx_trail_sword3", 0.3, 60, -110, (0, 0, 0), 0),
             ("fx_trail_sword4", 0.3, 100, -100, (0, 0, -8), 1)]
    for name, length, a, b, tilt, axis in sword:
        ctl = swing_controller(name.replace("fx_", ""), length, a, b, tilt, axis)
        write(TEMPLATES, name, "A sword hit's ribbon, drawn where the hit lands.",
              trail_template(name, ctl, steel, steel_end))
    sp1 = [("fx_trail_sp1_1", 0.2, 70, -70, 1), ("fx_trail_sp1_2", 0.2, -70, 70, 1),
           ("fx_trail_sp1_3", 0.35, -120, 80, 0)]
    for name, length, a, b, axis in sp1:
        ctl = swing_controller(name.replace("fx_", ""), length, a, b, (0, 0, 0), axis)
        write(TEMPLATES, name, "A quick-chain cut: a hot orange ribbon.",
              trail_template(name, ctl, "#FFD070F0", "#FF402000", 0.6, 1.1, 0.3))
    sp2 = [("fx_trail_sp2_1", 0.3, 120, -120, 1), ("fx_trail_sp2_2", 0.3, -140, 70, 0),
           ("fx_trail_sp2_3", 0.45, 200, -160, 1)]
    for name, length, a, b, axis in sp2:
        ctl = swing_controller(name.replace("fx_", ""), length, a, b, (0, 0, 0), axis)
        write(TEMPLATES, name, "A heavy-chain blow: a wide violet ribbon.",
              trail_template(name, ctl, "#C8A0FFF0", "#6020FF00", 0.8, 1.4, 0.35))

    # The skills last ten seconds before their owner removes them: each plays once and
    # then shows nothing.
    write(TEMPLATES, "fx_special1", "The leaping slam: a ring of dust and a flash where it lands.",
          {"name": "Special1",
           "children": [
               {"name": "Flash", "position": [0, -0.9, 1.2], "components": [
                   emitter(burst=40, duration=0, lifetime=0.5, speed=6, direction=[0, 1, 0],
                           spread=80, gravity=6, startSize=0.35, endSize=0.05,
                           startColour="#FFF0B0FF", endColour="#FF800000")]},
               {"name": "Dust", "position": [0, -0.95, 1.2], "components": [
                   emitter(burst=30, duration=0, lifetime=0.9, speed=4, direction=[0, 0.2, 1],
                           spread=180, gravity=1, startSize=0.4, endSize=0.9,
                           startColour="#A09080C0", endColour="#80705000", additive=False)]}]})
    # Made at the hero's feet as the blow lands; the ring turns at the height of his blade,
    # twice round with him, and is gone when his spin ends.
    write(TEMPLATES, "fx_special2", "The whirlwind: a ring of blue blade light around the hero.",
          {"name": "Special2", "components": [{"type": "Animator",
                                              "states": swing_controller(
                                                  "whirlwind", 0.3, 0, 720, (0, 0, 0), 1)}],
           "children": [{"name": "Pivot", "position": [0, 1.0, 0], "children": [
               {"name": "Tip", "position": [0, 0, 1.7], "components": [
                   {"type": "Trail", "width": 0.7, "lifetime": 0.22, "startColour": "#C0F0FFF0",
                    "endColour": "#2060FF00"},
                   emitter(burst=0, rate=120, duration=0.3, lifetime=0.35, speed=1.5,
                           startSize=0.18, startColour="#C0F0FFFF", endColour="#2060FF00")]}]}]})
    # A crescent of light flung along his facing as far as the thrust reaches: five streaks
    # on an arc, bowed forward, that fade once it stops.
    crescent = []
    for i, angle in enumerate((-70, -35, 0, 35, 70)):
        a = math.radians(angle)
        crescent.append({"name": "Edge %d" % i,
                         "position": [0, round(0.8 * math.sin(a), 3), round(0.8 * math.cos(a), 3)],
                         "components": [{"type": "Trail", "width": 0.26 if angle else 0.34,
                                         "lifetime": 0.16, "faceCamera": True,
                                         "startColour": "#FFFFC0F8", "endColour": "#FF802000"}]})
    crescent.append({"name": "Sparks", "components": [
        emitter(burst=10, rate=90, duration=0.5, lifetime=0.3, speed=2, startSize=0.22,
                startColour="#FFFFC0FF", endColour="#FF802000")]})
    write(TEMPLATES, "fx_special3", "The charged thrust: a crescent of light far along his facing.",
          {"name": "Special3", "components": [{"type": "Animator",
                                              "states": swing_controller(
                                                  "thrust", 0.5, 0, 0, (0, 0, 0), 0,
                                                  travel=(0, 1.0, 6.2))}],
           "children": [{"name": "Pivot", "position": [0, 1.0, 0], "children": crescent}]})

    write(TEMPLATES, "fx_spark", "Where a blow lands: a short burst of white-hot sparks.",
          {"name": "Spark", "components": [
              emitter(burst=18, duration=0, lifetime=0.3, speed=5, spread=180, gravity=8,
                      startSize=0.14, endSize=0.02, startColour="#FFFFE0FF",
                      endColour="#FFA02000"),
              {"type": "Glow", "colour": "#FFE0A0B0", "size": 0.9}]})
    bloods = [("fx_blood1", "A spray of dark blood, flung forward.", [0, 0.5, 1], 70, 14),
              ("fx_blood2", "Blood thrown up and falling back.", [0, 1, 0], 50, 20),
              ("fx_blood3", "A wide splatter of rotten green-brown blood.", [0, 0.3, 0], 180, 24)]
    for i, (name, comment, direction, spread, count) in enumerate(bloods):
        start = ["#8A0A0AFF", "#A01010FF", "#5A4A10FF"][i]
        end = ["#50000000", "#60000000", "#30280000"][i]
        write(TEMPLATES, name, comment, {"name": "Blood", "components": [
            emitter(burst=count, duration=0, lifetime=0.7, speed=3.5, direction=direction,
                    spread=spread, gravity=9.8, startSize=0.16, endSize=0.08,
                    startColour=start, endColour=end, additive=False)]})
    write(TEMPLATES, "fx_explosion",
          "The infected zombie's burst: fire, green smoke and a flash as wide as its blast.",
          {"name": "Explosion", "components": [
              emitter(burst=60, duration=0, lifetime=0.8, speed=7, spread=180, gravity=2,
                      startSize=0.6, endSize=0.1, startColour="#FFE080FF",
                      endColour="#FF300000"),
              {"type": "Glow", "colour": "#FFB040E0", "size": 5, "offset": [0, 1, 0]}],
           "children": [{"name": "Smoke", "position": [0, 0.5, 0], "components": [
               emitter(burst=30, rate=20, duration=1.0, lifetime=1.6, speed=1.5,
                       direction=[0, 1, 0], spread=70, gravity=-0.5, startSize=0.8,
                       endSize=1.8, startColour="#607040C0", endColour="#40403000",
                       additive=False)]}]})
    write(TEMPLATES, "fx_potion_glow", "The hero healed: a green glow with motes rising about him.",
          {"name": "PotionGlow", "components": [
              {"type": "Glow", "colour": "#60FF80C0", "size": 2.2, "pulse": 2},
              emitter(burst=10, rate=25, duration=1.5, lifetime=1.0, speed=1.2,
                      direction=[0, 1, 0], spread=40, startSize=0.15, endSize=0,
                      startColour="#C0FFC0FF", endColour="#40FF6000")]})


def pickups():
    write(TEMPLATES, "potion", "A red healing flask a zombie may leave: the hero walks into it.",
          {"name": "Potion", "components": [
              {"type": "BoxVolume", "trigger": True, "size": [0.7, 0.8, 0.9],
               "center": [0, 0.3, 0]},
              {"type": "Potion", "Health": 50},
              {"type": "Glow", "colour": "#FF6060A0", "size": 0.9, "pulse": 1.5,
               "offset": [0, 0.25, 0]},
              {"type": "BlobShadow", "radius": 0.25, "groundHeight": 0}],
           "children": [
               part("Flask", "Cylinder", (0.26, 0.34, 0.26), "#D02030", (0, 0.17, 0)),
               part("Neck", "Cylinder", (0.1, 0.12, 0.1), "#E0E0F0", (0, 0.4, 0)),
               part("Cork", "Cylinder", (0.12, 0.06, 0.12), "#8A5A2A", (0, 0.48, 0))]})
    write(TEMPLATES, "enemy_bar",
          "A zombie's floating bar: a red fill over a dark frame, shown while it reels.",
          {"name": "EnemyBar", "components": [
              {"type": "Image", "size": [80, 10], "colour": "#00000000", "raycastTarget": False},
              # Clear of a walker's head at the stage camera's distance.
              {"type": "PlayerUI", "playerHealthSlider": "#:Slider", "ImageBar": "#ImageBar",
               "screenOffset": [0, 80, 0]},
              {"type": "Slider", "interactable": False, "value": 1, "fillRect": "#ImageBar/Fill:Image"}],
           "children": [{"name": "ImageBar", "components": [
               {"type": "Image", "size": [80, 10], "colour": "#202020D0",
                "raycastTarget": False}],
               "children": [{"name": "Fill", "components": [
                   {"type": "Image", "size": [76, 6], "colour": "#E03020FF",
                    "raycastTarget": False}]}]}]})


def main():
    hero_rig = Rig(["Head"], ["Body"], ["Legs"], sword=True)
    write(ANIMATIONS, "hero", "The hero's moves, one state for every value the fight's code sets.",
          hero_controller(hero_rig))
    zombie_rig = Rig(HEADS, BODIES, LEGS)
    write(ANIMATIONS, "zombie",
          "Every zombie's moves; the clips key every head, body and leg set, so whichever one\n"
          "a zombie shows plays along.", zombie_controller(zombie_rig))
    write(TEMPLATES, "hero",
          "The hero: his capsule, body volume and hit box, the five attack volumes ahead of him\n"
          "(he faces +z in his own frame), his effects and his model.", hero_template(False))
    write(TEMPLATES, "hero_cinematic",
          "The hero as the cut-scenes show him: the same model and moves, driven by the\n"
          "scenario rather than the player, and striking nobody.", hero_template(True))
    for k in KINDS:
        write(TEMPLATES, k["file"], k["comment"], zombie_template(k))
        entrance_variants(k)
    effects()
    pickups()


if __name__ == "__main__":
    main()
