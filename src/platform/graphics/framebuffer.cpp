/*
 * Allocates the colour texture and the depth buffer, then joins them in a framebuffer and clears
 * its colour, all in the constructor, which needs a current context.
 */
#include "platform/graphics/framebuffer.h"

namespace orvale {

Framebuffer::Framebuffer(const GlBinPtr& bin, PixelSize size)
    : size(size), color(bin, GlKind::Texture), depth(bin, GlKind::Renderbuffer), framebuffer(bin, GlKind::Framebuffer) {
    glBindTexture(GL_TEXTURE_2D, color.Name());
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
    // The default filter chooses among mipmaps, and this texture has a single level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, depth.Name());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);

    // One may be made in the middle of a pass, whose framebuffer must stay bound.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Name());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color.Name(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth.Name());
    constexpr GLfloat kOpaqueBlack[] = {0, 0, 0, 1};
    // New storage has undefined contents, so this makes a picture that is sampled before its first
    // drawing black. The depth buffer is not cleared here.
    glClearBufferfv(GL_COLOR, 0, kOpaqueBlack);
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
}

}  // namespace orvale
