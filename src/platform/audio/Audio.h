#pragma once
// The process's audio device and clips by data path. The engine opens the device at
// start-up (headless: SDL's dummy driver, so every call still runs); clips named in data
// ("sound/sfx/jump1.wav", synthesised at build time into the generated folder) are loaded
// once and shared.
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/Reflect.h"

namespace ms {

class AudioClip;
class AudioDevice;

class Audio {
  public:
    static AudioDevice& Device();
    // Opens the device if it is not open; false (with a warning) when there is none.
    static bool EnsureOpen();
    static void Shutdown();
    // A clip by its path under data/ (or the generated folder); an empty clip (plays
    // nothing) with one warning when it is missing.
    static std::shared_ptr<const AudioClip> Clip(std::string_view relativePath);
};

// A clip named in data; resolved on first use.
struct AudioClipRef {
    std::string path;
    bool empty() const { return path.empty(); }
    std::shared_ptr<const AudioClip> Get() const;
    float length() const;
    bool operator==(const AudioClipRef&) const = default;
};

template <>
struct FieldCodec<AudioClipRef> {
    static constexpr const char* name = "sound path";
    static bool Load(const json& j, AudioClipRef& v, LoadContext&);
    static void Save(const AudioClipRef& v, json& out, SaveContext&);
};

}  // namespace ms
