#!/usr/bin/env python3
"""Builds the reward loop's content: the HUD's coin counter with the level number, the result screen's
panel (stars on an arc, the accuracy bar, the coins with the multiplier offer or a continue button),
the star sprite and its animations, the result screen's configurations, and the level number on the
start menu. Panels are cards and pills built from the HUD's disc sprite like the other panels, so they
keep their round ends at any size. Writes into content/ and adds what is new to content/assets.json as
one block at the end of its list. Run from the repository root:
    python3 tools/make_reward_panels.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_file import write_png  # noqa: E402
import content_json as cj  # noqa: E402
from content_json import ref, node, text, image, DISC  # noqa: E402

CONTENT = "content"

# Asset GUIDs. The two panel keys are the game's (UIPanels); the rest are fixed so the files can name
# each other.
COINS_PANEL = "15d617a8cbbb645e5bd1aa43a77f8057"
RESULT_PANEL = "007c4070b9869462dacbaf6f0a04eaed"
STAR_SPRITE = "6c1e0b7a3f5d4e2b9a8c7d6e5f4a3b21"
STAR_CONTROLLER = "7d2f1c8b4a6e4f3c8b9d0e1f2a3b4c52"
STAR_POP = "8e3a2d9c5b7f4a4d9c0e1f2a3b4c5d63"
STAR_ON = "9f4b3e0d6c8a4b5e8d1f2a3b4c5d6e74"
STAR_OFF = "a05c4f1e7d9b4c6f9e2a3b4c5d6e7f85"
RESULT_MODULE_CONFIG = "b16d5a2f8e0c4d7a8f3b4c5d6e7f8a96"
RESULT_INSTALLER = "c27e6b3a9f1d4e8b9a4c5d6e7f8a9ba7"
RESULT_SCREEN_CONFIG = "d38f7c4b0a2e4f9c8b5d6e7f8a9bacb8"
MULTIPLIERS_CONFIG = "e4908d5c1b3f4a0d9c6e7f8a9bacbdc9"

UI_PANEL_CONTROLLER = "da1cd389f9f74a15a02587afe6c39b5b"

NAVY = "#1B2A4AFF"
INK = "#2E3A59FF"
WHITE = "#FFFFFFFF"
GOLD = "#FFC93CFF"
GOLD_LIGHT = "#FFE58AFF"
GOLD_DARK = "#E0A21FFF"
ORANGE = "#FF7A59FF"
GREEN = "#3CC25AFF"
GREEN_DARK = "#2A9444FF"
BLUE = "#3A7BD5FF"
BLUE_DARK = "#2A5CA8FF"
TRACK = "#E3E8F2FF"
STAR_BACK = "#DCE2EEFF"


# ------------------------------------------------------------------------------------------ sprites
def star_distance(px, py, size):
    """Signed distance (in pixels) to a five-pointed star centred in a size x size square."""
    cx, cy = size / 2, size / 2 + size * 0.03
    outer, inner = size * 0.48, size * 0.48 * 0.5
    points = []
    for i in range(10):
        angle = math.pi / 2 + i * math.pi / 5
        r = outer if i % 2 == 0 else inner
        points.append((cx + r * math.cos(angle), cy - r * math.sin(angle)))
    inside = False
    best = float("inf")
    for i in range(10):
        ax, ay = points[i]
        bx, by = points[(i + 1) % 10]
        if (ay > py) != (by > py) and px < (bx - ax) * (py - ay) / (by - ay) + ax:
            inside = not inside
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
        best = min(best, math.hypot(px - (ax + t * dx), py - (ay + t * dy)))
    return -best if inside else best


def render_star(size):
    samples = [(i + 0.5) / 4 for i in range(4)]
    pixels = []
    for y in range(size):
        for x in range(size):
            covered = sum(1 for sy in samples for sx in samples if star_distance(x + sx, y + sy, size) <= 0)
            pixels.append((255, 255, 255, round(255 * covered / 16)))
    return pixels


# ---------------------------------------------------------------------------------------- objects
def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), size=(0, 0), pos=(0, 0)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
            "pivot": list(pivot), "sizeDelta": list(size), "anchoredPosition": list(pos)}


def stretch(inset=(0, 0), pos=(0, 0)):
    return rect((0, 0), (1, 1), size=(-inset[0], -inset[1]), pos=pos)


def pill(color, height):
    """Round ends and a plain middle: a pill filling its parent, `height` tall."""
    return [
        node("CapL", [rect((0, 0.5), pivot=(0, 0.5), size=(height, height)), image(color, DISC)]),
        node("CapR", [rect((1, 0.5), pivot=(1, 0.5), size=(height, height)), image(color, DISC)]),
        node("Middle", [stretch((height, 0)), image(color)]),
    ]


def card(color, corner):
    """A rounded rectangle filling its parent, with corners of `corner` pixels."""
    corners = [("CornerBL", (0, 0)), ("CornerBR", (1, 0)), ("CornerTL", (0, 1)), ("CornerTR", (1, 1))]
    parts = [node(name, [rect(anchor, pivot=anchor, size=(corner, corner)), image(color, DISC)]) for name, anchor in corners]
    parts.append(node("BarH", [stretch((0, corner)), image(color)]))
    parts.append(node("BarV", [stretch((corner, 0)), image(color)]))
    return parts


def button(name, size, pos, face, shade, label_nodes, anchor=(0.5, 0.5)):
    """A raised pill button: a darker copy under it, the face on top with its labels."""
    height = size[1]
    return [
        node(name + "Shadow", [rect(anchor, size=size, pos=(pos[0], pos[1] - 14))], pill(shade, height)),
        node(name, [rect(anchor, size=size, pos=pos), image("#00000000", raycast=True), {"type": "Button", "interactable": True}],
             pill(face, height) + label_nodes),
    ]


def coin_icon(name, size, pos=(0, 0), anchor=(0.5, 0.5), extra=None):
    inner = round(size * 0.68)
    return node(name, [rect(anchor, size=(size, size), pos=pos), image(GOLD_DARK, DISC)] + (extra or []), [
        node("Face", [rect(size=(size - 10, size - 10), pos=(0, 4)), image(GOLD, DISC)]),
        node("Ring", [rect(size=(inner, inner), pos=(0, 4)), image(GOLD_LIGHT, DISC)]),
        node("Core", [rect(size=(inner - 18, inner - 18), pos=(0, 4)), image(GOLD, DISC)]),
    ])


def panel_root(name, components, children, blocks=True, use_scale=False):
    animator = {"m_animator": ref("", "Animator")}
    if use_scale:
        animator["m_showConfig"] = {"m_useScale": True}
        animator["m_hideConfig"] = {"m_useScale": True}
    panel = dict(components[0])
    panel["m_animators"] = [animator]
    return node(name, [
        stretch(),
        {"type": "CanvasGroup", "alpha": 0, "interactable": blocks, "blocksRaycasts": blocks},
        {"type": "Animator", "controller": UI_PANEL_CONTROLLER, "updateMode": "UnscaledTime"},
        panel,
    ] + components[1:], children)


# ------------------------------------------------------------------------------------- coins panel
def coins_panel():
    level_pill = node("LevelPill", [rect((0, 1), pivot=(0, 1), size=(300, 110), pos=(40, -230))],
                      pill("#26385EFF", 110) + [
                          node("Label", [stretch((40, 0)), text("Level 1", 54),
                                         {"type": "LevelNumberText", "m_text": ref("SafeArea/LevelPill/Label", "Text"),
                                          "m_format": "Level {0}"}]),
                      ])
    # Wide enough for a balance of 99999.99 on one line; a longer one runs past the pill rather than wrapping.
    coins_pill = node("CoinsPill", [rect((1, 1), pivot=(1, 1), size=(400, 110), pos=(-40, -230))],
                      pill("#26385EFF", 110) + [
                          coin_icon("CoinIcon", 96, pos=(56, 0), anchor=(0, 0.5)),
                          node("Value", [rect((0, 0), (1, 1), pivot=(0, 0.5), size=(-130, 0), pos=(112, 0)),
                                         dict(text("0.00", 54, alignment="MiddleLeft"), horizontalOverflow="Overflow")]),
                      ])
    fly_coins = node("FlyCoins", [stretch()], [
        node("FlyCoin", [rect(size=(84, 84)), image(GOLD, DISC)], [
            node("Ring", [rect(size=(56, 56)), image(GOLD_LIGHT, DISC)]),
            node("Core", [rect(size=(40, 40)), image(GOLD, DISC)]),
        ], active=False),
    ])
    return panel_root("CoinsPanel", [
        {"type": "CoinsPanel", "m_coinsValue": ref("SafeArea/CoinsPill/Value", "Text"),
         "m_targetTag": ref("SafeArea/CoinsPill/CoinIcon", "Transform"),
         "m_coinElement": ref("FlyCoins", "ImagePool")},
    ], [
        node("SafeArea", [stretch(), {"type": "CanvasSafeArea"}], [level_pill, coins_pill]),
        dict(fly_coins, components=fly_coins["components"] + [{"type": "ImagePool", "m_proto": ref("FlyCoins/FlyCoin", "Image")}]),
    ], blocks=False)


# ------------------------------------------------------------------------------------ result panel
def star_cell():
    return node("Star", [rect(size=(180, 180)),
                         {"type": "Animator", "controller": STAR_CONTROLLER},
                         {"type": "UIStarElement", "m_starAnimator": ref("Card/Stars/Star", "Animator"),
                          "m_activeObjects": [ref("Card/Stars/Star/Fill")], "m_inactiveObjects": []}], [
        node("Back", [rect(size=(180, 180)), image(STAR_BACK, STAR_SPRITE)]),
        node("Fill", [rect(size=(180, 180)), image(GOLD, STAR_SPRITE)], [
            node("Shine", [rect(size=(100, 100), pos=(0, -4)), image(GOLD_LIGHT, STAR_SPRITE)]),
        ]),
    ])


def widget_root(name, size, pos, widget, children):
    widget = dict(widget)
    widget["m_uiPanelAnimator"] = {"m_animator": ref("Card/" + name, "Animator")}
    return node(name, [rect(size=size, pos=pos),
                       {"type": "CanvasGroup", "alpha": 0, "interactable": True, "blocksRaycasts": True},
                       {"type": "Animator", "controller": UI_PANEL_CONTROLLER, "updateMode": "UnscaledTime"},
                       widget], children)


def accuracy_widget():
    bar_height = 70
    return widget_root("Accuracy", (760, 300), (0, -40), {
        "type": "AccuracyWidget",
        "m_progressSlider": ref("Card/Accuracy/Bar", "Slider"),
        "m_progressValueText": ref("Card/Accuracy/Value", "Text"),
        "m_progressValueTextFormat": "{0:0}%",
    }, [
        node("Value", [rect(size=(760, 150), pos=(0, 70)), text("0%", 120, INK)]),
        node("Bar", [rect(size=(700, bar_height), pos=(0, -60)),
                     {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0, "interactable": False,
                      "fillRect": ref("Card/Accuracy/Bar/FillArea/Fill", "RectTransform")}], [
            node("Track", [stretch()], pill(TRACK, bar_height)),
            node("FillArea", [stretch()], [
                node("Fill", [rect((0, 0), (0, 1), pivot=(0, 0.5))], pill(GREEN, bar_height)),
            ]),
        ]),
    ])


def money_widget():
    offer = node("Offer", [rect(size=(760, 420), pos=(0, -190))],
                 button("Claim", (640, 190), (0, 90), GREEN, GREEN_DARK, [
                     node("Title", [rect(size=(300, 110), pos=(40, 22)), text("x2", 96)]),
                     node("Play", [rect(size=(96, 96), pos=(-170, 10)), image("#FFFFFF40", DISC)], [
                         node("Glyph", [rect(size=(44, 44), pos=(4, 0)), text(">", 52)]),
                     ]),
                     node("Caption", [rect(size=(560, 50), pos=(40, -52)), text("watch a video", 36, "#FFFFFFDD")]),
                 ]) + [
                     node("Decline", [rect(size=(460, 110), pos=(0, -110)), image("#00000000", raycast=True),
                                      {"type": "Button", "interactable": True}], [
                         node("Label", [stretch(), text("No, thanks", 52, "#8792A8FF")]),
                     ]),
                 ])
    plain = node("Plain", [rect(size=(760, 420), pos=(0, -190))],
                 button("Continue", (640, 190), (0, 60), GREEN, GREEN_DARK, [
                     node("Label", [stretch(), text("Continue", 76)]),
                 ]))
    return widget_root("Money", (760, 640), (0, -110), {
        "type": "MoneyProfitWidget",
        "m_moneyProfitLayoutGroup": ref("Card/Money/Amount", "HorizontalLayoutGroup"),
        "m_moneyProfitText": ref("Card/Money/Amount/Value", "Text"),
        "m_multiplierRectTransform": ref("Card/Money/Offer", "RectTransform"),
        "m_multiplierYesButton": ref("Card/Money/Offer/Claim", "Button"),
        "m_multiplierYesTitleText": ref("Card/Money/Offer/Claim/Title", "Text"),
        "m_multiplierNoButton": ref("Card/Money/Offer/Decline", "Button"),
        "m_noMultiplierRectTransform": ref("Card/Money/Plain", "RectTransform"),
        "m_noMultiplierContinue": ref("Card/Money/Plain/Continue", "Button"),
    }, [
        node("Amount", [rect(size=(700, 170), pos=(0, 150)),
                        {"type": "HorizontalLayoutGroup", "spacing": 24, "childAlignment": "MiddleCenter",
                         "childControlWidth": False, "childControlHeight": False,
                         "childForceExpandWidth": False, "childForceExpandHeight": False}], [
            coin_icon("Coin", 140),
            node("Value", [rect(size=(240, 170)), text("0", 130, INK, alignment="MiddleLeft")]),
        ]),
        offer,
        plain,
    ])


def result_panel():
    stars = node("Stars", [rect(size=(660, 260), pos=(0, 300)),
                           {"type": "StarsWidget", "m_uiCurveLayoutGroup": ref("Card/Stars", "UICurveLayoutGroup"),
                            "m_animationStarsDelay": 0.5, "m_animationStarDelay": 0.2},
                           {"type": "UICurveLayoutGroup", "m_curveStepsCount": 50,
                            "m_animationCurve": [
                                {"time": 0, "value": 0.3, "inTangent": 0, "outTangent": 1.6},
                                {"time": 0.5, "value": 0.7, "inTangent": 0, "outTangent": 0},
                                {"time": 1, "value": 0.3, "inTangent": -1.6, "outTangent": 0}]}],
                 [star_cell()])
    ribbon = node("Ribbon", [rect((0.5, 1), size=(800, 170))], pill(ORANGE, 170) + [
        node("Title", [stretch((80, 10)), text("Level complete!", 68, wrap=True)]),
    ])
    return panel_root("ResultPanel", [
        {"type": "ResultPanel",
         "m_titleText": ref("Card/Ribbon/Title", "Text"),
         "m_titleAccuracyText": "Accuracy",
         "m_titleTakeMoneyText": "Level complete!",
         "m_starsPanel": ref("Card/Stars", "StarsWidget"),
         "m_accuracyPanel": ref("Card/Accuracy", "AccuracyWidget"),
         "m_moneyProfitPanel": ref("Card/Money", "MoneyProfitWidget"),
         "m_coinsSource": ref("Card/Money/Amount/Coin", "Transform")},
    ], [
        node("Shade", [stretch(), image("#1B2A4AB3", raycast=True)]),
        node("Card", [rect(size=(920, 1120), pos=(0, -70))], [
            node("Shadow", [stretch(pos=(0, -18))], card("#2A3552FF", 144)),
        ] + card(WHITE, 144) + [
            ribbon,
            stars,
            accuracy_widget(),
            money_widget(),
        ]),
    ], use_scale=True)


# --------------------------------------------------------------------------------- star animations
def clip(name, length, curves):
    return {"name": name, "length": length, "loop": False, "curves": curves}


def key_curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": [{"time": t, "value": v} for t, v in keys]}


def star_clips():
    scale_pop = [(0, 0.2), (0.18, 1.25), (0.32, 0.95), (0.42, 1)]
    pop = clip("StarPop", 0.42, [key_curve(p, "Image.color.a", [(0, 0), (0.12, 1)]) for p in ("Fill", "Fill/Shine")] +
               [key_curve("Fill", "localScale." + axis, scale_pop) for axis in "xy"])
    on = clip("StarOn", 0, [key_curve(p, "Image.color.a", [(0, 1)]) for p in ("Fill", "Fill/Shine")] +
              [key_curve("Fill", "localScale." + axis, [(0, 1)]) for axis in "xy"])
    off = clip("StarOff", 0, [key_curve(p, "Image.color.a", [(0, 0)]) for p in ("Fill", "Fill/Shine")] +
               [key_curve("Fill", "localScale." + axis, [(0, 1)]) for axis in "xy"])
    return pop, on, off


def star_controller():
    def to(state, trigger):
        return {"to": state, "conditions": [{"param": trigger, "op": "if"}], "canTransitionToSelf": True}
    return {
        "name": "Star",
        "parameters": [{"name": "show", "type": "trigger"}, {"name": "showForce", "type": "trigger"},
                       {"name": "hideForce", "type": "trigger"}],
        "layers": [{
            "name": "Base",
            "defaultState": "off",
            "states": [
                {"name": "off", "clip": "Clips/UI/StarOff"},
                {"name": "pop", "clip": "Clips/UI/StarPop",
                 "transitions": [{"to": "on", "hasExitTime": True, "exitTime": 1}]},
                {"name": "on", "clip": "Clips/UI/StarOn"},
            ],
            "anyStateTransitions": [to("pop", "show"), to("on", "showForce"), to("off", "hideForce")],
        }],
    }


# ------------------------------------------------------------------------------------------ configs
def configs():
    return {
        "configs/ResultScreenModule.json": {
            "type": "LoadingModuleConfig", "m_name": "ResultScreenModule", "m_loadMode": "LoadOnStart",
            "m_installer": RESULT_INSTALLER, "m_configs": [RESULT_SCREEN_CONFIG, MULTIPLIERS_CONFIG]},
        "configs/ResultScreenInstaller.json": {"type": "ResultScreen.Installer"},
        "configs/ResultScreenConfig.json": {"type": "ResultScreenConfig", "ShowAccuracyStage": True},
        # Offers from the second level on: x3 on the first try, x2 once declined; past the list every
        # other level offers one.
        "configs/LevelMultipliersConfig.json": {
            "type": "LevelMultipliersConfig",
            "m_levelMultipliersItems": [{"m_level": 1, "m_multipliers": [3, 2]},
                                        {"m_level": 3, "m_multipliers": [2]}],
            "m_showMultiplierEachLevel": 2},
    }


# ------------------------------------------------------------------------------------ start menu
def add_menu_level_number(menu):
    """The start menu names the level its button plays, between the logo and the button."""
    label = node("LevelNumber", [rect(size=(620, 120), pos=(0, -60)), text("Level 1", 84, NAVY),
                                 {"type": "LevelNumberText", "m_text": ref("LevelNumber", "Text"), "m_format": "Level {0}"}])
    children = [c for c in menu["children"] if c.get("name") != "LevelNumber"]
    at = next(i for i, c in enumerate(children) if c.get("name") == "StartButton")
    children.insert(at, label)
    menu["children"] = children
    return menu


# ------------------------------------------------------------------------------------------- output
def write(path, data):
    cj.write(CONTENT, path, data)


ASSETS = [
    (COINS_PANEL, "prefabs/UI/Game/CoinsPanel.prefab.json", "prefab", "UI/Game/CoinsPanel", ["UI"]),
    (RESULT_PANEL, "prefabs/UI/ResultScreen/ResultPanel.prefab.json", "prefab", "UI/ResultScreen/ResultPanel", ["UI"]),
    (STAR_SPRITE, "textures/ui/Star.png", "texture", "UI/Shapes/Star", None),
    (STAR_CONTROLLER, "anim/ui/Star.controller.json", "animator", "Animators/UI/Star", None),
    (STAR_POP, "anim/ui/StarPop.anim.json", "clip", "Clips/UI/StarPop", None),
    (STAR_ON, "anim/ui/StarOn.anim.json", "clip", "Clips/UI/StarOn", None),
    (STAR_OFF, "anim/ui/StarOff.anim.json", "clip", "Clips/UI/StarOff", None),
    (RESULT_MODULE_CONFIG, "configs/ResultScreenModule.json", "config", "Configs/ResultScreenModule", None),
    (RESULT_INSTALLER, "configs/ResultScreenInstaller.json", "config", "Configs/ResultScreenInstaller", None),
    (RESULT_SCREEN_CONFIG, "configs/ResultScreenConfig.json", "config", "Configs/ResultScreenConfig", None),
    (MULTIPLIERS_CONFIG, "configs/LevelMultipliersConfig.json", "config", "Configs/LevelMultipliersConfig", None),
]


def add_assets():
    path = os.path.join(CONTENT, "assets.json")
    with open(path) as f:
        lines = f.read().split("\n")
    known = "\n".join(lines)
    new = []
    for guid, file, kind, address, labels in ASSETS:
        if guid in known:
            continue
        entry = {"guid": guid, "path": file, "type": kind, "address": address}
        if labels:
            entry["labels"] = labels
        new.append("    " + json.dumps(entry))
    if not new:
        return
    close = max(i for i, line in enumerate(lines) if line.strip() == "]")
    last = close - 1
    while not lines[last].strip():
        last -= 1
    lines[last] = lines[last].rstrip().rstrip(",") + ","
    lines[last + 1:close] = [",\n".join(new)]
    with open(path, "w") as f:
        f.write("\n".join(lines))


def main():
    write_png(os.path.join(CONTENT, "textures/ui/Star.png"), 128, 128, render_star(128))
    write("prefabs/UI/Game/CoinsPanel.prefab.json", coins_panel())
    write("prefabs/UI/ResultScreen/ResultPanel.prefab.json", result_panel())
    pop, on, off = star_clips()
    write("anim/ui/StarPop.anim.json", pop)
    write("anim/ui/StarOn.anim.json", on)
    write("anim/ui/StarOff.anim.json", off)
    write("anim/ui/Star.controller.json", star_controller())
    for path, data in configs().items():
        write(path, data)
    menu_path = os.path.join(CONTENT, "prefabs/UI/Flow/MenuPanel.prefab.json")
    with open(menu_path) as f:
        menu = json.load(f)
    write("prefabs/UI/Flow/MenuPanel.prefab.json", add_menu_level_number(menu))
    add_assets()


if __name__ == "__main__":
    main()
