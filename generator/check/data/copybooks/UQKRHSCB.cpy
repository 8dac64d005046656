      * Test stand-in of the runtime copy member UQKRHSCB: the names the
      * written programs use, typed by their uses.
