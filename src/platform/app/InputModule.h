#pragma once
// Step 1 of the frame: SDL events and scripted events (`--input`) into the input devices
// and the UI pointer, then the action phases. Also quit, the full screen toggle and the
// window focus; what the game saw is written to `--record` in the `--input` format.
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/app/ScriptedInput.h"
#include "platform/math/Vec2.h"

struct SDL_Window;
union SDL_Event;

namespace ms {

class GraphicsDevice;
class LineFile;

class InputModule : public EngineModule {
  public:
    // `window` may be null (headless). `script` is played at its frames; `record`, when
    // given and open, receives what the game saw and is closed by this module; it must
    // outlive the module. A recording that cannot be written any more ends the run (the
    // rest of it would be lost anyway).
    InputModule(SDL_Window* window, std::vector<ScriptedEvent> script, LineFile* record);
    ~InputModule() override;
    void SetDevice(GraphicsDevice* device) { device_ = device; }

    void BeginFrame(Engine& engine) override;

  private:
    void HandleEvent(Engine& engine, const SDL_Event& e, int frame);
    void Apply(Engine& engine, const ScriptedEvent& ev, int frame);
    void Focus(bool focused, int frame);
    void Pointer(Engine& engine, Vec2 p, ScriptedEvent::Kind kind, int frame, int pointerId, bool mouse);
    Vec2 ToCanvas(Vec2 window) const;
    void RecordKey(int scancode, bool down, int frame);
    void Record(ScriptedEvent ev, int frame);
    void ToggleFullscreen();

    SDL_Window* window_;
    GraphicsDevice* device_ = nullptr;
    std::vector<ScriptedEvent> script_;
    size_t next_ = 0;
    LineFile* record_;
    int recordClose_ = 0;  // the recording's emergency close
    int recorded_ = 0;
};

}  // namespace ms
