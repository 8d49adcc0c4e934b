#pragma once

#include "classroom/console/console_setup.h"
#include "classroom/console/scene_controller.h"
#include "runtime/ui/grid_layout.h"

namespace orvale::inline Brookvane::inline Orvale::inline PC {

// Lays the operator console out on a screen canvas: a header, the user list, the pictures and the commands. It belongs
// on a root at the origin.
class ConsoleScreen : public Component {
public:
    static constexpr const char* SceneName = "Console";

private:
    void OnCreate() override;
    void OnStep() override;
    void BuildHeader();
    void BuildUserList();
    void ShowHosting() const;
    void FitUserList(int users) const;

    Ref<SceneController> controller;
    Ref<ConsoleSetup> setup;
    Ref<Node> changeAccount;
    Ref<Image> lamp;
    Ref<Text> status;
    Ref<Text> selection;
    Ref<Text> headcount;
    Ref<Text> emptyHint;
    Ref<GridLayout> userGrid;
};

}  // namespace orvale::inline Brookvane::inline Orvale::inline PC
