#pragma once
// The one reader of the game's JSON files (objects, Tiled maps and tilesets, input actions
// and overrides, sound recipes, layer names, animation controllers, scripted input). Data
// files are not trusted: a file is read up to a size cap, nesting is bounded before the
// parse (code that walks a document recurses), and nothing the parser throws escapes.
// Every refusal is one line of the form "file (line N): why" ("byte N" for files of one
// line), so each reader names faults the same way. Needs only the standard library and
// nlohmann-json (the sound tool builds it too); the callers log.
#include <cstddef>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace ms {

class JsonFile {
  public:
    // Larger than any level (a map of the largest size the Tiled reader accepts, as CSV,
    // is about 40 MB); a file beyond it is refused, not read into memory.
    static constexpr std::size_t kMaxBytes = 64u << 20;
    // Objects and arrays nested deeper than this are refused. The deepest shipped file
    // nests about ten levels.
    static constexpr int kMaxDepth = 200;

    // Reads and parses `file`; on any fault answers nullopt with `error` set to the
    // "file (line N): why" line. Logs nothing: the caller adds what it leaves out.
    static std::optional<nlohmann::json> Read(const std::filesystem::path& file, std::string& error);
    // Parses text already in memory; `name` stands for the file in the error line.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string_view name,
                                               std::string& error);
    // The file's bytes up to `maxBytes`; nullopt with `error` set when it cannot be read or
    // is longer (a device such as /dev/zero never ends).
    static std::optional<std::string> ReadText(const std::filesystem::path& file, std::string& error,
                                               std::size_t maxBytes = kMaxBytes);
};

}  // namespace ms
