      * Test stand-in of the runtime copy member UQKAHGWS: the gateway
      * work area a web transaction receives, on every target, with the
      * gateway blocks its user-interface records are marshalled
      * through (based: the programs address them) and the runtime
      * fields that lead to them.
       01  QYWWNQ-GWS-WORK-AREA.
           05  QYWRTS-GWS-OUT-PTR      USAGE IS POINTER.
           05  QYWRTS-SEND-END-UI      PIC S9(9) COMP.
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
