      * Test stand-in of the runtime copy member UQKAHMPC: the names the
      * written mapping services programs use, typed by their uses.
       01  QYWCALLER                   PIC X(8).
      * The characteristics of the current print map: the program
      * copies the map's own entry over it before serving a request.
       01  QYWMPC-PROFILE SYNCHRONIZED.
           05  QYWMPC-ST-ROW           PIC S9(4) COMP.
           05  QYWMPC-ST-COL           PIC S9(4) COMP.
           05  QYWMPC-ROWS             PIC S9(4) COMP.
           05  QYWMPC-COLS             PIC S9(4) COMP.
           05  QYWMPC-SOSI-POS-SW      PIC X(1).
               88  QYWMPC-SOSI-POS     VALUE "Y".
           05  QYWMPC-FLOATING-SW      PIC X(1).
               88  QYWMPC-FLOATING     VALUE "Y".
           05  QYWMPC-NAME             PIC X(8).
           05  QYWMPC-DEV-ROWS         PIC S9(4) COMP.
           05  QYWMPC-DEV-COLS         PIC S9(4) COMP.
