      * Test stand-in of the runtime copy member UQKRDTWK: the date work
      * areas; the written programs name nothing of it.
