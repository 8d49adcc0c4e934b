#include "frontend/stored_signin.h"

#include "content/cloud/s3_connection.h"
#include "media/neighbours.h"
#include "platform/store/key_value_store.h"
#include "platform/store/protected_storage.h"
#include "runtime/core/log.h"

namespace orvale::StoredSignin {
namespace {

constexpr const char* kLanIdKey = "tsrk_onpre_id";
constexpr const char* kLanPasswordKey = "tsrk_onpre_pass";
constexpr const char* kDeviceNameKey = "tsrk_photon_userName";

void Save(const char* key, const std::string& value) {
    KeyValueStore& store = Service<KeyValueStore>();
    store.SetString(key, value);
    store.Save();
}

}  // namespace

Account LoadAccount() {
    const bool lan = neighbours::UsesLanTransport();
    std::string id = Service<KeyValueStore>().GetString(lan ? kLanIdKey : S3Connection::kUserIdKey);
    if (id.empty()) return {};
    return {std::move(id),
            Service<ProtectedStorage>().Get(lan ? kLanPasswordKey : S3Connection::kPasswordKey).value_or("")};
}

void SaveLanAccount(const Account& account) {
    if (const Result<> stored = SaveLanAccount(account, Service<KeyValueStore>(), Service<ProtectedStorage>()); !stored)
        Log::Warning("The password was not stored: {}", stored.Failure().message);
}

Result<> SaveLanAccount(const Account& account, KeyValueStore& store, ProtectedStorage& secrets) {
    store.SetString(kLanIdKey, account.id);
    const bool saved = store.Save();
    if (Result<> stored = secrets.Set(kLanPasswordKey, account.password); !stored) return stored;
    if (!saved) return Error{"the account could not be saved"};
    return {};
}

std::string LoadLanId() {
    return Service<KeyValueStore>().GetString(kLanIdKey);
}

std::string LoadLanPassword() {
    return Service<ProtectedStorage>().Get(kLanPasswordKey).value_or("");
}

std::string LoadDeviceName() {
    return Service<KeyValueStore>().GetString(kDeviceNameKey);
}

void SaveDeviceName(const std::string& name) {
    Save(kDeviceNameKey, name);
}

}  // namespace orvale::StoredSignin
