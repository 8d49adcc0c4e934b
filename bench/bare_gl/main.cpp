// The yardstick of the start-up time: clears one off-screen frame, and prints the monotonic clock in nanoseconds.
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <chrono>
#include <iostream>

int main() {
    const EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (!eglInitialize(display, nullptr, nullptr)) return 1;
    constexpr EGLint kVersion[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    // No config is chosen, since the context never gets an EGL surface whose format it would have
    // to match.
    const EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kVersion);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) return 1;

    // With no surface current there is no default framebuffer, so the clear needs this
    // renderbuffer as its target.
    GLuint color = 0;
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 1280, 720);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glClear(GL_COLOR_BUFFER_BIT);
    // Waits until the clear has completed; otherwise the clock could be read while it is still
    // queued.
    glFinish();

    // Dividing by one nanosecond gives a plain count, meaningful only as a difference from another
    // reading of the same clock.
    std::cout << std::chrono::steady_clock::now().time_since_epoch() / std::chrono::nanoseconds(1) << '\n';
}
