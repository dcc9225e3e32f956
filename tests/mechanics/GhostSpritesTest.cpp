/*
 * Checks the trail of fading sprite copies that a character leaves behind, by stepping a test
 * engine and reading the list of ghosts afterwards. The Trail fixture builds the character and
 * runs one frame with ghosting still off; a test then switches ghosting on, steps a known number
 * of frames and relies on the list running from oldest to newest. The cases cover the number of
 * ghosts, their fade, pose, draw order and material, and what becomes of them when the trail is
 * switched off, cleared or destroyed.
 */
#include <gtest/gtest.h>

#include "mechanics/GhostSprites.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "support/TestEngine.h"

namespace ms {
namespace {

struct Trail {
    test::TestEngine engine;
    GameObject* owner = nullptr;
    SpriteRenderer* body = nullptr;
    GhostSprites* ghosts = nullptr;

    // A character with its sprite on a child "Body", as the hero has it.
    explicit Trail(const std::function<void(GhostSprites&)>& configure = {}) {
        owner = engine.scene().CreateGameObject("Hero");
        GameObject* b = engine.scene().CreateGameObject("Body", &owner->transform());
        body = b->AddComponent<SpriteRenderer>();
        body->sprite.path = "art/hero/hero1/idle_0.svg";
        body->sortingLayerName = "Foreground";
        ghosts = owner->AddComponent<GhostSprites>();
        ghosts->spriteRenderer = body;
        // Settings must go in before the first frame, because the material list has already been
        // filtered and reversed when the constructor returns.
        if (configure) configure(*ghosts);
        engine.Step();
    }
    // Index 0 is the oldest ghost. Nothing is checked here, so i must be below the list's size and
    // the ghost still alive.
    SpriteRenderer& Ghost(size_t i) { return *ghosts->ghostList[i]->GetComponent<SpriteRenderer>(); }
};

TEST(GhostSprites, CountAndAlphaWhileOn) {
    struct Case {
        int trailSize;
        int spacing;
        int frames;
        size_t expected;
    };
    // One ghost appears every spacing + 1 frames until trailSize caps the list. Spacing 2 means
    // one per 3 frames: 9 frames give 3, 11 still give 3, 12 give 4. A negative spacing written
    // straight to the field acts like 0, so 4 frames give 4.
    const std::vector<Case> cases = {
        {20, 0, 5, 5}, {20, 0, 20, 20}, {20, 0, 45, 20}, {5, 0, 9, 5},
        {20, 2, 9, 3}, {20, 2, 11, 3},  {20, 2, 12, 4},  {20, -3, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "size " << c.trailSize << " spacing " << c.spacing << " frames " << c.frames);
        Trail t([&](GhostSprites& g) {
            g.trailSize = c.trailSize;
            g.spacing = c.spacing;
        });
        t.ghosts->SetAllowGhost(true);
        t.engine.Step(c.frames);
        // Stops the test on a wrong size, since the loop below indexes the list up to n.
        ASSERT_EQ(t.ghosts->ghostList.size(), c.expected);
        // Without the override the newest has alpha x (n - 1) / n, the oldest 0.
        const float alpha = 100.f / 255.f;
        const size_t n = c.expected;
        for (size_t i = 0; i < n; ++i)
            EXPECT_NEAR(t.Ghost(i).color.a, alpha * static_cast<float>(i) / static_cast<float>(n), 1e-5f)
                << i;
        EXPECT_NEAR(t.Ghost(0).color.a, 0, 1e-5f);
    }
}

TEST(GhostSprites, GhostsStayWhereTheyWereMadeWithThePose) {
    Trail t;
    // Scale and rotation are set on the owner while the sprite sits on its child, so a parentless
    // ghost has to carry the inherited pose itself.
    t.owner->transform().SetLocalScale({-1, 1});
    t.owner->transform().SetRotation(10);
    t.body->flipX = true;
    t.ghosts->SetAllowGhost(true);
    for (int i = 0; i < 3; ++i) {
        // Moving before the step makes ghost i appear at x = i; ghosts that followed the owner
        // would all end at x = 2.
        t.owner->transform().SetPosition({static_cast<float>(i), 0});
        t.engine.Step();
    }
    ASSERT_EQ(t.ghosts->ghostList.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        GameObject* g = t.ghosts->ghostList[i].Get();
        EXPECT_EQ(g->transform().position(), (Vec2{static_cast<float>(i), 0}));
        EXPECT_EQ(g->transform().parent(), nullptr);
        EXPECT_EQ(g->transform().localScale(), (Vec2{-1, 1}));
        EXPECT_NEAR(g->transform().rotation(), 10, 1e-4f);
        EXPECT_EQ(g->name(), "Hero - GhostSprite");
        EXPECT_TRUE(t.Ghost(i).flipX);
        EXPECT_EQ(t.Ghost(i).sortingLayerName, "Foreground");
        EXPECT_EQ(t.Ghost(i).sprite.path, "art/hero/hero1/idle_0.svg");
    }
}

TEST(GhostSprites, NewerGhostsDrawOverOlderOnesCyclingEveryTrailSize) {
    Trail t([](GhostSprites& g) {
        g.trailSize = 3;
        g.ghostSpriteSortingOrder = 10;
    });
    t.ghosts->SetAllowGhost(true);
    // Orders 10 - 3, 10 - 2, 10 - 1, then the cycle restarts at 10 - 3.
    std::vector<int> orders;
    // From the third frame on the list stays at 3 entries, so the last index is still the newest
    // ghost when the order wraps to 7 in frame four.
    for (int i = 0; i < 5; ++i) {
        t.engine.Step();
        orders.push_back(t.Ghost(t.ghosts->ghostList.size() - 1).sortingOrder);
    }
    EXPECT_EQ(orders, (std::vector<int>{7, 8, 9, 7, 8}));
}

TEST(GhostSprites, SwitchingOffClearsInTheSameFrame) {
    Trail t;
    t.ghosts->SetAllowGhost(true);
    t.engine.Step(8);
    // A copy of the handles, because switching off empties the list. Later a handle may be empty
    // or lead to an inactive object, and either is accepted.
    std::vector<Handle<GameObject>> made = t.ghosts->ghostList;
    ASSERT_EQ(made.size(), 8u);
    t.ghosts->SetAllowGhost(false);
    t.engine.Step();
    EXPECT_TRUE(t.ghosts->ghostList.empty());
    for (auto& g : made)
        if (GameObject* o = g.Get()) EXPECT_FALSE(o->activeInHierarchy());
    // On again: a fresh trail, the old ghosts' objects reused.
    t.ghosts->SetAllowGhost(true);
    t.engine.Step(2);
    EXPECT_EQ(t.ghosts->ghostList.size(), 2u);
    // Clearing by hand takes effect at once, without a step.
    t.ghosts->ClearTrail();
    EXPECT_TRUE(t.ghosts->ghostList.empty());
}

TEST(GhostSprites, DestroyingTheTrailDestroysItsGhosts) {
    Trail t;
    t.ghosts->SetAllowGhost(true);
    t.engine.Step(4);
    // Four ghosts are made, but only two are wanted after the restart. Destroying the owner must
    // therefore remove ghosts that lie idle as well as those on show.
    std::vector<Handle<GameObject>> made = t.ghosts->ghostList;
    t.ghosts->SetAllowGhost(false);
    t.engine.Step();
    t.ghosts->SetAllowGhost(true);
    t.engine.Step(2);
    t.engine.scene().Destroy(t.owner);
    t.engine.Step(2);
    for (auto& g : made) EXPECT_FALSE(g);
}

TEST(GhostSprites, MaterialsAreSharedOutInGroupsAndTheOverrideSetsTheFade) {
    Trail t([](GhostSprites& g) {
        g.ghostMaterial = {GhostSprites::Material{BlendMode::Alpha}, GhostSprites::Material{.empty = true},
                           GhostSprites::Material{BlendMode::Additive}};
        g.colorAlphaOverride = true;
        g.alphaFluctuationOverride = 0.8f;
        g.alphaFluctuationDivisor = 8;
    });
    // The empty entry is dropped and the list reversed: [Additive, Alpha].
    ASSERT_EQ(t.ghosts->ghostMaterial.size(), 2u);
    EXPECT_EQ(t.ghosts->ghostMaterial[0].blend, BlendMode::Additive);
    t.ghosts->SetAllowGhost(true);
    t.engine.Step(5);
    // n = 5, q = (5 - 1) / 2 = 2: indexes 0..2 take material 0, 3..4 material 1.
    const BlendMode expected[] = {BlendMode::Additive, BlendMode::Additive, BlendMode::Additive,
                                  BlendMode::Alpha, BlendMode::Alpha};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(t.Ghost(i).blend, expected[i]) << i;
        // From 0.8 down in steps of 0.8 / 8, the newest first.
        EXPECT_NEAR(t.Ghost(i).color.a, 0.8f - 0.1f * static_cast<float>(5 - i), 1e-5f) << i;
    }
}

TEST(GhostSprites, PropertiesIgnoreValuesOutOfRange) {
    Trail t;
    struct Case {
        int value;
        int trailAfter;
        int spacingAfter;
    };
    // The rows share one trail, so a refused value leaves the result of an earlier row. Trail size
    // refuses 1 and keeps 20, then takes 2 and 21; spacing takes 1, 2 and 20 but refuses 21 and
    // keeps 2. Both refuse -1.
    for (const Case& c : std::vector<Case>{{1, 20, 1}, {2, 2, 2}, {21, 21, 2}, {-1, 21, 2}, {20, 20, 20}}) {
        t.ghosts->SetTrailSize(c.value);
        t.ghosts->SetSpacing(c.value);
        EXPECT_EQ(t.ghosts->TrailSize(), c.trailAfter) << c.value;
        EXPECT_EQ(t.ghosts->Spacing(), c.spacingAfter) << c.value;
    }
}

}  // namespace
}  // namespace ms
