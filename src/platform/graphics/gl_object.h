#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace orvale {

enum class GlKind { Texture, Buffer, VertexArray, Framebuffer, Renderbuffer, Program, Shader };

// The objects of one context whose owners are gone. What is still here when the context ends goes with it.
class GlBin {
public:
    // From any thread.
    void Add(GlKind kind, GLuint name);
    // With the context current.
    void Empty();

private:
    std::mutex mutex;
    std::vector<std::pair<GlKind, GLuint>> dropped;
};

using GlBinPtr = std::shared_ptr<GlBin>;

// Owns a GL object. It may be dropped on any thread, and after its context.
class GlObject {
public:
    GlObject() = default;
    // Generates an object of any kind but a shader.
    GlObject(GlBinPtr bin, GlKind kind);
    GlObject(GlBinPtr bin, GlKind kind, GLuint adopted) : bin(std::move(bin)), kind(kind), name(adopted) {}
    GlObject(GlObject&& other) noexcept { *this = std::move(other); }
    GlObject& operator=(GlObject&& other) noexcept;
    ~GlObject();

    GLuint Name() const { return name; }
    explicit operator bool() const { return name != 0; }

private:
    GlBinPtr bin;
    GlKind kind = GlKind::Texture;
    GLuint name = 0;
};

}  // namespace orvale
