#pragma once
// The texts of the level intro banner, written on its first frame: "关卡: " and the level
// number with "闯关次数: " and the attempts so far, or "游戏测试" alone for a level scene
// opened without a level number (levelPlaying -1).
#include "platform/scene/Component.h"

namespace ms {

class Text;

class Menu_StartScreen : public Component {
    MS_COMPONENT(Menu_StartScreen, Component)
  public:
    Handle<Text> attempts;
    Handle<Text> worldTxt;

    void Start() override;
    static void Reflect(TypeBuilder<Menu_StartScreen>& t);
};

}  // namespace ms
