/*
 * Checks the way from a movie's record to a picture on the screen. A record is turned into an
 * address, a channel of the kind chosen at its creation plays that address, and the plot command
 * play_movie waits for the channel. Most tests write a short plot, let frames run until a flag or
 * a channel state appears, and then look at the channel, the plot's flags or the rendered picture.
 * The media tests share one world with its own movie server, so clips and records must be in place
 * before the plot that plays them starts.
 */
#include <gmock/gmock.h>

#include "content/storage/scenario_folder.h"
#include "engine/graphics/graphic_manager.h"
#include "engine/settings/settings.h"
#include "media/channels/media_player_pano.h"
#include "media/channels/media_player_stream.h"
#include "media/channels/media_player_vp.h"
#include "media/movie_locations.h"
#include "media/screens/ui_video.h"
#include "tests/support/content_world.h"
#include "tests/support/media_world.h"
#include "tests/support/screen.h"

namespace orvale {
namespace {

using testing::ElementsAre;

constexpr auto kBucket = DownloadURL::S3_Bucket;
constexpr auto kService = DownloadURL::Quillmar_orvale;
constexpr auto kOther = DownloadURL::Other;

// The common starting point of the address tests. lowQuality is on, so the _low suffix shows which
// rules apply it, and lanRoot stays unset until a test sets it.
MovieLocations LowQualityLocations() {
    return {.scenarioId = "s01",
            .categoryPath = "a/b/",
            .lowQuality = true,
            .bucketRoot = "http://b",
            .serviceRoot = "http://s"};
}

TEST(MovieLocationsTest, AddressesFollowTheKindOfRecord) {
    struct Case {
        DownloadURL kind;
        std::string own, stream, panorama;
    };
    // For the first two kinds the stream is named after the last part of the record's address
    // without its extension, so "x/m01.mp4" gives m01_low/m01_low.m3u8, and a # in it becomes %23.
    // The panorama is named after the id instead. For kOther the address itself is kept: the
    // suffix goes to the file name and to a folder of the same name, so /1/1.m3u8 becomes
    // /1_low/1_low.m3u8, while a query stays as it is, even with a slash and a dot in it. A kind
    // outside the three gives the bare address as stream and no panorama.
    const Case cases[] = {
        {kBucket, "x/m01.mp4", "http://b/Scenarios/a/b/s01/[movie]/m01_low/m01_low.m3u8",
         "http://b/Scenarios/a/b/s01/[pano]/p01_low/p01_low.m3u8"},
        {kService, "m01.mp4", "http://s/movie/m01_low/m01_low.m3u8", "http://s/pano/p01_low/p01_low.m3u8"},
        {kService, "a#1.mp4", "http://s/movie/a%231_low/a%231_low.m3u8", "http://s/pano/p01_low/p01_low.m3u8"},
        {kOther, "http://o/movie1/1/1.m3u8", "http://o/movie1/1_low/1_low.m3u8", "http://o/movie1/1_low/1_low.m3u8"},
        {kOther, "http://o.x/a/a?k=1/2.3", "http://o.x/a_low/a_low?k=1/2.3", "http://o.x/a_low/a_low?k=1/2.3"},
        {kOther, "http://o/a.m3u8", "http://o/a_low.m3u8", "http://o/a_low.m3u8"},
        {kOther, "", "", ""},
        {DownloadURL(7), "http://o/a.mp4", "http://o/a.mp4", ""},
    };
    const MovieLocations locations = LowQualityLocations();
    for (const auto& [kind, own, stream, panorama] : cases) {
        // Both address fields hold the same text and both kind fields the same kind, so these rows
        // do not tell which field an address was read from.
        const Data::Video record{"p01", own, own, kind, kind};
        EXPECT_EQ(locations.StreamAddress(record), stream);
        EXPECT_EQ(locations.PanoramaAddress("p01", record), panorama);
    }
}

TEST(MovieLocationsTest, TheLanAndTheEnginePlayerHaveRulesOfTheirOwn) {
    MovieLocations locations = LowQualityLocations();
    EXPECT_EQ(locations.Mp4Address({"m", "m01.mp4", "", kService}), "http://s/movie/m01_low/m01_low.mp4");
    // This record has a second address. It is used with its extension changed to mp4, and
    // lowQuality adds no suffix to it.
    EXPECT_EQ(locations.Mp4Address({"m", "m01.mp4", "http://o/a/a.m3u8", kBucket}), "http://o/a/a.mp4");

    // The LAN root outranks the record's kind and its own address: the stream is built from the
    // root, the scenario and the name, without _low. The panorama's address is then relative, has
    // no root and keeps _low.
    locations.lanRoot = "http://10.0.0.2";
    const Data::Video record{"p01", "m01.mp4", "http://o/a/a.m3u8", kOther, kOther};
    EXPECT_EQ(locations.StreamAddress(record), "http://10.0.0.2/s01/[movie]/m01/m01.m3u8");
    EXPECT_EQ(locations.PanoramaAddress("p01", record), "s01/[pano]/p01_low/p01_low.m3u8");
}

class ChannelTest : public testing::Test, public MediaWorld {
protected:
    // The flag "over" is set once play_movie has ended.
    void PlayMovie(std::string_view id, std::string_view before = "") {
        // The id m gives the wait something to name, so set_flag is not reached while play_movie
        // is still running. The lines in "before" come first, because a channel's kind and flags
        // have to be settled before the movie starts.
        Play(fmt::format("{}\nid=m play_movie {}\nwait command m\nset_flag over", before, id));
    }
    bool RunUntilOver() {
        return RunUntil([] { return Flag("over"); });
    }
    static const Texture& Picture(const std::string& id = "def") { return *Channel(id).GetMaterial()->texture; }
    // No main module counts as a screen that is off, so this can be polled before any movie has
    // played.
    static bool ScreenIsOn() {
        const VideoModule* module = Video::Instance().MainModule();
        return module && module->GetNode().Get<MeshRenderer>()->Shown();
    }
    static void PlayDownloadedMovies() { ResourceManager::Get().scenario->isDownloadMovie = true; }

    // Lists the channel "def" in the hash named pano, which makes a channel created afterwards a
    // MediaPlayerPano.
    static constexpr const char* kPanorama = "set_hash pano def";
};

TEST_F(ChannelTest, TheSelectorsChooseTheKindOnce) {
    // "early" is created before the hash names it, and creating it again does not change its kind.
    // "Late" is not matched by the entry "late", so it becomes a stream channel beside the
    // panorama channel "late".
    Play(
        "create_channel early\nset_hash pano early late other\ncreate_channel early\ncreate_channel late\n"
        "create_channel Late");
    EXPECT_TRUE(dynamic_cast<MediaPlayerStream*>(Channels().Get("early")));
    EXPECT_TRUE(dynamic_cast<MediaPlayerPano*>(Channels().Get("late")));
    EXPECT_TRUE(dynamic_cast<MediaPlayerStream*>(Channels().Get("Late")));

    // A scenario with downloaded movies overrides the hash: "other" is listed there and still
    // becomes a stream channel.
    PlayDownloadedMovies();
    Channels().Create("other");
    EXPECT_TRUE(dynamic_cast<MediaPlayerStream*>(Channels().Get("other")));
}

TEST_F(ChannelTest, ChannelsGoAtTheEndOfTheFrameAndTheTableStays) {
    List("M01");
    Channels().Create("a");
    // A deleted channel stays listed until the frame ends. Creating the same name in between does
    // not save it, so the second Delete finds nothing to remove.
    EXPECT_TRUE(Channels().Delete("a"));
    Channels().Create("a");
    Channels().Create("Selectors");
    EXPECT_TRUE(Channels().Contains("a"));
    RunFrames();
    EXPECT_FALSE(Channels().Delete("a"));

    // No frame runs between this call and the check after it, so the channel has to be gone at
    // once.
    GraphicManager::ChangeEnabled(false);
    EXPECT_FALSE(Channels().Contains("Selectors"));
    Channels().Create("unseen");
    InnerResourceManager::Instance().Initialize();
    GraphicManager::Instance().Clear();
    RunFrames();
    EXPECT_FALSE(Channels().Contains("unseen"));
    EXPECT_EQ(Channels().GetNode().Children().size(), 1);
    // The list of videos survives the clearing, and a record listed as "M01" is found by "m01".
    EXPECT_EQ(Video::Instance().GetVideo("m01").videoId, "M01");
}

TEST_F(ChannelTest, PlayMovieStaysUntilTheStreamEndsAndSetsTheFlags) {
    AddStream("m01", 1);
    // The movie is asked for in another case than its stream was added with. One command registers
    // two completion flags, and the volume "loud", which is not a number, leaves the earlier 0.5
    // in force.
    PlayMovie("M01",
              "create_channel def\nset_channel_complete_flag def A b\nset_channel_volume def 0.5\n"
              "set_channel_volume def loud");
    ASSERT_TRUE(RunUntilOver());
    EXPECT_TRUE(Channel().Complete());
    EXPECT_TRUE(Flag("A") && Flag("b"));
    EXPECT_EQ(Channel().Volume(), 0.5f);
    EXPECT_TRUE(ScreenIsOn());

    // A finished channel is not restarted by Resume. Its screen also stays on after the end, until
    // the video module is cleared.
    Channel().Resume();
    EXPECT_FALSE(Channel().Playing());
    Video::Instance().Clear();
    EXPECT_FALSE(ScreenIsOn());
}

TEST_F(ChannelTest, PlayMovieEndsAtOnceForAnUnknownMovie) {
    // Without a record there is nothing to wait for, so a few frames are enough for the plot to
    // get past the wait.
    PlayMovie("unknown");
    RunFrames(3);
    EXPECT_TRUE(Flag("over"));
}

TEST_F(ChannelTest, AnotherMovieOnTheChannelEndsPlayMovie) {
    AddStream("m01", 4);
    AddStream("m02", 4);
    // The channel that play_movie waits on is given a second movie, by an id in another case.
    // Three frames fall well short of the end of m01, so the flag shows that the wait was given up
    // and not that the movie ran out.
    Play("id=m play_movie m01\ndestroy_channel def\nset_channel_movie DEF M02\nwait command m\nset_flag over");
    RunFrames(3);
    EXPECT_TRUE(Flag("over"));
    ASSERT_TRUE(RunUntil([] { return Channel().Begin(); }));
    EXPECT_EQ(Channels().CurrentMediaPlayerComponent()->VideoId, "m02");
}

TEST_F(ChannelTest, APauseFlagHoldsTheChannel) {
    AddStream("m01", 4);
    // The pause flag is already set when the movie starts, so the channel comes to a pause without
    // a pause command. Removing the flag is enough to let it go on.
    PlayMovie("m01", "set_flag hold\ncreate_channel def\nset_pause_flag flag HOLD channel_id def");
    ASSERT_TRUE(RunUntil([] { return Channel().Paused(); }));
    CurrentPlot().RemoveFlag("hold");
    RunFrames();
    EXPECT_TRUE(Channel().Playing());
}

TEST(DownloadedMovieTest, TheFilePlaysWhenItIsThereAndElseTheLowStream) {
    MovieServer server;
    ContentWorld content;
    const JsonScenario scenario{.id = "s01", .categories = {{"訓練"}}, .isDownloadMovie = true};
    ResourceManager::Get().Select(scenario);
    Settings::Get().PlayMode = Constants::QualityMode::Download;
    clips::Make(*ScenarioFolder(scenario) / "[movie]/here.mp4", clips::Container::Mp4, 0.4);
    MediaWorld::Channels().Create("def");
    MediaPlayerComponent& channel = MediaWorld::Channel();

    // "here" has a file in the scenario's folder, which is played although its record names a .mov
    // elsewhere, and the server is not asked for the low stream. "absent" has no file, so its low
    // stream is requested. The server has none either, so that channel ends in an error.
    for (const std::string name : {"here", "absent"}) {
        MediaWorld::List({name, "anywhere/" + name + ".mov", server.Url(name + ".m3u8"), kOther});
        channel.Play(name);
        ASSERT_TRUE(content.RunUntil([&] { return channel.Complete() || channel.Errored(); }));
        EXPECT_EQ(channel.Complete(), name == "here");
        EXPECT_EQ(server.WasAskedFor(name + "_low.m3u8"), name == "absent");
    }
}

// One way for a movie to fail. "prepare" sets up the world before the plot starts, and "before"
// holds plot lines that come ahead of create_channel, such as the one that selects a panorama.
struct Mishap {
    std::string name;
    std::string movie;
    std::function<void(MediaWorld&)> prepare;
    std::string before;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Mishap.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Mishap& mishap, std::ostream* out) {
    *out << mishap.name;
}

void ListWithoutFiles(MediaWorld&) {
    MediaWorld::List("m");
}

void ListOtherWithoutAddress(MediaWorld&) {
    MediaWorld::List({"m", "m.mp4", "", kOther, kOther});
}

const Mishap kMishaps[] = {
    {"MissingStream", "m", ListWithoutFiles},
    {"StreamWithoutAddress", "m", ListOtherWithoutAddress},
    {"StreamThatNamesAFile", "m",
     [](MediaWorld& media) {
         // A record of kind 7 hands its first address on unchanged, as the address table shows, so
         // the stream player receives the path of an MP4 file.
         clips::Make(media.server.folder / "m.mp4", clips::Container::Mp4, 0.2);
         media.List({"m", media.server.folder / "m.mp4", "", DownloadURL(7)});
     }},
    {"MissingPanorama", "m", ListWithoutFiles, "set_hash pano def"},
    {"PanoramaWithoutAddress", "m", ListOtherWithoutAddress, "set_hash pano def"},
    {"UnknownPanorama", "unknown", ListWithoutFiles, "set_hash pano def"},
    {"PanoramaThatBreaksOff", "p",
     [](MediaWorld& media) {
         media.AddPanorama("p", 3);
         // Transport stream packets are 188 bytes long, so eight whole packets, 1504 bytes,
         // remain. The playlists stay intact and the failure comes from the media data itself.
         std::filesystem::resize_file(media.server.folder / "pano/p/cam02.ts", 188 * 8);
     },
     "set_hash pano def"},
    {"MissingMp4", "m",
     [](MediaWorld& media) {
         media.Prefer<MediaPlayerVP>();
         media.List("m");
     }},
    {"DownloadedScenarioOnTheEnginePlayer", "m",
     [](MediaWorld& media) {
         media.Prefer<MediaPlayerVP>();
         media.AddMp4("m", 1);
         // The MP4 file was added above, so the error comes from this flag and not from a file
         // that could not be found.
         ResourceManager::Get().scenario->isDownloadMovie = true;
     }},
};

class ChannelMishapTest : public ChannelTest, public testing::WithParamInterface<Mishap> {};

TEST_P(ChannelMishapTest, ThePlotGoesOn) {
    // Has to run before the plot, because Prefer and the files must be in place when
    // create_channel picks a kind and play_movie asks for the address.
    GetParam().prepare(*this);
    PlayMovie(GetParam().movie, GetParam().before + "\ncreate_channel def\nset_channel_complete_flag def done");
    ASSERT_TRUE(RunUntilOver());
    EXPECT_TRUE(Channel().Errored());
    EXPECT_FALSE(Channel().Complete());
    // A stream channel sets its completion flag after an error too, so that a plot waiting for it
    // can go on. The other kinds leave the flag unset.
    EXPECT_EQ(Flag("done"), dynamic_cast<MediaPlayerStream*>(&Channel()) != nullptr);
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them to be
// unique, so a new mishap must be named accordingly.
INSTANTIATE_TEST_SUITE_P(Mishaps, ChannelMishapTest, testing::ValuesIn(kMishaps),
                         [](const auto& info) { return info.param.name; });

TEST_F(ChannelTest, TheEnginePlayerEndsAtItsFirstEndAndIsSilentOnlyOnce) {
    Prefer<MediaPlayerVP>();
    AddMp4("m01", 0.6);
    PlayMovie("m01");
    auto& channel = Channel<MediaPlayerVP>();
    // Looping does not keep this player from completing at its first end, so play_movie still
    // returns.
    channel.SetLoop(true);
    EXPECT_TRUE(channel.VideoPlayer().Muted());
    ASSERT_TRUE(RunUntilOver());
    EXPECT_TRUE(channel.Complete());
    EXPECT_FALSE(channel.Playing());

    channel.Play("m01");
    EXPECT_FALSE(channel.Complete());
    EXPECT_FALSE(channel.VideoPlayer().Muted());
}

TEST_F(ChannelTest, APanoramaPausesSeeksChangesCameraAndEndsOnItsLength) {
    AddPanorama("p01", 4);
    PlayMovie("p01", kPanorama);
    auto& channel = Channel<MediaPlayerPano>();
    PanoramaPlayer& player = channel.Player();
    // Play is refused here, while the start that play_movie asked for has not yet brought the
    // screen on.
    EXPECT_FALSE(player.Play());
    ASSERT_TRUE(RunUntil(ScreenIsOn));
    EXPECT_THAT(channel.GetCameraIds(), ElementsAre(0, 1));

    channel.Pause();
    player.Seek(3000);
    ASSERT_TRUE(RunUntil([&] { return player.CurrentTime() > 2900; }));
    // There are two cameras, so 5 is out of range and changes nothing. The click after it
    // therefore goes from camera 0 to camera 1.
    channel.CameraChange(5);
    channel.CameraButtonClick();
    ASSERT_TRUE(RunUntil([] { return clips::CameraShown(Picture()) == 1; }));
    // Suspending and resuming the application must not wake a panorama that was paused before, nor
    // move it from the 3000 ms it was sent to.
    player.OnPause();
    player.OnResume();
    EXPECT_TRUE(channel.Paused());
    EXPECT_NEAR(clips::TimeShown(Picture()), 3000, 100);

    channel.Resume();
    ASSERT_TRUE(RunUntilOver());
    EXPECT_TRUE(channel.Complete());
    EXPECT_EQ(player.CurrentTime(), player.ContentLength());

    // Playing again puts the time back to 0 at once, before the first picture, but keeps the
    // chosen camera, which now leads the list of ids.
    channel.Play("p01");
    EXPECT_EQ(player.CurrentTime(), 0);
    ASSERT_TRUE(RunUntil([&] { return channel.Playing(); }));
    EXPECT_THAT(channel.GetCameraIds(), ElementsAre(1, 0));
}

TEST_F(ChannelTest, ALoopingPanoramaStartsAgain) {
    AddPanorama("p01", 0.6);
    PlayMovie("p01", kPanorama);
    Channel().SetLoop(true);
    const PanoramaPlayer& player = Channel<MediaPlayerPano>().Player();
    // At the end of a round the time equals the length while the player still counts as playing.
    // The fall of the time below the length then proves the new round.
    ASSERT_TRUE(RunUntil([&] { return player.Playing() && player.CurrentTime() == player.ContentLength(); }));
    ASSERT_TRUE(RunUntil([&] { return player.CurrentTime() < player.ContentLength(); }));
    EXPECT_FALSE(Flag("over"));
}

TEST_F(ChannelTest, AFailedPanoramaStartShowsItsPictureAndBlocksPlayUntilStop) {
    auto& player = Node::Create("Player").Add<PanoramaPlayer>(server.Url("none.m3u8"));
    player.notFoundTexture = std::make_shared<Texture>();
    ASSERT_TRUE(RunUntil([&] { return player.Errored(); }));
    EXPECT_EQ(player.GetMaterial()->texture, player.notFoundTexture);
    // The error keeps blocking Play until Stop has cleared it.
    EXPECT_FALSE(player.Play());
    player.Stop();
    EXPECT_TRUE(player.Play());
    player.GetNode().Destroy();
    RunFrames(3);
}

TEST_F(ChannelTest, TheBridgeEndsOnBothEndsAndReportsTheViewInSteps) {
    PanoNwControllerWrapper bridge(LOG_LEVEL::NONE);
    // The end needs both code 3 and code 4. A repeated 3 does not stand in for the 4, and the
    // other codes sent here do not count.
    for (const int code : {0, 1, 3, 3, 77}) bridge.handleMessage({code});
    EXPECT_FALSE(bridge.isReachEOS());
    bridge.handleMessage({4});
    EXPECT_TRUE(bridge.isReachEOS());
    bridge.handleMessage({9999, -5, 2});
    EXPECT_EQ(bridge.CurrentError(), "Error message from PanoNwController arg1:-5 arg2:2");

    auto& camera = Node::Create("Head").Add<Camera>();
    // Returns the view last handed to the plugin, which is not always the one just set: a turn of
    // 4 degrees is too small a step to be passed on.
    const auto look = [&](float pitch, float yaw) {
        camera.GetNode().SetEuler({pitch, yaw, 0});
        bridge.UpdateVrCamera(camera, {1920, 1080});
        return bridge.Plugin().lastView();
    };
    EXPECT_EQ(look(4, 4).phi, 0);
    EXPECT_NEAR(look(10, 0).theta, 1.745, 0.001);
    // Theta is 90 degrees plus the pitch, in radians. A pitch of 350 counts as -10, which gives 80
    // degrees or 1.396, and a yaw of 270 counts as -90 and changes its sign, which gives 1.571.
    const PanoramaPlugin::View view = look(350, 270);
    EXPECT_NEAR(view.theta, 1.396, 0.001);
    EXPECT_NEAR(view.phi, 1.571, 0.001);
    EXPECT_FLOAT_EQ(view.height, view.width * 1080 / 1920);
}

class MovieScreenTest : public ChannelTest {
protected:
    MovieScreenTest() {
        ProvideScreen();
        head.Add<Camera>();
        // Red to the west, green ahead, blue to the east, white behind; the lower half is darker.
        const std::string picture =
            "color=white:s=512x256:d=1,drawbox=x=64:w=128:c=red:t=fill,drawbox=x=192:w=128:c=lime:t=fill,"
            "drawbox=x=320:w=128:c=blue:t=fill,drawbox=y=128:c=black@0.5:t=fill";
        // Both files show the same picture. Frame packing 4 marks the second as top and bottom, so
        // its bright upper half belongs to one eye and its darker lower half to the other.
        for (const auto& [name, packing] : {std::pair{"mono", ""}, {"stereo", "-x264-params frame-packing=4"}}) {
            const std::filesystem::path file = server.folder / fmt::format("{}.mp4", name);
            clips::RunFfmpeg(fmt::format("-f lavfi -i {} {} -movflags faststart {}", picture, packing, file.string()));
            List({name, "a.mp4", server.Url(file.filename()), kOther});
        }
    }

    // The default x is the middle of the whole screen. With two eyes side by side, 320 and 960 are
    // the middles of the left and the right half.
    Color Seen(float yaw, float pitch, int x = 640) {
        head.SetEuler({pitch, yaw, 0});
        return PixelAt(TakeScreenshot(), x, 360);
    }

    Node& head = Node::Create("Head");
};

TEST_F(MovieScreenTest, TheMovieSurroundsTheViewer) {
    PlayMovie("mono");
    ASSERT_TRUE(RunUntilOver());
    EXPECT_TRUE(Resembles(Seen(0, -20), {0, 1, 0}));
    EXPECT_TRUE(Resembles(Seen(90, -20), {0, 0, 1}));
    EXPECT_TRUE(Resembles(Seen(270, -20), {1, 0, 0}));
    // A positive pitch looks down, into the half that is covered with half-transparent black, so
    // white appears as 0.5 grey.
    EXPECT_TRUE(Resembles(Seen(180, 20), {0.5f, 0.5f, 0.5f}));
}

TEST_F(MovieScreenTest, EachEyeSeesItsHalfOfAStereoMovie) {
    head.Get<Camera>()->sideBySide = true;
    PlayMovie("stereo");
    ASSERT_TRUE(RunUntilOver());
    // The left eye looks down and still sees pure white, because the upper half of the frame fills
    // its whole sphere. The right eye looks up and sees grey for the same reason.
    EXPECT_TRUE(Resembles(Seen(180, 20, 320), kWhite));
    EXPECT_TRUE(Resembles(Seen(180, -20, 960), {0.5f, 0.5f, 0.5f}));
}

TEST_F(MovieScreenTest, AVideoItemShowsStreamingChannelsOnly) {
    Play(
        "set_hash pano round\ncreate_channel round\ncreate_channel flat\nset_channel_movie flat mono\n"
        "create_panel ui_kind world panel_id p\n"
        "create_ui ui_kind world panel_id p item_id a type video channel_id flat width 2 height 1\n"
        "create_ui ui_kind world panel_id p item_id b type video channel_id round width 2 height 1\n"
        "create_ui ui_kind world panel_id p item_id c type video channel_id none width 2 height 1");
    ASSERT_TRUE(RunUntil([] { return Channel("flat").Complete(); }));
    const auto items = GraphicManager::Instance().GetNode().FindAll<UIVideo>();
    ASSERT_EQ(items.size(), 3);
    // "round" is a panorama channel and "none" was never created, so neither item gets a player.
    // The indexes rely on the items being found in the order of their creation.
    EXPECT_FALSE(items[1]->Display().MediaPlayer() || items[2]->Display().MediaPlayer());
    EXPECT_FALSE(ScreenIsOn());
    // One degree upwards keeps the pixel clear of the edge between the bright and the dark half,
    // which runs through the middle of the picture.
    EXPECT_TRUE(Resembles(Seen(0, -1), {0, 1, 0}));
    SaveScreenshot("video_item.png");
}

}  // namespace
}  // namespace orvale
