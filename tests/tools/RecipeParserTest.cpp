/*
 * Checks how recipe JSON is turned into a Recipe, and how it is refused. The refusal tests feed
 * broken text under a made-up file name and match parts of the one error string: the file first,
 * then the field path or byte position, then the problem. The acceptance test writes a full recipe
 * to disk, reads it back and follows its notes and steps to the beats they land on. Note names are
 * also tested on their own, against known frequencies.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/synth/RecipeParser.h"

namespace ms::synth {
namespace {

// One refused recipe and the parts its message must hold. An empty field means the fault has no
// path, as when the text is not JSON at all.
struct BadRecipe {
    const char* what;
    const char* json;
    const char* field;    // the path the message must name
    const char* problem;  // and a word of what is wrong
};

// Ends in a comma because Music() appends the tracks. One bar gives the tracks 4 beats to fill,
// and "lead" is the sole instrument they can name.
const char* kMusicHead = R"("tempo": 120, "bars": 1, "instruments": {"lead": {"osc": {"type": "square"}}},)";

std::string Music(const std::string& tracks) {
    return std::string("{") + kMusicHead + R"("tracks": )" + tracks + "}";
}

}  // namespace

TEST(RecipeParser, BadRecipesNameTheFileAndTheField) {
    // The path counts from zero: "H4" is the name, item 0, of the second note, so the message must
    // say notes[1][0].
    const std::string unknownNote = Music(R"([{"instrument": "lead", "notes": [["C4", 1], ["H4", 1]]}])");
    // A 3-beat note played twice takes 6 beats, more than the 4 of the single bar.
    const std::string tooLong = Music(R"([{"instrument": "lead", "notes": [["C4", 3]], "repeat": 2}])");
    const std::string noInstrument = Music(R"([{"instrument": "bass", "notes": [["C4", 1]]}])");
    const std::string badStep = Music(R"([{"instrument": "lead", "steps": "x..z"}])");
    // The rows keep bare pointers into the four strings above, so those must live as long as the
    // array. A missing field is reported under the path it would have had. A looped voice recipe
    // has to state its duration, while the looped piece in the full-file test below is accepted
    // without one, having bars.
    const BadRecipe cases[] = {
        {"unknown oscillator", R"({"voices": [{"osc": {"type": "sinus"}}]})", "voices[0].osc.type",
         "unknown oscillator"},
        {"missing oscillator type", R"({"voices": [{"osc": {"duty": 0.5}}]})", "voices[0].osc.type",
         "missing"},
        {"missing voices and tracks", R"({"seed": 3})", "voices", "missing"},
        {"missing tempo", R"({"bars": 2, "instruments": {}, "tracks": []})", "tempo", "missing"},
        {"wrong type", R"({"voices": [{"osc": {"type": "sine"}, "gain": "loud"}]})", "voices[0].gain",
         "expected a number"},
        {"wrong type deep", R"({"voices": [{"osc": {"type": "sine"}, "pitch": {"start": [440]}}]})",
         "voices[0].pitch.start", "expected a number"},
        {"misspelt field",
         R"({"voices": [{"osc": {"type": "sine"}, "filter": {"type": "lowpass", "cutof": 9}}]})",
         "voices[0].filter.cutof", "unknown field"},
        {"out of range", R"({"voices": [{"osc": {"type": "square", "duty": 1.5}}]})", "voices[0].osc.duty",
         "outside"},
        {"loop without a length", R"({"loop": true, "voices": [{"osc": {"type": "noise"}}]})", "duration",
         "missing"},
        {"unknown note", unknownNote.c_str(), "tracks[0].notes[1][0]", "not a note"},
        {"track longer than the piece", tooLong.c_str(), "tracks[0]", "only 4 beats"},
        {"unknown instrument", noInstrument.c_str(), "tracks[0].instrument", "no instrument"},
        {"bad drum step", badStep.c_str(), "tracks[0].steps", "'z'"},
        {"not JSON", R"({"voices": [)", "", "not valid JSON"},
    };
    for (const BadRecipe& c : cases) {
        // Fresh for each row, so that a message left by an earlier case cannot satisfy the checks.
        Recipe recipe;
        std::string error;
        EXPECT_FALSE(RecipeParser::ParseText(c.json, "sfx/broken.json", recipe, error)) << c.what;
        // Faults of the JSON text itself carry the place in the file, as every reader words them.
        const char* prefix = c.field[0] || std::string_view(c.problem) != "not valid JSON"
                                 ? "sfx/broken.json: "
                                 : "sfx/broken.json (byte 12): ";
        // With a start position of 0, rfind can match only at the front, so this means "starts
        // with".
        EXPECT_EQ(error.rfind(prefix, 0), 0u) << c.what << ": " << error;
        // The colon pins the end of the path: "tracks[0]: " would not match a message about
        // "tracks[0].notes: ". For an empty field the search is for an empty string, which is
        // always found.
        EXPECT_NE(error.find(std::string(c.field) + (c.field[0] ? ": " : "")), std::string::npos)
            << c.what << ": " << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what << ": one line only";
    }
}

TEST(RecipeParser, DamagedTextIsRefusedWithItsPlace) {
    const struct {
        const char* what;
        // A std::string, unlike in BadRecipe, because the nested text is put together at run time
        // and needs an owner. In the first row the number's first digit is the 14th byte, counting
        // from 1.
        std::string json;
        const char* problem;
    } cases[] = {
        {"beyond a double", R"({"duration": 1e400, "voices": []})", "(byte 14): the number 1e400"},
        {"deep nesting", "{\"voices\": " + std::string(300, '[') + std::string(300, ']') + "}",
         "nested deeper"},
    };
    for (const auto& c : cases) {
        Recipe recipe;
        std::string error;
        EXPECT_FALSE(RecipeParser::ParseText(c.json, "sfx/broken.json", recipe, error)) << c.what;
        EXPECT_EQ(error.rfind("sfx/broken.json (", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << c.what << ": " << error;
    }
}

TEST(RecipeParser, AMissingFileIsNamed) {
    Recipe recipe;
    std::string error;
    EXPECT_FALSE(RecipeParser::ParseFile("/nonexistent/moonstep/coin.json", recipe, error));
    EXPECT_NE(error.find("/nonexistent/moonstep/coin.json"), std::string::npos) << error;
}

TEST(RecipeParser, ReadsAFileWithEveryKindOfField) {
    // The inner scope closes the stream, which flushes the text to disk before the parser opens
    // the file.
    const auto path = std::filesystem::temp_directory_path() / "moonstep_parser_full.json";
    {
        std::ofstream out(path);
        out << R"({
          "seed": 9, "loop": true, "normalize": -3, "bitcrush": {"bits": 8, "rate": 22050},
          "tempo": 90, "beats_per_bar": 3, "bars": 2,
          "instruments": {
            "lead": {"osc": {"type": "square", "duty": 0.25, "fm": {"ratio": 2, "index": 1, "index_end": 0}},
                     "pitch": {"start": 220}, "vibrato": {"depth": 15, "delay": 0.2},
                     "env": {"attack": 0.01, "decay": 0.1, "sustain": 0.5, "release": 0.2, "curve": "linear"},
                     "filter": {"type": "bandpass", "cutoff": 900, "cutoff_end": 3000, "curve": "fast", "q": 2}},
            "hat": {"osc": {"type": "noise"}, "filter": {"type": "highpass", "shape": "one_pole", "cutoff": 6000}}
          },
          "tracks": [
            {"instrument": "lead", "transpose": 12, "gate": 0.5, "notes": [["A3", 1], ["r", 1], ["C#4", 1, 0.5]]},
            {"instrument": "hat", "steps": "X.x|o.-", "step": 0.5}
          ]
        })";
    }
    Recipe r;
    std::string error;
    ASSERT_TRUE(RecipeParser::ParseFile(path.string(), r, error)) << error;
    std::filesystem::remove(path);

    EXPECT_EQ(r.seed, 9u);
    EXPECT_TRUE(r.loop);
    // ASSERT rather than EXPECT, because the lines below dereference these parts and must not run
    // if one is absent.
    ASSERT_TRUE(r.normalizeDb && r.bitcrush);
    EXPECT_EQ(r.bitcrush->bits, 8);
    EXPECT_EQ(r.beatsPerBar, 3);
    const VoiceDef& lead = r.instruments.at("lead");
    EXPECT_EQ(lead.osc.waveform, Waveform::Square);
    ASSERT_TRUE(lead.osc.fm && lead.vibrato && lead.filter);
    // The recipe gives index_end as 0 while index is 1, so a written zero has to survive as a
    // value of its own.
    EXPECT_EQ(lead.osc.fm->indexEnd, 0.0);
    EXPECT_EQ(lead.env.curve, Curve::Linear);
    EXPECT_EQ(lead.filter->type, FilterType::Bandpass);
    EXPECT_EQ(lead.filter->cutoffEnd, 3000.0);
    EXPECT_EQ(r.instruments.at("hat").filter->shape, FilterShape::OnePole);

    // Rests take time but make no event; transpose moves the note; velocities are kept.
    ASSERT_EQ(r.tracks[0].events.size(), 2u);
    EXPECT_NEAR(r.tracks[0].events[0].frequency, 440.0, 1e-9);  // A3 an octave up
    // A3 fills beat 0 to 1 and the rest beat 1 to 2, so C#4 starts at 2. The gate of 0.5 does not
    // move it.
    EXPECT_EQ(r.tracks[0].events[1].beat, 2.0);
    EXPECT_EQ(r.tracks[0].events[1].velocity, 0.5);
    // Steps: X x . o - with the bar line ignored: hits at steps 0, 2, 3.
    ASSERT_EQ(r.tracks[1].events.size(), 3u);
    // Each step lasts half a beat, so step 2 falls on beat 1.0 and step 3 on beat 1.5.
    EXPECT_EQ(r.tracks[1].events[1].beat, 1.0);
    EXPECT_EQ(r.tracks[1].events[2].beat, 1.5);
    // An "X" must hit harder than an "o".
    EXPECT_GT(r.tracks[1].events[0].velocity, r.tracks[1].events[2].velocity);
}

TEST(RecipeParser, NoteNames) {
    struct Case {
        const char* name;
        double hz;
    };
    // Each semitone is a factor of 2^(1/12) from A4: C4 lies 9 below, 440 * 2^(-9/12) = 261.6256.
    // C#4 and Db4 are one pitch under two names, and the minus in B-1 belongs to the octave.
    const Case good[] = {{"A4", 440.0},        {"A3", 220.0},        {"C4", 261.6255653},
                         {"C#4", 277.1826310}, {"Db4", 277.1826310}, {"B-1", 15.4338532},
                         {"G9", 12543.8539514}};
    for (const Case& c : good) {
        double hz = 0;
        ASSERT_TRUE(RecipeParser::NoteFrequency(c.name, hz)) << c.name;
        EXPECT_NEAR(hz, c.hz, 1e-6) << c.name;
    }
    // In turn: empty, no octave, no such letter, lower case, a double sharp, an octave too high,
    // trailing text and no letter.
    for (const char* bad : {"", "A", "H4", "a4", "C##4", "C10", "C4x", "#4"}) {
        double hz = 0;
        EXPECT_FALSE(RecipeParser::NoteFrequency(bad, hz)) << bad;
    }
}

}  // namespace ms::synth
