/*
 * Plays the scene's music and effects through two audio sources on one object, mostly by calls
 * that look up the current manager in Instance. Awake creates the sources; without a manager those
 * calls do nothing or return 0. Clips are handed to PlaySound, which replaces the clip on the
 * music source and plays a one-shot on any other output. The volume setters change the sources
 * themselves, so a level set once holds for later clips. The manager also adds the current music
 * to the trace until it is destroyed.
 */
#include "audio/SoundManager.h"

#include <nlohmann/json.hpp>

#include "platform/app/Trace.h"
#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"

namespace ms {

MS_REGISTER_COMPONENT(SoundManager)

void SoundManager::Reflect(TypeBuilder<SoundManager>& t) {
    t.Field("beginSoundInMainMenu", &SoundManager::beginSoundInMainMenu)
        .Field("musicsMenu", &SoundManager::musicsMenu)
        .Field("musicMenuVolume", &SoundManager::musicMenuVolume)
        .Field("musicWorldChoose", &SoundManager::musicWorldChoose)
        .Field("musicLevelChoose", &SoundManager::musicLevelChoose)
        .Field("musicsGame", &SoundManager::musicsGame)
        .Field("musicsGameVolume", &SoundManager::musicsGameVolume)
        .Field("musicFinishPanel", &SoundManager::musicFinishPanel)
        .Field("soundPurchased", &SoundManager::soundPurchased)
        .Field("soundUpgrade", &SoundManager::soundUpgrade)
        .Field("soundNotEnoughCoin", &SoundManager::soundNotEnoughCoin)
        .Field("soundClick", &SoundManager::soundClick)
        .Field("soundGamefinish", &SoundManager::soundGamefinish)
        .Field("soundGameover", &SoundManager::soundGameover)
        .Field("soundCheckpoint", &SoundManager::soundCheckpoint)
        .Field("soundCheckpointVolume", &SoundManager::soundCheckpointVolume)
        .Field("soundTimeLess", &SoundManager::soundTimeLess)
        .Field("soundTimeLessVolume", &SoundManager::soundTimeLessVolume)
        .Field("soundTimeUp", &SoundManager::soundTimeUp)
        .Field("soundTimeUpVolume", &SoundManager::soundTimeUpVolume);
    t.Method("PauseMusic", &SoundManager::PauseMusic)
        .Method("PlayGameMusic", &SoundManager::PlayGameMusic)
        .Method("ResetMusic", &SoundManager::ResetMusic)
        .Method("Click", &SoundManager::Click);
}

void SoundManager::Awake() {
    // The manager that wakes last becomes the one the lookups find.
    Instance = this;
    AudioSource* music = gameObject().AddComponent<AudioSource>();
    music->loop = true;
    music->volume = 0.5f;
    music->Apply();
    musicAudio_ = music;
    // Effects get a source of their own, so their volume can be set apart from the music's.
    soundFx_ = gameObject().AddComponent<AudioSource>();

    // The trace callback keeps a handle instead of a raw pointer, so a call after the manager is
    // gone finds null and adds nothing to the frame.
    Handle<SoundManager> self = this;
    traceId_ = Trace::AddContributor([self](nlohmann::json& frame) {
        const SoundManager* m = self.Get();
        const AudioSource* music = m ? m->musicAudio() : nullptr;
        if (!music) return;
        const bool playing = music->isPlaying() && !music->clip.empty();
        // Null marks a frame without music; musicMuted is then false, whatever the source's mute
        // flag says.
        frame["music"] = playing ? nlohmann::json(music->clip.path) : nlohmann::json(nullptr);
        frame["musicMuted"] = playing && music->mute;
    });
}

void SoundManager::OnDestroy() {
    // Pairs with AddContributor in Awake; without it a callback would stay registered for each
    // manager ever made.
    Trace::RemoveContributor(traceId_);
}

// Looks up the manager and logs a warning naming the operation when there is none. A result that
// is not null says nothing about its sources, so callers test those as well.
SoundManager* SoundManager::Require(const char* operation) {
    SoundManager* m = Instance.Get();
    if (!m)
        Log::Warning(std::string("SoundManager.") + operation + ": there is no sound manager in the scene");
    return m;
}

// The list must not be empty: with size 0 the index would be 0 and the access out of range. For
// three clips a draw of 2^31 gives 1.5, cut to index 1, and the largest draw gives index 2, so the
// result stays below the size.
const AudioClipRef& SoundManager::Pick(const std::vector<AudioClipRef>& clips) {
    // Scaling a 32-bit draw keeps every index equally likely (to within n / 2^32).
    const uint64_t i = (static_cast<uint64_t>(random_()) * clips.size()) >> 32;
    return clips[static_cast<size_t>(i)];
}

// Returns 0 when the manager or its source is missing, so a caller cannot tell that from a volume
// set to 0.
float SoundManager::MusicVolume() {
    SoundManager* m = Require("MusicVolume");
    return m && m->musicAudio() ? m->musicAudio()->volume : 0.f;
}

void SoundManager::SetMusicVolume(float volume) {
    SoundManager* m = Require("MusicVolume");
    if (!m || !m->musicAudio()) return;
    m->musicAudio()->volume = volume;
    m->musicAudio()->Apply();
}

float SoundManager::SoundVolume() {
    SoundManager* m = Require("SoundVolume");
    return m && m->soundFx() ? m->soundFx()->volume : 0.f;
}

void SoundManager::SetSoundVolume(float volume) {
    SoundManager* m = Require("SoundVolume");
    if (!m || !m->soundFx()) return;
    m->soundFx()->volume = volume;
    m->soundFx()->Apply();
}

void SoundManager::PlaySfx(const AudioClipRef& clip) {
    if (SoundManager* m = Require("PlaySfx"); m && m->soundFx()) PlaySound(clip, *m->soundFx());
}

void SoundManager::PlaySfx(const AudioClipRef& clip, float volume) {
    if (SoundManager* m = Require("PlaySfx"); m && m->soundFx()) PlaySound(clip, *m->soundFx(), volume);
}

// The list forms skip Require, so a missing manager passes without a warning. The empty test must
// stay ahead of Pick.
void SoundManager::PlaySfx(const std::vector<AudioClipRef>& clips) {
    SoundManager* m = Instance.Get();
    if (!m || clips.empty() || !m->soundFx()) return;
    PlaySound(m->Pick(clips), *m->soundFx());
}

void SoundManager::PlaySfx(const std::vector<AudioClipRef>& clips, float volume) {
    SoundManager* m = Instance.Get();
    if (!m || clips.empty() || !m->soundFx()) return;
    PlaySound(m->Pick(clips), *m->soundFx(), volume);
}

// The loop setting stays on the source: the volume form and PlayGameMusic do not touch it, so they
// play with whatever was set last. It changes even when the clip is empty and the running music
// goes on.
void SoundManager::PlayMusic(const AudioClipRef& clip, bool loop) {
    SoundManager* m = Instance.Get();
    if (!m || !m->musicAudio()) return;
    m->musicAudio()->loop = loop;
    PlaySound(clip, *m->musicAudio());
}

// Pass a real float such as 0.5f. A double or an int converts equally well to bool and to float,
// so the call would be ambiguous with the loop form.
void SoundManager::PlayMusic(const AudioClipRef& clip, float volume) {
    if (SoundManager* m = Require("PlayMusic"); m && m->musicAudio())
        PlaySound(clip, *m->musicAudio(), volume);
}

void SoundManager::PlayGameMusic() {
    if (SoundManager* m = Require("PlayGameMusic"); m && m->musicAudio())
        PlaySound(m->musicsGame, *m->musicAudio(), m->musicsGameVolume);
}

// Works by muting, not by stopping, so the trace can still name the clip and report it as muted.
void SoundManager::PauseMusic(bool isPause) {
    if (AudioSource* music = musicAudio()) {
        music->mute = isPause;
        music->Apply();
    }
}

void SoundManager::ResetMusic() {
    SoundManager* m = Require("ResetMusic");
    if (!m || !m->musicAudio()) return;
    // Stop comes before Play so that the current clip starts over.
    m->musicAudio()->Stop();
    m->musicAudio()->Play();
}

void SoundManager::Click() {
    if (SoundManager* m = Require("Click"); m && m->soundFx()) PlaySound(m->soundClick, *m->soundFx(), 1.0f);
}

void SoundManager::PlaySound(const AudioClipRef& clip, AudioSource& output) {
    // A factor of 1 leaves the loudness to the output's own volume.
    PlaySound(clip, output, 1.0f);
}

void SoundManager::PlaySound(const AudioClipRef& clip, AudioSource& output, float volume) {
    // An empty clip is ignored before anything changes, so it never cuts off music that is
    // playing.
    if (clip.empty()) return;
    SoundManager* m = Instance.Get();
    // The music source is recognised by its address. With no manager in the scene, or with a
    // source that belongs to something else, the clip is played as a one-shot.
    if (m && &output == m->musicAudio()) {
        output.clip = clip;
        output.Play();
        return;
    }
    // The source applies its own volume to a one-shot, so handing over `volume` alone
    // gives the loudness volume x channel volume.
    output.PlayOneShot(clip, volume);
}

}  // namespace ms
