#include "sharing/pictures/picture_exchange.h"

#include "platform/crypto/random.h"
#include "platform/device/background_jobs.h"
#include "runtime/core/log.h"

namespace orvale::inline Brookvane::inline Network {
namespace {

std::string NewGuid() {
    std::string guid = RandomHex(16);
    for (const std::size_t hyphen : {8, 13, 18, 23}) guid.insert(hyphen, "-");
    return guid;
}

}  // namespace

void PictureExchange::SendTexture(const TexturePtr& texture, AlphaChannel alpha) {
    const auto* picture = texture ? std::get_if<std::shared_ptr<const Bitmap>>(&texture->GetContent()) : nullptr;
    if (!picture) return;
    waiting = Outgoing{*picture, alpha, SplitAndCombine::Get().changeQualityEncodeToJPG};
    EncodeNext();
}

void PictureExchange::ReceiveEvent(int connectionId, const NetworkTextureMessage& msg) {
    values.try_emplace(connectionId, connectionId).first->second.Entry(msg);
}

std::vector<const NetworkTextureBinary*> PictureExchange::GetBinaries() const {
    std::vector<const NetworkTextureBinary*> binaries;
    binaries.reserve(values.size());
    for (const auto& [id, binary] : values) binaries.push_back(&binary);
    return binaries;
}

const NetworkTextureBinary* PictureExchange::FindBinary(int connectionId) const {
    const auto found = values.find(connectionId);
    return found == values.end() ? nullptr : &found->second;
}

void PictureExchange::RemoveUnusedConnection(const std::set<int>& usedConnectionIds) {
    std::erase_if(values, [&](const auto& entry) { return !usedConnectionIds.contains(entry.first); });
}

void PictureExchange::RemoveUnusedTextures(std::span<const int> mirroringOffIds) {
    for (const int id : mirroringOffIds) {
        const auto found = values.find(id);
        found == values.end() ? OnNoBufferToEmpty() : found->second.Clear();
    }
}

void PictureExchange::Update() {
    for (auto& [id, binary] : values) binary.Update();

    if (!encoding || !encoding->Done()) return;
    if (auto& encoded = encoding->Value()) {
        SendPieces(std::move(*encoded));
    } else {
        Log::Warning("A picture could not be encoded: {}", encoded.Failure().message);
    }
    encoding.reset();
    EncodeNext();
}

void PictureExchange::EncodeNext() {
    if (encoding || !waiting) return;
    encoding = Service<BackgroundJobs>().Run([next = *std::exchange(waiting, std::nullopt)] {
        return SplitAndCombine::Texture2dToByteArrays(*next.picture, splitCount, next.alpha, next.quality);
    });
}

void PictureExchange::SendPieces(SplitAndCombine::Encoded encoded) {
    if (encoded.jpegSize > 0) SplitAndCombine::Get().forEncodeToJPG = encoded.jpegSize;
    NetworkTextureMessage chunk{.messageId = NewGuid(), .messageCount = static_cast<int>(encoded.pieces.size())};
    for (Bytes& piece : encoded.pieces) {
        chunk.bytes = std::move(piece);
        SendChunk(chunk);
        ++chunk.messageIndex;
    }
}

}  // namespace orvale::inline Brookvane::inline Network
