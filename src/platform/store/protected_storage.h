#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "runtime/core/result.h"

namespace orvale {

// Passwords and tokens that outlast the process. They lie with the desktop's Secret Service or, where none answers
// promptly, in an encrypted file in `folder`. Storages with different folders share nothing. Main loop only.
class ProtectedStorage {
public:
    enum class Backing { SecretServiceOrFile, File };

    // Reads nothing before the first use.
    explicit ProtectedStorage(std::filesystem::path folder, Backing backing = Backing::SecretServiceOrFile);
    ~ProtectedStorage();

    std::optional<std::string> Get(const std::string& key);
    Result<> Set(const std::string& key, std::string value);
    Result<> Remove(const std::string& key);

private:
    struct Secrets;
    std::unique_ptr<Secrets> secrets;
};

}  // namespace orvale
