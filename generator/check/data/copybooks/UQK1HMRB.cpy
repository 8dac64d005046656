      * Test stand-in of the runtime copy member UQK1HMRB: the runtime
      * names the message-driven programs use, typed by their uses.
      * The gateway's blocks are those of UQKAHGWS, which every web
      * transaction includes on every target.
       01  QYWRTS-MESSAGE-FIELDS.
           05  QYWRTS-TASKID           PIC X(8).
           05  QYWRTS-SPA-PTR          USAGE IS POINTER.
           05  QYWRTS-SPA-LEN          PIC S9(9) COMP.
           05  QYWRTS-MARSHALL-IN-UIR  PIC S9(9) COMP.
           05  QYWRTS-MARSHALL-OUT-UIR PIC S9(9) COMP.
           05  FILLER                  PIC X.
             88  QYWRTS-CTL-MODE-NULL VALUE "Y".
           05  FILLER                  PIC X.
             88  QYWRTS-IN-NO-MORE-MSG VALUE "N".
             88  QYWRTS-IN-MAP VALUE "M".
             88  QYWRTS-IN-MSG VALUE "Y".
           05  FILLER                  PIC X.
             88  QYWRTS-TERM-RUN-UNIT VALUE "R".
             88  QYWRTS-TERM-LUW VALUE "L".
           05  FILLER                  PIC X.
             88  QYWRTS-MAP-NOT-SET-DEF VALUE "D".
             88  QYWRTS-MAP-NOT-SET-MOD VALUE "M".
           05  FILLER                  PIC X.
             88  QYWRTS-MAP-SET-DEFINED VALUE "D".
           05  FILLER                  PIC X.
             88  QYWRTS-MAP-SET-MODIFIED VALUE "M".
