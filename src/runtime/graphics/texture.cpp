/*
 * Keeps a texture's size and revision in step with its content, and gathers the rows amended in
 * place until they are taken.
 */
#include "runtime/graphics/texture.h"

#include <algorithm>

namespace orvale {
namespace {

struct SizeOf {
    glm::ivec2 operator()(std::monostate) const { return {0, 0}; }
    glm::ivec2 operator()(const std::shared_ptr<const Bitmap>& bitmap) const { return {bitmap->width, bitmap->height}; }
    glm::ivec2 operator()(const std::shared_ptr<const VideoFrame>& frame) const {
        return {frame->Width(), frame->Height()};
    }
    glm::ivec2 operator()(Texture::Target target) const { return {target.width, target.height}; }
    // A cube is measured by its first face alone, which must not be null.
    glm::ivec2 operator()(const Texture::Cube& faces) const { return (*this)(faces[0]); }
};

}  // namespace

void Texture::Set(Content value) {
    content = std::move(value);
    size = std::visit(SizeOf{}, content);
    ++revision;
}

void Texture::Amend(Rows rows) {
    // An empty range means that nothing is pending. Otherwise one range spans both and the gap
    // between: 2 to 5 and 9 to 12 become 2 to 12.
    const bool first = amended.from >= amended.to;
    amended = first ? rows : Rows{std::min(amended.from, rows.from), std::max(amended.to, rows.to)};
}

}  // namespace orvale
