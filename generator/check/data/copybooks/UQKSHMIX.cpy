      * Test stand-in of the runtime copy member UQKSHMIX: the content of
      * the mixed-string service area. Nothing names its fields yet.
       01  QYWSHMIX-STAND-IN           PIC X(4).
