// The driver's fixed data-division groups, line by line.
#include "driverblocks.h"

#include <string>

#include "cobolwriter.h"
#include "codegen.h"
#include "module.h"
#include "taskset.h"

namespace driver_blocks {
namespace {
const BlockLine k_ql5WorkFields[] = {
    {7, "01  QYWQL5-WORK-FIELDS SYNCHRONIZED.", nullptr},
    {11, "03  QYWQL5-STATUS           PIC S9(9) COMP VALUE ZERO.", nullptr},
    {11, "03  QYWQL5-REL-KEY          PIC S9(9) COMP VALUE ZERO.", nullptr},
    {11, "03  QYWQL5-ITEM             PIC S9(4) COMP VALUE ZERO.", nullptr},
    {11, "03  QYWQL5-NUMITEMS         PIC S9(4) COMP VALUE ZERO.", nullptr},
    {11, "03  QYWQL5-LL               PIC S9(4) COMP VALUE ZERO.", nullptr},
    {11, "03  QYWQL5-KEYL             PIC S9(4) COMP VALUE ZERO.", nullptr},
    {11, "03  QYWQL5-TDQ-LENGTH       PIC S9(4) COMP VALUE ZERO.", nullptr},
    {7, "01  QYWQL5-TEMP-FIELDS.", nullptr},
    {11, "03  QYWQL5-TMP-2BYTE-COMP5  PIC S9(4) COMP-5 VALUE ZERO.", nullptr},
    {7, "01  QYWQL5-ABEND-CODE           PIC X(4).", nullptr},
};
const BlockLine k_spaFields[] = {
    {7, "01  QYWCTL-SPA-FIELDS           ", "EXTERNAL."},
    {11, "05  QYWCTL-FROM-POS         ", "PIC S9(4) %C."},
    {11, "05  QYWCTL-TO-POS           ", "PIC S9(4) %C."},
    {11, "05  QYWCTL-ADJUST-LEN       ", "PIC S9(4) %C."},
    {11, "05  QYWCTL-TRAN-TST-FIELD   ", "PIC X(9)."},
    {11, "05  QYWCTL-SPA-IO-LEN       ", "PIC S9(4) %C."},
    {11, "05  QYWCTL-SPA-1ST-SW       ", "PIC X(1)."},
    {13, "88  QYWCTL-SPA-1ST-TIME   ", "VALUE \"Y\"."},
    {13, "88  QYWCTL-SPA-NOT-1ST-TIME ", "VALUE \"N\"."},
    {0, nullptr, nullptr},
    {7, "01  QYWCTL-SPA-IO-AREA          ", "EXTERNAL."},
    {11, "05  QYWCTL-SPA-IO-HEADER.", nullptr},
    {13, "10  QYWCTL-SPA-IO-LL      ", "PIC S9(4) %C."},
    {13, "10  QYWCTL-SPA-IO-ZZZZ    ", "PIC S9(9) %C."},
    {13, "10  QYWCTL-SPA-IO-TRANCODE ", "PIC X(8)."},
    {11, "05  QYWCTL-SPA-IO-DATA.", nullptr},
    {13, "10  QYWCTL-SPA-IO-BYTE    ", "PIC X(1)"},
    {34, nullptr, "OCCURS 1 TO %N"},
    {34, nullptr, "DEPENDING ON QYWCTL-SPA-IO-LEN."},
};
const BlockLine k_spaByteFields[] = {
    {8, "01  QYWCTL-SPABYTE-FIELDS.", nullptr},
    {12, "05  QYWCTL-SPABYTE-MAP-SSM-FLAG    PIC X(1).", nullptr},
    {14, "88  QYWCTL-SPABYTE-MAP-LOST-SSM   VALUE \"Y\".", nullptr},
    {14, "88  QYWCTL-SPABYTE-MAP-HAS-SSM    VALUE \"N\".", nullptr},
    {12, "05  QYWCTL-SPABYTE-MSG-SAVE-FLAG   PIC X(1).", nullptr},
    {14, "88  QYWCTL-SPABYTE-MSG-SAVED      VALUE \"Y\".", nullptr},
    {14, "88  QYWCTL-SPABYTE-MSG-NOT-SAVED  VALUE \"N\".", nullptr},
    {12, "05  QYWCTL-SPABYTE-SAVED-CTL-REQ   PIC X(1).", nullptr},
    {12, "05  QYWCTL-SPABYTE-SAVED-SSM-BYTE  PIC X(1).", nullptr},
    {12, "05  QYWCTL-SSM-STATUS-TEXT         PIC X(32)", nullptr},
    {16, "VALUE \"abcdefghijklmnopqrstuvwxyz7890$?\".", nullptr},
    {12, "05  QYWCTL-SPABYTE-STATUS-TABLE REDEFINES", nullptr},
    {41, "QYWCTL-SSM-STATUS-TEXT.", nullptr},
    {14, "10  QYWCTL-SPABYTE-STATUS-ENTRY  PIC X", nullptr},
    {41, "OCCURS 32 TIMES.", nullptr},
};
const BlockLine k_msgIoArea[] = {
    {7, "01  QYWCTL-MSG-IO-AREA          ", "EXTERNAL."},
    {11, "05  QYWCTL-MSG-IO-LL        ", "PIC S9(4) %C."},
    {11, "05  QYWCTL-MSG-IO-ZZ        ", "PIC S9(4) %C."},
    {11, "05  QYWCTL-MSG-IO-TRANCODE  ", "PIC X(8)."},
    {11, "05  QYWCTL-MSG-IO-DATA      ", "PIC X(32755)."},
};
const BlockLine k_ks700Fields[] = {
    {7, "01  QYWCTL-KS700FIELDS.", nullptr},
    {11, "05  QYWCTL-RETURN-CODE      ", "PIC S9(4) %C."},
    {11, "05  QYWCTL-HOLD-CTL-MODE    ", "PIC X(1)."},
    {11, "05  QYWCTL-HOLD-CTL-REQUEST ", "PIC X(1)."},
    {11, "05  QYWCTL-HOLD-CALL-LINK-TYPE ", "PIC X(1)."},
    {11, "05  QYWCTL-HOLD-CALL-PARM-FORM ", "PIC X(1)."},
};
const BlockLine k_batchFields[] = {
    {7, "01  QYWCTL-BATCH-FIELDS.", nullptr},
    {11, "05  QYWCTL-RETURN-CODE      ", "PIC S9(4) %C."},
    {11, "05  QYWCTL-INDEX            ", "PIC S9(4) %C."},
};
const BlockLine k_onlineFields[] = {
    {7, "01  QYWCTL-ONLINE-FIELDS.", nullptr},
    {11, "05  QYWCTL-GET-FUNC           PIC X(4).", nullptr},
    {11, "05  QYWCTL-QYWAID             PIC 9(2).", nullptr},
    {11, "05  QYWCTL-INDEX              PIC S9(4) COMP.", nullptr},
    {11, "05  QYWCTL-SSM-STATUS-N       PIC S9(4) COMP.", nullptr},
    {11, "05  QYWCTL-SSM-STATUS-TEXT.", nullptr},
    {13, "10  FILLER                ", "PIC X(16)"},
    {17, "VALUE X\"000102030405060708090A0B0C0D0E0F\".", nullptr},
    {13, "10  FILLER                ", "PIC X(16)"},
    {17, "VALUE X\"101112131415161718191A1B1C1D1E1F\".", nullptr},
    {11, "05  QYWCTL-SSM-STATUS-TABLE   REDEFINES", nullptr},
    {43, "QYWCTL-SSM-STATUS-TEXT.", nullptr},
    {13, "10  QYWCTL-SSM-STATUS-ENTRY PIC X OCCURS 32 TIMES", nullptr},
    {41, "INDEXED BY QYWCTL-SSM-SUB.", nullptr},
    {11, "05  QYWCTL-WORK-PCB-NUM       PIC S9(9) COMP.", nullptr},
    {11, "05  QYWCTL-MAP-AREA-LEN       PIC S9(9) COMP.", nullptr},
    {11, "05  QYWCTL-BYPASS-DATA        PIC X(6)", nullptr},
    {41, "VALUE X\"F5C311404013\".", nullptr},
    {11, "05  QYWCTL-WYP-MOD-NAME       PIC X(8).", nullptr},
    {11, "05  QYWCTL-MSG-PASS.", nullptr},
    {13, "10  QYWCTL-MSG-PASS-AREA.", nullptr},
    {15, "15  QYWCTL-MSG-PASS-LL    PIC S9(4) COMP.", nullptr},
    {15, "15  QYWCTL-MSG-PASS-DATA  PIC X(255).", nullptr},
    {13, "10  QYWCTL-MSG-PASS-OVERLAY REDEFINES QYWCTL-MSG-PASS-AREA.", nullptr},
    {15, "15  FILLER                PIC X(1).", nullptr},
    {15, "15  QYWCTL-MSG-PASS-CALL  PIC X(256).", nullptr},
    {11, "05  QYWCTL-ERR-PTR            USAGE IS POINTER.", nullptr},
    {11, "05  QYWCTL-ERR-TEST-PTR       USAGE IS POINTER.", nullptr},
    {11, "05  QYWCTL-ERR-MSG-CNT        PIC S9(4) COMP.", nullptr},
    {11, "05  QYWCTL-ERR-BLANK-FILL-SW  PIC X(1).", nullptr},
    {13, "88  QYWCTL-ERR-BLANK-FILL   VALUE \"Y\".", nullptr},
    {13, "88  QYWCTL-ERR-NO-BLANK-FILL VALUE \"N\".", nullptr},
    {11, "05  QYWCTL-CONTINUE-MESSAGE   PIC X(80) VALUE SPACES.", nullptr},
    {11, "05  QYWCTL-DUMMY-FILE-CONTROL.", nullptr},
    {13, "10  FILLER                  PIC X(41).", nullptr},
    {13, "10  QYWCTL-DUMMY-DEST       PIC X(8).", nullptr},
    {13, "10  FILLER                  PIC X(20).", nullptr},
    {11, "05  QYWCTL-DUMMY-LEN          PIC S9(9) COMP.", nullptr},
    {11, "05  QYWCTL-DUMMY-AREA         PIC X(1).", nullptr},
    {11, "05  QYWCTL-RETURN-CODE        PIC S9(4) COMP.", nullptr},
};
const BlockLine k_fmcFieldsHead[] = {
    {7, "01  QYWCTL-FMC-FIELDS.", nullptr},
    {11, "05  QYWCTL-RETURN-CODE      ", "PIC S9(4) %C."},
    {11, "05  QYWCTL-INDEX            ", "PIC S9(4) %C."},
    {11, "05  QYWCTL-SSM-STATUS-N     ", "PIC S9(4) %C."},
};
const BlockLine k_fmcStatusWebtrans[] = {
    {11, "05  QYWCTL-SSM-STATUS-TEXT.", nullptr},
    {13, "10  FILLER                ", "PIC X(16)"},
    {17, "VALUE X\"000102030405060708090A0B0C0D0E0F\".", nullptr},
    {13, "10  FILLER                ", "PIC X(16)"},
    {17, "VALUE X\"101112131415161718191A1B1C1D1E1F\".", nullptr},
};
const BlockLine k_fmcStatusOther[] = {
    {11, "05  QYWCTL-SSM-STATUS-TEXT  ", "PIC X(32)"},
    {15, "VALUE \"ABCDEFGHIJKLMNOPQRSTUVWXYZ123456\".", nullptr},
};
const BlockLine k_fmcFieldsTail[] = {
    {11, "05  QYWCTL-SSM-STATUS-TABLE REDEFINES", nullptr},
    {39, "QYWCTL-SSM-STATUS-TEXT.", nullptr},
    {13, "10  QYWCTL-SSM-STATUS-ENTRY PIC X OCCURS 32 TIMES", nullptr},
    {40, "INDEXED BY QYWCTL-SSM-SUB.", nullptr},
    {11, "05  QYWCTL-OUTBOUND-MAP     ", "PIC X(8)."},
    {11, "05  QYWCTL-INBOUND-MAP      ", "PIC X(8)."},
    {11, "05  QYWCTL-MAP-AREA-LEN     ", "PIC S9(9) %C."},
};
const BlockLine k_callFields[] = {
    {7, "01  QYWCTL-CALL-FIELDS.", nullptr},
    {11, "05  QYWCTL-RETURN-CODE      ", "PIC S9(4) %C."},
    {11, "05  QYWCTL-INDEX            ", "PIC S9(4) %C."},
    {11, "05  QYWCTL-HOLD-QYWDLPSB    ", "PIC X(8)."},
    {11, "05  QYWCTL-HOLD-CTL-MODE    ", "PIC X(1)."},
    {11, "05  QYWCTL-HOLD-CTL-REQUEST ", "PIC X(1)."},
    {11, "05  QYWCTL-HOLD-CALL-LINK-TYPE ", "PIC X(1)."},
    {11, "05  QYWCTL-HOLD-CALL-PARM-FORM ", "PIC X(1)."},
};
const BlockLine k_controlFields[] = {
    {7, "01  QYWCTL-CONTROL-FIELDS.", nullptr},
    {11, "05  QYWCTL-IN-QYWTERMINATE-FLAG  ", "PIC X(1)"},
    {44, nullptr, "VALUE \"N\"."},
    {13, "88  QYWCTL-IN-QYWTERMINATE     ", "VALUE \"Y\"."},
    {13, "88  QYWCTL-NOT-IN-QYWTERMINATE ", "VALUE \"N\"."},
};
const BlockLine k_controlUirLengths[] = {
    {11, "05  QYWCTL-UIR-LENGTH            ", "PIC S9(9) %C."},
    {11, "05  QYWCTL-WSR-LENGTH            ", "PIC S9(9) %C."},
};
const BlockLine k_controlUirError[] = {
    {11, "05  QYWUIR-ERROR-FLAG            ", "PIC X(1)"},
    {44, nullptr, "VALUE \"N\"."},
    {13, "88  QYWUIR-ERROR               ", "VALUE \"Y\"."},
    {13, "88  QYWUIR-NO-ERROR            ", "VALUE \"N\"."},
};
const BlockLine k_functionReturnCode[] = {
    {7, "01  QYWCTL-FUNCTION-RETURN-CODE.", nullptr},
    {11, "05  QYWCTL-FUNCTION-RC-BIN-2 ", "PIC S9(4) %C."},
    {11, "05  QYWCTL-FUNCTION-RC-BIN-4 ", "PIC S9(9) %C."},
    {11, "05  QYWCTL-FUNCTION-RC-NUM-8 ", "PIC 9(8)."},
};
const BlockLine k_dxfrFields[] = {
    {7, "01  QYWCTL-DXFR-FIELDS.", nullptr},
    {11, "05  QYWCTL-GET-DXFR-BYTES   ", "PIC S9(9) %C."},
    {11, "05  QYWCTL-DXFR-SAVE-BYTES  ", "PIC S9(9) %C."},
    {11, "05  QYWCTL-DXFR-SAVE-PTR    ", "USAGE IS POINTER."},
    {11, "05  QYWCTL-DXFR-SAVE-HANDLE ", "PIC X(8)."},
};
const BlockLine k_opmApiBlock[] = {
    {7, "01  QYWABD-QNMSETCE-API-BLOCK.", nullptr},
    {11, "05  QYWABD-ERR-HNDL-PGM-NAME         PIC X(20)", nullptr},
    {17, "VALUE \"QWPXSABD  *LIBL\".", nullptr},
    {11, "05  QYWABD-ERR-HNDL-SCOPE            PIC X VALUE \"C\".", nullptr},
    {11, "05  QYWABD-ERR-HNDL-FND-LIB          PIC X(10).", nullptr},
    {11, "05  QYWABD-PRIOR-ERR-HNDL-PGM-NAME   PIC X(20).", nullptr},
    {11, "05  QYWABD-ERROR-CODE      PIC S9(9) COMP-4 VALUE 0.", nullptr},
    {0, nullptr, nullptr},
};
const BlockLine k_xeertxApiBlock[] = {
    {7, "01  QYWTRM-XEERTX-API-BLOCK.", nullptr},
    {11, "05  QYWTRM-CALL-STK-ENTRY-TRM-PROC   USAGE IS", nullptr},
    {28, "PROCEDURE-POINTER   VALUE NULL.", nullptr},
    {7, "01  QYW-CALL-STMT-COND-HDLR-PTR          USAGE IS", nullptr},
    {28, "PROCEDURE-POINTER   VALUE NULL.", nullptr},
    {7, "01  QYW-CALL-STMT-COND-HDLR-PARM-P       USAGE IS", nullptr},
    {38, "POINTER   VALUE NULL.", nullptr},
    {7, "01  QYW-CALL-STMT-COND-HDLR-PARMS.", nullptr},
    {11, "05  QYW-CALL-STMT-QYWRT8-PTR         USAGE IS", nullptr},
    {38, "POINTER   VALUE NULL.", nullptr},
    {11, "05  QYW-CALL-STMT-QYWPROGM-PTR       USAGE IS", nullptr},
    {38, "POINTER   VALUE NULL.", nullptr},
    {0, nullptr, nullptr},
};
const BlockLine k_nlsSwitch[] = {
    {7, "01  QYWNLS-SWITCH.", nullptr},
    {11, "05  QYWNLS-SW               ", "PIC X(1)"},
    {39, nullptr, "VALUE \"N\"."},
    {13, "88  QYWNLS-FALSE          ", "VALUE \"N\"."},
    {13, "88  QYWNLS-TRUE           ", "VALUE \"Y\"."},
    {7, "01  QYWNLS-SUFFIX               ", "PIC X(1) VALUE \"E\"."},
    {7, "01  QYWNLS-INDEX                ", "PIC S9(4) %C"},
    {49, "VALUE ZERO.", nullptr},
    {7, "01  QYWNLS-VALUES.", nullptr},
    {11, "05  QYWNLS-ENU              ", "PIC X(3) VALUE \"ENU\"."},
    {11, "05  QYWNLS-ENU-SX           ", "PIC X(1) VALUE \"E\"."},
    {11, "05  QYWNLS-ENP              ", "PIC X(3) VALUE \"ENP\"."},
    {11, "05  QYWNLS-ENP-SX           ", "PIC X(1) VALUE \"U\"."},
    {11, "05  QYWNLS-CHS              ", "PIC X(3) VALUE \"CHS\"."},
    {11, "05  QYWNLS-CHS-SX           ", "PIC X(1) VALUE \"C\"."},
    {11, "05  QYWNLS-DEU              ", "PIC X(3) VALUE \"DEU\"."},
    {11, "05  QYWNLS-DEU-SX           ", "PIC X(1) VALUE \"G\"."},
    {11, "05  QYWNLS-JPN              ", "PIC X(3) VALUE \"JPN\"."},
    {11, "05  QYWNLS-JPN-SX           ", "PIC X(1) VALUE \"J\"."},
    {11, "05  QYWNLS-KOR              ", "PIC X(3) VALUE \"KOR\"."},
    {11, "05  QYWNLS-KOR-SX           ", "PIC X(1) VALUE \"K\"."},
    {11, "05  QYWNLS-PTB              ", "PIC X(3) VALUE \"PTB\"."},
    {11, "05  QYWNLS-PTB-SX           ", "PIC X(1) VALUE \"P\"."},
    {11, "05  QYWNLS-ESP              ", "PIC X(3) VALUE \"ESP\"."},
    {11, "05  QYWNLS-ESP-SX           ", "PIC X(1) VALUE \"S\"."},
    {11, "05  QYWNLS-DES              ", "PIC X(3) VALUE \"DES\"."},
    {11, "05  QYWNLS-DES-SX           ", "PIC X(1) VALUE \"W\"."},
    {7, "01  QYWNLS-VALUES-REDEF         REDEFINES QYWNLS-VALUES.", nullptr},
    {11, "05  QYWNLS-TABLE            OCCURS 9 TIMES", nullptr},
    {39, "INDEXED BY QYWNLS-TBL-INDEX.", nullptr},
    {13, "10  QYWNLS-CODE           ", "PIC X(3)."},
    {13, "10  QYWNLS-CHAR           ", "PIC X(1)."},
    {0, nullptr, nullptr},
};
const BlockLine k_kzbCommArea[] = {
    {7, "01  KZBCOMMAREA.", nullptr},
    {11, "05  QYWCOMMAREA             ", "PIC X(32763)."},
    {11, "05  QYWCOMMAREA-MAPPED REDEFINES QYWCOMMAREA.", nullptr},
    {13, "10  QYWCOMMAREA-SSM-STATUS ", "PIC X."},
    {13, "10  QYWCOMMAREA-MAP-NAME   ", "PIC X(8)."},
    {13, "10  QYWCOMMAREA-RESERVED-0 ", "PIC X."},
    {13, "10  QYWCOMMAREA-USER-AREA  ", "PIC X(32753)."},
    {11, "05  QYWCOMMAREA-POINTERS REDEFINES QYWCOMMAREA.", nullptr},
    {13, "10  QYWCOMMAREA-PTR USAGE IS POINTER", nullptr},
    {35, "OCCURS 8190 TIMES.", nullptr},
    {13, "10  QYWCOMMAREA-PTR-RSVD   ", "PIC X(3)."},
};
const BlockLine k_remoteReturn[] = {
    {7, "01  QYWCOMMAREA-REMOTE-RETURN.", nullptr},
    {11, "10  QYWCOMMAREA-REMOTE-RETURN-FORM    PIC S9(1) COMP-3.", nullptr},
    {13, "88  QYWCOMMAREA-REMOTE-FORM         VALUE 1.", nullptr},
    {11, "10  QYWCOMMAREA-REMOTE-RETURN-CODE    PIC S9(4) COMP-3.", nullptr},
    {11, "10  QYWCOMMAREA-REMOTE-RETURN-DECI    REDEFINES", nullptr},
    {15, "QYWCOMMAREA-REMOTE-RETURN-CODE.", nullptr},
    {13, "15 FILLER                           PIC X.", nullptr},
    {13, "15 QYWCOMMAREA-REMOTE-RETURN-DEC    PIC S9(4) COMP.", nullptr},
    {11, "10  QYWCOMMAREA-REMOTE-RETURN-DATE    PIC S9(6) COMP-3.", nullptr},
    {11, "10  QYWCOMMAREA-REMOTE-RETURN-TIME    PIC S9(6) COMP-3.", nullptr},
};
const BlockLine k_ctlIoArea[] = {
    {7, "01  QYWCTL-IO-AREA.", nullptr},
    {11, "05  QYWCTL-IO-DATA          ", "PIC X(32767)."},
};
const BlockLine k_ctlIoRedefinition[] = {
    {11, "05  FILLER REDEFINES QYWCTL-IO-DATA.", nullptr},
    {13, "10  QYWCTL-IO-LL          ", "PIC S9(4) %C."},
    {13, "10  QYWCTL-IO-ZZ          ", "PIC S9(4) %C."},
    {13, "10  QYWCTL-IO-TRANCODE    ", "PIC X(8)."},
    {13, "10  QYWCTL-IO-INPUT-MSG   ", "PIC X(32755)."},
    {0, nullptr, nullptr},
};
const BlockLine k_ctlPcb[] = {
    {7, "01  QYWCTL-PCB.", nullptr},
    {11, "05  QYWCTL-PCB-LTERM        ", "PIC X(8)."},
    {11, "05  FILLER                  ", "PIC X(2)."},
    {11, "05  QYWCTL-PCB-STC          ", "PIC X(2)."},
    {11, "05  QYWCTL-PCB-DATE         ", "PIC S9(7) COMP-3."},
    {11, "05  QYWCTL-PCB-TIME         ", "PIC S9(7) COMP-3."},
    {11, "05  QYWCTL-PCB-MSGNO        ", "PIC S9(9) %C."},
    {11, "05  QYWCTL-PCB-MODNAME      ", "PIC X(8)."},
    {11, "05  QYWCTL-PCB-USER         ", "PIC X(8)."},
};
const BlockLine k_ctlMapArea[] = {
    {7, "01  QYWCTL-MAP-AREA.", nullptr},
    {11, "05  FILLER                  ", "PIC X(8)."},
    {11, "05  QYWCTL-MAP-LEN          ", "PIC S9(9) %C."},
    {11, "05  QYWCTL-MAP-DATA         ", "PIC X(1)."},
};
const BlockLine k_errDataStruct[] = {
    {7, "01  QYWCTL-ERR-DATA-STRUCT.", nullptr},
    {11, "05  QYWCTL-ERR-DATA-NEXT    ", "USAGE IS POINTER."},
    {11, "05  QYWCTL-ERR-DATA-MSG     ", "PIC X(78)."},
    {7, "01  QYWCTL-ERR-TEST-STRUCT.", nullptr},
    {11, "05  QYWCTL-ERR-TEST-NEXT    ", "USAGE IS POINTER."},
    {11, "05  QYWCTL-ERR-TEST-MSG     ", "PIC X(78)."},
};
const BlockLine k_gwsIoAreas[] = {
    {7, "01  QYWWNQ-GWS-OUTPUT-IO-AREA.", nullptr},
    {9, "10  QYWWNQ-GWS-OUTPUT-IO-LL  ", "PIC S9(4) %C."},
    {9, "10  QYWWNQ-GWS-OUTPUT-IO-ZZ  ", "PIC S9(4) %C."},
    {9, "10  QYWWNQ-GWS-OUTPUT-IO-MSG ", "PIC X(32763)."},
    {7, "01  QYWWNQ-GWS-INPUT-IO-AREA.", nullptr},
    {9, "10  QYWWNQ-GWS-INPUT-IO-LL  ", "PIC S9(4) %C."},
    {9, "10  QYWWNQ-GWS-INPUT-IO-ZZ  ", "PIC S9(4) %C."},
    {9, "10  QYWWNQ-GWS-INPUT-IO-TRANCODE  ", "PIC X(8)."},
    {9, "10  QYWWNQ-GWS-INPUT-IO-MSG ", "PIC X(32763)."},
};
const BlockLine k_tracebackTables[] = {
    {7, "01  QYWTRACEBACK-TABLE.", nullptr},
    {11, "05  QYWTRACEBACK-HEADER.", nullptr},
    {13, "10  QYWTRACEBACK-ID       ", "PIC X(8)."},
    {13, "10  QYWTRACEBACK-TABLE-LL ", "PIC S9(9) %C."},
    {13, "10  QYWTRACEBACK-HANDLE   ", "PIC X(8)."},
    {13, "10  QYWTRACEBACK-PTR      ", "PIC S9(9) %C."},
    {13, "10  QYWTRACEBACK-MAX-ENTRIES ", "PIC S9(9) %C."},
    {11, "05  QYWTRACEBACK-ENTRIES.", nullptr},
    {13, "10  QYWTRACEBACK-ENTRY    ", "PIC S9(9) %C"},
    {37, nullptr, "OCCURS 1 TO 999999 TIMES"},
    {33, "DEPENDING ON QYWTRACEBACK-MAX-ENTRIES.", nullptr},
    {7, "01  QYWTBKSAVE-TABLE.", nullptr},
    {11, "05  QYWTBKSAVE-HEADER.", nullptr},
    {13, "10  QYWTBKSAVE-ID         ", "PIC X(8)."},
    {13, "10  QYWTBKSAVE-TABLE-LL   ", "PIC S9(9) %C."},
    {13, "10  QYWTBKSAVE-HANDLE     ", "PIC X(8)."},
    {13, "10  QYWTBKSAVE-PTR        ", "PIC S9(9) %C."},
    {13, "10  QYWTBKSAVE-MAX-ENTRIES ", "PIC S9(9) %C."},
    {11, "05  QYWTBKSAVE-ENTRIES.", nullptr},
    {13, "10  QYWTBKSAVE-ENTRY      ", "PIC S9(9) %C"},
    {35, nullptr, "OCCURS 1 TO 999999 TIMES"},
    {33, "DEPENDING ON QYWTBKSAVE-MAX-ENTRIES.", nullptr},
};
}  // namespace

const DriverBlock ql5WorkFields{k_ql5WorkFields, std::size(k_ql5WorkFields)};
const DriverBlock spaFields{k_spaFields, std::size(k_spaFields)};
const DriverBlock spaByteFields{k_spaByteFields, std::size(k_spaByteFields)};
const DriverBlock msgIoArea{k_msgIoArea, std::size(k_msgIoArea)};
const DriverBlock ks700Fields{k_ks700Fields, std::size(k_ks700Fields)};
const DriverBlock batchFields{k_batchFields, std::size(k_batchFields)};
const DriverBlock onlineFields{k_onlineFields, std::size(k_onlineFields)};
const DriverBlock fmcFieldsHead{k_fmcFieldsHead, std::size(k_fmcFieldsHead)};
const DriverBlock fmcStatusWebtrans{k_fmcStatusWebtrans, std::size(k_fmcStatusWebtrans)};
const DriverBlock fmcStatusOther{k_fmcStatusOther, std::size(k_fmcStatusOther)};
const DriverBlock fmcFieldsTail{k_fmcFieldsTail, std::size(k_fmcFieldsTail)};
const DriverBlock callFields{k_callFields, std::size(k_callFields)};
const DriverBlock controlFields{k_controlFields, std::size(k_controlFields)};
const DriverBlock controlUirLengths{k_controlUirLengths, std::size(k_controlUirLengths)};
const DriverBlock controlUirError{k_controlUirError, std::size(k_controlUirError)};
const DriverBlock functionReturnCode{k_functionReturnCode, std::size(k_functionReturnCode)};
const DriverBlock dxfrFields{k_dxfrFields, std::size(k_dxfrFields)};
const DriverBlock opmApiBlock{k_opmApiBlock, std::size(k_opmApiBlock)};
const DriverBlock xeertxApiBlock{k_xeertxApiBlock, std::size(k_xeertxApiBlock)};
const DriverBlock nlsSwitch{k_nlsSwitch, std::size(k_nlsSwitch)};
const DriverBlock kzbCommArea{k_kzbCommArea, std::size(k_kzbCommArea)};
const DriverBlock remoteReturn{k_remoteReturn, std::size(k_remoteReturn)};
const DriverBlock ctlIoArea{k_ctlIoArea, std::size(k_ctlIoArea)};
const DriverBlock ctlIoRedefinition{k_ctlIoRedefinition, std::size(k_ctlIoRedefinition)};
const DriverBlock ctlPcb{k_ctlPcb, std::size(k_ctlPcb)};
const DriverBlock ctlMapArea{k_ctlMapArea, std::size(k_ctlMapArea)};
const DriverBlock errDataStruct{k_errDataStruct, std::size(k_errDataStruct)};
const DriverBlock gwsIoAreas{k_gwsIoAreas, std::size(k_gwsIoAreas)};
const DriverBlock tracebackTables{k_tracebackTables, std::size(k_tracebackTables)};
}  // namespace driver_blocks

namespace {
std::string expand(const char* text, uint32_t number) {
  std::string out;
  for (const char* p = text; *p; ++p) {
    if (p[0] == '%' && p[1] == 'C') {
      out += taskSet.strComp.str();
      ++p;
    } else if (p[0] == '%' && p[1] == 'N') {
      out += std::to_string(number);
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}
}  // namespace

void writeBlock(Module& m, unsigned long site, const DriverBlock& block, uint32_t number) {
  for (size_t i = 0; i < block.count; ++i) {
    const BlockLine& l = block.lines[i];
    if (!l.text && !l.clause) {
      cobol::blankLine(m, site + i);
    } else if (!l.clause) {
      cobol::line(m, site + i, l.indent, AString(expand(l.text, number)));
    } else {
      cobol::dataLine(m, site + i, l.indent, AString(l.text ? expand(l.text, number) : std::string()),
                      AString(expand(l.clause, number)));
    }
  }
}
