// The sections that fill the date and time special words at run time. The
// statement code that reads one of the words performs its section first.
#include <cstddef>
#include <iterator>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "module.h"
#include "taskset.h"

ModuleSlot modYRBAPTDT("YRBAPTDT", "A0");

namespace {

// When a row is written: always, only for one kind of target, or only when a
// long form of the section's word is used.
enum class When : uint8_t { Always, Tova, OtherTarget, LongForm, CharacterForm };

struct Row {
  unsigned long site;
  When when;
  size_t indent;
  const char* text;  // null: an empty line
};

// One section: the flags of the words it serves (short, long, long character
// form), its comment text and its rows after the comment block.
struct Section {
  ABoolean Tvl_Appl::*shortForm;
  ABoolean Tvl_Appl::*longForm;
  ABoolean Tvl_Appl::*characterForm;
  unsigned long commentSite, commentNumber;
  const Row* rows;
  size_t count;
};

// The two-digit year of the system date is widened with a fixed window:
// 00 to 79 are years of century 20, 80 to 99 of century 19.
const Row kJulian[] = {
    {83, When::Always, 7, "QYWGET-QYWDAY SECTION."},
    {84, When::Always, 11, "MOVE ZERO TO QYWDAY-VALUE"},
    {89, When::Tova, 11, "EXEC TOVA ASKTIME"},
    {90, When::Tova, 13, "ABSTIME (QYWDTW-TIME)"},
    {91, When::Tova, 11, "END-EXEC"},
    {92, When::Tova, 11, "EXEC TOVA FORMATTIME"},
    {93, When::Tova, 13, "ABSTIME (QYWDTW-TIME)"},
    {94, When::Tova, 13, "YYDDD (QYWDAY)"},
    {95, When::Tova, 11, "END-EXEC"},
    {100, When::OtherTarget, 11, "ACCEPT QYWDAY FROM DAY"},
    {106, When::LongForm, 11, "IF QYWDAY-YY < 80"},
    {107, When::LongForm, 13, "MOVE 20 TO QYWDAY-CC"},
    {108, When::LongForm, 11, "ELSE"},
    {109, When::LongForm, 13, "MOVE 19 TO QYWDAY-CC"},
    {110, When::LongForm, 11, "END-IF"},
    {115, When::CharacterForm, 11, "MOVE QYWIOE-SYSJULIAN-LONG TO QYWDAYLC"},
    {116, When::CharacterForm, 11, "MOVE QYWDAY-YYYY TO QYWDAYLC(QYWIOE-SYSJULL-YYYY-OFF:4)"},
    {117, When::CharacterForm, 11, "MOVE QYWDAY-DDD TO QYWDAYLC(QYWIOE-SYSJULL-DDD-OFF:3)"},
    {123, When::Always, 11, "CONTINUE."},
    {124, When::Always, 7, "QYWGET-QYWDAY-X."},
    {125, When::Always, 11, "EXIT."},
    {126, When::Always, 0, nullptr},
};

const Row kGregorian[] = {
    {136, When::Always, 7, "QYWGET-QYWDTE SECTION."},
    {137, When::Always, 11, "MOVE ZERO TO QYWDTE-VALUE"},
    {142, When::Tova, 11, "EXEC TOVA ASKTIME"},
    {143, When::Tova, 13, "ABSTIME(QYWDTW-TIME)"},
    {144, When::Tova, 11, "END-EXEC"},
    {145, When::Tova, 11, "EXEC TOVA FORMATTIME"},
    {146, When::Tova, 13, "ABSTIME (QYWDTW-TIME)"},
    {147, When::Tova, 13, "YYMMDD (QYWDTE)"},
    {148, When::Tova, 11, "END-EXEC"},
    {153, When::OtherTarget, 11, "ACCEPT QYWDTE FROM DATE"},
    {159, When::LongForm, 11, "IF QYWDTE-YY < 80"},
    {160, When::LongForm, 13, "MOVE 20 TO QYWDTE-CC"},
    {161, When::LongForm, 11, "ELSE"},
    {162, When::LongForm, 13, "MOVE 19 TO QYWDTE-CC"},
    {163, When::LongForm, 11, "END-IF"},
    {168, When::CharacterForm, 11, "MOVE QYWIOE-SYSGREGRN-LONG TO QYWDTELC"},
    {169, When::CharacterForm, 11, "MOVE QYWDTE-YYYY"},
    {170, When::CharacterForm, 13, "TO QYWDTELC(QYWIOE-SYSGREGRL-YYYY-OFF:4)"},
    {171, When::CharacterForm, 11, "MOVE QYWDTE-MM TO QYWDTELC(QYWIOE-SYSGREGRL-MM-OFF:2)"},
    {172, When::CharacterForm, 11, "MOVE QYWDTE-DD TO QYWDTELC(QYWIOE-SYSGREGRL-DD-OFF:2)"},
    {178, When::Always, 11, "CONTINUE."},
    {179, When::Always, 7, "QYWGET-QYWDTE-X."},
    {180, When::Always, 11, "EXIT."},
    {181, When::Always, 0, nullptr},
};

// The monitor's command ends the sentence on a monitor target, the INSPECT
// elsewhere; the section has no CONTINUE line.
const Row kTime[] = {
    {192, When::Always, 7, "QYWGET-QYWTIM SECTION."},
    {197, When::Tova, 11, "EXEC TOVA ASKTIME"},
    {198, When::Tova, 13, "ABSTIME (QYWDTW-TIME)"},
    {199, When::Tova, 11, "END-EXEC"},
    {200, When::Tova, 11, "EXEC TOVA FORMATTIME"},
    {201, When::Tova, 13, "ABSTIME (QYWDTW-TIME)"},
    {202, When::Tova, 13, "TIMESEP (\":\")"},
    {203, When::Tova, 13, "TIME (QYWTIM)"},
    {204, When::Tova, 11, "END-EXEC."},
    {209, When::OtherTarget, 11, "ACCEPT QYWTIMWK FROM TIME"},
    {210, When::OtherTarget, 11, "MOVE QYWTIMWK-HHMMSS TO QYWTIM"},
    {211, When::OtherTarget, 11, "INSPECT QYWTIM REPLACING ALL SPACE BY \":\"."},
    {216, When::Always, 7, "QYWGET-QYWTIM-X."},
    {217, When::Always, 11, "EXIT."},
    {218, When::Always, 0, nullptr},
};

const Section kSections[] = {
    {&Tvl_Appl::callsQYWDAY, &Tvl_Appl::callsQYWDAYL, &Tvl_Appl::callsQYWDAYLC, 78, 132, kJulian,
     std::size(kJulian)},
    {&Tvl_Appl::callsQYWDTE, &Tvl_Appl::callsQYWDTEL, &Tvl_Appl::callsQYWDTELC, 131, 133, kGregorian,
     std::size(kGregorian)},
    {&Tvl_Appl::callsQYWTIM, nullptr, nullptr, 187, 134, kTime, std::size(kTime)},
};

bool flag(const Tvl_Appl& a, ABoolean Tvl_Appl::*f) { return f && a.*f; }

}  // namespace

void Task_GenAppl::yrbaptdt() {
  Module& m = modYRBAPTDT.get();
  const Tvl_Appl& a = *appl;
  const bool tova = taskSet.isAnyTOVA();
  for (const Section& s : kSections) {
    const bool characterForm = flag(a, s.characterForm);
    const bool longForm = characterForm || flag(a, s.longForm);
    if (!longForm && !flag(a, s.shortForm)) continue;
    // The comment block's separators sit at the sites around its text.
    gen.CommentSeparator(m, s.commentSite);
    gen.Comment(m, s.commentSite + 2, s.commentNumber).endLine();
    gen.CommentSeparator(m, s.commentSite + 3);
    for (size_t i = 0; i < s.count; ++i) {
      const Row& r = s.rows[i];
      bool wanted = r.when == When::Always || (r.when == When::Tova && tova) ||
                    (r.when == When::OtherTarget && !tova) || (r.when == When::LongForm && longForm) ||
                    (r.when == When::CharacterForm && characterForm);
      if (!wanted) continue;
      if (r.text) cobol::line(m, r.site, r.indent, r.text);
      else cobol::blankLine(m, r.site);
    }
  }
}
