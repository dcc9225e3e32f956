"""Every line the player reads in a conversation, on a sign or from a talking character, and
the objects that show them: python3 tools/ui/dialogue_lines.py [root].

LINES below is the one table of these texts: each key has the Chinese line the game shows
and its English line, so a language table can take them over from here. The generator
writes into data/prefabs/dialogue/:
- DialoguePanel.json: the level's portrait conversation panel (its own canvas, over the
  HUD): DialogManager, the heroes' portraits (DialogPlayerImages), the next and skip
  buttons; LineLeft.json and LineRight.json, the typed line boxes it places;
- TutorialPanel.json: the level's tutorial picture (its own canvas, over everything); a
  tap anywhere closes it;
- the level objects the layouts place by class: TutorialMove, TutorialWall, TutorialDash
  (tutorial flags, a picture per device), SignJump, SignWall, SignDash (information
  signs), Elder (a talking character) and BeastTalk (the conversation before the boss of
  level 10, which starts the fight when it ends);
and data/resources/GUI/DialogueBox.json, the talking characters' speech box.

Layout is for the 1280x720 canvas (y down). Keyboard: Enter or Space shows the next line;
a tap uses the next button at (1190, 640) or the skip button at (1195, 56).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from menu_scenes import at, obj, image, text, comp, full, call, button  # noqa: E402
from story_scenes import write  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
ART = "art/dialogue/"
LETTER_PAUSE = 0.03
LINE_SOUND = "sound/sfx/click.wav"

# key -> (Chinese, English). The one place the texts live.
LINES = {
    "elder_1": ("月影，你终于来了！", "Moonshadow, there you are!"),
    "elder_2": ("影妖把卷轴藏在了草原各处。", "The shadow imps hid the scrolls all over the meadow."),
    "elder_3": ("跑起来，跳起来，把它们带回来。", "Run, jump, and bring them back."),
    "elder_4": ("看见木牌就停一停，它们会教你本事。", "Stop at the wooden signs: they teach you the tricks."),
    "beast_1": ("站住，小忍者。这片月光归我了。", "Stop there, little ninja. This moonlight is mine now."),
    "beast_2": ("把卷轴还回来！草原的月亮快要熄灭了。", "Give the scrolls back! The meadow's moon is going out."),
    "beast_3": ("想要卷轴？先接住我的石头吧！", "Want the scrolls? Catch my stones first!"),
    "beast_4": ("我不怕你。来吧！", "I am not afraid of you. Come on!"),
}

HERO_IDS = [1, 2, 3]
MOODS = ["Normal", "Cry", "Sad", "Smile", "Angry"]


def zh(key):
    return LINES[key][0]


def portrait(name):
    return ART + "portrait_%s.svg" % name


# ------------------------------------------------------------------ the conversation panel
def line_box(name, left):
    # The typed line fills the container; the speaker's side decides the text's side.
    return {"name": name, "components": [full(), image(ART + "line_box.svg", sliced=True, ray=False)],
            "children": [obj("Text", {"type": "RectTransform", "fields": {
                "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [28, 16], "offsetMax": [28, 16]}},
                text("", 34, [0.16, 0.12, 0.2, 1], "MiddleLeft" if left else "MiddleRight", wrap=True),
                comp("TextTyper", letterPause=LETTER_PAUSE))]}


def dialogue_panel():
    images = [{"ID": i, **{m: portrait("hero%d_%s" % (i, m.lower())) for m in MOODS}} for i in HERO_IDS]
    panel = obj("Panel", full(), children=[
        obj("Dim", full(), image(color=[0.03, 0.04, 0.1, 0.35])),
        obj("LeftIcon", at(150, 440, 220, 220), image(preserveAspect=True, ray=False)),
        obj("RightIcon", at(1130, 440, 220, 220), image(preserveAspect=True, ray=False)),
        obj("Frame", at(640, 610, 1240, 190), image(ART + "panel.svg", sliced=True, ray=False), children=[
            obj("Container", {"type": "RectTransform", "fields": {
                "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [150, 20], "offsetMax": [150, 20]}}),
        ]),
        obj("Next", at(1190, 640, 96, 96), image(ART + "btn_next.svg"), button(call("", "Next"),
                                                                               pressed=None)),
        obj("Skip", at(1195, 56, 88, 88), image(ART + "btn_skip.svg"), button(call("", "Skip"),
                                                                              pressed=None)),
    ], active=True)
    return {"name": "DialoguePanel", "components": [
        comp("Canvas", sortingOrder=40), full(),
        comp("DialogManager", Panel={"ref": "Panel"}, Container={"ref": "Panel/Frame/Container"},
             leftIconImage={"ref": "Panel/LeftIcon"}, rightIconImage={"ref": "Panel/RightIcon"},
             colorNoTalk=[0.45, 0.45, 0.55, 1], RightDialog="prefabs/dialogue/LineRight.json",
             LeftDialog="prefabs/dialogue/LineLeft.json"),
        comp("DialogPlayerImages", listPlayerImage=images)], "children": [panel]}


def tutorial_panel():
    dim = [0.03, 0.04, 0.1, 0.7]  # the button tints its picture: the same dim pressed or not
    panel = obj("Panel", full(), image(color=dim), button(call("", "Close"), pressed=None, normalColor=dim,
                                                          pressedColor=dim), children=[
        obj("Picture", at(640, 360, 960, 540), image(preserveAspect=True, ray=False)),
    ])
    return {"name": "TutorialPanel", "components": [
        comp("Canvas", sortingOrder=60), full(),
        comp("Tutorial", ImageTut={"ref": "Panel/Picture"}, Panel={"ref": "Panel"}, sound="sound/sfx/page_turn.wav")],
        "children": [panel]}


def speech_box():
    return {"name": "DialogueBox", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0.5, 1],
                                             "size": [420, 120]}},
        image(ART + "speech.svg", sliced=True, ray=False, color=[1, 1, 1, 0]),
        comp("DialogueBox", TextPanel={"ref": ""}, DialogueText={"ref": "Text"})], "children": [
        obj("Text", {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                         "offsetMin": [18, 10], "offsetMax": [18, 26]}},
            text("", 26, [0, 0, 0, 0], "MiddleCenter", wrap=True))]}


# ------------------------------------------------------------------ level objects
def tutorial_flag(name, lesson, gamepad=True):
    pics = {"tutorialSprite": ART + "tut_%s_keyboard.svg" % lesson, "touchSprite": ART + "tut_%s_touch.svg" % lesson}
    if gamepad:
        pics["gamepadSprite"] = ART + "tut_%s_gamepad.svg" % lesson
    return {"name": name, "layer": "Trigger", "components": [
        {"type": "BoxCollider2D", "fields": {"size": [1, 4], "offset": [0, 2], "isTrigger": True}},
        comp("TutorialFlag", **pics)], "children": [
        {"name": "Flag", "components": [{"type": "SpriteRenderer", "fields": {
            "sprite": {"path": "art/objects/checkpoint_down.svg", "pivot": [0.390625, 0]}, "sortingOrder": 3,
            "color": [0.6, 0.9, 1, 0.8]}}]}]}


def sign(name, kind, button_name):
    hint = lambda device: {"name": device, "components": [{"type": "SpriteRenderer", "fields": {  # noqa: E731
        "sprite": {"path": ART + "hint_%s_%s.svg" % (kind, device), "pivot": [0.5, 0]}, "sortingOrder": 6}}]}
    return {"name": name, "components": [
        comp("InformationSign", activeButton=button_name, detectZone="Circle", radius=2.5, detectHigh=4.0,
             sound="sound/sfx/switch_on.wav", spriteRenderer={"ref": "Board"}, inforContainer={"ref": "Hint"},
             mobileTut={"ref": "Hint/touch"}, windowsTut={"ref": "Hint/keyboard"})], "children": [
        {"name": "Board", "components": [{"type": "SpriteRenderer", "fields": {
            "sprite": {"path": ART + "sign.svg", "pivot": [0.5, 0]}, "sortingOrder": 2}}]},
        {"name": "Hint", "position": [0, 2.2], "children": [hint("keyboard"), hint("touch")]}]}


def elder():
    return {"name": "Elder", "components": [
        comp("TalkingGuySimple", AutoActiveFirstTime=False, AlwaysShowPrompt=True, chatIcon={"ref": "Prompt"},
             soundBegin=LINE_SOUND, Dialogue=[zh("elder_%d" % i) for i in range(1, 5)], finishTalk="Stand",
             dialogueLocalPosition=[0, 3.0])], "children": [
        {"name": "Body", "scale": [-1, 1], "components": [{"type": "SpriteRenderer", "fields": {
            "sprite": {"path": ART + "elder.svg", "pivot": [0.5, 0]}, "sortingOrder": 3}}]},
        {"name": "Prompt", "active": False, "position": [0, 2.8], "components": [{"type": "SpriteRenderer", "fields": {
            "sprite": {"path": ART + "btn_next.svg", "pivot": [0.5, 0.5], "scale": 0.5}, "sortingOrder": 8}}]}]}


def beast_talk():
    hero, beast = portrait("hero1_angry"), portrait("beast")
    talk = [("beast_1", False, portrait("hero1_normal")), ("beast_2", True, hero), ("beast_3", False, hero),
            ("beast_4", True, hero)]
    dialogs = [{"leftIcon": left, "rightIcon": beast, "isLeftFirst": is_left, "messages": zh(key),
                "soundMessages": LINE_SOUND} for key, is_left, left in talk]
    return {"name": "BeastTalk", "layer": "Trigger", "components": [
        {"type": "BoxCollider2D", "fields": {"size": [1, 6], "offset": [0, 3], "isTrigger": True}},
        comp("DialogUITrigger", soundDetectPlayer="sound/sfx/boss1_roar.wav", dialogs=dialogs, hideBossOnStart=True,
             activeBoss=True, changeMusic=True, music="sound/music/boss1.wav", musicVolume=0.7,
             setCameraLimitMin=False, setCameraLimitMax=False)]}


def main(root):
    p = "data/prefabs/dialogue/"
    made = {"DialoguePanel": dialogue_panel(), "LineLeft": line_box("LineLeft", True),
            "LineRight": line_box("LineRight", False), "TutorialPanel": tutorial_panel(),
            "TutorialMove": tutorial_flag("TutorialMove", "move"), "TutorialWall": tutorial_flag("TutorialWall", "wall"),
            "TutorialDash": tutorial_flag("TutorialDash", "dash", gamepad=False),
            "SignJump": sign("SignJump", "jump", "Jump"), "SignWall": sign("SignWall", "wall", "Jump"),
            "SignDash": sign("SignDash", "dash", "Dash"), "Elder": elder(), "BeastTalk": beast_talk()}
    for name, data in made.items():
        write(root, p + name + ".json", data)
    write(root, "data/resources/GUI/DialogueBox.json", speech_box())
    # Both languages of every line, for the game's text table.
    write(root, "data/text/dialogue.json", {"texts": [{"zh": zh, "en": en} for zh, en in LINES.values()]})


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ROOT)
