#pragma once
// Random picks of the level objects. Each object draws from its own generator seeded by
// where it stands and the frame it is seeded on, so two pieces of debris fly apart while a
// headless run (fixed frames) still repeats exactly.
#include <random>

namespace ms {

class GameObject;

class LevelRandom {
  public:
    LevelRandom() = delete;

    static std::uint32_t SeedFor(const GameObject& object);
    // A float between a and b, both included.
    static float Range(std::mt19937& random, float a, float b);
};

}  // namespace ms
