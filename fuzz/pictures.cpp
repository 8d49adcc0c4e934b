// Chunks of pictures from one sender, in their LAN form one after another, reassembled and decoded as a trainee or
// the console does.
#include <cstdint>

#include "platform/device/background_jobs.h"
#include "sharing/pictures/network_texture_binary.h"
#include "tests/support/test_world.h"

namespace orvale {
namespace {

// Reassembles the chunks, and waits for their decoding between frames.
void Receive(ByteView chunks) {
    TestWorld test;
    test.world.Provide<BackgroundJobs>(test.world.Queue(), 1);
    test.world.MakeCurrent();
    NetworkTextureBinary binary(1);
    for (PayloadReader reader(chunks);;) {
        const NetworkTextureMessage chunk = NetworkTextureMessage::Read(reader);
        if (!reader.Ok()) break;
        binary.Entry(chunk);
        binary.Update();
    }
    while (binary.Decoding()) {
        test.world.Queue().WaitForWork(std::chrono::seconds(1));
        test.RunFrames();
        binary.Update();
    }
}

}  // namespace
}  // namespace orvale

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orvale::Receive({data, size});
    return 0;
}
