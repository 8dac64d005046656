      * Test stand-in of the runtime copy member UQKSHHEX (the
      * hexadecimal move, compress, expand and comparison service): the
      * request block the written programs fill and the service numbers
      * they name. A comparison answers every relation at once, each in
      * a byte of its own.
       01  QYWRTS-HEX-REQUEST-BLOCK.
           05  QYWRTS-HEX-BLOCK-ID       PIC X(8) VALUE "UQKSHHEX".
           05  QYWRTS-HEX-SVCS-NUM       PIC S9(9) COMP.
           05  QYWRTS-HEX-SRC-STR-LEN    PIC S9(9) COMP.
           05  QYWRTS-HEX-TGT-STR-LEN    PIC S9(9) COMP.
           05  QYWRTS-HEX-RESULTS.
      * Two hexadecimal items.
             10                          PIC X.
               88  QYWRTS-HEX-EQ-HEX VALUE "Y".
             10                          PIC X.
               88  QYWRTS-HEX-NE-HEX VALUE "Y".
             10                          PIC X.
               88  QYWRTS-HEX-GT-HEX VALUE "Y".
             10                          PIC X.
               88  QYWRTS-HEX-LT-HEX VALUE "Y".
             10                          PIC X.
               88  QYWRTS-HEX-GE-HEX VALUE "Y".
             10                          PIC X.
               88  QYWRTS-HEX-LE-HEX VALUE "Y".
      * The hexadecimal item (on the left) against the characters.
             10                          PIC X.
               88  QYWRTS-HEX-EQ-CHA VALUE "Y".
             10                          PIC X.
               88  QYWRTS-HEX-NE-CHA VALUE "Y".
             10                          PIC X.
               88  QYWRTS-HEX-GT-CHA VALUE "Y".
             10                          PIC X.
               88  QYWRTS-HEX-LT-CHA VALUE "Y".
             10                          PIC X.
               88  QYWRTS-HEX-GE-CHA VALUE "Y".
             10                          PIC X.
               88  QYWRTS-HEX-LE-CHA VALUE "Y".
      * The characters (on the left) against the hexadecimal item.
             10                          PIC X.
               88  QYWRTS-CHA-EQ-HEX VALUE "Y".
             10                          PIC X.
               88  QYWRTS-CHA-NE-HEX VALUE "Y".
             10                          PIC X.
               88  QYWRTS-CHA-GT-HEX VALUE "Y".
             10                          PIC X.
               88  QYWRTS-CHA-LT-HEX VALUE "Y".
             10                          PIC X.
               88  QYWRTS-CHA-GE-HEX VALUE "Y".
             10                          PIC X.
               88  QYWRTS-CHA-LE-HEX VALUE "Y".
       01  QYWRTS-HEX-MOVE                PIC S9(9) COMP VALUE 1.
       01  QYWRTS-HEX-COMPRESS-STR        PIC S9(9) COMP VALUE 2.
       01  QYWRTS-HEX-EXPAND-STR          PIC S9(9) COMP VALUE 3.
       01  QYWRTS-HEX-HEX-COMPARE         PIC S9(9) COMP VALUE 4.
       01  QYWRTS-HEX-CHA-COMPARE         PIC S9(9) COMP VALUE 5.
