#pragma once

#include <map>
#include <optional>

#include "runtime/core/request.h"
#include "runtime/graphics/texture.h"
#include "sharing/pictures/network_texture_message.h"
#include "sharing/pictures/split_and_combine.h"

namespace orvale::inline Brookvane::inline Network {

// Collects one sender's chunks. A complete picture is inflated and decoded once, in the background; of those that
// complete meanwhile only the newest waits its turn. A damaged picture changes nothing.
class NetworkTextureBinary {
public:
    explicit NetworkTextureBinary(int connectionId) : connectionId(connectionId) {}

    // A chunk of another picture drops the one that is partly collected.
    void Entry(const NetworkTextureMessage& msg);
    // Once a frame: takes over what has been decoded.
    void Update();
    void Clear() { *this = NetworkTextureBinary(connectionId); }

    int GetConnectionId() const { return connectionId; }
    // The JPEG or PNG of the last good picture; empty before the first.
    const Bytes& GetBytes() const { return bytes; }
    // That picture's id, until a chunk of the next one arrives.
    const std::string& GetTextureId() const { return textureId; }
    // That picture; none before the first.
    const TexturePtr& GetTexture() const { return texture; }
    bool Decoding() const { return decoding.has_value(); }

private:
    struct Complete {
        std::string id;
        std::vector<Bytes> pieces;
    };
    struct Job {
        std::string id;
        Request<Result<SplitAndCombine::Decoded>> request;
    };

    bool HasRoomFor(const NetworkTextureMessage& msg) const;
    void DecodeNext();
    void Accept(SplitAndCombine::Decoded decoded, const std::string& id);

    int connectionId;
    std::string messageId;
    std::map<int, Bytes> values;
    std::optional<Complete> waiting;
    std::optional<Job> decoding;

    Bytes bytes;
    std::string textureId;
    TexturePtr texture;
};

}  // namespace orvale::inline Brookvane::inline Network
