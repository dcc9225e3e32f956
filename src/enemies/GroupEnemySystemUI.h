#pragma once
// The two banners of the ambush areas, one set per level on the HUD: the warning shown
// while an area shows the player what is coming (also asked for by the camera's look
// points), and the cleared banner shown for 2 s once an area is beaten.
#include "core/IEnemyWarning.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class GroupEnemySystemUI : public Component, public IEnemyWarning {
    MS_COMPONENT(GroupEnemySystemUI, Component)
  public:
    static constexpr float kCleanTime = 2;  // seconds the cleared banner stays

    // The latest started banner component.
    static inline Handle<GroupEnemySystemUI> Instance;

    Handle<GameObject> warning;
    Handle<GameObject> clean;

    void ShowWarning(bool show) override;
    void ShowClean();
    void DisableCo();

    void Start() override;
    static void Reflect(TypeBuilder<GroupEnemySystemUI>& t);
};

}  // namespace ms
