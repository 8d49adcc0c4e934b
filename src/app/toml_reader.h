#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/result.h"

namespace orvale {

// Reads typed values out of a TOML document by their dotted keys. A key that is absent leaves its value alone. The
// first fault is kept for Finish, so reading needs no checks in between.
class TomlReader {
public:
    // Says what is wrong with a text, or succeeds.
    using Check = std::function<Result<>(const std::string&)>;

    static Result<std::unique_ptr<TomlReader>> Parse(std::string_view text);
    ~TomlReader();

    bool Has(const std::string& key) const;
    // It must be there and, if it is text, not be empty.
    void Require(const std::string& key);

    // Empty text is not checked.
    void Read(const std::string& key, std::string& value, const Check& check = nullptr);
    void Read(const std::string& key, std::vector<std::string>& values, std::size_t most = SIZE_MAX);
    // A table whose names are free, each with a list of texts that is not empty.
    void Read(const std::string& key, std::map<std::string, std::vector<std::string>>& lists);
    void Read(const std::string& key, bool& value);
    void Read(const std::string& key, int& value, int least, int most);
    void ReadPort(const std::string& key, std::uint16_t& port);
    // The names are in the order of the enumeration.
    template <class Enumeration>
    void ReadChoice(const std::string& key, Enumeration& value, std::initializer_list<const char*> names) {
        value = static_cast<Enumeration>(Choose(key, static_cast<int>(value), names));
    }

    // Fails for a key that nobody has read, or else with the first fault.
    Result<> Finish() const;

private:
    struct Document;

    explicit TomlReader(std::unique_ptr<Document> document);
    int Choose(const std::string& key, int fallback, std::initializer_list<const char*> names);

    std::unique_ptr<Document> document;
};

}  // namespace orvale
