/*
 * Settles two root folders, each on first use, and turns names written in assets into files under
 * them. Resolve takes names relative to the roots and refuses "..", while ResolveBeside takes
 * names relative to another file and judges where they end. ResolveCached puts a memory in front
 * of Resolve. SetDataDir belongs before the first lookups, since remembered answers are not looked
 * up again.
 */
#include "platform/resources/Paths.h"

#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "platform/log/Log.h"

namespace ms {
namespace {
std::filesystem::path& DataDirRef() {
    static std::filesystem::path dir = [] {
        // A variable set to the empty string counts as unset.
        if (const char* env = std::getenv("MOONSTEP_DATA_DIR"); env && *env)
            return std::filesystem::path(env);
#ifdef MOONSTEP_SOURCE_DIR
        // This path is fixed at build time, so it counts only if the folder exists where the
        // program runs.
        std::filesystem::path src = std::filesystem::path(MOONSTEP_SOURCE_DIR) / "data";
        if (std::filesystem::exists(src)) return src;
#endif
        return std::filesystem::current_path() / "data";
    }();
    return dir;
}
}  // namespace

const std::filesystem::path& Paths::DataDir() {
    return DataDirRef();
}

const std::filesystem::path& Paths::GeneratedDir() {
    static std::filesystem::path dir = [] {
        if (const char* env = std::getenv("MOONSTEP_GENERATED_DIR"); env && *env)
            return std::filesystem::path(env);
#ifdef MOONSTEP_GENERATED_DIR
        return std::filesystem::path(MOONSTEP_GENERATED_DIR);
#else
        // Worked out once from the data folder of that moment; a later SetDataDir does not move
        // it.
        return DataDirRef() / ".." / "generated";
#endif
    }();
    return dir;
}

void Paths::SetDataDir(const std::filesystem::path& dir) {
    DataDirRef() = dir;
}

bool Paths::IsSafeRelative(std::string_view path) {
    if (path.empty()) return false;
    std::filesystem::path p{std::string(path)};
    // On Windows "C:x" and "/x" both count as relative, yet joining them to a root would leave it,
    // so the root parts are asked for too.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Whole parts are compared: "a..b/c" passes, while "a/../b" is refused although it stays
    // inside.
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
    // The data folder comes first, so its file hides a generated one of the same name.
    for (const auto& root : {DataDir(), GeneratedDir()}) {
        auto p = root / std::string(relative);
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

namespace {
std::filesystem::path Absolute(const std::filesystem::path& p) {
    std::error_code ec;
    auto a = std::filesystem::absolute(p, ec);
    return (ec ? p : a).lexically_normal();
}

// Whether `p` is `root` or lies below it, comparing the written parts.
bool Within(const std::filesystem::path& p, const std::filesystem::path& root) {
    // Going part by part keeps "/g/data2/x" out of "/g/data", which a plain text prefix would let
    // in.
    auto r = root.begin(), q = p.begin();
    for (; r != root.end(); ++r, ++q) {
        if (r->empty()) continue;  // the trailing "" of "dir/"
        if (q == p.end() || *q != *r) return false;
    }
    return true;
}
}  // namespace

std::optional<std::filesystem::path> Paths::ResolveBeside(const std::filesystem::path& referrer,
                                                          std::string_view reference, std::string& why) {
    const std::filesystem::path written{std::string(reference)};
    if (reference.empty() || written.is_absolute() || written.has_root_name() ||
        written.has_root_directory()) {
        why = "refused path '" + std::string(reference) + "': paths in data files are relative to their file";
        return std::nullopt;
    }
    const std::filesystem::path folder = Absolute(referrer).parent_path();
    // From maps/a.tmj, "../tiles/t.png" becomes tiles/t.png in the data folder and passes;
    // "../../t.png" ends above it and is refused. Whether the target exists is not checked.
    const std::filesystem::path target = (folder / written).lexically_normal();
    std::vector<std::filesystem::path> roots{Absolute(DataDir()), Absolute(GeneratedDir())};
    if (!Within(folder, roots[0]) && !Within(folder, roots[1])) roots = {folder};
    for (const auto& root : roots)
        if (Within(target, root)) return target;
    why = "refused path '" + std::string(reference) + "': it leads outside the data folder";
    return std::nullopt;
}

const std::string& Paths::ResolveCached(const std::string& relative) {
    static std::unordered_map<std::string, std::string> cache;
    auto it = cache.find(relative);
    if (it != cache.end()) return it->second;
    auto p = Resolve(relative);
    // Misses are remembered too, so a file added later is not seen. The returned reference stays
    // good because map elements do not move on a rehash and none is erased.
    return cache.emplace(relative, p ? p->string() : relative).first->second;
}

}  // namespace ms
