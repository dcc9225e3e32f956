#pragma once
// A headless engine for tests: a fresh clock, a settings store in a temporary folder, an
// empty scene to build in, and fixed 1/60 s frames.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"

namespace ms::test {

std::filesystem::path MakeTempDir(const std::string& prefix);

class TestEngine {
  public:
    explicit TestEngine(const nlohmann::json& sceneJson = {{"objects", nlohmann::json::array()}});
    ~TestEngine();

    Engine& engine() { return *engine_; }
    Scene& scene() { return engine_->scene(); }
    const std::filesystem::path& dir() const { return dir_; }
    // Runs whole frames of the engine loop.
    void Step(int frames = 1, float dt = 1.f / 60.f);
    // The outside services answer as data/services.json scripts them for headless runs
    // (the start scene's compliance check lets the player in at once), as the whole-game
    // runs of tests/play do.
    void UseScriptedServices();
    // Presses a control ("<Keyboard>/escape", "<Gamepad>/start") for one frame and lets it
    // go the next, through the devices and the action maps as the game's input step does.
    void PressControl(const std::string& control);

    // Frames from opening the shipped start scene (build index 0) with --level until the
    // level scene is in place, before its first frame: the start scene's frame and the
    // frame of the compliance answer (which loads the level).
    static constexpr int kFramesToLevel = 2;

  private:
    std::filesystem::path dir_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace ms::test
