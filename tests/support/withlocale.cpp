// Runs a test program under a language setting, as a user's desktop starts the program: with
// LC_ALL naming the locale for the whole process, so that the window system sets the C
// library's locale from it. Exits with 77, which CTest shows as skipped, when the machine does
// not have the locale or it writes no decimal comma.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: withlocale LOCALE PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    const char* locale = argv[1];
    if (std::setlocale(LC_ALL, locale) == nullptr ||
        std::strcmp(std::localeconv()->decimal_point, ",") != 0) {
        std::fputs("Skipped: the locale ", stdout);
        std::fputs(locale, stdout);
        std::fputs(" is not on this machine, or has no decimal comma (localedef makes it)\n",
                   stdout);
        return 77;
    }
    setenv("LC_ALL", locale, 1);
    unsetenv("LANGUAGE");
    execv(argv[2], argv + 2);
    std::perror(argv[2]);
    return 127;
}
