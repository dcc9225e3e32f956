#pragma once
// Where the game's files are. Data paths in scenes, prefabs and levels are relative to the
// data folder; generated assets (synthesised sounds) live in the build's generated folder
// and are found under the same relative names.
#include <filesystem>
#include <optional>
#include <string_view>

namespace ms {

class Paths {
  public:
    // MOONSTEP_DATA_DIR if set, else the source tree's data/ (development builds), else
    // data/ beside the executable's folder.
    static const std::filesystem::path& DataDir();
    static const std::filesystem::path& GeneratedDir();
    static void SetDataDir(const std::filesystem::path& dir);

    // A relative asset path is safe when it is not absolute and has no ".." part.
    static bool IsSafeRelative(std::string_view path);
    // Resolves a relative asset path to an existing file in the data folder or the
    // generated folder; logs and answers nullopt for an unsafe path. A missing file
    // answers nullopt without a log line (callers say what was missing and why).
    static std::optional<std::filesystem::path> Resolve(std::string_view relative);
    // A path written inside a data file (a map's tileset or image), relative to the folder of
    // `referrer`. It may climb with ".." but must end inside the data folder (or the
    // generated folder), or inside the referrer's own folder when the referrer lies outside
    // both. The check is on the written path, not through links, so symlinked files inside
    // data/ keep working. Answers nullopt with `why` set when refused; logs nothing.
    static std::optional<std::filesystem::path> ResolveBeside(const std::filesystem::path& referrer,
                                                              std::string_view reference, std::string& why);
    // Resolve() remembered per name, for per-frame callers (drawing): the file system is
    // asked once per name. Answers the name itself when it resolves to nothing, so the
    // caller's own "missing file" message names it.
    static const std::string& ResolveCached(const std::string& relative);
};

}  // namespace ms
