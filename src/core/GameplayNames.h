#pragma once
// The layer and tag names shared by the in-level components. The names themselves are
// data (data/project.json) and the level data puts objects on them; code spells them
// through these constants and looks the layers up at run time (Layers::NameToLayer).
#include <array>
#include <string_view>

namespace ms {

class GameplayNames {
  public:
    // Layers.
    static constexpr std::string_view kPlayerLayer = "Player";        // the player's normal layer
    static constexpr std::string_view kIgnoreAllLayer = "IgnoreAll";  // the player while dashing over objects
    static constexpr std::string_view kHidingZoneLayer = "HidingZone";  // a hidden player
    static constexpr std::string_view kEnemiesLayer = "Enemies";
    static constexpr std::string_view kPlatformLayer = "Platform";
    static constexpr std::string_view kGroundLayer = "Ground";

    // Tags.
    static constexpr std::string_view kStartPointTag = "StartPoint";  // the level's start marker
    static constexpr std::string_view kCheckpointTag = "Checkpoint";
    static constexpr std::string_view kDeadZoneTag = "DeadZone";    // kill areas (pits)
    static constexpr std::string_view kThroughTag = "Through";      // one-way platforms
    static constexpr std::string_view kStickWallTag = "StickWall";  // walls without sliding
    static constexpr std::string_view kNoSlidingTag = "NoSliding";  // walls that cannot be slid on
    static constexpr std::string_view kPlayerTag = "Player";
    static constexpr std::string_view kCoinTag = "Coin";  // what the magnet pulls

    static constexpr std::array<std::string_view, 6> kLayers = {
        kPlayerLayer, kIgnoreAllLayer, kHidingZoneLayer, kEnemiesLayer, kPlatformLayer, kGroundLayer};
    static constexpr std::array<std::string_view, 8> kTags = {kStartPointTag, kCheckpointTag, kDeadZoneTag,
                                                              kThroughTag,    kStickWallTag,  kNoSlidingTag,
                                                              kPlayerTag,     kCoinTag};
};

}  // namespace ms
