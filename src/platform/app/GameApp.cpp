#include "platform/app/GameApp.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/app/Application.h"
#include "platform/app/Engine.h"
#include "platform/app/ScriptedInput.h"
#include "platform/app/Trace.h"
#include "platform/input/Input.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputDevices.h"
#include "platform/render/FontCache.h"
#include "platform/ui/UISystem.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Camera2D.h"
#include "platform/render/DrawList.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/ImageCache.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/ScreenEffect.h"
#include "platform/physics/PhysicsDebugDraw.h"
#include "platform/resources/Paths.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace ms {
namespace {

LaunchOptions& CurrentOptions() {
    static LaunchOptions o;
    return o;
}

// Step 1 of the frame: SDL events and scripted events into the input devices and the
// UI pointer, then the action phases. Also quit, full screen toggle and focus.
class InputModule : public EngineModule {
public:
    InputModule(SDL_Window* window, const LaunchOptions& options) : window_(window) {
        if (!options.input.empty()) {
            if (auto events = ScriptedInput::Load(options.input)) script_ = std::move(*events);
        }
        if (!options.record.empty()) {
            record_.open(options.record, std::ios::binary | std::ios::trunc);
            if (!record_) Log::Error("cannot write the input recording '" + options.record + "'");
            else record_ << "[\n";
        }
    }
    ~InputModule() override {
        if (record_.is_open()) record_ << "\n]\n";
    }
    void SetDevice(GraphicsDevice* device) { device_ = device; }

    void BeginFrame(Engine& engine) override {
        InputDevices& devices = Input::Devices();
        devices.BeginFrame();
        const int frame = Time::frameCount();
        SDL_Event e;
        while (SDL_PollEvent(&e)) HandleEvent(engine, e, frame);
        while (next_ < script_.size() && script_[next_].frame <= frame) Apply(engine, script_[next_++], frame);
        Input::UpdateActions();
    }

private:
    void HandleEvent(Engine& engine, const SDL_Event& e, int frame) {
        switch (e.type) {
            case SDL_QUIT: Application::Quit(); return;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Focus(false, frame);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Focus(true, frame);
                return;
            case SDL_KEYDOWN:
                if (!e.key.repeat && window_) {
                    const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                    if (e.key.keysym.sym == SDLK_F11 || (alt && e.key.keysym.sym == SDLK_RETURN)) {
                        ToggleFullscreen();
                        return;
                    }
                }
                [[fallthrough]];
            case SDL_KEYUP:
                if (!e.key.repeat) RecordKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN, frame);
                Input::Devices().HandleEvent(e);
                return;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                Input::Devices().HandleEvent(e);  // the pointer becomes the last device used
                if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) return;
                Pointer(engine, ToCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}),
                        e.type == SDL_MOUSEBUTTONDOWN ? ScriptedEvent::Kind::Press : ScriptedEvent::Kind::Release, frame, 0);
                return;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) return;
                if (engine.scenes().hasActive())
                    engine.scene().Service<UISystem>().PointerMove(
                        ToCanvas({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
                return;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP: {
                Input::Devices().HandleEvent(e);
                int w = 1280, h = 720;
                if (window_) SDL_GetWindowSize(window_, &w, &h);
                Vec2 p = ToCanvas({e.tfinger.x * w, e.tfinger.y * h});
                // Fingers are pointers 1.. so two held at once are told apart.
                const int id = 1 + static_cast<int>(static_cast<uint64_t>(e.tfinger.fingerId) % 1000000u);
                Pointer(engine, p, e.type == SDL_FINGERDOWN ? ScriptedEvent::Kind::Press : ScriptedEvent::Kind::Release, frame, id);
                return;
            }
            default: Input::Devices().HandleEvent(e); return;
        }
    }

    void Apply(Engine& engine, const ScriptedEvent& ev, int frame) {
        switch (ev.kind) {
            case ScriptedEvent::Kind::Control: {
                auto path = ControlPath::Parse(ev.name);
                if (!path) {
                    Log::Warning("scripted input: unknown control '" + ev.name + "'");
                    return;
                }
                Input::Devices().SetControl(*path, ev.down);
                Record(ev, frame);
                return;
            }
            case ScriptedEvent::Kind::Action: {
                InputAction* action = Input::FindAction(ev.name);
                if (!action || action->bindingCount() == 0) {
                    Log::Warning("scripted input: no action '" + ev.name + "' with a binding is registered");
                    return;
                }
                ScriptedEvent control = ev;
                control.kind = ScriptedEvent::Kind::Control;
                control.name = action->binding(0).path.text();
                Input::Devices().SetControl(action->binding(0).path, ev.down);
                Record(control, frame);
                return;
            }
            case ScriptedEvent::Kind::Focus: Focus(ev.down, frame); return;
            case ScriptedEvent::Kind::Tap:
                Pointer(engine, ev.position, ScriptedEvent::Kind::Press, frame, ev.pointer);
                Pointer(engine, ev.position, ScriptedEvent::Kind::Release, frame, ev.pointer);
                return;
            default: Pointer(engine, ev.position, ev.kind, frame, ev.pointer); return;
        }
    }

    // Recorded only when it changes anything, so a script replays what the game saw.
    void Focus(bool focused, int frame) {
        if (Application::HasFocus() == focused) return;
        ScriptedEvent ev;
        ev.kind = ScriptedEvent::Kind::Focus;
        ev.down = focused;
        Record(ev, frame);
        Application::NotifyFocus(focused);
    }

    void Pointer(Engine& engine, Vec2 p, ScriptedEvent::Kind kind, int frame, int pointerId = 0) {
        ScriptedEvent ev;
        ev.kind = kind;
        ev.position = p;
        ev.pointer = pointerId;
        Record(ev, frame);
        Input::Devices().NotePointerUsed();
        if (!engine.scenes().hasActive()) return;
        UISystem& ui = engine.scene().Service<UISystem>();
        if (kind == ScriptedEvent::Kind::Press)
            ui.PointerDown(p, pointerId);
        else
            ui.PointerUp(p, pointerId);
    }

    Vec2 ToCanvas(Vec2 window) const { return device_ ? device_->WindowToCanvas(window) : window; }

    void RecordKey(SDL_Scancode code, bool down, int frame) {
        if (!record_.is_open()) return;
        std::string name = SDL_GetScancodeName(code);
        for (auto& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        auto path = ControlPath::Parse("<Keyboard>/" + name);
        if (!path || path->scancode() != code) return;  // keys the action maps cannot name
        ScriptedEvent ev;
        ev.kind = ScriptedEvent::Kind::Control;
        ev.name = path->text();
        ev.down = down;
        Record(ev, frame);
    }

    void Record(ScriptedEvent ev, int frame) {
        if (!record_.is_open()) return;
        ev.frame = frame;
        record_ << (recorded_++ ? ",\n" : "") << ScriptedInput::ToJsonLine(ev);
    }

    void ToggleFullscreen() {
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    SDL_Window* window_;
    GraphicsDevice* device_ = nullptr;
    std::vector<ScriptedEvent> script_;
    size_t next_ = 0;
    std::ofstream record_;
    int recorded_ = 0;
};

// Composes the frame and writes the screenshot when asked.
class RenderModule : public EngineModule {
public:
    RenderModule(std::unique_ptr<GraphicsDevice> device, const LaunchOptions& options)
        : device_(std::move(device)), headless_(options.headless), physicsDebug_(options.physicsDebug),
          images_(std::make_unique<ImageCache>(device_->Renderer())),
          fonts_(std::make_unique<FontCache>(device_->Renderer())),
          worldList_(DrawSpace::World), canvasList_(DrawSpace::Canvas), screenshot_(options.screenshot),
          screenshotFrame_(options.screenshotFrame), lastFrame_(options.frames) {}
    ~RenderModule() override {
        images_.reset();  // textures before the renderer
        fonts_.reset();
        device_.reset();
    }
    void Render(Engine& engine) override {
        Camera2D camera;
        Color clear = Color::FromRGBA8(0x1b, 0x2a, 0x4a);
        worldList_.Clear();
        canvasList_.Clear();
        if (engine.scenes().hasActive()) {
            Scene& scene = engine.scene();
            if (Camera* main = Camera::main(scene)) {
                camera.position = main->transform().position();
                camera.orthographicSize = main->orthographicSize;
                clear = main->backgroundColor;
            }
            if (physicsDebug_) DrawColliders(scene);
            if (RenderWorld* rw = scene.FindService<RenderWorld>()) {
                const ViewTransform view = device_->WorldView(camera);
                RenderContext context{worldList_, *images_, camera, view, device_->Renderer()};
                for (WorldDrawable* d : rw->world()) d->Draw(context);
                for (CanvasDrawable* d : rw->canvas()) d->DrawCanvas(canvasList_, *images_, *fonts_);
            }
        }
        fonts_->NewFrame();
        for (const DebugOverlay::Line& l : DebugOverlay::Take()) {
            TextStyle style;
            style.size = l.size;
            fonts_->DrawText(canvasList_, l.text, style, {l.position.x, l.position.y, 1000, 100}, {1 << 20, 0});
        }
        passes_.clear();
        if (engine.scenes().hasActive())
            if (RenderWorld* rw = engine.scene().FindService<RenderWorld>())
                for (ScreenEffect* e : rw->effects()) passes_.push_back(e->Settings());
        const int frame = Time::frameCount();
        const int wanted = screenshotFrame_ > 0 ? screenshotFrame_ : lastFrame_;
        const bool shoot = !screenshot_.empty() && frame == wanted;
        // Nobody sees a headless frame except in its screenshot, and rasterising with the
        // software renderer is most of a headless frame's cost. The draw lists above are still
        // built every frame, so what the scene does while drawing stays the same either way.
        if (headless_ && !shoot) return;
        device_->BeginFrame(clear, passes_);
        worldList_.Flush(device_->Renderer(), device_->WorldView(camera));
        device_->EndWorld();
        canvasList_.Flush(device_->Renderer(), GraphicsDevice::CanvasView());
        if (shoot) {
            if (device_->SaveScreenshot(screenshot_))
                Log::Info("screenshot written to '" + screenshot_ + "'");
            else
                Log::Error("could not write the screenshot '" + screenshot_ + "'");
        }
        device_->Present();
    }
    GraphicsDevice& device() { return *device_; }

private:
    // Collider outlines over the world: green static, blue kinematic, orange dynamic,
    // dashed look (thinner, translucent) for triggers.
    void DrawColliders(Scene& scene) {
        PhysicsDebugDraw::Collect(scene, segments_);
        for (const auto& s : segments_) {
            Color c = s.body == PhysicsDebugDraw::Body::Static      ? Color(0.3f, 1, 0.4f)
                      : s.body == PhysicsDebugDraw::Body::Kinematic ? Color(0.4f, 0.7f, 1)
                                                                    : Color(1, 0.6f, 0.2f);
            if (s.trigger) c.a = 0.6f;
            const Vec2 pts[2] = {s.a, s.b};
            worldList_.DrawLineStrip(pts, s.trigger ? 0.03f : 0.05f, c, {1 << 20, 0});
        }
    }

    std::unique_ptr<GraphicsDevice> device_;
    bool headless_ = false;
    bool physicsDebug_ = false;
    std::vector<PhysicsDebugDraw::Segment> segments_;
    std::unique_ptr<ImageCache> images_;
    std::unique_ptr<FontCache> fonts_;
    std::vector<ScreenPassSettings> passes_;
    DrawList worldList_;
    DrawList canvasList_;
    std::string screenshot_;
    int screenshotFrame_;
    int lastFrame_;
};

class TraceModule : public EngineModule {
public:
    explicit TraceModule(const std::string& file) : out_(file, std::ios::binary | std::ios::trunc) {
        if (!out_) Log::Error("cannot write the trace file '" + file + "'");
    }
    void EndFrame(Engine&) override {
        if (out_) out_ << Trace::BuildFrame().dump() << '\n';
    }

private:
    std::ofstream out_;
};

}  // namespace

const LaunchOptions& LaunchOptions::Current() { return CurrentOptions(); }
void LaunchOptions::SetCurrent(const LaunchOptions& options) { CurrentOptions() = options; }

int RunGame(const LaunchOptions& options) {
    LaunchOptions::SetCurrent(options);
    if (options.headless) {
        // Headless runs need no display and play into SDL's dummy audio device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    const Uint32 subsystems = SDL_INIT_EVENTS | SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER |
                              (options.headless ? 0u : SDL_INIT_VIDEO);
    if (SDL_Init(subsystems) != 0) {
        // Audio or controllers may be missing on a server; try again with what is essential.
        Log::Warning(std::string("SDL start-up: ") + SDL_GetError() + "; retrying without audio and controllers");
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
        if (options.headless) {
            device = GraphicsDevice::CreateHeadless();
        } else {
            window = SDL_CreateWindow("Moonstep", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (!window) {
                Log::Error(std::string("cannot open the window: ") + SDL_GetError());
                return 1;
            }
            device = GraphicsDevice::CreateForWindow(window, ParseRendererChoice(options.renderer).value_or(RendererChoice::Auto));
        }
        if (!device) {
            Log::Error("no renderer could be made");
            return 1;
        }
        auto input = std::make_unique<InputModule>(window, options);
        input->SetDevice(device.get());
        engine.AddModule(std::move(input));
        engine.AddModule(std::make_unique<RenderModule>(std::move(device), options));
        if (!options.trace.empty()) engine.AddModule(std::make_unique<TraceModule>(options.trace));

        SceneManager& scenes = engine.scenes();
        scenes.LoadRegistry(Paths::DataDir() / "scenes" / "scenes.json");
        bool opened = options.scene.empty() ? scenes.OpenNow(0) : scenes.OpenNow(options.scene);
        if (!opened && !options.scene.empty()) exitCode = 2;

        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        for (int frame = 0; !Application::IsQuitting(); ++frame) {
            if (options.frames >= 0 && frame >= options.frames) break;
            float dt = options.dt;
            if (!options.headless) {
                auto now = Clock::now();
                dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
                last = now;
            }
            engine.Frame(dt);
            if (!options.headless) {
                // Pace to the target rate; the game asks for 60.
                const int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
                const auto frameEnd = last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
                std::this_thread::sleep_until(frameEnd);
            }
        }
        // The engine closes here: the scene, then the modules, then the settings store.
    }
    if (window) SDL_DestroyWindow(window);
    IMG_Quit();
    SDL_Quit();
    return exitCode;
}

}  // namespace ms
