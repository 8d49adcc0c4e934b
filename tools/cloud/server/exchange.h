#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/core/ordered_map.h"

namespace orvale::cloud {

// The fields of a form or a query, in the order they were sent.
using Fields = OrderedMap<std::string, std::string>;

enum class Method { Get, Head, Post };

struct Call {
    Method method = Method::Get;
    // Decoded, without the query.
    std::string path;
    // The form of a POST, otherwise the query.
    Fields fields;
    // Tells the connections of one client apart.
    int clientPort = 0;
};

enum Status { kOk = 200, kBadRequest = 400, kForbidden = 403, kNotFound = 404, kServerError = 500 };

struct Reply {
    int status = kOk;
    std::string body;
    // When set, the body is this file.
    std::filesystem::path file;
    // The connection breaks after half of the body.
    bool cut = false;

    static Reply Text(std::string text) { return {.body = std::move(text)}; }
    static Reply Refusal(int status, std::string reason) { return {status, std::move(reason)}; }
};

}  // namespace orvale::cloud
