#include "platform/store/xdg_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace orvale {
namespace {

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    const passwd* user = getpwuid(getuid());
    return user ? user->pw_dir : ".";
}

// The XDG rules count a relative path as none.
std::filesystem::path OwnFolder(const char* variable, const char* belowHome) {
    const char* base = std::getenv(variable);
    return (base && *base == '/' ? std::filesystem::path(base) : HomeFolder() / belowHome) / "orvale";
}

}  // namespace

std::filesystem::path ConfigFolder() {
    return OwnFolder("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path DataFolder() {
    return OwnFolder("XDG_DATA_HOME", ".local/share");
}

std::filesystem::path StateFolder() {
    return OwnFolder("XDG_STATE_HOME", ".local/state");
}

std::filesystem::path CacheFolder() {
    return OwnFolder("XDG_CACHE_HOME", ".cache");
}

}  // namespace orvale
