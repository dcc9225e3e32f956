/*
 * Connects sounds named in data to the mixer, from the shared device up to the component that
 * plays them. A path goes through Audio::Clip, which opens the device on demand and caches the
 * clip under its relative name; AudioSource passes the clip to a voice it creates when first
 * enabled. Volume, pitch and mute reach that voice through Apply, at a play call or the late
 * update. Shutdown empties the cache, closes the device and allows a new attempt to open.
 */
#include "platform/audio/AudioSource.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioVoice.h"
#include "platform/log/Log.h"
#include "platform/resources/Paths.h"

namespace ms {

AudioDevice& Audio::Device() {
    static AudioDevice device;
    return device;
}

namespace {
// One open attempt per device lifetime: without a device every call goes on silently,
// and the warning of the failed open is said once.
bool g_openTried = false;
// std::less<> lets a string_view be looked up without building a string.
std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& ClipCache() {
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache;
    return cache;
}
}  // namespace

bool Audio::EnsureOpen() {
    if (Device().isOpen()) return true;
    if (g_openTried) return false;
    g_openTried = true;
    return Device().Open();
}

void Audio::Shutdown() {
    // Closing empties every clip; forget them so a later open loads them again.
    ClipCache().clear();
    Device().Close();
    g_openTried = false;
}

std::shared_ptr<const AudioClip> Audio::Clip(std::string_view relativePath) {
    EnsureOpen();
    auto& cache = ClipCache();
    // A refused name is found here too, as a null clip.
    if (auto it = cache.find(relativePath); it != cache.end()) return it->second;
    auto file = Paths::Resolve(relativePath);
    // A name outside the data folder was refused (one line) and is never opened.
    if (!file && !Paths::IsSafeRelative(relativePath))
        return cache.emplace(std::string(relativePath), nullptr).first->second;
    // An unresolved but acceptable name is still passed on, so the caller gets a clip object
    // rather than null.
    auto clip = Device().LoadClip(file ? *file : std::filesystem::path(std::string(relativePath)));
    cache.emplace(std::string(relativePath), clip);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClipRef::Get() const {
    return path.empty() ? nullptr : Audio::Clip(path);
}

float AudioClipRef::length() const {
    auto c = Get();
    // Get is null for an empty path or a refused name.
    return c ? c->length() : 0.f;
}

bool FieldCodec<AudioClipRef>::Load(const json& j, AudioClipRef& v, LoadContext&) {
    // Null clears the reference; another non-string value is refused and leaves v as it was.
    if (j.is_null()) {
        v = {};
        return true;
    }
    if (!j.is_string()) return false;
    v.path = j.get<std::string>();
    return true;
}

void FieldCodec<AudioClipRef>::Save(const AudioClipRef& v, json& out, SaveContext&) {
    if (!v.path.empty()) out = v.path;
}

MS_REGISTER_COMPONENT(AudioSource)

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake);
    t.Method("Play", &AudioSource::Play).Method("Stop", &AudioSource::Stop);
}

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::Apply() {
    if (!voice_) return;
    voice_->SetVolume(volume);
    voice_->SetPitch(pitch);
    voice_->SetMute(mute);
}

void AudioSource::OnEnable() {
    Audio::EnsureOpen();
    // Created once and kept through later disabling, which only stops it.
    if (!voice_) voice_ = std::make_unique<AudioVoice>(Audio::Device());
    Apply();
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    if (voice_) voice_->Stop();
}

void AudioSource::LateUpdate() {
    // Passes on to the voice whatever the frame's code changed in the fields.
    Apply();
}

void AudioSource::Play() {
    // Before the first OnEnable there is no voice, and the call does nothing.
    if (!voice_ || clip.empty()) return;
    // The voice may hold values from before this frame's changes, so they are refreshed before the
    // sound starts.
    Apply();
    voice_->Play(clip.Get(), loop);
}

void AudioSource::Stop() {
    if (voice_) voice_->Stop();
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!voice_ || oneShot.empty()) return;
    Apply();
    voice_->PlayOneShot(oneShot.Get(), volumeScale);
}

bool AudioSource::isPlaying() const {
    return voice_ && voice_->IsPlaying();
}

}  // namespace ms
