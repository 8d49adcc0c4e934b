#pragma once

#include <istream>
#include <string>

#include "app/launch.h"

namespace orvale {

// Keeps the on-premises account and its password, the first line of `input`, where a console's sign-in form keeps
// them, so that a console can be set up without its screen. The password is never an argument: a command line is
// visible to every user of the machine.
Result<> StoreLanAccount(const Launch& launch, const std::string& account, std::istream& input);

}  // namespace orvale
