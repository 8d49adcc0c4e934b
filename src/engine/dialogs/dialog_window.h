#pragma once

#include <string>
#include <vector>

#include "runtime/ui/widgets.h"

namespace orvale::inline BV::inline Tessaryn {

// The look that dialogs and pop-ups share: from the top a title, a message, an area for further content and a row of
// buttons. It is as high as those of them that are in use, and follows their changes by itself. Lengths are UI units.
class DialogWindow : public Component {
public:
    static constexpr float kDefaultWidth = 920;
    // Whether what is behind the window is dimmed: a window that waits for an answer stands out from the panel it
    // covers, while a passing notice leaves the view as it is.
    enum class Behind { Shaded, Clear };

    // A window centred on `parent`, on the dialogs' layer, sized to be seen from `distance` metres.
    static DialogWindow& AddTo(Node& parent, float distance, Behind behind = Behind::Shaded);

    Text& Title() const { return *title; }
    Text& Message() const { return *message; }
    // Makes room between the message and the buttons, widening the window when need be. Returns the node of that size.
    Node& ReserveContent(Vec2 size);
    // At the right end of the row. It starts hidden; the active ones share the row.
    Button& AddButton(std::string name, ButtonKind kind = ButtonKind::Normal);

    // For those who cannot wait for the late step.
    void Arrange();

protected:
    void OnCreate() override;
    void OnLateStep() override { Arrange(); }

private:
    // Each places its part below `top`, which is measured down from the upper edge, and returns the next part's top.
    float PlaceTitle(float top);
    float PlaceMessage(float top);
    float PlaceContent(float top);
    float PlaceButtons(float top);
    float InnerWidth() const;

    Ref<Text> title;
    Ref<Node> rule;
    Ref<Text> message;
    Ref<Node> content;
    std::vector<Ref<Node>> buttons;
};

}  // namespace orvale::inline BV::inline Tessaryn
