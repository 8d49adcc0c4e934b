// lossy-link DEVICE PERCENT: gives back every packet that is routed into the TUN device DEVICE, but for a random
// PERCENT of them, so that a test's own network can lose packets as a poor wireless one does. It runs until it is
// ended, and says "ready" once it holds the device.

#include <fcntl.h>
#include <linux/if.h>
#include <linux/if_tun.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <tuple>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: lossy-link DEVICE PERCENT\n", stderr);
        return 2;
    }
    const double loss = std::stod(argv[2]) / 100;
    const int device = open("/dev/net/tun", O_RDWR | O_CLOEXEC);
    ifreq request{};
    request.ifr_flags = IFF_TUN | IFF_NO_PI;
    std::strncpy(request.ifr_name, argv[1], IFNAMSIZ - 1);
    if (device < 0 || ioctl(device, TUNSETIFF, &request) != 0) {
        std::perror("lossy-link: TUNSETIFF");
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);

    std::mt19937 random(std::random_device{}());
    std::bernoulli_distribution lost(loss);
    std::array<char, 65536> packet{};
    for (;;) {
        const ssize_t size = read(device, packet.data(), packet.size());
        if (size < 0) return 1;
        if (!lost(random)) std::ignore = write(device, packet.data(), size);
    }
}
