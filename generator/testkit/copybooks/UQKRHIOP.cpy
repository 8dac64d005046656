      * Test stand-in of the runtime copy member UQKRHIOP: the names the
      * written programs use, typed by their uses.
