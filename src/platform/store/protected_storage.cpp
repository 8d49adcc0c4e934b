/*
 * Keeps named secrets as one JSON object, in the Secret Service keyring or in a sealed file. The
 * first use loads it, and later calls work on the copy in memory. A change stores the whole object
 * and updates that copy only on success, so after a failed Set or Remove, Get answers as before.
 * Once the keyring fails, this object uses the file from then on.
 */
#include "platform/store/protected_storage.h"

#include "platform/crypto/base64.h"
#include "platform/store/files.h"
#include "platform/store/sealed_file.h"
#include "platform/store/secret_service.h"
#include "runtime/core/log.h"

namespace orvale {
namespace {

nlohmann::json ParseSecrets(const Result<std::string>& text) {
    auto parsed = nlohmann::json::parse(text.ValueOr(""), nullptr, /*allow_exceptions=*/false);
    return parsed.is_object() ? parsed : nlohmann::json::object();
}

}  // namespace

ProtectedStorage::ProtectedStorage(const std::filesystem::path& folder, Backing backing)
    : file(folder / "protected.bin"), backing(backing) {}

std::optional<std::string> ProtectedStorage::Get(const std::string& key) {
    const auto entry = Secrets().find(key);
    // A removed key holds null, which is not a string.
    if (entry == Secrets().end() || !entry->is_string()) return std::nullopt;
    const auto value = DecodeBase64(entry->get<std::string>());
    if (!value) return std::nullopt;
    return std::string(AsText(*value));
}

Result<> ProtectedStorage::Set(const std::string& key, std::string value) {
    // JSON holds only valid UTF-8, and a secret must come back byte for byte.
    return Change(key, EncodeBase64(AsBytes(value)));
}

Result<> ProtectedStorage::Remove(const std::string& key) {
    // The key is kept with null instead of being erased. If the keyring still has an old value and
    // the file has null, the merge in Secrets yields null and Get finds nothing; an absent key
    // would let the old value through.
    return Change(key, nullptr);
}

// The file exists only while it holds changes that the keyring has not taken, so it has the last word.
const nlohmann::json& ProtectedStorage::Secrets() {
    if (secrets) return *secrets;
    secrets = nlohmann::json::object();
    if (backing == Backing::SecretServiceOrFile) {
        const auto text = ReadFromSecretService(file.string());
        if (!text) GiveUpSecretService(text.Failure());
        secrets = ParseSecrets(text);
    }
    secrets->update(ParseSecrets(ReadSealedFile(file)));
    return *secrets;
}

Result<> ProtectedStorage::Change(const std::string& key, nlohmann::json value) {
    nlohmann::json changed = Secrets();
    changed[key] = std::move(value);
    // Setting an equal value again touches neither the keyring nor the file.
    if (changed == Secrets()) return {};
    Result<> stored = Store(changed.dump(-1, ' ', /*ensure_ascii=*/true, nlohmann::json::error_handler_t::replace));
    if (stored) secrets = std::move(changed);
    return stored;
}

Result<> ProtectedStorage::Store(const std::string& text) {
    if (backing == Backing::SecretServiceOrFile) {
        const Result<> written = WriteToSecretService(file.string(), text);
        // The keyring now holds the whole object. A file left behind would override newer values
        // in it at the next load.
        if (written) return RemoveFile(file);
        GiveUpSecretService(written.Failure());
    }
    return WriteSealedFile(file, text);
}

void ProtectedStorage::GiveUpSecretService(const Error& reason) {
    Log::Info("{}; secrets are kept in {}", reason.message, file.string());
    backing = Backing::File;
}

}  // namespace orvale
