      * Test stand-in of the runtime copy member UQKSHNUM (the numeric
      * conversion service): the names the written programs use, typed
      * by their uses.
       01  QYWRTS-NUM-REQUEST-BLOCK.
           05  QYWRTS-NUM-SVCS-NUM       PIC S9(9) COMP.
           05  QYWRTS-NUM-IN-LEN         PIC S9(9) COMP.
           05  QYWRTS-NUM-OUT-LEN        PIC S9(9) COMP.
           05  QYWRTS-NUM-DECIMAL-PLACES PIC S9(9) COMP.
           05  QYWRTS-NUM-CONDITIONAL    PIC X.
      * The results of the comparisons of numbers with characters.
               88  QYWRTS-NUM-EQ-CHA VALUE "A".
               88  QYWRTS-NUM-NE-CHA VALUE "B".
               88  QYWRTS-NUM-GT-CHA VALUE "C".
               88  QYWRTS-NUM-LT-CHA VALUE "D".
               88  QYWRTS-NUM-GE-CHA VALUE "E".
               88  QYWRTS-NUM-LE-CHA VALUE "F".
               88  QYWRTS-CHA-EQ-NUM VALUE "G".
               88  QYWRTS-CHA-NE-NUM VALUE "H".
               88  QYWRTS-CHA-GT-NUM VALUE "I".
               88  QYWRTS-CHA-LT-NUM VALUE "J".
               88  QYWRTS-CHA-GE-NUM VALUE "K".
               88  QYWRTS-CHA-LE-NUM VALUE "L".
           05  QYWRTS-NUM-SIGN           PIC X(3).
       01  QYWRTS-CHA-TO-NUM             PIC S9(9) COMP VALUE 1.
       01  QYWRTS-NUM-CHA-COMPARE        PIC S9(9) COMP VALUE 2.
       01  QYWRTS-NUM-CHA-CHA-COMPARE    PIC S9(9) COMP VALUE 3.
