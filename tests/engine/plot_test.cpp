/*
 * Plays short plots written as text in a world with a stepped clock, and reads the outcome from
 * flags, values and the runner's state. In that text, plot and process open a new section, @ gives
 * the time of a command within its process, id= names a command, and if= and unless= tie it to a
 * flag. Many tests run a few frames more than needed, to show that nothing else starts. The rest
 * covers the services around the runner: scenes, stopwatches, restart, addresses and the headset.
 */
#include <gtest/gtest.h>

#include "engine/commands/command_factory.h"
#include "engine/commands/key_value_command.h"
#include "engine/extensions/dont_destroy_object.h"
#include "engine/extensions/json_helper.h"
#include "engine/extensions/singleton_behaviour.h"
#include "engine/headset/play_level.h"
#include "engine/plot/pause_caller.h"
#include "engine/plot/process.h"
#include "engine/plot/scenario_end.h"
#include "engine/resources/package.h"
#include "engine/scenes/additive_scene_manager.h"
#include "engine/scenes/scene_frame.h"
#include "engine/scenes/transition.h"
#include "engine/services/network_connect_manager.h"
#include "engine/services/restart_application.h"
#include "engine/services/stopwatch_manager.h"
#include "platform/device/performance.h"
#include "runtime/core/log.h"
#include "runtime/core/strings.h"
#include "tests/support/plot_world.h"

namespace orvale {
namespace {

class PlotTest : public testing::Test, public PlotWorld {
protected:
    // Loading is carried out by the frames, so they have to run before the old scene is gone.
    void LoadEmptyScene() {
        Scenes().Register("Empty", [] {});
        Scenes().Load("Empty");
        RunFrames();
    }
    static std::size_t RunningProcesses() { return Scenes().FindAll<Process>().size(); }
};

TEST(PlotFile, IsReadWithDefaultsForWhatItLeavesOut) {
    const auto plot = ReadRecord<Data::Plot>(
        R"({"plotId":"p","processes":[{"processId":"a"},{"commands":[{"kind":"wait","time":0.5,"args":null}]}]})");
    ASSERT_TRUE(plot);
    // Writing the record back shows the defaults: missing texts become empty and missing lists as
    // well as null become empty lists, while time keeps its 0.5.
    EXPECT_EQ(WriteRecord(*plot),
              R"({"plotId":"p","firstProcessId":"","processes":[{"processId":"a","commands":[]},{"processId":"",)"
              R"("commands":[{"kind":"wait","commandId":"","required":"","ignore":"","time":0.5,"args":[]}]}]})");
}

TEST_F(PlotTest, CommandsAreDispatchedInListOrderAndSkippedForGood) {
    // A condition is judged once, when its command's turn comes: required needs late, which is set
    // only at 1 s, and is not tried again. The command in capitals is an unknown kind and is
    // passed over like no_such_command.
    Play(R"(
        set_flag first
        SET_FLAG capitals
        no_such_command
        if=late set_flag required
        unless=first set_flag ignored
        if=first unless=late set_flag both
        @1 set_flag late
        @0.5 set_flag behind)");
    RunSeconds(0.9);
    EXPECT_TRUE(Flag("first") && Flag("both"));
    // Due at 0.5 s, but listed after a command due at 1 s, so it has to wait for that one.
    EXPECT_FALSE(Flag("behind"));
    RunSeconds(0.1);
    EXPECT_TRUE(Flag("late") && Flag("behind"));
    EXPECT_FALSE(Flag("capitals") || Flag("required") || Flag("ignored") || Flag("First"));
}

TEST(Wait, HoldsItsProcessUntilItsCondition) {
    // Stands for a wait that never ends. The loop below gives up at 8.5 s, which is just what the
    // comparison expects for it.
    constexpr double kNever = 8;
    // Without kind and, one condition is enough: time 5 flag DONE ends at 1 s, when the other
    // process sets done. With it, all must hold, so time 5 wins; with no condition at all, it ends
    // at once. A command that is not known counts as finished, while helper lasts until the
    // process it called ends at 3 s.
    const struct {
        const char* words;
        double seconds;
    } cases[] = {
        {"time 2", 2},
        {"Time 2 KIND AND", 2},
        {"\"\" time 2 colour red flag", 2},
        {"", kNever},
        {"time soon kind or", kNever},
        {"kind and", 0},
        {"time 5 flag DONE", 1},
        {"time 5 flag done kind and", 5},
        {"flag done flag never kind and", kNever},
        {"command unknown", 0},
        {"command helper", 3},
        {"command helper flag done kind and", 3},
    };
    for (const auto& [words, seconds] : cases) {
        PlotWorld engine;
        engine.Play(fmt::format(R"(
            id=helper call other
            wait {}
            @0.5 set_flag after
            process other
            @1 set_flag done
            @3 collect)",
                                words));
        while (!engine.Flag("after") && Time().now < kNever + 0.5) engine.RunFrames();
        // The clock of the process stands still during the wait, so the command at 0.5 s comes
        // half a second after its end: time 2 gives 2.5. The tolerance leaves room for the frames
        // in between.
        EXPECT_NEAR(Time().now, seconds + 0.5, 0.12) << words;
    }
}

TEST_F(PlotTest, APlotWithNothingLeftToDispatchCompletes) {
    std::vector<int> counts;
    Runner().OnCompleteEvent.Subscribe([&](int count) { counts.push_back(count); });
    for (const char* script : {"wait time 100", "plot empty", "process main", "exit\n@100 collect", "call main"}) {
        PlayToEnd(script);
        // Four more frames would reveal a second completion of the same plot.
        RunFrames(4);
        EXPECT_FALSE(Runner().Exist()) << script;
        EXPECT_EQ(RunningProcesses(), 0) << script;
    }
    // The runner counts on over all plots, and each script adds exactly one.
    EXPECT_EQ(counts, (std::vector{1, 2, 3, 4, 5}));
}

TEST_F(PlotTest, DestroyProcessEndsItBeforeItsLaterCommands) {
    // The other process is ended at 1 s, before its command at 2 s falls due. An id that no
    // process has must do no harm.
    Play(R"(
        call other
        @1 destroy_process other
        destroy_process absent
        process other
        set_flag early
        @2 set_flag late)");
    RunSeconds(3);
    EXPECT_TRUE(Flag("early"));
    EXPECT_FALSE(Flag("late"));
}

TEST_F(PlotTest, ProcessesThatMultiplyAreBoundedAndAllCleared) {
    // Each process calls three more and then rests in a wait without conditions, so none reaches
    // exit and their number would grow without end.
    Play("call main\ncall main\ncall main\nwait\nexit");
    RunFrames(20);
    EXPECT_EQ(RunningProcesses(), Plot::kMostProcesses);
    Runner().Stop();
    RunFrames();
    EXPECT_EQ(RunningProcesses(), 0);
}

TEST_F(PlotTest, OnlyGlobalValuesReachTheNextPlot) {
    // The score is 2 when plot a ends and 5 after b adds 3. Taking it off the global list does not
    // clear it within b, but c starts without it and reads 0.
    PlayToEnd(R"(
        plot a
        set_flag flag
        set_value value_id local value 1
        set_global_value score
        set_value value_id score value 2
        next b
        plot b
        set_value value_id score value 3 add true
        remove_global_value score
        next c
        @1 exit
        plot c
        @1 exit)");
    // Plots b and c each last one second, so the two looks at 0.5 s and 1.5 s fall into the middle
    // of each.
    RunSeconds(0.5);
    EXPECT_EQ(CurrentPlot().PlotId(), "b");
    EXPECT_EQ(Value("score"), 5);
    EXPECT_EQ(Value("local"), 0);
    EXPECT_FALSE(Flag("flag"));
    RunSeconds(1);
    EXPECT_EQ(CurrentPlot().PlotId(), "c");
    EXPECT_EQ(Value("score"), 0);
}

TEST_F(PlotTest, ACancelledOrLeftOverNextPlotStartsNothing) {
    // The empty next takes back the one before it, so b must not start although it exists.
    PlayToEnd("next b\nnext\nplot b\n@9 exit");
    RunFrames(8);
    EXPECT_FALSE(Runner().Exist());

    PlayToEnd("next later");
    RunFrames(8);
    // No plot of that name is loaded yet, so the wish stays behind. The next script does bring
    // one, which must still not start.
    EXPECT_EQ(Runner().nextPlot, "later");
    PlayToEnd("set_flag a\nplot later\n@9 exit");
    RunFrames(8);
    EXPECT_FALSE(Runner().Exist());
}

TEST_F(PlotTest, TheLastExecuteOfAFrameRunsThoughProcessIdsCoincide) {
    Load("plot a\nset_flag a\nplot b\nset_flag b\n@9 exit");
    Runner().Clear();
    // Both plots name their process alike, so an id alone cannot tell whose process is to run. The
    // plot that was replaced at once leaves no flag and counts as no completion.
    Runner().Execute("a");
    Runner().Execute("b");
    RunFrames(5);
    EXPECT_TRUE(Flag("b"));
    EXPECT_FALSE(Flag("a"));
    EXPECT_EQ(Runner().CompleteCount, 0);
}

TEST_F(PlotTest, AJumpDropsTheNextPlotAndTheAbandonedPlotGoesSilently) {
    Play("next c\nplot b\n@1 exit\nplot c\n@9 exit");
    // The three plots have the indices 0 to 2, so both calls lie just outside and change nothing.
    for (int index : {-1, 3}) Runner().ForceExecute(index);
    EXPECT_EQ(CurrentPlot().PlotId(), "plot");

    // Index 1 is plot b. The jump forgets that c was to follow, so nothing runs once b exits after
    // a second.
    Runner().ForceExecute(1);
    RunFrames();
    EXPECT_EQ(CurrentPlot().PlotId(), "b");
    RunSeconds(2);
    EXPECT_FALSE(Runner().Exist());
    CurrentPlot();
    LoadEmptyScene();
    // Only b is counted; the plot that the jump abandoned never reports a completion.
    EXPECT_EQ(Runner().CompleteCount, 1);
}

TEST_F(PlotTest, AStoppedPlotStillCompletesThroughForceExit) {
    Play("next b\nplot b\n@9 exit");
    // Set while the plot is still there to take it, before Stop and Clear. The stop then counts as
    // one completion, yet plot b does not follow.
    CurrentPlot().ForceExit = true;
    Runner().Stop();
    Runner().Clear();
    RunFrames(3);
    EXPECT_EQ(Runner().CompleteCount, 1);
    EXPECT_FALSE(Runner().Exist());
}

TEST_F(PlotTest, AnUnloadStartsNoNextPlotAndDropsTheStopwatches) {
    Play("next b\nplot b\n@9 exit");
    // A running watch, so that the unload has something to drop.
    Common::Instance().Stopwatch->StartWatch("answer");
    LoadEmptyScene();
    RunFrames(3);
    EXPECT_FALSE(Runner().Exist());
    EXPECT_FALSE(Common::Instance().Stopwatch->ExistWatch());
}

TEST_F(PlotTest, NoPlotHaltsTheServicesButAnUnknownOneDoesNot) {
    Load("plot a");
    Runner().Clear();
    // An unknown name leaves the runner without a plot but still shown. Only the explicit absence
    // of a plot, below, hides it.
    Runner().Execute("unknown");
    RunFrames();
    EXPECT_FALSE(Runner().Exist());
    EXPECT_TRUE(Runner().Shown());
    Runner().Execute(std::nullopt);
    EXPECT_FALSE(Runner().Shown());
}

TEST_F(PlotTest, ThePlaySceneGoesThroughTheTransitSceneOnce) {
    // Counts how often the scene in between is built: the first play needs it, the second must go
    // straight on.
    int transits = 0;
    Scenes().Register(PlayScene::SceneName, [] { Node::Create("Play").Add<PlayScene>(); });
    Scenes().Register(InitializeScene::SceneName, [&] {
        ++transits;
        Node::Create("Transit").Add<InitializeScene>();
    });
    Common::Instance().GetNode().SetActive(false);
    InnerResourceManager::Instance().SetPlotObject(ParsePlots("set_flag playing\n@9 exit\nplot second"));
    for (int play = 0; play < 2; ++play) {
        Scenes().Load(PlayScene::SceneName);
        RunFrames(6);
        EXPECT_TRUE(Flag("playing"));
    }
    EXPECT_EQ(transits, 1);
}

TEST(ScenarioEnd, DependsOnCausePackAndMode) {
    using enum Constants::ClientTrainingMode;
    // In the mode Before, even the end button counts as completion; in the others it is a stop. A
    // pack changes both endings to their pack variants, except selfmode with FreeMode, which is
    // treated as if there were no pack.
    const struct {
        Settings settings;
        Ending byButton;
        Ending byLastPlot;
    } cases[] = {
        {{.TrainingMode = Before}, Ending::Completed, Ending::Completed},
        {{.TrainingMode = Self}, Ending::Stopped, Ending::Completed},
        {{.TrainingMode = Group}, Ending::Stopped, Ending::Completed},
        {{.Pack = "selfmode", .FreeMode = true}, Ending::Stopped, Ending::Completed},
        {{.TrainingMode = Self, .Pack = "basic"}, Ending::StoppedInPack, Ending::CompletedInPack},
    };
    for (const auto& [settings, byButton, byLastPlot] : cases) {
        EXPECT_EQ(ClassifyEnding(EndedBy::EndButton, settings), byButton);
        EXPECT_EQ(ClassifyEnding(EndedBy::LastPlot, settings), byLastPlot);
    }
}

// Keeps the arguments of each call in the world's state, where the test can read them after the
// commands have run.
class Probe : public KeyValueCommand {
public:
    static constexpr std::string_view CommandKey = "probe";

private:
    // The key arrives as it was written: kept spares its value, but Kept does not, so AB becomes
    // ab there.
    bool IsLowerKey(std::string_view key) const override { return key != "kept"; }
    void OnInitialize(const Arguments& args) override { State<std::vector<Arguments>>().push_back(args); }
};

TEST_F(PlotTest, KeyValueArgumentsArePairedAndLowerCased) {
    Common::Instance().CommandFactory->Register<Probe>();
    // Keys are lowered before they are paired, so A and a are one key and the later value replaces
    // 1. The last word has no partner and is dropped. Letters beyond ASCII are lowered as well.
    Play("probe\nprobe alone\nprobe A 1 a ÄB日本 dangling\nprobe kept AB\nprobe Kept AB");
    const std::vector<Arguments> expected = {{}, {{"a", "äb日本"}}, {{"kept", "AB"}}, {{"kept", "ab"}}};
    EXPECT_EQ(State<std::vector<Arguments>>(), expected);
}

TEST(SetValue, SetsAddsAndBounds) {
    // Starting from 2: value 5 is held to 3, and adding 1.5 gives 3.5. Where min is above max, min
    // wins. A bound that is no number is ignored, and a value that is none leaves the 2. With
    // play_count the result is 1, whatever value and min say.
    const std::pair<const char*, float> cases[] = {
        {"value 5 min 0 max 3", 3},
        {"value 1.5 add TRUE", 3.5f},
        {"value 1.5 add false", 1.5f},
        {"value 4 min 5 max 3", 5},
        {"value 9 max none", 9},
        {"value nan", 2},
        {"add true", 2},
        {"value 7 play_count x min 4", 1},
    };
    for (const auto& [words, expected] : cases) {
        PlotWorld engine;
        // The value is set under N and changed and read under n, so ids must not depend on case.
        engine.Play(fmt::format("set_value value_id N value 2\nset_value value_id n {}", words));
        EXPECT_EQ(engine.Value("n"), expected) << words;
    }
}

TEST_F(PlotTest, FlagsSetsAndTextsFollowTheirCommands) {
    // In switch_flag, c goes off, d goes on, and a is switched twice and ends as it was. The set
    // pano keeps only x, since empty texts are not stored. Without members set_hash creates
    // nothing, but two empty ones create a set. With a second text set_string is refused, so kept
    // remains Text.
    Play(R"(
        set_flag a b c
        remove_flag b
        switch_flag c d a a
        check_flag flag_id q1
        set_hash pano x "" y x
        remove_hash pano y z
        set_hash alone
        set_hash blank "" ""
        remove_hash absent x
        set_string kept Text
        set_string kept one two
        set_string gone Text
        remove_string gone)");
    EXPECT_TRUE(Flag("a") && Flag("d"));
    EXPECT_FALSE(Flag("b") || Flag("c") || Flag("q1"));
    Plot& plot = CurrentPlot();
    EXPECT_EQ(*plot.GetParameter<SetOfTexts>("pano"), std::set<std::string>{"x"});
    // Asks only whether the set exists, in contrast to the two on the next line.
    EXPECT_TRUE(plot.GetParameter<SetOfTexts>("blank"));
    EXPECT_FALSE(plot.GetParameter<SetOfTexts>("alone") || plot.GetParameter<SetOfTexts>("absent"));
    EXPECT_EQ(plot.GetParameter<TextParameter>("kept"), "Text");
    EXPECT_EQ(plot.GetParameter<TextParameter>("gone"), std::nullopt);
}

TEST_F(PlotTest, ControllerBindingsActOnThePlot) {
    using namespace Enums;
    Play("set_flag a\nprocess other\nset_flag called");
    BasicControllerInput& input = CurrentPlot().BasicInput;
    // Two actions of one button get commands of their own. The loop then executes every action
    // there is, so those without a binding must pass quietly.
    input.Set(BasicController::Input::back, BasicController::Action::down, {"switch_flag", {"a", "b"}});
    input.Set(BasicController::Input::back, BasicController::Action::up, {"call", {"other"}});
    for (const auto& action : NamesOf(BasicController::Action{}))
        input.Execute(BasicController::Input::back, action.value);
    RunFrames();
    EXPECT_TRUE(!Flag("a") && Flag("b") && Flag("called"));
}

TEST_F(PlotTest, CollectEndsByItself) {
    // The wait is released only when collect reports its end; the flag would otherwise never be
    // set.
    Play("id=c collect\nwait command c\nset_flag collected");
    EXPECT_TRUE(RunUntil([] { return Flag("collected"); }));
}

TEST_F(PlotTest, AdditiveScenesLoadReceiveMessagesAndUnloadWithoutThePlayScene) {
    std::vector<std::string> heard;
    const SceneManager::Builder buildSet = [&] {
        for (const char* name : {"first", "second"}) {
            Node& root = Node::Create(name);
            root.Add<AdditiveSceneController>();
            root.AddChild("door").Add<AdditiveSceneMessageEventHandler>().messageEvent.Subscribe(
                [&, name](const std::string& kind, const std::vector<std::string>& args) {
                    heard.push_back(fmt::format("{} {}({})", name, kind, Join(args, ",")));
                });
        }
    };
    // Only Set is entered among the built-in scenes. SignIn is registered with the same builder
    // but not listed, so the plot must not be able to load it.
    InnerResourceManager::Instance().builtIn.scenes.emplace_back().name = "Set";
    Scenes().Register("Set", buildSet);
    Scenes().Register("SignIn", buildSet);
    AdditiveSceneManager::Instance();
    LoadEmptyScene();
    // Set is named twice and the three other names are refused, so one build with two controllers
    // is expected. The message early is sent before the wait for the load, and the one after it
    // has no kind; neither is heard.
    Play(R"(
        id=load load_scene Set Set
        load_scene Unknown " " SignIn
        send_scene_message Set early
        wait command load
        send_scene_message Set
        send_scene_message Set open
        send_scene_message Set turn 1 2
        id=unload unload_scene
        wait command unload
        set_flag unloaded)");
    EXPECT_EQ(Scenes().FindAll<AdditiveSceneController>().size(), 2);
    RunFrames(8);
    // Of the two controllers in the scene, only the first passes messages on.
    EXPECT_EQ(heard, (std::vector<std::string>{"first open()", "first turn(1,2)"}));
    EXPECT_TRUE(Flag("unloaded"));
    EXPECT_FALSE(Scenes().IsLoaded("Set"));
    // The added scene must not have taken over as the active one.
    EXPECT_EQ(Scenes().ActiveName(), "Empty");
}

TEST_F(PlotTest, AStopwatchResumesWhenStoppedAndRestartsWhenRunning) {
    StopwatchManager& watches = *Common::Instance().Stopwatch;
    const auto run = [&](double seconds) {
        watches.StartWatch("a");
        RunSeconds(seconds);
        return watches.GetSeconds("a");
    };
    // Seconds are cut, not rounded: 61.75 gives 61. The fraction is kept, so after the stop
    // another 1.5 s make 63.25 and give 63. The last start finds the watch running and begins
    // again from 0.
    EXPECT_EQ(run(61.75), 61);
    watches.StopWatch("a");
    RunSeconds(5);
    EXPECT_EQ(run(1.5), 63);
    EXPECT_EQ(run(2), 2);
    EXPECT_EQ(watches.GetSeconds("unknown"), 0);
}

// The world's clock makes a stall short and a speed-up long, and an answer's time must be neither.
TEST_F(PlotTest, AStopwatchCountsRealTime) {
    StopwatchManager& watches = *Common::Instance().Stopwatch;
    watches.StartWatch("a");
    clock.realStep = 75;
    // One frame with a real length of 75 s must count in full.
    RunFrames(1);
    EXPECT_EQ(watches.GetSeconds("a"), 75);
    clock.step = 4;
    clock.realStep = 1;
    // Forty seconds of the world at 4 s a frame are ten frames of one real second each, so 75
    // becomes 85.
    RunSeconds(40);
    EXPECT_EQ(watches.GetSeconds("a"), 85);
}

TEST_F(PlotTest, TheApplicationRestartsOnlyOnceANewRunIsBooked) {
    int bookings = 0;
    // Stands in for the real booking: it refuses the first call and grants the later ones.
    Utils::RestartApplication::Booker() = [&](std::chrono::milliseconds) {
        return ++bookings == 1 ? Result<>(Error{"refused"}) : Result<>();
    };
    Node::Create("Restart").Add<RestartApplicationSetting>(2);
    PlayToEnd("restart_app");
    RunFrames(4);
    // After a refusal the application must stay, as nothing would start it again.
    EXPECT_FALSE(world.QuitRequested());
    // This plot does not ask for a restart itself, yet its end leads to the second booking, which
    // is granted.
    PlayToEnd("exit");
    RunFrames(4);
    EXPECT_TRUE(world.QuitRequested());
    PlayToEnd("restart_app");
    // With the end already requested, another restart_app books nothing more.
    EXPECT_EQ(bookings, 2);
}

TEST_F(PlotTest, AddressesJoinLikePaths) {
    const NetworkConnectManager& network = *Common::Instance().NetworkConnect;
    // Empty parts are skipped and a slash is put only where one is missing. A part that starts
    // with a slash drops what came before it, as with file paths.
    EXPECT_EQ(network.CreateAddress({"a/", "", "b", "c", ""}), "a/b/c");
    EXPECT_EQ(network.CreateAddress({"a", "/b", "c"}), "/b/c");
    // An IPv4 address in its IPv6-mapped form loses the prefix, since a bare IPv6 address would
    // need brackets in a URL.
    EXPECT_EQ(network.HttpAddressOf("::ffff:10.0.0.2"), "http://10.0.0.2");
}

TEST_F(PlotTest, ThereIsOneLocatorUntilItIsDestroyed) {
    const Ref<PlotManager> runner = Runner();
    // A second locator must not replace the first, nor may the change of scene end it.
    Node::Create("Copy").Add<Common>();
    LoadEmptyScene();
    EXPECT_EQ(runner, &Runner());
    Common::Instance().GetNode().DestroyNow();
    EXPECT_FALSE(runner);
    // Asking again after the destruction gives a fresh runner in its initial state.
    EXPECT_TRUE(Runner().Shown());
}

TEST_F(PlotTest, APackageOutOfRangeKeepsTheSelection) {
    Package& package = Node::Create("Package").Add<Package>();
    package.values.resize(2);
    // With two values, 0 and 1 select in turn and 2 is out of range, so the second stays selected.
    // Selecting it has also cleared the first.
    for (int target : {0, 1, 2}) {
        package.target = target;
        package.Execute();
    }
    EXPECT_TRUE(!package.values[0].selected && package.values[1].selected);
}

TEST_F(PlotTest, TheHeadsetHooksSetTheLevelsAndTurnTheRunnerOff) {
    // Takes the place of the device and keeps the latest levels asked for.
    struct Recorder : Performance {
        void Request(const PerformanceLevels& wanted) override { levels = wanted; }
        PerformanceLevels levels;
    };
    const Recorder& device = world.Provide<Performance, Recorder>();
    Node& node = Node::Create("Headset");
    // The level is changed after the component was added and must still reach the device. The
    // other levels expected below are those it asks for by default.
    node.Add<OculusPlayLevel>().gpuLevel = 4;
    RunFrames();
    EXPECT_EQ(device.levels, (PerformanceLevels{.cpu = 2, .gpu = 4, .foveation = Foveation::HighTop}));

    node.Add<PauseCaller>().OnPause();
    EXPECT_FALSE(Runner().Enabled());
}

// A service that nothing creates on demand, unlike the locator above.
struct Lonely : SingletonBehaviour<Lonely> {};

TEST_F(PlotTest, OnlyWhatIsMarkedOutlivesATransitionAndAMissingServiceIsLogged) {
    const Ref<Node> kept = Node::Create("Kept").Add<DontDestroyObject>().GetNode();
    const Lonely& service = Node::Create("Lonely").Add<Lonely>();
    EXPECT_EQ(Lonely::Instance(), &service);
    Scenes().Register("Other", [] {});
    // The node that starts the transition is the marked one, so it survives the change it caused,
    // while the service node goes with its scene.
    kept->Add<Transition>().OnTransition("Other");
    RunFrames();
    EXPECT_TRUE(kept);

    std::string logged;
    // Keeps the latest line only, and listens as long as the tap exists.
    const Log::Tap tap([&](Log::Level, std::string_view line) { logged = line; });
    EXPECT_FALSE(Lonely::Instance());
    // Start and end are checked apart, because the spelling of the unnamed namespace between them
    // depends on the compiler.
    EXPECT_TRUE(logged.starts_with("An instance of orvale::")) << logged;
    EXPECT_TRUE(logged.ends_with("Lonely is needed in the scene, but there is none.")) << logged;
}

TEST(JsonHelper, ReadsAndWritesBareArrays) {
    // The outermost value is an array without an object around it. The texts are in the exact form
    // that is written, so reading and writing must give them back unchanged, also when empty.
    for (const char* json : {"[]", R"([{"processId":"a","commands":[]}])"}) {
        EXPECT_EQ(JsonHelper::ToJson(*JsonHelper::FromJson<Data::Process>(json)), json);
    }
}

}  // namespace
}  // namespace orvale
