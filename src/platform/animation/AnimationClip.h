#pragma once
// One animation: a run of sprite frames at a frame rate, optional keyed curves that move,
// scale, turn or colour the animated object or one of its children, and events that call
// an operation by name at a clip time. Clips are read from controller files (written
// inline or taken from an art index such as art/hero/hero.sprites.json); the format is in
// docs/data-formats.md, "Animation controllers".
//
// Times are seconds of clip time. Playback time runs from 0 when the clip starts and is
// not wrapped: a looping clip at playback time t shows clip time fmod(t, length()), a
// one-shot clip holds at length().
#include <array>
#include <cmath>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/SpriteAsset.h"
#include "platform/scene/TypeInfo.h"

namespace ms {

struct AnimationEvent {
    float time = 0;        // clip seconds, 0..length()
    std::string function;  // operation called on every component of the animated object
    MethodArg arg;
};

enum class CurveProperty {
    Position,  // local position, or the anchored position of a UI element (canvas pixels)
    Scale,     // local scale, or a factor on a UI element's size
    Rotation,  // local rotation, degrees
    Color,     // the sprite renderer's or UI graphic's colour
    Alpha,     // a canvas group's alpha, else the alpha of that colour
};

struct AnimationCurve {
    std::string path;  // child of the animated object, "A/B"; empty: the object itself
    CurveProperty property = CurveProperty::Position;
    bool step = false;         // hold each key until the next instead of interpolating
    std::vector<float> times;  // ascending
    std::vector<std::array<float, 4>> values;

    // The value at clip time `t`, held flat before the first and after the last key.
    std::array<float, 4> Evaluate(float t) const;
};

// Where a clip is read from, for sprite references and error lines.
struct ClipSource {
    std::string file;   // the controller (or scene) file, for messages
    std::string where;  // "state 'run'"
    // The sprite set that short references ({"state": "run"}) use.
    std::string spriteIndex;  // "art/hero/hero.sprites.json"
    std::string character;    // "hero1"
};

class AnimationClip {
  public:
    std::string name;
    std::vector<SpriteAsset> frames;
    float fps = 12;
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // by time

    // Seconds of one pass: the frames at `fps`, or the last key or event if later.
    float length() const { return length_; }
    // Clip time at a playback time (wrapped for loops, held at the end otherwise).
    double ClipTime(double playbackTime) const;
    // Index into `frames` shown at a playback time; -1 when the clip has no frames.
    int FrameAt(double playbackTime) const;

    // Calls `fire(event)` for every event whose time playback passes going from `from`
    // (excluded) to `to` (included), in order, once per pass: a loop that wraps several
    // times in one long step fires its events once per wrap. Playback times, not wrapped.
    // `fire` returns false to stop (the animated object was switched off by an event).
    template <class F>
    void ForEachEventBetween(double from, double to, F&& fire) const;

    // Reads a clip; logs one line per fault (naming file and place) and answers nullopt
    // when nothing usable is left.
    static std::optional<AnimationClip> FromJson(const nlohmann::json& j, const ClipSource& source);
    // Recomputes length() after frames, fps, curves or events were changed in code.
    void Finish();

  private:
    float length_ = 0;
};

template <class F>
void AnimationClip::ForEachEventBetween(double from, double to, F&& fire) const {
    if (events.empty() || !(to > from)) return;
    if (!loop || length_ <= 0) {
        for (const AnimationEvent& e : events)
            if (e.time > from && e.time <= to)
                if (!fire(e)) return;
        return;
    }
    // A frame of a few seconds over a clip of a few frames wraps a handful of times; the
    // cap only guards against a clip of (nearly) zero length.
    constexpr int kMaxPassesPerStep = 256;
    const double len = length_;
    const double firstPass = std::floor(from / len);
    const double lastPass = std::floor(to / len);
    int passes = 0;
    for (double pass = firstPass; pass <= lastPass && passes < kMaxPassesPerStep; pass += 1, ++passes) {
        const double base = pass * len;
        for (const AnimationEvent& e : events) {
            const double at = base + e.time;
            if (at > from && at <= to)
                if (!fire(e)) return;
        }
    }
}

}  // namespace ms
