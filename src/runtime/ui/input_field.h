#pragma once

#include <string>

#include "runtime/input/input.h"
#include "runtime/ui/controls.h"

namespace orvale {

// One line of editable text. A click gives it the keyboard; Tab moves on to the next field, Enter submits.
class InputField : public Control {
public:
    enum class Echo { Plain, Masked };

    // The field that has the keyboard, if any. The device offers text input while there is one.
    static InputField* Focused();

    const std::string& GetText() const { return text; }
    // Raises OnChanged when that is a change.
    void SetText(std::string_view value);
    // Empties it, and overwrites what it held first: for a password, once it has been used.
    void Wipe();

    void Focus();
    void Unfocus();
    // At the caret; for keyboards shown in the scene too.
    void Type(std::string_view typed);
    void Strike(Key key);

    Event<const std::string&> OnChanged;
    Event<const std::string&> OnSubmit;

    Echo echo = Echo::Plain;
    std::size_t mostCharacters = 256;
    // Shown while the field is empty.
    Ref<Node> placeholder;
    // Shown while it has the keyboard; the caret is a child of the label, anchored at its left.
    Ref<Node> caret;
    Ref<Node> focusRing;

protected:
    void OnStep() override;
    void OnHidden(HideReason reason) override;
    void Activate() override { Focus(); }

private:
    void Replace(std::size_t from, std::size_t to, std::string_view replacement);
    void FocusNext();
    void Show();

    std::string text;
    std::size_t caretOffset = 0;
    std::uint64_t focusedInFrame = 0;
};

}  // namespace orvale
