/*
 * Reads and writes one story panel as a JSON object, leaving each value to a codec or conversion
 * for its type. Load walks the keys that are present, so an absent key leaves its field as the
 * caller passed it.
 */
#include "ui/SceneData.h"

#include <nlohmann/json.hpp>

namespace ms {

bool FieldCodec<SceneData>::Load(const json& j, SceneData& v, LoadContext& ctx) {
    // Only a value that is no object returns false; problems inside the object go to ctx, so one
    // bad key does not stop the rest from being read.
    if (!j.is_object()) return false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = true;
        if (it.key() == "message")
            ok = FieldCodec<std::string>::Load(*it, v.message, ctx);
        else if (it.key() == "sceneLengthTime")
            ok = FieldCodec<float>::Load(*it, v.sceneLengthTime, ctx);
        else if (it.key() == "stopBackgroundMusic")
            ok = FieldCodec<bool>::Load(*it, v.stopBackgroundMusic, ctx);
        else if (it.key() == "activeObj")
            ok = FieldCodec<Handle<GameObject>>::Load(*it, v.activeObj, ctx);
        else if (it.key() == "sound")
            ok = FieldCodec<AudioClipRef>::Load(*it, v.sound, ctx);
        else
            ctx.Error("unknown key '" + it.key() +
                      "' (expected message, sceneLengthTime, stopBackgroundMusic, activeObj, sound)");
        // ok stays true for an unknown key, which therefore gets one error and not two.
        if (!ok) ctx.Error("'" + it.key() + "' has the wrong type (" + detail::JsonTypeName(*it) + ")");
    }
    return true;
}

void FieldCodec<SceneData>::Save(const SceneData& v, json& out, SaveContext& ctx) {
    // These key names must stay equal to those Load compares with.
    out = {{"message", v.message},
           {"sceneLengthTime", SaveValue(v.sceneLengthTime, ctx)},
           {"stopBackgroundMusic", v.stopBackgroundMusic},
           {"activeObj", SaveValue(v.activeObj, ctx)},
           {"sound", SaveValue(v.sound, ctx)}};
}

}  // namespace ms
