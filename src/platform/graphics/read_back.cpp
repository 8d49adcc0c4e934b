/*
 * Copies a surface to memory without stalling: the constructor queues the copy into a buffer and
 * sets a fence behind it, Arrived polls that fence, and Take maps the buffer.
 */
#include "platform/graphics/read_back.h"

#include <cstring>

#include "runtime/core/log.h"

namespace orvale {

ReadBack::ReadBack(const GlBinPtr& bin, const Surface& surface) : size(surface.size), buffer(bin, GlKind::Buffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer.Name());
    glBufferData(GL_PIXEL_PACK_BUFFER, GLsizeiptr{4} * size.x * size.y, nullptr, GL_STREAM_READ);
    // With a pack buffer bound, the null pointer is an offset into it, so the call need not wait
    // for the pixels.
    glReadPixels(surface.origin.x, surface.origin.y, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    fence.reset(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    // Arrived polls without flushing, so the fence has to be sent off here.
    glFlush();
}

bool ReadBack::Arrived() const {
    return glClientWaitSync(fence.get(), 0, 0) != GL_TIMEOUT_EXPIRED;
}

Bitmap ReadBack::Take() const {
    Bitmap bitmap = Bitmap::Blank(size.x, size.y);
    const auto bytes = static_cast<GLsizeiptr>(bitmap.pixels.size());
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer.Name());
    if (const void* pixels = glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, bytes, GL_MAP_READ_BIT)) {
        std::memcpy(bitmap.pixels.data(), pixels, bitmap.pixels.size());
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    } else {
        // The caller then gets the blank bitmap.
        Log::Error("glMapBufferRange failed with 0x{:X}", glGetError());
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    return bitmap;
}

}  // namespace orvale
