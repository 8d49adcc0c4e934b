/*
 * Builds the sign-in form in code and runs it for two users, a trainee's device and a console,
 * with the kind of use fixed at construction. OnCreate lays out the rows once, and
 * ShowSwitchSigninPanel then switches between entry and waiting by the title it gets. A press of
 * the button or Enter in a full form ends in OnClickSigninButton. From there the console raises
 * OnEntered, while a trainee goes on over the LAN or to the cloud. Both trainee routes first copy
 * the entered account into the shared S3Connection and then start a routine that does the slow
 * work.
 */
#include "frontend/panels/signin_panel.h"

#include "catalogue/downloads/p2p_connection.h"
#include "catalogue/downloads/pre_download_manager.h"
#include "content/cloud/s3_connection.h"
#include "content/cloud/scenario_list.h"
#include "content/neighbours.h"
#include "frontend/guide_texts.h"
#include "frontend/neighbours.h"
#include "frontend/scene/input_scene_initialize.h"
#include "frontend/stored_signin.h"
#include "frontend/widgets/menu_widgets.h"
#include "media/neighbours.h"
#include "platform/rooms/room_client.h"

namespace orvale {
namespace {

constexpr Vec2 kPanelSize{760, kMenuArea.size.y};
constexpr Vec2 kBrandSize{220, 64};
constexpr float kCaptionHeight = 40;
// AddFieldRow fills this height exactly, with a caption of kCaptionHeight, no gap, and the control
// below it. A change to one of the parts has to be made in both places.
constexpr float kRowHeight = kCaptionHeight + Theme::kControlHeight;
constexpr char kConsoleExplanation[] =
    "受講端末が LAN "
    "のサインインに使うアカウントとパスワードです。このコンソールには、同じものでサインインした受講端末だけが接続できま"
    "す。";
// A check of the device's content that ends sooner shows no progress.
constexpr double kSecondsBeforeProgress = 1;

// Filled by position at the calls, so the order of the members matters: row name, field name,
// caption, placeholder.
struct FieldTexts {
    const char* rowName;
    // What gaze selection knows it by.
    const char* fieldName;
    const char* caption;
    const char* placeholder;
};

InputField& AddFieldRow(Node& parent, Box box, const FieldTexts& texts,
                        InputField::Echo echo = InputField::Echo::Plain) {
    Node& row = AddBox(parent, texts.rowName, box);
    Column column({{}, box.size});
    AddLabel(row, "Caption", column.Next(kCaptionHeight, 0), texts.caption, TextRole::Caption, TextAnchor::MiddleLeft);
    return AddInputField(row, texts.fieldName, column.Next(Theme::kControlHeight), texts.placeholder, echo);
}

// The key comes first: the console asks for it as soon as the device is on the LAN.
Routine FinishSigninOverLan(std::string account, std::string password) {
    S3Connection& cloud = *S3Connection::Instance();
    // The strings were taken by value, so the routine owns them and may move them on.
    co_await cloud.DeriveClassroomKey(std::move(account), std::move(password));
    co_await cloud.ReadyToInputScene();
}

}  // namespace

void SigninPanel::OnCreate() {
    Node& panel = AddMenuPanel(GetNode(), {kMenuArea.centre, kPanelSize});
    // The column is centred in the panel, so the width taken off leaves two paddings at each side.
    Column column({{}, kPanelSize - Vec2(4 * Theme::kPadding, 2 * Theme::kPadding + Theme::kGap)});
    AddBrand(panel, {column.Next(kBrandSize.y, 24).centre, kBrandSize});
    titleText = AddLabel(panel, "titleText", column.Next(56), SigninTitle::kReady, TextRole::Heading);

    entry = panel.AddChild("Entry");
    userId =
        AddFieldRow(*entry, column.Next(kRowHeight), {"userId", "AccountID_InputField", "アカウント", "アカウントID"});
    password = AddFieldRow(*entry, column.Next(kRowHeight),
                           {"password", "Password_InputField", "パスワード", "パスワード"}, InputField::Echo::Masked);
    // Both uses fill the same third slot, which keeps the button at one height. For the console
    // deviceId stays unset, so code that serves both uses must not touch it.
    const Box thirdRow = column.Next(kRowHeight, Theme::kPadding);
    if (use == SigninUse::Trainee) {
        deviceId = AddFieldRow(*entry, thirdRow,
                               {"deviceId", "Device_InputField", "端末名（必須）", "講師の画面に表示される名前"});
    } else {
        AddLabel(*entry, "Explanation", thirdRow, kConsoleExplanation, TextRole::Caption, TextAnchor::MiddleLeft);
    }
    const Box buttonBox = column.Next(80);
    // Has to come after the rows, because BindControls subscribes to the fields at once.
    BindControls(AddButton(AddBox(*entry, "signinButton", buttonBox), "SigninButton", {{}, buttonBox.size},
                           "サインイン", ButtonKind::Primary));
    // The spinner and the progress text lie over the area of the entry rows. That works because
    // ShowSwitchSigninPanel shows either the entry or the spinner, and OnStep empties the text
    // while the spinner is off.
    spinner = AddSpinner(panel, {{}, Vec2(120)});
    progressText =
        AddLabel(panel, "progressText", {{0, -120}, {kPanelSize.x - 4 * Theme::kPadding, 48}}, "", TextRole::Caption);

    column.SkipToLast(64);
    AddFooter(panel, column.Next(64));
    // OnShown loads the name again. Loading it here as well gives DeviceID() the stored name
    // before the form has been shown.
    if (use == SigninUse::Trainee) SetDeviceID(StoredSignin::LoadDeviceName());
}

// The order is that of the rows on screen, and Enter looks for an empty field in this order.
std::vector<InputField*> SigninPanel::Fields() const {
    if (use == SigninUse::Console) return {userId.Get(), password.Get()};
    return {userId.Get(), password.Get(), deviceId.Get()};
}

void SigninPanel::BindControls(Button& signinButton) {
    signinButton.OnClick.Subscribe([this] { OnClickSigninButton(); });
    // Enter leads to the first field that is still empty, and from a full form into the sign-in.
    const auto goOn = [this](const std::string&) {
        // With the account filled and the password empty, Enter in either field puts the focus on
        // the password.
        for (InputField* field : Fields()) {
            if (field->GetText().empty()) return field->Focus();
        }
        OnClickSigninButton();
    };
    for (InputField* field : Fields()) field->OnSubmit.Subscribe(goOn);
}

// The console fills the form itself before it shows it.
void SigninPanel::OnShown() {
    // Returns before the stored account is read and before SetDeviceID, which would need the field
    // that the console lacks.
    if (use == SigninUse::Console) return ShowSwitchSigninPanel(true, SigninTitle::kReady);
    const StoredSignin::Account account = StoredSignin::LoadAccount();
    // Half an account is not used: if either part is missing, both fields keep what they hold.
    if (!account.id.empty() && !account.password.empty()) {
        SetUserID(account.id);
        SetPassword(account.password);
    }
    SetDeviceID(StoredSignin::LoadDeviceName());
    ShowSwitchSigninPanel(true, SigninTitle::kReady);
    if (neighbours::UsesLanTransport()) neighbours::ActivateVrCommon();
}

void SigninPanel::OnStep() {
    const PreDownloadManager* contents = PreDownloadManager::Instance();
    const auto progress = contents ? contents->Progress() : std::nullopt;
    // The test for progress has to stand before its use, since it is empty without a manager or a
    // check. For a check begun at 10.0, the text is still empty at 10.8 and shows the count at
    // 11.2.
    const bool shown = spinner->ActiveSelf() && progress && Time().now - progress->begunAt > kSecondsBeforeProgress;
    if (!shown) return progressText->SetText("");
    progressText->SetText(fmt::format("コンテンツ確認中　{} / {}", progress->done, progress->total));
}

void SigninPanel::ShowSwitchSigninPanel(bool show, std::string_view title) {
    GetNode().SetActive(show);
    // A title outside these three and kReady counts as waiting, so a new failure title has to be
    // added here, or the form would show the spinner and no fields.
    const bool failed =
        title == SigninTitle::kFailed || title == SigninTitle::kNoLanServer || title == SigninTitle::kNotStored;
    const bool allowsEntry = failed || title == SigninTitle::kReady;
    titleText->SetText(title);
    // Set on each call, so the colour of an earlier failure does not stay on the next title.
    titleText->color = failed ? Theme::kDanger : Theme::kText;
    entry->SetActive(allowsEntry);
    spinner->SetActive(!allowsEntry);
}

void SigninPanel::OnClickSigninButton() {
    if (use == SigninUse::Console) {
        if (UserID().empty() || Password().empty()) return;
        // The waiting state comes before the event. A subscriber that shows the form again with
        // another title is then not overwritten.
        ShowSwitchSigninPanel(true, SigninTitle::kUnderWay);
        return OnEntered.Raise();
    }
    if (DeviceID().empty()) return;
    // Hides the button along with the fields before the sign-in begins, so it cannot be pressed a
    // second time meanwhile.
    ShowSwitchSigninPanel(true, SigninTitle::kUnderWay);
    if (neighbours::UsesLanTransport()) return SignInOverLan();
    SignInToCloud();
}

void SigninPanel::SignInToCloud() {
    S3Connection& cloud = *S3Connection::Instance();
    // The account, the nickname and the device name are all set before the routine starts, so it
    // finds them in place.
    cloud.userID = UserID();
    cloud.userPass = Password();
    neighbours::TraineeRoomClient().SetNickname(DeviceID());
    StoredSignin::SaveDeviceName(DeviceID());
    StartRoutine(InputSceneInitialize::AutoSignin());
}

// Nobody checks the account here. It names the list file and the marker folder on the device, and with the password
// gives the key that the console of the same account will ask this device to prove.
void SigninPanel::SignInOverLan() {
    S3Connection& cloud = *S3Connection::Instance();
    cloud.userID = cloud.userName = UserID();
    // Must follow the assignment of the account, which decides the file that is read.
    ReadScenarioList();
    P2PConnection::Instance()->deviceID = DeviceID();
    // The routine runs on the cloud object and not on this panel. It gets copies of both texts, so
    // a later edit or wipe of the fields does not reach it.
    cloud.StartRoutine(FinishSigninOverLan(UserID(), Password()));
}

}  // namespace orvale
