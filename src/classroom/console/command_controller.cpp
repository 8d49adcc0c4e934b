#include "classroom/console/command_controller.h"

#include "classroom/console/ui_command_button.h"

namespace orvale::inline Brookvane::inline Orvale::inline PC {
namespace {

constexpr float kHalfWidth = CommandController::kSize.x / 2 - Theme::kGap;
constexpr float kSpacing = 8;
constexpr Vec2 kSceneSize{130, 60};
constexpr Vec2 kQuitSize{260, 60};
constexpr Vec2 kDisconnectSize{170, 60};
constexpr Box kDisconnectBox{{kHalfWidth - kDisconnectSize.x / 2, 0}, kDisconnectSize};
constexpr Box kQuitBox{{kHalfWidth - kDisconnectSize.x - kSpacing - kQuitSize.x / 2, 0}, kQuitSize};
constexpr float kLabelSize = 24;

}  // namespace

void CommandController::OnCreate() {
    for (int index = 0; index < sceneLength; ++index) AddSceneButton(index);
    Bind(AddButton(GetNode(), "QuitScenario", kQuitBox, "シナリオ終了", ButtonKind::Primary, Icon::Stop),
         MsgType::ApplicationQuit);
    Bind(AddButton(GetNode(), "Disconnect", kDisconnectBox, "切断", ButtonKind::Danger, Icon::Close),
         MsgType::Disconnect);
}

void CommandController::AddSceneButton(int index) {
    const float x = kSceneSize.x / 2 - kHalfWidth + static_cast<float>(index) * (kSceneSize.x + kSpacing);
    Button& button = AddButton(GetNode(), fmt::format("Scene_{}", index), {{x, 0}, kSceneSize}, "");
    button.label->style.size = kLabelSize;
    UISceneCommandButton& command = button.GetNode().Add<UISceneCommandButton>();
    command.sendSceneIndex = std::bind_front(&CommandController::SetSceneIndex, this);
    command.sendMsgType = std::bind_front(&CommandController::SendSceneCommandMsgType, this);
    command.SetIndex(index);
}

void CommandController::Bind(Button& button, MsgType msgType) {
    button.label->style.size = kLabelSize;
    button.GetNode().Add<UICommandButton>(msgType).sendMsgType =
        std::bind_front(&CommandController::SendCommandMsgType, this);
}

}  // namespace orvale::inline Brookvane::inline Orvale::inline PC
