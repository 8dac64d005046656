      * Test stand-in of the runtime copy member UQK2HERR: the names the
      * written programs use, typed by their uses.
