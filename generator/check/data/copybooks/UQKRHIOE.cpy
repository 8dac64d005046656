      * Test stand-in of the runtime copy member UQKRHIOE: the names the
      * written programs use, typed by their uses.
       01  QYWIOE-NLS-DEP-CTL-BLOCK    PIC X.
