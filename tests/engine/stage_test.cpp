// Models, sounds, pointers and overlays, as the play scene of the whole application has them.

#include <gmock/gmock.h>

#include "engine/commands/command_factory.h"
#include "engine/diagnostics/log_text.h"
#include "engine/diagnostics/temperature_text.h"
#include "engine/dialogs/client_dialog_manager.h"
#include "engine/input/gaze_pointer.h"
#include "engine/models/plot_model_manager.h"
#include "engine/plot/process.h"
#include "engine/resources/inner_resource_manager.h"
#include "engine/services/stopwatch_manager.h"
#include "engine/sound/sound_manager.h"
#include "engine/ui/ui_manager.h"
#include "platform/crypto/base64.h"
#include "platform/image/image_codec.h"
#include "platform/model/gltf.h"
#include "platform/store/files.h"
#include "runtime/core/strings.h"
#include "runtime/ui/widgets.h"
#include "tests/support/plot_script.h"
#include "tests/support/required.h"
#include "tests/support/screen.h"
#include "tests/support/test_application.h"

namespace orvale {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The tolerance applies to the whole distance, not to each component: an error of (0.04, 0.04, 0)
// is about 0.057 and fails. Euler angles are compared as plain numbers too, so 359.99 is far from
// 0 and an expected angle must lie in the range that Euler() reports.
MATCHER_P3(IsAbout, x, y, z, "") {
    *result_listener << fmt::format("which is ({}, {}, {})", arg.x, arg.y, arg.z);
    return glm::distance(arg, Vec3(x, y, z)) < 0.05f;
}

// Holds one running application for each test. A test hands a script to Play, moves time on with
// Frames or Wait, starts further processes by name, and then reads flags, nodes, materials or
// pixels. Flag and Value read the current plot, so Play has to come first.
class Stage : public testing::Test {
protected:
    // The input scene empties the registry as it starts.
    Stage() { Frames(2); }

    // Runs the script's first step in the play scene. The plot lasts until the flag "over" is set.
    void Play(std::string_view script) {
        std::vector<Data::Plot> plots = ParsePlots(script);
        // The extra process becomes the plot's first one. It calls "main", the script's opening
        // steps, and then waits for "over" before it exits. The plot therefore outlives the end of
        // main, and a test can still inspect what main has made. Only the first plot of a script
        // gets this process.
        plots[0].processes.push_back(
            {"idle",
             {{.kind = "call", .args = {"main"}}, {.kind = "wait", .args = {"flag", "over"}}, {.kind = "exit"}}});
        plots[0].firstProcessId = "idle";
        // The plots have to be handed over before the load, since the play scene takes its plot
        // from here.
        InnerResourceManager::Instance().SetPlotObject(std::move(plots));
        Scenes().Load("Deze");
        // CurrentPlot() is asked only after Exist() has said yes. Waiting for "main" as well shows
        // that idle has made its call.
        const auto begun = [] { return Common::Instance().Plot->Exist() && CurrentPlot().Contains("main"); };
        // ASSERT_TRUE needs a function that returns void, which is why Play reports nothing to its
        // caller.
        ASSERT_TRUE(Succeeded(app.GetDriver().WaitUntil("the plot", begun, Driver::Limit(30))));
        Frames(1);
    }
    void Frames(int count) {
        while (count-- > 0) app.GetDriver().RunFrame();
    }
    // Time here is the application's simulated clock, not real time. The quotient is cut to whole
    // frames: with a step of 1/8, Wait(0.5) would run 4 frames and Wait(0.7) 5. The step must be
    // above zero.
    void Wait(double seconds) { Frames(static_cast<int>(seconds / app.clock.step)); }
    // The two frames give the new process time to run its first steps before the test looks at
    // their effect.
    void Start(const std::string& processId) {
        CurrentPlot().CreateProcess(processId);
        Frames(2);
    }
    // Runs the frame in which the device reports this.
    void Send(std::function<void(Input&)> change) {
        // The change is applied inside the frame that follows, not here, so whatever it captures
        // must live until that frame is over.
        app.GetDriver().GetDevice().Send(std::move(change));
        Frames(1);
    }

    static bool Flag(std::string_view name) { return CurrentPlot().GetFlag(name); }
    static float Value(const std::string& id) { return CurrentPlot().GetParameter(id); }
    // Without a name this is the model's first part, which the tests use as the model itself. at()
    // throws when the model or part is missing, so a wrong id fails the test instead of yielding a
    // bad reference.
    static Node& Part(const std::string& modelId, const std::optional<std::string>& name = std::nullopt) {
        return *PlotModelParts(modelId, name).at(0);
    }
    // Takes the first model with this id and the first entry for its part "body"; the slot then
    // picks one renderer within that entry.
    static const Material& BodyMaterial(const std::string& modelId, int slot) {
        return *PlotModels(modelId).at(0)->GetMeshRenderers("body").at(0).at(slot)->SharedMaterial();
    }
    static UIItem& Item(std::string_view id) { return *UIManager::GetController("world")->GetItem(id); }
    // Each call takes a new screenshot. The default pixel is the one where the tests expect
    // whatever lies straight ahead.
    static Color Seen(int x = 640, int y = 360) { return PixelAt(TakeScreenshot(), x, y); }

    TestApplication app;
};

TEST_F(Stage, KnowsAllItsCommandsAndNoOther) {
    // The pieces are joined into one string, so each must keep its trailing space or two names
    // would fuse. A new command has to be added here and to the count below; the count also
    // catches a name that was lost from both sides.
    const std::string keys =
        "collect set_flag remove_flag switch_flag set_global_value remove_global_value set_hash remove_hash set_string "
        "remove_string check_flag set_value wait next call exit destroy_process quit_app restart_app load_scene "
        "unload_scene send_scene_message move_position move_rotation set_position set_rotation set_scale play_movie "
        "create_channel attach_channel destroy_channel set_channel_movie set_channel_volume set_channel_complete_flag "
        "select_answer stopwatch_start stopwatch_stop set_pause_flag hide_until_focus set_basic_input "
        "clear_basic_input create_panel create_ui destroy_panel destroy_ui set_text set_image set_panel_alpha "
        "set_active attach_button remove_button graphic_clear earth set_earth_color fade_in fade_out create_model "
        "set_material set_material_value set_render_settings play_sound clear_sound";
    EXPECT_THAT(Common::Instance().CommandFactory->Keys(),
                testing::AllOf(testing::SizeIs(62), testing::UnorderedElementsAreArray(Split(keys, " "))));
}

// Names are given in differing case on purpose: "Extinguisher" finds the same model as
// "extinguisher", and BODY finds the part "body". The process "hide" is started later, so that the
// same pixel can be compared with and without the body.
TEST_F(Stage, DrawsAModelFromItsFrontAndTakesItAwayWithThePlot) {
    Play(R"(
        create_model name Extinguisher model_id m
        create_model name unknown model_id none
        set_position model_id m y -0.1 z 1
        create_model name extinguisher model_id child parent m
        set_active model_id child value false
        process hide
        set_active model_id m name BODY value false)");
    SaveScreenshot("model.png");
    EXPECT_GT(Seen().r, 3 * Seen().b);
    // The lever lies to the right of the nozzle when the model is seen from its front. A mirrored
    // or turned model would swap the two.
    EXPECT_GT(Part("m", "lever").Position().x, Part("m", "nozzle").Position().x);
    // A name that is not known must leave no entry behind, not even an empty one under its id.
    EXPECT_FALSE(PlotModelManager::Instance()->Contains("none"));
    EXPECT_EQ(Part("child").Parent(), &Part("m"));
    EXPECT_THAT(Part("child").Position(), IsAbout(0, 0, 0));

    Start("hide");
    EXPECT_LT(Seen().r, Seen().b);
    // This reference does not keep the node alive: it turns false once the node is destroyed. It
    // is taken before the plot ends, because Part could not find the model afterwards.
    const Ref<Node> model = Part("m");
    CurrentPlot().SetFlag("over");
    Frames(6);
    EXPECT_FALSE(model);
}

// Several rules are checked on one timeline, at 0.5 s and at 2 s. A target is read when its move
// starts: goal is 4 then, so x is 2 halfway and ends at 4, although goal becomes 100 meanwhile.
// The item "doomed" is destroyed during its one-second move, which must not disturb the others.
TEST_F(Stage, MovesTargetsAndBindsThemToValues) {
    Play(R"(
        create_model name extinguisher model_id m
        create_model name extinguisher model_id bound
        create_panel ui_kind world panel_id p
        create_ui ui_kind world panel_id p item_id t type text z 1
        create_ui ui_kind world panel_id p item_id doomed type text
        set_position ui_kind world item_id t x 2
        set_scale ui_kind world item_id t scale_x 0.5 scale_y wide
        move_position model_id m ty 1 time soon
        set_value value_id goal value 4
        move_position model_id m tx goal time 1
        move_rotation model_id m fy 350 ty 10 time 1
        move_position ui_kind world item_id doomed tx 1 time 1
        set_value value_id goal value 100
        set_value value_id height value 2 flag rising max 3
        set_position model_id bound y height constant true
        set_flag rising
        @0.2 destroy_ui ui_kind world item_id doomed
        @0.3 set_position model_id bound y 50
        @5 exit)");
    EXPECT_THAT(Item("t").GetPosition(), IsAbout(2, 0, 0));
    // scale_y was given as "wide", which is no number, so y keeps 0.01 while x takes the 0.5.
    EXPECT_EQ(Item("t").Object().GetGraphic().GetNode().LocalScale(), Vec3(0.5f, 0.01f, 1));
    Wait(0.5);
    // y is already 1 because the time "soon" is no number and that move is done at once. The
    // second move names only tx and so leaves this y alone.
    EXPECT_THAT(Part("m").Position(), IsAbout(2, 1, 0));
    // The turn runs through the numbers as written, from 350 down to 10, and is at 180 halfway.
    // The short way round would be near 0 here.
    EXPECT_THAT(Part("m").Euler(), IsAbout(0, 180, 0));
    // While "rising" is set, height grows by 2 a second, which makes 1 after 0.5 s. The constant
    // binding writes it to y again and again, so the single set_position to 50 does not last.
    EXPECT_THAT(Part("bound").Position(), IsAbout(0, 1, 0));
    Wait(1.5);
    EXPECT_THAT(Part("m").Position(), IsAbout(4, 1, 0));
    // Two seconds at 2 a second would give 4, but max holds the value at 3.
    EXPECT_THAT(Part("bound").Position(), IsAbout(0, 3, 0));
}

// Both models come from the same source, so a change to one must not show on the other. Index 3
// changes neither of the slots that are checked on a, and the index "first", which is no number,
// counts as 0 on b.
TEST_F(Stage, ChangesTheMaterialsOfOneInstanceAlone) {
    Play(R"(
        create_model name extinguisher model_id a
        create_model name extinguisher model_id b
        set_material model_id a name body material steel index 1
        set_material model_id a name body material steel index 3
        set_material model_id b material steel index first
        set_material_value model_id a material STEEL property opacity value 0 time 1
        set_material_value model_id a property Opacity value 0
        @5 exit)");
    EXPECT_EQ(BodyMaterial("a", 0).name + BodyMaterial("a", 1).name + BodyMaterial("b", 0).name, "paintsteelsteel");
    Wait(0.5);
    // The fade runs from 1 to 0 in one second. Its material was named STEEL, so the match ignores
    // case.
    EXPECT_NEAR(BodyMaterial("a", 1).color.a, 0.5, 0.02);
    Wait(1);
    EXPECT_EQ(BodyMaterial("a", 1).color.a, 0);
    // The last script line asks for opacity 0 but names no material. This slot must therefore stay
    // opaque, as must the steel of b below.
    EXPECT_EQ(BodyMaterial("a", 0).color.a, 1);
    EXPECT_EQ(BodyMaterial("b", 0).color.a, 1);
}

// Settings are changed in three steps: sky and reflection, then sky and sun, then the reflection
// alone. A key that is left out keeps what was set earlier, and the end of the plot clears the
// rest.
TEST_F(Stage, ShowsAnotherSkyAndSunUntilThePlotEnds) {
    Play(R"(
        earth color #ffffff00
        create_model name evening_sun model_id sun
        create_model name extinguisher model_id m
        set_position model_id m x 0.5 y -0.3 z 1
        set_material model_id m material steel
        set_render_settings skybox dusk reflection dusk
        set_render_settings skybox dusk sun sun
        load_scene cordon
        process plain
        set_render_settings reflection unknown)");
    Frames(2);
    SaveScreenshot("dusk.png");
    const Sky& sky = State<Sky>();
    EXPECT_GT(Seen().r, 0.7f);
    EXPECT_LT(Seen(640, 10).r, Seen(640, 10).b);
    // The second set_render_settings named no reflection, so the one from the first is still
    // there.
    EXPECT_TRUE(sky.reflection);
    // The chosen sun is the sole light, even though the scene "cordon" was loaded after it.
    EXPECT_THAT(Light::All(), ElementsAre(sky.sun.Get()));
    Start("plain");
    // An unknown name takes the reflection away instead of keeping the old one.
    EXPECT_FALSE(sky.reflection);

    CurrentPlot().SetFlag("over");
    Frames(6);
    EXPECT_FALSE(sky.box || sky.sun);
}

// The unknown scene "nowhere" after the real one must not stop the load. The message names a
// scene, an action and an object: it hides the middle cone at x 640 and leaves its neighbour at x
// 827 until the whole scene is unloaded.
TEST_F(Stage, LoadsABuiltInSceneThatAnswersMessages) {
    Play(R"(
        load_scene cordon nowhere
        process hide
        send_scene_message cordon hide Middle
        process unload
        unload_scene)");
    Frames(1);
    // A cone is recognised by its colour: red must be more than twice blue at this pixel of row
    // 585.
    const auto showsCone = [](int x) { return Seen(x, 585).r > 2 * Seen(x, 585).b; };
    EXPECT_TRUE(showsCone(640) && showsCone(827));
    Start("hide");
    EXPECT_TRUE(!showsCone(640) && showsCone(827));
    Start("unload");
    EXPECT_FALSE(showsCone(827));
}

TEST(Gltf, RefusesAFileThatContradictsItself) {
    const TemporaryFolder folder;
    // Three VEC3 elements take 12 bytes each and so fill the 36 bytes of the buffer exactly. The
    // broken variants below are made from this text by replacement, so its spelling matters to
    // them.
    const std::string triangle = R"({"asset":{"version":"2.0"},"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0}],
        "meshes":[{"primitives":[{"attributes":{"POSITION":0}}]}],
        "accessors":[{"bufferView":0,"componentType":5126,"type":"VEC3","count":3}],
        "bufferViews":[{"buffer":0,"byteLength":36}],
        "buffers":[{"byteLength":36,"uri":"data:application/octet-stream;base64,)"
                                 R"(AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA"}]})";
    const auto read = [&](const std::string& text) {
        EXPECT_TRUE(Succeeded(WriteFile(folder / "m.gltf", text)));
        return ReadGltf(folder / "m.gltf");
    };
    // The file has no normals, so the reader must work them out from the triangle. This also
    // proves that the unchanged text is accepted, without which the refusals below would mean
    // nothing.
    EXPECT_THAT(Required(read(triangle)).model.children.at(0).surfaces.at(0).mesh->vertices.at(0).normal,
                IsAbout(0, 0, -1));
    // Each pair breaks one rule: six elements would need 72 bytes of the 36, two cannot form a
    // triangle, mesh 1 does not exist, node 0 becomes its own child, and the last is no longer
    // valid JSON.
    for (const auto& [good, bad] : {std::pair{R"("count":3)", R"("count":6)"},
                                    {R"("count":3)", R"("count":2)"},
                                    {R"("mesh":0)", R"("mesh":1)"},
                                    {R"("mesh":0)", R"("children":[0])"},
                                    {"{", "["}})
        EXPECT_FALSE(read(ReplaceAll(triangle, good, bad))) << bad;
}

// Two kinds of depth are tried, since each may be walked by different code. A reader that recursed
// once per level would bring down the whole test program rather than fail one expectation.
TEST(Gltf, RefusesNestingThatWouldExhaustTheStack) {
    const TemporaryFolder folder;
    constexpr int kChain = 300'000;
    std::string nodes;
    for (int node = 0; node < kChain; ++node) {
        // Node 0 names node 1 as its child, node 1 names node 2, and so on; the last has none. The
        // JSON itself stays shallow, as the depth lies in the references alone.
        nodes += node + 1 < kChain ? fmt::format(R"({{"children":[{}]}},)", node + 1) : "{}";
    }
    const std::string chain =
        fmt::format(R"({{"asset":{{"version":"2.0"}},"scenes":[{{"nodes":[0]}}],"nodes":[{}]}})", nodes);
    // Here the brackets themselves are nested, inside a field that carries no geometry, so it is
    // the parsing of the text that has to stop.
    const std::string nested = fmt::format(R"({{"asset":{{"version":"2.0"}},"extras":{}{}}})", std::string(kChain, '['),
                                           std::string(kChain, ']'));
    for (const std::string* text : {&chain, &nested}) {
        ASSERT_TRUE(Succeeded(WriteFile(folder / "deep.gltf", *text)));
        EXPECT_FALSE(ReadGltf(folder / "deep.gltf"));
    }
}

// The model lies in "models", with its proper files in "models/parts". Copies of those files are
// also placed where the refused paths lead, so a refusal comes from the rule about folders and not
// from a missing file.
TEST(Gltf, ReadsBuffersAndPicturesFromItsOwnFolderAlone) {
    const TemporaryFolder folder;
    const std::filesystem::path model = folder / "models/m.gltf";
    const Bytes triangle = *DecodeBase64("AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA");
    const Bytes picture = *EncodePng(Bitmap::Blank(2, 2));
    // The copy in the current directory serves the plain name "tri.bin": no such file lies next to
    // the model, so reading it would mean that names were resolved against the working directory.
    for (const std::filesystem::path& place :
         {folder / "models/parts/tri.bin", folder / "tri.bin", std::filesystem::current_path() / "tri.bin"}) {
        ASSERT_TRUE(Succeeded(WriteFile(place, triangle)));
    }
    ASSERT_TRUE(Succeeded(WriteFile(folder / "models/parts/look.png", picture)));
    ASSERT_TRUE(Succeeded(WriteFile(folder / "look.png", picture)));
    // Both addresses go into one document, the image's first, which is why the format arguments
    // stand in the opposite order to the parameters.
    const auto read = [&](std::string_view buffer, std::string_view image) {
        const std::string text =
            fmt::format(R"({{"asset":{{"version":"2.0"}},"scenes":[{{"nodes":[0]}}],"nodes":[{{"mesh":0}}],
                "meshes":[{{"primitives":[{{"attributes":{{"POSITION":0}},"material":0}}]}}],
                "materials":[{{"pbrMetallicRoughness":{{"baseColorTexture":{{"index":0}}}}}}],
                "textures":[{{"source":0}}],"images":[{{"uri":"{}"}}],
                "accessors":[{{"bufferView":0,"componentType":5126,"type":"VEC3","count":3}}],
                "bufferViews":[{{"buffer":0,"byteLength":36}}],"buffers":[{{"byteLength":36,"uri":"{}"}}]}})",
                        image, buffer);
        EXPECT_TRUE(Succeeded(WriteFile(model, text)));
        return ReadGltf(model);
    };
    const Result<GltfFile> inside = read("parts/tri.bin", "parts/look.png");
    // The good case comes first, so that later failures can be put down to the one address that
    // changed.
    ASSERT_TRUE(inside) << inside.Failure().message;
    EXPECT_EQ(inside->materials.at(0)->texture->Width(), 2);
    // The string has to outlive the loop below, whose list holds only a view of it.
    const std::string outside = (folder / "tri.bin").string();
    // The list covers a plain climb, the same climb percent-encoded, one hidden behind a valid
    // folder, an absolute path and the bare name.
    for (const std::string_view buffer :
         {std::string_view("../tri.bin"), std::string_view("%2E%2E/tri.bin"), std::string_view("parts/../../tri.bin"),
          std::string_view(outside), std::string_view("tri.bin")}) {
        EXPECT_FALSE(read(buffer, "parts/look.png")) << buffer;
    }
    EXPECT_FALSE(read("parts/tri.bin", "../look.png"));
    // This copy lies outside the temporary folder and has to be removed by hand.
    std::filesystem::remove(std::filesystem::current_path() / "tri.bin");
}

class Sounds : public Stage {
protected:
    // The base constructor has already run the input scene's first frames, so the entry made here
    // is not emptied again. 48000 samples at 48000 a second make a clip of exactly one second, on
    // which the waits in the tests rely.
    Sounds() {
        const auto second = AudioClip::FromSamples(std::vector(48000, 0.5f), 1, 48000);
        InnerResourceManager::Instance().sounds = {{"Effects/Bell.wav", second}};
    }
    // Gives the loudness at the last of 2400 captured frames, with x and y as the two sides. The
    // sign is dropped, so the values can be compared directly.
    static Vec2 Heard() { return glm::abs(Service<AudioOutput>().Capture(2400).back()); }
};

// Every key that some command reads. The names are those of things that the plot below has made.
constexpr std::array kNumberKeys{"x",    "y",     "z",      "fx",      "fy",      "fz",          "tx",        "ty",
                                 "tz",   "width", "height", "scale_x", "scale_y", "scale_z",     "font_size", "outline",
                                 "time", "value", "min",    "max",     "index",   "question_id", "answer_id"};
constexpr std::array kWordKeys{"color",    "outline_color", "text_value", "horizontal", "vertical", "texture",
                               "args0",    "one_shot",      "add",        "local",      "flag_id",  "watch_id",
                               "sound_id", "channel_id",    "skybox",     "reflection", "sun"};
// The keys that pick a target hold names that exist, so a command gets past its lookup and really
// uses the hostile values that follow. The four lists aim at a world text, a fixed image, a
// model's material, and a model that is bound constantly.
constexpr std::array kTargets{
    "ui_kind world panel_id p item_id i type text parent i process_id none value_id v",
    "ui_kind fixed panel_id q item_id i type image name tile parent p value_id w flag on",
    "model_id m name extinguisher material steel property opacity parent m type video ui_kind world panel_id p",
    "model_id m constant true property smoothness"};

// Builds nine argument lists for one word: five by position, among them none at all and nine
// copies, and four with keys. A keyed list has 40 keys, each followed by the word, after its
// target.
std::vector<std::vector<std::string>> ArgumentListsFullOf(const std::string& word) {
    std::vector<std::vector<std::string>> lists{{}, {word}, std::vector(9, word), {"bell", "x", word}, {"def", word}};
    for (const char* targets : kTargets) {
        // The reference is used within this turn alone, as the next emplace_back may move the
        // lists.
        std::vector<std::string>& args = lists.emplace_back(Split(targets, " "));
        for (const char* key : kNumberKeys) args.insert(args.end(), {key, word});
        for (const char* key : kWordKeys) args.insert(args.end(), {key, word});
    }
    return lists;
}

class HostileArguments : public Sounds, public testing::WithParamInterface<const char*> {};

// Runs the commands with hostile arguments inside a plot that has real targets, then moves to the
// plot "after" and uses it normally. Success means that no command reported an error and that the
// second plot still shows text and takes a click.
TEST_P(HostileArguments, HarmNoCommandAndLeaveNothingForTheNextPlot) {
    UIImageStorage& images = InnerResourceManager::Instance().ImageStorage();
    const auto texture = std::make_shared<Texture>(std::make_shared<const Bitmap>(Bitmap::Blank(16, 16)));
    texture->name = "tile";
    images.SetSprite({MakeSprite(texture, Insets::All(4))}, UIImageStorage::kTiled);
    images.SetImages();
    Common::Instance().UI->Initialize();
    // The two additions to "endless" make 6e38, beyond the float limit of about 3.4e38. Since
    // "endless" is also one of the words, number arguments can be read from that value.
    Play(R"(
        set_flag on
        set_value value_id endless value 3e38
        set_value value_id endless value 3e38 add true
        create_model name extinguisher model_id m
        create_panel ui_kind world panel_id p
        create_ui ui_kind world panel_id p item_id i type text text_value 文字
        create_panel ui_kind fixed panel_id q
        create_ui ui_kind fixed panel_id q item_id i type image name tile
        plot after
        create_panel ui_kind world panel_id p
        create_ui ui_kind world panel_id p item_id i type text text_value 無事
        attach_button ui_kind world item_id i process_id chosen
        fade_in time 0
        @1000 exit
        process chosen
        set_flag chosen)");

    // These come last, when the others' effects have been seen. The two that end the program read no arguments.
    const std::vector<std::string> enders{"destroy_ui", "destroy_panel", "graphic_clear", "exit"};
    std::vector<std::string> kinds = Common::Instance().CommandFactory->Keys();
    // Of the 62 commands this leaves 56: the two whose names end in "_app" and the four enders are
    // taken out.
    std::erase_if(kinds, [&](const auto& kind) { return kind.ends_with("_app") || std::ranges::count(enders, kind); });
    const auto run = [&](const std::vector<std::string>& batch) {
        for (const std::string& kind : batch) {
            for (const std::vector<std::string>& args : ArgumentListsFullOf(GetParam())) {
                const Data::Process process{"hostile", {{.kind = kind, .commandId = "c", .args = args}, {.time = 1}}};
                CurrentPlot().GetNode().AddChild(kind).Add<Process>("plot", std::make_shared<Data::Process>(process));
            }
        }
        Frames(4);
    };
    std::vector<std::string> errors;
    // The tap is declared after the vector it fills and is destroyed before it. It starts after
    // Play, so it records nothing from the setting up.
    const Log::Tap tap([&](Log::Level, std::string_view line) {
        if (Contains(line, "a plot command") || Contains(line, "a step")) errors.emplace_back(line);
    });

    // Twice, so that each command also meets what the others have left.
    run(kinds);
    run(kinds);
    Send([](Input& input) { input.mouse.position = Vec2(640, 360); });
    // Drawing a picture and capturing sound make the renderer and the mixer work with whatever
    // values the commands have left.
    TakeScreenshot();
    Heard();
    // The next plot has to be named before the enders run, because "exit" among them ends the
    // current one.
    Common::Instance().Plot->SetNextPlot("after");
    run(enders);

    ASSERT_TRUE(app.Drive("wait-text 無事\nrun 0.1\nclick i\nrun 0.1"));
    EXPECT_TRUE(Flag("chosen"));
    EXPECT_THAT(errors, testing::IsEmpty());
}

// The words include values near the limits of float and int, the name of the overflowing value,
// and a text that mixes format fields, markup and broken UTF-8. Tests are named by index, since a
// test name may not contain characters such as the minus sign.
INSTANTIATE_TEST_SUITE_P(Words, HostileArguments,
                         testing::Values("", "0", "-1", "3e38", "-3e38", "1e-45", "2147483647", "endless", "Initialize",
                                         "{0:f99}{99999999999}{0:,,,#.#}<color=#f00>\xff\xc3"),
                         [](const auto& each) { return std::to_string(each.index); });

// The clip lasts 1 s: half is heard, the pause holds it for 2 s, and the rest ends within the last
// 0.7 s. The first sound's wait must take no time, or "ended" would come too late.
TEST_F(Sounds, PlayToTheirEndAndPauseWithTheirFlag) {
    Play(R"(
        id=miss play_sound Bell.wav
        wait command miss
        id=s play_sound "" bell volume x "" x 2
        set_pause_flag flag hold sound_id plotmains
        stopwatch_start watch_id w
        wait command s
        stopwatch_stop watch_id w
        set_flag ended)");
    Wait(0.5);
    const Vec2 heard = Heard();
    // The sound was placed at x 2, so the y side must be the louder. Its volume "x" is no number
    // and must not silence it.
    EXPECT_GT(heard.y, 2 * heard.x);
    CurrentPlot().SetFlag("hold");
    Wait(2);
    EXPECT_LT(Heard().y, 0.01f);
    EXPECT_FALSE(Flag("ended"));
    CurrentPlot().RemoveFlag("hold");
    Wait(0.7);
    EXPECT_TRUE(Flag("ended"));
    Wait(2);
    // The stopwatch is not paused with the sound: 0.5 + 2 + 0.5 makes 3. It still reads 3 two
    // seconds later, so it was stopped by the step after the wait.
    EXPECT_EQ(Common::Instance().Stopwatch->GetSeconds("w"), 3);
}

// Two sounds are cleared halfway and a new one starts under the id s. It runs from 0.5 to 1.5 s,
// so it is alone at 0.7 s and gone by 1.7 s.
TEST_F(Sounds, ThatWereClearedDoNotEndTheWaitForTheNextOfTheirId) {
    Play(R"(
        id=s play_sound bell
        play_sound bell
        @0.5 clear_sound
        @0.5 id=s play_sound bell
        @5 exit)");
    Wait(0.7);
    EXPECT_EQ(Scenes().FindAll<Sound>().size(), 1);
    EXPECT_TRUE(Common::Instance().SE->IsPlaying("plotmains"));
    Wait(1);
    EXPECT_TRUE(Scenes().FindAll<Sound>().empty());
}

// A button straight ahead that counts its clicks, and an item to the right that shows only in focus.
class Pointers : public Stage {
protected:
    void SetUp() override {
        Play(R"(
            create_panel ui_kind world panel_id p
            create_ui ui_kind world panel_id p item_id button type text text_value 押す width 100 height 100
            attach_button ui_kind world item_id button process_id count
            create_panel ui_kind world panel_id aside y 30
            create_ui ui_kind world panel_id aside item_id hint type text text_value ヒント width 100 height 100
            hide_until_focus ui_kind world item_id hint
            set_basic_input back down call count
            set_basic_input right up switch_flag right
            process count
            set_value value_id clicks value 1 add true)");
        Frames(2);
    }
    // A click only starts the process "count". The frames let that process raise the value before
    // it is read.
    float Clicks() {
        Frames(2);
        return Value("clicks");
    }
    // Marks the controller as connected with each change, so a test need not do so first.
    void SendController(std::function<void(HandController&)> change) {
        Send([change](Input& input) {
            input.MainController().connected = true;
            change(input.MainController());
        });
    }
    void SendMouse(Vec2 position, bool down) {
        Send([=](Input& input) {
            input.mouse.position = position;
            input.mouse.primary.Set(down);
        });
    }
    static bool HintShows() { return Item("hint").Object().GetGraphic().Enabled(); }
};

// The dwell takes more than 1.3 s and is over by about 2.1 s. The second click needs another full
// dwell, and none is counted while the headset is off.
TEST_F(Pointers, TheGazeClicksAfterEachFullDwellWhileTheHeadsetIsWorn) {
    Wait(1.3);
    SaveScreenshot("dwell.png");
    EXPECT_EQ(Clicks(), 0);
    Wait(0.8);
    EXPECT_EQ(Clicks(), 1);
    Wait(2);
    EXPECT_EQ(Clicks(), 2);

    State<Input>().OnHeadset.Raise(HeadsetEvent::Unmounted);
    Wait(3);
    EXPECT_EQ(Clicks(), 2);
    State<Input>().OnHeadset.Raise(HeadsetEvent::Mounted);
    EXPECT_FALSE(HintShows());
    ASSERT_TRUE(app.Drive("look 30 0\nrun 3"));
    EXPECT_TRUE(HintShows());
    // The hint has no button attached, so looking at it shows it but starts no dwell.
    EXPECT_EQ(Scenes().Find<GazePointer>()->Progress(), 0);
}

TEST_F(Pointers, TheMouseClicksOnceAndADragNever) {
    Wait(1.8);
    ASSERT_TRUE(app.Drive("click button\nrun 1"));
    EXPECT_EQ(Clicks(), 1) << "the dwell that was nearly over must begin anew";

    SendMouse({640, 360}, true);
    SendMouse({670, 360}, true);
    // The release is back where the press began. The 30 pixels travelled in between must still
    // make it a drag, so comparing the two end points would not do.
    SendMouse({640, 360}, false);
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(Pointers, NothingReachesThroughADialog) {
    Node& canvas = AddWorldCanvas(Node::Create("Dialog"), "Canvas", 2, 0, 0, DrawLayer::Dialogs);
    AddButton(canvas, "close", {.size = {300, 100}}, "閉じる").OnClick.Subscribe([&] { canvas.SetActive(false); });
    // Three seconds are more than a dwell, so the gaze had time to click the button behind the
    // dialog had it got through. The click on "close" must not reach that button either.
    ASSERT_TRUE(app.Drive("run 3\nclick close"));
    EXPECT_FALSE(canvas.Active());
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(Pointers, ReadingADialogChoosesNothingBehindIt) {
    Dialog& dialog = ClientDialogManager::Instance()->CallDialog("[通知]", "お知らせです。", "はい", [] {});
    ASSERT_TRUE(app.Drive("run 3"));
    EXPECT_EQ(Clicks(), 0);
    dialog.CloseDialog();
    ASSERT_TRUE(app.Drive("run 3"));
    // Three seconds hold one full dwell but not two. The time spent on the dialog does not count
    // towards it.
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(Pointers, TheControllerFocusesWhatItPointsAtAndClicksAsTheTriggerGoesDown) {
    SendController([](HandController& hand) { hand.aim = {{0.1f, -0.3f, 0.2f}, FromEuler({-5, 30, 0})}; });
    Frames(2);
    SaveScreenshot("laser.png");
    EXPECT_TRUE(HintShows());
    // The ray moves to the button in the same frame in which the trigger goes down, so the click
    // must go to what the ray meets now and not to the hint. Holding and releasing the trigger add
    // no further click.
    SendController([](HandController& hand) {
        hand.aim.rotation = kNoRotation;
        hand.buttons[ControllerButton::Trigger].Set(true);
    });
    Frames(5);
    SendController([](HandController& hand) { hand.buttons[ControllerButton::Trigger].Set(false); });
    EXPECT_EQ(Clicks(), 1);
    EXPECT_FALSE(HintShows());
}

TEST_F(Pointers, BindingsFollowTheControllerAndTheKeys) {
    // The head is turned away, so that no dwell on the button adds to the clicks counted below.
    ASSERT_TRUE(app.Drive("look 90 0"));
    SendController([](HandController& hand) { hand.buttons[ControllerButton::Back].Set(true); });
    Send([](Input& input) { input.keys[Key::Escape].Set(true); });
    Frames(5);
    EXPECT_EQ(Clicks(), 2);

    // The head still faces 90. A press at the touchpad's centre counts as right with the
    // controller at 85 but not at 55. A thumbstick at (0.7, 0.4), about 30 degrees up, counts,
    // while (0.7, 0.65), about 43 degrees, does not.
    const struct {
        ControllerButton button;
        Vec2 position;
        float yaw;
        bool right;
    } cases[] = {
        {ControllerButton::Touchpad, {0, 0}, 85, true},        {ControllerButton::Touchpad, {0, 0}, 55, false},
        {ControllerButton::Thumbstick, {0.7f, 0.4f}, 0, true}, {ControllerButton::Thumbstick, {0.7f, 0.65f}, 0, false},
        {ControllerButton::Thumbstick, {-1, 0}, 0, false},     {ControllerButton::TouchpadTouch, {0.9f, 0}, 0, true},
    };
    for (const auto& each : cases) {
        // The binding toggles the flag, so each case must start without it. Firing twice would
        // clear it again and look like not firing.
        CurrentPlot().RemoveFlag("right");
        for (const bool down : {true, false}) {
            SendController([=](HandController& hand) {
                hand.buttons[each.button].Set(down);
                hand.thumbstick = each.position;
                // The touchpad reads zero on release, yet the binding fires on "up", so the
                // direction has to be remembered from when the finger was down.
                hand.touchpad = down ? each.position : Vec2(0);
                hand.aim.rotation = FromEuler({0, each.yaw, 0});
            });
        }
        EXPECT_EQ(Flag("right"), each.right) << "case " << &each - cases;
    }
}

TEST_F(Stage, OverlaysShowTemperatureMemoryAndPagesOfTheLog) {
    // This must be set before Play, as the overlays are made when the play scene loads.
    Service<Configuration>().diagnostics = true;
    Play("set_flag shown");
    Text& log = *Scenes().Find<LogText>()->GetNode().Get<Text>();
    Scenes().Find<TemperatureText>()->Subscribe(log, [] { return 36.456f; });
    for (int i = 1; i <= 4; ++i) Log::Warning("line {}", i);
    ASSERT_TRUE(app.Drive("wait-text 36.46°C\nwait-text \"Peak allocated\"\nwait-text \"line 4\""));
    SaveScreenshot("overlays.png");
    EXPECT_THAT(log.GetText(), HasSubstr("line 1"));
    Log::Warning("line 5");
    Frames(1);
    // Four lines fill a page, so the fifth starts a new one and the earlier lines are gone from
    // the text.
    EXPECT_EQ(log.GetText(), "line 5 & \n");
}

}  // namespace
}  // namespace orvale
