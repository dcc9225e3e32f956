// moonstep: the game's executable. Parses the command line and runs the game.
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <string>

#include "core/LevelManager.h"
#include "platform/app/GameApp.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/services/PlatformServices.h"
#include "platform/text/TextTable.h"

namespace {

// Levels are numbered from 1; this bounds the search for the ones a message lists.
constexpr int kHighestListedLevel = 999;

// Empty when level `n` exists, else why not, with the levels there are.
std::string LevelProblem(int n) {
    // A level that exists costs one lookup; the search below runs only to build the message.
    if (ms::Resources::Exists(ms::LevelManager::LevelResourceName(n))) return {};
    std::string present;
    for (int i = 1; i <= kHighestListedLevel; ++i)
        if (ms::Resources::Exists(ms::LevelManager::LevelResourceName(i)))
            present += (present.empty() ? "" : ", ") + std::to_string(i);
    // The search does not stop at a gap. With levels 1, 2 and 4, asking for 3 gives "--level 3:
    // there is no level 3 (levels: 1, 2, 4)". A level above 999 can still be started, but is not
    // listed.
    return "--level " + std::to_string(n) + ": there is no level " + std::to_string(n) +
           (present.empty() ? std::string(" (the data has no levels)") : " (levels: " + present + ")");
}

}  // namespace

// Fills the launch options, refuses what cannot run, picks the outside services and hands over to
// RunGame. A bad command line ends with exit code 2 before the game starts.
int main(int argc, char** argv) {
    ms::LaunchOptions o;
    CLI::App app{"Moonstep - a 2D side-scrolling action platformer"};
    app.add_flag("--headless", o.headless,
                 "Run without a window: dummy audio, off-screen software rendering, fixed time step");
    app.add_option("--scene", o.scene, "Open this scene directly (a name from data/scenes/scenes.json)");
    // The check turns 0 and below into a parse error, so any number accepted here also reaches the
    // level test further down.
    app.add_option("--level", o.level, "Start as the player would, then play level N")
        ->check(CLI::PositiveNumber);
    app.add_option("--frames", o.frames, "Quit after N frames")->check(CLI::NonNegativeNumber);
    app.add_option("--dt", o.dt, "Headless fixed time step in seconds (default 1/60)")
        ->check(CLI::Range(0.0001f, 0.1f));
    app.add_option("--input", o.input,
                   "Scripted input: a JSON list of timed controls, actions and pointer events");
    app.add_option("--record", o.record, "Write the input of this run in the --input format");
    app.add_option("--trace", o.trace, "Write one JSON line per frame");
    app.add_option("--screenshot", o.screenshot, "Write a PNG of a frame");
    app.add_option("--screenshot-frame", o.screenshotFrame, "Frame of the screenshot (default: the last)")
        ->check(CLI::PositiveNumber);
    app.add_option("--save-dir", o.saveDir,
                   "Folder of the saved progress (default: the user's preference folder)");
    app.add_flag("--dev", o.dev, "Developer shortcuts (off by default)");
    app.add_flag("--physics-debug", o.physicsDebug, "Draw the colliders");
    std::string services;
    app.add_option("--services", services,
                   "Outside services: local (its own screens), scripted (answers at once), or a JSON "
                   "file of scripted answers (default: local in a window, scripted when headless)");
    app.add_option("--renderer", o.renderer, "auto, software or accelerated")
        ->check(CLI::IsMember({"auto", "software", "accelerated"}));
    bool fullscreen = false, windowed = false;
    CLI::Option* full = app.add_flag("--fullscreen", fullscreen,
                                     "Open the window full screen (default: as the player last chose)");
    // Giving both flags is a parse error, so fullscreen alone is enough to tell which of the two
    // was meant.
    app.add_flag("--windowed", windowed, "Open a window, not full screen")->excludes(full);
    std::string language;
    app.add_option("--language", language,
                   "zh or en: the language of this run (default: as the player last chose, at first the "
                   "system's)")
        ->check(CLI::IsMember({"zh", "en"}));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // CallForHelp is itself a kind of ParseError, so it has to be caught first. In the other
        // order --help would print to the error stream and return 2.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << e.what() << "\n\n" << app.help();
        return 2;
    }
    // Only an explicit flag overrides the option: --fullscreen stores true and --windowed stores
    // false. With neither, o.fullscreen keeps its default, which stands for the player's last
    // choice.
    if (fullscreen || windowed) o.fullscreen = fullscreen;
    // The empty test comes first, so FromCode runs only when --language was given, and o.language
    // is set only after FromCode has filled chosen.
    if (ms::GameLanguage chosen; !language.empty() && ms::TextTable::FromCode(language, chosen))
        o.language = chosen;
    // Problems are collected instead of returning at the first, so an empty save folder and a
    // missing level are both reported in one run.
    bool refused = false;
    // An empty folder would silently mean the user's own save folder.
    if (app.count("--save-dir") > 0 && o.saveDir.empty()) {
        // Counting the option tells a folder given as an empty string apart from an option that
        // was left out.
        ms::Log::Error("--save-dir: the folder name is empty");
        refused = true;
    }
    if (o.level > 0) {
        if (std::string why = LevelProblem(o.level); !why.empty()) {
            ms::Log::Error(why);
            refused = true;
        }
    }
    if (refused) return 2;
    // Headless runs have nobody to answer a consent window or a purchase screen: unless told
    // otherwise they get the scripted services, which let the player in at once.
    if (!services.empty())
        ms::PlatformServices::SetLaunchChoice(services);
    else if (o.headless && !std::getenv("MOONSTEP_SERVICES"))
        ms::PlatformServices::SetLaunchChoice("scripted");
    // By now the services are settled: --services wins, then MOONSTEP_SERVICES, then the headless
    // default. The variable counts as set even when empty, because getenv returns null only for an
    // unset one.
    return ms::RunGame(o);
}
