// Stand-in transport driver for protocols 5 and 19: carries a call to the test
// server wnqtcpsrv over TCP on 127.0.0.1. The port comes from WNQTCP_PORT; what
// the driver is asked is appended to the file WNQTCP_LOG names (when set).
// Parameters are converted to the server's form with CMCONV when the call
// description names a conversion table, and back after the reply.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "wire.h"
#include "wnq40api.h"

namespace {

std::vector<int> connections;  // context n is connections[n - 1]

void logLine(const std::string& line) {
  const char* file = std::getenv("WNQTCP_LOG");
  if (file == nullptr) return;
  if (std::FILE* f = std::fopen(file, "a")) {
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
}

// Fills a completion block with an error of the stand-in (reason outside the
// runtime's range, message id in insert 1).
int32_t driverError(Cmcomp* comp, uint32_t reason, const std::string& id, const std::string& detail) {
  comp->returnCode = 8;
  comp->reasonCode = reason;
  comp->insertCount = 2;
  std::snprintf(comp->inserts[0], 72, "%s", id.c_str());
  std::snprintf(comp->inserts[1], 72, "%s", detail.c_str());
  return 8;
}

int socketOf(uint32_t context) {
  if (context == 0 || context > connections.size()) return -1;
  return connections[context - 1];
}

// Sends a request and reads the reply's head; the rest stays in `reader` order.
bool exchange(int fd, const std::string& request, std::string* reply) {
  return fd >= 0 && wnqtcp::sendBody(fd, request) && wnqtcp::readBody(fd, reply);
}

int32_t simple(uint32_t context, Cmcomp* comp, uint8_t op, const char* what) {
  logLine(what);
  std::string request(1, static_cast<char>(op)), reply;
  if (!exchange(socketOf(context), request, &reply))
    return driverError(comp, 10002, "0002", std::string(what) + " not delivered");
  wnqtcp::Reader r(reply);
  uint32_t rc = 0, reason = 0, insertLength = 0;
  std::string insert;
  if (!r.u32(&rc) || !r.u32(&reason) || !r.u16(&insertLength) || !r.bytes(insertLength, &insert))
    return driverError(comp, 10003, "0003", "malformed reply");
  if (rc != 0) return driverError(comp, reason, insert, what);
  comp->returnCode = 0;
  comp->reasonCode = 0;
  return 0;
}

int32_t initEntry(uint32_t* context, Cmcomp* comp, uint32_t options) {
  logLine("INIT options=" + std::to_string(options));
  const char* port = std::getenv("WNQTCP_PORT");
  int number = port != nullptr ? std::atoi(port) : 0;
  if (number <= 0 || number > 65535) return driverError(comp, 10001, "0001", "WNQTCP_PORT not set");
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(number));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    if (fd >= 0) ::close(fd);
    return driverError(comp, 10001, "0001", "cannot connect to 127.0.0.1:" + std::to_string(number));
  }
  connections.push_back(fd);
  *context = static_cast<uint32_t>(connections.size());
  comp->returnCode = 0;
  return 0;
}

int32_t convertAll(CmSession* session, CmLinkDesc* link, int32_t count, void** data,
                   unsigned char** descriptions, uint32_t direction, Cmcomp* comp) {
  if (link->ConversionTable[0] == '\0') return 0;
  for (int32_t i = 0; i < count; ++i) {
    CmConvDesc cd{};
    std::memcpy(cd.eyeCatcher, "CVOD", 4);
    cd.version = 1;
    cd.direction = direction;
    std::memcpy(cd.tableName, link->ConversionTable, sizeof link->ConversionTable);
    if (int32_t rc = CMCONV(session, &cd, data[i], descriptions[i], comp)) return rc;
  }
  return 0;
}

int32_t callEntry(uint32_t context, const char* application, int32_t count, void** data,
                  unsigned char** descriptions, CmLinkDesc* link, Cmcomp* comp, CmSession* session) {
  std::string name = application;
  logLine("CALL " + name + " count=" + std::to_string(count) + " table=" +
          std::string(link->ConversionTable, strnlen(link->ConversionTable, 9)));
  if (int32_t rc = convertAll(session, link, count, data, descriptions, 1, comp)) return rc;
  std::string request(1, static_cast<char>(wnqtcp::kCall));
  wnqtcp::put16(request, static_cast<uint32_t>(name.size()));
  request += name;
  wnqtcp::put32(request, static_cast<uint32_t>(count));
  std::vector<uint32_t> sizes;
  for (int32_t i = 0; i < count; ++i) {
    uint32_t size = getSize(descriptions[i]);
    sizes.push_back(size);
    wnqtcp::put32(request, size);
    request.append(static_cast<const char*>(data[i]), size);
  }
  std::string reply;
  if (!exchange(socketOf(context), request, &reply))
    return driverError(comp, 10002, "0002", "call not delivered");
  wnqtcp::Reader r(reply);
  uint32_t rc = 0, reason = 0, insertLength = 0, replyCount = 0;
  std::string insert;
  if (!r.u32(&rc) || !r.u32(&reason) || !r.u16(&insertLength) || !r.bytes(insertLength, &insert) ||
      !r.u32(&replyCount))
    return driverError(comp, 10003, "0003", "malformed reply");
  if (rc != 0) return driverError(comp, reason, insert, name);
  // The server must answer every parameter with exactly its own length.
  if (replyCount != static_cast<uint32_t>(count))
    return driverError(comp, 10003, "0003", "reply parameter count differs");
  std::vector<std::string> values(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    uint32_t length = 0;
    if (!r.u32(&length) || length != sizes[static_cast<size_t>(i)] || !r.bytes(length, &values[static_cast<size_t>(i)]))
      return driverError(comp, 10003, "0003", "reply parameter length differs");
  }
  for (int32_t i = 0; i < count; ++i) std::memcpy(data[i], values[static_cast<size_t>(i)].data(), sizes[static_cast<size_t>(i)]);
  if (int32_t rc2 = convertAll(session, link, count, data, descriptions, 2, comp)) return rc2;
  comp->returnCode = 0;
  comp->reasonCode = 0;
  return 0;
}

int32_t closeEntry(uint32_t context, Cmcomp* comp) {
  int32_t rc = simple(context, comp, wnqtcp::kClose, "CLOSE");
  int fd = socketOf(context);
  if (fd >= 0) {
    ::close(fd);
    connections[context - 1] = -1;
  }
  return rc;
}

int32_t commitEntry(uint32_t context, Cmcomp* comp) { return simple(context, comp, wnqtcp::kCommit, "COMMIT"); }
int32_t rollbackEntry(uint32_t context, Cmcomp* comp) {
  return simple(context, comp, wnqtcp::kRollback, "ROLLBACK");
}

}  // namespace

extern "C" int32_t InitDriver(void** table) {
  logLine("InitDriver");
  table[kDriverInit] = reinterpret_cast<void*>(&initEntry);
  table[kDriverCall] = reinterpret_cast<void*>(&callEntry);
  table[kDriverClose] = reinterpret_cast<void*>(&closeEntry);
  table[kDriverCommit] = reinterpret_cast<void*>(&commitEntry);
  table[kDriverRollback] = reinterpret_cast<void*>(&rollbackEntry);
  for (int unused = kDriverRollback + 1; unused < kDriverEntries; ++unused) table[unused] = nullptr;
  return 0;
}
