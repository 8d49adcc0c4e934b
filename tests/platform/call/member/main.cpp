// call-member URL APP_ID TONE_INDEX: one member of a call, steered through its standard input. Each character read is
// a command ('m' mutes, 'u' unmutes) and is answered with the three characters of Listener::Tones.

#include <poll.h>
#include <unistd.h>

#include <cstdio>

#include "tests/platform/call/listener.h"

int main(int argc, char** argv) {
    using namespace orvale;
    if (argc != 4) return 2;

    const MainQueue queue;
    const MediaThread thread(queue);
    Call call(thread, ToneSettings(argv[1], argv[2], kTones.at(std::stoul(argv[3]))));
    const Listener listener(call);
    if (!call.Join("abc")) return 1;

    for (;; queue.Drain()) {
        pollfd input{.fd = STDIN_FILENO, .events = POLLIN};
        if (poll(&input, 1, 10) <= 0) continue;
        char command = 0;
        if (read(STDIN_FILENO, &command, 1) != 1) return 0;
        if (command == 'm' || command == 'u') call.SetMute(command == 'm');
        std::fputs(listener.Tones().c_str(), stdout);
        std::fflush(stdout);
    }
}
