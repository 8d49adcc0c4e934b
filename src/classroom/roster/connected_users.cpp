#include "classroom/roster/connected_users.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvale::inline Brookvane::inline Network {

std::vector<std::string> ConnectedUserInfo::GetMessageArray() {
    std::vector<std::string> texts;
    if (status == ClientStatus::ContentsDownloading) {
        texts.push_back(fmt::format("再生準備中 {0} / {1}", ProgressNow, ProgressMax));
    } else if (status != ClientStatus::ContentsPlaying) {
        ProgressNow = ProgressMax = 0;
    }
    if (status == ClientStatus::ContentsPlayWaiting) texts.emplace_back("再生待機中");
    if (qualityMode == Constants::QualityMode::Low || qualityMode == Constants::QualityMode::Download) {
        texts.emplace_back("通信状態が不安定です");
    }
    return texts;
}

ConnectedUserInfo& ConnectedUserManager::AddUser(int connectionId) {
    ConnectedUserInfo* present = GetConnectedUserInfo(connectionId);
    return present ? *present : ConnectedUsers.emplace_back(connectionId);
}

ConnectedUserInfo* ConnectedUserManager::GetConnectedUserInfo(int connectionId) {
    const auto user = std::ranges::find(ConnectedUsers, connectionId, &ConnectedUserInfo::connectionId);
    return user == ConnectedUsers.end() ? nullptr : &*user;
}

void ConnectedUserManager::RemoveUser(int connectionId) {
    ConnectedUsers.remove_if([&](const ConnectedUserInfo& user) { return user.connectionId == connectionId; });
}

void ConnectedUserManager::SetTexture(int connectionId, TexturePtr image) {
    if (ConnectedUserInfo* user = GetConnectedUserInfo(connectionId)) user->SetTexture(std::move(image));
}

}  // namespace orvale::inline Brookvane::inline Network
