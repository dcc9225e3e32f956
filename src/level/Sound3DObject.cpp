/*
 * On start, finds the object's AudioSource and gives it the clip before calling Play, which plays
 * whatever clip is set; without a source it logs a warning and stays silent.
 */
#include "level/Sound3DObject.h"

#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"

namespace ms {

MS_REGISTER_COMPONENT(Sound3DObject)

void Sound3DObject::Reflect(TypeBuilder<Sound3DObject>& t) {
    t.Field("loop3DSound", &Sound3DObject::loop3DSound);
}

void Sound3DObject::Start() {
    ascr_ = GetComponent<AudioSource>();
    AudioSource* source = ascr_.Get();
    if (!source) {
        Log::Warning(LogPrefix() + ": the object has no AudioSource to play on");
        return;
    }
    source->clip = loop3DSound;
    source->Play();
}

}  // namespace ms
