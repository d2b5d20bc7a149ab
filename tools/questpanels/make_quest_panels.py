#!/usr/bin/env python3
"""Writes the art and the templates of the quest list (DramaTaskPanel) and the chapter reward panel.

Run from the repository root: python3 tools/questpanels/make_quest_panels.py
The economy bar and the reward cell are copied from the lives and win panels, so every bar and every reward
of the game look the same. Layout units are the canvas's reference units (1440 x 2560)."""
import copy
import json
import os

SUNDRY = "Assets/Bundles/atlas/sundry"
DRAMA = "Assets/Bundles/prefab_ui_drama"
TILE = "Assets/Bundles/prefab_ui_tile"
INK = "#2D2A4A"
BROWN = "#8A5A2B"
PURPLE = "#7464E8"
GREEN = "#45C46B"
RED = "#F0625A"
DIGITS = [f"atlas/sundry/num_{d}" for d in range(10)]


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def svg(name, w, h, body, border=None):
    write(os.path.join(SUNDRY, name + ".svg"),
          f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{body}</svg>\n')
    if border is not None:
        write(os.path.join(SUNDRY, name + ".sprite.json"), json.dumps({"border": border}) + "\n")


def art():
    # A quest's card: white, rounded, a soft shadow under it.
    svg("Quest_Card", 160, 160,
        '<defs><linearGradient id="c" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="#FFFFFF"/>'
        '<stop offset="100%" stop-color="#FFF6EA"/></linearGradient></defs>'
        '<rect x="6" y="12" width="148" height="142" rx="44" fill="#8A5A2B" opacity="0.16"/>'
        '<rect x="6" y="6" width="148" height="142" rx="44" fill="url(#c)" stroke="#F1DFC4" stroke-width="4"/>',
        border=[56, 56, 56, 56])
    # The round plate behind a quest's icon.
    svg("Quest_IconPlate", 200, 200,
        '<defs><radialGradient id="p" cx="50%" cy="40%" r="60%"><stop offset="0%" stop-color="#FFF3C9"/>'
        '<stop offset="100%" stop-color="#FFD98A"/></radialGradient></defs>'
        '<circle cx="100" cy="104" r="90" fill="#C98A2E" opacity="0.25"/>'
        '<circle cx="100" cy="98" r="90" fill="url(#p)" stroke="#FFFFFF" stroke-width="8"/>')
    # The finish stamp: a green seal with a white tick; drawn round as the mark fills.
    svg("Quest_Done", 200, 200,
        '<defs><linearGradient id="d" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="#7BE08F"/>'
        '<stop offset="100%" stop-color="#2FA957"/></linearGradient></defs>'
        '<circle cx="100" cy="100" r="92" fill="url(#d)" stroke="#FFFFFF" stroke-width="10"/>'
        '<circle cx="100" cy="100" r="70" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-dasharray="10 9"'
        ' opacity="0.7"/>'
        '<path d="M58,102 L88,132 L144,72" fill="none" stroke="#FFFFFF" stroke-width="20" stroke-linecap="round"'
        ' stroke-linejoin="round"/>')
    # The percent sign in the digits' style.
    svg("num_percent", 56, 64,
        '<g fill="none" stroke-linecap="round"><g stroke="#2D2A4A" stroke-width="15">'
        '<circle cx="15" cy="16" r="7"/><circle cx="41" cy="48" r="7"/><path d="M42 10 L14 54"/></g>'
        '<g stroke="#FFFFFF" stroke-width="6"><circle cx="15" cy="16" r="7"/><circle cx="41" cy="48" r="7"/>'
        '<path d="M42 10 L14 54"/></g></g>')
    # The story screen's quest button: an open storybook with a ribbon marker.
    svg("Icon_Quest", 128, 128,
        '<path d="M14,30 Q40,18 64,30 L64,110 Q40,98 14,110 Z" fill="#FFF6EA" stroke="#FFFFFF" stroke-width="4"'
        ' stroke-linejoin="round"/>'
        '<path d="M114,30 Q88,18 64,30 L64,110 Q88,98 114,110 Z" fill="#FFE7C2" stroke="#FFFFFF" stroke-width="4"'
        ' stroke-linejoin="round"/>'
        '<path d="M24,46 Q40,40 54,46 M24,62 Q40,56 54,62 M24,78 Q40,72 54,78" fill="none" stroke="#C9A77A"'
        ' stroke-width="4" stroke-linecap="round"/>'
        '<path d="M80,26 L80,64 L90,56 L100,64 L100,22" fill="#F0625A"/>')
    # The marker on the quest button while a quest can be played.
    svg("Icon_Hint", 80, 80,
        '<circle cx="40" cy="42" r="34" fill="#9E2E2A" opacity="0.35"/>'
        '<circle cx="40" cy="38" r="34" fill="#F0625A" stroke="#FFFFFF" stroke-width="6"/>'
        '<rect x="35" y="18" width="10" height="26" rx="5" fill="#FFFFFF"/><circle cx="40" cy="54" r="6" fill="#FFFFFF"/>')
    # Rays behind the reward panel's title.
    rays = "".join(
        f'<path d="M200,200 L{200 + 190 * __import__("math").cos(a * 0.3927):.1f},'
        f'{200 + 190 * __import__("math").sin(a * 0.3927):.1f} L{200 + 190 * __import__("math").cos(a * 0.3927 + 0.2):.1f},'
        f'{200 + 190 * __import__("math").sin(a * 0.3927 + 0.2):.1f} Z" fill="#FFE98A" opacity="0.55"/>'
        for a in range(16))
    svg("Reward_Rays", 400, 400,
        '<defs><radialGradient id="g" cx="50%" cy="50%" r="50%"><stop offset="0%" stop-color="#FFF7D6"/>'
        '<stop offset="100%" stop-color="#FFF7D6" stop-opacity="0"/></radialGradient></defs>'
        f'{rays}<circle cx="200" cy="200" r="200" fill="url(#g)"/>')


def rect(anchor_min, anchor_max, pos, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
                                                 "pivot": list(pivot), "anchoredPosition": list(pos),
                                                 "sizeDelta": list(size)}}


def centre(pos, size, pivot=(0.5, 0.5)):
    return rect((0.5, 0.5), (0.5, 0.5), pos, size, pivot)


def stretch():
    return rect((0, 0), (1, 1), (0, 0), (0, 0))


def image(sprite=None, color="#FFFFFF", raycast=False, **extra):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    fields.update(extra)
    return {"type": "Image", "fields": fields}


def text(value, size, color="#FFFFFF", bold=True, align="MiddleCenter", key=None, kind=0, wrap=False, fit=None):
    """fit=(smallest, largest): the text shrinks within those sizes to keep to one line, then wraps."""
    comps = [{"type": "Text", "fields": {"text": value, "fontSize": size, "color": color, "alignment": align,
                                         "bold": bold, "raycastTarget": False,
                                         "horizontalOverflow": "Wrap" if wrap else "Overflow",
                                         "verticalOverflow": "Overflow"}}]
    if fit:
        comps[0]["fields"].update({"bestFit": True, "bestFitMinSize": fit[0], "bestFitMaxSize": fit[1],
                                   "bestFitOneLineFirst": True})
    if key:
        comps.append({"type": "LocalizationText", "fields": {"LocalizationKey": key, "TextType": kind}})
    return comps


def node(name, components, children=(), active=True):
    n = {"name": name, "components": components}
    if not active:
        n["active"] = False
    if children:
        n["children"] = list(children)
    return n


def number(name, pos, size, digit_size=(48, 64), last_symbol=None, spacing=-4):
    fields = {"NumberSprites": DIGITS, "ImageElement": "./Digit", "ImageRoot": ".", "Layout": "."}
    children = [node("Digit", [centre((0, 0), digit_size), image(DIGITS[0])], active=False)]
    if last_symbol:
        fields["LastSymbol"] = "./Percent"
        children.append(node("Percent", [centre((0, 0), (56, 64)), image(last_symbol)]))
    return node(name, [centre(pos, size),
                       {"type": "HorizontalLayoutGroup",
                        "fields": {"spacing": spacing, "childAlignment": "MiddleCenter", "childControlWidth": False,
                                   "childControlHeight": False, "childForceExpandWidth": False,
                                   "childForceExpandHeight": False, "childScaleWidth": True,
                                   "childScaleHeight": True}},
                       {"type": "ImageNumber", "fields": fields}], children)


def find(tree, name):
    if tree["name"] == name:
        return tree
    for child in tree.get("children", []):
        found = find(child, name)
        if found:
            return found
    return None


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def economy_bar():
    # The lives panel's bar: the same place and look over every story-screen panel.
    return copy.deepcopy(find(load(os.path.join(DRAMA, "LifePanel.prefab.json")), "CurrencyCount"))


def task_item():
    # The card scales (Board); the item itself keeps its place in the list.
    card_w, card_h = 1120, 250
    board = node("Board", [centre((0, 0), (card_w, card_h)), image("atlas/sundry/Quest_Card", type="Sliced")], [
        node("IconPlate", [rect((0, 0.5), (0, 0.5), (140, 0), (196, 196)), image("atlas/sundry/Quest_IconPlate")], [
            node("TaskIconImage", [centre((0, 4), (140, 140)), image("atlas/sundry/Quest_Star", preserveAspect=True)]),
        ]),
        node("TaskName", [rect((0, 0.5), (0, 0.5), (262, 0), (470, 200), pivot=(0, 0.5))]
             + text("", 58, INK, align="MiddleLeft", wrap=True, fit=(44, 58))),
        node("ExecuteButton", [rect((1, 0.5), (1, 0.5), (-190, 0), (300, 150)),
                               image("atlas/sundry/Button_Pill", GREEN, True, type="Sliced"),
                               {"type": "ReactiveButton", "fields": {"transition": "None"}}], [
            node("CostIconRect", [centre((-66, 6), (78, 72)), image("atlas/sundry/Icon_Coin", preserveAspect=True)]),
            number("Cost", (30, 6), (170, 70), digit_size=(40, 54)),
            node("Text_Go", [centre((0, 6), (280, 120))] + text("Go", 64, key="DramaTask_Go", kind=5, fit=(40, 64))),
        ]),
        node("FinishMark", [rect((1, 0.5), (1, 0.5), (-190, 0), (170, 170)),
                            image("atlas/sundry/Quest_Done", type="Filled", fillMethod="Radial360", fillOrigin=2,
                                  fillAmount=0)]),
    ])
    graphics = ["./Board", "./Board/IconPlate", "./Board/IconPlate/TaskIconImage", "./Board/TaskName",
                "./Board/ExecuteButton", "./Board/ExecuteButton/CostIconRect", "./Board/ExecuteButton/Text_Go",
                "./Board/FinishMark"]
    return node("ItemTempelate", [
        rect((0.5, 1), (0.5, 1), (0, 0), (card_w, card_h + 20), pivot=(0.5, 1)),
        {"type": "DramaTaskItem", "fields": {
            "Graphics": graphics, "Board": "./Board", "TaskIconImage": "./Board/IconPlate/TaskIconImage",
            "TaskName": "./Board/TaskName", "ExecuteButton": "./Board/ExecuteButton",
            "CostIconRect": "./Board/ExecuteButton/CostIconRect", "Cost": "./Board/ExecuteButton/Cost",
            "Text_Go": "./Board/ExecuteButton/Text_Go", "FinishMark": "./Board/FinishMark"}},
    ], [board], active=False)


def task_panel():
    body_w, body_h = 1280, 2000
    progress = node("Progress", [rect((0.5, 1), (0.5, 1), (0, -250), (1160, 190))], [
        node("Plate", [stretch(), image("atlas/sundry/Bubble_Round", "#F6E7CF", type="Sliced")]),
        node("Track", [rect((0, 0.5), (0, 0.5), (50, -8), (656, 76), pivot=(0, 0.5)),
                       image("atlas/sundry/Bar_Track", type="Sliced")], [
            node("Fill", [rect((0, 0.5), (0, 0.5), (14, 0), (0, 49), pivot=(0, 0.5)),
                          image("atlas/sundry/Bar_Fill", type="Sliced")]),
        ]),
        number("Percentage", (250, -8), (220, 80)),
        node("ChapterGift", [rect((1, 0.5), (1, 0.5), (-90, 4), (150, 150)),
                             image("atlas/sundry/Icon_Gift", preserveAspect=True)]),
    ])
    # Percentage sits right of the bar; its number carries the percent sign after the digits.
    progress["children"][2] = number("Percentage", (282, -8), (240, 80), last_symbol="atlas/sundry/num_percent")
    scroll = node("ScrollRect", [rect((0, 0), (1, 1), (0, -120), (-80, -640)),
                                 {"type": "ScrollRect", "fields": {"content": "./Viewport/ItemRoot",
                                                                    "viewport": "./Viewport", "horizontal": False,
                                                                    "vertical": True}}], [
        node("Viewport", [stretch(), {"type": "RectMask", "fields": {}}], [
            node("ItemRoot", [rect((0, 1), (1, 1), (0, 0), (0, 0), pivot=(0.5, 1)),
                              {"type": "VerticalLayoutGroup",
                               "fields": {"spacing": 24, "childAlignment": "UpperCenter", "childControlWidth": False,
                                          "childControlHeight": False, "childForceExpandWidth": False,
                                          "childForceExpandHeight": False, "padding": [0, 0, 16, 16]}},
                              {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}],
                 [task_item()]),
        ]),
    ])
    scale_root = node("ScaleRoot", [centre((0, -60), (body_w, body_h))], [
        node("Body", [stretch(), image("atlas/sundry/Panel_Cream", raycast=True, type="Sliced")]),
        node("TitlePlate", [rect((0.5, 1), (0.5, 1), (0, 0), (640, 150)),
                            image("atlas/sundry/Button_Pill", PURPLE, type="Sliced")], [
            node("Title", [centre((0, 8), (600, 120))] + text("Story", 78, key="DramaTask_Title")),
        ]),
        node("CloseButton", [rect((1, 1), (1, 1), (-40, -40), (120, 132)),
                             image("atlas/sundry/Button_Round", RED, True),
                             {"type": "ReactiveButton", "fields": {"transition": "None"}}], [
            node("Cross", [centre((0, 6), (64, 64)), image("atlas/story/Cross")]),
        ]),
        progress,
        scroll,
        node("NotTaskNote", [centre((0, -80), (1000, 400))]
             + text("", 58, BROWN, key="DramaTask_None", wrap=True), active=False),
    ])
    return node("DramaTaskPanel", [stretch(), {"type": "DramaTaskPanel", "fields": {
        "ScaleRoot": "ScaleRoot", "CurrencyCount": "CurrencyCount",
        "ItemRoot": "ScaleRoot/ScrollRect/Viewport/ItemRoot", "ScrollRect": "ScaleRoot/ScrollRect",
        "ItemTempelate": "ScaleRoot/ScrollRect/Viewport/ItemRoot/ItemTempelate",
        "CloseButton": "ScaleRoot/CloseButton", "ChapterGift": "ScaleRoot/Progress/ChapterGift",
        "ChapterProgressSliderValue": "ScaleRoot/Progress/Track/Fill",
        "ChapterProgressPercentage": "ScaleRoot/Progress/Percentage", "NotTaskNote": "ScaleRoot/NotTaskNote"}}], [
        node("Mask", [stretch(), image(color="#1A1030A0", raycast=True)]),
        economy_bar(),
        scale_root,
    ])


def reward_panel():
    win = load(os.path.join(TILE, "WinPanel.prefab.json"))
    cell = copy.deepcopy(find(win, "RewardItemTemplete"))
    scale_root = node("ScaleRoot", [centre((0, -40), (1200, 1300))], [
        node("Rays", [rect((0.5, 1), (0.5, 1), (0, -40), (900, 900))] + [image("atlas/sundry/Reward_Rays")]),
        node("Board", [rect((0, 0), (1, 1), (0, -100), (0, -200)),
                       image("atlas/sundry/Panel_Cream", type="Sliced")]),
        node("Ribbon", [rect((0.5, 1), (0.5, 1), (0, -110), (1000, 244)),
                        image("atlas/match/Ribbon", preserveAspect=True)], [
            node("Title", [centre((0, 18), (760, 120))] + text("", 72, key="ChapterReward_Title")),
        ]),
        node("Congratulation", [rect((0.5, 1), (0.5, 1), (0, -400), (250, 250)),
                                image("atlas/sundry/Icon_Gift", preserveAspect=True)]),
        node("Subtitle", [rect((0.5, 1), (0.5, 1), (0, -630), (1000, 90))]
             + text("", 54, BROWN, key="ChapterReward_Subtitle")),
        node("RewardItemRoot", [centre((0, -300), (900, 320)),
                                {"type": "HorizontalLayoutGroup",
                                 "fields": {"spacing": 60, "childAlignment": "MiddleCenter",
                                            "childControlWidth": False, "childControlHeight": False,
                                            "childForceExpandWidth": False, "childForceExpandHeight": False}}],
             [cell]),
    ])
    hint = node("TapHint", [rect((0.5, 0.5), (0.5, 0.5), (0, -820), (1100, 90))]
                + text("", 50, key="ChapterReward_Tap", bold=False))
    return node("ChapterRewardPanel", [stretch(), {"type": "ChapterRewardPanel", "fields": {
        "ScaleRoot": "ScaleRoot", "CurrencyCount": "CurrencyCount",
        "PanelRewardItemTemplete": "ScaleRoot/RewardItemRoot/RewardItemTemplete",
        "RewardItemRoot": "ScaleRoot/RewardItemRoot", "Congratulation": "ScaleRoot/Congratulation",
        "ClickReactive": "Dim"}}], [
        node("Dim", [stretch(), image(color="#0A0F2ACC", raycast=True),
                     {"type": "ReactiveButton", "fields": {"transition": "None"}}]),
        economy_bar(),
        scale_root,
        hint,
    ])


def main():
    art()
    write(os.path.join(DRAMA, "DramaTaskPanel.prefab.json"), json.dumps(task_panel(), indent=1, ensure_ascii=False) + "\n")
    write(os.path.join(DRAMA, "ChapterRewardPanel.prefab.json"),
          json.dumps(reward_panel(), indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
