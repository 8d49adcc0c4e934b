#pragma once

#include <string>
#include <utility>

#include "engine/settings/setting_manager.h"
#include "runtime/scene/singleton.h"

namespace orvale::inline BV::inline Tessaryn {

class BGMManager;
class CommandFactory;
class ModelManager;
class MovieManager;
class NetworkConnectManager;
class PlotManager;
class SoundManager;
class StopwatchManager;
class UIManager;

// The way to the engine's services. It outlives scene loads, and each service sits on a child of its node, so
// deactivating that node halts them all.
class Common : public Singleton<Common> {
public:
    // Made on first use.
    static Common& Instance();

    // The origin while there is no anchor.
    Vec3 CenterPosition() const;
    // All four components are zero while there is no anchor.
    Quat CenterRotation() const;

    // These live as long as the locator.
    UIManager* UI = nullptr;
    PlotManager* Plot = nullptr;
    SoundManager* SE = nullptr;
    BGMManager* BGM = nullptr;
    MovieManager* Movie = nullptr;
    ModelManager* Model = nullptr;
    Tessaryn::CommandFactory* CommandFactory = nullptr;
    NetworkConnectManager* NetworkConnect = nullptr;
    StopwatchManager* Stopwatch = nullptr;
    SettingManager Setting;

    // Registered by the scene that has one.
    Ref<Component> CenterAnchor;

private:
    void OnCreate() override;

    template <class T>
    T* CreateComponent(std::string name) {
        return &GetNode().AddChild(std::move(name)).Add<T>();
    }
};

}  // namespace orvale::inline BV::inline Tessaryn
