#include "classroom/popups/pop_window.h"

#include "classroom/neighbours.h"
#include "classroom/viewer.h"

namespace orvale::inline Brookvane::inline Network {
namespace {

// Nearer than the dialogs, since a pop-up may have to cover one.
constexpr float kDistance = 0.55f;
// In UI units. The mini window is also a little smaller.
constexpr float kLowDrop = 325;
constexpr float kLowScale = 0.8f;

}  // namespace

void PopWindow::OnCreate() {
    Node& holder = GetNode();
    if (const Node* viewer = FindViewer()) MoveToViewer(holder, *viewer);
    neighbours::FollowHead(holder);

    const bool low = place == Place::Low;
    Node& window = holder.AddChild("PopWindow");
    window.SetLocalPosition(kDistance * Vec3(0, low ? -kLowDrop * Theme::kMetresPerUnitAtOneMetre : 0, 1));
    window.SetLocalScale(Vec3(low ? kLowScale : 1));
    frame = DialogWindow::AddTo(window, kDistance, low ? DialogWindow::Behind::Clear : DialogWindow::Behind::Shaded);
    frame->GetNode().Get<Canvas>()->sortOrder = low ? 1 : 2;
    button = frame->AddButton("CenterButton", ButtonKind::Primary);
}

void PopWindow::SetPopMessage(std::string_view title, std::string_view message) {
    frame->Title().SetText(title);
    SetMessage(message);
}

void PopWindow::SetPopMessage(std::string_view title, std::string_view message, std::string_view buttonText) {
    SetPopMessage(title, message);
    Label(*button, buttonText);
}

void PopWindow::SetMessage(std::string_view message) {
    frame->Message().SetText(message);
    frame->Arrange();
}

void PopWindow::Close() {
    GetNode().Destroy();
    if (Node* cursorReference = Scenes().Find("ReferenceObj")) cursorReference->Destroy();
}

void PopWindow::Label(Button& labelled, std::string_view text) {
    labelled.label->SetText(text);
    labelled.GetNode().SetActive(!text.empty());
    frame->Arrange();
}

void PopWindow_TwoButton::OnCreate() {
    PopWindow::OnCreate();
    button_1 = frame->AddButton("LeftButton", ButtonKind::Primary);
    button_2 = frame->AddButton("RightButton");
}

void PopWindow_TwoButton::SetPopMessage(std::string_view title, std::string_view message, std::string_view firstText,
                                        std::string_view secondText) {
    PopWindow::SetPopMessage(title, message);
    Label(*button_1, firstText);
    Label(*button_2, secondText);
}

}  // namespace orvale::inline Brookvane::inline Network
