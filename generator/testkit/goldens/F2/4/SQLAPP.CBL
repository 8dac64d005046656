       IDENTIFICATION DIVISION.
       PROGRAM-ID.    SQLAPP.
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
      * TRACE(SQLERR,SQLIO)
      * USERID()
      * VALIDMIX(NO)
       INPUT-OUTPUT SECTION.

       DATA DIVISION.

       WORKING-STORAGE SECTION.
       01  QYWAPP-PROFILE SYNCHRONIZED.
           05  FILLER                  PIC X(8)
                                       VALUE "UQKRHAPP".
           05  QYWAPP-APPL-NAME        PIC X(8)
                                       VALUE "SQLAPP".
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
                                       VALUE +3.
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
                                       VALUE "Y".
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
           COPY UQK2HERR REPLACING ==SYNCHRONIZED== BY
            ==SYNCHRONIZED GLOBAL==.
           COPY UQKRHMNE.
           COPY UQKRHRRB REPLACING ==SYNCHRONIZED== BY
            ==SYNCHRONIZED GLOBAL==.
       01  QYWWORDS GLOBAL.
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
           COPY UQKRHWRK.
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
       01  QYWWS-QYWR-3-GP.
           02  QYWWS-ID                PIC X(8)
                                       VALUE "UQKASGWS".
           02  QYWWS-QYWR-3-LL         PIC S9(8) COMP
                                       VALUE +90.
           02  FILLER                  PIC X(2) VALUE SPACES.
           02  FILLER                  PIC X(18)
                                       VALUE "SQLWS".
           02  QYWR-3.
             05  QYWI-7                PIC S9(9) COMP.
             05  QYWI-8                PIC X(18).
             05  QYWI-9                PIC X(8).
             05  QYWI-10               PIC X(8).
             05  QYWI-11               PIC X(8).
             05  QYWI-12               PIC X(8).
             05  QYWI-13               PIC X(8).
           02  QYW-INIT-QYWR-3 REDEFINES QYWR-3.
             05  QYW-INIT-1            PIC S9(9) COMP.
             05  QYW-INIT-2            PIC A(18).
             05  QYW-INIT-3            PIC A(8).
             05  QYW-INIT-4            PIC A(8).
             05  QYW-INIT-5            PIC A(8).
             05  QYW-INIT-6            PIC A(8).
             05  QYW-INIT-7            PIC A(8).
           02  FILLER                  PIC X(4)
                                       VALUE "*END".
           EXEC SQL
             INCLUDE SQLCA
           END-EXEC.
           COPY UQKSHSQI.
       01  QYWSTA-QYWR-1-GP GLOBAL.
           02  QYWSTA-ID               PIC X(8)
                                       VALUE "UQKASGSR".
           02  QYWSTA-QYWR-1-LL        PIC S9(8) COMP
                                       VALUE +87.
           02  QYWSTA-QYWR-1-RC        PIC S9(2)
                                       VALUE 00.
             88  QYWSTA-QYWR-1-OK      VALUE 00.
             88  QYWSTA-QYWR-1-ERR     VALUES ARE
                                       -99 THRU -01
                                       01 THRU 99.
             88  QYWSTA-QYWR-1-SFT     VALUES ARE
                                       01 THRU 99.
             88  QYWSTA-QYWR-1-DED     VALUE -01.
             88  QYWSTA-QYWR-1-DUP     VALUE -05.
             88  QYWSTA-QYWR-1-EOF     VALUE 03 07.
             88  QYWSTA-QYWR-1-NRF     VALUE 04 07.
             88  QYWSTA-QYWR-1-UNQ     VALUE -05.
             88  QYWSTA-QYWR-1-HRD     VALUES ARE
                                       -99 THRU -01.
             88  QYWSTA-QYWR-1-FUL     VALUE -06.
             88  QYWSTA-QYWR-1-FNA     VALUE -07.
             88  QYWSTA-QYWR-1-FMT     VALUE -08.
             88  QYWSTA-QYWR-1-FNF     VALUE -09.
             88  QYWSTA-QYWR-1-LOK     VALUE -10.
           02  FILLER                  PIC X(18)
                                       VALUE "QYWR-1".
           02  QYWR-1.
             10  FILLER                PIC X(4).
             10  QYWI-1                PIC S9(9) COMP.
             10  FILLER                PIC X(4).
             10  QYWI-2                PIC S9(11)V9(2) COMP-3.
             10  FILLER                PIC X(4).
             10  QYWI-3                PIC X(30).
             10  FILLER                PIC X(4).
             10  QYWI-4                PIC X(2).
           02  QYWSQL-QYWR-1-H REDEFINES QYWR-1.
             10  FILLER                PIC X(4).
             10  QYWI-1                PIC S9(9) COMP.
             10  FILLER                PIC X(4).
             10  QYWI-2                PIC S9(11)V9(2) COMP-3.
             10  FILLER                PIC X(2).
             10  QYWI-3.
               49  QYWSQL-VAR-LENGTH   PIC S9(4) COMP.
               49  QYWSQL-VAR-DATA     PIC X(30).
             10  FILLER                PIC X(4).
             10  QYWI-4                PIC X(2).
           02  QYWSQL-QYWR-1-I REDEFINES QYWR-1.
             10  QYWI-1                PIC S9(4) COMP.
             10  FILLER-1.
               49  QYWSQL-VAR-LENGTH   PIC S9(4) COMP.
               49  QYWSQL-VAR-DATA     PIC S9(9) COMP.
             10  QYWI-2                PIC S9(4) COMP.
             10  FILLER-2.
               49  QYWSQL-VAR-LENGTH   PIC S9(4) COMP.
               49  QYWSQL-VAR-DATA     PIC S9(11)V9(2) COMP-3.
             10  QYWI-3                PIC S9(4) COMP.
             10  FILLER-3.
               49  QYWSQL-VAR-LENGTH   PIC S9(4) COMP.
               49  QYWSQL-VAR-DATA     PIC A(30).
             10  QYWI-4                PIC S9(4) COMP.
             10  FILLER-4.
               49  QYWSQL-VAR-LENGTH   PIC S9(4) COMP.
               49  QYWSQL-VAR-DATA     PIC A(2).
           02  FILLER                  PIC X(4)
                                       VALUE "*END".
       01  QYWSTA-QYWR-2-GP GLOBAL.
           02  QYWSTA-ID               PIC X(8)
                                       VALUE "UQKASGSR".
           02  QYWSTA-QYWR-2-LL        PIC S9(8) COMP
                                       VALUE +60.
           02  QYWSTA-QYWR-2-RC        PIC S9(2)
                                       VALUE 00.
             88  QYWSTA-QYWR-2-OK      VALUE 00.
             88  QYWSTA-QYWR-2-ERR     VALUES ARE
                                       -99 THRU -01
                                       01 THRU 99.
             88  QYWSTA-QYWR-2-SFT     VALUES ARE
                                       01 THRU 99.
             88  QYWSTA-QYWR-2-DED     VALUE -01.
             88  QYWSTA-QYWR-2-DUP     VALUE -05.
             88  QYWSTA-QYWR-2-EOF     VALUE 03 07.
             88  QYWSTA-QYWR-2-NRF     VALUE 04 07.
             88  QYWSTA-QYWR-2-UNQ     VALUE -05.
             88  QYWSTA-QYWR-2-HRD     VALUES ARE
                                       -99 THRU -01.
             88  QYWSTA-QYWR-2-FUL     VALUE -06.
             88  QYWSTA-QYWR-2-FNA     VALUE -07.
             88  QYWSTA-QYWR-2-FMT     VALUE -08.
             88  QYWSTA-QYWR-2-FNF     VALUE -09.
             88  QYWSTA-QYWR-2-LOK     VALUE -10.
           02  FILLER                  PIC X(18)
                                       VALUE "QYWR-2".
           02  QYWR-2.
             10  FILLER                PIC X(4).
             10  QYWI-5                PIC S9(9) COMP.
             10  FILLER                PIC X(4).
             10  QYWI-6                PIC X(20).
           02  QYWSQL-QYWR-2-H REDEFINES QYWR-2.
             10  FILLER                PIC X(4).
             10  QYWI-5                PIC S9(9) COMP.
             10  FILLER                PIC X(2).
             10  QYWI-6.
               49  QYWSQL-VAR-LENGTH   PIC S9(4) COMP.
               49  QYWSQL-VAR-DATA     PIC X(20).
           02  QYWSQL-QYWR-2-I REDEFINES QYWR-2.
             10  QYWI-5                PIC S9(4) COMP.
             10  FILLER-1.
               49  QYWSQL-VAR-LENGTH   PIC S9(4) COMP.
               49  QYWSQL-VAR-DATA     PIC S9(9) COMP.
             10  QYWI-6                PIC S9(4) COMP.
             10  FILLER-2.
               49  QYWSQL-VAR-LENGTH   PIC S9(4) COMP.
               49  QYWSQL-VAR-DATA     PIC A(20).
           02  FILLER                  PIC X(4)
                                       VALUE "*END".
       01  QYWSTATUS-PROCESS-RETURN-CODES.
           05  QYWSTA-QYWP-15-RC       PIC S9(2).
             88 QYWSTA-QYWP-15-OK      VALUE 00.
             88  QYWSTA-QYWP-15-ERR    VALUES ARE
                                       -99 THRU -01
                                       01 THRU 99.
             88  QYWSTA-QYWP-15-SFT    VALUES ARE
                                       01 THRU 99.
             88  QYWSTA-QYWP-15-DED    VALUE -01.
             88  QYWSTA-QYWP-15-NRF    VALUE 04.
             88  QYWSTA-QYWP-15-UNQ    VALUE -05.
             88  QYWSTA-QYWP-15-DUP    VALUE -05.
             88  QYWSTA-QYWP-15-HRD    VALUES ARE
                                       -99 THRU -01.
       01  QYWSQL-CONNECT.
           05  QYWSQL-SERVERNAME       PIC X(16)
                                       VALUE SPACES.
       01  QYWPRP-PREP-NEED-SWITCHES.
         05  QYWPRP-QYWP-12-SW         PIC X VALUE "Y".
           88  QYWPRP-QYWP-12-NEED     VALUE "Y".
           88  QYWPRP-QYWP-12-SKIP     VALUE "N".
         05  QYWPRP-QYWP-6-SW          PIC X VALUE "Y".
           88  QYWPRP-QYWP-6-NEED      VALUE "Y".
           88  QYWPRP-QYWP-6-SKIP      VALUE "N".
         05  QYWPRP-QYWP-9-SW          PIC X VALUE "Y".
           88  QYWPRP-QYWP-9-NEED      VALUE "Y".
           88  QYWPRP-QYWP-9-SKIP      VALUE "N".
         05  QYWPRP-QYWP-16-SW         PIC X VALUE "Y".
           88  QYWPRP-QYWP-16-NEED     VALUE "Y".
           88  QYWPRP-QYWP-16-SKIP     VALUE "N".
         05  QYWPRP-QYWP-4-SW          PIC X VALUE "Y".
           88  QYWPRP-QYWP-4-NEED      VALUE "Y".
           88  QYWPRP-QYWP-4-SKIP      VALUE "N".
       01  QYWTPL-QYWP-12-R.
           05  FILLER                  PIC X(2) VALUE X"0037".
           05  FILLER                  PIC X(12)
                                       VALUE "DELETE FROM ".
           05  FILLER                  PIC X(9)
                                       VALUE "ACCOUNTS ".
           05  FILLER                  PIC X(23)
                    VALUE "WHERE CURRENT OF QYW001".
           05  QYWTPL-QYWP-12-CRS PIC 9(3) VALUE 0.
           05  FILLER                  PIC X(8) VALUE "SQLAPP".
       01  QYWTPL-QYWP-12 REDEFINES QYWTPL-QYWP-12-R.
           49  QYWLL                   PIC S9(4) COMP.
           49  QYWDATA                 PIC X(55).
       01  QYWTPL-QYWP-6-R.
           05  FILLER                  PIC X(2) VALUE X"0057".
           05  FILLER                  PIC X(7)
                                       VALUE "SELECT ".
           05  FILLER                  PIC X(8)
                                       VALUE "ACCT_ID ".
           05  FILLER                  PIC X(2)
                                       VALUE ", ".
           05  FILLER                  PIC X(8)
                                       VALUE "BALANCE ".
           05  FILLER                  PIC X(5)
                                       VALUE "FROM ".
           05  FILLER                  PIC X(9)
                                       VALUE "ACCOUNTS ".
           05  FILLER                  PIC X(6)
                                       VALUE "WHERE ".
           05  FILLER                  PIC X(8)
                                       VALUE "BALANCE ".
           05  FILLER                  PIC X(2)
                                       VALUE "> ".
           05  QYWTPL-QYWP-6-V3
                                       PIC -9(11).9(2)
                                       USAGE DISPLAY.
           05  FILLER                  PIC X VALUE SPACE.
           05  FILLER                  PIC X(4)
                                       VALUE "AND ".
           05  FILLER                  PIC X(5)
                                       VALUE "CODE ".
           05  FILLER                  PIC X(2)
                                       VALUE "= ".
           05  FILLER                  PIC X(5)
                                       VALUE "'A1' ".
       01  QYWTPL-QYWP-6 REDEFINES QYWTPL-QYWP-6-R.
           49  QYWLL                   PIC S9(4) COMP.
           49  QYWDATA                 PIC X(87).
       01  QYWTPL-QYWP-9-R.
           05  FILLER                  PIC X(2) VALUE X"0058".
           05  FILLER                  PIC X(7)
                                       VALUE "SELECT ".
           05  FILLER                  PIC X(8)
                                       VALUE "ACCT_ID ".
           05  FILLER                  PIC X(2)
                                       VALUE ", ".
           05  FILLER                  PIC X(8)
                                       VALUE "BALANCE ".
           05  FILLER                  PIC X(5)
                                       VALUE "FROM ".
           05  FILLER                  PIC X(9)
                                       VALUE "ACCOUNTS ".
           05  FILLER                  PIC X(6)
                                       VALUE "WHERE ".
           05  FILLER                  PIC X(8)
                                       VALUE "ACCT_ID ".
           05  FILLER                  PIC X(2)
                                       VALUE "= ".
           05  QYWTPL-QYWP-9-V3
                                       PIC -9(9)
                                       USAGE DISPLAY.
           05  FILLER                  PIC X VALUE SPACE.
           05  FILLER                  PIC X(14)
                                       VALUE "FOR UPDATE OF ".
           05  FILLER                  PIC X(8)
                                       VALUE "BALANCE ".
       01  QYWTPL-QYWP-9 REDEFINES QYWTPL-QYWP-9-R.
           49  QYWLL                   PIC S9(4) COMP.
           49  QYWDATA                 PIC X(88).
       01  QYWTPL-QYWP-16-R.
           05  FILLER                  PIC X(2) VALUE X"0046".
           05  FILLER                  PIC X(12)
                                       VALUE "INSERT INTO ".
           05  QYWTPL-QYWP-16-V3       PIC X(18).
           05  FILLER                  PIC X VALUE SPACE.
           05  FILLER                  PIC X(2)
                                       VALUE "( ".
           05  FILLER                  PIC X(7)
                                       VALUE "DYN_ID ".
           05  FILLER                  PIC X(2)
                                       VALUE ", ".
           05  FILLER                  PIC X(9)
                                       VALUE "DYN_TEXT ".
           05  FILLER                  PIC X(2)
                                       VALUE ") ".
           05  FILLER                  PIC X(7)
                                       VALUE "VALUES ".
           05  FILLER                  PIC X(2)
                                       VALUE "( ".
           05  FILLER                  PIC X(2)
                                       VALUE "? ".
           05  FILLER                  PIC X(2)
                                       VALUE ", ".
           05  FILLER                  PIC X(2)
                                       VALUE "? ".
           05  FILLER                  PIC X(2)
                                       VALUE ") ".
       01  QYWTPL-QYWP-16 REDEFINES QYWTPL-QYWP-16-R.
           49  QYWLL                   PIC S9(4) COMP.
           49  QYWDATA                 PIC X(70).
       01  QYWTPL-QYWP-4-R.
           05  FILLER                  PIC X(2) VALUE X"0039".
           05  FILLER                  PIC X(7)
                                       VALUE "SELECT ".
           05  FILLER                  PIC X(9)
                                       VALUE "DYN_TEXT ".
           05  FILLER                  PIC X(5)
                                       VALUE "FROM ".
           05  QYWTPL-QYWP-4-V3        PIC X(18).
           05  FILLER                  PIC X VALUE SPACE.
           05  FILLER                  PIC X(6)
                                       VALUE "WHERE ".
           05  FILLER                  PIC X(7)
                                       VALUE "DYN_ID ".
           05  FILLER                  PIC X(2)
                                       VALUE "= ".
           05  FILLER                  PIC X(2)
                                       VALUE "? ".
       01  QYWTPL-QYWP-4 REDEFINES QYWTPL-QYWP-4-R.
           49  QYWLL                   PIC S9(4) COMP.
           49  QYWDATA                 PIC X(57).
       LINKAGE SECTION.

           COPY UQKRHIOE.
           COPY UQKRHIOP.

       01  QYWCTL-IO-AREA.
           05  QYWCTL-IO-DATA          PIC X(32767).
           COPY UQKRHRSC.
           COPY UQKRHSCB.
           EXEC SQL
             DECLARE QYW001001SQLAPP CURSOR
               FOR
               SELECT
                 ACCT_ID , BALANCE , NAME 
               FROM
                 ACCOUNTS 
           WHERE ACCT_ID =
            :QYWSQL-QYWR-1-H.QYWI-1:QYWSQL-QYWR-1-I.QYWI-1
                 ORDER BY ACCT_ID 
           END-EXEC.

           EXEC SQL
             DECLARE QYW001002SQLAPP CURSOR
               FOR
               SELECT
                 ACCT_ID , NAME 
               FROM
                 ACCOUNTS 
                 WHERE ACCT_ID > :QYWR-3.QYWI-7 
                 ORDER BY ACCT_ID 
           END-EXEC.

           EXEC SQL
             DECLARE QYW001003SQLAPP CURSOR
               WITH HOLD
               FOR QYWSTSQLAPP6
           END-EXEC.

           EXEC SQL
             DECLARE QYW001004SQLAPP CURSOR
               FOR
               SELECT
                 ACCT_ID , CODE 
               FROM
                 ACCOUNTS 
           WHERE CODE = :QYWSQL-QYWR-1-H.QYWI-4:QYWSQL-QYWR-1-I.QYWI-4
               FOR UPDATE OF
                 CODE 
           END-EXEC.

           EXEC SQL
             DECLARE QYW001005SQLAPP CURSOR
               FOR QYWSTSQLAPP9
           END-EXEC.

           EXEC SQL
             DECLARE QYW001006SQLAPP CURSOR
               FOR
               SELECT
                 NAME , BALANCE 
               FROM
                 ACCOUNTS 
           WHERE ACCT_ID =
            :QYWSQL-QYWR-1-H.QYWI-1:QYWSQL-QYWR-1-I.QYWI-1
               FOR UPDATE OF
                 NAME , BALANCE 
           END-EXEC.

           EXEC SQL
             DECLARE QYW002001SQLAPP CURSOR
               FOR QYWSTSQLAPP4
           END-EXEC.

       01  QYWCRS-CURSOR-BLOCKS.
           02  QYWCRS-ID               PIC X(8).
           02  QYWCRS-CNT              PIC S9(4) COMP.
           02  QYWPRP-PREP-STATUS      PIC X(4).
             88  QYWPRP-PREP-DESTROYED     VALUE SPACES.
             88  QYWPRP-PREP-NOT-DESTROYED VALUE "PREP".
           02  FILLER                  PIC X(2).
           02  QYWCRS-QYWR-1-CB.
             05  QYWCRS-QYWR-1-TYP     PIC X(4).
               88  QYWCRS-QYWR-1-SETI  VALUE "SETI".
               88  QYWCRS-QYWR-1-SETU  VALUE "SETU".
               88  QYWCRS-QYWR-1-SIWH  VALUE "SIWH".
               88  QYWCRS-QYWR-1-SUWH  VALUE "SUWH".
               88  QYWCRS-QYWR-1-UPDT  VALUE "UPDT".
               88  QYWCRS-QYWR-1-INQU  VALUE "INQU".
             05  QYWCRS-QYWR-1-ID      PIC S9(4) COMP.
               88  QYWCRS-QYWR-1-CLOS  VALUE 0.
           02  QYWCRS-QYWR-2-CB.
             05  QYWCRS-QYWR-2-TYP     PIC X(4).
               88  QYWCRS-QYWR-2-SETI  VALUE "SETI".
               88  QYWCRS-QYWR-2-SETU  VALUE "SETU".
               88  QYWCRS-QYWR-2-SIWH  VALUE "SIWH".
               88  QYWCRS-QYWR-2-SUWH  VALUE "SUWH".
               88  QYWCRS-QYWR-2-UPDT  VALUE "UPDT".
               88  QYWCRS-QYWR-2-INQU  VALUE "INQU".
             05  QYWCRS-QYWR-2-ID      PIC S9(4) COMP.
               88  QYWCRS-QYWR-2-CLOS  VALUE 0.
       PROCEDURE DIVISION.
       QYWMAIN-PROCESS SECTION.
           PERFORM QYWCONTROL
           GOBACK.

       QYWBEGIN-PROCESSES SECTION.
           CONTINUE.

       QYWSQL-PROCESS-BYPASS SECTION.
           GO TO QYWP-17.
       QYWSQL-PROCESS-BYPASS-X.
           EXIT.

       QYWCLOSCU-QYWR-1 SECTION.
           MOVE SPACES TO QYWCRS-QYWR-1-TYP
           IF QYWCRS-QYWR-1-CLOS
             GO TO QYWCLOSCU-QYWR-1-X
           END-IF
           IF QYWCRS-QYWR-1-ID = 1
             EXEC SQL
               CLOSE QYW001001SQLAPP
             END-EXEC
           END-IF
           IF QYWCRS-QYWR-1-ID = 2
             EXEC SQL
               CLOSE QYW001002SQLAPP
             END-EXEC
           END-IF
           IF QYWCRS-QYWR-1-ID = 3
             EXEC SQL
               CLOSE QYW001003SQLAPP
             END-EXEC
           END-IF
           IF QYWCRS-QYWR-1-ID = 4
             EXEC SQL
               CLOSE QYW001004SQLAPP
             END-EXEC
           END-IF
           IF QYWCRS-QYWR-1-ID = 5
             EXEC SQL
               CLOSE QYW001005SQLAPP
             END-EXEC
           END-IF
           IF QYWCRS-QYWR-1-ID = 6
             EXEC SQL
               CLOSE QYW001006SQLAPP
             END-EXEC
           END-IF
           SET QYWCRS-QYWR-1-CLOS TO TRUE
           MOVE "CLOSE" TO QYWRTS-SQL-COMMAND
           PERFORM QYWSQL-ERROR-ROUTINE
           IF QYWRTS-PRC-OPT = "CLOSE"
             OR (SQLCODE NOT = 0 AND QYWSQCOD = 0)
             MOVE SQLCA TO QYWSQLCA
             MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-QYWR-1-RC
           END-IF.
        QYWCLOSCU-QYWR-1-X.
           EXIT.
       QYWCLOSCU-QYWR-2 SECTION.
           MOVE SPACES TO QYWCRS-QYWR-2-TYP
           IF QYWCRS-QYWR-2-CLOS
             GO TO QYWCLOSCU-QYWR-2-X
           END-IF
           IF QYWCRS-QYWR-2-ID = 1
             EXEC SQL
               CLOSE QYW002001SQLAPP
             END-EXEC
           END-IF
           SET QYWCRS-QYWR-2-CLOS TO TRUE
           MOVE "CLOSE" TO QYWRTS-SQL-COMMAND
           PERFORM QYWSQL-ERROR-ROUTINE
           IF QYWRTS-PRC-OPT = "CLOSE"
             OR (SQLCODE NOT = 0 AND QYWSQCOD = 0)
             MOVE SQLCA TO QYWSQLCA
             MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-QYWR-2-RC
           END-IF.
        QYWCLOSCU-QYWR-2-X.
           EXIT.
       QYWPRP-RESET-ALL-PREPARES SECTION.
           MOVE ALL "Y" TO QYWPRP-PREP-NEED-SWITCHES
           SET QYWPRP-PREP-NOT-DESTROYED TO TRUE.
       QYWPRP-RESET-ALL-PREPARES-X.
           EXIT.
       QYWADD-QYWP-1 SECTION.
           MOVE "ACCT-ADD" TO QYWRTS-PRC-NAME
           MOVE "ADD" TO QYWRTS-PRC-OPT
           MOVE "SQLROW" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-QYWR-1-RC
           MOVE LENGTH OF QYWSQL-VAR-DATA OF QYWI-3 OF  QYWSQL-QYWR-1-H
            TO QYWRTS-SQI-CHARS
           MOVE "C" TO QYWRTS-SQI-TYPE
           MOVE QYWRTS-LEN-SQL-ITEM TO QYWRTS-SQI-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-SQI-REQUEST-BLOCK
                                 QYWI-3 OF  QYWSQL-QYWR-1-H
           EXEC SQL
             INSERT INTO
               ACCOUNTS 
                (ACCT_ID , BALANCE , NAME , CODE ) 
             VALUES
           (:QYWSQL-QYWR-1-H.QYWI-1:QYWSQL-QYWR-1-I.QYWI-1 ,
           :QYWSQL-QYWR-1-H.QYWI-2:QYWSQL-QYWR-1-I.QYWI-2 ,
           :QYWSQL-QYWR-1-H.QYWI-3:QYWSQL-QYWR-1-I.QYWI-3 ,
            :QYWSQL-QYWR-1-H.QYWI-4:QYWSQL-QYWR-1-I.QYWI-4 )
           END-EXEC
           MOVE "INSERT" TO QYWRTS-SQL-COMMAND
           PERFORM QYWSQL-ERROR-ROUTINE
           MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-QYWR-1-RC
           CONTINUE.
       QYWADD-QYWP-1-ERR.
           IF QYWSTA-QYWR-1-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWADD-QYWP-1-X.
           EXIT.

       QYWCLOS-QYWP-13 SECTION.
           MOVE "ACCT-CLOSE" TO QYWRTS-PRC-NAME
           MOVE "CLOSE" TO QYWRTS-PRC-OPT
           MOVE "SQLROW" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-QYWR-1-RC
           PERFORM QYWCLOSCU-QYWR-1
           IF QYWSTA-QYWR-1-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWCLOS-QYWP-13-X.
           EXIT.

       QYWSQLE-QYWP-15 SECTION.
           MOVE "ACCT-COMMIT" TO QYWRTS-PRC-NAME
           MOVE "SQLEXEC" TO QYWRTS-PRC-OPT
           MOVE SPACES TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-QYWP-15-RC
           EXEC SQL
           UPDATE ACCOUNTS SET CODE = 'X' WHERE ACCT_ID = :QYWR-3.QYWI-7
           END-EXEC
           MOVE "SQLEXEC" TO QYWRTS-SQL-COMMAND
           PERFORM QYWSQL-ERROR-ROUTINE
           MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-QYWP-15-RC.
       QYWSQL-QYWP-15-ERR.
           IF QYWSTA-QYWP-15-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWSQLE-QYWP-15-X.
           EXIT.

       QYWDELT-QYWP-12 SECTION.
           MOVE "ACCT-DEL" TO QYWRTS-PRC-NAME
           MOVE "DELETE" TO QYWRTS-PRC-OPT
           MOVE "SQLROW" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-QYWR-1-RC
           IF QYWCRS-QYWR-1-CLOS
             OR QYWCRS-QYWR-1-SETI
             OR QYWCRS-QYWR-1-SIWH
             MOVE 0086 TO QYWRTS-ERROR-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                             QYWRTS-ERROR-REQUEST-BLOCK
             GO TO QYWTERMINATE
           END-IF
           IF QYWCRS-QYWR-1-ID = 5
             IF QYWPRP-PREP-DESTROYED
               PERFORM QYWPRP-RESET-ALL-PREPARES
             END-IF
             IF QYWCRS-QYWR-1-ID NOT = QYWTPL-QYWP-12-CRS
               SET QYWPRP-QYWP-12-NEED TO TRUE
               MOVE QYWCRS-QYWR-1-ID TO QYWTPL-QYWP-12-CRS
             END-IF
             IF QYWPRP-QYWP-12-NEED
               EXEC SQL
                 PREPARE QYWSTSQLAPP12
                 FROM :QYWTPL-QYWP-12
               END-EXEC
               MOVE "PREPARE" TO QYWRTS-SQL-COMMAND
               PERFORM QYWSQL-ERROR-ROUTINE
               MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-QYWR-1-RC
               IF QYWSTA-QYWR-1-HRD
                   GO TO QYWDEL-QYWP-12-ERR
               END-IF
               SET QYWPRP-QYWP-12-SKIP TO TRUE
             END-IF
             EXEC SQL
               EXECUTE QYWSTSQLAPP12
             END-EXEC
           END-IF
           IF QYWCRS-QYWR-1-ID = 4
             EXEC SQL
               DELETE FROM
                 ACCOUNTS 
               WHERE CURRENT OF QYW001004SQLAPP
             END-EXEC
           END-IF
           IF QYWCRS-QYWR-1-ID = 6
             EXEC SQL
               DELETE FROM
                 ACCOUNTS 
               WHERE CURRENT OF QYW001006SQLAPP
             END-EXEC
           END-IF
           MOVE "DELETE" TO QYWRTS-SQL-COMMAND
           PERFORM QYWSQL-ERROR-ROUTINE
           MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-QYWR-1-RC
           IF QYWCRS-QYWR-1-UPDT
             PERFORM QYWCLOSCU-QYWR-1
           END-IF.
       QYWDEL-QYWP-12-ERR.
           IF QYWSTA-QYWR-1-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWDELT-QYWP-12-X.
           EXIT.

       QYWSQLE-QYWP-14 SECTION.
           MOVE "ACCT-EXEC" TO QYWRTS-PRC-NAME
           MOVE "SQLEXEC" TO QYWRTS-PRC-OPT
           MOVE "SQLROW" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-QYWR-1-RC
           EXEC SQL
           UPDATE ACCOUNTS SET BALANCE = 0 WHERE ACCT_ID =
            :QYWSQL-QYWR-1-H.QYWI-1:QYWSQL-QYWR-1-I.QYWI-1
           END-EXEC
           MOVE "SQLEXEC" TO QYWRTS-SQL-COMMAND
           PERFORM QYWSQL-ERROR-ROUTINE
           MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-QYWR-1-RC.
       QYWSQL-QYWP-14-ERR.
           IF QYWSTA-QYWR-1-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWSQLE-QYWP-14-X.
           EXIT.

       QYWINQU-QYWP-2 SECTION.
           MOVE "ACCT-INQ" TO QYWRTS-PRC-NAME
           MOVE "INQUIRY" TO QYWRTS-PRC-OPT
           MOVE "SQLROW" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-QYWR-1-RC
           IF NOT QYWCRS-QYWR-1-CLOS
             PERFORM QYWCLOSCU-QYWR-1
             IF QYWSTA-QYWR-1-HRD
               GO TO QYWINQ-QYWP-2-ERR
             END-IF
           END-IF
           EXEC SQL
             OPEN QYW001001SQLAPP
           END-EXEC
           MOVE "OPEN" TO QYWRTS-SQL-COMMAND
           PERFORM QYWSQL-ERROR-ROUTINE
           MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-QYWR-1-RC
           IF QYWSTA-QYWR-1-HRD
             OR QYWSTA-QYWR-1-NRF
             GO TO QYWINQ-QYWP-2-ERR
           END-IF
           MOVE 1 TO QYWCRS-QYWR-1-ID
           MOVE "INQU" TO QYWCRS-QYWR-1-TYP
           EXEC SQL
             FETCH QYW001001SQLAPP
             INTO
           :QYWSQL-QYWR-1-H.QYWI-1:QYWSQL-QYWR-1-I.QYWI-1 ,
           :QYWSQL-QYWR-1-H.QYWI-2:QYWSQL-QYWR-1-I.QYWI-2 ,
            :QYWSQL-QYWR-1-H.QYWI-3:QYWSQL-QYWR-1-I.QYWI-3
           END-EXEC
           MOVE "FETCH" TO QYWRTS-SQL-COMMAND
           PERFORM QYWSQL-ERROR-ROUTINE
           MOVE QYWRTS-SQLERR-STATUS
             TO QYWSTA-QYWR-1-RC
           PERFORM QYWCLOSCU-QYWR-1.
           IF QYWSTA-QYWR-1-HRD
             OR QYWSTA-QYWR-1-NRF
             GO TO QYWINQ-QYWP-2-ERR
           END-IF.
           IF QYWI-1 OF QYWSQL-QYWR-1-I NEGATIVE
             MOVE ZERO TO QYWI-1 OF QYWR-1
           END-IF
           IF QYWI-2 OF QYWSQL-QYWR-1-I NEGATIVE
             MOVE ZERO TO QYWI-2 OF QYWR-1
           END-IF
           IF QYWI-3 OF QYWSQL-QYWR-1-I NEGATIVE
             MOVE SPACES TO QYWI-3 OF QYWR-1
           ELSE
           MOVE LENGTH OF QYWSQL-VAR-DATA OF QYWI-3 OF  QYWSQL-QYWR-1-H
               TO QYWRTS-SQI-CHARS
             MOVE "C" TO QYWRTS-SQI-TYPE
             MOVE QYWRTS-PAD-SQL-ITEM TO QYWRTS-SQI-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-SQI-REQUEST-BLOCK
                                   QYWI-3 OF  QYWSQL-QYWR-1-H
           END-IF
           CONTINUE.
       QYWINQ-QYWP-2-ERR.
           IF QYWSTA-QYWR-1-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWINQU-QYWP-2-X.
           EXIT.

       QYWINQU-QYWP-3 SECTION.
           MOVE "ACCT-INQ1" TO QYWRTS-PRC-NAME
           MOVE "INQUIRY" TO QYWRTS-PRC-OPT
           MOVE "SQLROW" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-QYWR-1-RC
           EXEC SQL
             SELECT
               NAME , CODE 
             INTO
           :QYWSQL-QYWR-1-H.QYWI-3:QYWSQL-QYWR-1-I.QYWI-3 ,
            :QYWSQL-QYWR-1-H.QYWI-4:QYWSQL-QYWR-1-I.QYWI-4
             FROM
               ACCOUNTS 
           WHERE ACCT_ID =
            :QYWSQL-QYWR-1-H.QYWI-1:QYWSQL-QYWR-1-I.QYWI-1
           END-EXEC
           MOVE "SELECT" TO QYWRTS-SQL-COMMAND
           PERFORM QYWSQL-ERROR-ROUTINE
           MOVE QYWRTS-SQLERR-STATUS
             TO QYWSTA-QYWR-1-RC
           IF QYWSTA-QYWR-1-HRD
             OR QYWSTA-QYWR-1-NRF
             GO TO QYWINQ-QYWP-3-ERR
           END-IF
           IF QYWI-3 OF QYWSQL-QYWR-1-I NEGATIVE
             MOVE SPACES TO QYWI-3 OF QYWR-1
           ELSE
           MOVE LENGTH OF QYWSQL-VAR-DATA OF QYWI-3 OF  QYWSQL-QYWR-1-H
               TO QYWRTS-SQI-CHARS
             MOVE "C" TO QYWRTS-SQI-TYPE
             MOVE QYWRTS-PAD-SQL-ITEM TO QYWRTS-SQI-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-SQI-REQUEST-BLOCK
                                   QYWI-3 OF  QYWSQL-QYWR-1-H
           END-IF
           IF QYWI-4 OF QYWSQL-QYWR-1-I NEGATIVE
             MOVE SPACES TO QYWI-4 OF QYWR-1
           END-IF
           CONTINUE.
       QYWINQ-QYWP-3-ERR.
           IF QYWSTA-QYWR-1-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWINQU-QYWP-3-X.
           EXIT.

       QYWREPL-QYWP-11 SECTION.
           MOVE "ACCT-REP" TO QYWRTS-PRC-NAME
           MOVE "REPLACE" TO QYWRTS-PRC-OPT
           MOVE "SQLROW" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-QYWR-1-RC
           IF QYWCRS-QYWR-1-CLOS
             OR QYWCRS-QYWR-1-SETI
             OR QYWCRS-QYWR-1-SIWH
             OR QYWCRS-QYWR-1-ID NOT = 4
             MOVE 0086 TO QYWRTS-ERROR-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-ERROR-REQUEST-BLOCK
             GO TO QYWTERMINATE
           END-IF
           IF QYWCRS-QYWR-1-ID = 4
             EXEC SQL
               UPDATE
                 ACCOUNTS 
               SET
                 CODE = :QYWSQL-QYWR-1-H.QYWI-4:QYWSQL-QYWR-1-I.QYWI-4 
               WHERE CURRENT OF QYW001004SQLAPP
             END-EXEC
           END-IF
           MOVE "UPDATE" TO QYWRTS-SQL-COMMAND
           PERFORM QYWSQL-ERROR-ROUTINE
           MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-QYWR-1-RC
           IF QYWCRS-QYWR-1-UPDT
             PERFORM QYWCLOSCU-QYWR-1
           END-IF.
       QYWREPL-QYWP-11-ERR.
           IF QYWSTA-QYWR-1-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWREPL-QYWP-11-X.
           EXIT.

       QYWSCAN-QYWP-7 SECTION.
           MOVE "ACCT-SCAN" TO QYWRTS-PRC-NAME
           MOVE "SCAN" TO QYWRTS-PRC-OPT
           MOVE "SQLROW" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-QYWR-1-RC
           IF QYWCRS-QYWR-1-ID NOT = 2
           AND QYWCRS-QYWR-1-ID NOT = 3
           AND QYWCRS-QYWR-1-ID NOT = 4
           AND QYWCRS-QYWR-1-ID NOT = 5
             MOVE 0086 TO QYWRTS-ERROR-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-ERROR-REQUEST-BLOCK
             GO TO QYWTERMINATE
           END-IF
           IF QYWCRS-QYWR-1-ID = 2
             EXEC SQL
               FETCH QYW001002SQLAPP
               INTO
           :QYWSQL-QYWR-1-H.QYWI-1:QYWSQL-QYWR-1-I.QYWI-1 ,
            :QYWSQL-QYWR-1-H.QYWI-3:QYWSQL-QYWR-1-I.QYWI-3
             END-EXEC
             MOVE "FETCH" TO QYWRTS-SQL-COMMAND
             PERFORM QYWSQL-ERROR-ROUTINE
             MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-QYWR-1-RC
             IF QYWSTA-QYWR-1-HRD OR
                QYWSTA-QYWR-1-NRF
               PERFORM QYWCLOSCU-QYWR-1
               GO TO QYWSCAN-QYWP-7-ERR
             END-IF
             IF QYWI-1 OF QYWSQL-QYWR-1-I NEGATIVE
               MOVE ZERO TO QYWI-1 OF QYWR-1
             END-IF
             IF QYWI-3 OF QYWSQL-QYWR-1-I NEGATIVE
               MOVE SPACES TO QYWI-3 OF QYWR-1
             ELSE
           MOVE LENGTH OF QYWSQL-VAR-DATA OF QYWI-3 OF  QYWSQL-QYWR-1-H
                 TO QYWRTS-SQI-CHARS
               MOVE "C" TO QYWRTS-SQI-TYPE
               MOVE QYWRTS-PAD-SQL-ITEM TO QYWRTS-SQI-SVCS-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-SQI-REQUEST-BLOCK
                                     QYWI-3 OF  QYWSQL-QYWR-1-H
             END-IF
           END-IF
           IF QYWCRS-QYWR-1-ID = 3
             EXEC SQL
               FETCH QYW001003SQLAPP
               INTO
           :QYWSQL-QYWR-1-H.QYWI-1:QYWSQL-QYWR-1-I.QYWI-1 ,
            :QYWSQL-QYWR-1-H.QYWI-2:QYWSQL-QYWR-1-I.QYWI-2
             END-EXEC
             MOVE "FETCH" TO QYWRTS-SQL-COMMAND
             PERFORM QYWSQL-ERROR-ROUTINE
             MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-QYWR-1-RC
             IF QYWSTA-QYWR-1-HRD OR
                QYWSTA-QYWR-1-NRF
               PERFORM QYWCLOSCU-QYWR-1
               GO TO QYWSCAN-QYWP-7-ERR
             END-IF
             IF QYWI-1 OF QYWSQL-QYWR-1-I NEGATIVE
               MOVE ZERO TO QYWI-1 OF QYWR-1
             END-IF
             IF QYWI-2 OF QYWSQL-QYWR-1-I NEGATIVE
               MOVE ZERO TO QYWI-2 OF QYWR-1
             END-IF
           END-IF
           IF QYWCRS-QYWR-1-ID = 4
             EXEC SQL
               FETCH QYW001004SQLAPP
               INTO
           :QYWSQL-QYWR-1-H.QYWI-1:QYWSQL-QYWR-1-I.QYWI-1 ,
            :QYWSQL-QYWR-1-H.QYWI-4:QYWSQL-QYWR-1-I.QYWI-4
             END-EXEC
             MOVE "FETCH" TO QYWRTS-SQL-COMMAND
             PERFORM QYWSQL-ERROR-ROUTINE
             MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-QYWR-1-RC
             IF QYWSTA-QYWR-1-HRD OR
                QYWSTA-QYWR-1-NRF
               PERFORM QYWCLOSCU-QYWR-1
               GO TO QYWSCAN-QYWP-7-ERR
             END-IF
             IF QYWI-1 OF QYWSQL-QYWR-1-I NEGATIVE
               MOVE ZERO TO QYWI-1 OF QYWR-1
             END-IF
             IF QYWI-4 OF QYWSQL-QYWR-1-I NEGATIVE
               MOVE SPACES TO QYWI-4 OF QYWR-1
             END-IF
           END-IF
           IF QYWCRS-QYWR-1-ID = 5
             EXEC SQL
               FETCH QYW001005SQLAPP
               INTO
           :QYWSQL-QYWR-1-H.QYWI-1:QYWSQL-QYWR-1-I.QYWI-1 ,
            :QYWSQL-QYWR-1-H.QYWI-2:QYWSQL-QYWR-1-I.QYWI-2
             END-EXEC
             MOVE "FETCH" TO QYWRTS-SQL-COMMAND
             PERFORM QYWSQL-ERROR-ROUTINE
             MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-QYWR-1-RC
             IF QYWSTA-QYWR-1-HRD OR
                QYWSTA-QYWR-1-NRF
               PERFORM QYWCLOSCU-QYWR-1
               GO TO QYWSCAN-QYWP-7-ERR
             END-IF
             IF QYWI-1 OF QYWSQL-QYWR-1-I NEGATIVE
               MOVE ZERO TO QYWI-1 OF QYWR-1
             END-IF
             IF QYWI-2 OF QYWSQL-QYWR-1-I NEGATIVE
               MOVE ZERO TO QYWI-2 OF QYWR-1
             END-IF
           END-IF
           CONTINUE.
       QYWSCAN-QYWP-7-ERR.
           IF QYWSTA-QYWR-1-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWSCAN-QYWP-7-X.
           EXIT.

       QYWSETI-QYWP-5 SECTION.
           MOVE "ACCT-SETI" TO QYWRTS-PRC-NAME
           MOVE "SETINQ" TO QYWRTS-PRC-OPT
           MOVE "SQLROW" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-QYWR-1-RC
           IF NOT QYWCRS-QYWR-1-CLOS
             PERFORM QYWCLOSCU-QYWR-1
             IF QYWSTA-QYWR-1-HRD
               GO TO QYWSETI-QYWP-5-ERR
             END-IF
           END-IF
           EXEC SQL
             OPEN QYW001002SQLAPP
           END-EXEC
           MOVE "OPEN" TO QYWRTS-SQL-COMMAND
           PERFORM QYWSQL-ERROR-ROUTINE
           MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-QYWR-1-RC
           IF QYWSTA-QYWR-1-HRD
             OR QYWSTA-QYWR-1-NRF
             GO TO QYWSETI-QYWP-5-ERR
           END-IF
           MOVE 2 TO QYWCRS-QYWR-1-ID
           MOVE "SETI" TO QYWCRS-QYWR-1-TYP.
       QYWSETI-QYWP-5-ERR.
           IF QYWSTA-QYWR-1-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWSETI-QYWP-5-X.
           EXIT.

       QYWSETI-QYWP-6 SECTION.
           MOVE "ACCT-SETID" TO QYWRTS-PRC-NAME
           MOVE "SETINQ" TO QYWRTS-PRC-OPT
           MOVE "SQLROW" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-QYWR-1-RC
           IF NOT QYWCRS-QYWR-1-CLOS
             PERFORM QYWCLOSCU-QYWR-1
             IF QYWSTA-QYWR-1-HRD
               GO TO QYWSETI-QYWP-6-ERR
             END-IF
           END-IF
           MOVE QYWI-2 OF QYWR-1 TO QYWTPL-QYWP-6-V3
           EXEC SQL
             PREPARE QYWSTSQLAPP6
             FROM :QYWTPL-QYWP-6
           END-EXEC
           MOVE "PREPARE" TO QYWRTS-SQL-COMMAND
           PERFORM QYWSQL-ERROR-ROUTINE
           MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-QYWR-1-RC
           IF QYWSTA-QYWR-1-HRD
             GO TO QYWSETI-QYWP-6-ERR
           END-IF
           EXEC SQL
             OPEN QYW001003SQLAPP
           END-EXEC
           MOVE "OPEN" TO QYWRTS-SQL-COMMAND
           PERFORM QYWSQL-ERROR-ROUTINE
           MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-QYWR-1-RC
           IF QYWSTA-QYWR-1-HRD
             OR QYWSTA-QYWR-1-NRF
             GO TO QYWSETI-QYWP-6-ERR
           END-IF
           MOVE 3 TO QYWCRS-QYWR-1-ID
           MOVE "SIWH" TO QYWCRS-QYWR-1-TYP.
       QYWSETI-QYWP-6-ERR.
           IF QYWSTA-QYWR-1-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWSETI-QYWP-6-X.
           EXIT.

       QYWSETU-QYWP-8 SECTION.
           MOVE "ACCT-SETU" TO QYWRTS-PRC-NAME
           MOVE "SETUPD" TO QYWRTS-PRC-OPT
           MOVE "SQLROW" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-QYWR-1-RC
           IF NOT QYWCRS-QYWR-1-CLOS
             PERFORM QYWCLOSCU-QYWR-1
             IF QYWSTA-QYWR-1-HRD
               GO TO QYWSETU-QYWP-8-ERR
             END-IF
           END-IF
           EXEC SQL
             OPEN QYW001004SQLAPP
           END-EXEC
           MOVE "OPEN" TO QYWRTS-SQL-COMMAND
           PERFORM QYWSQL-ERROR-ROUTINE
           MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-QYWR-1-RC
           IF QYWSTA-QYWR-1-HRD OR QYWSTA-QYWR-1-NRF
             GO TO QYWSETU-QYWP-8-ERR
           END-IF
           MOVE 4 TO QYWCRS-QYWR-1-ID
           MOVE "SETU" TO QYWCRS-QYWR-1-TYP.
       QYWSETU-QYWP-8-ERR.
           IF QYWSTA-QYWR-1-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWSETU-QYWP-8-X.
           EXIT.

       QYWSETU-QYWP-9 SECTION.
           MOVE "ACCT-SETUD" TO QYWRTS-PRC-NAME
           MOVE "SETUPD" TO QYWRTS-PRC-OPT
           MOVE "SQLROW" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-QYWR-1-RC
           IF NOT QYWCRS-QYWR-1-CLOS
             PERFORM QYWCLOSCU-QYWR-1
             IF QYWSTA-QYWR-1-HRD
               GO TO QYWSETU-QYWP-9-ERR
             END-IF
           END-IF
           MOVE QYWI-7 OF QYWR-3 TO QYWTPL-QYWP-9-V3
           EXEC SQL
             PREPARE QYWSTSQLAPP9
             FROM :QYWTPL-QYWP-9
           END-EXEC
           MOVE "PREPARE" TO QYWRTS-SQL-COMMAND
           PERFORM QYWSQL-ERROR-ROUTINE
           MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-QYWR-1-RC
           IF QYWSTA-QYWR-1-HRD
             GO TO QYWSETU-QYWP-9-ERR
           END-IF
           EXEC SQL
             OPEN QYW001005SQLAPP
           END-EXEC
           MOVE "OPEN" TO QYWRTS-SQL-COMMAND
           PERFORM QYWSQL-ERROR-ROUTINE
           MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-QYWR-1-RC
           IF QYWSTA-QYWR-1-HRD OR QYWSTA-QYWR-1-NRF
             GO TO QYWSETU-QYWP-9-ERR
           END-IF
           MOVE 5 TO QYWCRS-QYWR-1-ID
           MOVE "SETU" TO QYWCRS-QYWR-1-TYP.
       QYWSETU-QYWP-9-ERR.
           IF QYWSTA-QYWR-1-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWSETU-QYWP-9-X.
           EXIT.

       QYWUPDT-QYWP-10 SECTION.
           MOVE "ACCT-UPD" TO QYWRTS-PRC-NAME
           MOVE "UPDATE" TO QYWRTS-PRC-OPT
           MOVE "SQLROW" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-QYWR-1-RC
           IF NOT QYWCRS-QYWR-1-CLOS
             PERFORM QYWCLOSCU-QYWR-1
             IF QYWSTA-QYWR-1-HRD
               GO TO QYWUPD-QYWP-10-ERR
             END-IF
           END-IF
           EXEC SQL
             OPEN QYW001006SQLAPP
           END-EXEC
           MOVE "OPEN" TO QYWRTS-SQL-COMMAND
           PERFORM QYWSQL-ERROR-ROUTINE
           MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-QYWR-1-RC
           IF QYWSTA-QYWR-1-HRD OR QYWSTA-QYWR-1-NRF
             GO TO QYWUPD-QYWP-10-ERR
           END-IF
           MOVE 6 TO QYWCRS-QYWR-1-ID
           MOVE "UPDT" TO QYWCRS-QYWR-1-TYP
           EXEC SQL
             FETCH QYW001006SQLAPP
             INTO
           :QYWSQL-QYWR-1-H.QYWI-3:QYWSQL-QYWR-1-I.QYWI-3 ,
            :QYWSQL-QYWR-1-H.QYWI-2:QYWSQL-QYWR-1-I.QYWI-2
           END-EXEC
           MOVE "FETCH" TO QYWRTS-SQL-COMMAND
           PERFORM QYWSQL-ERROR-ROUTINE
           MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-QYWR-1-RC
           IF QYWSTA-QYWR-1-HRD OR QYWSTA-QYWR-1-NRF
             PERFORM QYWCLOSCU-QYWR-1
             GO TO QYWUPD-QYWP-10-ERR
           END-IF
           IF QYWI-3 OF QYWSQL-QYWR-1-I NEGATIVE
             MOVE SPACES TO QYWI-3 OF QYWR-1
           ELSE
           MOVE LENGTH OF QYWSQL-VAR-DATA OF QYWI-3 OF  QYWSQL-QYWR-1-H
               TO QYWRTS-SQI-CHARS
             MOVE "C" TO QYWRTS-SQI-TYPE
             MOVE QYWRTS-PAD-SQL-ITEM TO QYWRTS-SQI-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-SQI-REQUEST-BLOCK
                                   QYWI-3 OF  QYWSQL-QYWR-1-H
           END-IF
           IF QYWI-2 OF QYWSQL-QYWR-1-I NEGATIVE
             MOVE ZERO TO QYWI-2 OF QYWR-1
           END-IF
           CONTINUE.
        QYWUPD-QYWP-10-ERR.
           IF QYWSTA-QYWR-1-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWUPDT-QYWP-10-X.
           EXIT.

       QYWADD-QYWP-16 SECTION.
           MOVE "DYN-ADD" TO QYWRTS-PRC-NAME
           MOVE "ADD" TO QYWRTS-PRC-OPT
           MOVE "SQLROWD" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-QYWR-2-RC
           IF QYWPRP-PREP-DESTROYED
             PERFORM QYWPRP-RESET-ALL-PREPARES
           END-IF
           IF QYWI-8 OF QYWR-3 NOT =
             QYWTPL-QYWP-16-V3
             SET QYWPRP-QYWP-16-NEED TO TRUE
             MOVE QYWI-8 OF QYWR-3 TO QYWTPL-QYWP-16-V3
           END-IF
           IF QYWPRP-QYWP-16-NEED
             EXEC SQL
               PREPARE QYWSTSQLAPP16
               FROM :QYWTPL-QYWP-16
             END-EXEC
             MOVE "PREPARE" TO QYWRTS-SQL-COMMAND
             PERFORM QYWSQL-ERROR-ROUTINE
             MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-QYWR-2-RC
             IF QYWSTA-QYWR-2-HRD
               GO TO QYWADD-QYWP-16-ERR
             END-IF
             SET QYWPRP-QYWP-16-SKIP TO TRUE
           END-IF
           MOVE LENGTH OF QYWSQL-VAR-DATA OF QYWI-6 OF  QYWSQL-QYWR-2-H
            TO QYWRTS-SQI-CHARS
           MOVE "C" TO QYWRTS-SQI-TYPE
           MOVE QYWRTS-LEN-SQL-ITEM TO QYWRTS-SQI-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-SQI-REQUEST-BLOCK
                                 QYWI-6 OF  QYWSQL-QYWR-2-H
           EXEC SQL
             EXECUTE QYWSTSQLAPP16
           USING :QYWSQL-QYWR-2-H.QYWI-5:QYWSQL-QYWR-2-I.QYWI-5,
            :QYWSQL-QYWR-2-H.QYWI-6:QYWSQL-QYWR-2-I.QYWI-6
           END-EXEC
           MOVE "INSERT" TO QYWRTS-SQL-COMMAND
           PERFORM QYWSQL-ERROR-ROUTINE
           MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-QYWR-2-RC
           CONTINUE.
       QYWADD-QYWP-16-ERR.
           IF QYWSTA-QYWR-2-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWADD-QYWP-16-X.
           EXIT.

       QYWINQU-QYWP-4 SECTION.
           MOVE "DYN-INQ" TO QYWRTS-PRC-NAME
           MOVE "INQUIRY" TO QYWRTS-PRC-OPT
           MOVE "SQLROWD" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-QYWR-2-RC
           IF NOT QYWCRS-QYWR-2-CLOS
             PERFORM QYWCLOSCU-QYWR-2
             IF QYWSTA-QYWR-2-HRD
               GO TO QYWINQ-QYWP-4-ERR
             END-IF
           END-IF
           IF QYWPRP-PREP-DESTROYED
             PERFORM QYWPRP-RESET-ALL-PREPARES
           END-IF
           IF QYWI-8 OF QYWR-3 NOT =
             QYWTPL-QYWP-4-V3
             SET QYWPRP-QYWP-4-NEED TO TRUE
             MOVE QYWI-8 OF QYWR-3 TO QYWTPL-QYWP-4-V3
           END-IF
           IF QYWPRP-QYWP-4-NEED
             EXEC SQL
               PREPARE QYWSTSQLAPP4
               FROM :QYWTPL-QYWP-4
             END-EXEC
             MOVE "PREPARE" TO QYWRTS-SQL-COMMAND
             PERFORM QYWSQL-ERROR-ROUTINE
             MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-QYWR-2-RC
             IF QYWSTA-QYWR-2-HRD
               GO TO QYWINQ-QYWP-4-ERR
             END-IF
             SET QYWPRP-QYWP-4-SKIP TO TRUE
           END-IF
           EXEC SQL
             OPEN QYW002001SQLAPP
               USING :QYWSQL-QYWR-2-H.QYWI-5:QYWSQL-QYWR-2-I.QYWI-5
           END-EXEC
           MOVE "OPEN" TO QYWRTS-SQL-COMMAND
           PERFORM QYWSQL-ERROR-ROUTINE
           MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-QYWR-2-RC
           IF QYWSTA-QYWR-2-HRD
             OR QYWSTA-QYWR-2-NRF
             GO TO QYWINQ-QYWP-4-ERR
           END-IF
           MOVE 1 TO QYWCRS-QYWR-2-ID
           MOVE "INQU" TO QYWCRS-QYWR-2-TYP
           EXEC SQL
             FETCH QYW002001SQLAPP
             INTO
               :QYWSQL-QYWR-2-H.QYWI-6:QYWSQL-QYWR-2-I.QYWI-6 
           END-EXEC
           MOVE "FETCH" TO QYWRTS-SQL-COMMAND
           PERFORM QYWSQL-ERROR-ROUTINE
           MOVE QYWRTS-SQLERR-STATUS
             TO QYWSTA-QYWR-2-RC
           PERFORM QYWCLOSCU-QYWR-2.
           IF QYWSTA-QYWR-2-HRD
             OR QYWSTA-QYWR-2-NRF
             GO TO QYWINQ-QYWP-4-ERR
           END-IF.
           IF QYWI-6 OF QYWSQL-QYWR-2-I NEGATIVE
             MOVE SPACES TO QYWI-6 OF QYWR-2
           ELSE
           MOVE LENGTH OF QYWSQL-VAR-DATA OF QYWI-6 OF  QYWSQL-QYWR-2-H
               TO QYWRTS-SQI-CHARS
             MOVE "C" TO QYWRTS-SQI-TYPE
             MOVE QYWRTS-PAD-SQL-ITEM TO QYWRTS-SQI-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-SQI-REQUEST-BLOCK
                                   QYWI-6 OF  QYWSQL-QYWR-2-H
           END-IF
           CONTINUE.
       QYWINQ-QYWP-4-ERR.
           IF QYWSTA-QYWR-2-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWINQU-QYWP-4-X.
           EXIT.

       QYWP-17 SECTION.
           MOVE "SQL-MAIN" TO QYWRTS-PRC-NAME
           MOVE "SQL-MAIN" TO QYWRTS-PRC-NAME
           MOVE 1 TO QYWRTS-PRC-NUM
           MOVE "CONNECT " TO QYWRTS-SQL-COMMAND
           IF QYWI-9 OF QYWR-3 = SPACES
             EXEC SQL CONNECT
             END-EXEC
           ELSE
             IF QYWI-9 OF QYWR-3 = "RESET"
               EXEC SQL CONNECT RESET
               END-EXEC
             ELSE
               MOVE QYWI-9 OF QYWR-3 TO QYWSQL-SERVERNAME
               EXEC SQL CONNECT TO :QYWSQL-SERVERNAME
               END-EXEC
             END-IF
           END-IF
           PERFORM QYWSQL-ERROR-ROUTINE
           MOVE "SQL-MAIN" TO QYWRTS-PRC-NAME
           MOVE 2 TO QYWRTS-PRC-NUM
           MOVE "CONNECT " TO QYWRTS-SQL-COMMAND
           IF QYWI-9 OF QYWR-3 = SPACES
             EXEC SQL CONNECT
             END-EXEC
           ELSE
             IF QYWI-9 OF QYWR-3 = "RESET"
               EXEC SQL CONNECT RESET
               END-EXEC
             ELSE
               MOVE QYWI-9 OF QYWR-3 TO QYWSQL-SERVERNAME
               EXEC SQL CONNECT TO :QYWSQL-SERVERNAME
               END-EXEC
             END-IF
           END-IF
           PERFORM QYWSQL-ERROR-ROUTINE
           IF QYWRTS-SQLERR-STATUS = ZERO
             MOVE QYWSQRPP TO QYWI-12 OF QYWR-3
             MOVE QYWSQRVM TO QYWI-13 OF QYWR-3
           END-IF
           MOVE 1 TO QYWI-1 OF QYWR-1
           MOVE ZEROS TO QYWI-1 OF QYWSQL-QYWR-1-I
           PERFORM QYWP-2
           IF QYWSTA-QYWR-1-NRF
             GO TO QYWCONDLBL-1
           END-IF
           GO TO QYWCONDLBL-2
           CONTINUE.
       QYWCONDLBL-1.
           PERFORM QYWP-1
           CONTINUE.
       QYWCONDLBL-2.
           PERFORM QYWP-14
           PERFORM QYWP-15
           PERFORM QYWP-16
           PERFORM QYWP-3
           PERFORM QYWP-4
           PERFORM QYWP-5
           PERFORM QYWP-6
           PERFORM QYWP-7
           PERFORM QYWP-8
           PERFORM QYWP-9
           PERFORM QYWP-10
           PERFORM QYWP-11
           PERFORM QYWP-12
           PERFORM QYWP-13
           CONTINUE.
       QYW-QYWP-17-X.
           EXIT.

       QYWSTRUCTURE-FALLTHRU SECTION.
           GO TO QYWTERMINATE.
       QYWSTRUCTURE-FALLTHRU-X.
           EXIT.

       QYWP-1 SECTION.
           MOVE "ACCT-ADD" TO QYWRTS-PRC-NAME
           PERFORM QYWADD-QYWP-1
           CONTINUE.
       QYW-QYWP-1-X.
           EXIT.

       QYWP-13 SECTION.
           MOVE "ACCT-CLOSE" TO QYWRTS-PRC-NAME
           PERFORM QYWCLOS-QYWP-13
           CONTINUE.
       QYW-QYWP-13-X.
           EXIT.

       QYWP-15 SECTION.
           MOVE "ACCT-COMMIT" TO QYWRTS-PRC-NAME
           PERFORM QYWSQLE-QYWP-15
           CONTINUE.
       QYW-QYWP-15-X.
           EXIT.

       QYWP-12 SECTION.
           MOVE "ACCT-DEL" TO QYWRTS-PRC-NAME
           PERFORM QYWDELT-QYWP-12
           CONTINUE.
       QYW-QYWP-12-X.
           EXIT.

       QYWP-14 SECTION.
           MOVE "ACCT-EXEC" TO QYWRTS-PRC-NAME
           PERFORM QYWSQLE-QYWP-14
           CONTINUE.
       QYW-QYWP-14-X.
           EXIT.

       QYWP-2 SECTION.
           MOVE "ACCT-INQ" TO QYWRTS-PRC-NAME
           PERFORM QYWINQU-QYWP-2
           CONTINUE.
       QYW-QYWP-2-X.
           EXIT.

       QYWP-3 SECTION.
           MOVE "ACCT-INQ1" TO QYWRTS-PRC-NAME
           PERFORM QYWINQU-QYWP-3
           CONTINUE.
       QYW-QYWP-3-X.
           EXIT.

       QYWP-11 SECTION.
           MOVE "ACCT-REP" TO QYWRTS-PRC-NAME
           PERFORM QYWREPL-QYWP-11
           CONTINUE.
       QYW-QYWP-11-X.
           EXIT.

       QYWP-7 SECTION.
           MOVE "ACCT-SCAN" TO QYWRTS-PRC-NAME
           PERFORM QYWSCAN-QYWP-7
           CONTINUE.
       QYW-QYWP-7-X.
           EXIT.

       QYWP-5 SECTION.
           MOVE "ACCT-SETI" TO QYWRTS-PRC-NAME
           PERFORM QYWSETI-QYWP-5
           CONTINUE.
       QYW-QYWP-5-X.
           EXIT.

       QYWP-6 SECTION.
           MOVE "ACCT-SETID" TO QYWRTS-PRC-NAME
           PERFORM QYWSETI-QYWP-6
           CONTINUE.
       QYW-QYWP-6-X.
           EXIT.

       QYWP-8 SECTION.
           MOVE "ACCT-SETU" TO QYWRTS-PRC-NAME
           PERFORM QYWSETU-QYWP-8
           CONTINUE.
       QYW-QYWP-8-X.
           EXIT.

       QYWP-9 SECTION.
           MOVE "ACCT-SETUD" TO QYWRTS-PRC-NAME
           PERFORM QYWSETU-QYWP-9
           CONTINUE.
       QYW-QYWP-9-X.
           EXIT.

       QYWP-10 SECTION.
           MOVE "ACCT-UPD" TO QYWRTS-PRC-NAME
           PERFORM QYWUPDT-QYWP-10
           CONTINUE.
       QYW-QYWP-10-X.
           EXIT.

       QYWP-16 SECTION.
           MOVE "DYN-ADD" TO QYWRTS-PRC-NAME
           PERFORM QYWADD-QYWP-16
           CONTINUE.
       QYW-QYWP-16-X.
           EXIT.

       QYWP-4 SECTION.
           MOVE "DYN-INQ" TO QYWRTS-PRC-NAME
           PERFORM QYWINQU-QYWP-4
           CONTINUE.
       QYW-QYWP-4-X.
           EXIT.

       QYWSQL-ERROR-ROUTINE SECTION.

           SET QYWRTS-SQL-USED TO TRUE
           IF QYWRTS-SQL-COMMAND NOT = "CLOSE"
             MOVE SQLCA TO QYWSQLCA
           END-IF
           IF QYWRTS-SQLIOTRACE-ON
             CALL "QYWSQLTR" USING QYWRTS-CONTROL-BLOCK
                                   BY CONTENT "SQLI"
                                   SQLCA
           ELSE IF QYWRTS-SQLERRTRACE-ON AND SQLCODE NOT = 0
             CALL "QYWSQLTR" USING QYWRTS-CONTROL-BLOCK
                                   BY CONTENT "SQLE"
                                   SQLCA
            END-IF
           END-IF
           IF SQLCODE = 0
             MOVE 0 TO QYWRTS-SQLERR-STATUS
           ELSE
             MOVE QYWRTS-SQLERR TO QYWRTS-SQLERR-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-SQLERR-REQUEST-BLOCK
                                   SQLCA
             IF QYWRTS-TERMINATE AND QYWCTL-NOT-IN-QYWTERMINATE
               GO TO QYWTERMINATE
             END-IF
           END-IF.

       QYWSQL-ERROR-ROUTINE-X.
           EXIT.

       QYWSETEMP-QYWR-3 SECTION.
           INITIALIZE QYW-INIT-QYWR-3  REPLACING
                                       NUMERIC      BY ZERO
                                       ALPHABETIC   BY SPACE
                                       DBCS         BY SPACE
                                       ALPHANUMERIC BY LOW-VALUE
           CONTINUE.
       QYWSETEMP-QYWR-3-X.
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
           END-IF
           IF NOT QYWRTS-TERMINATE-ON-ERROR
             SET QYWRTS-CTL-REQUEST-NULL TO TRUE
             MOVE QYWAPP-APPL-NAME TO QYWRTS-SSM-APPL-NAME
             MOVE SPACES TO QYWRTS-DXFR-APPLID
             MOVE SPACES TO QYWRTS-FIRST-PRINT-MSP
             PERFORM QYWPERFORM-APPLICATION
           END-IF
           IF NOT QYWRTS-TERMINATE-ON-ERROR AND QYWRTS-SQLIOTRACE-ON
             CALL "QYWSQLTR" USING BY CONTENT "INIT"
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
           CALL "UQKASADR" USING QYWWS-QYWR-3-GP
                                 QYWAPP-WSR-PTR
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
           MOVE 0 TO QYWSTA-QYWR-1-RC
           MOVE 0 TO QYWSTA-QYWR-2-RC
           PERFORM QYWSETEMP-QYWR-3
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
           MOVE ZERO TO QYWCTL-RETURN-CODE
           IF NOT QYWRTS-SET OR
              QYWRTS-INIT-PROFILE NOT = QYWRTS-CURR-PROFILE
             CALL "UQKRSINT" USING QYWRTS-CONTROL-BLOCK
           END-IF
           IF QYWRTS-SQLIOTRACE-ON
             CALL "QYWSQLTR" USING QYWRTS-CONTROL-BLOCK
                                   BY CONTENT "INIT"
           END-IF.
           IF QYWRTS-TERMINATE-ON-ERROR
             GO TO QYWEXTERNAL-INITIALIZATION-X
           END-IF
           SET ADDRESS OF QYWIOP-NLS-INDEP-CTL-BLOCK TO
            QYWRTS-IOP-TABLE-PTR
           SET ADDRESS OF QYWIOE-NLS-DEP-CTL-BLOCK TO
            QYWRTS-DOP-TABLE-PTR
           SET ADDRESS OF QYWCRS-CURSOR-BLOCKS TO QYWAPP-CURS-BLK-PTR
           IF NOT QYWRTS-TERMINATE
             SET QYWRTS-EXECUTE TO TRUE
           END-IF.
       QYWEXTERNAL-INITIALIZATION-X.
           EXIT.

       QYWMOVE-TO-PWSR SECTION.
           IF QYWRTS-IN-WSR-REC-LEN >
              LENGTH OF QYWR-3 OF QYWWS-QYWR-3-GP
             MOVE LENGTH OF QYWR-3 OF QYWWS-QYWR-3-GP
               TO QYWRTS-IN-WSR-REC-LEN
           END-IF
           SET ADDRESS OF QYWCTL-IO-AREA TO QYWRTS-IN-WSR-REC-PTR
           MOVE QYWCTL-IO-AREA(1:QYWRTS-IN-WSR-REC-LEN) TO QYWR-3
             OF QYWWS-QYWR-3-GP(1:QYWRTS-IN-WSR-REC-LEN).
       QYWMOVE-TO-PWSR-X.
           EXIT.

       QYWPERFORM-APPLICATION SECTION.
           PERFORM QYWRUN-PROCESSES
           MOVE QYWRCODE TO QYWCTL-RETURN-CODE
           CONTINUE.
       QYWPERFORM-APPLICATION-X.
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
           MOVE 693 TO QYWCTL-RETURN-CODE.
       QYWREPORT-ERRS-ON-TERMINATN-X.
           EXIT.

       QYWRESRC-CLEANUP SECTION.
           SET QYWCTL-IN-QYWTERMINATE TO TRUE
           MOVE "QYWRESRC-CLEAN" TO QYWRTS-PRC-NAME
           PERFORM QYWRESRC-CLOSE-CURSORS
           CONTINUE.
       QYWRESRC-CLEANUP-X.
           EXIT.

       QYWRESRC-CLOSE-CURSORS SECTION.
           IF NOT QYWCRS-QYWR-1-CLOS
             PERFORM QYWCLOSCU-QYWR-1
           END-IF
           IF NOT QYWCRS-QYWR-2-CLOS
             PERFORM QYWCLOSCU-QYWR-2
           END-IF
           CONTINUE.
       QYWRESRC-CLOSE-CURSORS-X.
           EXIT.

       IDENTIFICATION DIVISION.
       PROGRAM-ID.   QYWSQLTR.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01  SQLAPP-SQLDA-PTR USAGE IS POINTER.
       01  QYWP-1-SQLDA-PTR  USAGE IS POINTER.
       01  QYWP-1-SQLDA.
           05  QYWP-1-HOSTVARNUM PIC S9(9) COMP VALUE 4.
           05  QYWP-1-HVN1 PIC X(32)
                VALUE "ACCT-ID".
           05  QYWP-1-HVT1 PIC X(2) VALUE "B".
           05  QYWP-1-HVL1 PIC X(2) VALUE X"0004".
           05  QYWP-1-HVP1 USAGE IS POINTER.
           05  QYWP-1-HVN2 PIC X(32)
                VALUE "ACCT-BAL".
           05  QYWP-1-HVT2 PIC X(2) VALUE "P".
           05  QYWP-1-HVL2 PIC X(2) VALUE X"0007".
           05  QYWP-1-HVP2 USAGE IS POINTER.
           05  QYWP-1-HVN3 PIC X(32)
                VALUE "ACCT-NAME".
           05  QYWP-1-HVT3 PIC X(2) VALUE "C".
           05  QYWP-1-HVL3 PIC X(2) VALUE X"001E".
           05  QYWP-1-HVP3 USAGE IS POINTER.
           05  QYWP-1-HVN4 PIC X(32)
                VALUE "ACCT-CODE".
           05  QYWP-1-HVT4 PIC X(2) VALUE "C".
           05  QYWP-1-HVL4 PIC X(2) VALUE X"0002".
           05  QYWP-1-HVP4 USAGE IS POINTER.
       01  QYWP-13-SQLDA-PTR  USAGE IS POINTER.
       01  QYWP-13-SQLDA.
           05  QYWP-13-HOSTVARNUM PIC S9(9) COMP VALUE 4.
           05  QYWP-13-HVN1 PIC X(32)
                VALUE "ACCT-ID".
           05  QYWP-13-HVT1 PIC X(2) VALUE "B".
           05  QYWP-13-HVL1 PIC X(2) VALUE X"0004".
           05  QYWP-13-HVP1 USAGE IS POINTER.
           05  QYWP-13-HVN2 PIC X(32)
                VALUE "ACCT-BAL".
           05  QYWP-13-HVT2 PIC X(2) VALUE "P".
           05  QYWP-13-HVL2 PIC X(2) VALUE X"0007".
           05  QYWP-13-HVP2 USAGE IS POINTER.
           05  QYWP-13-HVN3 PIC X(32)
                VALUE "ACCT-NAME".
           05  QYWP-13-HVT3 PIC X(2) VALUE "C".
           05  QYWP-13-HVL3 PIC X(2) VALUE X"001E".
           05  QYWP-13-HVP3 USAGE IS POINTER.
           05  QYWP-13-HVN4 PIC X(32)
                VALUE "ACCT-CODE".
           05  QYWP-13-HVT4 PIC X(2) VALUE "C".
           05  QYWP-13-HVL4 PIC X(2) VALUE X"0002".
           05  QYWP-13-HVP4 USAGE IS POINTER.
       01  QYWP-12-SQLDA-PTR  USAGE IS POINTER.
       01  QYWP-12-SQLDA.
           05  QYWP-12-HOSTVARNUM PIC S9(9) COMP VALUE 4.
           05  QYWP-12-HVN1 PIC X(32)
                VALUE "ACCT-ID".
           05  QYWP-12-HVT1 PIC X(2) VALUE "B".
           05  QYWP-12-HVL1 PIC X(2) VALUE X"0004".
           05  QYWP-12-HVP1 USAGE IS POINTER.
           05  QYWP-12-HVN2 PIC X(32)
                VALUE "ACCT-BAL".
           05  QYWP-12-HVT2 PIC X(2) VALUE "P".
           05  QYWP-12-HVL2 PIC X(2) VALUE X"0007".
           05  QYWP-12-HVP2 USAGE IS POINTER.
           05  QYWP-12-HVN3 PIC X(32)
                VALUE "ACCT-NAME".
           05  QYWP-12-HVT3 PIC X(2) VALUE "C".
           05  QYWP-12-HVL3 PIC X(2) VALUE X"001E".
           05  QYWP-12-HVP3 USAGE IS POINTER.
           05  QYWP-12-HVN4 PIC X(32)
                VALUE "ACCT-CODE".
           05  QYWP-12-HVT4 PIC X(2) VALUE "C".
           05  QYWP-12-HVL4 PIC X(2) VALUE X"0002".
           05  QYWP-12-HVP4 USAGE IS POINTER.
       01  QYWP-14-SQLDA-PTR  USAGE IS POINTER.
       01  QYWP-14-SQLDA.
           05  QYWP-14-HOSTVARNUM PIC S9(9) COMP VALUE 4.
           05  QYWP-14-HVN1 PIC X(32)
                VALUE "ACCT-ID".
           05  QYWP-14-HVT1 PIC X(2) VALUE "B".
           05  QYWP-14-HVL1 PIC X(2) VALUE X"0004".
           05  QYWP-14-HVP1 USAGE IS POINTER.
           05  QYWP-14-HVN2 PIC X(32)
                VALUE "ACCT-BAL".
           05  QYWP-14-HVT2 PIC X(2) VALUE "P".
           05  QYWP-14-HVL2 PIC X(2) VALUE X"0007".
           05  QYWP-14-HVP2 USAGE IS POINTER.
           05  QYWP-14-HVN3 PIC X(32)
                VALUE "ACCT-NAME".
           05  QYWP-14-HVT3 PIC X(2) VALUE "C".
           05  QYWP-14-HVL3 PIC X(2) VALUE X"001E".
           05  QYWP-14-HVP3 USAGE IS POINTER.
           05  QYWP-14-HVN4 PIC X(32)
                VALUE "ACCT-CODE".
           05  QYWP-14-HVT4 PIC X(2) VALUE "C".
           05  QYWP-14-HVL4 PIC X(2) VALUE X"0002".
           05  QYWP-14-HVP4 USAGE IS POINTER.
       01  QYWP-2-SQLDA-PTR  USAGE IS POINTER.
       01  QYWP-2-SQLDA.
           05  QYWP-2-HOSTVARNUM PIC S9(9) COMP VALUE 4.
           05  QYWP-2-HVN1 PIC X(32)
                VALUE "ACCT-ID".
           05  QYWP-2-HVT1 PIC X(2) VALUE "B".
           05  QYWP-2-HVL1 PIC X(2) VALUE X"0004".
           05  QYWP-2-HVP1 USAGE IS POINTER.
           05  QYWP-2-HVN2 PIC X(32)
                VALUE "ACCT-BAL".
           05  QYWP-2-HVT2 PIC X(2) VALUE "P".
           05  QYWP-2-HVL2 PIC X(2) VALUE X"0007".
           05  QYWP-2-HVP2 USAGE IS POINTER.
           05  QYWP-2-HVN3 PIC X(32)
                VALUE "ACCT-NAME".
           05  QYWP-2-HVT3 PIC X(2) VALUE "C".
           05  QYWP-2-HVL3 PIC X(2) VALUE X"001E".
           05  QYWP-2-HVP3 USAGE IS POINTER.
           05  QYWP-2-HVN4 PIC X(32)
                VALUE "ACCT-CODE".
           05  QYWP-2-HVT4 PIC X(2) VALUE "C".
           05  QYWP-2-HVL4 PIC X(2) VALUE X"0002".
           05  QYWP-2-HVP4 USAGE IS POINTER.
       01  QYWP-3-SQLDA-PTR  USAGE IS POINTER.
       01  QYWP-3-SQLDA.
           05  QYWP-3-HOSTVARNUM PIC S9(9) COMP VALUE 4.
           05  QYWP-3-HVN1 PIC X(32)
                VALUE "ACCT-ID".
           05  QYWP-3-HVT1 PIC X(2) VALUE "B".
           05  QYWP-3-HVL1 PIC X(2) VALUE X"0004".
           05  QYWP-3-HVP1 USAGE IS POINTER.
           05  QYWP-3-HVN2 PIC X(32)
                VALUE "ACCT-BAL".
           05  QYWP-3-HVT2 PIC X(2) VALUE "P".
           05  QYWP-3-HVL2 PIC X(2) VALUE X"0007".
           05  QYWP-3-HVP2 USAGE IS POINTER.
           05  QYWP-3-HVN3 PIC X(32)
                VALUE "ACCT-NAME".
           05  QYWP-3-HVT3 PIC X(2) VALUE "C".
           05  QYWP-3-HVL3 PIC X(2) VALUE X"001E".
           05  QYWP-3-HVP3 USAGE IS POINTER.
           05  QYWP-3-HVN4 PIC X(32)
                VALUE "ACCT-CODE".
           05  QYWP-3-HVT4 PIC X(2) VALUE "C".
           05  QYWP-3-HVL4 PIC X(2) VALUE X"0002".
           05  QYWP-3-HVP4 USAGE IS POINTER.
       01  QYWP-11-SQLDA-PTR  USAGE IS POINTER.
       01  QYWP-11-SQLDA.
           05  QYWP-11-HOSTVARNUM PIC S9(9) COMP VALUE 4.
           05  QYWP-11-HVN1 PIC X(32)
                VALUE "ACCT-ID".
           05  QYWP-11-HVT1 PIC X(2) VALUE "B".
           05  QYWP-11-HVL1 PIC X(2) VALUE X"0004".
           05  QYWP-11-HVP1 USAGE IS POINTER.
           05  QYWP-11-HVN2 PIC X(32)
                VALUE "ACCT-BAL".
           05  QYWP-11-HVT2 PIC X(2) VALUE "P".
           05  QYWP-11-HVL2 PIC X(2) VALUE X"0007".
           05  QYWP-11-HVP2 USAGE IS POINTER.
           05  QYWP-11-HVN3 PIC X(32)
                VALUE "ACCT-NAME".
           05  QYWP-11-HVT3 PIC X(2) VALUE "C".
           05  QYWP-11-HVL3 PIC X(2) VALUE X"001E".
           05  QYWP-11-HVP3 USAGE IS POINTER.
           05  QYWP-11-HVN4 PIC X(32)
                VALUE "ACCT-CODE".
           05  QYWP-11-HVT4 PIC X(2) VALUE "C".
           05  QYWP-11-HVL4 PIC X(2) VALUE X"0002".
           05  QYWP-11-HVP4 USAGE IS POINTER.
       01  QYWP-7-SQLDA-PTR  USAGE IS POINTER.
       01  QYWP-7-SQLDA.
           05  QYWP-7-HOSTVARNUM PIC S9(9) COMP VALUE 4.
           05  QYWP-7-HVN1 PIC X(32)
                VALUE "ACCT-ID".
           05  QYWP-7-HVT1 PIC X(2) VALUE "B".
           05  QYWP-7-HVL1 PIC X(2) VALUE X"0004".
           05  QYWP-7-HVP1 USAGE IS POINTER.
           05  QYWP-7-HVN2 PIC X(32)
                VALUE "ACCT-BAL".
           05  QYWP-7-HVT2 PIC X(2) VALUE "P".
           05  QYWP-7-HVL2 PIC X(2) VALUE X"0007".
           05  QYWP-7-HVP2 USAGE IS POINTER.
           05  QYWP-7-HVN3 PIC X(32)
                VALUE "ACCT-NAME".
           05  QYWP-7-HVT3 PIC X(2) VALUE "C".
           05  QYWP-7-HVL3 PIC X(2) VALUE X"001E".
           05  QYWP-7-HVP3 USAGE IS POINTER.
           05  QYWP-7-HVN4 PIC X(32)
                VALUE "ACCT-CODE".
           05  QYWP-7-HVT4 PIC X(2) VALUE "C".
           05  QYWP-7-HVL4 PIC X(2) VALUE X"0002".
           05  QYWP-7-HVP4 USAGE IS POINTER.
       01  QYWP-5-SQLDA-PTR  USAGE IS POINTER.
       01  QYWP-5-SQLDA.
           05  QYWP-5-HOSTVARNUM PIC S9(9) COMP VALUE 4.
           05  QYWP-5-HVN1 PIC X(32)
                VALUE "ACCT-ID".
           05  QYWP-5-HVT1 PIC X(2) VALUE "B".
           05  QYWP-5-HVL1 PIC X(2) VALUE X"0004".
           05  QYWP-5-HVP1 USAGE IS POINTER.
           05  QYWP-5-HVN2 PIC X(32)
                VALUE "ACCT-BAL".
           05  QYWP-5-HVT2 PIC X(2) VALUE "P".
           05  QYWP-5-HVL2 PIC X(2) VALUE X"0007".
           05  QYWP-5-HVP2 USAGE IS POINTER.
           05  QYWP-5-HVN3 PIC X(32)
                VALUE "ACCT-NAME".
           05  QYWP-5-HVT3 PIC X(2) VALUE "C".
           05  QYWP-5-HVL3 PIC X(2) VALUE X"001E".
           05  QYWP-5-HVP3 USAGE IS POINTER.
           05  QYWP-5-HVN4 PIC X(32)
                VALUE "ACCT-CODE".
           05  QYWP-5-HVT4 PIC X(2) VALUE "C".
           05  QYWP-5-HVL4 PIC X(2) VALUE X"0002".
           05  QYWP-5-HVP4 USAGE IS POINTER.
       01  QYWP-6-SQLDA-PTR  USAGE IS POINTER.
       01  QYWP-6-SQLDA.
           05  QYWP-6-HOSTVARNUM PIC S9(9) COMP VALUE 4.
           05  QYWP-6-HVN1 PIC X(32)
                VALUE "ACCT-ID".
           05  QYWP-6-HVT1 PIC X(2) VALUE "B".
           05  QYWP-6-HVL1 PIC X(2) VALUE X"0004".
           05  QYWP-6-HVP1 USAGE IS POINTER.
           05  QYWP-6-HVN2 PIC X(32)
                VALUE "ACCT-BAL".
           05  QYWP-6-HVT2 PIC X(2) VALUE "P".
           05  QYWP-6-HVL2 PIC X(2) VALUE X"0007".
           05  QYWP-6-HVP2 USAGE IS POINTER.
           05  QYWP-6-HVN3 PIC X(32)
                VALUE "ACCT-NAME".
           05  QYWP-6-HVT3 PIC X(2) VALUE "C".
           05  QYWP-6-HVL3 PIC X(2) VALUE X"001E".
           05  QYWP-6-HVP3 USAGE IS POINTER.
           05  QYWP-6-HVN4 PIC X(32)
                VALUE "ACCT-CODE".
           05  QYWP-6-HVT4 PIC X(2) VALUE "C".
           05  QYWP-6-HVL4 PIC X(2) VALUE X"0002".
           05  QYWP-6-HVP4 USAGE IS POINTER.
       01  QYWP-8-SQLDA-PTR  USAGE IS POINTER.
       01  QYWP-8-SQLDA.
           05  QYWP-8-HOSTVARNUM PIC S9(9) COMP VALUE 4.
           05  QYWP-8-HVN1 PIC X(32)
                VALUE "ACCT-ID".
           05  QYWP-8-HVT1 PIC X(2) VALUE "B".
           05  QYWP-8-HVL1 PIC X(2) VALUE X"0004".
           05  QYWP-8-HVP1 USAGE IS POINTER.
           05  QYWP-8-HVN2 PIC X(32)
                VALUE "ACCT-BAL".
           05  QYWP-8-HVT2 PIC X(2) VALUE "P".
           05  QYWP-8-HVL2 PIC X(2) VALUE X"0007".
           05  QYWP-8-HVP2 USAGE IS POINTER.
           05  QYWP-8-HVN3 PIC X(32)
                VALUE "ACCT-NAME".
           05  QYWP-8-HVT3 PIC X(2) VALUE "C".
           05  QYWP-8-HVL3 PIC X(2) VALUE X"001E".
           05  QYWP-8-HVP3 USAGE IS POINTER.
           05  QYWP-8-HVN4 PIC X(32)
                VALUE "ACCT-CODE".
           05  QYWP-8-HVT4 PIC X(2) VALUE "C".
           05  QYWP-8-HVL4 PIC X(2) VALUE X"0002".
           05  QYWP-8-HVP4 USAGE IS POINTER.
       01  QYWP-9-SQLDA-PTR  USAGE IS POINTER.
       01  QYWP-9-SQLDA.
           05  QYWP-9-HOSTVARNUM PIC S9(9) COMP VALUE 4.
           05  QYWP-9-HVN1 PIC X(32)
                VALUE "ACCT-ID".
           05  QYWP-9-HVT1 PIC X(2) VALUE "B".
           05  QYWP-9-HVL1 PIC X(2) VALUE X"0004".
           05  QYWP-9-HVP1 USAGE IS POINTER.
           05  QYWP-9-HVN2 PIC X(32)
                VALUE "ACCT-BAL".
           05  QYWP-9-HVT2 PIC X(2) VALUE "P".
           05  QYWP-9-HVL2 PIC X(2) VALUE X"0007".
           05  QYWP-9-HVP2 USAGE IS POINTER.
           05  QYWP-9-HVN3 PIC X(32)
                VALUE "ACCT-NAME".
           05  QYWP-9-HVT3 PIC X(2) VALUE "C".
           05  QYWP-9-HVL3 PIC X(2) VALUE X"001E".
           05  QYWP-9-HVP3 USAGE IS POINTER.
           05  QYWP-9-HVN4 PIC X(32)
                VALUE "ACCT-CODE".
           05  QYWP-9-HVT4 PIC X(2) VALUE "C".
           05  QYWP-9-HVL4 PIC X(2) VALUE X"0002".
           05  QYWP-9-HVP4 USAGE IS POINTER.
       01  QYWP-10-SQLDA-PTR  USAGE IS POINTER.
       01  QYWP-10-SQLDA.
           05  QYWP-10-HOSTVARNUM PIC S9(9) COMP VALUE 4.
           05  QYWP-10-HVN1 PIC X(32)
                VALUE "ACCT-ID".
           05  QYWP-10-HVT1 PIC X(2) VALUE "B".
           05  QYWP-10-HVL1 PIC X(2) VALUE X"0004".
           05  QYWP-10-HVP1 USAGE IS POINTER.
           05  QYWP-10-HVN2 PIC X(32)
                VALUE "ACCT-BAL".
           05  QYWP-10-HVT2 PIC X(2) VALUE "P".
           05  QYWP-10-HVL2 PIC X(2) VALUE X"0007".
           05  QYWP-10-HVP2 USAGE IS POINTER.
           05  QYWP-10-HVN3 PIC X(32)
                VALUE "ACCT-NAME".
           05  QYWP-10-HVT3 PIC X(2) VALUE "C".
           05  QYWP-10-HVL3 PIC X(2) VALUE X"001E".
           05  QYWP-10-HVP3 USAGE IS POINTER.
           05  QYWP-10-HVN4 PIC X(32)
                VALUE "ACCT-CODE".
           05  QYWP-10-HVT4 PIC X(2) VALUE "C".
           05  QYWP-10-HVL4 PIC X(2) VALUE X"0002".
           05  QYWP-10-HVP4 USAGE IS POINTER.
       01  QYWP-16-SQLDA-PTR  USAGE IS POINTER.
       01  QYWP-16-SQLDA.
           05  QYWP-16-HOSTVARNUM PIC S9(9) COMP VALUE 2.
           05  QYWP-16-HVN1 PIC X(32)
                VALUE "DYN-ID".
           05  QYWP-16-HVT1 PIC X(2) VALUE "B".
           05  QYWP-16-HVL1 PIC X(2) VALUE X"0004".
           05  QYWP-16-HVP1 USAGE IS POINTER.
           05  QYWP-16-HVN2 PIC X(32)
                VALUE "DYN-TEXT".
           05  QYWP-16-HVT2 PIC X(2) VALUE "C".
           05  QYWP-16-HVL2 PIC X(2) VALUE X"0014".
           05  QYWP-16-HVP2 USAGE IS POINTER.
       01  QYWP-4-SQLDA-PTR  USAGE IS POINTER.
       01  QYWP-4-SQLDA.
           05  QYWP-4-HOSTVARNUM PIC S9(9) COMP VALUE 2.
           05  QYWP-4-HVN1 PIC X(32)
                VALUE "DYN-ID".
           05  QYWP-4-HVT1 PIC X(2) VALUE "B".
           05  QYWP-4-HVL1 PIC X(2) VALUE X"0004".
           05  QYWP-4-HVP1 USAGE IS POINTER.
           05  QYWP-4-HVN2 PIC X(32)
                VALUE "DYN-TEXT".
           05  QYWP-4-HVT2 PIC X(2) VALUE "C".
           05  QYWP-4-HVL2 PIC X(2) VALUE X"0014".
           05  QYWP-4-HVP2 USAGE IS POINTER.

       LINKAGE SECTION.

           COPY UQKRHRTS REPLACING ==SYNCHRONIZED EXTERNAL== BY
            ==SYNCHRONIZED==.
       01  SQLTRACE-TEST   PIC X(4).
           COPY UQKRHSQL.

       PROCEDURE DIVISION USING QYWRTS-CONTROL-BLOCK
                                SQLTRACE-TEST
                                SQLCA.

       SQLTRACE-START SECTION.
           EVALUATE SQLTRACE-TEST
             WHEN "INIT"
               PERFORM SQLTRACE-INITIALIZE
             WHEN "SQLI"
               PERFORM SQLTRACE-SQLIO
             WHEN "SQLE"
               PERFORM SQLTRACE-SQLERR
             WHEN OTHER
               GOBACK
           END-EVALUATE
           GOBACK.

       SQLTRACE-INITIALIZE SECTION.
           CALL "UQKASADR" USING QYWI-1 OF QYWR-1
                                 QYWP-1-HVP1.
           CALL "UQKASADR" USING QYWI-2 OF QYWR-1
                                 QYWP-1-HVP2.
           CALL "UQKASADR" USING QYWI-3 OF QYWR-1
                                 QYWP-1-HVP3.
           CALL "UQKASADR" USING QYWI-4 OF QYWR-1
                                 QYWP-1-HVP4.
           CALL "UQKASADR" USING QYWP-1-SQLDA
                                 QYWP-1-SQLDA-PTR.
           CALL "UQKASADR" USING QYWI-1 OF QYWR-1
                                 QYWP-13-HVP1.
           CALL "UQKASADR" USING QYWI-2 OF QYWR-1
                                 QYWP-13-HVP2.
           CALL "UQKASADR" USING QYWI-3 OF QYWR-1
                                 QYWP-13-HVP3.
           CALL "UQKASADR" USING QYWI-4 OF QYWR-1
                                 QYWP-13-HVP4.
           CALL "UQKASADR" USING QYWP-13-SQLDA
                                 QYWP-13-SQLDA-PTR.
           CALL "UQKASADR" USING QYWI-1 OF QYWR-1
                                 QYWP-12-HVP1.
           CALL "UQKASADR" USING QYWI-2 OF QYWR-1
                                 QYWP-12-HVP2.
           CALL "UQKASADR" USING QYWI-3 OF QYWR-1
                                 QYWP-12-HVP3.
           CALL "UQKASADR" USING QYWI-4 OF QYWR-1
                                 QYWP-12-HVP4.
           CALL "UQKASADR" USING QYWP-12-SQLDA
                                 QYWP-12-SQLDA-PTR.
           CALL "UQKASADR" USING QYWI-1 OF QYWR-1
                                 QYWP-14-HVP1.
           CALL "UQKASADR" USING QYWI-2 OF QYWR-1
                                 QYWP-14-HVP2.
           CALL "UQKASADR" USING QYWI-3 OF QYWR-1
                                 QYWP-14-HVP3.
           CALL "UQKASADR" USING QYWI-4 OF QYWR-1
                                 QYWP-14-HVP4.
           CALL "UQKASADR" USING QYWP-14-SQLDA
                                 QYWP-14-SQLDA-PTR.
           CALL "UQKASADR" USING QYWI-1 OF QYWR-1
                                 QYWP-2-HVP1.
           CALL "UQKASADR" USING QYWI-2 OF QYWR-1
                                 QYWP-2-HVP2.
           CALL "UQKASADR" USING QYWI-3 OF QYWR-1
                                 QYWP-2-HVP3.
           CALL "UQKASADR" USING QYWI-4 OF QYWR-1
                                 QYWP-2-HVP4.
           CALL "UQKASADR" USING QYWP-2-SQLDA
                                 QYWP-2-SQLDA-PTR.
           CALL "UQKASADR" USING QYWI-1 OF QYWR-1
                                 QYWP-3-HVP1.
           CALL "UQKASADR" USING QYWI-2 OF QYWR-1
                                 QYWP-3-HVP2.
           CALL "UQKASADR" USING QYWI-3 OF QYWR-1
                                 QYWP-3-HVP3.
           CALL "UQKASADR" USING QYWI-4 OF QYWR-1
                                 QYWP-3-HVP4.
           CALL "UQKASADR" USING QYWP-3-SQLDA
                                 QYWP-3-SQLDA-PTR.
           CALL "UQKASADR" USING QYWI-1 OF QYWR-1
                                 QYWP-11-HVP1.
           CALL "UQKASADR" USING QYWI-2 OF QYWR-1
                                 QYWP-11-HVP2.
           CALL "UQKASADR" USING QYWI-3 OF QYWR-1
                                 QYWP-11-HVP3.
           CALL "UQKASADR" USING QYWI-4 OF QYWR-1
                                 QYWP-11-HVP4.
           CALL "UQKASADR" USING QYWP-11-SQLDA
                                 QYWP-11-SQLDA-PTR.
           CALL "UQKASADR" USING QYWI-1 OF QYWR-1
                                 QYWP-7-HVP1.
           CALL "UQKASADR" USING QYWI-2 OF QYWR-1
                                 QYWP-7-HVP2.
           CALL "UQKASADR" USING QYWI-3 OF QYWR-1
                                 QYWP-7-HVP3.
           CALL "UQKASADR" USING QYWI-4 OF QYWR-1
                                 QYWP-7-HVP4.
           CALL "UQKASADR" USING QYWP-7-SQLDA
                                 QYWP-7-SQLDA-PTR.
           CALL "UQKASADR" USING QYWI-1 OF QYWR-1
                                 QYWP-5-HVP1.
           CALL "UQKASADR" USING QYWI-2 OF QYWR-1
                                 QYWP-5-HVP2.
           CALL "UQKASADR" USING QYWI-3 OF QYWR-1
                                 QYWP-5-HVP3.
           CALL "UQKASADR" USING QYWI-4 OF QYWR-1
                                 QYWP-5-HVP4.
           CALL "UQKASADR" USING QYWP-5-SQLDA
                                 QYWP-5-SQLDA-PTR.
           CALL "UQKASADR" USING QYWI-1 OF QYWR-1
                                 QYWP-6-HVP1.
           CALL "UQKASADR" USING QYWI-2 OF QYWR-1
                                 QYWP-6-HVP2.
           CALL "UQKASADR" USING QYWI-3 OF QYWR-1
                                 QYWP-6-HVP3.
           CALL "UQKASADR" USING QYWI-4 OF QYWR-1
                                 QYWP-6-HVP4.
           CALL "UQKASADR" USING QYWP-6-SQLDA
                                 QYWP-6-SQLDA-PTR.
           CALL "UQKASADR" USING QYWI-1 OF QYWR-1
                                 QYWP-8-HVP1.
           CALL "UQKASADR" USING QYWI-2 OF QYWR-1
                                 QYWP-8-HVP2.
           CALL "UQKASADR" USING QYWI-3 OF QYWR-1
                                 QYWP-8-HVP3.
           CALL "UQKASADR" USING QYWI-4 OF QYWR-1
                                 QYWP-8-HVP4.
           CALL "UQKASADR" USING QYWP-8-SQLDA
                                 QYWP-8-SQLDA-PTR.
           CALL "UQKASADR" USING QYWI-1 OF QYWR-1
                                 QYWP-9-HVP1.
           CALL "UQKASADR" USING QYWI-2 OF QYWR-1
                                 QYWP-9-HVP2.
           CALL "UQKASADR" USING QYWI-3 OF QYWR-1
                                 QYWP-9-HVP3.
           CALL "UQKASADR" USING QYWI-4 OF QYWR-1
                                 QYWP-9-HVP4.
           CALL "UQKASADR" USING QYWP-9-SQLDA
                                 QYWP-9-SQLDA-PTR.
           CALL "UQKASADR" USING QYWI-1 OF QYWR-1
                                 QYWP-10-HVP1.
           CALL "UQKASADR" USING QYWI-2 OF QYWR-1
                                 QYWP-10-HVP2.
           CALL "UQKASADR" USING QYWI-3 OF QYWR-1
                                 QYWP-10-HVP3.
           CALL "UQKASADR" USING QYWI-4 OF QYWR-1
                                 QYWP-10-HVP4.
           CALL "UQKASADR" USING QYWP-10-SQLDA
                                 QYWP-10-SQLDA-PTR.
           CALL "UQKASADR" USING QYWI-5 OF QYWR-2
                                 QYWP-16-HVP1.
           CALL "UQKASADR" USING QYWI-6 OF QYWR-2
                                 QYWP-16-HVP2.
           CALL "UQKASADR" USING QYWP-16-SQLDA
                                 QYWP-16-SQLDA-PTR.
           CALL "UQKASADR" USING QYWI-5 OF QYWR-2
                                 QYWP-4-HVP1.
           CALL "UQKASADR" USING QYWI-6 OF QYWR-2
                                 QYWP-4-HVP2.
           CALL "UQKASADR" USING QYWP-4-SQLDA
                                 QYWP-4-SQLDA-PTR.

       SQLTRACE-SQLIO SECTION.
           EVALUATE QYWRTS-PRC-NAME
             WHEN "ACCT-ADD"
               SET SQLAPP-SQLDA-PTR TO QYWP-1-SQLDA-PTR
             WHEN "ACCT-CLOSE"
               SET SQLAPP-SQLDA-PTR TO QYWP-13-SQLDA-PTR
             WHEN "ACCT-DEL"
               SET SQLAPP-SQLDA-PTR TO QYWP-12-SQLDA-PTR
             WHEN "ACCT-EXEC"
               SET SQLAPP-SQLDA-PTR TO QYWP-14-SQLDA-PTR
             WHEN "ACCT-INQ"
               SET SQLAPP-SQLDA-PTR TO QYWP-2-SQLDA-PTR
             WHEN "ACCT-INQ1"
               SET SQLAPP-SQLDA-PTR TO QYWP-3-SQLDA-PTR
             WHEN "ACCT-REP"
               SET SQLAPP-SQLDA-PTR TO QYWP-11-SQLDA-PTR
             WHEN "ACCT-SCAN"
               SET SQLAPP-SQLDA-PTR TO QYWP-7-SQLDA-PTR
             WHEN "ACCT-SETI"
               SET SQLAPP-SQLDA-PTR TO QYWP-5-SQLDA-PTR
             WHEN "ACCT-SETID"
               SET SQLAPP-SQLDA-PTR TO QYWP-6-SQLDA-PTR
             WHEN "ACCT-SETU"
               SET SQLAPP-SQLDA-PTR TO QYWP-8-SQLDA-PTR
             WHEN "ACCT-SETUD"
               SET SQLAPP-SQLDA-PTR TO QYWP-9-SQLDA-PTR
             WHEN "ACCT-UPD"
               SET SQLAPP-SQLDA-PTR TO QYWP-10-SQLDA-PTR
             WHEN "DYN-ADD"
               SET SQLAPP-SQLDA-PTR TO QYWP-16-SQLDA-PTR
             WHEN "DYN-INQ"
               SET SQLAPP-SQLDA-PTR TO QYWP-4-SQLDA-PTR
           END-EVALUATE

           MOVE QYWRTS-SQLIO-TRACE TO QYWRTS-SQLERR-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-SQLERR-REQUEST-BLOCK
                                 SQLAPP-SQLDA-PTR.

           PERFORM SQLTRACE-SQLERR.


       SQLTRACE-SQLERR SECTION.

           MOVE QYWRTS-SQLERR-TRACE TO QYWRTS-SQLERR-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-SQLERR-REQUEST-BLOCK
                                 SQLCA.
           EXIT.

       END PROGRAM QYWSQLTR.
       END PROGRAM SQLAPP.
