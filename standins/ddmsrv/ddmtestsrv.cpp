// DDM test server (test support): listens on 127.0.0.1 for conversations of
// the wcpic32 stand-in and answers each batch of requests (the data received
// before the send right passes) from a script.
//
//   ddmtestsrv --port-file FILE [--log FILE] [--script FILE]
//              [--grant CP:LEVEL,...] [--extnam TEXT] [--no-extnam] [--no-levels]
//              [--user USER --password PASSWORD] [--refuse CODE] [--repeat]
//              [--semantic [--records N:SIZE] [--circular]]
//
// The log gets "HELLO ..." per conversation, "DSS <hex>" per received DSS,
// and a line per received turn, send error and deallocation.
//
// Script: one line per received batch (later batches get the default). A
// line holds actions separated by ';', run in order:
//   excsat        the EXCSAT reply (object DSS with 0x1443)
//   reply HEX     these bytes as data
//   turn          pass the send right (added at the end of a line that
//                 neither drops, resets, deallocates nor sends an error)
//   delay MS      send what was built so far, then wait
//   senderror     a send error (the server keeps the send right)
//   drop          close the connection
//   reset         announce a reset and close with a reset
//   deallocabend  abnormal deallocation, then close
// The default for a batch is "excsat" when it holds an EXCSAT command, else
// an empty answer (the turn alone). With --repeat the script's last line
// answers every batch after it (for benchmarks).
//
// Semantic mode (--semantic) answers from an in-memory record store instead
// of a script: files are named by their FILNAM bytes and hold records in the
// host's form. Declare (0x102C) and open (0x100D) answer 0x124B, the key
// definition query (0x1009) an empty 0x1114; an open puts the cursor on the
// first record. GetRec (0x1007) answers the cursor's record, SetNextRec
// (0x101E) the next RECCNT records after the cursor (moving it to the last
// one); past the end they answer reply 0x120C (SVRCOD 8), or, with
// --circular, start again at the first record. InsertRecEOF (0x1024) appends
// the records of its object DSSs, a load (0x102E) replaces the file with its
// records, an unload (0x1040) answers every record in one object DSS. Other
// commands get the turn alone. --records N:SIZE fills every file the server
// has not seen with N records of SIZE bytes.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bytes.h"
#include "usage.h"
#include "wcpic32_wire.h"

namespace {

using Bytes = std::vector<unsigned char>;
using namespace wcpic_wire;

// DDM code points this server knows.
constexpr uint16_t kExcsat = 0x1041;
constexpr uint16_t kExcsatrd = 0x1443;
constexpr uint16_t kExtnam = 0x1147;
constexpr uint16_t kMgrlvlls = 0x1404;
constexpr std::size_t kDssHead = 6;
constexpr uint8_t kDssMagic = 0xD0;
constexpr uint8_t kFormatObject = 0x03;

struct Options {
  std::string portFile, logFile, user, password, extnam = "DDMTESTSRV";
  std::vector<std::string> script;
  std::vector<std::pair<uint16_t, uint16_t>> grants = {
      {0x1403, 4}, {0x1405, 4}, {0x1406, 5}, {0x1407, 4}, {0x140C, 4}, {0x141E, 5},
      {0x1422, 1}, {0x1432, 5}, {0x1433, 4}, {0x1434, 5}, {0x1435, 4}, {0x143B, 4}};
  bool sendExtnam = true, sendLevels = true, repeat = false;
  bool semantic = false, circular = false;
  std::size_t seedRecords = 0, seedSize = 0;
  int refuse = 0;
};

Options options;
std::mutex logMutex;

void logLine(const std::string& line) {
  if (options.logFile.empty()) return;
  std::lock_guard<std::mutex> hold(logMutex);
  if (std::FILE* f = std::fopen(options.logFile.c_str(), "a")) {
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
}

std::string hex(const unsigned char* p, std::size_t n) {
  std::string out;
  char b[4];
  for (std::size_t i = 0; i < n; ++i) {
    std::snprintf(b, sizeof b, "%02X", p[i]);
    out += b;
  }
  return out;
}

bool parseHex(const std::string& text, Bytes* out) {
  std::string digits;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) digits += c;
  if (digits.size() % 2 != 0) return false;
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    char* end = nullptr;
    std::string pair = digits.substr(i, 2);
    long v = std::strtol(pair.c_str(), &end, 16);
    if (end == nullptr || *end != '\0') return false;
    out->push_back(static_cast<unsigned char>(v));
  }
  return true;
}

// Text to code page 500 for the few characters a server name uses.
unsigned char toHost(char c) {
  static const char kUpper[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static const unsigned char kUpperCodes[] = {0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9,
                                              0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9,
                                              0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9};
  if (c >= '0' && c <= '9') return static_cast<unsigned char>(0xF0 + (c - '0'));
  for (int i = 0; i < 26; ++i)
    if (c == kUpper[i]) return kUpperCodes[i];
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(kUpperCodes[c - 'a'] - 0x40);
  if (c == '_') return 0x6D;
  return 0x40;  // blank
}

Bytes excsatReply() {
  Bytes params;
  if (options.sendExtnam) {
    bytes::put16be(params, static_cast<uint16_t>(4 + options.extnam.size()));
    bytes::put16be(params, kExtnam);
    for (char c : options.extnam) params.push_back(toHost(c));
  }
  if (options.sendLevels) {
    bytes::put16be(params, static_cast<uint16_t>(4 + 4 * options.grants.size()));
    bytes::put16be(params, kMgrlvlls);
    for (auto [cp, level] : options.grants) {
      bytes::put16be(params, cp);
      bytes::put16be(params, level);
    }
  }
  Bytes dss;
  bytes::put16be(dss, static_cast<uint16_t>(kDssHead + 4 + params.size()));
  dss.push_back(kDssMagic);
  dss.push_back(kFormatObject);
  bytes::put16be(dss, 1);
  bytes::put16be(dss, static_cast<uint16_t>(4 + params.size()));
  bytes::put16be(dss, kExcsatrd);
  dss.insert(dss.end(), params.begin(), params.end());
  return dss;
}

bool writeAll(int fd, const Bytes& data) {
  std::size_t at = 0;
  while (at < data.size()) {
    ssize_t n = ::send(fd, data.data() + at, data.size() - at, MSG_NOSIGNAL);
    if (n <= 0) return false;
    at += static_cast<std::size_t>(n);
  }
  return true;
}

void frame(Bytes& out, uint8_t type, const Bytes& payload = {}) {
  out.push_back(type);
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<unsigned char>(payload.size() >> shift));
  out.insert(out.end(), payload.begin(), payload.end());
}

// A connection's received bytes: one call takes whatever the connection has
// ready, and frames are cut from it.
struct Receiver {
  int fd;
  Bytes buffer = Bytes(64 * 1024);
  std::size_t at = 0, end = 0;

  bool read(unsigned char* p, std::size_t n) {
    while (n != 0) {
      if (at == end) {
        at = end = 0;
        ssize_t got = ::recv(fd, buffer.data(), buffer.size(), 0);
        if (got <= 0) return false;
        end = static_cast<std::size_t>(got);
      }
      std::size_t take = std::min(n, end - at);
      std::memcpy(p, buffer.data() + at, take);
      at += take;
      p += take;
      n -= take;
    }
    return true;
  }
};

bool readFrame(Receiver& in, uint8_t* type, Bytes* payload) {
  unsigned char head[kFrameHead];
  if (!in.read(head, sizeof head)) return false;
  uint32_t n = bytes::rd32be(head + 1);
  if (n > kMaxPayload) return false;
  *type = head[0];
  payload->resize(n);
  return n == 0 || in.read(payload->data(), n);
}

std::string field(const Bytes& p, std::size_t* at) {
  if (!bytes::fits(*at, 2, p.size())) return {};
  uint16_t n = bytes::rd16be(p.data() + *at);
  *at += 2;
  if (!bytes::fits(*at, n, p.size())) {
    *at = p.size();
    return {};
  }
  std::string s(reinterpret_cast<const char*>(p.data() + *at), n);
  *at += n;
  return s;
}

// Logs the DSSs of a batch; true when one carries an EXCSAT command.
bool logBatch(const Bytes& batch) {
  bool excsat = false;
  bool logging = !options.logFile.empty();
  std::size_t at = 0;
  while (at < batch.size()) {
    std::size_t length = batch.size() - at;
    if (bytes::fits(at, kDssHead, batch.size())) {
      std::size_t stated = bytes::rd16be(batch.data() + at) & 0x7FFF;
      if (stated >= kDssHead && stated < length) length = stated;
      if (bytes::fits(at + kDssHead, 4, batch.size()) &&
          bytes::rd16be(batch.data() + at + kDssHead + 2) == kExcsat)
        excsat = true;
    }
    if (logging) logLine("DSS " + hex(batch.data() + at, length));
    at += length;
  }
  return excsat;
}

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> parts;
  std::stringstream in(line);
  std::string part;
  while (std::getline(in, part, ';')) {
    std::size_t b = part.find_first_not_of(" \t");
    std::size_t e = part.find_last_not_of(" \t\r");
    if (b != std::string::npos) parts.push_back(part.substr(b, e - b + 1));
  }
  return parts;
}

// Runs one script line; false when the connection is over.
bool answer(int fd, const std::string& line) {
  Bytes out;
  bool ended = false, turnGiven = false;
  for (const std::string& action : split(line)) {
    if (action == "excsat") {
      frame(out, kData, excsatReply());
    } else if (action.rfind("reply", 0) == 0) {
      Bytes data;
      if (!parseHex(action.substr(5), &data)) {
        logLine("SCRIPT-ERROR " + action);
        continue;
      }
      frame(out, kData, data);
    } else if (action == "turn") {
      frame(out, kTurn);
      turnGiven = true;
    } else if (action.rfind("delay", 0) == 0) {
      writeAll(fd, out);
      out.clear();
      std::this_thread::sleep_for(std::chrono::milliseconds(std::atol(action.c_str() + 5)));
    } else if (action == "senderror") {
      frame(out, kSendError);
      ended = true;  // the server keeps the send right and waits
    } else if (action == "drop") {
      writeAll(fd, out);
      return false;
    } else if (action == "reset") {
      frame(out, kReset);
      writeAll(fd, out);
      linger hard{1, 0};
      ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
      return false;
    } else if (action == "deallocabend") {
      frame(out, kDeallocAbend);
      writeAll(fd, out);
      return false;
    } else {
      logLine("SCRIPT-ERROR " + action);
    }
  }
  if (!ended && !turnGiven) frame(out, kTurn);
  return writeAll(fd, out);
}

// ---- Semantic mode ----

constexpr uint16_t kDclnam = 0x1136, kFilnam = 0x110E, kReccnt = 0x111A, kRecord = 0x144A;
constexpr uint16_t kKeydef = 0x1114, kAttributeReply = 0x1424, kCompleted = 0x124B;
constexpr uint16_t kEndOfFile = 0x120C, kSvrcod = 0x1149;
constexpr uint8_t kTypeRequest = 0x01, kTypeReply = 0x02, kChained = 0x40;

struct Dss {
  uint8_t type = 0;
  uint16_t correlation = 0;
  const unsigned char* body = nullptr;
  std::size_t size = 0;
};

struct Object {
  uint16_t codePoint;
  const unsigned char* value;
  std::size_t size;
};

std::vector<Dss> dssList(const Bytes& batch) {
  std::vector<Dss> out;
  std::size_t at = 0;
  while (bytes::fits(at, kDssHead, batch.size())) {
    std::size_t length = bytes::rd16be(batch.data() + at) & 0x7FFF;
    if (length < kDssHead || !bytes::fits(at, length, batch.size())) break;
    Dss d;
    d.type = batch[at + 3] & 0x0F;
    d.correlation = bytes::rd16be(batch.data() + at + 4);
    d.body = batch.data() + at + kDssHead;
    d.size = length - kDssHead;
    out.push_back(d);
    at += length;
  }
  return out;
}

std::vector<Object> objects(const unsigned char* p, std::size_t n) {
  std::vector<Object> out;
  std::size_t at = 0;
  while (bytes::fits(at, 4, n)) {
    std::size_t length = bytes::rd16be(p + at);
    if (length < 4 || !bytes::fits(at, length, n)) break;
    out.push_back({bytes::rd16be(p + at + 2), p + at + 4, length - 4});
    at += length;
  }
  return out;
}

struct Store {
  std::mutex lock;
  std::map<std::string, std::vector<Bytes>> files;
  std::vector<Bytes>& file(const std::string& name) {
    auto it = files.find(name);
    if (it != files.end()) return it->second;
    std::vector<Bytes>& made = files[name];
    for (std::size_t i = 0; i < options.seedRecords; ++i)
      made.emplace_back(options.seedSize, static_cast<unsigned char>(0xC1 + i % 9));
    return made;
  }
};

Store store;

struct OpenFile {
  std::string name;
  std::size_t cursor = 0;
};

class Session {
 public:
  // The answer to one batch: its reply DSSs, chained.
  Bytes answer(const Bytes& batch) {
    std::vector<Dss> list = dssList(batch);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Dss& d = list[i];
      if (d.type != kTypeRequest || d.size < 4) continue;
      uint16_t command = bytes::rd16be(d.body + 2);
      std::vector<Object> params = objects(d.body + 4, d.size - 4);
      // The records of the command: the object DSSs that follow it.
      std::vector<Object> data;
      for (std::size_t j = i + 1; j < list.size() && list[j].type == kFormatObject; ++j)
        for (const Object& o : objects(list[j].body, list[j].size)) data.push_back(o);
      run(command, d.correlation, params, data);
    }
    Bytes out;
    for (std::size_t i = 0; i < replies_.size(); ++i) {
      Bytes& r = replies_[i];
      if (i + 1 < replies_.size()) r[3] |= kChained;
      out.insert(out.end(), r.begin(), r.end());
    }
    replies_.clear();
    return out;
  }

 private:
  static std::string valueOf(const std::vector<Object>& list, uint16_t codePoint) {
    for (const Object& o : list)
      if (o.codePoint == codePoint) return std::string(reinterpret_cast<const char*>(o.value), o.size);
    return {};
  }
  static uint32_t numberOf(const std::vector<Object>& list, uint16_t codePoint, uint32_t otherwise) {
    for (const Object& o : list)
      if (o.codePoint == codePoint && o.size == 4) return bytes::rd32be(o.value);
    return otherwise;
  }

  void dss(uint8_t type, uint16_t correlation, const Bytes& body) {
    Bytes d;
    bytes::put16be(d, static_cast<uint16_t>(kDssHead + body.size()));
    d.push_back(kDssMagic);
    d.push_back(type);
    bytes::put16be(d, correlation);
    d.insert(d.end(), body.begin(), body.end());
    replies_.push_back(std::move(d));
  }
  // A reply message, with SVRCOD when the severity is not 0.
  void reply(uint16_t correlation, uint16_t codePoint, uint16_t severity = 0) {
    Bytes body;
    bytes::put16be(body, severity != 0 ? 10 : 4);
    bytes::put16be(body, codePoint);
    if (severity != 0) {
      bytes::put16be(body, 6);
      bytes::put16be(body, kSvrcod);
      bytes::put16be(body, severity);
    }
    dss(kTypeReply, correlation, body);
  }
  // Object DSSs with these records, each DSS below the 32 KB frame.
  void records(uint16_t correlation, const std::vector<const Bytes*>& list) {
    Bytes body;
    for (const Bytes* r : list) {
      if (body.size() + 4 + r->size() > 32000) {
        dss(kFormatObject, correlation, body);
        body.clear();
      }
      bytes::put16be(body, static_cast<uint16_t>(4 + r->size()));
      bytes::put16be(body, kRecord);
      body.insert(body.end(), r->begin(), r->end());
    }
    dss(kFormatObject, correlation, body);
  }

  void run(uint16_t command, uint16_t correlation, const std::vector<Object>& params,
           const std::vector<Object>& data) {
    std::string declared = valueOf(params, kDclnam);
    std::lock_guard<std::mutex> hold(store.lock);
    switch (command) {
      case kExcsat:
        replies_.push_back(excsatReply());
        return;
      case 0x1009: {  // the key definition query of an open: no keys
        Bytes body;
        bytes::put16be(body, 8);
        bytes::put16be(body, kAttributeReply);
        bytes::put16be(body, 4);
        bytes::put16be(body, kKeydef);
        dss(kFormatObject, correlation, body);
        return;
      }
      case 0x102C:  // declare
        open_[declared] = {valueOf(params, kFilnam), 0};
        store.file(open_[declared].name);
        reply(correlation, kCompleted);
        return;
      case 0x100D:  // open: the cursor on the first record
        open_[declared].cursor = 0;
        reply(correlation, kCompleted);
        return;
      case 0x1007: {  // GetRec
        auto it = open_.find(declared);
        std::vector<Bytes>* f = it != open_.end() ? &store.file(it->second.name) : nullptr;
        if (f == nullptr || it->second.cursor >= f->size()) return reply(correlation, kEndOfFile, 8);
        records(correlation, {&(*f)[it->second.cursor]});
        return;
      }
      case 0x101E: {  // SetNextRec with RECCNT
        auto it = open_.find(declared);
        if (it == open_.end()) return reply(correlation, kEndOfFile, 8);
        std::vector<Bytes>& f = store.file(it->second.name);
        uint32_t wanted = numberOf(params, kReccnt, 1);
        std::vector<const Bytes*> out;
        std::size_t cursor = it->second.cursor;
        while (out.size() < wanted && !f.empty()) {
          if (cursor + 1 >= f.size()) {
            if (!options.circular) break;
            cursor = 0;
          } else {
            ++cursor;
          }
          out.push_back(&f[cursor]);
        }
        it->second.cursor = cursor;
        if (out.empty()) return reply(correlation, kEndOfFile, 8);
        records(correlation, out);
        return;
      }
      case 0x1024: {  // InsertRecEOF
        auto it = open_.find(declared);
        if (it == open_.end()) return;
        std::vector<Bytes>& f = store.file(it->second.name);
        for (const Object& o : data)
          if (o.codePoint == kRecord) f.emplace_back(o.value, o.value + o.size);
        if (!f.empty()) it->second.cursor = f.size() - 1;
        return;
      }
      case 0x102E: {  // load
        std::vector<Bytes>& f = store.file(valueOf(params, kFilnam));
        f.clear();
        for (const Object& o : data)
          if (o.codePoint == kRecord) f.emplace_back(o.value, o.value + o.size);
        return;
      }
      case 0x1040: {  // unload
        std::vector<Bytes>& f = store.file(valueOf(params, kFilnam));
        std::vector<const Bytes*> out;
        for (const Bytes& r : f) out.push_back(&r);
        records(correlation, out);
        return;
      }
      default:
        return;
    }
  }

  std::map<std::string, OpenFile> open_;
  std::vector<Bytes> replies_;
};

void serve(int fd) {
  uint8_t type = 0;
  Bytes payload;
  Receiver in{fd};
  if (!readFrame(in, &type, &payload) || type != kHello) {
    ::close(fd);
    return;
  }
  std::size_t at = 0;
  std::string tp = field(payload, &at), mode = field(payload, &at), lu = field(payload, &at);
  std::string security = field(payload, &at), user = field(payload, &at),
              password = field(payload, &at);
  int securityType = security.empty() ? 0 : static_cast<unsigned char>(security[0]);
  logLine("HELLO tp=" + hex(reinterpret_cast<const unsigned char*>(tp.data()), tp.size()) +
          " mode=" + mode + " lu=" + lu + " security=" + std::to_string(securityType) +
          " user=" + user + (password.empty() ? "" : " password=<set>"));
  Bytes reply;
  int refusal = options.refuse;
  if (refusal == 0 && securityType == 2 && !options.user.empty() &&
      (user != options.user || password != options.password))
    refusal = 6;
  std::fill(password.begin(), password.end(), '\0');
  if (refusal != 0) {
    frame(reply, kRefuse, Bytes{static_cast<unsigned char>(refusal)});
    writeAll(fd, reply);
    logLine("REFUSED " + std::to_string(refusal));
    ::close(fd);
    return;
  }
  frame(reply, kAccept);
  if (!writeAll(fd, reply)) {
    ::close(fd);
    return;
  }
  std::size_t step = 0;
  Bytes batch;
  Session session;
  for (;;) {
    if (!readFrame(in, &type, &payload)) {
      logLine("EOF");
      break;
    }
    if (type == kData) {
      batch.insert(batch.end(), payload.begin(), payload.end());
      continue;
    }
    if (type == kSendError) {
      logLine("SEND_ERROR");
      continue;
    }
    if (type == kDeallocNormal || type == kDeallocAbend) {
      if (!batch.empty()) logBatch(batch);
      logLine(type == kDeallocNormal ? "DEALLOC_NORMAL" : "DEALLOC_ABEND");
      break;
    }
    if (type != kTurn) continue;
    bool excsat = logBatch(batch);
    Bytes received;
    received.swap(batch);
    logLine("TURN");
    if (options.semantic) {
      Bytes out;
      Bytes answer = session.answer(received);
      if (!answer.empty()) frame(out, kData, answer);
      frame(out, kTurn);
      if (!writeAll(fd, out)) break;
      continue;
    }
    std::string line = step < options.script.size() ? options.script[step]
                       : options.repeat && !options.script.empty() ? options.script.back()
                       : (excsat ? "excsat" : "");
    ++step;
    if (!answer(fd, line)) break;
  }
  ::close(fd);
}

bool parseGrants(const std::string& text) {
  options.grants.clear();
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    std::size_t colon = item.find(':');
    if (colon == std::string::npos) return false;
    options.grants.emplace_back(static_cast<uint16_t>(std::strtoul(item.substr(0, colon).c_str(), nullptr, 16)),
                                static_cast<uint16_t>(std::strtoul(item.c_str() + colon + 1, nullptr, 10)));
  }
  return true;
}

}  // namespace

constexpr const char* kUsage =
    "usage: ddmtestsrv --port-file FILE [--log FILE] [--script FILE]\n"
    "                  [--grant CP:LEVEL,...] [--extnam TEXT] [--no-extnam] [--no-levels]\n"
    "                  [--user USER --password PASSWORD] [--refuse CODE] [--repeat]\n"
    "                  [--semantic [--records N:SIZE] [--circular]]\n"
    "Listens on 127.0.0.1, writes its port into FILE and answers each batch of\n"
    "DDM requests from the script (one line per batch).\n";

int main(int argc, char** argv) {
  if (platform::helpAsked(argc, argv)) return platform::showUsage(kUsage, true);
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "ddmtestsrv: %s needs a value\n", a.c_str());
        std::exit(1);
      }
      return argv[++i];
    };
    if (a == "--port-file") options.portFile = value();
    else if (a == "--log") options.logFile = value();
    else if (a == "--user") options.user = value();
    else if (a == "--password") options.password = value();
    else if (a == "--extnam") options.extnam = value();
    else if (a == "--no-extnam") options.sendExtnam = false;
    else if (a == "--no-levels") options.sendLevels = false;
    else if (a == "--repeat") options.repeat = true;
    else if (a == "--semantic") options.semantic = true;
    else if (a == "--circular") options.circular = true;
    else if (a == "--records") {
      std::string v = value();
      std::size_t colon = v.find(':');
      options.seedRecords = std::strtoul(v.c_str(), nullptr, 10);
      options.seedSize = colon == std::string::npos ? 0 : std::strtoul(v.c_str() + colon + 1, nullptr, 10);
      if (colon == std::string::npos || options.seedSize == 0 || options.seedSize > 32000) {
        std::fprintf(stderr, "ddmtestsrv: --records needs N:SIZE (SIZE 1 to 32000)\n");
        return 1;
      }
    }
    else if (a == "--refuse") options.refuse = std::atoi(value().c_str());
    else if (a == "--grant") {
      if (!parseGrants(value())) {
        std::fprintf(stderr, "ddmtestsrv: bad --grant\n");
        return 1;
      }
    } else if (a == "--script") {
      std::ifstream in(value());
      std::string line;
      while (std::getline(in, line)) options.script.push_back(line);
    } else {
      std::fprintf(stderr, "ddmtestsrv: unknown option %s\n", a.c_str());
      return 1;
    }
  }
  if (options.portFile.empty()) {
    std::fputs(kUsage, stderr);
    return 1;
  }
  int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener, 16) != 0 ||
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    std::perror("ddmtestsrv");
    return 3;
  }
  // Written whole under another name first, so a reader never sees half a number.
  std::string partial = options.portFile + ".part";
  if (std::FILE* f = std::fopen(partial.c_str(), "w")) {
    std::fprintf(f, "%u\n", ntohs(address.sin_port));
    std::fclose(f);
    std::rename(partial.c_str(), options.portFile.c_str());
  }
  for (;;) {
    int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    std::thread(serve, fd).detach();
  }
}
