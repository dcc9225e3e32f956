"""The story scenes: "story1" (before world 1) and "story end game" (after the last level).

    python3 tools/ui/story_scenes.py [root]

writes data/scenes/story1.json, data/scenes/story_end_game.json and the page-turn
animation of each (data/prefabs/ui/animations/story*.controller.json). A story is comic
panels one after another (pictures from tools/art/story_art.py), each turned in by the
comic's "next" trigger with a page sound, a caption typed into the box below, the looping
story music, and a Skip button at the top right; StoryComic runs it.

The captions live in CAPTIONS below and nowhere else: each is the Chinese text the scene
shows with its English, which goes to the game's text table data/text/story.json.

Layout is for the 1280x720 canvas (y down); tap positions of tests/play are the centres of
these rectangles (Skip: (1195, 56)).
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import menu_scenes as ui  # noqa: E402
from menu_scenes import at, obj, image, text, comp, full, call, wide_button, black_screen, GOLD  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
S = "Canvas/Story"
COMIC_W, COMIC_H = 960, 480
PANEL_TIME = 6.0  # seconds a panel stays: the caption types in ~3 s, then time to read it
LETTER_PAUSE = 0.03
PAGE_SOUND = "sound/sfx/page_turn.wav"

# story -> panels: (picture, Chinese caption, English line). The one place the texts live.
CAPTIONS = {
    "story1": [
        ("story1_1", "月影是月光草原上脚步最轻的少年忍者。",
         "Moonshadow is the lightest-footed young ninja of the Moonlight Meadow."),
        ("story1_2", "在这里，月光会在夜空中铺出踏脚石，身轻的人可以踏月而行。",
         "Here moonlight lays stepping stones across the sky for the light of foot."),
        ("story1_3", "一天夜里，影妖偷走了月亮的卷轴，月光渐渐暗了下去。",
         "One night shadow imps stole the moon's scrolls, and its light began to fade."),
        ("story1_4", "长老把月刃交到月影手中：“把卷轴带回来。”",
         "The elder hands Moonshadow the moon blade: \"Bring the scrolls home.\""),
        ("story1_5", "月影背起飞镖，踏上了穿越草原的旅程。",
         "Darts on his back, Moonshadow sets out across the meadow."),
    ],
    "story end game": [
        ("end_1", "最后一卷卷轴，终于回到了月影手中。",
         "At last the final scroll is back in Moonshadow's hands."),
        ("end_2", "卷轴归位，月亮重新明亮，踏脚石又在夜空中亮起。",
         "The scrolls are home, the moon shines again, and the stepping stones glow."),
        ("end_3", "村民们点起灯笼，迎接他们的英雄回家。",
         "The villagers light their lanterns to welcome their hero home."),
        ("end_4", "月影望着月亮。下一段旅程，明晚再说。",
         "Moonshadow watches the moon. The next journey can wait for tomorrow night."),
    ],
}
# The title shown with a story's last panel (its activeObj).
TITLES = {"story1": ("第一章 · 月光草原", "Chapter 1 · Moonlight Meadow"), "story end game": ("完", "The End")}
SKIP = ("跳过", "Skip")
STORIES = [  # name, file, the scene it goes on to, the last panel silences the music
    ("story1", "story1", "Playing", False),
    ("story end game", "story_end_game", "MainMenu", True),
]


def page_controller(pages):
    """One state per page: the trigger "next" turns to the following page, which slides in
    from the right as it fades in while the page before fades out to the left."""
    cx, cy = COMIC_W / 2, COMIC_H / 2
    states = []
    for k in range(pages + 1):
        # Before the first "next" every page is hidden.
        curves = [] if k else [{"path": "Panel1", "property": "alpha", "keys": [[0, 0]]}]
        if k > 0:
            curves += [{"path": "Panel%d" % k, "property": "alpha", "keys": [[0, 0], [0.6, 1]]},
                       {"path": "Panel%d" % k, "property": "position", "keys": [[0, [cx + 80, cy]], [0.6, [cx, cy]]]}]
        if k > 1:
            curves += [{"path": "Panel%d" % (k - 1), "property": "alpha", "keys": [[0, 1], [0.45, 0]]},
                       {"path": "Panel%d" % (k - 1), "property": "position",
                        "keys": [[0, [cx, cy]], [0.6, [cx - 80, cy]]]}]
        state = {"name": "page%d" % k, "clip": {"name": "story_page%d" % k, "curves": curves}}
        if k < pages:
            state["transitions"] = [{"to": "page%d" % (k + 1), "conditions": [{"param": "next"}]}]
        states.append(state)
    return {"parameters": [{"name": "next", "type": "trigger"}], "defaultState": "page0", "states": states}


def panel(story, k, picture, last):
    kids = [obj("Picture", full(), image("art/story/%s.svg" % picture, ray=False)),
            obj("Frame", full(), image("art/story/frame.svg", ray=False))]
    if last:
        kids.append(obj("Title", at(COMIC_W / 2, 52, 760, 84), active=False, children=[
            obj("Ribbon", full(), image("art/menu/ribbon.svg", ray=False)),
            obj("Label", at(380, 36, 720, 60), text(TITLES[story][0], 32, GOLD))]))
    return obj("Panel%d" % k, at(COMIC_W / 2, COMIC_H / 2, COMIC_W, COMIC_H), comp("CanvasGroup", alpha=0),
               children=kids)


def story_scene(story, file_name, next_scene, quiet_end):
    panels = CAPTIONS[story]
    n = len(panels)
    datas = []
    for k, (_, zh, en) in enumerate(panels, start=1):
        d = {"message": zh, "sceneLengthTime": PANEL_TIME, "sound": PAGE_SOUND}
        if k == n:
            d["activeObj"] = {"ref": S + "/Comic/Panel%d/Title" % k}
            if quiet_end:
                d["stopBackgroundMusic"] = True
        datas.append(d)
    comic = comp("StoryComic", anim={"ref": S + "/Comic"}, textTyper={"ref": S + "/Caption/Text"},
                 textObj={"ref": S + "/Caption"}, delay=1.0, nextSceneName=next_scene,
                 LoadingObj={"ref": S + "/LoadingScreen"}, backgroundMusic="sound/music/story.wav",
                 sceneDatas=datas, slider={"ref": S + "/LoadingScreen/Bar"},
                 progressText={"ref": S + "/LoadingScreen/Percent"})
    children = [
        obj("Backdrop", full(), image(color="#0b1020", ray=False)),
        obj("Comic", at(640, 280, COMIC_W, COMIC_H),
            comp("Animator", controller="prefabs/ui/animations/%s.controller.json" % file_name),
            children=[panel(story, k, pic, k == n) for k, (pic, _, _) in enumerate(panels, start=1)]),
        obj("Caption", at(640, 612, 1160, 148), image("art/ui/panel.svg", sliced=True, ray=False), active=False,
            children=[obj("Text", at(580, 74, 1110, 130), text("", 30, wrap=True),
                          comp("TextTyper", letterPause=LETTER_PAUSE))]),
        wide_button("Skip", SKIP[0], 1195, 56, [call(S, "Skip")], w=150, h=64, size=28),
        black_screen(),
        ui.loading("LoadingScreen", S),
    ]
    return {"objects": [
        {"name": "SoundManager", "components": [comp("SoundManager", soundClick="sound/sfx/click.wav")]},
        ui.canvas([obj("Story", full(), comic, children=children)]),
    ]}


def write(root, rel, data):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print(rel)


def text_table():
    """The story's texts in both languages, for the game's text table."""
    pairs = [(zh, en) for story, *_ in STORIES for _, zh, en in CAPTIONS[story]]
    pairs += [TITLES[story] for story, *_ in STORIES] + [SKIP]
    return {"texts": [{"zh": zh, "en": en} for zh, en in pairs]}


def main(root):
    write(root, "data/text/story.json", text_table())
    for story, file_name, next_scene, quiet_end in STORIES:
        write(root, "data/scenes/%s.json" % file_name, story_scene(story, file_name, next_scene, quiet_end))
        write(root, "data/prefabs/ui/animations/%s.controller.json" % file_name, page_controller(len(CAPTIONS[story])))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ROOT)
