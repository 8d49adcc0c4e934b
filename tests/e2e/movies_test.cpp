/*
 * Plays sample movies in a complete trainee application that drive scripts steer, against a local
 * cloud and room server. In the group case a trainer runs in the same process: its frames run
 * between the trainee's, and commands and reports pass through the room. The free functions such
 * as RoomService reach the side that was chosen last, so the helpers switch sides before they ask.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "classroom/room/photon_network_manager.h"
#include "media/tracking/video_content_manager.h"
#include "platform/store/files.h"
#include "runtime/core/strings.h"
#include "tests/e2e/drive_script.h"
#include "tests/support/classroom_fixture.h"
#include "tests/support/required.h"
#include "tests/support/trainee_fixture.h"

namespace orvale {
namespace {

// The sample movies in the whole application.
class MovieScripts : public testing::Test {
protected:
    MovieScripts() { trainee.cloud.PublishSamples({"compass", "panorama"}); }

    // Screenshots go where SaveScreenshot would put them, or else into a temporary folder.
    testing::AssertionResult Follow(const std::string& script) {
        const char* kept = std::getenv("ORVALE_SCREENSHOTS");
        const std::string folder = kept ? kept : trainee.folder.Path().string();
        // Only a step that follows a newline gets the folder: screenshot a.png becomes screenshot
        // /tmp/x/a.png, while one on the very first line of a script would keep its bare name.
        return trainee.app.Drive(
            ReplaceAll(Required(ReadTextFile(DriveScript(script))), "\nscreenshot ", "\nscreenshot " + folder + "/"));
    }

    void JoinGroup() {
        trainer = &classroom.Add(Constants::App::Control);
        PhotonNetworkManager::Instance().RoomName = CloudFixture::kUser;
        PhotonNetworkManager::Instance().StartAsHost();
        ASSERT_TRUE(classroom.Until(*trainer, [] { return RoomService().InRoom(); }));
        // Waiting on the trainee now runs the trainer's frames too; without them the trainer would
        // take no part in what follows.
        trainee.app.betweenFrames = [this] { trainer->RunFrames(); };
        ASSERT_TRUE(trainee.SubmitForm());
        ASSERT_TRUE(trainee.app.Drive("click <はい>"));
        // The join is judged after a fixed time, which must not run out while the service answers.
        constexpr double kSlowStep = 1.0 / 512;
        // At 1/512 s a frame, one second of the application's time takes 512 frames. The saved
        // step returns in a frame that finds the service ready.
        const double step = trainee.app.clock.step;
        ASSERT_TRUE(trainee.Until("the room", [&] {
            trainee.app.GetWorld();
            trainee.app.clock.step = RoomService().IsReady() ? step : kSlowStep;
            return RoomService().InRoom();
        }));
        ASSERT_TRUE(trainee.app.Drive("wait-text 集合研修モードです："));
        ASSERT_TRUE(TrainerHears("73 Training,Waiting"));
    }

    void Command(MsgType code, std::string_view text) {
        // The message service must be the trainer's here; the receiver is the first trainee in the
        // room.
        trainer->Use();
        ASSERT_TRUE(Messages().FindServerMessage(code)->SendText(NetworkUtility::TraineeIds().at(0), text));
    }
    testing::AssertionResult TrainerHears(const std::string& line) {
        testing::AssertionResult heard = trainee.Until(line, [&] { return trainer->HasReceived(line); });
        heard << "\nThe trainer heard:\n" << Join(trainer->TakeMessages(), "\n");
        heard << "\nThe trainee sees:\n" << Join(trainee.app.GetDriver().Texts(), "\n");
        trainee.app.GetWorld();
        return heard;
    }

    // A request for a playlist marks streaming. The whole record of the cloud is searched, so
    // false means that there was none since the fixture began.
    bool Streamed() const {
        return std::ranges::any_of(trainee.cloud.Requests(),
                                   [](const auto& each) { return Contains(each.subject, ".m3u8"); });
    }

    ClassroomFixture classroom;
    Participant* trainer = nullptr;
    // Declared after the classroom, whose server it needs at construction, and therefore destroyed
    // before it.
    TraineeFixture trainee{{.roomUrl = classroom.server.RoomsUrl(), .roomAppId = LocalRoomServer::kAppId}};
};

TEST_F(MovieScripts, StreamedAndStopped) {
    ASSERT_TRUE(trainee.SignIn());
    ASSERT_TRUE(Follow("movie_compass.drive"));
    EXPECT_TRUE(Streamed());
    ASSERT_TRUE(Follow("movie_stop.drive"));
    // A stopped scenario leaves nothing in the way of the next.
    EXPECT_TRUE(Follow("movie_compass.drive"));
}

TEST_F(MovieScripts, DownloadedAndPlayedToItsEnd) {
    ASSERT_TRUE(trainee.SignIn());
    ASSERT_TRUE(Follow("movie_download.drive"));
    ASSERT_TRUE(Follow("movie_compass.drive"));
    EXPECT_TRUE(trainee.app.Drive("wait-scene Deze_pre_input 60"));
    EXPECT_FALSE(Streamed());
}

TEST_F(MovieScripts, PanoramaInSelfStudy) {
    ASSERT_TRUE(trainee.SignIn());
    EXPECT_TRUE(Follow("movie_panorama.drive"));
}

TEST_F(MovieScripts, PanoramaStopsAtTheTrainersMarkers) {
    ASSERT_NO_FATAL_FAILURE(JoinGroup());
    Command(MsgType::ScenarioIDSend, "name,panorama");
    ASSERT_TRUE(TrainerHears("69 true"));
    Command(MsgType::ScenarioPlayFlag, "true");
    ASSERT_TRUE(TrainerHears("0 play,false"));
    ASSERT_TRUE(Follow("movie_at_marker.drive"));
    // In milliseconds: the movie must rest between 3.94 s and 4.06 s.
    EXPECT_NEAR(VideoContentManager::Instance()->nowData.currentTime, 4000, 60);

    // Past the marker at 8 s.
    Command(MsgType::ContentsDataFromControl, "jump,11000");
    Command(MsgType::Pause, "play");
    EXPECT_TRUE(TrainerHears("0 end"));
}

}  // namespace
}  // namespace orvale
