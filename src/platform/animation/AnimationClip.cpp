/*
 * Builds animation clips from JSON and answers what a clip shows at a given time. FromJson runs a
 * ClipReader, which takes the frames from an inline list or a sprite index entry, applies the
 * clip's own settings over them, then reads curves and finally events. That order matters, because
 * an event may be placed by frame number, by a frame name marked in the index, or at the end of
 * what was read before it. Finish then derives the length, on which ClipTime and FrameAt rest.
 * Problems are logged: an unusable frame source drops the clip, while a bad curve or event drops
 * just itself.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/animation/SpriteIndex.h"
#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"

namespace ms {

using nlohmann::json;

// Holds the first value before the first key and the last value after the last, and blends
// linearly in between. It relies on times being in ascending order and as long as values, which
// ReadCurves ensures for the curves it reads.
std::array<float, 4> AnimationCurve::Evaluate(float t) const {
    if (values.empty()) return {0, 0, 0, 0};
    if (t <= times.front()) return values.front();
    if (t >= times.back()) return values.back();
    // Finds the first key later than t. The two checks above put t strictly inside the range, so
    // both next and prev exist. With keys at 0, 1 and 3 and t = 2, next is 2, prev is 1 and f is
    // 0.5. Where two inner keys share a time, the later one becomes prev, which gives a clean
    // jump.
    const size_t next = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    const size_t prev = next - 1;
    // A stepped curve keeps the earlier key's value until the next key's time is reached.
    if (step) return values[prev];
    const float span = times[next] - times[prev];
    const float f = span > 0 ? (t - times[prev]) / span : 1.f;
    std::array<float, 4> out;
    for (size_t i = 0; i < 4; ++i) out[i] = values[prev][i] + (values[next][i] - values[prev][i]) * f;
    return out;
}

// Maps running time onto the clip. With a length of 2, time 5 becomes 1 when looping and 2 when
// not. An empty length returns early, which also keeps fmod from dividing by zero.
double AnimationClip::ClipTime(double playbackTime) const {
    if (length_ <= 0) return 0;
    if (!loop) return std::clamp(playbackTime, 0.0, static_cast<double>(length_));
    const double t = std::fmod(playbackTime, static_cast<double>(length_));
    // fmod keeps the sign of its input, so negative time is shifted into the clip: with a length
    // of 2, -0.5 becomes 1.5.
    return t < 0 ? t + length_ : t;
}

// Returns -1 for a clip without frames. With 4 frames at 10 fps, time 0.25 gives 2.5 and so frame
// 2.
int AnimationClip::FrameAt(double playbackTime) const {
    if (frames.empty()) return -1;
    const int n = static_cast<int>(frames.size());
    // A hair of slack so that a time computed as frame / fps lands on that frame.
    const int f = static_cast<int>(std::floor(ClipTime(playbackTime) * fps + 1e-6));
    // Needed at the end of a clip that does not loop, where 4 frames at 10 fps and time 0.4 would
    // give index 4. It also holds the last frame when a curve or event makes the clip longer than
    // its frames.
    return std::clamp(f, 0, n - 1);
}

// The length is the latest of the frames' end, the last curve key and the last event: 6 frames at
// 12 fps last 0.5 s, but an event at 0.8 stretches the clip to 0.8 s. It is computed afresh on
// each call, so calling it again after adding content is fine.
void AnimationClip::Finish() {
    float len = fps > 0 ? static_cast<float>(frames.size()) / fps : 0.f;
    for (const AnimationCurve& c : curves)
        if (!c.times.empty()) len = std::max(len, c.times.back());
    for (const AnimationEvent& e : events) len = std::max(len, e.time);
    length_ = len;
    // Stable, so events at the same time keep the order in which they were listed.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

namespace {

// Beyond these a clip is damage: frame indices and key searches work in floats.
constexpr float kMaxFps = 1000.f;
constexpr float kMaxSeconds = 1.0e6f;

// Reads a single clip. Frame names found by ReadIndexEntry stay in markers_ for ReadEvents, so the
// frames have to be read before the events.
class ClipReader {
  public:
    explicit ClipReader(const ClipSource& source) : source_(source) {}

    void Error(const std::string& what) { Log::Error(source_.file + ": " + source_.where + ": " + what); }
    void Warning(const std::string& what) { Log::Warning(source_.file + ": " + source_.where + ": " + what); }

    // Returns nothing when the clip is not an object, its frame source fails, or no content is
    // left at the end. A bad 'fps' or 'loop' is logged and the value set so far stays.
    std::optional<AnimationClip> Read(const json& j) {
        if (!j.is_object()) {
            Error("a clip should be an object, not " + std::string(detail::JsonTypeName(j)));
            return std::nullopt;
        }
        static const char* const kKeys[] = {"name",      "frames",        "fps",     "loop",
                                            "pivot",     "pixelsPerUnit", "sprites", "entry",
                                            "character", "state",         "events",  "curves"};
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::find_if(std::begin(kKeys), std::end(kKeys),
                             [&](const char* k) { return it.key() == k; }) == std::end(kKeys))
                Warning("unknown clip field '" + it.key() + "' ignored");

        AnimationClip clip;
        // An inline list wins over a sprite index reference. With neither, the clip may still
        // consist of curves or events alone.
        if (j.contains("frames")) {
            if (!ReadInlineFrames(j, clip)) return std::nullopt;
        } else if (j.contains("state") || j.contains("entry")) {
            if (!ReadIndexEntry(j, clip)) return std::nullopt;
        }
        // The clip's own name, fps and loop are applied after the index entry, so they override
        // it: an entry at 12 fps with "fps": 24 here plays at 24. They must also come before the
        // events, whose frame numbers are turned into seconds with the final fps.
        if (auto it = j.find("name"); it != j.end() && it->is_string()) clip.name = it->get<std::string>();
        if (auto it = j.find("fps"); it != j.end()) {
            if (detail::FitsFloat(*it) && it->get<float>() > 0 && it->get<float>() <= kMaxFps)
                clip.fps = it->get<float>();
            else
                Error("'fps' should be a number above 0, at most 1000");
        }
        if (auto it = j.find("loop"); it != j.end()) {
            if (it->is_boolean())
                clip.loop = it->get<bool>();
            else
                Error("'loop' should be true or false");
        }
        if (auto it = j.find("curves"); it != j.end()) ReadCurves(*it, clip);
        clip.Finish();  // the length so far, for events "at the end"
        // Covers the curves as well as the frames: 6 frames at 12 fps with a curve up to 0.8 s put
        // "end" at 0.8. Events are not part of it yet, so "end" does not depend on their order in
        // the list.
        const float framesLength = clip.length();
        if (auto it = j.find("events"); it != j.end()) ReadEvents(*it, clip, framesLength);
        // The second call takes the events into account, both for the length and for their order.
        clip.Finish();
        // Checked last because rejected curves and events are simply left out: a clip whose only
        // curve was bad ends up empty here.
        if (clip.frames.empty() && clip.curves.empty() && clip.events.empty()) {
            Error("the clip has no frames, curves or events");
            return std::nullopt;
        }
        return clip;
    }

  private:
    bool ReadInlineFrames(const json& j, AnimationClip& clip) {
        const json& frames = j["frames"];
        if (!frames.is_array() || frames.empty()) {
            Error("'frames' should be a non-empty list of sprite paths");
            return false;
        }
        Vec2 pivot{0.5f, 0.5f};
        LoadContext ctx;
        if (auto it = j.find("pivot"); it != j.end() && !FieldCodec<Vec2>::Load(*it, pivot, ctx))
            Error("'pivot' should be [x, y] (0..1, from the bottom-left)");
        float ppu = 64.f;
        if (auto it = j.find("pixelsPerUnit"); it != j.end() && detail::FitsFloat(*it))
            ppu = it->get<float>();
        // One unusable entry fails the whole clip; leaving it out would shift the index and time
        // of the frames after it.
        for (size_t i = 0; i < frames.size(); ++i) {
            SpriteAsset s;
            s.pivot = pivot;
            s.pixelsPerUnit = ppu;
            if (!FieldCodec<SpriteAsset>::Load(frames[i], s, ctx) || s.path.empty()) {
                Error("frames[" + std::to_string(i) + "] should be a sprite path");
                return false;
            }
            clip.frames.push_back(std::move(s));
        }
        return true;
    }

    // {"sprites": index, "character": c, "state": s}, {"state": s} with the controller's
    // sprite set, or {"sprites": index, "entry": "effects/hit_spark"}.
    bool ReadIndexEntry(const json& j, AnimationClip& clip) {
        // The clip's own 'sprites' and 'character' take precedence over those the source supplies.
        std::string indexPath = source_.spriteIndex;
        if (auto it = j.find("sprites"); it != j.end() && it->is_string()) indexPath = it->get<std::string>();
        std::string entryPath;
        // 'entry' wins over 'state' when both are given.
        if (auto it = j.find("entry"); it != j.end()) {
            if (!it->is_string()) {
                Error("'entry' should be a path of keys in the sprite index");
                return false;
            }
            entryPath = it->get<std::string>();
        } else {
            std::string character = source_.character;
            if (auto c = j.find("character"); c != j.end() && c->is_string())
                character = c->get<std::string>();
            // 'state' is known to exist here, because Read calls this method only when 'state' or
            // 'entry' is present. That matters: operator[] on a const json object must not be used
            // with a missing key.
            if (!j["state"].is_string() || character.empty()) {
                Error(
                    "a sprite reference needs 'state' and a 'character' (here or in the controller's "
                    "spriteSet)");
                return false;
            }
            // Character "hero" with state "run" gives "characters/hero/states/run".
            entryPath = "characters/" + character + "/states/" + j["state"].get<std::string>();
        }
        if (indexPath.empty()) {
            Error("a sprite reference needs 'sprites' (here or in the controller's spriteSet)");
            return false;
        }
        auto index = SpriteIndex::Load(indexPath);
        if (!index) {
            Error("cannot use the sprite index '" + indexPath + "'");
            return false;
        }
        const json* entry = SpriteIndex::Entry(*index, entryPath);
        if (!entry) {
            Error("'" + indexPath + "' has no entry '" + entryPath + "'");
            return false;
        }
        const json* frames = entry->contains("frames") ? &(*entry)["frames"] : nullptr;
        if (!frames || !frames->is_array() || frames->empty()) {
            Error("'" + indexPath + "' entry '" + entryPath + "' has no frames");
            return false;
        }
        // Index pivots are in pixels of the frame's canvas, y down from its top.
        std::array<float, 2> canvas{128, 128};
        // Leaves the output untouched when the pair is missing or malformed, so successive calls
        // work as layers: the built-in default, then the whole index, then the entry, with the
        // last valid one winning.
        auto readPair = [](const json* p, std::array<float, 2>& out) {
            if (p && p->is_array() && p->size() == 2 && detail::FitsFloat((*p)[0]) &&
                detail::FitsFloat((*p)[1]))
                out = {(*p)[0].get<float>(), (*p)[1].get<float>()};
        };
        readPair(index->contains("canvas") ? &(*index)["canvas"] : nullptr, canvas);
        readPair(entry->contains("size") ? &(*entry)["size"] : nullptr, canvas);
        // Taken after the canvas size is settled, so the default pivot is the centre of the final
        // size.
        std::array<float, 2> pivotPx{canvas[0] / 2, canvas[1] / 2};
        readPair(index->contains("pivot") ? &(*index)["pivot"] : nullptr, pivotPx);
        readPair(entry->contains("pivot") ? &(*entry)["pivot"] : nullptr, pivotPx);
        float ppu = 64.f;
        if (auto it = index->find("pixelsPerUnit"); it != index->end() && detail::FitsFloat(*it))
            ppu = it->get<float>();
        // Turns pixels from the top left into fractions from the bottom left: on a 128 by 128
        // canvas, pivot (64, 120) becomes (0.5, 0.0625).
        const Vec2 pivot{pivotPx[0] / canvas[0], 1.f - pivotPx[1] / canvas[1]};
        for (const json& f : *frames) {
            if (!f.is_string()) {
                Error("'" + indexPath + "' entry '" + entryPath + "' has a frame that is not a path");
                return false;
            }
            SpriteAsset s;
            s.path = f.get<std::string>();
            s.pivot = pivot;
            s.pixelsPerUnit = ppu;
            clip.frames.push_back(std::move(s));
        }
        // An fps out of range in the index is passed over without a message, unlike one in the
        // clip itself, and the clip keeps the value it had.
        if (auto it = entry->find("fps"); it != entry->end() && detail::FitsFloat(*it) &&
                                          it->get<float>() > 0 && it->get<float>() <= kMaxFps)
            clip.fps = it->get<float>();
        if (auto it = entry->find("loop"); it != entry->end() && it->is_boolean())
            clip.loop = it->get<bool>();
        // Every whole number of the entry besides fps names a frame (hitFrame, releaseFrame).
        for (auto it = entry->begin(); it != entry->end(); ++it)
            if (it.key() != "fps" && it->is_number_integer()) markers_[it.key()] = it->get<int>();
        // Defaults to the last part of the path, so "characters/hero/states/run" is named "run".
        // For a path without a slash, rfind returns npos, adding 1 wraps it to 0, and the whole
        // path is used.
        if (!j.contains("name")) clip.name = entryPath.substr(entryPath.rfind('/') + 1);
        return true;
    }

    // Each event stands alone: a bad one is logged and skipped, and the rest are still read.
    void ReadEvents(const json& list, AnimationClip& clip, float framesLength) {
        if (!list.is_array()) {
            Error("'events' should be a list");
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const json& e = list[i];
            const std::string at = "events[" + std::to_string(i) + "]";
            if (!e.is_object() || !e.contains("function") || !e["function"].is_string() ||
                e["function"].get<std::string>().empty()) {
                Error(at + " needs a 'function' (the operation to call)");
                continue;
            }
            AnimationEvent ev;
            ev.function = e["function"].get<std::string>();
            // Stays empty until a usable position is found, and the check further down rejects the
            // event if none was. A 'time' that is present but unusable does not fall back to
            // 'frame'.
            std::optional<float> time;
            if (auto t = e.find("time"); t != e.end()) {
                if (detail::FitsFloat(*t) && std::fabs(t->get<float>()) <= kMaxSeconds)
                    time = t->get<float>();
                else if (t->is_string() && t->get<std::string>() == "end")
                    time = framesLength;
            } else if (auto f = e.find("frame"); f != e.end()) {
                std::optional<int> frame;
                if (f->is_number_integer()) frame = f->get<int>();
                if (f->is_string()) {
                    // Marked names come from the sprite index entry, so a clip with inline frames
                    // has none and must use frame numbers.
                    auto m = markers_.find(f->get<std::string>());
                    if (m == markers_.end()) {
                        Error(at + ": the sprite index marks no frame '" + f->get<std::string>() + "'");
                        continue;
                    }
                    frame = m->second;
                }
                // Checks marked frames as well as written numbers, since markers_ is filled
                // without comparing the values with the frame count.
                if (frame && (*frame < 0 || *frame >= static_cast<int>(clip.frames.size()))) {
                    Error(at + ": frame " + std::to_string(*frame) + " is outside the clip's " +
                          std::to_string(clip.frames.size()) + " frames");
                    continue;
                }
                // The event fires as its frame begins: frame 3 at 12 fps is 0.25 s.
                if (frame) time = static_cast<float>(*frame) / clip.fps;
            }
            if (!time || *time < 0) {
                Error(at + " needs a 'time' (seconds or \"end\") or a 'frame' (index or marked frame name)");
                continue;
            }
            ev.time = *time;
            // The order of these checks decides, not the order in the JSON: stringArg replaces
            // floatArg, which replaces intArg.
            int args = 0;
            if (auto a = e.find("intArg"); a != e.end() && a->is_number_integer())
                ev.arg = a->get<int>(), ++args;
            if (auto a = e.find("floatArg"); a != e.end() && detail::FitsFloat(*a))
                ev.arg = a->get<float>(), ++args;
            if (auto a = e.find("stringArg"); a != e.end() && a->is_string())
                ev.arg = a->get<std::string>(), ++args;
            if (args > 1) Error(at + " has more than one argument; the last one is used");
            clip.events.push_back(std::move(ev));
        }
    }

    // A curve is kept whole or not at all: one bad key drops the curve, because the remaining keys
    // would describe a different motion. Other curves are unaffected.
    void ReadCurves(const json& list, AnimationClip& clip) {
        if (!list.is_array()) {
            Error("'curves' should be a list");
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const json& c = list[i];
            const std::string at = "curves[" + std::to_string(i) + "]";
            AnimationCurve curve;
            if (!c.is_object() || !c.contains("property") || !c["property"].is_string() ||
                !c.contains("keys") || !c["keys"].is_array() || c["keys"].empty()) {
                Error(at + " needs a 'property' and a non-empty list of 'keys'");
                continue;
            }
            static const std::pair<const char*, CurveProperty> kProperties[] = {
                {"position", CurveProperty::Position},
                {"scale", CurveProperty::Scale},
                {"rotation", CurveProperty::Rotation},
                {"color", CurveProperty::Color},
                {"alpha", CurveProperty::Alpha}};
            const std::string prop = c["property"].get<std::string>();
            bool known = false;
            for (auto& [n, p] : kProperties)
                if (prop == n) curve.property = p, known = true;
            if (!known) {
                Error(at + ": unknown property '" + prop + "' (position, scale, rotation, color or alpha)");
                continue;
            }
            if (auto p = c.find("path"); p != c.end() && p->is_string()) curve.path = p->get<std::string>();
            if (auto s = c.find("step"); s != c.end() && s->is_boolean()) curve.step = s->get<bool>();
            bool ok = true;
            for (const json& k : c["keys"]) {
                // [time, value] or {"time": t, "value": v}
                const json* t = nullptr;
                const json* v = nullptr;
                // Both accepted shapes set t and v together, so the test of t below is enough
                // before v is dereferenced.
                if (k.is_array() && k.size() == 2) t = &k[0], v = &k[1];
                if (k.is_object() && k.contains("time") && k.contains("value"))
                    t = &k["time"], v = &k["value"];
                std::array<float, 4> value{};
                if (!t || !detail::FitsFloat(*t) || std::fabs(t->get<float>()) > kMaxSeconds ||
                    !ReadValue(curve.property, *v, value)) {
                    Error(at + ": every key should be [time, value] with a " + prop + " value");
                    ok = false;
                    break;
                }
                const float time = t->get<float>();
                // Equal times are allowed and make a jump; going backwards would break the binary
                // search in Evaluate.
                if (!curve.times.empty() && time < curve.times.back()) {
                    Error(at + ": key times should not go backwards");
                    ok = false;
                    break;
                }
                // Times and values grow together, since Evaluate uses the same index for both.
                curve.times.push_back(time);
                curve.values.push_back(value);
            }
            if (ok) clip.curves.push_back(std::move(curve));
        }
    }

    // Packs a value into four floats by property: x and y for position and scale, one number for
    // rotation and alpha, and r, g, b, a for color. Slots a property does not use are 0.
    static bool ReadValue(CurveProperty p, const json& v, std::array<float, 4>& out) {
        LoadContext ctx;
        switch (p) {
            case CurveProperty::Position:
            case CurveProperty::Scale: {
                // A single number scales both axes alike: 2 becomes (2, 2).
                if (p == CurveProperty::Scale && detail::FitsFloat(v)) {
                    out = {v.get<float>(), v.get<float>(), 0, 0};
                    return true;
                }
                Vec2 xy;
                if (!FieldCodec<Vec2>::Load(v, xy, ctx)) return false;
                out = {xy.x, xy.y, 0, 0};
                return true;
            }
            case CurveProperty::Rotation:
            case CurveProperty::Alpha:
                if (!detail::FitsFloat(v)) return false;
                out = {v.get<float>(), 0, 0, 0};
                return true;
            case CurveProperty::Color: {
                Color col;
                if (!FieldCodec<Color>::Load(v, col, ctx)) return false;
                out = {col.r, col.g, col.b, col.a};
                return true;
            }
        }
        return false;
    }

    // Held by reference, so the source must outlive the reader.
    const ClipSource& source_;
    // Marked frame names and their indices from the sprite index entry; empty for other clips.
    std::map<std::string, int> markers_;
};

}  // namespace

// A new reader for each call keeps one clip's marked frames from being found by the next.
std::optional<AnimationClip> AnimationClip::FromJson(const json& j, const ClipSource& source) {
    ClipReader reader(source);
    return reader.Read(j);
}

}  // namespace ms
