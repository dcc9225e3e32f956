/*
 * Turns a set of launch options into a list of complaints, reading the disk only to test paths.
 * The step and the frame numbers are checked first, then each named output against its folder, the
 * input file and the outputs before it. A fault adds a message instead of stopping the checks, so
 * one start can report several at once.
 */
#include "platform/app/LaunchCheck.h"

#include <cmath>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <utility>

namespace ms {
namespace {

namespace fs = std::filesystem;

std::string Number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Why `path` cannot be an output file, or empty.
std::string OutputProblem(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return "is a folder";
    fs::path folder = fs::path(path).parent_path();
    // A bare name such as "run.json" has an empty parent and lands in the working directory;
    // without this the folder test below would refuse it.
    if (folder.empty()) folder = ".";
    if (!fs::is_directory(folder, ec)) return "its folder '" + folder.string() + "' does not exist";
    return {};
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    // Existing files are compared as files, so two spellings or a link to the same one match. An
    // output often does not exist yet, and then only the normalised paths can be compared.
    if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
    return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

}  // namespace

std::vector<std::string> LaunchProblems(const LaunchOptions& o) {
    std::vector<std::string> problems;
    // NaN compares false with both bounds, so the range tests alone would let it through.
    if (!std::isfinite(o.dt) || o.dt < kMinFixedStep || o.dt > kMaxFixedStep)
        problems.push_back("--dt " + Number(o.dt) + ": the fixed step must be a number of seconds from " +
                           Number(kMinFixedStep) + " to " + Number(kMaxFixedStep));
    // With 100 frames and a shot at 200 the run would end first. A negative frame count has no
    // end, so there any shot frame passes.
    if (o.frames >= 0 && o.screenshotFrame > o.frames)
        problems.push_back("--screenshot-frame " + std::to_string(o.screenshotFrame) +
                           " comes after the last frame (--frames " + std::to_string(o.frames) + ")");
    else if (!o.screenshot.empty() && o.screenshotFrame < 1 && o.frames < 1)
        problems.push_back(
            "--screenshot needs a frame to shoot: give --frames N (the last is shot) or "
            "--screenshot-frame N");
    const std::pair<const char*, const std::string*> outputs[] = {
        {"--trace", &o.trace}, {"--record", &o.record}, {"--screenshot", &o.screenshot}};
    for (size_t i = 0; i < std::size(outputs); ++i) {
        const auto& [name, path] = outputs[i];
        if (path->empty()) continue;
        if (std::string why = OutputProblem(*path); !why.empty())
            problems.push_back(std::string(name) + " '" + *path + "' cannot be written: " + why);
        if (!o.input.empty() && SameFile(*path, o.input))
            problems.push_back(std::string(name) + " '" + *path + "' would overwrite the --input file");
        // Looking only at earlier outputs reports a clashing pair once.
        for (size_t j = 0; j < i; ++j)
            if (!outputs[j].second->empty() && SameFile(*path, *outputs[j].second))
                problems.push_back(std::string(name) + " and " + outputs[j].first + " name the same file '" +
                                   *path + "'");
    }
    return problems;
}

}  // namespace ms
