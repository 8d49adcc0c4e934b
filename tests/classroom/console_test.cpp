/*
 * Runs the console scene with LAN clients connected over the loopback address, operates it by
 * mouse and by scripted clicks, and checks what is selected and what the clients receive. A
 * Headset introduces itself by name once connected and notes the messages it gets as text. The
 * fixture keeps the headsets under their connection ids, and the console fetches their pictures
 * through a callback into that map, so a test changes a picture simply by replacing it in the
 * headset. The slider test at the end needs no console and uses a bare world.
 */
#include <gmock/gmock.h>

#include "classroom/console/console_screen.h"
#include "classroom/console/dialog_manager.h"
#include "classroom/console/slider_handle_helper.h"
#include "classroom/lan/project_network_manager.h"
#include "classroom/messages/messanger_controller.h"
#include "classroom/network_utility.h"
#include "classroom/roster/user_list_view_controller.h"
#include "tests/support/class_account.h"
#include "tests/support/test_application.h"
#include "tests/support/test_world.h"

namespace orvale {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The far end of a connection, with a picture of its own.
struct Headset {
    // The callbacks capture this, so a Headset must not be moved or copied. The fixture's map
    // builds it in place and does not relocate its elements. The name is captured by value,
    // because the connection is made after the constructor has returned.
    Headset(const MainQueue& queue, std::uint16_t port, std::string name) : client(queue) {
        client.SetKey(ClassAccount::Key());
        client.onConnected.Subscribe([this, name](const LanConnection&) {
            PayloadWriter body;
            body.WriteString(name);
            client.Send(static_cast<int>(MsgType::UserName), body);
        });
        // A message of type 50 with the packed number 3 is noted as "50 3"; types that are not in
        // this list leave no trace in received.
        for (const int code : {48, 49, 50, 58}) {
            client.RegisterHandler(code, [this](const LanMessage& message) {
                received.push_back(fmt::format("{} {}", message.type, PayloadReader(message.payload).ReadPacked()));
            });
        }
        // Comes last, so that the key, the introduction and the handlers are in place before a
        // connection can exist.
        client.Connect("127.0.0.1", port);
    }

    LanClient client;
    TexturePtr picture = std::make_shared<Texture>();
    std::vector<std::string> received;
};

class ConsoleTest : public testing::Test {
protected:
    void SetUp() override {
        // Controller() dereferences what it finds in the scene, so the scene has to be there
        // before the next line.
        ASSERT_TRUE(app.Drive("wait-scene Console\nwait-text 接続中"));
        Controller().newestPicture = [this](int id) {
            // at() throws for an id that is not in the map, so contains is asked first; a null
            // picture stands for none.
            return headsets.contains(id) ? headsets.at(id).picture : nullptr;
        };
    }

    SceneController& Controller() { return *app.GetWorld().GetScenes().Find<SceneController>(); }
    // Inactive nodes are searched too, because the grid is hidden while a picture is enlarged and
    // the tests still ask for its state.
    UIVideoList& Grid() { return *Scenes().Find("ListView", Lookup::IncludeInactive)->Find<UIVideoList>(kAll); }
    TexturePtr Enlarged() { return Scenes().Find("ZoomView", kAll)->Find<VideoTexture>(kAll)->MainTexture; }

    // Their connection ids count from 1.
    void Connect(int count) {
        // The next headset is built only when the roster lists the one before. Connecting them
        // together could give them ids in another order than their keys in the map.
        for (int id = 1; id <= count; ++id) {
            headsets.try_emplace(id, app.GetWorld().Queue(), LanEndpoints::Get().server.Port(),
                                 fmt::format("VR-{}", id));
            ASSERT_TRUE(Until([id] { return UserListViewController::Instance()->Find(id); }));
        }
    }

    testing::AssertionResult Until(const std::function<bool()>& condition) {
        return Succeeded(app.GetDriver().WaitUntil("the condition", condition));
    }

    void MoveTo(const char* view, int cell) {
        const Node& node = *Scenes().Find(view)->Find(fmt::format("Cell_{}", cell));
        // Canvas positions count from the middle of the screen. Divided by the canvas size they
        // run from -0.5 to 0.5, and the added half turns that into 0 to 1 before scaling to
        // pixels: a cell at position 0 lands at half the screen size.
        const Vec2 pixel = (Vec2(node.Position()) / Canvas::ScreenSize() + 0.5f) * State<Input>().screenSize;
        app.GetDriver().GetDevice().Send([pixel](Input& input) { input.mouse.position = pixel; });
        app.GetDriver().RunFrame();
    }

    void Press(int times = 1) {
        // Even edges press and odd ones release, with a frame for each so that both are noticed.
        // Two presses are thus down, up, down, up within four frames.
        for (int edge = 0; edge < 2 * times; ++edge) {
            app.GetDriver().GetDevice().Send([edge](Input& input) { input.mouse.primary.Set(edge % 2 == 0); });
            app.GetDriver().RunFrame();
        }
    }

    static constexpr Lookup kAll = Lookup::IncludeInactive;
    // Declared before the headsets, whose clients use this application's queue, so that it is
    // destroyed after them.
    TestApplication app{ConsoleConfigurationText()};
    std::map<int, Headset> headsets;
};

TEST_F(ConsoleTest, CommandsGoToTheSelectedHeadsetsAlone) {
    Connect(3);
    // Cells count from 0 and connection ids from 1, so cells 2 and 0 are headsets 3 and 1. Cell 7
    // has no headset and does not add to the two selected. The Scene 9 click comes before any
    // selection and reaches nobody.
    ASSERT_TRUE(app.Drive("click \"Scene 9\"\nclick Cell_2\nclick Cell_0\nclick Cell_7\nwait-text \"2 台を選択中\""));
    EXPECT_THAT(Controller().GetTargetConnectionIndexes(), ElementsAre(1, 3));

    Controller().Command_ExecuteCommand(MsgType::Pause);
    // Cell_1 joins the selection just before the last command, so the second headset receives that
    // command and none of the earlier ones.
    ASSERT_TRUE(app.Drive("click \"Scene 3\"\nclick シナリオ終了\nclick Cell_1\nclick 切断"));
    ASSERT_TRUE(Until([&] { return headsets.at(1).received.size() + headsets.at(3).received.size() == 6; }));
    ASSERT_TRUE(Until([&] { return !headsets.at(2).received.empty(); }));
    EXPECT_THAT(headsets.at(1).received, ElementsAre("50 3", "49 0", "48 0"));
    EXPECT_THAT(headsets.at(2).received, ElementsAre("48 0"));
    EXPECT_EQ(headsets.at(3).received, headsets.at(1).received);
}

TEST_F(ConsoleTest, ANewPictureKeepsTheSelectionAndAnotherSetOfHeadsetsEndsIt) {
    Connect(3);
    MoveTo("ListView", 2);
    Press(2);
    // A new texture object takes the place of the old one, so the enlarged view has to ask for the
    // headset's picture again and not hold on to the one it was opened with.
    headsets.at(3).picture = std::make_shared<Texture>();
    app.GetDriver().RunFrame();
    EXPECT_EQ(Enlarged(), headsets.at(3).picture);
    EXPECT_THAT(Controller().GetTargetConnectionIndexes(), ElementsAre(3));

    MoveTo("ZoomView", 1);
    Press();
    EXPECT_EQ(Enlarged(), headsets.at(2).picture);
    EXPECT_THAT(Scenes().Find<UIVideoList>()->GetSelectedIndexes(), ElementsAre(1));

    // The remaining headsets move up by one: cell 0 then shows headset 2, and cell 2 is empty. A
    // selection kept by index would now mean another headset, so it is dropped together with the
    // enlarged view.
    headsets.at(1).client.Stop();
    ASSERT_TRUE(Until([] { return !UserListViewController::Instance()->Find(1); }));
    EXPECT_TRUE(Grid().Shown());
    EXPECT_FALSE(Enlarged());
    EXPECT_THAT(Grid().GetSelectedIndexes(), IsEmpty());
    EXPECT_EQ(Grid().GetTexture(0), headsets.at(2).picture);
    EXPECT_FALSE(Grid().GetTexture(2));

    // The zoom flag followed the enlarged picture, selected or not.
    ASSERT_TRUE(Until([&] { return headsets.at(2).received.size() == 2; }));
    // The 1 comes when a headset's picture is enlarged and the 0 when it no longer is: for headset
    // 3 as the view moved on to headset 2, for headset 2 as the view closed.
    EXPECT_THAT(headsets.at(2).received, ElementsAre("58 1", "58 0"));
    EXPECT_THAT(headsets.at(3).received, ElementsAre("58 1", "58 0"));
}

TEST_F(ConsoleTest, ADoubleClickNeedsTwoQuickPressesWithoutLeavingTheCell) {
    MoveTo("ListView", 0);
    Press();
    // The pause is too long for the first two presses to form a pair, and leaving the cell below
    // breaks up the second and third.
    ASSERT_TRUE(app.Drive("run 0.3"));
    Press();
    MoveTo("ListView", 1);
    MoveTo("ListView", 0);
    Press();
    EXPECT_TRUE(Grid().Shown());
    EXPECT_THAT(Grid().GetSelectedIndexes(), ElementsAre(0));

    // Follows the third press at once and in the same cell, so these two make the double click.
    Press();
    EXPECT_FALSE(Grid().Shown());
    ASSERT_TRUE(app.Drive("click 一覧に戻る"));
    EXPECT_TRUE(Grid().Shown());
    EXPECT_THAT(Grid().GetSelectedIndexes(), IsEmpty());
}

TEST_F(ConsoleTest, DialogsCoverTheCellsUntilTheLastIsClosed) {
    int retries = 0;
    DialogManager::Instance()->OpenFailedPreDLPlay();
    DialogManager::Instance()->OpenFailedTextureDL([&] { ++retries; });
    // The dialog opened last is answered first: the click runs its retry and leaves the earlier
    // dialog showing.
    ASSERT_TRUE(app.Drive("click はい\nwait-text 事前ダウンロード再生に失敗"));
    EXPECT_EQ(retries, 1);
    MoveTo("ListView", 9);
    Press();
    EXPECT_THAT(Grid().GetSelectedIndexes(), IsEmpty());

    ASSERT_TRUE(app.Drive("click はい\nclick Cell_9"));
    EXPECT_THAT(Grid().GetSelectedIndexes(), ElementsAre(9));
}

TEST_F(ConsoleTest, HostsOnlyWhileItIsShownAndAgainAfterAnyStop) {
    ProjectNetworkManager& lan = *ProjectNetworkManager::Instance();
    Connect(1);
    Controller().SetEnabled(false);
    EXPECT_FALSE(lan.IsNetworkActive() || lan.Discovery().IsRunning());
    EXPECT_THAT(UserListViewController::Instance()->Entries(), IsEmpty());
    EXPECT_FALSE(Grid().GetTexture(0));

    Controller().SetEnabled(true);
    // Hosting does not resume at once but about a second after enabling: not yet at 0.9 s, but by
    // 1.1 s.
    ASSERT_TRUE(app.Drive("run 0.9"));
    EXPECT_FALSE(lan.IsHost());
    ASSERT_TRUE(app.Drive("run 0.2"));
    EXPECT_TRUE(lan.IsHost());

    lan.StopHost();
    ASSERT_TRUE(app.Drive("run 2\nwait-text 未接続 0"));
    // The console must be hosting by the time this call returns, as no frame runs before the
    // check.
    Controller().ConnectNetwork();
    EXPECT_TRUE(lan.IsHost());
}

TEST(SliderHandleHelperTest, ReportsADragThatChangedTheValueAndUndoesACancelledOne) {
    TestWorld test;
    Node& node = Node::Create("Slider");
    node.SetSize({100, 10});
    Slider& slider = node.Add<Slider>();
    SliderHandleHelper& helper = node.Add<SliderHandleHelper>();
    std::vector<float> ends;
    helper.OnEndDragAction = [&](float value) { ends.push_back(value); };

    // The slider is 100 wide and centred, so x = 25 gives (25 + 50) / 100 = 0.75. The second drag
    // ends on the same value and must not be reported.
    for (int drag = 0; drag < 2; ++drag) {
        slider.Press({25, 0, 0});
        slider.Release();
    }
    // Moves the value to 0.25. Cancel has to bring back 0.75, and the release that follows must
    // report nothing.
    slider.Press({-25, 0, 0});
    helper.Cancel();
    slider.Release();
    EXPECT_THAT(ends, ElementsAre(0.75f));
    EXPECT_EQ(slider.Value(), 0.75f);
}

}  // namespace
}  // namespace orvale
