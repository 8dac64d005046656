/* YRB24PBC.TPL: CL program of RUN */
PGM
DCL VAR(&RC) TYPE(*DEC) LEN(5 0)
/* YRB24PEC.TPL: end of the CL program */
ENDPGM
