/*
 * Feeds SDL events and scripted events into the input devices, the UI and the focus state, and can
 * record them as a JSON list that a script can replay. BeginFrame drains SDL first, then applies
 * the script entries that are due, and updates the actions last. HandleEvent and Apply meet in
 * Pointer and Focus, so real and scripted input take the same way from there. The recording's
 * opening bracket is written by the constructor; the closing one comes from the destructor or, if
 * the run is cut short, from the emergency close.
 */
#include "platform/app/InputModule.h"

#include <SDL.h>

#include <cctype>
#include <cstdint>

#include "platform/app/Application.h"
#include "platform/app/LineFile.h"
#include "platform/app/ShutdownSignals.h"
#include "platform/input/Input.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputDevices.h"
#include "platform/log/Log.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/UISystem.h"

namespace ms {

namespace {
constexpr std::string_view kRecordEnd = "\n]\n";
}

// The record file is borrowed and must outlive the module. It may be null or closed, which means
// no recording: Record and RecordKey then return at once.
InputModule::InputModule(SDL_Window* window, std::vector<ScriptedEvent> script, LineFile* record)
    : window_(window), script_(std::move(script)), record_(record) {
    if (!record_ || !record_->IsOpen()) return;
    if (!record_->Write("[\n")) {
        Log::Error("cannot write the input recording '" + record_->path() + "': " + record_->error() +
                   "; the run ends");
        Application::Quit();
        return;
    }
    // A run ended by the shutdown watchdog still leaves a list that reads.
    LineFile* file = record_;
    // The callback holds the file pointer and not the module, so it needs nothing else of this
    // object when it runs.
    recordClose_ = ShutdownSignals::AddEmergencyClose([file] { file->Close(kRecordEnd); });
}

InputModule::~InputModule() {
    // Taken off before the file is closed here, so that the emergency close is not left registered
    // for a file that may soon be gone.
    if (recordClose_) ShutdownSignals::RemoveEmergencyClose(recordClose_);
    if (record_ && record_->IsOpen() && !record_->Close(kRecordEnd))
        Log::Error("cannot write the input recording '" + record_->path() + "': " + record_->error());
}

void InputModule::BeginFrame(Engine& engine) {
    InputDevices& devices = Input::Devices();
    devices.BeginFrame();
    // Script entries are compared with this number and recorded ones are stamped with it. Entries
    // are taken in list order: with frames 3, 3 and 5, frame 3 applies two and leaves next_ at the
    // third. An entry listed behind a later frame waits for that one.
    const int frame = Time::frameCount();
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(engine, e, frame);
    while (next_ < script_.size() && script_[next_].frame <= frame) Apply(engine, script_[next_++], frame);
    // Has to follow both sources, so that the actions see every control set in this frame.
    Input::UpdateActions();
}

void InputModule::HandleEvent(Engine& engine, const SDL_Event& e, int frame) {
    switch (e.type) {
        case SDL_QUIT:
            Application::Quit();
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Focus(false, frame);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Focus(true, frame);
            return;
        case SDL_KEYDOWN:
            // The full-screen keys return before recording and before the devices, so the game
            // does not see that press. The release still takes the ordinary way below. Without a
            // window there is nothing to switch, and the keys are ordinary ones.
            if (!e.key.repeat && window_) {
                const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                if (e.key.keysym.sym == SDLK_F11 || (alt && e.key.keysym.sym == SDLK_RETURN)) {
                    ToggleFullscreen();
                    return;
                }
            }
            [[fallthrough]];
        case SDL_KEYUP:
            // Key repeats go to the devices but not into the recording, which holds only real
            // presses and releases.
            if (!e.key.repeat) RecordKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN, frame);
            Input::Devices().HandleEvent(e);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            Input::Devices().HandleEvent(e);  // the pointer becomes the last device used
            // SDL also makes mouse events out of touches. They are dropped here because the finger
            // events below handle the same touch; otherwise the UI would get each press twice.
            // Buttons other than the left one reach the devices only.
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) return;
            Pointer(engine, ToCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}),
                    e.type == SDL_MOUSEBUTTONDOWN ? ScriptedEvent::Kind::Press : ScriptedEvent::Kind::Release,
                    frame, 0, true);
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            Pointer(engine, ToCanvas({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}),
                    ScriptedEvent::Kind::Move, frame, 0, true);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            if (e.type != SDL_FINGERMOTION) Input::Devices().HandleEvent(e);
            // SDL gives finger positions as fractions of the window, so (0.5, 0.5) in a 1280 by
            // 720 window becomes (640, 360). That size is also assumed when there is no window.
            int w = 1280, h = 720;
            if (window_) SDL_GetWindowSize(window_, &w, &h);
            Vec2 p = ToCanvas({e.tfinger.x * w, e.tfinger.y * h});
            // Fingers are pointers 1.. so two held at once are told apart.
            const int id = 1 + static_cast<int>(static_cast<uint64_t>(e.tfinger.fingerId) % 1000000u);
            const ScriptedEvent::Kind kind = e.type == SDL_FINGERDOWN ? ScriptedEvent::Kind::Press
                                             : e.type == SDL_FINGERUP ? ScriptedEvent::Kind::Release
                                                                      : ScriptedEvent::Kind::Move;
            // A touch that SDL made from the mouse counts as the mouse, so it is not noted as
            // touch use.
            Pointer(engine, p, kind, frame, id, e.tfinger.touchId == SDL_MOUSE_TOUCHID);
            return;
        }
        default:
            Input::Devices().HandleEvent(e);
            return;
    }
}

void InputModule::Apply(Engine& engine, const ScriptedEvent& ev, int frame) {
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
            // Recorded as the control of the action's first binding, the same one that is set
            // below, so a replay does not have to look the action up by name.
            ScriptedEvent control = ev;
            control.kind = ScriptedEvent::Kind::Control;
            control.name = action->binding(0).path.text();
            Input::Devices().SetControl(action->binding(0).path, ev.down);
            Record(control, frame);
            return;
        }
        case ScriptedEvent::Kind::Focus:
            Focus(ev.down, frame);
            return;
        case ScriptedEvent::Kind::Tap:
            // A tap is a press and a release in the same frame, and is recorded as those two
            // events.
            Pointer(engine, ev.position, ScriptedEvent::Kind::Press, frame, ev.pointer, ev.mouse);
            Pointer(engine, ev.position, ScriptedEvent::Kind::Release, frame, ev.pointer, ev.mouse);
            return;
        default:
            Pointer(engine, ev.position, ev.kind, frame, ev.pointer, ev.mouse);
            return;
    }
}

// Recorded only when it changes anything, so a script replays what the game saw.
void InputModule::Focus(bool focused, int frame) {
    if (Application::HasFocus() == focused) return;
    ScriptedEvent ev;
    ev.kind = ScriptedEvent::Kind::Focus;
    ev.down = focused;
    Record(ev, frame);
    Application::NotifyFocus(focused);
}

void InputModule::Pointer(Engine& engine, Vec2 p, ScriptedEvent::Kind kind, int frame, int pointerId,
                          bool mouse) {
    // With no active scene there is no UI to tell, but presses and releases are still recorded and
    // noted as pointer use.
    UISystem* ui = engine.scenes().hasActive() ? &engine.scene().Service<UISystem>() : nullptr;
    ScriptedEvent ev;
    ev.kind = kind;
    ev.position = p;
    ev.pointer = pointerId;
    ev.mouse = mouse;
    if (kind == ScriptedEvent::Kind::Move) {
        // Only drags are recorded: a mouse merely passing over the window would fill the
        // recording with motion nothing reacts to.
        if (ui && ui->isPointerDown(pointerId)) Record(ev, frame);
        // Moves end here, before NotePointerUsed, so motion alone does not change which kind of
        // pointer was used last.
        if (ui) ui->PointerMove(p, pointerId);
        return;
    }
    Record(ev, frame);
    // Before the UI hears the press: what shows for a touch is there for this touch.
    Input::Devices().NotePointerUsed(!mouse);
    if (!ui) return;
    // Moves have already returned, so whatever is not a press is a release.
    if (kind == ScriptedEvent::Kind::Press)
        ui->PointerDown(p, pointerId);
    else
        ui->PointerUp(p, pointerId);
}

Vec2 InputModule::ToCanvas(Vec2 window) const {
    // Until SetDevice has been called, positions pass through unchanged.
    return device_ ? device_->WindowToCanvas(window) : window;
}

void InputModule::RecordKey(int scancode, bool down, int frame) {
    const auto code = static_cast<SDL_Scancode>(scancode);
    if (!record_ || !record_->IsOpen()) return;
    std::string name = SDL_GetScancodeName(code);
    for (auto& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    auto path = ControlPath::Parse("<Keyboard>/" + name);
    // The name is parsed back and must give the same key. SDL's "Space" becomes "<Keyboard>/space"
    // and is kept if that path has the scancode that came in; a name that leads to another key
    // would replay wrongly.
    if (!path || path->scancode() != code) return;  // keys the action maps cannot name
    ScriptedEvent ev;
    ev.kind = ScriptedEvent::Kind::Control;
    ev.name = path->text();
    ev.down = down;
    Record(ev, frame);
}

void InputModule::Record(ScriptedEvent ev, int frame) {
    if (!record_ || !record_->IsOpen()) return;
    // Stamps the copy with the current frame, so a scripted event that was applied late is
    // recorded when it took effect.
    ev.frame = frame;
    // The separator goes before each event but the first: recorded_ is 0 for that one and gives no
    // comma. The list therefore needs only the closing bracket at whatever point it ends.
    if (!record_->Write((recorded_++ ? ",\n" : "") + ScriptedInput::ToJsonLine(ev))) {
        Log::Error("cannot write the input recording '" + record_->path() + "': " + record_->error() +
                   "; the run ends");
        Application::Quit();
    }
}

void InputModule::ToggleFullscreen() {
    // Through the application, so the key and the settings switch make the same choice.
    Application::SetFullscreen(!Application::IsFullscreen());
}

}  // namespace ms
