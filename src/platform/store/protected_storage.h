#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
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
    explicit ProtectedStorage(const std::filesystem::path& folder, Backing backing = Backing::SecretServiceOrFile);

    std::optional<std::string> Get(const std::string& key);
    Result<> Set(const std::string& key, std::string value);
    Result<> Remove(const std::string& key);

private:
    const nlohmann::json& Secrets();
    Result<> Change(const std::string& key, nlohmann::json value);
    Result<> Store(const std::string& text);
    void GiveUpSecretService(const Error& reason);

    std::filesystem::path file;
    Backing backing;
    // A removed secret stays as null, so that it also hides what a keyring that was out of reach still holds.
    std::optional<nlohmann::json> secrets;
};

}  // namespace orvale
