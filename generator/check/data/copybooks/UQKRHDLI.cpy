      * Test stand-in of the runtime copy member UQKRHDLI: the function
      * codes of the database interface calls that a mapping services
      * program makes on the message queue.
       01  QYWHQU-MSP-FUNCTIONS.
           05  QYWHQU-ISRT             PIC X(4) VALUE "ISRT".
           05  QYWHQU-CHNG             PIC X(4) VALUE "CHNG".
           05  QYWHQU-PURG             PIC X(4) VALUE "PURG".
           05  QYWHQU-OPEN             PIC X(4) VALUE "OPEN".
           05  QYWHQU-CLSE             PIC X(4) VALUE "CLSE".
