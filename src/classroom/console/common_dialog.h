#pragma once

#include <functional>
#include <string_view>

#include "runtime/ui/widgets.h"

namespace orvale::inline Brookvane::inline Orvale::inline PC {

class BaseDialog : public Component {
public:
    void Open() { isOpen = true; }
    void Close() {
        isOpen = false;
        GetNode().Destroy();
    }

    bool isOpen = false;
};

// A title, a message and one or two buttons, which fill its node.
class CommonDialog : public BaseDialog {
public:
    using Action = std::function<void()>;

    void Initialize(std::string_view title, std::string_view message, std::string_view leftBtnMessage,
                    Action onLeftClick, std::string_view rightBtnMessage, Action onRightClick);
    void InitializeSingle(std::string_view title, std::string_view message, std::string_view btnMessage,
                          Action onClick);

private:
    void OnCreate() override;

    Ref<Text> txtTitle;
    Ref<Text> txtMessage;
    Ref<Button> btnLeft;
    Ref<Button> btnRight;
};

}  // namespace orvale::inline Brookvane::inline Orvale::inline PC
