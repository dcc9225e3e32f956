#pragma once
// Which OpenGL renderer the display offers ("llvmpipe (LLVM 15.0.6, 256 bits)", a GPU's
// name), asked in a short-lived child process so that this process never loads the GL
// driver just to read its name: on a machine without a GPU, a GL context on a software
// rasteriser costs about 60 MB that would stay with the game for nothing.
//
// Start() forks before SDL starts, so call it before SDL_Init and before any thread is
// made; the child opens its own connection to the display, answers through a pipe and
// ends. The answer is read when the window's renderer is chosen; the probe runs meanwhile.
// An X display that offers no direct rendering (no DRI2, DRI3 or NVIDIA GLX extension:
// Xvfb, a remote display, a server without a GPU driver) can only give GL on a software
// rasteriser, so there is no child at all: a child would cost as much memory as the GL
// driver, only for a while and in another process, but on the same machine.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

namespace ms {

class RendererProbe {
  public:
    RendererProbe() = default;
    ~RendererProbe();
    RendererProbe(RendererProbe&& other) noexcept;
    RendererProbe& operator=(RendererProbe&& other) noexcept;
    RendererProbe(const RendererProbe&) = delete;
    RendererProbe& operator=(const RendererProbe&) = delete;

    static RendererProbe Start();

    // The GL renderer string; nullopt when the display has no OpenGL, the child failed, or
    // no answer came within `timeout` (the child is then ended). Asks only once.
    std::optional<std::string> Result(std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));
    // Whether Start() found the display without direct rendering and asked nothing.
    bool NoDirectRendering() const { return noDirectRendering_; }

  private:
    void Reap(bool kill);

    pid_t child_ = -1;
    int fd_ = -1;
    bool noDirectRendering_ = false;
};

}  // namespace ms
