#pragma once

#include "engine/graphics/earth.h"
#include "engine/graphics/fade.h"
#include "engine/ui/fixed_ui.h"
#include "engine/ui/world_ui.h"
#include "runtime/scene/singleton.h"

namespace orvale::inline BV::inline Tessaryn {

// The root of a scenario's five layers: the sphere, the movies, the world UI, the fixed UI and the curtain. It is kept
// across scenes.
class GraphicManager : public Singleton<GraphicManager> {
public:
    // Made on first use, with its layers switched on.
    static GraphicManager& Instance();

    // Switches all layers on or off together.
    static void ChangeEnabled(bool change);
    // Resets every layer, also while they are off.
    void Clear();

    Tessaryn::Earth& Earth() const { return *earth; }
    WorldUI& World() const { return *world; }
    FixedUI& Fixed() const { return *fixed; }
    Tessaryn::Fade& Fade() const { return *fade; }
    // The node on which media playback keeps its video service.
    Node& VideoLayer() const { return *video; }

protected:
    void OnCreate() override;

private:
    Ref<Tessaryn::Earth> earth;
    Ref<WorldUI> world;
    Ref<FixedUI> fixed;
    Ref<Tessaryn::Fade> fade;
    Ref<Node> video;
};

}  // namespace orvale::inline BV::inline Tessaryn
