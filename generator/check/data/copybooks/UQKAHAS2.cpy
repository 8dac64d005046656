      * Test stand-in of the runtime copy member UQKAHAS2: the 31 bytes
      * ahead of a map variable's data item, at the level of the item
      * that follows them in the variable's group.
           15  QYWHAST-FNNN            PIC X(4).
           15  QYWHAST-FLEN            PIC S9(4) COMP.
           15  QYWHAST-ALNG            PIC S9(4) COMP.
           15  QYWHAST-MOD-SWITCH      PIC X.
               88  QYWHAST-IS-MODIFIED VALUE "Y".
               88  QYWHAST-MODIFIED    VALUE "Y".
           15  QYWHAST-OUTPUT-STATUS   PIC X.
               88  QYWHAST-OUTPUT-SELECTED VALUE "S".
           15  QYWHAST-FMOD            PIC X.
           15  QYWHAST-AOUT            PIC X.
           15  QYWHAST-ASTERISK-FILL   PIC X.
           15  FILLER                  PIC X(16).
           15  QYWHAST-ATTR            PIC X.
           15  QYWHAST-OUTLINE         PIC X.
