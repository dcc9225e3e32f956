#pragma once
// A per-scene engine service (physics world, draw lists, ...). Services are made on first
// use by Scene::Service<T>() and live exactly as long as their scene; the scene calls
// them at fixed points of the frame.
namespace ms {

class SceneService {
  public:
    virtual ~SceneService() = default;
    // Step 5 of the frame: fixed physics steps for `scaledDelta` seconds of world time,
    // then contact callbacks.
    virtual void Simulate(float scaledDelta) {}
    // Before the scene's objects are freed at the end of the scene.
    virtual void SceneClosing() {}
};

}  // namespace ms
