#pragma once

#include <sys/resource.h>

#include <csignal>

namespace orvale {

// While it lives, a write that would take any file of this process beyond `fileSize` bytes fails.
class FullDisk {
public:
    explicit FullDisk(rlim_t fileSize) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before);
        const rlimit limit{fileSize, before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &before); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit before{};
};

}  // namespace orvale
