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
         FILE-CONTROL.
           SELECT QYWFILE-FILE0
             ASSIGN TO DATABASE-FILE0
             ORGANIZATION IS INDEXED
             ACCESS MODE IS DYNAMIC
             RECORD KEY IS QYWBUF-FILE0-KEYG
             FILE STATUS IS QYWFILE-FILE0-RC.

       DATA DIVISION.
       FILE SECTION.
       FD  QYWFILE-FILE0
           RECORD CONTAINS 18 CHARACTERS
           DATA RECORD IS QYWBUF-FILE0.
       01  QYWBUF-FILE0.
           02  QYWBUF-FILE0-AREA.
             05  QYWBUF-FILE0-KEYG.
               10  QYWBUF-FILE0-KEY    PIC X(6).
             05  FILLER                PIC X(12).

       WORKING-STORAGE SECTION.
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

