#pragma once
// One step of an upgrade track: what it costs and the power the hero has once it is bought
// (the power of the track is that of its last bought step, not a sum). In data:
// {"price": 100, "power": 1}, both optional.
#include "platform/scene/Reflect.h"

namespace ms {

struct UpgradeValue {
    int price = 100;  // coins
    float power = 1;  // the track's own unit: damage, seconds off a cooldown, per cent of speed
    bool operator==(const UpgradeValue&) const = default;
};

template <>
struct FieldCodec<UpgradeValue> {
    static constexpr const char* name = "upgrade step {\"price\", \"power\"}";
    static bool Load(const json& j, UpgradeValue& v, LoadContext& ctx);
    static void Save(const UpgradeValue& v, json& out, SaveContext& ctx);
};

}  // namespace ms
