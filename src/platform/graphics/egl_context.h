#pragma once

#include <memory>

#include "platform/graphics/gl_context.h"
#include "runtime/core/result.h"

namespace orvale {

// A context without a window or a display server; it draws into framebuffers only.
class EglContext : public GlContext {
public:
    // An EGLDisplay, an EGLConfig and an EGLContext.
    struct Handles {
        void* display;
        void* config;
        void* context;
    };

    static Result<std::unique_ptr<EglContext>> Create();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;
    ~EglContext() override;

    void MakeCurrent() override;
    const Handles& GetHandles() const { return handles; }

private:
    explicit EglContext(Handles handles) : handles(handles) {}

    Handles handles;
};

}  // namespace orvale
