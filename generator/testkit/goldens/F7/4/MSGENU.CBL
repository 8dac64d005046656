       IDENTIFICATION DIVISION.
       PROGRAM-ID.             MSGENU.
       AUTHOR.                 NONE
           INSTALLATION.       NONE
           DATE WRITTEN.       .
           DATE COMPILED.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
      * COMMLVL(0)
      * CONTABLE()
      * DATA(UNKNOWN)
      * DEBUGTRACE(NO)
      * FOLD(NO)
      * LINEINFO(NO)
      * PREPFILE(NO)
      * TARGNLS(ENU)
      * USERID()
      * VALIDMIX(NO)
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01  QYWAPP-PROFILE SYNCHRONIZED.
           05  FILLER                  PIC X(8)
                                       VALUE "UQKRMTPP".
           05  QYWAPP-APPL-NAME        PIC X(8)
                                       VALUE "MSGENU".
           05  QYWAPP-PGM-VERSION.
             10  QYWAPP-GEN-DATE       PIC X(8)
                                       VALUE "20000303".
             10  QYWAPP-GEN-TIME       PIC X(8)
                                       VALUE "09050704".
           05  QYWAPP-RTS-PTR          USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-GEN-VERSION      PIC X(16)
                                       VALUE SPACES.
           05  QYWAPP-COB-SYS          PIC X(8)
                                       VALUE "KROBATCH".
       01  QYWTBL-DEFINITION.
           02  QYWTBL-FOLD             PIC X(1)
                                       VALUE "N".
           02  QYWTBL-RESIDENT         PIC X(1)
                                       VALUE "N".
           02  QYWTBL-SHARED           PIC X(1)
                                       VALUE "Y".
           02  QYWTBL-TYPE             PIC X(1)
                                       VALUE "M".
           02  QYWTBL-COUNT            PIC S9(9) COMP
                                       VALUE +2.
           02  QYWTBL-ROW-LENGTH        
                                       PIC S9(9) COMP
                                       VALUE 44.
           02  QYWTBL-MSG-TEXT-LENGTH   
                                       PIC S9(9) COMP
                                       VALUE 40.
           02  MSGENU-1.
             05  QYWI-1                PIC 9(4)
                                       VALUE  0001.
             05  QYWI-2.
              06  FILLER               PIC X(40) VALUE
            "CUSTOMER NOT FOUND                      ".
           02  MSGENU-2.
             05  QYWI-1                PIC 9(4)
                                       VALUE  0002.
             05  QYWI-2.
              06  FILLER               PIC X(40) VALUE
            "AMOUNT OUT OF RANGE                     ".
           02  QYWTBL-FIELD-MSGENU-INFO.
             05  FILLER                PIC X(1)
                                       VALUE "N".
             05  FILLER                PIC X(1) VALUE LOW-VALUES.
             05  FILLER                PIC 9(4) COMP
                                       VALUE 4.
             05  FILLER                PIC 9(4) COMP
                                       VALUE 0.
             05  FILLER                PIC X(1)
                                       VALUE "C".
             05  FILLER                PIC X(1) VALUE LOW-VALUES.
             05  FILLER                PIC 9(4) COMP
                                       VALUE 40.
             05  FILLER                PIC 9(4) COMP
                                       VALUE 0.

       LINKAGE SECTION.
       01  QYWTBL-LINKAGE.
           05  QYWTBL-NAME             PIC X(8).
           05  QYWTBL-ADDRESS          USAGE IS POINTER.
           05  QYWTBL-TBL-FORMAT       PIC X(1).
             88  QYWTBL-TBL-NEW-FORMAT VALUE "Y".
       PROCEDURE DIVISION USING QYWTBL-LINKAGE.
           CALL "UQKASADR" USING QYWTBL-DEFINITION
                                           QYWTBL-ADDRESS.
           SET QYWTBL-TBL-NEW-FORMAT TO TRUE
           GOBACK.
