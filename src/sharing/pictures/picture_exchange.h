#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>

#include "sharing/pictures/network_texture_binary.h"

namespace orvale::inline Brookvane::inline Network {

// The part of a picture message that is the same in both directions: it turns pictures into chunks, and keeps a buffer
// for each sender of chunks.
class PictureExchange {
public:
    // Small enough for the 16-bit length of the LAN form.
    static constexpr std::size_t splitCount = 60000;

    virtual ~PictureExchange() = default;

    // Encodes in the background, at the quality set in SplitAndCombine now; all chunks then go out in one frame. Of the
    // pictures given meanwhile only the newest is sent.
    void SendTexture(const TexturePtr& texture, AlphaChannel alpha);

    void ReceiveEvent(int connectionId, const NetworkTextureMessage& msg);
    // By ascending sender. The pointers are good until a sender is forgotten.
    std::vector<const NetworkTextureBinary*> GetBinaries() const;
    const NetworkTextureBinary* FindBinary(int connectionId) const;
    virtual void RemoveUnusedConnection(const std::set<int>& usedConnectionIds);
    // Empties those senders' buffers, and keeps them.
    void RemoveUnusedTextures(std::span<const int> mirroringOffIds);

protected:
    virtual void SendChunk(const NetworkTextureMessage& chunk) = 0;
    virtual void OnNoBufferToEmpty() const {}

    // Once a frame: sends what has been encoded and takes over what has been decoded.
    void Update();
    void ForgetSenders() { values.clear(); }

private:
    struct Outgoing {
        std::shared_ptr<const Bitmap> picture;
        AlphaChannel alpha;
        int quality;
    };

    void EncodeNext();
    void SendPieces(SplitAndCombine::Encoded encoded);

    std::map<int, NetworkTextureBinary> values;
    std::optional<Outgoing> waiting;
    std::optional<Request<Result<SplitAndCombine::Encoded>>> encoding;
};

}  // namespace orvale::inline Brookvane::inline Network
