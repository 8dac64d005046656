      * Test stand-in of the runtime copy member UQKRHMNE: the names the
      * written programs use, typed by their uses.
