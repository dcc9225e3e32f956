#pragma once
// The portraits of every playable hero, looked up by the hero's id when a conversation
// starts. One per level scene (it sits on the dialogue panel).
#include <vector>

#include "dialogue/Dialogs.h"
#include "platform/scene/Component.h"

namespace ms {

class DialogPlayerImages : public Component {
    MS_COMPONENT(DialogPlayerImages, Component)
  public:
    static inline Handle<DialogPlayerImages> Instance;  // set on its first frame
    std::vector<PlayerImage> listPlayerImage;

    // The first entry with that id, or null.
    const PlayerImage* GetListImage(int ID) const;

    void Start() override { Instance = this; }
    static void Reflect(TypeBuilder<DialogPlayerImages>& t);
};

}  // namespace ms
