#!/usr/bin/env python3
"""Writes the ten stage scenes and the templates they share: the play template (stage
controller, waves, score, camera, ground, light and the whole play interface) and the street
props (a car, a street lamp).

    python3 tools/scenes/make_stages.py [content folder]

Every stage is a street of five steps, 10 units each, fought left to right. The zombies of a
step always come in past its right edge, so that a hero who faces on meets them all; the
pieces of each stage (its successor, its look, its waves and its intro) are the tables at the
bottom of this file, and the waves' table says how a step's spawners are written. The output is deterministic: running it twice gives the
same files.
"""
import json
import os
import random
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "content")
SCENES = os.path.join(ROOT, "scenes")
TEMPLATES = os.path.join(ROOT, "templates")
HEADER = "// Made by tools/scenes/make_stages.py; edit the script, not this file.\n"

SPACING = 10          # between step markers
STEPS = 5
HERO_START = (2, 0, 4)
# The first stage keeps every zombie on the hero's own line down the street (he starts at z 4),
# so that a new player meets them head on; later stages spread them across the band.
HERO_LINE_Z = HERO_START[2]
DROP_HEIGHT = 4.5
HINT_SECONDS = 8      # the first stage's line of controls
END_TITLE = 1.5       # the end entry's title time: less than the walk to the first edge


# ---------------------------------------------------------------------------------------
# Output: JSON laid out the way the hand-written scenes are, short things on one line.
# ---------------------------------------------------------------------------------------

def dump(value, indent=0, width=100):
    flat = json.dumps(value, ensure_ascii=False)
    if len(flat) + indent <= width or not isinstance(value, (list, dict)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        if all(not isinstance(v, (list, dict)) for v in value):
            # A long list of plain values: as many a line as fit.
            lines, line = [], []
            for v in value:
                item = json.dumps(v, ensure_ascii=False)
                if line and len(pad) + len(", ".join(line + [item])) + 1 > width:
                    lines.append(", ".join(line))
                    line = []
                line.append(item)
            lines.append(", ".join(line))
            return "[\n" + ",\n".join(pad + l for l in lines) + "\n" + " " * indent + "]"
        items = [pad + dump(v, indent + 2, width) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    # An object that does not fit on one line: its short fields share lines, the long
    # ones (lists of objects, children) get lines of their own.
    lines, line = [], []
    for k, v in value.items():
        key = json.dumps(k, ensure_ascii=False) + ": "
        inline = key + json.dumps(v, ensure_ascii=False)
        if len(pad) + len(inline) <= width:
            if line and len(pad) + len(", ".join(line + [inline])) + 1 > width:
                lines.append(", ".join(line))
                line = []
            line.append(inline)
            continue
        if line:
            lines.append(", ".join(line))
            line = []
        lines.append(key + dump(v, indent + 2, width))
    if line:
        lines.append(", ".join(line))
    return "{\n" + ",\n".join(pad + l for l in lines) + "\n" + " " * indent + "}"


def write(folder, name, comment, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8") as f:
        f.write(HEADER)
        for line in comment.strip().splitlines():
            f.write(("// " + line).rstrip() + "\n")
        f.write(dump(data) + "\n")


def r3(v):
    return [round(x, 3) for x in v]


# ---------------------------------------------------------------------------------------
# Interface pieces.
# ---------------------------------------------------------------------------------------

def rect(anchor=(0.5, 0.5), pivot=None, pos=(0, 0), size=(100, 100)):
    out = {"anchorMin": list(anchor), "anchorMax": list(anchor)}
    if pivot is not None:
        out["pivot"] = list(pivot)
    out["anchoredPosition"] = list(pos)
    out["size"] = list(size)
    return out


FILL = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}


def image(colour, sprite=None, layout=None, **extra):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    c.update(layout or {})
    c["colour"] = colour
    c.update(extra)
    return c


def label(text_us, kr, jp, cn, size, layout=None, bold=False, colour=(1, 1, 1, 1),
          align="MiddleCenter"):
    """A text written in the four languages (it follows the language the player picks)."""
    text = {"type": "Text"}
    text.update(layout or FILL)
    text["fontSize"] = size
    if bold:
        text["bold"] = True
    text["alignment"] = align
    text["colour"] = list(colour)
    return [text, {"type": "TextLocalization", "TextUS": text_us, "TextKR": kr, "TextJP": jp,
                   "TextCN": cn}]


def obj(name, components=None, children=None, active=True, **header):
    o = {"name": name}
    if not active:
        o["active"] = False
    o.update(header)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def button(name, look, on_click, children, extra=None):
    comps = [look, {"type": "Button", "onClick": on_click}]
    comps += extra or []
    return obj(name, comps, children)


def call(target, method, arg=None):
    c = {"target": target, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def key_hint(text, y=-34, size=18, kr=None, jp=None, cn=None):
    """The keyboard key of an action, small under its label; shown by KeyboardHints."""
    return obj("Key", label(text, kr or text, jp or text, cn or text, size,
                            rect(pos=(0, y), size=(140, 24)), colour=(1, 1, 1, 0.75)),
               active=False)


# The keyboard's names on the touch controls, shown only while the keyboard is in use.
KEYBOARD_HINTS = ["#Canvas/GameUI/%s/Key" % b for b in ("ButtonKick", "ButtonDash", "ButtonSword",
                                                         "ButtonMenu")] + \
    ["#Canvas/GameUI/Joystick/Hint", "#Canvas/Hint/Box/Keys"]
# What they replace while the screen is touched.
TOUCH_HINTS = ["#Canvas/Hint/Box/Touch"]


# The action buttons, bottom right: the sword big in the corner, the kick and the dash
# beside it, the three skills in a row to their left. Positions from the bottom-right corner.
#
# Sized for thumbs on a 6-inch 20:9 phone: its short side is 6 * 9 / sqrt(20^2 + 9^2) =
# 2.46 in = 62.5 mm, the canvas's 720 reference pixels, so 9 mm is 104 pixels and every action
# button is at least that wide. The action buttons and the stick keep SAFE_MARGIN (5 mm) or
# more from the bottom and side edges, clear of a phone's gesture bar and rounded corners.
THUMB_MIN = 104
SAFE_MARGIN = 58
SMALL_ACTION = 108
ACTION_COLOUR = [0.62, 0.1, 0.1, 0.9]
SKILL_COLOURS = [[0.85, 0.45, 0.1, 0.9], [0.15, 0.45, 0.8, 0.9], [0.55, 0.2, 0.7, 0.9]]
# Recharge times of the three skills, in milliseconds: the stronger the skill, the longer.
SKILL_CHARGE = [6000, 9000, 12000]


def action_button(name, method, centre, diameter, colour, caption, key, extra=None,
                  children=None):
    look = image(colour, "circle", rect((1, 0), pos=centre, size=(diameter, diameter)))
    kids = [obj("Label", caption)] + [key] + (children or [])
    return button(name, look, [call("#Canvas:GameButtons", method)], kids, extra)


def skill_button(index, centre):
    n = index + 1
    name = "ButtonSpecial%d" % n
    path = "#Canvas/GameUI/" + name
    charge = obj("ChargeImage", [image([1, 0.9, 0.4, 1], "ring", FILL, raycastTarget=False,
                                       fillMethod="Radial360", fillOrigin=2, fillAmount=0)],
                 active=False)
    caption = label("Skill", "스킬", "スキル", "技能", 15, rect(pos=(0, -24), size=(90, 20)),
                    colour=(1, 1, 1, 0.8))
    number = [{"type": "Text", "text": str(n), **rect(pos=(0, 8), size=(80, 48)), "fontSize": 36,
               "bold": True,
               "alignment": "MiddleCenter", "colour": [1, 1, 1, 1]}]
    look = image(SKILL_COLOURS[index], "circle",
                 rect((1, 0), pos=centre, size=(SMALL_ACTION, SMALL_ACTION)))
    on_click = [call("#Canvas:GameButtons", "ClickSpecial%d" % n),
                call(path + ":ButtonSP", "ResetTime")]
    recharge = {"type": "ButtonSP", "TimeCharge": SKILL_CHARGE[index],
                "ChargeImage": path + "/ChargeImage:Image", "GetButton": path + ":Button"}
    return button(name, look, on_click,
                  [obj("Number", number), obj("Caption", caption), charge], [recharge])


def action_buttons():
    sword = action_button(
        "ButtonSword", "ClickSword", (-150, 150), 150, ACTION_COLOUR,
        label("Sword", "검", "剣", "剑", 34, rect(pos=(0, 8), size=(160, 44)), bold=True),
        key_hint("Space", -30, 20, "스페이스", "スペース", "空格"))
    kick = action_button(
        "ButtonKick", "ClickKick", (-322, 118), SMALL_ACTION, [0.2, 0.22, 0.3, 0.9],
        label("Kick", "발차기", "キック", "踢", 21, rect(pos=(0, 8), size=(92, 30)), bold=True),
        key_hint("E", -24, 18))
    dash = action_button(
        "ButtonDash", "ClickDash", (-292, 292), SMALL_ACTION, [0.2, 0.22, 0.3, 0.9],
        label("Dash", "대시", "ダッシュ", "冲刺", 21, rect(pos=(0, 8), size=(92, 30)), bold=True),
        key_hint("Shift", -24, 18))
    skills = [skill_button(0, (-730, 118)), skill_button(1, (-602, 118)),
              skill_button(2, (-474, 118))]
    return [kick, dash, sword] + skills


def energy_bar():
    # The hero's bar, top left: his CharacterControl fills it (EnegyBar).
    frame = image([0.05, 0.05, 0.07, 0.85], "rounded", rect((0, 1), (0, 1), (24, -24), (400, 60)))
    return obj("EnergyBar", [frame], [
        obj("Name", label("Torvane", "토르반", "トルヴァン", "托尔万", 20,
                          rect((0, 1), (0, 1), (14, -4), (220, 26)), bold=True,
                          colour=(1, 0.85, 0.3, 1), align="MiddleLeft")),
        obj("Back", [image([0.25, 0.05, 0.05, 1], None,
                           rect((0, 0), (0, 0), (14, 10), (372, 18)), raycastTarget=False)]),
        obj("Fill", [image([0.2, 0.85, 0.3, 1], None, rect((0, 0), (0, 0), (14, 10), (372, 18)),
                           raycastTarget=False, fillMethod="Horizontal", fillOrigin=0,
                           fillAmount=1)]),
    ])


# How far the score swells on each gain, per axis: a pop that stays inside its panel.
SCORE_POP = [0.15, 0.2, 0]


def score_panel():
    return obj("ScorePanel", [image([0.05, 0.05, 0.07, 0.7], "rounded",
                                    rect((0.5, 1), (0.5, 1), (0, -24), (260, 72)))], [
        obj("Caption", label("SCORE", "점수", "スコア", "得分", 18,
                             rect((0.5, 1), (0.5, 1), (0, -4), (240, 24)),
                             colour=(1, 0.85, 0.3, 1))),
        # Centred on its pivot, so that the pop on each gain (scoreEffect) swells it about its
        # middle and keeps it between the caption and the panel's bottom edge.
        obj("Score", [{"type": "Text", "text": "0", **rect((0.5, 0), (0.5, 0.5), (0, 23), (200, 34)),
                       "fontSize": 34, "bold": True, "alignment": "MiddleCenter",
                       "colour": [1, 1, 1, 1]}]),
    ])


def menu_button():
    look = image([0.05, 0.05, 0.07, 0.75], "circle",
                 rect((1, 1), (1, 1), (-SAFE_MARGIN, -40), (THUMB_MIN, THUMB_MIN)))
    pause = [{"type": "Text", "text": "II", **rect(pos=(0, 8), size=(80, 44)), "fontSize": 34,
              "bold": True, "alignment": "MiddleCenter", "colour": [1, 1, 1, 1]}]
    return button("ButtonMenu", look, [call("#Canvas:GameButtons", "ClickMenu")],
                  [obj("Label", pause), key_hint("Esc", -22, 16)])


def joystick():
    base = image([1, 1, 1, 0.22], "ring", rect((0, 0), pos=(190, 190), size=(250, 250)))
    knob = image([1, 1, 1, 0.6], "circle", rect(size=(104, 104)), raycastTarget=False)
    hint = label("Move: WASD / arrows", "이동: WASD / 방향키", "移動: WASD / 矢印キー",
                 "移动: WASD / 方向键", 18, rect((0.5, 0), (0.5, 1), (0, -8), (300, 24)),
                 colour=(1, 1, 1, 0.7))
    return obj("Joystick", [base, {"type": "VirtualJoystick", "knob": "#Canvas/GameUI/Joystick/Knob:Image"}],
               [obj("Knob", [knob]), obj("Hint", hint, active=False)])


def cover(colour):
    return image(colour, None, FILL)


# Popups and panels are canvases of their own, drawn after the stage's canvas, so that the
# zombies' floating bars (put under "Canvas" as the zombies come) never show through them.
# The later order goes on top: the banner over the popups, the popups over the game over.
OVERLAY_ORDER = {"GameOver": 1, "PopupPause": 2, "PopupFullVersion": 2, "StageClear": 3}


def overlay(name, cover_colour, children, components=None, active=True):
    layer = {"type": "Canvas", "sortOrder": OVERLAY_ORDER[name]}
    return obj(name, [layer] + (components or []),
               [obj("Cover", [cover(cover_colour)])] + children, active=active)


def popup_button(name, target, method, pos, colour, text):
    look = image(colour, "rounded", rect(pos=pos, size=(240, 66)))
    return button(name, look, [call(target, method)],
                  [obj("Label", label(*text, 28, bold=True))])


def pause_popup():
    target = "#Canvas/PopupPause:PopupPause"
    box = obj("Box", [image([0.12, 0.14, 0.2, 1], "rounded", rect(size=(580, 320)))], [
        obj("Title", label("Paused", "일시 정지", "ポーズ", "暂停", 44,
                           rect(pos=(0, 90), size=(520, 60)), bold=True)),
        popup_button("ButtonResume", target, "ClickResume", (-140, -60), [0.62, 0.1, 0.1, 1],
                     ("Resume", "계속하기", "つづける", "继续")),
        popup_button("ButtonPauseMenu", target, "ClickMenu", (140, -60), [0.25, 0.28, 0.36, 1],
                     ("Main Menu", "메인 메뉴", "メインメニュー", "主菜单")),
    ])
    return overlay("PopupPause", [0, 0, 0, 0.6], [box], [{"type": "PopupPause"}], active=False)


def store_popup():
    target = "#Canvas/PopupFullVersion:PopupFullVersion"
    box = obj("Box", [image([0.12, 0.14, 0.2, 1], "rounded", rect(size=(680, 340)))], [
        obj("Title", label("Stage cleared!", "스테이지 클리어!", "ステージクリア！", "关卡完成！",
                           42, rect(pos=(0, 105), size=(620, 60)), bold=True,
                           colour=(1, 0.85, 0.3, 1))),
        obj("Message", label(
            "Get the full version in the store?",
            "스토어에서 정식판을 받아 보시겠어요?",
            "ストアで製品版をチェックしますか？",
            "要去商店获取完整版吗？", 30, rect(pos=(0, 25), size=(620, 80)))),
        popup_button("ButtonFullYes", target, "ClickYes", (-150, -95), [0.2, 0.45, 0.25, 1],
                     ("Yes", "예", "はい", "是")),
        popup_button("ButtonFullNo", target, "ClickNo", (150, -95), [0.25, 0.28, 0.36, 1],
                     ("No", "아니요", "いいえ", "否")),
    ])
    return overlay("PopupFullVersion", [0, 0, 0, 0.55], [box], [{"type": "PopupFullVersion"}],
                   active=False)


def banner(name, colour, text, text_colour):
    # Over the whole screen.
    band = image(colour, None, {"anchorMin": [0, 0.5], "anchorMax": [1, 0.5],
                                "anchoredPosition": [0, 40], "size": [0, 170]})
    return overlay(name, [0, 0, 0, 0.65], [
        obj("Band", [band], [obj("Label", label(*text, 88, bold=True, colour=text_colour))]),
    ], active=False)


def arrow():
    # The way on, at the right of the screen, between steps.
    shape = image([1, 0.82, 0.2, 0.95], "arrow", rect((1, 0.5), (1, 0.5), (-36, 60), (150, 110)),
                  raycastTarget=False)
    go = label("GO!", "가자!", "進め！", "前进！", 36, rect((0.5, 1), (0.5, 0), (0, 6), (200, 46)),
               bold=True, colour=(1, 0.82, 0.2, 1))
    return obj("Arrow", [shape], [obj("Label", go)], active=False)


def game_over():
    return overlay("GameOver", [0.25, 0, 0, 0.55], [
        obj("Label", label("GAME OVER", "게임 오버", "ゲームオーバー", "游戏结束", 96,
                           rect(pos=(0, 40), size=(1000, 130)), bold=True,
                           colour=(0.95, 0.15, 0.1, 1))),
        obj("Hint", label("Back to the menu...", "메뉴로 돌아갑니다...", "メニューにもどります…",
                          "返回菜单……", 28, rect(pos=(0, -50), size=(800, 40)),
                          colour=(1, 1, 1, 0.85))),
    ], active=False)


# The intro's panels are canvases of their own as well, under the popups. The box of each is
# its child "Box", since a canvas draws only what lies under it.
INTRO_ORDER = 1


def intro_panel(name, look, children):
    return obj(name, [{"type": "Canvas", "sortOrder": INTRO_ORDER}],
               [obj("Box", [look], children)], active=False)


def intro_boxes():
    """The intro's pieces: film bars, the speech box and the stage title."""
    bars = obj("FilmBars", [{"type": "Canvas", "sortOrder": INTRO_ORDER}], [
        obj("Top", [image([0, 0, 0, 1], None, {"anchorMin": [0, 1], "anchorMax": [1, 1],
                                               "pivot": [0.5, 1], "size": [0, 80]})]),
        obj("Bottom", [image([0, 0, 0, 1], None, {"anchorMin": [0, 0], "anchorMax": [1, 0],
                                                  "pivot": [0.5, 0], "size": [0, 80]})]),
    ], active=False)
    speech = intro_panel("TextBox", image([0.04, 0.04, 0.06, 0.88], "rounded",
                                          rect((0.5, 0), (0.5, 0), (0, 150), (960, 110))), [
        obj("Text", [{"type": "Text", "anchorMin": [0, 0], "anchorMax": [1, 1],
                      "size": [-60, -20], "fontSize": 30, "alignment": "MiddleCenter",
                      "colour": [1, 1, 1, 1]}]),
    ])
    title = intro_panel("StageBox", image([0.05, 0.05, 0.07, 0.85], "rounded",
                                          rect(pos=(0, 200), size=(520, 120))), [
        obj("Title", [{"type": "Text", "text": "STAGE", **FILL, "fontSize": 72, "bold": True,
                       "alignment": "MiddleCenter", "colour": [1, 0.82, 0.2, 1]}]),
    ])
    hint = intro_panel("Hint", image([0.04, 0.04, 0.06, 0.8], "rounded",
                                     rect(pos=(0, 200), size=(900, 64))), [
        # The keyboard's line while a keyboard is in use, the touch line otherwise.
        obj("Keys", label(
            "Move: stick or WASD   Sword: Space   Kick: E   Dash: Shift   Skills: 1 2 3",
            "이동: 스틱 또는 WASD   검: 스페이스   발차기: E   대시: Shift   스킬: 1 2 3",
            "移動: スティック/WASD   剣: スペース   キック: E   ダッシュ: Shift   スキル: 1 2 3",
            "移动: 摇杆或WASD   剑: 空格   踢: E   冲刺: Shift   技能: 1 2 3", 22), active=False),
        obj("Touch", label(
            "Move: the stick on the left   Fight: the buttons on the right",
            "이동: 왼쪽 스틱   공격: 오른쪽 버튼",
            "移動: 左のスティック   攻撃: 右のボタン",
            "移动: 左侧摇杆   攻击: 右侧按钮", 22)),
    ])
    return [bars, speech, title, hint]


def canvas():
    game_ui = obj("GameUI", [{"type": "ComboCounter"}], [energy_bar(), score_panel(), joystick()] + action_buttons() +
                  [menu_button()], active=False)
    children = [game_ui, arrow()] + intro_boxes() + [game_over(), pause_popup(), store_popup(),
                                                    banner("StageClear", [0, 0, 0, 0.75],
                                                           ("STAGE CLEAR", "스테이지 클리어",
                                                            "ステージクリア", "关卡完成"),
                                                           (1, 0.82, 0.2, 1))]
    return obj("Canvas", [{"type": "Canvas"}, {"type": "GameButtons"},
                          {"type": "KeyboardHints", "Hints": KEYBOARD_HINTS,
                           "TouchHints": TOUCH_HINTS}], children)


def play_template():
    markers = [obj("Step %d" % i, position=[i * SPACING, 0, 0]) for i in range(STEPS + 1)]
    ground = obj("City Terrain", [
        {"type": "BoxVolume", "size": [260, 1, 80], "center": [0, -0.5, 0]},
        {"type": "ModelPart", "shape": "Box", "size": [260, 0.2, 80], "offset": [0, -0.1, 0],
         "colour": [0.2, 0.2, 0.22, 1]},
    ], position=[30, 0, 4])
    camera = obj("Main Camera", [
        {"type": "Camera", "fieldOfView": 42, "farClip": 300},
        {"type": "CameraSetting"},
        # The hero stays left of the middle, so that what comes at him from the right shows.
        {"type": "CameraFollow", "enabled": False, "targetTransform": "#Main Camera",
         "StepMinX": -4, "StepMaxX": -1.5},
        {"type": "CameraShake"},
        # Close enough that the hero stands a quarter of the screen high in a fight.
    ], tag="MainCamera", position=[5, 4.35, -4.0], rotation=[26, 0, 0])
    light = obj("Light", [{"type": "DirectionalLight", "colour": [1, 0.95, 0.85, 1],
                           "intensity": 1}], rotation=[50, 30, 0])
    controller = [
        {
            "type": "GameMain", "Stage": 1, "IsGameStart": True,
            "GameUI": "#Canvas/GameUI", "CameraMain": "#Main Camera:CameraFollow",
            "GameOver": "#Canvas/GameOver", "Arrow": "#Canvas/Arrow",
            "PopupPause": "#Canvas/PopupPause",
            "StepArea": ["#Step %d" % i for i in range(STEPS + 1)],
            "IsSetFogColor": True,
        },
        {"type": "EnemyManager"},
        {"type": "ScoreManager", "ScoreNumber": "#Canvas/GameUI/ScorePanel/Score:Text",
         "scoreEffect": SCORE_POP},
        {"type": "TzAdManager"},
        {"type": "CinematicManager", "IsStageClear": True, "StageClear": "#Canvas/StageClear",
         "PopupFullVersion": "#Canvas/PopupFullVersion"},
        {"type": "SceneRenderSettings", "fogEnabled": True},
    ]
    return obj("Stage", controller, markers + [ground, camera, light, canvas()])


# ---------------------------------------------------------------------------------------
# Props.
# ---------------------------------------------------------------------------------------

def part(name, shape, size, colour, position=(0, 0, 0), offset=None):
    c = {"type": "ModelPart", "shape": shape, "size": r3(size), "colour": r3(colour)}
    if offset:
        c["offset"] = r3(offset)
    return obj(name, [c], position=r3(position))


def car_template():
    return obj("Car", None, [
        part("Body", "Box", (3.8, 0.8, 1.7), (0.5, 0.1, 0.1, 1), offset=(0, 0.55, 0)),
        part("Cabin", "Box", (2.0, 0.6, 1.5), (0.15, 0.17, 0.2, 1), offset=(-0.2, 1.25, 0)),
    ])


def lamp_template():
    return obj("Street Lamp", None, [
        part("Pole", "Cylinder", (0.14, 4.2, 0.14), (0.18, 0.18, 0.2, 1), offset=(0, 2.1, 0)),
        part("Head", "Box", (0.9, 0.18, 0.35), (1, 0.92, 0.6, 1), offset=(0, 4.2, -0.3)),
    ])


def mix(a, b, t):
    return [a[i] + (b[i] - a[i]) * t for i in range(3)] + [1]


def scenery(look, seed):
    """Buildings along the far side, a pavement, lamps and parked cars; lane lines that mark
    the band a fight keeps to."""
    rng = random.Random(seed)
    parts = []
    parts.append(part("Pavement", "Box", (200, 0.16, 6.5), look["pavement"], (30, 0.08, 10.8)))
    parts.append(part("Kerb", "Box", (200, 0.2, 0.25), mix(look["pavement"], (1, 1, 1), 0.3),
                      (30, 0.1, 7.55)))
    parts.append(part("Near Line", "Box", (200, 0.02, 0.12), (0.85, 0.8, 0.6, 1), (30, 0.01, 1.5)))
    parts.append(part("Far Line", "Box", (200, 0.02, 0.12), (0.85, 0.8, 0.6, 1), (30, 0.01, 6.7)))
    x = -16.0
    n = 0
    while x < 84:
        w = rng.uniform(6, 10)
        h = rng.uniform(*look["heights"])
        colour = mix(rng.choice(look["walls"]), (0, 0, 0), rng.uniform(0, 0.25))
        cx = x + w / 2
        # Rows of windows and a door on the face towards the street.
        children = [part("Door", "Box", (1.4, 2.4, 0.1), mix(colour, (0, 0, 0), 0.6),
                         (rng.uniform(-w / 4, w / 4), 1.2, -4.03))]
        rows = max(1, int((h - 3) // 3))
        for row in range(rows):
            # Some rows lit, the rest dark glass.
            glass = look["windows"] if rng.random() < 0.45 else mix(colour, (0.05, 0.07, 0.1), 0.7)
            children.append(part("Windows %d" % row, "Box", (w * 0.78, 1.1, 0.1), glass,
                                 (0, 3.6 + row * 3, -4.03)))
        children.append(part("Roof", "Box", (w + 0.3, 0.4, 8.3), mix(colour, (0, 0, 0), 0.35),
                             (0, h, 0)))
        parts.append(obj("Building %d" % n, [
            {"type": "ModelPart", "shape": "Box", "size": r3((w, h, 8)), "colour": r3(colour),
             "offset": r3((0, h / 2, 0))}], children, position=r3((cx, 0, 18))))
        x += w + rng.uniform(0.2, 1.5)
        n += 1
    for i, lx in enumerate(range(-6, 80, 12)):
        parts.append({"template": "stage_lamp", "name": "Lamp %d" % i, "position": [lx, 0, 8.1]})
    for i in range(look["cars"]):
        cx = -4 + i * (84 / look["cars"]) + rng.uniform(0, 5)
        colour = r3(rng.choice(look["cars_colours"]))
        parts.append({"template": "stage_car", "name": "Car %d" % i,
                      "position": r3((cx, 0, 9.0)), "rotation": [0, rng.choice([0, 180]), 0],
                      "children": [{"name": "Body", "components": [
                          {"type": "ModelPart", "colour": colour}]}]})
    return obj("Street", None, parts)


# ---------------------------------------------------------------------------------------
# Waves. A step is a list of spawners:
#   ("make", [templates], count, delay)        made one by one at the step's right edge
#   ("drop", [templates], count, delay)        made in the air above the edge, falling in
#   ("wake", [kinds], delay)                   lying in the street, woken together
#   ("rise", [kinds], delay)                   under the street, rising together
# Each may end with a dict of options: "dx" (from the step's right marker) and "z".
# ---------------------------------------------------------------------------------------

def spawner_objects(stage, steps):
    objects = []
    lane_z = [4.1, 3.0, 5.2, 2.4, 5.8, 3.6]
    for step, spawners in enumerate(steps):
        edge = (step + 1) * SPACING
        for index, entry in enumerate(spawners):
            kind = entry[0]
            opts = entry[-1] if isinstance(entry[-1], dict) else {}
            z = opts.get("z", lane_z[(step + index) % len(lane_z)] if stage > 1 else HERO_LINE_Z)
            dx = opts.get("dx", 1.5 + 0.8 * index)
            name = "Spawn %d-%d" % (step + 1, index + 1)
            spawn = {"type": "SpawnPosition", "Step": step}
            if kind in ("make", "drop"):
                templates, count, delay = entry[1], entry[2], entry[3]
                y = DROP_HEIGHT if kind == "drop" else 0
                if kind == "drop":
                    dx = opts.get("dx", 1.0 + 0.6 * index)
                spawn.update({"EnemyCount": count, "EnemySpawnTime": delay,
                              "EnemyModel": ["template:" + t for t in templates]})
                objects.append(obj(name, [spawn], position=r3((edge + dx, y, z))))
                continue
            kinds, delay = entry[1], entry[2]
            lying = []
            for i, k in enumerate(kinds):
                if k.startswith("#"):
                    lying.append(k)  # the intro's zombie joins the first wave
                    continue
                zname = "%s %d-%d-%d" % ("Sleeper" if kind == "wake" else "Riser", step + 1,
                                         index + 1, i + 1)
                suffix = "_wake" if kind == "wake" else "_underground"
                spread = 1.1 if stage > 1 else 0
                zz = min(6.2, max(2.0, z + ((i % 3) - 1) * spread))
                zx = edge + dx + (i // 3) * 1.6 + (i % 3) * 0.5
                objects.append({"template": k + suffix, "name": zname,
                                "position": r3((zx, 0, zz)), "rotation": [0, -90, 0]})
                lying.append("#" + zname)
            spawn.update({"EnemyCount": len(lying), "EnemySpawnTime": delay,
                          "EnemyModel": lying})
            if kind == "wake":
                spawn["IsWake"] = True
            else:
                spawn["IsUnderground"] = True
            objects.append(obj(name, [spawn], position=r3((edge + dx, 0, z))))
    return objects


# ---------------------------------------------------------------------------------------
# Intros.
# ---------------------------------------------------------------------------------------

def scenario(data, background=True):
    c = {"type": "ScenarioManager", "TextBox": "#Stage/Canvas/TextBox",
         "StageBox": "#Stage/Canvas/StageBox", "StageBoxText": "#Stage/Canvas/StageBox/Box/Title:Text",
         "Data": data}
    if background:
        c["Background"] = ["#Stage/Canvas/FilmBars"]
    return c


def move(model, t, run, to):
    return {"Model": model, "Type": "Move", "TimeStart": t, "TimeRunnig": run,
            "MovePosition": r3(to)}


def say(t, run, text):
    return {"Type": "Text", "TimeStart": t, "TimeRunnig": run, "Text": text}


def strike(model, t, action="Action1"):
    return {"Model": model, "Type": "Action", "TimeStart": t, "ActionType": action}


def activate(t, path, on=True):
    return {"time": t, "kind": "Activate", "object": path, "active": on}


def title_timeline(stage, at=0.4, hold=2.6):
    """A stage that starts at once still shows its title for a moment; the first one also
    shows the controls."""
    actions = [
        activate(at, "#Stage/Canvas/StageBox"),
        activate(at + hold, "#Stage/Canvas/StageBox", False),
    ]
    if stage == 1:
        # Where the title was, once it is gone.
        actions += [activate(at + hold, "#Stage/Canvas/Hint"),
                    activate(at + hold + HINT_SECONDS, "#Stage/Canvas/Hint", False)]
    return obj("Stage Title", [{"type": "Timeline", "actions": actions}])


# ---------------------------------------------------------------------------------------
# The stages.
# ---------------------------------------------------------------------------------------

NEXT = {1: "11.Stage2", 2: "11.Stage3", 3: "02.Cinematic_Start 2", 4: "11.Stage5",
        5: "11.Stage6", 6: "11.Stage7", 7: "11.Stage8", 8: "02.Cinematic_Start 3",
        9: "11.Stage10", 10: "11.StageEnding"}

BRICK = [(0.45, 0.28, 0.22, 1), (0.55, 0.5, 0.42, 1), (0.35, 0.36, 0.4, 1), (0.5, 0.4, 0.3, 1)]
CONCRETE = [(0.42, 0.43, 0.45, 1), (0.3, 0.32, 0.36, 1), (0.5, 0.5, 0.48, 1)]
RUST = [(0.45, 0.3, 0.2, 1), (0.35, 0.3, 0.26, 1), (0.4, 0.38, 0.3, 1)]
PASTEL = [(0.7, 0.62, 0.5, 1), (0.6, 0.66, 0.62, 1), (0.72, 0.58, 0.55, 1), (0.55, 0.58, 0.68, 1)]
CAR_COLOURS = [(0.55, 0.1, 0.1, 1), (0.15, 0.25, 0.5, 1), (0.8, 0.75, 0.7, 1),
               (0.2, 0.35, 0.25, 1), (0.75, 0.6, 0.15, 1), (0.12, 0.12, 0.14, 1)]


def look(fog, density, walls, heights=(7, 16), windows=(0.95, 0.85, 0.5, 1),
         pavement=(0.42, 0.4, 0.38, 1), road=(0.2, 0.2, 0.22, 1), light=(1, 0.95, 0.85, 1),
         ambient=(0.35, 0.35, 0.4, 1), cars=4):
    return {"fog": fog, "density": density, "walls": walls, "heights": heights,
            "windows": windows, "pavement": pavement, "road": road, "light": light,
            "ambient": ambient, "cars": cars, "cars_colours": CAR_COLOURS}


LOOKS = {
    # Dusk in the old town: warm haze.
    1: look((0.62, 0.5, 0.42, 1), 0.012, BRICK, light=(1, 0.9, 0.78, 1),
            ambient=(0.42, 0.38, 0.36, 1)),
    # Downtown by night.
    2: look((0.1, 0.12, 0.2, 1), 0.018, CONCRETE, heights=(12, 22),
            windows=(0.9, 0.85, 0.45, 1), light=(0.85, 0.88, 1, 1), ambient=(0.3, 0.32, 0.4, 1)),
    # The factory quarter in a grey-green smog.
    3: look((0.36, 0.4, 0.34, 1), 0.022, RUST, heights=(6, 12), windows=(0.55, 0.6, 0.5, 1),
            pavement=(0.35, 0.35, 0.32, 1), ambient=(0.38, 0.4, 0.36, 1), cars=3),
    # Rain over the market street.
    4: look((0.42, 0.46, 0.52, 1), 0.024, BRICK, windows=(0.75, 0.8, 0.85, 1),
            road=(0.14, 0.15, 0.18, 1), light=(0.88, 0.9, 0.98, 1), ambient=(0.36, 0.38, 0.42, 1)),
    # The harbour at dawn.
    5: look((0.6, 0.55, 0.66, 1), 0.016, CONCRETE, heights=(6, 11), pavement=(0.5, 0.48, 0.45, 1),
            light=(1, 0.88, 0.84, 1), ambient=(0.42, 0.4, 0.45, 1), cars=5),
    # A district on fire.
    6: look((0.42, 0.18, 0.12, 1), 0.022, BRICK, windows=(1, 0.55, 0.2, 1),
            light=(1, 0.8, 0.65, 1), ambient=(0.4, 0.3, 0.28, 1)),
    # Suburbs under a hot white sky.
    7: look((0.78, 0.76, 0.66, 1), 0.012, PASTEL, heights=(5, 9), windows=(0.4, 0.5, 0.6, 1),
            pavement=(0.6, 0.58, 0.52, 1), road=(0.28, 0.28, 0.3, 1), light=(1, 1, 0.94, 1),
            ambient=(0.5, 0.5, 0.48, 1), cars=5),
    # The quarantine zone: poison green fog.
    8: look((0.28, 0.42, 0.2, 1), 0.026, CONCRETE, heights=(8, 18), windows=(0.6, 0.85, 0.35, 1),
            light=(0.92, 1, 0.88, 1), ambient=(0.34, 0.4, 0.32, 1), cars=3),
    # The lair: blood-red dark.
    9: look((0.26, 0.05, 0.06, 1), 0.022, CONCRETE, heights=(10, 20), windows=(0.7, 0.15, 0.1, 1),
            road=(0.16, 0.13, 0.13, 1), light=(1, 0.82, 0.8, 1), ambient=(0.36, 0.28, 0.3, 1),
            cars=3),
    # The last street, under a violet night.
    10: look((0.2, 0.1, 0.26, 1), 0.02, CONCRETE, heights=(14, 24), windows=(0.8, 0.6, 1, 1),
             light=(0.9, 0.86, 1, 1), ambient=(0.32, 0.3, 0.38, 1)),
}

Z = "zombie"
MID = "zombie_middle"
SOL = "zombie_soldier"
INF = "zombie_infected"
POL = "zombie_police"
TANK = "zombie_tank"
HULK = "zombie_hulk"


def drop(kind):
    return kind + "_drop"


WAVES = {
    # The first street: walkers only, straight down the middle of the road, and each kind of
    # entrance once.
    1: [
        [("make", [Z], 2, 2.0)],
        [("wake", [Z, Z], 0.6), ("make", [Z], 1, 2.5)],
        [("make", [Z, MID], 3, 1.6)],
        [("make", [Z], 2, 1.4), ("drop", [drop(Z)], 1, 2.5)],
        [("rise", [Z], 0.6), ("make", [MID], 2, 2.0), ("make", [Z], 2, 4.0)],
    ],
    2: [
        [("make", [Z, MID], 3, 1.4)],
        [("wake", [Z, MID], 0.6), ("make", [MID], 1, 3.0)],
        [("rise", [Z, Z], 0.5), ("make", [MID], 2, 2.0)],
        [("make", [MID, Z], 3, 1.6), ("drop", [drop(MID)], 1, 3.0)],
        [("make", [MID, Z], 3, 1.8), ("make", [SOL], 1, 5.0)],
    ],
    3: [
        [("wake", ["#Intro Zombie"], 0.1), ("make", [MID], 2, 1.6)],
        [("make", [MID, SOL], 3, 1.8)],
        [("wake", [MID, SOL], 0.6), ("drop", [drop(Z)], 2, 2.5)],
        [("rise", [SOL, MID], 0.6), ("make", [Z, MID], 2, 2.0)],
        [("make", [SOL], 2, 2.2), ("drop", [drop(SOL)], 1, 5.0), ("make", [MID], 2, 3.0)],
    ],
    4: [
        [("wake", ["#Intro Infected", "#Intro Walker"], 0.1), ("make", [Z, MID], 2, 1.8)],
        [("make", [INF], 2, 2.2), ("make", [MID, SOL], 1, 3.0)],
        [("rise", [INF, SOL], 0.6), ("make", [POL], 1, 3.0)],
        [("make", [POL, MID], 3, 2.0), ("drop", [drop(INF)], 1, 3.0)],
        [("wake", [SOL, POL], 0.6), ("make", [INF, POL], 2, 2.8)],
    ],
    5: [
        [("make", [POL, MID], 3, 2.0)],
        [("rise", [INF, SOL], 0.5), ("make", [POL], 1, 3.0)],
        [("drop", [drop(POL), drop(SOL)], 2, 2.5), ("make", [MID], 2, 2.2)],
        [("wake", [POL, MID], 0.6), ("make", [INF], 2, 3.0)],
        [("make", [TANK], 1, 1.5), ("make", [POL, SOL], 2, 3.0)],
    ],
    6: [
        [("wake", ["#Intro Soldier"], 0.1), ("make", [SOL, POL], 3, 2.0)],
        [("make", [TANK], 1, 1.0), ("make", [INF, MID], 2, 2.6)],
        [("rise", [POL, SOL, INF], 0.5), ("drop", [drop(SOL)], 2, 3.5)],
        [("make", [POL, SOL, INF], 3, 2.2), ("drop", [drop(TANK)], 1, 6.0)],
        [("wake", [TANK, SOL], 0.6), ("make", [INF, POL], 3, 2.6)],
    ],
    7: [
        [("make", [POL, SOL, INF], 4, 2.5)],
        [("rise", [TANK, INF], 0.5), ("make", [POL], 2, 3.0)],
        [("drop", [drop(INF), drop(POL)], 3, 2.4), ("make", [SOL], 1, 3.0)],
        [("make", [TANK], 1, 3.0), ("wake", [POL, SOL, INF], 0.6)],
        [("make", [INF], 2, 2.2), ("make", [TANK, SOL], 2, 4.0), ("drop", [drop(POL)], 1, 5.0)],
    ],
    8: [
        [("wake", ["#Intro Police", "#Intro Tank"], 0.1), ("make", [POL, SOL], 3, 2.2)],
        [("rise", [INF, POL], 0.5), ("make", [TANK], 1, 4.0)],
        [("make", [POL, SOL], 3, 2.2), ("drop", [drop(TANK)], 1, 6.0)],
        [("wake", [TANK, POL, SOL], 0.6), ("drop", [drop(INF)], 1, 3.0)],
        [("make", [TANK], 2, 5.0), ("make", [POL, SOL, INF], 3, 2.5)],
    ],
    # The boss stage: the hulks come last.
    9: [
        [("wake", ["#Intro Soldier"], 0.1), ("make", [SOL, POL], 3, 2.2)],
        [("rise", [TANK, INF, POL], 0.5), ("make", [INF, SOL], 2, 2.5)],
        [("drop", [drop(POL), drop(SOL), drop(INF)], 3, 2.2), ("make", [TANK], 1, 5.0)],
        [("wake", [TANK, POL, SOL], 0.6), ("make", [INF], 2, 2.8)],
        [("wake", [HULK], 1.0), ("make", [POL, SOL], 3, 3.0), ("drop", [drop(HULK)], 1, 15.0)],
    ],
    # The last stage is one open field that widens with each wave; waves follow at once.
    10: [
        [("make", [POL, SOL, MID], 4, 2.0)],
        [("rise", [TANK, INF, POL], 0.5), ("make", [SOL], 2, 2.5)],
        [("drop", [drop(POL), drop(INF)], 3, 2.0), ("make", [TANK], 1, 4.0)],
        [("wake", [TANK, POL, SOL], 0.8), ("make", [INF, POL], 3, 2.5)],
        [("make", [HULK], 1, 2.0), ("make", [TANK, SOL, POL], 3, 3.0),
         ("drop", [drop(HULK)], 1, 15.0)],
    ],
}


# Intros. "end": the playable hero plays the intro himself and the scenario's end entry hands
# him back; "timeline": a cut-scene hero plays it and the intro's timeline calls Stage1End.
INTROS = {
    3: {"kind": "end", "zombies": [("Intro Zombie", MID, (13, 0, 4.3))], "script": [
        ("move", "hero", 0.2, 2.0, (1, 0, 4)),
        ("move", "Intro Zombie", 0.8, 3.0, (9, 0, 4.3)),
        ("say", 0.6, 2.6, "Torvane: The old factories... the bridge is just past them."),
        ("say", 3.4, 2.4, "Torvane: And they have already smelled me."),
        ("strike", "hero", 4.2),
        ("say", 6.0, 2.0, "Grrraaah!"),
        ("end", 8.4),
    ]},
    4: {"kind": "timeline", "zombies": [("Intro Infected", INF, (14, 0, 3.4)),
                                        ("Intro Walker", Z, (15.5, 0, 5.0))], "script": [
        ("move", "hero", 0.2, 2.2, (2, 0, 4)),
        ("move", "Intro Infected", 0.6, 3.2, (9.5, 0, 3.4)),
        ("move", "Intro Walker", 1.2, 3.2, (11, 0, 5.0)),
        ("say", 0.6, 2.6, "Torvane: The market. It used to be full of people."),
        ("say", 3.4, 2.4, "Torvane: That green one is swollen... keep away when it falls."),
        ("strike", "hero", 5.6),
        ("say", 6.2, 2.0, "Torvane: Come on, then!"),
        ("go", 8.4),
    ]},
    6: {"kind": "end", "zombies": [("Intro Soldier", SOL, (14, 0, 4.6))], "script": [
        ("move", "hero", 0.2, 2.0, (1, 0, 4)),
        ("say", 0.5, 2.6, "Torvane: The whole district is burning."),
        ("move", "Intro Soldier", 1.5, 3.0, (9, 0, 4.6)),
        ("say", 3.3, 2.6, "Torvane: Soldiers too... the army never got out."),
        ("strike", "hero", 5.8),
        ("end", 7.6),
    ]},
    8: {"kind": "timeline", "zombies": [("Intro Police", POL, (14, 0, 3.2)),
                                        ("Intro Tank", TANK, (16, 0, 5.2))], "script": [
        ("move", "hero", 0.2, 2.2, (2, 0, 4)),
        ("say", 0.6, 2.6, "Torvane: The quarantine wall. Nobody was meant to come back."),
        ("move", "Intro Police", 1.4, 3.4, (9.5, 0, 3.2)),
        ("move", "Intro Tank", 2.0, 4.0, (12, 0, 5.2)),
        ("say", 3.4, 2.8, "Torvane: That big one does not even feel a blade. Use the skills."),
        ("strike", "hero", 6.4),
        ("go", 8.6),
    ]},
    9: {"kind": "end", "zombies": [("Intro Soldier", SOL, (14, 0, 4.0))], "script": [
        ("move", "hero", 0.2, 2.2, (1, 0, 4)),
        ("say", 0.6, 2.6, "Torvane: The ground shakes... something huge lives here."),
        ("move", "Intro Soldier", 1.6, 3.0, (9.5, 0, 4.0)),
        ("say", 3.4, 2.6, "Torvane: Whatever it is, it ends tonight."),
        ("strike", "hero", 4.6, "Action1"),
        ("say", 6.2, 1.8, "(far down the street) ROOOAAARRR!"),
        ("end", 8.2),
    ]},
}


def hero_objects(intro):
    bar = "#Stage/Canvas/GameUI/EnergyBar/Fill:Image"
    hero = {"template": "hero", "position": list(HERO_START), "rotation": [0, 90, 0]}
    control = {"type": "CharacterControl", "EnegyBar": bar}
    objects = []
    if intro and intro["kind"] == "end":
        # He plays the intro himself: he walks in from the left, his own update off until
        # the scenario's end gives him back.
        hero["position"] = [-4, 0, 4]
        control["IsUpdate"] = False
    elif intro:
        hero["active"] = False
        objects.append({"template": "hero_cinematic", "name": "Torvane Intro",
                        "position": [-4, 0, 4], "rotation": [0, 90, 0]})
    hero["components"] = [control]
    objects.insert(0, hero)
    return objects


def intro_objects(stage, intro):
    """The intro's zombies, its scenario and its timeline; the GameMain fields it needs."""
    hero = "#Torvane" if intro["kind"] == "end" else "#Torvane Intro"
    objects = []
    for name, kind, pos in intro["zombies"]:
        objects.append({"template": kind, "name": name, "position": list(pos),
                        "rotation": [0, -90, 0]})
    data = []
    end_time = None
    for step in intro["script"]:
        what = step[0]
        if what == "move":
            model = hero if step[1] == "hero" else "#" + step[1]
            data.append(move(model, step[2], step[3], step[4]))
        elif what == "say":
            data.append(say(step[1], step[2], step[3]))
        elif what == "strike":
            data.append(strike(hero, step[2], step[3] if len(step) > 3 else "Action1"))
        elif what == "end":
            # The hero is his own from the end entry on, but the first wave only comes once
            # the entry's title time has run; with nothing announced the step counts as clear,
            # and a hero who reached its right edge meanwhile would walk on into the next
            # step. So he ends his walk near the left of the step, the title is short, and the
            # buttons (the dash) come up with the wave: walking, he cannot reach the edge.
            data.append({"Model": hero, "Type": "End", "TimeStart": step[1],
                         "TimeRunnig": END_TITLE, "Text": "STAGE %d" % stage})
            end_time = step[1] + END_TITLE
        elif what == "go":
            end_time = step[1]
    actions = []
    if intro["kind"] == "end":
        # The end entry hands the hero back and releases the first wave once the title has
        # shown; the play interface comes up with that wave. The camera tracks him from the
        # start (his walk in included).
        actions.append(activate(end_time, "#Stage/Canvas/GameUI"))
    else:
        actions += [
            activate(end_time, "#Stage/Canvas/FilmBars", False),
            activate(end_time, "#Stage/Canvas/TextBox", False),
            {"time": end_time, "kind": "Call",
             "call": {"target": "#Stage:GameMain", "method": "Stage1End"}},
            activate(end_time, "#Stage/Canvas/StageBox"),
            activate(end_time + 2.0, "#Stage/Canvas/StageBox", False),
        ]
    objects.append(obj("Intro", [scenario(data), {"type": "Timeline", "actions": actions}]))
    zombie = intro["zombies"][0][0]
    return objects, "#" + zombie


def stage_scene(stage):
    intro = INTROS.get(stage)
    lk = LOOKS[stage]
    controller = {"type": "GameMain", "Stage": stage, "Torvane": "#Torvane",
                  "IsGameStart": intro is None, "FogColor": lk["fog"], "FogDensity": lk["density"]}
    if stage == 10:
        controller["IsLastStage"] = True
    objects = hero_objects(intro)
    camera = {"type": "CameraFollow", "Follower": "#Torvane"}
    if intro:
        extra, zombie = intro_objects(stage, intro)
        controller["ZombieCinematic"] = zombie
        if intro["kind"] == "timeline":
            controller["TorvaneCinematic"] = "#Torvane Intro"
        else:
            camera["enabled"] = True
    else:
        extra = [title_timeline(stage)]
    stage_obj = {
        "template": "stage_play",
        "components": [
            controller,
            {"type": "EnemyManager", "FollwerPlayer": "#Torvane"},
            {"type": "CinematicManager", "SceneName": NEXT[stage]},
            {"type": "SceneRenderSettings", "fogColour": lk["fog"], "fogDensity": lk["density"],
             "ambientColour": lk["ambient"]},
        ],
        "children": [
            {"name": "City Terrain", "components": [{"type": "ModelPart", "colour": lk["road"]}]},
            {"name": "Main Camera", "components": [camera]},
            {"name": "Light", "components": [{"type": "DirectionalLight", "colour": lk["light"]}]},
            {"name": "Canvas", "children": [{"name": "StageBox", "children": [
                {"name": "Title", "components": [{"type": "Text", "text": "STAGE %d" % stage}]}]}]},
        ],
    }
    objects = [stage_obj] + objects + extra
    objects += spawner_objects(stage, WAVES[stage])
    objects += supplies(stage)
    objects.append(scenery(lk, 1000 + stage))
    return {"objects": objects}


# Healing flasks lying in the street, by stage: the steps (0 to 4) whose area holds one. The
# energy carries over and late zombies rarely drop a potion, so the later streets leave the
# hero something to find; the bot and the player both pick them up by walking over them.
SUPPLIES = {5: [3], 6: [3], 7: [2], 8: [2, 4], 9: [2, 4], 10: [1, 3]}


def supplies(stage):
    return [{"template": "potion", "name": "Flask %d" % (i + 1),
             "position": [SPACING * step + SPACING / 2, 0.16, HERO_LINE_Z]}
            for i, step in enumerate(SUPPLIES.get(stage, []))]


def describe(stage):
    intro = INTROS.get(stage)
    kinds = []
    for step in WAVES[stage]:
        for entry in step:
            for k in entry[1]:
                k = k.replace("_drop", "").lstrip("#")
                if k not in kinds and not k.startswith("Intro"):
                    kinds.append(k)
    lines = ["Stage %d of 10; its clear leads to \"%s\"." % (stage, NEXT[stage])]
    if stage == 9:
        lines.append("The boss stage: hulks close it.")
    if stage == 10:
        lines.append("The last stage: the area widens with every wave and the next follows at once.")
    if intro is None:
        lines.append("No intro: play starts at once and the title shows for a moment.")
    elif intro["kind"] == "end":
        lines.append("Intro played by the playable hero; the scenario's end entry hands him back")
        lines.append("and releases the first wave, and the intro's timeline shows the play")
        lines.append("interface with it. The camera tracks him from the start.")
    else:
        lines.append("Intro played by the cut-scene hero; the intro's timeline calls")
        lines.append("GameMain.Stage1End at its end (the scenario has no end entry).")
    lines.append("Zombies: " + ", ".join(kinds) + ".")
    return "\n".join(lines)


def main():
    write(TEMPLATES, "stage_play", """
Everything a stage scene shares but its hero, its zombies, its intro and its street: the stage
controller with six step markers 10 apart, the waves, the score, the advert facade, the stage's
end, fog on, the ground "City Terrain", the tracking camera, the light and the whole play
interface: the joystick, the seven action buttons (named as the game gives them the keys),
the hero's energy bar, the score, the go-on arrow, the intro's film bars, speech box and title,
the game-over panel, the pause popup, the store popup and the stage-clear banner.
Scenes point the controller, the waves and the camera at their hero "Torvane".
""", play_template())
    write(TEMPLATES, "stage_car", "A parked car: body and cabin; scenes colour the body.",
          car_template())
    write(TEMPLATES, "stage_lamp", "A street lamp.", lamp_template())
    for stage in range(1, 11):
        write(SCENES, "11.Stage%d" % stage, describe(stage), stage_scene(stage))


if __name__ == "__main__":
    main()
