/*
 * Keeps a device copy of each texture that is drawn and brings it up to date when it is bound.
 * Bind, BindCube and TargetOf all go through Updated, which replaces a copy of another store or
 * content kind and then calls the Update for the content. Bitmaps may arrive over several frames
 * within an allowance that all large ones share; video frames, targets and cubes are renewed in
 * one go when their revision changes. The copy hangs on the texture itself, and its sampling
 * decides which shader program Bind picks.
 */
#include "platform/graphics/texture_store.h"

#include <algorithm>
#include <optional>

#include "platform/graphics/plane_texture.h"

namespace orvale {
namespace {

// A bitmap up to this size always arrives whole, so that UI never flickers.
constexpr std::size_t kSmallBitmapBytes = 2048 * 2048 * 4;

void SetWrap(Texture::Wrap wrap) {
    // The value that is neither Clamp nor Repeat repeats across and clamps up and down.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap == Texture::Wrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

// One channel is grey; two are grey and alpha.
void SpreadGrey(int channels) {
    // Three and four channels already land where the shader reads them.
    if (channels > 2) return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_RED);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, channels == 2 ? GL_GREEN : GL_ONE);
}

}  // namespace

struct TextureStore::Copy : DeviceResource {
    // A large bitmap on its way.
    struct Arrival {
        // Has its full storage from the start, while the old picture stays in the planes.
        PlaneTexture texture;
        std::uint64_t revision;
        int rowsDone = 0;
    };

    // Tells which renderer made this copy.
    GlBinPtr bin;
    // The revision on show; for a bitmap it moves on only when the last row is in.
    std::uint64_t revision = 0;
    std::size_t contentKind = 0;
    // What is drawn until the first content is complete.
    Sampling sampling = Sampling::Black;
    std::array<PlaneTexture, 3> planes;
    std::optional<Arrival> arrival;
    std::optional<Framebuffer> target;
    PlaneTexture cube;
};

TextureStore::TextureStore(GlBinPtr bin, Shaders& shaders) : bin(std::move(bin)), shaders(shaders) {
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestSide);
}

TextureStore::Bound TextureStore::Bind(ShaderKind kind, const Texture* texture) {
    if (!texture) return {shaders.Use(kind, Sampling::White), true};
    // Has to come before the planes are bound: an upload binds its own texture to the active unit
    // and would displace them.
    const Copy& copy = Updated(*texture);
    const bool field = copy.sampling == Sampling::Picture && texture->meaning == Texture::Meaning::DistanceField;
    Program& program = shaders.Use(kind, field ? Sampling::DistanceField : copy.sampling);

    // Planes fill from the front, so the first empty one ends the loop. A render target has none,
    // and its colour texture is bound below.
    for (std::size_t unit = 0; unit < copy.planes.size() && copy.planes[unit]; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        copy.planes[unit].Bind();
        SetWrap(texture->wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                        texture->filter == Texture::Filter::Point ? GL_NEAREST : GL_LINEAR);
    }
    glActiveTexture(GL_TEXTURE0);
    if (copy.target) glBindTexture(GL_TEXTURE_2D, copy.target->ColorTexture());

    // The change of the field's value per texel: a spread of 4 gives 0.125.
    if (field) program.Set("fieldSlope", 0.5f / texture->fieldSpread);
    if (const auto* frame = std::get_if<std::shared_ptr<const VideoFrame>>(&texture->GetContent())) {
        program.Set("toRgb", (*frame)->toRgb);
        program.Set("yuvOffset", (*frame)->offset);
    }
    // Two and four channels carry alpha. A render target's empty plane has 0 channels and so
    // counts as having alpha too.
    const bool hasAlpha = copy.sampling == Sampling::Picture && copy.planes[0].Channels() % 2 == 0;
    return {program, !field && !hasAlpha};
}

bool TextureStore::BindCube(const Texture* texture) {
    if (!texture) return false;
    const Copy& copy = Updated(*texture);
    if (!copy.cube) return false;
    glActiveTexture(GL_TEXTURE0 + kCubeUnit);
    copy.cube.Bind();
    // Uploads and Bind work on the active unit, and unit 0 is where the other code here leaves it.
    glActiveTexture(GL_TEXTURE0);
    return true;
}

const Framebuffer* TextureStore::TargetOf(const Texture& texture) {
    const Copy& copy = Updated(texture);
    return copy.target ? &*copy.target : nullptr;
}

TextureStore::Copy& TextureStore::Updated(const Texture& texture) {
    const Texture::Content& content = texture.GetContent();
    const bool empty = texture.Width() <= 0 || texture.Height() <= 0;
    const std::size_t contentKind = empty ? 0 : content.index();
    auto* copy = static_cast<Copy*>(texture.deviceCopy.get());
    // A copy made with another bin belongs to another renderer, and one of another kind holds the
    // wrong objects; both start over, black.
    if (!copy || copy->bin != bin || copy->contentKind != contentKind) {
        texture.deviceCopy = std::make_unique<Copy>();
        copy = static_cast<Copy*>(texture.deviceCopy.get());
        copy->bin = bin;
        copy->contentKind = contentKind;
    }
    if (empty) return *copy;

    if (const auto* bitmap = std::get_if<std::shared_ptr<const Bitmap>>(&content)) {
        if (texture.beforeRead) texture.beforeRead();
        // Called on every use, even at an unchanged revision, because rows may have been amended
        // or a large bitmap may still be arriving.
        Update(*copy, texture, **bitmap);
    } else if (std::exchange(copy->revision, texture.Revision()) != texture.Revision()) {
        if (const auto* frame = std::get_if<std::shared_ptr<const VideoFrame>>(&content)) Update(*copy, **frame);
        if (const auto* target = std::get_if<Texture::Target>(&content)) Update(*copy, *target);
        if (const auto* faces = std::get_if<Texture::Cube>(&content)) Update(*copy, *faces);
    }
    return *copy;
}

void TextureStore::Update(Copy& copy, const Texture& texture, const Bitmap& bitmap) {
    const PlaneView plane = PlaneView::Of(bitmap);
    PlaneTexture& shown = copy.planes[0];
    const Texture::Rows amended = texture.TakeAmendedRows();
    // The picture is already on show, so rewriting the amended rows is enough.
    if (copy.revision == texture.Revision()) {
        if (amended.from >= amended.to) return;
        shown.Upload(plane, amended.from, amended.to);
        return shown.UpdateMipmaps();
    }

    // Making mipmaps cannot be spread over frames, and a large picture is seldom seen much reduced.
    const bool small = bitmap.pixels.size() <= kSmallBitmapBytes;
    const Mipmaps mipmaps = small && texture.filter == Texture::Filter::Mipmapped ? Mipmaps::Full : Mipmaps::None;
    if (!copy.arrival || copy.arrival->revision != texture.Revision()) {
        // A small bitmap is overwritten whole in this same call, so it can take over the texture
        // on show. A large one needs a second texture, or a half-filled picture would be seen.
        const bool reuse = small && shown.Fits(plane, mipmaps);
        copy.arrival = {reuse ? std::move(shown) : PlaneTexture(bin, GL_TEXTURE_2D, plane, mipmaps, largestSide),
                        texture.Revision()};
    }

    Copy::Arrival& arrival = *copy.arrival;
    const int rowsLeft = bitmap.height - arrival.rowsDone;
    // With 8 MiB left, a bitmap 8192 wide with 4 channels has a stride of 32768 and gets 256 rows,
    // so 4096 rows take 16 rounds. Once the allowance is spent, the count is 0 and the bitmap
    // waits for the next one.
    const int rows = small ? rowsLeft : static_cast<int>(std::min<std::size_t>(rowsLeft, allowance / plane.stride));
    if (!small) allowance -= rows * plane.stride;
    arrival.texture.Upload(plane, arrival.rowsDone, arrival.rowsDone + rows);
    arrival.rowsDone += rows;
    if (rows < rowsLeft) return;

    // Acts on the bound texture, which is the one that Upload has just written.
    SpreadGrey(plane.channels);
    arrival.texture.UpdateMipmaps();
    shown = std::move(arrival.texture);
    copy.arrival.reset();
    copy.sampling = Sampling::Picture;
    // From here on, calls with the same revision take the short way at the top.
    copy.revision = texture.Revision();
}

void TextureStore::Update(Copy& copy, const VideoFrame& frame) {
    const bool planar = frame.layout == VideoFrame::Layout::Planar;
    copy.sampling = planar ? Sampling::Planar : Sampling::SemiPlanar;
    for (int i = 0; i < (planar ? 3 : 2); ++i) {
        const VideoFrame::Plane& source = frame.planes[i];
        const PlaneView plane{source.data,
                              {source.width, source.height},
                              !planar && i == 1 ? 2 : 1,
                              static_cast<std::size_t>(source.stride)};
        // Frames of a steady size keep their textures; a change of size replaces them, as their
        // storage is fixed.
        if (!copy.planes[i].Fits(plane, Mipmaps::None))
            copy.planes[i] = PlaneTexture(bin, GL_TEXTURE_2D, plane, Mipmaps::None, largestSide);
        copy.planes[i].Upload(plane, 0, source.height);
    }
}

void TextureStore::Update(Copy& copy, Texture::Target target) {
    // A new revision makes a new framebuffer, so pointers from TargetOf do not outlast it.
    copy.target.emplace(bin, glm::min(PixelSize(target.width, target.height), largestSide));
    copy.sampling = Sampling::Picture;
}

void TextureStore::Update(Copy& copy, const Texture::Cube& faces) {
    const Bitmap& first = *faces[0];
    const auto likeFirst = [&](const std::shared_ptr<const Bitmap>& face) {
        // The height is compared with the first face's width, which also demands that the faces
        // are square.
        return face && face->width == first.width && face->height == first.width && face->format == first.format;
    };
    // Cleared first, so that faces that do not match leave no cube, and BindCube returns false
    // instead of showing the old one.
    copy.cube = {};
    if (!std::ranges::all_of(faces, likeFirst)) return;

    GLint largestFace = 0;
    // Cube faces have a limit of their own, apart from largestSide.
    glGetIntegerv(GL_MAX_CUBE_MAP_TEXTURE_SIZE, &largestFace);
    copy.cube = PlaneTexture(bin, GL_TEXTURE_CUBE_MAP, PlaneView::Of(first), Mipmaps::Full, largestFace);
    for (int face = 0; face < 6; ++face) copy.cube.Upload(PlaneView::Of(*faces[face]), 0, first.height, face);
    copy.cube.UpdateMipmaps();
}

}  // namespace orvale
