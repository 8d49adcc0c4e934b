#pragma once

#include <string>
#include <vector>

namespace orvale {

// Takes events that are given as words, of which the first says what happened.
class IEventCaller {
public:
    virtual ~IEventCaller() = default;
    virtual void EventCall(const std::vector<std::string>& data) = 0;
};

}  // namespace orvale
