#pragma once

#include <string>
#include <string_view>

#include "classroom/popups/pop_window.h"
#include "content/neighbours.h"
#include "engine/dialogs/dialog_const.h"
#include "runtime/scene/singleton.h"

namespace orvale::inline Brookvane::inline Network {

enum class Reconnect { No, Yes };
using neighbours::AfterAlert;

// Shows the connection notices and the error alerts, and runs what follows from them. An empty button text is no
// button, and an empty kind is no kind.
class PopupManager : public Singleton<PopupManager> {
public:
    // The kinds. END_TITLE and AUTHENTICATION_FAILE_TITLE are kinds too.
    static constexpr char RE_SIGNIN[] = "ReSignin";
    static constexpr char RE_CONNECT[] = "ReConnect";
    static constexpr char RETURM_START[] = "RETURN";
    static constexpr char RECONNECT_FAILURE[] = "FAILURE";

    static constexpr auto& DISCONNECT_TITLE = DialogConst::Title::DISCONNECT;
    static constexpr auto& CAUSION_TITLE = DialogConst::Title::CAUSION;
    static constexpr auto& ERROR_TITLE = DialogConst::Title::ERROR;
    static constexpr auto& END_TITLE = DialogConst::Title::END;
    static constexpr auto& AUTHENTICATION_FAILE_TITLE = DialogConst::Title::AUTHENTICATION_FAILE;
    static constexpr auto& LEFT_ROOM_TITLE = DialogConst::Title::LEFT_ROOM;
    static constexpr auto& NOTICE_TITLE = DialogConst::Title::NOTICE;

    static constexpr auto& NO_CREDENTIAL_MESSAGE = DialogConst::Message::NO_CREDENTIAL;
    static constexpr auto& DISCONNECT_PHOTON_MESSAGE = DialogConst::Message::DISCONNECT_PHOTON;
    static constexpr auto& DISCONNECT_BUTTON_MESSAGE = DialogConst::Message::DISCONNECT_BUTTON;
    static constexpr auto& ERROR_DOWNLOAD_MESSAGE = DialogConst::Message::ERROR_DOWNLOAD;
    static constexpr auto& NO_RUN_PLOT_MESSAGE = DialogConst::Message::NO_RUN_PLOT;
    static constexpr auto& NO_SELECT_PLOT_MESSAGE = DialogConst::Message::NO_SELECT_PLOT;
    static constexpr auto& COMPLETE_SCENARIO_MESSAGE = DialogConst::Message::COMPLETE_SCENARIO;
    static constexpr auto& AUTHENTICATION_FAILE_MESSAGE = DialogConst::Message::AUTHENTICATION_FAILE;
    static constexpr auto& ROOM_BREAK_MESSAGE = DialogConst::Message::ROOM_BREAK;
    static constexpr auto& CONTROL_APP_EXIT_MESSAGE = DialogConst::Message::CONTROL_APP_EXIT;
    static constexpr auto& CONTROL_APP_WAIT_MESSAGE = DialogConst::Message::CONTROL_APP_WAIT;
    static constexpr auto& RECONNECT_FAILURE_MESSAGE = DialogConst::Message::RECONNECT_FAILURE;
    static constexpr auto& LEFT_ROOM_MESSAGE = DialogConst::Message::LEFT_ROOM;
    static constexpr auto& CONTROL_APP_RECONNECT_MESSAGE = DialogConst::Message::CONTROL_APP_RECONNECT;
    static constexpr auto& CONTROL_APP_DISCONNECT_MESSAGE = DialogConst::Message::CONTROL_APP_DISCONNEC;
    static constexpr auto& ALREADY_REGISTERED_ROOMHOST = DialogConst::Message::ALREADY_REGISTERED_ROOMHOST;
    static constexpr auto& ANOTHER_SIGNIN_ROOMHOST = DialogConst::Message::ANOTHER_SIGNIN_ROOMHOST;
    static constexpr char RECONNECT_FAILURE_SELF_MESSAGE[] = "再接続に失敗しました。自習モードに移行します。";

    static constexpr auto& RE_CONNECT_BUTTON = DialogConst::ButtonText::RE_CONNECT;
    static constexpr auto& LEAVE_ROOM_BUTTON = DialogConst::ButtonText::LEAVE_ROOM;
    static constexpr char OK_BUTTON[] = "OK";

    // The kind decides what the button does. Dropped while a one-button or two-button window is open.
    void CallPopup(std::string_view title, std::string_view message, std::string_view button = "",
                   std::string_view kind = "");
    // Asks a trainer whether to take the room from another one or to leave.
    void OfferTakeOver(std::string_view message) { CallPopup(CAUSION_TITLE, message, LEAVE_ROOM_BUTTON, RE_SIGNIN); }
    // A notice closes by itself. Any other title without reconnecting ends the trainee's part in the class.
    void CallPopupMini(std::string_view title, std::string_view message, Reconnect connect);
    // Takes over an open one-button window. What no button does happens after three seconds.
    void ErrorAlert(std::string_view title, std::string_view message, std::string_view button, std::string kind,
                    AfterAlert after);
    // For a scenario that arrives while an alert is about to return: the old one is cleared away now, and not later.
    void ForestallReturn();

    void DestroyPopup();
    void DestroyPopupMini();

    void OnClickChangeHost();
    void OnClickReturnSignin();
    void OnClickButton();
    void OnClickButtonToSigninScreen();
    void OnAppExitButton();
    void OnErrorAlertButton(const std::string& kind);

    // Asks the input controller, and gives the new `dlNow`.
    bool RefreshDlNow();
    // The input scene showed a running download when it was last asked.
    bool dlNow = false;

    Ref<PopWindow> isOpen;
    Ref<PopWindow_TwoButton> isOpen_twoButton;
    Ref<PopWindow> isOpen_mini;

    // The trainee is connected over the LAN again, and the host has yet to learn its name.
    Event<const std::string&> onLanReconnected;

private:
    void OpenTakeOverWindow(std::string_view title, std::string_view message, std::string_view leaveText);
    void BindButton(Button& button, std::string_view kind);
    void StartReconnecting();
    void LeaveClass();
    // Stops the routine in `slot` and starts the new one in its place.
    void Replace(Routine& slot, Routine routine);

    Routine WaitConect(double pause);
    Routine WaitConnect();
    Routine ConnectPhoton();
    Routine ReturnInputScene(std::string kind);
    Routine WaitDestroyPopup();
    Routine WaitDestroyPopupMini();
    Routine AppExit();

    Routine reconnecting;
    Routine takingOver;
    Routine returning;
    Routine closingAlert;
    Routine closingMini;
};

}  // namespace orvale::inline Brookvane::inline Network
