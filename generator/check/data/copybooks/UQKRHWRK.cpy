      * Test stand-in of the runtime copy member UQKRHWRK: the names the
      * written programs use, typed by their uses.
       01  QYWRHWRK-STAND-IN.
           05  QYWLTERM                PIC X(8).
           05  QYWUSR                  PIC X(8).
           05  QYWUSRID                PIC X(8).
           05  QYWSEGTR                PIC X(8).
           05  QYWSEGTR-SAVE           PIC X(8).
           05  QYWDLPSB                PIC X(8).
           05  QYWDLRST                PIC X(8).
