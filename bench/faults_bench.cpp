// What survives a fault from outside.
//
// faults.kills_survived: a device process that downloads the sample scenario, or updates it after the bucket changed,
// is killed with SIGKILL at a seeded moment of its download; the next run must end with the folder that an
// uninterrupted run gives, and that must hold the bucket's files and list.
//
// faults.rejoined: a trainer and 49 trainees in one room; the room server is stopped and started again on the same
// port, and the trainees that are back in the trainer's room within a bounded time are counted.

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <random>
#include <set>
#include <thread>

#include "app/configuration.h"
#include "content/cipher/crypto.h"
#include "content/cloud/url_branch.h"
#include "content/content_services.h"
#include "content/records/scenario_layout.h"
#include "engine/dialogs/client_dialog_manager.h"
#include "platform/device/background_jobs.h"
#include "platform/http/http_client.h"
#include "platform/store/atomic_file.h"
#include "platform/store/files.h"
#include "platform/store/key_value_store.h"
#include "platform/store/protected_storage.h"
#include "tests/support/child_process.h"
#include "tests/support/classroom_fixture.h"
#include "tests/support/content_world.h"
#include "tests/support/test_world.h"

namespace orvale {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr char kScenario[] = "quiz";
constexpr int kKills = 200;
constexpr std::uint32_t kSeed = 20261229;
constexpr int kCalibrationRuns = 5;
// The time of an update's changed files.
constexpr char kUpdateTime[] = "2030/01/01 9:00:00";

// ---------------------------------------------------------------------------------------------------------------
// The device: the product's sign-in and scenario download, in a process of its own.

// Downloads the scenario whose record lies in that file into the configured storage, and says "ended" when it has. It
// signs in first, says "ready", and begins the download once a line arrives on its standard input.
int RunDevice(const fs::path& configurationFile, const fs::path& recordFile) {
    const Result<Configuration> configuration = LoadConfiguration(configurationFile);
    const Result<JsonScenario> record = ResourceManager::JsonGet<JsonScenario>(recordFile);
    if (!configuration || !record) return 2;
    const fs::path state = std::getenv("XDG_STATE_HOME");

    TestWorld device;
    World& world = device.world;
    world.Provide<BackgroundJobs>(world.Queue());
    world.Provide<HttpClient>(world.Queue());
    world.Provide<KeyValueStore>(state / "settings.json");
    world.Provide<ProtectedStorage>(state / "secrets", ProtectedStorage::Backing::File);
    URLBranch::Configure(configuration->cloud);
    Crypto::Configure(configuration->cipher);
    ClientDialogManager::Create();
    CreateContentServices(configuration->storage.root, {});
    Component& runner = Node::Create("Runner").Add<Component>();

    const auto finish = [&](Routine routine) {
        runner.StartRoutine(routine);
        return device.RunUntil([&] { return routine.Done(); });
    };
    bool signedIn = false;
    finish([](bool* out) -> Routine {
        *out = co_await S3Connection::Instance()->Signin(CloudFixture::kUser, CloudFixture::kPassword);
    }(&signedIn));
    if (!signedIn) return 1;
    fmt::print("ready\n");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);

    ResourceManager::Get().Select(*record);
    ResourceManager::Get().successDL = true;
    if (!finish(S3Connection::Instance()->S3ScenarioDownload()) || !ResourceManager::Get().successDL) return 1;
    fmt::print("ended\n");
    std::fflush(stdout);
    return 0;
}

// ---------------------------------------------------------------------------------------------------------------
// The bench's side: the cloud, the device's folder, and the kills.

using FolderContents = std::map<std::string, std::string>;

class KillBench {
public:
    KillBench() {
        cloud.PublishSamples({kScenario});
        cloud.SetUpDevice(folder / "device.toml", {.storageRoot = Storage()});
        record = *cloud.Files().FindScenario(kScenario);
        recordFile = *cloud.Files().FindScenarioFolder(kScenario) / (record.id + ".json");
    }

    // Returns the kills after which the next run ended with the right folder.
    int Run() {
        std::mt19937 random(kSeed);
        const FolderContents first = Reference(nullptr);
        const int downloads = Kills(kKills / 2, random, first, nullptr);

        ChangeBucket();
        const FolderContents updated = Reference(&first);
        const int updates = Kills(kKills - kKills / 2, random, updated, &first);
        return downloads + updates;
    }

private:
    fs::path Storage() const { return folder / "storage"; }

    // An uninterrupted run from that folder, or from none; it must give the bucket's files and list.
    FolderContents Reference(const FolderContents* start) {
        std::vector<double> seconds;
        for (int run = 0; run < kCalibrationRuns; ++run) {
            Restore(start);
            ChildProcess device = Device();
            ORVALE_ASSERT(device.WaitForOutput("ready\n"));
            const Clock::time_point begun = Clock::now();
            device.Write("\n");
            ORVALE_ASSERT(device.Wait() == 0);
            seconds.push_back(std::chrono::duration<double>(Clock::now() - begun).count());
        }
        std::ranges::sort(seconds);
        downloadSeconds = seconds[seconds.size() / 2];

        const FolderContents contents = ScenarioFiles();
        CheckAgainstBucket(contents);
        return contents;
    }

    // Each kill lands at a seeded moment of the download; the next run must then leave the reference's folder.
    int Kills(int count, std::mt19937& random, const FolderContents& reference, const FolderContents* start) {
        std::uniform_real_distribution<double> moment(0, downloadSeconds);
        int survived = 0;
        for (int kill = 0; kill < count;) {
            Restore(start);
            if (!KillAt(std::chrono::duration<double>(moment(random)))) continue;
            ++kill;
            if (LeftPartialFile()) ++killedMidFile;
            ChildProcess next = Device();
            if (!next.WaitForOutput("ready\n")) continue;
            next.Write("\n");
            if (next.Wait() != 0) continue;
            const FolderContents contents = ScenarioFiles();
            if (contents == reference) {
                ++survived;
            } else if (mismatches++ == 0) {
                Report(contents, reference);
            }
        }
        return survived;
    }

    // The first wrong folder, on the standard error.
    static void Report(const FolderContents& contents, const FolderContents& reference) {
        for (const auto& [name, content] : reference) {
            const auto file = contents.find(name);
            if (file == contents.end()) {
                fmt::print(stderr, "missing: {}\n", name);
            } else if (file->second != content) {
                fmt::print(stderr, "differs: {}\n", name);
            }
        }
        for (const auto& [name, content] : contents) {
            if (!reference.contains(name)) fmt::print(stderr, "extra: {}\n", name);
        }
    }

    // False when the download had ended before the moment came, so that nothing was killed.
    bool KillAt(std::chrono::duration<double> moment) {
        ChildProcess device = Device();
        ORVALE_ASSERT(device.WaitForOutput("ready\n"));
        const Clock::time_point begun = Clock::now();
        device.Write("\n");
        std::this_thread::sleep_until(begun + std::chrono::duration_cast<Clock::duration>(moment));
        if (!device.Running()) return false;
        device.Signal(SIGKILL);
        return device.Wait() == 128 + SIGKILL;
    }

    bool LeftPartialFile() const {
        return std::ranges::any_of(fs::recursive_directory_iterator(Storage()),
                                   [](const fs::directory_entry& entry) { return AtomicFile::IsTemporary(entry); });
    }

    ChildProcess Device() const {
        return ChildProcess({BuiltProgram("faults_bench"), "--device", folder / "device.toml", recordFile});
    }

    // Lays out the device's storage as it was before the download: empty, or holding an earlier one.
    void Restore(const FolderContents* start) const {
        fs::remove_all(Storage());
        fs::create_directories(Storage());
        if (!start) return;
        for (const auto& [name, content] : *start) ORVALE_ASSERT(WriteFile(scenarioFolder / name, content));
    }

    // Everything below the scenario's folder on the device, which the device's log does not share.
    FolderContents ScenarioFiles() {
        if (scenarioFolder.empty()) {
            for (const auto& entry : fs::recursive_directory_iterator(Storage())) {
                if (entry.path().filename() != ScenarioLayout::kResourceList) continue;
                scenarioFolder = entry.path().parent_path();
            }
        }
        return FolderExists(scenarioFolder) ? FolderContent(scenarioFolder) : FolderContents{};
    }

    // Its files and list, and nothing under a temporary name.
    void CheckAgainstBucket(const FolderContents& contents) const {
        const fs::path bucket = *cloud.Files().FindScenarioFolder(kScenario);
        const auto list = contents.find(std::string(ScenarioLayout::kResourceList));
        ORVALE_ASSERT(list != contents.end());
        ORVALE_ASSERT(nlohmann::json::parse(list->second) ==
                      nlohmann::json::parse(*ReadTextFile(bucket / ScenarioLayout::kResourceList)));
        for (const auto& entry : fs::recursive_directory_iterator(bucket)) {
            const std::string name = entry.path().lexically_relative(bucket);
            if (!entry.is_regular_file() || name == ScenarioLayout::kResourceList) continue;
            const auto file = contents.find(name);
            ORVALE_ASSERT(file != contents.end() && file->second == AsText(*ReadFile(entry.path())));
        }
        for (const auto& [name, content] : contents) ORVALE_ASSERT(!AtomicFile::IsTemporary(name));
    }

    // A new plot, two new sprites, a new sound and a new picture, each with a later time in the list.
    void ChangeBucket() {
        const fs::path bucket = *cloud.Files().FindScenarioFolder(kScenario);
        nlohmann::ordered_json list =
            nlohmann::ordered_json::parse(*ReadTextFile(bucket / ScenarioLayout::kResourceList));
        const auto change = [&](std::string_view kind, std::size_t index, std::string_view extension = "") {
            const std::string_view single = kind.substr(0, kind.size() - 1);
            nlohmann::ordered_json& entry = list.at(kind).at(index);
            entry[fmt::format("{}_lastWriteTime", single)] = kUpdateTime;
            const std::string name = entry.at(fmt::format("{}_name", single)).get<std::string>();
            const fs::path file = bucket / fmt::format("[{}]", single) / (name + std::string(extension));
            // Decoders stop at a picture's or a sound's end, so the file stays usable.
            ORVALE_ASSERT(WriteFile(file, std::string(AsText(*ReadFile(file))) + "updated"));
        };
        change("plots", 1, ".json");
        change("sprites", 0);
        change("sprites", 2);
        change("sounds", 1);
        change("textures", 0);
        ORVALE_ASSERT(WriteFile(bucket / ScenarioLayout::kResourceList, list.dump()));
    }

    TemporaryFolder folder;
    CloudFixture cloud;
    JsonScenario record;
    fs::path recordFile;
    fs::path scenarioFolder;
    double downloadSeconds = 0;
    int mismatches = 0;

public:
    // Kills that left a file half written, as evidence that they fell inside the writing.
    int killedMidFile = 0;
};

// ---------------------------------------------------------------------------------------------------------------
// The room server's restart.

constexpr int kTrainees = kMaxRoomPlayers - 1;

class Restart {
public:
    Restart() : trainer(classroom.AddTrainer()) {
        for (int number = 0; number < kTrainees; ++number) {
            trainees.push_back(&classroom.AddTrainee(fmt::format("headset-{:02}", number)));
        }
        ORVALE_ASSERT(Back() == kTrainees);
    }

    // Returns the trainees that are in the trainer's room again. Everyone's clock runs meanwhile, and the wait for
    // them is bounded in real time.
    int Run() {
        classroom.server.Stop();
        classroom.UntilInTime(trainer, [&] { return Out() == kTrainees; });
        classroom.server.Start();
        classroom.UntilInTime(trainer, [&] { return Back() == kTrainees; });
        return Back();
    }

private:
    // Those that know that they have lost the room.
    int Out() {
        return static_cast<int>(std::ranges::count_if(trainees, [](Participant* trainee) {
            trainee->Use();
            return !RoomService().InRoom();
        }));
    }

    // Those in the room that the trainer is in, as both see it.
    int Back() {
        trainer.Use();
        if (!RoomService().InRoom()) return 0;
        std::set<std::string> present;
        for (const RoomPlayer& player : RoomService().Players()) present.insert(player.nickname);
        return static_cast<int>(std::ranges::count_if(trainees, [&](Participant* trainee) {
            trainee->Use();
            return RoomService().InRoom() && present.contains(RoomService().LocalPlayer().nickname);
        }));
    }

    ClassroomFixture classroom;
    Participant& trainer;
    std::vector<Participant*> trainees;
};

}  // namespace
}  // namespace orvale

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--device") return orvale::RunDevice(argv[2], argv[3]);
    // One figure alone when it is named.
    const std::string_view only = argc == 2 ? argv[1] : "";
    if (only.empty() || only == "kills") {
        orvale::KillBench kills;
        fmt::print("faults.kills_survived {}\n", kills.Run());
        fmt::print("faults.kills_amid_a_file {}\n", kills.killedMidFile);
        std::fflush(stdout);
    }
    if (only.empty() || only == "rejoin") {
        orvale::RaiseDescriptorLimit();
        orvale::Restart restart;
        fmt::print("faults.rejoined {}\n", restart.Run());
    }
}
