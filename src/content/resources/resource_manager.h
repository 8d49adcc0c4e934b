#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/records/record_bounds.h"
#include "content/records/resource_list.h"
#include "content/records/scenario.h"
#include "runtime/core/result.h"
#include "runtime/scene/routine.h"

namespace orvale {

// The scenario that is being prepared or played, and the loaders that turn its files into what the engine plays. The
// names inside a scenario's folder are those of ScenarioLayout.
class ResourceManager {
public:
    using Paths = std::vector<std::filesystem::path>;
    // As `continuousIndex`: load into the registry. From 0 on, into the resource set of that lesson of the course.
    static constexpr int kRegistry = -1;

    static ResourceManager& Get();

    // `scenarioName` without its "/".
    std::string ScenarioId() const;
    // `scenario` under the id that `scenarioName` gives, which is the one that places its folder.
    JsonScenario Selected() const;
    // Makes it `scenario`, and names it in `scenarioName`.
    void Select(JsonScenario selected);
    // No scenario, name or resource list.
    void Deselect();
    // The notice, and the version below it.
    std::string Footer() const;

    // The trainer's content server, "http://<address>"; empty while there is no trainer on the LAN.
    std::string p2pUrl;
    std::optional<JsonScenario> scenario;
    std::optional<JsonResource> resource;
    // "/" and the id of the selected scenario.
    std::string scenarioName = "/";
    // The signed-in user's catalogue; see ReadScenarioList.
    JsonScenarioList scenarioList;
    // Set by whoever begins a download; cleared by every failed fetch and every file that does not load.
    bool successDL = false;
    // Set by the first load, and never cleared.
    bool endLoad = false;
    // The engine's video player is muted until it has played once.
    bool soundFlg = false;
    std::string notice;

    // Resets `scenarioName` and makes the local folder tree.
    static void Initialize();
    // True when it made the folder.
    static bool CreateFolder(const std::filesystem::path& createPath);
    static Result<std::string> JsonGet(const std::filesystem::path& path);
    static Result<std::string> JsonGet(const std::filesystem::path& path, std::size_t sizeLimit);
    // Fails as ReadRecord does: a file in storage is held to the bounds of what the cloud may send.
    template <class Record>
    static Result<Record> JsonGet(const std::filesystem::path& path, const JsonBounds& bounds = {}) {
        const Result<std::string> text = JsonGet(path);
        return text ? ReadRecord<Record>(*text, bounds) : text.Failure();
    }
    // And one larger than its kind may be is not read: it counts as none.
    template <class Record>
    static Result<Record> JsonGet(const std::filesystem::path& path, const RecordBounds& bounds) {
        const Result<std::string> text = JsonGet(path, bounds.bytes);
        return text ? ReadRecord<Record>(*text, bounds) : text.Failure();
    }
    // Tells the user that the file could not be unpacked, and clears `successDL`.
    static void CallErrorDialog(const std::string& fileName);

    // Runs every loader over the scenario's folder, then sets `endLoad`. A loader that fails calls CallErrorDialog and
    // does not hold up the others.
    static Routine Load(JsonScenario scenario, JsonResource resource, int continuousIndex = kRegistry);

    static Routine SetPlot(Paths plotPaths, JsonResource resource, std::filesystem::path keyPath, int continuousIndex);
    static Routine SetSound(Paths soundPaths, JsonResource resource, int continuousIndex);
    // The movie table for streaming, and the one for downloaded files.
    static void SetMovie(const JsonResource& resource, int continuousIndex);
    static void SetMovie(const Paths& moviePaths, const JsonResource& resource, int continuousIndex);
    static Routine SetSprite(Paths spritePaths, JsonResource resource, int continuousIndex);
    static Routine SetTexture(Paths texturePaths, JsonResource resource, int continuousIndex);
};

}  // namespace orvale
