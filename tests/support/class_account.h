#pragma once

#include "platform/crypto/account_key.h"

namespace orvale {

// The account whose classroom the tests hold. It is the cloud stand-in's, so that a program that signs in there and a
// member made by the test meet in one room.
struct ClassAccount {
    static constexpr const char* kUser = "demo";
    static constexpr const char* kPassword = "orvale-demo-pass";

    // Derived once, since deriving is slow on purpose.
    static const AccountKey& Key() {
        static const AccountKey key = AccountKey::Derive(kUser, kPassword);
        return key;
    }
};

}  // namespace orvale
