/*
 * Builds an OpenGL ES 3 context on Mesa's surfaceless platform, checking each step before the next
 * one uses its result.
 */
#include "platform/graphics/egl_context.h"

#define EGL_NO_X11
#include <epoxy/egl.h>

namespace orvale {
namespace {

// Call it straight after the failure: eglGetError tells only of the latest EGL call on this
// thread.
Error Failed(const char* call) {
    return Fail("{} failed with 0x{:X}", call, eglGetError());
}

}  // namespace

Result<std::unique_ptr<EglContext>> EglContext::Create() {
    // EGL_NO_DISPLAY asks for the client extensions, which can be queried before there is a
    // display.
    if (!epoxy_has_egl() || !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
        return Fail("EGL offers no surfaceless platform");

    // The display is one for the whole process, so no context may terminate it.
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr);
    if (!eglInitialize(display, nullptr, nullptr)) return Failed("eglInitialize");
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return Failed("eglBindAPI");

    // Without an entry for the surface type EGL would ask for EGL_WINDOW_BIT, and there are no
    // windows here.
    constexpr EGLint kWanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // EGL counts a search without a match as a success, so the count needs a check of its own.
    if (!eglChooseConfig(display, kWanted, &config, 1, &count) || count == 0) return Failed("eglChooseConfig");

    constexpr EGLint kVersion[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, kVersion);
    if (context == EGL_NO_CONTEXT) return Failed("eglCreateContext");
    return std::unique_ptr<EglContext>(new EglContext({display, config, context}));
}

EglContext::~EglContext() {
    // EGL puts off destroying a context for as long as it is current, so it is released first.
    if (eglGetCurrentContext() == handles.context)
        eglMakeCurrent(handles.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(handles.display, handles.context);
}

void EglContext::MakeCurrent() {
    if (eglGetCurrentContext() == handles.context) return;
    const bool made = eglMakeCurrent(handles.display, EGL_NO_SURFACE, EGL_NO_SURFACE, handles.context);
    ORVALE_ASSERT(made);
}

}  // namespace orvale
