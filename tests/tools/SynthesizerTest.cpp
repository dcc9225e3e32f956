#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/audio/synth/RecipeParser.h"
#include "platform/audio/synth/Synthesizer.h"
#include "platform/audio/synth/WavFile.h"

namespace ms::synth {
namespace {

Recipe Parse(const std::string& json) {
    Recipe recipe;
    std::string error;
    EXPECT_TRUE(RecipeParser::ParseText(json, "test.json", recipe, error)) << error;
    return recipe;
}

std::vector<std::uint8_t> RenderWav(const std::string& json) {
    return WavFile::Encode(Synthesizer::Render(Parse(json)).pcm, kSampleRate);
}

std::uint32_t U32(const std::vector<std::uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::string Tag(const std::vector<std::uint8_t>& b, size_t at) {
    return std::string(b.begin() + at, b.begin() + at + 4);
}

// Noise, FM, a swept filter, vibrato, jitter and a bit-crush: everything that could vary.
const char* kBusyEffect = R"({
  "seed": 11, "normalize": -1, "bitcrush": {"bits": 10, "rate": 30000},
  "voices": [
    {"osc": {"type": "noise"}, "filter": {"type": "bandpass", "cutoff": 500, "cutoff_end": 4000, "q": 3},
     "env": {"decay": 0.2, "sustain": 0}},
    {"osc": {"type": "sine", "fm": {"ratio": 1.5, "index": 4, "index_end": 0}}, "pitch": {"start": 300, "end": 90},
     "vibrato": {"depth": 40}, "jitter": 30, "length": 0.15, "start": 0.05},
    {"osc": {"type": "square", "duty": 0.3}, "pitch": {"start": 880}, "filter": {"type": "lowpass", "shape": "one_pole",
     "cutoff": 2000}, "length": 0.1, "gain": 0.5}
  ]})";

}  // namespace

TEST(Synthesizer, TheSameRecipeGivesTheSameBytesAndTheSeedMatters) {
    const auto first = RenderWav(kBusyEffect);
    const auto second = RenderWav(kBusyEffect);
    ASSERT_GT(first.size(), 1000u);
    EXPECT_EQ(first, second);

    std::string reseeded = kBusyEffect;
    reseeded.replace(reseeded.find("\"seed\": 11"), 10, "\"seed\": 12");
    const auto other = RenderWav(reseeded);
    ASSERT_EQ(other.size(), first.size());
    EXPECT_NE(other, first);
}

TEST(Synthesizer, WritesAValidWavHeader) {
    const auto wav =
        RenderWav(R"({"duration": 0.5, "voices": [{"osc": {"type": "triangle"}, "length": 0.2}]})");
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(Tag(wav, 0), "RIFF");
    EXPECT_EQ(U32(wav, 4), wav.size() - 8);
    EXPECT_EQ(Tag(wav, 8), "WAVE");
    EXPECT_EQ(Tag(wav, 12), "fmt ");
    EXPECT_EQ(U32(wav, 16), 16u);
    EXPECT_EQ(U16(wav, 20), 1);  // PCM
    EXPECT_EQ(U16(wav, 22), 1);  // mono
    EXPECT_EQ(U32(wav, 24), 44100u);
    EXPECT_EQ(U32(wav, 28), 88200u);
    EXPECT_EQ(U16(wav, 32), 2);
    EXPECT_EQ(U16(wav, 34), 16);
    EXPECT_EQ(Tag(wav, 36), "data");
    EXPECT_EQ(U32(wav, 40), wav.size() - 44);
    EXPECT_EQ(U32(wav, 40), 2u * 22050u);  // exactly the duration
}

TEST(Synthesizer, AMusicLoopLastsExactlyItsBars) {
    struct Case {
        double tempo;
        int beatsPerBar;
        int bars;
    };
    // 137 bpm does not divide the sample rate: the length is the nearest sample.
    const Case cases[] = {{120, 4, 8}, {150, 4, 8}, {168, 3, 12}, {137, 4, 4}, {90, 7, 2}};
    for (const Case& c : cases) {
        const int beats = c.beatsPerBar * c.bars;
        // A note on the last beat with a long release, so the tail has to wrap, not extend.
        const std::string json =
            R"({"loop": true, "tempo": )" + std::to_string(c.tempo) + R"(, "beats_per_bar": )" +
            std::to_string(c.beatsPerBar) + R"(, "bars": )" + std::to_string(c.bars) +
            R"(, "instruments": {"pad": {"osc": {"type": "saw"}, "env": {"release": 1.5}}},
                                 "tracks": [{"instrument": "pad", "start": )" +
            std::to_string(beats - 1) + R"(, "notes": [["E4", 1]]}]})";
        const auto pcm = Synthesizer::Render(Parse(json)).pcm;
        const double exact = c.bars * c.beatsPerBar * 60.0 / c.tempo * 44100.0;
        EXPECT_EQ(static_cast<double>(pcm.size()), std::round(exact)) << c.tempo << " bpm";
    }
}

TEST(Synthesizer, ALoopWrapsItsTailIntoTheStartSeamlessly) {
    // One sine held across the end of a 2-beat loop: the wrapped part must continue the wave
    // at sample 0, so the step from the last sample to the first is like any other step.
    const auto pcm = Synthesizer::Render(Parse(R"({"loop": true, "tempo": 120, "bars": 1, "beats_per_bar": 2,
        "instruments": {"tone": {"osc": {"type": "sine"}, "pitch": {"start": 441}, "env": {"release": 0.3}}},
        "tracks": [{"instrument": "tone", "gate": 1.0, "start": 1.5, "notes": [["A4", 0.5]]}]})"))
                         .pcm;
    ASSERT_EQ(pcm.size(), 44100u);
    int maxStep = 0;
    for (size_t i = 1; i < pcm.size(); ++i) maxStep = std::max(maxStep, std::abs(pcm[i] - pcm[i - 1]));
    const int seam = std::abs(pcm.front() - pcm.back());
    int startLevel = 0;
    for (size_t i = 0; i < 200; ++i) startLevel = std::max(startLevel, std::abs(static_cast<int>(pcm[i])));
    EXPECT_GT(startLevel, 20000) << "the release tail did not wrap to the start";
    EXPECT_LE(seam, maxStep);
    // Without the loop flag the same music is a one-shot that lets the tail ring past the end.
    const auto once = Synthesizer::Render(Parse(R"({"tempo": 120, "bars": 1, "beats_per_bar": 2,
        "instruments": {"tone": {"osc": {"type": "sine"}, "env": {"release": 0.3}}},
        "tracks": [{"instrument": "tone", "start": 1.5, "notes": [["A4", 0.5]]}]})"))
                          .pcm;
    EXPECT_GT(once.size(), 44100u);
    EXPECT_EQ(once.front(), 0);
}

TEST(Synthesizer, PeaksNeverPassFullScaleAndNormaliseHitsItsTarget) {
    // Far too loud on purpose: eight in-phase voices at gain 4 with a master gain of 3, and the
    // same mix quiet enough to need no help. The loud one must be the quiet one scaled, not
    // clipped: clipping would flatten every crest and differ by thousands of steps there.
    auto mix = [](double master, double gain) {
        std::string json = R"({"gain": )" + std::to_string(master) + R"(, "voices": [)";
        for (int i = 0; i < 8; ++i)
            json += std::string(i ? "," : "") +
                    R"({"osc": {"type": "triangle"}, "pitch": {"start": 200}, "gain": )" +
                    std::to_string(gain) + R"(, "length": 0.3})";
        return json + "]}";
    };
    const Rendering loud = Synthesizer::Render(Parse(mix(3.0, 4.0)));
    const Rendering quiet = Synthesizer::Render(Parse(mix(1.0, 0.1)));
    ASSERT_EQ(loud.pcm.size(), quiet.pcm.size());
    int loudPeak = 0, quietPeak = 0;
    for (size_t i = 0; i < loud.pcm.size(); ++i) {
        loudPeak = std::max(loudPeak, std::abs(static_cast<int>(loud.pcm[i])));
        quietPeak = std::max(quietPeak, std::abs(static_cast<int>(quiet.pcm[i])));
    }
    EXPECT_EQ(loudPeak, 32767);
    ASSERT_GT(quietPeak, 20000);
    double worst = 0;
    for (size_t i = 0; i < loud.pcm.size(); ++i)
        worst = std::max(worst, std::fabs(loud.pcm[i] - quiet.pcm[i] * (32767.0 / quietPeak)));
    EXPECT_LT(worst, 3.0);
    ASSERT_EQ(loud.warnings.size(), 1u);
    EXPECT_NE(loud.warnings[0].find("test.json"), std::string::npos);
    EXPECT_TRUE(quiet.warnings.empty());

    for (double db : {-1.0, -6.0, -12.0}) {
        const auto pcm =
            Synthesizer::Render(Parse(R"({"normalize": )" + std::to_string(db) +
                                      R"(, "voices": [{"osc": {"type": "saw"}, "length": 0.2}]})"))
                .pcm;
        int p = 0;
        for (std::int16_t s : pcm) p = std::max(p, std::abs(static_cast<int>(s)));
        EXPECT_NEAR(20.0 * std::log10(p / 32767.0), db, 0.01) << db;
    }
}

TEST(Synthesizer, VoicesStartWhereTheirRecipeSaysAndOneShotsEndSilently) {
    const auto pcm =
        Synthesizer::Render(
            Parse(
                R"({"voices": [{"osc": {"type": "square"}, "start": 0.25, "length": 0.1, "env": {"release": 0.01}}]})"))
            .pcm;
    const auto onset = Synthesizer::Samples(0.25);
    ASSERT_GT(pcm.size(), static_cast<size_t>(onset + 100));
    for (std::int64_t i = 0; i < onset; ++i) ASSERT_EQ(pcm[i], 0) << i;
    EXPECT_GT(std::abs(pcm[onset + 200]), 10000);
    EXPECT_EQ(pcm.back(), 0);
    EXPECT_EQ(static_cast<std::int64_t>(pcm.size()), Synthesizer::Samples(0.25 + 0.1 + 0.01));
}

}  // namespace ms::synth
