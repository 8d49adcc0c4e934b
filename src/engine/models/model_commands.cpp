// The commands that create models and change how they look.

#include <cmath>
#include <iterator>

#include "engine/commands/command_factory.h"
#include "engine/commands/engine_commands.h"
#include "engine/commands/general_key.h"
#include "engine/commands/timed_change.h"
#include "engine/models/model_manager.h"
#include "engine/models/plot_model_manager.h"
#include "engine/models/plot_render_settings_manager.h"
#include "platform/text/letter_case.h"

namespace orvale::inline BV::inline Tessaryn {
namespace {

namespace GeneralKey = Const::GeneralKey;

constexpr std::string_view kMaterialKey = "material";

ModelManager& Models() {
    return *Common::Instance().Model;
}

// Of the parts that "model_id" and "name" choose.
void ForEachNamedRenderer(const Arguments& args, std::invocable<ModelObject::MaterialSlots&> auto action) {
    // An id without instances, or no current plot, gives an empty list, and the action does not
    // run.
    for (ModelObject* model : PlotModels(args.Get(GeneralKey::ModelId)))
        model->ExecuteMeshRendererAction(args.Text(GeneralKey::Name), action);
}

// Gives a pointer into the material itself, so it must not outlive that material. Opacity is the
// color's alpha and exists for all shadings; the other two count only for a lit material. Null
// stands for a property that this material does not have.
float* FloatProperty(Material& material, std::string_view name) {
    if (name == "opacity") return &material.color.a;
    if (material.shading != Material::Shading::Lit) return nullptr;
    return name == "metallic" ? &material.metallic : name == "smoothness" ? &material.smoothness : nullptr;
}

}  // namespace

namespace Commands {

// An unknown model name, or no plot manager, creates nothing. A parent id without instances is no
// error: the model then goes under the manager's own node.
class CreateModel final : public KeyValueCommand {
public:
    static constexpr std::string_view CommandKey = "create_model";

private:
    void OnInitialize(const Arguments& args) override {
        const ModelData* model = Models().GetModel(args.Get(GeneralKey::Name));
        if (PlotModelManager* manager = model ? PlotModelManager::Instance() : nullptr)
            manager->Create(args.Get(GeneralKey::ModelId), *model, Pose{}, args.Get(GeneralKey::Parent));
    }
};

// Puts the shared material itself into the slot, so parts that are given the same name here share
// one object. An unknown material name leaves the parts as they are.
class SetMaterial final : public KeyValueCommand {
public:
    static constexpr std::string_view CommandKey = "set_material";

private:
    void OnInitialize(const Arguments& args) override {
        const MaterialPtr material = Models().GetMaterial(args.Get(kMaterialKey));
        if (!material) return;
        const int index = args.Integer("index").value_or(0);
        ForEachNamedRenderer(args, [&](const ModelObject::MaterialSlots& slots) {
            // The range is checked for each part by itself: index 2 changes a part with three
            // slots and skips one with two. A negative index changes nothing.
            if (index >= 0 && index < std::ssize(slots)) slots[index]->SetSharedMaterial(material);
        });
    }
};

// Changes the renderers' own copies, so that nothing else that shares a material changes with it.
class SetMaterialValue final : public TimedChange {
public:
    static constexpr std::string_view CommandKey = "set_material_value";
    static constexpr std::string_view Property = "property";

private:
    struct Target {
        // Owns the property, should its renderer go first.
        MaterialPtr material;
        float* property;
        float start;
    };

    bool IsLowerKey(std::string_view key) const override { return key != Property; }

    void OnInitialize(const Arguments& args) override {
        if (const std::optional<float> wanted = args.Number(GeneralKey::Value)) {
            value = *wanted;
            ForEachNamedRenderer(args, [&](const ModelObject::MaterialSlots& slots) {
                for (MeshRenderer* slot : slots) Consider(*slot, args);
            });
        }
        // Comes after the value and the targets are set, since Apply reads both. Without a number
        // in "value" there are no targets, and the change runs over an empty list.
        Begin(args.Number(GeneralKey::Time).value_or(0));
    }

    void Consider(MeshRenderer& slot, const Arguments& args) {
        Material& material = slot.OwnMaterial();
        const std::string* name = args.Find(kMaterialKey);
        float* property = FloatProperty(material, args.Get(Property));
        // Without "material" all slots that have the property count. SharedMaterial is read after
        // OwnMaterial has been called, because the target must own the very material that the
        // pointer leads into.
        if (property && (!name || *name == ToLower(material.name)))
            targets.push_back({slot.SharedMaterial(), property, *property});
    }

    // Works from each target's own start and not from its present value, so repeated calls do not
    // add up. With a value of 1 and progress 0.5, a start of 0.2 gives 0.6 and a start of 0.6
    // gives 0.8. At progress 1 std::lerp gives exactly the value.
    void Apply(float progress) override {
        for (const Target& target : targets) *target.property = std::lerp(target.start, value, progress);
    }

    std::vector<Target> targets;
    float value = 0;
};

// Each of the three keys is handled by itself, so one that is missing or unknown does not stop the
// others.
class SetRenderSettings final : public KeyValueCommand {
public:
    static constexpr std::string_view CommandKey = "set_render_settings";
    static constexpr std::string_view SkyBox = "skybox";
    static constexpr std::string_view Reflection = "reflection";
    static constexpr std::string_view Sun = "sun";

private:
    void OnInitialize(const Arguments& args) override {
        PlotRenderSettingsManager* settings = PlotRenderSettingsManager::Instance();
        if (!settings) return;
        if (const MaterialPtr sky = Models().GetMaterial(args.Get(SkyBox))) settings->SetSkyBox(*sky);
        // Unlike an unknown sky box, which changes nothing, an unknown reflection name is passed
        // on as null and so takes the custom reflection away.
        if (const std::string* name = args.Find(Reflection))
            settings->SetCustomReflection(Models().GetReflection(*name));
        // Goes through the lights of all parts of all instances with that id. Each call replaces
        // the sun, so the last light found stays.
        for (ModelObject* model : PlotModels(args.Get(Sun)))
            model->ExecuteLightAction(std::nullopt, [&](Light& light) { settings->SetSun(light); });
    }
};

}  // namespace Commands

void RegisterModelCommands(CommandFactory& factory) {
    using namespace Commands;
    factory.Register<CreateModel, SetMaterial, SetMaterialValue, SetRenderSettings>();
}

}  // namespace orvale::inline BV::inline Tessaryn
