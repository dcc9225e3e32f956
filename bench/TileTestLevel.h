#pragma once
// The benchmarks' reference level: 200 x 50 one-unit tiles (the size the design's raw
// Box2D ray figures were measured on), generated from a fixed seed so every run and every
// benchmark program gets the same level. A stepped floor along the bottom, floating
// platforms, walls and scattered blocks: 1,681 solid tiles.
//
// Two collider forms of the same tiles: one box per tile, and each horizontal run of tiles
// merged into one box (what the level loader's merging amounts to on such a level).
#include <random>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace ms::bench {

class TileTestLevel {
  public:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 50;

    struct Box {
        Vec2 center, size;
    };

    TileTestLevel() {
        std::mt19937 rng(20240601);
        auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        for (int x = 0; x < kWidth; ++x) {
            const int ground = 3 + (x / 17) % 3;  // a stepped floor
            for (int y = 0; y < ground; ++y) Set(x, y);
        }
        for (int i = 0; i < 90; ++i) {  // platforms
            const int x = uniform(0, kWidth - 1), y = uniform(7, kHeight - 4), len = uniform(3, 10);
            for (int k = 0; k < len; ++k) Set(x + k, y);
        }
        for (int i = 0; i < 20; ++i) {  // walls
            const int x = uniform(0, kWidth - 1), y = uniform(3, 20), h = uniform(4, 14);
            for (int k = 0; k < h; ++k) Set(x, y + k);
        }
        for (int i = 0; i < 150; ++i) Set(uniform(0, kWidth - 1), uniform(6, kHeight - 1));  // blocks
    }

    // Tile (x, y) covers [x, x + 1] x [y, y + 1] in world units.
    bool At(int x, int y) const {
        return x >= 0 && x < kWidth && y >= 0 && y < kHeight && solid_[static_cast<size_t>(y * kWidth + x)];
    }
    int Count() const {
        int n = 0;
        for (bool s : solid_) n += s;
        return n;
    }

    std::vector<Box> TileBoxes() const {
        std::vector<Box> out;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (At(x, y)) out.push_back({{x + 0.5f, y + 0.5f}, {1, 1}});
        return out;
    }

    std::vector<Box> MergedBoxes() const {
        std::vector<Box> out;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth;) {
                if (!At(x, y)) {
                    ++x;
                    continue;
                }
                int end = x;
                while (At(end, y)) ++end;
                out.push_back({{(x + end) * 0.5f, y + 0.5f}, {static_cast<float>(end - x), 1}});
                x = end;
            }
        return out;
    }

    // One object carrying every box as a static collider, on `layer`; the number of boxes.
    int Build(Scene& scene, bool merged, int layer) const {
        GameObject* root = scene.CreateGameObject("TileTestLevel");
        root->SetLayer(layer);
        int colliders = 0;
        for (const Box& b : merged ? MergedBoxes() : TileBoxes()) {
            auto* box = root->AddComponent<BoxCollider2D>();
            box->offset = b.center;
            box->size = b.size;
            ++colliders;
        }
        return colliders;
    }

  private:
    void Set(int x, int y) {
        if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) solid_[static_cast<size_t>(y * kWidth + x)] = true;
    }

    std::vector<bool> solid_ = std::vector<bool>(static_cast<size_t>(kWidth * kHeight), false);
};

}  // namespace ms::bench
