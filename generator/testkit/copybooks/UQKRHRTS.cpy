      * Test stand-in of the runtime copy member UQKRHRTS: the names the
      * written programs use, typed by their uses.
       01  UQKRHRTS-STAND-IN.
           05  QYWRTS-PRC-NAME         PIC X.
           05  FILLER                  PIC X.
             88  QYWRTS-TERMINATE VALUE "Y".
