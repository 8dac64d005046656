      * Test stand-in of the runtime copy member UQKRDTWK: the date work
      * areas. A date edit of a map field builds the date in the work
      * mask, at most ten characters, before it moves it to the field.
       01  QYWDTW-WORK.
           05  QYWDTW-WORK-MASK        PIC X(10).
      * The monitor's clock, which a transaction monitor formats.
           05  QYWDTW-TIME             PIC S9(15) COMP-3.
      * Today as a Julian date. The system gives the two-digit year and
      * the day of the year (YYDDD) into QYWDAY; the date sections put
      * the century before it, so that QYWDAYL reads CCYYDDD.
       01  QYWDAY-VALUE.
           05  QYWDAYL                 PIC 9(7).
           05  QYWDAY-SHORT REDEFINES QYWDAYL.
               10  QYWDAY-CC           PIC 9(2).
               10  QYWDAY              PIC 9(5).
           05  QYWDAY-PARTS REDEFINES QYWDAYL.
               10  QYWDAY-YYYY         PIC 9(4).
               10  QYWDAY-DDD          PIC 9(3).
           05  QYWDAY-YEAR REDEFINES QYWDAYL.
               10  FILLER              PIC 9(2).
               10  QYWDAY-YY           PIC 9(2).
               10  FILLER              PIC 9(3).
      * Today in the system's long Julian date format.
       01  QYWDAYLC                    PIC X(8).
      * Today as a Gregorian date: YYMMDD into QYWDTE, the century
      * before it, so that QYWDTEL reads CCYYMMDD.
       01  QYWDTE-VALUE.
           05  QYWDTEL                 PIC 9(8).
           05  QYWDTE-SHORT REDEFINES QYWDTEL.
               10  QYWDTE-CC           PIC 9(2).
               10  QYWDTE              PIC 9(6).
           05  QYWDTE-PARTS REDEFINES QYWDTEL.
               10  QYWDTE-YYYY         PIC 9(4).
               10  QYWDTE-MM           PIC 9(2).
               10  QYWDTE-DD           PIC 9(2).
           05  QYWDTE-YEAR REDEFINES QYWDTEL.
               10  FILLER              PIC 9(2).
               10  QYWDTE-YY           PIC 9(2).
               10  FILLER              PIC 9(4).
      * Today in the system's long Gregorian date format.
       01  QYWDTELC                    PIC X(10).
      * The time of day: the system's HHMMSShh, of which the hours,
      * minutes and seconds are moved into QYWTIM with a blank between
      * each two, the blanks then made colons (HH:MM:SS).
       01  QYWTIMWK.
           05  QYWTIMWK-HHMMSS         PIC 9(6).
           05  FILLER                  PIC 9(2).
       01  QYWTIM                      PIC 99B99B99.
