#include <gtest/gtest.h>

#include "content/resources/resource_manager.h"
#include "content/storage/path_caller.h"
#include "engine/plot/plot.h"
#include "engine/resources/inner_resource_manager.h"
#include "engine/settings/settings.h"
#include "platform/store/files.h"
#include "runtime/core/strings.h"
#include "tests/support/plot_script.h"
#include "tests/support/test_application.h"

namespace orvale {
namespace {

std::string TextLog() {
    std::string lines;
    for (const auto& file : std::filesystem::directory_iterator(PathCaller::GetTextLog())) {
        lines += ReadTextFile(file.path()).ValueOr("");
    }
    return lines;
}

TEST(PlayScene, PlaysTheLoadedPlotsToTheEndAndLogsIt) {
    TestApplication app;
    // The input scene empties the registry as it starts.
    ASSERT_TRUE(app.Drive("run 0.1"));
    Settings::Get().TrainingMode = Constants::ClientTrainingMode::Group;
    ResourceManager::Get().Select({.id = "s1", .name = "避難訓練", .categories = {{.id = "safety"}}, .playCount = 2});
    InnerResourceManager::Instance().SetPlotObject(ParsePlots(R"(
        plot first
        set_value value_id plays value 0 play_count yes
        set_global_value plays
        next second
        plot second
        create_panel ui_kind world panel_id p
        create_ui ui_kind world panel_id p item_id t type text text_value 二番目のプロット font_size 20 width 300 height 100
        @1 exit)"));
    Scenes().Load("Deze");

    ASSERT_TRUE(app.Drive("wait-text 二番目のプロット"));
    EXPECT_EQ(CurrentPlot().GetParameter("plays"), 3);
    ASSERT_TRUE(app.Drive("run 1.5"));
    EXPECT_TRUE(Contains(
        TextLog(),
        "[通常　] コンテンツ再生完了によって終了 : モード=[Group / False] : 終了したコンテンツ=[safety/避難訓練]"));
}

}  // namespace
}  // namespace orvale
