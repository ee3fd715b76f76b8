#!/usr/bin/env python3
"""Writes the small chores: tapping things through steps, collecting, collecting into a fire, installing
parts, hammering nails and typing a word. Two sub-levels of each, their camera views, the hammer's swing
animation, and their block of content/assets.json.

    python3 tools/make_chore_levels.py [content-dir]

The rooms share the workshop's look (its room, sunlight, fog and vignette come from
make_workshop_levels.py). What the player taps carries a collider; what the player drags slides over an
invisible slab on the "Worktop" layer; the ghosts and the hammer's head are triggers, and whatever moves
into a trigger carries a kinematic rigidbody, since the physics only reports overlaps where one side has
a body. Hints sit over empty markers of an overlay canvas, each kept over its thing in the scene by a
WorldAnchoredMarker.

GUIDs are derived from the file names, so running this again rewrites the same files. The script keeps
its own entries as one block of content/assets.json: at its end the first time, where it stands after.
"""
import json
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_workshop_levels as ws  # noqa: E402  (the workshop's room, look and object helpers)
from make_workshop_levels import shape, delayed, scaler, sparkle  # noqa: E402
import content_json as cj  # noqa: E402
from content_json import (  # noqa: E402
    obj, ref, call, rnd, rect, box_collider, hint_marker, tick, camera_data, UI_LAYER, WORKTOP_LAYER)

CONTENT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                             "content")

WORKTOP = 1 << WORKTOP_LAYER

TAP = 0  # the tutorial hint type the chores point with

assets = []  # (guid, path, type, address)


def guid(name):
    return cj.guid("chores", name)


# --------------------------------------------------------------------------------------------- helpers
def trigger_box(size, center=(0, 0, 0)):
    return {"type": "BoxCollider", "center": rnd(center), "size": rnd(size), "isTrigger": True}


def kinematic_body():
    return {"type": "Rigidbody", "mass": 1, "useGravity": False, "isKinematic": True}


def worktop(name, pos, size):
    """An invisible slab the dragged things slide over."""
    return obj(name, pos=pos, layer=WORKTOP_LAYER, components=[box_collider(size)])


def ui(name, components, children=None, active=True):
    return obj(name, layer=UI_LAYER, components=components, children=children, active=active)


def marker(name, target_path, offset=(0, 0, 0), size=(160, 160)):
    return ui(name, [rect((0.5, 0.5), (0.5, 0.5), size),
                     {"type": "WorldAnchoredMarker", "m_target": ref(target_path, "Transform"), "m_offset": rnd(offset)}])


def canvas(markers, extra=None):
    """The overlay canvas: hint markers, plus any UI the chore shows (the typed word, the keyboard)."""
    children = [ui("Markers", [rect((0, 0), (1, 1), (0, 0))], children=markers)]
    return ui("Canvas", [
        rect((0, 0), (1, 1), (0, 0)),
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 5},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
         "matchWidthOrHeight": 0},
    ], children=children + (extra or []))


def hint(method, arg=None, pointer="Hint"):
    target = ref(pointer, "HintPointer")
    return call(target, method, arg) if arg is not None else call(target, method)


def cue(sound):
    """Plays one of the chores' own sounds (make_sounds.py names them); the level root gets a SoundCue for
    each sound its wiring plays."""
    return call(ref("Sounds/" + sound, "SoundCue"), "Play")


def sound_cues(*parts):
    played = sorted(set(re.findall(r'"ref": "Sounds/(\w+)"', json.dumps(parts))))
    return [obj("Sounds", children=[obj(s, components=[{"type": "SoundCue", "soundName": s}]) for s in played])] \
        if played else []


def level_root(name, kind, fields, task, view_guid, children, start=None, arrived=None, completed=None,
               hints=((TAP, "Hint"),), delay=0.3):
    level = {"type": kind, "m_cameraData": view_guid, "m_defaultCameraData": ws.DEFAULT_VIEW, "m_levelTask": task,
             "m_delay": delay, "m_delay\u0421hangingLevel": 0.3, "m_eventHandler": ref("", "LevelEventHandler")}
    level.update(fields)
    handler = {"type": "LevelEventHandler"}
    if start:
        handler["m_startLevelEditorEvent"] = start
    if arrived:
        handler["m_endMoveCameraStartLevel"] = arrived
    # The win's jingle comes from the level itself.
    handler["m_levelCompletedEditorEvent"] = (completed or []) + [delayed(0, [
        call(ref("WinSparkle", "ParticleSystem"), "Play")] + [hint("Hide", pointer=p) for _, p in hints])]
    return {
        "name": name,
        "components": [
            level,
            handler,
        ],
        "children": [obj(p, components=[{"type": "HintPointer", "m_tutorialType": t}]) for t, p in hints] + children
        + sound_cues(level, handler, children),
    }


def view_asset(file_name, view):
    g = guid("view/" + file_name)
    path = "config/level_play/chores/%sView.json" % file_name
    ws.write(path, camera_data(view))
    assets.append((g, path, "config", "LevelPlay/Chores/%sView" % file_name))
    return g


def scene(file_name, view, wall, floor, fog, vignette, props, extra, sparkle_at=(0, 1.3, 1.6)):
    """The room, its look, the props and whatever the chore adds; the win sparkle over the chore."""
    return [ws.room(wall, floor)] + ws.look(view, fog, vignette) + [props] + extra + [
        sparkle("WinSparkle", sparkle_at, ("#7CFF6BFF", "#FFF27AFF"), count=60)]


def write_prefab(file_name, root):
    g = guid("prefab/" + file_name)
    path = "prefabs/Levels/Chores/%s.prefab.json" % file_name
    ws.write(path, root)
    assets.append((g, path, "prefab", "Levels/Chores/" + file_name))
    return g


def table(top_y, z, width=3.2, depth=1.4, color="#E3A86BFF", leg="#B97A45FF"):
    hx, hz = width / 2 - 0.15, depth / 2 - 0.15
    return [shape("TableTop", "RoundedBox", (0, top_y - 0.06, z), (width, 0.12, depth), color,
                  shine=("#FFE4C433", 10))] + [
        shape("Leg%d" % i, "Cube", (sx * hx, (top_y - 0.12) / 2, z + sz * hz), (0.12, top_y - 0.12, 0.12), leg)
        for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1)))]


# -------------------------------------------------------------------------------- tap things through steps
GIFT_VIEW = {"pos": (0.0, 2.5, -0.8), "rot": (31, 0, 0)}


def gift_boxes():
    top = 1.0
    z = 1.55
    gifts = [("Gift1", -0.95, "#FF5A5FFF", "#FFD166FF", "Duck", "#FFD93DFF"),
             ("Gift2", 0.0, "#4D9DE0FF", "#FFFFFFFF", "Robot", "#B0BEC5FF"),
             ("Gift3", 0.95, "#5CC46AFF", "#FF8FB8FF", "Bear", "#C98B5AFF")]
    props, items, markers = [], [], []
    for i, (name, x, paper, ribbon, toy, toy_color) in enumerate(gifts):
        path = "Props/" + name
        toy_obj = obj("Toy", pos=(0, 0.54, 0), scale=(0.2, 0.2, 0.2), active=False,
                      components=[scaler((0.08, 0.08, 0.08), duration=0.5, vibration=5)], children=[
                          shape("Body", "Sphere", (0, 0.8, 0), (2.0, 2.0, 2.0), toy_color, shine=("#FFFFFF66", 30)),
                          shape("Head", "Sphere", (0, 2.3, 0), (1.4, 1.4, 1.4), toy_color),
                          shape("EyeL", "Sphere", (-0.3, 2.45, -0.62), (0.22, 0.22, 0.1), "#2E3A59FF"),
                          shape("EyeR", "Sphere", (0.3, 2.45, -0.62), (0.22, 0.22, 0.1), "#2E3A59FF"),
                      ])
        lid = obj("Lid", pos=(0, 0.56, 0), components=[
            {"type": "Mover", "m_delay": 0, "m_jumpPower": 0.7, "m_duration": 0.5, "m_EnableChangeParent": False}
        ], children=[
            shape("Top", "RoundedBox", (0, 0.05, 0), (0.74, 0.12, 0.74), paper, shine=("#FFFFFF44", 20)),
            shape("Band", "Cube", (0, 0.06, 0), (0.16, 0.13, 0.76), ribbon),
        ])
        bow = shape("Bow", "Sphere", (0, 0.72, 0), (0.34, 0.16, 0.2), ribbon,
                    children=[shape("Knot", "Sphere", (0, 0.3, 0), (0.5, 1.0, 1.0), ribbon)])
        gift = obj(name, pos=(x, top, z), rot=(0, [-10, 4, 12][i], 0), components=[
            box_collider((0.8, 0.9, 0.8), center=(0, 0.4, 0)),
            scaler((0.12, 0.12, 0.12), duration=0.35, vibration=5),
            {"type": "ClickItem", "m_editorEvents": [
                [call(ref(path + "/Bow"), "SetActive", False), call(ref(path, "Scaler"), "PunchScale"),
                 call(ref(path + "/Pop", "ParticleSystem"), "Play"), cue("SfxTapPop"), hint("Hide")],
                [call(ref(path + "/Lid", "Mover"), "Move", ref("Props/LidSpot%d" % (i + 1), "Transform")),
                 call(ref(path, "Scaler"), "PunchScale"), cue("SfxTapPop")],
                [call(ref(path + "/Toy"), "SetActive", True), call(ref(path + "/Toy", "Scaler"), "PunchScale"),
                 call(ref(path + "/Pop", "ParticleSystem"), "Play"), cue("SfxTapPop")]
                + ([hint("ShowOver", hint_marker(gifts[i + 1][0]))] if i + 1 < len(gifts) else []),
            ]},
        ], children=[
            shape("Box", "RoundedBox", (0, 0.26, 0), (0.7, 0.52, 0.7), paper, shine=("#FFFFFF33", 16)),
            shape("BandX", "Cube", (0, 0.26, 0), (0.72, 0.53, 0.14), ribbon),
            shape("BandZ", "Cube", (0, 0.26, 0), (0.14, 0.53, 0.72), ribbon),
            lid, bow, toy_obj,
            sparkle("Pop", (0, 0.7, 0), (paper, "#FFFFFFFF"), count=30),
        ])
        props.append(gift)
        # The lid flips open and stands behind its box.
        props.append(obj("LidSpot%d" % (i + 1), pos=(x, top + 0.9, z + 0.45), rot=(-78, [-10, 4, 12][i], 0)))
        items.append(ref(path, "ClickItem"))
        markers.append(marker(name, path, (0, 0.5, 0)))
    props += table(top, z)
    props += [shape("Balloon%d" % k, "Sphere", (x, 3.2 + 0.2 * k, 2.4), (0.45, 0.55, 0.45), c, shine=("#FFFFFF88", 40))
              for k, (x, c) in enumerate(((-1.5, "#FF8FB8FF"), (1.45, "#7CC8F8FF"), (-1.1, "#FFD166FF")))]
    props.append(obj("Garland", children=[
        shape("Flag%d" % k, "Cube", (-1.6 + k * 0.4, 3.9 - 0.12 * (1 - abs(k - 4) / 4.0), 2.45), (0.22, 0.28, 0.02),
              ["#FF5A5FFF", "#FFD166FF", "#5CC46AFF", "#4D9DE0FF", "#B388FFFF"][k % 5], rot=(0, 0, 45))
        for k in range(9)]))
    view = view_asset("GiftBoxes", GIFT_VIEW)
    children = scene("GiftBoxes", GIFT_VIEW, "#FFE0EEFF", "#E2A865FF", "#FFF3F833", "#4A2F45FF",
                     obj("Props", children=props), [canvas(markers)], sparkle_at=(0, 1.9, z))
    root = level_root("GiftBoxesLevel", "ClickItemLevel", {"m_clickItems": items},
                      "Tap each present: bow, lid, surprise!", view, children,
                      arrived=[delayed(0.2, [hint("ShowOver", hint_marker("Gift1"))])])
    return write_prefab("GiftBoxes", root)


BALLOON_VIEW = {"pos": (0.0, 2.3, -1.1), "rot": (8, 0, 0)}


def balloons():
    colors = [("Pink", -1.0, "#FF6B8AFF"), ("Blue", 0.0, "#4DC3FFFF"), ("Yellow", 1.0, "#FFC93CFF")]
    stages = [(0.22, 0.26), (0.42, 0.5), (0.66, 0.8)]  # balloon width and height after each breath
    props, items, markers = [], [], []
    for i, (name, x, color) in enumerate(colors):
        path = "Props/" + name
        knot_y = 1.45
        stage_objs = []
        for s, (w, h) in enumerate(stages):
            stage_objs.append(obj("Stage%d" % s, active=s == 0, children=[
                shape("Skin", "Sphere", (0, knot_y + h / 2, 0), (w, h, w), color, shine=("#FFFFFFAA", 48)),
                shape("Shine", "Sphere", (-w * 0.22, knot_y + h * 0.66, -w * 0.42), (w * 0.18, h * 0.2, 0.02),
                      "#FFFFFFFF", shader="Unlit"),
            ]))
        steps = []
        for s in range(len(stages)):
            calls = [call(ref(path, "Scaler"), "PunchScale"), cue("SfxTapPop")]
            if s + 1 < len(stages):
                calls += [call(ref("%s/Stage%d" % (path, s)), "SetActive", False),
                          call(ref("%s/Stage%d" % (path, s + 1)), "SetActive", True)]
            if s == 0:
                calls.append(hint("Hide"))
            if s == len(stages) - 1:
                calls += [call(ref(path + "/Pop", "ParticleSystem"), "Play"),
                          call(ref(path + "/String", "Scaler"), "SetAutoPunchScale", True)]
                if i + 1 < len(colors):
                    calls.append(hint("ShowOver", hint_marker(colors[i + 1][0])))
            steps.append(calls)
        # The last breath only bobs the full balloon: it is as big as it gets.
        steps[-1].insert(0, call(ref("%s/Stage%d" % (path, len(stages) - 1)), "SetActive", True))
        props.append(obj(name, pos=(x, 0, 1.6), components=[
            box_collider((0.8, 1.3, 0.7), center=(0, knot_y + 0.35, 0)),
            scaler((0.1, 0.14, 0.1), duration=0.35, vibration=5),
            {"type": "ClickItem", "m_editorEvents": steps},
        ], children=stage_objs + [
            shape("Knot", "Sphere", (0, knot_y, 0), (0.07, 0.07, 0.07), color),
            shape("String", "Cylinder", (0, knot_y / 2, 0), (0.015, knot_y / 2, 0.015), "#FFFFFFFF",
                  extra=[scaler((0.01, 0.03, 0.01), duration=0.8, vibration=3, cooldown=1.4)]),
            sparkle("Pop", (0, knot_y + 0.5, -0.2), (color, "#FFFFFFFF"), count=24),
        ]))
        items.append(ref(path, "ClickItem"))
        markers.append(marker(name, path, (0, knot_y + 0.3, 0)))
    props += [
        shape("Weight", "RoundedBox", (0, 0.08, 1.6), (2.6, 0.16, 0.3), "#8E6CEFFF", shine=("#FFFFFF44", 20)),
        shape("Pump", "Cylinder", (1.45, 0.3, 1.75), (0.14, 0.3, 0.14), "#FF7A59FF", shine=("#FFFFFF66", 30),
              children=[shape("Handle", "Cube", (0, 1.15, 0), (2.2, 0.12, 0.6), "#3B4252FF")]),
    ] + [shape("Flag%d" % k, "Cube", (-1.5 + k * 0.375, 3.35 - 0.15 * (1 - abs(k - 4) / 4.0), 2.45),
               (0.22, 0.28, 0.02), ["#FF5A5FFF", "#FFD166FF", "#5CC46AFF", "#4D9DE0FF", "#B388FFFF"][k % 5],
               rot=(0, 0, 45)) for k in range(9)]
    view = view_asset("Balloons", BALLOON_VIEW)
    children = scene("Balloons", BALLOON_VIEW, "#D7E9FFFF", "#E2A865FF", "#F4F8FF33", "#2D3A5AFF",
                     obj("Props", children=props), [canvas(markers)], sparkle_at=(0, 2.4, 1.5))
    root = level_root("BalloonsLevel", "ClickItemLevel", {"m_clickItems": items},
                      "Blow up the balloons: three taps each!", view, children,
                      arrived=[delayed(0.2, [hint("ShowOver", hint_marker("Pink"))])])
    return write_prefab("Balloons", root)


# ------------------------------------------------------------------------------------------------ collect
def collected(target_path, jump=0.9, end_scale=1.0, duration=0.55, bump=None, sound="SfxCollectDing"):
    """A thing that hops to `target_path` when tapped; it lands with `sound`, bumping `bump` if given."""
    landed = [cue(sound)] + ([call(ref(bump, "Scaler"), "PunchScale")] if bump else [])
    return {"type": "CollectedItem", "m_typeActivity": "Move", "m_targetTransform": ref(target_path, "Transform"),
            "m_scalePower": 0.25, "m_jumpPower": jump, "m_endScale": end_scale, "m_duration": duration,
            "m_EnableChangeParent": True, "m_collectedEvent": landed}


def collecting_root(name, kind, items, task, view, children, first, extra_fields=None):
    fields = {"m_items": [ref(p, "CollectedItem") for p in items]}
    fields.update(extra_fields or {})
    # The level shows the tap hint itself as it starts; the pointer puts it over the first thing to tap
    # and again once the camera has arrived, as the marker moves with the view.
    return level_root(name, kind, fields, task, view, children,
                      start=[delayed(0, [hint("ShowOver", hint_marker(first))])],
                      arrived=[delayed(0.05, [hint("ShowOver", hint_marker(first))])])


TOY_VIEW = {"pos": (0.0, 2.7, -0.35), "rot": (50, 0, 0)}


def toy_tidy():
    box_at = (0.9, 0, 2.0)
    toys = [
        ("Ball", (-1.1, 0.22, 0.9), [shape("Body", "Sphere", (0, 0, 0), (0.44, 0.44, 0.44), "#FF5A5FFF",
                                           shine=("#FFFFFF99", 40)),
                                     shape("Stripe", "Sphere", (0, 0, 0), (0.12, 0.45, 0.45), "#FFFFFFFF")]),
        ("Block", (-0.3, 0.16, 1.2), [shape("Body", "RoundedBox", (0, 0, 0), (0.32, 0.32, 0.32), "#4D9DE0FF"),
                                      shape("Dot", "Sphere", (0, 0, -0.16), (0.14, 0.14, 0.02), "#FFFFFFFF")]),
        ("Duck", (0.35, 0.18, 0.7), [shape("Body", "Sphere", (0, 0, 0), (0.42, 0.32, 0.32), "#FFD93DFF"),
                                     shape("Head", "Sphere", (0.1, 0.2, -0.04), (0.22, 0.22, 0.22), "#FFD93DFF"),
                                     shape("Beak", "Sphere", (0.13, 0.19, -0.16), (0.1, 0.05, 0.1), "#FF9F1CFF")]),
        ("Car", (-1.2, 0.12, 1.8), [shape("Body", "RoundedBox", (0, 0.02, 0), (0.5, 0.16, 0.26), "#5CC46AFF"),
                                    shape("Cab", "RoundedBox", (-0.04, 0.14, 0), (0.26, 0.12, 0.22), "#DFF7E3FF")]
         + [shape("Wheel%d" % k, "Cylinder", (sx * 0.16, -0.06, sz * 0.13), (0.12, 0.03, 0.12), "#3B4252FF",
                  rot=(90, 0, 0)) for k, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1)))]),
        ("Block2", (0.2, 0.14, 1.55), [shape("Body", "RoundedBox", (0, 0, 0), (0.28, 0.28, 0.28), "#B388FFFF"),
                                       shape("Dot", "Sphere", (0, 0, -0.14), (0.12, 0.12, 0.02), "#FFFFFFFF")]),
    ]
    slots = [(-0.25, 0.35, -0.12), (0.2, 0.35, -0.1), (0.0, 0.42, 0.12), (-0.22, 0.5, 0.15), (0.25, 0.52, 0.15)]
    props = [obj("ToyBox", pos=box_at, rot=(0, -8, 0), components=[scaler((0.08, 0.1, 0.08), duration=0.35)],
                 children=[
                     shape("Bottom", "RoundedBox", (0, 0.04, 0), (1.0, 0.08, 0.7), "#C98B5AFF"),
                     shape("Front", "RoundedBox", (0, 0.3, -0.33), (1.0, 0.6, 0.06), "#FF9F1CFF"),
                     shape("Back", "RoundedBox", (0, 0.3, 0.33), (1.0, 0.6, 0.06), "#FF9F1CFF"),
                     shape("Left", "RoundedBox", (-0.48, 0.3, 0), (0.06, 0.6, 0.7), "#FF9F1CFF"),
                     shape("Right", "RoundedBox", (0.48, 0.3, 0), (0.06, 0.6, 0.7), "#FF9F1CFF"),
                     shape("Star", "Sphere", (0, 0.32, -0.37), (0.22, 0.22, 0.02), "#FFFFFFFF"),
                 ] + [obj("Slot%d" % k, pos=s) for k, s in enumerate(slots)]),
            shape("Rug", "Cylinder", (-0.3, 0.01, 1.25), (2.4, 0.01, 1.6), "#8ED9C4FF"),
            shape("RugRing", "Cylinder", (-0.3, 0.015, 1.25), (1.8, 0.01, 1.2), "#B4E3D2FF")]
    items, markers = [], []
    for k, (name, pos, parts) in enumerate(toys):
        path = "Props/" + name
        props.append(obj(name, pos=pos, rot=(0, [15, -20, 30, 10, -35][k], 0), components=[
            box_collider((0.5, 0.45, 0.45)),
            collected("Props/ToyBox/Slot%d" % k, end_scale=0.85, bump="Props/ToyBox"),
        ], children=parts))
        items.append(path)
        markers.append(marker(name, path))
    props.append(sparkle("BoxSparkle", (box_at[0], 0.8, box_at[2]), ("#FFE066FF", "#FFFFFFFF"), count=20))
    view = view_asset("ToyTidy", TOY_VIEW)
    children = scene("ToyTidy", TOY_VIEW, "#C9E7FFFF", "#E2A865FF", "#F4FAFF33", "#2D3A5AFF",
                     obj("Props", children=props), [canvas(markers)], sparkle_at=(box_at[0], 0.9, box_at[2]))
    root = collecting_root("ToyTidyLevel", "CollectingItemsLevel", items, "Tap the toys to tidy them away!", view,
                           children, "Ball")
    return write_prefab("ToyTidy", root)


APPLE_VIEW = {"pos": (0.0, 2.6, -1.4), "rot": (14, 0, 0)}


def apple_picking():
    tree_at = (-0.2, 0, 2.0)
    apples = [(-0.9, 2.9, 1.3), (-0.25, 3.35, 1.3), (0.45, 2.95, 1.3), (0.05, 2.45, 1.25), (-0.6, 2.35, 1.28)]
    basket_at = (0.95, 0, 0.9)
    slots = [(-0.18, 0.36, -0.05), (0.16, 0.36, 0.05), (0.0, 0.4, 0.15), (-0.1, 0.48, -0.12), (0.14, 0.5, -0.1)]
    props = [
        obj("Tree", pos=tree_at, children=[
            shape("Trunk", "Cylinder", (0, 1.1, 0), (0.36, 1.1, 0.36), "#8D5A3BFF"),
            shape("Crown", "Sphere", (0, 2.85, 0), (2.6, 2.0, 1.2), "#4CC46AFF"),
            shape("Crown2", "Sphere", (-0.7, 2.45, -0.1), (1.3, 1.1, 0.9), "#5BD67AFF"),
            shape("Crown3", "Sphere", (0.75, 2.5, -0.1), (1.3, 1.1, 0.9), "#3FA65BFF"),
        ]),
        obj("Basket", pos=basket_at, components=[scaler((0.1, 0.08, 0.1), duration=0.35)], children=[
            shape("Body", "Cylinder", (0, 0.22, 0), (0.8, 0.22, 0.6), "#D99A52FF", shine=("#FFF0D033", 8)),
            shape("Rim", "Cylinder", (0, 0.44, 0), (0.84, 0.03, 0.64), "#B97A45FF"),
            shape("Inside", "Cylinder", (0, 0.43, 0), (0.72, 0.02, 0.52), "#8D5A3BFF"),
            shape("HandleL", "Cube", (-0.36, 0.6, 0), (0.05, 0.36, 0.05), "#B97A45FF"),
            shape("HandleR", "Cube", (0.36, 0.6, 0), (0.05, 0.36, 0.05), "#B97A45FF"),
            shape("Handle", "Cube", (0, 0.8, 0), (0.77, 0.05, 0.05), "#B97A45FF"),
        ] + [obj("Slot%d" % k, pos=s) for k, s in enumerate(slots)]),
        shape("Grass", "Cube", (0, 0.005, 0.5), (8, 0.01, 6), "#8ED46BFF"),
        shape("Bush", "Sphere", (-1.5, 0.35, 0.8), (0.9, 0.7, 0.7), "#5BD67AFF"),
        shape("Flower", "Sphere", (-1.35, 0.72, 0.6), (0.14, 0.14, 0.14), "#FF8FB8FF"),
    ]
    items, markers = [], []
    for k, pos in enumerate(apples):
        name = "Apple%d" % (k + 1)
        path = "Props/" + name
        props.append(obj(name, pos=pos, components=[
            box_collider((0.4, 0.4, 0.4)),
            collected("Props/Basket/Slot%d" % k, jump=0.6, end_scale=0.9, duration=0.6, bump="Props/Basket"),
        ], children=[
            shape("Skin", "Sphere", (0, 0, 0), (0.32, 0.3, 0.32), "#E84A5FFF", shine=("#FFFFFFAA", 40)),
            shape("Stalk", "Cylinder", (0, 0.17, 0), (0.025, 0.05, 0.025), "#6B4A2BFF"),
            shape("Leaf", "Sphere", (0.06, 0.19, 0), (0.1, 0.03, 0.06), "#3FA65BFF"),
        ]))
        items.append(path)
        markers.append(marker(name, path))
    view = view_asset("ApplePicking", APPLE_VIEW)
    children = scene("ApplePicking", APPLE_VIEW, "#A8DCFFFF", "#8ED46BFF", "#FFFFFF22", "#24405AFF",
                     obj("Props", children=props), [canvas(markers)], sparkle_at=(basket_at[0], 0.9, basket_at[2]))
    root = collecting_root("ApplePickingLevel", "CollectingItemsLevel", items,
                           "Pick every apple into the basket!", view, children, "Apple1")
    return write_prefab("ApplePicking", root)


# -------------------------------------------------------------------------------------- collect into a fire
def fire(name, pos, rate=6, size=(0.08, 0.15), speed=(0.5, 0.8)):
    # Lit by the first stick; each one makes it burn faster, bigger and thicker.
    return obj(name, pos=pos, components=[{
        "type": "ParticleSystem", "duration": 1, "looping": True, "playOnAwake": False,
        "startLifetime": {"min": 0.5, "max": 0.9}, "startSpeed": {"min": speed[0], "max": speed[1]},
        "startSize": {"min": size[0], "max": size[1]}, "startColor": {"min": "#FF5A1FFF", "max": "#FFD23FFF"},
        "gravityModifier": -0.2, "simulationSpace": "World", "maxParticles": 200, "emission": True,
        "rateOverTime": rate, "bursts": [], "shape": "Cone", "shapeAngle": 18, "shapeRadius": 0.18}])


def embers(name, pos):
    return obj(name, pos=pos, components=[{
        "type": "ParticleSystem", "duration": 0.5, "looping": False, "playOnAwake": False,
        "startLifetime": {"min": 0.4, "max": 0.9}, "startSpeed": {"min": 1.2, "max": 2.4},
        "startSize": {"min": 0.03, "max": 0.07}, "startColor": {"min": "#FFB03AFF", "max": "#FFF2A0FF"},
        "gravityModifier": 0.1, "simulationSpace": "World", "maxParticles": 60, "emission": True,
        "rateOverTime": 0, "bursts": [{"time": 0, "count": 26}], "shape": "Sphere", "shapeAngle": 180,
        "shapeRadius": 0.15}])


def fire_fields(fire_path, burst_path, speed, size, rate):
    return {"m_particleFire": ref(fire_path, "ParticleSystem"), "m_particleBurst": ref(burst_path, "ParticleSystem"),
            "m_startSpeed": speed, "m_startSize": size, "m_RateOverTime": rate}


def stick(length, color="#9C6B43FF", thickness=0.13):
    return [shape("Bark", "Cylinder", (0, 0, 0), (thickness, length / 2, thickness), color, rot=(0, 0, 90)),
            shape("End", "Cylinder", (length / 2, 0, 0), (thickness * 0.85, 0.005, thickness * 0.85), "#E8C39EFF",
                  rot=(0, 0, 90))]


CAMPFIRE_VIEW = {"pos": (0.0, 2.35, -0.25), "rot": (44, 0, 0)}


def campfire():
    pit = (0.0, 0.0, 1.8)
    sticks = [(-0.95, 0.08, 0.75, 20), (-0.4, 0.08, 0.45, -35), (0.5, 0.08, 0.5, 60), (1.0, 0.08, 1.0, -10),
              (-1.0, 0.08, 1.4, 80), (0.95, 0.08, 1.65, 30)]
    spots = [(-0.18, 0.14, -0.05, 30), (0.18, 0.16, 0.05, -30), (0.0, 0.2, -0.15, 90), (0.0, 0.24, 0.15, 0),
             (-0.1, 0.3, 0.0, 60), (0.1, 0.32, 0.0, -60)]
    stones = [shape("Stone%d" % k, "Sphere", (0.55 * math.cos(k * 0.785), 0.08, 0.45 * math.sin(k * 0.785)),
                    (0.28, 0.18, 0.24), "#9AA8B5FF") for k in range(8)]
    props = [
        obj("Pit", pos=pit, children=stones + [shape("Ash", "Cylinder", (0, 0.01, 0), (0.8, 0.01, 0.65),
                                                     "#4B4B55FF")]
            + [obj("Spot%d" % k, pos=s[:3], rot=(0, s[3], 0)) for k, s in enumerate(spots)]),
        shape("Grass", "Cube", (0, 0.005, 1.0), (8, 0.01, 6), "#3E7F4FFF"),
        shape("Log", "Cylinder", (-1.7, 0.22, 2.2), (0.44, 0.6, 0.44), "#7A4E2DFF", rot=(0, 30, 90)),
        shape("Log2", "Cylinder", (1.7, 0.22, 2.2), (0.44, 0.6, 0.44), "#7A4E2DFF", rot=(0, -30, 90)),
        shape("Moon", "Sphere", (-0.9, 1.95, 2.45), (0.4, 0.4, 0.05), "#FFF6C8FF", shader="Unlit"),
    ] + [shape("Star%d" % k, "Sphere", (x, y, 2.45), (0.05, 0.05, 0.02), "#FFFFFFFF", shader="Unlit")
         for k, (x, y) in enumerate(((-0.3, 2.2), (0.5, 1.9), (1.2, 2.25), (0.2, 1.5), (-1.4, 1.45), (0.9, 1.35),
                                     (-0.6, 1.2)))]
    items, markers = [], []
    for k, (x, y, z, turn) in enumerate(sticks):
        name = "Stick%d" % (k + 1)
        path = "Props/" + name
        props.append(obj(name, pos=(x, y, z), rot=(0, turn, 0), components=[
            box_collider((0.7, 0.3, 0.35)),
            collected("Props/Pit/Spot%d" % k, jump=0.8, end_scale=0.8, duration=0.55, sound="SfxFireWhoosh"),
        ], children=stick(0.6)))
        items.append(path)
        markers.append(marker(name, path))
    extra = [fire("Fire", (pit[0], 0.15, pit[2])), embers("Embers", (pit[0], 0.3, pit[2])), canvas(markers)]
    view = view_asset("Campfire", CAMPFIRE_VIEW)
    children = scene("Campfire", CAMPFIRE_VIEW, "#2E3B6BFF", "#3E7F4FFF", "#1B244833", "#0E1226FF",
                     obj("Props", children=props), extra, sparkle_at=(pit[0], 0.8, pit[2]))
    root = collecting_root("CampfireLevel", "CollectingItemsFireLevel", items,
                           "Tap the sticks to feed the campfire!", view, children, "Stick1",
                           fire_fields("Fire", "Embers", 0.12, 0.02, 8))
    return write_prefab("Campfire", root)


FIREPLACE_VIEW = {"pos": (0.0, 2.0, -1.2), "rot": (12, 0, 0)}


def fireplace():
    hearth = (0.0, 0.0, 2.15)
    # Two stacks; the top log of each is first, as it is the one a finger reaches.
    logs = [(-0.95, 0.3, 0.9, 8), (-0.95, 0.1, 0.9, 0), (0.95, 0.3, 0.95, -8), (0.95, 0.1, 0.95, 0)]
    spots = [(-0.2, 0.32, 0.0, 10), (0.2, 0.32, 0.0, -10), (0.0, 0.5, 0.05, 90), (0.0, 0.62, -0.05, 0)]
    props = [
        obj("Hearth", pos=hearth, children=[
            shape("Surround", "RoundedBox", (0, 1.0, 0.25), (2.3, 2.0, 0.4), "#F2DDB3FF"),
            shape("Opening", "RoundedBox", (0, 0.75, 0.06), (1.4, 1.2, 0.05), "#2B2230FF"),
            shape("Mantel", "RoundedBox", (0, 2.05, 0.1), (2.6, 0.14, 0.65), "#B97A45FF"),
            shape("Grate", "Cube", (0, 0.24, -0.05), (1.0, 0.06, 0.4), "#3B4252FF"),
            shape("Base", "RoundedBox", (0, 0.05, -0.35), (2.5, 0.1, 0.5), "#D8CFC4FF"),
            shape("Clock", "Cylinder", (-0.7, 2.3, 0.1), (0.3, 0.06, 0.3), "#FFD166FF", rot=(90, 0, 0)),
            shape("Vase", "Capsule", (0.75, 2.35, 0.1), (0.16, 0.22, 0.16), "#4D9DE0FF", shine=("#FFFFFF99", 40)),
        ] + [obj("Spot%d" % k, pos=(s[0], s[1], s[2] - 0.05), rot=(0, s[3], 0)) for k, s in enumerate(spots)]),
        obj("LogBasket", pos=(-0.95, 0, 0.9), children=[
            shape("Body", "Cylinder", (0, 0.12, 0), (0.9, 0.12, 0.6), "#7FC8F8FF")]),
        shape("Rack", "RoundedBox", (0.95, 0.03, 0.95), (0.9, 0.06, 0.6), "#6C7A89FF"),
        shape("Rug", "RoundedBox", (0, 0.01, 0.9), (2.2, 0.02, 1.0), "#FF8FB8FF"),
        shape("Armchair", "RoundedBox", (-1.9, 0.5, 1.7), (0.9, 1.0, 0.9), "#8E6CEFFF"),
    ]
    items, markers = [], []
    for k, (x, y, z, turn) in enumerate(logs):
        name = "Log%d" % (k + 1)
        path = "Props/" + name
        props.append(obj(name, pos=(x, y + 0.08, z), rot=(0, turn, 0), components=[
            box_collider((0.75, 0.26, 0.3)),
            collected("Props/Hearth/Spot%d" % k, jump=0.9, end_scale=0.9, duration=0.6, sound="SfxFireWhoosh"),
        ], children=stick(0.7, color="#8D5A3BFF", thickness=0.22)))
        items.append(path)
        markers.append(marker(name, path))
    extra = [fire("Fire", (hearth[0], 0.3, hearth[2] - 0.05), rate=5, size=(0.07, 0.13)),
             embers("Embers", (hearth[0], 0.45, hearth[2] - 0.1)), canvas(markers)]
    view = view_asset("Fireplace", FIREPLACE_VIEW)
    children = scene("Fireplace", FIREPLACE_VIEW, "#FFD6B8FF", "#C98B5AFF", "#FFF1E633", "#4A2F45FF",
                     obj("Props", children=props), extra, sparkle_at=(hearth[0], 1.0, hearth[2] - 0.4))
    root = collecting_root("FireplaceLevel", "CollectingItemsFireLevel", items,
                           "Put the logs on the fire to warm the room!", view, children, "Log1",
                           fire_fields("Fire", "Embers", 0.15, 0.025, 10))
    return write_prefab("Fireplace", root)


# ------------------------------------------------------------------------------------------ install parts
def part(name, pos, target_path, collider, visuals, rot=(0, 0, 0), offset=(0, 0, -0.04)):
    """A part held by its own collider; a trigger and a kinematic body so its ghost hears it."""
    return obj(name, pos=pos, rot=rot, components=[
        trigger_box(collider),
        kinematic_body(),
        {"type": "SelectionHandler", "m_onSelect": [hint("Hide")]},
        {"type": "InstallationObject", "m_selectionHandler": ref("Props/" + name, "SelectionHandler"),
         "installationObjectTarget": ref(target_path, "InstallationObjectTarget"), "m_EnableChangeParent": True,
         "m_jumpPower": 0.4, "m_moveLayers": WORKTOP, "m_MoveOffset": rnd(offset), "m_isFreezeZ": True},
    ], children=visuals)


def ghost(name, pos, size, outline, rot=(0, 0, 0)):
    """A see-through copy of the part's outline: a trigger the part must be dropped over."""
    renderers = []
    children = []
    for k, (p, s) in enumerate(outline):
        part_name = "Ghost%d" % k
        children.append(obj(part_name, pos=p, scale=s, components=[
            {"type": "MeshFilter", "m_primitive": "RoundedBox"}, {"type": "MeshRenderer"},
            {"type": "MeshMaterial", "color": "#FFFFFF80", "shader": "Transparent", "transparent": True}]))
        renderers.append(part_name)
    node = obj(name, pos=pos, rot=rot, components=[trigger_box(size)], children=children)
    return node, renderers


def install_level(file_name, task, view_spec, colors, props, parts, extra=()):
    items, markers = [], []
    for name, path, ghost_path in parts:
        items.append(ref(path, "InstallationObject"))
        markers.append(marker(name, path))
    view = view_asset(file_name, view_spec)
    children = scene(file_name, view_spec, colors[0], colors[1], colors[2], colors[3],
                     obj("Props", children=props), list(extra) + [
                         sparkle("Fixed", (0, view_spec["pos"][1], view_spec["pos"][2] + 3.0),
                                 ("#9BE7FFFF", "#FFFFFFFF"), count=30),
                         canvas(markers)])
    first = parts[0][0]
    return level_root(file_name + "Level", "InstallationObjectsLevel", {
        "m_installationObject": items,
        "m_OnFixObject": [call(ref("Fixed", "ParticleSystem"), "Play"), cue("SfxInstallClick")],
    }, task, view, children, hints=((TAP, "Hint"),),
        arrived=[delayed(0.2, [hint("ShowOver", hint_marker(first))])])


def frame_visuals(w, h, frame_color, picture):
    return [shape("Frame", "RoundedBox", (0, 0, 0), (w, h, 0.06), frame_color, shine=("#FFFFFF55", 24)),
            shape("Picture", "Cube", (0, 0, -0.035), (w - 0.14, h - 0.14, 0.01), picture[0]),
            shape("Blob", "Sphere", (-0.06, -0.04, -0.045), ((w - 0.14) * 0.5, (h - 0.14) * 0.35, 0.01), picture[1]),
            shape("Sun", "Sphere", (w * 0.2, h * 0.18, -0.048), (0.12, 0.12, 0.01), picture[2])]


PICTURE_VIEW = {"pos": (0.0, 2.2, -0.9), "rot": (4, 0, 0)}


def picture_wall():
    wall_z = 2.5
    plane_z = wall_z - 0.12
    frames = [("Sunset", 0.9, 0.7, "#FF9F1CFF", ("#FFC48AFF", "#E84A5FFF", "#FFE27AFF"), (-0.75, 3.1), -1.0),
              ("Meadow", 0.7, 0.9, "#4D9DE0FF", ("#BFE6FFFF", "#5CC46AFF", "#FFD166FF"), (0.55, 3.25), 0.05),
              ("Sea", 1.0, 0.6, "#FFFFFFFF", ("#7CC8F8FF", "#2F7FD0FF", "#FFFFFFFF"), (0.05, 2.25), 1.05)]
    board_top = 0.8
    props = [worktop("WallSurface", (0, 2.5, plane_z + 0.1), (10, 6, 0.02)),
             shape("Sideboard", "RoundedBox", (0, board_top / 2, wall_z - 0.3), (3.2, board_top, 0.56), "#8E6CEFFF",
                   shine=("#FFFFFF33", 12)),
             shape("Drawer1", "RoundedBox", (-0.8, 0.45, wall_z - 0.585), (1.3, 0.5, 0.02), "#A58BF5FF"),
             shape("Drawer2", "RoundedBox", (0.8, 0.45, wall_z - 0.585), (1.3, 0.5, 0.02), "#A58BF5FF"),
             shape("Plant", "Cylinder", (-1.9, 0.3, wall_z - 0.6), (0.4, 0.3, 0.4), "#FF7A59FF",
                   children=[shape("Leaves", "Sphere", (0, 1.9, 0), (1.6, 1.8, 1.6), "#4CC46AFF")])]
    parts = []
    for name, w, h, color, picture, spot, start in frames:
        target = name + "Spot"
        node, renderers = ghost(target, (spot[0], spot[1], plane_z), (w * 0.6, h * 0.6, 0.4), [((0, 0, 0), (w, h, 0.06))])
        node["components"].append({"type": "InstallationObjectTarget", "m_activeColor": "#5CFF6BB0",
                                   "m_defaultColor": "#A8DAFF99",
                                   "m_meshRenderers": [ref("Props/%s/%s" % (target, r), "MeshRenderer")
                                                       for r in renderers]})
        props.append(node)
        # The hook it hangs from shows where it goes before the ghost does.
        props.append(shape(name + "Hook", "Sphere", (spot[0], spot[1] + h / 2 - 0.08, wall_z - 0.1), (0.07, 0.07, 0.04),
                           "#8A97A8FF", shine=("#FFFFFFAA", 40)))
        # Standing on the sideboard, leaning a little.
        props.append(part(name, (start, 0.8 + h / 2 + 0.02, plane_z), "Props/" + target, (w, h, 0.3),
                          frame_visuals(w, h, color, picture), rot=(0, 0, [-5, 3, 6][len(parts)])))
        parts.append((name, "Props/" + name, "Props/" + target))
    root = install_level("PictureWall", "Hang each picture on its spot on the wall!", PICTURE_VIEW,
                         ("#FFF0D6FF", "#DFA466FF", "#FFF8EC33", "#2D3A5AFF"), props, parts)
    return write_prefab("PictureWall", root)


BOOK_VIEW = {"pos": (0.0, 2.15, -1.4), "rot": (6, 0, 0)}


def bookshelf():
    back_z = 2.45
    plane_z = back_z - 0.3
    shelf_ys = [1.2, 2.2, 3.2]
    props = [worktop("ShelfSurface", (0, 2.5, plane_z + 0.1), (10, 6, 0.02)),
             shape("Back", "RoundedBox", (0, 2.5, back_z), (2.8, 3.5, 0.06), "#C98B5AFF"),
             shape("SideL", "RoundedBox", (-1.4, 2.5, back_z - 0.25), (0.1, 3.5, 0.55), "#B97A45FF"),
             shape("SideR", "RoundedBox", (1.4, 2.5, back_z - 0.25), (0.1, 3.5, 0.55), "#B97A45FF"),
             shape("Top", "RoundedBox", (0, 4.25, back_z - 0.25), (2.9, 0.1, 0.6), "#B97A45FF"),
             shape("Crate", "RoundedBox", (0.0, 0.25, plane_z + 0.05), (2.4, 0.5, 0.3), "#FF7A59FF",
                   shine=("#FFFFFF55", 24))]
    props += [shape("Board%d" % k, "RoundedBox", (0, y - 0.05, back_z - 0.25), (2.8, 0.1, 0.55), "#B97A45FF")
              for k, y in enumerate(shelf_ys)]
    # Books already on the shelves, with three gaps.
    palette = ["#E15554FF", "#4D9DE0FF", "#FFC93CFF", "#5CC46AFF", "#B388FFFF", "#FF9F1CFF", "#7CC8F8FF"]
    gaps = {(0, 3): "RedBook", (1, 5): "BlueBook", (2, 2): "GreenBook"}
    missing = {"RedBook": "#E84A5FFF", "BlueBook": "#3E9CF0FF", "GreenBook": "#4CC46AFF"}
    parts = []
    starts = [(-0.75, 0.66), (0.0, 0.66), (0.75, 0.66)]  # lying on the crate
    for row, y in enumerate(shelf_ys):
        x = -1.2
        for k in range(8):
            width = 0.22 + 0.04 * ((row + k) % 3)
            height = 0.62 + 0.06 * ((row * 3 + k) % 4)
            if (row, k) in gaps:
                name = gaps[(row, k)]
                target = name + "Spot"
                cx = x + 0.14
                node, renderers = ghost(target, (cx, y + 0.36, plane_z), (0.12, 0.3, 0.4),
                                        [((0, 0, 0), (0.28, 0.72, 0.36))])
                node["components"].append({"type": "InstallationObjectTarget", "m_activeColor": "#5CFF6BB0",
                                           "m_defaultColor": "#A8DAFF99",
                                           "m_meshRenderers": [ref("Props/%s/%s" % (target, r), "MeshRenderer")
                                                               for r in renderers]})
                props.append(node)
                sx, sy = starts[len(parts)]
                props.append(part(name, (sx, sy, plane_z), "Props/" + target, (0.32, 0.76, 0.4), [
                    shape("Cover", "RoundedBox", (0, 0, 0), (0.28, 0.72, 0.36), missing[name], shine=("#FFFFFF44", 20)),
                    shape("Band", "Cube", (0, 0.2, -0.185), (0.29, 0.06, 0.01), "#FFFFFFFF"),
                    shape("Band2", "Cube", (0, -0.2, -0.185), (0.29, 0.06, 0.01), "#FFFFFFFF"),
                ], rot=(0, 0, [88, -86, 90][len(parts)])))
                parts.append((name, "Props/" + name, "Props/" + target))
                x += 0.3
                continue
            if x + width > 1.3:
                break
            props.append(shape("Book%d_%d" % (row, k), "RoundedBox", (x + width / 2, y + height / 2, back_z - 0.25),
                               (width - 0.02, height, 0.36), palette[(row * 5 + k) % len(palette)]))
            x += width
    root = install_level("Bookshelf", "Put the books back in their gaps!", BOOK_VIEW,
                         ("#D7EEF5FF", "#DDA468FF", "#F4FFFB33", "#23405AFF"), props, parts)
    return write_prefab("Bookshelf", root)


# ------------------------------------------------------------------------------------------- hammer a board
def hammer_clip():
    g = guid("clip/HammerSwing")
    path = "anim/chores/HammerSwing.anim.json"
    # Raised, down onto the nail, raised again: the head's trigger reaches the nail once per swing.
    ws.write(path, {"name": "HammerSwing", "length": 0.4, "loop": True, "curves": [
        {"path": "", "property": "localEulerAngles.z",
         "keys": [{"time": 0, "value": -50}, {"time": 0.16, "value": 12}, {"time": 0.22, "value": 12},
                  {"time": 0.4, "value": -50}]}]})
    assets.append((g, path, "clip", "Clips/Chores/HammerSwing"))
    return g


def hammer_controller(clip_guid):
    g = guid("animator/Hammer")
    path = "anim/chores/Hammer.controller.json"
    ws.write(path, {"name": "Hammer", "parameters": [{"name": "Speed", "type": "float", "default": 0}],
                    "layers": [{"name": "Base", "defaultState": "Swing", "states": [
                        {"name": "Swing", "clip": clip_guid, "speed": 1, "speedParameter": "Speed"}]}]})
    assets.append((g, path, "animator", "Animators/Chores/Hammer"))
    return g


HAMMER_REACH = 0.9  # from the grip to the head
GRIP_HEIGHT = 0.42  # above the board, where the finger holds it


def hammer(rest, controller_guid, over_height):
    """The pivot is the hand: the finger's point on the worktop is where the head comes down, the grip
    HAMMER_REACH to the right; the swing turns the whole hammer about the grip."""
    return obj("Hammer", pos=rest, components=[
        trigger_box((0.24, 0.46, 0.24), center=(-HAMMER_REACH, -0.05, 0)),
        kinematic_body(),
        {"type": "Animator", "controller": controller_guid},
        {"type": "Hammer", "m_animator": ref("Hammer", "Animator"), "m_moveLayers": WORKTOP,
         "m_MoveOffset": [HAMMER_REACH, over_height, 0], "m_onStrike": [cue("SfxHammer")]},
    ], children=[
        # The head stands across the handle, its striking face down at the bottom of the swing.
        shape("Head", "RoundedBox", (-HAMMER_REACH, -0.05, 0), (0.24, 0.42, 0.24), "#5B6B7CFF", shine=("#FFFFFF88", 36)),
        shape("Face", "Cylinder", (-HAMMER_REACH, -0.27, 0), (0.22, 0.02, 0.22), "#8A97A8FF"),
        shape("Claw", "RoundedBox", (-HAMMER_REACH, 0.2, 0), (0.18, 0.12, 0.2), "#4A5868FF"),
        shape("Handle", "Cylinder", (-HAMMER_REACH / 2, 0, 0), (0.09, HAMMER_REACH / 2, 0.09), "#F4A259FF",
              rot=(0, 0, 90), shine=("#FFFFFF55", 24)),
        shape("Grip", "Capsule", (0.02, 0, 0), (0.13, 0.16, 0.13), "#E84A5FFF", rot=(0, 0, 90)),
    ])


def nail(name, pos, strokes, out=0.22):
    return obj(name, pos=(pos[0], pos[1] + out, pos[2]), components=[
        box_collider((0.16, 0.34, 0.16), center=(0, -0.1, 0)),
        {"type": "Nail", "m_depth": out, "m_numberStrokesToFix": strokes},
    ], children=[
        shape("Shaft", "Cylinder", (0, -0.12, 0), (0.05, 0.12, 0.05), "#AEB8C4FF", shine=("#FFFFFF99", 40)),
        shape("HeadTop", "Cylinder", (0, 0.0, 0), (0.16, 0.015, 0.16), "#D5DCE4FF", shine=("#FFFFFFCC", 48)),
    ])


def board_level(file_name, task, view_spec, colors, board_top, nails, props, strokes, controller):
    nail_objs, markers = [], []
    for k, at in enumerate(nails):
        name = "Nail%d" % (k + 1)
        nail_objs.append(nail(name, (at[0], board_top, at[1]), strokes))
        markers.append(marker(name, "Props/" + name))
    # The head meets the board at the bottom of the swing: the worktop is at the board's top and the grip
    # high enough above it that the face just reaches the board.
    worktop_top = board_top
    props = props + nail_objs + [worktop("BoardSurface", (0, worktop_top - 0.5, 1.5), (10, 1.0, 10))]
    # At rest just past the first row of nails, its head raised, in view.
    tool = hammer((0.45 + HAMMER_REACH, board_top + GRIP_HEIGHT, nails[0][1] + 0.5), controller, GRIP_HEIGHT)
    view = view_asset(file_name, view_spec)
    children = scene(file_name, view_spec, colors[0], colors[1], colors[2], colors[3], obj("Props", children=props),
                     [tool, canvas(markers)], sparkle_at=(0, board_top + 0.5, nails[0][1]))
    return level_root(file_name + "Level", "FixBoardLevel", {"m_nails": [ref("Props/" + n["name"], "Nail")
                                                                          for n in nail_objs]},
                      task, view, children, hints=((TAP, "Hint"),),
                      arrived=[delayed(0.2, [hint("ShowOver", hint_marker("Nail1"))])],
                      start=[])


CRATE_VIEW = {"pos": (0.0, 2.75, -0.2), "rot": (52, 0, 0)}


def crate_lid(controller):
    top = 1.0
    z = 1.5
    props = table(top - 0.4, z, width=3.4, depth=1.8) + [
        shape("Crate", "RoundedBox", (0, top - 0.2, z), (2.4, 0.4, 1.3), "#D99A52FF", shine=("#FFF0D033", 8)),
        shape("Lid", "RoundedBox", (0, top - 0.03, z), (2.5, 0.06, 1.4), "#E8B070FF",
              children=[shape("Slat%d" % k, "Cube", (0, 0.52, -0.36 + 0.24 * k), (0.98, 0.05, 0.02), "#C98B5AFF")
                        for k in range(4)]),
        shape("Label", "Cube", (0.35, top + 0.005, z), (0.7, 0.01, 0.45), "#FFFFFFFF"),
        shape("Arrow", "Cube", (0.35, top + 0.012, z), (0.35, 0.01, 0.08), "#E84A5FFF"),
        shape("NailBox", "RoundedBox", (-0.9, top - 0.34, z - 0.8), (0.45, 0.12, 0.3), "#4D9DE0FF"),
        shape("Tape", "Cylinder", (0.95, top - 0.33, z - 0.75), (0.22, 0.07, 0.22), "#FFD166FF",
              children=[shape("Dot", "Cylinder", (0, 1.0, 0), (0.4, 0.05, 0.4), "#3B4252FF")]),
        obj("Toolbox", pos=(0.5, 0, 0.35), rot=(0, 10, 0), children=[
            shape("Body", "RoundedBox", (0, 0.22, 0), (1.0, 0.44, 0.5), "#E84A5FFF", shine=("#FFFFFF55", 24)),
            shape("Lid", "RoundedBox", (0, 0.46, 0), (1.02, 0.06, 0.52), "#C93A4DFF"),
            shape("Handle", "Cube", (0, 0.56, 0), (0.5, 0.06, 0.1), "#3B4252FF")]),
        shape("Rug", "RoundedBox", (-0.4, 0.01, 0.3), (1.6, 0.02, 1.0), "#7CC8F8FF"),
    ]
    nails = [(-1.0, z - 0.45), (1.0, z - 0.45), (-1.0, z + 0.45), (1.0, z + 0.45)]
    root = board_level("CrateLid", "Hold the hammer over each nail to knock it in!", CRATE_VIEW,
                       ("#C9E7FFFF", "#E2A865FF", "#F4FAFF33", "#2D3A5AFF"), top, nails, props, 2, controller)
    return write_prefab("CrateLid", root)


DECK_VIEW = {"pos": (0.0, 2.1, -0.25), "rot": (55, 0, 0)}


def deck_plank(controller):
    top = 0.3
    props = [shape("Deck%d" % (k + 3), "RoundedBox", (0, top - 0.06, 0.3 + k * 0.42), (3.6, 0.12, 0.4),
                   "#C98B5AFF" if k != 2 else "#E8B070FF", shine=("#FFF0D022", 8)) for k in range(-3, 7)]
    props += [shape("Fascia", "Cube", (0, top / 2, 0.3 - 3 * 0.42 - 0.22), (3.7, top, 0.06), "#8D5A3BFF"),
              shape("Watering", "Cylinder", (-0.95, top + 0.2, 2.2), (0.32, 0.2, 0.32), "#4D9DE0FF",
                    shine=("#FFFFFF88", 40))]
    props += [shape("Grass", "Cube", (0, 0.005, 1.5), (8, 0.01, 8), "#8ED46BFF"),
              shape("Pot", "Cylinder", (1.5, top + 0.25, 2.9), (0.4, 0.25, 0.4), "#FF7A59FF",
                    children=[shape("Plant", "Sphere", (0, 1.6, 0), (1.4, 1.4, 1.4), "#4CC46AFF")])]
    z = 0.3 + 2 * 0.42
    nails = [(-0.9, z), (0.0, z), (0.9, z)]
    root = board_level("DeckPlank", "Nail the loose deck plank down!", DECK_VIEW,
                       ("#A8DCFFFF", "#8ED46BFF", "#FFFFFF22", "#24405AFF"), top, nails, props, 3, controller)
    return write_prefab("DeckPlank", root)


# ----------------------------------------------------------------------------------------------- type a word
KEY_ROWS = ["QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"]
KEY_W, KEY_H, KEY_GAP = 96, 132, 10


def keyboard(prefix):
    """Three rows of letter keys and a backspace along the bottom of the screen, every key a button wired
    to the keyboard component; a darker plate behind them."""
    keys = []
    for r, row in enumerate(KEY_ROWS):
        y = 90 + (len(KEY_ROWS) - 1 - r) * (KEY_H + KEY_GAP) + KEY_H / 2
        width = len(row) * (KEY_W + KEY_GAP) - KEY_GAP
        for k, letter in enumerate(row):
            x = -width / 2 + KEY_W / 2 + k * (KEY_W + KEY_GAP)
            if r == 2:
                x -= (KEY_W + KEY_GAP) * 0.75
            keys.append(key("Key" + letter, letter, (x, y), (KEY_W, KEY_H),
                            [call(ref(prefix, "OnScreenKeyboard"), "Type", letter)]))
    keys.append(key("Backspace", "DEL", ((KEY_W + KEY_GAP) * 3.75, 90 + KEY_H / 2), (KEY_W * 2, KEY_H),
                    [call(ref(prefix, "OnScreenKeyboard"), "Backspace")], color="#B8C4D6FF"))
    plate = ui("Plate", [rect((0, 0), (1, 0), (0, 3 * (KEY_H + KEY_GAP) + 120), pos=(0, 0), pivot=(0.5, 0)),
                         {"type": "Image", "color": "#2E3A59E6", "raycastTarget": True}])
    return [plate] + keys


def key(name, label, pos, size, on_click, color="#FFFFFFFF"):
    return ui(name, [rect((0.5, 0), (0.5, 0), size, pos=pos),
                     {"type": "Image", "color": color, "raycastTarget": True},
                     {"type": "Button", "interactable": True, "onClick": on_click}],
              children=[ui("Label", [rect((0, 0), (1, 1), (0, 0)),
                                     {"type": "Text", "text": label, "fontSize": 64, "color": "#2E3A59FF",
                                      "alignment": "MiddleCenter", "raycastTarget": False}])])


def typing_level(file_name, task, view_spec, colors, props, word, sign_path, sign_offset, text_color, font_size):
    kb = "Canvas/Keyboard"
    field = ui("Field", [
        rect((0.5, 0.5), (0.5, 0.5), (700, 200)),
        {"type": "WorldAnchoredMarker", "m_target": ref(sign_path, "Transform"), "m_offset": rnd(sign_offset)},
        {"type": "InputField", "interactable": False, "characterLimit": len(word) + 2,
         "textComponent": ref("Canvas/Field/Text", "Text")},
        scaler((0.25, 0.25, 0.0), duration=0.4, vibration=6),
    ], children=[ui("Text", [rect((0, 0), (1, 1), (0, 0)),
                             {"type": "Text", "text": "", "fontSize": font_size, "color": text_color,
                              "alignment": "MiddleCenter", "raycastTarget": False}])])
    prompt = ui("Prompt", [rect((0.5, 0), (0.5, 0), (900, 120), pos=(0, 3 * (KEY_H + KEY_GAP) + 200)),
                           {"type": "Image", "color": "#FFFFFFE6", "raycastTarget": False}],
                children=[ui("Label", [rect((0, 0), (1, 1), (0, 0)),
                                       {"type": "Text", "text": "Type  " + word, "fontSize": 64,
                                        "color": "#2E3A59FF", "alignment": "MiddleCenter", "raycastTarget": False}])])
    keyboard_obj = ui("Keyboard", [rect((0, 0), (1, 1), (0, 0)),
                                   {"type": "OnScreenKeyboard", "m_inputField": ref("Canvas/Field", "InputField"),
                                    "m_onKey": [cue("SfxKeyPress"), hint("Hide")]}],
                      children=keyboard(kb))
    task_obj = obj("Steps", children=[obj("TypeWord", components=[{
        "type": "StringInputTask", "m_targetString": word, "m_selectAtStartup": False,
        "m_inputField": ref("Canvas/Field", "InputField"),
        "m_comleteEvent": [call(ref("", "TaskGroupLevel"), "HandleEvent", 0),
                           call(ref("Canvas/Field", "Scaler"), "PunchScale")],
        "m_negativeEvent": [call(ref("Canvas/Field", "Scaler"), "PunchScale"),
                            call(ref("Buzz", "ParticleSystem"), "Play")],
    }])])
    markers = [ui("Markers", [rect((0, 0), (1, 1), (0, 0))], children=[
        ui("FirstKey", [rect((0.5, 0), (0.5, 0), (KEY_W, KEY_H), pos=KEY_POS[word[0]])])])]
    canvas_obj = ui("Canvas", [
        rect((0, 0), (1, 1), (0, 0)),
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 5},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
         "matchWidthOrHeight": 0},
    ], children=markers + [field, prompt, keyboard_obj])
    buzz = obj("Buzz", pos=(view_spec["pos"][0], view_spec["pos"][1], view_spec["pos"][2] + 2.5), components=[{
        "type": "ParticleSystem", "duration": 0.6, "looping": False, "playOnAwake": False,
        "startLifetime": {"min": 0.3, "max": 0.6}, "startSpeed": {"min": 1.0, "max": 2.0},
        "startSize": {"min": 0.05, "max": 0.1}, "startColor": {"min": "#FF4D4DFF", "max": "#FF9A8AFF"},
        "gravityModifier": 0.2, "simulationSpace": "World", "maxParticles": 30, "emission": True,
        "rateOverTime": 0, "bursts": [{"time": 0, "count": 18}], "shape": "Sphere", "shapeAngle": 180,
        "shapeRadius": 0.2}])
    view = view_asset(file_name, view_spec)
    children = scene(file_name, view_spec, colors[0], colors[1], colors[2], colors[3], obj("Props", children=props),
                     [task_obj, buzz, canvas_obj])
    return level_root(file_name + "Level", "TaskGroupLevel", {
        "m_ParentStateObjects": [ref("Steps/TypeWord")], "m_nextStateDelay": 0.3, "m_positiveEvents": [[]],
    }, task, view, children, arrived=[delayed(0.2, [hint("ShowOver", ref("Canvas/Markers/FirstKey", "RectTransform"))])])


def key_positions():
    out = {}
    for r, row in enumerate(KEY_ROWS):
        y = 90 + (len(KEY_ROWS) - 1 - r) * (KEY_H + KEY_GAP) + KEY_H / 2
        width = len(row) * (KEY_W + KEY_GAP) - KEY_GAP
        for k, letter in enumerate(row):
            x = -width / 2 + KEY_W / 2 + k * (KEY_W + KEY_GAP)
            if r == 2:
                x -= (KEY_W + KEY_GAP) * 0.75
            out[letter] = (x, y)
    return out


KEY_POS = key_positions()

SIGN_VIEW = {"pos": (0.0, 2.8, -1.1), "rot": (-6, 0, 0)}


def shop_sign():
    front_z = 2.3
    props = [
        shape("Shop", "RoundedBox", (0, 2.0, front_z + 0.3), (3.6, 4.0, 0.4), "#FFF3D6FF"),
        shape("Awning", "RoundedBox", (0, 3.0, front_z - 0.25), (3.4, 0.14, 0.9), "#E84A5FFF", rot=(-18, 0, 0),
              children=[shape("Stripe%d" % k, "Cube", (-0.42 + 0.21 * k, 0.55, 0), (0.09, 0.1, 1.0), "#FFFFFFFF")
                        for k in range(5)]),
        shape("Window", "RoundedBox", (-0.8, 1.6, front_z + 0.08), (1.3, 1.4, 0.04), "#7CC8F8FF",
              shine=("#FFFFFFAA", 40)),
        shape("Door", "RoundedBox", (0.9, 1.1, front_z + 0.08), (0.9, 2.0, 0.05), "#4D9DE0FF"),
        shape("Knob", "Sphere", (0.6, 1.1, front_z + 0.03), (0.1, 0.1, 0.1), "#FFD166FF"),
        obj("Sign", pos=(0, 3.75, front_z - 0.05), components=[scaler((0.06, 0.06, 0.0), duration=0.4)], children=[
            shape("Board", "RoundedBox", (0, 0, 0), (2.4, 0.7, 0.08), "#3B4252FF"),
            shape("Trim", "RoundedBox", (0, 0, 0.02), (2.55, 0.82, 0.06), "#FFD166FF"),
        ]),
        shape("Planter", "RoundedBox", (-0.8, 0.3, front_z - 0.3), (1.4, 0.5, 0.4), "#B97A45FF",
              children=[shape("Flowers", "Sphere", (0, 0.9, 0), (0.9, 0.8, 0.9), "#FF8FB8FF")]),
        shape("Sun", "Sphere", (1.2, 6.0, 2.5), (0.8, 0.8, 0.05), "#FFE27AFF", shader="Unlit"),
    ] + [obj("Cloud%d" % k, pos=p, children=[
        shape("Puff", "Sphere", (0, 0, 0), (1.1, 0.5, 0.05), "#FFFFFFFF", shader="Unlit"),
        shape("Puff2", "Sphere", (0.35, 0.18, -0.01), (0.6, 0.45, 0.05), "#FFFFFFFF", shader="Unlit")])
        for k, p in enumerate(((-1.1, 5.3, 2.48), (0.3, 6.6, 2.48), (-0.2, 4.7, 2.48)))]
    root = typing_level("ShopSign", "Write OPEN on the shop sign!", SIGN_VIEW,
                        ("#A8DCFFFF", "#D8CFC4FF", "#FFFFFF22", "#24405AFF"), props, "OPEN", "Props/Sign",
                        (0, 0, -0.1), "#FFE27AFF", 120)
    return write_prefab("ShopSign", root)


CAKE_VIEW = {"pos": (0.0, 2.95, -0.1), "rot": (50, 0, 0)}


def birthday_cake():
    top = 1.0
    z = 1.6
    props = table(top, z, width=3.0, depth=1.6, color="#FFFFFFFF", leg="#D8CFC4FF") + [
        shape("Plate", "Cylinder", (0, top + 0.02, z), (1.7, 0.02, 1.7), "#E3E8EEFF"),
        obj("Cake", pos=(0, top + 0.03, z), components=[scaler((0.05, 0.05, 0.05), duration=0.4)], children=[
            shape("Sponge", "Cylinder", (0, 0.22, 0), (1.4, 0.22, 1.4), "#FFB5C8FF"),
            shape("Icing", "Cylinder", (0, 0.46, 0), (1.44, 0.03, 1.44), "#FFFFFFFF"),
            shape("Berry1", "Sphere", (-0.55, 0.52, -0.2), (0.12, 0.12, 0.12), "#E84A5FFF"),
            shape("Berry2", "Sphere", (0.55, 0.52, 0.2), (0.12, 0.12, 0.12), "#E84A5FFF"),
            obj("Writing", pos=(0, 0.5, 0)),
        ] + [shape("Candle%d" % k, "Cylinder", (-0.3 + 0.3 * k, 0.62, 0.45), (0.05, 0.14, 0.05), c,
                   children=[shape("Flame", "Sphere", (0, 1.4, 0), (1.2, 2.0, 1.2), "#FFC93CFF", shader="Unlit")])
             for k, c in enumerate(("#4D9DE0FF", "#5CC46AFF", "#FFD166FF"))]),
        shape("Present", "RoundedBox", (1.15, top + 0.2, z + 0.5), (0.4, 0.4, 0.4), "#B388FFFF"),
        shape("Cup", "Cylinder", (-1.2, top + 0.12, z - 0.3), (0.22, 0.12, 0.22), "#FF9F1CFF"),
    ]
    root = typing_level("BirthdayCake", "Write MIA in icing on the cake!", CAKE_VIEW,
                        ("#FFE0EEFF", "#E2A865FF", "#FFF3F833", "#4A2F45FF"), props, "MIA", "Props/Cake/Writing",
                        (0, 0, 0), "#E84A5FFF", 130)
    return write_prefab("BirthdayCake", root)


# --------------------------------------------------------------------------------------------- asset list
ASSET_PREFIXES = ('"path": "prefabs/Levels/Chores/', '"path": "config/level_play/chores/', '"path": "anim/chores/')


def update_asset_list():
    cj.update_asset_block(CONTENT, lambda line: any(p in line for p in ASSET_PREFIXES), assets)


def main():
    levels = []
    levels.append(("gift_boxes", gift_boxes()))
    levels.append(("balloons", balloons()))
    levels.append(("toy_tidy", toy_tidy()))
    levels.append(("apple_picking", apple_picking()))
    levels.append(("campfire", campfire()))
    levels.append(("fireplace", fireplace()))
    levels.append(("picture_wall", picture_wall()))
    levels.append(("bookshelf", bookshelf()))
    controller = hammer_controller(hammer_clip())
    levels.append(("crate_lid", crate_lid(controller)))
    levels.append(("deck_plank", deck_plank(controller)))
    levels.append(("shop_sign", shop_sign()))
    levels.append(("birthday_cake", birthday_cake()))
    update_asset_list()
    cj.print_sub_levels(levels)


if __name__ == "__main__":
    main()
