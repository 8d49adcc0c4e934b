#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/child_process.h"
#include "tests/support/local_room_server.h"

namespace orvale {

// orvale-rooms as a program of its own, on a free loopback port, for the attacks that a stranger can make on it.
class RoomsProgram {
public:
    RoomsProgram() {
        EXPECT_TRUE(program.WaitForOutput("\n")) << program.Errors();
        const std::string output = program.Output();
        const std::size_t start = output.find("ws://");
        EXPECT_NE(start, std::string::npos) << output;
        url = output.substr(start, output.find('\n', start) - start);
    }

    std::string RoomsUrl() const { return url + "/rooms"; }
    std::string CallUrl() const { return url + "/call"; }

private:
    ChildProcess program{
        {BuiltProgram("orvale-rooms"), "--listen", "127.0.0.1:0", "--app-id", LocalRoomServer::kAppId}};
    std::string url;
};

}  // namespace orvale
