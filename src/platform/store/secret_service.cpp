#include "platform/store/secret_service.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <filesystem>
#include <future>

#include "platform/c_handle.h"

namespace orvale {
namespace {

constexpr auto kPatience = std::chrono::seconds(1);
constexpr const char* kOwnerAttribute = "owner";
constexpr SecretSchema kSchema{
    "orvale.ProtectedStorage", SECRET_SCHEMA_NONE, {{kOwnerAttribute, SECRET_SCHEMA_ATTRIBUTE_STRING}}};

// Asked first, since GLib would otherwise try to start a bus.
bool HasSessionBus() {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return true;
    const char* runtimeFolder = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    return runtimeFolder && std::filesystem::is_socket(std::filesystem::path(runtimeFolder) / "bus", error);
}

// Runs a blocking libsecret call, and cancels it when patience runs out.
template <class Call>
Result<> CallPromptly(Call call) {
    if (!HasSessionBus()) return Fail("Secret Service: there is no session bus");
    const CHandle<GCancellable, g_object_unref> cancellable(g_cancellable_new());
    GError* reported = nullptr;
    const auto running = std::async(std::launch::async, call, cancellable.get(), &reported);
    const bool late = running.wait_for(kPatience) == std::future_status::timeout;
    if (late) g_cancellable_cancel(cancellable.get());
    running.wait();

    const CHandle<GError, g_error_free> error(reported);
    if (late) return Fail("Secret Service: no answer");
    if (error) return Fail("Secret Service: {}", error->message);
    return {};
}

}  // namespace

Result<std::string> ReadFromSecretService(const std::string& owner) {
    CHandle<gchar, secret_password_free> text;
    const Result<> called = CallPromptly([&](GCancellable* cancellable, GError** error) {
        text.reset(secret_password_lookup_sync(&kSchema, cancellable, error, kOwnerAttribute, owner.c_str(), nullptr));
    });
    if (!called) return called.Failure();
    return std::string(text ? text.get() : "");
}

Result<> WriteToSecretService(const std::string& owner, const std::string& text) {
    bool stored = false;
    const Result<> called = CallPromptly([&](GCancellable* cancellable, GError** error) {
        stored = secret_password_store_sync(&kSchema, SECRET_COLLECTION_DEFAULT, "Orvale", text.c_str(), cancellable,
                                            error, kOwnerAttribute, owner.c_str(), nullptr);
    });
    return called && !stored ? Fail("Secret Service: the keyring took nothing") : called;
}

}  // namespace orvale
