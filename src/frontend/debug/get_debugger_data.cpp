/*
 * Shows a text block with ping, quality settings, room traffic, memory and frame rate. OnStep
 * gathers time until `timeOut` is reached and then has Refresh rebuild the whole text; the traffic
 * figures are totals and averages since the start time that the room client's traffic record
 * carries.
 */
#include "frontend/debug/get_debugger_data.h"

#include <algorithm>

#include "engine/settings/settings.h"
#include "frontend/neighbours.h"
#include "platform/device/readings.h"
#include "platform/rooms/room_client.h"
#include "runtime/ui/widgets.h"

namespace orvale {
namespace {

constexpr float kShortestTimeOut = 0.1f;
constexpr float kSmoothingSeconds = 0.5f;
constexpr double kBytesPerMebibyte = 1 << 20;

std::string TrafficLines(std::string_view direction, const RoomTraffic::Flow& flow) {
    return fmt::format("Packet(Bytes) {}\nPacket:{}  Command :{} \nCount :{}       CommandsIn:{}", direction,
                       flow.bytes, flow.messageBytes, flow.frames, flow.messages);
}

std::string RoomLines(const RoomTraffic& traffic) {
    const auto elapsed = std::chrono::steady_clock::now() - traffic.since;
    // At least 1, because the averages divide by it and the first second would otherwise give 0.
    const std::int64_t seconds = std::max<std::int64_t>(elapsed / std::chrono::seconds(1), 1);
    const std::int64_t out = traffic.out.messages;
    const std::int64_t in = traffic.in.messages;
    // The averages are whole numbers, rounded down: 7 messages in 2 seconds show as 3.
    return fmt::format("合計:msg : Out {:4} | In {:4}\n平均:{}s : Out {:4} | In {:4}\n{}\n{}", out, in, seconds,
                       out / seconds, in / seconds, TrafficLines("In", traffic.in), TrafficLines("Out", traffic.out));
}

}  // namespace

void GetDebuggerData::OnCreate() {
    healthStatsText =
        AddLabel(GetNode(), "healthStatsText", {{}, GetNode().Size()}, "", TextRole::Body, TextAnchor::UpperLeft);
}

void GetDebuggerData::OnStart() {
    if (timeOut <= kShortestTimeOut) timeOut = 1;
}

void GetDebuggerData::OnStep() {
    timeElapsed += Time().delta;
    // An empty text does not wait for the interval, so the first step already fills it.
    if (timeElapsed < timeOut && !healthStatsText->GetText().empty()) return;
    timeElapsed = 0;
    Refresh();
}

void GetDebuggerData::Refresh() {
    // Samples the one frame in which the refresh falls and moves `fps` towards it by delta /
    // (delta + 0.5). From 60, a frame of 0.5 s (2 fps) gives 60 - 58 * 0.5 = 31. A delta of 0 is
    // skipped, as it would divide by zero.
    if (const float delta = Time().delta; delta > 0) fps += (1 / delta - fps) * delta / (delta + kSmoothingSeconds);
    const Settings& settings = Settings::Get();
    healthStatsText->SetText(fmt::format(
        "ping     :{} ms\n動画品質 :{}\n描画品質 :{}\n{}\nMemory　 :{:.2f}MB\nFPS　　　:{:.0f}fps\nTexture2d値:{}",
        neighbours::AveragePing(), NameOf(settings.PlayMode), NameOf(settings.SendTextureMode),
        RoomLines(neighbours::TraineeRoomClient().Traffic()), ResidentMemoryBytes().value_or(0) / kBytesPerMebibyte,
        fps, neighbours::LastViewImageBytes()));
}

}  // namespace orvale
