/* YRB24PBJ.TPL: CL job of GRP */
PGM
/* YRB24PEJ.TPL: end of the CL job */
ENDPGM
