#pragma once
// What the game may ask of the application: to quit, to open a store page in the
// desktop's browser, or to show its window full screen.
#include <functional>
#include <string>
#include <string_view>

namespace ms {

// The window as the application may change it (the SDL window in a windowed run, a fake in
// tests). Both calls answer whether the window is full screen afterwards / now.
class IAppWindow {
  public:
    virtual ~IAppWindow() = default;
    virtual bool SetFullscreen(bool on) = 0;
    virtual bool IsFullscreen() const = 0;
};

class Application {
  public:
    static void Quit();
    static bool IsQuitting();
    static void ResetQuit();

    // Only http(s) addresses are opened, handed to the desktop's opener as one argument
    // (never through a shell). Headless runs and tests only log the request. Returns
    // whether the address was accepted.
    static bool OpenURL(std::string_view url);
    static void SetOpenerEnabled(bool enabled);
    static const std::string& LastOpenedURL();

    static bool IsValidStoreURL(std::string_view url);

    // Window focus; the game pauses when it goes (listeners are called on the main thread
    // from the input step of the frame).
    static bool HasFocus();
    static void NotifyFocus(bool focused);
    static int AddFocusListener(std::function<void(bool focused)> listener);
    static void RemoveFocusListener(int id);

    // Full screen. Only a run with a window has one to change: headless (and a platform
    // without windows) CanSetFullscreen() is false, SetFullscreen does nothing and
    // IsFullscreen() is false. A change the window made is remembered as the player's
    // choice under kFullscreenKey in the running engine's settings store, so the next start
    // opens the same way (unless its command line says otherwise). Returns whether the
    // window is now as asked.
    static constexpr const char* kFullscreenKey = "fullScreen";
    static void SetWindow(IAppWindow* window);  // null: no window
    static bool CanSetFullscreen();
    static bool SetFullscreen(bool on);
    static bool IsFullscreen();
};

}  // namespace ms
