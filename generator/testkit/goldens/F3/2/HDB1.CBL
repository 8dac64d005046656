       IDENTIFICATION DIVISION.
       PROGRAM-ID.    HDB1.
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
      * ERRDEST()
      * QUICKWAY(NO)
      * FOLD(NO)
      * INEDIT(UNKNOWN)
      * INITADDWS(NO)
      * INITRECD(NO)
      * LINEINFO(NO)
      * LOG(NO)
      * MATH(UNKNOWN)
      * NUMOVFL(NO)
      * PREPFILE(NO)
      * SPA(0)
      * SPZERO(NO)
      * SYSCODES(NO)
      * TARGNLS(ENU)
      * TRACE()
      * USERID()
      * VALIDMIX(NO)
      * WORKDB(UNKNOWN)
       INPUT-OUTPUT SECTION.

       DATA DIVISION.

       WORKING-STORAGE SECTION.
       01  QYWAPP-PROFILE SYNCHRONIZED.
           05  FILLER                  PIC X(8)
                                       VALUE "UQKRHAPP".
           05  QYWAPP-APPL-NAME        PIC X(8)
                                       VALUE "HDB1".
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
                                       VALUE "ZOR/VS".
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
                                       VALUE +32767.
           05  QYWAPP-WSR-PTR          USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-DB-IO-LEN        PIC S9(9) COMP
                                       VALUE +65535.
           05  QYWAPP-PARM-VAL-PTR     USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-1ST-MAP-PTR      USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-PSBNAME          PIC X(8)
                                       VALUE "HDBPSB".
           05  QYWAPP-PCB-CNT          PIC S9(4) COMP
                                       VALUE +4.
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
                                       VALUE +36.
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
                                       VALUE 1.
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
                                       VALUE "ZORVS".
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
             10  QYWDLKYC              PIC X(1)
                        OCCURS 1 TO 3825 DEPENDING ON QYWDLKYL.
       01  QYWLOOP-ITEMS.
           05  QYWFRO                  PIC S9(4) COMP
                                       VALUE ZEROES.
           05  QYWFORCT                PIC S9(9) COMP
                                       VALUE ZEROES.
           05  QYWWORK-INDEX           PIC S9(4) COMP
                                       VALUE ZEROES.
           COPY UQKRHWRK.
       01  QYWCTL-MSG-IO-AREA          EXTERNAL.
           05  QYWCTL-MSG-IO-LL        PIC S9(4) COMP.
           05  QYWCTL-MSG-IO-ZZ        PIC S9(4) COMP.
           05  QYWCTL-MSG-IO-TRANCODE  PIC X(8).
           05  QYWCTL-MSG-IO-DATA      PIC X(32755).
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
       01  QYWWS-QYWR-4-GP.
           02  QYWWS-ID                PIC X(8)
                                       VALUE "UQKASGWS".
           02  QYWWS-QYWR-4-LL         PIC S9(8) COMP
                                       VALUE +34.
           02  FILLER                  PIC X(2) VALUE SPACES.
           02  FILLER                  PIC X(18)
                                       VALUE "HDBWS".
           02  QYWR-4.
             05  QYWI-7                PIC X(6).
           02  QYW-INIT-QYWR-4 REDEFINES QYWR-4.
             05  QYW-INIT-1            PIC A(6).
           02  FILLER                  PIC X(4)
                                       VALUE "*END".
           COPY UQKRHHQU.
       01  QYWRTS-HQU-IOAREA-ADDR      USAGE IS POINTER.

       01  QYWPSB-VALIDATION.
           05  QYWPSB-NUMBER-OF-PCBS   PIC S9(4) COMP
                                       VALUE +4.
       01  QYWSEG-QYWR-1-GP.
           02  QYWSEG-QYWR-1-ID        PIC X(08)
                                       VALUE "UQKASGDS".
           02  QYWSEG-QYWR-1-LL        PIC S9(8) COMP
                                       VALUE 50.
           02  QYWSTA-QYWR-1-RC        PIC S9(2)
                                       VALUE 00.
             88  QYWSTA-QYWR-1-OK      VALUE 00.
             88  QYWSTA-QYWR-1-ERR     VALUES ARE
                                       -99 THRU -01
                                       01 THRU 99.
             88  QYWSTA-QYWR-1-SFT     VALUES ARE
                                       01 THRU 99.
             88  QYWSTA-QYWR-1-DED     VALUE 01.
             88  QYWSTA-QYWR-1-DUP     VALUE 02 05.
             88  QYWSTA-QYWR-1-EOF     VALUE 03 07.
             88  QYWSTA-QYWR-1-NRF     VALUE 04 07.
             88  QYWSTA-QYWR-1-UNQ     VALUE 05.
             88  QYWSTA-QYWR-1-HRD     VALUES ARE
                                       -99 THRU -01.
             88  QYWSTA-QYWR-1-FUL     VALUE -06.
             88  QYWSTA-QYWR-1-FNA     VALUE -07.
             88  QYWSTA-QYWR-1-FMT     VALUE -08.
             88  QYWSTA-QYWR-1-FNF     VALUE -09.
             88  QYWSTA-QYWR-1-LOK     VALUE -10.
           02  FILLER                  PIC X(15)
                                       VALUE "CUSTSEG".
           02  FILLER                  PIC X(1) VALUE "F".
           02  FILLER                  PIC S9(4) COMP
                                       VALUE +0.
           02  QYWR-1.
             05  QYWI-1                PIC X(6).
             05  QYWI-2                PIC X(20).
           02  FILLER                  PIC X(4) VALUE "*END".
       01  QYWSEG-QYWR-2-GP.
           02  QYWSEG-QYWR-2-ID        PIC X(08)
                                       VALUE "UQKASGDS".
           02  QYWSEG-QYWR-2-LL        PIC S9(8) COMP
                                       VALUE 35.
           02  QYWSTA-QYWR-2-RC        PIC S9(2)
                                       VALUE 00.
             88  QYWSTA-QYWR-2-OK      VALUE 00.
             88  QYWSTA-QYWR-2-ERR     VALUES ARE
                                       -99 THRU -01
                                       01 THRU 99.
             88  QYWSTA-QYWR-2-SFT     VALUES ARE
                                       01 THRU 99.
             88  QYWSTA-QYWR-2-DED     VALUE 01.
             88  QYWSTA-QYWR-2-DUP     VALUE 02 05.
             88  QYWSTA-QYWR-2-EOF     VALUE 03 07.
             88  QYWSTA-QYWR-2-NRF     VALUE 04 07.
             88  QYWSTA-QYWR-2-UNQ     VALUE 05.
             88  QYWSTA-QYWR-2-HRD     VALUES ARE
                                       -99 THRU -01.
             88  QYWSTA-QYWR-2-FUL     VALUE -06.
             88  QYWSTA-QYWR-2-FNA     VALUE -07.
             88  QYWSTA-QYWR-2-FMT     VALUE -08.
             88  QYWSTA-QYWR-2-FNF     VALUE -09.
             88  QYWSTA-QYWR-2-LOK     VALUE -10.
           02  FILLER                  PIC X(15)
                                       VALUE "ORDSEG".
           02  FILLER                  PIC X(1) VALUE "F".
           02  FILLER                  PIC S9(4) COMP
                                       VALUE +0.
           02  QYWR-2.
             05  QYWI-3                PIC X(8).
             05  QYWI-4                PIC S9(5) COMP-3.
           02  FILLER                  PIC X(4) VALUE "*END".
       01  QYWSEG-QYWR-3-GP.
           02  QYWSEG-QYWR-3-ID        PIC X(08)
                                       VALUE "UQKASGDS".
           02  QYWSEG-QYWR-3-LL        PIC S9(8) COMP
                                       VALUE 62.
           02  QYWSTA-QYWR-3-RC        PIC S9(2)
                                       VALUE 00.
             88  QYWSTA-QYWR-3-OK      VALUE 00.
             88  QYWSTA-QYWR-3-ERR     VALUES ARE
                                       -99 THRU -01
                                       01 THRU 99.
             88  QYWSTA-QYWR-3-SFT     VALUES ARE
                                       01 THRU 99.
             88  QYWSTA-QYWR-3-DED     VALUE 01.
             88  QYWSTA-QYWR-3-DUP     VALUE 02 05.
             88  QYWSTA-QYWR-3-EOF     VALUE 03 07.
             88  QYWSTA-QYWR-3-NRF     VALUE 04 07.
             88  QYWSTA-QYWR-3-UNQ     VALUE 05.
             88  QYWSTA-QYWR-3-HRD     VALUES ARE
                                       -99 THRU -01.
             88  QYWSTA-QYWR-3-FUL     VALUE -06.
             88  QYWSTA-QYWR-3-FNA     VALUE -07.
             88  QYWSTA-QYWR-3-FMT     VALUE -08.
             88  QYWSTA-QYWR-3-FNF     VALUE -09.
             88  QYWSTA-QYWR-3-LOK     VALUE -10.
           02  FILLER                  PIC X(15)
                                       VALUE "PARTSEG".
           02  FILLER                  PIC X(1) VALUE "F".
           02  FILLER                  PIC S9(4) COMP
                                       VALUE +0.
           02  QYWR-3.
             05  QYWI-5                PIC X(8).
             05  QYWI-6                PIC X(30).
           02  FILLER                  PIC X(4) VALUE "*END".
       01  QYWSSAH-QYWP-1-1.
           02  FILLER        PIC S9(8) COMP
                             VALUE +27.
           02  QYWSSA-QYWP-1-1.
             05  FILLER      PIC X(8) VALUE "CUSTSEG".
             05  FILLER      PIC X(1) VALUE "(".
             05  FILLER      PIC X(8) VALUE "CUSTNO".
             05  FILLER      PIC X(2) VALUE "EQ".
             05  QYWI-7-1              PIC X(6).
             05  FILLER      PIC X(1) VALUE ")".
             05  FILLER      PIC X(1) VALUE " ".
       01  QYWSSAH-QYWP-2-1.
           02  FILLER        PIC S9(8) COMP
                             VALUE +27.
           02  QYWSSA-QYWP-2-1.
             05  FILLER      PIC X(8) VALUE "CUSTSEG".
             05  FILLER      PIC X(1) VALUE "(".
             05  FILLER      PIC X(8) VALUE "CUSTNO".
             05  FILLER      PIC X(2) VALUE "EQ".
             05  QYWI-7-1              PIC X(6).
             05  FILLER      PIC X(1) VALUE ")".
             05  FILLER      PIC X(1) VALUE " ".
       01  QYWSSAH-QYWP-2-2.
           02  FILLER        PIC S9(8) COMP
                             VALUE +9.
           02  QYWSSA-QYWP-2-2.
             05  FILLER      PIC X(8) VALUE "ORDSEG".
             05  FILLER      PIC X(1) VALUE " ".
       01  QYWMAIN-LSRECORD            PIC X(8).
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
                                       VALUE 8.

       01  QYWLSSTACK-INITIAL-STACK.
           05 FILLER                   PIC X(8) VALUE "QYWLSSTK".
           05 FILLER                   USAGE POINTER VALUE NULL.
           05 FILLER                   USAGE POINTER VALUE NULL.
           05 FILLER                   PIC S9(9) COMP
                                       VALUE ZERO.
           05 FILLER                   PIC X(8).

       LINKAGE SECTION.

           COPY UQKRHIOE.
           COPY UQKRHIOP.

       01  QYWCTL-IO-AREA.
           05  QYWCTL-IO-DATA          PIC X(32767).
       01  QYW-0-LS-GP.
           02 QYW-0-LS.
           05  QYWR-5-GP.
               06  QYWR-5.
                  10  QYWI-8           PIC X(4).
                  10  QYWI-9           PIC S9(9) COMP.
       01  QYWPSB-LIST-PTR             USAGE IS POINTER.
       01  QYWPSB-LIST.
           05  QYWPSB-ADDRESS-0        USAGE IS POINTER.
           05  QYWPSB-ADDRESS-1 USAGE IS POINTER.
           05  QYWPSB-ADDRESS-2 USAGE IS POINTER.
           05  QYWPSB-ADDRESS-3 USAGE IS POINTER.
       01  QYWPSB-ADDRESS-TABLE REDEFINES QYWPSB-LIST.
           05  QYWPSB-ADDRESS          USAGE IS POINTER
                                       OCCURS 4 TIMES
                                       INDEXED BY QYWPSB-INDEX.
       01  QYWPCB-0.
           05  QYWPCB-IO-0.
             10  QYWPCB-LTERM-0        PIC X(8).
             10  FILLER                PIC X(2).
             10  QYWPCB-STC-0          PIC X(2).
             10  QYWPCB-DATE-0         PIC S9(7) COMP-3.
             10  QYWPCB-TIME-0         PIC S9(7) COMP-3.
             10  QYWPCB-MSGNO-0        PIC S9(9) COMP.
             10  QYWPCB-MODNAME-0      PIC X(8).
             10  QYWPCB-USER-0         PIC X(8).
       01  QYWPCB-1.
           05  QYWPCB-MOD-ALT-1.
             10  QYWPCB-DST-1          PIC X(8).
             10  FILLER                PIC X(2).
             10  QYWPCB-STC-1          PIC X(2).
       01  QYWPCB-2.
           05  QYWPCB-DB-2.
             10  QYWPCB-DBD-2      PIC X(8).
             10  QYWPCB-LEV-2      PIC 9(2).
             10  QYWPCB-STC-2      PIC X(2).
             10  QYWPCB-PRO-2      PIC X(4).
             10  QYWPCB-RESERVED-2 PIC S9(5) COMP.
             10  QYWPCB-SEG-2      PIC X(8).
             10  QYWPCB-KYL-2      PIC S9(5) COMP.
             10  QYWPCB-SSG-2      PIC S9(5) COMP.
             10  QYWPCB-KEY-2.
               15  QYWPCB-KEYC-2   PIC X(1)
                     OCCURS 1 TO 3825 DEPENDING ON QYWPCB-KYL-2.
       01  QYWPCB-3.
           05  QYWPCB-DB-3.
             10  QYWPCB-DBD-3      PIC X(8).
             10  QYWPCB-LEV-3      PIC 9(2).
             10  QYWPCB-STC-3      PIC X(2).
             10  QYWPCB-PRO-3      PIC X(4).
             10  QYWPCB-RESERVED-3 PIC S9(5) COMP.
             10  QYWPCB-SEG-3      PIC X(8).
             10  QYWPCB-KYL-3      PIC S9(5) COMP.
             10  QYWPCB-SSG-3      PIC S9(5) COMP.
             10  QYWPCB-KEY-3.
               15  QYWPCB-KEYC-3   PIC X(1)
                     OCCURS 1 TO 3825 DEPENDING ON QYWPCB-KYL-3.
       01  QYWDLPCB.
           03  QYWDLPCB-DB.
             05  QYWDLPCB-DBD          PIC X(8).
             05  QYWDLPCB-LEV          PIC 9(2).
             05  QYWDLPCB-STC          PIC X(2).
             05  QYWDLPCB-PRO          PIC X(4).
             05  QYWDLPCB-RESERVED     PIC S9(5) COMP.
             05  QYWDLPCB-SEG          PIC X(8).
             05  QYWDLPCB-KYL          PIC S9(5) COMP.
             05  QYWDLPCB-SSG          PIC S9(5) COMP.
             05  QYWDLPCB-KEY          PIC X(3825).
       01  QYWRTS-HQU-IOAREA           PIC X(1).
       01  QYWAUDIT-MESSAGE.
           05  QYWAUDIT-ZOR-LENGTH     PIC S9(4) COMP.
           05  QYWAUDIT-TVL-MESSAGE.
             10  QYWAUDIT-HEADER.
               15  QYWAUDIT-TVL-LENGTH  
                                       PIC S9(4) COMP.
               15  QYWAUDIT-TVL-SOURCE     
                                       PIC X.
               15  QYWAUDIT-TVL-RSRVD1-1   
                                       PIC X.
               15  QYWAUDIT-TVL-RSRVD1-2-5 
                                       PIC X(4).
               15  QYWAUDIT-TVL-TERMID     
                                       PIC X(8).
               15  QYWAUDIT-TVL-RSRVD2     
                                       PIC X(12).
             10  QYWAUDIT-DATA         PIC X(32737).
       01  QYWCREATX-MESSAGE.
           05  QYWCREATX-ZOR-LENGTH         PIC S9(4) COMP.
           05  QYWCREATX-TVL-MESSAGE.
             10  QYWCREATX-TVL-LENGTH       PIC S9(4) COMP.
             10  QYWCREATX-TVL-DESTINATION  PIC X(8).
             10  FILLER                     PIC X(32755).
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
                                       OCCURS 8 TIMES.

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

       QYWP-8 SECTION.
           MOVE "HDB-MAIN" TO QYWRTS-PRC-NAME
           MOVE "C00001" TO QYWI-7 OF QYWR-4
           PERFORM QYWP-1
           IF QYWSTA-QYWR-1-NRF
             GO TO QYWCONDLBL-1
           END-IF
           GO TO QYWCONDLBL-2
           CONTINUE.
       QYWCONDLBL-1.
           GO TO QYW-QYWP-8-X
           CONTINUE.
       QYWCONDLBL-2.
           PERFORM QYWP-2
           PERFORM QYWP-3
           PERFORM QYWP-4
           PERFORM QYWP-5
           PERFORM QYWP-6
           PERFORM QYWP-7
           CONTINUE.
       QYW-QYWP-8-X.
           EXIT.

       QYWFLOW-QYWP-8 SECTION.
           MOVE "HDB-MAIN" TO QYWRTS-PRC-NAME.
           PERFORM QYWSTACK-CLEAR.
           CONTINUE
           CONTINUE.
       QYWFLOW-QYWP-8-X.
           EXIT.

       QYWSTACKLS-QYWP-9 SECTION.
           MOVE 1 TO QYWPARM-CNT
           PERFORM QYWPARMSTACK-CHECK
           CALL "UQKASADR" USING
                    QYWMAIN-LSRECORD
                    QYWPARM-ELEMENT(QYWPARM-CURRENT)
           END-CALL.
       QYWSTACKLS-QYWP-9-X.
           EXIT.

       QYWP-9 SECTION.
           MOVE "HDB-SVCS" TO QYWRTS-PRC-NAME
           PERFORM QYWSET-ADDRESS-QYWP-9
           MOVE "GU  " TO QYWI-8 OF QYWR-5
           MOVE 1 TO QYWI-9 OF QYWR-5
           MOVE "HDB-SVCS" TO QYWRTS-PRC-NAME
           MOVE 14 TO QYWRTS-PRC-NUM
           EVALUATE QYWI-9 OF QYWR-5
             WHEN 0
               SET ADDRESS OF QYWDLPCB TO ADDRESS OF QYWPCB-0
             WHEN 1
               SET ADDRESS OF QYWDLPCB TO ADDRESS OF QYWPCB-1
             WHEN 2
               SET ADDRESS OF QYWDLPCB TO ADDRESS OF QYWPCB-2
             WHEN 3
               SET ADDRESS OF QYWDLPCB TO ADDRESS OF QYWPCB-3
             WHEN OTHER
               SET ADDRESS OF QYWDLPCB TO NULLS
           END-EVALUATE
           IF ADDRESS OF QYWDLPCB = NULL
             MOVE 122 TO QYWRTS-ERROR-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-ERROR-REQUEST-BLOCK
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
           END-IF
           MOVE QYWRTS-HQU-CLEAR TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-REQUEST-BLOCK
                                 QYWDLPCB
           IF QYWRTS-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           MOVE QYWI-8 OF QYWR-5 TO QYWHQU-WORK
           CALL "CBLTHQU" USING QYWHQU-WORK
                                 QYWDLPCB
                                 QYWR-1
           IF (QYWI-8 OF QYWR-5 = QYWHQU-CHKP
             AND QYWDLPCB-STC = SPACES OR "QC")
             OR (QYWI-8 OF QYWR-5 = QYWHQU-ROLB
             AND QYWDLPCB-STC = SPACES)
             OR (QYWI-8 OF QYWR-5 = QYWHQU-GU
             AND QYWI-9 OF QYWR-5 = 0
             AND (QYWDLPCB-STC = SPACES OR "QC"))
             IF QYWI-8 OF QYWR-5 = QYWHQU-CHKP
                MOVE QYWRTS-RESET-COMMIT TO QYWRTS-SVCS-NUM
             ELSE
                MOVE QYWRTS-RESET-POSITION TO QYWRTS-SVCS-NUM
             END-IF
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
           END-IF
           MOVE "HDB-SVCS" TO QYWRTS-PRC-NAME
           MOVE 15 TO QYWRTS-PRC-NUM
           SET ADDRESS OF QYWAUDIT-MESSAGE TO QYWRTS-MS-IO-PTR
           MOVE QYWR-4 TO QYWAUDIT-TVL-MESSAGE
           IF QYWAUDIT-TVL-LENGTH < 28
             OR QYWAUDIT-TVL-LENGTH > 32765
             OR QYWAUDIT-TVL-SOURCE < X"A0"
             MOVE 255 TO QYWRTS-ERROR-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-ERROR-REQUEST-BLOCK
                                   QYWAUDIT-TVL-SOURCE
                                   QYWAUDIT-TVL-LENGTH
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
           ELSE
             COMPUTE QYWAUDIT-ZOR-LENGTH = QYWAUDIT-TVL-LENGTH + 2
             MOVE ZERO TO QYWAUDIT-TVL-LENGTH
             MOVE QYWLTERM TO QYWAUDIT-TVL-TERMID
             CALL "CBLTHQU" USING QYWHQU-LOG
                                  QYWPCB-IO-0
                                  QYWAUDIT-MESSAGE
             IF QYWPCB-STC-0 NOT = SPACES
               MOVE 121 TO QYWRTS-ERROR-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                               QYWRTS-ERROR-REQUEST-BLOCK
                               CONTENT QYWPCB-IO-0
               IF QYWRTS-TERMINATE
                 GO TO QYWTERMINATE
               END-IF
             END-IF
           END-IF
           MOVE "HDB-SVCS" TO QYWRTS-PRC-NAME
           MOVE 16 TO QYWRTS-PRC-NUM
           SET ADDRESS OF QYWCREATX-MESSAGE TO QYWRTS-MS-IO-PTR
           MOVE QYWR-4 TO QYWCREATX-TVL-MESSAGE
           COMPUTE QYWCREATX-ZOR-LENGTH = QYWCREATX-TVL-LENGTH + 2
           MOVE 0 TO QYWCREATX-TVL-LENGTH
           CALL "CBLTHQU" USING QYWHQU-PURG
                                QYWPCB-MOD-ALT-1
           CALL "CBLTHQU" USING QYWHQU-CHNG
                                QYWPCB-MOD-ALT-1
                                QYWCREATX-TVL-DESTINATION
           IF QYWPCB-STC-1 = SPACES
             CALL "CBLTHQU" USING QYWHQU-ISRT
                                  QYWPCB-MOD-ALT-1
                                  QYWCREATX-MESSAGE
           END-IF
           IF QYWPCB-STC-1 = SPACES
             CALL "CBLTHQU" USING QYWHQU-PURG
                                  QYWPCB-MOD-ALT-1
           END-IF
           IF QYWPCB-STC-1 NOT = SPACES
             MOVE 9120 TO QYWRTS-ERROR-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-ERROR-REQUEST-BLOCK
                                   QYWPCB-MOD-ALT-1
                                   QYWCREATX-TVL-DESTINATION
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
           END-IF
           CONTINUE.
       QYW-QYWP-9-X.
           EXIT.

       QYWFLOW-QYWP-9 SECTION.
           MOVE "HDB-SVCS" TO QYWRTS-PRC-NAME.
           PERFORM QYWSTACK-CLEAR.
           CONTINUE
           CONTINUE.
       QYWFLOW-QYWP-9-X.
           EXIT.

       QYWSTRUCTURE-FALLTHRU SECTION.
           SET QYWRTS-QYWCLOS TO TRUE
           GO TO QYWTERMINATE.
       QYWSTRUCTURE-FALLTHRU-X.
           EXIT.

       QYWP-1 SECTION.
           MOVE "CUST-INQ" TO QYWRTS-PRC-NAME
           PERFORM QYWINQU-QYWP-1
           CONTINUE.
       QYW-QYWP-1-X.
           EXIT.

       QYWP-3 SECTION.
           MOVE "ORD-ADD" TO QYWRTS-PRC-NAME
           PERFORM QYWADD-QYWP-3
           CONTINUE.
       QYW-QYWP-3-X.
           EXIT.

       QYWP-6 SECTION.
           MOVE "ORD-DEL" TO QYWRTS-PRC-NAME
           PERFORM QYWDELT-QYWP-6
           CONTINUE.
       QYW-QYWP-6-X.
           EXIT.

       QYWP-5 SECTION.
           MOVE "ORD-REP" TO QYWRTS-PRC-NAME
           PERFORM QYWREPL-QYWP-5
           CONTINUE.
       QYW-QYWP-5-X.
           EXIT.

       QYWP-2 SECTION.
           MOVE "ORD-SCAN" TO QYWRTS-PRC-NAME
           PERFORM QYWSCAN-QYWP-2
           CONTINUE.
       QYW-QYWP-2-X.
           EXIT.

       QYWP-4 SECTION.
           MOVE "ORD-UPD" TO QYWRTS-PRC-NAME
           PERFORM QYWUPDT-QYWP-4
           CONTINUE.
       QYW-QYWP-4-X.
           EXIT.

       QYWP-7 SECTION.
           MOVE "PART-INQ" TO QYWRTS-PRC-NAME
           PERFORM QYWINQU-QYWP-7
           CONTINUE.
       QYW-QYWP-7-X.
           EXIT.

       QYWINQU-QYWP-1 SECTION.
           MOVE "CUST-INQ" TO QYWRTS-PRC-NAME
           MOVE "INQUIRY" TO QYWRTS-PRC-OPT
           MOVE "CUSTSEG" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-QYWR-1-RC
           MOVE QYWI-7 OF QYWR-4 TO QYWI-7-1 OF QYWSSA-QYWP-1-1
           CALL "CBLTHQU"  USING QYWHQU-GU
                   QYWPCB-2
                   QYWR-1 OF QYWSEG-QYWR-1-GP
                   QYWSSA-QYWP-1-1
           MOVE QYWRTS-HQU TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                   QYWRTS-REQUEST-BLOCK
                   QYWR-1 OF QYWSEG-QYWR-1-GP
                   QYWR-1 OF QYWSEG-QYWR-1-GP
                   QYWHQU-GU
                   QYWPCB-2
                   QYWR-1 OF QYWSEG-QYWR-1-GP
                   QYWSSA-QYWP-1-1
           IF QYWRTS-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           IF QYWSTA-QYWR-1-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWINQU-QYWP-1-X.
           EXIT.

       QYWADD-QYWP-3 SECTION.
           MOVE "ORD-ADD" TO QYWRTS-PRC-NAME
           MOVE "ADD" TO QYWRTS-PRC-OPT
           MOVE "ORDSEG" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-QYWR-2-RC
           MOVE QYWRTS-HQU-BLOCK TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                   QYWRTS-REQUEST-BLOCK
                   QYWR-2 OF QYWSEG-QYWR-2-GP
           IF QYWRTS-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           CALL "CBLTHQU"  USING QYWHQU-ISRT
                   QYWPCB-2
                   QYWR-2 OF QYWSEG-QYWR-2-GP
           MOVE QYWRTS-HQU TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                   QYWRTS-REQUEST-BLOCK
                   QYWR-2 OF QYWSEG-QYWR-2-GP
                   QYWR-2 OF QYWSEG-QYWR-2-GP
                   QYWHQU-ISRT
                   QYWPCB-2
                   QYWR-2 OF QYWSEG-QYWR-2-GP
           IF QYWRTS-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           IF QYWSTA-QYWR-2-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWADD-QYWP-3-X.
           EXIT.

       QYWDELT-QYWP-6 SECTION.
           MOVE "ORD-DEL" TO QYWRTS-PRC-NAME
           MOVE "DELETE" TO QYWRTS-PRC-OPT
           MOVE "ORDSEG" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-QYWR-2-RC
           MOVE QYWRTS-HQU-REBLOCK TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                   QYWRTS-REQUEST-BLOCK
                   QYWPCB-2
                   QYWRTS-HQU-IOAREA-ADDR
           IF QYWRTS-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           CALL "CBLTHQU"  USING QYWHQU-DLET
                   QYWPCB-2
                   QYWR-2 OF QYWSEG-QYWR-2-GP
           MOVE QYWRTS-HQU TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                   QYWRTS-REQUEST-BLOCK
                   QYWR-2 OF QYWSEG-QYWR-2-GP
                   QYWR-2 OF QYWSEG-QYWR-2-GP
                   QYWHQU-DLET
                   QYWPCB-2
                   QYWR-2 OF QYWSEG-QYWR-2-GP
           IF QYWRTS-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           IF QYWSTA-QYWR-2-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWDELT-QYWP-6-X.
           EXIT.

       QYWREPL-QYWP-5 SECTION.
           MOVE "ORD-REP" TO QYWRTS-PRC-NAME
           MOVE "REPLACE" TO QYWRTS-PRC-OPT
           MOVE "ORDSEG" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-QYWR-2-RC
           MOVE QYWRTS-HQU-REBLOCK TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                   QYWRTS-REQUEST-BLOCK
                   QYWPCB-2
                   QYWRTS-HQU-IOAREA-ADDR
                   QYWR-2 OF QYWSEG-QYWR-2-GP
                   QYWR-2 OF QYWSEG-QYWR-2-GP
           IF QYWRTS-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           CALL "CBLTHQU"  USING QYWHQU-REPL
                   QYWPCB-2
                   QYWR-2 OF QYWSEG-QYWR-2-GP
           MOVE QYWRTS-HQU TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                   QYWRTS-REQUEST-BLOCK
                   QYWR-2 OF QYWSEG-QYWR-2-GP
                   QYWR-2 OF QYWSEG-QYWR-2-GP
                   QYWHQU-REPL
                   QYWPCB-2
                   QYWR-2 OF QYWSEG-QYWR-2-GP
           IF QYWRTS-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           IF QYWSTA-QYWR-2-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWREPL-QYWP-5-X.
           EXIT.

       QYWSCAN-QYWP-2 SECTION.
           MOVE "ORD-SCAN" TO QYWRTS-PRC-NAME
           MOVE "SCAN" TO QYWRTS-PRC-OPT
           MOVE "ORDSEG" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-QYWR-2-RC
           MOVE QYWI-7 OF QYWR-4 TO QYWI-7-1 OF QYWSSA-QYWP-2-1
           CALL "CBLTHQU"  USING QYWHQU-GN
                   QYWPCB-2
                   QYWR-2 OF QYWSEG-QYWR-2-GP
                   QYWSSA-QYWP-2-1
                   QYWSSA-QYWP-2-2
           MOVE QYWRTS-HQU TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                   QYWRTS-REQUEST-BLOCK
                   QYWR-2 OF QYWSEG-QYWR-2-GP
                   QYWR-2 OF QYWSEG-QYWR-2-GP
                   QYWHQU-GN
                   QYWPCB-2
                   QYWR-2 OF QYWSEG-QYWR-2-GP
                   QYWSSA-QYWP-2-1
                   QYWSSA-QYWP-2-2
           IF QYWRTS-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           IF QYWSTA-QYWR-2-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWSCAN-QYWP-2-X.
           EXIT.

       QYWUPDT-QYWP-4 SECTION.
           MOVE "ORD-UPD" TO QYWRTS-PRC-NAME
           MOVE "UPDATE" TO QYWRTS-PRC-OPT
           MOVE "ORDSEG" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-QYWR-2-RC
           CALL "CBLTHQU"  USING QYWHQU-GHU
                   QYWPCB-2
                   QYWR-2 OF QYWSEG-QYWR-2-GP
           MOVE QYWRTS-HQU TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                   QYWRTS-REQUEST-BLOCK
                   QYWR-2 OF QYWSEG-QYWR-2-GP
                   QYWR-2 OF QYWSEG-QYWR-2-GP
                   QYWHQU-GHU
                   QYWPCB-2
                   QYWR-2 OF QYWSEG-QYWR-2-GP
           IF QYWRTS-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           IF QYWSTA-QYWR-2-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWUPDT-QYWP-4-X.
           EXIT.

       QYWINQU-QYWP-7 SECTION.
           MOVE "PART-INQ" TO QYWRTS-PRC-NAME
           MOVE "INQUIRY" TO QYWRTS-PRC-OPT
           MOVE "PARTSEG" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE ZEROES TO QYWSTA-QYWR-3-RC
           CALL "CBLTHQU"  USING QYWHQU-GU
                   QYWPCB-3
                   QYWR-3 OF QYWSEG-QYWR-3-GP
           MOVE QYWRTS-HQU TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                   QYWRTS-REQUEST-BLOCK
                   QYWR-3 OF QYWSEG-QYWR-3-GP
                   QYWR-3 OF QYWSEG-QYWR-3-GP
                   QYWHQU-GU
                   QYWPCB-3
                   QYWR-3 OF QYWSEG-QYWR-3-GP
           IF QYWRTS-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           IF QYWSTA-QYWR-3-ERR
             SET QYWRTS-QYWCLOS TO TRUE
             GO TO QYWTERMINATE
           END-IF
           CONTINUE.
       QYWINQU-QYWP-7-X.
           EXIT.

       QYWSETEMP-QYWR-4 SECTION.
           INITIALIZE QYW-INIT-QYWR-4  REPLACING
                                       NUMERIC      BY ZERO
                                       ALPHABETIC   BY SPACE
                                       DBCS         BY SPACE
                                       ALPHANUMERIC BY LOW-VALUE
           CONTINUE.
       QYWSETEMP-QYWR-4-X.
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

       QYWSET-ADDRESS-QYWP-9 SECTION.
           SET ADDRESS OF QYW-0-LS-GP TO
                  QYWPARM-ELEMENT (QYWPARM-CURRENT)
           CONTINUE.
       QYWSET-ADDRESS-QYWP-9-X.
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
           GO TO QYWRUN-PROCESSES-X.

       QYWSCHEDULE-PSB SECTION.
           IF QYWRTS-PSB-PTR EQUAL NULL
             MOVE 0118 TO QYWRTS-ERROR-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                             QYWRTS-ERROR-REQUEST-BLOCK
           ELSE
             SET ADDRESS OF QYWPSB-LIST-PTR TO QYWRTS-PSB-PTR
             SET ADDRESS OF QYWPSB-LIST TO QYWPSB-LIST-PTR
             SET ADDRESS OF QYWPCB-0 TO QYWPSB-ADDRESS (1)
             SET ADDRESS OF QYWPCB-1
               TO QYWPSB-ADDRESS(2)
             SET ADDRESS OF QYWPCB-2
               TO QYWPSB-ADDRESS(3)
             SET ADDRESS OF QYWPCB-3
               TO QYWPSB-ADDRESS(4)
           END-IF.
       QYWSCHEDULE-PSB-X.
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
           CALL "UQKASADR" USING QYWCTL-MSG-IO-AREA
                                 QYWRTS-MS-IO-PTR
           MOVE +32767  TO QYWRTS-MS-IO-LEN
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
           CALL "UQKASADR" USING QYWWS-QYWR-4-GP
                                 QYWAPP-WSR-PTR
           CALL "UQKASADR" USING QYWAPP-PROFILE
                                 QYWRTS-CURR-PROFILE.
       QYWAPPL-IDENTIFY-X.
           EXIT.

       QYWINITIALIZE-STORAGE SECTION.
           MOVE SPACES TO QYWWORDS-I
           MOVE 1 TO QYWCNVCM
           MOVE ZERO TO QYWFEC QYWRCODE QYWREPLY
           MOVE ZERO TO QYWDLERR QYWSQISL QYWOVER QYWOVERS
           MOVE "HDBPSB" TO QYWDLPSB
           SET QYWSEGM-DEFINED TO TRUE
           MOVE SPACES TO QYWDESTP
           MOVE "N" TO QYWAPP-QYWDESTP-DIFF
           MOVE "N" TO QYWAPP-QYWDESTP-CHANGED
           MOVE 0 TO QYWSTA-QYWR-1-RC
           PERFORM QYWSETEMP-QYWR-4
           MOVE 0 TO QYWSTA-QYWR-2-RC
           MOVE 0 TO QYWSTA-QYWR-3-RC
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
           PERFORM QYWSCHEDULE-PSB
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

       QYWMOVE-TO-PWSR SECTION.
           IF QYWRTS-IN-WSR-REC-LEN >
              LENGTH OF QYWR-4 OF QYWWS-QYWR-4-GP
             MOVE LENGTH OF QYWR-4 OF QYWWS-QYWR-4-GP
               TO QYWRTS-IN-WSR-REC-LEN
           END-IF
           SET ADDRESS OF QYWCTL-IO-AREA TO QYWRTS-IN-WSR-REC-PTR
           MOVE QYWCTL-IO-AREA(1:QYWRTS-IN-WSR-REC-LEN) TO QYWR-4
             OF QYWWS-QYWR-4-GP(1:QYWRTS-IN-WSR-REC-LEN).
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
             IF QYWRTS-PSB-PTR NOT = NULL
               CALL "CBLTHQU" USING QYWHQU-ROLL
             END-IF
           END-IF
           MOVE 693 TO QYWCTL-RETURN-CODE.
       QYWREPORT-ERRS-ON-TERMINATN-X.
           EXIT.

