       IDENTIFICATION DIVISION.
       PROGRAM-ID.    MAIN.
       AUTHOR.                 NONE
           INSTALLATION.       NONE
           DATE WRITTEN.       .
           DATE COMPILED.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SPECIAL-NAMES.
      * ANSISQL(NO)
      * COMMLVL(0)
      * CONTABLE()
      * DATA(UNKNOWN)
      * DEBUGTRACE(NO)
      * ERRDEST()
      * QUICKWAY(NO)
      * FOLD(NO)
      * INEDIT(UNKNOWN)
      * INITADDWS(NO)
      * INITRECD(NO)
      * LINEINFO(NO)
      * LOG(NO)
      * MATH(COBOL)
      * NUMOVFL(NO)
      * PREPFILE(NO)
      * SPA(100,,20)
      * SPZERO(NO)
      * SYSCODES(NO)
      * TARGNLS(ENU)
      * TRACE()
      * USERID()
      * VALIDMIX(NO)
      * WORKDB(UNKNOWN)
       INPUT-OUTPUT SECTION.

       DATA DIVISION.

       WORKING-STORAGE SECTION.
       01  QYWAPP-PROFILE SYNCHRONIZED.
           05  FILLER                  PIC X(8)
                                       VALUE "UQKRHAPP".
           05  QYWAPP-APPL-NAME        PIC X(8)
                                       VALUE "MAIN".
           05  QYWAPP-PGM-VERSION.
             10  QYWAPP-GEN-DATE       PIC X(8)
                                       VALUE "20000303".
             10  QYWAPP-GEN-TIME       PIC X(8)
                                       VALUE "09050704".
           05  QYWAPP-RTS-PTR          USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-GEN-VERSION      PIC X(16)
                                       VALUE SPACES.
           05  QYWAPP-COB-SYS          PIC X(8)
                                       VALUE "ZOR/VS".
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
           05  QYWAPP-SPA-LEN          PIC S9(9) COMP
                                       VALUE +100.
           05  QYWAPP-MAX-MSG-LEN      PIC S9(9) COMP
                                       VALUE +32767.
           05  QYWAPP-WSR-PTR          USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-DB-IO-LEN        PIC S9(9) COMP
                                       VALUE +65535.
           05  QYWAPP-PARM-VAL-PTR     USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-1ST-MAP-PTR      USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-PSBNAME          PIC X(8)
                                       VALUE "MAINPSB".
           05  QYWAPP-PCB-CNT          PIC S9(4) COMP
                                       VALUE +3.
           05  QYWAPP-MS-PCB-NO        PIC S9(4) COMP
                                       VALUE ZERO.
           05  QYWAPP-WK-PCB-NO        PIC S9(4) COMP
                                       VALUE +0.
           05  QYWAPP-ERRDEST          PIC X(8)
                                       VALUE SPACES.
           05  QYWAPP-LOG-ID           PIC X(1)
                                       VALUE LOW-VALUES.
           05  QYWAPP-MSP-PROGRAM      PIC X(8)
                                       VALUE "MGRP".
           05  QYWAPP-MAP-GROUP        PIC X(8)
                                       VALUE "MGRP".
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
                                       VALUE SPACES.
           05  QYWAPP-MS-DB-TYPE       PIC X(1)
                                       VALUE "5".
           05  QYWAPP-WK-DB-TYPE       PIC X(1)
                                       VALUE " ".
           05  QYWAPP-ADF-SPA          PIC X(1)
                                       VALUE "N".
           05  QYWAPP-APPL-TYPE        PIC X(1)
                                       VALUE "1".
           05  QYWAPP-EXECMODE         PIC X(1)
                                       VALUE "2".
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
           05  QYWAPP-MS-RTB-ADDRESS   USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-TBK-STACK-SIZE   PIC S9(9) COMP
                                       VALUE +40.
           05  FILLER                  PIC X(8)
                                       VALUE LOW-VALUES.
           05  QYWAPP-FAST-PATH-SW     PIC X(1)
                                       VALUE "N".
           05  QYWAPP-RECOVERY-SW      PIC X(1)
                                       VALUE "N".
           05  FILLER                  PIC X(1)
                                       VALUE LOW-VALUES.
           05  QYWAPP-QYWDESTP-CHANGED PIC X(1)
                                       VALUE "N".
           05  QYWAPP-LINK-TYPE        PIC X(1)
                                       VALUE "2".
           05  QYWAPP-PARM-FORM        PIC X(1)
                                       VALUE "3".
           05  QYWAPP-CURS-BLK-CNT     PIC S9(4) COMP
                                       VALUE +0.
           05  QYWAPP-TWA-LENGTH       PIC S9(9) COMP
                                       VALUE +0.
           05  QYWAPP-TWA-ADDRESS      USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-TWA-USER-LENGTH  PIC S9(9) COMP
                                       VALUE 0.
           05  QYWAPP-MAX-SSA-LENGTH   PIC S9(9) COMP
                                       VALUE +0.
           05  QYWAPP-LTB-ARRAY-ADDRESS USAGE IS POINTER
                                       VALUE NULL.
           05  QYWAPP-ENTRY-COMMAREA-PTR
                                       USAGE IS POINTER
                                       VALUE NULLS.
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
           05  QYWAPP-MAX-DB-IOAREA    PIC S9(9) COMP
                                       VALUE +32767.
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
           05  QYWAPP-CURRENT-RSCT-IDX PIC S9(9) COMP
                                       VALUE +0.
           05  QYWAPP-CURRENT-HELP-MAP PIC X(8)
                                       VALUE SPACES.
           05  QYWAPP-QYWDESTP.
             10  QYWDESTP              PIC X(65)
                                       VALUE SPACES.
           05  QYWAPP-OPEN-NEW-DESTP   PIC X(1)
                                       VALUE "N".
           05  QYWAPP-QYWDESTP-DIFF    PIC X(1)
                                       VALUE "N".
           05  QYWAPP-USES-SQL         PIC X(1)
                                       VALUE "N".
           05  QYWAPP-XFER-MAP         PIC X(8)
                                       VALUE LOW-VALUES.
           05  FILLER                  PIC X(4)
                                       VALUE LOW-VALUES.
           05  QYWAPP-USE-CURRENCY     PIC X(1)
                                       VALUE "Y".
           05  FILLER                  PIC X(16)
                                       VALUE LOW-VALUES.
           COPY UQKRHRTS.
           COPY UQKEHERR.
           COPY UQKRHMEM.
           COPY UQK1HMRB.
           COPY UQKRHMNE.
           COPY UQKRHRRB.
       01  QYWWORDS.
           05  QYWQYW-ID               PIC X(8)
                                       VALUE "UQKRHQYW".
           05  QYWWORDS-LL             PIC S9(9) COMP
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
                                       VALUE 1.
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
             10  QYWMNO                PIC S9(4) COMP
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
             10  QYWRCODE              PIC S9(9) COMP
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
                                       VALUE 1.
               88  QYWSEGM-NONSEGMENT  VALUE 0.
               88  QYWSEGM-SEGMENTED   VALUE 1.
               88  QYWSEGM-DEFINED     VALUE 1.
             10  QYWCONVT              PIC X(8)
                                       VALUE SPACES.
             10  QYWTST                PIC S9(4) COMP
                                       VALUE ZEROES.
             10  QYWTST2               PIC S9(4) COMP
                                       VALUE ZEROES.
             10  QYWSQLCA.
               15  QYWSQNAM            PIC X(8)
                                       VALUE SPACES.
               15  QYWSQABC            PIC S9(9) COMP
                                       VALUE ZEROES.
               15  QYWSQCOD            PIC S9(9) COMP
                                       VALUE ZEROES.
               15  QYWSQRRL            PIC S9(4) COMP
                                       VALUE ZEROES.
               15  QYWSQRRM.
                 20 QYWSQRET PIC X OCCURS 70 TIMES INDEXED BY QYWSQSUB.
               15  QYWSQRRP.
                 20  QYWSQRPP          PIC X(3)
                                       VALUE SPACES.
                 20  QYWSQRVM          PIC X(5)
                                       VALUE SPACES.
               15  QYWSQRD1            PIC S9(9) COMP
                                       VALUE ZEROES.
               15  QYWSQRD2            PIC S9(9) COMP
                                       VALUE ZEROES.
               15  QYWSQRD3            PIC S9(9) COMP
                                       VALUE ZEROES.
               15  QYWSQRD4            PIC S9(9) COMP
                                       VALUE ZEROES.
               15  QYWSQRD5            PIC S9(9) COMP
                                       VALUE ZEROES.
               15  QYWSQRD6            PIC S9(9) COMP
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
               15  QYWDLKYL            PIC S9(4) COMP
                                       VALUE 1.
               15  QYWDLSSG            PIC S9(4) COMP
                                       VALUE ZEROES.
           05  QYWMNO-LOOKED-UP-SW     PIC X(1)
                                       VALUE "N".
               88  QYWMNO-LOOKED-UP    VALUE "Y".
               88  QYWMNO-NOT-LOOKED-UP 
                                       VALUE "N".
           05  QYWSYS                  PIC X(8)
                                       VALUE "ZORVS".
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
           05  QYWFRO                  PIC S9(4) COMP
                                       VALUE ZEROES.
           05  QYWFORCT                PIC S9(9) COMP
                                       VALUE ZEROES.
           05  QYWWORK-INDEX           PIC S9(4) COMP
                                       VALUE ZEROES.
           COPY UQKRHWRK.
           COPY UQKSHMIX.
       01  QYWTBK-MIN-ENTRIES          PIC S9(9) COMP
                                       VALUE +40.
       01  QYWTBK-UNUSED-ENTRIES       PIC S9(9) COMP.
       01  QYWGOTO-SET                 PIC S9(9) COMP.
       01  QYWGOTO-NUM                 PIC S9(9) COMP.
           COPY UQKTHSSM.
       01  QYWCTL-SPA-FIELDS           EXTERNAL.
           05  QYWCTL-FROM-POS         PIC S9(4) COMP.
           05  QYWCTL-TO-POS           PIC S9(4) COMP.
           05  QYWCTL-ADJUST-LEN       PIC S9(4) COMP.
           05  QYWCTL-TRAN-TST-FIELD   PIC X(9).
           05  QYWCTL-SPA-IO-LEN       PIC S9(4) COMP.
           05  QYWCTL-SPA-1ST-SW       PIC X(1).
             88  QYWCTL-SPA-1ST-TIME   VALUE "Y".
             88  QYWCTL-SPA-NOT-1ST-TIME 
                                       VALUE "N".

       01  QYWCTL-SPA-IO-AREA          EXTERNAL.
           05  QYWCTL-SPA-IO-HEADER.
             10  QYWCTL-SPA-IO-LL      PIC S9(4) COMP.
             10  QYWCTL-SPA-IO-ZZZZ    PIC S9(9) COMP.
             10  QYWCTL-SPA-IO-TRANCODE 
                                       PIC X(8).
           05  QYWCTL-SPA-IO-DATA.
             10  QYWCTL-SPA-IO-BYTE    PIC X(1)
                                       OCCURS 1 TO 86
                                       DEPENDING ON QYWCTL-SPA-IO-LEN.
        01  QYWCTL-SPABYTE-FIELDS.
            05  QYWCTL-SPABYTE-MAP-SSM-FLAG    PIC X(1).
              88  QYWCTL-SPABYTE-MAP-LOST-SSM   VALUE "Y".
              88  QYWCTL-SPABYTE-MAP-HAS-SSM    VALUE "N".
            05  QYWCTL-SPABYTE-MSG-SAVE-FLAG   PIC X(1).
              88  QYWCTL-SPABYTE-MSG-SAVED      VALUE "Y".
              88  QYWCTL-SPABYTE-MSG-NOT-SAVED  VALUE "N".
            05  QYWCTL-SPABYTE-SAVED-CTL-REQ   PIC X(1).
            05  QYWCTL-SPABYTE-SAVED-SSM-BYTE  PIC X(1).
            05  QYWCTL-SSM-STATUS-TEXT         PIC X(32)
                VALUE "abcdefghijklmnopqrstuvwxyz7890$?".
            05  QYWCTL-SPABYTE-STATUS-TABLE REDEFINES
                                         QYWCTL-SSM-STATUS-TEXT.
              10  QYWCTL-SPABYTE-STATUS-ENTRY  PIC X
                                         OCCURS 32 TIMES.
       01  QYWCTL-MSG-IO-AREA          EXTERNAL.
           05  QYWCTL-MSG-IO-LL        PIC S9(4) COMP.
           05  QYWCTL-MSG-IO-ZZ        PIC S9(4) COMP.
           05  QYWCTL-MSG-IO-TRANCODE  PIC X(8).
           05  QYWCTL-MSG-IO-DATA      PIC X(32755).
           COPY UQKRHCOF.
           COPY UQKMHMSG.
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
                                       PIC S9(4) COMP.
           05  QYWCTL-FUNCTION-RC-BIN-4 
                                       PIC S9(9) COMP.
           05  QYWCTL-FUNCTION-RC-NUM-8 
                                       PIC 9(8).
           COPY UQKRHHQU.
       01  QYWRTS-HQU-IOAREA-ADDR      USAGE IS POINTER.

       01  QYWPSB-VALIDATION.
           05  QYWPSB-NUMBER-OF-PCBS   PIC S9(4) COMP
                                       VALUE +3.
           COPY UQKAHMSR.
       01  QYWMP-QYWM-2 SYNCHRONIZED.
           02  QYWM-2.
             05  QYWMAP-ID             PIC X(8)
                                       VALUE "UQKSSMIP".
             05  QYWMAP-MAP-HEADER.
               10  QYWMAP-LENGTH       PIC S9(9) COMP.
               10  QYWMAP-NAME         PIC X(8)
                                       VALUE "ITEMS".
               10  QYWMAP-GROUP        PIC X(6)
                                       VALUE "MGRP".
               10  QYWMAP-CURSOR-IN-NAME 
                                       PIC X(32).
               10  QYWMAP-CURSOR-IN-OCC  
                                       PIC S9(4) COMP.
               10  QYWMAP-CURSOR-OUT-NAME 
                                       PIC X(32).
               10  QYWMAP-CURSOR-OUT-OCC
                                       PIC S9(4) COMP.
               10  QYWMAP-QYWMSG-DEF-SW
                                       PIC X(1)
                                       VALUE "N".
                 88 QYWMAP-QYWMSG-DEFINED 
                                       VALUE "Y".
                 88 QYWMAP-QYWMSG-NOT-DEFINED 
                                       VALUE "N".
               10  QYWMAP-MODIFIED-SW  PIC X(1).
                 88 QYWMAP-MODIFIED    VALUE "Y".
                 88 QYWMAP-NOT-MODIFIED 
                                       VALUE "N".
               10  QYWMAP-ALARM-SET-SW PIC X(1).
                 88 QYWMAP-ALARM-SET   VALUE "Y".
                 88 QYWMAP-ALARM-RESET VALUE "N".
               10 QYWMAP-SET-CLEAR-SW  PIC X(1).
                 88 QYWMAP-SET-CLEARED VALUE "Y".
                 88 QYWMAP-NOT-SET-CLEARED 
                                       VALUE "N".
               10 QYWMAP-SET-PAGE-SW   PIC X(1).
                 88 QYWMAP-SET-PAGE    VALUE "Y".
                 88 QYWMAP-NOT-SET-PAGE 
                                       VALUE "N".
               10 QYWMAP-EDIT-DONE-SW  PIC X(1).
                 88  QYWMAP-EDIT-DONE  VALUE "Y".
                 88  QYWMAP-EDIT-NOT-DONE 
                                       VALUE "N".
               10  QYWMAP-EXT-LENGTH   PIC S9(9) COMP
                                       VALUE 154.
             05  QYWMAP-FIELD-INDEX    PIC S9(9) COMP.
             05  QYWMAP-FIELD-COUNT    PIC S9(9) COMP
                                       VALUE +1.
             05  QYWMAP-DATA.
               10  QYWMAP-DATA-QYWM-2-1.
                 15  FILLER            PIC X(29)
                                       VALUE LOW-VALUES.
                 15  FILLER            PIC X(1)
                                       VALUE X"C0".
                 15  FILLER            PIC X(1)
                                       VALUE X"00".
                 15  QYWI-2            PIC X(10).
                 15  FILLER            PIC X(1).
       01  QYWIMAP-QYWM-2 REDEFINES QYWMP-QYWM-2
                                       SYNCHRONIZED.
           05  FILLER                  PIC X(8).
           05  QYWIMAP-MAP-HEADER      PIC X(96).
           05  QYWIMAP-FIELD-INDEX     PIC S9(9) COMP.
           05  QYWIMAP-FIELD-COUNT     PIC S9(9) COMP.
           05  QYWIMAP-ADJUNCTS.
             10  QYWI-2.
           COPY UQKAHAS2.
                 15  FILLER            PIC X(10).
                 15  FILLER            PIC X(1).
       01  QYWMP-QYWM-1 SYNCHRONIZED.
           02  QYWM-1.
             05  QYWMAP-ID             PIC X(8)
                                       VALUE "UQKSSMIP".
             05  QYWMAP-MAP-HEADER.
               10  QYWMAP-LENGTH       PIC S9(9) COMP.
               10  QYWMAP-NAME         PIC X(8)
                                       VALUE "MENU".
               10  QYWMAP-GROUP        PIC X(6)
                                       VALUE "MGRP".
               10  QYWMAP-CURSOR-IN-NAME 
                                       PIC X(32).
               10  QYWMAP-CURSOR-IN-OCC  
                                       PIC S9(4) COMP.
               10  QYWMAP-CURSOR-OUT-NAME 
                                       PIC X(32).
               10  QYWMAP-CURSOR-OUT-OCC
                                       PIC S9(4) COMP.
               10  QYWMAP-QYWMSG-DEF-SW
                                       PIC X(1)
                                       VALUE "N".
                 88 QYWMAP-QYWMSG-DEFINED 
                                       VALUE "Y".
                 88 QYWMAP-QYWMSG-NOT-DEFINED 
                                       VALUE "N".
               10  QYWMAP-MODIFIED-SW  PIC X(1).
                 88 QYWMAP-MODIFIED    VALUE "Y".
                 88 QYWMAP-NOT-MODIFIED 
                                       VALUE "N".
               10  QYWMAP-ALARM-SET-SW PIC X(1).
                 88 QYWMAP-ALARM-SET   VALUE "Y".
                 88 QYWMAP-ALARM-RESET VALUE "N".
               10 QYWMAP-SET-CLEAR-SW  PIC X(1).
                 88 QYWMAP-SET-CLEARED VALUE "Y".
                 88 QYWMAP-NOT-SET-CLEARED 
                                       VALUE "N".
               10 QYWMAP-SET-PAGE-SW   PIC X(1).
                 88 QYWMAP-SET-PAGE    VALUE "Y".
                 88 QYWMAP-NOT-SET-PAGE 
                                       VALUE "N".
               10 QYWMAP-EDIT-DONE-SW  PIC X(1).
                 88  QYWMAP-EDIT-DONE  VALUE "Y".
                 88  QYWMAP-EDIT-NOT-DONE 
                                       VALUE "N".
               10  QYWMAP-EXT-LENGTH   PIC S9(9) COMP
                                       VALUE 154.
             05  QYWMAP-FIELD-INDEX    PIC S9(9) COMP.
             05  QYWMAP-FIELD-COUNT    PIC S9(9) COMP
                                       VALUE +1.
             05  QYWMAP-DATA.
               10  QYWMAP-DATA-QYWM-1-1.
                 15  FILLER            PIC X(29)
                                       VALUE LOW-VALUES.
                 15  FILLER            PIC X(1)
                                       VALUE X"C0".
                 15  FILLER            PIC X(1)
                                       VALUE X"00".
                 15  QYWI-1            PIC X(10).
                 15  FILLER            PIC X(1).
       01  QYWIMAP-QYWM-1 REDEFINES QYWMP-QYWM-1
                                       SYNCHRONIZED.
           05  FILLER                  PIC X(8).
           05  QYWIMAP-MAP-HEADER      PIC X(96).
           05  QYWIMAP-FIELD-INDEX     PIC S9(9) COMP.
           05  QYWIMAP-FIELD-COUNT     PIC S9(9) COMP.
           05  QYWIMAP-ADJUNCTS.
             10  QYWI-1.
           COPY UQKAHAS2.
                 15  FILLER            PIC X(10).
                 15  FILLER            PIC X(1).
       LINKAGE SECTION.

           COPY UQKRHIOE.
           COPY UQKRHIOP.

       01  QYWCTL-IO-AREA.
           05  QYWCTL-IO-DATA          PIC X(32767).
       01  QYWCTL-PCB.
           05  QYWCTL-PCB-LTERM        PIC X(8).
           05  FILLER                  PIC X(2).
           05  QYWCTL-PCB-STC          PIC X(2).
           05  QYWCTL-PCB-DATE         PIC S9(7) COMP-3.
           05  QYWCTL-PCB-TIME         PIC S9(7) COMP-3.
           05  QYWCTL-PCB-MSGNO        PIC S9(9) COMP.
           05  QYWCTL-PCB-MODNAME      PIC X(8).
           05  QYWCTL-PCB-USER         PIC X(8).
       01  QYWCTL-MAP-AREA.
           05  FILLER                  PIC X(8).
           05  QYWCTL-MAP-LEN          PIC S9(9) COMP.
           05  QYWCTL-MAP-DATA         PIC X(1).
       01  QYWCTL-ERR-DATA-STRUCT.
           05  QYWCTL-ERR-DATA-NEXT    USAGE IS POINTER.
           05  QYWCTL-ERR-DATA-MSG     PIC X(78).
       01  QYWCTL-ERR-TEST-STRUCT.
           05  QYWCTL-ERR-TEST-NEXT    USAGE IS POINTER.
           05  QYWCTL-ERR-TEST-MSG     PIC X(78).
           COPY UQKAHNOM.
           COPY UQKAHMMI.
           COPY UQKAHEEM.
           COPY UQKAHMGC.
       01  QYWPSB-LIST-PTR             USAGE IS POINTER.
       01  QYWPSB-LIST.
           05  QYWPSB-ADDRESS-0        USAGE IS POINTER.
           05  QYWPSB-ADDRESS-1 USAGE IS POINTER.
           05  QYWPSB-ADDRESS-2 USAGE IS POINTER.
       01  QYWPSB-ADDRESS-TABLE REDEFINES QYWPSB-LIST.
           05  QYWPSB-ADDRESS          USAGE IS POINTER
                                       OCCURS 3 TIMES
                                       INDEXED BY QYWPSB-INDEX.
       01  QYWPCB-0.
           05  QYWPCB-IO-0.
             10  QYWPCB-LTERM-0        PIC X(8).
             10  FILLER                PIC X(2).
             10  QYWPCB-STC-0          PIC X(2).
             10  QYWPCB-DATE-0         PIC S9(7) COMP-3.
             10  QYWPCB-TIME-0         PIC S9(7) COMP-3.
             10  QYWPCB-MSGNO-0        PIC S9(9) COMP.
             10  QYWPCB-MODNAME-0      PIC X(8).
             10  QYWPCB-USER-0         PIC X(8).
       01  QYWPCB-1.
           05  QYWPCB-MOD-ALT-1.
             10  QYWPCB-DST-1          PIC X(8).
             10  FILLER                PIC X(2).
             10  QYWPCB-STC-1          PIC X(2).
       01  QYWPCB-2.
           05  QYWPCB-MOD-EXPRESS-2.
             10  QYWPCB-DST-2          PIC X(8).
             10  FILLER                PIC X(2).
             10  QYWPCB-STC-2          PIC X(2).
       01  QYWRTS-HQU-IOAREA           PIC X(1).
       01  QYWTRACEBACK-TABLE.
           05  QYWTRACEBACK-HEADER.
             10  QYWTRACEBACK-ID       PIC X(8).
             10  QYWTRACEBACK-TABLE-LL PIC S9(9) COMP.
             10  QYWTRACEBACK-HANDLE   PIC X(8).
             10  QYWTRACEBACK-PTR      PIC S9(9) COMP.
             10  QYWTRACEBACK-MAX-ENTRIES 
                                       PIC S9(9) COMP.
           05  QYWTRACEBACK-ENTRIES.
             10  QYWTRACEBACK-ENTRY    PIC S9(9) COMP
                                       OCCURS 1 TO 999999 TIMES
                                 DEPENDING ON QYWTRACEBACK-MAX-ENTRIES.
       01  QYWTBKSAVE-TABLE.
           05  QYWTBKSAVE-HEADER.
             10  QYWTBKSAVE-ID         PIC X(8).
             10  QYWTBKSAVE-TABLE-LL   PIC S9(9) COMP.
             10  QYWTBKSAVE-HANDLE     PIC X(8).
             10  QYWTBKSAVE-PTR        PIC S9(9) COMP.
             10  QYWTBKSAVE-MAX-ENTRIES 
                                       PIC S9(9) COMP.
           05  QYWTBKSAVE-ENTRIES.
             10  QYWTBKSAVE-ENTRY      PIC S9(9) COMP
                                       OCCURS 1 TO 999999 TIMES
                                 DEPENDING ON QYWTBKSAVE-MAX-ENTRIES.
       PROCEDURE DIVISION.
       QYWMAIN-PROCESS SECTION.
           PERFORM QYWCONTROL
           GOBACK.

       QYWBEGIN-PROCESSES SECTION.
           CONTINUE.

       QYWTRACEBK-SETUP SECTION.
           IF QYWRTS-CONVERSE
               GO TO QYWTRACEBACK
           END-IF
           IF QYWRTS-IN-CONTEXT-NOT-SAVED
              PERFORM QYWINIT-TRACEBACK
           END-IF.
       QYWTRACEBK-SETUP-X.
           EXIT.

       QYWPROCESS-FIRST-MAP SECTION.
           IF QYWRTS-RESTORE-AFTER-HELP
             MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWMSR-REQUEST-BLOCK
                                   QYWMP-QYWM-1
             GO TO QYWTERMINATE
           ELSE
             SET QYWRTS-XFER-MAP-NOT-SAVED TO TRUE
             SET QYWRTS-CONTEXT-NOT-SAVED TO TRUE

             MOVE QYWRTS-FORMAT-INPUT TO QYWMSR-FUNCTION-ID
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWMSR-REQUEST-BLOCK
                                   QYWMP-QYWM-1

             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF

             IF QYWAID-NO-BYPASS
               IF QYWMNO-NO-ERROR
                 SET QYWMAP-NOT-SET-CLEARED OF QYWM-1 TO TRUE
                 PERFORM QYWEDIT-QYWM-1
                 MOVE QYWRTS-FORMAT-OUTPUT TO QYWMSR-FUNCTION-ID
               ELSE
                 MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID
               END-IF
               IF QYWMNO-ERROR OR QYWMNO-RE-CONVERSE
                 CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                       QYWMSR-REQUEST-BLOCK
                                       QYWMP-QYWM-1
                 SET QYWRTS-1ST-MAP-EDIT-ERROR TO TRUE
                 PERFORM QYWSAVE-WS
                 GO TO QYWTERMINATE
               END-IF
             END-IF
           END-IF.
       QYWPROCESS-FIRST-MAP-X.
           EXIT.

       QYWP-2 SECTION.
           MOVE "SHOW-MENU" TO QYWRTS-PRC-NAME
           PERFORM QYWINCR-TRACEBACK-PTR
           MOVE 1 TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)
           GO TO QYWCONV-QYWP-2.
       QYWLABEL-1.
           CONTINUE.
       QYW-QYWP-2-X.
           IF QYWTRACEBACK-PTR > ZERO
             GO TO QYWTRACEBACK
           END-IF.
       QYWP-3 SECTION.
           MOVE "SHOW-ITEMS" TO QYWRTS-PRC-NAME
           PERFORM QYWINCR-TRACEBACK-PTR
           MOVE 2 TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)
           GO TO QYWCONV-QYWP-3.
       QYWLABEL-2.
           CONTINUE.
       QYW-QYWP-3-X.
           IF QYWTRACEBACK-PTR > ZERO
             GO TO QYWTRACEBACK
           END-IF.
       QYWSTRUCTURE-FALLTHRU SECTION.
           SET QYWRTS-QYWCLOS TO TRUE
           GO TO QYWTERMINATE.
       QYWSTRUCTURE-FALLTHRU-X.
           EXIT.

       QYWP-1 SECTION.
           MOVE "MCHK" TO QYWRTS-PRC-NAME
           CONTINUE
           CONTINUE.
       QYW-QYWP-1-X.
           GO TO QYWTRACEBACK.
       QYWCONV-QYWP-3 SECTION.
           MOVE "SHOW-ITEMS" TO QYWRTS-PRC-NAME
           MOVE "CONVERSE" TO QYWRTS-PRC-OPT
           MOVE "ITEMS" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE QYWRTS-FORMAT-OUTPUT TO QYWMSR-FUNCTION-ID
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWMSR-REQUEST-BLOCK
                                 QYWMP-QYWM-2
           SET QYWRTS-CONVERSE TO TRUE
           PERFORM QYWINCR-TRACEBACK-PTR
           MOVE 3 TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)
           PERFORM QYWSAVE-WS
           GO TO QYWTERMINATE.
       QYWLABEL-3.
           IF QYWRTS-RESTORE-AFTER-HELP
             MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWMSR-REQUEST-BLOCK
                                   QYWMP-QYWM-2
             GO TO QYWTERMINATE
           ELSE
             SET QYWRTS-CONTEXT-NOT-SAVED TO TRUE
             MOVE QYWRTS-FORMAT-INPUT TO QYWMSR-FUNCTION-ID
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWMSR-REQUEST-BLOCK
                                   QYWMP-QYWM-2
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF

             IF QYWAID-NO-BYPASS
               IF QYWMNO-ERROR OR QYWMNO-RE-CONVERSE
                 MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID
                 CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                       QYWMSR-REQUEST-BLOCK
                                       QYWMP-QYWM-2
                 SET QYWRTS-CONVERSE TO TRUE
                 PERFORM QYWINCR-TRACEBACK-PTR
                 MOVE 3
                   TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)
                 PERFORM QYWSAVE-WS
                 GO TO QYWTERMINATE
               ELSE
                 SET QYWMAP-NOT-SET-CLEARED OF QYWM-2 TO TRUE
               END-IF
             END-IF
           END-IF.
           CONTINUE.
       QYWCONV-QYWP-3-X.
           GO TO QYWTRACEBACK.

       QYWCONV-QYWP-2 SECTION.
           MOVE "SHOW-MENU" TO QYWRTS-PRC-NAME
           MOVE "CONVERSE" TO QYWRTS-PRC-OPT
           MOVE "MENU" TO QYWRTS-PRC-OBJ
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE
           MOVE QYWRTS-FORMAT-OUTPUT TO QYWMSR-FUNCTION-ID
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWMSR-REQUEST-BLOCK
                                 QYWMP-QYWM-1
           SET QYWRTS-CONVERSE TO TRUE
           PERFORM QYWINCR-TRACEBACK-PTR
           MOVE 4 TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)
           PERFORM QYWSAVE-WS
           GO TO QYWTERMINATE.
       QYWLABEL-4.
           IF QYWRTS-RESTORE-AFTER-HELP
             MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWMSR-REQUEST-BLOCK
                                   QYWMP-QYWM-1
             GO TO QYWTERMINATE
           ELSE
             SET QYWRTS-CONTEXT-NOT-SAVED TO TRUE
             MOVE QYWRTS-FORMAT-INPUT TO QYWMSR-FUNCTION-ID
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWMSR-REQUEST-BLOCK
                                   QYWMP-QYWM-1
             IF QYWRTS-TERMINATE
               GO TO QYWTERMINATE
             END-IF

             IF QYWAID-NO-BYPASS
               IF QYWMNO-NO-ERROR
                 SET QYWMAP-NOT-SET-CLEARED OF QYWM-1 TO TRUE
                 PERFORM QYWEDIT-QYWM-1
                 MOVE QYWRTS-FORMAT-OUTPUT TO QYWMSR-FUNCTION-ID
               ELSE
                 MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID
               END-IF
               IF QYWMNO-ERROR OR QYWMNO-RE-CONVERSE
                 CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                       QYWMSR-REQUEST-BLOCK
                                       QYWMP-QYWM-1
                 SET QYWRTS-CONVERSE TO TRUE
                 PERFORM QYWINCR-TRACEBACK-PTR
                 MOVE 4
                   TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)
                 PERFORM QYWSAVE-WS
                 GO TO QYWTERMINATE
               END-IF
             END-IF
           END-IF.
           CONTINUE.
       QYWCONV-QYWP-2-X.
           GO TO QYWTRACEBACK.

       QYWEDIT-QYWM-1 SECTION.
           IF QYWHAST-MODIFIED OF QYWI-1
             OF QYWIMAP-QYWM-1
             PERFORM QYWINCR-TRACEBACK-PTR
             MOVE 5 TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)
             GO TO QYWP-1
           END-IF.
       QYWLABEL-5.
           IF QYWFLO-YES
              GO TO QYWEDIT-QYWM-1-X
           END-IF.
       QYWEDIT-QYWM-1-X.
           EXIT.

       QYWTERMINATE SECTION.
           SET QYWCTL-IN-QYWTERMINATE TO TRUE.
           MOVE "QYWTERMINATE" TO QYWRTS-PRC-NAME
           IF ADDRESS OF QYWTRACEBACK-TABLE NOT = NULL
             SET QYWRTS-MEM-LOCATION TO ADDRESS OF QYWTRACEBACK-TABLE
             MOVE QYWTRACEBACK-HANDLE TO QYWRTS-MEM-HANDLE
             PERFORM QYWFREE-TRACEBACK
             SET ADDRESS OF QYWTRACEBACK-TABLE TO NULL
           END-IF
           IF NOT QYWRTS-TERMINATE
             SET QYWRTS-TERMINATE TO TRUE
           END-IF
           GO TO QYWRUN-PROCESSES-X.

       QYWTRACEBACK SECTION.
           SUBTRACT +1 FROM QYWTRACEBACK-PTR
           GO TO
             QYWLABEL-1
             QYWLABEL-2
             QYWLABEL-3
             QYWLABEL-4
             QYWLABEL-5
               DEPENDING ON QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR + 1).
       QYWTRACEBACK-X.
           EXIT.

       QYWINIT-TRACEBACK SECTION.
           MOVE QYWAPP-TBK-STACK-SIZE TO QYWRTS-MEM-BYTES
           MOVE "UQKTRACE" TO QYWRTS-MEM-HANDLE
           PERFORM QYWALLOC-TRACEBACK.
       QYWINIT-TRACEBACK-X.
           EXIT.

       QYWINCR-TRACEBACK-PTR SECTION.
           IF QYWTRACEBACK-PTR < QYWTRACEBACK-MAX-ENTRIES
             ADD +1 TO QYWTRACEBACK-PTR
           ELSE
             SET ADDRESS OF QYWTBKSAVE-TABLE
               TO ADDRESS OF QYWTRACEBACK-TABLE
             MOVE "UQKTSAVE" TO QYWTBKSAVE-ID
             MOVE "UQKTRACE" TO QYWRTS-MEM-HANDLE
             COMPUTE QYWRTS-MEM-BYTES = QYWTRACEBACK-TABLE-LL * 2
               ON SIZE ERROR
                 MOVE QYWRTS-ERROR TO QYWRTS-ERROR-SVCS-NUM
                 MOVE "Y" TO QYWRTS-ERR-RTN-SWITCH
                 MOVE 0166 TO QYWRTS-ERROR-NUM
                 CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                       QYWRTS-ERROR-REQUEST-BLOCK
                 GO TO QYWTERMINATE
             END-COMPUTE
             PERFORM QYWALLOC-TRACEBACK
             MOVE QYWTBKSAVE-PTR TO QYWTRACEBACK-PTR
             MOVE QYWTBKSAVE-ENTRIES TO QYWTRACEBACK-ENTRIES
             SET QYWRTS-MEM-LOCATION TO ADDRESS OF QYWTBKSAVE-TABLE
             MOVE QYWTBKSAVE-HANDLE TO QYWRTS-MEM-HANDLE
             PERFORM QYWFREE-TRACEBACK
             SET ADDRESS OF QYWTBKSAVE-TABLE TO NULL
             ADD +1 TO QYWTRACEBACK-PTR
           END-IF.
       QYWINCR-TRACEBACK-PTR-X.
           EXIT.

       QYWALLOC-TRACEBACK SECTION.
           MOVE QYWRTS-GETMEM TO QYWRTS-MEM-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-MEM-REQUEST-BLOCK
           IF QYWRTS-TERMINATE
             GO TO QYWTERMINATE
           END-IF
           SET ADDRESS OF QYWTRACEBACK-TABLE
             TO QYWRTS-MEM-LOCATION
           COMPUTE QYWTRACEBACK-TABLE-LL = QYWRTS-MEM-BYTES - 8
           MOVE QYWRTS-MEM-HANDLE TO QYWTRACEBACK-HANDLE
           COMPUTE QYWTRACEBACK-MAX-ENTRIES =
                  (QYWRTS-MEM-BYTES - LENGTH OF QYWTRACEBACK-HEADER) /
                  LENGTH OF QYWTRACEBACK-ENTRY(1)
           MOVE ZERO TO QYWTRACEBACK-PTR
           MOVE QYWTRACEBACK-TABLE-LL TO QYWRTS-SS-TRACEBACK-SIZE.
       QYWALLOC-TRACEBACK-X.
           EXIT.

       QYWFREE-TRACEBACK SECTION.
           MOVE QYWRTS-FREEMEM TO QYWRTS-MEM-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-MEM-REQUEST-BLOCK.
           IF QYWRTS-TERMINATE AND QYWCTL-NOT-IN-QYWTERMINATE
              GO TO QYWTERMINATE
           END-IF.
       QYWFREE-TRACEBACK-X.
           EXIT.

       QYWSCHEDULE-PSB SECTION.
           IF QYWRTS-PSB-PTR EQUAL NULL
             MOVE 0118 TO QYWRTS-ERROR-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                             QYWRTS-ERROR-REQUEST-BLOCK
           ELSE
             SET ADDRESS OF QYWPSB-LIST-PTR TO QYWRTS-PSB-PTR
             SET ADDRESS OF QYWPSB-LIST TO QYWPSB-LIST-PTR
             SET ADDRESS OF QYWPCB-0 TO QYWPSB-ADDRESS (1)
             SET ADDRESS OF QYWPCB-1
               TO QYWPSB-ADDRESS(2)
             SET ADDRESS OF QYWPCB-2
               TO QYWPSB-ADDRESS(3)
           END-IF.
       QYWSCHEDULE-PSB-X.
           EXIT.

       QYWSAVE-WS SECTION.
           IF QYWTBK-MIN-ENTRIES <  QYWTRACEBACK-MAX-ENTRIES
             COMPUTE QYWTBK-UNUSED-ENTRIES
                   = QYWTRACEBACK-MAX-ENTRIES
                   - QYWTRACEBACK-PTR
             IF QYWTBK-UNUSED-ENTRIES > QYWTBK-MIN-ENTRIES
               COMPUTE QYWTRACEBACK-MAX-ENTRIES
                     = QYWTRACEBACK-PTR
                     + QYWTBK-MIN-ENTRIES
               COMPUTE QYWTRACEBACK-TABLE-LL
                     = (QYWTRACEBACK-MAX-ENTRIES *
                        LENGTH OF QYWTRACEBACK-ENTRY(1))
                     + LENGTH OF QYWTRACEBACK-HEADER
             END-IF
           END-IF
           MOVE QYWTRACEBACK-TABLE-LL TO QYWRTS-SS-TRACEBACK-SIZE
           MOVE QYWAPP-MAP-GROUP TO QYWRTS-MAP-GROUP
           MOVE QYWAPP-HELP-MAP-GROUP TO QYWRTS-HELP-MAP-GROUP
           MOVE QYWAPP-HELP-PF-KEY TO QYWRTS-HELP-PF-KEY
           MOVE QYWAPP-PF1-12-IS-PF13-24 TO QYWRTS-PF-KEYS-EQUATED-SW
           MOVE QYWSEGTR TO QYWRTS-TGT-TRANSACTION
           MOVE QYWRTS-SSM-SAVE-WS TO QYWRTS-SSM-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-SSM-REQUEST-BLOCK
                                 QYWWORDS
                                 QYWTRACEBACK-TABLE
                                 QYWMP-QYWM-2
                                 QYWMP-QYWM-1
           SET QYWRTS-CONTEXT-SAVED TO TRUE.
       QYWSAVE-WS-X.
           EXIT.

       QYWRESTORE-WS SECTION.
           COMPUTE QYWRTS-MEM-BYTES
                 = QYWRTS-SS-TRACEBACK-SIZE + 8
           MOVE "TRACEBK1" TO QYWRTS-MEM-HANDLE
           PERFORM QYWALLOC-TRACEBACK
           MOVE QYWRTS-SSM-RESTORE-WS TO QYWRTS-SSM-SVCS-NUM
           SET QYWRTS-SSM-NO-TRUNCATE TO TRUE
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-SSM-REQUEST-BLOCK
                                 QYWWORDS
                                 QYWTRACEBACK-TABLE
                                 QYWMP-QYWM-2
                                 QYWMP-QYWM-1
           MOVE "TRACEBK1" TO QYWTRACEBACK-HANDLE
           PERFORM QYWREFRESH-STORAGE.
       QYWRESTORE-WS-X.
           EXIT.

       QYWCONTROL SECTION.
           IF NOT QYWRTS-SET
             PERFORM QYWMASTER
           ELSE
             MOVE QYWRTS-PGM-NAME TO QYWCALLER
             PERFORM QYWDEPENDENT
             MOVE QYWCALLER TO QYWRTS-PGM-NAME
           END-IF.
       QYWCONTROL-X.
           EXIT.

       QYWDEPENDENT SECTION.
           SET QYWAPP-CALLER-PROFILE TO NULL
           PERFORM QYWAPPL-IDENTIFY
           IF QYWRTS-TERMINATE-ON-ERROR
             GO TO QYWDEPENDENT-X
           END-IF
           PERFORM QYWEXTERNAL-INITIALIZATION
           IF QYWRTS-TERMINATE-ON-ERROR
             GO TO QYWDEPENDENT-X
           END-IF
           IF QYWRTS-IN-CONTEXT-NOT-SAVED
             PERFORM QYWINITIALIZE-STORAGE
             PERFORM QYWREFRESH-STORAGE
             PERFORM QYWINITIALIZE-MAPS
             IF QYWRTS-TERMINATE-ON-ERROR
               GO TO QYWDEPENDENT-X
             END-IF
           END-IF
           IF QYWRTS-IN-HELP-ACTIVE
             SET QYWRTS-RESTORE-AFTER-HELP TO TRUE
           ELSE
             SET QYWRTS-EXECUTE TO TRUE
           END-IF
           PERFORM QYWRUN-PROCESSES.
       QYWDEPENDENT-X.
           EXIT.

       QYWMASTER SECTION.
           MOVE LOW-VALUES TO QYWRTS-CONTROL-BLOCK
           CALL "UQKASADR" USING QYWCTL-SPA-IO-AREA
                                 QYWRTS-SPA-PTR
           MOVE 100 TO QYWRTS-SPA-LEN
           CALL "UQKASADR" USING QYWCTL-MSG-IO-AREA
                                 QYWRTS-MS-IO-PTR
           MOVE +32767  TO QYWRTS-MS-IO-LEN
           SET ADDRESS OF QYWMAP-IO-AREA TO QYWRTS-MS-IO-PTR
           SET ADDRESS OF QYWNOMAP-IO-AREA TO QYWRTS-MS-IO-PTR
           PERFORM QYWAPPL-IDENTIFY
           SET QYWRTS-INIT-PROFILE TO QYWRTS-CURR-PROFILE
           PERFORM QYWEXTERNAL-INITIALIZATION
           IF QYWRTS-TERMINATE-ON-ERROR
             PERFORM QYWGET-INPUT-MESSAGE
             PERFORM QYWREPORT-ERRS-ON-TERMINATN
           ELSE
             PERFORM QYWAPPLC-SEGMENT-PROCESSING
               UNTIL QYWRTS-IN-NO-MORE-MSG
                  OR QYWRTS-TERMINATE-ON-ERROR
           END-IF
           CALL "UQKASTRM" USING QYWRTS-CONTROL-BLOCK
           MOVE SPACES TO QYWRTS-LITERAL
           SET QYWRTS-RTS-ADDR TO NULL.
       QYWMASTER-X.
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
           CALL "UQKASADR" USING QYWRTS-CONTROL-BLOCK
                                 QYWAPP-RTS-PTR
           MOVE QYWAPP-APPL-NAME TO QYWRTS-PGM-NAME
           CALL "UQKASADR" USING QYWWORDS
                                 QYWAPP-QYW-WORDS-PTR
           CALL "UQKASADR" USING QYWMP-QYWM-1
                                 QYWAPP-1ST-MAP-PTR
           CALL "UQKASADR" USING QYWAPP-PROFILE
                                 QYWRTS-CURR-PROFILE
           CONTINUE.
       QYWAPPL-IDENTIFY-X.
           EXIT.

       QYWINITIALIZE-STORAGE SECTION.
           MOVE SPACES TO QYWWORDS-I
           MOVE 1 TO QYWCNVCM
           MOVE ZERO TO QYWFEC QYWRCODE QYWREPLY
           MOVE ZERO TO QYWDLERR QYWSQISL QYWOVER QYWOVERS
           MOVE "MAINPSB" TO QYWDLPSB
           SET QYWSEGM-DEFINED TO TRUE
           MOVE SPACES TO QYWDESTP
           MOVE "N" TO QYWAPP-QYWDESTP-DIFF
           MOVE "N" TO QYWAPP-QYWDESTP-CHANGED
           CONTINUE.
       QYWINITIALIZE-STORAGE-X.
           EXIT.

       QYWREFRESH-STORAGE SECTION.
           MOVE ZERO TO QYWDLCER QYWDLCON QYWDLRST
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
           COMPUTE QYWMAP-LENGTH OF QYWMP-QYWM-2
                 = LENGTH OF QYWMP-QYWM-2 - 8
           COMPUTE QYWMAP-LENGTH OF QYWMP-QYWM-1
                 = LENGTH OF QYWMP-QYWM-1 - 8
           SET QYWMSR-EXT-DATA-PTR TO QYWRTS-MS-IO-PTR
           IF NOT QYWRTS-SET OR
              QYWRTS-INIT-PROFILE NOT = QYWRTS-CURR-PROFILE
             CALL "UQKRSINT" USING QYWRTS-CONTROL-BLOCK
           END-IF
           PERFORM QYWSCHEDULE-PSB
           IF QYWRTS-TERMINATE-ON-ERROR
             GO TO QYWEXTERNAL-INITIALIZATION-X
           END-IF
           SET ADDRESS OF QYWIOP-NLS-INDEP-CTL-BLOCK TO
            QYWRTS-IOP-TABLE-PTR
           SET ADDRESS OF QYWIOE-NLS-DEP-CTL-BLOCK TO
            QYWRTS-DOP-TABLE-PTR
           IF NOT QYWRTS-TERMINATE
             SET QYWRTS-EXECUTE TO TRUE
           END-IF.
       QYWEXTERNAL-INITIALIZATION-X.
           EXIT.

       QYWINITIALIZE-MAPS SECTION.
           MOVE QYWRTS-SET-MAP-CLEAR TO QYWMSR-FUNCTION-ID
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                           QYWMSR-REQUEST-BLOCK
                                           QYWMP-QYWM-2
           IF QYWRTS-TERMINATE-ON-ERROR
             GO TO QYWINITIALIZE-MAPS-X
           END-IF
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                           QYWMSR-REQUEST-BLOCK
                                           QYWMP-QYWM-1
           IF QYWRTS-TERMINATE-ON-ERROR
             GO TO QYWINITIALIZE-MAPS-X
           END-IF
           CONTINUE.
       QYWINITIALIZE-MAPS-X.
           EXIT.

       QYWAPPLC-SEGMENT-PROCESSING SECTION.
           IF NOT QYWRTS-TERMINATE-ON-ERROR
             PERFORM QYWGATHER-INPUT
           END-IF
           IF NOT QYWRTS-TERMINATE-ON-ERROR AND
              QYWRTS-IN-NO-MORE-MSG
             GO TO QYWAPPLC-SEGMENT-PROCESSING-X
           END-IF
           IF NOT QYWRTS-TERMINATE-ON-ERROR
             PERFORM QYWPROCESS-INPUT-MESSAGE
           END-IF
           IF NOT QYWRTS-TERMINATE-ON-ERROR
             PERFORM QYWDISPATCH-OUTPUT
           END-IF
           IF QYWRTS-TERMINATE-ON-ERROR
             PERFORM QYWREPORT-ERRS-ON-TERMINATN
           END-IF
           IF NOT QYWRTS-IN-NO-MORE-MSG AND
              NOT QYWRTS-TERMINATE-ON-ERROR
             MOVE QYWRTS-RESET-POSITION TO QYWRTS-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-REQUEST-BLOCK
             IF QYWRTS-TERMINATE-ON-ERROR
               GO TO QYWAPPLC-SEGMENT-PROCESSING-X
             END-IF
             SET QYWRTS-EXECUTE TO TRUE
             SET QYWCTL-NOT-IN-QYWTERMINATE TO TRUE
           END-IF.
       QYWAPPLC-SEGMENT-PROCESSING-X.
           EXIT.

       QYWPERFORM-APPLICATION SECTION.
           PERFORM QYWRUN-PROCESSES
           CONTINUE.
       QYWPERFORM-APPLICATION-X.
           EXIT.

       QYWRUN-PROCESSES SECTION.
           SET QYWCTL-NOT-IN-QYWTERMINATE TO TRUE
           IF QYWRTS-IN-CONTEXT-SAVED
             PERFORM QYWRESTORE-WS
           END-IF
           SET QYWRTS-WSR-NOT-SAVED TO TRUE
           GO TO QYWBEGIN-PROCESSES.
       QYWRUN-PROCESSES-X.
           EXIT.

       QYWLOCATE-SSM-CONTROL-RECORD SECTION.
           IF NOT QYWCTL-SPA-1ST-TIME AND QYWMAP-SSM-FILL-CHAR
             SET QYWCTL-SPABYTE-MAP-LOST-SSM TO TRUE
             MOVE QYWCTL-SPA-IO-BYTE (6)
               TO QYWMAP-SSM-STATUS
           ELSE
             SET QYWCTL-SPABYTE-MAP-HAS-SSM TO TRUE
           END-IF
           MOVE QYWMAP-SSM-STATUS TO QYWRTS-SSM-STATUS-BYTE
           IF QYWRTS-SSM-INVALID
             GO TO QYWLOCATE-SSM-CONTROL-RECORD-X
           END-IF
           SET QYWCTL-SSM-SUB TO 1
           SEARCH QYWCTL-SSM-STATUS-ENTRY VARYING QYWCTL-SSM-SUB
             AT END
               SET QYWCTL-SPABYTE-MSG-NOT-SAVED TO TRUE
               GO TO QYWLOCATE-SSM-CONTROL-RECORD-X
             WHEN QYWRTS-SSM-STATUS-BYTE =
                  QYWCTL-SSM-STATUS-ENTRY (QYWCTL-SSM-SUB)
               SET QYWCTL-SSM-STATUS-N TO QYWCTL-SSM-SUB
               SET QYWCTL-SPABYTE-MSG-NOT-SAVED TO TRUE
             WHEN QYWRTS-SSM-STATUS-BYTE =
                  QYWCTL-SPABYTE-STATUS-ENTRY (QYWCTL-SSM-SUB)
               SET QYWCTL-SSM-STATUS-N TO QYWCTL-SSM-SUB
               SET QYWCTL-SPABYTE-MSG-SAVED TO TRUE
               MOVE QYWCTL-SSM-STATUS-ENTRY (QYWCTL-SSM-SUB)
                 TO QYWCTL-SPABYTE-SAVED-SSM-BYTE
           END-SEARCH
           SUBTRACT 1 FROM QYWCTL-SSM-STATUS-N
           SET QYWRTS-SSM-INVALID TO TRUE
           IF QYWCTL-SSM-STATUS-N >= 16
             SET QYWRTS-IN-CONTEXT-SAVED TO TRUE
             SUBTRACT 16 FROM QYWCTL-SSM-STATUS-N
           END-IF
           IF QYWCTL-SSM-STATUS-N >= 8
             SET QYWRTS-IN-OUTPUT-MSG-SAVED TO TRUE
             SUBTRACT 8 FROM QYWCTL-SSM-STATUS-N
           END-IF
           IF QYWCTL-SSM-STATUS-N >= 4
             SET QYWRTS-IN-HELP-ACTIVE TO TRUE
             SUBTRACT 4 FROM QYWCTL-SSM-STATUS-N
           END-IF
           IF QYWCTL-SSM-STATUS-N >= 2
             SET QYWRTS-IN-WSR-SAVED TO TRUE
             SUBTRACT 2 FROM QYWCTL-SSM-STATUS-N
           END-IF
           IF QYWCTL-SSM-STATUS-N >= 1
             SET QYWRTS-IN-XFER-MAP-SAVED TO TRUE
           END-IF
           IF QYWRTS-IN-CONTEXT-SAVED OR
              QYWRTS-IN-XFER-MAP-SAVED OR
              QYWRTS-IN-WSR-SAVED OR
              QYWRTS-IN-HELP-ACTIVE OR
              QYWRTS-IN-OUTPUT-MSG-SAVED
             MOVE QYWRTS-SSM-LOCATE TO QYWRTS-SSM-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-SSM-REQUEST-BLOCK
             MOVE QYWRTS-CTL-REQUEST TO QYWCTL-SPABYTE-SAVED-CTL-REQ
           END-IF.
       QYWLOCATE-SSM-CONTROL-RECORD-X.
           EXIT.

       QYWESTABLISH-SSM-STATUS SECTION.
           MOVE 1 TO QYWCTL-SSM-STATUS-N
           IF QYWRTS-XFER-MAP-SAVED
             ADD 1 TO QYWCTL-SSM-STATUS-N
           END-IF
           IF QYWRTS-WSR-SAVED
             ADD 2 TO QYWCTL-SSM-STATUS-N
           END-IF
           IF QYWRTS-HELP-ACTIVE
             ADD 4 TO QYWCTL-SSM-STATUS-N
           END-IF
           IF QYWRTS-OUTPUT-MSG-SAVED
             ADD 8 TO QYWCTL-SSM-STATUS-N
           END-IF
           IF QYWRTS-CONTEXT-SAVED
             ADD 16 TO QYWCTL-SSM-STATUS-N
           END-IF
           SET QYWCTL-SSM-SUB TO QYWCTL-SSM-STATUS-N
           MOVE QYWCTL-SSM-STATUS-ENTRY(QYWCTL-SSM-SUB)
             TO QYWRTS-SSM-STATUS-BYTE
           MOVE QYWRTS-SSM-STATUS-BYTE TO QYWMAP-SSM-STATUS
           MOVE LOW-VALUES TO QYWMAP-SSM-STATUS-ATTR
           CONTINUE.
       QYWESTABLISH-SSM-STATUS-X.
           EXIT.

       QYWGATHER-INPUT SECTION.
           SET QYWRTS-IN-NO-INPUT-YET TO TRUE
           MOVE ALL "N" TO QYWRTS-SSM-IN-STATUS
           SET QYWRTS-IN-WSR-REC-PTR TO NULL
           MOVE ZERO TO QYWRTS-IN-WSR-REC-LEN
           MOVE QYWAPP-APPL-NAME TO QYWRTS-SSM-APPL-NAME
           SET ADDRESS OF QYWMAP-IO-AREA TO QYWRTS-MS-IO-PTR
           SET ADDRESS OF QYWNOMAP-IO-AREA TO QYWRTS-MS-IO-PTR
           MOVE SPACES TO QYWMAP-HEADER
           SET QYWRTS-CTL-REQUEST-NULL TO TRUE
           PERFORM QYWGET-INPUT-MESSAGE
           IF QYWRTS-IN-NO-MORE-MSG OR QYWRTS-TERMINATE-ON-ERROR
             GO TO QYWGATHER-INPUT-X
           END-IF
           IF QYWMAP-IS-A-MAP AND
              QYWMAP-Z2 NOT = X"00"
             SET QYWRTS-IN-MAP TO TRUE
             PERFORM QYWLOCATE-SSM-CONTROL-RECORD
           ELSE
             SET QYWRTS-IN-MSG TO TRUE
             SET QYWCTL-SPABYTE-MAP-HAS-SSM TO TRUE
           END-IF.
       QYWGATHER-INPUT-X.
           EXIT.

       QYWGET-INPUT-MESSAGE SECTION.
           SET ADDRESS OF QYWCTL-IO-AREA TO QYWRTS-SPA-PTR
           MOVE QYWHQU-GU TO QYWCTL-GET-FUNC
           PERFORM QYWGET-FROM-IO-PCB
           IF QYWRTS-TERMINATE-ON-ERROR
             GO TO QYWGET-INPUT-MESSAGE-X
           END-IF
           COMPUTE QYWCTL-SPA-IO-LEN =
             QYWCTL-SPA-IO-LL - LENGTH OF QYWCTL-SPA-IO-HEADER
           IF QYWCTL-SPA-IO-DATA = LOW-VALUES
             SET QYWCTL-SPA-1ST-TIME TO TRUE
             MOVE SPACES TO QYWCTL-SPA-IO-DATA
           ELSE
             SET QYWCTL-SPA-NOT-1ST-TIME TO TRUE
           END-IF
           IF QYWPCB-STC-0 NOT = SPACES
             GO TO QYWGET-INPUT-MESSAGE-X
           END-IF
           MOVE QYWCTL-SPA-IO-TRANCODE TO QYWSEGTR QYWRTS-TRANSACTION
           SET ADDRESS OF QYWCTL-IO-AREA TO QYWRTS-MS-IO-PTR
           MOVE QYWHQU-GN TO QYWCTL-GET-FUNC
           PERFORM QYWGET-FROM-IO-PCB
           IF QYWRTS-TERMINATE-ON-ERROR
             GO TO QYWGET-INPUT-MESSAGE-X
           END-IF
           IF QYWPCB-STC-0 = "QD"
             MOVE LENGTH OF QYWNOMAP-HEADER TO QYWNOMAP-LL
             MOVE ZERO TO QYWNOMAP-ZZ-BIN
             MOVE QYWCTL-SPA-IO-TRANCODE TO QYWNOMAP-TRANCODE
           ELSE
             IF QYWCTL-SPA-1ST-TIME
               MOVE QYWCTL-SPA-IO-TRANCODE TO QYWCTL-TRAN-TST-FIELD
               MOVE ZERO TO QYWCTL-ADJUST-LEN
               INSPECT QYWCTL-TRAN-TST-FIELD
                   TALLYING QYWCTL-ADJUST-LEN
                   FOR ALL SPACE AFTER SPACE
               COMPUTE QYWCTL-ADJUST-LEN = 9 - QYWCTL-ADJUST-LEN
               MOVE QYWCTL-MSG-IO-LL TO QYWCTL-FROM-POS
               COMPUTE QYWCTL-TO-POS =
                 QYWCTL-FROM-POS + QYWCTL-ADJUST-LEN
               PERFORM UNTIL QYWCTL-FROM-POS < 5
                 MOVE QYWCTL-MSG-IO-AREA(QYWCTL-FROM-POS:1)
                   TO QYWCTL-MSG-IO-AREA(QYWCTL-TO-POS:1)
                 SUBTRACT 1 FROM QYWCTL-FROM-POS
                 SUBTRACT 1 FROM QYWCTL-TO-POS
               END-PERFORM
               MOVE QYWCTL-TRAN-TST-FIELD(1:QYWCTL-ADJUST-LEN)
                 TO QYWCTL-MSG-IO-AREA(5:QYWCTL-ADJUST-LEN)
               COMPUTE QYWCTL-MSG-IO-LL =
                 QYWCTL-MSG-IO-LL + QYWCTL-ADJUST-LEN
             END-IF
           END-IF.
       QYWGET-INPUT-MESSAGE-X.
           EXIT.

       QYWGET-FROM-IO-PCB SECTION.
           CALL "CBLTHQU" USING QYWCTL-GET-FUNC
                                QYWPCB-IO-0
                                QYWCTL-IO-AREA
           IF QYWPCB-STC-0 NOT = SPACES AND
              QYWPCB-STC-0 NOT = "QC" AND
              QYWPCB-STC-0 NOT = "QD"
             MOVE 0 TO QYWCTL-WORK-PCB-NUM
             MOVE 9003 TO QYWRTS-ERROR-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-ERROR-REQUEST-BLOCK
                                   QYWCTL-GET-FUNC
                                   BY CONTENT QYWPCB-IO-0
                                   BY REFERENCE QYWCTL-WORK-PCB-NUM
             GO TO QYWGET-FROM-IO-PCB-X
           END-IF
           IF QYWPCB-STC-0 = "QC"
             SET QYWRTS-IN-NO-MORE-MSG TO TRUE
           END-IF
           IF QYWPCB-STC-0 = SPACES AND
              QYWCTL-GET-FUNC = QYWHQU-GU
             MOVE QYWPCB-MSGNO-0 TO QYWRTS-TASKID
             MOVE QYWPCB-LTERM-0 TO QYWLTERM
             MOVE QYWPCB-USER-0  TO QYWUSR
                                    QYWUSRID
           END-IF.
       QYWGET-FROM-IO-PCB-X.
           EXIT.

       QYWPROCESS-INPUT-MESSAGE SECTION.
           SET QYWRTS-EXECUTE TO TRUE
           MOVE ALL "N" TO QYWRTS-SSM-STATUS
           MOVE SPACES TO QYWRTS-QYWMSG
           SET QYWRTS-DXFR-XFER-REC-PTR TO NULL
           MOVE ZERO TO QYWRTS-DXFR-XFER-REC-LEN
           SET QYWRTS-XFER-MAP-PTR TO NULL
           MOVE QYWRTS-TRANSACTION TO QYWRTS-TGT-TRANSACTION
           MOVE SPACES TO QYWRTS-DXFR-APPLID
           MOVE SPACES TO QYWRTS-FIRST-PRINT-MSP
           IF QYWRTS-IN-MSG
             PERFORM QYWHANDLE-NON-MAP-MSG
           ELSE
             PERFORM QYWHANDLE-MAP-MSG
           END-IF.
       QYWPROCESS-INPUT-MESSAGE-X.
           EXIT.

       QYWHANDLE-NON-MAP-MSG SECTION.
           SET QYWRTS-CURR-PROFILE TO QYWRTS-INIT-PROFILE
           PERFORM QYWINITIALIZE-STORAGE
           PERFORM QYWREFRESH-STORAGE
           SET QYWRTS-INIT-FIRST-MAP TO TRUE
           CALL "UQKASADR" USING
                                 QYWAPP-PROFILE
                                 QYWRTS-CURR-PROFILE
           MOVE QYWAPP-MAP-GROUP TO QYWRTS-MAP-GROUP
           SET QYWRTS-FIRST-MAP TO TRUE
           SET QYWMSR-SET-CLEAR TO TRUE
           MOVE QYWRTS-SET-MAP-CLEAR TO QYWMSR-FUNCTION-ID
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                         QYWMSR-REQUEST-BLOCK
                                         QYWMP-QYWM-1
           IF QYWRTS-TERMINATE-ON-ERROR
             GO TO QYWHANDLE-NON-MAP-MSG-X
           END-IF
           MOVE QYWRTS-FORMAT-OUTPUT TO QYWMSR-FUNCTION-ID
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                         QYWMSR-REQUEST-BLOCK
                                         QYWMP-QYWM-1.
       QYWHANDLE-NON-MAP-MSG-X.
           EXIT.

       QYWHANDLE-MAP-MSG SECTION.
           IF QYWRTS-IN-CONTEXT-NOT-SAVED
             MOVE QYWAPP-APPL-NAME TO QYWRTS-SSM-APPL-NAME
             MOVE QYWAPP-MAP-GROUP TO QYWRTS-MAP-GROUP
             MOVE QYWAPP-HELP-MAP-GROUP TO QYWRTS-HELP-MAP-GROUP
             MOVE QYWAPP-HELP-PF-KEY TO QYWRTS-HELP-PF-KEY
             MOVE QYWAPP-PF1-12-IS-PF13-24 TO QYWRTS-PF-KEYS-EQUATED-SW
           END-IF
           IF QYWCTL-SPABYTE-MAP-LOST-SSM AND
              QYWRTS-IN-HELP-INACTIVE AND
              QYWRTS-IN-OUTPUT-MSG-NOT-SAVED
             IF QYWCTL-SPABYTE-MSG-SAVED
               MOVE QYWRTS-FORMAT-MSG TO QYWRTS-MSG-SVCS-NUM
               MOVE LOW-VALUES TO QYWRTS-MSG-FILE-ID
               MOVE +147 TO QYWRTS-MSG-NUM
               MOVE +78 TO QYWRTS-MSG-WIDTH
                           QYWRTS-MSG-BUF-LENGTH
               SET QYWRTS-MSG-INCLUDE-ID TO TRUE
               SET QYWRTS-MSG-RETURN-ON-ERROR TO TRUE
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-MSG-REQUEST-BLOCK
                                     QYWRTS-QYWMSG
               IF QYWRTS-IN-CONTEXT-SAVED
                 SET QYWRTS-CONTEXT-SAVED TO TRUE
               END-IF
               IF QYWRTS-IN-WSR-SAVED
                 SET QYWRTS-WSR-SAVED TO TRUE
               END-IF
               IF QYWRTS-IN-XFER-MAP-SAVED
                 SET QYWRTS-XFER-MAP-SAVED TO TRUE
               END-IF
             ELSE
               MOVE 146 TO QYWRTS-ERROR-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-ERROR-REQUEST-BLOCK
             END-IF
             GO TO QYWHANDLE-MAP-MSG-X
           ELSE
             SET QYWCTL-SPABYTE-MAP-HAS-SSM TO TRUE
           END-IF
           IF QYWRTS-IN-OUTPUT-MSG-SAVED
             PERFORM QYWHANDLE-RTN-FROM-ERROR-MAP
             GO TO QYWHANDLE-MAP-MSG-X
           END-IF
           PERFORM QYWHANDLE-QYWAID
           IF QYWAID-HELP
             PERFORM QYWHANDLE-HELP-REQUEST
           ELSE
             IF QYWRTS-IN-HELP-ACTIVE
               PERFORM QYWHANDLE-RETURN-FROM-HELP
             ELSE
               IF QYWRTS-IN-CONTEXT-SAVED
                 PERFORM QYWPERFORM-APPLICATION
               ELSE
                 PERFORM QYWHANDLE-FIRST-MAP
               END-IF
             END-IF
           END-IF.
       QYWHANDLE-MAP-MSG-X.
           EXIT.

       QYWHANDLE-QYWAID SECTION.
           MOVE QYWMAP-QYWAID TO QYWAID
           IF QYWRTS-PF-KEYS-EQUATED
             IF QYWMAP-QYWAID NOT = SPACES
               MOVE QYWMAP-QYWAID TO QYWCTL-QYWAID
               IF QYWCTL-QYWAID > 12
                 SUBTRACT 12 FROM QYWCTL-QYWAID
                 MOVE QYWCTL-QYWAID TO QYWMAP-QYWAID
               END-IF
             END-IF
             IF QYWMAP-HELP-PF-KEY NOT = SPACES
               MOVE QYWMAP-HELP-PF-KEY TO QYWCTL-QYWAID
               IF QYWCTL-QYWAID > 12
                 SUBTRACT 12 FROM QYWCTL-QYWAID
                 MOVE QYWCTL-QYWAID TO QYWMAP-HELP-PF-KEY
               END-IF
             END-IF
             PERFORM
               VARYING QYWCTL-INDEX
                  FROM 1 BY 1
                  UNTIL QYWCTL-INDEX > 5
               IF QYWMAP-BYPASS-PF-KEY (QYWCTL-INDEX) NOT = SPACES
                 MOVE QYWMAP-BYPASS-PF-KEY (QYWCTL-INDEX)
                   TO QYWCTL-QYWAID
                 IF QYWCTL-QYWAID > 12
                   SUBTRACT 12 FROM QYWCTL-QYWAID
                   MOVE QYWCTL-QYWAID
                     TO QYWMAP-BYPASS-PF-KEY (QYWCTL-INDEX)
                 END-IF
               END-IF
             END-PERFORM
           END-IF
           SET QYWAID-NO-HELP TO TRUE
           IF QYWMAP-HELP-MAP-NAME = SPACES
             GO TO QYWHANDLE-QYWAID-X
           END-IF
           IF (QYWMAP-HELP-PF-KEY NOT = SPACES AND
               QYWMAP-HELP-PF-KEY = QYWMAP-QYWAID) OR
              (QYWMAP-HELP-PF-KEY = SPACES AND
               QYWRTS-HELP-PF-KEY = QYWMAP-QYWAID)
             SET QYWAID-HELP TO TRUE
           END-IF.
       QYWHANDLE-QYWAID-X.
           EXIT.

       QYWHANDLE-RTN-FROM-ERROR-MAP SECTION.
           MOVE QYWRTS-SSM-RESTORE-MSG TO QYWRTS-SSM-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-SSM-REQUEST-BLOCK
                                 QYWMAP-IO-AREA
           IF QYWRTS-TERMINATE-ON-ERROR
             GO TO QYWHANDLE-RTN-FROM-ERROR-MAP-X
           END-IF
           SET QYWRTS-ERR-REDISPLAY TO TRUE
           IF QYWRTS-IN-CONTEXT-SAVED
             SET QYWRTS-CONTEXT-SAVED TO TRUE
           END-IF
           IF QYWRTS-IN-WSR-SAVED
             SET QYWRTS-WSR-SAVED TO TRUE
           END-IF
           IF QYWRTS-IN-XFER-MAP-SAVED
             SET QYWRTS-XFER-MAP-SAVED TO TRUE
           END-IF.
       QYWHANDLE-RTN-FROM-ERROR-MAP-X.
           EXIT.

       QYWHANDLE-HELP-REQUEST SECTION.
           IF QYWRTS-IN-HELP-INACTIVE
             MOVE QYWRTS-SSM-SAVE-MSG TO QYWRTS-SSM-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-SSM-REQUEST-BLOCK
                                   QYWMAP-IO-AREA
             IF QYWRTS-TERMINATE-ON-ERROR
               GO TO QYWHANDLE-HELP-REQUEST-X
             END-IF
           END-IF
           SET QYWRTS-HELP-ACTIVE TO TRUE
           MOVE ZEROES TO QYWMAP-ZZ-BIN QYWMAP-SCA-BIN
           MOVE LENGTH OF QYWMAP-HEADER TO QYWMAP-LL
           MOVE QYWMAP-HELP-MAP-NAME TO QYWMAP-MOD-MAP
           MOVE 1 TO QYWMAP-ROW
           MOVE 1 TO QYWMAP-COL
           SET QYWRTS-HELP-MAP TO TRUE
           IF QYWRTS-IN-CONTEXT-SAVED
             SET QYWRTS-CONTEXT-SAVED TO TRUE
           END-IF
           IF QYWRTS-IN-WSR-SAVED
             SET QYWRTS-WSR-SAVED TO TRUE
           END-IF
           IF QYWRTS-IN-XFER-MAP-SAVED
             SET QYWRTS-XFER-MAP-SAVED TO TRUE
           END-IF.
       QYWHANDLE-HELP-REQUEST-X.
           EXIT.

       QYWHANDLE-RETURN-FROM-HELP SECTION.
           MOVE QYWRTS-SSM-RESTORE-MSG TO QYWRTS-SSM-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-SSM-REQUEST-BLOCK
                                 QYWMAP-IO-AREA
           IF QYWRTS-TERMINATE-ON-ERROR
             GO TO QYWHANDLE-RETURN-FROM-HELP-X
           END-IF
           IF QYWRTS-IN-CONTEXT-SAVED
             SET QYWRTS-RESTORE-AFTER-HELP TO TRUE
             PERFORM QYWPERFORM-APPLICATION
           ELSE
             PERFORM QYWINITIALIZE-STORAGE
             PERFORM QYWREFRESH-STORAGE
             SET QYWRTS-FIRST-MAP TO TRUE
             MOVE QYWRTS-SET-MAP-CLEAR TO QYWMSR-FUNCTION-ID
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                           QYWMSR-REQUEST-BLOCK
                                           QYWMP-QYWM-1
             IF QYWRTS-TERMINATE-ON-ERROR
               GO TO QYWHANDLE-RETURN-FROM-HELP-X
             END-IF
             PERFORM QYWRESTORE-STORAGE
             IF QYWRTS-TERMINATE-ON-ERROR
               GO TO QYWHANDLE-RETURN-FROM-HELP-X
             END-IF
             MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                           QYWMSR-REQUEST-BLOCK
                                           QYWMP-QYWM-1
           END-IF
           IF QYWRTS-TERMINATE-ON-ERROR
             GO TO QYWHANDLE-RETURN-FROM-HELP-X
           END-IF
           SET QYWRTS-HELP-REDISPLAY TO TRUE
           IF QYWRTS-IN-CONTEXT-SAVED
             SET QYWRTS-CONTEXT-SAVED TO TRUE
           END-IF
           IF QYWRTS-IN-WSR-SAVED
             SET QYWRTS-WSR-SAVED TO TRUE
           END-IF
           IF QYWRTS-IN-XFER-MAP-SAVED
             SET QYWRTS-XFER-MAP-SAVED TO TRUE
           END-IF.
       QYWHANDLE-RETURN-FROM-HELP-X.
           EXIT.

       QYWHANDLE-FIRST-MAP SECTION.
           IF QYWMAP-NAME OF QYWMP-QYWM-1 NOT = QYWMAP-MID-MAP
             MOVE 109 TO QYWRTS-ERROR-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-ERROR-REQUEST-BLOCK
                                   QYWMAP-NAME OF QYWMP-QYWM-1
                                   QYWMAP-MID-MAP
             GO TO QYWHANDLE-FIRST-MAP-X
           END-IF
           PERFORM QYWINITIALIZE-STORAGE
           PERFORM QYWREFRESH-STORAGE
           PERFORM QYWINITIALIZE-MAPS
           IF QYWRTS-TERMINATE-ON-ERROR
             GO TO QYWHANDLE-FIRST-MAP-X
           END-IF
           PERFORM QYWRESTORE-STORAGE
           IF QYWRTS-TERMINATE-ON-ERROR
             GO TO QYWHANDLE-FIRST-MAP-X
           END-IF
           PERFORM QYWPERFORM-APPLICATION.
       QYWHANDLE-FIRST-MAP-X.
           EXIT.

       QYWRESTORE-STORAGE SECTION.
           MOVE QYWRTS-SSM-RESTORE-WS-SEP-LEN TO QYWRTS-SSM-SVCS-NUM
           SET QYWRTS-SSM-TRUNCATE-NO-FILL TO TRUE
           IF QYWRTS-IN-WSR-SAVED
             IF QYWRTS-IN-XFER-MAP-SAVED
               MOVE ZERO TO QYWCTL-DUMMY-LEN
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                            QYWRTS-SSM-REQUEST-BLOCK
                            BY CONTENT QYWCTL-DUMMY-LEN
                            BY REFERENCE QYWCTL-DUMMY-AREA
                            BY CONTENT LENGTH OF QYWMP-QYWM-1
                            BY REFERENCE QYWMP-QYWM-1
             END-IF
           ELSE
             IF QYWRTS-IN-XFER-MAP-SAVED
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                            QYWRTS-SSM-REQUEST-BLOCK
                            BY CONTENT LENGTH OF QYWMP-QYWM-1
                            BY REFERENCE QYWMP-QYWM-1
             END-IF
           END-IF.
       QYWRESTORE-STORAGE-X.
           EXIT.

       QYWDISPATCH-OUTPUT SECTION.
           IF QYWRTS-QYWCLOS
             PERFORM QYWSEND-QYWCLOSE-MESSAGE
           ELSE
             PERFORM QYWDEFERRED-MESSAGE-SWITCH
           END-IF.
       QYWDISPATCH-OUTPUT-X.
           EXIT.

       QYWDEFERRED-MESSAGE-SWITCH SECTION.
           IF NOT (QYWRTS-CONTEXT-SAVED OR
                   QYWCTL-SPABYTE-MAP-LOST-SSM OR
                   QYWRTS-HELP-MAP OR
                   QYWRTS-HELP-REDISPLAY OR
                   QYWRTS-ERR-REDISPLAY OR
                   QYWRTS-1ST-MAP-EDIT-ERROR)
             PERFORM QYWCNTL-MAP-SWITCH-SAVE
             IF QYWRTS-TERMINATE-ON-ERROR
               GO TO QYWDEFERRED-MESSAGE-SWITCH-X
             END-IF
           END-IF
           IF QYWRTS-QYWMSG NOT = SPACES
             PERFORM QYWDISPLAY-QYWMSG-SCREEN
             IF QYWRTS-TERMINATE-ON-ERROR
               GO TO QYWDEFERRED-MESSAGE-SWITCH-X
             END-IF
           ELSE
             MOVE SPACES TO QYWCTL-WYP-MOD-NAME
             IF QYWRTS-HELP-MAP AND
                QYWRTS-HELP-MAP-GROUP NOT = SPACES
               STRING QYWRTS-HELP-MAP-GROUP DELIMITED BY SPACE
                      "O" DELIMITED BY SIZE
                      INTO QYWCTL-WYP-MOD-NAME
             ELSE
               STRING QYWRTS-MAP-GROUP DELIMITED BY SPACE
                      "O" DELIMITED BY SIZE
                      INTO QYWCTL-WYP-MOD-NAME
             END-IF
           END-IF
           PERFORM QYWESTABLISH-SSM-STATUS
           MOVE QYWCTL-SPABYTE-STATUS-ENTRY (QYWCTL-SSM-SUB)
             TO QYWCTL-SPA-IO-BYTE (6)
           IF QYWRTS-HELP-INACTIVE AND
              QYWRTS-OUTPUT-MSG-NOT-SAVED AND
              NOT QYWRTS-ERR-REDISPLAY
             IF QYWRTS-HELP-REDISPLAY
               MOVE QYWCTL-SPABYTE-SAVED-CTL-REQ
                 TO QYWRTS-CTL-REQUEST
             END-IF
             MOVE QYWRTS-SSM-SAVE-MSG TO QYWRTS-SSM-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-SSM-REQUEST-BLOCK
                                   QYWMAP-IO-AREA
             IF QYWRTS-TERMINATE-ON-ERROR
               GO TO QYWDEFERRED-MESSAGE-SWITCH-X
             END-IF
           END-IF
           SET ADDRESS OF QYWCTL-PCB TO QYWPSB-ADDRESS-0
           MOVE 0 TO QYWCTL-WORK-PCB-NUM
           MOVE QYWRTS-TGT-TRANSACTION TO QYWMAP-MOD-TRANCODE
           PERFORM QYWINSERT-MESSAGE.
       QYWDEFERRED-MESSAGE-SWITCH-X.
           EXIT.

       QYWCNTL-MAP-SWITCH-SAVE SECTION.
           MOVE SPACES TO QYWCTL-SPA-IO-DATA
           IF QYWRTS-DXFR-XFER-REC-LEN > 0
             IF QYWRTS-DXFR-XFER-REC-LEN > 85
               MOVE 85 TO QYWRTS-DXFR-XFER-REC-LEN
             END-IF
             SET ADDRESS OF QYWCTL-IO-AREA TO QYWRTS-DXFR-XFER-REC-PTR
             MOVE QYWCTL-IO-DATA(1:QYWRTS-DXFR-XFER-REC-LEN)
               TO QYWCTL-SPA-IO-DATA(1:QYWRTS-DXFR-XFER-REC-LEN)
           END-IF
           IF QYWRTS-XFER-MAP-PTR NOT = NULL AND
              (QYWRTS-MAP-NOT-SET-DEF OR
               QYWRTS-MAP-NOT-SET-MOD)
             SET ADDRESS OF QYWCTL-MAP-AREA TO QYWRTS-XFER-MAP-PTR
             COMPUTE QYWCTL-MAP-AREA-LEN = QYWCTL-MAP-LEN + 8
             MOVE QYWRTS-SSM-SAVE-WS-SEP-LEN TO QYWRTS-SSM-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-SSM-REQUEST-BLOCK
                                   QYWCTL-MAP-AREA-LEN
                                   QYWCTL-MAP-AREA
             SET QYWRTS-XFER-MAP-SAVED TO TRUE
           END-IF.
       QYWCNTL-MAP-SWITCH-SAVE-X.
           EXIT.

       QYWDISPLAY-QYWMSG-SCREEN SECTION.
           IF QYWCTL-SPABYTE-MAP-HAS-SSM
             MOVE QYWRTS-SSM-SAVE-MSG TO QYWRTS-SSM-SVCS-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-SSM-REQUEST-BLOCK
                                   QYWMAP-IO-AREA
             IF QYWRTS-TERMINATE-ON-ERROR
               GO TO QYWDISPLAY-QYWMSG-SCREEN-X
             END-IF
           END-IF
           SET QYWRTS-OUTPUT-MSG-SAVED TO TRUE
           MOVE ZEROES TO QYWMAP-ZZ-BIN QYWMAP-SCA-BIN
           MOVE LENGTH OF QYWWYP-UQKM01 TO QYWMAP-LL
           MOVE QYWRTS-QYWMSG TO QYWDATA OF QYWWYP-UQKM01
           MOVE SPACES TO QYWATTR OF QYWWYP-UQKM01
           MOVE "UQKM01" TO QYWMAP-MOD-MAP
           MOVE 1 TO QYWMAP-ROW
           MOVE 1 TO QYWMAP-COL
           MOVE SPACES TO QYWCTL-WYP-MOD-NAME
           STRING "UQK" DELIMITED BY SIZE
                  QYWAPP-NLS-CODE DELIMITED BY SPACE
                  "O" DELIMITED BY SIZE
                      INTO QYWCTL-WYP-MOD-NAME.
       QYWDISPLAY-QYWMSG-SCREEN-X.
           EXIT.

       QYWINSERT-MESSAGE SECTION.
           MOVE QYWRTS-TGT-TRANSACTION TO QYWCTL-SPA-IO-TRANCODE
           CALL "CBLTHQU" USING QYWHQU-ISRT
                                QYWCTL-PCB
                                QYWCTL-SPA-IO-AREA
           IF QYWCTL-PCB-STC NOT = SPACES
             IF QYWCTL-SPA-IO-LL > 255
               MOVE 255 TO QYWCTL-MSG-PASS-LL
             ELSE
               MOVE QYWCTL-SPA-IO-LL TO QYWCTL-MSG-PASS-LL
             END-IF
             MOVE QYWCTL-SPA-IO-AREA(1:QYWCTL-MSG-PASS-LL)
               TO QYWCTL-MSG-PASS-DATA
             MOVE 3 TO QYWRTS-ERROR-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-ERROR-REQUEST-BLOCK
                                   QYWHQU-ISRT
                                   BY CONTENT QYWCTL-PCB
                                   BY REFERENCE QYWCTL-MSG-PASS-CALL
                                   QYWCTL-WORK-PCB-NUM
             GO TO QYWINSERT-MESSAGE-X
           END-IF
           IF QYWMAP-LL NOT = ZERO
             CALL "CBLTHQU" USING QYWHQU-ISRT
                                  QYWCTL-PCB
                                  QYWMAP-IO-AREA
                                  QYWCTL-WYP-MOD-NAME
             IF QYWCTL-PCB-STC NOT = SPACES
               IF QYWMAP-LL > 255
                 MOVE 255 TO QYWCTL-MSG-PASS-LL
               ELSE
                 MOVE QYWMAP-LL TO QYWCTL-MSG-PASS-LL
               END-IF
               MOVE QYWMAP-IO-AREA(1:QYWCTL-MSG-PASS-LL)
                 TO QYWCTL-MSG-PASS-DATA
               MOVE 3 TO QYWRTS-ERROR-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-ERROR-REQUEST-BLOCK
                                     QYWHQU-ISRT
                                     BY CONTENT QYWCTL-PCB
                                     BY REFERENCE QYWCTL-MSG-PASS-CALL
                                     QYWCTL-WORK-PCB-NUM
             END-IF
           END-IF.
       QYWINSERT-MESSAGE-X.
           EXIT.

       QYWSEND-QYWCLOSE-MESSAGE SECTION.
           MOVE SPACES TO QYWRTS-TGT-TRANSACTION QYWMAP-MOD-TRANCODE
           MOVE +10 TO QYWMAP-LL
           MOVE LOW-VALUES TO QYWMAP-ZZ
           MOVE QYWCTL-BYPASS-DATA TO QYWMAP-MOD-MAP
           MOVE "XVD.EDT" TO QYWCTL-WYP-MOD-NAME
           SET ADDRESS OF QYWCTL-PCB TO QYWPSB-ADDRESS-0
           MOVE 0 TO QYWCTL-WORK-PCB-NUM
           PERFORM QYWINSERT-MESSAGE.
       QYWSEND-QYWCLOSE-MESSAGE-X.
           EXIT.

       QYWREPORT-ERRS-ON-TERMINATN SECTION.
           IF QYWRTS-TERM-LUW
             CALL "CBLTHQU" USING QYWHQU-ROLB
                                  QYWPCB-IO-0
             IF QYWPCB-STC-0 NOT = SPACES
               MOVE 164 TO QYWRTS-ERROR-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-ERROR-REQUEST-BLOCK
                                     QYWPCB-LTERM-0
                                     QYWHQU-ROLB
                                     QYWPCB-STC-0
                                     QYWPCB-IO-0
             END-IF
           END-IF
           IF NOT QYWRTS-TERM-RUN-UNIT
             PERFORM QYWSEND-ERROR-MSGS-TO-IO-PCB
             SET QYWRTS-CTL-MODE-NULL TO TRUE
             SET QYWRTS-CTL-REQUEST-NULL TO TRUE
           ELSE
             IF QYWRTS-ERR-DATA-PTR NOT = NULL
               PERFORM QYWSEND-ERR-MSGS-TO-EXP-PCB
             END-IF

             CALL "CBLTHQU" USING QYWHQU-ROLL
             GOBACK
           END-IF.
       QYWREPORT-ERRS-ON-TERMINATN-X.
           EXIT.

       QYWSEND-ERROR-MSGS-TO-IO-PCB SECTION.
           IF QYWRTS-ERR-DATA-PTR = NULL
             GO TO QYWSEND-ERROR-MSGS-TO-IO-PCB-X
           END-IF
           MOVE SPACES TO QYWCTL-SPA-IO-TRANCODE
           CALL "CBLTHQU" USING QYWHQU-ISRT
                                QYWPCB-IO-0
                                QYWCTL-SPA-IO-AREA
           IF QYWPCB-STC-0 NOT = SPACES
             MOVE 164 TO QYWRTS-ERROR-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-ERROR-REQUEST-BLOCK
                                   QYWPCB-LTERM-0
                                   QYWHQU-ISRT
                                   QYWPCB-STC-0
                                   QYWPCB-IO-0
           END-IF
           SET ADDRESS OF QYWCTL-PCB TO QYWPSB-ADDRESS-0
           MOVE 0 TO QYWCTL-WORK-PCB-NUM
           SET QYWCTL-ERR-PTR TO QYWRTS-ERR-DATA-PTR
           IF QYWCTL-ERR-PTR NOT = NULL
             PERFORM QYWOUTPUT-UQKM02
           END-IF
           IF QYWCTL-ERR-PTR NOT = NULL
             PERFORM QYWOUTPUT-UQKM03
               UNTIL QYWCTL-ERR-PTR = NULL
           END-IF
           SET QYWRTS-MSGQ-IO-ADDRESS TO QYWRTS-ERR-DATA-PTR
           MOVE 8128 TO QYWRTS-MSGQ-IO-LENGTH.
       QYWSEND-ERROR-MSGS-TO-IO-PCB-X.
           EXIT.

       QYWSEND-ERR-MSGS-TO-EXP-PCB SECTION.
           SET ADDRESS OF QYWCTL-PCB TO QYWPSB-ADDRESS-2
           MOVE 2 TO QYWCTL-WORK-PCB-NUM
           PERFORM QYWSETUP-ALTERNATE-EXP-PCB
           SET QYWCTL-ERR-PTR TO QYWRTS-ERR-DATA-PTR
           IF QYWCTL-ERR-PTR NOT = NULL
             PERFORM QYWOUTPUT-UQKM02
           END-IF
           IF QYWCTL-ERR-PTR NOT = NULL
             PERFORM QYWOUTPUT-UQKM03
               UNTIL QYWCTL-ERR-PTR = NULL
           END-IF
           CALL "CBLTHQU" USING QYWHQU-PURG
                                QYWCTL-PCB
           IF QYWCTL-PCB-STC NOT = SPACES
             MOVE 164 TO QYWRTS-ERROR-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-ERROR-REQUEST-BLOCK
                                   QYWPCB-LTERM-0
                                   QYWHQU-PURG
                                   QYWCTL-PCB-STC
                                   QYWCTL-PCB
           END-IF.
       QYWSEND-ERR-MSGS-TO-EXP-PCB-X.
           EXIT.

       QYWSETUP-ALTERNATE-EXP-PCB SECTION.
           MOVE QYWPCB-LTERM-0 TO QYWCTL-DUMMY-DEST
           MOVE QYWRTS-MSGQ-PREP TO QYWRTS-MSGQ-SVCS-NUM
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                 QYWRTS-MSGQ-REQUEST-BLOCK
                                 QYWCTL-DUMMY-FILE-CONTROL
                                 QYWCTL-PCB
           IF QYWRTS-MSGQ-PURG
             CALL "CBLTHQU" USING QYWHQU-PURG
                                  QYWCTL-PCB
             IF QYWCTL-PCB-STC NOT = SPACES
               MOVE 164 TO QYWRTS-ERROR-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-ERROR-REQUEST-BLOCK
                                     QYWPCB-LTERM-0
                                     QYWHQU-PURG
                                     QYWCTL-PCB-STC
                                     QYWCTL-PCB
             END-IF
           END-IF
           CALL "CBLTHQU" USING QYWHQU-CHNG
                                QYWCTL-PCB
                                QYWCTL-DUMMY-DEST
           IF QYWCTL-PCB-STC NOT = SPACES
             MOVE 164 TO QYWRTS-ERROR-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-ERROR-REQUEST-BLOCK
                                   QYWPCB-LTERM-0
                                   QYWHQU-CHNG
                                   QYWCTL-PCB-STC
                                   QYWCTL-PCB
           END-IF.
       QYWSETUP-ALTERNATE-EXP-PCB-X.
           EXIT.

       QYWOUTPUT-UQKM02 SECTION.
           MOVE QYWRTS-LAST-ERR-PGM
             TO QYWDATA OF PGMERROR OF QYWWYP-UQKM02
           MOVE SPACES TO QYWATTR OF PGMERROR OF QYWWYP-UQKM02
           MOVE QYWRTS-LAST-ERR-TIME
             TO QYWDATA OF TIMERROR OF QYWWYP-UQKM02
           MOVE SPACES TO QYWATTR OF TIMERROR OF QYWWYP-UQKM02
           MOVE QYWRTS-LAST-ERR-DATE
             TO QYWDATA OF DATERROR OF QYWWYP-UQKM02
           MOVE SPACES TO QYWATTR OF DATERROR OF QYWWYP-UQKM02
           SET QYWCTL-ERR-NO-BLANK-FILL TO TRUE
           MOVE 1 TO QYWCTL-INDEX
           PERFORM
             UNTIL QYWCTL-INDEX > 9 OR QYWCTL-ERR-BLANK-FILL OR
                   QYWCTL-ERR-PTR = NULL
             SET ADDRESS OF QYWCTL-ERR-DATA-STRUCT TO QYWCTL-ERR-PTR
             MOVE 1 TO QYWCTL-ERR-MSG-CNT
             SET QYWCTL-ERR-TEST-PTR TO QYWCTL-ERR-DATA-NEXT
             PERFORM
               UNTIL QYWCTL-ERR-TEST-PTR = NULL
               SET ADDRESS OF QYWCTL-ERR-TEST-STRUCT
                 TO QYWCTL-ERR-TEST-PTR
               IF QYWCTL-ERR-TEST-MSG(1:9) NOT = SPACES OR
                 (QYWCTL-ERR-TEST-MSG = SPACES AND
                 QYWCTL-ERR-TEST-NEXT = NULL)
                 SET QYWCTL-ERR-TEST-PTR TO NULL
               ELSE
                 ADD 1 TO QYWCTL-ERR-MSG-CNT
                 SET QYWCTL-ERR-TEST-PTR TO QYWCTL-ERR-TEST-NEXT
               END-IF
             END-PERFORM
             IF (9 - QYWCTL-INDEX + 1) >= QYWCTL-ERR-MSG-CNT OR
               QYWCTL-INDEX = 1
               IF QYWCTL-ERR-MSG-CNT > 9
                 MOVE 9 TO QYWCTL-ERR-MSG-CNT
               END-IF
               PERFORM QYWCTL-ERR-MSG-CNT TIMES
                 SET ADDRESS OF QYWCTL-ERR-DATA-STRUCT TO QYWCTL-ERR-PTR
                 MOVE QYWCTL-ERR-DATA-MSG
                   TO QYWDATA OF MSGERROR OF QYWWYP-UQKM02(QYWCTL-INDEX)
                 MOVE SPACES
                   TO QYWATTR OF MSGERROR OF QYWWYP-UQKM02(QYWCTL-INDEX)
                 ADD 1 TO QYWCTL-INDEX
                 SET QYWCTL-ERR-PTR TO QYWCTL-ERR-DATA-NEXT
               END-PERFORM
             ELSE
               SET QYWCTL-ERR-BLANK-FILL TO TRUE
             END-IF
           END-PERFORM
           PERFORM
             UNTIL QYWCTL-INDEX > 9
             MOVE SPACES
               TO QYWDATA OF MSGERROR OF QYWWYP-UQKM02(QYWCTL-INDEX)
             MOVE SPACES
               TO QYWATTR OF MSGERROR OF QYWWYP-UQKM02(QYWCTL-INDEX)
             ADD 1 TO QYWCTL-INDEX
           END-PERFORM
           IF QYWCTL-ERR-PTR NOT = NULL
             SET ADDRESS OF QYWCTL-ERR-TEST-STRUCT TO QYWCTL-ERR-PTR
             IF QYWCTL-ERR-TEST-MSG = SPACES AND
                QYWCTL-ERR-TEST-NEXT = NULL
               SET QYWCTL-ERR-PTR TO NULL
             END-IF
           END-IF
           IF QYWCTL-ERR-PTR NOT = NULL
             MOVE QYWRTS-FORMAT-MSG TO QYWRTS-MSG-SVCS-NUM
             MOVE LOW-VALUES TO QYWRTS-MSG-FILE-ID
             MOVE +3006 TO QYWRTS-MSG-NUM
             MOVE +78 TO QYWRTS-MSG-WIDTH
                         QYWRTS-MSG-BUF-LENGTH
             SET QYWRTS-MSG-OMIT-ID TO TRUE
             SET QYWRTS-MSG-TERM-ON-ERROR TO TRUE
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-MSG-REQUEST-BLOCK
                                   QYWCTL-CONTINUE-MESSAGE
             MOVE QYWCTL-CONTINUE-MESSAGE
               TO QYWDATA OF MSGCONTN OF QYWWYP-UQKM02
           ELSE
             MOVE QYWRTS-FORMAT-MSG TO QYWRTS-MSG-SVCS-NUM
             MOVE LOW-VALUES TO QYWRTS-MSG-FILE-ID
             MOVE +3003 TO QYWRTS-MSG-NUM
             MOVE +78 TO QYWRTS-MSG-WIDTH
                         QYWRTS-MSG-BUF-LENGTH
             SET QYWRTS-MSG-OMIT-ID TO TRUE
             SET QYWRTS-MSG-TERM-ON-ERROR TO TRUE
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-MSG-REQUEST-BLOCK
                                   QYWCTL-CONTINUE-MESSAGE
             MOVE QYWCTL-CONTINUE-MESSAGE
               TO QYWDATA OF MSGCONTN OF QYWWYP-UQKM02
           END-IF
           MOVE SPACES TO QYWATTR OF MSGCONTN OF QYWWYP-UQKM02
           MOVE LOW-VALUES TO QYWWYP-UQKM02-HEADER OF QYWWYP-UQKM02
           MOVE LENGTH OF QYWWYP-UQKM02 TO QYWMAP-LL
           MOVE "UQKM02" TO QYWMAP-MOD-MAP
           MOVE SPACES TO QYWCTL-WYP-MOD-NAME
           MOVE 1 TO QYWMAP-ROW
           MOVE 1 TO QYWMAP-COL
           STRING "UQK" DELIMITED BY SIZE
                  QYWAPP-NLS-CODE DELIMITED BY SPACE
                  "O" DELIMITED BY SIZE
                      INTO QYWCTL-WYP-MOD-NAME
           CALL "CBLTHQU" USING QYWHQU-ISRT
                                QYWCTL-PCB
                                QYWWYP-UQKM02
                                QYWCTL-WYP-MOD-NAME
           IF QYWCTL-PCB-STC NOT = SPACES
             MOVE 164 TO QYWRTS-ERROR-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-ERROR-REQUEST-BLOCK
                                   QYWPCB-LTERM-0
                                   QYWHQU-ISRT
                                   QYWCTL-PCB-STC
                                   QYWCTL-PCB
           END-IF.
       QYWOUTPUT-UQKM02-X.
           EXIT.

       QYWOUTPUT-UQKM03 SECTION.
           SET QYWCTL-ERR-NO-BLANK-FILL TO TRUE
           MOVE 1 TO QYWCTL-INDEX
           PERFORM
             UNTIL QYWCTL-INDEX > 19 OR QYWCTL-ERR-BLANK-FILL OR
                   QYWCTL-ERR-PTR = NULL
             SET ADDRESS OF QYWCTL-ERR-DATA-STRUCT TO QYWCTL-ERR-PTR
             MOVE 1 TO QYWCTL-ERR-MSG-CNT
             SET QYWCTL-ERR-TEST-PTR TO QYWCTL-ERR-DATA-NEXT
             PERFORM
               UNTIL QYWCTL-ERR-TEST-PTR = NULL
               SET ADDRESS OF QYWCTL-ERR-TEST-STRUCT
                 TO QYWCTL-ERR-TEST-PTR
               IF QYWCTL-ERR-TEST-MSG(1:9) NOT = SPACES OR
                 (QYWCTL-ERR-TEST-MSG = SPACES AND
                 QYWCTL-ERR-TEST-NEXT = NULL)
                 SET QYWCTL-ERR-TEST-PTR TO NULL
               ELSE
                 ADD 1 TO QYWCTL-ERR-MSG-CNT
                 SET QYWCTL-ERR-TEST-PTR TO QYWCTL-ERR-TEST-NEXT
               END-IF
             END-PERFORM
             IF (19 - QYWCTL-INDEX + 1) >= QYWCTL-ERR-MSG-CNT OR
               QYWCTL-INDEX = 1
               IF QYWCTL-ERR-MSG-CNT > 19
                 MOVE 19 TO QYWCTL-ERR-MSG-CNT
               END-IF
               PERFORM QYWCTL-ERR-MSG-CNT TIMES
                 SET ADDRESS OF QYWCTL-ERR-DATA-STRUCT TO QYWCTL-ERR-PTR
                 MOVE QYWCTL-ERR-DATA-MSG
                   TO QYWDATA OF MSGERROR OF QYWWYP-UQKM03(QYWCTL-INDEX)
                 MOVE SPACES
                   TO QYWATTR OF MSGERROR OF QYWWYP-UQKM03(QYWCTL-INDEX)
                 ADD 1 TO QYWCTL-INDEX
                 SET QYWCTL-ERR-PTR TO QYWCTL-ERR-DATA-NEXT
               END-PERFORM
             ELSE
               SET QYWCTL-ERR-BLANK-FILL TO TRUE
             END-IF
           END-PERFORM
           PERFORM
             UNTIL QYWCTL-INDEX > 19
             MOVE SPACES
               TO QYWDATA OF MSGERROR OF QYWWYP-UQKM03 (QYWCTL-INDEX)
             MOVE SPACES
               TO QYWATTR OF MSGERROR OF QYWWYP-UQKM03 (QYWCTL-INDEX)
             ADD 1 TO QYWCTL-INDEX
           END-PERFORM
           IF QYWCTL-ERR-PTR NOT = NULL
             SET ADDRESS OF QYWCTL-ERR-TEST-STRUCT TO QYWCTL-ERR-PTR
             IF QYWCTL-ERR-TEST-MSG = SPACES AND
                QYWCTL-ERR-TEST-NEXT = NULL
               SET QYWCTL-ERR-PTR TO NULL
             END-IF
           END-IF
           IF QYWCTL-ERR-PTR NOT = NULL
             MOVE QYWCTL-CONTINUE-MESSAGE
               TO QYWDATA OF MSGCONTN OF QYWWYP-UQKM03
           ELSE
             MOVE QYWRTS-FORMAT-MSG TO QYWRTS-MSG-SVCS-NUM
             MOVE LOW-VALUES TO QYWRTS-MSG-FILE-ID
             MOVE +3003 TO QYWRTS-MSG-NUM
             MOVE +78 TO QYWRTS-MSG-WIDTH
                         QYWRTS-MSG-BUF-LENGTH
             SET QYWRTS-MSG-OMIT-ID TO TRUE
             SET QYWRTS-MSG-TERM-ON-ERROR TO TRUE
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                    QYWRTS-MSG-REQUEST-BLOCK
                                    QYWCTL-CONTINUE-MESSAGE
             MOVE QYWCTL-CONTINUE-MESSAGE
               TO QYWDATA OF MSGCONTN OF QYWWYP-UQKM03
           END-IF
           MOVE SPACES TO QYWATTR OF MSGCONTN OF QYWWYP-UQKM03
           MOVE ZEROS TO QYWMAP-ZZ-BIN QYWMAP-SCA-BIN
           MOVE LENGTH OF QYWWYP-UQKM03 TO QYWMAP-LL
           MOVE "UQKM03" TO QYWMAP-MOD-MAP
           MOVE SPACES TO QYWCTL-WYP-MOD-NAME
           MOVE 1 TO QYWMAP-ROW
           MOVE 1 TO QYWMAP-COL
           CALL "CBLTHQU" USING QYWHQU-ISRT
                                QYWCTL-PCB
                                QYWWYP-UQKM03
           IF QYWCTL-PCB-STC NOT = SPACES
             MOVE 164 TO QYWRTS-ERROR-NUM
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                   QYWRTS-ERROR-REQUEST-BLOCK
                                   QYWPCB-LTERM-0
                                   QYWHQU-ISRT
                                   QYWCTL-PCB-STC
                                   QYWCTL-PCB
           END-IF.
       QYWOUTPUT-UQKM03-X.
           EXIT.

