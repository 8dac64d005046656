// The windowed launcher: single-instance option, splash window on a thread of its
// own, then the machine's start-up sequence.
#include <sys/utsname.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "instance_guard.h"
#include "launchers.h"
#include "window_standin.h"

namespace launchers {

namespace {

// Words beyond this count are dropped with a warning, not treated as an error.
constexpr int kMaxWords = 135;
constexpr int kScreenWidth = 1024, kScreenHeight = 768;
constexpr int kSplashControlId = 120;
constexpr int kSplashDialogWidth = 330, kSplashDialogHeight = 205;
constexpr int kBreakButtonId = 1000;
constexpr int kBreakDialogWidth = 115, kBreakDialogHeight = 15;

// Starts at the highest byte and shifts down to the lowest, so 28 00 00 00 in hex reads as 40 on
// any host. The result holds 32 bits, so bytes may be at most 4.
uint32_t readLE(const unsigned char* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// The splash bitmap resource: a 330 x 205 image of 8 bits per pixel with a grey
// colour table, built once (what is drawn does not matter here, only its form).
const std::vector<unsigned char>& splashResource() {
  // A static local is initialised once even if threads arrive together, which matters as the
  // splash thread is the one asking for it.
  static const std::vector<unsigned char> dib = [] {
    const int width = 330, height = 205, bits = 8;
    // 330 bytes a row are padded to 332, so the whole resource is 40 + 1024 + 332 * 205 = 69124
    // bytes.
    const int stride = (width * bits / 8 + 3) / 4 * 4;
    std::vector<unsigned char> d(40 + 256 * 4 + static_cast<size_t>(stride) * height, 0);
    auto put = [&](size_t at, uint32_t v, int bytes) {
      for (int i = 0; i < bytes; ++i) d[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    put(0, 40, 4);
    put(4, width, 4);
    put(8, height, 4);
    put(12, 1, 2);
    put(14, bits, 2);
    // Multiplying by 0x010101 repeats the level in all three colour bytes: entry 128 becomes
    // 0x808080, with the fourth byte zero.
    for (int i = 0; i < 256; ++i) put(40 + 4 * i, static_cast<uint32_t>(i * 0x010101), 4);
    return d;
  }();
  return dib;
}

// The splash window's thread and what the launcher and it share. The launcher
// ends only after the thread: a thread left running while the program ends
// would use the window records as they are destroyed.
class Splash {
public:
  // Call at most once before finish(), since assigning over a running std::thread ends the
  // program. The record must stay alive until the thread is joined.
  void start(VmGlobalInfo* info) { thread_ = std::thread(&Splash::run, this, info); }

  // Closes the window (also one the thread has yet to make) and waits for the
  // thread. The machine may have closed it already.
  void finish() {
    // True when no splash was started, or after an earlier finish(), so the destructor may follow
    // an explicit call.
    if (!thread_.joinable()) return;
    platform::ui::WindowHandle window = 0;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Setting the flag and reading the handle under one lock leaves no gap: either the window is
      // seen here, or run() sees the flag after making it. The lock is released before join(), as
      // run() needs it to get to its end.
      ending_ = true;
      window = window_;
    }
    if (window != 0) platform::ui::closeWindow(window);
    thread_.join();
  }

  // Covers returns that don't call finish(); destroying a std::thread that is still joinable would
  // terminate the program.
  ~Splash() { finish(); }

private:
  void run(VmGlobalInfo* info);

  std::thread thread_;
  // Guards ending_ and window_, which both threads use.
  std::mutex mutex_;
  bool ending_ = false;
  platform::ui::WindowHandle window_ = 0;
};

void Splash::run(VmGlobalInfo* info) {
  const auto& resource = splashResource();
  SplashBitmap bitmap = loadSplashBitmap(resource.data(), resource.size());
  if (bitmap.paletteEntries > 0)
    platform::ui::record("palette of " + std::to_string(bitmap.paletteEntries) +
                         " entries, version 0x300, selected and realised");
  // The dialog takes the bitmap's size, centred, never beyond the top-left corner.
  int x = (kScreenWidth - bitmap.width) / 2, y = (kScreenHeight - bitmap.height) / 2;
  // With the built-in 330x205 bitmap the window lands at 347,281 on the 1024x768 screen; only a
  // bitmap larger than the screen gives a negative value to clamp.
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  platform::ui::WindowHandle dialog = platform::ui::createWindow(
      "IDD_SPLASHDIALOG " + std::to_string(bitmap.width) + "x" + std::to_string(bitmap.height) +
      " at " + std::to_string(x) + "," + std::to_string(y) + " control " +
      std::to_string(kSplashControlId));
  if (bitmap.valid)
    platform::ui::record("paint splash bitmap " + std::to_string(bitmap.width) + "x" +
                         std::to_string(bitmap.height) + " at 0,0");
  // Atomic stores, because the launcher thread goes on working with the same record meanwhile.
  __atomic_store_n(&info->splashWindow, dialog, __ATOMIC_SEQ_CST);
  __atomic_store_n(&info->splashWindowNext, 0, __ATOMIC_SEQ_CST);
  __atomic_store_n(&info->messageLevel, 0, __ATOMIC_SEQ_CST);
  bool ending = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    window_ = dialog;
    ending = ending_;
  }
  // The launcher ended before the window was there to close.
  if (ending) platform::ui::closeWindow(dialog);
  platform::ui::runMessageLoopUntilClosed(dialog);
  // The window is gone, so its handle is withdrawn from the record. These writes come after the
  // message loop, which is why the record may be shut down only once the thread is joined.
  __atomic_store_n(&info->splashWindow, 0, __ATOMIC_SEQ_CST);
  __atomic_store_n(&info->splashWindowNext, 0, __ATOMIC_SEQ_CST);
  platform::ui::record("splash bitmap and palette deleted");
}

}  // namespace

// Built on the first call and kept for the rest of the program, so the address given to
// addModuleResources stays good.
const platform::ui::ModuleResources& windowedLauncherResources() {
  static const platform::ui::ModuleResources resources = [] {
    platform::ui::ModuleResources r;
    platform::ui::DialogResource splash;
    splash.name = "IDD_SPLASHDIALOG";
    splash.width = kSplashDialogWidth;
    splash.height = kSplashDialogHeight;
    splash.popup = true;
    splash.modalFrame = true;
    // The one control covers the whole dialog, whose size equals that of the splash bitmap.
    splash.controls = {{kSplashControlId, "STATIC", "", 0, 0, kSplashDialogWidth, kSplashDialogHeight, false}};
    // The virtual machine shows this dialog while the image runs; its one
    // button interrupts the image.
    platform::ui::DialogResource breakDialog;
    breakDialog.name = "IDD_BREAKDIALOG";
    breakDialog.windowClass = "BreakButtonDialogClass";
    breakDialog.caption = "Morvane Smalltalk";
    breakDialog.fontName = "MS Sans Serif";
    breakDialog.fontPoints = 8;
    breakDialog.width = kBreakDialogWidth;
    breakDialog.height = kBreakDialogHeight;
    breakDialog.visible = true;
    breakDialog.titleBar = true;
    breakDialog.modalFrame = true;
    breakDialog.controls = {{kBreakButtonId, "BUTTON", "Click Here to Interrupt Execution", 0, 0, kBreakDialogWidth,
                             kBreakDialogHeight, true}};
    r.dialogs = {splash, breakDialog};
    r.icons = {"APP_ICON", "BREAKDIALOG_ICON"};
    r.bitmaps = {"APP_SPLASH"};
    return r;
  }();
  return resources;
}

// Each refusal returns early with valid still unset, though width, height and depth may already be
// filled in; callers must look at valid first. paletteEntries is set only on success.
SplashBitmap loadSplashBitmap(const unsigned char* dib, size_t size) {
  SplashBitmap b;
  if (dib == nullptr || size < 40) return b;
  uint32_t headerSize = readLE(dib, 4);
  if (headerSize < 40 || headerSize > size) return b;
  b.width = static_cast<int32_t>(readLE(dib + 4, 4));
  b.height = static_cast<int32_t>(readLE(dib + 8, 4));
  b.bitsPerPixel = static_cast<int>(readLE(dib + 14, 2));
  if (b.width <= 0 || b.height == 0 || b.width > 16384 || b.bitsPerPixel == 0 || b.bitsPerPixel > 32)
    return b;
  if (b.height < 0) b.height = -b.height;  // top-down bitmap
  // Depths up to 8 bits carry a colour table of 2^bits entries (8 bits: 256, 4 bits: 16); deeper
  // pixels hold their colour themselves.
  size_t entries = b.bitsPerPixel <= 8 ? size_t{1} << b.bitsPerPixel : 0;
  size_t stride = (static_cast<size_t>(b.width) * b.bitsPerPixel / 8 + 3) / 4 * 4;
  // Header, colour table and padded rows must all fit; extra bytes at the end are accepted.
  if (headerSize + entries * 4 + stride * static_cast<size_t>(b.height) > size) return b;
  b.paletteEntries = static_cast<int>(entries);
  b.valid = true;
  return b;
}

// Runs the start-up in a fixed order: instance check, record, splash, target interface, options,
// load, execute. Once the record exists, every way out joins the splash thread before
// YtShutdownImage, since that thread writes to the record until it ends.
int windowedLauncherMain(int argc, char** argv, char** envp) {
  if (argc > kMaxWords) {
    std::fprintf(stderr, "vex: only the first %d words of the command line are used\n", kMaxWords);
    argc = kMaxWords;
  }
  bool splash = true, single = false;
  for (int i = 1; i < argc; ++i) {
    // Exact, case-sensitive matches; the words stay in argv and are passed on to the later stages.
    if (std::strcmp(argv[i], "-nosplash") == 0) splash = false;
    if (std::strcmp(argv[i], "-singleinstance") == 0) single = true;
  }
  // Declared outside the if so that it lives until the launcher returns, not just for the check. A
  // second instance leaves with 0 before the machine is touched.
  platform::InstanceGuard guard;
  if (single && argc > 0 &&
      guard.acquire(singleInstanceName(argv[0])) == platform::InstanceGuard::Result::AlreadyHeld)
    return 0;

  utsname uts{};
  setPlatformId(uname(&uts) == 0 ? 2 : 0);

  VmGlobalInfo* info = YtInitializeImage();
  if (info == nullptr) {
    YtReportError(kNoMachine, nullptr);
    return kNoMachine;
  }
  // Static because the record keeps a pointer to the table; the pair of nulls marks its end.
  static const UserPrimitiveTableList primitives[] = {{nullptr, kWindowPrimitives}, {nullptr, nullptr}};
  info->UserPrimitiveTableList = primitives;
  Splash splashWindow;
  if (splash) splashWindow.start(info);

  // Announced under the same handle the machine receives next, so its dialogs can be found from
  // the start of initialisation.
  platform::ui::addModuleResources(moduleHandle(), &windowedLauncherResources());
  YtSetGlobalHInstance(info, moduleHandle());
  int rc = YtInitializeTargetInterface(argc, argv, envp, info);
  if (rc != 0) {
    YtSplashShutDown(info);
    splashWindow.finish();
    YtReportError(rc, info);
    YtShutdownImage(info);
    return rc;
  }
  printBanner();
  if (parseImageOptions(argc, argv, envp, info) == 0) {
    YtSplashShutDown(info);
    splashWindow.finish();
    std::fprintf(stderr, "vex: %s\n", noImageMessage(*info).c_str());
    YtReportError(kNoImage, info);
    YtShutdownImage(info);
    return kNoImage;
  }
  // A failed load skips execution, and its code becomes the launcher's result.
  int result = YtLoadFileImage(argc, argv, envp, info);
  if (result != 0)
    std::fprintf(stderr, "vex: %s\n", imageLoadMessage(result, *info).c_str());
  else
    result = YtExecuteImage(info);
  // Results from 9000 to 9100 inclusive are returned without a report: 9050 passes silently, while
  // 8999 is reported.
  if (result != 0 && (result < 9000 || result > 9100)) YtReportError(result, info);
  YtShutDownTargetInterface(info);
  splashWindow.finish();
  YtShutdownImage(info);
  return result;
}

}  // namespace launchers
