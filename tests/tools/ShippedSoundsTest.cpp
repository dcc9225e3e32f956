#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "platform/audio/synth/RecipeParser.h"
#include "platform/audio/synth/Synthesizer.h"

namespace ms::synth {
namespace {

namespace fs = std::filesystem;

const fs::path kSoundDir = fs::path(MOONSTEP_SOURCE_DIR) / "data" / "sound";

// The names the game plays sounds by.
const char* const kEffects[] = {
    "jump1", "jump2", "jump3", "land", "land_heavy", "wallslide_loop", "dash", "swing1", "swing2", "throw",
    "hit", "hurt", "death", "respawn", "coin", "checkpoint", "click", "shield_block", "gameover",
    "level_finished", "not_enough_coins", "purchase", "explosion", "key", "scroll", "spring", "gate_open",
    "teleport", "break_block", "god_loop", "skill_charge", "skill_release", "hide", "dart_tick",
    // Level objects: pick-ups, the chest, the switch, the locked gate and the finish flag.
    "pickup_dart", "pickup_heart", "powerup", "god_item", "chest_open", "switch_on", "switch_off",
    "gate_locked", "finish_flag",
    // Hazards: the laser, the spears, a landing boulder, a breaking thorn bush, lava.
    "laser_zap", "spear_out", "stone_land", "thorn_snap", "lava_hiss",
    // Moving platforms: the stop at a path's end, the lever, the bridge, the crumbling stone,
    // the appearing platforms, the falling spiked block, and the loops of a moving platform
    // and of the pulley.
    "platform_stop", "lever", "bridge_creak", "crumble_crack", "platform_appear", "spike_fall",
    "platform_move_loop", "pulley_creak_loop",
    // The hero's voice on swings and throws.
    "voice_hup1", "voice_hup2", "voice_hah",
    // The main menu's title jingle.
    "menu_jingle",
    // The story comics' page turn.
    "page_turn",
    // The dart the title's buttons throw, and its hit.
    "menu_dart_throw", "menu_dart_hit",
    // The enemies: steps and wings, attacks, hits, a death for each kind, freeze, burn and shock.
    "enemy_arrow_hit", "enemy_bite", "enemy_blast", "enemy_bow", "enemy_burn", "enemy_detect",
    "enemy_die_archer", "enemy_die_bomber", "enemy_die_flyer", "enemy_die_minion", "enemy_die_summoner",
    "enemy_die_swimmer", "enemy_die_sword", "enemy_die_thrower", "enemy_freeze", "enemy_fuse_loop",
    "enemy_hit", "enemy_mine_beep", "enemy_minion_pop", "enemy_shatter", "enemy_shock", "enemy_shoot",
    "enemy_spawn", "enemy_step", "enemy_step_small", "enemy_sting", "enemy_summon", "enemy_swim",
    "enemy_swing", "enemy_throw", "enemy_wings_loop",
    // The small enemies of world 2: the slime, the snail's shell, the bird, the hopper, the
    // sniper's shot and the mole's digging.
    "enemy_squish", "enemy_shell", "enemy_caw", "enemy_hop", "enemy_snipe", "enemy_dig",
    // The first boss: its roar, every attack, the homing stone breaking, hit, death and blasts.
    "boss1_roar", "boss1_punch", "boss1_throw", "boss1_rush", "boss1_super", "boss1_flame",
    "boss1_falling_prepare", "boss1_falling_attack", "boss1_fly_prepare", "boss1_dive", "boss1_dive_impact",
    "boss1_spread", "boss1_tornado", "boss1_boomerang_begin", "boss1_boomerang_end", "boss1_disappear",
    "boss1_hit", "boss1_death", "boss1_explosion", "boss1_stone_break",
    // The bosses of world 3: the giant's throw, hurt, death and breaking boulder; the roc's
    // screech, hurt and death.
    "boss2_throw", "boss2_hurt", "boss2_death", "boss2_boulder_break", "boss3_screech", "boss3_hurt",
    "boss3_death",
    // A level's start.
    "level_start",
    // An ambush area: the warning while it shows what is coming, and its all-clear.
    "ambush_warning_loop", "ambush_cleared",
    // The weapon enemies: the lizard's spit, the hive's swarm, armour hit, armour down, a drone down.
    "weapon_spit", "weapon_hive_buzz", "weapon_clank", "weapon_armour_fall", "weapon_drone_down",
    // The creatures of the water and the chase: spider, bat, fishes, hanging plant, fire, boulder.
    "spider_drop", "spider_die", "bat_die", "fish_leap", "fish_die", "plant_rustle", "plant_die",
    "fire_spirit_show", "fire_fizzle", "flame_jet", "boulder_rumble", "boulder_roll_loop",
    // World 2's rooster and hog rider: their calls, leaps, warning, landings and crashes.
    "chicken_crow", "chicken_hurt", "chicken_death", "chicken_jump", "chicken_warning", "chicken_drop",
    "chicken_land", "chicken_land_clank", "hog_charge", "hog_snort", "hog_hurt", "hog_death", "hog_crash",
    "hog_crash_clank"};
const char* const kMusic[] = {"menu",   "world_choice",   "world1_a", "world1_b", "world1_c",   "world2",
                              "world3", "level_finished", "story",    "boss1",    "boss_world2"};

struct Level {
    double peakDb = -200.0;
    int seamStep = 0;  // |last - first| sample, what a repeat has to jump
    int maxStep = 0;   // largest step between neighbours inside the file
};

Level Measure(const std::vector<std::int16_t>& pcm) {
    Level level;
    int peak = 0;
    for (size_t i = 0; i < pcm.size(); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(pcm[i])));
        if (i > 0) level.maxStep = std::max(level.maxStep, std::abs(pcm[i] - pcm[i - 1]));
    }
    level.peakDb = 20.0 * std::log10(std::max(peak, 1) / 32767.0);
    level.seamStep = std::abs(pcm.front() - pcm.back());
    return level;
}

Recipe Load(const fs::path& path) {
    Recipe recipe;
    std::string error;
    EXPECT_TRUE(RecipeParser::ParseFile(path.string(), recipe, error)) << error;
    return recipe;
}

}  // namespace

TEST(ShippedSounds, EveryRecipeTheGameNamesIsThereAndNothingElse) {
    std::set<std::string> expected, found;
    for (const char* name : kEffects) expected.insert(std::string("sfx/") + name + ".json");
    for (const char* name : kMusic) expected.insert(std::string("music/") + name + ".json");
    for (const auto& entry : fs::recursive_directory_iterator(kSoundDir))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            found.insert(fs::relative(entry.path(), kSoundDir).generic_string());
    EXPECT_EQ(found, expected);
}

TEST(ShippedSounds, EffectsPeakNearMinusOneDbfsWithoutWarnings) {
    for (const char* name : kEffects) {
        const Recipe recipe = Load(kSoundDir / "sfx" / (std::string(name) + ".json"));
        const Rendering r = Synthesizer::Render(recipe);
        EXPECT_TRUE(r.warnings.empty()) << name << ": " << (r.warnings.empty() ? "" : r.warnings[0]);
        const Level level = Measure(r.pcm);
        EXPECT_NEAR(level.peakDb, -1.0, 0.5) << name;
        const double seconds = static_cast<double>(r.pcm.size()) / kSampleRate;
        EXPECT_GT(seconds, 0.03) << name;
        EXPECT_LT(seconds, 6.0) << name;
        EXPECT_EQ(recipe.loop, std::string(name).ends_with("_loop")) << name;
        if (recipe.loop) {
            EXPECT_LE(level.seamStep, level.maxStep) << name;
        }
    }
}

TEST(ShippedSounds, MusicLoopsAreQuieterSeamlessAndEightToSixteenSeconds) {
    for (const char* name : kMusic) {
        const Recipe recipe = Load(kSoundDir / "music" / (std::string(name) + ".json"));
        ASSERT_TRUE(recipe.loop) << name;
        const Rendering r = Synthesizer::Render(recipe);
        EXPECT_TRUE(r.warnings.empty()) << name;
        const double seconds = static_cast<double>(r.pcm.size()) / kSampleRate;
        EXPECT_NEAR(seconds, recipe.bars * recipe.beatsPerBar * 60.0 / recipe.tempo, 0.5 / kSampleRate)
            << name;
        EXPECT_GE(seconds, 8.0) << name;
        EXPECT_LE(seconds, 16.0) << name;
        const Level level = Measure(r.pcm);
        EXPECT_LT(level.peakDb, -3.0) << name;
        EXPECT_GT(level.peakDb, -12.0) << name;
        EXPECT_LE(level.seamStep, level.maxStep) << name;
    }
}

}  // namespace ms::synth
