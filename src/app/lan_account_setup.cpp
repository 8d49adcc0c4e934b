/*
 * Takes a password from the first line of a stream and saves it with its account through
 * StoredSignin.
 */
#include "app/lan_account_setup.h"

#include "frontend/stored_signin.h"
#include "platform/store/key_value_store.h"

namespace orvale {

Result<> StoreLanAccount(const Launch& launch, const std::string& account, std::istream& input) {
    std::string password;
    std::getline(input, password);
    // std::getline drops the '\n' but keeps a '\r', so a line of only "\r\n" also counts as empty
    // below.
    if (password.ends_with('\r')) password.pop_back();
    if (password.empty()) return Error{"no password on the first line of standard input"};
    KeyValueStore store(launch.stateFolder / "settings.json");
    ProtectedStorage secrets(launch.stateFolder, launch.secrets);
    Result<> stored = StoredSignin::SaveLanAccount({account, password}, store, secrets);
    std::fill(password.begin(), password.end(), '\0');
    return stored;
}

}  // namespace orvale
