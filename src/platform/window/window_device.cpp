/*
 * Opens an SDL window with an OpenGL ES 3.0 context and runs it as a Device. OpenWindow hands the
 * device over only once Open has succeeded. In a frame, Poll has WindowInput measure the window,
 * feeds it the queued events, and passes quit, focus and minimising on to the World; Present then
 * draws the display and swaps. An event that MustWait holds back stays in the device until the
 * next Poll.
 */
#include "platform/window/window_device.h"

#include <SDL.h>

#include "platform/window/window_input.h"

namespace orvale {
namespace {

Error Failed(const char* call) {
    return Fail("{}: {}", call, SDL_GetError());
}

// Input keeps no order within a frame. So that a slow frame does not move a click, or put text before the Tab that
// preceded it, such an event waits for the next frame.
bool MustWait(const SDL_Event& event, const Input& input) {
    switch (event.type) {
        // A key that KeyOf does not map leaves no keystroke, so a letter typed alone goes through
        // at once. Space is mapped, so the text that it types after its keystroke waits a frame.
        case SDL_TEXTINPUT: return !input.keystrokes.empty();
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN: return input.mouse.primary.pressed || input.mouse.primary.released;
        default: return false;
    }
}

struct SdlLifetime {
    ~SdlLifetime() { SDL_Quit(); }
};

class WindowDevice : public Device, private GlContext {
public:
    Result<> Open() {
        // SDL chooses its video driver inside SDL_Init, so the hints have to be set before it.
        SetHints();
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail("there is no display to open a window on ({})", SDL_GetError());

        // These attributes affect only what is created after them, so they precede the window and
        // its context.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
            SDL_GL_SetAttribute(channel, 8);
        window.reset(SDL_CreateWindow("Orvale", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        if (!window) return Failed("SDL_CreateWindow");
        SDL_SetWindowMinimumSize(window.get(), 320, 180);

        context.reset(SDL_GL_CreateContext(window.get()));
        if (!context) return Failed("SDL_GL_CreateContext");
        SDL_GL_SetSwapInterval(1);
        windowInput.emplace(*window);
        return {};
    }

private:
    static void SetHints() {
        // Left to itself, SDL falls back on drivers whose windows nobody can see, and Wayland complains aloud.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        // SDL then leaves SIGINT and SIGTERM alone instead of turning them into SDL_QUIT.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    }

    GlContext& Context() override { return *this; }
    void MakeCurrent() override { SDL_GL_MakeCurrent(window.get(), context.get()); }

    void Poll(World& world, Input& input) override {
        windowInput->BeginFrame(input);
        // The held event is older than what is left in SDL's queue, so it goes first. The exchange
        // empties the slot, which the loop below may fill again.
        if (waiting) windowInput->Handle(*std::exchange(waiting, std::nullopt), input);
        for (SDL_Event event; SDL_PollEvent(&event);) {
            if (MustWait(event, input)) {
                // Later events stay in SDL's queue behind this one, so their order survives into
                // the next frame.
                waiting = event;
                return;
            }
            windowInput->Handle(event, input);
            if (event.type == SDL_QUIT) world.RequestQuit();
            if (event.type == SDL_WINDOWEVENT) TellWorld(event.window, world);
        }
    }

    static void TellWorld(const SDL_WindowEvent& event, World& world) {
        switch (event.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: return world.SetFocused(true);
            case SDL_WINDOWEVENT_FOCUS_LOST: return world.SetFocused(false);
            case SDL_WINDOWEVENT_MINIMIZED: return world.SetPaused(true);
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_RESTORED: return world.SetPaused(false);
            default: return;
        }
    }

    void Present(Renderer& renderer) override {
        if (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_MINIMIZED) return;
        renderer.DrawDisplay({.size = State<Input>().screenSize});
        SDL_GL_SwapWindow(window.get());
    }

    // Members are destroyed from last to first. With this one declared first, SDL_Quit runs after
    // the sensor, the context and the window are gone, also when Open fails half way.
    SdlLifetime sdl;
    CHandle<SDL_Window, SDL_DestroyWindow> window;
    CHandle<void, SDL_GL_DeleteContext> context;
    std::optional<WindowInput> windowInput;
    std::optional<SDL_Event> waiting;
};

}  // namespace

Result<std::unique_ptr<Device>> OpenWindow() {
    auto device = std::make_unique<WindowDevice>();
    if (const Result<> opened = device->Open(); !opened) return opened.Failure();
    return std::unique_ptr<Device>(std::move(device));
}

}  // namespace orvale
