#pragma once

#include <optional>
#include <type_traits>

#include "platform/c_handle.h"
#include "platform/graphics/gl_object.h"
#include "platform/graphics/surface.h"
#include "runtime/graphics/bitmap.h"

namespace orvale {

// A copy of a surface on its way from the device. Every call, the destructor too, needs the context current.
class ReadBack {
public:
    ReadBack(const GlBinPtr& bin, const Surface& surface);

    bool Arrived() const;
    // Rgba8. Waits when the copy has not arrived.
    Bitmap Take() const;

private:
    static void DeleteFence(GLsync fence) { glDeleteSync(fence); }

    PixelSize size;
    GlObject buffer;
    CHandle<std::remove_pointer_t<GLsync>, DeleteFence> fence;
};

}  // namespace orvale
