#pragma once

#include <string>

#include "runtime/core/result.h"

namespace orvale {
class KeyValueStore;
class ProtectedStorage;
}  // namespace orvale

// What the device remembers of the last sign-in. It outlasts a sign-out.
namespace orvale::StoredSignin {

struct Account {
    std::string id;
    std::string password;
};

// The on-premises account on the LAN, else the cloud's. What is not stored is empty.
Account LoadAccount();
// The cloud's account is stored by the cloud client, once it has been accepted. A failure is logged.
void SaveLanAccount(const Account& account);
// The same into these stores, for a program that has no world.
Result<> SaveLanAccount(const Account& account, KeyValueStore& store, ProtectedStorage& secrets);
// The on-premises account and password, as the LAN sign-in keeps them and a console is set up with; empty when there
// is none.
std::string LoadLanId();
std::string LoadLanPassword();

std::string LoadDeviceName();
void SaveDeviceName(const std::string& name);

}  // namespace orvale::StoredSignin
