/*
 * Stores parameters in two lists, one for floats and one for vectors, searched front to back by
 * key. Put overwrites an existing key, so a key occurs once per list and the first match in Find
 * is the right one. The same key may exist in both lists without clashing.
 */
#include "platform/render/ScreenPassSettings.h"

namespace ms {
namespace {

template <typename T>
void Put(std::vector<std::pair<std::string, T>>& list, std::string_view key, const T& value) {
    for (auto& [k, v] : list) {
        if (k == key) {
            v = value;
            return;
        }
    }
    list.emplace_back(std::string(key), value);
}

template <typename T>
T Find(const std::vector<std::pair<std::string, T>>& list, std::string_view key, const T& fallback) {
    for (const auto& [k, v] : list)
        if (k == key) return v;
    return fallback;
}

}  // namespace

ScreenPassSettings& ScreenPassSettings::SetFloat(std::string_view key, float value) {
    Put(floats_, key, value);
    // Returning the object lets calls be chained.
    return *this;
}

ScreenPassSettings& ScreenPassSettings::SetVector(std::string_view key, PassVector value) {
    Put(vectors_, key, value);
    return *this;
}

float ScreenPassSettings::GetFloat(std::string_view key, float fallback) const {
    return Find(floats_, key, fallback);
}

PassVector ScreenPassSettings::GetVector(std::string_view key, PassVector fallback) const {
    return Find(vectors_, key, fallback);
}

}  // namespace ms
