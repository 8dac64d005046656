      * Test stand-in of the runtime copy member UQKAHMSR: the request
      * block of the map services as an application sends it. A mapping
      * services program receives it in its linkage section instead
      * (UQKALMSR), and so is compiled with QYWMSP defined.
      >>IF QYWMSP IS NOT DEFINED
       01  QYWMSR-REQUEST-BLOCK.
           COPY QYWMSRBD.
      >>END-IF
