      * Test stand-in of the runtime copy member UQKAHMMI: the map I/O
      * area of a message-driven program, typed by its uses.
       01  QYWMAP-IO-AREA.
           05  QYWMAP-HEADER.
               10  QYWMAP-LL           PIC S9(4) COMP.
               10  QYWMAP-ZZ.
                   15  QYWMAP-Z1       PIC X.
                   15  QYWMAP-Z2       PIC X.
               10  QYWMAP-ZZ-BIN REDEFINES QYWMAP-ZZ
                                       PIC S9(4) COMP.
               10  QYWMAP-MOD-TRANCODE PIC X(8).
               10  QYWMAP-MOD-MAP      PIC X(8).
               10  QYWMAP-MID-MAP      PIC X(8).
               10  QYWMAP-QYWAID       PIC X(2).
               10  QYWMAP-HELP-PF-KEY  PIC X(2).
               10  QYWMAP-HELP-MAP-NAME PIC X(8).
               10  QYWMAP-BYPASS-PF-KEY PIC X(2) OCCURS 5 TIMES.
               10  QYWMAP-ROW          PIC S9(4) COMP.
               10  QYWMAP-COL          PIC S9(4) COMP.
               10  QYWMAP-SCA-BIN      PIC S9(4) COMP.
               10  FILLER              PIC X.
                   88  QYWMAP-IS-A-MAP VALUE "Y".
           05  QYWMAP-DATA             PIC X(2000).
