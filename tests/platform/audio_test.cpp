#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>

#include "platform/audio/audio_source.h"
#include "platform/device/volume_streams.h"
#include "platform/store/files.h"
#include "runtime/graphics/camera.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_world.h"

namespace orvale {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = AudioOutput::kCaptureSampleRate;
constexpr float kAudible = 0.05f;
constexpr float kSilent = 0.001f;

std::shared_ptr<AudioClip> Tone(float seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t index = 0; index < samples.size(); ++index) samples[index] = std::sin(index * 0.1f) / 2;
    return AudioClip::FromSamples(samples, 1, kRate);
}

TEST(AudioClip, DecodesEachFormatWithinBounds) {
    TemporaryFolder folder;
    const std::pair<const char*, int> namesAndChannels[] = {{"a.wav", 6}, {"a.aiff", 1}, {"a.ogg", 2}, {"a.mp3", 2}};
    for (const auto& [name, channels] : namesAndChannels) {
        SCOPED_TRACE(name);
        const std::string path = folder / name;
        const auto command = fmt::format("ffmpeg -nostdin -v error -f lavfi -i sine=d=0.5 -ac {} '{}'", channels, path);
        ASSERT_EQ(std::system(command.c_str()), 0);
        const Bytes file = *ReadFile(path);

        const auto clip = AudioClip::Decode(file);
        ASSERT_TRUE(clip) << clip.Failure().message;
        EXPECT_EQ((*clip)->Channels(), channels == 2 ? 2 : 1);
        EXPECT_NEAR((*clip)->Length(), 0.5, 0.06);
        EXPECT_GT(std::ranges::max((*clip)->Samples()), 500);
        EXPECT_FALSE(AudioClip::Decode(file, 10'000));
        EXPECT_FALSE(AudioClip::Decode(ByteView(file).first(30)));
    }
    EXPECT_FALSE(AudioClip::Decode({}));
    EXPECT_FALSE(AudioClip::Decode(Bytes(1000, 'x')));
}

TEST(AudioClip, ASoundTakesItsSamplesFromTheBudgetForAsLongAsItIsHeld) {
    TemporaryFolder folder;
    const fs::path wave = folder / "beep.wav";
    const auto command = fmt::format("ffmpeg -nostdin -v error -f lavfi -i sine=d=0.1:r=8000 '{}'", wave.string());
    ASSERT_EQ(std::system(command.c_str()), 0);
    // 800 samples of one channel.
    constexpr std::uint64_t kBytes = 800 * 2;

    const DecodeBudget tight(kBytes - 1);
    EXPECT_FALSE(AudioClip::Read(wave, tight));
    EXPECT_EQ(tight.Taken(), 0);

    const DecodeBudget budget(kBytes);
    auto clip = AudioClip::Read(wave, budget);
    ASSERT_TRUE(clip) << clip.Failure().message;
    EXPECT_TRUE(std::ranges::equal((*clip)->Samples(), (*AudioClip::Decode(*ReadFile(wave)))->Samples()));
    EXPECT_EQ(budget.Taken(), kBytes);
    clip = Fail("released");
    EXPECT_EQ(budget.Taken(), 0);

    EXPECT_FALSE(AudioClip::Read(wave, budget, 799));
    EXPECT_FALSE(AudioClip::Read(folder / "missing.wav", budget));
    ASSERT_TRUE(WriteFile(folder / "cut.wav", ByteView(*ReadFile(wave)).first(30)));
    EXPECT_FALSE(AudioClip::Read(folder / "cut.wav", budget));
    // The rate follows the format's tag and channel count.
    Bytes fast = *ReadFile(wave);
    std::ranges::copy(std::array<std::uint8_t, 4>{0x20, 0xA1, 0x07, 0x00}, fast.begin() + 24);
    ASSERT_TRUE(WriteFile(folder / "fast.wav", fast));
    const auto tooFast = AudioClip::Read(folder / "fast.wav", budget);
    ASSERT_FALSE(tooFast);
    EXPECT_NE(tooFast.Failure().message.find("sample rate"), std::string::npos) << tooFast.Failure().message;
    ASSERT_EQ(mkfifo((folder / "pipe.wav").c_str(), 0600), 0);
    EXPECT_FALSE(AudioClip::Read(folder / "pipe.wav", budget));
    EXPECT_EQ(budget.Taken(), 0);
}

// A header may claim far more than its file holds: the clip keeps from the budget only what it read.
TEST(AudioClip, AHeaderThatClaimsMoreThanTheFileHoldsKeepsOnlyWhatWasRead) {
    TemporaryFolder folder;
    const fs::path flac = folder / "beep.flac";
    const auto command = fmt::format("ffmpeg -nostdin -v error -f lavfi -i sine=d=0.1:r=8000 '{}'", flac.string());
    ASSERT_EQ(std::system(command.c_str()), 0);
    // The low 32 of the 36 bits of the stream's total samples: 2^24 claimed, against 800 in the file.
    Bytes claims = *ReadFile(flac);
    std::ranges::copy(std::array<std::uint8_t, 4>{0x01, 0x00, 0x00, 0x00}, claims.begin() + 22);
    ASSERT_TRUE(WriteFile(folder / "claims.flac", claims));

    const DecodeBudget budget(std::uint64_t{64} << 20);
    const auto clip = AudioClip::Read(folder / "claims.flac", budget);
    ASSERT_TRUE(clip) << clip.Failure().message;
    EXPECT_NEAR((*clip)->Samples().size(), 800, 10);
    EXPECT_EQ(budget.Taken(), (*clip)->Samples().size() * sizeof(std::int16_t));
    EXPECT_FALSE(AudioClip::Read(folder / "claims.flac", DecodeBudget((std::uint64_t{1} << 25) - 1)));
}

class AudioSourceTest : public testing::Test, public TestWorld {
protected:
    // Runs frames, and gives the peaks on the left and the right during the last of them.
    Vec2 Listen(float seconds) {
        Vec2 peaks(0);
        for (double passed = 0; passed < seconds; passed += clock.step) {
            world.RunFrame();
            peaks = Vec2(0);
            for (const Vec2 frame : output.Capture(static_cast<int>(kRate * clock.step)))
                peaks = glm::max(peaks, glm::abs(frame));
        }
        return peaks;
    }

    AudioOutput& output = world.Provide<AudioOutput>(AudioDevice::Capture);
    AudioSource& source = Node::Create("Sound").Add<AudioSource>(Tone(1));
};

TEST_F(AudioSourceTest, GoesOnFromAPauseAndEndsWithItsClip) {
    source.Play();
    EXPECT_GT(Listen(0.5f).x, kAudible);
    source.Pause();
    EXPECT_LT(Listen(1).x, kSilent);
    EXPECT_FALSE(source.IsPlaying());
    source.Resume();
    world.SetPaused(true);
    EXPECT_LT(Listen(1).x, kSilent);
    world.SetPaused(false);
    EXPECT_GT(Listen(0.4f).x, kAudible);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_LT(Listen(0.2f).x, kSilent);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, LoopsUntilHiddenButOneShotsDoNot) {
    source.loop = true;
    source.PlayOneShot(Tone(0.25f));
    EXPECT_GT(Listen(0.1f).x, kAudible);
    EXPECT_LT(Listen(0.3f).x, kSilent);
    source.Play();
    EXPECT_GT(Listen(2.5f).x, kAudible);
    source.GetNode().SetActive(false);
    EXPECT_LT(Listen(0.1f).x, kSilent);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, FollowsItsVolumeAndTheMediaStream) {
    source.Play();
    const float full = Listen(0.1f).x;
    source.volume = 0.5f;
    EXPECT_NEAR(Listen(0.1f).x, full / 2, 0.01);
    State<VolumeStreams>().SetLevel(VolumeStream::Media, 0);
    EXPECT_LT(Listen(0.1f).x, kSilent);
}

TEST_F(AudioSourceTest, IsHeardFromTheMainCamera) {
    Node& head = Node::Create("Head");
    head.Add<Camera>();
    source.GetNode().SetPosition({1, 0, 0});
    source.Play();
    const Vec2 inHead = Listen(0.1f);
    EXPECT_NEAR(inHead.x, inHead.y, 0.01);

    source.placement = SoundPlacement::Positional;
    const Vec2 toTheRight = Listen(0.1f);
    EXPECT_GT(toTheRight.y, 2 * toTheRight.x);
    head.SetPosition({1, 0, -4});
    head.SetEuler({0, 90, 0});
    EXPECT_NEAR(Listen(0.1f).x, toTheRight.y / 4, 0.01);
}

TEST(AudioSource, KeepsTimeWithoutASoundDevice) {
    setenv("ALSOFT_DRIVERS", "none-at-all", 1);
    TestWorld test;
    test.world.Provide<AudioOutput>();
    auto& source = Node::Create("Sound").Add<AudioSource>(Tone(0.5f));
    source.Play();
    int frames = 0;
    for (; source.IsPlaying() && frames < 100; ++frames) test.RunFrames();
    EXPECT_EQ(frames, 32);
}

}  // namespace
}  // namespace orvale
