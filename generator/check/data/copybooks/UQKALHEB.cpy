      * Test stand-in of the runtime copy member UQKALHEB: the map as a
      * mapping services program receives it, typed by the uses of the
      * written programs.
       01  QYWHEB-MAP.
           05  QYWHEB-NAME             PIC X(8).
           05  QYWHEB-GROUP            PIC X(6).
           05  FILLER                  PIC X.
               88  QYWHEB-SET-CLEARED VALUE "Y".
           05  FILLER                  PIC X.
               88  QYWHEB-NOT-SET-PAGE VALUE "N".
           05  FILLER                  PIC X.
               88  QYWHEB-NOT-MODIFIED VALUE "N".
           05  FILLER                  PIC X.
               88  QYWHEB-ALARM-RESET VALUE "N".
           05  FILLER                  PIC X.
               88  QYWHEB-EDIT-NOT-DONE VALUE "N".
           05  QYWHEB-RSVD             PIC X(77).
