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

