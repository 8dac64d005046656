/* YRB24PBJ.TPL: CL job of RUN */
PGM
/* YRB24PEJ.TPL: end of the CL job */
ENDPGM
