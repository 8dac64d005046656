      * Test stand-in of the runtime copy member UQKZHTRB: the request
      * block of the statement trace, which a program asked to trace its
      * statements fills with each statement's line before it runs.
      * The runtime turns the trace on; its stand-ins keep it off, so
      * such a program runs as one without the trace.
       01  QYWRTS-STMTTR-REQUEST-BLOCK.
           05  TRACE-REQUEST           PIC S9(4) COMP.
           05  TRACE-EYECATCHER        PIC X(32).
           05  TRACE-STRING            PIC X(110).
       01  QYWRTS-STMTTRACE-SW         PIC X VALUE "N".
           88  QYWRTS-STMTTRACE-ON     VALUE "Y".
