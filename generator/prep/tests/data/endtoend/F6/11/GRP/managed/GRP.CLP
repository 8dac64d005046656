/* YRB24PBC.TPL: CL program of GRP */
PGM
DCL VAR(&RC) TYPE(*DEC) LEN(5 0)
/* YRB24PPM.TPL: compile the mapping program GRP */
CRTCBLPGM PGM(GRP) SRCMBR(GRP) +
          OPTION(*NOCHGPOSSGN)
/* YRB24PEC.TPL: end of the CL program */
ENDPGM
