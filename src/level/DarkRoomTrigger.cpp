/*
 * Fades a cover's alpha as the player enters and leaves a trigger. Start finds the renderer and
 * gives it the alpha for a player outside; the trigger callbacks then hand a target to FadeTo,
 * which runs an MMFade routine. They share color: Start fixes its tint and FadeTo changes only the
 * alpha, so fades in both directions aim at the same tint. If both renderers are present, the
 * sprite takes precedence in Start and FadeTo alike.
 */
#include "level/DarkRoomTrigger.h"

#include "camera/MMFade.h"
#include "core/GameplayNames.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TilemapRenderer.h"
#include "platform/scene/Reflect.h"

namespace ms {

MS_REGISTER_COMPONENT(DarkRoomTrigger)

void DarkRoomTrigger::Reflect(TypeBuilder<DarkRoomTrigger>& t) {
    t.Field("type", &DarkRoomTrigger::type)
        .Field("overPlayer", &DarkRoomTrigger::overPlayer)
        .Field("spriteRenderer", &DarkRoomTrigger::spriteRenderer)
        .Field("tilemap", &DarkRoomTrigger::tilemap)
        .Field("color", &DarkRoomTrigger::color);
}

void DarkRoomTrigger::Start() {
    if (!spriteRenderer) spriteRenderer = GetComponent<SpriteRenderer>();
    if (!tilemap) tilemap = GetComponent<TilemapRenderer>();
    color = Color::White();
    // A sprite then adds its own red, green and blue: a tint of (0.1, 0, 0.2) becomes (0.1, 0,
    // 0.2, 1) for ToTransparent and ends in alpha 0 for ToFill. A tile map gets white with this
    // alpha.
    color.a = type == Type::ToTransparent ? 1.f : 0.f;
    if (SpriteRenderer* sr = spriteRenderer.Get()) {
        color = {sr->color.r, sr->color.g, sr->color.b, color.a};
        sr->color = color;
        sr->sortingOrder = kCoverSortingOrder;
        if (overPlayer) sr->sortingLayerName = kOverPlayerSortingLayer;
    } else if (TilemapRenderer* tm = tilemap.Get()) {
        tm->color = color;
    }
}

bool DarkRoomTrigger::IsPlayerCollider(const Collider2D& other) {
    const int layer = other.gameObject().layer();
    // The second layer counts too, so a player switched to it inside the room still sets off the
    // fade on leaving.
    return layer == Layers::NameToLayer(GameplayNames::kPlayerLayer) ||
           layer == Layers::NameToLayer(GameplayNames::kIgnoreAllLayer);
}

void DarkRoomTrigger::OnTriggerEnter2D(Collider2D& other) {
    if (IsPlayerCollider(other)) FadeTo(type == Type::ToTransparent ? 0.f : 1.f);
}

void DarkRoomTrigger::OnTriggerExit2D(Collider2D& other) {
    if (IsPlayerCollider(other)) FadeTo(type == Type::ToTransparent ? 1.f : 0.f);
}

void DarkRoomTrigger::FadeTo(float alpha) {
    if (!isActiveAndEnabled()) return;
    // The old fade has to stop first. If the player steps in and straight out, two fades would
    // otherwise pull the same cover towards 0 and 1 at once.
    StopRoutine(fading_);
    color.a = alpha;
    if (spriteRenderer) {
        fading_ = StartRoutine(MMFade::FadeSpriteRenderer(spriteRenderer, kFadeTime, color));
    } else if (tilemap) {
        fading_ = StartRoutine(MMFade::FadeTileMapRenderer(tilemap, kFadeTime, color));
    }
}

}  // namespace ms
