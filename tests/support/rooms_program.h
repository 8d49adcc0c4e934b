#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/local_room_server.h"

namespace orvale {

// orvale-rooms as a program of its own, on a free loopback port, for the attacks that a stranger can make on it.
class RoomsProgram {
public:
    // With these options besides the address and the application id.
    explicit RoomsProgram(const std::vector<std::string>& options = {}) : program(CommandLine(options)) {
        EXPECT_TRUE(program.WaitForOutput("\n")) << program.Errors();
        const std::string output = program.Output();
        const std::size_t start = output.find("ws://");
        EXPECT_NE(start, std::string::npos) << output;
        url = output.substr(start, output.find('\n', start) - start);
    }

    std::string RoomsUrl() const { return url + "/rooms"; }
    std::string CallUrl() const { return url + "/call"; }
    std::uint16_t Port() const { return static_cast<std::uint16_t>(std::stoi(url.substr(url.rfind(':') + 1))); }

private:
    static std::vector<std::string> CommandLine(const std::vector<std::string>& options) {
        std::vector<std::string> words{BuiltProgram("orvale-rooms"), "--listen", "127.0.0.1:0", "--app-id",
                                       LocalRoomServer::kAppId};
        words.insert(words.end(), options.begin(), options.end());
        return words;
    }

    ChildProcess program;
    std::string url;
};

}  // namespace orvale
