#pragma once
// Comparing names the way data and players write them: action, map and key names match
// whatever their case. ASCII letters only (names in data are ASCII); other bytes compare
// as they are.
#include <cctype>
#include <string_view>

namespace ms {

inline bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace ms
