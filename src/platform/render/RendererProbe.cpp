/*
 * Finds the name of the display's OpenGL renderer by forking a child that creates a GL context and
 * writes the name into a pipe. Start first lets MayRenderDirectly rule out displays where no child
 * is worth running, then forks. Result reads the pipe until the child closes it or time runs out,
 * then calls Reap. The destructor and move assignment use Reap too, so child_ and fd_ are given up
 * together.
 */
#include "platform/render/RendererProbe.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace ms {
namespace {

// The child's whole life: a hidden GL window, its renderer string, out through `fd`.
[[noreturn]] void AnswerAndExit(int fd) {
    // The fork copies the parent's signal handlers; the defaults let these signals simply end the
    // child.
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    int code = 1;
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
        using GetString = const unsigned char* (*)(unsigned int);
        auto getString =
            context ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
        constexpr unsigned int kGlRenderer = 0x1F01;
        // A failure in any step above ends in a null name: nothing is written, the pipe closes
        // empty and Result returns nullopt.
        const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
        if (name) {
            const size_t n = std::strlen(reinterpret_cast<const char*>(name));
            code = ::write(fd, name, n) == static_cast<ssize_t>(n) ? 0 : 1;
        }
    }
    // No clean-up: the process ends here and the display closes its side.
    _exit(code);
}

// False only when the X display is known to offer no direct rendering. Asks the X server
// through the system's libX11 (loaded for the question, as SDL loads it); anything it
// cannot tell (another video driver, no libX11, no display) leaves it to the child.
bool MayRenderDirectly() {
    if (const char* force = std::getenv("LIBGL_ALWAYS_SOFTWARE");
        force && *force && std::strcmp(force, "0") != 0)
        return false;
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && std::strcmp(driver, "x11") != 0)
        return true;
    if (!std::getenv("DISPLAY")) return true;
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (!x11) return true;
    using OpenDisplay = void* (*)(const char*);
    using QueryExtension = int (*)(void*, const char*, int*, int*, int*);
    using CloseDisplay = int (*)(void*);
    auto open = reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay"));
    auto query = reinterpret_cast<QueryExtension>(dlsym(x11, "XQueryExtension"));
    auto close = reinterpret_cast<CloseDisplay>(dlsym(x11, "XCloseDisplay"));
    bool may = true;
    if (open && query && close) {
        if (void* display = open(nullptr)) {
            may = false;
            int opcode = 0, event = 0, error = 0;
            for (const char* name : {"DRI3", "DRI2", "NV-GLX"})
                if (query(display, name, &opcode, &event, &error)) may = true;
            close(display);
        }
    }
    dlclose(x11);
    return may;
}

}  // namespace

RendererProbe::~RendererProbe() {
    Reap(true);
}

// The source is left with -1 in both fields, so its destructor neither kills the child nor closes
// a descriptor that now belongs here.
RendererProbe::RendererProbe(RendererProbe&& other) noexcept
    : child_(std::exchange(other.child_, -1)),
      fd_(std::exchange(other.fd_, -1)),
      noDirectRendering_(other.noDirectRendering_) {}

RendererProbe& RendererProbe::operator=(RendererProbe&& other) noexcept {
    if (this != &other) {
        Reap(true);
        child_ = std::exchange(other.child_, -1);
        fd_ = std::exchange(other.fd_, -1);
        noDirectRendering_ = other.noDirectRendering_;
    }
    return *this;
}

RendererProbe RendererProbe::Start() {
    RendererProbe probe;
    if (!MayRenderDirectly()) {
        probe.noDirectRendering_ = true;
        return probe;
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return probe;
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(fds[0]);
        AnswerAndExit(fds[1]);
    }
    ::close(fds[1]);
    // The write end is closed by now: a copy kept open here would hide the child's exit, and
    // Result would wait for its whole timeout.
    if (pid < 0) {
        ::close(fds[0]);
        return probe;
    }
    probe.child_ = pid;
    probe.fd_ = fds[0];
    return probe;
}

std::optional<std::string> RendererProbe::Result(std::chrono::milliseconds timeout) {
    if (fd_ < 0) return std::nullopt;
    std::string answer;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool complete = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The time left is worked out anew each round, so interruptions do not extend the wait:
        // after 1000 of 3000 ms, the next poll gets 2000.
        if (left.count() <= 0) break;
        pollfd p{fd_, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[256];
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            complete = true;  // the child closed its end: it has said all it will
            break;
        }
        // Tested before appending, so an answer holds at most 1023 + 256 = 1279 bytes. The rest is
        // read and dropped, which keeps the child from blocking on a full pipe.
        if (answer.size() < 1024) answer.append(buffer, static_cast<size_t>(n));
    }
    // After a complete answer the child is about to exit by itself and is just waited for;
    // otherwise it is killed.
    Reap(!complete);
    if (!complete || answer.empty()) return std::nullopt;
    return answer;
}

void RendererProbe::Reap(bool kill) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    // Needed before the kill: passing -1 would signal every process this one may signal. It also
    // makes a second call do nothing.
    if (child_ <= 0) return;
    if (kill) ::kill(child_, SIGKILL);
    int status = 0;
    while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
}

}  // namespace ms
