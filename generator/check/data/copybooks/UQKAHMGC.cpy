      * Test stand-in of the runtime copy member UQKAHMGC: the names the
      * written programs use, typed by their uses.
