      * Test stand-in of the runtime copy member UQKAHMPI: the print map
      * request interface; the written programs name nothing of it.
