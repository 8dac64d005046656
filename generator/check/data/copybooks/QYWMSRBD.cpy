      * Test stand-in body of the map services' request block: the one
      * layout that the applications (UQKAHMSR) and the mapping services
      * programs (UQKALMSR) pass between them. The function requested
      * is one byte; the set, page, runtime and destination states are
      * bytes of their own.
           05  QYWMSR-RTS-CB-PTR       USAGE IS POINTER.
           05  QYWMSR-FUNCTION-ID      PIC X.
               88  QYWMSR-IDENTIFY-MSP VALUE "I".
               88  QYWMSR-CLOSE-ALL-PRT-MAPS VALUE "A".
               88  QYWMSR-NKAU-RELEASE VALUE "K".
               88  QYWMSR-ALL-RELEASE VALUE "R".
               88  QYWMSR-REBUILD-BUFFER VALUE "B".
               88  QYWMSR-TERMINATE VALUE "T".
               88  QYWMSR-FORMAT-PRINT VALUE "P".
               88  QYWMSR-CLOSE-MAP VALUE "C".
               88  QYWMSR-SET-CLEAR VALUE "L".
               88  QYWMSR-SET-EMPTY VALUE "E".
           05  QYWMSR-EXT-DATA-PTR     USAGE IS POINTER.
           05  FILLER                  PIC X.
               88  QYWMSR-SET VALUE "S".
           05  FILLER                  PIC X.
               88  QYWMSR-SET-PAGE VALUE "P".
               88  QYWMSR-NO-SET-PAGE VALUE "N".
           05  FILLER                  PIC X.
               88  QYWMSR-RTS-TYPE-EXT VALUE "E".
               88  QYWMSR-RTS-TYPE-TOVA VALUE "T".
           05  QYWMSR-DEST-PCB         USAGE IS POINTER.
           05  QYWMSR-DEST-PCB-NUM     PIC S9(9) COMP.
           05  QYWMSR-DEST-NAME        PIC X(8).
           05  QYWMSR-QYWDESTP-NAME    PIC X(65).
           05  FILLER                  PIC X.
               88  QYWMSR-USE-TD-QUEUE VALUE "T".
               88  QYWMSR-USE-MSG-QUEUE VALUE "M".
               88  QYWMSR-USE-SEQ-FILE VALUE "S".
               88  QYWMSR-USE-PLUD-FILE VALUE "P".
               88  QYWMSR-USE-DYNAMIC-SEQ VALUE "D".
               88  QYWMSR-USE-HZB-SPOOL VALUE "H".
