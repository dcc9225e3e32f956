#pragma once
// Small controllers written in the test, an animated object to run them on, and a probe
// that writes down every animation event it receives.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

namespace ms::test {

using nlohmann::json;

// An inline clip of `frames` frames named "<tag>_<i>.svg" at `fps`.
inline json Clip(const std::string& tag, int frames, float fps, bool loop, json events = json::array()) {
    json f = json::array();
    for (int i = 0; i < frames; ++i) f.push_back("test/" + tag + "_" + std::to_string(i) + ".svg");
    json c = {{"frames", f}, {"fps", fps}, {"loop", loop}};
    if (!events.empty()) c["events"] = std::move(events);
    return c;
}

inline std::shared_ptr<const AnimatorController> Controller(
    const json& j, const std::string& name = "test.controller.json") {
    return AnimatorController::FromJson(j, name);
}

// An object with a SpriteRenderer and an Animator running `controller`, awake and ready
// for its first frame.
inline Animator* MakeAnimated(Scene& scene, std::shared_ptr<const AnimatorController> controller,
                              const std::string& name = "Figure") {
    GameObject* o = scene.CreateGameObject(name);
    o->AddComponent<SpriteRenderer>();
    scene.BeginBatch();  // the controller is in place before the animator wakes
    Animator* a = o->AddComponent<Animator>();
    a->UseController(std::move(controller));
    scene.EndBatch();
    return a;
}

}  // namespace ms::test
