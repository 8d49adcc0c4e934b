#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "content/cloud/s3_connection.h"
#include "content/resources/resource_manager.h"
#include "runtime/core/contract.h"
#include "tests/support/cloud_fixture.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_world.h"

namespace orvale {

// What a ContentWorld needs before its world begins, and until after it has ended.
struct ContentSurroundings {
    TemporaryFolder device;
    CloudFixture cloud;
};

// A world with the content store's services and the dialogs, pointed at a cloud stand-in of its own.
class ContentWorld : public ContentSurroundings, public TestWorld {
public:
    ContentWorld();

    std::filesystem::path Internal() const { return device.Path() / "internal"; }
    // Two cards are configured, 1 and 2; neither is mounted until its folder is made.
    std::filesystem::path Card(int number) const { return device.Path() / ("card" + std::to_string(number)); }
    static S3Connection& Client() { return *S3Connection::Instance(); }

    // Runs the routine on a component of its own, to its end.
    template <class T>
    T Finish(RoutineOf<T> routine) {
        if constexpr (std::is_void_v<T>) {
            Start(routine);
            ORVALE_ASSERT(RunUntil([&] { return routine.Done(); }));
        } else {
            std::optional<T> value;
            Finish(
                [](RoutineOf<T> inner, std::optional<T>* out) -> Routine { *out = co_await inner; }(routine, &value));
            return *std::move(value);
        }
    }
    void Start(Routine routine) { runner->StartRoutine(std::move(routine)); }

    // The request alone, as the stand-in's user.
    bool SignIn() { return Finish(Client().Signin(CloudFixture::kUser, CloudFixture::kPassword)); }
    // Selects and downloads the scenario; gives `successDL`.
    bool Download(const JsonScenario& scenario, DownloadProgress* preDl = nullptr);

private:
    Ref<Component> runner;
};

// Every file below the folder, by its relative path.
std::map<std::string, std::string> FolderContent(const std::filesystem::path& folder);

}  // namespace orvale
