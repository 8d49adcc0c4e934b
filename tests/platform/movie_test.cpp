/*
 * Plays generated clips through the movie player and the panorama plugin, and checks the states,
 * events, positions and pictures that come of it. A test writes its clip into the folder of a
 * local server, opens it by address or as a file, and pumps one main queue until a condition
 * holds. The picture is judged by the time or camera read from the texture itself, not only by the
 * position the player reports. Further tests damage the clip first, read camera lists from
 * playlist text, or drive the plugin frame by frame.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "platform/crypto/aes.h"
#include "platform/movie/camera_playlist.h"
#include "platform/movie/movie_player.h"
#include "platform/movie/panorama_plugin.h"
#include "platform/store/files.h"
#include "tests/support/movie_server.h"
#include "tests/support/pump.h"
#include "tests/support/required.h"

namespace orvale {
namespace {

using namespace std::chrono_literals;
using clips::Container;
using State = MoviePlayer::State;
using testing::ElementsAre;

// The sound's lead-in shifts the pictures of an HLS stream by up to two frames against its timeline.
constexpr int kLeadIn = 80;

// The host is built from the queue and the player from the host, so the members must stay declared
// in that order. The subscriptions wait for the constructor's body, when the event list exists too
// although it comes last.
class MovieTest : public testing::Test {
protected:
    // A failure is recorded as its message, so a test that expects exactly "opened", "started",
    // "end" also rules out any reported failure.
    MovieTest() {
        player.opened.Subscribe([this] { events.push_back("opened"); });
        player.started.Subscribe([this] { events.push_back("started"); });
        player.reachedEnd.Subscribe([this] { events.push_back("end"); });
        player.failed.Subscribe([this](const Error& error) { events.push_back(error.message); });
    }

    // HLS clips come out in pieces of about a second, numbered from 0. Tests count on this: a 4
    // second a.m3u8 has an a3.ts, and a2.ts is the last of 3 seconds.
    MovieSource Serve(const std::string& name, Container container, double seconds) {
        clips::Make(server.folder / name, container, seconds);
        return MovieSource::Stream(server.Url(name));
    }

    // Play is called straight after Open, before the queue has been pumped, so the player has to
    // remember the wish until the movie is open. If neither end state comes before the pump gives
    // up, the current state is returned and the caller's comparison fails. EXPECT is used since
    // ASSERT cannot stand in a function that returns a value.
    State PlayThrough(MoviePlayer& movie, const MovieSource& source) {
        EXPECT_TRUE(movie.Open(source));
        movie.Play();
        PumpUntil(queue, [&] { return movie.GetState() == State::Finished || movie.GetState() == State::Failed; });
        return movie.GetState();
    }

    MovieServer server;
    MainQueue queue;
    MovieHost host{queue};
    MoviePlayer player{host};
    std::vector<std::string> events;
};

// The parameter chooses the container and the way to reach it, and also serves as the test's name.
class MovieFormatTest : public MovieTest, public testing::WithParamInterface<std::string> {
protected:
    MovieSource Source(double seconds) {
        // The name holds a folder, brackets, Japanese and a space, which an address can carry only
        // in escaped form but a file path carries as they are.
        if (GetParam() == "Ts") return Serve("[movie]/訓練 1.m3u8", Container::HlsTs, seconds);
        if (GetParam() == "Fmp4") return Serve("a.m3u8", Container::HlsFmp4, seconds);
        const MovieSource stream = Serve("[movie]/訓練 1.mp4", Container::Mp4, seconds);
        // "Mp4" and "File" share one clip and differ only in being streamed or read from disk.
        return GetParam() == "Mp4" ? stream : MovieSource::File(server.folder / "[movie]/訓練 1.mp4");
    }
};

TEST_P(MovieFormatTest, PlaysToTheLastPicture) {
    EXPECT_EQ(PlayThrough(player, Source(2)), State::Finished);
    EXPECT_THAT(events, ElementsAre("opened", "started", "end"));
    EXPECT_NEAR(player.Info().length.count(), 2000, kLeadIn);
    // At the end the position is the reported length exactly, not the time of the last picture,
    // which lies a little earlier.
    EXPECT_EQ(player.Position(), player.Info().length);
    EXPECT_EQ(player.texture->Width(), 64);
    // Loose on purpose of the bound: any picture from the second half of the two seconds will do.
    EXPECT_GT(clips::TimeShown(*player.texture), 1000);
}

// The first target is the opening position, so that round makes no seek and checks the start time
// given to Open.
TEST_P(MovieFormatTest, SeeksToTheExactPictureWhilePaused) {
    ASSERT_TRUE(player.Open(Source(4), 1600ms));
    for (const MovieTime target : {1600ms, 3500ms, 500ms, 0ms, 2300ms}) {
        if (target != 1600ms) {
            // Two seeks in a row, with no pumping between them, must end at the second. For the
            // target 500 ms, a player that stopped at 3000 would miss the allowed 420 to 580 by
            // far.
            player.Seek(3000ms);
            player.Seek(target);
        }
        ASSERT_TRUE(PumpUntil(queue, [&] { return !player.Seeking(); }));
        EXPECT_TRUE(player.Paused());
        EXPECT_NEAR(player.Position().count(), target.count(), kLeadIn);
        // The picture gets 20 ms more than the position, as a picture's own time may lie somewhat
        // off the time asked for.
        EXPECT_NEAR(clips::TimeShown(*player.texture), target.count(), kLeadIn + 20);
    }

    // An hour is far beyond the 4 second clip, so playing on from there must run into the end. The
    // wait would also accept a failure, but the event list would then hold its message. The list
    // also shows that no seek made while paused reported a start or an end.
    player.Seek(1h);
    player.Play();
    ASSERT_TRUE(PumpUntil(queue, [&] { return player.GetState() != State::Open; }));
    EXPECT_THAT(events, ElementsAre("opened", "started", "end"));
}

TEST_P(MovieFormatTest, LoopsUntilToldOtherwise) {
    player.looping = true;
    // The handler clears the flag during the first end, yet a second pass and a second "end" are
    // expected: the repeat then due is not called off. Opening and starting are reported once for
    // both passes.
    player.reachedEnd.Subscribe([this] { player.looping = false; });
    EXPECT_EQ(PlayThrough(player, Source(0.6)), State::Finished);
    EXPECT_THAT(events, ElementsAre("opened", "started", "end", "end"));
}

// Each value becomes part of a test name, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Formats, MovieFormatTest, testing::Values("Ts", "Fmp4", "Mp4", "File"),
                         [](const auto& info) { return info.param; });

TEST_F(MovieTest, ConvertsWithTheStreamsOwnMatrixAndRange) {
    for (const auto& [matrix, range] : {std::pair{"bt709", "tv"}, {"smpte170m", "tv"}, {"bt709", "pc"}}) {
        // One flat colour is encoded with the given matrix and range and tagged with the same. Its
        // luma byte comes to about 144, 127 and 149 in the three rounds, so a player that kept to
        // a fixed matrix or range would miss the colour in at least one.
        clips::RunFfmpeg(
            fmt::format("-f lavfi -i color=0x20c040:s=64x32:d=0.2,format=rgb24 "
                        "-vf scale=out_color_matrix={0}:out_range={1},format=yuv420p "
                        "-colorspace {0} -color_primaries {0} -color_trc {0} -color_range {1} '{2}'",
                        matrix, range, (server.folder / "c.mp4").string()));
        ASSERT_EQ(PlayThrough(player, MovieSource::File(server.folder / "c.mp4")), State::Finished);
        // std::get throws for any other kind of content, so this also requires the planes to
        // arrive unconverted. The reference relies on the texture still holding the frame, so
        // nothing may be opened or pumped before the comparison.
        const VideoFrame& frame = *std::get<std::shared_ptr<const VideoFrame>>(player.texture->GetContent());
        // The picture has a single colour, so the first byte of each plane stands for all of it.
        const Vec3 yuv(frame.planes[0].data[0], frame.planes[1].data[0], frame.planes[2].data[0]);
        // Bytes are scaled to 0 to 1 before the offset is taken off, and the result is scaled back
        // to compare with the bytes of the source colour.
        const Vec3 rgb = frame.toRgb * (yuv / 255.f - frame.offset) * 255.f;
        EXPECT_LT(glm::distance(rgb, Vec3(0x20, 0xc0, 0x40)), 6) << matrix << " " << range;
    }
}

// A seek waits for the downloads to pause, but not for one that never ends.
TEST_F(MovieTest, SeeksThoughADownloadStalls) {
    const MovieSource source = Serve("a.m3u8", Container::HlsTs, 4);
    server.Stall("a3.ts");
    ASSERT_TRUE(player.Open(source));
    // The seek must not come before the last segment is asked for, or there would be no hanging
    // download for it to deal with. Its target, 1500 ms, lies in a1.ts, well before the stalled
    // piece.
    ASSERT_TRUE(PumpUntil(queue, [&] { return player.GetState() == State::Open && server.WasAskedFor("a3.ts"); }));
    player.Seek(1500ms);
    ASSERT_TRUE(PumpUntil(
        queue, [&] { return !player.Seeking(); }, 10s));
    EXPECT_NEAR(clips::TimeShown(*player.texture), 1500, kLeadIn + 20);
}

// The variants lie in a subfolder, so their segments are found only if names are resolved against
// the variant's address and not against that of a.m3u8.
TEST_F(MovieTest, PlaysVariantsOfSegmentsAndOfFragmentsInOneFile) {
    clips::Make(server.folder / "v/segments.m3u8", Container::HlsTs, 2);
    clips::Make(server.folder / "whole.mp4", Container::Mp4, 2);
    // With single_file all fragments go into one file and the playlist names byte ranges of it, so
    // the player has to fetch parts of a file.
    clips::RunFfmpeg(
        fmt::format("-i {0}/whole.mp4 -c copy -hls_time 1 -hls_playlist_type vod -hls_segment_type fmp4 "
                    "-hls_flags single_file {0}/v/ranges.m3u8",
                    server.folder.Path().string()));
    for (const char* variant : {"v/segments.m3u8", "v/ranges.m3u8"}) {
        // The stream is a temporary, closed at the end of the statement, so the playlist is
        // complete on disk before the player asks for it.
        std::ofstream(server.folder / "a.m3u8") << "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1\n" << variant << "\n";
        EXPECT_EQ(PlayThrough(player, MovieSource::Stream(server.Url("a.m3u8"))), State::Finished) << events.back();
    }
}

TEST_F(MovieTest, PlaysEncryptedSegments) {
    clips::Make(server.folder / "a.m3u8", Container::HlsTs, 2);
    const Bytes key(kAesBlockSize, 7);
    const Bytes iv(kAesBlockSize, 0);
    for (const auto& entry : std::filesystem::directory_iterator(server.folder.Path())) {
        // Only segments are encrypted; the playlist has to stay readable, since it says where the
        // key is.
        if (entry.path().extension() != ".ts") continue;
        const Bytes encrypted = Required(AesCbcEncrypt(Required(ReadFile(entry.path())), key, iv));
        ASSERT_TRUE(WriteFile(entry.path(), encrypted));
    }
    // The key is served as its 16 raw bytes, and its relative name resolves beside the playlist.
    ASSERT_TRUE(WriteFile(server.folder / "k.key", key));
    std::string playlist = Required(ReadTextFile(server.folder / "a.m3u8"));
    // A key tag holds for the segments after it, so it has to stand before the first #EXTINF to
    // cover them all. The width of 32 digits spells out the 16 bytes of the vector used above.
    playlist.insert(playlist.find("#EXTINF:"), fmt::format("#EXT-X-KEY:METHOD=AES-128,URI=\"k.key\",IV=0x{:032}\n", 0));
    ASSERT_TRUE(WriteFile(server.folder / "a.m3u8", playlist));
    EXPECT_EQ(PlayThrough(player, MovieSource::Stream(server.Url("a.m3u8"))), State::Finished) << events.back();
}

// Open itself refuses both forms with its return value, so no pumping is needed and the player
// never leaves Closed.
TEST_F(MovieTest, AnAddressCannotNameALocalFile) {
    EXPECT_FALSE(player.Open(MovieSource::Stream("file:///etc/passwd")));
    EXPECT_FALSE(player.Open(MovieSource::Stream("/etc/passwd")));
    EXPECT_EQ(player.GetState(), State::Closed);
}

TEST_F(MovieTest, AClosedMovieReportsNothing) {
    const MovieSource source = Serve("a.m3u8", Container::HlsTs, 1);
    // Nothing is pumped between the calls, so whatever the five replaced movies still had to
    // report could only arrive during the playing below. Only the sixth may be heard.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(player.Open(source));
    EXPECT_EQ(PlayThrough(player, source), State::Finished);
    EXPECT_THAT(events, ElementsAre("opened", "started", "end"));
}

// One way to spoil a clip: the container to make, and the change applied after it is written and
// before the player opens it.
struct Damage {
    std::string name;
    Container container;
    std::function<void(MovieServer&)> apply;
};

// GoogleTest finds this by the argument's type and prints the name; otherwise it would print the
// raw bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

// This and the makers below return closures that own copies of their arguments, as they run long
// after the table was built.
auto Remove(std::string name) {
    return [name](MovieServer& server) { std::filesystem::remove(server.folder / name); };
}

auto Halve(std::string name) {
    return [name](MovieServer& server) {
        std::filesystem::resize_file(server.folder / name, std::filesystem::file_size(server.folder / name) / 2);
    };
}

// Keeps 60 bytes counted from the box's type, so the box starts properly but its content breaks
// off after 56. With "mdat" found at 1000, the file ends at 1060.
auto CutInside(std::string name, std::string box) {
    return [name, box](MovieServer& server) {
        std::ifstream file(server.folder / name, std::ios::binary);
        const std::string content(std::istreambuf_iterator<char>(file), {});
        std::filesystem::resize_file(server.folder / name, content.find(box) + 60);
    };
}

// The segment named here exists and is intact, so a failure cannot be put down to an absent or
// broken file.
void NameALocalFile(MovieServer& server) {
    std::ofstream(server.folder / "a") << "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nfile://"
                                       << (server.folder / "a0.ts").string() << "\n#EXT-X-ENDLIST\n";
}

// The output is called "a", without an extension to tell the format, so the arguments have to name
// it with -f.
auto Replace(std::string ffmpegArguments) {
    return [=](MovieServer& server) { clips::RunFfmpeg(ffmpegArguments + " " + (server.folder / "a").string()); };
}

// The clips last 3 seconds and are called "a": that is the playlist or the MP4, a0 to a2 are the
// pieces, and a.mp4 begins the fragmented stream. Damage to the last piece counts as well, so
// playing what is left and finishing is not enough.
const Damage kDamages[] = {
    {"MissingPlaylist", Container::HlsTs, Remove("a")},
    {"MissingFirstSegment", Container::HlsTs, Remove("a0.ts")},
    {"MissingSegment", Container::HlsTs, Remove("a1.ts")},
    {"MissingLastSegment", Container::HlsTs, Remove("a2.ts")},
    {"MissingFragment", Container::HlsFmp4, Remove("a1.m4s")},
    {"TruncatedSegment", Container::HlsTs, Halve("a1.ts")},
    {"TruncatedLastSegment", Container::HlsTs, Halve("a2.ts")},
    {"TruncatedFragment", Container::HlsFmp4, CutInside("a1.m4s", "mdat")},
    {"TruncatedFragmentHeader", Container::HlsFmp4, CutInside("a1.m4s", "moof")},
    {"TruncatedInitialisation", Container::HlsFmp4, CutInside("a.mp4", "moov")},
    {"TruncatedFragmentHeaderOfAVariant", Container::HlsFmp4,
     [](MovieServer& server) {
         // The playlist moves to "b" and a list of variants takes its place, so the cut fragment
         // is met one level deeper.
         CutInside("a1.m4s", "moof")(server);
         std::filesystem::rename(server.folder / "a", server.folder / "b");
         std::ofstream(server.folder / "a") << "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1\nb\n";
     }},
    {"StalledFragment", Container::HlsFmp4, [](MovieServer& server) { server.Stall("a2.m4s"); }},
    {"TruncatedLastFragment", Container::HlsFmp4, CutInside("a2.m4s", "mdat")},
    {"TruncatedPlaylist", Container::HlsTs, Halve("a")},
    {"OversizedPlaylist", Container::HlsTs,
     [](MovieServer& server) { std::ofstream(server.folder / "a", std::ios::app) << std::string(9 << 20, '#'); }},
    {"TruncatedMp4", Container::Mp4,
     [](MovieServer& server) {
         std::filesystem::resize_file(server.folder / "a", file_size(server.folder / "a") - 900);
     }},
    {"BrokenConnection", Container::HlsTs, [](MovieServer& server) { server.Cut("a1.ts"); }},
    {"StalledPlaylist", Container::HlsTs, [](MovieServer& server) { server.Stall("a"); }},
    {"StalledSegment", Container::HlsTs, [](MovieServer& server) { server.Stall("a2.ts"); }},
    {"LocalFileInPlaylist", Container::HlsTs, NameALocalFile},
    {"Text", Container::Mp4, [](MovieServer& server) { std::ofstream(server.folder / "a") << "<html>Sign in</html>"; }},
    {"Empty", Container::Mp4, [](MovieServer& server) { std::filesystem::resize_file(server.folder / "a", 0); }},
    {"SoundOnly", Container::Mp4, Replace("-f lavfi -i anullsrc -t 1 -f mp4 -movflags faststart")},
    {"StillPicture", Container::Mp4, Replace("-f lavfi -i color -frames:v 1 -f mjpeg")},
    {"OversizedPictures", Container::Mp4, Replace("-f lavfi -i color=s=8208x16 -t 1 -pix_fmt yuv420p -f mp4")},
};

class MovieDamageTest : public MovieTest, public testing::WithParamInterface<Damage> {};

TEST_P(MovieDamageTest, EndsInFailure) {
    const MovieSource source = Serve("a", GetParam().container, 3);
    GetParam().apply(server);
    // The limit is set before the second player is built; the fixture's own player was built
    // before the change.
    host.stallLimit = 3s;
    MoviePlayer impatient(host);
    // The message goes into the test report for reading; no wording is required of it.
    impatient.failed.Subscribe([](const Error& error) { RecordProperty("error", error.message); });
    EXPECT_EQ(PlayThrough(impatient, source), State::Failed);
}

INSTANTIATE_TEST_SUITE_P(Damages, MovieDamageTest, testing::ValuesIn(kDamages),
                         [](const auto& info) { return info.param.name; });

TEST_F(MovieTest, ADownloadedFileThatIsAPlaylistReadsNoOtherFile) {
    Serve("a", Container::HlsTs, 1);
    // The playlist names a segment that could be played, and is itself opened from disk. An empty
    // texture shows that no picture of it got through before the failure.
    NameALocalFile(server);
    host.stallLimit = 3s;
    MoviePlayer impatient(host);
    EXPECT_EQ(PlayThrough(impatient, MovieSource::File(server.folder / "a")), State::Failed);
    EXPECT_FALSE(impatient.texture->HasContent());
}

std::vector<std::string> CameraUris(std::string_view playlist) {
    std::vector<std::string> uris;
    for (const MovieSource& camera : ReadCameras(playlist, "http://host/p/p.m3u8").ValueOr({})) {
        uris.push_back(*camera.Uri());
    }
    return uris;
}

TEST(CameraPlaylistTest, FindsTheCameras) {
    // A playlist of segments is itself the one camera, so its own address comes back.
    EXPECT_THAT(CameraUris("#EXTM3U\n#EXTINF:1,\na.ts\n"), ElementsAre("http://host/p/p.m3u8"));
    // Lines end in CRLF, and the comma inside the quotes must not split the attributes. The
    // variant with only a sound codec is left out, while one that names no codecs counts. From
    // /p/, "../b.m3u8" leads to /b.m3u8.
    EXPECT_THAT(CameraUris("#EXTM3U\r\n#EXT-X-STREAM-INF:CODECS=\"avc1,mp4a\"\r\n0/a.m3u8\r\n"
                           "#EXT-X-STREAM-INF:CODECS=\"mp4a.40.2\"\r\nsound.m3u8\r\n"
                           "#EXT-X-STREAM-INF:BANDWIDTH=1\r\n../b.m3u8\r\n"),
                ElementsAre("http://host/p/0/a.m3u8", "http://host/b.m3u8"));
    // The variant names the video group "v". Its member without a URI stands for the variant's own
    // stream, the other adds a camera, and the group "other" plays no part.
    EXPECT_THAT(CameraUris("#EXTM3U\n#EXT-X-MEDIA:TYPE=VIDEO,GROUP-ID=\"v\",NAME=\"a, b\"\n"
                           "#EXT-X-MEDIA:TYPE=VIDEO,GROUP-ID=\"other\",URI=\"low.m3u8\"\n"
                           "#EXT-X-MEDIA:TYPE=VIDEO,GROUP-ID=\"v\",URI=\"b.m3u8\"\n"
                           "#EXT-X-STREAM-INF:VIDEO=\"v\"\na.m3u8\n"),
                ElementsAre("http://host/p/a.m3u8", "http://host/p/b.m3u8"));
    EXPECT_THAT(CameraUris("#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1\nfile:///etc/passwd\n"), ElementsAre());
    EXPECT_THAT(CameraUris("#EXTM3U\n#EXT-X-STREAM-INF:A=\"unclosed"), ElementsAre());
    EXPECT_THAT(CameraUris("<html>"), ElementsAre());
}

class PanoramaPluginTest : public testing::Test {
protected:
    PanoramaPluginTest() {
        plugin.messages.Subscribe([this](PanoramaPlugin::Message message) { messages.push_back(message.what); });
    }

    Result<PanoramaPlugin::Content> Open() {
        plugin.initEngine(server.Url("p.m3u8"), {});
        std::optional<Result<PanoramaPlugin::Content>> outcome;
        // checkOpened answers with an empty optional until the outcome is known. If the pump gives
        // up first, value() below throws and the test fails instead of starting a movie that is
        // not open.
        PumpUntil(queue, [&] { return (outcome = plugin.checkOpened()).has_value(); });
        if (outcome.value()) plugin.start(texture, 0ms);
        return *outcome;
    }

    // Stands in for the frame loop: each new frame is drawn and its time noted before the
    // condition is tried, so the condition already sees that frame.
    bool RunUntil(const std::function<bool()>& condition) {
        return PumpUntil(queue, [&] {
            if (plugin.checkNextFrame()) {
                plugin.draw();
                times.push_back(plugin.currentTimestamp());
            }
            return condition();
        });
    }

    MovieServer server;
    MainQueue queue;
    HttpClient http{queue};
    PanoramaPlugin plugin{MovieHost(queue), http};
    TexturePtr texture = std::make_shared<Texture>();
    std::vector<int> messages;
    std::vector<MovieTime> times;
};

TEST_F(PanoramaPluginTest, StepsEvenlyToTheLengthAlsoAcrossASlowFrame) {
    clips::MakeTwoCameras(server.folder / "p.m3u8", 2);
    const auto content = Open();
    ASSERT_TRUE(content);
    EXPECT_EQ(content->cameras, 2);

    ASSERT_TRUE(RunUntil([&] { return plugin.currentTimestamp() > 200ms; }));
    // Nothing is pumped for half a second, like one very slow frame. The steps must still stay
    // within 100 ms, so the movie falls behind instead of jumping ahead.
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(RunUntil([&] { return messages.size() == 2; }));

    EXPECT_THAT(messages, ElementsAre(4, 3));
    EXPECT_EQ(times.back(), content->movie.length);
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_LE(times[i] - times[i - 1], 100ms);
    // As long as the first camera is shown, the second must not be requested.
    EXPECT_FALSE(server.WasAskedFor("cam1"));
}

TEST_F(PanoramaPluginTest, SeeksAndChangesCameraWhilePaused) {
    clips::MakeTwoCameras(server.folder / "p.m3u8", 4);
    ASSERT_TRUE(Open());
    plugin.pause(PanoramaPlugin::Stage::Controller);
    plugin.seek(2500ms);
    // A seek has to bring one new frame even while paused.
    ASSERT_TRUE(RunUntil([&] { return !times.empty(); }));
    EXPECT_NEAR(times.back().count(), 2500, 40);

    // Two cameras are numbered 0 and 1, so 2 is refused at once.
    EXPECT_FALSE(plugin.camChange(2));
    ASSERT_TRUE(plugin.camChange(1));
    ASSERT_TRUE(RunUntil([&] { return clips::CameraShown(*texture) == 1; }));
    EXPECT_TRUE(plugin.isPause());
    // Changing the camera must leave the time where the seek put it, to the millisecond.
    EXPECT_EQ(times.back(), times.front());
    EXPECT_NEAR(clips::TimeShown(*texture), 2500, kLeadIn + 20);

    plugin.pause(PanoramaPlugin::Stage::Controller);
    ASSERT_TRUE(RunUntil([&] { return !messages.empty(); }));
    EXPECT_EQ(messages.front(), 4);
}

TEST_F(PanoramaPluginTest, PlaysCamerasThatShareASoundRendition) {
    clips::Make(server.folder / "whole.mp4", Container::Mp4, 2, 1);
    for (const auto& [name, drop] : {std::pair{"picture", "-an"}, {"sound", "-vn"}}) {
        // Picture and sound are split into two streams in the same folder. Each gets its own name
        // for the initial file, or the second run would overwrite that of the first.
        clips::RunFfmpeg(
            fmt::format("-i {0}/whole.mp4 {1} -c copy -hls_time 1 -hls_playlist_type vod "
                        "-hls_segment_type fmp4 -hls_fmp4_init_filename {2}.mp4 {0}/{2}.m3u8",
                        server.folder.Path().string(), drop, name));
    }
    std::ofstream(server.folder / "p.m3u8") << "#EXTM3U\n#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"a\",URI=\"sound.m3u8\"\n"
                                               "#EXT-X-STREAM-INF:BANDWIDTH=1,AUDIO=\"a\"\npicture.m3u8\n";
    ASSERT_TRUE(Open());
    // 1200 ms lies in the second piece of both streams. Pictures could play without the sound, so
    // the request for sound1.m4s shows that the sound is followed too.
    plugin.seek(1200ms);
    ASSERT_TRUE(RunUntil([&] { return !messages.empty(); }));
    EXPECT_EQ(messages.front(), 4);
    EXPECT_TRUE(server.WasAskedFor("sound1.m4s"));
}

TEST_F(PanoramaPluginTest, AMissingStreamFailsToOpen) {
    EXPECT_FALSE(Open());
}

TEST_F(PanoramaPluginTest, AMissingCameraIsAnErrorMessage) {
    clips::MakeTwoCameras(server.folder / "p.m3u8", 2);
    std::filesystem::remove(server.folder / "cam1.m3u8");
    // The playlist still names the second camera, so opening and the change are both accepted. The
    // failure shows only when its stream is fetched, and has to come as a message.
    ASSERT_TRUE(Open());
    ASSERT_TRUE(plugin.camChange(1));
    ASSERT_TRUE(RunUntil([&] { return !messages.empty(); }));
    EXPECT_THAT(messages, ElementsAre(9999));
}

}  // namespace
}  // namespace orvale
