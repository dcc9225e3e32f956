"""The menu scenes: data/scenes/Splash.json (build index 1) and data/scenes/MainMenu.json.

Panels are scene objects like any other; this script only spares writing the same
RectTransform, Image, Text and Button entries by hand, and keeps the layout numbers in one
place. Edit it and run it again; the scene files are its output:

    python3 tools/ui/menu_scenes.py

Layout is for the 1280x720 canvas (y down). Tap positions used by tests/play are the
centres of these rectangles; a change here moves them.
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")

GOLD, PALE, WHITE = "#ffd23f", "#cfdcff", [1, 1, 1, 1]
LEVELS_PER_PAGE, PAGES, PAGE_W = 10, 3, 1280
# The story told before a level, while that level is not yet passed (docs/menus.md).
STORY_BEFORE = {1: {"loadSceneManual": True, "loadSceneManualName": "story1", "loadSceneManualUntilPassed": True}}
WORLD_NAMES = ["月光草原", "荧菇幽谷", "霜塔天城"]
HEROES = [  # id, prefab, name, free
    (1, "prefabs/player/Player.json", "月影", True),
    (2, "prefabs/player/Hero2.json", "赤焰", False),
    (3, "prefabs/player/Hero3.json", "青岚", False),
]


# ------------------------------------------------------------------ builders
def full():
    return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0],
                                                 "offsetMax": [0, 0]}}


def at(x, y, w, h, anchor=(0, 0)):
    """A fixed-size rectangle centred on (x, y) of the parent's rectangle (anchor top-left
    by default, so x and y are canvas pixels inside a full-screen parent)."""
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": [0.5, 0.5],
                                                 "anchoredPosition": [x, y], "size": [w, h]}}


def obj(name, rt, *components, children=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["components"] = [rt] + [c for c in components if c]
    if children:
        o["children"] = children
    return o


def image(sprite=None, color=None, sliced=False, ray=True, **extra):
    f = {}
    if sprite:
        f["sprite"] = sprite
    if color is not None:
        f["color"] = color
    if sliced:
        f["type"] = "Sliced"
        f["sliceBorder"] = [24, 24, 24, 24]
    if not ray:
        f["raycastTarget"] = False
    f.update(extra)
    return {"type": "Image", "fields": f}


def text(t, size=32, color=WHITE, align="MiddleCenter", wrap=False):
    return {"type": "Text", "fields": {"text": t, "fontSize": size, "color": color, "alignment": align, "shadow": True,
                                       "wrap": wrap}}


def call(target, method, arg=None):
    c = {"target": {"ref": target}, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def button(*calls, pressed="art/ui/button_pressed.svg", **fields):
    f = {"onClick": list(calls)}
    if pressed:
        f["pressedSprite"] = pressed
    f.update(fields)
    return {"type": "Button", "fields": f}


def comp(type_, **fields):
    return {"type": type_, "fields": fields} if fields else {"type": type_}


def label(name, t, x, y, w, h, size=32, color=WHITE, **kw):
    return obj(name, at(x, y, w, h, **kw), text(t, size, color))


def wide_button(name, t, x, y, calls, w=280, h=84, size=34, anchor=(0, 0), icon=None):
    kids = []
    if icon:
        kids.append(obj("Icon", at(44, h / 2 - 3, 52, 52), image(icon, ray=False)))
        kids.append(obj("Label", at(w / 2 + 22, h / 2 - 3, w - 100, h), text(t, size)))
    else:
        kids.append(obj("Label", at(w / 2, h / 2 - 3, w - 24, h), text(t, size)))
    return obj(name, at(x, y, w, h, anchor), image("art/ui/button_normal.svg", sliced=True), button(*calls),
               children=kids)


def round_button(name, x, y, icon, calls, size=96, anchor=(0, 0)):
    return obj(name, at(x, y, size, size, anchor), image("art/ui/round_button_normal.svg"),
               button(*calls, pressed="art/ui/round_button_pressed.svg"),
               children=[obj("Icon", at(size / 2, size / 2 - 2, size * 0.62, size * 0.62), image(icon, ray=False))])


def dim(alpha=0.66):
    return obj("Dim", full(), image(color=[0.03, 0.04, 0.1, alpha]))


def panel_box(name, w, h, title, children, y=360):
    kids = [obj("Ribbon", at(w / 2, 4, 560, 96), image("art/menu/ribbon.svg", ray=False)),
            obj("Title", at(w / 2, -4, 480, 64), text(title, 40))] + children
    # Anchored at its place with no offset: the pop-up animation moves the panel from
    # (0, 28) to (0, 0) of its anchor.
    return obj(name, at(0, 0, w, h, anchor=(0.5, y / 720)), image("art/ui/panel.svg", sliced=True),
               comp("Animator", controller="prefabs/ui/animations/popup.controller.json", updateMode="UnscaledTime"),
               comp("CanvasGroup"), children=kids)


def background():
    # The world's own sky and hills behind every menu panel.
    return obj("Background", full(), children=[
        obj("Far", full(), image("art/world1/bg_far.svg", ray=False)),
        obj("Mid", full(), image("art/world1/bg_mid.svg", ray=False)),
        obj("Shade", full(), image(color=[0.02, 0.03, 0.08, 0.25], ray=False)),
    ])


def loading(name, parent=None):
    return obj(name, full(), image(color="#1b2a4a"), active=False, children=[
        obj("Logo", at(640, 210, 560, 168), image("art/ui/logo.svg", ray=False, preserveAspect=True)),
        label("Label", "加载中…", 640, 370, 600, 60, 40, PALE),
        obj("Bar", at(640, 450, 480, 60), image("art/ui/loading_frame.svg", ray=False),
            comp("ProgressBar", fill={"ref": (parent or M) + "/" + name + "/Bar/Fill"}), children=[
                obj("Fill", {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                                                   "anchoredPosition": [6, 6], "size": [468, 48]}},
                    image("art/ui/loading_fill.svg", ray=False, type="FilledHorizontal", fillAmount=0))]),
        label("Percent", "0%", 640, 520, 300, 56, 40, GOLD),
    ])


def black_screen():
    return obj("BlackScreen", full(), image(color=[0, 0, 0, 1], ray=False),
               comp("CanvasGroup", alpha=0, blocksRaycasts=False), comp("BlackScreenUI"))


def sound_manager():
    return {"name": "SoundManager", "components": [comp(
        "SoundManager", beginSoundInMainMenu="sound/sfx/menu_jingle.wav", musicsMenu="sound/music/menu.wav",
        musicWorldChoose="sound/music/world_choice.wav", musicLevelChoose="sound/music/world_choice.wav",
        musicsGame="sound/music/menu.wav", soundPurchased="sound/sfx/purchase.wav", soundUpgrade="sound/sfx/purchase.wav",
        soundNotEnoughCoin="sound/sfx/not_enough_coins.wav", soundClick="sound/sfx/click.wav")]}


def canvas(children):
    return {"name": "Canvas", "components": [comp("Canvas", sortingOrder=0), full()], "children": children}


# -------------------------------------------------------------------- splash
def splash():
    return {"objects": [
        canvas([background(),
                obj("Logo", at(640, 300, 800, 240), image("art/ui/logo.svg", ray=False, preserveAspect=True)),
                obj("Bar", at(640, 520, 480, 60), image("art/ui/loading_frame.svg", ray=False),
                    comp("ProgressBar", fill={"ref": "Canvas/Bar/Fill"}), children=[
                        obj("Fill", {"type": "RectTransform", "fields": {
                            "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [6, 6],
                            "size": [468, 48]}}, image("art/ui/loading_fill.svg", ray=False, type="FilledHorizontal",
                                                       fillAmount=0))]),
                label("Percent", "0%", 640, 590, 300, 56, 40, GOLD)]),
        {"name": "Splash", "components": [
            comp("FlashScene", sceneLoad="MainMenu", delay=1.5, slider={"ref": "Canvas/Bar"},
                 progressText={"ref": "Canvas/Percent"})]},
    ]}


# ------------------------------------------------------------------ the menu
M = "Canvas/Menu"


def coins_box():
    return obj("Coins", at(1150, 56, 200, 72), image("art/ui/panel.svg", sliced=True, ray=False), children=[
        obj("Icon", at(40, 36, 52, 52), image("art/ui/icon_coin.svg", ray=False)),
        obj("Count", at(124, 34, 112, 60), text("0", 38, align="MiddleLeft"),
            comp("MainMenuUpdateCoins", coins={"ref": M + "/Coins/Count"}))])


def start_menu():
    return obj("StartMenu", full(), active=False, children=[
        obj("Logo", at(640, 190, 800, 240), image("art/ui/logo.svg", ray=False, preserveAspect=True)),
        dart_button(wide_button("Play", "开始冒险", 640, 400, [], w=360, h=100, size=44, icon="art/ui/icon_play.svg"),
                    "OpenWorldChoose"),
        wide_button("Heroes", "英雄", 450, 530, [call(M + "/Helpers/Characters", "ShowHelper")],
                    icon="art/menu/glyph_characters.svg"),
        dart_button(wide_button("Settings", "设置", 830, 530, [], icon="art/menu/glyph_settings.svg"), "OpenSettings", True),
        wide_button("Shop", "商店", 640, 640, [call(M, "OpenShop", True)], icon="art/menu/glyph_shop.svg"),
        round_button("Exit", 1210, 650, "art/menu/glyph_exit.svg", [call(M, "Exit")], size=84),
    ])


def world_card(n):
    x = 640 + (n - 2) * 340
    return obj("World%d" % n, at(x, 380, 300, 360), image("art/menu/world%d.svg" % n),
               button(call(M + "/Helpers/Levels", "ShowHelper"), call(M + "/WorldsChoose/Levels", "SetCurrentWorld", n),
                      pressed=None),
               comp("MainMenu_World", worldNumber=n, Locked={"ref": M + "/WorldsChoose/World%d/Locked" % n}),
               children=[
                   label("Number", "世界 %d" % n, 150, 284, 260, 44, 34, GOLD),
                   label("Name", WORLD_NAMES[n - 1], 150, 326, 260, 40, 30, PALE),
                   obj("Locked", full(), image("art/menu/world_locked.svg", ray=False), children=[
                       obj("Lock", at(150, 130, 96, 96), image("art/menu/lock.svg", ray=False)),
                       label("Soon", "敬请期待", 150, 206, 260, 40, 28, PALE)])])


def level_button(n, x, y):
    path = M + "/WorldsChoose/Levels/Strip/Page%d/Level%d" % ((n - 1) // LEVELS_PER_PAGE + 1, n)
    stars = [obj("Star%d" % k, at(35 + (k - 1) * 40, 20 - (6 if k == 2 else 0), 40, 40),
                 image("art/menu/star_on.svg", ray=False)) for k in (1, 2, 3)]
    return obj("Level%d" % n, at(x, y, 150, 150), image("art/menu/level_button.svg"),
               button(call(path, "LoadScene"), pressed=None),
               comp("MainMenu_Level", levelNumber=n, **STORY_BEFORE.get(n, {}),
                    imgLock={"ref": path + "/Lock"}, imgOpen={"ref": path + "/Open"},
                    imgPass={"ref": path + "/Pass"}, TextLevel={"ref": path + "/Number"},
                    StarGroup={"ref": path + "/Stars"}, Star1={"ref": path + "/Stars/Star1"},
                    Star2={"ref": path + "/Stars/Star2"}, Star3={"ref": path + "/Stars/Star3"}),
               children=[
                   obj("Open", at(75, 75, 190, 190), image("art/menu/glow.svg", ray=False)),
                   obj("Lock", at(75, 72, 150, 150), image("art/menu/level_button_locked.svg", ray=False), children=[
                       obj("Icon", at(75, 75, 72, 72), image("art/menu/lock.svg", ray=False))]),
                   obj("Number", at(75, 72, 110, 80), text(str(n), 54)),
                   obj("Pass", at(126, 26, 48, 48), image("art/menu/check.svg", ray=False)),
                   obj("Stars", at(75, 150, 120, 40), children=stars),
               ])


def page(p):
    first = (p - 1) * LEVELS_PER_PAGE + 1
    buttons = []
    for i in range(LEVELS_PER_PAGE):
        row, col = divmod(i, 5)
        buttons.append(level_button(first + i, 240 + col * 200, 250 + row * 210))
    return obj("Page%d" % p, {"type": "RectTransform", "fields": {
        "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [(p - 1) * PAGE_W, 0],
        "size": [PAGE_W, 720]}},
        children=[label("Title", "世界 %d · %s" % (p, WORLD_NAMES[p - 1]), 640, 112, 700, 64, 44, GOLD)] + buttons)


def levels():
    L = M + "/WorldsChoose/Levels"
    dots = [obj("Dot%d" % (k + 1), at(600 + 40 * k, 660, 28, 28), image("art/menu/dot.svg", ray=False))
            for k in range(PAGES)]
    return obj("Levels", full(), comp("MapControllerUI", BlockLevel={"ref": L + "/Strip"}, howManyBlocks=PAGES,
                                      step=PAGE_W, levelPerBlock=LEVELS_PER_PAGE,
                                      Dots=[{"ref": L + "/Dots/Dot%d" % (k + 1)} for k in range(PAGES)],
                                      music="sound/music/world_choice.wav", btnNext={"ref": L + "/Next"},
                                      btnPre={"ref": L + "/Pre"}),
               active=False, children=[
                   # The chooser covers the world cards with the menu's own sky.
                   background() | {"name": "Backdrop"},
                   obj("Strip", {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                                                                      "pivot": [0, 0], "anchoredPosition": [0, 0],
                                                                      "size": [PAGE_W * PAGES, 720]}},
                       children=[page(p) for p in range(1, PAGES + 1)]),
                   obj("Dots", full(), children=dots),
                   obj("Pre", at(70, 360, 96, 96), image("art/menu/arrow_left.svg"), button(call(L, "Pre"), pressed=None)),
                   obj("Next", at(1210, 360, 96, 96), image("art/menu/arrow_right.svg"),
                       button(call(L, "Next"), pressed=None)),
                   round_button("Back", 70, 70, "art/ui/icon_close.svg", [call(M + "/Helpers/Levels", "HideHelper")],
                                size=84),
               ])


def worlds_choose():
    return obj("WorldsChoose", full(), active=False, children=[
        obj("Ribbon", at(640, 96, 560, 96), image("art/menu/ribbon.svg", ray=False)),
        label("Title", "选择世界", 640, 88, 480, 64, 44),
        world_card(1), world_card(2), world_card(3),
        round_button("Back", 70, 70, "art/ui/icon_home.svg", [call(M, "OpenStartMenu")], size=84),
        levels(),
    ])


def hero_card(i, hid, prefab, name, free):
    C = M + "/Characters/Panel/Hero%d" % hid
    x = 160 + i * 320
    return obj("Hero%d" % hid, at(x, 330, 280, 420), image("art/menu/character_card.svg", ray=False),
               comp("MainMenu_ChracterChoose", characterID=hid, price=0, CharacterTemplate=prefab, unlockDefault=free,
                    UnlockButton={"ref": C + "/Unlock"}, pricetxt={"ref": C + "/Unlock/Price"},
                    state={"ref": C + "/Pick/Label"}, pickSound="sound/sfx/powerup.wav"),
               children=[
                   obj("Portrait", at(140, 150, 192, 192), image("art/hero/hero%d/idle_0.svg" % hid, ray=False,
                                                                 preserveAspect=True)),
                   label("Name", name, 140, 296, 240, 44, 34, GOLD),
                   wide_button("Pick", "Choose", 140, 364, [call(C, "Pick")], w=220, h=76, size=30),
                   obj("Unlock", at(140, 364, 220, 76), image("art/ui/button_normal.svg", sliced=True),
                       button(call(C, "Unlock")), children=[
                           obj("Icon", at(56, 35, 48, 48), image("art/ui/icon_coin.svg", ray=False)),
                           obj("Price", at(136, 35, 110, 60), text("0", 34, align="MiddleLeft"))]),
               ])


def characters():
    return obj("Characters", full(), active=False, children=[
        dim(),
        panel_box("Panel", 1000, 600, "选择英雄", [hero_card(i, *h) for i, h in enumerate(HEROES)] + [
            round_button("Close", 960, 40, "art/ui/icon_close.svg", [call(M + "/Helpers/Characters", "HideHelper")],
                         size=80)]),
    ])


def settings():
    S = M + "/Settings/Panel"
    rows = [
        obj("Sound", at(130, 140, 104, 104), image("art/ui/round_button_normal.svg"),
            button(call(M, "TurnSound"), pressed="art/ui/round_button_pressed.svg"),
            children=[obj("Icon", at(52, 50, 64, 64), image("art/ui/icon_sound_on.svg", ray=False))]),
        label("SoundLabel", "音效", 130, 220, 140, 40, 28, PALE),
        obj("Music", at(270, 140, 104, 104), image("art/ui/round_button_normal.svg"),
            button(call(M, "TurnMusic"), pressed="art/ui/round_button_pressed.svg"),
            children=[obj("Icon", at(52, 50, 64, 64), image("art/ui/icon_music_on.svg", ray=False))]),
        label("MusicLabel", "音乐", 270, 220, 140, 40, 28, PALE),
        # The language names itself ("中文" / "English"), so it can be found in either.
        obj("Language", at(410, 140, 104, 104), image("art/ui/round_button_normal.svg"),
            button(call(S + "/Language", "Toggle"), pressed="art/ui/round_button_pressed.svg"),
            comp("SettingSwitch", setting="Language", stateText={"ref": S + "/Language/State"}),
            children=[obj("State", at(52, 50, 100, 44), text("中文", 24))]),
        label("LanguageLabel", "语言", 410, 220, 160, 40, 28, PALE),
        wide_button("Reset", "重置进度", 590, 140, [call(M, "AskReset", True)], w=220, h=84, size=30),
        round_button("Close", 680, 40, "art/ui/icon_close.svg", [call(M, "OpenSettings", False)], size=80),
    ]
    return obj("Settings", full(), active=False, children=[dim(), panel_box("Panel", 720, SETTINGS_H, "设置", rows + settings_rows() + [more_button()]), more_settings()])


# The settings rows beside the switches: the two volumes and full screen. The panel grows
# downwards from the switches' row (its top stays inside the screen at y 80).
SETTINGS_H = 560


def volume_row(name, title, y, channel):
    R = M + "/Settings/Panel/" + name
    return obj(name, at(360, y, 640, 72), children=[
        label("Label", title, 90, 36, 170, 44, 28, PALE),
        obj("Slider", at(380, 36, 340, 40), image("art/ui/loading_frame.svg"),
            comp("Slider", fill={"ref": R + "/Slider/Fill"}, handle={"ref": R + "/Slider/Knob"},
                 onValueChanged=[call(R + "/Slider", "SetVolume")]),
            comp("VolumeSlider", channel=channel, percentText={"ref": R + "/Percent"}), children=[
                obj("Fill", {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                                                   "anchoredPosition": [4, 4], "size": [332, 32]}},
                    image("art/ui/loading_fill.svg", ray=False, type="FilledHorizontal", fillAmount=1)),
                obj("Knob", at(0, 0, 52, 52, (1, 0.5)), image("art/ui/slider_knob.svg"))]),
        label("Percent", "100%", 625, 36, 90, 44, 28, GOLD),
    ])


def settings_rows():
    F = M + "/Settings/Panel/FullScreen/Switch"
    return [
        volume_row("SfxVolume", "音效音量", 290, "Effects"),
        volume_row("MusicVolume", "音乐音量", 380, "Music"),
        obj("FullScreen", at(360, 470, 640, 72), children=[
            label("Label", "全屏", 90, 36, 170, 44, 28, PALE),
            obj("Switch", at(240, 36, 72, 72), image("art/ui/round_button_normal.svg"),
                button(call(F, "Toggle"), pressed="art/ui/round_button_pressed.svg"),
                comp("FullScreenSwitch", icon={"ref": F + "/Icon"}, onSprite="art/ui/icon_fullscreen_on.svg",
                     offSprite="art/ui/icon_fullscreen_off.svg"),
                children=[obj("Icon", at(36, 34, 46, 46), image("art/ui/icon_fullscreen_off.svg", ray=False))]),
            label("Note", "（电脑版）", 380, 36, 200, 44, 24, PALE),
        ]),
    ]


# The assists and the rebinding screen: a panel of their own over the settings, opened by
# a button beside the full-screen switch (canvas (860, 550)). Its panel's top-left corner
# is the canvas point (50, 40).
MORE = M + "/Settings/More"
MORE_BUTTON = M + "/Settings/Panel/MoreButton"
ASSISTS = [("CoyoteTime", "离台起跳宽限"), ("JumpBuffer", "落地前跳跃缓冲"), ("ScreenEffects", "屏幕震动与闪光")]
# In the order a player looks for them; Jump's keyboard button is at canvas (820, 332).
REBIND_ACTIONS = [("D Left", "向左"), ("D Right", "向右"), ("D Up", "向上"), ("D Down", "向下"), ("Jump", "跳跃"),
                  ("Melee", "近战"), ("Throw", "飞镖"), ("Dash", "冲刺"), ("Block", "护盾"), ("Hide", "隐身"),
                  ("Power Skill", "技能"), ("Pause", "暂停")]
REBIND_ROW_Y, REBIND_ROW_STEP = 140, 38


def more_button():
    b = wide_button("MoreButton", "辅助与按键", 580, 470, [call(MORE_BUTTON, "ShowHelper")], w=200, h=64, size=26)
    b["components"].append(comp("MainMenuHelper", Helper={"ref": MORE}))
    return b


def assist_switch(i, setting, title):
    S = MORE + "/Panel/" + setting
    y = 140 + i * 90
    return obj(setting, at(230, y, 400, 80), children=[
        label("Label", title, 130, 40, 260, 44, 26, PALE),
        obj("Switch", at(340, 40, 72, 72), image("art/ui/round_button_normal.svg"),
            button(call(S + "/Switch", "Toggle"), pressed="art/ui/round_button_pressed.svg"),
            comp("SettingSwitch", setting=setting, stateText={"ref": S + "/Switch/State"}),
            children=[obj("State", at(36, 34, 60, 44), text("关", 28))]),
    ])


def rebind_row(i, action, title):
    R = MORE + "/Panel/Rows/" + action
    return obj(action, at(350, REBIND_ROW_Y - 100 + i * REBIND_ROW_STEP, 700, 36),
               comp("RebindRow", action=action, title=title, panel={"ref": MORE + "/Panel"},
                    keyText={"ref": R + "/Key/Label"}, padText={"ref": R + "/Pad/Label"}),
               children=[
                   label("Title", title, 100, 18, 200, 34, 24, PALE),
                   obj("Key", at(290, 18, 170, 36), image("art/ui/button_normal.svg"), button(call(R, "PickKey")),
                       children=[obj("Label", at(85, 17, 160, 34), text("", 22))]),
                   obj("Pad", at(470, 18, 170, 36), image("art/ui/button_normal.svg"), button(call(R, "PickPad")),
                       children=[obj("Label", at(85, 17, 160, 34), text("", 22))]),
               ])


def more_settings():
    kids = [assist_switch(i, *a) for i, a in enumerate(ASSISTS)] + [
        obj("Message", at(230, 440, 400, 110), text("", 24, GOLD, wrap=True)),
        wide_button("Reset", "恢复默认按键", 230, 560, [call(MORE + "/Panel", "ResetDefaults")], w=300, h=76, size=28),
        label("ActionHead", "动作", 580, 100, 200, 36, 26, GOLD),
        label("KeyHead", "键盘", 770, 100, 170, 36, 26, GOLD),
        label("PadHead", "手柄", 950, 100, 170, 36, 26, GOLD),
        obj("Rows", at(830, 360, 700, 520), children=[rebind_row(i, *r) for i, r in enumerate(REBIND_ACTIONS)]),
        # Bottom right: the coin box covers the top-right corner of so wide a panel.
        round_button("Close", 1120, 580, "art/ui/icon_close.svg", [call(MORE_BUTTON, "HideHelper")], size=80),
    ]
    box = panel_box("Panel", 1180, 640, "辅助与按键", kids)
    box["components"].append(comp("RebindPanel", message={"ref": MORE + "/Panel/Message"}))
    return obj("More", full(), active=False, children=[dim(0.75), box])


def dart_button(o, message, value=False):
    """A title button that plays the dart effect, then calls `message` on the menu."""
    o["components"].append(comp("DartButtonUI", target={"ref": M}, message=message, setValue=value))
    return o


def dart_fx():
    # Drawn over every panel; it holds no graphic, so taps pass through it.
    return obj("DartFx", full(), comp("DartButtonManager", dartUiFx="prefabs/ui/MenuDart.json"))


def ask_reset():
    A = M + "/AskResetPanel"
    return obj("AskResetPanel", full(), active=False, children=[
        dim(0.75),
        panel_box("Panel", 640, 320, "重置进度？", [
            label("Question", "所有关卡、金币和英雄都会回到初始状态。", 320, 120, 560, 80, 28, PALE),
            wide_button("Yes", "重置", 180, 230, [call(A, "Reset")], w=220),
            wide_button("No", "取消", 460, 230, [call(M, "AskReset", False)], w=220),
        ], y=360),
    ]) | {"components": [full(), comp("ResetData")]}


# ------------------------------------------------------------------ the shop
SHOP = M + "/Shop"
SHOP_W, SHOP_H, ROW_W, ROW_H = 1180, 600, 540, 96
# Coin packs: (product number, money price, coins); a level pays about 50 to 150 coins.
COIN_PACKS = [(1, 0.99, 500), (2, 4.99, 3000), (3, 9.99, 8000)]
# Upgrade tracks: type, title, steps (price, power). Powers: melee or dart damage added,
# seconds off a cooldown (the skills stop at 3 s, the dash at none), per cent of run speed
# (the hero adds 0.3 of its 3 units/s per step bought, 1.5 from the fifth).
UPGRADES = [
    ("sword", "剑术", [(150, 10), (300, 20), (500, 30), (800, 40), (1200, 50)]),
    ("dart", "飞镖", [(200, 10), (400, 20), (700, 30)]),
    ("skillRecharge", "技能冷却", [(150, 1), (300, 2), (500, 3), (750, 4), (1000, 5)]),
    ("hidingRecharge", "隐身冷却", [(150, 1), (350, 2), (600, 3)]),
    ("doggeRecharge", "冲刺冷却", [(200, 1), (500, 2)]),
    ("playSpeed", "奔跑速度", [(200, 10), (400, 20), (600, 30), (900, 40), (1300, 50)]),
]
UPGRADE_DOTS = 5


def shop_cell(i):
    """The centre of row i of a page (two columns of three rows), in the panel's pixels."""
    col, row = i % 2, i // 2
    return 310 + col * 560, 210 + row * 130


def shop_row(name, i, icon, title, buy, stock=False, note=""):
    """A row plate with its icon, title, second line (what the row's component writes:
    a stock or a reward; `stock` puts "剩余：" before a bare count; `note` for a line
    nothing writes) and buy button."""
    x, y = shop_cell(i)
    sub = [obj("Sub", at(225, 66, 230, 36), text(note, 24, PALE, align="MiddleLeft"))]
    if stock:
        sub = [obj("Remain", at(160, 66, 100, 36), text("剩余：", 24, PALE, align="MiddleLeft")),
               obj("Sub", at(288, 66, 150, 36), text("", 24, PALE, align="MiddleLeft"))]
    return obj(name, at(x, y, ROW_W, ROW_H), image("art/menu/shop_row.svg", ray=False), children=[
        obj("Icon", at(56, 46, 68, 68), image(icon, ray=False)),
        obj("Title", at(225, 30, 230, 44), text(title, 30, GOLD, align="MiddleLeft"))] + sub + [buy])


def shop_buy(calls, icon=None):
    """The buy button of a row (160x72): a coin or video icon before its price, or the
    price alone (money)."""
    kids = [obj("Price", at(80, 34, 140, 60), text("0", 30))]
    if icon:
        kids = [obj("Icon", at(34, 34, 40, 40), image(icon, ray=False)),
                obj("Price", at(108, 34, 92, 60), text("0", 30, align="MiddleLeft"))]
    return obj("Buy", at(445, 46, 160, 72), image("art/ui/button_normal.svg", sliced=True), button(*calls),
               children=kids)


def shop_offer(page, name, i, icon, title, item_type, rewarded, price, buy_icon=None, stock=False):
    """A row sold by its own ShopItemUI."""
    row = page + "/" + name
    r = shop_row(name, i, icon, title, shop_buy([call(row, "Buy")], buy_icon), stock)
    r["components"].append(comp("ShopItemUI", itemType=item_type, rewarded=rewarded, price=price,
                                soundRewarded="sound/sfx/purchase.wav", priceTxt={"ref": row + "/Buy/Price"},
                                rewardedTxt={"ref": row + "/Sub"}))
    return r


def shop_items_page():
    P = SHOP + "/Panel/Items"
    coin, video = "art/ui/icon_coin.svg", "art/ui/icon_video.svg"
    items = comp("MainMenuShopItems", boughtSound="sound/sfx/purchase.wav",
                 livePriceTxt={"ref": P + "/Life/Buy/Price"}, bulletPriceTxt={"ref": P + "/Dart/Buy/Price"},
                 powerBulletPriceTxt={"ref": P + "/PowerDart/Buy/Price"}, godPriceTxt={"ref": P + "/God/Buy/Price"},
                 livesTxt={"ref": P + "/Life/Sub"}, bulletTxt={"ref": P + "/Dart/Sub"},
                 powerBulletTxt={"ref": P + "/PowerDart/Sub"}, godItemTxt={"ref": P + "/God/Sub"},
                 normalBtn={"ref": P + "/Dart/Buy"})

    def single(name, i, icon, title, op, note=""):
        return shop_row(name, i, icon, title, shop_buy([call(P, op)], coin), note=note)

    rows = [
        # Nothing writes the single life's second line: the lives in stock show beside it.
        single("Life", 0, "art/ui/icon_life.svg", "生命 ×1", "BuyLive", note="复活时使用"),
        shop_offer(P, "LifePack", 1, "art/menu/life_pack.svg", "生命 ×5", "buyLive", 5, 40, coin, stock=True),
        single("Dart", 2, "art/ui/icon_dart.svg", "飞镖", "BuyBullet"),
        single("PowerDart", 3, "art/ui/icon_power_dart.svg", "强力飞镖", "BuyPowerBullet"),
        single("God", 4, "art/ui/icon_god.svg", "无敌道具", "BuyGodItem"),
        shop_offer(P, "VideoLife", 5, "art/ui/icon_life.svg", "看视频 生命+2", "watchVideoLive", 2, 0, video, stock=True),
    ]
    return obj("Items", full(), items, children=rows)


def shop_coins_page():
    P = SHOP + "/Panel/Coins"
    rows = [shop_offer(P, "Pack%d" % n, i, "art/menu/coin_pack%d.svg" % n, "金币包 %d" % n, "iap%d" % n, coins, money)
            for i, (n, money, coins) in enumerate(COIN_PACKS)]
    rows.append(shop_offer(P, "VideoCoins", 3, "art/ui/icon_coin.svg", "看视频 金币", "watchVideo", 100, 0,
                           "art/ui/icon_video.svg"))
    return obj("Coins", full(), children=rows, active=False)


def upgrade_row(i, kind, title, steps):
    row = SHOP + "/Panel/Upgrades/" + kind
    x, y = shop_cell(i)
    dots = [obj("Dot%d" % (k + 1), at(130 + 32 * k, 68, 26, 26), image("art/menu/upgrade_dot_off.svg", ray=False))
            for k in range(UPGRADE_DOTS)]
    return obj(kind, at(x, y, ROW_W, ROW_H), image("art/menu/shop_row.svg", ray=False),
               comp("UpgradeItemUI", upgradeType=kind, itemName=title,
                    itemUpgrade=[{"price": p, "power": w} for p, w in steps],
                    upgradeDots=[{"ref": row + "/Dots/Dot%d" % (k + 1)} for k in range(UPGRADE_DOTS)],
                    dotImageOn="art/menu/upgrade_dot_on.svg", dotImageOff="art/menu/upgrade_dot_off.svg",
                    nameTxt={"ref": row + "/Title"}, extraTxt={"ref": row + "/Power"}, coinTxt={"ref": row + "/Price"},
                    upgradeButton={"ref": row + "/Buy"}),
               children=[
                   obj("Icon", at(56, 46, 68, 68), image("art/menu/upgrade_%s.svg" % kind, ray=False)),
                   obj("Title", at(200, 30, 180, 44), text(title, 30, GOLD, align="MiddleLeft")),
                   obj("Dots", full(), children=dots),
                   obj("Power", at(322, 46, 84, 50), text("+0", 32, PALE)),
                   obj("Buy", at(445, 46, 160, 72), image("art/ui/button_normal.svg", sliced=True),
                       button(call(row, "Upgrade")), children=[
                           obj("Icon", at(34, 34, 40, 40), image("art/ui/icon_coin.svg", ray=False))]),
                   # Beside the button, not in it: "MAX" stays when the button goes.
                   obj("Price", at(484, 44, 92, 60), text("0", 30, align="MiddleLeft")),
               ])


def shop():
    """The shop panel: three tabs (items, coins, upgrades) of up to six rows, a close
    button, and the tab switch."""
    S = SHOP + "/Panel"
    pages = ["Items", "Coins", "Upgrades"]
    tabs = [obj("Tab" + p, at(290 + k * 300, 96, 260, 72), image("art/menu/shop_tab_off.svg"),
                button(call(S, "ShowTab", k), pressed=None),
                children=[label("Label", t, 130, 34, 240, 60, 32)])
            for k, (p, t) in enumerate(zip(pages, ["道具", "金币", "升级"]))]
    upgrades = obj("Upgrades", full(), active=False,
                   children=[upgrade_row(i, *u) for i, u in enumerate(UPGRADES)])
    panel = panel_box("Panel", SHOP_W, SHOP_H, "商店", tabs + [
        shop_items_page(), shop_coins_page(), upgrades,
        round_button("Close", SHOP_W - 40, 40, "art/ui/icon_close.svg", [call(M, "OpenShop", False)], size=80),
    ], y=400)
    panel["components"].append(comp("ShopTabs", pages=[{"ref": S + "/" + p} for p in pages],
                                    tabs=[{"ref": S + "/Tab" + p} for p in pages],
                                    tabOn="art/menu/shop_tab_on.svg", tabOff="art/menu/shop_tab_off.svg"))
    return obj("Shop", full(), active=False, children=[dim(), panel])


def menu():
    home = comp("MainMenuHomeScene", StartMenu={"ref": M + "/StartMenu"}, WorldsChoose={"ref": M + "/WorldsChoose"},
                LoadingScreen={"ref": M + "/LoadingScreen"}, Settings={"ref": M + "/Settings"},
                AskResetPanel={"ref": M + "/AskResetPanel"}, Shop={"ref": SHOP},
                soundImage={"ref": M + "/Settings/Panel/Sound/Icon"},
                musicImage={"ref": M + "/Settings/Panel/Music/Icon"},
                soundImageOn="art/ui/icon_sound_on.svg", soundImageOff="art/ui/icon_sound_off.svg",
                musicImageOn="art/ui/icon_music_on.svg", musicImageOff="art/ui/icon_music_off.svg",
                slider={"ref": M + "/LoadingScreen/Bar"}, progressText={"ref": M + "/LoadingScreen/Percent"})
    helpers = obj("Helpers", full(), children=[
        obj("Levels", full(), comp("MainMenuHelper", Helper={"ref": M + "/WorldsChoose/Levels"})),
        obj("Characters", full(), comp("MainMenuHelper", Helper={"ref": M + "/Characters"})),
    ])
    return obj("Menu", full(), home, children=[
        helpers, start_menu(), worlds_choose(), characters(), settings(), ask_reset(), shop(), coins_box(),
        {"prefab": "prefabs/ui/NotEnoughCoins.json", "name": "NotEnoughCoins"},
        black_screen(), loading("LoadingScreen"), dart_fx(),
    ])


def main_menu():
    return {"objects": [
        sound_manager(),
        {"prefab": "prefabs/services/RewardAdService.json", "name": "RewardAdService"},
        canvas([background(), menu()]),
    ]}


def write(rel, data):
    path = os.path.join(ROOT, rel)
    with open(path, "w") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print(rel)


if __name__ == "__main__":
    # An optional root folder writes there instead of the repository (the generator check).
    if len(sys.argv) > 1:
        ROOT = sys.argv[1]
        os.makedirs(os.path.join(ROOT, "data", "scenes"), exist_ok=True)
    write("data/scenes/Splash.json", splash())
    write("data/scenes/MainMenu.json", main_menu())
