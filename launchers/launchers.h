// The three launchers of a Smalltalk image (windowed `vex`, console `ytvio`,
// service `vexntsrv`) and what they share: image and ini look-up, the exit
// messages, and the user primitives the image may call.
#pragma once

#include <cstdint>
#include <string>

#include "window_standin.h"
#include "ytvm40.h"

namespace launchers {

// Result codes of a run besides the machine's own numbers.
inline constexpr int kNoMachine = 12;
inline constexpr int kNoImage = 33;

// 0 when both texts have the same length and the same letters ignoring case.
int compareIgnoringCase(const char* a, const char* b);

// Splits `text` in place into at most `maxWords` words; answers their count.
int splitCommandLine(char* text, char** words, int maxWords);

// The ini keys and the record fields they set, ended by {NULL, NULL, -1}.
IniOptionTable* iniOptionTable(VmGlobalInfo* info);

int parseImageOptions(int argc, char** argv, char** envp, VmGlobalInfo* info);
int resolveImageFile(int argc, char** argv, char** envp, VmGlobalInfo* info);

// The exit message the machine shows for its error n ("" when it has none).
std::string exitMessage(int n);

// What a launcher whose image look-up found nothing tells its user, after
// resolveImageFile: the exit message of error 33 and the files it tried.
std::string noImageMessage(const VmGlobalInfo& info);

// What a launcher whose image did not load (error `result` of the machine)
// tells its user: the exit message and the image file.
std::string imageLoadMessage(int result, const VmGlobalInfo& info);

// Prints the start banner through the machine.
void printBanner();

// The single-instance guard name for a program path.
std::string singleInstanceName(const std::string& programPath);

// Launcher entry points (answer the process exit code).
int windowedLauncherMain(int argc, char** argv, char** envp);
int consoleLauncherMain(int argc, char** argv, char** envp);
int serviceLauncherMain(int argc, char** argv, char** envp);

// User primitives and their tables.
extern "C" {
int getInstanceHandle(YtContext* context, int count, int index);
int installWindowProc(YtContext* context, int count, int index);
int notifySleepInOS(YtContext* context, int count, int index);
int ytServiceConfigure(YtContext* context, int count, int index);
void notifySleepInOSHook(void);
intptr_t imageWindowProc(uintptr_t window, unsigned message, uintptr_t wParam, intptr_t lParam);
}
extern const UserPrimitiveTable kWindowPrimitives[];
extern const UserPrimitiveTable kServicePrimitives[];

// The module handle getInstanceHandle answers (0 for the service launcher).
void setModuleHandle(void* handle);
void* moduleHandle();
// The platform id the post hook checks (0: posting is off).
void setPlatformId(int id);

// The default window procedure: answers 0 and records the message.
intptr_t defaultWindowProcedure(uintptr_t window, unsigned message, uintptr_t wParam,
                                intptr_t lParam);

// Splash bitmaps (device-independent bitmap: info header, colour table, bits).
struct SplashBitmap {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  int paletteEntries = 0;  // 0: no palette
  bool valid = false;
};
SplashBitmap loadSplashBitmap(const unsigned char* dib, size_t size);

// The windowed launcher's module resources: the splash bitmap and dialog, the
// break-button dialog the virtual machine shows, and the icons. The launcher
// announces them under its module handle before it hands that to the machine.
const platform::ui::ModuleResources& windowedLauncherResources();

}  // namespace launchers
