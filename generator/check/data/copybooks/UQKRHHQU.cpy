      * Test stand-in of the runtime copy member UQKRHHQU: the function
      * codes of the database interface calls.
       01  QYWHQU-FUNCTIONS.
           05  QYWHQU-GU               PIC X(4) VALUE "GU  ".
           05  QYWHQU-GHU              PIC X(4) VALUE "GHU ".
           05  QYWHQU-GN               PIC X(4) VALUE "GN  ".
           05  QYWHQU-GHN              PIC X(4) VALUE "GHN ".
           05  QYWHQU-GNP              PIC X(4) VALUE "GNP ".
           05  QYWHQU-GHNP             PIC X(4) VALUE "GHNP".
           05  QYWHQU-ISRT             PIC X(4) VALUE "ISRT".
           05  QYWHQU-DLET             PIC X(4) VALUE "DLET".
           05  QYWHQU-REPL             PIC X(4) VALUE "REPL".
           05  QYWHQU-CHNG             PIC X(4) VALUE "CHNG".
           05  QYWHQU-PURG             PIC X(4) VALUE "PURG".
           05  QYWHQU-OPEN             PIC X(4) VALUE "OPEN".
           05  QYWHQU-CLSE             PIC X(4) VALUE "CLSE".
           05  QYWHQU-CHKP             PIC X(4) VALUE "CHKP".
           05  QYWHQU-ROLB             PIC X(4) VALUE "ROLB".
           05  QYWHQU-LOG              PIC X(4) VALUE "LOG ".
           05  QYWHQU-FLD              PIC X(4) VALUE "FLD ".
           05  QYWHQU-POS              PIC X(4) VALUE "POS ".
           05  QYWHQU-WORK             PIC X(4).
      * The roll-back call of a message-driven program's error end.
       01  QYWHQU-MESSAGE-FUNCTIONS.
           05  QYWHQU-ROLL             PIC X(4) VALUE "ROLL".
