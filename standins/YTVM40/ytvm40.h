/* The virtual machine library's interface as the launchers use it. The machine is
   an outside product; this header and the stand-in beside it cover only the calls,
   their order and the results the launchers rely on. */
#ifndef YTVM40_H
#define YTVM40_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* An object reference; small integers n are held as 2n + 1. */
typedef intptr_t YtObject;

struct YtContext;
typedef int (*YtUserPrimitive)(struct YtContext* context, int argumentCount, int stackIndex);

typedef struct UserPrimitiveTable {
  const char* name; /* NULL ends the table */
  YtUserPrimitive function;
} UserPrimitiveTable;

typedef struct UserPrimitiveTableList {
  const char* name; /* always NULL */
  const UserPrimitiveTable* table; /* NULL ends the list */
} UserPrimitiveTableList;

typedef struct YtMachine {
  void* launcherArea;             /* kept by the launcher, one per machine */
  struct YtContext* sendContext;  /* context for messages sent into the image */
  void* postHandle;               /* target of asynchronous messages */
} YtMachine;

typedef struct YtContext {
  YtObject* stack;   /* value stack: argument k at stackIndex - k, result at stackIndex */
  int32_t stackDepth;
  int32_t errorCode;
  intptr_t errorValue;
  YtMachine* machine;
  intptr_t postedWork; /* -1 when work was posted before a hook was set */
} YtContext;

typedef struct VmGlobalInfo {
  const UserPrimitiveTableList* UserPrimitiveTableList;
  int32_t messageLevel;
  char imageName[2048];
  char imageDirectory[2048];
  char defaultImageName[2048];
  char iniFileName[2048];
  volatile uintptr_t splashWindow;
  volatile uintptr_t splashWindowNext;
  uint32_t fixedSpaceSize;
  uint32_t newSpaceSize;
  uint32_t oldSpaceSize;
  uint32_t allocationIncrement;
  uint32_t lowMinimum;
  uint32_t maximumMemoryLimit;
  uint32_t codeCacheSize;
  uint32_t runtimeFlags;
  uint32_t iniMessageLevel;
  uint32_t copyOnWrap;
  uint32_t tenureFailedGCCount;
} VmGlobalInfo;

typedef struct IniOptionTable {
  const char* key; /* NULL ends the table */
  uint32_t* field;
  int32_t minusOne;
} IniOptionTable;

VmGlobalInfo* YtInitializeImage(void);
void YtSetGlobalHInstance(VmGlobalInfo* info, void* moduleHandle);
int YtInitializeTargetInterface(int argc, char** argv, char** envp, VmGlobalInfo* info);
const char* YtVMVersionString(void);
void YtPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int YtPrivateParseCommandLineOptions(int argc, char** argv, char** envp, VmGlobalInfo* info);
intptr_t YtFileOpen(const char* path, int mode, int flags);
void YtFileClose(intptr_t handle);
int YtParseIniFileOptions(VmGlobalInfo* info, IniOptionTable* table);
int YtLoadFileImage(int argc, char** argv, char** envp, VmGlobalInfo* info);
int YtExecuteImage(VmGlobalInfo* info);
void YtShutDownTargetInterface(VmGlobalInfo* info);
void YtShutdownImage(VmGlobalInfo* info);
void YtReportError(int code, VmGlobalInfo* info);
void YtSplashShutDown(VmGlobalInfo* info);

int YtGetI32(YtObject object, int32_t* value, YtContext* context);
int YtGetU32(YtObject object, uint32_t* value, YtContext* context);
int YtMakeUnsignedInteger(uintptr_t value, YtObject* object, YtContext* context);
int YtSendMessage(YtContext* context, YtObject* result, YtObject receiver, YtObject selector,
                  int argumentCount, YtObject* arguments);
void YtNotifyOnPost(void (*hook)(void), YtContext* context);
int YtPostAsyncMessage(void* postHandle, YtObject receiver, YtObject selector, int zero);

#ifdef __cplusplus
}
#endif

#endif
