/*
 * Reads JSON index files through a process-wide cache and finds entries in them by a path of keys.
 * Load hands out shared pointers, so an index still held elsewhere outlives ClearCache. Entry
 * returns a bare pointer into the index it was given, which is good only while that index is
 * alive.
 */
#include "platform/animation/SpriteIndex.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/data/ObjectLoader.h"
#include "platform/log/Log.h"
#include "platform/resources/Paths.h"

namespace ms {
namespace {
std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> cache;
    return cache;
}
}  // namespace

std::shared_ptr<const nlohmann::json> SpriteIndex::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<const nlohmann::json> loaded;
    if (auto file = Paths::Resolve(path)) {
        if (auto j = ObjectLoader::ReadJsonFile(*file)) {
            if (j->is_object())
                loaded = std::make_shared<const nlohmann::json>(std::move(*j));
            else
                Log::Error("sprite index '" + std::string(path) + "' should be a JSON object");
        }
    } else if (Paths::IsSafeRelative(path)) {
        Log::Error("sprite index '" + std::string(path) + "' not found under the data folder");
    }
    cache.emplace(std::string(path), loaded);  // a failure is remembered too: one line per path
    return loaded;
}

const nlohmann::json* SpriteIndex::Entry(const nlohmann::json& index, std::string_view entryPath) {
    const nlohmann::json* at = &index;
    while (!entryPath.empty()) {
        const size_t slash = entryPath.find('/');
        const std::string key(entryPath.substr(0, slash));
        // Takes one key per turn: "effects/hit_spark" gives "effects" and leaves "hit_spark",
        // whose turn leaves nothing and ends the loop. An empty path skips the loop and answers
        // the index itself.
        entryPath = slash == std::string_view::npos ? std::string_view{} : entryPath.substr(slash + 1);
        if (!at->is_object()) return nullptr;
        auto it = at->find(key);
        if (it == at->end()) return nullptr;
        at = &*it;
    }
    // A path that ends at a number, string or list answers nullptr, so callers can count on an
    // object.
    return at->is_object() ? at : nullptr;
}

void SpriteIndex::ClearCache() {
    Cache().clear();
}

}  // namespace ms
