/*
 * Checks that a trigger area swaps the playing music the first time the player enters, and that
 * other objects leave it alone. The fixture builds the area and the player's collider, then starts
 * the level music as the known baseline. Each test moves an object by code and reads the clip from
 * the sound manager's music source.
 */
#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "core/LevelFixture.h"
#include "level/ChangeGameMusic.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Scene.h"

namespace ms {
namespace {

const AudioClipRef kLevelMusic{"sound/music/world1_a.wav"};
const AudioClipRef kCaveMusic{"sound/music/world1_b.wav"};

// A music area at x 10..14 and a player walked in and out of it by code.
class ChangeGameMusicTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject* area = level.scene().CreateGameObject("Cave");
        area->transform().SetPosition({12, 0});
        auto* box = area->AddComponent<BoxCollider2D>();
        box->size = {4, 4};
        box->isTrigger = true;
        change = area->AddComponent<ChangeGameMusic>();
        change->gameMusic = kCaveMusic;
        // At x 0 this box spans -0.5 to 0.5, clear of the area; at x 12 it lies wholly inside.
        level.player()->gameObject().AddComponent<BoxCollider2D>()->size = {1, 1};
        level.player()->transform().SetPosition({0, 0});
        level.engine().Step();
        SoundManager::PlayMusic(kLevelMusic, true);
    }
    // Sets the position directly, then steps so the overlap is handled before the caller checks.
    void MoveTo(GameObject& o, Vec2 p) {
        o.transform().SetPosition(p);
        level.engine().Step(2);
    }
    AudioSource& music() { return *level.sound().musicAudio(); }

    test::LevelFixture level;
    ChangeGameMusic* change = nullptr;
};

TEST_F(ChangeGameMusicTest, ThePlayerEnteringChangesTheMusicOnce) {
    GameObject& player = level.player()->gameObject();
    MoveTo(player, {12, 0});
    EXPECT_EQ(music().clip, kCaveMusic);
    EXPECT_TRUE(music().loop);
    EXPECT_TRUE(change->isWorked());
    MoveTo(player, {0, 0});
    // Puts the level music back; otherwise the cave clip from the first entry would hide a second
    // change.
    SoundManager::PlayMusic(kLevelMusic, true);
    MoveTo(player, {12, 0});
    EXPECT_EQ(music().clip, kLevelMusic) << "a second entry leaves the music as it is";
}

TEST_F(ChangeGameMusicTest, SomethingElseEnteringChangesNothing) {
    GameObject* crate = level.scene().CreateGameObject("Crate");
    crate->AddComponent<BoxCollider2D>()->size = {1, 1};
    level.engine().Step();
    MoveTo(*crate, {12, 0});
    EXPECT_EQ(music().clip, kLevelMusic);
    EXPECT_FALSE(change->isWorked());
}

}  // namespace
}  // namespace ms
