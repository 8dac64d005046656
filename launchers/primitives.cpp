// User primitives the image may call, and the window procedure that forwards
// window messages into the image.
#include <cstring>
#include <mutex>

#include "launchers.h"
#include "window_standin.h"

namespace launchers {

namespace {

// Kept with each machine.
struct LauncherArea {
  bool busy = false;
  bool conversionFailed = false;
  YtMachine* machine = nullptr;
  YtObject registered = 0;
  uint32_t threadId = 0;
  bool disabled = false;
};

void* g_moduleHandle = nullptr;
int g_platformId = 0;
YtMachine* g_lastMachine = nullptr;

LauncherArea* areaOf(YtMachine* machine) {
  if (machine == nullptr) return nullptr;
  if (machine->launcherArea == nullptr) {
    auto* area = new LauncherArea();  // lives as long as the machine
    area->machine = machine;
    machine->launcherArea = area;
  }
  return static_cast<LauncherArea*>(machine->launcherArea);
}

LauncherArea* recordMachine(YtContext* context) {
  g_lastMachine = context->machine;
  return areaOf(context->machine);
}

void failPrimitive(YtContext* context, int32_t code, intptr_t value) {
  context->errorCode = code;
  context->errorValue = value;
}

YtObject slotOf(YtObject object, int slot) {
  // Objects that are not small integers point at their slot count and slots.
  if (object == 0 || (object & 1) != 0) return 0;
  const YtObject* body = reinterpret_cast<const YtObject*>(object);
  return slot >= 1 && slot <= body[0] ? body[slot] : 0;
}

}  // namespace

void setModuleHandle(void* handle) { g_moduleHandle = handle; }
void* moduleHandle() { return g_moduleHandle; }
void setPlatformId(int id) { g_platformId = id; }

intptr_t defaultWindowProcedure(uintptr_t window, unsigned message, uintptr_t wParam,
                                intptr_t lParam) {
  platform::ui::record("default window procedure window " + std::to_string(window) + " message " +
                       std::to_string(message) + " " + std::to_string(wParam) + " " +
                       std::to_string(lParam));
  return 0;
}

extern "C" {

int getInstanceHandle(YtContext* context, int, int index) {
  context->stack[index] = static_cast<YtObject>(reinterpret_cast<uintptr_t>(g_moduleHandle) * 2 + 1);
  return 1;
}

int installWindowProc(YtContext* context, int, int index) {
  LauncherArea* area = recordMachine(context);
  area->registered = context->stack[index - 1];
  YtObject procedure = 0;
  if (YtMakeUnsignedInteger(reinterpret_cast<uintptr_t>(&imageWindowProc), &procedure, context) != 0) {
    failPrimitive(context, 1, 1);
    return 0;
  }
  context->stack[index] = procedure;
  return 1;
}

int notifySleepInOS(YtContext* context, int, int index) {
  LauncherArea* area = recordMachine(context);
  uint32_t threadId = 0;
  if (YtGetU32(context->stack[index - 1], &threadId, context) != 0) {
    failPrimitive(context, 1, 1);
    return 0;
  }
  area->threadId = threadId;
  YtNotifyOnPost(threadId == 0 ? nullptr : &notifySleepInOSHook, context);
  if (threadId != 0 && context->postedWork == -1) notifySleepInOSHook();
  return 1;
}

void notifySleepInOSHook(void) {
  if (g_platformId == 0 || g_lastMachine == nullptr) return;
  auto* area = static_cast<LauncherArea*>(g_lastMachine->launcherArea);
  if (area != nullptr && area->threadId != 0) platform::ui::postThreadMessage(area->threadId, 0);
}

intptr_t imageWindowProc(uintptr_t window, unsigned message, uintptr_t wParam, intptr_t lParam) {
  LauncherArea* area = areaOf(g_lastMachine);
  if (area == nullptr || area->disabled || area->busy)
    return defaultWindowProcedure(window, message, wParam, lParam);
  YtContext* send = area->machine->sendContext;
  area->conversionFailed = false;
  const uintptr_t values[4] = {window, message, wParam, static_cast<uintptr_t>(lParam)};
  YtObject objects[4] = {};
  int made = 0;
  for (; made < 4; ++made) {
    if (YtMakeUnsignedInteger(values[made], &objects[made], send) != 0) {
      area->conversionFailed = true;
      break;
    }
    // Pushed so the collector keeps it while the rest are made.
    send->stack[send->stackDepth++] = objects[made];
  }
  send->stackDepth -= made;
  auto fallBack = [&] {
    area->busy = true;
    intptr_t answer = defaultWindowProcedure(window, message, wParam, lParam);
    area->busy = false;
    return answer;
  };
  if (area->conversionFailed) return fallBack();
  YtObject reply = 0;
  if (YtSendMessage(send, &reply, slotOf(area->registered, 3), slotOf(area->registered, 1), 4,
                    objects) != 0)
    return fallBack();
  int32_t signedValue = 0;
  if (YtGetI32(reply, &signedValue, send) == 0) return signedValue;
  uint32_t unsignedValue = 0;
  if (YtGetU32(reply, &unsignedValue, send) == 0) return static_cast<intptr_t>(unsignedValue);
  return defaultWindowProcedure(window, message, wParam, lParam);
}

}  // extern "C"

const UserPrimitiveTable kWindowPrimitives[] = {
    {"getInstanceHandle", &getInstanceHandle},
    {"installWindowProc", &installWindowProc},
    {"notifySleepInOS", &notifySleepInOS},
    {nullptr, nullptr},
};

const UserPrimitiveTable kServicePrimitives[] = {
    {"ytServiceConfigure", &ytServiceConfigure},
    {nullptr, nullptr},
};

}  // namespace launchers
