      *-----------------------------------------------------------------
      * Main batch program
      *-----------------------------------------------------------------
       IDENTIFICATION DIVISION.
       PROGRAM-ID.    APP1.
       AUTHOR.                 NONE
           INSTALLATION.       NONE
           DATE WRITTEN.       .
           DATE COMPILED.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SPECIAL-NAMES.
      *-----------------------------------------------------------------
      * Application APP1
      * Program type MAINBATCH
      * Last changed on 
      * Last changed at 
      * Target system KROBATCH
      * Generated on 
      * Generated at 
      * Generation options:
      * ANSISQL(NO)
      * COMMLVL(4)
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
      *
      * Application prolog:
      * 
      *-----------------------------------------------------------------
       INPUT-OUTPUT SECTION.
         FILE-CONTROL.
           SELECT OPTIONAL QYWFILE-CUSTF
             ASSIGN TO CUSTF
             ORGANIZATION IS INDEXED
             ACCESS MODE IS DYNAMIC
             RECORD KEY IS QYWBUF-CUSTF-KEYG
            ALTERNATE RECORD KEY IS
               QYWBUF-CUSTF-ALT1G
               WITH DUPLICATES
             FILE STATUS IS QYWFILEX-CUSTF-RC
                            QYWFILEX-CUSTF-TOLK-STATUS.
           SELECT QYWFILE-SERF
             ASSIGN TO S-SERF
             ORGANIZATION IS SEQUENTIAL
             FILE STATUS IS QYWFILEX-SERF-RC.
           SELECT OPTIONAL QYWFILE-RELF
             ASSIGN USING QYWFILE-RELF-QYWDEST-FLD
             ORGANIZATION IS RELATIVE
             ACCESS MODE IS DYNAMIC
             RELATIVE KEY IS QYWFILEX-RELF-REL-KEY-EXT
             FILE STATUS IS QYWFILEX-RELF-RC
                            QYWFILEX-RELF-TOLK-STATUS.

       DATA DIVISION.
       FILE SECTION.
       FD  QYWFILE-CUSTF EXTERNAL
           RECORD CONTAINS 33 CHARACTERS
           DATA RECORD IS QYWBUF-CUSTF.
       01  QYWBUF-CUSTF.
           02  QYWBUF-CUSTF-AREA.
             05  QYWBUF-CUSTF-KEYG.
               10  QYWBUF-CUSTF-KEY    PIC X(6).
             05  FILLER                PIC X(27).
           02  FILLER REDEFINES QYWBUF-CUSTF-AREA.
             05  FILLER                PIC X(6).
             05  QYWBUF-CUSTF-ALT1G.
               10  QYWBUF-CUSTF-ALT1   PIC X(20).
             05  FILLER                PIC X(7).
       FD  QYWFILE-SERF EXTERNAL
           RECORD CONTAINS 80 CHARACTERS
           RECORDING MODE F
           BLOCK CONTAINS 0 RECORDS
           DATA RECORD IS QYWBUF-SERF.
       01  QYWBUF-SERF                 PIC X(80).
       FD  QYWFILE-RELF EXTERNAL
           RECORD CONTAINS 44 CHARACTERS
           DATA RECORD IS QYWBUF-RELF.
       01  QYWBUF-RELF                 PIC X(44).

       WORKING-STORAGE SECTION.
      * Application profile
       01  QYWAPP-PROFILE SYNCHRONIZED.
           05  FILLER                  PIC X(8)
                                       VALUE "UQKRHAPP".
           05  QYWAPP-APPL-NAME        PIC X(8)
                                       VALUE "APP1".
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
                                       VALUE "KROBATCH".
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
                                       VALUE "2".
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
      * Runtime services parameter area
           COPY UQKRHRTS.
      * Error handling work areas
           COPY UQKEHERR.
      * Memory management request blocks
           COPY UQKRHMEM.
      * Fold service work areas
           COPY UQKSHFLD.
      * Runtime message entry areas
           COPY UQKRHMNE.
      * Runtime request blocks
           COPY UQKRHRRB.
      * Special words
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
                                       VALUE "KROBATCH".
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
      * Runtime work areas
           COPY UQKRHWRK.
      * Numeric service work areas
           COPY UQKSHNUM.
      * Conversion service work areas
           COPY UQKAHCVT.
       01  QYWCTL-BATCH-FIELDS.
           05  QYWCTL-RETURN-CODE      PIC S9(4) COMP.
           05  QYWCTL-INDEX            PIC S9(4) COMP.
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
      *-----------------------------------------------------------------
      * Working-storage record WSREC
      *-----------------------------------------------------------------
       01  QYWWS-QYWR-1-GP.
           02  QYWWS-ID                PIC X(8)
                                       VALUE "UQKASGWS".
           02  QYWWS-QYWR-1-LL         PIC S9(8) COMP
                                       VALUE +113.
           02  FILLER                  PIC X(2) VALUE SPACES.
           02  FILLER                  PIC X(18)
                                       VALUE "WSREC".
      *-----------------------------------------------------------------
      * Record WSREC
      * Record type WORKSTOR
      * Last changed on 
      * Last changed at 
      * Record prolog:
      * 
      *-----------------------------------------------------------------
      * Source name WSREC is written as QYWR-1
           02  QYWR-1.
      * Source name WS-BIN is written as QYWI-2
             05  QYWI-2                PIC S9(9) COMP.
      * Source name WS-AMOUNT is written as QYWI-3
             05  QYWI-3                PIC S9(9)V9(2).
      * Source name WS-TEXT is written as QYWI-4
             05  QYWI-4                PIC X(10).
      * Source name WS-CODES is written as QYWI-5
           05  QYWI-5                PIC X(1) OCCURS 5 INDEXED QYWIDX1.
             05  QYW-GROUP-1           OCCURS 3 INDEXED QYWIDX2.
      * Source name WS-LINES is written as QYWI-6
              06  QYWI-6               PIC X(12).
              06  QYW-REDEF-2 REDEFINES QYWI-6.
      * Source name WS-LINE-CODE is written as QYWI-7
               07  QYWI-7              PIC X(2).
      * Source name WS-LINE-TEXT is written as QYWI-8
               07  QYWI-8              PIC X(10).
      * Source name WS-FLAGS is written as QYWI-9
             05  QYWI-9.
      * Source name WS-FLAG1 is written as QYWI-10
              06  QYWI-10              PIC X(2).
      * Source name WS-FLAG2 is written as QYWI-11
              06  QYWI-11              PIC X(2).
      * Source name WS-NAME is written as QYWI-12
             05  QYWI-12               PIC X(10).
      * Source name WS-SUFFIX is written as QYWI-13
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
      *-----------------------------------------------------------------
      * Level-77 items of the application
      *-----------------------------------------------------------------
       01  QYW77-ITEMS.
           05  QYW77-ID                PIC X(8)
                                       VALUE "UQKASGWS".
           05  QYW77-ITEMS-LL          PIC S9(8) COMP
                                       VALUE +12.
           05  QYW77-ITEMS-GROUP.
      * Source name COUNT is written as QYWI-1
             10  QYWI-1                PIC S9(9) COMP.
      * Source name WS-TALLY is written as QYWI-14
             10  QYWI-14               PIC S9(9) COMP.
       01  QYWFILEX-RELF-REL-KEY-EXT     PIC 9(9) COMP-5 EXTERNAL.
       01  QYWFILE-COMMONS SYNC.

      *-----------------------------------------------------------------
      * Native file control block of file CUSTF
      *-----------------------------------------------------------------
         02  QYWFILE-CUSTF-CONTROL.
           03  QYWFILE-CUSTF-COMMON.
             05  QYWFCB-ID             PIC X(8)
                                       VALUE "UQKFHFCB".
             05  QYWFILE-CUSTF-NAME    PIC X(8)
                                       VALUE "CUSTF".
             05  QYWFILE-CUSTF-PROGRAM PIC X(8)
                                       VALUE "APP1".
             05  QYWFILE-CUSTF-ATTRIBUTES.
               10  QYWFILE-CUSTF-RECORD-ID.
                 15  QYWFILE-CUSTF-KEY-OFFSET
                                       PIC S9(8) COMP
                                       VALUE 0.
                 15  QYWFILE-CUSTF-KEYL 
                                       PIC S9(8) COMP
                                       VALUE 6.
               10  QYWFILE-CUSTF-ACC-METH 
                                       PIC X(1)
                                       VALUE "K".
                 88  QYWFILE-CUSTF-KSDS
                                       VALUE "K".
               10  QYWFILE-CUSTF-RECFM  
                                       PIC X(1)
                                       VALUE "F".
                 88  QYWFILE-CUSTF-FIXED 
                                       VALUE "F".
                 88  QYWFILE-CUSTF-VARIABLE 
                                       VALUE "V".
               10  QYWFILE-CUSTF-IOAPI PIC X(1)
                                       VALUE " ".
                 88  QYWFILE-CUSTF-COBOL 
                                       VALUE SPACE.
                 88  QYWFILE-CUSTF-EXEC 
                                       VALUE "E".
                 88  QYWFILE-CUSTF-RS  VALUE "A".
               10  FILLER              PIC X(1)
                                       VALUE SPACE.
               10  QYWFILE-CUSTF-LRECL PIC S9(8) COMP
                                       VALUE 33.
             05  QYWFILE-CUSTF-OPEN-STATUS 
                                       PIC X(2)
                                       VALUE "C".
               88  QYWFILE-CUSTF-OPEN   
                                       VALUES ARE
                                                 "I" "IO" "O" "EX".
               88  QYWFILE-CUSTF-INPUT  
                                       VALUE "I".
               88  QYWFILE-CUSTF-I-O    
                                       VALUE "IO".
               88  QYWFILE-CUSTF-OUTPUT 
                                       VALUE "O".
               88  QYWFILE-CUSTF-EXTEND 
                                       VALUE "EX".
               88  QYWFILE-CUSTF-CLOSED 
                                       VALUE "C".
             05  FILLER                PIC X(2)
                                       VALUE SPACE.
             05  QYWFILE-CUSTF-OPEN-ID
                                       PIC S9(9) COMP SYNC
                                       VALUE -1.
             05  QYWSTA-CUSTF-RC       PIC S9(2).
               88  QYWSTA-CUSTF-OK     VALUE 00.
               88  QYWSTA-CUSTF-ERR    VALUES ARE -99 THRU -01
                                                 01 THRU 99.
               88  QYWSTA-CUSTF-SFT    VALUES ARE 01 THRU 99.
               88  QYWSTA-CUSTF-DED    VALUE 01.
               88  QYWSTA-CUSTF-DUP    VALUE 02, 05.
               88  QYWSTA-CUSTF-EOF    VALUE 03, 06.
               88  QYWSTA-CUSTF-NRF    VALUE 04, 06.
               88  QYWSTA-CUSTF-UNQ    VALUE 05.
               88  QYWSTA-CUSTF-HRD    VALUES ARE -99 THRU -01.
               88  QYWSTA-CUSTF-FUL    VALUE -06.
               88  QYWSTA-CUSTF-FNA    VALUE -07.
               88  QYWSTA-CUSTF-FMT    VALUE -08.
               88  QYWSTA-CUSTF-FNF    VALUE -09.
               88  QYWSTA-CUSTF-LOK    VALUE -10.
             05  QYWFILE-CUSTF-SCAN-SW PIC X(1)
                                       VALUE "N".
               88  QYWFILE-CUSTF-SCAN-SW-ON
                                       VALUE "Y".
               88  QYWFILE-CUSTF-SCAN-SW-OFF
                                       VALUE "N".
             05  QYWFILE-CUSTF-HI-KEY  PIC X(1)
                                       VALUE "N".
               88  QYWFILE-CUSTF-HI-KEY-ON 
                                       VALUE "Y".
               88  QYWFILE-CUSTF-HI-KEY-OFF 
                                       VALUE "N".
             05  QYWFILE-CUSTF-FIB-PTR USAGE IS POINTER
                                       VALUE NULL.
             05  QYWFILE-CUSTF-LOC-DEST.
               10  QYWFILE-CUSTF-QYWLOC-FLD 
                                       PIC X(8)
                                       VALUE SPACE.
               10  QYWFILE-CUSTF-QYWDEST-FLD  
                                       PIC X(65)
                                       VALUE
                                   "CUSTFILE".
                 88  QYWFILE-CUSTF-GENDEST 
                                       VALUE
                                   "CUSTFILE".
             05  FILLER                PIC X(1)
                                       VALUE SPACE.
             05  QYWFILE-CUSTF-SOFT-OPEN
                                       PIC S9(4) COMP
                                       VALUE ZERO.
             05  QYWFILE-CUSTF-SCAN-KEY 
                                       PIC X(6).
             05  FILLER                PIC X(250).
             05  FILLER                PIC X(20)
                                       VALUE SPACE.
             05  QYWFILE-CUSTF-QYWLOC  PIC X(8)
                                       VALUE SPACE.
             05  QYWFILE-CUSTF-QYWDEST  
                                       PIC X(65)
                                       VALUE
                                   "CUSTFILE".
             05  QYWFILE-CUSTF-DESTC   PIC X(1)
                                       VALUE "N".
             05  QYWFILE-CUSTF-CLOSE-DEST 
                                       PIC X(1)
                                       VALUE "N".
             05  QYWFILE-CUSTF-DEST-DIFF      
                                       PIC X(1)
                                       VALUE "N".

      *-----------------------------------------------------------------
      * Native file control block of file SERF
      *-----------------------------------------------------------------
         02  QYWFILE-SERF-CONTROL.
           03  QYWFILE-SERF-COMMON.
             05  QYWFCB-ID             PIC X(8)
                                       VALUE "UQKFHFCB".
             05  QYWFILE-SERF-NAME     PIC X(8)
                                       VALUE "SERF".
             05  QYWFILE-SERF-PROGRAM  PIC X(8)
                                       VALUE "APP1".
             05  QYWFILE-SERF-ATTRIBUTES.
               10  QYWFILE-SERF-RECORD-ID.
                 15  QYWFILE-SERF-KEY-OFFSET
                                       PIC S9(8) COMP
                                       VALUE 0.
                 15  QYWFILE-SERF-KEYL PIC S9(8) COMP
                                       VALUE 0.
               10  QYWFILE-SERF-ACC-METH 
                                       PIC X(1)
                                       VALUE "Q".
                 88  QYWFILE-SERF-TRUV
                                       VALUE "Q".
               10  QYWFILE-SERF-RECFM  PIC X(1)
                                       VALUE "F".
                 88  QYWFILE-SERF-FIXED 
                                       VALUE "F".
                 88  QYWFILE-SERF-VARIABLE 
                                       VALUE "V".
               10  QYWFILE-SERF-IOAPI  PIC X(1)
                                       VALUE " ".
                 88  QYWFILE-SERF-COBOL 
                                       VALUE SPACE.
                 88  QYWFILE-SERF-EXEC VALUE "E".
                 88  QYWFILE-SERF-RS   VALUE "A".
               10  FILLER              PIC X(1)
                                       VALUE SPACE.
               10  QYWFILE-SERF-LRECL  PIC S9(8) COMP
                                       VALUE 80.
             05  QYWFILE-SERF-OPEN-STATUS 
                                       PIC X(2)
                                       VALUE "C".
               88  QYWFILE-SERF-OPEN   VALUES ARE
                                                 "I" "IO" "O" "EX".
               88  QYWFILE-SERF-INPUT  VALUE "I".
               88  QYWFILE-SERF-I-O    VALUE "IO".
               88  QYWFILE-SERF-OUTPUT VALUE "O".
               88  QYWFILE-SERF-EXTEND VALUE "EX".
               88  QYWFILE-SERF-CLOSED VALUE "C".
             05  FILLER                PIC X(2)
                                       VALUE SPACE.
             05  QYWFILE-SERF-OPEN-ID
                                       PIC S9(9) COMP SYNC
                                       VALUE -1.
             05  QYWSTA-SERF-RC        PIC S9(2).
               88  QYWSTA-SERF-OK      VALUE 00.
               88  QYWSTA-SERF-ERR     VALUES ARE -99 THRU -01
                                                 01 THRU 99.
               88  QYWSTA-SERF-SFT     VALUES ARE 01 THRU 99.
               88  QYWSTA-SERF-DED     VALUE 01.
               88  QYWSTA-SERF-DUP     VALUE 02, 05.
               88  QYWSTA-SERF-EOF     VALUE 03, 06.
               88  QYWSTA-SERF-NRF     VALUE 04, 06.
               88  QYWSTA-SERF-UNQ     VALUE 05.
               88  QYWSTA-SERF-HRD     VALUES ARE -99 THRU -01.
               88  QYWSTA-SERF-FUL     VALUE -06.
               88  QYWSTA-SERF-FNA     VALUE -07.
               88  QYWSTA-SERF-FMT     VALUE -08.
               88  QYWSTA-SERF-FNF     VALUE -09.
               88  QYWSTA-SERF-LOK     VALUE -10.
             05  QYWFILE-SERF-SCAN-SW  PIC X(1)
                                       VALUE "N".
               88  QYWFILE-SERF-SCAN-SW-ON
                                       VALUE "Y".
               88  QYWFILE-SERF-SCAN-SW-OFF
                                       VALUE "N".
             05  QYWFILE-SERF-HI-KEY   PIC X(1)
                                       VALUE "N".
               88  QYWFILE-SERF-HI-KEY-ON 
                                       VALUE "Y".
               88  QYWFILE-SERF-HI-KEY-OFF 
                                       VALUE "N".
             05  QYWFILE-SERF-FIB-PTR  USAGE IS POINTER
                                       VALUE NULL.
             05  QYWFILE-SERF-LOC-DEST.
               10  QYWFILE-SERF-QYWLOC-FLD 
                                       PIC X(8)
                                       VALUE SPACE.
               10  QYWFILE-SERF-QYWDEST-FLD  
                                       PIC X(65)
                                       VALUE
                                   "SERF".
                 88  QYWFILE-SERF-GENDEST 
                                       VALUE
                                   "SERF".
             05  FILLER                PIC X(1)
                                       VALUE SPACE.
             05  QYWFILE-SERF-SOFT-OPEN
                                       PIC S9(4) COMP
                                       VALUE ZERO.
             05  FILLER                PIC X(256).
             05  FILLER                PIC X(20)
                                       VALUE SPACE.
             05  QYWFILE-SERF-QYWLOC   PIC X(8)
                                       VALUE SPACE.
             05  QYWFILE-SERF-QYWDEST  PIC X(65)
                                       VALUE
                                   "SERF".
             05  QYWFILE-SERF-DESTC    PIC X(1)
                                       VALUE "N".
             05  QYWFILE-SERF-CLOSE-DEST 
                                       PIC X(1)
                                       VALUE "N".
             05  QYWFILE-SERF-DEST-DIFF      
                                       PIC X(1)
                                       VALUE "N".

      *-----------------------------------------------------------------
      * Native file control block of file RELF
      *-----------------------------------------------------------------
         02  QYWFILE-RELF-CONTROL.
           03  QYWFILE-RELF-COMMON.
             05  QYWFCB-ID             PIC X(8)
                                       VALUE "UQKFHFCB".
             05  QYWFILE-RELF-NAME     PIC X(8)
                                       VALUE "RELF".
             05  QYWFILE-RELF-PROGRAM  PIC X(8)
                                       VALUE "APP1".
             05  QYWFILE-RELF-ATTRIBUTES.
               10  QYWFILE-RELF-RECORD-ID.
                 15  QYWFILE-RELF-KEY-OFFSET
                                       PIC S9(8) COMP
                                       VALUE 0.
                 15  QYWFILE-RELF-KEYL PIC S9(8) COMP
                                       VALUE 0.
               10  QYWFILE-RELF-ACC-METH 
                                       PIC X(1)
                                       VALUE "R".
                 88  QYWFILE-RELF-RRDS
                                       VALUE "R".
               10  QYWFILE-RELF-RECFM  PIC X(1)
                                       VALUE "F".
                 88  QYWFILE-RELF-FIXED 
                                       VALUE "F".
                 88  QYWFILE-RELF-VARIABLE 
                                       VALUE "V".
               10  QYWFILE-RELF-IOAPI  PIC X(1)
                                       VALUE " ".
                 88  QYWFILE-RELF-COBOL 
                                       VALUE SPACE.
                 88  QYWFILE-RELF-EXEC VALUE "E".
                 88  QYWFILE-RELF-RS   VALUE "A".
               10  FILLER              PIC X(1)
                                       VALUE SPACE.
               10  QYWFILE-RELF-LRECL  PIC S9(8) COMP
                                       VALUE 44.
             05  QYWFILE-RELF-OPEN-STATUS 
                                       PIC X(2)
                                       VALUE "C".
               88  QYWFILE-RELF-OPEN   VALUES ARE
                                                 "I" "IO" "O" "EX".
               88  QYWFILE-RELF-INPUT  VALUE "I".
               88  QYWFILE-RELF-I-O    VALUE "IO".
               88  QYWFILE-RELF-OUTPUT VALUE "O".
               88  QYWFILE-RELF-EXTEND VALUE "EX".
               88  QYWFILE-RELF-CLOSED VALUE "C".
             05  FILLER                PIC X(2)
                                       VALUE SPACE.
             05  QYWFILE-RELF-OPEN-ID
                                       PIC S9(9) COMP SYNC
                                       VALUE -1.
             05  QYWSTA-RELF-RC        PIC S9(2).
               88  QYWSTA-RELF-OK      VALUE 00.
               88  QYWSTA-RELF-ERR     VALUES ARE -99 THRU -01
                                                 01 THRU 99.
               88  QYWSTA-RELF-SFT     VALUES ARE 01 THRU 99.
               88  QYWSTA-RELF-DED     VALUE 01.
               88  QYWSTA-RELF-DUP     VALUE 02, 05.
               88  QYWSTA-RELF-EOF     VALUE 03, 06.
               88  QYWSTA-RELF-NRF     VALUE 03, 04, 06.
               88  QYWSTA-RELF-UNQ     VALUE 05.
               88  QYWSTA-RELF-HRD     VALUES ARE -99 THRU -01.
               88  QYWSTA-RELF-FUL     VALUE -06.
               88  QYWSTA-RELF-FNA     VALUE -07.
               88  QYWSTA-RELF-FMT     VALUE -08.
               88  QYWSTA-RELF-FNF     VALUE -09.
               88  QYWSTA-RELF-LOK     VALUE -10.
             05  QYWFILE-RELF-SCAN-SW  PIC X(1)
                                       VALUE "N".
               88  QYWFILE-RELF-SCAN-SW-ON
                                       VALUE "Y".
               88  QYWFILE-RELF-SCAN-SW-OFF
                                       VALUE "N".
             05  QYWFILE-RELF-HI-KEY   PIC X(1)
                                       VALUE "N".
               88  QYWFILE-RELF-HI-KEY-ON 
                                       VALUE "Y".
               88  QYWFILE-RELF-HI-KEY-OFF 
                                       VALUE "N".
             05  QYWFILE-RELF-FIB-PTR  USAGE IS POINTER
                                       VALUE NULL.
             05  QYWFILE-RELF-LOC-DEST.
               10  QYWFILE-RELF-QYWLOC-FLD 
                                       PIC X(8)
                                       VALUE SPACE.
               10  QYWFILE-RELF-QYWDEST-FLD  
                                       PIC X(65)
                                       VALUE
                                   "RELF".
                 88  QYWFILE-RELF-GENDEST 
                                       VALUE
                                   "RELF".
             05  FILLER                PIC X(1)
                                       VALUE SPACE.
             05  QYWFILE-RELF-SOFT-OPEN
                                       PIC S9(4) COMP
                                       VALUE ZERO.
             05  FILLER                PIC X(256).
             05  FILLER                PIC X(20)
                                       VALUE SPACE.
             05  QYWFILE-RELF-QYWLOC   PIC X(8)
                                       VALUE SPACE.
             05  QYWFILE-RELF-QYWDEST  PIC X(65)
                                       VALUE
                                   "RELF".
             05  QYWFILE-RELF-DESTC    PIC X(1)
                                       VALUE "N".
             05  QYWFILE-RELF-CLOSE-DEST 
                                       PIC X(1)
                                       VALUE "N".
             05  QYWFILE-RELF-DEST-DIFF      
                                       PIC X(1)
                                       VALUE "N".

      *-----------------------------------------------------------------
      * Native file control block of file KEYF
      *-----------------------------------------------------------------
         02  QYWFILE-KEYF-CONTROL.
           03  QYWFILE-KEYF-COMMON.
             05  QYWFCB-ID             PIC X(8)
                                       VALUE "UQKFHFCB".
             05  QYWFILE-KEYF-NAME     PIC X(8)
                                       VALUE "KEYF".
             05  QYWFILE-KEYF-PROGRAM  PIC X(8)
                                       VALUE "APP1".
             05  QYWFILE-KEYF-ATTRIBUTES.
               10  QYWFILE-KEYF-RECORD-ID.
                 15  QYWFILE-KEYF-KEY-OFFSET
                                       PIC S9(8) COMP
                                       VALUE 0.
                 15  QYWFILE-KEYF-KEYL PIC S9(8) COMP
                                       VALUE 8.
               10  QYWFILE-KEYF-ACC-METH 
                                       PIC X(1)
                                       VALUE "K".
                 88  QYWFILE-KEYF-KSDS
                                       VALUE "K".
               10  QYWFILE-KEYF-RECFM  PIC X(1)
                                       VALUE "F".
                 88  QYWFILE-KEYF-FIXED 
                                       VALUE "F".
                 88  QYWFILE-KEYF-VARIABLE 
                                       VALUE "V".
               10  QYWFILE-KEYF-IOAPI  PIC X(1)
                                       VALUE "A".
                 88  QYWFILE-KEYF-COBOL 
                                       VALUE SPACE.
                 88  QYWFILE-KEYF-EXEC VALUE "E".
                 88  QYWFILE-KEYF-RS   VALUE "A".
               10  FILLER              PIC X(1)
                                       VALUE SPACE.
               10  QYWFILE-KEYF-LRECL  PIC S9(8) COMP
                                       VALUE 40.
             05  QYWFILE-KEYF-OPEN-STATUS 
                                       PIC X(2)
                                       VALUE "C".
               88  QYWFILE-KEYF-OPEN   VALUES ARE
                                                 "I" "IO" "O" "EX".
               88  QYWFILE-KEYF-INPUT  VALUE "I".
               88  QYWFILE-KEYF-I-O    VALUE "IO".
               88  QYWFILE-KEYF-OUTPUT VALUE "O".
               88  QYWFILE-KEYF-EXTEND VALUE "EX".
               88  QYWFILE-KEYF-CLOSED VALUE "C".
             05  FILLER                PIC X(2)
                                       VALUE SPACE.
             05  QYWFILE-KEYF-OPEN-ID
                                       PIC S9(9) COMP SYNC
                                       VALUE -1.
             05  QYWSTA-KEYF-RC        PIC S9(2).
               88  QYWSTA-KEYF-OK      VALUE 00.
               88  QYWSTA-KEYF-ERR     VALUES ARE -99 THRU -01
                                                 01 THRU 99.
               88  QYWSTA-KEYF-SFT     VALUES ARE 01 THRU 99.
               88  QYWSTA-KEYF-DED     VALUE 01.
               88  QYWSTA-KEYF-DUP     VALUE 02, 05.
               88  QYWSTA-KEYF-EOF     VALUE 03, 06.
               88  QYWSTA-KEYF-NRF     VALUE 04, 06.
               88  QYWSTA-KEYF-UNQ     VALUE 05.
               88  QYWSTA-KEYF-HRD     VALUES ARE -99 THRU -01.
               88  QYWSTA-KEYF-FUL     VALUE -06.
               88  QYWSTA-KEYF-FNA     VALUE -07.
               88  QYWSTA-KEYF-FMT     VALUE -08.
               88  QYWSTA-KEYF-FNF     VALUE -09.
               88  QYWSTA-KEYF-LOK     VALUE -10.
             05  QYWFILE-KEYF-SCAN-SW  PIC X(1)
                                       VALUE "N".
               88  QYWFILE-KEYF-SCAN-SW-ON
                                       VALUE "Y".
               88  QYWFILE-KEYF-SCAN-SW-OFF
                                       VALUE "N".
             05  QYWFILE-KEYF-HI-KEY   PIC X(1)
                                       VALUE "N".
               88  QYWFILE-KEYF-HI-KEY-ON 
                                       VALUE "Y".
               88  QYWFILE-KEYF-HI-KEY-OFF 
                                       VALUE "N".
             05  QYWFILE-KEYF-FIB-PTR  USAGE IS POINTER
                                       VALUE NULL.
             05  QYWFILE-KEYF-LOC-DEST.
               10  QYWFILE-KEYF-QYWLOC-FLD 
                                       PIC X(8)
                                       VALUE SPACE.
               10  QYWFILE-KEYF-QYWDEST-FLD  
                                       PIC X(65)
                                       VALUE
                                   "KEYF".
                 88  QYWFILE-KEYF-GENDEST 
                                       VALUE
                                   "KEYF".
             05  FILLER                PIC X(1)
                                       VALUE SPACE.
             05  QYWFILE-KEYF-SOFT-OPEN
                                       PIC S9(4) COMP
                                       VALUE ZERO.
             05  QYWFILE-KEYF-SCAN-KEY PIC X(8).
             05  FILLER                PIC X(248).
             05  FILLER                PIC X(20)
                                       VALUE SPACE.
             05  QYWFILE-KEYF-QYWLOC   PIC X(8)
                                       VALUE SPACE.
             05  QYWFILE-KEYF-QYWDEST  PIC X(65)
                                       VALUE
                                   "KEYF".
             05  QYWFILE-KEYF-DESTC    PIC X(1)
                                       VALUE "N".
             05  QYWFILE-KEYF-CLOSE-DEST 
                                       PIC X(1)
                                       VALUE "N".
             05  QYWFILE-KEYF-DEST-DIFF      
                                       PIC X(1)
                                       VALUE "N".

      *-----------------------------------------------------------------
      * Native file control block of file TMPF
      *-----------------------------------------------------------------
         02  QYWFILE-TMPF-CONTROL.
           03  QYWFILE-TMPF-COMMON.
             05  QYWFCB-ID             PIC X(8)
                                       VALUE "UQKFHFCB".
             05  QYWFILE-TMPF-NAME     PIC X(8)
                                       VALUE "TMPF".
             05  QYWFILE-TMPF-PROGRAM  PIC X(8)
                                       VALUE "APP1".
             05  QYWFILE-TMPF-ATTRIBUTES.
               10  QYWFILE-TMPF-RECORD-ID.
                 15  QYWFILE-TMPF-KEY-OFFSET
                                       PIC S9(8) COMP
                                       VALUE 0.
                 15  QYWFILE-TMPF-KEYL PIC S9(8) COMP
                                       VALUE 0.
               10  QYWFILE-TMPF-ACC-METH 
                                       PIC X(1)
                                       VALUE "Q".
                 88  QYWFILE-TMPF-TRUV
                                       VALUE "Q".
               10  QYWFILE-TMPF-RECFM  PIC X(1)
                                       VALUE "F".
                 88  QYWFILE-TMPF-FIXED 
                                       VALUE "F".
                 88  QYWFILE-TMPF-VARIABLE 
                                       VALUE "V".
               10  QYWFILE-TMPF-IOAPI  PIC X(1)
                                       VALUE "A".
                 88  QYWFILE-TMPF-COBOL 
                                       VALUE SPACE.
                 88  QYWFILE-TMPF-EXEC VALUE "E".
                 88  QYWFILE-TMPF-RS   VALUE "A".
               10  FILLER              PIC X(1)
                                       VALUE SPACE.
               10  QYWFILE-TMPF-LRECL  PIC S9(8) COMP
                                       VALUE 40.
             05  QYWFILE-TMPF-OPEN-STATUS 
                                       PIC X(2)
                                       VALUE "C".
               88  QYWFILE-TMPF-OPEN   VALUES ARE
                                                 "I" "IO" "O" "EX".
               88  QYWFILE-TMPF-INPUT  VALUE "I".
               88  QYWFILE-TMPF-I-O    VALUE "IO".
               88  QYWFILE-TMPF-OUTPUT VALUE "O".
               88  QYWFILE-TMPF-EXTEND VALUE "EX".
               88  QYWFILE-TMPF-CLOSED VALUE "C".
             05  FILLER                PIC X(2)
                                       VALUE SPACE.
             05  QYWFILE-TMPF-OPEN-ID
                                       PIC S9(9) COMP SYNC
                                       VALUE -1.
             05  QYWSTA-TMPF-RC        PIC S9(2).
               88  QYWSTA-TMPF-OK      VALUE 00.
               88  QYWSTA-TMPF-ERR     VALUES ARE -99 THRU -01
                                                 01 THRU 99.
               88  QYWSTA-TMPF-SFT     VALUES ARE 01 THRU 99.
               88  QYWSTA-TMPF-DED     VALUE 01.
               88  QYWSTA-TMPF-DUP     VALUE 02, 05.
               88  QYWSTA-TMPF-EOF     VALUE 03, 06.
               88  QYWSTA-TMPF-NRF     VALUE 04, 06.
               88  QYWSTA-TMPF-UNQ     VALUE 05.
               88  QYWSTA-TMPF-HRD     VALUES ARE -99 THRU -01.
               88  QYWSTA-TMPF-FUL     VALUE -06.
               88  QYWSTA-TMPF-FNA     VALUE -07.
               88  QYWSTA-TMPF-FMT     VALUE -08.
               88  QYWSTA-TMPF-FNF     VALUE -09.
               88  QYWSTA-TMPF-LOK     VALUE -10.
             05  QYWFILE-TMPF-SCAN-SW  PIC X(1)
                                       VALUE "N".
               88  QYWFILE-TMPF-SCAN-SW-ON
                                       VALUE "Y".
               88  QYWFILE-TMPF-SCAN-SW-OFF
                                       VALUE "N".
             05  QYWFILE-TMPF-HI-KEY   PIC X(1)
                                       VALUE "N".
               88  QYWFILE-TMPF-HI-KEY-ON 
                                       VALUE "Y".
               88  QYWFILE-TMPF-HI-KEY-OFF 
                                       VALUE "N".
             05  QYWFILE-TMPF-FIB-PTR  USAGE IS POINTER
                                       VALUE NULL.
             05  QYWFILE-TMPF-LOC-DEST.
               10  QYWFILE-TMPF-QYWLOC-FLD 
                                       PIC X(8)
                                       VALUE SPACE.
               10  QYWFILE-TMPF-QYWDEST-FLD  
                                       PIC X(65)
                                       VALUE
                                   "TMPF".
                 88  QYWFILE-TMPF-GENDEST 
                                       VALUE
                                   "TMPF".
             05  FILLER                PIC X(1)
                                       VALUE SPACE.
             05  QYWFILE-TMPF-SOFT-OPEN
                                       PIC S9(4) COMP
                                       VALUE ZERO.
             05  FILLER                PIC X(256).
             05  FILLER                PIC X(20)
                                       VALUE SPACE.
             05  QYWFILE-TMPF-QYWLOC   PIC X(8)
                                       VALUE SPACE.
             05  QYWFILE-TMPF-QYWDEST  PIC X(65)
                                       VALUE
                                   "TMPF".
             05  QYWFILE-TMPF-DESTC    PIC X(1)
                                       VALUE "N".
             05  QYWFILE-TMPF-CLOSE-DEST 
                                       PIC X(1)
                                       VALUE "N".
             05  QYWFILE-TMPF-DEST-DIFF      
                                       PIC X(1)
                                       VALUE "N".
      *-----------------------------------------------------------------
      * Native record group of record CUSTALT
      *-----------------------------------------------------------------
       01  QYWRCD-QYWR-3-GP.
           02  QYWRCD-ID               PIC X(8)
                                       VALUE "UQKASGNR".
           02  QYWRCD-QYWR-3-LL        PIC S9(8) COMP
                                       VALUE 55.
           02  FILLER                  PIC X(18)
                                       VALUE "CUSTALT".
      *-----------------------------------------------------------------
      * Record CUSTALT
      * Record type INDEXED
      * Key item CUSTNAME
      * Last changed on 
      * Last changed at 
      * Record prolog:
      * 
      *-----------------------------------------------------------------
      * Source name CUSTALT is written as QYWR-3
           02  QYWR-3.
      * Source name CUSTNO is written as QYWI-15
             05  QYWI-15               PIC X(6).
      * Source name CUSTNAME is written as QYWI-16
             05  QYWI-16               PIC X(20).
      * Source name BALANCE is written as QYWI-17
             05  QYWI-17               PIC S9(7)V9(2) COMP-3.
      * Source name STATE is written as QYWI-18
             05  QYWI-18               PIC X(2).
           02  FILLER                  PIC X(4) VALUE "*END".
      *-----------------------------------------------------------------
      * Native record group of record CUSTREC
      *-----------------------------------------------------------------
       01  QYWRCD-QYWR-2-GP.
           02  QYWRCD-ID               PIC X(8)
                                       VALUE "UQKASGNR".
           02  QYWRCD-QYWR-2-LL        PIC S9(8) COMP
                                       VALUE 55.
           02  FILLER                  PIC X(18)
                                       VALUE "CUSTREC".
      *-----------------------------------------------------------------
      * Record CUSTREC
      * Record type INDEXED
      * Key item CUSTNO
      * Last changed on 
      * Last changed at 
      * Record prolog:
      * 
      *-----------------------------------------------------------------
      * Source name CUSTREC is written as QYWR-2
           02  QYWR-2.
      * Source name CUSTNO is written as QYWI-15
             05  QYWI-15               PIC X(6).
      * Source name CUSTNAME is written as QYWI-16
             05  QYWI-16               PIC X(20).
      * Source name BALANCE is written as QYWI-17
             05  QYWI-17               PIC S9(7)V9(2) COMP-3.
      * Source name STATE is written as QYWI-18
             05  QYWI-18               PIC X(2).
           02  QYW-INIT-QYWR-2 REDEFINES QYWR-2.
             05  QYW-INIT-13           PIC A(6).
             05  QYW-INIT-14           PIC A(20).
             05  QYW-INIT-15           PIC S9(7)V9(2) COMP-3.
             05  QYW-INIT-16           PIC A(2).
           02  FILLER                  PIC X(4) VALUE "*END".
      *-----------------------------------------------------------------
      * Native record group of record SERREC
      *-----------------------------------------------------------------
       01  QYWRCD-QYWR-4-GP.
           02  QYWRCD-ID               PIC X(8)
                                       VALUE "UQKASGNR".
           02  QYWRCD-QYWR-4-LL        PIC S9(8) COMP
                                       VALUE 102.
           02  FILLER                  PIC X(18)
                                       VALUE "SERREC".
      *-----------------------------------------------------------------
      * Record SERREC
      * Record type SERIAL
      * Last changed on 
      * Last changed at 
      * Record prolog:
      * 
      *-----------------------------------------------------------------
      * Source name SERREC is written as QYWR-4
           02  QYWR-4.
      * Source name SER-LINE is written as QYWI-19
             05  QYWI-19               PIC X(80).
           02  FILLER                  PIC X(4) VALUE "*END".
      *-----------------------------------------------------------------
      * Native record group of record RELREC
      *-----------------------------------------------------------------
       01  QYWRCD-QYWR-5-GP.
           02  QYWRCD-ID               PIC X(8)
                                       VALUE "UQKASGNR".
           02  QYWRCD-QYWR-5-LL        PIC S9(8) COMP
                                       VALUE 66.
           02  FILLER                  PIC X(18)
                                       VALUE "RELREC".
      *-----------------------------------------------------------------
      * Record RELREC
      * Record type RELATIVE
      * Key item REL-NUMBER
      * Last changed on 
      * Last changed at 
      * Record prolog:
      * 
      *-----------------------------------------------------------------
      * Source name RELREC is written as QYWR-5
           02  QYWR-5.
      * Source name REL-NUMBER is written as QYWI-20
             05  QYWI-20               PIC S9(9) COMP.
      * Source name REL-DATA is written as QYWI-21
             05  QYWI-21               PIC X(40).
           02  FILLER                  PIC X(4) VALUE "*END".
      *-----------------------------------------------------------------
      * Native record group of record KEYREC
      *-----------------------------------------------------------------
       01  QYWRCD-QYWR-6-GP.
           02  QYWRCD-ID               PIC X(8)
                                       VALUE "UQKASGNR".
           02  QYWRCD-QYWR-6-LL        PIC S9(8) COMP
                                       VALUE 62.
           02  FILLER                  PIC X(18)
                                       VALUE "KEYREC".
      *-----------------------------------------------------------------
      * Record KEYREC
      * Record type INDEXED
      * Key item KEY-ID
      * Last changed on 
      * Last changed at 
      * Record prolog:
      * 
      *-----------------------------------------------------------------
      * Source name KEYREC is written as QYWR-6
           02  QYWR-6.
      * Source name KEY-ID is written as QYWI-22
             05  QYWI-22               PIC X(8).
      * Source name KEY-DATA is written as QYWI-23
             05  QYWI-23               PIC X(32).
           02  FILLER                  PIC X(4) VALUE "*END".
      *-----------------------------------------------------------------
      * Native record group of record TMPREC
      *-----------------------------------------------------------------
       01  QYWRCD-QYWR-7-GP.
           02  QYWRCD-ID               PIC X(8)
                                       VALUE "UQKASGNR".
           02  QYWRCD-QYWR-7-LL        PIC S9(8) COMP
                                       VALUE 66.
           02  FILLER                  PIC X(18)
                                       VALUE "TMPREC".
           02  FILLER                  PIC 9(9) COMP.
      *-----------------------------------------------------------------
      * Record TMPREC
      * Record type SERIAL
      * Last changed on 
      * Last changed at 
      * Record prolog:
      * 
      *-----------------------------------------------------------------
      * Source name TMPREC is written as QYWR-7
           02  QYWR-7.
      * Source name TMP-LINE is written as QYWI-24
             05  QYWI-24               PIC X(40).
           02  FILLER                  PIC X(4) VALUE "*END".

      *-----------------------------------------------------------------
      * Extended control block of file CUSTF
      *-----------------------------------------------------------------
       01  QYWFILEX-CUSTF-CONTROL EXTERNAL SYNC.
           03  QYWFILEX-CUSTF-COMMON.
             05  QYWXCB-ID             PIC X(8).
               88  QYWXCB-ID-EYECATCHER 
                                       VALUE "UQKFHXCB".
             05  QYWFILEX-CUSTF-NAME   PIC X(8).
             05  QYWFILEX-CUSTF-PROGRAM 
                                       PIC X(8).
             05  QYWFILEX-CUSTF-ATTRIBUTES.
               10  QYWFILEX-CUSTF-RECORD-ID.
                 15  QYWFILEX-CUSTF-KEY-OFFSET
                                       PIC S9(8) COMP.
                 15  QYWFILEX-CUSTF-KEYL
                                       PIC S9(8) COMP.
               10  QYWFILEX-CUSTF-ACC-METH
                                       PIC X(1).
                 88  QYWFILEX-CUSTF-KSDS
                                       VALUE "K".
               10  QYWFILEX-CUSTF-RECFM 
                                       PIC X(1).
                 88  QYWFILEX-CUSTF-FIXED VALUE "F".
                 88  QYWFILEX-CUSTF-VARIABLE VALUE "V".
               10  QYWFILEX-CUSTF-IOAPI 
                                       PIC X(1).
                 88  QYWFILEX-CUSTF-COBOL VALUE SPACE.
                 88  QYWFILEX-CUSTF-EXEC VALUE "E".
                 88  QYWFILEX-CUSTF-RS VALUE "A".
               10  FILLER              PIC X(1).
               10  QYWFILEX-CUSTF-LRECL
                                       PIC S9(8) COMP.
             05  QYWFILEX-CUSTF-OPEN-STATUS
                                       PIC X(2).
               88  QYWFILEX-CUSTF-OPEN VALUES ARE
                                       "I" "IO" "O" "EX".
               88  QYWFILEX-CUSTF-INPUT
                                       VALUE "I".
               88  QYWFILEX-CUSTF-I-O
                                       VALUE "IO".
               88  QYWFILEX-CUSTF-OUTPUT
                                       VALUE "O".
               88  QYWFILEX-CUSTF-EXTEND
                                       VALUE "EX".
               88  QYWFILEX-CUSTF-CLOSED
                                       VALUE "C".
             05  FILLER                PIC X(2).
           03  QYWFILEX-CUSTF-EXT.
             05  QYWFILEX-CUSTF-OPEN-ID
                                       PIC S9(9) COMP.
             05  QYWFILEX-CUSTF-USE-COUNT
                                       PIC S9(4) COMP.
             05  FILLER                PIC X(1).
             05  QYWFILEX-CUSTF-VALIDATE
                                       PIC X(1).
               88  QYWFILEX-CUSTF-VALID
                                       VALUE "Y".
               88  QYWFILEX-CUSTF-NOT-VALID
                                       VALUE "N".
             05  FILLER                PIC 9(9) COMP.
             05  QYWFILEX-CUSTF-LL
                                       PIC 9(8) COMP.
             05  QYWFILEX-CUSTF-CURRENT 
                                       PIC X(18).
             05  QYWFILEX-CUSTF-REQUEST 
                                       PIC X(8).
               88  QYWFILEX-CUSTF-REQ-CLOSE
                                       VALUE "CLOSE".
               88  QYWFILEX-CUSTF-REQ-DELETE
                                       VALUE "DELETE".
               88  QYWFILEX-CUSTF-REQ-ENDBR
                                       VALUE "ENDBR".
               88  QYWFILEX-CUSTF-REQ-OPENI
                                       VALUE "OPENI".
               88  QYWFILEX-CUSTF-REQ-OPENIO
                                       VALUE "OPENIO".
               88  QYWFILEX-CUSTF-REQ-OPENO
                                       VALUE "OPENO".
               88  QYWFILEX-CUSTF-REQ-OPENX
                                       VALUE "OPENX".
               88  QYWFILEX-CUSTF-REQ-READ
                                       VALUE "READ".
               88  QYWFILEX-CUSTF-REQ-READNEXT
                                       VALUE "READNEXT".
               88  QYWFILEX-CUSTF-REQ-READPREV
                                       VALUE "READPREV".
               88  QYWFILEX-CUSTF-REQ-READU
                                       VALUE "READU".
               88  QYWFILEX-CUSTF-REQ-START
                                       VALUE "START".
               88  QYWFILEX-CUSTF-REQ-REWRITE
                                       VALUE "REWRITE".
               88  QYWFILEX-CUSTF-REQ-UNLOCK
                                       VALUE "UNLOCK".
               88  QYWFILEX-CUSTF-REQ-WRITE
                                       VALUE "WRITE".
             05  QYWFILEX-CUSTF-RC     PIC 9(2).
               88  QYWFILEX-CUSTF-ERR
                                       VALUES ARE 01 THRU 03
                                                  05 THRU 99.
             05  QYWFILEX-CUSTF-TOLK-STATUS.
               10  QYWFILEX-CUSTF-TOLK-RC
                                       PIC S9(4) COMP.
               10  QYWFILEX-CUSTF-TOLK-FUNC
                                       PIC S9(4) COMP.
               10  QYWFILEX-CUSTF-TOLK-FDBK
                                       PIC S9(4) COMP.

      *-----------------------------------------------------------------
      * Extended control block of file SERF
      *-----------------------------------------------------------------
       01  QYWFILEX-SERF-CONTROL EXTERNAL SYNC.
           03  QYWFILEX-SERF-COMMON.
             05  QYWXCB-ID             PIC X(8).
               88  QYWXCB-ID-EYECATCHER 
                                       VALUE "UQKFHXCB".
             05  QYWFILEX-SERF-NAME    PIC X(8).
             05  QYWFILEX-SERF-PROGRAM PIC X(8).
             05  QYWFILEX-SERF-ATTRIBUTES.
               10  QYWFILEX-SERF-RECORD-ID.
                 15  QYWFILEX-SERF-KEY-OFFSET
                                       PIC S9(8) COMP.
                 15  QYWFILEX-SERF-KEYL
                                       PIC S9(8) COMP.
               10  QYWFILEX-SERF-ACC-METH
                                       PIC X(1).
                 88  QYWFILEX-SERF-TRUV
                                       VALUE "Q".
               10  QYWFILEX-SERF-RECFM PIC X(1).
                 88  QYWFILEX-SERF-FIXED VALUE "F".
                 88  QYWFILEX-SERF-VARIABLE VALUE "V".
               10  QYWFILEX-SERF-IOAPI PIC X(1).
                 88  QYWFILEX-SERF-COBOL VALUE SPACE.
                 88  QYWFILEX-SERF-EXEC VALUE "E".
                 88  QYWFILEX-SERF-RS VALUE "A".
               10  FILLER              PIC X(1).
               10  QYWFILEX-SERF-LRECL
                                       PIC S9(8) COMP.
             05  QYWFILEX-SERF-OPEN-STATUS
                                       PIC X(2).
               88  QYWFILEX-SERF-OPEN  VALUES ARE
                                       "I" "IO" "O" "EX".
               88  QYWFILEX-SERF-INPUT
                                       VALUE "I".
               88  QYWFILEX-SERF-I-O
                                       VALUE "IO".
               88  QYWFILEX-SERF-OUTPUT
                                       VALUE "O".
               88  QYWFILEX-SERF-EXTEND
                                       VALUE "EX".
               88  QYWFILEX-SERF-CLOSED
                                       VALUE "C".
             05  FILLER                PIC X(2).
           03  QYWFILEX-SERF-EXT.
             05  QYWFILEX-SERF-OPEN-ID
                                       PIC S9(9) COMP.
             05  QYWFILEX-SERF-USE-COUNT
                                       PIC S9(4) COMP.
             05  FILLER                PIC X(1).
             05  QYWFILEX-SERF-VALIDATE
                                       PIC X(1).
               88  QYWFILEX-SERF-VALID
                                       VALUE "Y".
               88  QYWFILEX-SERF-NOT-VALID
                                       VALUE "N".
             05  FILLER                PIC 9(9) COMP.
             05  QYWFILEX-SERF-LL
                                       PIC 9(8) COMP.
             05  QYWFILEX-SERF-CURRENT PIC X(18).
             05  QYWFILEX-SERF-REQUEST PIC X(8).
               88  QYWFILEX-SERF-REQ-CLOSE
                                       VALUE "CLOSE".
               88  QYWFILEX-SERF-REQ-DELETE
                                       VALUE "DELETE".
               88  QYWFILEX-SERF-REQ-ENDBR
                                       VALUE "ENDBR".
               88  QYWFILEX-SERF-REQ-OPENI
                                       VALUE "OPENI".
               88  QYWFILEX-SERF-REQ-OPENIO
                                       VALUE "OPENIO".
               88  QYWFILEX-SERF-REQ-OPENO
                                       VALUE "OPENO".
               88  QYWFILEX-SERF-REQ-OPENX
                                       VALUE "OPENX".
               88  QYWFILEX-SERF-REQ-READ
                                       VALUE "READ".
               88  QYWFILEX-SERF-REQ-READNEXT
                                       VALUE "READNEXT".
               88  QYWFILEX-SERF-REQ-READPREV
                                       VALUE "READPREV".
               88  QYWFILEX-SERF-REQ-READU
                                       VALUE "READU".
               88  QYWFILEX-SERF-REQ-START
                                       VALUE "START".
               88  QYWFILEX-SERF-REQ-REWRITE
                                       VALUE "REWRITE".
               88  QYWFILEX-SERF-REQ-UNLOCK
                                       VALUE "UNLOCK".
               88  QYWFILEX-SERF-REQ-WRITE
                                       VALUE "WRITE".
             05  QYWFILEX-SERF-RC      PIC 9(2).
               88  QYWFILEX-SERF-ERR
                                       VALUES ARE 01 THRU 03
                                                  05 THRU 99.
             05  QYWFILEX-SERF-TOLK-STATUS.
               10  QYWFILEX-SERF-TOLK-RC
                                       PIC S9(4) COMP.
               10  QYWFILEX-SERF-TOLK-FUNC
                                       PIC S9(4) COMP.
               10  QYWFILEX-SERF-TOLK-FDBK
                                       PIC S9(4) COMP.
       01  QYWBDESC-QYWR-1.
           05  FILLER                  PIC X(1)
                                       VALUE X"FE".
           05  FILLER                  PIC X(18)
                                       VALUE "QYWR-1".
           05  FILLER                  PIC X(1)
                                       VALUE X"01".
           05  FILLER                  PIC X(2)
                                       VALUE X"0004".
           05  FILLER                  PIC X(1)
                                       VALUE X"06".
           05  FILLER                  PIC X(2)
                                       VALUE X"000B".
           05  FILLER                  PIC X(1)
                                       VALUE X"02".
           05  FILLER                  PIC X(2)
                                       VALUE X"000A".
           05  FILLER                  PIC X(1)
                                       VALUE X"FD".
           05  FILLER                  PIC S9(4) COMP
                                       VALUE 1.
           05  FILLER                  PIC X(2)
                                       VALUE X"0005".
           05  FILLER                  PIC X(1)
                                       VALUE X"02".
           05  FILLER                  PIC X(2)
                                       VALUE X"0001".
           05  FILLER                  PIC X(1)
                                       VALUE X"FD".
           05  FILLER                  PIC S9(4) COMP
                                       VALUE 1.
           05  FILLER                  PIC X(2)
                                       VALUE X"0003".
           05  FILLER                  PIC X(1)
                                       VALUE X"02".
           05  FILLER                  PIC X(2)
                                       VALUE X"000C".
           05  FILLER                  PIC X(1)
                                       VALUE X"04".
           05  FILLER                  PIC X(2)
                                       VALUE X"0004".
           05  FILLER                  PIC X(1)
                                       VALUE X"02".
           05  FILLER                  PIC X(2)
                                       VALUE X"000F".
           05  FILLER                  PIC X(1)
                                       VALUE X"FF".
       01  QYWTBL-INDEX                PIC S9(4) COMP
                                       VALUE ZERO.

      *-----------------------------------------------------------------
      * Table control blocks
      *-----------------------------------------------------------------
       01  QYWTBL-ARRAY.
           05  QYWTBL-NO-OF-TABLES     PIC S9(9) COMP
                                       VALUE 1.

      *-----------------------------------------------------------------
      * Control block of table STATES
      *-----------------------------------------------------------------
           05  QYWTBL-STATES-CONTROL.
             10  QYWTBL-STATES-NAME    PIC X(8)
                                       VALUE "STATES".
             10  QYWTBL-STATES-ADDRESS USAGE IS POINTER
                                       VALUE NULLS.
             10  QYWTBL-STATES-TRMID   PIC X(8)
                                       VALUE SPACES.
             10  QYWTBL-STATES-TASKID  PIC S9(9)
                                       COMP
                                       VALUE ZEROES.
             10  QYWTBL-STATES-ROW-LL
                                       PIC S9(9) COMP
                                       VALUE 12.
             10  QYWTBL-STATES-KAU     PIC X(1)
                                       VALUE "Y".
               88  QYWTBL-STATES-NOT-KAU 
                                       VALUE "N".
               88  QYWTBL-STATES-IS-KAU  
                                       VALUE "Y".
             10  QYWTBL-STATES-STATUS  PIC X(1)
                                       VALUE "N".
               88  QYWTBL-STATES-NOT-REFERENCED
                                       VALUE "N".
               88  QYWTBL-STATES-REFERENCED
                                       VALUE "R".
               88  QYWTBL-STATES-ACCESSED
                                       VALUE "Y".
             10  QYWTBL-STATES-RO      PIC X(1)
                                       VALUE "Y".
               88  QYWTBL-STATES-READ-WRITE 
                                       VALUE "N".
               88  QYWTBL-STATES-READ-ONLY 
                                       VALUE "Y".
             10  FILLER                 
                                       PIC X(1).
       01  QYWLTB-ARRAY REDEFINES QYWTBL-ARRAY.
           05  QYWLTB-OCCURANCE        PIC S9(9) COMP.
           05  QYWLTB-CONTROL          OCCURS 1 TIMES.
             10  QYWLTB-NAME           PIC X(8).
             10  QYWLTB-RTBPTR         USAGE IS POINTER.
             10  QYWLTB-TRMID          PIC X(8).
             10  QYWLTB-TASKID         PIC S9(9) COMP.
             10  QYWLTB-ROW-LL         PIC S9(9) COMP.
             10  QYWLTB-KAU            PIC X(1).
               88  QYWLTB-NOT-KAU      VALUE "N".
               88  QYWLTB-IS-KAU       VALUE "Y".
             10  QYWLTB-STATUS         PIC X(1).
               88  QYWLTB-NOT-REFERENCED 
                                       VALUE "N".
               88  QYWLTB-REFERENCED     
                                       VALUE "R".
               88  QYWLTB-ACCESSED       
                                       VALUE "Y".
             10  QYWLTB-RO             PIC X(1).
               88  QYWLTB-READ-WRITE   VALUE "N".
               88  QYWLTB-READ-ONLY    VALUE "Y".
             10  FILLER                PIC X(1).
      * Map service request blocks
           COPY UQKAHMSR.
      *-----------------------------------------------------------------
      * Control of the parameter stack
      *-----------------------------------------------------------------
       01  QYWPARMSTACK-CONTROL.
           05  QYWPARM-CURPTR          USAGE POINTER
                                       VALUE NULL.
           05  QYWPARM-ROOT            USAGE POINTER.
           05  QYWPARM-CNT             PIC S9(9) COMP
                                       VALUE ZERO.
           05  QYWPARM-MAX-ENTRIES     PIC S9(9) COMP
                                       VALUE 2.

      *-----------------------------------------------------------------
      * First block of the parameter stack
      *-----------------------------------------------------------------
       01  QYWPARM-INITIAL-STACK.
           05 FILLER                   PIC X(8) VALUE "QYWADSTK".
           05 FILLER                   USAGE POINTER VALUE NULL.
           05 FILLER                   USAGE POINTER VALUE NULL.
           05 FILLER                   PIC S9(9) COMP
                                       VALUE ZERO.
           05 FILLER                   USAGE POINTER
                                       OCCURS 2.

      *-----------------------------------------------------------------
      * Control of the local-storage stack
      *-----------------------------------------------------------------
       01  QYWLSSTACK-CONTROL.
           05  QYWLSSTACK-CURPTR       USAGE POINTER
                                       VALUE NULL.
           05  QYWLSSTACK-ROOT         USAGE POINTER.
           05  QYWLSSTACK-BYTECOUNT    PIC S9(9) COMP
                                       VALUE ZERO.
           05  QYWLSSTACK-MAX-BYTES    PIC S9(9) COMP
                                       VALUE 9.

      *-----------------------------------------------------------------
      * First block of the local-storage stack
      *-----------------------------------------------------------------
       01  QYWLSSTACK-INITIAL-STACK.
           05 FILLER                   PIC X(8) VALUE "QYWLSSTK".
           05 FILLER                   USAGE POINTER VALUE NULL.
           05 FILLER                   USAGE POINTER VALUE NULL.
           05 FILLER                   PIC S9(9) COMP
                                       VALUE ZERO.
           05 FILLER                   PIC X(9).

       LINKAGE SECTION.

      * I/O error areas
           COPY UQKRHIOE.
      * I/O parameter areas
           COPY UQKRHIOP.

       01  QYWCTL-IO-AREA.
           05  QYWCTL-IO-DATA          PIC X(32767).
      * Resource control areas
           COPY UQKRHRSC.
       01  QYWCTL-DXFR-SAVE-AREA.
           05  QYWCTL-DXFR-SAVE-DATA   PIC X(32767).
      * Resource schedule blocks
           COPY UQKRHSCB.
      *-----------------------------------------------------------------
      * Record QYW-ADDUP-CUSTREC
      * Record type WORKSTOR
      * Key item CUSTNO
      * Last changed on 
      * Last changed at 
      * Record prolog:
      * 
      *-----------------------------------------------------------------
      * Source name QYW-ADDUP-CUSTREC is written as QYWR-11
       01  QYWRCD-QYWR-11-GP.
           02 QYWR-11.
      * Source name CUSTNO is written as QYWI-33
             05  QYWI-33               PIC X(6).
      * Source name CUSTNAME is written as QYWI-34
             05  QYWI-34               PIC X(20).
      * Source name BALANCE is written as QYWI-35
             05  QYWI-35               PIC S9(7)V9(2) COMP-3.
      * Source name STATE is written as QYWI-36
             05  QYWI-36               PIC X(2).
      *-----------------------------------------------------------------
      * Record QYW-ERR-RTN-CUSTREC
      * Record type WORKSTOR
      * Key item CUSTNO
      * Last changed on 
      * Last changed at 
      * Record prolog:
      * 
      *-----------------------------------------------------------------
      * Source name QYW-ERR-RTN-CUSTREC is written as QYWR-10
       01  QYWRCD-QYWR-10-GP.
           02 QYWR-10.
      * Source name CUSTNO is written as QYWI-29
             05  QYWI-29               PIC X(6).
      * Source name CUSTNAME is written as QYWI-30
             05  QYWI-30               PIC X(20).
      * Source name BALANCE is written as QYWI-31
             05  QYWI-31               PIC S9(7)V9(2) COMP-3.
      * Source name STATE is written as QYWI-32
             05  QYWI-32               PIC X(2).
       01  QYW-1-LS-GP.
           02 QYW-1-LS.
      *-----------------------------------------------------------------
      * Record QYW-ADDUP-LSITEMS
      * Record type WORKSTOR
      * Last changed on 
      * Last changed at 
      * Record prolog:
      * 
      *-----------------------------------------------------------------
      * Source name QYW-ADDUP-LSITEMS is written as QYWR-9
           05  QYWR-9-GP.
               06  QYWR-9.
      * Source name TOTAL is written as QYWI-28
                  10  QYWI-28          PIC S9(7)V9(2).
       01  QYW-0-LS-GP.
           02 QYW-0-LS.
      *-----------------------------------------------------------------
      * Record QYW-ERR-LS-LSITEMS
      * Record type WORKSTOR
      * Last changed on 
      * Last changed at 
      * Record prolog:
      * 
      *-----------------------------------------------------------------
      * Source name QYW-ERR-LS-LSITEMS is written as QYWR-8
           05  QYWR-8-GP.
               06  QYWR-8.
      * Source name ERR-COUNT is written as QYWI-27
                  10  QYWI-27          PIC S9(5).
      *-----------------------------------------------------------------
      * Table STATES
      * Last changed on 
      * Last changed at 
      * Read only: YES
      * Table prolog:
      * 
      *-----------------------------------------------------------------
       01  QYWTBL-STATES.
         02  QYWTBL-STATES-FOLD        PIC X(1).
         02  QYWTBL-STATES-RESIDENT    PIC X(1).
           88  QYWTBL-STATES-IS-RESIDENT   VALUE "R".
           88  QYWTBL-STATES-NOT-RESIDENT  VALUES "N" "Y".
         02  QYWTBL-STATES-SHARED      PIC X(1).
           88  QYWTBL-STATES-IS-SHARED     VALUE "Y".
           88  QYWTBL-STATES-NOT-SHARED    VALUE "N".
         02  QYWTBL-STATES-TYPE        PIC X(1).
           88  QYWTBL-STATES-UNSPECIFIED   VALUE "U".
           88  QYWTBL-STATES-MATCH-VALID   VALUE "V".
           88  QYWTBL-STATES-MATCH-INVALID VALUE "I".
           88  QYWTBL-STATES-RANGE-MATCH   VALUE "R".
           88  QYWTBL-STATES-MSG-TABLE     VALUE "M".
         02  QYWTBL-STATES-COUNT       PIC S9(9) COMP.
         02  STATES                    OCCURS 1 TO 4096 TIMES
                                       DEPENDING ON QYWTBL-STATES-COUNT
                                       INDEXED BY QYWTBL-STATES-INDEX.
      * Source name STATE-CODE is written as QYWI-25
             05  QYWI-25               PIC X(2).
      * Source name STATE-NAME is written as QYWI-26
             05  QYWI-26               PIC X(10).

      *-----------------------------------------------------------------
      * Runtime table block
      *-----------------------------------------------------------------
       01  QYWRTB-CONTROL.
           05  QYWRTB-PREVPTR          USAGE IS POINTER.
           05  QYWRTB-RESOURCE-NAME.
             10   QYWRTB-NAME-PREFIX   PIC X(1).
             10   QYWRTB-NAME          PIC X(7).
           05  QYWRTB-TCBPTR           USAGE IS POINTER.
           05  QYWRTB-USE-COUNT        PIC 9(4) COMP.
           05  QYWRTB-READ-ONLY-STORAGE 
                                       PIC X(1).
           05  QYWRTB-RESERVED         PIC X(19).

      *-----------------------------------------------------------------
      * Extended control block of file RELF
      *-----------------------------------------------------------------
       01  QYWFILEX-RELF-CONTROL SYNC.
           03  QYWFILEX-RELF-COMMON.
             05  QYWXCB-ID             PIC X(8).
               88  QYWXCB-ID-EYECATCHER 
                                       VALUE "UQKFHXCB".
             05  QYWFILEX-RELF-NAME    PIC X(8).
             05  QYWFILEX-RELF-PROGRAM PIC X(8).
             05  QYWFILEX-RELF-ATTRIBUTES.
               10  QYWFILEX-RELF-RECORD-ID.
                 15  QYWFILEX-RELF-KEY-OFFSET
                                       PIC S9(8) COMP.
                 15  QYWFILEX-RELF-KEYL
                                       PIC S9(8) COMP.
               10  QYWFILEX-RELF-ACC-METH
                                       PIC X(1).
                 88  QYWFILEX-RELF-RRDS
                                       VALUE "R".
               10  QYWFILEX-RELF-RECFM PIC X(1).
                 88  QYWFILEX-RELF-FIXED VALUE "F".
                 88  QYWFILEX-RELF-VARIABLE VALUE "V".
               10  QYWFILEX-RELF-IOAPI PIC X(1).
                 88  QYWFILEX-RELF-COBOL VALUE SPACE.
                 88  QYWFILEX-RELF-EXEC VALUE "E".
                 88  QYWFILEX-RELF-RS VALUE "A".
               10  FILLER              PIC X(1).
               10  QYWFILEX-RELF-LRECL
                                       PIC S9(8) COMP.
             05  QYWFILEX-RELF-OPEN-STATUS
                                       PIC X(2).
               88  QYWFILEX-RELF-OPEN  VALUES ARE
                                       "I" "IO" "O" "EX".
               88  QYWFILEX-RELF-INPUT
                                       VALUE "I".
               88  QYWFILEX-RELF-I-O
                                       VALUE "IO".
               88  QYWFILEX-RELF-OUTPUT
                                       VALUE "O".
               88  QYWFILEX-RELF-EXTEND
                                       VALUE "EX".
               88  QYWFILEX-RELF-CLOSED
                                       VALUE "C".
             05  FILLER                PIC X(2).
           03  QYWFILEX-RELF-EXT.
             05  QYWFILEX-RELF-OPEN-ID
                                       PIC S9(9) COMP.
             05  QYWFILEX-RELF-USE-COUNT
                                       PIC S9(4) COMP.
             05  FILLER                PIC X(1).
             05  QYWFILEX-RELF-VALIDATE
                                       PIC X(1).
               88  QYWFILEX-RELF-VALID
                                       VALUE "Y".
               88  QYWFILEX-RELF-NOT-VALID
                                       VALUE "N".
             05  QYWFILEX-RELF-REL-KEY
                                       PIC 9(9) COMP.
             05  QYWFILEX-RELF-LL
                                       PIC 9(8) COMP.
             05  QYWFILEX-RELF-CURRENT PIC X(18).
             05  QYWFILEX-RELF-REQUEST PIC X(8).
               88  QYWFILEX-RELF-REQ-CLOSE
                                       VALUE "CLOSE".
               88  QYWFILEX-RELF-REQ-DELETE
                                       VALUE "DELETE".
               88  QYWFILEX-RELF-REQ-ENDBR
                                       VALUE "ENDBR".
               88  QYWFILEX-RELF-REQ-OPENI
                                       VALUE "OPENI".
               88  QYWFILEX-RELF-REQ-OPENIO
                                       VALUE "OPENIO".
               88  QYWFILEX-RELF-REQ-OPENO
                                       VALUE "OPENO".
               88  QYWFILEX-RELF-REQ-OPENX
                                       VALUE "OPENX".
               88  QYWFILEX-RELF-REQ-READ
                                       VALUE "READ".
               88  QYWFILEX-RELF-REQ-READNEXT
                                       VALUE "READNEXT".
               88  QYWFILEX-RELF-REQ-READPREV
                                       VALUE "READPREV".
               88  QYWFILEX-RELF-REQ-READU
                                       VALUE "READU".
               88  QYWFILEX-RELF-REQ-START
                                       VALUE "START".
               88  QYWFILEX-RELF-REQ-REWRITE
                                       VALUE "REWRITE".
               88  QYWFILEX-RELF-REQ-UNLOCK
                                       VALUE "UNLOCK".
               88  QYWFILEX-RELF-REQ-WRITE
                                       VALUE "WRITE".
             05  QYWFILEX-RELF-RC      PIC 9(2).
               88  QYWFILEX-RELF-ERR
                                       VALUES ARE 01 THRU 03
                                                  05 THRU 99.
             05  QYWFILEX-RELF-TOLK-STATUS.
               10  QYWFILEX-RELF-TOLK-RC
                                       PIC S9(4) COMP.
               10  QYWFILEX-RELF-TOLK-FUNC
                                       PIC S9(4) COMP.
               10  QYWFILEX-RELF-TOLK-FDBK
                                       PIC S9(4) COMP.
             05  FILLER                PIC X(9).
             05  FILLER                PIC X(1).
             05  QYWFILEX-RELF-LOCK-SW PIC X(1).
               88  QYWFILEX-RELF-LOCK-ON  VALUE "Y".
               88  QYWFILEX-RELF-LOCK-OFF VALUE "N".
             05  QYWFILEX-RELF-LOOP-SW PIC X(1).
               88  QYWFILEX-RELF-LOOP-ON  VALUE "Y".
               88  QYWFILEX-RELF-LOOP-OFF VALUE "N".
             05  FILLER                PIC S9(4) COMP.
             05  QYWFILEX-RELF-LOC-DEST.
               10  QYWFILEX-RELF-QYWLOC
                                       PIC X(8).
               10  QYWFILEX-RELF-QYWDEST
                                       PIC X(65).
             05  QYWFILEX-RELF-DDNAME  PIC X(8).
             05  FILLER                PIC X(3).
             05  FILLER                PIC X(256).
             05  FILLER                PIC X(18).
             05  FILLER                PIC X(5).
             05  QYWFILEX-RELF-MODCBF
                                       PIC X(1).
             05  QYWFILEX-RELF-LAST-FIB
                                       USAGE IS POINTER.
             05  FILLER                PIC X(47).
             05  QYWFILEX-RELF-RESERVED1 
                                       PIC X(1).
             05  QYWFILEX-RELF-RESERVED2
                                       PIC S9(9) COMP.
             05  QYWFILEX-RELF-RESERVED3
                                       PIC S9(9) COMP.

      *-----------------------------------------------------------------
      * Extended control block of file KEYF
      *-----------------------------------------------------------------
       01  QYWFILEX-KEYF-CONTROL SYNC.
           03  QYWFILEX-KEYF-COMMON.
             05  QYWXCB-ID             PIC X(8).
               88  QYWXCB-ID-EYECATCHER 
                                       VALUE "UQKFHXCB".
             05  QYWFILEX-KEYF-NAME    PIC X(8).
             05  QYWFILEX-KEYF-PROGRAM PIC X(8).
             05  QYWFILEX-KEYF-ATTRIBUTES.
               10  QYWFILEX-KEYF-RECORD-ID.
                 15  QYWFILEX-KEYF-KEY-OFFSET
                                       PIC S9(8) COMP.
                 15  QYWFILEX-KEYF-KEYL
                                       PIC S9(8) COMP.
               10  QYWFILEX-KEYF-ACC-METH
                                       PIC X(1).
                 88  QYWFILEX-KEYF-KSDS
                                       VALUE "K".
               10  QYWFILEX-KEYF-RECFM PIC X(1).
                 88  QYWFILEX-KEYF-FIXED VALUE "F".
                 88  QYWFILEX-KEYF-VARIABLE VALUE "V".
               10  QYWFILEX-KEYF-IOAPI PIC X(1).
                 88  QYWFILEX-KEYF-COBOL VALUE SPACE.
                 88  QYWFILEX-KEYF-EXEC VALUE "E".
                 88  QYWFILEX-KEYF-RS VALUE "A".
               10  FILLER              PIC X(1).
               10  QYWFILEX-KEYF-LRECL
                                       PIC S9(8) COMP.
             05  QYWFILEX-KEYF-OPEN-STATUS
                                       PIC X(2).
               88  QYWFILEX-KEYF-OPEN  VALUES ARE
                                       "I" "IO" "O" "EX".
               88  QYWFILEX-KEYF-INPUT
                                       VALUE "I".
               88  QYWFILEX-KEYF-I-O
                                       VALUE "IO".
               88  QYWFILEX-KEYF-OUTPUT
                                       VALUE "O".
               88  QYWFILEX-KEYF-EXTEND
                                       VALUE "EX".
               88  QYWFILEX-KEYF-CLOSED
                                       VALUE "C".
             05  FILLER                PIC X(2).
           03  QYWFILEX-KEYF-EXT.
             05  QYWFILEX-KEYF-OPEN-ID
                                       PIC S9(9) COMP.
             05  QYWFILEX-KEYF-USE-COUNT
                                       PIC S9(4) COMP.
             05  FILLER                PIC X(1).
             05  QYWFILEX-KEYF-VALIDATE
                                       PIC X(1).
               88  QYWFILEX-KEYF-VALID
                                       VALUE "Y".
               88  QYWFILEX-KEYF-NOT-VALID
                                       VALUE "N".
             05  FILLER                PIC 9(9) COMP.
             05  QYWFILEX-KEYF-LL
                                       PIC 9(8) COMP.
             05  QYWFILEX-KEYF-CURRENT PIC X(18).
             05  QYWFILEX-KEYF-REQUEST PIC X(8).
               88  QYWFILEX-KEYF-REQ-CLOSE
                                       VALUE "CLOSE".
               88  QYWFILEX-KEYF-REQ-DELETE
                                       VALUE "DELETE".
               88  QYWFILEX-KEYF-REQ-ENDBR
                                       VALUE "ENDBR".
               88  QYWFILEX-KEYF-REQ-OPENI
                                       VALUE "OPENI".
               88  QYWFILEX-KEYF-REQ-OPENIO
                                       VALUE "OPENIO".
               88  QYWFILEX-KEYF-REQ-OPENO
                                       VALUE "OPENO".
               88  QYWFILEX-KEYF-REQ-OPENX
                                       VALUE "OPENX".
               88  QYWFILEX-KEYF-REQ-READ
                                       VALUE "READ".
               88  QYWFILEX-KEYF-REQ-READNEXT
                                       VALUE "READNEXT".
               88  QYWFILEX-KEYF-REQ-READPREV
                                       VALUE "READPREV".
               88  QYWFILEX-KEYF-REQ-READU
                                       VALUE "READU".
               88  QYWFILEX-KEYF-REQ-START
                                       VALUE "START".
               88  QYWFILEX-KEYF-REQ-REWRITE
                                       VALUE "REWRITE".
               88  QYWFILEX-KEYF-REQ-UNLOCK
                                       VALUE "UNLOCK".
               88  QYWFILEX-KEYF-REQ-WRITE
                                       VALUE "WRITE".
             05  QYWFILEX-KEYF-RC      PIC 9(2).
               88  QYWFILEX-KEYF-ERR
                                       VALUES ARE 01 THRU 03
                                                  05 THRU 99.
             05  QYWFILEX-KEYF-TOLK-STATUS.
               10  QYWFILEX-KEYF-TOLK-RC
                                       PIC S9(4) COMP.
               10  QYWFILEX-KEYF-TOLK-FUNC
                                       PIC S9(4) COMP.
               10  QYWFILEX-KEYF-TOLK-FDBK
                                       PIC S9(4) COMP.
             05  FILLER                PIC X(9).
             05  FILLER                PIC X(1).
             05  QYWFILEX-KEYF-LOCK-SW PIC X(1).
               88  QYWFILEX-KEYF-LOCK-ON  VALUE "Y".
               88  QYWFILEX-KEYF-LOCK-OFF VALUE "N".
             05  QYWFILEX-KEYF-LOOP-SW PIC X(1).
               88  QYWFILEX-KEYF-LOOP-ON  VALUE "Y".
               88  QYWFILEX-KEYF-LOOP-OFF VALUE "N".
             05  FILLER                PIC S9(4) COMP.
             05  QYWFILEX-KEYF-LOC-DEST.
               10  QYWFILEX-KEYF-QYWLOC
                                       PIC X(8).
               10  QYWFILEX-KEYF-QYWDEST
                                       PIC X(65).
             05  QYWFILEX-KEYF-DDNAME  PIC X(8).
             05  FILLER                PIC X(3).
             05  QYWFILEX-KEYF-KEY-VALUE-G.
               10  QYWFILEX-KEYF-KEY-VALUE 
                                       PIC X(8).
             05  FILLER                PIC X(248).
             05  FILLER                PIC X(18).
             05  FILLER                PIC X(5).
             05  QYWFILEX-KEYF-MODCBF
                                       PIC X(1).
             05  QYWFILEX-KEYF-LAST-FIB
                                       USAGE IS POINTER.
             05  FILLER                PIC X(47).
             05  QYWFILEX-KEYF-RESERVED1 
                                       PIC X(1).
             05  QYWFILEX-KEYF-RESERVED2
                                       PIC S9(9) COMP.
             05  QYWFILEX-KEYF-RESERVED3
                                       PIC S9(9) COMP.

      *-----------------------------------------------------------------
      * Extended control block of file TMPF
      *-----------------------------------------------------------------
       01  QYWFILEX-TMPF-CONTROL SYNC.
           03  QYWFILEX-TMPF-COMMON.
             05  QYWXCB-ID             PIC X(8).
               88  QYWXCB-ID-EYECATCHER 
                                       VALUE "UQKFHXCB".
             05  QYWFILEX-TMPF-NAME    PIC X(8).
             05  QYWFILEX-TMPF-PROGRAM PIC X(8).
             05  QYWFILEX-TMPF-ATTRIBUTES.
               10  QYWFILEX-TMPF-RECORD-ID.
                 15  QYWFILEX-TMPF-KEY-OFFSET
                                       PIC S9(8) COMP.
                 15  QYWFILEX-TMPF-KEYL
                                       PIC S9(8) COMP.
               10  QYWFILEX-TMPF-ACC-METH
                                       PIC X(1).
                 88  QYWFILEX-TMPF-TRUV
                                       VALUE "Q".
               10  QYWFILEX-TMPF-RECFM PIC X(1).
                 88  QYWFILEX-TMPF-FIXED VALUE "F".
                 88  QYWFILEX-TMPF-VARIABLE VALUE "V".
               10  QYWFILEX-TMPF-IOAPI PIC X(1).
                 88  QYWFILEX-TMPF-COBOL VALUE SPACE.
                 88  QYWFILEX-TMPF-EXEC VALUE "E".
                 88  QYWFILEX-TMPF-RS VALUE "A".
               10  FILLER              PIC X(1).
               10  QYWFILEX-TMPF-LRECL
                                       PIC S9(8) COMP.
             05  QYWFILEX-TMPF-OPEN-STATUS
                                       PIC X(2).
               88  QYWFILEX-TMPF-OPEN  VALUES ARE
                                       "I" "IO" "O" "EX".
               88  QYWFILEX-TMPF-INPUT
                                       VALUE "I".
               88  QYWFILEX-TMPF-I-O
                                       VALUE "IO".
               88  QYWFILEX-TMPF-OUTPUT
                                       VALUE "O".
               88  QYWFILEX-TMPF-EXTEND
                                       VALUE "EX".
               88  QYWFILEX-TMPF-CLOSED
                                       VALUE "C".
             05  FILLER                PIC X(2).
           03  QYWFILEX-TMPF-EXT.
             05  QYWFILEX-TMPF-OPEN-ID
                                       PIC S9(9) COMP.
             05  QYWFILEX-TMPF-USE-COUNT
                                       PIC S9(4) COMP.
             05  FILLER                PIC X(1).
             05  QYWFILEX-TMPF-VALIDATE
                                       PIC X(1).
               88  QYWFILEX-TMPF-VALID
                                       VALUE "Y".
               88  QYWFILEX-TMPF-NOT-VALID
                                       VALUE "N".
             05  FILLER                PIC 9(9) COMP.
             05  QYWFILEX-TMPF-LL
                                       PIC 9(8) COMP.
             05  QYWFILEX-TMPF-CURRENT PIC X(18).
             05  QYWFILEX-TMPF-REQUEST PIC X(8).
               88  QYWFILEX-TMPF-REQ-CLOSE
                                       VALUE "CLOSE".
               88  QYWFILEX-TMPF-REQ-DELETE
                                       VALUE "DELETE".
               88  QYWFILEX-TMPF-REQ-ENDBR
                                       VALUE "ENDBR".
               88  QYWFILEX-TMPF-REQ-OPENI
                                       VALUE "OPENI".
               88  QYWFILEX-TMPF-REQ-OPENIO
                                       VALUE "OPENIO".
               88  QYWFILEX-TMPF-REQ-OPENO
                                       VALUE "OPENO".
               88  QYWFILEX-TMPF-REQ-OPENX
                                       VALUE "OPENX".
               88  QYWFILEX-TMPF-REQ-READ
                                       VALUE "READ".
               88  QYWFILEX-TMPF-REQ-READNEXT
                                       VALUE "READNEXT".
               88  QYWFILEX-TMPF-REQ-READPREV
                                       VALUE "READPREV".
               88  QYWFILEX-TMPF-REQ-READU
                                       VALUE "READU".
               88  QYWFILEX-TMPF-REQ-START
                                       VALUE "START".
               88  QYWFILEX-TMPF-REQ-REWRITE
                                       VALUE "REWRITE".
               88  QYWFILEX-TMPF-REQ-UNLOCK
                                       VALUE "UNLOCK".
               88  QYWFILEX-TMPF-REQ-WRITE
                                       VALUE "WRITE".
             05  QYWFILEX-TMPF-RC      PIC 9(2).
               88  QYWFILEX-TMPF-ERR
                                       VALUES ARE 01 THRU 03
                                                  05 THRU 99.
             05  QYWFILEX-TMPF-TOLK-STATUS.
               10  QYWFILEX-TMPF-TOLK-RC
                                       PIC S9(4) COMP.
               10  QYWFILEX-TMPF-TOLK-FUNC
                                       PIC S9(4) COMP.
               10  QYWFILEX-TMPF-TOLK-FDBK
                                       PIC S9(4) COMP.
             05  FILLER                PIC X(9).
             05  FILLER                PIC X(1).
             05  QYWFILEX-TMPF-LOCK-SW PIC X(1).
               88  QYWFILEX-TMPF-LOCK-ON  VALUE "Y".
               88  QYWFILEX-TMPF-LOCK-OFF VALUE "N".
             05  QYWFILEX-TMPF-LOOP-SW PIC X(1).
               88  QYWFILEX-TMPF-LOOP-ON  VALUE "Y".
               88  QYWFILEX-TMPF-LOOP-OFF VALUE "N".
             05  FILLER                PIC S9(4) COMP.
             05  QYWFILEX-TMPF-LOC-DEST.
               10  QYWFILEX-TMPF-QYWLOC
                                       PIC X(8).
               10  QYWFILEX-TMPF-QYWDEST
                                       PIC X(65).
             05  QYWFILEX-TMPF-DDNAME  PIC X(8).
             05  FILLER                PIC X(3).
             05  FILLER                PIC X(256).
             05  FILLER                PIC X(18).
             05  FILLER                PIC X(5).
             05  QYWFILEX-TMPF-MODCBF
                                       PIC X(1).
             05  QYWFILEX-TMPF-LAST-FIB
                                       USAGE IS POINTER.
             05  FILLER                PIC X(47).
             05  QYWFILEX-TMPF-RESERVED1 
                                       PIC X(1).
             05  QYWFILEX-TMPF-RESERVED2
                                       PIC S9(9) COMP.
             05  QYWFILEX-TMPF-RESERVED3
                                       PIC S9(9) COMP.
      *-----------------------------------------------------------------
      * File information block of file RELF
      *-----------------------------------------------------------------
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
      *-----------------------------------------------------------------
      * File information block of file KEYF
      *-----------------------------------------------------------------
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
      *-----------------------------------------------------------------
      * File information block of file TMPF
      *-----------------------------------------------------------------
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
      *-----------------------------------------------------------------
      * Block of the local-storage stack
      *-----------------------------------------------------------------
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

      *-----------------------------------------------------------------
      * Block of the parameter stack
      *-----------------------------------------------------------------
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
       PROCEDURE DIVISION.
      *-----------------------------------------------------------------
      * Program entry
      *-----------------------------------------------------------------
       QYWMAIN-PROCESS SECTION.
           PERFORM QYWCONTROL
           GOBACK.

      *-----------------------------------------------------------------
      * Start of the processes
      *-----------------------------------------------------------------
       QYWBEGIN-PROCESSES SECTION.
           CONTINUE.

      *-----------------------------------------------------------------
      * Main process MAINLINE
      * Process MAINLINE is named QYWP-18 in the program
      * Last changed on 
      * Last changed at 
      * Process option EXECUTE
      *-----------------------------------------------------------------
       QYWP-18 SECTION.
           MOVE "MAINLINE" TO QYWRTS-PRC-NAME
000001* WS-BIN = 0;
           MOVE 0 TO QYWI-2 OF QYWR-1
000002* CUST-INQ();
           PERFORM QYWP-1
           IF QYWFLO-YES
             GO TO QYW-QYWP-18-X
           END-IF
000003* WHILE WS-BIN < 10;
           CONTINUE.
       QYWCONDLBL-1.
           IF QYWI-2 OF QYWR-1 < 10
             GO TO QYWCONDLBL-2
           END-IF
           GO TO QYWCONDLBL-3
           CONTINUE.
       QYWCONDLBL-2.
000004*   WS-BIN = WS-BIN + 1;
           COMPUTE QYWI-2 OF QYWR-1 = QYWI-2 OF QYWR-1 + 1
           END-COMPUTE
000005*   SER-SCAN();
           PERFORM QYWP-9
           IF QYWFLO-YES
             GO TO QYW-QYWP-18-X
           END-IF
000006*   IF SERREC IS EOF;
           IF QYWSTA-SERF-EOF
             GO TO QYWCONDLBL-4
           END-IF
           GO TO QYWCONDLBL-5
           CONTINUE.
       QYWCONDLBL-4.
000007*     QYWRTN;
           GO TO QYW-QYWP-18-X
           CONTINUE.
       QYWCONDLBL-5.
000008*   END;
           GO TO QYWCONDLBL-1
           CONTINUE.
       QYWCONDLBL-3.
000009* END;
000010* CHECKS();
           PERFORM QYWG-1
           IF QYWFLO-YES
             GO TO QYW-QYWP-18-X
           END-IF
000011* SERVICES();
           PERFORM QYWP-21
           IF QYWFLO-YES
             GO TO QYW-QYWP-18-X
           END-IF
000012* FILE-IO();
           PERFORM QYWP-19
           IF QYWFLO-YES
             GO TO QYW-QYWP-18-X
           END-IF
           CONTINUE.
       QYW-QYWP-18-X.
           EXIT.

      *-----------------------------------------------------------------
      * Flow of main process MAINLINE
      * Main process MAINLINE is named QYWP-18 in the program
      *-----------------------------------------------------------------
       QYWFLOW-QYWP-18 SECTION.
           MOVE "MAINLINE" TO QYWRTS-PRC-NAME.
           PERFORM QYWSTACK-CLEAR.
           SET QYWFLO-NO TO TRUE.
           IF QYWROUTER-YES
             GO TO QYWSTRUCTURE-ROUTER
           END-IF.
           CONTINUE
           CONTINUE.
       QYWFLOW-QYWP-18-X.
           EXIT.

      *-----------------------------------------------------------------
      * End of the program when the logic runs off its end
      *-----------------------------------------------------------------
       QYWSTRUCTURE-FALLTHRU SECTION.
           GO TO QYWTERMINATE.
       QYWSTRUCTURE-FALLTHRU-X.
           EXIT.

      *-----------------------------------------------------------------
      * Re-entry of a main process named as an error routine
      *-----------------------------------------------------------------
       QYWSTRUCTURE-ROUTER SECTION.
           MOVE QYWROUTER TO QYWROUTER1
           MOVE 0 TO QYWROUTER
           GO TO
               QYWP-18
           DEPENDING ON QYWROUTER1.
       QYWSTRUCTURE-ROUTER-X.
           EXIT.

      *-----------------------------------------------------------------
      * Process ADDUP
      * Process ADDUP is named QYWP-20 in the program
      * Last changed on 
      * Last changed at 
      * Process option EXECUTE
      *-----------------------------------------------------------------
       QYWP-20 SECTION.
           MOVE "ADDUP" TO QYWRTS-PRC-NAME
           PERFORM QYWSET-ADDRESS-QYWP-20
000013* TOTAL = 0;
           MOVE 0 TO QYWI-28 OF QYWR-9
           CALL "UQKFXNUM" USING QYWI-28 OF QYWR-9(LENGTH OF QYWI-28 OF
            QYWR-9:1)
000014* TOTAL = TOTAL + BALANCE;
           COMPUTE QYWI-28 OF QYWR-9 = QYWI-28 OF QYWR-9 + QYWI-35 OF
            QYWR-11
           END-COMPUTE
           CALL "UQKFXNUM" USING QYWI-28 OF QYWR-9(LENGTH OF QYWI-28 OF
            QYWR-9:1)
000015* WS-AMOUNT = TOTAL;
           MOVE QYWI-28 OF QYWR-9 TO QYWI-3 OF QYWR-1
           CALL "UQKFXNUM" USING QYWI-3 OF QYWR-1(LENGTH OF QYWI-3 OF
            QYWR-1:1)
           CONTINUE.
       QYW-QYWP-20-X.
           EXIT.

      *-----------------------------------------------------------------
      * Process ALT-SCAN
      * Process ALT-SCAN is named QYWP-8 in the program
      * Last changed on 
      * Last changed at 
      * Process option SCAN
      * Process object CUSTALT
      * Process object CUSTALT is named QYWR-3 in the program
      *-----------------------------------------------------------------
       QYWP-8 SECTION.
           MOVE "ALT-SCAN" TO QYWRTS-PRC-NAME
           PERFORM QYWSCAN-QYWP-8
           CONTINUE.
       QYW-QYWP-8-X.
           EXIT.

      *-----------------------------------------------------------------
      * Process CUST-ADD
      * Process CUST-ADD is named QYWP-3 in the program
      * Last changed on 
      * Last changed at 
      * Process option ADD
      * Process object CUSTREC
      * Process object CUSTREC is named QYWR-2 in the program
      *-----------------------------------------------------------------
       QYWP-3 SECTION.
           MOVE "CUST-ADD" TO QYWRTS-PRC-NAME
           PERFORM QYWADD-QYWP-3
           CONTINUE.
       QYW-QYWP-3-X.
           EXIT.

      *-----------------------------------------------------------------
      * Process CUST-CLOSE
      * Process CUST-CLOSE is named QYWP-7 in the program
      * Last changed on 
      * Last changed at 
      * Process option CLOSE
      * Process object CUSTREC
      * Process object CUSTREC is named QYWR-2 in the program
      *-----------------------------------------------------------------
       QYWP-7 SECTION.
           MOVE "CUST-CLOSE" TO QYWRTS-PRC-NAME
           PERFORM QYWCLOS-QYWP-7
           CONTINUE.
       QYW-QYWP-7-X.
           EXIT.

      *-----------------------------------------------------------------
      * Process CUST-DEL
      * Process CUST-DEL is named QYWP-6 in the program
      * Last changed on 
      * Last changed at 
      * Process option DELETE
      * Process object CUSTREC
      * Process object CUSTREC is named QYWR-2 in the program
      *-----------------------------------------------------------------
       QYWP-6 SECTION.
           MOVE "CUST-DEL" TO QYWRTS-PRC-NAME
           PERFORM QYWDELT-QYWP-6
           CONTINUE.
       QYW-QYWP-6-X.
           EXIT.

      *-----------------------------------------------------------------
      * Process CUST-INQ
      * Process CUST-INQ is named QYWP-1 in the program
      * Last changed on 
      * Last changed at 
      * Process option INQUIRY
      * Process object CUSTREC
      * Process object CUSTREC is named QYWR-2 in the program
      * Error routine ERR-RTN
      * Error routine ERR-RTN is named QYWP-16 in the program
      *-----------------------------------------------------------------
       QYWP-1 SECTION.
           MOVE "CUST-INQ" TO QYWRTS-PRC-NAME
000028* MOVE WS-TEXT TO CUSTNO;
           MOVE QYWI-4 OF QYWR-1 TO QYWI-15 OF QYWR-2
000029* 
           PERFORM QYWINQU-QYWP-1
           IF QYWFLO-YES
             GO TO QYW-QYWP-1-X
           END-IF
000030* IF CUSTREC IS ERR;
           IF QYWSTA-CUSTF-ERR
             GO TO QYWCONDLBL-6
           END-IF
           GO TO QYWCONDLBL-7
           CONTINUE.
       QYWCONDLBL-6.
000031*   MOVE 1 TO WS-BIN;
           MOVE 1 TO QYWI-2 OF QYWR-1
000032*   QYWRTN;
           GO TO QYW-QYWP-1-X
           CONTINUE.
       QYWCONDLBL-7.
000033* END;
           CONTINUE.
       QYW-QYWP-1-X.
           EXIT.

      *-----------------------------------------------------------------
      * Process CUST-REP
      * Process CUST-REP is named QYWP-5 in the program
      * Last changed on 
      * Last changed at 
      * Process option REPLACE
      * Process object CUSTREC
      * Process object CUSTREC is named QYWR-2 in the program
      *-----------------------------------------------------------------
       QYWP-5 SECTION.
           MOVE "CUST-REP" TO QYWRTS-PRC-NAME
           PERFORM QYWREPL-QYWP-5
           CONTINUE.
       QYW-QYWP-5-X.
           EXIT.

      *-----------------------------------------------------------------
      * Process CUST-SCAN
      * Process CUST-SCAN is named QYWP-2 in the program
      * Last changed on 
      * Last changed at 
      * Process option SCAN
      * Process object CUSTREC
      * Process object CUSTREC is named QYWR-2 in the program
      *-----------------------------------------------------------------
       QYWP-2 SECTION.
           MOVE "CUST-SCAN" TO QYWRTS-PRC-NAME
           PERFORM QYWSCAN-QYWP-2
           CONTINUE.
       QYW-QYWP-2-X.
           EXIT.

      *-----------------------------------------------------------------
      * Process CUST-UPD
      * Process CUST-UPD is named QYWP-4 in the program
      * Last changed on 
      * Last changed at 
      * Process option UPDATE
      * Process object CUSTREC
      * Process object CUSTREC is named QYWR-2 in the program
      *-----------------------------------------------------------------
       QYWP-4 SECTION.
           MOVE "CUST-UPD" TO QYWRTS-PRC-NAME
           PERFORM QYWUPDT-QYWP-4
           CONTINUE.
       QYW-QYWP-4-X.
           EXIT.

      *-----------------------------------------------------------------
      * Process ERR-LS
      * Process ERR-LS is named QYWP-17 in the program
      * Last changed on 
      * Last changed at 
      * Process option EXECUTE
      *-----------------------------------------------------------------
       QYWP-17 SECTION.
           MOVE "ERR-LS" TO QYWRTS-PRC-NAME
           PERFORM QYWSET-ADDRESS-QYWP-17
000043* ERR-COUNT = 0;
           MOVE 0 TO QYWI-27 OF QYWR-8
           CALL "UQKFXNUM" USING QYWI-27 OF QYWR-8(LENGTH OF QYWI-27 OF
            QYWR-8:1)
000044* ERR-COUNT = ERR-COUNT + 1;
           COMPUTE QYWI-27 OF QYWR-8 = QYWI-27 OF QYWR-8 + 1
           END-COMPUTE
           CALL "UQKFXNUM" USING QYWI-27 OF QYWR-8(LENGTH OF QYWI-27 OF
            QYWR-8:1)
           CONTINUE.
       QYW-QYWP-17-X.
           EXIT.

      *-----------------------------------------------------------------
      * Process ERR-RTN
      * Process ERR-RTN is named QYWP-16 in the program
      * Last changed on 
      * Last changed at 
      * Process option EXECUTE
      *-----------------------------------------------------------------
       QYWP-16 SECTION.
           MOVE "ERR-RTN" TO QYWRTS-PRC-NAME
           PERFORM QYWSET-ADDRESS-QYWP-16
000045* IF CUSTREC IS NRF;
           IF QYWSTA-CUSTF-NRF
             GO TO QYWCONDLBL-8
           END-IF
           GO TO QYWCONDLBL-9
           CONTINUE.
       QYWCONDLBL-8.
000046*   QYWRTN;
           GO TO QYW-QYWP-16-X
           CONTINUE.
       QYWCONDLBL-9.
000047* END;
000048* QYWFLO;
           SET QYWFLO-YES TO TRUE
           GO TO QYW-QYWP-16-X
           CONTINUE.
       QYW-QYWP-16-X.
           EXIT.

      *-----------------------------------------------------------------
      * Process FILE-IO
      * Process FILE-IO is named QYWP-19 in the program
      * Last changed on 
      * Last changed at 
      * Process option EXECUTE
      *-----------------------------------------------------------------
       QYWP-19 SECTION.
           MOVE "FILE-IO" TO QYWRTS-PRC-NAME
000049* CUST-SCAN();
           PERFORM QYWP-2
           IF QYWFLO-YES
             GO TO QYW-QYWP-19-X
           END-IF
000050* CUST-ADD();
           PERFORM QYWP-3
           IF QYWFLO-YES
             GO TO QYW-QYWP-19-X
           END-IF
000051* CUST-UPD();
           PERFORM QYWP-4
           IF QYWFLO-YES
             GO TO QYW-QYWP-19-X
           END-IF
000052* CUST-REP();
           PERFORM QYWP-5
           IF QYWFLO-YES
             GO TO QYW-QYWP-19-X
           END-IF
000053* CUST-DEL();
           PERFORM QYWP-6
           IF QYWFLO-YES
             GO TO QYW-QYWP-19-X
           END-IF
000054* CUST-CLOSE();
           PERFORM QYWP-7
           IF QYWFLO-YES
             GO TO QYW-QYWP-19-X
           END-IF
000055* ALT-SCAN();
           PERFORM QYWP-8
           IF QYWFLO-YES
             GO TO QYW-QYWP-19-X
           END-IF
000056* SER-ADD();
           PERFORM QYWP-10
           IF QYWFLO-YES
             GO TO QYW-QYWP-19-X
           END-IF
000057* REL-INQ();
           PERFORM QYWP-11
           IF QYWFLO-YES
             GO TO QYW-QYWP-19-X
           END-IF
000058* KEY-INQ();
           PERFORM QYWP-12
           IF QYWFLO-YES
             GO TO QYW-QYWP-19-X
           END-IF
000059* KEY-UPD();
           PERFORM QYWP-13
           IF QYWFLO-YES
             GO TO QYW-QYWP-19-X
           END-IF
000060* TMP-ADD();
           PERFORM QYWP-14
           IF QYWFLO-YES
             GO TO QYW-QYWP-19-X
           END-IF
000061* TMP-SCAN();
           PERFORM QYWP-15
           IF QYWFLO-YES
             GO TO QYW-QYWP-19-X
           END-IF
           CONTINUE.
       QYW-QYWP-19-X.
           EXIT.

      *-----------------------------------------------------------------
      * Process KEY-INQ
      * Process KEY-INQ is named QYWP-12 in the program
      * Last changed on 
      * Last changed at 
      * Process option INQUIRY
      * Process object KEYREC
      * Process object KEYREC is named QYWR-6 in the program
      *-----------------------------------------------------------------
       QYWP-12 SECTION.
           MOVE "KEY-INQ" TO QYWRTS-PRC-NAME
           PERFORM QYWINQU-QYWP-12
           CONTINUE.
       QYW-QYWP-12-X.
           EXIT.

      *-----------------------------------------------------------------
      * Process KEY-UPD
      * Process KEY-UPD is named QYWP-13 in the program
      * Last changed on 
      * Last changed at 
      * Process option UPDATE
      * Process object KEYREC
      * Process object KEYREC is named QYWR-6 in the program
      *-----------------------------------------------------------------
       QYWP-13 SECTION.
           MOVE "KEY-UPD" TO QYWRTS-PRC-NAME
           PERFORM QYWUPDT-QYWP-13
           CONTINUE.
       QYW-QYWP-13-X.
           EXIT.

      *-----------------------------------------------------------------
      * Process REL-INQ
      * Process REL-INQ is named QYWP-11 in the program
      * Last changed on 
      * Last changed at 
      * Process option INQUIRY
      * Process object RELREC
      * Process object RELREC is named QYWR-5 in the program
      *-----------------------------------------------------------------
       QYWP-11 SECTION.
           MOVE "REL-INQ" TO QYWRTS-PRC-NAME
           PERFORM QYWINQU-QYWP-11
           CONTINUE.
       QYW-QYWP-11-X.
           EXIT.

      *-----------------------------------------------------------------
      * Process SER-ADD
      * Process SER-ADD is named QYWP-10 in the program
      * Last changed on 
      * Last changed at 
      * Process option ADD
      * Process object SERREC
      * Process object SERREC is named QYWR-4 in the program
      * Error routine ERR-LS
      * Error routine ERR-LS is named QYWP-17 in the program
      *-----------------------------------------------------------------
       QYWP-10 SECTION.
           MOVE "SER-ADD" TO QYWRTS-PRC-NAME
           PERFORM QYWADD-QYWP-10
           CONTINUE.
       QYW-QYWP-10-X.
           EXIT.

      *-----------------------------------------------------------------
      * Process SER-SCAN
      * Process SER-SCAN is named QYWP-9 in the program
      * Last changed on 
      * Last changed at 
      * Process option SCAN
      * Process object SERREC
      * Process object SERREC is named QYWR-4 in the program
      *-----------------------------------------------------------------
       QYWP-9 SECTION.
           MOVE "SER-SCAN" TO QYWRTS-PRC-NAME
           PERFORM QYWSCAN-QYWP-9
           CONTINUE.
       QYW-QYWP-9-X.
           EXIT.

      *-----------------------------------------------------------------
      * Process SERVICES
      * Process SERVICES is named QYWP-21 in the program
      * Last changed on 
      * Last changed at 
      * Process option EXECUTE
      *-----------------------------------------------------------------
       QYWP-21 SECTION.
           MOVE "SERVICES" TO QYWRTS-PRC-NAME
000077* ADDUP(CUSTREC);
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
           PERFORM QYWP-20
           SUBTRACT 2 FROM QYWPARM-CURRENT
           SUBTRACT 9 FROM QYWLSSTACK-CUR
           PERFORM QYWSTACK-UPDATE
           IF QYWFLO-YES
             GO TO QYW-QYWP-21-X
           END-IF
000078* MOVEA WS-LINE-CODE TO WS-CODES FOR 2;
           MOVE 0 TO QYWFORCT
           PERFORM WITH TEST BEFORE
             VARYING QYWTST FROM 1 BY 1
             UNTIL QYWTST > 5
             OR QYWTST > 3
             OR QYWFORCT = 2
             MOVE QYWI-7 OF QYWR-1 (QYWTST) TO QYWI-5 OF QYWR-1 (QYWTST)
             ADD 1 TO QYWFORCT
           END-PERFORM
           SUBTRACT 1 FROM QYWTST
000079* CALL PROGB WS-TEXT, WS-BIN;
           MOVE "SERVICES" TO QYWRTS-PRC-NAME
           MOVE 79 TO QYWRTS-PRC-NUM
           MOVE "PROGB" TO QYWPROGM
           SET QYWRTS-DYNAMIC-CALL TO TRUE
           SET QYWRTS-CALL-OSLINKAGE TO TRUE
           CALL QYWPROGM
                USING
                     REFERENCE QYWI-4 OF QYWR-1
                     REFERENCE QYWI-2 OF QYWR-1
             ON OVERFLOW
               PERFORM QYWCALL-ERROR
           END-CALL
           IF QYWRTS-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           SET QYWRTS-REFRESH-MAPS TO TRUE
000080* QYWCOMIT();
           MOVE "SERVICES" TO QYWRTS-PRC-NAME
           MOVE 80 TO QYWRTS-PRC-NUM
           MOVE "QYWCOMIT" TO QYWPROGM
           MOVE QYWRTS-COMMIT TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-REQUEST-BLOCK
           IF QYWRTS-TERMINATE
             GO TO QYWTERMINATE
           END-IF
000081* IF WS-TEXT IN WS-CODES;
           MOVE 0 TO QYWWORK-INDEX
           PERFORM WITH TEST BEFORE
             VARYING QYWIDX1 FROM 1 BY 1
             UNTIL QYWIDX1 > 5
             OR QYWWORK-INDEX > 0
             IF QYWI-4 OF QYWR-1 = QYWI-5 OF QYWR-1 (QYWIDX1)
               SET QYWWORK-INDEX TO QYWIDX1
             END-IF
           END-PERFORM
           MOVE QYWWORK-INDEX TO QYWTST
           IF (QYWTST NOT = ZERO)
             GO TO QYWCONDLBL-10
           END-IF
           GO TO QYWCONDLBL-11
           CONTINUE.
       QYWCONDLBL-10.
000082*   SET CUSTREC EMPTY;
           PERFORM QYWSETEMP-QYWR-2
           CONTINUE.
       QYWCONDLBL-11.
000083* END;
000084* IF 12 = 3.14;
           MOVE "12" TO QYWSTRING1
           MOVE "3.14" TO QYWSTRING2
           MOVE "SERVICES" TO QYWRTS-PRC-NAME
           MOVE 84 TO QYWRTS-PRC-NUM
           MOVE QYWRTS-NUM-CHA-CHA-COMPARE TO QYWRTS-NUM-SVCS-NUM
           MOVE 2 TO QYWRTS-NUM-IN-LEN
           MOVE 4 TO QYWRTS-NUM-OUT-LEN
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-NUM-REQUEST-BLOCK
                                 QYWSTRING1
                                 QYWSTRING2
           END-CALL
           IF QYWRTS-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           IF QYWRTS-NUM-EQ-CHA
             GO TO QYWCONDLBL-12
           END-IF
           GO TO QYWCONDLBL-13
           CONTINUE.
       QYWCONDLBL-12.
000085*   WS-BIN = 2;
           MOVE 2 TO QYWI-2 OF QYWR-1
000086*   QYWRTN;
           GO TO QYW-QYWP-21-X
           CONTINUE.
       QYWCONDLBL-13.
000087* END;
000088* MOVE WS-NAME TO WS-TEXT;
           MOVE QYWI-12 OF QYWR-1 TO QYWI-4 OF QYWR-1
000089* FIND WS-SUFFIX STATES CHECKS;
           IF NOT QYWTBL-STATES-ACCESSED
             MOVE 1 TO QYWTBL-INDEX
             PERFORM QYWTBL-GET-ADDRESS
           END-IF
           MOVE 0 TO QYWWORK-INDEX
           PERFORM WITH TEST BEFORE
             VARYING QYWTBL-STATES-INDEX FROM 1 BY 1
             UNTIL QYWTBL-STATES-INDEX > QYWTBL-STATES-COUNT
             OR QYWWORK-INDEX > 0
           IF QYWI-13 OF QYWR-1 = QYWI-25 OF STATES
            (QYWTBL-STATES-INDEX)
               SET QYWWORK-INDEX TO QYWTBL-STATES-INDEX
             END-IF
           END-PERFORM
           MOVE QYWWORK-INDEX TO QYWTST
           IF (QYWTST NOT = ZERO)
             GO TO QYWCONDLBL-14
           END-IF
           GO TO QYWCONDLBL-15
           CONTINUE.
       QYWCONDLBL-14.
           PERFORM QYWG-1
           IF QYWFLO-YES
             GO TO QYW-QYWP-21-X
           END-IF
           CONTINUE.
       QYWCONDLBL-15.
000090* RETR WS-SUFFIX STATES WS-TEXT;
           IF NOT QYWTBL-STATES-ACCESSED
             MOVE 1 TO QYWTBL-INDEX
             PERFORM QYWTBL-GET-ADDRESS
           END-IF
           MOVE 0 TO QYWWORK-INDEX
           PERFORM WITH TEST BEFORE
             VARYING QYWTBL-STATES-INDEX FROM 1 BY 1
             UNTIL QYWTBL-STATES-INDEX > QYWTBL-STATES-COUNT
             OR QYWWORK-INDEX > 0
           IF QYWI-13 OF QYWR-1 = QYWI-25 OF STATES
            (QYWTBL-STATES-INDEX)
               SET QYWWORK-INDEX TO QYWTBL-STATES-INDEX
             END-IF
           END-PERFORM
           MOVE QYWWORK-INDEX TO QYWTST
           IF (QYWTST NOT = ZERO)
             GO TO QYWCONDLBL-16
           END-IF
           GO TO QYWCONDLBL-17
           CONTINUE.
       QYWCONDLBL-16.
           IF NOT QYWTBL-STATES-ACCESSED
             MOVE 1 TO QYWTBL-INDEX
             PERFORM QYWTBL-GET-ADDRESS
           END-IF
           MOVE QYWI-26 OF STATES (QYWTST) TO QYWI-4 OF QYWR-1
           CONTINUE.
       QYWCONDLBL-17.
000091* SET WSREC EMPTY;
           PERFORM QYWSETEMP-QYWR-1
000092* IF WS-BIN = 7;
           IF QYWI-2 OF QYWR-1 = 7
             GO TO QYWCONDLBL-18
           END-IF
           GO TO QYWCONDLBL-19
           CONTINUE.
       QYWCONDLBL-18.
000093*   DXFR PROGB WSREC;
           MOVE "PROGB" TO QYWRTS-DXFR-APPLID
           CALL "UQKASADR" USING
                           QYWR-1
                           QYWRTS-DXFR-XFER-REC-PTR
           MOVE LENGTH OF QYWR-1
             TO QYWRTS-DXFR-XFER-REC-LEN
           MOVE "SERVICES" TO QYWRTS-PRC-NAME
           MOVE 93 TO QYWRTS-PRC-NUM
           SET QYWRTS-DXFR TO TRUE
           SET QYWRTS-XFER-DXFR-TO-TVL TO TRUE
           GO TO QYWTERMINATE
           CONTINUE.
       QYWCONDLBL-19.
000094* END;
000095* IF WS-BIN = 8;
           IF QYWI-2 OF QYWR-1 = 8
             GO TO QYWCONDLBL-20
           END-IF
           GO TO QYWCONDLBL-21
           CONTINUE.
       QYWCONDLBL-20.
000096*   DXFR QYWAPP;
           MOVE QYWAPP TO QYWRTS-DXFR-APPLID
           SET QYWRTS-DXFR-XFER-REC-PTR TO NULL
           MOVE ZERO TO QYWRTS-DXFR-XFER-REC-LEN
           MOVE "SERVICES" TO QYWRTS-PRC-NAME
           MOVE 96 TO QYWRTS-PRC-NUM
           SET QYWRTS-DXFR TO TRUE
           SET QYWRTS-XFER-DXFR-TO-TVL TO TRUE
           GO TO QYWTERMINATE
           CONTINUE.
       QYWCONDLBL-21.
000097* END;
000098* IF WS-BIN = 9;
           IF QYWI-2 OF QYWR-1 = 9
             GO TO QYWCONDLBL-22
           END-IF
           GO TO QYWCONDLBL-23
           CONTINUE.
       QYWCONDLBL-22.
000099*   QYWCONV(WSREC, 'L');
           MOVE "SERVICES" TO QYWRTS-PRC-NAME
           MOVE 99 TO QYWRTS-PRC-NUM
           MOVE QYWRTS-CONVERT TO QYWRTS-CVT-SVCS-NUM
           SET QYWRTS-CVT-LOCAL-TO-REMOTE TO TRUE
           MOVE "*" TO QYWRTS-CVT-TABLE-NAME
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-CVT-REQUEST-BLOCK
                                 QYWBDESC-QYWR-1
                                 QYWR-1
           IF QYWRTS-TERMINATE
             GO TO QYWTERMINATE
           END-IF
000100*   CALL CREATX WSREC;
           MOVE "SERVICES" TO QYWRTS-PRC-NAME
           MOVE 100 TO QYWRTS-PRC-NUM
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
           CONTINUE.
       QYWCONDLBL-23.
000101* END;
           CONTINUE.
       QYW-QYWP-21-X.
           EXIT.

      *-----------------------------------------------------------------
      * Process TMP-ADD
      * Process TMP-ADD is named QYWP-14 in the program
      * Last changed on 
      * Last changed at 
      * Process option ADD
      * Process object TMPREC
      * Process object TMPREC is named QYWR-7 in the program
      * Error routine MAINLINE
      * Error routine MAINLINE is named QYWP-18 in the program
      *-----------------------------------------------------------------
       QYWP-14 SECTION.
           MOVE "TMP-ADD" TO QYWRTS-PRC-NAME
           PERFORM QYWADD-QYWP-14
           CONTINUE.
       QYW-QYWP-14-X.
           EXIT.

      *-----------------------------------------------------------------
      * Process TMP-SCAN
      * Process TMP-SCAN is named QYWP-15 in the program
      * Last changed on 
      * Last changed at 
      * Process option SCAN
      * Process object TMPREC
      * Process object TMPREC is named QYWR-7 in the program
      *-----------------------------------------------------------------
       QYWP-15 SECTION.
           MOVE "TMP-SCAN" TO QYWRTS-PRC-NAME
           PERFORM QYWSCAN-QYWP-15
           CONTINUE.
       QYW-QYWP-15-X.
           EXIT.

      *-----------------------------------------------------------------
      * Statement group CHECKS
      * Statement group CHECKS is named QYWG-1 in the program
      * Last changed on 
      * Last changed at 
      *-----------------------------------------------------------------
       QYWG-1 SECTION.
000108* IF WS-AMOUNT > 100;
           IF QYWI-3 OF QYWR-1 > 100
000109*   WS-TEXT = 'LARGE';
             MOVE "LARGE" TO QYWI-4 OF QYWR-1
000110*   IF WS-AMOUNT > 1000;
             IF QYWI-3 OF QYWR-1 > 1000
000111*     ;
               CONTINUE
000112*   END;
             END-IF
000113* ELSE;
           ELSE
000114*   WS-TEXT = 'SMALL';
             MOVE "SMALL" TO QYWI-4 OF QYWR-1
000115*   IF WS-AMOUNT < 0;
             IF QYWI-3 OF QYWR-1 < 0
000116*     ;
               CONTINUE
000117*   END;
             END-IF
000118* END;
           END-IF
000119* ;
           CONTINUE.
       QYW-QYWG-1-X.
           EXIT.

      *-----------------------------------------------------------------
      * I/O routine of process ALT-SCAN
      *-----------------------------------------------------------------
      * Process option SCAN
      * Process object CUSTALT
      *-----------------------------------------------------------------
       QYWSCAN-QYWP-8 SECTION.
           MOVE "ALT-SCAN" TO QYWRTS-PRC-NAME
           MOVE "SCAN" TO QYWRTS-PRC-OPT
           MOVE "CUSTALT" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-CUSTF-RC
           MOVE ZEROES TO QYWRT8
           PERFORM QYWOPEN-CUSTF
           IF NOT QYWFILEX-CUSTF-OPEN
             GO TO QYWIOPR-QYWP-8-END
           END-IF
           IF QYWFILEX-CUSTF-REQ-WRITE
             SET QYWFILEX-CUSTF-REQ-START TO TRUE
             START QYWFILE-CUSTF 
               KEY > QYWBUF-CUSTF-ALT1G
             IF QYWFILEX-CUSTF-RC = ZEROES
               MOVE ZEROES TO QYWRT8
               MOVE ZEROES TO QYWSTA-CUSTF-RC
             ELSE
               MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-REQUEST-BLOCK
                                     QYWFILEX-CUSTF-CONTROL
                                     QYWFILE-CUSTF-CONTROL
               IF QYWRTS-TERMINATE
                 GO TO QYWTERMINATE
               END-IF
               IF QYWSTA-CUSTF-ERR
                 GO TO QYWIOPR-QYWP-8-END
               END-IF
             END-IF
           END-IF
           SET QYWFILEX-CUSTF-REQ-READNEXT TO TRUE
           READ QYWFILE-CUSTF NEXT RECORD
             INTO QYWR-3
             OF QYWRCD-QYWR-3-GP 
           IF QYWFILEX-CUSTF-RC = ZEROES
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-CUSTF-RC
           ELSE
             MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILEX-CUSTF-CONTROL
                                   QYWFILE-CUSTF-CONTROL
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSTA-CUSTF-ERR
               GO TO QYWIOPR-QYWP-8-END
             END-IF
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-8-END.
           IF QYWSTA-CUSTF-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWSCAN-QYWP-8-X.
           EXIT.

      *-----------------------------------------------------------------
      * I/O routine of process CUST-ADD
      *-----------------------------------------------------------------
      * Process option ADD
      * Process object CUSTREC
      *-----------------------------------------------------------------
       QYWADD-QYWP-3 SECTION.
           MOVE "CUST-ADD" TO QYWRTS-PRC-NAME
           MOVE "ADD" TO QYWRTS-PRC-OPT
           MOVE "CUSTREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-CUSTF-RC
           MOVE ZEROES TO QYWRT8
           PERFORM QYWOPEN-CUSTF
           IF NOT QYWFILEX-CUSTF-OPEN
             GO TO QYWIOPR-QYWP-3-END
           END-IF
           MOVE QYWI-15 OF QYWR-2 OF QYWRCD-QYWR-2-GP
             TO QYWBUF-CUSTF-KEY
           SET QYWFILEX-CUSTF-REQ-WRITE TO TRUE
           WRITE QYWBUF-CUSTF
             FROM QYWR-2
             OF QYWRCD-QYWR-2-GP
           IF QYWFILEX-CUSTF-RC = ZEROES
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-CUSTF-RC
           ELSE
             MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILEX-CUSTF-CONTROL
                                   QYWFILE-CUSTF-CONTROL
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-3-END.
           IF QYWSTA-CUSTF-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWADD-QYWP-3-X.
           EXIT.

      *-----------------------------------------------------------------
      * I/O routine of process CUST-CLOSE
      *-----------------------------------------------------------------
      * Process option CLOSE
      * Process object CUSTREC
      *-----------------------------------------------------------------
       QYWCLOS-QYWP-7 SECTION.
           MOVE "CUST-CLOSE" TO QYWRTS-PRC-NAME
           MOVE "CLOSE" TO QYWRTS-PRC-OPT
           MOVE "CUSTREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-CUSTF-RC
           MOVE ZEROES TO QYWRT8
           PERFORM QYWCLOSE-CUSTF-HARD
           CONTINUE.
       QYWIOPR-QYWP-7-END.
           IF QYWSTA-CUSTF-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWCLOS-QYWP-7-X.
           EXIT.

      *-----------------------------------------------------------------
      * I/O routine of process CUST-DEL
      *-----------------------------------------------------------------
      * Process option DELETE
      * Process object CUSTREC
      *-----------------------------------------------------------------
       QYWDELT-QYWP-6 SECTION.
           MOVE "CUST-DEL" TO QYWRTS-PRC-NAME
           MOVE "DELETE" TO QYWRTS-PRC-OPT
           MOVE "CUSTREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-CUSTF-RC
           MOVE ZEROES TO QYWRT8
           PERFORM QYWOPEN-CUSTF
           IF NOT QYWFILEX-CUSTF-OPEN
             GO TO QYWIOPR-QYWP-6-END
           END-IF
           IF QYWFILEX-CUSTF-REQ-OPENI OR QYWFILEX-CUSTF-REQ-OPENIO
             OR QYWFILEX-CUSTF-REQ-OPENO OR QYWFILEX-CUSTF-REQ-OPENX
             MOVE 57 TO QYWRTS-ERROR-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-ERROR-REQUEST-BLOCK
             GO TO QYWTERMINATE
           END-IF
           SET QYWFILEX-CUSTF-REQ-DELETE TO TRUE
           DELETE QYWFILE-CUSTF
           IF QYWFILEX-CUSTF-RC = ZEROES
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-CUSTF-RC
           ELSE
             MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILEX-CUSTF-CONTROL
                                   QYWFILE-CUSTF-CONTROL
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-6-END.
           IF QYWSTA-CUSTF-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWDELT-QYWP-6-X.
           EXIT.

      *-----------------------------------------------------------------
      * I/O routine of process CUST-INQ
      *-----------------------------------------------------------------
      * Process option INQUIRY
      * Process object CUSTREC
      *-----------------------------------------------------------------
       QYWINQU-QYWP-1 SECTION.
           MOVE "CUST-INQ" TO QYWRTS-PRC-NAME
           MOVE "INQUIRY" TO QYWRTS-PRC-OPT
           MOVE "CUSTREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-CUSTF-RC
           MOVE ZEROES TO QYWRT8
           PERFORM QYWOPEN-CUSTF
           IF NOT QYWFILEX-CUSTF-OPEN
             GO TO QYWIOPR-QYWP-1-END
           END-IF
           MOVE QYWI-15 OF QYWR-2 OF QYWRCD-QYWR-2-GP
             TO QYWBUF-CUSTF-KEY
           SET QYWFILEX-CUSTF-REQ-READ TO TRUE
           READ QYWFILE-CUSTF
             INTO QYWR-2
             OF QYWRCD-QYWR-2-GP 
             KEY IS QYWBUF-CUSTF-KEYG
           IF QYWFILEX-CUSTF-RC = ZEROES
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-CUSTF-RC
           ELSE
             MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILEX-CUSTF-CONTROL
                                   QYWFILE-CUSTF-CONTROL
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSTA-CUSTF-ERR
               GO TO QYWIOPR-QYWP-1-END
             END-IF
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-1-END.
      * Error routine ERR-RTN of process CUST-INQ
           IF QYWSTA-CUSTF-ERR
             PERFORM QYWP-16
           END-IF
           CONTINUE.
       QYWINQU-QYWP-1-X.
           EXIT.

      *-----------------------------------------------------------------
      * I/O routine of process CUST-REP
      *-----------------------------------------------------------------
      * Process option REPLACE
      * Process object CUSTREC
      *-----------------------------------------------------------------
       QYWREPL-QYWP-5 SECTION.
           MOVE "CUST-REP" TO QYWRTS-PRC-NAME
           MOVE "REPLACE" TO QYWRTS-PRC-OPT
           MOVE "CUSTREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-CUSTF-RC
           MOVE ZEROES TO QYWRT8
           PERFORM QYWOPEN-CUSTF
           IF NOT QYWFILEX-CUSTF-OPEN
             GO TO QYWIOPR-QYWP-5-END
           END-IF
           SET QYWFILEX-CUSTF-REQ-REWRITE TO TRUE
           REWRITE QYWBUF-CUSTF
             FROM QYWR-2
             OF QYWRCD-QYWR-2-GP
           IF QYWFILEX-CUSTF-RC = ZEROES
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-CUSTF-RC
           ELSE
             MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILEX-CUSTF-CONTROL
                                   QYWFILE-CUSTF-CONTROL
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-5-END.
           IF QYWSTA-CUSTF-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWREPL-QYWP-5-X.
           EXIT.

      *-----------------------------------------------------------------
      * I/O routine of process CUST-SCAN
      *-----------------------------------------------------------------
      * Process option SCAN
      * Process object CUSTREC
      *-----------------------------------------------------------------
       QYWSCAN-QYWP-2 SECTION.
           MOVE "CUST-SCAN" TO QYWRTS-PRC-NAME
           MOVE "SCAN" TO QYWRTS-PRC-OPT
           MOVE "CUSTREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-CUSTF-RC
           MOVE ZEROES TO QYWRT8
           PERFORM QYWOPEN-CUSTF
           IF NOT QYWFILEX-CUSTF-OPEN
             GO TO QYWIOPR-QYWP-2-END
           END-IF
           IF QYWFILEX-CUSTF-REQ-WRITE
             SET QYWFILEX-CUSTF-REQ-START TO TRUE
             START QYWFILE-CUSTF 
               KEY > QYWBUF-CUSTF-KEYG
             IF QYWFILEX-CUSTF-RC = ZEROES
               MOVE ZEROES TO QYWRT8
               MOVE ZEROES TO QYWSTA-CUSTF-RC
             ELSE
               MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-REQUEST-BLOCK
                                     QYWFILEX-CUSTF-CONTROL
                                     QYWFILE-CUSTF-CONTROL
               IF QYWRTS-TERMINATE
                 GO TO QYWTERMINATE
               END-IF
               IF QYWSTA-CUSTF-ERR
                 GO TO QYWIOPR-QYWP-2-END
               END-IF
             END-IF
           END-IF
           SET QYWFILEX-CUSTF-REQ-READNEXT TO TRUE
           READ QYWFILE-CUSTF NEXT RECORD
             INTO QYWR-2
             OF QYWRCD-QYWR-2-GP 
           IF QYWFILEX-CUSTF-RC = ZEROES
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-CUSTF-RC
           ELSE
             MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILEX-CUSTF-CONTROL
                                   QYWFILE-CUSTF-CONTROL
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSTA-CUSTF-ERR
               GO TO QYWIOPR-QYWP-2-END
             END-IF
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-2-END.
           IF QYWSTA-CUSTF-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWSCAN-QYWP-2-X.
           EXIT.

      *-----------------------------------------------------------------
      * I/O routine of process CUST-UPD
      *-----------------------------------------------------------------
      * Process option UPDATE
      * Process object CUSTREC
      *-----------------------------------------------------------------
       QYWUPDT-QYWP-4 SECTION.
           MOVE "CUST-UPD" TO QYWRTS-PRC-NAME
           MOVE "UPDATE" TO QYWRTS-PRC-OPT
           MOVE "CUSTREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-CUSTF-RC
           MOVE ZEROES TO QYWRT8
           PERFORM QYWOPEN-CUSTF
           IF NOT QYWFILEX-CUSTF-OPEN
             GO TO QYWIOPR-QYWP-4-END
           END-IF
           MOVE QYWI-15 OF QYWR-2 OF QYWRCD-QYWR-2-GP
             TO QYWBUF-CUSTF-KEY
           SET QYWFILEX-CUSTF-REQ-READU TO TRUE
           READ QYWFILE-CUSTF
             INTO QYWR-2
             OF QYWRCD-QYWR-2-GP
             KEY IS QYWBUF-CUSTF-KEYG
           MOVE "QYWR-2" TO QYWFILEX-CUSTF-CURRENT
           IF QYWFILEX-CUSTF-RC = ZEROES
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-CUSTF-RC
           ELSE
             MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILEX-CUSTF-CONTROL
                                   QYWFILE-CUSTF-CONTROL
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSTA-CUSTF-ERR
               GO TO QYWIOPR-QYWP-4-END
             END-IF
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-4-END.
           IF QYWSTA-CUSTF-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWUPDT-QYWP-4-X.
           EXIT.

      *-----------------------------------------------------------------
      * I/O routine of process KEY-INQ
      *-----------------------------------------------------------------
      * Process option INQUIRY
      * Process object KEYREC
      *-----------------------------------------------------------------
       QYWINQU-QYWP-12 SECTION.
           MOVE "KEY-INQ" TO QYWRTS-PRC-NAME
           MOVE "INQUIRY" TO QYWRTS-PRC-OPT
           MOVE "KEYREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-KEYF-RC
           MOVE ZEROES TO QYWRT8
           PERFORM QYWOPEN-KEYF
           IF NOT QYWFILEX-KEYF-OPEN
             GO TO QYWIOPR-QYWP-12-END
           END-IF
           MOVE QYWI-22 OF QYWR-6 OF QYWRCD-QYWR-6-GP
             TO QYWFILEX-KEYF-KEY-VALUE
           MOVE QYWRTS-TOLK-INQUIRY TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-REQUEST-BLOCK
                                 QYWFILE-KEYF-CONTROL
                                 QYWR-6
                                 OF QYWRCD-QYWR-6-GP
           IF QYWRTS-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-12-END.
           CONTINUE.
       QYWINQU-QYWP-12-X.
           EXIT.

      *-----------------------------------------------------------------
      * I/O routine of process KEY-UPD
      *-----------------------------------------------------------------
      * Process option UPDATE
      * Process object KEYREC
      *-----------------------------------------------------------------
       QYWUPDT-QYWP-13 SECTION.
           MOVE "KEY-UPD" TO QYWRTS-PRC-NAME
           MOVE "UPDATE" TO QYWRTS-PRC-OPT
           MOVE "KEYREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-KEYF-RC
           MOVE ZEROES TO QYWRT8
           PERFORM QYWOPEN-KEYF
           IF NOT QYWFILEX-KEYF-OPEN
             GO TO QYWIOPR-QYWP-13-END
           END-IF
           MOVE QYWI-22 OF QYWR-6 OF QYWRCD-QYWR-6-GP
             TO QYWFILEX-KEYF-KEY-VALUE
           MOVE "QYWR-6"
             TO QYWFILEX-KEYF-CURRENT
           MOVE QYWRTS-TOLK-UPDATE TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-REQUEST-BLOCK
                                 QYWFILE-KEYF-CONTROL
                                 QYWR-6
                                 OF QYWRCD-QYWR-6-GP
           IF QYWRTS-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-13-END.
           IF QYWSTA-KEYF-ERR
             SET QYWFLO-YES TO TRUE
           END-IF
           CONTINUE.
       QYWUPDT-QYWP-13-X.
           EXIT.

      *-----------------------------------------------------------------
      * I/O routine of process REL-INQ
      *-----------------------------------------------------------------
      * Process option INQUIRY
      * Process object RELREC
      *-----------------------------------------------------------------
       QYWINQU-QYWP-11 SECTION.
           MOVE "REL-INQ" TO QYWRTS-PRC-NAME
           MOVE "INQUIRY" TO QYWRTS-PRC-OPT
           MOVE "RELREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-RELF-RC
           MOVE ZEROES TO QYWRT8
           PERFORM QYWOPEN-RELF
           IF NOT QYWFILEX-RELF-OPEN
             GO TO QYWIOPR-QYWP-11-END
           END-IF
           MOVE QYWI-20 OF QYWR-5
             TO QYWFILEX-RELF-REL-KEY
           MOVE QYWI-20 OF QYWR-5
             TO QYWFILEX-RELF-REL-KEY-EXT
           SET QYWFILEX-RELF-REQ-READ TO TRUE
           READ QYWFILE-RELF
             INTO QYWR-5
             OF QYWRCD-QYWR-5-GP 
           IF QYWFILEX-RELF-RC = ZEROES
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-RELF-RC
           ELSE
             MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILEX-RELF-CONTROL
                                   QYWFILE-RELF-CONTROL
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSTA-RELF-ERR
               GO TO QYWIOPR-QYWP-11-END
             END-IF
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-11-END.
           IF QYWSTA-RELF-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWINQU-QYWP-11-X.
           EXIT.

      *-----------------------------------------------------------------
      * I/O routine of process SER-ADD
      *-----------------------------------------------------------------
      * Process option ADD
      * Process object SERREC
      *-----------------------------------------------------------------
       QYWADD-QYWP-10 SECTION.
           MOVE "SER-ADD" TO QYWRTS-PRC-NAME
           MOVE "ADD" TO QYWRTS-PRC-OPT
           MOVE "SERREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-SERF-RC
           MOVE ZEROES TO QYWRT8
           PERFORM QYWOPEN-SERF
           IF NOT QYWFILEX-SERF-OPEN
             GO TO QYWIOPR-QYWP-10-END
           END-IF
           SET QYWFILEX-SERF-REQ-WRITE TO TRUE
           WRITE QYWBUF-SERF
             FROM QYWR-4
             OF QYWRCD-QYWR-4-GP
           IF QYWFILEX-SERF-RC = ZEROES
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-SERF-RC
           ELSE
             MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILEX-SERF-CONTROL
                                   QYWFILE-SERF-CONTROL
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-10-END.
      * Error routine ERR-LS of process SER-ADD
           IF QYWSTA-SERF-ERR
             MOVE 1 TO QYWPARM-CNT
             PERFORM QYWPARMSTACK-CHECK
             MOVE 5 TO QYWLSSTACK-BYTECOUNT
             PERFORM QYWLSSTACK-CHECK
             CALL "UQKASADR" USING
                    QYWLSSTACK-ELEMENT(QYWLSSTACK-CUR - 4)
                    QYWPARM-ELEMENT(QYWPARM-CURRENT)
             PERFORM QYWP-17
             SUBTRACT 1 FROM QYWPARM-CURRENT
             SUBTRACT 5 FROM QYWLSSTACK-CUR
             PERFORM QYWSTACK-UPDATE
           END-IF
           CONTINUE.
       QYWADD-QYWP-10-X.
           EXIT.

      *-----------------------------------------------------------------
      * I/O routine of process SER-SCAN
      *-----------------------------------------------------------------
      * Process option SCAN
      * Process object SERREC
      *-----------------------------------------------------------------
       QYWSCAN-QYWP-9 SECTION.
           MOVE "SER-SCAN" TO QYWRTS-PRC-NAME
           MOVE "SCAN" TO QYWRTS-PRC-OPT
           MOVE "SERREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-SERF-RC
           MOVE ZEROES TO QYWRT8
           PERFORM QYWOPEN-SERF
           IF NOT QYWFILEX-SERF-OPEN
             GO TO QYWIOPR-QYWP-9-END
           END-IF
           MOVE SPACES TO QYWBUF-SERF
           SET QYWFILEX-SERF-REQ-READNEXT TO TRUE
           READ QYWFILE-SERF NEXT RECORD
             INTO QYWR-4
             OF QYWRCD-QYWR-4-GP 
           IF QYWFILEX-SERF-RC = ZEROES
             MOVE ZEROES TO QYWRT8
             MOVE ZEROES TO QYWSTA-SERF-RC
           ELSE
             MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILEX-SERF-CONTROL
                                   QYWFILE-SERF-CONTROL
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSTA-SERF-ERR
               GO TO QYWIOPR-QYWP-9-END
             END-IF
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-9-END.
           CONTINUE.
       QYWSCAN-QYWP-9-X.
           EXIT.

      *-----------------------------------------------------------------
      * I/O routine of process TMP-ADD
      *-----------------------------------------------------------------
      * Process option ADD
      * Process object TMPREC
      *-----------------------------------------------------------------
       QYWADD-QYWP-14 SECTION.
           MOVE "TMP-ADD" TO QYWRTS-PRC-NAME
           MOVE "ADD" TO QYWRTS-PRC-OPT
           MOVE "TMPREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-TMPF-RC
           MOVE ZEROES TO QYWRT8
           PERFORM QYWOPEN-TMPF
           IF NOT QYWFILEX-TMPF-OPEN
             GO TO QYWIOPR-QYWP-14-END
           END-IF
           MOVE QYWRTS-FILE-WRITE TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-REQUEST-BLOCK
                                 QYWFILE-TMPF-CONTROL
                                 QYWR-7
                                 OF QYWRCD-QYWR-7-GP
           IF QYWRTS-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-14-END.
      * Error routine MAINLINE of process TMP-ADD
           IF QYWSTA-TMPF-ERR
             SET QYWFLO-YES TO TRUE
             MOVE 1 TO QYWROUTER
           END-IF
           CONTINUE.
       QYWADD-QYWP-14-X.
           EXIT.

      *-----------------------------------------------------------------
      * I/O routine of process TMP-SCAN
      *-----------------------------------------------------------------
      * Process option SCAN
      * Process object TMPREC
      *-----------------------------------------------------------------
       QYWSCAN-QYWP-15 SECTION.
           MOVE "TMP-SCAN" TO QYWRTS-PRC-NAME
           MOVE "SCAN" TO QYWRTS-PRC-OPT
           MOVE "TMPREC" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-TMPF-RC
           MOVE ZEROES TO QYWRT8
           PERFORM QYWOPEN-TMPF
           IF NOT QYWFILEX-TMPF-OPEN
             GO TO QYWIOPR-QYWP-15-END
           END-IF
           MOVE QYWRTS-FILE-READ TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-REQUEST-BLOCK
                                 QYWFILE-TMPF-CONTROL
                                 QYWR-7
                                 OF QYWRCD-QYWR-7-GP
           IF QYWRTS-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWIOPR-QYWP-15-END.
           IF QYWSTA-TMPF-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWSCAN-QYWP-15-X.
           EXIT.

      *-----------------------------------------------------------------
      * Open file CUSTF in the mode the option needs
      *-----------------------------------------------------------------
       QYWOPEN-CUSTF SECTION.
           IF QYWFILEX-CUSTF-NAME NOT =
             QYWFILE-CUSTF-NAME
             MOVE QYWFILE-CUSTF-COMMON
               TO QYWFILEX-CUSTF-COMMON
             SET QYWXCB-ID-EYECATCHER
               OF QYWFILEX-CUSTF-COMMON TO TRUE
             MOVE 0 TO QYWFILEX-CUSTF-OPEN-ID
           END-IF
           IF QYWFILEX-CUSTF-INPUT
             PERFORM QYWCLOSE-CUSTF-HARD
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             COMPUTE QYWFILEX-CUSTF-OPEN-ID
                   = QYWFILEX-CUSTF-OPEN-ID - 1
             PERFORM QYWOPENIO-CUSTF
             COMPUTE QYWFILEX-CUSTF-USE-COUNT
                   = QYWFILEX-CUSTF-USE-COUNT + 1
           END-IF
           IF QYWFILEX-CUSTF-CLOSED
             OR QYWFILEX-CUSTF-OPEN-ID NOT =
             QYWFILE-CUSTF-OPEN-ID
             PERFORM QYWOPENIO-CUSTF
             COMPUTE QYWFILEX-CUSTF-USE-COUNT
                   = QYWFILEX-CUSTF-USE-COUNT + 1
             MOVE QYWFILEX-CUSTF-OPEN-ID
               TO QYWFILE-CUSTF-OPEN-ID
           END-IF.
       QYWOPEN-CUSTF-X.
           EXIT.

      *-----------------------------------------------------------------
      * Open file CUSTF for input and output
      *-----------------------------------------------------------------
       QYWOPENIO-CUSTF SECTION.
           IF QYWFILEX-CUSTF-CLOSED
             SET QYWFILEX-CUSTF-REQ-OPENIO TO TRUE
             OPEN I-O QYWFILE-CUSTF
             IF QYWFILEX-CUSTF-RC = ZEROES
               OR QYWFILEX-CUSTF-RC = 05
               MOVE ZEROES TO QYWRT8
               MOVE ZEROES TO QYWSTA-CUSTF-RC
               SET QYWFILEX-CUSTF-I-O TO TRUE
             ELSE
               MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-REQUEST-BLOCK
                                     QYWFILEX-CUSTF-CONTROL
                                     QYWFILE-CUSTF-CONTROL
               IF QYWRTS-TERMINATE
                 GO TO QYWTERMINATE
               END-IF
             END-IF
             MOVE ZEROES TO QYWFILEX-CUSTF-USE-COUNT
           END-IF
           MOVE QYWFILEX-CUSTF-OPEN-STATUS TO
             QYWFILE-CUSTF-OPEN-STATUS.
       QYWOPENIO-CUSTF-X.
           EXIT.

      *-----------------------------------------------------------------
      * Open file SERF in the mode the option needs
      *-----------------------------------------------------------------
       QYWOPEN-SERF SECTION.
           IF QYWFILEX-SERF-NAME NOT =
             QYWFILE-SERF-NAME
             MOVE QYWFILE-SERF-COMMON
               TO QYWFILEX-SERF-COMMON
             SET QYWXCB-ID-EYECATCHER
               OF QYWFILEX-SERF-COMMON TO TRUE
             MOVE 0 TO QYWFILEX-SERF-OPEN-ID
           END-IF
           IF (QYWRTS-PRC-OPT = "SCAN"
             AND (QYWFILEX-SERF-OUTPUT
             OR QYWFILEX-SERF-EXTEND))
             OR (QYWRTS-PRC-OPT = "ADD"
             AND QYWFILEX-SERF-INPUT)
             PERFORM QYWCLOSE-SERF-HARD
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
           END-IF
           IF QYWFILEX-SERF-CLOSED
             OR QYWFILEX-SERF-OPEN-ID NOT =
             QYWFILE-SERF-OPEN-ID
             IF QYWRTS-PRC-OPT = "SCAN"
               PERFORM QYWOPENI-SERF
             ELSE
               PERFORM QYWOPENO-SERF
             END-IF
             COMPUTE QYWFILEX-SERF-USE-COUNT
                   = QYWFILEX-SERF-USE-COUNT + 1
             MOVE QYWFILEX-SERF-OPEN-ID
               TO QYWFILE-SERF-OPEN-ID
           END-IF.
       QYWOPEN-SERF-X.
           EXIT.

      *-----------------------------------------------------------------
      * Open file SERF for input
      *-----------------------------------------------------------------
       QYWOPENI-SERF SECTION.
           IF QYWFILEX-SERF-CLOSED
             SET QYWFILEX-SERF-REQ-OPENI TO TRUE
             OPEN INPUT QYWFILE-SERF
             IF QYWFILEX-SERF-RC = ZEROES
               OR QYWFILEX-SERF-RC = 05
               MOVE ZEROES TO QYWRT8
               MOVE ZEROES TO QYWSTA-SERF-RC
               SET QYWFILEX-SERF-INPUT TO TRUE
             ELSE
               MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-REQUEST-BLOCK
                                     QYWFILEX-SERF-CONTROL
                                     QYWFILE-SERF-CONTROL
               IF QYWRTS-TERMINATE
                 GO TO QYWTERMINATE
               END-IF
             END-IF
             MOVE ZEROES TO QYWFILEX-SERF-USE-COUNT
           END-IF
           MOVE QYWFILEX-SERF-OPEN-STATUS TO
              QYWFILE-SERF-OPEN-STATUS.
       QYWOPENI-SERF-X.
           EXIT.

      *-----------------------------------------------------------------
      * Open file SERF for output
      *-----------------------------------------------------------------
       QYWOPENO-SERF SECTION.
           IF QYWFILEX-SERF-CLOSED
             SET QYWFILEX-SERF-REQ-OPENO TO TRUE
             OPEN OUTPUT QYWFILE-SERF
             IF QYWFILEX-SERF-RC = ZEROES
               OR QYWFILEX-SERF-RC = 05
               MOVE ZEROES TO QYWRT8
               MOVE ZEROES TO QYWSTA-SERF-RC
               SET QYWFILEX-SERF-OUTPUT TO TRUE
             ELSE
               MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-REQUEST-BLOCK
                                     QYWFILEX-SERF-CONTROL
                                     QYWFILE-SERF-CONTROL
               IF QYWRTS-TERMINATE
                 GO TO QYWTERMINATE
               END-IF
             END-IF
             MOVE ZEROES TO QYWFILEX-SERF-USE-COUNT
           END-IF
           MOVE QYWFILEX-SERF-OPEN-STATUS
             TO QYWFILE-SERF-OPEN-STATUS.
       QYWOPENO-SERF-X.
           EXIT.

      *-----------------------------------------------------------------
      * Open file RELF in the mode the option needs
      *-----------------------------------------------------------------
       QYWOPEN-RELF SECTION.
           IF QYWFILE-RELF-FIB-PTR = NULL
              OR QYWFILEX-RELF-NOT-VALID
             PERFORM QYWOPENXCB-RELF
             IF QYWSTA-RELF-ERR
               GO TO QYWOPEN-RELF-X
             END-IF
           END-IF
           IF QYWFILE-RELF-QYWDEST-FLD NOT =
             QYWFILEX-RELF-QYWDEST
             OR QYWFILE-RELF-CLOSE-DEST = "Y"
             MOVE "N" TO QYWFILE-RELF-CLOSE-DEST
             IF QYWFILEX-RELF-OPEN
               PERFORM QYWCLOSE-RELF-HARD
               IF QYWRTS-TERMINATE
                 GO TO QYWTERMINATE
               END-IF
             END-IF
             PERFORM QYWOPENXCB-RELF
             IF QYWSTA-RELF-ERR
               GO TO QYWOPEN-RELF-X
             END-IF
           END-IF
           IF QYWFILEX-RELF-CLOSED
             OR QYWFILEX-RELF-OPEN-ID NOT =
             QYWFILE-RELF-OPEN-ID
             MOVE QYWFILE-RELF-QYWDEST-FLD
               TO QYWFILEX-RELF-QYWDEST
             PERFORM QYWOPENI-RELF
             COMPUTE QYWFILEX-RELF-USE-COUNT
                   = QYWFILEX-RELF-USE-COUNT + 1
             MOVE QYWFILEX-RELF-OPEN-ID
               TO QYWFILE-RELF-OPEN-ID
           END-IF.
       QYWOPEN-RELF-X.
           EXIT.

      *-----------------------------------------------------------------
      * Obtain the extended control block of file RELF
      *-----------------------------------------------------------------
       QYWOPENXCB-RELF SECTION.
           SET QYWSTA-RELF-OK TO TRUE
           MOVE QYWRTS-HANDLE-XCB TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-REQUEST-BLOCK
                                 QYWFILE-RELF-CONTROL
           IF QYWRTS-TERMINATE AND QYWCTL-NOT-IN-QYWTERMINATE
             GO TO QYWTERMINATE
           ELSE
             SET ADDRESS OF QYWFILEI-RELF-CONTROL
               TO QYWFILE-RELF-FIB-PTR
             SET ADDRESS OF QYWFILEX-RELF-CONTROL
               TO QYWFILEI-RELF-XCB-PTR
           END-IF.
       QYWOPENXCB-RELF-X.
           EXIT.

      *-----------------------------------------------------------------
      * Open file RELF for input
      *-----------------------------------------------------------------
       QYWOPENI-RELF SECTION.
           IF QYWFILEX-RELF-CLOSED
             SET QYWFILEX-RELF-REQ-OPENI TO TRUE
             MOVE ZEROES
               TO QYWFILEX-RELF-REL-KEY
             MOVE ZEROES
               TO QYWFILEX-RELF-REL-KEY-EXT
             OPEN INPUT QYWFILE-RELF
             IF QYWFILEX-RELF-RC = ZEROES
               OR QYWFILEX-RELF-RC = 05
               MOVE ZEROES TO QYWRT8
               MOVE ZEROES TO QYWSTA-RELF-RC
               SET QYWFILEX-RELF-INPUT TO TRUE
             ELSE
               MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-REQUEST-BLOCK
                                     QYWFILEX-RELF-CONTROL
                                     QYWFILE-RELF-CONTROL
               IF QYWRTS-TERMINATE
                 GO TO QYWTERMINATE
               END-IF
             END-IF
             MOVE ZEROES TO QYWFILEX-RELF-USE-COUNT
           END-IF
           MOVE QYWFILEX-RELF-OPEN-STATUS TO
              QYWFILE-RELF-OPEN-STATUS.
       QYWOPENI-RELF-X.
           EXIT.

      *-----------------------------------------------------------------
      * Open file KEYF in the mode the option needs
      *-----------------------------------------------------------------
       QYWOPEN-KEYF SECTION.
           IF QYWFILE-KEYF-FIB-PTR = NULL
              OR QYWFILEX-KEYF-NOT-VALID
             PERFORM QYWOPENXCB-KEYF
             IF QYWSTA-KEYF-ERR
               GO TO QYWOPEN-KEYF-X
             END-IF
           END-IF
           IF QYWFILE-KEYF-QYWDEST-FLD NOT =
             QYWFILEX-KEYF-QYWDEST
             OR QYWFILE-KEYF-CLOSE-DEST = "Y"
             MOVE "N" TO QYWFILE-KEYF-CLOSE-DEST
             IF QYWFILEX-KEYF-OPEN
               PERFORM QYWCLOSE-KEYF-HARD
               IF QYWRTS-TERMINATE
                 GO TO QYWTERMINATE
               END-IF
             END-IF
             PERFORM QYWOPENXCB-KEYF
             IF QYWSTA-KEYF-ERR
               GO TO QYWOPEN-KEYF-X
             END-IF
           END-IF
           IF QYWFILEX-KEYF-INPUT
             PERFORM QYWCLOSE-KEYF-HARD
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             COMPUTE QYWFILEX-KEYF-OPEN-ID
                   = QYWFILEX-KEYF-OPEN-ID - 1
             PERFORM QYWOPENIO-KEYF
             COMPUTE QYWFILEX-KEYF-USE-COUNT
                   = QYWFILEX-KEYF-USE-COUNT + 1
           END-IF
           IF QYWFILEX-KEYF-CLOSED
             OR QYWFILEX-KEYF-OPEN-ID NOT =
             QYWFILE-KEYF-OPEN-ID
             MOVE QYWFILE-KEYF-QYWDEST-FLD
               TO QYWFILEX-KEYF-QYWDEST
             PERFORM QYWOPENIO-KEYF
             COMPUTE QYWFILEX-KEYF-USE-COUNT
                   = QYWFILEX-KEYF-USE-COUNT + 1
             MOVE QYWFILEX-KEYF-OPEN-ID
               TO QYWFILE-KEYF-OPEN-ID
           END-IF.
       QYWOPEN-KEYF-X.
           EXIT.

      *-----------------------------------------------------------------
      * Obtain the extended control block of file KEYF
      *-----------------------------------------------------------------
       QYWOPENXCB-KEYF SECTION.
           SET QYWSTA-KEYF-OK TO TRUE
           MOVE QYWRTS-HANDLE-XCB TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-REQUEST-BLOCK
                                 QYWFILE-KEYF-CONTROL
           IF QYWRTS-TERMINATE AND QYWCTL-NOT-IN-QYWTERMINATE
             GO TO QYWTERMINATE
           ELSE
             SET ADDRESS OF QYWFILEI-KEYF-CONTROL
               TO QYWFILE-KEYF-FIB-PTR
             SET ADDRESS OF QYWFILEX-KEYF-CONTROL
               TO QYWFILEI-KEYF-XCB-PTR
           END-IF.
       QYWOPENXCB-KEYF-X.
           EXIT.

      *-----------------------------------------------------------------
      * Open file KEYF for input and output
      *-----------------------------------------------------------------
       QYWOPENIO-KEYF SECTION.
           IF QYWFILEX-KEYF-CLOSED
             SET QYWFILEX-KEYF-REQ-OPENIO TO TRUE
             MOVE LOW-VALUES
               TO QYWFILEX-KEYF-KEY-VALUE-G
             MOVE QYWRTS-TOLK-OPEN TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILE-KEYF-CONTROL
                                   QYWR-6
                                   OF QYWRCD-QYWR-6-GP
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             MOVE ZEROES TO QYWFILEX-KEYF-USE-COUNT
           END-IF
           MOVE QYWFILEX-KEYF-OPEN-STATUS TO
             QYWFILE-KEYF-OPEN-STATUS.
       QYWOPENIO-KEYF-X.
           EXIT.

      *-----------------------------------------------------------------
      * Open file TMPF in the mode the option needs
      *-----------------------------------------------------------------
       QYWOPEN-TMPF SECTION.
           IF QYWFILE-TMPF-FIB-PTR = NULL
              OR QYWFILEX-TMPF-NOT-VALID
             PERFORM QYWOPENXCB-TMPF
             IF QYWSTA-TMPF-ERR
               GO TO QYWOPEN-TMPF-X
             END-IF
           END-IF
           IF QYWFILE-TMPF-QYWDEST-FLD NOT =
             QYWFILEX-TMPF-QYWDEST
             OR QYWFILE-TMPF-CLOSE-DEST = "Y"
             MOVE "N" TO QYWFILE-TMPF-CLOSE-DEST
             IF QYWFILEX-TMPF-OPEN
               PERFORM QYWCLOSE-TMPF-HARD
               IF QYWRTS-TERMINATE
                 GO TO QYWTERMINATE
               END-IF
             END-IF
             PERFORM QYWOPENXCB-TMPF
             IF QYWSTA-TMPF-ERR
               GO TO QYWOPEN-TMPF-X
             END-IF
           END-IF
           IF (QYWRTS-PRC-OPT = "SCAN"
             AND (QYWFILEX-TMPF-OUTPUT
             OR QYWFILEX-TMPF-EXTEND))
             OR (QYWRTS-PRC-OPT = "ADD"
             AND QYWFILEX-TMPF-INPUT)
             PERFORM QYWCLOSE-TMPF-HARD
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
           END-IF
           IF QYWFILEX-TMPF-CLOSED
             OR QYWFILEX-TMPF-OPEN-ID NOT =
             QYWFILE-TMPF-OPEN-ID
             MOVE QYWFILE-TMPF-QYWDEST-FLD
               TO QYWFILEX-TMPF-QYWDEST
             IF QYWRTS-PRC-OPT = "SCAN"
               PERFORM QYWOPENI-TMPF
             ELSE
               PERFORM QYWOPENO-TMPF
             END-IF
             COMPUTE QYWFILEX-TMPF-USE-COUNT
                   = QYWFILEX-TMPF-USE-COUNT + 1
             MOVE QYWFILEX-TMPF-OPEN-ID
               TO QYWFILE-TMPF-OPEN-ID
           END-IF.
       QYWOPEN-TMPF-X.
           EXIT.

      *-----------------------------------------------------------------
      * Obtain the extended control block of file TMPF
      *-----------------------------------------------------------------
       QYWOPENXCB-TMPF SECTION.
           SET QYWSTA-TMPF-OK TO TRUE
           MOVE QYWRTS-HANDLE-XCB TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-REQUEST-BLOCK
                                 QYWFILE-TMPF-CONTROL
           IF QYWRTS-TERMINATE AND QYWCTL-NOT-IN-QYWTERMINATE
             GO TO QYWTERMINATE
           ELSE
             SET ADDRESS OF QYWFILEI-TMPF-CONTROL
               TO QYWFILE-TMPF-FIB-PTR
             SET ADDRESS OF QYWFILEX-TMPF-CONTROL
               TO QYWFILEI-TMPF-XCB-PTR
           END-IF.
       QYWOPENXCB-TMPF-X.
           EXIT.

      *-----------------------------------------------------------------
      * Open file TMPF for input
      *-----------------------------------------------------------------
       QYWOPENI-TMPF SECTION.
           IF QYWFILEX-TMPF-CLOSED
             SET QYWFILEX-TMPF-REQ-OPENI TO TRUE
             MOVE QYWRTS-FILE-OPEN TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILE-TMPF-CONTROL
                                   QYWR-7
                                   OF QYWRCD-QYWR-7-GP
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             MOVE ZEROES TO QYWFILEX-TMPF-USE-COUNT
           END-IF
           MOVE QYWFILEX-TMPF-OPEN-STATUS TO
              QYWFILE-TMPF-OPEN-STATUS.
       QYWOPENI-TMPF-X.
           EXIT.

      *-----------------------------------------------------------------
      * Open file TMPF for output
      *-----------------------------------------------------------------
       QYWOPENO-TMPF SECTION.
           IF QYWFILEX-TMPF-CLOSED
             SET QYWFILEX-TMPF-REQ-OPENO TO TRUE
             MOVE QYWRTS-FILE-OPEN TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILE-TMPF-CONTROL
                                   QYWR-7
                                   OF QYWRCD-QYWR-7-GP
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             MOVE ZEROES TO QYWFILEX-TMPF-USE-COUNT
           END-IF
           MOVE QYWFILEX-TMPF-OPEN-STATUS
             TO QYWFILE-TMPF-OPEN-STATUS.
       QYWOPENO-TMPF-X.
           EXIT.

      *-----------------------------------------------------------------
      * Give up one use of file CUSTF
      *-----------------------------------------------------------------
       QYWCLOSE-CUSTF-SOFT SECTION.
           IF NOT QYWFILE-CUSTF-CLOSED
             SET QYWFILE-CUSTF-CLOSED TO TRUE
             IF QYWFILEX-CUSTF-OPEN-ID =
               QYWFILE-CUSTF-OPEN-ID
               IF QYWFILEX-CUSTF-USE-COUNT > +1
                 COMPUTE QYWFILEX-CUSTF-USE-COUNT
                       = QYWFILEX-CUSTF-USE-COUNT - 1
               ELSE
                 PERFORM QYWCLOSE-CUSTF-HARD
                 IF QYWRTS-TERMINATE AND QYWCTL-NOT-IN-QYWTERMINATE
                   GO TO QYWTERMINATE
                 END-IF
               END-IF
             END-IF
           END-IF.
       QYWCLOSE-CUSTF-SOFT-X.
           EXIT.

      *-----------------------------------------------------------------
      * Close file CUSTF
      *-----------------------------------------------------------------
       QYWCLOSE-CUSTF-HARD SECTION.
           COMPUTE QYWFILEX-CUSTF-OPEN-ID
                 = QYWFILEX-CUSTF-OPEN-ID + 1
           MOVE ZEROES TO QYWFILEX-CUSTF-USE-COUNT
           SET QYWFILEX-CUSTF-REQ-CLOSE TO TRUE
           IF QYWFILEX-CUSTF-OPEN
             CLOSE QYWFILE-CUSTF
           ELSE
             MOVE ZEROES TO QYWFILEX-CUSTF-RC
           END-IF
           IF QYWFILEX-CUSTF-RC = ZEROES
             MOVE ZEROES TO QYWSTA-CUSTF-RC
             MOVE ZEROES TO QYWRT8
           ELSE
             MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILEX-CUSTF-CONTROL
                                   QYWFILE-CUSTF-CONTROL
           END-IF
           SET QYWFILE-CUSTF-CLOSED TO TRUE
           SET QYWFILEX-CUSTF-CLOSED TO TRUE.
       QYWCLOSE-CUSTF-HARD-X.
           EXIT.

      *-----------------------------------------------------------------
      * Give up one use of file SERF
      *-----------------------------------------------------------------
       QYWCLOSE-SERF-SOFT SECTION.
           IF NOT QYWFILE-SERF-CLOSED
             SET QYWFILE-SERF-CLOSED TO TRUE
             IF QYWFILEX-SERF-OPEN-ID =
               QYWFILE-SERF-OPEN-ID
               IF QYWFILEX-SERF-USE-COUNT > +1
                 COMPUTE QYWFILEX-SERF-USE-COUNT
                       = QYWFILEX-SERF-USE-COUNT - 1
               ELSE
                 PERFORM QYWCLOSE-SERF-HARD
                 IF QYWRTS-TERMINATE AND QYWCTL-NOT-IN-QYWTERMINATE
                   GO TO QYWTERMINATE
                 END-IF
               END-IF
             END-IF
           END-IF.
       QYWCLOSE-SERF-SOFT-X.
           EXIT.

      *-----------------------------------------------------------------
      * Close file SERF
      *-----------------------------------------------------------------
       QYWCLOSE-SERF-HARD SECTION.
           COMPUTE QYWFILEX-SERF-OPEN-ID
                 = QYWFILEX-SERF-OPEN-ID + 1
           MOVE ZEROES TO QYWFILEX-SERF-USE-COUNT
           SET QYWFILEX-SERF-REQ-CLOSE TO TRUE
           IF QYWFILEX-SERF-OPEN
             CLOSE QYWFILE-SERF
           ELSE
             MOVE ZEROES TO QYWFILEX-SERF-RC
           END-IF
           IF QYWFILEX-SERF-RC = ZEROES
             MOVE ZEROES TO QYWSTA-SERF-RC
             MOVE ZEROES TO QYWRT8
           ELSE
             MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILEX-SERF-CONTROL
                                   QYWFILE-SERF-CONTROL
           END-IF
           SET QYWFILE-SERF-CLOSED TO TRUE
           SET QYWFILEX-SERF-CLOSED TO TRUE.
       QYWCLOSE-SERF-HARD-X.
           EXIT.

      *-----------------------------------------------------------------
      * Give up one use of file RELF
      *-----------------------------------------------------------------
       QYWCLOSE-RELF-SOFT SECTION.
           IF NOT QYWFILE-RELF-CLOSED
             SET QYWFILE-RELF-CLOSED TO TRUE
             IF QYWFILEX-RELF-OPEN-ID =
               QYWFILE-RELF-OPEN-ID
               IF QYWFILEX-RELF-USE-COUNT > +1
                 COMPUTE QYWFILEX-RELF-USE-COUNT
                       = QYWFILEX-RELF-USE-COUNT - 1
               ELSE
                 PERFORM QYWCLOSE-RELF-HARD
                 IF QYWRTS-TERMINATE AND QYWCTL-NOT-IN-QYWTERMINATE
                   GO TO QYWTERMINATE
                 END-IF
               END-IF
             END-IF
           END-IF.
       QYWCLOSE-RELF-SOFT-X.
           EXIT.

      *-----------------------------------------------------------------
      * Close file RELF
      *-----------------------------------------------------------------
       QYWCLOSE-RELF-HARD SECTION.
           COMPUTE QYWFILEX-RELF-OPEN-ID
                 = QYWFILEX-RELF-OPEN-ID + 1
           MOVE ZEROES TO QYWFILEX-RELF-USE-COUNT
           SET QYWFILEX-RELF-REQ-CLOSE TO TRUE
           IF QYWFILEX-RELF-OPEN
             CLOSE QYWFILE-RELF
           ELSE
             MOVE ZEROES TO QYWFILEX-RELF-RC
           END-IF
           IF QYWFILEX-RELF-RC = ZEROES
             MOVE ZEROES TO QYWSTA-RELF-RC
             MOVE ZEROES TO QYWRT8
           ELSE
             MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWFILEX-RELF-CONTROL
                                   QYWFILE-RELF-CONTROL
           END-IF
           SET QYWFILE-RELF-CLOSED TO TRUE
           SET QYWFILEX-RELF-CLOSED TO TRUE.
       QYWCLOSE-RELF-HARD-X.
           EXIT.

      *-----------------------------------------------------------------
      * Give up one use of file KEYF
      *-----------------------------------------------------------------
       QYWCLOSE-KEYF-SOFT SECTION.
           IF NOT QYWFILE-KEYF-CLOSED
             SET QYWFILE-KEYF-CLOSED TO TRUE
             IF QYWFILEX-KEYF-OPEN-ID =
               QYWFILE-KEYF-OPEN-ID
               IF QYWFILEX-KEYF-USE-COUNT > +1
                 COMPUTE QYWFILEX-KEYF-USE-COUNT
                       = QYWFILEX-KEYF-USE-COUNT - 1
               ELSE
                 PERFORM QYWCLOSE-KEYF-HARD
                 IF QYWRTS-TERMINATE AND QYWCTL-NOT-IN-QYWTERMINATE
                   GO TO QYWTERMINATE
                 END-IF
               END-IF
             END-IF
           END-IF.
       QYWCLOSE-KEYF-SOFT-X.
           EXIT.

      *-----------------------------------------------------------------
      * Close file KEYF
      *-----------------------------------------------------------------
       QYWCLOSE-KEYF-HARD SECTION.
           COMPUTE QYWFILEX-KEYF-OPEN-ID
                 = QYWFILEX-KEYF-OPEN-ID + 1
           MOVE ZEROES TO QYWFILEX-KEYF-USE-COUNT
           SET QYWFILEX-KEYF-REQ-CLOSE TO TRUE
           MOVE QYWRTS-TOLK-CLOSE TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-REQUEST-BLOCK
                                 QYWFILE-KEYF-CONTROL
                                 QYWDUMMY-ARGUMENT
           SET QYWFILE-KEYF-CLOSED TO TRUE
           SET QYWFILEX-KEYF-CLOSED TO TRUE.
       QYWCLOSE-KEYF-HARD-X.
           EXIT.

      *-----------------------------------------------------------------
      * Give up one use of file TMPF
      *-----------------------------------------------------------------
       QYWCLOSE-TMPF-SOFT SECTION.
           IF NOT QYWFILE-TMPF-CLOSED
             SET QYWFILE-TMPF-CLOSED TO TRUE
             IF QYWFILEX-TMPF-OPEN-ID =
               QYWFILE-TMPF-OPEN-ID
               IF QYWFILEX-TMPF-USE-COUNT > +1
                 COMPUTE QYWFILEX-TMPF-USE-COUNT
                       = QYWFILEX-TMPF-USE-COUNT - 1
               ELSE
                 PERFORM QYWCLOSE-TMPF-HARD
                 IF QYWRTS-TERMINATE AND QYWCTL-NOT-IN-QYWTERMINATE
                   GO TO QYWTERMINATE
                 END-IF
               END-IF
             END-IF
           END-IF.
       QYWCLOSE-TMPF-SOFT-X.
           EXIT.

      *-----------------------------------------------------------------
      * Close file TMPF
      *-----------------------------------------------------------------
       QYWCLOSE-TMPF-HARD SECTION.
           COMPUTE QYWFILEX-TMPF-OPEN-ID
                 = QYWFILEX-TMPF-OPEN-ID + 1
           MOVE ZEROES TO QYWFILEX-TMPF-USE-COUNT
           SET QYWFILEX-TMPF-REQ-CLOSE TO TRUE
           MOVE QYWRTS-FILE-CLOSE TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-REQUEST-BLOCK
                                 QYWFILE-TMPF-CONTROL
                                 QYWDUMMY-ARGUMENT
           SET QYWFILE-TMPF-CLOSED TO TRUE
           SET QYWFILEX-TMPF-CLOSED TO TRUE.
       QYWCLOSE-TMPF-HARD-X.
           EXIT.

      *-----------------------------------------------------------------
      * Set-empty section of record QYWR-2
      *-----------------------------------------------------------------
       QYWSETEMP-QYWR-2 SECTION.
           INITIALIZE QYW-INIT-QYWR-2  REPLACING
                                       NUMERIC      BY ZERO
                                       ALPHABETIC   BY SPACE
                                       DBCS         BY SPACE
                                       ALPHANUMERIC BY LOW-VALUE
           CONTINUE.
       QYWSETEMP-QYWR-2-X.
           EXIT.

      *-----------------------------------------------------------------
      * Set-empty section of record QYWR-1
      *-----------------------------------------------------------------
       QYWSETEMP-QYWR-1 SECTION.
           INITIALIZE QYW-INIT-QYWR-1  REPLACING
                                       NUMERIC      BY ZERO
                                       ALPHABETIC   BY SPACE
                                       DBCS         BY SPACE
                                       ALPHANUMERIC BY LOW-VALUE
           CONTINUE.
       QYWSETEMP-QYWR-1-X.
           EXIT.

      *-----------------------------------------------------------------
      * Reserve elements of the parameter stack
      *-----------------------------------------------------------------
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

      *-----------------------------------------------------------------
      * Obtain a further block of the parameter stack
      *-----------------------------------------------------------------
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

      *-----------------------------------------------------------------
      * Free the further blocks of the parameter stack
      *-----------------------------------------------------------------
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

      *-----------------------------------------------------------------
      * Reserve bytes of the local-storage stack
      *-----------------------------------------------------------------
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

      *-----------------------------------------------------------------
      * Obtain a further block of the local-storage stack
      *-----------------------------------------------------------------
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

      *-----------------------------------------------------------------
      * Free the further blocks of the local-storage stack
      *-----------------------------------------------------------------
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

      *-----------------------------------------------------------------
      * Return every stack to its first block
      *-----------------------------------------------------------------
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

      *-----------------------------------------------------------------
      * Step back to the previous block of an emptied stack
      *-----------------------------------------------------------------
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

      *-----------------------------------------------------------------
      * Address the parameters and local storage of QYWP-20
      *-----------------------------------------------------------------
       QYWSET-ADDRESS-QYWP-20 SECTION.
           SET ADDRESS OF QYWRCD-QYWR-11-GP TO
                  QYWPARM-ELEMENT (QYWPARM-CURRENT - 1)
           SET ADDRESS OF QYW-1-LS-GP TO
                  QYWPARM-ELEMENT (QYWPARM-CURRENT)
           CONTINUE.
       QYWSET-ADDRESS-QYWP-20-X.
           EXIT.

      *-----------------------------------------------------------------
      * Address the parameters and local storage of QYWP-17
      *-----------------------------------------------------------------
       QYWSET-ADDRESS-QYWP-17 SECTION.
           SET ADDRESS OF QYW-0-LS-GP TO
                  QYWPARM-ELEMENT (QYWPARM-CURRENT)
           CONTINUE.
       QYWSET-ADDRESS-QYWP-17-X.
           EXIT.

      *-----------------------------------------------------------------
      * Address the parameters and local storage of QYWP-16
      *-----------------------------------------------------------------
       QYWSET-ADDRESS-QYWP-16 SECTION.
           SET ADDRESS OF QYWRCD-QYWR-10-GP TO
                  QYWPARM-ELEMENT (QYWPARM-CURRENT - 0)
           CONTINUE.
       QYWSET-ADDRESS-QYWP-16-X.
           EXIT.

      *-----------------------------------------------------------------
      * Program termination
      *-----------------------------------------------------------------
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
           PERFORM QYWRESRC-TABLE-CLEANUP
           PERFORM QYWRESRC-CLEANUP
           GO TO QYWRUN-PROCESSES-X.

      *-----------------------------------------------------------------
      * Call error handling
      *-----------------------------------------------------------------
       QYWCALL-ERROR SECTION.
           MOVE 0031 TO QYWRTS-ERROR-NUM
           CALL "UQKRSVCS" USING  QYWRTS-CONTROL-BLOCK
                                       QYWRTS-ERROR-REQUEST-BLOCK
                                       QYWPROGM.
       QYWCALL-ERROR-EXIT.
           EXIT.

      *-----------------------------------------------------------------
      * Get the address of a table on its first use
      *-----------------------------------------------------------------
       QYWTBL-GET-ADDRESS SECTION.
           SET ADDRESS OF QYWRTB-CONTROL
             TO QYWLTB-RTBPTR(QYWTBL-INDEX)
           IF QYWLTB-NOT-REFERENCED(QYWTBL-INDEX)
             IF QYWRTB-USE-COUNT = ZERO
               MOVE QYWRTS-LOAD-TABLE TO QYWRTS-SVCS-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-REQUEST-BLOCK
                                     QYWLTB-CONTROL(QYWTBL-INDEX)
               IF QYWRTS-TERMINATE
                 GO TO QYWTERMINATE
               END-IF
             END-IF
             COMPUTE QYWRTB-USE-COUNT = QYWRTB-USE-COUNT + 1
             SET QYWLTB-REFERENCED(QYWTBL-INDEX) TO TRUE
           END-IF
           IF QYWTBL-INDEX = 1
             SET ADDRESS OF QYWTBL-STATES TO QYWRTB-TCBPTR
             SET QYWTBL-STATES-ACCESSED TO TRUE
             GO TO QYWTBL-GET-ADDRESS-X
           END-IF
           CONTINUE.
       QYWTBL-GET-ADDRESS-X.
           EXIT.

      *-----------------------------------------------------------------
      * Main control: first program of the run or called by another
      *-----------------------------------------------------------------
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

      *-----------------------------------------------------------------
      * Logic of a program called by another generated program
      *-----------------------------------------------------------------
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
           IF QYWRTS-IN-WSR-REC-PTR NOT = NULL
             PERFORM QYWMOVE-TO-PWSR
           END-IF
           SET QYWRTS-EXECUTE TO TRUE
           PERFORM QYWRUN-PROCESSES
           MOVE QYWRCODE TO QYWCTL-RETURN-CODE.
       QYWDEPENDENT-X.
           EXIT.

      *-----------------------------------------------------------------
      * Logic of the first program of the run
      *-----------------------------------------------------------------
       QYWMASTER SECTION.
           MOVE LOW-VALUES TO QYWRTS-CONTROL-BLOCK
           PERFORM QYWAPPL-IDENTIFY
           IF NOT QYWRTS-TERMINATE-ON-ERROR
             SET QYWRTS-INIT-PROFILE TO QYWRTS-CURR-PROFILE
             PERFORM QYWINITIALIZE-STORAGE
             PERFORM QYWREFRESH-STORAGE
             PERFORM QYWEXTERNAL-INITIALIZATION
           END-IF
           IF NOT QYWRTS-TERMINATE-ON-ERROR
             SET QYWRTS-CTL-REQUEST-NULL TO TRUE
             MOVE QYWAPP-APPL-NAME TO QYWRTS-SSM-APPL-NAME
             MOVE SPACES TO QYWRTS-DXFR-APPLID
             MOVE SPACES TO QYWRTS-FIRST-PRINT-MSP
             PERFORM QYWPROCESS-TIL-CONV-XFER-CLS
           END-IF
           IF QYWRTS-TERMINATE-ON-ERROR
             PERFORM QYWREPORT-ERRS-ON-TERMINATN
           END-IF
           CALL "UQKASTRM" USING QYWRTS-CONTROL-BLOCK
           MOVE SPACES TO QYWRTS-LITERAL
           SET QYWRTS-RTS-ADDR TO NULL.
       QYWMASTER-X.
           EXIT.

      *-----------------------------------------------------------------
      * Identify the application to the runtime
      *-----------------------------------------------------------------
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
           CALL "UQKASADR" USING QYWTBL-ARRAY
                                 QYWAPP-LTB-ARRAY-ADDRESS
           CALL "UQKASADR" USING QYWAPP-PROFILE
                                 QYWRTS-CURR-PROFILE.
       QYWAPPL-IDENTIFY-X.
           EXIT.

      *-----------------------------------------------------------------
      * Initialise the storage of the program
      *-----------------------------------------------------------------
       QYWINITIALIZE-STORAGE SECTION.
           MOVE SPACES TO QYWWORDS-I
           MOVE ZERO TO QYWCNVCM
           MOVE ZERO TO QYWFEC QYWRCODE QYWREPLY
           MOVE ZERO TO QYWDLERR QYWSQISL QYWOVER QYWOVERS
           MOVE SPACES TO QYWDLPSB
           SET QYWSEGM-DEFINED TO TRUE
           MOVE 0 TO QYWSTA-CUSTF-RC
           MOVE SPACES TO QYWFILE-CUSTF-QYWLOC
           MOVE "CUSTFILE" TO
                QYWFILE-CUSTF-QYWDEST
           MOVE "CUSTFILE" TO
                QYWFILE-CUSTF-QYWDEST-FLD
           MOVE "N" TO QYWFILE-CUSTF-DESTC
           MOVE "N" TO QYWFILE-CUSTF-DEST-DIFF
           SET QYWFILE-CUSTF-GENDEST TO TRUE
           MOVE 0 TO QYWSTA-SERF-RC
           MOVE SPACES TO QYWFILE-SERF-QYWLOC
           MOVE "SERF" TO
                QYWFILE-SERF-QYWDEST
           MOVE "SERF" TO
                QYWFILE-SERF-QYWDEST-FLD
           MOVE "N" TO QYWFILE-SERF-DESTC
           MOVE "N" TO QYWFILE-SERF-DEST-DIFF
           SET QYWFILE-SERF-GENDEST TO TRUE
           MOVE 0 TO QYWSTA-RELF-RC
           MOVE SPACES TO QYWFILE-RELF-QYWLOC
           MOVE "RELF" TO
                QYWFILE-RELF-QYWDEST
           MOVE "RELF" TO
                QYWFILE-RELF-QYWDEST-FLD
           MOVE "N" TO QYWFILE-RELF-DESTC
           MOVE "N" TO QYWFILE-RELF-DEST-DIFF
           SET QYWFILE-RELF-GENDEST TO TRUE
           MOVE 0 TO QYWSTA-KEYF-RC
           MOVE SPACES TO QYWFILE-KEYF-QYWLOC
           MOVE "KEYF" TO
                QYWFILE-KEYF-QYWDEST
           MOVE "KEYF" TO
                QYWFILE-KEYF-QYWDEST-FLD
           MOVE "N" TO QYWFILE-KEYF-DESTC
           MOVE "N" TO QYWFILE-KEYF-DEST-DIFF
           SET QYWFILE-KEYF-GENDEST TO TRUE
           MOVE 0 TO QYWSTA-TMPF-RC
           MOVE SPACES TO QYWFILE-TMPF-QYWLOC
           MOVE "TMPF" TO
                QYWFILE-TMPF-QYWDEST
           MOVE "TMPF" TO
                QYWFILE-TMPF-QYWDEST-FLD
           MOVE "N" TO QYWFILE-TMPF-DESTC
           MOVE "N" TO QYWFILE-TMPF-DEST-DIFF
           SET QYWFILE-TMPF-GENDEST TO TRUE
           MOVE SPACES TO QYWDESTP
           MOVE "N" TO QYWAPP-QYWDESTP-DIFF
           MOVE "N" TO QYWAPP-QYWDESTP-CHANGED
           INITIALIZE QYW77-ITEMS-GROUP
           MOVE LOW-VALUES TO QYWI-16 OF QYWR-3
           MOVE LOW-VALUES TO QYWI-15 OF QYWR-2
           MOVE LOW-VALUES TO QYWI-22 OF QYWR-6
           MOVE ZERO TO QYWI-20 OF QYWR-5
           PERFORM QYWSETEMP-QYWR-1
           CONTINUE.
       QYWINITIALIZE-STORAGE-X.
           EXIT.

      *-----------------------------------------------------------------
      * Refresh the storage for the next transaction
      *-----------------------------------------------------------------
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

      *-----------------------------------------------------------------
      * External initialisation: runtime, stacks and work areas
      *-----------------------------------------------------------------
       QYWEXTERNAL-INITIALIZATION SECTION.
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
           MOVE QYWRTS-ALLOC-RTB TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                       QYWRTS-REQUEST-BLOCK
                                       QYWTBL-ARRAY
           IF NOT QYWRTS-TERMINATE
             SET QYWRTS-EXECUTE TO TRUE
           END-IF.
       QYWEXTERNAL-INITIALIZATION-X.
           EXIT.

      *-----------------------------------------------------------------
      * Take over the passed working-storage record
      *-----------------------------------------------------------------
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

      *-----------------------------------------------------------------
      * Run the application until no program transfer is pending
      *-----------------------------------------------------------------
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
               IF QYWRTS-IN-WSR-REC-PTR NOT = NULL
                 PERFORM QYWMOVE-TO-PWSR
               END-IF
               SET QYWRTS-EXECUTE TO TRUE
             END-IF
             PERFORM QYWPERFORM-APPLICATION
           END-PERFORM.
       QYWPROCESS-TIL-CONV-XFER-CLS-X.
           EXIT.

      *-----------------------------------------------------------------
      * Take over the transfer record of a DXFR
      *-----------------------------------------------------------------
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

      *-----------------------------------------------------------------
      * Keep the transfer record in the save area
      *-----------------------------------------------------------------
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

      *-----------------------------------------------------------------
      * Obtain the transfer-record save area
      *-----------------------------------------------------------------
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

      *-----------------------------------------------------------------
      * Free the transfer-record save area
      *-----------------------------------------------------------------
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

      *-----------------------------------------------------------------
      * Run the application or call the transfer target
      *-----------------------------------------------------------------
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

      *-----------------------------------------------------------------
      * Start the processes
      *-----------------------------------------------------------------
       QYWRUN-PROCESSES SECTION.
           SET QYWCTL-NOT-IN-QYWTERMINATE TO TRUE
           GO TO QYWBEGIN-PROCESSES.
       QYWRUN-PROCESSES-X.
           EXIT.

      *-----------------------------------------------------------------
      * Report the error that ends the run
      *-----------------------------------------------------------------
       QYWREPORT-ERRS-ON-TERMINATN SECTION.
           IF NOT QYWRTS-ROLLBACK-TAKEN
             SET QYWRTS-ROLLBACK-TAKEN TO TRUE
             MOVE QYWRTS-ROLLBACK TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
           END-IF
           MOVE 693 TO QYWCTL-RETURN-CODE.
       QYWREPORT-ERRS-ON-TERMINATN-X.
           EXIT.

      *-----------------------------------------------------------------
      * Resource clean-up
      *-----------------------------------------------------------------
       QYWRESRC-CLEANUP SECTION.
           SET QYWCTL-IN-QYWTERMINATE TO TRUE
           MOVE "QYWRESRC-CLEAN" TO QYWRTS-PRC-NAME
           IF QYWFILE-CUSTF-OPEN
             AND QYWFILE-CUSTF-OPEN-ID =
             QYWFILEX-CUSTF-OPEN-ID
             PERFORM QYWCLOSE-CUSTF-HARD
           END-IF
           IF QYWFILE-SERF-OPEN
             AND QYWFILE-SERF-OPEN-ID =
             QYWFILEX-SERF-OPEN-ID
             PERFORM QYWCLOSE-SERF-HARD
           END-IF
           IF QYWFILE-RELF-OPEN
             PERFORM QYWOPENXCB-RELF
             IF QYWFILE-RELF-OPEN-ID =
               QYWFILEX-RELF-OPEN-ID
               PERFORM QYWCLOSE-RELF-HARD
             END-IF
           END-IF
           IF QYWFILE-KEYF-OPEN
             PERFORM QYWOPENXCB-KEYF
             IF QYWFILE-KEYF-OPEN-ID =
               QYWFILEX-KEYF-OPEN-ID
               PERFORM QYWCLOSE-KEYF-HARD
             END-IF
           END-IF
           IF QYWFILE-TMPF-OPEN
             PERFORM QYWOPENXCB-TMPF
             IF QYWFILE-TMPF-OPEN-ID =
               QYWFILEX-TMPF-OPEN-ID
               PERFORM QYWCLOSE-TMPF-HARD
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

      *-----------------------------------------------------------------
      * Table clean-up
      *-----------------------------------------------------------------
       QYWRESRC-TABLE-CLEANUP SECTION.
           MOVE "QYWRESRC-TBL-CLEAN" TO QYWRTS-PRC-NAME
           PERFORM WITH TEST BEFORE
             VARYING QYWTBL-INDEX FROM 1 BY 1
             UNTIL QYWTBL-INDEX > QYWTBL-NO-OF-TABLES
             SET ADDRESS OF QYWRTB-CONTROL
               TO QYWLTB-RTBPTR(QYWTBL-INDEX)
             IF NOT (QYWLTB-NOT-REFERENCED(QYWTBL-INDEX))
               COMPUTE QYWRTB-USE-COUNT = QYWRTB-USE-COUNT - 1
             END-IF
             IF (QYWRTB-USE-COUNT = ZERO AND
                 NOT (QYWLTB-NOT-REFERENCED(QYWTBL-INDEX))) OR
                (QYWAPP-CALLER-PROFILE = NULL AND
                 QYWRTB-TCBPTR NOT = NULL)
               MOVE QYWRTS-RELS-TABLE TO QYWRTS-SVCS-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-REQUEST-BLOCK
                                     QYWLTB-CONTROL(QYWTBL-INDEX)
               IF QYWRTS-TERMINATE-ON-ERROR
                  AND QYWCTL-NOT-IN-QYWTERMINATE
                 GO TO QYWRESRC-TABLE-CLEANUP-X
               END-IF
             END-IF
             SET QYWLTB-NOT-REFERENCED(QYWTBL-INDEX) TO TRUE
           END-PERFORM.
       QYWRESRC-TABLE-CLEANUP-X.
           EXIT.

      *-----------------------------------------------------------------
      * End of program APP1
      *-----------------------------------------------------------------
