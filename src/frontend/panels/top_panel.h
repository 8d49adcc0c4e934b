#pragma once

#include <vector>

#include "frontend/panels/guide_panel.h"
#include "frontend/widgets/scenario_card.h"

namespace orvale {

// The panel of self-study: a menu at the left, and the user's scenarios, six to a page, at the right.
class TopPanel : public GuidePanel {
public:
    static constexpr int kPageSize = 6;

    void ShowScenarioPage();
    void OnClickPagePlus();
    void OnClickPageMinus();
    void OnClickGroupTraining();
    static void OnClickSetting();
    static void OnClickAppExit();
    static void OnClickOpenDebug();
    static void OnClickReturnSignin();

private:
    void OnCreate() override;
    void OnShown() override;
    void OnStep() override;

    void BuildMenu(Node& panel);
    void BuildList(Node& panel);
    void BuildCards(Node& grid);
    void BuildPager(Node& pager);

    void FollowNetAccess();
    Routine Refresh();
    void TurnTo(int wanted);
    static int PageCount();
    static void Choose(const JsonScenario& scenario);

    Ref<Node> scenarioSelectPanel;
    Ref<Node> offlineNotice;
    Ref<Text> emptyNotice;
    Ref<Text> accountName;
    std::vector<Ref<ScenarioCard>> scenarios;
    Ref<Button> plus;
    Ref<Button> minus;
    Ref<Text> pageNum;
    // From 1; 0 in an empty list.
    int now = 1;
};

}  // namespace orvale
