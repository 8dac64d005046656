      * Test stand-in of the runtime copy member UQKSHMIX (the
      * validation of mixed single- and double-byte strings): the
      * request block the written programs fill and the service number
      * they name.
       01  QYWRTS-MIX-REQUEST-BLOCK.
           05  QYWRTS-MIX-BLOCK-ID       PIC X(8) VALUE "UQKSHMIX".
           05  QYWRTS-MIX-SVCS-NUM       PIC S9(9) COMP.
           05  QYWRTS-MIX-SRC-STR-LEN    PIC S9(9) COMP.
           05  QYWRTS-MIX-TGT-STR-LEN    PIC S9(9) COMP.
           05  QYWRTS-MIX-CONDITIONAL    PIC X.
       01  QYWRTS-MIX-VALIDATE           PIC S9(9) COMP VALUE 1.
