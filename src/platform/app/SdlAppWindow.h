#pragma once
// The SDL window as the application changes it. Full screen is the desktop's own mode
// (no mode switch): the 1280x720 canvas is letterboxed into the screen as into any window.
#include "platform/app/Application.h"

struct SDL_Window;

namespace ms {

class SdlAppWindow : public IAppWindow {
  public:
    explicit SdlAppWindow(SDL_Window* window) : window_(window) {}
    // A video driver that refuses (the dummy one may) logs one warning and leaves the
    // window as it is.
    bool SetFullscreen(bool on) override;
    bool IsFullscreen() const override;

  private:
    SDL_Window* window_;
};

}  // namespace ms
