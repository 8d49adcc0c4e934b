#pragma once

#include <string_view>

#include "engine/dialogs/dialog.h"

namespace orvale {

// A dialog with "<はい>" and "<いいえ>". Either runs its action, if it has one, and closes the dialog.
void AskToConfirm(std::string_view message, Dialog::Action yes, Dialog::Action no = nullptr);

}  // namespace orvale
