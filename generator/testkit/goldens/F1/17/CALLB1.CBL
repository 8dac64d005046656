       IDENTIFICATION DIVISION.
       PROGRAM-ID.    CALLB1.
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
      * INITADDWS(NO)
      * INITRECD(NO)
      * LINEINFO(NO)
      * MATH(COBOL)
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

       DATA DIVISION.

       WORKING-STORAGE SECTION.
       01  QYWAPP-PROFILE SYNCHRONIZED.
           05  FILLER                  PIC X(8)
                                       VALUE "UQKRHAPP".
           05  QYWAPP-APPL-NAME        PIC X(8)
                                       VALUE "CALLB1".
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
                                       VALUE "JWBATCH".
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
                                       VALUE "4".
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
                                       VALUE "COBOL".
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
                                       VALUE SPACES.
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
                                       VALUE 0.
               88  QYWSEGM-NONSEGMENT  VALUE 0.
               88  QYWSEGM-SEGMENTED   VALUE 1.
               88  QYWSEGM-DEFINED     VALUE 0.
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
                                       VALUE "JWBATCH".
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
       01  QYWCTL-CALL-FIELDS.
           05  QYWCTL-RETURN-CODE      PIC S9(4) COMP.
           05  QYWCTL-INDEX            PIC S9(4) COMP.
           05  QYWCTL-HOLD-QYWDLPSB    PIC X(8).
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
                                       PIC S9(4) COMP.
           05  QYWCTL-FUNCTION-RC-BIN-4 
                                       PIC S9(9) COMP.
           05  QYWCTL-FUNCTION-RC-NUM-8 
                                       PIC 9(8).
       01  QYWPARM-VALIDATION.
           05  QYWPARM-ID              PIC X(8)
                                       VALUE "UQKRHPRM".
           05  QYWPARM-COUNT           PIC S9(4) COMP
                                       VALUE +2.
           05  QYWPARM-TYPES.
               10  FILLER              PIC X(1) VALUE "4".
               10  FILLER              PIC X(1) VALUE "1".
       01  QYWWS-QYWR-1-GP.
           02  QYWWS-ID                PIC X(8)
                                       VALUE "UQKASGWS".
           02  QYWWS-QYWR-1-LL         PIC S9(8) COMP
                                       VALUE +113.
           02  FILLER                  PIC X(2) VALUE SPACES.
           02  FILLER                  PIC X(18)
                                       VALUE "WSREC".
           02  QYWR-1.
             05  QYWI-2                PIC S9(9) COMP.
             05  QYWI-3                PIC S9(9)V9(2).
             05  QYWI-4                PIC X(10).
           05  QYWI-5                PIC X(1) OCCURS 5 INDEXED QYWIDX1.
             05  QYW-GROUP-1           OCCURS 3 INDEXED QYWIDX2.
              06  QYWI-6               PIC X(12).
              06  QYW-REDEF-2 REDEFINES QYWI-6.
               07  QYWI-7              PIC X(2).
               07  QYWI-8              PIC X(10).
             05  QYWI-9.
              06  QYWI-10              PIC X(2).
              06  QYWI-11              PIC X(2).
             05  QYWI-12               PIC X(10).
             05  QYWI-13               PIC X(5).
           02  QYW-INIT-QYWR-1 REDEFINES QYWR-1.
             05  QYW-INIT-1            PIC S9(9) COMP.
             05  QYW-INIT-2            PIC 9(9)V9(2).
             05  QYW-INIT-3            PIC A(10).
             05  QYW-INIT-4            PIC A(1) OCCURS 5.
             05  QYW-INIT-5            OCCURS 3.
               07  QYW-INIT-6          PIC A(2).
               07  QYW-INIT-7          PIC A(10).
             05  QYW-INIT-8.
              06  QYW-INIT-9           PIC X(2).
              06  QYW-INIT-10          PIC X(2).
             05  QYW-INIT-11           PIC A(10).
             05  QYW-INIT-12           PIC A(5).
           02  FILLER                  PIC X(4)
                                       VALUE "*END".
       01  QYWPARMSTACK-CONTROL.
           05  QYWPARM-CURPTR          USAGE POINTER
                                       VALUE NULL.
           05  QYWPARM-ROOT            USAGE POINTER.
           05  QYWPARM-CNT             PIC S9(9) COMP
                                       VALUE ZERO.
           05  QYWPARM-MAX-ENTRIES     PIC S9(9) COMP
                                       VALUE 2.

       01  QYWPARM-INITIAL-STACK.
           05 FILLER                   PIC X(8) VALUE "QYWADSTK".
           05 FILLER                   USAGE POINTER VALUE NULL.
           05 FILLER                   USAGE POINTER VALUE NULL.
           05 FILLER                   PIC S9(9) COMP
                                       VALUE ZERO.
           05 FILLER                   USAGE POINTER
                                       OCCURS 2.

       01  QYWLSSTACK-CONTROL.
           05  QYWLSSTACK-CURPTR       USAGE POINTER
                                       VALUE NULL.
           05  QYWLSSTACK-ROOT         USAGE POINTER.
           05  QYWLSSTACK-BYTECOUNT    PIC S9(9) COMP
                                       VALUE ZERO.
           05  QYWLSSTACK-MAX-BYTES    PIC S9(9) COMP
                                       VALUE 9.

       01  QYWLSSTACK-INITIAL-STACK.
           05 FILLER                   PIC X(8) VALUE "QYWLSSTK".
           05 FILLER                   USAGE POINTER VALUE NULL.
           05 FILLER                   USAGE POINTER VALUE NULL.
           05 FILLER                   PIC S9(9) COMP
                                       VALUE ZERO.
           05 FILLER                   PIC X(9).

       LINKAGE SECTION.

           COPY UQKRHIOE.
           COPY UQKRHIOP.

           COPY UQKRHRSC.
           COPY UQKRHSCB.
       01  QYWI-1                      PIC S9(9) COMP.
       01  QYWRCD-QYWR-2-GP.
           02 QYWR-2.
             05  QYWI-15               PIC X(6).
             05  QYWI-16               PIC X(20).
             05  QYWI-17               PIC S9(7)V9(2) COMP-3.
             05  QYWI-18               PIC X(2).
       01  QYWRCD-QYWR-4-GP.
           02 QYWR-4.
             05  QYWI-20               PIC X(6).
             05  QYWI-21               PIC X(20).
             05  QYWI-22               PIC S9(7)V9(2) COMP-3.
             05  QYWI-23               PIC X(2).
       01  QYW-0-LS-GP.
           02 QYW-0-LS.
           05  QYWR-3-GP.
               06  QYWR-3.
                  10  QYWI-19          PIC S9(7)V9(2).
       01  QYWFILEI-RELF-CONTROL SYNC.
           03  QYWFIB-ID               PIC X(8).
           03  QYWFILEI-RELF-PROGRAM   PIC X(8).
           03  QYWFILEI-RELF-OPEN-STATUS 
                                       PIC X(2).
             88  QYWFILEI-RELF-OPEN    VALUES ARE
                                       "I" "IO" "O" "EX".
             88  QYWFILEI-RELF-INPUT   VALUE "I".
             88  QYWFILEI-RELF-I-O     VALUE "IO".
             88  QYWFILEI-RELF-OUTPUT  VALUE "O".
             88  QYWFILEI-RELF-EXTEND  VALUE "EX".
             88  QYWFILEI-RELF-CLOSED  VALUE "C".
           03  QYWFILEI-RELF-OPEN-ID
                                       PIC S9(9) COMP.
           03  QYWFILEI-RELF-XCB-PTR
                                       USAGE IS POINTER.
           03  QYWFILEI-RELF-FIB-PTR
                                       USAGE IS POINTER.
       01  QYWFILEI-KEYF-CONTROL SYNC.
           03  QYWFIB-ID               PIC X(8).
           03  QYWFILEI-KEYF-PROGRAM   PIC X(8).
           03  QYWFILEI-KEYF-OPEN-STATUS 
                                       PIC X(2).
             88  QYWFILEI-KEYF-OPEN    VALUES ARE
                                       "I" "IO" "O" "EX".
             88  QYWFILEI-KEYF-INPUT   VALUE "I".
             88  QYWFILEI-KEYF-I-O     VALUE "IO".
             88  QYWFILEI-KEYF-OUTPUT  VALUE "O".
             88  QYWFILEI-KEYF-EXTEND  VALUE "EX".
             88  QYWFILEI-KEYF-CLOSED  VALUE "C".
           03  QYWFILEI-KEYF-OPEN-ID
                                       PIC S9(9) COMP.
           03  QYWFILEI-KEYF-XCB-PTR
                                       USAGE IS POINTER.
           03  QYWFILEI-KEYF-FIB-PTR
                                       USAGE IS POINTER.
       01  QYWFILEI-TMPF-CONTROL SYNC.
           03  QYWFIB-ID               PIC X(8).
           03  QYWFILEI-TMPF-PROGRAM   PIC X(8).
           03  QYWFILEI-TMPF-OPEN-STATUS 
                                       PIC X(2).
             88  QYWFILEI-TMPF-OPEN    VALUES ARE
                                       "I" "IO" "O" "EX".
             88  QYWFILEI-TMPF-INPUT   VALUE "I".
             88  QYWFILEI-TMPF-I-O     VALUE "IO".
             88  QYWFILEI-TMPF-OUTPUT  VALUE "O".
             88  QYWFILEI-TMPF-EXTEND  VALUE "EX".
             88  QYWFILEI-TMPF-CLOSED  VALUE "C".
           03  QYWFILEI-TMPF-OPEN-ID
                                       PIC S9(9) COMP.
           03  QYWFILEI-TMPF-XCB-PTR
                                       USAGE IS POINTER.
           03  QYWFILEI-TMPF-FIB-PTR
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
                                       OCCURS 9 TIMES.

       01  QYWPARMSTACK.
           05  QYWPARM-HEADER.
               10  QYWPARM-HDR         PIC X(8).
               10  QYWPARM-NEXT        USAGE POINTER.
               10  QYWPARM-PREVIOUS    USAGE POINTER.
               10  QYWPARM-CURRENT     PIC S9(9) COMP.
                   88  QYWPARM-EMPTY   VALUE 0.
           05  QYWPARM-DATA.
               10  QYWPARM-ELEMENT     USAGE POINTER
                                       OCCURS 2 TIMES.
       PROCEDURE DIVISION USING
                   QYWRCD-QYWR-2-GP,
                   QYWI-1.
       QYWMAIN-PROCESS SECTION.
           PERFORM QYWCONTROL
           GOBACK.

       QYWBEGIN-PROCESSES SECTION.
           CONTINUE.

       QYWP-1 SECTION.
           MOVE "CALLB1-MAIN" TO QYWRTS-PRC-NAME
           MOVE 2 TO QYWPARM-CNT
           PERFORM QYWPARMSTACK-CHECK
           CALL "UQKASADR" USING
                    QYWR-2
                    QYWPARM-ELEMENT(QYWPARM-CURRENT - 1)
           MOVE 9 TO QYWLSSTACK-BYTECOUNT
           PERFORM QYWLSSTACK-CHECK
           CALL "UQKASADR" USING
                    QYWLSSTACK-ELEMENT(QYWLSSTACK-CUR - 8)
                    QYWPARM-ELEMENT(QYWPARM-CURRENT)
           END-CALL
           PERFORM QYWP-2
           SUBTRACT 2 FROM QYWPARM-CURRENT
           SUBTRACT 9 FROM QYWLSSTACK-CUR
           PERFORM QYWSTACK-UPDATE
           PERFORM QYWG-1
           CONTINUE.
       QYW-QYWP-1-X.
           EXIT.

       QYWFLOW-QYWP-1 SECTION.
           MOVE "CALLB1-MAIN" TO QYWRTS-PRC-NAME.
           PERFORM QYWSTACK-CLEAR.
           CONTINUE
           CONTINUE.
       QYWFLOW-QYWP-1-X.
           EXIT.

       QYWSTRUCTURE-FALLTHRU SECTION.
           GO TO QYWTERMINATE.
       QYWSTRUCTURE-FALLTHRU-X.
           EXIT.

       QYWP-2 SECTION.
           MOVE "ADDUP" TO QYWRTS-PRC-NAME
           PERFORM QYWSET-ADDRESS-QYWP-2
           MOVE 0 TO QYWI-19 OF QYWR-3
           CALL "UQKFXNUM" USING QYWI-19 OF QYWR-3(LENGTH OF QYWI-19 OF
            QYWR-3:1)
           COMPUTE QYWI-19 OF QYWR-3 = QYWI-19 OF QYWR-3 + QYWI-22 OF
            QYWR-4
           END-COMPUTE
           CALL "UQKFXNUM" USING QYWI-19 OF QYWR-3(LENGTH OF QYWI-19 OF
            QYWR-3:1)
           MOVE QYWI-19 OF QYWR-3 TO QYWI-3 OF QYWR-1
           CALL "UQKFXNUM" USING QYWI-3 OF QYWR-1(LENGTH OF QYWI-3 OF
            QYWR-1:1)
           CONTINUE.
       QYW-QYWP-2-X.
           EXIT.

       QYWG-1 SECTION.
           IF QYWI-3 OF QYWR-1 > 100
             MOVE "LARGE" TO QYWI-4 OF QYWR-1
             IF QYWI-3 OF QYWR-1 > 1000
               CONTINUE
             END-IF
           ELSE
             MOVE "SMALL" TO QYWI-4 OF QYWR-1
             IF QYWI-3 OF QYWR-1 < 0
               CONTINUE
             END-IF
           END-IF
           CONTINUE.
       QYW-QYWG-1-X.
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

       QYWSET-ADDRESS-QYWP-2 SECTION.
           SET ADDRESS OF QYWRCD-QYWR-4-GP TO
                  QYWPARM-ELEMENT (QYWPARM-CURRENT - 1)
           SET ADDRESS OF QYW-0-LS-GP TO
                  QYWPARM-ELEMENT (QYWPARM-CURRENT)
           CONTINUE.
       QYWSET-ADDRESS-QYWP-2-X.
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
           PERFORM QYWRESRC-SCHEDULE
           GO TO QYWRUN-PROCESSES-X.

       QYWCONTROL SECTION.
           SET QYWPARM-MAPS-INVALID TO TRUE
           IF NOT QYWRTS-SET
             MOVE LOW-VALUES TO QYWRTS-CONTROL-BLOCK
             CALL "UQKASADR" USING QYWRTS-CONTROL-BLOCK
                                   QYWAPP-RTS-PTR
             MOVE "QYWINITIALIZE" TO QYWRTS-PRC-NAME
             MOVE QYWAPP-APPL-NAME TO QYWRTS-PGM-NAME
             SET QYWAPP-CALLER-PROFILE TO NULL
             CALL "UQKASADR" USING QYWAPP-PROFILE
                                   QYWRTS-INIT-PROFILE
           ELSE
             CALL "UQKASADR" USING QYWRTS-CONTROL-BLOCK
                                   QYWAPP-RTS-PTR
             MOVE "QYWINITIALIZE" TO QYWRTS-PRC-NAME
             MOVE QYWRTS-PGM-NAME TO QYWCALLER
             MOVE QYWAPP-APPL-NAME TO QYWRTS-PGM-NAME
             SET QYWAPP-CALLER-PROFILE TO QYWRTS-CURR-PROFILE
             MOVE QYWDLPSB TO QYWCTL-HOLD-QYWDLPSB
             IF QYWRTS-TERMINATE
               CALL "UQKASADR" USING QYWAPP-PROFILE
                                     QYWRTS-CURR-PROFILE
               SET QYWCTL-IN-QYWTERMINATE TO TRUE
               PERFORM QYWAPPL-IDENTIFY
               PERFORM QYWEXTERNAL-INITIALIZATION
               PERFORM QYWRESRC-CLEANUP
               SET QYWRTS-CURR-PROFILE TO QYWAPP-CALLER-PROFILE
               MOVE QYWCALLER TO QYWRTS-PGM-NAME
               GO TO QYWCONTROL-X
             END-IF
           END-IF
           MOVE QYWRTS-CTL-MODE TO QYWCTL-HOLD-CTL-MODE
           MOVE QYWRTS-CTL-REQUEST TO QYWCTL-HOLD-CTL-REQUEST
           MOVE QYWRTS-CALL-LINK-TYPE
             TO QYWCTL-HOLD-CALL-LINK-TYPE
           MOVE QYWRTS-CALL-PARM-FORM
             TO QYWCTL-HOLD-CALL-PARM-FORM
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
             IF QYWRTS-TERMINATE-ON-ERROR
               PERFORM QYWREPORT-ERRS-ON-TERMINATN
             END-IF
             CALL "UQKASTRM" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
           ELSE
             SET QYWRTS-CURR-PROFILE TO QYWAPP-CALLER-PROFILE
             MOVE QYWCALLER TO QYWRTS-PGM-NAME
             MOVE QYWSEGTR-SAVE TO QYWSEGTR
             IF NOT QYWRTS-TERMINATE
               MOVE QYWCTL-HOLD-CTL-MODE TO QYWRTS-CTL-MODE
               MOVE QYWCTL-HOLD-CTL-REQUEST TO QYWRTS-CTL-REQUEST
             END-IF
             MOVE QYWCTL-HOLD-CALL-LINK-TYPE
               TO QYWRTS-CALL-LINK-TYPE
             MOVE QYWCTL-HOLD-CALL-PARM-FORM
               TO QYWRTS-CALL-PARM-FORM
             MOVE QYWCTL-HOLD-QYWDLPSB TO QYWDLPSB
           END-IF
           MOVE QYWCTL-RETURN-CODE TO RETURN-CODE.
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
           CALL "UQKASADR" USING QYWWORDS
                                 QYWAPP-QYW-WORDS-PTR
           CALL "UQKASADR" USING QYWPARM-VALIDATION
                                 QYWAPP-PARM-VAL-PTR
           CALL "UQKASADR" USING QYWAPP-PROFILE
                                 QYWRTS-CURR-PROFILE.
       QYWAPPL-IDENTIFY-X.
           EXIT.

       QYWINITIALIZE-STORAGE SECTION.
           MOVE SPACES TO QYWWORDS-I
           MOVE ZERO TO QYWCNVCM
           MOVE ZERO TO QYWFEC QYWRCODE QYWREPLY
           MOVE ZERO TO QYWDLERR QYWSQISL QYWOVER QYWOVERS
           MOVE SPACES TO QYWDLPSB
           SET QYWSEGM-DEFINED TO TRUE
           MOVE SPACES TO QYWDESTP
           MOVE "N" TO QYWAPP-QYWDESTP-DIFF
           MOVE "N" TO QYWAPP-QYWDESTP-CHANGED
           PERFORM QYWSETEMP-QYWR-1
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
           IF NOT QYWRTS-SET OR
              QYWRTS-INIT-PROFILE NOT = QYWRTS-CURR-PROFILE
             CALL "UQKRSINT" USING QYWRTS-CONTROL-BLOCK
           END-IF
           IF QYWRTS-TERMINATE-ON-ERROR
              AND QYWCTL-NOT-IN-QYWTERMINATE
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

       QYWRUN-PROCESSES SECTION.
           SET QYWCTL-NOT-IN-QYWTERMINATE TO TRUE
           GO TO QYWBEGIN-PROCESSES.
       QYWRUN-PROCESSES-X.
           EXIT.

       QYWREPORT-ERRS-ON-TERMINATN SECTION.
           IF NOT QYWRTS-ROLLBACK-TAKEN
             SET QYWRTS-ROLLBACK-TAKEN TO TRUE
             MOVE QYWRTS-ROLLBACK TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
           END-IF
           CONTINUE.
       QYWREPORT-ERRS-ON-TERMINATN-X.
           EXIT.

       QYWRESRC-SCHEDULE SECTION.
           MOVE "QYWRESRC-SCHED" TO QYWRTS-PRC-NAME
           IF QYWAPP-CALLER-PROFILE IS EQUAL TO NULL
             PERFORM QYWRESRC-CLEANUP
             GO TO QYWRESRC-SCHEDULE-X
           END-IF
           CONTINUE.
       QYWRESRC-SCHEDULE-X.
           EXIT.

       QYWRESRC-CLEANUP SECTION.
           SET QYWCTL-IN-QYWTERMINATE TO TRUE
           MOVE "QYWRESRC-CLEAN" TO QYWRTS-PRC-NAME
           CONTINUE.
       QYWRESRC-CLEANUP-X.
           EXIT.

