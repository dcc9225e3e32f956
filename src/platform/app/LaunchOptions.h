#pragma once
// The command line of the moonstep executable (see README.md).
#include <optional>
#include <string>

#include "platform/text/TextTable.h"

namespace ms {

struct LaunchOptions {
    bool headless = false;
    std::string scene;      // open this scene directly instead of build index 0
    int level = -1;         // start as the player would, then play this level
    int frames = -1;        // quit after this many frames (-1: run until closed)
    float dt = 1.f / 60.f;  // headless fixed step
    std::string input;      // scripted input file
    std::string record;     // write the input of the run here
    std::string trace;      // one JSON line per frame
    std::string screenshot;
    int screenshotFrame = -1;  // -1: the last frame
    std::string saveDir;
    bool dev = false;
    bool physicsDebug = false;
    std::string renderer = "auto";
    // --fullscreen / --windowed: how the window opens in this run; unset, as the player
    // last chose (the settings switch or F11). Headless runs have no window.
    std::optional<bool> fullscreen;
    // --language zh|en: the language of this run; unset, as the player last chose (or, on
    // the first start, the system's language).
    std::optional<GameLanguage> language;

    // The run's options, for game code that asks what it was started with.
    static const LaunchOptions& Current();
    static void SetCurrent(const LaunchOptions& options);
};

}  // namespace ms
