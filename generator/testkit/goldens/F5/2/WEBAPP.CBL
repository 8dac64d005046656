       IDENTIFICATION DIVISION.
       PROGRAM-ID.    WEBAPP.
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
      * MATH(COBOL)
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
                                       VALUE "WEBAPP".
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
                                       VALUE "5".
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
                                       VALUE "COBOL".
           05  QYWAPP-SYSTEM-RTN-CODES PIC X(1)
                                       VALUE "N".
           05  QYWAPP-ENTRY-FUNCTION   PIC X(2)
                                       VALUE LOW-VALUES.
           05  QYWAPP-MS-RTB-ADDRESS   USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-TBK-STACK-SIZE   PIC S9(9) COMP
                                       VALUE +32.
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
           COPY UQK1HMRB.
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
             10  QYWDLKYC              PIC X(1).
       01  QYWLOOP-ITEMS.
           05  QYWFRO                  PIC S9(4) COMP
                                       VALUE ZEROES.
           05  QYWFORCT                PIC S9(9) COMP
                                       VALUE ZEROES.
           05  QYWWORK-INDEX           PIC S9(4) COMP
                                       VALUE ZEROES.
           COPY UQKRHWRK.
       01  QYWTBK-MIN-ENTRIES          PIC S9(9) COMP
                                       VALUE +32.
       01  QYWTBK-UNUSED-ENTRIES       PIC S9(9) COMP.
       01  QYWGOTO-SET                 PIC S9(9) COMP.
       01  QYWGOTO-NUM                 PIC S9(9) COMP.
           COPY UQKTHSSM.
       01  QYWCTL-MSG-IO-AREA          EXTERNAL.
           05  QYWCTL-MSG-IO-LL        PIC S9(4) COMP.
           05  QYWCTL-MSG-IO-ZZ        PIC S9(4) COMP.
           05  QYWCTL-MSG-IO-TRANCODE  PIC X(8).
           05  QYWCTL-MSG-IO-DATA      PIC X(32755).
       01  QYWCTL-ONLINE-FIELDS.
           05  QYWCTL-GET-FUNC           PIC X(4).
           05  QYWCTL-QYWAID             PIC 9(2).
           05  QYWCTL-INDEX              PIC S9(4) COMP.
           05  QYWCTL-SSM-STATUS-N       PIC S9(4) COMP.
           05  QYWCTL-SSM-STATUS-TEXT.
             10  FILLER                PIC X(16)
                 VALUE X"000102030405060708090A0B0C0D0E0F".
             10  FILLER                PIC X(16)
                 VALUE X"101112131415161718191A1B1C1D1E1F".
           05  QYWCTL-SSM-STATUS-TABLE   REDEFINES
                                           QYWCTL-SSM-STATUS-TEXT.
             10  QYWCTL-SSM-STATUS-ENTRY PIC X OCCURS 32 TIMES
                                         INDEXED BY QYWCTL-SSM-SUB.
           05  QYWCTL-WORK-PCB-NUM       PIC S9(9) COMP.
           05  QYWCTL-MAP-AREA-LEN       PIC S9(9) COMP.
           05  QYWCTL-BYPASS-DATA        PIC X(6)
                                         VALUE X"F5C311404013".
           05  QYWCTL-WYP-MOD-NAME       PIC X(8).
           05  QYWCTL-MSG-PASS.
             10  QYWCTL-MSG-PASS-AREA.
               15  QYWCTL-MSG-PASS-LL    PIC S9(4) COMP.
               15  QYWCTL-MSG-PASS-DATA  PIC X(255).
             10  QYWCTL-MSG-PASS-OVERLAY REDEFINES QYWCTL-MSG-PASS-AREA.
               15  FILLER                PIC X(1).
               15  QYWCTL-MSG-PASS-CALL  PIC X(256).
           05  QYWCTL-ERR-PTR            USAGE IS POINTER.
           05  QYWCTL-ERR-TEST-PTR       USAGE IS POINTER.
           05  QYWCTL-ERR-MSG-CNT        PIC S9(4) COMP.
           05  QYWCTL-ERR-BLANK-FILL-SW  PIC X(1).
             88  QYWCTL-ERR-BLANK-FILL   VALUE "Y".
             88  QYWCTL-ERR-NO-BLANK-FILL VALUE "N".
           05  QYWCTL-CONTINUE-MESSAGE   PIC X(80) VALUE SPACES.
           05  QYWCTL-DUMMY-FILE-CONTROL.
             10  FILLER                  PIC X(41).
             10  QYWCTL-DUMMY-DEST       PIC X(8).
             10  FILLER                  PIC X(20).
           05  QYWCTL-DUMMY-LEN          PIC S9(9) COMP.
           05  QYWCTL-DUMMY-AREA         PIC X(1).
           05  QYWCTL-RETURN-CODE        PIC S9(4) COMP.
           COPY UQKMHMSG.
       01  QYWCTL-CONTROL-FIELDS.
           05  QYWCTL-IN-QYWTERMINATE-FLAG  
                                       PIC X(1)
                                            
                                       VALUE "N".
             88  QYWCTL-IN-QYWTERMINATE     
                                       VALUE "Y".
             88  QYWCTL-NOT-IN-QYWTERMINATE 
                                       VALUE "N".
           05  QYWCTL-UIR-LENGTH            
                                       PIC S9(9) COMP.
           05  QYWCTL-WSR-LENGTH            
                                       PIC S9(9) COMP.
           05  QYWUIR-ERROR-FLAG            
                                       PIC X(1)
                                            
                                       VALUE "N".
             88  QYWUIR-ERROR               
                                       VALUE "Y".
             88  QYWUIR-NO-ERROR            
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
           COPY UQKRHHQU.
       01  QYWRTS-HQU-IOAREA-ADDR      USAGE IS POINTER.

       01  QYWPSB-VALIDATION.
           05  QYWPSB-NUMBER-OF-PCBS   PIC S9(4) COMP
                                       VALUE +0.
       01  QYWUI-QYWR-1-GP.
           02  QYWR-1-ID                PIC X(8)
                                       VALUE "UQKASUIR".
           02  QYWR-1-LL               PIC S9(8) COMP
                                       VALUE +148.
           02  FILLER                  PIC X(2) VALUE SPACES.
           02  QYWR-1-BEAN-NAME PIC X(18)
                                       VALUE "WEBUI".
           02  QYWR-1.
             05  QYWI-1                PIC X(8).
           05  QYWI-2                PIC X(20) OCCURS 5 INDEXED QYWIDX1.
             05  QYWI-3                PIC S9(9) COMP.
             05  QYWI-4                PIC X(8).
           02  QYW-INIT-QYWR-1 REDEFINES QYWR-1.
             05  QYW-INIT-1            PIC A(8).
             05  QYW-INIT-2            PIC A(20) OCCURS 5.
             05  QYW-INIT-3            PIC S9(9) COMP.
             05  QYW-INIT-4            PIC A(8).
           02  FILLER                  PIC X(4)
                                       VALUE "*END".
           02  QYWR-1-EXTENSION.
             03  QYWR-1-HASH-CD
                                       PIC X(4)
                                       VALUE X"4F2A9C10".
             03  QYWR-1-MAX-RECORD-LEN
                                       PIC S9(9) COMP
                                       VALUE +120.
             03  QYWR-1-MAX-RECORD-GATEWAY-LEN
                                       PIC S9(9) COMP
                                       VALUE +170.
             03  QYWR-1-OUT-SEGMENT-CNT
                                       PIC S9(4) COMP
                                       VALUE +3.
             03  QYWR-1-SINGLE-IN-FIELD-CNT
                                       PIC S9(4) COMP
                                       VALUE +0.
             03  QYWR-1-ARRAY-IN-FIELD-CNT
                                       PIC S9(4) COMP
                                       VALUE +0.
             03  QYWR-1-TOTAL-MDT-TAG-CNT
                                       PIC S9(4) COMP
                                       VALUE +0.
            03  QYWR-1-OUTPUT-SEGMENT-DESC.
             04  FILLER                PIC S9(4) COMP
                                       VALUE +1.
             04  FILLER                PIC S9(4) COMP
                                       VALUE +1.
             04  FILLER                PIC S9(9) COMP
                                       VALUE +8.
             04  FILLER                PIC S9(9) COMP
                                       VALUE +0.
             04  FILLER                PIC S9(4) COMP
                                       VALUE +5.
             04  QYWR-1-SEGMENT-2-OCCURS
                                       PIC S9(4) COMP
                                       VALUE +5.
             04  FILLER                PIC S9(9) COMP
                                       VALUE +20.
             04  FILLER                PIC S9(9) COMP
                                       VALUE +8.
             04  FILLER                PIC S9(4) COMP
                                       VALUE +1.
             04  FILLER                PIC S9(4) COMP
                                       VALUE +1.
             04  FILLER                PIC S9(9) COMP
                                       VALUE +12.
             04  FILLER                PIC S9(9) COMP
                                       VALUE +108.

       LINKAGE SECTION.

           COPY UQKRHIOE.
           COPY UQKRHIOP.

       01  QYWCTL-IO-AREA.
           05  QYWCTL-IO-DATA          PIC X(32767).
       01  QYWCTL-PCB.
           05  QYWCTL-PCB-LTERM        PIC X(8).
           05  FILLER                  PIC X(2).
           05  QYWCTL-PCB-STC          PIC X(2).
           05  QYWCTL-PCB-DATE         PIC S9(7) COMP-3.
           05  QYWCTL-PCB-TIME         PIC S9(7) COMP-3.
           05  QYWCTL-PCB-MSGNO        PIC S9(9) COMP.
           05  QYWCTL-PCB-MODNAME      PIC X(8).
           05  QYWCTL-PCB-USER         PIC X(8).
       01  QYWWNQ-GWS-OUTPUT-IO-AREA.
         10  QYWWNQ-GWS-OUTPUT-IO-LL   PIC S9(4) COMP.
         10  QYWWNQ-GWS-OUTPUT-IO-ZZ   PIC S9(4) COMP.
         10  QYWWNQ-GWS-OUTPUT-IO-MSG  PIC X(32763).
       01  QYWWNQ-GWS-INPUT-IO-AREA.
         10  QYWWNQ-GWS-INPUT-IO-LL    PIC S9(4) COMP.
         10  QYWWNQ-GWS-INPUT-IO-ZZ    PIC S9(4) COMP.
         10  QYWWNQ-GWS-INPUT-IO-TRANCODE  
                                       PIC X(8).
         10  QYWWNQ-GWS-INPUT-IO-MSG   PIC X(32763).
           COPY UQKAHGWS.
       01  QYWCTL-DXFR-SAVE-AREA.
           05  QYWCTL-DXFR-SAVE-DATA   PIC X(32767).
       01  QYWPSB-LIST-PTR             USAGE IS POINTER.
       01  QYWPSB-LIST.
           05  QYWPSB-ADDRESS-0        USAGE IS POINTER.
       01  QYWPSB-ADDRESS-TABLE REDEFINES QYWPSB-LIST.
           05  QYWPSB-ADDRESS          USAGE IS POINTER
                                       OCCURS 1 TIMES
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
       01  QYWRTS-HQU-IOAREA           PIC X(1).
       01  QYWTRACEBACK-TABLE.
           05  QYWTRACEBACK-HEADER.
             10  QYWTRACEBACK-ID       PIC X(8).
             10  QYWTRACEBACK-TABLE-LL PIC S9(9) COMP.
             10  QYWTRACEBACK-HANDLE   PIC X(8).
             10  QYWTRACEBACK-PTR      PIC S9(9) COMP.
             10  QYWTRACEBACK-MAX-ENTRIES 
                                       PIC S9(9) COMP.
           05  QYWTRACEBACK-ENTRIES.
             10  QYWTRACEBACK-ENTRY    PIC S9(9) COMP
                                       OCCURS 1 TO 999999 TIMES
                                 DEPENDING ON QYWTRACEBACK-MAX-ENTRIES.
       01  QYWTBKSAVE-TABLE.
           05  QYWTBKSAVE-HEADER.
             10  QYWTBKSAVE-ID         PIC X(8).
             10  QYWTBKSAVE-TABLE-LL   PIC S9(9) COMP.
             10  QYWTBKSAVE-HANDLE     PIC X(8).
             10  QYWTBKSAVE-PTR        PIC S9(9) COMP.
             10  QYWTBKSAVE-MAX-ENTRIES 
                                       PIC S9(9) COMP.
           05  QYWTBKSAVE-ENTRIES.
             10  QYWTBKSAVE-ENTRY      PIC S9(9) COMP
                                       OCCURS 1 TO 999999 TIMES
                                 DEPENDING ON QYWTBKSAVE-MAX-ENTRIES.
       PROCEDURE DIVISION.
       QYWMAIN-PROCESS SECTION.
           PERFORM QYWCONTROL
           GOBACK.

       QYWBEGIN-PROCESSES SECTION.
           CONTINUE.

       QYWTRACEBK-SETUP SECTION.
           IF QYWRTS-CONVERSE
               GO TO QYWTRACEBACK
           END-IF
           IF QYWRTS-IN-CONTEXT-NOT-SAVED
              PERFORM QYWINIT-TRACEBACK
           END-IF.
       QYWTRACEBK-SETUP-X.
           EXIT.

       QYWPROCESS-FIRST-UI-RECORD SECTION.
           SET QYWSEGM-SEGMENTED TO TRUE
           SET QYWRTS-FIRST-MAP-EXECUTE TO TRUE
           IF QYWWNQ-GWS-IN-BEAN-NAME NOT = SPACES
             AND NOT QYWRTS-IN-DXFR
             SET QYWRTS-FIRST-MAP-EXECUTE TO TRUE
             IF QYWRTS-IN-XFER-MAP-SAVED
               MOVE QYWRTS-SSM-RESTORE-WS-SEP-LEN
                 TO QYWRTS-SSM-SVCS-NUM
               MOVE LENGTH OF QYWR-1 TO QYWCTL-UIR-LENGTH
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-SSM-REQUEST-BLOCK
                                     QYWCTL-UIR-LENGTH
                                     QYWR-1
               IF QYWRTS-TERMINATE
                 GO TO QYWTERMINATE
               END-IF
             END-IF
             PERFORM QYW-MARSHALL-IN-QYWR-1
           END-IF
           SET QYWRTS-EXECUTE TO TRUE
           SET QYWRTS-XFER-MAP-NOT-SAVED TO TRUE
           SET QYWRTS-WSR-NOT-SAVED TO TRUE
           CONTINUE.
       QYWP-1 SECTION.
           MOVE "WEB-SHOW" TO QYWRTS-PRC-NAME
           PERFORM QYWINCR-TRACEBACK-PTR
           MOVE 1 TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)
           GO TO QYWCONV-QYWP-1.
       QYWLABEL-1.
           CONTINUE.
       QYW-QYWP-1-X.
           IF QYWTRACEBACK-PTR > ZERO
             GO TO QYWTRACEBACK
           END-IF.
       QYWSTRUCTURE-FALLTHRU SECTION.
           SET QYWRTS-QYWCLOS TO TRUE
           GO TO QYWTERMINATE.
       QYWSTRUCTURE-FALLTHRU-X.
           EXIT.

       QYWCONV-QYWP-1 SECTION.
           MOVE "WEB-SHOW" TO QYWRTS-PRC-NAME
           MOVE "CONVERSE" TO QYWRTS-PRC-OPT
           MOVE "WEBUI" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           SET QYWRTS-CONVERSE TO TRUE
           PERFORM QYW-MARSHALL-OUT-QYWR-1
           PERFORM QYWINCR-TRACEBACK-PTR
           MOVE 2 TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)
           PERFORM QYWSAVE-WS
           GO TO QYWTERMINATE.
       QYWLABEL-2.
           PERFORM QYW-MARSHALL-IN-QYWR-1
           SET QYWSEGM-DEFINED TO TRUE
           SET QYWRTS-CTL-REQUEST-NULL TO TRUE
           SET QYWRTS-CONTEXT-NOT-SAVED TO TRUE
           CONTINUE.
       QYWCONV-QYWP-1-X.
           GO TO QYWTRACEBACK.

       QYWSETEMP-QYWR-1 SECTION.
           INITIALIZE QYW-INIT-QYWR-1  REPLACING
                                       NUMERIC      BY ZERO
                                       ALPHABETIC   BY SPACE
                                       DBCS         BY SPACE
                                       ALPHANUMERIC BY LOW-VALUE
           CONTINUE.
       QYWSETEMP-QYWR-1-X.
           EXIT.

       QYW-MARSHALL-IN-QYWR-1 SECTION.
           MOVE QYWRTS-MARSHALL-IN-UIR TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-REQUEST-BLOCK
                                 QYWWNQ-GWS-IN-BLOCK
                                 QYWUI-QYWR-1-GP
           IF QYWRTS-TERMINATE
               GO TO  QYWTERMINATE
           END-IF.
       QYW-MARSHALL-IN-QYWR-1-X.
           EXIT.

       QYW-MARSHALL-OUT-QYWR-1 SECTION.
           MOVE QYWI-3 TO
               QYWR-1-SEGMENT-2-OCCURS
           MOVE QYWRTS-MARSHALL-OUT-UIR TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-REQUEST-BLOCK
                                 QYWWNQ-GWS-OUT-BLOCK
                                 QYWUI-QYWR-1-GP
           IF QYWRTS-TERMINATE
               GO TO  QYWTERMINATE
           END-IF.
       QYW-MARSHALL-OUT-QYWR-1-X.
           EXIT.

       QYW-CLEAR-WEB-OUTPUT-BUFFER SECTION.
           MOVE 32763 TO QYWWNQ-GWS-OUT-COMMAREA-LN
           MOVE ZEROS TO QYWWNQ-GWS-OUT-DATA-AREA-LN
           MOVE LOW-VALUES TO QYWWNQ-GWS-OUT-SSM-BYTE
           MOVE SPACES TO QYWWNQ-GWS-OUT-TRANS-NAME
           MOVE SPACES TO QYWWNQ-GWS-OUT-BEAN-NAME
           MOVE LOW-VALUES TO QYWWNQ-GWS-OUT-BEAN-HASH-CD
           MOVE LOW-VALUES TO QYWWNQ-GWS-OUT-QYWAID-CODE
           MOVE LOW-VALUES TO QYWWNQ-GWS-OUT-BYPASS-EDIT.
       QYW-CLEAR-WEB-OUTPUT-BUFFER-X.
           EXIT.

       QYWTERMINATE SECTION.
           SET QYWCTL-IN-QYWTERMINATE TO TRUE.
           MOVE "QYWTERMINATE" TO QYWRTS-PRC-NAME
           IF ADDRESS OF QYWTRACEBACK-TABLE NOT = NULL
             SET QYWRTS-MEM-LOCATION TO ADDRESS OF QYWTRACEBACK-TABLE
             MOVE QYWTRACEBACK-HANDLE TO QYWRTS-MEM-HANDLE
             PERFORM QYWFREE-TRACEBACK
             SET ADDRESS OF QYWTRACEBACK-TABLE TO NULL
           END-IF
           IF NOT QYWRTS-TERMINATE
             SET QYWRTS-TERMINATE TO TRUE
           END-IF
           GO TO QYWRUN-PROCESSES-X.

       QYWTRACEBACK SECTION.
           SUBTRACT +1 FROM QYWTRACEBACK-PTR
           GO TO
             QYWLABEL-1
             QYWLABEL-2
               DEPENDING ON QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR + 1).
       QYWTRACEBACK-X.
           EXIT.

       QYWINIT-TRACEBACK SECTION.
           MOVE QYWAPP-TBK-STACK-SIZE TO QYWRTS-MEM-BYTES
           MOVE "UQKTRACE" TO QYWRTS-MEM-HANDLE
           PERFORM QYWALLOC-TRACEBACK.
       QYWINIT-TRACEBACK-X.
           EXIT.

       QYWINCR-TRACEBACK-PTR SECTION.
           IF QYWTRACEBACK-PTR < QYWTRACEBACK-MAX-ENTRIES
             ADD +1 TO QYWTRACEBACK-PTR
           ELSE
             SET ADDRESS OF QYWTBKSAVE-TABLE
               TO ADDRESS OF QYWTRACEBACK-TABLE
             MOVE "UQKTSAVE" TO QYWTBKSAVE-ID
             MOVE "UQKTRACE" TO QYWRTS-MEM-HANDLE
             COMPUTE QYWRTS-MEM-BYTES = QYWTRACEBACK-TABLE-LL * 2
               ON SIZE ERROR
                 MOVE QYWRTS-ERROR TO QYWRTS-ERROR-SVCS-NUM
                 MOVE "Y" TO QYWRTS-ERR-RTN-SWITCH
                 MOVE 0166 TO QYWRTS-ERROR-NUM
                 CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                       QYWRTS-ERROR-REQUEST-BLOCK
                 GO TO QYWTERMINATE
             END-COMPUTE
             PERFORM QYWALLOC-TRACEBACK
             MOVE QYWTBKSAVE-PTR TO QYWTRACEBACK-PTR
             MOVE QYWTBKSAVE-ENTRIES TO QYWTRACEBACK-ENTRIES
             SET QYWRTS-MEM-LOCATION TO ADDRESS OF QYWTBKSAVE-TABLE
             MOVE QYWTBKSAVE-HANDLE TO QYWRTS-MEM-HANDLE
             PERFORM QYWFREE-TRACEBACK
             SET ADDRESS OF QYWTBKSAVE-TABLE TO NULL
             ADD +1 TO QYWTRACEBACK-PTR
           END-IF.
       QYWINCR-TRACEBACK-PTR-X.
           EXIT.

       QYWALLOC-TRACEBACK SECTION.
           MOVE QYWRTS-GETMEM TO QYWRTS-MEM-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-MEM-REQUEST-BLOCK
           IF QYWRTS-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           SET ADDRESS OF QYWTRACEBACK-TABLE
             TO QYWRTS-MEM-LOCATION
           COMPUTE QYWTRACEBACK-TABLE-LL = QYWRTS-MEM-BYTES - 8
           MOVE QYWRTS-MEM-HANDLE TO QYWTRACEBACK-HANDLE
           COMPUTE QYWTRACEBACK-MAX-ENTRIES =
                  (QYWRTS-MEM-BYTES - LENGTH OF QYWTRACEBACK-HEADER) /
                  LENGTH OF QYWTRACEBACK-ENTRY(1)
           MOVE ZERO TO QYWTRACEBACK-PTR
           MOVE QYWTRACEBACK-TABLE-LL TO QYWRTS-SS-TRACEBACK-SIZE.
       QYWALLOC-TRACEBACK-X.
           EXIT.

       QYWFREE-TRACEBACK SECTION.
           MOVE QYWRTS-FREEMEM TO QYWRTS-MEM-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-MEM-REQUEST-BLOCK.
           IF QYWRTS-TERMINATE AND QYWCTL-NOT-IN-QYWTERMINATE
              GO TO QYWTERMINATE
           END-IF.
       QYWFREE-TRACEBACK-X.
           EXIT.

       QYWSCHEDULE-PSB SECTION.
           IF QYWRTS-PSB-PTR EQUAL NULL
             MOVE 0118 TO QYWRTS-ERROR-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                             QYWRTS-ERROR-REQUEST-BLOCK
           ELSE
             SET ADDRESS OF QYWPSB-LIST-PTR TO QYWRTS-PSB-PTR
             SET ADDRESS OF QYWPSB-LIST TO QYWPSB-LIST-PTR
             SET ADDRESS OF QYWPCB-0 TO QYWPSB-ADDRESS (1)
           END-IF.
       QYWSCHEDULE-PSB-X.
           EXIT.

       QYWSAVE-WS SECTION.
           IF QYWTBK-MIN-ENTRIES <  QYWTRACEBACK-MAX-ENTRIES
             COMPUTE QYWTBK-UNUSED-ENTRIES
                   = QYWTRACEBACK-MAX-ENTRIES
                   - QYWTRACEBACK-PTR
             IF QYWTBK-UNUSED-ENTRIES > QYWTBK-MIN-ENTRIES
               COMPUTE QYWTRACEBACK-MAX-ENTRIES
                     = QYWTRACEBACK-PTR
                     + QYWTBK-MIN-ENTRIES
               COMPUTE QYWTRACEBACK-TABLE-LL
                     = (QYWTRACEBACK-MAX-ENTRIES *
                        LENGTH OF QYWTRACEBACK-ENTRY(1))
                     + LENGTH OF QYWTRACEBACK-HEADER
             END-IF
           END-IF
           MOVE QYWTRACEBACK-TABLE-LL TO QYWRTS-SS-TRACEBACK-SIZE
           MOVE QYWAPP-MAP-GROUP TO QYWRTS-MAP-GROUP
           MOVE QYWAPP-HELP-MAP-GROUP TO QYWRTS-HELP-MAP-GROUP
           MOVE QYWAPP-HELP-PF-KEY TO QYWRTS-HELP-PF-KEY
           MOVE QYWAPP-PF1-12-IS-PF13-24 TO QYWRTS-PF-KEYS-EQUATED-SW
           MOVE QYWSEGTR TO QYWRTS-TGT-TRANSACTION
           MOVE QYWRTS-SSM-SAVE-WS TO QYWRTS-SSM-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-SSM-REQUEST-BLOCK
                                 QYWWORDS
                                 QYWTRACEBACK-TABLE
                                 QYWUI-QYWR-1-GP
           SET QYWRTS-CONTEXT-SAVED TO TRUE.
       QYWSAVE-WS-X.
           EXIT.

       QYWRESTORE-WS SECTION.
           COMPUTE QYWRTS-MEM-BYTES
                 = QYWRTS-SS-TRACEBACK-SIZE + 8
           MOVE "TRACEBK1" TO QYWRTS-MEM-HANDLE
           PERFORM QYWALLOC-TRACEBACK
           MOVE QYWRTS-SSM-RESTORE-WS TO QYWRTS-SSM-SVCS-NUM
           SET QYWRTS-SSM-NO-TRUNCATE TO TRUE
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-SSM-REQUEST-BLOCK
                                 QYWWORDS
                                 QYWTRACEBACK-TABLE
                                 QYWUI-QYWR-1-GP
           MOVE "TRACEBK1" TO QYWTRACEBACK-HANDLE
           PERFORM QYWREFRESH-STORAGE.
       QYWRESTORE-WS-X.
           EXIT.

       QYWCONTROL SECTION.
           IF NOT QYWRTS-SET
             PERFORM QYWMASTER
           ELSE
             MOVE QYWRTS-PGM-NAME TO QYWCALLER
             PERFORM QYWDEPENDENT
             MOVE QYWCALLER TO QYWRTS-PGM-NAME
           END-IF.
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
           IF QYWRTS-IN-CONTEXT-NOT-SAVED
             PERFORM QYWINITIALIZE-STORAGE
             PERFORM QYWREFRESH-STORAGE
           END-IF
           IF QYWRTS-IN-HELP-ACTIVE
             SET QYWRTS-RESTORE-AFTER-HELP TO TRUE
           ELSE
             SET QYWRTS-EXECUTE TO TRUE
           END-IF
           PERFORM QYWRUN-PROCESSES.
       QYWDEPENDENT-X.
           EXIT.

       QYWMASTER SECTION.
           MOVE LOW-VALUES TO QYWRTS-CONTROL-BLOCK
           CALL "UQKASADR" USING QYWCTL-MSG-IO-AREA
                                 QYWRTS-MS-IO-PTR
           MOVE +32767  TO QYWRTS-MS-IO-LEN
           PERFORM QYWAPPL-IDENTIFY
           SET QYWRTS-INIT-PROFILE TO QYWRTS-CURR-PROFILE
           PERFORM QYWEXTERNAL-INITIALIZATION
           IF QYWRTS-TERMINATE-ON-ERROR
             PERFORM QYWGET-INPUT-MESSAGE
             PERFORM QYWREPORT-ERRS-ON-TERMINATN
           ELSE
             PERFORM QYWAPPLC-SEGMENT-PROCESSING
               UNTIL QYWRTS-IN-NO-MORE-MSG
                  OR QYWRTS-TERMINATE-ON-ERROR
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
           CALL "UQKASADR" USING QYWAPP-PROFILE
                                 QYWRTS-CURR-PROFILE.
       QYWAPPL-IDENTIFY-X.
           EXIT.

       QYWINITIALIZE-STORAGE SECTION.
           MOVE SPACES TO QYWWORDS-I
           MOVE 1 TO QYWCNVCM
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
           SET QYWUIR-NO-ERROR TO TRUE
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
           PERFORM QYWSCHEDULE-PSB
           IF QYWRTS-TERMINATE-ON-ERROR
             GO TO QYWEXTERNAL-INITIALIZATION-X
           END-IF
           SET ADDRESS OF QYWIOP-NLS-INDEP-CTL-BLOCK TO
            QYWRTS-IOP-TABLE-PTR
           SET ADDRESS OF QYWIOE-NLS-DEP-CTL-BLOCK TO
            QYWRTS-DOP-TABLE-PTR
           SET ADDRESS OF QYWWNQ-GWS-INPUT-IO-AREA
             TO QYWRTS-MS-IO-PTR
           SET ADDRESS OF QYWWNQ-GWS-IN-BLOCK
             TO ADDRESS OF QYWWNQ-GWS-INPUT-IO-MSG
           IF QYWRTS-GWS-OUT-PTR = NULL
             MOVE 32767 to QYWRTS-MEM-BYTES
             MOVE "QYWGWSOT" TO QYWRTS-MEM-HANDLE
             MOVE QYWRTS-GETMEM TO QYWRTS-MEM-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-MEM-REQUEST-BLOCK
             IF QYWRTS-TERMINATE
               GO TO QYWEXTERNAL-INITIALIZATION-X
             END-IF
             SET QYWRTS-GWS-OUT-PTR TO QYWRTS-MEM-LOCATION
           END-IF
           SET ADDRESS OF QYWWNQ-GWS-OUTPUT-IO-AREA TO
            QYWRTS-GWS-OUT-PTR
           SET ADDRESS OF QYWWNQ-GWS-OUT-BLOCK TO
             ADDRESS OF QYWWNQ-GWS-OUTPUT-IO-MSG
           IF NOT QYWRTS-TERMINATE
             SET QYWRTS-EXECUTE TO TRUE
           END-IF.
       QYWEXTERNAL-INITIALIZATION-X.
           EXIT.

       QYWAPPLC-SEGMENT-PROCESSING SECTION.
           IF NOT QYWRTS-TERMINATE-ON-ERROR
             PERFORM QYWGATHER-INPUT
           END-IF
           IF NOT QYWRTS-TERMINATE-ON-ERROR AND
              QYWRTS-IN-NO-MORE-MSG
             GO TO QYWAPPLC-SEGMENT-PROCESSING-X
           END-IF
           IF NOT QYWRTS-TERMINATE-ON-ERROR
             PERFORM QYWPROCESS-INPUT-MESSAGE
           END-IF
           IF NOT QYWRTS-TERMINATE-ON-ERROR
             PERFORM QYWDISPATCH-OUTPUT
           END-IF
           IF QYWRTS-TERMINATE-ON-ERROR
             PERFORM QYWREPORT-ERRS-ON-TERMINATN
           END-IF
           IF NOT QYWRTS-IN-NO-MORE-MSG AND
              NOT QYWRTS-TERMINATE-ON-ERROR
             MOVE QYWRTS-RESET-POSITION TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
             IF QYWRTS-TERMINATE-ON-ERROR
               GO TO QYWAPPLC-SEGMENT-PROCESSING-X
             END-IF
             SET QYWRTS-EXECUTE TO TRUE
             SET QYWCTL-NOT-IN-QYWTERMINATE TO TRUE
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
           END-IF
           CONTINUE.
       QYWPERFORM-APPLICATION-X.
           EXIT.

       QYWRUN-PROCESSES SECTION.
           SET QYWCTL-NOT-IN-QYWTERMINATE TO TRUE
           IF QYWRTS-IN-CONTEXT-SAVED
             PERFORM QYWRESTORE-WS
           END-IF
           SET QYWRTS-WSR-NOT-SAVED TO TRUE
           GO TO QYWBEGIN-PROCESSES.
       QYWRUN-PROCESSES-X.
           EXIT.

       QYWLOCATE-SSM-CONTROL-RECORD SECTION.
           MOVE QYWWNQ-GWS-IN-PROG-NAME TO QYWRTS-SSM-APPL-NAME
           MOVE QYWWNQ-GWS-IN-SSM-BYTE TO QYWRTS-SSM-STATUS-BYTE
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
           IF QYWRTS-IN-CONTEXT-SAVED OR
              QYWRTS-IN-XFER-MAP-SAVED OR
              QYWRTS-IN-WSR-SAVED OR
              QYWRTS-IN-HELP-ACTIVE OR
              QYWRTS-IN-OUTPUT-MSG-SAVED
             MOVE QYWRTS-SSM-LOCATE TO QYWRTS-SSM-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-SSM-REQUEST-BLOCK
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
           MOVE QYWRTS-SSM-STATUS-BYTE TO QYWWNQ-GWS-OUT-SSM-BYTE
           CONTINUE.
       QYWESTABLISH-SSM-STATUS-X.
           EXIT.

       QYWGATHER-INPUT SECTION.
           SET QYWRTS-IN-NO-INPUT-YET TO TRUE
           MOVE ALL "N" TO QYWRTS-SSM-IN-STATUS
           SET QYWRTS-IN-WSR-REC-PTR TO NULL
           MOVE ZERO TO QYWRTS-IN-WSR-REC-LEN
           SET QYWRTS-CTL-REQUEST-NULL TO TRUE
           PERFORM QYWGET-INPUT-MESSAGE
           IF QYWRTS-IN-NO-MORE-MSG OR QYWRTS-TERMINATE-ON-ERROR
             GO TO QYWGATHER-INPUT-X
           END-IF
           SET ADDRESS OF QYWWNQ-GWS-IN-BLOCK TO
             ADDRESS OF QYWWNQ-GWS-INPUT-IO-MSG
           MOVE QYWWNQ-GWS-IN-HEADER TO QYWWNQ-GWS-OUT-HEADER
           MOVE QYWWNQ-GWS-IN-PROG-NAME TO QYWRTS-SSM-APPL-NAME
           MOVE QYWWNQ-GWS-IN-SESSION-ID TO QYWLTERM
           MOVE QYWWNQ-GWS-IN-USER-KEY   TO QYWUSR
           PERFORM QYWLOCATE-SSM-CONTROL-RECORD
           PERFORM QYW-CLEAR-WEB-OUTPUT-BUFFER
           CONTINUE.
       QYWGATHER-INPUT-X.
           EXIT.

       QYWGET-INPUT-MESSAGE SECTION.
           SET ADDRESS OF QYWCTL-IO-AREA TO QYWRTS-MS-IO-PTR
           MOVE QYWHQU-GU TO QYWCTL-GET-FUNC
           PERFORM QYWGET-FROM-IO-PCB
           IF QYWRTS-TERMINATE-ON-ERROR
             GO TO QYWGET-INPUT-MESSAGE-X
           END-IF
           IF QYWPCB-STC-0 = SPACES
             MOVE QYWCTL-MSG-IO-TRANCODE TO QYWSEGTR QYWRTS-TRANSACTION
           END-IF.
       QYWGET-INPUT-MESSAGE-X.
           EXIT.

       QYWGET-FROM-IO-PCB SECTION.
           CALL "CBLTHQU" USING QYWCTL-GET-FUNC
                                QYWPCB-IO-0
                                QYWCTL-IO-AREA
           IF QYWPCB-STC-0 NOT = SPACES AND
              QYWPCB-STC-0 NOT = "QC" AND
              QYWPCB-STC-0 NOT = "QD"
             MOVE 0 TO QYWCTL-WORK-PCB-NUM
             MOVE 9003 TO QYWRTS-ERROR-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-ERROR-REQUEST-BLOCK
                                   QYWCTL-GET-FUNC
                                   BY CONTENT QYWPCB-IO-0
                                   BY REFERENCE QYWCTL-WORK-PCB-NUM
             GO TO QYWGET-FROM-IO-PCB-X
           END-IF
           IF QYWPCB-STC-0 = "QC"
             SET QYWRTS-IN-NO-MORE-MSG TO TRUE
           END-IF
           IF QYWPCB-STC-0 = SPACES AND
              QYWCTL-GET-FUNC = QYWHQU-GU
             MOVE QYWPCB-MSGNO-0 TO QYWRTS-TASKID
             MOVE QYWPCB-LTERM-0 TO QYWLTERM
             MOVE QYWPCB-USER-0  TO QYWUSR
                                    QYWUSRID
           END-IF.
       QYWGET-FROM-IO-PCB-X.
           EXIT.

       QYWPROCESS-INPUT-MESSAGE SECTION.
           SET QYWRTS-EXECUTE TO TRUE
           MOVE ALL "N" TO QYWRTS-SSM-STATUS
           MOVE SPACES TO QYWRTS-QYWMSG
           SET QYWRTS-DXFR-XFER-REC-PTR TO NULL
           MOVE ZERO TO QYWRTS-DXFR-XFER-REC-LEN
           SET QYWRTS-XFER-MAP-PTR TO NULL
           MOVE QYWRTS-TRANSACTION TO QYWRTS-TGT-TRANSACTION
           MOVE SPACES TO QYWRTS-DXFR-APPLID
           MOVE SPACES TO QYWRTS-FIRST-PRINT-MSP
           PERFORM QYWINITIALIZE-STORAGE
           PERFORM QYWREFRESH-STORAGE
           PERFORM QYWPROCESS-TIL-CONV-XFER-CLS
           CONTINUE.
       QYWPROCESS-INPUT-MESSAGE-X.
           EXIT.

       QYWDISPATCH-OUTPUT SECTION.
           IF QYWRTS-QYWCLOS
             PERFORM QYWSEND-QYWCLOSE-MESSAGE
           ELSE
             PERFORM QYWDEFERRED-MESSAGE-SWITCH
           END-IF.
       QYWDISPATCH-OUTPUT-X.
           EXIT.

       QYWDEFERRED-MESSAGE-SWITCH SECTION.
           PERFORM QYWESTABLISH-SSM-STATUS
           SET ADDRESS OF QYWCTL-PCB TO QYWPSB-ADDRESS-0
           MOVE 0 TO QYWCTL-WORK-PCB-NUM
           MOVE QYWRTS-TGT-TRANSACTION TO QYWWNQ-GWS-OUT-TRANS-NAME
           PERFORM QYWINSERT-MESSAGE.
       QYWDEFERRED-MESSAGE-SWITCH-X.
           EXIT.

       QYWINSERT-MESSAGE SECTION.
           COMPUTE QYWWNQ-GWS-OUTPUT-IO-LL =
             QYWWNQ-GWS-OUT-BLOCK-LENGTH +
             QYWWNQ-GWS-OUT-DATA-AREA-LN + 4 ;
           END-COMPUTE
           MOVE 0 TO QYWWNQ-GWS-OUTPUT-IO-ZZ
           CALL "CBLTHQU" USING QYWHQU-ISRT
                                QYWCTL-PCB
                                QYWWNQ-GWS-OUTPUT-IO-AREA
           IF QYWCTL-PCB-STC NOT = SPACES
             IF QYWWNQ-GWS-OUTPUT-IO-LL > 255
               MOVE 255 TO QYWCTL-MSG-PASS-LL
             ELSE
               MOVE QYWWNQ-GWS-OUTPUT-IO-LL TO QYWCTL-MSG-PASS-LL
             END-IF
             MOVE QYWWNQ-GWS-OUTPUT-IO-MSG(1:QYWCTL-MSG-PASS-LL)
               TO QYWCTL-MSG-PASS-DATA
             MOVE 3 TO QYWRTS-ERROR-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-ERROR-REQUEST-BLOCK
                                   QYWHQU-ISRT
                                   BY CONTENT QYWCTL-PCB
                                   BY REFERENCE QYWCTL-MSG-PASS-CALL
                                   QYWCTL-WORK-PCB-NUM
           END-IF.
       QYWINSERT-MESSAGE-X.
           EXIT.

       QYWSEND-QYWCLOSE-MESSAGE SECTION.
           MOVE QYWRTS-SEND-END-UI TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-REQUEST-BLOCK
                                 QYWWNQ-GWS-OUT-BLOCK
           SET ADDRESS OF QYWCTL-PCB TO QYWPSB-ADDRESS-0
           MOVE 0 TO QYWCTL-WORK-PCB-NUM
           PERFORM QYWINSERT-MESSAGE
           CONTINUE.
       QYWSEND-QYWCLOSE-MESSAGE-X.
           EXIT.

       QYWREPORT-ERRS-ON-TERMINATN SECTION.
           CALL "CBLTHQU" USING QYWHQU-ROLB
                                QYWPCB-IO-0
           IF QYWPCB-STC-0 NOT = SPACES
             MOVE 164 TO QYWRTS-ERROR-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-ERROR-REQUEST-BLOCK
                                   QYWPCB-LTERM-0
                                   QYWHQU-ROLB
                                   QYWPCB-STC-0
                                   QYWPCB-IO-0
           END-IF
           MOVE QYWRTS-SEND-END-UI TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-REQUEST-BLOCK
                                 QYWWNQ-GWS-OUT-BLOCK
           SET ADDRESS OF QYWCTL-PCB TO QYWPSB-ADDRESS-0
           MOVE 0 TO QYWCTL-WORK-PCB-NUM
           PERFORM QYWINSERT-MESSAGE
           IF NOT QYWRTS-TERM-RUN-UNIT
             SET QYWRTS-CTL-MODE-NULL TO TRUE
             SET QYWRTS-CTL-REQUEST-NULL TO TRUE
           ELSE
             CALL "UQKASTRM" USING QYWRTS-CONTROL-BLOCK
             MOVE SPACES TO QYWRTS-LITERAL
             SET QYWRTS-RTS-ADDR TO NULL
             GOBACK
           END-IF.
       QYWREPORT-ERRS-ON-TERMINATN-X.
           EXIT.

