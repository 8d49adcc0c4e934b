#pragma once

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "classroom/messages/messanger_controller.h"
#include "classroom/network_utility.h"
#include "engine/settings/constants.h"
#include "tests/support/local_room_server.h"
#include "tests/support/test_world.h"

namespace orvale {

// A bare world with the classroom root, on an input scene that is empty, as are its other scenes.
class Participant : public TestWorld {
public:
    Participant(Constants::App role, ClassroomSettings settings);

    // Makes its world the current one.
    Participant& Use();
    void GoTo(const std::string& scene);
    bool Shows(std::string_view piece);
    // Clicks the button with that label; false when there is none.
    bool Press(std::string_view label);
    // The messages that it has received, as "73 Training,Waiting", since this was last called.
    std::vector<std::string> TakeMessages() { return std::exchange(received, {}); }
    bool HasReceived(std::string_view line) const;

    // As the host knows it, from when it joined.
    int id = 0;

private:
    std::vector<std::string> received;
};

// Participants that meet over real loopback sockets. While a test waits for the network their clocks stand still, so
// no time-out depends on the machine's load.
class ClassroomFixture {
public:
    static constexpr char kRoom[] = "class";

    explicit ClassroomFixture(Transport transport = Transport::Room) : transport(transport) {}

    // Not connected to anything.
    Participant& Add(Constants::App role);
    // Both return once the participant is in; over the LAN, the trainer comes first.
    Participant& AddTrainer();
    Participant& AddTrainee(const std::string& name);

    // Runs everyone's frames until the condition holds in that participant's world, which is left current.
    bool Until(Participant& where, const std::function<bool()>& condition);
    // The same, with everyone's time passing.
    bool UntilInTime(Participant& where, const std::function<bool()>& condition);
    // Returns once whatever the trainer has sent to the trainee, and the trainee's answers, have arrived.
    bool Settle(Participant& trainer, Participant& trainee);

    LocalRoomServer server;

private:
    bool RunUntil(Participant& where, const std::function<bool()>& condition, double step);

    Transport transport;
    std::uint16_t lanPort = 0;
    std::list<Participant> participants;
};

}  // namespace orvale
