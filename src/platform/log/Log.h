#pragma once
// The debug log: three levels, written through SDL's log. Lines are for developers and
// never shown to the player; nothing secret (values of saved progress, identifiers of
// outside services) is ever written here.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ms {

enum class LogLevel { Info, Warning, Error };

const char* ToString(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // A capture sees every line before it reaches SDL's log; tests install one to read
    // what was said. Passing an empty function removes it.
    using Capture = std::function<void(LogLevel, std::string_view)>;
    static void SetCapture(Capture capture);

    // Lines said since the last call, for the per-frame trace.
    static std::vector<LogLine> TakeFrameLines();

    // Quiet mode keeps lines out of stderr (tests that provoke errors on purpose).
    static void SetQuiet(bool quiet);
};

// Collects log lines for the lifetime of the object; restores the previous capture after.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    int Count(LogLevel level) const;
    // Number of lines containing `needle` (at any level).
    int CountContaining(std::string_view needle) const;
    bool Contains(std::string_view needle) const { return CountContaining(needle) > 0; }
    void Clear() { lines_.clear(); }

  private:
    std::vector<LogLine> lines_;
    Log::Capture previous_;
};

}  // namespace ms
