/*
 * Runs a program beside a test, feeding its standard input through a socket and collecting its
 * output and errors in files of a temporary folder. The constructor starts it. Signal(), Wait()
 * and WaitForOutput() learn whether it has ended from Running(), which collects the exit status
 * once and keeps it in `status`.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <system_error>
#include <thread>

#include "platform/store/files.h"
#include "runtime/core/strings.h"

namespace orvale {
namespace {

template <class Condition>
bool PollUntil(Condition condition, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The given variables win over the isolating ones, and those over the test's own. An empty one is left out.
std::vector<std::string> Variables(ChildProcess::Environment given, const TemporaryFolder& folder) {
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) given.emplace(name, folder / name);
    given.insert({{"DISPLAY", ""},
                  {"WAYLAND_DISPLAY", ""},
                  {"XR_RUNTIME_JSON", folder / "no-runtime.json"},
                  {"DBUS_SESSION_BUS_ADDRESS", "disabled:"},
                  {"ALSOFT_DRIVERS", "null"}});
    // emplace() keeps a value that is already there, so inherited variables only fill gaps. An
    // empty entry blocks the inherited one and is skipped below, so a caller can remove a
    // variable.
    for (char** inherited = environ; *inherited; ++inherited) {
        const std::string_view entry = *inherited;
        given.emplace(entry.substr(0, entry.find('=')), entry.substr(entry.find('=') + 1));
    }
    std::vector<std::string> variables;
    for (const auto& [name, value] : given) {
        if (!value.empty()) variables.push_back(name + "=" + value);
    }
    return variables;
}

}  // namespace

std::vector<char*> NullTerminated(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::string BuiltProgram(const std::string& name) {
    return std::filesystem::read_symlink("/proc/self/exe").replace_filename(name);
}

ChildProcess::ChildProcess(std::vector<std::string> commandLine, Environment environment) {
    // Unlike a pipe, a socket can be written to without a signal once the child has gone.
    int ends[2];
    // Close-on-exec leaves the child only the copy made for its standard input. If it inherited
    // the test's end too, closing that end here would never give it an end of file.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw std::system_error(errno, std::generic_category(), "socketpair");
    input = ends[0];

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (folder / "output").c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (folder / "errors").c_str(), O_WRONLY | O_CREAT, 0600);
    std::vector<std::string> variables = Variables(std::move(environment), folder);
    const int error = posix_spawnp(&id, commandLine.front().c_str(), &actions, nullptr,
                                   NullTerminated(commandLine).data(), NullTerminated(variables).data());
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (error == 0) return;
    // A constructor that throws gets no destructor call, so the socket is closed here.
    CloseInput();
    throw std::system_error(error, std::generic_category(), commandLine.front());
}

ChildProcess::~ChildProcess() {
    Signal(SIGTERM);
    if (Wait(std::chrono::seconds(10)) >= 0) return;
    Signal(SIGKILL);
    Wait();
}

void ChildProcess::Write(std::string_view text) {
    send(input, text.data(), text.size(), MSG_NOSIGNAL);
}

void ChildProcess::Signal(int number) {
    // An ended child keeps its process number until it is reaped, and from then on `status` is
    // set. The check keeps the signal from another process that has since been given the number.
    if (Running()) kill(id, number);
}

int ChildProcess::Wait(std::chrono::seconds limit) {
    CloseInput();
    PollUntil([&] { return !Running(); }, limit);
    return status.value_or(-1);
}

bool ChildProcess::WaitForOutput(std::string_view piece, std::chrono::seconds limit) {
    PollUntil([&] { return !Running() || Contains(Output(), piece); }, limit);
    // The loop also stops when the child ends, without a look at the output, so a piece printed
    // just before the exit is found here.
    return Contains(Output(), piece);
}

bool ChildProcess::Running() {
    // A child can be reaped only once, hence the test of `status` first. Exit code 3 gives 3, and
    // SIGTERM, number 15, gives 143.
    if (int outcome = 0; !status && waitpid(id, &outcome, WNOHANG) == id)
        status = WIFEXITED(outcome) ? WEXITSTATUS(outcome) : 128 + WTERMSIG(outcome);
    return !status;
}

std::string ChildProcess::Output() const {
    return ReadTextFile(folder / "output").ValueOr("");
}

std::string ChildProcess::Errors() const {
    return ReadTextFile(folder / "errors").ValueOr("");
}

void ChildProcess::CloseInput() {
    // The exchange makes a second call do nothing, instead of closing a descriptor that has reused
    // the number.
    if (input >= 0) close(std::exchange(input, -1));
}

}  // namespace orvale
