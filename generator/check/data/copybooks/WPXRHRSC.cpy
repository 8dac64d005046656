      * Test stand-in of the midrange runtime copy member WPXRHRSC: the
      * resource schedule table is a chain there, one entry for each
      * called program, each naming the next.
       01  QYWRSC-CONTROL-TABLE        BASED.
           05  QYWRSC-NEXT-PTR         USAGE IS POINTER.
           05  QYWRSC-APPL-NAME        PIC X(10).
           05  FILLER                  PIC X.
               88  QYWRSC-OPEN VALUE "Y".
               88  QYWRSC-CLOSED VALUE "N".
           05  FILLER                  PIC X.
               88  QYWRSC-CALL-MSP VALUE "Y".
