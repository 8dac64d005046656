      * Test stand-in of the runtime copy member UQKRHRSC: the names the
      * written programs use, typed by their uses.
