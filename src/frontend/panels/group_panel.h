#pragma once

#include "frontend/panels/guide_panel.h"

namespace orvale {

// Where a trainee waits: for the trainer, or for a scenario's download.
class GroupPanel : public GuidePanel {
public:
    // The text "ダウンロード中..." also takes the menu away; after a while it offers to cancel the download.
    void SetGuideText(std::string_view text) override;
    static void OnClickLeaveGroupTraing();

private:
    void OnCreate() override;
    void OnShown() override { OnStep(); }
    void OnStep() override;

    Ref<Node> systemMenu;
    Ref<Node> leaveGroupTraining;
    Ref<Node> groupIcon;
    Ref<Node> spinner;
    Ref<Node> cancelDownload;
    double downloadShownAt = 0;
};

}  // namespace orvale
