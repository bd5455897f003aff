// Exits with heap blocks reachable only through dynamic TLS, in the main thread and in a second
// thread still running, as a test program exits after loading Qt's and the print system's
// plugins. The sanitized test run must get through its leak check here without crashing, and
// with "leak" as the second argument must still report a block that nothing reaches.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <thread>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: dtls_probe LIBRARY [leak]\n", stderr);
        return 2;
    }
    void* lib = dlopen(argv[1], RTLD_NOW);
    if (lib == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    auto hold = reinterpret_cast<void (*)()>(dlsym(lib, "Hold"));
    hold();
    std::thread([hold] {
        hold();
        for (;;) {
            pause();
        }
    }).detach();
    sleep(1);
    if (argc > 2 && std::strcmp(argv[2], "leak") == 0) {
        std::fprintf(stderr, "a block that nothing reaches: %p\n", std::malloc(1337));
    }
    return 0;
}
