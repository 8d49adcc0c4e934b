#include <gtest/gtest.h>

#include "platform/crypto/account_key.h"
#include "platform/crypto/aes.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/deflate.h"
#include "platform/crypto/random.h"

namespace orvale {
namespace {

Bytes FromHex(std::string hex) {
    Bytes bytes;
    for (std::size_t index = 0; index < hex.size(); index += 2)
        bytes.push_back(std::stoi(hex.substr(index, 2), nullptr, 16));
    return bytes;
}

TEST(Aes, MatchesThePublishedVectorsForEachKeySize) {
    const Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
    const std::pair<const char*, const char*> keysAndBlocks[] = {
        {"2b7e151628aed2a6abf7158809cf4f3c", "7649abac8119b246cee98e9b12e9197d"},
        {"8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b", "4f021db243bc633d7178183a9fa071e8"},
        {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4", "f58c4c04d6e5f1ba779eabfb5f7bfbd6"},
    };
    for (const auto& [key, block] : keysAndBlocks) {
        const Bytes cipher = *AesCbcEncrypt(plain, FromHex(key), iv);
        ASSERT_EQ(cipher.size(), 32u);
        EXPECT_EQ(Bytes(cipher.begin(), cipher.begin() + 16), FromHex(block));
        EXPECT_EQ(*AesCbcDecrypt(cipher, FromHex(key), iv), plain);
    }
}

TEST(Aes, RefusesWrongSizesAndBadPadding) {
    const Bytes key(16, 1);
    const Bytes iv(16, 2);
    const Bytes cipher = *AesCbcEncrypt({}, key, iv);
    EXPECT_TRUE(AesCbcDecrypt(cipher, key, iv)->empty());
    EXPECT_FALSE(AesCbcDecrypt(cipher, Bytes(20), iv));
    EXPECT_FALSE(AesCbcDecrypt(cipher, key, Bytes(8)));
    EXPECT_FALSE(AesCbcDecrypt(cipher, key, Bytes(16, 3)));
    EXPECT_FALSE(AesCbcDecrypt(ByteView(cipher).first(15), key, iv));
    EXPECT_FALSE(AesCbcDecrypt({}, key, iv));
}

TEST(Base64, RoundTripsAndRefusesMalformedText) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"\xFB\xFF\xBF", "+/+/"}};
    for (const auto& [plain, text] : cases) {
        EXPECT_EQ(EncodeBase64(AsBytes(plain)), text);
        EXPECT_EQ(*DecodeBase64(text), ToBytes(plain));
    }
    EXPECT_EQ(*DecodeBase64(" Zm9v\r\nZg==\n"), ToBytes("foof"));
    for (const char* text : {"Zg", "Zg=", "Z===", "====", "Zg==Zg==", "Z=g=", "Zm9-", "<html/>!"}) {
        EXPECT_FALSE(DecodeBase64(text)) << text;
    }
    EXPECT_FALSE(DecodeBase64(std::string_view("Zm9v\0\0\0\0", 8)));
}

TEST(Deflate, IsRawAndBounded) {
    EXPECT_EQ(*Inflate(FromHex("cb48cdc9c90700"), 5), ToBytes("hello"));
    for (const Bytes& bytes : {Bytes(), Bytes(100'000, 7), RandomBytes(100'000)}) {
        const Bytes compressed = Deflate(bytes);
        EXPECT_EQ(*Inflate(compressed, bytes.size()), bytes);
        EXPECT_FALSE(Inflate(ByteView(compressed).first(compressed.size() - 1), bytes.size()));
    }
    EXPECT_FALSE(Inflate(Deflate(Bytes(100'000)), 99'999));
    EXPECT_FALSE(Inflate(FromHex("ffffffff"), 100));
}

TEST(AccountKey, IsTheSameForEveryMemberOfAnAccountAndNoOtherwise) {
    const AccountKey key = AccountKey::Derive("Classroom", "secret");
    const AccountKey member = AccountKey::Derive("classroom", "secret");
    EXPECT_FALSE(key.Empty());
    EXPECT_TRUE(AccountKey::Derive("classroom", "").Empty());
    EXPECT_EQ(key.Name("room"), member.Name("room"));
    EXPECT_EQ(key.PublicKey("room"), member.PublicKey("room"));
    for (const AccountKey& other : {AccountKey::Derive("classroom", "Secret"), AccountKey::Derive("other", "secret")}) {
        EXPECT_NE(other.Name("room"), key.Name("room"));
        EXPECT_NE(other.Prove("lan", AsBytes("challenge")), key.Prove("lan", AsBytes("challenge")));
    }
    EXPECT_NE(key.Name("room"), key.Name("lan"));
    EXPECT_NE(key.Prove("room", AsBytes("challenge")), key.Prove("lan", AsBytes("challenge")));
    EXPECT_NE(key.PublicKey("room"), key.PublicKey("lan"));
}

TEST(AccountKey, SignaturesHoldOnlyForTheirKeyAndMessage) {
    const AccountKey key = AccountKey::Derive("classroom", "secret");
    const Bytes publicKey = key.PublicKey("room");
    const Bytes signature = key.Sign("room", AsBytes("challenge"));
    EXPECT_TRUE(VerifySignature(publicKey, AsBytes("challenge"), signature));
    EXPECT_FALSE(VerifySignature(publicKey, AsBytes("challengf"), signature));
    EXPECT_FALSE(VerifySignature(key.PublicKey("lan"), AsBytes("challenge"), signature));
    EXPECT_FALSE(
        VerifySignature(AccountKey::Derive("classroom", "guess").PublicKey("room"), AsBytes("challenge"), signature));
    EXPECT_FALSE(VerifySignature(publicKey, AsBytes("challenge"), ByteView(signature).first(63)));
    EXPECT_FALSE(VerifySignature(Bytes(31), AsBytes("challenge"), signature));
    EXPECT_TRUE(SameDigest(signature, key.Sign("room", AsBytes("challenge"))));
    EXPECT_FALSE(SameDigest(signature, ByteView(signature).first(32)));
}

}  // namespace
}  // namespace orvale
