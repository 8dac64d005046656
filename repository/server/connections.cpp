// Connections: the accept loop, one thread per connection running the request
// loop, the exit and disk-space checkers, the counters and the status texts.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>

#include "server.h"
#include "service_host.h"

namespace talmn::server {

namespace {

const std::string kDashes = std::string(78, '-') + "\n";
// Size in bytes at which the lists stop taking rows. It is tested before a row is added, so a text
// can pass it by one row, the notice and the closing dashes.
constexpr size_t kListLimit = 32512;

// Rebuilds the gauge from the table, which puts right any drift left by the single steps up and
// down in countEvent. The caller holds s.lock, since slots are taken and freed under it.
void recountOpenFiles(State& s) {
  uint64_t n = 0;
  for (const auto& c : s.table)
    if (c.inUse && c.fd >= 0) ++n;
  s.stats.openFiles = n;
}

// Counts chain entries in every state but free, so waiting entries count as well as granted ones,
// but only for connections with a file open. The caller holds s.lock.
void recountActiveLocks(State& s) {
  uint64_t n = 0;
  for (const auto& c : s.table)
    if (c.inUse && c.fd >= 0)
      for (const auto& e : c.chain)
        if (e.state != kLockFree) ++n;
  s.stats.activeLocks = n;
}

// Retry repeats the call and clears the count, GiveUp ends the transfer, and RetryCounted repeats
// it while the transfer has retries left.
enum class SocketVerdict { Retry, GiveUp, RetryCounted };

// Sorts an errno value into a verdict. A server that is stopping gives up whatever the error was,
// so that its connection threads can end.
SocketVerdict checkSocketError(int error, const char* name) {
  if (state().stop) return SocketVerdict::GiveUp;
  if (error == 0 || error == EINTR || error == EAGAIN || error == EFAULT) {
    logLine(kDebug, name, "Non fatal error [%d] - retrying", error);
    return SocketVerdict::Retry;
  }
  if (error == ECONNRESET) {
    logLine(kWarning, name, "Socket error [%d] ECONNRESET.", error);
    return SocketVerdict::GiveUp;
  }
  // These all mean that the socket can no longer be used. They share one log text, so the number
  // in brackets tells them apart.
  if (error == ESHUTDOWN || error == EPIPE || error == EBADF || error == ENOTCONN) {
    logLine(kWarning, name, "Socket error [%d] ESHUTDOWN.", error);
    return SocketVerdict::GiveUp;
  }
  return SocketVerdict::RetryCounted;
}

// Applies the retry rules; false when the transfer must give up. The count is
// kept per transfer, so one client's errors never use up another's retries.
bool mayRetry(int error, int* retries, const char* name) {
  switch (checkSocketError(error, name)) {
    case SocketVerdict::Retry:
      *retries = 0;
      return true;
    case SocketVerdict::GiveUp:
      return false;
    case SocketVerdict::RetryCounted:
      // Errors 1 to 30 return true; the 31st returns false and logs 30 retries. An error with the
      // Retry verdict in between starts the count again at zero.
      if (++*retries > 30) {
        logLine(kWarning, name, "Socket error [%d] - retried [%d]", error, *retries - 1);
        return false;
      }
      logLine(kDebug, name, "Socket error [%d] - retried [%d]", error, *retries);
      return true;
  }
  return false;
}

// Gives the client the activity timeout, from now, to send its next request whole.
void startRequestWait(Connection& c) {
  c.requestDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(state().options.activityTimeout);
}

// Waits until the client has sent something, at most until its request's
// deadline; false (logged) when that passes. The deadline is one for the whole
// request, so a client that sends a byte now and then frees its slot as an idle
// one does.
bool waitForClient(Connection& c) {
  const uint32_t seconds = state().options.activityTimeout;
  while (true) {
    // Rounded up, so that a last 0.4 ms becomes a wait of 1 ms; rounded down it would be 0 and
    // count as expired too early.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(c.requestDeadline - std::chrono::steady_clock::now());
    int n = 0;
    if (left.count() > 0) {
      pollfd p{c.sock, POLLIN, 0};
      n = poll(&p, 1, static_cast<int>(std::min<int64_t>(left.count(), INT32_MAX)));
    }
    // Also true when the peer has closed or the socket has an error; the next recv then reports
    // which.
    if (n > 0) return true;
    // A signal is no timeout: the loop works out the time left from the fixed deadline, so
    // interruptions do not lengthen the wait.
    if (n < 0 && errno == EINTR) continue;
    if (n == 0)
      logLine(kWarning, "processClientConnection", "No request from %s connId=[%lu] for %u seconds: connection ended.",
              c.peerText.c_str(), static_cast<unsigned long>(c.slot), seconds);
    return false;
  }
}

// Reads exactly `length` bytes or returns false; a length of 0 succeeds without touching the
// socket. The deadline is the one set by startRequestWait, so header, parameters and padding of
// one request share it. Call it without s.lock, which it takes for the counters.
bool receiveAll(Connection& c, unsigned char* buffer, size_t length, const char* name) {
  size_t done = 0;
  int retries = 0;
  while (done < length) {
    size_t chunk = length - done > kMaxData ? kMaxData : length - done;
    // What has arrived is taken at once; only an empty socket waits, and at most
    // the activity timeout.
    ssize_t n = recv(c.sock, buffer + done, chunk, MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!waitForClient(c)) {
        // Tells processClientConnection that the end has been logged already, so it does not
        // report a failed read as well.
        c.idleEnded = true;
        return false;
      }
      continue;
    }
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    // Zero from recv means that the peer has closed its sending side. That counts as unexpected,
    // because after opQuit the request loop reads no more.
    if (n == 0) {
      std::lock_guard<std::mutex> lock(state().lock);
      countEvent(&c, kEventUnexpectedClose);
      logLine(kError, name, "Dead Socket on %s(%s) ", c.peerText.c_str(), "");
      return false;
    }
    // Saved first, because the logging call may change errno.
    int error = errno;
    logLine(kDebug, name, "%s[%d] amtRead [%d] length[%d] rxd [%d] errno[%d]", name, c.sock, static_cast<int>(n),
            static_cast<int>(length), static_cast<int>(done), error);
    if (!mayRetry(error, &retries, name)) return false;
  }
  std::lock_guard<std::mutex> lock(state().lock);
  // Measures the whole transfer, not single recv calls. Header and parameters are read by separate
  // calls, so each is measured alone.
  if (length > c.largestReceived) c.largestReceived = length;
  if (length > state().stats.largestReceived) state().stats.largestReceived = length;
  return true;
}

// Reads and throws away `length` bytes.
bool drain(Connection& c, uint64_t length) {
  unsigned char scratch[4096];
  while (length > 0) {
    // Takes the bytes in pieces of the scratch size: 10000 bytes go as 4096, 4096 and 1808.
    size_t chunk = length > sizeof scratch ? sizeof scratch : static_cast<size_t>(length);
    if (!receiveAll(c, scratch, chunk, "getClientData")) return false;
    length -= chunk;
  }
  return true;
}

long currentThreadId() { return static_cast<long>(syscall(SYS_gettid)); }

// Closes the directory, if one is open, and resets the listing, so that a second call finds
// nothing to close.
void closeListing(Connection& c) {
  if (c.listing.dir != nullptr) closedir(c.listing.dir);
  c.listing = DirListing{};
}

// The one way out of processClientConnection: it gives back the socket, locks, file, listing and
// slot. It runs on the connection's own thread and takes s.lock itself, so the caller must not
// hold it.
void shutDownClient(Connection& c) {
  State& s = state();
  logLine(kInfo, "shutDownClient", "Disconnect [%d:%d]", static_cast<int>(c.slot), c.sock);
  int sock;
  {
    // The number is taken out of the table before the close. The system may hand a closed
    // descriptor's number to a new socket at once, and terminateAllConnections, which reads c.sock
    // under this lock, would then shut the wrong one.
    std::lock_guard<std::mutex> lock(s.lock);
    sock = c.sock;
    c.sock = -1;
  }
  if (sock >= 0 && close(sock) != 0 && !s.stop) logLine(kError, "shutDownClient", "Error %d closing socket.", errno);
  // Locks go before the file, while the descriptor they belong to is still open.
  releaseAllLocks(c);
  if (c.fd >= 0) basicClose(c);
  closeListing(c);
  std::lock_guard<std::mutex> lock(s.lock);
  countEvent(&c, kEventDisconnect);
  // Comes last: from here allocateConnection may wipe the entry and give it to another client, so
  // `c` must not be used after this lock is released.
  c.inUse = false;
}

// Body of a connection's detached thread. acceptLoop has already raised connectionThreads for it;
// lowering the count is the last step, because terminateAllConnections takes a lowered count to
// mean that the thread has finished its cleanup.
void connectionThread(int slot) {
  State& s = state();
  // The reference is held for the whole connection, so the table must not be resized or reassigned
  // while connections run.
  Connection& c = s.table[static_cast<size_t>(slot)];
  {
    std::lock_guard<std::mutex> lock(s.lock);
    c.tid = currentThreadId();
    c.tidText = std::to_string(c.tid);
  }
  // The server works as its own account, so no impersonation is needed here.
  processClientConnection(slot);
  s.connectionThreads--;
}

}  // namespace

// Sends all `length` bytes or returns false, carrying on after partial sends. The socket is
// blocking, so a slow client holds up only its own thread. Like receiveAll, it takes s.lock at the
// end and must be called without it.
bool sendAll(Connection& c, const unsigned char* data, size_t length, const char* name) {
  size_t done = 0;
  int retries = 0;
  while (done < length) {
    size_t chunk = length - done > kMaxData ? kMaxData : length - done;
    // MSG_NOSIGNAL makes a vanished client show up as EPIPE; by default the SIGPIPE would end the
    // whole server.
    ssize_t n = send(c.sock, data + done, chunk, MSG_NOSIGNAL);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    int error = n == 0 ? EPIPE : errno;
    logLine(kDebug, name, "%s[%d] amtSent[%d] length[%d] txd [%d] errno[%d]", name, c.sock, static_cast<int>(n),
            static_cast<int>(length), static_cast<int>(done), error);
    // Tested before mayRetry, which would treat EAGAIN as harmless and try again without limit,
    // defeating the send time limit set in acceptLoop.
    if (error == EAGAIN || error == EWOULDBLOCK) {
      // The socket's send time limit passed: the client reads no more.
      logLine(kWarning, name, "%s connId=[%lu] took nothing for %u seconds: connection ended.", c.peerText.c_str(),
              static_cast<unsigned long>(c.slot), state().options.activityTimeout);
      return false;
    }
    if (!mayRetry(error, &retries, name)) return false;
  }
  std::lock_guard<std::mutex> lock(state().lock);
  if (length > c.largestSent) c.largestSent = length;
  if (length > state().stats.largestSent) state().stats.largestSent = length;
  return true;
}

// Sends the result code, with the payload length, in a header followed by the payload. A negative
// result travels as its 32-bit pattern, so -1 goes out as 0xFFFFFFFF. `data` may be null when
// `length` is 0, since the copy is then skipped.
bool sendReply(Connection& c, int32_t result, const unsigned char* data, uint32_t length) {
  // Header and payload go out from one buffer in one sendAll. With TCP_NODELAY set on the socket,
  // separate sends could travel as separate small packets.
  std::vector<unsigned char> packet(kHeaderBytes + length);
  encodeHeader(packet.data(), {static_cast<uint32_t>(result), 0, length});
  if (length > 0) std::memcpy(packet.data() + kHeaderBytes, data, length);
  if (!sendAll(c, packet.data(), packet.size(), "putClientData")) {
    logLine(kError, "dispatchOperation", "Error replying (header) to client");
    return false;
  }
  return true;
}

// Updates the server's totals and, when `c` is not null, that connection's own. It takes no lock:
// the caller holds s.lock, which is not recursive. Request opcodes and kEvent values share the one
// switch, and each call adds one to requests, also for values without a case of their own.
void countEvent(Connection* c, int event) {
  State& s = state();
  // Counters freeze once the server is stopping, so the mass disconnect at shutdown does not
  // change them.
  if (s.stop) return;
  Statistics& st = s.stats;
  st.requests++;
  switch (event) {
    case opRead: case opLockAndRead: case opReadRecord: case op16GbLockAndRead: case op16GbRead:
    case op16GbReadRecord:
      st.reads++;
      if (c) c->reads++;
      break;
    case opWrite: case op16GbWrite: case kEventHeaderWrite:
      st.writes++;
      if (c) c->writes++;
      break;
    case opCreate:
      if (c) c->creates++;
      recountOpenFiles(s);
      break;
    case opGetEOF:
      st.eofQueries++;
      if (c) c->eofQueries++;
      break;
    case opMaxData: st.maxDataQueries++; break;
    case opQuit: st.quits++; break;
    case opGetLocalIP: st.localIpQueries++; break;
    case kEventConnect:
      st.connects++;
      if (++st.currentConnections > st.peakConnections) st.peakConnections = st.currentConnections;
      break;
    case kEventDisconnect:
      st.disconnects++;
      recountOpenFiles(s);
      recountActiveLocks(s);
      if (st.currentConnections > 0) st.currentConnections--;
      break;
    case kEventUnexpectedClose: {
      st.unexpectedCloses++;
      recountOpenFiles(s);
      recountActiveLocks(s);
      // The failing connection is still in use at this point, so it is part of this count.
      // shutDownClient's disconnect event takes it off afterwards.
      uint64_t inUse = 0;
      for (const auto& e : s.table) inUse += e.inUse ? 1 : 0;
      st.currentConnections = inUse;
      break;
    }
    case kEventLockTimeout: st.lockTimeouts++; break;
    case kEventLockGranted:
      st.locks++;
      if (c) {
        c->locks++;
        if (++c->currentLocks > c->peakLocks) c->peakLocks = c->currentLocks;
      }
      if (++st.activeLocks > st.peakActiveLocks) st.peakActiveLocks = st.activeLocks;
      break;
    case kEventUnlock:
      st.unlocks++;
      if (c) {
        c->unlocks++;
        // The gauges are unsigned, and a step below zero would wrap to a huge number; hence the
        // test here and on the server-wide ones.
        if (c->currentLocks > 0) c->currentLocks--;
      }
      if (st.activeLocks > 0) st.activeLocks--;
      break;
    case kEventOpen:
      st.opens++;
      if (c) c->opens++;
      if (++st.openFiles > st.peakOpenFiles) st.peakOpenFiles = st.openFiles;
      break;
    case kEventOpenFailed: st.failedOpens++; break;
    case kEventClose:
      st.closes++;
      if (c) c->closes++;
      if (st.openFiles > 0) st.openFiles--;
      recountActiveLocks(s);
      break;
    default: break;
  }
}

// Takes the lowest free slot for `sock` and returns its index, or -1 when the table is full. On -1
// the socket still belongs to the caller. Search and claim happen under one lock, so two callers
// cannot get the same slot.
int allocateConnection(int sock) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.lock);
  for (size_t i = 0; i < s.table.size(); ++i) {
    Connection& c = s.table[i];
    if (c.inUse) continue;
    // Wipes what the slot's last user left behind, such as counters, the repository name and the
    // idleEnded mark.
    c = Connection{};
    c.inUse = true;
    c.sock = sock;
    c.slot = static_cast<uint32_t>(i);
    sockaddr_in peer{};
    socklen_t len = sizeof peer;
    // For a peer that is not IPv4, such as a local socket pair, the address fields keep their
    // defaults and the connection is still accepted.
    if (getpeername(sock, reinterpret_cast<sockaddr*>(&peer), &len) == 0 && peer.sin_family == AF_INET) {
      c.peerAddress = ntohl(peer.sin_addr.s_addr);
      char text[INET_ADDRSTRLEN] = {};
      inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
      c.peerText = std::string(text).substr(0, 20);
    }
    // The chain starts as one free entry. Without lock tracking it stays empty here, and
    // lockListText then reports the currentLocks counter.
    if (s.options.lockTracking) c.chain.assign(1, LockEntry{0, 0, 0, 0, kLockFree});
    return static_cast<int>(i);
  }
  return -1;
}

// Numbers are slot indexes from 0, as the connection list prints them. Returns null for a number
// out of range or a free slot. It takes no lock, so the answer holds only while the caller keeps
// the slot from being freed.
Connection* getConnectionByNum(uint32_t number) {
  State& s = state();
  if (number < s.table.size() && s.table[number].inUse) return &s.table[number];
  logLine(kDebug, "getConnectionByNum", "Connection No. [%d] not found in connection list", static_cast<int>(number));
  return nullptr;
}

// Only shuts the socket down and does not wait. Closing it here would free the descriptor number
// while the victim's thread still uses it.
void killConnection(Connection& victim) {
  logLine(kInfo, "killConnection", "Terminating [%d:%d]", static_cast<int>(victim.slot), victim.sock);
  // Shutting the socket wakes the victim's thread, which ends the connection.
  if (victim.sock >= 0 && shutdown(victim.sock, SHUT_RDWR) != 0)
    logLine(kError, "killConnection", "Error %d closing socket.", errno);
}

void terminateAllConnections() {
  State& s = state();
  bool warned = false;
  {
    // Held only for the shutdowns. The connection threads need this lock in shutDownClient, so the
    // wait below must run without it; that wait lasts at most 100 times 20 ms, about 2 seconds.
    std::lock_guard<std::mutex> lock(s.lock);
    for (auto& c : s.table) {
      if (!c.inUse) continue;
      if (!warned) {
        warned = true;
        logLine(kWarning, "TerminateAllConnections", "TALMN was terminated with active connections.");
      }
      if (c.sock >= 0) shutdown(c.sock, SHUT_RDWR);
    }
  }
  // Each connection's own thread closes its socket, file and listing.
  for (int i = 0; i < 100 && s.connectionThreads > 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// Runs one client from greeting to cleanup: read a header, check it, read parameters and padding,
// dispatch, reply. Every exit goes through shutDownClient, so the slot is free again on return. A
// stop is noticed between requests; a thread waiting for input is woken by the shutdown in
// terminateAllConnections.
void processClientConnection(int slot) {
  State& s = state();
  Connection& c = s.table[static_cast<size_t>(slot)];
  c.enhanced = false;
  unsigned char greeting[4];
  // The client is told its slot plus one, so slot 0 is sent as 00 00 00 01, while logs and lists
  // show the slot itself.
  bytes::wr32be(greeting, c.slot + 1);
  if (!sendAll(c, greeting, 4, "putClientDataU32")) {
    logLine(kError, "processClientConnection", "Error sending connection ID to client ");
    shutDownClient(c);
    return;
  }
  // The extra byte leaves room for the NUL written behind the parameters. This relies on
  // kHeaderBytes plus the largest maxParams being no more than kBufferBytes.
  std::vector<unsigned char> request(kBufferBytes + 1, 0);
  std::vector<unsigned char> reply(kBufferBytes, 0);
  logLine(kInfo, "processClientConnection", "Connection from %s(%s) connId=[%lu] %s[%s]", c.peerText.c_str(), "",
          static_cast<unsigned long>(c.slot), "TID", c.tidText.c_str());
  {
    std::lock_guard<std::mutex> lock(s.lock);
    countEvent(&c, kEventConnect);
  }
  while (!s.stop) {
    // Set once per pass, before the header, so the time covers the whole request. Time spent in
    // the handler does not count against the next one.
    startRequestWait(c);
    if (!receiveAll(c, request.data(), kHeaderBytes, "getClientData")) {
      if (!s.stop && !c.idleEnded) logLine(kError, "processClientConnection", "Reading in client request data failed");
      break;
    }
    Header h = decodeHeader(request.data());
    c.lastRequest = time(nullptr);
    uint32_t opcode = h.first;
    {
      std::lock_guard<std::mutex> lock(s.lock);
      countEvent(&c, static_cast<int>(opcode));
    }
    // Ends the connection without a reply and without reading the rest of the request.
    if (opcode == opNone || opcode > kLastOpcode) {
      if (opcode > kLastOpcode) logLine(kError, "dispatchOperation", "Invalid opcode=[%d]", static_cast<int>(opcode));
      else logLine(kError, "dispatchOperation", "Attempted to execute an illegal opcode=[%d]", static_cast<int>(opcode));
      logLine(kUntagged, "TALCLIENT Exit - Abort", "%s(%s) %s[%s]", c.peerText.c_str(), "", "TID", c.tidText.c_str());
      break;
    }
    const OpcodeInfo& info = opcodeInfo(opcode);
    // Must precede the read of the parameters, because the request buffer has a fixed size.
    if (h.length > info.maxParams) {
      logLine(kError, "dispatchOperation", "Incorrect argument size. Expected a maximum of [%d] - got [%d]",
              static_cast<int>(info.maxParams), static_cast<int>(h.length));
      // The oversized parameters and the padding are read off first, so that the next header is
      // found where it starts and the connection can go on. The sum is made in 64 bits, since two
      // large fields could wrap in 32.
      if (!drain(c, uint64_t{h.length} + h.pad) || !sendReply(c, kParamsTooLong, nullptr, 0)) break;
      continue;
    }
    if (!receiveAll(c, request.data() + kHeaderBytes, h.length, "getClientData") || !drain(c, h.pad)) {
      logLine(kError, "dispatchOperation", "Error getting operation parameters and padding.");
      break;
    }
    unsigned char* params = request.data() + kHeaderBytes;
    // Lets handlers read the parameters as C text. The buffer is reused, so without this the tail
    // of a longer earlier request would follow a short one.
    params[h.length] = '\0';
    uint32_t dataLength = 0;
    int result = dispatchHandler(c, opcode, params, h.length, reply.data(), &dataLength);
    // No reply follows this result; the connection just ends.
    if (result == kStopClient) {
      logLine(kDebug, "dispatchOperation", "Read record requests to stop client");
      break;
    }
    logLine(kDebug, "dispatchOperation", "Operation opcode [%d] had raw result [%d]", static_cast<int>(opcode), result);
    // For these opcodes the loop sends nothing on success, but a nonzero result still gets its
    // reply.
    bool silent = (opcode == opStopTALMN || opcode == opReadRecord || opcode == op16GbReadRecord) && result == 0;
    // The payload is taken from behind the header space in `reply`, so handlers must write it at
    // that offset and set dataLength to match.
    if (!silent && !sendReply(c, result, reply.data() + kHeaderBytes, dataLength)) break;
    logLine(kDebug, "dispatchOperation", "Successful");
    // Tested after the reply, so the client gets its answer to the quit before the socket closes.
    if (opcode == opQuit) {
      logLine(kInfo, "processClientConnection", "CLIENT Exit - Quit %s[%s]", "TID", c.tidText.c_str());
      break;
    }
  }
  shutDownClient(c);
}

// Accepts clients until s.stop is set, giving each a slot and a detached thread. The accept
// blocks; the exit checker in startCheckers shuts the listening socket to wake it. Failures for
// one client are logged and the loop goes on.
int acceptLoop() {
  State& s = state();
  while (!s.stop) {
    int sock = accept4(s.listenSocket, nullptr, nullptr, SOCK_CLOEXEC);
    if (sock < 0) {
      if (s.stop) break;
      // Passing conditions, such as a client that left before it was accepted, are retried without
      // a log entry.
      if (errno == EAGAIN || errno == EINTR || errno == ECONNABORTED) continue;
      logLine(kError, "TALMN main", "Failed to accept connection.  rc is %d.", errno);
      std::printf("TALMN has failed to accept a connection.\n");
      serviceEvent(kServiceEventAcceptFailed);
      // Keeps an error that lasts, such as running out of descriptors, from turning the loop into
      // a busy spin that floods the log.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      continue;
    }
    int on = 1;
    if (setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0)
      logLine(kWarning, "TALMN main", "Failed to set disable Nagle Algorithm on server socket.  rc is %d.", errno);
    if (setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0)
      logLine(kWarning, "TALMN main", "Failed to set client socket to reuse addresses.  rc is %d.", errno);
    if (setsockopt(sock, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on) != 0)
      logLine(kWarning, "TALMN main", "Failed to set client socket to use KEEPALIVE timer.  rc is %d.", errno);
    // A client that stops reading its replies is held to the same time limit as
    // one that stops sending requests.
    timeval sendLimit{static_cast<time_t>(s.options.activityTimeout), 0};
    if (setsockopt(sock, SOL_SOCKET, SO_SNDTIMEO, &sendLimit, sizeof sendLimit) != 0)
      logLine(kWarning, "TALMN main", "Failed to set the client socket's send time limit.  rc is %d.", errno);
    // With linger off, close returns at once and the system still tries to deliver data already
    // queued, such as the reply to a quit.
    linger off{0, 0};
    if (setsockopt(sock, SOL_SOCKET, SO_LINGER, &off, sizeof off) != 0)
      logLine(kWarning, "TALMN main", "Failed to set client socket to linger.  rc is %d.", errno);
    int slot = allocateConnection(sock);
    if (slot < 0) {
      logLine(kError, "TALMN main", "No free connections.");
      logLine(kError, "TALMN main", "Failed to allocate entry in connection table.");
      std::printf("TALMN has failed to allocate an entry in the connection table.\n");
      serviceEvent(kServiceEventNoFreeConnection);
      close(sock);
      continue;
    }
    // Raised before the thread starts, so terminateAllConnections cannot miss a thread that has
    // not run yet, and the thread's own decrement cannot come first.
    s.connectionThreads++;
    try {
      std::thread(connectionThread, slot).detach();
    } catch (const std::exception&) {
      // No thread exists to lower the count or clean up, so both are undone here.
      s.connectionThreads--;
      logLine(kError, "TALMN main", "Failed to start thread for client connection.  rc is %lu.", 11ul);
      std::printf("TALMN has failed to accept a connection.\nIt should be stopped when all existing connections are closed.\n");
      serviceEvent(kServiceEventAcceptFailed);
      // Close and release share one lock, so nobody holding it sees a slot in use whose descriptor
      // is already closed.
      std::lock_guard<std::mutex> lock(s.lock);
      close(sock);
      s.table[static_cast<size_t>(slot)].inUse = false;
    }
  }
  return 0;
}

// Starts the exit checker and the disk-space checker as detached threads that look at s.stop about
// every 100 ms. Returns -1 when either cannot be started; if it is the second, the first keeps
// running. The listening socket must be open before a stop is requested, since the exit checker
// shuts it.
int startCheckers() {
  State& s = state();
  try {
    std::thread([] {
      State& st = state();
      while (!st.stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      // Shutting the listening socket makes the accept loop return.
      shutdown(st.listenSocket, SHUT_RDWR);
    }).detach();
  } catch (const std::exception&) {
    logLine(kError, "InitializeCheckForExit", "Failed to start thread for exit checking. rc is %lu.", 11ul);
    return -1;
  }
  try {
    // The threshold is copied at the start, so a later change of the option has no effect on this
    // thread.
    std::thread([threshold = s.options.lowDiskKB] {
      State& st = state();
      for (unsigned pass = 1; !st.stop; ++pass) {
        for (int i = 0; i < 20 && !st.stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // A pass takes 20 times 100 ms, or 2 seconds, so the space is measured every 151 passes,
        // about each 302 seconds, and first that long after the start.
        if (pass % 151 != 0) continue;
        struct statvfs vfs{};
        // A failed measurement is skipped silently until the next round.
        if (statvfs(st.options.workingDir.c_str(), &vfs) != 0) continue;
        uint64_t freeBytes = uint64_t{vfs.f_bavail} * vfs.f_frsize;
        // Compared in 64 bits: a threshold of 4194304 KB is 4294967296 bytes, one more than 32
        // bits hold. A threshold of 0 turns the warning off, as no free space is below it.
        if (freeBytes < uint64_t{threshold} * 1024) {
          unsigned freeKB = static_cast<unsigned>(freeBytes / 1024);
          logLine(kWarning, "CheckFreeSpaceThreshold", "Free space in the working directory is %u kBytes.", freeKB);
          serviceEvent(kServiceEventLowDiskSpace, {std::to_string(freeKB)});
        }
      }
    }).detach();
  } catch (const std::exception&) {
    logLine(kError, "InitializeFreeDiskThresholdChecking", "Failed to start thread for free disk space checking. rc is %lu.", 11ul);
    return -1;
  }
  return 0;
}

// Formats the server totals under s.lock, so the figures belong to one moment. Nothing called
// meanwhile may take that lock again.
std::string statisticsText() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.lock);
  const Statistics& st = s.stats;
  auto u = [](uint64_t v) { return static_cast<unsigned long>(v); };
  // Split into units by remainders in the format arguments: 93784 seconds gives 1 day, 2 hours, 3
  // minutes and 4 seconds.
  unsigned long alive = static_cast<unsigned long>(time(nullptr) - s.startTime);
  return kDashes +
         formatText("%-45s \n\nTotal Connects:               %8lu  Total Disconnects:            %8lu\n"
                "Total Opens:                  %8lu  Total Closes:                 %8lu\n"
                "Active Locks                  %8lu  Unexpected Connection Closes: %8lu\n"
                "Total Locks:                  %8lu  Total Unlocks:                %8lu\n"
                "Total Reads:                  %8lu  Total Writes:                 %8lu\n"
                "Total Reads Failed On Lock:   %8lu  Total Locks Failed On Lock:   %8lu\n"
                "Times Lock Limit Hit:         %8lu\n"
                "Total Requests Serviced:      %8lu  Requests in last interval:    %8lu\n"
                "Largest Packet Sent:          %8lu  Largest Packet Received:      %8lu\n\n"
                "Server Has Been Alive For: %lu Days %lu Hours %lu Minutes %lu Seconds\n"
                "Server Working Directory : %s\n",
                versionLine().c_str(), u(st.connects), u(st.disconnects), u(st.opens), u(st.closes), u(st.activeLocks),
                u(st.unexpectedCloses), u(st.locks), u(st.unlocks), u(st.reads), u(st.writes), u(st.readsFailedOnLock),
                u(st.lockTimeouts), u(st.lockLimitHits), u(st.requests), u(st.requestsLastInterval), u(st.largestSent),
                u(st.largestReceived), alive / 86400, alive % 86400 / 3600, alive % 3600 / 60, alive % 60,
                s.options.workingDir.c_str()) +
         kDashes;
}

namespace {
// Builds the shared answer for a connection that cannot be shown and sets the failed result along
// with it.
std::string notFound(uint32_t number, int* result) {
  *result = kFailed;
  return kDashes + formatText("Could not find connection %d\n", static_cast<int>(number)) + kDashes;
}
}  // namespace

std::string connectionStatisticsText(Connection& asker, uint32_t number, int* result) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.lock);
  // The range test comes first, as it guards the index. The asker's own number is answered as not
  // found, in line with the list, which leaves the asker out.
  if (number >= s.table.size() || !s.table[number].inUse || number == asker.slot) return notFound(number, result);
  const Connection& c = s.table[number];
  auto u = [](uint64_t v) { return static_cast<unsigned long>(v); };
  *result = 0;
  return "\n" + kDashes +
         formatText("Connection %lu statistics (%s)\n\nRepository: %s\n"
                "Total Opens:           %8lu  Total Closes:        %8lu\n"
                "Total Reads:           %8lu  Total Writes:        %8lu\n"
                "Total Locks:           %8lu  Total Unlocks:       %8lu\n"
                "Current Locks:         %8lu\n",
                static_cast<unsigned long>(number), c.peerText.c_str(),
                c.repository.empty() ? "<none>" : c.repository.c_str(), u(c.opens), u(c.closes), u(c.reads),
                u(c.writes), u(c.locks), u(c.unlocks), u(c.currentLocks)) +
         kDashes;
}

// Lists the other connections, one row each, under s.lock so that slots do not change hands
// midway. The asker is left out.
std::string connectionListText(Connection& asker) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.lock);
  bool any = false;
  for (const auto& c : s.table)
    if (c.inUse && c.slot != asker.slot) any = true;
  // An empty string, without heading or dashes, means that nobody else is connected.
  if (!any) return {};
  std::string text = "                    Active  Last\n ID IP Address      Locks   Request  Socket  Enhanced  Repository\n" + kDashes;
  for (const auto& c : s.table) {
    if (!c.inUse || c.slot == asker.slot) continue;
    if (text.size() > kListLimit) {
      text += "Connection list is too long...\n";
      break;
    }
    char when[16] = "";
    tm local{};
    localtime_r(&c.lastRequest, &local);
    std::strftime(when, sizeof when, "%H:%M:%S", &local);
    std::string repo = c.repository.empty() ? "<none>" : c.repository;
    // Names up to 40 characters are printed whole. Longer ones keep both ends: 50 characters
    // become the first 18, "..." and the last 18, 39 in all.
    if (repo.size() > 40) repo = repo.substr(0, 18) + "..." + repo.substr(repo.size() - 18);
    text += formatText("%3lu %-15s %-5lu  %-8s  %6lu  %-8s  %s\n", static_cast<unsigned long>(c.slot), c.peerText.c_str(),
                   static_cast<unsigned long>(c.currentLocks), when, static_cast<unsigned long>(c.sock < 0 ? 0 : c.sock),
                   c.enhanced ? "YES" : "NO", repo.c_str());
  }
  return text + kDashes;
}

// Describes the locks of one other connection. Unknown, free and own numbers go to notFound, which
// sets the failed result; otherwise the result is 0, even when there are no locks to list.
std::string lockListText(Connection& asker, uint32_t number, int* result) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.lock);
  if (number >= s.table.size() || !s.table[number].inUse || number == asker.slot) return notFound(number, result);
  const Connection& c = s.table[number];
  *result = 0;
  unsigned long active = 0;
  for (const auto& e : c.chain) active += e.state != kLockFree ? 1 : 0;
  // Without tracking the chain holds no locks to count, so the connection's running counter is
  // shown and a notice takes the place of the rows.
  if (!s.options.lockTracking) active = static_cast<unsigned long>(c.currentLocks);
  std::string text = kDashes +
                     formatText("Lock List for connection %lu (%s)\n\nRepository: %s\nActive Locks: %lu\n\n"
                            "Lock         High    Low           High    Low\nState        Offset  Offset        Length  Length\n",
                            static_cast<unsigned long>(number), c.peerText.c_str(),
                            c.repository.empty() ? "<none>" : c.repository.c_str(), active) +
                     kDashes;
  if (!s.options.lockTracking) {
    text += "Lock tracking needs to be switched on at the server to\nlist locks held by connections\n";
  } else {
    for (const auto& e : c.chain) {
      if (e.state == kLockFree) continue;
      if (text.size() > kListLimit) {
        text += "Connection list is too long...\n";
        break;
      }
      // Any state other than granted prints as pending, since free entries were skipped above.
      text += formatText("%-12s %-6lu  %-12lu  %-6lu  %-12lu\n", e.state == kLockGranted ? "Granted" : "Pending",
                     static_cast<unsigned long>(e.offH), static_cast<unsigned long>(e.offL),
                     static_cast<unsigned long>(e.lenH), static_cast<unsigned long>(e.lenL));
    }
  }
  return text + kDashes;
}

std::string optionsText() {
  State& s = state();
  const Options& o = s.options;
  static const char* const kChecking[] = {"Disabled", "Password File", "Native"};
  // Read once, so the name and the fallback number come from the same value even if the level
  // changes meanwhile.
  uint32_t level = s.logLevel;
  const char* levelName = logLevelName(level);
  // A level without a name is shown as its number.
  std::string levelText = levelName ? levelName : formatText("%2lu", static_cast<unsigned long>(level));
  // Some values are converted for display. The remainder keeps the password-checking index inside
  // the three names, sleepOnLock is held in steps of 10 ms, so 50 prints as 500, and allowRemote
  // is printed reversed because the line speaks of a restriction.
  return kDashes + formatText("%-45s Options\n\n", versionLine().c_str()) +
         formatText("Maximum number of concurrent connections = [%d]\nWorking directory = [%s]\nPassword checking = [%s]\n\n",
                static_cast<int>(o.maxConnections), o.workingDir.c_str(), kChecking[o.passwordChecking % 3]) +
         formatText("Logging level = [%s]\nLog file name = [%s]\n\n", levelText.c_str(), o.logFileName.c_str()) +
         formatText("Allow connection to truncate repositories = [%s]\nTrack TALMN statistics = [%s]\n"
                "Track process file locking statistics = [%s]\nProcess activity timeout value = [%u] sec.\n"
                "Sleep on lock value = [%lu] msec.\nFree disk space warning threshold = [%u] KBytes\n"
                "Restrict repositories to local filesystems = [%s]\n",
                o.allowTruncation ? "true" : "false", o.trackStatistics ? "true" : "false",
                o.lockTracking ? "true" : "false", o.activityTimeout, static_cast<unsigned long>(o.sleepOnLock) * 10,
                o.lowDiskKB, o.allowRemote ? "false" : "true") +
         kDashes;
}

}  // namespace talmn::server
