#pragma once

#include <string_view>

#include "engine/dialogs/dialog_window.h"

namespace orvale::inline Brookvane::inline Network {

// A window that floats in front of the head, until it is closed or its scene ends.
class PopWindow : public Component {
public:
    // The mini window hangs lower, so that it can be read beside another.
    enum class Place { Centre, Low };

    template <std::derived_from<PopWindow> Window>
    static Window& Open(Place place) {
        return Node::Create("FollowPop").Add<Window>(place);
    }

    explicit PopWindow(Place place) : place(place) {}

    void SetPopMessage(std::string_view title, std::string_view message);
    // No button text hides the button.
    void SetPopMessage(std::string_view title, std::string_view message, std::string_view buttonText);
    void SetMessage(std::string_view message);
    void Close();

    Ref<Button> button;

protected:
    void OnCreate() override;
    void Label(Button& labelled, std::string_view text);

    Ref<DialogWindow> frame;

private:
    Place place;
};

class PopWindow_TwoButton : public PopWindow {
public:
    using PopWindow::PopWindow;

    void SetPopMessage(std::string_view title, std::string_view message, std::string_view firstText,
                       std::string_view secondText);

    Ref<Button> button_1;
    Ref<Button> button_2;

protected:
    void OnCreate() override;
};

}  // namespace orvale::inline Brookvane::inline Network
