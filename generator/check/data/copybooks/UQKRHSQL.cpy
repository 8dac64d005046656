      * Test stand-in of the runtime copy member UQKRHSQL: the SQL
      * communication area of the ANSI form.
           COPY SQLCA.
