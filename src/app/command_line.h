#pragma once

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <optional>
#include <string_view>

#include "runtime/core/version.h"

// What the programs that hold the application have in common.
namespace orvale {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitWrongUsage = 2;

class CommandLine : public CLI::App {
public:
    CommandLine(std::string name, std::string description) : App(std::move(description), std::move(name)) {
        set_version_flag("--version", fmt::format("{} {}", get_name(), Version()));
    }

    // The exit status when the command line is wrong, or has been answered already.
    std::optional<int> Read(int argc, char** argv) {
        try {
            parse(argc, argv);
            return std::nullopt;
        } catch (const CLI::ParseError& error) {
            return error.get_exit_code() == 0 ? exit(error) : Complain(kExitWrongUsage, error.what());
        }
    }

    // Prints the message under the program's name, and returns the status.
    int Complain(int status, std::string_view message) const {
        fmt::print(stderr, "{}: {}\n", get_name(), message);
        return status;
    }
};

}  // namespace orvale
