      * Test stand-in of the runtime copy member UQKRHRTS: the names the
      * written programs use, typed by their uses.
      * The control block is the group itself, so a nested program can
      * receive it as a parameter. It is external, so that the programs
      * of one run (an application and its mapping services program)
      * share it, as the runtime has them do.
       01  QYWRTS-CONTROL-BLOCK SYNCHRONIZED EXTERNAL.
      * What the runtime stand-ins (standins/uqkrts) read and set, at
      * fixed offsets: keep the order and the sizes of these fields.
      * The service asked for, the error met and the run's states.
           05  QYWRTS-SVCS-NUM         PIC S9(4) COMP.
           05  QYWRTS-ERROR-NUM        PIC S9(9) COMP.
           05  FILLER                  PIC X.
               88  QYWRTS-SET VALUE "Y".
           05  FILLER                  PIC X.
               88  QYWRTS-TERMINATE VALUE "Y".
           05  FILLER                  PIC X.
               88  QYWRTS-TERMINATE-ON-ERROR VALUE "Y".
           05  FILLER                  PIC X.
               88  QYWRTS-ERROR-ROUTINE VALUE "Y".
               88  QYWRTS-NO-ERROR-ROUTINE VALUE "N".
      * What the program is doing, for the error service's message.
           05  QYWRTS-PRC-NAME         PIC X(32).
           05  QYWRTS-PRC-OPT          PIC X(8).
           05  QYWRTS-PRC-OBJ          PIC X(18).
           05  QYWRTS-PGM-NAME         PIC X(8).
      * The request blocks the services tell apart by their address.
           05  QYWRTS-REQUEST-BLOCK    PIC X.
           05  QYWRTS-ERROR-REQUEST-BLOCK PIC X.
           05  QYWRTS-FLD-REQUEST-BLOCK PIC X.
           05  QYWRTS-FLD-SVCS-NUM     PIC S9(4) COMP.
           05  QYWRTS-FLD-BYTES        PIC S9(9) COMP.
      * The form of the program call being made; the resources the
      * cleanup of the run calls again (UQKRHRSC), of that form.
           05  QYWRTS-CALL-LINK-TYPE   PIC X.
               88  QYWRTS-STATIC-CALL VALUE "S".
               88  QYWRTS-DYNAMIC-CALL VALUE "D".
               88  QYWRTS-DYNAMIC-LINK VALUE "L".
               88  QYWRTS-REMOTE VALUE "R".
           05  QYWRTS-CALL-PARM-FORM   PIC X.
               88  QYWRTS-CALL-MSP VALUE "M".
               88  QYWRTS-CALL-TOVAOSLINK VALUE "T".
               88  QYWRTS-LINK-COMMDATA VALUE "D".
               88  QYWRTS-LINK-COMMPTR VALUE "P".
               88  QYWRTS-CALL-OSLINKAGE VALUE "O".
           05  QYWRTS-RSCT-PTR         USAGE IS POINTER.
      * The service numbers, numbered from 1 in this order by the
      * runtime's initialisation (UQKRSINT).
           05  QYWRTS-FILE             PIC S9(4) COMP.
           05  QYWRTS-FILE-OPEN        PIC S9(4) COMP.
           05  QYWRTS-FILE-CLOSE       PIC S9(4) COMP.
           05  QYWRTS-FILE-READ        PIC S9(4) COMP.
           05  QYWRTS-FILE-WRITE       PIC S9(4) COMP.
           05  QYWRTS-HANDLE-XCB       PIC S9(4) COMP.
           05  QYWRTS-GET-OPEN-FIB     PIC S9(4) COMP.
           05  QYWRTS-ALLOC-RTB        PIC S9(4) COMP.
           05  QYWRTS-LOAD-TABLE       PIC S9(4) COMP.
           05  QYWRTS-RELS-TABLE       PIC S9(4) COMP.
           05  QYWRTS-ROLLBACK         PIC S9(4) COMP.
           05  QYWRTS-COMMIT           PIC S9(4) COMP.
           05  QYWRTS-SCHEDULE         PIC S9(4) COMP.
           05  QYWRTS-INCREMENT-SCAN-KEY PIC S9(4) COMP.
           05  QYWRTS-FREE-MAP-STORAGE PIC S9(4) COMP.
           05  QYWRTS-FOLD-STRING      PIC S9(4) COMP.
           05  QYWRTS-SET-TIMER        PIC S9(4) COMP.
           05  QYWRTS-PRC-NUM          PIC S9(9) COMP.
      * The system date formats in force (UQKRHIOE), set by the
      * runtime's initialisation.
           05  QYWRTS-DOP-TABLE-PTR    USAGE IS POINTER.
      * The rest, typed by the uses of the written programs.
           05  QYWRTS-CONNECT          PIC X.
           05  QYWRTS-MEM-LOCATION     USAGE IS POINTER.
           05  QYWRTS-MEM-HANDLE       PIC X.
      * The service numbers of the requests of the files reached
      * through the services (the stand-ins number them on from the
      * numbers above and read them at these offsets), the other file
      * I/O names and the conversion request.
           05  QYWRTS-TOLK-OPEN        PIC S9(4) COMP.
           05  QYWRTS-TOLK-CLOSE       PIC S9(4) COMP.
           05  QYWRTS-TOLK-ADD         PIC S9(4) COMP.
           05  QYWRTS-TOLK-DELETE      PIC S9(4) COMP.
           05  QYWRTS-TOLK-INQUIRY     PIC S9(4) COMP.
           05  QYWRTS-TOLK-REPLACE     PIC S9(4) COMP.
           05  QYWRTS-TOLK-SCAN        PIC S9(4) COMP.
           05  QYWRTS-TOLK-SCANBACK    PIC S9(4) COMP.
           05  QYWRTS-TOLK-UPDATE      PIC S9(4) COMP.
           05  QYWRTS-TOVA-FILE        PIC X.
           05  QYWRTS-CONVERT          PIC X.
           05  QYWRTS-CVT-SVCS-NUM     PIC X.
           05  QYWRTS-CVT-TABLE-NAME   PIC X(8).
           05  QYWRTS-CVT-REQUEST-BLOCK PIC X.
           05  FILLER                  PIC X.
             88  QYWRTS-CVT-LOCAL-TO-REMOTE VALUE "L".
             88  QYWRTS-CVT-REMOTE-TO-LOCAL VALUE "R".
           05  FILLER                  PIC X.
             88  QYWRTS-ANSI-USED VALUE "Y".
           05  FILLER                  PIC X.
             88  QYWRTS-SQL-NOT-CONNECT VALUE "N".
           05  QYWRTS-SQL-CONNECT-SW   PIC X.
      * The call of another program: its form for the runtime, and the
      * map refresh after it.
           05  FILLER                  PIC X.
             88  QYWRTS-REFRESH-MAPS VALUE "Y".
      * The run's state, program names and saved-state flags of the
      * main lines.
           05  FILLER                  PIC X.
               88  QYWRTS-EXECUTE VALUE "E".
               88  QYWRTS-CTL-REQUEST-NULL VALUE LOW-VALUE.
               88  QYWRTS-QYWCLOS VALUE "C".
               88  QYWRTS-XFER VALUE "X".
               88  QYWRTS-XFER-WITH-MAP VALUE "M".
               88  QYWRTS-SQLIOTRACE-ON VALUE "T".
               88  QYWRTS-SQLERRTRACE-ON VALUE "Q".
               88  QYWRTS-IN-NO-INPUT-YET VALUE "I".
               88  QYWRTS-IN-WSR-NOT-SAVED VALUE "N".
               88  QYWRTS-IN-WSR-SAVED VALUE "S".
               88  QYWRTS-XFER-MAP-SAVED VALUE "V".
               88  QYWRTS-TERMINAL-ATTACHED VALUE "A".
      * The SQL requests of the error routine and the trace.
           05  FILLER                  PIC X.
               88  QYWRTS-SQL-USED VALUE "Y".
           05  QYWRTS-SQL-COMMAND      PIC X(8).
           05  QYWRTS-SQLERR-STATUS    PIC S9(4) COMP.
           05  QYWRTS-SQLERR           PIC S9(4) COMP.
           05  QYWRTS-SQLIO-TRACE      PIC S9(4) COMP.
           05  QYWRTS-SQLERR-TRACE     PIC S9(4) COMP.
           05  QYWRTS-SQLERR-SVCS-NUM  PIC S9(4) COMP.
           05  QYWRTS-SQLERR-REQUEST-BLOCK PIC X.
           05  QYWRTS-INIT-PROFILE     USAGE IS POINTER.
           05  QYWRTS-CURR-PROFILE     USAGE IS POINTER.
           05  QYWRTS-SSM-APPL-NAME    PIC X(8).
      * The segmentation services: their request block, service
      * numbers and status byte, and the traceback table size they keep.
           05  QYWRTS-SSM-REQUEST-BLOCK PIC X.
           05  QYWRTS-SSM-SVCS-NUM     PIC S9(4) COMP.
           05  QYWRTS-SSM-SAVE-WS      PIC S9(4) COMP.
           05  QYWRTS-SSM-RESTORE-WS   PIC S9(4) COMP.
           05  QYWRTS-SSM-SAVE-WS-SEP-LEN PIC S9(4) COMP.
           05  QYWRTS-SSM-RESTORE-WS-SEP-LEN PIC S9(4) COMP.
           05  QYWRTS-SSM-SAVE-MSG     PIC S9(4) COMP.
           05  QYWRTS-SSM-RESTORE-MSG  PIC S9(4) COMP.
           05  QYWRTS-SSM-LOCATE       PIC S9(4) COMP.
           05  FILLER                  PIC X.
               88  QYWRTS-SSM-NO-TRUNCATE VALUE "N".
           05  QYWRTS-SSM-STATUS-BYTE  PIC X.
               88  QYWRTS-SSM-INVALID  VALUE LOW-VALUE.
           05  QYWRTS-SS-TRACEBACK-SIZE PIC S9(9) COMP.
      * The error service's request fields.
           05  QYWRTS-ERROR            PIC S9(4) COMP.
           05  QYWRTS-ERROR-SVCS-NUM   PIC S9(4) COMP.
           05  QYWRTS-ERR-RTN-SWITCH   PIC X.
           05  QYWRTS-DXFR-APPLID      PIC X(8).
           05  QYWRTS-FIRST-PRINT-MSP  PIC X(8).
           05  QYWRTS-LITERAL          PIC X(8).
           05  QYWRTS-RTS-ADDR         USAGE IS POINTER.
           05  QYWRTS-IN-WSR-REC-PTR   USAGE IS POINTER.
           05  QYWRTS-IN-WSR-REC-LEN   PIC S9(9) COMP.
           05  QYWRTS-MS-IO-PTR        USAGE IS POINTER.
           05  QYWRTS-MS-IO-LEN        PIC S9(9) COMP.
           05  QYWRTS-SSM-IN-STATUS    PIC X(8).
           05  QYWRTS-SSM-STATUS       PIC X(8).
           05  QYWRTS-DEV-CTL-PTR      USAGE IS POINTER.
      * The skeleton's initialisation, rollback and identification.
           05  FILLER                  PIC X.
               88  QYWRTS-ROLLBACK-TAKEN VALUE "Y".
           05  FILLER                  PIC X.
               88  QYWRTS-IDENTIFY-APPL VALUE "I".
               88  QYWRTS-WSR-NOT-SAVED VALUE "W".
               88  QYWRTS-XFER-MAP-NOT-SAVED VALUE "M".
           05  FILLER                  PIC X.
               88  QYWPARM-MAPS-INVALID VALUE "N".
               88  QYWPARM-MAPS-VALID VALUE "Y".
           05  QYWRTS-SET-MAP-CLEAR    PIC X.
           05  QYWRTS-CTL-MODE         PIC X.
           05  QYWRTS-CTL-REQUEST      PIC X.
           05  QYWRTS-XFER-MAP-PTR     USAGE IS POINTER.
           05  QYWRTS-DXFR-XFER-REC-PTR USAGE IS POINTER.
           05  QYWRTS-DXFR-XFER-REC-LEN PIC S9(9) COMP.
      * The direct transfers and the kind of program transferred to.
           05  FILLER                  PIC X.
               88  QYWRTS-DXFR VALUE "D".
               88  QYWRTS-IN-DXFR VALUE "I".
           05  FILLER                  PIC X.
               88  QYWRTS-XFER-DXFR-TO-TVL VALUE "T".
               88  QYWRTS-XFER-DXFR-TO-NON-TVL VALUE "N".
           05  QYWRTS-QYWMSG           PIC X(78).
           05  QYWRTS-IOP-TABLE-PTR    USAGE IS POINTER.
      * The sequential-database and message-queue requests.
           05  QYWRTS-PLUD-ERR         PIC X.
           05  QYWRTS-MSGQ-ERR         PIC X.
           05  QYWRTS-MSGQ-PREP        PIC X.
           05  QYWRTS-MSGQ-SVCS-NUM    PIC X.
      * The transaction monitor's queue and the job entry spool.
           05  QYWRTS-WRITE-QUEUE      PIC X.
           05  QYWRTS-COMMIT-QUEUE     PIC X.
           05  QYWRTS-OPEN-SPOOL-FILE  PIC X.
           05  QYWRTS-WRITE-SPOOL-FILE PIC X.
           05  QYWRTS-CLOSE-SPOOL-FILE PIC X.
           05  QYWRTS-MSGQ-REQUEST-BLOCK PIC X.
           05  FILLER                  PIC X.
               88  QYWRTS-MSGQ-GN VALUE "G".
               88  QYWRTS-MSGQ-PURG VALUE "P".
               88  QYWRTS-MSGQ-CHNG VALUE "C".
      * The hierarchical-database requests and the PSB the runtime
      * schedules.
           05  QYWRTS-HQU              PIC X.
           05  QYWRTS-HQU-BLOCK        PIC X.
           05  QYWRTS-HQU-REBLOCK      PIC X.
           05  QYWRTS-UQKTHQU          PIC X.
           05  QYWRTS-HQU-CLEAR        PIC X.
           05  QYWRTS-RESET-COMMIT     PIC X.
           05  QYWRTS-RESET-POSITION   PIC X.
           05  QYWRTS-CHANGE-PSB       PIC X.
           05  QYWRTS-PSB-PTR          USAGE IS POINTER.
           05  QYWRTS-DB-IO-PTR        USAGE IS POINTER.
           05  QYWRTS-HQU-IO-ADDRESS   USAGE IS POINTER.
      * What the mapping services programs use of the block.
           05  QYWRTS-PRT-DEST-PTR     USAGE IS POINTER.
           05  QYWRTS-CBL-EXT-PTR      USAGE IS POINTER.
           05  FILLER                  PIC X.
               88  QYWRTS-CBL-EXT-SET VALUE "Y".
           05  QYWRTS-DBCS-TABLE-PTR   USAGE IS POINTER.
           05  QYWRTS-SET-ABEND-HANDLER PIC X.
           05  FILLER                  PIC X.
               88  QYWRTS-CATASTROPHIC VALUE "Y".
           05  QYWDUMMY-ARGUMENT       PIC X.
      * The monitor main lines: how the task started, what it hands on
      * to the next one, and the services they ask for.
           05  FILLER                  PIC X.
               88  QYWRTS-IN-CONTEXT-NOT-SAVED VALUE "N".
           05  FILLER                  PIC X.
               88  QYWRTS-IN-START-WITH-DATA VALUE "D".
               88  QYWRTS-IN-START-NO-DATA VALUE "N".
               88  QYWRTS-IN-TERMINAL-DISPLAY VALUE "T".
           05  FILLER                  PIC X.
               88  QYWRTS-ENTRY-FROM-TSMODULE VALUE "T".
           05  QYWRTS-GEN-PSB-NAME     PIC X(8).
           05  QYWRTS-INI-SYNC-DXFRS-SW PIC X.
               88  QYWRTS-INI-NOSYNC-DXFRS VALUE "N".
           05  QYWRTS-HELP-PF-KEY      PIC X(2).
           05  QYWRTS-PF-KEYS-EQUATED-SW PIC X.
               88  QYWRTS-PF-KEYS-EQUATED VALUE "Y".
           05  QYWRTS-INIT-QYWDESTP    PIC X(8).
           05  QYWRTS-OPTION-RT        PIC X(8).
           05  QYWRTS-RC               PIC S9(9) COMP.
           05  QYWRTS-SSM-DELETE       PIC S9(4) COMP.
           05  QYWRTS-WRITE-INFO-MSG   PIC X.
           05  QYWRTS-INITIALIZE-APPL  PIC X.
      * The names of the map and user-interface I/O sections.
           05  QYWRTS-FORMAT-OUTPUT    PIC X.
           05  QYWRTS-FORMAT-INPUT     PIC X.
           05  QYWRTS-REBUILD-MAP      PIC X.
           05  QYWRTS-SEND-UQKM01      PIC X.
           05  QYWRTS-READ-UQKM01      PIC X.
           05  QYWRTS-READ-HELP        PIC X.
           05  QYWRTS-RESEND-MAP       PIC X.
           05  QYWRTS-SEND-HELP        PIC X.
      * The states the segmentation sections keep for the next segment.
           05  FILLER                  PIC X.
               88  QYWRTS-CONTEXT-SAVED VALUE "S".
           05  FILLER                  PIC X.
               88  QYWRTS-HELP-ACTIVE  VALUE "H".
               88  QYWRTS-HELP-INACTIVE VALUE " ".
           05  FILLER                  PIC X.
               88  QYWRTS-IN-HELP-INACTIVE VALUE " ".
           05  FILLER                  PIC X.
               88  QYWRTS-HELP-MAP     VALUE "M".
           05  FILLER                  PIC X.
               88  QYWRTS-HELP-REDISPLAY VALUE "H".
               88  QYWRTS-ERR-REDISPLAY VALUE "E".
           05  FILLER                  PIC X.
               88  QYWRTS-IN-OUTPUT-MSG-NOT-SAVED VALUE " ".
           05  FILLER                  PIC X.
               88  QYWRTS-OUTPUT-MSG-NOT-SAVED VALUE " ".
           05  QYWRTS-DISPLAY-ERROR-MAP PIC X.
           05  QYWRTS-MAP-GROUP        PIC X(8).
           05  QYWRTS-HELP-MAP-GROUP   PIC X(8).
           05  QYWRTS-TRANSACTION      PIC X(8).
           05  QYWRTS-TGT-TRANSACTION  PIC X(8).
           05  QYWRTS-INI-APPL-NAME    PIC X(8).
           05  FILLER                  PIC X.
               88  QYWRTS-CONVERSE VALUE "C".
               88  QYWRTS-DISPLAY VALUE "D".
           05  FILLER                  PIC X.
               88  QYWRTS-CONVERSE-EXECUTE VALUE "C".
               88  QYWRTS-FIRST-MAP-EXECUTE VALUE "F".
           05  FILLER                  PIC X.
               88  QYWRTS-CONTEXT-NOT-SAVED VALUE "N".
               88  QYWRTS-IN-CONTEXT-SAVED VALUE "S".
           05  FILLER                  PIC X.
               88  QYWRTS-IN-HELP-ACTIVE VALUE "H".
               88  QYWRTS-RESTORE-AFTER-HELP VALUE "R".
           05  FILLER                  PIC X.
               88  QYWRTS-IN-OUTPUT-MSG-SAVED VALUE "I".
               88  QYWRTS-OUTPUT-MSG-SAVED VALUE "O".
           05  FILLER                  PIC X.
               88  QYWRTS-INIT-FIRST-MAP VALUE "I".
               88  QYWRTS-FIRST-MAP VALUE "F".
               88  QYWRTS-1ST-MAP-EDIT-ERROR VALUE "E".
           05  FILLER                  PIC X.
               88  QYWRTS-IN-XFER-MAP-SAVED VALUE "V".
           05  FILLER                  PIC X.
               88  QYWRTS-WSR-SAVED VALUE "S".
           05  FILLER                  PIC X.
               88  QYWRTS-FLD-TYPE-SCHA VALUE "S".
      * The SQL plan service of the PC monitor: a statement whose plan
      * is missing or stale is bound again and tried once more.
           05  QYWRTS-START-PLAN       PIC S9(4) COMP.
           05  FILLER                  PIC X.
               88  QYWRTS-AUTO-REBIND  VALUE "Y".
      * The service a SET statement asks of a terminal map: EMPTY
      * (CLEAR stands with the map states above).
           05  QYWRTS-SET-MAP-EMPTY    PIC X.
      * The national language of the run's initial profile, which a
      * program enabled for national languages looks up in its table
      * of languages (none matches here: the program keeps "E").
           05  QYWRTS-INI-NLS-CODE     PIC X(3).
      * Added at the end, so that the offsets the stand-ins read stay.
      * The direct database call's blocking request, the PSB passed to
      * a called program (its name and list address) and the depth of
      * the calls that pass their PCBs on.
           05  QYWRTS-TVLTHQU-SET      PIC S9(4) COMP.
           05  QYWRTS-PSB-CONTROL.
               10  QYWRTS-PSBNAME      PIC X(8).
               10  FILLER              PIC X(4).
           05  QYWRTS-PCB-PASS-LVL-CNT PIC S9(4) COMP.
      * The release of the run's resources and the first static
      * program's resource block.
           05  QYWRTS-UNSCHEDULE       PIC S9(4) COMP.
           05  QYWRTS-MAIN-STATIC-PTR  USAGE IS POINTER.
      * The service calls of the process logic: a queue deleted, an
      * overlay program invoked, the user-interface error service, and
      * the start of a database manager with its database's name.
           05  QYWRTS-DELETEQ          PIC S9(4) COMP.
           05  QYWRTS-INVOKE-PLOV      PIC S9(4) COMP.
           05  QYWRTS-QYWUIERR         PIC S9(4) COMP.
           05  QYWRTS-START-DBM        PIC S9(4) COMP.
           05  QYWRTS-SQL-SDB          PIC X(18).
      * When the last error was met, which a remote called program
      * returns to its caller.
           05  QYWRTS-LAST-ERR.
               10  QYWRTS-LAST-ERR-DATE-YY PIC 9(2).
               10  QYWRTS-LAST-ERR-DATE-MM PIC 9(2).
               10  QYWRTS-LAST-ERR-DATE-DD PIC 9(2).
               10  QYWRTS-LAST-ERR-TIME-HH PIC 9(2).
               10  QYWRTS-LAST-ERR-TIME-MM PIC 9(2).
               10  QYWRTS-LAST-ERR-TIME-SS PIC 9(2).
      * The work strings of the comparisons through the runtime.
       01  QYWSTRING1                  PIC X(80).
       01  QYWSTRING2                  PIC X(80).
