#pragma once

#include <string_view>

#include "engine/commands/arguments.h"
#include "engine/commands/command.h"

namespace orvale::inline BV::inline Tessaryn {

// A command whose arguments are pairs, key first. The last pair of a key wins, and a key without a value is dropped.
class KeyValueCommand : public Command {
protected:
    // Not called for a command without any argument.
    virtual void OnInitialize(const Arguments& args) = 0;
    // Whether the pair whose key is written so is lower-cased, key and value.
    virtual bool IsLowerKey(std::string_view /*key*/) const { return true; }

private:
    void Initialize() final;
};

}  // namespace orvale::inline BV::inline Tessaryn
