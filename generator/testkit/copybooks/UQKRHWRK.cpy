      * Test stand-in of the runtime copy member UQKRHWRK: the names the
      * written programs use, typed by their uses.
