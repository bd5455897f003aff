/* Times Runs of the main window from the key press to its last screen update.
 *
 * Usage: keytoscreen WINDOW CYCLES
 *
 * Watches the window's X damage (every drawing that reaches the screen) and presses keys
 * through XTest. Each cycle clears the data sets (Alt+C, then Return for Yes) and does 24 Runs
 * (Alt+R); for each Run it prints the number of data sets stored before it, the time in
 * milliseconds from the key press to the last damage, and the number of damage events. A Run
 * has ended when no damage came for 300 ms.
 * Build: cc -O2 -o keytoscreen keytoscreen.c -lX11 -lXdamage -lXtst */
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static Display* display;
static int damageEventBase;

static double NowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/* Waits until no damage came for quietMs; returns the time of the last damage, or -1. */
static double Settle(double quietMs, int* events) {
    double last = -1;
    double since = NowMs();
    int n = 0;
    for (;;) {
        while (XPending(display)) {
            XEvent ev;
            XNextEvent(display, &ev);
            if (ev.type == damageEventBase + XDamageNotify) {
                last = since = NowMs();
                ++n;
            }
        }
        const double left = quietMs - (NowMs() - since);
        if (left <= 0) {
            break;
        }
        struct pollfd p = {ConnectionNumber(display), POLLIN, 0};
        poll(&p, 1, (int)left + 1);
    }
    if (events) {
        *events = n;
    }
    return last;
}

/* Presses and releases a key, with a modifier held when one is given. */
static void Press(KeySym modifier, KeySym key) {
    const KeyCode m = modifier ? XKeysymToKeycode(display, modifier) : 0;
    const KeyCode k = XKeysymToKeycode(display, key);
    if (m) {
        XTestFakeKeyEvent(display, m, True, CurrentTime);
    }
    XTestFakeKeyEvent(display, k, True, CurrentTime);
    XTestFakeKeyEvent(display, k, False, CurrentTime);
    if (m) {
        XTestFakeKeyEvent(display, m, False, CurrentTime);
    }
    XFlush(display);
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s WINDOW CYCLES\n", argv[0]);
        return 2;
    }
    const Window window = (Window)strtoul(argv[1], NULL, 0);
    const int cycles = atoi(argv[2]);
    int errorBase;
    display = XOpenDisplay(NULL);
    if (!display || !XDamageQueryExtension(display, &damageEventBase, &errorBase)) {
        fprintf(stderr, "no X display with the DAMAGE extension\n");
        return 3;
    }
    XDamageCreate(display, window, XDamageReportRawRectangles);
    Settle(500, NULL);
    for (int c = 0; c < cycles; ++c) {
        Press(XK_Alt_L, XK_c);
        Settle(400, NULL);
        Press(0, XK_Return);
        Settle(600, NULL);
        for (int stored = 0; stored < 24; ++stored) {
            int events = 0;
            const double start = NowMs();
            Press(XK_Alt_L, XK_r);
            const double last = Settle(300, &events);
            printf("%d %.2f %d\n", stored, last < 0 ? -1.0 : last - start, events);
            fflush(stdout);
        }
    }
    return 0;
}
