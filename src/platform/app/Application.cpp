/*
 * Holds the process-wide state that the run loop and the game share: the quit flag, the focus flag
 * with its listeners, the current window and the last address asked for. Quit only raises a flag,
 * which the loop reads between frames. NotifyFocus is where a focus change comes in and goes out
 * to the listeners. The globals have no locking.
 */
#include "platform/app/Application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <map>

#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"

extern char** environ;

namespace ms {
namespace {
bool g_quit = false;
bool g_openerEnabled = false;
std::string g_lastUrl;
bool g_focus = true;
std::map<int, std::function<void(bool)>> g_focusListeners;
int g_nextListener = 1;
IAppWindow* g_window = nullptr;
}  // namespace

void Application::SetWindow(IAppWindow* window) {
    // The window is borrowed, so whoever set it must set null before destroying it.
    g_window = window;
}
bool Application::CanSetFullscreen() {
    return g_window != nullptr;
}
bool Application::IsFullscreen() {
    return g_window && g_window->IsFullscreen();
}
bool Application::SetFullscreen(bool on) {
    if (!g_window) return false;
    const bool now = g_window->SetFullscreen(on);
    // Saved only when the window really reached the asked state; a switch that did not take leaves
    // the earlier choice in the settings.
    if (now == on && Engine::HasCurrent()) Engine::Current().settings().SetInt(kFullscreenKey, on ? 1 : 0);
    return now == on;
}

bool Application::HasFocus() {
    return g_focus;
}
void Application::NotifyFocus(bool focused) {
    if (g_focus == focused) return;
    g_focus = focused;
    // Calls go through a copy, because a listener may add or remove listeners and so change the
    // map during the loop. One removed in this round may still be called in it.
    auto listeners = g_focusListeners;
    for (auto& [id, l] : listeners) l(focused);
}
int Application::AddFocusListener(std::function<void(bool)> listener) {
    g_focusListeners[g_nextListener] = std::move(listener);
    // Ids count up from 1 and are not reused after a removal, so 0 can mean no listener.
    return g_nextListener++;
}
void Application::RemoveFocusListener(int id) {
    g_focusListeners.erase(id);
}

void Application::Quit() {
    g_quit = true;
}
bool Application::IsQuitting() {
    return g_quit;
}
void Application::ResetQuit() {
    g_quit = false;
}
void Application::SetOpenerEnabled(bool enabled) {
    g_openerEnabled = enabled;
}
const std::string& Application::LastOpenedURL() {
    return g_lastUrl;
}

bool Application::IsValidStoreURL(std::string_view url) {
    auto starts = [&](std::string_view p) { return url.substr(0, p.size()) == p; };
    if (!starts("https://") && !starts("http://")) return false;
    if (url.size() > 2048) return false;
    // Read as unsigned so that bytes of 0x80 and above, as in UTF-8 text, pass; as negative signed
    // values they would fall under the 0x20 test and be refused.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
    return true;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsValidStoreURL(url)) {
        Log::Warning("refused to open an address that is not a plain http(s) URL");
        return false;
    }
    // Kept before the opener is considered, so LastOpenedURL also answers in runs that open
    // nothing.
    g_lastUrl = std::string(url);
    if (!g_openerEnabled) {
        Log::Info("store page requested (not opened in this run)");
        return true;
    }
    std::string arg(url);
    char opener[] = "xdg-open";
    char* argv[] = {opener, arg.data(), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("could not start xdg-open to show the store page");
        return false;
    }
    // Reap it without blocking the frame: xdg-open returns quickly after handing over.
    int status;
    waitpid(pid, &status, WNOHANG);
    return true;
}

}  // namespace ms
