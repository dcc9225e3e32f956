/*
 * Turns a signal into a note for the frame loop and a wake-up for a watchdog thread. The handler
 * stores the signal in atomics and posts a semaphore; the watchdog sleeps on it, then gives the
 * frame until a deadline before EndNow ends the process. Uninstall posts the same semaphore with a
 * stop flag to end the thread. The semaphore has to exist before the handlers do and outlast them.
 */
#include "platform/app/ShutdownSignals.h"

#include <semaphore.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace ms {
namespace {

std::atomic<int> g_signal{0};
std::atomic<int> g_count{0};
std::atomic<bool> g_stopping{false};
sem_t g_wake;
std::thread g_watchdog;
bool g_installed = false;

std::mutex g_closesMutex;
std::map<int, std::function<void()>> g_closes;
int g_nextClose = 1;

static_assert(std::atomic<int>::is_always_lock_free, "the handler needs lock-free atomics");

// Only async-signal-safe calls here: the atomics and sem_post.
void OnSignal(int signo) {
    int none = 0;
    // Succeeds only from 0, so the first signal is the one kept: SIGINT followed by SIGTERM still
    // exits with 128 + 2 = 130.
    g_signal.compare_exchange_strong(none, signo);
    g_count.fetch_add(1);
    sem_post(&g_wake);
}

void Say(const std::string& text) {
    const ssize_t n = ::write(STDERR_FILENO, text.data(), text.size());
    (void)n;
}

[[noreturn]] void EndNow(const char* why) {
    const int signo = g_signal.load();
    {
        // Not waited for: a thread stuck with this lock would hang the exit, so the closes are
        // skipped then.
        std::unique_lock lock(g_closesMutex, std::try_to_lock);
        if (lock.owns_lock())
            for (auto& [id, close] : g_closes) close();
    }
    Say(std::string("moonstep: ") +
        (signo == SIGINT    ? "SIGINT"
         : signo == SIGTERM ? "SIGTERM"
                            : "signal") +
        ": " + why + "; exiting now\n");
    // Skips static destructors and atexit handlers, which could wait on the stuck frame.
    _exit(128 + signo);
}

void Watch(std::chrono::milliseconds grace) {
    // The first post is the first signal (or the stop request).
    while (sem_wait(&g_wake) != 0 && errno == EINTR) {
    }
    if (g_stopping.load()) return;
    timespec deadline{};
    clock_gettime(CLOCK_REALTIME, &deadline);
    // sem_timedwait wants tv_nsec below one second, so the excess is carried: 500000000 ns plus a
    // grace of 2000 ms is 2500000000, giving 2 s more and 500000000 ns.
    const long long ns = deadline.tv_nsec + static_cast<long long>(grace.count()) * 1000000LL;
    deadline.tv_sec += static_cast<time_t>(ns / 1000000000LL);
    deadline.tv_nsec = static_cast<long>(ns % 1000000000LL);
    for (;;) {
        // Checked before waiting, since both signals may have arrived before this thread woke.
        if (g_count.load() >= 2) EndNow("a second signal came before the frame ended");
        if (sem_timedwait(&g_wake, &deadline) == 0) {
            if (g_stopping.load()) return;
            continue;
        }
        if (errno == EINTR) continue;
        // The stop request may come just as the deadline passes.
        if (g_stopping.load()) return;
        EndNow(("the frame did not end within " + std::to_string(grace.count()) + " ms").c_str());
    }
}

}  // namespace

void ShutdownSignals::Install(std::chrono::milliseconds grace) {
    if (g_installed) return;
    g_installed = true;
    g_signal = 0;
    g_count = 0;
    g_stopping = false;
    sem_init(&g_wake, 0, 0);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    g_watchdog = std::thread([grace] {
        // The signals go to the other threads: this one must stay free to act.
        sigset_t block;
        sigemptyset(&block);
        sigaddset(&block, SIGTERM);
        sigaddset(&block, SIGINT);
        pthread_sigmask(SIG_BLOCK, &block, nullptr);
        Watch(grace);
    });
}

void ShutdownSignals::Uninstall() {
    if (!g_installed) return;
    // Set before the post, so the woken watchdog finds it and returns.
    g_stopping = true;
    sem_post(&g_wake);
    if (g_watchdog.joinable()) g_watchdog.join();
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sem_destroy(&g_wake);
    g_installed = false;
}

int ShutdownSignals::Received() {
    return g_signal.load();
}

int ShutdownSignals::AddEmergencyClose(std::function<void()> close) {
    std::lock_guard lock(g_closesMutex);
    // Ids count up from 1, so the map runs the closes in order of registration.
    g_closes[g_nextClose] = std::move(close);
    return g_nextClose++;
}

void ShutdownSignals::RemoveEmergencyClose(int id) {
    std::lock_guard lock(g_closesMutex);
    g_closes.erase(id);
}

}  // namespace ms
