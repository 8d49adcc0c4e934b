#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "runtime/graphics/bitmap.h"
#include "runtime/graphics/video_frame.h"

namespace orvale {

// What the renderer keeps for a texture or a mesh; it goes with its owner.
class DeviceResource {
public:
    virtual ~DeviceResource() = default;
};

// A picture that the renderer can sample, shared by ownership. Coordinates run from (0, 0) at the top left to (1, 1)
// at the bottom right, for every kind of content. Main loop only.
class Texture {
public:
    // What a camera draws into.
    struct Target {
        int width = 0;
        int height = 0;
    };
    // Square faces in the order +x, -x, +y, -y, +z, -z.
    using Cube = std::array<std::shared_ptr<const Bitmap>, 6>;
    // A texture without content draws as opaque black.
    using Content =
        std::variant<std::monostate, std::shared_ptr<const Bitmap>, std::shared_ptr<const VideoFrame>, Target, Cube>;

    enum class Wrap { Clamp, Repeat, RepeatAcross };
    // Point keeps the pixels of an enlarged picture square.
    enum class Filter { Linear, Mipmapped, Point };
    // A distance field has one channel: 0.5 on the outline of a shape, more inside it.
    enum class Meaning { Picture, DistanceField };

    struct Rows {
        int from = 0;
        int to = 0;
    };

    Texture() = default;
    explicit Texture(Content initial) { Set(std::move(initial)); }
    explicit Texture(Bitmap bitmap) { Set(std::move(bitmap)); }

    void Set(Content value);
    void Set(Bitmap bitmap) { Set(std::make_shared<const Bitmap>(std::move(bitmap))); }
    const Content& GetContent() const { return content; }
    bool HasContent() const { return content.index() != 0; }
    // Changes with every Set, so the renderer knows when to upload.
    std::uint64_t Revision() const { return revision; }

    // The owner of the bitmap has changed these rows in place; the renderer uploads no more than them.
    void Amend(Rows rows);
    Rows TakeAmendedRows() const { return std::exchange(amended, {}); }

    int Width() const { return size.x; }
    int Height() const { return size.y; }

    std::string name;
    Wrap wrap = Wrap::Clamp;
    Filter filter = Filter::Linear;
    Meaning meaning = Meaning::Picture;
    // For a distance field: over how many texels it runs from 0.5 to 0.
    float fieldSpread = 4;
    mutable std::unique_ptr<DeviceResource> deviceCopy;
    // Where the owner still has rows of the bitmap to write, the renderer calls this before it reads them; it writes
    // them and amends them.
    std::function<void()> beforeRead;

private:
    Content content;
    glm::ivec2 size{0};
    std::uint64_t revision = 0;
    mutable Rows amended;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace orvale
