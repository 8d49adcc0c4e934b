#pragma once

#include <chrono>
#include <string>

#include "tools/cloud/server/exchange.h"
#include "tools/cloud/site.h"
#include "tools/cloud/store.h"

namespace orvale::cloud {

// What a gateway function works on. One runs at a time, and its changes to the site are saved.
struct Context {
    Site& site;
    const Store& store;
    // "http://host:port"
    std::string address;
    std::chrono::system_clock::time_point now;
};

// Gets its form deciphered.
using GatewayFunction = Reply (*)(const Context&, const Fields&);

}  // namespace orvale::cloud
