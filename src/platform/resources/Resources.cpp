/*
 * Finds template files by name, has them parsed and shares the results through one cache.
 * LoadPrefab takes a path with its extension and goes through Paths::Resolve; Load takes a name
 * without one and tries ".json", then the registered loaders in order. Loaders must therefore be
 * registered before the first Load that needs them.
 */
#include "platform/resources/Resources.h"

#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/data/ObjectLoader.h"
#include "platform/data/Prefab.h"
#include "platform/log/Log.h"
#include "platform/resources/Paths.h"

namespace ms {
namespace {
struct State {
    // Keys start with "asset:" or "resource:", so the same name given to LoadPrefab and to Load
    // cannot collide.
    std::map<std::string, std::shared_ptr<const Prefab>, std::less<>> cache;
    std::vector<std::pair<std::string, Resources::Loader>> loaders;
};
State& S() {
    // Built on first use, so RegisterLoader also works from static initialisers in other source
    // files.
    static State s;
    return s;
}

std::shared_ptr<const Prefab> ReadPrefabFile(const std::filesystem::path& file, const std::string& name) {
    auto j = ObjectLoader::ReadJsonFile(file);
    if (!j) return nullptr;
    if (!j->is_object()) {
        Log::Error("'" + file.string() + "': a prefab must be one object");
        return nullptr;
    }
    return std::make_shared<Prefab>(name, std::move(*j));
}
}  // namespace

std::shared_ptr<const Prefab> Resources::LoadPrefab(std::string_view assetPath) {
    auto& cache = S().cache;
    std::string key = "asset:" + std::string(assetPath);
    // A hit may be null: that file was refused earlier.
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto file = Paths::Resolve(assetPath);
    if (!file) {
        // Resolve has already logged an unsafe path, so only a missing file is reported here. The
        // miss is not cached, and a file added later will be found.
        if (Paths::IsSafeRelative(assetPath))
            Log::Error("prefab '" + std::string(assetPath) + "' not found in data/");
        return nullptr;
    }
    // A refused file is remembered as refused too: its fault is told once, not once for
    // every scene that names it.
    auto prefab = ReadPrefabFile(*file, std::string(assetPath));
    cache[key] = prefab;
    return prefab;
}

// Must try the same folder and extensions as Load. True promises only a file, since Load can still
// refuse its content.
bool Resources::Exists(std::string_view name) {
    if (!Paths::IsSafeRelative(name)) return false;
    const std::filesystem::path base = Paths::DataDir() / "resources" / std::string(name);
    auto present = [&](const std::string& ext) {
        std::filesystem::path f = base;
        // Appending keeps dots in the name: "Level 1.5" becomes "Level 1.5.json", where
        // replace_extension would give "Level 1.json".
        f += ext;
        std::error_code ec;
        return std::filesystem::is_regular_file(f, ec);
    };
    if (present(".json")) return true;
    for (auto& [ext, loader] : S().loaders)
        if (present(ext)) return true;
    return false;
}

std::shared_ptr<const Prefab> Resources::Load(std::string_view name) {
    if (!Paths::IsSafeRelative(name)) {
        Log::Error("refused resource name '" + std::string(name) +
                   "': resources are named inside data/resources (no absolute paths, no '..')");
        return nullptr;
    }
    auto& cache = S().cache;
    std::string key = "resource:" + std::string(name);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const std::filesystem::path base = Paths::DataDir() / "resources" / std::string(name);
    std::error_code ec;
    std::shared_ptr<const Prefab> result;
    std::filesystem::path json = base;
    json += ".json";
    if (std::filesystem::is_regular_file(json, ec)) {
        result = ReadPrefabFile(json, std::string(name));
    } else {
        // The first extension with a file decides, even if its loader answers null. A loader must
        // not call RegisterLoader, which could move the vector being walked.
        for (auto& [ext, loader] : S().loaders) {
            std::filesystem::path f = base;
            f += ext;
            if (std::filesystem::is_regular_file(f, ec)) {
                result = loader(f, std::string(name));
                break;
            }
        }
    }
    // Unlike in LoadPrefab, a failure is not remembered, so the next Load reads the file again.
    if (result) cache[key] = result;
    return result;
}

void Resources::RegisterLoader(const std::string& extension, Loader loader) {
    // The extension is appended as given, so it needs its dot.
    S().loaders.emplace_back(extension, std::move(loader));
}

void Resources::ClearCache() {
    // Templates still held elsewhere live on through their shared pointers; the loaders stay
    // registered.
    S().cache.clear();
}

}  // namespace ms
