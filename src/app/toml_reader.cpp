/*
 * Parses a TOML text and hands out typed values while keeping account of which keys were asked
 * for. Every Read goes through Document::Take, which notes the key and its parent tables even if
 * the text lacks them. Finish compares that record with the whole document, so all reads must come
 * before it. A bad value does not interrupt reading; the first complaint waits in the document
 * until Finish.
 */
#include "app/toml_reader.h"

#include <toml++/toml.h>

#include <algorithm>
#include <optional>
#include <set>

#include "runtime/core/strings.h"

namespace orvale {
namespace {

// The dotted key that is being set on that line, as far as broken text tells; never any of its value.
std::string KeyOnLine(std::string_view text, std::size_t number) {
    std::string table;
    std::string key;
    const std::vector<std::string> lines = Split(text, "\n");
    // Line numbers count from 1, so this covers the faulty line itself; the minimum guards against
    // a number beyond the last line. For "[lan]" followed by a broken "port = " the result is
    // "lan.port".
    for (std::size_t i = 0; i < std::min(number, lines.size()); ++i) {
        const std::string_view line = Trim(lines[i]);
        if (line.starts_with('[')) {
            // The header also becomes the key, so a fault in the header line names the table. If
            // the bracket is never closed, the rest of the line is taken.
            key = table = Trim(line.substr(1, line.find(']') - 1));
        } else if (!line.empty() && !line.starts_with('#') && !line.starts_with('"')) {
            key = (table.empty() ? "" : table + ".") + std::string(line.substr(0, line.find_first_of("= \t\":")));
        }
    }
    return key;
}

std::optional<std::vector<std::string>> TextsOf(const toml::node& node) {
    const toml::array* array = node.as_array();
    // The library calls an empty array not homogeneous, so it is let through explicitly. The check
    // also guarantees that as_string below is never null.
    if (!array || !(array->empty() || array->is_homogeneous(toml::node_type::string))) return std::nullopt;
    std::vector<std::string> texts;
    for (const toml::node& element : *array) texts.push_back(element.as_string()->get());
    return texts;
}

}  // namespace

struct TomlReader::Document {
    toml::table root;
    std::set<std::string> keys;
    std::set<std::string> tables;
    std::optional<Error> fault;

    const toml::node* Take(const std::string& key) {
        // Noted before the lookup, so an absent key still counts as known.
        keys.insert(key);
        // Records each parent table: "a.b.c" adds "a" and "a.b".
        for (auto dot = key.find('.'); dot != key.npos; dot = key.find('.', dot + 1)) tables.insert(key.substr(0, dot));
        return root.at_path(key).node();
    }

    void Complain(const std::string& key, std::string_view complaint) {
        // Later complaints are dropped.
        if (!fault) fault = Fail("{}: {}", key, complaint);
    }

    Result<> CheckKeys(const toml::table& table, const std::string& prefix) const {
        for (const auto& [name, node] : table) {
            const std::string key = prefix + ReplaceAll(name.str(), "\n", " ");
            // A quoted name with a dot in it is refused, since "a.b" at the root would otherwise
            // pass for the key b in table a.
            const bool known = !Contains(name.str(), ".") && (keys.contains(key) || tables.contains(key));
            if (!known) return Fail("{}: unknown key", key);
            // A key that was read is not searched further. This is what lets a table with free
            // names through.
            if (keys.contains(key)) continue;
            // After a read of "lan.port", the text "lan = 5" ends up here: lan is known as a table
            // but is a number.
            if (!node.is_table()) return Fail("{}: must be a table", key);
            if (Result<> below = CheckKeys(*node.as_table(), key + "."); !below) return below;
        }
        return {};
    }
};

Result<std::unique_ptr<TomlReader>> TomlReader::Parse(std::string_view text) {
    try {
        // The constructor is private, so make_unique could not call it.
        return std::unique_ptr<TomlReader>(new TomlReader(std::unique_ptr<Document>(new Document{toml::parse(text)})));
    } catch (const toml::parse_error& error) {
        // What the parser saw may be part of a secret.
        const std::string_view reason = error.description().substr(0, error.description().find(", saw"));
        const std::size_t line = error.source().begin.line;
        return Fail("{}: malformed in line {} ({})", KeyOnLine(text, line), line, ReplaceAll(reason, "\n", " "));
    }
}

TomlReader::TomlReader(std::unique_ptr<Document> document) : document(std::move(document)) {}

// Defined here because Document must be a complete type where the pointer deletes it.
TomlReader::~TomlReader() = default;

bool TomlReader::Has(const std::string& key) const {
    // Asking does not mark the key as read; without a Read it still fails in Finish as unknown.
    return document->root.at_path(key).node() != nullptr;
}

void TomlReader::Require(const std::string& key) {
    // A number passes, as it is not equal to empty text; its type is left for Read to judge.
    if (!Has(key) || document->root.at_path(key).value_exact<std::string>() == "") document->Complain(key, "missing");
}

void TomlReader::Read(const std::string& key, std::string& value, const Check& check) {
    const toml::node* node = document->Take(key);
    if (!node) return;
    if (!node->is_string()) return document->Complain(key, "must be text in quotes");
    // Stored before the check, so a refused text stays in value and the caller must heed Finish.
    value = node->as_string()->get();
    if (!check || value.empty()) return;
    if (const Result<> checked = check(value); !checked) document->Complain(key, checked.Failure().message);
}

void TomlReader::Read(const std::string& key, std::vector<std::string>& values, std::size_t most) {
    const toml::node* node = document->Take(key);
    if (!node) return;
    const auto texts = TextsOf(*node);
    if (!texts) return document->Complain(key, "must be a list of texts");
    if (texts->size() > most) return document->Complain(key, fmt::format("must have at most {} entries", most));
    values = *texts;
}

void TomlReader::Read(const std::string& key, std::map<std::string, std::vector<std::string>>& lists) {
    const toml::node* node = document->Take(key);
    if (!node) return;
    if (!node->is_table()) return document->Complain(key, "must be a table");
    for (const auto& [name, entry] : *node->as_table()) {
        const auto texts = TextsOf(entry);
        if (!texts || texts->empty()) {
            return document->Complain(key + "." + ReplaceAll(name.str(), "\n", " "), "must be a list of texts");
        }
        // Entries stored before a faulty one remain, as do names the map already held.
        lists[std::string(name.str())] = *texts;
    }
}

void TomlReader::Read(const std::string& key, bool& value) {
    const toml::node* node = document->Take(key);
    if (!node) return;
    if (!node->is_boolean()) return document->Complain(key, "must be true or false");
    value = node->as_boolean()->get();
}

void TomlReader::Read(const std::string& key, int& value, int least, int most) {
    const toml::node* node = document->Take(key);
    if (!node) return;
    // An exact read converts nothing, so 3.0 and true are refused.
    const std::optional<std::int64_t> number = node->value_exact<std::int64_t>();
    if (!number || *number < least || *number > most)
        return document->Complain(key, fmt::format("must be a whole number from {} to {}", least, most));
    value = static_cast<int>(*number);
}

void TomlReader::ReadPort(const std::string& key, std::uint16_t& port) {
    // Starting from the current port means an absent or refused key writes the same port back. The
    // range makes the narrowing lossless.
    int number = port;
    Read(key, number, 0, UINT16_MAX);
    port = static_cast<std::uint16_t>(number);
}

int TomlReader::Choose(const std::string& key, int fallback, std::initializer_list<const char*> names) {
    // The fallback's own name is the starting text, so an absent key finds itself: with "lan",
    // "room" and fallback 1 the result is 1. The fallback must be a valid index into names.
    std::string name = names.begin()[fallback];
    Read(key, name);
    const auto* found = std::ranges::find(names, name);
    if (found != names.end()) return static_cast<int>(found - names.begin());
    document->Complain(key, fmt::format("must be \"{}\"", fmt::join(names, "\" or \"")));
    return fallback;
}

Result<> TomlReader::Finish() const {
    // Unknown keys go first, so a misspelt required key is reported as unknown and not as missing.
    if (Result<> checked = document->CheckKeys(document->root, ""); !checked) return checked;
    return document->fault ? Result<>(*document->fault) : Result<>();
}

}  // namespace orvale
