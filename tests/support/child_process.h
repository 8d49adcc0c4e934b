#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temporary_folder.h"

namespace orvale {

// A program of this build, which lies beside the test's own.
std::string BuiltProgram(const std::string& name);

// The words as a C argument list, valid while they are.
std::vector<char*> NullTerminated(std::vector<std::string>& words);

// A program that runs beside the test and ends with this object at the latest. Its XDG folders are its own, and it has
// no display, headset, desktop bus or sound device, unless `environment` says otherwise.
class ChildProcess {
public:
    using Environment = std::map<std::string, std::string>;
    static constexpr std::chrono::seconds kDefaultLimit{120};

    // The first word is looked up in PATH.
    explicit ChildProcess(std::vector<std::string> commandLine, Environment environment = {});
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    // To its standard input.
    void Write(std::string_view text);
    void Signal(int number);

    // Closes its standard input and waits for its exit status: 128 plus the number for a signal, -1 past the limit.
    int Wait(std::chrono::seconds limit = kDefaultLimit);
    // Until its standard output contains the piece; false when it ends or the limit passes first.
    bool WaitForOutput(std::string_view piece, std::chrono::seconds limit = kDefaultLimit);
    bool Running();
    pid_t Id() const { return id; }

    // All that it has written so far.
    std::string Output() const;
    std::string Errors() const;

private:
    void CloseInput();

    TemporaryFolder folder;
    pid_t id = 0;
    int input = -1;
    std::optional<int> status;
};

}  // namespace orvale
