#pragma once

#include <array>
#include <string>

#include "content/records/scenario.h"
#include "engine/ui/item_template.h"
#include "runtime/scene/singleton.h"
#include "sharing/projection/host_projection_command.h"
#include "sharing/projection/projection_screen.h"

namespace orvale {

// Decides where a trainee sees the trainer's screen: in one of eight slots, or, in the play scene, on a free panel of
// the scenario's UI. Slot 0 is north and the others follow clockwise. Sizes and positions are the scenario record's.
class HostProjectionManager : public Singleton<HostProjectionManager> {
public:
    static constexpr int kSlotCount = 8;

    // Takes a HostProjectionCommand; a malformed one is ignored whole.
    void ReceivingPort(const std::string& msg);

    ProjectionMode Mode() const { return mode; }
    int Target() const { return target; }
    const ProjectionScreen& Slot(int index) const { return *images.at(index); }
    // None while there is no free panel.
    ProjectionScreen* FreeImage() const;

    // For the scenario's UI, which builds the free item and spares its panel.
    ItemTemplate FreeImageTemplate();
    const std::string& PanelID() const { return panelId; }

private:
    void OnCreate() override;
    void OnStep() override;

    void InitializeValues();
    void SetValues(const std::optional<JsonProjectionData>& data);
    void FollowScene();
    void Withdraw();

    void UpdateFixedTexture();
    void HideFixedHostProjection();

    void StartFreeHostProjection();
    void CreatePanel();
    void CreateHostProjection() const;
    void UpdateFreeTexture();
    void DestroyFreeHostProjection();

    ProjectionMode mode = ProjectionMode::Off;
    int target = 0;
    JsonProjectionData layout;

    std::array<ProjectionScreen*, kSlotCount> images{};
    Ref<ProjectionScreen> freeImage;
    std::string panelId;
    std::string beforePanelKind;
};

}  // namespace orvale
