#include <openssl/crypto.h>

// By default OpenSSL frees its state as the process exits, from a handler of its own, while the threads of the
// libraries that use it, the streaming's among them, may still be inside it; now and then a program then crashed in
// that handler as it ended. Told before any use, at load, it leaves its state to the end of the process. Every program
// that links the platform library links this (see src/CMakeLists.txt).
extern "C" __attribute__((constructor)) void orvale_keep_openssl_to_the_end() {
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
}
