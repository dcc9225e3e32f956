#include "platform/resources/Paths.h"

#include <cstdlib>
#include <unordered_map>

#include "platform/log/Log.h"

namespace ms {
namespace {
std::filesystem::path& DataDirRef() {
    static std::filesystem::path dir = [] {
        if (const char* env = std::getenv("MOONSTEP_DATA_DIR"); env && *env) return std::filesystem::path(env);
#ifdef MOONSTEP_SOURCE_DIR
        std::filesystem::path src = std::filesystem::path(MOONSTEP_SOURCE_DIR) / "data";
        if (std::filesystem::exists(src)) return src;
#endif
        return std::filesystem::current_path() / "data";
    }();
    return dir;
}
}  // namespace

const std::filesystem::path& Paths::DataDir() { return DataDirRef(); }

const std::filesystem::path& Paths::GeneratedDir() {
    static std::filesystem::path dir = [] {
        if (const char* env = std::getenv("MOONSTEP_GENERATED_DIR"); env && *env) return std::filesystem::path(env);
#ifdef MOONSTEP_GENERATED_DIR
        return std::filesystem::path(MOONSTEP_GENERATED_DIR);
#else
        return DataDirRef() / ".." / "generated";
#endif
    }();
    return dir;
}

void Paths::SetDataDir(const std::filesystem::path& dir) { DataDirRef() = dir; }

bool Paths::IsSafeRelative(std::string_view path) {
    if (path.empty()) return false;
    std::filesystem::path p{std::string(path)};
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::optional<std::filesystem::path> Paths::Resolve(std::string_view relative) {
    if (!IsSafeRelative(relative)) {
        Log::Error("refused asset path '" + std::string(relative) +
                   "': paths must stay inside the data folder (no absolute paths, no '..')");
        return std::nullopt;
    }
    std::error_code ec;
    for (const auto& root : {DataDir(), GeneratedDir()}) {
        auto p = root / std::string(relative);
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

const std::string& Paths::ResolveCached(const std::string& relative) {
    static std::unordered_map<std::string, std::string> cache;
    auto it = cache.find(relative);
    if (it != cache.end()) return it->second;
    auto p = Resolve(relative);
    return cache.emplace(relative, p ? p->string() : relative).first->second;
}

}  // namespace ms
