/*
 * Finds a command's class by its exact key and adds it to a new child of the given node. An
 * unknown key returns null before any child is made.
 */
#include "engine/commands/command_factory.h"

namespace orvale::inline BV::inline Tessaryn {

Command* CommandFactory::Create(std::string_view key, Node& parent) const {
    const auto found = templates.find(key);
    return found != templates.end() ? &found->second(parent.AddChild(found->first)) : nullptr;
}

// The keys come out sorted, since the map is ordered.
std::vector<std::string> CommandFactory::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(templates.size());
    for (const auto& entry : templates) keys.push_back(entry.first);
    return keys;
}

}  // namespace orvale::inline BV::inline Tessaryn
