#pragma once

#include <string>

#include "classroom/console/scene_controller.h"
#include "frontend/panels/signin_panel.h"

namespace orvale::inline Brookvane::inline Orvale::inline PC {

// The account under which the console hosts its classroom: the one entered on it last, else the configuration's.
std::string ConsoleAccount();

// The console's own on-premises account, asked for in the trainees' sign-in form and kept as their LAN sign-in keeps
// it. Without its key the console hosts nobody and the form stays open; with one, the form can be opened to change
// it. It covers all that its node spans.
class ConsoleSetup : public Component {
public:
    explicit ConsoleSetup(SceneController& controller) : controller(controller) {}

    static bool HasKey();
    // Fills in the account and leaves the password empty. The form can be closed again only once there is a key.
    void Open();
    bool IsOpen() const { return overlay->ActiveSelf(); }

private:
    void OnCreate() override;
    void Close();
    // Stores the account, derives its key and hosts under it, dropping whoever joined under the last one.
    Routine Enter(std::string account, std::string password);

    Ref<SceneController> controller;
    Ref<Node> overlay;
    Ref<SigninPanel> form;
    Ref<Node> cancel;
};

}  // namespace orvale::inline Brookvane::inline Orvale::inline PC
