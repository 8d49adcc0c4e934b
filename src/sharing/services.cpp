#include "sharing/services.h"

#include "classroom/network_utility.h"
#include "sharing/capture/texture_sender.h"
#include "sharing/pictures/picture_messages.h"

namespace orvale {

void CreateSharingServices() {
    PictureMessages::Create();
    Node& root = Node::Create("Sharing");
    root.KeepAcrossScenes();
    if (NetworkUtility::IsServer()) return;
    root.AddChild("TextureSender").Add<TextureSender>();
}

}  // namespace orvale
