#pragma once
// What the game refuses to start with: options it cannot run as asked. Checked before
// anything starts, so a wrong command line costs nothing and says why.
#include <string>
#include <vector>

#include "platform/app/LaunchOptions.h"

namespace ms {

// The headless fixed step, in seconds: finite and within these bounds.
constexpr float kMinFixedStep = 0.0001f;
constexpr float kMaxFixedStep = 0.1f;

// One message per fault, naming the option; empty when the options can run. Files are
// only looked at here (nothing is created): an output's folder must exist and the output
// must not be a folder, and no output may overwrite an input or another output.
std::vector<std::string> LaunchProblems(const LaunchOptions& options);

}  // namespace ms
