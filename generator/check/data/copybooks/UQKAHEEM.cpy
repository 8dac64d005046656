      * Test stand-in of the runtime copy member UQKAHEEM: the three
      * message screens (close message and error lists), typed by their
      * uses.
       01  QYWWYP-UQKM01.
           05  QYWATTR                 PIC X(2).
           05  QYWDATA                 PIC X(79).
       01  QYWWYP-UQKM02.
           05  QYWWYP-UQKM02-HEADER  PIC X(4).
           05  PGMERROR.
               10  QYWATTR             PIC X(2).
               10  QYWDATA             PIC X(79).
           05  TIMERROR.
               10  QYWATTR             PIC X(2).
               10  QYWDATA             PIC X(79).
           05  DATERROR.
               10  QYWATTR             PIC X(2).
               10  QYWDATA             PIC X(79).
           05  MSGERROR                OCCURS 19 TIMES.
               10  QYWATTR             PIC X(2).
               10  QYWDATA             PIC X(79).
           05  MSGCONTN.
               10  QYWATTR             PIC X(2).
               10  QYWDATA             PIC X(79).
       01  QYWWYP-UQKM03.
           05  MSGERROR                OCCURS 19 TIMES.
               10  QYWATTR             PIC X(2).
               10  QYWDATA             PIC X(79).
           05  MSGCONTN.
               10  QYWATTR             PIC X(2).
               10  QYWDATA             PIC X(79).
