#pragma once
// The definition of a sound recipe as the synthesiser renders it: plain values with their
// defaults, filled from JSON by RecipeParser (docs/data-formats.md, "Sound recipes", is the
// authoring reference). Times are seconds, frequencies hertz, gains linear, music in beats.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ms::synth {

inline constexpr int kSampleRate = 44100;

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// How a value moves from its start to its end over a sweep. Exp moves at a constant rate in
// octaves (the natural sweep for pitch and cutoff); Fast covers most of the way early and
// settles, Slow leaves late.
enum class Curve { Linear, Exp, Fast, Slow };

enum class FilterType { Lowpass, Highpass, Bandpass };
enum class FilterShape { OnePole, Biquad };

// Phase modulation by a sine at `ratio` times the carrier; the index (radians of phase
// deviation) moves from `index` to `indexEnd` over the voice.
struct FmDef {
    double ratio = 1.0;
    double index = 0.0;
    double indexEnd = 0.0;
};

struct OscillatorDef {
    Waveform waveform = Waveform::Sine;
    double duty = 0.5;  // square only: fraction of the period spent high
    std::optional<FmDef> fm;
};

// For noise the pitch is the rate at which a new random value is held (chip-style pitched
// noise); without a pitch, noise is white.
struct PitchDef {
    double start = 440.0;
    double end = 440.0;
    Curve curve = Curve::Exp;
    double time = -1.0;  // seconds of the sweep; negative: the whole voice
};

struct VibratoDef {
    double rate = 5.5;   // Hz
    double depth = 0.0;  // cents, peak
    double delay = 0.0;  // seconds before it fades in (over the same time again)
};

struct EnvelopeDef {
    double attack = 0.005;
    double decay = 0.0;
    double sustain = 1.0;  // level 0..1 held after the decay until the note is released
    double release = 0.05;
    // Shape of decay and release: Exp sounds natural; Linear is for loops, where a linear
    // release wrapped onto an equally long linear attack sums to a constant level.
    Curve curve = Curve::Exp;
};

struct FilterDef {
    FilterType type = FilterType::Lowpass;
    FilterShape shape = FilterShape::Biquad;
    double cutoff = 1000.0;
    double cutoffEnd = 1000.0;
    Curve curve = Curve::Exp;
    double time = -1.0;  // seconds of the sweep; negative: the whole voice
    double q = 0.7071;   // biquad only
};

struct VoiceDef {
    OscillatorDef osc;
    bool hasPitch = false;  // false: 440 Hz for tones, white for noise
    PitchDef pitch;
    std::optional<VibratoDef> vibrato;
    EnvelopeDef env;
    std::optional<FilterDef> filter;
    double gain = 1.0;
    double start = 0.0;    // seconds; effects only (tracks place their notes by beat)
    double length = -1.0;  // seconds held before the release; negative: attack + decay
    double jitter = 0.0;   // cents: deviation of a random detune drawn per rendered voice
};

// One note or drum hit, already expanded from the track's repeats.
struct NoteEvent {
    double beat = 0.0;
    double beats = 0.0;      // held length (melodic notes)
    double frequency = 0.0;  // 0: a drum hit, the instrument plays at its own pitch
    double velocity = 1.0;
};

struct TrackDef {
    std::string instrument;
    double gain = 1.0;
    double gate = 0.9;  // fraction of a note's length held before its release
    std::vector<NoteEvent> events;
};

struct BitcrushDef {
    int bits = 16;
    double rate = kSampleRate;  // Hz of the sample-and-hold
};

struct Recipe {
    std::string source;  // the file it came from, for messages
    std::uint64_t seed = 0;
    std::optional<double> duration;
    bool loop = false;
    double gain = 1.0;
    std::optional<double> normalizeDb;  // peak target in dBFS; replaces `gain`
    std::optional<BitcrushDef> bitcrush;
    std::vector<VoiceDef> voices;

    // Music: every track's beats are placed on the tempo grid of `bars` bars.
    double tempo = 0.0;
    int beatsPerBar = 4;
    int bars = 0;
    std::map<std::string, VoiceDef> instruments;
    std::vector<TrackDef> tracks;

    bool HasMusic() const { return !tracks.empty(); }
};

}  // namespace ms::synth
