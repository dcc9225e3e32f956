/*
 * Switches the SDL window's mode and reads the state back from SDL's own flags, keeping no copy.
 */
#include "platform/app/SdlAppWindow.h"

#include <SDL.h>

#include <string>

#include "platform/log/Log.h"

namespace ms {

bool SdlAppWindow::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("the window cannot ") + (on ? "go full screen" : "leave full screen") +
                     ": " + SDL_GetError());
    // After a refused switch this is the mode still in force.
    return IsFullscreen();
}

bool SdlAppWindow::IsFullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

}  // namespace ms
