      * Test stand-in of the midrange runtime copy member WPXRHRTS: the
      * control block of the other targets, but for the process name,
      * which the midrange runtime keeps in its extension block. The
      * programs of that target receive the block as a parameter.
       01  QYWRTS-CBL-EXT              BASED.
           05  QYWRTS-PRC-NAME         PIC X(32).
           COPY UQKRHRTS
               REPLACING ==QYWRTS-PRC-NAME==
                      BY ==QYWRTS-BLOCK-PRC-NAME==
                         ==SYNCHRONIZED EXTERNAL==
                      BY ==SYNCHRONIZED==.
