#pragma once
// The rewarded-video service as the level sees it. Its presence alone makes a continue
// possible for a player without enough coins (GameManager only asks whether one exists in
// the scene, which includes the objects kept across scene loads); the continue panel and
// the skip-level button ask it for a video.
#include <functional>

namespace ms {

class Scene;

class IRewardAdService {
  public:
    virtual ~IRewardAdService() = default;
    // Shows a rewarded video. `onResult` is called on the main thread, at most once: true
    // when the viewer earned the reward, false when the video was closed early or could
    // not be shown. A service without a video to show never calls it; callers keep their
    // own way out (the continue panel's other buttons).
    virtual void Play(std::function<void(bool rewarded)> onResult) { (void)onResult; }
};

// The scene's video service: the first one that is on (a service switched off, or one
// standing down for another, does not count); null when there is none.
IRewardAdService* FindRewardAdService(const Scene& scene);

}  // namespace ms
