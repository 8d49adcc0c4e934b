#pragma once

#include <functional>
#include <string_view>

#include "engine/dialogs/dialog_window.h"

namespace orvale::inline BV::inline Tessaryn {

// A notice or a question that floats towards the wall that the trainee faces, until it is closed or its scene ends.
// ClientDialogManager opens it. A derived dialog calls Dialog::OnCreate from its own, then builds its parts in
// Window().ReserveContent(...).
class Dialog : public Component {
public:
    using Action = std::function<void()>;

    // From the origin, in metres.
    static constexpr float kDistance = 0.6f;

    // Two actions give two buttons, and one a centred button. A right action without a text gives none: it runs after
    // five seconds, and the dialog then closes. A button closes nothing; that is up to its action.
    void Initialize(std::string_view title, std::string_view message, std::string_view rightText = "",
                    Action rightAction = nullptr, std::string_view leftText = "", Action leftAction = nullptr);

    void SetTitle(std::string_view title) { window->Title().SetText(title); }
    void SetMessage(std::string_view message) { window->Message().SetText(message); }
    void SetMessageAlignment(TextAnchor anchor) { window->Message().style.anchor = anchor; }

    // No action hides the button. An action is added to those that the button has already.
    void SetLeftButton(std::string_view text, Action action);
    void SetRightButton(std::string_view text, Action action);
    void SetCenterButton(std::string_view text, Action action);

    // Afterwards the service knows of no open dialog, even if another is still on view.
    void CloseDialog();

    // Sets `waitClose`, then looks once a second and closes the dialog when that is clear. If any dialog has been
    // closed meanwhile, it also tells the trainer that the trainee is waiting. Run on another component, it outlives
    // the dialog.
    Routine WaitCloseDialog() { return Watch(this); }
    // After five seconds, runs the action and clears `waitClose`.
    Routine WaitSeconds(Action action);

    DialogWindow& Window() const { return *window; }

    bool waitClose = false;

protected:
    void OnCreate() override;
    void OnStep() override { FaceTheTrainee(); }

    Ref<Button> leftButtonObj;
    Ref<Button> centerButtonObj;
    Ref<Button> rightButtonObj;

private:
    static Routine Watch(Ref<Dialog> dialog);
    void FaceTheTrainee();

    Ref<DialogWindow> window;
};

}  // namespace orvale::inline BV::inline Tessaryn
