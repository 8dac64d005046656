      * Test stand-in of the runtime copy member UQKSHFLD (the fold
      * service): the names the written programs use, typed by their uses.
