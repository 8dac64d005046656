      * Test stand-in of the runtime copy member UQKAHCVT: the work
      * areas of the data conversion service, which the written programs
      * only copy.
       01  QYWCVT-WORK-AREAS.
           05  QYWCVT-WORK             PIC X(8).
