#pragma once

#include <chrono>
#include <utility>

namespace orvale {

// Owns a file descriptor; -1 is none.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor(descriptor) {}
    Descriptor(Descriptor&& other) noexcept : descriptor(std::exchange(other.descriptor, -1)) {}
    ~Descriptor();

    int Get() const { return descriptor; }

private:
    int descriptor;
};

// Lets a network thread sleep on its socket and still be woken by the main loop.
class SocketWaiter {
public:
    SocketWaiter();

    // From any thread. It is remembered when nobody is waiting.
    void Wake() const;
    // Until the socket is readable, Wake() is called, or the time is up.
    void Wait(int socket, std::chrono::milliseconds limit) const;

private:
    Descriptor signal;
};

}  // namespace orvale
