      * Test stand-in of the runtime copy member UQKSHNUM (the numeric
      * conversion service): the names the written programs use, typed
      * by their uses.
       01  QYWRTS-NUM-REQUEST-BLOCK.
           05  QYWRTS-NUM-SVCS-NUM       PIC S9(9) COMP.
           05  QYWRTS-NUM-IN-LEN         PIC S9(9) COMP.
           05  QYWRTS-NUM-OUT-LEN        PIC S9(9) COMP.
           05  QYWRTS-NUM-DECIMAL-PLACES PIC S9(9) COMP.
           05  QYWRTS-NUM-CONDITIONAL    PIC X.
           05  QYWRTS-NUM-SIGN           PIC X(3).
       01  QYWRTS-CHA-TO-NUM             PIC S9(9) COMP VALUE 1.
