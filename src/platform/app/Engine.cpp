/*
 * Sets up settings and scenes, then runs each frame as a fixed sequence over the modules and the
 * active scene. The constructor makes the new engine the current one, and the destructor clears
 * that only if no later engine has taken its place.
 */
#include "platform/app/Engine.h"

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/settings/SettingsStore.h"
#include "platform/time/Time.h"

namespace ms {
namespace {
Engine* g_engine = nullptr;
}

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    std::filesystem::path dir =
        options_.saveDir.empty() ? SettingsStore::DefaultDirectory() : options_.saveDir;
    // With an error code, a folder that cannot be made does not throw; the store is opened either
    // way.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    settings_ = SettingsStore::Open(dir / SettingsStore::kFileName);
    scenes_.MakeCurrent();
    g_engine = this;
}

Engine::~Engine() {
    if (g_engine == this) g_engine = nullptr;
}

Engine& Engine::Current() {
    // There must be an engine: callers that may run without one ask HasCurrent first.
    return *g_engine;
}
bool Engine::HasCurrent() {
    return g_engine != nullptr;
}

EngineModule& Engine::AddModule(std::unique_ptr<EngineModule> module) {
    modules_.push_back(std::move(module));
    return *modules_.back();
}

void Engine::Frame(float unscaledDt) {
    Time::BeginFrame(unscaledDt);
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->BeginFrame(*this);
    if (scenes_.hasActive()) {
        Scene& s = scenes_.active();
        s.RunStarts();
        s.RunUpdates();
        s.RunRoutinesAndCalls();
        s.RunLateUpdates();
        s.RunPhysics(Time::deltaTime());
        s.FlushDestroys();
    }
    // Loads come after the scene's last step, so a switch cannot replace the scene while s is in
    // use.
    scenes_.UpdateLoads();
    if (scenes_.SwitchIfReady())
        for (auto& m : modules_) m->AfterSceneSwitch(*this);
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->Render(*this);
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->EndFrame(*this);
}

}  // namespace ms
