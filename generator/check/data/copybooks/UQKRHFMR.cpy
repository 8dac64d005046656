      * Test stand-in of the runtime copy member UQKRHFMR: the names the
      * written programs use, typed by their uses.
       01  QYWRHFMR-STAND-IN.
           05  QYWRTS-FMR-REQUEST-BLOCK PIC X.
           05  QYWRTS-FMR-SVCS-NUM     PIC X.
           05  QYWRTS-DISPLAY-SVC-SEND PIC X.
           05  FILLER                  PIC X.
               88  QYWRTS-FMR-SEND-ERASE VALUE "E".
