#pragma once

namespace orvale {

// Makes the picture messages and the services of screen sharing and calls, which last for the whole run. Start-up calls
// it once, after the classroom root and before any connection.
void CreateSharingServices();

}  // namespace orvale
