#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bosses/BossManager.h"
#include "core/GameManager.h"
#include "dialogue/DialogManager.h"
#include "dialogue/DialogUITrigger.h"
#include "dialogue/DialogueBox.h"
#include "dialogue/InformationSign.h"
#include "dialogue/TalkingGuySimple.h"
#include "dialogue/Tutorial.h"
#include "dialogue/TutorialFlag.h"
#include "input/ControllerInput.h"
#include "level/LevelObjectsScene.h"
#include "platform/data/ObjectLoader.h"
#include "platform/data/Prefab.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/Player.h"

namespace ms {
namespace test {

// A boss that only counts the starts of its fight.
class TalkProbeBoss : public BossManager {
    MS_COMPONENT(TalkProbeBoss, BossManager)
  public:
    int plays = 0;
    void Play() override { ++plays; }
};
MS_REGISTER_COMPONENT(TalkProbeBoss)

// A boss that is no BossManager (as BOSS_2 and BOSS_3): it hears its start by name.
class TalkProbeNamedBoss : public Component {
    MS_COMPONENT(TalkProbeNamedBoss, Component)
  public:
    int plays = 0;
    void Play() { ++plays; }
    static void Reflect(TypeBuilder<TalkProbeNamedBoss>& t) { t.Method("Play", &TalkProbeNamedBoss::Play); }
};
MS_REGISTER_COMPONENT(TalkProbeNamedBoss)

}  // namespace test

namespace {

using test::LevelObjectsScene;

// A shipped prefab of data/prefabs/ at `at`, placed as level data places it.
GameObject* Place(LevelObjectsScene& level, const std::string& path, Vec2 at,
                  const nlohmann::json& overrides = {}) {
    auto asset = Resources::LoadPrefab("prefabs/" + path + ".json");
    EXPECT_TRUE(asset) << path;
    if (!asset) return nullptr;
    nlohmann::json entry = {{"prefab", asset->path()}, {"position", {at.x, at.y}}};
    if (!overrides.empty()) entry["overrides"] = overrides;
    Scene& s = level.scene();
    s.BeginBatch();
    GameObject* o = ObjectLoader::BuildTree(s, entry, "dialogue test: " + path, nullptr);
    s.EndBatch();
    return o;
}

std::string LineShown(const DialogManager& d) {
    const GameObject* box = d.currentDialogue();
    const Text* t = box ? const_cast<GameObject*>(box)->GetComponentInChildren<Text>() : nullptr;
    return t ? t->text : "<no line box>";
}

Dialogs Line(const std::string& text, bool left) {
    Dialogs d;
    d.messages = text;
    d.isLeftFirst = left;
    d.leftIcon.path = "art/dialogue/portrait_hero1_normal.svg";
    d.rightIcon.path = "art/dialogue/portrait_beast.svg";
    return d;
}

// The level objects scene with the shipped dialogue panel in it.
struct TalkLevel {
    LevelObjectsScene level;
    DialogManager* manager = nullptr;
    TalkLevel() {
        GameObject* panel = Place(level, "dialogue/DialoguePanel", {0, 0});
        level.Step();
        manager = panel ? panel->GetComponent<DialogManager>() : nullptr;
    }
    Player& hero() { return *level.player(); }
    // Enter, as a keyboard player shows the next line.
    void Enter() { level.engine().PressControl("<Keyboard>/enter"); }
};

// Lines come one per "next" in order, each typed a letter at a time into the box of its
// speaker's side; the speaker's portrait is lit and the other dimmed; the press after the
// last line ends the conversation, and play resumes.
TEST(DialogManager, ShowsTheLinesInOrderTypedAndEndsAfterTheLast) {
    TalkLevel t;
    ASSERT_NE(t.manager, nullptr);
    DialogManager& d = *t.manager;
    LogCapture log;
    const std::vector<Dialogs> lines = {Line("月光草原上的风吹过", true),
                                        Line("Give the scrolls back!", false), Line("来吧！", true)};
    d.StartDialog(lines, nullptr, true, false, false, nullptr);
    ASSERT_TRUE(d.isWorking());
    EXPECT_TRUE(d.Panel->activeSelf());
    EXPECT_EQ(t.level.game().State, GameManager::GameState::Menu) << "the level stands still while they talk";

    // Typing: every frame shows a longer start of the line, never more than a letter more.
    std::string before = LineShown(d);
    int frames = 0;
    while (LineShown(d) != lines[0].messages && frames < 120) {
        t.level.Step();
        ++frames;
        const std::string now = LineShown(d);
        ASSERT_EQ(lines[0].messages.rfind(now, 0), 0u) << now;
        ASSERT_LE(now.size() - before.size(), 3u) << "one Chinese letter (3 bytes) a frame at most";
        before = now;
    }
    EXPECT_EQ(LineShown(d), lines[0].messages);
    EXPECT_GE(frames, 9 - 1) << "nine letters take at least eight more frames";

    const Image* left = d.leftIconImage.Get();
    const Image* right = d.rightIconImage.Get();
    EXPECT_EQ(left->color, Color::White());
    EXPECT_EQ(right->color, d.colorNoTalk);
    EXPECT_EQ(right->sprite.path, "art/dialogue/portrait_beast.svg");

    t.Enter();
    EXPECT_EQ(d.currentLine(), 1);
    EXPECT_EQ(d.currentDialogue()->name(), "LineRight");
    EXPECT_EQ(left->color, d.colorNoTalk);
    EXPECT_EQ(right->color, Color::White());
    t.level.Run(1);
    EXPECT_EQ(LineShown(d), lines[1].messages);

    // A second conversation asked for meanwhile is ignored.
    d.StartDialog({Line("other", true)}, nullptr, true, false, false, nullptr);
    EXPECT_EQ(d.currentLine(), 1);

    t.Enter();
    EXPECT_EQ(d.currentLine(), 2);
    t.Enter();
    EXPECT_FALSE(d.isWorking());
    EXPECT_FALSE(d.Panel->activeSelf());
    EXPECT_EQ(t.level.game().State, GameManager::GameState::Playing);
    EXPECT_TRUE(log.Contains("Finish Dialog"));
    int boxes = 0;
    for (GameObject* o : t.level.scene().objects())
        if (!o->IsBeingDestroyed() && (o->name() == "LineLeft" || o->name() == "LineRight")) ++boxes;
    EXPECT_EQ(boxes, 0) << "the last line box goes with the panel";
}

// Skip ends at once from any line; a conversation without lines ends as it starts.
TEST(DialogManager, SkipEndsAtOnceAndAnEmptyConversationDoesNotHang) {
    TalkLevel t;
    DialogManager& d = *t.manager;
    d.StartDialog({Line("one", true), Line("two", false)}, nullptr, true, false, false, nullptr);
    d.Skip();
    EXPECT_FALSE(d.isWorking());
    EXPECT_EQ(t.level.game().State, GameManager::GameState::Playing);

    d.StartDialog({}, nullptr, true, false, false, nullptr);
    EXPECT_FALSE(d.isWorking());
    EXPECT_EQ(t.level.game().State, GameManager::GameState::Playing);
    EXPECT_FALSE(d.Panel->activeSelf());
}

// Walking into a conversation zone mid-dash: the dash ends, the jumps are back, the hero
// stands; he walks again only once the conversation is over.
TEST(DialogUITrigger, HoldsTheHeroForTheTalkAndLetsHimGoAfter) {
    TalkLevel t;
    Player& hero = t.hero();
    hero.Dogge(false);
    t.level.Step();
    ASSERT_TRUE(hero.isDogging());
    hero.numberOfJumpLeft = 0;

    auto* trigger = t.level.scene().CreateGameObject("Talk")->AddComponent<DialogUITrigger>();
    trigger->setCameraLimitMin = trigger->setCameraLimitMax = false;
    trigger->dialogs = {Line("stop", false), Line("no", true)};
    t.level.Step();
    trigger->OnPlayerContactEnter();
    EXPECT_FALSE(hero.isDogging());
    EXPECT_EQ(hero.numberOfJumpLeft, hero.numberOfJumpMax);
    t.level.Step();
    EXPECT_TRUE(t.manager->isWorking());
    const float x = hero.transform().position().x;
    hero.MoveRight();
    t.level.Run(0.5f);
    EXPECT_NEAR(hero.transform().position().x, x, 1e-4) << "the hero walked during the talk";
    trigger->OnPlayerContactEnter();  // a second touch while it talks starts nothing
    EXPECT_EQ(t.manager->currentLine(), 0);

    t.Enter();
    t.Enter();
    EXPECT_FALSE(t.manager->isWorking());
    EXPECT_TRUE(hero.allowMoving());
    hero.MoveRight();
    t.level.Run(0.5f);
    EXPECT_GT(hero.transform().position().x, x + 0.5f);

    trigger->OnPlayerContactEnter();
    t.level.Step();
    EXPECT_FALSE(t.manager->isWorking()) << "a zone without canTalkAgain talks once";
}

// What a conversation zone does when its talk ends, one switch at a time.
TEST(DialogUITrigger, EndOfTheTalkHandsAKeyStartsTheBossOrFinishesTheLevel) {
    struct Case {
        const char* name;
        bool key, boss, finish;
        bool namedBoss = false;  // the boss is started by the name "Play", not as a BossManager
    };
    const Case cases[] = {{"nothing", false, false, false},
                          {"key", true, false, false},
                          {"boss", false, true, false},
                          {"boss started by name", false, true, false, true},
                          {"finish", false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TalkLevel t;
        GameObject* bossObject = t.level.scene().CreateGameObject("Boss");
        test::TalkProbeBoss* manager =
            c.namedBoss ? nullptr : bossObject->AddComponent<test::TalkProbeBoss>();
        test::TalkProbeNamedBoss* named =
            c.namedBoss ? bossObject->AddComponent<test::TalkProbeNamedBoss>() : nullptr;
        const auto plays = [&] { return manager ? manager->plays : named->plays; };
        auto* trigger = t.level.scene().CreateGameObject("Talk")->AddComponent<DialogUITrigger>();
        trigger->setCameraLimitMin = trigger->setCameraLimitMax = false;
        trigger->dialogs = {Line("so", true)};
        trigger->givePlayerAKey = c.key;
        trigger->keyItem.prefab = Resources::LoadPrefab("prefabs/level/KeyItem.json");
        trigger->activeBoss = c.boss;
        trigger->bossObject = bossObject;
        trigger->isFinishLevel = c.finish;
        t.level.Step();
        trigger->OnPlayerContactEnter();
        t.level.Step();
        t.Enter();
        EXPECT_TRUE(trigger->isTakingFinish);
        t.level.Run(0.9f);
        EXPECT_EQ(plays(), 0) << "the fight waits a second after the talk";
        t.level.Run(0.3f);
        EXPECT_EQ(plays(), c.boss ? 1 : 0);
        EXPECT_EQ(t.level.game().isHasKey(), c.key) << "the key is handed over where the hero stands";
        EXPECT_EQ(t.level.game().State,
                  c.finish ? GameManager::GameState::Finish : GameManager::GameState::Playing);
    }
}

// The picture for the device last used, from the shipped flags: the touch panel's before
// any device was used, the keyboard's where a device has none of its own.
TEST(TutorialFlag, ShowsThePictureOfTheDeviceLastUsed) {
    struct Case {
        const char* flag;
        InputDeviceKind device;
        const char* picture;
    };
    const Case cases[] = {
        {"TutorialMove", InputDeviceKind::None, "tut_move_touch"},
        {"TutorialMove", InputDeviceKind::Touch, "tut_move_touch"},
        {"TutorialMove", InputDeviceKind::Keyboard, "tut_move_keyboard"},
        {"TutorialMove", InputDeviceKind::Mouse, "tut_move_keyboard"},
        {"TutorialMove", InputDeviceKind::Gamepad, "tut_move_gamepad"},
        {"TutorialDash", InputDeviceKind::Gamepad, "tut_dash_keyboard"},
    };
    LevelObjectsScene level;
    for (const Case& c : cases) {
        GameObject* o = Place(level, std::string("dialogue/") + c.flag, {20, 0});
        const TutorialFlag* flag = o ? o->GetComponent<TutorialFlag>() : nullptr;
        ASSERT_NE(flag, nullptr) << c.flag;
        EXPECT_EQ(flag->PictureFor(c.device).path, std::string("art/dialogue/") + c.picture + ".svg")
            << c.flag << " for device " << ToString(c.device);
    }
}

// A tutorial picture stops the game's clock until it is closed, and the clock then runs on
// from where it stopped; the flag shows it once; the jump key does not close it.
TEST(Tutorial, PausesTimeUntilClosedAndTheFlagFiresOnce) {
    LevelObjectsScene level;
    GameObject* panel = Place(level, "dialogue/TutorialPanel", {0, 0});
    GameObject* flagObject = Place(level, "dialogue/TutorialMove", {30, 0});
    level.Step();
    Tutorial* tut = panel->GetComponent<Tutorial>();
    auto* flag = flagObject->GetComponent<TutorialFlag>();
    ASSERT_TRUE(tut && flag);
    EXPECT_FALSE(tut->Panel->activeSelf());

    flag->OnPlayerContactEnter();
    ASSERT_TRUE(tut->isOpen());
    EXPECT_TRUE(tut->Panel->activeSelf());
    EXPECT_EQ(tut->ImageTut->sprite, flag->PictureFor(Input::LastDevice()));
    const float stopped = Time::time();
    level.Run(1);
    level.engine().PressControl("<Keyboard>/space");
    EXPECT_TRUE(tut->isOpen()) << "the jump key is not the close key";
    EXPECT_FLOAT_EQ(Time::time(), stopped);
    EXPECT_EQ(Time::timeScale(), 0);

    level.engine().PressControl("<Keyboard>/enter");
    EXPECT_FALSE(tut->isOpen());
    EXPECT_FALSE(tut->Panel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
    const float resumed = Time::time();
    EXPECT_LE(resumed - stopped, 1.f / 60 + 1e-5f) << "at most the frame of the close";
    level.Step(30);
    EXPECT_NEAR(Time::time() - resumed, 0.5f, 1e-4);

    flag->OnPlayerContactEnter();
    EXPECT_FALSE(tut->isOpen()) << "a flag shows its picture once";
}

std::string BoxText(const TalkingGuySimple& guy) {
    const DialogueBox* box = guy.dialogueBox();
    return box && box->DialogueText ? box->DialogueText->text : "<no box>";
}

// The elder of level 2 talks when the hero presses down beside him: one line per press,
// the next after the box has faded; a press during that change is dropped; the hero
// cannot walk while he talks; the press after the last line closes the box; 3 s later
// he can be talked to again from his first line.
TEST(TalkingGuySimple, TalksLineByLineWhileTheHeroStands) {
    LevelObjectsScene level;
    GameObject* o = Place(level, "dialogue/Elder", {1, 0});
    auto* guy = o->GetComponent<TalkingGuySimple>();
    ASSERT_NE(guy, nullptr);
    level.Step(2);
    ASSERT_TRUE(guy->isPlayerInZone);
    ASSERT_FALSE(guy->playing()) << "he waits to be spoken to";
    Player& hero = *level.player();
    const int lines = static_cast<int>(guy->Dialogue.size());
    ASSERT_GE(lines, 2);

    ControllerInput::pressUpButton.Raise();  // the down request in his zone
    level.Step();
    EXPECT_TRUE(guy->playing());
    EXPECT_TRUE(level.game().isInDialogue);
    EXPECT_EQ(BoxText(*guy), guy->Dialogue[0]);
    const float x = hero.transform().position().x;
    hero.MoveRight();
    level.Run(0.5f);
    EXPECT_NEAR(hero.transform().position().x, x, 1e-4) << "walked while he talked";

    guy->TriggerButtonAction();  // the next-line tap
    level.Step();
    guy->TriggerButtonAction();  // while the line changes: dropped
    EXPECT_EQ(BoxText(*guy), guy->Dialogue[0]);
    level.Run(guy->TransitionTime + 0.05f);
    EXPECT_EQ(BoxText(*guy), guy->Dialogue[1]);
    for (int i = 2; i <= lines; ++i) {
        guy->TriggerButtonAction();
        level.Run(guy->TransitionTime + 0.05f);
    }
    EXPECT_EQ(guy->dialogueBox(), nullptr);
    EXPECT_TRUE(guy->isFinishedTalking());
    EXPECT_FALSE(level.game().isInDialogue);
    EXPECT_TRUE(hero.allowMoving());

    guy->TriggerButtonAction();
    level.Step();
    EXPECT_FALSE(guy->playing()) << "resting after a talk";
    level.Run(guy->InactiveTime);
    ASSERT_TRUE(guy->readyToTalk);
    guy->TriggerButtonAction();
    level.Step();
    EXPECT_EQ(BoxText(*guy), guy->Dialogue[0]);
}

// A sign hides the on-screen buttons it teaches until the hero first comes near; then it
// fades in with its hint and gives them back; it fades out when he leaves.
TEST(InformationSign, FadesInNearTheHeroAndGivesBackTheButtonsItTeaches) {
    struct Case {
        const char* button;
        std::vector<const char*> taught;
    };
    const Case cases[] = {{"Jump", {"btnJump"}}, {"Weapon", {"btnRange", "btnMelee"}}, {"Dash", {"btnDash"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        LevelObjectsScene level;
        Place(level, "input/ControlPanel", {0, 0});
        GameObject* o =
            Place(level, "dialogue/SignJump", {10, 0}, {{"InformationSign", {{"activeButton", c.button}}}});
        level.Step();
        ControllerInput* input = ControllerInput::Instance.Get();
        auto* sign = o->GetComponent<InformationSign>();
        ASSERT_TRUE(input && sign);
        const std::map<std::string, GameObject*> buttons = {{"btnJump", input->btnJump.Get()},
                                                            {"btnRange", input->btnRange.Get()},
                                                            {"btnMelee", input->btnMelee.Get()},
                                                            {"btnDash", input->btnDash.Get()}};
        auto taught = [&](const std::string& name) {
            for (const char* t : c.taught)
                if (name == t) return true;
            return false;
        };
        level.Run(1.2f);
        for (const auto& [name, button] : buttons) EXPECT_EQ(button->activeSelf(), !taught(name)) << name;
        EXPECT_EQ(sign->spriteRenderer->color.a, 0);
        EXPECT_FALSE(sign->inforContainer->activeSelf());

        level.PlacePlayer({10, 0});
        level.Run(0.5f);
        EXPECT_TRUE(sign->playerInArea());
        for (const auto& [name, button] : buttons) EXPECT_TRUE(button->activeSelf()) << name;
        EXPECT_FLOAT_EQ(sign->spriteRenderer->color.a, 1);
        EXPECT_TRUE(sign->inforContainer->activeSelf());

        level.PlacePlayer({0, 0});
        level.Run(0.5f);
        EXPECT_FALSE(sign->playerInArea());
        EXPECT_FLOAT_EQ(sign->spriteRenderer->color.a, 0);
        EXPECT_FALSE(sign->inforContainer->activeSelf());
        for (const auto& [name, button] : buttons) EXPECT_TRUE(button->activeSelf()) << name << " stays";
    }
}

// A practice pick-up is kept by the sign: one at a time, a new one after the last is gone.
TEST(InformationSign, KeepsOnePracticeItemAvailable) {
    LevelObjectsScene level;
    GameObject* o = Place(level, "dialogue/SignJump", {10, 0},
                          {{"InformationSign",
                            {{"detectZone", "Circle"},
                             {"radius", 4.0},
                             {"spawnItem", true},
                             {"item", "prefabs/level/DartPack.json"}}}});
    auto* sign = o->GetComponent<InformationSign>();
    level.PlacePlayer({7, 0});
    auto packs = [&level] {
        int n = 0;
        for (GameObject* g : level.scene().objects())
            if (!g->IsBeingDestroyed() && g->activeInHierarchy() && g->name() == "DartPack") ++n;
        return n;
    };
    level.Run(1.3f);
    ASSERT_TRUE(sign->playerInArea());
    EXPECT_EQ(packs(), 1);
    level.Run(sign->spawnDelay * 2);
    EXPECT_EQ(packs(), 1) << "one still lying there is not doubled";
    sign->currentItemAvailable->SetActive(false);  // taken
    EXPECT_EQ(packs(), 0);
    level.Run(sign->spawnDelay + 0.1f);
    EXPECT_EQ(packs(), 1);
}

}  // namespace
}  // namespace ms
