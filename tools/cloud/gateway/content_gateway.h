#pragma once

#include <string_view>

#include "tools/cloud/gateway/context.h"

// What every edition asks of the cloud. docs/cloud-contract.md has the forms.
namespace orvale::cloud {

Reply SignIn(const Context& context, const Fields& form);
Reply FetchObject(const Context& context, const Fields& form);
Reply ListTheme(const Context& context, const Fields& form);
Reply ListThumbnails(const Context& context, const Fields& form);
Reply ReadMarkers(const Context& context, const Fields& form);
Reply RecordMarkers(const Context& context, const Fields& form);

// A GET of `path` below one of the routes of routes.h.
Reply ServeFile(const Context& context, std::string_view route, std::string_view path, const Fields& query);

}  // namespace orvale::cloud
