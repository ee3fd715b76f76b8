#!/usr/bin/env python3
"""Writes the cleaning chores of the first three levels: six sub-level prefabs (a room built from the
engine's primitives, its stains, the tool that cleans them, the light, the look and the vignette), their
camera views, the tools' brushes and animators.

Everything a level file names is laid out here once, so that the rooms share one light and one set of
conventions: stains on the "Paintable" layer (their mesh colliders report where on the mask a ray
lands), the surfaces a tool slides over on the "Worktop" layer, decoration without colliders. A stain
surface's colour is the lit colour of the surface around it, worked out from the sun below, because the
stain shader is unlit.

GUIDs are derived from the file names, so running this again rewrites the same files. Run from the
repository root:
    python3 tools/make_cleaning_levels.py
then list any new file in content/assets.json (the script prints the lines it expects there).
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_json as cj  # noqa: E402
from content_json import ref, DEFAULT_VIEW, VIGNETTE_TEXTURE, WORKTOP_LAYER  # noqa: E402

CONTENT = "content"

PAINTABLE_LAYER = 11
PAINTABLE = 1 << PAINTABLE_LAYER
WORKTOP = 1 << WORKTOP_LAYER

# Shipped assets this file refers to.

# The loop a tool plays while it works over dirt (names in the audio database, tools/make_sounds.py).
def scrub_sound(name):
    return {"type": "SoundLoop", "soundName": name}

TEX = {
    "BrushRound": "6c2926cd73e3414d8db115644869b041",
    "BrushBristles": "f56ed4bd8a99404d8c8331cde37e15d1",
    "BrushSpray": "41d7914697034c9bb4bb6bff0736bb0a",
    "StainBlood": "5539246a0a574de9aa5f484c23caf288",
    "StainGrime": "7d5a56f2b80a4c23b6201e4651afb0ad",
    "WindowPaneMask": "75dce8df70794077a9a74e948122e674",
}
NEW_TEXTURES = ["BrushRoller", "SurfaceWhite", "BloodArea", "StainSpill", "SpillArea", "StainSteam", "MirrorMask",
                "StainOldWall", "StainOldDoor", "WindowView", "MirrorShine"]

assets = []  # (guid, path, type, address)


def guid(name):
    return cj.guid("cleaning", name)


for name in NEW_TEXTURES:
    TEX[name] = guid("texture/" + name)
    assets.append((TEX[name], "textures/painting/%s.png" % name, "texture", "Painting/" + name))


# --- light -------------------------------------------------------------------------------------------

SUN_ROTATION = (50.0, -30.0, 0.0)
SUN_COLOR = (1.0, 0.96, 0.88)
SUN_INTENSITY = 0.55
AMBIENT = (0.6, 0.6, 0.66)


def forward(euler):
    """The +Z axis after Euler angles in degrees, applied Z, then X, then Y (left-handed)."""
    x, y = math.radians(euler[0]), math.radians(euler[1])
    return (math.cos(x) * math.sin(y), -math.sin(x), math.cos(x) * math.cos(y))


def lit(hex_color, normal):
    """What the lit shader makes of a plain colour facing `normal`: ambient plus the sun's diffuse."""
    rgb = [int(hex_color[i:i + 2], 16) / 255.0 for i in (1, 3, 5)]
    light = forward(SUN_ROTATION)
    diffuse = max(0.0, -sum(n * l for n, l in zip(normal, light)))
    out = [min(1.0, c * (a + s * SUN_INTENSITY * diffuse)) for c, a, s in zip(rgb, AMBIENT, SUN_COLOR)]
    return "#" + "".join("%02X" % round(c * 255) for c in out) + "FF"


UP = (0.0, 1.0, 0.0)
TOWARDS_CAMERA = (0.0, 0.0, -1.0)


# --- objects -----------------------------------------------------------------------------------------


def obj(name, position=(0, 0, 0), rotation=(0, 0, 0), scale=(1, 1, 1), components=None, children=None,
        layer=None, active=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if layer is not None:
        o["layer"] = layer
    o["transform"] = {"position": list(position), "rotation": list(rotation), "scale": list(scale)}
    o["components"] = components or []
    if children:
        o["children"] = children
    return o


def shape(name, primitive, position, scale, color, rotation=(0, 0, 0), shine=None, children=None):
    material = {"type": "MeshMaterial", "color": color}
    if shine:
        material["specularColor"], material["shininess"] = shine
    return obj(name, position, rotation, scale,
               [{"type": "MeshFilter", "m_primitive": primitive}, {"type": "MeshRenderer"}, material], children)


def box(name, position, scale, color, **kw):
    return shape(name, "RoundedBox", position, scale, color, **kw)


def worktop(name, position, size):
    """An invisible slab the tool slides over: its top (or front) face is where the finger points."""
    return obj(name, position, layer=WORKTOP_LAYER,
               components=[{"type": "BoxCollider", "center": [0, 0, 0], "size": list(size), "isTrigger": False}])


def burst(name, position, colors, count=36, size=(0.05, 0.12), speed=(1.5, 3.0)):
    return obj(name, position, components=[{
        "type": "ParticleSystem", "duration": 1, "looping": False, "playOnAwake": False,
        "startLifetime": {"min": 0.5, "max": 0.9}, "startSpeed": {"min": speed[0], "max": speed[1]},
        "startSize": {"min": size[0], "max": size[1]}, "startColor": {"min": colors[0], "max": colors[1]},
        "gravityModifier": 0.25, "simulationSpace": "World", "maxParticles": count * 2, "emission": True,
        "rateOverTime": 0, "bursts": [{"time": 0, "count": count}], "shape": "Sphere", "shapeAngle": 180,
        "shapeRadius": 0.2}])


def stain(name, kind, position, rotation, size, look, target, extra=None):
    """A stain surface: a quad on the paintable layer with its material, mask drawer and stain kind.
    Its completion sparkles once and wipes off the streaks the brush missed. The references name the
    quad by its own name until fix_stain_paths knows where in the room it sits."""
    material = {"type": "StainMaterial"}
    material.update(look)
    stain_component = {"type": kind, "m_meshRenderer": ref(name, "MeshRenderer"),
                       "m_targetProgress": target,
                       "m_onStainCompleted": [{"target": ref(name + "/Shine", "ParticleSystem"), "method": "Play"},
                                              {"target": ref(name, "TextureDrawer"), "method": "WipeClean"}]}
    if extra:
        stain_component.update(extra)
    return obj(name, position, rotation, (size[0], size[1], 1), layer=PAINTABLE_LAYER, components=[
        {"type": "MeshFilter", "m_primitive": "Quad"},
        {"type": "MeshRenderer"},
        material,
        {"type": "SurfaceMeshCollider"},
        {"type": "TextureDrawer"},
        stain_component,
    ], children=[burst("Shine", (0, 0, -0.05), ("#FFFFFFFF", "#FFF59DFF"))])


def common():
    """The parts every cleaning sub-level has besides its room and tool: the sun, the look (fog and
    highlight direction), a vignette camera and the win sparkle."""
    return [
        obj("Sun", (0, 6, 0), SUN_ROTATION, components=[{
            "type": "DirectionalLight", "color": "#%02X%02X%02XFF" % tuple(round(c * 255) for c in SUN_COLOR),
            "intensity": SUN_INTENSITY,
            "ambientColor": "#%02X%02X%02XFF" % tuple(round(c * 255) for c in AMBIENT)}]),
        # A warm haze in the top of the screen only: the stain shader is unlit and unfogged, so the haze
        # stays above the stains, where it would show their quads against the surface around them.
        obj("Look", (0, 5, 0), (35, 25, 0), components=[{
            "type": "LightSettings", "useCustomSpecDir": True, "screenSpaceFog": True,
            "fogTopColor": "#FFF6E080", "fogBottomColor": "#FFFFFF00", "fogStart": 0.78, "fogLength": 0.22,
            "lutIntensity": 1, "lutColors": 32}]),
        # The vignette draws in clip space, whichever way its camera looks; this one stands far behind
        # the room facing away, so it adds the frame and nothing else, and the main camera never sees it.
        obj("VignetteEye", (0, 0, -80), (0, 180, 0), components=[
            {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 5, "clearFlags": "Nothing",
             "depth": 5},
            {"type": "VignetteRenderer", "texture": VIGNETTE_TEXTURE, "tint": "#5A3D6BFF",
             "blendSrc": 5, "blendDst": 10, "transparency": 0.35, "width": 0.22}]),
        burst("WinSparkle", (0, 1.5, 0), ("#7CFF6BFF", "#FFF27AFF"), count=60, size=(0.06, 0.14), speed=(2, 4)),
    ]


def hint_canvas(stain_path):
    """An overlay canvas with one invisible marker kept over the first stain through the main camera: the
    drag hint sits there once the camera has arrived, so the first thing a player sees is where to rub."""
    def rect(anchor_min, anchor_max, size):
        return {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": [0.5, 0.5],
                "sizeDelta": size, "anchoredPosition": [0, 0]}

    marker = obj("FirstStain", layer=5, components=[
        rect([0.5, 0.5], [0.5, 0.5], [160, 160]),
        {"type": "WorldAnchoredMarker", "m_target": ref(stain_path, "Transform"), "m_offset": [0, 0, 0]},
    ])
    return obj("Canvas", layer=5, components=[
        rect([0, 0], [1, 1], [0, 0]),
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 5},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
         "matchWidthOrHeight": 0},
    ], children=[obj("Markers", layer=5, components=[rect([0, 0], [1, 1], [0, 0])], children=[marker])])


def level(file_name, task, view, stains, room, tool, frame_check=15):
    fix_stain_paths(room)
    camera_guid = guid("view/" + file_name)
    prefab_guid = guid("prefab/" + file_name)
    write_json("config/cleaning/%sView.json" % file_name, {
        "type": "CameraData", "m_targetPosition": list(view[0]), "m_targetEulerAngle": list(view[1]),
        "m_isMoveForce": False})
    assets.append((camera_guid, "config/cleaning/%sView.json" % file_name, "config", "Cleaning/%sView" % file_name))
    root = {
        "name": file_name,
        "components": [
            {"type": "DrawingLevel", "m_cameraData": camera_guid, "m_defaultCameraData": DEFAULT_VIEW,
             "m_levelTask": task, "m_delay": 0.3, "m_delay\u0421hangingLevel": 0.3,
             "m_eventHandler": ref("", "LevelEventHandler"),
             "m_stains": [ref(path, kind) for path, kind in stains], "m_frameCheckResult": frame_check,
             "m_hintWaitsForCamera": True},
            # The win's jingle comes with every sub-level's win; the sparkle is this room's own.
            {"type": "LevelEventHandler",
             # The hint waits for the camera: a marker over a stain still gliding into view would move.
             "m_endMoveCameraStartLevel": [{"m_editorEvent": [
                 {"target": ref("", "DrawingLevel"), "method": "ShowDragHint",
                  "arg": ref("Canvas/Markers/FirstStain", "RectTransform")}], "m_delay": 0}],
             "m_levelCompletedEditorEvent": [{"m_editorEvent": [
                {"target": ref("WinSparkle", "ParticleSystem"), "method": "Play"}], "m_delay": 0}]},
        ],
        "children": common() + [room, tool, hint_canvas(stains[0][0])],
    }
    write_json("prefabs/Levels/Cleaning/%s.prefab.json" % file_name, root)
    assets.append((prefab_guid, "prefabs/Levels/Cleaning/%s.prefab.json" % file_name, "prefab",
                   "Levels/Cleaning/" + file_name))
    return prefab_guid


# --- brushes and animators ------------------------------------------------------------------------------

def brush(name, texture, size, rotation=0.0):
    g = guid("brush/" + name)
    write_json("config/cleaning/%s.json" % name,
               {"type": "BrushData", "brushTexture": TEX[texture], "brushSize": size, "brushRotation": rotation})
    assets.append((g, "config/cleaning/%s.json" % name, "config", "Cleaning/" + name))
    return g


def clip(name, length, curves):
    g = guid("clip/" + name)
    write_json("anim/cleaning/%s.anim.json" % name, {"name": name, "length": length, "loop": True, "curves": curves})
    assets.append((g, "anim/cleaning/%s.anim.json" % name, "clip", "Clips/Cleaning/" + name))
    return g


def controller(name, parameters, states, default):
    g = guid("animator/" + name)
    write_json("anim/cleaning/%s.controller.json" % name, {
        "name": name, "parameters": parameters,
        "layers": [{"name": "Base", "defaultState": default, "states": states}]})
    assets.append((g, "anim/cleaning/%s.controller.json" % name, "animator", "Animators/Cleaning/" + name))
    return g


def wobble(path, prop, amplitude, period, base=0.0):
    keys = [{"time": t * period / 4, "value": base + v * amplitude, "inTangent": 0, "outTangent": 0}
            for t, v in enumerate((0, 1, 0, -1, 0))]
    return {"path": path, "property": prop, "keys": keys}


def play_controller(name, scrub_clip):
    """Idle until the brush touches the surface ("Play" on), scrubbing while it does."""
    idle = clip(name + "Idle", 1, [{"path": "Head", "property": "localEulerAngles.z",
                                     "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 0}]}])
    return controller(name, [{"name": "Play", "type": "bool"}], [
        {"name": "Idle", "clip": idle, "transitions": [{"to": "Scrub", "conditions": [{"param": "Play", "op": "if"}]}]},
        {"name": "Scrub", "clip": scrub_clip,
         "transitions": [{"to": "Idle", "conditions": [{"param": "Play", "op": "ifNot"}]}]},
    ], "Idle")


def mop_controller():
    """The mop head sways while the blend values say it is being pushed about, and rests otherwise."""
    still = clip("MopRest", 1, [{"path": "Head", "property": "localEulerAngles.y",
                                  "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 0}]}])
    sway = clip("MopSway", 0.5, [wobble("Head", "localEulerAngles.y", 12, 0.5),
                                 wobble("Strands", "localEulerAngles.y", 18, 0.5)])
    moving = [[{"param": p, "op": op, "value": v}] for p in ("MoveX", "MoveZ") for op, v in (("greater", 0.2),
                                                                                            ("less", -0.2))]
    return controller("Mop", [{"name": "MoveX", "type": "float"}, {"name": "MoveZ", "type": "float"}], [
        {"name": "Rest", "clip": still, "transitions": [{"to": "Sway", "conditions": c} for c in moving]},
        {"name": "Sway", "clip": sway, "transitions": [{"to": "Rest", "conditions": [
            {"param": "MoveX", "op": "less", "value": 0.2}, {"param": "MoveX", "op": "greater", "value": -0.2},
            {"param": "MoveZ", "op": "less", "value": 0.2}, {"param": "MoveZ", "op": "greater", "value": -0.2}]}]},
    ], "Rest")


def tool_fields(brush_guid, move_offset, origin_offset, ray_direction, ray_length):
    return {"m_brushData": brush_guid, "m_moveLayers": WORKTOP, "m_cleaningLayer": PAINTABLE,
            "m_MoveOffset": list(move_offset), "m_originOffset": list(origin_offset),
            "m_rayDirection": list(ray_direction), "m_rayLength": ray_length, "m_raycastOffset": [0, 0]}


def bubbles(name, position, colors, rate=40, gravity=-0.15):
    """Soap bubbles or dust that pour out while a brush scrubs: always playing, emitting only when on."""
    return obj(name, position, components=[{
        "type": "ParticleSystem", "duration": 1, "looping": True, "playOnAwake": True,
        "startLifetime": {"min": 0.4, "max": 0.8}, "startSpeed": {"min": 0.4, "max": 1.0},
        "startSize": {"min": 0.05, "max": 0.12}, "startColor": {"min": colors[0], "max": colors[1]},
        "gravityModifier": gravity, "simulationSpace": "World", "maxParticles": 80, "emission": False,
        "rateOverTime": rate, "bursts": [], "shape": "Sphere", "shapeAngle": 180, "shapeRadius": 0.12}])


# --- the rooms ------------------------------------------------------------------------------------------

def kitchen_floor():
    floor_color = "#F4E4C6FF"
    floor_lit = lit(floor_color, UP)
    look = {"surfaceColor": floor_lit, "surfaceTexture": TEX["BloodArea"], "stainTexture": TEX["StainBlood"],
            "stainColor": "#FFFFFFFF"}
    room = obj("Room", children=[
        box("Floor", (0, -0.1, 1), (10, 0.2, 10), floor_color),
        worktop("FloorSurface", (0, -0.1, 1), (10, 0.2, 10)),
        box("BackWall", (0, 2, 3.6), (10, 4.4, 0.2), "#BFE8D8FF"),
        box("Skirting", (0, 0.08, 3.45), (10, 0.16, 0.1), "#FFFFFFFF"),
        box("CabinetLeft", (-1.5, 0.45, 3.05), (1.45, 0.9, 0.9), "#FFFFFFFF", shine=("#FFFFFF33", 20)),
        box("CabinetRight", (0.0, 0.45, 3.05), (1.45, 0.9, 0.9), "#FFFFFFFF", shine=("#FFFFFF33", 20)),
        box("Counter", (-0.75, 0.95, 3.0), (3.1, 0.1, 1.0), "#F0A868FF"),
        box("HandleLeft", (-1.5, 0.72, 2.58), (0.5, 0.06, 0.05), "#7A8CA3FF"),
        box("HandleRight", (0.0, 0.72, 2.58), (0.5, 0.06, 0.05), "#7A8CA3FF"),
        box("Fridge", (1.6, 1.1, 3.0), (1.2, 2.2, 1.0), "#9ED8F5FF", shine=("#FFFFFF66", 30)),
        box("FridgeHandle", (1.15, 1.3, 2.48), (0.06, 0.5, 0.06), "#FFFFFFFF"),
        shape("Pot", "Cylinder", (-1.2, 1.15, 3.0), (0.5, 0.15, 0.5), "#FF7A59FF", shine=("#FFFFFF66", 40)),
        shape("Bowl", "Sphere", (-0.2, 1.08, 3.0), (0.45, 0.2, 0.45), "#FFD93DFF"),
        box("Rug", (-1.3, 0.01, -0.5), (1.1, 0.02, 0.7), "#FF9FB0FF"),
        stain("Splat1", "BloodStain", (-0.4, 0.012, 0.4), (90, 20, 0), (1.5, 1.5), look, 0.97),
        stain("Splat2", "BloodStain", (0.75, 0.012, 1.55), (90, -70, 0), (1.3, 1.3), look, 0.97),
    ])
    return room


def fix_stain_paths(room):
    """Stain components name their renderer by path from the prefab root; rewrite them once the room
    tree is known."""
    def walk(node, prefix):
        path = prefix + node["name"]
        for c in node.get("components", []):
            if "m_meshRenderer" in c:
                c["m_meshRenderer"] = ref(path, "MeshRenderer")
                for call in c.get("m_onStainCompleted", []):
                    if call["method"] == "WipeClean":
                        call["target"] = ref(path, "TextureDrawer")
                    else:
                        call["target"] = ref(path + "/Shine", "ParticleSystem")
        for child in node.get("children", []):
            walk(child, path + "/")
    for child in room["children"]:
        walk(child, "Room/")


def mop(rest):
    mop_animator = mop_controller()
    return obj("Mop", rest, components=[
        {"type": "MopView", "m_animator": ref("Mop/Body", "Animator")},
        dict({"type": "Mop", "m_cleaningBrushView": ref("Mop", "MopView"), "m_animationSpeed": 1.5},
             **tool_fields(brush("MopBrush", "BrushRound", 1.1), (0, 0.0, 0), (0, 0.5, 0), (0, -1, 0), 1.0)),
        scrub_sound("SfxScrubMop"),
    ], children=[obj("Body", components=[{"type": "Animator", "controller": mop_animator}], children=[
        box("Head", (0, 0.07, 0), (0.75, 0.12, 0.32), "#4CC46AFF", shine=("#FFFFFF44", 24)),
        box("Strands", (0, 0.03, 0), (0.85, 0.06, 0.42), "#F7F1E3FF"),
        # Leaning away from the camera, so that from above it reads as a handle rather than a stub.
        shape("Handle", "Cylinder", (0.16, 0.57, 0.29), (0.07, 0.6, 0.07), "#FF7A59FF", rotation=(30, 0, -15),
              shine=("#FFFFFF66", 32)),
        shape("Grip", "Capsule", (0.31, 1.1, 0.58), (0.11, 0.15, 0.11), "#3B4252FF", rotation=(30, 0, -15)),
    ])])


def table_spill():
    wood = "#E3A86BFF"
    top_y = 1.0
    look = {"surfaceColor": lit(wood, UP), "surfaceTexture": TEX["SpillArea"], "stainTexture": TEX["StainSpill"],
            "stainColor": "#FFFFFFFF"}
    room = obj("Room", children=[
        box("Floor", (0, -0.1, 1), (10, 0.2, 10), "#F4E4C6FF"),
        box("BackWall", (0, 2, 3.6), (10, 4.4, 0.2), "#BFE8D8FF"),
        box("TableTop", (0, top_y - 0.07, 0.3), (3.0, 0.14, 2.2), wood),
        worktop("TableSurface", (0, top_y - 0.07, 0.3), (3.0, 0.14, 2.2)),
        box("LegFL", (-1.3, 0.45, -0.6), (0.14, 0.9, 0.14), "#B97A45FF"),
        box("LegFR", (1.3, 0.45, -0.6), (0.14, 0.9, 0.14), "#B97A45FF"),
        box("LegBL", (-1.3, 0.45, 1.2), (0.14, 0.9, 0.14), "#B97A45FF"),
        box("LegBR", (1.3, 0.45, 1.2), (0.14, 0.9, 0.14), "#B97A45FF"),
        shape("Plate", "Cylinder", (-0.85, top_y + 0.015, 0.95), (0.62, 0.015, 0.62), "#FFFFFFFF"),
        shape("Toast", "RoundedBox", (-0.85, top_y + 0.05, 0.95), (0.3, 0.05, 0.3), "#F2C46DFF"),
        shape("Cup", "Cylinder", (0.9, top_y + 0.1, 1.05), (0.26, 0.1, 0.26), "#FF8FB8FF", rotation=(0, 0, 90),
              shine=("#FFFFFF88", 40)),
        shape("Vase", "Capsule", (0.0, top_y + 0.3, 1.2), (0.22, 0.3, 0.22), "#7FC8FFFF", shine=("#FFFFFF88", 48)),
        shape("Flower", "Sphere", (0.0, top_y + 0.72, 1.2), (0.26, 0.26, 0.26), "#FFD93DFF"),
        stain("Spill", "BloodStain", (0.15, top_y + 0.004, 0.25), (90, 15, 0), (1.25, 1.25), look, 0.97),
    ])
    sponge = obj("Sponge", (1.1, top_y, -0.5), components=[
        dict({"type": "DefaultBrush"},
             **tool_fields(brush("SpongeBrush", "BrushRound", 0.9), (0, 0.0, 0), (0, 0.4, 0), (0, -1, 0), 0.8)),
        scrub_sound("SfxScrubSponge"),
    ], children=[
        box("Foam", (0, 0.08, 0), (0.42, 0.16, 0.28), "#FFD93DFF", shine=("#FFFFFF40", 20)),
        box("Scrub", (0, 0.19, 0), (0.42, 0.06, 0.28), "#4CC46AFF"),
    ])
    return room, sponge


def framed_wall(wall_color, quad, border, stains, surface_name, frame_color, sill=True):
    """A wall facing the camera with a framed pane in it. The pane's quad (x, y, width, height) is the
    stain; its mask leaves `border` of the quad's width and height out of the count on each side, and the
    frame covers that border. A slab flush with the wall is what the tool slides on."""
    qx, qy, qw, qh = quad
    ox, oy = (0.5 - border / 2) * qw, (0.5 - border / 2) * qh
    tx, ty = border * qw + 0.06, border * qh + 0.06
    children = [
        box("Floor", (0, -0.1, 0), (10, 0.2, 6), "#E8D5B5FF"),
        box("Wall", (0, 4.0, 2.1), (10, 9.0, 0.2), wall_color),
        worktop(surface_name, (0, 4.0, 2.1), (10, 9.0, 0.2)),
        box("FrameTop", (qx, qy + oy, 1.95), (qw + 0.06, ty, 0.14), frame_color, shine=("#FFFFFF44", 24)),
        box("FrameBottom", (qx, qy - oy, 1.95), (qw + 0.06, ty, 0.14), frame_color, shine=("#FFFFFF44", 24)),
        box("FrameLeft", (qx - ox, qy, 1.95), (tx, qh + 0.06, 0.14), frame_color, shine=("#FFFFFF44", 24)),
        box("FrameRight", (qx + ox, qy, 1.95), (tx, qh + 0.06, 0.14), frame_color, shine=("#FFFFFF44", 24)),
    ]
    if sill:
        children.append(box("Sill", (qx, qy - qh / 2 - 0.05, 1.8), (qw + 0.4, 0.12, 0.45), "#FFFFFFFF"))
    return children + stains


def scrubber(name, rest, brush_guid, head_color, grip_color, particle_colors, scrub_clip_name):
    scrub = clip(scrub_clip_name, 0.3, [wobble("Head", "localEulerAngles.z", 14, 0.3),
                                        wobble("Head", "localPosition.y", 0.04, 0.3)])
    animator = play_controller(name, scrub)
    return obj(name, rest, components=[
        dict({"type": "AnimatedBrush", "m_animator": ref(name + "/Body", "Animator"),
              "m_particles": [ref(name + "/Body/Suds", "ParticleSystem")]},
             **tool_fields(brush_guid, (0, 0, -0.2), (0, 0, 0), (0, 0, 1), 0.6)),
        scrub_sound("SfxScrubBrush"),
    ], children=[obj("Body", components=[{"type": "Animator", "controller": animator}], children=[
        obj("Head", children=[
            box("Pad", (0, 0, 0.08), (0.5, 0.34, 0.14), head_color, shine=("#FFFFFF55", 24)),
            box("Back", (0, 0, -0.02), (0.46, 0.3, 0.08), grip_color),
        ]),
        shape("Grip", "Capsule", (0.22, -0.32, -0.08), (0.12, 0.22, 0.12), grip_color, rotation=(0, 0, 35)),
        bubbles("Suds", (0, 0, -0.05), particle_colors),
    ])])


def window():
    look = {"surfaceColor": "#FFFFFFFF", "surfaceTexture": TEX["WindowView"], "stainTexture": TEX["StainGrime"],
            "stainColor": "#FFFFFFF2", "maskTexture": TEX["WindowPaneMask"]}
    quad = (0, 2.2, 2.4, 2.8)
    pane = stain("Pane", "MaskableStain", (0, 2.2, 1.99), (0, 0, 0), quad[2:], look, 0.92)
    children = framed_wall("#FFE7A8FF", quad, 0.1, [pane], "WallSurface", "#FFFFFFFF") + [
        box("CurtainLeft", (-1.95, 2.5, 1.8), (0.55, 3.4, 0.12), "#FF8FB8FF"),
        box("CurtainRight", (1.95, 2.5, 1.8), (0.55, 3.4, 0.12), "#FF8FB8FF"),
        box("Rail", (0, 4.25, 1.85), (4.6, 0.08, 0.08), "#B97A45FF"),
        box("Radiator", (0, 0.45, 1.9), (1.9, 0.6, 0.14), "#FFFFFFFF", shine=("#FFFFFF55", 30)),
    ] + [box("Fin%d" % i, (-0.8 + 0.2 * i, 0.45, 1.82), (0.1, 0.52, 0.06), "#EEF3F7FF") for i in range(9)] + [
        box("Rug", (0, 0.01, 1.1), (2.2, 0.02, 0.9), "#7FC8FFFF"),
        box("RugStripe", (0, 0.022, 1.1), (2.0, 0.01, 0.18), "#FFFFFFFF"),
        shape("FlowerPot", "Cylinder", (0.8, 0.98, 1.75), (0.3, 0.14, 0.3), "#FF7A59FF"),
        shape("Leaves", "Sphere", (0.8, 1.28, 1.75), (0.4, 0.36, 0.4), "#4CC46AFF"),
        shape("Bloom", "Sphere", (0.8, 1.5, 1.65), (0.16, 0.16, 0.16), "#FFD93DFF"),
    ]
    room = obj("Room", children=children)
    tool = scrubber("Sponge", (-0.85, 1.05, 1.72), brush("WindowBrush", "BrushBristles", 0.9), "#FFD93DFF",
                    "#3E9CF0FF", ("#FFFFFFCC", "#BFE6FFCC"), "SpongeScrub")
    return room, tool


def mirror():
    look = {"surfaceColor": "#FFFFFFFF", "surfaceTexture": TEX["MirrorShine"], "stainTexture": TEX["StainSteam"],
            "stainColor": "#FFFFFFFF", "maskTexture": TEX["MirrorMask"]}
    quad = (0, 2.45, 1.8, 2.2)
    pane = stain("Mirror", "MaskableStain", (0, 2.45, 1.99), (0, 0, 0), quad[2:], look, 0.92)
    children = framed_wall("#D7EEF5FF", quad, 0.07, [pane], "TileSurface", "#FF9FB0FF", sill=False) + [
        box("Sink", (0, 1.0, 1.7), (1.6, 0.32, 0.7), "#FFFFFFFF", shine=("#FFFFFF88", 40)),
        shape("Basin", "Cylinder", (0, 1.16, 1.62), (1.0, 0.01, 0.45), "#CFE8F0FF"),
        shape("Tap", "Cylinder", (0, 1.3, 1.95), (0.08, 0.14, 0.08), "#B0BEC5FF", shine=("#FFFFFFCC", 64)),
        shape("Soap", "Capsule", (0.62, 1.3, 1.78), (0.14, 0.14, 0.14), "#FF8FB8FF", shine=("#FFFFFF88", 40)),
        box("Pedestal", (0, 0.42, 1.85), (0.5, 0.85, 0.4), "#FFFFFFFF"),
        box("Towel", (-1.4, 1.9, 1.95), (0.5, 0.8, 0.06), "#7FD3FFFF"),
        box("TowelBar", (-1.4, 2.3, 1.92), (0.7, 0.05, 0.05), "#B0BEC5FF"),
    ]
    room = obj("Room", children=children)
    tool = scrubber("Cloth", (-0.5, 1.35, 1.6), brush("MirrorBrush", "BrushRound", 0.8), "#7FD3FFFF",
                    "#FF7A59FF", ("#FFFFFFDD", "#E3F6FFDD"), "ClothWipe")
    return room, tool


def garden_wall():
    paint = "#FF8A65FF"
    look = {"surfaceColor": paint, "surfaceTexture": TEX["SurfaceWhite"], "stainTexture": TEX["StainOldWall"],
            "stainColor": "#FFFFFFFF"}
    wall = stain("Wall", "PaintingStain", (0, 1.8, 1.99), (0, 0, 0), (3.0, 2.6), look, 0.92)
    room = obj("Room", children=[
        box("Grass", (0, -0.1, 0), (14, 0.2, 10), "#8ED46BFF"),
        box("Path", (0, 0.005, -1.2), (1.2, 0.02, 3.0), "#F2DDB3FF"),
        box("WallBody", (0, 1.6, 2.2), (3.4, 3.2, 0.4), "#D8CFC4FF"),
        box("WallCap", (0, 3.25, 2.2), (3.6, 0.18, 0.55), "#FFFFFFFF"),
        worktop("WallSurface", (0, 1.6, 2.2), (3.4, 3.2, 0.4)),
        wall,
        box("Bush1", (-2.3, 0.5, 1.6), (1.1, 1.0, 1.0), "#4CC46AFF"),
        box("Bush2", (2.4, 0.45, 1.5), (1.0, 0.9, 0.9), "#5BD67AFF"),
        shape("Bucket", "Cylinder", (-1.2, 0.25, 0.6), (0.45, 0.25, 0.45), "#3E9CF0FF", shine=("#FFFFFF99", 48)),
        shape("BucketPaint", "Cylinder", (-1.2, 0.5, 0.6), (0.4, 0.01, 0.4), paint),
        shape("Sun", "Sphere", (1.9, 4.9, 6.0), (0.8, 0.8, 0.8), "#FFE27AFF"),
        box("Cloud1", (-1.6, 4.6, 6.0), (1.4, 0.45, 0.4), "#FFFFFFFF"),
        box("Cloud2", (-0.9, 4.85, 6.2), (0.9, 0.4, 0.4), "#FFFFFFFF"),
    ])
    can = obj("SprayCan", (1.3, 1.2, 1.6), components=[
        {"type": "SprayCanView", "m_sprayParticle": ref("SprayCan/Spray", "ParticleSystem")},
        dict({"type": "SprayCan", "m_sprayCanView": ref("SprayCan", "SprayCanView")},
             **tool_fields(brush("SprayBrushWide", "BrushSpray", 1.2), (0, 0, -0.45), (0, 0, 0), (0, 0, 1), 1.0)),
        scrub_sound("SfxSpray"),
    ], children=[
        # Built round the nozzle, which is what follows the finger.
        shape("Can", "Cylinder", (0, -0.34, -0.06), (0.2, 0.24, 0.2), paint, shine=("#FFFFFFAA", 48)),
        shape("Cap", "Cylinder", (0, -0.06, -0.06), (0.12, 0.05, 0.12), "#FFFFFFFF"),
        box("Nozzle", (0, 0, 0), (0.05, 0.05, 0.07), "#3B4252FF"),
        obj("Spray", (0, 0, 0.04), components=[{
            "type": "ParticleSystem", "duration": 1, "looping": True, "playOnAwake": False,
            "startLifetime": {"min": 0.15, "max": 0.3}, "startSpeed": {"min": 2.0, "max": 3.0},
            "startSize": {"min": 0.04, "max": 0.09}, "startColor": {"min": "#FF8A65CC", "max": "#FFB199CC"},
            "gravityModifier": 0, "simulationSpace": "World", "maxParticles": 120, "emission": True,
            "rateOverTime": 90, "bursts": [], "shape": "Cone", "shapeAngle": 14, "shapeRadius": 0.02}]),
    ])
    return room, can


def front_door():
    paint = "#4FC3F7FF"
    look = {"surfaceColor": paint, "surfaceTexture": TEX["SurfaceWhite"], "stainTexture": TEX["StainOldDoor"],
            "stainColor": "#FFFFFFFF"}
    door = stain("Door", "PaintingStain", (0, 1.35, 1.99), (0, 0, 0), (1.5, 2.6), look, 0.92)
    room = obj("Room", children=[
        box("Porch", (0, -0.1, 0), (10, 0.2, 6), "#E0C9A6FF"),
        box("Mat", (0, 0.01, 1.2), (1.4, 0.02, 0.8), "#FF7A59FF"),
        box("Facade", (0, 4.0, 2.1), (10, 9.0, 0.2), "#FFF3D6FF"),
        worktop("DoorSurface", (0, 4.0, 2.1), (10, 9.0, 0.2)),
        door,
        box("FrameTop", (0, 2.72, 1.95), (1.9, 0.18, 0.16), "#FFFFFFFF"),
        box("FrameLeft", (-0.86, 1.35, 1.95), (0.18, 2.9, 0.16), "#FFFFFFFF"),
        box("FrameRight", (0.86, 1.35, 1.95), (0.18, 2.9, 0.16), "#FFFFFFFF"),
        shape("Knob", "Sphere", (0.5, 1.3, 1.93), (0.12, 0.12, 0.12), "#FFD93DFF", shine=("#FFFFFFCC", 64)),
        box("Lamp", (1.35, 2.5, 1.9), (0.22, 0.36, 0.22), "#FFE27AFF"),
        box("PlanterLeft", (-1.5, 0.35, 1.6), (0.6, 0.7, 0.6), "#B97A45FF"),
        shape("ShrubLeft", "Sphere", (-1.5, 0.95, 1.6), (0.75, 0.7, 0.75), "#4CC46AFF"),
        box("PlanterRight", (1.5, 0.35, 1.6), (0.6, 0.7, 0.6), "#B97A45FF"),
        shape("ShrubRight", "Sphere", (1.5, 0.95, 1.6), (0.75, 0.7, 0.75), "#5BD67AFF"),
        box("Number", (0, 2.95, 1.98), (0.5, 0.2, 0.04), "#3B4252FF"),
    ])
    roller = obj("Roller", (0.62, 0.75, 1.7), components=[
        dict({"type": "DefaultBrush"},
             **tool_fields(brush("RollerBrush", "BrushRoller", 1.2), (0, 0, -0.18), (0, 0, 0), (0, 0, 1), 0.6)),
        scrub_sound("SfxScrubBrush"),
    ], children=[
        shape("Drum", "Cylinder", (0, 0, 0), (0.16, 0.28, 0.16), paint, rotation=(0, 0, 90), shine=("#FFFFFF55", 20)),
        box("Arm", (0, -0.22, -0.06), (0.04, 0.42, 0.04), "#B0BEC5FF"),
        shape("Handle", "Capsule", (0, -0.6, -0.08), (0.1, 0.2, 0.1), "#FF7A59FF"),
    ])
    return room, roller


# --- output -----------------------------------------------------------------------------------------


def write_json(relative, data):
    cj.write_compact(CONTENT, relative, data)


def main():
    levels = []

    room = kitchen_floor()
    levels.append(("kitchen_floor", level(
        "KitchenFloor", "Mop the spills off the kitchen floor!", ((0.1, 3.1, -0.8), (62, 0, 0)),
        [("Room/Splat1", "BloodStain"), ("Room/Splat2", "BloodStain")], room, mop((1.25, 0, -0.3)))))

    room, tool = table_spill()
    levels.append(("table_spill", level(
        "TableSpill", "Scrub the spilled cocoa off the table!", ((0, 3.6, -0.95), (65, 0, 0)),
        [("Room/Spill", "BloodStain")], room, tool)))

    room, tool = window()
    levels.append(("dirty_window", level(
        "DirtyWindow", "Scrub the window until it shines!", ((0, 2.3, -1.2), (3, 0, 0)),
        [("Room/Pane", "MaskableStain")], room, tool)))

    room, tool = mirror()
    levels.append(("steamy_mirror", level(
        "SteamyMirror", "Wipe the steam off the mirror!", ((0, 2.35, -0.6), (0, 0, 0)),
        [("Room/Mirror", "MaskableStain")], room, tool)))

    room, tool = garden_wall()
    levels.append(("garden_wall", level(
        "GardenWall", "Spray the old wall a fresh coral!", ((0, 1.9, -1.9), (2, 0, 0)),
        [("Room/Wall", "PaintingStain")], room, tool)))

    room, tool = front_door()
    levels.append(("front_door", level(
        "FrontDoor", "Roll fresh blue paint onto the door!", ((0, 1.5, -0.5), (0, 0, 0)),
        [("Room/Door", "PaintingStain")], room, tool)))

    cj.print_listing(assets, levels)


if __name__ == "__main__":
    main()
