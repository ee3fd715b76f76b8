#!/usr/bin/env python3
"""Adds the settings button and the settings card to the HUD (content/prefabs/UI/Game/GamePanel.prefab.json).

The button (a round gear, top right under the task banner) opens the card; the card has one switch per
setting (Sound, Music, Vibration) whose label tells its state, and a Close button. The SettingsPanel
component on the card does the switching; each button also clicks audibly (ButtonClickSound).
It also gives every button of the flow panels, the HUD and the message boards its click sound.
Running it again replaces what it added before and leaves the rest of the files as they are. Run from
the repository root:
    python3 tools/make_settings_panel.py
"""
import glob
import hashlib
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_file import write_png  # noqa: E402
from content_json import node, rect, DISC, text as text_component  # noqa: E402

PANEL = os.path.join("content", "prefabs", "UI", "Game", "GamePanel.prefab.json")
INK = "#2E3A59FF"
ACCENT = "#3A7BD5FF"
CARD = "SafeArea/Settings"
ICON_PATH = "textures/ui/SettingsGear.png"
ICON = hashlib.md5(b"oddjobs/ui/SettingsGear").hexdigest()


def gear(px, py):
    """Inside (<= 0) for a gear of eight teeth round a hole, on a 128 x 128 canvas."""
    dx, dy = px - 64, py - 64
    r = math.hypot(dx, dy)
    angle = math.atan2(dy, dx)
    # Teeth: a square wave round the rim, its corners softened so the outline stays smooth.
    tooth = 0.5 + 0.5 * math.tanh(4.0 * math.cos(8 * angle))
    outer = 40 + 16 * tooth
    return max(r - outer, 17 - r)


def write_icon():
    """The settings button's gear, white (the image tints it), anti-aliased by 4x4 supersampling."""
    samples = [(i + 0.5) / 4 for i in range(4)]
    pixels = []
    for y in range(128):
        for x in range(128):
            covered = sum(1 for sy in samples for sx in samples if gear(x + sx, y + sy) <= 0)
            pixels.append((255, 255, 255, round(255 * covered / 16)))
    write_png(os.path.join("content", ICON_PATH), 128, 128, pixels)
    print("wrote", ICON_PATH, "- content/assets.json line:")
    print('    {"guid": "%s", "path": "%s", "type": "texture", "address": "UI/Icons/SettingsGear"},' % (ICON, ICON_PATH))


def centred(size, pos):
    return rect((0.5, 0.5), (0.5, 0.5), size, pos)


def fill():
    return rect()


def label(text, size, color="#FFFFFFFF"):
    return node("Label", [fill(), text_component(text, size, color)])


def button(name, size, pos, color, text, text_size, method, text_color="#FFFFFFFF", sprite=None, rect_t=None):
    image = {"type": "Image", "color": color, "raycastTarget": True}
    if sprite:
        image["sprite"] = sprite
    return node(name, [
        rect_t or centred(size, pos),
        image,
        {"type": "Button", "interactable": True,
         "onClick": [{"target": {"ref": CARD, "component": "SettingsPanel"}, "method": method}]},
        {"type": "ButtonClickSound", "soundName": "SfxBtn"},
    ], [label(text, text_size, text_color)])


# The HUD lets presses through to the game; these controls take their own (HudControlGroup).
def takes_presses():
    return [{"type": "CanvasGroup", "alpha": 1, "interactable": True, "blocksRaycasts": True,
             "ignoreParentGroups": True}, {"type": "HudControlGroup"}]


def settings_button():
    # Under the banner's right end: clear of the chores, which play in the middle of the screen.
    made = button("SettingsButton", (128, 128), (-36, -228), "#FFFFFFFF", "", 72, "Open", INK, DISC,
                  rect((1, 1), (1, 1), (128, 128), (-36, -228), pivot=(1, 1)))
    made["components"][1:1] = takes_presses()
    made["children"] = [node("Icon", [centred((84, 84), (0, 0)),
                                      {"type": "Image", "sprite": ICON, "color": INK, "raycastTarget": False}])]
    return made


def settings_card():
    switches = [("Sound", "ToggleSound", 150), ("Music", "ToggleMusic", 10), ("Vibration", "ToggleVibration", -130)]
    card_children = [node("Title", [centred((640, 110), (0, 280)),
                                    {"type": "Text", "text": "Settings", "fontSize": 64, "color": INK,
                                     "alignment": "MiddleCenter", "raycastTarget": False}])]
    for name, method, y in switches:
        card_children.append(button(name, (600, 116), (0, y), ACCENT, name + ": On", 50, method))
    card_children.append(button("Close", (360, 104), (0, -275), "#8A94A6FF", "Close", 46, "Close"))
    card = node("Card", [centred((760, 720), (0, 0)), {"type": "Image", "color": "#FFFFFFFF", "raycastTarget": True}],
                card_children)
    return node("Settings", [
        fill(),
        *takes_presses(),
        # The dimmed backdrop takes the presses meant for the game while the card is open.
        {"type": "Image", "color": "#10182A99", "raycastTarget": True},
        {"type": "SettingsPanel",
         "m_soundLabel": {"ref": CARD + "/Card/Sound/Label", "component": "Text"},
         "m_musicLabel": {"ref": CARD + "/Card/Music/Label", "component": "Text"},
         "m_vibrationLabel": {"ref": CARD + "/Card/Vibration/Label", "component": "Text"}},
    ], [card], active=False)


def add_click_sounds(path):
    """A ButtonClickSound next to every Button that has none yet."""
    with open(path) as f:
        data = json.load(f)
    added = [0]

    def walk(n):
        if isinstance(n, dict):
            comps = n.get("components")
            if isinstance(comps, list):
                types = [c.get("type") for c in comps if isinstance(c, dict)]
                if "Button" in types and "ButtonClickSound" not in types:
                    comps.insert(types.index("Button") + 1, {"type": "ButtonClickSound", "soundName": "SfxBtn"})
                    added[0] += 1
            for v in n.values():
                walk(v)
        elif isinstance(n, list):
            for v in n:
                walk(v)

    walk(data)
    if added[0]:
        with open(path, "w") as f:
            json.dump(data, f, indent=2, ensure_ascii=False)
            f.write("\n")
        print("gave %d button(s) a click sound in %s" % (added[0], path))


def main():
    write_icon()
    with open(PANEL) as f:
        panel = json.load(f)
    safe_area = next(c for c in panel["children"] if c["name"] == "SafeArea")
    kept = [c for c in safe_area.get("children", []) if c["name"] not in ("SettingsButton", "Settings")]
    safe_area["children"] = kept + [settings_button(), settings_card()]
    with open(PANEL, "w") as f:
        json.dump(panel, f, indent=2, ensure_ascii=False)
        f.write("\n")
    print("wrote", PANEL)
    for folder in ("Flow", "Game", "MessageBoards"):
        for path in sorted(glob.glob(os.path.join("content", "prefabs", "UI", folder, "*.prefab.json"))):
            add_click_sounds(path)


if __name__ == "__main__":
    main()
