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
      * TARGNLS(UNKNOWN)
      * TRACE()
      * USERID()
      * VALIDMIX(NO)
       INPUT-OUTPUT SECTION.

       DATA DIVISION.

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

       QYWTERMINATE SECTION.
           SET QYWCTL-IN-QYWTERMINATE TO TRUE.
           MOVE "QYWTERMINATE" TO QYWRTS-PRC-NAME
           IF NOT QYWRTS-TERMINATE
             SET QYWRTS-TERMINATE TO TRUE
           END-IF
           PERFORM QYWRESRC-CLEANUP
           GO TO QYWRUN-PROCESSES-X.

       QYWRESRC-CLEANUP SECTION.
           SET QYWCTL-IN-QYWTERMINATE TO TRUE
           MOVE "QYWRESRC-CLEAN" TO QYWRTS-PRC-NAME
           IF QYWFILE-FILE0-OPEN
             PERFORM QYWCLOSE-FILE0-HARD
           END-IF
           CONTINUE.
       QYWRESRC-CLEANUP-X.
           EXIT.

