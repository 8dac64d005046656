      * Test stand-in of the runtime copy member UQKRHMEM: the names the
      * written programs use, typed by their uses.
       01  UQKRHMEM-STAND-IN.
           05  QYWRTS-MEM-REQUEST-BLOCK PIC X.
           05  QYWRTS-MEM-BYTES        PIC S9(9) COMP.
           05  QYWRTS-MEM-SVCS-NUM     PIC S9(9) COMP.
           05  QYWRTS-GETMEM           PIC S9(9) COMP.
           05  QYWRTS-FREEMEM          PIC S9(9) COMP.
