/*
 * Holds the ciphers to vectors made with OpenSSL, and the stored records to the limits and rules
 * that reading them applies. The cipher suites share one key and IV, so the payload cipher and the
 * raw form of the plot cipher can be checked against the same vector. The batch and plot file
 * tests work on files in a temporary folder, where a plot is enciphered, written and read back
 * with its key list. The remaining tests mostly pass values straight to the record functions,
 * which give category paths, scenario folders, resource lists and write times.
 */
#include <gtest/gtest.h>

#include "content/cipher/payload_cipher.h"
#include "content/cipher/plot_cipher.h"
#include "content/records/record_limits.h"
#include "content/records/resource_authoring.h"
#include "content/records/scenario.h"
#include "content/records/write_time.h"
#include "content/resources/resource_files.h"
#include "content/storage/scenario_folder.h"
#include "platform/crypto/base64.h"
#include "platform/store/files.h"
#include "tests/support/cloud_fixture.h"
#include "tests/support/temporary_folder.h"

namespace orvale {
namespace {

// The vectors were made with: printf %s TEXT | openssl enc -aes-128-cbc -K KEY-IN-HEX -iv IV-IN-HEX -base64 -A
constexpr const char* kKey = "0123456789abcdef";
constexpr const char* kIv = "fedcba9876543210";

std::string Base64(std::string_view text) {
    return EncodeBase64(AsBytes(text));
}

TEST(PayloadCipher, AgreesWithOpenssl) {
    const PayloadCipher cipher = *PayloadCipher::Create(kKey, kIv);
    // Padding is added even to a full block: the empty text becomes one block of 16 bytes, or 24
    // characters of Base64, and the 16 bytes of the second text become 32, or 44 characters. The
    // third text has 36 bytes in UTF-8 and fills 48.
    const std::pair<const char*, const char*> vectors[] = {
        {"", "PEks7dlUzDg/PT7pPnKEhA=="},
        {"sixteen bytes...", "9Vs2ECsku5/otaXbcMuSWLQabKnHtfrTlLu6rrJAWiE="},
        {"Scenarios/安全/s1/[plot]/main.json", "ndS+S9uI4X89CvjqfnOSWosoRgrGNDFxHINvH39I3QEvtOjdokwrnQKLzz6CtKbj"},
    };
    for (const auto& [plain, enciphered] : vectors) {
        EXPECT_EQ(cipher.Encrypt(plain), enciphered);
        EXPECT_EQ(cipher.Decrypt(enciphered).ValueOr("failed"), plain);
    }
}

TEST(PayloadCipher, RefusesWhatItCannotRead) {
    const PayloadCipher cipher = *PayloadCipher::Create(kKey, kIv);
    EXPECT_FALSE(cipher.Decrypt("not Base64!"));
    // Twelve bytes are valid Base64 but no whole number of 16-byte blocks.
    EXPECT_FALSE(cipher.Decrypt(Base64("half a block")));
    EXPECT_FALSE(cipher.Decrypt(PayloadCipher::Create(kIv, kIv)->Encrypt("under another key")));
    // A cipher made without a key has to refuse too, rather than give some text back.
    EXPECT_FALSE(PayloadCipher().Decrypt(cipher.Encrypt("text")));
    EXPECT_FALSE(PayloadCipher::Create("short", kIv));
}

TEST(PlotCipher, ReadsOpensslUnderKeysOfEachLength) {
    // Decrypt takes the IV before the key. Both are strings, so a swap would still compile.
    const auto decipher = [](const char* text, std::string_view key, std::string_view iv = kIv) {
        return AESEncryption::Decrypt(text, Base64(iv), Base64(key)).ValueOr("failed");
    };
    const char* underShortKey = "qDX1Wqwxa6jR+VVkEGvqw2lD+Io5wuhGpdzJlMXa5ks=";
    EXPECT_EQ(decipher(underShortKey, kKey), R"({"plotId":"導入"})");
    EXPECT_EQ(decipher("WvAaHezejeDVJJZLbi4cpg==", std::string(kKey) + kKey), "{}")
        << "AES-256, with a byte-order mark";
    // Twenty bytes are none of the AES key lengths of 16, 24 and 32. The text is one that
    // deciphers above, so the key alone causes the refusal.
    EXPECT_EQ(decipher(underShortKey, "twenty bytes of key."), "failed");
    EXPECT_EQ(decipher(underShortKey, kKey, "short iv"), "failed");
}

TEST(PlotCipher, AByteOrderMarkDecidesTheEncoding) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the zero bytes, at which a plain literal would end. In the second case a
    // lone high surrogate and an odd last byte each read as U+FFFD. The third starts with FF FE
    // like the first, but the two zeros that follow make it UTF-32, so the longer mark has to win:
    // 00 F6 01 00 is U+1F600.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"\xFF\xFE{\0\x0E\x5C\x3D\xD8\x00\xDE"sv, "{導😀"},
        {"\xFE\xFF\0{\0\xE9\xD8\x3D\0"sv, "{é\uFFFD\uFFFD"},
        {"\xFF\xFE\0\0\0\xF6\x01\0"sv, "😀"},
    };
    for (const auto& [stored, read] : cases) {
        const auto [text, iv, key] = AESEncryption::Encrypt(stored);
        EXPECT_EQ(AESEncryption::Decrypt(text, iv, key).ValueOr("failed"), read);
    }
}

TEST(PlotCipher, TakesRawKeysWithTheirSizes) {
    const Bytes cipher = *AESEncryption::AesEncrypt(AsBytes("sixteen bytes..."), 128, 128, kIv, kKey);
    EXPECT_EQ(EncodeBase64(cipher), "9Vs2ECsku5/otaXbcMuSWLQabKnHtfrTlLu6rrJAWiE=");
    EXPECT_EQ(AsText(*AESEncryption::AesDecrypt(cipher, 128, 128, kIv, kKey)), "sixteen bytes...");
    // The text, IV and key are those that worked above; one size differs in each call, so the size
    // alone is refused.
    EXPECT_FALSE(AESEncryption::AesDecrypt(cipher, 128, 256, kIv, kKey));
    EXPECT_FALSE(AESEncryption::AesDecrypt(cipher, 100, 128, kIv, kKey));
}

TEST(PlotCipher, TheBatchGivesEachPlotItsOwnKey) {
    const TemporaryFolder folder;
    // Not in alphabetical order, which shows that the key list keeps the order it was given.
    const std::vector<std::string> plots = {"b", "a"};
    for (const std::string& plot : plots) ASSERT_TRUE(WriteFile(folder / "in" / (plot + ".json"), "same text"));
    ASSERT_TRUE(AESEncryption::Execute(folder / "in", plots, folder / "out"));

    PlotKey keyList = *ReadRecord<PlotKey>(*ReadTextFile(folder / "out/plotKey.json"));
    const std::string cipherText = *ReadTextFile(folder / "out/cipher/a.json");
    EXPECT_EQ(keyList.plotName, plots);
    EXPECT_NE(cipherText, *ReadTextFile(folder / "out/cipher/b.json"));
    EXPECT_EQ(keyList.Decipher("a", cipherText).ValueOr("failed"), "same text");
    EXPECT_EQ(*ReadTextFile(folder / "out/end/a.json"), "same text");

    EXPECT_FALSE(keyList.Decipher("unlisted", cipherText));
    // The name "a", at index 1, is still listed but has no key now, so the lookup has to fail
    // instead of reading past the end.
    keyList.keys.pop_back();
    EXPECT_FALSE(keyList.Decipher("a", cipherText));
}

// A plot file, or a text of a plot, longer than its limit fails that plot as a damaged one does.
TEST(PlotFile, IsReadWithinItsLimits) {
    const TemporaryFolder folder;
    PlotKey keys;
    const std::string commands = R"([{"kind":"set_flag","time":0,"args":[")" + std::string(600, 'a') + R"("]}])";
    ASSERT_TRUE(WriteFile(folder / "p.json", keys.Encipher("p", PlotText("p", commands))));
    RecordLimits limits;
    EXPECT_TRUE(ReadPlot(folder / "p.json", keys, limits));
    // One less than the 600 letters of the longest text.
    limits.plotText = 599;
    EXPECT_FALSE(ReadPlot(folder / "p.json", keys, limits));
    // Assigning the whole record puts the text limit back to its default, so here it is the length
    // of the file that fails.
    limits = {.plotFile = 600};
    EXPECT_FALSE(ReadPlot(folder / "p.json", keys, limits));
}

TEST(ScenarioRecord, GivesItsCategoryPath) {
    // A slash inside a name is dropped, so that one name stays one folder, while an empty name
    // still adds its own slash.
    const std::pair<std::vector<JsonScenarioCategory>, const char*> cases[] = {
        {{}, "NoCategory/"}, {{{"A"}, {"B"}}, "A/B/"}, {{{"x/y"}}, "xy/"}, {{{"A"}, {""}}, "A//"}};
    for (const auto& [categories, path] : cases) {
        EXPECT_EQ(ScenarioCategory::CategoryPath({.categories = categories}), path);
    }
}

TEST(ScenarioRecord, NoIdLeadsOutOfTheRoot) {
    const auto folder = [](std::string category, std::string id) {
        return ScenarioFolder({.id = id, .categories = {{category}}}, "/root").ValueOr("refused");
    };
    EXPECT_EQ(folder("安全 [1]", "s1"), "/root/安全 [1]/s1");
    EXPECT_EQ(folder("", "s1"), "/root/s1");
    // Without its slash this name becomes two dots, the parent folder, so it has to be judged
    // after the slash is dropped.
    EXPECT_EQ(folder("./.", "s1"), "refused");
    for (const char* id : {"..", "a/b", ""}) EXPECT_EQ(folder("a", id), "refused") << id;
}

TEST(ScenarioRecord, ALayoutIsOpaqueUnlessItSaysOtherwise) {
    const JsonScenario scenario = *ReadRecord<JsonScenario>(R"({"id":"s1","freeUnique":{"width":4,"height":3}})");
    EXPECT_FALSE(scenario.fixedEightSide);
    EXPECT_EQ(scenario.freeUnique.value().alpha, 1);
}

TEST(ResourceList, KeepsTheStoredFormOfAMovie) {
    const std::string text = R"({"plots":[],"sprites":[],"textures":[],"sounds":[],"movies":[{"movie_name":"m.mp4",)"
                             R"("movie_id":"m","movie_lastWriteTime":"-1","movie_path":"a","movie_path2D":"b",)"
                             R"("url_2d":2,"url_pano":7}]})";
    const JsonResource list = *ReadRecord<JsonResource>(text);
    EXPECT_EQ(list.movies.at(0).url_2d, DownloadURL::Other);
    // The number 7 and the write time of -1 come back as they were stored, and the fields keep
    // their order.
    EXPECT_EQ(WriteRecord(list), text);
}

TEST(ResourceList, IsNarrowedToTheFilesThatAreThere) {
    const TemporaryFolder folder;
    ASSERT_TRUE(WriteFile(folder / "[plot]/kept.json", "text"));
    // The sound's name would lead to a file that exists. Its removal shows that a name may not
    // climb out of its own folder.
    const JsonResource list = CheckResource(
        {.plots = {{"gone"}, DescribePlot(folder / "[plot]/kept.json")}, .sounds = {{"../[plot]/kept.json"}}},
        folder.Path());
    ASSERT_EQ(list.plots.size(), 1u);
    EXPECT_TRUE(ParseWriteTime(list.plots[0].plot_lastWriteTime));
    EXPECT_TRUE(list.sounds.empty());
}

TEST(WriteTime, OrdersByTimeAndNotByText) {
    // As text, the 9 of 9:04 would sort after the 1 of 10:00.
    EXPECT_LT(ParseWriteTime("2026/03/05 9:04:27").value(), ParseWriteTime("2026/03/05 10:00:00").value());
    for (const char* text : {"-1", "", "2026/02/30 9:00:00", "2026/03/05 24:00:00", "2026/03/05 9:04:27 x"}) {
        EXPECT_FALSE(ParseWriteTime(text)) << text;
    }
}

}  // namespace
}  // namespace orvale
