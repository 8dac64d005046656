      * Test stand-in of the runtime copy member UQKAHMGC: the map group
      * control block as an application addresses it, laid out as the
      * mapping services programs write their QYWMGC-PROFILE (which such
      * a program declares itself).
      >>IF QYWMSP IS NOT DEFINED
       01  QYWMGC-PROFILE              BASED.
           05  FILLER                  PIC X(8).
           05  QYWMGC-PGMNAME          PIC X(8).
           05  FILLER                  PIC X(32).
           05  QYWMGC-COB-SYS          PIC X(8).
      >>END-IF
