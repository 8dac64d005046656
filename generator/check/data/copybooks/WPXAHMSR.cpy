      * Test stand-in of the midrange runtime copy member WPXAHMSR: on
      * that target a mapping services program copies it where the
      * other targets copy UQKALMSR, and an application where they copy
      * UQKAHMSR.
      >>IF QYWMSP IS DEFINED
           COPY UQKALMSR.
      >>ELSE
           COPY UQKAHMSR.
      >>END-IF
