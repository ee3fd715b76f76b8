#!/usr/bin/env python3
"""Writes the banknote and packing chores: three sorting tables under the ultraviolet lamp, a printer,
two boxes to pack and a teddy to stuff into a moving box. Each sub-level prefab is built from the
engine's primitives with the cleaning rooms' light, look and vignette; besides them this writes the
bundle templates, their spawn lists, the camera views, the hidden mark and the handle sprite.

    python3 tools/make_money_packing_levels.py [content-dir]

Conventions, shared with the cleaning and workshop generators: what a tool or item slides over is an
invisible slab on the "Worktop" layer; areas that only measure (trays, the box's inside, dead zones,
the packing area) are box colliders on "IgnoreRaycast", so a press never lands on them. Hints that
point at something in the scene sit over empty markers of an overlay canvas, each kept over its place
by a WorldAnchoredMarker. GUIDs are derived from the file names, so running this again rewrites the
same files; the script prints the content/assets.json lines it expects.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_file import write_png  # noqa: E402
import content_json as cj  # noqa: E402
from content_json import (  # noqa: E402
    ref, call, rnd, obj, rect, box_collider, hint_marker, camera_data, DEFAULT_VIEW, VIGNETTE_TEXTURE,
    TICK_SOUND, UI_LAYER, WORKTOP_LAYER)

CONTENT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                              "content")

IGNORE_RAYCAST_LAYER = 2
WORKTOP = 1 << WORKTOP_LAYER

FOV_Y = 1080.0 / (1080.0 / 1920.0) / 20.0

assets = []  # (guid, path, type, address)


def guid(name):
    return cj.guid("money_packing", name)


# --------------------------------------------------------------------------------------------- objects


def material(color, shine=None, shader=None):
    m = {"type": "MeshMaterial", "color": color}
    if shader:
        m["shader"] = shader
    if shine:
        m["specularColor"], m["shininess"] = shine
    return m


def shape(name, primitive, pos, scale, color, rot=None, shine=None, shader=None, children=None, extra=None,
          active=True):
    comps = [{"type": "MeshFilter", "m_primitive": primitive}, {"type": "MeshRenderer"}, material(color, shine, shader)]
    if extra:
        comps.extend(extra)
    return obj(name, pos, rot, scale, comps, children, active)


def box(name, pos, scale, color, **kw):
    return shape(name, "RoundedBox", pos, scale, color, **kw)


def worktop(name, pos, size):
    """An invisible slab things slide over: its top face is where the finger points."""
    return obj(name, pos, layer=WORKTOP_LAYER, components=[box_collider(size)])


def area(name, pos, size, extra=None):
    """A measuring box no press can land on."""
    comps = [box_collider(size)]
    if extra:
        comps.extend(extra)
    return obj(name, pos, layer=IGNORE_RAYCAST_LAYER, components=comps)


def scaler(punch, duration=0.4, vibration=6, elasticity=0.6):
    return {"type": "Scaler", "m_enableAutoPunchScale": False, "m_cooldown": 1.2, "m_currentTimer": 1.2,
            "m_punchVector": rnd(punch), "m_duration": duration, "m_vibration": vibration,
            "m_elasticity": elasticity}


def burst(name, pos, colors, count=36, size=(0.04, 0.1), speed=(1.2, 2.6), gravity=0.3):
    return obj(name, pos=pos, components=[{
        "type": "ParticleSystem", "duration": 1, "looping": False, "playOnAwake": False,
        "startLifetime": {"min": 0.4, "max": 0.8}, "startSpeed": {"min": speed[0], "max": speed[1]},
        "startSize": {"min": size[0], "max": size[1]}, "startColor": {"min": colors[0], "max": colors[1]},
        "gravityModifier": gravity, "simulationSpace": "World", "maxParticles": count * 2, "emission": True,
        "rateOverTime": 0, "bursts": [{"time": 0, "count": count}], "shape": "Sphere", "shapeAngle": 180,
        "shapeRadius": 0.15}])


def room(wall_color, floor_color, skirting="#FFFFFFFF"):
    """Floor and three walls, large enough to fill the default view the camera returns to after the win."""
    return obj("Room", children=[
        shape("Floor", "Plane", (0, 0, 0), (2.4, 1, 2.4), floor_color),
        shape("Wall", "Cube", (0, 7, 3.2), (18, 14, 0.2), wall_color),
        shape("Skirting", "Cube", (0, 0.12, 3.05), (18, 0.24, 0.12), skirting),
        shape("SideWallLeft", "Cube", (-4.6, 7, -4), (0.2, 14, 14.6), wall_color),
        shape("SideWallRight", "Cube", (4.6, 7, -4), (0.2, 14, 14.6), wall_color),
    ])


def table(top_y, center_z, size, wood="#E3A86BFF", leg="#B97A45FF"):
    w, d = size
    legs = []
    for i, (x, z) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        legs.append(box("Leg%d" % (i + 1), (x * (w / 2 - 0.15), (top_y - 0.14) / 2, center_z + z * (d / 2 - 0.15)),
                        (0.14, top_y - 0.14, 0.14), leg))
    return [box("TableTop", (0, top_y - 0.07, center_z), (w, 0.14, d), wood, shine=("#FFF0D022", 10))] + legs + [
        worktop("TableSurface", (0, top_y - 0.07, center_z), (w + 3.0, 0.14, d + 2.0))]


def look(view, fog_top, vignette_tint):
    """Sunlight, the shading and fog settings, and a soft vignette. The vignette's frame is drawn in screen
    space, so its camera only carries it: it stays switched off at the sub-level's view."""
    return [
        obj("Sun", rot=(50, -30, 0), components=[
            {"type": "DirectionalLight", "color": "#FFF5E0FF", "intensity": 0.55, "ambientColor": "#9499A8FF"}]),
        obj("Look", rot=(35, 25, 0), components=[{
            "type": "LightSettings", "useCustomSpecDir": True, "screenSpaceFog": True, "fogTopColor": fog_top,
            "fogBottomColor": "#FFFFFF00", "fogStart": 0.6, "fogLength": 0.4, "lutIntensity": 1, "lutColors": 32}]),
        obj("VignetteRig", pos=view["pos"], rot=view["rot"], components=[
            {"type": "Camera", "enabled": False, "fieldOfView": round(FOV_Y, 3), "nearClipPlane": 0.1,
             "farClipPlane": 200},
            {"type": "VignetteRenderer", "texture": VIGNETTE_TEXTURE, "tint": vignette_tint, "blendSrc": 5,
             "blendDst": 10, "transparency": 0.5, "width": 0.22}]),
    ]


def canvas(markers, labels=()):
    """An overlay canvas of markers kept over points of the scene: (name, target path, offset) are empty
    places for hints; (name, target path, offset, text, colour) labels are captions that stay on their
    thing."""
    children = [obj(name, layer=UI_LAYER, components=[
        rect([0.5, 0.5], [0.5, 0.5], [160, 160]),
        {"type": "WorldAnchoredMarker", "m_target": ref(path, "Transform"), "m_offset": rnd(offset)},
    ]) for name, path, offset in markers]
    for name, path, offset, text, color in labels:
        children.append(obj(name, layer=UI_LAYER, components=[
            rect([0.5, 0.5], [0.5, 0.5], [340, 96]),
            {"type": "WorldAnchoredMarker", "m_target": ref(path, "Transform"), "m_offset": rnd(offset)},
            {"type": "Image", "color": "#FFFFFFE6", "raycastTarget": False},
        ], children=[obj("Caption", layer=UI_LAYER, components=[
            rect([0, 0], [1, 1], [0, 0]),
            {"type": "Text", "text": text, "fontSize": 56, "color": color, "alignment": "MiddleCenter",
             "raycastTarget": False}])]))
    return obj("Canvas", layer=UI_LAYER, components=[
        rect([0, 0], [1, 1], [0, 0]),
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 5},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
         "matchWidthOrHeight": 0},
    ], children=[obj("Markers", layer=UI_LAYER, components=[rect([0, 0], [1, 1], [0, 0])], children=children)])


def camera_view(name, view):
    g = guid("view/" + name)
    path = "config/money_packing/%sView.json" % name
    write(path, camera_data(view))
    assets.append((g, path, "config", "MoneyPacking/%sView" % name))
    return g


def level_fields(task, view_guid):
    return {"m_cameraData": view_guid, "m_defaultCameraData": DEFAULT_VIEW, "m_levelTask": task, "m_delay": 0.3,
            "m_delay\u0421hangingLevel": 0.3, "m_eventHandler": ref("", "LevelEventHandler")}


def win_events(extra=None):
    """At the win: the sparkle (the level plays the win's jingle itself)."""
    calls = [call(ref("WinSparkle", "ParticleSystem"), "Play")]
    return [{"m_editorEvent": calls + (extra or []), "m_delay": 0}]


def sound(name):
    """The chore's own sound (make_sounds.py names them), for the wiring to play with play_sound()."""
    return {"type": "SoundCue", "soundName": name}


def play_sound():
    return call(ref("", "SoundCue"), "Play")


def prefab(name, folder, root):
    g = guid("prefab/" + name)
    path = "prefabs/Levels/%s/%s.prefab.json" % (folder, name)
    write(path, root)
    assets.append((g, path, "prefab", "Levels/%s/%s" % (folder, name)))
    return g


# ------------------------------------------------------------------------------------------ textures
def smooth(d, width=1.5):
    """Coverage of a signed distance (pixels, negative inside) with an anti-aliased edge."""
    return max(0.0, min(1.0, 0.5 - d / width))


def texture(name, width, height, shader_fn):
    g = guid("texture/" + name)
    path = "textures/money_packing/%s.png" % name
    full = os.path.join(CONTENT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    pixels = []
    for y in range(height):
        for x in range(width):
            pixels.append(bytes(max(0, min(255, int(round(c * 255)))) for c in shader_fn(x + 0.5, y + 0.5)))
    write_png(full, width, height, pixels)
    assets.append((g, path, "texture", "MoneyPacking/" + name))
    return g


def star(px, py, cx, cy, r_out, r_in, points=5):
    """Signed distance (approximate) to a star polygon."""
    a = math.atan2(py - cy, px - cx) + math.pi / 2
    sector = 2 * math.pi / points
    a = (a % sector) - sector / 2
    t = abs(a) / (sector / 2)
    edge = r_in + (r_out - r_in) * (1 - t)
    return math.hypot(px - cx, py - cy) - edge


def mark_texel(x, y):
    """The hidden mark: a seal (ring, star) in the middle of the face and a row of dashes under it; the
    texture is twice as wide as high like the bundle's top, so the seal comes out round. White, shape in
    alpha; the bundle's material colours it."""
    w, h = 256.0, 128.0
    cx, cy = w * 0.42, h * 0.5
    # The face stretches 2:1, so measure x at half scale.
    px, py = cx + (x - cx) * 0.5, y
    ring = abs(math.hypot(px - cx, py - cy) - 40) - 6
    shape_d = min(ring, star(px, py, cx, cy, 28, 12))
    cover = smooth(shape_d)
    if abs(py - 10) < 4 and int(x) % 24 < 14:
        cover = max(cover, 1.0)
    if abs(py - (h - 10)) < 4 and int(x) % 24 < 14:
        cover = max(cover, 1.0)
    return (1.0, 1.0, 1.0, cover)


def ring_texel(x, y):
    """A handle: a white ring with a soft translucent middle and a darker outline, readable on any
    colour."""
    c = 64.0
    r = math.hypot(x - c, y - c)
    outline = smooth(abs(r - 52) - 9)
    ring = smooth(abs(r - 52) - 6)
    fill = smooth(r - 50) * 0.35
    alpha = max(outline, fill)
    shade = 1.0 if ring > 0.5 else (0.25 if outline > 0.05 else 1.0)
    return (shade, shade, shade, alpha)


# ------------------------------------------------------------------------------------ money sorting
TABLE_TOP = 1.0
BUNDLE = (0.8, 0.2, 0.4)
LAMP_XZ = (0.0, 0.2)
LAMP_RADIUS = 0.55
GOOD = [{"text": "Well spotted!", "color": "#4CC46AFF"}, {"text": "Right tray!", "color": "#3E9CF0FF"},
        {"text": "Nice sort!", "color": "#FF9F1CFF"}]
BAD = [{"text": "Wrong tray!", "color": "#E84A5FFF"}, {"text": "Oops!", "color": "#E84A5FFF"}]
MARK_COLOR = "#FFF27AFF"


def bundle_template(name, notes_color, band_color, marked, mark_texture):
    """A bundle of notes with a paper band: the notes carry the hidden mark (a marked bundle) or none."""
    uv = {"type": "UltravioletMaterial", "color": notes_color, "specularColor": "#FFFFFF22", "shininess": 12,
          "glowColor": "#B58CFFC0", "radius": LAMP_RADIUS, "markTexture": mark_texture,
          "markColor": MARK_COLOR if marked else "#FFF27A00"}
    root = obj(name, components=[
        {"type": "UltravioletItem", "m_selectionHandler": ref("", "SelectionHandler"),
         "m_meshRenderer": ref("Notes", "MeshRenderer"), "m_moveLayers": WORKTOP, "m_MoveOffset": [0, 0.3, 0],
         "m_raycastOffset": [0, 0], "m_jumpDuration": 0.3, "m_jumpPower": 0.35, "m_jumpCounts": 1,
         "m_isLabeledBundle": marked},
        {"type": "SelectionHandler"},
        box_collider((BUNDLE[0] + 0.04, BUNDLE[1] + 0.04, BUNDLE[2] + 0.04)),
    ], children=[
        obj("Notes", scale=BUNDLE, components=[{"type": "MeshFilter", "m_primitive": "RoundedBox"},
                                              {"type": "MeshRenderer"}, uv]),
        box("Band", (0.25, 0, 0), (0.12, BUNDLE[1] + 0.01, BUNDLE[2] + 0.01), band_color),
        box("Edge", (-0.36, 0.0, 0), (0.05, BUNDLE[1] - 0.04, BUNDLE[2] - 0.04), "#FFFFFF55"),
    ])
    return prefab(name, "Money/Bundles", root)


def spawn_list(name, templates):
    g = guid("spawnlist/" + name)
    path = "config/money_packing/%s.json" % name
    write(path, {"type": "MoneySpawnList", "m_templates": templates})
    assets.append((g, path, "config", "MoneyPacking/" + name))
    return g


def tray(name, pos, labeled, rim_color):
    """A tray: its rim and bottom, and its measuring area (the inside, thin, at the bottom). The tray's
    own position is where a bundle it takes comes to rest."""
    inner = (1.25, 0.85)
    rest_y = TABLE_TOP + 0.03 + BUNDLE[1] / 2
    x, z = pos
    walls = []
    for side, (cx, cz, sx, sz) in {"Front": (0, -inner[1] / 2 - 0.04, inner[0] + 0.16, 0.08),
                                   "Back": (0, inner[1] / 2 + 0.04, inner[0] + 0.16, 0.08),
                                   "Left": (-inner[0] / 2 - 0.04, 0, 0.08, inner[1]),
                                   "Right": (inner[0] / 2 + 0.04, 0, 0.08, inner[1])}.items():
        walls.append(box("Rim" + side, (cx, 0.09 - rest_y + TABLE_TOP, cz), (sx, 0.18, sz), rim_color,
                         shine=("#FFFFFF44", 24)))
    return obj(name, pos=(x, rest_y, z), components=[
        {"type": "MoneyContainer", "m_collider": ref(name + "/Area", "BoxCollider"),
         "m_isLabeledMoneyContainer": labeled, "m_goodAnnouncers": GOOD, "m_badAnnouncers": BAD,
         "m_stackStep": [0.03, BUNDLE[1] + 0.005, 0.02],
         "m_onItemAdded": [call(ref(name + "/Bottom", "Scaler"), "PunchScale"), play_sound()]},
    ], children=[
        box("Bottom", (0, TABLE_TOP + 0.015 - rest_y, 0), (inner[0] + 0.16, 0.03, inner[1] + 0.16), "#FFFFFFFF",
            extra=[scaler((0.06, 0.2, 0.06), duration=0.35, vibration=5)]),
    ] + walls + [area("Area", (0, TABLE_TOP + 0.03 - rest_y, 0), (inner[0], 0.04, inner[1]))])


def lamp():
    """A desk lamp standing behind its light: a violet patch on the table (where bundles show their
    mark), the lamp's slim head right above it and its stand at the back, clear of the trays."""
    x, z = LAMP_XZ
    head_y = 0.75
    return obj("Lamp", pos=(x, TABLE_TOP, z), components=[{"type": "UltravioletLamp"}], children=[
        shape("Glow", "Cylinder", (0, 0.004, 0), (LAMP_RADIUS * 2, 0.004, LAMP_RADIUS * 2), "#CDB8FFFF",
              shader="Unlit"),
        shape("GlowCore", "Cylinder", (0, 0.006, 0), (LAMP_RADIUS * 1.3, 0.004, LAMP_RADIUS * 1.3), "#E2D6FFFF",
              shader="Unlit"),
        shape("Base", "Cylinder", (0, 0.03, 0.62), (0.34, 0.03, 0.34), "#3B3355FF"),
        shape("Pole", "Cylinder", (0, head_y / 2 + 0.03, 0.62), (0.05, head_y / 2, 0.05), "#6C6394FF",
              shine=("#FFFFFF66", 32)),
        box("Arm", (0, head_y + 0.04, 0.33), (0.05, 0.05, 0.6), "#6C6394FF"),
        box("Head", (0, head_y, 0), (0.46, 0.09, 0.16), "#7B5CD6FF", shine=("#FFFFFF66", 32)),
        box("Tube", (0, head_y - 0.05, 0), (0.38, 0.03, 0.08), "#F0E8FFFF", shader="Unlit"),
    ])


MONEY_VIEW = {"pos": (0, 3.3, -1.25), "rot": (60, 0, 0)}


def money_level(name, task, bundles, templates, room_colors, count, swap_trays=False):
    view_guid = camera_view(name, MONEY_VIEW)
    landing = (0, TABLE_TOP + BUNDLE[1] / 2, -0.75)
    marked_x, clear_x = (-0.9, 0.9) if not swap_trays else (0.9, -0.9)
    trays = [tray("MarkedTray", (marked_x, 1.1), True, "#8E5BEAFF"), tray("ClearTray", (clear_x, 1.1), False,
                                                                         "#4CC46AFF")]
    props = obj("Props", children=table(TABLE_TOP, -0.1, (4.4, 4.6)) + [
        lamp(),
        obj("Spawner", pos=(1.9, TABLE_TOP + 0.5, -1.2), components=[
            {"type": "ObjectSpawner", "m_spawnList": bundles, "m_target": ref("Props/Landing", "Transform"),
             "m_jumpDuration": 0.45, "m_jumpPower": 0.7, "m_jumpsCount": 1}]),
        obj("Landing", pos=landing),
        obj("SwipeSpot", pos=(0.2, TABLE_TOP, -0.5)),
        # The bundles still to come, stacked at the table's corner.
        box("Stack1", (1.2, TABLE_TOP + 0.1, -1.35), BUNDLE, templates[0], rot=(0, 75, 0)),
        box("Stack2", (1.22, TABLE_TOP + 0.3, -1.33), BUNDLE, templates[1 % len(templates)], rot=(0, 95, 0)),
        box("Stack3", (1.19, TABLE_TOP + 0.5, -1.36), BUNDLE, templates[0], rot=(0, 84, 0)),
        box("Calculator", (-0.95, TABLE_TOP + 0.04, -1.25), (0.45, 0.08, 0.6), "#3B4252FF", rot=(0, 12, 0),
            children=[box("Screen", (0, 0.6, 0.3), (0.8, 0.2, 0.2), "#B6E3A5FF"),
                      box("Keys", (0, 0.6, -0.15), (0.8, 0.2, 0.5), "#FF9F1CFF")]),
        box("Notepad", (-0.9, TABLE_TOP + 0.015, -1.9), (0.7, 0.03, 0.5), "#FFF3A0FF", rot=(0, -8, 0),
            children=[box("Line%d" % i, (0, 0.6, -0.3 + 0.2 * i), (0.8, 0.2, 0.04), "#8EC9F0FF") for i in range(4)]),
        shape("Coin1", "Cylinder", (0.6, TABLE_TOP + 0.02, -2.0), (0.22, 0.02, 0.22), "#FFD93DFF",
              shine=("#FFFFFFAA", 48)),
        shape("Coin2", "Cylinder", (0.65, TABLE_TOP + 0.06, -1.97), (0.22, 0.02, 0.22), "#FFD93DFF",
              shine=("#FFFFFFAA", 48)),
        shape("Coin3", "Cylinder", (0.9, TABLE_TOP + 0.02, -1.85), (0.22, 0.02, 0.22), "#FFC93CFF",
              shine=("#FFFFFFAA", 48)),
        shape("Mug", "Cylinder", (-1.6, TABLE_TOP + 0.14, 0.4), (0.26, 0.14, 0.26), "#FF8FB8FF",
              shine=("#FFFFFF88", 40)),
    ])
    markers = [("SwipeHint", "Props/SwipeSpot", (0, 0, 0)), ("ArrowHint", "Props/Lamp", (0, 0, 0.3))]
    labels = [("MarkedLabel", "MarkedTray", (0, -0.05, 0.95), "MARKED", "#6A3FC8FF"),
              ("ClearLabel", "ClearTray", (0, -0.05, 0.95), "CLEAR", "#2E9E4FFF")]
    root = {
        "name": name,
        "components": [
            dict({"type": "LabeledMoneyLevel", "m_objectSpawner": ref("Props/Spawner", "ObjectSpawner"),
                  "m_ultravioletLamp": ref("Props/Lamp", "UltravioletLamp"),
                  "m_containers": [ref("MarkedTray", "MoneyContainer"), ref("ClearTray", "MoneyContainer")],
                  "m_moneyBundlesCount": count, "m_delayBeforeSpawn": 0.5,
                  "m_swipeHintTarget": hint_marker("SwipeHint"), "m_arrowHintTarget": hint_marker("ArrowHint")},
                 **level_fields(task, view_guid)),
            {"type": "LevelEventHandler", "m_levelCompletedEditorEvent": win_events()},
            sound("SfxMoneyDrop"),
        ],
        "children": [room(*room_colors)] + look(MONEY_VIEW, "#F3EBFF40", "#3A2A5AFF") + [
            props,
            trays[0],
            trays[1],
            canvas(markers, labels),
            burst("WinSparkle", (0, TABLE_TOP + 0.6, 0.6), ("#B58CFFFF", "#FFF27AFF"), count=60),
        ],
    }
    return prefab(name, "Money", root)


# ---------------------------------------------------------------------------------------------- printer
PRINTER_VIEW = {"pos": (0, 2.8, -1.05), "rot": (42, 0, 0)}


def printer_level():
    name = "PrinterLevel"
    view_guid = camera_view(name, PRINTER_VIEW)
    body_y = TABLE_TOP + 0.3
    # Sheets slide flat: the blank sheet from the feeder on top down into the printer, the print out of
    # its mouth onto the output tray.
    paper_start, paper_end = (0, TABLE_TOP + 0.66, 1.25), (0, TABLE_TOP + 0.35, 0.8)
    print_start, print_end = (0, TABLE_TOP + 0.13, 0.8), (0, TABLE_TOP + 0.13, -0.25)
    button_at = (0.6, TABLE_TOP + 0.62, 0.35)
    bills = [box("Bill%d" % i, (-0.21 + 0.42 * (i % 2), 0.6, -0.3 + 0.3 * (i // 2)), (0.36, 0.5, 0.22),
                 "#5FB37AFF") for i in range(6)]
    printer = obj("Printer", components=[{
        "type": "Printer", "m_duration": 2.5, "m_paperTranform": ref("Props/Printer/Paper", "Transform"),
        "m_paperTarget": ref("Props/Printer/PaperEnd", "Transform"),
        "m_resultTranform": ref("Props/Printer/Print", "Transform"),
        "m_resultTarget": ref("Props/Printer/PrintEnd", "Transform"),
        "m_OnCompleteEvent": [call(ref("", "PrinterLevel"), "CompletePrinting"),
                              call(ref("Props/Printer/LedBusy"), "SetActive", False),
                              call(ref("Props/Printer/LedDone"), "SetActive", True)]}], children=[
        box("Body", (0, body_y, 0.75), (1.6, 0.6, 1.0), "#EEF2F6FF", shine=("#FFFFFF66", 24),
            extra=[scaler((0.03, 0.05, 0.03), duration=0.3, vibration=6)]),
        box("Lid", (0, body_y + 0.31, 0.8), (1.5, 0.04, 0.85), "#D5DCE4FF"),
        box("Mouth", (0, TABLE_TOP + 0.16, 0.25), (1.1, 0.06, 0.02), "#3B4252FF"),
        box("Feeder", (0, TABLE_TOP + 0.72, 1.32), (1.1, 0.5, 0.04), "#9AA8B5FF", rot=(-20, 0, 0)),
        box("OutTray", (0, TABLE_TOP + 0.08, -0.1), (1.15, 0.03, 0.75), "#9AA8B5FF"),
        box("Panel", (0.55, TABLE_TOP + 0.61, 0.4), (0.4, 0.03, 0.22), "#3B4252FF"),
        shape("LedBusy", "Sphere", (0.32, TABLE_TOP + 0.63, 0.4), (0.07, 0.04, 0.07), "#FFB347FF", shader="Unlit",
              active=False),
        shape("LedDone", "Sphere", (0.32, TABLE_TOP + 0.63, 0.4), (0.07, 0.04, 0.07), "#7CFF6BFF", shader="Unlit",
              active=False),
        obj("Paper", pos=paper_start, children=[box("Sheet", (0, 0, 0), (0.95, 0.012, 0.75), "#FFFFFFFF")]),
        obj("PaperEnd", pos=paper_end),
        obj("Print", pos=print_start, children=[
            box("Sheet", (0, 0, 0), (0.95, 0.012, 0.75), "#F4F8EEFF", children=bills)]),
        obj("PrintEnd", pos=print_end),
        obj("Button", pos=button_at, components=[
            box_collider((0.34, 0.2, 0.3)),
            {"type": "WorldButton", "m_typeActivity": "Click", "m_isEnableAnimation": True, "m_duration": 0.15,
             "m_endMovePosition": rnd((button_at[0], button_at[1] - 0.03, button_at[2])),
             "m_editorMouseDown": [
                 call(ref("Props/Printer", "Printer"), "SetActive", True),
                 call(ref("Props/Printer/LedBusy"), "SetActive", True),
                 call(ref("Props/Printer/Body", "Scaler"), "PunchScale"),
                 call(ref("", "PrinterLevel"), "HideTapHint"),
                 call(ref("Canvas/Markers/Button"), "SetActive", False),
                 play_sound()]},
        ], children=[shape("Cap", "Cylinder", (0, 0, 0), (0.2, 0.03, 0.2), "#4CC46AFF", shine=("#FFFFFF99", 36))]),
    ])
    props = obj("Props", children=table(TABLE_TOP, 0.1, (3.6, 3.6)) + [
        printer,
        box("Ream", (-1.1, TABLE_TOP + 0.1, 0.9), (0.55, 0.2, 0.75), "#FFFFFFFF", rot=(0, -8, 0),
            children=[box("Wrap", (0, 0, 0), (1.02, 0.4, 1.02), "#3E9CF0FF")]),
        shape("PenCup", "Cylinder", (1.15, TABLE_TOP + 0.16, 0.95), (0.24, 0.16, 0.24), "#FF7A59FF"),
        shape("Pen1", "Cylinder", (1.12, TABLE_TOP + 0.4, 0.95), (0.04, 0.16, 0.04), "#FFD93DFF", rot=(0, 0, 10)),
        shape("Pen2", "Cylinder", (1.19, TABLE_TOP + 0.42, 0.97), (0.04, 0.16, 0.04), "#3E9CF0FF", rot=(8, 0, -8)),
        shape("Plant", "Sphere", (-1.15, TABLE_TOP + 0.5, 1.5), (0.5, 0.45, 0.5), "#4CC46AFF"),
        shape("PlantPot", "Cylinder", (-1.15, TABLE_TOP + 0.14, 1.5), (0.34, 0.14, 0.34), "#FF7A59FF"),
        box("Stamp", (0.82, TABLE_TOP + 0.06, -0.3), (0.3, 0.12, 0.2), "#E84A5FFF",
            children=[shape("Grip", "Sphere", (0, 1.1, 0), (0.6, 0.9, 0.9), "#3B4252FF")]),
        box("Folder", (-0.92, TABLE_TOP + 0.015, -0.35), (0.55, 0.03, 0.75), "#FFC93CFF", rot=(0, 12, 0)),
    ])
    root = {
        "name": name,
        "components": [
            dict({"type": "PrinterLevel"}, **level_fields("Press the green button and print the money!", view_guid)),
            {"type": "LevelEventHandler",
             "m_endMoveCameraStartLevel": [{"m_editorEvent": [call(ref("", "PrinterLevel"), "ShowTapHint",
                                                                   hint_marker("Button"))], "m_delay": 0.2}],
             "m_levelCompletedEditorEvent": win_events()},
            sound("SfxPrinterRun"),
        ],
        "children": [room("#D7EEF5FF", "#DDA468FF")] + look(PRINTER_VIEW, "#F4FFFB40", "#23405AFF") + [
            props,
            canvas([("Button", "Props/Printer/Button", (0, 0, 0))]),
            burst("WinSparkle", (0, TABLE_TOP + 0.5, -0.2), ("#7CFF6BFF", "#FFFFFFFF"), count=60),
        ],
    }
    return prefab(name, "Money", root)


# ------------------------------------------------------------------------------------------ packing
BOX_Z = 0.45
PACK_VIEW = {"pos": (0, 3.0, -1.45), "rot": (56, 0, 0)}


def moving_box(inner, wall_h=0.32, color="#D99A52FF"):
    """An open cardboard box on the table: its floor flush with the table top, four low walls, and the
    measuring area (its inside)."""
    w, d = inner
    t = 0.05
    y = TABLE_TOP
    return obj("Box", pos=(0, 0, BOX_Z), children=[
        box("Floor", (0, y + 0.004, 0), (w + 2 * t, 0.008, d + 2 * t), "#C98A45FF"),
        box("WallBack", (0, y + wall_h / 2, d / 2 + t / 2), (w + 2 * t, wall_h, t), color),
        box("WallFront", (0, y + wall_h * 0.35, -d / 2 - t / 2), (w + 2 * t, wall_h * 0.7, t), color),
        box("WallLeft", (-w / 2 - t / 2, y + wall_h / 2, 0), (t, wall_h, d), color),
        box("WallRight", (w / 2 + t / 2, y + wall_h / 2, 0), (t, wall_h, d), color),
        box("FlapBack", (0, y + wall_h + 0.1, d / 2 + t + 0.02), (w + 2 * t, 0.2, 0.02), "#E3AE6BFF",
            rot=(-35, 0, 0)),
        box("Tape", (0, y + 0.01, 0), (0.16, 0.01, d + 2 * t), "#F6E2B8FF"),
        # The level plays the box's sound as an item lands inside.
        area("Inside", (0, y + 0.02, 0), (w, 0.04, d), extra=[{"type": "ItemsContainer",
                                                                "m_collider": ref("Props/Box/Inside", "BoxCollider")},
                                                               sound("SfxPackDrop")]),
    ])


def item(name, pos, footprint, height, yaw, select_yaw, parts):
    """A packable item: its footprint box (also what the finger presses) and its look."""
    fx, fz = footprint
    return obj(name, pos=(pos[0], TABLE_TOP + height / 2, pos[1]), rot=(0, yaw, 0), components=[
        {"type": "PackableItem", "m_selectionHandler": ref("Props/Items/" + name, "SelectionHandler"),
         "m_moveLayers": WORKTOP, "m_MoveOffset": [0, 0.45 + height / 2, 0], "m_raycastOffset": [0, 0],
         "m_targetPosY": TABLE_TOP + height / 2, "m_selectRotation": [0, select_yaw, 0],
         "m_boxColliders": [ref("Props/Items/" + name, "BoxCollider")],
         "m_jumpDuration": 0.3, "m_jumpPower": 0.25, "m_jumpCounts": 1},
        {"type": "SelectionHandler"},
        box_collider((fx, height, fz)),
    ], children=parts)


def books(w, d, h, colors):
    n = len(colors)
    return [box("Book%d" % i, (0, -h / 2 + h / n * (i + 0.5), 0), (w - 0.04 * (i % 2), h / n - 0.01, d - 0.03 * i),
                c, rot=(0, 4 * (i % 3 - 1), 0)) for i, c in enumerate(colors)]


def packing_level(name, task, inner, items, room_colors, cat=None):
    view_guid = camera_view(name, PACK_VIEW)
    # The drag-and-drop hint moves from the lower left of its centre to the upper right: centred here
    # it runs from the front items up into the box.
    children = [moving_box(inner), obj("Items", children=items), obj("HintSpot", pos=(-0.2, TABLE_TOP, -0.05))]
    dead = []
    if cat:
        (cx, cz), (sx, sz) = cat
        children.append(obj("Cat", pos=(cx, TABLE_TOP, BOX_Z + cz), children=[
            shape("Body", "Sphere", (0, 0.13, 0), (sx * 0.95, 0.26, sz * 0.9), "#FF9F43FF"),
            shape("Head", "Sphere", (sx * 0.33, 0.24, -sz * 0.22), (0.24, 0.2, 0.22), "#FF9F43FF"),
            shape("EarL", "Sphere", (sx * 0.26, 0.35, -sz * 0.26), (0.07, 0.09, 0.05),
                  "#E8822AFF"),
            shape("EarR", "Sphere", (sx * 0.42, 0.35, -sz * 0.2), (0.07, 0.09, 0.05), "#E8822AFF"),
            shape("Tail", "Capsule", (-sx * 0.3, 0.06, -sz * 0.35), (0.08, 0.2, 0.08), "#E8822AFF", rot=(90, 60, 0)),
            shape("Stripe", "Sphere", (0, 0.24, 0), (sx * 0.5, 0.05, sz * 0.6), "#E8822AFF"),
            shape("Zzz", "Sphere", (sx * 0.45, 0.5, -sz * 0.2), (0.08, 0.08, 0.02), "#FFFFFFFF", shader="Unlit"),
            area("Zone", (0, 0.1, 0), (sx, 0.2, sz)),
        ]))
        dead = [ref("Props/Cat/Zone", "BoxCollider")]
    props = obj("Props", children=table(TABLE_TOP, -0.2, (4.4, 4.6)) + children)
    root = {
        "name": name,
        "components": [
            dict({"type": "PackingItemsLevel",
                  "m_packableItems": [ref("Props/Items/" + i["name"], "PackableItem") for i in items],
                  "m_itemsContainer": ref("Props/Box/Inside", "ItemsContainer"), "m_deadZone": dead,
                  "m_hintTarget": hint_marker("DragHint")}, **level_fields(task, view_guid)),
            {"type": "LevelEventHandler", "m_levelCompletedEditorEvent": win_events()},
        ],
        "children": [room(*room_colors)] + look(PACK_VIEW, "#FFF6E040", "#4A2F45FF") + [
            props,
            canvas([("DragHint", "Props/HintSpot", (0, 0, 0))]),
            burst("WinSparkle", (0, TABLE_TOP + 0.6, BOX_Z), ("#FFD93DFF", "#FFFFFFFF"), count=60),
        ],
    }
    return prefab(name, "Packing", root)


def pack_books():
    return packing_level("PackBooks", "Pack everything into the moving box!", (1.5, 1.1), [
        item("Books", (-0.8, -0.45), (0.66, 0.48), 0.3, 20, 0,
             books(0.66, 0.48, 0.3, ["#4D9DE0FF", "#FFC93CFF", "#E15554FF"])),
        item("ShoeBox", (0.85, -0.45), (0.7, 0.45), 0.24, -25, 0, [
            box("Base", (0, -0.02, 0), (0.7, 0.2, 0.45), "#FF8FB8FF"),
            box("Lid", (0, 0.09, 0), (0.72, 0.06, 0.47), "#FFFFFFFF")]),
        item("Radio", (0.4, -1.05), (0.6, 0.36), 0.32, 15, 0, [
            box("Case", (0, 0, 0), (0.6, 0.32, 0.36), "#3E9CF0FF", shine=("#FFFFFF55", 24)),
            shape("Speaker", "Cylinder", (-0.14, 0, -0.185), (0.2, 0.01, 0.2), "#3B4252FF", rot=(90, 0, 0)),
            box("Dial", (0.16, 0.05, -0.185), (0.16, 0.08, 0.02), "#FFD93DFF")]),
        item("Globe", (-0.4, -1.05), (0.5, 0.5), 0.5, 0, 0, [
            shape("Stand", "Cylinder", (0, -0.23, 0), (0.3, 0.02, 0.3), "#B97A45FF"),
            shape("Ball", "Sphere", (0, 0.03, 0), (0.44, 0.44, 0.44), "#4FC3F7FF", shine=("#FFFFFF88", 40),
                  children=[shape("Land", "Sphere", (0.12, 0.1, -0.3), (0.5, 0.4, 0.5), "#5CC46AFF")])]),
    ], ("#FFE7A8FF", "#DDA468FF"))


def pack_toys():
    return packing_level("PackToys", "Pack the toys, but let the cat sleep!", (1.7, 1.2), [
        item("Blocks", (-0.8, -0.45), (0.75, 0.4), 0.3, 30, 0, [
            box("Block%d" % i, (-0.28 + 0.19 * i, 0, 0), (0.17, 0.28, 0.38), c)
            for i, c in enumerate(["#E84A5FFF", "#FFC93CFF", "#4CC46AFF", "#3E9CF0FF"])]),
        item("Robot", (0.85, -0.45), (0.42, 0.42), 0.5, -20, 0, [
            box("Torso", (0, -0.05, 0), (0.34, 0.3, 0.3), "#B0BEC5FF", shine=("#FFFFFF88", 40)),
            box("Head", (0, 0.19, 0), (0.24, 0.14, 0.22), "#CFD8DCFF"),
            shape("EyeL", "Sphere", (-0.06, 0.2, -0.11), (0.05, 0.05, 0.02), "#FF5A5FFF", shader="Unlit"),
            shape("EyeR", "Sphere", (0.06, 0.2, -0.11), (0.05, 0.05, 0.02), "#FF5A5FFF", shader="Unlit")]),
        item("Ball", (0.4, -1.05), (0.4, 0.4), 0.4, 0, 0, [
            shape("Ball", "Sphere", (0, 0, 0), (0.4, 0.4, 0.4), "#FF7A59FF", shine=("#FFFFFF88", 40),
                  children=[shape("Stripe", "Sphere", (0, 0, 0), (1.02, 0.3, 1.02), "#FFFFFFFF")])]),
        item("Bear", (-0.4, -1.05), (0.46, 0.4), 0.45, 10, 0, [
            shape("Body", "Sphere", (0, -0.08, 0), (0.4, 0.3, 0.34), "#C68B59FF"),
            shape("Head", "Sphere", (0, 0.13, 0), (0.26, 0.24, 0.24), "#C68B59FF"),
            shape("Snout", "Sphere", (0, 0.1, -0.12), (0.1, 0.08, 0.06), "#F1D3B3FF")]),
    ], ("#C9E7FFFF", "#E2A865FF"), cat=((0.55, 0.3), (0.55, 0.5)))


# ------------------------------------------------------------------------------------------- the body
BODY_VIEW = {"pos": (0, 1.25, -2.7), "rot": (0, 0, 0)}
BODY_AREA = {"center": (0, 0.55, 0), "size": (1.5, 0.9, 0.8)}


def body_level(handle_sprite):
    name = "PackTeddy"
    view_guid = camera_view(name, BODY_VIEW)
    fur, paw = "#C68B59FF", "#F1D3B3FF"
    torso_y = 1.45
    limbs = [
        # name, pivot (world x, y), rest direction (degrees from straight down, towards +x positive), length
        ("ArmL", (-0.3, torso_y + 0.2), -115, 0.72),
        ("ArmR", (0.3, torso_y + 0.2), 115, 0.72),
        ("LegL", (-0.22, torso_y - 0.3), -78, 0.75),
        ("LegR", (0.22, torso_y - 0.3), 78, 0.75),
    ]
    rig = []
    handles = []
    markers = []
    for limb, (px, py), angle, length in limbs:
        a = math.radians(angle)
        tip = (px + math.sin(a) * length, py - math.cos(a) * length)
        thick = 0.2 if limb.startswith("Arm") else 0.24
        rig.append(obj(limb, pos=(px, py, 0), rot=(0, 0, angle), components=[
            {"type": "MultiAimConstraint", "m_sourceObjects": [ref("Handles/" + limb + "Handle", "Transform")],
             "m_sourceWeights": [1], "m_aimAxis": [0, -1, 0], "weight": 1},
            {"type": "WeightChangerByDistance", "m_multiAimConstaint": ref("Teddy/" + limb, "MultiAimConstraint"),
             "m_impactDistanceRange": {"min": 0.15, "max": 0.45}},
        ], children=[
            shape("Segment", "Capsule", (0, -length / 2, 0), (thick, length / 2 + thick / 2, thick), fur),
            shape("Paw", "Sphere", (0, -length, 0), (thick * 1.35, thick * 1.35, thick * 1.2), paw),
        ]))
        handles.append(obj(limb + "Handle", pos=(0, tip[1], tip[0]), components=[
            {"type": "SphereCollider", "center": [0, 0, 0], "radius": 0.2, "isTrigger": False},
            {"type": "BoneTarget", "m_boneTargetView": ref("Handles/" + limb + "Handle", "BoneTargetView"),
             "m_xLimits": {"min": -1.45, "max": 1.45}, "m_yLimits": {"min": 0.1, "max": 2.3}},
            {"type": "BoneTargetView", "m_spriteRenderer": ref("Handles/" + limb + "Handle/Ring", "SpriteRenderer"),
             "m_inactiveColor": "#FFFFFFFF", "m_activeColor": "#7CFF6BFF"},
        ], children=[obj("Ring", pos=(0.3, 0, 0), rot=(0, -90, 0), components=[
            {"type": "SpriteRenderer", "sprite": handle_sprite, "color": "#FFFFFFFF", "size": [0.36, 0.36],
             "sortingOrder": 1}])]))
    markers.append(("DragHint", "Handles/ArmRHandle", (0, 0, 0)))
    teddy = obj("Teddy", pos=(0, 0, 0), children=[
        shape("Torso", "Sphere", (0, torso_y, 0), (0.62, 0.72, 0.5), fur),
        shape("Belly", "Sphere", (0, torso_y - 0.05, -0.2), (0.4, 0.46, 0.14), paw),
        shape("Head", "Sphere", (0, torso_y + 0.55, 0), (0.5, 0.46, 0.44), fur),
        shape("EarL", "Sphere", (-0.2, torso_y + 0.77, 0), (0.17, 0.17, 0.1), fur),
        shape("EarR", "Sphere", (0.2, torso_y + 0.77, 0), (0.17, 0.17, 0.1), fur),
        shape("Snout", "Sphere", (0, torso_y + 0.48, -0.2), (0.2, 0.14, 0.12), paw),
        shape("Nose", "Sphere", (0, torso_y + 0.52, -0.27), (0.08, 0.06, 0.04), "#3B2A20FF"),
        shape("EyeL", "Sphere", (-0.1, torso_y + 0.62, -0.19), (0.06, 0.07, 0.03), "#3B2A20FF"),
        shape("EyeR", "Sphere", (0.1, torso_y + 0.62, -0.19), (0.06, 0.07, 0.03), "#3B2A20FF"),
    ] + rig)
    cx, cy, cz = BODY_AREA["center"]
    sx, sy, sz = BODY_AREA["size"]
    t = 0.05
    bag = obj("MovingBox", pos=(0, 0, 0.1), children=[
        box("Back", (0, 0.5, 0.42), (sx + 0.1, 1.0, t), "#C98A45FF"),
        box("Floor", (0, 0.03, 0), (sx + 0.1, 0.06, 0.84), "#B97A45FF"),
        box("SideL", (-sx / 2 - t / 2, 0.5, 0), (t, 1.0, 0.84), "#D99A52FF"),
        box("SideR", (sx / 2 + t / 2, 0.5, 0), (t, 1.0, 0.84), "#D99A52FF"),
        box("Front", (0, 0.2, -0.42), (sx + 0.1, 0.4, t), "#E3AE6BFF",
            extra=[scaler((0.06, 0.1, 0.0), duration=0.45, vibration=6)],
            children=[box("Label", (0.25, 0.05, -0.6), (0.3, 0.5, 0.2), "#FFFFFFFF"),
                      box("Tape", (0, 0.3, -0.6), (0.12, 0.4, 0.2), "#F6E2B8FF")]),
        box("FlapL", (-sx / 2 - 0.3, 1.02, 0.1), (0.62, 0.04, 0.7), "#E3AE6BFF", rot=(0, 0, 25)),
        box("FlapR", (sx / 2 + 0.3, 1.02, 0.1), (0.62, 0.04, 0.7), "#E3AE6BFF", rot=(0, 0, -25)),
    ])
    root = {
        "name": name,
        "components": [
            dict({"type": "PackingBodyLevel",
                  "m_boneTargets": [ref("Handles/%sHandle" % l[0], "Transform") for l in limbs],
                  "m_packingArea": ref("PackingArea", "BoxCollider"),
                  "m_completeEvent": [call(ref("MovingBox/Front", "Scaler"), "PunchScale"), play_sound()],
                  "m_hintTarget": hint_marker("DragHint")},
                 **level_fields("Tuck the teddy's paws into the box!", view_guid)),
            {"type": "LevelEventHandler", "m_levelCompletedEditorEvent": win_events()},
            sound("SfxPackDrop"),
        ],
        "children": [room("#FFD6E0FF", "#DDA468FF")] + look(BODY_VIEW, "#FFF0F540", "#4A2F45FF") + [
            box("Rug", (0, 0.01, -0.3), (3.6, 0.02, 2.6), "#7FC8FFFF"),
            shape("TapeRoll", "Cylinder", (-0.75, 0.07, -1.1), (0.34, 0.07, 0.34), "#F6E2B8FF", shine=("#FFFFFF55", 24),
                  children=[shape("Hole", "Cylinder", (0, 0.1, 0), (0.5, 1.02, 0.5), "#B97A45FF")]),
            box("Parcel", (0.75, 0.2, -0.95), (0.55, 0.4, 0.45), "#D99A52FF", rot=(0, -20, 0),
                children=[box("Tape", (0, 0.5, 0), (0.25, 0.03, 1.02), "#F6E2B8FF")]),
            bag,
            teddy,
            # The handles' rail: rotated so that local x is world depth, which each drag sets to 0.
            obj("Handles", rot=(0, 90, 0), children=handles),
            area("PackingArea", (cx, cy, cz), (sx, sy, sz)),
            canvas(markers),
            burst("WinSparkle", (0, 1.3, -0.3), ("#FFD93DFF", "#FF8FB8FF"), count=60),
        ],
    }
    return prefab(name, "Packing", root)


# ---------------------------------------------------------------------------------------------- output
def write(path, data):
    cj.write(CONTENT, path, data)


def main():
    mark = texture("HiddenMark", 256, 128, mark_texel)
    ring = texture("HandleRing", 128, 128, ring_texel)
    green, blue, peach = "#8FD19EFF", "#8EC9F0FF", "#F5B38AFF"
    bundle = {
        "GreenMarked": bundle_template("GreenMarked", green, "#F4EBD0FF", True, mark),
        "GreenClear": bundle_template("GreenClear", green, "#F4EBD0FF", False, mark),
        "BlueMarked": bundle_template("BlueMarked", blue, "#FFFFFFFF", True, mark),
        "BlueClear": bundle_template("BlueClear", blue, "#FFFFFFFF", False, mark),
        "PeachMarked": bundle_template("PeachMarked", peach, "#FFF3D6FF", True, mark),
        "PeachClear": bundle_template("PeachClear", peach, "#FFF3D6FF", False, mark),
    }
    levels = []
    levels.append(("money_check", money_level(
        "MoneyCheck", "Check each bundle under the lamp and sort it!",
        spawn_list("MoneyCheckBundles", [bundle["GreenMarked"], bundle["GreenClear"], bundle["GreenClear"]]),
        [green, green], ("#E9DDFBFF", "#DDA468FF"), 3)))
    levels.append(("money_night", money_level(
        "MoneyNight", "Find the marked bundles under the lamp!",
        spawn_list("MoneyNightBundles", [bundle["BlueClear"], bundle["BlueMarked"], bundle["GreenMarked"],
                                         bundle["GreenClear"]]),
        [blue, green], ("#CFE3F7FF", "#C99A6BFF"), 4, swap_trays=True)))
    levels.append(("money_rush", money_level(
        "MoneyRush", "Sort the bundles fast: marked or clear?",
        spawn_list("MoneyRushBundles", [bundle["PeachMarked"], bundle["PeachClear"], bundle["BlueMarked"],
                                        bundle["GreenClear"], bundle["PeachMarked"]]),
        [peach, blue], ("#FFE0CCFF", "#DDA468FF"), 5)))
    levels.append(("printer", printer_level()))
    levels.append(("pack_books", pack_books()))
    levels.append(("pack_toys", pack_toys()))
    levels.append(("pack_teddy", body_level(ring)))

    cj.print_listing(assets, levels)


if __name__ == "__main__":
    main()
