      * Test stand-in of the runtime copy member UQKRHAPP: the
      * application profile as a mapping services program addresses
      * it, laid out as the generated applications write their
      * QYWAPP-PROFILE; the fields such a program does not name are
      * FILLER of their sizes.
       01  QYWAPP-PROFILE.
           05  FILLER                  PIC X(8).
           05  QYWAPP-APPL-NAME        PIC X(8).
           05  FILLER                  PIC X(16).
           05  FILLER                  USAGE IS POINTER.
           05  FILLER                  PIC X(16).
           05  FILLER                  PIC X(8).
           05  FILLER                  USAGE IS POINTER.
           05  QYWAPP-QYW-WORDS-PTR    USAGE IS POINTER.
           05  FILLER                  USAGE IS POINTER.
           05  FILLER                  USAGE IS POINTER.
           05  QYWAPP-MSP-IDENT-PTR    USAGE IS POINTER.
           05  FILLER                  PIC S9(9) COMP.
           05  FILLER                  PIC S9(9) COMP.
           05  FILLER                  USAGE IS POINTER.
           05  FILLER                  PIC S9(9) COMP.
           05  FILLER                  USAGE IS POINTER.
           05  FILLER                  USAGE IS POINTER.
           05  FILLER                  PIC X(8).
           05  FILLER                  PIC S9(4) COMP.
           05  FILLER                  PIC S9(4) COMP.
           05  FILLER                  PIC S9(4) COMP.
           05  FILLER                  PIC X(8).
           05  FILLER                  PIC X(1).
           05  QYWAPP-MSP-PROGRAM      PIC X(8).
           05  FILLER                  PIC X(8).
           05  FILLER                  PIC X(8).
           05  FILLER                  PIC X(2).
           05  FILLER                  PIC X(10).
           05  QYWAPP-MSG-FILE-ID      PIC X(4).
           05  FILLER                  PIC X(7).
           05  FILLER                  PIC X(3).
           05  FILLER                  PIC X(3).
           05  FILLER                  PIC X(5).
           05  FILLER                  PIC X(1).
           05  FILLER                  PIC X(2).
           05  FILLER                  USAGE IS POINTER.
           05  FILLER                  PIC S9(9) COMP.
           05  FILLER                  PIC X(8).
           05  FILLER                  PIC X(6).
           05  FILLER                  PIC S9(4) COMP.
           05  FILLER                  PIC S9(9) COMP.
           05  FILLER                  USAGE IS POINTER.
           05  FILLER                  PIC S9(9) COMP.
           05  FILLER                  PIC S9(9) COMP.
           05  FILLER                  USAGE IS POINTER.
           05  FILLER                  USAGE IS POINTER.
           05  FILLER                  PIC X(8).
           05  FILLER                  PIC S9(9) COMP.
           05  FILLER                  USAGE IS POINTER.
           05  FILLER                  USAGE IS POINTER.
           05  FILLER                  USAGE IS POINTER.
           05  FILLER                  USAGE IS POINTER.
           05  FILLER                  USAGE IS POINTER.
           05  FILLER                  PIC S9(9) COMP.
           05  FILLER                  PIC X(8).
           05  QYWAPP-QYWDESTP.
               10  QYWAPP-QYWDESTP-FLD PIC X(65).
           05  QYWAPP-OPEN-NEW-DESTP   PIC X(1).
           05  QYWAPP-QYWDESTP-DIFF    PIC X(1).
