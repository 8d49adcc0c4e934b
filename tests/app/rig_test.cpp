/*
 * Runs the rig in an off-screen device, as a headset or as a tablet, and checks what gaze,
 * controller, touch and dialogs do to a panel of buttons. The fixture registers a scene and loads
 * it; handlers collect the names of the clicked buttons in one list. Tests steer with script lines
 * for the driver or change the raw input through Send, which also runs the frame that takes the
 * change in. Choosing by gaze is counted in frames, so every frame a helper or script step runs
 * matters to the tests that count them.
 */
#include "app/scenes/rig.h"

#include <gmock/gmock.h>

#include "app/scenes/backdrop.h"
#include "app/scenes/scenes.h"
#include "classroom/room/ping_status.h"
#include "engine/dialogs/client_dialog_manager.h"
#include "engine/input/controller_pointer.h"
#include "engine/input/gaze_pointer.h"
#include "engine/neighbours.h"
#include "engine/settings/settings.h"
#include "frontend/headset/pvr_controller_cursor.h"
#include "frontend/orientation/follow_hud.h"
#include "frontend/rig/camera_mode.h"
#include "frontend/rig/save_camera.h"
#include "frontend/utilities/change_active_object.h"
#include "frontend/utilities/only_object.h"
#include "frontend/utilities/vr_device.h"
#include "media/screens/ui_video.h"
#include "runtime/graphics/mesh_renderer.h"
#include "runtime/ui/widgets.h"
#include "tests/support/screen.h"
#include "tests/support/test_application.h"

namespace orvale {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Kind = OffScreenDevice::Kind;

// The application in a scene of its own: the rig and a panel with two buttons, 10 degrees to either side of north.
template <Kind kind>
class RigTest : public testing::Test {
protected:
    RigTest() {
        // The builder runs at every load, so panel refers to the newest panel, and references to
        // controls taken before LoadRoom must not be used after it.
        Scenes().Register("Room", [this] {
            AddRig();
            AddBackdrop();
            panel = AddPanel(AddWorldCanvas(Node::Create("Menu"), "Canvas", 2), "Panel", {{}, {900, 500}});
            // The tangent of 10 degrees is about 0.176, so an offset of 176 corresponds to a
            // distance of 1000 panel units. A button 240 wide then spans 56 to 296, about 3 to 16
            // degrees, and a look at 11 is still on it.
            Offer("OkButton", {-176, 0});
            Offer("AppExit", {176, 0});
        });
        LoadRoom();
    }

    // The extra frames let the rig find its camera and its pointers settle. After a single frame
    // the touch input is not ready yet, as a tablet test below relies on.
    void LoadRoom() {
        Scenes().Load("Room");
        Frames(8);
    }
    // The name serves as node name and as label, and it is what a click adds to the list.
    Button& Offer(const std::string& name, Vec2 place) {
        Button& button = AddButton(*panel, name, {place, {240, 72}}, name);
        button.OnClick.Subscribe([this, name] { clicks.push_back(name); });
        return button;
    }
    void OpenDialog() {
        // The dialog's own handler closes it, so a click on it leaves the panel open to the gaze
        // again.
        ClientDialogManager::Instance()->CallDialog("確認", "続けますか", "はい", [this] {
            clicks.emplace_back("dialog");
            ClientDialogManager::Instance()->openDialog->CloseDialog();
        });
    }
    void Frames(int count) {
        while (count-- > 0) app.GetDriver().RunFrame();
    }
    void Send(std::function<void(Input&)> change) {
        app.GetDriver().GetDevice().Send(std::move(change));
        Frames(1);
    }
    // Takes three frames: pressed at the start, still held at the end, released at the end. With
    // equal points it is a tap.
    void Drag(Vec2 from, Vec2 to) {
        for (const auto& [place, down] : {std::pair(from, true), {to, true}, {to, false}})
            Send([mouse = Mouse{.position = place}, held = down](Input& input) {
                input.mouse.position = mouse.position;
                input.mouse.primary.Set(held);
            });
    }
    static Node& Head() { return *SaveCamera::Instance()->GetHeadObject(); }
    // Compares directions instead of angles, so that a yaw of -5 and one of 355 are the same. A
    // distance of 0.002 between unit vectors is about 0.11 degrees. Roll is not looked at.
    static testing::AssertionResult Faces(float yaw, float pitch) {
        if (glm::distance(Head().Forward(), FromEuler({pitch, yaw, 0}) * kForward) < 0.002f)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "yaw " << Head().Euler().y << ", pitch " << Head().Euler().x;
    }

    // Declared before app and so destroyed after it, because the handlers of the buttons write to
    // it.
    std::vector<std::string> clicks;
    TestApplication app{OfflineConfigurationText(), kind};
    Ref<Node> panel;
};

using HeadsetRig = RigTest<Kind::Headset>;
using TabletRig = RigTest<Kind::HandHeld>;

TEST_F(HeadsetRig, ADwellTakesAHundredFramesAndClicksOnce) {
    ASSERT_TRUE(app.Drive("look -10 0"));
    // These 60 frames on the other button must not count towards the next: 60 and 98 together
    // would be more than a dwell.
    Frames(60);
    SaveScreenshot("rig-dwell.png");
    ASSERT_TRUE(app.Drive("look 10 0"));
    // The look step has run one frame itself, so 98 more make 99 and the following one is the
    // hundredth.
    Frames(98);
    EXPECT_THAT(clicks, IsEmpty());
    Frames(1);
    EXPECT_THAT(clicks, ElementsAre("AppExit"));
    // Still on the same button, where a gaze that stays must not click again.
    ASSERT_TRUE(app.Drive("look 11 0\nrun 4"));
    EXPECT_THAT(clicks, ElementsAre("AppExit"));
    ASSERT_TRUE(app.Drive("gaze AppExit"));
    EXPECT_THAT(clicks, ElementsAre("AppExit", "AppExit"));
}

TEST_F(HeadsetRig, TheGazeSparesUnlistedControlsAndThoseThatTakeATargetsPlace) {
    Offer("Button_0", {0, 150});
    EXPECT_FALSE(app.Drive("gaze Button_0"));

    ASSERT_TRUE(app.Drive("look -10 0\nrun 1"));
    panel->Find("OkButton")->Destroy();
    Offer("BackButton", {-176, 0});
    // 90 frames are less than a full dwell, so a click here could come only from the count begun
    // on the destroyed button.
    Frames(90);
    EXPECT_THAT(clicks, IsEmpty());
}

TEST_F(HeadsetRig, APointersClickIsNotRepeatedByTheGazeThatRestsThere) {
    // The click puts a new button under the resting gaze. The long run afterwards would press it
    // if the gaze took up where the controller left off.
    panel->Find("OkButton")->Get<Button>()->OnClick.Subscribe([this] { Offer("BackButton", {-176, 0}); });
    ASSERT_TRUE(app.Drive("controller on\nclick OkButton\nrun 4"));
    SaveScreenshot("rig-controller.png");
    EXPECT_THAT(clicks, ElementsAre("OkButton"));
    EXPECT_EQ(Scenes().Find("SightPointer"), nullptr);
    ASSERT_TRUE(app.Drive("controller off"));
    EXPECT_NE(Scenes().Find("SightPointer"), nullptr);
}

// As where the menus offer the gaze dot.
TEST_F(HeadsetRig, AConnectedControllerPointsAlsoWhereItIsHidden) {
    // The gaze rests on OkButton and the controller aims at AppExit, so the recorded name tells
    // which of the two clicked.
    ASSERT_TRUE(app.Drive("controller on\nlook -10 0"));
    Scenes().Find("Controllers")->SetActive(false);
    const Vec3 button = panel->Find("AppExit")->Position();
    for (const bool down : {false, true, false}) {
        Send([&](Input& input) {
            // One unit in front of the button, with the default rotation, which looks along
            // kForward.
            input.MainController().aim = {.position = button - kForward};
            input.MainController().buttons[ControllerButton::Trigger].Set(down);
        });
    }
    EXPECT_EQ(Scenes().Find("SightPointer"), nullptr);
    EXPECT_THAT(clicks, ElementsAre("AppExit"));
}

TEST_F(HeadsetRig, ADialogStandsAtTheFacedWallAndAloneTakesTheGaze) {
    // The steep second look shows that the wall is chosen by the heading: 100 degrees is nearest
    // to east, whatever the pitch.
    ASSERT_TRUE(app.Drive("look 100 0\nlook 100 80"));
    EXPECT_EQ(neighbours::FacedWall(), Constants::Orientation::East);
    OpenDialog();
    EXPECT_GT(ClientDialogManager::Instance()->openDialog->GetNode().Position().x, 0.5f);
    // The view rests on AppExit long enough for a dwell, yet with the dialog open the list must
    // not gain that name.
    ASSERT_TRUE(app.Drive("look 10 0\nrun 3\ngaze はい"));
    OpenDialog();
    ASSERT_TRUE(app.Drive("click はい"));
    EXPECT_THAT(clicks, ElementsAre("dialog", "dialog"));
}

TEST_F(HeadsetRig, TextIsEnteredOnTheKeyboardInTheScene) {
    InputField& field = AddInputField(*panel, "Device_InputField", {{0, 150}, {600, 72}}, "端末名");
    Offer("QuitButton", {0, 220});
    // Enters aa by gaze, a capital B after the shift key, and then < and # from the symbols. The
    // next script deletes the # and switches back to letters, which leaves aaB<.
    ASSERT_TRUE(
        app.Drive("gaze Device_InputField\ngaze-keys aa\nclick KeyShift\nclick B\nclick 記号\nclick <\nclick \"#\""));
    ASSERT_TRUE(app.Drive("click KeyBackspace\nclick 記号\nlook 0 3"));
    SaveScreenshot("rig-keyboard.png");
    // While the keyboard is open, a button outside it cannot be chosen; after 確定 the panel takes
    // the gaze again.
    EXPECT_FALSE(app.Drive("gaze QuitButton"));
    ASSERT_TRUE(app.Drive("gaze 確定\ngaze OkButton"));
    EXPECT_EQ(field.GetText(), "aaB<");
    EXPECT_THAT(clicks, ElementsAre("OkButton"));
}

TEST_F(HeadsetRig, TheControllerMarksAndDragsWhatIsOnItsLayer) {
    auto& cursor = *Scenes().Find<Pvr_Controller_Cursor>();
    // Three separate materials, so that comparing the pointers tells the states apart.
    for (MaterialPtr* material : {&cursor.normat, &cursor.gazemat, &cursor.clickmat})
        *material = std::make_shared<Material>();
    Node& box = Node::Create("Box");
    box.SetPosition({0, 2, 3});
    box.Add<BoxCollider>(Vec3(1, 1, 0));
    // Puts the box on the layer that the cursor acts on.
    box.Add<WaterLayer>();
    const MeshRenderer& look = box.Add<MeshRenderer>(UnitQuad(), cursor.normat);
    const auto point = [this](float x, bool down) {
        Send([=](Input& input) {
            input.MainController().connected = true;
            input.MainController().aim = {.position = {x, 2, 0}};
            input.MainController().buttons[ControllerButton::Touchpad].Set(down);
        });
    };
    point(0.1f, false);
    point(0.1f, false);
    EXPECT_EQ(look.SharedMaterial(), cursor.gazemat);
    point(0.1f, true);
    point(0.4f, true);
    EXPECT_EQ(look.SharedMaterial(), cursor.clickmat);
    // The box follows the aim from 0.1 to 0.4 and so moves by 0.3, keeping the point where it was
    // gripped.
    EXPECT_NEAR(box.Position().x, 0.3f, 1e-4f);
    // Far past the box, whose right edge is now at 0.8, and released, so the plain material has to
    // return.
    point(5, false);
    EXPECT_EQ(look.SharedMaterial(), cursor.normat);
}

TEST_F(HeadsetRig, DebugModeDrawsWhereTheEyesLookInThePlayScene) {
    Scenes().Load(PlayScene::SceneName);
    Send([](Input& input) { input.eyeGaze = Ray{{}, kForward}; });
    Frames(1);
    // Eye data alone draws nothing; the ray appears once debug mode is switched on.
    EXPECT_EQ(Scenes().Find("EyeRay"), nullptr);
    DebugModeManager::Instance()->DebugModeTriggerOn();
    Frames(3);
    ASSERT_NE(Scenes().Find("EyeRay"), nullptr);
    EXPECT_NE(Scenes().Find("EyeRay")->Find<MeshRenderer>(), nullptr);
}

// Puts the gaze, hand, mouse and controller pointers into one scene, where each could report the
// same press. The item must still count a single click, also through the long run that follows.
void ExpectOneClickOnAnItem(TestApplication& app, Node& panel, Node& head) {
    head.Add<GazePointer>();
    Node& pointers = Node::Create("Pointers");
    pointers.Add<HandControllerPointer>();
    pointers.Add<MouseControllerPointer>();
    pointers.Add<ControllerPointer>();
    int count = 0;
    UICollider::AddTo(AddBox(panel, "Item", {{0, 150}, {300, 100}})).OnClickedAction = [&] { ++count; };
    ASSERT_TRUE(app.Drive("click Item\nrun 6"));
    EXPECT_EQ(count, 1);
    // The item sits 150 above the centre, and the arctangent of 0.15 is about 8.5 degrees; a
    // negative pitch looks up. This second click comes from the gaze.
    ASSERT_TRUE(app.Drive("look 0 -8.5\nrun 3"));
    EXPECT_EQ(count, 2);
}

TEST_F(HeadsetRig, AScenarioItemIsClickedOnce) {
    ExpectOneClickOnAnItem(app, *panel, Head());
}

TEST_F(TabletRig, AScenarioItemIsClickedOnce) {
    ExpectOneClickOnAnItem(app, *panel, Head());
}

TEST_F(TabletRig, ASwipeTurnsTheViewAndClicksNothing) {
    const Vec2 onButton(750, 360);
    // A movement of 3 pixels each way still counts as a tap.
    Drag(onButton, onButton + 3.f);
    EXPECT_THAT(clicks, ElementsAre("AppExit"));
    // Discards whatever the tap may have turned, so that the next two drags add up from north.
    Head().SetLocalRotation(kNoRotation);
    Drag(onButton, onButton + Vec2(40, 0));
    // Together the drags cover 100 pixels each way, which turns the view by 5 degrees, or 0.05 per
    // pixel. Dragging to the right turns it left. Both begin on the button and must not click it.
    Drag(onButton, onButton + Vec2(60, 100));
    EXPECT_TRUE(Faces(-5, 5));
    EXPECT_THAT(clicks, ElementsAre("AppExit"));

    Slider& slider = AddSlider(*panel, "Slider", {{}, {900, 500}});
    // A drag that starts on the slider belongs to the slider, so the view keeps its direction.
    Drag({640, 360}, {800, 360});
    EXPECT_GT(slider.Value(), 0.5f);
    EXPECT_TRUE(Faces(-5, 5));
    ASSERT_TRUE(app.Drive("click initializeButton"));
    EXPECT_TRUE(Faces(0, 0));
}

// Before the rig has found its camera, a swipe turns nothing, and the quality is followed all the same.
TEST_F(TabletRig, TheFirstFramesOfASceneTurnNothingYetFollowTheQuality) {
    PingStatus::Instance()->mode = Constants::QualityMode::Low;
    Scenes().Load("Room");
    Frames(1);
    // The test is about the time before the rig is ready, so it stops if one frame was already
    // enough.
    ASSERT_FALSE(TouchInput::Active()->Ready());
    Drag({640, 360}, {740, 460});
    EXPECT_TRUE(Faces(0, 0));
    EXPECT_EQ(Settings::Get().Quality, Constants::QualityMode::Low);
}

TEST_F(TabletRig, TheGyroModeOutlastsTheSceneAndRecentresTheHeadingOnly) {
    ASSERT_TRUE(app.Drive("click CameraModeButton\nlook 70 20"));
    EXPECT_TRUE(Faces(70, 20));
    ASSERT_TRUE(app.Drive("click initializeButton\nrun 0.1"));
    // The heading goes from 70 to 0 while the pitch of 20 stays.
    EXPECT_TRUE(Faces(0, 20));
    LoadRoom();
    EXPECT_TRUE(CameraMode::GyroMode());
    ASSERT_TRUE(app.Drive("look -10 0\nrun 3"));
    SaveScreenshot("rig-tablet.png");
    EXPECT_TRUE(Faces(-10, 0));
    // In this mode the view rested on OkButton for long, and no dwell may click it.
    EXPECT_THAT(clicks, IsEmpty());
}

TEST_F(TabletRig, GogglesShowBothEyesAndChooseByGazeInFiftyFrames) {
    ASSERT_TRUE(app.Drive("click CameraModeButton_Goggle"));
    LoadRoom();
    EXPECT_TRUE(Camera::Main()->sideBySide);
    ASSERT_TRUE(app.Drive("look -10 0"));
    // Again the look step counts as one frame: 48 more make 49, and the fiftieth clicks.
    Frames(48);
    SaveScreenshot("rig-goggles.png");
    EXPECT_THAT(clicks, IsEmpty());
    Frames(1);
    EXPECT_THAT(clicks, ElementsAre("OkButton"));

    ASSERT_TRUE(app.Drive("look 180 0"));
    EXPECT_EQ(neighbours::FacedWall(), Constants::Orientation::South);
    // With the goggles on, a tap anywhere brings the view back to the front.
    Drag({100, 100}, {100, 100});
    EXPECT_TRUE(Faces(0, 0));
    ASSERT_TRUE(app.Drive("run 1"));
    OpenDialog();
    ASSERT_TRUE(app.Drive("gaze はい\nclick ViewerCloseButton"));
    EXPECT_FALSE(Camera::Main()->sideBySide);
}

TEST_F(TabletRig, AFlatMovieCanFillTheScreenAndGoesBackToItsPlace) {
    Node& canvas = Node::Create("Items");
    canvas.Add<Canvas>();
    UIVideo& video = UIPicture::Build<UIVideo>(canvas, "Video");
    video.SetSize(1, 1);
    video.SetPosition(2, 0, 3);
    ASSERT_TRUE(app.Drive("click CameraMoveSwitch\nlook 40 0"));
    // While the movie fills the screen, turning the device must not turn the view.
    EXPECT_TRUE(Faces(0, 0));
    EXPECT_NEAR(video.GetPosition().x, 0, 1e-4f);
    // Beside the picture the screen is black, so the backdrop is hidden as well.
    EXPECT_TRUE(Resembles(PixelAt(TakeScreenshot(), 250, 360), kBlack, 0.001f));
    ASSERT_TRUE(app.Drive("click CameraMoveSwitch"));
    EXPECT_EQ(video.GetPosition(), Vec3(2, 0, 3));
}

TEST_F(TabletRig, StereoByDeviceNameEndsWithItsScene) {
    Node::Create("Switch").Add<VRDeviceController>();
    // Two copies are made to show that one of them is removed and the other survives the change of
    // scene.
    for (int copy = 0; copy < 2; ++copy) Node::Create("Kept").Add<OnlyObject>();
    Frames(4);
    EXPECT_TRUE(Camera::Main()->sideBySide);
    LoadRoom();
    // The stereo state can be read without an instance, so it has to be reset when the scene goes.
    EXPECT_FALSE(VRDeviceController::GetVREnabled());
    EXPECT_EQ(VRDeviceController::GetLoadedDeviceName(), "None");
    EXPECT_EQ(Scenes().FindAll<OnlyObject>().size(), 1u);
}

TEST(FollowHud, CatchesUpFasterFromFarBehindAndHonoursItsLocks) {
    TestWorld world;
    Node& head = Node::Create("Head");
    Node& hud = Node::Create("Hud");
    FollowHUD& follow = hud.Add<FollowHUD>();
    head.SetPosition({10, 0, 0});
    head.SetEuler({0, 90, 0});
    world.RunFrames();
    // One step covers a tenth of the gap of 10.
    EXPECT_NEAR(hud.Position().x, 1, 1e-4f);
    // A gap of 90 degrees closes by about 7 percent in a step, while the gap of 30 below closes by
    // 2 percent, 0.6 degrees.
    EXPECT_NEAR(hud.Euler().y, 6.63f, 0.02f);

    hud.SetEuler({0, 60, 0});
    world.RunFrames();
    EXPECT_NEAR(hud.Euler().y, 60.6f, 0.02f);

    // With the lock on, the heading settles at 0 instead of following the head, which still faces
    // 90.
    follow.isLockY = true;
    world.RunFrames(600);
    EXPECT_NEAR(SignedDegrees(hud.Euler().y), 0, 0.1f);
}

}  // namespace
}  // namespace orvale
