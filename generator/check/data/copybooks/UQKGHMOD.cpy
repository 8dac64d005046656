      * Test stand-in of the runtime copy member UQKGHMOD (the check
      * digit services of QYWC10, QYWC11, QYWG10 and QYWG11). The
      * run-time stand-ins find the block by its first eight bytes. The
      * digit string is the call's third parameter: its first
      * QYWRTS-MOD-DIG-STR-LEN characters, the last of them the check
      * digit. QYWRTS-MOD-RC answers 0 (the check digit is right, or
      * was put in place), 1 (it is wrong; for a modulus 11 digit string
      * whose check would be 10, no digit can be put in place) or 2 (no
      * digit string: a character that is no digit, fewer than two
      * characters, or more than the field holds).
       01  QYWRTS-MOD-REQUEST-BLOCK.
           05  QYWRTS-MOD-BLOCK-ID     PIC X(8) VALUE "UQKGHMOD".
           05  QYWRTS-MOD-SVCS-NUM     PIC S9(4) COMP.
           05  QYWRTS-MOD-DIG-STR-LEN  PIC S9(4) COMP.
           05  QYWRTS-MOD-RC           PIC S9(4) COMP.
       01  QYWRTS-VALIDATE-10          PIC S9(4) COMP VALUE 1.
       01  QYWRTS-VALIDATE-11          PIC S9(4) COMP VALUE 2.
       01  QYWRTS-GENERATE-10          PIC S9(4) COMP VALUE 3.
       01  QYWRTS-GENERATE-11          PIC S9(4) COMP VALUE 4.
