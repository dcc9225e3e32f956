/*
 * Translates between layer names, layer numbers and bit masks, and holds the list of known tags.
 * Everything reads one process-wide table, which starts with built-in names and is replaced as a
 * whole by Set. Load checks the file's structure before it builds new lists, so a rejected file
 * leaves the current names in place.
 */
#include "platform/scene/Layers.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/data/JsonFile.h"
#include "platform/log/Log.h"

namespace ms {
namespace {
struct Names {
    std::array<std::string, 32> layers{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    std::vector<std::string> tags{"Untagged",   "Respawn", "Finish",        "EditorOnly",
                                  "MainCamera", "Player",  "GameController"};
};
Names& N() {
    static Names n;
    return n;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers are stored as empty strings, so without this test an empty name would match
    // the first of them, layer 3 in the built-in table.
    if (name.empty()) return -1;
    const auto& l = N().layers;
    for (int i = 0; i < 32; ++i)
        if (l[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string empty;
    return layer >= 0 && layer < 32 ? N().layers[layer] : empty;
}

// With the built-in names, Water and UI are layers 4 and 5, which gives the bits 0x30.
LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask m;
    for (auto n : names) {
        int l = NameToLayer(n);
        if (l < 0)
            Log::Warning("unknown layer name '" + std::string(n) + "' in a layer mask");
        else
            m.bits |= 1u << l;
    }
    return m;
}

LayerMask Layers::GetMask(const std::vector<std::string>& names) {
    LayerMask m;
    for (const auto& n : names) m = m | GetMask({std::string_view(n)});
    return m;
}

bool Layers::IsKnownTag(std::string_view tag) {
    for (const auto& t : N().tags)
        if (t == tag) return true;
    return false;
}

const std::vector<std::string>& Layers::Tags() {
    return N().tags;
}

void Layers::Set(const std::array<std::string, 32>& layerNames, std::vector<std::string> tags) {
    N().layers = layerNames;
    N().tags = std::move(tags);
}

bool Layers::Load(const std::filesystem::path& file) {
    std::string error;
    std::optional<nlohmann::json> parsed = JsonFile::Read(file, error);
    if (!parsed) {
        Log::Error(error + "; layer and tag names not loaded");
        return false;
    }
    const nlohmann::json& j = *parsed;
    if (!j.is_object() || !j.contains("layers") || !j["layers"].is_array() || j["layers"].size() > 32) {
        Log::Error("'" + file.string() + "': expected {\"layers\": [up to 32 names], \"tags\": [names]}");
        return false;
    }
    // A short list leaves the remaining layers unnamed, and an entry that is not a string leaves
    // its own slot blank without shifting later ones.
    std::array<std::string, 32> layers{};
    for (size_t i = 0; i < j["layers"].size(); ++i)
        if (j["layers"][i].is_string()) layers[i] = j["layers"][i].get<std::string>();
    // Added here and skipped in the loop below, so the tag a new GameObject starts with is known
    // exactly once.
    std::vector<std::string> tags{"Untagged"};
    if (j.contains("tags") && j["tags"].is_array())
        for (auto& t : j["tags"])
            if (t.is_string() && t.get<std::string>() != "Untagged") tags.push_back(t.get<std::string>());
    Set(layers, std::move(tags));
    return true;
}

}  // namespace ms
