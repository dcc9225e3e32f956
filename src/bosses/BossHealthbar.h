#pragma once
// The boss's bar at the top of the screen, one per level canvas. Hidden (alpha 0) from its
// creation until a boss's fight starts with Init; it then shows the boss's icon and a full
// bar. UpdateHealth fills the bar to current / maximum and hides it at 0.
//
// The fill is a horizontally filled image (forceGroundSprite): its fill amount is the share
// of health left, so the bar drains toward its left end.
#include "platform/render/SpriteAsset.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class CanvasGroup;
class Image;

class BossHealthbar : public Component {
    MS_COMPONENT(BossHealthbar, Component)
  public:
    static inline Handle<BossHealthbar> Instance;

    Handle<Image> bossIcon;
    Handle<Image> forceGroundSprite;
    float maxHealth = 1;
    Handle<CanvasGroup> group;  // the one on this object when left empty

    void Init(const SpriteAsset& icon, int maxHealth);
    void UpdateHealth(int current);
    // The share shown (0..1) and whether the bar can be seen.
    float fill() const;
    bool isShown() const;

    void Awake() override;
    void OnDestroy() override;
    static void Reflect(TypeBuilder<BossHealthbar>& t);

  private:
    CanvasGroup* Group();
};

}  // namespace ms
