      * Test stand-in of the runtime copy member UQKRHRSC: the resource
      * schedule table of the called programs, reached through a
      * pointer, typed by the uses of the written programs.
       01  QYWRSC-CONTROL-TABLE        BASED.
           05  QYWRSC-CNT              PIC S9(9) COMP.
           05  QYWRSC-ENTRY            OCCURS 9.
             10  FILLER                PIC X.
               88  QYWRSC-OPEN VALUE "Y".
             10  QYWRSC-CALL-PARM-FORM PIC X.
             10  QYWRSC-CALL-LINK-TYPE PIC X.
             10  QYWRSC-APPL-ID        PIC X(8).
