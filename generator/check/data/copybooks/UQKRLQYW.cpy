      * Test stand-in of the runtime copy member UQKRLQYW: the run's
      * own words, typed by the uses of the written programs.
       01  QYWWORDS.
           05  QYWMNO                  PIC 9(4).
               88  QYWMNO-NO-ERROR VALUE 0.
               88  QYWMNO-ERROR VALUE 1 THRU 9999.
               88  QYWMNO-APP-MSG-FILE VALUE 1 THRU 4999.
               88  QYWMNO-RE-CONVERSE VALUE 9999.
           05  QYWMSG                  PIC X(78).
               88  QYWMSG-SPACES VALUE SPACES.
