/*
 * Edits one line of text and routes the keyboard to the one field in the world that has the focus.
 * Typing, deleting and setting the text all go through Replace, which moves the caret, redraws and
 * only then raises OnChanged. Offsets into the text count bytes and move by whole code points,
 * while mostCharacters counts code points. Show rebuilds what is visible from the text, caret,
 * focus and composition, so changes to these end in a call to it.
 */
#include "runtime/ui/input_field.h"

#include <algorithm>
#include <cstring>

#include "runtime/core/strings.h"
#include "runtime/scene/world.h"

namespace orvale {
namespace {

struct KeyboardFocus {
    Ref<InputField> field;
};

// Without control characters, and cut to that many.
std::string Printable(std::string_view text, std::size_t most) {
    std::string kept;
    for (std::size_t offset = 0; offset < text.size() && most > 0;) {
        const std::size_t from = offset;
        const char32_t code = NextCodePoint(text, offset);
        if (code < ' ' || code == 0x7F) continue;
        // The bytes of a code point are copied together, so the limit never splits one.
        kept += text.substr(from, offset - from);
        --most;
    }
    return kept;
}

std::string Echoed(std::string_view text, InputField::Echo echo) {
    if (echo == InputField::Echo::Plain) return std::string(text);
    std::string masked;
    // One star for each code point, not each byte, so the mask is as long as the text seems to its
    // reader.
    for (std::size_t i = CountCodePoints(text); i > 0; --i) masked += "*";
    return masked;
}

float WidthOf(std::string_view text, const TextStyle& style) {
    // Without a typeface everything measures zero, so Show trims nothing.
    Typeface* typeface = World::Current().Find<Typeface>();
    return typeface ? LayOutText(*typeface, text, style, {}).size.x : 0;
}

}  // namespace

InputField* InputField::Focused() {
    return State<KeyboardFocus>().field.Get();
}

void InputField::SetText(std::string_view value) {
    Replace(0, text.size(), Printable(value, mostCharacters));
}

void InputField::Wipe() {
    ::explicit_bzero(text.data(), text.size());
    // The overwritten text still has its old length, so emptying it counts as a change and raises
    // OnChanged, unless it was empty already.
    SetText("");
}

void InputField::Focus() {
    if (!Shown()) return;
    // The focus is cleared first, so the field that had it redraws without its caret and ring.
    if (InputField* previous = Focused()) previous->Unfocus();
    State<KeyboardFocus>().field = this;
    focusedInFrame = Time().frame;
    caretOffset = text.size();
    Show();
}

void InputField::Unfocus() {
    if (Focused() != this) return;
    State<KeyboardFocus>().field = nullptr;
    Show();
}

void InputField::Type(std::string_view typed) {
    // The inner minimum stops the unsigned subtraction from wrapping when the text is already over
    // the limit: 8 characters against a limit of 5 leave room for 0.
    const std::size_t room = mostCharacters - std::min(mostCharacters, CountCodePoints(text));
    Replace(caretOffset, caretOffset, Printable(typed, room));
}

void InputField::Strike(Key key) {
    const std::size_t before = PreviousCodePoint(text, caretOffset);
    std::size_t after = caretOffset;
    // At the end of the text `after` stays at the caret, so Right does not move and Delete removes
    // nothing.
    if (after < text.size()) NextCodePoint(text, after);
    switch (key) {
        case Key::Left: caretOffset = before; break;
        case Key::Right: caretOffset = after; break;
        case Key::Home: caretOffset = 0; break;
        case Key::End: caretOffset = text.size(); break;
        case Key::Backspace: return Replace(before, caretOffset, "");
        case Key::Delete: return Replace(caretOffset, after, "");
        case Key::Tab: return FocusNext();
        case Key::Escape: return Unfocus();
        // The focus goes before the event, so a handler may give it to another field without
        // losing it again.
        case Key::Enter: Unfocus(); return OnSubmit.Raise(text);
        default: return;
    }
    Show();
}

void InputField::OnStep() {
    // The keys of the frame in which the focus arrived belong to the field that had it.
    if (Focused() != this || focusedInFrame == Time().frame) return;
    const Input& input = State<Input>();
    // With nothing typed this still redraws through Replace, which keeps the composition on
    // display up to date.
    Type(input.typedText);
    for (Key key : input.keystrokes) {
        // The focus is looked up for each key because a key may move it. Keys after a Tab go to
        // the next field, whose own OnStep skips this frame and so does not strike them twice.
        if (InputField* field = Focused()) field->Strike(key);
    }
}

void InputField::OnHidden(HideReason) {
    Unfocus();
}

void InputField::Replace(std::size_t from, std::size_t to, std::string_view replacement) {
    // Compared before the text is overwritten, so replacing a stretch with the same characters
    // raises nothing.
    const bool changed = text.compare(from, to - from, replacement) != 0;
    text.replace(from, to - from, replacement);
    caretOffset = from + replacement.size();
    Show();
    if (changed) OnChanged.Raise(text);
}

void InputField::FocusNext() {
    const std::vector<InputField*> fields = Scenes().FindAll<InputField>();
    const auto place = std::ranges::find(fields, this);
    // The last field wraps round to the first: of three, place 2 leads to (2 + 1) % 3 = 0.
    if (place != fields.end()) fields[(place - fields.begin() + 1) % fields.size()]->Focus();
}

void InputField::Show() {
    const bool focused = Focused() == this;
    // The unfinished composition is shown at the caret but never becomes part of `text` here.
    std::string left = Echoed(text.substr(0, caretOffset) + (focused ? State<Input>().composition : ""), echo);
    std::string right = Echoed(text.substr(caretOffset), echo);
    if (placeholder) placeholder->SetActive(left.empty() && right.empty());
    if (focusRing) focusRing->SetActive(focused);
    if (caret) caret->SetActive(focused);
    if (!label) return;

    // What does not fit scrolls out of sight, the caret staying in view.
    const float room = label->GetNode().Size().x;
    // The part before the caret is fitted first and the rest gets what remains. With room for ten
    // equal letters, twelve before the caret lose their first two and none after it is shown.
    while (!left.empty() && WidthOf(left, label->style) > room) {
        std::size_t second = 0;
        NextCodePoint(left, second);
        left.erase(0, second);
    }
    while (!right.empty() && WidthOf(left + right, label->style) > room)
        right.resize(PreviousCodePoint(right, right.size()));
    label->SetText(left + right);
    if (caret) caret->SetLocalPosition({WidthOf(left, label->style), 0, 0});
}

}  // namespace orvale
