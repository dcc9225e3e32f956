/*
 * Runs a headless engine on a throwaway save folder, frame by frame. PressControl does not touch
 * the devices itself: it queues the change in a module, added to the engine on first use, and the
 * next Step lets that module apply it as the frame begins. The clock is static state, so it is
 * reset both before the engine is built and after it is gone.
 */
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "platform/input/ControlPath.h"
#include "platform/input/Input.h"
#include "platform/input/InputDevices.h"
#include "platform/services/PlatformServices.h"
#include "platform/time/Time.h"

namespace ms::test {

namespace {
// The input step of the engine loop, fed with the controls a test presses.
class PressedControls : public EngineModule {
  public:
    std::vector<std::pair<ControlPath, bool>> pending;

    // The devices open their frame before the queued changes go in, and the actions are updated
    // last so that they see them.
    void BeginFrame(Engine&) override {
        InputDevices& devices = Input::Devices();
        devices.BeginFrame();
        for (const auto& [control, down] : pending) devices.SetControl(control, down);
        pending.clear();
        Input::UpdateActions();
    }
};
}  // namespace

std::filesystem::path MakeTempDir(const std::string& prefix) {
    std::random_device rd;
    auto dir =
        std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir;
}

TestEngine::TestEngine(const nlohmann::json& sceneJson) : dir_(MakeTempDir("moonstep-test")) {
    // Tests never need a display or a sound card, whoever runs them.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Time::Reset();
    EngineOptions options;
    options.headless = true;
    options.saveDir = dir_;
    engine_ = std::make_unique<Engine>(options);
    engine_->scenes().OpenJson("Test", sceneJson);
}

TestEngine::~TestEngine() {
    // Members outlive the destructor body, so the engine is destroyed by hand before its save
    // folder is deleted.
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    Time::Reset();
}

void TestEngine::UseScriptedServices() {
    PlatformServices& services = PlatformServices::Current();
    services.UseScripted(services.settings().scripted);
}

void TestEngine::PressControl(const std::string& control) {
    const std::optional<ControlPath> path = ControlPath::Parse(control);
    // A failed ASSERT leaves only this function; the calling test carries on.
    ASSERT_TRUE(path) << control;
    auto* input = engine_->FindModule<PressedControls>();
    if (!input)
        input = static_cast<PressedControls*>(&engine_->AddModule(std::make_unique<PressedControls>()));
    input->pending.emplace_back(*path, true);
    Step();
    input->pending.emplace_back(*path, false);
    Step();
}

void TestEngine::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine_->Frame(dt);
}

}  // namespace ms::test
