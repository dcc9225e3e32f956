#pragma once
// Scene-data pieces for UI tests.
#include <nlohmann/json.hpp>

namespace ms::test {

// A RectTransform of fixed size whose top-left corner is (x, y) of its parent, in canvas
// pixels.
inline nlohmann::json UiRect(float x, float y, float w, float h) {
    return {{"type", "RectTransform"},
            {"fields",
             {{"anchorMin", {0, 0}},
              {"anchorMax", {0, 0}},
              {"pivot", {0, 0}},
              {"anchoredPosition", {x, y}},
              {"size", {w, h}}}}};
}

}  // namespace ms::test
