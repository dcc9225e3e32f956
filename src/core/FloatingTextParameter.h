#pragma once
// What a floating text says, where over its owner and in which colour; a field of the
// components that show one (gates telling the player a key is needed). In data:
// {"message": "...", "localTextOffset": [x, y], "textColor": [r, g, b, a]}, every key
// optional.
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Reflect.h"

namespace ms {

struct FloatingTextParameter {
    std::string message = "MESSAGE";
    Vec2 localTextOffset{0, 1};                        // world units from the owner's position
    Color textColor{1, 0.92156863f, 0.015686275f, 1};  // yellow
    bool operator==(const FloatingTextParameter&) const = default;
};

template <>
struct FieldCodec<FloatingTextParameter> {
    static constexpr const char* name = "floating text {\"message\", \"localTextOffset\", \"textColor\"}";
    static bool Load(const json& j, FloatingTextParameter& v, LoadContext& ctx);
    static void Save(const FloatingTextParameter& v, json& out, SaveContext& ctx);
};

}  // namespace ms
