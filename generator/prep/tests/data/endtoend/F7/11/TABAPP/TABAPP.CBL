       PROCESS COPY WPXCBLOP.
               NOSTDTRUNC
               NODUPKEYCHK
               NOCHGPOSSGN
       IDENTIFICATION DIVISION.
       PROGRAM-ID.    TABAPP.
       AUTHOR.                 NONE
           INSTALLATION.       NONE
           DATE WRITTEN.       .
           DATE COMPILED.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SPECIAL-NAMES.
           LINKAGE TYPE IS PROCEDURE FOR "WPXRSVCS"
           LINKAGE TYPE IS PROCEDURE FOR "WPXRSERR"
           LINKAGE TYPE IS PROCEDURE FOR "WPXRSTRM"
           LINKAGE TYPE IS PROCEDURE FOR "WPXRSHEP"
           LINKAGE TYPE IS PROCEDURE FOR "WPXRSSGN"
           LINKAGE TYPE IS PROCEDURE FOR "WPXSETCE"
           LINKAGE TYPE IS SYS       FOR "XEERTX"
           LINKAGE TYPE IS SYS       FOR "XEEUTX"
           LINKAGE TYPE IS SYS       FOR "XEEHDLR"
           LINKAGE TYPE IS SYS       FOR "XEEHDLU"
           LINKAGE TYPE IS PROCEDURE FOR "WPXRCACH"
           LINKAGE TYPE IS PROCEDURE FOR "WPXRCLAG".
      * ANSISQL(NO)
      * COMMLVL(0)
      * CONTABLE()
      * DATA(UNKNOWN)
      * DEBUGTRACE(NO)
      * FOLD(NO)
      * INITADDWS(NO)
      * INITRECD(NO)
      * LINEINFO(NO)
      * MATH(COBOL)
      * NUMOVFL(NO)
      * PREPFILE(YES)
      * SPZERO(NO)
      * SYSCODES(NO)
      * TARGNLS(ENU)
      * TRACE()
      * USERID()
      * VALIDMIX(NO)
       INPUT-OUTPUT SECTION.

       DATA DIVISION.

       WORKING-STORAGE SECTION.
       01  QYWAPP-PROFILE.
           05  FILLER                  PIC X(8)
                                       VALUE "UQKRHAPP".
           05  QYWAPP-APPL-NAME        PIC X(8)
                                       VALUE "TABAPP".
           05  QYWAPP-RTS-PTR          USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-CALLER-PROFILE   USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-QYW-WORDS-PTR    USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-CURS-BLK-PTR     USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-HQU-SCAN-PTR     USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-MSP-IDENT-PTR    USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-WSR-PTR          USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-PARM-VAL-PTR     USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-1ST-MAP-PTR      USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-TWA-ADDRESS      USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-LTB-ARRAY-ADDRESS USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-ENTRY-COMMAREA-PTR
                                       USAGE IS POINTER
                                       VALUE NULLS.
           05  QYWAPP-LAST-MAPBUF-PTR  USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-FIRST-MAPBUF-PTR USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-ROWS-USED-PTR    USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-MAPG-MOD-PTR     USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-HELPG-MOD-PTR    USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-SPA-LEN          PIC S9(9) COMP-4
                                       VALUE +0.
           05  QYWAPP-MAX-MSG-LEN      PIC S9(9) COMP-4
                                       VALUE +0.
           05  QYWAPP-DB-IO-LEN        PIC S9(9) COMP-4
                                       VALUE +65535.
           05  QYWAPP-MS-RTB-ADDRESS   PIC S9(9) COMP-4
                                       VALUE +0.
           05  QYWAPP-TBK-STACK-SIZE   PIC S9(9) COMP-4
                                       VALUE +0.
           05  QYWAPP-TWA-LENGTH       PIC S9(9) COMP-4
                                       VALUE +0.
           05  QYWAPP-TWA-USER-LENGTH  PIC S9(9) COMP-4
                                       VALUE 0.
           05  QYWAPP-MAX-SSA-LENGTH   PIC S9(9) COMP-4
                                       VALUE +0.
           05  QYWAPP-CURRENT-RSCT-IDX PIC S9(9) COMP-4
                                       VALUE +0.
           05  QYWAPP-PCB-CNT          PIC S9(4) COMP-4
                                       VALUE +1.
           05  QYWAPP-MS-PCB-NO        PIC S9(4) COMP-4
                                       VALUE ZERO.
           05  QYWAPP-WK-PCB-NO        PIC S9(4) COMP-4
                                       VALUE +0.
           05  QYWAPP-CURS-BLK-CNT     PIC S9(4) COMP-4
                                       VALUE +0.
           05  QYWAPP-PGM-VERSION.
             10  QYWAPP-GEN-DATE       PIC X(8)
                                       VALUE "20000303".
             10  QYWAPP-GEN-TIME       PIC X(8)
                                       VALUE "09050704".
           05  QYWAPP-GEN-VERSION      PIC X(16)
                                       VALUE SPACES.
           05  QYWAPP-COB-SYS          PIC X(8)
                                       VALUE "KS700".
           05  QYWAPP-PSBNAME          PIC X(8)
                                       VALUE SPACES.
           05  QYWAPP-ERRDEST          PIC X(8)
                                       VALUE SPACES.
           05  QYWAPP-LOG-ID           PIC X(1)
                                       VALUE LOW-VALUES.
           05  QYWAPP-MSP-PROGRAM      PIC X(8)
                                       VALUE SPACES.
           05  QYWAPP-MAP-GROUP        PIC X(8)
                                       VALUE SPACES.
           05  QYWAPP-HELP-MAP-GROUP   PIC X(8)
                                       VALUE SPACES.
           05  QYWAPP-HELP-PF-KEY      PIC X(2)
                                       VALUE "01".
           05  QYWAPP-BYPASS-PF-KEYS.
             10  FILLER                PIC X(10)
                                       VALUE SPACES.
           05  FILLER REDEFINES QYWAPP-BYPASS-PF-KEYS.
             10  QYWAPP-BYPASS-PF-KEY  PIC X(2)
                                       OCCURS 5 TIMES.
           05  QYWAPP-MSG-FILE-ID      PIC X(4)
                                       VALUE "MSG".
           05  QYWAPP-MS-DB-TYPE       PIC X(1)
                                       VALUE "5".
           05  QYWAPP-WK-DB-TYPE       PIC X(1)
                                       VALUE " ".
           05  QYWAPP-ADF-SPA          PIC X(1)
                                       VALUE "N".
           05  QYWAPP-APPL-TYPE        PIC X(1)
                                       VALUE "2".
           05  QYWAPP-EXECMODE         PIC X(1)
                                       VALUE "1".
           05  QYWAPP-SCAN-IO-PCB      PIC X(1)
                                       VALUE "N".
           05  QYWAPP-PF1-12-IS-PF13-24
                                        PIC X(1) VALUE "N".
           05  QYWAPP-NLS-CODE         PIC X(3)
                                       VALUE "ENU".
           05  QYWAPP-CURRENCY-SYMBOL  PIC X(1)
                                       VALUE " ".
           05  QYWAPP-DECIMAL-SYMBOL   PIC X(1)
                                       VALUE ".".
           05  QYWAPP-NUM-SEP-SYMBOL   PIC X(1)
                                       VALUE ",".
           05  QYWAPP-MATH             PIC X(5)
                                       VALUE "COBOL".
           05  QYWAPP-SYSTEM-RTN-CODES PIC X(1)
                                       VALUE "N".
           05  QYWAPP-ENTRY-FUNCTION   PIC X(2)
                                       VALUE LOW-VALUES.
           05  FILLER                  PIC X(8)
                                       VALUE LOW-VALUES.
           05  QYWAPP-FAST-PATH-SW     PIC X(1)
                                       VALUE "N".
           05  QYWAPP-RECOVERY-SW      PIC X(1)
                                       VALUE "N".
           05  FILLER                  PIC X(1) VALUE SPACES.
           05  QYWAPP-QYWDESTP-CHANGED PIC X(1)
                                       VALUE "N".
           05  QYWAPP-LINK-TYPE        PIC X(1)
                                       VALUE "2".
               88 QYWAPP-LINK-TYPE-REMOTE VALUE "3".
           05  QYWAPP-PARM-FORM        PIC X(1)
                                       VALUE "3".
           05  FILLER                  PIC X(1)
                                       VALUE SPACES.
           05  QYWAPP-NEED-ENDB        PIC X(1)
                                       VALUE "N".
           05  QYWAPP-BAD-RESP         PIC X(1)
                                       VALUE "N".
           05  FILLER                  PIC X(1)
                                       VALUE SPACES.
           05  QYWAPP-SYNC-XFERS-SW    PIC X(1)
                                       VALUE "N".
           05  QYWAPP-SYNC-DXFRS-SW    PIC X(1)
                                       VALUE "N".
           05  QYWAPP-STATIC-CALLS     PIC X(1)
                                       VALUE "N".
           05  QYWAPP-INEDIT-UNP-SW    PIC X(1)
                                       VALUE "Y".
           05  QYWAPP-COBOL700-TYPE    PIC X(1)
                                       VALUE "N".
               88 QYWAPP-COBOL700-OPM  VALUE "Y".
               88 QYWAPP-COBOL700-ILE  VALUE "N", SPACES, LOW-VALUES.
           05  FILLER                  PIC X(3)
                                       VALUE LOW-VALUES.
           05  QYWAPP-CURRENT-HELP-MAP PIC X(8)
                                       VALUE SPACES.
           05  QYWAPP-QYWDESTP.
             10  QYWDESTP              PIC X(65)
                                       VALUE SPACES.
           05  QYWAPP-OPEN-NEW-DESTP   PIC X(1)
                                       VALUE "N".
           05  QYWAPP-QYWDESTP-FLD     PIC X(65)
                                       VALUE SPACES.
           05  QYWAPP-QYWDESTP-DIFF    PIC X(1)
                                       VALUE "N".
           05  QYWAPP-USES-SQL         PIC X(1)
                                       VALUE "N".
           05  QYWAPP-XFER-MAP         PIC X(8)
                                       VALUE LOW-VALUES.
           05  FILLER                  PIC X(19)
                                       VALUE LOW-VALUES.

       01  CL-CMD.
           05  CL-CMD-DATA.
              10  CL-CMD-OVRDBF PIC X(7) VALUE "OVRDBF ".
              10  CL-CMD-OLDFILE PIC X(11).
              10  CL-CMD-NEWFILE PIC X(33).
              10  CL-CMD-SECURE  PIC X(12) VALUE "SECURE(*YES)".
           05  CL-CMD-LENGTH PIC 9(10)V9(5) COMP-3 VALUE 63.
           COPY WPXEHERR.
           COPY WPXRHMNE.
           COPY WPXRHRRB.
       01  QYWWORDS.
           05  QYWQYW-ID               PIC X(8)
                                       VALUE "UQKRHQYW".
           05  QYWWORDS-LL             PIC S9(9) COMP-4
                                       VALUE +334.
           05  QYWWORDS-I.
             10  QYWAID                PIC X(2)
                                       VALUE SPACES.
               88  QYWAID-ENTER        VALUE "  ".
               88  QYWAID-CLEAR        VALUE "CL".
               88  QYWAID-PAKEY        VALUE "P1" "P2" "P3".
               88  QYWAID-PA1          VALUE "P1".
               88  QYWAID-PA2          VALUE "P2".
               88  QYWAID-PA3          VALUE "P3".
             10  QYWAID-BYPASS-SW      PIC X(1)
                                       VALUE SPACES.
               88  QYWAID-BYPASS       VALUE "Y".
               88  QYWAID-NO-BYPASS    VALUE "N".
             10  QYWAID-HELP-SW        PIC X(1)
                                       VALUE SPACES.
               88  QYWAID-HELP         VALUE "Y".
               88  QYWAID-NO-HELP      VALUE "N".
             10  QYWAPP                PIC X(8)
                                       VALUE SPACES.
             10  QYWCNVCM              PIC 9(1)
                                       VALUE 0.
               88  QYWCNVCM-NOCOMMIT   VALUE 0.
               88  QYWCNVCM-COMMIT     VALUE 1.
             10  QYWDLTRM REDEFINES QYWCNVCM 
                                       PIC 9(1).
             10  QYWREPLY              PIC 9(1)
                                       VALUE ZEROES.
               88  QYWREPLY-TERMINATE  VALUE 0.
               88  QYWREPLY-CONTINUE   VALUE 1.
             10  FILLER                PIC X(4)
                                       VALUE LOW-VALUES.
             10  QYWLOC                PIC X(8)
                                       VALUE SPACES.
             10  QYWDLCER              PIC X(2)
                                       VALUE "00".
             10  QYWDLCON              PIC X(2)
                                       VALUE "00".
             10  FILLER                PIC 9(7)
                                       VALUE ZEROES.
             10  QYWFEC                PIC 9(1)
                                       VALUE ZEROES.
               88  QYWFEC-TERMINATE    VALUE 0.
               88  QYWFEC-CONTINUE     VALUE 1.
             10  QYWDLERR              PIC 9(1)
                                       VALUE ZEROES.
               88  QYWDLERR-TERMINATE  VALUE 0.
               88  QYWDLERR-CONTINUE   VALUE 1.
             10  QYWSQISL              PIC 9(1)
                                       VALUE ZEROES.
             10  QYWMNO                PIC S9(4) COMP-4
                                       VALUE ZEROES.
               88  QYWMNO-ERROR        VALUES 1 THRU 9998
                                              -9999 THRU -1.
               88  QYWMNO-NO-ERROR     VALUE 0.
               88  QYWMNO-RE-CONVERSE  VALUE 9999.
             10  QYWMNO-MSG-FILE-SW    PIC X(1)
                                       VALUE "N".
               88  QYWMNO-APP-MSG-FILE VALUE "Y".
               88  QYWMNO-SYS-MSG-FILE VALUE "N".
             10  QYWMSG                PIC X(78).
               88  QYWMSG-SPACES       VALUE SPACES.
             10  QYWOVER               PIC 9(1)
                                       VALUE ZEROES.
               88  QYWOVER-DEFAULT     VALUE 0.
               88  QYWOVER-TERMINATE   VALUE 1.
               88  QYWOVER-CONTINUE    VALUE 2.
             10  QYWOVERS              PIC 9(1)
                                       VALUE ZEROES.
             10  QYWRCODE              PIC S9(9) COMP-4
                                       VALUE ZEROES.
             10  QYWRT2                PIC X(2)
                                       VALUE SPACES.
             10  QYWRT8.
               15  QYWRT8FS.
                 20  QYWRT8FH          PIC 9(1).
                 20  QYWRT8FL          PIC 9(1).
               15  QYWRT8VS.
                 20  QYWRT8VR          PIC 9(2).
                 20  QYWRT8VF          PIC 9(1).
                 20  QYWRT8VB          PIC 9(3).
             10  QYWSEGM               PIC 9(1)
                                       VALUE 0.
               88  QYWSEGM-NONSEGMENT  VALUE 0.
               88  QYWSEGM-SEGMENTED   VALUE 1.
               88  QYWSEGM-DEFINED     VALUE 0.
             10  QYWCONVT              PIC X(8)
                                       VALUE SPACES.
             10  QYWTST                PIC S9(4) COMP-4
                                       VALUE ZEROES.
             10  QYWTST2               PIC S9(4) COMP-4
                                       VALUE ZEROES.
             10  QYWSQLCA.
               15  QYWSQNAM            PIC X(8)
                                       VALUE SPACES.
               15  QYWSQABC            PIC S9(9) COMP-4
                                       VALUE ZEROES.
               15  QYWSQCOD            PIC S9(9) COMP-4
                                       VALUE ZEROES.
               15  QYWSQRRL            PIC S9(4) COMP-4
                                       VALUE ZEROES.
               15  QYWSQRRM.
                 20 QYWSQRET PIC X OCCURS 70 TIMES INDEXED BY QYWSQSUB.
               15  QYWSQRRP.
                 20  QYWSQRPP          PIC X(3)
                                       VALUE SPACES.
                 20  QYWSQRVM          PIC X(5)
                                       VALUE SPACES.
               15  QYWSQRD1            PIC S9(9) COMP-4
                                       VALUE ZEROES.
               15  QYWSQRD2            PIC S9(9) COMP-4
                                       VALUE ZEROES.
               15  QYWSQRD3            PIC S9(9) COMP-4
                                       VALUE ZEROES.
               15  QYWSQRD4            PIC S9(9) COMP-4
                                       VALUE ZEROES.
               15  QYWSQRD5            PIC S9(9) COMP-4
                                       VALUE ZEROES.
               15  QYWSQRD6            PIC S9(9) COMP-4
                                       VALUE ZEROES.
               15  FILLER              PIC X(1)
                                       VALUE SPACES.
               15  QYWSQWN1            PIC X(1)
                                       VALUE SPACES.
               15  FILLER              PIC X(4)
                                       VALUE SPACES.
               15  QYWSQWN6            PIC X(1)
                                       VALUE SPACES.
               15  FILLER              PIC X(9)
                                       VALUE SPACES.
             10  QYWDL-PCB-INFO.
               15  QYWDLDBD            PIC X(8)
                                       VALUE SPACES.
               15  QYWDLLEV            PIC 9(2)
                                       VALUE ZEROES.
               15  QYWDLSTC            PIC X(2)
                                       VALUE SPACES.
               15  QYWDLPRO            PIC X(4)
                                       VALUE SPACES.
               15  FILLER              PIC X(4)
                                       VALUE SPACES.
               15  QYWDLSEG            PIC X(8)
                                       VALUE SPACES.
               15  QYWDLKYL            PIC S9(4) COMP-4
                                       VALUE 1.
               15  QYWDLSSG            PIC S9(4) COMP-4
                                       VALUE ZEROES.
           05  QYWMNO-LOOKED-UP-SW     PIC X(1)
                                       VALUE "N".
               88  QYWMNO-LOOKED-UP    VALUE "Y".
               88  QYWMNO-NOT-LOOKED-UP 
                                       VALUE "N".
           05  QYWSYS                  PIC X(8)
                                       VALUE "KS700".
              88  QYWSYS-ZORVS         VALUE "ZORVS".
              88  QYWSYS-ZORBMP        VALUE "ZORBMP".
              88  QYWSYS-KROBATCH      VALUE "KROBATCH".
              88  QYWSYS-KROTOVA       VALUE "KROTOVA".
              88  QYWSYS-QL5TOVA       VALUE "QL5TOVA".
              88  QYWSYS-BAW           VALUE "BAW".
              88  QYWSYS-YULTOVA       VALUE "YULTOVA".
              88  QYWSYS-YULBATCH      VALUE "YULBATCH".
              88  QYWSYS-KS700         VALUE "KS700".
              88  QYWSYS-QL5GUI        VALUE "QL5GUI".
              88  QYWSYS-QL5           VALUE "QL5".
              88  QYWSYS-YEB           VALUE "YEB".
              88  QYWSYS-WINGUI        VALUE "WINGUI".
              88  QYWSYS-YEBTOVA       VALUE "YEBTOVA".
              88  QYWSYS-JWJIX         VALUE "JWJIX".
              88  QYWSYS-JWBATCH       VALUE "JWBATCH".
              88  QYWSYS-HP            VALUE "HP".
              88  QYWSYS-KMX           VALUE "KMX".
              88  QYWSYS-NTTOVA        VALUE "NTTOVA".
              88  QYWSYS-WINNT         VALUE "WINNT".
           05  FILLER                  PIC X(2)
                                       VALUE LOW-VALUES.
           05  QYWDLKEY.
             10  QYWDLKYC              PIC X(1).
       01  QYWLOOP-ITEMS.
           05  QYWFRO                  PIC S9(4) COMP-4
                                       VALUE ZEROES.
           05  QYWFORCT                PIC S9(9) COMP-4
                                       VALUE ZEROES.
           05  QYWWORK-INDEX           PIC S9(4) COMP-4
                                       VALUE ZEROES.
           COPY WPXRHWRK.
       01  QYWCTL-KS700FIELDS.
           05  QYWCTL-RETURN-CODE      PIC S9(4) COMP-4.
           05  QYWCTL-HOLD-CTL-MODE    PIC X(1).
           05  QYWCTL-HOLD-CTL-REQUEST PIC X(1).
           05  QYWCTL-HOLD-CALL-LINK-TYPE 
                                       PIC X(1).
           05  QYWCTL-HOLD-CALL-PARM-FORM 
                                       PIC X(1).
       01  QYWCTL-CONTROL-FIELDS.
           05  QYWCTL-IN-QYWTERMINATE-FLAG  
                                       PIC X(1)
                                            
                                       VALUE "N".
             88  QYWCTL-IN-QYWTERMINATE     
                                       VALUE "Y".
             88  QYWCTL-NOT-IN-QYWTERMINATE 
                                       VALUE "N".
       01  QYWCTL-FUNCTION-RETURN-CODE.
           05  QYWCTL-FUNCTION-RC-BIN-2 
                                       PIC S9(4) COMP-4.
           05  QYWCTL-FUNCTION-RC-BIN-4 
                                       PIC S9(9) COMP-4.
           05  QYWCTL-FUNCTION-RC-NUM-8 
                                       PIC 9(8).
       01  QYWTRM-XEERTX-API-BLOCK.
           05  QYWTRM-CALL-STK-ENTRY-TRM-PROC   USAGE IS
                            PROCEDURE-POINTER   VALUE NULL.
       01  QYW-CALL-STMT-COND-HDLR-PTR          USAGE IS
                            PROCEDURE-POINTER   VALUE NULL.
       01  QYW-CALL-STMT-COND-HDLR-PARM-P       USAGE IS
                                      POINTER   VALUE NULL.
       01  QYW-CALL-STMT-COND-HDLR-PARMS.
           05  QYW-CALL-STMT-QYWRT8-PTR         USAGE IS
                                      POINTER   VALUE NULL.
           05  QYW-CALL-STMT-QYWPROGM-PTR       USAGE IS
                                      POINTER   VALUE NULL.

       01  QYWWS-QYWR-1-GP.
           02  QYWWS-ID                PIC X(8)
                                       VALUE "UQKASGWS".
           02  QYWWS-QYWR-1-LL         PIC S9(8) COMP-4
                                       VALUE +30.
           02  FILLER                  PIC X(16)
                                       VALUE "TABWS".
           02  QYWWS-QYWR-1-FOR-VALUE
                                       PIC 9(9) COMP-4
                                       VALUE 2.
           02  FILLER REDEFINES
                 QYWWS-QYWR-1-FOR-VALUE.
               03  FILLER              PIC 9(4) COMP-4.
               03  QYWWS-QYWR-1-DATA-LL
                                       PIC 9(4) COMP-4.
           02  QYWR-1.
             05  QYWI-7                PIC X(2).
           02  QYW-INIT-QYWR-1 REDEFINES QYWR-1.
             05  QYW-INIT-1            PIC A(2).
           02  FILLER                  PIC X(4)
                                       VALUE "*END".
       01  QYWTBL-INDEX                PIC S9(4) COMP-4
                                       VALUE ZERO.

       01  QYWTBL-ARRAY.
           05  QYWTBL-NO-OF-TABLES     PIC S9(9) COMP-4
                                       VALUE 4.
           05  FILLER                  PIC X(12).

           05  QYWTBL-MSGENU-CONTROL.
             10  QYWTBL-MSGENU-NAME    PIC X(8)
                                       VALUE "MSGENU".
             10  QYWTBL-MSGENU-TASKID  PIC S9(9)
                                       COMP-4
                                       VALUE ZEROES.
             10  QYWTBL-MSGENU-ROW-LL
                                       PIC S9(9) COMP-4
                                       VALUE 44.
             10  QYWTBL-MSGENU-ADDRESS USAGE IS POINTER
                                       VALUE NULLS.
             10  QYWTBL-MSGENU-TRMID   PIC X(10)
                                       VALUE SPACES.
             10  QYWTBL-MSGENU-KAU     PIC X(1)
                                       VALUE "N".
               88  QYWTBL-MSGENU-NOT-KAU 
                                       VALUE "N".
               88  QYWTBL-MSGENU-IS-KAU  
                                       VALUE "Y".
             10  QYWTBL-MSGENU-STATUS  PIC X(1)
                                       VALUE "N".
               88  QYWTBL-MSGENU-NOT-REFERENCED
                                       VALUE "N".
               88  QYWTBL-MSGENU-REFERENCED
                                       VALUE "R".
               88  QYWTBL-MSGENU-ACCESSED
                                       VALUE "Y".
             10  QYWTBL-MSGENU-RO      PIC X(1)
                                       VALUE "Y".
               88  QYWTBL-MSGENU-READ-WRITE 
                                       VALUE "N".
               88  QYWTBL-MSGENU-READ-ONLY 
                                       VALUE "Y".
             10  FILLER                 
                                       PIC X(3).

           05  QYWTBL-STATES-CONTROL.
             10  QYWTBL-STATES-NAME    PIC X(8)
                                       VALUE "STATES".
             10  QYWTBL-STATES-TASKID  PIC S9(9)
                                       COMP-4
                                       VALUE ZEROES.
             10  QYWTBL-STATES-ROW-LL
                                       PIC S9(9) COMP-4
                                       VALUE 2.
             10  QYWTBL-STATES-ADDRESS USAGE IS POINTER
                                       VALUE NULLS.
             10  QYWTBL-STATES-TRMID   PIC X(10)
                                       VALUE SPACES.
             10  QYWTBL-STATES-KAU     PIC X(1)
                                       VALUE "Y".
               88  QYWTBL-STATES-NOT-KAU 
                                       VALUE "N".
               88  QYWTBL-STATES-IS-KAU  
                                       VALUE "Y".
             10  QYWTBL-STATES-STATUS  PIC X(1)
                                       VALUE "N".
               88  QYWTBL-STATES-NOT-REFERENCED
                                       VALUE "N".
               88  QYWTBL-STATES-REFERENCED
                                       VALUE "R".
               88  QYWTBL-STATES-ACCESSED
                                       VALUE "Y".
             10  QYWTBL-STATES-RO      PIC X(1)
                                       VALUE "Y".
               88  QYWTBL-STATES-READ-WRITE 
                                       VALUE "N".
               88  QYWTBL-STATES-READ-ONLY 
                                       VALUE "Y".
             10  FILLER                 
                                       PIC X(3).

           05  QYWTBL-CODES-CONTROL.
             10  QYWTBL-CODES-NAME     PIC X(8)
                                       VALUE "CODES".
             10  QYWTBL-CODES-TASKID   PIC S9(9)
                                       COMP-4
                                       VALUE ZEROES.
             10  QYWTBL-CODES-ROW-LL
                                       PIC S9(9) COMP-4
                                       VALUE 3.
             10  QYWTBL-CODES-ADDRESS USAGE IS POINTER
                                       VALUE NULLS.
             10  QYWTBL-CODES-TRMID    PIC X(10)
                                       VALUE SPACES.
             10  QYWTBL-CODES-KAU      PIC X(1)
                                       VALUE "N".
               88  QYWTBL-CODES-NOT-KAU 
                                       VALUE "N".
               88  QYWTBL-CODES-IS-KAU  
                                       VALUE "Y".
             10  QYWTBL-CODES-STATUS   PIC X(1)
                                       VALUE "N".
               88  QYWTBL-CODES-NOT-REFERENCED
                                       VALUE "N".
               88  QYWTBL-CODES-REFERENCED
                                       VALUE "R".
               88  QYWTBL-CODES-ACCESSED
                                       VALUE "Y".
             10  QYWTBL-CODES-RO       PIC X(1)
                                       VALUE "Y".
               88  QYWTBL-CODES-READ-WRITE 
                                       VALUE "N".
               88  QYWTBL-CODES-READ-ONLY 
                                       VALUE "Y".
             10  FILLER                 
                                       PIC X(3).

           05  QYWTBL-RANGES-CONTROL.
             10  QYWTBL-RANGES-NAME    PIC X(8)
                                       VALUE "RANGES".
             10  QYWTBL-RANGES-TASKID  PIC S9(9)
                                       COMP-4
                                       VALUE ZEROES.
             10  QYWTBL-RANGES-ROW-LL
                                       PIC S9(9) COMP-4
                                       VALUE 6.
             10  QYWTBL-RANGES-ADDRESS USAGE IS POINTER
                                       VALUE NULLS.
             10  QYWTBL-RANGES-TRMID   PIC X(10)
                                       VALUE SPACES.
             10  QYWTBL-RANGES-KAU     PIC X(1)
                                       VALUE "Y".
               88  QYWTBL-RANGES-NOT-KAU 
                                       VALUE "N".
               88  QYWTBL-RANGES-IS-KAU  
                                       VALUE "Y".
             10  QYWTBL-RANGES-STATUS  PIC X(1)
                                       VALUE "N".
               88  QYWTBL-RANGES-NOT-REFERENCED
                                       VALUE "N".
               88  QYWTBL-RANGES-REFERENCED
                                       VALUE "R".
               88  QYWTBL-RANGES-ACCESSED
                                       VALUE "Y".
             10  QYWTBL-RANGES-RO      PIC X(1)
                                       VALUE "Y".
               88  QYWTBL-RANGES-READ-WRITE 
                                       VALUE "N".
               88  QYWTBL-RANGES-READ-ONLY 
                                       VALUE "Y".
             10  FILLER                 
                                       PIC X(3).
       01  QYWLTB-ARRAY REDEFINES QYWTBL-ARRAY.
           05  QYWLTB-OCCURANCE        PIC S9(9) COMP-4.
           05  FILLER                  PIC X(12).
           05  QYWLTB-CONTROL          OCCURS 4 TIMES.
             10  QYWLTB-NAME           PIC X(8).
             10  QYWLTB-TASKID         PIC S9(9) COMP-4.
             10  QYWLTB-ROW-LL         PIC S9(9) COMP-4.
             10  QYWLTB-RTBPTR         USAGE IS POINTER.
             10  QYWLTB-TRMID          PIC X(10).
             10  QYWLTB-KAU            PIC X(1).
               88  QYWLTB-NOT-KAU      VALUE "N".
               88  QYWLTB-IS-KAU       VALUE "Y".
             10  QYWLTB-STATUS         PIC X(1).
               88  QYWLTB-NOT-REFERENCED 
                                       VALUE "N".
               88  QYWLTB-REFERENCED     
                                       VALUE "R".
               88  QYWLTB-ACCESSED       
                                       VALUE "Y".
             10  QYWLTB-RO             PIC X(1).
               88  QYWLTB-READ-WRITE   VALUE "N".
               88  QYWLTB-READ-ONLY    VALUE "Y".
             10  FILLER                PIC X(3).
       LINKAGE SECTION.


          COPY WPXRHRTS.
           COPY WPXRHIOE.
           COPY WPXRHIOP.

       01  QYWCTL-IO-AREA.
           05  QYWCTL-IO-DATA          PIC X(32767).
           COPY WPXRHRSC.
       01  QYWMAIN-RTS-PARM        USAGE IS POINTER.
           COPY WPXRHSCB.
       01  QYWTBL-STATES.
         02  QYWTBL-STATES-TLEN        PIC S9(9) COMP-4.
         02  QYWTBL-STATES-DATAOFFSET  PIC S9(9) COMP-4.
         02  QYWTBL-STATES-COUNT       PIC S9(9) COMP-4.
         02  QYWTBL-STATES-FOLD        PIC X(1).
         02  QYWTBL-STATES-RESIDENT    PIC X(1).
           88  QYWTBL-STATES-IS-RESIDENT   VALUE "Y".
           88  QYWTBL-STATES-NOT-RESIDENT  VALUES "N".
         02  QYWTBL-STATES-SHARED      PIC X(1).
           88  QYWTBL-STATES-IS-SHARED     VALUE "Y".
           88  QYWTBL-STATES-NOT-SHARED    VALUE "N".
         02  QYWTBL-STATES-TYPE        PIC X(1).
           88  QYWTBL-STATES-UNSPECIFIED   VALUE "U".
           88  QYWTBL-STATES-MATCH-VALID   VALUE "V".
           88  QYWTBL-STATES-MATCH-INVALID VALUE "I".
           88  QYWTBL-STATES-RANGE-MATCH   VALUE "R".
           88  QYWTBL-STATES-MSG-TABLE     VALUE "M".
       01  QYWTBL-STATES-REC.
         02  STATES                    OCCURS 4096 TIMES
                                       INDEXED BY QYWTBL-STATES-INDEX.
             05  QYWI-1                PIC X(2).
       01  QYWTBL-CODES.
         02  QYWTBL-CODES-TLEN         PIC S9(9) COMP-4.
         02  QYWTBL-CODES-DATAOFFSET   PIC S9(9) COMP-4.
         02  QYWTBL-CODES-COUNT        PIC S9(9) COMP-4.
         02  QYWTBL-CODES-FOLD         PIC X(1).
         02  QYWTBL-CODES-RESIDENT     PIC X(1).
           88  QYWTBL-CODES-IS-RESIDENT   VALUE "Y".
           88  QYWTBL-CODES-NOT-RESIDENT  VALUES "N".
         02  QYWTBL-CODES-SHARED       PIC X(1).
           88  QYWTBL-CODES-IS-SHARED     VALUE "Y".
           88  QYWTBL-CODES-NOT-SHARED    VALUE "N".
         02  QYWTBL-CODES-TYPE         PIC X(1).
           88  QYWTBL-CODES-UNSPECIFIED   VALUE "U".
           88  QYWTBL-CODES-MATCH-VALID   VALUE "V".
           88  QYWTBL-CODES-MATCH-INVALID VALUE "I".
           88  QYWTBL-CODES-RANGE-MATCH   VALUE "R".
           88  QYWTBL-CODES-MSG-TABLE     VALUE "M".
       01  QYWTBL-CODES-REC.
         02  CODES                     OCCURS 4096 TIMES
                                       INDEXED BY QYWTBL-CODES-INDEX.
             05  QYWI-2                PIC X(3).
       01  QYWTBL-RANGES.
         02  QYWTBL-RANGES-TLEN        PIC S9(9) COMP-4.
         02  QYWTBL-RANGES-DATAOFFSET  PIC S9(9) COMP-4.
         02  QYWTBL-RANGES-COUNT       PIC S9(9) COMP-4.
         02  QYWTBL-RANGES-FOLD        PIC X(1).
         02  QYWTBL-RANGES-RESIDENT    PIC X(1).
           88  QYWTBL-RANGES-IS-RESIDENT   VALUE "Y".
           88  QYWTBL-RANGES-NOT-RESIDENT  VALUES "N".
         02  QYWTBL-RANGES-SHARED      PIC X(1).
           88  QYWTBL-RANGES-IS-SHARED     VALUE "Y".
           88  QYWTBL-RANGES-NOT-SHARED    VALUE "N".
         02  QYWTBL-RANGES-TYPE        PIC X(1).
           88  QYWTBL-RANGES-UNSPECIFIED   VALUE "U".
           88  QYWTBL-RANGES-MATCH-VALID   VALUE "V".
           88  QYWTBL-RANGES-MATCH-INVALID VALUE "I".
           88  QYWTBL-RANGES-RANGE-MATCH   VALUE "R".
           88  QYWTBL-RANGES-MSG-TABLE     VALUE "M".
       01  QYWTBL-RANGES-REC.
         02  RANGES                    OCCURS 4096 TIMES
                                       INDEXED BY QYWTBL-RANGES-INDEX.
             05  QYWI-3                PIC S9(3).
             05  QYWI-4                PIC S9(3).
       01  QYWTBL-MSGENU.
         02  QYWTBL-MSGENU-TLEN        PIC S9(9) COMP-4.
         02  QYWTBL-MSGENU-DATAOFFSET  PIC S9(9) COMP-4.
         02  QYWTBL-MSGENU-COUNT       PIC S9(9) COMP-4.
         02  QYWTBL-MSGENU-FOLD        PIC X(1).
         02  QYWTBL-MSGENU-RESIDENT    PIC X(1).
           88  QYWTBL-MSGENU-IS-RESIDENT   VALUE "Y".
           88  QYWTBL-MSGENU-NOT-RESIDENT  VALUES "N".
         02  QYWTBL-MSGENU-SHARED      PIC X(1).
           88  QYWTBL-MSGENU-IS-SHARED     VALUE "Y".
           88  QYWTBL-MSGENU-NOT-SHARED    VALUE "N".
         02  QYWTBL-MSGENU-TYPE        PIC X(1).
           88  QYWTBL-MSGENU-UNSPECIFIED   VALUE "U".
           88  QYWTBL-MSGENU-MATCH-VALID   VALUE "V".
           88  QYWTBL-MSGENU-MATCH-INVALID VALUE "I".
           88  QYWTBL-MSGENU-RANGE-MATCH   VALUE "R".
           88  QYWTBL-MSGENU-MSG-TABLE     VALUE "M".
         02  QYWTBL-MSGENU-ROW-LENGTH
                                       PIC S9(9) COMP-4.
         02  QYWTBL-MSGENU-MSG-TEXT-LENGTH
                                       PIC S9(9) COMP-4.
       01  QYWTBL-MSGENU-REC.
         02  MSGENU                    OCCURS 4096 TIMES
                                       INDEXED BY QYWTBL-MSGENU-INDEX.
             05  QYWI-5                PIC S9(4).
             05  QYWI-6                PIC X(40).

       01  QYWRTB-CONTROL.
           05  QYWRTB-PREVPTR          USAGE IS POINTER.
           05  QYWRTB-TCBPTR           USAGE IS POINTER.
           05  QYWRTB-USE-COUNT        PIC 9(4) COMP-4.
           05  QYWRTB-RESOURCE-NAME.
             10   QYWRTB-NAME-PREFIX   PIC X(1).
             10   QYWRTB-NAME          PIC X(7).
           05  QYWRTB-READ-ONLY-STORAGE 
                                       PIC X(1).
           05  QYWRTB-RESERVED         PIC X(19).
           05  QYWRTB-FILLER           PIC X(2).
       PROCEDURE DIVISION USING QYWMAIN-RTS-PARM.
       QYWMAIN-PROCESS SECTION.
           PERFORM QYWCONTROL
           GOBACK.

       QYWBEGIN-PROCESSES SECTION.
           CONTINUE.

       QYWP-1 SECTION.
           MOVE "TAB-MAIN" TO QYWRTS-PRC-NAME
           IF NOT QYWTBL-STATES-ACCESSED
             MOVE 2 TO QYWTBL-INDEX
             PERFORM QYWTBL-GET-ADDRESS
           END-IF
           MOVE 0 TO QYWWORK-INDEX
           PERFORM WITH TEST BEFORE
             VARYING QYWTBL-STATES-INDEX FROM 1 BY 1
             UNTIL QYWTBL-STATES-INDEX > QYWTBL-STATES-COUNT
             OR QYWWORK-INDEX > 0
           IF QYWI-7 OF QYWR-1 = QYWI-1 OF STATES (QYWTBL-STATES-INDEX)
               SET QYWWORK-INDEX TO QYWTBL-STATES-INDEX
             END-IF
           END-PERFORM
           MOVE QYWWORK-INDEX TO QYWTST
           IF (QYWTST NOT = ZERO)
             GO TO QYWCONDLBL-1
           END-IF
           GO TO QYWCONDLBL-2
           CONTINUE.
       QYWCONDLBL-1.
           MOVE "OK" TO QYWI-7 OF QYWR-1
           CONTINUE.
       QYWCONDLBL-2.
           CONTINUE.
       QYW-QYWP-1-X.
           EXIT.

       QYWFLOW-QYWP-1 SECTION.
           MOVE "TAB-MAIN" TO QYWRTS-PRC-NAME.
           PERFORM QYWTBL-PROCESS-NKAU.
           CONTINUE
           CONTINUE.
       QYWFLOW-QYWP-1-X.
           EXIT.

       QYWSTRUCTURE-FALLTHRU SECTION.
           SET QYWRTS-QYWCLOS TO TRUE
           GO TO QYWTERMINATE.
       QYWSTRUCTURE-FALLTHRU-X.
           EXIT.

       QYWSETEMP-QYWR-1 SECTION.
           INITIALIZE QYW-INIT-QYWR-1  REPLACING
                                       NUMERIC      BY ZERO
                                       ALPHABETIC   BY SPACE
                                       DBCS         BY SPACE
                                       ALPHANUMERIC BY LOW-VALUE
           CONTINUE.
       QYWSETEMP-QYWR-1-X.
           EXIT.

       QYWTERMINATE SECTION.
           SET QYWCTL-IN-QYWTERMINATE TO TRUE.
           MOVE "QYWTERMINATE" TO QYWRTS-PRC-NAME
           IF NOT QYWRTS-TERMINATE
             SET QYWRTS-TERMINATE TO TRUE
           END-IF
           PERFORM QYWRESRC-TABLE-CLEANUP
           PERFORM QYWRESRC-CLEANUP
           GO TO QYWRUN-PROCESSES-X.

       QYWTBL-GET-ADDRESS SECTION.
           SET ADDRESS OF QYWRTB-CONTROL
             TO QYWLTB-RTBPTR(QYWTBL-INDEX)
           IF QYWLTB-NOT-REFERENCED(QYWTBL-INDEX)
             IF QYWRTB-USE-COUNT = ZERO
               MOVE QYWRTS-LOAD-TABLE TO QYWRTS-SVCS-NUM
               CALL "WPXRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-REQUEST-BLOCK
                                     QYWLTB-CONTROL(QYWTBL-INDEX)
               IF QYWRTS-TERMINATE
                 GO TO QYWTERMINATE
               END-IF
             END-IF
             COMPUTE QYWRTB-USE-COUNT = QYWRTB-USE-COUNT + 1
             SET QYWLTB-REFERENCED(QYWTBL-INDEX) TO TRUE
           END-IF
           IF QYWTBL-INDEX = 1
             SET ADDRESS OF QYWTBL-MSGENU TO QYWRTB-TCBPTR
             SET QYWTBL-MSGENU-ACCESSED TO TRUE
             SET ADDRESS OF QYWTBL-MSGENU-REC TO ADDRESS OF
              QYWTBL-MSGENU (QYWTBL-MSGENU-DATAOFFSET:1)
             SET ADDRESS OF QYWTBL-MSGENU-REC TO ADDRESS OF
              QYWTBL-MSGENU-REC (2:1)
             GO TO QYWTBL-GET-ADDRESS-X
           END-IF
           IF QYWTBL-INDEX = 2
             SET ADDRESS OF QYWTBL-STATES TO QYWRTB-TCBPTR
             SET QYWTBL-STATES-ACCESSED TO TRUE
             SET ADDRESS OF QYWTBL-STATES-REC TO ADDRESS OF
              QYWTBL-STATES (QYWTBL-STATES-DATAOFFSET:1)
             SET ADDRESS OF QYWTBL-STATES-REC TO ADDRESS OF
              QYWTBL-STATES-REC (2:1)
             GO TO QYWTBL-GET-ADDRESS-X
           END-IF
           IF QYWTBL-INDEX = 3
             SET ADDRESS OF QYWTBL-CODES TO QYWRTB-TCBPTR
             SET QYWTBL-CODES-ACCESSED TO TRUE
             SET ADDRESS OF QYWTBL-CODES-REC TO ADDRESS OF
              QYWTBL-CODES (QYWTBL-CODES-DATAOFFSET:1)
             SET ADDRESS OF QYWTBL-CODES-REC TO ADDRESS OF
              QYWTBL-CODES-REC (2:1)
             GO TO QYWTBL-GET-ADDRESS-X
           END-IF
           IF QYWTBL-INDEX = 4
             SET ADDRESS OF QYWTBL-RANGES TO QYWRTB-TCBPTR
             SET QYWTBL-RANGES-ACCESSED TO TRUE
             SET ADDRESS OF QYWTBL-RANGES-REC TO ADDRESS OF
              QYWTBL-RANGES (QYWTBL-RANGES-DATAOFFSET:1)
             SET ADDRESS OF QYWTBL-RANGES-REC TO ADDRESS OF
              QYWTBL-RANGES-REC (2:1)
             GO TO QYWTBL-GET-ADDRESS-X
           END-IF
           CONTINUE.
       QYWTBL-GET-ADDRESS-X.
           EXIT.

       QYWTBL-PROCESS-NKAU SECTION.
           PERFORM WITH TEST AFTER
             VARYING QYWTBL-INDEX FROM 1 BY 1
             UNTIL QYWTBL-INDEX = QYWTBL-NO-OF-TABLES
               IF QYWLTB-NOT-KAU(QYWTBL-INDEX)
                 IF NOT (QYWLTB-NOT-REFERENCED(QYWTBL-INDEX))
                   SET ADDRESS OF QYWRTB-CONTROL
                     TO QYWLTB-RTBPTR(QYWTBL-INDEX)
                   COMPUTE QYWRTB-USE-COUNT = QYWRTB-USE-COUNT - 1
                   SET QYWLTB-NOT-REFERENCED(QYWTBL-INDEX) TO TRUE
                   IF QYWRTB-USE-COUNT = ZERO
                     MOVE QYWRTS-RELS-TABLE TO QYWRTS-SVCS-NUM
                     CALL "WPXRSVCS" USING QYWRTS-CONTROL-BLOCK
                                           QYWRTS-REQUEST-BLOCK
                                           QYWLTB-CONTROL(QYWTBL-INDEX)
                     IF QYWRTS-TERMINATE
                       GO TO QYWTERMINATE
                     END-IF
                   END-IF
                 END-IF
               END-IF
           END-PERFORM.
       QYWTBL-PROCESS-NKAU-X.
           EXIT.

       QYWCONTROL SECTION.
           CALL "WPXSETCE"
           SET QYWAPP-RTS-PTR TO QYWMAIN-RTS-PARM
           SET ADDRESS OF QYWRTS-CONTROL-BLOCK
            TO QYWAPP-RTS-PTR
           SET ADDRESS OF QYWRTS-CBL-EXT
            TO QYWRTS-CBL-EXT-PTR
           SET QYWPARM-MAPS-INVALID TO TRUE
           IF QYWRTS-INIT-PROFILE = NULL
             IF NOT (QYWAPP-LINK-TYPE-REMOTE)
               SET QYWTRM-CALL-STK-ENTRY-TRM-PROC  TO
                 ENTRY "WPXRCLAG"
               CALL "HBTRTX" USING QYWTRM-CALL-STK-ENTRY-TRM-PROC
                                   OMITTED
                                   OMITTED
               END-CALL
             END-IF
             MOVE "QYWINITIALIZE" TO QYWRTS-PRC-NAME
             MOVE QYWAPP-APPL-NAME TO QYWRTS-PGM-NAME
             SET QYWAPP-CALLER-PROFILE TO NULL
             SET QYWRTS-INIT-PROFILE TO ADDRESS OF QYWAPP-PROFILE
           ELSE
             MOVE "QYWINITIALIZE" TO QYWRTS-PRC-NAME
             MOVE QYWRTS-PGM-NAME TO QYWCALLER
             MOVE QYWAPP-APPL-NAME TO QYWRTS-PGM-NAME
             SET QYWAPP-CALLER-PROFILE TO QYWRTS-CURR-PROFILE
           END-IF
           MOVE QYWRTS-CTL-MODE TO QYWCTL-HOLD-CTL-MODE
           MOVE QYWRTS-CTL-REQUEST TO QYWCTL-HOLD-CTL-REQUEST
           MOVE QYWSEGTR TO QYWSEGTR-SAVE
           MOVE SPACES TO QYWSEGTR
           PERFORM QYWAPPL-IDENTIFY
           PERFORM QYWINITIALIZE-STORAGE
           PERFORM QYWREFRESH-STORAGE
           IF NOT QYWRTS-TERMINATE-ON-ERROR
             PERFORM QYWEXTERNAL-INITIALIZATION
           END-IF
           IF NOT QYWRTS-TERMINATE-ON-ERROR AND
                  QYWRTS-IN-WSR-REC-PTR NOT = NULL
             PERFORM QYWMOVE-TO-PWSR
           END-IF
           IF NOT QYWRTS-TERMINATE-ON-ERROR
             PERFORM QYWRUN-PROCESSES
           END-IF
           IF QYWRTS-TERMINATE-ON-ERROR
             MOVE 693 TO QYWCTL-RETURN-CODE
           ELSE
             MOVE QYWRCODE TO QYWCTL-RETURN-CODE
           END-IF
           IF QYWAPP-CALLER-PROFILE = NULL
             CALL "WPXRSTRM" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
             IF NOT (QYWAPP-LINK-TYPE-REMOTE)
               SET QYWTRM-CALL-STK-ENTRY-TRM-PROC TO
                 ENTRY "WPXRCLAG"
               CALL "HBTUTX" USING QYWTRM-CALL-STK-ENTRY-TRM-PROC
                                   OMITTED
             END-IF
           ELSE
             SET QYWRTS-CURR-PROFILE TO QYWAPP-CALLER-PROFILE
             MOVE QYWCALLER TO QYWRTS-PGM-NAME
             MOVE QYWSEGTR-SAVE TO QYWSEGTR
             IF NOT QYWRTS-TERMINATE
               MOVE QYWCTL-HOLD-CTL-MODE TO QYWRTS-CTL-MODE
               MOVE QYWCTL-HOLD-CTL-REQUEST TO QYWRTS-CTL-REQUEST
             END-IF
           END-IF.
       QYWCONTROL-X.
           EXIT.

       QYWAPPL-IDENTIFY SECTION.
           IF NOT QYWRTS-SET
             MOVE SPACES TO QYWLTERM
             MOVE ALL "*" TO QYWUSR QYWUSRID
           END-IF
           SET QYWAPP-CURS-BLK-PTR TO NULL
           SET QYWAPP-LAST-MAPBUF-PTR TO NULL
           SET QYWAPP-FIRST-MAPBUF-PTR TO NULL
           SET QYWAPP-ROWS-USED-PTR TO NULL
           SET QYWAPP-MAPG-MOD-PTR TO NULL
           SET QYWAPP-HELPG-MOD-PTR TO NULL
           SET QYWRTS-IDENTIFY-APPL TO TRUE
           MOVE "QYWINITIALIZE" TO QYWRTS-PRC-NAME
           SET QYWAPP-RTS-PTR TO ADDRESS OF QYWRTS-CONTROL-BLOCK
           MOVE QYWAPP-APPL-NAME TO QYWRTS-PGM-NAME
           SET QYWAPP-QYW-WORDS-PTR TO ADDRESS OF QYWWORDS
           SET QYWAPP-WSR-PTR TO ADDRESS OF QYWWS-QYWR-1-GP
           SET QYWAPP-LTB-ARRAY-ADDRESS TO ADDRESS OF QYWTBL-ARRAY
           SET QYWRTS-CURR-PROFILE TO ADDRESS OF QYWAPP-PROFILE.
       QYWAPPL-IDENTIFY-X.
           EXIT.

       QYWINITIALIZE-STORAGE SECTION.
           MOVE SPACES TO QYWWORDS-I
           MOVE ZERO TO QYWCNVCM
           MOVE ZERO TO QYWFEC QYWRCODE QYWREPLY
           MOVE ZERO TO QYWDLERR QYWSQISL QYWOVER QYWOVERS
           SET QYWSEGM-DEFINED TO TRUE
           MOVE SPACES TO QYWDESTP
           MOVE "N" TO QYWAPP-QYWDESTP-DIFF
           MOVE "N" TO QYWAPP-QYWDESTP-CHANGED
           SET QYW-CALL-STMT-QYWRT8-PTR TO ADDRESS OF QYWRT8
           SET QYW-CALL-STMT-QYWPROGM-PTR TO ADDRESS OF QYWPROGM
           SET QYW-CALL-STMT-COND-HDLR-PARM-P TO
             ADDRESS OF QYW-CALL-STMT-COND-HDLR-PARMS
           SET QYW-CALL-STMT-COND-HDLR-PTR TO ENTRY "WPXRCACH"
           PERFORM QYWSETEMP-QYWR-1
           CONTINUE.
       QYWINITIALIZE-STORAGE-X.
           EXIT.

       QYWREFRESH-STORAGE SECTION.
           MOVE ZERO TO QYWREPLY
           MOVE ZERO TO QYWTST QYWDLLEV QYWDLSSG
           MOVE ZERO TO QYWMNO QYWDLKYL
           MOVE SPACES TO QYWDLSTC QYWDLDBD QYWDLKEY QYWDLPRO QYWDLSEG
           MOVE SPACES TO QYWMSG OF QYWWORDS
           MOVE "N" TO QYWMNO-MSG-FILE-SW
           MOVE LOW-VALUES TO QYWSQLCA
           MOVE "SQLCA" TO QYWSQNAM
           MOVE +136 TO QYWSQABC
           MOVE ZERO TO QYWSQCOD QYWSQRRL
           MOVE ZERO TO QYWSQRD1 QYWSQRD2 QYWSQRD3
           MOVE ZERO TO QYWSQRD4 QYWSQRD5 QYWSQRD6
           IF NOT QYWRTS-SET OR NOT QYWRTS-TERMINATE
             MOVE SPACES TO QYWRTS-DXFR-APPLID
             SET QYWRTS-XFER-MAP-PTR TO NULL
             SET QYWRTS-DXFR-XFER-REC-PTR TO NULL
             MOVE ZERO TO QYWRTS-DXFR-XFER-REC-LEN
           END-IF.
       QYWREFRESH-STORAGE-X.
           EXIT.

       QYWEXTERNAL-INITIALIZATION SECTION.
           MOVE ZERO TO QYWCTL-RETURN-CODE
           MOVE QYWRTS-INITIALIZE-APPL TO QYWRTS-SVCS-NUM
           CALL "WPXRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-REQUEST-BLOCK
           IF QYWRTS-TERMINATE-ON-ERROR
             GO TO QYWEXTERNAL-INITIALIZATION-X
           END-IF
           SET ADDRESS OF QYWIOP-NLS-INDEP-CTL-BLOCK TO
            QYWRTS-IOP-TABLE-PTR
           SET ADDRESS OF QYWIOE-NLS-DEP-CTL-BLOCK TO
            QYWRTS-DOP-TABLE-PTR
           MOVE QYWRTS-ALLOC-RTB TO QYWRTS-SVCS-NUM
           CALL "WPXRSVCS" USING QYWRTS-CONTROL-BLOCK
                                       QYWRTS-REQUEST-BLOCK
                                       QYWTBL-ARRAY
           IF NOT QYWRTS-TERMINATE
             SET QYWRTS-EXECUTE TO TRUE
           END-IF.
       QYWEXTERNAL-INITIALIZATION-X.
           EXIT.

       QYWMOVE-TO-PWSR SECTION.
           IF QYWRTS-IN-WSR-REC-LEN >
              LENGTH OF QYWR-1 OF QYWWS-QYWR-1-GP
             MOVE LENGTH OF QYWR-1 OF QYWWS-QYWR-1-GP
               TO QYWRTS-IN-WSR-REC-LEN
           END-IF
           SET ADDRESS OF QYWCTL-IO-AREA TO QYWRTS-IN-WSR-REC-PTR
           MOVE QYWCTL-IO-AREA(3:QYWRTS-IN-WSR-REC-LEN) TO QYWR-1
             OF QYWWS-QYWR-1-GP(1:QYWRTS-IN-WSR-REC-LEN).
       QYWMOVE-TO-PWSR-X.
           EXIT.

       QYWRUN-PROCESSES SECTION.
           SET QYWCTL-NOT-IN-QYWTERMINATE TO TRUE
           GO TO QYWBEGIN-PROCESSES.
       QYWRUN-PROCESSES-X.
           EXIT.

       QYWRESRC-CLEANUP SECTION.
           SET QYWCTL-IN-QYWTERMINATE TO TRUE
           MOVE "QYWRESRC-CLEAN" TO QYWRTS-PRC-NAME
           CONTINUE.
       QYWRESRC-CLEANUP-X.
           EXIT.

       QYWRESRC-TABLE-CLEANUP SECTION.
           MOVE "QYWRESRC-TBL-CLEAN" TO QYWRTS-PRC-NAME
           PERFORM WITH TEST BEFORE
             VARYING QYWTBL-INDEX FROM 1 BY 1
             UNTIL QYWTBL-INDEX > QYWTBL-NO-OF-TABLES
             SET ADDRESS OF QYWRTB-CONTROL
               TO QYWLTB-RTBPTR(QYWTBL-INDEX)
             IF NOT (QYWLTB-NOT-REFERENCED(QYWTBL-INDEX))
               COMPUTE QYWRTB-USE-COUNT = QYWRTB-USE-COUNT - 1
             END-IF
             IF (QYWRTB-USE-COUNT = ZERO AND
                 NOT (QYWLTB-NOT-REFERENCED(QYWTBL-INDEX))) OR
                (QYWAPP-CALLER-PROFILE = NULL AND
                 QYWRTB-TCBPTR NOT = NULL)
               MOVE QYWRTS-RELS-TABLE TO QYWRTS-SVCS-NUM
               CALL "WPXRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-REQUEST-BLOCK
                                     QYWLTB-CONTROL(QYWTBL-INDEX)
               IF QYWRTS-TERMINATE-ON-ERROR
                  AND QYWCTL-NOT-IN-QYWTERMINATE
                 GO TO QYWRESRC-TABLE-CLEANUP-X
               END-IF
             END-IF
             SET QYWLTB-NOT-REFERENCED(QYWTBL-INDEX) TO TRUE
           END-PERFORM.
       QYWRESRC-TABLE-CLEANUP-X.
           EXIT.

