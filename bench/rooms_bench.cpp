// classroom.relay_ratio: the 99th-percentile time from a member's send to the receiver's handler with twenty full
// rooms on one server, over that with one. Every trainee sends three pictures a second to its trainer, and every
// trainer one command a second to all.
//
// Against orvale-rooms as it ships, with one stranger address that takes all it may:
// classroom.crowded_join_s: how long the account's trainer takes from connecting to being in its room, and a trainee
// to joining it, while 127.0.0.2 has tried 2000 sockets and holds every connection, idle socket and room it may.
// classroom.reconnect_flood_ratio: what four sockets of one address relay to a receiver in 10 s, each reconnecting
// as soon as it is closed for its flood, over what four senders' budgets allow in that time.
// classroom.flood_rtt_p99_ms.quiet and .flooded: a member's round trip through the service, to itself, at the 99th
// percentile, alone and while that flood goes on in another room.

#include <deque>
#include <future>
#include <random>

#include "tests/support/local_room_server.h"
#include "tests/support/pump.h"
#include "tests/support/room_flooder.h"
#include "tests/support/rooms_program.h"
#include "tests/support/stranger_socket.h"

namespace orvale {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kManyRooms = 20;
constexpr int kTrainer = 1;
constexpr std::size_t kPictureSize = 8 * 1024;
constexpr Clock::duration kPicturePeriod = 333ms;
constexpr Clock::duration kCommandPeriod = 1s;
constexpr Clock::duration kDuration = 10s;

// A full room, whose members share one main loop.
class Classroom {
public:
    Classroom(const RoomServiceSettings& settings, int number) : random(number) {
        for (int i = 0; i < kMaxRoomPlayers; ++i) {
            RoomClient& member = members.emplace_back(queue);
            member.onReady.Subscribe([&member, number] { member.JoinOrCreateRoom(std::to_string(number)); });
            member.onEvent.Subscribe([this](const RoomEvent& event) {
                const Clock::duration sent(event.content.Find("sent")->get<Clock::rep>());
                relayTimes.push_back(Clock::now().time_since_epoch() - sent);
            });
            member.Connect(settings);
            ORVALE_ASSERT(PumpUntil(queue, [&] { return member.InRoom(); }));
        }
    }

    std::vector<Clock::duration> Teach(Clock::time_point start) {
        std::multimap<Clock::time_point, RoomClient*> due;
        for (RoomClient& member : members) due.emplace(start + Clock::duration(random()) % PeriodOf(member), &member);
        std::size_t expected = 0;
        while (due.begin()->first < start + kDuration) {
            auto next = due.extract(due.begin());
            HandleEventsUntil(next.key());
            expected += Send(*next.mapped());
            next.key() += PeriodOf(*next.mapped());
            due.insert(std::move(next));
        }
        ORVALE_ASSERT(PumpUntil(queue, [&] { return relayTimes.size() == expected; }));
        return relayTimes;
    }

private:
    static Clock::duration PeriodOf(const RoomClient& member) {
        return member.IsMaster() ? kCommandPeriod : kPicturePeriod;
    }

    // Returns the number of receivers.
    static int Send(RoomClient& member) {
        RoomTable content{{"sent", Clock::now().time_since_epoch().count()}};
        if (member.IsMaster()) return member.SendToOthers(0, content) ? kMaxRoomPlayers - 1 : 0;
        content.SetBytes("bytes", Bytes(kPictureSize));
        return member.SendTo(kTrainer, 0, content) ? 1 : 0;
    }

    void HandleEventsUntil(Clock::time_point time) {
        do {
            queue.WaitForWork(std::chrono::ceil<std::chrono::milliseconds>(time - Clock::now()));
            queue.Drain();
        } while (Clock::now() < time);
    }

    MainQueue queue;
    std::mt19937 random;
    std::deque<RoomClient> members;
    std::vector<Clock::duration> relayTimes;
};

// Every classroom connects from loopback here, where each would have an address of its own.
ListenOptions ManySchools() {
    constexpr std::size_t kPlenty = 1'000'000;
    ListenOptions options;
    options.limits.connectionsPerAddress = options.limits.waitingPerAddress = kPlenty;
    options.limits.connectBurst = kPlenty;
    options.limits.roomsPerAddress = kPlenty;
    options.limits.addressBudget = {
        .bytesPerSecond = 1e12, .burstBytes = 1e12, .messagesPerSecond = 1e9, .burstMessages = 1e9};
    return options;
}

double SlowRelayMilliseconds(int roomCount) {
    const LocalRoomServer server(ManySchools());
    std::deque<Classroom> classrooms;
    for (int number = 0; number < roomCount; ++number) classrooms.emplace_back(server.ClientSettings(), number);

    const Clock::time_point start = Clock::now() + 500ms;
    std::vector<std::future<std::vector<Clock::duration>>> lessons;
    for (Classroom& classroom : classrooms) {
        lessons.push_back(std::async(std::launch::async, &Classroom::Teach, &classroom, start));
    }
    std::vector<Clock::duration> times;
    for (auto& lesson : lessons) std::ranges::copy(lesson.get(), std::back_inserter(times));
    std::ranges::sort(times);
    return std::chrono::duration<double, std::milli>(times[times.size() * 99 / 100]).count();
}

constexpr const char* kStranger = "127.0.0.2";
constexpr int kStrangersTries = 2000;

RoomServiceSettings MemberSettings(const RoomsProgram& program) {
    return {.socket = {.url = program.RoomsUrl()},
            .appId = LocalRoomServer::kAppId,
            .appVersion = "1.0",
            .key = ClassAccount::Key()};
}

// Seconds from connecting to being in the class's room.
double SecondsToEnter(const MainQueue& queue, RoomClient& member, const RoomServiceSettings& settings) {
    const Clock::time_point start = Clock::now();
    member.onReady.Subscribe([&member] { member.JoinOrCreateRoom("class"); });
    member.Connect(settings);
    ORVALE_ASSERT(PumpUntil(queue, [&] { return member.InRoom(); }));
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double CrowdedJoinSeconds() {
    const RoomsProgram program;
    const ServiceLimits limits;
    const AccountKey key = AccountKey::Derive("stranger", "throw-away");
    std::deque<StrangerSocket> held;
    int refused = 0;
    for (int attempt = 0; attempt < kStrangersTries; ++attempt) {
        StrangerSocket socket(kStranger, program.Port());
        if (!socket.Upgrade()) {
            ++refused;
            continue;
        }
        // Each room takes as many of the address's sockets as it holds; the rest wait, up to their share.
        const std::size_t seated = limits.connectionsPerAddress - limits.waitingPerAddress;
        const bool entered =
            held.size() < seated
                ? EnterRoom(socket, key, std::to_string(held.size() % limits.roomsPerAddress)).has_value()
                : !GreetRooms(socket).empty();
        if (entered) held.push_back(std::move(socket));
    }
    ORVALE_ASSERT(held.size() == limits.connectionsPerAddress);

    const MainQueue queue;
    RoomClient trainer(queue);
    RoomClient trainee(queue);
    const double trainerSeconds = SecondsToEnter(queue, trainer, MemberSettings(program));
    const double traineeSeconds = SecondsToEnter(queue, trainee, MemberSettings(program));
    fmt::print("classroom.crowded_refused_sockets {}\n", refused);
    return std::max(trainerSeconds, traineeSeconds);
}

// Of a member at another address than the flood's, to itself, sent one at a time and a hundred a second at most,
// within its budget, for that long.
double RoundTripP99Milliseconds(const RoomsProgram& program, Clock::duration duration) {
    StrangerSocket member("127.0.0.3", program.Port());
    ORVALE_ASSERT(member.Upgrade());
    const std::optional<int> actor = EnterRoom(member, ClassAccount::Key(), "class");
    ORVALE_ASSERT(actor.has_value());
    const Bytes event = EncodeFrame({RoomOperation::Event, {{"code", 1}, {"actor", *actor}}, EncodeTable({})});
    std::vector<double> times;
    for (const Clock::time_point end = Clock::now() + duration; Clock::now() < end;) {
        const Clock::time_point sent = Clock::now();
        member.SendBinary(event);
        ORVALE_ASSERT(AwaitRoomFrame(member, RoomOperation::Event).has_value());
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        std::this_thread::sleep_until(sent + 10ms);
    }
    std::ranges::sort(times);
    return times[times.size() * 99 / 100];
}

void ReconnectFloodFigures() {
    const RoomsProgram program;
    const RoomServiceSettings settings = MemberSettings(program);
    fmt::print("classroom.flood_rtt_p99_ms.quiet {:.2f}\n", RoundTripP99Milliseconds(program, 5s));

    const MainQueue floodQueue;
    RoomClient receiver(floodQueue);
    RoomServiceSettings flooding = settings;
    flooding.key = AccountKey::Derive("stranger", "throw-away");
    receiver.onReady.Subscribe([&receiver] { receiver.JoinOrCreateRoom("flood"); });
    receiver.Connect(flooding);
    ORVALE_ASSERT(PumpUntil(floodQueue, [&] { return receiver.InRoom(); }));
    constexpr int kSockets = 4;
    std::future<ReconnectFlood> flood = std::async(std::launch::async, [&] {
        return FloodByReconnecting(floodQueue, receiver, flooding, "flood", kSockets, 10s);
    });
    std::this_thread::sleep_for(1s);
    fmt::print("classroom.flood_rtt_p99_ms.flooded {:.2f}\n", RoundTripP99Milliseconds(program, 8s));
    const ReconnectFlood figures = flood.get();
    fmt::print("classroom.reconnect_flood_connections {}\n", figures.connections);
    fmt::print("classroom.reconnect_flood_ratio {:.2f}\n", figures.OverBudget(kSockets));
}

}  // namespace
}  // namespace orvale

// "rooms_bench flood" measures the reconnect flood alone.
int main(int argc, char** argv) {
    orvale::RaiseDescriptorLimit();
    if (argc > 1 && std::string_view(argv[1]) == "flood") {
        orvale::ReconnectFloodFigures();
        return 0;
    }
    const double one = orvale::SlowRelayMilliseconds(1);
    const double many = orvale::SlowRelayMilliseconds(orvale::kManyRooms);
    fmt::print("classroom.relay_p99_ms.one_room {:.2f}\n", one);
    fmt::print("classroom.relay_p99_ms.twenty_rooms {:.2f}\n", many);
    fmt::print("classroom.relay_ratio {:.2f}\n", many / one);
    fmt::print("classroom.crowded_join_s {:.3f}\n", orvale::CrowdedJoinSeconds());
    orvale::ReconnectFloodFigures();
}
