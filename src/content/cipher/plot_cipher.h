#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/bytes.h"
#include "runtime/core/json_record.h"
#include "runtime/core/result.h"

namespace orvale {

// The cipher of plot files: AES-CBC under a key and IV of each plot's own. Keys, IVs and cipher texts are Base64.
namespace AESEncryption {

// In bits.
inline constexpr int BLOCK_SIZE = 128;
inline constexpr int KEY_SIZE = 128;

// Sizes that AES does not know are refused when it is used.
struct Cipher {
    Bytes iv;
    Bytes key;
};

// With a fresh random key and IV.
Cipher Create();
Result<Cipher> Create(std::string_view iv, std::string_view key);

struct Enciphered {
    std::string text;
    std::string iv;
    std::string key;
};

// Under a fresh random key and IV.
Enciphered Encrypt(std::string_view plainText);
// A byte-order mark decides the plain text's encoding; it is returned as UTF-8.
Result<std::string> Decrypt(std::string_view cipherText, std::string_view iv, std::string_view key);
// Lets go of the text as soon as it can, for a large plot.
Result<std::string> DecryptConsuming(std::string cipherText, std::string_view iv, std::string_view key);

// The same cipher over raw bytes: the bytes of the texts are the key and the IV, and the sizes are in bits. The key's
// own length selects the variant of AES.
inline Cipher GetAesManager() {
    return Create();
}
Result<Cipher> GetAesManager(int keySize, int blockSize, std::string_view iv, std::string_view key);
Result<Bytes> AesEncrypt(ByteView byteText, int aesKeySize, int aesBlockSize, std::string_view aesIv,
                         std::string_view aesKey);
Result<Bytes> AesDecrypt(ByteView byteText, int aesKeySize, int aesBlockSize, std::string_view aesIv,
                         std::string_view aesKey);

// The authoring batch. For each plot, "<id>.json" of `plotFolder` is written below `outputRoot` as it is into "plain",
// enciphered into "cipher" and deciphered again into "end"; the key list goes to "plotKey.json".
Result<> Execute(const std::filesystem::path& plotFolder, std::span<const std::string> plotIds,
                 const std::filesystem::path& outputRoot);

}  // namespace AESEncryption

// A scenario's "PlotKey.json". The three lists run in parallel.
struct PlotKey {
    std::vector<std::string> plotName;
    std::vector<std::string> keys;
    std::vector<std::string> ivs;

    // Lists the plot with a fresh key and returns the text of its file.
    std::string Encipher(std::string plotId, std::string_view plainText);
    bool Lists(std::string_view plotId) const;
    // Uses the first entry of that name.
    Result<std::string> Decipher(std::string_view plotId, std::string_view cipherText) const;
    // Lets go of the text as soon as it can, for a large plot.
    Result<std::string> DecipherConsuming(std::string_view plotId, std::string cipherText) const;

    ORVALE_JSON_FIELDS(plotName, keys, ivs);

private:
    Result<std::size_t> KeyPosition(std::string_view plotId) const;
};

}  // namespace orvale
