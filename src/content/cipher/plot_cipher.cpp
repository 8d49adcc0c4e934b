/*
 * Enciphers plot texts, each under a key and IV of its own, and finds those again by the plot's
 * name. PlotKey::Encipher obtains the cipher text from AESEncryption::Encrypt and files the Base64
 * key and IV in its parallel lists; Decipher looks up the position and hands both back to
 * AESEncryption::Decrypt. The consuming variants take the same path but release the Base64 text
 * midway. Execute drives a batch through one PlotKey, deciphering each text again as a check
 * before it writes anything for that plot.
 */
#include "content/cipher/plot_cipher.h"

#include <algorithm>

#include "platform/crypto/aes.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/random.h"
#include "platform/store/files.h"
#include "platform/store/safe_path.h"
#include "runtime/core/log.h"
#include "runtime/core/strings.h"
#include "runtime/core/text_encoding.h"

namespace orvale {
namespace {

constexpr int kBitsPerByte = 8;

Result<> EncipherFile(const std::filesystem::path& plotFolder, const std::string& plotId,
                      const std::filesystem::path& outputRoot, PlotKey& keyList) {
    const auto source = SafePath(plotFolder, plotId + ".json");
    if (!source) return source.Failure();
    const Result<std::string> plain = ReadTextFile(*source);
    if (!plain) return plain.Failure();
    Log::Debug("path : {}", source->string());

    const std::string cipher = keyList.Encipher(plotId, *plain);
    // Encipher has just appended this plot's entry, so back() is its key and IV. Nothing may be
    // added to the list between the two calls.
    const Result<std::string> check = AESEncryption::Decrypt(cipher, keyList.ivs.back(), keyList.keys.back());
    if (!check) return check.Failure();

    for (const auto& [folder, text] : {std::pair{"plain", &*plain}, {"cipher", &cipher}, {"end", &*check}}) {
        if (Result<> written = WriteFile(outputRoot / folder / source->filename(), *text); !written) return written;
    }
    return {};
}

// The Base64 already decoded, deciphered in place.
Result<std::string> Deciphered(Result<Bytes> decoded, const AESEncryption::Cipher& cipher) {
    // Both callers pass their decoding result on unchecked and leave a Base64 failure to this
    // line.
    if (!decoded) return decoded.Failure();
    if (Result<> deciphered = AesCbcDecryptInPlace(*decoded, cipher.key, cipher.iv); !deciphered) {
        return deciphered.Failure();
    }
    return DecodeText(AsText(*decoded));
}

}  // namespace

AESEncryption::Cipher AESEncryption::Create() {
    // 128 bits / 8 gives 16 random bytes for each.
    return {.iv = RandomBytes(BLOCK_SIZE / kBitsPerByte), .key = RandomBytes(KEY_SIZE / kBitsPerByte)};
}

// Checks the Base64 only, not the lengths. A 16-byte key arrives as 24 characters, the last two of
// them padding.
Result<AESEncryption::Cipher> AESEncryption::Create(std::string_view iv, std::string_view key) {
    Result<Bytes> ivBytes = DecodeBase64(iv);
    Result<Bytes> keyBytes = DecodeBase64(key);
    if (!ivBytes || !keyBytes) return Error{"a plot's key or IV is not Base64"};
    return Cipher{.iv = *std::move(ivBytes), .key = *std::move(keyBytes)};
}

AESEncryption::Enciphered AESEncryption::Encrypt(std::string_view plainText) {
    // The names bind by position, iv before key as Cipher declares them. Both are Bytes, so a
    // swapped order would still compile.
    const auto [iv, key] = Create();
    // The result is dereferenced unchecked, which relies on Create() giving sizes that AES knows.
    // A KEY_SIZE other than 128, 192 or 256 would break that.
    return {EncodeBase64(*AesCbcEncrypt(AsBytes(plainText), key, iv)), EncodeBase64(iv), EncodeBase64(key)};
}

Result<std::string> AESEncryption::Decrypt(std::string_view cipherText, std::string_view iv, std::string_view key) {
    const Result<Cipher> cipher = Create(iv, key);
    if (!cipher) return cipher.Failure();
    // A text file may open with a byte-order mark, which is no part of the Base64 alphabet, so it
    // is taken off before decoding.
    return Deciphered(DecodeBase64(WithoutByteOrderMark(cipherText)), *cipher);
}

Result<std::string> AESEncryption::DecryptConsuming(std::string cipherText, std::string_view iv, std::string_view key) {
    const Result<Cipher> cipher = Create(iv, key);
    if (!cipher) return cipher.Failure();
    Result<Bytes> decoded = DecodeBase64(WithoutByteOrderMark(cipherText));
    // Base64 takes four characters for three bytes: a cipher of 30 MB comes as 40 MB of text,
    // which is released here before the plain text is built.
    std::string().swap(cipherText);
    return Deciphered(std::move(decoded), *cipher);
}

Result<AESEncryption::Cipher> AESEncryption::GetAesManager(int keySize, int blockSize, std::string_view iv,
                                                           std::string_view key) {
    if (blockSize != BLOCK_SIZE) return Fail("AES has no block of {} bits", blockSize);
    if (keySize != 128 && keySize != 192 && keySize != 256) return Fail("AES has no key of {} bits", keySize);
    // The characters are taken as they stand, without the Base64 decoding of Create(iv, key): a
    // text of 16 characters is a key of 16 bytes.
    return Cipher{.iv = Bytes(iv.begin(), iv.end()), .key = Bytes(key.begin(), key.end())};
}

Result<Bytes> AESEncryption::AesEncrypt(ByteView byteText, int aesKeySize, int aesBlockSize, std::string_view aesIv,
                                        std::string_view aesKey) {
    const Result<Cipher> cipher = GetAesManager(aesKeySize, aesBlockSize, aesIv, aesKey);
    return cipher ? AesCbcEncrypt(byteText, cipher->key, cipher->iv) : cipher.Failure();
}

Result<Bytes> AESEncryption::AesDecrypt(ByteView byteText, int aesKeySize, int aesBlockSize, std::string_view aesIv,
                                        std::string_view aesKey) {
    const Result<Cipher> cipher = GetAesManager(aesKeySize, aesBlockSize, aesIv, aesKey);
    return cipher ? AesCbcDecrypt(byteText, cipher->key, cipher->iv) : cipher.Failure();
}

Result<> AESEncryption::Execute(const std::filesystem::path& plotFolder, std::span<const std::string> plotIds,
                                const std::filesystem::path& outputRoot) {
    // One list gathers the keys of the whole batch, in the order of `plotIds`.
    PlotKey keyList;
    for (const std::string& plotId : plotIds) {
        if (Result<> done = EncipherFile(plotFolder, plotId, outputRoot, keyList); !done) return done;
    }
    // Written last: the first plot to fail ends the batch, and the files already written then get
    // no new key list.
    return WriteFile(outputRoot / "plotKey.json", WriteRecord(keyList));
}

std::string PlotKey::Encipher(std::string plotId, std::string_view plainText) {
    AESEncryption::Enciphered plot = AESEncryption::Encrypt(plainText);
    // The three lists must grow together, since one index serves the name, the key and the IV.
    plotName.push_back(std::move(plotId));
    keys.push_back(std::move(plot.key));
    ivs.push_back(std::move(plot.iv));
    // A member of a local is not moved by a plain return, so std::move spares a copy of the whole
    // text.
    return std::move(plot.text);
}

// Looks at the names alone, so a listed plot can still fail to decipher if the other two lists are
// shorter.
bool PlotKey::Lists(std::string_view plotId) const {
    return std::ranges::find(plotName, plotId) != plotName.end();
}

Result<std::string> PlotKey::Decipher(std::string_view plotId, std::string_view cipherText) const {
    const Result<std::size_t> position = KeyPosition(plotId);
    if (!position) return position.Failure();
    return AESEncryption::Decrypt(cipherText, ivs[*position], keys[*position]);
}

Result<std::string> PlotKey::DecipherConsuming(std::string_view plotId, std::string cipherText) const {
    const Result<std::size_t> position = KeyPosition(plotId);
    if (!position) return position.Failure();
    return AESEncryption::DecryptConsuming(std::move(cipherText), ivs[*position], keys[*position]);
}

Result<std::size_t> PlotKey::KeyPosition(std::string_view plotId) const {
    const std::size_t position = std::ranges::find(plotName, plotId) - plotName.begin();
    // An unknown name yields plotName.size(), which is never below the minimum, so one test covers
    // both a missing name and a missing key. With 3 names, 2 keys and 3 IVs, positions 0 and 1
    // pass, while position 2 and the unknown name's 3 are refused.
    if (position >= std::min({plotName.size(), keys.size(), ivs.size()})) {
        return Fail("the key list has no key for the plot {}", plotId);
    }
    return position;
}

}  // namespace orvale
