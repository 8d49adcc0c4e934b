#include "content/cipher/plot_cipher.h"

#include <algorithm>

#include "platform/crypto/aes.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/random.h"
#include "platform/store/files.h"
#include "platform/store/safe_path.h"
#include "runtime/core/strings.h"

namespace orvale {
namespace {

constexpr std::size_t kKeySize = 16;

Result<> EncipherFile(const std::filesystem::path& plotFolder, const std::string& plotId,
                      const std::filesystem::path& outputRoot, PlotKey& keyList) {
    const auto source = SafePath(plotFolder, plotId + ".json");
    if (!source) return source.Failure();
    const Result<std::string> plain = ReadTextFile(*source);
    if (!plain) return plain.Failure();

    const std::string cipher = keyList.Encipher(plotId, *plain);
    const Result<std::string> check = AESEncryption::Decrypt(cipher, keyList.ivs.back(), keyList.keys.back());
    if (!check) return check.Failure();

    for (const auto& [folder, text] : {std::pair{"plain", &*plain}, {"cipher", &cipher}, {"end", &*check}}) {
        if (Result<> written = WriteFile(outputRoot / folder / source->filename(), *text); !written) return written;
    }
    return {};
}

}  // namespace

AESEncryption::Enciphered AESEncryption::Encrypt(std::string_view plainText) {
    const Bytes key = RandomBytes(kKeySize);
    const Bytes iv = RandomBytes(kAesBlockSize);
    return {EncodeBase64(*AesCbcEncrypt(AsBytes(plainText), key, iv)), EncodeBase64(iv), EncodeBase64(key)};
}

Result<std::string> AESEncryption::Decrypt(std::string_view cipherText, std::string_view iv, std::string_view key) {
    const Result<Bytes> cipherBytes = DecodeBase64(WithoutByteOrderMark(cipherText));
    const Result<Bytes> ivBytes = DecodeBase64(iv);
    const Result<Bytes> keyBytes = DecodeBase64(key);
    if (!cipherBytes) return cipherBytes.Failure();
    if (!ivBytes || !keyBytes) return Error{"a plot's key or IV is not Base64"};

    const Result<Bytes> plain = AesCbcDecrypt(*cipherBytes, *keyBytes, *ivBytes);
    if (!plain) return plain.Failure();
    return std::string(WithoutByteOrderMark(AsText(*plain)));
}

Result<> AESEncryption::Execute(const std::filesystem::path& plotFolder, std::span<const std::string> plotIds,
                                const std::filesystem::path& outputRoot) {
    PlotKey keyList;
    for (const std::string& plotId : plotIds) {
        if (Result<> done = EncipherFile(plotFolder, plotId, outputRoot, keyList); !done) return done;
    }
    return WriteFile(outputRoot / "plotKey.json", WriteRecord(keyList));
}

std::string PlotKey::Encipher(std::string plotId, std::string_view plainText) {
    AESEncryption::Enciphered plot = AESEncryption::Encrypt(plainText);
    plotName.push_back(std::move(plotId));
    keys.push_back(std::move(plot.key));
    ivs.push_back(std::move(plot.iv));
    return std::move(plot.text);
}

bool PlotKey::Lists(std::string_view plotId) const {
    return std::ranges::find(plotName, plotId) != plotName.end();
}

Result<std::string> PlotKey::Decipher(std::string_view plotId, std::string_view cipherText) const {
    const std::size_t position = std::ranges::find(plotName, plotId) - plotName.begin();
    if (position >= std::min({plotName.size(), keys.size(), ivs.size()})) {
        return Fail("the key list has no key for the plot {}", plotId);
    }
    return AESEncryption::Decrypt(cipherText, ivs[position], keys[position]);
}

}  // namespace orvale
