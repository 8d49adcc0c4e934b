/*
 * Checks the life of scenes, nodes and components by running a small world frame by frame and
 * comparing the calls it makes. Probe writes its node's name and the hook into a shared list, and
 * Take empties that list, so a comparison covers what happened since the last one. The later tests
 * check placement, raycasts and triggers with positions that can be worked out by hand.
 */
#include <gmock/gmock.h>

#include "runtime/physics/raycast.h"
#include "runtime/physics/triggers.h"
#include "runtime/scene/singleton.h"
#include "tests/support/test_world.h"

namespace orvale {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Calls = std::vector<std::string>;

// Records its hooks, and runs what a test hangs on them.
class Probe : public Component {
public:
    explicit Probe(Calls& calls) : calls(calls) {}

    // Keyed by the hook's name as noted, such as "step" or "destroyed".
    std::map<std::string, std::function<void()>> on;

protected:
    void OnCreate() override { Note("create"); }
    void OnShown() override { Note("shown"); }
    void OnStart() override { Note("start"); }
    void OnStep() override { Note("step"); }
    void OnHidden(HideReason reason) override {
        // The names must stand in the order of HideReason's values, as the value is the index.
        Note(std::array{"hidden", "destroyed", "unloaded", "quit"}[static_cast<int>(reason)]);
    }
    void OnDestroy() override { Note("end"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }

    void Note(const std::string& hook) {
        // Recorded before the handler runs, so calls that the handler causes come later in the
        // list.
        calls.push_back(GetNode().Name() + hook);
        if (on.contains(hook)) on[hook]();
    }

private:
    Calls& calls;
};

class SceneTest : public testing::Test {
protected:
    Calls Take() { return std::exchange(calls, {}); }

    // Declared before the world and so destroyed after it, since probes still alive at the world's
    // end note their last hooks here.
    Calls calls;
    TestWorld test;
};

// Notes two more phases, which Probe leaves out so that the other tests' lists stay short, and has
// a routine that passes through a timed wait and the end of a frame.
class EveryPhase : public Probe {
public:
    using Probe::Probe;

    Routine Run() {
        co_await NextFrame();
        Note("timed");
        co_await EndOfFrame();
        Note("endOfFrame");
        // Both calls are only requests at this point: the node ends and the scene loads after
        // "endOfFrame".
        GetNode().Destroy();
        Scenes().Load("next");
    }

private:
    void OnFixedStep() override { Note("fixed"); }
    void OnLateStep() override { Note("late"); }
};

TEST_F(SceneTest, AFrameRunsInItsDeclaredOrder) {
    // A frame exactly as long as a fixed step brings one "fixed" per frame.
    test.clock.step = World::kFixedStep;
    test.world.OnPollDevice.Subscribe([&] { calls.push_back("device"); });
    test.world.OnRender.Subscribe([&] { calls.push_back("render"); });
    test.world.Queue().Post([&] { calls.push_back("posted"); });
    Scenes().Register("next", [&] { calls.push_back("load"); });
    EveryPhase& probe = Node::Create("").Add<EveryPhase>(calls);
    probe.StartRoutine(probe.Run());
    EXPECT_THAT(Take(), ElementsAre("create", "shown"));

    test.RunFrames();
    EXPECT_EQ(Take(), (Calls{"device", "posted", "start", "fixed", "step", "timed", "late", "render", "endOfFrame",
                             "destroyed", "end", "load"}));
}

TEST_F(SceneTest, AComponentMadeDuringAFrameFirstStepsInTheNext) {
    // The queue runs before the start phase, as the test above shows, yet the new component waits
    // for the next frame to start.
    test.world.Queue().Post([&] { Node::Create("").Add<Probe>(calls); });
    test.RunFrames();
    EXPECT_THAT(Take(), ElementsAre("create", "shown"));
    test.RunFrames();
    EXPECT_THAT(Take(), ElementsAre("start", "step"));
}

TEST_F(SceneTest, ActivityIsInheritedAndStartWaitsForIt) {
    Node& parent = Node::Create("parent");
    parent.SetActive(false);
    parent.AddChild("").Add<Probe>(calls);
    test.RunFrames(2);
    EXPECT_THAT(Take(), ElementsAre("create"));
    EXPECT_EQ(Scenes().Find<Probe>(), nullptr);
    EXPECT_NE(Scenes().Find<Probe>(Lookup::IncludeInactive), nullptr);

    for (int round = 0; round < 2; ++round) {
        parent.SetActive(true);
        test.RunFrames();
        parent.SetActive(false);
    }
    parent.DestroyNow();
    // "start" comes once although the node is shown twice, and "end" has no "destroyed" before it,
    // because the probe was already hidden.
    EXPECT_EQ(Take(), (Calls{"shown", "start", "step", "hidden", "shown", "step", "hidden", "end"}));
}

TEST_F(SceneTest, DestructionRepeatsUntilNothingIsLeftAndIsHarmlessTwice) {
    Ref<Node> first = Node::Create("a:");
    Ref<Node> second = Node::Create("c:");
    Probe& child = first->AddChild("b:").Add<Probe>(calls);
    second->Add<Probe>(calls);
    child.on["destroyed"] = [&] {
        first->Destroy();
        // Added under a node that is being destroyed, the late probe is created but never shown,
        // and ends with the rest.
        first->AddChild("late:").Add<Probe>(calls);
        second->Destroy();
    };
    // Asks again for the destruction that is under way, which must have no further effect.
    child.on["end"] = [&] { first->DestroyNow(); };
    test.RunFrames();
    first->Destroy();
    first->Destroy();
    Take();

    test.RunFrames();
    // Destroy waits for the end of the frame, so both probes still step. The second node,
    // condemned only during the destruction, goes in the same frame.
    EXPECT_EQ(Take(),
              (Calls{"b:step", "c:step", "b:destroyed", "late:create", "b:end", "late:end", "c:destroyed", "c:end"}));
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
}

TEST_F(SceneTest, AStepMayDestroyOthersOrThrowWithoutCostingTheRest) {
    Probe& first = Node::Create("a:").Add<Probe>(calls);
    Ref<Node> second = Node::Create("b:").Add<Probe>(calls).GetNode();
    Node::Create("c:").Add<Probe>(calls);
    test.RunFrames();
    first.on["step"] = [&] {
        // Takes effect at once, so b does not step in this frame, while the component's own
        // Destroy waits until the steps are over. The exception must not keep c from stepping.
        second->DestroyNow();
        first.Destroy();
        throw std::runtime_error("expected by the test");
    };
    Take();
    test.RunFrames(2);
    EXPECT_EQ(Take(), (Calls{"a:step", "b:destroyed", "b:end", "c:step", "a:destroyed", "a:end", "c:step"}));
}

TEST_F(SceneTest, ScenesLoadSinglyAndAdditively) {
    Scenes().Register("menu", [&] {
        // Disabled while the scene is loading, so it is hidden right after being shown and never
        // starts.
        Node::Create("menu:").Add<Probe>(calls).SetEnabled(false);
        Node::Create("kept").KeepAcrossScenes();
    });
    Scenes().Register("extra", [&] { Node::Create("extra:").Add<Probe>(calls); });
    Scenes().Register("play", [] {});
    Scenes().OnLoaded.Subscribe([&](const std::string& name, LoadMode) { calls.push_back("+" + name); });
    Scenes().OnUnloaded.Subscribe([&](const std::string& name) { calls.push_back("-" + name); });
    Scenes().Load("play");
    // Replaces the load of "play" asked for just before, which leaves no trace in the list; the
    // additive load is kept beside it.
    Scenes().Load("menu");
    Scenes().Load("extra", LoadMode::Additive);
    test.RunFrames();
    EXPECT_EQ(Take(),
              (Calls{"menu:create", "menu:shown", "menu:hidden", "+menu", "extra:create", "extra:shown", "+extra"}));
    EXPECT_EQ(Scenes().ActiveName(), "menu");

    EXPECT_FALSE(Scenes().Load("missing"));
    // Refused because "menu" is the active scene, with only an additive one beside it.
    EXPECT_FALSE(Scenes().Unload("menu"));
    EXPECT_TRUE(Scenes().Unload("extra"));
    test.RunFrames();
    EXPECT_EQ(Take(), (Calls{"extra:start", "extra:step", "extra:unloaded", "extra:end", "-extra"}));

    Scenes().Load("play");
    test.RunFrames();
    EXPECT_THAT(Take(), ElementsAre("menu:end", "-menu", "+play"));
    EXPECT_NE(Scenes().Find("kept"), nullptr);
}

TEST_F(SceneTest, PauseAlternatesAndTheEndOfTheWorldIsAQuit) {
    {
        TestWorld other;
        Node::Create("").Add<Probe>(calls);
        // Only changes are reported, so four calls give one "pause" and one "resume".
        for (bool paused : {false, true, true, false}) other.world.SetPaused(paused);
    }
    EXPECT_EQ(Take(), (Calls{"create", "shown", "pause", "resume", "quit", "end"}));
}

struct Only : Singleton<Only> {};

TEST_F(SceneTest, ASingletonTurnsLaterCopiesAwayAndBelongsToItsWorld) {
    Only& first = Node::Create("first").Add<Only>();
    Ref<Node> second = Node::Create("second");
    second->Add<Only>();
    {
        // While this world lives it is the current one and has no singleton of its own; afterwards
        // the first world's counts again.
        TestWorld other;
        EXPECT_EQ(Only::Instance(), nullptr);
    }
    test.RunFrames();
    // The whole node of the later copy is gone, not just its component.
    EXPECT_FALSE(second);
    EXPECT_EQ(Only::Instance(), &first);
}

MATCHER_P(IsNear, expected, "") {
    return glm::distance(arg, expected) < 1e-3f;
}

TEST_F(SceneTest, PlacementFollowsTheParent) {
    Node& parent = Node::Create("parent");
    Node& child = parent.AddChild("child");
    child.SetLocalPosition({0, 0, 2});
    EXPECT_THAT(child.Position(), IsNear(Vec3(0, 0, 2)));
    parent.SetEuler({0, 90, 0});
    parent.SetLocalScale(Vec3(2));
    // The scale makes the offset of 2 into 4, and a yaw of 90 turns +z into +x.
    EXPECT_THAT(child.Position(), IsNear(Vec3(4, 0, 0)));

    child.SetParent(nullptr, Keep::WorldPlacement);
    EXPECT_THAT(child.LocalPosition(), IsNear(Vec3(4, 0, 0)));
    EXPECT_THAT(child.LocalEuler(), IsNear(Vec3(0, 90, 0)));
    EXPECT_THAT(child.LocalScale(), IsNear(Vec3(2)));
}

TEST_F(SceneTest, AnchoredRectanglesFollowTheParentsSize) {
    Node& parent = Node::Create("parent");
    Node& child = parent.AddChild("child");
    // The margins are left, top, right and bottom. In a parent of 200 by 100 around its centre, x
    // runs from -100 + 10 to 100 - 30 and y from -50 + 40 to 50 - 20.
    child.Stretch({10, 20, 30, 40});
    parent.SetSize({200, 100});
    EXPECT_THAT(child.ToWorld({child.LocalRect().min, 0}), IsNear(Vec3(-90, -10, 0)));
    EXPECT_THAT(child.ToWorld({child.LocalRect().max, 0}), IsNear(Vec3(70, 30, 0)));
}

TEST_F(SceneTest, RaysHitEachKindOfColliderNearestFirst) {
    Node& dome = Node::Create("dome");
    dome.SetLocalScale(Vec3(10));
    dome.Add<MeshCollider>(InsideOutSphere());
    Node& box = Node::Create("box");
    box.SetPosition({0, 0, 5});
    // Turns the side of length 2 along the ray, so the near face lies at 5 - 1 = 4.
    box.SetEuler({0, 90, 0});
    box.SetLocalScale({2, 1, 1});
    box.Add<BoxCollider>(Vec3(1));
    Node& ball = Node::Create("ball");
    ball.SetPosition({0, 0, 2});
    ball.Add<SphereCollider>(0.5f);
    // The ray starts inside this box, which must not count as a hit; hence three hits from four
    // colliders.
    Node::Create("around the origin").Add<BoxCollider>(Vec3(1));

    const std::vector<RayHit> hits = RaycastAll({});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_THAT(Vec3(hits[0].distance, hits[1].distance, hits[2].distance), IsNear(Vec3(1.5f, 4, 10)));
    EXPECT_THAT(hits[1].normal, IsNear(-kForward));
    ball.SetActive(false);
    EXPECT_EQ(&Raycast({})->collider->GetNode(), &box);
    // The limit ends just short of the box's near face at 4.
    EXPECT_FALSE(Raycast({}, 3.9f));
}

TEST_F(SceneTest, ATriggerReportsEnterStayAndExit) {
    test.clock.step = World::kFixedStep;
    Node& probe = Node::Create("probe");
    // A thin beam, 8 long and centred on the node, so it reaches 4 ahead and passes through the
    // target at 3.
    probe.Add<BoxCollider>(Vec3(0.01f, 0.01f, 8));
    Trigger& trigger = probe.Add<Trigger>();
    trigger.OnEnter.Subscribe([&](Collider&) { calls.push_back("enter"); });
    trigger.OnStay.Subscribe([&](Collider&) { calls.push_back("stay"); });
    trigger.OnExit.Subscribe([&](Collider* other) { calls.push_back(other ? "exit" : "gone"); });
    Node& target = Node::Create("target");
    target.SetSize({1, 1});
    target.SetPosition({0, 0, 3});
    target.Add<BoxCollider>();

    test.RunFrames(2);
    // At a distance of 3 the beam is now 3 * tan 20°, about 1.1, to the side and misses the
    // target, which reaches 0.5. At 5° it is about 0.26 and touches again.
    probe.SetEuler({0, 20, 0});
    test.RunFrames();
    probe.SetEuler({0, 5, 0});
    test.RunFrames();
    // The exit is still reported, but with a null collider, as there is none left to name.
    target.DestroyNow();
    test.RunFrames(2);
    EXPECT_EQ(Take(), (Calls{"enter", "stay", "exit", "enter", "gone"}));
    // The beam still lies across this ray, yet a trigger's own collider is not hit by raycasts.
    EXPECT_THAT(RaycastAll({{0, 0, -10}}), IsEmpty());
}

}  // namespace
}  // namespace orvale
