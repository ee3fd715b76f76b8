#!/usr/bin/env python3
"""Writes the workshop sub-levels: three task-group prefabs played by tapping and holding buttons in the
3D scene, their camera views and the bucket's fill animation.

    python3 tools/make_workshop_levels.py [content-dir]

The scenes are built from the engine's primitives. Everything the player presses is a WorldButton with a
collider under its step's object; the motion helpers (Mover, Rotator, Scaler, Spawner, ProgressAnimator,
Nail) only ever run from the events wired here. The tap hint needs a UI element to sit over, so each
prefab has an overlay canvas of empty markers, each kept over its button's collider by a
WorldAnchoredMarker.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_json as cj  # noqa: E402
from content_json import (  # noqa: E402
    ref, call, rnd, obj, box_collider, hint_marker, tick, camera_data, NO_ARG, DEFAULT_VIEW, VIGNETTE_TEXTURE,
    TICK_SOUND)

CONTENT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")

# Asset GUIDs, fixed so the catalogue and the asset list can name them.
GUIDS = {
    "ShelfPrefab": "5328f650532b4f4daa18f730bd863360",
    "BucketPrefab": "2b5b6aa0e09548238a2f5541f26d57cd",
    "WasherPrefab": "655167c79353450292a1812127d6ae2f",
    "ShelfView": "bee5cae39bb14ade9e3cb39664dd4441",
    "BucketView": "3919e9e58f164112ab41c36ae4b7ad2e",
    "WasherView": "c4a3a161c1d742eab28fd2b97f724e21",
    "BucketFillClip": "204c94d520a247ea93de987293026cfe",
    "BucketController": "ff7c181ffe2b4aaaa5c961c6d29568e8",
}

# The main camera's field of view on a 1080 x 1920 portrait screen (CameraScale: horizontal resolution /
# aspect / pixels per unit); the vignette's own camera, which draws nothing, is given the same.
FOV_Y = 1080.0 / (1080.0 / 1920.0) / 20.0


# --------------------------------------------------------------------------------------------- content


def shape(name, primitive, pos, scale, color, rot=None, shine=None, shader=None, children=None, active=True,
          extra=None):
    material = {"type": "MeshMaterial", "color": color}
    if shader:
        material["shader"] = shader
    if shine:
        material["specularColor"] = shine[0]
        material["shininess"] = shine[1]
    comps = [{"type": "MeshFilter", "m_primitive": primitive}, {"type": "MeshRenderer"}, material]
    if extra:
        comps.extend(extra)
    return obj(name, pos, rot, scale, comps, children, active)


def world_button(mouse_down, mouse_up=None, hold=False, animate=False, duration=0.5, end=(0, 0, 0)):
    b = {
        "type": "WorldButton",
        "m_typeActivity": "Hold" if hold else "Click",
        "m_editorMouseDown": mouse_down,
        "m_isEnableAnimation": animate,
        "m_duration": duration,
        "m_endMovePosition": rnd(end),
    }
    if mouse_up:
        b["m_editorMouseUp"] = mouse_up
    return b


def scaler(punch, duration=0.4, vibration=6, elasticity=0.6, cooldown=1.2, auto=False, completed=None):
    s = {
        "type": "Scaler",
        "m_enableAutoPunchScale": auto,
        "m_cooldown": cooldown,
        "m_currentTimer": cooldown,
        "m_punchVector": rnd(punch),
        "m_duration": duration,
        "m_vibration": vibration,
        "m_elasticity": elasticity,
    }
    if completed:
        s["m_completedEvent"] = completed
    return s


def level_call(method, arg=NO_ARG):
    return call(ref("", "TaskGroupLevel"), method, arg)


def room(wall_color, floor_color, skirting="#FFFFFFFF"):
    """Floor and three walls, large enough to fill the default view the camera returns to after the win."""
    return obj("Room", children=[
        shape("Floor", "Plane", (0, 0, 0), (2.4, 1, 2.4), floor_color),
        shape("Wall", "Cube", (0, 7, 2.6), (18, 14, 0.2), wall_color),
        shape("Skirting", "Cube", (0, 0.12, 2.45), (18, 0.24, 0.12), skirting),
        shape("SideWallLeft", "Cube", (-4.6, 7, -4), (0.2, 14, 13.4), wall_color),
        shape("SideWallRight", "Cube", (4.6, 7, -4), (0.2, 14, 13.4), wall_color),
    ])


def look(view, fog_top, vignette_tint):
    """The scene look: sunlight, the shading and fog settings, and a soft vignette in front of the camera.

    The vignette's frame is drawn in screen space, so it only needs a camera of its own to hang from; that
    camera stays switched off and sits at the sub-level's view, where the main camera ends up."""
    return [
        obj("Sun", rot=(48, -32, 0), components=[
            {"type": "DirectionalLight", "color": "#FFF1DCFF", "intensity": 0.55, "ambientColor": "#9499B0FF"}]),
        obj("Look", rot=(35, -40, 0), components=[{
            "type": "LightSettings",
            "useCustomSpecDir": True,
            "screenSpaceFog": True,
            "fogTopColor": fog_top,
            "fogBottomColor": "#FFFFFF00",
            "fogStart": 0.55,
            "fogLength": 0.45,
            "lutIntensity": 1,
            "lutColors": 32,
        }]),
        obj("VignetteRig", pos=view["pos"], rot=view["rot"], components=[
            {"type": "Camera", "enabled": False, "fieldOfView": round(FOV_Y, 3), "nearClipPlane": 0.1,
             "farClipPlane": 200},
            {"type": "VignetteRenderer", "texture": VIGNETTE_TEXTURE, "tint": vignette_tint, "blendSrc": 5,
             "blendDst": 10, "transparency": 0.55, "width": 0.22},
        ]),
    ]


def sparkle(name, pos, colors, count=36):
    return obj(name, pos=pos, components=[{
        "type": "ParticleSystem",
        "duration": 1,
        "looping": False,
        "playOnAwake": False,
        "startLifetime": {"min": 0.4, "max": 0.8},
        "startSpeed": {"min": 1.2, "max": 2.6},
        "startSize": {"min": 0.04, "max": 0.1},
        "startColor": {"min": colors[0], "max": colors[1]},
        "gravityModifier": 0.3,
        "simulationSpace": "World",
        "maxParticles": 60,
        "emission": True,
        "rateOverTime": 0,
        "bursts": [{"time": 0, "count": count}],
        "shape": "Sphere",
        "shapeAngle": 180,
        "shapeRadius": 0.12,
    }])


def canvas(markers):
    """An overlay canvas of invisible markers for the tap hint to sit over: (name, button path, point on
    the button in its own space) each, kept where that point shows through the main camera."""
    def rect(anchor_min, anchor_max, size):
        return {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": [0.5, 0.5],
                "sizeDelta": size, "anchoredPosition": [0, 0]}

    children = [obj(name, layer=5, components=[
        rect([0.5, 0.5], [0.5, 0.5], [160, 160]),
        {"type": "WorldAnchoredMarker", "m_target": ref(path, "Transform"), "m_offset": rnd(offset)},
    ]) for name, path, offset in markers]
    return obj("Canvas", layer=5, components=[
        rect([0, 0], [1, 1], [0, 0]),
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 5},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
         "matchWidthOrHeight": 0},
    ], children=[obj("Markers", layer=5, components=[rect([0, 0], [1, 1], [0, 0])], children=children)])


def level_root(name, task, view_guid, steps, positive, delay, start_events, arrived_events, completed_events,
               children, next_delay=0.5, negative=None):
    root = {
        "name": name,
        "components": [
            {
                "type": "TaskGroupLevel",
                "m_cameraData": view_guid,
                "m_defaultCameraData": DEFAULT_VIEW,
                "m_levelTask": task,
                "m_delay": delay,
                "m_delayСhangingLevel": 0.3,
                "m_eventHandler": ref("", "LevelEventHandler"),
                "m_ParentStateObjects": [ref("Steps/" + s) for s in steps],
                "m_nextStateDelay": next_delay,
                "m_positiveEvents": positive,
            },
            {
                "type": "LevelEventHandler",
                "m_startLevelEditorEvent": start_events,
                "m_endMoveCameraStartLevel": arrived_events,
                "m_levelCompletedEditorEvent": completed_events,
            },
            {"type": "AudioSource", "clip": TICK_SOUND, "volume": 0.8, "pitch": 1, "loop": False, "mute": False,
             "playOnAwake": False},
        ],
        "children": children,
    }
    if negative:
        root["components"][0]["m_negativeEvent"] = negative
    return root


def delayed(delay, calls):
    return {"m_editorEvent": calls, "m_delay": delay}


# -------------------------------------------------------------------------------------------- the shelf
SHELF_VIEW = {"pos": (0.2, 2.5, -1.0), "rot": (16, 0, 0)}


def shelf():
    board_y = 2.3                # top of the board
    nail_x, nail_z = 0.95, 1.95
    nail_out = 0.24              # how far the nail stands proud before it is hammered
    strikes = 3
    head_top = board_y + nail_out + 0.03
    box_spot = (-0.6, 0.0, 1.25)   # where the spawner brings the box, on the floor
    shelf_spot = (-0.32, board_y, 2.0)

    nail = obj("Nail", pos=(nail_x, board_y + nail_out, nail_z), components=[
        {"type": "Nail", "m_depth": nail_out, "m_numberStrokesToFix": strikes},
    ], children=[
        shape("Shaft", "Cylinder", (0, -0.14, 0), (0.07, 0.14, 0.07), "#AEB8C4FF", shine=("#FFFFFF99", 40)),
        shape("Head", "Cylinder", (0, 0.02, 0), (0.22, 0.02, 0.22), "#D5DCE4FF", shine=("#FFFFFFCC", 48),
              extra=[scaler((0.5, 0.9, 0.5), duration=0.3, vibration=5)]),
    ])

    shelf_obj = obj("Shelf", children=[
        shape("Board", "RoundedBox", (0, board_y - 0.1, 2.05), (2.7, 0.2, 0.72), "#D8924EFF",
              shine=("#FFE4C433", 10), extra=[scaler((0.03, 0.05, 0.0), duration=0.3, vibration=4)]),
        shape("BracketLeft", "Cube", (-0.95, board_y - 0.36, 2.38), (0.12, 0.44, 0.06), "#7E8C9EFF"),
        shape("BracketLeftArm", "Cube", (-0.95, board_y - 0.225, 2.12), (0.12, 0.05, 0.5), "#7E8C9EFF"),
        shape("BracketRight", "Cube", (0.95, board_y - 0.36, 2.38), (0.12, 0.44, 0.06), "#7E8C9EFF"),
        shape("BracketRightArm", "Cube", (0.95, board_y - 0.225, 2.12), (0.12, 0.05, 0.5), "#7E8C9EFF"),
        shape("Plant", "Cylinder", (-1.0, board_y + 0.17, 2.05), (0.26, 0.17, 0.26), "#FF7A59FF",
              children=[shape("Leaves", "Sphere", (0, 1.55, 0), (1.5, 1.4, 1.5), "#5CC46AFF")]),
        shape("Books", "RoundedBox", (0.35, board_y + 0.2, 2.1), (0.14, 0.4, 0.45), "#4D9DE0FF",
              children=[shape("Book2", "RoundedBox", (1.1, -0.06, 0), (1, 0.88, 1), "#FFC93CFF"),
                        shape("Book3", "RoundedBox", (2.1, -0.03, 0), (1, 0.94, 1), "#E15554FF")]),
        nail,
        obj("ShelfSpot", pos=shelf_spot),
    ])
    picture = obj("Picture", pos=(-0.3, 3.55, 2.47), children=[
        shape("Frame", "RoundedBox", (0, 0, 0), (1.3, 0.95, 0.06), "#FFFFFFFF"),
        shape("Sky", "Cube", (0, 0.08, -0.035), (1.1, 0.6, 0.01), "#7CC8F8FF"),
        shape("Hill", "Sphere", (-0.18, -0.1, -0.04), (0.72, 0.24, 0.01), "#5CC46AFF"),
        shape("Hill2", "Sphere", (0.26, -0.12, -0.045), (0.56, 0.2, 0.01), "#3FA65BFF"),
        shape("Sun", "Sphere", (0.32, 0.2, -0.045), (0.2, 0.2, 0.01), "#FFD166FF"),
    ])

    box = obj("Box", pos=(box_spot[0], -2.0, box_spot[2]), active=False, components=[
        # A high hop, so the box clears the board's front edge on its way up.
        {"type": "Mover", "m_delay": 0.05, "m_jumpPower": 2.4, "m_duration": 0.8, "m_EnableChangeParent": True,
         "m_OnEndMove": [
             level_call("HandleEvent", 3),
             call(ref("Props/Box/Body", "Scaler"), "PunchScale"),
             call(ref("Sparkle", "ParticleSystem"), "Play"),
             tick(),
         ]},
    ], children=[
        shape("Body", "RoundedBox", (0, 0.25, 0), (0.62, 0.5, 0.5), "#D99A52FF", shine=("#FFF0D033", 8),
              extra=[scaler((0.18, 0.18, 0.18), duration=0.45, vibration=5, cooldown=1.0)],
              children=[shape("Tape", "Cube", (0, 0.5, 0), (0.22, 0.04, 1.02), "#F6E2B8FF"),
                        shape("Label", "Cube", (0.2, 0.1, -0.51), (0.3, 0.3, 0.02), "#FFFFFFFF")]),
    ])

    props = obj("Props", children=[
        shelf_obj,
        picture,
        box,
        obj("BoxSpawn", pos=box_spot),
        obj("Spawner", components=[{
            "type": "Spawner", "m_typeSpawn": "SetActive", "m_spawnObjects": [ref("Props/Box")],
            "m_spawnPoint": ref("Props/BoxSpawn", "Transform")}]),
        shape("Toolbox", "RoundedBox", (1.25, 0.22, 1.2), (0.9, 0.44, 0.45), "#E84A5FFF", rot=(0, -12, 0),
              shine=("#FFFFFF55", 24),
              children=[shape("Handle", "Cube", (0, 0.62, 0), (0.5, 0.12, 0.16), "#3B4252FF")]),
    ])

    hammer_rest = 0.28  # the hammer head's gap above the nail before the swing
    steps = []
    markers = []
    for i in range(strikes):
        head_y = head_top - i * nail_out / strikes
        hammer_pos = (nail_x, head_y + hammer_rest, nail_z)
        name = "Strike%d" % (i + 1)
        steps.append(obj(name, active=i == 0, children=[
            obj("Hammer", pos=hammer_pos, rot=(0, 0, -8), components=[
                box_collider((0.7, 0.8, 0.6), center=(0.05, 0.25, 0)),
                world_button([
                    call(ref("Props/Shelf/Nail", "Nail"), "Interaction"),
                    call(ref("Props/Shelf/Nail/Head", "Scaler"), "PunchScaleWithDelay", 0.12),
                    call(ref("Props/Shelf/Board", "Scaler"), "PunchScaleWithDelay", 0.12),
                    tick(),
                    level_call("HandleEvent", i),
                ], animate=True, duration=0.14, end=(hammer_pos[0], hammer_pos[1] - hammer_rest, hammer_pos[2])),
            ], children=[
                shape("Head", "RoundedBox", (0, 0.09, 0), (0.5, 0.18, 0.2), "#5B6B7CFF", shine=("#FFFFFF88", 36)),
                shape("Handle", "Cylinder", (0.34, 0.1, 0), (0.07, 0.3, 0.07), "#F4A259FF", rot=(0, 0, 90)),
            ]),
        ]))
        markers.append((name, "Steps/%s/Hammer" % name, (0.05, 0.25, 0)))
    steps.append(obj("PlaceBox", active=False, children=[
        obj("BoxButton", pos=(box_spot[0], 0.3, box_spot[2]), components=[
            box_collider((0.9, 0.8, 0.8)),
            # Stands still and only keeps a second tap out while the box is in the air.
            world_button([
                call(ref("Props/Box/Body", "Scaler"), "SetAutoPunchScale", False),
                call(ref("Props/Box", "Mover"), "Move", ref("Props/Shelf/ShelfSpot", "Transform")),
                level_call("HideTapHint"),
            ], animate=True, duration=0.6, end=(box_spot[0], 0.3, box_spot[2])),
        ]),
    ]))
    markers.append(("PlaceBox", "Steps/PlaceBox/BoxButton", (0, 0, 0)))

    positive = [
        [level_call("ShowTapHintForNextStep", hint_marker("Strike2"))],
        [level_call("ShowTapHintForNextStep", hint_marker("Strike3"))],
        [
            call(ref("Sparkle", "ParticleSystem"), "Play"),
            call(ref("Props/Spawner", "Spawner"), "SpawnNextObject"),
            call(ref("Props/Box/Body", "Scaler"), "PunchScale"),
            call(ref("Props/Box/Body", "Scaler"), "SetAutoPunchScale", True),
            level_call("ShowTapHintForNextStep", hint_marker("PlaceBox")),
        ],
        [],
    ]
    children = [room("#9FD3EEFF", "#E2A865FF")] + look(SHELF_VIEW, "#FFF8EC33", "#2D3A5AFF") + [
        props,
        obj("Steps", children=steps),
        canvas(markers),
        sparkle("Sparkle", (nail_x, head_top, nail_z - 0.1), ("#FFE066FF", "#FFFFFFFF")),
    ]
    return level_root(
        "ShelfLevel", "Hammer the nail in, then put the box on the shelf!", GUIDS["ShelfView"],
        [s["name"] for s in steps], positive, 0.3,
        [delayed(0.6, [call(ref("Props/Shelf/Nail/Head", "Scaler"), "PunchScale")])],
        # The hint is placed for the sub-level's view, so it waits for the camera.
        [delayed(0.2, [level_call("ShowTapHint", hint_marker("Strike1"))])],
        [delayed(0, [level_call("HideTapHint")])],
        children, next_delay=0.35)


# ------------------------------------------------------------------------------------------- the bucket
BUCKET_VIEW = {"pos": (0.35, 2.55, -0.55), "rot": (30, 0, 0)}


def pail_staves(radius, height, color, y=0.0, count=16, thickness=0.05):
    """A hollow round wall of flat staves, so the inside (and the water in it) can be seen."""
    width = 2.0 * math.pi * radius / count * 1.08
    staves = []
    for k in range(count):
        a = 2.0 * math.pi * k / count
        staves.append(shape("Stave%d" % k, "Cube", (radius * math.sin(a), y + height / 2.0, radius * math.cos(a)),
                            (width, height, thickness), color, rot=(0, math.degrees(a), 0)))
    return staves


def bucket():
    pipe_y = 1.95
    bucket_pos = (0.0, 0.0, 1.9)
    spout_z = 1.95
    mop_pos = (1.3, 0.0, 1.95)
    handle_pos = (0.0, pipe_y, 1.62)   # the valve wheel at the pipe's front end, facing the player

    def wheel(name, active=True, rotator=False):
        comps = []
        if rotator:
            # Spins about the wheel's own axis while the water runs.
            comps.append({"type": "Rotator", "m_isEnable": True, "m_moveVector": [0, 7, 0],
                          "m_timeResetRotation": 0.45})
        spokes = [shape("Spoke%d" % k, "Cube", (0, 0.045, 0), (0.44, 0.03, 0.07), "#FFFFFFFF", rot=(0, k * 60, 0))
                  for k in range(3)]
        return obj(name, pos=handle_pos, rot=(-90, 0, 0), active=active, components=comps, children=[
            shape("Rim", "Cylinder", (0, 0, 0), (0.52, 0.035, 0.52), "#FF5A5FFF", shine=("#FFFFFF88", 30)),
            shape("Hub", "Cylinder", (0, 0.07, 0), (0.16, 0.04, 0.16), "#FFD166FF"),
        ] + spokes)

    steel = "#98A6B5FF"
    tap = obj("Tap", children=[
        shape("Plate", "Cylinder", (0, pipe_y, 2.47), (0.34, 0.03, 0.34), "#DCE3EAFF", rot=(90, 0, 0)),
        shape("Pipe", "Cylinder", (0, pipe_y, 2.05), (0.15, 0.42, 0.15), steel, rot=(90, 0, 0),
              shine=("#FFFFFFCC", 60)),
        shape("Spout", "Cylinder", (0, pipe_y - 0.16, spout_z), (0.12, 0.16, 0.12), steel,
              shine=("#FFFFFFCC", 60)),
        wheel("HandleStill"),
        wheel("HandleTurning", active=False, rotator=True),
        shape("Stream", "Cylinder", (0, 1.0, spout_z), (0.07, 0.72, 0.07), "#8FDBFFFF", active=False),
    ])

    water = obj("Water", children=[
        shape("Body", "Cylinder", (0, 0.1, 0), (0.9, 0.02, 0.9), "#4FB8F5FF", shine=("#FFFFFFAA", 50)),
        obj("Surface", pos=(0, 0.12, 0), active=False, children=[
            shape("Foam1", "Sphere", (-0.16, 0.01, -0.05), (0.16, 0.08, 0.16), "#FFFFFFFF"),
            shape("Foam2", "Sphere", (0.15, 0.01, 0.1), (0.13, 0.07, 0.13), "#FFFFFFFF"),
            shape("Foam3", "Sphere", (0.02, 0.01, -0.2), (0.1, 0.05, 0.1), "#FFFFFFFF"),
        ]),
    ])
    pail = obj("Bucket", pos=bucket_pos, components=[
        {"type": "Animator", "controller": GUIDS["BucketController"]},
        {"type": "ProgressAnimator", "m_duration": 2.2, "m_stateName": "Fill", "m_stateLayer": 0,
         "m_animator": ref("Props/Bucket", "Animator"),
         "m_OnCompleteEvent": [
             call(ref("Props/Bucket", "ProgressAnimator"), "SetActive", False),
             call(ref("Props/Tap/Stream"), "SetActive", False),
             call(ref("Props/Tap/HandleTurning", "Rotator"), "ResetRotation"),
             call(ref("Props/Bucket/Pail", "Scaler"), "PunchScale"),
             call(ref("Sparkle", "ParticleSystem"), "Play"),
             tick(),
             level_call("HandleEvent", 0),
         ]},
    ], children=[
        obj("Pail", components=[scaler((0.1, 0.08, 0.1), duration=0.4)], children=[
            shape("Bottom", "Cylinder", (0, 0.03, 0), (0.96, 0.03, 0.96), "#2F7FD0FF"),
        ] + pail_staves(0.5, 0.9, "#3E9CF0FF") + pail_staves(0.52, 0.06, "#E8F4FFFF", y=0.87, thickness=0.06)),
        water,
        obj("MopSlot", pos=(0.15, 0.2, 0.05), rot=(0, 0, -16)),
    ])

    mop = obj("Mop", pos=mop_pos, rot=(0, 0, 10), components=[
        {"type": "Mover", "m_delay": 0, "m_jumpPower": 0.9, "m_duration": 0.7, "m_EnableChangeParent": True,
         "m_OnEndMove": [
             call(ref("Props/Bucket/Pail", "Scaler"), "PunchScale"),
             call(ref("Splash", "ParticleSystem"), "Play"),
             tick(),
             level_call("HandleEvent", 1),
         ]},
    ], children=[
        shape("Head", "Sphere", (0, 0.18, 0), (0.6, 0.36, 0.45), "#F7F1E3FF"),
        shape("Clamp", "Cylinder", (0, 0.38, 0), (0.14, 0.06, 0.14), "#6C7A89FF"),
        shape("Handle", "Cylinder", (0, 1.4, 0), (0.07, 1.0, 0.07), "#FF9F1CFF", shine=("#FFFFFF66", 32)),
    ])

    tiles = [shape("Tiles", "Cube", (0, 1.5, 2.49), (3.6, 3.0, 0.02), "#D8F1F6FF")]
    for k in range(1, 6):
        tiles.append(shape("Row%d" % k, "Cube", (0, k * 0.5, 2.475), (3.6, 0.025, 0.01), "#A9D3DEFF"))
    for k in range(-3, 4):
        tiles.append(shape("Col%d" % (k + 3), "Cube", (k * 0.5, 1.5, 2.475), (0.025, 3.0, 0.01), "#A9D3DEFF"))
    props = obj("Props", children=[tap, pail, mop] + tiles + [
        shape("Drain", "Cylinder", (-1.0, 0.005, 1.0), (0.32, 0.005, 0.32), "#9AA8B5FF"),
        shape("Sponge", "RoundedBox", (-0.95, 0.1, 1.55), (0.45, 0.2, 0.3), "#FFD93DFF", rot=(0, 18, 0),
              children=[shape("Scrub", "RoundedBox", (0, 0.55, 0), (1, 0.3, 1), "#4CC46AFF")]),
    ])

    hold_button = obj("TapButton", pos=handle_pos, components=[
        box_collider((0.75, 0.75, 0.5)),
        world_button(
            [
                call(ref("Props/Tap/HandleStill"), "SetActive", False),
                call(ref("Props/Tap/HandleTurning"), "SetActive", True),
                call(ref("Props/Tap/Stream"), "SetActive", True),
                call(ref("Props/Bucket/Water/Surface"), "SetActive", True),
                call(ref("Props/Bucket", "ProgressAnimator"), "SetActive", True),
                level_call("HideTapHint"),
            ],
            mouse_up=[
                call(ref("Props/Bucket", "ProgressAnimator"), "SetActive", False),
                call(ref("Props/Tap/Stream"), "SetActive", False),
                call(ref("Props/Tap/HandleTurning"), "SetActive", False),
                call(ref("Props/Tap/HandleStill"), "SetActive", True),
            ],
            hold=True),
    ])
    mop_button = obj("MopButton", pos=(mop_pos[0] + 0.1, 0.8, mop_pos[2]), components=[
        box_collider((0.8, 1.6, 0.8)),
        world_button([call(ref("Props/Mop", "Mover"), "Move", ref("Props/Bucket/MopSlot", "Transform")),
                      level_call("HideTapHint")],
                     animate=True, duration=0.65, end=(mop_pos[0] + 0.1, 0.8, mop_pos[2])),
    ])
    steps = [obj("FillBucket", children=[hold_button]), obj("DipMop", active=False, children=[mop_button])]
    markers = [("FillBucket", "Steps/FillBucket/TapButton", (0, 0, 0)),
               ("DipMop", "Steps/DipMop/MopButton", (0, 0, 0))]
    positive = [[level_call("ShowTapHintForNextStep", hint_marker("DipMop"))], []]
    children = [room("#B4E3D2FF", "#DDA468FF")] + look(BUCKET_VIEW, "#F4FFFB33", "#23405AFF") + [
        props,
        obj("Steps", children=steps),
        canvas(markers),
        sparkle("Sparkle", (0, 1.2, bucket_pos[2]), ("#9BE7FFFF", "#FFFFFFFF")),
        sparkle("Splash", (0.1, 1.0, bucket_pos[2]), ("#62C6FFFF", "#E6F8FFFF"), count=28),
    ]
    return level_root(
        "BucketLevel", "Hold the tap to fill the bucket, then dip the mop!", GUIDS["BucketView"],
        [s["name"] for s in steps], positive, 0.3,
        [delayed(0.6, [call(ref("Props/Bucket/Pail", "Scaler"), "PunchScale")])],
        [delayed(0.2, [level_call("ShowTapHint", hint_marker("FillBucket"))])],
        [delayed(0, [level_call("HideTapHint")])],
        children)


def bucket_clip():
    return {
        "name": "BucketFill",
        "length": 1.0,
        "loop": False,
        "curves": [
            {"path": "Water/Body", "property": "localScale.y",
             "keys": [{"time": 0, "value": 0.02}, {"time": 1, "value": 0.36}]},
            {"path": "Water/Body", "property": "localPosition.y",
             "keys": [{"time": 0, "value": 0.1}, {"time": 1, "value": 0.44}]},
            {"path": "Water/Surface", "property": "localPosition.y",
             "keys": [{"time": 0, "value": 0.12}, {"time": 1, "value": 0.8}]},
        ],
    }


def bucket_controller():
    # Speed 0: the state never plays by itself; the progress animator sets its time.
    return {
        "name": "Bucket",
        "parameters": [],
        "layers": [{"name": "Base", "defaultState": "Fill",
                    "states": [{"name": "Fill", "clip": GUIDS["BucketFillClip"], "speed": 0}]}],
    }


# ------------------------------------------------------------------------------------------- the washer
WASHER_VIEW = {"pos": (0.0, 2.1, -1.45), "rot": (15, 0, 0)}


def washer():
    front = 0.95              # z of the machine's front face
    panel_y = 2.05
    buttons = [("Power", -0.55, "#4CC46AFF"), ("Warm", 0.0, "#4D9DE0FF"), ("Start", 0.55, "#FF9F1CFF")]
    door_center = (0.0, 1.05, front - 0.02)

    def laundry(name, active, rotator):
        comps = []
        if rotator:
            comps.append({"type": "Rotator", "m_isEnable": True, "m_moveVector": [0, 0, -9],
                          "m_timeResetRotation": 0.8})
        items = [("Sock", (-0.2, -0.2, 0), (0.34, 0.24, 0), "#FF5A5FFF"),
                 ("Shirt", (0.18, -0.14, -0.005), (0.4, 0.32, 0), "#FFC93CFF"),
                 ("Towel", (0.04, 0.2, -0.01), (0.44, 0.28, 0), "#B388FFFF"),
                 ("Sock2", (-0.24, 0.12, -0.015), (0.24, 0.2, 0), "#5CC46AFF")]
        return obj(name, pos=(0, 0, -0.06), active=active, components=comps,
                   children=[shape(n, "Sphere", p, (sz[0], sz[1], 0.03), c) for n, p, sz, c in items])

    # Local -Z faces the player: the ring, the dark window, the laundry just in front of it, a glint.
    door = obj("Door", pos=door_center, children=[
        shape("Ring", "Cylinder", (0, 0, 0), (1.2, 0.03, 1.2), "#DDE3EAFF", rot=(90, 0, 0),
              shine=("#FFFFFFCC", 50)),
        shape("Window", "Cylinder", (0, 0, -0.034), (0.96, 0.004, 0.96), "#35506BFF", rot=(90, 0, 0)),
        laundry("LaundryStill", True, False),
        laundry("LaundrySpin", False, True),
        shape("Glint", "Sphere", (-0.26, 0.27, -0.1), (0.16, 0.07, 0.01), "#FFFFFFFF", rot=(0, 0, 40),
              shader="Unlit"),
        shape("Latch", "RoundedBox", (0.64, 0, -0.03), (0.08, 0.26, 0.06), "#AEB8C4FF"),
    ])

    panel_children = [
        shape("Panel", "RoundedBox", (0, panel_y, front - 0.01), (1.9, 0.42, 0.04), "#EEF2F6FF",
              extra=[scaler((0.04, 0.12, 0.0), duration=0.3, vibration=8, elasticity=0.8)]),
    ]
    for name, x, color in buttons:
        panel_children.append(shape(name + "Button", "Cylinder", (x, panel_y - 0.02, front - 0.05),
                                    (0.24, 0.04, 0.24), color, rot=(90, 0, 0), shine=("#FFFFFF99", 36),
                                    extra=[scaler((0.35, 0.0, 0.35), duration=0.35, vibration=5, cooldown=1.0)]))
        panel_children.append(shape(name + "LedOff", "Sphere", (x, panel_y + 0.15, front - 0.04),
                                    (0.08, 0.08, 0.03), "#9AA8B5FF"))
        panel_children.append(shape(name + "LedOn", "Sphere", (x, panel_y + 0.15, front - 0.05),
                                    (0.095, 0.095, 0.04), "#7CFF6BFF", shader="Unlit", active=False))

    machine = obj("Washer", children=[
        shape("Body", "RoundedBox", (0, 1.15, front + 0.8), (2.2, 2.3, 1.6), "#FFFFFFFF",
              shine=("#FFFFFF66", 20)),
        shape("Top", "RoundedBox", (0, 2.31, front + 0.8), (2.24, 0.06, 1.64), "#E3E8EEFF"),
        shape("Foot1", "Cube", (-0.8, 0.02, front + 0.2), (0.2, 0.04, 0.2), "#8A97A8FF"),
        shape("Foot2", "Cube", (0.8, 0.02, front + 0.2), (0.2, 0.04, 0.2), "#8A97A8FF"),
        door,
    ] + panel_children)

    props = obj("Props", children=[
        machine,
        shape("Rug", "RoundedBox", (0, 0.015, 0.55), (2.3, 0.03, 0.7), "#4FB59CFF"),
        shape("RugMiddle", "RoundedBox", (0, 0.025, 0.55), (2.1, 0.03, 0.52), "#8ED9C4FF"),
        # On top of the machine.
        obj("Basket", pos=(0.5, 2.34, 1.85), rot=(0, -15, 0), children=[
            shape("Body", "Cylinder", (0, 0.2, 0), (0.75, 0.2, 0.55), "#F4D35EFF"),
            shape("Clothes", "Sphere", (0, 0.4, 0), (0.66, 0.26, 0.48), "#FF8FB8FF"),
            shape("Shirt", "Sphere", (0.12, 0.48, -0.05), (0.36, 0.16, 0.3), "#7CC8F8FF"),
        ]),
        shape("Soap", "Capsule", (-0.55, 2.62, 1.8), (0.3, 0.28, 0.3), "#4D9DE0FF", shine=("#FFFFFF99", 40),
              children=[shape("Cap", "Cylinder", (0, 1.05, 0), (0.5, 0.12, 0.5), "#FFFFFFFF"),
                        shape("Label", "Cube", (0, 0, -0.5), (0.7, 0.5, 0.02), "#FFFFFFFF")]),
    ])

    steps = []
    markers = []
    for i, (name, x, color) in enumerate(buttons):
        at = (x, panel_y - 0.02, front - 0.07)
        calls = [
            call(ref("Props/Washer/%sButton" % name, "Scaler"), "SetAutoPunchScale", False),
            call(ref("Props/Washer/%sButton" % name, "Scaler"), "PunchScale"),
            call(ref("Props/Washer/%sLedOff" % name), "SetActive", False),
            call(ref("Props/Washer/%sLedOn" % name), "SetActive", True),
            tick(),
            level_call("HandleEvent", i),
        ]
        steps.append(obj("Press" + name, active=i == 0, children=[
            shape("Halo", "Cylinder", (x, panel_y - 0.02, front - 0.045), (0.36, 0.01, 0.36), "#FFF3A0FF",
                  rot=(90, 0, 0), shader="Unlit"),
            obj("Button", pos=at, components=[
                box_collider((0.42, 0.42, 0.3)),
                # Stays put: the button on the machine punches instead; the wait keeps a double tap out.
                world_button(calls, animate=True, duration=0.2, end=at),
            ]),
        ]))
        markers.append(("Press" + name, "Steps/Press%s/Button" % name, (0, 0, 0)))

    # Every button also answers a press out of turn, from just behind the current step's own collider:
    # the step's button is hit first where there is one, so only the wrong buttons get here.
    decoys = []
    for name, x, color in buttons:
        decoys.append(obj(name + "Decoy", pos=(x, panel_y - 0.02, front - 0.02), components=[
            box_collider((0.4, 0.4, 0.1)),
            world_button([level_call("HandleEvent", -1)], animate=True, duration=0.2,
                         end=(x, panel_y - 0.02, front - 0.02)),
        ]))
    negative = [
        call(ref("Props/Washer/Panel", "Scaler"), "PunchScale"),
        call(ref("Buzz", "ParticleSystem"), "Play"),
    ]
    positive = [
        [call(ref("Props/Washer/WarmButton", "Scaler"), "SetAutoPunchScale", True),
         level_call("ShowTapHintForNextStep", hint_marker("PressWarm"))],
        [call(ref("Props/Washer/StartButton", "Scaler"), "SetAutoPunchScale", True),
         level_call("ShowTapHintForNextStep", hint_marker("PressStart"))],
        [call(ref("Steps/PressStart/Halo"), "SetActive", False),
         call(ref("Props/Washer/Door/LaundryStill"), "SetActive", False),
         call(ref("Props/Washer/Door/LaundrySpin"), "SetActive", True),
         call(ref("Bubbles", "ParticleSystem"), "Play"),
         level_call("HideTapHint")],
    ]
    children = [room("#FFC9AEFF", "#DFA466FF")] + look(WASHER_VIEW, "#FFF6F033", "#4A2F45FF") + [
        props,
        obj("Steps", children=steps),
        obj("Decoys", children=decoys),
        canvas(markers),
        obj("Buzz", pos=(0, panel_y, front - 0.2), components=[{
            "type": "ParticleSystem", "duration": 0.6, "looping": False, "playOnAwake": False,
            "startLifetime": {"min": 0.3, "max": 0.6}, "startSpeed": {"min": 1.0, "max": 2.0},
            "startSize": {"min": 0.05, "max": 0.1}, "startColor": {"min": "#FF4D4DFF", "max": "#FF9A8AFF"},
            "gravityModifier": 0.2, "simulationSpace": "World", "maxParticles": 30, "emission": True,
            "rateOverTime": 0, "bursts": [{"time": 0, "count": 18}], "shape": "Sphere", "shapeAngle": 180,
            "shapeRadius": 0.2}]),
        obj("Bubbles", pos=(door_center[0], door_center[1], door_center[2] - 0.1), components=[{
            "type": "ParticleSystem", "duration": 1.5, "looping": False, "playOnAwake": False,
            "startLifetime": {"min": 0.8, "max": 1.4}, "startSpeed": {"min": 0.4, "max": 1.0},
            "startSize": {"min": 0.06, "max": 0.16}, "startColor": {"min": "#E6F8FFFF", "max": "#FFFFFFFF"},
            "gravityModifier": -0.15, "simulationSpace": "World", "maxParticles": 60, "emission": True,
            "rateOverTime": 0, "bursts": [{"time": 0, "count": 40}], "shape": "Sphere", "shapeAngle": 180,
            "shapeRadius": 0.5}]),
    ]
    return level_root(
        "WasherLevel", "Start the washing machine: power, warm wash, start!", GUIDS["WasherView"],
        [s["name"] for s in steps], positive, 0.6,
        [delayed(1.0, [call(ref("Props/Washer/PowerButton", "Scaler"), "SetAutoPunchScale", True)])],
        [delayed(0.2, [level_call("ShowTapHint", hint_marker("PressPower"))])],
        # The drum winds down a while after the win, as the celebration plays.
        [delayed(0, [level_call("HideTapHint")]),
         delayed(1.6, [call(ref("Props/Washer/Door/LaundrySpin", "Rotator"), "ResetRotation")])],
        children, negative=negative)


def write(path, data):
    cj.write(CONTENT, path, data)


def main():
    write("prefabs/Levels/Workshop/Shelf.prefab.json", shelf())
    write("prefabs/Levels/Workshop/Bucket.prefab.json", bucket())
    write("prefabs/Levels/Workshop/Washer.prefab.json", washer())
    write("config/level_play/workshop/ShelfView.json", camera_data(SHELF_VIEW))
    write("config/level_play/workshop/BucketView.json", camera_data(BUCKET_VIEW))
    write("config/level_play/workshop/WasherView.json", camera_data(WASHER_VIEW))
    write("anim/workshop/BucketFill.anim.json", bucket_clip())
    write("anim/workshop/Bucket.controller.json", bucket_controller())


if __name__ == "__main__":
    main()
