// moonstep-synth: renders one sound recipe (JSON) to a 16-bit mono 44.1 kHz WAV file.
//   moonstep-synth RECIPE.json OUT.wav [--stats]
// Exit status 0 on success, 1 when the recipe is bad or the file cannot be written (one
// line on stderr says which file and field), 2 on a wrong command line.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/audio/synth/Recipe.h"
#include "platform/audio/synth/Synthesizer.h"
#include "platform/audio/synth/WavFile.h"

namespace {

void PrintStats(const std::string& out, const std::vector<std::int16_t>& pcm) {
    double peak = 0.0, sum = 0.0;
    for (std::int16_t s : pcm) {
        const double x = s / 32767.0;
        peak = std::fmax(peak, std::fabs(x));
        sum += x * x;
    }
    const double rms = pcm.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(pcm.size()));
    // Stats are for the author; the C library's log is fine here, it never reaches a sample.
    std::printf("%s: %.3f s, peak %.2f dBFS, rms %.2f dBFS\n", out.c_str(),
                static_cast<double>(pcm.size()) / ms::synth::kSampleRate,
                20.0 * std::log10(std::fmax(peak, 1e-9)), 20.0 * std::log10(std::fmax(rms, 1e-9)));
}

}  // namespace

int main(int argc, char** argv) {
    std::string recipePath, outPath;
    bool stats = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--stats")
            stats = true;
        else if (recipePath.empty())
            recipePath = arg;
        else if (outPath.empty())
            outPath = arg;
        else
            recipePath.clear();  // too many paths: fall through to the usage line
    }
    if (recipePath.empty() || outPath.empty()) {
        std::fprintf(stderr, "usage: moonstep-synth RECIPE.json OUT.wav [--stats]\n");
        return 2;
    }

    ms::synth::Rendering rendering;
    std::string error;
    if (!ms::synth::Synthesizer::RenderFile(recipePath, rendering, error)) {
        std::fprintf(stderr, "moonstep-synth: error: %s\n", error.c_str());
        return 1;
    }
    for (const std::string& warning : rendering.warnings)
        std::fprintf(stderr, "moonstep-synth: warning: %s\n", warning.c_str());
    if (!ms::synth::WavFile::Write(outPath, ms::synth::WavFile::Encode(rendering.pcm, ms::synth::kSampleRate),
                                   error)) {
        std::fprintf(stderr, "moonstep-synth: error: %s\n", error.c_str());
        return 1;
    }
    if (stats) PrintStats(outPath, rendering.pcm);
    return 0;
}
