// The commands that place, turn, scale and move models, panels and items.

#include <algorithm>
#include <array>
#include <functional>

#include "engine/commands/command_factory.h"
#include "engine/commands/engine_commands.h"
#include "engine/commands/set_object.h"
#include "engine/models/model_transform_update.h"
#include "engine/models/plot_model_manager.h"
#include "engine/ui/ui_manager.h"
#include "runtime/core/log.h"

namespace orvale::inline BV::inline Tessaryn {
namespace {

namespace GeneralKey = Const::GeneralKey;

// How a move reads and writes its targets: a model's node in the world, a panel or an item in its own terms.
struct Position {
    static Vec3 Read(const Node& node) { return node.Position(); }
    // For a node both overloads fit equally well, and the language then prefers the one that is
    // not a template. Panels and items come here.
    static Vec3 Read(const auto& element) { return element.GetPosition(); }
    static void Write(Node& node, Vec3 value) { node.SetPosition(value); }
    static void Write(auto& element, Vec3 value) { element.SetPosition(value); }
};

// Angles are mixed axis by axis as plain numbers: a move from 350 to 10 is at 180 halfway, and
// does not take the short way over 360.
struct Rotation {
    static Vec3 Read(const Node& node) { return node.Euler(); }
    static Vec3 Read(const auto& element) { return element.GetRotation(); }
    static void Write(Node& node, Vec3 value) { node.SetEuler(value); }
    static void Write(auto& element, Vec3 value) { element.SetRotation(value); }
};

// Replaces the axes that the keys `prefix` + "x", "y" and "z" give, each as a number or as a parameter's id.
Vec3 WithGivenAxes(Vec3 value, const Arguments& args, char prefix) {
    for (int axis = 0; axis < 3; ++axis) {
        // With the prefix 'f', axis 1 looks for "fy".
        const std::string* word = args.Find(std::string{prefix, "xyz"[axis]});
        if (!word) continue;
        const std::optional<float> number = ParseFloat(*word);
        // A word that is no number is taken as a parameter's id. The parameter is read once, here,
        // so a later change to it does not reach a move under way.
        value[axis] = number ? *number : CurrentPlot().GetParameter(*word);
    }
    return value;
}

}  // namespace

namespace Commands {

// Takes its targets from "fx", "fy", "fz" to "tx", "ty", "tz" over "time"; an axis that is not given is the target's
// own as the move starts. A target that is destroyed drops out.
template <class Property>
class MoveCommand : public SetObject {
public:
    // A move made at once has nothing left to do after OnInitialize, while a timed one still needs
    // OnStep.
    bool AutoDestroy() const final { return !executeTime; }

private:
    struct Track {
        Vec3 from;
        Vec3 to;
        std::function<void(Vec3)> write;
    };

    void OnInitialize(const Arguments& args) final {
        executeTime = args.Number(GeneralKey::Time);
        // Collects the tracks by way of ExecuteModel and ExecuteUI, so it must come before Apply.
        SetObject::OnInitialize(args);
        // Progress 1 goes straight to the end values; "fx", "fy" and "fz" have no effect without a
        // time.
        if (!executeTime) Apply(1);
    }

    void ExecuteModel(const Arguments& args, const std::string& modelId, const std::string& name) final {
        for (Node* part : PlotModelParts(modelId, NamedPart(name))) AddTrack(*part, args);
    }

    void ExecuteUI(const Arguments& args, const std::string& kind, const std::string& panelId,
                   const std::string& itemId) final {
        const UIController* controller = UIManager::GetController(kind);
        if (!controller) return;
        if (UIPanel* panel = controller->GetPanel(panelId)) AddTrack(*panel, args);
        for (UIItem* item : controller->GetItems(itemId)) AddTrack(*item, args);
    }

    template <class Target>
    void AddTrack(Target& target, const Arguments& args) {
        // Read once for both ends, so that an axis without keys stays still: at (1, 2, 3) with
        // only "tx" = 5, the move goes from (1, 2, 3) to (5, 2, 3).
        const Vec3 now = Property::Read(target);
        tracks.push_back(
            {WithGivenAxes(now, args, 'f'), WithGivenAxes(now, args, 't'), [held = Ref<Target>(target)](Vec3 value) {
                 if (held) Property::Write(*held, value);
             }});
    }

    // With a time of 2, progress is 0.25 after 0.5 seconds. The frame that reaches or passes the
    // end applies exactly 1, so the move does not overshoot. A time of 0 is over in the first
    // step, before it could be divided by.
    void OnStep() final {
        if (!executeTime) return;
        currentTime += Time().delta;
        const bool over = currentTime >= *executeTime;
        Apply(over ? 1 : currentTime / *executeTime);
        if (over) Clear();
    }

    // Writes all three axes, so while a move runs it also overwrites what others set on the axes
    // that it does not name.
    void Apply(float progress) const {
        for (const Track& track : tracks) track.write(glm::mix(track.from, track.to, progress));
    }

    // None for a move that is made at once.
    std::optional<float> executeTime;
    float currentTime = 0;
    std::vector<Track> tracks;
};

struct MovePosition final : MoveCommand<Position> {
    static constexpr std::string_view CommandKey = "move_position";
};

struct MoveRotation final : MoveCommand<Rotation> {
    static constexpr std::string_view CommandKey = "move_rotation";
};

// Sets "x", "y" and "z" once, or with "constant" binds a model to them for good.
class SetXYZ : public KeyValueCommand {
protected:
    using ApplyToModel = void (*)(Node& node, const Model::XYZ& xyz, Frame frame);
    using Binding = FramedXYZ ModelTransformUpdate::*;

    // `apply` sets a triple once, and `binding` names the member of ModelTransformUpdate that
    // keeps it; with these two, position and rotation share the code below.
    SetXYZ(ApplyToModel apply, Binding binding) : apply(apply), binding(binding) {}

    virtual void ExecuteUI(const Model::XYZ& xyz, UIItem& item) = 0;

private:
    void OnInitialize(const Arguments& args) final {
        const Model::XYZ xyz(args);
        const Frame frame = args.Boolean("local").value_or(false) ? Frame::Parent : Frame::World;
        const bool constant = args.Boolean("constant").value_or(false);
        for (Node* part : PlotModelParts(args.Get(GeneralKey::ModelId), args.Text(GeneralKey::Name))) {
            if (constant) {
                // Replaces the whole triple and its frame. If "x" was bound before and only "y" is
                // given now, "x" is no longer bound and keeps its last value.
                GetTransformUpdate(*part).*binding = {xyz, frame};
            } else {
                // On an axis that is bound already, this lasts only until the next step of
                // ModelTransformUpdate.
                apply(*part, xyz, frame);
            }
        }
        if (const UIController* controller = UIManager::GetController(args)) {
            // Items are set once in either case; "constant" and "local" count for models alone.
            for (UIItem* item : controller->GetItems(args.Get(GeneralKey::ItemId))) ExecuteUI(xyz, *item);
        }
    }

    static ModelTransformUpdate& GetTransformUpdate(Node& part) {
        Log::Debug("{}: getTransformupdate", part.Name());
        // A part has one such component for both bindings, so binding a rotation keeps a bound
        // position.
        return part.GetOrAdd<ModelTransformUpdate>();
    }

    ApplyToModel apply;
    Binding binding;
};

class SetPosition final : public SetXYZ {
public:
    static constexpr std::string_view CommandKey = "set_position";

    SetPosition() : SetXYZ(ApplyPosition, &ModelTransformUpdate::position) {}

private:
    void ExecuteUI(const Model::XYZ& xyz, UIItem& item) override {
        const Vec3 position = xyz.Get(item.GetPosition());
        // Without "z" the call with two values is used, so that no depth is passed to the item.
        xyz.z.exist ? item.SetPosition(position) : item.SetPosition(position.x, position.y);
    }
};

class SetRotation final : public SetXYZ {
public:
    static constexpr std::string_view CommandKey = "set_rotation";

    SetRotation() : SetXYZ(ApplyRotation, &ModelTransformUpdate::rotation) {}

private:
    // Turns the item's node within its parent, and leaves the node alone when no axis is given.
    void ExecuteUI(const Model::XYZ& xyz, UIItem& item) override { ApplyRotation(item.GetNode(), xyz, Frame::Parent); }
};

class SetScale final : public KeyValueCommand {
public:
    static constexpr std::string_view CommandKey = "set_scale";

private:
    void OnInitialize(const Arguments& args) override {
        const UIItem* item = UIManager::GetItem(args);
        if (!item) return;
        // The scale goes to the node of the item's graphic, not to the item's own node. Axes that
        // are not given keep their scale: (1, 1, 1) with "scale_x" = 2 becomes (2, 1, 1).
        Node& graphic = item->Object().GetGraphic().GetNode();
        const Vec3 scale = graphic.LocalScale();
        graphic.SetLocalScale({args.Number("scale_x").value_or(scale.x), args.Number("scale_y").value_or(scale.y),
                               args.Number("scale_z").value_or(scale.z)});
    }
};

}  // namespace Commands

void RegisterTransformCommands(CommandFactory& factory) {
    using namespace Commands;
    factory.Register<MovePosition, MoveRotation, SetPosition, SetRotation, SetScale>();
}

}  // namespace orvale::inline BV::inline Tessaryn
