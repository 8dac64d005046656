      * Test stand-in of the runtime copy member UQKRHDLI: the hierarchical
      * database interface block; the written programs name nothing of it.
