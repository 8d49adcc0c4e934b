#pragma once

#include <cstddef>
#include <vector>

#include "platform/graphics/gl_object.h"

namespace orvale {

inline void SetCapability(GLenum capability, bool enabled) {
    enabled ? glEnable(capability) : glDisable(capability);
}

// Leaves the buffer bound.
template <class Element>
void FillBuffer(GLenum target, const GlObject& buffer, const std::vector<Element>& elements, GLenum usage) {
    glBindBuffer(target, buffer.Name());
    glBufferData(target, static_cast<GLsizeiptr>(elements.size() * sizeof(Element)), elements.data(), usage);
}

// GL takes an offset into the bound buffer in the guise of a pointer.
inline const void* BufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

template <class Vertex>
void SetAttribute(GLuint location, int floats, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, floats, GL_FLOAT, false, sizeof(Vertex), BufferOffset(offset));
}

}  // namespace orvale
