      * Test stand-in of the runtime copy member UQKRHCOF: the online
      * control fields of a message-driven main program (a web
      * transaction writes the same fields itself), typed by their uses.
       01  QYWCTL-ONLINE-FIELDS.
           05  QYWCTL-GET-FUNC         PIC X(4).
           05  QYWCTL-QYWAID           PIC 9(2).
           05  QYWCTL-INDEX            PIC S9(4) COMP.
           05  QYWCTL-SSM-STATUS-N     PIC S9(4) COMP.
           05  QYWCTL-SSM-STATUS-TABLE.
               10  QYWCTL-SSM-STATUS-ENTRY PIC X OCCURS 32 TIMES
                                       INDEXED BY QYWCTL-SSM-SUB.
           05  QYWCTL-WORK-PCB-NUM     PIC S9(9) COMP.
           05  QYWCTL-MAP-AREA-LEN     PIC S9(9) COMP.
           05  QYWCTL-BYPASS-DATA      PIC X(6).
           05  QYWCTL-WYP-MOD-NAME     PIC X(8).
           05  QYWCTL-MSG-PASS.
               10  QYWCTL-MSG-PASS-AREA.
                   15  QYWCTL-MSG-PASS-LL PIC S9(4) COMP.
                   15  QYWCTL-MSG-PASS-DATA PIC X(255).
               10  QYWCTL-MSG-PASS-OVERLAY REDEFINES
                   QYWCTL-MSG-PASS-AREA.
                   15  FILLER          PIC X(1).
                   15  QYWCTL-MSG-PASS-CALL PIC X(256).
           05  QYWCTL-ERR-PTR          USAGE IS POINTER.
           05  QYWCTL-ERR-TEST-PTR     USAGE IS POINTER.
           05  QYWCTL-ERR-MSG-CNT      PIC S9(4) COMP.
           05  QYWCTL-ERR-BLANK-FILL-SW PIC X(1).
             88  QYWCTL-ERR-BLANK-FILL VALUE "Y".
             88  QYWCTL-ERR-NO-BLANK-FILL VALUE "N".
           05  QYWCTL-CONTINUE-MESSAGE PIC X(80).
           05  QYWCTL-DUMMY-FILE-CONTROL.
               10  FILLER              PIC X(41).
               10  QYWCTL-DUMMY-DEST   PIC X(8).
               10  FILLER              PIC X(20).
           05  QYWCTL-DUMMY-LEN        PIC S9(9) COMP.
           05  QYWCTL-DUMMY-AREA       PIC X(1).
