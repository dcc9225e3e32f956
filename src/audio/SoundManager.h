#pragma once
// The sound of a scene: one manager per scene (menus and levels) owns the music channel
// and the effects channel and plays every sound of the game through static operations
// that act on the latest created manager.
//
// Volumes: the two channels' volumes are the user's settings, set by the menus
// (core/SoundSettings: 0 while a switch is off, else the chosen volume, for music times
// musicsGameVolume). An effect sounds at its own volume times the effects channel
// volume, so it is silent while effects are off. Music plays at the music channel's
// volume whatever the caller asks, so a music change keeps the music switch in force.
// The music channel keeps its looping flag across changes; only PlayMusic(clip, loop)
// changes it. Muting (PauseMusic) keeps the music running silently.
//
// Without a manager in the scene the list forms of PlaySfx do nothing; every other
// operation skips with a log line.
//
// The per-frame trace gets "music": the clip the music channel plays (null when none,
// with "musicMuted" telling a muted one apart).
#include <random>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

namespace ms {

class SoundManager : public Component {
    MS_COMPONENT(SoundManager, Component)
  public:
    static inline Handle<SoundManager> Instance;

    AudioClipRef beginSoundInMainMenu;  // start sound of the main menu and of a level
    AudioClipRef musicsMenu;
    float musicMenuVolume = 0.5f;
    AudioClipRef musicWorldChoose;
    AudioClipRef musicLevelChoose;
    AudioClipRef musicsGame;        // the scene's main music, played by PlayGameMusic
    float musicsGameVolume = 0.5f;  // what the music switch restores
    AudioClipRef musicFinishPanel;
    AudioClipRef soundPurchased;
    AudioClipRef soundUpgrade;
    AudioClipRef soundNotEnoughCoin;
    AudioClipRef soundClick;
    AudioClipRef soundGamefinish;
    AudioClipRef soundGameover;
    AudioClipRef soundCheckpoint;
    float soundCheckpointVolume = 0.5f;
    AudioClipRef soundTimeLess;
    float soundTimeLessVolume = 0.5f;
    AudioClipRef soundTimeUp;
    float soundTimeUpVolume = 0.5f;

    // The channels, made when the manager is created; they live as long as it does.
    AudioSource* musicAudio() const { return musicAudio_.Get(); }
    AudioSource* soundFx() const { return soundFx_.Get(); }

    static float MusicVolume();
    static void SetMusicVolume(float volume);
    static float SoundVolume();
    static void SetSoundVolume(float volume);

    static void PlaySfx(const AudioClipRef& clip);
    static void PlaySfx(const AudioClipRef& clip, float volume);
    // One clip of the list, picked uniformly at random.
    static void PlaySfx(const std::vector<AudioClipRef>& clips);
    static void PlaySfx(const std::vector<AudioClipRef>& clips, float volume);
    static void PlayMusic(const AudioClipRef& clip, bool loop);
    static void PlayMusic(const AudioClipRef& clip, float volume);
    static void PlayGameMusic();
    // Mutes (true) or unmutes the music channel; the music runs on meanwhile.
    void PauseMusic(bool isPause);
    // Stops the music and starts it again from its beginning.
    static void ResetMusic();
    static void Click();
    // On the music channel: the clip replaces the current one and starts from its
    // beginning (volume ignored). On any other source: played once on top of what it
    // plays, at `volume` times that source's volume. An empty clip plays nothing and
    // leaves the music as it is.
    static void PlaySound(const AudioClipRef& clip, AudioSource& output);
    static void PlaySound(const AudioClipRef& clip, AudioSource& output, float volume);

    void Awake() override;
    void OnDestroy() override;
    static void Reflect(TypeBuilder<SoundManager>& t);

  private:
    // The manager, or null after one log line naming the operation.
    static SoundManager* Require(const char* operation);
    const AudioClipRef& Pick(const std::vector<AudioClipRef>& clips);

    Handle<AudioSource> musicAudio_;
    Handle<AudioSource> soundFx_;
    std::mt19937 random_{0x5eedu};  // fixed seed: the same run picks the same clips
    int traceId_ = 0;
};

}  // namespace ms
