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
      * MATH(UNKNOWN)
      * NUMOVFL(NO)
      * PREPFILE(NO)
      * SPA(0)
      * SPZERO(NO)
      * SYSCODES(NO)
      * TARGNLS(UNKNOWN)
      * TRACE()
      * USERID()
      * VALIDMIX(NO)
      * WORKDB(UNKNOWN)
       INPUT-OUTPUT SECTION.

       DATA DIVISION.

       WORKING-STORAGE SECTION.
           COPY UQKRHRTS.
           COPY UQKEHERR.
           COPY UQKRHMEM.
           COPY UQK1HMRB.
           COPY UQKRHMNE.
           COPY UQKRHRRB.
           COPY UQKRHWRK.
       01  QYWTBK-MIN-ENTRIES          PIC S9(9) COMP
                                       VALUE +36.
       01  QYWTBK-UNUSED-ENTRIES       PIC S9(9) COMP.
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

