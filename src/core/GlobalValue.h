#pragma once
// The one gateway to saved progress. Every property reads or writes the engine's settings
// store on each call (nothing is cached here), so every reader sees every write at once.
// Booleans are stored as 1 and 0; reading treats exactly 1 as true.
//
// The run-time fields below are not saved: they start at their initial values when the
// game starts and keep them across scene loads.
#include <string>
#include <string_view>

namespace ms {

class SettingsStore;

class GlobalValue {
  public:
    GlobalValue() = delete;

    // Run-time state.
    static inline bool isFirstOpenMainMenu = true;
    // The level being played; -1 when a scene was opened that is no numbered level.
    static inline int levelPlaying = -1;
    static inline bool isSound = true;
    static inline bool isMusic = true;

    // Key names of the values that have no property; their users read and write the
    // store directly under these names.
    static constexpr std::string_view WorldReached = "WorldReached";
    static constexpr std::string_view Coins = "Coins";
    static constexpr std::string_view Character = "Character";  // + decimal character id
    static constexpr std::string_view ChoosenCharacterID = "choosenCharacterID";
    static constexpr std::string_view ChoosenCharacterInstanceID = "ChoosenCharacterInstanceID";

    // "Coins": defaultCoin of the DefaultValue instance while missing, 99999 without one.
    static int SavedCoins();
    static void SetSavedCoins(int value);
    // "Bullets" (default 3). The game offers one dart at a time: every reader sees the
    // stored stock clamped to 0..1, while writes store the value unchanged, so a throw
    // (read - 1) turns any larger stock into 0.
    static int Bullets();
    static void SetBullets(int value);
    static int powerBullet();
    static void SetPowerBullet(int value);
    static int storeGod();
    static void SetStoreGod(int value);
    // "SaveLives" (default 6); never stored below 0.
    static int SaveLives();
    static void SetSaveLives(int value);
    static int Scroll();
    static void SetScroll(int value);
    static int LevelHighest();  // default 1
    static void SetLevelHighest(int value);
    static int Attempt();
    static void SetAttempt(int value);
    static bool RemoveAds();
    static void SetRemoveAds(bool value);
    static bool isSetDefaultValue();
    static void SetIsSetDefaultValue(bool value);
    static bool isOpenRateButton();
    static void SetIsOpenRateButton(bool value);

    // The player's volume choices, 0..1 (default 1), under "musicVolume" and "sfxVolume".
    // Unlike the switches above they are saved: a restart keeps them. Writes are clamped
    // to 0..1; a stored value out of range (edited by hand) reads clamped.
    static float musicVolume();
    static void SetMusicVolume(float value);
    static float sfxVolume();
    static void SetSfxVolume(float value);

    // The assists of the settings panel, saved like the volumes. Off by default, so a new
    // player gets the game as designed: "assistCoyoteTime" (a jump just after walking off a
    // ledge still leaves from the ground), "assistJumpBuffer" (a jump pressed just before
    // landing is kept for the landing). "screenEffects" (default on): camera shake and the
    // white and black flashes; scene fades are not effects and always run.
    static bool assistCoyoteTime();
    static void SetAssistCoyoteTime(bool on);
    static bool assistJumpBuffer();
    static void SetAssistJumpBuffer(bool on);
    static bool screenEffects();
    static void SetScreenEffects(bool on);

    // Scrolls collected: "AteScroll" + level + scroll id, both in decimal with no
    // separator (level 12, scroll 3: "AteScroll123"); ids are single digits (1 to 3), which
    // keeps the key unambiguous.
    static void SetScrollLevelAte(int scrollID);  // in the level being played
    static bool IsScrollLevelAte(int scrollID);
    static bool IsScrollLevelAte(int level, int scrollID);
    static std::string ScrollKey(int level, int scrollID);

    // Upgrade levels under the item's name, and their power bonus under name +
    // "UpgradeItemPower" ("swordUpgradeItemPower").
    static int UpgradedItem(std::string_view name);
    static void UpgradedItem(std::string_view name, int value);
    static float UpgradeItemPower(std::string_view name);
    static void UpgradeItemPower(std::string_view name, float value);

    // The first-run defaults, applied once per installation by the main menu's start:
    // marks them applied, then, when a DefaultValue instance exists, writes its darts
    // (2147483647 with unlimited darts), power darts, god items and lives. Coins need no
    // write: their default comes from DefaultValue while the key is missing.
    static void ApplyFirstRunDefaults();

    // The engine's store; null (with one error line per call) when no engine runs.
    static SettingsStore* Store();
    static int GetInt(std::string_view key, int def);
    static void SetInt(std::string_view key, int value);
};

}  // namespace ms
