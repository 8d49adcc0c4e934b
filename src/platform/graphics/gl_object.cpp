/*
 * Separates the end of an owner from the deletion of its GL name: a destructor merely puts the
 * name into the shared bin, and Empty deletes it later, where the context is current.
 */
#include "platform/graphics/gl_object.h"

#include "runtime/core/contract.h"

namespace orvale {

void GlBin::Add(GlKind kind, GLuint name) {
    const std::scoped_lock lock(mutex);
    dropped.emplace_back(kind, name);
}

void GlBin::Empty() {
    const std::scoped_lock lock(mutex);
    for (const auto& [kind, name] : dropped) {
        switch (kind) {
            case GlKind::Texture: glDeleteTextures(1, &name); break;
            case GlKind::Buffer: glDeleteBuffers(1, &name); break;
            case GlKind::VertexArray: glDeleteVertexArrays(1, &name); break;
            case GlKind::Framebuffer: glDeleteFramebuffers(1, &name); break;
            case GlKind::Renderbuffer: glDeleteRenderbuffers(1, &name); break;
            case GlKind::Program: glDeleteProgram(name); break;
            case GlKind::Shader: glDeleteShader(name); break;
        }
    }
    // GL may hand out a deleted name again, so a name left in the list would delete a stranger's
    // object next time.
    dropped.clear();
}

GlObject::GlObject(GlBinPtr bin, GlKind kind) : bin(std::move(bin)), kind(kind) {
    // Creating a shader takes a stage, which this constructor has no parameter for; shaders come
    // in through the adopting one.
    ORVALE_ASSERT(kind != GlKind::Shader);
    switch (kind) {
        case GlKind::Texture: glGenTextures(1, &name); break;
        case GlKind::Buffer: glGenBuffers(1, &name); break;
        case GlKind::VertexArray: glGenVertexArrays(1, &name); break;
        case GlKind::Framebuffer: glGenFramebuffers(1, &name); break;
        case GlKind::Renderbuffer: glGenRenderbuffers(1, &name); break;
        case GlKind::Program: name = glCreateProgram(); break;
        case GlKind::Shader: break;
    }
}

GlObject& GlObject::operator=(GlObject&& other) noexcept {
    // After the swap `other` holds the former object and bins it when it is destroyed.
    std::swap(bin, other.bin);
    std::swap(kind, other.kind);
    std::swap(name, other.name);
    return *this;
}

GlObject::~GlObject() {
    // An empty object may have no bin, so the name is tested first.
    if (name != 0) bin->Add(kind, name);
}

}  // namespace orvale
