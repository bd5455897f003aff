// Runs a test program under a language setting, as a user's desktop starts the program: with
// LC_ALL naming the locale for the whole process, so that the window system sets the C
// library's locale from it. Exits with 77, which CTest shows as skipped, when the machine does
// not have the locale or it writes no decimal comma.
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "support/localescope.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: withlocale LOCALE PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    const char* locale = argv[1];
    if (const cw::LocaleScope scope(locale); !scope.DecimalComma()) {
        std::printf("Skipped: %s\n", scope.SkipReason().c_str());
        return 77;
    }
    setenv("LC_ALL", locale, 1);
    unsetenv("LANGUAGE");
    execv(argv[2], argv + 2);
    std::perror(argv[2]);
    return 127;
}
