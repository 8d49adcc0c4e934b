#pragma once

#include <string>

#include "tools/cloud/gateway/context.h"

namespace orvale::cloud {

// A call as the gateway understands it.
struct RoutedCall {
    Method method = Method::Get;
    // An endpoint entry's name, or one of routes.h.
    std::string route;
    // The path below the route; for an object fetch, the key.
    std::string subject;
    // Deciphered.
    Fields fields;
    // A field that had to be enciphered was not.
    bool malformed = false;
};

RoutedCall Route(const Call& call, const PayloadCipher& cipher);
Reply Answer(const Context& context, const RoutedCall& call);

// Whether the stand-in answers at this endpoint entry.
bool Serves(std::string_view entry);

}  // namespace orvale::cloud
