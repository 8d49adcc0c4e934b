#include "tools/cloud/site.h"

#include "platform/crypto/base64.h"
#include "platform/crypto/random.h"
#include "platform/store/files.h"

namespace orvale::cloud {
namespace {

constexpr std::string_view kSiteFile = "site.json";

std::string SixteenRandomCharacters() {
    return EncodeBase64(RandomBytes(12));
}

}  // namespace

int& Trainee::PositionIn(const std::string& pack) {
    Progress* found = FindBy(progress, &Progress::pack, pack);
    return (found ? *found : progress.emplace_back(Progress{pack})).position;
}

Result<Site> Site::Open(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kSiteFile;
    if (!FileExists(file)) {
        const Site site{.key = SixteenRandomCharacters(), .iv = SixteenRandomCharacters(), .secret = RandomHex(32)};
        if (const Result<> saved = site.Save(folder); !saved) return saved.Failure();
        return site;
    }

    const Result<std::string> text = ReadTextFile(file);
    if (!text) return text.Failure();
    Result<Site> site = ReadRecord<Site>(*text);
    if (!site) return Fail("{}: {}", file.string(), site.Failure().message);
    if (const auto cipher = PayloadCipher::Create(site->key, site->iv); !cipher) {
        return Fail("{}: {}", file.string(), cipher.Failure().message);
    }
    return site;
}

Result<> Site::Save(const std::filesystem::path& folder) const {
    const std::string text = ToJson(*this).dump(2, ' ', false, Json::error_handler_t::replace);
    return WriteFile(folder / kSiteFile, text + '\n', FileAccess::OwnerOnly);
}

Account& Site::Enrol(const std::string& name, std::string_view password) {
    Account* account = FindBy(accounts, &Account::name, name);
    if (!account) account = &accounts.emplace_back(Account{.id = static_cast<int>(accounts.size()) + 1, .name = name});
    account->password = Cipher().Encrypt(password);
    return *account;
}

}  // namespace orvale::cloud
