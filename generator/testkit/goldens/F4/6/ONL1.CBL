       IDENTIFICATION DIVISION.
       PROGRAM-ID.    ONL1.
       AUTHOR.                 NONE
           INSTALLATION.       NONE
           DATE WRITTEN.       .
           DATE COMPILED.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SPECIAL-NAMES.
      * ANSISQL(NO)
      * COMMLVL(0)
      * CONTABLE()
      * DATA(UNKNOWN)
      * DEBUGTRACE(NO)
      * FOLD(NO)
      * INEDIT(UNKNOWN)
      * INITADDWS(NO)
      * INITRECD(NO)
      * LINEINFO(NO)
      * MATH(UNKNOWN)
      * NUMOVFL(NO)
      * PREPFILE(NO)
      * RUNFILE(NO)
      * SPZERO(NO)
      * SYNCXFER(NO)
      * SYSCODES(NO)
      * TARGNLS(ENU)
      * TRACE()
      * USERID()
      * VALIDMIX(NO)
       INPUT-OUTPUT SECTION.
         FILE-CONTROL.
           SELECT OPTIONAL QYWFILE-MONF
             ASSIGN TO MONF
             ORGANIZATION IS INDEXED
             ACCESS MODE IS DYNAMIC
             RECORD KEY IS QYWBUF-MONF-KEYG
             FILE STATUS IS QYWFILEX-MONF-RC
                            QYWFILEX-MONF-TOLK-STATUS.
           SELECT OPTIONAL QYWFILE-MONR
             ASSIGN TO MONR
             ORGANIZATION IS RELATIVE
             ACCESS MODE IS DYNAMIC
             RELATIVE KEY IS QYWFILEX-MONR-REL-KEY
             FILE STATUS IS QYWFILEX-MONR-RC
                            QYWFILEX-MONR-TOLK-STATUS.

       DATA DIVISION.
       FILE SECTION.
       FD  QYWFILE-MONF EXTERNAL
           RECORD CONTAINS 48 CHARACTERS
           DATA RECORD IS QYWBUF-MONF.
       01  QYWBUF-MONF.
           02  QYWBUF-MONF-AREA.
             05  QYWBUF-MONF-KEYG.
               10  QYWBUF-MONF-KEY     PIC X(8).
             05  FILLER                PIC X(40).
       FD  QYWFILE-MONR EXTERNAL
           RECORD CONTAINS 34 CHARACTERS
           DATA RECORD IS QYWBUF-MONR.
       01  QYWBUF-MONR                 PIC X(34).

       WORKING-STORAGE SECTION.
       01  QYWAPP-PROFILE SYNCHRONIZED.
           05  FILLER                  PIC X(8)
                                       VALUE "UQKRHAPP".
           05  QYWAPP-APPL-NAME        PIC X(8)
                                       VALUE "ONL1".
           05  QYWAPP-PGM-VERSION.
             10  QYWAPP-GEN-DATE       PIC X(8)
                                       VALUE "20000303".
             10  QYWAPP-GEN-TIME       PIC X(8)
                                       VALUE "09050704".
           05  QYWAPP-RTS-PTR          USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-GEN-VERSION      PIC X(16)
                                       VALUE SPACES.
           05  QYWAPP-COB-SYS          PIC X(8)
                                       VALUE "BAW".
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
           05  QYWAPP-SPA-LEN          PIC S9(9) COMP
                                       VALUE +0.
           05  QYWAPP-MAX-MSG-LEN      PIC S9(9) COMP
                                       VALUE +0.
           05  QYWAPP-WSR-PTR          USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-DB-IO-LEN        PIC S9(9) COMP
                                       VALUE +65535.
           05  QYWAPP-PARM-VAL-PTR     USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-1ST-MAP-PTR      USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-PSBNAME          PIC X(8)
                                       VALUE SPACES.
           05  QYWAPP-PCB-CNT          PIC S9(4) COMP
                                       VALUE +0.
           05  QYWAPP-MS-PCB-NO        PIC S9(4) COMP
                                       VALUE ZERO.
           05  QYWAPP-WK-PCB-NO        PIC S9(4) COMP
                                       VALUE +0.
           05  QYWAPP-ERRDEST          PIC X(8)
                                       VALUE SPACES.
           05  QYWAPP-LOG-ID           PIC X(1)
                                       VALUE LOW-VALUES.
           05  QYWAPP-MSP-PROGRAM      PIC X(8)
                                       VALUE "ONLGRP".
           05  QYWAPP-MAP-GROUP        PIC X(8)
                                       VALUE "ONLGRP".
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
                                       VALUE "2".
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
           05  QYWAPP-MS-RTB-ADDRESS   USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-TBK-STACK-SIZE   PIC S9(9) COMP
                                       VALUE +0.
           05  FILLER                  PIC X(8)
                                       VALUE LOW-VALUES.
           05  QYWAPP-FAST-PATH-SW     PIC X(1)
                                       VALUE "N".
           05  QYWAPP-RECOVERY-SW      PIC X(1)
                                       VALUE "N".
           05  FILLER                  PIC X(1)
                                       VALUE LOW-VALUES.
           05  QYWAPP-QYWDESTP-CHANGED PIC X(1)
                                       VALUE "N".
           05  QYWAPP-LINK-TYPE        PIC X(1)
                                       VALUE "2".
           05  QYWAPP-PARM-FORM        PIC X(1)
                                       VALUE "3".
           05  QYWAPP-CURS-BLK-CNT     PIC S9(4) COMP
                                       VALUE +0.
           05  QYWAPP-TWA-LENGTH       PIC S9(9) COMP
                                       VALUE +0.
           05  QYWAPP-TWA-ADDRESS      USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-TWA-USER-LENGTH  PIC S9(9) COMP
                                       VALUE 0.
           05  QYWAPP-MAX-SSA-LENGTH   PIC S9(9) COMP
                                       VALUE +0.
           05  QYWAPP-LTB-ARRAY-ADDRESS USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-ENTRY-COMMAREA-PTR
                                       USAGE IS POINTER
                                       VALUE NULLS.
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
           05  QYWAPP-MAX-DB-IOAREA    PIC S9(9) COMP
                                       VALUE +32767.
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
           05  QYWAPP-CURRENT-RSCT-IDX PIC S9(9) COMP
                                       VALUE +0.
           05  QYWAPP-CURRENT-HELP-MAP PIC X(8)
                                       VALUE SPACES.
           05  QYWAPP-QYWDESTP.
             10  QYWDESTP              PIC X(65)
                                       VALUE "QYWPRINT".
           05  QYWAPP-OPEN-NEW-DESTP   PIC X(1)
                                       VALUE "N".
           05  QYWAPP-QYWDESTP-DIFF    PIC X(1)
                                       VALUE "N".
           05  QYWAPP-USES-SQL         PIC X(1)
                                       VALUE "N".
           05  QYWAPP-XFER-MAP         PIC X(8)
                                       VALUE LOW-VALUES.
           05  FILLER                  PIC X(4)
                                       VALUE LOW-VALUES.
           05  QYWAPP-USE-CURRENCY     PIC X(1)
                                       VALUE "Y".
           05  FILLER                  PIC X(16)
                                       VALUE LOW-VALUES.
           COPY UQKRHRTS.
           COPY UQKEHERR.
           COPY UQKRHMEM.
           COPY UQKSHFLD.
           COPY UQKRHMNE.
           COPY UQKRHRRB.
           COPY UQKRHFMR.
       01  QYWWORDS.
           05  QYWQYW-ID               PIC X(8)
                                       VALUE "UQKRHQYW".
           05  QYWWORDS-LL             PIC S9(9) COMP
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
             10  QYWMNO                PIC S9(4) COMP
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
             10  QYWRCODE              PIC S9(9) COMP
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
                                       VALUE 1.
               88  QYWSEGM-NONSEGMENT  VALUE 0.
               88  QYWSEGM-SEGMENTED   VALUE 1.
               88  QYWSEGM-DEFINED     VALUE 1.
             10  QYWCONVT              PIC X(8)
                                       VALUE SPACES.
             10  QYWTST                PIC S9(4) COMP
                                       VALUE ZEROES.
             10  QYWTST2               PIC S9(4) COMP
                                       VALUE ZEROES.
             10  QYWSQLCA.
               15  QYWSQNAM            PIC X(8)
                                       VALUE SPACES.
               15  QYWSQABC            PIC S9(9) COMP
                                       VALUE ZEROES.
               15  QYWSQCOD            PIC S9(9) COMP
                                       VALUE ZEROES.
               15  QYWSQRRL            PIC S9(4) COMP
                                       VALUE ZEROES.
               15  QYWSQRRM.
                 20 QYWSQRET PIC X OCCURS 70 TIMES INDEXED BY QYWSQSUB.
               15  QYWSQRRP.
                 20  QYWSQRPP          PIC X(3)
                                       VALUE SPACES.
                 20  QYWSQRVM          PIC X(5)
                                       VALUE SPACES.
               15  QYWSQRD1            PIC S9(9) COMP
                                       VALUE ZEROES.
               15  QYWSQRD2            PIC S9(9) COMP
                                       VALUE ZEROES.
               15  QYWSQRD3            PIC S9(9) COMP
                                       VALUE ZEROES.
               15  QYWSQRD4            PIC S9(9) COMP
                                       VALUE ZEROES.
               15  QYWSQRD5            PIC S9(9) COMP
                                       VALUE ZEROES.
               15  QYWSQRD6            PIC S9(9) COMP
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
               15  QYWDLKYL            PIC S9(4) COMP
                                       VALUE 1.
               15  QYWDLSSG            PIC S9(4) COMP
                                       VALUE ZEROES.
           05  QYWMNO-LOOKED-UP-SW     PIC X(1)
                                       VALUE "N".
               88  QYWMNO-LOOKED-UP    VALUE "Y".
               88  QYWMNO-NOT-LOOKED-UP 
                                       VALUE "N".
           05  QYWSYS                  PIC X(8)
                                       VALUE "BAW".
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
           05  QYWFRO                  PIC S9(4) COMP
                                       VALUE ZEROES.
           05  QYWFORCT                PIC S9(9) COMP
                                       VALUE ZEROES.
           05  QYWWORK-INDEX           PIC S9(4) COMP
                                       VALUE ZEROES.
           COPY UQKRHWRK.
           COPY UQKSHMIX.
       01  QYWMAP-IO-AREA              PIC X(298).
       01  QYWCTL-FMC-FIELDS.
           05  QYWCTL-RETURN-CODE      PIC S9(4) COMP.
           05  QYWCTL-INDEX            PIC S9(4) COMP.
           05  QYWCTL-SSM-STATUS-N     PIC S9(4) COMP.
           05  QYWCTL-SSM-STATUS-TEXT  PIC X(32)
               VALUE "ABCDEFGHIJKLMNOPQRSTUVWXYZ123456".
           05  QYWCTL-SSM-STATUS-TABLE REDEFINES
                                       QYWCTL-SSM-STATUS-TEXT.
             10  QYWCTL-SSM-STATUS-ENTRY PIC X OCCURS 32 TIMES
                                        INDEXED BY QYWCTL-SSM-SUB.
           05  QYWCTL-OUTBOUND-MAP     PIC X(8).
           05  QYWCTL-INBOUND-MAP      PIC X(8).
           05  QYWCTL-MAP-AREA-LEN     PIC S9(9) COMP.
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
                                       PIC S9(4) COMP.
           05  QYWCTL-FUNCTION-RC-BIN-4 
                                       PIC S9(9) COMP.
           05  QYWCTL-FUNCTION-RC-NUM-8 
                                       PIC 9(8).
       01  QYWCTL-DXFR-FIELDS.
           05  QYWCTL-GET-DXFR-BYTES   PIC S9(9) COMP.
           05  QYWCTL-DXFR-SAVE-BYTES  PIC S9(9) COMP.
           05  QYWCTL-DXFR-SAVE-PTR    USAGE IS POINTER.
           05  QYWCTL-DXFR-SAVE-HANDLE PIC X(8).
       01  QYWWS-QYWR-1-GP.
           02  QYWWS-ID                PIC X(8)
                                       VALUE "UQKASGWS".
           02  QYWWS-QYWR-1-LL         PIC S9(8) COMP
                                       VALUE +55.
           02  FILLER                  PIC X(2) VALUE SPACES.
           02  FILLER                  PIC X(18)
                                       VALUE "ONLWS".
           02  QYWR-1.
             05  QYWI-5                PIC X(10).
             05  QYWI-6                PIC S9(5).
           05  QYWI-7                PIC X(4) OCCURS 3 INDEXED QYWIDX1.
           02  QYW-INIT-QYWR-1 REDEFINES QYWR-1.
             05  QYW-INIT-1            PIC A(10).
             05  QYW-INIT-2            PIC 9(5).
             05  QYW-INIT-3            PIC A(4) OCCURS 3.
           02  FILLER                  PIC X(4)
                                       VALUE "*END".
       01  QYWFILE-COMMONS SYNC.

         02  QYWFILE-MONF-CONTROL.
           03  QYWFILE-MONF-COMMON.
             05  QYWFCB-ID             PIC X(8)
                                       VALUE "UQKFHFCB".
             05  QYWFILE-MONF-NAME     PIC X(8)
                                       VALUE "MONF".
             05  QYWFILE-MONF-PROGRAM  PIC X(8)
                                       VALUE "ONL1".
             05  QYWFILE-MONF-ATTRIBUTES.
               10  QYWFILE-MONF-RECORD-ID.
                 15  QYWFILE-MONF-KEY-OFFSET
                                       PIC S9(8) COMP
                                       VALUE 0.
                 15  QYWFILE-MONF-KEYL PIC S9(8) COMP
                                       VALUE 8.
               10  QYWFILE-MONF-ACC-METH 
                                       PIC X(1)
                                       VALUE "K".
                 88  QYWFILE-MONF-KSDS
                                       VALUE "K".
               10  QYWFILE-MONF-RECFM  PIC X(1)
                                       VALUE "F".
                 88  QYWFILE-MONF-FIXED 
                                       VALUE "F".
                 88  QYWFILE-MONF-VARIABLE 
                                       VALUE "V".
               10  QYWFILE-MONF-IOAPI  PIC X(1)
                                       VALUE " ".
                 88  QYWFILE-MONF-COBOL 
                                       VALUE SPACE.
                 88  QYWFILE-MONF-EXEC VALUE "E".
                 88  QYWFILE-MONF-RS   VALUE "A".
               10  FILLER              PIC X(1)
                                       VALUE SPACE.
               10  QYWFILE-MONF-LRECL  PIC S9(8) COMP
                                       VALUE 48.
             05  QYWFILE-MONF-OPEN-STATUS 
                                       PIC X(2)
                                       VALUE "C".
               88  QYWFILE-MONF-OPEN   VALUES ARE
                                                 "I" "IO" "O" "EX".
               88  QYWFILE-MONF-INPUT  VALUE "I".
               88  QYWFILE-MONF-I-O    VALUE "IO".
               88  QYWFILE-MONF-OUTPUT VALUE "O".
               88  QYWFILE-MONF-EXTEND VALUE "EX".
               88  QYWFILE-MONF-CLOSED VALUE "C".
             05  FILLER                PIC X(2)
                                       VALUE SPACE.
             05  QYWFILE-MONF-OPEN-ID
                                       PIC S9(9) COMP SYNC
                                       VALUE -1.
             05  QYWSTA-MONF-RC        PIC S9(2).
               88  QYWSTA-MONF-OK      VALUE 00.
               88  QYWSTA-MONF-ERR     VALUES ARE -99 THRU -01
                                                 01 THRU 99.
               88  QYWSTA-MONF-SFT     VALUES ARE 01 THRU 99.
               88  QYWSTA-MONF-DED     VALUE 01.
               88  QYWSTA-MONF-DUP     VALUE 02, 05.
               88  QYWSTA-MONF-EOF     VALUE 03, 06.
               88  QYWSTA-MONF-NRF     VALUE 04, 06.
               88  QYWSTA-MONF-UNQ     VALUE 05.
               88  QYWSTA-MONF-HRD     VALUES ARE -99 THRU -01.
               88  QYWSTA-MONF-FUL     VALUE -06.
               88  QYWSTA-MONF-FNA     VALUE -07.
               88  QYWSTA-MONF-FMT     VALUE -08.
               88  QYWSTA-MONF-FNF     VALUE -09.
               88  QYWSTA-MONF-LOK     VALUE -10.
             05  QYWFILE-MONF-SCAN-SW  PIC X(1)
                                       VALUE "N".
               88  QYWFILE-MONF-SCAN-SW-ON
                                       VALUE "Y".
               88  QYWFILE-MONF-SCAN-SW-OFF
                                       VALUE "N".
             05  QYWFILE-MONF-HI-KEY   PIC X(1)
                                       VALUE "N".
               88  QYWFILE-MONF-HI-KEY-ON 
                                       VALUE "Y".
               88  QYWFILE-MONF-HI-KEY-OFF 
                                       VALUE "N".
             05  QYWFILE-MONF-FIB-PTR  USAGE IS POINTER
                                       VALUE NULL.
             05  QYWFILE-MONF-LOC-DEST.
               10  QYWFILE-MONF-QYWLOC-FLD 
                                       PIC X(8)
                                       VALUE SPACE.
               10  QYWFILE-MONF-QYWDEST-FLD  
                                       PIC X(65)
                                       VALUE
                                   "MONF".
                 88  QYWFILE-MONF-GENDEST 
                                       VALUE
                                   "MONF".
             05  FILLER                PIC X(1)
                                       VALUE SPACE.
             05  QYWFILE-MONF-SOFT-OPEN
                                       PIC S9(4) COMP
                                       VALUE ZERO.
             05  QYWFILE-MONF-SCAN-KEY PIC X(8).
             05  FILLER                PIC X(248).
             05  FILLER                PIC X(20)
                                       VALUE SPACE.
             05  QYWFILE-MONF-QYWLOC   PIC X(8)
                                       VALUE SPACE.
             05  QYWFILE-MONF-QYWDEST  PIC X(65)
                                       VALUE
                                   "MONF".
             05  QYWFILE-MONF-DESTC    PIC X(1)
                                       VALUE "N".
             05  QYWFILE-MONF-CLOSE-DEST 
                                       PIC X(1)
                                       VALUE "N".
             05  QYWFILE-MONF-DEST-DIFF      
                                       PIC X(1)
                                       VALUE "N".

         02  QYWFILE-MONR-CONTROL.
           03  QYWFILE-MONR-COMMON.
             05  QYWFCB-ID             PIC X(8)
                                       VALUE "UQKFHFCB".
             05  QYWFILE-MONR-NAME     PIC X(8)
                                       VALUE "MONR".
             05  QYWFILE-MONR-PROGRAM  PIC X(8)
                                       VALUE "ONL1".
             05  QYWFILE-MONR-ATTRIBUTES.
               10  QYWFILE-MONR-RECORD-ID.
                 15  QYWFILE-MONR-KEY-OFFSET
                                       PIC S9(8) COMP
                                       VALUE 0.
                 15  QYWFILE-MONR-KEYL PIC S9(8) COMP
                                       VALUE 0.
               10  QYWFILE-MONR-ACC-METH 
                                       PIC X(1)
                                       VALUE "R".
                 88  QYWFILE-MONR-RRDS
                                       VALUE "R".
               10  QYWFILE-MONR-RECFM  PIC X(1)
                                       VALUE "F".
                 88  QYWFILE-MONR-FIXED 
                                       VALUE "F".
                 88  QYWFILE-MONR-VARIABLE 
                                       VALUE "V".
               10  QYWFILE-MONR-IOAPI  PIC X(1)
                                       VALUE " ".
                 88  QYWFILE-MONR-COBOL 
                                       VALUE SPACE.
                 88  QYWFILE-MONR-EXEC VALUE "E".
                 88  QYWFILE-MONR-RS   VALUE "A".
               10  FILLER              PIC X(1)
                                       VALUE SPACE.
               10  QYWFILE-MONR-LRECL  PIC S9(8) COMP
                                       VALUE 34.
             05  QYWFILE-MONR-OPEN-STATUS 
                                       PIC X(2)
                                       VALUE "C".
               88  QYWFILE-MONR-OPEN   VALUES ARE
                                                 "I" "IO" "O" "EX".
               88  QYWFILE-MONR-INPUT  VALUE "I".
               88  QYWFILE-MONR-I-O    VALUE "IO".
               88  QYWFILE-MONR-OUTPUT VALUE "O".
               88  QYWFILE-MONR-EXTEND VALUE "EX".
               88  QYWFILE-MONR-CLOSED VALUE "C".
             05  FILLER                PIC X(2)
                                       VALUE SPACE.
             05  QYWFILE-MONR-OPEN-ID
                                       PIC S9(9) COMP SYNC
                                       VALUE -1.
             05  QYWSTA-MONR-RC        PIC S9(2).
               88  QYWSTA-MONR-OK      VALUE 00.
               88  QYWSTA-MONR-ERR     VALUES ARE -99 THRU -01
                                                 01 THRU 99.
               88  QYWSTA-MONR-SFT     VALUES ARE 01 THRU 99.
               88  QYWSTA-MONR-DED     VALUE 01.
               88  QYWSTA-MONR-DUP     VALUE 02, 05.
               88  QYWSTA-MONR-EOF     VALUE 03, 06.
               88  QYWSTA-MONR-NRF     VALUE 03, 04, 06.
               88  QYWSTA-MONR-UNQ     VALUE 05.
               88  QYWSTA-MONR-HRD     VALUES ARE -99 THRU -01.
               88  QYWSTA-MONR-FUL     VALUE -06.
               88  QYWSTA-MONR-FNA     VALUE -07.
               88  QYWSTA-MONR-FMT     VALUE -08.
               88  QYWSTA-MONR-FNF     VALUE -09.
               88  QYWSTA-MONR-LOK     VALUE -10.
             05  QYWFILE-MONR-SCAN-SW  PIC X(1)
                                       VALUE "N".
               88  QYWFILE-MONR-SCAN-SW-ON
                                       VALUE "Y".
               88  QYWFILE-MONR-SCAN-SW-OFF
                                       VALUE "N".
             05  QYWFILE-MONR-HI-KEY   PIC X(1)
                                       VALUE "N".
               88  QYWFILE-MONR-HI-KEY-ON 
                                       VALUE "Y".
               88  QYWFILE-MONR-HI-KEY-OFF 
                                       VALUE "N".
             05  QYWFILE-MONR-FIB-PTR  USAGE IS POINTER
                                       VALUE NULL.
             05  QYWFILE-MONR-LOC-DEST.
               10  QYWFILE-MONR-QYWLOC-FLD 
                                       PIC X(8)
                                       VALUE SPACE.
               10  QYWFILE-MONR-QYWDEST-FLD  
                                       PIC X(65)
                                       VALUE
                                   "MONR".
                 88  QYWFILE-MONR-GENDEST 
                                       VALUE
                                   "MONR".
             05  FILLER                PIC X(1)
                                       VALUE SPACE.
             05  QYWFILE-MONR-SOFT-OPEN
                                       PIC S9(4) COMP
                                       VALUE ZERO.
             05  FILLER                PIC X(256).
             05  FILLER                PIC X(20)
                                       VALUE SPACE.
             05  QYWFILE-MONR-QYWLOC   PIC X(8)
                                       VALUE SPACE.
             05  QYWFILE-MONR-QYWDEST  PIC X(65)
                                       VALUE
                                   "MONR".
             05  QYWFILE-MONR-DESTC    PIC X(1)
                                       VALUE "N".
             05  QYWFILE-MONR-CLOSE-DEST 
                                       PIC X(1)
                                       VALUE "N".
             05  QYWFILE-MONR-DEST-DIFF      
                                       PIC X(1)
                                       VALUE "N".

         02  QYWFILE-TSQA-CONTROL.
           03  QYWFILE-TSQA-COMMON.
             05  QYWFCB-ID             PIC X(8)
                                       VALUE "UQKFHFCB".
             05  QYWFILE-TSQA-NAME     PIC X(8)
                                       VALUE "TSQA".
             05  QYWFILE-TSQA-PROGRAM  PIC X(8)
                                       VALUE "ONL1".
             05  QYWFILE-TSQA-ATTRIBUTES.
               10  QYWFILE-TSQA-RECORD-ID.
                 15  QYWFILE-TSQA-KEY-OFFSET
                                       PIC S9(8) COMP
                                       VALUE 0.
                 15  QYWFILE-TSQA-KEYL PIC S9(8) COMP
                                       VALUE 0.
               10  QYWFILE-TSQA-ACC-METH 
                                       PIC X(1)
                                       VALUE "4".
                 88  QYWFILE-TSQA-TSAUX-REL
                                       VALUE "4".
               10  QYWFILE-TSQA-RECFM  PIC X(1)
                                       VALUE "F".
                 88  QYWFILE-TSQA-FIXED 
                                       VALUE "F".
                 88  QYWFILE-TSQA-VARIABLE 
                                       VALUE "V".
               10  QYWFILE-TSQA-IOAPI  PIC X(1)
                                       VALUE "E".
                 88  QYWFILE-TSQA-COBOL 
                                       VALUE SPACE.
                 88  QYWFILE-TSQA-EXEC VALUE "E".
                 88  QYWFILE-TSQA-RS   VALUE "A".
               10  FILLER              PIC X(1)
                                       VALUE SPACE.
               10  QYWFILE-TSQA-LRECL  PIC S9(8) COMP
                                       VALUE 24.
             05  QYWFILE-TSQA-OPEN-STATUS 
                                       PIC X(2)
                                       VALUE "C".
               88  QYWFILE-TSQA-OPEN   VALUES ARE
                                                 "I" "IO" "O" "EX".
               88  QYWFILE-TSQA-INPUT  VALUE "I".
               88  QYWFILE-TSQA-I-O    VALUE "IO".
               88  QYWFILE-TSQA-OUTPUT VALUE "O".
               88  QYWFILE-TSQA-EXTEND VALUE "EX".
               88  QYWFILE-TSQA-CLOSED VALUE "C".
             05  FILLER                PIC X(2)
                                       VALUE SPACE.
             05  QYWFILE-TSQA-OPEN-ID
                                       PIC S9(9) COMP SYNC
                                       VALUE -1.
             05  QYWSTA-TSQA-RC        PIC S9(2).
               88  QYWSTA-TSQA-OK      VALUE 00.
               88  QYWSTA-TSQA-ERR     VALUES ARE -99 THRU -01
                                                 01 THRU 99.
               88  QYWSTA-TSQA-SFT     VALUES ARE 01 THRU 99.
               88  QYWSTA-TSQA-DED     VALUE 01.
               88  QYWSTA-TSQA-DUP     VALUE 02, 05.
               88  QYWSTA-TSQA-EOF     VALUE 03, 06.
               88  QYWSTA-TSQA-NRF     VALUE 03, 04, 06.
               88  QYWSTA-TSQA-UNQ     VALUE 05.
               88  QYWSTA-TSQA-HRD     VALUES ARE -99 THRU -01.
               88  QYWSTA-TSQA-FUL     VALUE -06.
               88  QYWSTA-TSQA-FNA     VALUE -07.
               88  QYWSTA-TSQA-FMT     VALUE -08.
               88  QYWSTA-TSQA-FNF     VALUE -09.
               88  QYWSTA-TSQA-LOK     VALUE -10.
             05  QYWFILE-TSQA-SCAN-SW  PIC X(1)
                                       VALUE "N".
               88  QYWFILE-TSQA-SCAN-SW-ON
                                       VALUE "Y".
               88  QYWFILE-TSQA-SCAN-SW-OFF
                                       VALUE "N".
             05  QYWFILE-TSQA-HI-KEY   PIC X(1)
                                       VALUE "N".
               88  QYWFILE-TSQA-HI-KEY-ON 
                                       VALUE "Y".
               88  QYWFILE-TSQA-HI-KEY-OFF 
                                       VALUE "N".
             05  QYWFILE-TSQA-FIB-PTR  USAGE IS POINTER
                                       VALUE NULL.
             05  QYWFILE-TSQA-LOC-DEST.
               10  QYWFILE-TSQA-QYWLOC-FLD 
                                       PIC X(8)
                                       VALUE SPACE.
               10  QYWFILE-TSQA-QYWDEST-FLD  
                                       PIC X(65)
                                       VALUE
                                   "TSQA".
                 88  QYWFILE-TSQA-GENDEST 
                                       VALUE
                                   "TSQA".
             05  FILLER                PIC X(1)
                                       VALUE SPACE.
             05  QYWFILE-TSQA-SOFT-OPEN
                                       PIC S9(4) COMP
                                       VALUE ZERO.
             05  FILLER                PIC X(256).
             05  FILLER                PIC X(20)
                                       VALUE SPACE.
             05  QYWFILE-TSQA-QYWLOC   PIC X(8)
                                       VALUE SPACE.
             05  QYWFILE-TSQA-QYWDEST  PIC X(65)
                                       VALUE
                                   "TSQA".
             05  QYWFILE-TSQA-DESTC    PIC X(1)
                                       VALUE "N".
             05  QYWFILE-TSQA-CLOSE-DEST 
                                       PIC X(1)
                                       VALUE "N".
             05  QYWFILE-TSQA-DEST-DIFF      
                                       PIC X(1)
                                       VALUE "N".

         02  QYWFILE-TSQM-CONTROL.
           03  QYWFILE-TSQM-COMMON.
             05  QYWFCB-ID             PIC X(8)
                                       VALUE "UQKFHFCB".
             05  QYWFILE-TSQM-NAME     PIC X(8)
                                       VALUE "TSQM".
             05  QYWFILE-TSQM-PROGRAM  PIC X(8)
                                       VALUE "ONL1".
             05  QYWFILE-TSQM-ATTRIBUTES.
               10  QYWFILE-TSQM-RECORD-ID.
                 15  QYWFILE-TSQM-KEY-OFFSET
                                       PIC S9(8) COMP
                                       VALUE 0.
                 15  QYWFILE-TSQM-KEYL PIC S9(8) COMP
                                       VALUE 0.
               10  QYWFILE-TSQM-ACC-METH 
                                       PIC X(1)
                                       VALUE "1".
                 88  QYWFILE-TSQM-TSMAIN-SER
                                       VALUE "1".
               10  QYWFILE-TSQM-RECFM  PIC X(1)
                                       VALUE "F".
                 88  QYWFILE-TSQM-FIXED 
                                       VALUE "F".
                 88  QYWFILE-TSQM-VARIABLE 
                                       VALUE "V".
               10  QYWFILE-TSQM-IOAPI  PIC X(1)
                                       VALUE "E".
                 88  QYWFILE-TSQM-COBOL 
                                       VALUE SPACE.
                 88  QYWFILE-TSQM-EXEC VALUE "E".
                 88  QYWFILE-TSQM-RS   VALUE "A".
               10  FILLER              PIC X(1)
                                       VALUE SPACE.
               10  QYWFILE-TSQM-LRECL  PIC S9(8) COMP
                                       VALUE 40.
             05  QYWFILE-TSQM-OPEN-STATUS 
                                       PIC X(2)
                                       VALUE "C".
               88  QYWFILE-TSQM-OPEN   VALUES ARE
                                                 "I" "IO" "O" "EX".
               88  QYWFILE-TSQM-INPUT  VALUE "I".
               88  QYWFILE-TSQM-I-O    VALUE "IO".
               88  QYWFILE-TSQM-OUTPUT VALUE "O".
               88  QYWFILE-TSQM-EXTEND VALUE "EX".
               88  QYWFILE-TSQM-CLOSED VALUE "C".
             05  FILLER                PIC X(2)
                                       VALUE SPACE.
             05  QYWFILE-TSQM-OPEN-ID
                                       PIC S9(9) COMP SYNC
                                       VALUE -1.
             05  QYWSTA-TSQM-RC        PIC S9(2).
               88  QYWSTA-TSQM-OK      VALUE 00.
               88  QYWSTA-TSQM-ERR     VALUES ARE -99 THRU -01
                                                 01 THRU 99.
               88  QYWSTA-TSQM-SFT     VALUES ARE 01 THRU 99.
               88  QYWSTA-TSQM-DED     VALUE 01.
               88  QYWSTA-TSQM-DUP     VALUE 02, 05.
               88  QYWSTA-TSQM-EOF     VALUE 03, 06.
               88  QYWSTA-TSQM-NRF     VALUE 04, 06.
               88  QYWSTA-TSQM-UNQ     VALUE 05.
               88  QYWSTA-TSQM-HRD     VALUES ARE -99 THRU -01.
               88  QYWSTA-TSQM-FUL     VALUE -06.
               88  QYWSTA-TSQM-FNA     VALUE -07.
               88  QYWSTA-TSQM-FMT     VALUE -08.
               88  QYWSTA-TSQM-FNF     VALUE -09.
               88  QYWSTA-TSQM-LOK     VALUE -10.
             05  QYWFILE-TSQM-SCAN-SW  PIC X(1)
                                       VALUE "N".
               88  QYWFILE-TSQM-SCAN-SW-ON
                                       VALUE "Y".
               88  QYWFILE-TSQM-SCAN-SW-OFF
                                       VALUE "N".
             05  QYWFILE-TSQM-HI-KEY   PIC X(1)
                                       VALUE "N".
               88  QYWFILE-TSQM-HI-KEY-ON 
                                       VALUE "Y".
               88  QYWFILE-TSQM-HI-KEY-OFF 
                                       VALUE "N".
             05  QYWFILE-TSQM-FIB-PTR  USAGE IS POINTER
                                       VALUE NULL.
             05  QYWFILE-TSQM-LOC-DEST.
               10  QYWFILE-TSQM-QYWLOC-FLD 
                                       PIC X(8)
                                       VALUE SPACE.
               10  QYWFILE-TSQM-QYWDEST-FLD  
                                       PIC X(65)
                                       VALUE
                                   "TSQM".
                 88  QYWFILE-TSQM-GENDEST 
                                       VALUE
                                   "TSQM".
             05  FILLER                PIC X(1)
                                       VALUE SPACE.
             05  QYWFILE-TSQM-SOFT-OPEN
                                       PIC S9(4) COMP
                                       VALUE ZERO.
             05  FILLER                PIC X(256).
             05  FILLER                PIC X(20)
                                       VALUE SPACE.
             05  QYWFILE-TSQM-QYWLOC   PIC X(8)
                                       VALUE SPACE.
             05  QYWFILE-TSQM-QYWDEST  PIC X(65)
                                       VALUE
                                   "TSQM".
             05  QYWFILE-TSQM-DESTC    PIC X(1)
                                       VALUE "N".
             05  QYWFILE-TSQM-CLOSE-DEST 
                                       PIC X(1)
                                       VALUE "N".
             05  QYWFILE-TSQM-DEST-DIFF      
                                       PIC X(1)
                                       VALUE "N".

         02  QYWFILE-SPIN-CONTROL.
           03  QYWFILE-SPIN-COMMON.
             05  QYWFCB-ID             PIC X(8)
                                       VALUE "UQKFHFCB".
             05  QYWFILE-SPIN-NAME     PIC X(8)
                                       VALUE "SPIN".
             05  QYWFILE-SPIN-PROGRAM  PIC X(8)
                                       VALUE "ONL1".
             05  QYWFILE-SPIN-ATTRIBUTES.
               10  QYWFILE-SPIN-RECORD-ID.
                 15  QYWFILE-SPIN-KEY-OFFSET
                                       PIC S9(8) COMP
                                       VALUE 0.
                 15  QYWFILE-SPIN-KEYL PIC S9(8) COMP
                                       VALUE 0.
               10  QYWFILE-SPIN-ACC-METH 
                                       PIC X(1)
                                       VALUE "I".
                 88  QYWFILE-SPIN-SPOOL-IN
                                       VALUE "I".
               10  QYWFILE-SPIN-RECFM  PIC X(1)
                                       VALUE "F".
                 88  QYWFILE-SPIN-FIXED 
                                       VALUE "F".
                 88  QYWFILE-SPIN-VARIABLE 
                                       VALUE "V".
               10  QYWFILE-SPIN-IOAPI  PIC X(1)
                                       VALUE "E".
                 88  QYWFILE-SPIN-COBOL 
                                       VALUE SPACE.
                 88  QYWFILE-SPIN-EXEC VALUE "E".
                 88  QYWFILE-SPIN-RS   VALUE "A".
               10  FILLER              PIC X(1)
                                       VALUE SPACE.
               10  QYWFILE-SPIN-LRECL  PIC S9(8) COMP
                                       VALUE 80.
             05  QYWFILE-SPIN-OPEN-STATUS 
                                       PIC X(2)
                                       VALUE "C".
               88  QYWFILE-SPIN-OPEN   VALUES ARE
                                                 "I" "IO" "O" "EX".
               88  QYWFILE-SPIN-INPUT  VALUE "I".
               88  QYWFILE-SPIN-I-O    VALUE "IO".
               88  QYWFILE-SPIN-OUTPUT VALUE "O".
               88  QYWFILE-SPIN-EXTEND VALUE "EX".
               88  QYWFILE-SPIN-CLOSED VALUE "C".
             05  FILLER                PIC X(2)
                                       VALUE SPACE.
             05  QYWFILE-SPIN-OPEN-ID
                                       PIC S9(9) COMP SYNC
                                       VALUE -1.
             05  QYWSTA-SPIN-RC        PIC S9(2).
               88  QYWSTA-SPIN-OK      VALUE 00.
               88  QYWSTA-SPIN-ERR     VALUES ARE -99 THRU -01
                                                 01 THRU 99.
               88  QYWSTA-SPIN-SFT     VALUES ARE 01 THRU 99.
               88  QYWSTA-SPIN-DED     VALUE 01.
               88  QYWSTA-SPIN-DUP     VALUE 02, 05.
               88  QYWSTA-SPIN-EOF     VALUE 03, 06.
               88  QYWSTA-SPIN-NRF     VALUE 04, 06.
               88  QYWSTA-SPIN-UNQ     VALUE 05.
               88  QYWSTA-SPIN-HRD     VALUES ARE -99 THRU -01.
               88  QYWSTA-SPIN-FUL     VALUE -06.
               88  QYWSTA-SPIN-FNA     VALUE -07.
               88  QYWSTA-SPIN-FMT     VALUE -08.
               88  QYWSTA-SPIN-FNF     VALUE -09.
               88  QYWSTA-SPIN-LOK     VALUE -10.
             05  QYWFILE-SPIN-SCAN-SW  PIC X(1)
                                       VALUE "N".
               88  QYWFILE-SPIN-SCAN-SW-ON
                                       VALUE "Y".
               88  QYWFILE-SPIN-SCAN-SW-OFF
                                       VALUE "N".
             05  QYWFILE-SPIN-HI-KEY   PIC X(1)
                                       VALUE "N".
               88  QYWFILE-SPIN-HI-KEY-ON 
                                       VALUE "Y".
               88  QYWFILE-SPIN-HI-KEY-OFF 
                                       VALUE "N".
             05  QYWFILE-SPIN-FIB-PTR  USAGE IS POINTER
                                       VALUE NULL.
             05  QYWFILE-SPIN-LOC-DEST.
               10  QYWFILE-SPIN-QYWLOC-FLD 
                                       PIC X(8)
                                       VALUE SPACE.
               10  QYWFILE-SPIN-QYWDEST-FLD  
                                       PIC X(65)
                                       VALUE
                                   "SPIN".
                 88  QYWFILE-SPIN-GENDEST 
                                       VALUE
                                   "SPIN".
             05  FILLER                PIC X(1)
                                       VALUE SPACE.
             05  QYWFILE-SPIN-SOFT-OPEN
                                       PIC S9(4) COMP
                                       VALUE ZERO.
             05  FILLER                PIC X(256).
             05  FILLER                PIC X(20)
                                       VALUE SPACE.
             05  QYWFILE-SPIN-QYWLOC   PIC X(8)
                                       VALUE SPACE.
             05  QYWFILE-SPIN-QYWDEST  PIC X(65)
                                       VALUE
                                   "SPIN".
             05  QYWFILE-SPIN-DESTC    PIC X(1)
                                       VALUE "N".
             05  QYWFILE-SPIN-CLOSE-DEST 
                                       PIC X(1)
                                       VALUE "N".
             05  QYWFILE-SPIN-DEST-DIFF      
                                       PIC X(1)
                                       VALUE "N".

         02  QYWFILE-SPOUT-CONTROL.
           03  QYWFILE-SPOUT-COMMON.
             05  QYWFCB-ID             PIC X(8)
                                       VALUE "UQKFHFCB".
             05  QYWFILE-SPOUT-NAME    PIC X(8)
                                       VALUE "SPOUT".
             05  QYWFILE-SPOUT-PROGRAM PIC X(8)
                                       VALUE "ONL1".
             05  QYWFILE-SPOUT-ATTRIBUTES.
               10  QYWFILE-SPOUT-RECORD-ID.
                 15  QYWFILE-SPOUT-KEY-OFFSET
                                       PIC S9(8) COMP
                                       VALUE 0.
                 15  QYWFILE-SPOUT-KEYL 
                                       PIC S9(8) COMP
                                       VALUE 0.
               10  QYWFILE-SPOUT-ACC-METH 
                                       PIC X(1)
                                       VALUE "O".
                 88  QYWFILE-SPOUT-SPOOL-OUT
                                       VALUE "O".
               10  QYWFILE-SPOUT-RECFM  
                                       PIC X(1)
                                       VALUE "F".
                 88  QYWFILE-SPOUT-FIXED 
                                       VALUE "F".
                 88  QYWFILE-SPOUT-VARIABLE 
                                       VALUE "V".
               10  QYWFILE-SPOUT-IOAPI PIC X(1)
                                       VALUE "E".
                 88  QYWFILE-SPOUT-COBOL 
                                       VALUE SPACE.
                 88  QYWFILE-SPOUT-EXEC 
                                       VALUE "E".
                 88  QYWFILE-SPOUT-RS  VALUE "A".
               10  FILLER              PIC X(1)
                                       VALUE SPACE.
               10  QYWFILE-SPOUT-LRECL PIC S9(8) COMP
                                       VALUE 80.
             05  QYWFILE-SPOUT-OPEN-STATUS 
                                       PIC X(2)
                                       VALUE "C".
               88  QYWFILE-SPOUT-OPEN   
                                       VALUES ARE
                                                 "I" "IO" "O" "EX".
               88  QYWFILE-SPOUT-INPUT  
                                       VALUE "I".
               88  QYWFILE-SPOUT-I-O    
                                       VALUE "IO".
               88  QYWFILE-SPOUT-OUTPUT 
                                       VALUE "O".
               88  QYWFILE-SPOUT-EXTEND 
                                       VALUE "EX".
               88  QYWFILE-SPOUT-CLOSED 
                                       VALUE "C".
             05  FILLER                PIC X(2)
                                       VALUE SPACE.
             05  QYWFILE-SPOUT-OPEN-ID
                                       PIC S9(9) COMP SYNC
                                       VALUE -1.
             05  QYWSTA-SPOUT-RC       PIC S9(2).
               88  QYWSTA-SPOUT-OK     VALUE 00.
               88  QYWSTA-SPOUT-ERR    VALUES ARE -99 THRU -01
                                                 01 THRU 99.
               88  QYWSTA-SPOUT-SFT    VALUES ARE 01 THRU 99.
               88  QYWSTA-SPOUT-DED    VALUE 01.
               88  QYWSTA-SPOUT-DUP    VALUE 02, 05.
               88  QYWSTA-SPOUT-EOF    VALUE 03, 06.
               88  QYWSTA-SPOUT-NRF    VALUE 04, 06.
               88  QYWSTA-SPOUT-UNQ    VALUE 05.
               88  QYWSTA-SPOUT-HRD    VALUES ARE -99 THRU -01.
               88  QYWSTA-SPOUT-FUL    VALUE -06.
               88  QYWSTA-SPOUT-FNA    VALUE -07.
               88  QYWSTA-SPOUT-FMT    VALUE -08.
               88  QYWSTA-SPOUT-FNF    VALUE -09.
               88  QYWSTA-SPOUT-LOK    VALUE -10.
             05  QYWFILE-SPOUT-SCAN-SW PIC X(1)
                                       VALUE "N".
               88  QYWFILE-SPOUT-SCAN-SW-ON
                                       VALUE "Y".
               88  QYWFILE-SPOUT-SCAN-SW-OFF
                                       VALUE "N".
             05  QYWFILE-SPOUT-HI-KEY  PIC X(1)
                                       VALUE "N".
               88  QYWFILE-SPOUT-HI-KEY-ON 
                                       VALUE "Y".
               88  QYWFILE-SPOUT-HI-KEY-OFF 
                                       VALUE "N".
             05  QYWFILE-SPOUT-FIB-PTR USAGE IS POINTER
                                       VALUE NULL.
             05  QYWFILE-SPOUT-LOC-DEST.
               10  QYWFILE-SPOUT-QYWLOC-FLD 
                                       PIC X(8)
                                       VALUE SPACE.
               10  QYWFILE-SPOUT-QYWDEST-FLD  
                                       PIC X(65)
                                       VALUE
                                   "SPOUT".
                 88  QYWFILE-SPOUT-GENDEST 
                                       VALUE
                                   "SPOUT".
             05  FILLER                PIC X(1)
                                       VALUE SPACE.
             05  QYWFILE-SPOUT-SOFT-OPEN
                                       PIC S9(4) COMP
                                       VALUE ZERO.
             05  FILLER                PIC X(256).
             05  FILLER                PIC X(20)
                                       VALUE SPACE.
             05  QYWFILE-SPOUT-QYWLOC  PIC X(8)
                                       VALUE SPACE.
             05  QYWFILE-SPOUT-QYWDEST  
                                       PIC X(65)
                                       VALUE
                                   "SPOUT".
             05  QYWFILE-SPOUT-DESTC   PIC X(1)
                                       VALUE "N".
             05  QYWFILE-SPOUT-CLOSE-DEST 
                                       PIC X(1)
                                       VALUE "N".
             05  QYWFILE-SPOUT-DEST-DIFF      
                                       PIC X(1)
                                       VALUE "N".

         02  QYWFILE-TDQ-CONTROL.
           03  QYWFILE-TDQ-COMMON.
             05  QYWFCB-ID             PIC X(8)
                                       VALUE "UQKFHFCB".
             05  QYWFILE-TDQ-NAME      PIC X(8)
                                       VALUE "TDQ".
             05  QYWFILE-TDQ-PROGRAM   PIC X(8)
                                       VALUE "ONL1".
             05  QYWFILE-TDQ-ATTRIBUTES.
               10  QYWFILE-TDQ-RECORD-ID.
                 15  QYWFILE-TDQ-KEY-OFFSET
                                       PIC S9(8) COMP
                                       VALUE 0.
                 15  QYWFILE-TDQ-KEYL  PIC S9(8) COMP
                                       VALUE 0.
               10  QYWFILE-TDQ-ACC-METH 
                                       PIC X(1)
                                       VALUE "T".
                 88  QYWFILE-TDQ-TRANSIENT
                                       VALUE "T".
               10  QYWFILE-TDQ-RECFM   PIC X(1)
                                       VALUE "F".
                 88  QYWFILE-TDQ-FIXED VALUE "F".
                 88  QYWFILE-TDQ-VARIABLE 
                                       VALUE "V".
               10  QYWFILE-TDQ-IOAPI   PIC X(1)
                                       VALUE "E".
                 88  QYWFILE-TDQ-COBOL VALUE SPACE.
                 88  QYWFILE-TDQ-EXEC  VALUE "E".
                 88  QYWFILE-TDQ-RS    VALUE "A".
               10  QYWFILE-TDQ-QYWLOC-IND 
                                       PIC X(1)
                                       VALUE "N".
               10  QYWFILE-TDQ-LRECL-FW 
                                       PIC S9(9) COMP
                                       VALUE 60.
               10  QYWFILE-TDQ-LRECL-REDEF
                                       REDEFINES QYWFILE-TDQ-LRECL-FW.
                 15  FILLER            PIC S9(4) COMP.
                 15  QYWFILE-TDQ-LRECL PIC S9(4) COMP.
             05  QYWFILE-TDQ-OPEN-STATUS 
                                       PIC X(2)
                                       VALUE "C".
               88  QYWFILE-TDQ-OPEN    VALUES ARE
                                                 "I" "IO" "O" "EX".
               88  QYWFILE-TDQ-INPUT   VALUE "I".
               88  QYWFILE-TDQ-I-O     VALUE "IO".
               88  QYWFILE-TDQ-OUTPUT  VALUE "O".
               88  QYWFILE-TDQ-EXTEND  VALUE "EX".
               88  QYWFILE-TDQ-CLOSED  VALUE "C".
             05  FILLER                PIC X(2)
                                       VALUE SPACE.
             05  QYWFILE-TDQ-OPEN-ID
                                       PIC S9(9) COMP SYNC
                                       VALUE -1.
             05  QYWSTA-TDQ-RC         PIC S9(2).
               88  QYWSTA-TDQ-OK       VALUE 00.
               88  QYWSTA-TDQ-ERR      VALUES ARE -99 THRU -01
                                                 01 THRU 99.
               88  QYWSTA-TDQ-SFT      VALUES ARE 01 THRU 99.
               88  QYWSTA-TDQ-DED      VALUE 01.
               88  QYWSTA-TDQ-DUP      VALUE 02, 05.
               88  QYWSTA-TDQ-EOF      VALUE 03, 06.
               88  QYWSTA-TDQ-NRF      VALUE 04, 06.
               88  QYWSTA-TDQ-UNQ      VALUE 05.
               88  QYWSTA-TDQ-HRD      VALUES ARE -99 THRU -01.
               88  QYWSTA-TDQ-FUL      VALUE -06.
               88  QYWSTA-TDQ-FNA      VALUE -07.
               88  QYWSTA-TDQ-FMT      VALUE -08.
               88  QYWSTA-TDQ-FNF      VALUE -09.
               88  QYWSTA-TDQ-LOK      VALUE -10.
             05  QYWFILE-TDQ-SCAN-SW   PIC X(1)
                                       VALUE "N".
               88  QYWFILE-TDQ-SCAN-SW-ON
                                       VALUE "Y".
               88  QYWFILE-TDQ-SCAN-SW-OFF
                                       VALUE "N".
             05  QYWFILE-TDQ-HI-KEY    PIC X(1)
                                       VALUE "N".
               88  QYWFILE-TDQ-HI-KEY-ON 
                                       VALUE "Y".
               88  QYWFILE-TDQ-HI-KEY-OFF 
                                       VALUE "N".
             05  QYWFILE-TDQ-FIB-PTR   USAGE IS POINTER
                                       VALUE NULL.
             05  QYWFILE-TDQ-LOC-DEST.
               10  QYWFILE-TDQ-QYWLOC-FLD 
                                       PIC X(8)
                                       VALUE SPACE.
               10  QYWFILE-TDQ-QYWDEST-FLD  
                                       PIC X(65)
                                       VALUE
                                   "TDQ".
                 88  QYWFILE-TDQ-GENDEST 
                                       VALUE
                                   "TDQ".
             05  FILLER                PIC X(1)
                                       VALUE SPACE.
             05  QYWFILE-TDQ-SOFT-OPEN
                                       PIC S9(4) COMP
                                       VALUE ZERO.
             05  FILLER                PIC X(256).
             05  FILLER                PIC X(20)
                                       VALUE SPACE.
             05  QYWFILE-TDQ-QYWLOC    PIC X(8)
                                       VALUE SPACE.
             05  QYWFILE-TDQ-QYWDEST   PIC X(65)
                                       VALUE
                                   "TDQ".
             05  QYWFILE-TDQ-DESTC     PIC X(1)
                                       VALUE "N".
             05  QYWFILE-TDQ-CLOSE-DEST 
                                       PIC X(1)
                                       VALUE "N".
             05  QYWFILE-TDQ-DEST-DIFF      
                                       PIC X(1)
                                       VALUE "N".
       01  QYWRCD-QYWR-2-GP.
           02  QYWRCD-ID               PIC X(8)
                                       VALUE "UQKASGNR".
           02  QYWRCD-QYWR-2-LL        PIC S9(8) COMP
                                       VALUE 70.
           02  FILLER                  PIC X(18)
                                       VALUE "MONREC".
           02  QYWR-2.
             05  QYWI-8                PIC X(8).
             05  QYWI-9                PIC X(40).
           02  FILLER                  PIC X(4) VALUE "*END".
       01  QYWRCD-QYWR-3-GP.
           02  QYWRCD-ID               PIC X(8)
                                       VALUE "UQKASGNR".
           02  QYWRCD-QYWR-3-LL        PIC S9(8) COMP
                                       VALUE 56.
           02  FILLER                  PIC X(18)
                                       VALUE "MONREL".
           02  QYWR-3.
             05  QYWI-10               PIC S9(9) COMP.
             05  QYWI-11               PIC X(30).
           02  FILLER                  PIC X(4) VALUE "*END".
       01  QYWRCD-QYWR-4-GP.
           02  QYWRCD-ID               PIC X(8)
                                       VALUE "UQKASGNR".
           02  QYWRCD-QYWR-4-LL        PIC S9(8) COMP
                                       VALUE 46.
           02  FILLER                  PIC X(18)
                                       VALUE "TSREC".
           02  QYWR-4.
             05  QYWI-12               PIC S9(9) COMP.
             05  QYWI-13               PIC X(20).
           02  FILLER                  PIC X(4) VALUE "*END".
       01  QYWRCD-QYWR-5-GP.
           02  QYWRCD-ID               PIC X(8)
                                       VALUE "UQKASGNR".
           02  QYWRCD-QYWR-5-LL        PIC S9(8) COMP
                                       VALUE 62.
           02  FILLER                  PIC X(18)
                                       VALUE "TSLOG".
           02  QYWR-5.
             05  QYWI-14               PIC X(40).
           02  FILLER                  PIC X(4) VALUE "*END".
       01  QYWRCD-QYWR-6-GP.
           02  QYWRCD-ID               PIC X(8)
                                       VALUE "UQKASGNR".
           02  QYWRCD-QYWR-6-LL        PIC S9(8) COMP
                                       VALUE 102.
           02  FILLER                  PIC X(18)
                                       VALUE "SPIREC".
           02  QYWR-6.
             05  QYWI-15               PIC X(80).
           02  FILLER                  PIC X(4) VALUE "*END".
       01  QYWRCD-QYWR-7-GP.
           02  QYWRCD-ID               PIC X(8)
                                       VALUE "UQKASGNR".
           02  QYWRCD-QYWR-7-LL        PIC S9(8) COMP
                                       VALUE 102.
           02  FILLER                  PIC X(18)
                                       VALUE "SPOREC".
           02  QYWR-7.
             05  QYWI-16               PIC X(80).
           02  FILLER                  PIC X(4) VALUE "*END".
       01  QYWRCD-QYWR-8-GP.
           02  QYWRCD-ID               PIC X(8)
                                       VALUE "UQKASGNR".
           02  QYWRCD-QYWR-8-LL        PIC S9(8) COMP
                                       VALUE 82.
           02  FILLER                  PIC X(18)
                                       VALUE "TDREC".
           02  QYWR-8.
             05  QYWI-17               PIC X(60).
           02  FILLER                  PIC X(4) VALUE "*END".
       01  QYWTSQ-BUFFER.
           02  QYWTSQ-QYWDELBYTE           
                                       PIC X(1).
             88  QYWTSQ-QYWDELBYTE-ACTIVE  
                                       VALUE X"00".
             88  QYWTSQ-QYWDELBYTE-DELETED 
                                       VALUE X"01".
           02  QYWTSQ-RECORD.
             03  FILLER                PIC X(40)
                                       VALUE SPACE.

       01  QYWFILEX-MONF-CONTROL EXTERNAL SYNC.
           03  QYWFILEX-MONF-COMMON.
             05  QYWXCB-ID             PIC X(8).
               88  QYWXCB-ID-EYECATCHER 
                                       VALUE "UQKFHXCB".
             05  QYWFILEX-MONF-NAME    PIC X(8).
             05  QYWFILEX-MONF-PROGRAM PIC X(8).
             05  QYWFILEX-MONF-ATTRIBUTES.
               10  QYWFILEX-MONF-RECORD-ID.
                 15  QYWFILEX-MONF-KEY-OFFSET
                                       PIC S9(8) COMP.
                 15  QYWFILEX-MONF-KEYL
                                       PIC S9(8) COMP.
               10  QYWFILEX-MONF-ACC-METH
                                       PIC X(1).
                 88  QYWFILEX-MONF-KSDS
                                       VALUE "K".
               10  QYWFILEX-MONF-RECFM PIC X(1).
                 88  QYWFILEX-MONF-FIXED VALUE "F".
                 88  QYWFILEX-MONF-VARIABLE VALUE "V".
               10  QYWFILEX-MONF-IOAPI PIC X(1).
                 88  QYWFILEX-MONF-COBOL VALUE SPACE.
                 88  QYWFILEX-MONF-EXEC VALUE "E".
                 88  QYWFILEX-MONF-RS VALUE "A".
               10  FILLER              PIC X(1).
               10  QYWFILEX-MONF-LRECL
                                       PIC S9(8) COMP.
             05  QYWFILEX-MONF-OPEN-STATUS
                                       PIC X(2).
               88  QYWFILEX-MONF-OPEN  VALUES ARE
                                       "I" "IO" "O" "EX".
               88  QYWFILEX-MONF-INPUT
                                       VALUE "I".
               88  QYWFILEX-MONF-I-O
                                       VALUE "IO".
               88  QYWFILEX-MONF-OUTPUT
                                       VALUE "O".
               88  QYWFILEX-MONF-EXTEND
                                       VALUE "EX".
               88  QYWFILEX-MONF-CLOSED
                                       VALUE "C".
             05  FILLER                PIC X(2).
           03  QYWFILEX-MONF-EXT.
             05  QYWFILEX-MONF-OPEN-ID
                                       PIC S9(9) COMP.
             05  QYWFILEX-MONF-USE-COUNT
                                       PIC S9(4) COMP.
             05  FILLER                PIC X(1).
             05  QYWFILEX-MONF-VALIDATE
                                       PIC X(1).
               88  QYWFILEX-MONF-VALID
                                       VALUE "Y".
               88  QYWFILEX-MONF-NOT-VALID
                                       VALUE "N".
             05  FILLER                PIC 9(9) COMP.
             05  QYWFILEX-MONF-LL
                                       PIC 9(8) COMP.
             05  QYWFILEX-MONF-CURRENT PIC X(18).
             05  QYWFILEX-MONF-REQUEST PIC X(8).
               88  QYWFILEX-MONF-REQ-CLOSE
                                       VALUE "CLOSE".
               88  QYWFILEX-MONF-REQ-DELETE
                                       VALUE "DELETE".
               88  QYWFILEX-MONF-REQ-ENDBR
                                       VALUE "ENDBR".
               88  QYWFILEX-MONF-REQ-OPENI
                                       VALUE "OPENI".
               88  QYWFILEX-MONF-REQ-OPENIO
                                       VALUE "OPENIO".
               88  QYWFILEX-MONF-REQ-OPENO
                                       VALUE "OPENO".
               88  QYWFILEX-MONF-REQ-OPENX
                                       VALUE "OPENX".
               88  QYWFILEX-MONF-REQ-READ
                                       VALUE "READ".
               88  QYWFILEX-MONF-REQ-READNEXT
                                       VALUE "READNEXT".
               88  QYWFILEX-MONF-REQ-READPREV
                                       VALUE "READPREV".
               88  QYWFILEX-MONF-REQ-READU
                                       VALUE "READU".
               88  QYWFILEX-MONF-REQ-START
                                       VALUE "START".
               88  QYWFILEX-MONF-REQ-REWRITE
                                       VALUE "REWRITE".
               88  QYWFILEX-MONF-REQ-UNLOCK
                                       VALUE "UNLOCK".
               88  QYWFILEX-MONF-REQ-WRITE
                                       VALUE "WRITE".
             05  QYWFILEX-MONF-RC      PIC 9(2).
               88  QYWFILEX-MONF-ERR
                                       VALUES ARE 01 THRU 03
                                                  05 THRU 99.
             05  QYWFILEX-MONF-TOLK-STATUS.
               10  QYWFILEX-MONF-TOLK-RC
                                       PIC S9(4) COMP.
               10  QYWFILEX-MONF-TOLK-FUNC
                                       PIC S9(4) COMP.
               10  QYWFILEX-MONF-TOLK-FDBK
                                       PIC S9(4) COMP.

       01  QYWFILEX-MONR-CONTROL EXTERNAL SYNC.
           03  QYWFILEX-MONR-COMMON.
             05  QYWXCB-ID             PIC X(8).
               88  QYWXCB-ID-EYECATCHER 
                                       VALUE "UQKFHXCB".
             05  QYWFILEX-MONR-NAME    PIC X(8).
             05  QYWFILEX-MONR-PROGRAM PIC X(8).
             05  QYWFILEX-MONR-ATTRIBUTES.
               10  QYWFILEX-MONR-RECORD-ID.
                 15  QYWFILEX-MONR-KEY-OFFSET
                                       PIC S9(8) COMP.
                 15  QYWFILEX-MONR-KEYL
                                       PIC S9(8) COMP.
               10  QYWFILEX-MONR-ACC-METH
                                       PIC X(1).
                 88  QYWFILEX-MONR-RRDS
                                       VALUE "R".
               10  QYWFILEX-MONR-RECFM PIC X(1).
                 88  QYWFILEX-MONR-FIXED VALUE "F".
                 88  QYWFILEX-MONR-VARIABLE VALUE "V".
               10  QYWFILEX-MONR-IOAPI PIC X(1).
                 88  QYWFILEX-MONR-COBOL VALUE SPACE.
                 88  QYWFILEX-MONR-EXEC VALUE "E".
                 88  QYWFILEX-MONR-RS VALUE "A".
               10  FILLER              PIC X(1).
               10  QYWFILEX-MONR-LRECL
                                       PIC S9(8) COMP.
             05  QYWFILEX-MONR-OPEN-STATUS
                                       PIC X(2).
               88  QYWFILEX-MONR-OPEN  VALUES ARE
                                       "I" "IO" "O" "EX".
               88  QYWFILEX-MONR-INPUT
                                       VALUE "I".
               88  QYWFILEX-MONR-I-O
                                       VALUE "IO".
               88  QYWFILEX-MONR-OUTPUT
                                       VALUE "O".
               88  QYWFILEX-MONR-EXTEND
                                       VALUE "EX".
               88  QYWFILEX-MONR-CLOSED
                                       VALUE "C".
             05  FILLER                PIC X(2).
           03  QYWFILEX-MONR-EXT.
             05  QYWFILEX-MONR-OPEN-ID
                                       PIC S9(9) COMP.
             05  QYWFILEX-MONR-USE-COUNT
                                       PIC S9(4) COMP.
             05  FILLER                PIC X(1).
             05  QYWFILEX-MONR-VALIDATE
                                       PIC X(1).
               88  QYWFILEX-MONR-VALID
                                       VALUE "Y".
               88  QYWFILEX-MONR-NOT-VALID
                                       VALUE "N".
             05  QYWFILEX-MONR-REL-KEY
                                       PIC 9(9) COMP.
             05  QYWFILEX-MONR-LL
                                       PIC 9(8) COMP.
             05  QYWFILEX-MONR-CURRENT PIC X(18).
             05  QYWFILEX-MONR-REQUEST PIC X(8).
               88  QYWFILEX-MONR-REQ-CLOSE
                                       VALUE "CLOSE".
               88  QYWFILEX-MONR-REQ-DELETE
                                       VALUE "DELETE".
               88  QYWFILEX-MONR-REQ-ENDBR
                                       VALUE "ENDBR".
               88  QYWFILEX-MONR-REQ-OPENI
                                       VALUE "OPENI".
               88  QYWFILEX-MONR-REQ-OPENIO
                                       VALUE "OPENIO".
               88  QYWFILEX-MONR-REQ-OPENO
                                       VALUE "OPENO".
               88  QYWFILEX-MONR-REQ-OPENX
                                       VALUE "OPENX".
               88  QYWFILEX-MONR-REQ-READ
                                       VALUE "READ".
               88  QYWFILEX-MONR-REQ-READNEXT
                                       VALUE "READNEXT".
               88  QYWFILEX-MONR-REQ-READPREV
                                       VALUE "READPREV".
               88  QYWFILEX-MONR-REQ-READU
                                       VALUE "READU".
               88  QYWFILEX-MONR-REQ-START
                                       VALUE "START".
               88  QYWFILEX-MONR-REQ-REWRITE
                                       VALUE "REWRITE".
               88  QYWFILEX-MONR-REQ-UNLOCK
                                       VALUE "UNLOCK".
               88  QYWFILEX-MONR-REQ-WRITE
                                       VALUE "WRITE".
             05  QYWFILEX-MONR-RC      PIC 9(2).
               88  QYWFILEX-MONR-ERR
                                       VALUES ARE 01 THRU 03
                                                  05 THRU 99.
             05  QYWFILEX-MONR-TOLK-STATUS.
               10  QYWFILEX-MONR-TOLK-RC
                                       PIC S9(4) COMP.
               10  QYWFILEX-MONR-TOLK-FUNC
                                       PIC S9(4) COMP.
               10  QYWFILEX-MONR-TOLK-FDBK
                                       PIC S9(4) COMP.
           COPY UQKAHMSR.
       01  QYWMP-QYWM-1 SYNCHRONIZED.
           02  QYWM-1.
             05  QYWMAP-ID             PIC X(8)
                                       VALUE "UQKSSMIP".
             05  QYWMAP-MAP-HEADER.
               10  QYWMAP-LENGTH       PIC S9(9) COMP.
               10  QYWMAP-NAME         PIC X(8)
                                       VALUE "MENU".
               10  QYWMAP-GROUP        PIC X(6)
                                       VALUE "ONLGRP".
               10  QYWMAP-CURSOR-IN-NAME 
                                       PIC X(32).
               10  QYWMAP-CURSOR-IN-OCC  
                                       PIC S9(4) COMP.
               10  QYWMAP-CURSOR-OUT-NAME 
                                       PIC X(32).
               10  QYWMAP-CURSOR-OUT-OCC
                                       PIC S9(4) COMP.
               10  QYWMAP-QYWMSG-DEF-SW
                                       PIC X(1)
                                       VALUE "N".
                 88 QYWMAP-QYWMSG-DEFINED 
                                       VALUE "Y".
                 88 QYWMAP-QYWMSG-NOT-DEFINED 
                                       VALUE "N".
               10  QYWMAP-MODIFIED-SW  PIC X(1).
                 88 QYWMAP-MODIFIED    VALUE "Y".
                 88 QYWMAP-NOT-MODIFIED 
                                       VALUE "N".
               10  QYWMAP-ALARM-SET-SW PIC X(1).
                 88 QYWMAP-ALARM-SET   VALUE "Y".
                 88 QYWMAP-ALARM-RESET VALUE "N".
               10 QYWMAP-SET-CLEAR-SW  PIC X(1).
                 88 QYWMAP-SET-CLEARED VALUE "Y".
                 88 QYWMAP-NOT-SET-CLEARED 
                                       VALUE "N".
               10 QYWMAP-SET-PAGE-SW   PIC X(1).
                 88 QYWMAP-SET-PAGE    VALUE "Y".
                 88 QYWMAP-NOT-SET-PAGE 
                                       VALUE "N".
               10 QYWMAP-EDIT-DONE-SW  PIC X(1).
                 88  QYWMAP-EDIT-DONE  VALUE "Y".
                 88  QYWMAP-EDIT-NOT-DONE 
                                       VALUE "N".
               10  QYWMAP-EXT-LENGTH   PIC S9(9) COMP
                                       VALUE 298.
             05  QYWMAP-FIELD-INDEX    PIC S9(9) COMP.
             05  QYWMAP-FIELD-COUNT    PIC S9(9) COMP
                                       VALUE +5.
             05  QYWMAP-DATA.
               10  QYWMAP-DATA-QYWM-1-1.
                 15  FILLER            PIC X(29)
                                       VALUE LOW-VALUES.
                 15  FILLER            PIC X(1)
                                       VALUE X"C0".
                 15  FILLER            PIC X(1)
                                       VALUE X"00".
                 15  QYWI-1            PIC X(10).
                 15  FILLER            PIC X(1).
               10  QYWMAP-DATA-QYWM-1-2.
                 15  FILLER            PIC X(29)
                                       VALUE LOW-VALUES.
                 15  FILLER            PIC X(1)
                                       VALUE X"C0".
                 15  FILLER            PIC X(1)
                                       VALUE X"00".
                 15  QYWI-2            PIC S9(5).
               10  QYWMAP-DATA-QYWM-1-3.
                 15  FILLER            PIC X(29)
                                       VALUE LOW-VALUES.
                 15  FILLER            PIC X(1)
                                       VALUE X"C0".
                 15  FILLER            PIC X(1)
                                       VALUE X"00".
                 15  FILLER            PIC X(4).
                 15  FILLER            PIC X(1).
                 15  FILLER            PIC X(29)
                                       VALUE LOW-VALUES.
                 15  FILLER            PIC X(1)
                                       VALUE X"C0".
                 15  FILLER            PIC X(1)
                                       VALUE X"00".
                 15  FILLER            PIC X(4).
                 15  FILLER            PIC X(1).
                 15  FILLER            PIC X(29)
                                       VALUE LOW-VALUES.
                 15  FILLER            PIC X(1)
                                       VALUE X"C0".
                 15  FILLER            PIC X(1)
                                       VALUE X"00".
                 15  FILLER            PIC X(4).
                 15  FILLER            PIC X(1).
               10  QYWMAP-DATA-QYWM-1-R REDEFINES QYWMAP-DATA-QYWM-1-3.
                12  FILLER             OCCURS 3 TIMES.
                 15  FILLER            PIC X(31).
                 15  QYWI-3            PIC X(4).
                 15  FILLER            PIC X(1).
       01  QYWIMAP-QYWM-1 REDEFINES QYWMP-QYWM-1
                                       SYNCHRONIZED.
           05  FILLER                  PIC X(8).
           05  QYWIMAP-MAP-HEADER      PIC X(96).
           05  QYWIMAP-FIELD-INDEX     PIC S9(9) COMP.
           05  QYWIMAP-FIELD-COUNT     PIC S9(9) COMP.
           05  QYWIMAP-ADJUNCTS.
             10  QYWI-1.
           COPY UQKAHAS2.
                 15  FILLER            PIC X(10).
                 15  FILLER            PIC X(1).
             10  QYWI-2.
           COPY UQKAHAS2 SUPPRESS.
                 15  FILLER            PIC S9(5).
             10  QYWI-3                OCCURS 3 TIMES.
           COPY UQKAHAS2 SUPPRESS.
                 15  FILLER            PIC X(4).
                 15  FILLER            PIC X(1).
       01  QYWMP-QYWM-2 SYNCHRONIZED.
           02  QYWM-2.
             05  QYWMAP-ID             PIC X(8)
                                       VALUE "UQKSSMIP".
             05  QYWMAP-MAP-HEADER.
               10  QYWMAP-LENGTH       PIC S9(9) COMP.
               10  QYWMAP-NAME         PIC X(8)
                                       VALUE "REPORT".
               10  QYWMAP-GROUP        PIC X(6)
                                       VALUE "ONLGRP".
               10  QYWMAP-CURSOR-IN-NAME 
                                       PIC X(32).
               10  QYWMAP-CURSOR-IN-OCC  
                                       PIC S9(4) COMP.
               10  QYWMAP-CURSOR-OUT-NAME 
                                       PIC X(32).
               10  QYWMAP-CURSOR-OUT-OCC
                                       PIC S9(4) COMP.
               10  QYWMAP-QYWMSG-DEF-SW
                                       PIC X(1)
                                       VALUE "N".
                 88 QYWMAP-QYWMSG-DEFINED 
                                       VALUE "Y".
                 88 QYWMAP-QYWMSG-NOT-DEFINED 
                                       VALUE "N".
               10  QYWMAP-MODIFIED-SW  PIC X(1).
                 88 QYWMAP-MODIFIED    VALUE "Y".
                 88 QYWMAP-NOT-MODIFIED 
                                       VALUE "N".
               10  QYWMAP-ALARM-SET-SW PIC X(1).
                 88 QYWMAP-ALARM-SET   VALUE "Y".
                 88 QYWMAP-ALARM-RESET VALUE "N".
               10 QYWMAP-SET-CLEAR-SW  PIC X(1).
                 88 QYWMAP-SET-CLEARED VALUE "Y".
                 88 QYWMAP-NOT-SET-CLEARED 
                                       VALUE "N".
               10 QYWMAP-SET-PAGE-SW   PIC X(1).
                 88 QYWMAP-SET-PAGE    VALUE "Y".
                 88 QYWMAP-NOT-SET-PAGE 
                                       VALUE "N".
               10 QYWMAP-EDIT-DONE-SW  PIC X(1).
                 88  QYWMAP-EDIT-DONE  VALUE "Y".
                 88  QYWMAP-EDIT-NOT-DONE 
                                       VALUE "N".
               10  QYWMAP-RSVD         PIC X(4).
             05  QYWMAP-FIELD-INDEX    PIC S9(9) COMP.
             05  QYWMAP-FIELD-COUNT    PIC S9(9) COMP
                                       VALUE +1.
             05  QYWMAP-DATA.
               10  QYWMAP-DATA-QYWM-2-1.
                 15  FILLER            PIC X(29)
                                       VALUE LOW-VALUES.
                 15  FILLER            PIC X(1)
                                       VALUE X"00".
                 15  FILLER            PIC X(1)
                                       VALUE X"00".
                 15  QYWI-4            PIC X(10).
                 15  FILLER            PIC X(1).
       01  QYWIMAP-QYWM-2 REDEFINES QYWMP-QYWM-2
                                       SYNCHRONIZED.
           05  FILLER                  PIC X(8).
           05  QYWIMAP-MAP-HEADER      PIC X(96).
           05  QYWIMAP-FIELD-INDEX     PIC S9(9) COMP.
           05  QYWIMAP-FIELD-COUNT     PIC S9(9) COMP.
           05  QYWIMAP-ADJUNCTS.
             10  QYWI-4.
           COPY UQKAHAS2.
                 15  FILLER            PIC X(10).
                 15  FILLER            PIC X(1).
       01  QYWMAIN-LSRECORD            PIC X(4).
       01  QYWPARMSTACK-CONTROL.
           05  QYWPARM-CURPTR          USAGE POINTER
                                       VALUE NULL.
           05  QYWPARM-ROOT            USAGE POINTER.
           05  QYWPARM-CNT             PIC S9(9) COMP
                                       VALUE ZERO.
           05  QYWPARM-MAX-ENTRIES     PIC S9(9) COMP
                                       VALUE 1.

       01  QYWPARM-INITIAL-STACK.
           05 FILLER                   PIC X(8) VALUE "QYWADSTK".
           05 FILLER                   USAGE POINTER VALUE NULL.
           05 FILLER                   USAGE POINTER VALUE NULL.
           05 FILLER                   PIC S9(9) COMP
                                       VALUE ZERO.
           05 FILLER                   USAGE POINTER
                                       OCCURS 1.

       01  QYWLSSTACK-CONTROL.
           05  QYWLSSTACK-CURPTR       USAGE POINTER
                                       VALUE NULL.
           05  QYWLSSTACK-ROOT         USAGE POINTER.
           05  QYWLSSTACK-BYTECOUNT    PIC S9(9) COMP
                                       VALUE ZERO.
           05  QYWLSSTACK-MAX-BYTES    PIC S9(9) COMP
                                       VALUE 4.

       01  QYWLSSTACK-INITIAL-STACK.
           05 FILLER                   PIC X(8) VALUE "QYWLSSTK".
           05 FILLER                   USAGE POINTER VALUE NULL.
           05 FILLER                   USAGE POINTER VALUE NULL.
           05 FILLER                   PIC S9(9) COMP
                                       VALUE ZERO.
           05 FILLER                   PIC X(4).

       LINKAGE SECTION.

           COPY UQKRHIOE.
           COPY UQKRHIOP.

       01  QYWCTL-IO-AREA.
           05  QYWCTL-IO-DATA          PIC X(32767).
           COPY UQKRHRSC.
       01  QYWCTL-DXFR-SAVE-AREA.
           05  QYWCTL-DXFR-SAVE-DATA   PIC X(32767).
           COPY UQKAHMGC.
           COPY UQKRHSCB.
       01  QYW-0-LS-GP.
           02 QYW-0-LS.
           05  QYWR-9-GP.
               06  QYWR-9.
                  10  QYWI-18          PIC S9(9) COMP.

       01  QYWFILEX-TSQA-CONTROL SYNC.
           03  QYWFILEX-TSQA-COMMON.
             05  QYWXCB-ID             PIC X(8).
               88  QYWXCB-ID-EYECATCHER 
                                       VALUE "UQKFHXCB".
             05  QYWFILEX-TSQA-NAME    PIC X(8).
             05  QYWFILEX-TSQA-PROGRAM PIC X(8).
             05  QYWFILEX-TSQA-ATTRIBUTES.
               10  QYWFILEX-TSQA-RECORD-ID.
                 15  QYWFILEX-TSQA-KEY-OFFSET
                                       PIC S9(8) COMP.
                 15  QYWFILEX-TSQA-KEYL
                                       PIC S9(8) COMP.
               10  QYWFILEX-TSQA-ACC-METH
                                       PIC X(1).
                 88  QYWFILEX-TSQA-TSAUX-REL
                                       VALUE "4".
               10  QYWFILEX-TSQA-RECFM PIC X(1).
                 88  QYWFILEX-TSQA-FIXED VALUE "F".
                 88  QYWFILEX-TSQA-VARIABLE VALUE "V".
               10  QYWFILEX-TSQA-IOAPI PIC X(1).
                 88  QYWFILEX-TSQA-COBOL VALUE SPACE.
                 88  QYWFILEX-TSQA-EXEC VALUE "E".
                 88  QYWFILEX-TSQA-RS VALUE "A".
               10  FILLER              PIC X(1).
               10  QYWFILEX-TSQA-LRECL
                                       PIC S9(8) COMP.
             05  QYWFILEX-TSQA-OPEN-STATUS
                                       PIC X(2).
               88  QYWFILEX-TSQA-OPEN  VALUES ARE
                                       "I" "IO" "O" "EX".
               88  QYWFILEX-TSQA-INPUT
                                       VALUE "I".
               88  QYWFILEX-TSQA-I-O
                                       VALUE "IO".
               88  QYWFILEX-TSQA-OUTPUT
                                       VALUE "O".
               88  QYWFILEX-TSQA-EXTEND
                                       VALUE "EX".
               88  QYWFILEX-TSQA-CLOSED
                                       VALUE "C".
             05  FILLER                PIC X(2).
           03  QYWFILEX-TSQA-EXT.
             05  QYWFILEX-TSQA-OPEN-ID
                                       PIC S9(9) COMP.
             05  QYWFILEX-TSQA-USE-COUNT
                                       PIC S9(4) COMP.
             05  FILLER                PIC X(1).
             05  QYWFILEX-TSQA-VALIDATE
                                       PIC X(1).
               88  QYWFILEX-TSQA-VALID
                                       VALUE "Y".
               88  QYWFILEX-TSQA-NOT-VALID
                                       VALUE "N".
             05  FILLER                PIC 9(4) COMP.
             05  QYWFILEX-TSQA-ITEM
                                       PIC S9(4) COMP.
             05  FILLER                PIC S9(4) COMP.
             05  QYWFILEX-TSQA-LL
                                       PIC 9(4) COMP.
             05  QYWFILEX-TSQA-CURRENT PIC X(18).
             05  QYWFILEX-TSQA-REQUEST PIC X(8).
               88  QYWFILEX-TSQA-REQ-CLOSE
                                       VALUE "CLOSE".
               88  QYWFILEX-TSQA-REQ-DELETE
                                       VALUE "DELETE".
               88  QYWFILEX-TSQA-REQ-ENDBR
                                       VALUE "ENDBR".
               88  QYWFILEX-TSQA-REQ-OPENI
                                       VALUE "OPENI".
               88  QYWFILEX-TSQA-REQ-OPENIO
                                       VALUE "OPENIO".
               88  QYWFILEX-TSQA-REQ-OPENO
                                       VALUE "OPENO".
               88  QYWFILEX-TSQA-REQ-OPENX
                                       VALUE "OPENX".
               88  QYWFILEX-TSQA-REQ-READ
                                       VALUE "READ".
               88  QYWFILEX-TSQA-REQ-READNEXT
                                       VALUE "READNEXT".
               88  QYWFILEX-TSQA-REQ-READPREV
                                       VALUE "READPREV".
               88  QYWFILEX-TSQA-REQ-READU
                                       VALUE "READU".
               88  QYWFILEX-TSQA-REQ-START
                                       VALUE "START".
               88  QYWFILEX-TSQA-REQ-REWRITE
                                       VALUE "REWRITE".
               88  QYWFILEX-TSQA-REQ-UNLOCK
                                       VALUE "UNLOCK".
               88  QYWFILEX-TSQA-REQ-WRITE
                                       VALUE "WRITE".
             05  QYWFILEX-TSQA-RC      PIC 9(2).
               88  QYWFILEX-TSQA-ERR
                                       VALUES ARE 01 THRU 03
                                                  05 THRU 99.
             05  QYWFILEX-TSQA-TOLK-STATUS.
               10  QYWFILEX-TSQA-TOLK-RC
                                       PIC S9(4) COMP.
               10  QYWFILEX-TSQA-TOLK-FUNC
                                       PIC S9(4) COMP.
               10  QYWFILEX-TSQA-TOLK-FDBK
                                       PIC S9(4) COMP.
             05  FILLER                PIC X(9).
             05  FILLER                PIC X(1).
             05  QYWFILEX-TSQA-LOCK-SW PIC X(1).
               88  QYWFILEX-TSQA-LOCK-ON  VALUE "Y".
               88  QYWFILEX-TSQA-LOCK-OFF VALUE "N".
             05  QYWFILEX-TSQA-LOOP-SW PIC X(1).
               88  QYWFILEX-TSQA-LOOP-ON  VALUE "Y".
               88  QYWFILEX-TSQA-LOOP-OFF VALUE "N".
             05  FILLER                PIC S9(4) COMP.
             05  QYWFILEX-TSQA-LOC-DEST.
               10  QYWFILEX-TSQA-QYWLOC
                                       PIC X(8).
               10  QYWFILEX-TSQA-QYWDEST
                                       PIC X(65).
             05  QYWFILEX-TSQA-DDNAME  PIC X(8).
             05  FILLER                PIC X(3).
             05  FILLER                PIC X(256).
             05  QYWFILEX-TSQA-DELBYTE PIC X(1).
               88  QYWFILEX-TSQA-ACTIVE  VALUE X"00".
               88  QYWFILEX-TSQA-DELETED VALUE X"01".
             05  QYWFILEX-TSQA-ACTION  PIC X(1).
               88  QYWFILEX-TSQA-ACT-ERROR   VALUE "0".
               88  QYWFILEX-TSQA-ACT-WRITE   VALUE "1".
               88  QYWFILEX-TSQA-ACT-REWRITE VALUE "2".
             05  FILLER                PIC X(2).
             05  QYWFILEX-TSQA-NUMITEMS
                                       PIC S9(4) COMP.
             05  QYWFILEX-TSQA-TS-WRITE
                                       PIC S9(4) COMP.
             05  FILLER                PIC X(10).
             05  FILLER                PIC X(5).
             05  QYWFILEX-TSQA-MODCBF
                                       PIC X(1).
             05  QYWFILEX-TSQA-LAST-FIB
                                       USAGE IS POINTER.
             05  FILLER                PIC X(8).
             05  QYWFILEX-TSQA-TOVA-RC.
               10  QYWFILEX-TSQA-TOVA-RC1
                                       PIC S9(8) COMP.
               10  QYWFILEX-TSQA-TOVA-RC2
                                       PIC S9(8) COMP.
             05  FILLER                PIC X(31).
             05  QYWFILEX-TSQA-RESERVED1 
                                       PIC X(1).
             05  QYWFILEX-TSQA-RESERVED2
                                       PIC S9(9) COMP.
             05  QYWFILEX-TSQA-RESERVED3
                                       PIC S9(9) COMP.

       01  QYWFILEX-TSQM-CONTROL SYNC.
           03  QYWFILEX-TSQM-COMMON.
             05  QYWXCB-ID             PIC X(8).
               88  QYWXCB-ID-EYECATCHER 
                                       VALUE "UQKFHXCB".
             05  QYWFILEX-TSQM-NAME    PIC X(8).
             05  QYWFILEX-TSQM-PROGRAM PIC X(8).
             05  QYWFILEX-TSQM-ATTRIBUTES.
               10  QYWFILEX-TSQM-RECORD-ID.
                 15  QYWFILEX-TSQM-KEY-OFFSET
                                       PIC S9(8) COMP.
                 15  QYWFILEX-TSQM-KEYL
                                       PIC S9(8) COMP.
               10  QYWFILEX-TSQM-ACC-METH
                                       PIC X(1).
                 88  QYWFILEX-TSQM-TSMAIN-SER
                                       VALUE "1".
               10  QYWFILEX-TSQM-RECFM PIC X(1).
                 88  QYWFILEX-TSQM-FIXED VALUE "F".
                 88  QYWFILEX-TSQM-VARIABLE VALUE "V".
               10  QYWFILEX-TSQM-IOAPI PIC X(1).
                 88  QYWFILEX-TSQM-COBOL VALUE SPACE.
                 88  QYWFILEX-TSQM-EXEC VALUE "E".
                 88  QYWFILEX-TSQM-RS VALUE "A".
               10  FILLER              PIC X(1).
               10  QYWFILEX-TSQM-LRECL
                                       PIC S9(8) COMP.
             05  QYWFILEX-TSQM-OPEN-STATUS
                                       PIC X(2).
               88  QYWFILEX-TSQM-OPEN  VALUES ARE
                                       "I" "IO" "O" "EX".
               88  QYWFILEX-TSQM-INPUT
                                       VALUE "I".
               88  QYWFILEX-TSQM-I-O
                                       VALUE "IO".
               88  QYWFILEX-TSQM-OUTPUT
                                       VALUE "O".
               88  QYWFILEX-TSQM-EXTEND
                                       VALUE "EX".
               88  QYWFILEX-TSQM-CLOSED
                                       VALUE "C".
             05  FILLER                PIC X(2).
           03  QYWFILEX-TSQM-EXT.
             05  QYWFILEX-TSQM-OPEN-ID
                                       PIC S9(9) COMP.
             05  QYWFILEX-TSQM-USE-COUNT
                                       PIC S9(4) COMP.
             05  FILLER                PIC X(1).
             05  QYWFILEX-TSQM-VALIDATE
                                       PIC X(1).
               88  QYWFILEX-TSQM-VALID
                                       VALUE "Y".
               88  QYWFILEX-TSQM-NOT-VALID
                                       VALUE "N".
             05  FILLER                PIC 9(4) COMP.
             05  QYWFILEX-TSQM-ITEM
                                       PIC S9(4) COMP.
             05  FILLER                PIC S9(4) COMP.
             05  QYWFILEX-TSQM-LL
                                       PIC 9(4) COMP.
             05  QYWFILEX-TSQM-CURRENT PIC X(18).
             05  QYWFILEX-TSQM-REQUEST PIC X(8).
               88  QYWFILEX-TSQM-REQ-CLOSE
                                       VALUE "CLOSE".
               88  QYWFILEX-TSQM-REQ-DELETE
                                       VALUE "DELETE".
               88  QYWFILEX-TSQM-REQ-ENDBR
                                       VALUE "ENDBR".
               88  QYWFILEX-TSQM-REQ-OPENI
                                       VALUE "OPENI".
               88  QYWFILEX-TSQM-REQ-OPENIO
                                       VALUE "OPENIO".
               88  QYWFILEX-TSQM-REQ-OPENO
                                       VALUE "OPENO".
               88  QYWFILEX-TSQM-REQ-OPENX
                                       VALUE "OPENX".
               88  QYWFILEX-TSQM-REQ-READ
                                       VALUE "READ".
               88  QYWFILEX-TSQM-REQ-READNEXT
                                       VALUE "READNEXT".
               88  QYWFILEX-TSQM-REQ-READPREV
                                       VALUE "READPREV".
               88  QYWFILEX-TSQM-REQ-READU
                                       VALUE "READU".
               88  QYWFILEX-TSQM-REQ-START
                                       VALUE "START".
               88  QYWFILEX-TSQM-REQ-REWRITE
                                       VALUE "REWRITE".
               88  QYWFILEX-TSQM-REQ-UNLOCK
                                       VALUE "UNLOCK".
               88  QYWFILEX-TSQM-REQ-WRITE
                                       VALUE "WRITE".
             05  QYWFILEX-TSQM-RC      PIC 9(2).
               88  QYWFILEX-TSQM-ERR
                                       VALUES ARE 01 THRU 03
                                                  05 THRU 99.
             05  QYWFILEX-TSQM-TOLK-STATUS.
               10  QYWFILEX-TSQM-TOLK-RC
                                       PIC S9(4) COMP.
               10  QYWFILEX-TSQM-TOLK-FUNC
                                       PIC S9(4) COMP.
               10  QYWFILEX-TSQM-TOLK-FDBK
                                       PIC S9(4) COMP.
             05  FILLER                PIC X(9).
             05  FILLER                PIC X(1).
             05  QYWFILEX-TSQM-LOCK-SW PIC X(1).
               88  QYWFILEX-TSQM-LOCK-ON  VALUE "Y".
               88  QYWFILEX-TSQM-LOCK-OFF VALUE "N".
             05  QYWFILEX-TSQM-LOOP-SW PIC X(1).
               88  QYWFILEX-TSQM-LOOP-ON  VALUE "Y".
               88  QYWFILEX-TSQM-LOOP-OFF VALUE "N".
             05  FILLER                PIC S9(4) COMP.
             05  QYWFILEX-TSQM-LOC-DEST.
               10  QYWFILEX-TSQM-QYWLOC
                                       PIC X(8).
               10  QYWFILEX-TSQM-QYWDEST
                                       PIC X(65).
             05  QYWFILEX-TSQM-DDNAME  PIC X(8).
             05  FILLER                PIC X(3).
             05  FILLER                PIC X(256).
             05  QYWFILEX-TSQM-DELBYTE PIC X(1).
               88  QYWFILEX-TSQM-ACTIVE  VALUE X"00".
               88  QYWFILEX-TSQM-DELETED VALUE X"01".
             05  QYWFILEX-TSQM-ACTION  PIC X(1).
               88  QYWFILEX-TSQM-ACT-ERROR   VALUE "0".
               88  QYWFILEX-TSQM-ACT-WRITE   VALUE "1".
               88  QYWFILEX-TSQM-ACT-REWRITE VALUE "2".
             05  FILLER                PIC X(2).
             05  QYWFILEX-TSQM-NUMITEMS
                                       PIC S9(4) COMP.
             05  QYWFILEX-TSQM-TS-WRITE
                                       PIC S9(4) COMP.
             05  FILLER                PIC X(10).
             05  FILLER                PIC X(5).
             05  QYWFILEX-TSQM-MODCBF
                                       PIC X(1).
             05  QYWFILEX-TSQM-LAST-FIB
                                       USAGE IS POINTER.
             05  FILLER                PIC X(8).
             05  QYWFILEX-TSQM-TOVA-RC.
               10  QYWFILEX-TSQM-TOVA-RC1
                                       PIC S9(8) COMP.
               10  QYWFILEX-TSQM-TOVA-RC2
                                       PIC S9(8) COMP.
             05  FILLER                PIC X(31).
             05  QYWFILEX-TSQM-RESERVED1 
                                       PIC X(1).
             05  QYWFILEX-TSQM-RESERVED2
                                       PIC S9(9) COMP.
             05  QYWFILEX-TSQM-RESERVED3
                                       PIC S9(9) COMP.

       01  QYWFILEX-SPIN-CONTROL SYNC.
           03  QYWFILEX-SPIN-COMMON.
             05  QYWXCB-ID             PIC X(8).
               88  QYWXCB-ID-EYECATCHER 
                                       VALUE "UQKFHXCB".
             05  QYWFILEX-SPIN-NAME    PIC X(8).
             05  QYWFILEX-SPIN-PROGRAM PIC X(8).
             05  QYWFILEX-SPIN-ATTRIBUTES.
               10  QYWFILEX-SPIN-RECORD-ID.
                 15  QYWFILEX-SPIN-KEY-OFFSET
                                       PIC S9(8) COMP.
                 15  QYWFILEX-SPIN-KEYL
                                       PIC S9(8) COMP.
               10  QYWFILEX-SPIN-ACC-METH
                                       PIC X(1).
                 88  QYWFILEX-SPIN-SPOOL-IN
                                       VALUE "I".
               10  QYWFILEX-SPIN-RECFM PIC X(1).
                 88  QYWFILEX-SPIN-FIXED VALUE "F".
                 88  QYWFILEX-SPIN-VARIABLE VALUE "V".
               10  QYWFILEX-SPIN-IOAPI PIC X(1).
                 88  QYWFILEX-SPIN-COBOL VALUE SPACE.
                 88  QYWFILEX-SPIN-EXEC VALUE "E".
                 88  QYWFILEX-SPIN-RS VALUE "A".
               10  FILLER              PIC X(1).
               10  QYWFILEX-SPIN-LRECL
                                       PIC S9(8) COMP.
             05  QYWFILEX-SPIN-OPEN-STATUS
                                       PIC X(2).
               88  QYWFILEX-SPIN-OPEN  VALUES ARE
                                       "I" "IO" "O" "EX".
               88  QYWFILEX-SPIN-INPUT
                                       VALUE "I".
               88  QYWFILEX-SPIN-I-O
                                       VALUE "IO".
               88  QYWFILEX-SPIN-OUTPUT
                                       VALUE "O".
               88  QYWFILEX-SPIN-EXTEND
                                       VALUE "EX".
               88  QYWFILEX-SPIN-CLOSED
                                       VALUE "C".
             05  FILLER                PIC X(2).
           03  QYWFILEX-SPIN-EXT.
             05  QYWFILEX-SPIN-OPEN-ID
                                       PIC S9(9) COMP.
             05  QYWFILEX-SPIN-USE-COUNT
                                       PIC S9(4) COMP.
             05  FILLER                PIC X(1).
             05  QYWFILEX-SPIN-VALIDATE
                                       PIC X(1).
               88  QYWFILEX-SPIN-VALID
                                       VALUE "Y".
               88  QYWFILEX-SPIN-NOT-VALID
                                       VALUE "N".
             05  FILLER                PIC S9(9) COMP.
             05  QYWFILEX-SPIN-LL
                                       PIC 9(8) COMP.
             05  QYWFILEX-SPIN-CURRENT PIC X(18).
             05  QYWFILEX-SPIN-REQUEST PIC X(8).
               88  QYWFILEX-SPIN-REQ-CLOSE
                                       VALUE "CLOSE".
               88  QYWFILEX-SPIN-REQ-DELETE
                                       VALUE "DELETE".
               88  QYWFILEX-SPIN-REQ-ENDBR
                                       VALUE "ENDBR".
               88  QYWFILEX-SPIN-REQ-OPENI
                                       VALUE "OPENI".
               88  QYWFILEX-SPIN-REQ-OPENIO
                                       VALUE "OPENIO".
               88  QYWFILEX-SPIN-REQ-OPENO
                                       VALUE "OPENO".
               88  QYWFILEX-SPIN-REQ-OPENX
                                       VALUE "OPENX".
               88  QYWFILEX-SPIN-REQ-READ
                                       VALUE "READ".
               88  QYWFILEX-SPIN-REQ-READNEXT
                                       VALUE "READNEXT".
               88  QYWFILEX-SPIN-REQ-READPREV
                                       VALUE "READPREV".
               88  QYWFILEX-SPIN-REQ-READU
                                       VALUE "READU".
               88  QYWFILEX-SPIN-REQ-START
                                       VALUE "START".
               88  QYWFILEX-SPIN-REQ-REWRITE
                                       VALUE "REWRITE".
               88  QYWFILEX-SPIN-REQ-UNLOCK
                                       VALUE "UNLOCK".
               88  QYWFILEX-SPIN-REQ-WRITE
                                       VALUE "WRITE".
             05  QYWFILEX-SPIN-RC      PIC 9(2).
               88  QYWFILEX-SPIN-ERR
                                       VALUES ARE 01 THRU 03
                                                  05 THRU 99.
             05  QYWFILEX-SPIN-TOLK-STATUS.
               10  QYWFILEX-SPIN-TOLK-RC
                                       PIC S9(4) COMP.
               10  QYWFILEX-SPIN-TOLK-FUNC
                                       PIC S9(4) COMP.
               10  QYWFILEX-SPIN-TOLK-FDBK
                                       PIC S9(4) COMP.
             05  FILLER                PIC X(9).
             05  FILLER                PIC X(1).
             05  QYWFILEX-SPIN-LOCK-SW PIC X(1).
               88  QYWFILEX-SPIN-LOCK-ON  VALUE "Y".
               88  QYWFILEX-SPIN-LOCK-OFF VALUE "N".
             05  QYWFILEX-SPIN-LOOP-SW PIC X(1).
               88  QYWFILEX-SPIN-LOOP-ON  VALUE "Y".
               88  QYWFILEX-SPIN-LOOP-OFF VALUE "N".
             05  FILLER                PIC S9(4) COMP.
             05  QYWFILEX-SPIN-LOC-DEST.
               10  QYWFILEX-SPIN-QYWLOC
                                       PIC X(8).
               10  QYWFILEX-SPIN-QYWDEST
                                       PIC X(65).
             05  QYWFILEX-SPIN-DDNAME  PIC X(8).
             05  FILLER                PIC X(3).
             05  FILLER                PIC X(256).
             05  QYWFILEX-SPIN-NODEID  PIC X(8).
             05  QYWFILEX-SPIN-USERID  PIC X(8).
             05  QYWFILEX-SPIN-CLASS   PIC X(1).
             05  FILLER                         
                                       PIC X(1).
             05  FILLER                PIC X(5).
             05  QYWFILEX-SPIN-MODCBF
                                       PIC X(1).
             05  QYWFILEX-SPIN-LAST-FIB
                                       USAGE IS POINTER.
             05  QYWFILEX-SPIN-TOKEN
                                       PIC X(8).
             05  QYWFILEX-SPIN-TOVA-RC.
               10  QYWFILEX-SPIN-TOVA-RC1
                                       PIC S9(8) COMP.
               10  QYWFILEX-SPIN-TOVA-RC2
                                       PIC S9(8) COMP.
             05  FILLER                PIC X(31).
             05  QYWFILEX-SPIN-RESERVED1 
                                       PIC X(1).
             05  QYWFILEX-SPIN-RESERVED2
                                       PIC S9(9) COMP.
             05  QYWFILEX-SPIN-RESERVED3
                                       PIC S9(9) COMP.

       01  QYWFILEX-SPOUT-CONTROL SYNC.
           03  QYWFILEX-SPOUT-COMMON.
             05  QYWXCB-ID             PIC X(8).
               88  QYWXCB-ID-EYECATCHER 
                                       VALUE "UQKFHXCB".
             05  QYWFILEX-SPOUT-NAME   PIC X(8).
             05  QYWFILEX-SPOUT-PROGRAM 
                                       PIC X(8).
             05  QYWFILEX-SPOUT-ATTRIBUTES.
               10  QYWFILEX-SPOUT-RECORD-ID.
                 15  QYWFILEX-SPOUT-KEY-OFFSET
                                       PIC S9(8) COMP.
                 15  QYWFILEX-SPOUT-KEYL
                                       PIC S9(8) COMP.
               10  QYWFILEX-SPOUT-ACC-METH
                                       PIC X(1).
                 88  QYWFILEX-SPOUT-SPOOL-OUT
                                       VALUE "O".
               10  QYWFILEX-SPOUT-RECFM 
                                       PIC X(1).
                 88  QYWFILEX-SPOUT-FIXED VALUE "F".
                 88  QYWFILEX-SPOUT-VARIABLE VALUE "V".
               10  QYWFILEX-SPOUT-IOAPI 
                                       PIC X(1).
                 88  QYWFILEX-SPOUT-COBOL VALUE SPACE.
                 88  QYWFILEX-SPOUT-EXEC VALUE "E".
                 88  QYWFILEX-SPOUT-RS VALUE "A".
               10  FILLER              PIC X(1).
               10  QYWFILEX-SPOUT-LRECL
                                       PIC S9(8) COMP.
             05  QYWFILEX-SPOUT-OPEN-STATUS
                                       PIC X(2).
               88  QYWFILEX-SPOUT-OPEN VALUES ARE
                                       "I" "IO" "O" "EX".
               88  QYWFILEX-SPOUT-INPUT
                                       VALUE "I".
               88  QYWFILEX-SPOUT-I-O
                                       VALUE "IO".
               88  QYWFILEX-SPOUT-OUTPUT
                                       VALUE "O".
               88  QYWFILEX-SPOUT-EXTEND
                                       VALUE "EX".
               88  QYWFILEX-SPOUT-CLOSED
                                       VALUE "C".
             05  FILLER                PIC X(2).
           03  QYWFILEX-SPOUT-EXT.
             05  QYWFILEX-SPOUT-OPEN-ID
                                       PIC S9(9) COMP.
             05  QYWFILEX-SPOUT-USE-COUNT
                                       PIC S9(4) COMP.
             05  FILLER                PIC X(1).
             05  QYWFILEX-SPOUT-VALIDATE
                                       PIC X(1).
               88  QYWFILEX-SPOUT-VALID
                                       VALUE "Y".
               88  QYWFILEX-SPOUT-NOT-VALID
                                       VALUE "N".
             05  FILLER                PIC S9(9) COMP.
             05  QYWFILEX-SPOUT-LL
                                       PIC 9(8) COMP.
             05  QYWFILEX-SPOUT-CURRENT 
                                       PIC X(18).
             05  QYWFILEX-SPOUT-REQUEST 
                                       PIC X(8).
               88  QYWFILEX-SPOUT-REQ-CLOSE
                                       VALUE "CLOSE".
               88  QYWFILEX-SPOUT-REQ-DELETE
                                       VALUE "DELETE".
               88  QYWFILEX-SPOUT-REQ-ENDBR
                                       VALUE "ENDBR".
               88  QYWFILEX-SPOUT-REQ-OPENI
                                       VALUE "OPENI".
               88  QYWFILEX-SPOUT-REQ-OPENIO
                                       VALUE "OPENIO".
               88  QYWFILEX-SPOUT-REQ-OPENO
                                       VALUE "OPENO".
               88  QYWFILEX-SPOUT-REQ-OPENX
                                       VALUE "OPENX".
               88  QYWFILEX-SPOUT-REQ-READ
                                       VALUE "READ".
               88  QYWFILEX-SPOUT-REQ-READNEXT
                                       VALUE "READNEXT".
               88  QYWFILEX-SPOUT-REQ-READPREV
                                       VALUE "READPREV".
               88  QYWFILEX-SPOUT-REQ-READU
                                       VALUE "READU".
               88  QYWFILEX-SPOUT-REQ-START
                                       VALUE "START".
               88  QYWFILEX-SPOUT-REQ-REWRITE
                                       VALUE "REWRITE".
               88  QYWFILEX-SPOUT-REQ-UNLOCK
                                       VALUE "UNLOCK".
               88  QYWFILEX-SPOUT-REQ-WRITE
                                       VALUE "WRITE".
             05  QYWFILEX-SPOUT-RC     PIC 9(2).
               88  QYWFILEX-SPOUT-ERR
                                       VALUES ARE 01 THRU 03
                                                  05 THRU 99.
             05  QYWFILEX-SPOUT-TOLK-STATUS.
               10  QYWFILEX-SPOUT-TOLK-RC
                                       PIC S9(4) COMP.
               10  QYWFILEX-SPOUT-TOLK-FUNC
                                       PIC S9(4) COMP.
               10  QYWFILEX-SPOUT-TOLK-FDBK
                                       PIC S9(4) COMP.
             05  FILLER                PIC X(9).
             05  FILLER                PIC X(1).
             05  QYWFILEX-SPOUT-LOCK-SW 
                                       PIC X(1).
               88  QYWFILEX-SPOUT-LOCK-ON  VALUE "Y".
               88  QYWFILEX-SPOUT-LOCK-OFF VALUE "N".
             05  QYWFILEX-SPOUT-LOOP-SW 
                                       PIC X(1).
               88  QYWFILEX-SPOUT-LOOP-ON  VALUE "Y".
               88  QYWFILEX-SPOUT-LOOP-OFF VALUE "N".
             05  FILLER                PIC S9(4) COMP.
             05  QYWFILEX-SPOUT-LOC-DEST.
               10  QYWFILEX-SPOUT-QYWLOC
                                       PIC X(8).
               10  QYWFILEX-SPOUT-QYWDEST
                                       PIC X(65).
             05  QYWFILEX-SPOUT-DDNAME PIC X(8).
             05  FILLER                PIC X(3).
             05  FILLER                PIC X(256).
             05  QYWFILEX-SPOUT-NODEID PIC X(8).
             05  QYWFILEX-SPOUT-USERID PIC X(8).
             05  QYWFILEX-SPOUT-CLASS  PIC X(1).
             05  FILLER                         
                                       PIC X(1).
             05  FILLER                PIC X(5).
             05  QYWFILEX-SPOUT-MODCBF
                                       PIC X(1).
             05  QYWFILEX-SPOUT-LAST-FIB
                                       USAGE IS POINTER.
             05  QYWFILEX-SPOUT-TOKEN
                                       PIC X(8).
             05  QYWFILEX-SPOUT-TOVA-RC.
               10  QYWFILEX-SPOUT-TOVA-RC1
                                       PIC S9(8) COMP.
               10  QYWFILEX-SPOUT-TOVA-RC2
                                       PIC S9(8) COMP.
             05  FILLER                PIC X(31).
             05  QYWFILEX-SPOUT-RESERVED1 
                                       PIC X(1).
             05  QYWFILEX-SPOUT-RESERVED2
                                       PIC S9(9) COMP.
             05  QYWFILEX-SPOUT-RESERVED3
                                       PIC S9(9) COMP.
       01  QYWFILEI-TSQA-CONTROL SYNC.
           03  QYWFIB-ID               PIC X(8).
           03  QYWFILEI-TSQA-PROGRAM   PIC X(8).
           03  QYWFILEI-TSQA-OPEN-STATUS 
                                       PIC X(2).
             88  QYWFILEI-TSQA-OPEN    VALUES ARE
                                       "I" "IO" "O" "EX".
             88  QYWFILEI-TSQA-INPUT   VALUE "I".
             88  QYWFILEI-TSQA-I-O     VALUE "IO".
             88  QYWFILEI-TSQA-OUTPUT  VALUE "O".
             88  QYWFILEI-TSQA-EXTEND  VALUE "EX".
             88  QYWFILEI-TSQA-CLOSED  VALUE "C".
           03  QYWFILEI-TSQA-OPEN-ID
                                       PIC S9(9) COMP.
           03  QYWFILEI-TSQA-XCB-PTR
                                       USAGE IS POINTER.
           03  QYWFILEI-TSQA-FIB-PTR
                                       USAGE IS POINTER.
       01  QYWFILEI-TSQM-CONTROL SYNC.
           03  QYWFIB-ID               PIC X(8).
           03  QYWFILEI-TSQM-PROGRAM   PIC X(8).
           03  QYWFILEI-TSQM-OPEN-STATUS 
                                       PIC X(2).
             88  QYWFILEI-TSQM-OPEN    VALUES ARE
                                       "I" "IO" "O" "EX".
             88  QYWFILEI-TSQM-INPUT   VALUE "I".
             88  QYWFILEI-TSQM-I-O     VALUE "IO".
             88  QYWFILEI-TSQM-OUTPUT  VALUE "O".
             88  QYWFILEI-TSQM-EXTEND  VALUE "EX".
             88  QYWFILEI-TSQM-CLOSED  VALUE "C".
           03  QYWFILEI-TSQM-OPEN-ID
                                       PIC S9(9) COMP.
           03  QYWFILEI-TSQM-XCB-PTR
                                       USAGE IS POINTER.
           03  QYWFILEI-TSQM-FIB-PTR
                                       USAGE IS POINTER.
       01  QYWFILEI-SPIN-CONTROL SYNC.
           03  QYWFIB-ID               PIC X(8).
           03  QYWFILEI-SPIN-PROGRAM   PIC X(8).
           03  QYWFILEI-SPIN-OPEN-STATUS 
                                       PIC X(2).
             88  QYWFILEI-SPIN-OPEN    VALUES ARE
                                       "I" "IO" "O" "EX".
             88  QYWFILEI-SPIN-INPUT   VALUE "I".
             88  QYWFILEI-SPIN-I-O     VALUE "IO".
             88  QYWFILEI-SPIN-OUTPUT  VALUE "O".
             88  QYWFILEI-SPIN-EXTEND  VALUE "EX".
             88  QYWFILEI-SPIN-CLOSED  VALUE "C".
           03  QYWFILEI-SPIN-OPEN-ID
                                       PIC S9(9) COMP.
           03  QYWFILEI-SPIN-XCB-PTR
                                       USAGE IS POINTER.
           03  QYWFILEI-SPIN-FIB-PTR
                                       USAGE IS POINTER.
       01  QYWFILEI-SPOUT-CONTROL SYNC.
           03  QYWFIB-ID               PIC X(8).
           03  QYWFILEI-SPOUT-PROGRAM  PIC X(8).
           03  QYWFILEI-SPOUT-OPEN-STATUS 
                                       PIC X(2).
             88  QYWFILEI-SPOUT-OPEN   VALUES ARE
                                       "I" "IO" "O" "EX".
             88  QYWFILEI-SPOUT-INPUT  VALUE "I".
             88  QYWFILEI-SPOUT-I-O    VALUE "IO".
             88  QYWFILEI-SPOUT-OUTPUT VALUE "O".
             88  QYWFILEI-SPOUT-EXTEND VALUE "EX".
             88  QYWFILEI-SPOUT-CLOSED VALUE "C".
           03  QYWFILEI-SPOUT-OPEN-ID
                                       PIC S9(9) COMP.
           03  QYWFILEI-SPOUT-XCB-PTR
                                       USAGE IS POINTER.
           03  QYWFILEI-SPOUT-FIB-PTR
                                       USAGE IS POINTER.
       01  QYWLSSTACK.
           05  QYWLSSTACK-HEADER.
               10  QYWLSSTACK-HDR      PIC X(8).
               10  QYWLSSTACK-NEXT     USAGE POINTER.
               10  QYWLSSTACK-PREV     USAGE POINTER.
               10  QYWLSSTACK-CUR      PIC S9(9) COMP.
                   88  QYWLSSTACK-EMPTY  
                                       VALUE 0.
           05  QYWLSSTACK-DATA.
               10  QYWLSSTACK-ELEMENT  PIC X(1)
                                       OCCURS 4 TIMES.

       01  QYWPARMSTACK.
           05  QYWPARM-HEADER.
               10  QYWPARM-HDR         PIC X(8).
               10  QYWPARM-NEXT        USAGE POINTER.
               10  QYWPARM-PREVIOUS    USAGE POINTER.
               10  QYWPARM-CURRENT     PIC S9(9) COMP.
                   88  QYWPARM-EMPTY   VALUE 0.
           05  QYWPARM-DATA.
               10  QYWPARM-ELEMENT     USAGE POINTER
                                       OCCURS 1 TIMES.
       PROCEDURE DIVISION.
       QYWMAIN-PROCESS SECTION.
           PERFORM QYWCONTROL
           GOBACK.

       QYWBEGIN-PROCESSES SECTION.
           CONTINUE.

       QYWPROCESS-FIRST-MAP SECTION.
           SET QYWSEGM-SEGMENTED TO TRUE
           SET QYWRTS-FIRST-MAP-EXECUTE TO TRUE
           IF NOT QYWRTS-IN-XFER-MAP-SAVED AND
              NOT QYWRTS-IN-CONTEXT-SAVED
             SET QYWRTS-INIT-FIRST-MAP TO TRUE
             MOVE QYWAPP-MAP-GROUP TO QYWRTS-MAP-GROUP
             MOVE QYWAPP-HELP-MAP-GROUP TO QYWRTS-HELP-MAP-GROUP
             MOVE QYWRTS-TRANSACTION TO QYWRTS-TGT-TRANSACTION
             SET QYWRTS-FIRST-MAP TO TRUE
             MOVE QYWRTS-SET-MAP-CLEAR TO QYWMSR-FUNCTION-ID
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWMSR-REQUEST-BLOCK
                                   QYWMP-QYWM-1
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             MOVE QYWRTS-FORMAT-OUTPUT TO QYWMSR-FUNCTION-ID
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWMSR-REQUEST-BLOCK
                                   QYWMP-QYWM-1
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             CALL "UQKASADR" USING QYWMP-QYWM-1
                                   QYWRTS-XFER-MAP-PTR
             SET QYWRTS-XFER-WITH-MAP TO TRUE
             IF QYWRTS-IN-WSR-SAVED
               SET QYWRTS-WSR-SAVED TO TRUE
               CALL "UQKASADR" USING
                               QYWR-1
                               QYWRTS-DXFR-XFER-REC-PTR
               MOVE LENGTH OF QYWR-1
                 TO QYWRTS-DXFR-XFER-REC-LEN
             ELSE
               SET QYWRTS-DXFR-XFER-REC-PTR TO NULL
               MOVE ZERO TO QYWRTS-DXFR-XFER-REC-LEN
             END-IF
             GO TO QYWTERMINATE
           END-IF
           MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWMSR-REQUEST-BLOCK
                                 QYWMP-QYWM-1
           IF QYWRTS-TERMINATE
              GO TO QYWTERMINATE
           END-IF
           PERFORM UNTIL QYWRTS-EXECUTE
             SET QYWRTS-XFER-MAP-NOT-SAVED TO TRUE
             SET QYWRTS-WSR-NOT-SAVED TO TRUE
             MOVE QYWRTS-COMMIT TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             PERFORM QYWHANDLE-MSRREAD-REQUEST
             IF QYWMSR-FUNCTION-ID = QYWRTS-FORMAT-INPUT
               SET QYWMAP-EDIT-NOT-DONE OF QYWM-1 TO TRUE
             END-IF
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWMSR-REQUEST-BLOCK
                                   QYWMP-QYWM-1
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             EVALUATE TRUE
               WHEN QYWRTS-IN-OUTPUT-MSG-SAVED
                 PERFORM QYWHANDLE-RESEND-DATA-MAP
               WHEN QYWAID-HELP
                 PERFORM QYWHANDLE-HELP-REQUEST
               WHEN QYWRTS-IN-HELP-ACTIVE
                 PERFORM QYWHANDLE-RESEND-DATA-MAP
               WHEN OTHER
                 IF QYWAID-NO-BYPASS
                   IF QYWMNO-NO-ERROR
                     SET QYWMAP-NOT-SET-CLEARED OF QYWM-1
                       TO TRUE
                     PERFORM QYWEDIT-QYWM-1
                     SET QYWMAP-EDIT-DONE OF QYWM-1 TO TRUE
                     IF QYWMNO-ERROR
                       MOVE QYWRTS-SEND-UQKM01 TO QYWMSR-FUNCTION-ID
                     ELSE
                       MOVE QYWRTS-FORMAT-OUTPUT TO QYWMSR-FUNCTION-ID
                     END-IF
                   ELSE
                     MOVE QYWRTS-SEND-UQKM01 TO QYWMSR-FUNCTION-ID
                   END-IF
                   IF QYWMNO-ERROR OR QYWMNO-RE-CONVERSE
                     SET QYWRTS-1ST-MAP-EDIT-ERROR TO TRUE
                     CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                           QYWMSR-REQUEST-BLOCK
                                           QYWMP-QYWM-1
                     IF QYWRTS-TERMINATE
                       GO TO QYWTERMINATE
                     END-IF
                     IF QYWMNO-ERROR
                       SET QYWRTS-IN-OUTPUT-MSG-SAVED TO TRUE
                     END-IF
                     PERFORM QYWREFRESH-STORAGE
                   ELSE
                     SET QYWRTS-EXECUTE TO TRUE
                     SET QYWMAP-EDIT-DONE OF QYWM-1 TO TRUE
                   END-IF
                 ELSE
                   SET QYWRTS-EXECUTE TO TRUE
                   SET QYWMAP-EDIT-DONE OF QYWM-1 TO TRUE
                 END-IF
             END-EVALUATE
           END-PERFORM
           SET QYWSEGM-DEFINED TO TRUE.
       QYWP-4 SECTION.
           MOVE "ONL-MAIN" TO QYWRTS-PRC-NAME
           PERFORM QYWP-1
           IF QYWI-2 OF QYWM-1 > 0
             GO TO QYWCONDLBL-1
           END-IF
           GO TO QYWCONDLBL-2
           CONTINUE.
       QYWCONDLBL-1.
           PERFORM QYWP-2
           CONTINUE.
       QYWCONDLBL-2.
           MOVE "ONL-MAIN" TO QYWRTS-PRC-NAME
           MOVE 5 TO QYWRTS-PRC-NUM
           MOVE "ONLSUB" TO QYWPROGM
           SET QYWRTS-DYNAMIC-CALL TO TRUE
           SET QYWRTS-CALL-OSLINKAGE TO TRUE
           CALL QYWPROGM
                USING
                     REFERENCE QYWI-1 OF QYWM-1
                     REFERENCE QYWI-2 OF QYWM-1
             ON OVERFLOW
               PERFORM QYWCALL-ERROR
           END-CALL
           IF QYWRTS-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           SET QYWRTS-REFRESH-MAPS TO TRUE
           SET QYWHAST-OUTPUT-SELECTED
             OF QYWI-1 OF QYWIMAP-QYWM-1 TO TRUE
           SET QYWHAST-OUTPUT-SELECTED
             OF QYWI-2 OF QYWIMAP-QYWM-1 TO TRUE
           PERFORM QYWP-5
           CONTINUE.
       QYW-QYWP-4-X.
           EXIT.

       QYWFLOW-QYWP-4 SECTION.
           MOVE "ONL-MAIN" TO QYWRTS-PRC-NAME.
           PERFORM QYWSTACK-CLEAR.
           CONTINUE
           CONTINUE.
       QYWFLOW-QYWP-4-X.
           EXIT.

       QYWSTACKLS-QYWP-31 SECTION.
           MOVE 1 TO QYWPARM-CNT
           PERFORM QYWPARMSTACK-CHECK
           CALL "UQKASADR" USING
                    QYWMAIN-LSRECORD
                    QYWPARM-ELEMENT(QYWPARM-CURRENT)
           END-CALL.
       QYWSTACKLS-QYWP-31-X.
           EXIT.

       QYWP-31 SECTION.
           MOVE "ONL-LEAVE" TO QYWRTS-PRC-NAME
           PERFORM QYWSET-ADDRESS-QYWP-31
           MOVE 2 TO QYWI-18 OF QYWR-9
           MOVE "ONL-LEAVE" TO QYWRTS-PRC-NAME
           MOVE 8 TO QYWRTS-PRC-NUM
           MOVE "AUDIT" TO QYWPROGM
           SET QYWRTS-DYNAMIC-CALL TO TRUE
           SET QYWRTS-CALL-OSLINKAGE TO TRUE
           CALL QYWPROGM
                USING
                     REFERENCE QYWR-1
                     REFERENCE QYWI-18 OF QYWR-9
             ON OVERFLOW
               PERFORM QYWCALL-ERROR
           END-CALL
           IF QYWRTS-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           SET QYWRTS-REFRESH-MAPS TO TRUE
           MOVE "ONL-LEAVE" TO QYWRTS-PRC-NAME
           MOVE 9 TO QYWRTS-PRC-NUM
           MOVE "CREATX" TO QYWPROGM
           SET QYWRTS-DYNAMIC-CALL TO TRUE
           SET QYWRTS-CALL-OSLINKAGE TO TRUE
           CALL QYWPROGM
                USING
                     REFERENCE QYWR-1
             ON OVERFLOW
               PERFORM QYWCALL-ERROR
           END-CALL
           IF QYWRTS-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           SET QYWRTS-REFRESH-MAPS TO TRUE
           IF QYWI-2 OF QYWM-1 = 9
             GO TO QYWCONDLBL-3
           END-IF
           GO TO QYWCONDLBL-4
           CONTINUE.
       QYWCONDLBL-3.
           MOVE "ONLSUB" TO QYWRTS-DXFR-APPLID
           CALL "UQKASADR" USING
                           QYWR-1
                           QYWRTS-DXFR-XFER-REC-PTR
           MOVE LENGTH OF QYWR-1
             TO QYWRTS-DXFR-XFER-REC-LEN
           MOVE "ONL-LEAVE" TO QYWRTS-PRC-NAME
           MOVE 11 TO QYWRTS-PRC-NUM
           SET QYWRTS-DXFR TO TRUE
           SET QYWRTS-XFER-DXFR-TO-TVL TO TRUE
           GO TO QYWTERMINATE
           CONTINUE.
       QYWCONDLBL-4.
           MOVE "ONL-LEAVE" TO QYWRTS-PRC-NAME
           MOVE 13 TO QYWRTS-PRC-NUM
           MOVE "ONLSUB" TO QYWRTS-TGT-TRANSACTION
           CALL "UQKASADR" USING
                           QYWR-1
                           QYWRTS-DXFR-XFER-REC-PTR
           MOVE LENGTH OF QYWR-1
             TO QYWRTS-DXFR-XFER-REC-LEN
           SET QYWRTS-XFER-WITH-MAP TO TRUE
           MOVE "QYWM-1" TO QYWAPP-XFER-MAP
           SET QYWSEGM-SEGMENTED TO TRUE
           MOVE QYWRTS-FORMAT-OUTPUT TO QYWMSR-FUNCTION-ID
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                         QYWMSR-REQUEST-BLOCK
                                         QYWMP-QYWM-1
           IF QYWRTS-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           SET QYWRTS-XFER-DXFR-TO-TVL TO TRUE
           CALL "UQKASADR" USING
                           QYWMP-QYWM-1
                           QYWRTS-XFER-MAP-PTR
           MOVE QYWAPP-MAP-GROUP TO QYWRTS-MAP-GROUP
           MOVE QYWAPP-HELP-MAP-GROUP TO QYWRTS-HELP-MAP-GROUP
           GO TO QYWTERMINATE
           CONTINUE.
       QYW-QYWP-31-X.
           EXIT.

       QYWFLOW-QYWP-31 SECTION.
           MOVE "ONL-LEAVE" TO QYWRTS-PRC-NAME.
           PERFORM QYWSTACK-CLEAR.
           CONTINUE
           CONTINUE.
       QYWFLOW-QYWP-31-X.
           EXIT.

       QYWSTRUCTURE-FALLTHRU SECTION.
           SET QYWRTS-QYWCLOS TO TRUE
           GO TO QYWTERMINATE.
       QYWSTRUCTURE-FALLTHRU-X.
           EXIT.

       QYWP-3 SECTION.
           MOVE "CHKCUST" TO QYWRTS-PRC-NAME
           IF QYWI-1 OF QYWM-1 = " "
             MOVE 0 TO QYWI-2 OF QYWM-1
           CALL "UQKFXNUM" USING QYWI-2 OF QYWM-1(LENGTH OF QYWI-2 OF
            QYWM-1:1)
             SET QYWHAST-OUTPUT-SELECTED
               OF QYWI-2 OF QYWIMAP-QYWM-1 TO TRUE
           END-IF
           CONTINUE.
       QYW-QYWP-3-X.
           EXIT.

       QYWP-6 SECTION.
           MOVE "MON-ADD" TO QYWRTS-PRC-NAME
           PERFORM QYWADD-QYWP-6
           CONTINUE.
       QYW-QYWP-6-X.
           EXIT.

       QYWP-7 SECTION.
           MOVE "MON-CLOSE" TO QYWRTS-PRC-NAME
           PERFORM QYWCLOS-QYWP-7
           CONTINUE.
       QYW-QYWP-7-X.
           EXIT.

       QYWP-8 SECTION.
           MOVE "MON-DEL" TO QYWRTS-PRC-NAME
           PERFORM QYWDELT-QYWP-8
           CONTINUE.
       QYW-QYWP-8-X.
           EXIT.

       QYWP-9 SECTION.
           MOVE "MON-INQ" TO QYWRTS-PRC-NAME
           PERFORM QYWINQU-QYWP-9
           CONTINUE.
       QYW-QYWP-9-X.
           EXIT.

       QYWP-10 SECTION.
           MOVE "MON-REP" TO QYWRTS-PRC-NAME
           PERFORM QYWREPL-QYWP-10
           CONTINUE.
       QYW-QYWP-10-X.
           EXIT.

       QYWP-11 SECTION.
           MOVE "MON-SCAN" TO QYWRTS-PRC-NAME
           PERFORM QYWSCAN-QYWP-11
           CONTINUE.
       QYW-QYWP-11-X.
           EXIT.

       QYWP-12 SECTION.
           MOVE "MON-SCNB" TO QYWRTS-PRC-NAME
           PERFORM QYWSCNB-QYWP-12
           CONTINUE.
       QYW-QYWP-12-X.
           EXIT.

       QYWP-13 SECTION.
           MOVE "MON-UPD" TO QYWRTS-PRC-NAME
           PERFORM QYWUPDT-QYWP-13
           CONTINUE.
       QYW-QYWP-13-X.
           EXIT.

       QYWP-14 SECTION.
           MOVE "MONR-INQ" TO QYWRTS-PRC-NAME
           PERFORM QYWINQU-QYWP-14
           CONTINUE.
       QYW-QYWP-14-X.
           EXIT.

       QYWP-15 SECTION.
           MOVE "MONR-SCAN" TO QYWRTS-PRC-NAME
           PERFORM QYWSCAN-QYWP-15
           CONTINUE.
       QYW-QYWP-15-X.
           EXIT.

       QYWP-16 SECTION.
           MOVE "MONR-UPD" TO QYWRTS-PRC-NAME
           PERFORM QYWUPDT-QYWP-16
           CONTINUE.
       QYW-QYWP-16-X.
           EXIT.

       QYWP-5 SECTION.
           MOVE "ONL-FILES" TO QYWRTS-PRC-NAME
           PERFORM QYWP-6
           PERFORM QYWP-7
           PERFORM QYWP-8
           PERFORM QYWP-9
           PERFORM QYWP-10
           PERFORM QYWP-11
           PERFORM QYWP-12
           PERFORM QYWP-13
           PERFORM QYWP-14
           PERFORM QYWP-15
           PERFORM QYWP-16
           PERFORM QYWP-17
           PERFORM QYWP-18
           PERFORM QYWP-19
           PERFORM QYWP-20
           PERFORM QYWP-21
           PERFORM QYWP-22
           PERFORM QYWP-23
           PERFORM QYWP-24
           PERFORM QYWP-25
           PERFORM QYWP-26
           PERFORM QYWP-27
           PERFORM QYWP-28
           PERFORM QYWP-29
           PERFORM QYWP-30
           CONTINUE.
       QYW-QYWP-5-X.
           EXIT.

       QYWP-2 SECTION.
           MOVE "PRINT-REP" TO QYWRTS-PRC-NAME
           PERFORM QYWDISP-QYWP-2
           CONTINUE.
       QYW-QYWP-2-X.
           EXIT.

       QYWP-1 SECTION.
           MOVE "SHOW-MENU" TO QYWRTS-PRC-NAME
           PERFORM QYWCONV-QYWP-1
           CONTINUE.
       QYW-QYWP-1-X.
           EXIT.

       QYWP-27 SECTION.
           MOVE "SPI-CLOSE" TO QYWRTS-PRC-NAME
           PERFORM QYWCLOS-QYWP-27
           CONTINUE.
       QYW-QYWP-27-X.
           EXIT.

       QYWP-26 SECTION.
           MOVE "SPI-SCAN" TO QYWRTS-PRC-NAME
           PERFORM QYWSCAN-QYWP-26
           CONTINUE.
       QYW-QYWP-26-X.
           EXIT.

       QYWP-28 SECTION.
           MOVE "SPO-ADD" TO QYWRTS-PRC-NAME
           PERFORM QYWADD-QYWP-28
           CONTINUE.
       QYW-QYWP-28-X.
           EXIT.

       QYWP-29 SECTION.
           MOVE "TD-ADD" TO QYWRTS-PRC-NAME
           PERFORM QYWADD-QYWP-29
           CONTINUE.
       QYW-QYWP-29-X.
           EXIT.

       QYWP-30 SECTION.
           MOVE "TD-SCAN" TO QYWRTS-PRC-NAME
           PERFORM QYWSCAN-QYWP-30
           CONTINUE.
       QYW-QYWP-30-X.
           EXIT.

       QYWP-17 SECTION.
           MOVE "TS-ADD" TO QYWRTS-PRC-NAME
           PERFORM QYWADD-QYWP-17
           CONTINUE.
       QYW-QYWP-17-X.
           EXIT.

       QYWP-18 SECTION.
           MOVE "TS-CLOSE" TO QYWRTS-PRC-NAME
           PERFORM QYWCLOS-QYWP-18
           CONTINUE.
       QYW-QYWP-18-X.
           EXIT.

       QYWP-19 SECTION.
           MOVE "TS-DEL" TO QYWRTS-PRC-NAME
           PERFORM QYWDELT-QYWP-19
           CONTINUE.
       QYW-QYWP-19-X.
           EXIT.

       QYWP-20 SECTION.
           MOVE "TS-INQ" TO QYWRTS-PRC-NAME
           PERFORM QYWINQU-QYWP-20
           CONTINUE.
       QYW-QYWP-20-X.
           EXIT.

       QYWP-21 SECTION.
           MOVE "TS-REP" TO QYWRTS-PRC-NAME
           PERFORM QYWREPL-QYWP-21
           CONTINUE.
       QYW-QYWP-21-X.
           EXIT.

       QYWP-22 SECTION.
           MOVE "TS-SCAN" TO QYWRTS-PRC-NAME
           PERFORM QYWSCAN-QYWP-22
           CONTINUE.
       QYW-QYWP-22-X.
           EXIT.

       QYWP-23 SECTION.
           MOVE "TS-UPD" TO QYWRTS-PRC-NAME
           PERFORM QYWUPDT-QYWP-23
           CONTINUE.
       QYW-QYWP-23-X.
           EXIT.

       QYWP-24 SECTION.
           MOVE "TSL-ADD" TO QYWRTS-PRC-NAME
           PERFORM QYWADD-QYWP-24
           CONTINUE.
       QYW-QYWP-24-X.
           EXIT.

       QYWP-25 SECTION.
           MOVE "TSL-SCAN" TO QYWRTS-PRC-NAME
           PERFORM QYWSCAN-QYWP-25
           CONTINUE.
       QYW-QYWP-25-X.
           EXIT.

       QYWADD-QYWP-6 SECTION.
           MOVE "MON-ADD" TO QYWRTS-PRC-NAME
           MOVE "ADD" TO QYWRTS-PRC-OPT
           MOVE "MONREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-MONF-RC
           MOVE ZEROES TO QYWRT8
           PERFORM QYWOPEN-MONF
           IF NOT QYWFILEX-MONF-OPEN
             GO TO QYWIOPR-QYWP-6-END
           END-IF
           MOVE QYWI-8 OF QYWR-2 OF QYWRCD-QYWR-2-GP
             TO QYWBUF-MONF-KEY
           SET QYWFILEX-MONF-REQ-WRITE TO TRUE
           WRITE QYWBUF-MONF
             FROM QYWR-2
             OF QYWRCD-QYWR-2-GP
           IF QYWFILEX-MONF-RC = ZEROES
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-MONF-RC
           ELSE
             MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILEX-MONF-CONTROL
                                   QYWFILE-MONF-CONTROL
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-6-END.
           IF QYWSTA-MONF-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWADD-QYWP-6-X.
           EXIT.

       QYWCLOS-QYWP-7 SECTION.
           MOVE "MON-CLOSE" TO QYWRTS-PRC-NAME
           MOVE "CLOSE" TO QYWRTS-PRC-OPT
           MOVE "MONREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-MONF-RC
           MOVE ZEROES TO QYWRT8
           PERFORM QYWCLOSE-MONF-HARD
           CONTINUE.
       QYWIOPR-QYWP-7-END.
           IF QYWSTA-MONF-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWCLOS-QYWP-7-X.
           EXIT.

       QYWDELT-QYWP-8 SECTION.
           MOVE "MON-DEL" TO QYWRTS-PRC-NAME
           MOVE "DELETE" TO QYWRTS-PRC-OPT
           MOVE "MONREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-MONF-RC
           MOVE ZEROES TO QYWRT8
           PERFORM QYWOPEN-MONF
           IF NOT (QYWFILEX-MONF-REQ-READU
             AND QYWFILEX-MONF-CURRENT = "QYWR-2"
             AND QYWI-8 OF QYWR-2
              OF QYWRCD-QYWR-2-GP
             = QYWBUF-MONF-KEY
             AND QYWFILEX-MONF-TOLK-RC < 5)
             MOVE 57 TO QYWRTS-ERROR-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-ERROR-REQUEST-BLOCK
             GO TO QYWTERMINATE
           END-IF
           IF NOT QYWFILEX-MONF-OPEN
             GO TO QYWIOPR-QYWP-8-END
           END-IF
           SET QYWFILEX-MONF-REQ-DELETE TO TRUE
           DELETE QYWFILE-MONF
           IF QYWFILEX-MONF-RC = ZEROES
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-MONF-RC
           ELSE
             MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILEX-MONF-CONTROL
                                   QYWFILE-MONF-CONTROL
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-8-END.
           IF QYWSTA-MONF-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWDELT-QYWP-8-X.
           EXIT.

       QYWINQU-QYWP-9 SECTION.
           MOVE "MON-INQ" TO QYWRTS-PRC-NAME
           MOVE "INQUIRY" TO QYWRTS-PRC-OPT
           MOVE "MONREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-MONF-RC
           MOVE ZEROES TO QYWRT8
           PERFORM QYWOPEN-MONF
           IF NOT QYWFILEX-MONF-OPEN
             GO TO QYWIOPR-QYWP-9-END
           END-IF
           MOVE QYWI-8 OF QYWR-2 OF QYWRCD-QYWR-2-GP
             TO QYWBUF-MONF-KEY
           SET QYWFILEX-MONF-REQ-READ TO TRUE
           READ QYWFILE-MONF
             INTO QYWR-2
             OF QYWRCD-QYWR-2-GP 
             KEY IS QYWBUF-MONF-KEYG
           IF QYWFILEX-MONF-RC = ZEROES
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-MONF-RC
           ELSE
             MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILEX-MONF-CONTROL
                                   QYWFILE-MONF-CONTROL
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSTA-MONF-ERR
               GO TO QYWIOPR-QYWP-9-END
             END-IF
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-9-END.
           IF QYWSTA-MONF-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWINQU-QYWP-9-X.
           EXIT.

       QYWREPL-QYWP-10 SECTION.
           MOVE "MON-REP" TO QYWRTS-PRC-NAME
           MOVE "REPLACE" TO QYWRTS-PRC-OPT
           MOVE "MONREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-MONF-RC
           MOVE ZEROES TO QYWRT8
           PERFORM QYWOPEN-MONF
           IF NOT (QYWFILEX-MONF-REQ-READU
             AND QYWFILEX-MONF-CURRENT = "QYWR-2"
             AND QYWI-8 OF QYWR-2
              OF QYWRCD-QYWR-2-GP
             = QYWBUF-MONF-KEY
             AND QYWFILEX-MONF-TOLK-RC < 5)
             MOVE 14 TO QYWRTS-ERROR-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-ERROR-REQUEST-BLOCK
             GO TO QYWTERMINATE
           END-IF
           IF NOT QYWFILEX-MONF-OPEN
             GO TO QYWIOPR-QYWP-10-END
           END-IF
           SET QYWFILEX-MONF-REQ-REWRITE TO TRUE
           REWRITE QYWBUF-MONF
             FROM QYWR-2
             OF QYWRCD-QYWR-2-GP
           IF QYWFILEX-MONF-RC = ZEROES
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-MONF-RC
           ELSE
             MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILEX-MONF-CONTROL
                                   QYWFILE-MONF-CONTROL
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-10-END.
           IF QYWSTA-MONF-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWREPL-QYWP-10-X.
           EXIT.

       QYWSCAN-QYWP-11 SECTION.
           MOVE "MON-SCAN" TO QYWRTS-PRC-NAME
           MOVE "SCAN" TO QYWRTS-PRC-OPT
           MOVE "MONREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-MONF-RC
           MOVE ZEROES TO QYWRT8
           PERFORM QYWOPEN-MONF
           IF NOT QYWFILEX-MONF-OPEN
             GO TO QYWIOPR-QYWP-11-END
           END-IF
           IF QYWFILEX-MONF-REQ-WRITE
             SET QYWFILEX-MONF-REQ-START TO TRUE
             START QYWFILE-MONF 
               KEY > QYWBUF-MONF-KEYG
             IF QYWFILEX-MONF-RC = ZEROES
               MOVE ZEROES TO QYWRT8
               MOVE ZEROES TO QYWSTA-MONF-RC
             ELSE
               MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-REQUEST-BLOCK
                                     QYWFILEX-MONF-CONTROL
                                     QYWFILE-MONF-CONTROL
               IF QYWRTS-TERMINATE
                 GO TO QYWTERMINATE
               END-IF
               IF QYWSTA-MONF-ERR
                 GO TO QYWIOPR-QYWP-11-END
               END-IF
             END-IF
           END-IF
           SET QYWFILEX-MONF-REQ-READNEXT TO TRUE
           READ QYWFILE-MONF NEXT RECORD
             INTO QYWR-2
             OF QYWRCD-QYWR-2-GP 
           IF QYWFILEX-MONF-RC = ZEROES
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-MONF-RC
           ELSE
             MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILEX-MONF-CONTROL
                                   QYWFILE-MONF-CONTROL
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSTA-MONF-ERR
               GO TO QYWIOPR-QYWP-11-END
             END-IF
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-11-END.
           IF QYWSTA-MONF-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWSCAN-QYWP-11-X.
           EXIT.

       QYWSCNB-QYWP-12 SECTION.
           MOVE "MON-SCNB" TO QYWRTS-PRC-NAME
           MOVE "SCANBACK" TO QYWRTS-PRC-OPT
           MOVE "MONREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-MONF-RC
           MOVE ZEROES TO QYWRT8
           PERFORM QYWOPEN-MONF
           IF NOT QYWFILEX-MONF-OPEN
             GO TO QYWIOPR-QYWP-12-END
           END-IF
           IF (QYWFILEX-MONF-REQ-OPENIO
             OR QYWFILEX-MONF-REQ-OPENI)
             MOVE HIGH-VALUES
               TO QYWBUF-MONF-KEYG
             SET QYWFILEX-MONF-REQ-START TO TRUE
             START QYWFILE-MONF
               KEY <= QYWBUF-MONF-KEYG
             IF QYWFILEX-MONF-RC = ZEROES
               MOVE ZEROES TO QYWRT8
               MOVE ZEROES TO QYWSTA-MONF-RC
             ELSE
               MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-REQUEST-BLOCK
                                     QYWFILEX-MONF-CONTROL
                                     QYWFILE-MONF-CONTROL
               IF QYWRTS-TERMINATE
                 GO TO QYWTERMINATE
               END-IF
               IF QYWSTA-MONF-ERR
                 GO TO QYWIOPR-QYWP-12-END
               END-IF
             END-IF
           END-IF
           IF QYWFILEX-MONF-REQ-WRITE
             SET QYWFILEX-MONF-REQ-START TO TRUE
             START QYWFILE-MONF
               KEY < QYWBUF-MONF-KEYG
           ELSE
             IF QYWFILEX-MONF-REQ-READNEXT
               IF QYWFILEX-MONF-RC NOT = 10
                 SET QYWFILEX-MONF-REQ-READPREV TO TRUE
                 START QYWFILE-MONF
                   KEY = QYWBUF-MONF-KEYG
                 READ QYWFILE-MONF PREVIOUS
                   INTO QYWR-2
                   OF QYWRCD-QYWR-2-GP
               ELSE
                 MOVE HIGH-VALUES
                   TO QYWBUF-MONF-KEYG
                 SET QYWFILEX-MONF-REQ-START TO TRUE
                 START QYWFILE-MONF
                   KEY <= QYWBUF-MONF-KEYG
               END-IF
             END-IF
           END-IF
           IF QYWFILEX-MONF-RC = ZEROES
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-MONF-RC
           ELSE
             MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILEX-MONF-CONTROL
                                   QYWFILE-MONF-CONTROL
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSTA-MONF-ERR
               GO TO QYWIOPR-QYWP-12-END
             END-IF
           END-IF
           SET QYWFILEX-MONF-REQ-READPREV TO TRUE
           READ QYWFILE-MONF PREVIOUS
             INTO QYWR-2
             OF QYWRCD-QYWR-2-GP
           IF QYWFILEX-MONF-RC = ZEROES
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-MONF-RC
           ELSE
             MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILEX-MONF-CONTROL
                                   QYWFILE-MONF-CONTROL
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSTA-MONF-ERR
               GO TO QYWIOPR-QYWP-12-END
             END-IF
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-12-END.
           IF QYWSTA-MONF-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWSCNB-QYWP-12-X.
           EXIT.

       QYWUPDT-QYWP-13 SECTION.
           MOVE "MON-UPD" TO QYWRTS-PRC-NAME
           MOVE "UPDATE" TO QYWRTS-PRC-OPT
           MOVE "MONREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-MONF-RC
           MOVE ZEROES TO QYWRT8
           PERFORM QYWOPEN-MONF
           IF NOT QYWFILEX-MONF-OPEN
             GO TO QYWIOPR-QYWP-13-END
           END-IF
           MOVE QYWI-8 OF QYWR-2 OF QYWRCD-QYWR-2-GP
             TO QYWBUF-MONF-KEY
           SET QYWFILEX-MONF-REQ-READU TO TRUE
           READ QYWFILE-MONF
             INTO QYWR-2
             OF QYWRCD-QYWR-2-GP
             KEY IS QYWBUF-MONF-KEYG
           MOVE "QYWR-2" TO QYWFILEX-MONF-CURRENT
           IF QYWFILEX-MONF-RC = ZEROES
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-MONF-RC
           ELSE
             MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILEX-MONF-CONTROL
                                   QYWFILE-MONF-CONTROL
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSTA-MONF-ERR
               GO TO QYWIOPR-QYWP-13-END
             END-IF
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-13-END.
           IF QYWSTA-MONF-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWUPDT-QYWP-13-X.
           EXIT.

       QYWINQU-QYWP-14 SECTION.
           MOVE "MONR-INQ" TO QYWRTS-PRC-NAME
           MOVE "INQUIRY" TO QYWRTS-PRC-OPT
           MOVE "MONREL" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-MONR-RC
           MOVE ZEROES TO QYWRT8
           PERFORM QYWOPEN-MONR
           IF NOT QYWFILEX-MONR-OPEN
             GO TO QYWIOPR-QYWP-14-END
           END-IF
           MOVE QYWI-10 OF QYWR-3
             TO QYWFILEX-MONR-REL-KEY
           SET QYWFILEX-MONR-REQ-READ TO TRUE
           READ QYWFILE-MONR
             INTO QYWR-3
             OF QYWRCD-QYWR-3-GP 
           IF QYWFILEX-MONR-RC = ZEROES
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-MONR-RC
           ELSE
             MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILEX-MONR-CONTROL
                                   QYWFILE-MONR-CONTROL
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSTA-MONR-ERR
               GO TO QYWIOPR-QYWP-14-END
             END-IF
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-14-END.
           IF QYWSTA-MONR-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWINQU-QYWP-14-X.
           EXIT.

       QYWSCAN-QYWP-15 SECTION.
           MOVE "MONR-SCAN" TO QYWRTS-PRC-NAME
           MOVE "SCAN" TO QYWRTS-PRC-OPT
           MOVE "MONREL" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-MONR-RC
           MOVE ZEROES TO QYWRT8
           PERFORM QYWOPEN-MONR
           IF NOT QYWFILEX-MONR-OPEN
             GO TO QYWIOPR-QYWP-15-END
           END-IF
           IF QYWFILEX-MONR-REQ-WRITE
             SET QYWFILEX-MONR-REQ-START TO TRUE
             START QYWFILE-MONR 
               KEY > QYWFILEX-MONR-REL-KEY
             IF QYWFILEX-MONR-RC = ZEROES
               MOVE ZEROES TO QYWRT8
               MOVE ZEROES TO QYWSTA-MONR-RC
             ELSE
               MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-REQUEST-BLOCK
                                     QYWFILEX-MONR-CONTROL
                                     QYWFILE-MONR-CONTROL
               IF QYWRTS-TERMINATE
                 GO TO QYWTERMINATE
               END-IF
               IF QYWSTA-MONR-ERR
                 GO TO QYWIOPR-QYWP-15-END
               END-IF
             END-IF
           END-IF
           SET QYWFILEX-MONR-REQ-READNEXT TO TRUE
           READ QYWFILE-MONR NEXT RECORD
             INTO QYWR-3
             OF QYWRCD-QYWR-3-GP 
           IF QYWFILEX-MONR-RC = ZEROES
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-MONR-RC
           ELSE
             MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILEX-MONR-CONTROL
                                   QYWFILE-MONR-CONTROL
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSTA-MONR-ERR
               GO TO QYWIOPR-QYWP-15-END
             END-IF
           END-IF
           MOVE QYWFILEX-MONR-REL-KEY
             TO QYWI-10 OF QYWR-3
           CONTINUE.
       QYWIOPR-QYWP-15-END.
           IF QYWSTA-MONR-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWSCAN-QYWP-15-X.
           EXIT.

       QYWUPDT-QYWP-16 SECTION.
           MOVE "MONR-UPD" TO QYWRTS-PRC-NAME
           MOVE "UPDATE" TO QYWRTS-PRC-OPT
           MOVE "MONREL" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-MONR-RC
           MOVE ZEROES TO QYWRT8
           PERFORM QYWOPEN-MONR
           IF NOT QYWFILEX-MONR-OPEN
             GO TO QYWIOPR-QYWP-16-END
           END-IF
           MOVE QYWI-10 OF QYWR-3
             TO QYWFILEX-MONR-REL-KEY
           SET QYWFILEX-MONR-REQ-READU TO TRUE
           READ QYWFILE-MONR
             INTO QYWR-3
             OF QYWRCD-QYWR-3-GP
           MOVE "QYWR-3" TO QYWFILEX-MONR-CURRENT
           IF QYWFILEX-MONR-RC = ZEROES
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-MONR-RC
           ELSE
             MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILEX-MONR-CONTROL
                                   QYWFILE-MONR-CONTROL
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSTA-MONR-ERR
               GO TO QYWIOPR-QYWP-16-END
             END-IF
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-16-END.
           IF QYWSTA-MONR-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWUPDT-QYWP-16-X.
           EXIT.

       QYWDISP-QYWP-2 SECTION.
           MOVE "PRINT-REP" TO QYWRTS-PRC-NAME
           MOVE "DISPLAY" TO QYWRTS-PRC-OPT
           MOVE "REPORT" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           SET QYWRTS-DISPLAY TO TRUE
           SET QYWMSR-FORMAT-PRINT TO TRUE
           SET QYWMSR-USE-SEQ-FILE TO TRUE
           SET QYWMSR-DEST-PCB TO NULL
           MOVE SPACES TO QYWMSR-DEST-NAME
           MOVE QYWDESTP TO QYWMSR-QYWDESTP-NAME
           MOVE QYWRTS-FOLD-STRING TO QYWRTS-FLD-SVCS-NUM
           SET QYWRTS-FLD-TYPE-SCHA TO TRUE
           MOVE 65 TO QYWRTS-FLD-BYTES
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-FLD-REQUEST-BLOCK
                                 QYWMSR-QYWDESTP-NAME
           END-CALL
           CALL QYWAPP-MSP-PROGRAM USING QYWMSR-REQUEST-BLOCK
                                     QYWMP-QYWM-2
           IF QYWRTS-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           SET QYWMNO-NO-ERROR TO TRUE
           SET QYWMSG-SPACES   TO TRUE
           CONTINUE.
           CONTINUE.
       QYWDISP-QYWP-2-X.
           EXIT.

       QYWCONV-QYWP-1 SECTION.
           MOVE "SHOW-MENU" TO QYWRTS-PRC-NAME
           MOVE "CONVERSE" TO QYWRTS-PRC-OPT
           MOVE "MENU" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           IF NOT QYWPARM-EMPTY
               MOVE QYWRTS-ERROR TO QYWRTS-ERROR-SVCS-NUM
               MOVE 0265 TO QYWRTS-ERROR-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-ERROR-REQUEST-BLOCK
               GO TO QYWTERMINATE
           END-IF
           SET QYWRTS-CONVERSE TO TRUE
           MOVE QYWRTS-FORMAT-OUTPUT TO QYWMSR-FUNCTION-ID
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWMSR-REQUEST-BLOCK
                                 QYWMP-QYWM-1
           IF QYWRTS-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           PERFORM QYWREFRESH-STORAGE
           SET QYWRTS-CONVERSE-EXECUTE TO TRUE
           PERFORM UNTIL QYWRTS-EXECUTE
             MOVE QYWRTS-COMMIT TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                             QYWRTS-REQUEST-BLOCK
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             PERFORM QYWHANDLE-MSRREAD-REQUEST
             IF QYWMSR-FUNCTION-ID = QYWRTS-FORMAT-INPUT
               SET QYWMAP-EDIT-NOT-DONE OF QYWM-1 TO TRUE
             END-IF
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWMSR-REQUEST-BLOCK
                                   QYWMP-QYWM-1
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             EVALUATE TRUE
               WHEN QYWRTS-IN-OUTPUT-MSG-SAVED
                 PERFORM QYWHANDLE-RESEND-DATA-MAP
               WHEN QYWAID-HELP
                 PERFORM QYWHANDLE-HELP-REQUEST
               WHEN QYWRTS-IN-HELP-ACTIVE
                 PERFORM QYWHANDLE-RESEND-DATA-MAP
               WHEN OTHER
                 IF QYWAID-NO-BYPASS
                   IF QYWMNO-NO-ERROR
                     SET QYWMAP-NOT-SET-CLEARED OF QYWM-1
                       TO TRUE
                     PERFORM QYWEDIT-QYWM-1
                     IF QYWFLO-YES
                       SET QYWRTS-EXECUTE TO TRUE
                       SET QYWMAP-EDIT-DONE OF QYWM-1
                         TO TRUE
                       SET QYWSEGM-DEFINED TO TRUE
                       SET QYWRTS-CTL-REQUEST-NULL TO TRUE
                       SET QYWRTS-CONTEXT-NOT-SAVED TO TRUE
                       GO TO QYWCONV-QYWP-1-X
                     END-IF
                     SET QYWMAP-EDIT-DONE OF QYWM-1
                       TO TRUE
                     IF QYWMNO-ERROR
                       MOVE QYWRTS-SEND-UQKM01 TO QYWMSR-FUNCTION-ID
                     ELSE
                       IF QYWMNO-RE-CONVERSE
                         MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID
                       ELSE
                         MOVE QYWRTS-FORMAT-OUTPUT TO QYWMSR-FUNCTION-ID
                       END-IF
                     END-IF
                   ELSE
                     MOVE QYWRTS-SEND-UQKM01 TO QYWMSR-FUNCTION-ID
                   END-IF
                   IF QYWMNO-ERROR OR QYWMNO-RE-CONVERSE
                     CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                           QYWMSR-REQUEST-BLOCK
                                           QYWMP-QYWM-1
                     IF QYWRTS-TERMINATE
                       GO TO QYWTERMINATE
                     END-IF
                     IF QYWMNO-ERROR
                       SET QYWRTS-IN-OUTPUT-MSG-SAVED TO TRUE
                     END-IF
                     PERFORM QYWREFRESH-STORAGE
                   ELSE
                     SET QYWRTS-EXECUTE TO TRUE
                     SET QYWMAP-EDIT-DONE OF QYWM-1
                       TO TRUE
                   END-IF
                 ELSE
                   SET QYWRTS-EXECUTE TO TRUE
                   SET QYWMAP-EDIT-DONE OF QYWM-1
                     TO TRUE
                 END-IF
             END-EVALUATE
           END-PERFORM
           SET QYWSEGM-DEFINED TO TRUE
           SET QYWRTS-CTL-REQUEST-NULL TO TRUE
           SET QYWRTS-CONTEXT-NOT-SAVED TO TRUE
           CONTINUE.
       QYWCONV-QYWP-1-X.
           EXIT.

       QYWCLOS-QYWP-27 SECTION.
           MOVE "SPI-CLOSE" TO QYWRTS-PRC-NAME
           MOVE "CLOSE" TO QYWRTS-PRC-OPT
           MOVE "SPIREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-SPIN-RC
           MOVE ZEROES TO QYWRT8
           IF QYWFILE-SPIN-FIB-PTR = NULL
             PERFORM QYWOPENXCB-SPIN
           END-IF
           PERFORM QYWCLOSE-SPIN-HARD
           CONTINUE.
       QYWIOPR-QYWP-27-END.
           IF QYWSTA-SPIN-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWCLOS-QYWP-27-X.
           EXIT.

       QYWSCAN-QYWP-26 SECTION.
           MOVE "SPI-SCAN" TO QYWRTS-PRC-NAME
           MOVE "SCAN" TO QYWRTS-PRC-OPT
           MOVE "SPIREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-SPIN-RC
           MOVE ZEROES TO QYWRT8
           PERFORM QYWOPEN-SPIN
           IF NOT QYWFILEX-SPIN-OPEN
             GO TO QYWIOPR-QYWP-26-END
           END-IF
           SET QYWFILEX-SPIN-REQ-READ TO TRUE
             EXEC TOVA SPOOLREAD
             TOKEN(QYWFILEX-SPIN-TOKEN)
             MAXFLENGTH(QYWFILEX-SPIN-LRECL)
             TOFLENGTH(QYWFILEX-SPIN-LL)
             INTO(QYWR-6)
             RESP(QYWFILEX-SPIN-TOVA-RC1)
             RESP2(QYWFILEX-SPIN-TOVA-RC2)
           END-EXEC
           IF ZUVRESP = KZBRESP(NORMAL)
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-SPIN-RC
           ELSE
             MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILE-SPIN-CONTROL
             IF QYWRTS-TERMINATE
             AND QYWCTL-NOT-IN-QYWTERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSTA-SPIN-ERR
               GO TO QYWIOPR-QYWP-26-END
             END-IF
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-26-END.
           IF QYWSTA-SPIN-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWSCAN-QYWP-26-X.
           EXIT.

       QYWADD-QYWP-28 SECTION.
           MOVE "SPO-ADD" TO QYWRTS-PRC-NAME
           MOVE "ADD" TO QYWRTS-PRC-OPT
           MOVE "SPOREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-SPOUT-RC
           MOVE ZEROES TO QYWRT8
           PERFORM QYWOPEN-SPOUT
           IF NOT QYWFILEX-SPOUT-OPEN
             GO TO QYWIOPR-QYWP-28-END
           END-IF
           MOVE QYWFILEX-SPOUT-LRECL
             TO QYWFILEX-SPOUT-LL
           SET QYWFILEX-SPOUT-REQ-WRITE TO TRUE
           EXEC TOVA SPOOLWRITE
             TOKEN(QYWFILEX-SPOUT-TOKEN)
             FLENGTH(QYWFILEX-SPOUT-LL)
             FROM(QYWR-7)
             RESP(QYWFILEX-SPOUT-TOVA-RC1)
             RESP2(QYWFILEX-SPOUT-TOVA-RC2)
           END-EXEC
           IF ZUVRESP = KZBRESP(NORMAL)
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-SPOUT-RC
           ELSE
             MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILE-SPOUT-CONTROL
             IF QYWRTS-TERMINATE
             AND QYWCTL-NOT-IN-QYWTERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSTA-SPOUT-ERR
               GO TO QYWIOPR-QYWP-28-END
             END-IF
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-28-END.
           IF QYWSTA-SPOUT-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWADD-QYWP-28-X.
           EXIT.

       QYWADD-QYWP-29 SECTION.
           MOVE "TD-ADD" TO QYWRTS-PRC-NAME
           MOVE "ADD" TO QYWRTS-PRC-OPT
           MOVE "TDREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-TDQ-RC
           MOVE QYWFILE-TDQ-LRECL TO QYWWORK-TDQ-LENGTH
           EXEC TOVA WRITEQ TD
             QUEUE(QYWFILE-TDQ-QYWDEST-FLD)
             FROM(QYWR-8)
             LENGTH(QYWWORK-TDQ-LENGTH)
           END-EXEC
           IF ZUVRESP = KZBRESP(NORMAL)
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-TDQ-RC
           ELSE
             MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILE-TDQ-CONTROL
             IF QYWRTS-TERMINATE
             AND QYWCTL-NOT-IN-QYWTERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSTA-TDQ-ERR
               GO TO QYWIOPR-QYWP-29-END
             END-IF
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-29-END.
           IF QYWSTA-TDQ-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWADD-QYWP-29-X.
           EXIT.

       QYWSCAN-QYWP-30 SECTION.
           MOVE "TD-SCAN" TO QYWRTS-PRC-NAME
           MOVE "SCAN" TO QYWRTS-PRC-OPT
           MOVE "TDREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-TDQ-RC
           MOVE QYWFILE-TDQ-LRECL TO QYWWORK-TDQ-LENGTH
           EXEC TOVA READQ TD
             QUEUE(QYWFILE-TDQ-QYWDEST-FLD)
             INTO(QYWR-8)
             LENGTH(QYWWORK-TDQ-LENGTH)
           END-EXEC
           IF ZUVRESP = KZBRESP(NORMAL)
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-TDQ-RC
           ELSE
             MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILE-TDQ-CONTROL
             IF QYWRTS-TERMINATE
             AND QYWCTL-NOT-IN-QYWTERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSTA-TDQ-ERR
               GO TO QYWIOPR-QYWP-30-END
             END-IF
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-30-END.
           IF QYWSTA-TDQ-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWSCAN-QYWP-30-X.
           EXIT.

       QYWADD-QYWP-17 SECTION.
           MOVE "TS-ADD" TO QYWRTS-PRC-NAME
           MOVE "ADD" TO QYWRTS-PRC-OPT
           MOVE "TSREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-TSQA-RC
           PERFORM QYWOPEN-TSQA
           IF NOT QYWFILEX-TSQA-OPEN
             GO TO QYWIOPR-QYWP-17-END
           END-IF
           SET QYWFILEX-TSQA-REQ-WRITE TO TRUE
           IF QYWI-12 OF QYWR-4 > 32767
             MOVE KZBRESP(EOF) TO QYWFILEX-TSQA-TOVA-RC1
             MOVE 9999 TO QYWFILEX-TSQA-TOVA-RC2
             MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILE-TSQA-CONTROL
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSTA-TSQA-ERR
               GO TO QYWIOPR-QYWP-17-END
             END-IF
           END-IF
           IF QYWI-12 OF QYWR-4 = 0
             MOVE KZBRESP(ITEMERR) TO QYWFILEX-TSQA-TOVA-RC1
             MOVE 9999 TO QYWFILEX-TSQA-TOVA-RC2
             MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILE-TSQA-CONTROL
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSTA-TSQA-ERR
               GO TO QYWIOPR-QYWP-17-END
             END-IF
           END-IF
           IF QYWI-12 OF QYWR-4
             > QYWFILEX-TSQA-NUMITEMS
             SET QYWFILEX-TSQA-ACT-WRITE TO TRUE
           ELSE
             SET QYWFILEX-TSQA-ACT-REWRITE TO TRUE
           END-IF
           IF QYWFILEX-TSQA-ACT-WRITE
             COMPUTE QYWFILEX-TSQA-TS-WRITE
                   = QYWI-12 OF QYWR-4
                   - QYWFILEX-TSQA-NUMITEMS
                   - 1
             IF QYWFILEX-TSQA-TS-WRITE > ZERO
               SET QYWFILEX-TSQA-DELETED TO TRUE
               MOVE 1 TO QYWFILEX-TSQA-LL
               COMPUTE QYWFILEX-TSQA-ITEM
                     = QYWFILEX-TSQA-NUMITEMS
                     + 1
               PERFORM QYWFILEX-TSQA-TS-WRITE TIMES
               SET QYWFILEX-TSQA-REQ-WRITE TO TRUE
               EXEC TOVA WRITEQ TS
                 QUEUE(QYWFILEX-TSQA-QYWDEST)
                 FROM(QYWFILEX-TSQA-DELBYTE)
                 AUXILIARY
                 ITEM(QYWFILEX-TSQA-ITEM)
                 LENGTH(QYWFILEX-TSQA-LL)
                 NOSUSPEND
                 RESP(QYWFILEX-TSQA-TOVA-RC1)
                 RESP2(QYWFILEX-TSQA-TOVA-RC2)
               END-EXEC
               IF ZUVRESP = KZBRESP(NORMAL)
                 MOVE ZEROES TO QYWRT8
                 MOVE ZEROES TO QYWSTA-TSQA-RC
               ELSE
                 MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM
                 CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                       QYWRTS-REQUEST-BLOCK
                                       QYWFILE-TSQA-CONTROL
                 IF QYWRTS-TERMINATE
                 AND QYWCTL-NOT-IN-QYWTERMINATE
                   GO TO QYWTERMINATE
                 END-IF
                 IF QYWSTA-TSQA-ERR
                   GO TO QYWIOPR-QYWP-17-END
                 END-IF
               END-IF
                 COMPUTE QYWFILEX-TSQA-NUMITEMS
                       = QYWFILEX-TSQA-NUMITEMS
                       + 1
               END-PERFORM
             END-IF
           END-IF
           MOVE QYWI-12 OF QYWR-4
             TO QYWFILEX-TSQA-ITEM
           IF QYWFILEX-TSQA-ACT-REWRITE
             MOVE 1 TO QYWFILEX-TSQA-LL
             SET QYWFILEX-TSQA-REQ-READU TO TRUE
             EXEC TOVA READQ TS
               QUEUE(QYWFILEX-TSQA-QYWDEST)
               INTO(QYWFILEX-TSQA-DELBYTE)
               ITEM(QYWFILEX-TSQA-ITEM)
               LENGTH(QYWFILEX-TSQA-LL)
               NUMITEMS(QYWFILEX-TSQA-NUMITEMS)
               RESP(QYWFILEX-TSQA-TOVA-RC1)
               RESP2(QYWFILEX-TSQA-TOVA-RC2)
             END-EXEC
             IF ZUVRESP NOT = KZBRESP(NORMAL)
               IF ZUVRESP = KZBRESP(LENGERR)
                 AND QYWFILEX-TSQA-ACTIVE
                 SET QYWFILEX-TSQA-ACT-ERROR TO TRUE
                 MOVE KZBRESP(DUPREC)
                   TO QYWFILEX-TSQA-TOVA-RC1
                 MOVE 9999 TO QYWFILEX-TSQA-TOVA-RC2
               END-IF
               MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-REQUEST-BLOCK
                                     QYWFILE-TSQA-CONTROL
               IF QYWRTS-TERMINATE
                 GO TO QYWTERMINATE
               END-IF
               IF QYWSTA-TSQA-ERR
                 GO TO QYWIOPR-QYWP-17-END
               END-IF
             END-IF
           END-IF
           SET QYWTSQ-QYWDELBYTE-ACTIVE TO TRUE
           COMPUTE QYWFILEX-TSQA-LL
                 = QYWFILE-TSQA-LRECL
                 + 1
           IF QYWFILEX-TSQA-ACT-WRITE
             MOVE QYWR-4 OF QYWRCD-QYWR-4-GP
               TO QYWTSQ-RECORD
             SET QYWFILEX-TSQA-REQ-WRITE TO TRUE
             EXEC TOVA WRITEQ TS
               QUEUE(QYWFILEX-TSQA-QYWDEST)
               FROM(QYWTSQ-BUFFER)
               AUXILIARY
               ITEM(QYWFILEX-TSQA-ITEM)
               LENGTH(QYWFILEX-TSQA-LL)
               NOSUSPEND
               RESP(QYWFILEX-TSQA-TOVA-RC1)
               RESP2(QYWFILEX-TSQA-TOVA-RC2)
             END-EXEC
           ELSE
             IF QYWFILEX-TSQA-ACT-REWRITE
               SET QYWFILEX-TSQA-REQ-REWRITE TO TRUE
               MOVE QYWR-4 OF QYWRCD-QYWR-4-GP
                 TO QYWTSQ-RECORD
               EXEC TOVA WRITEQ TS REWRITE
                 QUEUE(QYWFILEX-TSQA-QYWDEST)
                 FROM(QYWTSQ-BUFFER)
                 AUXILIARY
                 ITEM(QYWFILEX-TSQA-ITEM)
                 LENGTH(QYWFILEX-TSQA-LL)
                 NOSUSPEND
                 RESP(QYWFILEX-TSQA-TOVA-RC1)
                 RESP2(QYWFILEX-TSQA-TOVA-RC2)
               END-EXEC
             END-IF
           END-IF
           IF ZUVRESP = KZBRESP(NORMAL)
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-TSQA-RC
           ELSE
             MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILE-TSQA-CONTROL
             IF QYWRTS-TERMINATE
             AND QYWCTL-NOT-IN-QYWTERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSTA-TSQA-ERR
               GO TO QYWIOPR-QYWP-17-END
             END-IF
           END-IF
           IF QYWFILEX-TSQA-ACT-WRITE
             COMPUTE QYWFILEX-TSQA-NUMITEMS
                   = QYWFILEX-TSQA-NUMITEMS
                   + 1
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-17-END.
           IF QYWSTA-TSQA-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWADD-QYWP-17-X.
           EXIT.

       QYWCLOS-QYWP-18 SECTION.
           MOVE "TS-CLOSE" TO QYWRTS-PRC-NAME
           MOVE "CLOSE" TO QYWRTS-PRC-OPT
           MOVE "TSREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-TSQA-RC
           MOVE ZEROES TO QYWRT8
           IF QYWFILE-TSQA-FIB-PTR = NULL
             PERFORM QYWOPENXCB-TSQA
           END-IF
           PERFORM QYWCLOSE-TSQA-HARD
           CONTINUE.
       QYWIOPR-QYWP-18-END.
           IF QYWSTA-TSQA-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWCLOS-QYWP-18-X.
           EXIT.

       QYWDELT-QYWP-19 SECTION.
           MOVE "TS-DEL" TO QYWRTS-PRC-NAME
           MOVE "DELETE" TO QYWRTS-PRC-OPT
           MOVE "TSREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-TSQA-RC
           PERFORM QYWOPEN-TSQA
           IF NOT (QYWFILEX-TSQA-REQ-READU
             AND QYWFILEX-TSQA-CURRENT = "QYWR-4"
             AND QYWI-12 OF QYWR-4
             = QYWFILEX-TSQA-ITEM
             AND QYWFILEX-TSQA-TOVA-RC1 = KZBRESP(NORMAL))
             MOVE 57 TO QYWRTS-ERROR-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-ERROR-REQUEST-BLOCK
             GO TO QYWTERMINATE
           END-IF
           IF NOT QYWFILEX-TSQA-OPEN
             GO TO QYWIOPR-QYWP-19-END
           END-IF
           SET QYWTSQ-QYWDELBYTE-DELETED TO TRUE
           MOVE 1 TO QYWFILEX-TSQA-LL
           SET QYWFILEX-TSQA-REQ-REWRITE TO TRUE
           MOVE QYWR-4 OF QYWRCD-QYWR-4-GP
             TO QYWTSQ-RECORD
           EXEC TOVA WRITEQ TS REWRITE
             QUEUE(QYWFILEX-TSQA-QYWDEST)
             FROM(QYWTSQ-BUFFER)
             AUXILIARY
             ITEM(QYWFILEX-TSQA-ITEM)
             LENGTH(QYWFILEX-TSQA-LL)
             NOSUSPEND
             RESP(QYWFILEX-TSQA-TOVA-RC1)
             RESP2(QYWFILEX-TSQA-TOVA-RC2)
           END-EXEC
           IF ZUVRESP = KZBRESP(NORMAL)
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-TSQA-RC
           ELSE
             MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILE-TSQA-CONTROL
             IF QYWRTS-TERMINATE
             AND QYWCTL-NOT-IN-QYWTERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSTA-TSQA-ERR
               GO TO QYWIOPR-QYWP-19-END
             END-IF
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-19-END.
           IF QYWSTA-TSQA-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWDELT-QYWP-19-X.
           EXIT.

       QYWINQU-QYWP-20 SECTION.
           MOVE "TS-INQ" TO QYWRTS-PRC-NAME
           MOVE "INQUIRY" TO QYWRTS-PRC-OPT
           MOVE "TSREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-TSQA-RC
           PERFORM QYWOPEN-TSQA
           IF NOT QYWFILEX-TSQA-OPEN
             GO TO QYWIOPR-QYWP-20-END
           END-IF
           COMPUTE QYWFILEX-TSQA-LL
                 = QYWFILE-TSQA-LRECL
                 + 1
           SET QYWFILEX-TSQA-REQ-READ TO TRUE
           IF QYWI-12 OF QYWR-4 > 32767
             MOVE KZBRESP(EOF) TO QYWFILEX-TSQA-TOVA-RC1
             MOVE 9999 TO QYWFILEX-TSQA-TOVA-RC2
             MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILE-TSQA-CONTROL
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSTA-TSQA-ERR
               GO TO QYWIOPR-QYWP-20-END
             END-IF
           END-IF
           MOVE QYWI-12 OF QYWR-4
             TO QYWFILEX-TSQA-ITEM
           EXEC TOVA READQ TS
             QUEUE(QYWFILEX-TSQA-QYWDEST)
             INTO(QYWTSQ-BUFFER)
             ITEM(QYWFILEX-TSQA-ITEM)
             LENGTH(QYWFILEX-TSQA-LL)
             NUMITEMS(QYWFILEX-TSQA-NUMITEMS)
             RESP(QYWFILEX-TSQA-TOVA-RC1)
             RESP2(QYWFILEX-TSQA-TOVA-RC2)
           END-EXEC
           IF QYWTSQ-QYWDELBYTE-ACTIVE
             AND QYWFILEX-TSQA-TOVA-RC1 = KZBRESP(NORMAL)
             MOVE QYWTSQ-RECORD
               TO QYWR-4 OF QYWRCD-QYWR-4-GP
           END-IF
           IF ZUVRESP = KZBRESP(NORMAL)
             AND NOT QYWTSQ-QYWDELBYTE-DELETED
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-TSQA-RC
           ELSE
             IF ZUVRESP = KZBRESP(NORMAL)
               MOVE KZBRESP(NOTFND)
                 TO QYWFILEX-TSQA-TOVA-RC1
               MOVE 9999 TO QYWFILEX-TSQA-TOVA-RC2
             END-IF
             MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILE-TSQA-CONTROL
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSTA-TSQA-ERR
               GO TO QYWIOPR-QYWP-20-END
             END-IF
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-20-END.
           IF QYWSTA-TSQA-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWINQU-QYWP-20-X.
           EXIT.

       QYWREPL-QYWP-21 SECTION.
           MOVE "TS-REP" TO QYWRTS-PRC-NAME
           MOVE "REPLACE" TO QYWRTS-PRC-OPT
           MOVE "TSREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-TSQA-RC
           PERFORM QYWOPEN-TSQA
           IF NOT (QYWFILEX-TSQA-REQ-READU
             AND QYWFILEX-TSQA-CURRENT = "QYWR-4"
             AND QYWI-12 OF QYWR-4
             = QYWFILEX-TSQA-ITEM
             AND QYWFILEX-TSQA-TOVA-RC1 = KZBRESP(NORMAL))
             MOVE 14 TO QYWRTS-ERROR-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-ERROR-REQUEST-BLOCK
             GO TO QYWTERMINATE
           END-IF
           IF NOT QYWFILEX-TSQA-OPEN
             GO TO QYWIOPR-QYWP-21-END
           END-IF
           SET QYWFILEX-TSQA-REQ-REWRITE TO TRUE
           MOVE QYWR-4 OF QYWRCD-QYWR-4-GP
             TO QYWTSQ-RECORD
           EXEC TOVA WRITEQ TS REWRITE
             QUEUE(QYWFILEX-TSQA-QYWDEST)
             FROM(QYWTSQ-BUFFER)
             AUXILIARY
             ITEM(QYWFILEX-TSQA-ITEM)
             LENGTH(QYWFILEX-TSQA-LL)
             NOSUSPEND
             RESP(QYWFILEX-TSQA-TOVA-RC1)
             RESP2(QYWFILEX-TSQA-TOVA-RC2)
           END-EXEC
           IF ZUVRESP = KZBRESP(NORMAL)
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-TSQA-RC
           ELSE
             MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILE-TSQA-CONTROL
             IF QYWRTS-TERMINATE
             AND QYWCTL-NOT-IN-QYWTERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSTA-TSQA-ERR
               GO TO QYWIOPR-QYWP-21-END
             END-IF
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-21-END.
           IF QYWSTA-TSQA-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWREPL-QYWP-21-X.
           EXIT.

       QYWSCAN-QYWP-22 SECTION.
           MOVE "TS-SCAN" TO QYWRTS-PRC-NAME
           MOVE "SCAN" TO QYWRTS-PRC-OPT
           MOVE "TSREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-TSQA-RC
           PERFORM QYWOPEN-TSQA
           IF NOT QYWFILEX-TSQA-OPEN
             GO TO QYWIOPR-QYWP-22-END
           END-IF
           SET QYWFILEX-TSQA-REQ-READNEXT TO TRUE
           IF QYWI-12 OF QYWR-4 > 32767
             MOVE KZBRESP(EOF) TO QYWFILEX-TSQA-TOVA-RC1
             MOVE 9999 TO QYWFILEX-TSQA-TOVA-RC2
             MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILE-TSQA-CONTROL
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSTA-TSQA-ERR
               GO TO QYWIOPR-QYWP-22-END
             END-IF
           END-IF
           CONTINUE.
       QYWSCN-QYWP-22-LOOP.
           COMPUTE QYWFILEX-TSQA-ITEM
                 = QYWFILEX-TSQA-ITEM
                 + 1
           COMPUTE QYWFILEX-TSQA-LL
                 = QYWFILE-TSQA-LRECL
                 + 1
           EXEC TOVA READQ TS
             QUEUE(QYWFILEX-TSQA-QYWDEST)
             INTO(QYWTSQ-BUFFER)
             ITEM(QYWFILEX-TSQA-ITEM)
             LENGTH(QYWFILEX-TSQA-LL)
             NUMITEMS(QYWFILEX-TSQA-NUMITEMS)
             RESP(QYWFILEX-TSQA-TOVA-RC1)
             RESP2(QYWFILEX-TSQA-TOVA-RC2)
           END-EXEC
           IF QYWTSQ-QYWDELBYTE-ACTIVE
             AND QYWFILEX-TSQA-TOVA-RC1 = KZBRESP(NORMAL)
             MOVE QYWTSQ-RECORD
               TO QYWR-4 OF QYWRCD-QYWR-4-GP
           END-IF
           IF ZUVRESP = KZBRESP(NORMAL)
             MOVE ZEROES TO QYWRT8
             IF QYWTSQ-QYWDELBYTE-DELETED
               GO TO QYWSCN-QYWP-22-LOOP
             ELSE
               MOVE ZEROES TO QYWSTA-TSQA-RC
               MOVE QYWTSQ-RECORD
                 TO QYWR-4 OF QYWRCD-QYWR-4-GP
             END-IF
           ELSE
             MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILE-TSQA-CONTROL
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSTA-TSQA-ERR
               GO TO QYWIOPR-QYWP-22-END
             END-IF
           END-IF
           MOVE QYWFILEX-TSQA-ITEM
             TO QYWI-12 OF QYWR-4
           CONTINUE.
       QYWIOPR-QYWP-22-END.
           IF QYWSTA-TSQA-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWSCAN-QYWP-22-X.
           EXIT.

       QYWUPDT-QYWP-23 SECTION.
           MOVE "TS-UPD" TO QYWRTS-PRC-NAME
           MOVE "UPDATE" TO QYWRTS-PRC-OPT
           MOVE "TSREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-TSQA-RC
           PERFORM QYWOPEN-TSQA
           IF NOT QYWFILEX-TSQA-OPEN
             GO TO QYWIOPR-QYWP-23-END
           END-IF
           MOVE SPACE TO QYWFILEX-TSQA-CURRENT
           COMPUTE QYWFILEX-TSQA-LL
                 = QYWFILE-TSQA-LRECL + 1
           SET QYWFILEX-TSQA-REQ-READU TO TRUE
           IF QYWI-12 OF QYWR-4 > 32767
             MOVE KZBRESP(EOF) TO QYWFILEX-TSQA-TOVA-RC1
             MOVE 9999 TO QYWFILEX-TSQA-TOVA-RC2
             MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILE-TSQA-CONTROL
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSTA-TSQA-ERR
               GO TO QYWIOPR-QYWP-23-END
             END-IF
           END-IF
           MOVE QYWI-12 OF QYWR-4
             TO QYWFILEX-TSQA-ITEM
           EXEC TOVA READQ TS
             QUEUE(QYWFILEX-TSQA-QYWDEST)
             INTO(QYWTSQ-BUFFER)
             ITEM(QYWFILEX-TSQA-ITEM)
             LENGTH(QYWFILEX-TSQA-LL)
             NUMITEMS(QYWFILEX-TSQA-NUMITEMS)
             RESP(QYWFILEX-TSQA-TOVA-RC1)
             RESP2(QYWFILEX-TSQA-TOVA-RC2)
           END-EXEC
           IF QYWTSQ-QYWDELBYTE-ACTIVE
             AND QYWFILEX-TSQA-TOVA-RC1 = KZBRESP(NORMAL)
             MOVE QYWTSQ-RECORD
               TO QYWR-4 OF QYWRCD-QYWR-4-GP
           END-IF
           IF ZUVRESP = KZBRESP(NORMAL)
             AND NOT QYWTSQ-QYWDELBYTE-DELETED
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-TSQA-RC
             MOVE "QYWR-4"
               TO QYWFILEX-TSQA-CURRENT
           ELSE
             IF ZUVRESP = KZBRESP(NORMAL)
               MOVE KZBRESP(NOTFND)
                 TO QYWFILEX-TSQA-TOVA-RC1
               MOVE 9999 TO QYWFILEX-TSQA-TOVA-RC2
             END-IF
             MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILE-TSQA-CONTROL
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSTA-TSQA-ERR
               GO TO QYWIOPR-QYWP-23-END
             END-IF
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-23-END.
           IF QYWSTA-TSQA-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWUPDT-QYWP-23-X.
           EXIT.

       QYWADD-QYWP-24 SECTION.
           MOVE "TSL-ADD" TO QYWRTS-PRC-NAME
           MOVE "ADD" TO QYWRTS-PRC-OPT
           MOVE "TSLOG" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-TSQM-RC
           PERFORM QYWOPEN-TSQM
           IF NOT QYWFILEX-TSQM-OPEN
             GO TO QYWIOPR-QYWP-24-END
           END-IF
           SET QYWTSQ-QYWDELBYTE-ACTIVE TO TRUE
           COMPUTE QYWFILEX-TSQM-LL
                 = QYWFILE-TSQM-LRECL
                 + 1
           MOVE QYWR-5 OF QYWRCD-QYWR-5-GP
             TO QYWTSQ-RECORD
           SET QYWFILEX-TSQM-REQ-WRITE TO TRUE
           EXEC TOVA WRITEQ TS
             QUEUE(QYWFILEX-TSQM-QYWDEST)
             FROM(QYWTSQ-BUFFER)
             MAIN
             LENGTH(QYWFILEX-TSQM-LL)
             NOSUSPEND
             RESP(QYWFILEX-TSQM-TOVA-RC1)
             RESP2(QYWFILEX-TSQM-TOVA-RC2)
           END-EXEC
           IF ZUVRESP = KZBRESP(NORMAL)
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-TSQM-RC
           ELSE
             MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILE-TSQM-CONTROL
             IF QYWRTS-TERMINATE
             AND QYWCTL-NOT-IN-QYWTERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSTA-TSQM-ERR
               GO TO QYWIOPR-QYWP-24-END
             END-IF
           END-IF
           COMPUTE QYWFILEX-TSQM-NUMITEMS
                 = QYWFILEX-TSQM-NUMITEMS
                 + 1
           CONTINUE.
       QYWIOPR-QYWP-24-END.
           IF QYWSTA-TSQM-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWADD-QYWP-24-X.
           EXIT.

       QYWSCAN-QYWP-25 SECTION.
           MOVE "TSL-SCAN" TO QYWRTS-PRC-NAME
           MOVE "SCAN" TO QYWRTS-PRC-OPT
           MOVE "TSLOG" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-TSQM-RC
           PERFORM QYWOPEN-TSQM
           IF NOT QYWFILEX-TSQM-OPEN
             GO TO QYWIOPR-QYWP-25-END
           END-IF
           IF QYWFILEX-TSQM-REQ-WRITE
             MOVE ZERO TO QYWFILEX-TSQM-ITEM
           END-IF
           SET QYWFILEX-TSQM-REQ-READNEXT TO TRUE
           CONTINUE.
       QYWSCN-QYWP-25-LOOP.
           COMPUTE QYWFILEX-TSQM-ITEM
                 = QYWFILEX-TSQM-ITEM
                 + 1
           COMPUTE QYWFILEX-TSQM-LL
                 = QYWFILE-TSQM-LRECL
                 + 1
           EXEC TOVA READQ TS
             QUEUE(QYWFILEX-TSQM-QYWDEST)
             INTO(QYWTSQ-BUFFER)
             ITEM(QYWFILEX-TSQM-ITEM)
             LENGTH(QYWFILEX-TSQM-LL)
             NUMITEMS(QYWFILEX-TSQM-NUMITEMS)
             RESP(QYWFILEX-TSQM-TOVA-RC1)
             RESP2(QYWFILEX-TSQM-TOVA-RC2)
           END-EXEC
           IF QYWTSQ-QYWDELBYTE-ACTIVE
             AND QYWFILEX-TSQM-TOVA-RC1 = KZBRESP(NORMAL)
             MOVE QYWTSQ-RECORD
               TO QYWR-5 OF QYWRCD-QYWR-5-GP
           END-IF
           IF ZUVRESP = KZBRESP(NORMAL)
             MOVE ZEROES TO QYWRT8
             IF QYWTSQ-QYWDELBYTE-DELETED
               GO TO QYWSCN-QYWP-25-LOOP
             ELSE
               MOVE ZEROES TO QYWSTA-TSQM-RC
               MOVE QYWTSQ-RECORD
                 TO QYWR-5 OF QYWRCD-QYWR-5-GP
             END-IF
           ELSE
             MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILE-TSQM-CONTROL
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSTA-TSQM-ERR
               GO TO QYWIOPR-QYWP-25-END
             END-IF
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-25-END.
           IF QYWSTA-TSQM-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWSCAN-QYWP-25-X.
           EXIT.

       QYWOPEN-MONF SECTION.
           IF QYWFILEX-MONF-NAME NOT =
             QYWFILE-MONF-NAME
             MOVE QYWFILE-MONF-COMMON
               TO QYWFILEX-MONF-COMMON
             SET QYWXCB-ID-EYECATCHER
               OF QYWFILEX-MONF-COMMON TO TRUE
             MOVE 0 TO QYWFILEX-MONF-OPEN-ID
           END-IF
           IF QYWFILEX-MONF-INPUT
             PERFORM QYWCLOSE-MONF-HARD
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             COMPUTE QYWFILEX-MONF-OPEN-ID
                   = QYWFILEX-MONF-OPEN-ID - 1
             PERFORM QYWOPENIO-MONF
             COMPUTE QYWFILEX-MONF-USE-COUNT
                   = QYWFILEX-MONF-USE-COUNT + 1
           END-IF
           IF QYWFILEX-MONF-CLOSED
             OR QYWFILEX-MONF-OPEN-ID NOT =
             QYWFILE-MONF-OPEN-ID
             PERFORM QYWOPENIO-MONF
             COMPUTE QYWFILEX-MONF-USE-COUNT
                   = QYWFILEX-MONF-USE-COUNT + 1
             MOVE QYWFILEX-MONF-OPEN-ID
               TO QYWFILE-MONF-OPEN-ID
           END-IF.
       QYWOPEN-MONF-X.
           EXIT.

       QYWOPENIO-MONF SECTION.
           IF QYWFILEX-MONF-CLOSED
             SET QYWFILEX-MONF-REQ-OPENIO TO TRUE
             OPEN I-O QYWFILE-MONF
             IF QYWFILEX-MONF-RC = ZEROES
               OR QYWFILEX-MONF-RC = 05
               MOVE ZEROES TO QYWRT8
               MOVE ZEROES TO QYWSTA-MONF-RC
               SET QYWFILEX-MONF-I-O TO TRUE
             ELSE
               MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-REQUEST-BLOCK
                                     QYWFILEX-MONF-CONTROL
                                     QYWFILE-MONF-CONTROL
               IF QYWRTS-TERMINATE
                 GO TO QYWTERMINATE
               END-IF
             END-IF
             MOVE ZEROES TO QYWFILEX-MONF-USE-COUNT
           END-IF
           MOVE QYWFILEX-MONF-OPEN-STATUS TO
             QYWFILE-MONF-OPEN-STATUS.
       QYWOPENIO-MONF-X.
           EXIT.

       QYWOPEN-MONR SECTION.
           IF QYWFILEX-MONR-NAME NOT =
             QYWFILE-MONR-NAME
             MOVE QYWFILE-MONR-COMMON
               TO QYWFILEX-MONR-COMMON
             SET QYWXCB-ID-EYECATCHER
               OF QYWFILEX-MONR-COMMON TO TRUE
             MOVE 0 TO QYWFILEX-MONR-OPEN-ID
           END-IF
           IF QYWFILEX-MONR-INPUT
             PERFORM QYWCLOSE-MONR-HARD
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             COMPUTE QYWFILEX-MONR-OPEN-ID
                   = QYWFILEX-MONR-OPEN-ID - 1
             PERFORM QYWOPENIO-MONR
             COMPUTE QYWFILEX-MONR-USE-COUNT
                   = QYWFILEX-MONR-USE-COUNT + 1
           END-IF
           IF QYWFILEX-MONR-CLOSED
             OR QYWFILEX-MONR-OPEN-ID NOT =
             QYWFILE-MONR-OPEN-ID
             PERFORM QYWOPENIO-MONR
             COMPUTE QYWFILEX-MONR-USE-COUNT
                   = QYWFILEX-MONR-USE-COUNT + 1
             MOVE QYWFILEX-MONR-OPEN-ID
               TO QYWFILE-MONR-OPEN-ID
           END-IF.
       QYWOPEN-MONR-X.
           EXIT.

       QYWOPENIO-MONR SECTION.
           IF QYWFILEX-MONR-CLOSED
             SET QYWFILEX-MONR-REQ-OPENIO TO TRUE
             MOVE +1 TO QYWFILEX-MONR-REL-KEY
             OPEN I-O QYWFILE-MONR
             IF QYWFILEX-MONR-RC = ZEROES
               OR QYWFILEX-MONR-RC = 05
               MOVE ZEROES TO QYWRT8
               MOVE ZEROES TO QYWSTA-MONR-RC
               SET QYWFILEX-MONR-I-O TO TRUE
             ELSE
               MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-REQUEST-BLOCK
                                     QYWFILEX-MONR-CONTROL
                                     QYWFILE-MONR-CONTROL
               IF QYWRTS-TERMINATE
                 GO TO QYWTERMINATE
               END-IF
             END-IF
             MOVE ZEROES TO QYWFILEX-MONR-USE-COUNT
           END-IF
           MOVE QYWFILEX-MONR-OPEN-STATUS TO
             QYWFILE-MONR-OPEN-STATUS.
       QYWOPENIO-MONR-X.
           EXIT.

       QYWCLOSE-MONF-SOFT SECTION.
           IF NOT QYWFILE-MONF-CLOSED
             SET QYWFILE-MONF-CLOSED TO TRUE
             IF QYWFILEX-MONF-OPEN-ID =
               QYWFILE-MONF-OPEN-ID
               IF QYWFILEX-MONF-USE-COUNT > +1
                 COMPUTE QYWFILEX-MONF-USE-COUNT
                       = QYWFILEX-MONF-USE-COUNT - 1
               ELSE
                 PERFORM QYWCLOSE-MONF-HARD
                 IF QYWRTS-TERMINATE AND QYWCTL-NOT-IN-QYWTERMINATE
                   GO TO QYWTERMINATE
                 END-IF
               END-IF
             END-IF
           END-IF.
       QYWCLOSE-MONF-SOFT-X.
           EXIT.

       QYWCLOSE-MONF-HARD SECTION.
           COMPUTE QYWFILEX-MONF-OPEN-ID
                 = QYWFILEX-MONF-OPEN-ID + 1
           MOVE ZEROES TO QYWFILEX-MONF-USE-COUNT
           SET QYWFILEX-MONF-REQ-CLOSE TO TRUE
           IF QYWFILEX-MONF-OPEN
             CLOSE QYWFILE-MONF
           ELSE
             MOVE ZEROES TO QYWFILEX-MONF-RC
           END-IF
           IF QYWFILEX-MONF-RC = ZEROES
             MOVE ZEROES TO QYWSTA-MONF-RC
             MOVE ZEROES TO QYWRT8
           ELSE
             MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILEX-MONF-CONTROL
                                   QYWFILE-MONF-CONTROL
           END-IF
           SET QYWFILE-MONF-CLOSED TO TRUE
           SET QYWFILEX-MONF-CLOSED TO TRUE.
       QYWCLOSE-MONF-HARD-X.
           EXIT.

       QYWCLOSE-MONR-SOFT SECTION.
           IF NOT QYWFILE-MONR-CLOSED
             SET QYWFILE-MONR-CLOSED TO TRUE
             IF QYWFILEX-MONR-OPEN-ID =
               QYWFILE-MONR-OPEN-ID
               IF QYWFILEX-MONR-USE-COUNT > +1
                 COMPUTE QYWFILEX-MONR-USE-COUNT
                       = QYWFILEX-MONR-USE-COUNT - 1
               ELSE
                 PERFORM QYWCLOSE-MONR-HARD
                 IF QYWRTS-TERMINATE AND QYWCTL-NOT-IN-QYWTERMINATE
                   GO TO QYWTERMINATE
                 END-IF
               END-IF
             END-IF
           END-IF.
       QYWCLOSE-MONR-SOFT-X.
           EXIT.

       QYWCLOSE-MONR-HARD SECTION.
           COMPUTE QYWFILEX-MONR-OPEN-ID
                 = QYWFILEX-MONR-OPEN-ID + 1
           MOVE ZEROES TO QYWFILEX-MONR-USE-COUNT
           SET QYWFILEX-MONR-REQ-CLOSE TO TRUE
           IF QYWFILEX-MONR-OPEN
             CLOSE QYWFILE-MONR
           ELSE
             MOVE ZEROES TO QYWFILEX-MONR-RC
           END-IF
           IF QYWFILEX-MONR-RC = ZEROES
             MOVE ZEROES TO QYWSTA-MONR-RC
             MOVE ZEROES TO QYWRT8
           ELSE
             MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILEX-MONR-CONTROL
                                   QYWFILE-MONR-CONTROL
           END-IF
           SET QYWFILE-MONR-CLOSED TO TRUE
           SET QYWFILEX-MONR-CLOSED TO TRUE.
       QYWCLOSE-MONR-HARD-X.
           EXIT.

       QYWOPEN-TSQA SECTION.
           IF QYWFILE-TSQA-FIB-PTR = NULL
              OR QYWFILEX-TSQA-NOT-VALID
             PERFORM QYWOPENXCB-TSQA
             IF QYWSTA-TSQA-ERR
               GO TO QYWOPEN-TSQA-X
             END-IF
           END-IF
           IF QYWFILE-TSQA-QYWDEST-FLD NOT =
             QYWFILEX-TSQA-QYWDEST
             IF QYWFILEX-TSQA-OPEN
               PERFORM QYWCLOSE-TSQA-HARD
               IF QYWSTA-TSQA-ERR
                 GO TO QYWOPEN-TSQA-X
               END-IF
             END-IF
             PERFORM QYWOPENXCB-TSQA
             IF QYWSTA-TSQA-ERR
               GO TO QYWOPEN-TSQA-X
             END-IF
             MOVE QYWFILE-TSQA-QYWDEST-FLD
               TO QYWFILEX-TSQA-QYWDEST
           END-IF
           IF QYWFILEX-TSQA-CLOSED
             MOVE QYWFILEX-TSQA-QYWDEST
               TO QYWENQ-QYWDEST
             EXEC TOVA ENQ
               RESOURCE(QYWENQ-RESOURCE-NAME)
               LENGTH(LENGTH OF QYWENQ-RESOURCE-NAME)
               NOSUSPEND
               RESP(QYWFILEX-TSQA-TOVA-RC1)
               RESP2(QYWFILEX-TSQA-TOVA-RC2)
             END-EXEC
             IF ZUVRESP NOT = KZBRESP(NORMAL)
               MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-REQUEST-BLOCK
                                     QYWFILE-TSQA-CONTROL
               IF QYWRTS-TERMINATE
                 GO TO QYWTERMINATE
               ELSE
                 GO TO QYWOPEN-TSQA-X
               END-IF
             END-IF
             PERFORM QYWOPENIO-TSQA
             IF QYWSTA-TSQA-ERR
               GO TO QYWOPEN-TSQA-X
             END-IF
             COMPUTE QYWFILEX-TSQA-USE-COUNT
                   = QYWFILEX-TSQA-USE-COUNT + 1
           END-IF.
       QYWOPEN-TSQA-X.
           EXIT.

       QYWOPENXCB-TSQA SECTION.
           SET QYWSTA-TSQA-OK TO TRUE
           MOVE QYWRTS-HANDLE-XCB TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-REQUEST-BLOCK
                                 QYWFILE-TSQA-CONTROL
           IF QYWRTS-TERMINATE AND QYWCTL-NOT-IN-QYWTERMINATE
             GO TO QYWTERMINATE
           ELSE
             SET ADDRESS OF QYWFILEI-TSQA-CONTROL
               TO QYWFILE-TSQA-FIB-PTR
             SET ADDRESS OF QYWFILEX-TSQA-CONTROL
               TO QYWFILEI-TSQA-XCB-PTR
           END-IF.
       QYWOPENXCB-TSQA-X.
           EXIT.

       QYWOPENIO-TSQA SECTION.
           IF QYWFILEX-TSQA-CLOSED
             MOVE 1 TO QYWFILEX-TSQA-LL
             MOVE 1 TO QYWFILEX-TSQA-ITEM
             SET QYWFILEX-TSQA-REQ-OPENIO TO TRUE
             EXEC TOVA READQ TS
               QUEUE(QYWFILEX-TSQA-QYWDEST)
               INTO(QYWFILEX-TSQA-DELBYTE)
               ITEM(QYWFILEX-TSQA-ITEM)
               LENGTH(QYWFILEX-TSQA-LL)
               NUMITEMS(QYWFILEX-TSQA-NUMITEMS)
               RESP(QYWFILEX-TSQA-TOVA-RC1)
               RESP2(QYWFILEX-TSQA-TOVA-RC2)
             END-EXEC
             IF ZUVRESP = KZBRESP(QIDERR)
               MOVE ZERO TO QYWFILEX-TSQA-NUMITEMS
             END-IF
             IF ZUVRESP = KZBRESP(NORMAL)
               OR ZUVRESP = KZBRESP(LENGERR)
               OR ZUVRESP = KZBRESP(QIDERR)
               MOVE ZEROES TO QYWRT8
               MOVE ZEROES TO QYWSTA-TSQA-RC
             ELSE
               MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-REQUEST-BLOCK
                                     QYWFILE-TSQA-CONTROL
               IF QYWRTS-TERMINATE
                 GO TO QYWTERMINATE
               ELSE
                 IF QYWSTA-TSQA-ERR
                   GO TO QYWOPENIO-TSQA-X
                 END-IF
               END-IF
             END-IF
             SET QYWFILEX-TSQA-I-O TO TRUE
             MOVE ZEROES TO QYWFILEX-TSQA-ITEM
             MOVE ZEROES TO QYWFILEX-TSQA-USE-COUNT
           END-IF
           SET QYWFILE-TSQA-I-O TO TRUE
           MOVE QYWFILEX-TSQA-OPEN-ID
             TO QYWFILE-TSQA-OPEN-ID.
       QYWOPENIO-TSQA-X.
           EXIT.

       QYWOPEN-TSQM SECTION.
           IF QYWFILE-TSQM-FIB-PTR = NULL
              OR QYWFILEX-TSQM-NOT-VALID
             PERFORM QYWOPENXCB-TSQM
             IF QYWSTA-TSQM-ERR
               GO TO QYWOPEN-TSQM-X
             END-IF
           END-IF
           IF QYWFILE-TSQM-QYWDEST-FLD NOT =
             QYWFILEX-TSQM-QYWDEST
             IF QYWFILEX-TSQM-OPEN
               PERFORM QYWCLOSE-TSQM-HARD
               IF QYWSTA-TSQM-ERR
                 GO TO QYWOPEN-TSQM-X
               END-IF
             END-IF
             PERFORM QYWOPENXCB-TSQM
             IF QYWSTA-TSQM-ERR
               GO TO QYWOPEN-TSQM-X
             END-IF
             MOVE QYWFILE-TSQM-QYWDEST-FLD
               TO QYWFILEX-TSQM-QYWDEST
           END-IF
           IF QYWFILEX-TSQM-CLOSED
             MOVE QYWFILEX-TSQM-QYWDEST
               TO QYWENQ-QYWDEST
             EXEC TOVA ENQ
               RESOURCE(QYWENQ-RESOURCE-NAME)
               LENGTH(LENGTH OF QYWENQ-RESOURCE-NAME)
               NOSUSPEND
               RESP(QYWFILEX-TSQM-TOVA-RC1)
               RESP2(QYWFILEX-TSQM-TOVA-RC2)
             END-EXEC
             IF ZUVRESP NOT = KZBRESP(NORMAL)
               MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-REQUEST-BLOCK
                                     QYWFILE-TSQM-CONTROL
               IF QYWRTS-TERMINATE
                 GO TO QYWTERMINATE
               ELSE
                 GO TO QYWOPEN-TSQM-X
               END-IF
             END-IF
             PERFORM QYWOPENIO-TSQM
             IF QYWSTA-TSQM-ERR
               GO TO QYWOPEN-TSQM-X
             END-IF
             COMPUTE QYWFILEX-TSQM-USE-COUNT
                   = QYWFILEX-TSQM-USE-COUNT + 1
           END-IF.
       QYWOPEN-TSQM-X.
           EXIT.

       QYWOPENXCB-TSQM SECTION.
           SET QYWSTA-TSQM-OK TO TRUE
           MOVE QYWRTS-HANDLE-XCB TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-REQUEST-BLOCK
                                 QYWFILE-TSQM-CONTROL
           IF QYWRTS-TERMINATE AND QYWCTL-NOT-IN-QYWTERMINATE
             GO TO QYWTERMINATE
           ELSE
             SET ADDRESS OF QYWFILEI-TSQM-CONTROL
               TO QYWFILE-TSQM-FIB-PTR
             SET ADDRESS OF QYWFILEX-TSQM-CONTROL
               TO QYWFILEI-TSQM-XCB-PTR
           END-IF.
       QYWOPENXCB-TSQM-X.
           EXIT.

       QYWOPENIO-TSQM SECTION.
           IF QYWFILEX-TSQM-CLOSED
             MOVE 1 TO QYWFILEX-TSQM-LL
             MOVE 1 TO QYWFILEX-TSQM-ITEM
             SET QYWFILEX-TSQM-REQ-OPENIO TO TRUE
             EXEC TOVA READQ TS
               QUEUE(QYWFILEX-TSQM-QYWDEST)
               INTO(QYWFILEX-TSQM-DELBYTE)
               ITEM(QYWFILEX-TSQM-ITEM)
               LENGTH(QYWFILEX-TSQM-LL)
               NUMITEMS(QYWFILEX-TSQM-NUMITEMS)
               RESP(QYWFILEX-TSQM-TOVA-RC1)
               RESP2(QYWFILEX-TSQM-TOVA-RC2)
             END-EXEC
             IF ZUVRESP = KZBRESP(QIDERR)
               MOVE ZERO TO QYWFILEX-TSQM-NUMITEMS
             END-IF
             IF ZUVRESP = KZBRESP(NORMAL)
               OR ZUVRESP = KZBRESP(LENGERR)
               OR ZUVRESP = KZBRESP(QIDERR)
               MOVE ZEROES TO QYWRT8
               MOVE ZEROES TO QYWSTA-TSQM-RC
             ELSE
               MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-REQUEST-BLOCK
                                     QYWFILE-TSQM-CONTROL
               IF QYWRTS-TERMINATE
                 GO TO QYWTERMINATE
               ELSE
                 IF QYWSTA-TSQM-ERR
                   GO TO QYWOPENIO-TSQM-X
                 END-IF
               END-IF
             END-IF
             SET QYWFILEX-TSQM-I-O TO TRUE
             MOVE ZEROES TO QYWFILEX-TSQM-ITEM
             MOVE ZEROES TO QYWFILEX-TSQM-USE-COUNT
           END-IF
           SET QYWFILE-TSQM-I-O TO TRUE
           MOVE QYWFILEX-TSQM-OPEN-ID
             TO QYWFILE-TSQM-OPEN-ID.
       QYWOPENIO-TSQM-X.
           EXIT.

       QYWOPEN-SPIN SECTION.
           IF QYWFILE-SPIN-FIB-PTR = NULL
              OR QYWFILEX-SPIN-NOT-VALID
             PERFORM QYWOPENXCB-SPIN
             IF QYWSTA-SPIN-ERR
               GO TO QYWOPEN-SPIN-X
             END-IF
           END-IF
           IF QYWFILE-SPIN-QYWDEST-FLD NOT =
             QYWFILEX-SPIN-QYWDEST
             IF QYWFILEX-SPIN-OPEN
               PERFORM QYWCLOSE-SPIN-HARD
               IF QYWSTA-SPIN-ERR
                 GO TO QYWOPEN-SPIN-X
               END-IF
             END-IF
             PERFORM QYWOPENXCB-SPIN
             IF QYWSTA-SPIN-ERR
               GO TO QYWOPEN-SPIN-X
             END-IF
             MOVE QYWFILE-SPIN-QYWDEST-FLD
               TO QYWFILEX-SPIN-QYWDEST
           END-IF
           IF QYWFILEX-SPIN-CLOSED
             PERFORM QYWOPENI-SPIN
             IF QYWSTA-SPIN-ERR
               GO TO QYWOPEN-SPIN-X
             END-IF
             COMPUTE QYWFILEX-SPIN-USE-COUNT
                   = QYWFILEX-SPIN-USE-COUNT + 1
           END-IF.
       QYWOPEN-SPIN-X.
           EXIT.

       QYWOPENXCB-SPIN SECTION.
           SET QYWSTA-SPIN-OK TO TRUE
           MOVE QYWRTS-HANDLE-XCB TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-REQUEST-BLOCK
                                 QYWFILE-SPIN-CONTROL
           IF QYWRTS-TERMINATE AND QYWCTL-NOT-IN-QYWTERMINATE
             GO TO QYWTERMINATE
           ELSE
             SET ADDRESS OF QYWFILEI-SPIN-CONTROL
               TO QYWFILE-SPIN-FIB-PTR
             SET ADDRESS OF QYWFILEX-SPIN-CONTROL
               TO QYWFILEI-SPIN-XCB-PTR
           END-IF.
       QYWOPENXCB-SPIN-X.
           EXIT.

       QYWOPENI-SPIN SECTION.
           IF QYWFILEX-SPIN-CLOSED
             SET QYWFILEX-SPIN-REQ-OPENI TO TRUE
             EXEC TOVA SPOOLOPEN
               INPUT
               USERID(QYWFILEX-SPIN-USERID)
               TOKEN(QYWFILEX-SPIN-TOKEN)
               CLASS(QYWFILEX-SPIN-CLASS)
               RESP(QYWFILEX-SPIN-TOVA-RC1)
               RESP2(QYWFILEX-SPIN-TOVA-RC2)
             END-EXEC
             IF ZUVRESP = KZBRESP(NORMAL)
               MOVE ZEROES TO QYWRT8
               MOVE ZEROES TO QYWSTA-SPIN-RC
             ELSE
               MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-REQUEST-BLOCK
                                     QYWFILE-SPIN-CONTROL
               IF QYWRTS-TERMINATE
               AND QYWCTL-NOT-IN-QYWTERMINATE
                 GO TO QYWTERMINATE
               END-IF
             END-IF
             IF QYWSTA-SPIN-ERR
               GO TO QYWOPENI-SPIN-X
             END-IF
             SET QYWFILEX-SPIN-INPUT TO TRUE
             MOVE ZEROES TO QYWFILEX-SPIN-USE-COUNT
           END-IF
           SET QYWFILE-SPIN-INPUT TO TRUE
           MOVE QYWFILEX-SPIN-OPEN-ID
             TO QYWFILE-SPIN-OPEN-ID.
       QYWOPENI-SPIN-X.
           EXIT.

       QYWOPEN-SPOUT SECTION.
           IF QYWFILE-SPOUT-FIB-PTR = NULL
              OR QYWFILEX-SPOUT-NOT-VALID
             PERFORM QYWOPENXCB-SPOUT
             IF QYWSTA-SPOUT-ERR
               GO TO QYWOPEN-SPOUT-X
             END-IF
           END-IF
           IF QYWFILE-SPOUT-QYWDEST-FLD NOT =
             QYWFILEX-SPOUT-QYWDEST
             IF QYWFILEX-SPOUT-OPEN
               PERFORM QYWCLOSE-SPOUT-HARD
               IF QYWSTA-SPOUT-ERR
                 GO TO QYWOPEN-SPOUT-X
               END-IF
             END-IF
             PERFORM QYWOPENXCB-SPOUT
             IF QYWSTA-SPOUT-ERR
               GO TO QYWOPEN-SPOUT-X
             END-IF
             MOVE QYWFILE-SPOUT-QYWDEST-FLD
               TO QYWFILEX-SPOUT-QYWDEST
           END-IF
           IF QYWFILEX-SPOUT-CLOSED
             PERFORM QYWOPENO-SPOUT
             IF QYWSTA-SPOUT-ERR
               GO TO QYWOPEN-SPOUT-X
             END-IF
             COMPUTE QYWFILEX-SPOUT-USE-COUNT
                   = QYWFILEX-SPOUT-USE-COUNT + 1
           END-IF.
       QYWOPEN-SPOUT-X.
           EXIT.

       QYWOPENXCB-SPOUT SECTION.
           SET QYWSTA-SPOUT-OK TO TRUE
           MOVE QYWRTS-HANDLE-XCB TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-REQUEST-BLOCK
                                 QYWFILE-SPOUT-CONTROL
           IF QYWRTS-TERMINATE AND QYWCTL-NOT-IN-QYWTERMINATE
             GO TO QYWTERMINATE
           ELSE
             SET ADDRESS OF QYWFILEI-SPOUT-CONTROL
               TO QYWFILE-SPOUT-FIB-PTR
             SET ADDRESS OF QYWFILEX-SPOUT-CONTROL
               TO QYWFILEI-SPOUT-XCB-PTR
           END-IF.
       QYWOPENXCB-SPOUT-X.
           EXIT.

       QYWOPENO-SPOUT SECTION.
           IF QYWFILEX-SPOUT-CLOSED
             SET QYWFILEX-SPOUT-REQ-OPENO TO TRUE
             EXEC TOVA SPOOLOPEN
               OUTPUT
               NODE(QYWFILEX-SPOUT-NODEID)
               USERID(QYWFILEX-SPOUT-USERID)
               TOKEN(QYWFILEX-SPOUT-TOKEN)
               CLASS(QYWFILEX-SPOUT-CLASS)
               RESP(QYWFILEX-SPOUT-TOVA-RC1)
               RESP2(QYWFILEX-SPOUT-TOVA-RC2)
             END-EXEC
             IF ZUVRESP = KZBRESP(NORMAL)
               MOVE ZEROES TO QYWRT8
               MOVE ZEROES TO QYWSTA-SPOUT-RC
             ELSE
               MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-REQUEST-BLOCK
                                     QYWFILE-SPOUT-CONTROL
               IF QYWRTS-TERMINATE
               AND QYWCTL-NOT-IN-QYWTERMINATE
                 GO TO QYWTERMINATE
               END-IF
             END-IF
             IF QYWSTA-SPOUT-ERR
               GO TO QYWOPENO-SPOUT-X
             END-IF
             SET QYWFILEX-SPOUT-OUTPUT TO TRUE
             MOVE ZEROES TO QYWFILEX-SPOUT-USE-COUNT
           END-IF
           SET QYWFILE-SPOUT-OUTPUT TO TRUE
           MOVE QYWFILEX-SPOUT-OPEN-ID
             TO QYWFILE-SPOUT-OPEN-ID.
       QYWOPENO-SPOUT-X.
           EXIT.

       QYWCLOSE-TSQA-SOFT SECTION.
           IF NOT QYWFILE-TSQA-CLOSED
             SET QYWFILE-TSQA-CLOSED TO TRUE
             IF QYWFILEX-TSQA-OPEN-ID =
               QYWFILE-TSQA-OPEN-ID
               IF QYWFILEX-TSQA-USE-COUNT > +1
                 COMPUTE QYWFILEX-TSQA-USE-COUNT
                       = QYWFILEX-TSQA-USE-COUNT - 1
               ELSE
                 PERFORM QYWCLOSE-TSQA-HARD
                 IF QYWRTS-TERMINATE AND QYWCTL-NOT-IN-QYWTERMINATE
                   GO TO QYWTERMINATE
                 END-IF
               END-IF
             END-IF
           END-IF.
       QYWCLOSE-TSQA-SOFT-X.
           EXIT.

       QYWCLOSE-TSQA-HARD SECTION.
           SET QYWFILE-TSQA-CLOSED TO TRUE
           SET QYWFILEX-TSQA-CLOSED TO TRUE
           COMPUTE QYWFILEX-TSQA-OPEN-ID
                 = QYWFILEX-TSQA-OPEN-ID
                 + 1
           MOVE ZEROES TO QYWFILEX-TSQA-USE-COUNT
           SET QYWFILEX-TSQA-REQ-CLOSE TO TRUE
           MOVE QYWFILEX-TSQA-QYWDEST TO QYWENQ-QYWDEST
           EXEC TOVA DEQ
             RESOURCE(QYWENQ-RESOURCE-NAME)
             LENGTH(LENGTH OF QYWENQ-RESOURCE-NAME)
             RESP(QYWFILEX-TSQA-TOVA-RC1)
             RESP2(QYWFILEX-TSQA-TOVA-RC2)
           END-EXEC
           MOVE ZEROES TO QYWRT8
           MOVE ZEROES TO QYWSTA-TSQA-RC.
       QYWCLOSE-TSQA-HARD-X.
           EXIT.

       QYWCLOSE-TSQM-SOFT SECTION.
           IF NOT QYWFILE-TSQM-CLOSED
             SET QYWFILE-TSQM-CLOSED TO TRUE
             IF QYWFILEX-TSQM-OPEN-ID =
               QYWFILE-TSQM-OPEN-ID
               IF QYWFILEX-TSQM-USE-COUNT > +1
                 COMPUTE QYWFILEX-TSQM-USE-COUNT
                       = QYWFILEX-TSQM-USE-COUNT - 1
               ELSE
                 PERFORM QYWCLOSE-TSQM-HARD
                 IF QYWRTS-TERMINATE AND QYWCTL-NOT-IN-QYWTERMINATE
                   GO TO QYWTERMINATE
                 END-IF
               END-IF
             END-IF
           END-IF.
       QYWCLOSE-TSQM-SOFT-X.
           EXIT.

       QYWCLOSE-TSQM-HARD SECTION.
           SET QYWFILE-TSQM-CLOSED TO TRUE
           SET QYWFILEX-TSQM-CLOSED TO TRUE
           COMPUTE QYWFILEX-TSQM-OPEN-ID
                 = QYWFILEX-TSQM-OPEN-ID
                 + 1
           MOVE ZEROES TO QYWFILEX-TSQM-USE-COUNT
           SET QYWFILEX-TSQM-REQ-CLOSE TO TRUE
           MOVE QYWFILEX-TSQM-QYWDEST TO QYWENQ-QYWDEST
           EXEC TOVA DEQ
             RESOURCE(QYWENQ-RESOURCE-NAME)
             LENGTH(LENGTH OF QYWENQ-RESOURCE-NAME)
             RESP(QYWFILEX-TSQM-TOVA-RC1)
             RESP2(QYWFILEX-TSQM-TOVA-RC2)
           END-EXEC
           MOVE ZEROES TO QYWRT8
           MOVE ZEROES TO QYWSTA-TSQM-RC.
       QYWCLOSE-TSQM-HARD-X.
           EXIT.

       QYWCLOSE-SPIN-SOFT SECTION.
           IF NOT QYWFILE-SPIN-CLOSED
             SET QYWFILE-SPIN-CLOSED TO TRUE
             IF QYWFILEX-SPIN-OPEN-ID =
               QYWFILE-SPIN-OPEN-ID
               IF QYWFILEX-SPIN-USE-COUNT > +1
                 COMPUTE QYWFILEX-SPIN-USE-COUNT
                       = QYWFILEX-SPIN-USE-COUNT - 1
               ELSE
                 PERFORM QYWCLOSE-SPIN-HARD
                 IF QYWRTS-TERMINATE AND QYWCTL-NOT-IN-QYWTERMINATE
                   GO TO QYWTERMINATE
                 END-IF
               END-IF
             END-IF
           END-IF.
       QYWCLOSE-SPIN-SOFT-X.
           EXIT.

       QYWCLOSE-SPIN-HARD SECTION.
           SET QYWFILE-SPIN-CLOSED TO TRUE
           SET QYWFILEX-SPIN-CLOSED TO TRUE
           COMPUTE QYWFILEX-SPIN-OPEN-ID
                 = QYWFILEX-SPIN-OPEN-ID
                 + 1
           MOVE ZEROES TO QYWFILEX-SPIN-USE-COUNT
           SET QYWFILEX-SPIN-REQ-CLOSE TO TRUE
           EXEC TOVA SPOOLCLOSE
             TOKEN(QYWFILEX-SPIN-TOKEN)
             DELETE
             RESP(QYWFILEX-SPIN-TOVA-RC1)
             RESP2(QYWFILEX-SPIN-TOVA-RC2)
           END-EXEC
           IF ZUVRESP = KZBRESP(NORMAL)
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-SPIN-RC
           ELSE
             MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILE-SPIN-CONTROL
           END-IF.
       QYWCLOSE-SPIN-HARD-X.
           EXIT.

       QYWCLOSE-SPOUT-SOFT SECTION.
           IF NOT QYWFILE-SPOUT-CLOSED
             SET QYWFILE-SPOUT-CLOSED TO TRUE
             IF QYWFILEX-SPOUT-OPEN-ID =
               QYWFILE-SPOUT-OPEN-ID
               IF QYWFILEX-SPOUT-USE-COUNT > +1
                 COMPUTE QYWFILEX-SPOUT-USE-COUNT
                       = QYWFILEX-SPOUT-USE-COUNT - 1
               ELSE
                 PERFORM QYWCLOSE-SPOUT-HARD
                 IF QYWRTS-TERMINATE AND QYWCTL-NOT-IN-QYWTERMINATE
                   GO TO QYWTERMINATE
                 END-IF
               END-IF
             END-IF
           END-IF.
       QYWCLOSE-SPOUT-SOFT-X.
           EXIT.

       QYWCLOSE-SPOUT-HARD SECTION.
           SET QYWFILE-SPOUT-CLOSED TO TRUE
           SET QYWFILEX-SPOUT-CLOSED TO TRUE
           COMPUTE QYWFILEX-SPOUT-OPEN-ID
                 = QYWFILEX-SPOUT-OPEN-ID
                 + 1
           MOVE ZEROES TO QYWFILEX-SPOUT-USE-COUNT
           SET QYWFILEX-SPOUT-REQ-CLOSE TO TRUE
           EXEC TOVA SPOOLCLOSE
             TOKEN(QYWFILEX-SPOUT-TOKEN)
             KEEP
             RESP(QYWFILEX-SPOUT-TOVA-RC1)
             RESP2(QYWFILEX-SPOUT-TOVA-RC2)
           END-EXEC
           IF ZUVRESP = KZBRESP(NORMAL)
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-SPOUT-RC
           ELSE
             MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILE-SPOUT-CONTROL
           END-IF.
       QYWCLOSE-SPOUT-HARD-X.
           EXIT.

       QYWSETEMP-QYWR-1 SECTION.
           INITIALIZE QYW-INIT-QYWR-1  REPLACING
                                       NUMERIC      BY ZERO
                                       ALPHABETIC   BY SPACE
                                       DBCS         BY SPACE
                                       ALPHANUMERIC BY LOW-VALUE
           CONTINUE.
       QYWSETEMP-QYWR-1-X.
           EXIT.

       QYWPARMSTACK-CHECK SECTION.
           IF QYWPARM-CNT + QYWPARM-CURRENT <= QYWPARM-MAX-ENTRIES
               ADD QYWPARM-CNT TO QYWPARM-CURRENT
           ELSE
               IF QYWPARM-NEXT = NULL
                   PERFORM QYWALLOC-PARMSTACK
               ELSE
                   SET QYWPARM-CURPTR TO QYWPARM-NEXT
                   SET ADDRESS OF QYWPARMSTACK TO QYWPARM-CURPTR
               END-IF
               MOVE QYWPARM-CNT TO QYWPARM-CURRENT
           END-IF.

       QYWSTACK-CHECK-X.
           EXIT.

       QYWALLOC-PARMSTACK SECTION.
           MOVE LENGTH OF QYWPARM-INITIAL-STACK TO QYWRTS-MEM-BYTES
           MOVE "QYWADSTK" TO QYWRTS-MEM-HANDLE
           MOVE QYWRTS-GETMEM TO QYWRTS-MEM-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-MEM-REQUEST-BLOCK
           IF QYWRTS-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           SET QYWPARM-NEXT TO QYWRTS-MEM-LOCATION
           SET ADDRESS OF QYWPARMSTACK TO QYWRTS-MEM-LOCATION
           MOVE "QYWADSTK" TO QYWPARM-HDR
           SET QYWPARM-PREVIOUS TO QYWPARM-CURPTR
           SET QYWPARM-NEXT TO NULL
           SET QYWPARM-CURPTR TO QYWRTS-MEM-LOCATION.

       QYWALLOC-PARMSTACK-X.
           EXIT.

       QYWFREE-PARMSTACK SECTION.
           SET ADDRESS OF QYWPARMSTACK
               QYWPARM-CURPTR TO QYWPARM-NEXT
           MOVE "QYWADSTK" TO QYWRTS-MEM-HANDLE
           PERFORM UNTIL QYWPARM-CURPTR = NULL
               SET QYWRTS-MEM-LOCATION TO QYWPARM-CURPTR
               SET ADDRESS OF QYWPARMSTACK
                   QYWPARM-CURPTR TO QYWPARM-NEXT
               MOVE QYWRTS-FREEMEM TO QYWRTS-MEM-SVCS-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-MEM-REQUEST-BLOCK
           END-PERFORM.

       QYWFREE-PARMSTACK-X.
           EXIT.

       QYWLSSTACK-CHECK SECTION.
           IF QYWLSSTACK-BYTECOUNT + QYWLSSTACK-CUR <=
               QYWLSSTACK-MAX-BYTES
               ADD QYWLSSTACK-BYTECOUNT TO QYWLSSTACK-CUR
           ELSE
               IF QYWLSSTACK-NEXT = NULL
                   PERFORM QYWALLOC-LSSTACK
               ELSE
                   SET QYWLSSTACK-CURPTR TO QYWLSSTACK-NEXT
                   SET ADDRESS OF QYWLSSTACK TO QYWLSSTACK-CURPTR
               END-IF
               MOVE QYWLSSTACK-BYTECOUNT TO QYWLSSTACK-CUR
           END-IF.

       QYWLSSTACK-CHECK-X.
           EXIT.

       QYWALLOC-LSSTACK SECTION.
           MOVE LENGTH OF QYWLSSTACK-INITIAL-STACK TO
             QYWRTS-MEM-BYTES
           MOVE "QYWLSSTK" TO QYWRTS-MEM-HANDLE
           MOVE QYWRTS-GETMEM TO QYWRTS-MEM-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-MEM-REQUEST-BLOCK
           IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
           END-IF
           SET QYWLSSTACK-NEXT TO QYWRTS-MEM-LOCATION
           SET ADDRESS OF QYWLSSTACK TO QYWRTS-MEM-LOCATION
           MOVE "QYWLSSTK" TO QYWLSSTACK-HDR
           SET QYWLSSTACK-PREV TO QYWLSSTACK-CURPTR
           SET QYWLSSTACK-NEXT TO NULL
           SET QYWLSSTACK-CURPTR TO QYWRTS-MEM-LOCATION.

       QYWALLOC-LSSTACK-X.
           EXIT.

       QYWFREE-LSSTACK SECTION.
           SET ADDRESS OF QYWLSSTACK
               QYWLSSTACK-CURPTR TO QYWLSSTACK-NEXT
           MOVE "QYWLSSTK" TO QYWRTS-MEM-HANDLE
           PERFORM UNTIL QYWLSSTACK-CURPTR = NULL
               SET QYWRTS-MEM-LOCATION TO QYWLSSTACK-CURPTR
               SET ADDRESS OF QYWLSSTACK
                   QYWLSSTACK-CURPTR TO QYWLSSTACK-NEXT
               MOVE QYWRTS-FREEMEM TO QYWRTS-MEM-SVCS-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-MEM-REQUEST-BLOCK
           END-PERFORM.

       QYWFREE-LSSTACK-X.
           EXIT.

       QYWSTACK-CLEAR SECTION.
           SET QYWPARM-CURPTR TO QYWPARM-ROOT
           SET ADDRESS OF QYWPARMSTACK TO QYWPARM-CURPTR
           MOVE ZERO TO QYWPARM-CURRENT
           SET QYWLSSTACK-CURPTR TO QYWLSSTACK-ROOT
           SET ADDRESS OF QYWLSSTACK TO QYWLSSTACK-CURPTR
           MOVE ZERO TO QYWLSSTACK-CUR
           CONTINUE.

       QYWSTACK-CLEAR-X.
           EXIT.

       QYWSTACK-UPDATE SECTION.
           IF QYWPARM-CURRENT = ZERO AND QYWPARM-PREVIOUS NOT = NULL
               SET QYWPARM-CURPTR TO QYWPARM-PREVIOUS
               SET ADDRESS OF QYWPARMSTACK TO QYWPARM-PREVIOUS
           END-IF
           IF QYWLSSTACK-CUR = ZERO AND QYWLSSTACK-PREV NOT = NULL
               SET QYWLSSTACK-CURPTR TO QYWLSSTACK-PREV
               SET ADDRESS OF QYWLSSTACK TO QYWLSSTACK-PREV
           END-IF
           CONTINUE.

       QYWSTACK-UPDATE-X.
           EXIT.

       QYWSET-ADDRESS-QYWP-31 SECTION.
           SET ADDRESS OF QYW-0-LS-GP TO
                  QYWPARM-ELEMENT (QYWPARM-CURRENT)
           CONTINUE.
       QYWSET-ADDRESS-QYWP-31-X.
           EXIT.

       QYWEDIT-QYWM-1 SECTION.
           IF QYWHAST-MODIFIED OF QYWI-1
             OF QYWIMAP-QYWM-1
             PERFORM QYWP-3
           END-IF.
           IF QYWFLO-YES
              GO TO QYWEDIT-QYWM-1-X
           END-IF.
       QYWEDIT-QYWM-1-X.
           EXIT.

       QYWTERMINATE SECTION.
           SET QYWCTL-IN-QYWTERMINATE TO TRUE.
           MOVE "QYWTERMINATE" TO QYWRTS-PRC-NAME
           SET ADDRESS OF QYWPARMSTACK TO QYWPARM-ROOT
           IF QYWPARM-NEXT NOT = NULL
               PERFORM QYWFREE-PARMSTACK
           END-IF
           SET ADDRESS OF QYWLSSTACK TO QYWLSSTACK-ROOT
           IF QYWLSSTACK-NEXT NOT = NULL
               PERFORM QYWFREE-LSSTACK
           END-IF
           IF NOT QYWRTS-TERMINATE
             SET QYWRTS-TERMINATE TO TRUE
           END-IF
           PERFORM QYWRESRC-CLEANUP
           GO TO QYWRUN-PROCESSES-X.

       QYWCALL-ERROR SECTION.
           MOVE 0031 TO QYWRTS-ERROR-NUM
           CALL "UQKRSVCS" USING  QYWRTS-CONTROL-BLOCK
                                       QYWRTS-ERROR-REQUEST-BLOCK
                                       QYWPROGM.
       QYWCALL-ERROR-EXIT.
           EXIT.

       QYWHANDLE-MSRREAD-REQUEST SECTION.
           EVALUATE TRUE
             WHEN QYWRTS-IN-OUTPUT-MSG-SAVED
               MOVE QYWRTS-READ-UQKM01 TO QYWMSR-FUNCTION-ID
             WHEN QYWRTS-IN-HELP-ACTIVE
               MOVE QYWRTS-READ-HELP TO QYWMSR-FUNCTION-ID
             WHEN OTHER
               MOVE QYWRTS-FORMAT-INPUT TO QYWMSR-FUNCTION-ID
           END-EVALUATE.
       QYWHANDLE-MSRREAD-REQUEST-X.
           EXIT.

       QYWHANDLE-RESEND-DATA-MAP SECTION.
           MOVE QYWRTS-RESEND-MAP TO QYWMSR-FUNCTION-ID
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWMSR-REQUEST-BLOCK
           IF QYWRTS-TERMINATE
             GO TO  QYWTERMINATE
           END-IF
           IF QYWRTS-IN-OUTPUT-MSG-SAVED
             SET QYWRTS-ERR-REDISPLAY TO TRUE
             SET QYWRTS-IN-OUTPUT-MSG-NOT-SAVED TO TRUE
             SET QYWRTS-OUTPUT-MSG-NOT-SAVED TO TRUE
           ELSE
             SET QYWRTS-RESTORE-AFTER-HELP TO TRUE
             SET QYWRTS-HELP-REDISPLAY TO TRUE
             SET QYWRTS-IN-HELP-INACTIVE TO TRUE
             SET QYWRTS-HELP-INACTIVE TO TRUE
           END-IF
           PERFORM QYWREFRESH-STORAGE.
       QYWHANDLE-RESEND-DATA-MAP-X.
           EXIT.

       QYWHANDLE-HELP-REQUEST SECTION.
           SET QYWRTS-HELP-ACTIVE TO TRUE
           SET QYWRTS-HELP-MAP TO TRUE
           MOVE QYWRTS-SEND-HELP TO QYWMSR-FUNCTION-ID
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWMSR-REQUEST-BLOCK
           IF QYWRTS-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           PERFORM QYWSET-OUTBOUND-SSM
           PERFORM QYWREFRESH-STORAGE
           SET QYWRTS-IN-HELP-ACTIVE TO TRUE.
       QYWHANDLE-HELP-REQUEST-X.
           EXIT.

       QYWSET-OUTBOUND-SSM SECTION.
           IF QYWRTS-IN-CONTEXT-SAVED
             SET QYWRTS-CONTEXT-SAVED TO TRUE
           END-IF
           IF QYWRTS-IN-WSR-SAVED
             SET QYWRTS-WSR-SAVED TO TRUE
             CALL "UQKASADR" USING QYWR-1
                                   QYWRTS-DXFR-XFER-REC-PTR
             MOVE LENGTH OF QYWR-1
               TO QYWRTS-DXFR-XFER-REC-LEN
           ELSE
             SET QYWRTS-DXFR-XFER-REC-PTR TO NULL
             MOVE ZERO TO QYWRTS-DXFR-XFER-REC-LEN
           END-IF
           IF QYWRTS-IN-XFER-MAP-SAVED
             SET QYWRTS-XFER-MAP-SAVED TO TRUE
           END-IF.
       QYWSET-OUTBOUND-SSM-X.
           EXIT.

       QYWCONTROL SECTION.
           IF NOT QYWRTS-SET
             PERFORM QYWMASTER
           ELSE
             MOVE QYWRTS-PGM-NAME TO QYWCALLER
             PERFORM QYWDEPENDENT
             MOVE QYWCALLER TO QYWRTS-PGM-NAME
           END-IF
           MOVE QYWCTL-RETURN-CODE TO RETURN-CODE.
       QYWCONTROL-X.
           EXIT.

       QYWDEPENDENT SECTION.
           SET QYWAPP-CALLER-PROFILE TO NULL
           PERFORM QYWAPPL-IDENTIFY
           IF QYWRTS-TERMINATE-ON-ERROR
             GO TO QYWDEPENDENT-X
           END-IF
           PERFORM QYWEXTERNAL-INITIALIZATION
           IF QYWRTS-TERMINATE-ON-ERROR
             GO TO QYWDEPENDENT-X
           END-IF
           PERFORM QYWINITIALIZE-STORAGE
           PERFORM QYWREFRESH-STORAGE
           PERFORM QYWINITIALIZE-MAPS
           IF QYWRTS-TERMINATE-ON-ERROR
             GO TO QYWDEPENDENT-X
           END-IF
           IF QYWRTS-IN-WSR-REC-PTR NOT = NULL
             PERFORM QYWMOVE-TO-PWSR
           END-IF
           SET QYWRTS-EXECUTE TO TRUE
           PERFORM QYWRUN-PROCESSES
           MOVE QYWRCODE TO QYWCTL-RETURN-CODE.
       QYWDEPENDENT-X.
           EXIT.

       QYWMASTER SECTION.
           MOVE LOW-VALUES TO QYWRTS-CONTROL-BLOCK
           PERFORM QYWAPPL-IDENTIFY
           IF NOT QYWRTS-TERMINATE-ON-ERROR
             SET QYWRTS-INIT-PROFILE TO QYWRTS-CURR-PROFILE
             PERFORM QYWINITIALIZE-STORAGE
             PERFORM QYWREFRESH-STORAGE
             PERFORM QYWEXTERNAL-INITIALIZATION
             PERFORM QYWINITIALIZE-MAPS
           END-IF
           IF NOT QYWRTS-TERMINATE-ON-ERROR
             PERFORM QYWAPPLC-SEGMENT-PROCESSING
           END-IF
           IF NOT QYWRTS-TERMINATE-ON-ERROR AND QYWRTS-XFER
             MOVE QYWRTS-COMMIT TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
           END-IF
           IF QYWRTS-TERMINATE-ON-ERROR
             PERFORM QYWREPORT-ERRS-ON-TERMINATN
           END-IF
           CALL "UQKASTRM" USING QYWRTS-CONTROL-BLOCK
           MOVE SPACES TO QYWRTS-LITERAL
           SET QYWRTS-RTS-ADDR TO NULL.
       QYWMASTER-X.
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
           CALL "UQKASADR" USING QYWRTS-CONTROL-BLOCK
                                 QYWAPP-RTS-PTR
           MOVE QYWAPP-APPL-NAME TO QYWRTS-PGM-NAME
           CALL "UQKASADR" USING QYWWORDS
                                 QYWAPP-QYW-WORDS-PTR
           CALL "UQKASADR" USING QYWWS-QYWR-1-GP
                                 QYWAPP-WSR-PTR
           CALL "UQKASADR" USING QYWMP-QYWM-1
                                 QYWAPP-1ST-MAP-PTR
           CALL "UQKASADR" USING QYWAPP-PROFILE
                                 QYWRTS-CURR-PROFILE
           SET QYWMSR-RTS-CB-PTR TO QYWAPP-RTS-PTR
           SET QYWMSR-SET TO TRUE
           SET QYWMSR-IDENTIFY-MSP TO TRUE
           SET QYWMSR-RTS-TYPE-EXT TO TRUE
           CALL QYWAPP-MSP-PROGRAM USING QYWMSR-REQUEST-BLOCK
                                         QYWDUMMY-ARGUMENT
             ON OVERFLOW
               IF NOT QYWRTS-SET
                 SET QYWRTS-INIT-PROFILE TO QYWRTS-CURR-PROFILE
                 CALL "UQKRSINT" USING QYWRTS-CONTROL-BLOCK
               END-IF
               IF NOT QYWRTS-TERMINATE
                 MOVE 46 TO QYWRTS-ERROR-NUM
                 CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                       QYWRTS-ERROR-REQUEST-BLOCK
                 END-CALL
               END-IF
               GO TO QYWAPPL-IDENTIFY-X
           END-CALL
           CALL "UQKASC31" USING QYWAPP-MSP-IDENT-PTR
           END-CALL
           IF RETURN-CODE NOT = ZERO
             SET QYWAPP-MSP-IDENT-PTR TO NULL
             IF NOT QYWRTS-SET
               SET QYWRTS-INIT-PROFILE TO QYWRTS-CURR-PROFILE
               CALL "UQKRSINT" USING QYWRTS-CONTROL-BLOCK
             END-IF
             IF NOT QYWRTS-TERMINATE
               MOVE 249 TO QYWRTS-ERROR-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-ERROR-REQUEST-BLOCK
               END-CALL
             END-IF
             GO TO QYWAPPL-IDENTIFY-X
           END-IF
           SET ADDRESS OF QYWMGC-PROFILE
             TO QYWAPP-MSP-IDENT-PTR
           IF QYWAPP-MSP-IDENT-PTR = NULL OR
              QYWAPP-COB-SYS NOT = QYWMGC-COB-SYS
             IF NOT QYWRTS-SET
               SET QYWRTS-INIT-PROFILE TO QYWRTS-CURR-PROFILE
               CALL "UQKRSINT" USING QYWRTS-CONTROL-BLOCK
             END-IF
             IF NOT QYWRTS-TERMINATE
               MOVE 184 TO QYWRTS-ERROR-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-ERROR-REQUEST-BLOCK
             END-IF
           END-IF.
       QYWAPPL-IDENTIFY-X.
           EXIT.

       QYWINITIALIZE-STORAGE SECTION.
           MOVE SPACES TO QYWWORDS-I
           MOVE ZERO TO QYWCNVCM
           MOVE ZERO TO QYWFEC QYWRCODE QYWREPLY
           MOVE ZERO TO QYWDLERR QYWSQISL QYWOVER QYWOVERS
           MOVE SPACES TO QYWDLPSB
           SET QYWSEGM-DEFINED TO TRUE
           MOVE 0 TO QYWSTA-MONF-RC
           MOVE SPACES TO QYWFILE-MONF-QYWLOC
           MOVE "MONF" TO
                QYWFILE-MONF-QYWDEST
           MOVE "MONF" TO
                QYWFILE-MONF-QYWDEST-FLD
           MOVE "N" TO QYWFILE-MONF-DESTC
           MOVE "N" TO QYWFILE-MONF-DEST-DIFF
           SET QYWFILE-MONF-GENDEST TO TRUE
           MOVE 0 TO QYWSTA-MONR-RC
           MOVE SPACES TO QYWFILE-MONR-QYWLOC
           MOVE "MONR" TO
                QYWFILE-MONR-QYWDEST
           MOVE "MONR" TO
                QYWFILE-MONR-QYWDEST-FLD
           MOVE "N" TO QYWFILE-MONR-DESTC
           MOVE "N" TO QYWFILE-MONR-DEST-DIFF
           SET QYWFILE-MONR-GENDEST TO TRUE
           MOVE 0 TO QYWSTA-TSQA-RC
           MOVE SPACES TO QYWFILE-TSQA-QYWLOC
           MOVE "TSQA" TO
                QYWFILE-TSQA-QYWDEST
           MOVE "TSQA" TO
                QYWFILE-TSQA-QYWDEST-FLD
           MOVE "N" TO QYWFILE-TSQA-DESTC
           MOVE "N" TO QYWFILE-TSQA-DEST-DIFF
           SET QYWFILE-TSQA-GENDEST TO TRUE
           MOVE 0 TO QYWSTA-TSQM-RC
           MOVE SPACES TO QYWFILE-TSQM-QYWLOC
           MOVE "TSQM" TO
                QYWFILE-TSQM-QYWDEST
           MOVE "TSQM" TO
                QYWFILE-TSQM-QYWDEST-FLD
           MOVE "N" TO QYWFILE-TSQM-DESTC
           MOVE "N" TO QYWFILE-TSQM-DEST-DIFF
           SET QYWFILE-TSQM-GENDEST TO TRUE
           MOVE 0 TO QYWSTA-SPIN-RC
           MOVE SPACES TO QYWFILE-SPIN-QYWLOC
           MOVE "SPIN" TO
                QYWFILE-SPIN-QYWDEST
           MOVE "SPIN" TO
                QYWFILE-SPIN-QYWDEST-FLD
           MOVE "N" TO QYWFILE-SPIN-DESTC
           MOVE "N" TO QYWFILE-SPIN-DEST-DIFF
           SET QYWFILE-SPIN-GENDEST TO TRUE
           MOVE 0 TO QYWSTA-SPOUT-RC
           MOVE SPACES TO QYWFILE-SPOUT-QYWLOC
           MOVE "SPOUT" TO
                QYWFILE-SPOUT-QYWDEST
           MOVE "SPOUT" TO
                QYWFILE-SPOUT-QYWDEST-FLD
           MOVE "N" TO QYWFILE-SPOUT-DESTC
           MOVE "N" TO QYWFILE-SPOUT-DEST-DIFF
           SET QYWFILE-SPOUT-GENDEST TO TRUE
           MOVE 0 TO QYWSTA-TDQ-RC
           MOVE SPACES TO QYWFILE-TDQ-QYWLOC
           MOVE "TDQ" TO
                QYWFILE-TDQ-QYWDEST
           MOVE "TDQ" TO
                QYWFILE-TDQ-QYWDEST-FLD
           MOVE "N" TO QYWFILE-TDQ-DESTC
           MOVE "N" TO QYWFILE-TDQ-DEST-DIFF
           SET QYWFILE-TDQ-GENDEST TO TRUE
           MOVE "QYWPRINT" TO QYWDESTP
           MOVE "N" TO QYWAPP-QYWDESTP-DIFF
           MOVE "N" TO QYWAPP-QYWDESTP-CHANGED
           MOVE LOW-VALUES TO QYWI-8 OF QYWR-2
           MOVE ZERO TO QYWI-10 OF QYWR-3
           PERFORM QYWSETEMP-QYWR-1
           MOVE ZERO TO QYWI-12 OF QYWR-4
           CONTINUE.
       QYWINITIALIZE-STORAGE-X.
           EXIT.

       QYWREFRESH-STORAGE SECTION.
           MOVE ZERO TO QYWDLCER QYWDLCON QYWDLRST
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
           COMPUTE QYWMAP-LENGTH OF QYWMP-QYWM-1
                 = LENGTH OF QYWMP-QYWM-1 - 8
           COMPUTE QYWMAP-LENGTH OF QYWMP-QYWM-2
                 = LENGTH OF QYWMP-QYWM-2 - 8
           CALL "UQKASADR" USING QYWMAP-IO-AREA
                                       QYWMSR-EXT-DATA-PTR
           MOVE ZERO TO QYWCTL-RETURN-CODE
           MOVE LOW-VALUES TO QYWCTL-DXFR-FIELDS
           IF NOT QYWRTS-SET OR
              QYWRTS-INIT-PROFILE NOT = QYWRTS-CURR-PROFILE
             CALL "UQKRSINT" USING QYWRTS-CONTROL-BLOCK
           END-IF
           IF QYWRTS-TERMINATE-ON-ERROR
             GO TO QYWEXTERNAL-INITIALIZATION-X
           END-IF
           CALL "UQKASADR" USING QYWPARM-INITIAL-STACK
                                 QYWPARM-CURPTR
           SET ADDRESS OF QYWPARMSTACK TO QYWPARM-CURPTR
           SET QYWPARM-ROOT TO QYWPARM-CURPTR
           CALL "UQKASADR" USING QYWLSSTACK-INITIAL-STACK
                                 QYWLSSTACK-CURPTR
           SET ADDRESS OF QYWLSSTACK TO QYWLSSTACK-CURPTR
           SET QYWLSSTACK-ROOT TO QYWLSSTACK-CURPTR
           SET ADDRESS OF QYWIOP-NLS-INDEP-CTL-BLOCK TO
            QYWRTS-IOP-TABLE-PTR
           SET ADDRESS OF QYWIOE-NLS-DEP-CTL-BLOCK TO
            QYWRTS-DOP-TABLE-PTR
           IF NOT QYWRTS-TERMINATE
             SET QYWRTS-EXECUTE TO TRUE
           END-IF.
       QYWEXTERNAL-INITIALIZATION-X.
           EXIT.

       QYWINITIALIZE-MAPS SECTION.
           MOVE QYWRTS-SET-MAP-CLEAR TO QYWMSR-FUNCTION-ID
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                           QYWMSR-REQUEST-BLOCK
                                           QYWMP-QYWM-1
           IF QYWRTS-TERMINATE-ON-ERROR
             GO TO QYWINITIALIZE-MAPS-X
           END-IF
           SET QYWMSR-SET-CLEAR TO TRUE
           CALL QYWAPP-MSP-PROGRAM USING QYWMSR-REQUEST-BLOCK
                                         QYWMP-QYWM-2
           IF QYWRTS-TERMINATE-ON-ERROR
             GO TO QYWINITIALIZE-MAPS-X
           END-IF
           CONTINUE.
       QYWINITIALIZE-MAPS-X.
           EXIT.

       QYWMOVE-TO-PWSR SECTION.
           IF QYWRTS-IN-WSR-REC-LEN >
              LENGTH OF QYWR-1 OF QYWWS-QYWR-1-GP
             MOVE LENGTH OF QYWR-1 OF QYWWS-QYWR-1-GP
               TO QYWRTS-IN-WSR-REC-LEN
           END-IF
           SET ADDRESS OF QYWCTL-IO-AREA TO QYWRTS-IN-WSR-REC-PTR
           MOVE QYWCTL-IO-AREA(1:QYWRTS-IN-WSR-REC-LEN) TO QYWR-1
             OF QYWWS-QYWR-1-GP(1:QYWRTS-IN-WSR-REC-LEN).
       QYWMOVE-TO-PWSR-X.
           EXIT.

       QYWAPPLC-SEGMENT-PROCESSING SECTION.
           IF NOT QYWRTS-TERMINATE-ON-ERROR
             PERFORM QYWGATHER-INPUT
           END-IF
           IF NOT QYWRTS-TERMINATE-ON-ERROR
             PERFORM QYWPROCESS-INPUT-MESSAGE
           END-IF
           IF NOT QYWRTS-TERMINATE-ON-ERROR AND
              (QYWRTS-INI-APPL-NAME = QYWAPP-APPL-NAME)
             PERFORM QYWDISPATCH-OUTPUT
           END-IF.
       QYWAPPLC-SEGMENT-PROCESSING-X.
           EXIT.

       QYWPROCESS-TIL-CONV-XFER-CLS SECTION.
           PERFORM QYWPERFORM-APPLICATION
           IF QYWRTS-TERMINATE-ON-ERROR
             GO TO QYWPROCESS-TIL-CONV-XFER-CLS-X
           END-IF
           PERFORM UNTIL NOT QYWRTS-DXFR OR QYWRTS-XFER-DXFR-TO-NON-TVL
             PERFORM QYWHANDLE-DXFR
             IF QYWAPP-APPL-NAME = QYWRTS-SSM-APPL-NAME
               SET QYWRTS-IDENTIFY-APPL TO TRUE
               SET QYWRTS-CURR-PROFILE TO QYWRTS-INIT-PROFILE
               CALL "UQKRSINT" USING QYWRTS-CONTROL-BLOCK
               IF QYWRTS-TERMINATE-ON-ERROR
                 GO TO QYWPROCESS-TIL-CONV-XFER-CLS-X
               END-IF
               PERFORM QYWINITIALIZE-STORAGE
               PERFORM QYWREFRESH-STORAGE
               PERFORM QYWINITIALIZE-MAPS
               IF QYWRTS-TERMINATE-ON-ERROR
                 GO TO QYWPROCESS-TIL-CONV-XFER-CLS-X
               END-IF
               IF QYWRTS-IN-WSR-REC-PTR NOT = NULL
                 PERFORM QYWMOVE-TO-PWSR
               END-IF
               SET QYWRTS-EXECUTE TO TRUE
             END-IF
             PERFORM QYWPERFORM-APPLICATION
           END-PERFORM.
       QYWPROCESS-TIL-CONV-XFER-CLS-X.
           EXIT.

       QYWHANDLE-DXFR SECTION.
           MOVE ALL "N" TO QYWRTS-SSM-IN-STATUS
           SET QYWRTS-IN-DXFR TO TRUE
           IF QYWRTS-DXFR-APPLID = QYWRTS-SSM-APPL-NAME
              AND QYWRTS-DXFR-XFER-REC-PTR NOT = NULL
             PERFORM QYWMOVE-DXFR-REC
           END-IF
           MOVE QYWRTS-DXFR-APPLID TO QYWRTS-SSM-APPL-NAME
           SET QYWRTS-IN-WSR-REC-PTR TO QYWRTS-DXFR-XFER-REC-PTR
           MOVE QYWRTS-DXFR-XFER-REC-LEN TO QYWRTS-IN-WSR-REC-LEN
           SET QYWRTS-EXECUTE TO TRUE
           SET QYWRTS-CTL-REQUEST-NULL TO TRUE
           MOVE SPACES TO QYWRTS-QYWMSG
           SET QYWRTS-XFER-MAP-PTR TO NULL
           MOVE SPACES TO QYWRTS-FIRST-PRINT-MSP.
       QYWHANDLE-DXFR-X.
           EXIT.

       QYWMOVE-DXFR-REC SECTION.
           IF QYWCTL-DXFR-SAVE-PTR = NULL OR
              QYWCTL-DXFR-SAVE-BYTES < QYWRTS-DXFR-XFER-REC-LEN
             IF QYWCTL-DXFR-SAVE-PTR NOT = NULL
               PERFORM QYWFREE-DXFR-SAVE-AREA
               IF QYWRTS-TERMINATE-ON-ERROR
                 GO TO QYWMOVE-DXFR-REC-X
               END-IF
             END-IF
             MOVE QYWRTS-DXFR-XFER-REC-LEN TO QYWCTL-GET-DXFR-BYTES
             PERFORM QYWALLOC-DXFR-SAVE-AREA
             IF QYWRTS-TERMINATE-ON-ERROR
               GO TO QYWMOVE-DXFR-REC-X
             END-IF
           END-IF
           SET ADDRESS OF QYWCTL-IO-AREA TO QYWRTS-DXFR-XFER-REC-PTR
           SET ADDRESS OF QYWCTL-DXFR-SAVE-AREA TO QYWCTL-DXFR-SAVE-PTR
           MOVE QYWCTL-IO-AREA(1:QYWRTS-DXFR-XFER-REC-LEN)
             TO QYWCTL-DXFR-SAVE-AREA(1:QYWRTS-DXFR-XFER-REC-LEN)
           SET QYWRTS-DXFR-XFER-REC-PTR TO QYWCTL-DXFR-SAVE-PTR.
       QYWMOVE-DXFR-REC-X.
           EXIT.

       QYWALLOC-DXFR-SAVE-AREA SECTION.
           MOVE QYWCTL-GET-DXFR-BYTES TO QYWRTS-MEM-BYTES
           MOVE "QYWCTLDS" TO QYWRTS-MEM-HANDLE
           MOVE QYWRTS-GETMEM TO QYWRTS-MEM-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-MEM-REQUEST-BLOCK
           IF QYWRTS-TERMINATE-ON-ERROR
             GO TO QYWALLOC-DXFR-SAVE-AREA-X
           END-IF
           MOVE QYWRTS-MEM-HANDLE TO QYWCTL-DXFR-SAVE-HANDLE
           SET QYWCTL-DXFR-SAVE-PTR TO QYWRTS-MEM-LOCATION
           MOVE QYWRTS-MEM-BYTES TO QYWCTL-DXFR-SAVE-BYTES.
       QYWALLOC-DXFR-SAVE-AREA-X.
           EXIT.

       QYWFREE-DXFR-SAVE-AREA SECTION.
           SET QYWRTS-MEM-LOCATION TO QYWCTL-DXFR-SAVE-PTR
           MOVE QYWCTL-DXFR-SAVE-HANDLE TO QYWRTS-MEM-HANDLE
           MOVE QYWCTL-DXFR-SAVE-BYTES TO QYWRTS-MEM-BYTES
           MOVE QYWRTS-FREEMEM TO QYWRTS-MEM-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-MEM-REQUEST-BLOCK
           IF QYWRTS-TERMINATE-ON-ERROR
             GO TO QYWFREE-DXFR-SAVE-AREA-X
           END-IF
           MOVE SPACES TO QYWCTL-DXFR-SAVE-HANDLE
           SET QYWCTL-DXFR-SAVE-PTR TO NULL
           MOVE ZERO TO QYWCTL-DXFR-SAVE-BYTES.
       QYWFREE-DXFR-SAVE-AREA-X.
           EXIT.

       QYWPERFORM-APPLICATION SECTION.
           IF QYWAPP-APPL-NAME = QYWRTS-SSM-APPL-NAME
             SET QYWRTS-CURR-PROFILE TO QYWRTS-INIT-PROFILE
             PERFORM QYWRUN-PROCESSES
             MOVE QYWRCODE TO QYWCTL-RETURN-CODE
           ELSE
             SET QYWRTS-IDENTIFY-APPL TO TRUE
             MOVE QYWRTS-SSM-APPL-NAME TO QYWRTS-DXFR-APPLID
               CALL QYWRTS-SSM-APPL-NAME
                 ON OVERFLOW
                    MOVE 29 TO QYWRTS-ERROR-NUM
                    CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                          QYWRTS-ERROR-REQUEST-BLOCK
                                          QYWRTS-SSM-APPL-NAME
                   END-CALL
               END-CALL
             MOVE RETURN-CODE TO QYWCTL-RETURN-CODE
           END-IF
           CONTINUE.
       QYWPERFORM-APPLICATION-X.
           EXIT.

       QYWRUN-PROCESSES SECTION.
           SET QYWCTL-NOT-IN-QYWTERMINATE TO TRUE
           GO TO QYWBEGIN-PROCESSES.
       QYWRUN-PROCESSES-X.
           EXIT.

       QYWGATHER-INPUT SECTION.
           SET QYWRTS-IN-NO-INPUT-YET TO TRUE
           MOVE SPACES TO QYWRTS-FIRST-PRINT-MSP
           MOVE QYWAPP-APPL-NAME TO QYWRTS-SSM-APPL-NAME
           MOVE ALL "N" TO QYWRTS-SSM-IN-STATUS
           PERFORM QYWLOCATE-SSM-CONTROL-RECORD
           IF QYWRTS-IN-WSR-NOT-SAVED
             AND QYWRTS-IN-WSR-REC-LEN > 0
             SET QYWRTS-IN-WSR-SAVED TO TRUE
           END-IF
           SET QYWRTS-IN-WSR-REC-PTR TO NULL
           MOVE ZERO TO QYWRTS-IN-WSR-REC-LEN.
       QYWGATHER-INPUT-X.
           EXIT.

       QYWPROCESS-INPUT-MESSAGE SECTION.
           MOVE ALL "N" TO QYWRTS-SSM-STATUS
           MOVE QYWAPP-APPL-NAME TO QYWRTS-SSM-APPL-NAME
           PERFORM QYWPROCESS-TIL-CONV-XFER-CLS.
       QYWPROCESS-INPUT-MESSAGE-X.
           EXIT.

       QYWDISPATCH-OUTPUT SECTION.
           IF QYWRTS-XFER-WITH-MAP
             SET QYWRTS-XFER-MAP-SAVED TO TRUE
             PERFORM QYWESTABLISH-SSM-STATUS
           ELSE
             IF QYWRTS-QYWCLOS AND
                QYWRTS-TERMINAL-ATTACHED AND
                QYWRTS-DEV-CTL-PTR NOT = NULL
               PERFORM QYWSEND-QYWCLOSE-MESSAGE
             END-IF
           END-IF.
       QYWDISPATCH-OUTPUT-X.
           EXIT.

       QYWLOCATE-SSM-CONTROL-RECORD SECTION.
           IF QYWRTS-SSM-INVALID
             GO TO QYWLOCATE-SSM-CONTROL-RECORD-X
           END-IF
           SET QYWCTL-SSM-SUB TO 1
           SEARCH QYWCTL-SSM-STATUS-ENTRY VARYING QYWCTL-SSM-SUB
             AT END
               GO TO QYWLOCATE-SSM-CONTROL-RECORD-X
             WHEN QYWRTS-SSM-STATUS-BYTE =
                  QYWCTL-SSM-STATUS-ENTRY (QYWCTL-SSM-SUB)
               SET QYWCTL-SSM-STATUS-N TO QYWCTL-SSM-SUB
           END-SEARCH
           SUBTRACT 1 FROM QYWCTL-SSM-STATUS-N
           SET QYWRTS-SSM-INVALID TO TRUE
           IF QYWCTL-SSM-STATUS-N >= 16
             SET QYWRTS-IN-CONTEXT-SAVED TO TRUE
             SUBTRACT 16 FROM QYWCTL-SSM-STATUS-N
           END-IF
           IF QYWCTL-SSM-STATUS-N >= 8
             SET QYWRTS-IN-OUTPUT-MSG-SAVED TO TRUE
             SUBTRACT 8 FROM QYWCTL-SSM-STATUS-N
           END-IF
           IF QYWCTL-SSM-STATUS-N >= 4
             SET QYWRTS-IN-HELP-ACTIVE TO TRUE
             SUBTRACT 4 FROM QYWCTL-SSM-STATUS-N
           END-IF
           IF QYWCTL-SSM-STATUS-N >= 2
             SET QYWRTS-IN-WSR-SAVED TO TRUE
             SUBTRACT 2 FROM QYWCTL-SSM-STATUS-N
           END-IF
           IF QYWCTL-SSM-STATUS-N >= 1
             SET QYWRTS-IN-XFER-MAP-SAVED TO TRUE
           END-IF
           IF QYWRTS-IN-XFER-MAP-SAVED
              AND QYWMAP-NAME OF QYWMP-QYWM-1
                  NOT = "MENU"
             MOVE 109 TO QYWRTS-ERROR-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                               QYWRTS-ERROR-REQUEST-BLOCK
                               BY CONTENT "MENU    "
                               BY REFERENCE
                                  QYWMAP-NAME OF QYWMP-QYWM-1
           END-IF.
       QYWLOCATE-SSM-CONTROL-RECORD-X.
           EXIT.

       QYWESTABLISH-SSM-STATUS SECTION.
           MOVE 1 TO QYWCTL-SSM-STATUS-N
           IF QYWRTS-XFER-MAP-SAVED
             ADD 1 TO QYWCTL-SSM-STATUS-N
           END-IF
           IF QYWRTS-WSR-SAVED
             ADD 2 TO QYWCTL-SSM-STATUS-N
           END-IF
           IF QYWRTS-HELP-ACTIVE
             ADD 4 TO QYWCTL-SSM-STATUS-N
           END-IF
           IF QYWRTS-OUTPUT-MSG-SAVED
             ADD 8 TO QYWCTL-SSM-STATUS-N
           END-IF
           IF QYWRTS-CONTEXT-SAVED
             ADD 16 TO QYWCTL-SSM-STATUS-N
           END-IF
           SET QYWCTL-SSM-SUB TO QYWCTL-SSM-STATUS-N
           MOVE QYWCTL-SSM-STATUS-ENTRY(QYWCTL-SSM-SUB)
             TO QYWRTS-SSM-STATUS-BYTE
           CONTINUE.
       QYWESTABLISH-SSM-STATUS-X.
           EXIT.

       QYWSEND-QYWCLOSE-MESSAGE SECTION.
           SET QYWRTS-FMR-SEND-ERASE TO TRUE
           MOVE QYWRTS-DISPLAY-SVC-SEND TO QYWRTS-FMR-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-FMR-REQUEST-BLOCK
                                 QYWDUMMY-ARGUMENT
                                 QYWDUMMY-ARGUMENT
                                 QYWDUMMY-ARGUMENT.
       QYWSEND-QYWCLOSE-MESSAGE-X.
           EXIT.

       QYWREPORT-ERRS-ON-TERMINATN SECTION.
           IF NOT QYWRTS-ROLLBACK-TAKEN
             SET QYWRTS-ROLLBACK-TAKEN TO TRUE
             MOVE QYWRTS-ROLLBACK TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
           END-IF
           IF QYWRTS-TERMINAL-ATTACHED
             MOVE QYWRTS-DISPLAY-ERROR-MAP TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
           END-IF
           MOVE 693 TO QYWCTL-RETURN-CODE.
       QYWREPORT-ERRS-ON-TERMINATN-X.
           EXIT.

       QYWRESRC-CLEANUP SECTION.
           SET QYWCTL-IN-QYWTERMINATE TO TRUE
           MOVE "QYWRESRC-CLEAN" TO QYWRTS-PRC-NAME
           IF NOT QYWRTS-XFER-WITH-MAP
             MOVE QYWRTS-FREE-MAP-STORAGE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
           END-IF
           IF QYWFILE-MONF-OPEN
             AND QYWFILE-MONF-OPEN-ID =
             QYWFILEX-MONF-OPEN-ID
             PERFORM QYWCLOSE-MONF-HARD
           END-IF
           IF QYWFILE-MONR-OPEN
             AND QYWFILE-MONR-OPEN-ID =
             QYWFILEX-MONR-OPEN-ID
             PERFORM QYWCLOSE-MONR-HARD
           END-IF
           IF QYWFILE-TSQA-OPEN
             PERFORM QYWOPENXCB-TSQA
             IF QYWFILE-TSQA-OPEN-ID =
               QYWFILEX-TSQA-OPEN-ID
               PERFORM QYWCLOSE-TSQA-HARD
             END-IF
           END-IF
           IF QYWFILE-TSQM-OPEN
             PERFORM QYWOPENXCB-TSQM
             IF QYWFILE-TSQM-OPEN-ID =
               QYWFILEX-TSQM-OPEN-ID
               PERFORM QYWCLOSE-TSQM-HARD
             END-IF
           END-IF
           IF QYWFILE-SPIN-OPEN
             PERFORM QYWOPENXCB-SPIN
             IF QYWFILE-SPIN-OPEN-ID =
               QYWFILEX-SPIN-OPEN-ID
               PERFORM QYWCLOSE-SPIN-HARD
             END-IF
           END-IF
           IF QYWFILE-SPOUT-OPEN
             PERFORM QYWOPENXCB-SPOUT
             IF QYWFILE-SPOUT-OPEN-ID =
               QYWFILEX-SPOUT-OPEN-ID
               PERFORM QYWCLOSE-SPOUT-HARD
             END-IF
           END-IF
           IF NOT QYWRTS-TERMINATE
             SET QYWRTS-TERMINATE TO TRUE
           END-IF
           IF QYWRTS-RSCT-PTR NOT = NULL
             SET ADDRESS OF QYWRSC-CONTROL-TABLE TO QYWRTS-RSCT-PTR
             PERFORM VARYING QYWCTL-INDEX FROM 1 BY 1
                     UNTIL QYWCTL-INDEX > QYWRSC-CNT
               IF QYWRSC-OPEN(QYWCTL-INDEX)
                 MOVE QYWRSC-CALL-PARM-FORM(QYWCTL-INDEX)
                   TO QYWRTS-CALL-PARM-FORM
                 MOVE QYWRSC-CALL-LINK-TYPE(QYWCTL-INDEX)
                   TO QYWRTS-CALL-LINK-TYPE
                 IF QYWRTS-CALL-MSP
                   SET QYWMSR-TERMINATE TO TRUE
                   SET QYWMSR-RTS-CB-PTR TO QYWAPP-RTS-PTR
                   CALL QYWRSC-APPL-ID(QYWCTL-INDEX)
                     USING QYWMSR-REQUEST-BLOCK
                 ELSE
                   CALL QYWRSC-APPL-ID(QYWCTL-INDEX)
                 END-IF
               END-IF
             END-PERFORM
             MOVE ZERO TO QYWRSC-CNT
           END-IF
           CONTINUE.
       QYWRESRC-CLEANUP-X.
           EXIT.

