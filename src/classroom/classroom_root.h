#pragma once

#include "runtime/scene/node.h"

namespace orvale::inline Brookvane::inline Network {

// Makes the node that holds the classroom's services for the whole run: the messages and their executor, the pop-ups,
// the user list, the status line, the ping, and the room connection or the LAN manager. Start-up calls it once, after
// Settings and ClassroomSettings say the role and the transport, and before any connection.
Node& CreateClassroomRoot();

}  // namespace orvale::inline Brookvane::inline Network
