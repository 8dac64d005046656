      * Test stand-in of the runtime copy member UQKALMSR: the request
      * block of the map services as a mapping services program
      * receives it, typed by the uses of the written programs.
       01  QYWMSR-REQUEST-BLOCK.
           05  QYWMSR-RTS-CB-PTR       USAGE IS POINTER.
           05  QYWMSR-FUNCTION-ID      PIC X.
           05  QYWMSR-EXT-DATA-PTR     USAGE IS POINTER.
           05  FILLER                  PIC X.
               88  QYWMSR-SET VALUE "S".
               88  QYWMSR-SET-CLEAR VALUE "C".
               88  QYWMSR-SET-EMPTY VALUE "E".
               88  QYWMSR-SET-PAGE VALUE "P".
               88  QYWMSR-NO-SET-PAGE VALUE "N".
           05  FILLER                  PIC X.
               88  QYWMSR-IDENTIFY-MSP VALUE "I".
               88  QYWMSR-CLOSE-ALL-PRT-MAPS VALUE "A".
               88  QYWMSR-NKAU-RELEASE VALUE "K".
               88  QYWMSR-ALL-RELEASE VALUE "R".
               88  QYWMSR-REBUILD-BUFFER VALUE "B".
               88  QYWMSR-TERMINATE VALUE "T".
           05  FILLER                  PIC X.
               88  QYWMSR-RTS-TYPE-EXT VALUE "E".
               88  QYWMSR-RTS-TYPE-TOVA VALUE "T".
      * The destination and the print options, as the applications
      * see them.
           COPY UQKAHMSR.
