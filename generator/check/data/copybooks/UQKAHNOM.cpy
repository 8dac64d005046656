      * Test stand-in of the runtime copy member UQKAHNOM: the I/O area
      * of a message that carries no map, typed by its uses.
       01  QYWNOMAP-IO-AREA.
           05  QYWNOMAP-HEADER.
               10  QYWNOMAP-LL         PIC S9(4) COMP.
               10  QYWNOMAP-ZZ-BIN     PIC S9(4) COMP.
               10  QYWNOMAP-TRANCODE   PIC X(8).
           05  QYWNOMAP-DATA           PIC X(100).
