#include "sharing/pictures/network_texture_binary.h"

#include "platform/device/background_jobs.h"
#include "runtime/core/log.h"

namespace orvale::inline Brookvane::inline Network {
namespace {

bool IsWellNumbered(const NetworkTextureMessage& msg) {
    return msg.messageIndex >= 0 && msg.messageIndex < msg.messageCount &&
           msg.messageCount <= SplitAndCombine::kMaxPieces;
}

}  // namespace

void NetworkTextureBinary::Entry(const NetworkTextureMessage& msg) {
    if (!IsWellNumbered(msg)) return;
    if (msg.messageId != messageId) {
        messageId = msg.messageId;
        values.clear();
    }
    if (!HasRoomFor(msg)) return;

    values[msg.messageIndex] = msg.bytes;
    if (std::ssize(values) != msg.messageCount) return textureId.clear();
    // The chunks of one picture may disagree about their count.
    if (values.rbegin()->first != msg.messageCount - 1) return;

    waiting = Complete{.id = messageId};
    for (const auto& [index, piece] : values) waiting->pieces.push_back(piece);
    DecodeNext();
}

void NetworkTextureBinary::Update() {
    if (!decoding || !decoding->request.Done()) return;
    if (auto& decoded = decoding->request.Value()) {
        Accept(std::move(*decoded), decoding->id);
    } else {
        Log::Debug("A picture from connection {} is damaged: {}", connectionId, decoded.Failure().message);
    }
    decoding.reset();
    DecodeNext();
}

bool NetworkTextureBinary::HasRoomFor(const NetworkTextureMessage& msg) const {
    std::size_t size = msg.bytes.size();
    for (const auto& [index, piece] : values) {
        if (index != msg.messageIndex) size += piece.size();
    }
    return size <= SplitAndCombine::kMaxCompressedSize;
}

void NetworkTextureBinary::DecodeNext() {
    if (decoding || !waiting) return;
    auto load = [pieces = std::move(waiting->pieces)] { return SplitAndCombine::LoadByteArrays(pieces); };
    decoding = Job{std::move(waiting->id), Service<BackgroundJobs>().Run(std::move(load))};
    waiting.reset();
}

void NetworkTextureBinary::Accept(SplitAndCombine::Decoded decoded, const std::string& id) {
    bytes = std::move(decoded.bytes);
    textureId = id == messageId ? id : "";
    if (!texture) texture = std::make_shared<Texture>();
    texture->Set(std::move(decoded.picture));
}

}  // namespace orvale::inline Brookvane::inline Network
