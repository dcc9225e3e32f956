#include "platform/app/GameApp.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/app/Application.h"
#include "platform/app/Engine.h"
#include "platform/app/InputModule.h"
#include "platform/app/LaunchCheck.h"
#include "platform/app/LineFile.h"
#include "platform/app/RenderModule.h"
#include "platform/app/ScriptedInput.h"
#include "platform/app/SdlAppWindow.h"
#include "platform/app/ShutdownSignals.h"
#include "platform/app/TraceModule.h"
#include "platform/log/Log.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RendererProbe.h"
#include "platform/resources/Paths.h"
#include "platform/scene/Layers.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/TextTable.h"
#include "platform/time/FramePacer.h"
#include "platform/time/Time.h"

namespace ms {
namespace {

LaunchOptions& CurrentOptions() {
    static LaunchOptions o;
    return o;
}

}  // namespace

const LaunchOptions& LaunchOptions::Current() {
    return CurrentOptions();
}
void LaunchOptions::SetCurrent(const LaunchOptions& options) {
    CurrentOptions() = options;
}

namespace {

// A `--trace` or `--record` file, opened before anything starts so that a path that cannot
// be written ends the run at once: `ok` turns false, after the error line. An empty path
// gives a file that stays closed.
std::unique_ptr<LineFile> OpenOutput(const std::string& path, const char* what, bool& ok) {
    auto file = std::make_unique<LineFile>();
    if (path.empty()) return file;
    if (!file->Open(path)) {
        Log::Error(std::string("cannot write the ") + what + " '" + path + "': " + file->error());
        ok = false;
    }
    return file;
}

// Puts the default signal handling back however RunGame ends.
struct SignalScope {
    SignalScope() { ShutdownSignals::Install(); }
    ~SignalScope() { ShutdownSignals::Uninstall(); }
    SignalScope(const SignalScope&) = delete;
    SignalScope& operator=(const SignalScope&) = delete;
};

}  // namespace

int RunGame(const LaunchOptions& options) {
    LaunchOptions::SetCurrent(options);
    const std::vector<std::string> problems = LaunchProblems(options);
    for (const std::string& p : problems) Log::Error(p);
    if (!problems.empty()) return 2;
    std::vector<ScriptedEvent> script;
    if (!options.input.empty()) {
        auto events = ScriptedInput::Load(options.input);
        if (!events) return 2;
        script = std::move(*events);
    }
    bool outputsOk = true;
    std::unique_ptr<LineFile> traceFile = OpenOutput(options.trace, "trace file", outputsOk);
    std::unique_ptr<LineFile> recordFile = OpenOutput(options.record, "input recording", outputsOk);
    if (!outputsOk) return 2;

    const RendererChoice choice = ParseRendererChoice(options.renderer).value_or(RendererChoice::Auto);
    // Forks, so before SDL and before the watchdog thread.
    RendererProbe probe;
    if (!options.headless && choice == RendererChoice::Auto) probe = RendererProbe::Start();
    SignalScope signals;

    if (options.headless) {
        // Headless runs need no display and play into SDL's dummy audio device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    // SIGINT and SIGTERM are ours (ShutdownSignals): SDL would only turn them into a quit
    // event, which a stuck frame never reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const Uint32 subsystems = SDL_INIT_EVENTS | SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER |
                              (options.headless ? 0u : SDL_INIT_VIDEO);
    if (SDL_Init(subsystems) != 0) {
        // Audio or controllers may be missing on a server; try again with what is essential.
        Log::Warning(std::string("SDL start-up: ") + SDL_GetError() +
                     "; retrying without audio and controllers");
        if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER | (options.headless ? 0u : SDL_INIT_VIDEO)) != 0) {
            Log::Error(std::string("cannot start SDL: ") + SDL_GetError());
            return 1;
        }
    }
    IMG_Init(IMG_INIT_PNG);
    Application::SetOpenerEnabled(!options.headless);

    Layers::Load(Paths::DataDir() / "project.json");
    int exitCode = 0;
    SDL_Window* window = nullptr;  // outlives the engine: its renderer goes with the engine
    {
        EngineOptions eo;
        eo.headless = options.headless;
        eo.dev = options.dev;
        eo.saveDir = options.saveDir;
        Engine engine(eo);

        std::unique_ptr<GraphicsDevice> device;
        std::unique_ptr<SdlAppWindow> appWindow;
        struct WindowScope {  // the application forgets the window however the run ends
            ~WindowScope() { Application::SetWindow(nullptr); }
        } windowScope;
        if (options.headless) {
            device = GraphicsDevice::CreateHeadless();
        } else {
            window = SDL_CreateWindow("Moonstep", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (!window) {
                Log::Error(std::string("cannot open the window: ") + SDL_GetError());
                return 1;
            }
            device = GraphicsDevice::CreateForWindow(window, choice, &probe);
            appWindow = std::make_unique<SdlAppWindow>(window);
            Application::SetWindow(appWindow.get());
            // The command line decides for this run only; otherwise the player's last choice.
            const bool full =
                options.fullscreen.value_or(engine.settings().GetInt(Application::kFullscreenKey, 0) == 1);
            if (full) appWindow->SetFullscreen(true);
        }
        if (!device) {
            Log::Error("no renderer could be made");
            return 1;
        }
        auto input = std::make_unique<InputModule>(window, std::move(script), recordFile.get());
        input->SetDevice(device.get());
        engine.AddModule(std::move(input));
        auto render = std::make_unique<RenderModule>(std::move(device), options);
        RenderModule* renderModule = render.get();
        engine.AddModule(std::move(render));
        if (traceFile->IsOpen()) engine.AddModule(std::make_unique<TraceModule>(*traceFile));

        // Texts before the first scene, so its first frame already reads in the chosen language.
        TextTable::LoadDir(Paths::DataDir() / "text");
        TextTable::ChooseAtStart(engine.settings(), options.language ? &*options.language : nullptr);

        SceneManager& scenes = engine.scenes();
        scenes.LoadRegistry(Paths::DataDir() / "scenes" / "scenes.json");
        bool opened = options.scene.empty() ? scenes.OpenNow(0) : scenes.OpenNow(options.scene);
        if (!opened && !options.scene.empty()) exitCode = 2;

        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        FramePacer pacer(last);
        for (int frame = 0; !Application::IsQuitting() && !ShutdownSignals::Received(); ++frame) {
            if (options.frames >= 0 && frame >= options.frames) break;
            float dt = options.dt;
            if (!options.headless) {
                const auto now = Clock::now();
                dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
                last = now;
            }
            engine.Frame(dt);
            if (!options.headless)
                std::this_thread::sleep_until(pacer.NextDeadline(Clock::now(), Time::targetFrameRate()));
        }
        if (renderModule->ScreenshotFailed() && exitCode == 0) exitCode = 1;
        // The engine closes here: the scene, then the modules (closing the trace and the
        // recording), then the settings store.
    }
    // A file the run was asked for but could not finish makes the run a failure.
    if ((traceFile->Failed() || recordFile->Failed()) && exitCode == 0) exitCode = 1;
    if (window) SDL_DestroyWindow(window);
    IMG_Quit();
    SDL_Quit();
    if (const int signo = ShutdownSignals::Received()) return 128 + signo;
    return exitCode;
}

}  // namespace ms
