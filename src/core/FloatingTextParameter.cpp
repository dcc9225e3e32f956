/*
 * Converts a floating text description to and from JSON. Load visits only the keys that are
 * present, so a missing key leaves that member of v as it was, while Save writes all three. Load
 * returns false only when the value is not an object.
 */
#include "core/FloatingTextParameter.h"

#include <nlohmann/json.hpp>

namespace ms {

bool FieldCodec<FloatingTextParameter>::Load(const json& j, FloatingTextParameter& v, LoadContext& ctx) {
    if (!j.is_object()) return false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = true;
        if (it.key() == "message")
            ok = FieldCodec<std::string>::Load(*it, v.message, ctx);
        else if (it.key() == "localTextOffset")
            ok = FieldCodec<Vec2>::Load(*it, v.localTextOffset, ctx);
        else if (it.key() == "textColor")
            ok = FieldCodec<Color>::Load(*it, v.textColor, ctx);
        else
            ctx.Error("unknown key '" + it.key() + "' (expected message, localTextOffset, textColor)");
        // A bad value is reported and the loop goes on, so one load can name several faulty keys.
        // An unknown key leaves ok true and is therefore reported once.
        if (!ok) ctx.Error("'" + it.key() + "' has the wrong type (" + detail::JsonTypeName(*it) + ")");
    }
    return true;
}

void FieldCodec<FloatingTextParameter>::Save(const FloatingTextParameter& v, json& out, SaveContext& ctx) {
    out = {{"message", v.message},
           {"localTextOffset", SaveValue(v.localTextOffset, ctx)},
           {"textColor", SaveValue(v.textColor, ctx)}};
}

}  // namespace ms
