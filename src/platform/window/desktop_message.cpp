#include "platform/window/desktop_message.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace orvale {

bool ShowDesktopMessage(std::string_view title, std::string_view message) {
    // Without either, every way of showing it would fail, some of them noisily on standard error.
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY")) return false;
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, std::string(title).c_str(), std::string(message).c_str(),
                                    nullptr) == 0;
}

}  // namespace orvale
