#include "core/FloatingTextParameter.h"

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
        if (!ok) ctx.Error("'" + it.key() + "' has the wrong type (" + detail::JsonTypeName(*it) + ")");
    }
    return true;
}

json FieldCodec<FloatingTextParameter>::Save(const FloatingTextParameter& v, SaveContext& ctx) {
    return {{"message", v.message},
            {"localTextOffset", FieldCodec<Vec2>::Save(v.localTextOffset, ctx)},
            {"textColor", FieldCodec<Color>::Save(v.textColor, ctx)}};
}

}  // namespace ms
