#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "catalogue/downloads/pre_download_manager.h"
#include "catalogue/preparation/scenario_manager.h"
#include "platform/rooms/room_client.h"
#include "tests/support/content_world.h"
#include "tests/support/local_room_server.h"
#include "tools/drive/driver.h"

namespace orvale {

// A signed-in trainee's device with the catalogue's services, in a room with a bare trainer. The scenes
// that a preparation leads to are empty.
class CatalogueWorld : public ContentWorld {
public:
    CatalogueWorld();

    static ScenarioManager& Preparer() { return *ScenarioManager::Instance(); }
    static PreDownloadManager& Manager() { return *PreDownloadManager::Instance(); }

    JsonScenario Publish(const std::string& id, std::vector<JsonScenarioCategory> categories = {});
    // As at the end of a sign-in.
    void CheckCatalogue();
    // A whole run, up to the report that ends it.
    void PreDownload(Scenarios scenarios);
    void ExpectAsInBucket(const JsonScenario& scenario);

    // The trainer's pre-download command.
    void Command(const std::string& text);
    // What the trainer has been told since the last call: statuses as they are, flags as "ready:true" and "play:true".
    std::vector<std::string> TakeReports();
    void AwaitReport(std::string_view beginning);
    // The last holdings report among those not yet taken.
    std::string TakeHoldings();

    static std::string ShownTexts();
    // Runs a drive script, on a screen that the first call switches on.
    testing::AssertionResult Drive(std::string_view script);

private:
    void JoinTrainer();

    LocalRoomServer rooms;
    RoomClient trainer{world.Queue()};
    std::vector<std::string> reports;
    std::optional<Driver> driver;
};

class CatalogueTest : public testing::Test, public CatalogueWorld {};

}  // namespace orvale
