      * Test stand-in of the runtime copy member UQKAHMPC: the names the
      * written mapping services programs use, typed by their uses.
       01  QYWCALLER                   PIC X(8).
