#pragma once

#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/dialogs/infomation_block.h"
#include "catalogue/dialogs/pager.h"
#include "catalogue/dialogs/pager_list.h"
#include "engine/dialogs/dialog.h"

namespace orvale {

// Offers to download what is missing or to delete what is there, and shows how such a run ended. Open it with
// ClientDialogManager::CallContentListDialog and one of the kinds below.
class ContentListDialog : public Dialog {
public:
    static constexpr const char* kSelectDownload = "SelectDownloadTarget";
    static constexpr const char* kSelectDelete = "SelectDeleteTarget";
    static constexpr const char* kDownloaded = "ResultSuccessDownload";
    static constexpr const char* kDeleted = "ResultSuccessDelete";
    static constexpr const char* kDownloadFailed = "ResultFailureDownload";
    static constexpr const char* kDeleteFailed = "ResultFailureDelete";

    // Any other word leaves it empty. The scenarios that it lists become PreDownloadManager's `targetScenarios`.
    void Initialize(std::string_view kind);
    // For the counts of a failed run, and for the message of one that succeeded.
    void SetTopText(std::string_view message) { top->SetText(message); }
    void SetCommonText(std::string_view message);

    void OnClickDownloadButton();
    void OnClickDeleteButton();
    void OnClickClose() { CloseDialog(); }

private:
    using Rows = std::vector<ContentRow>;

    void OnCreate() override;
    void BuildListArea(Node& area);

    void OfferDownload();
    void OfferDelete();
    void ShowFailure(Rows failed, std::string_view title);
    void ShowSuccess(std::string_view message);
    bool ErrorCheck();

    // Primary for downloads, Danger for deletes.
    void ChangeDialogTheme(ButtonKind kind, std::string_view tabText);
    void ShowRows(Rows listed);
    void ShowNoContent(std::string_view message);
    void ShowCenterButton(std::string_view text, std::string_view iconKind, Action action);
    void StackSections();
    Scenarios ListedScenarios() const;

    // Its own, since a run that ends empties `targetScenarios` under the open dialog.
    Rows rows;

    Ref<InfomationBlock> top;
    Ref<InfomationBlock> under;
    Ref<Button> close_;
    Ref<Node> listArea;
    Ref<Image> leftTab;
    Ref<Text> leftTabText;
    Ref<Image> contentBGFrame;
    Ref<Node> contentList;
    Ref<Text> noContentText;
    Ref<Pager> pager;
    Ref<Image> centerButtonIcon;
    PagerList pagerList;
};

}  // namespace orvale
