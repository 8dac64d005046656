      * Test stand-in of the runtime copy member UQKRHRRB: the names the
      * written programs use, typed by their uses.
