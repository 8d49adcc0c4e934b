#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/json_record.h"
#include "runtime/core/result.h"

namespace orvale {

// The cipher of plot files: AES-CBC under a key and IV of each plot's own. Keys, IVs and cipher texts are Base64.
namespace AESEncryption {

struct Enciphered {
    std::string text;
    std::string iv;
    std::string key;
};

// Under a fresh random key and IV.
Enciphered Encrypt(std::string_view plainText);
Result<std::string> Decrypt(std::string_view cipherText, std::string_view iv, std::string_view key);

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

    ORVALE_JSON_FIELDS(plotName, keys, ivs);
};

}  // namespace orvale
