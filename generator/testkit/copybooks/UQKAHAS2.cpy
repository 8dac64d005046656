      * Test stand-in of the runtime copy member UQKAHAS2: the content of
      * a map variable's attribute area. Nothing names its fields yet.
           05  FILLER                  PIC X(4).
