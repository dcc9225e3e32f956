#include "support/TestEngine.h"

#include <cstdlib>
#include <random>

#include "platform/services/PlatformServices.h"
#include "platform/time/Time.h"

namespace ms::test {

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
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    Time::Reset();
}

void TestEngine::UseScriptedServices() {
    PlatformServices& services = PlatformServices::Current();
    services.UseScripted(services.settings().scripted);
}

void TestEngine::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine_->Frame(dt);
}

}  // namespace ms::test
