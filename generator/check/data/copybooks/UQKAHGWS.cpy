      * Test stand-in of the runtime copy member UQKAHGWS: the gateway
      * work area a web transaction receives. Its blocks' layouts are
      * the based groups of UQK1HMRB, which every message-driven
      * program includes; the area itself is not named by the programs.
       01  QYWWNQ-GWS-WORK-AREA        PIC X.
