      * Test stand-in of the runtime copy member UQKRHIOE: the names the
      * written programs use, typed by their uses. The block holds the
      * system date formats in force: their texts, and for each the
      * place of every date part and separator (the first position 1).
      * The run-time stand-ins fill it as this layout says.
       01  QYWIOE-NLS-DEP-CTL-BLOCK.
           05  QYWIOE-SYSGREGRN-SHORT  PIC X(8).
           05  QYWIOE-SYSGREGRN-LONG   PIC X(10).
           05  QYWIOE-SYSJULIAN-SHORT  PIC X(6).
           05  QYWIOE-SYSJULIAN-LONG   PIC X(8).
           05  QYWIOE-SYSGREGRS-YY-OFF PIC S9(4) COMP.
           05  QYWIOE-SYSGREGRS-MM-OFF PIC S9(4) COMP.
           05  QYWIOE-SYSGREGRS-DD-OFF PIC S9(4) COMP.
           05  QYWIOE-SYSGREGRS-S1-OFF PIC S9(4) COMP.
           05  QYWIOE-SYSGREGRS-S2-OFF PIC S9(4) COMP.
           05  QYWIOE-SYSGREGRL-YYYY-OFF PIC S9(4) COMP.
           05  QYWIOE-SYSGREGRL-MM-OFF PIC S9(4) COMP.
           05  QYWIOE-SYSGREGRL-DD-OFF PIC S9(4) COMP.
           05  QYWIOE-SYSGREGRL-S1-OFF PIC S9(4) COMP.
           05  QYWIOE-SYSGREGRL-S2-OFF PIC S9(4) COMP.
           05  QYWIOE-SYSJULS-YY-OFF   PIC S9(4) COMP.
           05  QYWIOE-SYSJULS-DDD-OFF  PIC S9(4) COMP.
           05  QYWIOE-SYSJULS-SEP-OFF  PIC S9(4) COMP.
           05  QYWIOE-SYSJULL-YYYY-OFF PIC S9(4) COMP.
           05  QYWIOE-SYSJULL-DDD-OFF  PIC S9(4) COMP.
           05  QYWIOE-SYSJULL-SEP-OFF  PIC S9(4) COMP.
