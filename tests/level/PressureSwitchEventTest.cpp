#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "level/LevelObjectsScene.h"
#include "level/PressureSwitchEvent.h"
#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"

namespace ms {
namespace {

// Hears the switch's messages.
class SwitchReceiver : public Component {
    MS_COMPONENT(SwitchReceiver, Component)
  public:
    std::vector<std::string> heard;
    void On() { heard.push_back("On"); }
    void Off() { heard.push_back("Off"); }
    static void Reflect(TypeBuilder<SwitchReceiver>& t) {
        t.Method("On", &SwitchReceiver::On).Method("Off", &SwitchReceiver::Off);
    }
};
MS_REGISTER_COMPONENT(SwitchReceiver)

struct SwitchLevel {
    test::LevelObjectsScene level;
    PressureSwitchEvent* sw = nullptr;
    SwitchReceiver* receiver = nullptr;

    SwitchLevel() {
        GameObject* door = level.scene().CreateGameObject("Door");
        receiver = door->AddComponent<SwitchReceiver>();
        level.PlacePlayer({-5, 0});
        sw = level.Spawn("PressureSwitch", {0, 0})->GetComponent<PressureSwitchEvent>();
        sw->targetObject = door;
        sw->target = door;
        level.Step();
    }
};

// The player's press ends the moment the player leaves the ground, anywhere; walking off
// the switch on foot keeps it pressed.
TEST(PressureSwitchEvent, ThePlayersPressReleasesWhenThePlayerLeavesTheGround) {
    struct Case {
        const char* what;
        float walkOff;  // seconds walking right after the press, before the jump
    };
    for (const Case& c : {Case{"jump on the switch", 0}, Case{"walk 2 units away, then jump", 0.7f}}) {
        SCOPED_TRACE(c.what);
        SwitchLevel s;
        s.level.PlacePlayer({0, 0.3f});
        s.level.Run(0.3f);
        ASSERT_TRUE(s.sw->state) << "standing on the switch presses it";
        EXPECT_EQ(s.receiver->heard, std::vector<std::string>{"On"});
        if (c.walkOff > 0) {
            s.level.player()->MoveRight();
            s.level.Run(c.walkOff);
            s.level.player()->StopMove();
            ASSERT_GT(s.level.player()->transform().position().x, 1.5f);
            ASSERT_TRUE(s.level.player()->isGrounded());
            EXPECT_TRUE(s.sw->state) << "still grounded off the switch: still pressed";
        }
        s.level.player()->Jump();
        s.level.Step(2);
        EXPECT_FALSE(s.sw->state);
        EXPECT_EQ(s.receiver->heard, (std::vector<std::string>{"On", "Off"}));
    }
}

// A crate resting on the switch holds it down for good, whatever the player does after.
TEST(PressureSwitchEvent, PressedByAnythingButThePlayerItStaysOn) {
    SwitchLevel s;
    s.level.Spawn("Crate", {0, 1});
    s.level.Run(0.5f);
    ASSERT_TRUE(s.sw->state);
    s.level.Spawn("Crate", {0, 1})->SetActive(false);  // nothing else presses it meanwhile
    s.level.player()->Jump();
    s.level.Run(2);
    EXPECT_TRUE(s.sw->state);
    EXPECT_EQ(s.receiver->heard, std::vector<std::string>{"On"});
}

// Without a receiver both messages are reported and the sounds still play.
TEST(PressureSwitchEvent, AMissingReceiverIsReportedAndTheSoundsStillPlay) {
    LogCapture log;
    SwitchLevel s;
    s.sw->targetObject.Reset();
    Player* hero = s.level.player();
    hero->jumpSound.clear();  // only the switch makes a sound here
    hero->landSound = {};
    s.level.PlacePlayer({0, 0});
    const int before = test::LevelObjectsScene::PlayingVoices();
    ASSERT_TRUE(s.level.RunUntil([&] { return s.sw->state; }, 0.5f));
    EXPECT_EQ(log.CountContaining("NEED SET TARGET TO THIS: PressureSwitch"), 1);
    EXPECT_EQ(test::LevelObjectsScene::PlayingVoices(), before + 1) << "soundOn";
    s.level.Run(1);
    const int pressed = test::LevelObjectsScene::PlayingVoices();
    hero->Jump();
    ASSERT_TRUE(s.level.RunUntil([&] { return !s.sw->state; }, 0.5f));
    EXPECT_EQ(log.CountContaining("NEED SET TARGET TO THIS: PressureSwitch"), 2);
    EXPECT_EQ(test::LevelObjectsScene::PlayingVoices(), pressed + 1) << "soundOff";
}

// The moved target: on at moveSpeedA per second, back at moveSpeedD per second.
TEST(PressureSwitchEvent, TheTargetSlidesBetweenItsOffAndOnPositions) {
    SwitchLevel s;
    s.sw->moveSpeedA = 1;
    s.sw->moveSpeedD = 4;
    GameObject* door = &s.receiver->gameObject();
    EXPECT_NEAR(door->transform().position().y, 0, 1e-4f)
        << "starts at first position + localDisactive (0, 0)";
    s.level.PlacePlayer({0, 0.3f});
    s.level.Run(0.5f);
    EXPECT_NEAR(s.sw->movePercent, 0.45f, 0.05f);
    EXPECT_NEAR(door->transform().position().y, 3 * s.sw->movePercent, 1e-3f) << "localActive is (0, 3)";
    s.level.player()->Jump();
    s.level.Run(0.2f);
    EXPECT_EQ(s.sw->movePercent, 0);
    EXPECT_NEAR(door->transform().position().y, 0, 1e-4f);
}

}  // namespace
}  // namespace ms
