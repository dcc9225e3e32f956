#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace ms::fuzz {

const std::filesystem::path& Scratch() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("moonstep-fuzz-" + std::to_string(getpid()));
        std::error_code ec;
        std::filesystem::remove_all(d, ec);
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

void Init() {
    static const bool done = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        // Every input provokes error lines; writing them would be most of the run's cost.
        Log::SetQuiet(true);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Scratch(), ec);
        });
        return true;
    }();
    (void)done;
}

std::filesystem::path WriteInput(const std::uint8_t* data, std::size_t size, const std::string& name) {
    const auto file = Scratch() / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

Engine& TheEngine() {
    // Never destroyed: libFuzzer ends the process with exit(), after the object registry's
    // own statics may already be gone.
    static Engine* engine = [] {
        Time::Reset();
        EngineOptions options;
        options.headless = true;
        options.saveDir = Scratch() / "save";
        return new Engine(options);
    }();
    return *engine;
}

}  // namespace ms::fuzz
