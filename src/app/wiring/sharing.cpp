// What the earlier folders ask of screen sharing and calls.

#include "classroom/neighbours.h"
#include "media/neighbours.h"
#include "sharing/pictures/picture_messages.h"

namespace orvale::neighbours {

bool IsZoomedByTrainer() {
    return IsZoomTarget();
}

void ClearZoomFlag() {
    if (const auto& message = PictureMessages::Get().sendTextureType) message->Zoom = false;
}

void SendZoomFlag(int connectionId, bool zoomed) {
    if (const auto& message = PictureMessages::Get().sendTextureType) message->Send(connectionId, {zoomed ? 1 : 0});
}

TexturePtr NewestPicture(int connectionId) {
    const auto& message = PictureMessages::Get().networkTexture;
    const NetworkTextureBinary* binary = message ? message->FindBinary(connectionId) : nullptr;
    return binary ? binary->GetTexture() : nullptr;
}

void ForgetPicturesExcept(const std::set<int>& connectionIds) {
    if (const auto& message = PictureMessages::Get().networkTexture) message->RemoveUnusedConnection(connectionIds);
}

void ClearProjectionPictures() {
    if (const auto& message = PictureMessages::Get().hostProjection) message->Clear();
}

}  // namespace orvale::neighbours
