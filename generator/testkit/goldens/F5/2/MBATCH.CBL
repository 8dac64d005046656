       IDENTIFICATION DIVISION.
       PROGRAM-ID.    MBATCH.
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
      * SPA(100,,20)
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
                                       VALUE "MBATCH".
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
                                       VALUE +100.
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
       01  QYWWS-QYWR-1-GP.
           02  QYWWS-ID                PIC X(8)
                                       VALUE "UQKASGWS".
           02  QYWWS-QYWR-1-LL         PIC S9(8) COMP
                                       VALUE +32.
           02  FILLER                  PIC X(2) VALUE SPACES.
           02  FILLER                  PIC X(18)
                                       VALUE "MAINWS".
           02  QYWR-1.
             05  QYWI-1                PIC S9(9) COMP.
           02  QYW-INIT-QYWR-1 REDEFINES QYWR-1.
             05  QYW-INIT-1            PIC S9(9) COMP.
           02  FILLER                  PIC X(4)
                                       VALUE "*END".
           COPY UQKRHHQU.
       01  QYWRTS-HQU-IOAREA-ADDR      USAGE IS POINTER.

       01  QYWPSB-VALIDATION.
           05  QYWPSB-NUMBER-OF-PCBS   PIC S9(4) COMP
                                       VALUE +0.
       LINKAGE SECTION.

           COPY UQKRHIOE.
           COPY UQKRHIOP.

       01  QYWCTL-IO-AREA.
           05  QYWCTL-IO-DATA          PIC X(32767).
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
       PROCEDURE DIVISION.
       QYWMAIN-PROCESS SECTION.
           PERFORM QYWCONTROL
           GOBACK.

       QYWBEGIN-PROCESSES SECTION.
           CONTINUE.

       QYWP-1 SECTION.
           MOVE "MAIN-RUN" TO QYWRTS-PRC-NAME
           COMPUTE QYWI-1 OF QYWR-1 = QYWI-1 OF QYWR-1 + 1
           END-COMPUTE
           CONTINUE.
       QYW-QYWP-1-X.
           EXIT.

       QYWSTRUCTURE-FALLTHRU SECTION.
           SET QYWRTS-QYWCLOS TO TRUE
           GO TO QYWTERMINATE.
       QYWSTRUCTURE-FALLTHRU-X.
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

       QYWTERMINATE SECTION.
           SET QYWCTL-IN-QYWTERMINATE TO TRUE.
           MOVE "QYWTERMINATE" TO QYWRTS-PRC-NAME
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
           CALL "UQKASADR" USING QYWWS-QYWR-1-GP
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
           MOVE ZERO TO QYWCTL-RETURN-CODE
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
           IF NOT QYWRTS-TERMINATE
             SET QYWRTS-EXECUTE TO TRUE
           END-IF.
       QYWEXTERNAL-INITIALIZATION-X.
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

