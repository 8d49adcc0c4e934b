#pragma once

#include "runtime/scene/world.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/text.h"

namespace orvale::inline Brookvane::inline Network {

// What the controller shows over the room service: it hosts the signed-in account's room and lists its trainees. Its
// node faces a viewer at the origin.
class RoomHostScreen : public Component {
public:
    static constexpr const char* SceneName = "RoomHost";

private:
    void OnCreate() override;
    void OnStart() override { Host(); }
    void OnStep() override;
    static void Host();

    Ref<Text> status;
    Ref<Text> headcount;
    Ref<Text> emptyHint;
    // For a trainer that has chosen to leave the room.
    Ref<Button> hostAgain;
};

// The controller signs in on the input scene. From then on, this leads from that scene to the host's screen.
class RoomHostEntrance : public Component {
private:
    void OnCreate() override;
};

}  // namespace orvale::inline Brookvane::inline Network
