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
      * MATH(UNKNOWN)
      * NUMOVFL(NO)
      * PREPFILE(NO)
      * RUNFILE(NO)
      * SPZERO(NO)
      * SYNCXFER(NO)
      * SYSCODES(NO)
      * TARGNLS(UNKNOWN)
      * TRACE()
      * USERID()
      * VALIDMIX(NO)
       INPUT-OUTPUT SECTION.

       DATA DIVISION.

       WORKING-STORAGE SECTION.
           COPY UQKRHRTS.
           COPY UQKEHERR.
           COPY UQKSHFLD.
           COPY UQKRHMNE.
           COPY UQKRHRRB.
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
               10  FILLER              PIC X(1) VALUE "2".
               10  FILLER              PIC X(1) VALUE "1".
       LINKAGE SECTION.

           COPY UQKRHIOE.
           COPY UQKRHIOP.

           COPY UQKRHRSC.
           COPY UQKRHSCB.
       PROCEDURE DIVISION USING
                   QYWRCD-QYWR-2-GP,
                   QYWI-1.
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
           IF QYWFILE-CUSTF-OPEN
             IF QYWFILEX-CUSTF-USE-COUNT = +1
                PERFORM QYWCLOSE-CUSTF-SOFT
             ELSE
                COMPUTE QYWFILEX-CUSTF-USE-COUNT =
                  QYWFILEX-CUSTF-USE-COUNT - 1
             END-IF
           END-IF
           IF QYWFILE-SERF-OPEN
             IF QYWFILEX-SERF-USE-COUNT = +1
                PERFORM QYWCLOSE-SERF-SOFT
             ELSE
                COMPUTE QYWFILEX-SERF-USE-COUNT =
                  QYWFILEX-SERF-USE-COUNT - 1
             END-IF
           END-IF
           IF QYWFILE-RELF-OPEN
             IF QYWFILEX-RELF-USE-COUNT = +1
                PERFORM QYWCLOSE-RELF-SOFT
             ELSE
                COMPUTE QYWFILEX-RELF-USE-COUNT =
                  QYWFILEX-RELF-USE-COUNT - 1
             END-IF
           END-IF
           IF QYWFILE-KEYF-OPEN
             IF QYWFILEX-KEYF-USE-COUNT = +1
                PERFORM QYWCLOSE-KEYF-SOFT
             ELSE
                COMPUTE QYWFILEX-KEYF-USE-COUNT =
                  QYWFILEX-KEYF-USE-COUNT - 1
             END-IF
           END-IF
           IF QYWFILE-TMPF-OPEN
             IF QYWFILEX-TMPF-USE-COUNT = +1
                PERFORM QYWCLOSE-TMPF-SOFT
             ELSE
                COMPUTE QYWFILEX-TMPF-USE-COUNT =
                  QYWFILEX-TMPF-USE-COUNT - 1
             END-IF
           END-IF
           CONTINUE.
       QYWRESRC-SCHEDULE-X.
           EXIT.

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
           CONTINUE.
       QYWRESRC-CLEANUP-X.
           EXIT.

