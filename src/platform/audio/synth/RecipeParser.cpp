/*
 * Turns recipe JSON into a Recipe, refusing fields it does not know and naming the path of the one
 * at fault. Control runs from file to text to JSON value to Reader::Root, which hands voices,
 * instruments and tracks to their own functions. Each returns false at its first problem, the
 * callers pass that straight up, and the message waits in the reader. Values are written over
 * defaults, so an absent optional field keeps what the struct already holds. Root's order matters:
 * tracks are checked against the instruments and bar counts read before them.
 */
#include "platform/audio/synth/RecipeParser.h"

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "platform/audio/synth/SynthMath.h"
#include "platform/data/JsonFile.h"

namespace ms::synth {
namespace {

using nlohmann::json;

// Upper limit shared by pitch and cutoff fields.
constexpr double kMaxHz = 20000.0;
constexpr double kMaxSeconds = 120.0;

// The article is part of the result so that it can follow "got" in a message. A value that matches
// none of the tests is reported as null.
const char* TypeName(const json& j) {
    if (j.is_boolean()) return "a boolean";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a string";
    if (j.is_array()) return "an array";
    if (j.is_object()) return "an object";
    return "null";
}

// Builds dotted paths such as voices[0].osc.type. Root passes an empty path, and its fields then
// get no leading dot.
std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}
std::string Index(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

// Stream output drops trailing zeros, so 0.25 reads as 0.25 in a message, where std::to_string
// would give 0.250000.
std::string Number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Walks a recipe keeping the first error; every read names its field path.
class Reader {
  public:
    explicit Reader(std::string_view source) : source_(source) {}

    // Returns false in every case, so a caller can report and leave in one statement. A later
    // failure does not replace the first message. An empty path leaves just the source name in
    // front of the text.
    bool Fail(const std::string& path, const std::string& what) {
        if (error_.empty()) error_ = source_ + ": " + (path.empty() ? "" : path + ": ") + what;
        return false;
    }
    const std::string& Error() const { return error_; }

    // Checks that j is an object and that its keys are all in the allowed list, so a misspelt
    // field is an error instead of a silently kept default. Callers run it before reading fields,
    // because the lookups that follow expect an object. A new recipe field has to be added to the
    // list at its call as well as read.
    bool Object(const json& j, const std::string& path, std::initializer_list<const char*> allowed) {
        if (!j.is_object()) return Fail(path, std::string("expected an object, got ") + TypeName(j));
        for (const auto& [key, value] : j.items()) {
            bool known = false;
            for (const char* a : allowed) known = known || key == a;
            if (!known) {
                std::string list;
                for (const char* a : allowed) list += std::string(list.empty() ? "" : ", ") + a;
                return Fail(Join(path, key), "unknown field (expected one of: " + list + ")");
            }
        }
        return true;
    }

    // Optional number in [lo, hi]; absent leaves `out` as it is.
    bool Num(const json& obj, const char* key, const std::string& path, double& out, double lo, double hi,
             bool required = false) {
        const std::string p = Join(path, key);
        auto it = obj.find(key);
        if (it == obj.end()) return required ? Fail(p, "missing required field") : true;
        if (!it->is_number()) return Fail(p, std::string("expected a number, got ") + TypeName(*it));
        const double v = it->get<double>();
        // Written as a negated range test so that a NaN, for which both comparisons are false, is
        // refused too.
        if (!(v >= lo && v <= hi))
            return Fail(p, "value " + Number(v) + " is outside " + Number(lo) + " .. " + Number(hi));
        out = v;
        return true;
    }

    bool Int(const json& obj, const char* key, const std::string& path, long long& out, long long lo,
             long long hi, bool required = false) {
        const std::string p = Join(path, key);
        auto it = obj.find(key);
        if (it == obj.end()) return required ? Fail(p, "missing required field") : true;
        // A number written with a decimal point, such as 4.0, is stored as floating point and is
        // refused here, even though its value is whole.
        if (!it->is_number_integer())
            return Fail(p, std::string("expected an integer, got ") + TypeName(*it));
        const long long v = it->get<long long>();
        if (v < lo || v > hi)
            return Fail(p, "value " + std::to_string(v) + " is outside " + std::to_string(lo) + " .. " +
                               std::to_string(hi));
        // Written after the range check, so a refused value does not reach the caller's variable.
        out = v;
        return true;
    }

    // An absent field counts as success and leaves the default in out. There is no required
    // variant.
    bool Bool(const json& obj, const char* key, const std::string& path, bool& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_boolean())
            return Fail(Join(path, key), std::string("expected a boolean, got ") + TypeName(*it));
        out = it->get<bool>();
        return true;
    }

    bool Str(const json& obj, const char* key, const std::string& path, std::string& out, bool required) {
        const std::string p = Join(path, key);
        auto it = obj.find(key);
        if (it == obj.end()) return required ? Fail(p, "missing required field") : true;
        if (!it->is_string()) return Fail(p, std::string("expected a string, got ") + TypeName(*it));
        out = it->get<std::string>();
        return true;
    }

    // A string field naming one of `names`; absent leaves `out` as it is.
    template <typename E>
    bool Choice(const json& obj, const char* key, const std::string& path, const char* what,
                std::initializer_list<std::pair<const char*, E>> names, E& out, bool required = false) {
        std::string name;
        // Covers the wrong type and the missing required field, with Str writing the message.
        if (!Str(obj, key, path, name, required)) return false;
        // Str also succeeds for an absent optional field. Without this second look the empty name
        // would go on to be reported as an unknown choice.
        if (!obj.contains(key)) return true;
        std::string list;
        size_t i = 0;
        for (const auto& [candidate, value] : names) {
            if (name == candidate) {
                out = value;
                return true;
            }
            // The list is built during the search and is complete just when no name matched, which
            // is when it is needed. Three names come out as "lowpass, highpass or bandpass": a
            // comma before the second, "or" before the last.
            if (i > 0) list += i + 1 == names.size() ? " or " : ", ";
            list += candidate;
            ++i;
        }
        return Fail(Join(path, key),
                    "unknown " + std::string(what) + " \"" + name + "\" (expected " + list + ")");
    }

    // Accepts all four curves. The envelope, which supports two of them, narrows the choice itself
    // after this call.
    bool CurveField(const json& obj, const std::string& path, Curve& out) {
        return Choice<Curve>(
            obj, "curve", path, "curve",
            {{"linear", Curve::Linear}, {"exp", Curve::Exp}, {"fast", Curve::Fast}, {"slow", Curve::Slow}},
            out);
    }

    bool Oscillator(const json& j, const std::string& path, OscillatorDef& osc) {
        if (!Object(j, path, {"type", "duty", "fm"})) return false;
        if (!Choice<Waveform>(j, "type", path, "oscillator",
                              {{"sine", Waveform::Sine},
                               {"square", Waveform::Square},
                               {"triangle", Waveform::Triangle},
                               {"saw", Waveform::Saw},
                               {"noise", Waveform::Noise}},
                              osc.waveform, true))
            return false;
        // The limits stop short of 0 and 1, where a square wave would have no edge left and be a
        // constant level.
        if (!Num(j, "duty", path, osc.duty, 0.01, 0.99)) return false;
        // Tests for the key, not the value, because 0.5 may be either given or the default. It has
        // to follow the type field, which decides the waveform.
        if (j.contains("duty") && osc.waveform != Waveform::Square)
            return Fail(Join(path, "duty"), "only a square oscillator has a duty cycle");
        if (j.contains("fm")) {
            const std::string p = Join(path, "fm");
            if (osc.waveform == Waveform::Noise) return Fail(p, "noise cannot be frequency-modulated");
            FmDef fm;
            const json& f = j["fm"];
            if (!Object(f, p, {"ratio", "index", "index_end"})) return false;
            if (!Num(f, "ratio", p, fm.ratio, 0.01, 32.0, true)) return false;
            if (!Num(f, "index", p, fm.index, 0.0, 50.0, true)) return false;
            // Without index_end the modulation depth stays constant. The struct's own default of 0
            // would make it fade out instead.
            fm.indexEnd = fm.index;
            if (!Num(f, "index_end", p, fm.indexEnd, 0.0, 50.0)) return false;
            // Assigned once the whole block has been read, since a present optional is what marks
            // the oscillator as modulated.
            osc.fm = fm;
        }
        return true;
    }

    // Reads a voice of an effect or an instrument of a piece of music; both share VoiceDef and
    // differ in one field. An instrument may not give a start, because the notes of its track
    // place it in time.
    bool Voice(const json& j, const std::string& path, VoiceDef& v, bool instrument) {
        if (instrument) {
            if (!Object(j, path, {"osc", "pitch", "vibrato", "env", "filter", "gain", "length", "jitter"}))
                return false;
        } else if (!Object(
                       j, path,
                       {"osc", "pitch", "vibrato", "env", "filter", "gain", "start", "length", "jitter"})) {
            return false;
        }
        // The presence check must come before the lookup: operator[] on a const json object
        // requires the key to exist.
        if (!j.contains("osc")) return Fail(Join(path, "osc"), "missing required field");
        if (!Oscillator(j["osc"], Join(path, "osc"), v.osc)) return false;

        if (j.contains("pitch")) {
            const std::string p = Join(path, "pitch");
            const json& pj = j["pitch"];
            if (!Object(pj, p, {"start", "end", "curve", "time"})) return false;
            if (!Num(pj, "start", p, v.pitch.start, 1.0, kMaxHz, true)) return false;
            // With no end given, the pitch holds at its start. Leaving the struct default would
            // make a voice starting at 880 Hz slide to 440.
            v.pitch.end = v.pitch.start;
            if (!Num(pj, "end", p, v.pitch.end, 1.0, kMaxHz)) return false;
            if (!CurveField(pj, p, v.pitch.curve)) return false;
            // Zero is the lowest time accepted, so the negative default that means the whole voice
            // is reached by leaving the field out. The filter's time works the same way.
            if (!Num(pj, "time", p, v.pitch.time, 0.0, kMaxSeconds)) return false;
            // Set by the presence of the block, even if it gives 440 Hz, because noise with a
            // pitch is rendered differently from noise without one.
            v.hasPitch = true;
        }
        if (j.contains("vibrato")) {
            const std::string p = Join(path, "vibrato");
            const json& vj = j["vibrato"];
            VibratoDef vib;
            if (!Object(vj, p, {"rate", "depth", "delay"})) return false;
            if (!Num(vj, "rate", p, vib.rate, 0.1, 40.0)) return false;
            // Depth is the one required field here: its default of 0 cents would make a vibrato
            // block without effect.
            if (!Num(vj, "depth", p, vib.depth, 0.0, 1200.0, true)) return false;
            if (!Num(vj, "delay", p, vib.delay, 0.0, kMaxSeconds)) return false;
            v.vibrato = vib;
        }
        if (j.contains("env")) {
            const std::string p = Join(path, "env");
            const json& ej = j["env"];
            if (!Object(ej, p, {"attack", "decay", "sustain", "release", "curve"})) return false;
            if (!Num(ej, "attack", p, v.env.attack, 0.0, kMaxSeconds)) return false;
            if (!Num(ej, "decay", p, v.env.decay, 0.0, kMaxSeconds)) return false;
            if (!Num(ej, "sustain", p, v.env.sustain, 0.0, 1.0)) return false;
            if (!Num(ej, "release", p, v.env.release, 0.0, kMaxSeconds)) return false;
            if (!CurveField(ej, p, v.env.curve)) return false;
            // Checked after CurveField, which also lets fast and slow through.
            if (v.env.curve != Curve::Exp && v.env.curve != Curve::Linear)
                return Fail(Join(p, "curve"), "an envelope is either exp or linear");
        }
        if (j.contains("filter")) {
            const std::string p = Join(path, "filter");
            const json& fj = j["filter"];
            FilterDef f;
            if (!Object(fj, p, {"type", "shape", "cutoff", "cutoff_end", "curve", "time", "q"})) return false;
            if (!Choice<FilterType>(fj, "type", p, "filter",
                                    {{"lowpass", FilterType::Lowpass},
                                     {"highpass", FilterType::Highpass},
                                     {"bandpass", FilterType::Bandpass}},
                                    f.type, true))
                return false;
            if (!Choice<FilterShape>(fj, "shape", p, "filter shape",
                                     {{"one_pole", FilterShape::OnePole}, {"biquad", FilterShape::Biquad}},
                                     f.shape))
                return false;
            if (!Num(fj, "cutoff", p, f.cutoff, 10.0, kMaxHz, true)) return false;
            // A filter without cutoff_end stays at its cutoff; the struct default would otherwise
            // sweep it towards 1000 Hz.
            f.cutoffEnd = f.cutoff;
            if (!Num(fj, "cutoff_end", p, f.cutoffEnd, 10.0, kMaxHz)) return false;
            if (!CurveField(fj, p, f.curve)) return false;
            if (!Num(fj, "time", p, f.time, 0.0, kMaxSeconds)) return false;
            if (!Num(fj, "q", p, f.q, 0.1, 30.0)) return false;
            // Looks for the key because q has a default. The shape must already be read, and an
            // omitted shape means biquad, for which q is allowed.
            if (fj.contains("q") && f.shape == FilterShape::OnePole)
                return Fail(Join(p, "q"), "a one_pole filter has no resonance");
            v.filter = f;
        }
        if (!Num(j, "gain", path, v.gain, 0.0, 16.0)) return false;
        // For an instrument this finds nothing, as Object has already refused the field, and start
        // stays 0.
        if (!Num(j, "start", path, v.start, 0.0, kMaxSeconds)) return false;
        // Leaving length out keeps -1, which stands for attack plus decay; an explicit 0 is a real
        // length of zero.
        if (!Num(j, "length", path, v.length, 0.0, kMaxSeconds)) return false;
        if (!Num(j, "jitter", path, v.jitter, 0.0, 1200.0)) return false;
        return true;
    }

    // Appends one pass of a melody to the track, starting at beat, and hands back the beat after
    // its last entry in end. Notes follow one another without gaps: from beat 4, lengths 1, 0.5
    // and 2 start at 4, 5 and 5.5 and end at 7.5. On failure the events already appended stay in
    // the track, which the callers then discard.
    bool Notes(const json& notes, const std::string& path, int transpose, double beat, TrackDef& track,
               double& end) {
        if (!notes.is_array()) return Fail(path, std::string("expected an array, got ") + TypeName(notes));
        for (size_t i = 0; i < notes.size(); ++i) {
            const json& n = notes[i];
            const std::string p = Index(path, i);
            // The size test also guards the reads of n[0] and n[1] that follow.
            if (!n.is_array() || n.size() < 2 || n.size() > 3)
                return Fail(p, "expected [note, beats] or [note, beats, velocity]");
            if (!n[0].is_string())
                return Fail(Index(p, 0), std::string("expected a note name, got ") + TypeName(n[0]));
            if (!n[1].is_number())
                return Fail(Index(p, 1), std::string("expected beats, got ") + TypeName(n[1]));
            const std::string name = n[0].get<std::string>();
            const double beats = n[1].get<double>();
            // Lengths must be positive because Track takes an unmoved beat as the sign of an empty
            // list.
            if (!(beats > 0.0 && beats <= 256.0)) return Fail(Index(p, 1), "beats must be above 0");
            double velocity = 1.0;
            if (n.size() == 3) {
                if (!n[2].is_number())
                    return Fail(Index(p, 2), std::string("expected a velocity, got ") + TypeName(n[2]));
                velocity = n[2].get<double>();
                if (!(velocity >= 0.0 && velocity <= 2.0))
                    return Fail(Index(p, 2), "velocity must be in 0 .. 2");
            }
            // A rest adds no event but still moves the beat on. Its length and velocity have been
            // checked like those of a note.
            if (name != "r" && name != "-") {
                double hz = 0.0;
                if (!RecipeParser::NoteFrequency(name, hz))
                    return Fail(
                        Index(p, 0),
                        "\"" + name +
                            "\" is not a note (expected a name such as C4, F#3, Bb5, or r for a rest)");
                // Twelve semitones double the frequency, so a transpose of -12 turns 440 Hz into
                // 220.
                hz *= Exp2(transpose / 12.0);
                track.events.push_back({beat, beats, hz, velocity});
            }
            beat += beats;
        }
        end = beat;
        return true;
    }

    // Appends one pass of a drum pattern, one character per step. With a step of 0.25 from beat 0,
    // "X.x." gives hits at 0 and 0.5 with velocities 1 and 0.75, and end becomes 1.
    bool Steps(const json& track, const std::string& path, double step, double beat, TrackDef& out,
               double& end) {
        const std::string p = Join(path, "steps");
        if (!track["steps"].is_string())
            return Fail(p, std::string("expected a string, got ") + TypeName(track["steps"]));
        const std::string steps = track["steps"].get<std::string>();
        for (size_t i = 0; i < steps.size(); ++i) {
            const char c = steps[i];
            // Stays 0 for the silent characters, which is how the code after the switch knows to
            // add no hit.
            double velocity = 0.0;
            switch (c) {
                case 'X':
                    velocity = 1.0;
                    break;
                case 'x':
                    velocity = 0.75;
                    break;
                case 'o':
                    velocity = 0.45;
                    break;
                case '.':
                case '-':
                    break;
                case '|':
                case ' ':
                    // Continues the for loop, so the beat does not advance and "X.|x." has the
                    // same timing as "X.x.".
                    continue;  // bar lines and spaces are only for the reader
                default:
                    return Fail(
                        p, "character " + std::to_string(i) + " '" + std::string(1, c) +
                               "' is not a step (expected X, x, o, '.' or '-'; '|' and spaces are ignored)");
            }
            // The frequency of 0 marks a drum hit, which plays the instrument at its own pitch.
            if (velocity > 0.0) out.events.push_back({beat, step, 0.0, velocity});
            beat += step;
        }
        end = beat;
        return true;
    }

    // Reads one track and expands its repeats into a flat list of events. The recipe must already
    // hold its instruments, bars and beatsPerBar, since the name lookup and the length check use
    // them.
    bool Track(const json& j, const std::string& path, const Recipe& recipe, TrackDef& track) {
        if (!Object(j, path,
                    {"instrument", "gain", "gate", "start", "repeat", "transpose", "notes", "steps", "step"}))
            return false;
        if (!Str(j, "instrument", path, track.instrument, true)) return false;
        // Caught here so that a misspelt name is reported with the path of the track that uses it.
        if (recipe.instruments.find(track.instrument) == recipe.instruments.end())
            return Fail(Join(path, "instrument"),
                        "no instrument named \"" + track.instrument + "\" in instruments");
        if (!Num(j, "gain", path, track.gain, 0.0, 16.0)) return false;
        if (!Num(j, "gate", path, track.gate, 0.05, 1.0)) return false;
        // Defaults in beats: the track starts at the beginning and a drum step lasts a quarter of
        // a beat.
        double start = 0.0, step = 0.25;
        long long repeat = 1, transpose = 0;
        if (!Num(j, "start", path, start, 0.0, 1024.0)) return false;
        if (!Int(j, "repeat", path, repeat, 1, 256)) return false;
        if (!Int(j, "transpose", path, transpose, -48, 48)) return false;
        if (!Num(j, "step", path, step, 1.0 / 64.0, 16.0)) return false;
        const bool hasNotes = j.contains("notes"), hasSteps = j.contains("steps");
        // Equal flags mean both or neither was given, and both cases are refused.
        if (hasNotes == hasSteps) return Fail(path, "a track has either notes (melodic) or steps (drums)");
        if (hasSteps && j.contains("transpose"))
            return Fail(Join(path, "transpose"), "drum steps cannot be transposed");
        if (hasNotes && j.contains("step"))
            return Fail(Join(path, "step"), "step belongs to drum steps, not notes");
        double beat = start;
        // Each repeat reads the same list again, starting where the last one ended. A 4-beat list
        // with start 2 and repeat 3 fills beats 2 to 14.
        for (long long r = 0; r < repeat; ++r) {
            double end = beat;
            if (hasNotes
                    ? !Notes(j["notes"], Join(path, "notes"), static_cast<int>(transpose), beat, track, end)
                    : !Steps(j, path, step, beat, track, end))
                return false;
            // A beat that has not moved means nothing was laid out. A steps string of bar lines
            // and spaces alone ends up here as well.
            if (end == beat) return Fail(Join(path, hasNotes ? "notes" : "steps"), "is empty");
            beat = end;
        }
        const double loopBeats = static_cast<double>(recipe.bars) * recipe.beatsPerBar;
        // The small margin absorbs rounding from adding up lengths such as 0.1. With 4 bars of 4
        // beats a track may end at 16 exactly, but not at 16.25. Rests count towards the end, and
        // a track that stops short is accepted.
        if (beat > loopBeats + 1e-9)
            return Fail(path, "ends at beat " + Number(beat) + " but the piece is only " + Number(loopBeats) +
                                  " beats (" + std::to_string(recipe.bars) + " bars of " +
                                  std::to_string(recipe.beatsPerBar) + ")");
        return true;
    }

    // Reads the whole recipe into r. Single fields are checked as they are read; rules that join
    // several fields are checked once those are known, the last two after voices and tracks.
    bool Root(const json& j, Recipe& r) {
        if (!Object(j, "",
                    {"seed", "duration", "loop", "gain", "normalize", "bitcrush", "voices", "tempo",
                     "beats_per_bar", "bars", "instruments", "tracks"}))
            return false;
        long long seed = 0;
        // Limited to the positive signed range, so the cast to unsigned below keeps the value.
        if (!Int(j, "seed", "", seed, 0, 0x7fffffffffffffffLL)) return false;
        r.seed = static_cast<std::uint64_t>(seed);
        // Read through a local because the recipe must tell an absent duration from a given one;
        // later checks depend on that.
        if (j.contains("duration")) {
            double d = 0.0;
            if (!Num(j, "duration", "", d, 0.001, kMaxSeconds)) return false;
            r.duration = d;
        }
        if (!Bool(j, "loop", "", r.loop)) return false;
        if (!Num(j, "gain", "", r.gain, 0.0, 16.0)) return false;
        if (j.contains("normalize")) {
            double db = 0.0;
            if (!Num(j, "normalize", "", db, -60.0, 0.0)) return false;
            // Normalizing replaces the gain, so giving both is refused. The key is tested because
            // gain has a default of 1.
            if (j.contains("gain")) return Fail("normalize", "give either gain or normalize, not both");
            r.normalizeDb = db;
        }
        if (j.contains("bitcrush")) {
            const json& b = j["bitcrush"];
            BitcrushDef crush;
            if (!Object(b, "bitcrush", {"bits", "rate"})) return false;
            // Int works on long long, so the default is copied in and the result copied back. A
            // block with just a rate therefore keeps 16 bits.
            long long bits = crush.bits;
            if (!Int(b, "bits", "bitcrush", bits, 2, 16)) return false;
            crush.bits = static_cast<int>(bits);
            // The rate may not exceed the sample rate, since a sample-and-hold cannot update more
            // often than once a sample.
            if (!Num(b, "rate", "bitcrush", crush.rate, 100.0, kSampleRate)) return false;
            r.bitcrush = crush;
        }
        if (j.contains("voices")) {
            const json& vs = j["voices"];
            if (!vs.is_array()) return Fail("voices", std::string("expected an array, got ") + TypeName(vs));
            for (size_t i = 0; i < vs.size(); ++i) {
                VoiceDef v;
                // Passing false allows a start field, as these voices are placed in seconds. They
                // may stand beside tracks in the same recipe.
                if (!Voice(vs[i], Index("voices", i), v, false)) return false;
                r.voices.push_back(v);
            }
        }
        // The key alone decides, so an empty or malformed tracks value is still treated as music
        // and gets its own message below.
        const bool music = j.contains("tracks");
        // Without tracks these fields would have no effect, so they are reported instead of
        // ignored.
        for (const char* key : {"tempo", "bars", "beats_per_bar", "instruments"})
            if (!music && j.contains(key)) return Fail(key, "belongs to music, but the recipe has no tracks");
        if (music) {
            if (!Num(j, "tempo", "", r.tempo, 20.0, 400.0, true)) return false;
            // bars has no usable default and is required, while beats_per_bar starts from the
            // struct's 4.
            long long bars = 0, bpb = r.beatsPerBar;
            if (!Int(j, "bars", "", bars, 1, 128, true)) return false;
            if (!Int(j, "beats_per_bar", "", bpb, 1, 16)) return false;
            r.bars = static_cast<int>(bars);
            r.beatsPerBar = static_cast<int>(bpb);
            // The length of music follows from bars, beats per bar and tempo: 4 bars of 4 beats at
            // 120 a minute last 8 seconds. A separate duration could contradict that.
            if (r.duration) return Fail("duration", "music lasts its bars; give bars, not a duration");
            if (!j.contains("instruments")) return Fail("instruments", "missing required field");
            const json& ins = j["instruments"];
            if (!ins.is_object())
                return Fail("instruments", std::string("expected an object, got ") + TypeName(ins));
            // All instruments are stored before the first track is read, because Track looks its
            // instrument up in r.
            for (const auto& [name, value] : ins.items()) {
                VoiceDef v;
                if (!Voice(value, Join("instruments", name), v, true)) return false;
                r.instruments[name] = v;
            }
            const json& ts = j["tracks"];
            if (!ts.is_array() || ts.empty()) return Fail("tracks", "expected a non-empty array of tracks");
            for (size_t i = 0; i < ts.size(); ++i) {
                TrackDef t;
                if (!Track(ts[i], Index("tracks", i), r, t)) return false;
                r.tracks.push_back(std::move(t));
            }
        }
        // Tests the parsed lists, so an empty voices array counts as missing too.
        if (r.voices.empty() && r.tracks.empty())
            return Fail("voices", "missing required field (a recipe needs voices, tracks or both)");
        // Music is exempt because its bars already fix the length of the loop.
        if (r.loop && !music && !r.duration)
            return Fail("duration", "missing required field (a looping effect needs its exact length)");
        return true;
    }

  private:
    std::string source_;
    std::string error_;
};

}  // namespace

// Reads a letter A to G, an optional # or b, and an octave of one digit with an optional minus.
// The case matters, as a small b is the flat sign. A4 gives 12 * 5 + 9 = 69 and so 440 Hz; C4
// gives 60 and about 261.63 Hz. On false, hz is left untouched.
bool RecipeParser::NoteFrequency(std::string_view name, double& hz) {
    if (name.size() < 2) return false;
    // Semitones above C, where a new octave number begins: B4 is 71 and C5 is 72.
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return false;
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    // The length check above makes this second character readable. An accidental may step out of
    // the octave: Cb4 becomes 60 - 1 = 59, the same note as B3.
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // Catches a name such as "C#" that ends before its octave, and keeps the next read in range.
    if (i >= name.size()) return false;
    bool negative = false;
    if (name[i] == '-') {
        negative = true;
        ++i;
    }
    // The length is compared first, so a name ending in a minus fails before name[i] is read.
    // Names with two octave digits, such as C10, fail here too.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return false;
    const int octave = (negative ? -1 : 1) * (name[i] - '0');
    const int midi = 12 * (octave + 1) + semitone;
    hz = 440.0 * Exp2((midi - 69) / 12.0);
    return true;
}

// Builds into a local recipe and moves it out at the end, so on failure out keeps its old contents
// and error gets the reader's message. On success error is not written, so callers should go by
// the return value.
bool RecipeParser::Parse(const nlohmann::json& json, std::string_view source, Recipe& out,
                         std::string& error) {
    Reader reader(source);
    Recipe recipe;
    recipe.source = std::string(source);
    if (!reader.Root(json, recipe)) {
        error = reader.Error();
        return false;
    }
    out = std::move(recipe);
    return true;
}

// Stops at text that is not valid JSON, before any recipe rule is applied. The source name is
// passed to both stages.
bool RecipeParser::ParseText(std::string_view text, std::string_view source, Recipe& out,
                             std::string& error) {
    std::optional<nlohmann::json> json = JsonFile::Parse(text, source, error);
    if (!json) return false;
    return Parse(*json, source, out, error);
}

// The path doubles as the source name, so it stands at the front of the reader's messages and ends
// up in the recipe's source field.
bool RecipeParser::ParseFile(const std::string& path, Recipe& out, std::string& error) {
    // A recipe is a few kilobytes of text.
    std::optional<std::string> text = JsonFile::ReadText(path, error, 1u << 20);
    if (!text) return false;
    return ParseText(*text, path, out, error);
}

}  // namespace ms::synth
