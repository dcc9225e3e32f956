#pragma once
// What the game may ask of the application: to quit, or to open a store page in the
// desktop's browser.
#include <functional>
#include <string>
#include <string_view>

namespace ms {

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
};

}  // namespace ms
