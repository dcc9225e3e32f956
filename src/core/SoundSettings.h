#pragma once
// What the player's sound settings make of the scene's two channels. Two settings meet:
// the switches (GlobalValue.isSound / isMusic, in memory) and the chosen volumes
// (GlobalValue.sfxVolume / musicVolume, saved). A switch off makes its channel 0; on, the
// channel gets the chosen volume - the effects channel the volume itself, the music
// channel the volume times the level the scene's music is mixed at (musicsGameVolume, or
// 1 for the finish tune). So switching back on restores what the player chose, and with
// both volumes at 100 % the channels are exactly what the switches alone gave.
#include <nlohmann/json_fwd.hpp>

namespace ms {

class SoundSettings {
  public:
    SoundSettings() = delete;

    static float EffectsChannelVolume();
    // `mixLevel`: the music channel's volume at 100 %.
    static float MusicChannelVolume(float mixLevel);
    // Both channels of the scene's SoundManager as the settings say (nothing without one).
    static void ApplyToChannels();
    static void ApplyEffects();
    static void ApplyMusic();
    // The player chose a volume (0..1, kept to whole percents): saved, and heard at once
    // unless its switch is off.
    static void ChooseMusicVolume(float volume);
    static void ChooseSfxVolume(float volume);
    // Whole percents, as the panels show them.
    static int Percent(float volume);
    // The trace keys "musicVolume" and "sfxVolume": the chosen volumes in whole percents.
    static void Trace(nlohmann::json& frame);
};

}  // namespace ms
