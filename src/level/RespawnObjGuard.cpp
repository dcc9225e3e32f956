#include "level/RespawnObjGuard.h"

#include <nlohmann/json.hpp>

#include "platform/data/ObjectLoader.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(RespawnObjGuard)

void RespawnObjGuard::Reflect(TypeBuilder<RespawnObjGuard>& t) {
    t.Field("objCopy", &RespawnObjGuard::objCopy);
}

GameObject* RespawnObjGuard::MakeInactiveCopy(GameObject& self) {
    // Built inactive from the data of the live object, so none of the copy's components
    // wakes (no Awake, no OnEnable) before the copy is swapped in.
    nlohmann::json data = ObjectLoader::SaveTree(self);
    data["active"] = false;
    Scene& s = self.scene();
    s.BeginBatch();
    GameObject* copy =
        ObjectLoader::BuildTree(s, data, "respawn copy of '" + self.name() + "'", self.transform().parent());
    if (copy) {
        copy->SetTemplateIdentity(self.templateIdentity());
        copy->transform().SetPosition(self.transform().position());
        copy->transform().SetRotation(self.transform().rotation());
    }
    s.EndBatch();
    return copy;
}

void RespawnObjGuard::Start() {
    objCopy = MakeInactiveCopy(gameObject());
}

void RespawnObjGuard::IOnRespawn() {
    GameObject* copy = objCopy.Get();
    if (!copy) return;
    objCopy.Reset();
    copy->SetActive(true);
    scene().Destroy(&gameObject());
}

}  // namespace ms
