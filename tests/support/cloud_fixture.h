#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/class_account.h"
#include "tests/support/temporary_folder.h"
#include "tools/cloud/authoring/publisher.h"
#include "tools/cloud/device_setup.h"
#include "tools/cloud/stand_in.h"

namespace orvale {

// The cloud stand-in on a free port of the loopback, over a temporary folder, with one account and no scenarios.
//
//     CloudFixture cloud;
//     URLBranch::Configure({.PROD = cloud.Endpoints()});
//     Crypto::Configure(cloud.Cipher());
//     cloud.Publish(SmallScenario("s1"));
//     cloud.Inject({.kind = cloud::Fault::Kind::Cut, .nth = 3});
//     ...
//     EXPECT_EQ(cloud.Posts("ScenarioSelected").at(0).Get("SELECT_SCENARIO_LOG"), "s1");
class CloudFixture : private TemporaryFolder, public cloud::StandIn {
public:
    static constexpr const char* kUser = ClassAccount::kUser;
    static constexpr const char* kPassword = ClassAccount::kPassword;

    CloudFixture();

    PayloadCipher Cipher() const { return GetSite().Cipher(); }
    // Ends an outage that Close began, on the same port.
    void Reopen();
    // Writes a configuration that points here and, for the QD edition, the account file.
    void SetUpDevice(const std::filesystem::path& configurationFile, cloud::DeviceSetup setup) const;
    // For limits, packs and trainees.
    void EditAccount(const std::function<void(cloud::Account&)>& edit);

    // Into the bucket and the user's list. Publishing again changes only what differs.
    JsonResource Publish(const cloud::ScenarioSource& source);
    // These scenarios of samples/, or all, with the sample packs and trainees. Their media are generated on first use,
    // once for each build folder.
    void PublishSamples(std::vector<std::string> ids = {});
    // Any object as it stands, such as a damaged file or "Themes/demo/client/logo.png".
    void PutObject(std::string_view key, std::string_view content);
    // Offers a file to anyone, and returns its URL.
    std::string PutPublicFile(std::string_view name, std::string_view content);
    std::filesystem::path FolderOf(const JsonScenario& scenario) const { return *Files().ScenarioFolder(scenario); }

    // The deciphered forms that took effect at this endpoint entry, oldest first.
    std::vector<cloud::Fields> Posts(std::string_view entry) const;
    // The keys that were asked of the object fetch, granted or not.
    std::vector<std::string> FetchedKeys() const;
};

// The JSON text of a plot whose one process, "main", runs these commands: by default it lasts a tenth of a second.
std::string PlotText(std::string_view plotId,
                     std::string_view commands = R"([{"kind":"set_flag","time":0.1,"args":["played"]}])");

// Valid files of a few hundred bytes. The picture is a JPEG or a PNG, by the name's extension.
cloud::SourceFile SmallPicture(std::string name, int width = 8, int height = 4, std::uint8_t grey = 128);
cloud::SourceFile SmallWave(std::string name);

// One of each kind: the plots "first" and "second", "logo.png", "sky.jpg", "beep.wav", and "clip.mp4", which is not a
// real movie. "sky.jpg" and "clip.mp4" come by temporary URL, the others inline.
cloud::ScenarioSource SmallScenario(std::string id, std::vector<JsonScenarioCategory> categories = {});

}  // namespace orvale
