#pragma once

#include <string>

#include "engine/settings/client_status.h"
#include "engine/settings/constants.h"
#include "runtime/scene/world.h"

namespace orvale::inline Brookvane::inline Network {

// The run-time settings of the whole application. None is stored: every launch starts from these defaults.
struct Settings {
    static constexpr const char* kNoPack = "none";
    static constexpr const char* kSelfStudyPack = "selfmode";

    static Settings& Get() { return State<Settings>(); }

    // Whether a course, and not the trainee, chooses what is played.
    bool InsidePack() const { return Pack != kNoPack && !FreeMode; }

    Constants::App App = Constants::App::Client;
    Constants::ENV Env = Constants::ENV::PROD;
    Constants::SendTextureMode SendTextureMode = Constants::SendTextureMode::FRAME;
    // Where a scenario's movies come from.
    Constants::QualityMode PlayMode = Constants::QualityMode::Normal;
    // The network's quality as last measured.
    Constants::QualityMode Quality = Constants::QualityMode::Normal;
    // Whether PlayMode follows Quality.
    bool AutoChangePlayMode = true;
    Constants::ClientTrainingMode TrainingMode = Constants::ClientTrainingMode::Before;
    Network::ClientStatus ClientStatus = Network::ClientStatus::None;
    // Whether the cloud is reachable.
    bool NetAccess = false;
    Constants::ClientListContentType ClientListType = Constants::ClientListContentType::Default;

    // The QD edition: the chosen course pack, its self-study mode, and whether that edition is running.
    std::string Pack = kNoPack;
    bool FreeMode = false;
    bool isQD = false;
};

}  // namespace orvale::inline Brookvane::inline Network
