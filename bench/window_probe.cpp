// Measures a windowed program from outside its process, as a user's desktop sees it: starts the
// command, times exec to its new window being mapped and to the program's first picture (the
// first frame that shows something, not all black; with --doubled-lines, the first such frame
// whose every even line equals the next, as an emulator shows a 200-line mode in a 400-line
// window: its own splash logo and text screens before the program do not count), types the keys
// that bring it to the state wanted (through XTest, as a keyboard would), then its CPU while it
// waits (rounds of /proc ticks, every thread counted), its resident memory, and key press to the
// first changed frame on the X server. Prints one "figure value..." line each; never fails a run.
//
//   window_probe [--keys "wait=3500 space F4 Down Return"] [--rounds N] [--round-s S]
//                [--presses N --press-keys "a b c" --press-gap-ms 80] [--snap picture.ppm]
//                [--first-snap first.ppm] [--doubled-lines] -- command args...
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double first_frame_timeout_s = 10;
constexpr double change_timeout_s = 1;
constexpr double settle_s = 2;  // after the keys, before measuring: start-up work and sound end
constexpr int min_window_side = 100;

double now_s() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void sleep_s(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// User plus system time of the process and all its threads, in clock ticks.
long long cpu_ticks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  const std::vector<std::string> fields = words(text.substr(close + 2));
  // Fields after the name: state is the first (field 3 of the file); utime and stime are 14, 15.
  if (fields.size() < 13) return -1;
  return std::atoll(fields[11].c_str()) + std::atoll(fields[12].c_str());
}

double resident_mib(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  }
  return -1;
}

std::set<Window> top_windows(Display* display) {
  Window root_return = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  std::set<Window> out;
  if (XQueryTree(display, DefaultRootWindow(display), &root_return, &parent, &children, &count) != 0) {
    out.insert(children, children + count);
    if (children != nullptr) XFree(children);
  }
  return out;
}

bool viewable(Display* display, Window w, XWindowAttributes& a) {
  return XGetWindowAttributes(display, w, &a) != 0 && a.map_state == IsViewable && a.width >= min_window_side &&
         a.height >= min_window_side;
}

// Reads windows' pixels through shared memory (fast enough to poll every frame).
class Grabber {
 public:
  explicit Grabber(Display* display) : display_(display) {}
  ~Grabber() { release(); }
  Grabber(const Grabber&) = delete;
  Grabber& operator=(const Grabber&) = delete;

  // The window's pixels now, 0x00RRGGBB (empty if it cannot be read).
  std::vector<uint32_t> pixels(Window w) {
    XWindowAttributes a{};
    if (XGetWindowAttributes(display_, w, &a) == 0) return {};
    if (image_ == nullptr || image_->width != a.width || image_->height != a.height) {
      release();
      image_ = XShmCreateImage(display_, a.visual, static_cast<unsigned>(a.depth), ZPixmap, nullptr, &shm_,
                               static_cast<unsigned>(a.width), static_cast<unsigned>(a.height));
      if (image_ == nullptr) return {};
      shm_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * static_cast<size_t>(a.height),
                          IPC_CREAT | 0600);
      shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
      shm_.readOnly = False;
      XShmAttach(display_, &shm_);
      XSync(display_, False);
      shmctl(shm_.shmid, IPC_RMID, nullptr);
    }
    if (XShmGetImage(display_, w, image_, 0, 0, AllPlanes) == 0) return {};
    std::vector<uint32_t> out(static_cast<size_t>(a.width) * static_cast<size_t>(a.height));
    for (int y = 0; y < a.height; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(image_->data + static_cast<ptrdiff_t>(y) * image_->bytes_per_line);
      for (int x = 0; x < a.width; ++x) out[static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x)] = row[x] & 0xFFFFFFu;
    }
    return out;
  }

  void release() {
    if (image_ == nullptr) return;
    XShmDetach(display_, &shm_);
    XDestroyImage(image_);
    shmdt(shm_.shmaddr);
    image_ = nullptr;
  }

 private:
  Display* display_;
  XImage* image_ = nullptr;
  XShmSegmentInfo shm_{};
};

void send_key(Display* display, const std::string& name, bool down) {
  const KeySym sym = XStringToKeysym(name.c_str());
  const KeyCode code = XKeysymToKeycode(display, sym);
  if (code == 0) {
    std::fprintf(stderr, "window_probe: no key %s\n", name.c_str());
    return;
  }
  XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
  XFlush(display);
}

void type_keys(Display* display, const std::vector<std::string>& keys) {
  for (const std::string& k : keys) {
    if (k.rfind("wait=", 0) == 0) {
      sleep_s(std::atof(k.c_str() + 5) / 1000);
      continue;
    }
    // "Alt_L+Return": the keys go down in order and come up in reverse.
    std::vector<std::string> chord;
    std::istringstream parts(k);
    for (std::string part; std::getline(parts, part, '+');) chord.push_back(part);
    for (const std::string& c : chord) send_key(display, c, true);
    sleep_s(0.03);
    for (auto c = chord.rbegin(); c != chord.rend(); ++c) send_key(display, *c, false);
    sleep_s(0.15);
  }
}

// Whether the picture shows something, and (if `doubled`) every even line repeated below it.
bool program_picture(const std::vector<uint32_t>& p, int width, bool doubled) {
  if (!std::any_of(p.begin(), p.end(), [](uint32_t c) { return c != 0; })) return false;
  if (!doubled || width <= 0) return true;
  const auto w = static_cast<size_t>(width);
  for (size_t line = 0; line + 1 < p.size() / w; line += 2) {
    if (!std::equal(p.begin() + static_cast<ptrdiff_t>(line * w), p.begin() + static_cast<ptrdiff_t>((line + 1) * w),
                    p.begin() + static_cast<ptrdiff_t>((line + 1) * w))) {
      return false;
    }
  }
  return true;
}

void write_ppm(const std::string& path, const XWindowAttributes& a, const std::vector<uint32_t>& p) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return;
  std::fprintf(f, "P6\n%d %d\n255\n", a.width, a.height);
  for (uint32_t c : p) {
    const unsigned char rgb[3] = {static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 8),
                                  static_cast<unsigned char>(c)};
    std::fwrite(rgb, 1, 3, f);
  }
  std::fclose(f);
}

std::string stats_ms(std::vector<double> v) {
  if (v.empty()) return "none";
  std::sort(v.begin(), v.end());
  auto at = [&](double q) { return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))] * 1000; };
  char text[160];
  std::snprintf(text, sizeof text, "%.2f %.2f %.2f %.2f", at(0.5), v.front() * 1000, at(0.95), v.back() * 1000);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> keys;
  std::vector<std::string> press_keys{"a"};
  int rounds = 3;
  double round_s = 10;
  int presses = 0;
  double press_gap_s = 0.08;
  std::string snap_path;        // the window's picture after the keys, as a PPM file
  std::string first_snap_path;  // the first picture, as a PPM file
  bool doubled_lines = false;
  int first = 1;
  for (; first < argc; ++first) {
    const std::string a = argv[first];
    if (a == "--") {
      ++first;
      break;
    }
    if (a == "--doubled-lines") {
      doubled_lines = true;
      continue;
    }
    if (first + 1 >= argc) break;
    const std::string value = argv[++first];
    if (a == "--keys") keys = words(value);
    else if (a == "--rounds") rounds = std::atoi(value.c_str());
    else if (a == "--round-s") round_s = std::atof(value.c_str());
    else if (a == "--presses") presses = std::atoi(value.c_str());
    else if (a == "--press-keys") press_keys = words(value);
    else if (a == "--press-gap-ms") press_gap_s = std::atof(value.c_str()) / 1000;
    else if (a == "--snap") snap_path = value;
    else if (a == "--first-snap") first_snap_path = value;
  }
  if (first >= argc) {
    std::fprintf(stderr, "usage: window_probe [options] -- command args...\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "window_probe: no display\n");
    return 2;
  }
  const std::set<Window> before = top_windows(display);
  Grabber grabber(display);

  const double started_s = now_s();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null_fd = open("/dev/null", O_WRONLY);
    if (null_fd >= 0) dup2(null_fd, STDOUT_FILENO);
    execvp(argv[first], argv + first);
    _exit(127);
  }
  Window window = 0;
  double mapped_s = -1;
  double first_frame_s = -1;
  while (now_s() - started_s < first_frame_timeout_s && first_frame_s < 0) {
    if (window == 0) {
      for (Window w : top_windows(display)) {
        XWindowAttributes a{};
        if (before.count(w) == 0 && viewable(display, w, a)) window = w;
      }
      if (window != 0) mapped_s = now_s() - started_s;
    }
    if (window != 0) {
      XWindowAttributes a{};
      XGetWindowAttributes(display, window, &a);
      const std::vector<uint32_t> p = grabber.pixels(window);
      if (program_picture(p, a.width, doubled_lines)) {
        first_frame_s = now_s() - started_s;
        if (!first_snap_path.empty()) write_ppm(first_snap_path, a, p);
      }
    }
    if (first_frame_s < 0) sleep_s(0.0005);
  }
  std::printf("window_mapped_s %.3f\nfirst_frame_s %.3f\n", mapped_s, first_frame_s);
  if (window == 0) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return 0;
  }
  // Keys go where the pointer is (there is no window manager to give the focus).
  XWindowAttributes a{};
  XGetWindowAttributes(display, window, &a);
  XWarpPointer(display, None, window, 0, 0, 0, 0, a.width / 2, a.height / 2);
  XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
  XFlush(display);
  sleep_s(0.1);
  type_keys(display, keys);
  sleep_s(settle_s);
  if (!snap_path.empty()) {
    XGetWindowAttributes(display, window, &a);
    write_ppm(snap_path, a, grabber.pixels(window));
  }

  const long ticks_per_s = sysconf(_SC_CLK_TCK);
  std::printf("idle_cpu_pct");
  for (int r = 0; r < rounds; ++r) {
    const long long t0 = cpu_ticks(pid);
    const double s0 = now_s();
    sleep_s(round_s);
    const long long t1 = cpu_ticks(pid);
    std::printf(" %.2f", 100.0 * static_cast<double>(t1 - t0) / static_cast<double>(ticks_per_s) / (now_s() - s0));
  }
  std::printf("\nresident_mib %.1f\n", resident_mib(pid));
  std::fflush(stdout);

  std::vector<double> latencies;
  int lost = 0;
  for (int n = 0; n < presses; ++n) {
    // Irregular gaps, so that presses fall at every point of the program's own pacing.
    sleep_s(press_gap_s + 0.001 * static_cast<double>((n * 7919) % 60));
    const std::string& key = press_keys[static_cast<size_t>(n) % press_keys.size()];
    const std::vector<uint32_t> shown = grabber.pixels(window);
    const double pressed_s = now_s();
    send_key(display, key, true);
    bool changed = false;
    while (now_s() - pressed_s < change_timeout_s && !changed) changed = grabber.pixels(window) != shown;
    const double latency_s = now_s() - pressed_s;
    send_key(display, key, false);
    if (changed) latencies.push_back(latency_s);
    else ++lost;
  }
  if (presses > 0) std::printf("key_to_frame_ms %s lost %d\n", stats_ms(latencies).c_str(), lost);

  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  grabber.release();
  XCloseDisplay(display);
  return 0;
}
