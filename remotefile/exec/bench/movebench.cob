       IDENTIFICATION DIVISION.
       PROGRAM-ID. MOVEBENCH.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01 I PIC S9(9) COMP-5.
       LINKAGE SECTION.
       01 N PIC S9(9) COMP-5.
       01 REC-IN.
          05 A PIC S9(7)V99 COMP-3.
          05 B PIC S9(9) COMP.
          05 C PIC S9(5) COMP-3.
       01 REC-OUT.
          05 A2 PIC S9(7)V99.
          05 B2 PIC S9(9) COMP-5.
          05 C2 PIC S9(5).
       PROCEDURE DIVISION USING N REC-IN REC-OUT.
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > N
               MOVE A TO A2
               MOVE B TO B2
               MOVE C TO C2
           END-PERFORM.
           GOBACK.
