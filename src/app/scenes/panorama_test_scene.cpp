/*
 * Shows a panorama stream on the inside of a sphere, with a screen-space panel of test controls.
 * The widgets' events go to InputControl, MovieSlider and InputBufSize; InputControl is also given
 * the player, the camera and the stream's address. In goggles, its vrModeChanged swaps the panel
 * for a single close button. The order of building follows what each part is handed: the player
 * first, then the panel and its widgets, then the components that work with them.
 */
#include "app/scenes/scenes.h"
#include "engine/ui/ui_metrics.h"
#include "media/play_panel/play_controller.h"
#include "media/test_panel/input_control.h"
#include "media/test_panel/movie_slider.h"
#include "runtime/graphics/mesh_renderer.h"
#include "runtime/ui/pointer.h"
#include "runtime/ui/widgets.h"

namespace orvale {
namespace {

constexpr Vec2 kPanelSize{1500, 220};
// Rows are measured from the panel's centre: the panel reaches from -110 to 110, and a slider of
// height 44 at 58 spans 36 to 80.
constexpr float kSliderRow = 58;
constexpr float kButtonRow = -44;
constexpr float kSliderHeight = 44;

Box InButtonRow(float x, float width) {
    return {{x, kButtonRow}, {width, Theme::kControlHeight}};
}

// Tells why the sphere is dark.
class StreamNotice final : public Component {
public:
    explicit StreamNotice(PanoramaPlayer& watched) : player(watched) {}

private:
    // Needs a Text on its own node. The text is set anew at each step, so the notice goes away
    // once the player no longer reports an error.
    void OnStep() override { GetNode().Get<Text>()->SetText(player.Errored() ? "ストリームを再生できません" : ""); }

    PanoramaPlayer& player;
};

PanoramaPlayer& AddPanoramaSphere() {
    Node& sphere = Node::Create("Panorama");
    sphere.SetLocalScale(Vec3(UIMetrics::kSphereRadius));
    auto& player = sphere.Add<PanoramaPlayer>();
    player.autoPlay = false;
    sphere.Add<MeshRenderer>(InsideOutSphere(), player.GetMaterial(), DrawLayer::MovieScreen);
    return player;
}

Node& AddBottomPanel(Node& screen) {
    // Anchored to the middle of the screen's bottom edge: a centre that lies half the panel's
    // height plus two gaps up leaves two gaps free below the panel.
    Node& panel = AddPanel(screen, "Panel", {{0, kPanelSize.y / 2 + 2 * Theme::kGap}, kPanelSize});
    panel.SetAnchors({0.5f, 0}, {0.5f, 0});
    return panel;
}

// Listener may be any type with SliderDragBegin and SliderDragEnd; InputControl and MovieSlider
// share it without a common base.
template <class Listener>
void SendDragsTo(Listener& listener, Slider& slider) {
    slider.OnDragBegun.Subscribe(listener, [&listener] { listener.SliderDragBegin(); });
    slider.OnDragEnded.Subscribe(listener, [&listener] { listener.SliderDragEnd(); });
}

void AddMovieSlider(Node& panel, PanoramaPlayer& player) {
    Slider& slider = AddSlider(panel, "MovieSlider", {{440, kSliderRow}, {240, kSliderHeight}});
    Text& position =
        AddLabel(panel, "Current", {{230, kSliderRow}, {130, 40}}, "", TextRole::Body, TextAnchor::MiddleRight);
    Text& length =
        AddLabel(panel, "Length", {{650, kSliderRow}, {130, 40}}, "", TextRole::Body, TextAnchor::MiddleLeft);
    // Takes the length label before the position label. Both are Text&, so swapped arguments would
    // still compile.
    auto& movieSlider = panel.Add<MovieSlider>(slider, length, position);
    movieSlider.panoramaPlayer = player;
    SendDragsTo(movieSlider, slider);
}

void AddBufferField(Node& panel) {
    AddLabel(panel, "BufferCaption", InButtonRow(300, 170), "バッファ (秒)", TextRole::Caption,
             TextAnchor::MiddleRight);
    InputField& field = AddInputField(panel, "BufSize", InButtonRow(460, 120), "");
    // PlayController's instance must exist by now. The field is filled before the subscription
    // below, so this first value does not go through SetBufSize.
    field.SetText(fmt::to_string(PlayController::Instance()->panoBufsize));
    auto& bufSize = panel.Add<InputBufSize>(field);
    field.OnChanged.Subscribe(bufSize, [&bufSize](const std::string&) { bufSize.SetBufSize(); });
}

void Bind(Button& button, InputControl& control, void (InputControl::*handler)()) {
    button.OnClick.Subscribe(control, [&control, handler] { (control.*handler)(); });
}

// In goggles the panel gives way to one button, on the line between the eyes.
void AddViewerClose(Node& screen, Node& panel, InputControl& control) {
    Button& close = AddIconButton(screen, "CloseViewer", {{0, 70}, Vec2(Theme::kControlHeight)}, Icon::Close);
    close.GetNode().SetAnchors({0.5f, 0}, {0.5f, 0});
    // Starts hidden while the panel shows; after that, each vrModeChanged leaves exactly one of
    // the two active.
    close.GetNode().SetActive(false);
    Bind(close, control, &InputControl::CloseViewer);
    control.vrModeChanged.Subscribe(close, [&panel, &close](bool inGoggles) {
        panel.SetActive(!inGoggles);
        close.GetNode().SetActive(inGoggles);
    });
}

}  // namespace

void BuildPanoramaTestScene(const std::string& stream) {
    Node& head = Node::Create("Main Camera");
    head.Add<MousePointer>();
    PanoramaPlayer& player = AddPanoramaSphere();
    Node& screen = Node::Create("TestPanel");
    screen.Add<Canvas>(DrawLayer::FixedUi, Space::Screen);
    AddLabel(screen, "Notice", {.size = {900, 80}}, "", TextRole::Heading).GetNode().Add<StreamNotice>(player);

    Node& panel = AddBottomPanel(screen);
    Slider& slider = AddSlider(panel, "PlaySlider", {{-280, kSliderRow}, {840, kSliderHeight}});
    Button& gyro = AddButton(panel, "GyroButton", InButtonRow(95, 150), "");
    Text& fps = AddLabel(panel, "Fps", InButtonRow(630, 160), "", TextRole::Body, TextAnchor::MiddleRight);
    // Added after the slider, the Fps label and the gyro button, as it is handed all of them. The
    // gyro button was made without a caption, and its label goes along here.
    auto& control =
        screen.Add<InputControl>(InputControl::Parts{player, head.Add<Camera>(), slider, fps, *gyro.label}, stream);
    SendDragsTo(control, slider);
    Bind(gyro, control, &InputControl::GyroButtonClick);

    const struct {
        const char* name;
        Icon icon;
        void (InputControl::*handler)();
    } buttons[] = {{"PlayButton", Icon::Play, &InputControl::PlayButtonClick},
                   {"PauseButton", Icon::Pause, &InputControl::PauseButtonClick},
                   {"StopButton", Icon::Stop, &InputControl::StopButtonClick},
                   {"CameraButton", Icon::Camera, &InputControl::CameraButtonClick},
                   {"VRButton", Icon::Goggles, &InputControl::VRButtonClick}};
    // Moves right by a width and a gap after each button. The first spans -710 to -580, and the
    // fifth ends at -60 plus four gaps, which stays left of the gyro button's edge at 20 as long
    // as a gap is at most 20.
    Box place = InButtonRow(-645, 130);
    for (const auto& [name, icon, handler] : buttons) {
        Bind(AddIconButton(panel, name, place, icon), control, handler);
        place.centre.x += place.size.x + Theme::kGap;
    }
    AddMovieSlider(panel, player);
    AddBufferField(panel);
    AddViewerClose(screen, panel, control);
}

}  // namespace orvale
