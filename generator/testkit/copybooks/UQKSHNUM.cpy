      * Test stand-in of the runtime copy member UQKSHNUM: the request
      * block of the numeric comparison services.
       01  UQKSHNUM-STAND-IN.
           05  QYWRTS-NUM-REQUEST-BLOCK.
             10  QYWRTS-NUM-SVCS-NUM   PIC S9(4) COMP.
             10  QYWRTS-NUM-IN-LEN     PIC S9(4) COMP.
             10  QYWRTS-NUM-OUT-LEN    PIC S9(4) COMP.
             10  QYWRTS-NUM-DECIMAL-PLACES PIC S9(4) COMP.
