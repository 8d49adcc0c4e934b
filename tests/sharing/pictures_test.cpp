/*
 * Checks how pictures travel over the network: encoding, cutting into pieces, the two wire forms
 * of a chunk, and joining the pieces again. The codec tests compare results with the encoders
 * called directly. The Reassembly tests hand chunks to one buffer and pump the queue until
 * decoding is over, then look at what the buffer holds. It keeps its state between Feed() calls,
 * so their order is part of a test.
 */
#include <gmock/gmock.h>

#include "platform/crypto/random.h"
#include "platform/device/background_jobs.h"
#include "sharing/pictures/network_texture_binary.h"
#include "tests/support/pump.h"
#include "tests/support/required.h"
#include "tests/support/test_world.h"

namespace orvale {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

Bitmap Noise(int side) {
    Bitmap picture = Bitmap::Blank(side, side);
    picture.pixels = RandomBytes(picture.pixels.size());
    return picture;
}

TEST(PictureCodec, CutsAtThePieceSize) {
    const auto split = [](std::size_t size) { return SplitAndCombine::SplitByteArray(Bytes(size), 60000); };
    EXPECT_THAT(split(60000), ElementsAre(SizeIs(60000)));
    EXPECT_THAT(split(60001), ElementsAre(SizeIs(60000), SizeIs(1)));
    EXPECT_THAT(split(150000), ElementsAre(SizeIs(60000), SizeIs(60000), SizeIs(30000)));
}

TEST(PictureCodec, EncodesAtTheQualityAskedForAndKeepsAlphaWithoutLoss) {
    const Bitmap picture = Noise(64);
    // A quality of zero or less falls back to 75 and reports a jpegSize of 0. One above 100 is
    // capped, so 130 gives the same bytes as 100.
    for (const auto& [asked, used] : {std::pair{0, 75}, {-5, 75}, {45, 45}, {130, 100}}) {
        const auto encoded = Required(SplitAndCombine::Texture2dToByteArrays(picture, 500, AlphaChannel::Drop, asked));
        const Bytes jpeg = Required(EncodeJpeg(picture, used));
        EXPECT_EQ(Required(SplitAndCombine::CombineByteArrays(encoded.pieces)), jpeg);
        EXPECT_EQ(encoded.jpegSize, asked > 0 ? std::ssize(jpeg) : 0);
    }
    const auto png = Required(SplitAndCombine::Texture2dToByteArrays(picture, 500, AlphaChannel::Keep, 45));
    EXPECT_EQ(Required(SplitAndCombine::LoadByteArrays(png.pieces)).picture.pixels, picture.pixels);
}

TEST(PictureChunk, HasBothWireForms) {
    const NetworkTextureMessage chunk{"ab", 241, 2288, {7, 8}};
    PayloadWriter writer;
    chunk.Write(writer);
    // The id and the bytes each follow a two-byte length, here 2, 0. The two numbers between them
    // vary in length: 241 becomes 241, 1 and 2288 becomes 249, 0, 0.
    EXPECT_THAT(writer.Data(), ElementsAre(2, 0, 'a', 'b', 241, 1, 249, 0, 0, 2, 0, 7, 8));
    PayloadReader reader(writer.Data());
    EXPECT_EQ(NetworkTextureMessage::Read(reader), chunk);

    EXPECT_EQ(NetworkTextureMessage::Deserialize(chunk.Serialize()), chunk);
    for (const char* key : {"messageId", "messageIndex", "messageCount", "bytes"}) {
        MessageContentMap map = chunk.Serialize();
        // A boolean is the wrong type for each of these keys, and one bad entry is enough to
        // refuse the whole map.
        map.Set(key, true);
        EXPECT_FALSE(NetworkTextureMessage::Deserialize(map)) << key;
    }
}

class Reassembly : public testing::Test, protected TestWorld {
protected:
    // Members are initialised before this body runs, so `buffer` is constructed before the
    // background jobs are provided.
    Reassembly() { world.Provide<BackgroundJobs>(world.Queue()); }

    static std::vector<NetworkTextureMessage> Chunks(const std::string& id, ByteView file) {
        const Bytes compressed = SplitAndCombine::Serialize(file);
        std::vector<NetworkTextureMessage> chunks;
        // Yields three pieces, to match the fixed count below: 100 bytes are cut at 34 into 34, 34
        // and 32. This needs at least 7 compressed bytes, as 6 would be cut at 3 into just two.
        for (Bytes& piece : SplitAndCombine::SplitByteArray(compressed, compressed.size() / 3 + 1)) {
            chunks.push_back({id, static_cast<int>(chunks.size()), 3, std::move(piece)});
        }
        return chunks;
    }

    void Feed(const std::vector<NetworkTextureMessage>& chunks) {
        for (const NetworkTextureMessage& chunk : chunks) buffer.Entry(chunk);
        ASSERT_TRUE(PumpUntil(world.Queue(), [this] { return buffer.Update(), !buffer.Decoding(); }));
    }

    const Bytes first = Required(EncodePng(Noise(8)));
    const Bytes second = Required(EncodePng(Noise(16)));
    NetworkTextureBinary buffer{1};
};

TEST_F(Reassembly, TakesPiecesInAnyOrderAndDropsAnUnfinishedPicture) {
    const auto a = Chunks("a", first);
    const auto b = Chunks("b", second);
    Feed({a[2], a[0]});
    EXPECT_FALSE(buffer.GetTexture());
    Feed({a[1]});
    EXPECT_EQ(buffer.GetTextureId(), "a");

    // The chunk of "a" makes the buffer drop the two pieces of "b" it held, so the last piece
    // cannot complete "b". The bytes decoded earlier stay available.
    Feed({b[0], b[1], a[0], b[2]});
    EXPECT_EQ(buffer.GetTextureId(), "");
    EXPECT_EQ(buffer.GetBytes(), first);

    Feed({a[0], a[1], a[2], b[0], b[1], b[2]});
    EXPECT_EQ(buffer.GetTextureId(), "b");
    EXPECT_EQ(buffer.GetTexture()->Width(), 16);
}

TEST_F(Reassembly, APictureThatIsClearedWhileItDecodesNeverShows) {
    for (const auto& chunk : Chunks("a", first)) buffer.Entry(chunk);
    buffer.Clear();
    // Adds no chunk and only pumps, so that a late result has its chance to appear.
    Feed({});
    EXPECT_FALSE(buffer.GetTexture());
}

TEST_F(Reassembly, KeepsTheLastGoodPictureWhateverAPeerSends) {
    Feed(Chunks("good", first));
    const Bytes whole = SplitAndCombine::Serialize(second);
    Bytes padded = second;
    // One byte past the limit, though the start is still a valid PNG.
    padded.resize(SplitAndCombine::kMaxInflatedSize + 1);
    const std::vector<std::vector<NetworkTextureMessage>> attacks = {
        {{"no count", 0, 0, whole}},
        {{"below", -1, 1, whole}},
        {{"beyond", 1, 1, whole}},
        {{"gap", 3, 4, {}}, {"gap", 0, 2, whole}},
        {{"not deflate", 0, 1, Bytes(40, 0xFF)}},
        {{"too long", 0, 2, whole}, {"too long", 1, 2, Bytes(SplitAndCombine::kMaxCompressedSize)}},
        Chunks("no picture", AsBytes("neither a JPEG nor a PNG")),
        Chunks("inflates too far", padded),
        Chunks("too wide", Required(EncodePng(Bitmap::Blank(5000, 1))))};
    for (const auto& chunks : attacks) {
        Feed(chunks);
        EXPECT_EQ(buffer.GetBytes(), first) << chunks[0].messageId;
    }
}

}  // namespace
}  // namespace orvale
