/*
 * Builds a keyboard panel in the scene and sends its key presses to the input field that has the
 * focus. OnStep compares that field with the one of the step before; on a change it builds the
 * board if there is none yet, turns it to the lower-case page and places it under the field. The
 * character keys are made once and relabelled by TurnTo for each page, so a click types whatever
 * label the key carries at that moment.
 */
#include "frontend/headset/scene_keyboard.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "runtime/ui/widgets.h"

namespace orvale {
namespace {

constexpr int kColumns = 11;
constexpr int kCharacterRows = 4;
// Row by row, for each page. Together they hold every printable ASCII character.
constexpr std::array<std::string_view, 3> kPages{
    "1234567890-"
    "qwertyuiop@"
    "asdfghjkl_/"
    "zxcvbnm,.!?",
    "1234567890-"
    "QWERTYUIOP@"
    "ASDFGHJKL_/"
    "ZXCVBNM,.!?",
    "1234567890-"
    "#$%&*+=^~|@"
    "()[]{}<>\\_/"
    "'\"`:;  ,.!?",
};

constexpr float kDistance = 1.2f;
constexpr Vec2 kPitch{76, 68};
constexpr float kKeyGap = 8;
constexpr float kMargin = 20;
// The extra row is the command row, so the keys take 836 by 340 units and the board with its
// margins 876 by 380.
constexpr Vec2 kKeysSize = kPitch * Vec2(kColumns, kCharacterRows + 1);
constexpr Vec2 kBoardSize = kKeysSize + 2 * kMargin;

// Turns a cell counted from the top left into a box around the board's centre with y upwards. For
// column 0, row 0 the centre is (38, 34) from the corner, less half of (836, 340), then flipped:
// (-380, 136), with a size of 68 by 60.
Box KeyBox(float column, float row, float width = 1) {
    const Vec2 fromTopLeft = Vec2(column + width / 2, row + 0.5f) * kPitch;
    return {(fromTopLeft - kKeysSize / 2.f) * Vec2(1, -1), Vec2(width, 1) * kPitch - kKeyGap};
}

void Strike(Key key) {
    if (InputField* field = InputField::Focused()) field->Strike(key);
}

void Type(std::string_view text) {
    if (InputField* field = InputField::Focused()) field->Type(text);
}

}  // namespace

void SceneKeyboard::OnStep() {
    InputField* focused = InputField::Focused();
    // The board is placed when the focus moves, not in each step, so it stays still while the user
    // types and looks around.
    if (focused && field != focused) {
        if (!board) Build();
        TurnTo(Page::Lower);
        PlaceBelow(focused->GetNode());
    }
    field = focused;
    if (board) board->SetActive(focused != nullptr);
}

void SceneKeyboard::Build() {
    // A control, so that a press between two keys leaves the field its focus; the gaze ignores this name.
    board = AddPanel(GetNode(), "Canvas", {{}, kBoardSize}, PanelKind::Raised);
    board->Add<Control>();
    MakeWorldCanvas(*board, kDistance, DrawLayer::FixedUi);
    AddCharacterRows();
    AddCommandRow();
}

void SceneKeyboard::AddCharacterRows() {
    for (int row = 0; row < kCharacterRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            Button& key = AddButton(*board, "Key", KeyBox(static_cast<float>(column), static_cast<float>(row)), "");
            // Labels such as "<" and ">" on the symbols page have to appear as plain characters.
            key.label->style.markup = false;
            key.OnClick.Subscribe([&key] { Type(key.label->GetText()); });
            characterKeys.emplace_back(key);
        }
    }
}

// The widths 1, 1.5, 1.5, 3.5, 1.5 and 2 add up to the 11 columns, and each key starts where the
// one before it ends. Changing one width means shifting the keys after it.
void SceneKeyboard::AddCommandRow() {
    constexpr float kRow = kCharacterRows;
    // Pressing the key of the page already shown goes back to lower case.
    const auto toggle = [this](Page wanted) { TurnTo(page == wanted ? Page::Lower : wanted); };
    AddIconButton(*board, "KeyClose", KeyBox(0, kRow), Icon::Close).OnClick.Subscribe([] { Strike(Key::Escape); });
    shiftKey = AddIconButton(*board, "KeyShift", KeyBox(1, kRow, 1.5f), Icon::Up);
    shiftKey->OnClick.Subscribe([toggle] { toggle(Page::Upper); });
    symbolsKey = AddButton(*board, "KeySymbols", KeyBox(2.5f, kRow, 1.5f), "記号");
    symbolsKey->OnClick.Subscribe([toggle] { toggle(Page::Symbols); });
    AddButton(*board, "KeySpace", KeyBox(4, kRow, 3.5f), "空白").OnClick.Subscribe([] { Type(" "); });
    AddIconButton(*board, "KeyBackspace", KeyBox(7.5f, kRow, 1.5f), Icon::Backspace).OnClick.Subscribe([] {
        Strike(Key::Backspace);
    });
    AddButton(*board, "KeyEnter", KeyBox(9, kRow, 2), "確定", ButtonKind::Primary).OnClick.Subscribe([] {
        Strike(Key::Enter);
    });
}

void SceneKeyboard::TurnTo(Page wanted) {
    page = wanted;
    const std::string_view characters = kPages.at(static_cast<std::size_t>(page));
    // Keys were added row by row, so index i fits both lists: row 3, column 5 is 38. A blank in
    // the page, as at 38 and 39 of the symbols, hides its key.
    for (std::size_t i = 0; i < characterKeys.size(); ++i) {
        characterKeys[i]->label->SetText(characters.substr(i, 1));
        characterKeys[i]->GetNode().SetActive(characters[i] != ' ');
    }
    SetButtonKind(*shiftKey, page == Page::Upper ? ButtonKind::Primary : ButtonKind::Normal);
    SetButtonKind(*symbolsKey, page == Page::Symbols ? ButtonKind::Primary : ButtonKind::Normal);
}

void SceneKeyboard::PlaceBelow(const Node& node) {
    const Camera* camera = Camera::Main();
    const Vec3 eye = camera ? camera->GetNode().Position() : Vec3(0);
    const Vec3 lowerEdge = node.ToWorld({node.LocalRect().At({0.5f, 0}), 0});
    // The angle that half the board and a gap take up, so that the board's top edge, not its
    // centre, comes just under the field.
    const float drop = glm::degrees(std::atan((kBoardSize.y / 2 + Theme::kGap) * Theme::kMetresPerUnitAtOneMetre));
    board->SetRotation(LookRotation(lowerEdge - eye) * FromEuler({drop, 0, 0}));
    board->SetPosition(eye + board->Forward() * kDistance);
}

}  // namespace orvale
