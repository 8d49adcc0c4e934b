/*
 * Keeps the settings as one JSON object in memory and writes the whole of it when it differs from
 * what was last read or written. The setters change `values` alone; Save, which the destructor
 * also calls, brings the file and then `saved` up to date.
 */
#include "platform/store/key_value_store.h"

#include "platform/store/files.h"
#include "runtime/core/log.h"

namespace orvale {

KeyValueStore::KeyValueStore(std::filesystem::path path) : file(std::move(path)) {
    if (!FileExists(file)) return;
    auto stored = nlohmann::json::parse(ReadTextFile(file).ValueOr(""), nullptr, /*allow_exceptions=*/false);
    if (stored.is_object()) {
        saved = values = std::move(stored);
    } else {
        // `values` and `saved` both stay empty, so the damaged file is left as it is until a
        // setting is made.
        Log::Warning("The settings in {} cannot be read; starting without them", file.string());
    }
}

KeyValueStore::~KeyValueStore() {
    Save();
}

bool KeyValueStore::HasKey(const std::string& key) const {
    return values.contains(key);
}

std::string KeyValueStore::GetString(const std::string& key, std::string fallback) const {
    // On a const object, operator[] requires that the key exists, so HasKey comes first.
    return HasKey(key) && values[key].is_string() ? values[key].get<std::string>() : std::move(fallback);
}

int KeyValueStore::GetInt(const std::string& key, int fallback) const {
    return HasKey(key) && values[key].is_number_integer() ? values[key].get<int>() : fallback;
}

float KeyValueStore::GetFloat(const std::string& key, float fallback) const {
    // A number from SetInt is no float and gives the fallback, while SetFloat(2) is written as 2.0
    // and read back as a float.
    return HasKey(key) && values[key].is_number_float() ? values[key].get<float>() : fallback;
}

void KeyValueStore::SetString(const std::string& key, std::string value) {
    values[key] = std::move(value);
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    values[key] = value;
}

void KeyValueStore::SetFloat(const std::string& key, float value) {
    values[key] = value;
}

void KeyValueStore::DeleteKey(const std::string& key) {
    values.erase(key);
}

bool KeyValueStore::Save() {
    if (values == saved) return true;
    // Text that is not valid UTF-8 would make dump throw; its bad bytes are replaced instead.
    const std::string text = values.dump(2, ' ', /*ensure_ascii=*/false, nlohmann::json::error_handler_t::replace);
    if (const auto written = WriteFile(file, text, FileAccess::OwnerOnly); !written) {
        Log::Error("The settings were not saved: {}", written.Failure().message);
        return false;
    }
    saved = values;
    return true;
}

}  // namespace orvale
