      * Test stand-in of the runtime copy member UQKRHMEM: the names the
      * written programs use, typed by their uses.
