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
       LINKAGE SECTION.

           COPY UQKRHIOE.
           COPY UQKRHIOP.

       01  QYWCTL-IO-AREA.
           05  QYWCTL-IO-DATA          PIC X(32767).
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
           IF NOT QYWRTS-TERMINATE
             SET QYWRTS-TERMINATE TO TRUE
           END-IF
           PERFORM QYWRESRC-CLEANUP
           GO TO QYWRUN-PROCESSES-X.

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

