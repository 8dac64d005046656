      * Test stand-in of the runtime copy member UQKAHAS2: the 31 bytes
      * ahead of a map variable's data item, at the level of the item
      * that follows them in the variable's group. The condition names
      * that the SET statements and the tests of a map variable use
      * stand on bytes of their own, with values of the stand-in's.
           15  QYWHAST-FNNN            PIC X(4).
           15  QYWHAST-FLEN            PIC S9(4) COMP.
           15  QYWHAST-ALNG            PIC S9(4) COMP.
           15  QYWHAST-MOD-SWITCH      PIC X.
               88  QYWHAST-IS-MODIFIED VALUE "Y".
               88  QYWHAST-MODIFIED    VALUE "Y".
           15  QYWHAST-OUTPUT-STATUS   PIC X.
               88  QYWHAST-OUTPUT-SELECTED VALUE "S".
           15  QYWHAST-FMOD            PIC X.
               88  QYWHAST-SET-MODIFIED VALUE "Y".
               88  QYWHAST-SET-UNMODIFIED VALUE "N".
               88  QYWHAST-MDT-DEFAULT VALUE " ".
           15  QYWHAST-AOUT            PIC X.
           15  QYWHAST-FILL-STATE      PIC X.
               88  QYWHAST-ASTERISK-FILL VALUE "*".
               88  QYWHAST-NO-ASTERISK-FILL VALUE " ".
           15  QYWHAST-BLANK-STATE     PIC X.
               88  QYWHAST-BLANK       VALUE "B".
           15  QYWHAST-ATTR-USE        PIC X.
               88  QYWHAST-USE-ATTR    VALUE "A".
           15  QYWHAST-XATTR-USE       PIC X.
               88  QYWHAST-USE-XATTR   VALUE "X".
               88  QYWHAST-XATTR-ALL-RESET VALUE "R".
           15  QYWHAST-PROTECTION      PIC X.
               88  QYWHAST-SET-PROTECT VALUE "P".
               88  QYWHAST-SET-UNPROTECT VALUE "U".
           15  QYWHAST-SHIFT           PIC X.
               88  QYWHAST-SET-NUMERIC VALUE "N".
               88  QYWHAST-SET-ALPHAMERIC VALUE "A".
           15  QYWHAST-INTENSITY       PIC X.
               88  QYWHAST-BRIGHT-DETECT VALUE "B".
               88  QYWHAST-DARK-NOT-DETECT VALUE "D".
               88  QYWHAST-DISP-NOT-DETECT VALUE "N".
               88  QYWHAST-SET-DEFINED VALUE "S".
               88  QYWHAST-SET-DEFINED-XATTR VALUE "X".
               88  QYWHAST-ATTR-ALL-RESET VALUE "R".
           15  QYWHAST-COLOR           PIC X.
               88  QYWHAST-MONO        VALUE "0".
               88  QYWHAST-BLUE        VALUE "1".
               88  QYWHAST-RED         VALUE "2".
               88  QYWHAST-PINK        VALUE "3".
               88  QYWHAST-GREEN       VALUE "4".
               88  QYWHAST-TURQ        VALUE "5".
               88  QYWHAST-YELLOW      VALUE "6".
               88  QYWHAST-WHITE       VALUE "7".
           15  QYWHAST-HILITE          PIC X.
               88  QYWHAST-NO-HILITE   VALUE "0".
               88  QYWHAST-BLINK       VALUE "1".
               88  QYWHAST-RVIDEO      VALUE "2".
               88  QYWHAST-USCORE      VALUE "3".
           15  FILLER                  PIC X(8).
           15  QYWHAST-ATTR            PIC X.
           15  QYWHAST-OUTLINE         PIC X.
