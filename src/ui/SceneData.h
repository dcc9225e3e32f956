#pragma once
// One panel of a story comic: its caption, how long it stays, whether the story music
// falls silent with it, what it reveals and the sound it turns with. In data:
// {"message": "...", "sceneLengthTime": 3, "stopBackgroundMusic": false,
//  "activeObj": {"ref": "path"}, "sound": "sound/sfx/..."}, every key optional.
#include <string>

#include "platform/audio/Audio.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Reflect.h"

namespace ms {

struct SceneData {
    std::string message;
    float sceneLengthTime = 3;  // scaled seconds the panel stays
    bool stopBackgroundMusic = false;
    Handle<GameObject> activeObj;  // shown with the panel; may be empty
    AudioClipRef sound;
};

template <>
struct FieldCodec<SceneData> {
    static constexpr const char* name =
        "story panel {\"message\", \"sceneLengthTime\", \"stopBackgroundMusic\", \"activeObj\", \"sound\"}";
    static bool Load(const json& j, SceneData& v, LoadContext& ctx);
    static void Save(const SceneData& v, json& out, SaveContext& ctx);
};

}  // namespace ms
