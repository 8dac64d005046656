       PROCESS COPY WPXCBLOP.
               NOSTDTRUNC
               NOCHGPOSSGN
       IDENTIFICATION DIVISION.
       PROGRAM-ID.             GRP.
       AUTHOR.                 NONE
           INSTALLATION.       NONE
           DATE WRITTEN.       .
           DATE COMPILED.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SPECIAL-NAMES.
           LINKAGE TYPE IS PROCEDURE FOR "WPXRSVCS"
           LINKAGE TYPE IS PROCEDURE FOR "WPXRSERR"
           LINKAGE TYPE IS PROCEDURE FOR "WPXRSSGN"
           .
      * COMMLVL(0)
      * CONTABLE()
      * DATA(UNKNOWN)
      * DEBUGTRACE(NO)
      * FOLD(NO)
      * LEFTJUST(NO)
      * LINEINFO(NO)
      * NULLFILL(NO)
      * PREPFILE(NO)
      * SETFULL(NO)
      * TARGNLS(ENU)
      * USERID()
      * VALIDMIX(NO)
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
       DATA DIVISION.
       FILE SECTION.
       WORKING-STORAGE SECTION.
           COPY WPXAHMPC.
       LINKAGE SECTION.
           COPY WPXRHRTS.
           COPY WPXRHMEM.
           COPY WPXRHAPP.
           COPY WPXRLQYW.
           COPY WPXAHMSR.
           COPY WPXALHEB.
       01  QYWTBL-REQUEST REDEFINES QYWHEB-MAP.
         05  QYWTBL-REQUEST-NAME       PIC X(8).
         05  FILLER                    PIC X(88).
       01  QYWMP-QYWM-1 .
           02  QYWM-1.
             05  QYWMAP-ID             PIC X(8).
             05  QYWMAP-MAP-HEADER.
               10  QYWMAP-LENGTH       PIC S9(9) COMP-4.
               10  QYWMAP-NAME         PIC X(8).
               10  QYWMAP-GROUP        PIC X(6).
               10  QYWMAP-CURSOR-IN-NAME 
                                       PIC X(32).
               10  QYWMAP-CURSOR-IN-OCC  
                                       PIC S9(4) COMP-4.
               10  QYWMAP-CURSOR-OUT-NAME 
                                       PIC X(32).
               10  QYWMAP-CURSOR-OUT-OCC
                                       PIC S9(4) COMP-4.
               10  QYWMAP-QYWMSG-DEF-SW 
                                       PIC X(1).
                 88 QYWMAP-QYWMSG-DEFINED 
                                       VALUE "Y".
                 88 QYWMAP-QYWMSG-NOT-DEFINED 
                                       VALUE "N".
               10  QYWMAP-MODIFIED-SW  PIC X(1).
                 88 QYWMAP-MODIFIED    VALUE "Y".
                 88 QYWMAP-NOT-MODIFIED 
                                       VALUE "N".
               10  QYWMAP-ALARM-SET-SW PIC X(1).
                 88 QYWMAP-ALARM-SET   VALUE "Y".
                 88 QYWMAP-ALARM-RESET VALUE "N".
               10 QYWMAP-SET-CLEAR-SW  PIC X(1).
                 88 QYWMAP-SET-CLEARED VALUE "Y".
                 88 QYWMAP-NOT-SET-CLEARED 
                                       VALUE "N".
               10 QYWMAP-SET-PAGE-SW   PIC X(1).
                 88 QYWMAP-SET-PAGE    VALUE "Y".
                 88 QYWMAP-NOT-SET-PAGE 
                                       VALUE "N".
               10 QYWMAP-EDIT-DONE-SW  PIC X(1).
                 88  QYWMAP-EDIT-DONE  VALUE "Y".
                 88  QYWMAP-EDIT-NOT-DONE 
                                       VALUE "N".
               10  QYWMAP-RSVD         PIC X(4).
             05  QYWMAP-FIELD-INDEX    PIC S9(9) COMP-4.
             05  QYWMAP-FIELD-COUNT    PIC S9(9) COMP-4.
             05  QYWMAP-DATA.
               10  QYWMAP-DATA-QYWM-1-1.
                 15  FILLER            PIC X(29).
                 15  FILLER            PIC X(1).
                 15  FILLER            PIC X(1).
                 15  QYWI-1.
                   17  QYWINP-DATA     PIC X(30).
                   17  QYWINP-BYTE REDEFINES QYWINP-DATA
                                       PIC X(1) OCCURS 30 TIMES.
                 15  FILLER            PIC X(1).
               10  QYWMAP-DATA-QYWM-1-2.
                 15  FILLER            PIC X(29).
                 15  FILLER            PIC X(1).
                 15  FILLER            PIC X(1).
                 15  QYWI-2.
                   17  QYWINP-DATA     PIC X(7).
                   17  QYWINP-BYTE REDEFINES QYWINP-DATA
                                       PIC X(1) OCCURS 7 TIMES.
               10  QYWMAP-DATA-QYWM-1-3.
                 15  FILLER            PIC X(29).
                 15  FILLER            PIC X(1).
                 15  FILLER            PIC X(1).
                 15  QYWI-3.
                   17  QYWINP-DATA     PIC X(11).
                   17  QYWINP-BYTE REDEFINES QYWINP-DATA
                                       PIC X(1) OCCURS 11 TIMES.
       01  QYWIMAP-QYWM-1 REDEFINES QYWMP-QYWM-1
                                       .
           05  FILLER                  PIC X(8).
           05  QYWIMAP-MAP-HEADER      PIC X(96).
           05  QYWIMAP-FIELD-INDEX     PIC S9(9) COMP-4.
           05  QYWIMAP-FIELD-COUNT     PIC S9(9) COMP-4.
           05  QYWIMAP-ADJUNCTS.
             10  QYWI-1.
           COPY WPXAHAS2.
                 15  FILLER            PIC X(30).
                 15  FILLER            PIC X(1).
             10  QYWI-2.
           COPY WPXAHAS2 SUPPRESS.
                 15  FILLER            PIC X(7).
             10  QYWI-3.
           COPY WPXAHAS2 SUPPRESS.
                 15  FILLER            PIC X(11).
       01  QYWMP-QYWM-2 .
           02  QYWM-2.
             05  QYWMAP-ID             PIC X(8).
             05  QYWMAP-MAP-HEADER.
               10  QYWMAP-LENGTH       PIC S9(9) COMP-4.
               10  QYWMAP-NAME         PIC X(8).
               10  QYWMAP-GROUP        PIC X(6).
               10  QYWMAP-CURSOR-IN-NAME 
                                       PIC X(32).
               10  QYWMAP-CURSOR-IN-OCC  
                                       PIC S9(4) COMP-4.
               10  QYWMAP-CURSOR-OUT-NAME 
                                       PIC X(32).
               10  QYWMAP-CURSOR-OUT-OCC
                                       PIC S9(4) COMP-4.
               10  QYWMAP-QYWMSG-DEF-SW 
                                       PIC X(1).
                 88 QYWMAP-QYWMSG-DEFINED 
                                       VALUE "Y".
                 88 QYWMAP-QYWMSG-NOT-DEFINED 
                                       VALUE "N".
               10  QYWMAP-MODIFIED-SW  PIC X(1).
                 88 QYWMAP-MODIFIED    VALUE "Y".
                 88 QYWMAP-NOT-MODIFIED 
                                       VALUE "N".
               10  QYWMAP-ALARM-SET-SW PIC X(1).
                 88 QYWMAP-ALARM-SET   VALUE "Y".
                 88 QYWMAP-ALARM-RESET VALUE "N".
               10 QYWMAP-SET-CLEAR-SW  PIC X(1).
                 88 QYWMAP-SET-CLEARED VALUE "Y".
                 88 QYWMAP-NOT-SET-CLEARED 
                                       VALUE "N".
               10 QYWMAP-SET-PAGE-SW   PIC X(1).
                 88 QYWMAP-SET-PAGE    VALUE "Y".
                 88 QYWMAP-NOT-SET-PAGE 
                                       VALUE "N".
               10 QYWMAP-EDIT-DONE-SW  PIC X(1).
                 88  QYWMAP-EDIT-DONE  VALUE "Y".
                 88  QYWMAP-EDIT-NOT-DONE 
                                       VALUE "N".
               10  QYWMAP-RSVD         PIC X(4).
             05  QYWMAP-FIELD-INDEX    PIC S9(9) COMP-4.
             05  QYWMAP-FIELD-COUNT    PIC S9(9) COMP-4.
             05  QYWMAP-DATA.
               10  QYWMAP-DATA-QYWM-2-1.
                 15  FILLER            PIC X(29).
                 15  FILLER            PIC X(1).
                 15  FILLER            PIC X(1).
                 15  QYWI-4.
                   17  QYWINP-DATA     PIC X(5).
                   17  QYWINP-BYTE REDEFINES QYWINP-DATA
                                       PIC X(1) OCCURS 5 TIMES.
       01  QYWIMAP-QYWM-2 REDEFINES QYWMP-QYWM-2
                                       .
           05  FILLER                  PIC X(8).
           05  QYWIMAP-MAP-HEADER      PIC X(96).
           05  QYWIMAP-FIELD-INDEX     PIC S9(9) COMP-4.
           05  QYWIMAP-FIELD-COUNT     PIC S9(9) COMP-4.
           05  QYWIMAP-ADJUNCTS.
             10  QYWI-4.
           COPY WPXAHAS2.
                 15  FILLER            PIC X(5).
       PROCEDURE DIVISION USING QYWRTS-CONTROL-BLOCK
                                QYWMSR-REQUEST-BLOCK
                                QYWHEB-MAP.

       QYWINITIALIZE SECTION.
           SET ADDRESS OF QYWRTS-CBL-EXT
            TO QYWRTS-CBL-EXT-PTR
           IF NOT QYWRTS-TERMINATE AND
              QYWMSR-IDENTIFY-MSP AND
              (QYWMSR-SET AND NOT QYWMSR-RTS-TYPE-EXT)
             GOBACK
           END-IF
           MOVE QYWRTS-PGM-NAME TO QYWCALLER
           SET ADDRESS OF QYWAPP-PROFILE TO QYWRTS-CURR-PROFILE
           MOVE QYWAPP-MSP-PROGRAM TO QYWRTS-PGM-NAME
           SET ADDRESS OF QYWWORDS TO QYWAPP-QYW-WORDS-PTR
           SET QYWMSP-NOT-IN-TERMINATE TO TRUE
           EVALUATE TRUE
             WHEN QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             WHEN QYWMSR-CLOSE-ALL-PRT-MAPS
               PERFORM QYWCLOSE-ALL-PRT-MAPS
               GO TO QYWGOBACK
             WHEN QYWMSR-IDENTIFY-MSP
               CALL "UQKASADR" USING QYWMGC-PROFILE
                                     QYWAPP-MSP-IDENT-PTR
               SET QYWCLEANUP-NOT-SCHEDULED TO TRUE
               GO TO QYWGOBACK
             WHEN QYWMSR-NKAU-RELEASE
               GO TO QYWGOBACK
             WHEN QYWMSR-ALL-RELEASE
               GO TO QYWGOBACK
           END-EVALUATE
           IF QYWAPP-QYWDESTP-DIFF IS EQUAL TO "Y"
              IF QYWFILE-QYWPRINT-OPEN
                 PERFORM QYWCLOSE-SEQ-QYWPRINT-HARD
              END-IF
              MOVE QYWAPP-QYWDESTP-FLD TO QYWFILE-QYWPRINT-QYWDESTP-FLD
              MOVE "N" TO QYWAPP-QYWDESTP-DIFF
              MOVE QYWFILE-QYWPRINT-NAME TO
                CL-CMD-OLDPRTF
              MOVE QYWAPP-QYWDESTP-FLD TO
                CL-CMD-NEWPRTF
              CALL "QCMDEXC" USING CL-CMD-PRTF-DATA
                                   CL-CMD-PRTF-LEN
           END-IF
           IF QYWRTS-FIRST-PRINT-MSP EQUAL SPACES OR LOW-VALUES
             MOVE "GRP" TO QYWRTS-FIRST-PRINT-MSP
           END-IF
           CONTINUE.
       QYWINITIALIZE-X.
           EXIT.

       QYWSTART SECTION.
           EVALUATE QYWHEB-NAME
                OF  QYWHEB-MAP
             WHEN "P1"
               PERFORM QYWHANDLE-QYWM-1
             WHEN "P2"
               PERFORM QYWHANDLE-QYWM-2
             WHEN OTHER
               IF QYWRTS-SET
                 MOVE 51 TO QYWRTS-ERROR-NUM
                 CALL "WPXRSERR" USING
                                     QYWRTS-CONTROL-BLOCK
                          BY CONTENT "C0x04, M0051:2, M0192:3;"
                                     QYWHEB-NAME
                                     LENGTH OF QYWHEB-NAME
                                     QYWHEB-GROUP
                                     LENGTH OF QYWHEB-GROUP
                                     QYWMGC-PGMNAME
                                     LENGTH OF QYWMGC-PGMNAME
                                     QYWMGC-GEN-DATE
                                     LENGTH OF QYWMGC-GEN-DATE
                                     QYWMGC-GEN-TIME
                                     LENGTH OF QYWMGC-GEN-TIME
               END-IF
           END-EVALUATE
           GO TO QYWGOBACK.
       QYWSTART-X.
           EXIT.

       QYWGOBACK SECTION.
           MOVE QYWCALLER TO QYWRTS-PGM-NAME
           GOBACK.

       QYWTERMINATE SECTION.
           SET QYWMSP-IN-TERMINATE TO TRUE
           IF QYWRTS-CATASTROPHIC
             GO TO QYWGOBACK
           END-IF
           PERFORM QYWCLOSE-ALL-PRT-MAPS
           MOVE QYWCALLER TO QYWRTS-PGM-NAME
           SET QYWMSP-NOT-IN-TERMINATE TO TRUE
           GOBACK.

       QYWSCHEDULE-MSP-FOR-CLEANUP SECTION.
           SET QYWRTS-DYNAMIC-CALL TO TRUE
           SET QYWRTS-CALL-MSP TO TRUE
           MOVE QYWRTS-SCHEDULE TO QYWRTS-SVCS-NUM
           CALL "WPXRSVCS" USING QYWRTS-CONTROL-BLOCK
                                           QYWRTS-REQUEST-BLOCK
                                     BY CONTENT "4" "5"
           IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           SET QYWCLEANUP-SCHEDULED TO TRUE.
       QYWSCHEDULE-MSP-FOR-CLEANUP-X.
           EXIT.

