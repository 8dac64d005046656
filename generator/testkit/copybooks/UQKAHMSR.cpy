      * Test stand-in of the runtime copy member UQKAHMSR: the names the
      * written programs use, typed by their uses.
