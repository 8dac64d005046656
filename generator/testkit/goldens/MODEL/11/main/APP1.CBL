       PROCESS COPY WPXCBLOP.
               NOSTDTRUNC
               NODUPKEYCHK
               NOCHGPOSSGN
       IDENTIFICATION DIVISION.
       PROGRAM-ID.    APP1.
       AUTHOR.                 NONE
           INSTALLATION.       NONE
           DATE WRITTEN.       .
           DATE COMPILED.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SPECIAL-NAMES.
           LINKAGE TYPE IS PROCEDURE FOR "WPXRSVCS"
           LINKAGE TYPE IS PROCEDURE FOR "WPXRSERR"
           LINKAGE TYPE IS PROCEDURE FOR "WPXRSTRM"
           LINKAGE TYPE IS PROCEDURE FOR "WPXRSHEP"
           LINKAGE TYPE IS PROCEDURE FOR "WPXRSSGN"
           LINKAGE TYPE IS PROCEDURE FOR "WPXSETCE"
           LINKAGE TYPE IS SYS       FOR "XEERTX"
           LINKAGE TYPE IS SYS       FOR "XEEUTX"
           LINKAGE TYPE IS SYS       FOR "XEEHDLR"
           LINKAGE TYPE IS SYS       FOR "XEEHDLU"
           LINKAGE TYPE IS PROCEDURE FOR "WPXRCACH"
           LINKAGE TYPE IS PROCEDURE FOR "WPXRCLAG".
      * ANSISQL(NO)
      * COMMLVL(0)
      * CONTABLE()
      * DATA(UNKNOWN)
      * DEBUGTRACE(NO)
      * FOLD(NO)
      * INITADDWS(NO)
      * INITRECD(NO)
      * LINEINFO(NO)
      * MATH(UNKNOWN)
      * NUMOVFL(NO)
      * PREPFILE(NO)
      * SPZERO(NO)
      * SYSCODES(NO)
      * TARGNLS(ENU)
      * TRACE()
      * USERID()
      * VALIDMIX(NO)
       INPUT-OUTPUT SECTION.
         FILE-CONTROL.
           SELECT QYWFILE-FILE0
             ASSIGN TO DATABASE-FILE0
             ORGANIZATION IS INDEXED
             ACCESS MODE IS DYNAMIC
             RECORD KEY IS QYWBUF-FILE0-KEYG
             FILE STATUS IS QYWFILE-FILE0-RC.

       DATA DIVISION.
       FILE SECTION.
       FD  QYWFILE-FILE0
           RECORD CONTAINS 18 CHARACTERS
           DATA RECORD IS QYWBUF-FILE0.
       01  QYWBUF-FILE0.
           02  QYWBUF-FILE0-AREA.
             05  QYWBUF-FILE0-KEYG.
               10  QYWBUF-FILE0-KEY    PIC X(6).
             05  FILLER                PIC X(12).

       WORKING-STORAGE SECTION.
       01  QYWAPP-PROFILE.
           05  FILLER                  PIC X(8)
                                       VALUE "UQKRHAPP".
           05  QYWAPP-APPL-NAME        PIC X(8)
                                       VALUE "APP1".
           05  QYWAPP-RTS-PTR          USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-CALLER-PROFILE   USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-QYW-WORDS-PTR    USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-CURS-BLK-PTR     USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-HQU-SCAN-PTR     USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-MSP-IDENT-PTR    USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-WSR-PTR          USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-PARM-VAL-PTR     USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-1ST-MAP-PTR      USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-TWA-ADDRESS      USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-LTB-ARRAY-ADDRESS USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-ENTRY-COMMAREA-PTR
                                       USAGE IS POINTER
                                       VALUE NULLS.
           05  QYWAPP-LAST-MAPBUF-PTR  USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-FIRST-MAPBUF-PTR USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-ROWS-USED-PTR    USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-MAPG-MOD-PTR     USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-HELPG-MOD-PTR    USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-SPA-LEN          PIC S9(9) COMP-4
                                       VALUE +0.
           05  QYWAPP-MAX-MSG-LEN      PIC S9(9) COMP-4
                                       VALUE +0.
           05  QYWAPP-DB-IO-LEN        PIC S9(9) COMP-4
                                       VALUE +65535.
           05  QYWAPP-MS-RTB-ADDRESS   PIC S9(9) COMP-4
                                       VALUE +0.
           05  QYWAPP-TBK-STACK-SIZE   PIC S9(9) COMP-4
                                       VALUE +0.
           05  QYWAPP-TWA-LENGTH       PIC S9(9) COMP-4
                                       VALUE +0.
           05  QYWAPP-TWA-USER-LENGTH  PIC S9(9) COMP-4
                                       VALUE 0.
           05  QYWAPP-MAX-SSA-LENGTH   PIC S9(9) COMP-4
                                       VALUE +0.
           05  QYWAPP-CURRENT-RSCT-IDX PIC S9(9) COMP-4
                                       VALUE +0.
           05  QYWAPP-PCB-CNT          PIC S9(4) COMP-4
                                       VALUE +1.
           05  QYWAPP-MS-PCB-NO        PIC S9(4) COMP-4
                                       VALUE ZERO.
           05  QYWAPP-WK-PCB-NO        PIC S9(4) COMP-4
                                       VALUE +0.
           05  QYWAPP-CURS-BLK-CNT     PIC S9(4) COMP-4
                                       VALUE +0.
           05  QYWAPP-PGM-VERSION.
             10  QYWAPP-GEN-DATE       PIC X(8)
                                       VALUE "20000303".
             10  QYWAPP-GEN-TIME       PIC X(8)
                                       VALUE "09050704".
           05  QYWAPP-GEN-VERSION      PIC X(16)
                                       VALUE SPACES.
           05  QYWAPP-COB-SYS          PIC X(8)
                                       VALUE "KS700".
           05  QYWAPP-PSBNAME          PIC X(8)
                                       VALUE SPACES.
           05  QYWAPP-ERRDEST          PIC X(8)
                                       VALUE SPACES.
           05  QYWAPP-LOG-ID           PIC X(1)
                                       VALUE LOW-VALUES.
           05  QYWAPP-MSP-PROGRAM      PIC X(8)
                                       VALUE SPACES.
           05  QYWAPP-MAP-GROUP        PIC X(8)
                                       VALUE SPACES.
           05  QYWAPP-HELP-MAP-GROUP   PIC X(8)
                                       VALUE SPACES.
           05  QYWAPP-HELP-PF-KEY      PIC X(2)
                                       VALUE "01".
           05  QYWAPP-BYPASS-PF-KEYS.
             10  FILLER                PIC X(10)
                                       VALUE SPACES.
           05  FILLER REDEFINES QYWAPP-BYPASS-PF-KEYS.
             10  QYWAPP-BYPASS-PF-KEY  PIC X(2)
                                       OCCURS 5 TIMES.
           05  QYWAPP-MSG-FILE-ID      PIC X(4)
                                       VALUE SPACES.
           05  QYWAPP-MS-DB-TYPE       PIC X(1)
                                       VALUE "5".
           05  QYWAPP-WK-DB-TYPE       PIC X(1)
                                       VALUE " ".
           05  QYWAPP-ADF-SPA          PIC X(1)
                                       VALUE "N".
           05  QYWAPP-APPL-TYPE        PIC X(1)
                                       VALUE "1".
           05  QYWAPP-EXECMODE         PIC X(1)
                                       VALUE "1".
           05  QYWAPP-SCAN-IO-PCB      PIC X(1)
                                       VALUE "N".
           05  QYWAPP-PF1-12-IS-PF13-24
                                        PIC X(1) VALUE "N".
           05  QYWAPP-NLS-CODE         PIC X(3)
                                       VALUE "ENU".
           05  QYWAPP-CURRENCY-SYMBOL  PIC X(1)
                                       VALUE " ".
           05  QYWAPP-DECIMAL-SYMBOL   PIC X(1)
                                       VALUE ".".
           05  QYWAPP-NUM-SEP-SYMBOL   PIC X(1)
                                       VALUE ",".
           05  QYWAPP-MATH             PIC X(5)
                                       VALUE "UNKNOWN".
           05  QYWAPP-SYSTEM-RTN-CODES PIC X(1)
                                       VALUE "N".
           05  QYWAPP-ENTRY-FUNCTION   PIC X(2)
                                       VALUE LOW-VALUES.
           05  FILLER                  PIC X(8)
                                       VALUE LOW-VALUES.
           05  QYWAPP-FAST-PATH-SW     PIC X(1)
                                       VALUE "N".
           05  QYWAPP-RECOVERY-SW      PIC X(1)
                                       VALUE "N".
           05  FILLER                  PIC X(1) VALUE SPACES.
           05  QYWAPP-QYWDESTP-CHANGED PIC X(1)
                                       VALUE "N".
           05  QYWAPP-LINK-TYPE        PIC X(1)
                                       VALUE "2".
               88 QYWAPP-LINK-TYPE-REMOTE VALUE "3".
           05  QYWAPP-PARM-FORM        PIC X(1)
                                       VALUE "3".
           05  FILLER                  PIC X(1)
                                       VALUE SPACES.
           05  QYWAPP-NEED-ENDB        PIC X(1)
                                       VALUE "N".
           05  QYWAPP-BAD-RESP         PIC X(1)
                                       VALUE "N".
           05  FILLER                  PIC X(1)
                                       VALUE SPACES.
           05  QYWAPP-SYNC-XFERS-SW    PIC X(1)
                                       VALUE "N".
           05  QYWAPP-SYNC-DXFRS-SW    PIC X(1)
                                       VALUE "N".
           05  QYWAPP-STATIC-CALLS     PIC X(1)
                                       VALUE "N".
           05  QYWAPP-INEDIT-UNP-SW    PIC X(1)
                                       VALUE "Y".
           05  QYWAPP-COBOL700-TYPE    PIC X(1)
                                       VALUE "N".
               88 QYWAPP-COBOL700-OPM  VALUE "Y".
               88 QYWAPP-COBOL700-ILE  VALUE "N", SPACES, LOW-VALUES.
           05  FILLER                  PIC X(3)
                                       VALUE LOW-VALUES.
           05  QYWAPP-CURRENT-HELP-MAP PIC X(8)
                                       VALUE SPACES.
           05  QYWAPP-QYWDESTP.
             10  QYWDESTP              PIC X(65)
                                       VALUE SPACES.
           05  QYWAPP-OPEN-NEW-DESTP   PIC X(1)
                                       VALUE "N".
           05  QYWAPP-QYWDESTP-FLD     PIC X(65)
                                       VALUE SPACES.
           05  QYWAPP-QYWDESTP-DIFF    PIC X(1)
                                       VALUE "N".
           05  QYWAPP-USES-SQL         PIC X(1)
                                       VALUE "N".
           05  QYWAPP-XFER-MAP         PIC X(8)
                                       VALUE LOW-VALUES.
           05  FILLER                  PIC X(19)
                                       VALUE LOW-VALUES.

       01  CL-CMD.
           05  CL-CMD-DATA.
              10  CL-CMD-OVRDBF PIC X(7) VALUE "OVRDBF ".
              10  CL-CMD-OLDFILE PIC X(11).
              10  CL-CMD-NEWFILE PIC X(33).
              10  CL-CMD-SECURE  PIC X(12) VALUE "SECURE(*YES)".
           05  CL-CMD-LENGTH PIC 9(10)V9(5) COMP-3 VALUE 63.
           COPY WPXEHERR.
           COPY WPXRHMNE.
           COPY WPXRHRRB.
       01  QYWWORDS.
           05  QYWQYW-ID               PIC X(8)
                                       VALUE "UQKRHQYW".
           05  QYWWORDS-LL             PIC S9(9) COMP-4
                                       VALUE +334.
           05  QYWWORDS-I.
             10  QYWAID                PIC X(2)
                                       VALUE SPACES.
               88  QYWAID-ENTER        VALUE "  ".
               88  QYWAID-CLEAR        VALUE "CL".
               88  QYWAID-PAKEY        VALUE "P1" "P2" "P3".
               88  QYWAID-PA1          VALUE "P1".
               88  QYWAID-PA2          VALUE "P2".
               88  QYWAID-PA3          VALUE "P3".
             10  QYWAID-BYPASS-SW      PIC X(1)
                                       VALUE SPACES.
               88  QYWAID-BYPASS       VALUE "Y".
               88  QYWAID-NO-BYPASS    VALUE "N".
             10  QYWAID-HELP-SW        PIC X(1)
                                       VALUE SPACES.
               88  QYWAID-HELP         VALUE "Y".
               88  QYWAID-NO-HELP      VALUE "N".
             10  QYWAPP                PIC X(8)
                                       VALUE SPACES.
             10  QYWCNVCM              PIC 9(1)
                                       VALUE 0.
               88  QYWCNVCM-NOCOMMIT   VALUE 0.
               88  QYWCNVCM-COMMIT     VALUE 1.
             10  QYWDLTRM REDEFINES QYWCNVCM 
                                       PIC 9(1).
             10  QYWREPLY              PIC 9(1)
                                       VALUE ZEROES.
               88  QYWREPLY-TERMINATE  VALUE 0.
               88  QYWREPLY-CONTINUE   VALUE 1.
             10  FILLER                PIC X(4)
                                       VALUE LOW-VALUES.
             10  QYWLOC                PIC X(8)
                                       VALUE SPACES.
             10  QYWDLCER              PIC X(2)
                                       VALUE "00".
             10  QYWDLCON              PIC X(2)
                                       VALUE "00".
             10  FILLER                PIC 9(7)
                                       VALUE ZEROES.
             10  QYWFEC                PIC 9(1)
                                       VALUE ZEROES.
               88  QYWFEC-TERMINATE    VALUE 0.
               88  QYWFEC-CONTINUE     VALUE 1.
             10  QYWDLERR              PIC 9(1)
                                       VALUE ZEROES.
               88  QYWDLERR-TERMINATE  VALUE 0.
               88  QYWDLERR-CONTINUE   VALUE 1.
             10  QYWSQISL              PIC 9(1)
                                       VALUE ZEROES.
             10  QYWMNO                PIC S9(4) COMP-4
                                       VALUE ZEROES.
               88  QYWMNO-ERROR        VALUES 1 THRU 9998
                                              -9999 THRU -1.
               88  QYWMNO-NO-ERROR     VALUE 0.
               88  QYWMNO-RE-CONVERSE  VALUE 9999.
             10  QYWMNO-MSG-FILE-SW    PIC X(1)
                                       VALUE "N".
               88  QYWMNO-APP-MSG-FILE VALUE "Y".
               88  QYWMNO-SYS-MSG-FILE VALUE "N".
             10  QYWMSG                PIC X(78).
               88  QYWMSG-SPACES       VALUE SPACES.
             10  QYWOVER               PIC 9(1)
                                       VALUE ZEROES.
               88  QYWOVER-DEFAULT     VALUE 0.
               88  QYWOVER-TERMINATE   VALUE 1.
               88  QYWOVER-CONTINUE    VALUE 2.
             10  QYWOVERS              PIC 9(1)
                                       VALUE ZEROES.
             10  QYWRCODE              PIC S9(9) COMP-4
                                       VALUE ZEROES.
             10  QYWRT2                PIC X(2)
                                       VALUE SPACES.
             10  QYWRT8.
               15  QYWRT8FS.
                 20  QYWRT8FH          PIC 9(1).
                 20  QYWRT8FL          PIC 9(1).
               15  QYWRT8VS.
                 20  QYWRT8VR          PIC 9(2).
                 20  QYWRT8VF          PIC 9(1).
                 20  QYWRT8VB          PIC 9(3).
             10  QYWSEGM               PIC 9(1)
                                       VALUE 0.
               88  QYWSEGM-NONSEGMENT  VALUE 0.
               88  QYWSEGM-SEGMENTED   VALUE 1.
               88  QYWSEGM-DEFINED     VALUE 0.
             10  QYWCONVT              PIC X(8)
                                       VALUE SPACES.
             10  QYWTST                PIC S9(4) COMP-4
                                       VALUE ZEROES.
             10  QYWTST2               PIC S9(4) COMP-4
                                       VALUE ZEROES.
             10  QYWSQLCA.
               15  QYWSQNAM            PIC X(8)
                                       VALUE SPACES.
               15  QYWSQABC            PIC S9(9) COMP-4
                                       VALUE ZEROES.
               15  QYWSQCOD            PIC S9(9) COMP-4
                                       VALUE ZEROES.
               15  QYWSQRRL            PIC S9(4) COMP-4
                                       VALUE ZEROES.
               15  QYWSQRRM.
                 20 QYWSQRET PIC X OCCURS 70 TIMES INDEXED BY QYWSQSUB.
               15  QYWSQRRP.
                 20  QYWSQRPP          PIC X(3)
                                       VALUE SPACES.
                 20  QYWSQRVM          PIC X(5)
                                       VALUE SPACES.
               15  QYWSQRD1            PIC S9(9) COMP-4
                                       VALUE ZEROES.
               15  QYWSQRD2            PIC S9(9) COMP-4
                                       VALUE ZEROES.
               15  QYWSQRD3            PIC S9(9) COMP-4
                                       VALUE ZEROES.
               15  QYWSQRD4            PIC S9(9) COMP-4
                                       VALUE ZEROES.
               15  QYWSQRD5            PIC S9(9) COMP-4
                                       VALUE ZEROES.
               15  QYWSQRD6            PIC S9(9) COMP-4
                                       VALUE ZEROES.
               15  FILLER              PIC X(1)
                                       VALUE SPACES.
               15  QYWSQWN1            PIC X(1)
                                       VALUE SPACES.
               15  FILLER              PIC X(4)
                                       VALUE SPACES.
               15  QYWSQWN6            PIC X(1)
                                       VALUE SPACES.
               15  FILLER              PIC X(9)
                                       VALUE SPACES.
             10  QYWDL-PCB-INFO.
               15  QYWDLDBD            PIC X(8)
                                       VALUE SPACES.
               15  QYWDLLEV            PIC 9(2)
                                       VALUE ZEROES.
               15  QYWDLSTC            PIC X(2)
                                       VALUE SPACES.
               15  QYWDLPRO            PIC X(4)
                                       VALUE SPACES.
               15  FILLER              PIC X(4)
                                       VALUE SPACES.
               15  QYWDLSEG            PIC X(8)
                                       VALUE SPACES.
               15  QYWDLKYL            PIC S9(4) COMP-4
                                       VALUE 1.
               15  QYWDLSSG            PIC S9(4) COMP-4
                                       VALUE ZEROES.
           05  QYWMNO-LOOKED-UP-SW     PIC X(1)
                                       VALUE "N".
               88  QYWMNO-LOOKED-UP    VALUE "Y".
               88  QYWMNO-NOT-LOOKED-UP 
                                       VALUE "N".
           05  QYWSYS                  PIC X(8)
                                       VALUE "KS700".
              88  QYWSYS-ZORVS         VALUE "ZORVS".
              88  QYWSYS-ZORBMP        VALUE "ZORBMP".
              88  QYWSYS-KROBATCH      VALUE "KROBATCH".
              88  QYWSYS-KROTOVA       VALUE "KROTOVA".
              88  QYWSYS-QL5TOVA       VALUE "QL5TOVA".
              88  QYWSYS-BAW           VALUE "BAW".
              88  QYWSYS-YULTOVA       VALUE "YULTOVA".
              88  QYWSYS-YULBATCH      VALUE "YULBATCH".
              88  QYWSYS-KS700         VALUE "KS700".
              88  QYWSYS-QL5GUI        VALUE "QL5GUI".
              88  QYWSYS-QL5           VALUE "QL5".
              88  QYWSYS-YEB           VALUE "YEB".
              88  QYWSYS-WINGUI        VALUE "WINGUI".
              88  QYWSYS-YEBTOVA       VALUE "YEBTOVA".
              88  QYWSYS-JWJIX         VALUE "JWJIX".
              88  QYWSYS-JWBATCH       VALUE "JWBATCH".
              88  QYWSYS-HP            VALUE "HP".
              88  QYWSYS-KMX           VALUE "KMX".
              88  QYWSYS-NTTOVA        VALUE "NTTOVA".
              88  QYWSYS-WINNT         VALUE "WINNT".
           05  FILLER                  PIC X(2)
                                       VALUE LOW-VALUES.
           05  QYWDLKEY.
             10  QYWDLKYC              PIC X(1).
       01  QYWLOOP-ITEMS.
           05  QYWFRO                  PIC S9(4) COMP-4
                                       VALUE ZEROES.
           05  QYWFORCT                PIC S9(9) COMP-4
                                       VALUE ZEROES.
           05  QYWWORK-INDEX           PIC S9(4) COMP-4
                                       VALUE ZEROES.
           COPY WPXRHWRK.
       01  QYWCTL-KS700FIELDS.
           05  QYWCTL-RETURN-CODE      PIC S9(4) COMP-4.
           05  QYWCTL-HOLD-CTL-MODE    PIC X(1).
           05  QYWCTL-HOLD-CTL-REQUEST PIC X(1).
           05  QYWCTL-HOLD-CALL-LINK-TYPE 
                                       PIC X(1).
           05  QYWCTL-HOLD-CALL-PARM-FORM 
                                       PIC X(1).
       01  QYWCTL-CONTROL-FIELDS.
           05  QYWCTL-IN-QYWTERMINATE-FLAG  
                                       PIC X(1)
                                            
                                       VALUE "N".
             88  QYWCTL-IN-QYWTERMINATE     
                                       VALUE "Y".
             88  QYWCTL-NOT-IN-QYWTERMINATE 
                                       VALUE "N".
       01  QYWCTL-FUNCTION-RETURN-CODE.
           05  QYWCTL-FUNCTION-RC-BIN-2 
                                       PIC S9(4) COMP-4.
           05  QYWCTL-FUNCTION-RC-BIN-4 
                                       PIC S9(9) COMP-4.
           05  QYWCTL-FUNCTION-RC-NUM-8 
                                       PIC 9(8).
       01  QYWTRM-XEERTX-API-BLOCK.
           05  QYWTRM-CALL-STK-ENTRY-TRM-PROC   USAGE IS
                            PROCEDURE-POINTER   VALUE NULL.
       01  QYW-CALL-STMT-COND-HDLR-PTR          USAGE IS
                            PROCEDURE-POINTER   VALUE NULL.
       01  QYW-CALL-STMT-COND-HDLR-PARM-P       USAGE IS
                                      POINTER   VALUE NULL.
       01  QYW-CALL-STMT-COND-HDLR-PARMS.
           05  QYW-CALL-STMT-QYWRT8-PTR         USAGE IS
                                      POINTER   VALUE NULL.
           05  QYW-CALL-STMT-QYWPROGM-PTR       USAGE IS
                                      POINTER   VALUE NULL.


         01  QYWFILE-FILE0-CONTROL.
           03  QYWFILE-FILE0-COMMON.
             05  QYWFCB-ID             PIC X(8)
                                       VALUE "UQKFHFCB".
             05  QYWFILE-FILE0-NAME    PIC X(10)
                                       VALUE "FILE0".
             05  QYWFILE-FILE0-PROGRAM PIC X(10)
                                       VALUE "APP1".
             05  QYWFILE-FILE0-ATTRIBUTES.
               10  QYWFILE-FILE0-RECORD-ID.
                 15  QYWFILE-FILE0-KEY-OFFSET
                                       PIC S9(9) COMP-4
                                       VALUE 0.
                 15  QYWFILE-FILE0-KEYL 
                                       PIC S9(9) COMP-4
                                       VALUE 6.
               10  QYWFILE-FILE0-ACC-METH 
                                       PIC X(1)
                                       VALUE "K".
                 88  QYWFILE-FILE0-KSDS
                                       VALUE "K".
               10  QYWFILE-FILE0-RECFM  
                                       PIC X(1)
                                       VALUE "F".
                 88  QYWFILE-FILE0-FIXED 
                                       VALUE "F".
                 88  QYWFILE-FILE0-VARIABLE 
                                       VALUE "V".
               10  QYWFILE-FILE0-IOAPI PIC X(1)
                                       VALUE " ".
                 88  QYWFILE-FILE0-COBOL 
                                       VALUE SPACE.
                 88  QYWFILE-FILE0-EXEC 
                                       VALUE "E".
                 88  QYWFILE-FILE0-RS  VALUE "A".
               10  FILLER              PIC X(1)
                                       VALUE SPACE.
               10  QYWFILE-FILE0-LRECL PIC S9(8) COMP-4
                                       VALUE 18.
             05  QYWFILE-FILE0-REL-KEY PIC 9(9) COMP-4.
             05  QYWFILE-FILE0-LL      PIC 9(9) COMP-4.
             05  QYWFILE-FILE0-OPEN-STATUS 
                                       PIC X(2)
                                       VALUE "C".
               88  QYWFILE-FILE0-OPEN   
                                       VALUES ARE
                                                 "I" "IO" "O" "EX".
               88  QYWFILE-FILE0-INPUT  
                                       VALUE "I".
               88  QYWFILE-FILE0-I-O    
                                       VALUE "IO".
               88  QYWFILE-FILE0-OUTPUT 
                                       VALUE "O".
               88  QYWFILE-FILE0-EXTEND 
                                       VALUE "EX".
               88  QYWFILE-FILE0-CLOSED 
                                       VALUE "C".
             05  QYWSTA-FILE0-RC       PIC S9(2).
               88  QYWSTA-FILE0-OK     VALUE 00.
               88  QYWSTA-FILE0-ERR    VALUES ARE -99 THRU -01
                                                 01 THRU 99.
               88  QYWSTA-FILE0-SFT    VALUES ARE 01 THRU 99.
               88  QYWSTA-FILE0-DED    VALUE 01.
               88  QYWSTA-FILE0-DUP    VALUE 02, 05.
               88  QYWSTA-FILE0-EOF    VALUE 03, 06.
               88  QYWSTA-FILE0-NRF    VALUE 04, 06.
               88  QYWSTA-FILE0-UNQ    VALUE 05.
               88  QYWSTA-FILE0-HRD    VALUES ARE -99 THRU -01.
               88  QYWSTA-FILE0-FUL    VALUE -06.
               88  QYWSTA-FILE0-FNA    VALUE -07.
               88  QYWSTA-FILE0-FMT    VALUE -08.
               88  QYWSTA-FILE0-FNF    VALUE -09.
               88  QYWSTA-FILE0-LOK    VALUE -10.
             05  QYWFILE-FILE0-RC      PIC 9(2).
               88  QYWFILE-FILE0-ERR   VALUES ARE 01 THRU 03
                                                 05 THRU 99.
             05  QYWFILE-FILE0-SCAN-SW PIC X(1)
                                       VALUE "N".
               88  QYWFILE-FILE0-SCAN-SW-ON
                                       VALUE "Y".
               88  QYWFILE-FILE0-SCAN-SW-OFF
                                       VALUE "N".
             05  QYWFILE-FILE0-HI-KEY  PIC X(1)
                                       VALUE "N".
               88  QYWFILE-FILE0-HI-KEY-ON 
                                       VALUE "Y".
               88  QYWFILE-FILE0-HI-KEY-OFF 
                                       VALUE "N".
             05  QYWFILE-FILE0-LOC-DEST.
               10  QYWFILE-FILE0-QYWLOC-FLD 
                                       PIC X(8)
                                       VALUE SPACE.
               10  QYWFILE-FILE0-QYWDEST-FLD  
                                       PIC X(65)
                                       VALUE
                                   "FILE0".
                 88  QYWFILE-FILE0-GENDEST 
                                       VALUE
                                   "FILE0".
             05  QYWFILE-FILE0-QYWLOC  PIC X(8)
                                       VALUE SPACE.
             05  QYWFILE-FILE0-QYWDEST  
                                       PIC X(65)
                                       VALUE
                                   "FILE0".
             05  QYWFILE-FILE0-DESTC   PIC X(1)
                                       VALUE "N".
             05  QYWFILE-FILE0-CLOSE-DEST 
                                       PIC X(1)
                                       VALUE "N".
             05  QYWFILE-FILE0-DEST-DIFF      
                                       PIC X(1)
                                       VALUE "N".
             05  QYWFILE-FILE0-VALIDATE  
                                       PIC X(1).
               88 QYWFILE-FILE0-VALID  VALUE "Y".
               88 QYWFILE-FILE0-NOT-VALID 
                                       VALUE "N".
             05  QYWFILE-FILE0-CURRENT PIC X(18).
             05  QYWFILE-FILE0-REQUEST PIC X(8).
               88 QYWFILE-FILE0-REQ-CLOSE
                                       VALUE "CLOSE".
               88 QYWFILE-FILE0-REQ-DELETE
                                       VALUE "DELETE".
               88 QYWFILE-FILE0-REQ-ENDBR
                                       VALUE "ENDBR".
               88 QYWFILE-FILE0-REQ-OPENI
                                       VALUE "OPENI".
               88 QYWFILE-FILE0-REQ-OPENIO
                                       VALUE "OPENIO".
               88 QYWFILE-FILE0-REQ-OPENO
                                       VALUE "OPENO".
               88 QYWFILE-FILE0-REQ-OPENX
                                       VALUE "OPENX".
               88 QYWFILE-FILE0-REQ-READ
                                       VALUE "READ".
               88 QYWFILE-FILE0-REQ-READNEXT
                                       VALUE "READNEXT".
               88 QYWFILE-FILE0-REQ-READPREV
                                       VALUE "READPREV".
               88 QYWFILE-FILE0-REQ-READU
                                       VALUE "READU".
               88 QYWFILE-FILE0-REQ-START
                                       VALUE "START".
               88 QYWFILE-FILE0-REQ-REWRITE
                                       VALUE "REWRITE".
               88 QYWFILE-FILE0-REQ-UNLOCK
                                       VALUE "UNLOCK".
               88 QYWFILE-FILE0-REQ-WRITE
                                       VALUE "WRITE".
             05  QYWFILE-FILE0-SCAN-KEY 
                                       PIC X(6).
       01  QYWRCD-QYWR-1-GP.
           02  QYWRCD-ID               PIC X(8)
                                       VALUE "UQKASGNR".
           02  QYWRCD-QYWR-1-LL        PIC S9(8) COMP-4
                                       VALUE 40.
           02  FILLER                  PIC X(18)
                                       VALUE "REC0".
           02  QYWR-1.
             05  QYWI-1                PIC X(6).
             05  QYWI-2                PIC S9(6).
             05  QYWI-3                PIC S9(9)V9(2) COMP-3.
           02  FILLER                  PIC X(4) VALUE "*END".
       LINKAGE SECTION.


          COPY WPXRHRTS.
           COPY WPXRHIOE.
           COPY WPXRHIOP.

       01  QYWCTL-IO-AREA.
           05  QYWCTL-IO-DATA          PIC X(32767).
           COPY WPXRHRSC.
       01  QYWMAIN-RTS-PARM        USAGE IS POINTER.
           COPY WPXRHSCB.
       PROCEDURE DIVISION USING QYWMAIN-RTS-PARM.
       QYWMAIN-PROCESS SECTION.
           PERFORM QYWCONTROL
           GOBACK.

       QYWBEGIN-PROCESSES SECTION.
           CONTINUE.

       QYWP-1 SECTION.
           MOVE "PROC0" TO QYWRTS-PRC-NAME
           PERFORM QYWINQU-QYWP-1
           CONTINUE.
       QYW-QYWP-1-X.
           EXIT.

       QYWSTRUCTURE-FALLTHRU SECTION.
           SET QYWRTS-QYWCLOS TO TRUE
           GO TO QYWTERMINATE.
       QYWSTRUCTURE-FALLTHRU-X.
           EXIT.

       QYWINQU-QYWP-1 SECTION.
           MOVE "PROC0" TO QYWRTS-PRC-NAME
           MOVE "INQUIRY" TO QYWRTS-PRC-OPT
           MOVE "REC0" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-FILE0-RC
           MOVE ZEROES TO QYWRT8
           PERFORM QYWOPEN-FILE0
           IF NOT QYWFILE-FILE0-OPEN
             GO TO QYWIOPR-QYWP-1-END
           END-IF
           MOVE QYWI-1 OF QYWR-1 OF QYWRCD-QYWR-1-GP
             TO QYWBUF-FILE0-KEY
           SET QYWFILE-FILE0-REQ-READ TO TRUE
           READ QYWFILE-FILE0
             INTO QYWR-1
             OF QYWRCD-QYWR-1-GP 
             KEY IS QYWBUF-FILE0-KEYG
           IF QYWFILE-FILE0-RC = ZEROES
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-FILE0-RC
           ELSE
             MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
             CALL "WPXRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILE-FILE0-CONTROL
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSTA-FILE0-ERR
               GO TO QYWIOPR-QYWP-1-END
             END-IF
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-1-END.
           IF QYWSTA-FILE0-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWINQU-QYWP-1-X.
           EXIT.

       QYWOPEN-FILE0 SECTION.
           IF QYWFILE-FILE0-CLOSE-DEST IS EQUAL TO "Y"
             IF QYWFILE-FILE0-OPEN
               PERFORM QYWCLOSE-FILE0-HARD
             END-IF
             MOVE "N" TO QYWFILE-FILE0-CLOSE-DEST
             MOVE "N" TO QYWFILE-FILE0-DEST-DIFF
             MOVE QYWFILE-FILE0-QYWDEST
                  TO QYWFILE-FILE0-QYWDEST-FLD
             MOVE QYWFILE-FILE0-NAME TO CL-CMD-OLDFILE
             MOVE QYWFILE-FILE0-QYWDEST TO CL-CMD-NEWFILE
             CALL "KSRUNCL" USING CL-CMD-DATA CL-CMD-LENGTH
             END-IF
           IF QYWFILE-FILE0-CLOSED
             PERFORM QYWOPENI-FILE0
           END-IF.
       QYWOPEN-FILE0-X.
           EXIT.

       QYWOPENI-FILE0 SECTION.
           IF QYWFILE-FILE0-CLOSED
             SET QYWFILE-FILE0-REQ-OPENI TO TRUE
             OPEN INPUT QYWFILE-FILE0
             IF QYWFILE-FILE0-RC = ZEROES
               OR QYWFILE-FILE0-RC = 05
               MOVE ZEROES TO QYWRT8
               MOVE ZEROES TO QYWSTA-FILE0-RC
               SET QYWFILE-FILE0-INPUT TO TRUE
             ELSE
               MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
               CALL "WPXRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-REQUEST-BLOCK
                                     QYWFILE-FILE0-CONTROL
               IF QYWRTS-TERMINATE
                 GO TO QYWTERMINATE
               END-IF
             END-IF
           END-IF.
       QYWOPENI-FILE0-X.
           EXIT.

       QYWCLOSE-FILE0-HARD SECTION.
           SET QYWFILE-FILE0-REQ-CLOSE TO TRUE
           IF QYWFILE-FILE0-OPEN
             CLOSE QYWFILE-FILE0
           ELSE
             MOVE ZEROES TO QYWFILE-FILE0-RC
           END-IF
           IF QYWFILE-FILE0-RC = ZEROES
             MOVE ZEROES TO QYWSTA-FILE0-RC
             MOVE ZEROES TO QYWRT8
           ELSE
             MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
             CALL "WPXRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILE-FILE0-CONTROL
           END-IF
           SET QYWFILE-FILE0-CLOSED TO TRUE.
       QYWCLOSE-FILE0-HARD-X.
           EXIT.

       QYWTERMINATE SECTION.
           SET QYWCTL-IN-QYWTERMINATE TO TRUE.
           MOVE "QYWTERMINATE" TO QYWRTS-PRC-NAME
           IF NOT QYWRTS-TERMINATE
             SET QYWRTS-TERMINATE TO TRUE
           END-IF
           PERFORM QYWRESRC-CLEANUP
           GO TO QYWRUN-PROCESSES-X.

       QYWCONTROL SECTION.
           CALL "WPXSETCE"
           SET QYWAPP-RTS-PTR TO QYWMAIN-RTS-PARM
           SET ADDRESS OF QYWRTS-CONTROL-BLOCK
            TO QYWAPP-RTS-PTR
           SET ADDRESS OF QYWRTS-CBL-EXT
            TO QYWRTS-CBL-EXT-PTR
           SET QYWPARM-MAPS-INVALID TO TRUE
           IF QYWRTS-INIT-PROFILE = NULL
             IF NOT (QYWAPP-LINK-TYPE-REMOTE)
               SET QYWTRM-CALL-STK-ENTRY-TRM-PROC  TO
                 ENTRY "WPXRCLAG"
               CALL "HBTRTX" USING QYWTRM-CALL-STK-ENTRY-TRM-PROC
                                   OMITTED
                                   OMITTED
               END-CALL
             END-IF
             MOVE "QYWINITIALIZE" TO QYWRTS-PRC-NAME
             MOVE QYWAPP-APPL-NAME TO QYWRTS-PGM-NAME
             SET QYWAPP-CALLER-PROFILE TO NULL
             SET QYWRTS-INIT-PROFILE TO ADDRESS OF QYWAPP-PROFILE
           ELSE
             MOVE "QYWINITIALIZE" TO QYWRTS-PRC-NAME
             MOVE QYWRTS-PGM-NAME TO QYWCALLER
             MOVE QYWAPP-APPL-NAME TO QYWRTS-PGM-NAME
             SET QYWAPP-CALLER-PROFILE TO QYWRTS-CURR-PROFILE
           END-IF
           MOVE QYWRTS-CTL-MODE TO QYWCTL-HOLD-CTL-MODE
           MOVE QYWRTS-CTL-REQUEST TO QYWCTL-HOLD-CTL-REQUEST
           MOVE QYWSEGTR TO QYWSEGTR-SAVE
           MOVE SPACES TO QYWSEGTR
           PERFORM QYWAPPL-IDENTIFY
           PERFORM QYWINITIALIZE-STORAGE
           PERFORM QYWREFRESH-STORAGE
           IF NOT QYWRTS-TERMINATE-ON-ERROR
             PERFORM QYWEXTERNAL-INITIALIZATION
           END-IF
           IF NOT QYWRTS-TERMINATE-ON-ERROR
             PERFORM QYWRUN-PROCESSES
           END-IF
           IF QYWRTS-TERMINATE-ON-ERROR
             MOVE 693 TO QYWCTL-RETURN-CODE
           ELSE
             MOVE QYWRCODE TO QYWCTL-RETURN-CODE
           END-IF
           IF QYWAPP-CALLER-PROFILE = NULL
             CALL "WPXRSTRM" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
             IF NOT (QYWAPP-LINK-TYPE-REMOTE)
               SET QYWTRM-CALL-STK-ENTRY-TRM-PROC TO
                 ENTRY "WPXRCLAG"
               CALL "HBTUTX" USING QYWTRM-CALL-STK-ENTRY-TRM-PROC
                                   OMITTED
             END-IF
           ELSE
             SET QYWRTS-CURR-PROFILE TO QYWAPP-CALLER-PROFILE
             MOVE QYWCALLER TO QYWRTS-PGM-NAME
             MOVE QYWSEGTR-SAVE TO QYWSEGTR
             IF NOT QYWRTS-TERMINATE
               MOVE QYWCTL-HOLD-CTL-MODE TO QYWRTS-CTL-MODE
               MOVE QYWCTL-HOLD-CTL-REQUEST TO QYWRTS-CTL-REQUEST
             END-IF
           END-IF.
       QYWCONTROL-X.
           EXIT.

       QYWAPPL-IDENTIFY SECTION.
           IF NOT QYWRTS-SET
             MOVE SPACES TO QYWLTERM
             MOVE ALL "*" TO QYWUSR QYWUSRID
           END-IF
           SET QYWAPP-CURS-BLK-PTR TO NULL
           SET QYWAPP-LAST-MAPBUF-PTR TO NULL
           SET QYWAPP-FIRST-MAPBUF-PTR TO NULL
           SET QYWAPP-ROWS-USED-PTR TO NULL
           SET QYWAPP-MAPG-MOD-PTR TO NULL
           SET QYWAPP-HELPG-MOD-PTR TO NULL
           SET QYWRTS-IDENTIFY-APPL TO TRUE
           MOVE "QYWINITIALIZE" TO QYWRTS-PRC-NAME
           SET QYWAPP-RTS-PTR TO ADDRESS OF QYWRTS-CONTROL-BLOCK
           MOVE QYWAPP-APPL-NAME TO QYWRTS-PGM-NAME
           SET QYWAPP-QYW-WORDS-PTR TO ADDRESS OF QYWWORDS
           SET QYWRTS-CURR-PROFILE TO ADDRESS OF QYWAPP-PROFILE.
       QYWAPPL-IDENTIFY-X.
           EXIT.

       QYWINITIALIZE-STORAGE SECTION.
           MOVE SPACES TO QYWWORDS-I
           MOVE ZERO TO QYWCNVCM
           MOVE ZERO TO QYWFEC QYWRCODE QYWREPLY
           MOVE ZERO TO QYWDLERR QYWSQISL QYWOVER QYWOVERS
           SET QYWSEGM-DEFINED TO TRUE
           MOVE 0 TO QYWSTA-FILE0-RC
           MOVE SPACES TO QYWFILE-FILE0-QYWLOC
           MOVE "FILE0" TO
                QYWFILE-FILE0-QYWDEST
           MOVE "FILE0" TO
                QYWFILE-FILE0-QYWDEST-FLD
           MOVE "N" TO QYWFILE-FILE0-DESTC
           MOVE "N" TO QYWFILE-FILE0-DEST-DIFF
           SET QYWFILE-FILE0-GENDEST TO TRUE
           MOVE SPACES TO QYWDESTP
           MOVE "N" TO QYWAPP-QYWDESTP-DIFF
           MOVE "N" TO QYWAPP-QYWDESTP-CHANGED
           SET QYW-CALL-STMT-QYWRT8-PTR TO ADDRESS OF QYWRT8
           SET QYW-CALL-STMT-QYWPROGM-PTR TO ADDRESS OF QYWPROGM
           SET QYW-CALL-STMT-COND-HDLR-PARM-P TO
             ADDRESS OF QYW-CALL-STMT-COND-HDLR-PARMS
           SET QYW-CALL-STMT-COND-HDLR-PTR TO ENTRY "WPXRCACH"
           MOVE LOW-VALUES TO QYWI-1 OF QYWR-1
           CONTINUE.
       QYWINITIALIZE-STORAGE-X.
           EXIT.

       QYWREFRESH-STORAGE SECTION.
           MOVE ZERO TO QYWREPLY
           MOVE ZERO TO QYWTST QYWDLLEV QYWDLSSG
           MOVE ZERO TO QYWMNO QYWDLKYL
           MOVE SPACES TO QYWDLSTC QYWDLDBD QYWDLKEY QYWDLPRO QYWDLSEG
           MOVE SPACES TO QYWMSG OF QYWWORDS
           MOVE "N" TO QYWMNO-MSG-FILE-SW
           MOVE LOW-VALUES TO QYWSQLCA
           MOVE "SQLCA" TO QYWSQNAM
           MOVE +136 TO QYWSQABC
           MOVE ZERO TO QYWSQCOD QYWSQRRL
           MOVE ZERO TO QYWSQRD1 QYWSQRD2 QYWSQRD3
           MOVE ZERO TO QYWSQRD4 QYWSQRD5 QYWSQRD6
           IF NOT QYWRTS-SET OR NOT QYWRTS-TERMINATE
             MOVE SPACES TO QYWRTS-DXFR-APPLID
             SET QYWRTS-XFER-MAP-PTR TO NULL
             SET QYWRTS-DXFR-XFER-REC-PTR TO NULL
             MOVE ZERO TO QYWRTS-DXFR-XFER-REC-LEN
           END-IF.
       QYWREFRESH-STORAGE-X.
           EXIT.

       QYWEXTERNAL-INITIALIZATION SECTION.
           MOVE QYWRTS-INITIALIZE-APPL TO QYWRTS-SVCS-NUM
           CALL "WPXRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-REQUEST-BLOCK
           IF QYWRTS-TERMINATE-ON-ERROR
             GO TO QYWEXTERNAL-INITIALIZATION-X
           END-IF
           SET ADDRESS OF QYWIOP-NLS-INDEP-CTL-BLOCK TO
            QYWRTS-IOP-TABLE-PTR
           SET ADDRESS OF QYWIOE-NLS-DEP-CTL-BLOCK TO
            QYWRTS-DOP-TABLE-PTR
           IF NOT QYWRTS-TERMINATE
             SET QYWRTS-EXECUTE TO TRUE
           END-IF.
       QYWEXTERNAL-INITIALIZATION-X.
           EXIT.

       QYWRUN-PROCESSES SECTION.
           SET QYWCTL-NOT-IN-QYWTERMINATE TO TRUE
           SET QYWRTS-XFER-MAP-NOT-SAVED TO TRUE
           SET QYWRTS-WSR-NOT-SAVED TO TRUE
           GO TO QYWBEGIN-PROCESSES.
       QYWRUN-PROCESSES-X.
           EXIT.

       QYWRESRC-CLEANUP SECTION.
           SET QYWCTL-IN-QYWTERMINATE TO TRUE
           MOVE "QYWRESRC-CLEAN" TO QYWRTS-PRC-NAME
           IF QYWFILE-FILE0-OPEN
             PERFORM QYWCLOSE-FILE0-HARD
           END-IF
           CONTINUE.
       QYWRESRC-CLEANUP-X.
           EXIT.

