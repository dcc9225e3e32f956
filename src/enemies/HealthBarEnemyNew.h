#pragma once
// The small bar floating over a damaged enemy or boss. It is invisible until the first
// change; each UpdateValue shows it fully for showTime seconds, then HideBar fades both
// sprites out over hideSpeed seconds. At 0 the bar destroys itself.
//
// The fill's x scale is the health fraction (the fill sprite's pivot is its left end, so
// it drains toward the left). The bar follows its target after everything has moved, and
// is destroyed with it.
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

namespace ms {

class SpriteRenderer;

class HealthBarEnemyNew : public Component {
    MS_COMPONENT(HealthBarEnemyNew, Component)
  public:
    Handle<GameObject> healthBar;  // the fill
    float showTime = 1;            // seconds fully visible after a change
    float hideSpeed = 0.5f;        // seconds of the fade-out
    Handle<SpriteRenderer> backgroundImage;
    Handle<SpriteRenderer> barImage;
    Color oriBGImage;
    Color oriBarImage;
    Handle<GameObject> target;
    Vec2 offset;

    // A bar from the resource "HealthBar" following `owner` at `barOffset`; empty (after a
    // warning naming the owner) when the resource is missing.
    static Handle<HealthBarEnemyNew> Create(Component& owner, Vec2 barOffset);

    void Init(GameObject* follow, Vec2 barOffset);
    // `value` is the health fraction; 0 or less destroys the bar.
    void UpdateValue(float value);
    void HideBar();

    // The bar's colours are taken and cleared when it is created, so a hit in the frame
    // the bar is made already shows it.
    void Awake() override;
    void LateUpdate() override;
    static void Reflect(TypeBuilder<HealthBarEnemyNew>& t);

  private:
    void SetFill(float x);

    bool followed_ = false;  // Init gave it a target
};

}  // namespace ms
