/*
 * Checks the launchers' text helpers, bitmap parser, window resources and image search with
 * GoogleTest. The text and bitmap tests feed in-memory cases to functions and compare what comes
 * back. The resource test announces a module under a made-up handle, then reads the window log to
 * see what creating a dialog left there. The image tests share a fixture that moves the process
 * into a scratch folder, so files written under relative names land where the probes look. Current
 * directory and window log outlive a single call, which is why the tests restore or clear them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "launchers.h"

namespace fs = std::filesystem;
using namespace launchers;

// The result says equal or different, not which text sorts first: "abc" against "abd" gives 1
// although it comes earlier, and so does ".icx" against its own prefix ".ic".
TEST(LauncherText, CompareIgnoringCase) {
  struct Case {
    const char* a;
    const char* b;
    int result;
  } cases[] = {{".icx", ".ICX", 0}, {"-lcon", "-LCon", 0}, {".icx", ".ic", 1}, {"", "", 0}, {"abc", "abd", 1}};
  for (const auto& c : cases) EXPECT_EQ(compareIgnoringCase(c.a, c.b), c.result) << c.a << " " << c.b;
}

// Pins the splitting rules. Quotes keep blanks together and are dropped, what clings to a closing
// quote is lost (the x in "quoted"x), and an unclosed quote runs to the end. A run of blanks
// separates once, but a blank at the very start yields an empty first word.
TEST(LauncherText, SplitCommandLine) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  } cases[] = {
      {"vex.exe -nosplash app.icx", {"vex.exe", "-nosplash", "app.icx"}},
      {"\"C:\\Program Files\\vex.exe\" a", {"C:\\Program Files\\vex.exe", "a"}},
      {"\"quoted\"x next", {"quoted", "next"}},
      {" leading", {"", "leading"}},
      {"a \t\r  b", {"a", "b"}},
      {"\"unclosed word", {"unclosed word"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    // String literals must not be written to, so each case is split in a mutable copy; the + 1
    // brings the terminating zero along.
    std::vector<char> text(c.line, c.line + std::strlen(c.line) + 1);
    char* words[16];
    int n = splitCommandLine(text.data(), words, 16);
    // A fatal check, because the loop below indexes c.words by n and a larger count would read
    // past its end.
    ASSERT_EQ(n, static_cast<int>(c.words.size())) << c.line;
    for (int i = 0; i < n; ++i) EXPECT_EQ(words[i], c.words[i]) << c.line;
  }
  // Offers 200 words to an array of exactly 135 slots: the splitter has to stop at the limit and
  // return the number stored, not the number present.
  std::string many;
  for (int i = 0; i < 200; ++i) many += "w ";
  std::vector<char> text(many.begin(), many.end());
  text.push_back('\0');
  char* words[135];
  EXPECT_EQ(splitCommandLine(text.data(), words, 135), 135);
}

// Codes without a text, whether inside the range (40, 61) or at its edges (0, 63), give an empty
// string. The instance name is the upper-cased file name without folder or extension, and both
// kinds of slash end the folder part.
TEST(LauncherText, ExitMessagesAndInstanceNames) {
  EXPECT_EQ(exitMessage(33), "Exit due to error: 33 - Could not open image file");
  EXPECT_EQ(exitMessage(62), "Exit due to error: 62 - Exit due to error with stack dump provided");
  EXPECT_EQ(exitMessage(12), "Exit due to error: 12 - Not enough memory");
  EXPECT_EQ(exitMessage(40), "");
  EXPECT_EQ(exitMessage(61), "");
  EXPECT_EQ(exitMessage(0), "");
  EXPECT_EQ(exitMessage(63), "");
  EXPECT_EQ(singleInstanceName("C:\\apps\\Vex.exe"), "VEX_SINGLE_START_MUTEX");
  EXPECT_EQ(singleInstanceName("/opt/bin/ytvio"), "YTVIO_SINGLE_START_MUTEX");
}

namespace {
// Builds a zero-filled bitmap in memory: a 40-byte header, a palette of four bytes per entry, then
// the pixel rows. A non-zero cut drops that many bytes from the end.
std::vector<unsigned char> makeDib(int width, int height, int bits, size_t cut = 0) {
  size_t entries = bits <= 8 ? size_t{1} << bits : 0;
  // Rows are padded to a multiple of four bytes: 10 pixels of 4 bits take 5 bytes and become 8.
  // The sum has to agree with loadSplashBitmap, or uncut bitmaps would be refused.
  size_t stride = (static_cast<size_t>(width) * bits / 8 + 3) / 4 * 4;
  std::vector<unsigned char> d(40 + entries * 4 + stride * static_cast<size_t>(height), 0);
  // Writes the low byte first, whatever the byte order of the host.
  auto put = [&](size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) d[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  put(0, 40, 4);
  put(4, static_cast<uint32_t>(width), 4);
  put(8, static_cast<uint32_t>(height), 4);
  put(12, 1, 2);
  put(14, static_cast<uint32_t>(bits), 2);
  // Shortened only after the header is written, so the header still promises the full picture.
  d.resize(d.size() - cut);
  return d;
}
}  // namespace

TEST(SplashBitmap, PaletteOnlyUpToEightBits) {
  auto b8 = makeDib(330, 205, 8);
  SplashBitmap s = loadSplashBitmap(b8.data(), b8.size());
  EXPECT_TRUE(s.valid);
  EXPECT_EQ(s.paletteEntries, 256);
  auto b4 = makeDib(10, 10, 4);
  EXPECT_EQ(loadSplashBitmap(b4.data(), b4.size()).paletteEntries, 16);
  auto b24 = makeDib(64, 32, 24);
  s = loadSplashBitmap(b24.data(), b24.size());
  EXPECT_TRUE(s.valid);
  EXPECT_EQ(s.paletteEntries, 0);
  // 64 pixels of 24 bits make 192 bytes a row, so 32 rows and the header need 6184 bytes; with
  // 6183 the bitmap must be refused.
  auto cut = makeDib(64, 32, 24, 1);
  EXPECT_FALSE(loadSplashBitmap(cut.data(), cut.size()).valid);
  EXPECT_FALSE(loadSplashBitmap(b24.data(), 20).valid);
  EXPECT_FALSE(loadSplashBitmap(nullptr, 0).valid);
}

// The windowed launcher's module carries the splash dialog, the break-button
// dialog the virtual machine shows, its icons and the splash bitmap; once
// announced under a module handle, they are found through that handle, and
// creating the break dialog records it with its button.
TEST(WindowedResources, DialogsIconsAndBitmap) {
  const platform::ui::ModuleResources& r = windowedLauncherResources();
  EXPECT_EQ(r.icons, (std::vector<std::string>{"APP_ICON", "BREAKDIALOG_ICON"}));
  EXPECT_EQ(r.bitmaps, std::vector<std::string>{"APP_SPLASH"});

  static const int module = 0;  // any address stands for the module's handle
  platform::ui::addModuleResources(&module, &r);
  const platform::ui::DialogResource* breakDialog = platform::ui::findDialog(&module, "IDD_BREAKDIALOG");
  ASSERT_NE(breakDialog, nullptr);
  EXPECT_EQ(breakDialog->windowClass, "BreakButtonDialogClass");
  EXPECT_EQ(breakDialog->caption, "Morvane Smalltalk");
  EXPECT_EQ(breakDialog->fontName, "MS Sans Serif");
  EXPECT_EQ(breakDialog->fontPoints, 8);
  EXPECT_EQ(breakDialog->width, 115);
  EXPECT_EQ(breakDialog->height, 15);
  EXPECT_TRUE(breakDialog->visible && breakDialog->titleBar && breakDialog->modalFrame);
  ASSERT_EQ(breakDialog->controls.size(), 1u);
  const platform::ui::DialogControl& button = breakDialog->controls[0];
  EXPECT_EQ(button.id, 1000);
  EXPECT_EQ(button.windowClass, "BUTTON");
  EXPECT_TRUE(button.defaultButton);
  EXPECT_EQ(button.text, "Click Here to Interrupt Execution");
  EXPECT_EQ(button.width, 115);
  EXPECT_EQ(button.height, 15);

  const platform::ui::DialogResource* splash = platform::ui::findDialog(&module, "IDD_SPLASHDIALOG");
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->popup && splash->modalFrame);
  EXPECT_FALSE(splash->titleBar);
  EXPECT_EQ(splash->width, 330);
  EXPECT_EQ(splash->height, 205);
  ASSERT_EQ(splash->controls.size(), 1u);
  EXPECT_EQ(splash->controls[0].id, 120);
  EXPECT_EQ(splash->controls[0].width, 330);
  EXPECT_EQ(splash->controls[0].height, 205);

  EXPECT_TRUE(platform::ui::loadIcon(&module, "APP_ICON"));
  EXPECT_TRUE(platform::ui::loadIcon(&module, "BREAKDIALOG_ICON"));
  EXPECT_FALSE(platform::ui::loadIcon(&module, "NO_ICON"));
  // Emptied so that the exact comparison below sees only the lines from this one creation.
  platform::ui::clearRecorded();
  const platform::ui::WindowHandle window = platform::ui::createDialog(&module, "IDD_BREAKDIALOG");
  ASSERT_NE(window, 0u);
  // The handle is known only at run time, so the expected lines are assembled around it.
  const std::string w = std::to_string(window);
  EXPECT_EQ(platform::ui::recorded(),
            (std::vector<std::string>{
                "window " + w +
                    " created: dialog IDD_BREAKDIALOG class \"BreakButtonDialogClass\" caption \"Morvane Smalltalk\""
                    " font \"MS Sans Serif\" 8 115x15 visible titlebar modalframe",
                "window " + w + " control 1000 BUTTON default \"Click Here to Interrupt Execution\" at 0,0 115x15"}));
  platform::ui::closeWindow(window);

  // A module that announced nothing, or a name it lacks, gives no dialog.
  static const int other = 0;
  EXPECT_EQ(platform::ui::findDialog(&other, "IDD_BREAKDIALOG"), nullptr);
  EXPECT_EQ(platform::ui::findDialog(&module, "IDD_NODIALOG"), nullptr);
  // A failed creation returns handle 0 and still leaves a line in the log.
  EXPECT_EQ(platform::ui::createDialog(&other, "IDD_BREAKDIALOG"), 0u);
  EXPECT_EQ(platform::ui::recorded().back(), "no dialog IDD_BREAKDIALOG");
}

// Gives each test its own tree: D plays the program's folder and cwd the current one, so the two
// probe places can be told apart. The process id keeps test processes running at the same time out
// of each other's files.
class ImageLookUp : public ::testing::Test {
 protected:
  void SetUp() override {
    old = fs::current_path();
    root = fs::temp_directory_path() / ("imagelookup_" + std::to_string(getpid()));
    fs::create_directories(root / "D");
    fs::create_directories(root / "cwd");
    fs::current_path(root / "cwd");
    info = std::make_unique<VmGlobalInfo>();
    std::memset(info.get(), 0, sizeof(VmGlobalInfo));
  }
  void TearDown() override {
    // Step out first, so that the process isn't left standing in a folder that has been removed.
    fs::current_path(old);
    fs::remove_all(root);
  }
  // Takes the arguments by value because argv needs writable characters; the copies live until the
  // parser returns. The pointer list has no closing null, so the count is its only bound.
  int run(std::vector<std::string> args) {
    std::memset(info.get(), 0, sizeof(VmGlobalInfo));  // each launcher run starts afresh
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return parseImageOptions(static_cast<int>(argv.size()), argv.data(), nullptr, info.get());
  }
  fs::path old, root;
  std::unique_ptr<VmGlobalInfo> info;
};

// None of these images exist on disk: naming one is enough for a result of 1. Since
// "-INI:conf.ini" also begins with the image option's letters, it must be recognised as the ini
// option and not as an image called "NI:conf.ini". A path is cut at its last slash of either kind.
TEST_F(ImageLookUp, OptionsNameImageAndIni) {
  struct Case {
    std::vector<std::string> args;
    const char* image;
    const char* dir;
    const char* ini;
  } cases[] = {
      {{"vex", "-iMy.icx"}, "My.icx", "", ""},
      {{"vex", "-IMy.icx", "-INI:conf.ini"}, "My.icx", "", "conf.ini"},
      {{"vex", "-ini:a.ini", "C:\\imgs\\Big.ICX"}, "Big.ICX", "C:\\imgs", "a.ini"},
      {{"vex", ".icx"}, ".icx", "", ""},
      {{"vex", "x/y/z.icx"}, "z.icx", "x/y", ""},
  };
  for (auto& c : cases) {
    EXPECT_EQ(run(c.args), 1) << c.args[1];
    EXPECT_STREQ(info->imageName, c.image);
    EXPECT_STREQ(info->imageDirectory, c.dir);
    EXPECT_STREQ(info->iniFileName, c.ini);
    EXPECT_STREQ(info->defaultImageName, "vex.icx");
  }
  // ".ic" names nothing, and the probes then find nothing.
  EXPECT_EQ(run({"vex", "app.ic"}), 0);
}

// Files are added from the lowest priority to the highest, and each new one must win over those
// before it: "image", then app.icx in the current folder, then app.icx beside the program. An
// empty directory marks a find in the current folder.
TEST_F(ImageLookUp, ProbesProgramFolderThenCurrentThenImage) {
  std::string program = (root / "D" / "app.exe").string();
  EXPECT_EQ(run({program}), 0);
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // next run.
  std::ofstream("image") << "exit 0\n";
  EXPECT_EQ(run({program}), 1);
  EXPECT_STREQ(info->imageName, "image");
  EXPECT_STREQ(info->imageDirectory, "");
  std::ofstream("app.icx") << "exit 0\n";
  EXPECT_EQ(run({program}), 1);
  EXPECT_STREQ(info->imageName, "app.icx");
  EXPECT_STREQ(info->imageDirectory, "");
  std::ofstream(root / "D" / "app.icx") << "exit 0\n";
  EXPECT_EQ(run({program}), 1);
  EXPECT_STREQ(info->imageName, "app.icx");
  EXPECT_EQ(std::string(info->imageDirectory), (root / "D").string());
  // A Windows-style program path splits at the backslash too.
  EXPECT_EQ(run({"C:\\nowhere\\app.exe"}), 1);  // falls back to ./app.icx
  EXPECT_STREQ(info->imageDirectory, "");
}

// Known keys reach their record fields, and an unknown key is skipped without failing the run.
TEST_F(ImageLookUp, IniFileFillsRecordFields) {
  std::ofstream("vm.ini") << "newSpaceSize=4096\ncodeCacheSize=77\nunknown=1\n";
  std::ofstream("app.icx") << "exit 0\n";
  EXPECT_EQ(run({"app", "-ini:vm.ini"}), 1);
  EXPECT_EQ(info->newSpaceSize, 4096u);
  EXPECT_EQ(info->codeCacheSize, 77u);
  IniOptionTable* table = iniOptionTable(info.get());
  int n = 0;
  // A null key ends the table, so n counts the real rows: 11, with indices 0 to 10.
  for (; table[n].key != nullptr; ++n) EXPECT_EQ(table[n].minusOne, -1);
  EXPECT_EQ(n, 11);
  EXPECT_STREQ(table[0].key, "fixedSpaceSize");
  EXPECT_STREQ(table[10].key, "tenureFailedGCCount");
  // The rows point into the record that was passed in, so a table serves that record and no other.
  EXPECT_EQ(table[10].field, &info->tenureFailedGCCount);
}
