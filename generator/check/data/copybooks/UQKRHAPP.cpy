      * Test stand-in of the runtime copy member UQKRHAPP: the
      * application profile as a mapping services program addresses
      * it, typed by the uses of the written programs.
       01  QYWAPP-PROFILE.
           05  QYWAPP-APPL-NAME        PIC X(8).
           05  QYWAPP-MSP-PROGRAM      PIC X(8).
           05  QYWAPP-MSP-IDENT-PTR    USAGE IS POINTER.
           05  QYWAPP-QYW-WORDS-PTR    USAGE IS POINTER.
           05  QYWAPP-MSG-FILE-ID      PIC X(8).
           05  QYWAPP-QYWDESTP-DIFF    PIC X.
           05  QYWAPP-QYWDESTP-FLD     PIC X(10).
           05  QYWAPP-OPEN-NEW-DESTP   PIC X(1).
