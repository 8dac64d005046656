      * Test stand-in of the runtime copy member UQKAHMPI: the output
      * message area of a print map, addressed through the runtime's
      * message I/O pointer; each print map's view redefines it.
       01  QYWPRTMAP-IO-AREA.
           05  QYWPRTMAP-HEADER.
             10  QYWPRTMAP-LL          PIC S9(4) COMP.
             10  QYWPRTMAP-ZZ          PIC X(2).
             10  QYWPRTMAP-MOD-MAP     PIC X(8).
             10  QYWPRTMAP-SCA         PIC X(2).
           05  QYWPRTMAP-DATA          PIC X(32000).
