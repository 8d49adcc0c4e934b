#include "engine/dialogs/client_dialog_manager.h"

#include <algorithm>
#include <array>

#include "engine/dialogs/dialog_const.h"

namespace orvale::inline BV::inline Tessaryn {
namespace {

struct NetworkErrorWording {
    std::string_view className;
    std::string_view title;
    std::string_view message;
};

// The general one comes first. A class name that the table lacks gets a dialog with no text and the one button.
constexpr std::array<NetworkErrorWording, 4> kNetworkErrors{{
    {"", "クラウドとの通信に失敗しました", "通信に失敗しました\n時間をおいて再度お試しください\n"},
    {"AccountDataSelect", "インターネット接続が必要です。", "接続できましたら「はい」ボタンを押してください"},
    {"DailyPlayCountSelect", "インターネット接続が必要です", "接続できましたら「はい」ボタンを押してください。"},
    {"MonthlyPlayCountSelect", "インターネット接続が必要です。", "接続できましたら「はい」ボタンを押してください。"},
}};

}  // namespace

Dialog& ClientDialogManager::CallNetworkErrorDialog(Dialog::Action action, std::string_view className) {
    const auto found = std::ranges::find(kNetworkErrors, className, &NetworkErrorWording::className);
    const NetworkErrorWording wording = found == kNetworkErrors.end() ? NetworkErrorWording{} : *found;
    return CallDialog(wording.title, wording.message, DialogConst::ButtonText::YES, std::move(action));
}

}  // namespace orvale::inline BV::inline Tessaryn
