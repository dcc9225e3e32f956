/*
 * Draws a fading trail of sprite copies behind a character. While ghosts are allowed, Update
 * periodically drops the oldest ghost of a full trail, adds one in the character's current pose
 * through MakeGhost, and lets Fade recolour the whole list. ghostList runs from oldest to newest,
 * and both removal and fading rely on that order. Removed ghosts are deactivated and kept in
 * spare_ for reuse until OnDestroy destroys both sets. Start has to run first, because it picks
 * the source renderer and stores the starting alpha.
 */
#include "mechanics/GhostSprites.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(GhostSprites)

namespace {
// Load and Save convert between name and BlendMode by position, so this order must match the
// enumerator values.
constexpr const char* kBlendNames[] = {"Alpha", "Additive", "Multiply", "Opaque"};
// Compared with a squared length, so it corresponds to a speed of 0.00001.
constexpr float kStillSpeedSquared = 1e-10f;
}  // namespace

// Accepts null for an empty entry, a string for a blend name alone, or an object whose blend and
// tint are both optional. Unknown names and other JSON types fail the load.
bool FieldCodec<GhostSprites::Material>::Load(const json& j, GhostSprites::Material& v, LoadContext& ctx) {
    auto blendFrom = [&](const json& b) {
        if (!b.is_string()) return false;
        for (int i = 0; i < 4; ++i)
            if (b.get<std::string>() == kBlendNames[i]) {
                v.blend = static_cast<BlendMode>(i);
                return true;
            }
        return false;
    };
    // Resetting first gives keys absent from the object their defaults instead of values left from
    // an earlier load.
    v = {};
    if (j.is_null()) {
        v.empty = true;
        return true;
    }
    if (j.is_string()) return blendFrom(j);
    if (!j.is_object()) return false;
    if (j.contains("blend") && !blendFrom(j["blend"])) return false;
    if (j.contains("tint") && !FieldCodec<Color>::Load(j["tint"], v.tint, ctx)) return false;
    return true;
}

void FieldCodec<GhostSprites::Material>::Save(const GhostSprites::Material& v, json& out, SaveContext& ctx) {
    if (v.empty) return;
    out = json{{"blend", kBlendNames[static_cast<int>(v.blend)]}, {"tint", SaveValue(v.tint, ctx)}};
}

// The live ghosts are objects outside the character's tree: they are not declared, so a
// copy of the character starts with a trail of its own.
void GhostSprites::Reflect(TypeBuilder<GhostSprites>& t) {
    t.Field("spriteRenderer", &GhostSprites::spriteRenderer)
        .Field("trailSize", &GhostSprites::trailSize)
        .Range(0, 256)
        .Field("spacing", &GhostSprites::spacing)
        .Field("color", &GhostSprites::color)
        .Field("ghostMaterial", &GhostSprites::ghostMaterial)
        .Field("ghostSpriteSortingOrder", &GhostSprites::ghostSpriteSortingOrder)
        .Field("renderOnMotion", &GhostSprites::renderOnMotion)
        .Field("colorAlphaOverride", &GhostSprites::colorAlphaOverride)
        .Field("alphaFluctuationOverride", &GhostSprites::alphaFluctuationOverride)
        .Field("alphaFluctuationDivisor", &GhostSprites::alphaFluctuationDivisor)
        .Field("allowGhost", &GhostSprites::allowGhost_)
        .Field("spacingCounter", &GhostSprites::spacingCounter)
        .Field("hasRigidBody2D", &GhostSprites::hasRigidBody2D)
        .Field("alpha", &GhostSprites::alpha)
        .Field("spriteSorting", &GhostSprites::spriteSorting);
    t.Method("ClearTrail", &GhostSprites::ClearTrail);
}

// Values below 2 are ignored, not clamped, so the previous size stays.
void GhostSprites::SetTrailSize(int value) {
    if (value >= 2) trailSize = value;
}

void GhostSprites::SetSpacing(int value) {
    if (value >= 0 && value <= 20) spacing = value;
}

// Once Start has reversed the list, an entry added here lands at the end used for the newest
// ghosts.
void GhostSprites::AddToMaterialList(const Material& material) {
    ghostMaterial.push_back(material);
}

GhostSprites::Material GhostSprites::MaterialOf(const SpriteRenderer& renderer) const {
    return Material{renderer.blend, renderer.materialTint, false};
}

void GhostSprites::Start() {
    allowGhost_ = false;
    spriteSorting = trailSize;
    character = spriteRenderer ? spriteRenderer : Handle<SpriteRenderer>(GetComponent<SpriteRenderer>());
    // Empty entries go before the emptiness test, so a list holding nothing else still falls back
    // to the character's own material.
    std::erase_if(ghostMaterial, [](const Material& m) { return m.empty; });
    if (ghostMaterial.empty() && character) ghostMaterial.push_back(MaterialOf(*character));
    alpha = color.a;
    spacing = std::max(spacing, 0);
    hasRigidBody2D = GetComponent<Rigidbody2D>() != nullptr;
    // Fade gives index 0 to the oldest ghosts, so after this reversal they wear the last material
    // listed in the data.
    std::reverse(ghostMaterial.begin(), ghostMaterial.end());
    ghostName_ = gameObject().name() + " - GhostSprite";
    ghostList.reserve(static_cast<size_t>(std::max(trailSize, 0)));
}

void GhostSprites::Update() {
    if (!allowGhost_) {
        ClearTrail();
        return;
    }
    if (ghostMaterial.empty())
        if (auto* own = GetComponent<SpriteRenderer>()) ghostMaterial.push_back(MaterialOf(*own));
    // A spacing of 2 skips two frames and acts on the third; 0 acts on every frame. Skipped frames
    // leave the fade untouched too.
    if (spacingCounter < spacing) {
        ++spacingCounter;
        return;
    }
    spacingCounter = 0;

    if (static_cast<int>(ghostList.size()) >= trailSize) RemoveOldest();
    bool still = false;
    // Without a rigid body at Start, renderOnMotion has no effect and ghosts are made even at
    // rest.
    if (renderOnMotion && hasRigidBody2D) {
        Rigidbody2D* body = GetComponent<Rigidbody2D>();
        still = body && body->velocity.SqrLength() < kStillSpeedSquared;
    }
    if (still) {
        // At rest nothing is added and the trail shrinks from its oldest end.
        RemoveOldest();
    } else if (GameObject* ghost = MakeGhost()) {
        ghostList.push_back(ghost);
    }
    Fade();
}

GameObject* GhostSprites::MakeGhost() {
    SpriteRenderer* source = character.Get();
    if (!source) return nullptr;
    SpriteRenderer* poseOf = spriteRenderer.Get();
    Transform& poseObject = poseOf ? poseOf->transform() : transform();

    GameObject* ghost = nullptr;
    // A spare's handle may have gone empty since it was retired, so entries are popped until a
    // live object turns up.
    while (!ghost && !spare_.empty()) {
        ghost = spare_.back().Get();
        spare_.pop_back();
    }
    if (ghost) {
        ghost->SetActive(true);
    } else {
        ghost = scene().CreateGameObject(ghostName_);
        ghost->AddComponent<SpriteRenderer>();
    }
    Transform& t = ghost->transform();
    t.SetPosition(poseObject.position());
    const Vec2 rendererScale = poseOf ? poseOf->transform().localScale() : transform().localScale();
    const Vec2 ownScale = transform().localScale();
    t.SetLocalScale({rendererScale.x * ownScale.x, rendererScale.y * ownScale.y});
    t.SetRotation(transform().rotation());

    SpriteRenderer* r = ghost->GetComponent<SpriteRenderer>();
    r->sprite = source->sprite;
    r->flipX = source->flipX;
    r->sortingLayerName = source->sortingLayerName;
    // With trailSize 3 and a ghostSpriteSortingOrder of 0, successive ghosts get -3, -2, -1 and
    // then -3 again.
    r->sortingOrder = ghostSpriteSortingOrder - spriteSorting;
    if (--spriteSorting < 1) spriteSorting = trailSize;
    return ghost;
}

// Walks from newest to oldest, lowering alpha by one step before each ghost. Without the override,
// alpha 0.8 and four ghosts give 0.6, 0.4, 0.2 and 0.
void GhostSprites::Fade() {
    const int n = static_cast<int>(ghostList.size());
    if (n == 0) return;
    float a = colorAlphaOverride ? alphaFluctuationOverride : alpha;
    const float step = colorAlphaOverride && alphaFluctuationDivisor != 0
                           ? alphaFluctuationOverride / static_cast<float>(alphaFluctuationDivisor)
                           : alpha / static_cast<float>(n);
    const int materials = std::max(static_cast<int>(ghostMaterial.size()), 1);
    // Each material covers q + 1 neighbouring ghosts: five ghosts and two materials give q = 2, so
    // indices 0 to 2 take the first and 3 to 4 the second.
    const int q = (n - 1) / materials;
    for (int i = n - 1; i >= 0; --i) {
        a -= step;
        // This overwrites the component's own colour, which is why the starting value comes from
        // the copy Start put in alpha.
        color.a = a;
        GameObject* ghost = ghostList[static_cast<size_t>(i)].Get();
        if (!ghost) continue;
        SpriteRenderer* r = ghost->GetComponent<SpriteRenderer>();
        r->color = color;
        if (!ghostMaterial.empty()) {
            const size_t m = std::min(static_cast<size_t>(i / (q + 1)), ghostMaterial.size() - 1);
            r->blend = ghostMaterial[m].blend;
            r->materialTint = ghostMaterial[m].tint;
        }
    }
}

void GhostSprites::Retire(GameObject* ghost) {
    if (!ghost) return;
    ghost->SetActive(false);
    spare_.push_back(ghost);
}

void GhostSprites::RemoveOldest() {
    if (ghostList.empty()) return;
    Retire(ghostList.front().Get());
    ghostList.erase(ghostList.begin());
}

void GhostSprites::ClearTrail() {
    for (auto& g : ghostList) Retire(g.Get());
    ghostList.clear();
}

void GhostSprites::OnDestroy() {
    for (auto& g : ghostList)
        if (GameObject* o = g.Get()) scene().Destroy(o);
    // Spares are inactive but still exist in the scene, so they need destroying as well.
    for (auto& g : spare_)
        if (GameObject* o = g.Get()) scene().Destroy(o);
    ghostList.clear();
    spare_.clear();
}

}  // namespace ms
