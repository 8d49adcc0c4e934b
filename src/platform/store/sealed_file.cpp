#include "platform/store/sealed_file.h"

#include "platform/crypto/aes.h"
#include "platform/crypto/random.h"
#include "platform/store/files.h"

// The file is the IV followed by the cipher text.
namespace orvale {
namespace {

constexpr std::size_t kKeySize = 32;

std::filesystem::path KeyFileOf(std::filesystem::path file) {
    return file.replace_extension(".key");
}

Result<Bytes> ReadOrMakeKey(const std::filesystem::path& keyFile) {
    if (FileSize(keyFile).ValueOr(0) == kKeySize) return ReadFile(keyFile);
    Bytes key = RandomBytes(kKeySize);
    if (auto written = WriteFile(keyFile, key, FileAccess::OwnerOnly); !written) return written.Failure();
    return key;
}

}  // namespace

Result<std::string> ReadSealedFile(const std::filesystem::path& file) {
    const auto key = ReadFile(KeyFileOf(file), kKeySize);
    if (!key) return key.Failure();
    const auto sealed = ReadFile(file);
    if (!sealed) return sealed.Failure();
    if (sealed->size() < kAesBlockSize) return Fail("{} is cut short", file.string());

    const ByteView content = *sealed;
    const auto plain = AesCbcDecrypt(content.subspan(kAesBlockSize), *key, content.first(kAesBlockSize));
    if (!plain) return plain.Failure();
    return std::string(AsText(*plain));
}

Result<> WriteSealedFile(const std::filesystem::path& file, std::string_view text) {
    const auto key = ReadOrMakeKey(KeyFileOf(file));
    if (!key) return key.Failure();
    const Bytes iv = RandomBytes(kAesBlockSize);
    auto sealed = AesCbcEncrypt(AsBytes(text), *key, iv);
    if (!sealed) return sealed.Failure();
    sealed->insert(sealed->begin(), iv.begin(), iv.end());
    return WriteFile(file, *sealed, FileAccess::OwnerOnly);
}

}  // namespace orvale
