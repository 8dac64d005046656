      * Test stand-in of the runtime copy member UQKMHMSG: the message
      * services' block; the written programs name nothing of it.
