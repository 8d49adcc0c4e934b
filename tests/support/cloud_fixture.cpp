#include "tests/support/cloud_fixture.h"

#include <stdexcept>

#include "platform/image/image_codec.h"
#include "platform/store/files.h"
#include "tools/cloud/samples/samples.h"

namespace orvale {
namespace {

// Throws with the failure's message, so a caller may dereference the result at once.
template <class T>
Result<T> Checked(Result<T> result) {
    if (!result) throw std::runtime_error(result.Failure().message);
    return result;
}

void Require(Result<> result) {
    static_cast<void>(Checked(std::move(result)));
}

// Lowest byte first: 8000, which is 0x1F40, becomes 40 1F 00 00.
void AppendLittleEndian(Bytes& bytes, std::initializer_list<std::uint32_t> words) {
    for (const std::uint32_t word : words) {
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(word >> shift));
    }
}

}  // namespace

CloudFixture::CloudFixture() : StandIn(Path(), *Checked(cloud::Site::Open(Path()))) {
    EditSite([](cloud::Site& site) { site.Enrol(kUser, kPassword); });
    Require(cloud::ListForUser(Files(), kUser, {}));
    Require(Open());
}

void CloudFixture::Reopen() {
    Require(Open(Where()));
}

void CloudFixture::SetUpDevice(const std::filesystem::path& configurationFile, cloud::DeviceSetup setup) const {
    // Replaces whatever account the caller named, since this is the one the constructor enrolled.
    setup.account = kUser;
    Require(cloud::SetUpDevice(GetSite(), Files(), Where(), setup, configurationFile));
}

void CloudFixture::EditAccount(const std::function<void(cloud::Account&)>& edit) {
    EditSite([&](cloud::Site& site) { edit(site.accounts.front()); });
}

JsonResource CloudFixture::Publish(const cloud::ScenarioSource& source) {
    JsonResource list = *Checked(cloud::Publish(Files(), source));
    Require(cloud::ListForUser(Files(), kUser, {source.record}));
    return list;
}

void CloudFixture::PublishSamples(std::vector<std::string> ids) {
    const cloud::Samples samples{.cache = ORVALE_SAMPLE_CACHE};
    Require(samples.Publish(Files(), kUser, std::move(ids)));
    EditAccount([&](cloud::Account& account) { Require(samples.AddCourses(account)); });
}

void CloudFixture::PutObject(std::string_view key, std::string_view content) {
    Require(WriteFile(*Checked(Files().Object(key)), content));
}

std::string CloudFixture::PutPublicFile(std::string_view name, std::string_view content) {
    Require(WriteFile(Files().Service() / name, content));
    return fmt::format("{}/{}", Endpoints().Url(cloud::kServiceRoute), name);
}

std::vector<cloud::Fields> CloudFixture::Posts(std::string_view entry) const {
    std::vector<cloud::Fields> posts;
    for (const cloud::Received& request : Requests()) {
        // Refused requests are left out, so index 0 is the first one accepted, not the first one
        // sent.
        if (request.route == entry && request.accepted) posts.push_back(request.fields);
    }
    return posts;
}

std::vector<std::string> CloudFixture::FetchedKeys() const {
    std::vector<std::string> keys;
    for (const cloud::Received& request : Requests()) {
        if (request.route == "S3_Access") keys.push_back(request.subject);
    }
    return keys;
}

std::string PlotText(std::string_view plotId, std::string_view commands) {
    // Doubled braces stand for single ones. Both arguments go in unescaped, so the id must hold no
    // quotes and the commands must already be a JSON array.
    return fmt::format(
        R"({{"plotId":"{}","firstProcessId":"main","processes":[{{"processId":"main","commands":{}}}]}})", plotId,
        commands);
}

cloud::SourceFile SmallPicture(std::string name, int width, int height, std::uint8_t grey) {
    Bitmap bitmap = Bitmap::Blank(width, height, PixelFormat::Rgb8);
    // One value for all three channels gives a grey, and this pixel format has no alpha to
    // overwrite.
    std::ranges::fill(bitmap.pixels, grey);
    Bytes content = *Checked(name.ends_with(".png") ? EncodePng(bitmap) : EncodeJpeg(bitmap));
    return {std::move(name), std::move(content)};
}

cloud::SourceFile SmallWave(std::string name) {
    constexpr std::uint32_t kRate = 8000;
    constexpr std::uint32_t kSamples = kRate / 10;
    // Two 16-bit header fields share a word, the first in the low half: PCM is 1 and so is the
    // channel count, giving the bytes 01 00 01 00.
    constexpr std::uint32_t kPcmMono = 1 | 1 << 16;
    constexpr std::uint32_t kOneByteOfEightBits = 1 | 8 << 16;
    const auto tag = [](const char* text) -> std::uint32_t {
        return text[0] | text[1] << 8 | text[2] << 16 | text[3] << 24;
    };

    Bytes wave;
    // The RIFF size leaves out its own first 8 bytes: 36 + 800 = 836 for a file of 844. The rate
    // appears twice because one byte per sample makes the byte rate equal to the sample rate.
    AppendLittleEndian(wave, {tag("RIFF"), 36 + kSamples, tag("WAVE"), tag("fmt "), 16, kPcmMono, kRate, kRate,
                              kOneByteOfEightBits, tag("data"), kSamples});
    // A square wave with a period of 16 samples, 500 Hz at this rate, 32 below and above the 128
    // that means silence in 8-bit sound.
    for (std::uint32_t sample = 0; sample < kSamples; ++sample) wave.push_back(sample % 16 < 8 ? 96 : 160);
    return {std::move(name), std::move(wave)};
}

cloud::ScenarioSource SmallScenario(std::string id, std::vector<JsonScenarioCategory> categories) {
    return {.record = {.id = id, .name = "シナリオ " + id, .categories = std::move(categories)},
            .plots = {PlotText("first"), PlotText("second")},
            .sprites = {SmallPicture("logo.png")},
            .textures = {SmallPicture("sky.jpg", 16, 8)},
            .sounds = {SmallWave("beep.wav")},
            .movies = {{"clip.mp4", Bytes(2000, 'm')}}};
}

}  // namespace orvale
