/*
 * Builds one window and fills it according to the kind it is opened with: an offer to download or
 * delete, or the outcome of such a run. Rows are gathered from the catalogue and
 * PreDownloadManager, kept in `rows` and drawn a page at a time, as the pager raises OnShow.
 * OnCreate has to run before Initialize, which shows or hides sections and then stacks those that
 * are left. The two click handlers close this dialog, open a progress dialog and hand the listed
 * scenarios to the manager.
 */
#include "catalogue/dialogs/content_list_dialog.h"

#include <map>
#include <set>

#include "catalogue/dialogs/icon_caller.h"
#include "catalogue/downloads/pre_download_manager.h"
#include "runtime/core/log.h"

namespace orvale {
namespace {

constexpr float kWidth = 1000;
constexpr float kTopHeight = 96;
constexpr float kUnderHeight = 40;
constexpr float kSectionGap = 20;
constexpr float kCloseSide = 64;
constexpr Vec2 kTabSize{280, 52};
constexpr float kFrameHeight = PagerList::kHeight + Theme::kGap;
constexpr float kCenterButtonInset = 22;

// The scenarios of the status table that are not complete, in the table's order.
std::vector<ContentRow> IncompleteRows() {
    // Looks scenarios up by status key. When a key occurs twice, emplace keeps the first, as
    // Catalogue::FindByKey does. The pointers stay valid because nothing here waits or changes the
    // catalogue.
    std::map<std::string, const JsonScenario*> byKey;
    for (const JsonScenario& scenario : Catalogue::Entries()) byKey.emplace(StatusKey(scenario), &scenario);

    std::vector<ContentRow> rows;
    for (const auto& [key, status] : PreDownloadManager::Instance()->preStatus) {
        const auto found = byKey.find(key);
        // A status whose scenario is no longer in the catalogue is skipped, since there would be
        // no name to show for it.
        if (status != ContentStatus::compDL && found != byKey.end()) rows.push_back({*found->second, status});
    }
    return rows;
}

// A row without a status is drawn with its name alone, which suits the list of a failed run.
std::vector<ContentRow> WithoutStatus(std::vector<ContentRow> rows) {
    for (ContentRow& row : rows) row.status.reset();
    return rows;
}

// Those whose folder is on the device, and those whose status key is among `failed`: what a delete run could not
// delete, even where it could not name the folder.
std::vector<ContentRow> RowsOnDevice(const Scenarios& scenarios, const std::set<std::string>& failed = {}) {
    std::vector<ContentRow> rows;
    for (const JsonScenario& scenario : scenarios) {
        // The failed keys are needed besides the folder test: HasFolder says false for a scenario
        // whose folder can't be named, and its failure would vanish from the list.
        if (failed.contains(StatusKey(scenario)) || HasFolder(scenario)) rows.push_back({scenario, std::nullopt});
    }
    return rows;
}

}  // namespace

void ContentListDialog::OnCreate() {
    Dialog::OnCreate();
    Node& content = Window().ReserveContent({kWidth, 0});
    top = InfomationBlock::AddTo(content, "Top", {kWidth, kTopHeight}, TextRole::Heading);
    listArea = AddBox(content, "List", {{}, {kWidth, kTabSize.y + kFrameHeight}});
    BuildListArea(*listArea);
    pager = Pager::AddTo(content, {});
    // `first` may not exceed the number of rows, or subspan is undefined. With 14 rows, page 3
    // starts at 12 and hands over the last two; with no rows the pager raises 0, which is valid.
    pager->OnShow.Subscribe(*this,
                            [this](std::size_t first) { pagerList.SetShowContent(std::span(rows).subspan(first)); });
    under = InfomationBlock::AddTo(content, "Under", {kWidth, kUnderHeight}, TextRole::Body);

    // Anchored to the top right corner, its centre lies 32 in and 48 down, which is the middle of
    // the 96 high top section.
    close_ = AddIconButton(content, "CloseButton", {{-kCloseSide / 2, -kTopHeight / 2}, Vec2(kCloseSide)}, Icon::Close);
    close_->GetNode().SetAnchors({1, 1}, {1, 1});
    close_->OnClick.Subscribe(*this, [this] { OnClickClose(); });

    // Measured from the button's left edge, the icon is centred at 22 + 16 = 38 and so covers 22
    // to 54. The label starts at 54, right behind it.
    centerButtonIcon =
        AddIcon(centerButtonObj->GetNode(), "Icon", {{kCenterButtonInset + 16, 0}, Vec2(32)}, Icon::Download);
    centerButtonIcon->GetNode().SetAnchors({0, 0.5f}, {0, 0.5f});
    centerButtonObj->icon = centerButtonIcon;
    centerButtonObj->label->GetNode().Stretch({.left = kCenterButtonInset + 32, .right = kCenterButtonInset});
    ChangeDialogTheme(ButtonKind::Primary, "");
    StackSections();
}

// The tab reaches down behind the frame, which hides its lower corners.
void ContentListDialog::BuildListArea(Node& area) {
    constexpr float kOverlap = 2 * Theme::kControlRadius;
    // Puts the tab flush with the area's top left corner: (280 - 1000) / 2 = -360 is its centre,
    // so its left edge is at -500, half the width of the area.
    constexpr Vec2 kTabCentre{(kTabSize.x - kWidth) / 2, kFrameHeight / 2};
    // The tab grows by the overlap while its centre sinks by half of it, so its top edge stays put
    // and only the bottom moves down.
    leftTab =
        AddRoundedRectangle(area, "LeftTab", {kTabCentre - Vec2(0, kOverlap / 2), kTabSize + Vec2(0, kOverlap)}, {});
    leftTabText = AddLabel(area, "LeftTabText", {kTabCentre, kTabSize - Vec2(2 * Theme::kGap, 0)}, "");
    leftTabText->color = Theme::kTextOnAccent;
    leftTabText->style.weight = FontWeight::Bold;

    contentBGFrame = AddRoundedRectangle(area, "Frame", {{0, -kTabSize.y / 2}, {kWidth, kFrameHeight}}, {});
    Node& frame = contentBGFrame->GetNode();
    AddRoundedRectangle(frame, "Well", {}, Theme::kWell, Theme::kControlRadius - Theme::kEdgeWidth)
        .GetNode()
        .Stretch(Insets::All(Theme::kEdgeWidth));
    contentList = AddBox(frame, "Rows", {{}, {kWidth, PagerList::kHeight}});
    pagerList = PagerList(*contentList);
    noContentText = AddLabel(frame, "NoContent", {{}, {kWidth - 2 * Theme::kPadding, PagerList::kHeight}}, "");
    noContentText->style.lineHeight = 1.6f;
}

// Each branch decides which sections are visible, so they are stacked only afterwards. A kind that
// matches none keeps the theme set in OnCreate.
void ContentListDialog::Initialize(std::string_view kind) {
    if (kind == kSelectDownload) {
        OfferDownload();
    } else if (kind == kSelectDelete) {
        OfferDelete();
    } else if (kind == kDownloadFailed) {
        ChangeDialogTheme(ButtonKind::Primary, "ダウンロード失敗");
        ShowFailure(WithoutStatus(IncompleteRows()), "ダウンロードに失敗しました");
    } else if (kind == kDeleteFailed) {
        ChangeDialogTheme(ButtonKind::Danger, "削除失敗");
        const PreDownloadManager& manager = *PreDownloadManager::Instance();
        // RowsOnDevice copies the scenarios into new rows before ShowFailure runs. That matters
        // because ShowRows then overwrites `targetScenarios`, the very list they came from.
        ShowFailure(RowsOnDevice(manager.targetScenarios, manager.deleteFailures), "削除に失敗しました");
    } else if (kind == kDownloaded) {
        ShowSuccess("ダウンロードが完了しました。選択したコンテンツは全て正常にダウンロードされています。");
    } else if (kind == kDeleted) {
        ShowSuccess("削除が完了しました。選択したコンテンツは全て正常に削除されています。");
    }
    StackSections();
}

void ContentListDialog::SetCommonText(std::string_view message) {
    SetMessage(message);
    Window().Arrange();
}

void ContentListDialog::OfferDownload() {
    // Set before the check, so that an error message also appears under the right tab and colour.
    ChangeDialogTheme(ButtonKind::Primary, "要ダウンロード");
    if (!ErrorCheck()) return;
    ShowRows(IncompleteRows());
    // Leaves before the lower text and the centre button are set up, so there is nothing to start.
    if (rows.empty()) {
        top->ShowNormal(IconCaller::COMPLETE, "全てのコンテンツが最新の状態です");
        return ShowNoContent("ダウンロードが必要なコンテンツはありません");
    }
    top->ShowNormal(IconCaller::UPDATE, fmt::format("ダウンロードが必要なコンテンツが{}件あります", rows.size()));
    under->ShowNormal("", "ダウンロードが必要なコンテンツをダウンロードします");
    ShowCenterButton("ダウンロード", IconCaller::DOWNLOAD, [this] { OnClickDownloadButton(); });
}

void ContentListDialog::OfferDelete() {
    ChangeDialogTheme(ButtonKind::Danger, "全コンテンツ");
    if (!ErrorCheck()) return;
    ShowRows(RowsOnDevice(Catalogue::Entries()));
    if (rows.empty()) {
        top->ShowNormal(IconCaller::NOTICE, "コンテンツが存在しません");
        return ShowNoContent("削除可能なコンテンツはありません");
    }
    top->ShowNormal(IconCaller::RED_TRASH, "全コンテンツを一括削除します");
    under->ShowNormal("", "全コンテンツを削除します");
    ShowCenterButton("削除", IconCaller::WHITE_TRASH, [this] { OnClickDeleteButton(); });
}

// SetTopText can later replace the line with the counts; the icon and the heading stay.
void ContentListDialog::ShowFailure(Rows failed, std::string_view title) {
    top->ShowCausion(IconCaller::NOTICE, title, "[失敗：xx / 完了:xx / 総数:xx ]");
    ShowRows(std::move(failed));
}

// Hides the list, the pager and the close button. The two text blocks were never shown, so
// StackSections finds no active section and reserves no room; the message and the centre button
// remain.
void ContentListDialog::ShowSuccess(std::string_view message) {
    for (Node* part : {listArea.Get(), &pager->GetNode(), &close_->GetNode()}) part->SetActive(false);
    SetCommonText(fmt::format("{}[ 完了：0 / 総数：0 ]", message));
    ShowCenterButton("閉じる", IconCaller::CLOSE, [this] { OnClickClose(); });
}

// On false the caution is already on display and `rows` is untouched, so the caller has only to
// return. The order of the tests decides which message wins when several apply.
bool ContentListDialog::ErrorCheck() {
    // Returns false itself, so that each test can report and leave in one statement.
    const auto fail = [this](std::string_view title, std::string_view message) {
        top->ShowCausion(IconCaller::NOTICE, title, "");
        ShowNoContent(message);
        return false;
    };
    const PreDownloadManager& manager = *PreDownloadManager::Instance();
    const bool noScenarios = Catalogue::Entries().empty();
    // A check reads the list, so before one has ended an empty catalogue is one that has not arrived.
    if (noScenarios && !manager.checkComplete()) {
        return fail("通信エラー", "視聴可能シナリオの確認ができません\nWi-Fi接続の安定した環境で再度お試しください");
    }
    if (manager.preStatus.empty()) {
        return fail("通信エラー", "コンテンツのチェックに失敗しました\nWi-Fi接続の安定した環境で再度お試しください");
    }
    if (noScenarios) return fail("視聴可能シナリオの登録がありません", "視聴可能シナリオの登録がありません");
    return true;
}

void ContentListDialog::OnClickDownloadButton() {
    Log::Debug("OnClickDownloadButton：ダウンロード対象：{}", rows.size());
    // `rows` is still read after this call, so CloseDialog may not destroy the component at once.
    CloseDialog();
    PreDownloadManager& manager = *PreDownloadManager::Instance();
    // The progress dialog is assigned before the run starts, so that the manager has it from the
    // first step on.
    manager.dialog = ProgressDialog::OpenForDownload(static_cast<int>(rows.size()));
    manager.PreDLStart(ListedScenarios());
}

void ContentListDialog::OnClickDeleteButton() {
    CloseDialog();
    PreDownloadManager& manager = *PreDownloadManager::Instance();
    manager.dialog = ProgressDialog::OpenForDelete(static_cast<int>(rows.size()));
    // The delete run is given no list as an argument, so this has to be filled before PreDLDelete.
    // ShowRows set it too, but a run that ended since then may have emptied it.
    manager.targetScenarios = ListedScenarios();
    manager.PreDLDelete("");
}

void ContentListDialog::ChangeDialogTheme(ButtonKind kind, std::string_view tabText) {
    SetButtonKind(*centerButtonObj, kind);
    // Takes the colour from the button, so SetButtonKind has to come first.
    leftTab->color = contentBGFrame->color = centerButtonObj->faceColor;
    leftTabText->SetText(tabText);
}

void ContentListDialog::ShowRows(Rows listed) {
    // `rows` must be replaced first: ListedScenarios copies from it, and the pager's Initialize
    // raises OnShow at once, which draws the first page from it.
    rows = std::move(listed);
    PreDownloadManager::Instance()->targetScenarios = ListedScenarios();
    pager->Initialize(rows.size(), PagerList::kRowsPerPage);
}

void ContentListDialog::ShowNoContent(std::string_view message) {
    contentList->SetActive(false);
    noContentText->SetText(message);
}

// The icon keeps the ink of the button's label.
void ContentListDialog::ShowCenterButton(std::string_view text, std::string_view iconKind, Action action) {
    // value() throws for a name that IconCaller does not know, so pass one of its constants.
    centerButtonIcon->sprite = IconCaller::GetIcon(iconKind).value().sprite;
    SetCenterButton(text, std::move(action));
}

// Places the visible sections from the top down, 20 apart, and skips hidden ones without leaving a
// hole. Positions are centres below the top edge: a first section 96 high sits at -48, and the
// next one begins at 96 + 20 = 116.
void ContentListDialog::StackSections() {
    float depth = 0;
    for (Node* section : {&top->GetNode(), listArea.Get(), &pager->GetNode(), &under->GetNode()}) {
        if (!section->ActiveSelf()) continue;
        section->SetAnchors({0.5f, 1}, {0.5f, 1});
        section->SetLocalPosition({0, -depth - section->Size().y / 2, 0});
        depth += section->Size().y + kSectionGap;
    }
    // The gap after the last section is taken off again. A depth of 0 means that no section was
    // visible.
    Window().ReserveContent(depth > 0 ? Vec2(kWidth, depth - kSectionGap) : Vec2(0));
    Window().Arrange();
}

Scenarios ContentListDialog::ListedScenarios() const {
    Scenarios scenarios;
    for (const ContentRow& row : rows) scenarios.push_back(row.scenario);
    return scenarios;
}

}  // namespace orvale
