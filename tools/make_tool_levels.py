#!/usr/bin/env python3
"""Writes the hand-tool and throwing chores: two shaving sub-levels (a hairy leg, a hairy back), a flu
shot with three injection points, two tweezers sub-levels (splinters in a palm, loose milk teeth) and two
throws (a paper ball into a bin, a sock into a laundry basket), with their camera views, the syringe's
animator, the throw's input logic and the small templates the throws create (trajectory dots, hit
bursts).

Rooms are built from the engine's primitives in the look of the cleaning chores: one sun, a warm haze at
the top of the screen, a vignette hung on a camera that draws nothing, a sparkle and a tick at the win.
Hair sits on the "Hair" layer (only the razor cuts it), the surfaces a tool slides over on "Worktop".

GUIDs are derived from the file names, so running this again rewrites the same files; the asset list
entries it makes are kept as one block of content/assets.json (at its end the first time, where it stands
after that). Run from the repository root:
    python3 tools/make_tool_levels.py
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_json as cj  # noqa: E402
from content_json import (  # noqa: E402
    ref, call, tick, DEFAULT_VIEW, VIGNETTE_TEXTURE, TICK_SOUND, UI_LAYER, WORKTOP_LAYER)

CONTENT = "content"

HAIR_LAYER = 13
HAIR = 1 << HAIR_LAYER
WORKTOP = 1 << WORKTOP_LAYER

# Shipped assets this file refers to.
THROW_HIT_SOUND = "a1b1bc48179402ebc8f31e3ae85ed061"  # sounds/SfxThrowHit.ogg, written by make_sounds.py

# Folders this generator owns; its asset list entries are those under them.
OWNED = ("prefabs/Levels/Tools/", "prefabs/Levels/Throwing/", "config/tools/", "config/throwing/", "anim/tools/")

assets = []  # (guid, path, type, address)


def guid(name):
    return cj.guid("tools", name)


# --- light -------------------------------------------------------------------------------------------

SUN_ROTATION = (50.0, -30.0, 0.0)
SUN_COLOR = (1.0, 0.96, 0.88)
SUN_INTENSITY = 0.55
AMBIENT = (0.6, 0.6, 0.66)


def hex_color(rgb):
    return "#%02X%02X%02XFF" % tuple(round(c * 255) for c in rgb)


# --- objects -----------------------------------------------------------------------------------------


def obj(name, position=(0, 0, 0), rotation=(0, 0, 0), scale=(1, 1, 1), components=None, children=None,
        layer=None, active=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if layer is not None:
        o["layer"] = layer
    o["transform"] = {"position": [round(v, 4) for v in position], "rotation": [round(v, 3) for v in rotation],
                      "scale": [round(v, 4) for v in scale]}
    o["components"] = components or []
    if children:
        o["children"] = children
    return o


def shape(name, primitive, position, scale, color, rotation=(0, 0, 0), shine=None, children=None, shader=None,
          extra=None, layer=None, active=None):
    material = {"type": "MeshMaterial", "color": color}
    if shader:
        material["shader"] = shader
    if shine:
        material["specularColor"], material["shininess"] = shine
    components = [{"type": "MeshFilter", "m_primitive": primitive}, {"type": "MeshRenderer"}, material]
    return obj(name, position, rotation, scale, components + (extra or []), children, layer=layer, active=active)


def box(name, position, scale, color, **kw):
    return shape(name, "RoundedBox", position, scale, color, **kw)


def box_collider(size, center=(0, 0, 0), trigger=False):
    return {"type": "BoxCollider", "center": list(center), "size": list(size), "isTrigger": trigger}


def worktop(name, position, size):
    """An invisible slab a tool slides over: its top (or front) face is where the finger points."""
    return obj(name, position, layer=WORKTOP_LAYER, components=[box_collider(size)])


def burst(name, position, colors, count=36, size=(0.05, 0.12), speed=(1.5, 3.0), gravity=0.25, radius=0.2,
          lifetime=(0.5, 0.9), play_on_awake=False):
    return obj(name, position, components=[{
        "type": "ParticleSystem", "duration": 1, "looping": False, "playOnAwake": play_on_awake,
        "startLifetime": {"min": lifetime[0], "max": lifetime[1]}, "startSpeed": {"min": speed[0], "max": speed[1]},
        "startSize": {"min": size[0], "max": size[1]}, "startColor": {"min": colors[0], "max": colors[1]},
        "gravityModifier": gravity, "simulationSpace": "World", "maxParticles": count * 2, "emission": True,
        "rateOverTime": 0, "bursts": [{"time": 0, "count": count}], "shape": "Sphere", "shapeAngle": 180,
        "shapeRadius": radius}])


def cue(sound):
    """Plays one of the chore's own sounds (make_sounds.py names them) from a wired event."""
    return call(ref("Sounds/" + sound, "SoundCue"), "Play")


def sound_cues(sounds):
    return obj("Sounds", children=[obj(s, components=[{"type": "SoundCue", "soundName": s}]) for s in sounds])


def common(sparkle_at, fog_top="#FFF6E080", tint="#5A3D6BFF"):
    """The parts every chore here has besides its room and tools: the sun, the look (fog and highlight
    direction), a vignette camera and the win sparkle."""
    return [
        obj("Sun", (0, 6, 0), SUN_ROTATION, components=[{
            "type": "DirectionalLight", "color": hex_color(SUN_COLOR), "intensity": SUN_INTENSITY,
            "ambientColor": hex_color(AMBIENT)}]),
        obj("Look", (0, 5, 0), (35, 25, 0), components=[{
            "type": "LightSettings", "useCustomSpecDir": True, "screenSpaceFog": True,
            "fogTopColor": fog_top, "fogBottomColor": "#FFFFFF00", "fogStart": 0.78, "fogLength": 0.22,
            "lutIntensity": 1, "lutColors": 32}]),
        # The vignette draws in clip space, whichever way its camera looks; this one stands far behind
        # the room facing away, so it adds the frame and nothing else, and the main camera never sees it.
        obj("VignetteEye", (0, 0, -80), (0, 180, 0), components=[
            {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 5, "clearFlags": "Nothing",
             "depth": 5},
            {"type": "VignetteRenderer", "texture": VIGNETTE_TEXTURE, "tint": tint,
             "blendSrc": 5, "blendDst": 10, "transparency": 0.35, "width": 0.22}]),
        burst("WinSparkle", sparkle_at, ("#7CFF6BFF", "#FFF27AFF"), count=60, size=(0.06, 0.14), speed=(2, 4)),
    ]


def room(floor_color, wall_color, floor_y=0.0, skirting="#FFFFFFFF"):
    """Floor and walls big enough to fill the default view the camera returns to after the win."""
    return [
        box("Floor", (0, floor_y - 0.1, 2), (16, 0.2, 16), floor_color),
        box("BackWall", (0, floor_y + 4, 5.2), (16, 8.4, 0.2), wall_color),
        box("Skirting", (0, floor_y + 0.1, 5.05), (16, 0.2, 0.1), skirting),
        box("SideLeft", (-5.2, floor_y + 4, 0), (0.2, 8.4, 12), wall_color),
        box("SideRight", (5.2, floor_y + 4, 0), (0.2, 8.4, 12), wall_color),
    ]


def camera_view(file_name, view):
    g = guid("view/" + file_name)
    write_json("config/tools/%sView.json" % file_name, {
        "type": "CameraData", "m_targetPosition": list(view[0]), "m_targetEulerAngle": list(view[1]),
        "m_isMoveForce": False})
    assets.append((g, "config/tools/%sView.json" % file_name, "config", "Tools/%sView" % file_name))
    return g


def level(file_name, folder, kind, task, view, fields, children, sparkle_at, win_events=None, handler=None,
          sounds=()):
    camera_guid = camera_view(file_name, view)
    prefab_guid = guid("prefab/" + file_name)
    level_component = {"type": kind, "m_cameraData": camera_guid, "m_defaultCameraData": DEFAULT_VIEW,
                       "m_levelTask": task, "m_delay": 0.3, "m_delay\u0421hangingLevel": 0.3,
                       "m_eventHandler": ref("", "LevelEventHandler")}
    level_component.update(fields)
    events = {"type": "LevelEventHandler", "m_levelCompletedEditorEvent": [{"m_editorEvent": [
        call(ref("WinSparkle", "ParticleSystem"), "Play")] + (win_events or []), "m_delay": 0}]}
    events.update(handler or {})
    root = {
        "name": file_name,
        "components": [
            level_component,
            events,
        ],
        # The win's jingle comes from the level itself; the chore's own sounds play where the wiring asks.
        "children": common(sparkle_at) + children + ([sound_cues(sounds)] if sounds else []),
    }
    path = "prefabs/Levels/%s/%s.prefab.json" % (folder, file_name)
    write_json(path, root)
    assets.append((prefab_guid, path, "prefab", "Levels/%s/%s" % (folder, file_name)))
    return prefab_guid


def canvas(markers):
    """An overlay canvas of invisible markers for a hint to sit over: (name, target path, point in the
    target's own space) each, kept where that point shows through the main camera."""
    def rect(anchor_min, anchor_max, size):
        return {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": [0.5, 0.5],
                "sizeDelta": size, "anchoredPosition": [0, 0]}

    children = [obj(name, layer=UI_LAYER, components=[
        rect([0.5, 0.5], [0.5, 0.5], [160, 160]),
        {"type": "WorldAnchoredMarker", "m_target": ref(path, "Transform"), "m_offset": list(offset)},
    ]) for name, path, offset in markers]
    return obj("Canvas", layer=UI_LAYER, components=[
        rect([0, 0], [1, 1], [0, 0]),
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 5},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
         "matchWidthOrHeight": 0},
    ], children=[obj("Markers", layer=UI_LAYER, components=[rect([0, 0], [1, 1], [0, 0])], children=children)])


# --- shaving ------------------------------------------------------------------------------------------

HAIR_COLOR = "#4A3226FF"


def rotate(v, euler):
    """v turned by Euler angles in degrees, applied Z, then X, then Y (left-handed, as the engine does)."""
    x, y, z = v
    ax, ay, az = (math.radians(a) for a in euler)
    x, y = x * math.cos(az) - y * math.sin(az), x * math.sin(az) + y * math.cos(az)
    y, z = y * math.cos(ax) - z * math.sin(ax), y * math.sin(ax) + z * math.cos(ax)
    x, z = x * math.cos(ay) + z * math.sin(ay), -x * math.sin(ay) + z * math.cos(ay)
    return (x, y, z)


def hair(name, base, tilt, pieces, length, width, color=HAIR_COLOR):
    """One hair standing on `base`, leaned by `tilt`: its own mesh is the stub (what is left to remove
    once the pieces are cut) and carries the collider; its children are the pieces above it, the first
    cut first, and nothing else. The object is the stub's capsule scaled, so in its own space a segment
    is 2 units long and the stub spans -1 to 1."""
    segment = length / (pieces + 1)
    offset = rotate((0, segment / 2, 0), tilt)
    centre = tuple(b + o for b, o in zip(base, offset))
    pieces_top_first = [shape("Piece%d" % (i + 1), "Capsule", (0, 2.0 * (pieces - i), 0), (1, 1, 1), color)
                        for i in range(pieces)]
    return obj(name, centre, tilt, (width, segment / 2, width), layer=HAIR_LAYER, components=[
        {"type": "MeshFilter", "m_primitive": "Capsule"}, {"type": "MeshRenderer"},
        {"type": "MeshMaterial", "color": color},
        # From the skin to the tip, so a razor gliding over the skin meets it whatever is left of it.
        box_collider((2.6, 2.0 * (pieces + 1), 2.6), center=(0, float(pieces), 0)),
    ], children=pieces_top_first)


def razor(rest, view_height):
    """The razor: a trigger on a kinematic body, so the hair it passes through reports to it."""
    return obj("Razor", rest, components=[
        {"type": "Razor", "m_moveLayers": WORKTOP, "m_MoveOffset": [0, 0.0, 0], "m_raycastOffset": [0, 0],
         "m_interactiveLayer": HAIR, "m_capacity": 20,
         "m_bigParticles": [ref("Razor/Clippings", "ParticleSystem")],
         "m_smalParticles": [ref("Razor/Foam", "ParticleSystem")]},
        box_collider((0.56, view_height, 0.2), center=(0, 0.05, 0), trigger=True),
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        # Buzzes while it cuts; held a little past each contact so a sweep through hair sounds as one.
        {"type": "SoundLoop", "soundName": "SfxShaveBuzz", "fadeTime": 0.06, "holdTime": 0.3},
    ], children=[
        box("Head", (0, 0.04, 0), (0.56, 0.08, 0.16), "#3E9CF0FF", shine=("#FFFFFF66", 32)),
        box("Blade", (0, 0.015, 0.07), (0.52, 0.03, 0.03), "#D5DCE4FF", shine=("#FFFFFFCC", 64)),
        box("Strip", (0, 0.085, 0.03), (0.5, 0.02, 0.06), "#7CFFB2FF"),
        shape("Handle", "Cylinder", (0, 0.13, -0.24), (0.07, 0.26, 0.07), "#FFFFFFFF", rotation=(-70, 0, 0),
              shine=("#FFFFFF88", 40)),
        shape("Grip", "Capsule", (0, 0.24, -0.5), (0.1, 0.14, 0.1), "#FF7A59FF", rotation=(-70, 0, 0)),
        burst("Clippings", (0, 0.05, 0.05), ("#3A271CFF", "#6B4A36FF"), count=10, size=(0.02, 0.05),
              speed=(0.6, 1.4), gravity=0.6, radius=0.12, lifetime=(0.3, 0.6)),
        burst("Foam", (0, 0.05, 0.05), ("#FFFFFFEE", "#DDF3FFEE"), count=8, size=(0.04, 0.08),
              speed=(0.3, 0.8), gravity=-0.1, radius=0.1, lifetime=(0.3, 0.6)),
    ])


def shave_level(file_name, task, view, surface, hairs, target, props, razor_rest, sparkle_at, razor_height=0.3):
    parent = obj("Hair", children=hairs)
    children = props + [surface, parent, razor(razor_rest, razor_height)]
    return level(file_name, "Tools", "RazorLevel", task, view,
                 {"m_parentHair": ref("Hair", "Transform"), "m_razor": ref("Razor", "Razor"),
                  "m_targetProgress": target}, children, sparkle_at)


def shave_leg():
    """A leg on a massage table, up the screen from the knee to the foot; long hair of three pieces."""
    rnd = random.Random(7)
    skin = "#F2C29BFF"
    table_top = 0.7
    radius = 0.27
    leg_y = table_top + 0.02 + radius
    top = leg_y + radius
    hairs = []
    count = 54
    for i in range(count):
        z = -0.75 + 1.7 * (i + rnd.random() * 0.8) / count
        dx = rnd.uniform(-0.15, 0.15)
        y = leg_y + math.sqrt(radius * radius - dx * dx) - 0.01
        # Leg hair lies along the leg towards the foot, and out with the skin's curve.
        hairs.append(hair("Hair%02d" % i, (dx, y, z), (rnd.uniform(48, 62), 0, -math.degrees(math.asin(dx / radius))),
                          pieces=2, length=0.2, width=0.022))
    props = room("#E9D8C0FF", "#CFE8F2FF") + [
        box("Table", (0, table_top - 0.1, 0.1), (1.8, 0.2, 3.6), "#FFFFFFFF", shine=("#FFFFFF44", 20)),
        box("TableBase", (0, 0.3, 0.1), (1.5, 0.6, 3.2), "#9FD3E6FF"),
        box("Towel", (0, table_top + 0.01, 0.1), (1.4, 0.02, 3.4), "#FF9FB0FF"),
        box("TowelStripe", (0, table_top + 0.022, 0.1), (0.16, 0.01, 3.4), "#FFFFFFFF"),
        shape("Leg", "Capsule", (0, leg_y, 0.15), (radius * 2, 1.2, radius * 2), skin, rotation=(90, 0, 0)),
        shape("Knee", "Sphere", (0, leg_y, -0.95), (0.58, 0.58, 0.62), skin),
        shape("Thigh", "Capsule", (0, leg_y, -1.35), (0.6, 0.4, 0.58), skin, rotation=(90, 0, 0)),
        shape("Shorts", "Capsule", (0, leg_y + 0.01, -1.75), (0.7, 0.35, 0.68), "#4D9DE0FF", rotation=(90, 0, 0)),
        box("Foot", (0, leg_y + 0.13, 1.35), (0.46, 0.56, 0.3), skin),
        obj("Toes", children=[shape("Toe%d" % i, "Sphere", (-0.16 + 0.08 * i, leg_y + 0.42, 1.36), (0.09, 0.1, 0.09),
                                    skin) for i in range(5)]),
        shape("FoamCan", "Cylinder", (-0.62, table_top + 0.25, -0.4), (0.2, 0.23, 0.2), "#FF7A59FF",
              shine=("#FFFFFFAA", 48)),
        shape("FoamCap", "Cylinder", (-0.62, table_top + 0.5, -0.4), (0.14, 0.04, 0.14), "#FFFFFFFF"),
        shape("FoamPuff", "Sphere", (-0.55, table_top + 0.07, 0.1), (0.24, 0.12, 0.3), "#FFFFFFFF"),
        shape("FoamPuff2", "Sphere", (-0.6, table_top + 0.06, 0.35), (0.16, 0.1, 0.18), "#FFFFFFFF"),
    ]
    # Just over the hair on top of the leg, so the razor glides along the leg under the finger.
    surface = worktop("LegSurface", (0, top - 0.05, 0.1), (0.8, 0.1, 2.1))
    return shave_level("ShaveLeg", "Shave the hairy leg smooth!", ((0, 2.95, -1.0), (60, 0, 0)), surface, hairs,
                       0.95, props, (0.6, table_top + 0.04, -0.45), (0, top + 0.3, 0.1))


def shave_back():
    """A back on a bench seen from above: dense short hair, some of it of two pieces."""
    rnd = random.Random(11)
    skin = "#E8B48CFF"
    top = 0.95
    hairs = []
    cols, rows = 14, 9
    for r in range(rows):
        for c in range(cols):
            x = -0.72 + 1.44 * (c + 0.5 + rnd.uniform(-0.35, 0.35)) / cols
            z = 0.02 + 0.86 * (r + 0.5 + rnd.uniform(-0.35, 0.35)) / rows
            # Along the spine the hair is thin: the back shows through.
            if abs(x) < 0.06 and rnd.random() < 0.6:
                continue
            pieces = 1 if rnd.random() < 0.45 else 0
            hairs.append(hair("Hair%03d" % len(hairs), (x, top, z),
                              (rnd.uniform(-25, 25), 0, rnd.uniform(-35, 35)), pieces=pieces,
                              length=0.09 + 0.05 * pieces, width=0.02, color="#2E211AFF"))
    props = room("#D8E8C8FF", "#F6E1C4FF") + [
        box("Bench", (0, 0.45, 0.3), (2.4, 0.18, 2.3), "#6C5A4CFF"),
        box("BenchBase", (0, 0.18, 0.3), (2.1, 0.36, 2.0), "#4F4037FF"),
        box("Towel", (0, 0.55, 0.3), (2.3, 0.02, 2.2), "#FFFFFFFF"),
        box("TowelStripe", (0, 0.562, -0.55), (2.3, 0.01, 0.12), "#7FC8FFFF"),
        box("Back", (0, top - 0.2, 0.45), (1.7, 0.4, 1.15), skin),
        shape("Shoulders", "Capsule", (0, top - 0.18, 1.05), (0.5, 1.0, 0.5), skin, rotation=(0, 0, 90)),
        shape("Head", "Sphere", (0, top - 0.05, 1.5), (0.55, 0.48, 0.5), skin),
        shape("HairDo", "Sphere", (0, top + 0.06, 1.58), (0.52, 0.36, 0.42), "#6B4A36FF"),
        box("Waist", (0, top - 0.25, -0.18), (1.55, 0.36, 0.2), "#4D9DE0FF"),
        box("Belt", (0, top - 0.08, -0.13), (1.55, 0.05, 0.1), "#FFD93DFF"),
        shape("Oil", "Capsule", (-0.75, 0.72, -0.6), (0.14, 0.16, 0.14), "#FFD93DFF", shine=("#FFFFFFAA", 48)),
        shape("OilCap", "Cylinder", (-0.75, 0.9, -0.6), (0.08, 0.03, 0.08), "#FF7A59FF"),
    ]
    surface = worktop("BackSurface", (0, top - 0.05, 0.45), (1.7, 0.1, 1.1))
    return shave_level("ShaveBack", "Shave the furry back before the beach!", ((0, 2.75, -0.38), (66, 0, 0)),
                       surface, hairs, 0.95, props, (0.55, 0.6, -0.6), (0, top + 0.3, 0.45), razor_height=0.26)


# --- injection ----------------------------------------------------------------------------------------

def syringe_animator():
    """The plunger goes down while the "Speed" parameter runs the state; then it waits for a refill."""
    def clip(name, length, plunger, liquid):
        g = guid("clip/" + name)
        curves = [
            {"path": "Body/Plunger", "property": "localPosition.y",
             "keys": [{"time": 0, "value": plunger[0]}, {"time": length, "value": plunger[1]}]},
            {"path": "Body/Liquid", "property": "localScale.y",
             "keys": [{"time": 0, "value": liquid[0]}, {"time": length, "value": liquid[1]}]},
            {"path": "Body/Liquid", "property": "localPosition.y",
             "keys": [{"time": 0, "value": 0.3 + liquid[0]}, {"time": length, "value": 0.3 + liquid[1]}]},
        ]
        write_json("anim/tools/%s.anim.json" % name, {"name": name, "length": length, "loop": False, "curves": curves})
        assets.append((g, "anim/tools/%s.anim.json" % name, "clip", "Clips/Tools/" + name))
        return g

    full, empty = 0.24, 0.005
    inject = clip("SyringeInject", 1.1, (0.86, 0.36), (full, empty))
    refill = clip("SyringeRefill", 0.45, (0.36, 0.86), (empty, full))
    g = guid("animator/Syringe")
    write_json("anim/tools/Syringe.controller.json", {
        "name": "Syringe",
        "parameters": [{"name": "Speed", "type": "float", "default": 0}, {"name": "Refill", "type": "trigger"}],
        "layers": [{"name": "Base", "defaultState": "Inject", "states": [
            {"name": "Inject", "clip": inject, "speed": 1, "speedParameter": "Speed",
             "transitions": [{"to": "Injected", "exitTime": 1}]},
            {"name": "Injected", "transitions": [{"to": "Refill", "conditions": [{"param": "Refill", "op": "if"}]}]},
            {"name": "Refill", "clip": refill, "transitions": [{"to": "Inject", "exitTime": 1}]},
        ]}]})
    assets.append((g, "anim/tools/Syringe.controller.json", "animator", "Animators/Tools/Syringe"))
    return g


def flu_shot():
    """An arm on a table, up the screen from the elbow to the rolled-up sleeve; three points on the upper
    arm, the syringe standing on each leaning away from the player so it shows side on."""
    skin = "#F2C29BFF"
    table_top = 0.75
    radius = 0.21
    arm_y = table_top + 0.01 + radius
    arm_top = arm_y + radius
    lean = (10, 0, -38)
    zs = [0.6, 0.28, -0.04]
    point_objs = [obj("Point%d" % (i + 1), (0.0, arm_top - 0.005, z), lean) for i, z in enumerate(zs)]
    plasters = [obj("Plaster%d" % (i + 1), (0, -3, 0), (0, 8 - 9 * i, 0), active=False, children=[
        box("Strip", (0, 0.012, 0), (0.2, 0.02, 0.08), "#FFCC99FF"),
        box("Pad", (0, 0.024, 0), (0.08, 0.01, 0.07), "#FFFFFFFF"),
    ]) for i in range(len(zs))]
    props = room("#DCE9F2FF", "#FFFFFFFF") + [
        box("Table", (0, table_top - 0.08, 0.2), (1.9, 0.16, 3.4), "#E3A86BFF"),
        box("TableCloth", (0, table_top + 0.005, 0.2), (1.6, 0.01, 3.1), "#FFFFFFFF"),
        box("TableBase", (0, 0.33, 0.2), (1.6, 0.66, 3.0), "#B97A45FF"),
        shape("UpperArm", "Capsule", (0, arm_y, 0.45), (radius * 2, 0.75, radius * 2), skin, rotation=(90, 0, 0)),
        shape("Sleeve", "Capsule", (0, arm_y + 0.03, 1.2), (0.56, 0.36, 0.56), "#7C4DFFFF", rotation=(90, 0, 0)),
        box("SleeveRoll", (0, arm_y + 0.03, 0.98), (0.6, 0.5, 0.1), "#9575FFFF"),
        shape("Elbow", "Sphere", (0, arm_y - 0.01, -0.35), (0.42, 0.42, 0.42), skin),
        shape("Forearm", "Capsule", (0, arm_y - 0.03, -0.85), (0.36, 0.5, 0.34), skin, rotation=(90, 0, 0)),
        shape("Hand", "Sphere", (0.0, arm_y - 0.06, -1.35), (0.34, 0.22, 0.36), skin),
        box("Tray", (-0.55, table_top + 0.03, -0.35), (0.45, 0.05, 0.75), "#B0BEC5FF", shine=("#FFFFFF66", 32)),
        shape("Cotton", "Sphere", (-0.6, table_top + 0.09, -0.05), (0.14, 0.1, 0.14), "#FFFFFFFF"),
        shape("Vial", "Cylinder", (-0.55, table_top + 0.15, 0.3), (0.12, 0.1, 0.12), "#9BE7FFFF",
              shine=("#FFFFFFCC", 64)),
        shape("VialCap", "Cylinder", (-0.55, table_top + 0.27, 0.3), (0.13, 0.03, 0.13), "#FF5A5FFF"),
        obj("Points", children=point_objs),
        obj("Plasters", children=plasters),
        obj("PlasterSpawner", components=[{
            "type": "Spawner", "m_typeSpawn": "SetActive", "m_spawnObjects": [ref("Plasters/Plaster%d" % (i + 1))
                                                                               for i in range(len(zs))],
            "m_spawnPoint": ref("Spot", "Transform")}]),
    ]
    # The glowing ring that hops to the next point (taking its lean); the syringe follows it there.
    spot = obj("Spot", (0.0, arm_top - 0.005, zs[0]), lean, components=[
        {"type": "Mover", "m_delay": 0.1, "m_jumpPower": 0.15, "m_duration": 0.3, "m_EnableChangeParent": False,
         "m_OnEndMove": [call(ref("Syringe", "Injection"), "Move", ref("Spot", "Transform")),
                         call(ref("", "InjectionLevel"), "ShowPressHint")]},
    ], children=[obj("Flat", rotation=(-lean[0], 0, -lean[2]), children=[
        shape("Ring", "Cylinder", (0, 0.004, 0), (0.2, 0.004, 0.2), "#FFF3A0FF", shader="Unlit"),
        shape("Dot", "Cylinder", (0, 0.006, 0), (0.1, 0.004, 0.1), "#FF8FB8FF", shader="Unlit"),
    ])])
    size = 0.75  # the syringe's build below is for a syringe of 1 unit
    syringe = obj("Syringe", (-0.55, table_top + 0.1, -0.6), (90, 0, 0), components=[
        {"type": "Injection", "m_speedInjection": 1, "m_jumpPower": 0.45, "m_durationJump": 0.5,
         "m_animator": ref("Syringe", "Animator")},
        {"type": "Animator", "controller": syringe_animator()},
        # The barrel and the plunger: where a finger presses it.
        box_collider((0.4 * size, 0.95 * size, 0.4 * size), center=(0, 0.6 * size, 0)),
        {"type": "StateTimeEvent", "m_animator": ref("Syringe", "Animator"), "m_stateName": "Inject",
         "m_normalizedTime": 0.03, "m_onReached": [call(ref("", "InjectionLevel"), "HidePressHint")]},
        {"type": "StateTimeEvent", "m_animator": ref("Syringe", "Animator"), "m_stateName": "Injected",
         "m_normalizedTime": 0, "m_onReached": [
             call(ref("PlasterSpawner", "Spawner"), "SpawnNextObject"),
             call(ref("Syringe/Body/Drop", "ParticleSystem"), "Play"),
             cue("SfxInjectPress"),
             call(ref("Syringe", "Injection"), "CompleteInjection"),
             call(ref("Syringe", "Animator"), "SetTrigger", "Refill"),
             call(ref("", "InjectionLevel"), "CheckFinishLevel")]},
    ], children=[obj("Body", scale=(size, size, size), children=[
        shape("Needle", "Cylinder", (0, 0.13, 0), (0.018, 0.13, 0.018), "#C9D2DBFF", shine=("#FFFFFFEE", 80)),
        shape("Tip", "Cylinder", (0, 0.28, 0), (0.07, 0.02, 0.07), "#9AA8B5FF"),
        shape("Barrel", "Cylinder", (0, 0.58, 0), (0.17, 0.29, 0.17), "#F4FBFFFF", shine=("#FFFFFFEE", 70)),
        shape("Liquid", "Cylinder", (0, 0.54, 0.0), (0.178, 0.24, 0.178), "#7CFF6BFF", shader="Unlit"),
        box("Flange", (0, 0.88, 0), (0.34, 0.035, 0.1), "#FFFFFFFF"),
        shape("Plunger", "Cylinder", (0, 0.86, 0), (0.045, 0.3, 0.045), "#FF7A59FF", children=[
            shape("Thumb", "Cylinder", (0, 1.0, 0), (3.0, 0.1, 3.0), "#FF7A59FF"),
        ]),
        burst("Drop", (0, 0.05, 0), ("#7CFF6BFF", "#FFFFFFFF"), count=14, size=(0.03, 0.06), speed=(0.5, 1.2),
              gravity=0.3, radius=0.05, lifetime=(0.3, 0.6)),
    ])])
    view = ((0.1, 2.55, -0.75), (55, 0, 0))
    children = props + [spot, syringe, canvas([("SyringeHint", "Spot", (0, 0.45, 0))])]
    return level("FluShot", "Tools", "InjectionLevel", "Give the flu shots: press and hold the syringe!", view,
                 {"m_targetTransforms": [ref("Points/Point%d" % (i + 1), "Transform") for i in range(len(zs))],
                  "m_mover": ref("Spot", "Mover"),
                  "m_hintTarget": ref("Canvas/Markers/SyringeHint", "RectTransform")},
                 children, (0, arm_top + 0.4, 0.35), win_events=[call(ref("Spot"), "SetActive", False)],
                 sounds=("SfxInjectPress",),
                 handler={"m_endMoveCameraStartLevel": [
                     {"m_editorEvent": [call(ref("", "InjectionLevel"), "CheckFinishLevel")], "m_delay": 0.2}]})


# --- tweezers -----------------------------------------------------------------------------------------

def tweezers(rest):
    """Built round the tips, which grip: the arms reach back towards the player and up, out of the way."""
    metal = "#C9D2DBFF"
    return obj("Tweezers", rest, components=[
        {"type": "Pincette", "m_maxMovement": 260, "m_xDirectionRange": {"min": -0.35, "max": 0.35},
         "m_yDirectionRange": {"min": -0.3, "max": 0.3}, "m_jumpPower": 0.08, "m_jumpDuration": 0.45},
    ], children=[
        box("ArmLeft", (-0.035, 0.06, -0.33), (0.03, 0.02, 0.66), metal, rotation=(-10, 4, 0), shine=("#FFFFFFDD", 80)),
        box("ArmRight", (0.035, 0.06, -0.33), (0.03, 0.02, 0.66), metal, rotation=(-10, -4, 0), shine=("#FFFFFFDD", 80)),
        box("Joint", (0, 0.12, -0.66), (0.1, 0.04, 0.07), "#FF7A59FF"),
        box("GripLeft", (-0.05, 0.085, -0.45), (0.02, 0.03, 0.18), "#FF7A59FF", rotation=(-10, 4, 0)),
        box("GripRight", (0.05, 0.085, -0.45), (0.02, 0.03, 0.18), "#FF7A59FF", rotation=(-10, -4, 0)),
    ])


def take_out_level(file_name, task, view, extra_views, targets, props, rest, sparkle_at):
    views = [camera_view("%s%d" % (file_name, i + 2), v) for i, v in enumerate(extra_views)]
    children = props + [obj("Targets", children=targets), tweezers(rest)]
    return level(file_name, "Tools", "TakeOutLevel", task, view,
                 {"m_pincette": ref("Tweezers", "Pincette"),
                  "m_pincetteTargets": [ref("Targets/" + t["name"], "PincetteTarget") for t in targets],
                  "m_initializeTargetDelay": 0.6, "m_camerasData": views},
                 children, sparkle_at, sounds=("SfxTweezersPop",))


def pulled(name, position, rotation, direction, seconds, visual, dish_slot):
    """A target: it comes out along `direction` with a pop and a puff, then hops into the dish."""
    return obj(name, position, rotation, components=[
        {"type": "PincetteTarget", "m_takeOutDirection": list(direction), "m_takeOutTime": seconds,
         "m_onTakeOut": [call(ref("Targets/%s" % name, "Mover"), "Move", ref(dish_slot, "Transform")),
                         call(ref("Targets/%s/Puff" % name, "ParticleSystem"), "Play"), cue("SfxTweezersPop")]},
        {"type": "Mover", "m_delay": 0.35, "m_jumpPower": 0.3, "m_duration": 0.45, "m_EnableChangeParent": True},
    ], children=visual + [burst("Puff", (0, 0, 0), ("#FFFFFFFF", "#FFF59DFF"), count=16, size=(0.03, 0.07),
                                speed=(0.6, 1.4), gravity=0.2, radius=0.05)])


def splinters():
    skin = "#F2C29BFF"
    top = 0.86  # the palm's surface
    wood = "#8B5A2BFF"

    def splinter(name, at, yaw, slot):
        # The grip end shows; the rest runs into the skin along +z and comes out towards the player.
        visual = [box("Wood", (0, -0.012, 0.13), (0.035, 0.03, 0.3), wood, rotation=(6, 0, 0)),
                  box("Tip", (0, 0.0, 0.0), (0.04, 0.035, 0.04), "#A87440FF")]
        return pulled(name, at, (0, yaw, 0), (0, -0.05, 0.34), 2.2, visual, slot)

    targets = [splinter("Splinter1", (-0.22, top + 0.01, 0.1), 8, "Dish/Slot1"),
               splinter("Splinter2", (0.2, top + 0.01, 0.45), -12, "Dish/Slot2"),
               splinter("Splinter3", (-0.05, top + 0.01, 0.85), 4, "Dish/Slot3")]
    fingers = [shape("Finger%d" % i, "Capsule", (x, top - 0.08, 1.02 + 0.05 * (1 - abs(i - 1.5))),
                     (0.17, 0.32, 0.15), skin, rotation=(90, 0, 0)) for i, x in enumerate((-0.33, -0.11, 0.11, 0.33))]
    props = room("#E6D3B3FF", "#FFE7A8FF") + [
        box("Table", (0, 0.62, 0.5), (3.2, 0.16, 2.2), "#7FC8FFFF"),
        box("Cloth", (0, 0.705, 0.45), (2.2, 0.01, 1.8), "#FFFFFFFF"),
        box("Palm", (0, top - 0.09, 0.42), (0.95, 0.18, 0.95), skin),
        shape("Thumb", "Capsule", (-0.6, top - 0.08, 0.35), (0.2, 0.3, 0.18), skin, rotation=(90, -40, 0)),
        shape("Wrist", "Capsule", (0, top - 0.1, -0.25), (0.7, 0.35, 0.3), skin, rotation=(90, 0, 0)),
        box("Cuff", (0, top - 0.09, -0.55), (0.78, 0.26, 0.3), "#4D9DE0FF"),
    ] + fingers + [
        obj("Dish", (0.74, 0.72, 0.05), children=[
            shape("Plate", "Cylinder", (0, 0.01, 0), (0.5, 0.01, 0.5), "#FF9FB0FF", shine=("#FFFFFF88", 40)),
            shape("PlateMiddle", "Cylinder", (0, 0.022, 0), (0.38, 0.005, 0.38), "#FFD1DCFF"),
            obj("Slot1", (-0.1, 0.04, 0.05), (0, 40, 0)),
            obj("Slot2", (0.08, 0.04, 0.0), (0, -30, 0)),
            obj("Slot3", (0.0, 0.04, -0.1), (0, 80, 0)),
        ]),
        shape("Magnifier", "Cylinder", (-0.9, 0.72, 0.35), (0.4, 0.02, 0.4), "#BDE8FFFF", shine=("#FFFFFFEE", 80)),
        box("MagnifierHandle", (-0.9, 0.72, -0.02), (0.08, 0.03, 0.4), "#3B4252FF"),
    ]
    # The camera comes a little closer to each splinter in turn.
    views = [((0.1, 2.3, -0.6), (62, 0, 0)), ((-0.02, 2.3, -0.35), (62, 0, 0))]
    return take_out_level("Splinters", "Pull the splinters out with the tweezers!", ((-0.15, 2.35, -0.82), (62, 0, 0)),
                          views, targets, props, (0.8, 1.05, -0.6), (0, 1.35, 0.45))


def loose_tooth():
    skin = "#F2C29BFF"
    gum = "#FF8FA3FF"
    mouth_y = 1.45
    front = 0.55  # z of the teeth's fronts

    def tooth(name, x, z, loose=False, color="#FFFFFFFF"):
        return box(name, (x, mouth_y, z), (0.16, 0.2, 0.12), color, rotation=(0, 0, 6 if loose else 0),
                   shine=("#FFFFFFAA", 48))

    teeth = []
    row = [-0.45, -0.27, -0.09, 0.09, 0.27, 0.45]
    loose = {-0.27: "Tooth1", 0.27: "Tooth2"}
    for x in row:
        if x in loose:
            continue
        teeth.append(tooth("Tooth%+.2f" % x, x, front + 0.05 * abs(x)))

    def wobbly(name, x, slot):
        # Gripped at the crown's top edge; it comes up and out towards the player.
        visual = [box("Crown", (0, -0.1, 0.02), (0.16, 0.2, 0.12), "#FFF6D8FF", rotation=(0, 0, 7),
                      shine=("#FFFFFFAA", 48)),
                  box("Root", (0, -0.22, 0.02), (0.1, 0.08, 0.08), "#F4E1B8FF")]
        return pulled(name, (x, mouth_y + 0.1, front + 0.05 * abs(x)), (0, 0, 0), (0, -0.22, 0.28), 2.6, visual, slot)

    targets = [wobbly("Tooth1", -0.27, "Tray/Slot1"), wobbly("Tooth2", 0.27, "Tray/Slot2")]
    props = room("#CFEAF7FF", "#FFF3D6FF") + [
        shape("Head", "Sphere", (0, mouth_y + 0.2, front + 0.55), (1.7, 1.9, 1.2), skin),
        shape("NoseTip", "Sphere", (0, mouth_y + 0.62, front - 0.07), (0.3, 0.26, 0.26), "#EFB48DFF"),
        shape("EyeLeft", "Sphere", (-0.35, mouth_y + 0.95, front + 0.06), (0.22, 0.22, 0.12), "#FFFFFFFF",
              children=[shape("Pupil", "Sphere", (0, 0, -0.4), (0.5, 0.5, 0.4), "#3B4252FF")]),
        shape("EyeRight", "Sphere", (0.35, mouth_y + 0.95, front + 0.06), (0.22, 0.22, 0.12), "#FFFFFFFF",
              children=[shape("Pupil", "Sphere", (0, 0, -0.4), (0.5, 0.5, 0.4), "#3B4252FF")]),
        box("Mouth", (0, mouth_y - 0.02, front + 0.2), (1.25, 0.62, 0.3), "#7A1F2BFF"),
        box("Tongue", (0, mouth_y - 0.22, front + 0.12), (0.7, 0.14, 0.3), "#FF5A78FF"),
        box("Gum", (0, mouth_y - 0.13, front + 0.06), (1.15, 0.1, 0.16), gum),
        box("LipTop", (0, mouth_y + 0.33, front + 0.02), (1.3, 0.1, 0.16), "#E57373FF"),
        box("LipBottom", (0, mouth_y - 0.34, front + 0.02), (1.3, 0.12, 0.16), "#E57373FF"),
        obj("Teeth", children=teeth),
        shape("Shoulders", "Capsule", (0, 0.45, front + 0.75), (1.0, 1.3, 1.0), "#FFD93DFF", rotation=(0, 0, 90)),
        shape("Neck", "Cylinder", (0, 0.85, front + 0.6), (0.6, 0.2, 0.6), skin),
        box("Bib", (0, 0.55, front + 0.3), (1.6, 0.9, 0.1), "#7FC8FFFF"),
        obj("Tray", (0.85, 0.95, -0.05), children=[
            box("Plate", (0, 0, 0), (0.55, 0.03, 0.4), "#B0BEC5FF", shine=("#FFFFFF88", 40)),
            obj("Slot1", (-0.1, 0.1, 0), (0, 20, 0)),
            obj("Slot2", (0.12, 0.1, 0.05), (0, -15, 0)),
        ]),
        box("TrayArm", (0.85, 0.5, 0.05), (0.06, 0.9, 0.06), "#9AA8B5FF"),
        shape("Lamp", "Sphere", (-1.1, 2.55, 0.4), (0.45, 0.3, 0.45), "#FFE27AFF", shader="Unlit"),
    ]
    # From above and a little to the right, so the tweezers reaching in show their length.
    view = ((0.55, 2.15, -0.75), (28, -22, 0))
    views = [((-0.55, 2.15, -0.75), (28, 22, 0))]
    return take_out_level("LooseTooth", "Pull out the wobbly milk teeth!", view, views, targets, props,
                          (0.9, 1.6, -0.25), (0, mouth_y + 0.55, front - 0.2))


# --- throwing -----------------------------------------------------------------------------------------

def throw_templates():
    dot = guid("prefab/TrajectoryDot")
    write_json("prefabs/Levels/Throwing/TrajectoryDot.prefab.json",
               shape("TrajectoryDot", "Sphere", (0, 0, 0), (0.11, 0.11, 0.11), "#FFFFFFE6", shader="Unlit"))
    assets.append((dot, "prefabs/Levels/Throwing/TrajectoryDot.prefab.json", "prefab", "Levels/Throwing/TrajectoryDot"))
    hit = guid("prefab/ThrowHit")
    effect = burst("ThrowHit", (0, 0, 0), ("#FFF27AFF", "#7CFF6BFF"), count=40, size=(0.05, 0.12), speed=(1.5, 3.2),
                   gravity=0.35, radius=0.15, play_on_awake=True)
    # The hit's sound plays as the burst appears.
    effect["components"].append({"type": "AudioSource", "clip": THROW_HIT_SOUND, "volume": 0.85, "pitch": 1,
                                 "loop": False, "mute": False, "playOnAwake": True})
    write_json("prefabs/Levels/Throwing/ThrowHit.prefab.json", effect)
    assets.append((hit, "prefabs/Levels/Throwing/ThrowHit.prefab.json", "prefab", "Levels/Throwing/ThrowHit"))
    logic = guid("config/ThrowLogic")
    write_json("config/throwing/ThrowLogic.json", {"type": "ThrowInputLogic", "m_maxDelta": 700, "m_yDireciton": 0.6})
    assets.append((logic, "config/throwing/ThrowLogic.json", "config", "Throwing/ThrowLogic"))
    return dot, hit, logic


def throw_level(file_name, task, view, throwable, target, props, templates, sparkle_at):
    dot, hit, logic = templates
    aim = obj("Aim", components=[{"type": "TrajectoryAim", "m_pointTemplate": dot, "m_maxPoints": 30,
                                  "m_maxAimLength": 60, "m_distanceBetweenPoints": 0.24, "m_timeStep": 0.03}],
              active=False)
    # The drop hint goes below the ball: it shows the pull down and leaves the ball and the path clear.
    children = props + [target, throwable, aim, canvas([("DropHint", "Ball", (0, -0.55, -0.2))])]
    return level(file_name, "Throwing", "ThrowLevel", task, view,
                 {"m_inputLogic": logic, "m_aim": ref("Aim", "TrajectoryAim"),
                  "m_throwable": ref("Ball", "Throwable"), "m_target": ref("Target"),
                  "m_vfxObject": hit, "m_forceMultiplier": 8,
                  "m_hintTarget": ref("Canvas/Markers/DropHint", "RectTransform")},
                 children, sparkle_at)


def ball(position, visual):
    return obj("Ball", position, components=[
        {"type": "Throwable", "m_rigidbody": ref("Ball", "Rigidbody")},
        {"type": "SphereCollider", "center": [0, 0, 0], "radius": 0.12, "isTrigger": False},
        {"type": "Rigidbody", "mass": 1, "isKinematic": True, "useGravity": True, "drag": 0.05},
        # ThrowLevel plays it as the ball leaves the finger.
        {"type": "SoundCue", "soundName": "SfxThrowWhoosh"},
    ], children=visual)


def solid(name, position, size):
    return obj(name, position, components=[box_collider(size)])


def paper_bin(templates):
    bin_at = (0.15, 0.0, 2.1)
    ball_at = (0.0, 0.97, -1.3)
    rim, height = 0.4, 0.75
    paper = [shape("Paper", "Sphere", (0, 0, 0), (0.24, 0.22, 0.24), "#F7F7F2FF", children=[
        box("Crease1", (0.1, 0.2, -0.3), (0.7, 0.08, 0.3), "#DCDCD2FF", rotation=(0, 30, 20)),
        box("Crease2", (-0.2, -0.1, -0.35), (0.5, 0.08, 0.3), "#DCDCD2FF", rotation=(0, -20, -30)),
    ])]
    bin_children = [shape("Bottom", "Cylinder", (0, 0.02, 0), (rim * 2, 0.02, rim * 2), "#2F7FD0FF")]
    for i in range(14):
        a = 2 * math.pi * i / 14
        bin_children.append(box("Stave%d" % i, (rim * math.sin(a), height / 2, rim * math.cos(a)),
                                (0.19, height, 0.03), "#3E9CF0FF" if i % 2 else "#5AB0F5FF",
                                rotation=(0, math.degrees(a), 0)))
    bin_children += [shape("Rim", "Cylinder", (0, height, 0), (rim * 2 + 0.06, 0.025, rim * 2 + 0.06), "#E8F4FFFF"),
                     shape("Inside", "Cylinder", (0, height - 0.01, 0), (rim * 2 - 0.04, 0.02, rim * 2 - 0.04),
                           "#1D3F66FF", shader="Unlit")]
    props = room("#C9A27EFF", "#D9ECF7FF") + [
        solid("FloorSolid", (0, -0.1, 2), (16, 0.2, 16)),
        solid("WallSolid", (0, 4, 5.2), (16, 8.4, 0.2)),
        box("Desk", (0, 0.8, -1.45), (1.4, 0.1, 0.7), "#E3A86BFF"),
        box("DeskLegs", (0, 0.38, -1.45), (1.2, 0.76, 0.5), "#B97A45FF"),
        box("Keyboard", (-0.42, 0.87, -1.5), (0.45, 0.04, 0.18), "#3B4252FF"),
        shape("Mug", "Cylinder", (0.5, 0.93, -1.4), (0.14, 0.09, 0.14), "#FF8FB8FF", shine=("#FFFFFF88", 40)),
        shape("Paper1", "Sphere", (0.95, 0.1, 1.7), (0.2, 0.18, 0.2), "#F7F7F2FF"),
        shape("Paper2", "Sphere", (-0.35, 0.09, 2.35), (0.18, 0.16, 0.18), "#F7F7F2FF"),
        obj("Bin", bin_at, children=bin_children),
        box("Rug", (0, 0.01, 1.2), (2.6, 0.02, 3.2), "#7FC8FFFF"),
        box("Shelf", (-1.9, 1.2, 4.7), (1.4, 2.4, 0.6), "#FFFFFFFF"),
        box("Plant", (1.9, 0.6, 4.6), (0.6, 1.2, 0.6), "#4CC46AFF"),
        box("Window", (0.2, 2.6, 5.08), (2.0, 1.4, 0.04), "#BDE8FFFF"),
        shape("Clock", "Cylinder", (-1.5, 3.2, 5.08), (0.5, 0.02, 0.5), "#FFFFFFFF", rotation=(90, 0, 0)),
    ]
    # The bin's whole body counts: a ball that reaches it is in.
    target = obj("Target", (bin_at[0], height, bin_at[2]), components=[
        box_collider((rim * 1.9, height, rim * 1.9), center=(0, -height / 2, 0), trigger=True)])
    return throw_level("PaperBin", "Toss the paper ball into the bin!", ((0, 2.25, -2.85), (26, 0, 0)),
                       ball(ball_at, paper), target, props, templates, (bin_at[0], 1.3, bin_at[2]))


def laundry_basket(templates):
    basket_at = (0.6, 0.0, 1.5)
    ball_at = (-0.2, 0.88, -1.25)
    sock = [shape("Sock", "Sphere", (0, 0, 0), (0.24, 0.24, 0.24), "#FF5A5FFF", children=[
        box("Band", (0, 0.0, 0), (1.05, 0.25, 1.05), "#FFFFFFFF"),
    ])]
    w, h, d = 1.15, 0.62, 0.8
    basket_children = [box("Bottom", (0, 0.03, 0), (w, 0.06, d), "#D9A05BFF")]
    for name, pos, size in (("Front", (0, h / 2, -d / 2), (w, h, 0.04)), ("Back", (0, h / 2, d / 2), (w, h, 0.04)),
                            ("Left", (-w / 2, h / 2, 0), (0.04, h, d)), ("Right", (w / 2, h / 2, 0), (0.04, h, d))):
        basket_children.append(box(name, pos, size, "#E8B86DFF"))
    basket_children += [box("Weave%d" % i, (0, 0.12 + 0.14 * i, -d / 2 - 0.025), (w + 0.02, 0.03, 0.02), "#C48A45FF")
                        for i in range(4)]
    basket_children += [shape("Shirt", "Sphere", (-0.15, h - 0.12, 0.05), (0.55, 0.2, 0.45), "#7CC8F8FF"),
                        shape("Towel", "Sphere", (0.2, h - 0.1, -0.02), (0.45, 0.2, 0.4), "#FFD93DFF")]
    props = room("#E0C9A6FF", "#FFD7E0FF") + [
        solid("FloorSolid", (0, -0.1, 2), (16, 0.2, 16)),
        solid("WallSolid", (0, 4, 5.2), (16, 8.4, 0.2)),
        box("Bed", (-0.6, 0.45, -1.3), (1.8, 0.5, 0.9), "#FFFFFFFF"),
        box("Blanket", (-0.75, 0.72, -1.3), (1.5, 0.06, 0.92), "#B388FFFF"),
        box("Pillow", (-1.2, 0.78, -1.3), (0.4, 0.12, 0.6), "#FFF3D6FF"),
        box("BedFrame", (-0.6, 0.15, -1.3), (1.9, 0.3, 1.0), "#B97A45FF"),
        obj("Basket", basket_at, (0, -10, 0), children=basket_children),
        box("Rug", (0.3, 0.01, 1.0), (2.4, 0.02, 3.0), "#4FB59CFF"),
        box("Wardrobe", (-1.8, 1.4, 4.6), (1.6, 2.8, 0.8), "#F2DDB3FF"),
        box("Poster", (1.2, 2.6, 5.08), (1.2, 1.5, 0.04), "#FF9F1CFF"),
        box("Lamp", (2.1, 1.0, 4.4), (0.4, 2.0, 0.4), "#FFE27AFF"),
        # A pile of socks still to go beside the bed.
        shape("Pile1", "Sphere", (-0.85, 0.84, -1.2), (0.22, 0.2, 0.22), "#4CC46AFF"),
        shape("Pile2", "Sphere", (-0.65, 0.84, -1.4), (0.22, 0.2, 0.22), "#3E9CF0FF"),
    ]
    target = obj("Target", (basket_at[0], h, basket_at[2]), components=[
        box_collider((w, h, d), center=(0, -h / 2, 0), trigger=True)])
    return throw_level("LaundryBasket", "Throw the sock into the laundry basket!", ((-0.1, 2.2, -2.8), (26, 0, 0)),
                       ball(ball_at, sock), target, props, templates, (basket_at[0], 1.2, basket_at[2]))


# --- output -----------------------------------------------------------------------------------------


def write_json(relative, data):
    cj.write_compact(CONTENT, relative, data)


def update_asset_list():
    cj.update_asset_block(CONTENT, lambda line: any('"path": "%s' % prefix in line for prefix in OWNED), assets)


def main():
    levels = [
        ("shave_leg", shave_leg()),
        ("shave_back", shave_back()),
        ("flu_shot", flu_shot()),
        ("splinters", splinters()),
        ("loose_tooth", loose_tooth()),
    ]
    templates = throw_templates()
    levels += [("paper_bin", paper_bin(templates)), ("laundry_basket", laundry_basket(templates))]
    update_asset_list()
    cj.print_sub_levels(levels)


if __name__ == "__main__":
    main()
