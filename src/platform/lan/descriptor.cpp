/*
 * Closes owned descriptors, and has poll() watch an eventfd beside the socket, so that a write
 * from another thread ends the sleep.
 */
#include "platform/lan/descriptor.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <array>

namespace orvale {

Descriptor::~Descriptor() {
    if (descriptor >= 0) close(descriptor);
}

SocketWaiter::SocketWaiter() : signal(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

void SocketWaiter::Wake() const {
    eventfd_write(signal.Get(), 1);
}

void SocketWaiter::Wait(int socket, std::chrono::milliseconds limit) const {
    std::array<pollfd, 2> watched{{{signal.Get(), POLLIN}, {socket, POLLIN}}};
    poll(watched.data(), watched.size(), static_cast<int>(limit.count()));
    eventfd_t wakes = 0;
    // Reading sets the counter back to zero; otherwise every later Wait() would return at once.
    if (watched[0].revents & POLLIN) eventfd_read(signal.Get(), &wakes);
}

}  // namespace orvale
