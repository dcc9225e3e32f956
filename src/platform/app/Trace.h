#pragma once
// The per-frame trace of `--trace FILE`: one JSON object per line. The engine writes the
// frame, clocks and scene; game systems fill in what they own (play state, player,
// counters, panels) through contributors, and keys nobody fills stay null.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace ms {

class Trace {
  public:
    using Contributor = std::function<void(nlohmann::json& frame)>;
    // Returns an id for RemoveContributor.
    static int AddContributor(Contributor contributor);
    static void RemoveContributor(int id);
    // The line for the frame that just ended (log lines of the frame included).
    static nlohmann::json BuildFrame();
    // BuildFrame() as one line of text with its newline. Never throws: bytes of text that
    // are not UTF-8 (a file name, a name from data) become U+FFFD, and a contributor that
    // fails leaves a line with the frame number and an error entry instead.
    static std::string FrameLine();
};

}  // namespace ms
