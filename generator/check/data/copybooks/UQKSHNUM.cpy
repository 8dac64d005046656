      * Test stand-in of the runtime copy member UQKSHNUM (the numeric
      * conversion and comparison service). The run-time stand-ins find
      * the block by its first eight bytes. A comparison answers every
      * relation at once, each in a byte of its own, so whichever
      * condition the program tests holds when its relation does.
       01  QYWRTS-NUM-REQUEST-BLOCK.
           05  QYWRTS-NUM-BLOCK-ID       PIC X(8) VALUE "UQKSHNUM".
           05  QYWRTS-NUM-SVCS-NUM       PIC S9(9) COMP.
           05  QYWRTS-NUM-IN-LEN         PIC S9(9) COMP.
           05  QYWRTS-NUM-OUT-LEN        PIC S9(9) COMP.
           05  QYWRTS-NUM-DECIMAL-PLACES PIC S9(9) COMP.
           05  QYWRTS-NUM-CONDITIONAL    PIC X.
           05  QYWRTS-NUM-SIGN           PIC X(3).
      * The number (first operand) against the characters (second).
           05  QYWRTS-NUM-RESULTS.
             10                          PIC X.
               88  QYWRTS-NUM-EQ-CHA VALUE "Y".
             10                          PIC X.
               88  QYWRTS-NUM-NE-CHA VALUE "Y".
             10                          PIC X.
               88  QYWRTS-NUM-GT-CHA VALUE "Y".
             10                          PIC X.
               88  QYWRTS-NUM-LT-CHA VALUE "Y".
             10                          PIC X.
               88  QYWRTS-NUM-GE-CHA VALUE "Y".
             10                          PIC X.
               88  QYWRTS-NUM-LE-CHA VALUE "Y".
      * The characters (on the left in the source) against the number.
             10                          PIC X.
               88  QYWRTS-CHA-EQ-NUM VALUE "Y".
             10                          PIC X.
               88  QYWRTS-CHA-NE-NUM VALUE "Y".
             10                          PIC X.
               88  QYWRTS-CHA-GT-NUM VALUE "Y".
             10                          PIC X.
               88  QYWRTS-CHA-LT-NUM VALUE "Y".
             10                          PIC X.
               88  QYWRTS-CHA-GE-NUM VALUE "Y".
             10                          PIC X.
               88  QYWRTS-CHA-LE-NUM VALUE "Y".
       01  QYWRTS-CHA-TO-NUM             PIC S9(9) COMP VALUE 1.
       01  QYWRTS-NUM-CHA-COMPARE        PIC S9(9) COMP VALUE 2.
       01  QYWRTS-NUM-CHA-CHA-COMPARE    PIC S9(9) COMP VALUE 3.
