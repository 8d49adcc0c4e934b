#pragma once

#include "runtime/scene/node.h"

namespace orvale::inline Brookvane::inline Network {

// Makes the node that holds the classroom's services for the whole run: the messages, the pop-ups, the user list, the
// status line, the ping and, over the room service, the room connection. Start-up calls it once, after Settings and
// ClassroomSettings say the role and the transport, and before any connection.
Node& CreateClassroomRoot();

}  // namespace orvale::inline Brookvane::inline Network
