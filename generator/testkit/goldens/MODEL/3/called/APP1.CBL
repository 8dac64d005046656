       IDENTIFICATION DIVISION.
       PROGRAM-ID.    APP1.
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
           COPY UQKEHERR.
           COPY UQKSHFLD.
       01  QYWTOVA-TMP-2BYTE-COMP   PIC S9(4) COMP   VALUE ZERO.
           COPY UQKRHMNE.
           COPY UQKRHRRB.
           COPY UQKRHFMR.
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
                                       VALUE +0.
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

           COPY UQKRHRSC.
           COPY UQKRHSCB.

       01  QYWFILEX-FILE0-CONTROL SYNC.
           03  QYWFILEX-FILE0-COMMON.
             05  QYWXCB-ID             PIC X(8).
               88  QYWXCB-ID-EYECATCHER 
                                       VALUE "UQKFHXCB".
             05  QYWFILEX-FILE0-NAME   PIC X(8).
             05  QYWFILEX-FILE0-PROGRAM 
                                       PIC X(8).
             05  QYWFILEX-FILE0-ATTRIBUTES.
               10  QYWFILEX-FILE0-RECORD-ID.
                 15  QYWFILEX-FILE0-KEY-OFFSET
                                       PIC S9(8) COMP.
                 15  FILLER            PIC S9(4) COMP.
                 15  QYWFILEX-FILE0-KEYL
                                       PIC S9(4) COMP.
               10  QYWFILEX-FILE0-ACC-METH
                                       PIC X(1).
                 88  QYWFILEX-FILE0-KSDS
                                       VALUE "K".
               10  QYWFILEX-FILE0-RECFM 
                                       PIC X(1).
                 88  QYWFILEX-FILE0-FIXED VALUE "F".
                 88  QYWFILEX-FILE0-VARIABLE VALUE "V".
               10  QYWFILEX-FILE0-IOAPI 
                                       PIC X(1).
                 88  QYWFILEX-FILE0-COBOL VALUE SPACE.
                 88  QYWFILEX-FILE0-EXEC VALUE "E".
                 88  QYWFILEX-FILE0-RS VALUE "A".
               10  QYWFILEX-FILE0-QYWLOC-IND
                                       PIC X(1).
               10  FILLER              PIC S9(4) COMP.
               10  QYWFILEX-FILE0-LRECL
                                       PIC S9(4) COMP.
             05  QYWFILEX-FILE0-OPEN-STATUS
                                       PIC X(2).
               88  QYWFILEX-FILE0-OPEN VALUES ARE
                                       "I" "IO" "O" "EX".
               88  QYWFILEX-FILE0-INPUT
                                       VALUE "I".
               88  QYWFILEX-FILE0-I-O
                                       VALUE "IO".
               88  QYWFILEX-FILE0-OUTPUT
                                       VALUE "O".
               88  QYWFILEX-FILE0-EXTEND
                                       VALUE "EX".
               88  QYWFILEX-FILE0-CLOSED
                                       VALUE "C".
             05  FILLER                PIC X(2).
           03  QYWFILEX-FILE0-EXT.
             05  QYWFILEX-FILE0-OPEN-ID
                                       PIC S9(9) COMP.
             05  QYWFILEX-FILE0-USE-COUNT
                                       PIC S9(4) COMP.
             05  FILLER                PIC X(1).
             05  QYWFILEX-FILE0-VALIDATE
                                       PIC X(1).
               88  QYWFILEX-FILE0-VALID
                                       VALUE "Y".
               88  QYWFILEX-FILE0-NOT-VALID
                                       VALUE "N".
             05  FILLER                PIC 9(9) COMP.
             05  FILLER                PIC S9(4) COMP.
             05  QYWFILEX-FILE0-LL
                                       PIC 9(4) COMP.
             05  QYWFILEX-FILE0-CURRENT 
                                       PIC X(18).
             05  QYWFILEX-FILE0-REQUEST 
                                       PIC X(8).
               88  QYWFILEX-FILE0-REQ-CLOSE
                                       VALUE "CLOSE".
               88  QYWFILEX-FILE0-REQ-DELETE
                                       VALUE "DELETE".
               88  QYWFILEX-FILE0-REQ-ENDBR
                                       VALUE "ENDBR".
               88  QYWFILEX-FILE0-REQ-OPENI
                                       VALUE "OPENI".
               88  QYWFILEX-FILE0-REQ-OPENIO
                                       VALUE "OPENIO".
               88  QYWFILEX-FILE0-REQ-OPENO
                                       VALUE "OPENO".
               88  QYWFILEX-FILE0-REQ-OPENX
                                       VALUE "OPENX".
               88  QYWFILEX-FILE0-REQ-READ
                                       VALUE "READ".
               88  QYWFILEX-FILE0-REQ-READNEXT
                                       VALUE "READNEXT".
               88  QYWFILEX-FILE0-REQ-READPREV
                                       VALUE "READPREV".
               88  QYWFILEX-FILE0-REQ-READU
                                       VALUE "READU".
               88  QYWFILEX-FILE0-REQ-START
                                       VALUE "START".
               88  QYWFILEX-FILE0-REQ-REWRITE
                                       VALUE "REWRITE".
               88  QYWFILEX-FILE0-REQ-UNLOCK
                                       VALUE "UNLOCK".
               88  QYWFILEX-FILE0-REQ-WRITE
                                       VALUE "WRITE".
             05  QYWFILEX-FILE0-RC     PIC 9(2).
               88  QYWFILEX-FILE0-ERR
                                       VALUES ARE 01 THRU 03
                                                  05 THRU 99.
             05  QYWFILEX-FILE0-TOLK-STATUS.
               10  QYWFILEX-FILE0-TOLK-RC
                                       PIC S9(4) COMP.
               10  QYWFILEX-FILE0-TOLK-FUNC
                                       PIC S9(4) COMP.
               10  QYWFILEX-FILE0-TOLK-FDBK
                                       PIC S9(4) COMP.
             05  FILLER                PIC X(9).
             05  QYWFILEX-FILE0-ENDBR-SW 
                                       PIC X(1).
               88  QYWFILEX-FILE0-ENDBR-ON  VALUE "Y".
               88  QYWFILEX-FILE0-ENDBR-OFF VALUE "N".
             05  QYWFILEX-FILE0-LOCK-SW 
                                       PIC X(1).
               88  QYWFILEX-FILE0-LOCK-ON  VALUE "Y".
               88  QYWFILEX-FILE0-LOCK-OFF VALUE "N".
             05  QYWFILEX-FILE0-LOOP-SW 
                                       PIC X(1).
               88  QYWFILEX-FILE0-LOOP-ON  VALUE "Y".
               88  QYWFILEX-FILE0-LOOP-OFF VALUE "N".
             05  QYWFILEX-FILE0-REQID
                                       PIC S9(4) COMP.
             05  QYWFILEX-FILE0-LOC-DEST.
               10  QYWFILEX-FILE0-QYWLOC
                                       PIC X(8).
               10  QYWFILEX-FILE0-QYWDEST
                                       PIC X(65).
             05  QYWFILEX-FILE0-DDNAME PIC X(8).
             05  FILLER                PIC X(3).
             05  QYWFILEX-FILE0-KEY-VALUE-G.
               10  QYWFILEX-FILE0-KEY-VALUE 
                                       PIC X(6).
             05  FILLER                PIC X(250).
             05  FILLER                PIC X(18).
             05  FILLER                PIC X(5).
             05  QYWFILEX-FILE0-MODCBF
                                       PIC X(1).
             05  QYWFILEX-FILE0-LAST-FIB
                                       USAGE IS POINTER.
             05  FILLER                PIC X(8).
             05  QYWFILEX-FILE0-TOVA-RC.
               10  QYWFILEX-FILE0-TOVA-RC1
                                       PIC S9(8) COMP.
               10  QYWFILEX-FILE0-TOVA-RC2
                                       PIC S9(8) COMP.
             05  FILLER                PIC X(31).
             05  QYWFILEX-FILE0-RESERVED1 
                                       PIC X(1).
             05  QYWFILEX-FILE0-RESERVED2
                                       PIC S9(9) COMP.
             05  QYWFILEX-FILE0-RESERVED3
                                       PIC S9(9) COMP.
       01  QYWFILEI-FILE0-CONTROL SYNC.
           03  QYWFIB-ID               PIC X(8).
           03  QYWFILEI-FILE0-PROGRAM  PIC X(8).
           03  QYWFILEI-FILE0-OPEN-STATUS 
                                       PIC X(2).
             88  QYWFILEI-FILE0-OPEN   VALUES ARE
                                       "I" "IO" "O" "EX".
             88  QYWFILEI-FILE0-INPUT  VALUE "I".
             88  QYWFILEI-FILE0-I-O    VALUE "IO".
             88  QYWFILEI-FILE0-OUTPUT VALUE "O".
             88  QYWFILEI-FILE0-EXTEND VALUE "EX".
             88  QYWFILEI-FILE0-CLOSED VALUE "C".
           03  QYWFILEI-FILE0-OPEN-ID
                                       PIC S9(9) COMP.
           03  QYWFILEI-FILE0-XCB-PTR
                                       USAGE IS POINTER.
           03  QYWFILEI-FILE0-FIB-PTR
                                       USAGE IS POINTER.
       PROCEDURE DIVISION.
       QYWMAIN-PROCESS SECTION.
           PERFORM QYWCONTROL
           GOBACK.

       QYWBEGIN-PROCESSES SECTION.
           CONTINUE.

       QYWTERMINATE SECTION.
           SET QYWCTL-IN-QYWTERMINATE TO TRUE.
           MOVE "QYWTERMINATE" TO QYWRTS-PRC-NAME
           PERFORM QYWRESRC-SCHEDULE
           GO TO QYWRUN-PROCESSES-X.

       QYWRESRC-SCHEDULE SECTION.
           MOVE "QYWRESRC-SCHED" TO QYWRTS-PRC-NAME
           IF QYWAPP-CALLER-PROFILE IS EQUAL TO NULL
             PERFORM QYWRESRC-CLEANUP
             GO TO QYWRESRC-SCHEDULE-X
           END-IF
           IF QYWFILE-FILE0-OPEN
             IF QYWFILEX-FILE0-USE-COUNT = +1
                PERFORM QYWCLOSE-FILE0-SOFT
             ELSE
                COMPUTE QYWFILEX-FILE0-USE-COUNT =
                  QYWFILEX-FILE0-USE-COUNT - 1
             END-IF
           END-IF
           CONTINUE.
       QYWRESRC-SCHEDULE-X.
           EXIT.

       QYWRESRC-CLEANUP SECTION.
           SET QYWCTL-IN-QYWTERMINATE TO TRUE
           MOVE "QYWRESRC-CLEAN" TO QYWRTS-PRC-NAME
           IF QYWFILE-FILE0-OPEN
             PERFORM QYWOPENXCB-FILE0
             IF QYWFILE-FILE0-OPEN-ID =
               QYWFILEX-FILE0-OPEN-ID
               PERFORM QYWCLOSE-FILE0-SOFT
             END-IF
           END-IF
           CONTINUE.
       QYWRESRC-CLEANUP-X.
           EXIT.

       QYWTOVA-RTS-TERMINATE SECTION.
           CALL "UQKASTRM" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-REQUEST-BLOCK
           EXEC TOVA HANDLE ABEND CANCEL
           END-EXEC.
       QYWTOVA-RTS-TERMINATE-X.
           EXIT.

