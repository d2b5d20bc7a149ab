#!/usr/bin/env python3
"""Writes the art (atlas/dress_panel) and the templates of the ornament change and unlock panels.

Run from the repository root: python3 tools/ornamentpanels/make_ornament_panels.py
Layout units are the canvas's reference units (1440 x 2560)."""
import json
import os

ATLAS = "Assets/Bundles/atlas/dress_panel"
PREFABS = "Assets/Bundles/prefab_ui_drama"
PINK = "#e8679f"
PINK_DEEP = "#c94a84"
LAVENDER = "#b9a3dc"
# Option icons are drawn at 160 px on their own card; the cells and the unlock panel show them larger.
ICON_SCALE = 1.6
UNLOCK_ICON_SCALE = 1.8
CREAM = "#fff7fb"
GOLD = "#f6c945"
GOLD_DEEP = "#d99a1e"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def svg(name, w, h, body, border=None):
    write(os.path.join(ATLAS, name + ".svg"),
          f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{body}</svg>\n')
    if border is not None:
        write(os.path.join(ATLAS, name + ".sprite.json"), json.dumps({"border": border}) + "\n")


def grad(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="{top}"/>'
            f'<stop offset="100%" stop-color="{bottom}"/></linearGradient>')


DRESS = ('<path d="M-22,-44 L22,-44 L30,-18 L18,-8 L46,44 L-46,44 L-18,-8 L-30,-18 Z" fill="{c}"/>'
         '<path d="M-12,-44 Q0,-32 12,-44" fill="none" stroke="{s}" stroke-width="5"/>')
LIPSTICK = ('<rect x="-16" y="2" width="32" height="44" rx="6" fill="{c}"/>'
            '<rect x="-12" y="-12" width="24" height="16" rx="3" fill="{s}"/>'
            '<path d="M-10,-12 L-10,-38 Q0,-50 10,-32 L10,-12 Z" fill="{c}"/>')
HANGER = ('<path d="M0,-40 Q0,-54 12,-52 Q22,-48 14,-38 L0,-28 L-52,10 Q-58,16 -50,18 L50,18 Q58,16 52,10 L0,-28"'
          ' fill="none" stroke="{c}" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>'
          '<path d="M-26,18 L-34,52 L34,52 L26,18 Z" fill="{c}" opacity="0.85"/>')
PADLOCK = ('<path d="M-16,-4 L-16,-18 Q-16,-34 0,-34 Q16,-34 16,-18 L16,-4" fill="none" stroke="{s}" stroke-width="8"/>'
           '<rect x="-24" y="-6" width="48" height="38" rx="8" fill="{c}"/><circle cx="0" cy="10" r="6" fill="{s}"/>'
           '<rect x="-2.5" y="10" width="5" height="12" fill="{s}"/>')
CROWN = ('<path d="M6,50 L2,14 L22,30 L36,4 L50,30 L70,14 L66,50 Z" fill="{g}" stroke="{d}" stroke-width="4"'
         ' stroke-linejoin="round"/><circle cx="36" cy="4" r="5" fill="{g}" stroke="{d}" stroke-width="3"/>'
         '<circle cx="2" cy="14" r="4" fill="{g}" stroke="{d}" stroke-width="3"/>'
         '<circle cx="70" cy="14" r="4" fill="{g}" stroke="{d}" stroke-width="3"/>'
         '<rect x="6" y="46" width="60" height="10" rx="3" fill="{d}"/>')


def art():
    # Option cell: back plate, frame of an unlocked option, selection ring with its check, lock veil, crown.
    # The icon's own card is 256 units in a 280 cell; the frame, veil and ring are drawn around it.
    svg("Cell_Edge", 280, 280, f'<defs>{grad("e", "#f6dcff", LAVENDER)}</defs>'
        f'<rect x="7" y="7" width="266" height="266" rx="54" fill="none" stroke="url(#e)" stroke-width="9"/>')
    svg("Cell_Select", 320, 320,
        f'<rect x="9" y="9" width="302" height="302" rx="66" fill="none" stroke="{PINK}" stroke-width="14"/>'
        f'<rect x="22" y="22" width="276" height="276" rx="56" fill="none" stroke="#ffffff" stroke-width="5"/>'
        f'<circle cx="270" cy="270" r="38" fill="{PINK}" stroke="#ffffff" stroke-width="7"/>'
        f'<path d="M251,270 L265,284 L290,257" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round"'
        f' stroke-linejoin="round"/>')
    svg("Cell_Lock", 280, 280,
        f'<rect x="12" y="12" width="256" height="256" rx="48" fill="#3a2a4e" opacity="0.30"/>'
        f'<rect x="7" y="7" width="266" height="266" rx="54" fill="none" stroke="#9a8aa8" stroke-width="9"/>'
        f'<circle cx="58" cy="222" r="40" fill="#7b5aa0" stroke="#ffffff" stroke-width="7"/>'
        f'<g transform="translate(58,220) scale(0.95)">{PADLOCK.format(c="#ffffff", s="#7b5aa0")}</g>')
    svg("Cell_Crown", 72, 60, CROWN.format(g=GOLD, d=GOLD_DEEP))
    # Type buttons: a soft tab, pink when chosen.
    for kind, icon in (("Clothing", DRESS), ("Makeup", LIPSTICK)):
        svg(f"TypeButton_{kind}_On", 300, 220, f'<defs>{grad("on", "#ff9cc6", PINK_DEEP)}</defs>'
            f'<rect x="8" y="14" width="284" height="200" rx="56" fill="#7a2d58" opacity="0.25"/>'
            f'<rect x="8" y="6" width="284" height="200" rx="56" fill="url(#on)" stroke="#ffffff" stroke-width="8"/>'
            f'<g transform="translate(150,92) scale(1.1)">{icon.format(c="#ffffff", s="#ffd6e8")}</g>')
        svg(f"TypeButton_{kind}_Off", 300, 220,
            f'<rect x="8" y="14" width="284" height="200" rx="56" fill="#5a3f7a" opacity="0.18"/>'
            f'<rect x="8" y="6" width="284" height="200" rx="56" fill="{CREAM}" stroke="{LAVENDER}" stroke-width="6"/>'
            f'<g transform="translate(150,92) scale(1.1)">{icon.format(c=LAVENDER, s="#e4d8f2")}</g>')
    # Slot column: a rounded capsule behind round slot plates.
    svg("Column_Board", 120, 120, '<rect x="4" y="4" width="112" height="112" rx="56" fill="#ffffff" opacity="0.72"/>'
        f'<rect x="4" y="4" width="112" height="112" rx="56" fill="none" stroke="{LAVENDER}" stroke-width="4"/>',
        border=[56, 56, 56, 56])
    svg("Slot_Plate", 200, 200, '<circle cx="102" cy="106" r="90" fill="#5a3f7a" opacity="0.2"/>'
        f'<circle cx="100" cy="100" r="90" fill="#ffffff" stroke="{PINK}" stroke-width="8"/>')
    # The option list's sheet: rounded top corners, a little shadow at its edge.
    svg("List_Board", 160, 160, f'<defs>{grad("l", "#fffafd", "#f6e6f3")}</defs>'
        '<rect x="0" y="0" width="160" height="200" rx="64" fill="#5a3f7a" opacity="0.16"/>'
        f'<rect x="0" y="8" width="160" height="200" rx="64" fill="url(#l)"/>',
        border=[70, 10, 70, 70])
    # Small icons: back, check, padlock, wardrobe hanger.
    svg("Icon_Back", 96, 96, '<path d="M58,18 L28,48 L58,78" fill="none" stroke="#ffffff" stroke-width="14"'
        ' stroke-linecap="round" stroke-linejoin="round"/>')
    svg("Icon_Check", 96, 96, '<path d="M18,50 L40,72 L80,26" fill="none" stroke="#ffffff" stroke-width="14"'
        ' stroke-linecap="round" stroke-linejoin="round"/>')
    svg("Icon_Lock", 80, 80, f'<g transform="translate(40,42) scale(1.2)">{PADLOCK.format(c="#ffffff", s="#7b5aa0")}</g>')
    svg("Badge_Lock", 90, 90, '<circle cx="45" cy="45" r="38" fill="#7b5aa0" stroke="#ffffff" stroke-width="6"/>'
        f'<g transform="translate(45,44) scale(0.95)">{PADLOCK.format(c="#ffffff", s="#7b5aa0")}</g>')
    svg("Icon_Wardrobe", 140, 140, f'<g transform="translate(70,72) scale(1.15)">{HANGER.format(c="#ffffff")}</g>')
    svg("Unlock_Halo", 360, 360, f'<defs><radialGradient id="h" cx="50%" cy="50%" r="50%">'
        f'<stop offset="0%" stop-color="#ffe1f0" stop-opacity="1"/><stop offset="70%" stop-color="#ffc4e0"'
        f' stop-opacity="0.55"/><stop offset="100%" stop-color="#ffc4e0" stop-opacity="0"/></radialGradient></defs>'
        '<circle cx="180" cy="180" r="180" fill="url(#h)"/>')


# --- Prefab nodes ---

def rect(amin, amax, pos, size, pivot=(0.5, 0.5)):
    fields = {"anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
              "anchoredPosition": list(pos), "sizeDelta": list(size)}
    return {"type": "RectTransform", "fields": fields}


def center(pos, size, **kw):
    return rect((0.5, 0.5), (0.5, 0.5), pos, size, **kw)


def image(sprite=None, color="#FFFFFF", raycast=False, sliced=False, aspect=False):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    if sliced:
        fields["type"] = "Sliced"
    if aspect:
        fields["preserveAspect"] = True
    return {"type": "Image", "fields": fields}


def text(key, size, color="#FFFFFF", bold=True, min_size=None):
    fields = {"text": "", "fontSize": size, "color": color, "alignment": "MiddleCenter", "bold": bold,
              "raycastTarget": False, "horizontalOverflow": "Wrap", "verticalOverflow": "Truncate"}
    if min_size:
        fields.update({"bestFit": True, "bestFitMinSize": min_size, "bestFitMaxSize": size})
    return [{"type": "Text", "fields": fields}, {"type": "LocalizationText", "fields": {"LocalizationKey": key, "TextType": 0}}]


def button():
    return {"type": "ReactiveButton", "fields": {"transition": "None"}}


def node(name, components, children=None, active=True, scale=None):
    n = {"name": name, "components": components}
    if not active:
        n["active"] = False
    if scale is not None:
        n["scale"] = [scale, scale, 1]
    if children:
        n["children"] = children
    return n


def gem_counter(name, pos):
    # The gem amount on a dark pill, as on the match screen's panels.
    return node(name, [rect((0.5, 1), (0.5, 1), pos, (380, 110)),
                       {"type": "CurrencyCount", "fields": {"GemIconRect": "./Gem/GemIcon", "GemText": "./Gem/GemText"}}],
                [node("Gem", [center((0, 0), (360, 100)), image("atlas/sundry/Bubble_Round", "#2D2A4AB8", sliced=True)],
                      [node("GemIcon", [rect((0, 0.5), (0, 0.5), (56, 4), (100, 92)), image("atlas/sundry/Icon_Gem", aspect=True)]),
                       node("GemText", [rect((0, 0.5), (0, 0.5), (220, 4), (220, 84)),
                                        {"type": "Text", "fields": {"text": "0", "fontSize": 58, "color": "#FFFFFF",
                                                                    "alignment": "MiddleCenter", "bold": True,
                                                                    "raycastTarget": False}}])])])


def ornament_item():
    return node("OrnamentItemTemplete", [center((0, 0), (280, 280)), image(None, "#FFFFFF00", raycast=True), button(),
                                          {"type": "OrnamentItem", "fields": {
                                              "ClickButton": ".", "Edge": "./Edge", "Select": "./Select",
                                              "SpecialCrown": "./SpecialCrown", "Icon": "./Icon", "Lock": "./Lock"}}],
                [node("Icon", [center((0, 0), (160, 160)), image(None)], scale=ICON_SCALE),
                 node("Edge", [center((0, 0), (280, 280)), image("atlas/dress_panel/Cell_Edge")]),
                 node("Lock", [center((0, 0), (280, 280)), image("atlas/dress_panel/Cell_Lock")]),
                 node("Select", [center((0, 0), (320, 320)), image("atlas/dress_panel/Cell_Select")]),
                 node("SpecialCrown", [center((-100, 116), (96, 80)), image("atlas/dress_panel/Cell_Crown", aspect=True)])],
                active=False)


def round_button(name, pos, color, icon, label_key, extra=None):
    children = [node("Icon", [center((0, 4), (96, 96)), image(icon, aspect=True)])]
    children += extra or []
    children.append(node("LabelPlate", [rect((0.5, 0), (0.5, 0), (0, -14), (230, 66)),
                                        image("atlas/sundry/Bubble_Round", "#2D2A4AD0", sliced=True)],
                         [node("Label", [center((0, 2), (216, 62))] + text(label_key, 40, min_size=26))]))
    return node(name, [center(pos, (180, 190)), image("atlas/sundry/Button_Round", color, raycast=True), button()], children)


def slot_button():
    return node("SlotButtonTemplete", [center((0, 0), (190, 190)), image("atlas/dress_panel/Slot_Plate", raycast=True), button()],
                [node("Icon", [center((0, 0), (150, 150)), image(None, aspect=True)])], active=False)


def type_button(name, pos, sprite, label_key):
    return node(name, [center(pos, (300, 220)), image(sprite, raycast=True), button()],
                [node("LabelPlate", [rect((0.5, 0), (0.5, 0), (0, 2), (250, 70)),
                                     image("atlas/sundry/Bubble_Round", "#2D2A4AD0", sliced=True)],
                      [node("Label", [center((0, 2), (236, 64))] + text(label_key, 42, min_size=26))])])


def change_panel():
    fields = {
        "ClothingButton_On": "atlas/dress_panel/TypeButton_Clothing_On",
        "ClothingButton_Off": "atlas/dress_panel/TypeButton_Clothing_Off",
        "MakeupButton_On": "atlas/dress_panel/TypeButton_Makeup_On",
        "MakeupButton_Off": "atlas/dress_panel/TypeButton_Makeup_Off",
        "OrnamentItemTemplete": "Templates/OrnamentItemTemplete",
        "SlotButtonTemplete": "Templates/SlotButtonTemplete",
        "TypeSelectRoot": "TypeSelectRoot",
        "TypeSelectRightSide": "TypeSelectRoot/TypeSelectRightSide",
        "TypeSelectBottomSide": "TypeSelectRoot/TypeSelectBottomSide",
        "ClothingTypeSelectButton": "TypeSelectRoot/TypeSelectBottomSide/ClothingTypeSelectButton",
        "MakeupTypeSelectButton": "TypeSelectRoot/TypeSelectBottomSide/MakeupTypeSelectButton",
        "CloseButton": "TypeSelectRoot/CloseButton",
        "ItemSelectRoot": "ItemSelectRoot",
        "ItemScrollRect": "ItemSelectRoot/ItemScrollRect",
        "ItemContentRoot": "ItemSelectRoot/ItemScrollRect/Viewport/ItemContentRoot",
        "CancelButton": "ItemSelectRoot/ItemScrollRect/Buttons/CancelButton",
        "GetButton": "ItemSelectRoot/ItemScrollRect/Buttons/GetButton",
        "GetButtonLock": "ItemSelectRoot/ItemScrollRect/Buttons/GetButton/Lock",
        "CurrencyCount": "ItemSelectRoot/CurrencyCount",
    }
    type_select = node("TypeSelectRoot", [rect((0, 0), (1, 1), (0, 0), (0, 0))], [
        node("TypeSelectRightSide", [rect((1, 0.5), (1, 0.5), (-150, 60), (240, 1180)),
                                     {"type": "VerticalLayoutGroup", "fields": {
                                         "padding": [0, 0, 26, 26],
                                         "spacing": 30, "childAlignment": "MiddleCenter", "childControlWidth": False,
                                         "childControlHeight": False, "childForceExpandWidth": False,
                                         "childForceExpandHeight": False}},
                                     {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}],
             [node("Board", [rect((0, 0), (1, 1), (0, 0), (0, 0)), image("atlas/dress_panel/Column_Board", sliced=True),
                             {"type": "LayoutElement", "fields": {"ignoreLayout": True}}])]),
        node("TypeSelectBottomSide", [rect((0.5, 0), (0.5, 0), (0, 230), (760, 260))], [
            type_button("ClothingTypeSelectButton", (-190, 0), "atlas/dress_panel/TypeButton_Clothing_On", "Ornament_Clothing"),
            type_button("MakeupTypeSelectButton", (190, 0), "atlas/dress_panel/TypeButton_Makeup_Off", "Ornament_Makeup")]),
        node("CloseButton", [rect((1, 1), (1, 1), (-130, -330), (150, 150)),
                             image("atlas/sundry/Button_Round", "#E9487A", raycast=True), button()],
             [node("X", [center((0, 4), (96, 96)), image("atlas/match/Icon_Close")])]),
    ])
    # Back and wear-it at the two ends of the row of options.
    buttons = node("Buttons", [rect((0, 0), (1, 1), (0, 0), (0, 0))], [
        round_button("CancelButton", (-590, 30), "#9C86C9", "atlas/dress_panel/Icon_Back", "Ornament_Cancel"),
        round_button("GetButton", (590, 30), "#45C46B", "atlas/dress_panel/Icon_Check", "Ornament_Get",
                     extra=[node("Lock", [center((66, 70), (84, 84)), image("atlas/dress_panel/Badge_Lock", aspect=True)],
                                 active=False)]),
    ])
    item_select = node("ItemSelectRoot", [rect((0, 0), (1, 1), (0, 0), (0, 0))], [
        node("ItemScrollRect", [rect((0, 0), (1, 0), (0, 220), (0, 440)),
                                image("atlas/dress_panel/List_Board", raycast=True, sliced=True),
                                {"type": "ScrollRect", "fields": {"content": "./Viewport/ItemContentRoot",
                                                                  "viewport": "./Viewport", "horizontal": True,
                                                                  "vertical": False}}], [
            node("Viewport", [center((0, 30), (1000, 400)), {"type": "RectMask", "fields": {}}], [
                node("ItemContentRoot", [center((0, -10), (1000, 340)),
                                         {"type": "HorizontalLayoutGroup", "fields": {
                                             "spacing": 44, "childAlignment": "MiddleCenter", "childControlWidth": False,
                                             "childControlHeight": False, "childForceExpandWidth": False,
                                             "childForceExpandHeight": False}}])]),
            buttons]),
        gem_counter("CurrencyCount", (0, -236)),
    ])
    templates = node("Templates", [rect((0, 0), (1, 1), (0, 0), (0, 0))], [ornament_item(), slot_button()], active=False)
    return node("ChangeOrnamentPanel", [rect((0, 0), (1, 1), (0, 0), (0, 0)), {"type": "ChangeOrnamentPanel", "fields": fields}],
                [type_select, item_select, templates])


def unlock_panel():
    fields = {"ScaleRoot": "ScaleRoot", "CloseButton": "ScaleRoot/CloseButton", "CurrencyCount": "ScaleRoot/CurrencyCount",
              "Info": "ScaleRoot/Info", "Icon": "ScaleRoot/IconRoot/Icon", "BuyButton": "ScaleRoot/BuyButton",
              "BuyCostIcon": "ScaleRoot/BuyButton/GemIcon", "BuyCost": "ScaleRoot/BuyButton/BuyCost",
              "AdGetButton": "ScaleRoot/AdGetButton"}
    number = {"type": "ImageNumber", "fields": {"NumberSprites": [f"atlas/sundry/num_{i}" for i in range(10)],
                                               "ImageElement": "./Digits/Digit", "ImageRoot": "./Digits",
                                               "Layout": "./Digits"}}
    digits = node("Digits", [center((0, 0), (300, 70)),
                             {"type": "HorizontalLayoutGroup", "fields": {
                                 "spacing": -4, "childAlignment": "MiddleLeft", "childControlWidth": False,
                                 "childControlHeight": False, "childForceExpandWidth": False,
                                 "childForceExpandHeight": False}}],
                  [node("Digit", [center((0, 0), (48, 64)), image("atlas/sundry/num_0")], active=False)])
    buy = node("BuyButton", [center((-250, -430), (460, 180)), image("atlas/sundry/Button_Pill", "#45C46B", raycast=True, sliced=True), button()], [
        node("GemIcon", [rect((0, 0.5), (0, 0.5), (120, 4), (96, 88)), image("atlas/sundry/Icon_Gem", aspect=True)]),
        node("BuyCost", [rect((0, 0.5), (0, 0.5), (320, 6), (240, 90)), number], [digits])])
    ad = node("AdGetButton", [center((250, -430), (460, 180)), image("atlas/sundry/Button_Pill", "#FF9F2E", raycast=True, sliced=True), button()], [
        node("Video", [rect((0, 0.5), (0, 0.5), (96, 0), (96, 96)), image("atlas/match/Icon_Video")]),
        node("Label", [center((50, 6), (280, 130))] + text("Buy_Free", 60, min_size=34))])
    scale_root = node("ScaleRoot", [center((0, 0), (1200, 1320))], [
        node("Board", [rect((0, 0), (1, 1), (0, 0), (0, 0)), image("atlas/sundry/Panel_Cream", sliced=True)]),
        node("Ribbon", [rect((0.5, 1), (0.5, 1), (0, -10), (1000, 244)), image("atlas/match/Ribbon", aspect=True)],
             [node("Title", [center((0, 18), (760, 120))] + text("Unlock_Ornament_Title", 76, min_size=44))]),
        gem_counter("CurrencyCount", (0, -290)),
        node("IconRoot", [rect((0.5, 1), (0.5, 1), (0, -600), (420, 420))], [
            node("Halo", [center((0, 0), (460, 460)), image("atlas/dress_panel/Unlock_Halo")]),
            node("Icon", [center((0, 0), (160, 160)), image(None)], scale=UNLOCK_ICON_SCALE),
            node("Crown", [center((-118, 132), (104, 86)), image("atlas/dress_panel/Cell_Crown", aspect=True)])]),
        node("Info", [center((0, -190), (1000, 200)),
                      {"type": "Text", "fields": {"text": "", "fontSize": 54, "color": "#6A4A2A", "alignment": "MiddleCenter",
                                                  "raycastTarget": False, "horizontalOverflow": "Wrap",
                                                  "verticalOverflow": "Truncate"}}]),
        buy, ad,
        node("CloseButton", [rect((1, 1), (1, 1), (-40, -40), (120, 120)), image("atlas/sundry/Button_Round", "#E9487A", raycast=True), button()],
             [node("X", [center((0, 4), (84, 84)), image("atlas/match/Icon_Close")])]),
    ])
    return node("UnlockOrnamentPanel", [rect((0, 0), (1, 1), (0, 0), (0, 0)), {"type": "UnlockOrnamentPanel", "fields": fields}],
                [node("Dim", [rect((0, 0), (1, 1), (0, 0), (0, 0)), image(None, "#0A0F2ACC", raycast=True)]), scale_root])


def main():
    art()
    write(os.path.join(PREFABS, "ChangeOrnamentPanel.prefab.json"), json.dumps(change_panel(), indent=1, ensure_ascii=False) + "\n")
    write(os.path.join(PREFABS, "UnlockOrnamentPanel.prefab.json"), json.dumps(unlock_panel(), indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
