      * Test stand-in of the runtime copy member UQK1HMRB: the runtime
      * names the message-driven programs use, typed by their uses,
      * and the gateway blocks that the user-interface records are
      * marshalled through (based: the programs address them).
       01  QYWRTS-MESSAGE-FIELDS.
           05  QYWRTS-TASKID           PIC X(8).
           05  QYWRTS-SPA-PTR          USAGE IS POINTER.
           05  QYWRTS-SPA-LEN          PIC S9(9) COMP.
           05  QYWRTS-GWS-OUT-PTR      USAGE IS POINTER.
           05  QYWRTS-MARSHALL-IN-UIR  PIC S9(9) COMP.
           05  QYWRTS-MARSHALL-OUT-UIR PIC S9(9) COMP.
           05  QYWRTS-SEND-END-UI      PIC S9(9) COMP.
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
       01  QYWWNQ-GWS-IN-BLOCK         BASED.
           05  QYWWNQ-GWS-IN-HEADER.
               10  QYWWNQ-GWS-IN-PROG-NAME PIC X(8).
               10  QYWWNQ-GWS-IN-SESSION-ID PIC X(8).
               10  QYWWNQ-GWS-IN-USER-KEY PIC X(8).
               10  QYWWNQ-GWS-IN-BEAN-NAME PIC X(32).
               10  QYWWNQ-GWS-IN-SSM-BYTE PIC X.
           05  QYWWNQ-GWS-IN-DATA      PIC X(100).
       01  QYWWNQ-GWS-OUT-BLOCK        BASED.
           05  QYWWNQ-GWS-OUT-BLOCK-LENGTH PIC S9(9) COMP.
           05  QYWWNQ-GWS-OUT-HEADER.
               10  QYWWNQ-GWS-OUT-TRANS-NAME PIC X(8).
               10  QYWWNQ-GWS-OUT-BEAN-NAME PIC X(32).
               10  QYWWNQ-GWS-OUT-BEAN-HASH-CD PIC X(8).
               10  QYWWNQ-GWS-OUT-QYWAID-CODE PIC X(2).
               10  QYWWNQ-GWS-OUT-BYPASS-EDIT PIC X.
               10  QYWWNQ-GWS-OUT-SSM-BYTE PIC X.
               10  QYWWNQ-GWS-OUT-COMMAREA-LN PIC S9(9) COMP.
               10  QYWWNQ-GWS-OUT-DATA-AREA-LN PIC S9(9) COMP.
           05  QYWWNQ-GWS-OUT-DATA     PIC X(100).
