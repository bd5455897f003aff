// A library loaded at run time whose thread-local variable holds a heap block: the C library
// places such a variable in dynamic TLS, which the leak checker must get through at exit.
#include <cstdlib>

namespace {
thread_local void* held = nullptr;
}

extern "C" void Hold() {
    held = std::malloc(1234);
}
