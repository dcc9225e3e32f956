/*
 * Turns an object's position and the current frame into a generator seed, and a generator's draws
 * into floats.
 */
#include "level/LevelRandom.h"

#include <bit>
#include <cstdint>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace ms {

std::uint32_t LevelRandom::SeedFor(const GameObject& object) {
    const Vec2 p = object.transform().position();
    std::uint32_t h = 2166136261u;
    for (std::uint32_t v : {std::bit_cast<std::uint32_t>(p.x), std::bit_cast<std::uint32_t>(p.y),
                            static_cast<std::uint32_t>(Time::frameCount())}) {
        // XOR comes before the multiply, so order counts: swapping x and y generally gives another
        // seed.
        h = (h ^ v) * 16777619u;
    }
    return h;
}

float LevelRandom::Range(std::mt19937& random, float a, float b) {
    // u runs from 0 to 1; with a = 2, b = 6, u = 0.5 the result is 4.
    const float u = static_cast<float>(random() - std::mt19937::min()) /
                    static_cast<float>(std::mt19937::max() - std::mt19937::min());
    return a + (b - a) * u;
}

}  // namespace ms
