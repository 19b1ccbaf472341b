// Which front end shows the machine: ZELMORA_FRONTEND, else the page when the
// program runs in one, else a window when the library has SDL2 and a display is
// there, else headless.
#include <cstdlib>
#include <string>

#include "zelmora/platform/headless/headless_frontend.h"
#include "zelmora/platform/pc.h"
#ifdef ZELMORA_HAVE_SDL
#include "zelmora/platform/sdl/sdl_frontend.h"
#endif
#ifdef __EMSCRIPTEN__
#include "zelmora/platform/web/web_frontend.h"
#endif

namespace pc {
namespace {

Frontend* Window() {
#ifdef ZELMORA_HAVE_SDL
  return CreateSdlFrontend();
#else
  return nullptr;
#endif
}

Frontend* Page() {
#ifdef __EMSCRIPTEN__
  return CreateWebFrontend();
#else
  return nullptr;
#endif
}

}  // namespace

Frontend* ChooseFrontend() {
  const char* name = std::getenv("ZELMORA_FRONTEND");
  const std::string wanted = name != nullptr ? name : "";
  if (wanted == "headless") return headless::Instance();
  if (wanted == "sdl") {
    Frontend* window = Window();
    if (window == nullptr) SettingError("ZELMORA_FRONTEND=sdl: no window can be opened (no SDL2 in this build, or no display)");
    return window;
  }
  if (wanted == "web") {
    Frontend* page = Page();
    if (page == nullptr) SettingError("ZELMORA_FRONTEND=web: there is no page (a build without emscripten, or not in a browser)");
    return page;
  }
  if (!wanted.empty()) SettingError("ZELMORA_FRONTEND: bad value '" + wanted + "' (expected sdl, web or headless)");
  if (Frontend* page = Page()) return page;
  const bool display = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
  Frontend* window = display ? Window() : nullptr;
  return window != nullptr ? window : headless::Instance();
}

}  // namespace pc
