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
      * TOVADBCS(NO)
      * COMMLVL(0)
      * CONTABLE()
      * DATA(UNKNOWN)
      * DEBUGTRACE(NO)
      * ENDCOMMAREA(NO)
      * FOLD(NO)
      * GENRET(NO)
      * INEDIT(UNKNOWN)
      * INITADDWS(NO)
      * INITRECD(NO)
      * LINEINFO(NO)
      * MATH(UNKNOWN)
      * NUMOVFL(NO)
      * PREPFILE(NO)
      * PRINTDEST(UNKNOWN)
      * SPZERO(NO)
      * SYNCDXFR(NO)
      * SYSCODES(NO)
      * TARGNLS(UNKNOWN)
      * TRACE()
      * TWAOFF(0)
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
                                       VALUE "YULTOVA".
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
                                       VALUE "UNKNOWN".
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
                                       VALUE +44.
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
                                       VALUE "4".
           05  QYWAPP-PARM-FORM        PIC X(1)
                                       VALUE "1".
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
           COPY UQKEHERR.
           COPY UQKRHMEM.
           COPY UQKSHFLD.
       01  QYWTOVA-TMP-2BYTE-COMP   PIC S9(4) COMP   VALUE ZERO.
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
             10  QYWRT8-TOVA REDEFINES QYWRT8.
               15  QYWRT8-RESP         PIC 9(4).
               15  QYWRT8-RESP2        PIC 9(4).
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
                                       VALUE "YULTOVA".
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
           COPY UQKRHWRK.
           COPY UQKSHMIX.
       01  QYWTBK-MIN-ENTRIES          PIC S9(9) COMP
                                       VALUE +44.
       01  QYWTBK-UNUSED-ENTRIES       PIC S9(9) COMP.
           COPY UQKTHSSM.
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
           COPY UQKAHMSR.
       LINKAGE SECTION.

       01  KZBCOMMAREA.
           05  QYWCOMMAREA             PIC X(32763).
           05  QYWCOMMAREA-MAPPED REDEFINES QYWCOMMAREA.
             10  QYWCOMMAREA-SSM-STATUS 
                                       PIC X.
             10  QYWCOMMAREA-MAP-NAME   
                                       PIC X(8).
             10  QYWCOMMAREA-RESERVED-0 
                                       PIC X.
             10  QYWCOMMAREA-USER-AREA  
                                       PIC X(32753).
           05  QYWCOMMAREA-POINTERS REDEFINES QYWCOMMAREA.
             10  QYWCOMMAREA-PTR USAGE IS POINTER
                                   OCCURS 8190 TIMES.
             10  QYWCOMMAREA-PTR-RSVD   
                                       PIC X(3).

           COPY UQKRHRTS
                 REPLACING
                ==SYNCHRONIZED EXTERNAL== BY ==SYNCHRONIZED==.
           COPY UQKRHIOE.
           COPY UQKRHIOP.

       01  QYWCTL-IO-AREA.
           05  QYWCTL-IO-DATA          PIC X(32767).
       01  QYWCTL-MAP-AREA.
           05  FILLER                  PIC X(8).
           05  QYWCTL-MAP-LEN          PIC S9(9) COMP.
           05  QYWCTL-MAP-DATA         PIC X(1).
           COPY UQKAHMGC.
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
             MOVE "MENU" TO QYWCTL-OUTBOUND-MAP
             PERFORM QYWSAVE-STORAGE
             GO TO QYWTERMINATE
           END-IF
           IF NOT QYWRTS-IN-HELP-ACTIVE
              AND NOT QYWRTS-IN-OUTPUT-MSG-SAVED
             MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWMSR-REQUEST-BLOCK
                                   QYWMP-QYWM-1
             IF QYWRTS-TERMINATE
                GO TO QYWTERMINATE
             END-IF
           END-IF
           MOVE "MENU" TO QYWCTL-OUTBOUND-MAP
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
             WHEN QYWAID-CLEAR
               MOVE QYWRTS-SSM-IN-STATUS TO QYWRTS-SSM-STATUS
               MOVE QYWCTL-INBOUND-MAP TO QYWCTL-OUTBOUND-MAP
               PERFORM QYWSET-OUTBOUND-SSM
               IF NOT QYWRTS-IN-CONTEXT-SAVED
                 SET QYWRTS-XFER-WITH-MAP TO TRUE
               END-IF
               GO TO QYWTERMINATE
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
                   PERFORM QYWSAVE-WS
                   IF QYWMNO-ERROR
                     PERFORM QYWSAVE-MSG-AREA
                     SET QYWRTS-OUTPUT-MSG-SAVED TO TRUE
                   END-IF
                   GO TO QYWTERMINATE
                 ELSE
                   SET QYWRTS-EXECUTE TO TRUE
                   SET QYWMAP-EDIT-DONE OF QYWM-1 TO TRUE
                 END-IF
               ELSE
                 SET QYWRTS-EXECUTE TO TRUE
                 SET QYWMAP-EDIT-DONE OF QYWM-1 TO TRUE
               END-IF
           END-EVALUATE
           SET QYWRTS-XFER-MAP-NOT-SAVED TO TRUE
           SET QYWRTS-WSR-NOT-SAVED TO TRUE
           SET QYWSEGM-DEFINED TO TRUE.
       QYWSTRUCTURE-FALLTHRU SECTION.
           SET QYWRTS-QYWCLOS TO TRUE
           GO TO QYWTERMINATE.
       QYWSTRUCTURE-FALLTHRU-X.
           EXIT.

       QYWP-3 SECTION.
           MOVE "CHKCUST" TO QYWRTS-PRC-NAME
           IF QYWI-5 OF QYWR-1 = " "
             MOVE 0 TO QYWI-6 OF QYWR-1
           CALL "UQKFXNUM" USING QYWI-6 OF QYWR-1(LENGTH OF QYWI-6 OF
            QYWR-1:1)
           END-IF
           CONTINUE.
       QYW-QYWP-3-X.
           GO TO QYWTRACEBACK.
       QYWP-4 SECTION.
           MOVE "ONL-MAIN" TO QYWRTS-PRC-NAME
           PERFORM QYWINCR-TRACEBACK-PTR
           MOVE 1 TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)
           GO TO QYWP-1.
       QYWLABEL-1.
           IF QYWI-6 OF QYWR-1 > 0
             GO TO QYWCONDLBL-1
           END-IF
           GO TO QYWCONDLBL-2
           CONTINUE.
       QYWCONDLBL-1.
           PERFORM QYWINCR-TRACEBACK-PTR
           MOVE 2 TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)
           GO TO QYWP-2.
       QYWLABEL-2.
           CONTINUE.
       QYWCONDLBL-2.
           CONTINUE.
       QYW-QYWP-4-X.
           GO TO QYWTRACEBACK.
       QYWP-2 SECTION.
           MOVE "PRINT-REP" TO QYWRTS-PRC-NAME
           CONTINUE
           CONTINUE.
       QYW-QYWP-2-X.
           GO TO QYWTRACEBACK.
       QYWP-1 SECTION.
           MOVE "SHOW-MENU" TO QYWRTS-PRC-NAME
           CONTINUE
           CONTINUE.
       QYW-QYWP-1-X.
           GO TO QYWTRACEBACK.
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
           GO TO QYWTRACEBACK.

       QYWCONV-QYWP-1 SECTION.
           MOVE "SHOW-MENU" TO QYWRTS-PRC-NAME
           MOVE "CONVERSE" TO QYWRTS-PRC-OPT
           MOVE "MENU" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           SET QYWRTS-CONVERSE TO TRUE
           MOVE QYWRTS-FORMAT-OUTPUT TO QYWMSR-FUNCTION-ID
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWMSR-REQUEST-BLOCK
                                 QYWMP-QYWM-1
           IF QYWRTS-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           MOVE "MENU" TO QYWCTL-OUTBOUND-MAP
           PERFORM QYWINCR-TRACEBACK-PTR
           MOVE 3 TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)
           PERFORM QYWSAVE-WS
           GO TO QYWTERMINATE.
       QYWLABEL-3.
           IF NOT QYWRTS-IN-HELP-ACTIVE
              AND NOT QYWRTS-IN-OUTPUT-MSG-SAVED
             MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWMSR-REQUEST-BLOCK
                                   QYWMP-QYWM-1
             IF QYWRTS-TERMINATE
                GO TO QYWTERMINATE
             END-IF
           END-IF
           MOVE "MENU" TO QYWCTL-OUTBOUND-MAP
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
             WHEN QYWAID-CLEAR
               MOVE QYWRTS-SSM-IN-STATUS TO QYWRTS-SSM-STATUS
               MOVE QYWCTL-INBOUND-MAP TO QYWCTL-OUTBOUND-MAP
               GO TO QYWTERMINATE
             WHEN QYWRTS-IN-OUTPUT-MSG-SAVED
               PERFORM QYWINCR-TRACEBACK-PTR
               MOVE 3 TO
                 QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)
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
                   PERFORM QYWINCR-TRACEBACK-PTR
                   MOVE 3 TO
                     QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)
                   PERFORM QYWSAVE-WS
                   IF QYWMNO-ERROR
                     PERFORM QYWSAVE-MSG-AREA
                     SET QYWRTS-OUTPUT-MSG-SAVED TO TRUE
                   END-IF
                   GO TO QYWTERMINATE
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

       QYWEDIT-QYWM-1 SECTION.
           IF QYWHAST-MODIFIED OF QYWI-1
             OF QYWIMAP-QYWM-1
             PERFORM QYWINCR-TRACEBACK-PTR
             MOVE 4 TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)
             GO TO QYWP-3
           END-IF.
       QYWLABEL-4.
           IF QYWFLO-YES
              GO TO QYWEDIT-QYWM-1-X
           END-IF.
       QYWEDIT-QYWM-1-X.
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
           PERFORM QYWPRINT-MAP-CLEANUP
           GO TO QYWRUN-PROCESSES-X.

       QYWCONTROL SECTION.
           MOVE ZUVFN TO QYWAPP-ENTRY-FUNCTION
           EXEC TOVA IGNORE CONDITION ERROR
           END-EXEC
           EXEC TOVA HANDLE ABEND
             PROGRAM("UQKESABD")
           END-EXEC
           CALL "UQKRSTWA" USING KZBZUVLK
                                 KZBCOMMAREA
                                 QYWAPP-PROFILE
           SET ADDRESS OF QYWRTS-CONTROL-BLOCK
             TO QYWAPP-RTS-PTR
           IF NOT QYWRTS-SET
             SET QYWRTS-IN-NO-INPUT-YET TO TRUE
             PERFORM QYWAPPL-IDENTIFY
             SET QYWRTS-INIT-PROFILE TO QYWRTS-CURR-PROFILE
           ELSE
             SET QYWAPP-CALLER-PROFILE TO NULL
             PERFORM QYWAPPL-IDENTIFY
           END-IF
           IF NOT QYWRTS-TERMINATE-ON-ERROR
             PERFORM QYWEXTERNAL-INITIALIZATION
           END-IF
           IF NOT QYWRTS-TERMINATE-ON-ERROR
             PERFORM QYWAPPLC-SEGMENT-PROCESSING
           END-IF
           IF NOT QYWRTS-TERMINATE-ON-ERROR
             PERFORM QYWTRANSFER-OF-CONTROL
           END-IF
           IF QYWRTS-TERMINATE-ON-ERROR
             PERFORM QYWREPORT-ERRS-ON-TERMINATN
           END-IF
           PERFORM QYWTOVA-RTS-TERMINATE
           EXEC TOVA RETURN
           END-EXEC
           EXEC TOVA ABEND
             ABCODE("UQKA")
           END-EXEC.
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
           SET QYWMSR-RTS-TYPE-TOVA TO TRUE
           EXEC TOVA PUSH HANDLE
           END-EXEC
           EXEC TOVA HANDLE CONDITION
             NOTAUTH(QYWMSP-PGM-LOAD-ERROR)
             PGMIDERR(QYWMSP-PGM-LOAD-ERROR)
           END-EXEC
           EXEC TOVA HANDLE ABEND
             LABEL(QYWMSP-PGM-LOAD-ERROR)
           END-EXEC
           CALL QYWAPP-MSP-PROGRAM USING QYWMSR-REQUEST-BLOCK
                                         QYWDUMMY-ARGUMENT
               ON OVERFLOW
                 PERFORM QYWMSP-PGM-LOAD-ERROR
           END-CALL
           EXEC TOVA POP HANDLE
           END-EXEC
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

       QYWMSP-PGM-LOAD-ERROR SECTION.
           EXEC TOVA POP HANDLE
           END-EXEC
           IF NOT QYWRTS-SET
             SET QYWRTS-INIT-PROFILE TO QYWRTS-CURR-PROFILE
             CALL "UQKRSINT" USING QYWRTS-CONTROL-BLOCK
           END-IF
           IF QYWMSR-CLOSE-ALL-PRT-MAPS
             IF NOT QYWRTS-TERMINATE
               MOVE 9046 TO QYWRTS-ERROR-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-ERROR-REQUEST-BLOCK
                                     QYWRTS-FIRST-PRINT-MSP
               MOVE SPACES TO QYWRTS-FIRST-PRINT-MSP
             END-IF
             GO TO QYWPRINT-MAP-CLEANUP-X
           ELSE
             IF NOT QYWRTS-TERMINATE
               MOVE 46 TO QYWRTS-ERROR-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-ERROR-REQUEST-BLOCK
             END-IF
             GO TO QYWAPPL-IDENTIFY-X
           END-IF
           CONTINUE.
       QYWMSP-PGM-LOAD-ERROR-X.
           EXIT.

       QYWINITIALIZE-STORAGE SECTION.
           MOVE SPACES TO QYWWORDS-I
           MOVE ZERO TO QYWCNVCM
           MOVE ZERO TO QYWFEC QYWRCODE QYWREPLY
           MOVE ZERO TO QYWDLERR QYWSQISL QYWOVER QYWOVERS
           MOVE SPACES TO QYWDLPSB
           IF QYWSEGTR = LOW-VALUES
             MOVE ZUVTRNID TO QYWSEGTR
           END-IF
           IF QYWAPP-CALLER-PROFILE = NULL
             MOVE ZUVTRMID TO QYWLTERM QYWUSR
           END-IF
           SET QYWSEGM-DEFINED TO TRUE
           MOVE "QYWPRINT" TO QYWDESTP
           MOVE "N" TO QYWAPP-QYWDESTP-DIFF
           MOVE "N" TO QYWAPP-QYWDESTP-CHANGED
           PERFORM QYWSETEMP-QYWR-1
           CONTINUE.
       QYWINITIALIZE-STORAGE-X.
           EXIT.

       QYWREFRESH-STORAGE SECTION.
           MOVE ZERO TO QYWDLCER QYWDLCON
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
           CALL "UQKASADR" USING QYWMAP-IO-AREA
                                       QYWMSR-EXT-DATA-PTR
           CALL "UQKRSINT" USING QYWRTS-CONTROL-BLOCK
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

       QYWINITIALIZE-MAPS SECTION.
           MOVE QYWRTS-SET-MAP-CLEAR TO QYWMSR-FUNCTION-ID
           SET QYWMSR-SET-CLEAR TO TRUE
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

       QYWGATHER-INPUT SECTION.
           SET QYWRTS-CTL-REQUEST-NULL TO TRUE
           MOVE SPACES TO QYWRTS-FIRST-PRINT-MSP
           MOVE QYWAPP-APPL-NAME TO QYWRTS-SSM-APPL-NAME
           MOVE ALL "N" TO QYWRTS-SSM-IN-STATUS
           PERFORM QYWLOCATE-SSM-CONTROL-RECORD
           IF QYWRTS-TERMINATE-ON-ERROR
             GO TO QYWGATHER-INPUT-X
           END-IF
           IF QYWRTS-IN-TERMINAL-DISPLAY AND ZUVCALEN >= 10
             MOVE QYWCOMMAREA-MAP-NAME TO QYWCTL-INBOUND-MAP
           END-IF
           IF QYWRTS-IN-HELP-ACTIVE
             MOVE QYWCOMMAREA-MAP-NAME TO QYWAPP-CURRENT-HELP-MAP
           END-IF
           MOVE ALL "N" TO QYWRTS-SSM-STATUS
           MOVE SPACES TO QYWRTS-QYWMSG
           MOVE QYWRTS-TRANSACTION TO QYWRTS-TGT-TRANSACTION
           IF NOT QYWRTS-TERMINATE-ON-ERROR
              AND QYWRTS-IN-CONTEXT-NOT-SAVED
               PERFORM QYWINITIALIZE-STORAGE
               PERFORM QYWINITIALIZE-MAPS
           ELSE
             MOVE ZUVTRNID TO QYWSEGTR
           END-IF
           IF ZUVCALEN = 0
             IF QYWRTS-IN-START-WITH-DATA
               OR QYWRTS-IN-START-NO-DATA
               PERFORM QYWRETRIEVE-SD-DATA
               IF QYWRTS-TERMINATE-ON-ERROR
                 GO TO QYWGATHER-INPUT-X
               END-IF
             ELSE
               SET QYWRTS-IN-WSR-REC-PTR TO NULL
               MOVE 0 TO QYWRTS-IN-WSR-REC-LEN
             END-IF
           ELSE
             IF QYWRTS-IN-TERMINAL-DISPLAY
               IF ZUVCALEN > 10
                 SET QYWRTS-IN-WSR-REC-PTR
                  TO ADDRESS OF KZBCOMMAREA(11:1)
                 COMPUTE QYWRTS-IN-WSR-REC-LEN
                         = ZUVCALEN - 10
               ELSE
                 SET QYWRTS-IN-WSR-REC-PTR TO NULL
                 MOVE 0 TO QYWRTS-IN-WSR-REC-LEN
               END-IF
             ELSE
               SET QYWRTS-IN-WSR-REC-PTR
                TO ADDRESS OF KZBCOMMAREA
               COMPUTE QYWRTS-IN-WSR-REC-LEN = ZUVCALEN
             END-IF
           END-IF
           IF QYWRTS-IN-WSR-REC-PTR NOT = NULL
             PERFORM QYWMOVE-TO-PWSR
           END-IF
           IF ZUVCALEN < 37
             EXEC TOVA GETMAIN
               SET(QYWPOINTER-PTR)
               FLENGTH(37)
               INITIMG(QYWWRK-INIT-STORAGE)
             END-EXEC
             SET ADDRESS OF KZBCOMMAREA TO QYWPOINTER-PTR
             IF ZUVRESP NOT = KZBRESP(NORMAL)
               EXEC TOVA ABEND
                 ABCODE("UQK7")
               END-EXEC
             END-IF
           END-IF
           IF QYWRTS-IN-CONTEXT-SAVED
             PERFORM QYWRESTORE-WS
           ELSE
             IF QYWRTS-IN-XFER-MAP-SAVED
               PERFORM QYWRESTORE-STORAGE
             END-IF
             PERFORM QYWREFRESH-STORAGE
           END-IF
           CONTINUE.
       QYWGATHER-INPUT-X.
           EXIT.

       QYWRETRIEVE-SD-DATA SECTION.
           EXEC TOVA RETRIEVE
             SET(QYWRTS-IN-WSR-REC-PTR)
             LENGTH(QYWTOVA-TMP-2BYTE-COMP)
             RTERMID(QYWCHRWK8)
           END-EXEC
           MOVE QYWTOVA-TMP-2BYTE-COMP TO QYWRTS-IN-WSR-REC-LEN
           IF ZUVRESP NOT = KZBRESP(NORMAL)
             AND ZUVRESP NOT = KZBRESP(ENDDATA)
             AND ZUVRESP NOT = KZBRESP(ENVDEFERR)
             MOVE 231 TO QYWRTS-ERROR-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-ERROR-REQUEST-BLOCK
             GO TO QYWRETRIEVE-SD-DATA-X
           END-IF
           IF ZUVRESP = KZBRESP(NORMAL)
             AND QYWCHRWK8(1:4) NOT = LOW-VALUES
             MOVE QYWCHRWK8 TO QYWDESTP
             MOVE QYWCHRWK8 TO QYWRTS-INIT-QYWDESTP
           END-IF
           IF QYWRTS-IN-WSR-REC-LEN > 0
             SET QYWRTS-IN-WSR-SAVED TO TRUE
           END-IF.
       QYWRETRIEVE-SD-DATA-X.
           EXIT.

       QYWPROCESS-INPUT-MESSAGE SECTION.
           MOVE QYWAPP-APPL-NAME TO QYWRTS-SSM-APPL-NAME
           PERFORM QYWPERFORM-APPLICATION.
       QYWPROCESS-INPUT-MESSAGE-X SECTION.
           EXIT.

       QYWAPPLC-SEGMENT-PROCESSING SECTION.
           IF NOT QYWRTS-TERMINATE-ON-ERROR
             PERFORM QYWGATHER-INPUT
           END-IF
           IF NOT QYWRTS-TERMINATE-ON-ERROR
             PERFORM QYWPROCESS-INPUT-MESSAGE
           END-IF
           IF NOT QYWRTS-TERMINATE-ON-ERROR
             PERFORM QYWDISPATCH-OUTPUT
           END-IF.
       QYWAPPLC-SEGMENT-PROCESSING-X.
           EXIT.

       QYWPERFORM-APPLICATION SECTION.
           PERFORM QYWRUN-PROCESSES
           IF QYWRTS-QYWCLOS AND NOT QYWRTS-TERMINATE-ON-ERROR
             PERFORM QYWSETUP-RETURN-TRANS
           END-IF
           CONTINUE.
       QYWPERFORM-APPLICATION-X.
           EXIT.

       QYWRUN-PROCESSES SECTION.
           SET QYWCTL-NOT-IN-QYWTERMINATE TO TRUE
           GO TO QYWBEGIN-PROCESSES.
       QYWRUN-PROCESSES-X.
           EXIT.

       QYWDISPATCH-OUTPUT SECTION.
           IF QYWRTS-XFER
             OR QYWRTS-XFER-WITH-MAP
             MOVE LOW-VALUES TO KZBCOMMAREA(1:37)
             IF QYWRTS-XFER-WITH-MAP
               IF QYWRTS-DXFR-XFER-REC-LEN > 0
                 SET ADDRESS OF QYWCTL-IO-AREA
                  TO QYWRTS-DXFR-XFER-REC-PTR
                 SET QYWRTS-WSR-SAVED TO TRUE
                 MOVE QYWCTL-IO-DATA(1:QYWRTS-DXFR-XFER-REC-LEN)
                   TO QYWCOMMAREA-USER-AREA(1:QYWRTS-DXFR-XFER-REC-LEN)
               END-IF
               COMPUTE QYWRTS-DXFR-XFER-REC-LEN
                      = QYWRTS-DXFR-XFER-REC-LEN + 10
               PERFORM QYWESTABLISH-SSM-STATUS
             ELSE
               IF QYWRTS-DXFR-XFER-REC-LEN > 0
                 SET ADDRESS OF QYWCTL-IO-AREA
                  TO QYWRTS-DXFR-XFER-REC-PTR
                 MOVE QYWCTL-IO-DATA(1:QYWRTS-DXFR-XFER-REC-LEN)
                   TO QYWCOMMAREA(1:QYWRTS-DXFR-XFER-REC-LEN)
               END-IF
             END-IF
           ELSE
             IF QYWRTS-QYWCLOS AND QYWRTS-TERMINAL-ATTACHED
               PERFORM QYWSEND-QYWCLOSE-MESSAGE
             ELSE
               PERFORM QYWESTABLISH-SSM-STATUS
             END-IF
           END-IF.
       QYWDISPATCH-OUTPUT-X.
           EXIT.

       QYWSETUP-RETURN-TRANS SECTION.
           IF QYWRTS-OPTION-RT NOT = LOW-VALUES AND
               QYWRTS-OPTION-RT NOT = SPACES
             MOVE ZERO TO QYWRTS-DXFR-XFER-REC-LEN
             SET QYWRTS-DXFR-XFER-REC-PTR TO NULL
             SET QYWRTS-XFER TO TRUE
             MOVE QYWRTS-OPTION-RT TO QYWRTS-TGT-TRANSACTION
             MOVE 0 TO QYWRTS-PRC-NUM
           END-IF.
       QYWSETUP-RETURN-TRANS-X.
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

       QYWTRANSFER-OF-CONTROL SECTION.
           IF QYWRTS-CONVERSE OR
              QYWRTS-HELP-MAP OR
              QYWRTS-HELP-REDISPLAY OR
              QYWRTS-1ST-MAP-EDIT-ERROR OR
              QYWRTS-ERR-REDISPLAY
             EXEC TOVA INQUIRE TRANSACTION(QYWSEGTR)
               STATUS(QYWBINWK)
             END-EXEC
             IF (ZUVRESP NOT = KZBRESP(NORMAL))
               OR (QYWBINWK NOT = KZBVALUE(ENABLED))
               MOVE 9179 TO QYWRTS-ERROR-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-ERROR-REQUEST-BLOCK
                                     QYWSEGTR
               GO TO QYWTRANSFER-OF-CONTROL-X
             END-IF
             PERFORM QYWTOVA-RTS-TERMINATE
             EXEC TOVA RETURN TRANSID(QYWSEGTR)
               COMMAREA(KZBCOMMAREA)
               LENGTH(10)
             END-EXEC
             EXEC TOVA ABEND
               ABCODE("UQKA")
             END-EXEC
           END-IF
           IF QYWRTS-XFER-WITH-MAP
             EXEC TOVA INQUIRE TRANSACTION(QYWRTS-TGT-TRANSACTION)
               STATUS(QYWBINWK)
             END-EXEC
             IF (ZUVRESP NOT = KZBRESP(NORMAL))
               OR (QYWBINWK NOT = KZBVALUE(ENABLED))
               IF QYWRTS-PRC-NUM = 0
                 MOVE 9179 TO QYWRTS-ERROR-NUM
               ELSE
                 MOVE 8179 TO QYWRTS-ERROR-NUM
               END-IF
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-ERROR-REQUEST-BLOCK
                                     QYWRTS-TGT-TRANSACTION
               GO TO QYWTRANSFER-OF-CONTROL-X
             END-IF
             MOVE QYWRTS-DXFR-XFER-REC-LEN
                  TO QYWTOVA-TMP-2BYTE-COMP
             PERFORM QYWTOVA-RTS-TERMINATE
             EXEC TOVA RETURN TRANSID(QYWRTS-TGT-TRANSACTION)
               COMMAREA(KZBCOMMAREA)
               LENGTH(QYWTOVA-TMP-2BYTE-COMP)
             END-EXEC
             EXEC TOVA ABEND
               ABCODE("UQKA")
             END-EXEC
           END-IF
           IF QYWRTS-XFER
             EXEC TOVA START TRANSID(QYWRTS-TGT-TRANSACTION)
               TERMID(ZUVTRMID)
             END-EXEC
             IF ZUVRESP NOT = KZBRESP(NORMAL)
               IF QYWRTS-PRC-NUM = 0
                 MOVE 9179 TO QYWRTS-ERROR-NUM
               ELSE
                 MOVE 8179 TO QYWRTS-ERROR-NUM
               END-IF
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-ERROR-REQUEST-BLOCK
                                     QYWRTS-TGT-TRANSACTION
             END-IF
           END-IF
           CONTINUE.
       QYWTRANSFER-OF-CONTROL-X.
           EXIT.

       QYWPRINT-MAP-CLEANUP SECTION.
           IF QYWRTS-FIRST-PRINT-MSP NOT = SPACES AND
              QYWRTS-FIRST-PRINT-MSP NOT = LOW-VALUES
             MOVE SPACES TO QYWMSR-DEST-NAME
                            QYWMSR-QYWDESTP-NAME
             SET QYWMSR-CLOSE-ALL-PRT-MAPS TO TRUE
             SET QYWMSR-RTS-CB-PTR TO QYWAPP-RTS-PTR
             EXEC TOVA PUSH HANDLE
             END-EXEC
             EXEC TOVA HANDLE CONDITION
               NOTAUTH(QYWMSP-PGM-LOAD-ERROR)
               PGMIDERR(QYWMSP-PGM-LOAD-ERROR)
             END-EXEC
             EXEC TOVA HANDLE ABEND
               LABEL(QYWMSP-PGM-LOAD-ERROR)
             END-EXEC
             CALL QYWRTS-FIRST-PRINT-MSP USING QYWMSR-REQUEST-BLOCK
                                               QYWDUMMY-ARGUMENT
               ON OVERFLOW
                  PERFORM QYWMSP-PGM-LOAD-ERROR
             END-CALL
             EXEC TOVA POP HANDLE
             END-EXEC
             MOVE SPACES TO QYWRTS-FIRST-PRINT-MSP
           END-IF.
       QYWPRINT-MAP-CLEANUP-X.
           EXIT.

       QYWTOVA-RTS-TERMINATE SECTION.
           CALL "UQKASTRM" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-REQUEST-BLOCK
           EXEC TOVA HANDLE ABEND CANCEL
           END-EXEC.
       QYWTOVA-RTS-TERMINATE-X.
           EXIT.

