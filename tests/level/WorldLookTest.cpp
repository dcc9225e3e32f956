/*
 * Checks that a level's background pictures and music follow the world its map names. Picture
 * reduces a layer to one string, so a missing or uneven layer shows up in the failed comparison.
 * The first test boots real levels through LevelBot and reads the finished scene; the second
 * builds a small scene by hand, where MapProperties holds the world text and WorldLook turns it
 * into pictures and music during one engine step.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/LevelFixture.h"
#include "level/LevelBot.h"
#include "level/WorldLook.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tiled/MapProperties.h"
#include "support/TestEngine.h"

namespace ms {
namespace {

std::string Picture(Scene& scene, const char* layer) {
    GameObject* o = scene.Find(layer);
    // The two failure texts can't equal an art path, so a caller's EXPECT_EQ fails and prints the
    // reason. A layer without renderers gives an empty string.
    if (!o) return "no " + std::string(layer);
    std::string path;
    for (SpriteRenderer* r : o->GetComponentsInChildren<SpriteRenderer>(true)) {
        if (path.empty()) path = r->sprite.path;
        if (r->sprite.path != path) return "mixed pictures under " + std::string(layer);
    }
    return path;
}

// The shipped level scene, booted as a player would: level 19 is world 2's, level 1 world 1's.
TEST(WorldLook, TheShippedLevelSceneWearsTheLookOfTheMapsWorld) {
    struct Case {
        int level;
        const char* sky;
        const char* hills;
        const char* music;
    };
    const Case cases[] = {
        {19, "art/world2/bg_far.svg", "art/world2/bg_mid.svg", "sound/music/world2.wav"},
        {1, "art/world1/bg_far.svg", "art/world1/bg_mid.svg", "sound/music/world1_a.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Capturing starts before the bot boots the level, so lines logged while loading count
        // too.
        LogCapture log;
        test::LevelBot bot(c.level);
        bot.Run(2.5f);  // past the start of play, when the level music begins
        EXPECT_EQ(Picture(bot.scene(), "Main Camera/Sky"), c.sky);
        EXPECT_EQ(Picture(bot.scene(), "Main Camera/Hills"), c.hills);
        ASSERT_NE(SoundManager::Instance.Get(), nullptr);
        EXPECT_EQ(SoundManager::Instance->musicAudio()->clip.path, c.music);
        EXPECT_TRUE(SoundManager::Instance->musicAudio()->isPlaying());
        EXPECT_FALSE(log.Contains("'world'"));
    }
}

// What the map says, and what the scene wears: an unknown world is world 1, said once.
TEST(WorldLook, AWorldWithoutALookFallsBackToWorldOneWithOneLine) {
    struct Case {
        // Kept as text so that values which aren't whole numbers can be tried: "2.5" must give
        // world 1, not be cut down to 2.
        std::optional<std::string> world;  // the map's property; none = the map has none
        int shown;
        bool logged;
    };
    const Case cases[] = {{"2", 2, false}, {"3", 3, false},  {std::nullopt, 1, false}, {"7", 1, true},
                          {"0", 1, true},  {"two", 1, true}, {"2.5", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.world.value_or("(no property)"));
        LogCapture log;
        test::LevelFixture level;
        Scene& scene = level.scene();
        GameObject* sky = scene.CreateGameObject("Sky");
        // The picture sits on a child, not on Sky itself, so the look has to reach the renderers
        // below the object it is given.
        GameObject* tile = scene.CreateGameObject("Sky 1");
        tile->transform().SetParent(&sky->transform());
        tile->AddComponent<SpriteRenderer>()->sprite.path = "art/world1/bg_far.svg";
        auto* props = scene.CreateGameObject("Level")->AddComponent<MapProperties>();
        props->map = "resources/LevelMap/Final Level/Level Map 99.tmj";
        props->names = {"title"};
        props->values = {"A test"};
        // Names and values are matched by index, so both lists grow together.
        if (c.world) {
            props->names.push_back("world");
            props->values.push_back(*c.world);
        }
        auto* look = scene.CreateGameObject("WorldLook")->AddComponent<WorldLook>();
        look->sky = sky;
        look->skyImages = {"art/world1/bg_far.svg", "art/world2/bg_far.svg", "art/world3/bg_far.svg"};
        // Entry world - 1 belongs to a world: world 3 reads index 2. World 1's list is empty,
        // which leaves the scene's own music in place.
        look->musics = {{}, {"sound/music/world2.wav"}, {"sound/music/world3.wav"}};
        // Copied before the step, since the look may replace the list during it.
        const auto sceneMusic = level.game().backgroundMusics;
        level.engine().Step();

        EXPECT_EQ(look->world(), c.shown);
        EXPECT_EQ(Picture(scene, "Sky"), look->skyImages[static_cast<size_t>(c.shown - 1)]);
        if (c.shown == 1)
            EXPECT_EQ(level.game().backgroundMusics, sceneMusic) << "world 1 keeps the scene's music";
        else
            EXPECT_EQ(level.game().backgroundMusics,
                      std::vector<AudioClipRef>{look->musics[static_cast<size_t>(c.shown - 1)]});
        const int lines = log.CountContaining("Level Map 99.tmj: map property 'world'");
        EXPECT_EQ(lines, c.logged ? 1 : 0);
    }
}

}  // namespace
}  // namespace ms
