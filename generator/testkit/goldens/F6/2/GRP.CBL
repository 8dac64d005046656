       IDENTIFICATION DIVISION.
       PROGRAM-ID.             GRP.
       AUTHOR.                 NONE
           INSTALLATION.       NONE
           DATE WRITTEN.       .
           DATE COMPILED.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SPECIAL-NAMES.
      * COMMLVL(0)
      * CONTABLE()
      * DATA(UNKNOWN)
      * DEBUGTRACE(NO)
      * FOLD(NO)
      * INEDIT(UNKNOWN)
      * LEFTJUST(NO)
      * LINEINFO(NO)
      * WYPEATTR(UNKNOWN)
      * WYPIGNORE(NO)
      * WYPTEST(NO)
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
       01  QYWMGC-PROFILE SYNCHRONIZED.
           05  FILLER                  PIC X(8)
                                       VALUE "UQKAHMGC".
           05  QYWMGC-PGMNAME          PIC X(8)
                                       VALUE "GRP".
           05  QYWMGC-GEN-DATE-TIME.
             10  QYWMGC-GEN-DATE       PIC X(8)
                                       VALUE "20000303".
             10  QYWMGC-GEN-TIME       PIC X(8)
                                       VALUE "09050704".
           05  QYWMGC-GEN-VERSION      PIC X(16)
                                       VALUE SPACES.
           05  QYWMGC-COB-SYS          PIC X(8)
                                       VALUE "ZOR/VS".
           05  QYWMGS-FLOATING-AREA.
             10  QYWMGC-FLT-AREA-ST-ROW  PIC S9(4) COMP
                                         VALUE +1.
             10  QYWMGC-FLT-AREA-ST-COL  PIC S9(4) COMP
                                         VALUE +1.
             10  QYWMGC-FLT-AREA-DEPTH   PIC S9(4) COMP
                                         VALUE +60.
             10  QYWMGC-FLT-AREA-WIDTH   PIC S9(4) COMP
                                         VALUE +80.
           05  QYWMGC-TBL-LOADED-SW    PIC X(1) VALUE "N".
             88  QYWMGC-TBL-NOT-LOADED VALUE "N".
             88  QYWMGC-TBL-LOADED     VALUE "Y".
           COPY UQKRHDLI.

           COPY UQKEHERR.
           COPY UQKRHMNE.
           COPY UQKRHRTS.
           COPY UQKRHRRB.
           COPY UQKRHWRK.

           COPY UQKMHMSG.

           COPY UQKRHMEM.
           COPY UQK1HMRB.
           COPY UQKSHHEX.
           COPY UQKSHNUM.
       01  QYWMSGQ-QYWPRINT-CONTROL SYNCHRONIZED.
           02  QYWFMQ-ID               PIC X(8)
                                       VALUE "UQKAHFMQ".
           02  FILLER                  PIC 9(8) COMP.
           02  QYWMSGQ-QYWPRINT-COMMON.
             05  QYWMSGQ-QYWPRINT-PCB.
               10  QYWMSGQ-LINES-PER-PAGE PIC 9(4)
                                       VALUE 66.
               10  QYWMSGQ-QYWPRINT-PCB-NUM PIC 9(4)
                                       VALUE ZERO.
             05  QYWMSGQ-QYWPRINT-NAME PIC X(8)
                                       VALUE "QYWPRINT".
             05  QYWMSGQ-QYWPRINT-GENDEST PIC X(8)
                                       VALUE SPACES.
             05  QYWMSGQ-QYWPRINT-PROGRAM PIC X(8)
                                       VALUE "GRP".
             05  QYWMSGQ-QYWPRINT-RECFM PIC X(1)
                                       VALUE "S".
               88  QYWMSGQ-QYWPRINT-SMSGQ VALUE "S".
               88  QYWMSGQ-QYWPRINT-MMSGQ VALUE "M".
           02  QYWMSGQ-QYWPRINT-END-COMMON.
             05  QYWMSGQ-QYWPRINT-QYWDESTP PIC X(8)
                                       VALUE "QYWPRINT".
           05  QYWMSGQ-QYWPRINT-RC     PIC S9(2).
             88  QYWMSGQ-QYWPRINT-OK   VALUE 00.
             88  QYWMSGQ-QYWPRINT-ERR  VALUES ARE -99 THRU -01
                                              01 THRU 99.
             88  QYWMSGQ-QYWPRINT-SFT  VALUES ARE 01 THRU 99.
             88  QYWMSGQ-QYWPRINT-DED  VALUE 01.
             88  QYWMSGQ-QYWPRINT-HRD  VALUES ARE -99 THRU -01.
             88  QYWMSGQ-QYWPRINT-FUL  VALUE -01.
       01  QYWMAP-MODNAME              PIC X(8)
                                       VALUE "GRPO".
       01  QYWCURSOR-INDEX             PIC S9(4) COMP
                                       VALUE +0.
       01  QYWFIELD-LENGTH             PIC X(1).
       01  QYWCURSOR-POS               PIC S9(9) COMP.
       01  QYWWYP-BYPASS-MODNAME       PIC X(8)
                                       VALUE "ZRS.EDT ".
       01  QYWWYP-BYPASS-IO-AREA.
           05  QYWWYP-BYPASS-HEADER.
             10  QYWWYP-BYPASS-LL      PIC S9(4) COMP
                                       VALUE +0.
             10  QYWWYP-BYPASS-ZZ      PIC X(2)
                                       VALUE X"0000".
           05  QYWWYP-BYPASS-DATA.
             10  QYWWYP-BYPASS-COMMAND PIC X(1)
                                       VALUE X"0C".
               88  QYWWYP-BYPASS-FORM-FEED 
                                       VALUE X"0C".
               88  QYWWYP-BYPASS-NEW-LINE  
                                       VALUE X"15".
             10  QYWWYP-BYPASS-FOR-FEEDS   
                                       PIC X(254)
                                           
                                       VALUE ALL X"15".
       01  QYWCLEAR-ADJUNCTS.
           05  QYWCLEAR-STATUS-ADJUNCTS.
             10  QYWCLEAR-MODIFIED     PIC X(1)
                                       VALUE "N".
             10  FILLER                PIC X(1)
                                       VALUE "N".
             10  FILLER                PIC X(1)
                                       VALUE "2".
             10  QYWCLEAR-BEEN-MOD     PIC X(1)
                                       VALUE "0".
             10  FILLER                PIC S9(4) COMP
                                       VALUE +0.
           05  QYWCLEAR-REQUEST-ADJUNCTS.
             10  FILLER                PIC S9(4) COMP
                                       VALUE +0.
             10  FILLER                PIC X(1)
                                       VALUE "N".
             10  FILLER                PIC X(1)
                                       VALUE "N".
             10  FILLER                PIC X(1)
                                       VALUE "N".
             10  FILLER                PIC X(1)
                                       VALUE "N".
             10  FILLER                PIC X(1)
                                       VALUE "N".
             10  FILLER                PIC X(1)
                                       VALUE SPACE.
             10  FILLER                PIC X(1)
                                       VALUE SPACE.
             10  FILLER                PIC X(1)
                                       VALUE SPACE.
             10  FILLER                PIC X(1)
                                       VALUE SPACE.
             10  FILLER                PIC X(1)
                                       VALUE "N".
             10  FILLER                PIC S9(4) COMP
                                       VALUE +0.
             10  FILLER                PIC X(1)
                                       VALUE "N".
             10  FILLER                PIC X(1)
                                       VALUE SPACES.
             10  FILLER                PIC X(1)
                                       VALUE SPACES.

       01  QYWPRINT-WORK.
           05  QYWPRINT-WORK-PTR       USAGE IS POINTER.
           05  QYWPRINT-SKIP-INDEX     PIC S9(4) COMP.
           05  QYWPRINT-SKIP-COUNT     PIC S9(4) COMP.
           05  QYWFLOAT-AREA-REMAINING PIC S9(4) COMP.
           05  QYWCURRENT-PRINTER-PAGE PIC S9(4) COMP.
           05  QYWTEMP-CURRENT-ROW     PIC S9(4) COMP.
           05  QYWLAST-MAP-WAS-FIXED-SW PIC X(1)
                                       VALUE SPACES.
             88  QYWLAST-MAP-WAS-FIXED VALUE "Y".
             88  QYWLAST-MAP-WAS-NOT-FIXED VALUE "N".
           05  QYWLINECNT-INITIAL-SIZE PIC S9(4) COMP
                                       VALUE +112.
           05  QYWSAVE-CURSOR-OUT-NAME PIC X(32).
           05  QYWSAVE-CURSOR-OUT-OCC  PIC S9(4) COMP.
           05  QYWCURRENT-DEST         PIC X(65).
           05  QYWLINE-PTR             USAGE IS POINTER
                                       VALUE NULLS.
           05  QYWLINE-PTR-NUM REDEFINES QYWLINE-PTR
                                       PIC 9(9) COMP.
           05  QYWLINE-COUNT           PIC S9(4) COMP.
           05  QYWPRINT-WORK-IDX       PIC S9(4) COMP.
           05  QYWPRINT-WORK-IDX2      PIC S9(4) COMP.
           05  QYWPRINT-WORK-IDX3      PIC S9(4) COMP.
           05  QYWPRINT-WORK-SO        PIC X(1)
                                       VALUE X"0E".
           05  QYWPRINT-WORK-SI        PIC X(1)
                                       VALUE X"0F".
           05  QYWZERO-COUNT           PIC S9(4) COMP.
           05  QYWMOVE-COUNT           PIC S9(4) COMP.
           05  QYWFROM-COUNT           PIC S9(4) COMP.
           05  QYWWORK-FORMAT-FIELD    PIC X(30).

           05  QYWMSP-IN-TERMINATE-SW  PIC X(1)
                                       VALUE "N".
             88  QYWMSP-IN-TERMINATE   VALUE "Y".
             88  QYWMSP-NOT-IN-TERMINATE VALUE "N".
       01 QYWMPC-QYWM-1 SYNCHRONIZED.
           05  QYWMPC-QYWM-1-ST-ROW    PIC S9(4) COMP
                                       VALUE +1.
           05  QYWMPC-QYWM-1-ST-COL    PIC S9(4) COMP
                                       VALUE +1.
           05  QYWMPC-QYWM-1-ROWS      PIC S9(4) COMP
                                       VALUE +60.
           05  QYWMPC-QYWM-1-COLS      PIC S9(4) COMP
                                       VALUE +80.
           05  QYWMPC-QYWM-1-SOSI-POS-SW 
                                       PIC X(1)
                                       VALUE "Y".
             88 QYWMPC-QYWM-1-SOSI-POS VALUE "Y".
           05  QYWMPC-QYWM-1-FLOATING-SW 
                                       PIC X(1)
                                       VALUE "N".
             88 QYWMPC-QYWM-1-FLOATING VALUE "Y".
           05  QYWMPC-QYWM-1-NAME      PIC X(8)
                                       VALUE "PRINTER".
           05  QYWMPC-QYWM-1-DEV-ROWS  PIC S9(4) COMP
                                       VALUE +255.
           05  QYWMPC-QYWM-1-DEV-COLS  PIC S9(4) COMP
                                       VALUE +132.
       01 QYWMPC-QYWM-2 SYNCHRONIZED.
           05  QYWMPC-QYWM-2-ST-ROW    PIC S9(4) COMP
                                       VALUE +0.
           05  QYWMPC-QYWM-2-ST-COL    PIC S9(4) COMP
                                       VALUE +0.
           05  QYWMPC-QYWM-2-ROWS      PIC S9(4) COMP
                                       VALUE +10.
           05  QYWMPC-QYWM-2-COLS      PIC S9(4) COMP
                                       VALUE +80.
           05  QYWMPC-QYWM-2-SOSI-POS-SW 
                                       PIC X(1)
                                       VALUE "Y".
             88 QYWMPC-QYWM-2-SOSI-POS VALUE "Y".
           05  QYWMPC-QYWM-2-FLOATING-SW 
                                       PIC X(1)
                                       VALUE "Y".
             88 QYWMPC-QYWM-2-FLOATING VALUE "Y".
           05  QYWMPC-QYWM-2-NAME      PIC X(8)
                                       VALUE "PRINTER".
           05  QYWMPC-QYWM-2-DEV-ROWS  PIC S9(4) COMP
                                       VALUE +255.
           05  QYWMPC-QYWM-2-DEV-COLS  PIC S9(4) COMP
                                       VALUE +132.
           COPY UQKAHMPC.
       LINKAGE SECTION.
           COPY UQKRHAPP.
           COPY UQKRLQYW.
           COPY UQKALMSR.
           COPY UQKALHEB.
       01  QYWTBL-REQUEST REDEFINES QYWHEB-MAP.
         05  QYWTBL-REQUEST-NAME       PIC X(8).
         05  FILLER                    PIC X(88).
       01  QYWPRINT-LAST-LINE-PRINTED   PIC S9(4) COMP.
           88  QYWPRINT-TOP-OF-PAGE     VALUE ZERO.
           88  QYWPRINT-DEV-FULL        VALUE +4095.

       01  QYWLINECNT-TABLE.
           05  QYWLINECNT-HEADER.
             10  QYWLINECNT-LL         PIC S9(9) COMP.
             10  QYWLINECNT-HANDLE     PIC X(8).
             10  QYWLINECNT-CURRENT-INDEX PIC S9(9) COMP.
             10  QYWLINECNT-CURRENT-SIZE PIC S9(9) COMP.
             10  QYWLINECNT-MAX-ENTRIES PIC S9(9) COMP.
           05  QYWLINECNT-ENTRIES.
             10  QYWLINECNT-ENTRY      OCCURS 1 TO 99999 TIMES
                                           DEPENDING ON
                                           QYWLINECNT-MAX-ENTRIES
                                           INDEXED BY QYWLINECNT-INDEX.
               15  QYWLINECNT-DEST     PIC X(8).
               15  QYWLINECNT-LAST-PRINTED PIC S9(4) COMP.
               15  QYWLINECNT-STATUS   PIC X(1).
                 88  QYWLINECNT-CLOSED VALUE "C".
                 88  QYWLINECNT-OPEN   VALUE "O".

       01  QYWLCTSAVE-TABLE.
           05  QYWLCTSAVE-HEADER.
             10  QYWLCTSAVE-LL         PIC S9(9) COMP.
             10  QYWLCTSAVE-HANDLE     PIC X(8).
             10  QYWLCTSAVE-CURRENT-INDEX PIC S9(9) COMP.
             10  QYWLCTSAVE-CURRENT-SIZE PIC S9(9) COMP.
             10  QYWLCTSAVE-MAX-ENTRIES PIC S9(9) COMP.
           05  QYWLCTSAVE-ENTRIES.
             10  QYWLCTSAVE-ENTRY      OCCURS 1 TO 99999 TIMES
                                       DEPENDING ON
                                       QYWLCTSAVE-MAX-ENTRIES
                                       INDEXED BY QYWLCTSAVE-INDEX.
             15  QYWLCTSAVE-DEST       PIC X(8).
             15  QYWLCTSAVE-LAST-PRINTED PIC S9(4) COMP.
             15  QYWLCTSAVE-STATUS     PIC X(1).
       01  QYWMP-QYWM-1 SYNCHRONIZED.
           02  QYWM-1.
             05  QYWMAP-ID             PIC X(8).
             05  QYWMAP-MAP-HEADER.
               10  QYWMAP-LENGTH       PIC S9(9) COMP.
               10  QYWMAP-NAME         PIC X(8).
               10  QYWMAP-GROUP        PIC X(6).
               10  QYWMAP-CURSOR-IN-NAME 
                                       PIC X(32).
               10  QYWMAP-CURSOR-IN-OCC  
                                       PIC S9(4) COMP.
               10  QYWMAP-CURSOR-OUT-NAME 
                                       PIC X(32).
               10  QYWMAP-CURSOR-OUT-OCC
                                       PIC S9(4) COMP.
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
             05  QYWMAP-FIELD-INDEX    PIC S9(9) COMP.
             05  QYWMAP-FIELD-COUNT    PIC S9(9) COMP.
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
                 15  QYWI-2            PIC S9(7).
               10  QYWMAP-DATA-QYWM-1-3.
                 15  FILLER            PIC X(29).
                 15  FILLER            PIC X(1).
                 15  FILLER            PIC X(1).
                 15  QYWI-3            PIC S9(9)V9(2).
       01  QYWIMAP-QYWM-1 REDEFINES QYWMP-QYWM-1
                                       SYNCHRONIZED.
           05  FILLER                  PIC X(8).
           05  QYWIMAP-MAP-HEADER      PIC X(96).
           05  QYWIMAP-FIELD-INDEX     PIC S9(9) COMP.
           05  QYWIMAP-FIELD-COUNT     PIC S9(9) COMP.
           05  QYWIMAP-ADJUNCTS.
             10  QYWI-1.
           COPY UQKAHAS2.
                 15  FILLER            PIC X(30).
                 15  FILLER            PIC X(1).
             10  QYWI-2.
           COPY UQKAHAS2 SUPPRESS.
                 15  FILLER            PIC S9(7).
             10  QYWI-3.
           COPY UQKAHAS2 SUPPRESS.
                 15  FILLER            PIC S9(9)V9(2).
       01  QYWMP-QYWM-2 SYNCHRONIZED.
           02  QYWM-2.
             05  QYWMAP-ID             PIC X(8).
             05  QYWMAP-MAP-HEADER.
               10  QYWMAP-LENGTH       PIC S9(9) COMP.
               10  QYWMAP-NAME         PIC X(8).
               10  QYWMAP-GROUP        PIC X(6).
               10  QYWMAP-CURSOR-IN-NAME 
                                       PIC X(32).
               10  QYWMAP-CURSOR-IN-OCC  
                                       PIC S9(4) COMP.
               10  QYWMAP-CURSOR-OUT-NAME 
                                       PIC X(32).
               10  QYWMAP-CURSOR-OUT-OCC
                                       PIC S9(4) COMP.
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
             05  QYWMAP-FIELD-INDEX    PIC S9(9) COMP.
             05  QYWMAP-FIELD-COUNT    PIC S9(9) COMP.
             05  QYWMAP-DATA.
               10  QYWMAP-DATA-QYWM-2-1.
                 15  FILLER            PIC X(29).
                 15  FILLER            PIC X(1).
                 15  FILLER            PIC X(1).
                 15  QYWI-4            PIC S9(5).
       01  QYWIMAP-QYWM-2 REDEFINES QYWMP-QYWM-2
                                       SYNCHRONIZED.
           05  FILLER                  PIC X(8).
           05  QYWIMAP-MAP-HEADER      PIC X(96).
           05  QYWIMAP-FIELD-INDEX     PIC S9(9) COMP.
           05  QYWIMAP-FIELD-COUNT     PIC S9(9) COMP.
           05  QYWIMAP-ADJUNCTS.
             10  QYWI-4.
           COPY UQKAHAS2.
                 15  FILLER            PIC S9(5).
           COPY UQKAHMPI.
       01  QYWWYP-QYWM-1                
                                       REDEFINES QYWPRTMAP-IO-AREA.
           05  QYWWYP-QYWM-1-HEADER     
                                       PIC X(14).
           05  QYWMAP-DATA.
             10  QYWI-1.
               15  QYWDATA             PIC X(30).
             10  QYWI-2.
               15  QYWDATA             PIC X(7).
               15  QYWDATA-R REDEFINES QYWDATA 
                                       PIC ZZZZZZZ.
             10  QYWI-3.
               15  QYWDATA             PIC X(11).
               15  QYWDATA-R REDEFINES QYWDATA 
                                       PIC $$$$,$$9.99.
       01  QYWWYP-QYWM-2                
                                       REDEFINES QYWPRTMAP-IO-AREA.
           05  QYWWYP-QYWM-2-HEADER     
                                       PIC X(14).
           05  QYWMAP-DATA.
             10  QYWI-4.
               15  QYWDATA             PIC X(5).
               15  QYWDATA-R REDEFINES QYWDATA 
                                       PIC ZZZZZ.

       01  QYWPCB-TP-ALT.
           05  QYWPCB-DST-1             PIC X(8).
           05  FILLER                   PIC X(2).
           05  QYWPCB-STC-1             PIC X(2).
       PROCEDURE DIVISION USING QYWMSR-REQUEST-BLOCK
                                QYWHEB-MAP.

       QYWINITIALIZE SECTION.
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
               GO TO QYWGOBACK
             WHEN QYWMSR-NKAU-RELEASE
               GO TO QYWGOBACK
             WHEN QYWMSR-ALL-RELEASE
               GO TO QYWGOBACK
           END-EVALUATE
           IF QYWRTS-FIRST-PRINT-MSP EQUAL SPACES OR LOW-VALUES
             MOVE "GRP" TO QYWRTS-FIRST-PRINT-MSP
           END-IF
           CONTINUE.
       QYWINITIALIZE-X.
           EXIT.

       QYWSTART SECTION.
           SET ADDRESS OF QYWPRTMAP-IO-AREA TO QYWRTS-MS-IO-PTR
           EVALUATE QYWHEB-NAME
                OF  QYWHEB-MAP
             WHEN "P1"
               PERFORM QYWHANDLE-QYWM-1
             WHEN "P2"
               PERFORM QYWHANDLE-QYWM-2
             WHEN OTHER
               IF QYWRTS-SET
                 MOVE 51 TO QYWRTS-ERROR-NUM
                 CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                       QYWRTS-ERROR-REQUEST-BLOCK
                                       QYWHEB-MAP
               END-IF
           END-EVALUATE
           GO TO QYWGOBACK.
       QYWSTART-X.
           EXIT.

       QYWHANDLE-QYWM-1 SECTION.
           SET ADDRESS OF QYWMP-QYWM-1 TO ADDRESS OF QYWHEB-MAP
           MOVE QYWMPC-QYWM-1 TO QYWMPC-PROFILE
           EVALUATE TRUE
             WHEN QYWMSR-FORMAT-PRINT
               PERFORM QYWFORMAT-OUTPUT-QYWM-1
               PERFORM QYWPRINT-ONLINE
             WHEN QYWMSR-CLOSE-MAP
               PERFORM QYWCLOSE-MSGQ-QYWPRINT
             WHEN QYWMSR-SET-CLEAR
               PERFORM QYWSET-MAP-CLEAR-QYWM-1
             WHEN QYWMSR-SET-EMPTY
               PERFORM QYWSET-MAP-EMPTY-QYWM-1
             WHEN OTHER
               MOVE 127 TO QYWRTS-ERROR-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-ERROR-REQUEST-BLOCK
                                     QYWHEB-MAP
               IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE
                 GO TO QYWTERMINATE
               END-IF
           END-EVALUATE.
       QYWHANDLE-QYWM-1-X.
           EXIT.

       QYWFORMAT-OUTPUT-QYWM-1 SECTION.
           IF QYWMSR-REBUILD-BUFFER
             IF QYWMNO-ERROR OR QYWMNO-RE-CONVERSE
               MOVE QYWMSG OF QYWWORDS TO QYWRTS-QYWMSG
             END-IF
           ELSE
             IF QYWMNO-ERROR
               MOVE +78 TO QYWRTS-MSG-WIDTH
               PERFORM QYWSET-QYWMSG
               MOVE QYWMSG OF QYWWORDS TO QYWRTS-QYWMSG
             END-IF
             IF NOT QYWMSG-SPACES
               MOVE QYWMSG OF QYWWORDS TO QYWRTS-QYWMSG
             END-IF
           END-IF
           SET QYWRTS-MAP-SET-MODIFIED TO TRUE
           SET QYWRTS-MAP-SET-DEFINED TO TRUE
           IF QYWHAST-OUTPUT-SELECTED OF QYWI-1
             OF QYWIMAP-QYWM-1
           MOVE QYWI-1 OF QYWMAP-DATA-QYWM-1-1
             TO QYWDATA OF QYWI-1 OF QYWWYP-QYWM-1
           ELSE
             MOVE ALL SPACES TO QYWDATA OF QYWI-1 OF QYWWYP-QYWM-1
           END-IF
           IF QYWHAST-OUTPUT-SELECTED OF QYWI-2
             OF QYWIMAP-QYWM-1
             IF QYWI-2 OF QYWMAP-DATA-QYWM-1-2 NOT = ZERO
             MOVE SPACES TO QYWDATA OF QYWI-2 OF QYWWYP-QYWM-1
             MOVE QYWI-2 OF QYWMAP-DATA-QYWM-1-2
               TO QYWDATA-R OF QYWI-2 OF QYWWYP-QYWM-1
             MOVE ZERO TO QYWZERO-COUNT
             INSPECT QYWDATA OF QYWI-2 OF QYWWYP-QYWM-1
               TALLYING QYWZERO-COUNT
               FOR LEADING SPACES
             IF QYWZERO-COUNT > ZERO AND < 7
               SUBTRACT QYWZERO-COUNT FROM 7 GIVING
                 QYWMOVE-COUNT
               ADD 1 TO QYWZERO-COUNT
               MOVE SPACES TO QYWWORK-FORMAT-FIELD
               MOVE QYWDATA OF QYWI-2 OF QYWWYP-QYWM-1
                 (QYWZERO-COUNT:QYWMOVE-COUNT)
                 TO QYWWORK-FORMAT-FIELD(1:QYWMOVE-COUNT)
               MOVE QYWWORK-FORMAT-FIELD(1:7)
                 TO QYWDATA OF QYWI-2 OF QYWWYP-QYWM-1
             END-IF
             ELSE
                 MOVE ALL SPACES
                 TO QYWDATA OF QYWI-2 OF QYWWYP-QYWM-1
             END-IF
           ELSE
             MOVE ALL SPACES TO QYWDATA OF QYWI-2 OF QYWWYP-QYWM-1
           END-IF
           IF QYWHAST-OUTPUT-SELECTED OF QYWI-3
             OF QYWIMAP-QYWM-1
           MOVE SPACES TO QYWDATA OF QYWI-3 OF QYWWYP-QYWM-1
           MOVE QYWI-3 OF QYWMAP-DATA-QYWM-1-3
             TO QYWDATA-R OF QYWI-3 OF QYWWYP-QYWM-1
             IF QYWI-3 OF QYWMAP-DATA-QYWM-1-3 < 0
               MOVE ZERO TO QYWZERO-COUNT
               INSPECT QYWDATA OF QYWI-3 OF QYWWYP-QYWM-1
                 TALLYING QYWZERO-COUNT
                 FOR LEADING SPACES
               IF QYWZERO-COUNT > ZERO
                 MOVE "-" TO QYWDATA OF QYWI-3 OF QYWWYP-QYWM-1
                   (QYWZERO-COUNT:1)
               ELSE
                 MOVE "-" TO QYWDATA OF QYWI-3 OF QYWWYP-QYWM-1(1:1)
               END-IF
             END-IF
           IF QYWI-3 OF QYWMAP-DATA-QYWM-1-3 NOT < 1000000
             OR QYWI-3 OF QYWMAP-DATA-QYWM-1-3 NOT > -100000
             MOVE ALL "*" TO QYWDATA OF QYWI-3 OF QYWWYP-QYWM-1
           END-IF
           ELSE
             MOVE ALL SPACES TO QYWDATA OF QYWI-3 OF QYWWYP-QYWM-1
           END-IF
           MOVE LENGTH OF QYWWYP-QYWM-1 TO QYWPRTMAP-LL
           MOVE LOW-VALUES TO QYWPRTMAP-ZZ
           MOVE "P1" TO QYWPRTMAP-MOD-MAP
           MOVE X"0000" TO QYWPRTMAP-SCA.
       QYWFORMAT-OUTPUT-QYWM-1-X.
           EXIT.

       QYWSET-MAP-CLEAR-QYWM-1 SECTION.
           PERFORM QYWSET-MAP-EMPTY-QYWM-1
           MOVE QYWCLEAR-REQUEST-ADJUNCTS
             TO QYWHAST-OUTPUT-STATUS OF QYWI-1 OF QYWIMAP-QYWM-1
           MOVE QYWCLEAR-MODIFIED
             TO QYWHAST-FMOD OF QYWI-1 OF QYWIMAP-QYWM-1
           MOVE QYWCLEAR-BEEN-MOD
             TO QYWHAST-MOD-SWITCH OF QYWI-1 OF QYWIMAP-QYWM-1
           MOVE QYWCLEAR-REQUEST-ADJUNCTS
             TO QYWHAST-OUTPUT-STATUS OF QYWI-2 OF QYWIMAP-QYWM-1
           MOVE QYWCLEAR-MODIFIED
             TO QYWHAST-FMOD OF QYWI-2 OF QYWIMAP-QYWM-1
           MOVE QYWCLEAR-BEEN-MOD
             TO QYWHAST-MOD-SWITCH OF QYWI-2 OF QYWIMAP-QYWM-1
           MOVE QYWCLEAR-REQUEST-ADJUNCTS
             TO QYWHAST-OUTPUT-STATUS OF QYWI-3 OF QYWIMAP-QYWM-1
           MOVE QYWCLEAR-MODIFIED
             TO QYWHAST-FMOD OF QYWI-3 OF QYWIMAP-QYWM-1
           MOVE QYWCLEAR-BEEN-MOD
             TO QYWHAST-MOD-SWITCH OF QYWI-3 OF QYWIMAP-QYWM-1
           SET QYWHEB-NOT-MODIFIED OF QYWHEB-MAP TO TRUE
           SET QYWHEB-SET-CLEARED OF QYWHEB-MAP TO TRUE
           SET QYWHEB-EDIT-NOT-DONE OF QYWHEB-MAP TO TRUE
           SET QYWHEB-NOT-SET-PAGE TO TRUE
           MOVE SPACES TO QYWHEB-RSVD OF QYWHEB-MAP.
       QYWSET-MAP-CLEAR-QYWM-1-X.
           EXIT.

       QYWSET-MAP-EMPTY-QYWM-1 SECTION.
           MOVE SPACES TO QYWI-1 OF QYWM-1
           MOVE "Y" TO QYWHAST-AOUT OF QYWI-1 OF QYWIMAP-QYWM-1
           MOVE ZERO TO QYWI-2 OF QYWM-1
           MOVE "Y" TO QYWHAST-AOUT OF QYWI-2 OF QYWIMAP-QYWM-1
           MOVE ZERO TO QYWI-3 OF QYWM-1
           MOVE "Y" TO QYWHAST-AOUT OF QYWI-3 OF QYWIMAP-QYWM-1
           CONTINUE.
       QYWSET-MAP-EMPTY-QYWM-1-X.
           EXIT.

       QYWHANDLE-QYWM-2 SECTION.
           SET ADDRESS OF QYWMP-QYWM-2 TO ADDRESS OF QYWHEB-MAP
           MOVE QYWMPC-QYWM-2 TO QYWMPC-PROFILE
           EVALUATE TRUE
             WHEN QYWMSR-FORMAT-PRINT
               PERFORM QYWFORMAT-OUTPUT-QYWM-2
               PERFORM QYWPRINT-ONLINE
             WHEN QYWMSR-CLOSE-MAP
               PERFORM QYWCLOSE-MSGQ-QYWPRINT
             WHEN QYWMSR-SET-CLEAR
               PERFORM QYWSET-MAP-CLEAR-QYWM-2
             WHEN QYWMSR-SET-EMPTY
               PERFORM QYWSET-MAP-EMPTY-QYWM-2
             WHEN OTHER
               MOVE 127 TO QYWRTS-ERROR-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-ERROR-REQUEST-BLOCK
                                     QYWHEB-MAP
               IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE
                 GO TO QYWTERMINATE
               END-IF
           END-EVALUATE.
       QYWHANDLE-QYWM-2-X.
           EXIT.

       QYWFORMAT-OUTPUT-QYWM-2 SECTION.
           IF QYWMSR-REBUILD-BUFFER
             IF QYWMNO-ERROR OR QYWMNO-RE-CONVERSE
               MOVE QYWMSG OF QYWWORDS TO QYWRTS-QYWMSG
             END-IF
           ELSE
             IF QYWMNO-ERROR
               MOVE +78 TO QYWRTS-MSG-WIDTH
               PERFORM QYWSET-QYWMSG
               MOVE QYWMSG OF QYWWORDS TO QYWRTS-QYWMSG
             END-IF
             IF NOT QYWMSG-SPACES
               MOVE QYWMSG OF QYWWORDS TO QYWRTS-QYWMSG
             END-IF
           END-IF
           SET QYWRTS-MAP-SET-MODIFIED TO TRUE
           SET QYWRTS-MAP-SET-DEFINED TO TRUE
           IF QYWHAST-OUTPUT-SELECTED OF QYWI-4
             OF QYWIMAP-QYWM-2
             IF QYWI-4 OF QYWMAP-DATA-QYWM-2-1 NOT = ZERO
             MOVE SPACES TO QYWDATA OF QYWI-4 OF QYWWYP-QYWM-2
             MOVE QYWI-4 OF QYWMAP-DATA-QYWM-2-1
               TO QYWDATA-R OF QYWI-4 OF QYWWYP-QYWM-2
             MOVE ZERO TO QYWZERO-COUNT
             INSPECT QYWDATA OF QYWI-4 OF QYWWYP-QYWM-2
               TALLYING QYWZERO-COUNT
               FOR LEADING SPACES
             IF QYWZERO-COUNT > ZERO AND < 5
               SUBTRACT QYWZERO-COUNT FROM 5 GIVING
                 QYWMOVE-COUNT
               ADD 1 TO QYWZERO-COUNT
               MOVE SPACES TO QYWWORK-FORMAT-FIELD
               MOVE QYWDATA OF QYWI-4 OF QYWWYP-QYWM-2
                 (QYWZERO-COUNT:QYWMOVE-COUNT)
                 TO QYWWORK-FORMAT-FIELD(1:QYWMOVE-COUNT)
               MOVE QYWWORK-FORMAT-FIELD(1:5)
                 TO QYWDATA OF QYWI-4 OF QYWWYP-QYWM-2
             END-IF
             ELSE
                 MOVE ALL SPACES
                 TO QYWDATA OF QYWI-4 OF QYWWYP-QYWM-2
             END-IF
           ELSE
             MOVE ALL SPACES TO QYWDATA OF QYWI-4 OF QYWWYP-QYWM-2
           END-IF
           MOVE LENGTH OF QYWWYP-QYWM-2 TO QYWPRTMAP-LL
           MOVE LOW-VALUES TO QYWPRTMAP-ZZ
           MOVE "P2" TO QYWPRTMAP-MOD-MAP
           MOVE X"0000" TO QYWPRTMAP-SCA.
       QYWFORMAT-OUTPUT-QYWM-2-X.
           EXIT.

       QYWSET-MAP-CLEAR-QYWM-2 SECTION.
           PERFORM QYWSET-MAP-EMPTY-QYWM-2
           MOVE QYWCLEAR-REQUEST-ADJUNCTS
             TO QYWHAST-OUTPUT-STATUS OF QYWI-4 OF QYWIMAP-QYWM-2
           MOVE QYWCLEAR-MODIFIED
             TO QYWHAST-FMOD OF QYWI-4 OF QYWIMAP-QYWM-2
           MOVE QYWCLEAR-BEEN-MOD
             TO QYWHAST-MOD-SWITCH OF QYWI-4 OF QYWIMAP-QYWM-2
           SET QYWHEB-NOT-MODIFIED OF QYWHEB-MAP TO TRUE
           SET QYWHEB-SET-CLEARED OF QYWHEB-MAP TO TRUE
           SET QYWHEB-EDIT-NOT-DONE OF QYWHEB-MAP TO TRUE
           SET QYWHEB-NOT-SET-PAGE TO TRUE
           MOVE SPACES TO QYWHEB-RSVD OF QYWHEB-MAP.
       QYWSET-MAP-CLEAR-QYWM-2-X.
           EXIT.

       QYWSET-MAP-EMPTY-QYWM-2 SECTION.
           MOVE ZERO TO QYWI-4 OF QYWM-2
           MOVE "Y" TO QYWHAST-AOUT OF QYWI-4 OF QYWIMAP-QYWM-2
           CONTINUE.
       QYWSET-MAP-EMPTY-QYWM-2-X.
           EXIT.

       QYWSET-QYWMSG SECTION.
           MOVE QYWRTS-FORMAT-MSG TO QYWRTS-MSG-SVCS-NUM
           MOVE QYWMNO            TO QYWRTS-MSG-NUM
           IF QYWMNO-APP-MSG-FILE
             MOVE QYWAPP-MSG-FILE-ID TO QYWRTS-MSG-FILE-ID
           ELSE
             MOVE LOW-VALUES TO QYWRTS-MSG-FILE-ID
           END-IF
           MOVE +80               TO QYWRTS-MSG-BUF-LENGTH
                                     QYWRTS-MSG-WIDTH
           MOVE 1 TO QYWRTS-MSG-LINES
           MOVE "Y" TO QYWRTS-MSG-INCL-ID
           SET QYWRTS-MSG-TERM-ON-ERROR TO TRUE
           CALL "UQKRSVCS" USING  QYWRTS-CONTROL-BLOCK
                                  QYWRTS-MSG-REQUEST-BLOCK
                                  QYWMSG OF QYWWORDS
           IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE
             GO TO QYWTERMINATE
           END-IF.
       QYWSET-QYWMSG-X.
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
           IF ADDRESS OF QYWLINECNT-TABLE NOT = NULL
             SET QYWRTS-MEM-LOCATION TO ADDRESS OF QYWLINECNT-TABLE
             MOVE QYWLINECNT-HANDLE TO QYWRTS-MEM-HANDLE
             PERFORM QYWFREE-LINECNT
             SET ADDRESS OF QYWLINECNT-TABLE TO NULL
             SET QYWRTS-PRT-DEST-PTR TO NULL
           END-IF
           MOVE QYWCALLER TO QYWRTS-PGM-NAME
           SET QYWMSP-NOT-IN-TERMINATE TO TRUE
           GOBACK.

       QYWADJUST-CURRENT-ROW-COUNT SECTION.
           EVALUATE TRUE
             WHEN QYWPRINT-LAST-LINE-PRINTED = QYWMPC-DEV-ROWS
               SET QYWPRINT-DEV-FULL TO TRUE
             WHEN QYWPRINT-LAST-LINE-PRINTED > QYWMPC-DEV-ROWS
               SUBTRACT QYWMPC-DEV-ROWS FROM QYWPRINT-LAST-LINE-PRINTED
           END-EVALUATE.
       QYWADJUST-CURRENT-ROW-COUNT-X.
           EXIT.

       QYWCOMPUTE-REMAINING-FLOAT SECTION.
           COMPUTE QYWFLOAT-AREA-REMAINING =
                  (QYWMGC-FLT-AREA-ST-ROW +
                   QYWMGC-FLT-AREA-DEPTH - 1) -
                   QYWPRINT-LAST-LINE-PRINTED.
       QYWCOMPUTE-REMAINING-FLOAT-X.
           EXIT.

       QYWCALC-SKIP-TO-FLOAT-START SECTION.
           COMPUTE QYWPRINT-SKIP-COUNT =
                   QYWMGC-FLT-AREA-ST-ROW  -
                   QYWPRINT-LAST-LINE-PRINTED -
                   1.
       QYWCALC-SKIP-TO-FLOAT-START-X.
           EXIT.

       QYWCALC-SKIP-TO-MAP-START SECTION.
           COMPUTE QYWPRINT-SKIP-COUNT =
                   QYWMPC-ST-ROW -
                   QYWPRINT-LAST-LINE-PRINTED -
                   1.
       QYWCALC-SKIP-TO-MAP-START-X.
           EXIT.

       QYWPRINT-ONLINE SECTION.
           SET ADDRESS OF QYWPCB-TP-ALT TO QYWMSR-DEST-PCB
           MOVE QYWMSR-DEST-NAME TO QYWMSGQ-QYWPRINT-QYWDESTP
                                    QYWCURRENT-DEST
           PERFORM QYWSET-LINECNT-DEST
           PERFORM QYWPRINT-PREP-MSGQ
           IF QYWMSR-SET-PAGE
             SET QYWMSR-NO-SET-PAGE TO TRUE
             PERFORM QYWPRINT-WYP-FORM-FEED
           END-IF
           IF QYWMPC-FLOATING
             PERFORM QYWPOSITION-WYP-FLOAT-MAP
           ELSE
             PERFORM QYWPOSITION-WYP-FIXED-MAP
           END-IF
           CALL "CBLTHQU" USING QYWHQU-ISRT
                                QYWPCB-TP-ALT
                                QYWPRTMAP-IO-AREA
                                QYWMAP-MODNAME
           MOVE QYWRTS-MSGQ-ERR TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-REQUEST-BLOCK
                                 QYWMSGQ-QYWPRINT-CONTROL
                                 QYWHQU-ISRT
                                 QYWPCB-TP-ALT
                                 QYWPRTMAP-IO-AREA
           IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           PERFORM QYWPURGE-MSGQ-QYWPRINT
           COMPUTE QYWPRINT-LAST-LINE-PRINTED  =
                   QYWMPC-ROWS + QYWPRINT-LAST-LINE-PRINTED
           PERFORM QYWADJUST-CURRENT-ROW-COUNT.
       QYWPRINT-ONLINE-X.
           EXIT.

       QYWPRINT-PREP-MSGQ SECTION.
           MOVE QYWRTS-MSGQ-PREP TO QYWRTS-MSGQ-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-MSGQ-REQUEST-BLOCK
                                 QYWMSGQ-QYWPRINT-CONTROL
                                 QYWPCB-TP-ALT
           IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           IF QYWRTS-MSGQ-PURG
             PERFORM QYWPURGE-MSGQ-QYWPRINT
           END-IF
           IF QYWRTS-MSGQ-CHNG
             CALL "CBLTHQU" USING QYWHQU-CHNG
                                  QYWPCB-TP-ALT
                                  QYWMSGQ-QYWPRINT-QYWDESTP
             MOVE QYWRTS-MSGQ-ERR TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWMSGQ-QYWPRINT-CONTROL
                                   QYWHQU-CHNG
                                   QYWPCB-TP-ALT
                                   QYWMSGQ-QYWPRINT-QYWDESTP
             IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE
               SUBTRACT 1 FROM QYWLINECNT-CURRENT-SIZE
               GO TO QYWTERMINATE
             END-IF
           END-IF.
       QYWPRINT-PREP-MSGQ-X.
           EXIT.

       QYWPOSITION-WYP-FLOAT-MAP SECTION.
           PERFORM QYWCALC-SKIP-TO-FLOAT-START
           IF QYWPRINT-SKIP-COUNT < ZERO
             EVALUATE TRUE
               WHEN QYWLAST-MAP-WAS-FIXED
                 PERFORM QYWPRINT-WYP-FORM-FEED
                 PERFORM QYWCALC-SKIP-TO-FLOAT-START
               WHEN OTHER
                 PERFORM QYWCOMPUTE-REMAINING-FLOAT
                 IF QYWMPC-ROWS > QYWFLOAT-AREA-REMAINING
                   PERFORM QYWPRINT-WYP-FORM-FEED
                   PERFORM QYWCALC-SKIP-TO-FLOAT-START
                 ELSE
                   MOVE ZERO TO QYWPRINT-SKIP-COUNT
                 END-IF
             END-EVALUATE
           END-IF
           PERFORM QYWPRINT-WYP-SKIP-LINES
           SET QYWLAST-MAP-WAS-NOT-FIXED TO TRUE.
       QYWPOSITION-WYP-FLOAT-MAP-X.
           EXIT.

       QYWPOSITION-WYP-FIXED-MAP SECTION.
           PERFORM QYWCALC-SKIP-TO-MAP-START
           IF QYWPRINT-SKIP-COUNT < ZERO
             PERFORM QYWPRINT-WYP-FORM-FEED
             PERFORM QYWCALC-SKIP-TO-MAP-START
           END-IF
           PERFORM QYWPRINT-WYP-SKIP-LINES
           SET QYWLAST-MAP-WAS-FIXED TO TRUE.
       QYWPOSITION-WYP-FIXED-MAP-X.
           EXIT.

       QYWPRINT-WYP-FORM-FEED SECTION.
           SET QYWWYP-BYPASS-FORM-FEED TO TRUE
           MOVE +5 TO QYWWYP-BYPASS-LL
           MOVE LOW-VALUES TO QYWWYP-BYPASS-ZZ
           CALL "CBLTHQU" USING QYWHQU-ISRT
                                QYWPCB-TP-ALT
                                QYWWYP-BYPASS-IO-AREA
                                QYWWYP-BYPASS-MODNAME
           MOVE QYWRTS-MSGQ-ERR TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-REQUEST-BLOCK
                                 QYWMSGQ-QYWPRINT-CONTROL
                                 QYWHQU-ISRT
                                 QYWPCB-TP-ALT
                                 QYWPRTMAP-HEADER
           IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           PERFORM QYWPURGE-MSGQ-QYWPRINT
           SET QYWPRINT-TOP-OF-PAGE TO TRUE.
       QYWPRINT-WYP-FORM-FEED-X.
           EXIT.

       QYWPRINT-WYP-SKIP-LINES SECTION.
           IF QYWPRINT-SKIP-COUNT > ZERO
             COMPUTE QYWWYP-BYPASS-LL
                   = LENGTH OF QYWWYP-BYPASS-HEADER
                   + QYWPRINT-SKIP-COUNT
             SET QYWWYP-BYPASS-NEW-LINE TO TRUE
             MOVE LOW-VALUES TO QYWWYP-BYPASS-ZZ
             CALL "CBLTHQU" USING QYWHQU-ISRT
                                  QYWPCB-TP-ALT
                                  QYWWYP-BYPASS-IO-AREA
                                  QYWWYP-BYPASS-MODNAME
             MOVE QYWRTS-MSGQ-ERR TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWMSGQ-QYWPRINT-CONTROL
                                   QYWHQU-ISRT
                                   QYWPCB-TP-ALT
                                   QYWPRTMAP-HEADER
             IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             PERFORM QYWPURGE-MSGQ-QYWPRINT
             ADD QYWPRINT-SKIP-COUNT TO QYWPRINT-LAST-LINE-PRINTED
             PERFORM QYWADJUST-CURRENT-ROW-COUNT
           END-IF.
       QYWPRINT-WYP-SKIP-LINES-X.
           EXIT.

       QYWCLOSE-MSGQ-QYWPRINT SECTION.
           SET ADDRESS OF QYWPCB-TP-ALT TO QYWMSR-DEST-PCB
           MOVE QYWMSR-DEST-NAME TO QYWMSGQ-QYWPRINT-QYWDESTP
                                    QYWCURRENT-DEST
           PERFORM QYWSET-LINECNT-DEST
           PERFORM QYWPRINT-WYP-FORM-FEED
           PERFORM QYWPURGE-MSGQ-QYWPRINT
           SET QYWLINECNT-CLOSED(QYWLINECNT-CURRENT-INDEX) TO TRUE.
       QYWCLOSE-MSGQ-QYWPRINT-X.
           EXIT.

       QYWPURGE-MSGQ-QYWPRINT SECTION.
           CALL "CBLTHQU" USING QYWHQU-PURG
                                QYWPCB-TP-ALT
           MOVE QYWRTS-MSGQ-ERR TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-REQUEST-BLOCK
                                 QYWMSGQ-QYWPRINT-CONTROL
                                 QYWHQU-PURG
                                 QYWPCB-TP-ALT
           IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE
             GO TO QYWTERMINATE
           END-IF.
       QYWPURGE-MSGQ-QYWPRINT-X.
           EXIT.

       QYWCLOSE-ALL-PRT-MAPS SECTION.
           IF QYWRTS-PRT-DEST-PTR NOT = NULL
             SET ADDRESS OF QYWLINECNT-TABLE TO QYWRTS-PRT-DEST-PTR
             PERFORM WITH TEST BEFORE
                 VARYING QYWLINECNT-INDEX FROM 1 BY 1
                    UNTIL QYWLINECNT-INDEX > QYWLINECNT-CURRENT-SIZE
               IF QYWLINECNT-OPEN(QYWLINECNT-INDEX)
                 SET QYWLINECNT-CURRENT-INDEX TO QYWLINECNT-INDEX
                 SET ADDRESS OF QYWPRINT-LAST-LINE-PRINTED
                   TO ADDRESS OF
                     QYWLINECNT-LAST-PRINTED(QYWLINECNT-INDEX)
                 SET ADDRESS OF QYWPCB-TP-ALT TO QYWMSR-DEST-PCB
                 MOVE QYWLINECNT-DEST(QYWLINECNT-INDEX)
                   TO QYWMSGQ-QYWPRINT-QYWDESTP
                 PERFORM QYWPRINT-PREP-MSGQ
                 PERFORM QYWPRINT-WYP-FORM-FEED
                 SET QYWLINECNT-CLOSED(QYWLINECNT-INDEX) TO TRUE
               END-IF
             END-PERFORM
             MOVE ZERO TO QYWLINECNT-CURRENT-SIZE
           END-IF
           CONTINUE.
       QYWCLOSE-ALL-PRT-MAPS-X.
           EXIT.

       QYWINIT-QYWLINECNT SECTION.
           IF QYWRTS-PRT-DEST-PTR = NULL
             MOVE QYWLINECNT-INITIAL-SIZE TO QYWRTS-MEM-BYTES
             MOVE "LINECNT1" TO QYWRTS-MEM-HANDLE
             PERFORM QYWALLOC-LINECNT
             SET QYWRTS-PRT-DEST-PTR TO ADDRESS OF QYWLINECNT-TABLE
           ELSE
             SET ADDRESS OF QYWLINECNT-TABLE TO QYWRTS-PRT-DEST-PTR
           END-IF.
       QYWINIT-QYWLINECNT-X.
           EXIT.

       QYWSET-LINECNT-DEST SECTION.
           PERFORM QYWINIT-QYWLINECNT
           SET QYWLINECNT-INDEX TO 1
           SEARCH QYWLINECNT-ENTRY OF QYWLINECNT-TABLE
             AT END
               MOVE ZERO TO QYWLINECNT-CURRENT-INDEX
             WHEN  QYWLINECNT-INDEX > QYWLINECNT-CURRENT-SIZE
               MOVE ZERO TO QYWLINECNT-CURRENT-INDEX
             WHEN QYWLINECNT-DEST(QYWLINECNT-INDEX)
                = QYWCURRENT-DEST
               SET QYWLINECNT-CURRENT-INDEX TO QYWLINECNT-INDEX
               SET ADDRESS OF QYWPRINT-LAST-LINE-PRINTED
                 TO ADDRESS
                   OF QYWLINECNT-LAST-PRINTED(QYWLINECNT-CURRENT-INDEX)
               IF QYWLINECNT-CLOSED(QYWLINECNT-CURRENT-INDEX)
                 SET QYWLINECNT-OPEN(QYWLINECNT-CURRENT-INDEX) TO TRUE
                 SET QYWPRINT-TOP-OF-PAGE TO TRUE
               END-IF
           END-SEARCH
           IF QYWLINECNT-CURRENT-INDEX = ZERO
             PERFORM QYWADD-LINECNT-DEST
           END-IF.
       QYWSET-LINECNT-DEST-X.
           EXIT.

       QYWADD-LINECNT-DEST SECTION.
           IF QYWLINECNT-CURRENT-SIZE >= QYWLINECNT-MAX-ENTRIES
             SET ADDRESS OF QYWLCTSAVE-TABLE
              TO ADDRESS OF QYWLINECNT-TABLE
             IF QYWLINECNT-HANDLE = "LINECNT1"
               MOVE "LINECNT2" TO QYWRTS-MEM-HANDLE
             ELSE
               MOVE "LINECNT1" TO QYWRTS-MEM-HANDLE
             END-IF
             COMPUTE QYWRTS-MEM-BYTES = QYWLINECNT-LL * 2
             PERFORM QYWALLOC-LINECNT
             SET QYWRTS-PRT-DEST-PTR TO ADDRESS OF QYWLINECNT-TABLE
             MOVE QYWLCTSAVE-CURRENT-SIZE TO QYWLINECNT-CURRENT-SIZE
             MOVE QYWLCTSAVE-CURRENT-INDEX TO QYWLINECNT-CURRENT-INDEX
             MOVE QYWLCTSAVE-ENTRIES TO QYWLINECNT-ENTRIES
             SET QYWRTS-MEM-LOCATION TO ADDRESS OF QYWLCTSAVE-TABLE
             MOVE QYWLCTSAVE-HANDLE TO QYWRTS-MEM-HANDLE
             PERFORM QYWFREE-LINECNT
             SET ADDRESS OF QYWLCTSAVE-TABLE TO NULL
           END-IF

           ADD +1 TO QYWLINECNT-CURRENT-SIZE
           MOVE QYWLINECNT-CURRENT-SIZE TO QYWLINECNT-CURRENT-INDEX
           MOVE QYWCURRENT-DEST
             TO QYWLINECNT-DEST(QYWLINECNT-CURRENT-INDEX)
           SET QYWLINECNT-OPEN(QYWLINECNT-CURRENT-INDEX) TO TRUE
           SET ADDRESS OF QYWPRINT-LAST-LINE-PRINTED
             TO ADDRESS
                OF QYWLINECNT-LAST-PRINTED(QYWLINECNT-CURRENT-INDEX)
           SET QYWPRINT-TOP-OF-PAGE TO TRUE
           CONTINUE.
       QYWADD-LINECNT-DEST-X.
           EXIT.

       QYWALLOC-LINECNT SECTION.
           MOVE QYWRTS-GETMEM TO QYWRTS-MEM-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                           QYWRTS-MEM-REQUEST-BLOCK
           IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           SET ADDRESS OF QYWLINECNT-TABLE
            TO QYWRTS-MEM-LOCATION
           MOVE QYWRTS-MEM-BYTES TO QYWLINECNT-LL
           MOVE QYWRTS-MEM-HANDLE TO QYWLINECNT-HANDLE
           COMPUTE QYWLINECNT-MAX-ENTRIES =
                  (QYWRTS-MEM-BYTES - LENGTH OF QYWLINECNT-HEADER) /
                   LENGTH OF QYWLINECNT-ENTRY
           MOVE ZERO TO QYWLINECNT-CURRENT-SIZE.
       QYWALLOC-LINECNT-X.
           EXIT.

       QYWFREE-LINECNT SECTION.
           MOVE QYWRTS-FREEMEM TO QYWRTS-MEM-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                           QYWRTS-MEM-REQUEST-BLOCK
           IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           SET QYWRTS-MEM-LOCATION TO NULL.
       QYWFREE-LINECNT-X.
           EXIT.

