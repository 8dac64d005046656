/* YRB24PBC.TPL: CL program of RUN */
PGM
DCL VAR(&RC) TYPE(*DEC) LEN(5 0)
/* YRB24PMN.TPL: compile the main program TABAPP */
CRTCBLPGM PGM(TABAPP) SRCMBR(TABAPP) +
          OPTION(*NOCHGPOSSGN)
/* YRB24PEC.TPL: end of the CL program */
ENDPGM
