      * Test stand-in of the runtime copy member UQKRHWRK: the names the
      * written programs use, typed by their uses.
       01  QYWRHWRK-STAND-IN.
           05  QYWLTERM                PIC X(8).
           05  QYWUSR                  PIC X(8).
           05  QYWUSRID                PIC X(8).
           05  QYWSEGTR                PIC X(8).
           05  QYWSEGTR-SAVE           PIC X(8).
           05  QYWDLPSB                PIC X(8).
      * The restart switch of the hierarchical database, a digit that
      * the storage refresh sets to zero.
           05  QYWDLRST                PIC 9(1).
      * The work fields of the monitor main lines and I/O routines.
           05  QYWCHRWK8               PIC X(8).
           05  QYWBINWK                PIC S9(8) COMP.
           05  QYWPOINTER-PTR          USAGE IS POINTER.
           05  QYWWORK-TDQ-LENGTH      PIC S9(4) COMP.
      * The seconds of a timer wait (QYWWAIT), whole seconds.
           05  QYWWORK-TIMER-SECONDS   PIC S9(9) COMP.
      * The enqueue of a monitor queue's destination.
           05  QYWENQ.
               10  QYWENQ-RESOURCE-NAME PIC X(16).
               10  QYWENQ-QYWDEST      PIC X(8).
