// classroom.relay_ratio: the 99th-percentile time from a member's send to the receiver's handler with twenty full
// rooms on one server, over that with one. Every trainee sends three pictures a second to its trainer, and every
// trainer one command a second to all.

#include <deque>
#include <future>
#include <random>

#include "tests/support/local_room_server.h"
#include "tests/support/pump.h"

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

double SlowRelayMilliseconds(int roomCount) {
    const LocalRoomServer server;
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

}  // namespace
}  // namespace orvale

int main() {
    orvale::RaiseDescriptorLimit();
    const double one = orvale::SlowRelayMilliseconds(1);
    const double many = orvale::SlowRelayMilliseconds(orvale::kManyRooms);
    fmt::print("classroom.relay_p99_ms.one_room {:.2f}\n", one);
    fmt::print("classroom.relay_p99_ms.twenty_rooms {:.2f}\n", many);
    fmt::print("classroom.relay_ratio {:.2f}\n", many / one);
}
