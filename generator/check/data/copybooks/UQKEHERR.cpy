      * Test stand-in of the runtime copy member UQKEHERR: the names the
      * written programs use, typed by their uses.
