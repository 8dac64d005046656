      * Test stand-in of the runtime copy member UQKTHSSM: the segment
      * status of the map I/O area and its fill option, typed by their
      * uses.
       01  QYWSSM-MAP-FIELDS.
           05  QYWMAP-SSM-STATUS-ATTR  PIC X(2).
           05  QYWMAP-SSM-STATUS       PIC X.
           05  FILLER                  PIC X.
             88  QYWMAP-SSM-FILL-CHAR VALUE "Y".
           05  FILLER                  PIC X.
             88  QYWRTS-SSM-TRUNCATE-NO-FILL VALUE "Y".
