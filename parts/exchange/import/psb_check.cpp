// The PSB check (QYWUTY4P): PCBs in the order TP, DB, PLUD, only the keywords
// each kind of PCB may carry, and every database hierarchy with one root, each
// dependent segment under a segment of its own PCB, at most 15 levels deep.
#include <cstring>
#include <vector>

#include "check_support.h"
#include "import_forms.h"
#include "part_checks.h"

namespace {

using namespace esf;

// Checks the segment records of a PSB in one pass and files a message for each broken rule it
// meets. The constructor lays the linked entries out in a vector; run then cuts this into groups
// of one PCB type and hands each to the routine for TP, DB or PLUD. A database group is cut again
// into single PCBs, whose hierarchy is followed only when its basic shape is sound. Filing a
// message clears the store flag in the import state, and run derives its return code from that
// flag.
constexpr uint16_t kMsgNoDbName = 1016, kMsgRootParent = 1186, kMsgNoParent = 1187, kMsgUnknownParent = 1188,
                   kMsgOwnParent = 1189, kMsgOrder = 1190, kMsgKeyword = 1191, kMsgTooDeep = 1192,
                   kMsgDependentKey = 1193;
// run compares these numbers to check the order of the PCBs, so they must rise from TP through DB
// to PLUD.
constexpr uint8_t kSegment = 0, kTp = 1, kDb = 2, kPlud = 3;
constexpr uint8_t kPsbMemberKind = 33;  // ImportState::partKind of a PSB member
constexpr size_t kName = 8;
constexpr int kMostSteps = 15;
// Indexed by PCB type; each word is padded to the four characters that keyword passes as its
// length.
constexpr const char* kTypeWord[] = {"    ", "TP  ", "DB  ", "PLUD"};

// Despite the name, one of these stands for any record of the list, also for a segment record of
// type 0.
struct Pcb {
  const PsbEntry* entry;
  uint32_t line;
};

bool given(const char* field) { return field[0] != '\0'; }
// Compares at most eight characters. Two empty names are equal, so callers test with given where
// that matters.
bool sameName(const char* a, const char* b) { return std::strncmp(a, b, kName) == 0; }
// A root may leave out its parent or give it as the number 0, so a leading digit 0 counts as no
// parent.
bool noParent(const char* parent) { return !given(parent) || parent[0] == '0'; }
bool ownDatabase(const char* dbName) {
  return std::strcmp(dbName, "UQKWORK") == 0 || std::strcmp(dbName, "UQKMSG") == 0;
}

class PsbCheck {
 public:
  // Reads the line from the import form around each entry, so the entries must have been created
  // as PsbSegmentImport. The records only point at them, and the PSB must outlive the check.
  PsbCheck(ProcedureContext* env, const ExpandedPsb* psb) : env_(env), report_(env) {
    for (const PsbEntry* e = psb->entries.get(); e != nullptr; e = e->next.get())
      records_.push_back({e, reinterpret_cast<const PsbSegmentImport*>(e)->line});
  }

  uint32_t run() {
    uint8_t lowest = kTp;
    size_t i = 0;
    while (i < records_.size() && !report_.stopped()) {
      const uint8_t type = records_[i].entry->pcbType;
      // Compares with the group just before, not with the highest so far: in DB, TP, DB only the
      // TP is reported. A leading record of type 0 is reported too, as 0 is below kTp.
      if (type < lowest) file(kMsgOrder, records_[i]);
      if (type == kSegment || type > kPlud) {
        ++i;  // a segment record before every PCB belongs to no group
        continue;
      }
      const size_t end = groupEnd(i, type);
      if (type == kTp) tpGroup(i, end);
      else if (type == kDb) dbGroup(i, end);
      else pludGroup(i, end);
      lowest = type;
      i = end;
    }
    if (report_.stopped()) return kCheckStop;
    const ImportState* state = contextState(env_);
    // Gives 8 also when the flag was already clear before this check began.
    return state != nullptr && (state->flags & kStoreMembers) ? 0 : 8;
  }

 private:
  // Callers take false as the sign to give up, so a new rule should pass the result on in the same
  // way.
  bool file(uint16_t number, const Pcb& at, const char* text1 = nullptr, uint16_t length1 = 0,
            const char* text2 = nullptr, uint16_t length2 = 0) {
    clearStoreMembers(env_);
    return report_.file(number, 8, at.line, text1, length1, text2, length2);
  }
  bool keyword(uint16_t number, const Pcb& at, const char* word, uint8_t type) {
    return file(number, at, word, static_cast<uint16_t>(std::strlen(word)), kTypeWord[type], 4);
  }

  // The records of a group: its PCBs of one type and the segment records after them.
  size_t groupEnd(size_t from, uint8_t type) const {
    // For the types DB, 0, 0, DB, 0, PLUD the group from index 0 ends at 5, and pcbEnd then cuts
    // it at 3.
    size_t end = from + 1;
    while (end < records_.size() && (records_[end].entry->pcbType == type || records_[end].entry->pcbType == kSegment))
      ++end;
    return end;
  }
  // One PCB: its record and the segment records after it.
  size_t pcbEnd(size_t from, size_t groupEnd) const {
    size_t end = from + 1;
    while (end < groupEnd && records_[end].entry->pcbType == kSegment) ++end;
    return end;
  }

  // Tests the three fields one by one, so a single record can bring three messages.
  void noSegmentFields(size_t from, size_t end, uint8_t type) {
    for (size_t i = from; i < end; ++i) {
      const PsbEntry* e = records_[i].entry;
      if (given(e->segment) && !keyword(kMsgKeyword, records_[i], "SEGMENT", type)) return;
      if (given(e->parent) && !keyword(kMsgKeyword, records_[i], "PARENT", type)) return;
      if (given(e->ikey) && !keyword(kMsgKeyword, records_[i], "IKEY", type)) return;
    }
  }

  void tpGroup(size_t from, size_t end) {
    for (size_t i = from; i < end && !report_.stopped(); ++i) {
      if (given(records_[i].entry->dbName) && !keyword(kMsgKeyword, records_[i], "DBNAME", kTp)) return;
      noSegmentFields(i, i + 1, kTp);
    }
  }

  void pludGroup(size_t from, size_t end) {
    for (size_t i = from; i < end && !report_.stopped(); ++i) {
      const PsbEntry* e = records_[i].entry;
      // Only the PCB record itself needs a database name; the segment records after it are not
      // asked for one.
      if (e->pcbType == kPlud && !given(e->dbName) && !keyword(kMsgNoDbName, records_[i], "DBNAME", kPlud)) return;
      noSegmentFields(i, i + 1, kPlud);
    }
  }

  void dbGroup(size_t from, size_t end) {
    size_t pcb = from;
    while (pcb < end && !report_.stopped()) {
      const size_t last = pcbEnd(pcb, end);
      database(pcb, last);
      pcb = last;
    }
  }

  // The work databases named in ownDatabase carry no segments, so they leave before the hierarchy
  // rules. For others the first record is the root and the records after it are its dependents.
  void database(size_t pcb, size_t end) {
    const PsbEntry* head = records_[pcb].entry;
    const bool own = ownDatabase(head->dbName);
    if (!own && !given(head->segment) && !keyword(kMsgKeyword, records_[pcb], "SEGMENT", kDb)) return;
    if (!given(head->dbName) && !keyword(kMsgNoDbName, records_[pcb], "DBNAME", kDb)) return;
    if (own) {
      noSegmentFields(pcb, end, kDb);
      return;
    }
    bool shapeFault = false, duplicate = false;
    for (size_t i = pcb; i < end; ++i) {
      const PsbEntry* e = records_[i].entry;
      const bool segment = i != pcb;
      if (!segment && given(e->parent) && e->parent[0] != '0') {
        shapeFault = true;
        if (!file(kMsgRootParent, records_[i])) return;
      }
      if (given(e->segment) && sameName(e->segment, e->parent)) {
        shapeFault = true;
        if (!file(kMsgOwnParent, records_[i], e->segment, kName)) return;
      }
      if (segment && given(e->ikey) && !file(kMsgDependentKey, records_[i])) return;
      if (segment && noParent(e->parent)) {
        shapeFault = true;
        if (!file(kMsgNoParent, records_[i])) return;
      }
      // Looks only at later records, which is enough to meet each pair once.
      for (size_t k = i + 1; k < end && given(e->segment); ++k)
        if (sameName(records_[k].entry->segment, e->segment)) duplicate = true;
    }
    // The walk finds segments by name and stops at the root, so it needs distinct names and a
    // parent for each dependent.
    if (!shapeFault && !duplicate) parents(pcb, end);
  }

  // The first record of the PCB whose SEGMENT is the name, or end.
  size_t segmentNamed(size_t pcb, size_t end, const char* name) const {
    for (size_t i = pcb; i < end; ++i)
      if (given(records_[i].entry->segment) && sameName(records_[i].entry->segment, name)) return i;
    return end;
  }

  // First makes sure that each parent named is a segment of this PCB, and ends there if one is
  // not. Then it climbs from each dependent towards the root.
  void parents(size_t pcb, size_t end) {
    bool unknown = false;
    for (size_t i = pcb + 1; i < end; ++i) {
      const PsbEntry* e = records_[i].entry;
      if (segmentNamed(pcb, end, e->parent) != end) continue;
      unknown = true;
      if (!file(kMsgUnknownParent, records_[i], e->segment, kName)) return;
    }
    if (unknown) return;
    for (size_t i = pcb + 1; i < end; ++i) {
      const char* parent = records_[i].entry->parent;
      bool reached = false;
      // The limit also ends a climb among segments that name each other as parent and never come
      // to the root.
      for (int step = 1; step <= kMostSteps && !reached; ++step) {
        const size_t at = segmentNamed(pcb, end, parent);
        if (at == end) break;
        if (at == pcb) {
          // A child of the root gets there in step 1 and is at level 2. Step 14 is therefore level
          // 15, the deepest allowed, and step 15 would be level 16.
          if (step == kMostSteps) {
            file(kMsgTooDeep, records_[i], records_[i].entry->segment, kName);
            return;
          }
          reached = true;
        }
        parent = records_[at].entry->parent;
      }
      if (!reached && i + 1 == end) {
        file(kMsgTooDeep, records_[i], records_[i].entry->segment, kName);
        return;
      }
    }
  }

  ProcedureContext* env_;
  CheckReport report_;
  std::vector<Pcb> records_;
};

}  // namespace

extern "C" uint32_t QYWUTY4P(ProcedureContext* env) {
  const ImportState* state = contextState(env);
  if (state == nullptr) return kCheckStop;
  // During the import of a PSB member the head is the first member record; otherwise the part in
  // the state is checked. Without a part there is nothing to check and the result is 0.
  const void* part = state->partKind == kPsbMemberKind ? state->memberRecords[0] : state->part;
  if (part == nullptr) return 0;
  return PsbCheck(env, static_cast<const ExpandedPsb*>(part)).run();
}
