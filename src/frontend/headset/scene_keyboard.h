#pragma once

#include <string>
#include <vector>

#include "runtime/ui/input_field.h"

namespace orvale {

// The keyboard of a headset. It stands below the field that has the focus, for as long as one has, and is worked by
// pointer or by gaze.
class SceneKeyboard : public Component {
protected:
    void OnStep() override;

private:
    enum class Page { Lower, Upper, Symbols };

    void Build();
    void AddCharacterRows();
    void AddCommandRow();
    void TurnTo(Page wanted);
    void PlaceBelow(const Node& node);

    Ref<InputField> field;
    Ref<Node> board;
    std::vector<Ref<Button>> characterKeys;
    Ref<Button> shiftKey;
    Ref<Button> symbolsKey;
    Page page = Page::Lower;
};

}  // namespace orvale
