
       01  QYWWYP-QYWM-3 REDEFINES QYWMAP-IO-AREA.
           05  QYWWYP-QYWM-3-HEADER     
                                       PIC X(72).
           05  QYWMAP-DATA.
             10  QYWI-5.
               15  QYWATTR             PIC X(8).
               15  QYWDATA             PIC X(12).
