      * Test stand-in of the runtime copy member UQKSHHEX: the hexadecimal
      * conversion service; the written programs name nothing of it.
