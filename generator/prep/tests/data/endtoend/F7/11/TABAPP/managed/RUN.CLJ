/* YRB24PBJ.TPL: CL job of RUN */
PGM
/* YRB24TMJ.TPL: message file of MSGENU */
CALL PGM(QYWMSGF) PARM('MSGENU')
/* YRB24PEJ.TPL: end of the CL job */
ENDPGM
