/*
 * Reads and writes one upgrade step as a JSON object, reporting bad members through the load
 * context while the remaining ones still load.
 */
#include "ui/UpgradeValue.h"

#include <nlohmann/json.hpp>

namespace ms {

bool FieldCodec<UpgradeValue>::Load(const json& j, UpgradeValue& v, LoadContext& ctx) {
    if (!j.is_object()) return false;
    // Walks the keys present, so {"price": 50} leaves v.power as it was. An unknown key keeps ok
    // true and is reported once.
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = true;
        if (it.key() == "price")
            ok = FieldCodec<int>::Load(*it, v.price, ctx);
        else if (it.key() == "power")
            ok = FieldCodec<float>::Load(*it, v.power, ctx);
        else
            ctx.Error("unknown key '" + it.key() + "' (expected price, power)");
        if (!ok) ctx.Error("'" + it.key() + "' has the wrong type (" + detail::JsonTypeName(*it) + ")");
    }
    return true;
}

void FieldCodec<UpgradeValue>::Save(const UpgradeValue& v, json& out, SaveContext&) {
    out = {{"price", v.price}, {"power", v.power}};
}

}  // namespace ms
