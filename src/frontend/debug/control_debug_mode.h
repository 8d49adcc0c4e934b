#pragma once

#include <vector>

#include "runtime/ui/controls.h"

namespace orvale {

// The tab bar of the panel on whose node it sits, and the pages under it.
class ControlDebugMode : public Component {
public:
    // The statistics, the play mode, facts about the device, recent warnings, and a trainee's picture transfer.
    void OnClickView() { Select(view); }
    void OnClickSetting() { Select(setting); }
    void OnClickSet1() { Select(set1); }
    void OnClickSet2() { Select(set2); }
    void OnClickTuning() { Select(tuning); }

    // Give a tab's button the look of the selected one, or of the others.
    static void onButtonChange(Button& button);
    static void offButtonChange(Button& button);

private:
    enum TabName { view, setting, set1, set2, tuning, kTabCount };

    struct Tab {
        Ref<Button> button;
        Ref<Node> page;
    };

    void OnCreate() override;
    // Returns its page.
    Node& AddTab(const std::string& name, std::string label, void (ControlDebugMode::*onClick)());
    void Select(std::size_t chosen);

    // By TabName.
    std::vector<Tab> tabs;
};

}  // namespace orvale
