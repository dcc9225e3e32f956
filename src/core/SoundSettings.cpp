/*
 * Turns the sound switches and the chosen volumes into channel volumes for the SoundManager. The
 * Choose methods save first and apply second, because the Apply methods read the volume back from
 * GlobalValue. Without a SoundManager a choice is still saved.
 */
#include "core/SoundSettings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "audio/SoundManager.h"
#include "core/GlobalValue.h"

namespace ms {

int SoundSettings::Percent(float volume) {
    // Rounds to the nearest percent: 0.456 gives 46, which the Choose methods save as 0.46.
    return static_cast<int>(std::lround(volume * 100.f));
}

float SoundSettings::EffectsChannelVolume() {
    return GlobalValue::isSound ? GlobalValue::sfxVolume() : 0.f;
}

float SoundSettings::MusicChannelVolume(float mixLevel) {
    // A mix level of 0.5 and a chosen volume of 0.8 give 0.4.
    return GlobalValue::isMusic ? mixLevel * GlobalValue::musicVolume() : 0.f;
}

void SoundSettings::ApplyEffects() {
    if (SoundManager::Instance) SoundManager::SetSoundVolume(EffectsChannelVolume());
}

void SoundSettings::ApplyMusic() {
    if (SoundManager* s = SoundManager::Instance.Get())
        SoundManager::SetMusicVolume(MusicChannelVolume(s->musicsGameVolume));
}

void SoundSettings::ApplyToChannels() {
    ApplyEffects();
    ApplyMusic();
}

void SoundSettings::ChooseMusicVolume(float volume) {
    GlobalValue::SetMusicVolume(static_cast<float>(Percent(volume)) / 100.f);
    ApplyMusic();
}

void SoundSettings::ChooseSfxVolume(float volume) {
    GlobalValue::SetSfxVolume(static_cast<float>(Percent(volume)) / 100.f);
    ApplyEffects();
}

void SoundSettings::Trace(nlohmann::json& frame) {
    frame["musicVolume"] = Percent(GlobalValue::musicVolume());
    frame["sfxVolume"] = Percent(GlobalValue::sfxVolume());
}

}  // namespace ms
