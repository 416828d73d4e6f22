// Starts a program on the X display and watches it from the display's side, the same way for any
// program: when its window is mapped, when the window first shows a picture (more than one colour),
// when the picture last changed before it stayed still, and what the process costs at rest (CPU
// time and wake-ups of all its threads, frames drawn) and at its peak (resident memory).
//
//   tovex_launch_probe [--settle-ms N] [--idle-s S] [--timeout-s T] [--log FILE] -- PROGRAM ARGS...
//
// Prints one line of key=value pairs (times in milliseconds from the exec):
//   mapped_ms first_frame_ms settled_ms idle_cpu_pct wakeups_per_s idle_frames peak_rss_kib threads
// A time that did not happen within the time-out reads -1. Exit code 0 when the window settled.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0, Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(t - t0).count();
}

// Holds the defaults for options that are not given. The command entries point into argv and are
// not copies.
struct Options {
    int settleMs = 3000;
    double idleSeconds = 10;
    double timeoutSeconds = 20;
    std::string log = "/dev/null";
    std::vector<char*> command;
};

// Reads options as name and value pairs up to "--"; everything after it is the program and its
// arguments, untouched. An unknown name or a missing value fails, and so does an empty command.
bool Parse(int argc, char** argv, Options& o) {
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (i + 1 >= argc) return false;
        if (a == "--settle-ms") o.settleMs = std::atoi(argv[++i]);
        else if (a == "--idle-s") o.idleSeconds = std::atof(argv[++i]);
        else if (a == "--timeout-s") o.timeoutSeconds = std::atof(argv[++i]);
        else if (a == "--log") o.log = argv[++i];
        else return false;
    }
    for (; i < argc; ++i) o.command.push_back(argv[i]);
    // execvp needs a null pointer at the end of the list. That entry is counted too, so a size
    // above 1 means a program was named.
    o.command.push_back(nullptr);
    return o.command.size() > 1 && o.settleMs > 0 && o.idleSeconds >= 0 && o.timeoutSeconds > 0;
}

// CPU time (ns) and times scheduled in, summed over the process's threads.
struct ThreadTotals {
    std::uint64_t cpuNs = 0, runs = 0;
    int threads = 0;
};

// Adds up the threads alive at this moment. The totals only grow while a thread lives, so the
// caller reads them twice and uses the difference. If the process is gone, the error code leaves
// the loop empty and the result is zero; a thread that ends during the listing is skipped.
ThreadTotals ReadThreads(pid_t pid) {
    ThreadTotals t;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream in(entry.path() / "schedstat");
        std::uint64_t cpu = 0, wait = 0, runs = 0;
        if (in >> cpu >> wait >> runs) {
            t.cpuNs += cpu;
            t.runs += runs;
            ++t.threads;
        }
    }
    return t;
}

long PeakRssKib(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

// The window's picture: a hash of its pixels and whether it holds more than one colour.
struct Picture {
    std::uint64_t hash = 0;
    bool varied = false;
    bool ok = false;
};

// Copies the window's pixels from the server and reduces them to a hash, so two pictures can be
// compared without keeping either. The result has ok false when the window is gone, not viewable
// or cannot be read.
Picture Grab(Display* dpy, Window w) {
    Picture p;
    XWindowAttributes attr{};
    if (!XGetWindowAttributes(dpy, w, &attr) || attr.map_state != IsViewable) return p;
    XImage* img = XGetImage(dpy, w, 0, 0, static_cast<unsigned>(attr.width), static_cast<unsigned>(attr.height), AllPlanes, ZPixmap);
    if (!img) return p;
    std::uint64_t h = 1469598103934665603ull;
    // Folds one pixel into the hash, so the result depends on pixel order as well as on colour.
    // One pixel that differs from the first is enough to mark the picture as varied.
    const auto mix = [&](unsigned long px, unsigned long first) {
        if (px != first) p.varied = true;
        h = (h ^ px) * 1099511628211ull;
    };
    if (img->bits_per_pixel == 32) {
        std::uint32_t first = 0;
        std::memcpy(&first, img->data, 4);
        for (int y = 0; y < img->height; ++y) {
            // Rows are stepped by bytes_per_line, because a row may be padded beyond width times 4
            // bytes.
            const char* row = img->data + static_cast<std::ptrdiff_t>(y) * img->bytes_per_line;
            for (int x = 0; x < img->width; ++x) {
                std::uint32_t px = 0;
                std::memcpy(&px, row + 4 * x, 4);
                // Compares only the low 24 bits, so a difference in the unused top byte is not
                // taken for a change.
                mix(px & 0xFFFFFFu, first & 0xFFFFFFu);
            }
        }
    } else {
        const unsigned long first = XGetPixel(img, 0, 0);
        for (int y = 0; y < img->height; ++y) {
            for (int x = 0; x < img->width; ++x) mix(XGetPixel(img, x, y), first);
        }
    }
    XDestroyImage(img);
    p.hash = h;
    p.ok = true;
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: %s [--settle-ms N] [--idle-s S] [--timeout-s T] [--log FILE] -- PROGRAM ARGS...\n", argv[0]);
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "launch_probe: no X display\n");
        return 2;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
        std::fprintf(stderr, "launch_probe: the X server has no DAMAGE extension\n");
        return 2;
    }
    int major = 1, minor = 1;
    XDamageQueryVersion(dpy, &major, &minor);  // required before any other DAMAGE request
    // Xlib's default handler ends the process on an error. The watched window can vanish between
    // an event and the request that follows it, so errors are ignored here and the calls' return
    // values are checked instead.
    XSetErrorHandler(IgnoreXErrors);
    const Window root = DefaultRootWindow(dpy);
    // Asks for map, unmap and destroy events of the root's children. This is done and synced
    // before the fork, so even a window mapped at once is reported.
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    const Clock::time_point t0 = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) return 2;
    if (pid == 0) {
        const int fd = open(o.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            close(fd);
        }
        execvp(o.command[0], o.command.data());
        // Reached only when execvp fails. _exit skips the exit handlers and buffered output
        // inherited from the parent, which then sees the child end through waitpid.
        _exit(127);
    }

    Window window = 0;
    Damage damage = 0;
    double mappedMs = -1, firstFrameMs = -1, settledMs = -1;
    Clock::time_point lastChange{};
    std::uint64_t lastHash = 0;
    bool dirty = false, exited = false;
    int frames = 0;
    const auto deadline = t0 + std::chrono::duration<double>(o.timeoutSeconds);
    Clock::time_point idleStart{}, idleEnd{};
    ThreadTotals idleFrom;
    int idleFramesFrom = 0;
    bool idling = false;

    // Handles all queued events first and then takes at most one picture, so a burst of damage
    // costs a single copy. It keeps track of the window being watched and of when its picture last
    // changed.
    const auto pump = [&] {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            const Clock::time_point now = Clock::now();
            if (e.type == MapNotify && !window && e.xmap.event == root) {
                XWindowAttributes attr{};
                // Passes over input-only windows and small helpers: both sides must exceed 32
                // pixels, so 33 x 33 is accepted and 32 x 200 is not.
                if (XGetWindowAttributes(dpy, e.xmap.window, &attr) && attr.c_class == InputOutput && attr.width > 32 &&
                    attr.height > 32) {
                    window = e.xmap.window;
                    mappedMs = MsSince(t0, now);
                    damage = XDamageCreate(dpy, window, XDamageReportNonEmpty);
                    // Requests a picture straight away, since anything drawn before the damage
                    // object existed raises no event.
                    dirty = true;
                }
            } else if ((e.type == UnmapNotify || e.type == DestroyNotify) && window &&
                       (e.type == UnmapNotify ? e.xunmap.window : e.xdestroywindow.window) == window) {
                // Some programs replace their first window (a renderer that needs another visual):
                // the next one mapped is watched instead.
                if (e.type == UnmapNotify && damage) XDamageDestroy(dpy, damage);
                damage = 0;
                window = 0;
            } else if (e.type == damageEvent + XDamageNotify) {
                // With XDamageReportNonEmpty an event comes only when the damaged area goes from
                // empty to not empty. Without emptying it here, later drawing would not be
                // reported.
                XDamageSubtract(dpy, reinterpret_cast<XDamageNotifyEvent&>(e).damage, None, None);
                dirty = true;
            }
        }
        if (dirty && window) {
            dirty = false;
            const Clock::time_point seen = Clock::now();
            const Picture p = Grab(dpy, window);
            // Damage alone does not count as a frame: the picture must hold more than one colour
            // and differ from the last one counted. Redrawing the same pixels therefore does not
            // delay settling.
            if (p.ok && p.varied && p.hash != lastHash) {
                lastHash = p.hash;
                lastChange = seen;
                ++frames;
                if (firstFrameMs < 0) firstFrameMs = MsSince(t0, seen);
            }
        }
    };

    while (true) {
        pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
        // Waits for X traffic for at most 5 ms, so the child's exit and the time limits are still
        // checked when the display is quiet. The pump runs after a time-out too, because Xlib may
        // already hold events in its own queue.
        poll(&fd, 1, 5);
        pump();
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            exited = true;
            break;
        }
        const Clock::time_point now = Clock::now();
        if (!idling && firstFrameMs >= 0 && now - lastChange >= std::chrono::milliseconds(o.settleMs)) {
            // The settled time is that of the last change, not of the moment it was recognised.
            // With a last change at 850 ms and 3000 ms of stillness, this runs at about 3850 ms
            // and records 850.
            settledMs = MsSince(t0, lastChange);
            idling = true;
            idleStart = now;
            idleFrom = ReadThreads(pid);
            idleFramesFrom = frames;
        }
        if (idling && now - idleStart >= std::chrono::duration<double>(o.idleSeconds)) {
            idleEnd = now;
            break;
        }
        // The time-out limits only the wait for settling; once the idle measurement has begun, it
        // runs for its full length.
        if (!idling && now >= deadline) break;
    }

    double cpuPct = -1, wakeups = -1;
    int idleFrames = -1, threads = -1;
    long peak = -1;
    if (!exited) {
        if (idling) {
            const ThreadTotals to = ReadThreads(pid);
            const double seconds = std::chrono::duration<double>(idleEnd - idleStart).count();
            if (seconds > 0) {
                // Nanoseconds of CPU time over the real time elapsed: 50,000,000 ns in 10 s is
                // 0.05 / 10 * 100 = 0.5 percent. The sum covers several threads, so it can exceed
                // 100.
                cpuPct = static_cast<double>(to.cpuNs - idleFrom.cpuNs) / 1e9 / seconds * 100.0;
                wakeups = static_cast<double>(to.runs - idleFrom.runs) / seconds;
            }
            idleFrames = frames - idleFramesFrom;
            threads = to.threads;
        }
        // Read before the signal is sent, because the memory figures disappear from /proc once the
        // process has ended.
        peak = PeakRssKib(pid);
        kill(pid, SIGTERM);
        // Allows 300 waits of 10 ms, about 3 seconds, for a normal exit before SIGKILL. The final
        // waitpid blocks, so the child is collected before the results are printed.
        for (int i = 0; i < 300; ++i) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                exited = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!exited) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    if (damage) XDamageDestroy(dpy, damage);
    XCloseDisplay(dpy);
    std::printf("mapped_ms=%.1f first_frame_ms=%.1f settled_ms=%.1f idle_cpu_pct=%.3f wakeups_per_s=%.1f idle_frames=%d "
                "peak_rss_kib=%ld threads=%d\n",
                mappedMs, firstFrameMs, settledMs, cpuPct, wakeups, idleFrames, peak, threads);
    // Depends only on settling: a program that settles and then exits during the idle period still
    // gives 0, with its cost figures left at -1.
    return settledMs >= 0 ? 0 : 1;
}
