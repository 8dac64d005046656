      * Test stand-in of the runtime copy member UQKMHMSG: the message
      * formatting request and the error data the message-driven
      * programs send, typed by their uses.
       01  QYWRTS-MSG-REQUEST-BLOCK.
           05  QYWRTS-MSG-SVCS-NUM     PIC S9(9) COMP.
           05  QYWRTS-MSG-NUM          PIC S9(9) COMP.
           05  QYWRTS-MSG-WIDTH        PIC S9(9) COMP.
           05  QYWRTS-MSG-BUF-LENGTH   PIC S9(9) COMP.
           05  QYWRTS-MSG-FILE-ID      PIC X(8).
           05  QYWRTS-MSG-LINES        PIC S9(9) COMP.
           05  QYWRTS-MSG-INCL-ID      PIC X.
             88  QYWRTS-MSG-INCLUDE-ID VALUE "Y".
             88  QYWRTS-MSG-OMIT-ID VALUE "N".
           05  FILLER                  PIC X.
             88  QYWRTS-MSG-RETURN-ON-ERROR VALUE "R".
             88  QYWRTS-MSG-TERM-ON-ERROR VALUE "T".
       01  QYWRTS-MSG-FIELDS.
           05  QYWRTS-FORMAT-MSG       PIC S9(9) COMP.
           05  QYWRTS-ERR-DATA-PTR     USAGE IS POINTER.
           05  QYWRTS-MSGQ-IO-ADDRESS  USAGE IS POINTER.
           05  QYWRTS-MSGQ-IO-LENGTH   PIC S9(9) COMP.
           05  QYWRTS-LAST-ERR-PGM     PIC X(8).
           05  QYWRTS-LAST-ERR-DATE    PIC X(8).
           05  QYWRTS-LAST-ERR-TIME    PIC X(8).
