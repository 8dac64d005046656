      * Test stand-in of the runtime copy member UQKSHSQI: the SQL
      * request blocks. The item request starts with the name of the
      * member, so that the run-time stand-ins know it, and the two
      * requests are numbered as they serve them.
       01  UQKSHSQI-STAND-IN.
           05  QYWRTS-SQI-REQUEST-BLOCK.
             10  FILLER                PIC X(8) VALUE "UQKSHSQI".
             10  QYWRTS-SQI-CHARS      PIC S9(9) COMP.
             10  QYWRTS-SQI-TYPE       PIC X.
             10  QYWRTS-SQI-SVCS-NUM   PIC S9(4) COMP.
           05  QYWRTS-LEN-SQL-ITEM     PIC S9(4) COMP VALUE 1.
           05  QYWRTS-PAD-SQL-ITEM     PIC S9(4) COMP VALUE 2.
