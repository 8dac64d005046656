      * Test stand-in of the runtime copy member UQKAHMSR: the names the
      * written programs use, typed by their uses.
       01  QYWAHMSR-STAND-IN.
           05  QYWMSR-DEST-PCB         USAGE IS POINTER.
           05  QYWMSR-DEST-PCB-NUM     PIC S9(9) COMP.
           05  QYWMSR-DEST-NAME        PIC X(8).
           05  QYWMSR-QYWDESTP-NAME    PIC X(65).
           05  FILLER                  PIC X.
               88  QYWMSR-FORMAT-PRINT VALUE "P".
               88  QYWMSR-CLOSE-MAP VALUE "C".
           05  FILLER                  PIC X.
               88  QYWMSR-USE-TD-QUEUE VALUE "T".
               88  QYWMSR-USE-MSG-QUEUE VALUE "M".
               88  QYWMSR-USE-SEQ-FILE VALUE "S".
               88  QYWMSR-USE-PLUD-FILE VALUE "P".
               88  QYWMSR-USE-DYNAMIC-SEQ VALUE "D".
               88  QYWMSR-USE-HZB-SPOOL VALUE "H".
