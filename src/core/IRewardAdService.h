#pragma once
// The rewarded-video service as the level controller sees it: its presence alone makes a
// continue possible for a player without enough coins. The service component implements
// it (with its own operations for requesting videos); GameManager only asks whether one
// exists in the scene, which includes the objects kept across scene loads.
namespace ms {

class IRewardAdService {
  public:
    virtual ~IRewardAdService() = default;
};

}  // namespace ms
