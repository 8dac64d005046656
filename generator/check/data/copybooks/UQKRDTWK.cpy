      * Test stand-in of the runtime copy member UQKRDTWK: the date work
      * areas. A date edit of a map field builds the date in the work
      * mask, at most ten characters, before it moves it to the field.
       01  QYWDTW-WORK.
           05  QYWDTW-WORK-MASK        PIC X(10).
