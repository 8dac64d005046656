      * Test stand-in of the runtime copy member UQKALMSR: the request
      * block of the map services as a mapping services program
      * receives it, laid out as the applications send it.
       01  QYWMSR-REQUEST-BLOCK.
           COPY QYWMSRBD.
