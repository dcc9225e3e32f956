#pragma once
// A trail of fading copies of a character's sprite, left behind while it is switched on
// (the player's dash and speed boost, the first boss's speed attack). Each frame the trail
// is on, a ghost is made every `spacing` + 1 frames at the sprite's pose; at most
// `trailSize` live at once, the oldest replaced first, and the alphas fall from the
// newest (alpha x (n-1)/n) to the oldest (0). Switching the trail off removes every ghost
// in the same frame.
//
// Ghosts are plain scene objects in the world, not children of the character: they stay
// where they were made. Their objects are kept for reuse once made (at most trailSize),
// so a running trail allocates nothing; the world has no depth, so drawing order alone
// puts newer ghosts over older ones.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class SpriteRenderer;

class GhostSprites : public Component {
    MS_COMPONENT(GhostSprites, Component)
  public:
    // What a ghost is drawn with: the blend of a sprite renderer plus its tint. An empty
    // entry (null in data) is dropped at start.
    struct Material {
        BlendMode blend = BlendMode::Alpha;
        Color tint = Color::White();
        bool empty = false;
        bool operator==(const Material&) const = default;
    };

    Handle<SpriteRenderer> spriteRenderer;  // the sprite copied; empty: the object's own
    int trailSize = 20;
    int spacing = 0;                      // frames skipped between two ghosts; negative counts as 0
    Color color{1, 1, 1, 100.f / 255.f};  // tint; its alpha at start is the trail's starting alpha
    std::vector<Material> ghostMaterial;
    int ghostSpriteSortingOrder = 0;
    bool renderOnMotion = false;  // with a 2D body: ghosts only while it moves
    bool colorAlphaOverride = false;
    float alphaFluctuationOverride = 0;
    int alphaFluctuationDivisor = 0;
    int spacingCounter = 0;
    Handle<SpriteRenderer> character;           // the renderer actually copied
    std::vector<Handle<GameObject>> ghostList;  // live ghosts, oldest first
    bool hasRigidBody2D = false;
    float alpha = 0;
    int spriteSorting = 0;

    bool allowGhost() const { return allowGhost_; }
    void SetAllowGhost(bool on) { allowGhost_ = on; }
    int TrailSize() const { return trailSize; }
    void SetTrailSize(int value);  // values below 2 are ignored
    int Spacing() const { return spacing; }
    void SetSpacing(int value);  // values outside 0..20 are ignored
    int GhostSpriteSortingOrder() const { return ghostSpriteSortingOrder; }
    void SetGhostSpriteSortingOrder(int value) { ghostSpriteSortingOrder = value; }
    bool RenderOnMotion() const { return renderOnMotion; }
    void SetRenderOnMotion(bool value) { renderOnMotion = value; }

    // Removes every ghost at once.
    void ClearTrail();
    void AddToMaterialList(const Material& material);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Reflect(TypeBuilder<GhostSprites>& t);

  private:
    void RemoveOldest();
    void Retire(GameObject* ghost);
    GameObject* MakeGhost();
    void Fade();
    Material MaterialOf(const SpriteRenderer& renderer) const;

    bool allowGhost_ = false;
    std::vector<Handle<GameObject>> spare_;  // ghost objects kept for reuse, inactive
    std::string ghostName_;
};

// null (an empty entry), a blend name ("Additive"), or {"blend": name, "tint": colour}.
template <>
struct FieldCodec<GhostSprites::Material> {
    static constexpr const char* name = "material (blend name or {\"blend\", \"tint\"})";
    static bool Load(const json& j, GhostSprites::Material& v, LoadContext& ctx);
    static void Save(const GhostSprites::Material& v, json& out, SaveContext& ctx);
};

}  // namespace ms
