#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/core/result.h"

namespace orvale {

// Names and values, sent in this order.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

// The URL as it goes on the wire; fails unless it is a well-formed http or https URL. Japanese, blanks and brackets are
// percent-encoded, and what is encoded already stays as it is, so a signed URL keeps its signature.
Result<std::string> TransportUrl(std::string_view url);

// For names put into a URL's path, in which "?", "#" and "%" must lose their meaning too. Keeps "/".
std::string EncodeUrlPath(std::string_view path);

// As application/x-www-form-urlencoded.
std::string EncodeForm(const HttpFields& fields);

// Without user, password, query and fragment, which may hold secrets.
std::string UrlForLog(std::string_view url);

}  // namespace orvale
