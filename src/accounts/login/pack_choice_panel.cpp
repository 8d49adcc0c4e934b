/*
 * Decides whether the account has courses to choose from, and lays out one button for each if it
 * does. The chosen pack name goes into the settings, either from a button or directly when there
 * is a single course, and both ways lead on to the keypad. PackPlayStart runs much later, after
 * the number is confirmed and the trainee is logged in, and sets the sequencer going.
 */
#include "accounts/login/pack_choice_panel.h"

#include "accounts/account/account_data_manager.h"
#include "accounts/course/continuous_playback_manager.h"
#include "accounts/login/login_card.h"
#include "accounts/login/login_scene_manager.h"
#include "accounts/notices.h"
#include "classroom/scenario_stage.h"

namespace orvale {
namespace {

constexpr float kInstructionHeight = 56;
constexpr float kTallestButton = 112;

// One column for a few packs; more columns, then lower rows, as their number grows.
Box CellOf(int index, int count, Vec2 room) {
    // Four packs stay in one column, five make two columns, and thirteen make three. The rows
    // round up, so five packs in two columns need (5 + 1) / 2 = 3. `count` must be at least 1, or
    // the division by `cells` has no rows to divide by.
    const int columns = count <= 4 ? 1 : count <= 12 ? 2 : 3;
    const Vec2 cells(columns, (count + columns - 1) / columns);
    // Shares out the room, but never makes a button taller than 112. The spare gap is added first
    // because the last cell has none after it.
    const Vec2 pitch = glm::min((room + Theme::kGap) / cells, Vec2(room.x, kTallestButton) + Theme::kGap);
    const Vec2 size = pitch - Theme::kGap;
    const Vec2 fromTopLeft = pitch * Vec2(index % columns, index / columns) + size / 2.f;
    // The height of the rows in use, not of the room, so that a few buttons sit in the middle. A
    // single button 112 high has its centre 56 from the top, and 112 / 2 - 56 puts it at 0. The
    // subtraction also turns downward distances into upward coordinates.
    const float height = pitch.y * cells.y - Theme::kGap;
    return {{fromTopLeft.x - room.x / 2, height / 2 - fromTopLeft.y}, size};
}

void ChooseTheOnlyCourse(const std::vector<PackDataInfo>& packs) {
    for (const PackDataInfo& pack : packs) {
        // PackCheck comes here with at most one course. With self-study alone, the setting keeps
        // its value.
        if (!pack.IsSelfStudy()) Settings::Get().Pack = pack.pack_name;
    }
}

}  // namespace

void QD_PackChoicePanel::OnCreate() {
    Node& node = GetNode();
    // A little larger than the body, so that no corner of a button shows behind its own.
    AddPanel(node, "Canvas", {LoginCard::kBody.centre, LoginCard::kBody.size + Theme::kGap}, PanelKind::Raised);
    const Box inside{LoginCard::kBody.centre, LoginCard::kBody.size - 2 * Theme::kPadding};
    Column column(inside);
    LoginCard::AddInstruction(node, column.Next(kInstructionHeight), "受講するコースを選択してください");
    packButtons = AddBox(node, "PackButtons", column.Next(inside.size.y - kInstructionHeight - Theme::kGap));
}

void QD_PackChoicePanel::PackCheck() {
    AccountDataSelect& account = *Accounts().AccountDataSelect;
    std::vector<PackDataInfo>& packs = account.packDataList;
    // Also protects the unsigned count below, where 0 less 1 would wrap to a huge number.
    if (packs.empty()) {
        Notices::Announce("", "選択可能なパックが存在しません。運営元に連絡してください。", Notices::ReloadLogin);
        return;
    }
    // With free mode, one of the packs is self-study.
    const std::size_t courses = packs.size() - (account.HasFreeMode() ? 1 : 0);
    // Three packs with self-study among them leave two courses to offer; two such packs leave one,
    // which is taken without asking. The list is passed by value, so the account's own keeps its
    // self-study pack.
    if (courses >= 2) return OfferPacks(packs);

    ChooseTheOnlyCourse(packs);
    if (courses == 0) packs.clear();
    LoginScene().LoginPanel->CallNumberInputPanel();
}

void QD_PackChoicePanel::OfferPacks(std::vector<PackDataInfo> packs) {
    std::erase_if(packs, [](const PackDataInfo& pack) { return pack.pack_jp == PackDataInfo::kSelfStudyLabel; });
    // Counted after the removal, so the layout leaves no empty cell for self-study.
    const int count = static_cast<int>(packs.size());
    for (int index = 0; index < count; ++index) {
        InstantiateButton(packs[index], CellOf(index, count, packButtons->Size()));
    }
    LoginScene().LoginPanel->CallPackChoicePanel();
}

void QD_PackChoicePanel::InstantiateButton(const PackDataInfo& pack, Box box) {
    // The button's node gets this very string, so that gaze selection can find it by name.
    packButtonNames.push_back("Button_" + pack.Label());
    Button& button = AddButton(*packButtons, packButtonNames.back(), box, pack.Label());
    button.label->style.size = Theme::kHeadingSize;
    // The label is data, so any markup characters in it appear as plain text.
    button.label->style.markup = false;
    // Copies the name, since `pack` belongs to a list that is gone by the time of a click.
    button.OnClick.Subscribe([name = pack.pack_name] {
        Settings::Get().Pack = name;
        LoginScene().LoginPanel->CallNumberInputPanel();
    });
}

void QD_PackChoicePanel::PackPlayStart() const {
    GetNode().SetActive(false);
    ClearScenario();
    // Replaces the confirmed question, whose buttons are already off.
    Notices::ShowPreparing();
    // This is the hand-off, made only after the old scenario is cleared and the notice is up.
    Sequencer().status = ContinuousPlaybackManager::GET_LESSON;
    Accounts().AccountDataSelect->packDataList.clear();
}

}  // namespace orvale
