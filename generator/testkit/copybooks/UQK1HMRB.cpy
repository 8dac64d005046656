      * Test stand-in of the runtime copy member UQK1HMRB: the message-queue
      * request block; the written programs name nothing of it.
