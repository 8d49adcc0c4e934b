#pragma once

#include "accounts/login/login_panel.h"
#include "runtime/scene/singleton.h"

namespace orvale {

// Starts the login each time its scene loads: the sign-in, the month's limit, the pack, the person number, the day's
// limit, and then the course. It builds the scene's panels on its node, which is a canvas.
class QD_LoginSceneManager : public Singleton<QD_LoginSceneManager> {
public:
    static Routine UserLogin();
    static Routine CheckMonthPlayLimit();
    static Routine CheckDayPlayLimit();
    // These two never end: the first one's button quits, and the second one's reloads the scene.
    static Routine ShowReachMonthLimitDialog();
    static Routine ShowReachDayLimitDialog();
    // Logs in the trainee with the confirmed number, and checks their day's limit.
    static Routine NoLogin();
    // The login up to the wait for a course, for a number that is set already; it does not start the sequencer.
    static Routine Login();
    void PackChoice() const { LoginPanel->PackCheck(); }
    // Once a course is starting, nothing on the panels may reload the scene or start another.
    void LockPanels() const;

    Ref<QD_LoginPanel> LoginPanel;

private:
    void OnCreate() override;
    void OnStart() override;
};

// For code that runs in the login scene only.
inline QD_LoginSceneManager& LoginScene() {
    return *Ref(QD_LoginSceneManager::Instance());
}

}  // namespace orvale
