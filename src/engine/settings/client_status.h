#pragma once

#include <array>
#include <string>

#include "engine/settings/enum_names.h"

namespace orvale::inline Brookvane::inline Network {

enum class ClientStatus { Waiting, ContentsDownloading, ContentsPlayWaiting, ContentsPlaying, None = 99 };
constexpr auto NamesOf(ClientStatus) {
    using enum ClientStatus;
    return std::to_array<EnumName<ClientStatus>>({{Waiting, "Waiting"},
                                                  {ContentsDownloading, "ContentsDownloading"},
                                                  {ContentsPlayWaiting, "ContentsPlayWaiting"},
                                                  {ContentsPlaying, "ContentsPlaying"},
                                                  {None, "None"}});
}

// Its name starts every status that a trainee reports.
enum class ClientStatusType { Training, Download, Content, Network, Failed, HaveContent, Delete };
constexpr auto NamesOf(ClientStatusType) {
    using enum ClientStatusType;
    return std::to_array<EnumName<ClientStatusType>>({{Training, "Training"},
                                                      {Download, "Download"},
                                                      {Content, "Content"},
                                                      {Network, "Network"},
                                                      {Failed, "Failed"},
                                                      {HaveContent, "HaveContent"},
                                                      {Delete, "Delete"}});
}

// As it is reported to the trainer: "Training,Waiting".
inline std::string StatusText(ClientStatusType type, ClientStatus status) {
    return std::string(NameOf(type)).append(",").append(NameOf(status));
}

}  // namespace orvale::inline Brookvane::inline Network
