       IDENTIFICATION DIVISION.
       PROGRAM-ID.             GRP.
       AUTHOR.                 NONE
           INSTALLATION.       NONE
           DATE WRITTEN.       .
           DATE COMPILED.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SPECIAL-NAMES.
      * TOVADBCS(NO)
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
                                       VALUE "KROTOVA".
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
           COPY UQKEHERR.
           COPY UQKRHMNE.
           COPY UQKRHRRB.
           COPY UQKRHWRK.

           COPY UQKMHMSG.

           COPY UQKRHMEM.
           COPY UQKSHHEX.
           COPY UQKSHNUM.
       01  QYWTSQ-QYWPRINT-CONTROL SYNCHRONIZED.
           02  QYWTSQ-QYWPRINT-COMMON.
             05  QYWTSQ-ID             PIC X(8)
                                       VALUE "UQKFHFCB".
             05  QYWTSQ-QYWPRINT-NAME  PIC X(8)
                                       VALUE "QYWPRINT".
             05  QYWTSQ-QYWPRINT-PROGRAM PIC X(8)
                                       VALUE "GRP".
             05  QYWTSQ-QYWPRINT-ATTRIBUTES.
               10  QYWTSQ-LINES-PER-PAGE PIC S9(8) COMP
                                       VALUE +66.
               10  FILLER              PIC S9(8) COMP
                                       VALUE ZERO.
               10  QYWTSQ-QYWPRINT-ACC-METH PIC X(1)
                                       VALUE "3".
                 88  QYWTSQ-QYWPRINT-TEMPAUX VALUE "3".
               10  QYWTSQ-QYWPRINT-RECFM PIC X(1)
                                       VALUE "V".
                 88  QYWTSQ-QYWPRINT-FIXED VALUE "F".
                 88  QYWTSQ-QYWPRINT-VARIABLE VALUE "V".
               10  QYWTSQ-QYWPRINT-IOAPI PIC X(1)
                                       VALUE "A".
                 88  QYWTSQ-QYWPRINT-RS VALUE "A".
               10  FILLER              PIC X(1)
                                       VALUE SPACES.
               10  QYWTSQ-QYWPRINT-LRECL PIC S9(8) COMP
                                       VALUE +133.
             05  QYWTSQ-QYWPRINT-OPEN-STATUS PIC X(2)
                                       VALUE "C ".
               88  QYWTSQ-QYWPRINT-OPEN VALUE "O ".
               88  QYWTSQ-QYWPRINT-OUTPUT VALUE "O ".
               88  QYWTSQ-QYWPRINT-CLOSED VALUE "C ".
             05  FILLER                PIC X(2)
                                       VALUE SPACES.
           02  QYWTSQ-QYWPRINT-END-COMMON.
             05  QYWTSQ-QYWPRINT-OPEN-ID PIC S9(9) COMP
                                       VALUE +0.
             05  QYWTSQ-QYWPRINT-RC    PIC S9(2).
               88  QYWSTA-QYWPRINT-OK  VALUE 00.
               88  QYWSTA-QYWPRINT-ERR VALUES ARE -99 THRU -01
                                              01 THRU 99.
               88  QYWSTA-QYWPRINT-SFT VALUES ARE 01 THRU 99.
               88  QYWSTA-QYWPRINT-DED VALUE 01.
               88  QYWSTA-QYWPRINT-HRD VALUES ARE -99 THRU -01.
               88  QYWSTA-QYWPRINT-FUL VALUE -01.
             05  FILLER                PIC X(2)
                                       VALUE SPACES.
             05  QYWTSQ-QYWPRINT-FIB-PTR USAGE POINTER
                                              VALUE NULL.
             05  QYWTSQ-QYWPRINT-LOC-DEST.
               10  QYWTSQ-QYWPRINT-QYWLOC PIC X(8)
                                              VALUE SPACES.
               10  QYWTSQ-QYWPRINT-QYWDEST PIC X(65)
                                              VALUE "QYWP".
               10  QYWTSQ-QYWPRINT-SOFT-OPEN PIC S9(4) COMP
                                              VALUE ZERO.

       01  QYWSPOOL-QYWPRINT-CONTROL SYNCHRONIZED.
           02  QYWSPOOL-QYWPRINT-COMMON.
             05  QYWSPL-ID             PIC X(8)
                                       VALUE "UQKFHFCB".
             05  QYWSPOOL-QYWPRINT-NAME PIC X(8)
                                       VALUE "QYWPRINT".
             05  QYWSPOOL-QYWPRINT-PROGRAM PIC X(8)
                                       VALUE "GRP".
             05  QYWSPOOL-QYWPRINT-ATTRIBUTES.
               10  QYWSPOOL-LINES-PER-PAGE PIC S9(8) COMP
                                       VALUE +66.
               10  FILLER              PIC S9(8) COMP
                                       VALUE ZERO.
               10  QYWSPOOL-QYWPRINT-ACC-METH PIC X(1)
                                       VALUE "O".
                 88  QYWSPOOL-QYWPRINT-SPOOL VALUE "O".
               10  QYWSPOOL-QYWPRINT-RECFM PIC X(1)
                                       VALUE "V".
                 88  QYWSPOOL-QYWPRINT-FIXED VALUE "F".
                 88  QYWSPOOL-QYWPRINT-VARIABLE VALUE "V".
               10  QYWSPOOL-QYWPRINT-IOAPI PIC X(1)
                                       VALUE "A".
                 88  QYWSPOOL-QYWPRINT-RS VALUE "A".
               10  FILLER              PIC X(1)
                                       VALUE SPACES.
               10  QYWSPOOL-QYWPRINT-LRECL PIC S9(8) COMP
                                       VALUE +133.
             05  QYWSPOOL-QYWPRINT-OPEN-STATUS PIC X(2)
                                       VALUE "C ".
               88  QYWSPOOL-QYWPRINT-OPEN VALUE "O ".
               88  QYWSPOOL-QYWPRINT-OUTPUT VALUE "O ".
               88  QYWSPOOL-QYWPRINT-CLOSED VALUE "C ".
             05  FILLER                PIC X(2)
                                       VALUE SPACES.
           02  QYWSPOOL-QYWPRINT-END-COMMON.
             05  QYWSPOOL-QYWPRINT-OPEN-ID PIC S9(9) COMP
                                       VALUE +0.
             05  QYWSPOOL-QYWPRINT-RC  PIC S9(2).
               88  QYWSTA-QYWPRINT-OK  VALUE 00.
               88  QYWSTA-QYWPRINT-ERR VALUES ARE -99 THRU -01
                                              01 THRU 99.
               88  QYWSTA-QYWPRINT-SFT VALUES ARE 01 THRU 99.
               88  QYWSTA-QYWPRINT-DED VALUE 01.
               88  QYWSTA-QYWPRINT-HRD VALUES ARE -99 THRU -01.
               88  QYWSTA-QYWPRINT-FUL VALUE -01.
             05  FILLER                PIC X(2)
                                       VALUE SPACES.
             05  QYWSPOOL-QYWPRINT-FIB-PTR USAGE POINTER
                                                VALUE NULL.
             05  QYWSPOOL-QYWPRINT-LOC-DEST.
               10  QYWSPOOL-QYWPRINT-QYWLOC PIC X(8)
                                                VALUE SPACES.
               10  QYWSPOOL-QYWPRINT-QYWDEST PIC X(65)
                                                VALUE "QYWP".
               10  QYWSPOOL-QYWPRINT-SOFT-OPEN PIC S9(4) COMP
                                                VALUE ZERO.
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
                                       VALUE +64.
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
       01  QYWPRINT-MAP.
           05  QYWPRINT-MAX-LINES                PIC S9(4) COMP
                                                 VALUE +255.
           05  QYWPRINT-MAX-LINE-LEN       PIC S9(4) COMP
                                           VALUE +135.
           05  QYWPRINT-LINE-COUNT         PIC S9(4) COMP
                                           VALUE +255.
           05  QYWPRINT-LINE-BUF           OCCURS 1 TO 255 TIMES
                                       DEPENDING ON QYWPRINT-LINE-COUNT
                                       INDEXED BY QYWPRINT-INDEX.
             10  QYWPRINT-LINE-LEN         PIC S9(4) COMP.
             10  QYWPRINT-LINE-WITH-ASA.
               15  QYWPRINT-LINE-ASA-CODE  PIC X(1).
               15  QYWPRINT-LINE-DATA      PIC X(132).

       01  QYWMSG-TEXT-BUFFER              PIC X(132).
       01  QYWPRINT-SKIP-LINE.
           05  QYWSKIP-LINE-MASK.
             10  QYWPRINT-SKIP-LINE-LL           PIC S9(9) COMP
                                                 VALUE +3.
             10  QYWPRINT-SKIP-LINE-ASA          PIC X(1)
                                                 VALUE SPACE.
             10  QYWPRINT-SKIP-LINE-DATA         PIC X(1)
                                                 VALUE SPACE.
           05  QYWSKIP-LINE-FOR-PLUD REDEFINES QYWSKIP-LINE-MASK.
             10  FILLER                          PIC X(2).
             10  QYWPRINT-SKIP-LINE-WITH-LL      PIC S9(4) COMP.
             10  FILLER                          PIC X(2).
       01  QYWPRINT-STATUS-SWITCHES.
           05  QYWCLEANUP-SCHEDULED-SW           PIC X(1)
                                                 VALUE "N".
             88  QYWCLEANUP-SCHEDULED            VALUE "Y".
             88  QYWCLEANUP-NOT-SCHEDULED        VALUE "N".
       01  QYWPRINT-ASAONLY-LINE.
           05  FILLER                  PIC S9(4) COMP
                                       VALUE +7.
           05  FILLER                  PIC S9(9) COMP
                                       VALUE +3.
           05  FILLER                  PIC X(1)
                                       VALUE SPACE.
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

       01  QYWLAYOUT-QYWM-1.
           05  QYWLINE-QYWM-1-1.
             10  FILLER                PIC S9(4) COMP
                                       VALUE +18.
             10  FILLER                PIC S9(9) COMP
                                       VALUE +14.
             10  FILLER                PIC X(1)  VALUE " ".
               88  QYWLAYOUT-QYWM-1-1ST-CC-INIT 
                                       VALUE " ".
             10  FILLER                PIC X(1) VALUE SPACES.
             10  FILLER                PIC X(10) VALUE
            "PRINT LIST".
           05  QYWLINE-QYWM-1-2.
             10  FILLER                PIC S9(4) COMP
                                       VALUE +78.
             10  FILLER                PIC S9(9) COMP
                                       VALUE +74.
             10  FILLER                PIC X(1)  VALUE " ".
             10  FILLER                PIC X(41) VALUE SPACES.
             10  QYWI-1.
               15  QYWDATA             PIC X(30).
           05  QYWLINE-QYWM-1-3.
             10  FILLER                PIC S9(4) COMP
                                       VALUE +15.
             10  FILLER                PIC S9(9) COMP
                                       VALUE +11.
             10  FILLER                PIC X(1)  VALUE " ".
             10  FILLER                PIC X(1) VALUE SPACES.
             10  QYWI-2.
               15  QYWDATA             PIC X(7).
               15  QYWDATA-R REDEFINES QYWDATA 
                                       PIC ZZZZZZZ.
           05  QYWLINE-QYWM-1-6.
             10  FILLER                PIC S9(4) COMP
                                       VALUE +19.
             10  FILLER                PIC S9(9) COMP
                                       VALUE +15.
             10  FILLER                PIC X(1)  VALUE "-".
             10  FILLER                PIC X(1) VALUE SPACES.
             10  QYWI-3.
               15  QYWDATA             PIC X(11).
               15  QYWDATA-R REDEFINES QYWDATA 
                                       PIC $$$$,$$9.99.
           05  QYWLINE-QYWM-1-9.
             10  FILLER                PIC S9(4) COMP
                                       VALUE +7.
             10  FILLER                PIC S9(9) COMP
                                       VALUE +3.
             10  FILLER                PIC X(1)  VALUE "-".
           05  QYWLINE-QYWM-1-12.
             10  FILLER                PIC S9(4) COMP
                                       VALUE +7.
             10  FILLER                PIC S9(9) COMP
                                       VALUE +3.
             10  FILLER                PIC X(1)  VALUE "-".
           05  QYWLINE-QYWM-1-15.
             10  FILLER                PIC S9(4) COMP
                                       VALUE +7.
             10  FILLER                PIC S9(9) COMP
                                       VALUE +3.
             10  FILLER                PIC X(1)  VALUE "-".
           05  QYWLINE-QYWM-1-18.
             10  FILLER                PIC S9(4) COMP
                                       VALUE +7.
             10  FILLER                PIC S9(9) COMP
                                       VALUE +3.
             10  FILLER                PIC X(1)  VALUE "-".
           05  QYWLINE-QYWM-1-21.
             10  FILLER                PIC S9(4) COMP
                                       VALUE +7.
             10  FILLER                PIC S9(9) COMP
                                       VALUE +3.
             10  FILLER                PIC X(1)  VALUE "-".
           05  QYWLINE-QYWM-1-24.
             10  FILLER                PIC S9(4) COMP
                                       VALUE +7.
             10  FILLER                PIC S9(9) COMP
                                       VALUE +3.
             10  FILLER                PIC X(1)  VALUE "-".
           05  QYWLINE-QYWM-1-27.
             10  FILLER                PIC S9(4) COMP
                                       VALUE +7.
             10  FILLER                PIC S9(9) COMP
                                       VALUE +3.
             10  FILLER                PIC X(1)  VALUE "-".
           05  QYWLINE-QYWM-1-30.
             10  FILLER                PIC S9(4) COMP
                                       VALUE +7.
             10  FILLER                PIC S9(9) COMP
                                       VALUE +3.
             10  FILLER                PIC X(1)  VALUE "-".
           05  QYWLINE-QYWM-1-33.
             10  FILLER                PIC S9(4) COMP
                                       VALUE +7.
             10  FILLER                PIC S9(9) COMP
                                       VALUE +3.
             10  FILLER                PIC X(1)  VALUE "-".
           05  QYWLINE-QYWM-1-36.
             10  FILLER                PIC S9(4) COMP
                                       VALUE +7.
             10  FILLER                PIC S9(9) COMP
                                       VALUE +3.
             10  FILLER                PIC X(1)  VALUE "-".
           05  QYWLINE-QYWM-1-39.
             10  FILLER                PIC S9(4) COMP
                                       VALUE +7.
             10  FILLER                PIC S9(9) COMP
                                       VALUE +3.
             10  FILLER                PIC X(1)  VALUE "-".
           05  QYWLINE-QYWM-1-42.
             10  FILLER                PIC S9(4) COMP
                                       VALUE +7.
             10  FILLER                PIC S9(9) COMP
                                       VALUE +3.
             10  FILLER                PIC X(1)  VALUE "-".
           05  QYWLINE-QYWM-1-45.
             10  FILLER                PIC S9(4) COMP
                                       VALUE +7.
             10  FILLER                PIC S9(9) COMP
                                       VALUE +3.
             10  FILLER                PIC X(1)  VALUE "-".
           05  QYWLINE-QYWM-1-48.
             10  FILLER                PIC S9(4) COMP
                                       VALUE +7.
             10  FILLER                PIC S9(9) COMP
                                       VALUE +3.
             10  FILLER                PIC X(1)  VALUE "-".
           05  QYWLINE-QYWM-1-51.
             10  FILLER                PIC S9(4) COMP
                                       VALUE +7.
             10  FILLER                PIC S9(9) COMP
                                       VALUE +3.
             10  FILLER                PIC X(1)  VALUE "-".
           05  QYWLINE-QYWM-1-54.
             10  FILLER                PIC S9(4) COMP
                                       VALUE +7.
             10  FILLER                PIC S9(9) COMP
                                       VALUE +3.
             10  FILLER                PIC X(1)  VALUE "-".
           05  QYWLINE-QYWM-1-57.
             10  FILLER                PIC S9(4) COMP
                                       VALUE +7.
             10  FILLER                PIC S9(9) COMP
                                       VALUE +3.
             10  FILLER                PIC X(1)  VALUE "-".
           05  QYWLINE-QYWM-1-60.
             10  FILLER                PIC S9(4) COMP
                                       VALUE +7.
             10  FILLER                PIC S9(9) COMP
                                       VALUE +3.
             10  FILLER                PIC X(1)  VALUE "-".
           05  QYWLINE-QYWM-1-COUNT    PIC S9(4) COMP
                                       VALUE +22.

       01  QYWLAYOUT-QYWM-2.
           05  QYWLINE-QYWM-2-1.
             10  FILLER                PIC S9(4) COMP
                                       VALUE +19.
             10  FILLER                PIC S9(9) COMP
                                       VALUE +15.
             10  FILLER                PIC X(1)  VALUE " ".
               88  QYWLAYOUT-QYWM-2-1ST-CC-INIT 
                                       VALUE " ".
             10  FILLER                PIC X(5) VALUE SPACES.
             10  FILLER                PIC X(7) VALUE
            "TRAILER".
           05  QYWLINE-QYWM-2-2.
             10  FILLER                PIC S9(4) COMP
                                       VALUE +17.
             10  FILLER                PIC S9(9) COMP
                                       VALUE +13.
             10  FILLER                PIC X(1)  VALUE " ".
             10  FILLER                PIC X(5) VALUE SPACES.
             10  QYWI-4.
               15  QYWDATA             PIC X(5).
               15  QYWDATA-R REDEFINES QYWDATA 
                                       PIC ZZZZZ.
           05  QYWLINE-QYWM-2-5.
             10  FILLER                PIC S9(4) COMP
                                       VALUE +7.
             10  FILLER                PIC S9(9) COMP
                                       VALUE +3.
             10  FILLER                PIC X(1)  VALUE "-".
           05  QYWLINE-QYWM-2-8.
             10  FILLER                PIC S9(4) COMP
                                       VALUE +7.
             10  FILLER                PIC S9(9) COMP
                                       VALUE +3.
             10  FILLER                PIC X(1)  VALUE "-".
           05  QYWLINE-QYWM-2-10.
             10  FILLER                PIC S9(4) COMP
                                       VALUE +7.
             10  FILLER                PIC S9(9) COMP
                                       VALUE +3.
             10  FILLER                PIC X(1)  VALUE "0".
           05  QYWLINE-QYWM-2-COUNT    PIC S9(4) COMP
                                       VALUE +5.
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
       01  QYWLINE-BUFFER.
           05  QYWLINE-BUFFER-INCR     PIC S9(4) COMP.
           05  QYWLINE-BUFFER-MASK.
             10  QYWLINE-BUFFER-LL     PIC S9(9) COMP.
             10  QYWLINE-BUFFER-WITH-ASA.
               15  QYWLINE-BUFFER-ASA  PIC X(1).
               15  QYWLINE-BUFFER-DATA PIC X(600).
           05  QYWLINE-BUFFER-FOR-PLUD REDEFINES QYWLINE-BUFFER-MASK.
             10  FILLER                PIC X(2).
             10  QYWLINE-BUFFER-WITH-LL.
               15  FILLER              PIC X(603).
       01   QYWSPOOLI-QYWPRINT-CONTROL SYNC.
            03  QYWSPOOLI-ID           PIC X(8).
            03  QYWSPOOLI-QYWPRINT-PROGRAM PIC X(8).
            03  QYWSPOOLI-QYWPRINT-OPEN-STATUS PIC X(2).
              88  QYWSPOOLI-QYWPRINT-OPEN VALUES "O".
              88  QYWSPOOLI-QYWPRINT-CLOSED VALUE  "C".
            03  QYWSPOOLI-QYWPRINT-OPEN-ID PIC S9(9) COMP.
            03  QYWSPOOLI-QYWPRINT-XCB-PTR USAGE POINTER.
            03  QYWSPOOLI-QYWPRINT-FIB-PTR USAGE POINTER.
            03  FILLER                 PIC X(10).

       01   QYWSPOOLX-QYWPRINT-CONTROL SYNC.
            03  QYWSPOOLX-QYWPRINT-COMMON.
              05  QYWSPOOLX-FCB-ID     PIC X(8).
              05  QYWSPOOLX-QYWPRINT-NAME PIC X(8).
              05  QYWSPOOLX-QYWPRINT-PROGRAM PIC X(8).
              05  QYWSPOOLX-QYWPRINT-ATTRIBUTES.
                10  QYWSPOOLX-LINES-PER-PAGE PIC S9(9) COMP.
                10  FILLER             PIC S9(8) COMP.
                10  QYWSPOOLX-QYWPRINT-ACC-METH PIC X(1).
                  88  QYWSPOOLX-QYWPRINT-SPOOL VALUE "S".
                10  QYWSPOOLX-QYWPRINT-RECFM PIC X(1).
                  88  QYWSPOOLX-QYWPRINT-FIXED VALUE "F".
                  88  QYWSPOOLX-QYWPRINT-VARIABLE VALUE "V".
                10  QYWSPOOLX-QYWPRINT-IOAPI PIC X(1).
                  88  QYWSPOOLX-QYWPRINT-EXEC VALUE "E".
                10  FILLER             PIC X(1).
                10  QYWSPOOLX-QYWPRINT-LRECL PIC S9(8) COMP.
              05  QYWSPOOLX-QYWPRINT-OPEN-STATUS PIC X(2).
                88  QYWSPOOLX-QYWPRINT-OPEN VALUE "O".
                88  QYWSPOOLX-QYWPRINT-CLOSED VALUE "C".
              05  FILLER               PIC X(2).
            03  QYWSPOOLX-QYWPRINT-EXT.
              05  QYWSPOOLX-QYWPRINT-OPEN-ID PIC S9(9) COMP.
              05  QYWSPOOLX-QYWPRINT-USE-COUNT
                                                 PIC S9(4) COMP.
              05  QYWSPOOLX-LAST-LINE-PRINTED
                                                 PIC S9(4) COMP.
              05  FILLER               PIC S9(9) COMP.
              05  QYWSPOOLX-QYWPRINT-LL PIC S9(9) COMP.
              05  QYWSPOOLX-QYWPRINT-CURRENT PIC X(18).
              05  QYWSPOOLX-QYWPRINT-REQUEST PIC X(8).
                88  QYWSPOOLX-QYWPRINT-REQ-WRITE
                                       VALUE "WRITE".
              05  QYWSPOOLX-QYWPRINT-RC PIC  9(2).
                88  QYWSPOOLX-QYWPRINT-ERR VALUE 01 THRU 03
                                             05 THRU 99.
              05  FILLER               PIC X(20).
              05  QYWSPOOLX-QYWPRINT-LOC-DEST.
                10  QYWSPOOLX-QYWPRINT-QYWLOC PIC X(8).
                10  QYWSPOOLX-QYWPRINT-QYWDEST PIC X(65).
              05  QYWSPOOLX-QYWPRINT-DDNAME PIC X(8).
              05  FILLER               PIC X(3).
              05  FILLER               PIC X(256).
              05  QYWSPOOLX-QYWPRINT-NODEID PIC X(8).
              05  QYWSPOOLX-QYWPRINT-USERID PIC X(8).
              05  QYWSPOOLX-QYWPRINT-CLASS PIC X(1).
              05  FILLER               PIC X(7).
              05  QYWSPOOLX-QYWPRINT-LAST-FIB
                                       USAGE IS POINTER.
              05  QYWSPOOLX-QYWPRINT-TOKEN PIC X(8).
              05  FILLER               PIC X(39).
              05  QYWSPOOLX-QYWPRINT-RESERVED1 PIC X(1).
              05  QYWSPOOLX-QYWPRINT-RESERVED2
                                                 PIC S9(9) COMP.
              05  QYWSPOOLX-QYWPRINT-RESERVED3
                                                 PIC S9(9) COMP.
       01   QYWTSQI-QYWPRINT-CONTROL SYNC.
            03  QYWTSQI-ID             PIC X(8).
            03  QYWTSQI-QYWPRINT-PROGRAM PIC X(8).
            03  QYWTSQI-QYWPRINT-OPEN-STATUS PIC X(2).
              88  QYWTSQI-QYWPRINT-OPEN VALUES "O".
              88  QYWTSQI-QYWPRINT-CLOSED VALUES "C".
            03  QYWTSQI-QYWPRINT-OPEN-ID PIC S9(9) COMP.
            03  QYWTSQI-QYWPRINT-XCB-PTR USAGE POINTER.
            03  QYWTSQI-QYWPRINT-FIB-PTR USAGE POINTER.
            03  FILLER                 PIC X(10).

       01   QYWTSQX-QYWPRINT-CONTROL SYNC.
            03  QYWTSQX-QYWPRINT-COMMON.
              05  QYWTSQX-FCB-ID       PIC X(8).
              05  QYWTSQX-QYWPRINT-NAME PIC X(8).
              05  QYWTSQX-QYWPRINT-PROGRAM PIC X(8).
              05  QYWTSQX-QYWPRINT-ATTRIBUTES.
                10  QYWTSQX-LINES-PER-PAGE PIC S9(9) COMP.
                10  FILLER             PIC S9(8) COMP.
                10  QYWTSQX-QYWPRINT-ACC-METH PIC X(1).
                  88  QYWTSQX-QYWPRINT-TSQ VALUE "T".
                10  QYWTSQX-QYWPRINT-RECFM PIC X(1).
                  88  QYWTSQX-QYWPRINT-FIXED VALUE "F".
                  88  QYWTSQX-QYWPRINT-VARIABLE VALUE "V".
                10  QYWTSQX-QYWPRINT-IOAPI PIC X(1).
                  88  QYWTSQX-QYWPRINT-EXEC VALUE "E".
                10  FILLER             PIC X(1).
                10  QYWTSQX-QYWPRINT-LRECL PIC S9(8) COMP.
              05  QYWTSQX-QYWPRINT-OPEN-STATUS PIC X(2).
                88  QYWTSQX-QYWPRINT-OPEN VALUE "O".
                88  QYWTSQX-QYWPRINT-CLOSED VALUE "C".
              05  FILLER               PIC X(2).
            03  QYWTSQX-QYWPRINT-EXT.
              05  QYWTSQX-QYWPRINT-OPEN-ID PIC S9(9) COMP.
              05  QYWTSQX-QYWPRINT-USE-COUNT
                                                 PIC S9(4) COMP.
              05  QYWTSQX-LAST-LINE-PRINTED
                                                 PIC S9(4) COMP.
              05  QYWTSQX-QYWPRINT-ITEM PIC S9(9) COMP.
              05  QYWTSQX-QYWPRINT-LL  PIC S9(9) COMP.
              05  QYWTSQX-QYWPRINT-CURRENT PIC X(18).
              05  QYWTSQX-QYWPRINT-REQUEST PIC X(8).
                88  QYWTSQX-QYWPRINT-REQ-WRITE
                                       VALUE "WRITE".
                88  QYWTSQX-QYWPRINT-REQ-CLOSE
                                       VALUE "CLOSE".
              05  QYWTSQX-QYWPRINT-RC  PIC  9(2).
                88  QYWTSQX-QYWPRINT-ERR VALUE 01 THRU 03
                                             05 THRU 99.
              05  FILLER               PIC X(20).
              05  QYWTSQX-QYWPRINT-LOC-DEST.
                10  QYWTSQX-QYWPRINT-QYWLOC PIC X(8).
                10  QYWTSQX-QYWPRINT-QYWDEST PIC X(65).
              05  QYWTSQX-QYWPRINT-DDNAME PIC X(8).
              05  FILLER               PIC X(3).
              05  FILLER               PIC X(280).
              05  QYWTSQX-QYWPRINT-LAST-FIB
                                       USAGE IS POINTER.
              05  FILLER               PIC X(47).
              05  QYWTSQX-QYWPRINT-RESERVED1 PIC X(1).
              05  QYWTSQX-QYWPRINT-RESERVED2
                                                 PIC S9(9) COMP.
              05  QYWTSQX-QYWPRINT-RESERVED3
                                                 PIC S9(9) COMP.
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
           COPY UQKRHRTS
             REPLACING
             ==SYNCHRONIZED EXTERNAL== BY ==SYNCHRONIZED==.
       PROCEDURE DIVISION USING QYWMSR-REQUEST-BLOCK
                                QYWHEB-MAP.

       QYWINITIALIZE SECTION.
           IF QYWMSR-IDENTIFY-MSP AND
             (NOT QYWMSR-SET OR NOT QYWMSR-RTS-TYPE-TOVA)
             GOBACK
           END-IF
           SET ADDRESS OF QYWRTS-CONTROL-BLOCK TO QYWMSR-RTS-CB-PTR
           IF QYWRTS-SET
             MOVE QYWRTS-SET-ABEND-HANDLER TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                             QYWRTS-REQUEST-BLOCK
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
               PERFORM QYWPRINT-BATCH-QYWM-1
             WHEN QYWMSR-CLOSE-MAP
               PERFORM QYWCLOSE-MAP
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

       QYWPRINT-BATCH-QYWM-1 SECTION.
           IF QYWMNO-NO-ERROR AND NOT QYWMSG-SPACES
             MOVE QYWMSG OF QYWWORDS TO QYWRTS-QYWMSG
           END-IF
           SET QYWLAYOUT-QYWM-1-1ST-CC-INIT TO TRUE
           IF QYWHAST-OUTPUT-SELECTED OF QYWI-1
             OF QYWIMAP-QYWM-1
           MOVE QYWI-1 OF QYWMAP-DATA-QYWM-1-1
             TO QYWDATA OF QYWI-1 OF QYWLAYOUT-QYWM-1
           ELSE
             MOVE ALL SPACES TO QYWDATA OF QYWI-1 OF QYWLAYOUT-QYWM-1
           END-IF
           IF QYWHAST-OUTPUT-SELECTED OF QYWI-2
             OF QYWIMAP-QYWM-1
             IF QYWI-2 OF QYWMAP-DATA-QYWM-1-2 NOT = ZERO
             MOVE SPACES TO QYWDATA OF QYWI-2 OF QYWLAYOUT-QYWM-1
             MOVE QYWI-2 OF QYWMAP-DATA-QYWM-1-2
               TO QYWDATA-R OF QYWI-2 OF QYWLAYOUT-QYWM-1
             MOVE ZERO TO QYWZERO-COUNT
             INSPECT QYWDATA OF QYWI-2 OF QYWLAYOUT-QYWM-1
               TALLYING QYWZERO-COUNT
               FOR LEADING SPACES
             IF QYWZERO-COUNT > ZERO AND < 7
               SUBTRACT QYWZERO-COUNT FROM 7 GIVING
                 QYWMOVE-COUNT
               ADD 1 TO QYWZERO-COUNT
               MOVE SPACES TO QYWWORK-FORMAT-FIELD
               MOVE QYWDATA OF QYWI-2 OF QYWLAYOUT-QYWM-1
                 (QYWZERO-COUNT:QYWMOVE-COUNT)
                 TO QYWWORK-FORMAT-FIELD(1:QYWMOVE-COUNT)
               MOVE QYWWORK-FORMAT-FIELD(1:7)
                 TO QYWDATA OF QYWI-2 OF QYWLAYOUT-QYWM-1
             END-IF
             ELSE
                 MOVE ALL SPACES
                 TO QYWDATA OF QYWI-2 OF QYWLAYOUT-QYWM-1
             END-IF
           ELSE
             MOVE ALL SPACES TO QYWDATA OF QYWI-2 OF QYWLAYOUT-QYWM-1
           END-IF
           IF QYWHAST-OUTPUT-SELECTED OF QYWI-3
             OF QYWIMAP-QYWM-1
           MOVE SPACES TO QYWDATA OF QYWI-3 OF QYWLAYOUT-QYWM-1
           MOVE QYWI-3 OF QYWMAP-DATA-QYWM-1-3
             TO QYWDATA-R OF QYWI-3 OF QYWLAYOUT-QYWM-1
             IF QYWI-3 OF QYWMAP-DATA-QYWM-1-3 < 0
               MOVE ZERO TO QYWZERO-COUNT
               INSPECT QYWDATA OF QYWI-3 OF QYWLAYOUT-QYWM-1
                 TALLYING QYWZERO-COUNT
                 FOR LEADING SPACES
               IF QYWZERO-COUNT > ZERO
                 MOVE "-" TO QYWDATA OF QYWI-3 OF QYWLAYOUT-QYWM-1
                   (QYWZERO-COUNT:1)
               ELSE
                 MOVE "-" TO QYWDATA OF QYWI-3 OF QYWLAYOUT-QYWM-1(1:1)
               END-IF
             END-IF
           IF QYWI-3 OF QYWMAP-DATA-QYWM-1-3 NOT < 1000000
             OR QYWI-3 OF QYWMAP-DATA-QYWM-1-3 NOT > -100000
             MOVE ALL "*" TO QYWDATA OF QYWI-3 OF QYWLAYOUT-QYWM-1
           END-IF
           ELSE
             MOVE ALL SPACES TO QYWDATA OF QYWI-3 OF QYWLAYOUT-QYWM-1
           END-IF
           CALL "UQKASADR" USING QYWLAYOUT-QYWM-1
                                 QYWLINE-PTR
           MOVE QYWLINE-QYWM-1-COUNT TO QYWLINE-COUNT
           PERFORM QYWPRINT-BATCH.
       QYWPRINT-BATCH-QYWM-1-X.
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
           IF QYWRTS-PRC-NAME EQUAL "QYWINITIALIZE"
              SET QYWHEB-ALARM-RESET TO TRUE
           END-IF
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
               PERFORM QYWPRINT-BATCH-QYWM-2
             WHEN QYWMSR-CLOSE-MAP
               PERFORM QYWCLOSE-MAP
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

       QYWPRINT-BATCH-QYWM-2 SECTION.
           IF QYWMNO-NO-ERROR AND NOT QYWMSG-SPACES
             MOVE QYWMSG OF QYWWORDS TO QYWRTS-QYWMSG
           END-IF
           SET QYWLAYOUT-QYWM-2-1ST-CC-INIT TO TRUE
           IF QYWHAST-OUTPUT-SELECTED OF QYWI-4
             OF QYWIMAP-QYWM-2
             IF QYWI-4 OF QYWMAP-DATA-QYWM-2-1 NOT = ZERO
             MOVE SPACES TO QYWDATA OF QYWI-4 OF QYWLAYOUT-QYWM-2
             MOVE QYWI-4 OF QYWMAP-DATA-QYWM-2-1
               TO QYWDATA-R OF QYWI-4 OF QYWLAYOUT-QYWM-2
             MOVE ZERO TO QYWZERO-COUNT
             INSPECT QYWDATA OF QYWI-4 OF QYWLAYOUT-QYWM-2
               TALLYING QYWZERO-COUNT
               FOR LEADING SPACES
             IF QYWZERO-COUNT > ZERO AND < 5
               SUBTRACT QYWZERO-COUNT FROM 5 GIVING
                 QYWMOVE-COUNT
               ADD 1 TO QYWZERO-COUNT
               MOVE SPACES TO QYWWORK-FORMAT-FIELD
               MOVE QYWDATA OF QYWI-4 OF QYWLAYOUT-QYWM-2
                 (QYWZERO-COUNT:QYWMOVE-COUNT)
                 TO QYWWORK-FORMAT-FIELD(1:QYWMOVE-COUNT)
               MOVE QYWWORK-FORMAT-FIELD(1:5)
                 TO QYWDATA OF QYWI-4 OF QYWLAYOUT-QYWM-2
             END-IF
             ELSE
                 MOVE ALL SPACES
                 TO QYWDATA OF QYWI-4 OF QYWLAYOUT-QYWM-2
             END-IF
           ELSE
             MOVE ALL SPACES TO QYWDATA OF QYWI-4 OF QYWLAYOUT-QYWM-2
           END-IF
           CALL "UQKASADR" USING QYWLAYOUT-QYWM-2
                                 QYWLINE-PTR
           MOVE QYWLINE-QYWM-2-COUNT TO QYWLINE-COUNT
           PERFORM QYWPRINT-BATCH.
       QYWPRINT-BATCH-QYWM-2-X.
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
           IF QYWRTS-PRC-NAME EQUAL "QYWINITIALIZE"
              SET QYWHEB-ALARM-RESET TO TRUE
           END-IF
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

       QYWPRINT-BATCH SECTION.
           IF QYWCLEANUP-NOT-SCHEDULED
             PERFORM QYWSCHEDULE-MSP-FOR-CLEANUP
           END-IF
           EVALUATE TRUE
             WHEN QYWMSR-USE-TD-QUEUE
               PERFORM QYWPRINT-TS-QUEUE
             WHEN QYWMSR-USE-HZB-SPOOL
               PERFORM QYWPRINT-HZB-SPOOL
             WHEN OTHER
               MOVE 239 TO QYWRTS-ERROR-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-ERROR-REQUEST-BLOCK
               GO TO QYWTERMINATE
           END-EVALUATE
           SET QYWHEB-ALARM-RESET TO TRUE.
       QYWPRINT-BATCH-X.
           EXIT.

       QYWCLOSE-MAP SECTION.
           EVALUATE TRUE
             WHEN QYWMSR-USE-TD-QUEUE
               PERFORM QYWCLOSE-TSQ-QYWPRINT-SOFT
             WHEN QYWMSR-USE-HZB-SPOOL
               PERFORM QYWCLOSE-SPOOL-QYWPRINT-SOFT
           END-EVALUATE.
       QYWCLOSE-MAP-X.
           EXIT.

       QYWPRINT-TS-QUEUE SECTION.
           PERFORM QYWOPEN-XCB-TSQ
           CALL "UQKASADR" USING QYWTSQX-LAST-LINE-PRINTED
                                 QYWPRINT-WORK-PTR
           SET ADDRESS OF QYWPRINT-LAST-LINE-PRINTED
             TO QYWPRINT-WORK-PTR
           SET ADDRESS OF QYWLINE-BUFFER TO QYWLINE-PTR
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           IF QYWTSQX-QYWPRINT-CLOSED
             OR QYWTSQX-QYWPRINT-OPEN-ID > QYWTSQI-QYWPRINT-OPEN-ID
             PERFORM QYWOPENO-TSQ-QYWPRINT
           END-IF
           IF QYWMSR-SET-PAGE
             SET QYWPRINT-TOP-OF-PAGE TO TRUE
           END-IF
           IF QYWMPC-FLOATING
             PERFORM QYWPOSITION-TSQ-FLOAT-MAP
           ELSE
             PERFORM QYWPOSITION-TSQ-FIXED-MAP
           END-IF
           PERFORM WITH TEST BEFORE
             VARYING QYWPRINT-INDEX FROM 1 BY 1
               UNTIL QYWPRINT-INDEX > QYWLINE-COUNT
                  OR QYWRTS-TERMINATE
             SET ADDRESS OF QYWLINE-BUFFER TO QYWLINE-PTR
             COMPUTE QYWTSQX-QYWPRINT-LL
                   = QYWLINE-BUFFER-LL
                   - 2
             MOVE QYWRTS-WRITE-QUEUE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWTSQ-QYWPRINT-CONTROL
                                   QYWLINE-BUFFER-WITH-ASA
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             COMPUTE QYWLINE-PTR-NUM
                   = QYWLINE-PTR-NUM
                   + QYWLINE-BUFFER-INCR
             PERFORM QYWINCREMENT-LINE-COUNT
           END-PERFORM
           PERFORM QYWADJUST-CURRENT-ROW-COUNT.
       QYWPRINT-TS-QUEUE-X.
           EXIT.

       QYWPOSITION-TSQ-FIXED-MAP SECTION.
           PERFORM QYWCALC-SKIP-TO-MAP-START
           IF QYWPRINT-SKIP-COUNT < ZERO
             SET QYWMSR-SET-PAGE TO TRUE
             SET QYWPRINT-TOP-OF-PAGE TO TRUE
             PERFORM QYWCALC-SKIP-TO-MAP-START
           END-IF
           PERFORM QYWPRINT-TSQ-SKIP-LINES
           SET QYWLAST-MAP-WAS-FIXED TO TRUE.
       QYWPOSITION-TSQ-FIXED-MAP-X.
           EXIT.

       QYWPOSITION-TSQ-FLOAT-MAP SECTION.
           PERFORM QYWCALC-SKIP-TO-FLOAT-START
           IF QYWPRINT-SKIP-COUNT < ZERO
             EVALUATE TRUE
               WHEN QYWLAST-MAP-WAS-FIXED
                 SET QYWMSR-SET-PAGE TO TRUE
                 SET QYWPRINT-TOP-OF-PAGE TO TRUE
                 PERFORM QYWCALC-SKIP-TO-FLOAT-START
               WHEN OTHER
                 PERFORM QYWCOMPUTE-REMAINING-FLOAT
                 IF QYWMPC-ROWS > QYWFLOAT-AREA-REMAINING
                   SET QYWMSR-SET-PAGE TO TRUE
                   SET QYWPRINT-TOP-OF-PAGE TO TRUE
                   PERFORM QYWCALC-SKIP-TO-FLOAT-START
                 ELSE
                   MOVE ZERO TO QYWPRINT-SKIP-COUNT
                 END-IF
             END-EVALUATE
           END-IF
           PERFORM QYWPRINT-TSQ-SKIP-LINES
           SET QYWLAST-MAP-WAS-NOT-FIXED TO TRUE.
       QYWPOSITION-TSQ-FLOAT-MAP-X.
           EXIT.

       QYWPRINT-TSQ-FORM-FEED SECTION.
           SET QYWPRINT-TOP-OF-PAGE TO TRUE
           IF QYWLINE-BUFFER-ASA = SPACE AND
              QYWPRINT-SKIP-COUNT = 0
             MOVE "1" TO QYWLINE-BUFFER-ASA
             ADD +1 TO QYWPRINT-LAST-LINE-PRINTED
           ELSE
             MOVE +2 TO QYWTSQX-QYWPRINT-LL
             MOVE "1" TO QYWPRINT-SKIP-LINE-ASA
             MOVE SPACE TO QYWPRINT-SKIP-LINE-DATA
             MOVE QYWRTS-WRITE-QUEUE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWTSQ-QYWPRINT-CONTROL
                                   QYWPRINT-SKIP-LINE-ASA
             IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWPRINT-SKIP-COUNT > 0
               SUBTRACT +1 FROM QYWPRINT-SKIP-COUNT
             ELSE
               PERFORM QYWADJ-NEXT-CC-FOR-FORM-FEED
             END-IF
             ADD +1 TO QYWPRINT-LAST-LINE-PRINTED
           END-IF.
       QYWPRINT-TSQ-FORM-FEED-X.
           EXIT.

       QYWPRINT-TSQ-SKIP-LINES SECTION.
           IF QYWMSR-SET-PAGE
             SET QYWMSR-NO-SET-PAGE TO TRUE
             PERFORM QYWPRINT-TSQ-FORM-FEED
           END-IF
           MOVE SPACE TO QYWPRINT-SKIP-LINE-ASA
           PERFORM WITH TEST BEFORE
                   VARYING QYWPRINT-SKIP-INDEX FROM 1 BY 1
                   UNTIL QYWPRINT-SKIP-INDEX
                      >= QYWPRINT-SKIP-COUNT
                      OR QYWRTS-TERMINATE
             EVALUATE TRUE
               WHEN QYWPRINT-SKIP-LINE-ASA = " "
                 MOVE "0" TO QYWPRINT-SKIP-LINE-ASA
               WHEN QYWPRINT-SKIP-LINE-ASA = "0"
                 MOVE "-" TO QYWPRINT-SKIP-LINE-ASA
               WHEN QYWPRINT-SKIP-LINE-ASA = "-"
                 MOVE +1  TO QYWTSQX-QYWPRINT-LL
                 MOVE QYWRTS-WRITE-QUEUE TO QYWRTS-SVCS-NUM
                 CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                       QYWRTS-REQUEST-BLOCK
                                       QYWTSQ-QYWPRINT-CONTROL
                                       QYWPRINT-SKIP-LINE-ASA
                 MOVE SPACE TO QYWPRINT-SKIP-LINE-ASA
                 IF QYWRTS-TERMINATE
                   GO TO QYWTERMINATE
                 END-IF
             END-EVALUATE
           END-PERFORM
           IF QYWPRINT-SKIP-INDEX = QYWPRINT-SKIP-COUNT
             PERFORM QYWADJ-CC-FOR-SKIPPED-LINES
             IF QYWPRINT-SKIP-INDEX = QYWPRINT-SKIP-COUNT
               MOVE +1  TO QYWTSQX-QYWPRINT-LL
               MOVE QYWRTS-WRITE-QUEUE TO QYWRTS-SVCS-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-REQUEST-BLOCK
                                     QYWTSQ-QYWPRINT-CONTROL
                                     QYWPRINT-SKIP-LINE-ASA
               IF QYWRTS-TERMINATE
                 GO TO QYWTERMINATE
               END-IF
             END-IF
             IF QYWPRINT-TOP-OF-PAGE
               ADD +1 TO QYWPRINT-LAST-LINE-PRINTED
             END-IF
             ADD QYWPRINT-SKIP-COUNT TO QYWPRINT-LAST-LINE-PRINTED
           END-IF
           MOVE 0 TO QYWPRINT-SKIP-COUNT
           PERFORM QYWADJUST-CURRENT-ROW-COUNT.
       QYWPRINT-TSQ-SKIP-LINES-X.
           EXIT.

       QYWOPENO-TSQ-QYWPRINT SECTION.
           IF QYWTSQX-QYWPRINT-CLOSED
             SET QYWPRINT-TOP-OF-PAGE TO TRUE
             IF NOT QYWMSR-SET-PAGE
               PERFORM QYWADJ-NEXT-CC-FOR-FORM-FEED
             END-IF
           END-IF
           SET QYWTSQ-QYWPRINT-OPEN TO TRUE
           SET QYWTSQX-QYWPRINT-OPEN TO TRUE
           SET QYWTSQI-QYWPRINT-OPEN TO TRUE
           COMPUTE QYWTSQX-QYWPRINT-USE-COUNT
                 = QYWTSQX-QYWPRINT-USE-COUNT
                 + 1
           COMPUTE QYWTSQ-QYWPRINT-SOFT-OPEN
                 = QYWTSQ-QYWPRINT-SOFT-OPEN
                 + 1
           MOVE QYWTSQX-QYWPRINT-OPEN-ID TO QYWTSQ-QYWPRINT-OPEN-ID
           MOVE QYWTSQX-QYWPRINT-OPEN-ID TO QYWTSQI-QYWPRINT-OPEN-ID.
       QYWOPENO-TSQ-QYWPRINT-X.
           EXIT.

       QYWOPEN-XCB-TSQ SECTION.
           IF QYWTSQ-QYWPRINT-FIB-PTR = NULL
             OR QYWMSR-QYWDESTP-NAME NOT =
               QYWTSQX-QYWPRINT-QYWDEST
             SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
             MOVE QYWMSR-QYWDESTP-NAME TO QYWTSQ-QYWPRINT-QYWDEST
             MOVE QYWRTS-HANDLE-XCB TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWTSQ-QYWPRINT-CONTROL
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             ELSE
               SET ADDRESS OF QYWTSQI-QYWPRINT-CONTROL
                 TO QYWTSQ-QYWPRINT-FIB-PTR
               SET ADDRESS OF QYWTSQX-QYWPRINT-CONTROL
                 TO QYWTSQI-QYWPRINT-XCB-PTR
             END-IF
           END-IF.
       QYWOPEN-XCB-TSQ-X.
           EXIT.

       QYWCLOSE-TSQ-QYWPRINT-SOFT SECTION.
           PERFORM QYWOPEN-XCB-TSQ
           IF NOT QYWTSQ-QYWPRINT-CLOSED
              SET QYWTSQ-QYWPRINT-CLOSED TO TRUE
             IF QYWTSQ-QYWPRINT-SOFT-OPEN > ZERO
               COMPUTE QYWTSQ-QYWPRINT-SOFT-OPEN
                     = QYWTSQ-QYWPRINT-SOFT-OPEN
                     - 1
             END-IF
             IF QYWTSQ-QYWPRINT-FIB-PTR NOT = NULL
              AND QYWTSQX-QYWPRINT-OPEN-ID = QYWTSQ-QYWPRINT-OPEN-ID
               IF QYWTSQX-QYWPRINT-USE-COUNT > +1
                 COMPUTE QYWTSQX-QYWPRINT-USE-COUNT
                       = QYWTSQX-QYWPRINT-USE-COUNT
                       - 1
               ELSE
                 PERFORM QYWCLOSE-TSQ-QYWPRINT-HARD
               END-IF
             END-IF
           END-IF.
       QYWCLOSE-TSQ-QYWPRINT-SOFT-X.
           EXIT.

       QYWCLOSE-TSQ-QYWPRINT-HARD SECTION.
           CALL "UQKASADR" USING QYWTSQX-LAST-LINE-PRINTED
                                 QYWPRINT-WORK-PTR
           SET ADDRESS OF QYWPRINT-LAST-LINE-PRINTED
             TO QYWPRINT-WORK-PTR
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           CALL "UQKASADR" USING QYWPRINT-ASAONLY-LINE
                                 QYWLINE-PTR
           SET ADDRESS OF QYWLINE-BUFFER TO QYWLINE-PTR
           MOVE +1 TO QYWPRINT-SKIP-COUNT
           PERFORM QYWPRINT-TSQ-FORM-FEED
           SET QYWTSQ-QYWPRINT-CLOSED TO TRUE
           SET QYWTSQX-QYWPRINT-CLOSED TO TRUE
           SET QYWTSQI-QYWPRINT-CLOSED TO TRUE
           COMPUTE QYWTSQX-QYWPRINT-OPEN-ID
                 = QYWTSQX-QYWPRINT-OPEN-ID
                 + 1
           MOVE ZEROES TO QYWTSQX-QYWPRINT-USE-COUNT
           SET QYWTSQX-QYWPRINT-REQ-CLOSE TO TRUE
           MOVE QYWRTS-COMMIT-QUEUE TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-REQUEST-BLOCK
                                 QYWTSQ-QYWPRINT-CONTROL
           IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE
             GO TO QYWTERMINATE
           END-IF.
       QYWCLOSE-TSQ-QYWPRINT-HARD-X.
           EXIT.

       QYWPRINT-HZB-SPOOL SECTION.
           PERFORM QYWOPEN-XCB-SPOOL
           CALL "UQKASADR" USING QYWSPOOLX-LAST-LINE-PRINTED
                                 QYWPRINT-WORK-PTR
           SET ADDRESS OF QYWPRINT-LAST-LINE-PRINTED
             TO QYWPRINT-WORK-PTR
           SET ADDRESS OF QYWLINE-BUFFER TO QYWLINE-PTR
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           IF QYWSPOOLX-QYWPRINT-CLOSED
             OR QYWSPOOLX-QYWPRINT-OPEN-ID NOT =
                QYWSPOOLI-QYWPRINT-OPEN-ID
             PERFORM QYWOPENO-SPOOL-QYWPRINT
           END-IF
           IF QYWMSR-SET-PAGE
             SET QYWPRINT-TOP-OF-PAGE TO TRUE
           END-IF
           IF QYWMPC-FLOATING
             PERFORM QYWPOSITION-SPOOL-FLOAT-MAP
           ELSE
             PERFORM QYWPOSITION-SPOOL-FIXED-MAP
           END-IF
           PERFORM WITH TEST BEFORE
             VARYING QYWPRINT-INDEX FROM 1 BY 1
               UNTIL QYWPRINT-INDEX > QYWLINE-COUNT
                  OR QYWRTS-TERMINATE
             SET ADDRESS OF QYWLINE-BUFFER TO QYWLINE-PTR
             COMPUTE QYWSPOOLX-QYWPRINT-LL
                   = QYWLINE-BUFFER-LL
                   - 2
             MOVE QYWRTS-WRITE-SPOOL-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWSPOOL-QYWPRINT-CONTROL
                                   QYWLINE-BUFFER-WITH-ASA
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             COMPUTE QYWLINE-PTR-NUM
                   = QYWLINE-PTR-NUM
                   + QYWLINE-BUFFER-INCR
             PERFORM QYWINCREMENT-LINE-COUNT
           END-PERFORM
           PERFORM QYWADJUST-CURRENT-ROW-COUNT.
       QYWPRINT-HZB-SPOOL-X.
           EXIT.

       QYWPOSITION-SPOOL-FIXED-MAP SECTION.
           PERFORM QYWCALC-SKIP-TO-MAP-START
           IF QYWPRINT-SKIP-COUNT < ZERO
             SET QYWMSR-SET-PAGE TO TRUE
             SET QYWPRINT-TOP-OF-PAGE TO TRUE
             PERFORM QYWCALC-SKIP-TO-MAP-START
           END-IF
           PERFORM QYWPRINT-SPOOL-SKIP-LINES
           SET QYWLAST-MAP-WAS-FIXED TO TRUE.
       QYWPOSITION-SPOOL-FIXED-MAP-X.
           EXIT.

       QYWPOSITION-SPOOL-FLOAT-MAP SECTION.
           PERFORM QYWCALC-SKIP-TO-FLOAT-START
           IF QYWPRINT-SKIP-COUNT < ZERO
             EVALUATE TRUE
               WHEN QYWLAST-MAP-WAS-FIXED
                 SET QYWMSR-SET-PAGE TO TRUE
                 SET QYWPRINT-TOP-OF-PAGE TO TRUE
                 PERFORM QYWCALC-SKIP-TO-FLOAT-START
               WHEN OTHER
                 PERFORM QYWCOMPUTE-REMAINING-FLOAT
                 IF QYWMPC-ROWS > QYWFLOAT-AREA-REMAINING
                   SET QYWMSR-SET-PAGE TO TRUE
                   SET QYWPRINT-TOP-OF-PAGE TO TRUE
                   PERFORM QYWCALC-SKIP-TO-FLOAT-START
                 ELSE
                   MOVE ZERO TO QYWPRINT-SKIP-COUNT
                 END-IF
             END-EVALUATE
           END-IF
           PERFORM QYWPRINT-SPOOL-SKIP-LINES
           SET QYWLAST-MAP-WAS-NOT-FIXED TO TRUE.
       QYWPOSITION-SPOOL-FLOAT-MAP-X.
           EXIT.

       QYWPRINT-SPOOL-FORM-FEED SECTION.
           SET QYWPRINT-TOP-OF-PAGE TO TRUE
           IF QYWLINE-BUFFER-ASA = SPACE AND
              QYWPRINT-SKIP-COUNT = 0
             MOVE "1" TO QYWLINE-BUFFER-ASA
             ADD +1 TO QYWPRINT-LAST-LINE-PRINTED
           ELSE
             MOVE +1  TO QYWSPOOLX-QYWPRINT-LL
             MOVE "1" TO QYWPRINT-SKIP-LINE-ASA
             MOVE QYWRTS-WRITE-SPOOL-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWSPOOL-QYWPRINT-CONTROL
                                   QYWPRINT-SKIP-LINE-ASA
             IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWPRINT-SKIP-COUNT > 0
               SUBTRACT +1 FROM QYWPRINT-SKIP-COUNT
             ELSE
               PERFORM QYWADJ-NEXT-CC-FOR-FORM-FEED
             END-IF
             ADD +1 TO QYWPRINT-LAST-LINE-PRINTED
           END-IF.
       QYWPRINT-SPOOL-FORM-FEED-X.
           EXIT.

       QYWPRINT-SPOOL-SKIP-LINES SECTION.
           IF QYWMSR-SET-PAGE
             SET QYWMSR-NO-SET-PAGE TO TRUE
             PERFORM QYWPRINT-SPOOL-FORM-FEED
           END-IF
           MOVE SPACE TO QYWPRINT-SKIP-LINE-ASA
           PERFORM WITH TEST BEFORE
                   VARYING QYWPRINT-SKIP-INDEX FROM 1 BY 1
                   UNTIL QYWPRINT-SKIP-INDEX
                      >= QYWPRINT-SKIP-COUNT
                      OR QYWRTS-TERMINATE
             EVALUATE TRUE
               WHEN QYWPRINT-SKIP-LINE-ASA = " "
                 MOVE "0" TO QYWPRINT-SKIP-LINE-ASA
               WHEN QYWPRINT-SKIP-LINE-ASA = "0"
                 MOVE "-" TO QYWPRINT-SKIP-LINE-ASA
               WHEN QYWPRINT-SKIP-LINE-ASA = "-"
                 MOVE +1  TO QYWSPOOLX-QYWPRINT-LL
                 MOVE QYWRTS-WRITE-SPOOL-FILE TO QYWRTS-SVCS-NUM
                 CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                       QYWRTS-REQUEST-BLOCK
                                       QYWSPOOL-QYWPRINT-CONTROL
                                       QYWPRINT-SKIP-LINE-ASA
                 MOVE SPACE TO QYWPRINT-SKIP-LINE-ASA
                 IF QYWRTS-TERMINATE
                   GO TO QYWTERMINATE
                 END-IF
             END-EVALUATE
           END-PERFORM
           IF QYWPRINT-SKIP-INDEX = QYWPRINT-SKIP-COUNT
             PERFORM QYWADJ-CC-FOR-SKIPPED-LINES
             IF QYWPRINT-SKIP-INDEX = QYWPRINT-SKIP-COUNT
               MOVE +1  TO QYWSPOOLX-QYWPRINT-LL
               MOVE QYWRTS-WRITE-SPOOL-FILE TO QYWRTS-SVCS-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-REQUEST-BLOCK
                                     QYWSPOOL-QYWPRINT-CONTROL
                                     QYWPRINT-SKIP-LINE-ASA
               IF QYWRTS-TERMINATE
                 GO TO QYWTERMINATE
               END-IF
             END-IF
             IF QYWPRINT-TOP-OF-PAGE
               ADD +1 TO QYWPRINT-LAST-LINE-PRINTED
             END-IF
             ADD QYWPRINT-SKIP-COUNT TO QYWPRINT-LAST-LINE-PRINTED
           END-IF
           MOVE 0 TO QYWPRINT-SKIP-COUNT
           PERFORM QYWADJUST-CURRENT-ROW-COUNT.
       QYWPRINT-SPOOL-SKIP-LINES-X.
           EXIT.

       QYWOPENO-SPOOL-QYWPRINT SECTION.
           IF QYWSPOOLX-QYWPRINT-CLOSED
             MOVE QYWRTS-OPEN-SPOOL-FILE TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWSPOOL-QYWPRINT-CONTROL
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             SET QYWPRINT-TOP-OF-PAGE TO TRUE
             IF NOT QYWMSR-SET-PAGE
               PERFORM QYWADJ-NEXT-CC-FOR-FORM-FEED
             END-IF
           END-IF
           COMPUTE QYWSPOOLX-QYWPRINT-USE-COUNT
                 = QYWSPOOLX-QYWPRINT-USE-COUNT
                 + 1
           COMPUTE QYWSPOOL-QYWPRINT-SOFT-OPEN
                 = QYWSPOOL-QYWPRINT-SOFT-OPEN
                 + 1
           MOVE QYWSPOOL-QYWPRINT-OPEN-STATUS
             TO QYWSPOOLI-QYWPRINT-OPEN-STATUS
           MOVE QYWSPOOLX-QYWPRINT-OPEN-ID TO QYWSPOOLI-QYWPRINT-OPEN-ID
           MOVE QYWSPOOLX-QYWPRINT-OPEN-ID TO QYWSPOOL-QYWPRINT-OPEN-ID.
       QYWOPENO-SPOOL-QYWPRINT-X.
           EXIT.

       QYWOPEN-XCB-SPOOL SECTION.
           IF QYWSPOOL-QYWPRINT-FIB-PTR = NULL
             OR QYWMSR-QYWDESTP-NAME NOT =
                QYWSPOOLX-QYWPRINT-QYWDEST
             SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
             MOVE QYWMSR-QYWDESTP-NAME TO QYWSPOOL-QYWPRINT-QYWDEST
             MOVE QYWRTS-HANDLE-XCB TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWSPOOL-QYWPRINT-CONTROL
             IF QYWRTS-TERMINATE
                GO TO QYWTERMINATE
             ELSE
               SET ADDRESS OF QYWSPOOLI-QYWPRINT-CONTROL
                 TO QYWSPOOL-QYWPRINT-FIB-PTR
               SET ADDRESS OF QYWSPOOLX-QYWPRINT-CONTROL
                 TO QYWSPOOLI-QYWPRINT-XCB-PTR
             END-IF
           END-IF.
       QYWOPEN-XCB-SPOOL-X.
             EXIT.

       QYWCLOSE-SPOOL-QYWPRINT-SOFT SECTION.
           PERFORM QYWOPEN-XCB-SPOOL
           IF NOT QYWSPOOL-QYWPRINT-CLOSED
              SET QYWSPOOL-QYWPRINT-CLOSED TO TRUE
             IF QYWSPOOL-QYWPRINT-SOFT-OPEN > ZERO
               COMPUTE QYWSPOOL-QYWPRINT-SOFT-OPEN
                     = QYWSPOOL-QYWPRINT-SOFT-OPEN
                     - 1
             END-IF
             IF QYWSPOOL-QYWPRINT-FIB-PTR NOT = NULL
              AND QYWSPOOLX-QYWPRINT-OPEN-ID = QYWSPOOL-QYWPRINT-OPEN-ID
               IF QYWSPOOLX-QYWPRINT-USE-COUNT > +1
                 COMPUTE QYWSPOOLX-QYWPRINT-USE-COUNT
                       = QYWSPOOLX-QYWPRINT-USE-COUNT
                       - 1
               ELSE
                 PERFORM QYWCLOSE-SPOOL-QYWPRINT-HARD
               END-IF
             END-IF
           END-IF.
       QYWCLOSE-SPOOL-QYWPRINT-SOFT-X.
           EXIT.

       QYWCLOSE-SPOOL-QYWPRINT-HARD SECTION.
           CALL "UQKASADR" USING QYWSPOOLX-LAST-LINE-PRINTED
                                 QYWPRINT-WORK-PTR
           SET ADDRESS OF QYWPRINT-LAST-LINE-PRINTED
             TO QYWPRINT-WORK-PTR
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           CALL "UQKASADR" USING QYWPRINT-ASAONLY-LINE
                                 QYWLINE-PTR
           SET ADDRESS OF QYWLINE-BUFFER TO QYWLINE-PTR
           MOVE +1 TO QYWPRINT-SKIP-COUNT
           PERFORM QYWPRINT-SPOOL-FORM-FEED
           SET QYWSPOOL-QYWPRINT-CLOSED TO TRUE
           SET QYWSPOOLX-QYWPRINT-CLOSED TO TRUE
           SET QYWSPOOLI-QYWPRINT-CLOSED TO TRUE
           COMPUTE QYWSPOOLX-QYWPRINT-OPEN-ID
                 = QYWSPOOLX-QYWPRINT-OPEN-ID
                 + 1
           MOVE ZEROES TO QYWSPOOLX-QYWPRINT-USE-COUNT
           MOVE QYWRTS-CLOSE-SPOOL-FILE TO QYWRTS-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-REQUEST-BLOCK
                                 QYWSPOOL-QYWPRINT-CONTROL
           IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE
             GO TO QYWTERMINATE
           END-IF.
       QYWCLOSE-SPOOL-QYWPRINT-HARD-X.
           EXIT.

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

       QYWINCREMENT-LINE-COUNT SECTION.
             IF QYWPRINT-TOP-OF-PAGE
               ADD +1 TO QYWPRINT-LAST-LINE-PRINTED
             END-IF
             EVALUATE TRUE
               WHEN QYWLINE-BUFFER-ASA = SPACES
                 ADD +1 TO QYWPRINT-LAST-LINE-PRINTED
               WHEN QYWLINE-BUFFER-ASA = "0"
                 ADD +2 TO QYWPRINT-LAST-LINE-PRINTED
               WHEN QYWLINE-BUFFER-ASA = "-"
                 ADD +3 TO QYWPRINT-LAST-LINE-PRINTED
             END-EVALUATE.
       QYWINCREMENT-LINE-COUNT-X.
           EXIT.

       QYWADJ-NEXT-CC-FOR-FORM-FEED SECTION.
           EVALUATE TRUE
             WHEN QYWLINE-BUFFER-ASA = SPACES
               MOVE "+" TO QYWLINE-BUFFER-ASA
             WHEN QYWLINE-BUFFER-ASA = "0"
               MOVE SPACE TO QYWLINE-BUFFER-ASA
             WHEN QYWLINE-BUFFER-ASA = "-"
               MOVE "0" TO QYWLINE-BUFFER-ASA
             WHEN OTHER
               MOVE "+" TO QYWLINE-BUFFER-ASA
           END-EVALUATE.
       QYWADJ-NEXT-CC-FOR-FORM-FEED-X.
           EXIT.

       QYWADJ-CC-FOR-SKIPPED-LINES SECTION.
           EVALUATE TRUE
             WHEN QYWLINE-BUFFER-ASA = "0" AND
                  QYWPRINT-SKIP-LINE-ASA = SPACE
               MOVE "-" TO QYWLINE-BUFFER-ASA
               SUBTRACT +1 FROM QYWPRINT-SKIP-COUNT
             WHEN QYWLINE-BUFFER-ASA = SPACE AND
                  QYWPRINT-SKIP-LINE-ASA = SPACE
               MOVE "0" TO QYWLINE-BUFFER-ASA
               SUBTRACT +1 FROM QYWPRINT-SKIP-COUNT
             WHEN QYWLINE-BUFFER-ASA = SPACE AND
                  QYWPRINT-SKIP-LINE-ASA = "0"
               MOVE "-" TO QYWLINE-BUFFER-ASA
               SUBTRACT +2 FROM QYWPRINT-SKIP-COUNT
             WHEN QYWLINE-BUFFER-ASA = "+" AND
                  QYWPRINT-SKIP-LINE-ASA = SPACE
               MOVE SPACE TO QYWLINE-BUFFER-ASA
               SUBTRACT +1 FROM QYWPRINT-SKIP-COUNT
             WHEN QYWLINE-BUFFER-ASA = "+" AND
                  QYWPRINT-SKIP-LINE-ASA = "0"
               MOVE "0" TO QYWLINE-BUFFER-ASA
               SUBTRACT +2 FROM QYWPRINT-SKIP-COUNT
             WHEN QYWLINE-BUFFER-ASA = "+" AND
                  QYWPRINT-SKIP-LINE-ASA = "-"
               MOVE "-" TO QYWLINE-BUFFER-ASA
               SUBTRACT +3 FROM QYWPRINT-SKIP-COUNT
           END-EVALUATE.
       QYWADJ-CC-FOR-SKIPPED-LINES-X.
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
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                           QYWRTS-REQUEST-BLOCK
           IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           SET QYWCLEANUP-SCHEDULED TO TRUE.
       QYWSCHEDULE-MSP-FOR-CLEANUP-X.
           EXIT.

       QYWCLOSE-ALL-PRT-MAPS SECTION.
           IF QYWSPOOL-QYWPRINT-FIB-PTR = NULLS
             MOVE QYWRTS-GET-OPEN-FIB TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWSPOOL-QYWPRINT-CONTROL
             IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSPOOL-QYWPRINT-FIB-PTR NOT = NULL
               SET ADDRESS OF QYWSPOOLI-QYWPRINT-CONTROL
                 TO QYWSPOOL-QYWPRINT-FIB-PTR
               SET ADDRESS OF QYWSPOOLX-QYWPRINT-CONTROL
                 TO QYWSPOOLI-QYWPRINT-XCB-PTR
             END-IF
           END-IF
           PERFORM UNTIL QYWSPOOL-QYWPRINT-FIB-PTR = NULL
             MOVE QYWSPOOLX-QYWPRINT-QYWDEST TO QYWMSR-QYWDESTP-NAME
             PERFORM QYWCLOSE-SPOOL-QYWPRINT-SOFT
             MOVE QYWRTS-GET-OPEN-FIB TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWSPOOL-QYWPRINT-CONTROL
             IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWSPOOL-QYWPRINT-FIB-PTR NOT = NULL
               SET ADDRESS OF QYWSPOOLI-QYWPRINT-CONTROL
                 TO QYWSPOOL-QYWPRINT-FIB-PTR
               SET ADDRESS OF QYWSPOOLX-QYWPRINT-CONTROL
                 TO QYWSPOOLI-QYWPRINT-XCB-PTR
             END-IF
           END-PERFORM
           IF QYWTSQ-QYWPRINT-FIB-PTR = NULLS
             MOVE QYWRTS-GET-OPEN-FIB TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWTSQ-QYWPRINT-CONTROL
             IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWTSQ-QYWPRINT-FIB-PTR NOT = NULL
               SET ADDRESS OF QYWTSQI-QYWPRINT-CONTROL
                 TO QYWTSQ-QYWPRINT-FIB-PTR
               SET ADDRESS OF QYWTSQX-QYWPRINT-CONTROL
                 TO QYWTSQI-QYWPRINT-XCB-PTR
             END-IF
           END-IF
           PERFORM UNTIL QYWTSQ-QYWPRINT-FIB-PTR = NULL
             MOVE QYWTSQX-QYWPRINT-QYWDEST TO QYWMSR-QYWDESTP-NAME
             PERFORM QYWCLOSE-TSQ-QYWPRINT-SOFT
             MOVE QYWRTS-GET-OPEN-FIB TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
                                   QYWTSQ-QYWPRINT-CONTROL
             IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE
               GO TO QYWTERMINATE
             END-IF
             IF QYWTSQ-QYWPRINT-FIB-PTR NOT = NULL
               SET ADDRESS OF QYWTSQI-QYWPRINT-CONTROL
                 TO QYWTSQ-QYWPRINT-FIB-PTR
               SET ADDRESS OF QYWTSQX-QYWPRINT-CONTROL
                 TO QYWTSQI-QYWPRINT-XCB-PTR
             END-IF
           END-PERFORM
           CONTINUE.
       QYWCLOSE-ALL-PRT-MAPS-X.
           EXIT.

