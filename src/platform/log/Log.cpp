/*
 * Stores and forwards debug log lines. The shared `LogState` behind `State()` holds the capture,
 * the quiet flag and the lines of the current frame, with one mutex guarding them. `Info`,
 * `Warning` and `Error` all go through `Write`, which stores the line, hands it to the capture and
 * then, unless quiet, passes it to SDL. `LogCapture` swaps itself in as the capture while it lives
 * and puts the earlier one back at its end.
 */
#include "platform/log/Log.h"

#include <SDL.h>

#include <mutex>

namespace ms {
namespace {

struct LogState {
    std::mutex mutex;
    Log::Capture capture;
    std::vector<LogLine> frameLines;
    bool quiet = false;
};

// A function-local static is built on first use, so code that logs during static initialisation
// still finds a constructed state.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    Capture capture;
    bool quiet;
    {
        LogState& s = State();
        std::lock_guard lock(s.mutex);
        s.frameLines.push_back({level, std::string(text)});
        // The trace keeps a frame's lines; a run without a trace must not grow forever.
        if (s.frameLines.size() > 4096) s.frameLines.erase(s.frameLines.begin(), s.frameLines.begin() + 2048);
        // Copied out so that the callback runs after the lock is released; the mutex is not
        // recursive, and a callback that called back into `Log` would otherwise deadlock.
        capture = s.capture;
        quiet = s.quiet;
    }
    if (capture) capture(level, text);
    if (quiet) return;
    // A `string_view` need not end in a null character, which `%s` requires.
    std::string line(text);
    switch (level) {
        case LogLevel::Info:
            SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "%s", line.c_str());
            break;
        case LogLevel::Warning:
            SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%s", line.c_str());
            break;
        case LogLevel::Error:
            SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%s", line.c_str());
            break;
    }
}

void Log::SetCapture(Capture capture) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.capture = std::move(capture);
}

std::vector<LogLine> Log::TakeFrameLines() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<LogLine> out;
    // Swapping empties the shared list without copying its strings, which keeps the time under the
    // lock short.
    out.swap(s.frameLines);
    return out;
}

void Log::SetQuiet(bool quiet) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

LogCapture::LogCapture() {
    {
        // The inner scope ends the lock before `SetCapture` takes the same mutex.
        LogState& s = State();
        std::lock_guard lock(s.mutex);
        previous_ = s.capture;
    }
    Log::SetCapture([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    // Nested captures must end in reverse order of creation, or a stale callback is reinstated.
    // While the inner one is active, the outer one collects nothing.
    Log::SetCapture(previous_);
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.level == level) ++n;
    return n;
}

int LogCapture::CountContaining(std::string_view needle) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.text.find(needle) != std::string::npos) ++n;
    return n;
}

}  // namespace ms
