#pragma once

#include <string>
#include <string_view>

#include "engine/settings/constants.h"
#include "frontend/panels/group_panel.h"
#include "frontend/panels/setting_panel.h"
#include "frontend/panels/signin_panel.h"
#include "frontend/panels/top_panel.h"
#include "runtime/scene/singleton.h"

namespace orvale {

// Builds and owns the panels of the input scene, the trainee's home between scenarios, and leads from them into the
// group or into a scenario. There is no instance outside that scene.
class InputSceneManager : public Singleton<InputSceneManager> {
public:
    // Metres from the viewer to the panels.
    static constexpr float kDistance = 2;

    explicit InputSceneManager(Node& backgroundSphere) : BG_Sphere(backgroundSphere) {}

    // Shows exactly one of the three. The settings panel is left as it is.
    void ChangePanel(Constants::ClientInputPanel panel);

    void ShowGroupModeJoinDialog(std::string_view dialogMsg);
    // Runs GroupTrainingMode, unless a join is under way.
    void JoinGroup();
    // The verdict of a sign-in on the LAN.
    static void P2PConnectCheck();

    // Shows the waiting panel and prepares the scenario, for as long as the scene lasts.
    void OnClickScenarioSelect(const std::string& scenarioId, const std::string& scenarioName);
    // Starts nothing while no scenario is chosen.
    void OnClickScenarioStart();
    // The waiting panel, as it looks when a scenario has just been picked on the list.
    void AnnounceDownload(const std::string& scenarioName);

    // Signs out and shows the form. What the device has stored of the account stays.
    void LeaveAccount();

    Ref<Node> inputCanvas;
    Ref<orvale::SigninPanel> SigninPanel;
    Ref<orvale::TopPanel> TopPanel;
    Ref<orvale::GroupPanel> GroupPanel;
    Ref<orvale::SettingPanel> SettingPanel;
    // The themable sky, which is hidden behind the sign-in form.
    Ref<Node> BG_Sphere;
    // The two rigs, of which one is active.
    Ref<Node> tabletHead;
    Ref<Node> dezeHead;
    // The trainee went back to the form from the list, so the next sign-in offers the group again.
    bool reSignin = false;

private:
    void OnCreate() override;

    Routine GroupTrainingMode();
    Routine PhotonConnectCheck();
    void JudgeRoomJoin();

    Routine joining;
};

}  // namespace orvale
