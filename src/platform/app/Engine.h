#pragma once
// The frame loop. One frame runs, in this order:
//   1. modules' BeginFrame: input events -> action phases and UI pointer events
//   2. first-frame calls of components created since, then every Update
//   3. timed routines resumed; scheduled calls that are due
//   4. every LateUpdate
//   5. physics: fixed 1/60 s steps, then contact callbacks
//   6. deferred destroys; the scene switch if a load is ready
//   7. modules' Render (world, UI, overlays, present), then EndFrame (trace, screenshot)
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/scene/SceneManager.h"

namespace ms {

class Engine;
class SettingsStore;

class EngineModule {
  public:
    virtual ~EngineModule() = default;
    virtual void BeginFrame(Engine&) {}
    virtual void AfterSceneSwitch(Engine&) {}
    virtual void Render(Engine&) {}
    virtual void EndFrame(Engine&) {}
};

struct EngineOptions {
    bool headless = true;
    bool dev = false;
    std::filesystem::path saveDir;  // empty: the user's preference folder
};

class Engine {
  public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    const EngineOptions& options() const { return options_; }
    bool dev() const { return options_.dev; }
    SceneManager& scenes() { return scenes_; }
    Scene& scene() { return scenes_.active(); }
    SettingsStore& settings() { return *settings_; }

    template <class M>
    M* FindModule() const {
        for (auto& m : modules_)
            if (auto* t = dynamic_cast<M*>(m.get())) return t;
        return nullptr;
    }
    EngineModule& AddModule(std::unique_ptr<EngineModule> module);

    void Frame(float unscaledDt);

  private:
    // Declared so that the scene goes first at shutdown (its components may still write
    // settings or draw-list entries), then the modules, then the settings store.
    EngineOptions options_;
    std::unique_ptr<SettingsStore> settings_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    SceneManager scenes_;
};

}  // namespace ms
