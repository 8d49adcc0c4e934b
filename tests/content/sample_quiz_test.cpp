/*
 * Plays the sample quiz from download to its last button, as a trainee with a pointer would. The
 * fixture publishes and loads the scenario and starts its plots; the test then clicks items by
 * their ids and reads the texts on show. Time passes only through the runs of a second or two
 * after the start and after each click, so a step relies on the one before it having settled.
 */
#include <gtest/gtest.h>

#include "engine/common.h"
#include "engine/graphics/graphic_manager.h"
#include "engine/plot/plot_manager.h"
#include "engine/ui/canvas_placement.h"
#include "engine/ui/ui_manager.h"
#include "runtime/ui/pointer.h"
#include "runtime/ui/text.h"
#include "tests/support/content_world.h"
#include "tests/support/screen.h"

namespace orvale {
namespace {

class SampleQuiz : public testing::Test, public ContentWorld {
protected:
    SampleQuiz() {
        ProvideScreen();
        head.Add<Camera>();
        head.Add<CenterAnchor>();
    }

    void DownloadAndStart(const std::string& id) {
        cloud.PublishSamples({id});
        const JsonScenario scenario = cloud.Files().FindScenario(id).value();
        ASSERT_TRUE(SignIn() && Download(scenario));
        // Download has to come first, as the resource list that Load needs is read from what it
        // leaves in the manager.
        Finish(ResourceManager::Load(scenario, ResourceManager::Get().resource.value()));
        ASSERT_TRUE(ResourceManager::Get().successDL);
        Common::Instance().UI->Initialize();
        Runner().AddLoadedPlots();
        Runner().StartScenario();
        RunSeconds(1);
    }

    // Through a ray from the head, so that whatever covers the item shows.
    void Click(std::string_view itemId) {
        const UIItem* item = root.World().GetItem(itemId);
        ASSERT_TRUE(item) << itemId;
        const auto hit = PickUi({head.Position(), glm::normalize(item->GetNode().Position() - head.Position())});
        // The ray may meet a collider on a child of the item, so the hit counts when its node lies
        // within the item's.
        ASSERT_TRUE(hit && hit->collider->GetNode().IsWithin(item->GetNode())) << itemId;
        hit->collider->GetNode().Find<UICollider>()->ExecuteAction();
        RunSeconds(2);
    }

    static bool Shows(std::string_view text) {
        // Compares whole texts, so a longer text that contains this one does not count.
        return std::ranges::count(Scenes().FindAll<Text>(), text, &Text::GetText) > 0;
    }
    static PlotManager& Runner() { return *Common::Instance().Plot; }

    Node& head = Node::Create("Head");
    GraphicManager& root = GraphicManager::Instance();
};

TEST_F(SampleQuiz, BranchesOnEachAnswerAndCarriesTheScoreIntoTheSecondPlot) {
    // An ASSERT inside a helper ends just the helper; this wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(DownloadAndStart("quiz"));
    SaveScreenshot("quiz-1-welcome.png");
    Click("start");
    SaveScreenshot("quiz-2-question.png");
    Click("q1_choice1");
    EXPECT_TRUE(Shows("残念、違います"));
    SaveScreenshot("quiz-3-wrong.png");
    Click("next1");
    SaveScreenshot("quiz-4-search.png");
    // The circles may reach beyond the first view, which the question asks to look around, but their letters not.
    const Rect view = head.Get<Camera>()->View(16.f / 9).frustum;
    for (const char* label : {"q2_choice1_label", "q2_choice2_label", "q2_choice3_label"}) {
        const Node& node = root.World().GetItem(label)->GetNode();
        for (const Vec2 corner : {node.LocalRect().min, node.LocalRect().max}) {
            // Dividing by z projects the corner onto the plane at distance 1, where the frustum is
            // given. That fits a head at the origin looking along z.
            const Vec3 point = node.ToWorld({corner, 0});
            EXPECT_TRUE(view.Contains(Vec2(point) / point.z)) << label;
        }
    }
    Click("q2_choice1");
    EXPECT_TRUE(Shows("正解です"));
    SaveScreenshot("quiz-5-right.png");
    Click("next2");
    // One wrong and one right answer: the first plot's score has to survive the change of plot.
    EXPECT_TRUE(Shows("10 / 20 点"));
    SaveScreenshot("quiz-6-result.png");
    Click("finish");
    EXPECT_EQ(Runner().CompleteCount, 2);
}

}  // namespace
}  // namespace orvale
