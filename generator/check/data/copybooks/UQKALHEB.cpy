      * Test stand-in of the runtime copy member UQKALHEB: the map as a
      * mapping services program receives it, laid out as the generated
      * applications write the header of a map area (QYWMP-map); the
      * fields such a program does not name are FILLER of their sizes.
       01  QYWHEB-MAP.
           05  FILLER                  PIC X(8).
           05  FILLER                  PIC S9(9) COMP.
           05  QYWHEB-NAME             PIC X(8).
           05  QYWHEB-GROUP            PIC X(6).
           05  FILLER                  PIC X(32).
           05  FILLER                  PIC S9(4) COMP.
           05  FILLER                  PIC X(32).
           05  FILLER                  PIC S9(4) COMP.
           05  FILLER                  PIC X.
           05  FILLER                  PIC X.
               88  QYWHEB-NOT-MODIFIED VALUE "N".
           05  FILLER                  PIC X.
               88  QYWHEB-ALARM-RESET VALUE "N".
           05  FILLER                  PIC X.
               88  QYWHEB-SET-CLEARED VALUE "Y".
           05  FILLER                  PIC X.
               88  QYWHEB-NOT-SET-PAGE VALUE "N".
           05  FILLER                  PIC X.
               88  QYWHEB-EDIT-NOT-DONE VALUE "N".
           05  QYWHEB-RSVD             PIC X(4).
