      *-----------------------------------------------------------------
      * Main batch program
      *-----------------------------------------------------------------
       IDENTIFICATION DIVISION.
       PROGRAM-ID.    APP1.
       AUTHOR.                 NONE
           INSTALLATION.       NONE
           DATE WRITTEN.       .
           DATE COMPILED.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SPECIAL-NAMES.
      *-----------------------------------------------------------------
      * Application APP1
      * Program type MAINBATCH
      * Last changed on 
      * Last changed at 
      * Target system KROBATCH
      * Generated on 
      * Generated at 
      * Generation options:
      * ANSISQL(NO)
      * COMMLVL(4)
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
      *
      * Application prolog:
      * 
      *-----------------------------------------------------------------
       INPUT-OUTPUT SECTION.

       DATA DIVISION.

       WORKING-STORAGE SECTION.
      * Runtime services parameter area
           COPY UQKRHRTS.
      * Error handling work areas
           COPY UQKEHERR.
      * Fold service work areas
           COPY UQKSHFLD.
      * Runtime message entry areas
           COPY UQKRHMNE.
      * Runtime request blocks
           COPY UQKRHRRB.
      * Runtime work areas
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
      *-----------------------------------------------------------------
      * Working-storage record WSREC
      *-----------------------------------------------------------------
       01  QYWWS-QYWR-1-GP.
           02  QYWWS-ID                PIC X(8)
                                       VALUE "UQKASGWS".
           02  QYWWS-QYWR-1-LL         PIC S9(8) COMP
                                       VALUE +113.
           02  FILLER                  PIC X(2) VALUE SPACES.
           02  FILLER                  PIC X(18)
                                       VALUE "WSREC".
      *-----------------------------------------------------------------
      * Record WSREC
      * Record type WORKSTOR
      * Last changed on 
      * Last changed at 
      * Record prolog:
      * 
      *-----------------------------------------------------------------
      * Source name WSREC is written as QYWR-1
           02  QYWR-1.
      * Source name WS-BIN is written as QYWI-2
             05  QYWI-2                PIC S9(9) COMP.
      * Source name WS-AMOUNT is written as QYWI-3
             05  QYWI-3                PIC S9(9)V9(2).
      * Source name WS-TEXT is written as QYWI-4
             05  QYWI-4                PIC X(10).
      * Source name WS-CODES is written as QYWI-5
           05  QYWI-5                PIC X(1) OCCURS 5 INDEXED QYWIDX1.
             05  QYW-GROUP-1           OCCURS 3 INDEXED QYWIDX2.
      * Source name WS-LINES is written as QYWI-6
              06  QYWI-6               PIC X(12).
              06  QYW-REDEF-2 REDEFINES QYWI-6.
      * Source name WS-LINE-CODE is written as QYWI-7
               07  QYWI-7              PIC X(2).
      * Source name WS-LINE-TEXT is written as QYWI-8
               07  QYWI-8              PIC X(10).
      * Source name WS-FLAGS is written as QYWI-9
             05  QYWI-9.
      * Source name WS-FLAG1 is written as QYWI-10
              06  QYWI-10              PIC X(2).
      * Source name WS-FLAG2 is written as QYWI-11
              06  QYWI-11              PIC X(2).
      * Source name WS-NAME is written as QYWI-12
             05  QYWI-12               PIC X(10).
      * Source name WS-SUFFIX is written as QYWI-13
             05  QYWI-13               PIC X(5).
           02  QYW-INIT-QYWR-1 REDEFINES QYWR-1.
             05  QYW-INIT-1            PIC S9(9) COMP.
             05  QYW-INIT-2            PIC 9(9)V9(2).
             05  QYW-INIT-3            PIC A(10).
             05  QYW-INIT-4            PIC A(1) OCCURS 5.
             05  QYW-INIT-5            OCCURS 3.
               07  QYW-INIT-6          PIC A(2).
               07  QYW-INIT-7          PIC A(10).
             05  QYW-INIT-8.
              06  QYW-INIT-9           PIC X(2).
              06  QYW-INIT-10          PIC X(2).
             05  QYW-INIT-11           PIC A(10).
             05  QYW-INIT-12           PIC A(5).
           02  FILLER                  PIC X(4)
                                       VALUE "*END".
      *-----------------------------------------------------------------
      * Level-77 items of the application
      *-----------------------------------------------------------------
       01  QYW77-ITEMS.
           05  QYW77-ID                PIC X(8)
                                       VALUE "UQKASGWS".
           05  QYW77-ITEMS-LL          PIC S9(8) COMP
                                       VALUE +8.
           05  QYW77-ITEMS-GROUP.
      * Source name WS-TALLY is written as QYWI-14
             10  QYWI-14               PIC S9(9) COMP.
       LINKAGE SECTION.

      * I/O error areas
           COPY UQKRHIOE.
      * I/O parameter areas
           COPY UQKRHIOP.

       01  QYWCTL-IO-AREA.
           05  QYWCTL-IO-DATA          PIC X(32767).
      * Resource control areas
           COPY UQKRHRSC.
      * Resource schedule blocks
           COPY UQKRHSCB.
       PROCEDURE DIVISION.
      *-----------------------------------------------------------------
      * Program entry
      *-----------------------------------------------------------------
       QYWMAIN-PROCESS SECTION.
           PERFORM QYWCONTROL
           GOBACK.

      *-----------------------------------------------------------------
      * Start of the processes
      *-----------------------------------------------------------------
       QYWBEGIN-PROCESSES SECTION.
           CONTINUE.

      *-----------------------------------------------------------------
      * Set-empty section of record QYWR-1
      *-----------------------------------------------------------------
       QYWSETEMP-QYWR-1 SECTION.
           INITIALIZE QYW-INIT-QYWR-1  REPLACING
                                       NUMERIC      BY ZERO
                                       ALPHABETIC   BY SPACE
                                       DBCS         BY SPACE
                                       ALPHANUMERIC BY LOW-VALUE
           CONTINUE.
       QYWSETEMP-QYWR-1-X.
           EXIT.

      *-----------------------------------------------------------------
      * Program termination
      *-----------------------------------------------------------------
       QYWTERMINATE SECTION.
           SET QYWCTL-IN-QYWTERMINATE TO TRUE.
           MOVE "QYWTERMINATE" TO QYWRTS-PRC-NAME
           IF NOT QYWRTS-TERMINATE
             SET QYWRTS-TERMINATE TO TRUE
           END-IF
           PERFORM QYWRESRC-CLEANUP
           GO TO QYWRUN-PROCESSES-X.

      *-----------------------------------------------------------------
      * Resource clean-up
      *-----------------------------------------------------------------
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

      *-----------------------------------------------------------------
      * End of program APP1
      *-----------------------------------------------------------------
