/*
 * Turns named properties into reads and writes of the engine's settings store. The typed helpers
 * GetInt, SetInt, GetFloat and SetFloat ask Store() for it on each call, and booleans travel
 * through the integer pair. Without a running engine a read yields its fallback and a write is
 * dropped, each after Store's error line. Getters here do not write a fallback back;
 * ApplyFirstRunDefaults stores the configured starting values once.
 */
#include "core/GlobalValue.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/DefaultValue.h"
#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"

namespace ms {
namespace {

constexpr int kDefaultCoinsWithoutDefaults = 99999;

float GetFloat(std::string_view key, float def) {
    SettingsStore* s = GlobalValue::Store();
    return s ? s->GetFloat(key, def) : def;
}

void SetFloat(std::string_view key, float value) {
    if (SettingsStore* s = GlobalValue::Store()) s->SetFloat(key, value);
}

// The fallback 0 makes a missing key read as false, so a switch that starts on cannot use this.
bool GetBool(std::string_view key) {
    return GlobalValue::GetInt(key, 0) == 1;
}
void SetBool(std::string_view key, bool value) {
    GlobalValue::SetInt(key, value ? 1 : 0);
}

}  // namespace

// The engine keeps the store. Callers here fetch the pointer for one access and do not hold it, so
// none is left over from an engine that has ended.
SettingsStore* GlobalValue::Store() {
    if (!Engine::HasCurrent()) {
        Log::Error("GlobalValue: no engine is running, so there is no settings store to use");
        return nullptr;
    }
    return &Engine::Current().settings();
}

int GlobalValue::GetInt(std::string_view key, int def) {
    SettingsStore* s = Store();
    return s ? s->GetInt(key, def) : def;
}

void GlobalValue::SetInt(std::string_view key, int value) {
    if (SettingsStore* s = Store()) s->SetInt(key, value);
}

namespace {
float Volume(std::string_view key) {
    const float v = GetFloat(key, 1.f);
    // NaN compares false with both bounds, so clamp alone would let it through. Anything not
    // finite becomes full volume instead: 1.7 reads as 1, -0.5 as 0, NaN as 1.
    return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 1.f;
}
void SetVolume(std::string_view key, float value) {
    SetFloat(key, std::isfinite(value) ? std::clamp(value, 0.f, 1.f) : 1.f);
}
}  // namespace

float GlobalValue::musicVolume() {
    return Volume("musicVolume");
}
void GlobalValue::SetMusicVolume(float value) {
    SetVolume("musicVolume", value);
}
float GlobalValue::sfxVolume() {
    return Volume("sfxVolume");
}
void GlobalValue::SetSfxVolume(float value) {
    SetVolume("sfxVolume", value);
}

bool GlobalValue::assistCoyoteTime() {
    return GetBool("assistCoyoteTime");
}
void GlobalValue::SetAssistCoyoteTime(bool on) {
    SetBool("assistCoyoteTime", on);
}
bool GlobalValue::assistJumpBuffer() {
    return GetBool("assistJumpBuffer");
}
void GlobalValue::SetAssistJumpBuffer(bool on) {
    SetBool("assistJumpBuffer", on);
}
bool GlobalValue::screenEffects() {
    // Goes past GetBool because a missing key must mean on here; the setter still stores the same
    // 1 or 0.
    return GetInt("screenEffects", 1) == 1;
}
void GlobalValue::SetScreenEffects(bool on) {
    SetBool("screenEffects", on);
}

int GlobalValue::SavedCoins() {
    const DefaultValue* d = DefaultValue::Instance.Get();
    // The fallback is worked out on each read, so while the key is missing the answer follows the
    // current DefaultValue.
    return GetInt(Coins, d ? d->defaultCoin : kDefaultCoinsWithoutDefaults);
}
void GlobalValue::SetSavedCoins(int value) {
    SetInt(Coins, value);
}

int GlobalValue::Bullets() {
    // A missing key gives 3, which the clamp turns into 1; a stored -2 reads as 0.
    return std::clamp(GetInt("Bullets", 3), 0, 1);
}
void GlobalValue::SetBullets(int value) {
    SetInt("Bullets", value);
}

int GlobalValue::powerBullet() {
    return GetInt("powerBullet", 0);
}
void GlobalValue::SetPowerBullet(int value) {
    SetInt("powerBullet", value);
}

int GlobalValue::storeGod() {
    return GetInt("storeGod", 0);
}
void GlobalValue::SetStoreGod(int value) {
    SetInt("storeGod", value);
}

int GlobalValue::SaveLives() {
    return GetInt("SaveLives", 6);
}
void GlobalValue::SetSaveLives(int value) {
    // Saving -1 stores 0.
    SetInt("SaveLives", std::max(value, 0));
}

int GlobalValue::Scroll() {
    return GetInt("Scroll", 0);
}
void GlobalValue::SetScroll(int value) {
    SetInt("Scroll", value);
}

int GlobalValue::LevelHighest() {
    return GetInt("LevelHighest", 1);
}
void GlobalValue::SetLevelHighest(int value) {
    SetInt("LevelHighest", value);
}

int GlobalValue::Attempt() {
    return GetInt("Attempt", 0);
}
void GlobalValue::SetAttempt(int value) {
    SetInt("Attempt", value);
}

bool GlobalValue::RemoveAds() {
    return GetBool("RemoveAds");
}
void GlobalValue::SetRemoveAds(bool value) {
    SetBool("RemoveAds", value);
}

bool GlobalValue::isSetDefaultValue() {
    return GetBool("isSetDefaultValue");
}
void GlobalValue::SetIsSetDefaultValue(bool value) {
    SetBool("isSetDefaultValue", value);
}

bool GlobalValue::isOpenRateButton() {
    return GetBool("isOpenRateButton");
}
void GlobalValue::SetIsOpenRateButton(bool value) {
    SetBool("isOpenRateButton", value);
}

std::string GlobalValue::ScrollKey(int level, int scrollID) {
    return "AteScroll" + std::to_string(level) + std::to_string(scrollID);
}

void GlobalValue::SetScrollLevelAte(int scrollID) {
    // The key depends on levelPlaying at the moment of the call, so that must be set first: while
    // it is -1, scroll 2 goes under "AteScroll-12".
    SetInt(ScrollKey(levelPlaying, scrollID), 1);
}
bool GlobalValue::IsScrollLevelAte(int scrollID) {
    return GetInt(ScrollKey(levelPlaying, scrollID), 0) == 1;
}
bool GlobalValue::IsScrollLevelAte(int level, int scrollID) {
    return GetInt(ScrollKey(level, scrollID), 0) == 1;
}

int GlobalValue::UpgradedItem(std::string_view name) {
    // The bare item name is the key, so an item must not share its name with another saved value
    // such as "Coins".
    return GetInt(name, 0);
}
void GlobalValue::UpgradedItem(std::string_view name, int value) {
    SetInt(name, value);
}

float GlobalValue::UpgradeItemPower(std::string_view name) {
    return GetFloat(std::string(name) + "UpgradeItemPower", 0.f);
}
void GlobalValue::UpgradeItemPower(std::string_view name, float value) {
    SetFloat(std::string(name) + "UpgradeItemPower", value);
}

void GlobalValue::ApplyFirstRunDefaults() {
    if (isSetDefaultValue()) return;
    // Marked before the instance is looked up, so it stays marked without one: later calls return
    // at the check above, and missing keys keep answering with their getters' fallbacks.
    SetIsSetDefaultValue(true);
    const DefaultValue* d = DefaultValue::Instance.Get();
    if (!d) return;
    SetBullets(d->defaultBulletMax ? INT_MAX : d->defaultBullet);
    SetPowerBullet(d->defaultPowerBullet);
    SetStoreGod(d->defaultGodItem);
    // SetSaveLives raises a negative defaultLives to 0; the three writes above store their values
    // as given.
    SetSaveLives(d->defaultLives);
}

}  // namespace ms
