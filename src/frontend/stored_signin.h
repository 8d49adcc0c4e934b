#pragma once

#include <string>

// What the device remembers of the last sign-in. It outlasts a sign-out.
namespace orvale::StoredSignin {

struct Account {
    std::string id;
    std::string password;
};

// The on-premises account on the LAN, else the cloud's. What is not stored is empty.
Account LoadAccount();
// The cloud's account is stored by the cloud client, once it has been accepted.
void SaveLanAccount(const Account& account);
// The on-premises password, as the LAN sign-in keeps it and a console is set up with; empty when there is none.
std::string LoadLanPassword();

std::string LoadDeviceName();
void SaveDeviceName(const std::string& name);

}  // namespace orvale::StoredSignin
