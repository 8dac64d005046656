      * Test stand-in of the runtime copy member UQKRHRTS: the names the
      * written programs use, typed by their uses.
       01  UQKRHRTS-STAND-IN.
           05  QYWRTS-CONTROL-BLOCK    PIC X.
           05  QYWRTS-REQUEST-BLOCK    PIC X.
           05  QYWRTS-ERROR-REQUEST-BLOCK PIC X.
           05  QYWRTS-PRC-NAME         PIC X.
           05  QYWRTS-SVCS-NUM         PIC X.
           05  QYWRTS-CONNECT          PIC X.
           05  QYWRTS-ERROR-NUM        PIC S9(9) COMP.
           05  QYWRTS-MEM-LOCATION     USAGE IS POINTER.
           05  QYWRTS-MEM-HANDLE       PIC X.
           05  FILLER                  PIC X.
             88  QYWRTS-TERMINATE VALUE "Y".
