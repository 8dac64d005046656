      * Test stand-in of the runtime copy member UQKRHIOP: the names the
      * written programs use, typed by their uses.
       01  QYWIOP-NLS-INDEP-CTL-BLOCK  PIC X.
