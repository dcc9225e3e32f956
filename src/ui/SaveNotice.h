#pragma once
// The player's notice that progress cannot be saved right now (disk full, read-only save,
// a file-size limit): one line in a dark strip at the top of the screen for `showSeconds`
// of real time, each time the settings store starts to fail. Play goes on; the store keeps
// the values in memory. Every frame it also lets the store retry its waiting writes, so
// progress is saved soon after room is made.
//
// Place it on a root object of the first scene: it carries itself into every later scene.
// It builds its own canvas (drawn above every other) and adds nothing to the trace.
#include <string>

#include "platform/scene/Component.h"

namespace ms {

class SaveNotice : public Component {
    MS_COMPONENT(SaveNotice, Component)
  public:
    std::string message = "进度暂时无法保存（存储空间不足或无法写入），游戏继续，稍后自动重试";
    float showSeconds = 4;

    // The strip, while it shows (for tests); null once hidden.
    GameObject* shown() const;

    void Awake() override;
    void LateUpdate() override;
    static void Reflect(TypeBuilder<SaveNotice>& t);

  private:
    Handle<GameObject> strip_;
    int seenProblems_ = 0;
    float hideAt_ = 0;
};

}  // namespace ms
