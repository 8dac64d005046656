       IDENTIFICATION DIVISION.
       PROGRAM-ID.    MAIN.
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
      * SPA(100,,20)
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
       01  QYWCTL-SPA-FIELDS           EXTERNAL.
           05  QYWCTL-FROM-POS         PIC S9(4) COMP.
           05  QYWCTL-TO-POS           PIC S9(4) COMP.
           05  QYWCTL-ADJUST-LEN       PIC S9(4) COMP.
           05  QYWCTL-TRAN-TST-FIELD   PIC X(9).
           05  QYWCTL-SPA-IO-LEN       PIC S9(4) COMP.
           05  QYWCTL-SPA-1ST-SW       PIC X(1).
             88  QYWCTL-SPA-1ST-TIME   VALUE "Y".
             88  QYWCTL-SPA-NOT-1ST-TIME 
                                       VALUE "N".

       01  QYWCTL-SPA-IO-AREA          EXTERNAL.
           05  QYWCTL-SPA-IO-HEADER.
             10  QYWCTL-SPA-IO-LL      PIC S9(4) COMP.
             10  QYWCTL-SPA-IO-ZZZZ    PIC S9(9) COMP.
             10  QYWCTL-SPA-IO-TRANCODE 
                                       PIC X(8).
           05  QYWCTL-SPA-IO-DATA.
             10  QYWCTL-SPA-IO-BYTE    PIC X(1)
                                       OCCURS 1 TO 86
                                       DEPENDING ON QYWCTL-SPA-IO-LEN.
        01  QYWCTL-SPABYTE-FIELDS.
            05  QYWCTL-SPABYTE-MAP-SSM-FLAG    PIC X(1).
              88  QYWCTL-SPABYTE-MAP-LOST-SSM   VALUE "Y".
              88  QYWCTL-SPABYTE-MAP-HAS-SSM    VALUE "N".
            05  QYWCTL-SPABYTE-MSG-SAVE-FLAG   PIC X(1).
              88  QYWCTL-SPABYTE-MSG-SAVED      VALUE "Y".
              88  QYWCTL-SPABYTE-MSG-NOT-SAVED  VALUE "N".
            05  QYWCTL-SPABYTE-SAVED-CTL-REQ   PIC X(1).
            05  QYWCTL-SPABYTE-SAVED-SSM-BYTE  PIC X(1).
            05  QYWCTL-SSM-STATUS-TEXT         PIC X(32)
                VALUE "abcdefghijklmnopqrstuvwxyz7890$?".
            05  QYWCTL-SPABYTE-STATUS-TABLE REDEFINES
                                         QYWCTL-SSM-STATUS-TEXT.
              10  QYWCTL-SPABYTE-STATUS-ENTRY  PIC X
                                         OCCURS 32 TIMES.
       01  QYWCTL-MSG-IO-AREA          EXTERNAL.
           05  QYWCTL-MSG-IO-LL        PIC S9(4) COMP.
           05  QYWCTL-MSG-IO-ZZ        PIC S9(4) COMP.
           05  QYWCTL-MSG-IO-TRANCODE  PIC X(8).
           05  QYWCTL-MSG-IO-DATA      PIC X(32755).
           COPY UQKRHCOF.
           COPY UQKMHMSG.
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
       01  QYWCTL-PCB.
           05  QYWCTL-PCB-LTERM        PIC X(8).
           05  FILLER                  PIC X(2).
           05  QYWCTL-PCB-STC          PIC X(2).
           05  QYWCTL-PCB-DATE         PIC S9(7) COMP-3.
           05  QYWCTL-PCB-TIME         PIC S9(7) COMP-3.
           05  QYWCTL-PCB-MSGNO        PIC S9(9) COMP.
           05  QYWCTL-PCB-MODNAME      PIC X(8).
           05  QYWCTL-PCB-USER         PIC X(8).
       01  QYWCTL-MAP-AREA.
           05  FILLER                  PIC X(8).
           05  QYWCTL-MAP-LEN          PIC S9(9) COMP.
           05  QYWCTL-MAP-DATA         PIC X(1).
       01  QYWCTL-ERR-DATA-STRUCT.
           05  QYWCTL-ERR-DATA-NEXT    USAGE IS POINTER.
           05  QYWCTL-ERR-DATA-MSG     PIC X(78).
       01  QYWCTL-ERR-TEST-STRUCT.
           05  QYWCTL-ERR-TEST-NEXT    USAGE IS POINTER.
           05  QYWCTL-ERR-TEST-MSG     PIC X(78).
           COPY UQKAHNOM.
           COPY UQKAHMMI.
           COPY UQKAHEEM.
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

