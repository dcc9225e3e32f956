#pragma once
// The HUD's health bar: every frame the fill shows the player's health / maxHealth. The
// fill is a horizontally filled image, which reveals the same left part of the bar that
// scaling a left-pivoted fill would. The player is the level controller's (or else the
// scene's first component implementing IPlayer), found on the first frame and again
// whenever it is gone.
#include "platform/scene/Component.h"

namespace ms {

class Image;

class HealthBar : public Component {
    MS_COMPONENT(HealthBar, Component)
  public:
    Handle<Image> forceGroundSprite;  // the bar's fill
    Handle<Component> player;

    // health / maxHealth clamped to 0..1 (0 for a maxHealth of 0 or less).
    static float Fraction(int health, int maxHealth);

    void Start() override;
    void Update() override;
    static void Reflect(TypeBuilder<HealthBar>& t);

  private:
    Component* FindPlayer();
};

}  // namespace ms
