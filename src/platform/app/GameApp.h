#pragma once
// Runs the game: SDL start-up, the window (or the headless off-screen canvas), the engine
// modules and the frame loop with its pacing. main() only parses the command line.
#include "platform/app/LaunchOptions.h"

namespace ms {

// Returns the process exit code.
int RunGame(const LaunchOptions& options);

}  // namespace ms
