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
  signs), Elder (a talking character) and the conversations before the bosses, which start
  the fight when they end: BeastTalk (level 10), RoosterTalk (15), HogRiderTalk (20),
  GiantTalk (25) and RocTalk (30);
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
    "rooster_1": ("咯咯咯！谁敢在天亮前闯进我的院子？", "Cock-a-doodle! Who dares enter my yard before dawn?"),
    "rooster_2": ("月亮不回来，天就不会亮。让我过去。", "Without the moon there is no dawn. Let me pass."),
    "rooster_3": ("想过去？先躲开我的铁爪！", "Pass? Dodge my iron claws first!"),
    "hog_1": ("哼哼！谁在我的蘑菇洞里乱跑？", "Snort! Who is running about my mushroom hollow?"),
    "hog_2": ("月影。我来拿回这里的最后一卷卷轴。", "Moonshadow. I have come for the last scroll of this hollow."),
    "hog_3": ("我的野猪从不停步。让开，不然就撞飞你！", "My boar stops for no one. Step aside or be knocked flying!"),
    "hog_4": ("那就让它去撞墙吧。", "Then let it run into the wall."),
    "giant_1": ("……是谁……吵醒了石头？", "...Who... wakes the stones?"),
    "giant_2": ("是我，月影。卷轴就在城堡的门后。", "I, Moonshadow. The scrolls lie behind the citadel's gate."),
    "giant_3": ("门……由我守着。石头……从不让路。", "The gate... I guard it. Stone... never steps aside."),
    "giant_4": ("那我就从石头上跳过去！", "Then I will jump over the stones!"),
    "roc_1": ("小忍者，你竟爬上了群峰之巅。月亮就在我的翅膀下。",
              "Little ninja, you climbed to the top of the peaks. The moon sleeps under my wings."),
    "roc_2": ("月亮是大家的。把最后的卷轴交出来！", "The moon belongs to everyone. Give up the last scrolls!"),
    "roc_3": ("那就上来拿吧，如果你追得上黑夜。", "Then come and take them, if you can catch the night."),
    "roc_4": ("我不会飞，可我跳得够高。", "I cannot fly, but I jump high enough."),
    "roc_5": ("那就让黑夜吞没你吧！", "Then let the night swallow you!"),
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


def boss_talk(name, key, boss, hero_says, sound, music):
    """The conversation before a boss: `key`_1, `key`_2, ... in turn, the boss first; on the
    lines in `hero_says` (1 based) the hero speaks. The hero looks calm at the boss's opening
    line and angry from his answer on. When it ends, the fight starts (the boss waits hidden
    until the talk)."""
    talk = []
    for i in range(1, sum(1 for k in LINES if k.startswith(key + "_")) + 1):
        left = portrait("hero1_normal" if i == 1 else "hero1_angry")
        talk.append({"leftIcon": left, "rightIcon": portrait(boss), "isLeftFirst": i in hero_says,
                     "messages": zh("%s_%d" % (key, i)), "soundMessages": LINE_SOUND})
    fields = dict(dialogs=talk, hideBossOnStart=True, activeBoss=True, changeMusic=True, music=music, musicVolume=0.7,
                  setCameraLimitMin=False, setCameraLimitMax=False)
    if sound:
        fields = dict(soundDetectPlayer=sound, **fields)
    if name in LOOK_AT_BOSS:
        fields["lookAtBoss"] = True
    return {"name": name, "layer": "Trigger", "components": [
        {"type": "BoxCollider2D", "fields": {"size": [1, 6], "offset": [0, 3], "isTrigger": True}},
        comp("DialogUITrigger", **fields)]}


# The talks before the bosses: prefab -> (line key, boss portrait, lines the hero says,
# sound as the hero walks in, the fight's music).
BOSS_TALKS = {
    "BeastTalk": ("beast", "beast", {2, 4}, "sound/sfx/boss1_roar.wav", "sound/music/boss1.wav"),
    "RoosterTalk": ("rooster", "rooster", {2}, "sound/sfx/chicken_crow.wav", "sound/music/boss_world2.wav"),
    "HogRiderTalk": ("hog", "hogrider", {2, 4}, "sound/sfx/hog_snort.wav", "sound/music/boss_world2.wav"),
    "GiantTalk": ("giant", "giant", {2, 4}, None, "sound/music/boss1.wav"),
    "RocTalk": ("roc", "roc", {2, 4}, "sound/sfx/boss3_screech.wav", "sound/music/boss1.wav"),
}
# Talks whose boss stands out of the picture: the camera looks at it while it appears.
LOOK_AT_BOSS = {"RocTalk"}


def main(root):
    p = "data/prefabs/dialogue/"
    made = {"DialoguePanel": dialogue_panel(), "LineLeft": line_box("LineLeft", True),
            "LineRight": line_box("LineRight", False), "TutorialPanel": tutorial_panel(),
            "TutorialMove": tutorial_flag("TutorialMove", "move"), "TutorialWall": tutorial_flag("TutorialWall", "wall"),
            "TutorialDash": tutorial_flag("TutorialDash", "dash", gamepad=False),
            "SignJump": sign("SignJump", "jump", "Jump"), "SignWall": sign("SignWall", "wall", "Jump"),
            "SignDash": sign("SignDash", "dash", "Dash"), "Elder": elder()}
    made.update({name: boss_talk(name, *talk) for name, talk in BOSS_TALKS.items()})
    for name, data in made.items():
        write(root, p + name + ".json", data)
    write(root, "data/resources/GUI/DialogueBox.json", speech_box())
    # Both languages of every line, for the game's text table.
    write(root, "data/text/dialogue.json", {"texts": [{"zh": zh, "en": en} for zh, en in LINES.values()]})


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ROOT)
