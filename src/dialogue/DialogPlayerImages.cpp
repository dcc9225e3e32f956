/*
 * Finds a hero's portraits by a linear scan and returns a pointer into the list itself, valid only
 * until that list changes.
 */
#include "dialogue/DialogPlayerImages.h"

namespace ms {

MS_REGISTER_COMPONENT(DialogPlayerImages)

void DialogPlayerImages::Reflect(TypeBuilder<DialogPlayerImages>& t) {
    t.Field("listPlayerImage", &DialogPlayerImages::listPlayerImage);
}

const PlayerImage* DialogPlayerImages::GetListImage(int ID) const {
    for (const PlayerImage& p : listPlayerImage)
        if (p.ID == ID) return &p;
    return nullptr;
}

}  // namespace ms
