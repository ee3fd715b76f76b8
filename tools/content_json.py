"""Small builders for the JSON the content generators write: references, event calls, scene objects, UI
nodes, camera views and the two ways the files are laid out on disk.

Only what the generators build the same way lives here; a generator with its own take on a helper (a dense
transform, a different default) keeps its own next to the content it makes. Generators import this with
the tools folder on sys.path, like png_file."""

import hashlib
import json
import os

UI_LAYER = 5
WORKTOP_LAYER = 12

DEFAULT_VIEW = "c570a666ffd4476689588abdf0df2539"  # LevelPlay/DefaultCameraView
VIGNETTE_TEXTURE = "8f1c8d0364cd4e539314c501419caa28"  # Painting/Vignette
TICK_SOUND = "43a90e52b9ef43ad93a6237ad4f5162f"  # the effect sound until the chores get their own
DISC = "c3099d92d17046edbe80bc6c54c512a5"  # UI/Shapes/Disc, the HUD's round sprite


def guid(namespace, name):
    """A stable asset id: regenerating content must not move any reference."""
    return hashlib.md5(("oddjobs/%s/%s" % (namespace, name)).encode()).hexdigest()


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


NO_ARG = object()  # None is a real argument (it clears a field), so "no argument" needs its own marker


def call(target, method, arg=NO_ARG):
    c = {"target": target, "method": method}
    if arg is not NO_ARG:
        c["arg"] = arg
    return c


def tick():
    """The level's own effect sound, played on every step."""
    return call(ref("", "AudioSource"), "Play")


def rnd(v):
    return [round(float(a), 4) for a in v]


def obj(name, pos=None, rot=None, scale=None, components=None, children=None, active=True, layer=None):
    """A scene object that writes only what differs from the defaults, so the files stay short."""
    o = {"name": name}
    if not active:
        o["active"] = False
    if layer is not None:
        o["layer"] = layer
    t = {}
    if pos is not None:
        t["position"] = rnd(pos)
    if rot is not None:
        t["rotation"] = rnd(rot)
    if scale is not None:
        t["scale"] = rnd(scale)
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def box_collider(size, center=(0, 0, 0), trigger=False):
    return {"type": "BoxCollider", "center": rnd(center), "size": rnd(size), "isTrigger": trigger}


def hint_marker(name):
    """The place a hint points at: an empty marker of the level's overlay canvas."""
    return ref("Canvas/Markers/" + name, "RectTransform")


def camera_data(view):
    return {"type": "CameraData", "m_targetPosition": rnd(view["pos"]), "m_targetEulerAngle": rnd(view["rot"]),
            "m_isMoveForce": False}


# --- UI ---------------------------------------------------------------------------------------------------

def node(name, components, children=None, active=True):
    n = {"name": name, "layer": UI_LAYER, "components": components}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def rect(anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0), pos=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "sizeDelta": list(size), "anchoredPosition": list(pos)}


def text(value, size, color="#FFFFFFFF", alignment="MiddleCenter", wrap=False):
    component = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": alignment,
                 "raycastTarget": False}
    if wrap:
        component["horizontalOverflow"] = "Wrap"
    return component


def image(color, sprite=None, raycast=False):
    component = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        component["sprite"] = sprite
    return component


# --- files ------------------------------------------------------------------------------------------------

def write(content, path, data):
    """Plain indented JSON under the content folder."""
    full = os.path.join(content, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as out:
        json.dump(data, out, indent=2, ensure_ascii=False)
        out.write("\n")


def compact(value, indent=0):
    """JSON with objects broken over lines and short lists of plain values kept on one line."""
    pad = "  " * indent
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = [pad + "  " + json.dumps(k, ensure_ascii=False) + ": " + compact(v, indent + 1) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(not isinstance(v, (dict, list)) for v in value):
            return "[" + ", ".join(json.dumps(v, ensure_ascii=False) for v in value) + "]"
        return "[\n" + ",\n".join(pad + "  " + compact(v, indent + 1) for v in value) + "\n" + pad + "]"
    if isinstance(value, float):
        return repr(round(value, 4))
    return json.dumps(value, ensure_ascii=False)


def write_compact(content, relative, data):
    """The compact layout above, for the big level prefabs that would be unreadable one number a line."""
    path = os.path.join(content, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(compact(data) + "\n")


def update_asset_block(content, owns, assets):
    """Replaces a generator's entries in content/assets.json with the ones it made now.

    owns(line) tells the generator's lines apart; assets are (guid, path, type, address). The new block
    goes where the old one stood, or at the end of the list the first time, so re-running a generator
    leaves the index as it was and other generators' blocks keep their places."""
    path = os.path.join(content, "assets.json")
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    start = next(i for i, line in enumerate(lines) if line.strip().startswith('"assets"'))
    end = max(i for i, line in enumerate(lines) if line.strip() == "]")
    entries = [line.rstrip(",") for line in lines[start + 1:end] if line.strip()]
    at = next((i for i, line in enumerate(entries) if owns(line)), len(entries))
    kept = [line for line in entries if not owns(line)]
    at -= sum(1 for line in entries[:at] if owns(line))
    ours = ['    {"guid": "%s", "path": "%s", "type": "%s", "address": "%s"}' % a for a in assets]
    body = kept[:at] + ours + kept[at:]
    lines[start + 1:end] = [e + ("," if i < len(body) - 1 else "") for i, e in enumerate(body)]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def print_listing(assets, levels):
    """For generators that leave content/assets.json to the developer: the index lines their files want
    and the ids of the sub-level prefabs, for the level catalogue."""
    print("content/assets.json should list:")
    for g, path, kind, address in assets:
        print('    {"guid": "%s", "path": "%s", "type": "%s", "address": "%s"},' % (g, path, kind, address))
    print_sub_levels(levels)


def print_sub_levels(levels):
    """The ids of the sub-level prefabs a generator made, for the level catalogue."""
    print("sub-level prefabs:")
    for name, g in levels:
        print("  ", name, g)
