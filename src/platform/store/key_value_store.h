#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "runtime/core/result.h"

namespace orvale {

// Small settings that outlast the process, in one JSON file. Not for secrets: see ProtectedStorage. Main loop only.
class KeyValueStore {
public:
    // A missing or damaged file gives an empty store.
    explicit KeyValueStore(std::filesystem::path file);
    // Saves.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool HasKey(const std::string& key) const;
    // A key that is missing or holds another type gives the fallback.
    std::string GetString(const std::string& key, std::string fallback = {}) const;
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;

    void SetString(const std::string& key, std::string value);
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void DeleteKey(const std::string& key);

    // Writes the changes, if there are any. A failure is logged, and the changes stay due.
    bool Save();

private:
    std::filesystem::path file;
    nlohmann::json values = nlohmann::json::object();
    nlohmann::json saved = values;
};

}  // namespace orvale
